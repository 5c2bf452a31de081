/*
 * Does three separate jobs on contours that share no state. The first runs the boundary command
 * and recognises its result by comparing the drawing's last entity before and after. The second
 * measures one trial block reference, then builds a reference for every point, drops those whose
 * box meets the contour and appends the rest to the current space. The third shoots six rays from
 * the two ends of an open polyline and tries their crossings in a fixed order as the extra vertex.
 * It also closes the polyline object it is given, so the caller must not use that pointer
 * afterwards.
 */
#include "vdutContours.h"

#include "vdedColors.h"
#include "vdutView.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdSelection.h"
#include "ed/acedCommand.h"
#include "ed/acedSysVar.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

extern "C" AcDbObjectId vdutBoundary(const AcGePoint3d& point, const Adesk::LongPtr* selectionSet)
{
    // The whole result buffer is kept, so both ways out below can hand it straight back to
    // acedSetVar.
    resbuf echo{};
    acedGetVar(L"CMDECHO", &echo);
    resbuf quiet{};
    quiet.restype = RTSHORT;
    quiet.resval.rint = 0;
    acedSetVar(L"CMDECHO", &quiet);
    // In an empty drawing this stays {0, 0}, and an entity made by the command still counts as
    // new.
    ads_name before = {0, 0};
    acdbEntLast(before);

    ads_name set = {0, 0};
    bool own = false;
    if (selectionSet != nullptr)
    {
        set[0] = selectionSet[0];
        set[1] = selectionSet[1];
    }
    else
    {
        // The objects crossing the visible screen.
        resbuf centre{};
        resbuf size{};
        resbuf screen{};
        acedGetVar(L"VIEWCTR", &centre);
        acedGetVar(L"VIEWSIZE", &size);
        acedGetVar(L"SCREENSIZE", &screen);
        // VIEWSIZE is the view's height and SCREENSIZE gives its proportions in pixels; w is half
        // the width. With a height of 100 and a screen of 1600 x 800, w = 100 * 1600 / (2 * 800) =
        // 100, so the window is 200 wide and 100 high.
        const double h = size.resval.rreal;
        const double w = screen.resval.rpoint[1] != 0.0 ? h * screen.resval.rpoint[0] / (2.0 * screen.resval.rpoint[1]) : 0.0;
        const double corner1[3] = {centre.resval.rpoint[0] - w, centre.resval.rpoint[1] - h / 2.0, 0.0};
        const double corner2[3] = {centre.resval.rpoint[0] + w, centre.resval.rpoint[1] + h / 2.0, 0.0};
        if (acedSSGet(L"_C", corner1, corner2, nullptr, set) != RTNORM)
        {
            acedSetVar(L"CMDECHO", &echo);
            return AcDbObjectId();
        }
        // Only a set selected here is freed below; one passed in stays the caller's.
        own = true;
    }

    const double inner[3] = {point.x, point.y, point.z};
    // The advanced options ask for polylines (_O _P) and a new boundary set (_B _N). The first
    // empty string ends the selection of that set, the second leaves the advanced options, and the
    // last one, after the inner point, ends the command.
    acedCommand(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"_B", RTSTR, L"_N", RTPICKS,
                set, RTSTR, L"", RTSTR, L"", RT3DPOINT, inner, RTSTR, L"", RTNONE);
    if (own)
        acedSSFree(set);

    AcDbObjectId result;
    ads_name after = {0, 0};
    // An unchanged last entity means that the command made nothing, and the result stays null.
    if (acdbEntLast(after) == RTNORM && (after[0] != before[0] || after[1] != before[1]))
        acdbGetObjectId(result, after);
    acedSetVar(L"CMDECHO", &echo);
    return result;
}

namespace
{
// The box around the entity along the UCS axes as its corners; false when it has none.
bool vdutShadeBox(AcDbEntity* entity, AcDbPolyline& box)
{
    // Callers index corners 0 to 3, so a box with another number of vertices counts as no box.
    return vdutFindExtOfEntityUCS(entity, &box, 0.0, 0.0, 0.0) == Acad::eOk && box.numVerts() == 4;
}
} // namespace

