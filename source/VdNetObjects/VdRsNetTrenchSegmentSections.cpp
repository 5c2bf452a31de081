// The earthwork of a trench segment: the cross-section at each end as the outline of the union
// of the runs' trapezoids, and the volumes between the two ends by the average end area rule.
//
// The model: each pipe run lies in a trapezoid whose bottom is the pipe bottom less the sand
// bedding p, D + 2 W' wide (D the diameter, W' = work zone - p / slope: the clearance beside
// the pipe reduced by the wall's run over the bedding), whose walls rise with the slope m
// (run = height / m) to the ground.

#include "VdRsNetTrenchSegment.h"

#include "VdMtMathematics.h"
#include "VdRsNetTrenchSegmentParams.h"
#include "vdntRecordFiling.h"
#include "vdutWeeding.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vdRsNetTrenchSegmentSections
{
constexpr double kTol = vdnt::kTolerance;
constexpr double kPi = 3.141592653589793;

// Area of the polygon through the points (closed back to the first), by the shoelace rule.
double polygonArea(const std::vector<AcGePoint2d>& points)
{
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint2d& a = points[i];
        const AcGePoint2d& b = points[(i + 1) % points.size()];
        twice += (a.x - points[0].x) * (b.y - points[0].y) - (b.x - points[0].x) * (a.y - points[0].y);
    }
    return std::fabs(twice / 2.0);
}

// dx / dy of the step from a to b; an infinite value for a level step.
double inverseSlope(const AcGePoint2d& a, const AcGePoint2d& b)
{
    const double dy = b.y - a.y;
    if (std::fabs(dy) <= 0.0)
        return (b.x - a.x) >= 0.0 ? std::numeric_limits<double>::infinity()
                                  : -std::numeric_limits<double>::infinity();
    return (b.x - a.x) / dy;
}

bool sameSlope(double first, double second)
{
    if (std::isinf(first) || std::isinf(second))
        return first == second;
    return std::fabs(first - second) <= kTol;
}

// The runs of a section: bottom centre (x, y), diameter, reduced clearance and ground.
struct SectionRun
{
    double x;
    double y;
    double diameter;
    double clearance;
    double ground;
    double halfBottom() const { return diameter / 2.0 + clearance; }
};
} // namespace vdRsNetTrenchSegmentSections

int VdRsNetTrenchSegment::signByVectors(const AcGeVector2d& axis, const AcGeVector2d& vector) const
{
    // The counter-clockwise angle from `vector` to `axis`, in [0, 2 pi).
    double angle = std::atan2(vector.x * axis.y - vector.y * axis.x, vector.x * axis.x + vector.y * axis.y);
    if (angle < 0.0)
        angle += 2.0 * vdRsNetTrenchSegmentSections::kPi;
    return angle >= vdRsNetTrenchSegmentSections::kPi ? 1 : -1;
}

double VdRsNetTrenchSegment::minBottomWidthByParams(double diameter, PipePillingType pilling,
                                                    JointConnectionType joint)
{
    const double d = diameter;
    if ((joint == kJoint1 || joint == kJoint2) && pilling != kPilling4)
        return d;
    switch (pilling)
    {
    case kPilling0:
        if (joint != kJoint0)
            return d;
        return d < 0.4 ? 0.7 : (d <= 0.7 ? d + 0.3 : 1.5 * d);
    case kPilling1:
        // 219 in the diameter's unit: every real pipe gets the extra 0.2.
        return joint == kJoint0 && d < 219.0 ? d + 0.2 : d;
    case kPilling2:
        return joint == kJoint0 ? 2.2 * d : d;
    case kPilling3:
        return joint == kJoint0 ? 1.5 * d : d;
    case kPilling4:
    {
        // Extra width by diameter band (up to 0.5, 1.6, 3.5) and joint kind 0, 1, 2.
        static const double kExtra[3][3] = {{0.5, 0.8, 1.4}, {0.6, 1.0, 1.4}, {0.8, 1.2, 1.4}};
        if (joint < kJoint0 || joint > kJoint2)
            return d;
        const int band = d <= 0.5 ? 0 : (d <= 1.6 ? 1 : (d <= 3.5 ? 2 : -1));
        return band < 0 ? d : d + kExtra[joint][band];
    }
    default:
        return d;
    }
}

