#include "CCalib_Actuator.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ReportRecords.h"
#include "ValidityMark.h"

#include "automation/NumberText.h"
#include "core/Tellbox.h"
#include "ui/Prompts.h"
#include "ui/TransactionScope.h"

using namespace StrokeCalibrationRules;

namespace
{
// The supply as the edit shows it; read back in the C locale, so it is
// written in the C locale too, whatever locale the user runs.
QString fixed2(double value)
{
    return NumberText::format("%5.2f", value);
}
} // namespace

CCalib_Actuator::CCalib_Actuator(PageContext& context, QWidget* parent)
    : CalibrationRunPage(context, QStringLiteral("CCalib_Actuator"), DialogId, Run, Template, parent)
{
}

bool CCalib_Actuator::smallerModel() const
{
    return data().DeviceType == 6;
}

void CCalib_Actuator::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    auto makeLed = [this](int row, int id) { return createFlagLed(FlagHosts[row], id); };
    m_pFlagLeds[0] = makeLed(0, SupplyLed);
    m_pFlagLeds[1] = makeLed(1, Port1Led);
    if (smallerModel()) {
        // No port 2 flag: the six position flags move up one row.
        for (int k = 0; k < 6; ++k) {
            m_pFlagLeds[size_t(3 + k)] = makeLed(2 + k, FirstPositionLedK40 + k);
            setWindowText(FirstFlagLabel + 2 + k, QString::fromLatin1(StrokeFlags[k].label));
        }
        showControl(FirstFlagLabel + 8, false);
        setWindowText(Port2Label, QStringLiteral("Supply"));
    } else {
        m_pFlagLeds[2] = makeLed(2, Port2Led);
        for (int k = 0; k < 6; ++k)
            m_pFlagLeds[size_t(3 + k)] = makeLed(3 + k, FirstPositionLedK90 + k);
        showControl(ZeroSupplyButton, false);
        enableControl(ZeroSupplyButton, false);
    }
    auto makeGauge = [this](int host, int id) {
        IAngularGaugePtr gauge = create<AngularGauge>(host, id);
        if (gauge) {
            gauge->applyFactoryDefaults();
            QFont font = gauge->font();
            font.setFamily(QStringLiteral("Lucida Sans Unicode"));
            font.setPointSize(11);
            font.setBold(true);
            gauge->setFont(font);
            gauge->setFaceColor(0xF5F5F5);
        }
        return gauge;
    };
    m_pPort1Gauge = makeGauge(Port1GaugeHost, Port1Gauge);
    m_pPort2Gauge = makeGauge(Port2GaugeHost, Port2Gauge);
    createReportControls();

    connectRunControls();
    onTextChanged(PressureEdit, "OnChangeSupplyPressure", [this] { OnChangeSupplyPressure(); });
    onClicked(BackButton, "OnBack", [this] { OnBack(); });
    onClicked(ZeroSupplyButton, "OnZeroSupply", [this] { OnZeroSupply(); });
    onClicked(FrictionButton, "OnFrictionTolerances", [this] { OnFrictionTolerances(); });

    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    ToolTipTable flagTips { { SupplyLed, QStringLiteral("Calibration Flag - Loss of Supply") },
        { Port1Led, QStringLiteral("Calibration Flag - Port 1") } };
    if (!smallerModel())
        flagTips.push_back({ Port2Led, QStringLiteral("Calibration Flag - Port 2") });
    setToolTips(flagTips);
    setToolTips(strokeFlagTips(smallerModel() ? FirstPositionLedK40 : FirstPositionLedK90));
    setToolTips(TrailingToolTips);
}

void CCalib_Actuator::ActivatePage()
{
    enableControl(FrictionButton, true);
    enableControl(PrintButton, false);
    enableControl(StartButton, true);
    activateRun();
    showPrintNote();

    // The page's own reads give way to the user as its groups' do. What
    // they did not get to is not known now: a supply, a unit or a port 2
    // flag of an earlier visit is no answer of the device's, and Start
    // writes nothing in a unit it was not given on this showing. The
    // controls keep what they show.
    bool unitRead = false;
    if (!GiveWay::run([this, &unitRead] { showDeviceSupply(unitRead); })) {
        if (!unitRead) {
            m_units.reset();
            m_dUnitToPsi.reset();
        }
        context().log().WriteLog(QStringLiteral("CCalib_Actuator: the showing gave way to the user"));
    }
}

