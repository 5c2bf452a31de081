// The earthwork of a trench segment: the cross-section at each end as the outline of the union
// of the runs' trapezoids, and the volumes between the two ends by the average end area rule.
//
// The model: each pipe run lies in a trapezoid whose bottom is the pipe bottom less the sand
// bedding p, D + 2 W' wide (D the diameter, W' = work zone - p / slope: the clearance beside
// the pipe reduced by the wall's run over the bedding), whose walls rise with the slope m
// (run = height / m) to the ground.

#include "VdRsNetTrenchSegment.h"

#include "VdRsNetTrenchSegmentParams.h"
#include "vdntRecordFiling.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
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

// The line y = offset + slope x.
struct Line
{
    double slope;
    double offset;
};

// A trapezoid of a section with level bottom and top, whose walls widen it upwards: at x in
// its span it holds the heights from the highest of its bottom and wall lines up to its top.
struct LevelTrapezoid
{
    double bottom;
    double top;
    double bottomLeft;
    double bottomRight;
    double grade; // the walls' rise per unit of run
    bool holds() const { return top > bottom; }
    double spread() const { return (top - bottom) / grade; }
    double topLeft() const { return bottomLeft - spread(); }
    double topRight() const { return bottomRight + spread(); }
    double low(double x) const
    {
        return std::max({bottom, bottom + grade * (bottomLeft - x), bottom + grade * (x - bottomRight)});
    }
    std::array<Line, 4> lines() const
    {
        return {Line{-grade, bottom + grade * bottomLeft}, Line{0.0, bottom}, Line{grade, bottom - grade * bottomRight},
                Line{0.0, top}};
    }
};

// A stretch of a union of trapezoids between two breaks, with the trapezoids (by index) over it.
struct Stretch
{
    double from;
    double to;
    std::vector<size_t> shapes;
};

// The union of the trapezoids as its separate pieces, left to right, each a row of stretches
// without a gap. The breaks are the trapezoids' corners and every crossing of one's bottom,
// wall or top line with another's: between two breaks the heights each trapezoid holds at x
// are bounded by straight lines that keep their order. Breaks closer than a trillionth of the
// whole span count as one.
std::vector<std::vector<Stretch>> unionPieces(const std::vector<LevelTrapezoid>& shapes)
{
    std::vector<double> breaks;
    std::vector<std::array<Line, 4>> lines;
    for (const LevelTrapezoid& shape : shapes)
    {
        if (!shape.holds())
            continue;
        breaks.insert(breaks.end(), {shape.topLeft(), shape.bottomLeft, shape.bottomRight, shape.topRight()});
        lines.push_back(shape.lines());
    }
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
            for (const Line& a : lines[i])
                for (const Line& b : lines[j])
                    if (a.slope != b.slope)
                        breaks.push_back((b.offset - a.offset) / (a.slope - b.slope));
    std::vector<std::vector<Stretch>> pieces;
    if (breaks.empty())
        return pieces;
    std::sort(breaks.begin(), breaks.end());
    const double span = std::max(breaks.back() - breaks.front(), 1.0);
    std::vector<double> xs;
    for (const double x : breaks)
        if (xs.empty() || x - xs.back() > span * 1e-12)
            xs.push_back(x);
    bool open = false;
    for (size_t k = 0; k + 1 < xs.size(); ++k)
    {
        Stretch stretch{xs[k], xs[k + 1], {}};
        const double middle = (stretch.from + stretch.to) / 2.0;
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i].holds() && middle > shapes[i].topLeft() && middle < shapes[i].topRight())
                stretch.shapes.push_back(i);
        if (stretch.shapes.empty())
        {
            open = false;
            continue;
        }
        if (!open)
            pieces.emplace_back();
        open = true;
        pieces.back().push_back(std::move(stretch));
    }
    return pieces;
}

// The area of the union of the trapezoids: over each stretch the length of the union's
// vertical cut is linear, so its value in the middle times the width is the stretch's area.
double unionArea(const std::vector<LevelTrapezoid>& shapes)
{
    double area = 0.0;
    std::vector<std::pair<double, double>> cuts;
    for (const std::vector<Stretch>& piece : unionPieces(shapes))
        for (const Stretch& stretch : piece)
        {
            const double x = (stretch.from + stretch.to) / 2.0;
            cuts.clear();
            for (const size_t i : stretch.shapes)
                cuts.emplace_back(shapes[i].low(x), shapes[i].top);
            std::sort(cuts.begin(), cuts.end());
            double length = 0.0;
            double reach = -std::numeric_limits<double>::max();
            for (const auto& [from, to] : cuts)
            {
                const double start = std::max(from, reach);
                if (to > start)
                    length += to - start;
                reach = std::max(reach, to);
            }
            area += length * (stretch.to - stretch.from);
        }
    return area;
}

