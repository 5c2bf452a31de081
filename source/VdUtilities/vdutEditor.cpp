// The wait cursor, names of symbol table records for dialogs, searches in combo and list boxes, the layer name
// check, colours of an index and the viewport numbers.

#include "vdutEditor.h"

#include "vdutMessages.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbSymbolTableRecord.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ed/EdScreen.h"
#include "mfc/CStringArray.h"
#include "ui/CComboBox.h"
#include "ui/CListBox.h"
#include "ui/CWnd.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinFolderBrowser.h"
#include "win/WinHost.h"

#include <functional>

namespace
{
// Calls `take` with the name of every live record of the table that is not xref-dependent
// (and, with `named`, whose name is not empty). The status of closing the table.
Acad::ErrorStatus vdedEachSymbolName(AcDbObjectId (AcDbDatabase::*tableId)() const, bool named,
                                     const std::function<void(const wchar_t*)>& take)
{
    // The member pointer picks the table, so one loop serves layers, line types and both kinds of
    // style. The status reports whether the table could be reached; individual records that fail
    // to open are passed over silently.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(table, (db->*tableId)(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk && it != nullptr)
    {
        for (; !it->done(); it->step())
        {
            AcDbSymbolTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk)
                continue;
            const wchar_t* name = nullptr;
            // The name is handed over while the record is still open, as the pointer may refer to
            // the record's own storage. A callback that keeps the text must copy it.
            if (!record->isDependent() && record->getName(name) == Acad::eOk && name != nullptr &&
                (!named || name[0] != L'\0'))
                take(name);
            record->close();
        }
        // The iterator belongs to this function and is deleted while its table is still open.
        delete it;
    }
    return table->close();
}

// Adds to whatever the combo box already holds. A dialog that fills it a second time has to clear
// it first, or each name appears twice.
Acad::ErrorStatus vdedNamesToCombo(CComboBox* combo, AcDbObjectId (AcDbDatabase::*tableId)() const, bool named)
{
    if (combo == nullptr)
        return Acad::eNullObjectPointer;
    return vdedEachSymbolName(tableId, named, [combo](const wchar_t* name) { combo->AddString(name); });
}
} // namespace