extern "C" void vdutShadeContour(AcDbCurve* contour, const CString& layer, AcDbObjectId block,
                                 const AcArray<AcGePoint3d>& points, double cellWidth, double cellHeight,
                                 int keepScale, int insertionPoints, int attachMark, double rotation,
                                 int randomRotation, const CString& colour, AcArray<AcDbObjectId>& ids)
{
    if (contour == nullptr)
        return;
    const AcCmColor color = vdedStringToColor(colour);
    double contourArea = 0.0;
    contour->getArea(contourArea);

    // A trial copy at the origin gives the block's size, scale and the offset of its box.
    auto trial = std::make_unique<AcDbBlockReference>(AcGePoint3d::kOrigin, block);
    // Stays at 1 with keepScale. Otherwise a block 2 wide and 5 high in a cell of 4 x 1 gets the
    // factors 2 and 0.2, so its proportions may change.
    AcGeScale3d scale(1.0, 1.0, 1.0);
    if (!keepScale)
    {
        AcDbExtents extents;
        if (trial->getGeomExtents(extents) != Acad::eOk)
            return;
        const double width = extents.maxPoint().x - extents.minPoint().x;
        const double height = extents.maxPoint().y - extents.minPoint().y;
        // A block of no width or height cannot be scaled to the cell.
        if (!(width > 0.0) || !(height > 0.0))
            return;
        // The factor that makes the block as wide and as high as the cell, up or down.
        scale = AcGeScale3d(cellWidth / width, cellHeight / height, 1.0);
        // The trial must be scaled before its box is taken below, since the area and the offset
        // have to be those of the placed blocks.
        trial->setScaleFactors(scale);
    }
    AcDbPolyline box;
    AcDbExtents trialExtents;
    if (!vdutShadeBox(trial.get(), box) || trial->getGeomExtents(trialExtents) != Acad::eOk)
        return;
    AcGePoint3d corner[4];
    for (unsigned int i = 0; i < 4; ++i)
        box.getPointAt(i, corner[i]);
    // Corner 0 is adjacent to corners 1 and 3, so these are the two sides of the box.
    const double blockArea = (corner[3] - corner[0]).length() * (corner[1] - corner[0]).length();
    AcGeVector3d offset(0.0, 0.0, 0.0);
    if (!insertionPoints)
    {
        const AcGePoint3d insertion = trial->position();
        // From the insertion point to the middle of the box in plan, but to its lowest Z: a block
        // is centred on its point in X and Y and stands on it in height.
        offset = AcGeVector3d((corner[0].x + corner[2].x) / 2.0 - insertion.x,
                              (corner[0].y + corner[2].y) / 2.0 - insertion.y, trialExtents.minPoint().z - insertion.z);
    }
    trial.reset();
    if (blockArea > contourArea)
        return;

    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk)
        return;
    // Built after the last early return, so the single release at the end covers it.
    resbuf* mark = nullptr;
    if (attachMark)
    {
        ACHAR handle[32] = {};
        contour->objectId().handle().getIntoAsciiBuffer(handle, 32);
        mark = acutBuildList(AcDb::kDxfRegAppName, L"VDUT_SHADE", AcDb::kDxfXdAsciiString, handle, RTNONE);
    }

    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    for (int i = 0; i < points.length(); ++i)
    {
        auto* reference = new AcDbBlockReference();
        reference->setDatabaseDefaults(db);
        reference->setBlockTableRecord(block);
        if (!keepScale)
            reference->setScaleFactors(scale);
        // Uniform over a whole turn whatever RAND_MAX is.
        const double turn = randomRotation ? std::rand() / (static_cast<double>(RAND_MAX) + 1.0) * 2.0 * M_PI
                                           : rotation * M_PI / 180.0;
        reference->setRotation(turn);
        AcGePoint3d position = points[i];
        if (!insertionPoints)
        {
            // The box's centre onto the point: the offset turns with the block.
            AcGeVector3d shift = offset;
            // rotateBy changes the vector itself, hence the copy for each point. With an offset of
            // (1, 2, 0), a turn of 90 degrees and the point (10, 10), the shift is (-2, 1, 0) and
            // the insertion point (12, 9), which puts the box's centre back on (10, 10).
            position -= shift.rotateBy(turn, AcGeVector3d::kZAxis);
        }
        reference->setPosition(position);
        reference->setColor(color, Adesk::kTrue);

        // Tested before the reference joins the database, so a rejected one can simply be deleted.
        // Only crossings and touches are found: a box wholly outside the contour passes too, and
        // keeping the points inside is up to the caller.
        AcDbPolyline around;
        AcGePoint3dArray meets;
        if (!vdutShadeBox(reference, around) ||
            (around.intersectWith(contour, AcDb::kOnBothOperands, meets) == Acad::eOk && meets.length() > 0))
        {
            delete reference;
            continue;
        }
        reference->setLayer(layer);
        if (mark != nullptr)
            reference->setXData(mark);
        AcDbObjectId id;
        if (space->appendAcDbEntity(id, reference) != Acad::eOk)
        {
            delete reference;
            continue;
        }
        // Once appended, the reference belongs to the database and must be closed, not deleted.
        reference->close();
        ids.append(id);
    }
    space.close();
    if (mark != nullptr)
        acutRelRb(mark);
}

