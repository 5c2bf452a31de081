// The curve protocol of the plan street: the street answers as its axis polyline, which is
// built afresh for every query; splitting, extending and intersecting are the street's own.

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "vdcvStreetRegistry.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vdDbStreetCurve
{
using vdcvStreetPoints::plan;
} // namespace vdDbStreetCurve

Acad::ErrorStatus VdDbStreet::getArea(double& areaValue) const
{
    assertReadEnabled();
    areaValue = area(1);
    return Acad::eOk;
}

// The vertex is moved to the axis point at the station, with z set to 0, and goes in right behind
// the vertex index found for that station. A result of 0 means it did not enter the street; it is
// not deleted here, but unless it was null its point has already been overwritten.
int VdDbStreet::addVertexAtStation(VdRsStreetVertex* vertex, double station)
{
    assertWriteEnabled();
    if (vertex == nullptr)
        return 0;
    const AcGePoint2d point = pointAtStation(station);
    vertex->setVertex(AcGePoint3d(point.x, point.y, 0.0));
    // The point has to be set before this call, because addVertexAt rebuilds the offset lines with
    // the vertex in place and refuses it when one of them fails.
    return addVertexAt(vertexIndexAtAtStation(station) + 1, vertex);
}

// --- Splitting ---

// A new piece with this street's radii, layer, names, couplings and offset colours.
VdDbStreet* VdDbStreet::newPiece() const
{
    // No vertices are copied, so the caller has to fill the piece, and it owns the raw pointer
    // returned here.
    auto* piece = new VdDbStreet;
    piece->m_dLeftStartRadius = m_dLeftStartRadius;
    piece->m_dRightStartRadius = m_dRightStartRadius;
    piece->m_dLeftEndRadius = m_dLeftEndRadius;
    piece->m_dRightEndRadius = m_dRightEndRadius;
    piece->setLayer(layerId());
    piece->m_offsetNames.Copy(m_offsetNames);
    piece->m_offsetCouplings.Copy(m_offsetCouplings);
    // Colours are appended from 0 upwards so that each keeps its index, entry 0 being the colour
    // the axis is drawn with.
    for (int w = 0; w < getWidthNum(); ++w)
        piece->m_offsetColors.append(getOffsetColorAt(w));
    return piece;
}

// A copy of vertex record `at`; with move, moved to the axis point at param (its own point at
// its own whole parameter); null when the axis has no point there.
VdRsStreetVertex* VdDbStreet::pieceVertex(VdDbStreet*, int at, double param, bool move,
                                          const AcArray<double>& vertexParam) const
{
    // The clone belongs to the caller once returned. Without move it keeps its point unchanged, z
    // included.
    VdRsStreetVertex* copy = m_vertices[at]->clone();
    if (!move)
        return copy;
    AcGePoint3d point = m_vertices[at]->getVertex();
    const bool whole = param == std::floor(param);
    // The axis is asked only when param is not this vertex's own. With vertexParam[at] at 2.0, a
    // param of 2.0 keeps the stored point exactly, while 2.5 or 3.0 goes through getPointAtParam.
    if ((!whole || std::fabs(param - vertexParam[at]) > 1e-12) && getPointAtParam(param, point) != Acad::eOk)
    {
        delete copy;
        return nullptr;
    }
    copy->setVertex(AcGePoint3d(point.x, point.y, 0.0));
    return copy;
}

// --- Extending ---

// --- Intersections ---

Acad::ErrorStatus VdDbStreet::intersectLines(const AcDbEntity* entity, AcDb::Intersect intType,
                                             const AcGePlane* projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    // The flag is set before any line is built, so it stands even when the query later fails.
    if (VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database()))
        record->setNeedStreetsToReload(1);
    const int widthNum = getWidthNum();
    // One line of this street by its marker; false when it cannot be built.
    const auto lineOf = [&](Adesk::GsMarker marker, std::unique_ptr<AcDbPolyline>& line) -> bool
    {
        // The markers are those subWorldDraw hands out. With widthNum 4, marker 1 is the axis, 2
        // to 4 are left offsets 1 to 3, and 5 to 7 are right offsets 1 to 3, so 6 gives 6 - 4 = 2
        // on the right. Zero or a negative marker builds nothing and yields false.
        AcDbPolyline* raw = nullptr;
        int built = 0;
        if (marker == 1)
            built = CreateAxesPoly(raw);
        else if (marker >= 2 && marker <= widthNum)
            built = CreateOffsetPoly(raw, static_cast<int>(marker) - 1, 1);
        else if (marker > widthNum)
            built = CreateOffsetPoly(raw, static_cast<int>(marker) - widthNum, -1);
        // The reset also deletes the polyline of the previous call, which lets one pointer serve
        // the whole loop over the offsets.
        line.reset(built == 1 ? raw : nullptr);
        return line != nullptr;
    };
    const auto intersect = [&](const AcDbPolyline& line, Adesk::GsMarker other) -> Acad::ErrorStatus
    {
        // The temporary polyline is intersected as a whole, hence marker 0 for it; only the other
        // entity's marker is passed on.
        return projPlane != nullptr ? line.intersectWith(entity, intType, *projPlane, points, 0, other)
                                    : line.intersectWith(entity, intType, points, 0, other);
    };
    std::unique_ptr<AcDbPolyline> line;
    // A nonzero marker limits the query to that single line, whatever the other entity is.
    if (thisGsMarker != 0)
    {
        if (!lineOf(thisGsMarker, line))
            return Acad::eDegenerateGeometry;
        const Acad::ErrorStatus es = intersect(*line, otherGsMarker);
        return projPlane != nullptr ? Acad::eOk : es;
    }
    // Two streets meet by their axes alone, so offset lines add no points here. The test is for
    // the exact class; an entity of a derived class takes the general path below.
    if (entity != nullptr && entity->isA() == VdDbStreet::desc())
    {
        if (!lineOf(1, line))
            return Acad::eDegenerateGeometry;
        const Acad::ErrorStatus es = intersect(*line, 1);
        return projPlane != nullptr ? Acad::eOk : es;
    }
    if (!lineOf(1, line))
        return Acad::eDegenerateGeometry;
    Acad::ErrorStatus es = intersect(*line, otherGsMarker);
    // A failure on the axis ends the query, except with a projection plane and at least one
    // offset; then the offsets are still tried and their status replaces this one.
    if (es != Acad::eOk && (projPlane == nullptr || widthNum <= 1))
        return es;
    for (int k = 1; k < widthNum; ++k)
    {
        // Left and right line of the same offset follow each other: with widthNum 4 the markers
        // run 2, 5, 3, 6, 4, 7. The first status other than eOk stops the loop.
        for (const Adesk::GsMarker marker : {Adesk::GsMarker(k + 1), Adesk::GsMarker(k + widthNum)})
        {
            if (!lineOf(marker, line))
                return Acad::eDegenerateGeometry;
            es = intersect(*line, otherGsMarker);
            if (es != Acad::eOk)
                return es;
        }
    }
    return es;
}

Acad::ErrorStatus VdDbStreet::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return intersectLines(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

// Both overloads share intersectLines, where a null plane stands for no projection.
Acad::ErrorStatus VdDbStreet::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return intersectLines(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}
