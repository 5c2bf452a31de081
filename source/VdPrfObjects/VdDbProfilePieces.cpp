// The profile line as separate pieces, built on demand from the PVIs: design entities bound to a
// view (tangents and circular, parabolic and asymmetric curves), or plain geometry pieces in the
// station/elevation plane with their codes; and the queries built on them (nearest entity, entity
// at a station, intersections with another profile and with any entity).

#include "VdDbProfile.h"

#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileView.h"
#include "VdGeParabola.h"
#include "VdRsProfilePVI.h"

#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace vdDbProfilePieces
{
// Codes of the geometry pieces.
constexpr int kPieceLine = 0;
// The code is what tells which class stands behind a void pointer, so a piece and its code must be
// appended together and stay at the same index. A further kind of piece needs its own case in
// deletePiece, isOnPiece and intersectPieces.
constexpr int kPieceArc = 1;
constexpr int kPieceParabola = 2;
// Tangents shorter than this between two curves are not built.
constexpr double kShortestTangent = 1e-10;
// The margin of the station range test of getEntityOnStation.
constexpr double kStationMargin = 1e-10;

// The end point of a parabola: its base moved by its projection length, at the mean grade.
AcGePoint2d parabolaEnd(const VdGeParabola& parabola)
{
    // The height gained over a parabola is its length times the mean of its end grades, because
    // the grade changes linearly with station. From base (100, 50) with length 40 and grades 0.02
    // and -0.04 the mean is -0.01, so the end is (140, 49.6).
    const AcGePoint2d base = parabola.basePoint();
    const double length = parabola.lengthProj();
    return AcGePoint2d(base.x + length, base.y + length * (parabola.gradeIn() + parabola.gradeOut()) / 2.0);
}

// The cast back to the concrete class is needed because deleting through a void pointer is
// undefined and would run no destructor. A piece with an unknown code is left undeleted.
void deletePiece(void* piece, int code)
{
    switch (code)
    {
    case kPieceLine:
        delete static_cast<AcGeLineSeg2d*>(piece);
        break;
    case kPieceArc:
        delete static_cast<AcGeCircArc2d*>(piece);
        break;
    case kPieceParabola:
        delete static_cast<VdGeParabola*>(piece);
        break;
    default:
        break;
    }
}

// Both arrays must have the same length on entry, since one index reads both. They are emptied
// together, so no pointer to a deleted piece remains and a second call does nothing.
void deletePieces(AcArray<void*>& pieces, AcArray<int>& codes)
{
    for (int i = 0; i < pieces.length(); ++i)
        deletePiece(pieces[i], codes[i]);
    pieces.setLogicalLength(0);
    codes.setLogicalLength(0);
}

// Ends the ownership that getProfileDbEntities hands to its caller. A caller that wants to keep an
// entity must clone it before this call.
void deleteEntities(AcArray<void*>& entities)
{
    for (void* entity : entities)
        delete static_cast<VdDbProfileEntity*>(entity);
    entities.setLogicalLength(0);
}

// The tolerance of the on-both test of two pieces' intersection: the global point tolerance,
// widened to the rounding of coordinates of the points' own size (survey stations of millions).
double onTolerance(const AcGePoint2d& point)
{
    // At (2000000, 500) the second term is about 0.002, while at the origin it is 1e-9. The larger
    // of the two terms wins, so the result is never tighter than the global point tolerance.
    return std::max(AcGeContext::gTol.equalPoint(), 1e-9 * (1.0 + std::fabs(point.x) + std::fabs(point.y)));
}

// Tells whether a computed point belongs to the bounded piece, within a tolerance that depends on
// the point itself. An unknown code answers false, which makes intersectWithOtherProfile drop the
// point.
bool isOnPiece(const void* piece, int code, const AcGePoint2d& point)
{
    const double tolerance = onTolerance(point);
    // A copy is widened, so the global tolerance that other geometry code reads stays as it was.
    AcGeTol tol = AcGeContext::gTol;
    tol.setEqualPoint(tolerance);
    switch (code)
    {
    case kPieceLine:
        return static_cast<const AcGeLineSeg2d*>(piece)->distanceTo(point) <= tolerance;
    case kPieceArc:
        return static_cast<const AcGeCircArc2d*>(piece)->isOn(point, tol);
    case kPieceParabola:
        return static_cast<const VdGeParabola*>(piece)->isOn(point, 0, tol) != 0;
    default:
        return false;
    }
}

// The bounded intersections of two pieces.
void intersectPieces(const void* a, int codeA, const void* b, int codeB, AcGePoint2dArray& found)
{
    // The caller passes the same array for one pair after another. Without this reset a pair that
    // does not meet would report the points of the pair before it.
    found.setLogicalLength(0);
    AcGePoint2d p1;
    AcGePoint2d p2;
    int count = 0;
    // Pairs with a parabola go first because they are solved by VdGeParabola, which fills the
    // array directly. The pairs below use the library's own line and arc tests and hand their
    // points over through p1 and p2.
    if (codeA == kPieceParabola)
    {
        const auto* parabola = static_cast<const VdGeParabola*>(a);
        if (codeB == kPieceLine)
            parabola->intersectWith(*static_cast<const AcGeLineSeg2d*>(b), found, AcDb::kOnBothOperands);
        else if (codeB == kPieceArc)
            parabola->intersectWith(*static_cast<const AcGeCircArc2d*>(b), found, AcDb::kOnBothOperands);
        else if (codeB == kPieceParabola)
            parabola->intersectWith(*static_cast<const VdGeParabola*>(b), found, AcDb::kOnBothOperands);
        return;
    }
    if (codeB == kPieceParabola)
    {
        // Swapping the operands lets a line or an arc against a parabola use the branch above. The
        // call nests one level at most, since the swapped first operand is a parabola and that
        // branch returns.
        intersectPieces(b, codeB, a, codeA, found);
        return;
    }
    if (codeA == kPieceLine && codeB == kPieceLine)
    {
        if (static_cast<const AcGeLineSeg2d*>(a)->intersectWith(*static_cast<const AcGeLineSeg2d*>(b), p1,
                                                                AcGeContext::gTol))
            found.append(p1);
        return;
    }
    if (codeA == kPieceArc && codeB == kPieceLine)
        static_cast<const AcGeCircArc2d*>(a)->intersectWith(*static_cast<const AcGeLineSeg2d*>(b), count, p1,
                                                            p2, AcGeContext::gTol);
    else if (codeA == kPieceLine && codeB == kPieceArc)
        static_cast<const AcGeCircArc2d*>(b)->intersectWith(*static_cast<const AcGeLineSeg2d*>(a), count, p1,
                                                            p2, AcGeContext::gTol);
    else if (codeA == kPieceArc && codeB == kPieceArc)
        static_cast<const AcGeCircArc2d*>(a)->intersectWith(*static_cast<const AcGeCircArc2d*>(b), count, p1,
                                                            p2, AcGeContext::gTol);
    // The count starts at 0 and says how many of p1 and p2 were filled: a line touching an arc
    // gives one point, a line crossing it twice gives two. Reading a point beyond the count would
    // add a default point at the origin.
    if (count > 0)
        found.append(p1);
    if (count > 1)
        found.append(p2);
}

// The entity's intersections with the other entity appended to the output, the entities built
// last asked first; every entity is deleted.
template <class Ask>
void intersectEntitiesBackwards(AcArray<void*>& entities, AcGePoint3dArray& points, Ask ask)
{
    for (int i = entities.length() - 1; i >= 0; --i)
    {
        // The pointer takes over the entity and deletes it at the end of this pass, even when
        // asking it fails by an exception. The array still holds the old address until it is
        // emptied after the loop, so the callback must not reach into the array.
        std::unique_ptr<VdDbProfileEntity> entity(static_cast<VdDbProfileEntity*>(entities[i]));
        AcGePoint3dArray found;
        ask(*entity, found);
        points.append(found);
    }
    entities.setLogicalLength(0);
}
} // namespace vdDbProfilePieces

