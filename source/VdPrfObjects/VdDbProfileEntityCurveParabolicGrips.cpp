// Grip editing of a parabolic vertical curve in its profile view: the eight grips with their
// records, glyphs and tooltips, what dragging each kind does to the curve, the dynamic
// dimensions shown at a hovered or hot grip and the values typed into them, the release of the
// records, and object snap on the station/elevation parabola.
//
// Grip offsets: g = VIEWSIZE / 100, one hundredth of the current view's height.

#include "VdDbProfileEntityCurveParabolic.h"

#include "VdDbProfileView.h"
#include "VdPfGripData.h"
#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "vdobGripGlyphs.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"

#include <cmath>

namespace vdDbProfileEntityCurveParabolicGrips
{
using Curve = VdDbProfileEntityCurveParabolic;

// Drops z, so drawing vectors can be handled as plan vectors.
AcGeVector2d flat(const AcGeVector3d& vector)
{
    return AcGeVector2d(vector.x, vector.y);
}

// The counterpart of flat: z is set to 0, so an offset built from it keeps the z of the point it
// is added to.
AcGeVector3d to3d(const AcGeVector2d& vector)
{
    return AcGeVector3d(vector.x, vector.y, 0.0);
}

// The vector scaled to unit length; the zero vector stays zero.
AcGeVector2d unit(const AcGeVector2d& vector)
{
    const double length = vector.length();
    // The zero test avoids a division by zero. A zero drag or a direction that converts to nothing
    // then gives a zero offset instead of NaN coordinates.
    return length > 0.0 ? vector / length : AcGeVector2d(0.0, 0.0);
}

// One hundredth of the current view's height.
double gripUnit()
{
    resbuf value{};
    // The value is used only when the call succeeds and the result is a real, because rreal is
    // just one member of a union. A view 250 units high gives 2.5.
    if (acedGetVar(L"VIEWSIZE", &value) == RTNORM && value.restype == RTREAL)
        return value.resval.rreal / 100.0;
    // Equal to the unit of a view of height 1, so the offset grips still stand clear of the curve
    // ends when the variable cannot be read.
    return 0.01;
}

// The glyph of a grip kind; -1 for a kind this curve does not make.
int glyphOf(int kind)
{
    // Grips with the same glyph number share one treatment of their direction in grip_worldDraw: 4
    // is drawn along it, 5 across it, and 0 and 1 ignore it. A new grip kind needs a case here, or
    // it is not drawn.
    switch (kind)
    {
    case Curve::kGripStart:
    case Curve::kGripEnd:
    case Curve::kGripMiddle:
        return 1;
    case Curve::kGripSlideStart:
    case Curve::kGripSlideEnd:
        return 4;
    case Curve::kGripMove:
        return 0;
    case Curve::kGripStartGrade:
    case Curve::kGripEndGrade:
        return 5;
    default:
        return -1;
    }
}

// Checks the five numbers that define the parabola. subMoveGripPointsAt relies on it before
// storing a dragged curve, since a fit through badly placed points can produce infinities or NaN.
bool isFinite(const VdGeParabola& curve)
{
    return std::isfinite(curve.basePoint().x) && std::isfinite(curve.basePoint().y) &&
           std::isfinite(curve.gradeIn()) && std::isfinite(curve.gradeOut()) && std::isfinite(curve.lengthProj());
}

// The typed number in the drawing's distance (or grade) unit; false when it cannot be read.
bool typedValue(double number, bool grade, double& value)
{
    // The number goes back to text so that the settings object can read it by the same rules as a
    // prompt entry, units included.
    const CString text = vdpfDoubleToString(number);
    const VdStValue* settings =
        vdstSettingsValue(grade ? VdSt::kValueGrade : VdSt::kValueDistance, nullptr, nullptr);
    if (settings == nullptr)
        return false;
    if (grade)
    {
        // The settings object is asked for its concrete type, and a null answer counts as
        // unreadable. The caller then leaves the curve as it is.
        const VdStValueGrade* gradeValue = settings->asGrade();
        return gradeValue != nullptr && gradeValue->promptToValue(text, value) != 0;
    }
    const VdStValueDistance* distanceValue = settings->asDistance();
    return distanceValue != nullptr && distanceValue->promptToValue(text, value) != 0;
}
} // namespace vdDbProfileEntityCurveParabolicGrips

// ---------------------------------------------------------------------------------------------
// Offering and releasing the grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                                    const double /*curViewUnitSize*/,
                                                                    const int /*gripSize*/,
                                                                    const AcGeVector3d& /*curViewDir*/,
                                                                    const int /*bitflags*/) const
{
    using namespace vdDbProfileEntityCurveParabolicGrips;
    // Nothing is allocated until the view has been opened and checked and the three sample points
    // are there, so the early returns leave no records behind.
    assertReadEnabled();
    {
        // The inner scope closes the view again before the grip points are computed. A view that
        // uses faults gets no grips from here, and the caller receives eNotImplementedYet.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return view.openStatus();
        if (view->useFaults() != 0)
            return Acad::eNotImplementedYet;
    }
    AcGePoint3dArray p;
    getSampleAcadPointsByProj(3, p);
    // The offers below index p[0], p[1] and p[2] as start, middle and end. Any other count means
    // the curve cannot be placed in the view, and it then has no grips but also reports no error.
    if (p.length() != 3)
        return Acad::eOk;
    const double g = gripUnit();
    const AcDbObjectId viewId = ownerView();
    const double sign = m_lengthProj < 0.0 ? -1.0 : 1.0;
    const AcGeVector2d t0 = AcGeVector2d(1.0, m_startGrade * sign).normal();
    const AcGeVector2d t2 = AcGeVector2d(1.0, m_endGrade * sign).normal();
    // Converts a station/elevation direction to the drawing first and only then scales it to
    // length g. The order matters: the view may scale the two axes differently, and the grips
    // should stand at the same drawing distance for every grade.
    const auto d = [&](const AcGeVector2d& t) { return unit(flat(vdpfGetAcadVector(t, viewId))) * g; };

    // Makes the record and its grip together. The grip goes to the caller's array, while
    // grip_create files the record in m_gripData, which is what later deletes it.
    const auto offer = [&](int kind, const wchar_t* toolTip, const AcGePoint3d& point,
                           const AcGeVector2d& direction) {
        auto* record = new VdPfGripData;
        record->setKind(kind);
        record->setToolTip(toolTip);
        record->setDirection(direction);
        grips.append(grip_create(point, record));
    };
    const AcGeVector2d none(0.0, 0.0);
    offer(kGripStart, L"Изменить положение начальной точки кривой", p[0], none);
    offer(kGripEnd, L"Изменить положение конечной точки кривой", p[2], none);
    offer(kGripMiddle, L"Изменить положение средней точки кривой", p[1], none);
    // The slide grips stand 2g outside the ends, so they do not cover the end grips. With a view
    // height of 200, g is 2 and they lie 4 drawing units out. Their stored direction points away
    // from the curve.
    offer(kGripSlideStart, L"Перемещение начальной точки по кривой", p[0] - to3d(d(t0) * 2.0), -d(t0));
    offer(kGripSlideEnd, L"Перемещение конечной точки по кривой", p[2] + to3d(d(t2) * 2.0), d(t2));
    // This grip lies halfway along the chord between the ends and not on the curve, which keeps it
    // apart from the middle grip unless the curve is flat.
    offer(kGripMove, L"Переместить кривую", p[0] + (p[2] - p[0]) / 2.0, none);
    // The grade grips stand 6g out along the end tangents, but the record keeps only the vector of
    // length g. The dimension function and the drag both multiply it by 6 to get back to the grip,
    // so the three factors must change together.
    offer(kGripStartGrade, L"Изменить уклон в начальной точке кривой", p[0] + to3d(d(-t0) * 6.0), d(-t0));
    offer(kGripEndGrade, L"Изменить уклон в конечной кривой", p[2] + to3d(d(t2) * 6.0), d(t2));
    return Acad::eOk;
}

// Ties a grip to its record and to the static callbacks, which have no curve object of their own
// and find everything through the record in the grip's application data. Hovered and hot grips
// share one dimension function.
AcDbGripData* VdDbProfileEntityCurveParabolic::grip_create(const AcGePoint3d& point, VdPfGripData* record) const
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(grip_worldDraw);
    grip->setToolTipFunc(grip_toolTipFunc);
    grip->setHoverDimensionFunc(dim_gripDimensionFunc);
    grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
    // The curve keeps the record so that subGripStatus can delete it. Since grips are offered from
    // a const method, the array has to be changeable there.
    m_gripData.append(record);
    return grip;
}

