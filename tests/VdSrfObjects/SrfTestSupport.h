#pragma once
// What the grading module's tests share: a fixture that loads the module by name with a working
// drawing, and small builders of lines and plain readings of their vertices.

#include "VdDb3dPolyline.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdSrfTest
{
struct Vertex
{
    double x;
    double y;
    double z;
    double bulge = 0.0;
};

// Appends the vertices to a line of any class derived from the 3-D polyline.
template <class Line> void addVertices(Line& line, const std::vector<Vertex>& vertices, bool closed = false)
{
    for (const Vertex& v : vertices)
        EXPECT_EQ(line.VdDb3dPolyline::addVertexAt(line.numVerts(), AcGePoint3d(v.x, v.y, v.z), v.bulge), Acad::eOk);
    line.setClosed(closed ? 1 : 0);
}

inline std::vector<double> elevationsOf(const VdDb3dPolyline& line)
{
    std::vector<double> values;
    for (int i = 0; i < line.numVerts(); ++i)
        values.push_back(line.elevationAt(static_cast<unsigned int>(i)));
    return values;
}

inline std::vector<AcGePoint3d> pointsOf(const VdDb3dPolyline& line)
{
    std::vector<AcGePoint3d> points;
    for (int i = 0; i < line.numVerts(); ++i)
        points.push_back(line.positionAt(i));
    return points;
}

// Looks at the drawing along the direction (0, 0, 1 is the plan view).
inline void look(const AcGeVector3d& direction)
{
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = direction;
    ASSERT_TRUE(vdhost::setViewState(view));
}

// Loads the grading module (and through it the modules below) with a working drawing in plan
// view.
class SrfModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdSrfObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        look(AcGeVector3d::kZAxis);
    }
    void TearDown() override
    {
        look(AcGeVector3d::kZAxis);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

    // Appends the entity to the model space of the drawing; its id (the entity is closed).
    static AcDbObjectId addToModel(AcDbDatabase& db, AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        model->close();
        return id;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};
} // namespace vdSrfTest
