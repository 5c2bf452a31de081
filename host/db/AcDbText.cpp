/*
 * Holds a text entity as one TextData value and works out its geometry on demand. placementOf()
 * turns the stored points, modes and flags into an origin, two axes, a size and a text box;
 * drawing, extents, listing and DXF output use that result, while DWG filing writes the stored
 * fields. Transforming and reading fill a separate TextData, pass it through isValid() and only
 * then assign it to m_data, so a failure leaves the text's own data as it was. adjustAlignment()
 * writes a computed placement back; until then position() can differ from the point where drawing
 * starts.
 */
#include "db/AcDbText.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbMTextFormat.h"
#include "db/DbPlaneMath.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TEXT,
                        ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kVersion = 1;
constexpr double kPi = 3.14159265358979323846;
// About 1.4835 radians. The limit itself is excluded, in setOblique() and isValid() alike.
constexpr double kMaxOblique = 85.0 * kPi / 180.0;
// Bits of m_data.flags, filed as they are in DWG and as DXF group 71. Both mirrors together give
// 6; other bits read from a file are kept.
constexpr Adesk::Int16 kMirrorX = 2;
constexpr Adesk::Int16 kMirrorY = 4;

AcDb::DxfCode dxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}

} // namespace

AcDbText::AcDbText() = default;

// Both points start out equal, so a later change of alignment mode still anchors the text at the
// given place. A height that is not positive falls back to the text size of the style: height 0
// with a style size of 2.5 gives 2.5. If the style is null, cannot be opened or has size 0, the
// default height of TextData stays. The other arguments are stored without a check.
AcDbText::AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style, double height,
                   double rotation)
{
    m_data.position = position;
    m_data.alignment = position;
    m_data.text = text != nullptr ? text : L"";
    m_data.style = style;
    m_data.rotation = rotation;
    if (height > 0.0)
        m_data.height = height;
    else if (!style.isNull())
    {
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(style, AcDb::kForRead);
        if (record.openStatus() == Acad::eOk && record->textSize() > 0.0)
            m_data.height = record->textSize();
    }
}

AcDbText::~AcDbText() = default;

// --- Properties ---

AcGePoint3d AcDbText::position() const
{
    assertReadEnabled();
    return m_data.position;
}

// The alignment point stays where it is. For a one-point alignment other than left/baseline the
// text is laid out from the alignment point, so this call alone does not move what is drawn.
Acad::ErrorStatus AcDbText::setPosition(const AcGePoint3d& position)
{
    // Refused values return before assertWriteEnabled(), here and in the other checking setters,
    // so the object is not touched.
    if (!vdhost::isFinitePoint(position))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.position = position;
    return Acad::eOk;
}

AcGePoint3d AcDbText::alignmentPoint() const
{
    assertReadEnabled();
    return m_data.alignment;
}

// Without effect on the drawn text while the alignment is left/baseline, which starts at the
// position.
Acad::ErrorStatus AcDbText::setAlignmentPoint(const AcGePoint3d& point)
{
    if (!vdhost::isFinitePoint(point))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.alignment = point;
    return Acad::eOk;
}

Adesk::Boolean AcDbText::isDefaultAlignment() const
{
    assertReadEnabled();
    return m_data.horizontalMode == AcDb::kTextLeft && m_data.verticalMode == AcDb::kTextBase;
}

AcGeVector3d AcDbText::normal() const
{
    assertReadEnabled();
    return m_data.normal;
}

// The normal is stored with length 1, which isValid() demands and the cross products of the layout
// rely on. The points are in world coordinates and do not move, but the rotation is now measured
// in the new plane.
Acad::ErrorStatus AcDbText::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength() || !std::isfinite(normal.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.normal = normal.normal();
    return Acad::eOk;
}

double AcDbText::thickness() const
{
    assertReadEnabled();
    return m_data.thickness;
}

Acad::ErrorStatus AcDbText::setThickness(double thickness)
{
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.thickness = thickness;
    return Acad::eOk;
}

