// Grip editing of a circular vertical curve in its profile view: the ten grips with their
// records, glyphs and tooltips, what dragging each kind does to the arc, the dynamic dimensions
// shown at a hovered or hot grip and the values typed into them, the release of the records,
// and object snap on the station/elevation arc.
//
// Grip offsets: g = VIEWSIZE / 100, one hundredth of the current view's height.

#include "VdDbProfileEntityCurveCircular.h"

#include "VdDbProfileView.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "vdobGripGlyphs.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbArc.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeContext.h"

#include <cmath>
#include <numbers>

namespace vdDbProfileEntityCurveCircularGrips
{
using Curve = VdDbProfileEntityCurveCircular;
using GripData = VdDbProfileEntity::GripData;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

AcGePoint3d to3d(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

AcGeVector3d to3d(const AcGeVector2d& vector)
{
    return AcGeVector3d(vector.x, vector.y, 0.0);
}

AcGeVector2d flat(const AcGeVector3d& vector)
{
    return AcGeVector2d(vector.x, vector.y);
}

// The vector scaled to unit length; the zero vector stays zero.
AcGeVector2d unit(const AcGeVector2d& vector)
{
    const double length = vector.length();
    // The length is tested before dividing, so a zero offset gives a zero vector instead of NaN.
    // dim_setDimValueFunc relies on this when a number is typed before the grip has been dragged.
    return length > 0.0 ? vector / length : AcGeVector2d(0.0, 0.0);
}

// One hundredth of the current view's height (1 when it cannot be read).
double gripUnit()
{
    resbuf value{};
    // rreal is one member of a union, so it is read only when the type code says the variable came
    // back as a real. With VIEWSIZE at 200 the result is 2 drawing units.
    if (acedGetVar(L"VIEWSIZE", &value) == RTNORM && value.restype == RTREAL)
        return value.resval.rreal / 100.0;
    return 0.01;
}

// The unit drawing direction of a station/elevation vector of the curve's view.
AcGeVector2d drawingDirection(const AcGeVector2d& vector, const AcDbObjectId& viewId)
{
    // The length is brought to 1 after the conversion, not before. The view may scale stations and
    // elevations differently, so a unit vector in station/elevation need not come out with length
    // 1 in the drawing.
    return unit(flat(vdpfGetAcadVector(vector, viewId)));
}

CString distanceText(double value)
{
    return vdpfDistanceToString(value, 0);
}

CString gradeText(double value)
{
    return vdpfGradeToString(value, 0);
}

// The glyph of a grip kind and whether it follows the record's direction (turned by +90 degrees
// for the grade grips); -1 for a kind this curve does not make.
int glyphOf(int kind)
{
    // The results are glyph numbers handed on to vdobGripWorldDraw. grip_worldDraw also tests for
    // 4 and 5 to choose the direction, so a number changed here has to be changed there as well.
    switch (kind)
    {
    case Curve::kGripStart:
    case Curve::kGripEnd:
    case Curve::kGripMiddle:
        return 1;
    case Curve::kGripMove:
    case Curve::kGripExtremum:
        return 0;
    case Curve::kGripRadius:
    case Curve::kGripSlideStart:
    case Curve::kGripSlideEnd:
        return 4;
    case Curve::kGripStartGrade:
    case Curve::kGripEndGrade:
        return 5;
    default:
        return -1;
    }
}

// The stored geometry, to put back after an invalid result.
struct Snapshot
{
    // The two ends, the centre and the turning sense are enough to rebuild the arc through set.
    // Radius, angles and grades follow from them and are not kept.
    AcGePoint2d start, end, center;
    int clockWise;
};

Snapshot snapshot(const Curve& curve)
{
    return {curve.startStationElevation(), curve.endStationElevation(), curve.centerStationElevation(),
            curve.isClockWise()};
}

// The second argument here is the centre, and the turning sense comes last. The three-point set
// used while dragging takes a point on the arc in that place, so the two overloads must not be
// mixed up.
void restore(Curve& curve, const Snapshot& old)
{
    curve.set(old.start, old.center, old.end, old.clockWise);
}

// The typed number in the drawing's distance (or, for the grade grips, grade) unit, at the
// precision of the drawing's real-number settings; false when it cannot be read.
bool typedValue(double number, bool grade, double& value)
{
    // The number is turned back into text because promptToValue reads text, in the unit and
    // precision of the settings object. The caller must use value only after a true result.
    const CString text = vdpfDoubleToString(number);
    const VdStValue* settings =
        vdstSettingsValue(grade ? VdSt::kValueGrade : VdSt::kValueDistance, nullptr, nullptr);
    if (settings == nullptr)
        return false;
    if (grade)
    {
        const VdStValueGrade* gradeValue = settings->asGrade();
        return gradeValue != nullptr && gradeValue->promptToValue(text, value) != 0;
    }
    const VdStValueDistance* distanceValue = settings->asDistance();
    return distanceValue != nullptr && distanceValue->promptToValue(text, value) != 0;
}
} // namespace vdDbProfileEntityCurveCircularGrips

// ---------------------------------------------------------------------------------------------
// Offering and releasing the grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                   const double /*curViewUnitSize*/,
                                                                   const int /*gripSize*/,
                                                                   const AcGeVector3d& /*curViewDir*/,
                                                                   const int /*bitflags*/) const
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    assertReadEnabled();
    {
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return view.openStatus();
        // For a view with useFaults set the curve offers no grips, and the list is left as it
        // came. The view is closed again at the end of this block, before the conversions below
        // look it up by its id.
        if (view->useFaults() != 0)
            return Acad::eNotImplementedYet;
    }
    AcGePoint3d sa;
    AcGePoint3d ea;
    AcGePoint3d ca;
    if (const Acad::ErrorStatus es = getAcadPoints(sa, ea, ca); es != Acad::eOk)
        return es;
    // The offsets follow the zoom at the moment the grips are made. With g = 2 the radius and
    // slide grips stand 4 units off the arc and the grade grips 12, so the slide and grade grips
    // on one tangent do not cover each other.
    const double g = gripUnit();
    const AcDbObjectId viewId = ownerView();
    const AcGePoint2d middle = middlePoint();
    const AcGePoint3d ma = vdpfGetAcadPoint(middle, viewId);
    const AcGeVector2d k = drawingDirection(middle - m_center, viewId);
    const AcGeVector2d t1 = drawingDirection(startTangent(), viewId);
    const AcGeVector2d t2 = drawingDirection(endTangent(), viewId);

    // The direction stored in the record has length g, not 1. Dragging and the dimensions can
    // therefore rebuild the grip's original offset as direction * 2 or direction * 6, even if the
    // view has been zoomed since.
    const auto offer = [&](int kind, const wchar_t* caption, const AcGePoint3d& point,
                           const AcGeVector2d& direction) {
        grips.append(grip_create(point, new GripData(kind, caption, direction)));
    };
    const AcGeVector2d none(0.0, 0.0);
    offer(kGripStart, L"Изменить положение начальной точки дуги", sa, none);
    offer(kGripEnd, L"Изменить положение конечной точки дуги", ea, none);
    // This grip sits on the middle of the chord, which keeps it apart from the curvature grip on
    // the arc itself.
    offer(kGripMove, L"Переместить дугу", sa + (ea - sa) / 2.0, none);
    offer(kGripMiddle, L"Изменить кривизну дуги", ma, none);
    offer(kGripRadius, L"Изменить радиус дуги", ma + to3d(k * (2.0 * g)), k * g);
    offer(kGripSlideStart, L"Перемещение начальной точки по дуге", sa + to3d(t1 * (2.0 * g)), t1 * g);
    offer(kGripStartGrade, L"Изменить уклон в начальной точке дуги", sa + to3d(t1 * (6.0 * g)), t1 * g);
    offer(kGripSlideEnd, L"Перемещение конечной точки по дуге", ea + to3d(t2 * (2.0 * g)), t2 * g);
    offer(kGripEndGrade, L"Изменить уклон в конечной дуги", ea + to3d(t2 * (6.0 * g)), t2 * g);
    AcGePoint2d top;
    // Nine grips are offered in any case; the tenth appears only if the arc has an extremum to
    // mark.
    if (extremum(top) != 0)
        offer(kGripExtremum, L"Экстремум дуги", vdpfGetAcadPoint(top, viewId), none);
    return Acad::eOk;
}

