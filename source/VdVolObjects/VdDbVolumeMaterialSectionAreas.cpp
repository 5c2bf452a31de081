// The material section's regions: lines of the section (terrain surfaces cut along the sample
// line, cross sections) bound the material from below and from above, or the design section's
// coded shapes are the material.
//
// Lines run in increasing x. Two overlapping lines are joined by merging both vertex lists over
// their common x interval: every x at which either line has a vertex becomes a column holding
// both lines' elevations there, the points where the lines cross are inserted as columns of
// their own, and the stretches between consecutive meeting points give the envelope and the
// polygons between the two lines. A vertical step of a line (vertices of equal x) keeps both
// of its elevations in its column: the elevation coming from the left and the one going on to
// the right.

#include "VdDbVolumeMaterialSection.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorShape.h"
#include "vdcrFunctions.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"

#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

namespace vdDbVolumeMaterialSectionAreas
{
using Line = VdDbVolumeMaterialSection::Line;
using LineList = VdDbVolumeMaterialSection::LineList;

double tolerance()
{
    return AcGeContext::gTol.equalPoint();
}

// A vertex x of a line with the elevations arriving from the left and leaving to the right
// (different only at a vertical step).
struct Node
{
    double x;
    double left;
    double right;
};

// The line's vertices with equal x (within the tolerance) folded into one node each.
void nodesOf(const Line& line, double tol, std::vector<Node>& nodes)
{
    nodes.clear();
    nodes.reserve(static_cast<std::size_t>(line.length()));
    for (const AcGePoint2d& point : line)
    {
        if (!nodes.empty() && std::abs(point.x - nodes.back().x) <= tol)
            nodes.back().right = point.y;
        else
            nodes.push_back({point.x, point.y, point.y});
    }
}

// Walks a line's nodes in increasing x: the elevations at x from the left and to the right.
class NodeCursor
{
public:
    NodeCursor(const std::vector<Node>& nodes, double tol) : m_nodes(nodes), m_tol(tol) {}

