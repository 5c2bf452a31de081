// How a circular vertical curve shows itself: segmentCount straight segments carried through
// its owner view and clipped to the view's window, a direction arrow, plain-entity models,
// explode and the LIST text.

#include "VdDbProfileEntityCurveCircular.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdGiWorldDraw.h"
#include "vdagFunctions.h"
#include "vddbFunctions.h"
#include "vdgeFunctions.h"
#include "vdpfFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace vdDbProfileEntityCurveCircularDraw
{
// Every drawn part carries this selection marker.
constexpr Adesk::GsMarker kSelectionMarker = INT_MIN;

// Clips the segment to the box and draws what remains.
void drawClipped(AcGiWorldDraw* worldDraw, const AcGeBoundBlock2d& box, AcGePoint3d from, AcGePoint3d to)
{
    // The ends arrive by value, so clipping works on local copies and the sample points that
    // neighbouring segments share keep their full extent. A zero result leaves nothing to draw.
    if (vdstClipLine(box, from, to) == 0)
        return;
    const AcGePoint3d segment[2] = {from, to};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
}

// The sample arc's points in drawing coordinates (no breaks).
AcGePoint3dArray drawingSamples(const AcGeCircArc2d& arc, int count, const VdDbProfileView& view)
{
    // Each sample is carried through the view on its own, so the polyline follows the view's
    // mapping even where a circle would not stay a circle in the drawing.
    AcGePoint2dArray samples;
    arc.getSamplePoints(count, samples);
    AcGePoint3dArray points;
    for (int i = 0; i < samples.length(); ++i)
        points.append(view.transToAcad(samples[i], 0));
    return points;
}

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}
} // namespace vdDbProfileEntityCurveCircularDraw

Adesk::Boolean VdDbProfileEntityCurveCircular::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbProfileEntityCurveCircularDraw;
    assertReadEnabled();
    const AcGiRegenType type = worldDraw->regenType();
    // kFalse reports the world drawing as incomplete, whereas the kTrue returned below, even when
    // nothing was drawn, says that no viewport-dependent drawing is needed.
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    // A circular curve is not drawn in a view cut by breaks.
    if (view->useFaults() != 0)
        return Adesk::kTrue;
    const AcGeBoundBlock2d box = view->acadBound();
    // n segments need n + 1 points: with m_segmentCount 32, 33 samples give 32 segments.
    const AcGePoint3dArray points = drawingSamples(curve(), static_cast<int>(m_segmentCount) + 1, *view);

    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Traits apply to geometry issued after them, so they are set before the first segment and
    // still hold for the arrow.
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    traits.setSelectionMarker(kSelectionMarker);
    // Comparing i + 1 with the length keeps both indices valid and draws nothing for zero or one
    // sample. Clipping per segment keeps the inner parts of a curve that leaves the window and
    // returns.
    for (int i = 0; i + 1 < points.length(); ++i)
        drawClipped(worldDraw, box, points[i], points[i + 1]);
    if (isArrowVisible() != 0)
        drawArrow(worldDraw, *view, box);
    return Adesk::kTrue;
}

// An open triangle on the middle of the curve, 8.5 % of its length long and 2.4 % wide, its tip
// ahead of the middle towards the end.
void VdDbProfileEntityCurveCircular::drawArrow(AcGiWorldDraw* worldDraw, const VdDbProfileView& view,
                                               const AcGeBoundBlock2d& box) const
{
    using namespace vdDbProfileEntityCurveCircularDraw;
    // For a curve 200 long, m is 17 and h is 2.4; h is half the width, since the base runs from a
    // + n to a - n.
    const double length = lengthFull();
    const double m = length / 100.0 * 8.5;
    const double h = length / 100.0 * 1.2;
    const AcGeVector2d chord = m_end - m_start;
    // A zero chord has no direction to normalise. The negated comparison also rejects a length
    // that is not a number.
    if (chord.length() == 0.0 || !(m > 0.0))
        return;
    const AcGeVector2d u = chord.normal();
    const AcGePoint2d middle = middlePoint();
    AcDbArc arc;
    getDbArc(arc);
    const auto on = [](const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); };
    // These aiming points lie on a line along the chord, so the closest-point calls below bring
    // them onto the arc. p1 becomes the tip and p2 marks the arc behind it.
    const AcGePoint2d ahead = middle + u * (m / 2.0);
    const AcGePoint2d behind = middle - u * (m / 2.0);
    AcGePoint3d closest1;
    AcGePoint3d closest2;
    if (arc.getClosestPointTo(AcGePoint3d(ahead.x, ahead.y, 0.0), closest1) != Acad::eOk ||
        arc.getClosestPointTo(AcGePoint3d(behind.x, behind.y, 0.0), closest2) != Acad::eOk)
        return;
    const AcGePoint2d p1 = on(closest1);
    const AcGePoint2d p2 = on(closest2);
    AcGeVector3d derivative;
    if (arc.getFirstDeriv(closest1, derivative) != Acad::eOk || derivative.length() == 0.0)
        return;
    AcGeVector2d d(derivative.x, derivative.y);
    d.normalize();
    // Back towards the start: the arc runs counter-clockwise, the curve clockwise or not.
    const AcGeVector2d v = m_clockWise != 0 ? d : -d;
    // t lies m back from the tip along the tangent, while p2 lies on the arc. Taking the midpoint
    // of the two as the base makes the arrow lean with the curve.
    const AcGePoint2d t = p1 + v * m;
    const AcGePoint2d base = t + (p2 - t) * 0.5;
    const AcGeVector2d w = (p1 - base).normal();
    // The axis becomes a drawing direction before it is turned by 90 degrees. Turning it in
    // profile coordinates would lose the right angle in a view that scales stations and elevations
    // differently.
    AcGeVector3d n = vdpfGetAcadVector(w, ownerView());
    n = AcGeVector3d(-n.y, n.x, 0.0) * h;
    const AcGePoint3d a = view.transToAcad(base, 0);
    const AcGePoint3d tip = view.transToAcad(p1, 0);
    drawClipped(worldDraw, box, tip, a + n);
    drawClipped(worldDraw, box, a + n, a - n);
    drawClipped(worldDraw, box, a - n, tip);
}

