// Queries on a cross section's points: bounds, elevation and grade at an offset, thinned
// offsets and the clipping outline in a section view. Offsets and elevations are in the
// section's (offset, elevation) plane; -1e20 is undefined.

#include "VdDbCrossSection.h"

#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdRsCrossSectionPoint.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>

namespace vdDbCrossSection
{
// Widens an elevation range outward to multiples of 5 with a margin.
void widenToFives(double& bottom, double& top)
{
    const double b = std::trunc(bottom / 5.0);
    bottom = bottom >= 0.0 ? 5.0 * (b - 1.0) : 5.0 * (b - 2.0);
    const double t = std::trunc(top / 5.0);
    top = top >= 0.0 ? 5.0 * (t + 2.0) : 5.0 * (t + 1.0);
}

constexpr double kUndefined = -1e20;

// A point whose offset and elevation are both known.
bool defined(const AcGePoint2d& point)
{
    return point.x != kUndefined && point.y != kUndefined;
}

// The segments of the points' polyline that a vertical at the offset crosses, in list order (a
// shared vertex belongs to both of its segments, the earlier one first).
bool crosses(const AcGePoint2dArray& points, int i, double offset)
{
    const double a = points[i].x;
    const double b = points[i + 1].x;
    return std::min(a, b) <= offset && offset <= std::max(a, b);
}

// The elevation of the segment from point i at the offset: its interpolation when both ends
// are defined; otherwise only a defined end standing exactly at the offset answers (a vertical
// segment answers its start's when both are defined); undefined else.
double elevationOn(const AcGePoint2dArray& points, int i, double offset)
{
    const AcGePoint2d& start = points[i];
    const AcGePoint2d& end = points[i + 1];
    const bool startDefined = start.y != kUndefined;
    const bool endDefined = end.y != kUndefined;
    if (startDefined && endDefined)
    {
        if (end.x == start.x || offset == start.x)
            return start.y;
        if (offset == end.x)
            return end.y;
        return start.y + (offset - start.x) * (end.y - start.y) / (end.x - start.x);
    }
    if (startDefined && offset == start.x)
        return start.y;
    if (endDefined && offset == end.x)
        return end.y;
    return kUndefined;
}
} // namespace vdDbCrossSection

int VdDbCrossSection::getBoundaries(double& left, double& right, double& minElevation, double& maxElevation) const
{
    assertReadEnabled();
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
        left = line->leftOffset();
        right = line->rightOffset();
    }
    double least = -1e20;
    double greatest = -1e20;
    for (const VdRsCrossSectionPoint* point : m_points)
    {
        const double elevation = point->elevation();
        if (elevation == -1e20)
            continue;
        if (least == -1e20)
        {
            least = elevation;
            greatest = elevation;
            continue;
        }
        least = std::min(least, elevation);
        greatest = std::max(greatest, elevation);
    }
    if (least != -1e20 && greatest != -1e20)
    {
        minElevation = least;
        maxElevation = greatest;
        return 1;
    }
    minElevation = 0.0;
    maxElevation = 20.0;
    return 0;
}

int VdDbCrossSection::getBoundariesView(double& left, double& right, double& minElevation, double& maxElevation) const
{
    const int result = getBoundaries(left, right, minElevation, maxElevation);
    if (result != 0)
        vdDbCrossSection::widenToFives(minElevation, maxElevation);
    return result;
}

double VdDbCrossSection::elevationAt(double offset) const
{
    AcGePoint2dArray points;
    polyline(points, 0);
    // A point of undefined elevation breaks the line: beside it there is no elevation, on a
    // defined vertex next to it the vertex's own.
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        if (!vdDbCrossSection::crosses(points, i, offset))
            continue;
        const double elevation = vdDbCrossSection::elevationOn(points, i, offset);
        if (elevation != vdDbCrossSection::kUndefined)
            return elevation;
    }
    return vdDbCrossSection::kUndefined;
}

