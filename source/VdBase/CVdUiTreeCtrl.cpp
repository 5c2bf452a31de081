/*
 * Shows a folder hierarchy as a tree and carries renames and drags over to it. The data of a tree
 * item tells its kind: folders hold zero, items their negated number. Folders of the hierarchy are
 * found by the texts of the tree items above, so names must agree on both sides. A drag starts in
 * OnBeginDrag, is followed by OnMouseMove and two timers, and ends in OnLButtonUp, which copies
 * the branch to its new place, updates the hierarchy and only then deletes the old branch.
 */
#include "CVdUiTreeCtrl.h"

#include "VdBsFolder.h"
#include "vdbsResources.h"
#include "vdbsTreeResources.h"

#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <cwctype>

namespace cVdUiTreeCtrl
{
// The two timer ids must differ, since OnTimer chooses its work by them.
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT_PTR kExpandTimer = 2;
// Milliseconds between two scroll ticks; OnTimer scrolls at every tick or at every few, depending
// on the cursor's distance.
constexpr UINT kScrollPeriod = 75;
// Milliseconds the mouse must rest during a drag before the item under it opens.
constexpr UINT kExpandDelay = 750;
constexpr int kScrollMargin = 10;
} // namespace cVdUiTreeCtrl

IMPLEMENT_DYNAMIC(CVdUiTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CVdUiTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CVdUiTreeCtrl::OnBeginDrag)
    ON_NOTIFY_REFLECT(TVN_ITEMEXPANDED, &CVdUiTreeCtrl::OnItemExpanded)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CVdUiTreeCtrl::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, &CVdUiTreeCtrl::OnEndLabelEdit)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CVdUiTreeCtrl::OnRClick)
END_MESSAGE_MAP()

CVdUiTreeCtrl::~CVdUiTreeCtrl() = default;

BOOL CVdUiTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Applies to a window created through this class. A control attached from a dialog template
    // does not pass here and needs these styles in the template.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;
    return CTreeCtrl::PreCreateWindow(cs);
}

void CVdUiTreeCtrl::InitImageList()
{
    m_images.DeleteImageList();
    m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 2);
    const HINSTANCE instance = vdbsGetInstance();
    // The order of adding makes the closed folder 0 and the open folder 1, the values stored
    // below.
    m_images.Add(LoadIcon(instance, MAKEINTRESOURCE(IDI_VDBS_FOLDER_CLOSED)));
    m_images.Add(LoadIcon(instance, MAKEINTRESOURCE(IDI_VDBS_FOLDER_OPEN)));
    SetImageList(&m_images, TVSIL_NORMAL);
    m_moveCursor = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDBS_DRAG_MOVE));
    m_copyCursor = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDBS_DRAG_COPY));
    m_noDropCursor = LoadCursor(instance, MAKEINTRESOURCE(IDC_VDBS_DRAG_NODROP));
    m_closedImage = 0;
    m_openImage = 1;
    m_itemImage = -1;
}

void CVdUiTreeCtrl::OnItemNameChanged(UINT, const CString&)
{
}

void CVdUiTreeCtrl::OnItemRightClick(HTREEITEM, POINT)
{
}

void CVdUiTreeCtrl::CopyFolderData(HTREEITEM, HTREEITEM)
{
}

BOOL CVdUiTreeCtrl::CanDropOn(HTREEITEM, HTREEITEM target)
{
    return target && isFolder(target);
}

BOOL CVdUiTreeCtrl::CanDrag(HTREEITEM)
{
    return TRUE;
}

BOOL CVdUiTreeCtrl::CanEditLabel(HTREEITEM item)
{
    return GetParentItem(item) != nullptr;
}

bool CVdUiTreeCtrl::isFolder(HTREEITEM item) const
{
    // Item 5 is stored as -5, so a negative value means an item. Item numbers must therefore be
    // above zero, as 0 reads as a folder.
    return static_cast<INT_PTR>(GetItemData(item)) >= 0;
}

