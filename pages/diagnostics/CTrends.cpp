#include "CTrends.h"

#include "AppLog.h"
#include "CommandDispatch.h"
#include "DeviceData.h"
#include "MiscAccessors.h"
#include "PageHelpers.h"
#include "ReplyParser.h"
#include "ReportDefinitionPath.h"
#include "ReportHeaderFill.h"
#include "ReportRecords.h"
#include "ShownResult.h"
#include "TellboxImports.h"

#include "core/ResultFile.h"
#include "trends/TrendsPlots.h"
#include "trends/TrendsReport.h"
#include "ui/Prompts.h"

#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using namespace TrendsRules;

// Clears the device's trend memory: [count 3][182][byte count 1][4].
constexpr uint8_t ClearTrendMemory[] { 3, 182, 1, 4 };
constexpr int HeaderBytes = 4;
constexpr int RowDataBytes = 17;
// The supply's and the temperature's places among the six signals.
constexpr int SupplySignal = 4;
constexpr int TemperatureSignal = 5;

// Six signals with no value: the points of a row the retrieval lost.
std::array<double, 6> noValues()
{
    std::array<double, 6> none;
    none.fill(std::numeric_limits<double>::quiet_NaN());
    return none;
}

constexpr int PlotHosts[4] { CTrends::HoursPlotHost, CTrends::DaysPlotHost, CTrends::MonthsPlotHost,
    CTrends::YearsPlotHost };
constexpr int PlotIds[4] { CTrends::HoursPlotId, CTrends::DaysPlotId, CTrends::MonthsPlotId, CTrends::YearsPlotId };

// The trends file keeps the tag of the device that recorded it as the test
// files do: a hidden "TagName" channel of the 24-hours plot, one point per
// character, made (on no axis) when the plot has none.
void writeTagChannel(const IPlotPtr& hours, const AutoString& tag)
{
    IPlotChannelPtr channel = hours->ChannelByName(ResultChannelName::TagName);
    if (!channel) {
        channel = hours->Channel(hours->AddChannel());
        channel->SetName(ResultChannelName::TagName);
        channel->SetTitle(ResultChannelName::TagName);
        channel->SetXAxisName(QStringLiteral("None"));
        channel->SetYAxisName(QStringLiteral("None"));
    }
    channel->SetVisible(false);
    channel->SetLegendVisible(false);
    channel->Clear();
    const std::vector<double> points = TagNamePoints(tag);
    for (size_t k = 0; k < points.size(); ++k)
        channel->AddXY(double(k), points[k]);
}

// The tag a loaded trends file keeps; empty when it keeps none.
QString tagOf(const IPlotPtr& hours)
{
    const IPlotChannelPtr channel = hours->ChannelByName(ResultChannelName::TagName);
    return channel ? ResultFileTag(channel->data().ys).toQString() : QString();
}
}

CTrends::CTrends(PageContext& context, QWidget* parent)
    : StripPage(context, QStringLiteral("CTrends"), DialogId, StripTimer::OnActivation, parent)
{
    buildPage(Template);
    paintSwatches();
}

void CTrends::paintSwatches()
{
    for (int k = 0; k < 6; ++k) {
        QWidget* swatch = control(FirstSwatch + k);
        if (!swatch)
            continue;
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(SwatchColours[k]));
        swatch->setPalette(palette);
        swatch->setAutoFillBackground(true);
    }
}

// ---------------------------------------------------------------------------
// Initial update

