#include "CDataLogger.h"

#include "AppLog.h"
#include "DeviceData.h"
#include "DiagnosticTestRules.h"
#include "MiscAccessors.h"
#include "PageControls.h"
#include "PageHelpers.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "RunActuator.h"
#include "TellboxImports.h"
#include "ValidityMark.h"

#include "automation/DeviceWords.h"
#include "automation/NumberText.h"
#include "core/LostSamples.h"
#include "core/ReportFrame.h"
#include "core/ResultFile.h"
#include "data_logger/DataLoggerFile.h"
#include "data_logger/DataLoggerPlot.h"
#include "data_logger/DataLoggerReport.h"
#include "ui/Prompts.h"
#include "ui/TimerService.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using namespace DataLoggerRules;

constexpr uint8_t SmallerModel = 6;

// The pressure axis's span while no pressure is known.
constexpr double EmptyPressureSpan = 100.0;

// A run's settings as the report prints them, from the indexes and the whole
// duration its record keeps.
CDataLogger::RunSettings settingsOf(const CDataLoggerReport& run)
{
    const int interval = NumberText::toInt(run.m_strInterval.toQString());
    const int unit = NumberText::toInt(run.m_strDurationUnit.toQString());
    const std::optional<int> period = PeriodForIndex(interval);
    const std::optional<DurationUnit> unitShown = UnitForIndex(unit);
    return { period ? QString::number(*period / 1000) : QString(), run.m_strDuration.toQString(),
        unitShown ? QString::fromLatin1(unitShown->text) : QString() };
}

// The boxes of the channels on the percent axis.
constexpr int PercentBoxes[] = { CDataLogger::PositionBox, CDataLogger::AnalogCommandBox, CDataLogger::CommandBox,
    CDataLogger::SpoolCommandBox, CDataLogger::SpoolPositionBox };
}

CDataLogger::CDataLogger(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CDataLogger"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
}

// ---------------------------------------------------------------------------
// Initial update

void CDataLogger::OnInitialUpdate()
{
    const AppLog& log = context().log();
    log.WriteLog(QStringLiteral("DataLogger Entered"));
    log.WriteLog(QStringLiteral("DataLogger created0"));
    StripPage::OnInitialUpdate();

    const TellboxImports& imports = context().imports();
    QPointer<QWidget> window;
    if (imports.CreatePlotControl)
        m_pPlot = imports.CreatePlotControl(this, window, controlScreenRect(PlotHost), PlotId);
    if (m_pPlot) {
        ConfigureDataLoggerPlotControl(m_pPlot);
        SetupDataLoggerPlotChannels(m_pPlot);
        for (size_t k = 0; k < m_pChannels.size(); ++k)
            m_pChannels[k] = m_pPlot->ChannelByName(QString::fromLatin1(Channels[k].name));
        m_pPlot->XAxis(0)->SetMin(0);
        m_pPlot->YAxis(0)->SetMin(-15);
    }
    m_LoggerPeriod = InitialPeriodMs;

    setComboIndex(IntervalCombo, 0);
    setComboIndex(UnitsCombo, 0);
    for (const SampleChannel& sample : Channels)
        setChecked(sample.box, true);
    enableControl(SelectAllButton, false);
    enableControl(UnselectAllButton, true);
    if (m_pPlot) {
        for (const IPlotChannelPtr& sample : m_pChannels)
            showChannel(sample, true);
        for (const char* hidden : { "TestSettings", "TagName" })
            showChannel(m_pPlot->ChannelByName(QString::fromLatin1(hidden)), false);
        for (int axis = 0; axis < 3; ++axis)
            showAxis(axis, true);
    }
    enableControl(StopButton, false);

    if (imports.CreateReportControl)
        m_pReport = imports.CreateReportControl(this, window, controlScreenRect(ReportHost), ReportId);
    if (imports.CreatePrintControl)
        m_pPrinter = imports.CreatePrintControl(this, window, controlScreenRect(PrinterHost), PrinterId);

    if (data().IsK40())
        placeSmallerModelBoxes();
    connectHandlers();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    declareDeviceGroups();
    log.WriteLog(QStringLiteral("DataLogger exit"));
}

void CDataLogger::placeSmallerModelBoxes()
{
    // Port 2 is the supply sensor there: the pilot relay boxes move up into its place.
    QWidget* port2 = control(Port2Box);
    QWidget* spoolCommand = control(SpoolCommandBox);
    QWidget* spoolPosition = control(SpoolPositionBox);
    const QRect port2Rect = port2->geometry();
    const QRect spoolCommandRect = spoolCommand->geometry();
    spoolCommand->setGeometry(port2Rect);
    spoolPosition->setGeometry(spoolCommandRect);
    setChecked(Port2Box, false);
    showControl(Port2Box, false);
}

