/*
 * Simulates one HART positioner, answering request frames from the server and state changes from
 * tests. respondToFrame decodes a frame, keeps only requests for this device's short or long
 * address, asks the exchange hooks whether the reply is lost, and otherwise calls respond. respond
 * brings the model up to the current time, builds the reply from the command table in Impl::reply
 * and records the exchange. The table maps each command number to a handler; table and patch
 * supply plain read tables and the writes that fill them. Many public methods advance the model to
 * now first, so valve, sensors and statuses match the moment of the call.
 */
#include "SimulatedPositionerImpl.h"

#include "opc/HartFrame.h"

#include <QCryptographicHash>

#include <algorithm>
#include <iterator>

using namespace SimDevice;

namespace
{

// Whether a rule for one Read_Misc variable gives `fault` to this exchange: a
// Read_Misc request's first data byte names its byte variable, its second its
// word variable, its third its long variable.
bool takeOnMiscRead(SimExchangeHooks& hooks, SimFault fault, uint8_t command, const QByteArray& data)
{
    // Rules are tried long, word, byte, and the || stops at the first hit, so a later rule is not
    // used up on an exchange that already got the fault. With data {5, 0x58, 3}, a word rule for
    // 0x58 hits unless a long rule for 3 hit first. A request with fewer than three data bytes
    // never matches.
    return command == 200 && data.size() > 2
        && (hooks.takeOnMiscLong(fault, uint8_t(data.at(2))) || hooks.takeOnMiscWord(fault, uint8_t(data.at(1)))
            || hooks.takeOnMiscByte(fault, uint8_t(data.at(0))));
}

// Whether a rule for one Write_Misc variable gives `fault` to this exchange: a
// Write_Misc request's first data byte names its byte variable, its third its
// word variable, its sixth its long variable.
bool takeOnMiscWrite(SimExchangeHooks& hooks, SimFault fault, uint8_t command, const QByteArray& data)
{
    // As for Read_Misc, but for command 201 with at least six data bytes and the variables at data
    // offsets 0, 2 and 5; the same first-hit order applies.
    return command == 201 && data.size() > 5
        && (hooks.takeOnMiscLongWrite(fault, uint8_t(data.at(5)))
            || hooks.takeOnMiscWordWrite(fault, uint8_t(data.at(2)))
            || hooks.takeOnMiscByteWrite(fault, uint8_t(data.at(0))));
}

uint32_t deviceIdFor(const QString& path)
{
    // The first three bytes of the SHA-1 of the path give a 24-bit id that is the same for a path
    // on every run; two paths can share one.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return (uint32_t(uint8_t(hash[0])) << 16) | (uint32_t(uint8_t(hash[1])) << 8) | uint8_t(hash[2]);
}

QByteArray tagFor(const QString& path)
{
    // The last path segment, upper-cased and cut to 8 bytes: "loop/k40-a" gives "K40-A".
    const QString last = path.section(QLatin1Char('/'), -1);
    return last.toUpper().toLatin1().left(8);
}

} // namespace

SimulatedPositioner::Impl::Impl(SimModel m, const QString& p)
    : model(m)
    , path(p)
    , deviceId(deviceIdFor(p))
    , valve(m == SimModel::K40 ? ValveModelParams::k40() : ValveModelParams::k90())
    , fullScalePsi(valve.params().supplyPsi)
    , sensors(fullScalePsi)
    , lastMs(TimerService::instance().elapsedMs())
    , tag(tagFor(p))
    , descriptor(m == SimModel::K40 ? "K40 POSITIONER" : "K90 POSITIONER")
{
    installHandlers();
    // The device has long been running when the program reaches it: what the
    // first reads see must not depend on how soon after start-up they come.
    valve.settleAt(commandPercent());
}

// ======================================================================
// The command table: one handler per command, grouped by family in the
// *Commands.cpp files.

void SimulatedPositioner::Impl::installHandlers()
{
    installIdentityCommands();
    installStatusCommands();
    installHealthCommands();
    installLimitCommands();
    installSignatureCommands();
    installTrendCommands();
    installCalibrationCommands();
    installMiscVariables();
}