void CCalib_Actuator::showDeviceSupply(bool& unitRead)
{
    MiscAccessors& misc = context().misc();
    // Only the device's answer is offered as the supply: a figure an earlier
    // read left may be from before a calibration changed it. Without one the
    // user types the supply, and the gauges show no pressure.
    m_dSupplyPressure.reset();
    const std::optional<float> held = misc.ReadMiscLong69();
    m_dSupplyPressure = held ? std::optional<double>(*held) : std::nullopt;
    const QString heldText = held ? fixed2(*held) : QString();
    fillEdit(PressureEdit, heldText, &CCalib_Actuator::OnChangeSupplyPressure); // checked as it is set

    // The gauges' scale follows the unit known before this activation's unit read.
    const int scale = context().helpers().GetPressureGaugeScale(m_units ? m_units->PressureUnit : 0);
    for (const IAngularGaugePtr* gauge : { &m_pPort1Gauge, &m_pPort2Gauge }) {
        if (*gauge)
            (*gauge)->setScaleMax(scale);
    }
    m_dSupplyPsi.reset();
    m_bPort2FlagRead = false;
    m_bPort2Unavailable = true;
    const std::optional<float> supplyPsi = misc.ReadMiscLong63();
    m_dSupplyPsi = supplyPsi ? std::optional<double>(*supplyPsi) : std::nullopt;
    // The supply typed is written in the unit the device answers with now:
    // without that answer the unit an earlier read left may not be the
    // device's, and Start writes nothing. A unit without a fixed factor has
    // none without the supply in psi the device answered.
    m_units = read(HartCommand::ReadUnits) ? data().Units : std::nullopt;
    unitRead = true;
    m_dUnitToPsi = m_units ? StrokeCalibrationRules::unitToPsi(m_units->PressureUnit, m_dSupplyPsi) : std::nullopt;
    const QString unitLabel = m_units ? m_units->PressureUnitLabel : QString();
    PageControls::setCaption(this, UnitLabel, unitLabel);
    // Before any run the report prints the supply the device holds.
    shown().pressure = heldText.trimmed();
    shown().pressureUnit = unitLabel;
    if (m_pPort1Gauge) {
        m_pPort1Gauge->setUnitText(unitLabel);
        m_pPort1Gauge->setIndicatorColor(GaugeColour);
    }
    // A count or a flag the device did not answer is no value: the counts
    // stay empty, and without the port 2 flag the page claims no port 2
    // pressure or count, as for a device without one.
    const std::optional<uint16_t> port1Count = misc.ReadMiscWord61();
    setWindowText(Port1CountEdit, port1Count ? QString::number(*port1Count) : QString());
    const std::optional<uint16_t> port2Count = misc.ReadMiscWord66();
    setWindowText(Port2CountEdit, port2Count ? QString::number(*port2Count) : QString());
    const std::optional<uint8_t> port2Flag = misc.ReadMiscByte28Bit5();
    m_bPort2FlagRead = port2Flag.has_value();
    m_bPort2Unavailable = !port2Flag || *port2Flag != 0;
    if (!port2Flag)
        context().log().WriteLog(
            QStringLiteral("CCalib_Actuator: port 2 flag (byte 0x28) not answered, port 2 not shown"));
    if (m_pPort2Gauge) {
        if (!smallerModel() && m_bPort2Unavailable) {
            showPort2Disabled();
        } else {
            m_pPort2Gauge->setActive(true);
            m_pPort2Gauge->setUnitText(unitLabel);
            m_pPort2Gauge->setValueText(QString());
            m_pPort2Gauge->setIndicatorColor(GaugeColour);
        }
    }
    UpdateMonitor();
}

void CCalib_Actuator::setStartEnabled()
{
    offerStart(m_bInitialsValid && m_bPressureValid);
}