double AcDbText::oblique() const
{
    assertReadEnabled();
    return m_data.oblique;
}

Acad::ErrorStatus AcDbText::setOblique(double oblique)
{
    // Negating the comparison also refuses NaN, which a plain >= test would let through.
    if (!(std::fabs(oblique) < kMaxOblique))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.oblique = oblique;
    return Acad::eOk;
}

double AcDbText::rotation() const
{
    assertReadEnabled();
    return m_data.rotation;
}

Acad::ErrorStatus AcDbText::setRotation(double rotation)
{
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.rotation = rotation;
    return Acad::eOk;
}

double AcDbText::height() const
{
    assertReadEnabled();
    return m_data.height;
}

Acad::ErrorStatus AcDbText::setHeight(double height)
{
    // The first test refuses zero, negative values and NaN, the second infinity.
    if (!(height > 0.0) || !std::isfinite(height))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.height = height;
    return Acad::eOk;
}

double AcDbText::widthFactor() const
{
    assertReadEnabled();
    return m_data.widthFactor;
}

Acad::ErrorStatus AcDbText::setWidthFactor(double widthFactor)
{
    if (!(widthFactor > 0.0) || !std::isfinite(widthFactor))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.widthFactor = widthFactor;
    return Acad::eOk;
}

// Returns a new copy that the caller frees with acutDelString(); textStringConst() gives the
// stored characters without a copy.
ACHAR* AcDbText::textString() const
{
    assertReadEnabled();
    return acutNewString(m_data.text.c_str());
}

// The pointer is good only until the stored text changes, by setTextString() or by reading or
// transforming the entity.
const ACHAR* AcDbText::textStringConst() const
{
    assertReadEnabled();
    return m_data.text.c_str();
}

Acad::ErrorStatus AcDbText::setTextString(const ACHAR* text)
{
    if (text == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.text = text;
    return Acad::eOk;
}

AcDbObjectId AcDbText::textStyle() const
{
    assertReadEnabled();
    return m_data.style;
}

Acad::ErrorStatus AcDbText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_data.style = style;
    return Acad::eOk;
}

Adesk::Boolean AcDbText::isMirroredInX() const
{
    assertReadEnabled();
    return (m_data.flags & kMirrorX) != 0;
}

Acad::ErrorStatus AcDbText::mirrorInX(Adesk::Boolean mirror)
{
    assertWriteEnabled();
    // Touches its own bit only, so the other mirror survives. The cast is needed because the bit
    // operators widen the 16-bit flags to int.
    m_data.flags = static_cast<Adesk::Int16>(mirror ? (m_data.flags | kMirrorX) : (m_data.flags & ~kMirrorX));
    return Acad::eOk;
}

Adesk::Boolean AcDbText::isMirroredInY() const
{
    assertReadEnabled();
    return (m_data.flags & kMirrorY) != 0;
}

Acad::ErrorStatus AcDbText::mirrorInY(Adesk::Boolean mirror)
{
    assertWriteEnabled();
    m_data.flags = static_cast<Adesk::Int16>(mirror ? (m_data.flags | kMirrorY) : (m_data.flags & ~kMirrorY));
    return Acad::eOk;
}

AcDb::TextHorzMode AcDbText::horizontalMode() const
{
    assertReadEnabled();
    return static_cast<AcDb::TextHorzMode>(m_data.horizontalMode);
}

// Stores the mode and recomputes no point. Leaving left/baseline makes the alignment point the
// anchor, so the text can jump unless that point is set as well.
Acad::ErrorStatus AcDbText::setHorizontalMode(AcDb::TextHorzMode mode)
{
    if (mode < AcDb::kTextLeft || mode > AcDb::kTextFit)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.horizontalMode = static_cast<Adesk::Int16>(mode);
    return Acad::eOk;
}

