// The device as another master leaves it: every setting moved to other values
// of its own kind, and the snapshot that tells whether the program wrote any.
#include "SimulatedPositionerImpl.h"

#include <cmath>
#include <utility>

using namespace SimDevice;

namespace
{

// Scales the big-endian word at `at` of `table` (kept inside the word).
void scaleWord(QByteArray& table, int at, double factor)
{
    if (at + 2 > table.size())
        return;
    const uint16_t old = RequestReader(table).u16(at);
    const double scaled = std::clamp(std::round(old * factor), 0.0, 65535.0);
    table.replace(at, 2, ReplyWriter().u16(uint16_t(scaled)).data());
}

void scaleLong(QByteArray& table, int at, double factor)
{
    if (at + 4 > table.size())
        return;
    const uint32_t old = RequestReader(table).u32(at);
    const double scaled = std::clamp(std::round(old * factor), 0.0, 4.0e9);
    table.replace(at, 4, ReplyWriter().u32(uint32_t(scaled)).data());
}

void setWord(QByteArray& table, int at, uint16_t value)
{
    if (at + 2 <= table.size())
        table.replace(at, 2, ReplyWriter().u16(value).data());
}

void setFloat(QByteArray& table, int at, float value)
{
    if (at + 4 <= table.size())
        table.replace(at, 4, ReplyWriter().f32(value).data());
}

} // namespace

void SimulatedPositioner::changeEverythingFromAnotherMaster()
{
    d->advanceToNow();
    auto& t = d->tables;
    const bool odd = d->changesFromAnotherMaster++ % 2 == 0;

    // Travel and cycle alerts (173): both full warnings, both alarms, the stroke.
    scaleLong(t[173], 4, 0.82);
    scaleLong(t[173], 8, 0.87);
    scaleWord(t[173], 16, 1.2);
    scaleLong(t[173], 22, 0.74);
    scaleLong(t[173], 26, 0.79);
    // The counts themselves: the valve and the pilot relay worked on while
    // another master had the device (thousands of cycles and percent of
    // travel, which the valve's own movement in a test never reaches).
    // Each added in its count's own word: hundredths of a percent for the
    // valve's travel, percent for the relay's, cycles.
    const auto addTo = [](DeviceCounter& counter, double added, double modelNow) {
        counter.set(counter.word(modelNow) + added, modelNow);
    };
    addTo(d->valveTravel, odd ? 123456.0 : 65432.0, d->valve.travelAccumulatedPercent());
    addTo(d->valveCycles, odd ? 4321.0 : 2345.0, d->valve.cycles());
    addTo(d->spoolTravel, odd ? 5432.0 : 3456.0, d->valve.spoolTravelPercent());
    addTo(d->spoolCycles, odd ? 6543.0 : 4567.0, d->valve.spoolCycles());
    // Actuation ratio, stick and leak limits (177, 187, 189).
    scaleWord(t[177], 2, 0.875);
    scaleWord(t[177], 4, 0.94);
    scaleWord(t[187], 2, 1.15);
    scaleWord(t[187], 4, 1.1);
    scaleWord(t[189], 2, 0.9);
    scaleWord(t[189], 4, 0.85);
    // The pilot relay's cycle and travel alerts (179).
    scaleLong(t[179], 4, 0.8);
    scaleLong(t[179], 8, 0.85);
    scaleLong(t[179], 18, 0.7);
    scaleLong(t[179], 22, 0.75);
    // Supply limits (195) and friction limits (197).
    scaleWord(t[195], 8, 0.92);
    scaleWord(t[195], 10, 0.9);
    scaleWord(t[195], 12, 0.86);
    for (int at : { 4, 6, 8, 10 })
        scaleWord(t[197], at, 1.3);
    // Position alerts (218) and the soft limits (240).
    setWord(t[218], 0, 9900);
    setWord(t[218], 2, 150);
    setWord(t[218], 4, 650);
    setWord(t[218], 6, 120);
    setFloat(t[240], 0, 97.0f);
    setFloat(t[240], 4, 2.0f);
    // Units (220): travel in millimetres, temperature in Fahrenheit, pressure
    // in bar; the next time travel in percent, Celsius and kPa.
    t[220] = odd ? QByteArray("\x31\x21\x07", 3) : QByteArray("\x39\x20\x0C", 3);
    // The status mask (166): some statuses masked.
    for (int k = 0; k < t[166].size(); ++k)
        t[166][k] = char(k % 2 ? 0xF7 : 0xDF);
    // A custom curve that bows below the line (212, 244).
    ReplyWriter points;
    for (int i = 0; i <= 20; ++i)
        points.u16(uint16_t(i * 500 - i * (20 - i) * 10));
    t[212] = points.data().left(20);
    t[244] = points.data().mid(20);
    // Actuator area (230) and valve trim (236).
    scaleWord(t[230], 4, 1.25);
    setFloat(t[236], 0, 3.0f);
    setFloat(t[236], 4, 2.5f);

    // Configuration (246): the local interface, the characterization (the
    // curve above on the first change, linear again on the next) and the
    // fail position.
    if (t[246].size() >= 16) {
        t[246][0] = char(odd ? 1 : 0);
        t[246][10] = char(odd ? 0 : 4);
        t[246][15] = char(odd ? 0 : 1);
    }
    // Valve (234): size, flow direction, body type and its text.
    if (t[234].size() >= 23) {
        t[234][1] = char(odd ? 5 : 3);
        t[234][3] = char(odd ? 1 : 2);
        t[234][8] = char(odd ? 2 : 3);
        t[234].replace(13, 10, odd ? QByteArray("BUTTERFLY ") : QByteArray("ANGLE     "));
    }

    // Misc variables the pages show.
    for (auto& [address, value] : d->miscWords) {
        if (address == 0x01 || address == 0x11 || address == 0x50 || address == 0x51)
            value = uint16_t(value + 700);
    }
    d->miscBytes[BoardsByte] = uint8_t(d->miscBytes[BoardsByte] ^ 0x02);
    // The continuous stroke test and two other configuration bits, and on
    // the larger model the actuator bit (single acting or double), which a
    // page shows as port 2 there or "Disabled". On the smaller model that bit
    // serves the health pages, the trends and the partial stroke test, and
    // stays, so that every page is still there to be shown.
    d->miscBytes[ConfigByte] = uint8_t(d->miscBytes[ConfigByte] ^ (d->model == SimModel::K90 ? 0x2B : 0x0B));
    // The DIP switches: every one but the air-to-open switch flipped.
    d->miscBytes[0x37] = uint8_t(d->miscBytes[0x37] ^ 0xB6);
    d->miscBytes[0x38] = uint8_t(d->miscBytes[0x38] ^ 0x5A);
    d->setLong(PressureSensors::CalibrationPressureLong, odd ? 7500 : 5500);

    // Texts.
    d->tag = odd ? "MOVEDTAG" : "OTHERTAG";
    d->descriptor = odd ? "CHANGED ELSEWHERE" : "CHANGED AGAIN";
    d->message = odd ? QByteArray("ANOTHER MASTER WAS HERE ") : QByteArray("AND CAME BACK AGAIN     ");
    d->date = odd ? std::array<uint8_t, 3> { 2, 9, 127 } : std::array<uint8_t, 3> { 17, 4, 128 };
    d->calibration.holdText(odd ? QByteArray("11/29/2030 QRS") : QByteArray("03/14/2031 TUV"));
    d->loopText = odd ? QByteArray("10/02/2029 LMN") : QByteArray("05/06/2031 XYZ");

    // Supply, temperature, friction, the command source and its command,
    // position and a raised status: the valve under a digital command on
    // the first change, under the loop again on the next.
    ValveModelParams params = d->valve.params();
    params.supplyPsi = params.supplyPsi * (odd ? 0.85 : 1.1);
    params.ambientTempC = odd ? 41.0 : 12.0;
    params.staticFrictionLbf = params.staticFrictionLbf * (odd ? 1.3 : 0.8);
    params.dynamicFrictionLbf = params.dynamicFrictionLbf * (odd ? 1.3 : 0.8);
    d->valve.setParams(params);
    d->loopCalibrator.setFollows(false);
    d->setAnalogPercent(odd ? 31.0 : 64.0);
    d->controlMode = odd ? DigitalMode : 0;
    d->digitalCommand = int16_t(odd ? 4370 : 2590);
    d->valve.settleAt(d->commandPercent());
    d->forced.set(size_t(PneumaticLeakWarning), odd);
    d->forced.set(size_t(PilotRelayWarning), !odd);
    // One status in each of the state bytes 0x79..0x81 raised, the next time
    // another in the same byte instead: squawk or jog state, error history
    // reset or MPC, friction high or low alarm, two spare mode bits, NV RAM
    // or watchdog, port 1 range small or out of range, hall sensor upper or
    // lower, jog cal or its spare, 100 % or 0 % signal out of range.
    constexpr std::pair<int, int> StateStatuses[]
        = { { 3, 4 }, { 15, 13 }, { 20, 21 }, { 29, 30 }, { 37, 36 }, { 45, 43 }, { 52, 53 }, { 62, 63 }, { 65, 66 } };
    for (const auto& [first, second] : StateStatuses) {
        d->forced.set(size_t(first), odd);
        d->forced.set(size_t(second), !odd);
    }
    d->evaluateStatuses();
}

