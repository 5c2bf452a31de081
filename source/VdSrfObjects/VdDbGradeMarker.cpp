/*
 * Implements a drawing entity that shows a grade as an arrow with one text above its axis and one
 * below. Position, angle, text height and the arrow proportions are the inputs; re_count() turns
 * them into stored grip points, while subWorldDraw() works out the arrow and text places afresh
 * from the same inputs. Grip edits go the other way: a dragged offset becomes new proportions,
 * from which the points are derived again. DWG and DXF reading fill a scratch marker and hand it
 * over through copyFields() once the last field is in, and DXF carries fewer fields than DWG. The
 * drawing settings supply the unit of the grade text, and the precision for old DWG records.
 */
#include "VdDbGradeMarker.h"

#include "VdGiWorldDraw.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"
#include "vdsfEntityHelpers.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

// Registers the class under VdDbEntity. VDDBGRADEMARKER is the name a DXF file gives the entity,
// so changing it would cut existing files off from this class.
ACRX_DXF_DEFINE_MEMBERS(VdDbGradeMarker, VdDbEntity, 29, 6, 3071, VDDBGRADEMARKER,
                        VdSrfObjects | Object of VdDbGradeMarker)

namespace vdDbGradeMarkerImpl
{
// The grade precision of the working drawing's settings (0 before the objects module is
// initialised).
int settingsGradePrecision()
{
    const VdObSettingsDrawing* settings = vdobSettingsDrawing(nullptr);
    return settings != nullptr ? settings->nGradePrecision : 0;
}

int settingsGradeUnit()
{
    // Without settings the fallback is 1, the unit in which gradeInUnits() gives back the stored
    // number unchanged.
    const VdObSettingsDrawing* settings = vdobSettingsDrawing(nullptr);
    return settings != nullptr ? settings->nGradeUntType : 1;
}
} // namespace vdDbGradeMarkerImpl

using namespace vdDbGradeMarkerImpl;

double VdDbGradeMarker::minSizeArrow()
{
    // The head base at the smallest head angle is as wide as the shaft.
    return kShaftPerHeight / (2.0 * kLengthPerHeight * std::tan(kMinAngleArrow));
}

VdDbGradeMarker::VdDbGradeMarker() : m_textStyleName(L"Standard")
{
}

VdDbGradeMarker::VdDbGradeMarker(const AcGePoint3d& position, double angle, int type, double grade, double distance,
                                 const CString& textStyleName, double textHeight, int leftPointNumber,
                                 int rightPointNumber, const CString& leftPointSurface,
                                 const CString& rightPointSurface, int precision)
    : m_position(position), m_angle(angle), m_type(static_cast<Adesk::UInt8>(type)), m_grade(grade),
      m_distance(distance), m_textStyleName(textStyleName), m_textHeight(textHeight),
      m_leftPointNumber(leftPointNumber), m_rightPointNumber(rightPointNumber),
      m_leftPointSurface(leftPointSurface), m_rightPointSurface(rightPointSurface), m_arrowDefaultsPending(true),
      m_precision(static_cast<Adesk::UInt8>(precision))
{
    // The initialisers have set m_arrowDefaultsPending, so this first call fills in the default
    // arrow proportions before it derives the grip points. It has to come after position, angle,
    // type and text height are in place, because the points are computed from them.
    re_count();
}

VdDbGradeMarker::~VdDbGradeMarker() = default;

// ---------------------------------------------------------------------------------------------
// Derived points
// ---------------------------------------------------------------------------------------------

AcGePoint3d VdDbGradeMarker::framePoint(const AcGePoint3d& center, double u, double v) const
{
    // Maps marker coordinates to drawing coordinates: u runs along the axis, v to the left of it,
    // and z is taken from the centre. With an angle of 90 degrees, u = 2 and v = 1 land at (-1, 2)
    // from the centre.
    const double c = std::cos(m_angle);
    const double s = std::sin(m_angle);
    return {center.x + u * c - v * s, center.y + u * s + v * c, center.z};
}

