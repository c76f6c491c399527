/*
 * Tests the alarm configuration page against a simulated device. The page lists the statuses from
 * the model's definition file, growing the smaller model's list with bit 0x20 of configuration
 * byte 0x28, read each time the page is shown. It reads the ten-byte status mask (command 166)
 * when shown, holds Enable and Disable edits in a working mask, and writes the whole mask (command
 * 167) only on Apply. When no mask reply is held, the status column stays blank and Apply sends
 * nothing. Each case starts the app on a device path, selects the page, and resets the app before
 * a looped case starts again.
 */
#include "AlarmPageTest.h"

#include "MiscAccessors.h"
#include "PageLayoutCheck.h"
#include "SimTestHooks.h"
#include "health/AlarmConfigRules.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>

#include <optional>

namespace
{
using P = CAlarmConfig;
}

// Helpers reach the page returned by config(): its grid and its buttons by control id.
class AlarmConfigTest : public AlarmPageTest
{
protected:
    GridControl& grid() { return *config().grid(); }
    // Scans from row 1 because row 0 holds the column titles, and compares column 0 exactly with
    // the decimal number, so a row written "08" would not match rowOf(8); -1 means the status is
    // not listed, which tests use both as an ASSERT guard and to prove a status was left out.
    int rowOf(int status)
    {
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().TextMatrix(r, 0) == QString::number(status))
                return r;
        return -1;
    }
    QAbstractButton* button(int id) { return config().controlAs<QAbstractButton>(id); }
    void click(int id) { button(id)->click(); }
};

// The row count depends on the model and on configuration byte 0x28; the first row and the title
// hold for every case.
TEST_F(AlarmConfigTest, ListsTheModelsConfigurableStatusesByMaskClass)
{
    struct Case {
        const char* path;
        uint8_t config28; // as the page reads it when shown
        int rows;
    };
    // K90 with 0x20 lists 63 rows; K40 lists 57 with the byte clear and 63 with bit 0x20 set, so
    // that bit adds six rows on the smaller model.
    for (const Case& c : { Case { K90Path, 0x20, 63 }, Case { K40Path, 0x00, 57 }, Case { K40Path, 0x20, 63 } }) {
        SCOPED_TRACE(testing::Message() << c.path << " 0x28 = " << int(c.config28));
        start({ QStringLiteral("/d") + QString::fromLatin1(c.path) });
        device(c.path).setMiscByte(0x28, c.config28);
        // A page built by hand needs OnInitialUpdate, then ActivatePage, then StopTimers before it
        // leaves scope at the end of the iteration.
        CAlarmConfig built(app());
        built.OnInitialUpdate();
        built.ActivatePage();
        built.StopTimers();
        GridControl& list = *built.grid();
        // Rows() counts the title row, hence the minus one.
        EXPECT_EQ(list.Rows() - 1, c.rows);
        EXPECT_EQ(list.TextMatrix(0, 2), QStringLiteral("Alarm Status"));
        EXPECT_EQ(list.TextMatrix(1, 0), QStringLiteral("0"));
        EXPECT_EQ(list.TextMatrix(1, 1), QStringLiteral("Initializing Mode"));
        // Dropping the app lets the next case's start() begin on a fresh device.
        m_app.reset();
    }
}

