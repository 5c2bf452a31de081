#pragma once
// Editor helpers for dialogs: the wait cursor, the names of the working database's line types, layers, text
// styles and dimension styles for combo boxes and string arrays, finding a text in a combo or
// list box, checking a layer name, a colour of an index and the numbers of the viewports.

#include "VdUtilitiesExport.h"

#include "db/AcCmColor.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinTypes.h"

class CComboBox;
class CListBox;
class CStringArray;
class CWnd;

// Show the system's wait cursor (hourglass) or its standard arrow; each answers the cursor
// shown before.
extern "C" VD_UTILITIES_API HCURSOR vdedSetWaitCursor();
extern "C" VD_UTILITIES_API HCURSOR vdedEndWaitCursor();

// The shell's folder browser with the title, owned by `owner`, rooted at `root` (null: the
// desktop) and opened on `initial` (null: the root); the status line shows the selected
// folder's path. 1 with the chosen folder's path in `folder`; 0 when the user cancelled
// (`folder` emptied) or the chosen folder has no path (`folder` unchanged).
extern "C" VD_UTILITIES_API int vdedGetFolder(CString& folder, const wchar_t* title, HWND owner, const wchar_t* root,
                                             const wchar_t* initial);

// Each adds (CB_ADDSTRING: the box's own sort style orders them) the names of the table's
// records that are not xref-dependent, in table order; text and dimension styles without a
// name are left out. The status of closing the table; the status of opening it (nothing
// added) when it does not open, eNullObjectPointer for a null box or no working database.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyLineTypeNames(CComboBox* combo);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyLayerNames(CComboBox* combo);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyTextStyleNames(CComboBox* combo);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdedCopyDimStyleNames(CComboBox* combo);
// The names of the layers that are not xref-dependent; the array is emptied first.
extern "C" VD_UTILITIES_API void vdedLayCopyAll(CStringArray& names);

// The index of the first item equal to the text ignoring case; -1 when none is, or for a null
// control.
extern "C" VD_UTILITIES_API int vdedFindStringInCombo(CComboBox* combo, CString text);
extern "C" VD_UTILITIES_API int vdedFindStringInList(CListBox* list, CString text);

// 1 when the name is a valid layer name. Otherwise 0, after a warning box listing the
// characters names cannot hold (with `message`) and giving the focus back to `control`.
extern "C" VD_UTILITIES_API int vdedIsLayerNameValid(CString name, BOOL message, CWnd* control);
// A colour set to the colour index.
extern "C" VD_UTILITIES_API AcCmColor vdedGetAcCmColor(int colorIndex);
// The numbers of the current viewports, in the editor's order; the array is emptied first.
// 1, or 0 (array empty) when the editor cannot list them.
extern "C" VD_UTILITIES_API int vdedGetViewportNumbers(AcArray<int>& numbers);
