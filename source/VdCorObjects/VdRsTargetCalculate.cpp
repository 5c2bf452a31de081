// The evaluation of a target in the section plane: opening its objects, offsets from
// alignments and curves within the corridor settings' limits, heights from profiles and 3-D
// curves, and the terrain line from a polyline, a cross section or the surface-section
// provider.

#include "VdRsTarget.h"

#include "VdDbSettingsCorridor.h"
#include "vdcrFunctions.h"

#include "VdDb3dPolyline.h"
#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbPolyline.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdRsAlignmentPlan.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The value of "no result" for offsets and heights.
constexpr double kNone = -1e20;

// The section direction: the plane's normal turned a quarter turn counter-clockwise about Z,
// in plan and of unit length; false for a plane whose normal has no horizontal part.
bool sectionDirection(const AcGePlane& plane, AcGeVector2d& direction)
{
    const AcGeVector3d normal = plane.normal();
    direction.set(-normal.y, normal.x);
    const double length = direction.length();
    if (!(length > 1e-12))
        return false;
    direction /= length;
    return true;
}

// The plan distance from the point to the other, negative when the other lies against the
// direction.
double signedPlanDistance(const AcGePoint2d& from, const AcGePoint2d& to, const AcGeVector2d& direction)
{
    const AcGeVector2d apart = to - from;
    const double distance = apart.length();
    return apart.dotProduct(direction) < 0.0 ? -distance : distance;
}

// The limits of offsets from the working drawing's corridor settings (absolute values);
// none when the settings do not open.
struct OffsetLimits
{
    bool known = false;
    double left = 0.0;
    double right = 0.0;

    static OffsetLimits read()
    {
        OffsetLimits limits;
        if (VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead))
        {
            limits.known = true;
            limits.left = std::fabs(settings->targetOffsetMaxDistanceLeft());
            limits.right = std::fabs(settings->targetOffsetMaxDistanceRight());
            settings->close();
        }
        return limits;
    }

    bool refuses(double offset) const
    {
        if (!known)
            return false;
        if (offset < 0.0)
            return std::fabs(offset) > left;
        if (offset > 0.0)
            return offset > right;
        return false;
    }
};

// Takes the candidate unless the limits refuse it: the first one, then only a better one.
template <class Better>
void offerOffset(const OffsetLimits& limits, double candidate, double& current, Better better)
{
    if (limits.refuses(candidate))
        return;
    if (current == kNone || better(candidate, current))
        current = candidate;
}

// The terrain points (offset, elevation) of a surface cut by the provider along the sample
// line from its left to its right end: from its first piece, X of the distances along the line
// less the left width, Z of the elevations. Whatever the provider answered, every polyline it
// handed out is deleted.
void providerPoints(const CString& surface, const VdDbSampleLine* line, AcGePoint2dArray& points)
{
    AcGePoint2dArray ends;
    ends.append(line->pointLocation(line->leftWidth()));
    ends.append(line->pointLocation(line->rightWidth()));
    AcGePolyline2d sectionLine(ends);
    vdcrGetSurfaceSectionPoints(surface, &sectionLine, std::fabs(line->leftWidth()), points);
}

// The points of the sample line's cross section of that name, as (offset, elevation).
void crossSectionPoints(const CString& name, const VdDbSampleLine* line, AcGePoint2dArray& points)
{
    VdDbCrossSection* section = line->section(name, AcDb::kForRead);
    if (section == nullptr)
        return;
    section->polyline(points, 0);
    section->close();
}
} // namespace

bool VdRsTarget::isNetLine(const AcDbObject* object)
{
    for (const AcRxClass* cls = object->isA(); cls != nullptr; cls = cls->myParent())
        if (CString(cls->name()) == L"VdDbNet")
            return true;
    return false;
}

bool VdRsTarget::isElevationCurve(const AcDbObject* object)
{
    return AcDb3dPolyline::cast(object) != nullptr || VdDbPolyline::cast(object) != nullptr ||
           VdDb3dPolyline::cast(object) != nullptr || isNetLine(object);
}

// --- Opening ---------------------------------------------------------------------------------

int VdRsTarget::open()
{
    close();
    for (const AcDbObjectId& id : m_objectIds)
    {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) == Acad::eOk)
            m_openObjects.append(object);
    }
    if (!m_sampleLineId.isNull())
    {
        AcDbObject* line = nullptr;
        if (acdbOpenObject(line, m_sampleLineId, AcDb::kForRead) == Acad::eOk)
            m_openObjects.append(line);
    }
    if (m_openObjects.isEmpty())
        return 0;
    m_open = 1;
    return 1;
}

void VdRsTarget::close()
{
    for (AcDbObject* object : m_openObjects)
        object->close();
    m_openObjects.setLogicalLength(0);
    m_open = 0;
}

