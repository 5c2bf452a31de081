// Grips of both streets: corner arcs (which reshape the vertex radius), vertices and straight axis
// segments (shifted sideways); the plan street adds offset grips at each vertex (which change one
// width on one side). An edit after which an offset line cannot be built is taken back whole; an
// edit that holds joins the street's ends anew and queues the streets joined to it.
//
// Where the streets differ: the plan street fits the grip arc on the inner side of the turn and
// calls a corner degenerate below an angle of 1e-7 between its legs, the 3-D street fits it on
// the left side and calls parallel legs degenerate; the 3-D street's segment grips have no glyph
// of their own and its vertex grips a hot-grip function; a dragged vertex of the plan street may
// not land on a neighbour; a dragged first or last segment moves its end vertex on the plan
// street only; the plan street refreshes a dimension's text per dragged grip, the 3-D street
// refreshes the hot dimensions after the check.

#include "VdDbStreetCommon.h"
#include "vdcvStreetPoints.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdGpData.h"
#include "VdRsStreetDocData.h"
#include "VdRsStreetVertex.h"
#include "vdcvStreetGrips.h"
#include "vdcvStreetRegistry.h"

#include "VdGeFillet.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbGripData.h"
#include "db/AcDbRadialDimension.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace vdDbStreetCommonGrips
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::samples;
using vdcvStreetPoints::space;

// Turns d a quarter turn counter-clockwise and scales it to unit length, so (5, 0) gives (0, 1). A
// zero vector comes back as zero, and callers that measure against the normal have to test for
// that.
AcGeVector2d leftNormal(const AcGeVector2d& d)
{
    const AcGeVector2d n(-d.y, d.x);
    return n.length() > 0.0 ? n.normal() : n;
}

// The inner side of the turn at vertex c of the legs prev -> c -> next: +1 (left) when the
// street turns left.
int innerSide(const AcGePoint2d& prev, const AcGePoint2d& c, const AcGePoint2d& next)
{
    const AcGeVector2d in = c - prev;
    const AcGeVector2d out = next - c;
    // The sign of the cross product gives the turn: legs (1, 0) then (0, 1) give 1 * 1 - 0 * 0 =
    // 1, a left turn. A zero product, from legs in one line, counts as the right side.
    return in.x * out.y - in.y * out.x > 0.0 ? 1 : -1;
}

// Looks up the street record of a drawing and falls back to the current record when the lookup
// yields null, so callers always get a usable reference.
VdRsStreetDocData& recordFor(const AcDbDatabase* db)
{
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(db);
    return record != nullptr ? *record : vdcvStreetRegistry::current();
}
} // namespace vdDbStreetCommonGrips

// --- Grip records ---

template <class Street, int Dimension>
AcDbGripData* VdDbStreetCommon<Street, Dimension>::makeGrip(const AcGePoint3d& point, void* appData,
                                                            GripWorldDrawPtr drawFunction,
                                                            GripOperationPtr hotFunction) const
{
    // The grip carries appData as a bare pointer, and the same pointer goes into m_gripDataList.
    // subGripStatus() later casts the entries of that list to VdGpData and deletes them, so
    // appData must be a VdGpData made with new and owned by nobody else.
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(appData);
    grip->setWorldDraw(drawFunction);
    grip->setHotGripFunc(hotFunction);
    grip->setHoverDimensionFunc(&Street::hoverDimensionCbackFunc);
    grip->setHotGripDimensionFunc(&Street::hotGripDimensionCbackFunc);
    self().m_gripDataList.append(appData);
    return grip;
}

// Takes the two legs as vectors pointing away from the corner. No arc can be fitted where this
// returns true, so callers test it before asking for a fillet.
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::degenerateCorner(const AcGeVector2d& a, const AcGeVector2d& b)
{
    // Has to come first, because a zero vector has no direction and the angle and parallel tests
    // below would mean nothing for it.
    if (a.length() == 0.0 || b.length() == 0.0)
        return true;
    if constexpr (Dimension == 3)
        return a.isParallelTo(b);
    else
    {
        // Both ends of the range are degenerate: near 0 the street folds back on itself, near pi
        // it runs straight on. Legs (-1, 0) and (1, 0) give pi and so count as degenerate.
        const double angle = a.angleTo(b);
        return angle < 1e-7 || std::numbers::pi - angle < 1e-7;
    }
}

