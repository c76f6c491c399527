#include "AppFrameTest.h"
#include "CIdentificationArea.h"
#include <QApplication>
#include <QPushButton>
#include <set>

#include "CMainFrame.h"
#include "CMySplitterWnd.h"
#include "CNavigationView.h"
#include "PageRegistry.h"

#include "SimulatedPositioner.h"

#include "StripPage.h"

#include <QStringList>

#include <functional>

namespace
{
// A page that writes down what the tree asks of it, and whether the page
// being switched to is already in the pane when the others are stopped.
class RecordingPage : public StripPage
{
public:
    RecordingPage(PageContext& context, int index, QStringList& calls, QWidget* pane)
        : StripPage(context, QStringLiteral("RecordingPage"), 0, StripTimer::None, pane)
        , m_index(index)
        , m_calls(calls)
    {
        hide();
    }
    void ActivatePage() override
    {
        m_calls << QStringLiteral("activate %1").arg(m_index);
        if (onActivate)
            onActivate();
    }
    std::function<void()> onActivate;
    void StopTimers() override
    {
        m_calls << QStringLiteral("stop %1").arg(m_index);
        if (onStop)
            onStop();
    }
    std::function<void()> onStop;

private:
    int m_index;
    QStringList& m_calls;
};

// The stop calls of the pages in slots first to last, in slot order.
QStringList stops(int first, int last)
{
    QStringList calls;
    for (int index = first; index <= last; ++index) {
        if (PageRegistry::rowForSlot(index))
            calls << QStringLiteral("stop %1").arg(index);
    }
    return calls;
}
}

class NavigationTest : public AppFrameTest
{
protected:
    // Puts recording pages into slots 3 to 41.
    void record()
    {
        QWidget* pane = frame().innerSplitter()->pagePane();
        for (int index = 3; index < PageRegistry::SlotCount; ++index) {
            if (!app().pageTable()[index])
                continue;
            auto* page = new RecordingPage(app(), index, calls, pane);
            CMySplitterWnd::setChildId(page, index);
            pages[index] = page;
            app().pageTable()[index] = page;
        }
        calls.clear();
    }
    void select(int code) { tree().SelectItem(tree().itemForCode(code)); }
    int shownIndex() { return frame().innerSplitter()->currentPageIndex(); }
    // Whether page `index` was in the pane while the last page was being stopped.
    bool shownDuringStops(int index, int lastStopped = 40)
    {
        bool shown = false;
        pages[lastStopped]->onStop = [&] { shown = shownIndex() == index; };
        select(codeUnderTest);
        return shown;
    }

    QStringList calls;
    std::array<RecordingPage*, PageRegistry::SlotCount> pages {};
    int codeUnderTest = 0;
};

TEST_F(NavigationTest, StepCompareStopsEveryPageInOrderThenShowsAndActivatesItsPage)
{
    startK90();
    record();
    select(421);
    EXPECT_EQ(calls, stops(3, 40) << QStringLiteral("activate 22")) << "page 41 is not stopped on the larger model";
    EXPECT_EQ(shownIndex(), 22);
    EXPECT_TRUE(pages[22]->isVisible());
    EXPECT_TRUE(tree().hasFocus() || !frame().isActiveWindow());
}

TEST_F(NavigationTest, SomeCodesSwapThePageInBeforeTheOthersStop)
{
    startK90();
    record();
    struct Case {
        int code;
        int index;
        bool swapFirst;
    };
    for (const Case& c : { Case { 431, 24, true }, Case { 421, 22, false }, Case { 1, 3, true },
             Case { 311, 30, false }, Case { 461, 35, true }, Case { 61, 39, false } }) {
        codeUnderTest = c.code;
        EXPECT_EQ(shownDuringStops(c.index), c.swapFirst) << c.code;
        EXPECT_EQ(shownIndex(), c.index) << c.code;
        EXPECT_EQ(calls.back(), QStringLiteral("activate %1").arg(c.index)) << c.code;
        calls.clear();
    }
}