void CDataLogger::connectHandlers()
{
    for (const SampleChannel& sample : Channels)
        onClicked(sample.box, "OnLoggerChannelBox", [this] { RefreshLoggerChannels(); });
    onClicked(SelectAllButton, "SelectAllLoggerChannels", [this] { SelectAllLoggerChannels(); });
    onClicked(UnselectAllButton, "UnselectAllLoggerChannels", [this] { UnselectAllLoggerChannels(); });
    // A click on Start leaves the duration field where it is: Start judges
    // the text as it stands, as leaving the field would, and a text the
    // field refuses stays as typed, marked, either way. Tab still reaches
    // the button.
    control(StartButton)->setFocusPolicy(Qt::TabFocus);
    onClicked(StartButton, "StartDataLogging", [this] { StartDataLogging(); });
    onClicked(StopButton, "StopDataLogging", [this] { StopDataLogging(); });
    onClicked(SaveButton, "SaveLoggerResults", [this] { SaveLoggerResults(); });
    onClicked(LoadButton, "LoadLoggerResults", [this] { LoadLoggerResults(); });
    onClicked(PrintButton, "PrintLoggerReport", [this] { PrintLoggerReport(); });
}

// ---------------------------------------------------------------------------
// Page contract

void CDataLogger::ActivatePage()
{
    StripPage::ActivatePage();
    m_Units.reset();
    m_FullScaleRead = false;
    showDeviceGroups();
}

void CDataLogger::declareDeviceGroups()
{
    // Either word not given as the page is shown leaves the axes without a
    // unit or a full scale: each is asked again on the strip's timer, a run
    // going too, which takes it up from then on.
    addDeviceGroup({ "the units", StripTimerId,
        [this] {
            readUnits();
            // A run still wanting the full scale has it read next in this
            // same pass: it takes the unit up with it, so that one line names
            // both where they came together.
            if (!(m_RunGoing && m_ScaleWanted && !m_FullScaleRead))
                unitsOrFullScaleAnswered();
        },
        [this] { return !m_Units; }, {} });
    addDeviceGroup({ "the pressure full scale", StripTimerId,
        [this] {
            readFullScale();
            unitsOrFullScaleAnswered();
        },
        [this] { return !m_FullScaleRead; }, {} });
}

void CDataLogger::readUnits()
{
    if (!read(HartCommand::ReadUnits) || !data().Units)
        return;
    const DeviceData::UnitWords& units = *data().Units;
    m_Units = LoggerUnits { units.PressureUnit, units.PressureUnitLabel, units.TemperatureUnit };
}

void CDataLogger::readFullScale()
{
    m_FullScaleRead = context().misc().ReadMiscLong69().has_value();
}

void CDataLogger::unitsOrFullScaleAnswered()
{
    if (!m_RunGoing) {
        // A plot that could not be made must not keep the page from being shown.
        guard("ActivatePage", [this] { ApplyLoggerSettings(); });
        return;
    }
    // A run going takes up what the device gave now: the channels it could
    // not log are logged from the next sample on, in the unit given, and
    // its record and report name that unit.
    const bool scaleGiven = m_FullScaleRead && data().MiscLong69Value.has_value();
    const bool unitNow = m_UnitWanted && m_Units;
    const bool scaleNow = m_ScaleWanted && scaleGiven;
    if (!unitNow && !scaleNow)
        return;
    m_UnitWanted = m_UnitWanted && !unitNow;
    m_ScaleWanted = m_ScaleWanted && !scaleNow;
    const bool temperaturesNow = unitNow;
    const bool pressuresNow = m_Units && scaleGiven;
    const double x = std::max(0.0, static_cast<double>(TimerService::instance().elapsedMs() - m_FirstBeatMs) / 1000.0);
    const QString what = pressuresNow && temperaturesNow ? QStringLiteral("Pressures and temperatures")
        : pressuresNow                                   ? QStringLiteral("Pressures")
                                                         : QStringLiteral("Temperatures");
    const QString given = unitNow && scaleNow ? QStringLiteral("unit and full scale")
        : unitNow                             ? QStringLiteral("unit")
                                              : QStringLiteral("full scale");
    const QString line = TakenUpAt.arg(what, NumberText::format("%.0f", x), given);
    m_TakenUpText = m_TakenUpText.isEmpty() ? line : m_TakenUpText + QLatin1Char(' ') + line;
    context().log().WriteLog(QStringLiteral("CDataLogger: ") + line);
    if (m_Units && m_pPlot) {
        m_ShownRecord.m_nPressureUnit = m_Units->pressure;
        m_ShownRecord.m_nTemperatureUnit = m_Units->temperature;
        const IPlotAxisPtr pressure = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Pressure));
        pressure->SetTitle(QStringLiteral("Pressure [") + m_Units->pressureLabel + QStringLiteral("]"));
        pressure->SetSpan(pressureSpan());
        const TemperatureScale scale = TemperatureScaleFor(m_Units->temperature);
        const IPlotAxisPtr temperature = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Temperature));
        temperature->SetSpan(scale.span);
        temperature->SetTitle(QStringLiteral("Temperature [") + scale.unit + QStringLiteral("]"));
        keepShownTitles();
    }
    std::vector<int> still;
    for (int box : m_UntickedAtStart) {
        const bool taken = box == TemperatureBox ? temperaturesNow : pressuresNow;
        if (!taken) {
            still.push_back(box);
            continue;
        }
        enableControl(box, true);
        setChecked(box, true);
    }
    m_UntickedAtStart = still;
    PageControls::setCaption(this, NotLoggedText, notLoggedText());
    RefreshLoggerChannels();
}