AcDb::TextVertMode AcDbText::verticalMode() const
{
    assertReadEnabled();
    return static_cast<AcDb::TextVertMode>(m_data.verticalMode);
}

Acad::ErrorStatus AcDbText::setVerticalMode(AcDb::TextVertMode mode)
{
    if (mode < AcDb::kTextBase || mode > AcDb::kTextTop)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.verticalMode = static_cast<Adesk::Int16>(mode);
    return Acad::eOk;
}

// Gathers the limits of the single setters for data that arrives as a whole. The comparisons are
// written so that NaN makes them false. A normal off unit length by 1e-9 or more fails here and is
// not normalized, so readers that accept other lengths must normalize first. The flags and the
// style id are not examined.
bool AcDbText::isValid(const TextData& data)
{
    return vdhost::isFinitePoint(data.position) && vdhost::isFinitePoint(data.alignment) &&
           std::fabs(data.normal.length() - 1.0) < 1e-9 && std::isfinite(data.thickness) &&
           data.height > 0.0 && std::isfinite(data.height) && data.widthFactor > 0.0 &&
           std::isfinite(data.widthFactor) && std::isfinite(data.rotation) &&
           std::fabs(data.oblique) < kMaxOblique && data.horizontalMode >= AcDb::kTextLeft &&
           data.horizontalMode <= AcDb::kTextFit && data.verticalMode >= AcDb::kTextBase &&
           data.verticalMode <= AcDb::kTextTop;
}

// --- Layout ---

AcGiTextStyle AcDbText::giStyle(const Placement& placement, AcDbDatabase* styleDb) const
{
    // Size and width factor come from the placement, not from m_data, because Align and Fit change
    // them during layout. A null styleDb means the text's own database.
    return vdhost::giTextStyleFor(m_data.style, styleDb != nullptr ? styleDb : database(), placement.height,
                                  placement.widthFactor, m_data.oblique);
}

AcDbText::Placement AcDbText::placement(AcDbDatabase* styleDb) const
{
    return placementOf(m_data.text, styleDb);
}