TEST_F(NavigationTest, EveryTreeItemSwapsAndFocusesInItsOwnOrder)
{
    startK90();
    frame().show();
    frame().activateWindow();
    QApplication::setActiveWindow(&frame());
    record();
    const std::set<int> swapFirst { 1, 21, 22, 31, 33, 41, 43, 44, 46, 411, 431, 461 };
    const std::set<int> focusFirst { 1, 43 };
    QWidget* elsewhere = frame().identityStrip()->findChild<QPushButton*>();
    ASSERT_NE(elsewhere, nullptr);
    for (QTreeWidgetItem* item : app().treeItemHandles()) {
        const int code = item->data(0, Qt::UserRole).toInt();
        if (code == 0)
            continue;
        const int index = CNavigationView::PageIndexForCode(code);
        select(code == 1 ? 44 : 1); // from another page
        elsewhere->setFocus();
        bool treeFocusedOnActivation = false;
        pages[index]->onActivate = [&] { treeFocusedOnActivation = tree().hasFocus(); };
        codeUnderTest = code;
        EXPECT_EQ(shownDuringStops(index), swapFirst.count(code) == 1) << "swap first, code " << code;
        EXPECT_EQ(treeFocusedOnActivation, focusFirst.count(code) == 1) << "focus first, code " << code;
        EXPECT_TRUE(tree().hasFocus()) << "the tree has the focus after the switch, code " << code;
        pages[index]->onActivate = nullptr;
        pages[40]->onStop = nullptr;
    }
}

TEST_F(NavigationTest, SelectingTheRootOrAForeignHandleDoesNothing)
{
    startK90();
    record();
    tree().SelectItem(app().treeItemHandles().front());
    QTreeWidgetItem foreign({ QStringLiteral("Health") });
    tree().SelectItem(&foreign);
    tree().SelectItem(nullptr);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(shownIndex(), 3);
}

TEST_F(NavigationTest, ReselectingTheShownItemStopsAllAndActivatesItAgain)
{
    startK90();
    select(43);
    record();
    select(43);
    EXPECT_EQ(calls, stops(3, 40) << QStringLiteral("activate 23"));
    EXPECT_EQ(shownIndex(), 23);
}

TEST_F(NavigationTest, SmallerModelStopsTheZeroSupplyPageToo)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    record();
    select(42);
    EXPECT_EQ(calls, stops(3, 41) << QStringLiteral("activate 21"));
}

TEST_F(NavigationTest, SmallerModelOffersHealthTrendsAndPartialStrokeOnlyWithItsConfigurationBit)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    const int optionalCodes[] = { 3, 31, 311, 32, 33, 34, 45, 46, 461 };

    device(K40Path).setMiscByte(0x28, 0x00);
    tree().OnInitialUpdate();
    for (int code : optionalCodes)
        EXPECT_EQ(tree().itemForCode(code), nullptr) << code;
    EXPECT_EQ(app().treeItemHandles().size(), 1u + 28u - 9u);
    EXPECT_NE(tree().itemForCode(44), nullptr);

    device(K40Path).setMiscByte(0x28, 0x20);
    tree().OnInitialUpdate();
    for (int code : optionalCodes)
        EXPECT_NE(tree().itemForCode(code), nullptr) << code;
    EXPECT_EQ(app().treeItemHandles().size(), 29u);

    // The bit cleared later: each of those items shows the dashboard.
    record();
    app().deviceData().Config28Bit5 = 0;
    for (int code : optionalCodes) {
        select(44); // away from the dashboard first
        calls.clear();
        select(code);
        EXPECT_EQ(calls, stops(3, 41) << QStringLiteral("activate 3")) << code;
        EXPECT_EQ(shownIndex(), 3) << code;
    }
}