    void at(double x, double& left, double& right)
    {
        while (m_index + 1 < m_nodes.size() && m_nodes[m_index + 1].x < x - m_tol)
            ++m_index;
        const Node& here = m_nodes[m_index];
        if (std::abs(here.x - x) <= m_tol)
        {
            left = here.left;
            right = here.right;
            return;
        }
        if (m_index + 1 < m_nodes.size())
        {
            const Node& next = m_nodes[m_index + 1];
            if (std::abs(next.x - x) <= m_tol)
            {
                left = next.left;
                right = next.right;
                return;
            }
            const double t = (x - here.x) / (next.x - here.x);
            left = right = here.right + (next.left - here.right) * t;
            return;
        }
        left = right = here.right;
    }

private:
    const std::vector<Node>& m_nodes;
    double m_tol;
    std::size_t m_index = 0;
};

// One x of the common interval with both lines' elevations there.
struct Column
{
    double x;
    double pLeft, pRight;
    double qLeft, qRight;
};

// The line moved to the end of the list (the list's own append copies it).
void appendMoved(LineList& lines, Line& line)
{
    lines.append(Line());
    lines.last() = std::move(line);
}

// Appended unless it equals the point before it (the global tolerance).
void appendPoint(Line& line, const AcGePoint2d& point)
{
    if (line.isEmpty() || !line.last().isEqualTo(point))
        line.append(point);
}

// The chain of one line over columns first..last: leaving elevation at the first column, both
// elevations at the inner ones, arriving elevation at the last.
void chain(const std::vector<Column>& columns, std::size_t first, std::size_t last, bool ofP, Line& out)
{
    for (std::size_t i = first; i <= last; ++i)
    {
        const Column& c = columns[i];
        const double left = ofP ? c.pLeft : c.qLeft;
        const double right = ofP ? c.pRight : c.qRight;
        if (i != first)
            out.append(AcGePoint2d(c.x, left));
        if (i != last)
            out.append(AcGePoint2d(c.x, right));
    }
}

// Joins two overlapping lines (both with at least two points, x increasing): R gets the
// envelope; the polygons go to below (P under Q) or above.
void joinOverlapping(const Line& p, const Line& q, LineList& result, int flag, LineList* below,
                     LineList* above)
{
    const double tol = tolerance();
    std::vector<Node> pNodes;
    std::vector<Node> qNodes;
    nodesOf(p, tol, pNodes);
    nodesOf(q, tol, qNodes);
    const double start = std::max(pNodes.front().x, qNodes.front().x);
    const double end = std::min(pNodes.back().x, qNodes.back().x);

    // The columns: every node x of either line inside [start, end], and both ends.
    std::vector<double> xs;
    xs.reserve(pNodes.size() + qNodes.size() + 2);
    {
        std::size_t i = 0;
        std::size_t k = 0;
        xs.push_back(start);
        auto take = [&](double x)
        {
            if (x > start + tol && x < end - tol && x > xs.back() + tol)
                xs.push_back(x);
        };
        while (i < pNodes.size() || k < qNodes.size())
        {
            if (k >= qNodes.size() || (i < pNodes.size() && pNodes[i].x <= qNodes[k].x))
                take(pNodes[i++].x);
            else
                take(qNodes[k++].x);
        }
        if (end > xs.back() + tol)
            xs.push_back(end);
    }

    std::vector<Column> columns;
    columns.reserve(xs.size() * 2);
    NodeCursor pCursor(pNodes, tol);
    NodeCursor qCursor(qNodes, tol);
    for (const double x : xs)
    {
        Column column{x, 0.0, 0.0, 0.0, 0.0};
        pCursor.at(x, column.pLeft, column.pRight);
        qCursor.at(x, column.qLeft, column.qRight);
        if (!columns.empty())
        {
            // Where the lines cross between the last column and this one, the crossing becomes
            // a column, however near it lies to either: the pieces between meeting points must
            // each keep to one side.
            const Column& last = columns.back();
            const double d0 = last.pRight - last.qRight;
            const double d1 = column.pLeft - column.qLeft;
            if ((d0 > tol && d1 < -tol) || (d0 < -tol && d1 > tol))
            {
                const double t = d0 / (d0 - d1);
                const double cx = last.x + (x - last.x) * t;
                const double cy = last.pRight + (column.pLeft - last.pRight) * t;
                columns.push_back({cx, cy, cy, cy, cy});
            }
        }
        columns.push_back(column);
    }

    // The envelope: the part of the line that starts first, the upper (flag non-zero) or lower
    // elevation of every column, the part of the line that ends last. At the first column only
    // the line that starts before it arrives from the left, at the last column only the line
    // that ends after it goes on.
    Line envelope(static_cast<int>(2 * columns.size()) + p.length() + q.length());
    const bool upper = flag != 0;
    auto pick = [upper](double a, double b) { return upper ? std::max(a, b) : std::min(a, b); };
    const bool pFirst = pNodes.front().x < start - tol;
    const bool qFirst = qNodes.front().x < start - tol;
    const bool pLast = pNodes.back().x > end + tol;
    const bool qLast = qNodes.back().x > end + tol;
    if (pFirst || qFirst)
        for (const AcGePoint2d& point : pFirst ? p : q)
        {
            if (point.x >= start - tol)
                break;
            appendPoint(envelope, point);
        }
    for (std::size_t i = 0; i < columns.size(); ++i)
    {
        const Column& c = columns[i];
        double left = pick(c.pLeft, c.qLeft);
        double right = pick(c.pRight, c.qRight);
        if (i == 0 && (pFirst || qFirst))
            left = pFirst ? c.pLeft : c.qLeft;
        if (i + 1 == columns.size() && (pLast || qLast))
            right = pLast ? c.pRight : c.qRight;
        appendPoint(envelope, AcGePoint2d(c.x, left));
        appendPoint(envelope, AcGePoint2d(c.x, right));
    }
    if (pLast || qLast)
        for (const AcGePoint2d& point : pLast ? p : q)
            if (point.x > end + tol)
                appendPoint(envelope, point);
    appendMoved(result, envelope);

    if (below == nullptr && above == nullptr)
        return;
    // The pieces: between consecutive columns where the lines meet (from either side of a
    // column), and the ends.
    std::vector<std::size_t> cuts;
    cuts.push_back(0);
    for (std::size_t i = 1; i + 1 < columns.size(); ++i)
    {
        const Column& c = columns[i];
        const double dl = c.pLeft - c.qLeft;
        const double dr = c.pRight - c.qRight;
        if (std::abs(dl) <= tol || std::abs(dr) <= tol || (dl > 0.0) != (dr > 0.0))
            cuts.push_back(i);
    }
    if (columns.size() > 1)
        cuts.push_back(columns.size() - 1);
    for (std::size_t n = 0; n + 1 < cuts.size(); ++n)
    {
        const std::size_t first = cuts[n];
        const std::size_t last = cuts[n + 1];
        // Between two cuts the lines do not meet, so one side holds throughout: the largest
        // difference tells it, and none beyond the tolerance means the lines run together.
        double d = 0.0;
        auto weigh = [&d](double value)
        {
            if (std::abs(value) > std::abs(d))
                d = value;
        };
        for (std::size_t i = first; i <= last; ++i)
        {
            if (i != first)
                weigh(columns[i].pLeft - columns[i].qLeft);
            if (i != last)
                weigh(columns[i].pRight - columns[i].qRight);
        }
        LineList* out = d < 0.0 ? below : above;
        if (out == nullptr || std::abs(d) <= tol)
            continue;
        // The envelope piece forward, the other piece back.
        // P under Q: Q is the upper piece; the upper envelope (flag non-zero) starts the polygon.
        const bool envelopeIsP = d < 0.0 ? !upper : upper;
        const int span = 2 * static_cast<int>(last - first + 1);
        Line forward(span);
        Line backward(span);
        chain(columns, first, last, envelopeIsP, forward);
        chain(columns, first, last, !envelopeIsP, backward);
        Line polygon(2 * span + 1);
        for (const AcGePoint2d& point : forward)
            appendPoint(polygon, point);
        for (int i = backward.length() - 1; i >= 0; --i)
            appendPoint(polygon, backward[i]);
        if (polygon.isEmpty())
            continue;
        if (!polygon.first().isEqualTo(polygon.last()))
            polygon.append(polygon.first());
        appendMoved(*out, polygon);
    }
}

// The absolute area of a closed polygon of straight segments (the shoelace sum, what the
// polyline through its points answers).
double polygonArea(const Line& polygon)
{
    double twice = 0.0;
    const int n = polygon.length();
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint2d& a = polygon[i];
        const AcGePoint2d& b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2.0;
}

// The runs of at least two points with finite coordinates, appended as lines: a point without
// a number (a hole of a surface, damaged data) breaks the line there rather than spoiling the
// areas of the whole section.
void appendFiniteRuns(const Line& points, LineList& lines)
{
    const auto finite = [](const AcGePoint2d& point) { return std::isfinite(point.x) && std::isfinite(point.y); };
    if (std::all_of(points.begin(), points.end(), finite))
    {
        if (points.length() >= 2)
            lines.append(points);
        return;
    }
    Line run;
    auto flush = [&]()
    {
        if (run.length() >= 2)
            lines.append(run);
        run.setLogicalLength(0);
    };
    for (const AcGePoint2d& point : points)
    {
        if (finite(point))
            run.append(point);
        else
            flush();
    }
    flush();
}

// The surface's pieces as lines (distance along the section line less |leftWidth|, elevation),
// appended as their finite runs; every polyline the provider gave is deleted once, whatever it
// answered.
void surfaceLines(const CString& name, const AcGePolyline2d& sectionLine, double leftWidth, LineList& lines)
{
    AcArray<void*> pieces3d;
    AcArray<void*> pieces2d;
    AcGePolyline2d line(sectionLine);
    const int answer = vdcrGetSurfaceSectionPtr(name, &line, pieces3d, pieces2d);
    if (answer != 0)
    {
        const int count = std::min(pieces3d.length(), pieces2d.length());
        for (int i = 0; i < count; ++i)
        {
            const auto* heights = static_cast<const AcGePolyline3d*>(pieces3d[i]);
            const auto* along = static_cast<const AcGePolyline2d*>(pieces2d[i]);
            if (heights == nullptr || along == nullptr)
                continue;
            const int n = std::min(heights->numFitPoints(), along->numFitPoints());
            Line made(n);
            for (int j = 0; j < n; ++j)
                made.append(
                    AcGePoint2d(along->fitPointAt(j).x - std::abs(leftWidth), heights->fitPointAt(j).z));
            appendFiniteRuns(made, lines);
        }
    }
    std::unordered_set<void*> deleted;
    for (void* piece : pieces3d)
        if (piece != nullptr && deleted.insert(piece).second)
            delete static_cast<AcGePolyline3d*>(piece);
    for (void* piece : pieces2d)
        if (piece != nullptr && deleted.insert(piece).second)
            delete static_cast<AcGePolyline2d*>(piece);
}
} // namespace vdDbVolumeMaterialSectionAreas