void CCalib_Actuator::OnChangeNewCalibrationBy()
{
    // The initials the device reported are taken as they are, whatever was
    // refused before the page was left: a Start held off by them would show
    // no mark saying why. Start itself checks them before it asks anything.
    if (takeDeviceInitials()) {
        m_bInitialsValid = true;
        setStartEnabled();
        return;
    }
    m_bInitialsValid = markInitials();
    setStartEnabled();
}

FieldRange CCalib_Actuator::supplyRange()
{
    // The device keeps the supply in hundredths of the display unit.
    const int fullScale = context().helpers().GetPressureGaugeScale(m_units ? m_units->PressureUnit : 0);
    return { 0.0, double(fullScale), FieldStep::Hundredths };
}

std::optional<double> CCalib_Actuator::checkSupply()
{
    const FieldRange range = supplyRange();
    return ValidityMark::checkField(this, PressureEdit, PressureMark, range, pressureTip(range));
}

void CCalib_Actuator::OnChangeSupplyPressure()
{
    m_bPressureValid = checkSupply().has_value();
    setStartEnabled();
}

void CCalib_Actuator::OnStartCalibration()
{
    // Only the supply the user sees goes to the device: any other text
    // would be written as its leading number, or as 0.
    const std::optional<double> supply = checkSupply();
    if (!supply) {
        m_bPressureValid = false;
        setStartEnabled();
        context().log().WriteLog(QStringLiteral("Write_Calibration_cmd not sent: the supply pressure ")
            + ValidityMark::refusal(windowText(PressureEdit), supplyRange()));
        return;
    }
    if (!m_units) {
        context().log().WriteLog(
            QStringLiteral("Write_Calibration_cmd not sent: the pressure unit (Read_Units_cmd) was not answered"));
        return;
    }
    // The supply goes to the device as the run is prepared, before any of
    // the page changes for the run: one the device does not take starts none.
    m_supplyToWrite = *supply;
    if (!mayStartRun())
        return;
    // The run's supply as the device was given it, in the unit it was shown in.
    shown().pressure = fixed2(m_supplyWritten.displayUnit * 0.01).trimmed();
    shown().pressureUnit = m_units ? m_units->PressureUnitLabel : QString();
    enableControl(FrictionButton, false);
    // A new run starts with its flags clear; within the run they stay once seen.
    clearStrokeFlags(context().records().m_ActuatorCalibReport);
    enableControl(BackButton, false);
    if (smallerModel())
        enableControl(ZeroSupplyButton, false);
    startRun([this] {
        PollCalibrationState();
        UpdateMonitor();
    });
}

bool CCalib_Actuator::prepareRun()
{
    // The supply the device holds now, read just before the run writes its
    // own: a run that does not complete puts it back.
    MiscAccessors& misc = context().misc();
    const std::optional<uint32_t> displayUnit = misc.ReadMiscLong(0x69);
    const std::optional<uint32_t> psi = displayUnit ? misc.ReadMiscLong(0x63) : std::nullopt;
    if (!displayUnit || !psi) {
        m_supplyBefore.reset();
        setWindowText(StateEdit, SupplyNotReadText);
        context().log().WriteLog(QStringLiteral(
            "Write_Calibration_cmd not sent: the supply pressure the device holds (long variables 0x69 and 0x63) "
            "could not be read"));
        return false;
    }
    m_supplyBefore = HeldSupply { *displayUnit, *psi };
    // A unit without a fixed factor converts by the psi full scale the device
    // answered with just now, not one read as the page was shown: with that
    // answer in hand every unit has its factor.
    m_dUnitToPsi = StrokeCalibrationRules::unitToPsi(
        m_units ? m_units->PressureUnit : 0, static_cast<float>(m_supplyBefore->psi * 0.01));
    if (WriteSupplyPressure(m_supplyToWrite, m_dUnitToPsi.value_or(1.0)))
        return true;
    // A write the device did not answer may or may not have been taken: the
    // device's own supply goes back, and the run does not start with a
    // supply it may not hold.
    m_putBackBeforeRun = true;
    runEnded(RunEnd::NotCompleted);
    m_putBackBeforeRun = false;
    tellOnStatus(StateEdit, m_supplyWrittenRefused ? SupplyRefusedText : SupplyNotWrittenText);
    context().log().WriteLog(QStringLiteral("Write_Calibration_cmd not sent: the supply pressure written (long "
                                            "variables 0x69 and 0x63) was %1")
                                 .arg(m_supplyWrittenRefused ? QStringLiteral("refused") : QStringLiteral("not answered")));
    return false;
}