// Supplies the vertices of both models. It does not clip to the window, so the models extend
// beyond it where the curve does.
bool VdDbProfileEntityCurveCircular::drawingPolyline(AcGePoint3dArray& points) const
{
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return false;
    points =
        vdDbProfileEntityCurveCircularDraw::drawingSamples(curve(), static_cast<int>(m_segmentCount), *view);
    return true;
}

// The new polyline belongs to no database, and its pointer is handed over in entities; nothing
// here closes or frees it. A false return appends nothing.
bool VdDbProfileEntityCurveCircular::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    if (!drawingPolyline(points))
        return false;
    auto* polyline = new AcDbPolyline;
    // This copy includes the linetype, so it has to come before the continuous linetype is set, or
    // it would overwrite it.
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbProfileEntityCurveCircularDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0,
                              -1.0);
    if (m_start.isEqualTo(m_end, AcGeContext::gTol))
        polyline->setClosed(true);
    polyline->setElevation(0.0);
    entities.append(polyline);
    return true;
}

bool VdDbProfileEntityCurveCircular::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    if (!drawingPolyline(points))
        return false;
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, isClosed());
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbProfileEntityCurveCircularDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

// Replays the drawing of a clone into a recorder and collects the result, so the pieces are the
// clipped segments, plus the arrow when visible, rather than one arc.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        // The braces end the recorder's life before the clone it has drawn is deleted, so the
        // entities must be fetched inside them.
        VdGiWorldDraw recorder(const_cast<VdDbProfileEntityCurveCircular*>(this));
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

void VdDbProfileEntityCurveCircular::subList() const
{
    assertReadEnabled();
    VdDbStyleCurve::subList();
    AcDbDatabase* db = vdDbProfileEntityCurveCircularDraw::workingDatabase();
    // Drawing coordinates, length and radius use the drawing's LUPREC, or four decimals without a
    // working database.
    const int decimals = db != nullptr ? db->luprec() : 4;

    acutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :");
    // Stations need the owner view's alignment; without it the station/elevation block is left out.
    if (VdDbAlignment* alignment = VdDbProfileEntity::alignment())
    {
        const auto line = [alignment](const wchar_t* format, const AcGePoint2d& point)
        {
            acutPrintf(format,
                       static_cast<const wchar_t*>(vddbStationToString(point.x, alignment, 1, nullptr)),
                       static_cast<const wchar_t*>(vdagElevationToString(point.y, 1)));
        };
        line(L"\n\tНачальная точка:\t\t %s,\t%s", m_start);
        line(L"\n\tКонечная точка: \t\t %s,\t%s", m_end);
        line(L"\n\tЦентральная точка:    %s,\t%s", m_center);
        // The lambda uses this pointer for every station, so the alignment is closed only after
        // the last line is printed.
        alignment->close();
    }
    AcGePoint3d start;
    AcGePoint3d end;
    AcGePoint3d center;
    if (getAcadPoints(start, end, center) == Acad::eOk)
    {
        acutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :");
        // Each %.*f consumes a precision and then a value, so decimals must precede every number:
        // with 2, 12.3456 prints as 12.35.
        acutPrintf(L"\n\tНачальная точка:\t\t %.*f,\t%.*f", decimals, start.x, decimals, start.y);
        acutPrintf(L"\n\tКонечная точка: \t\t %.*f,\t%.*f", decimals, end.x, decimals, end.y);
        acutPrintf(L"\n\tЦентральная точка:    %.*f,\t%.*f", decimals, center.x, decimals, center.y);
    }
    acutPrintf(L"\n");
    acutPrintf(L"\n\tДлина:          \t\t %.*f", decimals, lengthFull());
    acutPrintf(L"\n\tРадиус:         \t\t %.*f", decimals, radius());
    acutPrintf(L"\n\tНачальный угол: \t\t %s",
               static_cast<const wchar_t*>(vdpfGradeToString(startGrade(), 1)));
    acutPrintf(L"\n\tКонечный угол:  \t\t %s", static_cast<const wchar_t*>(vdpfGradeToString(endGrade(), 1)));
}