QString CDataLogger::notLoggedText() const
{
    QStringList said;
    if (!m_TakenUpText.isEmpty())
        said << m_TakenUpText;
    if (!m_Units)
        said << DiagnosticTestRules::PressuresNotLoggedUnit + QLatin1Char(' ') + TemperaturesNotLogged;
    else if (!(m_FullScaleRead && data().MiscLong69Value))
        said << DiagnosticTestRules::PressuresNotLoggedFullScale;
    return said.join(QLatin1Char(' '));
}

void CDataLogger::showWhatIsNotLogged()
{
    // What the run cannot draw is neither ticked nor offered: an empty
    // trace under a ticked box reads as a pressure of nothing.
    m_UntickedAtStart.clear();
    m_TakenUpText.clear();
    m_UnitWanted = !m_Units;
    m_ScaleWanted = !(m_FullScaleRead && data().MiscLong69Value);
    for (size_t k = 0; k < std::size(Channels); ++k) {
        const int box = Channels[k].box;
        if (logsChannel(k) || !control(box)->isEnabled() || !checked(box))
            continue;
        setChecked(box, false);
        enableControl(box, false);
        m_UntickedAtStart.push_back(box);
    }
    const QString note = notLoggedText();
    PageControls::setCaption(this, NotLoggedText, note);
    RefreshLoggerChannels();
}

void CDataLogger::StopTimers()
{
    StripPage::StopTimers();
    killTimer(SampleTimerId);
    // Leaving the page ends a run: logging never goes on in the background.
    guard("StopTimers", [this] { StopDataLogging(); });
}

// ---------------------------------------------------------------------------
// Settings

void CDataLogger::SetLoggerPeriod(int index)
{
    if (const std::optional<int> period = PeriodForIndex(static_cast<uint8_t>(index)))
        m_LoggerPeriod = *period;
}

int CDataLogger::GetLoggerDurationSeconds(int unitIndex)
{
    const int value = durationField() ? durationField()->intValue() : 0;
    const std::optional<DurationUnit> unit = UnitForIndex(unitIndex);
    if (!unit)
        return 0;
    m_LoggerUnitText = QString::fromLatin1(unit->text);
    return DurationSeconds(value, *unit);
}

void CDataLogger::ApplyLoggerSettings()
{
    const DeviceData& dd = data();
    // A shown result's ports are those it was recorded with, a finished run's
    // as a loaded file's: a device set since to no pressure sensors does not
    // hide the pressures the run read, on the page or in its report. The
    // larger model's page alone has a port 2, and only a result of that
    // model fills it.
    const CDataLoggerReport& file = m_ShownRecord;
    const bool fileShown = m_Result.fromFile();
    // A run's are those it started with; before any, as the device last gave them.
    const ResultActuator actuator = fileShown
        ? ResultActuator { file.m_bSingleActing != 0, file.m_bPressureSensor != 0 }
        : m_RunActuator.value_or(RunActuator::lastGiven(dd));
    const bool port1 = actuator.pressureSensor;
    enableControl(Port1Box, port1);
    setChecked(Port1Box, port1 && checked(Port1Box));
    showChannel(channel(Port1Box), checked(Port1Box));

    const bool doubleActing = !actuator.singleActing && !(fileShown && m_Result.model(0) == SmallerModel);
    const bool port2 = dd.DeviceType == 5 && port1 && doubleActing;
    enableControl(Port2Box, port2);
    setChecked(Port2Box, port2 && checked(Port2Box));
    showChannel(channel(Port2Box), checked(Port2Box));

    const IPlotAxisPtr pressure = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Pressure));
    pressure->SetTitle(m_Units ? QStringLiteral("Pressure [") + m_Units->pressureLabel + QStringLiteral("]")
                               : QStringLiteral("Pressure"));

    SetLoggerPeriod(comboIndex(IntervalCombo));
    m_LoggerDurationSeconds = GetLoggerDurationSeconds(comboIndex(UnitsCombo));
    m_LoggerSampleLimit = SampleLimit(m_LoggerDurationSeconds, m_LoggerPeriod);

    const IPlotAxisPtr time = m_pPlot->XAxis(0);
    time->SetMin(0);
    time->SetSpan(m_LoggerDurationSeconds);
    const IPlotAxisPtr percent = m_pPlot->YAxis(0);
    percent->SetMin(-15);
    percent->SetSpan(130);
    pressure->SetMin(0);
    pressure->SetSpan(pressureSpan());

    const TemperatureScale scale = TemperatureScaleFor(m_Units ? m_Units->temperature : 0);
    const IPlotAxisPtr temperature = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Temperature));
    temperature->SetMin(-40);
    temperature->SetSpan(scale.span);
    temperature->SetResetMin(-40);
    temperature->SetTitle(
        m_Units ? QStringLiteral("Temperature [") + scale.unit + QStringLiteral("]") : QStringLiteral("Temperature"));
    if (m_Result.shown()) {
        pressure->SetTitle(m_ShownPressureTitle);
        temperature->SetTitle(m_ShownTemperatureTitle);
    }

    // The boxes as the device or the file leave them decide the two buttons
    // at once, not only after some box is clicked: a port box taken away can
    // be ticked again with Select All, and with every box it can tick ticked
    // UnSelect All is offered.
    updateSelectButtons();
}

