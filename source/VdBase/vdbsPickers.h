#pragma once
// The base module's pickers that commands open: a line type of the drawing or of a line type
// file, a line weight, a hatch pattern; and the display text of a line weight. Each runs its
// dialog modally with the base module's resources current and the registered frame windows
// in modal state.

#include "VdBaseExport.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class AcApDocument;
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

// Picks a layer of `document`'s drawing (null: the current document) in the layers table. *id
// (may be null) is the layer selected at start (its drawing then becomes the target) and
// receives the chosen layer, null after "ПоБлоку"; a layer chosen from another open drawing is
// copied into the target first. allowByBlock shows "ПоБлоку", allowSourceChoice lets the user
// list another drawing, allowCreate enables "Создать...". createdLayers (may be null) receives
// every layer the dialog added. 1 when a layer or ByBlock was chosen; 0 on Cancel (id
// unchanged).
extern "C" VD_BASE_API int vdbsGetLayer(AcDbObjectId* id, int allowByBlock, int allowSourceChoice, int allowCreate,
                                        AcDbObjectIdArray* createdLayers, AcApDocument* document, CWnd* parent);
// The same with multiple selection: on OK *ids (may be null) receives the chosen layers in list
// order (nothing after "ПоБлоку"). 1 when ids holds a layer or ByBlock was chosen; 0 on Cancel
// (ids unchanged).
extern "C" VD_BASE_API int vdbsGetLayerMulti(AcDbObjectIdArray* ids, int allowByBlock, int allowSourceChoice,
                                             int allowCreate, AcDbObjectIdArray* createdLayers, AcApDocument* document,
                                             CWnd* parent);

// Picks a hatch pattern of folder's "acadiso.pat" (an empty or blank folder: the product
// folder). On OK *done is 1, *pattern the chosen name, and 1 is answered; on Cancel 0 and
// both stay.
extern "C" VD_BASE_API int vdbsGetHatchPattern(int* done, CString* pattern, const CString* folder, CWnd* parent);
