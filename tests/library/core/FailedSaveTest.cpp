// A result save that cannot be written, for every family that saves a file:
// the box keeps "File save error." as its first line and then names the file
// and why; the program log gets one line with both; a file already there
// stays as it was and no temporary file is left beside it.
#include "FileSizeLimit.h"
#include "SwTest.h"

#include "characterization/CStrokeCharacterizationReport.h"
#include "characterization/CharacterizationCurves.h"
#include "controls/Plot.h"
#include "controls/XYPlot.h"
#include "core/PlotConfiguration.h"
#include "data_logger/CDataLoggerReport.h"
#include "data_logger/DataLoggerPlot.h"
#include "hdrl/CHDRLReport.h"
#include "partial_stroke/CPSTReport.h"
#include "ramp/CRampReport.h"
#include "step/CStepTestReport.h"
#include "trends/CTrendsReport.h"
#include "trends/TrendsPlots.h"
#include "ui/HandlerGuard.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// One family's Save on a plot laid out as its page lays it out, with points
// in a signal so the save has something to write.
struct SavingFamily {
    // Shown in the SCOPED_TRACE, so a failure says which family it came from; extension replaces
    // %1 in each target's relative path.
    const char* name;
    const char* extension;
    // Builds its own plot and record, lays the plot out as that family's page does, then calls
    // that family's Save. The file dialog and message box answers are queued by the test before
    // each call.
    std::function<void()> save;
    // Handed to FileSizeLimit only for the full-disk target; families that do not set it use 16.
    rlim_t diskFullAfter = 16; // bytes a full disk still takes
};

// Builds a new list on each call. Each lambda creates its plot and record inside itself, so no
// state carries from one save to the next.
std::vector<SavingFamily> savingFamilies()
{
    return {
        // A long result fills the disk midway, after writes the system took.
        { "long step test", "stp",
            [] {
                Plot plot;
                CStepTestReport record;
                ConfigureStepTestPlotControl(IPlotPtr(&plot));
                record.SetupStepTestPlotChannels(IPlotPtr(&plot));
                // Four channels of 5000 points, 20000 in all, so the file grows past this family's
                // 100000 limit only after earlier writes have gone through. The y values cycle
                // from 30 to 69.
                for (const char* name : { "Position", "Command", "Port1", "Port2" })
                    for (int k = 0; k < 5000; ++k)
                        plot.ChannelByName(QString::fromLatin1(name))->AddXY(k * 0.01, 30.0 + k % 40);
                record.SaveStepTest(IPlotPtr(&plot));
            },
            100000 },
        { "step test", "stp",
            [] {
                Plot plot;
                CStepTestReport record;
                ConfigureStepTestPlotControl(IPlotPtr(&plot));
                record.SetupStepTestPlotChannels(IPlotPtr(&plot));
                plot.ChannelByName(QStringLiteral("Position"))->AddXY(0.5, 42.0);
                record.SaveStepTest(IPlotPtr(&plot));
            } },
        { "ramp test", "rmp",
            [] {
                XYPlot plot;
                CRampReport record;
                ConfigureRampPlotControl(IXYPlotPtr(&plot));
                record.SetupRampPlotChannels(IXYPlotPtr(&plot));
                plot.ChannelByName(QStringLiteral("Position"))->AddXY(0.5, 42.0);
                record.SaveRamp(IXYPlotPtr(&plot));
            } },
        { "partial stroke test", "pst",
            [] {
                Plot plot;
                CPSTReport record;
                ConfigurePSTPlotControl(IPlotPtr(&plot));
                record.SetupPSTPlotChannels(IPlotPtr(&plot));
                plot.ChannelByName(QStringLiteral("Position"))->AddXY(0.5, 42.0);
                record.SavePST(IPlotPtr(&plot));
            } },
        { "HDRL test", "hdrl",
            [] {
                Plot plot;
                CHDRLReport record;
                ConfigureHDRLPlotControl(IPlotPtr(&plot));
                record.SetupHDRLPlotChannels(IPlotPtr(&plot));
                // No points are added before this save, nor before the trends and data logger
                // saves.
                record.SaveHDRL(IPlotPtr(&plot));
            } },
        { "trends", "trd",
            [] {
                // plots[0] is passed as hours; the same four plots go, in the same order, to the
                // configure, set-up and save calls.
                Plot plots[4];
                const CTrendsReport record;
                const IPlotPtr hours(&plots[0]);
                ConfigureTrendsPlotControl(hours, IPlotPtr(&plots[1]), IPlotPtr(&plots[2]), IPlotPtr(&plots[3]));
                record.SetUpTrendsPlotChannels(hours, IPlotPtr(&plots[1]), IPlotPtr(&plots[2]), IPlotPtr(&plots[3]));
                record.SaveTrends(hours, IPlotPtr(&plots[1]), IPlotPtr(&plots[2]), IPlotPtr(&plots[3]));
            } },
        { "data logger", "lgr",
            [] {
                Plot plot;
                CDataLoggerReport record;
                ConfigureDataLoggerPlotControl(IPlotPtr(&plot));
                SetupDataLoggerPlotChannels(IPlotPtr(&plot));
                record.SaveDataLogger(IPlotPtr(&plot));
            } },
        { "characterization curve", "curve",
            [] {
                Plot plot;
                const CStrokeCharacterizationReport record;
                ConfigureCharInfoPlotControl(IPlotPtr(&plot));
                // The curve channel is looked up by its name after the plot is configured. It gets
                // two points, (0, 0) and (100, 100).
                const IPlotChannelPtr curve = plot.ChannelByName(CharacterizationCurve::ChannelName);
                curve->AddXY(0.0, 0.0);
                curve->AddXY(100.0, 100.0);
                record.SaveStrokeCustom(IPlotPtr(&plot));
            } },
    };
}

