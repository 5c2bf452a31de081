#include "vdcvOutline.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdcvOutline
{
struct Segment
{
    unsigned index = 0; // the place among the segments of some length
    bool arc = false;
    AcGeLineSeg2d line;
    AcGeCircArc2d circle;
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
};

// The plan box of a segment; an arc's is that of its whole circle, which is enough to pass
// over pairs far apart.
Segment segmentAt(const AcDbPolyline& outline, unsigned index)
{
    Segment segment;
    segment.arc = outline.segType(index) == AcDbPolyline::kArc;
    if (segment.arc)
    {
        outline.getArcSegAt(index, segment.circle);
        const AcGePoint2d c = segment.circle.center();
        const double r = segment.circle.radius();
        segment.minX = c.x - r;
        segment.maxX = c.x + r;
        segment.minY = c.y - r;
        segment.maxY = c.y + r;
        return segment;
    }
    outline.getLineSegAt(index, segment.line);
    const AcGePoint2d a = segment.line.startPoint();
    const AcGePoint2d b = segment.line.endPoint();
    segment.minX = std::min(a.x, b.x);
    segment.maxX = std::max(a.x, b.x);
    segment.minY = std::min(a.y, b.y);
    segment.maxY = std::max(a.y, b.y);
    return segment;
}

bool meet(const Segment& a, const Segment& b)
{
    if (a.maxY < b.minY || b.maxY < a.minY)
        return false;
    int count = 0;
    AcGePoint2d p1, p2;
    if (a.arc && b.arc)
        return a.circle.intersectWith(b.circle, count, p1, p2) && count > 0;
    if (a.arc)
        return a.circle.intersectWith(b.line, count, p1, p2) && count > 0;
    if (b.arc)
        return b.circle.intersectWith(a.line, count, p1, p2) && count > 0;
    AcGePoint2d point;
    return a.line.intersectWith(b.line, point);
}
} // namespace vdcvOutline

bool vdcvOutlineIsSound(const AcDbPolyline& outline)
{
    using namespace vdcvOutline;
    const unsigned vertices = outline.numVerts();
    // Every measure of the outline (its length, the area it encloses) must be a finite number:
    // coordinates so large that the box's area overflows give none.
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    for (unsigned i = 0; i < vertices; ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        outline.getPointAt(i, point);
        outline.getBulgeAt(i, bulge);
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge))
            return false;
        minX = i == 0 ? point.x : std::min(minX, point.x);
        maxX = i == 0 ? point.x : std::max(maxX, point.x);
        minY = i == 0 ? point.y : std::min(minY, point.y);
        maxY = i == 0 ? point.y : std::max(maxY, point.y);
    }
    if (!std::isfinite((maxX - minX) * (maxY - minY) * 4.0))
        return false;
    const bool closed = outline.isClosed();
    const unsigned count = vertices < 2 ? 0 : closed ? vertices : vertices - 1;
    std::vector<Segment> segments;
    segments.reserve(count);
    for (unsigned i = 0; i < count; ++i)
    {
        // A segment of no length has nothing to cross; the segments either side of it follow
        // each other.
        if (outline.segType(i) == AcDbPolyline::kLine || outline.segType(i) == AcDbPolyline::kArc)
        {
            segments.push_back(segmentAt(outline, i));
            segments.back().index = unsigned(segments.size() - 1);
        }
    }
    const unsigned last = unsigned(segments.size()) - 1;
    const auto follows = [&](unsigned a, unsigned b)
    {
        const unsigned low = std::min(a, b);
        const unsigned high = std::max(a, b);
        return high - low == 1 || (closed && low == 0 && high == last);
    };
    // A sweep along x: each segment is compared only with those whose x range it reaches.
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < segments.size(); ++i)
    {
        for (size_t j = i + 1; j < segments.size() && segments[j].minX <= segments[i].maxX; ++j)
        {
            if (!follows(segments[i].index, segments[j].index) && meet(segments[i], segments[j]))
                return false;
        }
    }
    return true;
}
