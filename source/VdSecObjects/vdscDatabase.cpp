/*
 * One status runs through three steps, opening the block table, opening the model space record and
 * appending, so the first failure skips the rest and reaches the cleanup at the end.
 */
#include "vdscDatabase.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"

Acad::ErrorStatus vdscAppendToModelSpace(AcDbEntity* entity, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    // Without a working database, eNoDatabase skips both blocks below and the entity is still
    // deleted.
    Acad::ErrorStatus es = db != nullptr ? db->getSymbolTable(table, AcDb::kForRead) : Acad::eNoDatabase;
    if (es == Acad::eOk)
    {
        es = table->getAt(ACRX_T("*Model_Space"), space, AcDb::kForWrite);
        // Closed whether or not the record opened.
        table->close();
    }
    if (es == Acad::eOk)
    {
        es = space->appendAcDbEntity(id, entity);
        space->close();
    }
    if (es != Acad::eOk)
    {
        // The record refused it (or was never reached): the entity is in no database.
        if (entity->objectId().isNull())
            delete entity;
        id = AcDbObjectId::kNull;
    }
    return es;
}