TEST_F(NavigationTest, SmallerModelWhoseConfigurationBitGoesUnansweredOffersNoneOfItsOptionalItemsAndSaysSo)
{
    // The bit is set, so that an earlier answer would offer the items: the
    // tree is first built with it answered, then again with its read failing.
    const int optionalCodes[] = { 3, 31, 311, 32, 33, 34, 45, 46, 461 };
    const QString lost = QStringLiteral("CNavigationView: the configuration bit (byte 0x28) was not answered, the "
                                        "optional items are not offered; asked again in 20 s");
    const std::pair<const char*, SimFault> faults[] = { { "lost", SimFault::NoResponse },
        { "cut short", SimFault::ShortReply }, { "another variable's reply", SimFault::MiscOtherAddress } };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        QFile::remove(AppLog::filePath());
        start({ QStringLiteral("/dSim/K40/PV-102") });
        device(K40Path).setMiscByte(0x28, 0x20);
        tree().OnInitialUpdate();
        ASSERT_NE(tree().itemForCode(3), nullptr);
        EXPECT_FALSE(logTexts().contains(lost));

        // Both runs of optional items ask, and both go unanswered.
        SimTestHooks::faults(device(K40Path)).injectOnMiscByte(fault, 2, 0x28);
        device(K40Path).clearRequests();
        tree().OnInitialUpdate();
        EXPECT_EQ(device(K40Path).requestsFor(200).size(), 2u);
        for (int code : optionalCodes)
            EXPECT_EQ(tree().itemForCode(code), nullptr) << code;
        EXPECT_EQ(app().treeItemHandles().size(), 1u + 28u - 9u);
        EXPECT_EQ(app().deviceData().Config28Bit5, std::nullopt) << "no bit of the answer before";
        EXPECT_EQ(logTexts().count(lost), 2);
        m_app.reset();
    }
}

namespace
{
// The tree as a user reads it: each item's text indented by its depth.
QStringList shownTree(QTreeWidgetItem* item, int depth = 0)
{
    QStringList rows { QString(depth, QLatin1Char(' ')) + item->text(0) };
    for (int child = 0; child < item->childCount(); ++child)
        rows << shownTree(item->child(child), depth + 1);
    return rows;
}

const QStringList WholeK40Tree { "Serrat K40", " Dashboard", " Alarms", "  Alarm Status", "  Alarm Annunciators",
    "  Alarm Configuration", " Health", "  Valve Health", "   Friction Tolerance Settings", "  Positioner Health",
    "  Actuator Health", "  Control Health", " Diagnostic", "  Ramp Test", "   Compare", "  Step Test", "   Compare",
    "  HDRL", "   Compare", "  Data Logger", "  Trends", "  Partial Stroke Test", "   Compare", " Calibration",
    "  Actuator /Stroke /Friction", "  Stroke", "  Analog Input", " Configuration", "  Stroke Characterization" };

const QString BitLostLine = QStringLiteral("CNavigationView: the configuration bit (byte 0x28) was not answered, "
                                           "the optional items are not offered; asked again in 20 s");
// The read of the configuration byte as the device receives it.
const QString BitRead = QStringLiteral("C8 03 28 F6 FE");
}

