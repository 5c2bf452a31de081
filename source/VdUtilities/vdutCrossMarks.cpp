// Cross marks drawn with temporary vectors.

#include "vdutCrossMarks.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedGrDraw.h"
#include "ed/acedSysVar.h"

#include <cmath>

namespace
{
// The arm ends about a centre: -45, 135, 45 and 225 degrees from the X axis.
struct VdutCrossArms
{
    // Field order is part of the contract: vdutArmsAbout and vdutDrawCrossByPoint3dArray fill this
    // struct by position, so swapping two fields would join the wrong ends into strokes.
    AcGePoint3d minus45;
    AcGePoint3d at135;
    AcGePoint3d at45;
    AcGePoint3d at225;
};

// The arm length: the size as a fraction of the view height.
double vdutArmLength(double size)
{
    // A failed read, or a value that is not a real, gives length 0. The callers don't test for
    // that, and all the ends of a cross then fall on its centre.
    resbuf value{};
    if (acedGetVar(L"VIEWSIZE", &value) != RTNORM || value.restype != RTREAL)
        return 0.0;
    // With a view height of 200 and a size of 0.05 the arm is 10 drawing units; zoomed in to a
    // height of 20 it is 1.
    return size * value.resval.rreal;
}

VdutCrossArms vdutArmsAbout(const AcGePoint3d& centre, double arm)
{
    // Dividing by the square root of 2 makes the diagonal, not its X or Y part, as long as the
    // arm: an arm of 10 gives d = 7.07, and each stroke is 20 long.
    const double d = arm / std::sqrt(2.0);
    return {centre + AcGeVector3d(d, -d, 0.0), centre + AcGeVector3d(-d, d, 0.0), centre + AcGeVector3d(d, d, 0.0),
            centre + AcGeVector3d(-d, -d, 0.0)};
}

// Converts a point between coordinate systems given by the host's integer codes, of which this
// file uses 0 for the WCS and 1 for the UCS.
AcGePoint3d vdutTrans(const AcGePoint3d& point, short from, short to)
{
    resbuf fromSystem{};
    fromSystem.restype = RTSHORT;
    fromSystem.resval.rint = from;
    resbuf toSystem{};
    toSystem.restype = RTSHORT;
    toSystem.resval.rint = to;
    const ads_point in = {point.x, point.y, point.z};
    // Starting from the input means a failed conversion, whose status is not looked at, gives back
    // the point unchanged instead of uninitialised numbers.
    ads_point out = {point.x, point.y, point.z};
    // The 0 marks the value as a point, so the UCS origin counts as well as its axes; a
    // displacement would only be turned.
    acedTrans(in, &fromSystem, &toSystem, 0, out);
    return AcGePoint3d(out[0], out[1], out[2]);
}

// Each drawing path ends in this conversion because acedGrDraw takes its points in the current
// UCS.
AcGePoint3d vdutWcsToUcs(const AcGePoint3d& point)
{
    return vdutTrans(point, 0, 1);
}

// A temporary vector between two UCS points, not highlighted.
void vdutLine(const AcGePoint3d& from, const AcGePoint3d& to, int color)
{
    const ads_point a = {from.x, from.y, from.z};
    const ads_point b = {to.x, to.y, to.z};
    acedGrDraw(a, b, color, 0);
}

// Joins opposite ends, so the two strokes pass through the centre; joining neighbours would draw
// sides of the square.
void vdutStrokes(const VdutCrossArms& arms, int color)
{
    vdutLine(arms.minus45, arms.at135, color);
    vdutLine(arms.at45, arms.at225, color);
}

// The cross about a UCS centre.
void vdutCrossAt(const AcGePoint3d& ucsCentre, double arm, int color, bool withSquare)
{
    const VdutCrossArms arms = vdutArmsAbout(ucsCentre, arm);
    vdutStrokes(arms, color);
    if (!withSquare)
        return;
    // The other two corners mix the coordinates of these two ends. About (0,0) with d = 7.07,
    // upper is (7.07, 7.07) and lower is (-7.07, -7.07), which gives upperLeft (-7.07, 7.07) and
    // lowerRight (7.07, -7.07).
    const AcGePoint3d& upper = arms.at45;
    const AcGePoint3d& lower = arms.at225;
    const AcGePoint3d upperLeft(lower.x, upper.y, ucsCentre.z);
    const AcGePoint3d lowerRight(upper.x, lower.y, ucsCentre.z);
    vdutLine(upper, upperLeft, color);
    vdutLine(lower, upperLeft, color);
    vdutLine(lowerRight, lower, color);
    vdutLine(lowerRight, upper, color);
}
} // namespace