namespace
{
// The line of the given length from `from` in the plan direction `direction` turned by
// `quarterTurns` right angles (counter-clockwise); its end keeps the start's Z.
AcDbLine* vdutCloseRay(const AcGePoint3d& from, AcGeVector3d direction, int quarterTurns, double length)
{
    // Flattened before normalising, so the length is measured in plan. Two points at the same plan
    // position leave a zero direction and a line without length.
    direction.z = 0.0;
    const double d = direction.length();
    if (d > 0.0)
        direction /= d;
    AcGeVector3d turned = direction;
    if (quarterTurns == 1)
        turned = AcGeVector3d(-direction.y, direction.x, 0.0);
    else if (quarterTurns == -1)
        turned = AcGeVector3d(direction.y, -direction.x, 0.0);
    return new AcDbLine(from, from + turned * length);
}

// Counts the meetings of the segment with the polyline. A segment starting at an end of the
// polyline already has one there; a failed test counts as none.
int vdutCloseMeets(const AcGePoint3d& from, const AcGePoint3d& to, const AcDbPolyline* polyline)
{
    AcDbLine segment(from, to);
    AcGePoint3dArray meets;
    if (segment.intersectWith(polyline, AcDb::kOnBothOperands, meets) != Acad::eOk)
        return 0;
    return meets.length();
}
} // namespace

extern "C" int vdutCloseContour(AcDbPolyline* polyline, AcGePoint3d& closingPoint)
{
    if (polyline == nullptr)
        return 0;
    const unsigned int count = polyline->numVerts();
    AcGePoint3d start;
    AcGePoint3d end;
    if (count >= 1)
    {
        polyline->getPointAt(0, start);
        polyline->getPointAt(count - 1, end);
    }
    // Fewer than three vertices or coinciding ends leave nothing to close. Here and below, close()
    // ends the access to the object; it does not make the polyline geometrically closed.
    if (polyline->isClosed() || count < 3 || start == end)
    {
        polyline->close();
        return 0;
    }
    AcGePoint3d second;
    AcGePoint3d lastButOne;
    polyline->getPointAt(1, second);
    polyline->getPointAt(count - 2, lastButOne);
    const double length = (start - end).length() + 5.0;
    const AcGeVector3d d0 = start - second;
    const AcGeVector3d d1 = end - lastButOne;
    enum
    {
        // These index the array below, so both must keep the same order: three rays from the start
        // (left, right, straight on), then the same three from the end.
        B,
        E,
        H,
        K,
        N,
        Q,
        kRays
    };
    std::unique_ptr<AcDbLine> rays[kRays] = {
        std::unique_ptr<AcDbLine>(vdutCloseRay(start, d0, 1, length)),
        std::unique_ptr<AcDbLine>(vdutCloseRay(start, d0, -1, length)),
        std::unique_ptr<AcDbLine>(vdutCloseRay(start, d0, 0, length)),
        std::unique_ptr<AcDbLine>(vdutCloseRay(end, d1, 1, length)),
        std::unique_ptr<AcDbLine>(vdutCloseRay(end, d1, -1, length)),
        std::unique_ptr<AcDbLine>(vdutCloseRay(end, d1, 0, length)),
    };
    // The pairs in the order tried; endFirst: the end's segment is tested first; firstNone: the
    // first segment may meet the polyline nowhere (it continues a segment of it), the second
    // at most at its own start.
    struct Attempt
    {
        int first;
        int second;
        bool endFirst;
        bool firstNone;
    };
    // For the vertices (0,0), (10,0), (10,10), B runs down from the start and meets neither K nor
    // N. E runs up and meets K, which runs left from the end, at (0,10); both segments touch the
    // polyline only at their own ends, so that point completes the square.
    static const Attempt attempts[] = {{B, K, false, false}, {B, N, false, false}, {E, K, false, false},
                                       {E, N, false, false}, {H, K, false, true},  {H, N, false, true},
                                       {H, Q, false, true},  {Q, B, true, true},   {Q, E, true, true}};
    int result = 0;
    for (const Attempt& attempt : attempts)
    {
        AcGePoint3dArray meets;
        if (rays[attempt.first]->intersectWith(rays[attempt.second].get(), AcDb::kOnBothOperands, meets) !=
                Acad::eOk ||
            meets.isEmpty())
            continue;
        const AcGePoint3d x = meets[0];
        const AcGePoint3d& firstEnd = attempt.endFirst ? end : start;
        const AcGePoint3d& secondEnd = attempt.endFirst ? start : end;
        const int firstMeets = vdutCloseMeets(firstEnd, x, polyline);
        if (attempt.firstNone ? firstMeets != 0 : firstMeets > 1)
            continue;
        if (vdutCloseMeets(secondEnd, x, polyline) > 1)
            continue;
        // Written only on success; with a result of 0 the caller's point is untouched.
        closingPoint = x;
        result = 1;
        break;
    }
    polyline->close();
    return result;
}