// A marker without a head keeps its head grips where a forward head would have its base.
double VdDbGradeMarker::headBaseU() const
{
    // m_sizeArrow is the head's share of the marker length, and the shaft is the rest, centred on
    // m_shift. With length 10, size 0.3 and shift 0 the shaft is 7 long, so the base lies at 3.5
    // for a forward head and at -3.5 for a backward one.
    const double half = (1.0 - m_sizeArrow) * markerLength() / 2.0;
    return m_type == kHeadBackward ? m_shift - half : m_shift + half;
}

void VdDbGradeMarker::deriveArrowPoints()
{
    // Both points share the same u: m_endArrow is the middle of the head's base and m_widthArrow
    // its corner on the left of the axis. A head 3 long whose angle has a tangent of 0.5 puts that
    // corner 1.5 off the axis.
    const double u = headBaseU();
    m_endArrow = framePoint(m_position, u, 0.0);
    m_widthArrow = framePoint(m_position, u, m_sizeArrow * markerLength() * std::tan(m_angleArrow));
}

void VdDbGradeMarker::deriveTextPoints()
{
    // The indents are multiples of the text height, so the gaps grow and shrink with the text.
    // m_textLower marks the upper edge of the lower text; GetTextPoints() goes one text height
    // further down for the point it is drawn from.
    m_textUp = framePoint(m_position, 0.0, m_textHeight * m_verticIndentUp);
    m_textLower = framePoint(m_position, 0.0, -m_textHeight * m_verticIndentBelow);
}

Acad::ErrorStatus VdDbGradeMarker::re_count()
{
    assertWriteEnabled();
    // Defaults go in once, and clearing the flag lets later calls keep edited proportions. While
    // the flag is set, values stored through the arrow and indent setters are overwritten by the
    // next call.
    if (m_arrowDefaultsPending)
    {
        m_angleArrow = kDefaultAngleArrow;
        m_verticIndentUp = kDefaultIndent;
        m_verticIndentBelow = kDefaultIndent;
        m_sizeArrow = kDefaultSizeArrow;
        m_shift = 0.0;
        m_arrowDefaultsPending = false;
    }
    // The defaults must be settled before this, since both derivations read them. Every point is
    // rebuilt from the inputs, so calling this again without a change gives the same result.
    deriveArrowPoints();
    deriveTextPoints();
    return Acad::eOk;
}

void VdDbGradeMarker::GetPolyline(const AcGePoint3d& center, const AcGeVector3d& normal, AcDbPolyline& polyline) const
{
    assertReadEnabled();
    // The caller's polyline may hold vertices from earlier use. Removing from the end keeps the
    // remaining indices valid.
    while (polyline.numVerts() > 0)
        polyline.removeVertexAt(polyline.numVerts() - 1);
    // The vertices and the elevation take x, y and z of the computed points as they stand, which
    // fits the Z-axis normal that subWorldDraw() passes.
    polyline.setElevation(center.z);
    polyline.setNormal(normal);
    const double length = markerLength();
    const double shaft = m_textHeight * kShaftPerHeight;
    // The full width of the head at its base, twice the offset that deriveArrowPoints() uses, so
    // the width grip sits exactly on the corner of the drawn head.
    const double head = 2.0 * m_sizeArrow * length * std::tan(m_angleArrow);
    // back and front are the two ends of the shaft, not of the whole arrow; the head is added
    // beyond one of them.
    const double back = m_shift - (1.0 - m_sizeArrow) * length / 2.0;
    const double front = m_shift + (1.0 - m_sizeArrow) * length / 2.0;
    auto add = [&](double u, double startWidth, double endWidth)
    {
        const AcGePoint3d point = framePoint(center, u, 0.0);
        polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(point.x, point.y), 0.0, startWidth, endWidth);
    };
    if (m_type == kHeadForward)
    {
        // Widths belong to the segment that starts at a vertex, so the head is one segment
        // tapering from its full width to 0. With length 10, size 0.3 and shift 0 the vertices lie
        // at -3.5, 3.5 and 6.5, which makes 10 in all.
        add(back, shaft, shaft);
        add(front, head, 0.0);
        add(front + m_sizeArrow * length, 0.0, 0.0);
    }
    else if (m_type == kHeadBackward)
    {
        // Here the tip comes first and the segment widens towards the base. With the numbers of
        // the forward case it runs from -6.5 to -3.5, where the shaft takes over.
        add(back - m_sizeArrow * length, 0.0, head);
        add(back, shaft, shaft);
        add(front, head, 0.0);
    }
    else
    {
        // Without a head the line keeps the shaft's length, 7 out of 10 in the same example, and
        // does not grow into the space a head would take.
        add(back, shaft, shaft);
        add(front, shaft, shaft);
    }
}