void CCalib_Actuator::runEnded(RunEnd end)
{
    if (!m_supplyBefore)
        return;
    const HeldSupply before = *m_supplyBefore;
    m_supplyBefore.reset();
    if (end == RunEnd::Completed) {
        // The device calibrated with the supply the run gave it and keeps it.
        m_dSupplyPressure = static_cast<float>(m_supplyWritten.displayUnit * 0.01);
        return;
    }
    if (end == RunEnd::Unread) {
        // The device may have calibrated with the supply the run gave it:
        // putting the old one back could write it over that calibration. The
        // device holds the supply it answered to at the start.
        m_dSupplyPressure = static_cast<float>(m_supplyWritten.displayUnit * 0.01);
        context().log().WriteLog(QStringLiteral("Write_Misc_cmd not sent: the calibration's outcome was not read, "
                                                "so the supply written for it (long 0x69 = %1, long 0x63 = %2) "
                                                "stays; held before it: long 0x69 = %3, long 0x63 = %4")
                                     .arg(m_supplyWritten.displayUnit)
                                     .arg(m_supplyWritten.psi)
                                     .arg(before.displayUnit)
                                     .arg(before.psi));
        return;
    }
    // The device kept its last calibration: its supply goes back with it. A
    // word the device did not answer is sent once more: left, the device's
    // two supply words would disagree.
    MiscAccessors& misc = context().misc();
    const bool displayPut = misc.WriteMiscLong69(before.displayUnit) || misc.WriteMiscLong69(before.displayUnit);
    const bool psiPut = misc.WriteMiscLong63(before.psi) || misc.WriteMiscLong63(before.psi);
    if (displayPut && psiPut) {
        m_dSupplyPressure = static_cast<float>(before.displayUnit * 0.01);
        return;
    }
    // A write-back the device did not answer may not have been taken: the
    // gauges go by what the device says it holds now, not by what was meant.
    // Both words are read back: either may hold the run's supply while the
    // other holds the one before it.
    const std::optional<uint32_t> held = misc.ReadMiscLong(0x69);
    const std::optional<uint32_t> heldPsi = misc.ReadMiscLong(0x63);
    if (held || displayPut || m_supplyWrittenAnswered)
        m_dSupplyPressure = static_cast<float>(
            (held ? *held : (displayPut ? before.displayUnit : m_supplyWritten.displayUnit)) * 0.01);
    else
        m_dSupplyPressure.reset(); // neither word is known to be held
    context().log().WriteLog(QStringLiteral("Write_Misc_cmd: the supply pressure held before the calibration "
                                            "(long 0x69 = %1, long 0x63 = %2) may not have been put back; "
                                            "long 0x69 reads %3, long 0x63 reads %4")
                                 .arg(before.displayUnit)
                                 .arg(before.psi)
                                 .arg(held ? QString::number(*held) : QStringLiteral("no reply"))
                                 .arg(heldPsi ? QString::number(*heldPsi) : QStringLiteral("no reply")));
    // The user is told too, word by word: the supply the device calibrates
    // and shows pressures with, and the pressure full scale, may be the
    // run's, the ones it held, or one of each.
    tellWriteNotAnswered("PutBackSupply",
        m_putBackBeforeRun ? QStringLiteral("the supply pressure put back after the supply written for the "
                                            "calibration went unanswered (the calibration did not run)")
                           : QStringLiteral("the supply pressure put back after the calibration"),
        supplyWordsHeld(held, heldPsi));
}

QString CCalib_Actuator::supplyWordsHeld(const std::optional<uint32_t>& display, const std::optional<uint32_t>& psi) const
{
    const QString unit = m_units ? m_units->PressureUnitLabel : QString();
    const auto word = [](const std::optional<uint32_t>& value, const QString& in) {
        return value ? QStringLiteral("now holds ") + (fixed2(*value * 0.01).trimmed() + QLatin1Char(' ') + in).trimmed()
                     : QStringLiteral("could not be read");
    };
    return SupplyWordsHeldText.arg(word(display, unit), word(psi, QStringLiteral("psi")));
}