// Walks the PVIs and hands each piece that meets [from, to] to the builder: the curve of a PVI
// (kind 1, 2 or 3) when its end is not before from, then its outgoing tangent when it starts
// not after to, ends not before from and is longer than 1e-10. Stops at the first PVI whose
// curve starts after to. Pieces are taken whole; the comparisons are plain.
template <class Curve, class Tangent>
static void walkProfilePieces(const VdDbProfile& profile, double from, double to, Curve curve,
                              Tangent tangent)
{
    const int count = profile.pviCount();
    for (int i = 0; i < count; ++i)
    {
        const VdRsProfilePVI* pvi = profile.pviAt(i);
        const AcGePoint2d curveStart = pvi->curveStartPoint();
        // Leaving the loop here relies on curve starts that do not decrease with the PVI index. If
        // they did, pieces further along that still meet the range would be lost.
        if (curveStart.x > to)
            break;
        const AcGePoint2d curveEnd = pvi->curveEndPoint();
        const VdRsProfilePVI::CurveType type = pvi->curveType();
        if (curveEnd.x >= from &&
            (type == VdRsProfilePVI::kCurveCircular || type == VdRsProfilePVI::kCurveParabolic ||
             type == VdRsProfilePVI::kCurveAsymmetric))
            curve(i, *pvi, type);
        const VdRsProfilePVI* next = pvi->nextPVI();
        // The last PVI has no outgoing tangent, and a tangent that starts beyond the range is not
        // wanted. The curve of this PVI has already been handed over by then, which is why the
        // test comes after it.
        if (next == nullptr || curveEnd.x > to)
            continue;
        // A tangent runs from the end of one curve to the start of the next, not from PVI to PVI.
        // With curves over 80 to 120 and 170 to 230, the range 130 to 150 skips the first curve,
        // yields the whole tangent 120 to 170, and stops at the second PVI because 170 is beyond
        // 150.
        const AcGePoint2d nextStart = next->curveStartPoint();
        if (nextStart.x >= from && curveEnd.distanceTo(nextStart) > vdDbProfilePieces::kShortestTangent)
            tangent(i, curveEnd, nextStart);
    }
}

