// How an asymmetric parabolic vertical curve shows itself in its profile view: both parabolas
// sampled and clipped to the view's window with a direction arrow, its seven grips and what
// dragging each does, extents, and its export to plain polylines.

#include "VdDbProfileEntityCurveAsymmetric.h"

#include "VdDbProfileView.h"
#include "vdobGripGlyphs.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>
#include <cmath>

namespace vdDbProfileEntityCurveAsymmetricDraw
{
using Curve = VdDbProfileEntityCurveAsymmetric;
using GripData = VdDbProfileEntity::GripData;

// Every drawn part carries this selection marker.
constexpr Adesk::GsMarker kSelectionMarker = INT_MIN;

// Clips the segment to the box and draws what remains.
void drawClipped(AcGiWorldDraw* worldDraw, const AcGeBoundBlock2d& box, AcGePoint3d from, AcGePoint3d to)
{
    // The end points were passed by value, so clipping can move them without touching the caller's
    // samples. A result of 0 means that there is nothing to draw.
    if (vdstClipLine(box, from, to) == 0)
        return;
    const AcGePoint3d segment[2] = {from, to};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
}

// The parabola sampled at count stations, ends included, in drawing coordinates (no breaks).
void appendDrawingSamples(const VdGeParabola& parabola, int count, const VdDbProfileView& view,
                          AcGePoint3dArray& points)
{
    // The points are added to what the array already holds, which lets drawingPolyline chain both
    // parabolas. Callers that want just one of them empty the array first.
    AcGePoint2dArray samples;
    parabola.getSamplePointsProj(count, samples);
    for (int i = 0; i < samples.length(); ++i)
        points.append(view.transToAcad(samples[i], 0));
}

// Both parabolas, segmentCount + 2 samples each (the junction in both), in drawing coordinates.
AcGePoint3dArray drawingPolyline(const Curve& curve, const VdDbProfileView& view)
{
    // A segmentCount of 10 gives 12 samples and so 11 segments on each parabola. The joined array
    // then has 24 points, with the junction at positions 11 and 12 counted from 0.
    const int count = static_cast<int>(curve.segmentCount()) + 2;
    AcGePoint3dArray points;
    appendDrawingSamples(curve.parabola1(), count, view, points);
    appendDrawingSamples(curve.parabola2(), count, view, points);
    return points;
}

double sign(double value)
{
    // Zero counts as positive, so the result is never 0 and a grade multiplied by it is not lost.
    return value < 0.0 ? -1.0 : 1.0;
}

// The unit direction of travel of a parabola with the grade: (1, grade * sign(L)) normalised.
AcGeVector2d travel(double grade, double lengthProj)
{
    // The x part is positive for either sign of the length, so the vector points towards greater
    // stations. A grade of 0.05 on a length of -100 gives the direction of (1, -0.05).
    return AcGeVector2d(1.0, grade * sign(lengthProj)).normal();
}

// Of the two parabolas' closest points to p (within their spans), the nearer; the first's on a
// tie. first tells which parabola it lies on.
AcGePoint2d nearerClosest(const VdGeParabola& p1, const VdGeParabola& p2, const AcGePoint2d& p, bool& first)
{
    const AcGePoint2d c1 = p1.closestPointTo(p, 0);
    const AcGePoint2d c2 = p2.closestPointTo(p, 0);
    first = c1.distanceTo(p) <= c2.distanceTo(p);
    return first ? c1 : c2;
}

AcDbDatabase* workingDatabase()
{
    // The result can be null, so callers test it before using it.
    return acdbHostApplicationServices()->workingDatabase();
}

// The height of the current view (1 when it cannot be read).
double viewSize()
{
    // The value is accepted only when the call succeeded and the buffer holds a real, since
    // another type would make rreal meaningless. A real owns no memory, so nothing has to be
    // released.
    resbuf value{};
    if (acedGetVar(L"VIEWSIZE", &value) == RTNORM && value.restype == RTREAL)
        return value.resval.rreal;
    return 1.0;
}
} // namespace vdDbProfileEntityCurveAsymmetricDraw

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