// Fits the arc that the corner grips sit on. There are three outcomes: true with degenerate set,
// where arc is left untouched; true with degenerate clear, where arc is filled; and false when the
// fillet could not be fitted. Vertices c - 1 and c + 1 are read unchecked, so c must be an inner
// vertex.
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::gripCornerArc(int c, AcGeCircArc2d& arc, bool& degenerate) const
{
    using vdDbStreetCommonGrips::plan;
    const Street& street = self();
    const VdRsStreetVertex* vertex = street.m_vertices[c];
    const AcGePoint2d p = plan(street.m_vertices[c - 1]->getVertex());
    const AcGePoint2d v = plan(vertex->getVertex());
    const AcGePoint2d n = plan(street.m_vertices[c + 1]->getVertex());
    degenerate = degenerateCorner(p - v, n - v);
    if (degenerate)
        return true;
    const int s = Dimension == 2 ? vdDbStreetCommonGrips::innerSide(p, v, n) : 1;
    // The radius reaches out to the last offset on the chosen side: a vertex radius of 10 with an
    // outermost width of 4 gives an arc of radius 14.
    const double radius = vertex->getRadius() + vertex->getWidth(street.getWidthNum() - 1, s);
    return VdGeFillet::math_fillet_TT_arc_radius(p, v, n, radius, arc) == 1;
}

// Walks the vertices once and emits the grips of a vertex together: corner arc, vertex, the
// straight segment that leads to it, then its offsets on the plan street. Every grip has a
// VdGpData record whose kind, vertex index and width index tell subMoveGripPointsAt() what to
// change.
template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                        const double, const int,
                                                                        const AcGeVector3d&, const int) const
{
    using namespace vdDbStreetCommonGrips;
    assertReadEnabled();
    const Street& street = self();
    const int count = street.m_vertices.length();
    // With a continued start, vertex 0 gets no grips, and vertex 1 is treated as the first one
    // below, without a segment grip leading to it.
    const int first = street.m_bStartContinued ? 1 : 0;
    const auto add = [&](const AcGePoint2d& point, int kind, int c, int w, GripWorldDrawPtr drawFunction,
                         GripOperationPtr hotFunction)
    {
        // The record keeps the grip's position at the time the grips were made. The drag of an
        // offset grip starts from this stored point, while the other kinds recompute their point
        // from the vertex.
        auto* data = new VdGpData;
        data->gripPoint = space(point);
        data->gripKind = kind;
        data->vertexIndex = c;
        data->widthIndex = w;
        grips.append(makeGrip(data->gripPoint, data, drawFunction, hotFunction));
    };
    // The point where the straight part after the previous vertex begins. It is read only once c
    // is past first, by which time the previous round has set it.
    AcGePoint2d previousOut;
    for (int c = first; c < numVerts(); ++c)
    {
        const VdRsStreetVertex* vertex = street.m_vertices[c];
        const AcGePoint2d v = plan(vertex->getVertex());
        // Without a corner arc both ends of the corner collapse onto the vertex, so the segment
        // grip below needs no separate case.
        AcGePoint2d in = v;
        AcGePoint2d out = v;
        bool corner = false;
        // An arc needs a vertex on both sides. The test uses count and not numVerts(), so the last
        // vertex with grips still gets its arc when another vertex record follows it.
        if (c > 0 && c < count - 1 && vertex->getJoinType() == VdRsStreetVertex::kRoundJoin)
        {
            AcGeCircArc2d arc;
            bool degenerate = false;
            if (!gripCornerArc(c, arc, degenerate))
                return Acad::eOk;
            // On a degenerate corner arc has not been filled, so the degenerate flag must be
            // tested before the radius.
            if (!degenerate && arc.radius() > 0.0)
            {
                AcGePoint2d s0, s1, s2;
                samples(arc, s0, s1, s2);
                add(s0, VdGpData::kArcStart, c, 0, &arcGripWorldDraw, nullptr);
                add(s2, VdGpData::kArcEnd, c, 0, &arcGripWorldDraw, nullptr);
                add(s1, VdGpData::kArcMiddle, c, 0, &arcGripWorldDraw, nullptr);
                in = s0;
                // The incoming segment ends at the arc's first sample and the outgoing one starts
                // at its last, which keeps segment grips on the straight part of the axis.
                out = s2;
                corner = true;
            }
        }
        // At an end that has a continuation the grip is drawn at the stored continuation point
        // instead of at the vertex.
        AcGePoint2d at = v;
        if (c == 0 && !street.m_startContinuationId.isNull())
            at = plan(street.m_startContinuationPoint);
        else if (c == numVerts() - 1 && !street.m_endContinuationId.isNull())
            at = plan(street.m_endContinuationPoint);
        add(at, VdGpData::kVertex, c, 0, &vertexGripWorldDraw, Dimension == 3 ? &vertexHotGripFunc : nullptr);
        // The middle of the straight part between two corners: from (2, 0) to (8, 0) the grip lies
        // at (5, 0). The record names the vertex at the end of the segment, so a drag works on
        // vertices c - 1 and c.
        if (c > first)
            add(previousOut + (in - previousOut) / 2.0, VdGpData::kSegment, c, 0,
                Dimension == 2 ? &segmentGripWorldDraw : nullptr, nullptr);
        previousOut = out;

        if constexpr (Dimension == 2)
        {
            // Offset grips in pairs, right then left, offset 1 first.
            AcGeVector2d n;
            // Widths are laid off square to the incoming segment; the first vertex has none with
            // grips and takes the outgoing one. A lone vertex has no direction and gets no offset
            // grips.
            if (c > first)
                n = leftNormal(v - plan(street.m_vertices[c - 1]->getVertex()));
            else if (c < count - 1)
                n = leftNormal(plan(street.m_vertices[c + 1]->getVertex()) - v);
            else
                continue;
            // At a rounded corner the offset grips stand where the arc begins, since that point
            // still lies on the incoming segment whose normal is used.
            const AcGePoint2d base = c > first && c < count - 1 && corner ? in : v;
            // Index 0 is left out, and the side goes into the sign of the width index: -2 is the
            // second offset on the right, 2 the second on the left. Zero could not carry a side,
            // and the drag ignores it.
            for (int j = 1; j < vertex->WidthNum(); ++j)
            {
                add(base - n * vertex->getWidth(j, -1), VdGpData::kOffset, c, -j, &offsetGripWorldDraw,
                    nullptr);
                add(base + n * vertex->getWidth(j, 1), VdGpData::kOffset, c, j, &offsetGripWorldDraw,
                    nullptr);
            }
        }
        else
            (void)corner;
    }
    return Acad::eOk;
}

