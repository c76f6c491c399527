#pragma once

#include <QTreeWidget>

#include <functional>
#include <optional>

class CSerratK90ClipwellApp;
class CMySplitterWnd;
class FormPage;

// The navigation tree, the one way between pages: selecting an item stops
// every page's timers, swaps the item's page into the page pane and
// activates it. Each item carries its PageCode, which also is its help
// context. A selection asked for while a switch is still running (a page's
// StopTimers handing back to the diagnostics hub) waits until that switch is
// over and then runs.
//
// On the smaller model the optional items follow the device's configuration
// bit. When its read goes unanswered the items are not offered, the loss is
// logged, and the bit is asked again on a timer of its own until the device
// answers: a set bit then inserts the items in their tree order, leaving the
// selection and the page shown as they are; a clear one offers nothing.
class CNavigationView : public QTreeWidget
{
    Q_OBJECT

public:
    CNavigationView(CSerratK90ClipwellApp& app, QWidget* parent = nullptr);
    ~CNavigationView() override;

    static constexpr int BitRetryTimerId = 700;
    // As often as a page's status strip is refreshed.
    static constexpr int BitRetryMs = 20000;

    // The root's text when start-up reached no device.
    static inline const QString NoDeviceRootText = QStringLiteral("No device");

    // The page index of a PageCode, or 0 for a code that is not in the tree.
    static int PageIndexForCode(int pageCode);
    // On the smaller model without Config28Bit5 these codes show the dashboard.
    static bool IsGatedCode(int pageCode);

    // Builds the tree (root and items by model) and sets the titles.
    void OnInitialUpdate();

    // Selects an item as the caret, which runs the switch; a handle that is
    // not in the tree does nothing.
    void SelectItem(QTreeWidgetItem* item);
    // The handle of the item with that code, or nullptr.
    QTreeWidgetItem* itemForCode(int pageCode) const;
    // The PageCode of the selected item (0 for the root or none).
    int selectedPageCode() const;

    // Runs the switch for the item (what a selection change does).
    void OnSelchanged(QTreeWidgetItem* item);
    // StopTimers of every page but the panes, in slot order; the zero supply
    // page only on the smaller model.
    void StopAllPages();

    bool switchInProgress() const { return m_bSwitching; }

private:
    void onCurrentItemChanged(QTreeWidgetItem* current);
    // Queues a selection asked for during a switch, to run once it is over.
    void afterSwitch(std::function<void()> selection);
    void switchTo(int pageCode);
    void showPage(int index, bool swapFirst);
    void activate(int index);
    // Whether the optional items are offered: always on the larger model;
    // on the smaller, the configuration bit as the device answers it, or
    // none (logged) when the read goes unanswered.
    std::optional<bool> offersOptionalItems();
    // The retry's tick: one read of the bit, and the items if it is set.
    void askConfigurationBitAgain();
    // Inserts every optional item not in the tree, each under its parent at
    // its place in the tree order; the handles stay in tree order.
    void insertOptionalItems();

    // Whether the page shown may be left for `item`'s (FormPage::mayLeave);
    // when not, the tree shows the page's item again.
    bool pageShownMayBeLeft(QTreeWidgetItem* item);

    CSerratK90ClipwellApp& m_app;
    // The page in the pane, by its slot, and the tree item that showed it.
    int m_shownSlot = 0;
    QTreeWidgetItem* m_shownItem = nullptr;
    bool m_bSwitching = false;
    bool m_bAskBitAgain = false;
};
