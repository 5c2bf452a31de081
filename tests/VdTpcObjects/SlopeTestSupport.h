/*
 * Turns short lists of plan points into polylines and slopes, and turns what an entity draws back
 * into values a test can compare. slope() passes both of its lists through plan() and sets the
 * results on the entity as crest and toe, while edge() builds the module's own polyline at height
 * 0. The fixture draws a slope into a display list against the test's drawing, and twoPointLines()
 * then filters such a list down to single strokes.
 */
#pragma once
// What the 2-D slope tests share: a drawing with the module loaded (its style tree built by
// the load), slopes made from point lists, drawing into a display list, and the strokes, dots
// and edge pieces read back from it.

#include "TopoDrawingTest.h"

#include "VdDbSlope2d.h"
#include "VdDbSlope2dStyle.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeLineSeg3d.h"

#include <memory>
#include <vector>

namespace vdSlopeTest
{
// With the bulge left out, as in {3, 4}, the segment that leaves the point is straight.
struct PlanPoint
{
    double x;
    double y;
    double bulge = 0.0;
};

inline std::unique_ptr<AcDbPolyline> plan(const std::vector<PlanPoint>& points, bool closed = false)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    for (size_t i = 0; i < points.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y), points[i].bulge);
    polyline->setClosed(closed);
    return polyline;
}

inline std::unique_ptr<VdDbSlope2d> slope(const std::vector<PlanPoint>& crest, const std::vector<PlanPoint>& toe)
{
    auto entity = std::make_unique<VdDbSlope2d>();
    entity->SetPolyline(plan(crest).get(), true);
    entity->SetPolyline(plan(toe).get(), false);
    return entity;
}

inline VdDb3dPolyline edge(const std::vector<PlanPoint>& points)
{
    VdDb3dPolyline polyline(1.0, 0.0);
    for (size_t i = 0; i < points.size(); ++i)
        polyline.addVertexAt(static_cast<int>(i), AcGePoint3d(points[i].x, points[i].y, 0.0), points[i].bulge);
    return polyline;
}

// A two-point polyline primitive: its ends, its lineweight and marker.
struct Stroke
{
    AcGePoint3d start;
    AcGePoint3d end;
    AcDb::LineWeight weight;
    Adesk::GsMarker marker;
};

inline std::vector<Stroke> twoPointLines(const vdhost::GiDisplayList& list)
{
    std::vector<Stroke> result;
    // A polyline with three or more points is passed over, and the strokes keep the order in which
    // they were drawn.
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() == 2)
            result.push_back({primitive.points[0], primitive.points[1], primitive.traits.lineWeight,
                              primitive.traits.marker});
    return result;
}

class SlopeTest : public vdTopoTest::DrawingTest
{
protected:
    vdhost::GiDisplayList drawSlope(VdDbSlope2d& entity, AcGiRegenType regen = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.setRegenType(regen);
        context.draw(&entity);
        return list;
    }

    // A successful append hands the entity to the drawing, and closing it lets later code open it
    // by the returned id. When the append is refused the entity is deleted here, so the caller
    // must not touch the pointer afterwards.
    AcDbObjectId addToModelSpace(AcDbEntity* entity)
    {
        AcDbBlockTableRecord* model = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
            return id;
        if (model->appendAcDbEntity(id, entity) != Acad::eOk)
            delete entity;
        else
            entity->close();
        model->close();
        return id;
    }
};
} // namespace vdSlopeTest