// Lays out any string with this entity's settings; drawString() uses that for text other than the
// stored one. The order matters: fit the size to the two points, build the axes, measure the box
// at the final size, then step back from the anchor to the origin.
AcDbText::Placement AcDbText::placementOf(const std::wstring& text, AcDbDatabase* styleDb) const
{
    Placement p;
    p.height = m_data.height;
    p.widthFactor = m_data.widthFactor;
    p.rotation = m_data.rotation;
    const AcGeVector3d& n = m_data.normal;
    const int horizontal = m_data.horizontalMode;
    const bool twoPoint = horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit;
    if (twoPoint)
    {
        AcGeVector3d span = m_data.alignment - m_data.position;
        // Takes out the part of the span along the normal, so length and direction are measured
        // within the text plane.
        span -= n * span.dotProduct(n);
        const double length = span.length();
        // Points that coincide in the plane give no direction or length: the stored rotation,
        // height and width factor then stay.
        if (length > 1e-10)
        {
            p.rotation = vdhost::planeRotation(n, span);
            AcGePoint2d min, max;
            const AcGiTextStyle style = giStyle(p, styleDb);
            // max.x is the width at the stored size; an empty text has none, and the test keeps it
            // from being a divisor. With a width of 5 and points 10 apart, Align turns height 2
            // into 4 and leaves the width factor, while Fit keeps height 2 and turns width factor
            // 1 into 2.
            if (style.extentsBox(text.c_str(), true, -1, false, min, max) == Acad::eOk && max.x > 1e-12)
            {
                if (horizontal == AcDb::kTextAlign)
                    p.height *= length / max.x;
                else
                    p.widthFactor *= length / max.x;
            }
        }
    }
    p.x = vdhost::planeDirection(n, p.rotation);
    // The up axis is taken before the mirror flags are applied. Done afterwards, a mirrored x
    // would turn y over too, and the two flags would no longer be independent.
    p.y = n.crossProduct(p.x);
    if ((m_data.flags & kMirrorX) != 0)
        p.x = -p.x;
    if ((m_data.flags & kMirrorY) != 0)
        p.y = -p.y;
    // The style is built again because Align or Fit may have changed the size since the first
    // measurement. If measuring fails, the box shrinks to a point and the text is still placed.
    const AcGiTextStyle style = giStyle(p, styleDb);
    if (style.extentsBox(text.c_str(), true, -1, false, p.boxMin, p.boxMax) != Acad::eOk)
        p.boxMin = p.boxMax = AcGePoint2d::kOrigin;
    // Two-point and left/baseline texts start at the stored position; the remaining modes derive
    // their origin from the alignment point.
    if (twoPoint || (horizontal == AcDb::kTextLeft && m_data.verticalMode == AcDb::kTextBase))
    {
        p.origin = m_data.position;
        return p;
    }
    double dx = 0.0;
    if (horizontal == AcDb::kTextCenter || horizontal == AcDb::kTextMid)
        dx = 0.5 * p.boxMax.x;
    else if (horizontal == AcDb::kTextRight)
        dx = p.boxMax.x;
    double dy = 0.0;
    // Middle centres the real box and ignores the vertical mode, while the vertical middle and top
    // modes go by the nominal height, so descenders do not shift them. With height 2 and a box
    // from y = -0.5 to 2, dy is 0.75 for Middle, -0.5 for bottom, 1 for vertical middle and 2 for
    // top; baseline keeps 0.
    if (horizontal == AcDb::kTextMid)
        dy = 0.5 * (p.boxMin.y + p.boxMax.y);
    else if (m_data.verticalMode == AcDb::kTextBottom)
        dy = p.boxMin.y;
    else if (m_data.verticalMode == AcDb::kTextVertMid)
        dy = 0.5 * p.height;
    else if (m_data.verticalMode == AcDb::kTextTop)
        dy = p.height;
    // Right-aligned at (10,0,0) with width 5 and no rotation, the text starts at (5,0,0). Mirrored
    // in x its axis points the other way, so it starts at (15,0,0) and still ends at the alignment
    // point.
    p.origin = m_data.alignment - p.x * dx - p.y * dy;
    return p;
}

// Makes the stored fields agree with the drawn text. The alignment point and modes stay as they
// are, so the same alignment holds for later layouts.
Acad::ErrorStatus AcDbText::adjustAlignment(const AcDbDatabase* db)
{
    assertWriteEnabled();
    // The whole placement is computed before the first member changes, since it is derived from
    // those same members. The cast only serves the parameter type of placement().
    const Placement p = placement(const_cast<AcDbDatabase*>(db));
    m_data.position = p.origin;
    m_data.height = p.height;
    m_data.widthFactor = p.widthFactor;
    m_data.rotation = p.rotation;
    return Acad::eOk;
}

// Appends four corners in the order top left, top right, bottom left, bottom right, as seen in the
// text's own frame. Points already in the array are kept.
Acad::ErrorStatus AcDbText::getBoundingPoints(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    const Placement p = placement();
    points.append(p.origin + p.x * p.boxMin.x + p.y * p.boxMax.y);
    points.append(p.origin + p.x * p.boxMax.x + p.y * p.boxMax.y);
    points.append(p.origin + p.x * p.boxMin.x + p.y * p.boxMin.y);
    points.append(p.origin + p.x * p.boxMax.x + p.y * p.boxMin.y);
    return Acad::eOk;
}

void AcDbText::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_data.normal);
}

Adesk::Boolean AcDbText::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_data.position, m_data.normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Drawing and geometry ---

