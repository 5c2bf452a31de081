/*
 * Runs a row of tabs on a QTabBar and turns its change signal into the owner's two notifications.
 * The bar has already switched when the owner is asked, so a refusal switches it back to the tab
 * remembered in m_kept. Methods that change tabs from code hold the bar's signals and then bring
 * m_kept up to date themselves. A new method that moves the current tab must do both, or the owner
 * hears of it and a later refusal returns to the wrong tab.
 */
#include "ui/CTabCtrl.h"

#include "ui/UiWidget.h"

#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace
{
class UiTabWidget : public VdWidget<QTabBar>
{
public:
    using VdWidget<QTabBar>::VdWidget;
    int m_kept = -1; // the tab before the user's change
    // Set while a refused change is undone: setCurrentIndex emits currentChanged again, and
    // without the flag the owner would be asked about the way back.
    bool m_reverting = false;
};

UiTabWidget* tabsOf(QWidget* widget)
{
    return dynamic_cast<UiTabWidget*>(widget);
}
} // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysTabControl32", nullptr, style, rect, parent, id);
}

QWidget* CTabCtrl::CreateWidget(LPCTSTR, DWORD, QWidget* parent)
{
    auto* tabs = new UiTabWidget(parent);
    tabs->setExpanding(false);
    tabs->setDrawBase(true);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [tabs](int index) {
        CWnd* wnd = vdui::windowOf(tabs);
        if (!wnd || tabs->m_reverting)
            return;
        NMHDR asking{};
        if (VdWindowAccess::notify(wnd, &asking, TCN_SELCHANGING) != 0)
        {
            // Refused: the old tab comes back.
            tabs->m_reverting = true;
            tabs->setCurrentIndex(tabs->m_kept);
            tabs->m_reverting = false;
            return;
        }
        // Updated before the owner is told, so a tab change made while it handles TCN_SELCHANGE
        // starts from the new tab.
        tabs->m_kept = index;
        NMHDR told{};
        VdWindowAccess::notify(wnd, &told, TCN_SELCHANGE);
    });
    return tabs;
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text)
{
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, TCITEM* item)
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || !item || index < 0)
        return -1;
    const QSignalBlocker quiet(tabs);
    // With three tabs, index 9 becomes 3 and the tab is appended; the answer is 3 too.
    index = std::min(index, tabs->count());
    tabs->insertTab(index, (item->mask & TCIF_TEXT) ? vdui::toQt(item->pszText) : QString());
    tabs->setTabData(index, QVariant::fromValue<qlonglong>((item->mask & TCIF_PARAM) ? item->lParam : 0));
    // The current index may have moved: the first tab becomes current by itself, and one inserted
    // before the current tab shifts it.
    tabs->m_kept = tabs->currentIndex();
    return index;
}

BOOL CTabCtrl::DeleteItem(int index)
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || index < 0 || index >= tabs->count())
        return FALSE;
    const QSignalBlocker quiet(tabs);
    tabs->removeTab(index);
    tabs->m_kept = tabs->currentIndex();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs)
        return FALSE;
    const QSignalBlocker quiet(tabs);
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // No tab is left to go back to, which is the state of a new bar.
    tabs->m_kept = -1;
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    UiTabWidget* tabs = tabsOf(widget());
    return tabs ? tabs->count() : 0;
}

int CTabCtrl::GetCurSel() const
{
    UiTabWidget* tabs = tabsOf(widget());
    return tabs ? tabs->currentIndex() : -1;
}

int CTabCtrl::SetCurSel(int index)
{
    UiTabWidget* tabs = tabsOf(widget());
    // A bad index leaves the current tab alone, but -1 is also the previous tab of an empty bar.
    if (!tabs || index < 0 || index >= tabs->count())
        return -1;
    const int previous = tabs->currentIndex();
    const QSignalBlocker quiet(tabs);
    tabs->setCurrentIndex(index);
    tabs->m_kept = index;
    return previous;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || !item || index < 0 || index >= tabs->count())
        return FALSE;
    if (item->mask & TCIF_PARAM)
        item->lParam = static_cast<LPARAM>(tabs->tabData(index).toLongLong());
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        const std::wstring text = tabs->tabText(index).toStdWString();
        // One place is kept for the terminator: a cchTextMax of 4 takes at most three characters
        // and the closing zero.
        const size_t n = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(text.c_str(), n, item->pszText);
        item->pszText[n] = L'\0';
    }
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, TCITEM* item)
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || !item || index < 0 || index >= tabs->count())
        return FALSE;
    if (item->mask & TCIF_TEXT)
        tabs->setTabText(index, vdui::toQt(item->pszText));
    if (item->mask & TCIF_PARAM)
        tabs->setTabData(index, QVariant::fromValue<qlonglong>(item->lParam));
    return TRUE;
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || !rect || index < 0 || index >= tabs->count())
        return FALSE;
    // QRect's right() lies on the last pixel, whereas RECT's right is one past it, so the edges
    // are built from left plus width and top plus height.
    const QRect r = tabs->tabRect(index);
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const
{
    UiTabWidget* tabs = tabsOf(widget());
    if (!tabs || !rect)
        return;
    // The tabs' row above a page framed by two pixels.
    const int row = tabs->sizeHint().height();
    const int frame = 2;
    // The two branches undo each other. With a row of 20, larger FALSE turns 0,0,200,100 into
    // 2,22,198,98, and TRUE turns that back.
    if (larger)
    {
        rect->left -= frame;
        rect->right += frame;
        rect->bottom += frame;
        rect->top -= row + frame;
    }
    else
    {
        rect->left += frame;
        rect->right -= frame;
        rect->bottom -= frame;
        rect->top += row + frame;
    }
}
