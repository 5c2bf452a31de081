#pragma once
// What the element entity tests share: entities put into a drawing's model space and taken
// back, a drawing saved and read again, DWG filer copies, the display list of a drawing and
// the vdhost program that exports a drawing as DXF.

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"
#include "HostDxfExport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vdElementTest
{
// Appends the entity to the drawing's model space and closes it; answers its id.
inline AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return id;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk)
        return id;
    space->appendAcDbEntity(id, entity);
    space->close();
    entity->close();
    return id;
}

// The ids of the model-space entities, in order.
inline std::vector<AcDbObjectId> modelSpaceIds(AcDbDatabase& db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return ids;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk)
        return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step())
    {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
    }
    delete it;
    space->close();
    return ids;
}

// Files the object out through a DWG filer and answers the stream, rewound.
inline void fileOut(const AcDbObject& object, vdhost::DwgMemoryFiler& filer)
{
    ASSERT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
}

// The primitives the entity draws with the regen type.
inline vdhost::GiDisplayList drawn(AcDbEntity& entity, AcGiRegenType type = kAcGiStandardDisplay)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setRegenType(type);
    context.draw(&entity);
    return list;
}

// Runs "vdhost dxf" over the drawing with the build's modules; answers its exit status.
using ::exportDxfWithHost;

inline std::wstring widePath(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}
} // namespace vdElementTest
