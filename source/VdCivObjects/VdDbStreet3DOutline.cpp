// The 3-D street as polylines: the plan axis and offset lines (AcDbPolyline), the same with one
// elevation per vertex (VdDb3dPolyline), the area of the band between the axis and an offset
// line on one side, the LIST output, explode into coloured 3-D polylines and the models.

#include "VdDbStreet3D.h"
#include "vdcvStreetPoints.h"

#include "VdDb3dPolyline.h"
#include "vdutGeometry.h"
#include "vdutMessages.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace vdDbStreet3DOutline
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;

double bulgeOf(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end)
{
    double bulge = 0.0;
    vdutGetBulgeFrom3Point(AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(middle.x, middle.y, 0.0),
                           AcGePoint3d(end.x, end.y, 0.0), bulge);
    return bulge;
}

double bulgeOf(const AcGeCircArc2d& arc)
{
    AcGePoint2dArray points;
    arc.getSamplePoints(3, points);
    return bulgeOf(space(points[0]), space(points[1]), space(points[2]));
}

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// A vertex of the plan outline and its elevation.
void append(AcDbPolyline* pline, AcArray<double>* elevations, const AcGePoint3d& point, double bulge, double width)
{
    pline->addVertexAt(pline->numVerts(), plan(point), bulge, width, width);
    if (elevations != nullptr)
        elevations->append(point.z);
}

// The 3-D polyline of a plan outline and its elevations; the plan outline is deleted.
VdDb3dPolyline* lift(AcDbPolyline* outline, const AcArray<double>& elevations)
{
    auto* pline = new VdDb3dPolyline(1.0, 0.0);
    pline->setPolyline(outline);
    delete outline;
    for (int i = 0; i < elevations.length() && i < pline->numVerts(); ++i)
        pline->setElevationAt(static_cast<unsigned int>(i), elevations[i]);
    return pline;
}
} // namespace vdDbStreet3DOutline

// The axis: corner arcs of the drawn axis radius; every vertex at elevation 0 except the
// continuation points, which keep their own.
bool VdDbStreet3D::axisOutline(AcDbPolyline*& pline, AcArray<double>* elevations) const
{
    using namespace vdDbStreet3DOutline;
    const int count = m_vertices.length();
    if (count < 2)
        return false;
    std::unique_ptr<AcDbPolyline> axis(newAxisPolyline());
    AcGePoint2d prev = plan(m_vertices[0]->getVertex());
    if (!m_bStartContinued)
    {
        const AcGePoint3d first =
            m_startContinuationId.isNull() ? space(prev) : m_startContinuationPoint;
        append(axis.get(), elevations, first, 0.0, pen(m_vertices[0], 0));
    }
    const int last = numVerts() - 1;
    for (int i = 1; i <= last; ++i)
    {
        const VdRsStreetVertex* vertex = m_vertices[i];
        const double width = pen(vertex, 0);
        const bool continued = i == last && !m_endContinuationId.isNull();
        if (vertex->getJoinType() == VdRsStreetVertex::kRoundJoin && i < count - 1)
        {
            AcGeCircArc2d arc;
            if (!axisCornerArc(i, prev, axisRadius(i), arc))
                return false;
            AcGePoint2dArray ends;
            arc.getSamplePoints(3, ends);
            // A corner whose legs run along one line has no arc: the axis passes the vertex.
            if (!ends[0].isEqualTo(ends[2], AcGeContext::gTol))
                append(axis.get(), elevations, space(ends[0]), bulgeOf(arc), width);
            append(axis.get(), elevations, continued ? m_endContinuationPoint : space(ends[2]), 0.0, width);
            prev = ends[2];
        }
        else
        {
            append(axis.get(), elevations, continued ? m_endContinuationPoint : vertex->getVertex(), 0.0, width);
            prev = plan(vertex->getVertex());
        }
    }
    pline = axis.release();
    return true;
}

