/*
 * Keeps menus as plain item tables and turns them into Qt popups only when one is shown. A menu's
 * handle is the address of its CMenu object, and submenus are CMenu objects freed with the table
 * that holds them. Editing calls look an item up by id or position, then change the table.
 * TrackPopupMenu builds a temporary QMenu tree from the tables, runs it, and answers the chosen id
 * or sends it to the owner. A menu must be created, loaded or attached before items go in, since
 * InsertMenu fails without a handle.
 */
#include "ui/CMenu.h"

#include "ui/CWnd.h"
#include "ui/UiGdi.h"
#include "ui/UiWidget.h"
#include "ui/VdUiResources.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <vector>

IMPLEMENT_DYNAMIC(CMenu, CObject)

struct CMenuData
{
    // Copying or erasing an Item does not free its submenu, so whoever drops an entry must delete
    // the submenu or hand it on.
    struct Item
    {
        UINT id = 0;
        CString text;
        UINT flags = 0;
        CMenu* submenu = nullptr; // owned
        ULONG_PTR data = 0;       // the data word of an owner-drawn item
    };
    std::vector<Item> items;
    // The object that sizes and paints the owner-drawn items: the one attached last, or null
    // for the menu itself.
    CMenu* drawer = nullptr;

    ~CMenuData() { clear(); }
    void clear()
    {
        for (Item& item : items)
            delete item.submenu;
        items.clear();
    }
    // The item by command id (searching submenus) or by position; null when none.
    Item* find(UINT key, UINT flags)
    {
        if (flags & MF_BYPOSITION)
            return key < items.size() ? &items[key] : nullptr;
        // Depth-first, so the first match in menu order wins when an id occurs twice; popups and
        // separators do not match by id. The pointer found is valid only until its list changes.
        for (Item& item : items)
        {
            if (!(item.flags & MF_POPUP) && !(item.flags & MF_SEPARATOR) && item.id == key)
                return &item;
            if (item.submenu)
                if (Item* inner = item.submenu->m_data->find(key, flags))
                    return inner;
        }
        return nullptr;
    }
    // The list that holds the item and its index there.
    bool locate(UINT key, UINT flags, std::vector<Item>*& list, size_t& index)
    {
        // Unlike find, this hands out the vector itself, so callers can insert or erase beside the
        // item even when it lies in a nested submenu. Both outputs are written only on success.
        if (flags & MF_BYPOSITION)
        {
            if (key >= items.size())
                return false;
            list = &items;
            index = key;
            return true;
        }
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (!(items[i].flags & (MF_POPUP | MF_SEPARATOR)) && items[i].id == key)
            {
                list = &items;
                index = i;
                return true;
            }
            if (items[i].submenu && items[i].submenu->m_data->locate(key, flags, list, index))
                return true;
        }
        return false;
    }
};

CMenu::CMenu() : m_data(new CMenuData), m_ownData(m_data) {}

CMenu::~CMenu()
{
    // While attached, m_data belongs to another menu, whose drawer must not keep pointing here;
    // after Detach only this object's own table is left to free.
    Detach();
    delete m_ownData;
}

// Shares the owner's table instead of copying it, so the owner must stay alive until Detach, which
// still touches that table. The latest object attached takes over the drawing.
BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !menu)
        return FALSE;
    m_data = FromHandle(menu)->m_data;
    m_data->drawer = this;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    if (m_data == m_ownData)
        return nullptr; // not attached: this object's own menu stays with it
    HMENU menu = m_hMenu;
    // A later attachment may have taken over the drawing, so only this object's own claim is
    // cleared; an earlier handler is not put back.
    if (m_data->drawer == this)
        m_data->drawer = nullptr;
    m_data = m_ownData;
    m_hMenu = nullptr;
    return menu;
}

void CMenu::MeasureItem(MEASUREITEMSTRUCT*)
{
}