// The record is referenced twice: by the grip as its application data, which the callbacks read,
// and by m_gripData, through which subGripStatus releases it. A record missing from that list
// would not be released there.
AcDbGripData* VdDbProfileEntityCurveCircular::grip_create(const AcGePoint3d& point, GripData* record) const
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(grip_worldDraw);
    grip->setToolTipFunc(grip_toolTipFunc);
    // Hover and hot grip share one function, so a grip that turns hot gets its dimension built
    // anew in the same way.
    grip->setHoverDimensionFunc(dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
    m_gripData.append(record);
    return grip;
}

bool VdDbProfileEntityCurveCircular::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw,
                                                    const AcDbObjectId& entityId,
                                                    AcDbGripOperations::DrawType type,
                                                    AcGePoint3d* imageGripPoint, double gripSize)
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    const auto* record = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    const int glyph = record != nullptr ? glyphOf(record->kind()) : -1;
    if (glyph < 0)
        return false;
    // The X axis serves the glyphs that have no direction of their own. For glyph 5 the vector (x,
    // y) becomes (-y, x), so a tangent along (1, 0) turns the glyph to (0, 1), across the tangent.
    AcGeVector2d direction = AcGeVector2d::kXAxis;
    if (glyph == 4)
        direction = record->direction();
    else if (glyph == 5)
        direction = AcGeVector2d(-record->direction().y, record->direction().x);
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize, direction);
}