namespace
{
// The folder the browser opens on, for its callback.
CString g_vdedBrowseInitialFolder;

int vdedBrowseCallback(HWND hwnd, UINT message, LPARAM lParam, LPARAM data)
{
    // data is the lParam of the BROWSEINFOW; 1 means that vdedGetFolder stored a starting folder.
    // The selection can only be set once the dialog exists, hence the wait for this message. TRUE
    // says that a path string is passed, not an item list.
    if (message == BFFM_INITIALIZED && data == 1)
        SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE,
                     reinterpret_cast<LPARAM>(static_cast<const wchar_t*>(g_vdedBrowseInitialFolder)));
    else if (message == BFFM_SELCHANGED)
    {
        wchar_t path[MAX_PATH];
        // Items without a file system path, such as virtual folders, fail here and are left alone.
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
            SendMessageW(hwnd, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}
} // namespace

int vdedGetFolder(CString& folder, const wchar_t* title, HWND owner, const wchar_t* root, const wchar_t* initial)
{
    PIDLIST_ABSOLUTE rootList = nullptr;
    // A root that can't be parsed is treated like no root at all, so the dialog still opens and
    // starts from the desktop.
    if (root != nullptr && FAILED(SHParseDisplayName(root, nullptr, &rootList, 0, nullptr)))
        rootList = nullptr;
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = rootList;
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_STATUSTEXT | BIF_RETURNONLYFSDIRS;
    info.lpfn = vdedBrowseCallback;
    if (initial != nullptr)
    {
        // Kept in a variable of the file because the callback reads it while the dialog runs. It
        // is shared, so two browsers open at once would use the same starting folder.
        g_vdedBrowseInitialFolder = initial;
        info.lParam = 1;
    }
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    // The root list is needed only while the dialog is up, so it is freed here, ahead of the
    // returns below.
    ILFree(rootList);
    if (chosen == nullptr)
    {
        // Cancelling empties the caller's folder, while a choice without a path leaves it
        // unchanged. Both return 0, so the result has to be tested before the folder is used.
        folder.Empty();
        return 0;
    }
    wchar_t path[MAX_PATH];
    const BOOL found = SHGetPathFromIDListW(chosen, path);
    // The chosen list belongs to this function and is freed before the result is tested, so both
    // outcomes release it.
    ILFree(chosen);
    if (!found)
        return 0;
    folder = path;
    return 1;
}

HCURSOR vdedSetWaitCursor()
{
    // Returns the cursor shown before. This is a system cursor and needs no freeing.
    return SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

HCURSOR vdedEndWaitCursor()
{
    // Puts up the arrow whatever was shown earlier, so calls don't nest: the first end call
    // already removes the wait cursor.
    return SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyLineTypeNames(CComboBox* combo)
{
    return vdedNamesToCombo(combo, &AcDbDatabase::linetypeTableId, false);
}

extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyLayerNames(CComboBox* combo)
{
    return vdedNamesToCombo(combo, &AcDbDatabase::layerTableId, false);
}

extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyTextStyleNames(CComboBox* combo)
{
    // Shape files sit in the text style table under empty names; asking for named records keeps
    // blank lines out of the combo box.
    return vdedNamesToCombo(combo, &AcDbDatabase::textStyleTableId, true);
}

extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyDimStyleNames(CComboBox* combo)
{
    return vdedNamesToCombo(combo, &AcDbDatabase::dimStyleTableId, true);
}

extern "C" VD_UTILITIES_API void vdedLayCopyAll(CStringArray& names)
{
    // Cleared first, unlike the combo box functions, so the array holds only this drawing's
    // layers, or nothing when there is no working database.
    names.RemoveAll();
    vdedEachSymbolName(&AcDbDatabase::layerTableId, false, [&names](const wchar_t* name) { names.Add(name); });
}

extern "C" VD_UTILITIES_API int vdedFindStringInCombo(CComboBox* combo, CString text)
{
    if (combo == nullptr)
        return -1;
    // An empty box, or a count of -1 on error, skips the loop and ends in -1.
    const int count = combo->GetCount();
    for (int i = 0; i < count; ++i)
    {
        CString item;
        combo->GetLBText(i, item);
        // The whole text must match apart from case: "wall" finds "WALL" but not "WALL-2". With
        // several matches the first index wins.
        if (item.CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

// Follows the same matching rules as vdedFindStringInCombo, applied to a list box.
extern "C" VD_UTILITIES_API int vdedFindStringInList(CListBox* list, CString text)
{
    if (list == nullptr)
        return -1;
    const int count = list->GetCount();
    for (int i = 0; i < count; ++i)
    {
        CString item;
        list->GetText(i, item);
        if (item.CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

extern "C" VD_UTILITIES_API int vdedIsLayerNameValid(CString name, BOOL message, CWnd* control)
{
    // The 0 disallows the vertical bar, which is reserved for names that depend on an xref. Only
    // the form of the name is checked, not whether such a layer exists.
    if (acdbSNValid(static_cast<const wchar_t*>(name), 0) == RTNORM)
        return 1;
    if (message)
        vdutMessage(vdutLoadString(141), MB_ICONWARNING, nullptr, L"Vardino");
    // The focus is set after the message, so that closing the message box doesn't take it away
    // from the field to be corrected.
    if (control != nullptr)
        control->SetFocus();
    return 0;
}

extern "C" VD_UTILITIES_API AcCmColor vdedGetAcCmColor(int colorIndex)
{
    AcCmColor color;
    // Colour indices run from 0 (ByBlock) to 256 (ByLayer). The cast wraps other values, so -1
    // would arrive as 65535; callers should stay within the range.
    color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    return color;
}

extern "C" VD_UTILITIES_API int vdedGetViewportNumbers(AcArray<int>& numbers)
{
    // Emptied before the host is asked, so a failure returns 0 with an empty array and no stale
    // numbers.
    numbers.setLogicalLength(0);
    resbuf* list = nullptr;
    if (acedVports(&list) != RTNORM)
        return 0;
    // Five buffers a viewport: list begin, number, lower left, upper right, list end.
    for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == RTLB && rb->rbnext != nullptr && rb->rbnext->restype == RTSHORT)
            numbers.append(rb->rbnext->resval.rint);
    // The host allocated the list for the caller, so it is released once the numbers are copied.
    acutRelRb(list);
    return 1;
}