void CTrends::OnInitialUpdate()
{
    StripPage::OnInitialUpdate();
    const TellboxImports& imports = context().imports();
    IPlotPtr* targets[4] { &HoursPlot, &DaysPlot, &MonthsPlot, &YearsPlot };
    for (int p = 0; p < 4; ++p) {
        QPointer<QWidget> window;
        if (imports.CreatePlotControl)
            *targets[p] = imports.CreatePlotControl(this, window, controlScreenRect(PlotHosts[p]), PlotIds[p]);
    }
    // A page whose plots could not be made still has its strip and buttons.
    guard("OnInitialUpdate", [this] {
        ConfigureTrendsPlotControl(HoursPlot, DaysPlot, MonthsPlot, YearsPlot);
        context().records().m_TrendsReport.SetUpTrendsPlotChannels(HoursPlot, DaysPlot, MonthsPlot, YearsPlot);
    });
    QPointer<QWidget> window;
    if (imports.CreateReportControl)
        ReportControl = imports.CreateReportControl(this, window, controlScreenRect(ReportHost), ReportControlId);
    if (imports.CreatePrintControl)
        PrinterControl = imports.CreatePrintControl(this, window, controlScreenRect(PrinterHost), PrinterControlId);
    guard("OnInitialUpdate", [this] { HoursPlot->XAxis(0)->SetLimitsEnabled(false); });
    EnableChannelButtons(true);
    connectHandlers();
    setToolTips(StripToolTips);
    setToolTips(ToolTips);
    enableControl(StopButton, false);
    FileLoaded = false;
    enableControl(SelectAllButton, false);
    // The units the buttons name: not answered as the page was shown, they
    // are asked again on the strip's refresh (which rests while trends are
    // retrieved) until the device answers, for the labels and the next
    // Retrieve.
    addDeviceGroup({ "the units", StripTimerId,
        [this] {
            readDeviceUnits();
            if (!FileLoaded && !RetrievedUnits)
                ShowUnitLabels(DeviceUnits);
        },
        [this] { return !DeviceUnits.known && !FileLoaded; }, {} });
}

void CTrends::connectHandlers()
{
    for (const ChannelButton& button : ChannelButtons) {
        const int id = button.id;
        onClicked(id, button.handler, [this, id] { OnChannelButton(id); });
    }
    onClicked(SelectAllButton, "OnSelectAll", [this] { OnSelectAll(); });
    onClicked(LoadButton, "OnLoad", [this] { OnLoad(); });
    onClicked(SaveButton, "OnSave", [this] { OnSave(); });
    onClicked(ClearTrendsButton, "OnClearTrends", [this] { OnClearTrends(); });
    onClicked(RetrieveButton, "OnRetrieve", [this] { OnRetrieve(); });
    onClicked(StopButton, "OnStop", [this] { OnStop(); });
    onClicked(PrintReportButton, "OnPrintReport", [this] { OnPrintReport(); });
}

// ---------------------------------------------------------------------------
// Page contract

void CTrends::ActivatePage()
{
    StripPage::ActivatePage();
    RefreshUnitLabels();
    // A read mode the page left the device in is ended from here.
    if (!AcquisitionActive && context().modes().mayStand(DeviceModes::Mode::TrendsRead))
        followReadMode();
}

bool CTrends::endReadMode()
{
    const bool answered = write(HartCommand::WriteTrendState1);
    if (answered || (read(HartCommand::ReadTrendState) && data().TrendState == uint8_t(0))) {
        context().modes().ended(DeviceModes::Mode::TrendsRead);
        // Not answered, the device reads out of its read mode: it was taken.
        if (!answered)
            writeShownTaken(HartCommand::WriteTrendState1);
        return true;
    }
    context().modes().endNotAnswered(DeviceModes::Mode::TrendsRead);
    // The strip says the device may still be in its read mode, and the end
    // goes again on the page's timer until the device answers.
    writeToBeSentAgain(HartCommand::WriteTrendState1);
    return false;
}

void CTrends::followReadMode(EndNow now)
{
    // Until the device has left its read mode, the end goes again on this
    // timer and Retrieve and Clear wait for it.
    const auto offer = [this] {
        const bool standing = context().modes().mayStand(DeviceModes::Mode::TrendsRead);
        enableControl(RetrieveButton, !standing);
        enableControl(ClearTrendsButton, !standing);
        if (!standing) {
            killTimer(ReadModeTimerId);
            RefreshStrip();
        }
        return standing;
    };
    if (offer() && (now == EndNow::No || !endReadMode()) && offer())
        every(ReadModeTimerId, RowMs, "EndTrendReadMode", [this, offer] {
            if (AcquisitionActive || !offer()) {
                killTimer(ReadModeTimerId);
                return;
            }
            static_cast<void>(endReadMode());
            offer();
        });
    else
        offer();
}

