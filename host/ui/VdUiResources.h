#pragma once
// The resource tables of the modules' windows: dialog templates, bitmaps, icons and cursors
// by id, one table per module instance (HINSTANCE), as the module's resources would hold
// them. A module registers its tables when it starts (its DllMain receives its instance) and
// removes them when it ends. Windows are made from the module of the current resource handle
// (AfxGetResourceHandle, which the document manager's pushResourceHandle and
// popResourceHandle change); the null instance names the running program.
//
// A dialog template is a table in code: the dialog's caption, style and size, and one row per
// control (id, window class, text, style, rectangle), sizes in dialog units; a list box or a
// combo box may carry the texts it starts with, as a module's dialog initialisation data
// gives them (added in order, so a sorted list sorts them). Dialog units are
// converted to pixels with the base units of the one dialog font (DejaVu Sans of 11 pixels, the
// face the host ships), derived as the window system derives them: the average width of
// A-Z a-z and the font's height, so a dialog has the same layout on every machine and its
// captions take the room their templates give them.

#include "win/WinTypes.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vdhost
{
struct UiDialogItem
{
    int id;                  // control id (-1 or IDC_STATIC for labels nobody reads)
    const wchar_t* windowClass; // "Button", "Edit", "Static", "ComboBox", "ListBox", "SysListView32", ...
    const wchar_t* text;
    DWORD style;             // WS_CHILD is added, and WS_VISIBLE unless the control is hidden
    int x, y, cx, cy;        // dialog units
    DWORD exStyle = 0;
    bool hidden = false;
    std::vector<const wchar_t*> initialItems = {}; // "ListBox" and "ComboBox" only
};

struct UiDialogTemplate
{
    UINT id;
    const wchar_t* caption;
    DWORD style;
    int cx, cy; // client size in dialog units
    std::vector<UiDialogItem> items;
};

// One item of a menu table: its depth (0 for the menu's own items), command id, text and
// MF_ flags; an item with MF_POPUP opens the items of the next depth that follow it.
struct UiMenuItem
{
    int depth;
    UINT id;
    const wchar_t* text;
    UINT flags;
};

enum class UiResourceKind
{
    Bitmap,
    Icon,
    Cursor
};

// Adds (or replaces) a dialog template of a module.
void registerDialogTemplate(HINSTANCE module, const UiDialogTemplate& dialogTemplate);
// The template, or null when the module has none of that id.
const UiDialogTemplate* findDialogTemplate(HINSTANCE module, UINT id);
// Every registered template by module and id, ordered by module, then id.
std::vector<std::pair<HINSTANCE, UINT>> registeredDialogTemplates();
// Adds (or replaces) a menu of a module.
void registerMenu(HINSTANCE module, UINT id, const std::vector<UiMenuItem>& items);
// A copy of the menu's items; false when the module has no menu of that id.
bool findMenu(HINSTANCE module, UINT id, std::vector<UiMenuItem>& items);
// Adds (or replaces) a picture of a module from PNG bytes; false when they are no picture.
bool registerImage(HINSTANCE module, UiResourceKind kind, UINT id, const unsigned char* png, size_t size);
// Adds (or replaces) a picture from 32-bit pixels 0xAARRGGBB, row by row from the top.
bool registerImagePixels(HINSTANCE module, UiResourceKind kind, UINT id, int width, int height,
                         const uint32_t* pixels);
bool hasImage(HINSTANCE module, UiResourceKind kind, UINT id);
// Removes every table of a module.
void unregisterUiResources(HINSTANCE module);
// The module whose resources windows are made from now: the current resource handle.
HINSTANCE currentUiResourceModule();

// Icons and cursors of a module by id (MAKEINTRESOURCE); null when the module has none. The
// handles stay valid while the module's tables are registered. A null module with one of the
// system's cursor ids (IDC_ARROW, IDC_WAIT) gives the system's cursor, whose handle lives as
// long as the process; a program's table never shadows them.
HICON LoadIconW(HINSTANCE module, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name);

// The dialog font's base units in pixels: cx = (width of "A".."Z" "a".."z" / 26 + 1) / 2 (the
// average letter width, rounded), cy = the font's height (ascent + descent).
SIZE dialogBaseUnits();
// Dialog units to pixels: x * cx / 4 and y * cy / 8, rounded half away from zero.
int dialogUnitsToPixelsX(int x);
int dialogUnitsToPixelsY(int y);
} // namespace vdhost

#define IDC_STATIC (-1)

// The module that holds the resource of that name (MAKEINTRESOURCE or "#123") and kind
// (RT_BITMAP, RT_ICON or RT_GROUP_ICON, RT_CURSOR or RT_GROUP_CURSOR, RT_MENU, RT_DIALOG),
// searched as the class library searches: the current resource handle, the extension
// modules (newest first), the running program. When none holds it, or the name or kind is
// not one of those, the current resource handle, as the class library answers.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// The system's cursors, by the ids Windows gives them: the standard arrow and the hourglass.
#define IDC_ARROW ((LPWSTR)((ULONG_PTR)((WORD)(32512))))
#define IDC_IBEAM ((LPWSTR)((ULONG_PTR)((WORD)(32513))))
#define IDC_WAIT ((LPWSTR)((ULONG_PTR)((WORD)(32514))))
// The class library's splitter cursors, loaded with the null module like the system's: a bar
// dragged left and right, and one dragged up and down.
#define AFX_IDC_HSPLITBAR 30980
#define AFX_IDC_VSPLITBAR 30981

using vdhost::LoadIconW;
using vdhost::LoadCursorW;
#define LoadIcon LoadIconW
#define LoadCursor LoadCursorW
