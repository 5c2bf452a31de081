// Registration of the lightweight polyline, the geometry it offers intersections, and the
// drawer the graphics library uses for AcGiGeometry::pline.

#include "db/AcDbPolyline.h"
#include "db/AcDbPolylineSegment.h"
#include "db/DbEntityClasses.h"
#include "db/DbEntityGeometry.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeRay3d.h"
#include "gi/AcGiGeometry.h"
#include "gi/GiPolylineDrawer.h"
#include "rx/RxClassRegistrar.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using vdhost::PlineFrame;
using vdhost::PlineSegment;

namespace
{
// The segment from vertex index to the next one, wrapping at the end: with 4 vertices, segment 3
// runs from vertex 3 to vertex 0. The bulge is that of the start vertex. The index must be below
// the number of vertices.
PlineSegment segmentOf(const std::vector<AcDbPolyline::Vertex>& vertices, unsigned int index)
{
    const size_t n = vertices.size();
    return PlineSegment(vertices[index].point, vertices[(index + 1) % n].point, vertices[index].bulge);
}

// Needs an arc segment, as it is built from the segment's centre and radius.
std::unique_ptr<AcGeCircArc3d> fullCircle(const PlineSegment& seg, const PlineFrame& frame)
{
    return std::make_unique<AcGeCircArc3d>(frame.toWorld(seg.center), frame.uz, seg.radius);
}

// Segment i with marker i + 1; an open polyline's first segment extends backwards beyond its
// start, its last one on beyond its end (a single segment both ways), arcs round their circles.
bool polylineGeometry(const AcDbEntity& entity, vdhost::DbEntityGeometry& out)
{
    const AcDbPolyline* polyline = AcDbPolyline::cast(&entity);
    if (polyline == nullptr)
        return false;
    const std::vector<AcDbPolyline::Vertex>& vertices = polyline->vertices();
    const unsigned int segs = polyline->numSegments();
    const PlineFrame frame(polyline->normal(), polyline->elevation());
    const bool open = !polyline->isClosed();
    bool any = false;
    for (unsigned int i = 0; i < segs; ++i)
    {
        const PlineSegment seg = segmentOf(vertices, i);
        // The index goes on counting, so later markers still match their segments. If the first or
        // last segment is the one left out, no neighbour is extended in its place.
        if (seg.degenerate)
            continue;
        vdhost::DbGeometryPiece piece;
        piece.marker = static_cast<Adesk::GsMarker>(i) + 1;
        // On a closed polyline both flags stay false and no piece is extended; on an open one with
        // a single segment both are true.
        const bool first = open && i == 0;
        const bool last = open && i + 1 == segs;
        if (seg.arc)
        {
            AcGeCircArc3d arc;
            polyline->getArcSegAt(i, arc);
            piece.curve = std::make_unique<AcGeCircArc3d>(arc);
            // One circle serves either end, since going on past the start or past the end follows
            // the same circle.
            if (first || last)
                piece.extended = fullCircle(seg, frame);
        }
        else
        {
            const AcGePoint3d a = frame.toWorld(seg.start);
            const AcGePoint3d b = frame.toWorld(seg.end);
            piece.curve = std::make_unique<AcGeLineSeg3d>(a, b);
            // A ray begins at the segment's inner end and so covers the segment as well as what
            // lies beyond it.
            if (first && last)
                piece.extended = std::make_unique<AcGeLine3d>(a, b);
            else if (first)
                piece.extended = std::make_unique<AcGeRay3d>(b, a - b);
            else if (last)
                piece.extended = std::make_unique<AcGeRay3d>(a, b - a);
        }
        out.pieces.push_back(std::move(piece));
        any = true;
    }
    return any;
}

// The band of a wide segment: its two sides (half the width either way, the width changing
// linearly along it) as one polygon.
Adesk::Boolean drawBand(const PlineSegment& seg, const AcDbPolyline::Vertex& v, const PlineFrame& frame,
                        AcGiGeometry& geometry)
{
    // An arc gets a step for each started pi/36 of sweep, and at least 2: a sweep of 1 radian
    // gives 11.46, so 12 steps and an outline of 26 points. A straight segment needs just its 4
    // corners.
    const int steps =
        seg.arc ? std::max(2, static_cast<int>(std::ceil(std::fabs(seg.sweep) / (std::numbers::pi / 36.0))))
                : 1;
    std::vector<AcGePoint3d> outline(2 * static_cast<size_t>(steps + 1));
    for (int k = 0; k <= steps; ++k)
    {
        const double t = static_cast<double>(k) / steps;
        // Widths of 2 at the start and 4 at the end give 1.5 either way at the middle.
        const double half = 0.5 * (v.startWidth + (v.endWidth - v.startWidth) * t);
        const AcGeVector2d tangent = seg.tangentAt(t);
        const AcGeVector2d left(-tangent.y, tangent.x);
        const AcGePoint2d p = seg.pointAt(t);
        // One side fills the outline from the front and the other from the back, so the polygon
        // goes out along the left and returns along the right without crossing itself. With one
        // step the left takes 0 and 1, the right 3 and 2.
        outline[k] = frame.toWorld(p + left * half);
        outline[outline.size() - 1 - k] = frame.toWorld(p - left * half);
    }
    return geometry.polygon(static_cast<Adesk::UInt32>(outline.size()), outline.data());
}

// Draws segments fromIndex .. fromIndex + numSegs - 1 (all from fromIndex on for 0): runs of
// lines as polylines, arcs as arcs, wide segments as filled bands (the caller sets the fill).
Adesk::Boolean drawPolyline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs,
                            AcGiGeometry& geometry)
{
    const std::vector<AcDbPolyline::Vertex>& vertices = polyline.vertices();
    // True from a drawing call means it was aborted, so having nothing to draw answers false.
    if (vertices.empty())
        return false;
    const PlineFrame frame(polyline.normal(), polyline.elevation());
    const unsigned int segs = polyline.numSegments();
    if (segs == 0)
    {
        // A polyline without segments is drawn as a line of no length at its first vertex.
        const AcGePoint3d dot[2] = {frame.toWorld(vertices.front().point),
                                    frame.toWorld(vertices.front().point)};
        return fromIndex == 0 ? geometry.polyline(2, dot, &frame.uz) : false;
    }
    // The range is cut off at the last segment: from 3 with a count of 4 in a polyline of 5
    // segments, end is 5.
    const unsigned int end = numSegs == 0 ? segs : std::min<unsigned int>(segs, fromIndex + numSegs);
    std::vector<AcGePoint3d> run;
    // Sends the lines gathered so far and empties the run. It has to come before each band or arc,
    // so that the parts are drawn in the order of the segments.
    const auto flush = [&]() -> Adesk::Boolean
    {
        Adesk::Boolean aborted = false;
        if (run.size() >= 2)
            aborted = geometry.polyline(static_cast<Adesk::UInt32>(run.size()), run.data(), &frame.uz);
        run.clear();
        return aborted;
    };
    for (unsigned int i = fromIndex; i < end; ++i)
    {
        const AcDbPolyline::Vertex& v = vertices[i];
        const PlineSegment seg = segmentOf(vertices, i);
        // A width at one end is enough for a band. A degenerate segment is not drawn as one and
        // goes on to the code below.
        if ((v.startWidth != 0.0 || v.endWidth != 0.0) && !seg.degenerate)
        {
            if (flush() || drawBand(seg, v, frame, geometry))
                return true;
            continue;
        }
        if (seg.arc)
        {
            if (flush())
                return true;
            // Counter-clockwise about the normal: a clockwise arc from its end.
            const double from = seg.sweep > 0.0 ? seg.startAngle : seg.startAngle + seg.sweep;
            // A clockwise arc starting at pi/2 with a sweep of -pi/2 gives from = 0 and is drawn
            // from there through +pi/2, covering the same points.
            const AcGeVector3d startVector = frame.toWorld(AcGeVector2d(std::cos(from), std::sin(from)));
            if (geometry.circularArc(frame.toWorld(seg.center), seg.radius, frame.uz, startVector,
                                     std::fabs(seg.sweep)))
                return true;
            continue;
        }
        // Only the first line of a run adds its start; the others begin where the one before
        // ended, so three joined lines make four points.
        if (run.empty())
            run.push_back(frame.toWorld(seg.start));
        run.push_back(frame.toWorld(seg.end));
    }
    // Lines at the end of the range have no arc or band after them to send them off.
    return flush();
}

void registerDbPolylineClasses()
{
    // The entity classes must be there before AcDbPolyline, which derives from them, and its
    // descriptor before a geometry function is attached to it.
    vdhost::registerDbEntityClasses();
    AcDbPolyline::rxInit();
    vdhost::registerEntityGeometry(AcDbPolyline::desc(), &polylineGeometry);
    vdhost::setGiPolylineDrawer(&drawPolyline);
}
} // namespace

static vdhost::RxClassRegistrar s_polylineRegistrar(&registerDbPolylineClasses);
