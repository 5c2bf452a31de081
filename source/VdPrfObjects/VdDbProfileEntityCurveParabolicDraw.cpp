// How a parabolic vertical curve shows itself in its owner view: segmentCount + 1 straight
// segments through segmentCount + 2 samples equally spaced in station, clipped to the view's
// window, a direction arrow on its middle, and the same samples as plain polylines.

#include "VdDbProfileEntityCurveParabolic.h"

#include "VdDbProfileView.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>
#include <cmath>

namespace vdDbProfileEntityCurveParabolicDraw
{
// Every drawn part carries this selection marker.
constexpr Adesk::GsMarker kSelectionMarker = INT_MIN;

// Clips the segment to the box and draws what remains.
void drawClipped(AcGiWorldDraw* worldDraw, const AcGeBoundBlock2d& box, AcGePoint3d from, AcGePoint3d to)
{
    // A result of 0 means that nothing of the segment is inside the box. The end points are passed
    // by value, so clipping one segment cannot disturb the samples shared with its neighbour.
    if (vdstClipLine(box, from, to) == 0)
        return;
    const AcGePoint3d segment[2] = {from, to};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
}

AcGePoint3dArray samplesIn(const VdGeParabola& curve, long segmentCount, const VdDbProfileView& view)
{
    AcGePoint2dArray samples;
    // The two extra samples are the ends of the curve: a count of 0 still gives one straight
    // segment from start to end, and 8 gives 10 samples and 9 segments.
    curve.getSamplePointsProj(static_cast<int>(segmentCount) + 2, samples);
    AcGePoint3dArray points;
    for (int i = 0; i < samples.length(); ++i)
        points.append(view.transToAcad(samples[i], 0));
    return points;
}

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}
} // namespace vdDbProfileEntityCurveParabolicDraw

bool VdDbProfileEntityCurveParabolic::drawingSamples(AcGePoint3dArray& points) const
{
    // Serves model2d and model3d. If the view cannot be opened, false is returned and points is
    // left alone. subWorldDraw opens the view itself because it also needs the window and the
    // break setting.
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return false;
    points = vdDbProfileEntityCurveParabolicDraw::samplesIn(parabola(), m_segmentCount, *view);
    return true;
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbProfileEntityCurveParabolicDraw;
    assertReadEnabled();
    const AcGiRegenType type = worldDraw->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    // Returning kTrue tells the graphics system that the entity is finished and needs no
    // per-viewport drawing. Without its view the curve has no place in the drawing, so it ends
    // here with nothing drawn.
    if (view.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    // A parabola is not drawn in a view cut by breaks.
    if (view->useFaults() != 0)
        return Adesk::kTrue;
    const AcGeBoundBlock2d box = view->acadBound();
    const AcGePoint3dArray points = samplesIn(parabola(), m_segmentCount, *view);

    // Traits apply to the geometry that follows, so they must be set before the first segment. The
    // arrow is drawn under the same settings.
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    traits.setSelectionMarker(kSelectionMarker);
    for (int i = 0; i + 1 < points.length(); ++i)
        drawClipped(worldDraw, box, points[i], points[i + 1]);
    if (isArrowVisible() != 0)
        drawArrow(worldDraw, *view, box);
    return Adesk::kTrue;
}

// An open triangle on the middle of the curve (by arc length), 8.5 % of the arc length long and
// 2.4 % wide, its tip towards increasing station.
void VdDbProfileEntityCurveParabolic::drawArrow(AcGiWorldDraw* worldDraw, const VdDbProfileView& view,
                                                const AcGeBoundBlock2d& box) const
{
    using namespace vdDbProfileEntityCurveParabolicDraw;
    const VdGeParabola curve = parabola();
    const double f = lengthFull();
    const AcGePoint2d start = m_start;
    const AcGePoint2d end = endStationElevation();
    const AcGeVector2d chord = end - start;
    // Written as a negated comparison so that NaN leaves here too. A chord of zero length has no
    // direction to normalise below.
    if (!(f > 0.0) || !std::isfinite(f) || chord.length() == 0.0)
        return;
    AcGePoint2d middle;
    curve.getPointAtDist(f / 2.0, middle, 1);
    const AcGeVector2d u = chord.normal();
    // The chord runs from start to end, so on a curve with decreasing station the sign turns it
    // round towards increasing station.
    const double b = start.x > end.x ? -1.0 : 1.0;
    const double e = f * 0.085;
    // Both points are half an arrow length from the middle along the chord and are then pulled
    // onto the curve. With an arc length of 200, e is 17 and each step is 8.5.
    const AcGePoint2d tip = curve.closestPointTo(middle + u * (b * e / 2.0), 0);
    const AcGePoint2d back = curve.closestPointTo(middle - u * (b * e / 2.0), 0);
    AcGeVector2d t(1.0, curve.gradeAtParam(tip.x - start.x));
    if (m_lengthProj < 0.0)
        t.y = -t.y;
    t.normalize();
    // On a curve with increasing station, the base lies halfway between the back point on the
    // curve and the point one arrow length behind the tip along its tangent. The arrow thus
    // follows the bend instead of pointing purely along chord or tangent.
    const AcGePoint2d base = back + ((tip - t * (e * b)) - back) / 2.0;
    const AcGeVector2d axis = tip - base;
    if (axis.length() == 0.0)
        return;
    const AcGeVector3d a = vdpfGetAcadVector(axis.normal(), ownerView());
    // Turning the axis by 90 degrees gives the direction across the arrow. The factor is half the
    // width: an arc length of 200 gives 2.4 to each side of the base.
    const AcGeVector3d p = AcGeVector3d(-a.y, a.x, 0.0) * (f * 0.012);
    const AcGePoint3d T = view.transToAcad(tip, 0);
    const AcGePoint3d D = view.transToAcad(base, 0);
    // The three sides are clipped one by one, so an arrow at the edge of the window keeps the
    // parts that are inside.
    drawClipped(worldDraw, box, T, D + p);
    drawClipped(worldDraw, box, D + p, D - p);
    drawClipped(worldDraw, box, D - p, T);
}

bool VdDbProfileEntityCurveParabolic::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    if (!drawingSamples(points))
        return false;
    // The caller takes ownership through the array. Unlike the screen drawing, the polyline runs
    // through all samples without clipping to the window or a test for breaks.
    auto* polyline = new AcDbPolyline;
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0,
                              -1.0);
    polyline->setElevation(0.0);
    // The order matters: the properties taken over include the curve's linetype, which the
    // continuous one then replaces. Without a working database the curve's linetype remains.
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbProfileEntityCurveParabolicDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

bool VdDbProfileEntityCurveParabolic::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    if (!drawingSamples(points))
        return false;
    // The samples go in with their z values, which model2d drops. The polyline is open and not
    // smoothed, and it too passes to the caller.
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbProfileEntityCurveParabolicDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}