void CTrends::StopTimers()
{
    // Leaving the page mid-acquisition writes no trend state: the read mode
    // stands, and the page shown again ends it before anything else.
    if (ResetPending || AcquisitionActive) {
        StopRequested = true;
        AcquisitionActive = false;
        EnableActionButtons(true);
        enableControl(StopButton, false);
        setProgress(0);
        // The counter ends on the rows drawn, the last one included.
        showCounter();
        closeLostRows(false);
    }
    StripPage::StopTimers();
}

// ---------------------------------------------------------------------------
// Buttons

void CTrends::EnableActionButtons(bool enable)
{
    for (int id : { LoadButton, SaveButton, ClearTrendsButton, RetrieveButton, StopButton, PrintReportButton })
        enableControl(id, enable);
}

void CTrends::EnableChannelButtons(bool enable)
{
    for (const ChannelButton& button : ChannelButtons)
        enableControl(button.id, enable);
}

void CTrends::OnChannelButton(int buttonId)
{
    enableControl(SelectAllButton, true);
    EnableChannelButtons(true);
    enableControl(buttonId, false);
    ShowSelectedChannel();
}

void CTrends::ShowSelectedChannel()
{
    for (const IPlotPtr& plot : plots()) {
        for (int s = 0; s < 6; ++s) {
            const QWidget* button = control(ChannelButtons[s].id);
            plot->ChannelByName(TrendsChannels::Signals[size_t(s)])->SetVisible(button && !button->isEnabled());
        }
    }
}

void CTrends::OnSelectAll()
{
    EnableChannelButtons(true);
    enableControl(SelectAllButton, false);
    showAllSignals();
}

void CTrends::showAllSignals()
{
    for (const IPlotPtr& plot : plots())
        for (const QString& signal : TrendsChannels::Signals)
            plot->ChannelByName(signal)->SetVisible(true);
}

// ---------------------------------------------------------------------------
// Acquisition

void CTrends::OnRetrieve()
{
    killTimer(StripTimerId);
    if (FileLoaded) {
        FileLoaded = false;
        RefreshUnitLabels();
        enableControl(StopButton, true);
    }
    StopRequested = false;
    ResetPending = true;
    AcquisitionActive = true;
    // The trends retrieved are named by the tag the device answers with as
    // the retrieval starts, whatever it is given before they are saved or printed.
    RetrievalTag = readRunTag("OnRetrieve");
    // The trends are read in the device's units: asked once more if the
    // page's own read went unanswered, and without an answer the supply and
    // temperature trends get no points rather than a unit the device never gave.
    if (!DeviceUnits.known)
        readDeviceUnits();
    RetrievedUnits = DeviceUnits;
    ShowUnitLabels(*RetrievedUnits);
    if (!RetrievedUnits->known)
        context().log().WriteLog(
            QStringLiteral("CTrends units not read: the supply and temperature trends get no points"));
    const std::optional<float> factor = context().misc().ReadMiscLong69();
    SupplyFactor = factor.value_or(0.0f);
    SupplyFactorRead = factor.has_value();
    if (!SupplyFactorRead)
        context().log().WriteLog(
            QStringLiteral("CTrends pressure full scale not read: the supply trend gets no points"));
    BeginAcquisition();
    HandshakeTries = 0;
    ReadModeAsked = false;
    RowsStarted = false;
    tryHandshake();
}

void CTrends::tryHandshake()
{
    if (!AcquisitionActive || StopRequested)
        return;
    if (StartTrendRead())
        return;
    HandshakeTries += 1;
    if (HandshakeTries < HandshakeTriesAllowed) {
        once(RowTimerId, RowMs, "StartTrendRead", [this] { tryHandshake(); });
        return;
    }
    context().log().WriteLog(
        QStringLiteral("CTrends: the trend state hand-shake not answered %1 times; nothing retrieved")
            .arg(HandshakeTries));
    endWithoutRows();
    setWindowText(LostRowsText, HandshakeNotAnswered);
    tellBox(HandshakeNotAnsweredTold);
}

void CTrends::endWithoutRows()
{
    killTimer(RowTimerId);
    AcquisitionActive = false;
    setProgress(0);
    DeviceRow = 0;
    showCounter();
    EnableActionButtons(true);
    enableControl(StopButton, false);
    armStripTimer(RefreshMs);
}

