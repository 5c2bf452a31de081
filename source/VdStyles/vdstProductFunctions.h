#pragma once
// The product dictionary of a drawing and the drawing settings, as the modules above the
// styles module reach them: the tree roots, the drawing version, the document of a database and
// the per-drawing settings. A null database is the host's working database.
//
// The product dictionary is the entry "Vardino" of the named-objects dictionary; it holds the
// version record "DRAWING_VERSION" (one item, group 90) and the roots. The accessors only look
// up; nothing is created.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"

class AcApDocument;
class AcDbDatabase;
class VdStSettingsDrawing;
class VdStValue;

// The drawing version that the styles module writes.
constexpr int kVdstDrawingVersion = 30;

// The id under "Objects", "Styles", "Settings", "Reactors" or "Drivers" of the product
// dictionary; the null id when the dictionary or the key is absent.
extern "C" VD_STYLES_API AcDbObjectId vdstGetObjectsRoot(AcDbDatabase* db);
extern "C" VD_STYLES_API AcDbObjectId vdstGetStylesRoot(AcDbDatabase* db);
extern "C" VD_STYLES_API AcDbObjectId vdstGetSettingsRoot(AcDbDatabase* db);
extern "C" VD_STYLES_API AcDbObjectId vdstGetReactorsRoot(AcDbDatabase* db);
extern "C" VD_STYLES_API AcDbObjectId vdstGetDriversRoot(AcDbDatabase* db);

// The open document of the database; the current document when none holds it.
extern "C" VD_STYLES_API AcApDocument* vdstGetDocument(AcDbDatabase* db);

// The version held by the document's drawing: the integer of the version record's first item
// when that item is group 90; -1 when the document, the dictionaries or the record are missing
// or the item is of another kind.
extern "C" VD_STYLES_API int vdstDrawingVersion(AcApDocument* doc);
// 1 for drawing versions 0 and 2 to 30, else 0.
extern "C" VD_STYLES_API int vdstIsDrawingValid(AcApDocument* doc);

// The drawing's default value object of the type (owned by the drawing settings), given the
// name when one is passed; null for a type outside the value types or before the module is
// initialised. The settings are those of the database itself, made and loaded on first use.
extern "C" VD_STYLES_API VdStValue* vdstSettingsValue(VdSt::ValueType type, AcDbDatabase* db, const wchar_t* name);
// The drawing settings of the database (owned by the module; do not delete).
extern "C" VD_STYLES_API VdStSettingsDrawing* vdstSettingsDrawing(AcDbDatabase* db);

// The module's own: the id of the product dictionary (null when absent), the version of a database's drawing as vdstDrawingVersion reads it, and
// whether such a version is valid.
AcDbObjectId vdstGetProductId(AcDbDatabase* db);
int vdstDatabaseDrawingVersion(AcDbDatabase* db);
bool vdstIsVersionValid(int version);