// ---------------------------------------------------------------------------
// The run

void CDataLogger::setIdle(bool idle)
{
    for (int id : { IntervalCombo, UnitsCombo, DurationField, StartButton, LoadButton, SaveButton, PrintButton })
        enableControl(id, idle);
    enableControl(StopButton, !idle);
}

void CDataLogger::StartDataLogging()
{
    const ISpinEditBoxPtr field = durationField();
    // A marked duration is not the user's: taking it would start a run of
    // the value held, or of an end the text was held to, that nobody saw in
    // the field. Whatever its number, the text stays as typed, marked, and
    // nothing starts.
    if (field->typedTextMarked()) {
        context().log().WriteLog(QStringLiteral("CDataLogger data logging not started: %1")
                                     .arg(ValidityMark::refusal(field->shownText(), DurationRange)));
        return;
    }
    // The ports a run logs, and its file keeps, follow the actuator as the
    // device says it is now; without its answer nothing starts.
    const std::optional<ResultActuator> actuator = RunActuator::readForRun(context().misc());
    if (!actuator) {
        context().log().WriteLog(RunActuator::notStartedLog(className(), QStringLiteral("data logging")));
        Prompts::show(RunActuator::notStartedText(), context().MessageCaption(), Prompts::Buttons::Ok,
            Prompts::Icon::Warning, this);
        return;
    }
    m_RunActuator = actuator;
    // The run is named by the tag the device answers with as it starts,
    // whatever the device is given before the run is saved or printed.
    std::optional<QString> runTag = readRunTag("StartDataLogging");
    setIdle(false);
    m_LoggerSampleCount = 0;
    m_SamplesLost = 0;
    m_RunGoing = true;
    m_SampleBeat = 0;
    m_Gaps = SampleGaps();
    setWindowText(LostSamplesText, QString());
    showSpacing(std::nullopt);
    // The port pressures are counts of the pressure full scale: without a
    // full scale the device gave on this showing there are none to log, not
    // pressures of a full scale held from before (or of none, all 0).
    if (!m_FullScaleRead)
        m_FullScaleRead = context().misc().ReadMiscLong69().has_value();
    if (!m_FullScaleRead)
        context().log().WriteLog(
            QStringLiteral("CDataLogger StartDataLogging: pressure full scale not read, no port pressures logged"));
    if (!m_Units)
        readUnits();
    if (!m_Units)
        context().log().WriteLog(
            QStringLiteral("CDataLogger StartDataLogging: units not read, no pressures or temperatures logged"));
    // The boxes a run before greyed for want of a word are the user's again.
    enableControl(TemperatureBox, true);
    for (int box : m_UntickedAtStart)
        setChecked(box, true);
    m_UntickedAtStart.clear();
    // What is typed in the field and not yet taken counts, as if the user had left it.
    field->commitTypedText();
    field->setValue(ClampedDuration(field->value()));
    // While samples come in, the plot is a strip chart over the run's window.
    ShowDataLoggerResult(m_pPlot, false);
    m_pPlot->ClearAllData();
    // The new run replaces what was shown, a file too: its axes and ports
    // are the connected device's, and it can be saved again.
    m_Result = ShownResult();
    ApplyLoggerSettings();
    keepShownTitles();
    // Dated by the day it starts, however late it ends or is saved.
    m_Result.ran(*this, {}, data().DeviceType);
    m_Result.runTag() = std::move(runTag);
    m_ShownRecord = recordOfFields();
    m_ShownRecord.m_strTestDate = AutoString(m_Result.date());
    showWhatIsNotLogged();
    // The first sample comes one period later and stands at x = 0; every
    // later one stands at the time its read is sent, counted from there.
    if (m_LoggerPeriod > 0) {
        m_FirstBeatMs = TimerService::instance().elapsedMs() + m_LoggerPeriod;
        armSampleTick(m_LoggerPeriod);
    }
}

