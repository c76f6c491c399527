#pragma once

#include "DiagnosticsHubPageTest.h"

#include "controls/PlotDataFile.h"
#include "diagnostics/ShownResult.h"

#include <QAbstractButton>
#include <QFile>

#include <functional>

#include <optional>
#include <utility>
#include <vector>

// What a Save or Print of a run whose tag the device did not answer says:
// the tag the device gives now offered (%1), or the name the file gets.
inline const QString TagOfferedToSave
    = QStringLiteral("The device's tag could not be read when the test ran. The device now gives the tag \"%1\". "
                     "Save the result with this tag?\n\nYes: the result takes the tag \"%1\". No: it is saved as "
                     "\"TAG NOT READ\". Your answer holds for every later save and print of this result.");
inline const QString TagOfferedToPrint
    = QStringLiteral("The device's tag could not be read when the test ran. The device now gives the tag \"%1\". "
                     "Print the result with this tag?\n\nYes: the result takes the tag \"%1\". No: it is printed as "
                     "\"TAG NOT READ\". Your answer holds for every later save and print of this result.");
inline const QString TagNotReadSaved
    = QStringLiteral("The device's tag could not be read when the test ran, and the device does not give it now. The "
                     "file will be saved with the tag \"TAG NOT READ\".\n\nOK: the file is saved so. Cancel: nothing "
                     "is saved.");
// The same boxes of a logged run and of retrieved trends, which say when
// their tag was asked for in their own words.
inline QString TagTextOf(const QString& text, bool logger)
{
    return QString(text).replace(QStringLiteral("when the test ran"),
        logger ? QStringLiteral("when the logging started") : QStringLiteral("when the trends were retrieved"));
}

// The hub's fixture with a result of each of the four test pages at hand, by
// the page's tree code: a run with the settings the tests use, taken to its
// end (the partial stroke test's signature read back too), saved to a file
// and loaded back, each through the page's own handlers.
class TestPageResultTest : public DiagnosticsHubPrintTest
{
protected:
    using Settings = std::vector<std::pair<int, const char*>>;

    static constexpr int PageStartButton = 474; // the same id on the four test pages
    static constexpr int PageStopButton = 501;

    // Start-up on `path`, past the first polls, with the page of `pageCode` shown.
    void showOn(const char* path, int pageCode)
    {
        start({ QStringLiteral("/d") + QString::fromLatin1(path) });
        clock().advance(2000);
        select(pageCode);
        clock().advance(1000);
    }

    // The settings a run of the page's test is started with.
    static Settings runSettings(int pageCode)
    {
        switch (pageCode) {
        case RampTestCode:
            return { { CRampTest::StartEdit, "20" }, { CRampTest::StopEdit, "80" }, { CRampTest::HoldEdit, "2" },
                { CRampTest::DurationEdit, "3" } };
        case StepTestCode:
            return { { CStepTest::StartEdit, "70" }, { CStepTest::StopEdit, "50" }, { CStepTest::HoldEdit, "5" } };
        case PstCode:
            return { { CPartialStrokeTest::StartEdit, "80" }, { CPartialStrokeTest::StopEdit, "65" },
                { CPartialStrokeTest::TimeToTargetEdit, "5" }, { CPartialStrokeTest::DurationEdit, "12" } };
        default:
            return { { CHDRLTest::SettlingEdit, "6" } };
        }
    }

    // The settings typed, Start answered Yes, the run to its end; the page
    // shown already. `beforeStart` may set what the settings do not.
    void runResult(int pageCode, const std::function<void(FormPage&)>& beforeStart = {})
    {
        runResultWith(pageCode, runSettings(pageCode), beforeStart);
    }
    void runResultWith(int pageCode, const Settings& settings, const std::function<void(FormPage&)>& beforeStart = {})
    {
        FormPage& p = testPage(pageCode);
        for (const auto& [edit, text] : settings)
            p.setWindowText(edit, QString::fromLatin1(text));
        if (beforeStart)
            beforeStart(p);
        prompts().answerMessage(Prompts::IdYes, Movement);
        p.controlAs<QAbstractButton>(PageStartButton)->click();
        ASSERT_TRUE(testRunning(pageCode));
        runResultToEnd(pageCode);
        if (pageCode == PstCode) {
            pst().StartSignatureRetrieval();
            runResultToEnd(pageCode);
        }
    }
    void runResultToEnd(int pageCode)
    {
        for (qint64 passed = 0; passed < 1800000 && testRunning(pageCode); passed += 500)
            clock().advance(500);
        ASSERT_FALSE(testRunning(pageCode));
    }

    // Save, answering the file dialog with `file` (whose title, when given,
    // is `title`).
    void saveResult(int pageCode, const QString& file, const std::optional<QString>& title = std::nullopt)
    {
        prompts().answerFile(file, title);
        pressSave(pageCode);
    }
    // The page's Save, with no answer queued by it.
    void pressSave(int pageCode)
    {
        switch (pageCode) {
        case RampTestCode:
            ramp().SaveRampResults();
            break;
        case StepTestCode:
            step().OnSaveResults();
            break;
        case HDRLCode:
            hdrl().OnSave();
            break;
        default:
            pst().SavePstFile();
        }
    }
    // The tag a result file keeps, its "TagName" points as characters, as
    // written (nothing trimmed); "<none>" for a file without the channel.
    static QString savedTag(const QString& path)
    {
        for (const PlotChannelData& channel : PlotDataFile::load(path)) {
            if (channel.name != QStringLiteral("TagName"))
                continue;
            QString tag;
            for (double y : channel.ys)
                tag += QChar(int(y));
            return tag;
        }
        return QStringLiteral("<none>");
    }
    // A copy of the result file `recorded`, named `name` in the temporary
    // folder, saved under another tag and model: the same result as another
    // device would have recorded it. `tag` empty: saved without a tag.
    // `modelSetting`: the point of "TestSettings" a family keeps the model
    // at, for one that keeps no model channel.
    QString resultFileAs(
        const QString& recorded, const QString& name, const QString& tag, uint8_t model, int modelSetting = -1)
    {
        std::vector<PlotChannelData> channels = PlotDataFile::load(recorded);
        for (PlotChannelData& channel : channels) {
            if (channel.name == QStringLiteral("TagName")) {
                channel.xs.clear();
                channel.ys.clear();
                channel.marked.clear();
                for (int k = 0; k < tag.size(); ++k) {
                    channel.xs.push_back(k);
                    channel.ys.push_back(tag[k].unicode());
                }
            }
            if (channel.name == ResultModelChannel::Name && !channel.ys.empty())
                channel.ys[0] = model;
            if (channel.name == QStringLiteral("TestSettings") && modelSetting >= 0
                && size_t(modelSetting) < channel.ys.size())
                channel.ys[size_t(modelSetting)] = model;
        }
        std::vector<const PlotChannelData*> pointers;
        for (const PlotChannelData& channel : channels)
            pointers.push_back(&channel);
        const QString path = tempPath(name);
        QFile::remove(path);
        PlotDataFile::save(path, PlotDataFile::Kind::TimePlot, pointers);
        return path;
    }

    // Load, answering the file dialog with `file` (nothing: Cancel).
    void loadResult(
        int pageCode, const std::optional<QString>& file, const std::optional<QString>& title = std::nullopt)
    {
        prompts().answerFile(file, title);
        switch (pageCode) {
        case RampTestCode:
            ramp().LoadRampResults();
            break;
        case StepTestCode:
            step().OnLoadResults();
            break;
        case HDRLCode:
            hdrl().OnLoad();
            break;
        default:
            pst().OnLoad();
        }
    }
};
