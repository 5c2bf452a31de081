#pragma once
// Drawing-database functions on the working database: looking up and creating symbol table
// records, locking documents, appending entities to model or paper space, erasing and
// redisplaying objects, named dictionaries, erasing a layer's entities and scaling block
// references. Statuses are the host's (0 = eOk).

#include "VdUtilitiesExport.h"

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "ed/AcAp.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcApDocument;
class AcDbBlockReference;
class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbDictionary;
class AcDbEntity;
class AcDbLayerTableRecord;

// The host's working database (may be null).
extern "C" VD_UTILITIES_API AcDbDatabase* vddbGetDb();

// The id of the text style of that name: eInvalidKey (33) for a null name, eKeyNotFound (22)
// for an empty name and for a shape-file record of that name, eNullObjectPointer (15) without
// a working database, otherwise the status of opening the table or of the lookup.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbGetTextStyleIdFromString(const wchar_t* name, AcDbObjectId& id);
// The ids of the dimension style, line type and layer of that name (erased records are not
// found); eNullObjectPointer without a working database.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbGetDimStyleIdFromString(const wchar_t* name, AcDbObjectId& id);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbGetLinetypeIdFromString(const wchar_t* name, AcDbObjectId& id);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbGetLayerIdFromString(const wchar_t* name, AcDbObjectId& id);
// The layer of that name opened in the mode (the caller closes it); null when it cannot be.
extern "C" VD_UTILITIES_API AcDbLayerTableRecord* vddbGetLayerObject(const wchar_t* name, AcDb::OpenMode mode);

// Creates the layer with the colour index and line weight. A name of blanks only means the
// layer "0"; other names are used untrimmed. An existing layer is switched on, thawed and
// unlocked and its id returned with its colour and line weight kept (the status of opening
// it).
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbAddLayer(const wchar_t* name, AcDbObjectId& id, int colorIndex,
                                                          AcDb::LineWeight lineWeight);
// Takes the existing text style of that name unchanged, or creates one with the font file,
// fixed height (0: not fixed), width factor, obliquing angle in degrees and flag bits
// (2 backwards, 4 upside down).
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbAddTextStyle(AcDbObjectId& id, const wchar_t* name,
                                                              const wchar_t* fontFile, double height,
                                                              double widthFactor, double obliquingDegrees,
                                                              int flagBits);

// Locks the document (null: the current one) through the document manager and tells the base
// module's command watcher; every successful lock is paired with one vddbUnlockDocument.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbLockDocument(AcApDocument* doc, AcAp::DocLockMode mode,
                                                              const wchar_t* globalCmdName,
                                                              const wchar_t* localCmdName, bool prompt);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbUnlockDocument(AcApDocument* doc);

// Appends a new entity to model space (space 1) or paper space (any other value). On eOk the
// entity is resident and still open (the caller closes it); when the space cannot be opened
// the entity stays the caller's; when the append itself fails the entity is deleted (unless it
// already lives in a database).
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbAppendEntityWithID(AcDbEntity* entity, AcDbObjectId& id,
                                                                    int space);
extern "C" VD_UTILITIES_API Acad::ErrorStatus vddbAppendEntity(AcDbEntity* entity, int space);

// Opens "*Model_Space" of the working database for write and keeps it for a batch of appends
// until vddbCloseDatabase; null on failure. One pair at a time: while a record is kept,
// another call answers null and leaves it kept.
extern "C" VD_UTILITIES_API AcDbBlockTableRecord* vddbOpenDatabase();
extern "C" VD_UTILITIES_API void vddbCloseDatabase();

// Regenerates the entity's display: RTNORM (5100), the entity update's RT code, or the status
// of converting the id to an ADS name.
extern "C" VD_UTILITIES_API int vddbUpdateEntity(const AcDbObjectId& id);
// The block table record of that name opened in the mode (the caller closes it), or null.
extern "C" VD_UTILITIES_API AcDbBlockTableRecord* vddbGetBlockDefinition(CString name, AcDb::OpenMode mode);
// 1 when the object was opened for write and erased, else 0.
extern "C" VD_UTILITIES_API int vddbEraseObject(const AcDbObjectId& id);
// The dictionary of that name in the named-object dictionary, open for write (the caller
// closes it), created empty when missing; null on any other failure, or when the entry is no
// dictionary.
extern "C" VD_UTILITIES_API AcDbDictionary* vdutGetDictionary(const wchar_t* name);
// Erases every entity of model and paper space on the layer of exactly that name (wild-card
// characters in it stand for themselves) and redraws; the number of entities selected.
extern "C" VD_UTILITIES_API int vdutEraseAllEntitiesByLayer(CString layer);
// Multiplies the reference's scale factors by `factor` and scales its attributes by it about
// the insertion point. The reference is open for write.
extern "C" VD_UTILITIES_API void vdutBlockScale(AcDbBlockReference* reference, double factor);
// Scales the reference so that its first attribute gets the text height; nothing without
// attributes or when the given or the attribute's height is not positive.
extern "C" VD_UTILITIES_API void vdutBlockScaleByText(AcDbBlockReference* reference, double height);
