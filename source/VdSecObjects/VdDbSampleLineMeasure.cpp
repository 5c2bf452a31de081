// Measurement along the sample line: offsets from the alignment crossing, points at offsets,
// projections of points and curves onto the line and the extent of its sections.

#include "VdDbSampleLine.h"

#include "VdDbCrossSection.h"
#include "VdDbNet.h"
#include "VdRsAlignmentPlan.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"

#include "db/AcDbCurve.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbXline.h"
#include "ge/AcGePlane.h"

#include <cmath>

namespace vdDbSampleLine
{
// The measuring plan: one straight element per segment of the line points, stations from 0 at
// the first point. Every call builds its own.
struct MeasuringPlan
{
    // Without points the plan stays without elements, and no polyline is built from an empty
    // array.
    explicit MeasuringPlan(const AcGePoint2dArray& points)
    {
        if (!points.isEmpty())
            plan.append(AcGePolyline2d(points));
    }
    // The station along the line of the point; -1e20 when it does not project.
    double stationOf(const AcGePoint2d& point) const { return plan.stationOffset(point).x; }
    VdRsAlignmentPlan plan;
};

// Widens an elevation range outward to multiples of 5 with a margin.
void widenToFives(double& bottom, double& top)
{
    // Truncation goes towards zero, so values below zero need other steps than those above. A
    // bottom of 12 becomes 5 and one of -3 becomes -10. A top of 12 becomes 20 and one of -3
    // becomes 5. The margin thus comes to between 5 and 10.
    const double b = std::trunc(bottom / 5.0);
    bottom = bottom >= 0.0 ? 5.0 * (b - 1.0) : 5.0 * (b - 2.0);
    const double t = std::trunc(top / 5.0);
    top = top >= 0.0 ? 5.0 * (t + 2.0) : 5.0 * (t + 1.0);
}
} // namespace vdDbSampleLine

// Station of the crossing point counted from the first line point, or -1e20 when it does not
// project on the line. Offsets are measured from this station.
double VdDbSampleLine::middleStationOnLine() const
{
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    return measuring.stationOf(m_coordinate);
}

double VdDbSampleLine::leftOffset() const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return 0.0;
    const double middle = middleStationOnLine();
    return middle == -1e20 ? 0.0 : -std::fabs(middle);
}

double VdDbSampleLine::rightOffset() const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return 0.0;
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    double middle = measuring.stationOf(m_coordinate);
    // Taking the start of the line here matches leftOffset, which gives 0 in the same case. The
    // width then still equals the whole length.
    if (middle == -1e20)
        middle = 0.0;
    return std::fabs(measuring.plan.endStation() - middle);
}

double VdDbSampleLine::width() const
{
    return rightOffset() - leftOffset();
}

AcGePoint2d VdDbSampleLine::startPoint() const
{
    assertReadEnabled();
    // An invalid line has its points cleared by the rebuild, so the origin is returned and first()
    // is not called on an empty array.
    if (m_isValid == 0 || m_linePoints.isEmpty())
        return AcGePoint2d(0.0, 0.0);
    return m_linePoints.first();
}

// Does not test validity: the crossing point is a stored value and can be read even when the line
// has no points.
AcGePoint2d VdDbSampleLine::middlePoint() const
{
    assertReadEnabled();
    return m_coordinate;
}

AcGePoint2d VdDbSampleLine::endPoint() const
{
    assertReadEnabled();
    if (m_isValid == 0 || m_linePoints.isEmpty())
        return AcGePoint2d(0.0, 0.0);
    return m_linePoints.last();
}

AcGeVector2d VdDbSampleLine::startDirection() const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return AcGeVector2d(1.0, 0.0);
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    return measuring.plan.direction(0.0);
}

AcGeVector2d VdDbSampleLine::middleDirection() const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return AcGeVector2d(1.0, 0.0);
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    return measuring.plan.direction(measuring.stationOf(m_coordinate));
}

AcGeVector2d VdDbSampleLine::endDirection() const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return AcGeVector2d(1.0, 0.0);
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    return measuring.plan.direction(measuring.plan.endStation());
}

int VdDbSampleLine::getSampleLineForSection(AcGePoint2dArray& points) const
{
    assertReadEnabled();
    // On an invalid line the caller's array is left as it was, so the result must be checked
    // before the points are used.
    if (m_isValid == 0)
        return 0;
    points = m_linePoints;
    return 1;
}

int VdDbSampleLine::getSampleLineForSection(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return 0;
    // Earlier content is dropped, so this form replaces the array just as the 2D form does by
    // assignment.
    points.setLogicalLength(0);
    for (const AcGePoint2d& point : m_linePoints)
        points.append(AcGePoint3d(point.x, point.y, 0.0));
    return 1;
}

int VdDbSampleLine::getSampleLineForSection(AcGePolyline2d& polyline) const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return 0;
    polyline = AcGePolyline2d(m_linePoints);
    return 1;
}

// Counts the offset from the crossing point, negative towards the first line point. With the
// crossing at station 12, an offset of -5 gives the point at station 7. For points on the line
// this is the reverse of pointOffset.
AcGePoint2d VdDbSampleLine::pointLocation(double offset) const
{
    assertReadEnabled();
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    return measuring.plan.pointLocation(measuring.stationOf(m_coordinate) + offset, 0.0);
}