void VdDbGradeMarker::GetTextPoints(const AcGePoint3d& center, double halfWidthUp, double halfWidthLower,
                                    AcGePoint3d& pointUp, AcGePoint3d& pointLower) const
{
    assertReadEnabled();
    // Text is drawn from the left end of its baseline, so going back half the width centres it on
    // the position. The upper baseline lies at the indent itself; the lower one needs a further
    // text height, so that the indent is the gap above the letters. With height 2 and indent 0.5
    // the lower baseline is at -3.
    pointUp = framePoint(center, -halfWidthUp, m_textHeight * m_verticIndentUp);
    pointLower = framePoint(center, -halfWidthLower, -(m_textHeight * m_verticIndentBelow + m_textHeight));
}

double VdDbGradeMarker::gradeInUnits(double grade, int unitType)
{
    // The stored grade is in thousandths. A grade of 25 becomes the ratio 0.025, which gives 2.5
    // for unit 0, 25 for unit 1, and for unit 2 the angle with that tangent, about 0.025 radians,
    // passed to vdutRdnToDgr().
    const double ratio = grade / 1000.0;
    switch (unitType)
    {
    case 0:
        return ratio * 100.0;
    case 1:
        return ratio * 1000.0;
    case 2:
    {
        double degrees = 0.0;
        return vdutRdnToDgr(std::atan(ratio), degrees);
    }
    default:
        // An unknown unit yields 0, which the caller can't tell from a level grade.
        return 0.0;
    }
}

// ---------------------------------------------------------------------------------------------
// Accessors
// ---------------------------------------------------------------------------------------------

#define VD_MARKER_VALUE(GETTER, SETTER, TYPE, FIELD)                                                                  \
    TYPE VdDbGradeMarker::GETTER() const                                                                             \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return FIELD;                                                                                                \
    }                                                                                                                \
    Acad::ErrorStatus VdDbGradeMarker::SETTER(TYPE value)                                                            \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        FIELD = value;                                                                                               \
        return Acad::eOk;                                                                                            \
    }

// The setters generated here and in the next group only store their value. After a change of size,
// head angle, shift, type or indent the stored grip points stay where they were until re_count()
// runs, whereas setPosition(), setAngle() and setTextHeight() call it themselves.
VD_MARKER_VALUE(SizeArrow, setSizeArrow, double, m_sizeArrow)
VD_MARKER_VALUE(AngleArrow, setAngelArrow, double, m_angleArrow)
VD_MARKER_VALUE(VerticIndentUp, setVerticIndentUp, double, m_verticIndentUp)
VD_MARKER_VALUE(VerticIndentBelow, setVerticIndentBelow, double, m_verticIndentBelow)
VD_MARKER_VALUE(Shift, setShift, double, m_shift)
VD_MARKER_VALUE(type, setType, Adesk::UInt8, m_type)
VD_MARKER_VALUE(grade, setGrade, double, m_grade)
VD_MARKER_VALUE(distance, setDistance, double, m_distance)
VD_MARKER_VALUE(leftPointNumber, setLeftPointNumber, Adesk::Int32, m_leftPointNumber)
VD_MARKER_VALUE(rightPointNumber, setRightPointNumber, Adesk::Int32, m_rightPointNumber)
#undef VD_MARKER_VALUE

#define VD_MARKER_REF(GETTER, SETTER, TYPE, FIELD)                                                                    \
    TYPE VdDbGradeMarker::GETTER() const                                                                             \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return FIELD;                                                                                                \
    }                                                                                                                \
    Acad::ErrorStatus VdDbGradeMarker::SETTER(const TYPE& value)                                                     \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        FIELD = value;                                                                                               \
        return Acad::eOk;                                                                                            \
    }