// Draws the glyph that belongs to the record's kind. A grip without a record or with an unknown
// kind returns false and draws nothing.
bool VdDbProfileEntityCurveParabolic::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw,
                                                     const AcDbObjectId& entityId,
                                                     AcDbGripOperations::DrawType type,
                                                     AcGePoint3d* imageGripPoint, double gripSize)
{
    using namespace vdDbProfileEntityCurveParabolicGrips;
    const auto* record = grip != nullptr ? static_cast<const VdPfGripData*>(grip->appData()) : nullptr;
    const int glyph = record != nullptr ? glyphOf(record->kind()) : -1;
    if (glyph < 0)
        return false;
    // The X axis serves the glyphs that have no direction. Glyph 5 gets the tangent turned a
    // quarter counterclockwise, so a direction of (1, 0) becomes (0, 1) and the glyph shows the
    // way the grade grip swings.
    AcGeVector2d direction = AcGeVector2d::kXAxis;
    if (glyph == 4)
        direction = record->direction();
    else if (glyph == 5)
        direction = AcGeVector2d(-record->direction().y, record->direction().x);
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize, direction);
}

const ACHAR* VdDbProfileEntityCurveParabolic::grip_toolTipFunc(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const VdPfGripData*>(grip->appData()) : nullptr;
    return record != nullptr ? static_cast<const ACHAR*>(record->toolTip()) : nullptr;
}

// Two statuses matter here. When the grips go, their records are deleted; when only the dimensions
// go, the records stay, because the grips still point to them.
void VdDbProfileEntityCurveParabolic::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
    {
        for (int i = 0; i < m_gripData.length(); ++i)
            delete m_gripData[i];
        // The emptied array keeps no pointers to the deleted records, so a second call or the next
        // set of grips starts clean.
        m_gripData.setLogicalLength(0);
    }
    else if (status == AcDb::kDimDataToBeDeleted)
    {
        for (int i = 0; i < m_gripData.length(); ++i)
            m_gripData[i]->dimDataClear();
    }
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

AcDbAlignedDimension* VdDbProfileEntityCurveParabolic::dim_createAlignDimension(const AcGePoint3d& xLine1,
                                                                                const AcGePoint3d& xLine2,
                                                                                const AcGePoint3d& dimLine,
                                                                                const CString& text)
{
    // The dimension is built with new and is not added to a database here. It is handed on as a
    // raw pointer, which dim_createData puts into the dimension data.
    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    dimension->setXLine1Point(xLine1);
    dimension->setXLine2Point(xLine2);
    dimension->setDimLinePoint(dimLine);
    // The text is set explicitly because the measured distance would be in drawing units, while
    // the user should see a station/elevation distance, a radius or a grade.
    dimension->setDimensionText(static_cast<const ACHAR*>(text));
    dimension->setDynamicDimension(true);
    return dimension;
}

AcDbDimData* VdDbProfileEntityCurveParabolic::dim_createData(const AcDbObjectId& ownerId,
                                                             AcDbDimension* dimension)
{
    auto* data = new AcDbDimData(dimension, ownerId);
    // The value takes the input focus and can be edited, which is how a typed number reaches
    // dim_setDimValueFunc. Zero is not hidden, because a level tangent with grade 0 is a valid
    // value to show and change.
    data->setDimFocal(true);
    data->setDimHideIfValueIsZero(false);
    data->setDimEditable(true);
    return data;
}

