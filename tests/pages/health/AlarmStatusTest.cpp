/*
 * Tests the alarm status page against a simulated device and a test clock, checking its history
 * grid, event log grid, the records kept for the report, the exported log file and the printed
 * PDF. The fixture shows the page. Advancing the clock by 30000 ms fires one history refresh,
 * which sends command 228, as the timer test shows. Faults injected on command 228 (history read),
 * 229 (history reset) or 13 (tag read) make a reply go missing or come back wrong, so the page's
 * recovery can be checked. Tests that loop over cases call m_app.reset between cases so each case
 * starts a fresh application.
 */
#include "AlarmPageTest.h"

#include "SimTestHooks.h"

#include "ui/Prompts.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

namespace
{
using P = CAlarmStatus;
}

// Helpers shared by the tests, all acting on the status page of the application started by
// startOn.
class AlarmStatusTest : public AlarmPageTest
{
protected:
    // The history grid has a header row, so its entries are rows 1 to 8; row k matches index k-1
    // of the report record's arrays.
    GridControl& history() { return *status().historyGrid(); }
    GridControl& log() { return *status().eventLogGrid(); }
    // The log grid has no header row, so row 0 is already the first logged line; only column 0 is
    // read.
    QStringList logRows()
    {
        QStringList rows;
        for (int r = 0; r < log().Rows(); ++r)
            rows << log().TextMatrix(r, 0);
        return rows;
    }
    void click(int id) { status().controlAs<QAbstractButton>(id)->click(); }
    // The local time is `at` when the clock is next read.
    void localTimeIs(const QDateTime& at) { clock().setLocalStart(at.addMSecs(-clock().elapsedMs())); }
    // Shows the page with nothing logged yet (what the device has active at
    // start-up is logged at the first refresh, then cleared).
    void showCleared()
    {
        select(StatusCode);
        click(P::ClearLogButton);
        // Clearing the requests here means later sent() and lastRequest checks see only what the
        // test itself triggers.
        device().clearRequests();
    }
};

TEST_F(AlarmStatusTest, HistoryShowsTheNewestStatusesWithNamesAndTheClickedOnesHelp)
{
    // Each status is set 30 s before a refresh, so each is picked up by its own history read.
    startOn(K90Path);
    showCleared();
    device().setStatus(40, true); // supply pressure low alarm
    clock().advance(30000);
    device().setStatus(43, true); // port 1 out of range
    clock().advance(30000);
    // The newest status is listed first: 43 in row 1, then 40.
    EXPECT_EQ(history().TextMatrix(1, 0), QStringLiteral("43"));
    EXPECT_EQ(history().TextMatrix(1, 1), QStringLiteral("Pressure Port 1 Out Of Range Warning"));
    EXPECT_EQ(history().TextMatrix(2, 0), QStringLiteral("40"));
    EXPECT_EQ(history().TextMatrix(2, 1), QStringLiteral("Supply Pressure Low Alarm"));
    // 255 marks an empty history slot; its name cell stays blank.
    EXPECT_EQ(history().TextMatrix(3, 0), QStringLiteral("255"));
    EXPECT_EQ(history().TextMatrix(3, 1), QString());
    const CAlarmStatusReport& record = app().records().m_AlarmStatusReport;
    // The record is 0-based, so index 1 holds what grid row 2 shows.
    EXPECT_EQ(record.m_strErrorCode[1].toQString(), QStringLiteral("40"));
    EXPECT_EQ(record.m_strDescription[1].toQString(), QStringLiteral("Supply Pressure Low Alarm"));

    // Clicking any cell of a row shows that row's status help, which begins with the status name
    // in capitals.
    history().clickCell(2, 1);
    EXPECT_TRUE(
        status().description()->toPlainText().startsWith(QStringLiteral("SUPPLY PRESSURE LOW ALARM (user set)")))
        << status().description()->toPlainText().toStdString();
    history().clickCell(3, 0); // 255: no status
    EXPECT_EQ(status().description()->toPlainText(), QString());
}

TEST_F(AlarmStatusTest, ACodeCellThatHoldsNoStatusNumberShowsNoHelp)
{
    startOn(K90Path);
    showCleared();
    // None of these is a whole decimal from 0 to 255: trailing letters, an empty cell, a value one
    // past the range, hex, a fraction and a negative. Each must leave the help box empty.
    for (const char* code : { "12abc", "", "256", "0x20", "1.5", "-1" }) {
        history().Select(1, 0);
        history().SetText(QString::fromLatin1(code));
        history().clickCell(1, 1);
        EXPECT_EQ(status().description()->toPlainText(), QString()) << '"' << code << '"';
    }
    // "0" is a valid code, so the lowest status still finds its help text.
    history().Select(1, 0);
    history().SetText(QStringLiteral("0"));
    history().clickCell(1, 1);
    EXPECT_TRUE(status().description()->toPlainText().startsWith(QStringLiteral("INITIALIZING MODE")));
}

