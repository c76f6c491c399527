/*
 * Keeps one record of the result a test page shows and builds that result's report head, settings
 * and saved model from it. `ran` and `loaded` each overwrite every field, so nothing of an earlier
 * run or file survives into the next result. `ended` and `recordedNothing` then act only on a run.
 * The readers fall back to the live page or the connected device where the record keeps nothing.
 * `ResultModelChannel` carries the model code through a plot's data file.
 */
#include "ShownResult.h"

#include "ReportHeaderFill.h"

#include "automation/NumberText.h"
#include "core/DeviceTag.h"
#include "core/ReportFrame.h"
#include "core/ResultFile.h"
#include "ui/FormPage.h"
#include "ui/TimerService.h"

#include <cmath>

namespace
{
// The model codes a file may name; any other code read back is treated as "does not say" (0).
constexpr uint8_t LargerModel = 5;
constexpr uint8_t SmallerModel = 6;

// Takes a double so a code read back from a plot point is compared as it is: 5.0 is known, 5.5 is
// not.
bool knownModel(double code)
{
    return code == LargerModel || code == SmallerModel;
}
} // namespace

void ShownResult::ran(const FormPage& page, std::initializer_list<int> edits, uint8_t model, const ResultUnits& units,
    std::optional<ResultActuator> actuator)
{
    // A new run clears the mark an earlier stopped run left, so `holdsResult` is true again.
    m_recordedNothing = false;
    m_source = Source::Run;
    m_texts.clear();
    // The settings are copied now; anything typed into these edits later no longer changes the
    // result's text.
    for (int edit : edits)
        m_texts[edit] = page.windowText(edit);
    m_model = model;
    m_fileTag.clear();
    // A fresh run has no tag yet; the caller fills it in through `runTag()` once the device
    // answers.
    m_runTag.reset();
    m_units = units;
    m_actuator = actuator;
    m_date = ReportFrame::dateLineText(TimerService::instance().localNow());
    m_state.clear();
}

void ShownResult::ended(const QString& state)
{
    // A file or nothing shown keeps its own status, so a stray end cannot replace "Off line data".
    if (fromRun())
        m_state = state;
}

void ShownResult::loaded(const FormPage& page, std::initializer_list<int> edits, uint8_t model, const QString& tag,
    const QString& date, std::optional<ResultActuator> actuator)
{
    m_recordedNothing = false;
    m_source = Source::File;
    m_texts.clear();
    for (int edit : edits)
        m_texts[edit] = page.windowText(edit);
    // An unknown code is stored as 0: loading model 9 then gives `model(6)` = 6 and `modelKnown()`
    // false.
    m_model = knownModel(model) ? model : 0;
    m_fileTag = TrimmedTag(tag);
    m_runTag.reset();
    // A file keeps its own units; `runUnits()` returns nullptr for it anyway.
    m_units = {};
    m_actuator = actuator;
    m_date = date;
    m_state.clear();
}

QString ShownResult::statusText() const
{
    switch (m_source) {
    case Source::Run:
        return m_state;
    case Source::File:
        return QStringLiteral("Off line data");
    case Source::None:
        break;
    }
    return QString();
}

QString ShownResult::text(const FormPage& page, int edit) const
{
    const auto found = m_texts.find(edit);
    // An edit not captured at Start or Load shows what the page shows now.
    return found != m_texts.end() ? found->second : page.windowText(edit);
}

double ShownResult::number(const FormPage& page, int edit) const
{
    // Text that is not a number, or is empty, reads as 0.
    return NumberText::toNumber(text(page, edit)).value_or(0.0);
}

uint8_t ShownResult::model(uint8_t connected) const
{
    // A run or file with m_model 0, or nothing shown, falls back to `connected`.
    return m_source != Source::None && m_model != 0 ? m_model : connected;
}

CReportHeader ShownResultHeader(const ShownResult& result, const CReportHeader& device, uint8_t connectedModel)
{
    CReportHeader header = device;
    // Only a file's header is rewritten; a run's keeps the device's lines.
    if (result.fromFile())
        ShowLoadedResultHeader(header, ShownFileTag(result.fileTag()));
    header.m_byModel = result.model(connectedModel);
    header.m_bModelKnown = result.modelKnown();
    return header;
}

bool ShowHeldSettings(
    FormPage& page, const ShownResult& result, const QStringList& held, std::initializer_list<int> edits)
{
    // Nothing is written unless every edit gets one entry: 3 held texts for 4 edits returns false
    // and leaves the page as it was.
    if (result.shown() || held.size() != qsizetype(edits.size()))
        return false;
    qsizetype k = 0;
    for (int edit : edits)
        page.setWindowText(edit, held[k++]);
    return true;
}

namespace ResultModelChannel
{

void write(const IPlotPtr& plot, uint8_t model)
{
    IPlotChannelPtr channel = plot->ChannelByName(Name);
    // The channel is emptied but kept, so a later `read` finds no point and returns 0.
    if (!knownModel(model)) {
        if (channel)
            channel->Clear();
        return;
    }
    if (!channel) {
        channel = plot->Channel(plot->AddChannel());
        channel->SetName(Name);
        channel->SetTitle(Name);
        // On no axis: the model never widens an axis nor shows in the legend.
        channel->SetXAxisName(QStringLiteral("None"));
        channel->SetYAxisName(QStringLiteral("None"));
    }
    // Applied on every write, so a channel that came from a loaded file is hidden as well.
    channel->SetVisible(false);
    channel->SetLegendVisible(false);
    // Cleared first so the channel holds exactly one point, the one `read` takes.
    channel->Clear();
    channel->AddXY(0.0, model);
}

uint8_t read(const IPlotPtr& plot)
{
    const IPlotChannelPtr channel = plot->ChannelByName(Name);
    if (!channel || channel->Count() < 1)
        return 0;
    const double code = channel->GetY(0);
    // A point naming neither known model reads as 0, the same as no channel.
    return knownModel(code) ? static_cast<uint8_t>(code) : 0;
}

} // namespace ResultModelChannel
