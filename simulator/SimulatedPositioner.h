#pragma once

#include "SimHooks.h"
#include "ValveModel.h"
#include "opc/HartFrame.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

enum class SimModel : uint8_t { K90 = 5, K40 = 6 };

// One request as the device received it: [command][byte count][data...] as
// the program wrote it, the simulated time it arrived, and the reply the
// device gave ([command][byte count][response code][device status][data...];
// empty when it gave none).
struct SimRequest {
    qint64 timeMs = 0;
    uint8_t command = 0;
    QByteArray bytes;
    QByteArray reply;
};

// A simulated K90 or K40 positioner: answers every command the program sends,
// keeps what writes set, and moves a physical actuator and valve over
// simulated time (the program's timer-service clock).
class SimulatedPositioner
{
public:
    static constexpr int StatusCount = 80;
    static constexpr uint8_t NoActiveStatus = 255;
    static constexpr uint8_t CommandNotImplemented = 64;
    // "Access restricted": a calibration start the device did not act on.
    static constexpr uint8_t RefusedStart = 16;
    static constexpr uint8_t DigitalMode = 64;
    // The request record keeps at most this many; past it the older half goes.
    static constexpr size_t MaxRecordedRequests = 100000;

    SimulatedPositioner(SimModel model, const QString& path);
    ~SimulatedPositioner();
    SimulatedPositioner(const SimulatedPositioner&) = delete;
    SimulatedPositioner& operator=(const SimulatedPositioner&) = delete;

    SimModel model() const;
    const QString& path() const;
    uint8_t deviceType() const { return uint8_t(model()); }
    uint8_t manufacturerId() const;
    uint32_t deviceId() const;
    uint8_t pollAddress() const;
    HartAddress longAddress() const;

    // The device side of one exchange: a request frame in, the response frame
    // out; empty when the frame is not for this device or is damaged.
    QByteArray respondToFrame(const QByteArray& requestFrame);
    // Without framing: [command][byte count][data...] in,
    // [command][byte count][response code][device status][data...] out.
    QByteArray respond(uint8_t command, const QByteArray& data);

    // ---- The device's surroundings and what an observer sees -------------
    // What the loop, the supply and the plant do to the device, conditions
    // it raises without a modelled cause, and its state as read from outside.
    // Faults and scripted replies are not here: they go through the
    // exchange hooks, which only the testing target sets.

    // Runs the physics up to the clock's now (every query does it itself).
    void advanceToNow();

    ValveModelParams physics() const;
    // New constants; the valve starts again at rest at its command.
    void setPhysics(const ValveModelParams& params);
    const ValveModel& valve(); // advanced to now
    // The 4-20 mA loop command, in percent (followed in analog mode): sets
    // the loop current that the device's loop calibration maps to `percent`.
    void setAnalogCommand(double percent);
    // The loop current at the input, in mA; the device converts it to its
    // command A/D count (word 0x58) and maps that through its loop calibration.
    void setLoopCurrent(double milliamps);
    double loopCurrent() const;
    // While the device calibrates its loop, a loop calibrator at the input
    // follows its steps (LoopCalibrator.h): 4 mA for the 4 mA reference and
    // the 0 % point, 20 mA for the 100 % point, then the current from before.
    // It does from the start; a current set by hand (either setter above)
    // takes over from it until it is set to follow again.
    void setLoopCalibratorFollows(bool follows);
    bool loopCalibratorFollows() const;
    // How long the device keeps reporting "saving final values" (loop
    // calibration state 14) after it took a Finish (code 14 of 227) before
    // it reports Ready; 0 (as it starts): Ready at once.
    void setLoopFinishSavingMs(qint64 ms);
    void setSupplyPsi(double psi);
    // The pilot relay's spool sticks at `percent` of its travel (50:
    // centred), or is freed (nullopt): its position (word 0x34) stays there,
    // at rest too, while its command (word 0x12) goes on following the
    // positioner, and the stuck spool fills or exhausts the actuator as far
    // as it stands open.
    void setPilotRelayStuckAt(std::optional<double> percent);
    // Shifts the zero of pressure sensor `port` (1, or 2: the supply sensor
    // on the K40) by `counts`: the device reads wrong pressures from it until
    // its calibration words are written anew (PressureSensors.h).
    void setSensorZeroShift(int port, double counts);

    // The local interface (the Tapset button): enabled while configuration
    // byte 0 (246/247) is 0, as a device comes from the factory; the PC
    // disables it by writing the byte nonzero.
    bool localInterfaceEnabled() const;
    // Someone presses the Tapset button: with the local interface enabled a
    // stroke calibration starts; disabled, nothing starts and status 14
    // ("Local Interface Disabled/Enabled") shows for a short time.
    void pressTapsetButton();