void SimulatedPositioner::Impl::table(uint8_t read, std::initializer_list<uint8_t> writes, const QByteArray& initial)
{
    // The table's contents are replaced, but a read handler is only added when none is set, so a
    // family's own handler survives whether it was installed before or after. The default handler
    // looks up tables[read] on each call, so bytes patched by a write show in the next read.
    tables[read] = initial;
    if (!handlers.count(read))
        handlers[read] = [this, read](const QByteArray&) { return tables[read]; };
    // Each listed write copies its whole data onto the table from its first byte; a later patch
    // for the same write number replaces it.
    for (uint8_t write : writes)
        patch(write, read, { { 0, 0 } });
}

// A write that sets byte spans of a read table: each span maps write data
// offset `first` onto the table from offset `second`, in order. Writes
// answer with what they were sent.
void SimulatedPositioner::Impl::patch(uint8_t write, uint8_t read, std::vector<std::pair<int, int>> spans)
{
    // Spans must run in ascending order of `first`: each covers data up to the next span's first
    // and the last one up to the end of the data. Copying stops at the end of the data or of the
    // table, so a write never grows a table. With spans {{0,0},{2,5}} and four data bytes, bytes
    // 0-1 go to table 0-1 and bytes 2-3 to table 5-6.
    handlers[write] = [this, read, spans](const QByteArray& data) {
        QByteArray& t = tables[read];
        for (size_t i = 0; i < spans.size(); ++i) {
            const int from = spans[i].first;
            const int to = spans[i].second;
            const int end = i + 1 < spans.size() ? spans[i + 1].first : int(data.size());
            for (int k = from; k < end && k < data.size() && to + (k - from) < t.size(); ++k)
                t[to + (k - from)] = data[k];
        }
        return data;
    };
}

QByteArray SimulatedPositioner::Impl::reply(uint8_t command, const QByteArray& data)
{
    uint8_t responseCode = 0;
    QByteArray body;
    // A scripted reply goes out as given, ahead of any refusal, handler or fault in this method;
    // the frame layer can still spoil its checksum.
    if (std::optional<QByteArray> script = hooks->scriptedReply(command))
        return *script;
    // A refused request changes nothing on the device.
    if (hooks->take(SimFault::Refused, command) || takeOnMiscWrite(*hooks, SimFault::Refused, command, data)) {
        QByteArray refusal;
        refusal.append(char(command)).append(char(2)).append(char(RefusedStart)).append('\0');
        return refusal;
    }
    auto handler = handlers.find(command);
    if (handler == handlers.end())
        responseCode = CommandNotImplemented;
    else {
        // Reset before each call, so a handler that sets nothing answers code 0 and no code from
        // an earlier command carries over.
        handlerResponseCode = 0;
        body = handler->second(data);
        responseCode = handlerResponseCode;
    }
    QByteArray out;
    out.append(char(command));
    // The count covers code, status and body, capped at 255: a 10-byte body gives 12, a 300-byte
    // body gives 255 with only 253 data bytes following.
    out.append(char(uint8_t(std::min<qsizetype>(body.size() + 2, 255))));
    out.append(char(responseCode));
    out.append('\0'); // device status: the program never looks at it
    out.append(body.left(253));
    int length = 0;
    // Byte 0 becomes command + 1, so 255 wraps to 0.
    if (hooks->take(SimFault::WrongEcho, command) || takeOnMiscRead(*hooks, SimFault::WrongEcho, command, data)
        || takeOnMiscWrite(*hooks, SimFault::WrongEcho, command, data))
        out[0] = char(uint8_t(command + 1));
    // Only a command rule fills `length`; Misc rules and an argument of 0 cut to 5 bytes (command,
    // count, code, status, one data byte), and nothing cuts below 4, so code and status survive.
    // The count byte is left as built.
    if (hooks->take(SimFault::ShortReply, command, &length)
        || takeOnMiscRead(*hooks, SimFault::ShortReply, command, data)
        || takeOnMiscWrite(*hooks, SimFault::ShortReply, command, data))
        out.truncate(std::max(length > 0 ? length : 5, 4));
    return out;
}