VD_MARKER_REF(EndArrow, setEndArrow, AcGePoint3d, m_endArrow)
VD_MARKER_REF(WidthArrow, setWidthArrow, AcGePoint3d, m_widthArrow)
VD_MARKER_REF(TextUp, setTextUp, AcGePoint3d, m_textUp)
VD_MARKER_REF(TextLower, setTextLower, AcGePoint3d, m_textLower)
VD_MARKER_REF(textStyleName, setTextStyleName, CString, m_textStyleName)
VD_MARKER_REF(leftPointSurface, setLeftPointSurface, CString, m_leftPointSurface)
VD_MARKER_REF(rightPointSurface, setRightPointSurface, CString, m_rightPointSurface)
#undef VD_MARKER_REF

AcGePoint3d VdDbGradeMarker::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus VdDbGradeMarker::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    // The stored grip points are absolute drawing coordinates, so they have to be derived again
    // whenever the position changes.
    return re_count();
}

double VdDbGradeMarker::angle() const
{
    assertReadEnabled();
    return m_angle;
}

Acad::ErrorStatus VdDbGradeMarker::setAngle(double angle)
{
    assertWriteEnabled();
    m_angle = angle;
    return re_count();
}

double VdDbGradeMarker::textHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

Acad::ErrorStatus VdDbGradeMarker::setTextHeight(double height)
{
    assertWriteEnabled();
    m_textHeight = height;
    // The text height scales the text offsets as well as the letters, so the grip points must
    // follow it.
    return re_count();
}

int VdDbGradeMarker::precision() const
{
    assertReadEnabled();
    return m_precision;
}

Acad::ErrorStatus VdDbGradeMarker::setPrecision(int precision)
{
    assertWriteEnabled();
    // Kept in one byte, as it is filed, so only 0 to 255 survive the cast.
    m_precision = static_cast<Adesk::UInt8>(precision);
    return Acad::eOk;
}

CString VdDbGradeMarker::gradeText() const
{
    assertReadEnabled();
    return m_gradeText;
}

void VdDbGradeMarker::setGradeText(const CString& text)
{
    assertWriteEnabled();
    // A non-empty text replaces the computed grade when drawing; an empty one brings the computed
    // value back.
    m_gradeText = text;
}

CString VdDbGradeMarker::distanceText() const
{
    assertReadEnabled();
    return m_distanceText;
}

void VdDbGradeMarker::setDistanceText(const CString& text)
{
    assertWriteEnabled();
    m_distanceText = text;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbGradeMarker::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    const AcGeVector3d normal = AcGeVector3d::kZAxis;
    // The text direction is the X axis turned by the marker's angle, so both texts run parallel to
    // the arrow.
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    direction.rotateBy(m_angle, normal);
    // Traits apply to geometry sent after them, so the colour has to be set before the first
    // primitive.
    worldDraw->subEntityTraits().setTrueColor(entityColor());

    AcDbPolyline arrow(3);
    GetPolyline(m_position, normal, arrow);
    worldDraw->geometry().pline(arrow);

    AcGiTextStyle style;
    if (fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyleName)) != Acad::eOk)
    {
        // When neither the marker's own style nor Standard can be loaded, the arrow already sent
        // is all that is drawn.
        if (fromAcDbTextStyle(style, L"Standard") != Acad::eOk)
            return Adesk::kTrue;
        m_textStyleName = L"Standard"; // the marker keeps the style it could draw with
    }
    // The size must be set before the extents are taken, because the measured widths depend on it.
    style.setTextSize(m_textHeight);

    // The override text wins over the number. Otherwise the grade is converted to the unit of the
    // drawing settings and formatted with this marker's own precision, so changing the unit
    // setting alters the text without touching the entity.
    const CString gradeText =
        !m_gradeText.IsEmpty() ? m_gradeText
                               : vdutDoubleToStr(gradeInUnits(m_grade, settingsGradeUnit()), m_precision, TRUE);
    const CString distanceText = !m_distanceText.IsEmpty() ? m_distanceText : vdutDoubleToStr(m_distance, 2, TRUE);
    // The whole string is measured as raw text, and the text() calls below draw it the same way.
    // If the two differed, control codes in an override text would count differently and the text
    // would sit off centre.
    const double gradeWidth = style.extents(gradeText, false, -1, true).x;
    const double distanceWidth = style.extents(distanceText, false, -1, true).x;
    AcGePoint3d up;
    AcGePoint3d lower;
    GetTextPoints(m_position, gradeWidth / 2.0, distanceWidth / 2.0, up, lower);
    worldDraw->geometry().text(up, normal, direction, gradeText, -1, Adesk::kTrue, style);
    worldDraw->geometry().text(lower, normal, direction, distanceText, -1, Adesk::kTrue, style);
    // kTrue tells the graphics system that the drawing is complete and needs no separate pass for
    // each viewport.
    return Adesk::kTrue;
}