TEST_F(AlarmConfigTest, DisableThenApplyWritesTheWholeMaskWithoutReadingItAgain)
{
    startOn(K90Path);
    select(ConfigCode);
    // Captured so the test can show that Apply adds no failure.
    const int failures = data().FailureCount;
    // Status 21 is bit 5 of mask byte 2 (21 = 2 × 8 + 5).
    const int row = rowOf(21);
    ASSERT_GT(row, 0);
    grid().clickCell(row, 1);
    // The device reports 21 enabled, so only Disable is offered.
    EXPECT_FALSE(button(P::EnableButton)->isEnabled());
    EXPECT_TRUE(button(P::DisableButton)->isEnabled());
    // Cleared so that sent() holds only what the clicks below send.
    device().clearRequests();
    click(P::DisableButton);
    EXPECT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Disabled"));
    EXPECT_TRUE(button(P::EnableButton)->isEnabled());
    EXPECT_FALSE(button(P::DisableButton)->isEnabled());
    EXPECT_EQ(joined(sent()), "") << "nothing is sent before Apply";

    click(P::ApplyButton);
    // Only the write goes out: the page writes from the mask it read when shown, without reading
    // it again first.
    EXPECT_EQ(joined(sent()), "167");
    // After the request's first two bytes: byte 2 is 0xff with bit 0x20 cleared, giving 0xdf, and
    // every other byte keeps the device's 0xff.
    EXPECT_EQ(lastRequest(167).mid(2).toHex(' ').toStdString(), "ff ff df ff ff ff ff ff ff ff");
    EXPECT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Disabled"));
    EXPECT_EQ(data().FailureCount, failures);
    EXPECT_EQ(data().Connected, 1);
    // After Apply the selected row is back at 1, not the edited row.
    EXPECT_EQ(config().selectedRow(), 1);

    // Shown again, the device is read and row 1 is current.
    select(HubCode);
    select(ConfigCode);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Disabled"));
}

TEST_F(AlarmConfigTest, EnableAndDisableChangeNothingOnTheHeaderRow)
{
    startOn(K90Path);
    // A mask of all zero bytes shows every status as Disabled, as row 1 confirms below.
    writeDeviceMask(QByteArray(10, char(0x00)));
    select(ConfigCode);
    const auto before = config().workingStatusMask();
    // The title row is current, so Enable and Disable must change neither the mask nor the titles.
    grid().SetRow(0);
    click(P::EnableButton);
    click(P::DisableButton);
    EXPECT_EQ(config().workingStatusMask(), before);
    EXPECT_EQ(grid().TextMatrix(0, 0), QStringLiteral("Alarm"));
    EXPECT_EQ(grid().TextMatrix(0, 2), QStringLiteral("Alarm Status"));
    EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("Disabled"));

    // An edit not applied is dropped when the page is shown again.
    grid().clickCell(rowOf(12), 0);
    click(P::EnableButton);
    // workingStatusMask() is optional; maskBit tests the bit for status 12, which is byte 1, bit
    // 4.
    EXPECT_TRUE(AlarmConfigRules::maskBit(config().workingStatusMask().value(), 12));
    select(HubCode);
    select(ConfigCode);
    // Showing the page again reads the device's mask, which replaces the working edit that was
    // never applied.
    EXPECT_FALSE(AlarmConfigRules::maskBit(config().workingStatusMask().value(), 12));
    EXPECT_EQ(grid().TextMatrix(rowOf(12), 2), QStringLiteral("Disabled"));
}

TEST_F(AlarmConfigTest, DisabledStatusIsNoLongerNamedByTheStrip)
{
    startOn(K90Path);
    device().setStatus(47, true); // pneumatic leak warning
    select(ConfigCode);
    // Simulated time lets the strip refresh; its text begins with the active status number.
    clock().advance(1000);
    EXPECT_TRUE(config().activeIndicator()->value().startsWith(QStringLiteral("47")))
        << config().activeIndicator()->value().toStdString();
    grid().clickCell(rowOf(47), 0);
    click(P::DisableButton);
    click(P::ApplyButton);
    // After Apply the strip gets time for more refreshes, and it no longer names 47, nor is 47 the
    // active status.
    clock().advance(20000);
    EXPECT_FALSE(config().activeIndicator()->value().contains(QStringLiteral("47")))
        << config().activeIndicator()->value().toStdString();
    EXPECT_NE(data().Status->ActiveStatus, 47);
}

