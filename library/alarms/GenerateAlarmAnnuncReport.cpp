/*
 * Fills the printed alarm annunciator report from a CAlarmAnnunciatorReport record.
 * GenerateAlarmAnnuncReport gives ReportFrame::Generate a descriptor whose fields callback builds
 * an AnnunciatorFields over the record and the model string and calls fill. fill writes the unit
 * and shared value texts first, then the headings and each group's Row table in print order, then
 * a tail that depends on the model. Each Row becomes up to five keys built from its stem, a column
 * word and an optional W, and the model string decides through writes which rows are written at
 * all.
 */
#include "AlarmReports.h"

#include "alarms/AlarmAnnunciatorIndex.h"
#include "core/ReportFrame.h"

namespace
{
using namespace AlarmAnnunciatorIndex;

// Which model strings write a row.
enum class Models {
    All,
    K90K95, // "SerratK90" or "SerratK95"
    K95, // "SerratK95"
    K90K40, // "SerratK90" or "SerratK40"
};

// Marks a Row without a value or threshold cell; row() then writes no key for that column.
constexpr int None = -1;

// One printed row: its stem, label, flags, and the texts of its value and
// threshold cells that are written with the row (the units and some values
// are written ahead of every row, below). A warning twin puts W after the
// column word of every key.
struct Row {
    // Key prefix: "FrictionLow" yields "FrictionLowLbl", "FrictionLowAct", "FrictionLowMsk",
    // "FrictionLowValue" and "FrictionLowSet".
    const char* stem;
    const char* label;
    // Flag indices into m_bFlags of the record.
    int active;
    int masked;
    // Text indices into m_strTexts, or None for no cell.
    int value = None;
    int threshold = None;
    // Appends W to every key, so a warning twin such as FrictionLow does not overwrite the alarm
    // row of the same stem.
    bool warning = false;
    // Rows of other models write none of their keys.
    Models models = Models::All;
};

// clang-format off
const Row AlarmRows[] = {
    { "NoMotionTimeOut", "No Motion Time Out", NoMotionTimeOutAct, NoMotionTimeOutMsk },
    { "NonSettleTimeOut", "Non Settle Time Out", NonSettleTimeOutAct, NonSettleTimeOutMsk },
    { "ILOTimeOut", "ILO Time Out", ILOTimeOutAct, ILOTimeOutMsk },
    { "FdbkRangeSmall", "Fdbk Range Small", FdbkRangeSmallAct, FdbkRangeSmallMsk },
    { "0PosOutOfRange", "0% Post Out of Range", ZeroPosOutOfRangeAct, ZeroPosOutOfRangeMsk },
    { "100PosOORange", "100% post out of Range", HundredPosOORangeAct, HundredPosOORangeMsk },
    { "SupplyPressureLow", "Supply Pressure Low", SupplyPressureLowAct, SupplyPressureLowMsk, None, SupplyPressureLowSet },
    { "NVRAMChecksum", "NV RAM Checksum", NVRAMChecksumAct, NVRAMChecksumMsk },
    { "WatchDogTimeOut", "Watch Dog TimeOut", WatchDogTimeOutAct, WatchDogTimeOutMsk },
    { "ShuntVoltageRef", "Shunt Voltage Ref", ShuntVoltageRefAct, ShuntVoltageRefMsk },
    { "HallSensorUpperPos", "Hall Sensor Upper Pos", HallSensorUpperPosAct, HallSensorUpperPosMsk },
    { "HallSensorLowerPos", "Hall Sensor Lower Pos", HallSensorLowerPosAct, HallSensorLowerPosMsk },
    { "PiezoVoltage", "Piezo Voltage", PiezoVoltageAct, PiezoVoltageMsk },
    { "PilotRelayResponse", "Pilot Relay Response", PilotRelayResponseAct, PilotRelayResponseMsk, None, PilotRelayResponseSet },
    { "FrictionLow", "Friction Low", FrictionLowAct, FrictionLowMsk, None, FrictionLowSet },
    { "FrictionHigh", "Friction High", FrictionHighAct, FrictionHighMsk, None, FrictionHighSet },
    { "PositionDeviation", "Position Deviation", PositionDeviationAct, PositionDeviationMsk, PositionDeviationValue, PositionDeviationSet },
};

// Rows that reuse PositionValue show the one position text on both limit rows.
const Row AlertRows[] = {
    { "ValveCycles", "Valve Cycles", ValveCyclesAct, ValveCyclesMsk, ValveCyclesValue, ValveCyclesSet },
    { "ValveTravel", "Valve Travel", ValveTravelAct, ValveTravelMsk, ValveTravelValue, ValveTravelSet },
    { "PilotCyclesLimit", "Pilot Cycles Limit", PilotCyclesLimitAct, PilotCyclesLimitMsk, PilotCyclesLimitValue, PilotCyclesLimitSet },
    { "PilotTravelLimit", "Pilot Travel Limit", PilotTravelLimitAct, PilotTravelLimitMsk, PilotTravelLimitValue, PilotTravelLimitSet },
    { "SoftStopUpperLimit", "Soft Stop Upper Limit", SoftStopUpperLimitAct, SoftStopUpperLimitMsk, None, SoftStopUpperLimitSet },
    { "SoftStopLowerLimit", "Soft Stop Lower Limit", SoftStopLowerLimitAct, SoftStopLowerLimitMsk, None, SoftStopLowerLimitSet },
    { "PositionUpperLimit", "Position Upper Limit", PositionUpperLimitAct, PositionUpperLimitMsk, PositionValue, PositionUpperLimitSet },
    { "PositionLowerLimit", "Position Lower Limit", PositionLowerLimitAct, PositionLowerLimitMsk, PositionValue, PositionLowerLimitSet },
    { "ErrorHistoryReset", "Error History Reset", ErrorHistoryResetAct, ErrorHistoryResetMsk },
};

// The four rows with warning set share their stems with alarm rows; the fail-safe and leak rows
// are written only for the K90 and K95 model strings.
const Row WarningRows[] = {
    { "Port1RangeSmall", "Port 1 Range Small", Port1RangeSmallAct, Port1RangeSmallMsk },
    { "Port2RangeSmall", "Port 2 Range Small", Port2RangeSmallAct, Port2RangeSmallMsk },
    { "SupplyPressureHigh", "Supply Pressure High", SupplyPressureHighAct, SupplyPressureHighMsk, None, SupplyPressureHighSet },
    { "SupplyPressureLow", "Supply Pressure Low", SupplyPressureLowActW, SupplyPressureLowMskW, None, SupplyPressureLowSetW, true },
    { "Port1OutOfRange", "Port 1 Out Of Range", Port1OutOfRangeAct, Port1OutOfRangeMsk },
    { "Port2OutOfRange", "Port 2 Out Of Range", Port2OutOfRangeAct, Port2OutOfRangeMsk },
    { "BoardTempLow", "Board Temp Low", BoardTempLowAct, BoardTempLowMsk },
    { "BoardTempHigh", "Board Temp High", BoardTempHighAct, BoardTempHighMsk },
    { "PneumaticFailSafe", "Pneumatic Fail Safe", PneumaticFailSafeAct, PneumaticFailSafeMsk, None, None, false, Models::K90K95 },
    { "ElectronicFailSafe", "Electronic Fail Safe", ElectronicFailSafeAct, ElectronicFailSafeMsk },
    { "FrictionLow", "Friction Low", FrictionLowActW, FrictionLowMskW, None, FrictionLowSetW, true },
    { "FrictionHigh", "Friction High", FrictionHighActW, FrictionHighMskW, None, FrictionHighSetW, true },
    { "PilotRelayResponse", "Pilot Relay Response", PilotRelayResponseActW, PilotRelayResponseMskW, None, PilotRelayResponseSetW, true },
    { "PneumaticLeak", "Pneumatic Leak", PneumaticLeakAct, PneumaticLeakMsk, PneumaticLeakValue, PneumaticLeakSet, false, Models::K90K95 },
    { "ActuationRatio", "Actuation Ratio", ActuationRatioAct, ActuationRatioMsk, ActuationRatioValue, ActuationRatioSet },
};

// Written without value or threshold cells; the MPC setpoints follow them in fill.
const Row ModeRows[] = {
    { "Initializing", "Initializing", InitializingAct, InitializingMsk },
    { "SettingILO", "Setting ILO", SettingILOAct, SettingILOMsk },
    { "StrokeCalibration", "Stroke Calibration", StrokeCalibrationAct, StrokeCalibrationMsk },
    { "PressureCalibration", "Pressure Calibration", PressureCalibrationAct, PressureCalibrationMsk },
    { "SignatureinProgress", "Signature in Progress", SignatureinProgressAct, SignatureinProgressMsk },
    { "MPCActive", "MPC Active", MPCActiveAct, MPCActiveMsk },
};

// Device state flags only, written for every model.
const Row StateRows[] = {
    { "FactoryResetState", "Factory Reset State", FactoryResetStateAct, FactoryResetStateMsk },
    { "JogCommandState", "Jog Command State", JogCommandStateAct, JogCommandStateMsk },
    { "JogCalSet100", "Jog Cal-Set 100%", JogCalSet100Act, JogCalSet100Msk },
};

// Written only from tail, and only when writes(Models::K90K40) holds.
const Row AnalogTailRows[] = {
    { "AnalogOutputCal", "Analog output Cal", AnalogOutputCalAct, AnalogOutputCalMsk },
    { "DigitalCommSource", "Digital Comm Source", DigitalCommSourceAct, DigitalCommSourceMsk },
    { "CommandCalibration", "Command Calibration", CommandCalibrationAct, CommandCalibrationMsk },
    { "AORangeTooSmall", "AO Range Too Small", AORangeTooSmallAct, AORangeTooSmallMsk },
    { "0SignalOORange", "0% Signal OORange", ZeroSignalOORangeAct, ZeroSignalOORangeMsk },
    { "100SignalOORange", "100% Signal OORange", HundredSignalOORangeAct, HundredSignalOORangeMsk },
    { "CommRangeSmall", "Comm Range Small", CommRangeSmallAct, CommRangeSmallMsk },
};
// clang-format on

class AnnunciatorFields
{
public:
    // Keeps references to fields and record, so both must outlive this object. The model checks
    // are exact string comparisons: any other string leaves all three flags false, so only
    // Models::All rows are written and tail writes nothing.
    AnnunciatorFields(const ReportFrameFields& fields, const CAlarmAnnunciatorReport& record, const QString& model)
        : m_fields(fields)
        , m_record(record)
        , m_k90(model == QLatin1String("SerratK90"))
        , m_k95(model == QLatin1String("SerratK95"))
        , m_k40(model == QLatin1String("SerratK40"))
    {
    }