void VdDbProfileEntityCurveAsymmetric::getSampleAcadPointsFormParabola1ByProj(int count,
                                                                             AcGePoint3dArray& points) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return;
    // The array is emptied once the view is open. When it cannot be opened the caller's array
    // stays as it was, so subGetGripPoints passes empty arrays and recognises failure by their
    // length.
    points.setLogicalLength(0);
    vdDbProfileEntityCurveAsymmetricDraw::appendDrawingSamples(parabola1(), count, *view, points);
}

void VdDbProfileEntityCurveAsymmetric::getSampleAcadPointsFormParabola2ByProj(int count,
                                                                             AcGePoint3dArray& points) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return;
    // As for the first parabola, an unopened view leaves the array untouched. The first sample
    // here is the junction, which is also the last sample of the first parabola.
    points.setLogicalLength(0);
    vdDbProfileEntityCurveAsymmetricDraw::appendDrawingSamples(parabola2(), count, *view, points);
}

Adesk::Boolean VdDbProfileEntityCurveAsymmetric::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbProfileEntityCurveAsymmetricDraw;
    assertReadEnabled();
    const AcGiRegenType type = worldDraw->regenType();
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    // Without its view the curve has no place in the drawing. Returning kTrue with nothing drawn
    // tells the graphics system that no drawing per viewport is to follow.
    if (view.openStatus() != Acad::eOk || view->useFaults() != 0)
        return Adesk::kTrue;
    const AcGeBoundBlock2d box = view->acadBound();
    const AcGePoint3dArray points = drawingPolyline(*this, *view);

    // Traits apply to the geometry sent after them, so they are set before the first segment, and
    // the arrow is drawn with them too.
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    traits.setSelectionMarker(kSelectionMarker);
    // Clipping one segment at a time lets a curve that leaves the window and comes back show as
    // separate stretches. The test on i + 1 also covers an empty array.
    for (int i = 0; i + 1 < points.length(); ++i)
        drawClipped(worldDraw, box, points[i], points[i + 1]);
    if (isArrowVisible() != 0)
        drawArrow(worldDraw, *view, box);
    return Adesk::kTrue;
}