AcDbPolyline* VdRsNetTrenchSegment::calculateSections(const AcGeDoubleArray& grounds,
                                                      const AcGePoint2dArray& bottoms,
                                                      const AcGeDoubleArray& diameters,
                                                      const AcGeDoubleArray& clearances) const
{
    const double m = m_grade;
    const int count = std::min({grounds.length(), bottoms.length(), diameters.length(), clearances.length()});
    std::vector<vdRsNetTrenchSegmentSections::SectionRun> runs;
    runs.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        runs.push_back({bottoms[i].x, bottoms[i].y, diameters[i], clearances[i], grounds[i]});

    // Trapezoids and the extents of the top.
    double top = -1e10;
    double left = 1e10;
    double right = -1e10;
    std::vector<AcGePolyline3d> trapezoids;
    trapezoids.reserve(runs.size());
    for (const vdRsNetTrenchSegmentSections::SectionRun& run : runs)
    {
        const double h = run.halfBottom();
        const double rise = (run.y - run.ground) / m; // negative below the ground
        const AcGePoint3d topLeft(run.x - h + rise, run.ground, 0.0);
        const AcGePoint3d topRight(run.x + h - rise, run.ground, 0.0);
        AcGePoint3dArray corners;
        corners.append(topLeft);
        corners.append(AcGePoint3d(run.x - h, run.y, 0.0));
        corners.append(AcGePoint3d(run.x + h, run.y, 0.0));
        corners.append(topRight);
        corners.append(topLeft);
        trapezoids.emplace_back(corners);
        top = std::max(top, run.ground);
        left = std::min(left, topLeft.x);
        right = std::max(right, topRight.x);
    }

    // Candidate corners: each run's walls at the height of every bottom at or above its own,
    // kept where no trapezoid holds them strictly inside.
    VdMtMathematics maths;
    auto strictlyInside = [&](const AcGePoint2d& point)
    {
        for (const AcGePolyline3d& trapezoid : trapezoids)
        {
            int location = 0;
            if (maths.vdmtPointLocationContour(trapezoid, AcGePoint3d(point.x, point.y, 0.0), location) ==
                    0 &&
                location == 1)
                return true;
        }
        return false;
    };
    AcArray<AcGePoint2d> points;
    for (const vdRsNetTrenchSegmentSections::SectionRun& level : runs)
        for (const vdRsNetTrenchSegmentSections::SectionRun& run : runs)
        {
            if (run.y > level.y)
                continue;
            const double spread = run.halfBottom() + (level.y - run.y) / m;
            for (const AcGePoint2d& candidate :
                 {AcGePoint2d(run.x - spread, level.y), AcGePoint2d(run.x + spread, level.y)})
                if (!strictlyInside(candidate))
                    points.append(candidate);
        }
    trapezoids.clear();
    vdutRemoveDuplicatesPoints2D(points);
    std::vector<AcGePoint2d> list(points.asArrayPtr(), points.asArrayPtr() + points.length());
    std::sort(list.begin(), list.end(), [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });

    // Vertical steps: points of one x are walked downwards on the left wall, upwards on the
    // right wall, and otherwise from the level of the point before them.
    size_t groupStart = 0;
    for (size_t i = 1; i <= list.size(); ++i)
    {
        if (i < list.size() && std::fabs(list[i].x - list[i - 1].x) < vdRsNetTrenchSegmentSections::kTol)
            continue;
        if (i - groupStart >= 2)
        {
            const auto first = list.begin() + static_cast<std::ptrdiff_t>(groupStart);
            const auto last = list.begin() + static_cast<std::ptrdiff_t>(i);
            std::sort(first, last, [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.y < b.y; });
            if (groupStart == 0)
                std::reverse(first, last);
            else if (i < list.size() &&
                     std::fabs(first->y - list[groupStart - 1].y) > vdRsNetTrenchSegmentSections::kTol)
                std::reverse(first, last);
        }
        groupStart = i;
    }

    // Shelves: level pairs that are no bottom corner of any run are dropped.
    auto isBottomCorner = [&](const AcGePoint2d& point)
    {
        for (const vdRsNetTrenchSegmentSections::SectionRun& run : runs)
            for (const double x : {run.x - run.halfBottom(), run.x + run.halfBottom()})
                if (std::hypot(point.x - x, point.y - run.y) <= vdRsNetTrenchSegmentSections::kTol)
                    return true;
        return false;
    };
    for (bool removed = true; removed && list.size() >= 2;)
    {
        removed = false;
        for (size_t j = 0; j + 1 < list.size();)
        {
            if (std::fabs(list[j].y - list[j + 1].y) <= vdRsNetTrenchSegmentSections::kTol &&
                !isBottomCorner(list[j]) && !isBottomCorner(list[j + 1]))
            {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j),
                           list.begin() + static_cast<std::ptrdiff_t>(j + 2));
                removed = true;
            }
            else
                ++j;
        }
    }

    // The top corners at the highest ground, then the points in the middle of straight runs go.
    list.insert(list.begin(), AcGePoint2d(left, top));
    list.push_back(AcGePoint2d(right, top));
    for (size_t j = 0; j + 2 < list.size();)
    {
        const AcGePoint2d& p1 = list[j];
        const AcGePoint2d& p2 = list[j + 1];
        const AcGePoint2d& p3 = list[j + 2];
        const bool level = std::fabs(p1.y - p2.y) <= vdRsNetTrenchSegmentSections::kTol &&
                           std::fabs(p2.y - p3.y) <= vdRsNetTrenchSegmentSections::kTol &&
                           std::fabs(p1.y - p3.y) <= vdRsNetTrenchSegmentSections::kTol;
        const double s12 = vdRsNetTrenchSegmentSections::inverseSlope(p1, p2);
        const bool straight =
            vdRsNetTrenchSegmentSections::sameSlope(s12,
                                                    vdRsNetTrenchSegmentSections::inverseSlope(p2, p3)) &&
            vdRsNetTrenchSegmentSections::sameSlope(s12, vdRsNetTrenchSegmentSections::inverseSlope(p1, p3));
        if (level || straight)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(j + 1));
        else
            ++j;
    }

    auto* contour = new AcDbPolyline();
    list.push_back(list.front());
    for (size_t i = 0; i < list.size(); ++i)
        contour->addVertexAt(static_cast<unsigned int>(i), list[i], 0.0, -1.0, -1.0);
    return contour;
}

