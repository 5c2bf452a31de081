/*
 * Looks up the entries of a drawing's "Vardino" dictionary, and finds the document and the
 * settings that belong to a database. The root accessors and the version read go through
 * productEntry, which walks from the named-objects dictionary to the key and closes each
 * dictionary before returning. The document-level version functions reduce to the database-level
 * one, whose -1 for a failed read is a version that vdstIsVersionValid refuses. Settings come from
 * the module application's data manager instead, and vdstSettingsValue builds on that lookup.
 */
#include "vdstProductFunctions.h"

#include "VdStSettingsDrawing.h"
#include "VdStStylesApp.h"
#include "VdStylesModule.h"

#include "VdBsDataManager.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcApDocumentIterator.h"

#include <memory>

namespace vdstProductFunctions
{
AcDbDatabase* orWorking(AcDbDatabase* db)
{
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// The id under the key of the product dictionary; null when anything is missing.
AcDbObjectId productEntry(AcDbDatabase* db, const wchar_t* key)
{
    db = orWorking(db);
    AcDbObjectId id;
    if (db == nullptr)
        return id;
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbObjectId productId;
    // The status is kept so that the named dictionary can be closed before the outcome is judged;
    // returning first would leave it open.
    const Acad::ErrorStatus es = named->getAt(L"Vardino", productId);
    named->close();
    AcDbDictionary* product = nullptr;
    if (es != Acad::eOk || acdbOpenObject(product, productId, AcDb::kForRead) != Acad::eOk)
        return id;
    // The status is not tested: id starts out null and is returned as the lookup leaves it.
    product->getAt(key, id);
    product->close();
    return id;
}
} // namespace vdstProductFunctions

// Stops one level above productEntry: it gives the id of the dictionary itself and does not open
// it.
AcDbObjectId vdstGetProductId(AcDbDatabase* db)
{
    db = vdstProductFunctions::orWorking(db);
    AcDbObjectId id;
    AcDbDictionary* named = nullptr;
    if (db == nullptr || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
        return id;
    named->getAt(L"Vardino", id);
    named->close();
    return id;
}

// A null database gives -1 here; it is not replaced by the working database as in the root
// accessors. The record pointer closes the record on each way out.
int vdstDatabaseDrawingVersion(AcDbDatabase* db)
{
    if (db == nullptr)
        return -1;
    const AcDbObjectId id = vdstProductFunctions::productEntry(db, L"DRAWING_VERSION");
    if (id.isNull())
        return -1;
    AcDbObjectPointer<AcDbXrecord> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        return -1;
    resbuf* chain = nullptr;
    if (record->rbChain(&chain) != Acad::eOk || chain == nullptr)
        return -1;
    // Only the first item counts: a chain starting with (90, 30) gives 30, one starting with group
    // 70 gives -1. The number is copied out before the chain, which the caller owns, is released.
    const int version = chain->restype == 90 ? static_cast<int>(chain->resval.rlong) : -1;
    acutRelRb(chain);
    return version;
}

// Version 1 lies in the gap and is refused, and so are the -1 of a failed read and anything newer
// than the module writes.
bool vdstIsVersionValid(int version)
{
    return version == 0 || (version >= 2 && version <= kVdstDrawingVersion);
}

extern "C" VD_STYLES_API AcDbObjectId vdstGetObjectsRoot(AcDbDatabase* db)
{
    return vdstProductFunctions::productEntry(db, L"Objects");
}

extern "C" VD_STYLES_API AcDbObjectId vdstGetStylesRoot(AcDbDatabase* db)
{
    return vdstProductFunctions::productEntry(db, L"Styles");
}

extern "C" VD_STYLES_API AcDbObjectId vdstGetSettingsRoot(AcDbDatabase* db)
{
    return vdstProductFunctions::productEntry(db, L"Settings");
}

extern "C" VD_STYLES_API AcDbObjectId vdstGetReactorsRoot(AcDbDatabase* db)
{
    return vdstProductFunctions::productEntry(db, L"Reactors");
}

extern "C" VD_STYLES_API AcDbObjectId vdstGetDriversRoot(AcDbDatabase* db)
{
    return vdstProductFunctions::productEntry(db, L"Drivers");
}

extern "C" VD_STYLES_API AcApDocument* vdstGetDocument(AcDbDatabase* db)
{
    // The caller owns the iterator, so the smart pointer frees it also on the return from inside
    // the loop.
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; it != nullptr && !it->done(); it->step())
        if (it->document() != nullptr && it->document()->database() == db)
            return it->document();
    // Because of this fallback a non-null result does not prove that the document holds db.
    return acDocManager->curDocument();
}

extern "C" VD_STYLES_API int vdstDrawingVersion(AcApDocument* doc)
{
    return doc != nullptr ? vdstDatabaseDrawingVersion(doc->database()) : -1;
}

extern "C" VD_STYLES_API int vdstIsDrawingValid(AcApDocument* doc)
{
    return vdstIsVersionValid(vdstDrawingVersion(doc)) ? 1 : 0;
}

extern "C" VD_STYLES_API VdStSettingsDrawing* vdstSettingsDrawing(AcDbDatabase* db)
{
    const VdStStylesApp* app = vdstModuleApp();
    if (app == nullptr || app->dataManager() == nullptr)
        return nullptr;
    // db is handed on as it is, without the switch to the working database that productEntry
    // makes.
    return app->dataManager()->docData(db);
}

extern "C" VD_STYLES_API VdStValue* vdstSettingsValue(VdSt::ValueType type, AcDbDatabase* db, const wchar_t* name)
{
    VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    return settings != nullptr ? settings->settingsValue(type, name) : nullptr;
}
