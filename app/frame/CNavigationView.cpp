#include "CNavigationView.h"

#include "CMainFrame.h"
#include "CMySplitterWnd.h"
#include "CSerratK90ClipwellApp.h"
#include "PageRegistry.h"

#include "ui/FormPage.h"
#include "ui/HandlerGuard.h"
#include "ui/TimerService.h"
#include "ui/TransactionScope.h"

#include <QMetaObject>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

namespace
{
// Guarantees the switch flag drops however the switch ends.
struct SwitchScope {
    explicit SwitchScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~SwitchScope() { m_flag = false; }
    bool& m_flag;
};
}

CNavigationView::CNavigationView(CSerratK90ClipwellApp& app, QWidget* parent)
    : QTreeWidget(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("CNavigationView"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setMinimumSize(0, 0);
    connect(this, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { onCurrentItemChanged(current); });
}

CNavigationView::~CNavigationView()
{
    TimerService::instance().kill(this, BitRetryTimerId);
}

int CNavigationView::PageIndexForCode(int pageCode)
{
    const PageRow* row = PageRegistry::rowForCode(pageCode);
    return row ? row->slot : 0;
}

bool CNavigationView::IsGatedCode(int pageCode)
{
    const PageRow* row = PageRegistry::rowForCode(pageCode);
    return row && (row->flags & OptionalOnK40);
}

std::optional<bool> CNavigationView::offersOptionalItems()
{
    DeviceData& data = m_app.deviceData();
    if (data.DeviceType != 6)
        return true;
    // Only the device's answer offers them, or says they are not there.
    const std::optional<uint8_t> configured = m_app.misc().ReadMiscByte28Bit5();
    if (!configured) {
        m_app.WriteLog(QStringLiteral("CNavigationView: the configuration bit (byte 0x28) was not answered, the "
                                      "optional items are not offered; asked again in 20 s"));
        return std::nullopt;
    }
    return *configured != 0;
}

void CNavigationView::OnInitialUpdate()
{
    TimerService::instance().kill(this, BitRetryTimerId);
    m_bAskBitAgain = false;
    clear();
    const bool isK40 = m_app.deviceData().DeviceType == 6;
    // Without a device reached the pages stay for its files, under a root
    // that names no model: none was read.
    const QString model = isK40 ? QStringLiteral("Serrat K40") : QStringLiteral("Serrat K90");
    auto* root = new QTreeWidgetItem(this, { m_app.DeviceReached() ? model : NoDeviceRootText });
    std::vector<QTreeWidgetItem*>& handles = m_app.treeItemHandles();
    handles = { root };

    // The smaller model's optional items come in two runs (the Health branch,
    // then Trends and Partial Stroke Test); the configuration bit is read for each.
    bool offered = true;
    bool previousOptional = false;
    std::array<QTreeWidgetItem*, 4> parents { root, nullptr, nullptr, nullptr };
    std::vector<QTreeWidgetItem*> toExpand { root };
    for (const PageRow& row : PageRegistry::rows()) {
        if (row.treeCode == 0)
            continue;
        const bool optional = row.flags & OptionalOnK40;
        if (optional && !previousOptional) {
            const std::optional<bool> answer = offersOptionalItems();
            offered = answer.value_or(false);
            if (!answer)
                m_bAskBitAgain = true;
        }
        previousOptional = optional;
        if (optional && !offered)
            continue;
        auto* item = new QTreeWidgetItem(parents[row.treeDepth - 1], { QString::fromLatin1(row.treeText) });
        item->setData(0, Qt::UserRole, row.treeCode);
        parents[row.treeDepth] = item;
        handles.push_back(item);
        if (row.flags & Expanded)
            toExpand.push_back(item);
    }
    for (QTreeWidgetItem* item : toExpand)
        item->setExpanded(true);
    if (m_bAskBitAgain) {
        TimerService::instance().arm(this, BitRetryTimerId, BitRetryMs, [this] {
            HandlerGuard::run(QStringLiteral("CNavigationView OnTimer"), [this] { askConfigurationBitAgain(); });
        });
    }

    if (CMainFrame* frame = m_app.mainFrame()) {
        frame->document().SetTitle(m_app.documentTitle().toQString());
        frame->SetFrameTitle(CMainFrame::ApplicationTitle);
    }
}

void CNavigationView::askConfigurationBitAgain()
{
    const std::optional<bool> answer = offersOptionalItems();
    if (!answer)
        return;
    // Answered: a clear bit is the device's word that there are none.
    TimerService::instance().kill(this, BitRetryTimerId);
    m_bAskBitAgain = false;
    if (*answer)
        insertOptionalItems();
}

void CNavigationView::insertOptionalItems()
{
    std::vector<QTreeWidgetItem*>& handles = m_app.treeItemHandles();
    if (handles.empty())
        return;
    std::map<int, QTreeWidgetItem*> present;
    for (QTreeWidgetItem* item : handles)
        if (item)
            present[item->data(0, Qt::UserRole).toInt()] = item;

    // Walked in tree order: each item goes after the siblings walked before
    // it, so an item already there keeps its place and a new one takes its
    // own. Inserting moves neither the current item nor the page shown.
    std::array<QTreeWidgetItem*, 4> parents { handles.front(), nullptr, nullptr, nullptr };
    std::array<int, 4> nextChild {};
    std::vector<QTreeWidgetItem*> toExpand;
    for (const PageRow& row : PageRegistry::rows()) {
        if (row.treeCode == 0)
            continue;
        QTreeWidgetItem* parent = parents[row.treeDepth - 1];
        QTreeWidgetItem* item = present.count(row.treeCode) ? present[row.treeCode] : nullptr;
        if (!item && parent && (row.flags & OptionalOnK40)) {
            item = new QTreeWidgetItem({ QString::fromLatin1(row.treeText) });
            item->setData(0, Qt::UserRole, row.treeCode);
            parent->insertChild(nextChild[row.treeDepth - 1], item);
            if (row.flags & Expanded)
                toExpand.push_back(item);
        }
        if (item)
            ++nextChild[row.treeDepth - 1];
        parents[row.treeDepth] = item;
        nextChild[row.treeDepth] = 0;
    }
    for (QTreeWidgetItem* item : toExpand)
        item->setExpanded(true);

    // The handles in tree order again, the root first.
    QTreeWidgetItem* root = handles.front();
    handles.clear();
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        handles.push_back(item);
        for (int child = 0; child < item->childCount(); ++child)
            walk(item->child(child));
    };
    walk(root);
}