void vdutCalculateCross(const AcGePoint3d& centre, AcArray<AcGePoint3d>& ends, double size)
{
    // The arms are laid out in the UCS, and each end is then converted back, so the cross lines up
    // with the user's axes although the results are WCS points.
    const VdutCrossArms arms = vdutArmsAbout(vdutWcsToUcs(centre), vdutArmLength(size));
    // Earlier contents are dropped, so the array holds just these four points on return.
    ends.setLogicalLength(0);
    ends.append(vdutTrans(arms.at225, 1, 0));
    ends.append(vdutTrans(arms.at135, 1, 0));
    ends.append(vdutTrans(arms.at45, 1, 0));
    ends.append(vdutTrans(arms.minus45, 1, 0));
}

void vdutDrawCross(const AcGePoint3d& centre, int color, double size, BOOL withSquare)
{
    vdutCrossAt(vdutWcsToUcs(centre), vdutArmLength(size), color, withSquare != FALSE);
}

void vdutDrawCrossByPolyline(AcDbPolyline* polyline, int crossColor, double size, BOOL withSegments,
                             int segmentColor)
{
    if (polyline == nullptr)
        return;
    // Read once before the loop, so all crosses of one call share the same length.
    const double arm = vdutArmLength(size);
    const double elevation = polyline->elevation();
    const unsigned int count = polyline->numVerts();
    // Gives a vertex as a UCS point, ready for both the cross and the segment drawing. The index
    // must be below count.
    auto vertex = [polyline, elevation](unsigned int index)
    {
        AcGePoint2d point;
        polyline->getPointAt(index, point);
        return vdutWcsToUcs(AcGePoint3d(point.x, point.y, elevation));
    };
    for (unsigned int i = 0; i < count; ++i)
    {
        const AcGePoint3d here = vertex(i);
        vdutCrossAt(here, arm, crossColor, false);
        // The last vertex has no successor here: with 4 vertices this draws 0-1, 1-2 and 2-3, and
        // the closing 3-0 is left to the check after the loop.
        if (withSegments && i + 1 < count)
            vdutLine(here, vertex(i + 1), segmentColor);
    }
    if (withSegments && count > 0 && polyline->isClosed())
        vdutLine(vertex(0), vertex(count - 1), segmentColor);
}

void vdutDrawCrossBy3dPolyline(AcDb3dPolyline* polyline, int color, double size)
{
    if (polyline == nullptr)
        return;
    const double arm = vdutArmLength(size);
    AcDbObjectIterator* vertices = polyline->vertexIterator();
    if (vertices == nullptr)
        return;
    for (vertices->start(); !vertices->done(); vertices->step())
    {
        AcDb3dPolylineVertex* vertex = nullptr;
        AcGePoint3d position;
        if (acdbOpenObject(vertex, vertices->objectId(), AcDb::kForRead) == Acad::eOk)
        {
            position = vertex->position();
            // Closed before drawing; only the copied position is needed from here on.
            vertex->close();
        }
        else if (const AcDb3dPolylineVertex* own = AcDb3dPolylineVertex::cast(vertices->entity()))
        {
            position = own->position(); // a polyline outside any database holds its vertices
        }
        else
        {
            continue;
        }
        vdutCrossAt(vdutWcsToUcs(position), arm, color, false);
    }
    // The caller of vertexIterator owns the iterator, so it is released here once the loop is
    // done.
    delete vertices;
}

void vdutDrawCrossByPoint3dArray(const AcArray<AcGePoint3d>& points, int color, double size)
{
    const double arm = vdutArmLength(size);
    for (int i = 0; i < points.length(); ++i)
    {
        // The arms are laid out before the conversion, unlike in vdutCrossAt, which starts from a
        // centre already in the UCS. Each end is therefore converted on its own.
        const VdutCrossArms world = vdutArmsAbout(points[i], arm);
        const VdutCrossArms shown = {vdutWcsToUcs(world.minus45), vdutWcsToUcs(world.at135),
                                     vdutWcsToUcs(world.at45), vdutWcsToUcs(world.at225)};
        vdutStrokes(shown, color);
    }
}