// Sends every line HandlerGuard logs into m_logged while the test runs. TearDown removes the hook
// before the base teardown, because the hook captures this.
class FailedSaveTest : public SwTest
{
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        HandlerGuard::setLogHook([this](const QString& line) { m_logged << line; });
    }
    void TearDown() override
    {
        HandlerGuard::setLogHook(nullptr);
        SwTest::TearDown();
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // ASSERT_TRUE inside a void helper ends only this helper on failure; the test goes on and
    // reports the failure.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Cleared before each save, so it only ever holds lines from the save being checked.
    QStringList m_logged;
};

} // namespace

TEST_F(FailedSaveTest, EverySaveThatCannotWriteNamesTheFileAndWhyOnceAndKeepsTheOldFile)
{
    const QByteArray earlier("an earlier result");
    // "plain" is a regular file, so the first target's path treats a file as a folder.
    write(tempPath(QStringLiteral("plain")), QByteArray("a file, not a folder"));
    const struct {
        const char* where;
        const char* relativePath; // %1: the family's extension
        const char* reason;
        // True only for the target that already holds an earlier file and is saved under a
        // FileSizeLimit.
        bool fullDisk;
    } targets[] = {
        { "a folder that is a regular file", "plain/result.%1", "The file could not be written: Not a directory.",
            false },
        { "a folder that is not there", "missing/result.%1",
            "The file could not be written: No such file or directory.", false },
        { "a disk that fills up", "kept.%1", "The file could not be written: File too large.", true },
    };
    // Eight families times three targets gives 24 saves, each checked on its own.
    for (const SavingFamily& family : savingFamilies()) {
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(family.name) + " to " + target.where);
            const QString path
                = tempPath(QString::fromLatin1(target.relativePath).arg(QString::fromLatin1(family.extension)));
            // The earlier file must exist before the save, so the test can check that a failed
            // write leaves it unchanged.
            if (target.fullDisk)
                write(path, earlier);
            // Listing taken before the save. It is compared with a listing taken after, to find
            // any file the save leaves behind.
            const QStringList filesBefore = QDir(stateDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
            m_logged.clear();
            // Clears earlier records, answers the file dialog with this target's path, and answers
            // the error box with OK, so the save runs without a user.
            prompts().clearRecords();
            prompts().answerFile(path);
            prompts().answerMessage(Prompts::IdOk);
            {
                // The block ends right after the save, so the limit is lifted before the checks
                // and before the next target writes its earlier file.
                std::optional<FileSizeLimit> limit;
                if (target.fullDisk)
                    limit.emplace(family.diskFullAfter);
                family.save();
            }

            const QString reason = QString::fromLatin1(target.reason);
            const std::vector<Prompts::Message> boxes = prompts().messages();
            ASSERT_EQ(boxes.size(), 1u);
            // For example "File save error.\n\n<path>\nThe file could not be written: Not a
            // directory.", with the path on its own line.
            EXPECT_EQ(boxes[0].text, QStringLiteral("File save error.\n\n") + path + QLatin1Char('\n') + reason);
            EXPECT_EQ(boxes[0].caption, std::optional<QString>(QString()));
            EXPECT_EQ(boxes[0].buttons, Prompts::Buttons::Ok);
            // The log gets exactly one line, in the form "File save error. <path>: <reason>".
            EXPECT_EQ(
                m_logged, QStringList { QStringLiteral("File save error. ") + path + QStringLiteral(": ") + reason });
            // On a full disk the earlier bytes must be intact. The other two targets must not have
            // created the file at all.
            if (target.fullDisk)
                EXPECT_EQ(contentOf(path), earlier);
            else
                EXPECT_FALSE(QFile::exists(path));
            EXPECT_EQ(QDir(stateDir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), filesBefore)
                << "a temporary file is left";
            // Clears the target so the next family starts from the same state; for paths that were
            // never created this does nothing.
            QFile::remove(path);
        }
    }
}
