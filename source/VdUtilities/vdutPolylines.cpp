// Point lists from polylines, and their weeding, densifying and arc approximation.

#include "vdutPolylines.h"

#include "vdutGeometry.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb2dVertex.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Points inserted into one segment at most; more means a limit far below the drawing's size.
constexpr double kConvertPolyMaxInserted = 10000000.0;

// One vertex as read: position, arc flag of the segment that starts there (1 arc, 0 straight)
// and its bulge.
struct VdutPolyVertex
{
    AcGePoint3d point;
    int arc = 0;
    double bulge = 0.0;
};

// Reads the vertices; false for an entity that is none of the three polylines.
bool vdutReadPolyVertices(AcDbEntity* entity, std::vector<VdutPolyVertex>& vertices, bool& closed)
{
    // The three branches differ in how they reach a vertex: a lightweight polyline hands out its
    // vertices by index, while the other two keep them as separate objects that must be opened one
    // by one.
    if (auto* lw = AcDbPolyline::cast(entity))
    {
        const unsigned int n = lw->numVerts();
        for (unsigned int i = 0; i < n; ++i)
        {
            VdutPolyVertex v;
            lw->getPointAt(i, v.point);
            // The flag comes from the segment type here, but from a non-zero bulge for the
            // old-style 2-D polyline below; a 3-D polyline leaves both fields at zero, so its
            // segments are all straight.
            v.arc = lw->segType(i) == AcDbPolyline::kArc ? 1 : 0;
            lw->getBulgeAt(i, v.bulge);
            vertices.push_back(v);
        }
        closed = lw->isClosed();
        return true;
    }
    if (auto* p2 = AcDb2dPolyline::cast(entity))
    {
        std::unique_ptr<AcDbObjectIterator> it(p2->vertexIterator());
        for (it->start(); !it->done(); it->step())
        {
            // Two pointers, because only an object opened here may be closed here. A polyline that
            // is not in a database has vertices that cannot be opened by id, so they are read
            // straight from the iterator and left alone afterwards.
            AcDb2dVertex* opened = nullptr;
            const AcDb2dVertex* vertex = nullptr;
            if (acdbOpenObject(opened, it->objectId(), AcDb::kForRead) == Acad::eOk)
                vertex = opened;
            else if (!p2->objectId().isValid())
                vertex = AcDb2dVertex::cast(it->entity());
            // The control and fit vertices of a splined or curve-fitted polyline have other types
            // and are passed over.
            if (vertex && vertex->vertexType() == AcDb::k2dVertex)
            {
                VdutPolyVertex v;
                v.point = vertex->position();
                v.bulge = vertex->bulge();
                v.arc = v.bulge != 0.0 ? 1 : 0;
                vertices.push_back(v);
            }
            if (opened)
                opened->close();
        }
        closed = p2->isClosed();
        return true;
    }
    if (auto* p3 = AcDb3dPolyline::cast(entity))
    {
        std::unique_ptr<AcDbObjectIterator> it(p3->vertexIterator());
        for (it->start(); !it->done(); it->step())
        {
            AcDb3dPolylineVertex* opened = nullptr;
            const AcDb3dPolylineVertex* vertex = nullptr;
            if (acdbOpenObject(opened, it->objectId(), AcDb::kForRead) == Acad::eOk)
                vertex = opened;
            else if (!p3->objectId().isValid())
                vertex = AcDb3dPolylineVertex::cast(it->entity());
            if (vertex && vertex->vertexType() == AcDb::k3dSimpleVertex)
            {
                VdutPolyVertex v;
                v.point = vertex->position();
                vertices.push_back(v);
            }
            if (opened)
                opened->close();
        }
        closed = p3->isClosed();
        return true;
    }
    return false;
}