    // Each call writes its own keys; a key written twice keeps the later text, which row() relies
    // on for the K40 port labels.
    void fill() const
    {
        // Several rows share one text (one supply pressure text feeds three Value keys), so these
        // are written once here rather than through the row tables.
        units();
        sharedValues();
        headings(); // "AlarmsLbl" heads the alarms
        rows(AlarmRows);
        set("DevAlertLbl", "Alerts");
        rows(AlertRows);
        set("DevWarnLbl", "Warnings");
        rows(WarningRows);
        set("DevModeLbl", "Modes");
        rows(ModeRows);
        set("MPCLowSetLbl", "Low Setpoint");
        // The MPC setpoints carry no flags, so they are written directly rather than as Rows.
        text("MPCLowSetPointSet", MPCLowSetPointSet);
        set("MPCHighSetpointLbl", "High Setpoint");
        text("MPCHighSetpointSet", MPCHighSetpointSet);
        set("DevStateLbl", "Device States");
        rows(StateRows);
        set("DevInfoLbl", "Device Information");
        // Device information texts go out under the same key names the Text enumerators carry.
        text("LocalInterfaceLbl", LocalInterfaceLbl);
        text("PressControlLbl", PressControlLbl);
        text("PotRotationLbl", PotRotationLbl);
        text("PressBoardLbl", PressBoardLbl);
        // The last block differs by model, so it comes after all shared groups.
        tail();
    }

private:
    // For "SerratK40": K90K95 is false, so the pneumatic fail-safe and leak rows are skipped,
    // while K90K40 is true.
    bool writes(Models models) const
    {
        switch (models) {
        case Models::All:
            return true;
        case Models::K90K95:
            return m_k90 || m_k95;
        case Models::K95:
            return m_k95;
        case Models::K90K40:
            return !m_k95 && (m_k90 || m_k40);
        }
        // Reached only for a value outside the enumerators; the row is then not written.
        return false;
    }

