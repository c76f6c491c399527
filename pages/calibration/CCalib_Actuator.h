#pragma once

#include "CalibrationRunPage.h"
#include "DeviceData.h"
#include "FieldRange.h"
#include "StrokeCalibrationRules.h"

#include "controls/AngularGauge.h"

#include <array>
#include <cstdint>
#include <optional>

// The actuator calibration (dialog 258, no tree item; the second step of the
// actuator calibration wizard): the user checks the supply pressure and
// enters his initials, and Start has the positioner calibrate its pressure
// sensors, its stroke and its friction in one run. While it runs the page
// polls the state every 4 s and shows it with the progress, the calibration
// flags and the two port gauges; at the end the new date and initials, and
// the report can be printed. On the smaller model the second gauge shows the
// supply sensor and Zero Supply leads to its zero capture.
class CCalib_Actuator : public CalibrationRunPage
{
    Q_OBJECT

public:
    static constexpr int DialogId = 258;
    static constexpr int PollTimerId = 5000;
    static constexpr int PollMs = 4000;
    // A minute of polls without an answer: the run's outcome could not be read.
    static constexpr int UnansweredPollLimit = 15;
    static constexpr uint8_t StartCode = 2;
    static constexpr uint8_t AbortCode = 0x33;
    static constexpr int FrictionTolerancesCode = 311;
    static constexpr uint32_t PortUnavailableColour = 0x006400;
    static constexpr uint32_t GaugeColour = 0x990033;
    static constexpr uint32_t DisabledGaugeColour = 0x696969;

    enum : int {
        ConsoleGroup = 909,
        LastDateEdit = 1185,
        LastByEdit = 1055,
        TodayEdit = 1056,
        InitialsEdit = 1188,
        InitialsMark = 1099,
        SupplyGroup = 911,
        PressureEdit = 852,
        PressureMark = 1100,
        UnitLabel = 1049,
        GaugesGroup = 913,
        Port1Label = 2580,
        Port2Label = 1019,
        Port1GaugeHost = 1178,
        Port2GaugeHost = 1179,
        Port1Gauge = 5089,
        Port2Gauge = 5090,
        Port1CountEdit = 854,
        Port2CountEdit = 855,
        FlagsGroup = 912,
        StatusGroup = 914,
        StateEdit = 856,
        ProgressBar = 468,
        ZeroSupplyButton = 1023,
        StartButton = 1189,
        AbortButton = 473,
        BackButton = 1020,
        FrictionButton = 1021,
        PrintButton = 1022,
        ReportHost = 1058,
        PrinterHost = 1059,
        ReportId = 7001,
        PrinterId = 7002,
        // The flag LEDs of the larger model.
        SupplyLed = 5086,
        Port1Led = 5087,
        Port2Led = 5088,
        // The six position flags: 5091..5096 on the larger model, 5099..5104 on the smaller.
        FirstPositionLedK90 = 5091,
        FirstPositionLedK40 = 5099,
        // The nine rows' labels, top to bottom.
        FirstFlagLabel = 2581,
        // The note beside Print Report on what it prints.
        PrintNoteLabel = 2600,
    };
    // The nine rows' LED placeholders, top to bottom.
    static constexpr int FlagHosts[9] = { 1180, 1181, 1182, 1183, 1184, 1186, 1187, 1190, 1191 };

    static const PageTemplate Template;
    static const ToolTipTable ToolTips;
    static const ToolTipTable TrailingToolTips;
    static const QString MovementCaption;
    static const QString ZeroSupplyQuestion;
    static const QString ZeroSupplyCaption;
    static const QString InitialsTip;
    // The pressure mark's tip: the range a supply is taken in, 0 to the gauges' full scale.
    static QString pressureTip(const FieldRange& range);
    static const QString CompletedText;
    static const QString AbortedText;
    // The note beside Print Report: before a run, during one and after one
    // that completed; and after one that did not, when Print prints the
    // calibration the device kept with the attempt on its own line.
    static const QString PrintNote;
    static const QString AttemptPrintNote;
    // And after a run whose outcome was not read: Print prints the
    // calibration the device holds when it prints, with the attempt.
    static const QString UnreadPrintNote;
    // The state shown when Start could not read the supply the device holds:
    // without it a run that does not complete could not leave the device as
    // it was, so none starts.
    static const QString SupplyNotReadText;
    // And when the device did not answer the supply Start wrote.
    static const QString SupplyNotWrittenText;
    static const QString SupplyRefusedText;
    // What each supply word holds after a put-back not answered (%1: long
    // 0x69 in the unit shown, %2: long 0x63 in psi).
    static const QString SupplyWordsHeldText;
    // The controls, timer and texts of the run.
    static const RunSetup Run;
    // Where Back and Zero Supply lead.
    static constexpr const char* ActuatorPage = "CCalibrationActuatorIntro";
    static constexpr const char* ZeroSupplyPage = "CCalibrationZeroSupply";

