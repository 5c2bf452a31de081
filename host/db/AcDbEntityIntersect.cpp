// AcDbEntity::intersectWith for every entity whose class registered its geometry
// (db/DbEntityGeometry.h): the pieces of both go through the intersection engine
// (db/DbIntersect.h). An entity whose class registered none (a module's class that did not
// answer itself) is asked in turn, with the roles, the extension modes and the markers
// exchanged; two such entities asking each other get eNotImplementedYet.

#include "db/AcDbEntity.h"
#include "db/DbEntityGeometry.h"
#include "db/DbIntersect.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The intersections handed from one entity to the other that are under way on this thread.
thread_local std::vector<std::pair<const AcDbEntity*, const AcDbEntity*>> t_askedOthers;

AcDb::Intersect exchanged(AcDb::Intersect type)
{
    switch (type)
    {
    case AcDb::kExtendThis:
        return AcDb::kExtendArg;
    case AcDb::kExtendArg:
        return AcDb::kExtendThis;
    default:
        return type;
    }
}

bool isUnderWay(const AcDbEntity* from, const AcDbEntity* to)
{
    return std::find(t_askedOthers.begin(), t_askedOthers.end(), std::make_pair(from, to)) !=
           t_askedOthers.end();
}

// The pieces the marker picks (all when no piece carries it), extended when asked.
std::vector<const AcGeCurve3d*> chosenPieces(const vdhost::DbEntityGeometry& geometry, Adesk::GsMarker marker,
                                             bool extend)
{
    bool markerKnown = false;
    if (marker != 0)
        for (const vdhost::DbGeometryPiece& piece : geometry.pieces)
            markerKnown = markerKnown || piece.marker == marker;
    std::vector<const AcGeCurve3d*> curves;
    for (const vdhost::DbGeometryPiece& piece : geometry.pieces)
    {
        if (markerKnown && piece.marker != marker)
            continue;
        const AcGeCurve3d* curve = extend && piece.extended ? piece.extended.get() : piece.curve.get();
        if (curve != nullptr)
            curves.push_back(curve);
    }
    return curves;
}

Acad::ErrorStatus intersectEntities(const AcDbEntity* self, const AcDbEntity* other, AcDb::Intersect type,
                                    const AcGePlane* plane, AcGePoint3dArray& points,
                                    Adesk::GsMarker selfMarker, Adesk::GsMarker otherMarker)
{
    if (other == nullptr)
        return Acad::eNullEntityPointer;
    const bool selfKnown = vdhost::entityGeometryFunction(*self) != nullptr;
    const bool otherKnown = vdhost::entityGeometryFunction(*other) != nullptr;
    if (!selfKnown || !otherKnown)
    {
        // The other entity answers with the roles exchanged, unless this very question is
        // already on its way between the two.
        if (isUnderWay(self, other) || isUnderWay(other, self))
            return Acad::eNotImplementedYet;
        AcGePoint3dArray found;
        t_askedOthers.emplace_back(self, other);
        const Acad::ErrorStatus es =
            plane != nullptr
                ? other->intersectWith(self, exchanged(type), *plane, found, otherMarker, selfMarker)
                : other->intersectWith(self, exchanged(type), found, otherMarker, selfMarker);
        t_askedOthers.pop_back();
        if (es != Acad::eOk)
            return es;
        // Seen along a plane, the other answered its own points: this entity's point over
        // each is wanted.
        vdhost::DbEntityGeometry geometry;
        if (plane != nullptr && selfKnown && vdhost::entityGeometry(*self, geometry))
        {
            const std::vector<const AcGeCurve3d*> curves =
                chosenPieces(geometry, selfMarker, type == AcDb::kExtendThis || type == AcDb::kExtendBoth);
            const AcGeVector3d direction = plane->normal();
            for (AcGePoint3d& point : found)
            {
                double best = -1.0;
                AcGePoint3d nearest = point;
                for (const AcGeCurve3d* curve : curves)
                {
                    const AcGePoint3d candidate = curve->projClosestPointTo(point, direction);
                    const AcGeVector3d apart = candidate - point;
                    const double across =
                        (apart - direction * (apart.dotProduct(direction) / direction.dotProduct(direction)))
                            .length();
                    if (best < 0.0 || across < best)
                    {
                        best = across;
                        nearest = candidate;
                    }
                }
                point = nearest;
            }
        }
        points.append(found);
        return Acad::eOk;
    }

    // A degenerate entity (a line of no length, a polyline of one vertex) meets nothing; the
    // answer is still eOk, as callers treat any other status as a failure of the operation.
    vdhost::DbEntityGeometry selfGeometry;
    vdhost::DbEntityGeometry otherGeometry;
    if (!vdhost::entityGeometry(*self, selfGeometry) || !vdhost::entityGeometry(*other, otherGeometry))
        return Acad::eOk;
    const std::vector<const AcGeCurve3d*> selfCurves =
        chosenPieces(selfGeometry, selfMarker, type == AcDb::kExtendThis || type == AcDb::kExtendBoth);
    const std::vector<const AcGeCurve3d*> otherCurves =
        chosenPieces(otherGeometry, otherMarker, type == AcDb::kExtendArg || type == AcDb::kExtendBoth);
    vdhost::intersectCurveSets(selfCurves, otherCurves, plane, points);
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const
{
    return intersectEntities(this, entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const
{
    return intersectEntities(this, entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}