const QString CCalib_Actuator::SupplyWordsHeldText
    = QStringLiteral("Long 0x69, the supply pressure the gauges go by, %1; long 0x63, the supply pressure in psi, "
                     "which also sets the pressure full scale, %2. Type the supply and start a calibration to set "
                     "both.");

bool CCalib_Actuator::WriteSupplyPressure(double supply, double unitToPsi)
{
    // Read as single precision, as the supply has always been written.
    const SupplyWords words = supplyWords(static_cast<float>(supply), unitToPsi);
    MiscAccessors& misc = context().misc();
    const bool displayTaken = misc.WriteMiscLong69(words.displayUnit);
    const bool psiTaken = misc.WriteMiscLong63(words.psi);
    // A word the device refused holds what it held: the run is not started
    // on it, as on a word unanswered, but the state says which it was.
    m_supplyWrittenRefused = refusalOf(QStringLiteral("Write_Misc_cmd of long 0x69"))
        || refusalOf(QStringLiteral("Write_Misc_cmd of long 0x63"));
    m_supplyWritten = HeldSupply { words.displayUnit, words.psi };
    m_supplyWrittenAnswered = displayTaken && psiTaken;
    return m_supplyWrittenAnswered;
}

void CCalib_Actuator::PollCalibrationState()
{
    if (!pollRunState())
        return;
    enableControl(BackButton, true);
    if (smallerModel())
        enableControl(ZeroSupplyButton, true);
    enableControl(FrictionButton, true);
}

void CCalib_Actuator::UpdateMonitor()
{
    // Flags an earlier read left may be from before this run: without an
    // answer the LEDs show none and the record stays as the last answer left it.
    if (const auto& history = readWords(HartCommand::ReadErrorHist, &DeviceData::ErrorHistory))
        showFlags(*history);
    else
        showNoFlags();
    showPorts();
    RefreshStrip();
}

void CCalib_Actuator::showFlags(const std::array<uint8_t, 20>& history)
{
    const uint8_t byte5 = history[5];
    const uint8_t byte7 = history[7];
    CActuatorCalibReport& record = context().records().m_ActuatorCalibReport;
    auto light = [this](int row, bool on) { showFlag(m_pFlagLeds[size_t(row)], on); };
    const bool supplyLow = byte5 & 0x01;
    light(0, supplyLow);
    record.m_strSuppLoLbl
        = AutoString(supplyLow ? QStringLiteral("Supply Pressure Low Alarm") : QStringLiteral("Supply Pressure"));
    record.m_bSuppLo = supplyLow ? 1 : 0;
    const bool port1Small = byte5 & 0x20;
    light(1, port1Small);
    record.m_strSuppP1Lbl = AutoString(port1Small ? QStringLiteral("Port A Range too Small") : QStringLiteral("Port1"));
    record.m_bSuppP1 = port1Small ? 1 : 0;
    if (!smallerModel() && !m_bPort2Unavailable) {
        const bool port2Small = byte5 & 0x40;
        light(2, port2Small);
        record.m_strSuppP2Lbl
            = AutoString(port2Small ? QStringLiteral("Port B Range too Small") : QStringLiteral("Port2"));
        record.m_bSuppP2 = port2Small ? 1 : 0;
    }
    for (int k = 0; k < 6; ++k)
        light(3 + k, byte7 & StrokeFlags[k].bit);
    markStrokeFlags(record, byte7);
}

void CCalib_Actuator::showNoFlags()
{
    // Port 2's row shows how the valve is fitted when it has no port 2, not a flag.
    const bool port2Flag = !smallerModel() && !m_bPort2Unavailable;
    for (size_t row = 0; row < m_pFlagLeds.size(); ++row) {
        if (row != 2 || port2Flag)
            showFlag(m_pFlagLeds[row], std::nullopt);
    }
}