void CTrends::BeginAcquisition()
{
    DeviceRow = 0;
    for (int id : { ClearTrendsButton, RetrieveButton, LoadButton, SaveButton, PrintReportButton })
        enableControl(id, false);
    enableControl(StopButton, true);
    resetPlots();
    // The plots are empty: so is the count, also while the device is not
    // yet ready to give its rows.
    RowsAcquired = 0;
    NextRow = 0;
    LostReads = 0;
    RowsLost = 0;
    showCounter();
    setWindowText(LostRowsText, QString());
}

void CTrends::resetPlots()
{
    for (const IPlotPtr& plot : plots())
        plot->ClearAllData();
}

bool CTrends::StartTrendRead()
{
    // A state that was not read, or a handshake write that got no answer, is
    // not acted on: it is tried again (tryHandshake), from the state the
    // device then answers. Any other state than idle or read mode is waited
    // on, as the device answered it.
    if (!read(HartCommand::ReadTrendState) || !data().TrendState)
        return false;
    const uint8_t state = *data().TrendState;
    if (state == 0)
        context().modes().ended(DeviceModes::Mode::TrendsRead);
    if (state == 1) {
        // The page's own request for the read mode, taken with its reply
        // lost: the device serves its rows from the first.
        if (ReadModeAsked) {
            startRows();
            return true;
        }
        if (!ResetPending)
            return true;
        if (!write(HartCommand::WriteTrendState1)) {
            writeToBeSentAgain(HartCommand::WriteTrendState1);
            return false;
        }
        context().modes().ended(DeviceModes::Mode::TrendsRead);
        ResetPending = false;
        if (data().TrendState != 0)
            return true;
    } else if (state != 0) {
        return true;
    }
    // Taken with its reply lost, the request leaves the device in its read
    // mode all the same.
    context().modes().begun(DeviceModes::Mode::TrendsRead, [this] { return endReadMode(); });
    if (!write(HartCommand::WriteTrendState2)) {
        writeToBeSentAgain(HartCommand::WriteTrendState2);
        ReadModeAsked = true;
        return false;
    }
    if (data().TrendState != 1 || !AcquisitionActive)
        return true;
    startRows();
    return true;
}

void CTrends::startRows()
{
    RowsStarted = true;
    RowsRead = 0;
    NextRow = 0;
    LostReads = 0;
    once(RowTimerId, RowMs, "OnTimer", [this] { AcquisitionTick(); });
}

void CTrends::AcquisitionTick()
{
    if (RowsRead < RowCount && !StopRequested) {
        ReadTrendRow();
        setProgress(DeviceRow);
        RowsRead += 1;
        once(RowTimerId, RowMs, "OnTimer", [this] { AcquisitionTick(); });
        return;
    }
    endAcquisition();
}

void CTrends::endAcquisition()
{
    setProgress(0);
    DeviceRow = 0;
    AcquisitionActive = false;
    showCounter();
    closeLostRows(!StopRequested);
    EnableActionButtons(true);
    enableControl(StopButton, false);
    // The device leaves its read mode on this handshake; without an answer
    // the next retrieval finds it in whatever state it holds and acts on
    // that, and the user is told the device may still be in its read mode.
    const bool answered = write(HartCommand::WriteTrendState1);
    armStripTimer(RefreshMs);
    if (answered)
        context().modes().ended(DeviceModes::Mode::TrendsRead);
    else
        context().modes().endNotAnswered(DeviceModes::Mode::TrendsRead);
    if (!answered) {
        context().log().WriteLog(QStringLiteral("CTrends: Write_Trend_State1 %1 at the end of the retrieval")
                                     .arg(notTakenWord(HartCommand::WriteTrendState1, RefusalCode::Named)));
        tellWriteNotTaken("endAcquisition", HartCommand::WriteTrendState1, QStringLiteral("the end of the trend retrieval"),
            EndNotAnswered);
        // The user may stay on the page: the end goes again from here, as
        // it would were the page shown again.
        followReadMode(EndNow::No);
    }
}

void CTrends::OnStop()
{
    StopRequested = true;
    EnableActionButtons(true);
    enableControl(StopButton, false);
    setProgress(0);
    // Before its rows the retrieval ends here: a hand-shake waiting to be
    // tried again is not, and nothing more is sent.
    if (AcquisitionActive && !RowsStarted) {
        killTimer(RowTimerId);
        AcquisitionActive = false;
    }
}