QTreeWidgetItem* CNavigationView::itemForCode(int pageCode) const
{
    for (QTreeWidgetItem* item : m_app.treeItemHandles()) {
        if (item && item->data(0, Qt::UserRole).toInt() == pageCode && pageCode != 0)
            return item;
    }
    return nullptr;
}

int CNavigationView::selectedPageCode() const
{
    const QTreeWidgetItem* item = currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void CNavigationView::SelectItem(QTreeWidgetItem* item)
{
    if (!item || item->treeWidget() != this)
        return;
    if (m_bSwitching) {
        // The switch under way may itself have shown the item asked for (a test
        // page handing back to the hub while the user chose the hub): that item
        // is already selected, and selecting it again would activate its page
        // a second time.
        afterSwitch([this, item] {
            if (item != currentItem())
                SelectItem(item);
        });
        return;
    }
    if (item == currentItem())
        OnSelchanged(item);
    else
        setCurrentItem(item);
}

void CNavigationView::onCurrentItemChanged(QTreeWidgetItem* current)
{
    if (!current)
        return;
    if (m_bSwitching) {
        afterSwitch([this, current] { OnSelchanged(current); });
        return;
    }
    // Taken while the device is asked (between two exchanges of a page's
    // reads): the page switches once the reads give way.
    if (TransactionScope::inProgress()) {
        TransactionScope::runOutside(
            this, [this, current] { OnSelchanged(current); }, TransactionScope::Origin::User);
        return;
    }
    OnSelchanged(current);
}

void CNavigationView::afterSwitch(std::function<void()> selection)
{
    // The event loop also turns inside the switch's own transactions, to
    // repaint; a selection must not start a switch there.
    // Made by the user while the switch's reads waited, it is held at once,
    // so that those reads give way to it.
    if (TransactionScope::inProgress()) {
        TransactionScope::runOutside(this, std::move(selection), TransactionScope::Origin::User);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, selection = std::move(selection)] { TransactionScope::runOutside(this, selection); },
        Qt::QueuedConnection);
}