void CMenu::DrawItem(DRAWITEMSTRUCT*)
{
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    m_data->clear();
    // The address serves as the handle, so the object must stay alive while the handle is in use.
    m_hMenu = reinterpret_cast<HMENU>(this);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

namespace
{
// Fills the menu from the table's items of `depth` starting at `at`; answers the next index.
size_t fillMenuFromTable(CMenu& menu, const std::vector<vdhost::UiMenuItem>& table, size_t at, int depth)
{
    // The flat table encodes nesting by depth: for depths 0, 1, 1, 0 with a popup first, the
    // recursive call consumes entries 1 and 2 and answers 3, where this level goes on. A shallower
    // entry ends the level.
    while (at < table.size() && table[at].depth >= depth)
    {
        const vdhost::UiMenuItem& item = table[at];
        if (item.depth > depth)
        {
            ++at; // an item deeper than its popup allows is skipped
            continue;
        }
        ++at;
        if (item.flags & MF_POPUP)
        {
            auto* submenu = new CMenu;
            submenu->CreatePopupMenu();
            at = fillMenuFromTable(*submenu, table, at, depth + 1);
            menu.AppendMenu(item.flags, reinterpret_cast<UINT_PTR>(submenu->m_hMenu), item.text);
        }
        else
            menu.AppendMenu(item.flags, item.id, item.text);
    }
    return at;
}
} // namespace

BOOL CMenu::LoadMenu(UINT id)
{
    std::vector<vdhost::UiMenuItem> table;
    if (m_hMenu || !vdhost::findMenu(vdhost::currentUiResourceModule(), id, table))
        return FALSE;
    CreateMenu();
    fillMenuFromTable(*this, table, 0, 0);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    if (m_data != m_ownData)
        return FromHandle(Detach())->DestroyMenu(); // the menu the handle stands for goes
    m_data->clear();
    m_hMenu = nullptr;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text)
{
    return InsertMenu(static_cast<UINT>(-1), flags | MF_BYPOSITION, id, text);
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    if (!m_hMenu)
        return FALSE;
    CMenuData::Item item;
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
    // For owner-drawn items the pointer is only a number to keep; it is not read as text here.
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else
        item.text = text ? CString(text) : CString();
    if (flags & MF_POPUP)
    {
        item.submenu = CMenu::FromHandle(reinterpret_cast<HMENU>(id));
        if (!item.submenu || item.submenu == this)
            return FALSE;
    }
    else
        item.id = static_cast<UINT>(id);
    std::vector<CMenuData::Item>* list = &m_data->items;
    size_t index = list->size();
    // With three items, position 1 puts the new one second and position 7 puts it last. A command
    // id instead places it before that command, in whichever submenu holds it.
    if (flags & MF_BYPOSITION)
        index = position < list->size() ? position : list->size();
    else if (!m_data->locate(position, MF_BYCOMMAND, list, index))
    {
        list = &m_data->items;
        index = list->size(); // no such command: appended, as the window system does
    }
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), item);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, LPCTSTR text)
{
    std::vector<CMenuData::Item>* list = nullptr;
    size_t index = 0;
    if (!m_hMenu || !m_data->locate(position, flags & MF_BYPOSITION, list, index))
        return FALSE;
    CMenuData::Item& item = (*list)[index];
    CMenu* submenu = nullptr;
    if (flags & MF_POPUP)
    {
        submenu = CMenu::FromHandle(reinterpret_cast<HMENU>(id));
        // Comparing tables rather than addresses also refuses the owner's handle when this object
        // is merely attached to that owner's menu. Nothing has changed yet, so the item stays
        // intact.
        if (!submenu || submenu->m_data == m_data)
            return FALSE;
    }
    // Passing the item's current submenu back must not delete it, as the same pointer is stored
    // again below.
    if (item.submenu != submenu)
        delete item.submenu;
    item.submenu = submenu;
    item.id = submenu ? 0 : static_cast<UINT>(id);
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
    item.text = CString();
    item.data = 0;
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text)
        item.text = text;
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    std::vector<CMenuData::Item>* list = nullptr;
    size_t index = 0;
    if (!m_hMenu || !m_data->locate(position, flags, list, index))
        return FALSE;
    delete (*list)[index].submenu;
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    std::vector<CMenuData::Item>* list = nullptr;
    size_t index = 0;
    if (!m_hMenu || !m_data->locate(position, flags, list, index))
        return FALSE;
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index)); // the submenu is the caller's now
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_data->items.size())
        return nullptr;
    return m_data->items[static_cast<size_t>(position)].submenu;
}