QByteArray SimulatedPositioner::settingsSnapshot()
{
    d->advanceToNow();
    QByteArray out;
    auto add = [&out](const char* name, const QByteArray& value) {
        out.append(name).append('=').append(value.toHex()).append('\n');
    };
    for (const auto& [command, table] : d->tables)
        add(QByteArray::number(command).constData(), table);
    for (const auto& [address, value] : d->miscBytes)
        add("byte", ReplyWriter().u8(address).u8(value).data());
    for (const auto& [address, value] : d->miscWords)
        add("word", ReplyWriter().u8(address).u16(value).data());
    for (const auto& [address, value] : d->miscLongs)
        add("long", ReplyWriter().u8(address).u32(value).data());
    add("tag", d->tag);
    add("descriptor", d->descriptor);
    add("message", d->message);
    add("date", QByteArray(reinterpret_cast<const char*>(d->date.data()), int(d->date.size())));
    add("mode", ReplyWriter().u8(d->controlMode).s16(d->digitalCommand).data());
    add("counters",
        ReplyWriter()
            .f32(float(d->valveTravel.base))
            .f32(float(d->valveCycles.base))
            .f32(float(d->spoolTravel.base))
            .f32(float(d->spoolCycles.base))
            .data());
    add("history", ReplyWriter().u8(d->historyByte).data());
    add("calibration", d->calibration.text());
    add("calibrating", ReplyWriter().u8(uint8_t(d->calibration.running())).data());
    add("loop", ReplyWriter().u8(d->loopState).bytes(d->loopText).data());
    add("signature", ReplyWriter().u8(d->signature.running() ? 1 : 0).data());
    return out;
}