// Builds the one dimension that goes with a grip, for hovering and for dragging alike. The curve
// is opened for read only; changes come later through dim_setDimValueFunc.
void VdDbProfileEntityCurveParabolic::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                            double /*dimScale*/, AcDbDimDataPtrArray& dimData)
{
    auto* record = grip != nullptr ? static_cast<VdPfGripData*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return;
    AcDbObjectPointer<VdDbProfileEntityCurveParabolic> curve(entityId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk)
        return;
    // The dimensions made at the previous hover are replaced.
    record->dimDataClear();
    const AcDbObjectId viewId = curve->ownerView();
    const auto drawing = [&](const AcGePoint2d& point) { return vdpfGetAcadPoint(point, viewId); };
    const AcGePoint2d start = curve->startStationElevation();
    const AcGePoint2d end = curve->endStationElevation();
    const double g1 = curve->startGrade();
    const double g2 = curve->endGrade();
    // For a parabola the radius is the projected length over the change of grade. A length of 100
    // with grades 0.03 and -0.02 gives 100 / 0.05 = 2000; a sag curve gives a negative value.
    // Equal grades divide by zero, which the radius cases below catch before using the result.
    const double radius = curve->lengthProj() / (g1 - g2);
    // Leads from the curve end to the grade grip, since the record's direction has length g and
    // the grip was placed at 6g.
    const AcGeVector3d grade6(record->direction().x * 6.0, record->direction().y * 6.0, 0.0);
    CString text;
    AcGePoint3d x1;
    AcGePoint3d x2;
    AcGePoint3d line;
    switch (record->kind())
    {
    case kGripMove:
    {
        const AcGePoint3d middle = drawing(start + (end - start) / 2.0);
        // The drawing vector from the chord's middle to the grip is converted back to station and
        // elevation before its length is taken, so the view's scales do not distort the distance
        // shown.
        text = vdpfDistanceToString(vdpfGetStElVector(middle - grip->gripPoint(), viewId).length(), 0);
        x1 = middle, x2 = grip->gripPoint(), line = middle;
        break;
    }
    case kGripStart:
    case kGripEnd:
    case kGripMiddle:
    {
        // The radius, from the point to the centre; none for equal grades.
        if (g1 == g2 || !std::isfinite(radius))
            return;
        // The three grips show the same radius and differ only in the curve point from which the
        // dimension runs to the centre.
        const AcGePoint2d from = record->kind() == kGripStart ? start
                                 : record->kind() == kGripEnd ? end
                                                              : curve->middlePoint();
        text = vdpfDistanceToString(radius, 0);
        x1 = drawing(from), x2 = drawing(curve->centerStationElevation()), line = x2;
        break;
    }
    case kGripStartGrade:
        text = vdpfGradeToString(g1, 0);
        x1 = drawing(start), x2 = x1 + grade6, line = x1;
        break;
    case kGripEndGrade:
        text = vdpfGradeToString(g2, 0);
        x1 = drawing(end), x2 = x1 + grade6, line = x1;
        break;
    default:
        return;
    }
    // Whatever the case above chose ends up in the same four values: two extension points, the
    // line position and the text. Kinds without a dimension have already returned.
    AcDbDimData* made = dim_createData(entityId, dim_createAlignDimension(x1, x2, line, text));
    // The record travels with the dimension data, so the value callback can tell from its kind
    // which quantity was typed.
    made->setAppData(record);
    made->setDimValueFunc(dim_setDimValueFunc);
    dimData.append(made);
    // The record remembers the data as well as the caller's array, so that dimDataClear can
    // release it at the next hover or when the dimensions are to be deleted.
    record->dimDataAppend(made);
}