void CDataLogger::armSampleTick(qint64 ms)
{
    // Each tick arms the next for its own beat; should a tick end without
    // doing so, the next comes a period later and the run goes on.
    every(
        SampleTimerId, m_LoggerPeriod, "OnDataLoggerTimer", [this] { OnDataLoggerTimer(); }, static_cast<int>(ms));
}

void CDataLogger::StopDataLogging()
{
    // The status strip goes on being read after a run, as on every shown page.
    killTimer(SampleTimerId);
    setIdle(true);
    // A run that lost samples says so at its end as well: how many of its
    // samples hold no value.
    if (m_RunGoing && m_SamplesLost > 0)
        setWindowText(LostSamplesText, lostSamplesText(m_SamplesLost));
    m_RunGoing = false;
    // A run stopped before its first sample came in recorded nothing: Save
    // and Print find no result, as before any run.
    if (m_Result.fromRun() && !holdsSamples())
        m_Result.recordedNothing();
    // A finished run is a result: its axes hold every sample with room.
    if (m_pPlot) {
        m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Pressure))->SetSpan(pressureSpan());
        ShowDataLoggerResult(m_pPlot, true);
    }
}

bool CDataLogger::holdsSamples() const
{
    // A sample not read is a point with no value: a run of only those
    // recorded nothing.
    for (const IPlotChannelPtr& sampled : m_pChannels) {
        for (int k = 0; sampled && k < sampled->Count(); ++k) {
            if (!std::isnan(sampled->GetY(k)))
                return true;
        }
    }
    return false;
}

QString CDataLogger::lostSamplesText(int lost)
{
    return lost > 0 ? DiagnosticTestRules::samplesLost(lost) + QStringLiteral(" (gaps)") : QString();
}

double CDataLogger::pressureSpan() const
{
    // Without a full scale the device gave, or a pressure on show, the
    // pressure axis names no full scale: it spans what an empty plot shows,
    // the same after the run, after its Load and on paper. A run going that
    // logs pressures spans its full scale before their first sample, also
    // where it took the unit or the full scale up only as it went.
    const bool runLogsPressures = m_RunGoing && m_Units.has_value();
    const bool noPressures = !runLogsPressures && m_Result.shown() && channel(Port1Box)->Count() == 0
        && channel(Port2Box)->Count() == 0;
    const std::optional<float> fullScale = m_FullScaleRead ? data().MiscLong69Value : std::nullopt;
    return noPressures || !fullScale ? EmptyPressureSpan : *fullScale;
}

void CDataLogger::OnDataLoggerTimer()
{
    const TimerService& timers = TimerService::instance();
    // The sample stands at the time its first read is sent, whatever kept
    // the tick from its beat.
    const double x = static_cast<double>(timers.elapsedMs() - m_FirstBeatMs) / 1000.0;
    const std::optional<DeviceData::StatusWords> status = read(HartCommand::ReadStatus) ? data().Status : std::nullopt;
    const std::optional<DeviceData::PressureWords> pressures
        = readWords(HartCommand::ReadPressure, &DeviceData::Pressures);
    const std::optional<float> spoolCommand = context().misc().ReadMiscWord12();
    const std::optional<float> spoolPosition = context().misc().ReadMiscWord34();
    if (status && pressures && spoolCommand && spoolPosition) {
        m_SpoolCommandValue = *spoolCommand;
        m_SpoolPositionValue = *spoolPosition;
        AppendLoggerSample(x, *status, *pressures);
    } else {
        // A value of an earlier sample, or 0, would be drawn as if read now:
        // the sample is a point with no value, where the trace breaks, and
        // the user sees the loss as it happens, not only in the log.
        context().log().WriteLog(QStringLiteral("CDataLogger OnDataLoggerTimer: sample %1 not read, no value at %2 s")
                                     .arg(m_LoggerSampleCount)
                                     .arg(x));
        appendLostSample(x);
        ++m_SamplesLost;
        setWindowText(LostSamplesText, lostSamplesText(m_SamplesLost));
    }
    if (m_LoggerSampleCount > 0)
        m_Gaps.add(x - m_LastSampleX);
    m_LastSampleX = x;
    ++m_LoggerSampleCount;
    showSpacing(m_Gaps.spacingNotKept(m_LoggerPeriod));
    // The run lasts its duration: the sample read at or after its last beat
    // is its last, however many a device too slow for the interval gave.
    if (m_SampleBeat >= m_LoggerSampleLimit) {
        StopDataLogging();
        return;
    }
    const NextSample next = NextSampleAfter(m_SampleBeat, timers.elapsedMs() - m_FirstBeatMs, m_LoggerPeriod);
    m_SampleBeat = next.beat;
    armSampleTick(next.inMs);
}