bool CVdUiTreeCtrl::isInBranch(HTREEITEM item, HTREEITEM branch) const
{
    // The walk starts at the item itself, so an item counts as part of its own branch.
    for (HTREEITEM up = item; up; up = GetParentItem(up))
        if (up == branch)
            return true;
    return false;
}

VdBsFolder* CVdUiTreeCtrl::folderAt(const CStringArray& path) const
{
    return m_rootFolder ? m_rootFolder->folder(path) : nullptr;
}

void CVdUiTreeCtrl::showCursor(HCURSOR cursor)
{
    m_dragCursor = cursor;
    if (cursor)
        ::SetCursor(cursor);
}

// ---- Names and places ----------------------------------------------------------------------

CString CVdUiTreeCtrl::StripCopySuffix(const CString& name)
{
    const int length = name.GetLength();
    // The shortest suffix, a space and "(1)", has four characters.
    if (length < 4 || name[length - 1] != L')')
        return name;
    // For "Wall (12)" the scan starts at index 7, passes both digits and stops at the bracket at
    // index 5; Left(4) then gives "Wall".
    int digits = length - 2;
    while (digits >= 0 && std::iswdigit(name[digits]))
        --digits;
    // name[digits] must be "(" after " ", with at least one digit and a positive number.
    if (digits < 1 || digits == length - 2 || name[digits] != L'(' || name[digits - 1] != L' ')
        return name;
    // A suffix of zeros only, such as "(0)", is not a copy number and stays in the name.
    bool positive = false;
    for (int i = digits + 1; i < length - 1; ++i)
        positive = positive || name[i] != L'0';
    return positive ? name.Left(digits - 1) : name;
}

BOOL CVdUiTreeCtrl::HasChildNamed(HTREEITEM parent, const CString& name)
{
    // A null parent means the top level. Case is ignored, so "Wall" and "WALL" are the same name.
    for (HTREEITEM child = GetChildItem(parent ? parent : TVI_ROOT); child; child = GetNextSiblingItem(child))
        if (GetItemText(child).CompareNoCase(name) == 0)
            return TRUE;
    return FALSE;
}

CString CVdUiTreeCtrl::UniqueName(HTREEITEM parent, const CString& name)
{
    if (!HasChildNamed(parent, name))
        return name;
    // With "Wall" and "Wall (1)" taken, the result is "Wall (2)". The number is appended to the
    // name as given, which is why CopyItem strips an old suffix first.
    for (int n = 1; n <= 999999999; ++n)
    {
        CString candidate;
        candidate.Format(L"%s (%d)", static_cast<LPCWSTR>(name), n);
        if (!HasChildNamed(parent, candidate))
            return candidate;
    }
    return name;
}

HTREEITEM CVdUiTreeCtrl::SortedPlace(HTREEITEM parent, const CString& name, BOOL folder)
{
    // The result is the sibling to insert after. It relies on the children being ordered already:
    // folders first, then items, each by name without regard to case.
    HTREEITEM child = GetChildItem(parent ? parent : TVI_ROOT);
    if (!child)
        return TVI_LAST;
    if (!folder)
    {
        for (; child; child = GetNextSiblingItem(child))
        {
            if (isFolder(child))
                continue;
            if (GetItemText(child).CompareNoCase(name) >= 0)
            {
                // After folder A and items Door and Window, "Roof" stops at Window and goes after
                // Door. For "Beam" the scan stops at Door, and the previous sibling is the folder,
                // so the item still lands behind the folders.
                HTREEITEM previous = GetPrevSiblingItem(child);
                return previous ? previous : TVI_FIRST;
            }
        }
        return TVI_LAST;
    }
    // Folders come first, so a first child that is an item means there are none yet.
    if (!isFolder(child))
        return TVI_FIRST;
    // Stops at the first item too, which keeps a folder that sorts last ahead of the items.
    for (; child; child = GetNextSiblingItem(child))
        if (!isFolder(child) || GetItemText(child).CompareNoCase(name) >= 0)
        {
            HTREEITEM previous = GetPrevSiblingItem(child);
            return previous ? previous : TVI_FIRST;
        }
    return TVI_LAST;
}