// ---- calculate ----

void VdRsNetTrenchSegment::calculate()
{
    assertWriteEnabled();
    resetOutputParams();
    if (m_params.empty())
    {
        // No run, no section: a trench of nothing.
        m_startElevation = m_endElevation = m_length = m_startHeight = m_endHeight = 0.0;
        markTrenchForUpdate();
        return;
    }
    double startGround = 0.0;
    double endGround = 0.0;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        startGround += run->startElevation();
        endGround += run->endElevation();
    }
    m_startElevation = startGround / static_cast<double>(m_params.size());
    m_endElevation = endGround / static_cast<double>(m_params.size());

    calculatePipesVolume();
    calculateLength();
    calculateSectionArea(true);
    calculateSectionArea(false);
    m_trenchVolume = (m_startSectionArea + m_endSectionArea) / 2.0 * m_length;
    calculateSandVolume();
    calculateHeights();
    m_filingUpVolume = m_trenchVolume - m_sandVolume - m_pipesVolume;
    calculateManualDiggingVolume();
    m_excessVolume = m_sandVolume + m_pipesVolume;
    m_mechanizedDiggingVolume = m_trenchVolume - m_manualDiggingVolume;
    m_excessWeight = m_excessVolume * m_density;
    markTrenchForUpdate();
}

void VdRsNetTrenchSegment::calculatePipesVolume()
{
    m_pipesVolume = 0.0;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        const double d = run->pipeDiameter();
        m_pipesVolume += vdRsNetTrenchSegmentSections::kPi * d * d / 4.0 *
                         run->startPipeCoordinate().distanceTo(run->endPipeCoordinate());
    }
}

void VdRsNetTrenchSegment::calculateLength()
{
    // The distance along the reference run's plan axis between the lines square to it through
    // its start and end: the reference run's plan length, whatever the other runs do.
    if (m_params.empty())
        return;
    const AcGePoint3d s = m_params.front()->startPipeCoordinate();
    const AcGePoint3d e = m_params.front()->endPipeCoordinate();
    m_length = std::hypot(e.x - s.x, e.y - s.y);
}