// A K40 whose configuration bit went unanswered while the tree was built
// offers its optional items once a later ask is answered: the bit is asked
// again every 20 s, each unanswered ask is logged, and the items come in
// their tree order while the user's item and page stay as they were.
TEST_F(NavigationTest, SmallerModelAsksItsLostConfigurationBitAgainAndOffersTheItemsOnceAnswered)
{
    const struct {
        const char* name;
        int retriesUnanswered;
        SimFault retryFault; // on each unanswered retry
    } rows[] = {
        { "answered on the first retry", 0, SimFault::NoResponse },
        { "the first retry lost too", 1, SimFault::NoResponse },
        { "the first retry answered for another variable", 1, SimFault::MiscOtherAddress },
        { "two retries cut short", 2, SimFault::ShortReply },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(AppLog::filePath());
        SimTestHooks::reset();
        // Both runs of optional items ask while the tree is built.
        qputenv("STROKEWISE_SIM_FAULTS", "lose:byte:0x28*2");
        start({ QStringLiteral("/dSim/K40/PV-102") });
        qunsetenv("STROKEWISE_SIM_FAULTS");
        ASSERT_EQ(device(K40Path).miscByte(0x28), 0x20) << "the device has the bit set";
        EXPECT_EQ(tree().itemForCode(3), nullptr);
        EXPECT_EQ(tree().itemForCode(45), nullptr);
        EXPECT_EQ(app().treeItemHandles().size(), 1u + 28u - 9u);
        EXPECT_EQ(logTexts().count(BitLostLine), 2);

        // The user is on Step Test's comparison when the retries come.
        select(421);
        QTreeWidgetItem* selected = tree().currentItem();
        record();
        device(K40Path).clearRequests();
        for (int retry = 0; retry < row.retriesUnanswered; ++retry) {
            SimTestHooks::faults(device(K40Path)).injectOnMiscByte(row.retryFault, 1, 0x28);
            clock().advance(CNavigationView::BitRetryMs);
            EXPECT_EQ(tree().itemForCode(3), nullptr) << "retry " << retry;
            EXPECT_EQ(logTexts().count(BitLostLine), 3 + retry) << "retry " << retry;
        }
        clock().advance(CNavigationView::BitRetryMs);
        EXPECT_EQ(framesOf(200, K40Path).filter(BitRead).size(), row.retriesUnanswered + 1);
        EXPECT_EQ(logTexts().count(BitLostLine), 2 + row.retriesUnanswered) << "the answer is not logged as lost";

        EXPECT_EQ(shownTree(tree().topLevelItem(0)), WholeK40Tree);
        // The handles in the same order, the root first.
        std::vector<int> handleCodes;
        for (QTreeWidgetItem* item : app().treeItemHandles())
            handleCodes.push_back(item->data(0, Qt::UserRole).toInt());
        EXPECT_EQ(handleCodes, (std::vector<int> { 0, 1, 2, 21, 22, 23, 3, 31, 311, 32, 33, 34, 4, 41, 411, 42, 421,
                                   43, 431, 44, 45, 46, 461, 5, 51, 52, 53, 6, 61 }));
        EXPECT_EQ(app().treeItemHandles().front(), tree().topLevelItem(0));
        for (int code : { 3, 31, 46 })
            EXPECT_TRUE(tree().itemForCode(code)->isExpanded()) << code;
        // Nothing switched: the same item, the same page, no page stopped or activated.
        EXPECT_EQ(tree().currentItem(), selected);
        EXPECT_EQ(tree().selectedPageCode(), 421);
        EXPECT_EQ(shownIndex(), 22);
        EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();

        // The items offered now show their own pages.
        select(32);
        EXPECT_EQ(calls.back(), QStringLiteral("activate 31"));
        select(461);
        EXPECT_EQ(calls.back(), QStringLiteral("activate 35"));

        // Answered, the bit is not asked again.
        device(K40Path).clearRequests();
        clock().advance(3 * CNavigationView::BitRetryMs);
        EXPECT_TRUE(framesOf(200, K40Path).filter(BitRead).isEmpty());
        m_app.reset();
    }
    SimTestHooks::reset();
}

// A clear bit answered on a retry is the device's word that it has no
// optional items: none is offered, and the bit is not asked again.
TEST_F(NavigationTest, SmallerModelWhoseLostConfigurationBitIsAnsweredClearOffersNothingAndStopsAsking)
{
    qputenv("STROKEWISE_SIM_FAULTS", "lose:byte:0x28*2");
    start({ QStringLiteral("/dSim/K40/PV-102") });
    qunsetenv("STROKEWISE_SIM_FAULTS");
    const QStringList treeBefore = shownTree(tree().topLevelItem(0));
    ASSERT_EQ(treeBefore.size(), 20);
    select(44);
    record();
    device(K40Path).setMiscByte(0x28, 0x00);
    device(K40Path).clearRequests();
    clock().advance(CNavigationView::BitRetryMs);
    EXPECT_EQ(framesOf(200, K40Path).filter(BitRead), QStringList { BitRead });
    EXPECT_EQ(shownTree(tree().topLevelItem(0)), treeBefore);
    EXPECT_EQ(logTexts().count(BitLostLine), 2) << "answered, not lost";

    device(K40Path).clearRequests();
    clock().advance(5 * CNavigationView::BitRetryMs);
    EXPECT_TRUE(framesOf(200, K40Path).filter(BitRead).isEmpty());
    EXPECT_EQ(shownTree(tree().topLevelItem(0)), treeBefore);
    EXPECT_EQ(tree().selectedPageCode(), 44);
    EXPECT_TRUE(calls.isEmpty()) << calls.join(", ").toStdString();
}