    // Keys are Latin-1 and labels are UTF-8.
    void set(const char* key, const char* value) const
    {
        m_fields.setText(QString::fromLatin1(key), QString::fromUtf8(value));
    }
    void set(const QString& key, const QString& value) const { m_fields.setText(key, value); }
    // index is not checked; it must be a Text enumerator below TextCount.
    void text(const char* key, int index) const
    {
        m_fields.setText(QString::fromLatin1(key), m_record.m_strTexts[index].toQString());
    }
    void flag(const QString& key, int index) const
    {
        // A flag the device did not answer for prints as the report's
        // other unread figures do; blank would read as "not active".
        const uint8_t value = m_record.m_bFlags[index];
        // Any other nonzero byte prints "X": 1 gives "X" and 0 gives an empty cell.
        if (value == NotRead)
            m_fields.setText(key, QStringLiteral("-"));
        else
            m_fields.setText(key, value ? QStringLiteral("X") : QString());
    }

    // Supply pressure high and the supply warning print the low row's unit text, and board
    // temperature high prints the low one's. The leak unit follows the same model test as its row.
    void units() const
    {
        text("SupplyPressureLowUnit", SupplyPressureLowUnit);
        text("SupplyPressureHighUnit", SupplyPressureLowUnit);
        text("SupplyPressureLowUnitW", SupplyPressureLowUnit);
        if (writes(Models::K90K95))
            text("PneumaticLeakUnit", PneumaticLeakUnit);
        text("BoardTempLowUnit", BoardTempLowUnit);
        text("BoardTempHighUnit", BoardTempLowUnit);
    }