// An open triangle at the middle of the curve's length, 8.5 % of it long and 2.4 % wide, its
// tip ahead of the middle in the direction of the curve.
void VdDbProfileEntityCurveAsymmetric::drawArrow(AcGiWorldDraw* worldDraw, const VdDbProfileView& view,
                                                 const AcGeBoundBlock2d& box) const
{
    using namespace vdDbProfileEntityCurveAsymmetricDraw;
    const VdGeParabola p1 = parabola1();
    const VdGeParabola p2 = parabola2();
    const AcGePoint2d s = startStationElevation();
    const AcGePoint2d e = endStationElevation();
    const AcGeVector2d chord = e - s;
    const double full = lengthFull();
    // A curve 200 long gets an arrow 17 long with a half width of 2.4.
    const double length = full * 8.5 / 100.0;
    const double halfWidth = full * 1.2 / 100.0;
    // A chord of zero length has no direction to normalise. The negated comparison also stops a
    // length that is not a number.
    if (chord.length() == 0.0 || !(length > 0.0))
        return;
    double len1 = 0.0;
    double len2 = 0.0;
    p1.getDistAtParam(m_lengthProj1, len1, 1);
    p2.getDistAtParam(m_lengthProj2, len2, 1);
    AcGePoint2d middle;
    // Half the total arc length is measured on the parabola that contains it. With 120 and 80 the
    // middle is 100 along the first. With 80 and 120 it is (120 - 80) / 2 = 20 past the junction
    // on the second.
    if (len1 > len2)
        p1.getPointAtDist((len1 + len2) / 2.0, middle, 1);
    else
        p2.getPointAtDist((len2 - len1) / 2.0, middle, 1);

    const double d = e.x < s.x ? -1.0 : 1.0;
    const AcGeVector2d u = chord.normal();
    bool onFirst = true;
    // Stepping along the chord generally leaves the curve, so the point is brought back to the
    // nearer parabola. onFirst records which one, because the grade at the tip has to come from
    // the same parabola.
    const AcGePoint2d tip = nearerClosest(p1, p2, middle + u * (d * length / 2.0), onFirst);
    const VdGeParabola& on = onFirst ? p1 : p2;
    const AcGeVector2d t = travel(on.gradeAtPoint(tip), on.lengthProj());
    bool tailOnFirst = true;
    const AcGePoint2d tail = nearerClosest(p1, p2, middle - u * (d * length / 2.0), tailOnFirst);
    // For a curve running to greater stations, back lies one arrow length behind the tip along the
    // tangent and tail lies behind the middle on the curve. Taking the base halfway between them
    // makes the arrow follow the bend in part.
    const AcGePoint2d back = tip - t * (d * length);
    const AcGePoint2d base = tail + (back - tail) / 2.0;
    const AcGeVector2d axis = tip - base;
    if (axis.length() == 0.0)
        return;
    AcGeVector3d w = vdpfGetAcadVector(axis.normal(), ownerView());
    // The quarter turn is made after the conversion to drawing coordinates. A right angle in
    // station and elevation does not stay one if the view scales the two axes differently.
    w = AcGeVector3d(-w.y, w.x, 0.0) * halfWidth;
    const AcGePoint3d baseDrawing = view.transToAcad(base, 0);
    const AcGePoint3d tipDrawing = view.transToAcad(tip, 0);
    // The sides are clipped one by one like the curve's segments, so an arrow at the window's edge
    // is shown in part.
    drawClipped(worldDraw, box, tipDrawing, baseDrawing + w);
    drawClipped(worldDraw, box, baseDrawing + w, baseDrawing - w);
    drawClipped(worldDraw, box, baseDrawing - w, tipDrawing);
}

// ---------------------------------------------------------------------------------------------
// Grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                     const double /*curViewUnitSize*/,
                                                                     const int /*gripSize*/,
                                                                     const AcGeVector3d& /*curViewDir*/,
                                                                     const int /*bitflags*/) const
{
    using namespace vdDbProfileEntityCurveAsymmetricDraw;
    assertReadEnabled();
    {
        // The view is needed here just for the checks and closes with this block. The sampling
        // functions below open it again for themselves.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return view.openStatus();
        if (view->useFaults() != 0)
            return Acad::eNotImplementedYet;
    }
    AcGePoint3dArray p;
    AcGePoint3dArray q;
    // Three samples are the start, the point halfway by station and the end. p[2] and q[0] are
    // both the junction, which is why q[0] gets no grip below.
    getSampleAcadPointsFormParabola1ByProj(3, p);
    getSampleAcadPointsFormParabola2ByProj(3, q);
    // No grips are offered when sampling failed. The status is still eOk, so this is not reported
    // as an error.
    if (p.length() != 3 || q.length() != 3)
        return Acad::eOk;
    const double h = viewSize();
    const AcDbObjectId viewId = ownerView();
    // The drawing image of a unit tangent, h / 100 long.
    const auto image = [&](double grade, double lengthProj) {
        AcGeVector3d v = vdpfGetAcadVector(travel(grade, lengthProj), viewId);
        const double length = v.length();
        // A vector of zero length is returned as it is, since scaling it would divide by zero.
        return length > 0.0 ? v * (h / 100.0 / length) : v;
    };
    // The size follows the height of the current view, so the slide grips keep their distance on
    // screen when grips are built at another zoom. At a view height of 500 the vectors are 5 long.
    const AcGeVector3d vStart = image(m_gradeIn, m_lengthProj1);
    const AcGeVector3d vEnd = image(m_gradeOut, m_lengthProj2);

    const auto offer = [&](int kind, const wchar_t* caption, const AcGePoint3d& point,
                           const AcGeVector2d& direction) {
        // The record goes both to the grip and, through grip_create, into m_gripData, which is
        // what later frees it.
        grips.append(grip_create(point, new GripData(kind, caption, direction)));
    };
    const AcGeVector2d none(0.0, 0.0);
    const wchar_t* const intermediate = L"Изменить положение промежуточной точки дуги";
    offer(kGripStart, L"Изменить положение начальной точки дуги", p[0], none);
    offer(kGripMiddle1, intermediate, p[1], none);
    offer(kGripJunction, L"Изменить положение средней точки дуги", p[2], none);
    offer(kGripMiddle2, intermediate, q[1], none);
    offer(kGripEnd, L"Изменить положение конечной точки дуги", q[2], none);
    // The slide grip stands twice the vector's length before the start, 2 % of the view's height,
    // so that it does not cover the grip on the start itself. The direction points away from the
    // curve, and the end's slide grip mirrors this.
    offer(kGripSlideStart, L"Перемещение начальной точки по дуге", p[0] - vStart * 2.0,
          AcGeVector2d(-vStart.x, -vStart.y));
    offer(kGripSlideEnd, L"Перемещение конечной точки по дуге", q[2] + vEnd * 2.0, AcGeVector2d(vEnd.x, vEnd.y));
    return Acad::eOk;
}