void CNavigationView::OnSelchanged(QTreeWidgetItem* item)
{
    const int code = item ? item->data(0, Qt::UserRole).toInt() : 0;
    if (PageIndexForCode(code) == 0)
        return;
    if (!pageShownMayBeLeft(item))
        return;
    SwitchScope scope(m_bSwitching);
    m_shownItem = item;
    switchTo(code);
}

bool CNavigationView::pageShownMayBeLeft(QTreeWidgetItem* item)
{
    FormPage* shown = m_shownSlot > 0 ? m_app.pageTable()[m_shownSlot] : nullptr;
    const PageRow* row = PageRegistry::rowForCode(item->data(0, Qt::UserRole).toInt());
    if (!shown || item == m_shownItem || (row && row->slot == m_shownSlot))
        return true;
    bool may = true;
    shown->guard("mayLeave", [shown, &may] { may = shown->mayLeave(); });
    if (may)
        return true;
    // The user stays: the tree says so, without showing the page again.
    if (m_shownItem && m_shownItem->treeWidget() == this) {
        const QSignalBlocker quiet(this);
        setCurrentItem(m_shownItem);
    }
    return false;
}

void CNavigationView::switchTo(int pageCode)
{
    const DeviceData& data = m_app.deviceData();
    const int home = PageRegistry::homeSlot();
    // The tree holds an optional item only when the device said it has it.
    // A later answer that the bit is clear takes it back; a later read of it
    // that went unanswered takes back nothing.
    const bool saidClear = data.DeviceType == 6 && data.Config28Bit5 == uint8_t(0);
    if (IsGatedCode(pageCode) && (saidClear || !itemForCode(pageCode))) {
        showPage(home, false);
        activate(home);
        setFocus();
        return;
    }
    const PageRow& row = *PageRegistry::rowForCode(pageCode);
    const bool focusFirst = row.flags & FocusFirst;
    showPage(row.slot, row.flags & SwapFirst);
    if (focusFirst)
        setFocus();
    activate(row.slot);
    if (!focusFirst)
        setFocus();
}

void CNavigationView::showPage(int index, bool swapFirst)
{
    CMySplitterWnd* splitter = m_app.pageSplitter();
    if (swapFirst && splitter)
        splitter->ReplaceView(0, 1, index);
    StopAllPages();
    if (!swapFirst && splitter)
        splitter->ReplaceView(0, 1, index);
}

void CNavigationView::activate(int index)
{
    m_shownSlot = index;
    if (FormPage* page = m_app.pageTable()[index])
        page->guard("ActivatePage", [page] { page->ActivatePage(); });
}

void CNavigationView::StopAllPages()
{
    const bool isK40 = m_app.deviceData().DeviceType == 6;
    CSerratK90ClipwellApp::PageTable& pages = m_app.pageTable();
    for (int slot = 1; slot < PageRegistry::SlotCount; ++slot) {
        const PageRow* row = PageRegistry::rowForSlot(slot);
        if (!row || (row->flags & Pane) || ((row->flags & StoppedOnK40Only) && !isK40))
            continue;
        if (FormPage* page = pages[slot])
            page->guard("StopTimers", [page] { page->StopTimers(); });
    }
}

#include "moc_CNavigationView.cpp"