void CDataLogger::showSpacing(std::optional<double> spacing)
{
    const QString text = spacing ? QStringLiteral("Samples %1 s apart").arg(*spacing) : QString();
    if (windowText(SampleSpacingText) != text)
        PageControls::setCaption(this, SampleSpacingText, text);
}

bool CDataLogger::logsChannel(size_t k) const
{
    const bool given = m_FullScaleRead && data().MiscLong69Value.has_value();
    const bool port = Channels[k].box == Port1Box || Channels[k].box == Port2Box;
    const bool inUnits = port || Channels[k].box == TemperatureBox;
    return (!port || given) && (!inUnits || m_Units);
}

void CDataLogger::appendLostSample(double x)
{
    for (size_t k = 0; k < m_pChannels.size(); ++k) {
        if (m_pChannels[k] && logsChannel(k))
            m_pChannels[k]->AddXY(x, std::numeric_limits<double>::quiet_NaN());
    }
}

void CDataLogger::AppendLoggerSample(
    double x, const DeviceData::StatusWords& status, const DeviceData::PressureWords& pressures)
{
    const DeviceData& dd = data();
    const std::optional<float> given = m_FullScaleRead ? dd.MiscLong69Value : std::nullopt;
    const double fullScale = given.value_or(0.0f);
    const double values[8] = {
        StatusPercent(status.Position),
        StatusPercent(status.AnalogCommand),
        StatusPercent(status.Command),
        status.Temperature,
        PortPressure(pressures.Port1Pressure, fullScale),
        PortPressure(pressures.Port2Pressure, fullScale),
        m_SpoolCommandValue,
        m_SpoolPositionValue,
    };
    for (size_t k = 0; k < m_pChannels.size(); ++k) {
        if (logsChannel(k))
            m_pChannels[k]->AddXY(x, values[k]);
    }
}

// ---------------------------------------------------------------------------
// Channels shown

void CDataLogger::RefreshLoggerChannels()
{
    for (const SampleChannel& sample : Channels)
        showChannel(channel(sample.box), checked(sample.box));
    showAxis(1, checked(TemperatureBox));
    showAxis(2, checked(Port1Box) || checked(Port2Box));
    bool percent = false;
    for (int box : PercentBoxes)
        percent = percent || checked(box);
    showAxis(0, percent);
    updateSelectButtons();
}

void CDataLogger::updateSelectButtons()
{
    const bool all = everyBoxTicked();
    enableControl(SelectAllButton, !all);
    enableControl(UnselectAllButton, all);
}

bool CDataLogger::everyBoxTicked() const
{
    for (const SampleChannel& sample : Channels) {
        // A Port 2 box Select All cannot tick (the smaller model's, never
        // shown, or a single-acting valve's) is not one left to tick.
        if (sample.box == Port2Box && !port2Selectable())
            continue;
        // Nor is a box the run greyed for want of its unit.
        if (greyedByTheRun(sample.box))
            continue;
        if (!checked(sample.box))
            return false;
    }
    return true;
}

bool CDataLogger::greyedByTheRun(int box) const
{
    return std::find(m_UntickedAtStart.begin(), m_UntickedAtStart.end(), box) != m_UntickedAtStart.end();
}

bool CDataLogger::port2Selectable() const
{
    // The larger model on a valve the device said is double-acting, or a
    // box the page offers for a double-acting run on show.
    const QWidget* port2 = control(Port2Box);
    return (data().DeviceType == 5 && data().Config28Bit5 == std::optional<uint8_t>(0))
        || (port2 && port2->isEnabled());
}

void CDataLogger::SelectAllLoggerChannels()
{
    enableControl(SelectAllButton, false);
    enableControl(UnselectAllButton, true);
    // A box the run greyed for want of its unit stays as it is: ticked, it
    // would promise a trace the run does not log.
    for (int box : { PositionBox, CommandBox, AnalogCommandBox, TemperatureBox, SpoolCommandBox, SpoolPositionBox }) {
        if (greyedByTheRun(box))
            continue;
        setChecked(box, true);
        showChannel(channel(box), true);
    }
    showChannel(channel(Port2Box), false);
    for (int axis = 0; axis < 3; ++axis)
        showAxis(axis, true);
    if (!greyedByTheRun(Port1Box)) {
        setChecked(Port1Box, true);
        enableControl(Port1Box, true);
    }
    showChannel(channel(Port1Box), checked(Port1Box));
    if (port2Selectable() && !greyedByTheRun(Port2Box)) {
        setChecked(Port2Box, true);
        enableControl(Port2Box, true);
        showChannel(channel(Port2Box), checked(Port2Box));
    }
    showAxis(2, true);
}