const ACHAR* VdDbProfileEntityCurveCircular::grip_toolTipFunc(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    return record != nullptr ? record->toolTip() : nullptr;
}

// The host reports separately that the grips go and that only their dimensions go. In the second
// case the records must survive, because the grips still point to them.
void VdDbProfileEntityCurveCircular::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        deleteGripData(m_gripData);
    else if (status == AcDb::kDimDataToBeDeleted)
        deleteGripDimData(m_gripData);
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

AcDbAlignedDimension* VdDbProfileEntityCurveCircular::dim_createAlignDimension(const AcGePoint3d& xLine1,
                                                                               const AcGePoint3d& xLine2,
                                                                               const AcGePoint3d& dimLine,
                                                                               const CString& text)
{
    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    // Placement goes through the same function as the update during a drag, so a dimension looks
    // the same when first shown and when it moves.
    dim_updateAlignDimension(dimension, xLine1, xLine2, dimLine, text);
    dimension->setDynamicDimension(true);
    return dimension;
}

AcDbDimData* VdDbProfileEntityCurveCircular::dim_createData(const AcDbObjectId& ownerId, AcDbDimension* dimension)
{
    auto* data = new AcDbDimData(dimension, ownerId);
    data->setDimFocal(true);
    // A zero must stay visible: the slide grips start with a length change of 0, and the field
    // would otherwise be missing just when the user wants to type into it.
    data->setDimHideIfValueIsZero(false);
    data->setDimEditable(true);
    return data;
}

// The text is set explicitly instead of being left to the dimension to measure. The points are in
// drawing coordinates, while the text gives a station/elevation distance or a grade, and the
// view's scale can make the two differ.
void VdDbProfileEntityCurveCircular::dim_updateAlignDimension(AcDbAlignedDimension* dimension,
                                                              const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                                                              const AcGePoint3d& dimLine, const CString& text)
{
    dimension->setXLine1Point(xLine1);
    dimension->setXLine2Point(xLine2);
    dimension->setDimLinePoint(dimLine);
    dimension->setDimensionText(static_cast<const ACHAR*>(text));
}