// Ends the life of what makeGrip() collected. The host reports two separate events: the grips
// going away, which frees the records, and the dimension data going away, which merely clears the
// references to it.
template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::subGripStatus(const AcDb::GripStat status)
{
    AcArray<void*>& records = self().m_gripDataList;
    if (status == AcDb::kGripsToBeDeleted)
    {
        // The cast matters: the list holds void pointers, and deleting through those would not run
        // the destructor of VdGpData.
        for (int i = 0; i < records.length(); ++i)
            delete static_cast<VdGpData*>(records[i]);
        // Emptying the list keeps a repeated notification from deleting the same records twice,
        // and lets the next set of grips start from nothing.
        records.setLogicalLength(0);
    }
    else if (status == AcDb::kDimDataToBeDeleted)
    {
        // The host frees the dimension data: the records forget it.
        for (int i = 0; i < records.length(); ++i)
        {
            auto* data = static_cast<VdGpData*>(records[i]);
            // The records themselves live on, since their grips may still be in use; keeping the
            // pointers would leave them aimed at freed dimensions.
            data->dimension = nullptr;
            data->hotDimData.setLogicalLength(0);
            data->hotDimKinds.setLogicalLength(0);
        }
    }
}

// --- Editing by grips ---

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::finishEdit(const std::vector<VdRsStreetVertex>& before,
                                                     const AcDbSoftPointerId& startContinuation,
                                                     const AcDbSoftPointerId& endContinuation)
{
    // Expects the vertices already changed and the continuation ids already cleared by the caller,
    // with the former values passed in. Returns true when the edit stands and false when it was
    // undone.
    Street& street = self();
    const JoinCondition startJoin = street.m_startJoin;
    const JoinCondition endJoin = street.m_endJoin;
    // Both ends count as not joined while the check runs, so the street is tested by its own
    // geometry. The saved conditions come back only for a street that has an object id; one
    // outside a drawing stays not joined.
    street.m_startJoin = kNotJoined;
    street.m_endJoin = kNotJoined;
    const bool resident = !objectId().isNull();
    bool builds = false;
    if constexpr (Dimension == 2)
        builds = street.offsetLinesBuild();
    else
        builds = street.validate(street.m_vertices.length(), false) == 1;
    if (!builds)
    {
        // The saved values are copied into the existing vertex objects, so pointers to those
        // vertices remain valid. The second bound guards against a snapshot shorter than the
        // street.
        for (int i = 0; i < street.m_vertices.length() && i < static_cast<int>(before.size()); ++i)
            *street.m_vertices[i] = before[i];
        street.m_startContinuationId = startContinuation;
        street.m_endContinuationId = endContinuation;
        if (resident)
        {
            street.m_startJoin = startJoin;
            street.m_endJoin = endJoin;
        }
        return false;
    }
    if (resident)
    {
        // The join conditions must be back before rejoinEnds(), which would otherwise find both
        // ends marked as not joined.
        street.m_startJoin = startJoin;
        street.m_endJoin = endJoin;
        rejoinEnds();
    }
    return true;
}