Adesk::Boolean AcDbText::drawString(AcGiWorldDraw* worldDraw, const std::wstring& text) const
{
    // With nothing to draw on, the call still reports the text as done.
    if (worldDraw == nullptr)
        return Adesk::kTrue;
    const Placement p = placementOf(text);
    const AcGiTextStyle style = giStyle(p);
    if (m_data.thickness != 0.0)
        worldDraw->subEntityTraits().setThickness(m_data.thickness);
    // A mirrored frame is drawn from the other side of the plane: the normal is x cross y.
    worldDraw->geometry().text(p.origin, p.x.crossProduct(p.y), p.x, text.c_str(), -1, Adesk::kFalse, style);
    return Adesk::kTrue;
}

Adesk::Boolean AcDbText::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    return drawString(worldDraw, m_data.text);
}

// A thick text fills a block along its normal, so both ends of it count: thickness 3 on the XY
// plane adds each corner at its own z and at z + 3. A negative thickness reaches the other way.
Acad::ErrorStatus AcDbText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcGePoint3dArray corners;
    getBoundingPoints(corners);
    const AcGeVector3d extrusion = m_data.normal * m_data.thickness;
    for (const AcGePoint3d& corner : corners)
    {
        extents.addPoint(corner);
        if (m_data.thickness != 0.0)
            extents.addPoint(corner + extrusion);
    }
    return Acad::eOk;
}

// Accepts moves, rotations, mirrors and scalings that keep the text axes perpendicular, even with
// different factors along them. Anything else returns eNotApplicable with m_data unchanged.
Acad::ErrorStatus AcDbText::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The frame is built without the mirror flags, which pass through the transformation as they
    // are.
    const AcGeVector3d direction = vdhost::planeDirection(m_data.normal, m_data.rotation);
    const AcGeVector3d up = m_data.normal.crossProduct(direction);
    const AcGeVector3d tx = xform * direction;
    const AcGeVector3d ty = xform * up;
    const AcGeVector3d tn = xform * m_data.normal;
    const double lx = tx.length();
    const double ly = ty.length();
    // Refuses a matrix that flattens an axis or yields values that are not finite, before any
    // division by lx or ly.
    if (!(lx > 1e-12) || !(ly > 1e-12) || tn.isZeroLength() || !std::isfinite(lx) || !std::isfinite(ly))
        return Acad::eNotApplicable;
    // A text is not sheared: its axes must stay perpendicular.
    if (std::fabs(tx.dotProduct(ty)) > 1e-9 * lx * ly)
        return Acad::eNotApplicable;

    TextData d = m_data;
    AcGeVector3d newDirection = tx / lx;
    AcGeVector3d newNormal;
    // The cross product of the new axes points along the transformed normal unless the matrix
    // mirrors, so the sign of their dot product tells the two cases apart.
    const AcGeVector3d cross = tx.crossProduct(ty);
    if (cross.dotProduct(tn) >= 0.0)
        newNormal = cross.normal();
    else
    {
        // A mirror: keep the transformed normal and turn back the direction or the up vector,
        // whichever keeps the text reading from left to right (or upwards) in its plane.
        newNormal = tn.normal();
        newDirection = vdhost::readableDirection(newNormal, newDirection);
    }
    d.position = xform * m_data.position;
    d.alignment = xform * m_data.alignment;
    d.normal = newNormal;
    d.rotation = vdhost::planeRotation(newNormal, newDirection);
    d.height = m_data.height * ly;
    // Text width follows height times width factor, so the factor takes only the ratio. Scaling by
    // 2 along the text and 3 upwards turns height 1 into 3 and factor 1 into 2/3: the width grows
    // by 3 * 2/3 = 2.
    d.widthFactor = m_data.widthFactor * lx / ly;
    d.thickness = m_data.thickness * tn.length();
    // Catches results that overflowed or lost their range through the scaling.
    if (!isValid(d))
        return Acad::eNotApplicable;
    m_data = d;
    return Acad::eOk;
}