// Takes the range from the profile's own start and end stations. The caller owns the entities it
// gets back and has to delete them.
void VdDbProfile::getProfileDbEntities(AcArray<void*>& entities, const AcDbObjectId& viewId) const
{
    assertReadEnabled();
    getProfileDbEntities(entities, viewId, startStation(), endStation());
}

void VdDbProfile::getProfileDbEntities(AcArray<void*>& entities, const AcDbObjectId& viewId, double from,
                                       double to) const
{
    assertReadEnabled();
    // Earlier contents are dropped without being deleted, so an array that still owns entities
    // must be cleared by its owner before it is passed in.
    entities.setLogicalLength(0);
    const AcDbObjectId profileId = objectId();
    const auto add = [&](int index, VdDbProfileEntity* entity)
    {
        entity->setOwnerView(viewId);
        entity->setIndexPVI(index);
        // The length is read before the append, so the segment index equals the entity's place in
        // this array and starts at 0 even for a partial range. A curve and the tangent leaving it
        // share a PVI index: three PVIs with a curve on the middle one give PVI indexes 0, 1, 1
        // and segment indexes 0, 1, 2.
        entity->setIndexSegment(entities.length());
        entity->setIdProfile(profileId);
        entities.append(entity);
    };
    walkProfilePieces(
        *this, from, to,
        [&](int index, const VdRsProfilePVI& pvi, VdRsProfilePVI::CurveType type)
        {
            // The walk passes on three curve kinds, so the last branch is the asymmetric one. Its
            // two parabolas become a single entity, built from the first parabola and the end
            // point of the second.
            if (type == VdRsProfilePVI::kCurveCircular)
                add(index, new VdDbProfileEntityCurveCircular(pvi.curveCircular()));
            else if (type == VdRsProfilePVI::kCurveParabolic)
                add(index, new VdDbProfileEntityCurveParabolic(pvi.curveParabolic()));
            else
                add(index,
                    new VdDbProfileEntityCurveAsymmetric(
                        pvi.curveAsymmetric1(), vdDbProfilePieces::parabolaEnd(pvi.curveAsymmetric2())));
        },
        [&](int index, const AcGePoint2d& start, const AcGePoint2d& end)
        { add(index, new VdDbProfileEntityTangent(start, end)); });
}