// ---- Filling -------------------------------------------------------------------------------

void CVdUiTreeCtrl::FillFromFolder(VdBsFolder* folder, HTREEITEM parent)
{
    if (!folder)
        return;
    // Folders go in before the items: TVI_SORT then orders them among themselves only, and the
    // items appended later follow in the order the hierarchy gives.
    for (int i = 0; i < folder->folderCount(); ++i)
    {
        VdBsFolder* child = folder->folder(i);
        HTREEITEM item = InsertItem(child->name(), m_closedImage, m_closedImage, parent, TVI_SORT);
        SetItemData(item, 0);
        FillFromFolder(child, item);
    }
    for (int i = 0; i < folder->itemCount(); ++i)
    {
        HTREEITEM item = InsertItem(folder->itemName(i), m_itemImage, m_itemImage, parent, TVI_LAST);
        SetItemData(item, static_cast<DWORD_PTR>(-static_cast<INT_PTR>(folder->itemNumber(i))));
    }
}

HTREEITEM CVdUiTreeCtrl::AddFolder(HTREEITEM parent, CString& name)
{
    // The caller's string is changed, so it learns the name really used. The name must be final
    // before SortedPlace looks for its position.
    name = UniqueName(parent, name);
    HTREEITEM item = InsertItem(name, m_closedImage, m_closedImage, parent, SortedPlace(parent, name, TRUE));
    if (item)
        SetItemData(item, 0);
    return item;
}

HTREEITEM CVdUiTreeCtrl::AddItem(HTREEITEM parent, int number, CString& name, int image)
{
    name = UniqueName(parent, name);
    HTREEITEM item = InsertItem(name, image, image, parent, SortedPlace(parent, name, FALSE));
    if (item)
        SetItemData(item, static_cast<DWORD_PTR>(-static_cast<INT_PTR>(number)));
    return item;
}

int CVdUiTreeCtrl::GetItemPath(HTREEITEM item, CStringArray& path, CString* name, int* number)
{
    const INT_PTR data = static_cast<INT_PTR>(GetItemData(item));
    // Undoes the negation for items; a folder gives 0.
    if (number)
        *number = static_cast<int>(data < 0 ? -data : data);
    if (name)
        *name = GetItemText(item);
    path.RemoveAll();
    // Each ancestor is put in front, so the outermost comes first: an item in B, itself in A,
    // gives A, B. The item's own name is not part of the path, and a top-level item gives an empty
    // one.
    for (HTREEITEM up = GetParentItem(item); up; up = GetParentItem(up))
        path.InsertAt(0, GetItemText(up));
    return 0;
}

HTREEITEM CVdUiTreeCtrl::CopyItem(HTREEITEM source, HTREEITEM newParent, HTREEITEM insertAfter)
{
    CString text = GetItemText(source);
    int image = -1, selectedImage = -1;
    GetItemImage(source, image, selectedImage);
    // TVI_SORT asks for a new name and place: "Wall (1)" becomes "Wall" in a folder without that
    // name, and a free number is added where it is taken. With another value the text stays and
    // the given place is used.
    if (insertAfter == TVI_SORT)
    {
        text = UniqueName(newParent, StripCopySuffix(text));
        insertAfter = SortedPlace(newParent, text, isFolder(source));
    }
    HTREEITEM item = InsertItem(text, image, selectedImage, newParent, insertAfter);
    if (!item)
        return nullptr;
    SetItemData(item, GetItemData(source));
    const UINT states = TVIS_EXPANDED | TVIS_BOLD; // the selection stays where it is
    SetItemState(item, GetItemState(source, states), states);
    return item;
}