TEST_F(AlarmStatusTest, EventLogStampsEachChangeAndClearLogKeepsTheBitsSeen)
{
    startOn(K90Path);
    showCleared();
    device().setStatus(40, true);
    // RefreshErrorHistory is called directly right after the time is set, so the stamp is exactly
    // 7:04:09. The date is month/day/year, and a one-digit hour is padded with a blank.
    localTimeIs(QDateTime(QDate(2030, 1, 5), QTime(7, 4, 9)));
    status().RefreshErrorHistory();
    EXPECT_EQ(logRows(), QStringList { QStringLiteral("01/05/2030  7:04:09 Supply Pressure Low Alarm Start") });

    device().setStatus(40, false);
    // The timer refresh comes 30 s later, so the end is stamped 7:04:09 + 30 s = 7:04:39.
    clock().advance(30000);
    ASSERT_EQ(log().Rows(), 2);
    EXPECT_EQ(log().TextMatrix(1, 0), QStringLiteral("01/05/2030  7:04:39 Supply Pressure Low Alarm End"));

    // After the clear, a refresh with status 40 still off logs nothing: the states already seen
    // are kept, so no change is logged again.
    click(P::ClearLogButton);
    clock().advance(30000);
    EXPECT_EQ(log().Rows(), 0);

    // Statuses above 55 never enter the log, even when active.
    device().setStatus(60, true);
    clock().advance(30000);
    EXPECT_EQ(log().Rows(), 0);
}

TEST_F(AlarmStatusTest, ResetHistoryShowsTheWriteReplyWithoutReadingAgain)
{
    startOn(K90Path);
    device().setStatus(47, true);
    select(StatusCode);
    EXPECT_EQ(history().TextMatrix(1, 0), QStringLiteral("47"));
    device().clearRequests();
    click(P::ResetHistoryButton);
    // The reset sends only 229, with one data byte 00 after the two leading bytes; no 228 read
    // follows.
    EXPECT_EQ(joined(sent()), "229");
    EXPECT_EQ(lastRequest(229).mid(2).toHex().toStdString(), "00");
    for (int k = 1; k <= 8; ++k) {
        // All eight rows come from the reset's reply, which holds only 255.
        EXPECT_EQ(history().TextMatrix(k, 0), QStringLiteral("255")) << k;
        EXPECT_EQ(history().TextMatrix(k, 1), QString()) << k;
    }
}

TEST_F(AlarmStatusTest, AHistoryTheDeviceDidNotAnswerShowsNoRowsAndPrintsNone)
{
    // Shown once with the device's own history, then the history read goes
    // unanswered: no row of the earlier history or of an empty block is
    // shown, kept or printed. (A reset the device did not answer is read
    // back: AResetTheDeviceDidNotAnswerIsReadBackAndShowsTheHistoryItHolds.)
    const struct {
        const char* name;
        int command;
        SimFault fault;
        const char* newest; // in the next answered read
    } cases[] = {
        { "history read lost", 228, SimFault::NoResponse, "40" },
        { "history read cut short", 228, SimFault::ShortReply, "40" },
        { "history read answered for another command", 228, SimFault::WrongEcho, "40" },
    };
    // Each case makes exactly one 228 reply fail, after the page has first shown status 47.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn(K90Path);
        device().setStatus(47, true);
        showCleared();
        ASSERT_EQ(history().TextMatrix(1, 0), QStringLiteral("47"));
        ASSERT_EQ(history().TextMatrix(1, 1), QStringLiteral("Pneumatic Leak Warning"));
        device().setStatus(40, true);
        SimTestHooks::faults(device()).inject(c.fault, 1, c.command);
        clock().advance(30000);
        // Only one history read happens in the 30 s, so the blank grid comes from the failed read
        // itself.
        EXPECT_EQ(sent().filter(QStringLiteral("228")).size(), 1);
        const CAlarmStatusReport& record = app().records().m_AlarmStatusReport;
        // Both the grid and the report record are blanked, so the earlier 47 can be neither shown
        // nor printed.
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(history().TextMatrix(k, 0), QString()) << k;
            EXPECT_EQ(history().TextMatrix(k, 1), QString()) << k;
            EXPECT_EQ(record.m_strErrorCode[k - 1].toQString(), QString()) << k;
            EXPECT_EQ(record.m_strDescription[k - 1].toQString(), QString()) << k;
        }
        EXPECT_EQ(log().Rows(), 0) << "no status change is taken from an unanswered read";

        const QString pdf = tempPath(QStringLiteral("status.pdf"));
        expectReport(pdf, QStringLiteral("Save Alarm Status Report As"));
        click(P::PrintButton);
        const QString printed = pdfText(pdf);
        // The section heading is still printed, with nothing under it.
        EXPECT_TRUE(printed.contains(QStringLiteral("ALARM HISTORY"))) << printed.toStdString();
        // "Initializing Mode" is the name of status 0, which would appear if an all-zero block had
        // been taken as history.
        for (const char* name : { "Pneumatic Leak Warning", "Supply Pressure Low Alarm", "Initializing Mode" })
            EXPECT_FALSE(printed.contains(QLatin1String(name))) << name << "\n" << printed.toStdString();
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(reportField(status(), QStringLiteral("IECode%1Lbl").arg(k)), QString()) << k;

        // The next answered read shows the device's history again.
        clock().advance(30000);
        EXPECT_EQ(history().TextMatrix(1, 0), QLatin1String(c.newest));
        EXPECT_EQ(record.m_strErrorCode[0].toQString(), QLatin1String(c.newest));
        m_app.reset();
    }
}