// Applies one offset to all the dragged grips, in the order given, then lets finishEdit() judge
// the result as a whole. A grip whose own edit is impossible is skipped without stopping the
// others.
template <class Street, int Dimension>
Acad::ErrorStatus
VdDbStreetCommon<Street, Dimension>::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                         const AcGeVector3d& offset, const int)
{
    using namespace vdDbStreetCommonGrips;
    assertWriteEnabled();
    Street& street = self();
    // While another street is still being built the drag is refused with a message and changes
    // nothing, and the caller still receives eOk.
    if (recordFor(database()).creationInProcess() != 0)
    {
        acutPrintf(L"\nЗавершите построение предыдущего проезда\n");
        return Acad::eOk;
    }
    // A 3-D street in a drawing is checked and joined anew even for a zero drag.
    if ((Dimension == 2 || objectId().isNull()) && (gripAppData.isEmpty() || offset.isZeroLength()))
        return Acad::eOk;
    // The ids are saved and cleared only after the early returns above, so a refused or empty drag
    // leaves the continuations as they were. finishEdit() puts them back if the edit fails.
    const AcDbSoftPointerId startContinuation = street.m_startContinuationId;
    const AcDbSoftPointerId endContinuation = street.m_endContinuationId;
    street.m_startContinuationId = AcDbSoftPointerId();
    street.m_endContinuationId = AcDbSoftPointerId();
    std::vector<VdRsStreetVertex> before;
    // Copies by value, taken before the first change; this snapshot is what a failed edit is
    // restored from.
    for (int i = 0; i < street.m_vertices.length(); ++i)
        before.push_back(*street.m_vertices[i]);
    const int count = street.m_vertices.length();
    // Editing happens in plan, so the height part of the offset is dropped.
    const AcGeVector2d move(offset.x, offset.y);

    for (int r = 0; r < gripAppData.length(); ++r)
    {
        auto* data = static_cast<VdGpData*>(gripAppData[r]);
        // Indices come from records made earlier, so one that no longer fits the vertex list is
        // passed over.
        if (data == nullptr || data->vertexIndex < 0 || data->vertexIndex >= count)
            continue;
        const int v = data->vertexIndex;
        VdRsStreetVertex* vertex = street.m_vertices[v];
        // Read afresh for every grip, so a later grip in the same drag starts from what the
        // earlier ones left behind.
        const AcGePoint2d at = plan(vertex->getVertex());
        switch (data->gripKind)
        {
        case VdGpData::kArcMiddle:
        case VdGpData::kArcStart:
        case VdGpData::kArcEnd:
        {
            if (v < 1 || v >= count - 1)
                break;
            const AcGePoint2d p = plan(street.m_vertices[v - 1]->getVertex());
            const AcGePoint2d n = plan(street.m_vertices[v + 1]->getVertex());
            // On a degenerate corner there is no arc to sample, and all three points stay on the
            // vertex. The drag then starts from the vertex itself, which lets a corner without an
            // arc be given one.
            AcGePoint2d s0 = at, s1 = at, s2 = at;
            if (!degenerateCorner(p - at, n - at))
            {
                AcGeCircArc2d arc;
                if (VdGeFillet::math_fillet_TT_arc_radius(p, at, n, vertex->getRadius(), arc) != 1)
                    break;
                samples(arc, s0, s1, s2);
            }
            const AcGePoint2d q = (data->gripKind == VdGpData::kArcMiddle  ? s1
                                   : data->gripKind == VdGpData::kArcStart ? s0
                                                                           : s2) +
                                  move;
            // Whichever point of the arc was dragged, the fit looks for the arc between the same
            // two legs that matches q, by its middle, start or end. The vertex stays put and just
            // its radius changes.
            AcGeCircArc2d fitted;
            int fit = 0;
            if (data->gripKind == VdGpData::kArcMiddle)
                fit = VdGeFillet::math_fillet_TT_arc_point_on(p, at, n, q, fitted);
            else if (data->gripKind == VdGpData::kArcStart)
                fit = VdGeFillet::math_fillet_TT_arc_point_start(p, at, n, q, fitted);
            else
                fit = VdGeFillet::math_fillet_TT_arc_point_end(p, at, n, q, fitted);
            // When no arc fits the dragged point, the former radius is kept.
            if (fit == 1)
                vertex->setRadius(fitted.radius());
            if constexpr (Dimension == 2)
                Street::dim_changeText(&street, data);
            break;
        }
        case VdGpData::kVertex:
        {
            const AcGePoint2d q = at + move;
            // The plan street's vertex may not land on a neighbour.
            if (Dimension == 2 &&
                ((v > 0 && q.isEqualTo(plan(street.m_vertices[v - 1]->getVertex()))) ||
                 (v < count - 1 && q.isEqualTo(plan(street.m_vertices[v + 1]->getVertex())))))
                break;
            vertex->setVertex(space(q));
            break;
        }
        case VdGpData::kSegment:
        {
            // The record names the end vertex of the segment, so vertex 0 has no segment of its
            // own.
            if (v < 1)
                break;
            const AcGePoint2d a = plan(street.m_vertices[v - 1]->getVertex());
            const AcGeVector2d d = at - a;
            if (d.length() == 0.0)
                break;
            const AcGeVector2d u = d.normal();
            // Removes the part of the drag that runs along the segment. For a segment along x and
            // a move of (3, 4), the part along it is 3, and (0, 4) remains as the sideways shift.
            const AcGeVector2d o = move - u * move.dotProduct(u);
            const AcGeLine2d shifted(a + o, at + o);
            // An inner vertex goes where the shifted line meets the neighbouring segment's line;
            // the plan street shifts an end vertex (and one whose neighbour runs parallel) with
            // the segment, the 3-D street leaves it.
            AcGePoint2d newA = a + o;
            // The plainly shifted ends serve as starting values, for a segment end that has no
            // neighbour to intersect with.
            AcGePoint2d newB = at + o;
            // These are endless lines, so they may meet beyond the segments and the neighbour
            // keeps its direction. With vertices (-5, -5), (0, 0), (10, 0) and a shift of (0, 4),
            // the line y = 4 meets y = x at (4, 4), and the vertex goes there instead of to (0,
            // 4).
            const bool metA = v >= 2 && shifted.intersectWith(
                                            AcGeLine2d(plan(street.m_vertices[v - 2]->getVertex()), a), newA);
            const bool metB =
                v < count - 1 &&
                shifted.intersectWith(AcGeLine2d(plan(street.m_vertices[v + 1]->getVertex()), at), newB);
            if (Dimension == 2 || metA)
                street.m_vertices[v - 1]->setVertex(space(newA));
            if (Dimension == 2 || metB)
                vertex->setVertex(space(newB));
            break;
        }
        case VdGpData::kOffset:
        {
            if constexpr (Dimension == 2)
            {
                // Undoes the coding from subGetGripPoints(): the sign is the side and the
                // magnitude the offset number.
                const int w = data->widthIndex;
                if (w == 0)
                    break;
                const int s = w > 0 ? 1 : -1;
                const int j = std::abs(w);
                // The distance of the dragged point from the axis line beside the vertex, counted
                // positive on the grip's side: a grip dragged across the axis gives width 0.
                const AcGePoint2d q = plan(data->gripPoint) + move;
                // Beside vertex 0 the axis line is the first segment, elsewhere the segment that
                // ends at the vertex. Any point of that line would serve as origin, since only the
                // distance along the normal counts.
                const AcGePoint2d from = plan(street.m_vertices[v == 0 ? 0 : v - 1]->getVertex());
                const AcGePoint2d to = plan(street.m_vertices[v == 0 ? 1 : v]->getVertex());
                const AcGeVector2d n = leftNormal(to - from);
                if (n.length() == 0.0)
                    break;
                // With the axis along x from (0, 0), a right-hand grip dragged to (4, -6) gives -6
                // * -1 = 6.
                const double distance = (q - from).dotProduct(n) * s;
                // getWidth() counts from the axis, while the value stored is that of one strip, so
                // the offset before it is taken off: 6 with the previous offset at 2.5 leaves 3.5.
                // A grip dragged inside the previous offset, say to 1, would give -1.5 and is held
                // at 0.
                double own = distance - vertex->getWidth(j - 1, s);
                if (own < 0.0)
                    own = 0.0;
                vertex->setWidthSingleAt(j, -s, own);
                Street::dim_changeText(&street, data);
            }
            break;
        }
        default:
            break;
        }
    }
    // Runs once after all the grips, so a drag of several grips stands or falls together.
    finishEdit(before, startContinuation, endContinuation);
    // Comes after the check, so the dimensions show the vertices as they finally are, including
    // after an edit was taken back.
    if constexpr (Dimension == 3)
        street.updateDimensions(gripAppData);
    return Acad::eOk;
}