void VdDbVolumeMaterialSection::update()
{
    assertWriteEnabled();
    if (m_computeMaterialId.isNull())
        return;
    AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(m_computeMaterialId, AcDb::kForRead);
    if (compute.openStatus() != Acad::eOk)
        return;
    const VdDbVolumeMaterialSet* set = compute->materialSetAt(m_materialSetName);
    if (set == nullptr)
        return;
    if (const VdRsVolumeMaterial* material = set->materialAt(m_materialName))
        calculate(material);
}

void VdDbVolumeMaterialSection::calculate(const VdRsVolumeMaterial* material)
{
    assertWriteEnabled();
    if (material == nullptr)
        return;
    m_materialName = material->name();
    const VdDbVolumeMaterialSet* set = material->volumeMaterialSet();
    m_materialSetName = set != nullptr ? set->name() : CString();
    m_firstRegions.setLogicalLength(0);
    m_secondRegions.setLogicalLength(0);

    double leftWidth = 0.0;
    double rightWidth = 0.0;
    AcGePoint2dArray ends;
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return;
        leftWidth = line->leftWidth();
        rightWidth = line->rightWidth();
        ends.append(line->pointLocation(leftWidth));
        ends.append(line->pointLocation(rightWidth));
    }
    const AcGePolyline2d sectionLine(ends);
    const VdVl::CriteriaType kind = material->type();
    for (int i = 0; i < material->crieriaCount(); ++i)
    {
        const VdRsVolumeMaterialCriteria* criterion = material->criteriaAt(i);
        if (criterion == nullptr)
            continue;
        if (kind >= VdVl::kCriteria0 && kind <= VdVl::kCriteriaCutFill)
            calculateSurfaces(criterion, sectionLine, leftWidth, rightWidth);
        else if (kind == VdVl::kCriteriaShapes)
            calculateRedSectionShapes(criterion);
    }
    m_typeCriteria = kind;
    if (kind == VdVl::kCriteria0 || kind == VdVl::kCriteria1 || kind == VdVl::kCriteria2)
        m_secondRegions.setLogicalLength(0);
    m_coeffCut = material->coeffCut();
    m_coeffSlope = material->coeffSlope();
    m_coeffAdditionalSlope = material->coeffAdditionalSlope();
}