// Gives the same pieces as the design entities, but as bare geometry without view, PVI index or
// profile id. The caller owns them and must release them by their codes, as deletePieces does.
void VdDbProfile::getProfileGeEntities(AcArray<void*>& pieces, AcArray<int>& codes, double from,
                                       double to) const
{
    assertReadEnabled();
    pieces.setLogicalLength(0);
    codes.setLogicalLength(0);
    walkProfilePieces(
        *this, from, to,
        [&](int, const VdRsProfilePVI& pvi, VdRsProfilePVI::CurveType type)
        {
            if (type == VdRsProfilePVI::kCurveCircular)
            {
                pieces.append(new AcGeCircArc2d(pvi.curveCircular()));
                codes.append(vdDbProfilePieces::kPieceArc);
            }
            else if (type == VdRsProfilePVI::kCurveParabolic)
            {
                pieces.append(new VdGeParabola(pvi.curveParabolic()));
                codes.append(vdDbProfilePieces::kPieceParabola);
            }
            else
            {
                // An asymmetric curve becomes two parabolas here, so that either half can be
                // intersected as an ordinary parabola. Positions in this array therefore do not
                // match the segment indexes of getProfileDbEntities once such a curve occurs.
                pieces.append(new VdGeParabola(pvi.curveAsymmetric1()));
                codes.append(vdDbProfilePieces::kPieceParabola);
                pieces.append(new VdGeParabola(pvi.curveAsymmetric2()));
                codes.append(vdDbProfilePieces::kPieceParabola);
            }
        },
        [&](int, const AcGePoint2d& start, const AcGePoint2d& end)
        {
            pieces.append(new AcGeLineSeg2d(start, end));
            codes.append(vdDbProfilePieces::kPieceLine);
        });
}

// Compares the point with the entities as they lie in the listed views and returns a clone of the
// nearest, which the caller owns. The result stays null when the profile has no views or no entity
// yields a closest point.
void VdDbProfile::getClosestEntityTo(const AcGePoint3d& point, VdDbProfileEntity*& entity) const
{
    assertReadEnabled();
    entity = nullptr;
    AcArray<void*> entities;
    getProfileDbEntities(entities, AcDbObjectId::kNull);
    double best = 1e20;
    VdDbProfileEntity* nearest = nullptr;
    AcDbObjectId nearestView;
    for (int v = 0; v < viewCount(); ++v)
    {
        const AcDbObjectId viewId = viewIdAt(v);
        for (void* item : entities)
        {
            auto* candidate = static_cast<VdDbProfileEntity*>(item);
            // One set of entities serves the views in turn by being bound to the next view, which
            // saves building the pieces again for each.
            candidate->setOwnerView(viewId);
            AcGePoint3d closest;
            if (candidate->getClosestPointTo(point, closest, Adesk::kFalse) != Acad::eOk)
                continue;
            const double distance = closest.distanceTo(point);
            // The strict comparison keeps the first of equally near entities. At a joint between a
            // tangent and the curve after it the tangent wins, and between views the earlier one
            // in the list.
            if (distance < best)
            {
                best = distance;
                nearest = candidate;
                nearestView = viewId;
            }
        }
    }
    if (nearest != nullptr)
    {
        // After the loops the entities are bound to the last view visited, not to the one where
        // the smallest distance was found. The remembered view must be put back before cloning, or
        // the clone would carry the wrong view.
        nearest->setOwnerView(nearestView);
        entity = static_cast<VdDbProfileEntity*>(nearest->clone());
    }
    // The nearest pointer refers into this array, so the clone has to be made before the entities
    // are deleted.
    vdDbProfilePieces::deleteEntities(entities);
}