// An item the device offered stays its page when a later read of the bit,
// made by another page, goes unanswered.
TEST_F(NavigationTest, SmallerModelsOfferedItemOpensItsPageAfterALaterReadOfTheBitIsLost)
{
    start({ QStringLiteral("/dSim/K40/PV-102") });
    ASSERT_NE(tree().itemForCode(33), nullptr);
    SimTestHooks::faults(device(K40Path)).injectOnMiscByte(SimFault::NoResponse, 1, 0x28);
    ASSERT_EQ(app().misc().ReadMiscByte28Bit5(), std::nullopt);
    select(33);
    EXPECT_EQ(shownIndex(), 32) << "Actuator Health, not the dashboard";
    EXPECT_EQ(tree().selectedPageCode(), 33);
}

TEST_F(NavigationTest, LargerModelTreeIsWhollyOpenWithItsCodes)
{
    startK90();
    EXPECT_EQ(app().treeItemHandles().size(), 29u);
    QStringList expanded;
    for (QTreeWidgetItem* item : app().treeItemHandles()) {
        if (item->isExpanded())
            expanded << item->text(0);
    }
    EXPECT_EQ(expanded,
        QStringList({ "Serrat K90", "Dashboard", "Alarms", "Health", "Valve Health", "Diagnostic", "Ramp Test",
            "Step Test", "HDRL", "Partial Stroke Test", "Calibration", "Configuration" }));
    QTreeWidgetItem* compare = tree().itemForCode(431);
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->text(0), QStringLiteral("Compare"));
    EXPECT_EQ(compare->parent()->text(0), QStringLiteral("HDRL"));
    EXPECT_EQ(tree().itemForCode(51)->text(0), QStringLiteral("Actuator /Stroke /Friction"));
    EXPECT_EQ(tree().selectedPageCode(), 1) << "start-up selects the dashboard";
}

TEST_F(NavigationTest, SelectionAskedForDuringASwitchRunsAfterIt)
{
    startK90();
    record();
    // A test page that hands back to the diagnostics hub from its StopTimers.
    bool handedBack = false;
    pages[37]->onStop = [&] {
        if (!handedBack) {
            handedBack = true;
            select(4);
        }
    };
    select(42);
    EXPECT_EQ(calls.back(), QStringLiteral("activate 21")) << "the user's page comes first";
    EXPECT_EQ(shownIndex(), 21);
    EXPECT_EQ(calls.filter(QStringLiteral("activate")).size(), 1);

    calls.clear();
    processEvents();
    EXPECT_EQ(calls, stops(3, 40) << QStringLiteral("activate 20"));
    EXPECT_EQ(shownIndex(), 20);
    EXPECT_EQ(tree().selectedPageCode(), 4);
}

TEST_F(NavigationTest, SelectionAskedForDuringASwitchToThatSameItemIsNotRunAgain)
{
    startK90();
    record();
    // The user chooses the hub while a test page that hands back to it is shown.
    bool handedBack = false;
    pages[37]->onStop = [&] {
        if (!handedBack) {
            handedBack = true;
            select(4);
        }
    };
    select(4);
    EXPECT_EQ(calls.back(), QStringLiteral("activate 20"));
    calls.clear();
    processEvents();
    EXPECT_TRUE(calls.isEmpty()) << "the hub is shown once";
    EXPECT_EQ(shownIndex(), 20);
    // Reselecting the shown item outside a switch still activates it again.
    select(4);
    EXPECT_EQ(calls.back(), QStringLiteral("activate 20"));
}

TEST_F(NavigationTest, SelectionAskedForDuringASwitchWaitsOutTheTransactionsAfterIt)
{
    // At a real device's pace the window repaints inside each transaction; a
    // selection queued during a switch still waits for the event loop, not
    // for the first transaction after the switch.
    startAtHartPace({ QStringLiteral("/dSim/K90/PV-101") });
    record();
    bool handedBack = false;
    pages[37]->onStop = [&] {
        if (!handedBack) {
            handedBack = true;
            select(4);
        }
    };
    select(42);
    calls.clear();
    // The handler that switched goes on with the device.
    app().dispatch().DispatchRead(202);
    EXPECT_TRUE(calls.isEmpty()) << "no switch inside the transaction";

    processEvents();
    EXPECT_EQ(calls, stops(3, 40) << QStringLiteral("activate 20"));
    EXPECT_EQ(tree().selectedPageCode(), 4);
}