// The order of the points is the index that subMoveGripPointsAt() expects: 0 is the position and 1
// the alignment point for Align and Fit; other texts have index 0 alone.
Acad::ErrorStatus AcDbText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    (void)osnapModes;
    (void)geomIds;
    const int horizontal = m_data.horizontalMode;
    if (horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit)
    {
        gripPoints.append(m_data.position);
        gripPoints.append(m_data.alignment);
    }
    else if (horizontal == AcDb::kTextLeft && m_data.verticalMode == AcDb::kTextBase)
        gripPoints.append(m_data.position);
    else
        gripPoints.append(m_data.alignment);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    const int horizontal = m_data.horizontalMode;
    const bool twoPoint = horizontal == AcDb::kTextAlign || horizontal == AcDb::kTextFit;
    const bool byPosition = horizontal == AcDb::kTextLeft && m_data.verticalMode == AcDb::kTextBase;
    // All indices are checked before the first move, so a bad one leaves the text where it was.
    for (int index : indices)
    {
        if (index < 0 || index > (twoPoint ? 1 : 0))
            return Acad::eInvalidIndex;
    }
    for (int index : indices)
    {
        // Moving one end of a two-point text makes the next layout fit it to the new span.
        // Otherwise both points move together, which keeps their distance. An index given twice
        // applies the offset twice.
        if (twoPoint)
            (index == 0 ? m_data.position : m_data.alignment) += offset;
        else if (byPosition)
        {
            m_data.position += offset;
            m_data.alignment += offset;
        }
        else
        {
            m_data.alignment += offset;
            m_data.position += offset;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    (void)gsSelectionMark;
    (void)pickPoint;
    (void)lastPoint;
    (void)viewXform;
    (void)geomIds;
    // Other snap modes are no error; they just add no point.
    if (osnapMode != AcDb::kOsModeIns)
        return Acad::eOk;
    // Align and Fit offer their first point only, though both of their points are grips.
    const bool byPosition =
        (m_data.horizontalMode == AcDb::kTextLeft && m_data.verticalMode == AcDb::kTextBase) ||
        m_data.horizontalMode == AcDb::kTextAlign || m_data.horizontalMode == AcDb::kTextFit;
    snapPoints.append(byPosition ? m_data.position : m_data.alignment);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    (void)entitySet;
    return Acad::eNotApplicable;
}

// Start point, height, rotation and width factor are those of the computed placement, so an
// aligned text lists what is drawn rather than what is stored. A style without a name to show is
// listed as "Standard".
void AcDbText::subList() const
{
    AcDbEntity::subList();
    const std::wstring styleName = vdhost::dbRecordName(m_data.style);
    const Placement p = placement();
    vdhost::dbListPrintf(L"\n%20sStyle = \"%s\"", L"", styleName.empty() ? L"Standard" : styleName.c_str());
    vdhost::dbListPrintf(L"\n%20sstart point, X=%10.4f  Y=%10.4f  Z=%10.4f", L"", p.origin.x, p.origin.y,
                         p.origin.z);
    vdhost::dbListPrintf(L"\n%20sheight %10.4f", L"", p.height);
    vdhost::dbListPrintf(L"\n%20stext %s", L"", m_data.text.c_str());
    vdhost::dbListPrintf(L"\n%20srotation angle %g", L"", p.rotation * 180.0 / kPi);
    vdhost::dbListPrintf(L"\n%20swidth scale factor %10.4f", L"", p.widthFactor);
    vdhost::dbListPrintf(L"\n%20sobliquing angle %g", L"", m_data.oblique * 180.0 / kPi);
}

void AcDbText::subSetDatabaseDefaults(AcDbDatabase* db)
{
    // A null database, or one without a current text style, leaves the style as it is.
    if (db != nullptr && !db->textstyle().isNull())
        m_data.style = db->textstyle();
}

// --- Filing ---

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes first so that dwgInFields() can turn away a newer layout. The fields after
    // it carry no tags: their order and types are the format and must match the reader.
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_data.position);
    filer->writePoint3d(m_data.alignment);
    filer->writeVector3d(m_data.normal);
    filer->writeDouble(m_data.thickness);
    filer->writeDouble(m_data.height);
    filer->writeDouble(m_data.widthFactor);
    filer->writeDouble(m_data.rotation);
    filer->writeDouble(m_data.oblique);
    filer->writeString(m_data.text.c_str());
    filer->writeHardPointerId(m_data.style);
    filer->writeInt16(m_data.horizontalMode);
    filer->writeInt16(m_data.verticalMode);
    filer->writeInt16(m_data.flags);
    return filer->filerStatus();
}