    explicit CCalib_Actuator(PageContext& context, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void ActivatePage() override;

    void OnChangeNewCalibrationBy() override;
    void OnChangeSupplyPressure();
    void OnStartCalibration() override;
    void OnAbortCalibration() override;
    void OnBack();
    void OnZeroSupply();
    void OnFrictionTolerances();
    void OnPrintReport() override;

    // The poll tick: the state, then the monitor.
    void PollCalibrationState();
    void UpdateMonitor();
    // The supply, the unit, the counts and the port 2 flag the page is
    // shown with, then the monitor; `unitRead` is set once the unit is read.
    void showDeviceSupply(bool& unitRead);

    bool port2Unavailable() const { return m_bPort2Unavailable; }
    bool initialsValid() const { return m_bInitialsValid; }
    bool pressureValid() const { return m_bPressureValid; }
    // The factor from the display unit to psi as the page was last shown or
    // a run prepared; none without the device's answers it needs.
    std::optional<double> unitToPsi() const { return m_dUnitToPsi; }
    const IAngularGaugePtr& gauge(int port) const { return port == 1 ? m_pPort1Gauge : m_pPort2Gauge; }
    // The LED of a flag row (0 supply, 1 port 1, 2 port 2, 3.. the position flags in their order).
    const ILedRoundPtr& flagLed(int row) const { return m_pFlagLeds[size_t(row)]; }

protected:
    void showDeviceNow() override;
    bool prepareRun() override;
    bool startWanted() const override { return m_bInitialsValid && m_bPressureValid; }
    void runEnded(RunEnd end) override;
    void showPrintNote() override;

private:
    bool smallerModel() const;
    void setStartEnabled();
    // The supply as typed when it is a number from 0 to the full scale of
    // the device's unit; its mark shows whether it is.
    // The supplies the page takes: 0 to the gauge's full scale in the
    // display unit, in hundredths.
    FieldRange supplyRange();
    std::optional<double> checkSupply();
    // Writes the run's supply, converted to psi by `unitToPsi`; whether the
    // device answered both words.
    bool WriteSupplyPressure(double supply, double unitToPsi);
    void FillActuatorCalibResults();
    // A port's live count with the zero and range it is calibrated by.
    struct PortWords {
        uint16_t count;
        uint16_t zero;
        uint16_t range;
    };
    // The flags of the error history just read, on their LEDs and in the record.
    void showFlags(const std::array<uint8_t, 20>& history);
    // The read of the error history went unanswered: the LEDs show no flag.
    void showNoFlags();
    // Both ports' counts and gauges, read now.
    void showPorts();
    // The gauge of `port`: no pressure without all three words answered.
    void showPort(int port, const std::optional<PortWords>& words);
    // Port 2's dial on a device that has no port 2.
    void showPort2Disabled();
    void showPort2Unknown();

    // The supply words (longs 0x69 and 0x63) as the device held them just
    // before the run's Start wrote its own, and those it wrote: a run that
    // does not complete puts the first back, one that completes keeps the second.
    struct HeldSupply {
        uint32_t displayUnit = 0;
        uint32_t psi = 0;
    };
    std::optional<HeldSupply> m_supplyBefore;
    // The put-back follows a supply write not answered, before any run.
    bool m_putBackBeforeRun = false;
    QString supplyWordsHeld(const std::optional<uint32_t>& display, const std::optional<uint32_t>& psi) const;
    HeldSupply m_supplyWritten;
    bool m_supplyWrittenAnswered = false;
    bool m_supplyWrittenRefused = false;
    double m_supplyToWrite = 0.0; // the supply typed, checked, for the run being prepared

    bool m_bPort2Unavailable = false;
    // Whether the device answered the port 2 flag: without it the page
    // neither shows port 2 nor says the device has none.
    bool m_bPort2FlagRead = false;
    bool m_bInitialsValid = true;
    bool m_bPressureValid = true;
    // The supply full scale the gauges go by: the device's answer, or the
    // supply a run left it with; nothing without either.
    std::optional<double> m_dSupplyPressure;
    // The supply in psi (long 0x63) as the device answered when the page was
    // shown, and the unit's factor to psi; none without those answers.
    std::optional<double> m_dSupplyPsi;
    std::optional<double> m_dUnitToPsi;
    // The units the device answered as the page was shown, none when it did not.
    std::optional<DeviceData::UnitWords> m_units;

    std::array<ILedRoundPtr, 9> m_pFlagLeds;
    IAngularGaugePtr m_pPort1Gauge;
    IAngularGaugePtr m_pPort2Gauge;
};