// Drops the vertices that add little; every other vertex is kept with its flag and bulge.
std::vector<VdutPolyVertex> vdutWeedPolyVertices(const std::vector<VdutPolyVertex>& in, double maxLength,
                                                 double maxAngle, bool byLength, bool byAngle, int& removed)
{
    // Each vertex is measured against the last one kept, not its neighbour in the input, so small
    // steps add up instead of vanishing one after another. With points at x = 0, 1, 2, 3, 10 and a
    // length limit of 2, only x = 1 goes (1 + 1 <= 2); x = 2 is then 2 from the last kept point
    // and 1 from the next, so it stays.
    std::vector<VdutPolyVertex> kept;
    const double maxRadians = maxAngle * M_PI / 180.0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        const VdutPolyVertex& p = in[i];
        // The last vertex has no successor and is never dropped, so the end point, or the repeated
        // first point of a closed polyline, survives.
        if (i + 1 < in.size())
        {
            const AcGePoint3d& next = in[i + 1].point;
            // Coinciding neighbours are dropped whichever weeding switch is on and even next to
            // arcs. The last of such a run stays, because its flag and bulge describe the segment
            // that really leads away.
            if (p.point.isEqualTo(next))
            {
                ++removed;
                continue;
            }
            // The last kept vertex carries the flag of the segment coming in, p that of the
            // segment going out. Dropping an end of an arc would stretch its bulge over a
            // different chord, so both must be straight.
            if (!kept.empty() && kept.back().arc == 0 && p.arc == 0)
            {
                const AcGeVector3d u = p.point - kept.back().point;
                const AcGeVector3d w = next - p.point;
                // Either test is enough. The angle is the change of direction, 0 for a straight
                // run: (0,0), (10,0), (20,1) turns by about 5.7 degrees, so the middle point goes
                // at a limit of 6 and stays at 5.
                if ((byLength && u.length() + w.length() <= maxLength) || (byAngle && u.angleTo(w) <= maxRadians))
                {
                    ++removed;
                    continue;
                }
            }
        }
        kept.push_back(p);
    }
    return kept;
}

// Pieces that a length cut into parts no longer than `limit` needs; 0 when too many.
double vdutPieceCount(double length, double limit)
{
    // A length of 10 with limit 3 gives 4 pieces. The cap applies to the n - 1 inserted points and
    // also keeps n small enough for the callers' casts to int. They act only on n > 1, so 0 and 1
    // both leave the segment whole.
    const double n = std::ceil(length / limit);
    return std::isfinite(n) && n - 1.0 <= kConvertPolyMaxInserted ? n : 0.0;
}
} // namespace