// ---------------------------------------------------------------------------------------------
// Grips and transformation
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGradeMarker::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                                    AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The order is a contract with subMoveGripPointsAt(), which recognises a grip by its index: 0
    // is the head's base, 1 its corner, 2 the position, 3 the upper text and 4 the lower text.
    gripPoints.append(m_endArrow);
    gripPoints.append(m_widthArrow);
    gripPoints.append(m_position);
    gripPoints.append(m_textUp);
    gripPoints.append(m_textLower);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Leaves before the object is opened for change, so an empty selection does not mark it as
    // modified. When several grips are given, only the first one decides what happens.
    if (indices.isEmpty())
        return Acad::eOk;
    assertWriteEnabled();
    const double h = m_textHeight;
    const double length = markerLength();
    const double c = std::cos(m_angle);
    const double s = std::sin(m_angle);
    // Splits the drag into a part along the axis and a part to its left, the reverse of the
    // rotation in framePoint(). The offset's z counts only when the position itself is moved.
    const double along = offset.x * c + offset.y * s;
    const double across = offset.y * c - offset.x * s;
    switch (indices[0])
    {
    case 0:
    {
        // The head's base moves; the tail and the tip stay.
        const double sizeArrow = m_type == kHeadBackward ? m_sizeArrow + along / length : m_sizeArrow - along / length;
        // With length 10 and size 0.3, dragging a forward base by 1 gives size 0.2, if the limits
        // allow it. The shift then grows by 0.5, which leaves the tail at -3.5 and the tip at 6.5.
        const double clamped = std::clamp(sizeArrow, minSizeArrow(), kMaxSizeArrow);
        // Uses the clamped size, not the requested one, so the tail and tip also hold still when
        // the drag runs past a limit.
        const double shift = (clamped - m_sizeArrow) * length / 2.0;
        m_shift += m_type == kHeadBackward ? shift : -shift;
        m_sizeArrow = clamped;
        // Size and shift have no effect on the text points, so only the arrow points are renewed.
        deriveArrowPoints();
        break;
    }
    case 1:
    {
        const double head = m_sizeArrow * length;
        // Turns the dragged half width back into an angle: a head 2 long with a half width of 1,
        // dragged outwards by 0.2, gets atan(1.2 / 2). A head without length has no such angle and
        // keeps the one it has.
        if (head > 0.0)
            m_angleArrow = std::clamp(std::atan((head * std::tan(m_angleArrow) + across) / head), kMinAngleArrow,
                                      kMaxAngleArrow);
        deriveArrowPoints();
        break;
    }
    case 2:
        m_position += offset;
        // The four other points hang on the position, so a full derivation is needed here.
        re_count();
        break;
    case 3:
        // The drag is converted to text heights, so 1.25 at height 2.5 adds 0.5 to the indent. The
        // default indent is also the minimum, which keeps the text from being dragged onto the
        // shaft. The check on h avoids a division by zero.
        if (h != 0.0)
            m_verticIndentUp = std::max(m_verticIndentUp + across / h, kDefaultIndent);
        deriveTextPoints();
        break;
    case 4:
        // The sign is reversed because this text lies below the axis: dragging it away gives a
        // negative offset across, which must increase the indent.
        if (h != 0.0)
            m_verticIndentBelow = std::max(m_verticIndentBelow - across / h, kDefaultIndent);
        deriveTextPoints();
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// The axis follows the head: from the head's base to the position for a backward head, the
// other way for a forward one.
Acad::ErrorStatus VdDbGradeMarker::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The position and the head's base are both transformed before the axis is taken between them,
    // so the new angle follows from where they end up.
    m_position.transformBy(xform);
    m_endArrow.transformBy(xform);
    m_widthArrow.transformBy(xform);
    m_textUp.transformBy(xform);
    m_textLower.transformBy(xform);
    double angle = m_angle;
    if (m_type == kHeadBackward || m_type == kHeadForward)
    {
        const AcGeVector3d axis = m_position - m_endArrow;
        // If the two points coincide in plan there is no direction to measure, and the old angle
        // stays.
        if (axis.x != 0.0 || axis.y != 0.0)
        {
            angle = std::atan2(axis.y, axis.x);
            // For a forward head the axis points from the base back to the position, so half a
            // turn is added. At angle 0 with the base 3.5 ahead, atan2 gives pi and the sum is 2
            // pi, the same direction as 0; the angle is not brought back into one turn.
            if (m_type == kHeadForward)
                angle += std::numbers::pi;
        }
    }
    m_angle = angle;
    m_textHeight *= xform.scale();
    // Replaces the transformed grip points with ones derived from the new position, angle and
    // height, so they agree again with the proportions.
    return re_count();
}