TEST_F(AlarmConfigTest, ApplyWithoutAMaskReadSinceActivationSendsNothingAndSaysSo)
{
    startOn(K90Path);
    // The mask read made as the page is shown gets no reply, so the page holds no mask.
    SimTestHooks::faults(device()).inject(SimFault::NoResponse, 1, 166);
    select(ConfigCode);
    device().clearRequests();
    click(P::ApplyButton);
    // Apply writes nothing rather than guessing the bits; the log line gives the reason.
    EXPECT_FALSE(sent().contains(QStringLiteral("167"))) << joined(sent());
    EXPECT_TRUE(logTexts().contains(
        QStringLiteral("Write_Status_Mask_LDXD_Mode not sent: no Read_Status_Mask_LDXD_Mode reply")));
}

TEST_F(AlarmConfigTest, AMaskReadWithoutAnAnswerShowsNoStatusAndIsWrittenOnlyOnceShownAgain)
{
    // The device reports every status (all ten mask bytes ff); the user
    // disables status 21 (byte 2, bit 5).
    const struct {
        const char* name;
        SimFault fault;
        int argument;
    } losses[] = { { "no reply", SimFault::NoResponse, 0 }, { "a reply of no data", SimFault::ShortReply, 4 },
        { "a reply cut short", SimFault::ShortReply, 7 }, { "a reply for another command", SimFault::WrongEcho, 0 } };
    for (const char* path : { K90Path, K40Path }) {
        for (const auto& loss : losses) {
            SCOPED_TRACE(std::string(path) + ", " + loss.name);
            startOn(path);
            SimTestHooks::faults(device(path)).inject(loss.fault, 1, 166, loss.argument);
            select(ConfigCode);
            const int row = rowOf(21);
            ASSERT_GT(row, 0);
            // With no mask, the status column is left blank rather than showing a guessed state.
            EXPECT_EQ(grid().TextMatrix(row, 2), QString()) << "neither enabled nor disabled";
            EXPECT_EQ(grid().TextMatrix(1, 2), QString());
            grid().clickCell(row, 1);
            click(P::DisableButton);
            device(path).clearRequests();
            click(P::ApplyButton);
            // The Disable edit cannot be written because no mask read since showing was answered.
            EXPECT_TRUE(device(path).requestsFor(167).empty()) << joined(sent(path));
            EXPECT_TRUE(logTexts().contains(
                QStringLiteral("Write_Status_Mask_LDXD_Mode not sent: no Read_Status_Mask_LDXD_Mode reply")));

            // Shown again, the mask is read: the device's, and the change goes out.
            select(HubCode);
            select(ConfigCode);
            // The read is now answered with all ff, so 21 shows Enabled; the earlier edit was not
            // kept.
            EXPECT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Enabled"));
            grid().clickCell(row, 1);
            click(P::DisableButton);
            device(path).clearRequests();
            click(P::ApplyButton);
            // Same bytes as in the first write test: only bit 0x20 of byte 2 is cleared.
            EXPECT_EQ(lastRequest(167, path).mid(2).toHex(' ').toStdString(), "ff ff df ff ff ff ff ff ff ff");
            m_app.reset();
        }
    }
}