void vdutLoadPoly(AcDbEntity* entity, AcArray<AcGePoint3d>& points)
{
    if (auto* lw = AcDbPolyline::cast(entity))
    {
        const unsigned int n = lw->numVerts();
        // This replaces whatever the array held, whereas the vertices of the other two kinds are
        // appended below.
        points.setLogicalLength(static_cast<int>(n));
        for (unsigned int i = 0; i < n; ++i)
            lw->getPointAt(i, points[static_cast<int>(i)]);
        return;
    }
    std::unique_ptr<AcDbObjectIterator> it;
    if (auto* p2 = AcDb2dPolyline::cast(entity))
        it.reset(p2->vertexIterator());
    else if (auto* p3 = AcDb3dPolyline::cast(entity))
        it.reset(p3->vertexIterator());
    if (!it)
        return;
    for (it->start(); !it->done(); it->step())
    {
        AcDbEntity* item = nullptr;
        if (acdbOpenObject(item, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        if (auto* v2 = AcDb2dVertex::cast(item))
        {
            if (v2->vertexType() == AcDb::k2dVertex)
                points.append(v2->position());
        }
        else if (auto* v3 = AcDb3dPolylineVertex::cast(item))
        {
            if (v3->vertexType() == AcDb::k3dSimpleVertex)
                points.append(v3->position());
        }
        item->close();
    }
}

void vdutConvertPoly(AcDbEntity* entity, AcArray<AcGePoint3d>& points, AcArray<double>& bulges, double maxLength,
                     double maxAngle, double maxSegment, double maxChord, int* vertexCount, int* removed, int* added,
                     BOOL weedByLength, BOOL weedByAngle, BOOL densify, BOOL approximateArcs)
{
    // Written this way round, a limit that is not a number is out of range as well.
    if (!(maxLength > 0.0) || !(maxAngle >= 0.0) || !(maxSegment > 0.0) || !(maxChord > 0.0))
        return;
    // The counters are kept locally and handed over by report() on each exit from here on, so an
    // unsupported entity sets them to zero instead of leaving old values.
    int readCount = 0, removedCount = 0, addedCount = 0;
    auto report = [&]()
    {
        if (vertexCount)
            *vertexCount = readCount;
        if (removed)
            *removed = removedCount;
        if (added)
            *added = addedCount;
    };

    std::vector<VdutPolyVertex> read;
    bool closed = false;
    if (!vdutReadPolyVertices(entity, read, closed))
    {
        report();
        return;
    }
    readCount = static_cast<int>(read.size());
    // The first vertex is repeated at the end so that the closing segment is weeded, densified and
    // approximated like the others; the copy is taken off again after the loop. The vertex count
    // was taken before, so a closed square still reports 4.
    if (closed && !read.empty() && !(read.size() == 2 && read[0].point.isEqualTo(read[1].point)))
    {
        VdutPolyVertex repeated = read.front();
        repeated.bulge = 0.0;
        read.push_back(repeated);
    }
    if (read.empty())
    {
        report();
        return;
    }

    const std::vector<VdutPolyVertex> kept =
        weedByLength || weedByAngle
            ? vdutWeedPolyVertices(read, maxLength, maxAngle, weedByLength != 0, weedByAngle != 0, removedCount)
            : read;

    // The caller's arrays may already hold points; the closing test at the end must count only
    // those added by this call.
    const int firstOut = points.length();
    for (size_t i = 0; i < kept.size(); ++i)
    {
        const VdutPolyVertex& p = kept[i];
        // Each pass first fills the segment that leads from the previous kept vertex to this one,
        // then appends this vertex. The segment's flag and bulge therefore belong to q, not p.
        if (i > 0 && (densify || approximateArcs))
        {
            const VdutPolyVertex& q = kept[i - 1];
            const int f = std::abs(q.arc);
            if (f == 0 && densify)
            {
                const double n = vdutPieceCount(q.point.distanceTo(p.point), maxSegment);
                if (n > 1.0)
                {
                    // A segment of 10 with maxSegment 3 has n = 4 and gets points at 2.5, 5 and
                    // 7.5. As n is a double, j / n is a real fraction.
                    for (int j = 1; j < static_cast<int>(n); ++j)
                    {
                        points.append(q.point + (p.point - q.point) * (j / n));
                        bulges.append(0.0);
                    }
                    addedCount += static_cast<int>(n) - 1;
                }
            }
            else if (f == 1 && approximateArcs)
            {
                AcGeCircArc3d arc;
                if (vdutGetArcByBulge(arc, AcGeLineSeg3d(q.point, p.point), q.bulge))
                {
                    const double radius = arc.radius();
                    const double length = arc.length(arc.startAng(), arc.endAng());
                    // This is the sine of half the angle that the longest chord spans, so the arc
                    // over that chord is 2 * radius * asin(half) long. With radius 10 and maxChord
                    // 10 that is about 10.47, and a quarter circle of about 15.71 needs 2 pieces.
                    const double half = maxChord / (2.0 * radius);
                    // A chord longer than the diameter cuts off no arc: the arc stays.
                    const double n = half <= 1.0 ? vdutPieceCount(length, 2.0 * radius * std::asin(half)) : 0.0;
                    // An arc that fits into one piece is not flattened: it keeps its bulge.
                    if (n > 1.0)
                    {
                        AcGePoint3dArray samples;
                        arc.getSamplePoints(static_cast<int>(n) + 1, samples);
                        // The last bulge is that of q, appended by the previous pass. It must
                        // become 0, or the first chord would still be read as an arc.
                        if (bulges.length() > 0)
                            bulges.last() = 0.0;
                        // The n + 1 samples include both ends of the arc, which the main loop
                        // appends itself, so only the n - 1 inner ones are added.
                        for (int j = 1; j + 1 < samples.length(); ++j)
                        {
                            points.append(samples[j]);
                            bulges.append(0.0);
                        }
                        addedCount += static_cast<int>(n) - 1;
                    }
                }
            }
        }
        points.append(p.point);
        bulges.append(p.bulge);
    }
    // Takes off the repeated first point together with its bulge, keeping both arrays in step. The
    // bulge of the closing segment stays with the last real vertex.
    if (closed && points.length() - firstOut > 2)
    {
        points.removeLast();
        if (bulges.length() > 0)
            bulges.removeLast();
    }
    report();
}
