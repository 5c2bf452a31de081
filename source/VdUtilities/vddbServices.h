#pragma once
// Small services on the working database: erasing and redrawing an entity, layer locks, the
// names of line types, text styles and dimension styles, table styles by name, the display
// names of the common entity properties, 3-D polyline vertices by index and a Yes/No prompt.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win/WinTypes.h"
#include "win/WinVariant.h"

class AcDb3dPolyline;

// 1 when the object was opened for write and erased, else 0 (also for an erased object).
extern "C" VD_UTILITIES_API int vddbEraseEntity(const AcDbObjectId& id);
// Redraws the entity in the redraw mode (1 redraw, 2 undraw, 3 highlight, 4 unhighlight);
// nothing for a null id.
extern "C" VD_UTILITIES_API void vddbRedrawEntity(const AcDbObjectId& id, int mode);
// 1 when the entity's layer is locked; 0 otherwise or when the entity or its layer cannot be
// opened.
extern "C" VD_UTILITIES_API int vddbIsEntityLayerLocked(const AcDbObjectId& entityId);
// 1 when the layer table record is locked; 0 otherwise or when it cannot be opened.
extern "C" VD_UTILITIES_API int vddbIsLayerLocked(const AcDbObjectId& layerId);
// The table style of that name in the "ACAD_TABLESTYLE" dictionary: 1 with its id; 0 when the
// dictionary or the name is missing (id unchanged).
extern "C" VD_UTILITIES_API int vddbGetTableStyleIdFromString(const wchar_t* name, AcDbObjectId& id);
// The Russian display name of a common entity property by its automation id, as a new BSTR
// the caller frees: 1; 0 for an unknown id (name unchanged).
extern "C" VD_UTILITIES_API int vdutGetCommonEntityPropertiesDisplayName(LONG propertyId, BSTR& name);
// The names of the working database's line types, text styles and dimension styles that do
// not come from an external reference, in table order, appended to `names`. Records with empty
// names (shape files) are left out of the text and dimension styles.
extern "C" VD_UTILITIES_API void vdutGetLineTypeNames(CStringArray& names);
extern "C" VD_UTILITIES_API void vdutGetTextStyleNames(CStringArray& names);
extern "C" VD_UTILITIES_API void vdutGetDimStyleNames(CStringArray& names);
// The position of the polyline's vertex at the index (0 = first; a negative index counts as
// 0). An index past the last vertex, or a vertex that cannot be opened, gives (0, 0, 0).
extern "C" VD_UTILITIES_API AcGePoint3d vdutAcDb3dPolylineGetAt(AcDb3dPolyline* polyline, int index);
// Moves the vertex at the index (the polyline is open for write); the position set, or
// (0, 0, 0) when there is no such vertex or it cannot be opened.
extern "C" VD_UTILITIES_API AcGePoint3d vdutAcDb3dPolylineSetAt(AcDb3dPolyline* polyline, int index,
                                                               const AcGePoint3d& position);
// Asks "<prompt> [Да/Нет] <Да>: " (or "<Нет>") on the command line; Enter takes the default.
// 1 with answer 1 for Yes, 0 for No; 0 when cancelled, answer unchanged.
extern "C" VD_UTILITIES_API int vdutPromptYesNo(const CString& prompt, int& answer, int defaultYes);