// Reads into a local TextData that replaces m_data only after the stream and the values have
// passed. The base class data has been read by then and is not rolled back here.
Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    // The version means something only if its read succeeded, so the status is checked before the
    // comparison.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    TextData d;
    filer->readPoint3d(&d.position);
    filer->readPoint3d(&d.alignment);
    filer->readVector3d(&d.normal);
    filer->readDouble(&d.thickness);
    filer->readDouble(&d.height);
    filer->readDouble(&d.widthFactor);
    filer->readDouble(&d.rotation);
    filer->readDouble(&d.oblique);
    ACHAR* text = nullptr;
    // The filer allocates the string; it is copied into the data and freed whatever the status is.
    filer->readString(&text);
    d.text = text != nullptr ? text : L"";
    acutDelString(text);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    d.style = style;
    filer->readInt16(&d.horizontalMode);
    filer->readInt16(&d.verticalMode);
    filer->readInt16(&d.flags);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!isValid(d))
    {
        // The status is set on the filer too, so whoever goes on with this stream sees the failure
        // and not just the direct caller.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    m_data = d;
    return Acad::eOk;
}

// Writes the computed placement, so groups 10, 40, 41 and 50 describe the text as drawn even when
// its alignment was never adjusted. Values equal to the defaults are left out, and angles go out
// in degrees. The vertical mode is left to dxfOutFields().
Acad::ErrorStatus AcDbText::dxfOutTextPart(AcDbDxfFiler* filer) const
{
    const Placement p = placement();
    // Points are stored in world coordinates, but the file holds them in the plane system of the
    // normal.
    const AcGeMatrix3d toOcs = AcGeMatrix3d::worldToPlane(m_data.normal);
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbText"));
    if (m_data.thickness != 0.0)
        filer->writeDouble(dxf(39), m_data.thickness);
    filer->writePoint3d(dxf(10), toOcs * p.origin);
    filer->writeDouble(dxf(40), p.height);
    filer->writeString(dxf(1), m_data.text.c_str());
    if (p.rotation != 0.0)
        filer->writeDouble(dxf(50), p.rotation * 180.0 / kPi);
    if (p.widthFactor != 1.0)
        filer->writeDouble(dxf(41), p.widthFactor);
    if (m_data.oblique != 0.0)
        filer->writeDouble(dxf(51), m_data.oblique * 180.0 / kPi);
    const std::wstring styleName = vdhost::dbRecordName(m_data.style);
    filer->writeString(dxf(7), styleName.empty() ? ACRX_T("Standard") : styleName.c_str());
    if (m_data.flags != 0)
        filer->writeInt16(dxf(71), m_data.flags);
    if (m_data.horizontalMode != AcDb::kTextLeft)
        filer->writeInt16(dxf(72), m_data.horizontalMode);
    // A vertical mode alone already makes the alignment point the anchor, so group 11 is needed
    // even when group 72 is not written.
    if (m_data.horizontalMode != AcDb::kTextLeft || m_data.verticalMode != AcDb::kTextBase)
        filer->writePoint3d(dxf(11), toOcs * m_data.alignment);
    if (vdhost::dxfWritesNormal(m_data.normal))
        filer->writeVector3d(dxf(210), m_data.normal);
    return filer->filerStatus();
}