// --- Grip dimensions ---

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::gripStreet(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                     VdGpData*& data, Street*& street)
{
    // On true, data and street are set and the street is open for read, so the caller must close
    // it. On false nothing is left open and the caller has nothing to release.
    if (grip == nullptr || grip->appData() == nullptr)
        return false;
    if (acdbOpenObject(street, entityId, AcDb::kForRead) != Acad::eOk)
    {
        street = nullptr;
        return false;
    }
    data = static_cast<VdGpData*>(grip->appData());
    return true;
}

template <class Street, int Dimension>
AcDbAlignedDimension* VdDbStreetCommon<Street, Dimension>::segmentDimension(const AcGePoint2d& a,
                                                                            const AcGePoint2d& b,
                                                                            double dimScale)
{
    using vdDbStreetCommonGrips::space;
    // The dimension is created in memory and not added to a drawing here; it passes to the caller
    // with the returned pointer.
    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    dimension->setXLine1Point(space(a));
    dimension->setXLine2Point(space(b));
    dimension->setTextRotation(VdDbStreet::segmentTextRotation(a, b));
    AcGeVector2d u(-(b - a).y, (b - a).x);
    // If a and b coincide, u stays zero and the dimension line runs through b, where normalizing
    // would have no direction to work with.
    if (u.length() > 0.0)
        u.normalize();
    // The dimension line lies to the left of a -> b at a tenth of the scale: from (0, 0) to (10,
    // 0) with a scale of 5 it passes through (10, 0.5).
    dimension->setDimLinePoint(space(b + u * (dimScale / 10.0)));
    return dimension;
}

