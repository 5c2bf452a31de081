// How a tangent shows itself: the segment between the drawing points of its ends (through its
// owner view, no breaks) clipped to the view's window, with a direction arrow at the middle of
// the whole segment; plain-entity models, explode and the LIST text.
//
// The arrow is an open triangle 8.5 % of the drawn length long and 2.4 % wide, its tip ahead of
// the middle towards the end.

#include "VdDbProfileEntityTangent.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdGiWorldDraw.h"
#include "vdagFunctions.h"
#include "vddbFunctions.h"
#include "vdgeFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>

namespace vdDbProfileEntityTangentDraw
{
// Every drawn part carries this selection marker.
constexpr Adesk::GsMarker kSelectionMarker = INT_MIN;

// Clips the segment to the box and draws what remains; false when nothing does.
bool drawClipped(AcGiWorldDraw* worldDraw, const AcGeBoundBlock2d& box, AcGePoint3d from, AcGePoint3d to)
{
    // The points arrive by value, so clipping shortens only these local copies and the caller's
    // points keep their full length.
    if (vdstClipLine(box, from, to) == 0)
        return false;
    const AcGePoint3d segment[2] = {from, to};
    worldDraw->geometry().polyline(2, segment, nullptr, -1);
    return true;
}

// May give null, so callers test the result before using it.
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}
} // namespace vdDbProfileEntityTangentDraw

// Works in drawing coordinates throughout: both ends go through the owner view first, and its
// window then cuts the result. Apart from an unsuitable regeneration type, each early exit answers
// kTrue, because drawing nothing is then the finished result.
Adesk::Boolean VdDbProfileEntityTangent::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    using namespace vdDbProfileEntityTangentDraw;
    assertReadEnabled();
    const AcGiRegenType type = worldDraw->regenType();
    // Relies on the order of the regeneration type enumeration: a value outside this range draws
    // nothing and answers kFalse.
    if (type < kAcGiStandardDisplay || type > kAcGiSaveWorldDrawForProxy)
        return Adesk::kFalse;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // Traits apply to geometry drawn after them, so linetype and colour have to be set before the
    // first polyline call.
    traits.setLineType(linetypeId());
    traits.setTrueColor(entityColor());
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    // Without its view the tangent has no place: drawn as done, with nothing.
    if (view.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    // A tangent is not drawn in a view cut by breaks.
    if (view->useFaults() != 0)
        return Adesk::kTrue;
    const AcGeBoundBlock2d box = view->acadBound();
    const AcGePoint3d start = view->transToAcad(m_start, 0);
    const AcGePoint3d end = view->transToAcad(m_end, 0);
    traits.setSelectionMarker(kSelectionMarker);
    // A tangent without length draws nothing: no segment, no arrow.
    if (start.isEqualTo(end, AcGeContext::gTol))
        return Adesk::kTrue;
    // When the window cuts away the whole segment the arrow is skipped too. The clipped points
    // stay inside drawClipped, so the arrow below is still placed from the full start and end.
    if (!drawClipped(worldDraw, box, start, end))
        return Adesk::kTrue;
    if (isArrowVisible() != 0)
        drawArrow(worldDraw, start, end, box);
    return Adesk::kTrue;
}

// Needs two distinct points, since the direction is found by dividing by their distance;
// subWorldDraw returns before this call when they coincide. The arrow sits at the middle of the
// unclipped segment, so it can vanish while another stretch of the tangent is still visible.
void VdDbProfileEntityTangent::drawArrow(AcGiWorldDraw* worldDraw, const AcGePoint3d& start,
                                         const AcGePoint3d& end, const AcGeBoundBlock2d& box) const
{
    using namespace vdDbProfileEntityTangentDraw;
    const AcGeVector3d d = end - start;
    const double c = d.length();
    const AcGeVector3d u = d / c;
    const AcGePoint3d middle = start + d / 2.0;
    // The size follows the drawn length. For c = 200 the arrow is 17 long and its half width is
    // 2.4, so the tip lies 8.5 beyond the middle and the base 8.5 before it.
    const double length = c / 100.0 * 8.5;
    const double halfWidth = c / 100.0 * 1.2;
    const AcGePoint3d tip = middle + u * (length / 2.0);
    const AcGePoint3d base = middle - u * (length / 2.0);
    // The direction turned a quarter counterclockwise in the XY plane: u = (1, 0) gives n = (0,
    // 1), which puts q1 on the left of the running direction and q2 on the right.
    const AcGeVector3d n(-u.y, u.x, 0.0);
    const AcGePoint3d q1 = base + n * halfWidth;
    const AcGePoint3d q2 = base - n * halfWidth;
    // Each side is clipped on its own, so an arrow crossing the window's edge loses only the parts
    // outside.
    drawClipped(worldDraw, box, tip, q1);
    drawClipped(worldDraw, box, q1, q2);
    drawClipped(worldDraw, box, q2, tip);
}

