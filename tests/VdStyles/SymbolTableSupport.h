/*
 * Adds records to a drawing's symbol tables and answers their ids. Each adder opens the table for
 * write, fills a new record and hands it to the table: once add succeeds the drawing owns the
 * record and it is only closed, otherwise it is deleted here. The table is closed before
 * returning, so the next call can open it again. A table that cannot be opened gives a null id and
 * no other sign of failure.
 */
#pragma once
// Records of a drawing's symbol tables that the tests of styles and properties refer to:
// layers with their switches, linetypes, text styles and blocks, each added and closed.

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"

namespace vdSymbolTest
{
// The linetype must already be in the same drawing, since the layer keeps only its id; a null id
// skips the setter and leaves the new record's own linetype.
inline AcDbObjectId addLayer(AcDbDatabase& db, const wchar_t* name, bool off = false, bool frozen = false,
                             AcDb::LineWeight weight = AcDb::kLnWtByLwDefault,
                             const AcDbObjectId& linetype = AcDbObjectId())
{
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db.getLayerTable(table, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    layer->setLineWeight(weight);
    if (!linetype.isNull())
        layer->setLinetypeObjectId(linetype);
    if (table->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    table->close();
    return id;
}

// Adds a record of the table's kind under the name; answers its id.
template <class Table, class Record> AcDbObjectId addRecord(AcDbDatabase& db, const wchar_t* name)
{
    // The pointer's type selects which table getSymbolTable opens, so Table and Record must belong
    // together.
    AcDbObjectId id;
    Table* table = nullptr;
    if (db.getSymbolTable(table, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* record = new Record;
    record->setName(name);
    if (table->add(id, record) == Acad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return id;
}

inline AcDbObjectId addLinetype(AcDbDatabase& db, const wchar_t* name)
{
    return addRecord<AcDbLinetypeTable, AcDbLinetypeTableRecord>(db, name);
}

inline AcDbObjectId addTextStyle(AcDbDatabase& db, const wchar_t* name)
{
    return addRecord<AcDbTextStyleTable, AcDbTextStyleTableRecord>(db, name);
}

inline AcDbObjectId addBlock(AcDbDatabase& db, const wchar_t* name)
{
    return addRecord<AcDbBlockTable, AcDbBlockTableRecord>(db, name);
}

// Read access is enough here, because layer 0 exists in any drawing and is looked up, not added.
inline AcDbObjectId layerZero(AcDbDatabase& db)
{
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db.getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    table->getAt(L"0", id);
    table->close();
    return id;
}
} // namespace vdSymbolTest