// The record keeps the program's bytes as it wrote them ([command] for a
// read). A program left polling for days must not grow it without end: past
// the limit the older half goes.
void SimulatedPositioner::Impl::record(uint8_t command, const QByteArray& data, const QByteArray& reply)
{
    // Stored as [command] for a read or [command][length][data] for a request with data, stamped
    // with lastMs from the advance that came before.
    QByteArray bytes(1, char(command));
    if (!data.isEmpty())
        bytes.append(char(uint8_t(data.size()))).append(data);
    requests.push_back({ lastMs, command, bytes, reply });
    // One entry past the limit, the oldest half of the limit is dropped, leaving just over half of
    // it.
    if (requests.size() > MaxRecordedRequests)
        requests.erase(requests.begin(), requests.begin() + MaxRecordedRequests / 2);
}

// ======================================================================
// The device as the server and the tests see it

SimulatedPositioner::SimulatedPositioner(SimModel model, const QString& path)
    : d(std::make_unique<Impl>(model, path))
{
}

SimulatedPositioner::~SimulatedPositioner() = default;

SimModel SimulatedPositioner::model() const
{
    return d->model;
}

const QString& SimulatedPositioner::path() const
{
    return d->path;
}

uint8_t SimulatedPositioner::manufacturerId() const
{
    return d->manufacturerId;
}

uint32_t SimulatedPositioner::deviceId() const
{
    return d->deviceId;
}

uint8_t SimulatedPositioner::pollAddress() const
{
    return d->pollAddress;
}

HartAddress SimulatedPositioner::longAddress() const
{
    return HartAddress::fromIdentity(d->manufacturerId, deviceType(), d->deviceId);
}

QByteArray SimulatedPositioner::respondToFrame(const QByteArray& requestFrame)
{
    // An undecodable frame or one that is not a request gets nothing: no reply, no record and no
    // rule used up.
    const auto decoded = HartFrameCodec::decode(requestFrame);
    if (!decoded.ok() || decoded.frame.kind != HartFrame::Kind::Request)
        return {};
    const HartFrame& request = decoded.frame;
    const HartAddress expected = request.address.isLong ? longAddress() : HartAddress::shortAddress(d->pollAddress);
    // A long-form request must name this device's identity and a short-form one its poll address;
    // any other is for another device and goes unanswered.
    if (!(request.address == expected))
        return {};
    // While the device is silent `lost` is never worked out, so no NoResponse rule is used up.
    const bool deaf = d->hooks->silent();
    const bool lost = !deaf
        && (d->hooks->take(SimFault::NoResponse, request.command)
            || takeOnMiscRead(*d->hooks, SimFault::NoResponse, request.command, request.data)
            || takeOnMiscWrite(*d->hooks, SimFault::NoResponse, request.command, request.data));
    const bool silent = deaf || lost;
    // No handler runs for a silent or lost exchange, so a lost write changes no table or variable.
    const QByteArray reply = silent ? QByteArray() : respond(request.command, request.data);
    if (silent) {
        // respond is skipped here, so time is advanced and the exchange recorded, with an empty
        // reply, on this path.
        d->advanceToNow();
        // A signature block read names no block: the device sends the next
        // one it holds on each read it hears. When the line loses that reply
        // the block is gone, and the next read gets the block after it.
        if (lost && request.command == 252)
            d->signature.nextBlock();
        // A trend row read names no row either: in read mode each read the
        // device hears moves it on to the next row, answered or not.
        if (lost && request.command == 181)
            d->trendRow();
        d->record(request.command, request.data, {});
    }
    // Catches silence and any scripted reply under four bytes; ShortReply never cuts below four.
    if (reply.size() < 4)
        return {};
    HartFrame response;
    response.kind = HartFrame::Kind::Response;
    response.address = request.address;
    response.primaryMaster = request.primaryMaster;
    response.command = uint8_t(reply.at(0));
    // The frame's command comes from the reply's byte 0, so WrongEcho shows in it; its data starts
    // at the response code, the reply's count byte being left out.
    response.data = reply.mid(2);
    QByteArray frame = HartFrameCodec::encode(response);
    // Checked after the handler has run, so a garbled reply still leaves a write applied. Flipping
    // the lowest bit of the last byte spoils the check byte that ends the frame.
    if (d->hooks->take(SimFault::CorruptChecksum, request.command)
        || takeOnMiscRead(*d->hooks, SimFault::CorruptChecksum, request.command, request.data)
        || takeOnMiscWrite(*d->hooks, SimFault::CorruptChecksum, request.command, request.data))
        frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x01);
    return frame;
}

