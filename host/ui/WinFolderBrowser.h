#pragma once
// The shell's folder browser (SHBrowseForFolderW): a modal dialog with the caller's title, a
// tree of the file system's folders under a root and OK and Cancel. Item lists (ITEMIDLIST)
// name folders of the file system by their path; the desktop, the browser's default root, is
// the file system's root here.
//
// The browser's callback hears BFFM_INITIALIZED once the dialog is built (before it shows) and
// BFFM_SELCHANGED, with the item list of the new selection in lParam (valid during the call),
// whenever the selection changes; the callback's data is BROWSEINFOW::lParam. Through the
// handle it receives, it may send the dialog BFFM_SETSELECTIONW (wParam TRUE: lParam is a
// path; FALSE: an item list) and, with BIF_STATUSTEXT, BFFM_SETSTATUSTEXTW (lParam the text
// of the status line above the tree).
//
// Flags: BIF_STATUSTEXT shows the status line; BIF_NEWDIALOGSTYLE makes the dialog resizable;
// BIF_RETURNONLYFSDIRS is what the browser does anyway (it shows nothing but folders).

#include "ui/WinUser.h"
#include "win/WinTypes.h"

struct VdItemIdList;
typedef VdItemIdList ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;
typedef ULONG SFGAOF;

typedef int (*BFFCALLBACK)(HWND hwnd, UINT message, LPARAM lParam, LPARAM data);

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_STATUSTEXT 0x0004
#define BIF_NEWDIALOGSTYLE 0x0040

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSELECTIONW (WM_USER + 103)
#define BFFM_SETSTATUSTEXTW (WM_USER + 104)

struct BROWSEINFOW
{
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot; // null: the desktop
    LPWSTR pszDisplayName;      // MAX_PATH characters: the chosen folder's name
    LPCWSTR lpszTitle;          // shown above the tree; may be null
    UINT ulFlags;
    BFFCALLBACK lpfn; // may be null
    LPARAM lParam;
    int iImage;
};
typedef BROWSEINFOW* LPBROWSEINFOW;

// The item list of an existing folder or file (a path as the modules write it, backslashes
// included); the bind context and the attribute query are not used (*attributesOut, when
// given, becomes 0). S_OK; E_INVALIDARG for a null name or result, the Win32 error
// ERROR_FILE_NOT_FOUND (as an HRESULT) for a path that does not exist, *list null then.
HRESULT SHParseDisplayName(LPCWSTR name, void* bindContext, PIDLIST_ABSOLUTE* list, SFGAOF attributesIn,
                           SFGAOF* attributesOut);
// Runs the browser; the chosen folder's item list (free it with ILFree), null when the user
// cancelled, or for a null `info` or a root that is no folder.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info);
// Copies the item list's path into `path` (MAX_PATH characters); FALSE with an empty text for
// a null list or a path too long for the buffer.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);
// Frees an item list (null is ignored).
void ILFree(LPITEMIDLIST list);

#define SHBrowseForFolder SHBrowseForFolderW
#define SHGetPathFromIDList SHGetPathFromIDListW
#define BROWSEINFO BROWSEINFOW
#define LPBROWSEINFO LPBROWSEINFOW
#define BFFM_SETSELECTION BFFM_SETSELECTIONW
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTW
