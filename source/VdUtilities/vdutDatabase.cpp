// Drawing-database functions on the working database.

#include "vdutDatabase.h"

#include "VdBsCommandWatcherReactor.h"

#include "db/AcCmColor.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDimStyleTable.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionWcMatch.h"
#include "ed/acedRedraw.h"
#include "ge/AcGeMatrix3d.h"

#include <cmath>

namespace
{
// The model space record kept between vddbOpenDatabase and vddbCloseDatabase.
AcDbBlockTableRecord* g_vdutOpenModelSpace = nullptr;

// Looks the name up among the non-erased records of the working database's table of type
// Table: the status of opening the table or of the lookup.
template <class Table> Acad::ErrorStatus vdutDbLookUpRecord(const wchar_t* name, AcDbObjectId& id)
{
    // Shared by the id lookups for text styles, dimension styles, line types and layers; the table
    // type alone selects which symbol table is opened. Only the table is opened, never the record,
    // so the caller has nothing to close.
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    Table* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    es = table->getAt(name, id);
    // Closed whether or not the name was found; a table left open for read would block a later
    // open for write, such as the one in vddbAddLayer.
    table->close();
    return es;
}

// Common body of the two append functions. Ownership depends on where it stops: before the append
// is tried the entity is untouched, after a failed append a non-resident entity is deleted, and
// after success the database owns it while it stays open.
Acad::ErrorStatus vdutAppendToSpace(AcDbEntity* entity, AcDbObjectId& id, int space)
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbBlockTableRecord* record = nullptr;
    // Space 1 picks model space, and values such as 0 or 2 pick paper space. Only the record is
    // opened for write, as appending changes the record and not the table.
    es = table->getAt(space == 1 ? L"*Model_Space" : L"*Paper_Space", record, AcDb::kForWrite);
    if (es != Acad::eOk)
    {
        table->close();
        return es;
    }
    // The status is kept while record and table are closed, so both are released on success and on
    // failure alike.
    es = record->appendAcDbEntity(id, entity);
    record->close();
    table->close();
    // An entity that already lives in a database is not ours to delete.
    if (es != Acad::eOk && entity != nullptr && entity->objectId().isNull())
        delete entity;
    return es;
}
} // namespace

AcDbDatabase* vddbGetDb()
{
    // Asked afresh on each call, so the functions here follow the host when it changes its working
    // database.
    return acdbHostApplicationServices()->workingDatabase();
}

Acad::ErrorStatus vddbGetTextStyleIdFromString(const wchar_t* name, AcDbObjectId& id)
{
    if (name == nullptr)
        return Acad::eInvalidKey;
    if (*name == L'\0')
        return Acad::eKeyNotFound;
    if (vddbGetDb() == nullptr)
        return Acad::eNullObjectPointer;
    // On a hit the id is already written before the shape-file test below, so callers must go by
    // the status and not by whether the id is set.
    Acad::ErrorStatus es = vdutDbLookUpRecord<AcDbTextStyleTable>(name, id);
    if (es != Acad::eOk)
        return es;
    // Shape files used by complex line types share the table; they are no text styles.
    AcDbTextStyleTableRecord* record = nullptr;
    es = acdbOpenObject(record, id, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    const bool shapeFile = record->isShapeFile();
    record->close();
    return shapeFile ? Acad::eKeyNotFound : Acad::eOk;
}

Acad::ErrorStatus vddbGetDimStyleIdFromString(const wchar_t* name, AcDbObjectId& id)
{
    return vdutDbLookUpRecord<AcDbDimStyleTable>(name, id);
}

Acad::ErrorStatus vddbGetLinetypeIdFromString(const wchar_t* name, AcDbObjectId& id)
{
    return vdutDbLookUpRecord<AcDbLinetypeTable>(name, id);
}

Acad::ErrorStatus vddbGetLayerIdFromString(const wchar_t* name, AcDbObjectId& id)
{
    return vdutDbLookUpRecord<AcDbLayerTable>(name, id);
}

// The table is opened only for read even when the record is wanted for write, and it is closed
// before returning; the record stays open independently of it.
AcDbLayerTableRecord* vddbGetLayerObject(const wchar_t* name, AcDb::OpenMode mode)
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return nullptr;
    AcDbLayerTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbLayerTableRecord* record = nullptr;
    // Resetting the pointer makes null the one sign of failure, whatever the lookup left in it.
    if (table->getAt(name, record, mode) != Acad::eOk)
        record = nullptr;
    table->close();
    return record;
}

Acad::ErrorStatus vddbAddLayer(const wchar_t* name, AcDbObjectId& id, int colorIndex, AcDb::LineWeight lineWeight)
{
    // The trimmed copy only decides whether the name is blank. Two spaces become "0", while " A "
    // is passed on with its spaces.
    CString trimmed(name != nullptr ? name : L"");
    trimmed.Trim();
    const CString layerName = trimmed.IsEmpty() ? CString(L"0") : CString(name);

    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbLayerTable* table = nullptr;
    // Adding a record changes the table itself, so it is opened for write here, unlike in the
    // lookups.
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;

    auto* record = new AcDbLayerTableRecord();
    record->setName(layerName);
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    record->setColor(color);
    record->setLineWeight(lineWeight);
    // Doubles as the existence test: the duplicate status leads to the existing layer, so no
    // separate lookup is needed beforehand. A blank name goes that way too, since a drawing always
    // has layer "0".
    es = table->add(id, record);
    if (es == Acad::eDuplicateRecordName)
    {
        // The table refused the new record, so it still belongs to this function; the colour and
        // line weight set on it go with it.
        delete record;
        AcDbLayerTableRecord* existing = nullptr;
        es = table->getAt(layerName, existing, AcDb::kForWrite);
        if (es == Acad::eOk)
        {
            existing->setIsOff(false);
            existing->setIsFrozen(false);
            existing->setIsLocked(false);
            id = existing->objectId();
            existing->close();
        }
        table->close();
        // This is the status of opening the existing layer; the id is set only when that is eOk.
        return es;
    }
    if (es != Acad::eOk)
    {
        // Any other refusal also leaves the record outside the database, so it is deleted, not
        // closed.
        delete record;
        table->close();
        return es;
    }
    // Once added, the record is owned by the database and is still open, so it must be closed and
    // never deleted.
    record->close();
    table->close();
    // Called after both the record and the table are closed, so the host can open them itself
    // while it applies the layer changes.
    applyCurDwgLayerTableChanges();
    return Acad::eOk;
}

Acad::ErrorStatus vddbAddTextStyle(AcDbObjectId& id, const wchar_t* name, const wchar_t* fontFile, double height,
                                   double widthFactor, double obliquingDegrees, int flagBits)
{
    // An existing style ends the call at once, with its id filled in and the font, height and
    // other arguments ignored. A null or empty name skips the lookup and goes on to creation,
    // where setName and add decide.
    if (name != nullptr && *name != L'\0' && vddbGetTextStyleIdFromString(name, id) == Acad::eOk)
        return Acad::eOk;
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    auto* record = new AcDbTextStyleTableRecord();
    // Each setter runs only if the one before it succeeded, so the first failure reaches the
    // cleanup below with its own status and a half-filled record is never added.
    es = record->setName(name);
    if (es == Acad::eOk)
        es = record->setFileName(fontFile);
    if (es == Acad::eOk)
        es = record->setTextSize(height);
    if (es == Acad::eOk)
        es = record->setXScale(widthFactor);
    if (es == Acad::eOk)
        es = record->setObliquingAngle(obliquingDegrees * M_PI / 180.0);
    if (es == Acad::eOk)
    {
        record->setFlagBits(static_cast<Adesk::UInt8>(flagBits));
        es = table->add(id, record);
    }
    if (es != Acad::eOk)
    {
        // The record is not in the table on any path that leads here, so it is deleted.
        delete record;
        table->close();
        return es;
    }
    record->close();
    table->close();
    return Acad::eOk;
}

Acad::ErrorStatus vddbLockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const wchar_t* globalCmdName,
                                   const wchar_t* localCmdName, bool prompt)
{
    if (doc == nullptr)
        doc = acDocManagerPtr()->curDocument();
    const Acad::ErrorStatus es = acDocManagerPtr()->lockDocument(doc, mode, globalCmdName, localCmdName, prompt);
    if (es != Acad::eOk)
        return es;
    // The watcher is told only after the lock has succeeded, so a refused lock leaves no entry to
    // be ended. It gets the resolved document, not the null the caller may have passed.
    VdBsCommandWatcherReactor::beginLockDocument(globalCmdName, doc);
    return Acad::eOk;
}

Acad::ErrorStatus vddbUnlockDocument(AcApDocument* doc)
{
    // Null is resolved anew on each call. If the current document may change between lock and
    // unlock, pass the same document explicitly to both.
    if (doc == nullptr)
        doc = acDocManagerPtr()->curDocument();
    const Acad::ErrorStatus es = acDocManagerPtr()->unlockDocument(doc);
    if (es != Acad::eOk)
        return es;
    // Mirrors vddbLockDocument: the watcher hears of the end only when the host has really
    // released the lock.
    VdBsCommandWatcherReactor::endLockDocument(doc);
    return Acad::eOk;
}

Acad::ErrorStatus vddbAppendEntityWithID(AcDbEntity* entity, AcDbObjectId& id, int space)
{
    return vdutAppendToSpace(entity, id, space);
}

Acad::ErrorStatus vddbAppendEntity(AcDbEntity* entity, int space)
{
    // The id is dropped; a caller that needs it later can ask the entity, which is still open on
    // success.
    AcDbObjectId id;
    return vdutAppendToSpace(entity, id, space);
}

AcDbBlockTableRecord* vddbOpenDatabase()
{
    // A second open for write of the kept record would fail and lose it while still open.
    if (g_vdutOpenModelSpace != nullptr)
        return nullptr;
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return nullptr;
    AcDbBlockTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(L"*Model_Space", record, AcDb::kForWrite) != Acad::eOk)
        record = nullptr;
    table->close();
    // The same pointer is kept and returned, so the caller appends through it but must leave
    // closing to vddbCloseDatabase. After a failure null is kept, and the next call can try again.
    g_vdutOpenModelSpace = record;
    return record;
}

void vddbCloseDatabase()
{
    if (g_vdutOpenModelSpace == nullptr)
        return;
    g_vdutOpenModelSpace->close();
    // Clearing the pointer allows the next vddbOpenDatabase and turns a second close into a no-op.
    g_vdutOpenModelSpace = nullptr;
}

int vddbUpdateEntity(const AcDbObjectId& id)
{
    ads_name name = {0, 0};
    // acdbEntUpd works on ADS names, so the id is converted first. The int result can therefore
    // come from either of two sets of codes; compare it with RTNORM for success, not with 0.
    const Acad::ErrorStatus es = acdbGetAdsName(name, id);
    if (es != Acad::eOk)
        return es;
    return acdbEntUpd(name);
}

AcDbBlockTableRecord* vddbGetBlockDefinition(CString name, AcDb::OpenMode mode)
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return nullptr;
    AcDbBlockTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbBlockTableRecord* record = nullptr;
    if (table->getAt(name, record, mode) != Acad::eOk)
        record = nullptr;
    // The table is only the way to the record and can be closed first; the record remains open in
    // the requested mode.
    table->close();
    return record;
}

int vddbEraseObject(const AcDbObjectId& id)
{
    AcDbObject* object = nullptr;
    // Objects already erased are not opened by default, so erasing the same id twice gives 1 and
    // then 0.
    if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk)
        return 0;
    const Acad::ErrorStatus es = object->erase(true);
    // Closed even when the erase was refused, or the object would stay open for write.
    object->close();
    return es == Acad::eOk ? 1 : 0;
}

AcDbDictionary* vdutGetDictionary(const wchar_t* name)
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr || name == nullptr)
        return nullptr;
    AcDbDictionary* named = nullptr;
    // Opened for write from the start, because a missing entry is added to it further down.
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
        return nullptr;
    AcDbDictionary* result = nullptr;
    AcDbObject* entry = nullptr;
    const Acad::ErrorStatus es = named->getAt(name, entry, AcDb::kForWrite);
    if (es == Acad::eOk)
    {
        // The entry is open for write and is handed on as it is when it is a dictionary. Something
        // else stored under the name is closed again and left in place, and the result stays null.
        result = AcDbDictionary::cast(entry);
        if (result == nullptr)
            entry->close();
    }
    else if (es == Acad::eKeyNotFound)
    {
        auto* created = new AcDbDictionary();
        AcDbObjectId id;
        // After a successful setAt the database owns the new dictionary, which stays open for the
        // caller. After a failure nobody else holds it, so it is deleted.
        if (named->setAt(name, created, id) == Acad::eOk)
            result = created;
        else
            delete created;
    }
    named->close();
    return result;
}

int vdutEraseAllEntitiesByLayer(CString layer)
{
    // Selection filters match names as wild-card patterns, so the name is escaped first. Otherwise
    // a layer called "A*" would also take the entities of "AB".
    const CString pattern(vdhost::wcLiteral(std::wstring_view(layer.GetString())).c_str());
    // Group code 8 is the layer name; the final 0 ends the argument list.
    resbuf* filter = acutBuildList(8, static_cast<const wchar_t*>(pattern), 0);
    if (filter == nullptr)
        return 0;
    ads_name selection = {0, 0};
    // The "_X" mode searches the whole drawing and not just what is visible. Finding nothing is
    // also reported as something other than RTNORM, so an unused layer gives 0 here.
    const int rc = acedSSGet(L"_X", nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    if (rc != RTNORM)
        return 0;
    Adesk::Int32 length = 0;
    acedSSLength(selection, &length);
    for (Adesk::Int32 i = 0; i < length; ++i)
    {
        ads_name member = {0, 0};
        AcDbObjectId id;
        // Members that can't be resolved or opened for write are skipped, yet they stay in the
        // returned number: 5 selected with 2 skipped still gives 5.
        if (acedSSName(selection, i, member) != RTNORM || acdbGetObjectId(id, member) != Acad::eOk)
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        entity->erase(true);
        entity->close();
    }
    // Selection sets are a limited host resource and must be freed once they have been created.
    acedSSFree(selection);
    acedRedraw(nullptr, 1);
    return static_cast<int>(length);
}

void vdutBlockScale(AcDbBlockReference* reference, double factor)
{
    if (reference == nullptr)
        return;
    // Scaling the reference leaves its insertion point where it is. Factors (2, 2, 1) with factor
    // 0.5 become (1, 1, 0.5).
    reference->setScaleFactors(reference->scaleFactors() * factor);
    // Attributes are entities of their own and don't follow the reference's scale factors, so they
    // get a matching transform about the insertion point. With factor 0.5, text 10 units away
    // moves to 5 units and halves in height.
    const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(factor, reference->position());
    AcDbObjectIterator* iterator = reference->attributeIterator();
    if (iterator == nullptr)
        return;
    for (; !iterator->done(); iterator->step())
    {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, iterator->objectId(), AcDb::kForWrite) != Acad::eOk)
            continue;
        attribute->transformBy(scaling);
        attribute->close();
    }
    delete iterator;
}

void vdutBlockScaleByText(AcDbBlockReference* reference, double height)
{
    // Written as a negated comparison so that a NaN height is turned away as well.
    if (reference == nullptr || !(height > 0.0))
        return;
    AcDbObjectIterator* iterator = reference->attributeIterator();
    if (iterator == nullptr)
        return;
    double current = 0.0;
    bool found = false;
    // An if and not a loop: only the first attribute sets the factor. If it can't be opened,
    // nothing is scaled and later attributes are not tried.
    if (!iterator->done())
    {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, iterator->objectId(), AcDb::kForWrite) == Acad::eOk)
        {
            current = attribute->height();
            found = true;
            // Must be closed before vdutBlockScale runs, since that opens the same attribute for
            // write again and would skip it if it were still open.
            attribute->close();
        }
    }
    delete iterator;
    // Heights of zero or less give no usable factor (a flat or mirrored reference).
    if (found && current > 0.0)
        vdutBlockScale(reference, height / current);
}
