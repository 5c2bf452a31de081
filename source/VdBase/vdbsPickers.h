#pragma once
// The base module's pickers that commands open: a line type of the drawing or of a line type
// file, a line weight, a hatch pattern; and the display text of a line weight. Each runs its
// dialog modally with the base module's resources current and the registered frame windows
// in modal state.

#include "VdBaseExport.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class CWnd;

// Picks a line type. *id (may be null) is selected at start and receives the chosen line
// type's id; allowLogical 0 hides ByLayer and ByBlock. *loaded (may be null) is 0 at once and
// 1 when the chosen line type was loaded from the file. 1 when a line type was chosen and its
// id set; 0 on Cancel or when the chosen name is not a line type of the drawing.
extern "C" VD_BASE_API int vdbsGetLineType(AcDbObjectId* id, int allowLogical, CWnd* parent, int* loaded);

// Picks a line weight: *weight is selected at start and receives the choice. allowLogical 0
// leaves ByLayer and ByBlock out. 1 on OK, 0 on Cancel (weight unchanged).
extern "C" VD_BASE_API int vdbsGetLineWeight(AcDb::LineWeight* weight, int allowLogical, CWnd* parent);

// "Обычный", "ПоБлоку", "ПоСлою" for -3, -2, -1; otherwise millimetres with two decimals:
// 25 is "0.25 мм", 211 "2.11 мм".
extern "C" VD_BASE_API CString vdbsLineWeightToString(AcDb::LineWeight weight);

// Picks a hatch pattern of folder's "acadiso.pat" (an empty or blank folder: the product
// folder). On OK *done is 1, *pattern the chosen name, and 1 is answered; on Cancel 0 and
// both stay.
extern "C" VD_BASE_API int vdbsGetHatchPattern(int* done, CString* pattern, const CString* folder, CWnd* parent);