QByteArray SimulatedPositioner::respond(uint8_t command, const QByteArray& data)
{
    // Tests can call respond without a frame: it skips the address, silence, NoResponse and
    // CorruptChecksum checks.
    d->advanceToNow();
    const QByteArray reply = d->reply(command, data);
    d->record(command, data, reply);
    return reply;
}

void SimulatedPositioner::advanceToNow()
{
    d->advanceToNow();
}

ValveModelParams SimulatedPositioner::physics() const
{
    return d->valve.params();
}

void SimulatedPositioner::setPhysics(const ValveModelParams& params)
{
    d->advanceToNow();
    d->valve.setParams(params);
    // The advance runs under the old parameters; the valve then settles at its command under the
    // new ones, so the change starts from rest.
    d->valve.settleAt(d->commandPercent());
    if (d->model == SimModel::K90)
        d->miscBytes[ConfigByte] = uint8_t((d->miscBytes[ConfigByte] & ~0x20) | (params.doubleActing ? 0 : 0x20));
}

const ValveModel& SimulatedPositioner::valve()
{
    d->advanceToNow();
    return d->valve;
}

void SimulatedPositioner::setAnalogCommand(double percent)
{
    d->advanceToNow();
    // Setting the command by hand stops the loop calibrator following; setLoopCurrent does the
    // same.
    d->loopCalibrator.setFollows(false);
    d->setAnalogPercent(percent);
}

void SimulatedPositioner::setLoopCurrent(double milliamps)
{
    d->advanceToNow();
    d->loopCalibrator.setFollows(false);
    d->loopCurrentMa = milliamps;
}

void SimulatedPositioner::setLoopCalibratorFollows(bool follows)
{
    d->loopCalibrator.setFollows(follows);
}

bool SimulatedPositioner::loopCalibratorFollows() const
{
    return d->loopCalibrator.follows();
}

void SimulatedPositioner::setLoopFinishSavingMs(qint64 ms)
{
    // A negative time is taken as 0.
    d->loopSavingMs = std::max<qint64>(ms, 0);
}

double SimulatedPositioner::loopCurrent() const
{
    return d->loopCurrentMa;
}

void SimulatedPositioner::setSupplyPsi(double psi)
{
    d->advanceToNow();
    d->valve.setSupplyPsi(psi);
    d->evaluateStatuses();
}

void SimulatedPositioner::setPilotRelayStuckAt(std::optional<double> percent)
{
    d->advanceToNow();
    // Percent 0 to 100 maps to -1 to 1: 75 gives 0.5 and 50 gives 0; nullopt frees the relay.
    d->valve.setRelayStuckAt(percent ? std::optional<double>((*percent - 50.0) / 50.0) : std::nullopt);
}

void SimulatedPositioner::setSensorZeroShift(int port, double counts)
{
    d->advanceToNow();
    d->sensors.setZeroShift(port, counts);
}

bool SimulatedPositioner::localInterfaceEnabled() const
{
    const QByteArray& config = d->tables.at(246);
    // An empty table 246, or a zero first byte in it, means the local interface is enabled.
    return config.isEmpty() || config.at(0) == 0;
}

void SimulatedPositioner::pressTapsetButton()
{
    d->advanceToNow();
    // An enabled button starts a stroke calibration with the current text and clears any refusal;
    // a disabled one only keeps the time of the refusal. Statuses are worked out again either way.
    if (localInterfaceEnabled()) {
        d->calibration.write(CalibrationSequencer::StrokeStart, d->calibration.text(), d->lastMs);
        d->tapsetRefusedMs = -1;
    } else {
        d->tapsetRefusedMs = d->lastMs;
    }
    d->evaluateStatuses();
}

void SimulatedPositioner::setStatus(int status, bool active)
{
    // A status number out of range is ignored before any time advances.
    if (status < 0 || status >= StatusCount)
        return;
    d->advanceToNow();
    d->forced.set(size_t(status), active);
    d->evaluateStatuses();
}

bool SimulatedPositioner::statusActive(int status)
{
    d->advanceToNow();
    // Answers from lastActive, which the advance has just brought up to date.
    return status >= 0 && status < StatusCount && d->lastActive.test(size_t(status));
}