bool VdRsNetTrenchSegment::calculateSectionArea(bool atStart)
{
    if (m_params.empty())
        return false;
    const VdRsNetTrenchSegmentParams* reference = m_params.front();
    const AcGePoint3d s = reference->startPipeCoordinate();
    const AcGePoint3d e = reference->endPipeCoordinate();
    AcGeVector2d axis(e.x - s.x, e.y - s.y);
    if (axis.length() > vdRsNetTrenchSegmentSections::kTol)
        axis.normalize();
    const AcGePoint3d origin = atStart ? s : e;
    const double ground = atStart ? m_startElevation : m_endElevation;
    AcGeDoubleArray grounds, diameters, clearances;
    AcGePoint2dArray bottoms;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        if (run == nullptr)
            continue;
        const AcGePoint3d point = atStart ? run->startPipeCoordinate() : run->endPipeCoordinate();
        const AcGeVector2d toRun(point.x - origin.x, point.y - origin.y);
        const double offset = signByVectors(axis, toRun) * toRun.length();
        grounds.append(ground);
        bottoms.append(AcGePoint2d(offset, point.z - run->pouringHeight()));
        diameters.append(run->pipeDiameter());
        clearances.append(run->workZone() - run->pouringHeight() / m_grade);
    }
    AcDbPolyline* built = calculateSections(grounds, bottoms, diameters, clearances);
    AcDbPolyline* contour = atStart ? m_startContour : m_endContour;
    contour->copyFrom(built);
    delete built;
    double area = 0.0;
    contour->getArea(area);
    (atStart ? m_startSectionArea : m_endSectionArea) = area;
    return true;
}

void VdRsNetTrenchSegment::calculateSandVolume()
{
    m_sandVolume = 0.0;
    double sums[2] = {0.0, 0.0};
    double pipeArea = 0.0;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        const double p = run->pouringHeight();
        const double f = run->filingUpHeight();
        const double d = run->pipeDiameter();
        if (p < vdRsNetTrenchSegmentSections::kTol && f < vdRsNetTrenchSegmentSections::kTol)
            continue;
        const double h = d / 2.0 + run->workZone() - p / m_grade;
        for (int end = 0; end < 2; ++end)
        {
            const double z = end == 0 ? run->startPipeCoordinate().z : run->endPipeCoordinate().z;
            const double bottom = z - p;
            const double topY = f > vdRsNetTrenchSegmentSections::kTol ? z + d + f : z;
            const double spread = (topY - bottom) / m_grade;
            std::vector<AcGePoint2d> layer = {AcGePoint2d(-h - spread, topY), AcGePoint2d(-h, bottom),
                                              AcGePoint2d(h, bottom), AcGePoint2d(h + spread, topY)};
            std::sort(layer.begin(), layer.end(),
                      [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x; });
            sums[end] += vdRsNetTrenchSegmentSections::polygonArea(layer);
        }
        if (f > vdRsNetTrenchSegmentSections::kTol)
            pipeArea += vdRsNetTrenchSegmentSections::kPi * d * d / 4.0;
    }
    m_sandVolume = (sums[0] + sums[1]) / 2.0 * m_length - pipeArea * m_length;
}

void VdRsNetTrenchSegment::calculateHeights()
{
    m_startHeight = m_endHeight = 0.0;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        const double p = run->pouringHeight();
        m_startHeight =
            std::max(m_startHeight, std::fabs(m_startElevation - (run->startPipeCoordinate().z - p)));
        m_endHeight = std::max(m_endHeight, std::fabs(m_endElevation - (run->endPipeCoordinate().z - p)));
    }
}

void VdRsNetTrenchSegment::calculateManualDiggingVolume()
{
    m_manualDiggingVolume = 0.0;
    const double s = m_shortage;
    if (s < vdRsNetTrenchSegmentSections::kTol)
        return;
    // Every level bottom edge of a contour (not the edges leaving the top corners) gets a layer
    // s thick that widens with the walls.
    double sums[2] = {0.0, 0.0};
    const AcDbPolyline* contours[2] = {m_startContour, m_endContour};
    for (int c = 0; c < 2; ++c)
    {
        const AcDbPolyline* contour = contours[c];
        const int count = static_cast<int>(contour->numVerts());
        if (count < 2)
            continue;
        AcGePoint2d previous;
        contour->getPointAt(1u, previous);
        for (int k = 2; k <= count - 3; ++k)
        {
            AcGePoint2d vertex;
            contour->getPointAt(static_cast<unsigned int>(k), vertex);
            if (std::fabs(previous.y - vertex.y) <= vdRsNetTrenchSegmentSections::kTol)
                sums[c] += vdRsNetTrenchSegmentSections::polygonArea(
                    {AcGePoint2d(previous.x - s / m_grade, previous.y + s), previous, vertex,
                     AcGePoint2d(vertex.x + s / m_grade, vertex.y + s)});
            previous = vertex;
        }
    }
    m_manualDiggingVolume = (sums[0] + sums[1]) / 2.0 * m_length;
}