// Gets its parts by drawing a temporary copy into a recorder, so the exploded result follows
// subWorldDraw: the clipped segment and the arrow, or nothing where that method draws nothing. The
// status is eOk in that case as well.
Acad::ErrorStatus VdDbProfileEntityTangent::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    auto* copy = static_cast<VdDbProfileEntityTangent*>(clone());
    {
        // The inner block ends the recorder's life before the copy it has drawn is deleted.
        VdGiWorldDraw recorder(const_cast<VdDbProfileEntityTangent*>(this));
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

// Models the whole tangent, without the window's clipping and without the arrow. The new polyline
// is handed over as a raw pointer in the array and is not released here.
bool VdDbProfileEntityTangent::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3d start;
    AcGePoint3d end;
    // Tested before anything is allocated, so a failure leaves the array untouched.
    if (getAcadPoints(start, end, 0) != Acad::eOk)
        return false;
    auto* polyline = new AcDbPolyline;
    polyline->setPropertiesFrom(this);
    // Has to follow setPropertiesFrom, which copies the tangent's linetype and would otherwise
    // overwrite the continuous one.
    if (AcDbDatabase* db = vdDbProfileEntityTangentDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    polyline->addVertexAt(0, AcGePoint2d(start.x, start.y), 0.0, -1.0, -1.0);
    polyline->addVertexAt(1, AcGePoint2d(end.x, end.y), 0.0, -1.0, -1.0);
    polyline->setElevation(0.0);
    entities.append(polyline);
    return true;
}

// Differs from model2d in keeping the Z of the converted points, where the flat polyline takes X
// and Y at elevation zero.
bool VdDbProfileEntityTangent::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3d start;
    AcGePoint3d end;
    if (getAcadPoints(start, end, 0) != Acad::eOk)
        return false;
    AcGePoint3dArray points;
    points.append(start);
    points.append(end);
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse);
    polyline->setPropertiesFrom(this);
    if (AcDbDatabase* db = vdDbProfileEntityTangentDraw::workingDatabase())
        polyline->setLinetype(db->continuousLinetype());
    entities.append(polyline);
    return true;
}

void VdDbProfileEntityTangent::subList() const
{
    assertReadEnabled();
    VdDbStyleCurve::subList();
    AcDbDatabase* db = vdDbProfileEntityTangentDraw::workingDatabase();
    // The drawing's linear precision feeds each %.*f below; four decimals are used when there is
    // no working database.
    const int decimals = db != nullptr ? db->luprec() : 4;

    acutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :");
    // Stations through the owner view's alignment; without one they are formatted plainly.
    VdDbAlignment* alignment = VdDbProfileEntity::alignment();
    // In a profile point x is the station and y the elevation. The casts are needed because a
    // variadic call must receive a plain character pointer, and the temporary strings live until
    // the call ends.
    const auto line = [alignment](const wchar_t* format, const AcGePoint2d& point)
    {
        acutPrintf(format, static_cast<const wchar_t*>(vddbStationToString(point.x, alignment, 1, nullptr)),
                   static_cast<const wchar_t*>(vdagElevationToString(point.y, 1)));
    };
    line(L"\n\tНачальная точка:\t\t %s,\t%s", m_start);
    line(L"\n\tКонечная точка: \t\t %s,\t%s", m_end);
    // Closed only after both lines are printed, since the lambda uses the open alignment for each
    // of them.
    if (alignment != nullptr)
        alignment->close();
    AcGePoint3d start;
    AcGePoint3d end;
    // Only the drawing coordinates depend on this conversion; length, grade and block rules are
    // printed even when it fails.
    if (getAcadPoints(start, end, 0) == Acad::eOk)
    {
        acutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :");
        acutPrintf(L"\n\tНачальная точка:\t\t %.*f,\t%.*f", decimals, start.x, decimals, start.y);
        acutPrintf(L"\n\tКонечная точка: \t\t %.*f,\t%.*f", decimals, end.x, decimals, end.y);
    }
    acutPrintf(L"\n");
    acutPrintf(L"\n\tДлина:          \t\t %.*f", decimals, lengthFull());
    acutPrintf(L"\n\tУклон:          \t\t %.*f", decimals, grade());
    acutPrintf(L"%s", L"\n\n        БЛОКИРОВКА ЛИНИИ :");
    switch (m_blockType)
    {
    case kBlockMiddlePoint:
        acutPrintf(L"%s", L"\n Средняя точка ");
        break;
    case kBlockStartPoint:
        acutPrintf(L"%s", L"\n Начальная точка ");
        break;
    case kBlockEndPoint:
        acutPrintf(L"%s", L"\n Конечная точка ");
        break;
    default:
        break;
    }
    acutPrintf(L"%s", L"\n\n        БЛОКИРОВКА УКЛОНА :");
    switch (m_blockGradeType)
    {
    case kBlockStation:
        acutPrintf(L"%s", L"\n Пикет ");
        break;
    case kBlockElevation:
        acutPrintf(L"%s", L"\n Отметка ");
        break;
    case kBlockLength:
        acutPrintf(L"%s", L"\n Длина ");
        break;
    default:
        break;
    }
}
