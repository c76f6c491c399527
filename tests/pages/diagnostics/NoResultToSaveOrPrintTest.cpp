// Save and Print of every result page before any run or Load: no file
// dialog, no file, no report and nothing asked of the device; one box says
// there is no result and one log line says so.
#include "AppFrameTest.h"

#include "CNavigationView.h"

#include "diagnostics/CDataLogger.h"
#include "diagnostics/CDiagnosticsMain.h"
#include "diagnostics/CHDRLTest.h"
#include "diagnostics/CPartialStrokeTest.h"
#include "diagnostics/CRampTest.h"
#include "diagnostics/CStepTest.h"
#include "diagnostics/CTrends.h"

#include <QAbstractButton>
#include <QDir>

namespace
{

// One row per Save or Print button of a result page: pageCode picks the page in the tree, and
// pageClass and handler make up the log line the click is expected to write.
struct ResultButton {
    int pageCode;
    const char* pageClass;
    int button;
    const char* handler;
    bool save; // Save, or Print
};

// The six test and result pages each give a Save and a Print row; the hub, code 4, gives only
// Print, so every model runs 13 rows.
const ResultButton Buttons[] = {
    { 42, "CStepTest", CStepTest::SaveButton, "OnSaveResults", true },
    { 42, "CStepTest", CStepTest::PrintButton, "OnPrintReport", false },
    { 41, "CRampTest", CRampTest::SaveButton, "SaveRampResults", true },
    { 41, "CRampTest", CRampTest::PrintButton, "PrintRampReport", false },
    { 46, "CPartialStrokeTest", CPartialStrokeTest::SaveButton, "SavePstFile", true },
    { 46, "CPartialStrokeTest", CPartialStrokeTest::PrintButton, "OnPrintReport", false },
    { 43, "CHDRLTest", CHDRLTest::SaveButton, "OnSave", true },
    { 43, "CHDRLTest", CHDRLTest::PrintButton, "OnPrintReport", false },
    { 44, "CDataLogger", CDataLogger::SaveButton, "SaveLoggerResults", true },
    { 44, "CDataLogger", CDataLogger::PrintButton, "PrintLoggerReport", false },
    { 45, "CTrends", CTrends::SaveButton, "OnSave", true },
    { 45, "CTrends", CTrends::PrintReportButton, "OnPrintReport", false },
    { 4, "CDiagnosticsMain", CDiagnosticsMain::PrintButton, "PrintMultiTestReport", false },
};

class NoResultToSaveOrPrintTest : public AppFrameTest
{
protected:
    // Names sorted, so the lists taken before and after the click compare equal when nothing was
    // written.
    QStringList filesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(NoResultToSaveOrPrintTest, SaveAndPrintBeforeAnyRunSayThereIsNoResultAndMakeNothing)
{
    for (const char* path : { K90Path, K40Path }) {
        for (const ResultButton& row : Buttons) {
            SCOPED_TRACE(std::string(path) + " " + row.pageClass + " " + row.handler);
            // Each row starts its own app and resets it at the end, so no earlier click leaves a
            // result or a log line behind.
            start({ QStringLiteral("/d") + QString::fromLatin1(path) });
            clock().advance(2000);
            tree().SelectItem(tree().itemForCode(row.pageCode));
            // The wait lets the shown page finish its own reads before the requests are cleared,
            // so only what the click asks of the device is counted.
            clock().advance(3000);
            FormPage& shown = page(row.pageClass);
            ASSERT_TRUE(shown.isVisible());
            // The snapshots are taken after the page is up, so each check below measures only the
            // click.
            const QStringList filesBefore = filesIn(tempPath(QString()));
            const qsizetype logBefore = logTexts().size();
            device(path).clearRequests();
            prompts().clearRecords();
            // The hub, with no test ticked, asks for a test to print.
            // The trends page retrieves: it runs no test.
            const QString first = row.pageCode == 45 ? QStringLiteral("Retrieve the trends or load a file first.")
                                                     : QStringLiteral("Run the test or load a file first.");
            // For example, the trends Save row expects "There is no result to save. Retrieve the
            // trends or load a file first.", and the hub's Print row expects the tick-a-test text.
            const QString box = row.save ? QStringLiteral("There is no result to save. ") + first
                : row.pageCode == 4      ? QStringLiteral("There is no result to print. Tick a test to print first.")
                                         : QStringLiteral("There is no result to print. ") + first;
            // The answer is queued before the click; no pending answers afterwards shows that a
            // box with exactly this text was shown.
            prompts().answerMessage(Prompts::IdOk, box);
            auto* button = shown.controlAs<QAbstractButton>(row.button);
            ASSERT_NE(button, nullptr);
            // The button stays where the page's idle state puts it: offered.
            ASSERT_TRUE(button->isEnabled());
            button->click();

            // A single record means the box was the only prompt: a file dialog or print question
            // would add a second.
            ASSERT_EQ(prompts().records().size(), 1u) << "no file dialog, no print question";
            EXPECT_EQ(prompts().records()[0].kind, ScriptedPrompts::Kind::Message);
            EXPECT_EQ(prompts().records()[0].message.icon, Prompts::Icon::Information);
            EXPECT_TRUE(
                prompts().records()[0].message.caption.value_or(QString()).endsWith(QStringLiteral("CLIPWELL")));
            EXPECT_EQ(prompts().pendingAnswers(), 0);
            EXPECT_TRUE(device(path).requests().empty()) << "nothing read for a report or a file";
            EXPECT_EQ(filesIn(tempPath(QString())), filesBefore);
            const QString line = QString::fromLatin1(row.pageClass) + QLatin1Char(' ')
                + QString::fromLatin1(row.handler)
                + (row.save ? QStringLiteral(": no result to save") : QStringLiteral(": no result to print"));
            // mid keeps only the lines logged since the snapshot, so exactly one new line must
            // match.
            EXPECT_EQ(logTexts().mid(logBefore), QStringList { line });
            m_app.reset();
        }
    }
}

} // namespace