Acad::ErrorStatus VdDbGradeMarker::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    auto copy = std::unique_ptr<VdDbGradeMarker>(VdDbGradeMarker::cast(clone()));
    // Cleared first, so the caller gets a null pointer on each failure path.
    entity = nullptr;
    if (copy == nullptr)
        return Acad::eNotApplicable;
    const Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk)
        return es;
    // Ownership passes to the caller only here; before that, the smart pointer deletes the copy if
    // the transformation fails.
    entity = copy.release();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::unique_ptr<VdDbGradeMarker> copy(VdDbGradeMarker::cast(clone()));
    if (copy == nullptr)
        return Acad::eNotApplicable;
    // The recorder stands in for the display and collects what is drawn as entities. A clone does
    // the drawing, because subWorldDraw() may replace the text style name and this marker must not
    // change while it is exploded.
    VdGiWorldDraw recorder(const_cast<VdDbGradeMarker*>(this));
    copy->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    // Appended, so entities already in the caller's array stay there.
    entitySet.append(recorded);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Identity and copies
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGradeMarker::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{200BA941-5F72-48A1-966D-AB012CCA8A97}", pClsid);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::subDeepClone(AcDbObject* /*owner*/, AcDbObject*& clone, AcDbIdMapping& /*idMap*/,
                                                Adesk::Boolean /*isPrimary*/) const
{
    // Reports success with no clone, so a copy operation goes on without error and simply leaves
    // the marker out.
    clone = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::subWblockClone(AcRxObject* /*owner*/, AcDbObject*& clone,
                                                  AcDbIdMapping& /*idMap*/, Adesk::Boolean /*isPrimary*/) const
{
    // As in subDeepClone(), the marker is left out without raising an error.
    clone = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    return VdDbEntity::copyFrom(other);
}

void VdDbGradeMarker::copyFields(const VdDbGradeMarker& source)
{
    // Both readers copy through here twice, into the scratch marker and back, so a new field must
    // be added to this list or its value is lost on reading. The derived points are copied as they
    // are, without a new derivation.
    m_position = source.m_position;
    m_angle = source.m_angle;
    m_type = source.m_type;
    m_grade = source.m_grade;
    m_distance = source.m_distance;
    m_textStyleName = source.m_textStyleName;
    m_textHeight = source.m_textHeight;
    m_leftPointNumber = source.m_leftPointNumber;
    m_rightPointNumber = source.m_rightPointNumber;
    m_leftPointSurface = source.m_leftPointSurface;
    m_rightPointSurface = source.m_rightPointSurface;
    m_angleArrow = source.m_angleArrow;
    m_verticIndentUp = source.m_verticIndentUp;
    m_verticIndentBelow = source.m_verticIndentBelow;
    m_sizeArrow = source.m_sizeArrow;
    m_shift = source.m_shift;
    m_arrowDefaultsPending = source.m_arrowDefaultsPending;
    m_endArrow = source.m_endArrow;
    m_widthArrow = source.m_widthArrow;
    m_textUp = source.m_textUp;
    m_textLower = source.m_textLower;
    m_precision = source.m_precision;
    m_gradeText = source.m_gradeText;
    m_distanceText = source.m_distanceText;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGradeMarker::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version leads the record because dwgInFields() needs it to choose the layout. What
    // follows must match, in order and type, the path that readFields() takes for version 5 and
    // above; a changed layout needs a higher version and its own branch there.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_angle);
    filer->writeUInt8(m_type);
    filer->writeDouble(m_grade);
    filer->writeDouble(m_distance);
    filer->writeString(m_textStyleName);
    filer->writeDouble(m_textHeight);
    filer->writeInt32(m_leftPointNumber);
    filer->writeInt32(m_rightPointNumber);
    filer->writeString(m_leftPointSurface);
    filer->writeString(m_rightPointSurface);
    filer->writeDouble(m_angleArrow);
    filer->writeDouble(m_verticIndentUp);
    filer->writeDouble(m_verticIndentBelow);
    filer->writeDouble(m_sizeArrow);
    filer->writeDouble(m_shift);
    filer->writeBoolean(m_arrowDefaultsPending ? Adesk::kTrue : Adesk::kFalse);
    filer->writePoint3d(m_endArrow);
    filer->writePoint3d(m_widthArrow);
    filer->writePoint3d(m_textUp);
    filer->writePoint3d(m_textLower);
    filer->writeUInt8(m_precision);
    filer->writeString(m_gradeText);
    filer->writeString(m_distanceText);
    return filer->filerStatus();
}

// The version ladder: 1 holds the marker alone (arrow values from their defaults, precision
// from the drawing), 2 adds the arrow values and derived points, 3 the precision (filed as a
// Boolean), 4 the override texts, 5 the precision as a byte.
Acad::ErrorStatus VdDbGradeMarker::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    // These fields are common to all versions from 1 on and are read in the order in which
    // dwgOutFields() writes them.
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_angle);
    filer->readUInt8(&m_type);
    filer->readDouble(&m_grade);
    filer->readDouble(&m_distance);
    m_textStyleName = vdsf::readDwgString(filer);
    filer->readDouble(&m_textHeight);
    filer->readInt32(&m_leftPointNumber);
    filer->readInt32(&m_rightPointNumber);
    m_leftPointSurface = vdsf::readDwgString(filer);
    m_rightPointSurface = vdsf::readDwgString(filer);
    if (version >= 2)
    {
        filer->readDouble(&m_angleArrow);
        filer->readDouble(&m_verticIndentUp);
        filer->readDouble(&m_verticIndentBelow);
        filer->readDouble(&m_sizeArrow);
        filer->readDouble(&m_shift);
        Adesk::Boolean pending = Adesk::kFalse;
        filer->readBoolean(&pending);
        m_arrowDefaultsPending = pending != Adesk::kFalse;
        filer->readPoint3d(&m_endArrow);
        filer->readPoint3d(&m_widthArrow);
        filer->readPoint3d(&m_textUp);
        filer->readPoint3d(&m_textLower);
    }
    if (version == 3 || version == 4)
    {
        // Read with the type it was filed with, since in version 4 the override texts follow and
        // depend on the read position being right.
        Adesk::Boolean precision = Adesk::kFalse;
        filer->readBoolean(&precision);
        m_precision = static_cast<Adesk::UInt8>(precision);
    }
    else if (version >= 5)
        filer->readUInt8(&m_precision);
    if (version >= 4)
    {
        m_gradeText = vdsf::readDwgString(filer);
        m_distanceText = vdsf::readDwgString(filer);
    }
    // The single reads are not checked; the status is tested once here, before anything is
    // computed from the values.
    const Acad::ErrorStatus es = filer->filerStatus();
    if (es != Acad::eOk)
        return es;
    if (version == 1)
    {
        // The scratch marker starts with another marker's arrow values, so the flag is set again
        // to make re_count() put in the defaults and derive the points this version does not hold.
        m_arrowDefaultsPending = true;
        m_precision = static_cast<Adesk::UInt8>(settingsGradePrecision());
        re_count();
    }
    else if (version == 2)
        m_precision = static_cast<Adesk::UInt8>(settingsGradePrecision());
    return Acad::eOk;
}