TEST_F(AlarmStatusTest, AResetTheDeviceDidNotAnswerIsReadBackAndShowsTheHistoryItHolds)
{
    // A reset lost on its way leaves the device's history; one taken with
    // its reply garbled, cut short or for another command has cleared it
    // (255: no status). Either way the page shows what the device holds,
    // read back at once, and never the reset's request or an empty block.
    const struct {
        const char* name;
        SimFault fault;
        const char* first;
        const char* second;
    } cases[] = {
        { "reset lost on its way", SimFault::NoResponse, "40", "47" },
        { "reset reply garbled", SimFault::CorruptChecksum, "255", "255" },
        { "reset reply cut short", SimFault::ShortReply, "255", "255" },
        { "reset reply for another command", SimFault::WrongEcho, "255", "255" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startOn(K90Path);
        device().setStatus(47, true);
        showCleared();
        device().setStatus(40, true);
        // The fault hits only the reset; the read-back 228 that follows is answered normally.
        SimTestHooks::faults(device()).inject(c.fault, 1, 229);
        // Taken with its reply lost, the history read back is empty: the box says so.
        prompts().answerMessage(Prompts::IdOk,
            c.fault != SimFault::NoResponse
                ? QStringLiteral("The device did not confirm the reset, but it now holds no alarm history: the reset "
                                 "was taken.")
                : QStringLiteral("The device did not answer the reset of the alarm history, so it may not have taken "
                                 "it. The page now shows the history the device holds: press Reset History again to "
                                 "clear it."));
        click(P::ResetHistoryButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        // Whatever went wrong, the reset is followed at once by a history read.
        EXPECT_EQ(joined(sent()), "229, 228");
        // With the reply lost the device keeps 40 then 47; with the other faults both rows show
        // 255.
        EXPECT_EQ(history().TextMatrix(1, 0), QLatin1String(c.first));
        EXPECT_EQ(history().TextMatrix(2, 0), QLatin1String(c.second));
        EXPECT_EQ(app().records().m_AlarmStatusReport.m_strErrorCode[0].toQString(), QLatin1String(c.first));
        EXPECT_TRUE(logTexts().contains(QStringLiteral("Write_Error_Hist_cmd not taken: the history is read again")));
        m_app.reset();
    }
}

TEST_F(AlarmStatusTest, ShowingThePageArmsItsTwoTimersAndLeavingKillsThem)
{
    startOn(K90Path);
    select(StatusCode);
    // Showing the page sends one history read straight away, before any timer fires.
    EXPECT_EQ(joined(sent()), "228");
    // The strip timer runs every 1 s and the history timer every 30 s.
    EXPECT_EQ(clock().period(&status(), StripPage::StripTimerId), 1000);
    EXPECT_EQ(clock().period(&status(), P::HistoryTimerId), 30000);
    // Moving to another page disarms both timers.
    select(HubCode);
    EXPECT_FALSE(status().timerArmed(StripPage::StripTimerId));
    EXPECT_FALSE(status().timerArmed(P::HistoryTimerId));
}

TEST_F(AlarmStatusTest, ExportProposesTheSanitisedTagAndWritesOneLogRowPerLine)
{
    startOn(K90Path);
    // The tag contains '/', which cannot stand in a file name; the proposed name shows it as '_',
    // while the file's contents keep the tag as given.
    device().setTag("LV/9");
    showCleared();
    device().setStatus(40, true);
    localTimeIs(QDateTime(QDate(2030, 1, 5), QTime(7, 4, 9)));
    // The clock is not advanced between the two refreshes, so both lines carry 7:04:09.
    status().RefreshErrorHistory();
    device().setStatus(43, true);
    status().RefreshErrorHistory();

    const QString path = tempPath(QStringLiteral("exported.txt"));
    prompts().answerFile(path, QStringLiteral("Alarm Error Log"));
    click(P::SaveToDiskButton);
    const auto records = prompts().records();
    ASSERT_FALSE(records.empty());
    const Prompts::FileDialog& dialog = records.back().dialog;
    EXPECT_TRUE(dialog.save);
    // The date and time parts are not zero-padded: 2030_1_5, then 7h_4m.
    EXPECT_EQ(dialog.initialName, QStringLiteral("LV_9_Errorlog_2030_1_5_7h_4m.txt"));
    EXPECT_EQ(translateFileFilter(dialog.filter), QStringLiteral("(*.txt)"));
    EXPECT_EQ(dialog.defaultExt, QStringLiteral("txt"));
    EXPECT_EQ(dialog.owner, nullptr);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
        QStringLiteral("DEVICE TAG ID: LV/9\n"
                       "MODEL: K90\n"
                       "01/05/2030  7:04:09 Supply Pressure Low Alarm Start\n"
                       "01/05/2030  7:04:09 Pressure Port 1 Out Of Range Warning Start\n"));
}

TEST_F(AlarmStatusTest, TheLogsProposedNameIsTheTagAsReportsNameItAndNoTagIsNamedAsSuch)
{
    struct Row {
        const char* name;
        const char* tag; // set on the device; nullptr leaves the K90's own
        bool tagReadLost;
        const char* proposed;
    };
    // Blanks and brackets each become '-', so "A (B)" gives "A--B-". A leading '/' is dropped and
    // an inner '/' becomes '_', so "/LV/9" gives "LV_9". An empty or all-blank tag gives NO-TAG.
    const Row rows[] = {
        { "the device's own tag", nullptr, false, "PV-101_Errorlog_2030_1_5_7h_4m.txt" },
        { "an empty tag", "", false, "NO-TAG_Errorlog_2030_1_5_7h_4m.txt" },
        { "a tag of blanks", "        ", false, "NO-TAG_Errorlog_2030_1_5_7h_4m.txt" },
        { "a blank and a bracket inside", "A (B)", false, "A--B-_Errorlog_2030_1_5_7h_4m.txt" },
        { "a tag with '/'", "/LV/9", false, "LV_9_Errorlog_2030_1_5_7h_4m.txt" },
        { "the tag read lost", nullptr, true, "TAG-NOT-READ_Errorlog_2030_1_5_7h_4m.txt" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOn(K90Path);
        if (row.tag)
            device().setTag(row.tag);
        // The tag read (13) fails until cleared, so every read of the tag during this case is
        // lost.
        if (row.tagReadLost)
            SimTestHooks::faults(device()).inject(SimFault::NoResponse, SimFaults::UntilCleared, 13);
        showCleared();
        localTimeIs(QDateTime(QDate(2030, 1, 5), QTime(7, 4, 9)));
        prompts().clearRecords();
        // No path is given in answer, so the case checks only the proposed name.
        prompts().answerFile(std::nullopt, QStringLiteral("Alarm Error Log"));
        click(P::SaveToDiskButton);
        ASSERT_FALSE(prompts().records().empty());
        EXPECT_EQ(prompts().records().back().dialog.initialName, QString::fromLatin1(row.proposed));
        // The fault is cleared so the next case reads its tag normally.
        SimTestHooks::faults(device()).clear();
    }
}

TEST_F(AlarmStatusTest, AnExportThatCannotBeWrittenNamesItsFileAndWhyInTheBoxAndInOneLogLine)
{
    startOn(K90Path);
    showCleared();
    device().setStatus(40, true);
    status().RefreshErrorHistory();

    // The folder does not exist, so the write must fail.
    const QString path = tempPath(QStringLiteral("no/such/folder/log.txt"));
    prompts().answerFile(path, QStringLiteral("Alarm Error Log"));
    const QString reason = QStringLiteral("The file could not be written: No such file or directory.");
    // The box gives a heading, a blank line, the path and then the reason, each on its own line.
    prompts().answerMessage(Prompts::IdOk, QStringLiteral("File save error.\n\n") + path + QLatin1Char('\n') + reason);
    click(P::SaveToDiskButton);

    ASSERT_EQ(prompts().messages().size(), 1u);
    const Prompts::Message box = prompts().messages().back();
    EXPECT_EQ(box.text, QStringLiteral("File save error.\n\n") + path + QLatin1Char('\n') + reason);
    EXPECT_EQ(box.caption, QString());
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.buttons, Prompts::Buttons::Ok);
    EXPECT_FALSE(QFile::exists(path));
    // The log line puts the same parts on one line, joined by ". " and ": ".
    EXPECT_EQ(logTexts().filter(QStringLiteral("File save error. ") + path + QStringLiteral(": ") + reason).size(), 1)
        << logTexts().join('\n').toStdString();
    // The path appears in exactly one log line, so the failure is logged once.
    EXPECT_EQ(logTexts().filter(path).size(), 1) << "one line for the one failure";
}

TEST_F(AlarmStatusTest, PrintTakesTheModelsDefinitionAndEveryLogRow)
{
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        select(StatusCode);
        click(P::ClearLogButton);
        device(path).setStatus(43, true);
        status().RefreshErrorHistory();
        const QString pdf = tempPath(QStringLiteral("status.pdf"));
        expectReport(pdf, QStringLiteral("Save Alarm Status Report As"));
        click(P::PrintButton);
        const QString printed = pdfText(pdf);
        EXPECT_TRUE(printed.contains(QStringLiteral("Alarm Status Report"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Pressure Port 1 Out Of Range Warning Start")));
        // The first history slot of the printed report holds 43, the status just set.
        EXPECT_EQ(reportField(status(), QStringLiteral("IECode1Lbl")), QStringLiteral("43"));
        m_app.reset();
    }
}

TEST_F(AlarmStatusTest, PrintWithoutAKnownModelShowsOneFailureBox)
{
    startOn(K90Path);
    select(StatusCode);
    // A device type of 0 matches no model, so no report definition can be chosen.
    data().DeviceType = 0;
    prompts().answerMessage(Prompts::IdOk,
        QStringLiteral("Report Definition file could not be found/matched.\n\n\nNo report definition file was given."));
    click(P::PrintButton);
    // Exactly one box is shown, and it has no caption.
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages().front().caption, QString());
}

TEST_F(AlarmStatusTest, BothGridsShowTheRowsTheirRectanglesAreMadeForWithoutAHorizontalScrollBar)
{
    startOn(K90Path);
    // Each of the six changes is made 30 s before its own refresh, so the log gets six lines.
    showCleared();
    // Six status changes, each noticed at its own refresh: six log lines.
    for (int status : { 40, 43, 44 }) {
        device().setStatus(status, true);
        clock().advance(30000);
    }
    for (int status : { 40, 43, 44 }) {
        device().setStatus(status, false);
        clock().advance(30000);
    }
    const struct {
        GridControl* grid;
        int firstRow; // below the header
        int rows;
        const char* header;
    } cases[] = {
        { &history(), 1, 8, "Error" }, // the header row plus eight rows
        { &log(), 0, 6, nullptr }, // no header: six lines
    };
    for (const auto& c : cases) {
        auto* table = c.grid->findChild<QTableWidget*>();
        ASSERT_NE(table, nullptr);
        // The grid must hold at least the rows checked, or the loop below would ask for items that
        // do not exist.
        ASSERT_GE(c.grid->Rows(), c.firstRow + c.rows);
        const QRect shown = table->viewport()->rect();
        for (int r = c.firstRow; r < c.firstRow + c.rows; ++r) {
            // Every row must fit wholly inside the visible viewport, so no vertical scrolling is
            // needed either.
            const QRect cell = table->visualItemRect(table->item(r, 0));
            EXPECT_TRUE(shown.contains(cell)) << FormPage::idOf(c.grid) << " row " << r;
        }
        // A maximum of 0 means the columns fit the width.
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << FormPage::idOf(c.grid) << ": nothing to scroll to";
        // Only the history grid shows a header, whose first column reads "Error".
        EXPECT_EQ(table->horizontalHeader()->isVisibleTo(table), c.header != nullptr) << FormPage::idOf(c.grid);
        const QTableWidgetItem* head = table->horizontalHeaderItem(0);
        if (c.header) {
            EXPECT_EQ(head ? head->text() : QString(), QLatin1String(c.header));
        }
    }
}
