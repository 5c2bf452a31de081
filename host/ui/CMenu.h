#pragma once
// CMenu: a menu or popup menu of command items, separators and submenus, made in code or
// loaded from the current module's menu table (VdUiResources.h). Items are found by command
// id (MF_BYCOMMAND, also inside submenus) or by position (MF_BYPOSITION). TrackPopupMenu
// shows a popup at a screen point and runs it until the user chooses or dismisses it.
// Items with MF_OWNERDRAW carry a data word instead of a text; the popup has them sized and
// painted by the menu object that handles the menu: the one attached to it last (Attach), else
// the menu itself, through its MeasureItem and DrawItem (ODT_MENU, itemID the command id,
// hwndItem the menu's handle, itemData the data word).

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/WinTypes.h"

class CWnd;
struct CMenuData;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

#define MF_BYCOMMAND 0x00000000
#define MF_BYPOSITION 0x00000400
#define MF_STRING 0x00000000
#define MF_ENABLED 0x00000000
#define MF_GRAYED 0x00000001
#define MF_DISABLED 0x00000002
#define MF_UNCHECKED 0x00000000
#define MF_CHECKED 0x00000008
#define MF_POPUP 0x00000010
#define MF_OWNERDRAW 0x00000100
#define MF_SEPARATOR 0x00000800

#define TPM_LEFTALIGN 0x0000
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

class CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // The menu of the current resource module's table; FALSE when it has none of that id.
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    // flags: MF_STRING, MF_SEPARATOR, or MF_POPUP with the submenu's handle as id; with
    // MF_CHECKED, MF_GRAYED, MF_DISABLED. A submenu then belongs to this menu. With
    // MF_OWNERDRAW `text` is the item's data word, not a text.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    // Replaces the item in place (kind, state, id, text or data word). MF_POPUP with the item's
    // own submenu keeps that submenu; another submenu replaces it and the old one is destroyed,
    // as is the submenu of an item that stops being a popup.
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    // Removes an item, destroying its submenu; RemoveMenu keeps the submenu alive.
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);
    // The submenu at a position, or null.
    CMenu* GetSubMenu(int position) const;
    int GetMenuItemCount() const;
    // The command id at a position: 0 for a separator, -1 for a submenu or no item.
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // Answer the previous state (MF_CHECKED, or MF_GRAYED | MF_DISABLED bits), -1 when no
    // such item.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT GetMenuState(UINT item, UINT flags) const;
    // Shows the popup at the screen point. The chosen command goes to `owner` as WM_COMMAND,
    // or with TPM_RETURNCMD is answered (0 when nothing was chosen).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

    // Makes this object handle a menu that another object owns: every member then works on
    // that menu, and its owner-drawn items are sized and painted by this object. FALSE when
    // this object already has a menu or the handle is null. Detach gives the handle up again
    // (the menu stays with its owner) and answers it; the destructor detaches too.
    BOOL Attach(HMENU menu);
    HMENU Detach();

    // Owner-drawn items; the defaults leave the size as it is and paint nothing.
    virtual void MeasureItem(MEASUREITEMSTRUCT* measure);
    virtual void DrawItem(DRAWITEMSTRUCT* draw);

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu) { return reinterpret_cast<CMenu*>(menu); }

    HMENU m_hMenu = nullptr;

    // The items, for the host's own code.
    CMenuData* data() const { return m_data; }

private:
    friend struct CMenuData;
    CMenuData* m_data;
    CMenuData* m_ownData; // this object's own items; m_data is another menu's while attached
};