// The record goes into a scratch marker and is taken only when whole.
Acad::ErrorStatus VdDbGradeMarker::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A record from a newer version is refused before its fields are read, and the host keeps it
    // as a proxy object instead of having it misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no fields to read here, so the marker keeps its values and the filer's status
    // decides the result.
    if (version == 0)
        return filer->filerStatus();
    VdDbGradeMarker staged;
    // Starting from the present values means that fields missing from an older record keep them: a
    // version 3 record, for example, leaves the override texts unchanged.
    staged.copyFields(*this);
    if ((es = staged.readFields(filer, version)) != Acad::eOk)
        return es;
    copyFields(staged);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGradeMarker::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The subclass marker is what dxfInFields() looks for before it reads anything. The group
    // codes and their order below must stay in step with that method.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbGradeMarker");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writePoint3d(AcDb::kDxfXCoord, m_position);
    filer->writeDouble(AcDb::kDxfReal, m_angle);
    filer->writeUInt8(AcDb::kDxfInt8, m_type);
    filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_grade);
    filer->writeDouble(static_cast<AcDb::DxfCode>(42), m_distance);
    filer->writeString(AcDb::kDxfTextStyleName, m_textStyleName);
    filer->writeDouble(static_cast<AcDb::DxfCode>(43), m_textHeight);
    filer->writeInt32(AcDb::kDxfInt32, m_leftPointNumber);
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), m_rightPointNumber);
    filer->writeString(AcDb::kDxfText, m_leftPointSurface);
    filer->writeString(AcDb::kDxfShapeName, m_rightPointSurface);
    return filer->filerStatus();
}