void VdDbProfileEntityCurveCircular::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                           double /*dimScale*/, AcDbDimDataPtrArray& dimData)
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    auto* record = grip != nullptr ? static_cast<GripData*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return;
    AcDbObjectPointer<VdDbProfileEntityCurveCircular> curve(entityId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk)
        return;
    const AcDbObjectId viewId = curve->ownerView();
    const AcGePoint2d centre = curve->centerStationElevation();
    const AcGePoint3d sa = vdpfGetAcadPoint(curve->startStationElevation(), viewId);
    const AcGePoint3d ea = vdpfGetAcadPoint(curve->endStationElevation(), viewId);
    // The origin remains as the centre if the view cannot be opened; the dimension is then still
    // made, but starts from the origin.
    AcGePoint3d ca = AcGePoint3d::kOrigin;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        if (view.openStatus() == Acad::eOk)
            ca = view->transToAcad(centre, 1);
    }
    const AcGePoint3d ma = vdpfGetAcadPoint(curve->middlePoint(), viewId);
    const AcGePoint3d g = grip->gripPoint();
    // The dimensions made at the previous hover are replaced.
    record->deleteDimData();

    CString text;
    AcGePoint3d x1;
    AcGePoint3d x2;
    AcGePoint3d d;
    const AcGeVector3d direction = to3d(record->direction());
    switch (record->kind())
    {
    // The dimension line point is the same as the first extension point, so the dimension line
    // runs along the measured radius instead of beside it. The other kinds place it in the same
    // way.
    case kGripRadius:
    case kGripMiddle:
        text = distanceText(curve->radius());
        x1 = ca, x2 = ma, d = ca;
        break;
    case kGripStart:
        text = distanceText(centre.distanceTo(curve->startStationElevation()));
        x1 = ca, x2 = sa, d = ca;
        break;
    case kGripEnd:
        text = distanceText(centre.distanceTo(curve->endStationElevation()));
        x1 = ca, x2 = ea, d = ca;
        break;
    // The value shown here is the change in arc length, not the length itself, so it starts at 0
    // with both points on the arc's end. dim_setDimValueFunc adds the typed number to the length
    // on the same understanding.
    case kGripSlideStart:
        text = distanceText(0.0);
        x1 = sa, x2 = sa, d = sa;
        break;
    case kGripSlideEnd:
        text = distanceText(0.0);
        x1 = ea, x2 = ea, d = ea;
        break;
    // Six times the stored direction is the offset at which subGetGripPoints placed the grade
    // grip, so the dimension spans from the arc's end to the grip.
    case kGripStartGrade:
        text = gradeText(curve->startGrade());
        x1 = sa, x2 = sa + direction * 6.0, d = sa;
        break;
    case kGripEndGrade:
        text = gradeText(curve->endGrade());
        x1 = ea, x2 = ea + direction * 6.0, d = ea;
        break;
    case kGripMove:
        text = distanceText(vdpfGetStElVector(ca - g, viewId).length());
        x1 = sa + (ea - sa) / 2.0, x2 = g, d = x1;
        break;
    case kGripExtremum:
    {
        AcGePoint2d top;
        // The old dimensions are already deleted at this point, so an arc without an extremum is
        // left with none.
        if (curve->extremum(top) == 0)
            return;
        text = distanceText(vdpfGetStElVector(ca - g, viewId).length());
        x1 = vdpfGetAcadPoint(top, viewId), x2 = g, d = x1;
        break;
    }
    default:
        return;
    }
    // The one object goes to two places: dimData hands it to the host for display, and the record
    // keeps it so that updateDragDimensions can find it at index 0. Its application data is the
    // record, from which the typed-value callback learns the grip's kind.
    AcDbDimData* made = dim_createData(entityId, dim_createAlignDimension(x1, x2, d, text));
    made->setAppData(record);
    made->setDimValueFunc(dim_setDimValueFunc);
    dimData.append(made);
    record->appendDimData(made);
}