void CCalib_Actuator::showPorts()
{
    CActuatorCalibReport& record = context().records().m_ActuatorCalibReport;
    MiscAccessors& misc = context().misc();
    // A port's pressure is worked out only from its three words as the
    // device answers them now: a count of before, or the zero and range of
    // before a capture, would put the needle where the port is not.
    const auto portWords = [](const std::optional<uint16_t>& count, const std::optional<uint16_t>& zero,
                               const std::optional<uint16_t>& range) {
        return count && zero && range ? std::optional(PortWords { *count, *zero, *range }) : std::nullopt;
    };
    const std::optional<uint16_t> c1 = misc.ReadMiscWord62();
    const std::optional<uint16_t> z1 = misc.ReadMiscWord5F();
    const std::optional<uint16_t> r1 = misc.ReadMiscWord61();
    setWindowText(Port1CountEdit, c1 ? QString::number(*c1) : QString());
    showPort(1, portWords(c1, z1, r1));
    if (!smallerModel() && m_bPort2Unavailable) {
        if (m_pPort2Gauge)
            showPort2Disabled();
        setWindowText(Port2CountEdit, QString());
        if (m_pFlagLeds[2] && m_bPort2FlagRead) {
            m_pFlagLeds[2]->setLitColor(PortUnavailableColour);
            showFlag(m_pFlagLeds[2], false);
        } else {
            // Whether the device has a port 2 was not answered: no flag either way.
            showFlag(m_pFlagLeds[2], std::nullopt);
        }
        record.m_strSuppP2Lbl = AutoString(m_bPort2FlagRead ? QStringLiteral("Port2 Not Available") : QString());
        record.m_bSuppP2 = 0;
    } else {
        const std::optional<uint16_t> c2 = misc.ReadMiscWord67();
        const std::optional<uint16_t> z2 = misc.ReadMiscWord64();
        const std::optional<uint16_t> r2 = misc.ReadMiscWord66();
        // Port 2's count is shown signed, port 1's unsigned.
        setWindowText(Port2CountEdit, c2 ? QString::number(int16_t(*c2)) : QString());
        showPort(2, portWords(c2, z2, r2));
    }
}

void CCalib_Actuator::showPrintNote()
{
    const QWidget* print = control(PrintButton);
    const bool attempt = print && print->isEnabled() && !shownCalibration().attemptEnd.isEmpty();
    const bool unread = attempt && shownCalibration().attemptEnd == OutcomeUnreadAttemptEnd;
    setWindowText(PrintNoteLabel, unread ? UnreadPrintNote : attempt ? AttemptPrintNote : PrintNote);
}

void CCalib_Actuator::showPort2Disabled()
{
    if (!m_bPort2FlagRead) {
        showPort2Unknown();
        return;
    }
    // The device has no port 2: the dial says so, as the Dashboard's does,
    // with no pressure and no needle standing at one.
    m_pPort2Gauge->setUnitText(QString());
    m_pPort2Gauge->setValueText(QStringLiteral("Disabled"));
    m_pPort2Gauge->setIndicatorColor(DisabledGaugeColour);
    m_pPort2Gauge->setValue(m_pPort2Gauge->scaleMin());
    m_pPort2Gauge->setActive(false);
}

void CCalib_Actuator::showPort2Unknown()
{
    // Whether the device has a port 2 was not answered: the dial claims
    // neither a pressure nor that there is none.
    m_pPort2Gauge->setUnitText(QString());
    m_pPort2Gauge->showNoValue();
}

void CCalib_Actuator::showPort(int port, const std::optional<PortWords>& words)
{
    const IAngularGaugePtr& dial = gauge(port);
    if (!dial)
        return;
    if (!m_dSupplyPressure || !words) {
        dial->showNoValue();
        return;
    }
    const PortPressure pressure = portPressure(words->count, words->zero, words->range, *m_dSupplyPressure);
    dial->setValue(pressure.value);
    dial->setValueText(pressure.text);
}

void CCalib_Actuator::showDeviceNow()
{
    UpdateMonitor();
}

void CCalib_Actuator::OnAbortCalibration()
{
    abortRun();
    // An abort the device did not answer leaves the run going on: the
    // buttons that leave or change the run stay off until it ends.
    if (calibrating())
        return;
    enableControl(BackButton, true);
    if (smallerModel())
        enableControl(ZeroSupplyButton, true);
    enableControl(FrictionButton, true);
}