// The grip's application data is the same pointer that m_gripData keeps. The record must outlive
// the grip, because the callbacks and subMoveGripPointsAt read it through that pointer.
AcDbGripData* VdDbProfileEntityCurveAsymmetric::grip_create(const AcGePoint3d& point, GripData* record) const
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(grip_worldDraw);
    grip->setToolTipFunc(grip_toolTipFunc);
    m_gripData.append(record);
    return grip;
}

// A static callback: all it knows of the curve comes from the record in the grip's application
// data. A grip without a record is not drawn here.
bool VdDbProfileEntityCurveAsymmetric::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw,
                                                      const AcDbObjectId& entityId,
                                                      AcDbGripOperations::DrawType type,
                                                      AcGePoint3d* imageGripPoint, double gripSize)
{
    const auto* record = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return false;
    const int kind = record->kind();
    // The slide grips get their own glyph, turned to the direction stored when the grip was made.
    if (kind == kGripSlideStart || kind == kGripSlideEnd)
        return vdobGripWorldDraw(4, grip, worldDraw, entityId, type, imageGripPoint, gripSize, record->direction());
    // The range test depends on the numeric order of the grip kinds. A new kind has to be placed
    // with this in mind, or it will be drawn with this glyph or not at all.
    if (kind >= kGripStart && kind <= kGripJunction)
        return vdobGripWorldDraw(1, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
    return false;
}

const ACHAR* VdDbProfileEntityCurveAsymmetric::grip_toolTipFunc(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    // The returned text belongs to the record, so it is valid for as long as m_gripData keeps that
    // record.
    return record != nullptr ? record->toolTip() : nullptr;
}

void VdDbProfileEntityCurveAsymmetric::subGripStatus(const AcDb::GripStat status)
{
    // The records are freed on this status alone. On other statuses the grips may still be in use
    // and point to them.
    if (status == AcDb::kGripsToBeDeleted)
        deleteGripData(m_gripData);
}

// The grips arrive as the records made in subGetGripPoints, and each kind selects what the drag
// changes. The work is done on copies of both parabolas, and the entity changes once, in the call
// of set after the loop. That call takes the whole first parabola but just the end point of the
// second.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                        const AcGeVector3d& offset,
                                                                        const int /*bitflags*/)
{
    assertWriteEnabled();
    // The drag is converted as a vector, so the origin of the view does not enter into it.
    const AcGeVector2d d = vdpfGetStElVector(offset, ownerView());
    VdGeParabola p1 = parabola1();
    VdGeParabola p2 = parabola2();
    AcGePoint2dArray a;
    AcGePoint2dArray b;
    p1.getSamplePointsProj(3, a);
    p2.getSamplePointsProj(3, b);
    if (a.length() != 3 || b.length() != 3)
        return Acad::eOk;
    // The limits themselves are excluded: two of the three points at one station do not define a
    // parabola. A drag that goes too far is ignored rather than cut back to the limit.
    const auto strictlyBetween = [](double x, double low, double high) { return low < x && x < high; };

    // Several grips can move in one call. Each case works on the parabolas and points as the
    // earlier ones left them.
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        switch (record->kind())
        {
        case kGripSlideStart:
        {
            // The dragged point is brought back to the first parabola with its continuation
            // allowed, so the start can slide inwards as well as outwards.
            a[0] = p1.closestPointTo(a[0] + d, 1);
            const double offsetIn = a[0].x - p1.basePoint().x;
            // The junction and the grade there stay, while the start takes the grade of the
            // parabola at its new place. From a length of 100, a slide of 30 inwards leaves 70,
            // and one of 20 outwards gives 120.
            p1 = VdGeParabola(a[0], p1.gradeAtParam(offsetIn), p1.gradeOut(), p1.lengthProj() - offsetIn);
            break;
        }
        case kGripSlideEnd:
        {
            b[2] = p2.closestPointTo(b[2] + d, 1);
            const double offsetOut = b[2].x - b[0].x;
            // The grade has to be read while the old length is still set. With 0 in, 0.02 out and
            // a length of 40, sliding to 60 gives 0.03. Setting the length first would give 0.02
            // and bend the curve.
            p2.setGradeOut(p2.gradeAtParam(offsetOut));
            p2.setLengthProj(offsetOut);
            break;
        }
        case kGripStart:
            // The start has to stay before the junction. The new first parabola passes through the
            // moved start and the old middle and junction, so its grade at the junction generally
            // changes.
            if (a[0].x + d.x < a[2].x)
            {
                a[0] += d;
                p1 = VdGeParabola(a[0], a[1], a[2]);
            }
            break;
        case kGripEnd:
            // The end has to stay beyond the junction. Of the parabola built here, the end point
            // is what reaches set.
            if (b[2].x + d.x > b[0].x)
            {
                b[2] += d;
                p2 = VdGeParabola(b[0], b[1], b[2]);
            }
            break;
        case kGripMiddle1:
            if (strictlyBetween(a[1].x + d.x, a[0].x, a[2].x))
            {
                a[1] += d;
                p1 = VdGeParabola(a[0], a[1], a[2]);
            }
            break;
        case kGripMiddle2:
            if (strictlyBetween(b[1].x + d.x, b[0].x, b[2].x))
            {
                b[1] += d;
                p2 = VdGeParabola(b[0], b[1], b[2]);
                // The first parabola from its start to the junction, ending with the second's
                // new grade in.
                const double m = p2.gradeIn() * (p2.lengthProj() < 0.0 ? -1.0 : 1.0);
                // The rise of a parabola is its length times the mean of its end grades, which
                // gives the grade in as 2 * rise / length - m. For a rise of 3 over 100 and m =
                // 0.01 it is 0.06 - 0.01 = 0.05, and the mean 0.03 over 100 is 3 again. This
                // carries the drag into p1, because set does not receive the second parabola's
                // grades.
                const AcGePoint2d start = p1.basePoint();
                const double length = b[0].x - start.x;
                // With no distance between start and junction the formula would divide by zero, so
                // p1 is kept.
                if (length != 0.0)
                    p1 = VdGeParabola(start, 2.0 * (b[0].y - start.y) / length - m, m, length);
            }
            break;
        case kGripJunction:
            // The junction may move between the start and the end of the whole curve. p2 is not
            // rebuilt, since its end point, all that set takes from it, has not moved.
            if (strictlyBetween(a[2].x + d.x, a[0].x, b[2].x))
            {
                a[2] += d;
                p1 = VdGeParabola(a[0], a[1], a[2]);
            }
            break;
        default:
            break;
        }
    }
    set(p1, p2.endPoint());
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Extents and plain entities
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetGeomExtents(AcDbExtents& extents) const
{
    // Between its ends a parabola turns only where its grade is zero, so the ends, the junction
    // and these turning points bound it in station and elevation. The whole curve counts,
    // including parts that drawing clips at the view's window.
    assertReadEnabled();
    const AcDbObjectId viewId = ownerView();
    const VdGeParabola p1 = parabola1();
    const VdGeParabola p2 = parabola2();
    const auto add = [&](const AcGePoint2d& point) { extents.addPoint(vdpfGetAcadPoint(point, viewId)); };
    // A parabola's zero-grade point counts only inside its span (none for equal grades).
    const auto addTop = [&](const VdGeParabola& parabola, double gradeIn, double gradeOut) {
        if (gradeIn == gradeOut)
            return;
        // The offset where the linear grade reaches zero. With 0.04 in, -0.01 out and a length of
        // 100 it is 4 / 0.05 = 80.
        const double t = gradeIn * parabola.lengthProj() / (gradeIn - gradeOut);
        const double length = parabola.lengthProj();
        // The minimum and maximum with 0 make the test hold for a negative length too, where the
        // span runs from the length up to 0.
        if (std::isfinite(t) && t >= std::min(0.0, length) && t <= std::max(0.0, length))
            add(parabola.pointAtLengthProj(t));
    };
    add(m_start);
    addTop(p1, m_gradeIn, m_gradeMiddle);
    add(p1.endPoint());
    addTop(p2, m_gradeMiddle, m_gradeOut);
    add(p2.endPoint());
    return Acad::eOk;
}

