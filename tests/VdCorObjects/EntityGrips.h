#pragma once
// The grips an entity hands out (grip-data form) and the host's end of them: the entity is
// opened for each step and closed again, as the host does; the entity's records go with the
// grip status it is told when the helper goes, the grip data and the dimension data are the
// helper's.

#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector3d.h"

#include <gtest/gtest.h>

#include <initializer_list>

template <class Entity> struct EntityGrips
{
    EntityGrips(const AcDbObjectId& entity, double viewUnitSize, int gripSize) : id(entity)
    {
        AcDbObjectPointer<Entity> open(id, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
        {
            EXPECT_EQ(open->getGripPoints(list, viewUnitSize, gripSize, AcGeVector3d::kZAxis, 0), Acad::eOk);
        }
    }
    ~EntityGrips()
    {
        for (AcDbDimData* data : dimensions)
            delete data;
        {
            AcDbObjectPointer<Entity> open(id, AcDb::kForRead);
            if (open.openStatus() == Acad::eOk)
                open->gripStatus(AcDb::kGripsToBeDeleted);
        }
        for (AcDbGripData* grip : list)
            delete grip;
    }
    EntityGrips(const EntityGrips&) = delete;
    EntityGrips& operator=(const EntityGrips&) = delete;

    int size() const { return list.length(); }
    AcGePoint3d point(int index) const { return list[index]->gripPoint(); }
    // The entity's record of the grip.
    template <class Record> Record& recordAs(int index) const { return *static_cast<Record*>(list[index]->appData()); }
    // Moves the grips of the indices together.
    Acad::ErrorStatus move(std::initializer_list<int> indices, const AcGeVector3d& offset) const
    {
        AcDbObjectPointer<Entity> open(id, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        AcDbVoidPtrArray data;
        for (int index : indices)
            data.append(list[index]->appData());
        return open->moveGripPointsAt(data, offset, 0);
    }
    // The grip's hover dimensions, appended to `dimensions`.
    void dimension(int index) { list[index]->hoverDimensionFunc()(list[index], id, 1.0, dimensions); }
    // A value typed into the dimension of the index.
    AcGeVector3d type(int dimensionIndex, double value, const AcGeVector3d& offset) const
    {
        AcDbObjectPointer<Entity> open(id, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        AcDbDimData* data = dimensions[dimensionIndex];
        return data->dimValueFunc()(data, open.object(), value, offset);
    }

    AcDbObjectId id;
    AcDbGripDataPtrArray list;
    AcDbDimDataPtrArray dimensions;
};