void VdDbVolumeMaterialSection::getArea(double& area1, double& area2, int flag) const
{
    using namespace vdDbVolumeMaterialSectionAreas;
    assertReadEnabled();
    area1 = 0.0;
    area2 = 0.0;
    double a = 1.0;
    double b = 1.0;
    if (flag != 0)
    {
        switch (m_typeCriteria)
        {
        case VdVl::kCriteria0:
            a = m_coeffCut;
            break;
        // The second list of a kind-1 section is empty; its first area stays unscaled.
        case VdVl::kCriteria1:
            b = m_coeffSlope;
            break;
        case VdVl::kCriteria2:
            a = m_coeffAdditionalSlope;
            break;
        case VdVl::kCriteriaCutFill:
            a = m_coeffCut;
            b = m_coeffSlope;
            break;
        default:
            break;
        }
    }
    for (const Line& polygon : m_firstRegions)
        area1 += polygonArea(polygon) * a;
    for (const Line& polygon : m_secondRegions)
        area2 += polygonArea(polygon) * b;
}

void VdDbVolumeMaterialSection::calculateSurfaces(const VdRsVolumeMaterialCriteria* criterion,
                                                  const AcGePolyline2d& sectionLine, double leftWidth, double)
{
    using namespace vdDbVolumeMaterialSectionAreas;
    if (criterion == nullptr)
        return;
    // Lower bounds: the material lies above them (condition 0); upper bounds: below them.
    LineList lowerBounds;
    LineList upperBounds;
    for (int i = 0; i < criterion->dataCount(); ++i)
    {
        const VdRsVolumeMaterialCriteria::Data item = criterion->dataAt(i);
        LineList& group = item.condition == 0 ? lowerBounds : upperBounds;
        if (item.dataType == VdRsVolumeMaterialCriteria::kSurface)
            surfaceLines(item.value, sectionLine, leftWidth, group);
        else if (item.dataType == VdRsVolumeMaterialCriteria::kCrossSection)
        {
            AcGePoint2dArray points;
            {
                AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
                if (line.openStatus() != Acad::eOk)
                    continue;
                VdDbCrossSection* section = line->section(item.value, AcDb::kForRead);
                if (section == nullptr)
                    continue;
                section->polyline(points, 0);
                section->close();
            }
            appendFiniteRuns(points, group);
        }
    }
    if (lowerBounds.isEmpty() || upperBounds.isEmpty())
        return;

    const VdRsVolumeMaterial* material = criterion->volumeMaterial();
    const VdVl::CriteriaType kind = material != nullptr ? material->type() : m_typeCriteria;
    // Kinds 0 to 2 pair the envelopes, cut-and-fill the lines as they are.
    LineList lowerEnvelope;
    LineList upperEnvelope;
    const LineList* lower = &lowerBounds;
    const LineList* upper = &upperBounds;
    if (kind == VdVl::kCriteria0 || kind == VdVl::kCriteria1 || kind == VdVl::kCriteria2)
    {
        createSurfacePolyline(lowerBounds, lowerEnvelope, 1);
        createSurfacePolyline(upperBounds, upperEnvelope, 0);
        lower = &lowerEnvelope;
        upper = &upperEnvelope;
    }
    else if (kind != VdVl::kCriteriaCutFill)
        return;
    for (const Line& a : *lower)
        for (const Line& b : *upper)
        {
            LineList scratch;
            LineList below;
            LineList above;
            joinSurfacePolyline(a, b, scratch, 1, &below, &above);
            for (Line& polygon : below)
                appendMoved(m_firstRegions, polygon);
            for (Line& polygon : above)
                appendMoved(m_secondRegions, polygon);
        }
}

