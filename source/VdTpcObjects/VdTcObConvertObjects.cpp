/*
 * Swaps legacy polylines for their 3-D successors in two passes over the working drawing: first
 * the entities of the block table records, then those a filtered selection finds. Both passes open
 * an entity for read, hand it to convertObject and close whatever the reference holds afterwards.
 * An entity that cannot be opened is passed over, and a single failed conversion does not stop the
 * run.
 */
#include "VdTcObConvertObjects.h"

#include "VdDb3dPolylineParam.h"
#include "VdDbPolylineParam.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/resbuf.h"
#include "ed/EdSelection.h"
#include "ed/acedStatusBar.h"

Acad::ErrorStatus VdTcObConvertObjects::run()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    const Acad::ErrorStatus opened = db->getBlockTable(table, AcDb::kForRead);
    if (opened != Acad::eOk)
        return opened;
    AcDbBlockTableIterator* blocks = nullptr;
    const Acad::ErrorStatus iterated = table->newIterator(blocks);
    // Closed before the status is tested, so the table does not stay open on the failing path.
    table->close();
    if (iterated != Acad::eOk)
        return iterated;

    // Block definitions: no selection reaches their entities.
    const AcDbObjectId modelSpace = db->modelSpaceId();
    // Just these two blocks are left to the selection; every other record that opens is walked
    // here.
    const AcDbObjectId paperSpace = db->paperSpaceId();
    for (; !blocks->done(); blocks->step())
    {
        AcDbObjectId blockId;
        if (blocks->getRecordId(blockId) != Acad::eOk || blockId == modelSpace || blockId == paperSpace)
            continue;
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbBlockTableRecordIterator* entities = nullptr;
        if (block->newIterator(entities) == Acad::eOk)
        {
            for (; !entities->done(); entities->step())
            {
                AcDbEntity* entity = nullptr;
                if (entities->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                    continue;
                convertObject(entity);
                entity->close();
            }
            delete entities;
        }
        block->close();
    }
    delete blocks;

    // The layouts.
    resbuf* filter = acutBuildList(RTDXF0, L"VdDbPolylineParam", 0);
    ads_name selection;
    if (acedSSGet(L"_X", nullptr, nullptr, filter, selection) == RTNORM)
    {
        Adesk::Int32 count = 0;
        acedSSLength(selection, &count);
        if (count > 0)
        {
            acedSetStatusBarProgressMeter(L"Converting objects...", 0, count);
            for (Adesk::Int32 i = 0; i < count; ++i)
            {
                ads_name name;
                AcDbObjectId id;
                AcDbEntity* entity = nullptr;
                if (acedSSName(selection, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk ||
                    acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
                    continue;
                convertObject(entity);
                entity->close();
                // Skipped entities do not move the meter; with three entities that all open it
                // goes through 0, 1 and 2.
                acedSetStatusBarProgressMeterPos(i);
            }
            acedRestoreStatusBar();
        }
        // AutoCAD allows a limited number of open selection sets, so the set is freed even when it
        // is empty.
        acedSSFree(selection);
    }
    acutRelRb(filter);
    return Acad::eOk;
}

Acad::ErrorStatus VdTcObConvertObjects::convertObject(AcDbEntity*& entity)
{
    VdDbPolylineParam* legacy = VdDbPolylineParam::cast(entity);
    if (legacy == nullptr)
        return Acad::eInvalidInput;
    // An entity that refuses write access stays as it is and still counts as eOk; the caller
    // closes the old object.
    if (legacy->upgradeOpen() != Acad::eOk)
        return Acad::eOk;
    auto* converted = new VdDb3dPolylineParam;
    converted->setPropertiesFrom(legacy, Adesk::kTrue);
    // Vertices go in by rising index from 0, so each one is appended with its own bulge.
    for (unsigned int i = 0; i < legacy->numVerts(); ++i)
    {
        AcGePoint3d point;
        double bulge = 0.0;
        legacy->getPointAt(i, point);
        legacy->getBulgeAt(i, bulge);
        converted->addVertexAt(static_cast<int>(i), point, bulge);
    }
    converted->setClosed(legacy->isClosed());
    // A zero-length normal gives no plane, so the new polyline then keeps the normal it was made
    // with. A negative width or a justification beyond kJustifyRight is likewise not carried over.
    if (!legacy->normal().isZeroLength())
        converted->setNormal(legacy->normal());
    converted->setRuleId(legacy->getRuleId());
    converted->setGraphView(legacy->getGraphView());
    if (legacy->getUserWidth() >= 0.0)
        converted->setUserWidth(legacy->getUserWidth());
    if (legacy->getJustification() <= VdDbPolylineParam::kJustifyRight)
        converted->setJustification(static_cast<VdDb3dPolylineParam::Justify>(legacy->getJustification()));
    // With this status the new object has taken the old one's place and id in the drawing, and the
    // old object belongs to the caller. It is deleted here, and the reference moves to the new
    // object so that the caller's close does not touch freed memory.
    if (legacy->handOverTo(converted, Adesk::kTrue, Adesk::kTrue) == Acad::eObjectToBeDeleted)
    {
        delete legacy;
        entity = converted;
    }
    else
    {
        delete converted;
    }
    return Acad::eOk;
}