    // Statuses a test forces on (beside those the device raises itself).
    void setStatus(int status, bool active);
    bool statusActive(int status);
    std::array<uint8_t, 10> statusBitmap();
    // The number of the highest-priority active status, or 255.
    uint8_t highestPriorityStatus();

    uint8_t miscByte(uint8_t address);
    uint16_t miscWord(uint8_t address);
    uint32_t miscLong(uint8_t address);
    void setMiscByte(uint8_t address, uint8_t value);
    void setMiscWord(uint8_t address, uint16_t value);
    void setMiscLong(uint8_t address, uint32_t value);

    // The test settings the device holds (what 253 reads back), as another
    // master's start left them: the test's type, its four figures and the
    // time to target in hundredths of s. No test runs.
    void setTestSettings(uint8_t type, const std::array<float, 4>& values, uint16_t timeToTarget);

    void setTag(const QByteArray& tag);
    void setDescriptor(const QByteArray& descriptor);
    // The travel unit code the device reports (220) until the program writes
    // another (221): 47 inches (as it starts), 49 mm, 57 %, 143 degrees.
    void setTravelUnit(uint8_t code);

    const std::vector<SimRequest>& requests() const;
    void clearRequests();
    // Requests of one command, in order.
    std::vector<SimRequest> requestsFor(uint8_t command) const;

    // Where a test steps into the exchanges (SimTestHooks sets them); without
    // them the device answers as itself.
    SimExchangeHooks& exchangeHooks();
    void setExchangeHooks(std::unique_ptr<SimExchangeHooks> hooks);

    // The trend state stays `state` whatever 182 writes (3: "waiting").
    void holdTrendState(int state);
    void releaseTrendState();
    // The calibration state reads `state` (for example an error state 48)
    // until the next calibration code is written.
    void forceCalibrationState(int state);
    // Another master on the loop (a handheld) sends the abort code: a
    // running actuator or stroke calibration ends at state 0 and the device
    // keeps the text and results of its last calibration. Not recorded as a
    // request of the program's.
    void abortCalibrationFromAnotherMaster();
    // The device holds a calibration an earlier run made: its text (date,
    // blank and initials, "11/29/2030 QRS") as 224 reports it. A device comes
    // with none (blanks).
    void setCalibrationText(const QByteArray& text);
    // While set, the device refuses to start an actuator or stroke
    // calibration (as one held by its local interface or write protected
    // would): it answers the start code (225 with 1 or 2) with response code
    // RefusedStart and its state and text as they stand, state 0 and the
    // text of its last calibration, and nothing starts. An abort is taken.
    void setCalibrationStartsRefused(bool refused);
    // While set, each state of an actuator or stroke calibration is held at
    // least `ms` before the run moves on (0, as the device starts: each takes
    // only what the valve needs), so a run takes its time as a slow valve's
    // would, its states and results unchanged.
    void setCalibrationStateMinimumMs(qint64 ms);
    // Whether an actuator or stroke calibration runs on the device now, as
    // of the device's own time.
    bool calibrationRunning();
    // While set, the device takes no loop calibration code but the abort
    // (51): it answers each with response code RefusedStart, the loop
    // calibration state it stands at and its loop text, and nothing moves.
    // A code it takes is answered with that code and the text it then holds.
    void setLoopCodesRefused(bool refused);
    // The same for one loop calibration code only; the others are taken.
    void setLoopCodeRefused(uint8_t code, bool refused);

    // Another master (a handheld, a maintenance visit) moves every setting and
    // state the device holds to other values of their own kind: limits and
    // alerts, the travel and cycle counts, units, curve points, actuator and
    // trim data, Misc variables, tag, descriptor, message and date,
    // calibration texts, supply, temperature, position (the loop command)
    // and a raised status. A test
    // that shows a page twice can then tell the second visit's values from
    // the first's. Each call moves them again, to values other than the last
    // call's.
    void changeEverythingFromAnotherMaster();
    // What the device keeps of its settings, as one byte string: every
    // table, every stored Misc variable, the texts, the control mode and
    // command, the counters as last written, the calibration texts and which
    // run (calibration, loop calibration, signature) is going. Equal before
    // and after means nothing was written and no run started.
    QByteArray settingsSnapshot();

    // Signature test state, as 0x92 shows it.
    bool signatureRunning();
    int signatureBlocksRead() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