void VdDbVolumeMaterialSection::calculateRedSectionShapes(const VdRsVolumeMaterialCriteria* criterion)
{
    if (criterion == nullptr)
        return;
    AcDbObjectId sectionId;
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return;
        sectionId = line->redSectionId();
    }
    if (sectionId.isNull())
        return;
    AcDbObjectPointer<VdDbRedSection> section(sectionId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return;
    AcArray<VdRsCorridorShape*> shapes;
    section->appliedAssembly().getShapes(shapes);
    const double z0 = section->originPoint().z;
    for (int i = 0; i < criterion->dataCount(); ++i)
    {
        const VdRsVolumeMaterialCriteria::Data item = criterion->dataAt(i);
        if (item.dataType != VdRsVolumeMaterialCriteria::kShapeCode)
            continue;
        for (const VdRsCorridorShape* shape : shapes)
        {
            if (shape == nullptr || !shape->codeContains(item.value))
                continue;
            AcGePoint2dArray outline;
            shape->getPolyline(outline);
            for (AcGePoint2d& point : outline)
                point.y += z0;
            m_firstRegions.append(outline);
        }
    }
}

void VdDbVolumeMaterialSection::createSurfacePolyline(const LineList& lines, LineList& out, int flag)
{
    LineList pending;
    for (const Line& line : lines)
        if (line.length() >= 2)
            pending.append(line);
    // Each join takes one line away; the list is merged again from the start after each, as
    // a join may bring the merged line to meet a line kept before it.
    for (;;)
    {
        LineList merged;
        bool joined = false;
        for (int i = 0; i < pending.length() && !joined; ++i)
        {
            for (int k = 0; k < merged.length(); ++k)
            {
                LineList result;
                if (joinSurfacePolyline(pending[i], merged[k], result, flag, nullptr, nullptr) != 0)
                {
                    merged[k] = result.first();
                    for (int rest = i + 1; rest < pending.length(); ++rest)
                        merged.append(pending[rest]);
                    joined = true;
                    break;
                }
            }
            if (!joined)
                merged.append(pending[i]);
        }
        pending = merged;
        if (!joined)
            break;
    }
    out = pending;
}