TEST_F(AlarmConfigTest, AMaskWriteWithoutAnAnswerIsReadAgainAndWithThatReadLostTooShowsAndWritesNoMask)
{
    // The device may or may not have taken a write whose reply was lost: the
    // mask is read again at once. With that read lost as well, the page holds
    // no mask of the device's: no status shows enabled or disabled, and a
    // further Apply writes nothing until the next showing reads it.
    for (const char* path : { K90Path, K40Path }) {
        SCOPED_TRACE(path);
        startOn(path);
        select(ConfigCode);
        const int row = rowOf(21);
        ASSERT_GT(row, 0);
        grid().clickCell(row, 1);
        click(P::DisableButton);
        // The write and then the read that follows it both go unanswered.
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 167);
        SimTestHooks::faults(device(path)).inject(SimFault::NoResponse, 1, 166);
        device(path).clearRequests();
        // The user is told, and what the page then shows.
        prompts().answerMessage(Prompts::IdOk,
            QStringLiteral("The device did not answer the Apply of the alarm configuration, so it may not have taken "
                           "it. What the device holds could not be read either: the page shows none until the device "
                           "answers."));
        click(P::ApplyButton);
        EXPECT_EQ(prompts().pendingAnswers(), 0);
        // The write is followed at once by a read of the mask.
        EXPECT_EQ(joined(sent(path)), "167, 166");
        EXPECT_EQ(grid().TextMatrix(row, 2), QString()) << "neither enabled nor disabled";
        EXPECT_EQ(grid().TextMatrix(1, 2), QString());

        // An edit made while no mask is held still cannot be written.
        grid().clickCell(row, 1);
        click(P::EnableButton);
        device(path).clearRequests();
        click(P::ApplyButton);
        EXPECT_TRUE(device(path).requestsFor(167).empty()) << joined(sent(path));
        EXPECT_TRUE(logTexts().contains(
            QStringLiteral("Write_Status_Mask_LDXD_Mode not sent: no Read_Status_Mask_LDXD_Mode reply")));

        // Shown again, the mask is read: the device's, whatever it made of
        // the lost write.
        select(HubCode);
        select(ConfigCode);
        // Either state may show, depending on whether the device took the lost write; only a blank
        // is wrong.
        EXPECT_FALSE(grid().TextMatrix(row, 2).isEmpty());
        EXPECT_FALSE(grid().TextMatrix(1, 2).isEmpty());
        m_app.reset();
    }
}

TEST_F(AlarmConfigTest, WithoutItsDefinitionFileThePageListsNothingAndSaysSoInTheGrid)
{
    startOn(K90Path);
    const QString emptyFolder = tempPath(QStringLiteral("no_definitions"));
    QDir().mkpath(emptyFolder);
    // Pointing this variable at an empty folder means no definition file is found; it is unset
    // right after OnInitialUpdate, which is where the file is read.
    qputenv("STROKEWISE_HOME", emptyFolder.toUtf8());
    CAlarmConfig built(app());
    built.OnInitialUpdate();
    qunsetenv("STROKEWISE_HOME");
    GridControl& list = *built.grid();
    // One title row and one row carrying the error text.
    ASSERT_EQ(list.Rows(), 2);
    EXPECT_EQ(list.TextMatrix(1, 0), QStringLiteral("unable to open input file"));
    built.ActivatePage();
    // With no statuses listed, activation leaves the status column empty.
    EXPECT_EQ(list.TextMatrix(1, 2), QString());
    built.StopTimers();
}

TEST_F(AlarmConfigTest, EachRowShowsItsStatusNumberAsTheDefinitionFileWritesIt)
{
    startOn(K90Path);
    // The shipped file with status 8 written with a leading zero.
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/SerratK90Errors.dlm"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray text = shipped.readAll();
    ASSERT_TRUE(text.contains("\n8\tPosition Deviation Alarm"));
    // Status 8's line is rewritten with a leading zero; the rest of the shipped file is unchanged.
    text.replace("\n8\tPosition Deviation Alarm", "\n08\tPosition Deviation Alarm");
    const QString folder = tempPath(QStringLiteral("zero_padded"));
    QDir().mkpath(folder);
    QFile fixture(folder + QStringLiteral("/SerratK90Errors.dlm"));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write(text);
    fixture.close();
    qputenv("STROKEWISE_HOME", folder.toUtf8());
    CAlarmConfig built(app());
    built.OnInitialUpdate();
    qunsetenv("STROKEWISE_HOME");
    GridControl& list = *built.grid();
    ASSERT_EQ(list.Rows() - 1, 63);
    // The number is shown as the file writes it, not normalised.
    EXPECT_EQ(list.TextMatrix(7, 0), QStringLiteral("08"));
    EXPECT_EQ(list.TextMatrix(7, 1), QStringLiteral("Position Deviation Alarm"));

    // The row still stands for status 8.
    writeDeviceMask(QByteArray(10, char(0x00)));
    built.ActivatePage();
    list.clickCell(7, 0);
    built.controlAs<QAbstractButton>(P::EnableButton)->click();
    // Status 8 is byte 1, bit 0, so 0x01 proves the row still maps to 8 even though its text is
    // "08".
    EXPECT_EQ(built.workingStatusMask().value()[1], 0x01);
    EXPECT_EQ(list.TextMatrix(7, 2), QStringLiteral("Enabled"));
    built.StopTimers();
}