// The trapezoids of a section's runs (per run: ground, bottom point, diameter and reduced
// clearance) under their ground. A run whose bottom is not below its ground digs nothing and
// one with a negative bottom width has no trapezoid: both are left out.
std::vector<LevelTrapezoid> sectionShapes(const AcGeDoubleArray& grounds, const AcGePoint2dArray& bottoms,
                                          const AcGeDoubleArray& diameters, const AcGeDoubleArray& clearances,
                                          double grade)
{
    const int count = std::min({grounds.length(), bottoms.length(), diameters.length(), clearances.length()});
    std::vector<LevelTrapezoid> shapes;
    for (int i = 0; i < count; ++i)
    {
        const double half = diameters[i] / 2.0 + clearances[i];
        if (grounds[i] - bottoms[i].y > kTol && half >= 0.0)
            shapes.push_back({bottoms[i].y, grounds[i], bottoms[i].x - half, bottoms[i].x + half, grade});
    }
    return shapes;
}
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
        // The bound is the 219 mm pipe size; the diameter is in metres.
        return joint == kJoint0 && d * 1000.0 < 219.0 ? d + 0.2 : d;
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
    using vdRsNetTrenchSegmentSections::LevelTrapezoid;
    using vdRsNetTrenchSegmentSections::Stretch;
    const std::vector<LevelTrapezoid> shapes =
        vdRsNetTrenchSegmentSections::sectionShapes(grounds, bottoms, diameters, clearances, m_grade);
    auto* contour = new AcDbPolyline();
    if (shapes.empty())
        return contour;

    // Each trapezoid, clipped by its ground, holds at x (within its top) the heights from its
    // lower edge up to its ground. Over a stretch of the union the union's lower edge is one
    // straight line: the lowest of the lower edges of the trapezoids there.
    struct Edge
    {
        double from;
        double to;
        double lowFrom;
        double lowTo;
        double top;
    };
    std::vector<std::vector<Edge>> parts;
    for (const std::vector<Stretch>& piece : vdRsNetTrenchSegmentSections::unionPieces(shapes))
    {
        parts.emplace_back();
        for (const Stretch& stretch : piece)
        {
            Edge edge{stretch.from, stretch.to, std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
            for (const size_t i : stretch.shapes)
            {
                edge.lowFrom = std::min(edge.lowFrom, shapes[i].low(stretch.from));
                edge.lowTo = std::min(edge.lowTo, shapes[i].low(stretch.to));
                edge.top = std::max(edge.top, shapes[i].top);
            }
            parts.back().push_back(edge);
        }
    }

    // The outline: for each component its top-left corner, down the wall, along the lower
    // edge (with a vertical step where it jumps) and up to its top-right corner; then back
    // along the tops from the last component to the first. Separate trenches are joined along
    // the ground there and back, which adds no area.
    std::vector<AcGePoint2d> list;
    const auto add = [&list](double x, double y)
    {
        const AcGePoint2d point(x, y);
        if (list.empty() || std::hypot(x - list.back().x, y - list.back().y) > vdRsNetTrenchSegmentSections::kTol)
            list.push_back(point);
    };
    for (const std::vector<Edge>& part : parts)
    {
        add(part.front().from, part.front().top);
        for (const Edge& edge : part)
        {
            add(edge.from, edge.lowFrom);
            add(edge.to, edge.lowTo);
        }
        add(part.back().to, part.back().top);
    }
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        for (auto edge = part->rbegin(); edge != part->rend(); ++edge)
        {
            add(edge->to, edge->top);
            add(edge->from, edge->top);
        }
    if (list.empty())
        return contour;
    if (list.size() > 1 &&
        std::hypot(list.back().x - list.front().x, list.back().y - list.front().y) <= vdRsNetTrenchSegmentSections::kTol)
        list.pop_back();

    // Points in the middle of a straight stretch go (the walk keeps the first point, the
    // top-left corner, where it is).
    for (size_t j = 0; j + 2 < list.size();)
    {
        const AcGeVector2d first = list[j + 1] - list[j];
        const AcGeVector2d second = list[j + 2] - list[j + 1];
        const double cross = first.x * second.y - first.y * second.x;
        const double dot = first.x * second.x + first.y * second.y;
        if (dot > 0.0 && std::fabs(cross) <= 1e-12 * first.length() * second.length())
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(j + 1));
        else
            ++j;
    }
    if (list.size() >= 3)
    {
        // The last point, when it lies on the closing line back to the first.
        const AcGeVector2d first = list.back() - list[list.size() - 2];
        const AcGeVector2d second = list.front() - list.back();
        const double cross = first.x * second.y - first.y * second.x;
        const double dot = first.x * second.x + first.y * second.y;
        if (dot > 0.0 && std::fabs(cross) <= 1e-12 * first.length() * second.length())
            list.pop_back();
    }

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