int CMenu::GetMenuItemCount() const
{
    return m_hMenu ? static_cast<int>(m_data->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_data->items.size())
        return static_cast<UINT>(-1);
    const CMenuData::Item& item = m_data->items[static_cast<size_t>(position)];
    if (item.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int CMenu::GetMenuString(UINT key, CString& text, UINT flags) const
{
    CMenuData::Item* item = m_data->find(key, flags);
    text = item ? item->text : CString();
    return text.GetLength();
}

UINT CMenu::CheckMenuItem(UINT key, UINT check)
{
    // The second argument carries the lookup mode and the new state together: MF_BYPOSITION |
    // MF_CHECKED with key 2 ticks the third item. MF_UNCHECKED is 0, so passing it clears the
    // mark.
    CMenuData::Item* item = m_data->find(key, check & MF_BYPOSITION);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT key, UINT enable)
{
    CMenuData::Item* item = m_data->find(key, enable & MF_BYPOSITION);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::GetMenuState(UINT key, UINT flags) const
{
    CMenuData::Item* item = m_data->find(key, flags);
    if (!item)
        return static_cast<UINT>(-1);
    UINT state = item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW);
    // The submenu's item count goes above the low byte: a plain popup holding 3 items answers
    // 0x310, which is MF_POPUP plus 3 << 8.
    if (item->submenu)
        state |= static_cast<UINT>(item->submenu->GetMenuItemCount()) << 8;
    return state;
}

namespace
{
// An owner-drawn item in a popup: the menu's handler sizes and paints it. Mouse and key input
// fall through to the popup, which activates the item as any other.
class OwnerDrawnMenuItem : public QWidget
{
public:
    // Id, flags and data word are copied, so the widget keeps no reference to the Item; the
    // handler is kept as a pointer and must live while the popup is shown.
    OwnerDrawnMenuItem(QMenu* popup, QAction* action, CMenu* handler, HMENU menu, const CMenuData::Item& item)
        : QWidget(popup), m_popup(popup), m_action(action), m_handler(handler), m_menu(menu), m_id(item.id),
          m_flags(item.flags), m_data(item.data)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The highlight depends on the popup's active action, so a hover change repaints;
        // otherwise the item left behind could keep its selected look.
        QObject::connect(popup, &QMenu::hovered, this, [this] { update(); });
    }
    QSize sizeHint() const override
    {
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = m_id;
        measure.itemData = m_data;
        m_handler->MeasureItem(&measure);
        return QSize(static_cast<int>(measure.itemWidth), static_cast<int>(measure.itemHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CDC dc;
        CDCAccess::borrow(dc, &painter);
        CDCAccess::setBaseFont(dc, font());
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = m_id;
        draw.itemAction = ODA_DRAWENTIRE;
        if (m_popup->activeAction() == m_action)
            draw.itemState |= ODS_SELECTED;
        if (m_flags & (MF_GRAYED | MF_DISABLED))
            draw.itemState |= ODS_GRAYED;
        if (m_flags & MF_CHECKED)
            draw.itemState |= ODS_CHECKED;
        draw.hwndItem = reinterpret_cast<HWND>(m_menu);
        draw.hDC = dc.m_hDC;
        draw.rcItem = RECT{0, 0, width(), height()};
        draw.itemData = m_data;
        m_handler->DrawItem(&draw);
        CDCAccess::end(dc);
    }

private:
    QMenu* m_popup;
    QAction* m_action;
    CMenu* m_handler;
    HMENU m_menu;
    UINT m_id;
    UINT m_flags;
    ULONG_PTR m_data;
};

void buildQtMenu(QMenu* qtMenu, const CMenuData& data, HMENU handle)
{
    // Each level picks its own handler: an object attached to the parent menu does not thereby
    // paint the items of a submenu.
    CMenu* handler = data.drawer ? data.drawer : CMenu::FromHandle(handle);
    for (const CMenuData::Item& item : data.items)
    {
        QMenu* sub = nullptr;
        if (item.submenu)
        {
            // Parented to the enclosing popup, so the whole tree is destroyed with the popup on
            // TrackPopupMenu's stack.
            sub = new QMenu(qtMenu);
            sub->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            buildQtMenu(sub, *item.submenu->data(), item.submenu->m_hMenu);
        }
        // Tested before the separator case, so an owner-drawn separator is still painted by the
        // handler, but its action is disabled.
        if (item.flags & MF_OWNERDRAW)
        {
            auto* action = new QWidgetAction(qtMenu);
            action->setData(item.id);
            action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)) && !(item.flags & MF_SEPARATOR));
            action->setDefaultWidget(new OwnerDrawnMenuItem(qtMenu, action, handler, handle, item));
            if (sub)
                action->setMenu(sub);
            qtMenu->addAction(action);
            continue;
        }
        if (item.flags & MF_SEPARATOR)
        {
            qtMenu->addSeparator();
            continue;
        }
        const QString text = vdui::toQt(item.text);
        if (sub)
        {
            sub->setTitle(text);
            qtMenu->addMenu(sub);
            continue;
        }
        QAction* action = qtMenu->addAction(text);
        // The command id travels in the action's data, where TrackPopupMenu reads it back from the
        // chosen action.
        action->setData(item.id);
        action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.flags & MF_CHECKED)
        {
            // Qt ignores setChecked on an action that is not checkable, hence the order. Choosing
            // the item may toggle this temporary action but leaves the stored MF_CHECKED as it
            // was.
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}
} // namespace

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT)
{
    // A null owner is accepted only with TPM_RETURNCMD, since otherwise there is no one to receive
    // the command.
    if (!m_hMenu || (!owner && !(flags & TPM_RETURNCMD)))
        return FALSE;
    vdui::ensureApplication();
    QMenu popup(owner && owner->widget() ? owner->widget()->window() : nullptr);
    buildQtMenu(&popup, *m_data, m_hMenu);
    // exec runs its own event loop, in which the owner's widget may be destroyed. The QPointer
    // then becomes null, and it is tested before owner is used again.
    QPointer<QWidget> ownerWidget = owner ? owner->widget() : nullptr;
    QAction* chosen = popup.exec(QPoint(x, y));
    const UINT id = chosen ? chosen->data().toUInt() : 0;
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(id);
    if (id != 0 && !(flags & TPM_NONOTIFY) && ownerWidget && CWnd::FromHandle(reinterpret_cast<HWND>(ownerWidget.data())) == owner)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}