double VdDbSampleLine::pointOffset(const AcGePoint2d& point) const
{
    assertReadEnabled();
    const vdDbSampleLine::MeasuringPlan measuring(m_linePoints);
    const double station = measuring.stationOf(point);
    const double middle = measuring.stationOf(m_coordinate);
    // Both stations must exist before they are subtracted. The difference of a marker and a real
    // station would look like a valid offset.
    if (station == -1e20 || middle == -1e20)
        return -1e20;
    return station - middle;
}

int VdDbSampleLine::getProjection(const AcGePoint3d& point, double& offset) const
{
    // On failure the offset is set to -1e20 as well, so a caller's earlier value does not survive.
    offset = pointOffset(AcGePoint2d(point.x, point.y));
    return offset == -1e20 ? 0 : 1;
}

// Finds where a curve crosses the line in plan and appends one point per crossing, with the offset
// as x and the elevation as y. Earlier points in the array are kept. Crossings without an offset
// or an elevation are left out, and the result is 1 if at least one was added.
int VdDbSampleLine::getProjection(const AcDbCurve* curve, AcGePoint2dArray& points) const
{
    assertReadEnabled();
    if (curve == nullptr)
        return 0;
    // A utility line (exactly that class) crosses the line with its plan polyline and takes its
    // elevations from its pipes.
    const VdDbNet* net = curve->isA() == VdDbNet::desc() ? VdDbNet::cast(curve) : nullptr;
    const AcDbCurve* plan = net != nullptr ? net->polyline() : curve;
    AcGePoint3dArray crossings;
    // The intersection is taken in projection on the XY plane, because the line's polyline is flat
    // while the curve may run at other elevations. Neither of the two is extended.
    if (plan == nullptr ||
        m_workingPolyline->intersectWith(plan, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings) != Acad::eOk)
        return 0;
    int appended = 0;
    for (const AcGePoint3d& crossing : crossings)
    {
        double offset = -1e20;
        if (getProjection(crossing, offset) == 0)
            continue;
        if (net != nullptr)
        {
            double z = 0.0;
            if (net->getZInPoint(AcGePoint2d(crossing.x, crossing.y), z) == 0)
                continue;
            points.append(AcGePoint2d(offset, z));
            ++appended;
            continue;
        }
        // The curve's own elevation there: where a vertical through the crossing meets it.
        AcDbXline vertical;
        vertical.setBasePoint(AcGePoint3d(crossing.x, crossing.y, 0.0));
        vertical.setUnitDir(AcGeVector3d::kZAxis);
        AcGePoint3dArray onCurve;
        // The vertical is endless both ways, so the curve is met at whatever height it runs. If it
        // meets the vertical more than once, the first point found gives the elevation.
        if (curve->intersectWith(&vertical, AcDb::kOnBothOperands, onCurve) != Acad::eOk || onCurve.isEmpty())
            continue;
        points.append(AcGePoint2d(offset, onCurve.first().z));
        ++appended;
    }
    return appended > 0 ? 1 : 0;
}

int VdDbSampleLine::getSectionBoundaries(double& left, double& right, double& bottom, double& top) const
{
    assertReadEnabled();
    // These values stay when no section gives boundaries: the line's own extent and an elevation
    // range of 0 to 20.
    left = leftOffset();
    right = rightOffset();
    bottom = 0.0;
    top = 20.0;
    bool found = false;
    for (const AcDbObjectId& id : m_sectionIds)
    {
        AcDbObjectPointer<VdDbCrossSection> section(id, AcDb::kForRead);
        if (section.openStatus() != Acad::eOk)
            continue;
        double l = 0.0, r = 0.0, b = 0.0, t = 0.0;
        if (section->getBoundaries(l, r, b, t) == 0)
            continue;
        // The first section replaces the defaults and only later ones are merged. Merging the
        // first would stretch a range of 95 to 110 down to 0.
        if (!found)
        {
            left = l;
            right = r;
            bottom = b;
            top = t;
            found = true;
            continue;
        }
        left = std::min(left, l);
        right = std::max(right, r);
        bottom = std::min(bottom, b);
        top = std::max(top, t);
    }

    const VdScObjectsApp* app = vdscModuleApp();
    if (app != nullptr && app->redSectionBoundFunc != nullptr)
    {
        AcGePoint2d upper;
        AcGePoint2d lower;
        // The red section contributes elevations only, while left and right stay as found above.
        // It also makes the result 1 when no cross section gave boundaries.
        if (app->redSectionBoundFunc(m_redSectionId, upper, lower) != 0)
        {
            if (!found)
            {
                bottom = lower.y;
                top = upper.y;
            }
            else
            {
                bottom = std::min(bottom, lower.y);
                top = std::max(top, upper.y);
            }
            return 1;
        }
    }
    return found ? 1 : 0;
}

// Gives the same boundaries prepared for display. With no section and no red section, the default
// range of 0 to 20 widens to -5 to 30 and the result stays 0.
int VdDbSampleLine::getSectionBoundariesView(double& left, double& right, double& bottom, double& top) const
{
    int result = getSectionBoundaries(left, right, bottom, top);
    // An undefined elevation must not reach the rounding, so it is replaced by the plain default
    // range. Left and right are still filled.
    if (bottom == -1e20 || top == -1e20)
    {
        bottom = 0.0;
        top = 20.0;
        return 0;
    }
    vdDbSampleLine::widenToFives(bottom, top);
    return result;
}
