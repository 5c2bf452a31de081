// The utility line's object snaps and its transformation.
//
// Snaps are answered by the 3-D polyline of the line (its points lifted to the pipe's
// elevation), and not at all between an integer-index grip move and the next drawing.
// A transformation moves and turns the plan route; the plan directions the structures keep
// (well, chamber, hydrant and dock axes, pole rotations, node scheme main ways) turn with it,
// and every segment elevation (the stored pipe bottoms) goes through the matrix as the z of
// the point above its vertex.

#include "VdDbNet.h"

#include "VdDbDock.h"
#include "VdDbLight.h"
#include "VdDbNodeScheme.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <cmath>

namespace vdDbNetSnap
{
// A plan direction turned by the matrix, keeping its length (a zero direction stays zero).
AcGeVector2d turned(const AcGeVector2d& direction, const AcGeMatrix3d& xform)
{
    const double length = direction.length();
    if (length == 0.0)
        return direction;
    AcGeVector3d v(direction.x, direction.y, 0.0);
    v.transformBy(xform);
    const AcGeVector2d plan(v.x, v.y);
    if (plan.length() == 0.0)
        return direction;
    return plan.normal() * length;
}
} // namespace vdDbNetSnap

Acad::ErrorStatus VdDbNet::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_snapReady == 0)
        return Acad::eOk;
    VdDb3dPolyline line(1.0, 0.0);
    get3dPolyline(line, nullptr, nullptr);
    if (line.numVerts() < 2)
        return Acad::eOk;
    AcGePoint3d closest;
    double param = 0.0;
    if (line.getClosestPointTo(AcGePoint3d(pickPoint.x, pickPoint.y, 0.0), closest, Adesk::kFalse) != Acad::eOk)
        return Acad::eOk;
    closest.z = 0.0;
    if (line.getParamAtPoint(closest, param) != Acad::eOk)
        param = 0.0;
    // The host's markers number segments from 1.
    const auto marker = static_cast<Adesk::GsMarker>(std::trunc(param)) + 1;
    return line.getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus VdDbNet::subTransformBy(const AcGeMatrix3d& xform)
{
    using vdDbNetSnap::turned;
    assertWriteEnabled();
    // Each stored pipe elevation is the z of a point of the line in space: the point above its
    // vertex goes through the matrix with the route, so a move along Z shifts it, a turn about
    // Z keeps it and a scaling scales its height about the base.
    AcGeDoubleArray elevations;
    for (int s = 0; s < numSegments(); ++s)
    {
        const VdDbSegmentInfo* record = segmentInfo(s);
        AcGePoint2d start;
        AcGePoint2d end;
        const bool placed = record != nullptr && getPointAt(s, start) && getPointAt(s + 1, end);
        for (int side = 0; side < 2; ++side)
        {
            if (!placed)
            {
                // Nothing to place it by: the elevation stays.
                elevations.append(record == nullptr ? 0.0
                                  : side == 0       ? record->zInStartOfSegment()
                                                    : record->zInEndOfSegment());
                continue;
            }
            const AcGePoint2d& at = side == 0 ? start : end;
            AcGePoint3d point(at.x, at.y, side == 0 ? record->zInStartOfSegment() : record->zInEndOfSegment());
            point.transformBy(xform);
            elevations.append(point.z);
        }
    }
    const double elevation = m_polyline.elevation();
    const Acad::ErrorStatus status = m_polyline.transformBy(xform);
    if (status != Acad::eOk)
        return status;
    // The route stays in the plan; heights live in the segment records.
    m_polyline.setElevation(elevation);

    for (int i = 0; i < numVerts(); ++i)
    {
        VdDbVertex* object = vertex(i);
        if (object == nullptr)
            continue;
        if (auto* well = dynamic_cast<VdDbShaft*>(object))
            well->setVectorAxis(turned(well->vectorAxis(), xform));
        else if (auto* dock = dynamic_cast<VdDbDock*>(object))
            dock->setVectorAxis(turned(dock->vectorAxis(), xform));
        else if (auto* pole = dynamic_cast<VdDbLight*>(object))
        {
            const AcGeVector2d direction =
                turned(AcGeVector2d(std::cos(pole->angleRotation()), std::sin(pole->angleRotation())), xform);
            pole->setAngleRotation(direction.angle());
        }
        if (VdDbNodeScheme* scheme = object->nodeScheme())
            scheme->setVectorMainWay(turned(scheme->vectorMainWay(), xform));
    }

    for (int s = 0; s < numSegments() && 2 * s + 1 < elevations.length(); ++s)
        if (VdDbSegmentInfo* record = segmentInfo(s))
        {
            record->setZInStartOfSegment(elevations[2 * s]);
            record->setZInEndOfSegment(elevations[2 * s + 1]);
        }
    return Acad::eOk;
}