void VdDbProfile::getEntityOnStation(double station, VdDbProfileEntity*& entity) const
{
    assertReadEnabled();
    entity = nullptr;
    AcArray<void*> entities;
    getProfileDbEntities(entities, AcDbObjectId::kNull);
    for (void* item : entities)
    {
        const auto* candidate = static_cast<const VdDbProfileEntity*>(item);
        // The margin turns the strict comparisons into a test that includes both ends. At station
        // 120, where a piece over 80 to 120 meets one over 120 to 160, both would pass, and the
        // loop returns the earlier one.
        if (candidate->minStation() - vdDbProfilePieces::kStationMargin < station &&
            station < candidate->maxStation() + vdDbProfilePieces::kStationMargin)
        {
            // A clone is handed out because the original is deleted with the rest below. The
            // caller owns it, and gets null when no piece covers the station.
            entity = static_cast<VdDbProfileEntity*>(candidate->clone());
            break;
        }
    }
    vdDbProfilePieces::deleteEntities(entities);
}

// Pieces are intersected bounded, and a point is kept only when it lies on both pieces: curves
// are never met on their extensions.
int VdDbProfile::intersectWithOtherProfile(const VdDbProfile* other, AcGePoint2dArray& points) const
{
    assertReadEnabled();
    points.setLogicalLength(0);
    if (other == nullptr)
        return 0;
    AcArray<void*> mine;
    AcArray<int> myCodes;
    getProfileGeEntities(mine, myCodes, startStation(), endStation());
    AcArray<void*> theirs;
    AcArray<int> theirCodes;
    other->getProfileGeEntities(theirs, theirCodes, other->startStation(), other->endStation());
    AcGePoint2dArray found;
    for (int a = 0; a < mine.length(); ++a)
        for (int b = 0; b < theirs.length(); ++b)
        {
            vdDbProfilePieces::intersectPieces(mine[a], myCodes[a], theirs[b], theirCodes[b], found);
            for (const AcGePoint2d& point : found)
            {
                // The bounded solvers work with their own tolerances, so their points are checked
                // again here against both pieces with the tolerance scaled to the point's
                // coordinates.
                if (!vdDbProfilePieces::isOnPiece(mine[a], myCodes[a], point) ||
                    !vdDbProfilePieces::isOnPiece(theirs[b], theirCodes[b], point))
                    continue;
                // A crossing at a joint is found once for each of the neighbouring pieces. If the
                // other profile passes through the point where a tangent ends and a curve begins,
                // both pairs report it and the second report is skipped.
                bool listed = false;
                for (const AcGePoint2d& known : points)
                    listed = listed || known.isEqualTo(point, AcGeContext::gTol);
                if (!listed)
                    points.append(point);
            }
        }
    vdDbProfilePieces::deletePieces(mine, myCodes);
    vdDbProfilePieces::deletePieces(theirs, theirCodes);
    // The answer says whether the profiles meet, not how often; the number of points is the length
    // of the array. The points follow the order of the piece pairs, with this profile's pieces in
    // the outer loop.
    return points.isEmpty() ? 0 : 1;
}