int VdRsTarget::calculate(const AcGePoint3d& point, const AcGePlane& plane)
{
    assertWriteEnabled();
    const bool openedHere = m_open == 0;
    if (openedHere)
        open();
    m_calculated = 0;
    switch (m_type)
    {
    case kTargetOffset:
    case kTargetAssemblyOffset:
        m_calculated = getOffset(AcGePoint2d(point.x, point.y), plane, m_value);
        break;
    case kTargetElevation:
    case kTargetAssemblyElevation:
        m_calculated = getElevation(point, plane, m_value);
        break;
    case kTargetSurface:
        m_calculated = getSurfacePoly(point, plane, m_surfaceLine);
        break;
    default:
        break;
    }
    if (openedHere)
        close();
    return m_calculated;
}

// --- Offsets ---------------------------------------------------------------------------------

int VdRsTarget::getOffset(const AcGePoint2d& point, const AcGePlane& plane, double& offset) const
{
    if (m_openObjects.isEmpty())
        return 0;
    offset = kNone;
    AcGeVector2d direction;
    if (!sectionDirection(plane, direction))
        return 0;
    const OffsetLimits limits = OffsetLimits::read();
    const auto better = [this](double candidate, double current) { return isBetterOffset(candidate, current); };
    const auto offer = [&](double candidate) { offerOffset(limits, candidate, offset, better); };
    for (const AcDbObject* object : m_openObjects)
    {
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(object))
        {
            double candidate = 0.0;
            if (getAligOffsetTo(alignment, point, direction, candidate) != 0)
                offer(candidate);
        }
        else if (VdDbSampleLine::cast(object) != nullptr)
            continue;
        else if (const AcDbCurve* curve = AcDbCurve::cast(object))
        {
            AcGeDoubleArray candidates;
            getPolyOffsetTo(curve, point, direction, candidates);
            for (double candidate : candidates)
                offer(candidate);
        }
    }
    return offset != kNone ? 1 : 0;
}

void VdRsTarget::setOffset(double candidate, double& current) const
{
    offerOffset(OffsetLimits::read(), candidate, current,
                [this](double offered, double held) { return isBetterOffset(offered, held); });
}

bool VdRsTarget::isBetterOffset(double candidate, double current) const
{
    switch (m_selectionType)
    {
    case kSelectNearest:
        return std::fabs(candidate) < std::fabs(current);
    case kSelectFarthest:
        return std::fabs(candidate) > std::fabs(current);
    case kSelectLeftmost:
        return candidate < current;
    case kSelectRightmost:
        return candidate > current;
    default:
        return false;
    }
}

int VdRsTarget::getAligOffsetTo(const VdDbAlignment* alignment, const AcGePoint2d& point,
                                const AcGeVector2d& direction, double& offset)
{
    AcGePoint2d crossing;
    if (alignment->plan().intersectWith(AcGeLine2d(point, direction), point, crossing) == 0)
        return 0;
    offset = signedPlanDistance(point, crossing, direction);
    return 1;
}

void VdRsTarget::getPolyOffsetTo(const AcDbCurve* curve, const AcGePoint2d& point, const AcGeVector2d& direction,
                                 AcGeDoubleArray& offsets)
{
    // The section line from the point one unit along the direction, extended (mode 2 extends
    // the argument only), both seen from above.
    const AcDbLine line(AcGePoint3d(point.x, point.y, 0.0),
                        AcGePoint3d(point.x + direction.x, point.y + direction.y, 0.0));
    AcGePoint3dArray crossings;
    if (curve->intersectWith(&line, AcDb::kExtendArg, AcGePlane::kXYPlane, crossings) != Acad::eOk)
        return;
    for (const AcGePoint3d& crossing : crossings)
        offsets.append(signedPlanDistance(point, AcGePoint2d(crossing.x, crossing.y), direction));
}

// --- Heights ---------------------------------------------------------------------------------

int VdRsTarget::getElevation(const AcGePoint3d& point, const AcGePlane& plane, double& elevation) const
{
    if (m_openObjects.isEmpty() || (m_type != kTargetElevation && m_type != kTargetAssemblyElevation))
        return 0;
    AcGeVector2d direction;
    if (!sectionDirection(plane, direction))
        return 0;
    bool found = false;
    double best = 0.0;
    for (const AcDbObject* object : m_openObjects)
    {
        if (const VdDbProfile* profile = VdDbProfile::cast(object))
        {
            double candidate = 0.0;
            if (getAligElevationTo(profile, point, direction, candidate) != 0)
                setElevation(candidate, best, found);
        }
        else if (VdDbSampleLine::cast(object) != nullptr)
            continue;
        else if (isElevationCurve(object))
        {
            AcGeDoubleArray candidates;
            getPolyElevationTo(AcDbCurve::cast(object), point, direction, candidates);
            for (double candidate : candidates)
                setElevation(candidate, best, found);
        }
    }
    if (found)
        elevation = best;
    return found ? 1 : 0;
}