// The curve is exported in full, neither clipped to the view's window nor given its arrow. The
// polyline is new and belongs to no database, so the caller takes it over from the array.
bool VdDbProfileEntityCurveAsymmetric::model2d(AcArray<void*>& entities) const
{
    using namespace vdDbProfileEntityCurveAsymmetricDraw;
    assertReadEnabled();
    AcGePoint3dArray points;
    {
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return false;
        points = drawingPolyline(*this, *view);
    }
    auto* polyline = new AcDbPolyline;
    // A bulge of 0 makes each segment straight. The junction occurs twice among the points and so
    // becomes two vertices at one place.
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0,
                              -1.0);
    polyline->setElevation(0.0);
    polyline->setPropertiesFrom(this);
    // This has to follow setPropertiesFrom, which copies this entity's linetype as well and would
    // otherwise undo it. Without a working database the copied linetype stays.
    if (AcDbDatabase* db = workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

bool VdDbProfileEntityCurveAsymmetric::model3d(AcArray<void*>& entities) const
{
    using namespace vdDbProfileEntityCurveAsymmetricDraw;
    assertReadEnabled();
    AcGePoint3dArray points;
    {
        // The block closes the view as soon as the points are taken, before the new entity is
        // made.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return false;
        points = drawingPolyline(*this, *view);
    }
    // The same points as in model2d, but each vertex keeps its own z instead of sharing one
    // elevation. The simple type passes straight through the points, and false leaves the polyline
    // open.
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, false);
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the entity answers as any entity
// ---------------------------------------------------------------------------------------------

void VdDbProfileEntityCurveAsymmetric::getEcs(AcGeMatrix3d& retVal) const
{
    // This and the three queries below add nothing but the check for read access and pass on the
    // base class's answer.
    assertReadEnabled();
    AcDbEntity::getEcs(retVal);
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                                AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return AcDbEntity::subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDbProfileEntityCurveAsymmetric::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return AcDbEntity::subSubentPtr(id);
}

Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                                          AcDbEntity*& entity) const
{
    assertReadEnabled();
    // On success entity is a new object that the caller has to add to a database or delete.
    return AcDbEntity::subGetTransformedCopy(xform, entity);
}