// The new parent must not lie inside the source branch, or the loop over the children would keep
// meeting its own copies; OnLButtonUp refuses such a drop.
HTREEITEM CVdUiTreeCtrl::CopyBranch(HTREEITEM source, HTREEITEM newParent, HTREEITEM insertAfter)
{
    HTREEITEM item = CopyItem(source, newParent, insertAfter);
    if (!item)
        return nullptr;
    // TVI_LAST keeps the names and the order of the children as they are in the source.
    for (HTREEITEM child = GetChildItem(source); child; child = GetNextSiblingItem(child))
        CopyBranch(child, item, TVI_LAST);
    // Expanded only now, because an item without children cannot expand.
    if (GetItemState(source, TVIS_EXPANDED))
        Expand(item, TVE_EXPAND);
    return item;
}

void CVdUiTreeCtrl::ResortItem(HTREEITEM item, const wchar_t* newName)
{
    HTREEITEM parent = GetParentItem(item);
    HTREEITEM place = SortedPlace(parent, newName, isFolder(item));
    // A tree item cannot change its place, so the branch is copied and the old one deleted.
    // Handles into the old branch are invalid afterwards, and a failed copy leaves the old branch
    // untouched.
    HTREEITEM moved = CopyBranch(item, parent ? parent : TVI_ROOT, place);
    if (!moved)
        return;
    DeleteItem(item);
    SetItemText(moved, newName);
    SelectItem(moved);
}

// ---- The bound hierarchy -------------------------------------------------------------------

void CVdUiTreeCtrl::RenameItem(HTREEITEM item, const wchar_t* newName)
{
    if (!m_rootFolder || !item || !newName)
        return;
    HTREEITEM parent = GetParentItem(item);
    // The item itself is among the children compared, so a name that differs only in case is
    // refused as well.
    if (HasChildNamed(parent, newName))
        return;
    CStringArray path;
    CString oldName;
    int number = 0;
    // Read before anything changes, since the path and the old name are the keys into the
    // hierarchy.
    GetItemPath(item, path, &oldName, &number);
    VdBsFolder* folder = folderAt(path);
    if (!folder)
        return; // the tree and the hierarchy disagree: leave both as they are
    // Items are found by number, folders by their old name, as folders carry no number.
    if (!isFolder(item))
    {
        const int index = folder->itemIndexByNumber(number);
        if (index < 0)
            return;
        folder->setItemName(index, newName);
        OnItemNameChanged(static_cast<UINT>(number), newName);
    }
    else
    {
        VdBsFolder* child = folder->folder(oldName);
        if (!child)
            return;
        child->setName(newName);
    }
    ResortItem(item, newName);
}

// Both handles must still be in the tree, because both paths are read from it; the caller
// therefore deletes the source only after this call.
void CVdUiTreeCtrl::MoveFolderData(HTREEITEM source, HTREEITEM newItem)
{
    if (!m_rootFolder)
        return;
    CStringArray sourcePath, targetPath;
    CString oldName, newName;
    int number = 0;
    GetItemPath(source, sourcePath, &oldName, &number);
    GetItemPath(newItem, targetPath, &newName);
    VdBsFolder* from = folderAt(sourcePath);
    VdBsFolder* to = folderAt(targetPath);
    if (!from || !to)
        return;
    if (!isFolder(source))
    {
        // If the item cannot be removed from its old folder, it is not added to the new one, so it
        // does not end up in both.
        if (!from->itemRemoveByNumber(number))
            return;
        to->itemAdd(number, newName);
        // The name may have changed on the way, when the copy got or lost a number to be unique
        // among its new siblings.
        if (newName.CompareNoCase(oldName) != 0)
            OnItemNameChanged(static_cast<UINT>(number), newName);
        return;
    }
    VdBsFolder* moved = from->folder(oldName);
    if (!moved)
        return;
    // The folder object is used again below, so this removal must not destroy it.
    from->folderRemoveByName(oldName, 0);
    moved->setName(newName);
    moved->setParent(to);
    to->folderAdd(moved);
}

// ---- Dragging ------------------------------------------------------------------------------