void VdRsTarget::setElevation(double candidate, double& current, bool& found) const
{
    if (!found || isBetterElevation(candidate, current))
        current = candidate;
    found = true;
}

bool VdRsTarget::isBetterElevation(double candidate, double current) const
{
    switch (m_selectionType)
    {
    case kSelectNearest:
        return std::fabs(candidate) < std::fabs(current);
    case kSelectFarthest:
        return std::fabs(candidate) > std::fabs(current);
    case kSelectLowest:
        return candidate < current;
    case kSelectHighest:
        return candidate > current;
    default:
        return false;
    }
}

int VdRsTarget::getAligElevationTo(const VdDbProfile* profile, const AcGePoint3d& point,
                                   const AcGeVector2d& direction, double& elevation)
{
    // The profile's alignment opened here: one that does not open gives no height.
    AcDbObjectPointer<VdDbAlignment> alignment(profile->alignmentId(), AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return 0;
    const AcGePoint2d from(point.x, point.y);
    AcGePoint2d crossing;
    if (alignment->plan().intersectWith(AcGeLine2d(from, direction), from, crossing) == 0)
        return 0;
    const double station = alignment->plan().stationOffset(crossing).x;
    if (station <= kNone)
        return 0;
    const double height = profile->elevationAt(station);
    if (height <= kNone)
        return 0;
    elevation = height - point.z;
    return 1;
}

void VdRsTarget::getPolyElevationTo(const AcDbCurve* curve, const AcGePoint3d& point, const AcGeVector2d& direction,
                                    AcGeDoubleArray& elevations)
{
    if (curve == nullptr)
        return;
    // The vertical through the point, extended, and the curve, both seen along the section
    // direction: they meet where the curve crosses the section plane, wherever across it.
    const AcDbLine vertical(point, point + AcGeVector3d(0.0, 0.0, 1.0));
    const AcGePlane across(point, AcGeVector3d(direction.x, direction.y, 0.0));
    AcGePoint3dArray crossings;
    if (curve->intersectWith(&vertical, AcDb::kExtendArg, across, crossings) != Acad::eOk)
        return;
    const VdDb3dPolyline* line3d = VdDb3dPolyline::cast(curve);
    for (const AcGePoint3d& crossing : crossings)
    {
        const double z = line3d != nullptr ? line3d->elevationAtPoint(crossing) : crossing.z;
        elevations.append(z - point.z);
    }
}

// --- Terrain line ----------------------------------------------------------------------------

int VdRsTarget::getSurfacePoly(const AcGePoint3d& point, const AcGePlane& /*plane*/, AcGePolyline2d& line) const
{
    if (m_type != kTargetSurface || m_openObjects.isEmpty())
        return 0;
    const AcDbObject* first = m_openObjects[0];
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(first))
    {
        AcGePoint2dArray vertices;
        for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        {
            AcGePoint2d vertex;
            if (polyline->getPointAt(i, vertex) == Acad::eOk)
                vertices.append(vertex);
        }
        line = AcGePolyline2d(vertices);
        return 1;
    }
    const VdDbSampleLine* sampleLine = VdDbSampleLine::cast(first);
    if (sampleLine == nullptr)
        return 0;
    AcGePoint2dArray points;
    if (surfaceEntryPoints(sampleLine, points) == 0)
        return 0;

    // Heights relative to the section point, in ascending offset: a point at the largest
    // offset so far is dropped, any other lands before the first point of a greater offset
    // (after those of an equal one), as a stable sort of the points kept puts them. A point
    // that is no number (a damaged source) has no place in the line and is passed over.
    std::vector<AcGePoint2d> kept;
    kept.reserve(static_cast<size_t>(points.length()));
    double largest = 0.0;
    for (const AcGePoint2d& p : points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || (!kept.empty() && p.x == largest))
            continue;
        largest = kept.empty() ? p.x : std::max(largest, p.x);
        kept.emplace_back(p.x, p.y - point.z);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });
    AcGePoint2dArray sorted;
    for (const AcGePoint2d& p : kept)
        sorted.append(p);
    line = AcGePolyline2d(sorted);
    return 1;
}

int VdRsTarget::surfaceEntryPoints(const VdDbSampleLine* line, AcGePoint2dArray& points) const
{
    for (const VdTargetSurface& surface : m_surfaces)
    {
        points.setLogicalLength(0);
        if (surface.fromSurface != 0)
            providerPoints(surface.name, line, points);
        else
            crossSectionPoints(surface.name, line, points);
        if (points.length() >= 2)
            return 1;
    }
    points.setLogicalLength(0);
    return 0;
}