void CDataLogger::UnselectAllLoggerChannels()
{
    enableControl(UnselectAllButton, false);
    enableControl(SelectAllButton, true);
    for (const SampleChannel& sample : Channels) {
        setChecked(sample.box, false);
        showChannel(channel(sample.box), false);
    }
    for (int axis = 0; axis < 3; ++axis)
        showAxis(axis, false);
}

// ---------------------------------------------------------------------------
// Files and report

void CDataLogger::SaveLoggerResults()
{
    if (!hasResultFor(ResultUse::Save, m_Result.holdsResult(), "SaveLoggerResults"))
        return;
    CDataLoggerReport& record = context().records().m_DataLoggerReport;
    // The run on show is saved with its own settings, flags, units, model
    // and date (the day it started, however much later it is saved); a
    // loaded file is saved again as it came, under its own tag.
    CDataLoggerReport saved = recordToReport();
    if (!m_Result.fromFile()) {
        const std::optional<QString> tag = runTagToSave(m_Result.runTag(), "SaveLoggerResults", LoggingStarted);
        if (!tag)
            return;
        saved.m_strTag = AutoString(*tag);
    }
    record = saved;
    record.SaveDataLogger(m_pPlot);
}

void CDataLogger::keepShownTitles()
{
    m_ShownPressureTitle = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Pressure))->GetTitle();
    m_ShownTemperatureTitle = m_pPlot->YAxisByName(QString::fromLatin1(DataLoggerAxis::Temperature))->GetTitle();
}

void CDataLogger::LoadLoggerResults()
{
    CDataLoggerReport& record = context().records().m_DataLoggerReport;
    if (!record.LoadDataLogger(m_pPlot))
        return;
    // The notices were of the run, no longer on show; the readings the
    // file's run lost are said from what the file holds, as its run said them.
    setWindowText(LostSamplesText, lostSamplesText(LostSamplesIn(m_pPlot).file1));
    PageControls::setCaption(this, NotLoggedText, QString());
    enableControl(TemperatureBox, true);
    m_UntickedAtStart.clear();
    const IPlotChannelPtr tag = m_pPlot->ChannelByName(ResultChannelName::TagName);
    const AutoString fileTag = tag ? ResultFileTag(tag->data().ys) : AutoString("");
    m_Result.loaded(*this, {}, record.m_nDeviceCode, fileTag.toQString(), record.m_strTestDate.toQString());
    // The file's own record: the loader keeps the connected device's tag and
    // unit codes in the application's record, the file holds its own.
    m_ShownRecord = record;
    m_ShownRecord.m_strTag = fileTag;
    const DataLoggerFile::UnitCodes units
        = DataLoggerFile::UnitCodesOf(m_pPlot->ChannelByName(ResultChannelName::TestSettings)->data());
    m_ShownRecord.m_nPressureUnit = units.pressure;
    m_ShownRecord.m_nTemperatureUnit = units.temperature;
    // The loader titled the axes in the file's units.
    keepShownTitles();
    // The file's samples, not the connected device's scales, set the axes.
    ShowDataLoggerResult(m_pPlot, true);
    // The file brings the channels drawn when it was saved: the boxes take
    // them over, so that what is ticked is what is drawn, now and in the next run.
    for (const SampleChannel& sample : Channels) {
        if (sample.box != Port2Box || data().DeviceType == 5)
            setChecked(sample.box, channel(sample.box)->GetVisible());
    }
    // The settings then hold the port boxes to the file's ports.
    setComboIndex(IntervalCombo, LoadedIntervalIndex(record.m_strInterval.toQString()));
    setComboIndex(UnitsCombo, LoadedUnitIndex(record.m_strDurationUnit.toQString()));
    durationField()->setValue(NumberText::toDouble(record.m_strDuration.toQString()));
    // The settings as the fields now show them are the file's: a file that
    // names an interval or unit outside the tables is shown, printed and
    // saved again with the first of them.
    m_ShownRecord.m_strInterval = AutoString(QString::number(comboIndex(IntervalCombo)));
    m_ShownRecord.m_strDuration = AutoString(QString::number(durationField()->intValue()));
    m_ShownRecord.m_strDurationUnit = AutoString(QString::number(comboIndex(UnitsCombo)));
    ApplyLoggerSettings();
    RefreshLoggerChannels();
    // The file keeps the times its samples were read at: one of a device
    // that could not keep its interval says how far apart they are.
    const IPlotChannelPtr& sampled = channel(PositionBox);
    showSpacing(sampled ? SpacingNotKept(sampled->data().xs, m_LoggerPeriod) : std::nullopt);
}