TEST_F(AlarmConfigTest, TheHeaderStaysInViewAndApplyLeavesTheEditedRowWhereTheUserSeesIt)
{
    startOn(K90Path);
    select(ConfigCode);
    // The grid's rows are those of an inner QTableWidget, found as its child.
    auto* table = grid().findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    // A row counts as in view when its first cell's rectangle meets the viewport.
    const auto inView
        = [&](int row) { return table->viewport()->rect().intersects(table->visualItemRect(table->item(row, 0))); };
    // The user scrolls to a row in the middle of the list and edits it.
    const int row = rowOf(34);
    ASSERT_GT(row, 0);
    table->scrollToItem(table->item(row, 0), QAbstractItemView::PositionAtCenter);
    ASSERT_TRUE(inView(row));
    // Row 1 being out of view confirms the scroll, so a jump back to the top would show.
    ASSERT_FALSE(inView(1));
    grid().clickCell(row, 1);
    click(P::DisableButton);

    // The header row does not scroll away with the rows.
    EXPECT_TRUE(table->horizontalHeader()->isVisibleTo(table));
    QStringList heads;
    for (int c = 0; c < 3; ++c) {
        const QTableWidgetItem* head = table->horizontalHeaderItem(c);
        heads << (head ? head->text() : QString());
    }
    // The titles sit in the table's horizontal header, which stays put while rows scroll.
    EXPECT_EQ(heads, (QStringList { "Alarm", "Description", "Alarm Status" }));

    click(P::ApplyButton);
    EXPECT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Disabled"));
    EXPECT_TRUE(inView(row)) << "the edited row stays in view";
    // The last row being out of view rules out a jump to the end.
    EXPECT_FALSE(inView(grid().Rows() - 1)) << "the list does not jump to its last row";
}

TEST_F(AlarmConfigTest, AfterApplyTheListAndItsButtonsShowTheirTextsWholeAndApart)
{
    for (const char* path : { K90Path, K40Path }) {
        startOn(path);
        select(ConfigCode);
        const int row = rowOf(34);
        ASSERT_GT(row, 0) << path;
        grid().clickCell(row, 1);
        click(P::DisableButton);
        click(P::ApplyButton);
        ASSERT_EQ(grid().TextMatrix(row, 2), QStringLiteral("Disabled")) << path;
        // Returns layout problems as text; an empty list is a pass.
        const QStringList faults = PageLayoutCheck::faults(config());
        EXPECT_TRUE(faults.isEmpty()) << path << "\n" << faults.join(QLatin1Char('\n')).toStdString();
        m_app.reset();
    }
}

