/*
 * Lists the entities of model and paper space and decides whether an entity lies in, or touches, a
 * box on the screen. The box test draws the entity into a display list and brings the drawn points
 * and the box corners into display coordinates, where only x and y are compared. The caller opens
 * the entity beforehand and closes it afterwards.
 */
#include "ed/EdSelectionScan.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <memory>

namespace vdhost
{
std::vector<AcDbObjectId> drawingEntities(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    if (db == nullptr)
        return ids;
    for (AcDbObjectId spaceId : {db->modelSpaceId(), db->paperSpaceId()})
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForRead);
        if (space.openStatus() != Acad::eOk)
            continue;
        AcDbBlockTableRecordIterator* it = nullptr;
        if (space->newIterator(it) != Acad::eOk || it == nullptr)
            continue;
        // The caller of newIterator owns the iterator. Being declared after space, it is deleted
        // before the record is closed.
        std::unique_ptr<AcDbBlockTableRecordIterator> owner(it);
        for (; !it->done(); it->step())
        {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk)
                ids.push_back(id);
        }
    }
    return ids;
}

bool isLiveEntity(AcDbObjectId id)
{
    if (id.isNull() || !id.isValid() || id.isErased())
        return false;
    // The open through an AcDbEntity pointer is also the type test: a live object of another kind,
    // such as a layer record, fails here.
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
        return false;
    entity->close();
    return true;
}

namespace
{
struct Box
{
    double x0, y0, x1, y1;
    // The edges belong to the box, so a point exactly on the border is inside for window and
    // crossing alike.
    bool contains(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// from and to are acedTrans codes: 0 world, 1 UCS, 2 display. The 0 passed after them converts p
// as a point and not as a displacement.
AcGePoint3d convert(const AcGePoint3d& p, short from, short to)
{
    resbuf f{};
    f.restype = RTSHORT;
    f.resval.rint = from;
    resbuf t{};
    t.restype = RTSHORT;
    t.resval.rint = to;
    ads_point in = {p.x, p.y, p.z};
    ads_point out = {0, 0, 0};
    acedTrans(in, &f, &t, 0, out);
    return {out[0], out[1], out[2]};
}

// Segment (a, b) meets the box (Liang-Barsky clipping).
bool segmentMeetsBox(const AcGePoint3d& a, const AcGePoint3d& b, const Box& box)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i)
    {
        // The segment runs parallel to this edge: it is either wholly outside it or not limited by
        // it. A segment of zero length gets here four times and becomes a point test.
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        // From (0,5) to (10,5) with a box of x 2 to 4 and y 4 to 6, t0 becomes 0.2 and t1 0.4, so
        // the segment meets the box.
        if (t0 > t1)
            return false;
    }
    return true;
}
} // namespace

bool entityInBox(AcDbEntity* entity, const AcGePoint3d& corner1, const AcGePoint3d& corner2, bool crossing)
{
    AcGePoint3d c1 = convert(corner1, 1, 2);
    AcGePoint3d c2 = convert(corner2, 1, 2);
    // Sorted after the conversion, because a turned view can swap which corner is lower or further
    // left.
    Box box{std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y)};
    GiDisplayList list;
    GiDisplayContext context(list);
    context.draw(entity);
    bool any = false;
    for (const GiPrimitive& primitive : list)
    {
        std::vector<AcGePoint3d> points;
        for (const AcGePoint3d& p : primitive.points)
            points.push_back(convert(p, 0, 2));
        if (points.empty())
            continue;
        any = true;
        for (const AcGePoint3d& p : points)
        {
            bool inside = box.contains(p.x, p.y);
            if (crossing && inside)
                return true;
            // One point outside settles a window. The box is convex, so with all points inside,
            // the segments between them need no test.
            if (!crossing && !inside)
                return false;
        }
        // A line can run through the box with both ends outside, so the segments are tested once
        // no point was inside.
        if (crossing)
        {
            size_t n = points.size();
            bool loop = primitive.closed || primitive.kind == GiPrimitive::kPolygon ||
                        primitive.kind == GiPrimitive::kCircle || primitive.kind == GiPrimitive::kShellFace;
            // A closed outline of 4 points gives 4 segments, the last from point 3 back to point
            // 0; an open one gives 3. Two points get no closing segment, as it would repeat the
            // first.
            for (size_t i = 0; i + 1 < n + (loop && n > 2 ? 1 : 0); ++i)
                if (segmentMeetsBox(points[i], points[(i + 1) % n], box))
                    return true;
        }
    }
    // A crossing that gets here met nothing. A window needs at least one drawn point, so an entity
    // that draws nothing is not selected.
    return !crossing && any;
}
} // namespace vdhost