    // The board temperature rows have None thresholds, so their thresholds are written here
    // instead. One friction text fills all four friction Value keys, alarm and warning alike.
    void sharedValues() const
    {
        text("BoardTempLowSet", BoardTempLowSet);
        text("BoardTempHighSet", BoardTempHighSet);
        text("BoardTempLowValue", BoardTempLowValue);
        text("BoardTempHighValue", BoardTempLowValue);
        text("SupplyPressureLowValue", SupplyPressureLowValue);
        text("SupplyPressureHighValue", SupplyPressureLowValue);
        text("SupplyPressureLowValueW", SupplyPressureLowValue);
        text("FrictionLowValue", FrictionLowValue);
        text("FrictionHighValue", FrictionLowValue);
        text("FrictionLowValueW", FrictionLowValue);
        text("FrictionHighValueW", FrictionLowValue);
        text("PilotRelayResponseValue", PilotRelayResponseValue);
        text("PilotRelayResponseValueW", PilotRelayResponseValue);
    }

    // The "1" keys repeat each column heading under a second key name.
    void headings() const
    {
        set("AlarmsLbl", "Alarms");
        set("ActiveLbl", "Active");
        set("ActiveLbl1", "Active");
        set("MaskLbl", "Masked");
        set("MaskLbl1", "Masked");
        set("ValueLbl", "Value");
        set("ValueLbl1", "Value");
        set("SettingsLbl", "Threshold");
        set("SettingsLbl1", "Threshold");
    }