// Applies a typed value to the curve through setIfValid. The offset comes back unchanged on every
// path; the typed value acts through the curve's own fields, and an unreadable number changes
// nothing.
AcGeVector3d VdDbProfileEntityCurveParabolic::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity,
                                                                  double number, const AcGeVector3d& offset)
{
    using namespace vdDbProfileEntityCurveParabolicGrips;
    VdDbProfileEntityCurveParabolic* curve = VdDbProfileEntityCurveParabolic::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const VdPfGripData*>(dimData->appData()) : nullptr;
    if (curve == nullptr || record == nullptr)
        return offset;
    const int kind = record->kind();
    double v = 0.0;
    // The kind decides whether the number is read in grade or in distance units. The move distance
    // and the radius both count as distances.
    if (!typedValue(number, kind == kGripStartGrade || kind == kGripEndGrade, v))
        return offset;
    curve->assertWriteEnabled();
    // The old values are copied before anything is set, because each new curve is worked out from
    // the complete old one.
    const double g1 = curve->m_startGrade;
    const double g2 = curve->m_endGrade;
    const double lp = curve->m_lengthProj;
    const AcGePoint2d start = curve->m_start;
    // The height difference between the ends. With the projected length it fixes the mean grade,
    // which the radius and grade cases keep so that the end point stays in place.
    const double rise = curve->endStationElevation().y - start.y;
    switch (kind)
    {
    case kGripMove:
    case 9:
    {
        // The drag offset gives only the direction and the typed number gives the distance.
        // Direction (0.6, 0.8) and 10 move the start by (6, 8); grades and length are kept, so the
        // whole curve shifts. Without a drag the direction is zero and the curve stays.
        const AcGeVector2d d = unit(vdpfGetStElVector(offset, curve->ownerView()));
        curve->setIfValid(start + d * v, g1, g2, lp);
        break;
    }
    case kGripMiddle:
        if (v != 0.0 && lp != 0.0)
        {
            // Solves two conditions: the grades differ by lp / v, and their mean times lp is the
            // rise. For lp 100, rise 0.5 and radius 2000 the end grade is (1 - 5) / 200 = -0.02
            // and the start grade 0.05 - 0.02 = 0.03. Zero for either divisor is excluded above.
            const double end = (2.0 * rise - lp * lp / v) / (2.0 * lp);
            curve->setIfValid(start, lp / v + end, end, lp);
        }
        break;
    // The mean of the two grades must remain rise / lp. With lp 100, rise 0.5 and a typed 0.04,
    // the end grade becomes 0.01 - 0.04 = -0.03.
    case kGripStartGrade:
        // The signed grade the dimension shows; the end stays.
        if (lp != 0.0)
            curve->setIfValid(start, v, 2.0 * rise / lp - v, lp);
        break;
    // The mirror case: the typed value is the end grade, and the start grade takes up the
    // difference.
    case kGripEndGrade:
        if (lp != 0.0)
            curve->setIfValid(start, 2.0 * rise / lp - v, v, lp);
        break;
    default:
        break;
    }
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Dragging
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                       const AcGeVector3d& offset,
                                                                       const int /*bitflags*/)
{
    using namespace vdDbProfileEntityCurveParabolicGrips;
    // Works out the dragged curve in a local parabola and stores it only at the end, so
    // intermediate results never reach the entity.
    assertWriteEnabled();
    const AcDbObjectId viewId = ownerView();
    // The drag arrives in drawing units. All the geometry below is in station and elevation, so
    // the offset is converted once here.
    const AcGeVector2d delta = vdpfGetStElVector(offset, viewId);
    if (delta.length() == 0.0)
        return Acad::eOk;
    // The curve as it was before the drag stays in stored, which the slide cases use as their
    // track. The copies s, m, e and w take the changes.
    const VdGeParabola stored = parabola();
    VdGeParabola w = stored;
    AcGePoint2d s = stored.basePoint();
    AcGePoint2d m = stored.pointAtLengthProj(m_lengthProj / 2.0);
    AcGePoint2d e = stored.endPoint();
    const auto throughThree = [&]() { w = VdGeParabola(s, m, e); };
    // Through the start with the grade of the dragged start tangent (or into the end with
    // that of the end tangent), both ends kept; the default curve for a vertical tangent.
    const auto turn = [&](const VdPfGripData& record, bool atStart) {
        // The grip's old offset from the curve end plus the drag gives the new tangent vector. At
        // the start it points backwards, which does not matter to the quotient: (-6, -0.3) has
        // grade 0.05, and after a drag of (0, 0.12) it is (-6, -0.18) with grade 0.03.
        const AcGeVector2d v = vdpfGetStElVector(to3d(record.direction() * 6.0), viewId) + delta;
        if (v.x == 0.0)
        {
            w = VdGeParabola();
            return;
        }
        const AcGePoint2d wEnd = w.endPoint();
        const double length = wEnd.x - s.x;
        if (length == 0.0)
            return;
        const double grade = v.y / v.x;
        // The same balance as for a typed grade: the two grades must average to the slope of the
        // chord, so the other end's grade changes while both end points stay.
        const double other = 2.0 * (wEnd.y - s.y) / length - grade;
        w = atStart ? VdGeParabola(s, grade, other, length) : VdGeParabola(s, other, grade, length);
    };
    // When several grips are hot, their records are handled in turn, and each one starts from the
    // points and the curve that the previous ones left.
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const VdPfGripData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        switch (record->kind())
        {
        case kGripSlideStart:
        {
            // The new start is sought on the stored parabola, so sliding trims or extends the
            // curve without changing its shape.
            s = stored.closestPointTo(s + delta, 1);
            const double dx = s.x - m_start.x;
            // Moving the start by 20 along a curve of length 100 with grades 0.03 and -0.02 gives
            // a start grade of 0.02 and a length of 80. The grade still changes by 0.0005 per
            // unit. A start dragged past the end makes the length negative, and the final test
            // drops it.
            w = VdGeParabola(s, w.gradeAtParam(dx), m_endGrade, m_lengthProj - dx);
            break;
        }
        case kGripSlideEnd:
        {
            e = stored.closestPointTo(e + delta, 1);
            const double dx = e.x - m_start.x;
            // Start point and start grade are kept, and dx is the new projected length. An end
            // dragged back to the start or beyond makes it zero or negative, which the final test
            // refuses.
            w = VdGeParabola(m_start, m_startGrade, w.gradeAtParam(dx), dx);
            break;
        }
        case kGripMove:
            // All three points shift by the same amount, so the fit gives the same shape at a new
            // place.
            s += delta;
            m += delta;
            e += delta;
            throughThree();
            break;
        case kGripStart:
            // The three points need rising stations for the fit. A drag that would bring the start
            // level with the middle or past it is ignored as a whole, not cut short at the limit.
            // The old middle point stays on the curve.
            if ((s + delta).x < m.x)
                s += delta;
            throughThree();
            break;
        case kGripEnd:
            if ((e + delta).x > m.x)
                e += delta;
            throughThree();
            break;
        case kGripMiddle:
            // Both neighbours limit the middle point, strictly, since two points at one station do
            // not define a parabola.
            if ((m + delta).x > s.x && (m + delta).x < e.x)
                m += delta;
            throughThree();
            break;
        case kGripStartGrade:
            turn(*record, true);
            break;
        case kGripEndGrade:
            turn(*record, false);
            break;
        default:
            break;
        }
    }
    // A drag never leaves a curve that is not finite or runs backwards.
    if (isFinite(w) && w.lengthProj() > 0.0)
        set(w);
    // A refused result is reported as eOk too; the curve simply keeps its last valid shape.
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Object snap
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                                     Adesk::GsMarker /*gsSelectionMark*/,
                                                                     const AcGePoint3d& pickPoint,
                                                                     const AcGePoint3d& lastPoint,
                                                                     const AcGeMatrix3d& /*viewXform*/,
                                                                     AcGePoint3dArray& snapPoints,
                                                                     AcDbIntArray& /*geomIds*/) const
{
    // Snap points are found on the parabola in station and elevation and converted to the drawing
    // at the end, so the view must be open throughout.
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const AcGePoint2d pick = view->transToStEl(pickPoint, 1);
    const AcGePoint2d last = view->transToStEl(lastPoint, 1);
    const VdGeParabola curve = parabola();
    AcGePoint2dArray points;
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        points.append(curve.basePoint());
        points.append(curve.endPoint());
        break;
    // Middle and centre snap give the same point, the one on the curve at half the projected
    // length, not the centre of curvature.
    case AcDb::kOsModeMid:
    case AcDb::kOsModeCen:
        points.append(curve.pointAtLengthProj(m_lengthProj / 2.0));
        break;
    // The normals start from the last picked point, not from the cursor, and there may be more
    // than one foot point.
    case AcDb::kOsModePerp:
        curve.getNormalPoints(last, points, 0);
        break;
    // Tangent snap is answered like nearest snap, with the curve point closest to the cursor.
    case AcDb::kOsModeTan:
    case AcDb::kOsModeNear:
        points.append(curve.closestPointTo(pick, 0));
        break;
    default:
        break;
    }
    // The points are added to those already in the array. A mode without a case leaves it as it
    // came.
    for (int i = 0; i < points.length(); ++i)
        snapPoints.append(view->transToAcad(points[i], 1));
    return Acad::eOk;
}