// Offset line (k, side) from the 3-D pieces: the start join arc backwards, then per vertex the
// end of the straight piece with the corner's bulge and the start of the next piece.
bool VdDbStreet3D::offsetOutline(AcDbPolyline*& pline, int offsetIndex, int side, AcArray<double>* elevations) const
{
    using namespace vdDbStreet3DOutline;
    const int count = m_vertices.length();
    if (count < 2)
        return false;
    const int k = std::abs(offsetIndex);
    const int s = side >= 1 ? 1 : -1;
    AcGePoint3d a;
    AcGePoint3d b;
    AcGeCircArc3d join;
    bool joined = false;
    {
        int vertexIndex = 0;
        int sideArg = s;
        localCalcStreet(vertexIndex, a, -k, sideArg, nullptr, nullptr, &join);
        vertexIndex = 0;
        sideArg = s;
        localCalcStreet(vertexIndex, b, k, sideArg, nullptr, nullptr, nullptr);
        joined = !plan(a).isEqualTo(plan(b), AcGeContext::gTol) && join.startPoint().isEqualTo(b) &&
                 join.endPoint().isEqualTo(a);
    }
    auto outline = std::make_unique<AcDbPolyline>();
    outline->setLayer(layerId());
    if (!m_bStartContinued && m_startContinuationId.isNull())
    {
        const double width = pen(m_vertices[0], k);
        if (!plan(a).isEqualTo(plan(b), AcGeContext::gTol))
        {
            AcGePoint3d middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
            if (joined)
            {
                AcGePoint3dArray points;
                join.getSamplePoints(3, points);
                middle = points[1];
            }
            append(outline.get(), elevations, a, joined ? bulgeOf(a, middle, b) : 0.0, width);
        }
        append(outline.get(), elevations, b, 0.0, width);
    }
    AcGePoint3d point = b;
    const int last = numVerts() - 1;
    for (int i = 1; i <= last; ++i)
    {
        const double width = pen(m_vertices[i], k);
        int vertexIndex = i;
        int sideArg = s;
        AcGeLineSeg3d piece;
        AcGeCircArc3d corner;
        localCalcStreet(vertexIndex, point, k, sideArg, nullptr, &piece, &corner);
        if (i == 1 && !m_startContinuationId.isNull())
            append(outline.get(), elevations, piece.closestPointTo(m_startContinuationPoint), 0.0, width);
        if (i == last && !m_endContinuationId.isNull())
            point = piece.closestPointTo(m_endContinuationPoint);
        const AcGePoint3d end = piece.endPoint();
        if (plan(point).isEqualTo(plan(end), AcGeContext::gTol) || (i == count - 1 && !m_endContinuationId.isNull()))
        {
            append(outline.get(), elevations, point, 0.0, width);
            continue;
        }
        // The corner of this call: its arc when one was built from the piece's end to the next
        // piece, else a straight step.
        double bulge = 0.0;
        if (corner.startPoint().isEqualTo(end) && corner.endPoint().isEqualTo(point))
        {
            AcGePoint3dArray points;
            corner.getSamplePoints(3, points);
            bulge = bulgeOf(end, points[1], point);
        }
        append(outline.get(), elevations, end, bulge, width);
        append(outline.get(), elevations, point, 0.0, width);
    }
    pline = outline.release();
    return true;
}

int VdDbStreet3D::CreateAxesPoly(AcDbPolyline*& pline) const
{
    assertReadEnabled();
    return axisOutline(pline, nullptr) ? 1 : 0;
}

int VdDbStreet3D::CreateOffsetPoly(AcDbPolyline*& pline, int offsetIndex, int side) const
{
    assertReadEnabled();
    return offsetOutline(pline, offsetIndex, side, nullptr) ? 1 : 0;
}

int VdDbStreet3D::CreateAxes3DPoly(VdDb3dPolyline*& pline) const
{
    assertReadEnabled();
    AcDbPolyline* outline = nullptr;
    AcArray<double> elevations;
    if (!axisOutline(outline, &elevations))
        return 0;
    pline = vdDbStreet3DOutline::lift(outline, elevations);
    return 1;
}

int VdDbStreet3D::CreateOffset3DPoly(VdDb3dPolyline*& pline, int offsetIndex, int side) const
{
    assertReadEnabled();
    AcDbPolyline* outline = nullptr;
    AcArray<double> elevations;
    if (!offsetOutline(outline, offsetIndex, side, &elevations))
        return 0;
    pline = vdDbStreet3DOutline::lift(outline, elevations);
    return 1;
}

double VdDbStreet3D::area(int offsetIndex, int side) const
{
    assertReadEnabled();
    if (numVerts() <= 1)
        return 0.0;
    VdDb3dPolyline* offset = nullptr;
    VdDb3dPolyline* axis = nullptr;
    if (CreateOffset3DPoly(offset, offsetIndex, side) != 1)
        return 0.0;
    std::unique_ptr<VdDb3dPolyline> band(offset);
    if (CreateAxes3DPoly(axis) != 1)
        return 0.0;
    std::unique_ptr<VdDb3dPolyline> held(axis);
    // The axis backwards: each vertex with the negated bulge of the segment that led to it.
    for (int j = axis->numVerts() - 1; j >= 0; --j)
    {
        AcGePoint3d point;
        axis->getPointAt(j, point);
        double bulge = 0.0;
        if (j > 0)
            axis->getBulgeAt(j - 1, bulge);
        band->addVertexAt(band->numVerts(), point, -bulge);
    }
    band->setClosed(1);
    double result = 0.0;
    if (band->getArea(result) != Acad::eOk)
        return 0.0;
    return std::fabs(result);
}

// The list line of offset k: its number and the plan area between the axis and it on both sides.
void VdDbStreet3D::listOffset(int k) const
{
    acutPrintf(L"\nПлощадь %d-го смещения = %lf", k, area(k, 1) + area(k, -1));
}

Acad::ErrorStatus VdDbStreet3D::subExplode(AcDbVoidPtrArray& entities) const
{
    assertReadEnabled();
    // The status of value 40: an outline that cannot be built.
    constexpr auto kNotBuilt = static_cast<Acad::ErrorStatus>(40);
    VdDb3dPolyline* axis = nullptr;
    if (CreateAxes3DPoly(axis) != 1)
        return kNotBuilt;
    axis->setColor(m_vertices[0]->getBandColor(0, 1));
    entities.append(axis);
    for (const int side : {-1, 1})
    {
        for (int k = 1; k < getWidthNum(); ++k)
        {
            VdDb3dPolyline* offset = nullptr;
            if (CreateOffset3DPoly(offset, k, side) != 1)
                return kNotBuilt;
            offset->setColor(m_vertices[0]->getBandColor(k, side));
            entities.append(offset);
        }
    }
    return Acad::eOk;
}