CDataLogger::RunSettings CDataLogger::appliedSettings() const
{
    return { QString::number(m_LoggerPeriod / 1000), QString::number(durationField()->intValue()), m_LoggerUnitText };
}

CDataLoggerReport CDataLogger::recordOfFields() const
{
    const DeviceData& dd = data();
    CDataLoggerReport record;
    record.m_strInterval = AutoString(QString::number(comboIndex(IntervalCombo)));
    record.m_strDuration = AutoString(QString::number(DeviceWords::saturateS32(std::trunc(durationField()->value()))));
    record.m_strDurationUnit = AutoString(QString::number(comboIndex(UnitsCombo)));
    const ResultActuator actuator = m_RunActuator.value_or(RunActuator::lastGiven(dd));
    record.m_bSingleActing = actuator.singleActing ? 1 : 0;
    record.m_bPressureSensor = actuator.pressureSensor ? 1 : 0;
    record.m_nPressureUnit = m_Units ? m_Units->pressure : 0;
    record.m_nTemperatureUnit = m_Units ? m_Units->temperature : 0;
    // The file names the model it was recorded on, so it prints under that
    // model wherever it is loaded.
    record.m_nDeviceCode = dd.DeviceType;
    return record;
}

CDataLoggerReport CDataLogger::recordToReport() const
{
    return m_Result.shown() ? m_ShownRecord : recordOfFields();
}

void CDataLogger::PrintLoggerReport()
{
    if (!hasResultFor(ResultUse::Print, m_Result.holdsResult(), "PrintLoggerReport"))
        return;
    ReportRecords& records = context().records();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    // A loaded file prints under its own tag and model, a run under the model it ran on.
    CReportHeader header = ShownResultHeader(m_Result, records.m_ReportHeader, data().DeviceType);
    if (!m_Result.fromFile())
        header.m_strTag = AutoString(runTagToPrint(m_Result.runTag(), "PrintLoggerReport", LoggingStarted));
    const uint8_t model = header.m_byModel;
    CDataLoggerReport& record = records.m_DataLoggerReport;
    // The run on show prints with the settings it was taken with, not with
    // what the fields were changed to since; with no run shown, the fields'.
    const RunSettings printed = m_Result.shown() ? settingsOf(m_ShownRecord) : appliedSettings();
    record.m_strInterval = AutoString(printed.interval);
    record.m_strDuration = AutoString(printed.duration);
    record.m_strDurationUnit = AutoString(printed.unitText);
    // The day the run on show started, or the date its file keeps; none while nothing is shown.
    record.m_strTestDate = AutoString(m_Result.date());
    const QString definition = context().helpers().GetAppFolder()
        + (model == 6 ? QStringLiteral("Dependencies/DataLogRept_K40.xml")
                      : QStringLiteral("Dependencies/DataLogRept.xml"));
    // What the page says of a device that could not keep the interval is printed beside it.
    GenerateDataLoggerReport(
        header, record, m_pPlot, m_pReport, m_pPrinter, AutoString(definition), this, windowText(SampleSpacingText));
}

// ---------------------------------------------------------------------------
// Controls

ISpinEditBoxPtr CDataLogger::durationField() const
{
    return ISpinEditBoxPtr::fromObject(control(DurationField));
}

bool CDataLogger::checked(int box) const
{
    const auto* button = controlAs<QAbstractButton>(box);
    return button && button->isChecked();
}

void CDataLogger::setChecked(int box, bool check)
{
    if (auto* button = controlAs<QAbstractButton>(box))
        button->setChecked(check);
}

int CDataLogger::comboIndex(int combo) const
{
    const auto* box = controlAs<QComboBox>(combo);
    return box ? box->currentIndex() : -1;
}

void CDataLogger::setComboIndex(int combo, int index)
{
    if (auto* box = controlAs<QComboBox>(combo))
        box->setCurrentIndex(index);
}

const IPlotChannelPtr& CDataLogger::channel(int box) const
{
    for (size_t k = 0; k < m_pChannels.size(); ++k) {
        if (Channels[k].box == box)
            return m_pChannels[k];
    }
    static const IPlotChannelPtr none;
    return none;
}

void CDataLogger::showChannel(const IPlotChannelPtr& sample, bool show)
{
    sample->SetVisible(show);
    sample->SetLegendVisible(show);
}

void CDataLogger::showAxis(int yAxis, bool show)
{
    const IPlotAxisPtr axis = m_pPlot->YAxis(yAxis);
    axis->SetVisible(show);
    axis->SetTitleVisible(show);
}

#include "moc_CDataLogger.cpp"