void CCalib_Actuator::OnBack()
{
    killTimer(PollTimerId);
    killTimer(StripTimerId);
    if (FormPage* intro = context().ReplaceView(ActuatorPage))
        intro->ActivatePage();
}

void CCalib_Actuator::OnZeroSupply()
{
    // Removing the supply moves the valve to its fail position: Cancel is
    // the default, so Enter alone never leads there.
    if (Prompts::show(ZeroSupplyQuestion, ZeroSupplyCaption, Prompts::Buttons::OkCancel, Prompts::Icon::None, this,
            Prompts::IdCancel)
        != Prompts::IdOk)
        return;
    killTimer(PollTimerId);
    killTimer(StripTimerId);
    if (FormPage* zero = context().ReplaceView(ZeroSupplyPage))
        zero->ActivatePage();
}

void CCalib_Actuator::OnFrictionTolerances()
{
    // Without that tree item (a smaller model without the health pages) nothing happens.
    context().SelectPageCode(FrictionTolerancesCode);
}

void CCalib_Actuator::FillActuatorCalibResults()
{
    CActuatorCalibReport& record = context().records().m_ActuatorCalibReport;
    MiscAccessors& misc = context().misc();
    // A figure whose read goes unanswered prints no value: what an earlier
    // read left may be from before this run.
    const auto figure
        = [](const auto& value) { return AutoString(value ? QString::number(*value) : QStringLiteral("-")); };
    record.m_strILO = figure(misc.ReadMiscWord11());
    const std::optional<uint16_t> low = misc.ReadMiscWord50();
    record.m_strLoADVal = figure(low);
    const std::optional<uint16_t> high = misc.ReadMiscWord51();
    record.m_strHiADVal = figure(high);
    record.m_strADRange = figure(low && high ? std::optional<int>(countSpan(*low, *high)) : std::nullopt);
    record.m_strPort1Lo = figure(misc.ReadMiscWord5F());
    record.m_strPort1Hi = figure(misc.ReadMiscWord60());
    record.m_strPort1Range = figure(misc.ReadMiscWord61());
    if (!smallerModel() && m_bPort2Unavailable) {
        record.m_strPort2Lo = record.m_strPort2Hi = record.m_strPort2Range = AutoString(QString());
    } else {
        record.m_strPort2Lo = figure(misc.ReadMiscWord64());
        record.m_strPort2Hi = figure(misc.ReadMiscWord65());
        record.m_strPort2Range = figure(misc.ReadMiscWord66());
    }
    const auto& friction = readWords(HartCommand::ReadFrictionSettings, &DeviceData::FrictionSettings);
    record.m_strFricValue = figure(friction ? std::optional<int>((*friction)[0]) : std::nullopt);
    const auto& actuator = readWords(HartCommand::ReadActuator, &DeviceData::Actuator);
    record.m_strCalActSize = AutoString(actuator ? NumberText::fromDouble(actuator->Area * 0.1) : QStringLiteral("-"));
}

void CCalib_Actuator::OnPrintReport()
{
    CActuatorCalibReport& record = context().records().m_ActuatorCalibReport;
    printRunReport(
        record, QStringLiteral("ActStrokeFricCalRept"),
        [this, &record] {
            FillActuatorCalibResults();
            if (shownCalibration().attemptEnd.isEmpty()) {
                record.m_strPressure = AutoString(shownCalibration().pressure);
                record.m_strPressureUnit = AutoString(shownCalibration().pressureUnit);
                return;
            }
            // The run did not complete: the calibration printed is the
            // device's, with the supply it holds now (put back after the run),
            // none when it does not answer.
            const std::optional<uint32_t> held = context().misc().ReadMiscLong(0x69);
            record.m_strPressure = AutoString(held ? fixed2(*held * 0.01).trimmed() : QStringLiteral(""));
            record.m_strPressureUnit = AutoString(held && m_units ? m_units->PressureUnitLabel : QString());
        },
        GenerateActCalibTestReport);
}

#include "moc_CCalib_Actuator.cpp"