TEST_F(AlarmConfigTest,
    TheSmallerModelsListFollowsTheConfigurationBitReadOnEveryShowingAndLeavesOutWhatHangsOnItWithoutAnAnswer)
{
    // 57 statuses without the configuration bit, 63 with it; status 20
    // (friction high) is one of the six the bit adds.
    const struct {
        const char* name;
        std::optional<SimFault> fault;
    } ways[] = { { "answered", std::nullopt }, { "no reply", SimFault::NoResponse },
        { "a reply cut short", SimFault::ShortReply }, { "another command's reply", SimFault::WrongEcho },
        { "another variable's reply", SimFault::MiscOtherAddress } };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        startOn(K40Path);
        // As the start-up read found it, then changed by another tool.
        device(K40Path).setMiscByte(0x28, 0x00);
        // The start-up read records 0x00; the device then changes to 0x20 without the app knowing.
        app().misc().ReadMiscByte28Bit5();
        device(K40Path).setMiscByte(0x28, 0x20);
        device(K40Path).clearRequests();
        select(ConfigCode);
        // The page reads byte 0x28 itself on showing, which is why it lists 63 rather than the 57
        // that the start-up value would give.
        EXPECT_TRUE(sent(K40Path).contains(QStringLiteral("200 byte 0x28"))) << joined(sent(K40Path));
        EXPECT_EQ(grid().Rows() - 1, 63);
        EXPECT_GT(rowOf(20), 0);

        // Shown again, with the bit cleared on the device and the read failing.
        select(HubCode);
        // The answered way clears the bit; in the failing ways the device still holds 0x20 but the
        // read fails, and both must list 57, not the 63 from the last good read.
        device(K40Path).setMiscByte(0x28, way.fault ? 0x20 : 0x00);
        if (way.fault)
            SimTestHooks::faults(device(K40Path)).injectOnMiscByte(*way.fault, 1, 0x28);
        select(ConfigCode);
        EXPECT_EQ(grid().Rows() - 1, 57);
        EXPECT_EQ(rowOf(20), -1);
        EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("Initializing Mode"));
        EXPECT_EQ(grid().TextMatrix(1, 2), QStringLiteral("Enabled"));
        // The log line appears only when the read failed.
        EXPECT_EQ(
            logTexts().contains(QStringLiteral(
                "Alarm Configuration: no reply for configuration byte 0x28; statuses it would list are left out")),
            way.fault.has_value());

        // Apply passes the bits it does not list through as the device gave them.
        writeDeviceMask(QByteArray::fromHex("ffffefffffffffffffff"), K40Path); // status 20 disabled
        select(HubCode);
        if (way.fault)
            SimTestHooks::faults(device(K40Path)).injectOnMiscByte(*way.fault, 1, 0x28);
        select(ConfigCode);
        const int row = rowOf(32); // board temperature high: byte 4 bit 0x01
        ASSERT_GT(row, 0);
        grid().clickCell(row, 1);
        click(P::DisableButton);
        device(K40Path).clearRequests();
        click(P::ApplyButton);
        // Byte 2 keeps the device's 0xef although status 20 is not listed; byte 4 becomes 0xfe
        // from disabling status 32 (4 × 8 + 0).
        EXPECT_EQ(lastRequest(167, K40Path).mid(2).toHex(' ').toStdString(), "ff ff ef ff fe ff ff ff ff ff");
        m_app.reset();
        // The simulation hooks are reset along with the app before the next way.
        SimTestHooks::reset();
    }
}

TEST_F(AlarmConfigTest, StatusesListedAgainWhenTheConfigurationIsAnsweredLateSelectTheFirstRowNotTheOneThatMoved)
{
    // K40 whose configuration bit lists 63 statuses; its read lost as the
    // page is shown lists 57. The user picks row 50; when the strip's next
    // refresh is answered the list grows to 63 and another status stands at
    // row 50: the first row is current, so Enable and Disable never act on
    // a status the user did not pick.
    start({ QStringLiteral("/dSim/K40/PV-102") });
    device(K40Path).setMiscByte(0x28, 0x20);
    clock().advance(2000);
    // The read of byte 0x28 made as the page is shown goes unanswered, so the shorter list of 57
    // is shown.
    SimTestHooks::faults(device(K40Path)).injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
    select(ConfigCode);
    ASSERT_EQ(grid().Rows() - 1, 57);
    // Row 50 exists in the list of 57.
    grid().clickCell(50, 1);
    ASSERT_EQ(config().selectedRow(), 50);
    const QString picked = grid().TextMatrix(50, 0);
    // The strip's later refresh gets an answer for byte 0x28 and the list grows to 63.
    clock().advance(20000);
    ASSERT_EQ(grid().Rows() - 1, 63);
    EXPECT_NE(grid().TextMatrix(50, 0), picked) << "another status stands at row 50 now";
    // The selection returns to row 1 because row 50 now holds a different status.
    EXPECT_EQ(config().selectedRow(), 1);
    EXPECT_EQ(grid().Row(), 1);
}