// Fills the caller's data and leaves m_data alone. Range checks are the caller's part, through
// isValid(), because the vertical mode is still to be read.
Acad::ErrorStatus AcDbText::dxfInTextPart(AcDbDxfFiler* filer, TextData& data) const
{
    std::wstring styleName;
    bool haveStyle = false;
    bool haveAlignment = false;
    const Acad::ErrorStatus es = vdhost::readDxfSubclass(
        filer, ACRX_T("AcDbText"),
        [&](const resbuf& item)
        {
            // Valid as coordinates for the point groups 10, 11 and 210 only; in other groups the
            // same union holds a number or a string.
            const double* p = item.resval.rpoint;
            switch (item.restype)
            {
            case 39:
                data.thickness = item.resval.rreal;
                return true;
            case 10:
                data.position.set(p[0], p[1], p[2]);
                return true;
            case 11:
                data.alignment.set(p[0], p[1], p[2]);
                haveAlignment = true;
                return true;
            case 40:
                data.height = item.resval.rreal;
                return true;
            case 1:
                data.text = item.resval.rstring != nullptr ? item.resval.rstring : L"";
                return true;
            case 50:
                // The file has degrees, the data radians: 90 becomes about 1.5708.
                data.rotation = item.resval.rreal * kPi / 180.0;
                return true;
            case 41:
                data.widthFactor = item.resval.rreal;
                return true;
            case 51:
                data.oblique = item.resval.rreal * kPi / 180.0;
                return true;
            case 7:
                styleName = item.resval.rstring != nullptr ? item.resval.rstring : L"";
                haveStyle = true;
                return true;
            case 71:
                data.flags = item.resval.rint;
                return true;
            case 72:
                data.horizontalMode = item.resval.rint;
                return true;
            case 210:
                data.normal.set(p[0], p[1], p[2]);
                return true;
            default:
                // Reports the group as not taken by this entity.
                return false;
            }
        });
    if (es != Acad::eOk)
        return es;
    // Checked before the division by the length. A normal of another length is accepted and
    // brought to 1.
    if (data.normal.isZeroLength() || !std::isfinite(data.normal.length()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: zero text normal"));
    data.normal.normalize();
    // Points can be converted only now: group 210 comes after groups 10 and 11, so the plane is
    // unknown while they are read.
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(data.normal);
    data.position = toWorld * data.position;
    // Without group 11 the alignment point takes the position already converted to world
    // coordinates, so it must not be transformed again.
    data.alignment = haveAlignment ? toWorld * data.alignment : data.position;
    if (haveStyle)
    {
        // The style name is looked up in the filer's database, else the text's own, else the
        // working one; an entity being read may not belong to a database yet.
        AcDbDatabase* db = filer->database() != nullptr ? filer->database() : database();
        if (db == nullptr)
            db = acdbHostApplicationServices()->workingDatabase();
        // An unknown style leaves the text with the default one.
        data.style = vdhost::dbFindTextStyle(db, styleName.c_str());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = dxfOutTextPart(filer)) != Acad::eOk)
        return es;
    // The subclass marker appears twice in a text: the second section holds the vertical mode and
    // is opened even when group 73 is left out as baseline.
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbText"));
    if (m_data.verticalMode != AcDb::kTextBase)
        filer->writeInt16(dxf(73), m_data.verticalMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    TextData d;
    if ((es = dxfInTextPart(filer, d)) != Acad::eOk)
        return es;
    // If the second section is absent, the vertical mode keeps the default of TextData.
    if (filer->atSubclassData(ACRX_T("AcDbText")))
    {
        es = vdhost::readDxfGroups(filer,
                                   [&](const resbuf& item)
                                   {
                                       if (item.restype != 73)
                                           return false;
                                       d.verticalMode = item.resval.rint;
                                       return true;
                                   });
        if (es != Acad::eOk)
            return es;
    }
    // One check for the values of both sections, made before anything is stored; an oblique angle
    // of 90 degrees, for instance, is rejected here.
    if (!isValid(d))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid text values"));
    m_data = d;
    return Acad::eOk;
}
