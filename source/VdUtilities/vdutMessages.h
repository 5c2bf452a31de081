#pragma once
// The utilities module's message box, its string table's texts (plain, formatted or printed on
// the command line) and text heights between paper units (as dialogs show them) and drawing
// units, by the drawing's output scale.

#include "VdUtilitiesExport.h"

#include "mfc/CString.h"
#include "win/WinTypes.h"

class AcDbDatabase;
class CWnd;

// A message box owned by `parent`'s window, or by the active window without a parent, under
// `caption` ("Vardino" when null), inside a modal-state bracket of the frame windows; returns
// the button pressed.
extern "C" VD_UTILITIES_API int vdutMessage(const wchar_t* text, UINT type, CWnd* parent,
                                            const wchar_t* caption);

// Text `id` of the utilities module's string table, read with the module's resources current;
// empty when the table holds no such text.
extern "C" VD_UTILITIES_API CString vdutLoadString(int id);
// Text `id` used as a printf-style format for the further arguments ("%s" takes a wide string:
// pass CStrings as (LPCTSTR)).
extern "C" VD_UTILITIES_API CString vdutFormatString(int id, ...);
// The same, printed on the command line.
extern "C" VD_UTILITIES_API void vdutPrintf(int id, ...);

// Text heights are always given in paper units: 1.
extern "C" VD_UTILITIES_API int vdutGetTxtHeightType();
// The output scale of the database as the installed callback gives it, 1 without a callback.
extern "C" VD_UTILITIES_API double vdutGetTxtHeightKoef(AcDbDatabase* db);
// A paper height in drawing units (height times the scale) and back (height over the scale).
extern "C" VD_UTILITIES_API double vdutCalculateTxtHeightToDrw(double height, AcDbDatabase* db);
extern "C" VD_UTILITIES_API double vdutCalculateTxtHeightToDlg(double height, AcDbDatabase* db);