double VdRsNetTrenchSegment::runOffset(const VdRsNetTrenchSegmentParams& run, bool atStart) const
{
    const VdRsNetTrenchSegmentParams* reference = m_params.front();
    const AcGePoint3d s = reference->startPipeCoordinate();
    const AcGePoint3d e = reference->endPipeCoordinate();
    AcGeVector2d axis(e.x - s.x, e.y - s.y);
    if (axis.length() > vdRsNetTrenchSegmentSections::kTol)
        axis.normalize();
    const AcGePoint3d origin = atStart ? s : e;
    const AcGePoint3d point = atStart ? run.startPipeCoordinate() : run.endPipeCoordinate();
    const AcGeVector2d toRun(point.x - origin.x, point.y - origin.y);
    return signByVectors(axis, toRun) * toRun.length();
}

bool VdRsNetTrenchSegment::calculateSectionArea(bool atStart)
{
    if (m_params.empty())
        return false;
    const double ground = atStart ? m_startElevation : m_endElevation;
    AcGeDoubleArray grounds, diameters, clearances;
    AcGePoint2dArray bottoms;
    for (const VdRsNetTrenchSegmentParams* run : m_params)
    {
        if (run == nullptr)
            continue;
        const AcGePoint3d point = atStart ? run->startPipeCoordinate() : run->endPipeCoordinate();
        grounds.append(ground);
        bottoms.append(AcGePoint2d(runOffset(*run, atStart), point.z - run->pouringHeight()));
        diameters.append(run->pipeDiameter());
        clearances.append(run->workZone() - run->pouringHeight() / m_grade);
    }
    AcDbPolyline* built = calculateSections(grounds, bottoms, diameters, clearances);
    AcDbPolyline* contour = atStart ? m_startContour : m_endContour;
    contour->copyFrom(built);
    delete built;
    double area = 0.0;
    if (contour->numVerts() > 0)
        contour->getArea(area);
    (atStart ? m_startSectionArea : m_endSectionArea) = area;
    return true;
}

void VdRsNetTrenchSegment::calculateSandVolume()
{
    // Each run's sand is a layer from the bedding's bottom up to the cover above the pipe (or
    // to the pipe's bottom when there is no cover), as wide as the trench there; the layers of
    // runs side by side overlap, so each end counts the union of its runs' layers, less the
    // pipes lying in them.
    m_sandVolume = 0.0;
    if (m_params.empty())
        return;
    double sums[2] = {0.0, 0.0};
    double pipeArea = 0.0;
    for (int end = 0; end < 2; ++end)
    {
        std::vector<vdRsNetTrenchSegmentSections::LevelTrapezoid> layers;
        for (const VdRsNetTrenchSegmentParams* run : m_params)
        {
            if (run == nullptr)
                continue;
            const double p = run->pouringHeight();
            const double f = run->filingUpHeight();
            const double d = run->pipeDiameter();
            if (p < vdRsNetTrenchSegmentSections::kTol && f < vdRsNetTrenchSegmentSections::kTol)
                continue;
            const double h = d / 2.0 + run->workZone() - p / m_grade;
            const double z = end == 0 ? run->startPipeCoordinate().z : run->endPipeCoordinate().z;
            const double x = runOffset(*run, end == 0);
            layers.push_back({z - p, f > vdRsNetTrenchSegmentSections::kTol ? z + d + f : z, x - h, x + h, m_grade});
            if (end == 0 && f > vdRsNetTrenchSegmentSections::kTol)
                pipeArea += vdRsNetTrenchSegmentSections::kPi * d * d / 4.0;
        }
        sums[end] = vdRsNetTrenchSegmentSections::unionArea(layers);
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
    // Every level bottom edge of a contour (not the ground line along its top) gets a layer s
    // thick that widens with the walls.
    double sums[2] = {0.0, 0.0};
    const AcDbPolyline* contours[2] = {m_startContour, m_endContour};
    for (int c = 0; c < 2; ++c)
    {
        const AcDbPolyline* contour = contours[c];
        const int count = static_cast<int>(contour->numVerts());
        if (count < 2)
            continue;
        std::vector<AcGePoint2d> points(static_cast<size_t>(count));
        double top = -std::numeric_limits<double>::max();
        for (int k = 0; k < count; ++k)
        {
            contour->getPointAt(static_cast<unsigned int>(k), points[static_cast<size_t>(k)]);
            top = std::max(top, points[static_cast<size_t>(k)].y);
        }
        for (size_t k = 0; k + 1 < points.size(); ++k)
        {
            AcGePoint2d a = points[k];
            AcGePoint2d b = points[k + 1];
            if (std::fabs(a.y - b.y) > vdRsNetTrenchSegmentSections::kTol ||
                top - a.y <= vdRsNetTrenchSegmentSections::kTol || std::fabs(a.x - b.x) <= vdRsNetTrenchSegmentSections::kTol)
                continue;
            if (a.x > b.x)
                std::swap(a, b);
            sums[c] += vdRsNetTrenchSegmentSections::polygonArea(
                {AcGePoint2d(a.x - s / m_grade, a.y + s), a, b, AcGePoint2d(b.x + s / m_grade, b.y + s)});
        }
    }
    m_manualDiggingVolume = (sums[0] + sums[1]) / 2.0 * m_length;
}