void CVdUiTreeCtrl::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem;
    if (m_dragging || !item || !CanDrag(item))
        return;
    m_scrollTicks = 0;
    m_scrollTimer = SetTimer(cVdUiTreeCtrl::kScrollTimer, cVdUiTreeCtrl::kScrollPeriod);
    m_dragging = TRUE;
    m_dragItem = item;
    SelectItem(item);
    showCursor(m_moveCursor);
    // The capture keeps moves and the button release coming when the cursor leaves the tree;
    // without it the drag could miss its end.
    SetCapture();
}

void CVdUiTreeCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // Each move cancels the pending expansion, and a drag starts the wait again, so only a resting
    // mouse opens an item.
    if (m_expandTimer)
    {
        KillTimer(m_expandTimer);
        m_expandTimer = 0;
    }
    if (m_dragging)
    {
        m_expandTimer = SetTimer(cVdUiTreeCtrl::kExpandTimer, cVdUiTreeCtrl::kExpandDelay);
        m_lastPoint = point;
        if (HTREEITEM target = HitTest(point))
        {
            SelectDropTarget(target);
            m_dropTarget = target;
            const bool copy = (flags & MK_CONTROL) != 0;
            if (target == m_dragItem || target == GetParentItem(m_dragItem) || isInBranch(target, m_dragItem))
                showCursor(m_noDropCursor);
            else if (CanDropOn(m_dragItem, target) && (!copy || CanCopyItems()))
                showCursor(copy ? m_copyCursor : m_moveCursor);
            else
                showCursor(m_noDropCursor);
        }
    }
    CTreeCtrl::OnMouseMove(flags, point);
}

void CVdUiTreeCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_dragging)
    {
        if (m_scrollTimer)
            KillTimer(m_scrollTimer);
        m_scrollTimer = 0;
        if (m_expandTimer)
            KillTimer(m_expandTimer);
        m_expandTimer = 0;
        ReleaseCapture();
        m_dragging = FALSE;
        m_dragCursor = nullptr;
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        SelectDropTarget(nullptr);

        // Taken over and cleared before the tree changes, as the deletion below would leave the
        // member with a dead handle.
        HTREEITEM drag = m_dragItem, target = m_dropTarget;
        m_dragItem = m_dropTarget = nullptr;
        const bool copy = (flags & MK_CONTROL) != 0;
        // Dropping into the own branch is refused for a move and a copy alike. The present parent
        // is refused only for a move; a copy beside the original gets a numbered name.
        const bool refused = !target || !drag || isInBranch(target, drag) ||
                             (!copy && target == GetParentItem(drag)) || !CanDropOn(drag, target) ||
                             (copy && !CanCopyItems());
        if (!refused)
        {
            Expand(target, TVE_EXPAND);
            // An empty folder cannot expand and so sends no notification that would change its
            // picture; it is set here, since the folder is about to get a child.
            int image = -1, selectedImage = -1;
            if (GetItemImage(target, image, selectedImage) && image == m_closedImage && m_closedImage >= 0)
                SetItemImage(target, m_openImage, m_openImage);
            HTREEITEM created = CopyBranch(drag, target, TVI_SORT);
            if (created)
            {
                if (!copy)
                {
                    // The order matters: the hierarchy update and the lookup of the old parent
                    // both need the dragged item, which is deleted after them.
                    MoveFolderData(drag, created);
                    HTREEITEM oldParent = GetParentItem(drag);
                    DeleteItem(drag);
                    if (oldParent && GetItemImage(oldParent, image, selectedImage) && m_closedImage >= 0 &&
                        (image == m_closedImage || image == m_openImage))
                    {
                        // A folder that lost its last child goes back to the closed picture.
                        const int shown = GetChildItem(oldParent) ? m_openImage : m_closedImage;
                        SetItemImage(oldParent, shown, shown);
                    }
                }
                else
                    CopyFolderData(drag, created);
                SelectItem(created);
            }
        }
    }
    CTreeCtrl::OnLButtonUp(flags, point);
}