// The views are all listed ones for a marker below 1, else the view at marker - 1. A marker
// beyond the list, or a view that does not open, answers eInvalidInput with nothing added.
Acad::ErrorStatus VdDbProfile::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    AcDbObjectIdArray viewIds;
    if (thisGsMarker < 1)
        viewGetObjectIdArray(viewIds);
    else if (thisGsMarker <= viewCount())
        viewIds.append(viewIdAt(static_cast<int>(thisGsMarker - 1)));
    else
        return Acad::eInvalidInput;

    // With these two types the argument is extended, so it can meet the profile outside its own
    // stations and the whole line has to be tried. Otherwise the pieces within the argument's
    // station range are enough.
    const bool wholeLine = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // Points are gathered here and passed on at the end, so a view that fails to open after others
    // have succeeded leaves the caller's array unchanged.
    AcGePoint3dArray result;
    for (const AcDbObjectId& viewId : viewIds)
    {
        double viewStart = 0.0;
        double viewEnd = 0.0;
        {
            // The inner scope closes the view again before the pieces are intersected, so it is
            // not held open during those calls.
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
            if (view.openStatus() != Acad::eOk)
                return Acad::eInvalidInput;
            // The extents of any other entity, in this view's stations.
            if (VdDbProfileEntity::cast(entity) == nullptr && VdDbProfile::cast(entity) == nullptr &&
                VdDbProfileView::cast(entity) == nullptr)
            {
                AcDbExtents extents;
                entity->getGeomExtents(extents);
                viewStart = view->transToStEl(extents.minPoint(), 1).x;
                viewEnd = view->transToStEl(extents.maxPoint(), 1).x;
            }
        }
        AcArray<void*> entities;
        if (const VdDbProfileEntity* design = VdDbProfileEntity::cast(entity))
        {
            // The range limits which pieces are built, but they are taken whole. A design entity
            // over 130 to 150 is still tried against a full tangent that runs from 120 to 170.
            if (wholeLine)
                getProfileDbEntities(entities, viewId);
            else
                getProfileDbEntities(entities, viewId, design->startStation(), design->endStation());
            vdDbProfilePieces::intersectEntitiesBackwards(
                entities, result,
                [&](const VdDbProfileEntity& piece, AcGePoint3dArray& found)
                { piece.intersectWith(entity, intType, found, 0, otherGsMarker); });
        }
        else if (const VdDbProfile* otherProfile = VdDbProfile::cast(entity))
        {
            // Pieces of this profile are handed to the other profile, whose own intersection then
            // sees a design entity and takes the branch above, so the nesting ends there. The
            // other marker goes first in that call because it selects among the other profile's
            // views.
            if (wholeLine)
                getProfileDbEntities(entities, viewId);
            else
                getProfileDbEntities(entities, viewId, otherProfile->startStation(),
                                     otherProfile->endStation());
            vdDbProfilePieces::intersectEntitiesBackwards(
                entities, result,
                [&](const VdDbProfileEntity& piece, AcGePoint3dArray& found)
                { otherProfile->intersectWith(&piece, intType, found, otherGsMarker, 0); });
        }
        else if (VdDbProfileView::cast(entity) != nullptr)
        {
            // A view meets the profile through its marked frame segments; the view keeps none
            // yet, so no marker names a segment and the view adds nothing.
            continue;
        }
        else
        {
            // The lower left corner of the extents need not have the smaller station, as in a view
            // drawn from right to left. Stations 300 and 120 are put in order as 120 to 300;
            // unordered, the walk would get a range that ends before it starts.
            getProfileDbEntities(entities, viewId, std::min(viewStart, viewEnd),
                                 std::max(viewStart, viewEnd));
            vdDbProfilePieces::intersectEntitiesBackwards(
                entities, result,
                [&](const VdDbProfileEntity& piece, AcGePoint3dArray& found)
                { piece.intersectWith(entity, intType, found, 0, otherGsMarker); });
        }
    }
    // The points are added to what the caller already has, in the order of the views and, within a
    // view, from the last piece back to the first. Duplicates are not removed here, unlike in
    // intersectWithOtherProfile.
    points.append(result);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfile::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                const AcGePlane& /*projPlane*/, AcGePoint3dArray& points,
                                                Adesk::GsMarker thisGsMarker,
                                                Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}