bool CTrends::rowReplyComplete() const
{
    const DeviceData& dd = data();
    return dd.Reply && dd.Reply->size() >= HeaderBytes + RowDataBytes;
}

void CTrends::ReadTrendRow()
{
    const bool read181 = read(HartCommand::ReadTrendTable);
    showCounter();
    // A row that did not come whole adds no points: a gap, not a copy of
    // the row before.
    const DeviceData& dd = data();
    if (!read181 || !rowReplyComplete() || !dd.TrendRow) {
        context().log().WriteLog(QStringLiteral("CTrends trend row %1 not read: no points added").arg(RowsRead + 1));
        LostReads += 1;
        RowsLost += 1;
        showLostRows(QStringLiteral("Retrieving"));
        return;
    }
    const DeviceData::TrendRowBlock& row = *dd.TrendRow;
    DeviceRow = row.Index;
    // The device moves on to its next row on every read it hears, answered
    // or not: the reads lost since the last row drawn took the rows just
    // before this one. Each stands at its own place as no value, so the trace
    // breaks there rather than run straight across it. Rows no read asked
    // for are not taken as lost.
    for (int lost = std::max(NextRow, DeviceRow - LostReads); lost < DeviceRow && lost < RowCount; ++lost)
        addRowPoints(placeOfRow(lost), noValues());
    NextRow = std::max(NextRow, DeviceRow + 1);
    LostReads = 0;
    const RowPlace place = placeOfRow(DeviceRow);
    if (place.period == NoPeriod)
        return;
    std::array<int16_t, 5> words {};
    for (size_t k = 0; k < words.size(); ++k)
        words[k] = static_cast<int16_t>(row.Values[k]);
    addRowPoints(place, rowValues(words, SupplyFactor));
    RowsAcquired += 1;
}

void CTrends::closeLostRows(bool completed)
{
    // The reads lost after the last row drawn took the rows that follow it;
    // no later row marks them, so they stand as no value here, at their own
    // places, rather than leave the trace ending as if the device had no more.
    for (int lost = NextRow; lost < NextRow + LostReads && lost < RowCount; ++lost)
        addRowPoints(placeOfRow(lost), noValues());
    NextRow += LostReads;
    LostReads = 0;
    if (RowsLost > 0)
        showLostRows(completed ? QStringLiteral("Completed") : QStringLiteral("Stopped"));
}

void CTrends::showLostRows(const QString& stage)
{
    // The rows lost, and that the plot shows them as gaps, in the label's
    // 198 px: a retrieval reads at most 91 rows.
    const QString rows = RowsLost == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(RowsLost);
    setWindowText(LostRowsText, stage + QStringLiteral(": ") + rows + QStringLiteral(" lost (gaps)"));
}

void CTrends::addRowPoints(const RowPlace& place, const std::array<double, 6>& values)
{
    if (place.period == NoPeriod)
        return;
    const IPlotPtr target = plots()[size_t(place.period)];
    const bool unitsKnown = RetrievedUnits && RetrievedUnits->known;
    const auto known = [this, unitsKnown](int s) {
        if (s == SupplySignal)
            return SupplyFactorRead && unitsKnown;
        return s != TemperatureSignal || unitsKnown;
    };
    for (int s = 0; s < 6; ++s) {
        if (known(s))
            target->ChannelByName(TrendsChannels::Signals[size_t(s)])->AddXY(place.x, values[size_t(s)]);
    }
    if (place.period != Hours) {
        const int longer = place.period - 1;
        for (int s = 0; s < 6; ++s) {
            if (known(s))
                HoursPlot->ChannelByName(TrendsChannels::copyName(longer, s))->AddXY(place.x, values[size_t(s)]);
        }
    }
}