int VdDbCrossSection::definedSegments(AcArray<AcGeLineSeg2d>& segments, int visibleOnly) const
{
    AcGePoint2dArray points;
    polyline(points, visibleOnly);
    segments.setLogicalLength(0);
    for (int i = 0; i + 1 < points.length(); ++i)
        if (vdDbCrossSection::defined(points[i]) && vdDbCrossSection::defined(points[i + 1]))
            segments.append(AcGeLineSeg2d(points[i], points[i + 1]));
    return segments.isEmpty() ? 0 : 1;
}

double VdDbCrossSection::gradeAt(double offset) const
{
    AcGePoint2dArray points;
    polyline(points, 0);
    // The first crossed segment with both ends defined; a segment beside a break has no grade.
    for (int i = 0; i + 1 < points.length(); ++i)
    {
        if (!vdDbCrossSection::crosses(points, i, offset) || !vdDbCrossSection::defined(points[i]) ||
            !vdDbCrossSection::defined(points[i + 1]))
            continue;
        // The tangent of the segment's angle: rise over run as a ratio.
        const AcGeVector2d d = points[i + 1] - points[i];
        return std::tan(std::atan2(d.y, d.x));
    }
    return vdDbCrossSection::kUndefined;
}

int VdDbCrossSection::getPointOffset(AcGeDoubleArray& offsets, double minDistance, int visibleOnly) const
{
    AcGePoint2dArray points;
    polyline(points, visibleOnly);
    for (int i = 0; i < points.length(); ++i)
    {
        // A neighbour closer than the minimum distance to the last kept offset is dropped.
        if (i > 0 && minDistance != 0.0 && !offsets.isEmpty() &&
            std::fabs(points[i].x - offsets.last()) < minDistance)
            continue;
        offsets.append(points[i].x);
    }
    return offsets.isEmpty() ? 0 : 1;
}

int VdDbCrossSection::getBoundaryForClip(AcGePoint2dArray& outline, const VdDbSectionView* view) const
{
    if (view == nullptr)
        return 0;
    AcGePoint2dArray points;
    polyline(points, 0);
    const AcGeBoundBlock2d bound = view->bound();
    const double left = view->leftOffset();
    const double right = view->rightOffset();
    const auto toDrawing = [view](double x, double y) {
        const AcGePoint3d p = view->transToAcad(AcGePoint2d(x, y), 0);
        return AcGePoint2d(p.x, p.y);
    };

    AcGePoint2dArray kept;
    const int count = points.length();
    for (int i = 0; i < count; ++i)
    {
        const AcGePoint2d& p = points[i];
        if (bound.contains(p))
        {
            kept.append(toDrawing(p.x, p.y));
            continue;
        }
        const bool hasNext = i + 1 < count;
        const bool hasPrevious = i > 0;
        // A vertical step is left out.
        if ((hasNext && points[i + 1].x == p.x) || (hasPrevious && points[i - 1].x == p.x))
            continue;
        if (hasNext)
        {
            const AcGePoint2d& q = points[i + 1];
            if (std::min(p.x, q.x) <= left && left <= std::max(p.x, q.x))
            {
                kept.append(toDrawing(left, p.y + (left - p.x) * (p.y - q.y) / (p.x - q.x)));
                continue;
            }
        }
        if (hasPrevious)
        {
            const AcGePoint2d& q = points[i - 1];
            if (std::min(p.x, q.x) <= right && right <= std::max(p.x, q.x))
                kept.append(toDrawing(right, q.y + (right - q.x) * (q.y - p.y) / (q.x - p.x)));
        }
    }
    if (kept.length() < 2)
        return 0;

    // Both ends dropped vertically to the datum.
    const double datum = view->datumElevation();
    const AcGePoint2d first = view->transToOfEl(AcGePoint3d(kept.first().x, kept.first().y, 0.0));
    const AcGePoint2d last = view->transToOfEl(AcGePoint3d(kept.last().x, kept.last().y, 0.0));
    outline.setLogicalLength(0);
    outline.append(toDrawing(first.x, datum));
    outline.append(kept);
    outline.append(toDrawing(last.x, datum));
    return 1;
}