    // Taking the array by reference lets N be deduced, so every table of any length goes through
    // the same loop.
    template <size_t N> void rows(const Row (&table)[N]) const
    {
        for (const Row& row : table)
            this->row(row);
    }

    // Example: the warning PilotRelayResponse row writes "PilotRelayResponseLblW",
    // "PilotRelayResponseActW", "PilotRelayResponseMskW" and "PilotRelayResponseSetW", and no
    // Value key because its value is None.
    void row(const Row& row) const
    {
        // A skipped row writes no label, flag or text, not even "-".
        if (!writes(row.models))
            return;
        const QString stem = QString::fromLatin1(row.stem);
        // Empty for every row but the warning twins, so ordinary keys carry no suffix.
        const QString w = row.warning ? QStringLiteral("W") : QString();
        set(stem + QStringLiteral("Lbl") + w, QString::fromUtf8(row.label));
        // The smaller model's definition names its second port the supply port.
        if (m_k40 && stem == QLatin1String("Port2RangeSmall"))
            set(stem + QStringLiteral("Lbl"), QStringLiteral("Supply Range Small"));
        // These two rows are not warning twins, so the key without W is the one just written, and
        // this later write replaces it.
        if (m_k40 && stem == QLatin1String("Port2OutOfRange"))
            set(stem + QStringLiteral("Lbl"), QStringLiteral("Supply Out Of Range"));
        // Flags go through flag(), so an unanswered one prints "-" rather than a blank.
        flag(stem + QStringLiteral("Act") + w, row.active);
        flag(stem + QStringLiteral("Msk") + w, row.masked);
        // PositionUpperLimit and PositionLowerLimit both read PositionValue here.
        if (row.value != None)
            set(stem + QStringLiteral("Value") + w, m_record.m_strTexts[row.value].toQString());
        if (row.threshold != None)
            set(stem + QStringLiteral("Set") + w, m_record.m_strTexts[row.threshold].toQString());
    }

    // K95 is tested first; the else branch covers K90 and K40 only, so for any other model string
    // nothing is written here.
    void tail() const
    {
        if (m_k95) {
            set("LossInterCom", "Loss of Inter PCB Com");
            // The masked key spells "Mask", matching the LossInterMask enumerator rather than the
            // Msk pattern of the other rows.
            flag(QStringLiteral("LossInterAct"), LossInterAct);
            flag(QStringLiteral("LossInterMask"), LossInterMask);
            set("OOSlbl", "Transducer Block");
            text("OOSAct", OOSAct);
            text("CalibrationInfo", CalibrationInfo);
            text("PressureInfo", PressureInfo);
            // The MPC value is the position text, the same one the position limit rows show.
            text("MPCValue", PositionValue);
        } else if (writes(Models::K90K40)) {
            text("AOBoardLbl", AOBoardLbl);
            text("SquawkModeLbl", SquawkModeLbl);
            // The analog tail rows reach the report only through this branch.
            rows(AnalogTailRows);
        }
    }

    // References only; the constructor copies nothing from fields or record.
    const ReportFrameFields& m_fields;
    const CAlarmAnnunciatorReport& m_record;
    bool m_k90;
    bool m_k95;
    bool m_k40;
};

} // namespace

// record and model are taken by value; the fields callback refers to record and to modelText,
// which are locals of this call.
void GenerateAlarmAnnuncReport(CReportHeader header, CAlarmAnnunciatorReport record, IReportPtr report,
    IPrinterPtr printer, AutoString definitionPath, AutoString model, QWidget* parent)
{
    const QString modelText = model.toQString();
    ReportFrameDescriptor descriptor { ReportFrameRows::AlarmAnnunciator };
    // The record is not read until the frame invokes this callback with its fields.
    descriptor.fields = [&](const ReportFrameFields& fields) { AnnunciatorFields(fields, record, modelText).fill(); };
    ReportFrame::Generate(
        descriptor, std::move(header), std::move(report), std::move(printer), std::move(definitionPath), parent);
}