void CVdUiTreeCtrl::OnTimer(UINT_PTR id)
{
    if (id == cVdUiTreeCtrl::kExpandTimer)
    {
        // Windows timers repeat, so this one is stopped at its first tick and the item opens once
        // for each rest.
        KillTimer(id);
        m_expandTimer = 0;
        if (HTREEITEM item = HitTest(m_lastPoint))
            Expand(item, TVE_EXPAND);
        return;
    }
    if (id != cVdUiTreeCtrl::kScrollTimer)
    {
        CTreeCtrl::OnTimer(id);
        return;
    }
    ++m_scrollTicks;
    // The cursor is asked for directly, because a mouse held still near the edge sends no moves.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect client;
    GetClientRect(&client);
    // The further out the cursor, the faster the scrolling: 30 pixels past the margin line gives a
    // = 1 and a scroll at every fifth tick, or 375 ms; from 100 pixels on, every tick scrolls. The
    // result is at least 1, so the remainder is defined.
    const auto divisor = [](int a) { return a < 6 ? static_cast<UINT>(6 - a) : 1u; };
    if (cursor.y < client.top + cVdUiTreeCtrl::kScrollMargin)
    {
        const int a = (client.top + cVdUiTreeCtrl::kScrollMargin - cursor.y) / 20;
        if (m_scrollTicks % divisor(a) == 0)
        {
            SendMessage(WM_VSCROLL, SB_LINEUP);
            // The scroll changes the item at the edge without a mouse move, so the drop target is
            // set here.
            m_dropTarget = GetFirstVisibleItem();
            SelectDropTarget(m_dropTarget);
        }
    }
    else if (cursor.y > client.bottom - cVdUiTreeCtrl::kScrollMargin)
    {
        const int a = (cursor.y - (client.bottom - cVdUiTreeCtrl::kScrollMargin)) / 20;
        if (m_scrollTicks % divisor(a) == 0)
        {
            SendMessage(WM_VSCROLL, SB_LINEDOWN);
            m_dropTarget = GetLastVisibleItem();
            SelectDropTarget(m_dropTarget);
        }
    }
}

void CVdUiTreeCtrl::OnItemExpanded(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* info = reinterpret_cast<NMTREEVIEW*>(header);
    HTREEITEM item = info->itemNew.hItem;
    int image = -1, selectedImage = -1;
    // Without folder pictures there is nothing to swap. Below, only an item showing one of the two
    // is changed, so other images survive.
    if (!item || m_closedImage < 0 || !GetItemImage(item, image, selectedImage))
        return;
    if (info->action == TVE_EXPAND && image == m_closedImage)
        SetItemImage(item, m_openImage, m_openImage);
    else if (info->action == TVE_COLLAPSE && image == m_openImage)
        SetItemImage(item, m_closedImage, m_closedImage);
}

// ---- Labels and the right button --------------------------------------------------------------

void CVdUiTreeCtrl::OnBeginLabelEdit(NMHDR* header, LRESULT* result)
{
    // A nonzero result makes the control refuse the edit.
    HTREEITEM item = reinterpret_cast<NMTVDISPINFO*>(header)->item.hItem;
    *result = (item && CanEditLabel(item)) ? 0 : 1;
}

void CVdUiTreeCtrl::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<NMTVDISPINFO*>(header);
    *result = 0;
    // The text is null when the edit was cancelled. The result stays 0 because RenameItem sets the
    // label itself and may already have replaced the edited item.
    if (info->item.hItem && info->item.pszText && GetItemText(info->item.hItem).CompareNoCase(info->item.pszText) != 0)
        RenameItem(info->item.hItem, info->item.pszText);
}

void CVdUiTreeCtrl::OnRClick(NMHDR*, LRESULT* result)
{
    *result = 1;
    // The notification carries no position, so the cursor is read.
    POINT screen{};
    ::GetCursorPos(&screen);
    CPoint client(screen);
    ScreenToClient(&client);
    if (HTREEITEM item = HitTest(client))
    {
        // A right click does not select by itself; selecting first makes the clicked item current
        // when the handler runs.
        SelectItem(item);
        OnItemRightClick(item, screen);
    }
}