// The record is taken whole or not at all; the arrow values, derived points, precision and
// override texts stay as they are.
Acad::ErrorStatus VdDbGradeMarker::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbGradeMarker"))
        return filer->filerStatus();
    vdsf::DxfItem item;
    if (!item.next(filer, AcDb::kDxfInt16, true))
        return filer->filerStatus();
    // As for DWG, a newer record is turned away before the scratch marker is even created.
    if (item.item().resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    VdDbGradeMarker staged;
    staged.copyFields(*this);
    auto real = [&item]() { return item.item().resval.rreal; };
    // Items are expected in exactly the written order. A missing or different one ends the reading
    // at once, and the scratch marker is dropped with this marker still unchanged.
    if (!item.next(filer, 10))
        return filer->filerStatus();
    staged.m_position.set(item.item().resval.rpoint[0], item.item().resval.rpoint[1], item.item().resval.rpoint[2]);
    if (!item.next(filer, 40))
        return filer->filerStatus();
    staged.m_angle = real();
    if (!item.next(filer, 280))
        return filer->filerStatus();
    staged.m_type = static_cast<Adesk::UInt8>(item.item().resval.rint);
    if (!item.next(filer, 41))
        return filer->filerStatus();
    staged.m_grade = real();
    if (!item.next(filer, 42))
        return filer->filerStatus();
    staged.m_distance = real();
    if (!item.next(filer, 7))
        return filer->filerStatus();
    staged.m_textStyleName = item.text();
    if (!item.next(filer, 43))
        return filer->filerStatus();
    staged.m_textHeight = real();
    if (!item.next(filer, 90))
        return filer->filerStatus();
    staged.m_leftPointNumber = item.item().resval.rlong;
    if (!item.next(filer, 91))
        return filer->filerStatus();
    staged.m_rightPointNumber = item.item().resval.rlong;
    if (!item.next(filer, 1))
        return filer->filerStatus();
    staged.m_leftPointSurface = item.text();
    if (!item.next(filer, 2))
        return filer->filerStatus();
    staged.m_rightPointSurface = item.text();
    // Reached only when every expected item was found.
    copyFields(staged);
    return filer->filerStatus();
}