void CTrends::setProgress(int position)
{
    // The bar keeps to its range, as the control it stands for does.
    if (auto* bar = controlAs<QProgressBar>(ProgressBar))
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void CTrends::showCounter()
{
    setWindowText(RowCounter, QString::number(RowsAcquired));
}

// ---------------------------------------------------------------------------
// Units

void CTrends::RefreshUnitLabels()
{
    enableControl(StopButton, false);
    if (!FileLoaded) {
        // Read each time, so that the next Retrieve takes the device's units
        // as they are; trends retrieved before keep their own.
        readDeviceUnits();
        ShowUnitLabels(RetrievedUnits ? *RetrievedUnits : DeviceUnits);
    }
    setProgress(0);
}

void CTrends::readDeviceUnits()
{
    DeviceUnits = TrendUnits {};
    if (!read(HartCommand::ReadUnits) || !data().Units)
        return;
    const DeviceData::UnitWords& units = *data().Units;
    DeviceUnits = TrendUnits { units.PressureUnit, units.PressureUnitLabel, units.TemperatureUnit, true };
}

void CTrends::ShowUnitLabels(const TrendUnits& units)
{
    CTrendsReport& record = context().records().m_TrendsReport;
    if (!units.known) {
        setWindowText(SupplyButton, QStringLiteral("Supply"));
        record.PressureUnitText = AutoString();
        setWindowText(TemperatureButton, QStringLiteral("Temp"));
        record.TemperatureUnitText = AutoString();
        return;
    }
    setWindowText(SupplyButton, supplyButtonText(units.pressureLabel));
    record.PressureUnitText = AutoString(devicePressureText(units.pressure, units.pressureLabel));
    setWindowText(TemperatureButton, temperatureButtonText(units.temperature));
    record.TemperatureUnitText = AutoString(deviceTemperatureText(units.temperature));
}

void CTrends::ShowFileUnitLabels()
{
    CTrendsReport& record = context().records().m_TrendsReport;
    // Trends retrieved without the device's units were saved with no code of
    // either, and say no unit when they are loaded again.
    if (record.PressureUnitCode == 0 && record.TemperatureUnitCode == 0) {
        ShowUnitLabels(TrendUnits {});
        return;
    }
    // The units read as the run that recorded the file showed and printed
    // them: the file keeps only their codes.
    record.PressureUnitText
        = AutoString(devicePressureText(record.PressureUnitCode, DevicePressureUnitLabel(record.PressureUnitCode)));
    record.TemperatureUnitText = AutoString(deviceTemperatureText(record.TemperatureUnitCode));
    setWindowText(SupplyButton, supplyButtonText(DevicePressureUnitLabel(record.PressureUnitCode)));
    setWindowText(TemperatureButton, temperatureButtonText(record.TemperatureUnitCode));
}

// ---------------------------------------------------------------------------
// Clear, file and report

void CTrends::OnClearTrends()
{
    // The clear erases the device's trend memory for good: Cancel is the
    // default, so Enter alone never clears it.
    if (Prompts::show(ClearQuestion, context().MessageCaption(), Prompts::Buttons::OkCancel, Prompts::Icon::None, this,
            Prompts::IdCancel)
        != Prompts::IdOk)
        return;
    const std::optional<QByteArray> reply = context().dispatch().TransactFrame(ClearTrendMemory);
    // Only a whole reply of the clear's own command says what the device did
    // with it: one whose response code takes it cleared the memory, any
    // other code refused it. A reply lost, garbled, cut short or of another
    // command may have come from a device that cleared it all the same.
    const bool whole = reply && ReplyParser::ReplyIsWhole(*reply) && static_cast<uint8_t>(reply->at(0)) == 182;
    if (!whole) {
        context().log().WriteLog(QStringLiteral("CTrends clear trends: no reply from the device, plots kept"));
        tellWriteNotAnswered("OnClearTrends", QStringLiteral("the clear of its trend memory"), ClearNotAnswered);
        return;
    }
    if (!ReplyParser::ResponseCodeTakes(*reply)) {
        const uint8_t code = static_cast<uint8_t>(reply->at(2));
        context().log().WriteLog(
            QStringLiteral("CTrends clear trends: refused by the device (response code %1), plots kept").arg(code));
        tellBox(ClearRefused.arg(code));
        return;
    }
    resetPlots();
    RetrievedUnits.reset();
    RowsRead = 0;
    RowsAcquired = 0;
    showCounter();
    setWindowText(LostRowsText, QString());
}

void CTrends::OnSave()
{
    if (!hasResultFor(ResultUse::Save, showsTrends(), "OnSave", NoTrendsToSave))
        return;
    CTrendsReport& record = context().records().m_TrendsReport;
    if (!FileLoaded) {
        // Never the tag of a file loaded before, which the record still holds.
        const std::optional<QString> tag = runTagToSave(RetrievalTag, "OnSave", TrendsRetrieved);
        if (!tag)
            return;
        record.Tag = AutoString(*tag);
        // Retrieved trends are saved in the units they were read in.
        // Trends in no known unit keep no code of one: their supply and
        // temperature hold no points.
        const bool known = RetrievedUnits && RetrievedUnits->known;
        record.PressureUnitCode = known ? RetrievedUnits->pressure : 0;
        record.TemperatureUnitCode = known ? RetrievedUnits->temperature : 0;
    }
    // The file keeps the tag and model of the device that recorded the
    // trends, which its report names when it is loaded again.
    guard("OnSave", [this, &record] {
        writeTagChannel(HoursPlot, FileLoaded ? AutoString(LoadedTag) : record.Tag);
        ResultModelChannel::write(HoursPlot, FileLoaded ? LoadedModel : data().DeviceType);
    });
    record.SaveTrends(HoursPlot, DaysPlot, MonthsPlot, YearsPlot);
}

void CTrends::OnLoad()
{
    CTrendsReport& record = context().records().m_TrendsReport;
    if (!record.LoadTrends(HoursPlot, DaysPlot, MonthsPlot, YearsPlot)) {
        // Cancelled or refused, the plots keep what they showed and the
        // counter with them; only plots a failing load emptied count none.
        bool empty = true;
        for (const IPlotPtr& plot : plots())
            empty = empty && plot->ChannelByName(TrendsChannels::Signals[0])->Count() == 0;
        if (empty) {
            RowsRead = 0;
            RowsAcquired = 0;
            showCounter();
        }
        return;
    }
    FileLoaded = true;
    RetrievedUnits.reset();
    // The plots no longer show the retrieval whose losses the page told.
    setWindowText(LostRowsText, QString());
    LoadedTag = tagOf(HoursPlot);
    LoadedModel = ResultModelChannel::read(HoursPlot);
    // Saved again, the trends keep the tag they were recorded under.
    record.Tag = AutoString(LoadedTag);
    ShowFileUnitLabels();
    // The file brings the signals shown when it was saved; the channel
    // buttons keep their state, and every plot shows what they say.
    const QWidget* selectAll = control(SelectAllButton);
    if (selectAll && selectAll->isEnabled()) {
        ShowSelectedChannel();
    } else {
        showAllSignals();
    }
    // The counter tells the rows the file brought: each lands as one point of
    // its own period's plot. A row the retrieval lost is a point with no
    // value there, and no row brought.
    RowsRead = 0;
    RowsAcquired = 0;
    for (size_t period = 0; period < plots().size(); ++period) {
        for (double y : plots()[period]->ChannelByName(TrendsChannels::Signals[0])->data().ys)
            RowsAcquired += std::isnan(y) ? 0 : 1;
    }
    showCounter();
}

void CTrends::OnPrintReport()
{
    if (!hasResultFor(ResultUse::Print, showsTrends(), "OnPrintReport", NoTrendsToPrint))
        return;
    ReportRecords& records = context().records();
    FillReportHeader(records.m_ReportHeader, data(), context().dispatch());
    CReportHeader header = records.m_ReportHeader;
    // A loaded file prints under the tag and model it was recorded under (a
    // file saved without a tag is named as such).
    uint8_t model = data().DeviceType;
    if (FileLoaded) {
        ShowLoadedResultHeader(header, ShownFileTag(LoadedTag));
        if (LoadedModel != 0)
            model = LoadedModel;
    } else {
        header.m_strTag = AutoString(runTagToPrint(RetrievalTag, "OnPrintReport", TrendsRetrieved));
    }
    header.m_byModel = model;
    // A file that does not say its model names none.
    header.m_bModelKnown = !FileLoaded || LoadedModel != 0;
    const QString definition
        = ReportDefinitionPath(context().helpers().GetAppFolder(), QStringLiteral("TrendRept"), model);
    GenerateTrendsReport(header, records.m_TrendsReport, HoursPlot, DaysPlot, MonthsPlot, YearsPlot, ReportControl,
        PrinterControl, AutoString(definition), this);
}

#include "moc_CTrends.cpp"