std::array<uint8_t, 10> SimulatedPositioner::statusBitmap()
{
    d->advanceToNow();
    return d->bitmap();
}

uint8_t SimulatedPositioner::highestPriorityStatus()
{
    d->advanceToNow();
    return d->highestPriority();
}

uint8_t SimulatedPositioner::miscByte(uint8_t address)
{
    d->advanceToNow();
    return d->miscByte(address);
}

uint16_t SimulatedPositioner::miscWord(uint8_t address)
{
    d->advanceToNow();
    return d->miscWord(address);
}

uint32_t SimulatedPositioner::miscLong(uint8_t address)
{
    return d->miscLong(address);
}

void SimulatedPositioner::setMiscByte(uint8_t address, uint8_t value)
{
    d->miscBytes[address] = value;
}

void SimulatedPositioner::setMiscWord(uint8_t address, uint16_t value)
{
    d->writeMiscWord(address, value);
}

void SimulatedPositioner::setMiscLong(uint8_t address, uint32_t value)
{
    d->setLong(address, value);
}

void SimulatedPositioner::setTag(const QByteArray& tag)
{
    d->tag = tag;
}

void SimulatedPositioner::setDescriptor(const QByteArray& descriptor)
{
    d->descriptor = descriptor;
}

void SimulatedPositioner::setTravelUnit(uint8_t code)
{
    // Only the first byte of table 220 is set.
    d->tables[220][0] = char(code);
}

const std::vector<SimRequest>& SimulatedPositioner::requests() const
{
    return d->requests;
}

void SimulatedPositioner::clearRequests()
{
    d->requests.clear();
}

std::vector<SimRequest> SimulatedPositioner::requestsFor(uint8_t command) const
{
    std::vector<SimRequest> found;
    // Matching requests come back in the order recorded, limited to what record has kept.
    std::copy_if(d->requests.begin(), d->requests.end(), std::back_inserter(found),
        [command](const SimRequest& r) { return r.command == command; });
    return found;
}

SimExchangeHooks& SimulatedPositioner::exchangeHooks()
{
    return *d->hooks;
}

void SimulatedPositioner::setExchangeHooks(std::unique_ptr<SimExchangeHooks> hooks)
{
    // A null pointer puts back the base hooks, so after this call the hooks are never null and the
    // exchange paths use them unchecked.
    d->hooks = hooks ? std::move(hooks) : std::make_unique<SimExchangeHooks>();
}

void SimulatedPositioner::holdTrendState(int state)
{
    d->trends.hold(state);
}

void SimulatedPositioner::releaseTrendState()
{
    d->trends.release();
}

void SimulatedPositioner::forceCalibrationState(int state)
{
    d->calibration.force(state);
}

void SimulatedPositioner::abortCalibrationFromAnotherMaster()
{
    d->advanceToNow();
    d->calibration.write(CalibrationSequencer::Abort, d->calibration.text(), d->lastMs);
    d->valve.setSpoolOverride(std::nullopt); // the valve follows its command again
    d->evaluateStatuses();
}

void SimulatedPositioner::setCalibrationText(const QByteArray& text)
{
    d->calibration.holdText(text);
}

void SimulatedPositioner::setCalibrationStartsRefused(bool refused)
{
    d->calibrationStartsRefused = refused;
}

void SimulatedPositioner::setCalibrationStateMinimumMs(qint64 ms)
{
    d->advanceToNow();
    d->calibration.setStateMinimumMs(ms);
}

bool SimulatedPositioner::calibrationRunning()
{
    d->advanceToNow();
    return d->calibration.running() != CalibrationSequencer::Kind::None;
}

void SimulatedPositioner::setLoopCodesRefused(bool refused)
{
    d->loopCodesRefused = refused;
}

void SimulatedPositioner::setLoopCodeRefused(uint8_t code, bool refused)
{
    // A per-code refusal, kept apart from the loopCodesRefused flag.
    if (refused)
        d->refusedLoopCodes.insert(code);
    else
        d->refusedLoopCodes.erase(code);
}

bool SimulatedPositioner::signatureRunning()
{
    d->advanceToNow();
    return d->signature.running();
}

int SimulatedPositioner::signatureBlocksRead() const
{
    return d->signature.blocksRead();
}