// Applies a number typed into a dynamic dimension. The meaning of the number follows from the
// grip's kind: a radius, a change of arc length, a distance along the drag or a grade. The offset
// is returned unchanged on each path, including those where nothing was applied.
AcGeVector3d VdDbProfileEntityCurveCircular::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity,
                                                                 double number, const AcGeVector3d& offset)
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    VdDbProfileEntityCurveCircular* curve = VdDbProfileEntityCurveCircular::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripData*>(dimData->appData()) : nullptr;
    if (curve == nullptr || record == nullptr)
        return offset;
    curve->assertWriteEnabled();
    const int kind = record->kind();
    double v = 0.0;
    // Only the two grade grips read the number as a grade; the others read it as a distance.
    // Unreadable input ends here, before the geometry is touched.
    if (!typedValue(number, kind == kGripStartGrade || kind == kGripEndGrade, v))
        return offset;
    const AcGeVector2d d = vdpfGetStElVector(offset, curve->ownerView());
    const Snapshot old = snapshot(*curve);
    const double radius = curve->radius();
    switch (kind)
    {
    case kGripRadius:
        if (curve->setRadiusFixProj(v) == 0)
            acedPrompt(L"\nНедопустимое значение радиуса!");
        break;
    case kGripSlideStart:
    case kGripSlideEnd:
    {
        // The new sweep is a length divided by the radius, so a zero radius has to be turned away
        // first.
        if (radius == 0.0)
            break;
        // The new sweep angle is the changed length over the radius. With length 10, radius 100
        // and 5 typed it is 0.15 rad. On a clockwise arc angles fall from start to end, so the new
        // end lies at startAngle - 0.15 and a new start at endAngle + 0.15; otherwise the signs
        // swap.
        double a = (curve->lengthFull() + v) / radius;
        const bool clockWise = curve->isClockWise() != 0;
        if (kind == kGripSlideStart)
            a = clockWise ? curve->endAngle() + a : curve->endAngle() - a;
        else
            a = clockWise ? curve->startAngle() - a : curve->startAngle() + a;
        // One turn is added or removed at most. A start angle of 0.1 less a sweep of 0.15 gives
        // -0.05, which becomes about 6.233.
        if (a > kTwoPi)
            a -= kTwoPi;
        else if (a < 0.0)
            a += kTwoPi;
        const AcGePoint2d moved = old.center + AcGeVector2d(std::cos(a), std::sin(a)) * radius;
        if (kind == kGripSlideStart)
            curve->set(moved, old.center, old.end, old.clockWise);
        else
            curve->set(old.start, old.center, moved, old.clockWise);
        if (curve->isCurveEnable() == 0)
            restore(*curve, old);
        break;
    }
    case kGripMove:
    case kGripExtremum:
        // The typed number sets the distance and the drag sets the direction: a drag of (3, 4)
        // with 10 typed shifts the centre by (6, 8). Without a drag, unit returns zero and the
        // centre keeps its place.
        curve->setCenterStationElevation(old.center + unit(d) * v);
        break;
    case kGripStart:
    case kGripEnd:
    {
        if (kind == kGripStart)
            curve->setStartStationElevation(old.start + d);
        else
            curve->setEndStationElevation(old.end + d);
        // The end is first moved by the drag, and only a valid arc then takes the typed number as
        // its radius. If the move alone already spoils the arc, the number is not used and the old
        // geometry returns.
        if (curve->isCurveEnable() != 0)
            curve->set(curve->startStationElevation(), curve->endStationElevation(), curve->isClockWise(), v);
        else
            restore(*curve, old);
        break;
    }
    case kGripMiddle:
        curve->set(old.start, old.end, old.clockWise, v);
        break;
    // The last argument tells which end the grade belongs to, 1 for the start and 0 for the end,
    // as in subMoveGripPointsAt.
    case kGripStartGrade:
        curve->set(old.start, old.end, v, 1);
        break;
    case kGripEndGrade:
        curve->set(old.start, old.end, v, 0);
        break;
    default:
        break;
    }
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                      const AcGeVector3d& offset,
                                                                      const int /*bitflags*/)
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    assertWriteEnabled();
    const AcDbObjectId viewId = ownerView();
    const AcGeVector2d d = vdpfGetStElVector(offset, viewId);
    // Taken before the loop, so a failed result undoes the effect of all dragged grips together,
    // not just of the last one.
    const Snapshot old = snapshot(*this);
    const double length0 = lengthFull();
    // Each record changes these working points, and the three-point set at the foot of the loop
    // builds the arc from them. A branch that changes the members directly has to refresh the
    // points, or that set would write the old arc back.
    AcGePoint2d s = m_start;
    AcGePoint2d e = m_end;
    AcGePoint2d m = middlePoint();
    const auto reload = [&]() {
        s = m_start;
        e = m_end;
        m = middlePoint();
    };

    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        const AcGeVector2d direction = record->direction();
        switch (record->kind())
        {
        case kGripStart:
            // A move that would drop the start onto the end or the middle is skipped, since three
            // points with two of them equal do not define a circle. The same check guards the
            // other two points.
            if (!(s + d == e) && !(s + d == m))
                s += d;
            break;
        case kGripEnd:
            if (!(e + d == s) && !(e + d == m))
                e += d;
            break;
        case kGripMiddle:
            if (!(m + d == s) && !(m + d == e))
                m += d;
            break;
        // All three points shift by the same vector, so the arc keeps its shape.
        case kGripMove:
        case kGripExtremum:
            s += d;
            e += d;
            m += d;
            break;
        case kGripRadius:
        {
            // The radius is worked out in drawing units because the grip's offset from the arc is
            // given there. w runs from the centre to the dragged grip, and the offset of 2 * g is
            // then taken off. At equal scales, radius 100, g = 2 and 10 units outward give 114 - 4
            // = 110.
            const AcGeVector2d r = flat(vdpfGetAcadVector(middlePoint() - m_center, viewId));
            const AcGeVector2d w = r + direction * 2.0 + flat(offset);
            const double l = w.length() - 2.0 * direction.length();
            setRadiusFixProj(vdpfGetStElVector(to3d(unit(w) * l), viewId).length());
            reload();
            break;
        }
        case kGripSlideStart:
            // The dragged end is projected back onto the circle along the ray from the centre, so
            // only its angle changes. The middle must be asked for afterwards, as it moves along
            // with the end.
            m_start = m_center + unit((m_start - m_center) + d) * m_center.distanceTo(m_start);
            s = m_start;
            m = middlePoint();
            break;
        case kGripSlideEnd:
            m_end = m_center + unit((m_end - m_center) + d) * m_center.distanceTo(m_start);
            e = m_end;
            m = middlePoint();
            break;
        case kGripStartGrade:
        case kGripEndGrade:
        {
            // This vector runs from the arc's end to the dragged grip, in station/elevation. The
            // stored direction has to be converted first because it is in drawing units.
            const AcGeVector2d q = d + vdpfGetStElVector(to3d(direction * 6.0), viewId);
            // A vertical drag direction has no grade.
            if (q.x != 0.0)
            {
                const bool atStart = record->kind() == kGripStartGrade;
                // The division is by the absolute station difference, so the sign comes from the
                // elevation alone, reversed at the start. There a vector of (-10, -0.5) gives 0.5
                // / 10 = 0.05, a rising grade.
                const double grade = (atStart ? -q.y : q.y) / std::fabs(q.x);
                set(s, e, grade, atStart ? 1 : 0);
                reload();
            }
            break;
        }
        default:
            break;
        }
        set(s, m, e);
    }
    // Checked once after all the grips have been applied, so an arc that is invalid only between
    // two grips of the same drag does not cancel it.
    if (isCurveEnable() == 0)
        restore(*this, old);
    updateDragDimensions(gripAppData, offset, d, old.start, old.end, length0);
    return Acad::eOk;
}

// Moves the dimension made by dim_gripDimensionFunc along with the drag, after subMoveGripPointsAt
// has settled the geometry. The members therefore hold the new arc, while start0, end0 and length0
// describe the one before the drag.
void VdDbProfileEntityCurveCircular::updateDragDimensions(const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const AcGeVector2d& d,
                                                          const AcGePoint2d& start0, const AcGePoint2d& end0,
                                                          double length0) const
{
    using namespace vdDbProfileEntityCurveCircularGrips;
    if (gripAppData.length() > 1)
    {
        // Several grips at once: no text to show.
        for (int i = 0; i < gripAppData.length(); ++i)
        {
            const auto* record = static_cast<const GripData*>(gripAppData[i]);
            if (record != nullptr && record->dimData().length() > 0)
                record->dimData()[0]->setDimInvisible(true);
        }
        return;
    }
    const auto* record = gripAppData.length() == 1 ? static_cast<const GripData*>(gripAppData[0]) : nullptr;
    if (record == nullptr || record->dimData().length() == 0)
        return;
    auto* dimension = AcDbAlignedDimension::cast(record->dimData()[0]->dimension());
    if (dimension == nullptr)
        return;
    const AcDbObjectId viewId = ownerView();
    const auto drawing = [&](const AcGePoint2d& point) { return vdpfGetAcadPoint(point, viewId); };
    const AcGeVector3d direction = to3d(record->direction());
    AcGePoint3d p1 = AcGePoint3d::kOrigin;
    AcGePoint3d p2 = AcGePoint3d::kOrigin;
    CString text;
    switch (record->kind())
    {
    case kGripRadius:
    case kGripMiddle:
    {
        // The radius is measured on the resulting arc, not at the cursor, so after a rejected drag
        // the text shows the restored value.
        const AcGePoint2d middle = middlePoint();
        p1 = drawing(m_center), p2 = drawing(middle);
        text = distanceText(m_center.distanceTo(middle));
        break;
    }
    case kGripStart:
        p1 = drawing(m_center), p2 = drawing(m_start);
        text = distanceText(m_center.distanceTo(m_start));
        break;
    case kGripEnd:
        p1 = drawing(m_center), p2 = drawing(m_end);
        text = distanceText(m_center.distanceTo(m_end));
        break;
    case kGripMove:
        // The chord's middle has already moved, so subtracting the offset leads back to where it
        // stood before. The dimension thus spans the distance dragged, and the text gives it in
        // station/elevation units.
        p1 = drawing(m_start + (m_end - m_start) / 2.0), p2 = p1 - offset;
        text = distanceText(d.length());
        break;
    case kGripExtremum:
    {
        AcGePoint2d top;
        if (extremum(top) != 0)
        {
            p1 = drawing(top), p2 = p1 - offset;
            text = distanceText(d.length());
        }
        break;
    }
    case kGripSlideStart:
    case kGripSlideEnd:
    {
        // Halfway between the old and the new end on the circle.
        const bool atStart = record->kind() == kGripSlideStart;
        const AcGeVector2d now = (atStart ? m_start : m_end) - m_center;
        const AcGeVector2d before = (atStart ? start0 : end0) - m_center;
        AcGeVector2d spoke = now.angleTo(AcGeVector2d::kXAxis) < before.angleTo(AcGeVector2d::kXAxis) ? now : before;
        const double half = now.angleTo(before) / 2.0;
        spoke.rotateBy(m_clockWise != 0 ? half : -half);
        p1 = drawing(m_center + spoke), p2 = p1;
        // The difference from the length before the drag, matching what may be typed into this
        // field: an arc going from 25 to 30 shows 5, and a shortened one a negative value.
        text = distanceText(lengthFull() - length0);
        break;
    }
    case kGripStartGrade:
        // A grade drag leaves the arc's end in place, so the grip's original offset plus the drag
        // gives its present position.
        p1 = drawing(m_start), p2 = p1 + direction * 6.0 + offset;
        text = gradeText(startGrade());
        break;
    case kGripEndGrade:
        p1 = drawing(m_end), p2 = p1 + direction * 6.0 + offset;
        text = gradeText(endGrade());
        break;
    default:
        break;
    }
    dim_updateAlignDimension(dimension, p1, p2, p1, text);
}