int VdDbVolumeMaterialSection::joinSurfacePolyline(const Line& first, const Line& second, LineList& result,
                                                   int flag, LineList* below, LineList* above)
{
    using namespace vdDbVolumeMaterialSectionAreas;
    // A line of fewer than two points spans nothing: it joins nothing and bounds nothing.
    if (first.length() < 2 || second.length() < 2)
    {
        if (first.length() >= 2)
            result.append(first);
        if (second.length() >= 2)
            result.append(second);
        return 0;
    }
    const double tol = tolerance();
    // Lines apart in x: both as they are, or one line when the second starts at the first's
    // last point.
    auto apart = [&](const Line& p, const Line& q)
    {
        result.append(p);
        if (q.first().x > p.last().x + tol)
        {
            result.append(q);
            return 0;
        }
        Line& joinedLine = result.last();
        const bool sameJoint = p.last().isEqualTo(q.first());
        for (int i = sameJoint ? 1 : 0; i < q.length(); ++i)
            joinedLine.append(q[i]);
        return sameJoint ? 1 : 0;
    };
    if (second.first().x >= first.last().x - tol)
        return apart(first, second);
    if (first.first().x >= second.last().x - tol)
        return apart(second, first);
    joinOverlapping(first, second, result, flag, below, above);
    return 1;
}

void VdDbVolumeMaterialSection::trimPolyAt(const AcDbPolyline* polyline, double x, AcDbPolyline*& left,
                                           AcDbPolyline*& right)
{
    left = nullptr;
    right = nullptr;
    AcGePoint3dArray crossings;
    if (polyline != nullptr)
    {
        const AcDbLine vertical(AcGePoint3d(x, 0.0, 0.0), AcGePoint3d(x, 1.0, 0.0));
        polyline->intersectWith(&vertical, AcDb::kExtendArg, crossings);
    }
    if (crossings.isEmpty())
    {
        left = new AcDbPolyline;
        right = new AcDbPolyline;
        return;
    }
    AcDbVoidPtrArray pieces;
    polyline->getSplitCurves(crossings, pieces);
    std::vector<std::unique_ptr<AcDbPolyline>> owned;
    for (void* piece : pieces)
        owned.emplace_back(static_cast<AcDbPolyline*>(piece));
    if (owned.size() == 1)
    {
        AcGePoint2d start;
        owned[0]->getPointAt(0, start);
        if (x > start.x)
        {
            left = owned[0].release();
            right = new AcDbPolyline;
        }
        else
        {
            right = owned[0].release();
            left = new AcDbPolyline;
        }
        return;
    }
    if (owned.empty())
    {
        left = new AcDbPolyline;
        right = new AcDbPolyline;
        return;
    }
    left = owned[0].release();
    right = owned[1].release();
}

double VdDbVolumeMaterialSection::elevationAt(const AcDbPolyline* polyline, double x)
{
    if (polyline == nullptr)
        return 1e20;
    const AcDbLine vertical(AcGePoint3d(x, 0.0, 0.0), AcGePoint3d(x, 1.0, 0.0));
    AcGePoint3dArray crossings;
    polyline->intersectWith(&vertical, AcDb::kExtendArg, crossings);
    return crossings.isEmpty() ? 1e20 : crossings.first().y;
}