// The corner arc of the radius dimension at vertex k: the fillet on the vertex radius plus the
// left side's width.
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::radiusDimensionArc(int k, AcGeCircArc2d& arc) const
{
    using vdDbStreetCommonGrips::plan;
    const Street& street = self();
    // Unlike gripCornerArc(), this checks the index itself, so an end vertex simply yields false.
    // It does not test for a degenerate corner and relies on the fillet's result.
    if (k < 1 || k + 1 >= street.m_vertices.length())
        return false;
    const VdRsStreetVertex* vertex = street.m_vertices[k];
    const double radius = vertex->getRadius() + vertex->getWidth(street.getWidthNum() - 1, 1);
    return VdGeFillet::math_fillet_TT_arc_radius(
               plan(street.m_vertices[k - 1]->getVertex()), plan(vertex->getVertex()),
               plan(street.m_vertices[k + 1]->getVertex()), radius, arc) == 1;
}

// Sets up a radius dimension from the centre of the corner arc to the sample that matches the grip
// kind; a kind other than arc start or end takes the middle. Without an arc the general settings
// are made and both points are left as they were.
template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::placeRadiusDimension(AcDbRadialDimension* dimension, int k,
                                                               int kind) const
{
    using namespace vdDbStreetCommonGrips;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    AcGeCircArc2d arc;
    if (!radiusDimensionArc(k, arc))
        return;
    AcGePoint2d s0, s1, s2;
    samples(arc, s0, s1, s2);
    dimension->setCenter(space(arc.center()));
    dimension->setChordPoint(space(kind == VdGpData::kArcStart ? s0 : kind == VdGpData::kArcEnd ? s2 : s1));
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::hoverDimensionCbackFunc(AcDbGripData* grip,
                                                                  const AcDbObjectId& entityId,
                                                                  double dimScale,
                                                                  AcDbDimDataPtrArray& dimData)
{
    // Hovering and hot grips share one routine; 0 marks the hover case.
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimData, 0);
}