// ---------------------------------------------------------------------------------------------
// Object snap
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                                    Adesk::GsMarker gsSelectionMark,
                                                                    const AcGePoint3d& pickPoint,
                                                                    const AcGePoint3d& lastPoint,
                                                                    const AcGeMatrix3d& viewXform,
                                                                    AcGePoint3dArray& snapPoints,
                                                                    AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // A temporary arc in station/elevation coordinates does the snapping. The points are converted
    // into that system, snapped there and converted back through the view, which has to stay open
    // for both conversions.
    AcDbArc arc;
    getDbArc(arc);
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const auto stEl = [&](const AcGePoint3d& point) {
        const AcGePoint2d p = view->transToStEl(point, 1);
        return AcGePoint3d(p.x, p.y, 0.0);
    };
    AcGePoint3dArray points;
    // Points already in the list are converted too, because they share one array with the new ones
    // and go through the conversion back at the end.
    for (int i = 0; i < snapPoints.length(); ++i)
        points.append(stEl(snapPoints[i]));
    arc.getOsnapPoints(osnapMode, gsSelectionMark, stEl(pickPoint), stEl(lastPoint), viewXform, points, geomIds);
    // Cleared only now, after its earlier content has been copied. If the view cannot be opened,
    // the function has already returned with the list untouched.
    snapPoints.setLogicalLength(0);
    for (int i = 0; i < points.length(); ++i)
        snapPoints.append(view->transToAcad(AcGePoint2d(points[i].x, points[i].y), 1));
    return Acad::eOk;
}