// A static callback gets only the grip and an entity id, so the street is opened here, asked for
// its dimensions and closed again. The close belongs to the successful open in gripStreet(), and
// an early return added between the two would leave the street open.
template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::gripDimensionCbackFuncGuts(AcDbGripData* grip,
                                                                     const AcDbObjectId& entityId,
                                                                     double dimScale,
                                                                     AcDbDimDataPtrArray& dimData, int hot)
{
    VdGpData* data = nullptr;
    Street* street = nullptr;
    if (!gripStreet(grip, entityId, data, street))
        return;
    street->addGripDimensions(data, entityId, dimScale, dimData, hot);
    street->close();
}

// The members defined here, for both streets (VdDbStreetCommon.cpp instantiates the others).
#define VD_STREET_COMMON_GRIPS(Street, Dimension)                                                            \
    template AcDbGripData* VdDbStreetCommon<Street, Dimension>::makeGrip(                                    \
        const AcGePoint3d&, void*, GripWorldDrawPtr, GripOperationPtr) const;                                \
    template bool VdDbStreetCommon<Street, Dimension>::degenerateCorner(const AcGeVector2d&,                 \
                                                                        const AcGeVector2d&);                \
    template bool VdDbStreetCommon<Street, Dimension>::gripCornerArc(int, AcGeCircArc2d&, bool&) const;      \
    template Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subGetGripPoints(                        \
        AcDbGripDataPtrArray&, const double, const int, const AcGeVector3d&, const int) const;               \
    template void VdDbStreetCommon<Street, Dimension>::subGripStatus(const AcDb::GripStat);                  \
    template bool VdDbStreetCommon<Street, Dimension>::finishEdit(                                           \
        const std::vector<VdRsStreetVertex>&, const AcDbSoftPointerId&, const AcDbSoftPointerId&);           \
    template Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subMoveGripPointsAt(                     \
        const AcDbVoidPtrArray&, const AcGeVector3d&, const int);                                            \
    template AcDbAlignedDimension* VdDbStreetCommon<Street, Dimension>::segmentDimension(                    \
        const AcGePoint2d&, const AcGePoint2d&, double);                                                     \
    template void VdDbStreetCommon<Street, Dimension>::gripDimensionCbackFuncGuts(                           \
        AcDbGripData*, const AcDbObjectId&, double, AcDbDimDataPtrArray&, int);                              \
    template bool VdDbStreetCommon<Street, Dimension>::radiusDimensionArc(int, AcGeCircArc2d&) const;        \
    template bool VdDbStreetCommon<Street, Dimension>::gripStreet(AcDbGripData*, const AcDbObjectId&,        \
                                                                  VdGpData*&, Street*&);                     \
    template void VdDbStreetCommon<Street, Dimension>::placeRadiusDimension(AcDbRadialDimension*, int, int)  \
        const;                                                                                               \
    template void VdDbStreetCommon<Street, Dimension>::hoverDimensionCbackFunc(                              \
        AcDbGripData*, const AcDbObjectId&, double, AcDbDimDataPtrArray&);

// The template bodies live in this source, so other sources can link to them only through these
// explicit instantiations. A member added here for use elsewhere needs its own entry in the macro,
// and a changed signature has to be changed there too.
VD_STREET_COMMON_GRIPS(VdDbStreet, 2)
VD_STREET_COMMON_GRIPS(VdDbStreet3D, 3)
#undef VD_STREET_COMMON_GRIPS
