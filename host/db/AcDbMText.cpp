/*
 * Holds a multiline text entity: its formatted contents, its place in space, and how it is laid
 * out, drawn, transformed, exploded and filed. All state sits in one Data value, and isValid
 * states its rules, chiefly that normal and direction are perpendicular unit vectors. Setters keep
 * their part of these rules; transforming and reading fill a separate Data and store it once
 * isValid agrees. Drawing, measuring and exploding each call layout, which computes fragments
 * afresh from the contents, so no cached result has to be refreshed after a change. Layout
 * positions are offsets from the location along the direction and yAxis.
 */
#include "db/AcDbMText.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbText.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbMTextFormat.h"
#include "db/DbPlaneMath.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeTol.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayTraits.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbMText, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, MTEXT,
                        ObjectDBX Classes)

namespace
{
// 2: background fill and its frame's scale factor.
constexpr Adesk::UInt32 kVersion = 2;
constexpr double kPi = 3.14159265358979323846;
constexpr size_t kDxfChunk = 250;

AcDb::DxfCode dxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}

// The direction brought into the plane of the normal (unit); false when it is perpendicular.
// Its component along the normal is taken away twice: of a direction nearly along the normal,
// the first pass leaves a rest whose own component along the normal is far above rounding, and
// the second takes that away (twice is enough).
bool inPlane(const AcGeVector3d& normal, const AcGeVector3d& direction, AcGeVector3d& result)
{
    // With the normal along Z, direction (3, 4, 5) loses its Z part and becomes (3, 4, 0), which
    // ends up as (0.6, 0.8, 0).
    AcGeVector3d d = direction - normal * direction.dotProduct(normal);
    d -= normal * d.dotProduct(normal);
    const double length = d.length();
    // The negated comparison also catches NaN, which is not greater than anything. The result
    // stays unset on failure.
    if (!(length > 1e-12) || !std::isfinite(length))
        return false;
    AcGeTol tol;
    // The same limit as in the length test, so a short vector that passed the test is really
    // scaled to unit length and not treated as zero by a wider tolerance.
    tol.setEqualVector(1e-12);
    result = d.normal(tol);
    return true;
}

} // namespace

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

// The rules for a whole Data, tested by subTransformBy, dwgInFields and dxfInFields before they
// store one. NaN fails these comparisons because it compares false. The limits repeat those of the
// setters, so a change to a range has to be made in both places.
bool AcDbMText::isValid(const Data& d)
{
    return vdhost::isFinitePoint(d.location) && std::fabs(d.normal.length() - 1.0) < 1e-9 &&
           std::fabs(d.direction.length() - 1.0) < 1e-9 &&
           std::fabs(d.direction.dotProduct(d.normal)) < 1e-9 && d.height > 0.0 && std::isfinite(d.height) &&
           d.width >= 0.0 && std::isfinite(d.width) && d.lineSpacing >= 0.25 && d.lineSpacing <= 4.0 &&
           d.attachment >= kTopLeft && d.attachment <= kBottomRight && d.flow >= kLtoR && d.flow <= kByStyle &&
           d.backgroundScale >= 1.0 && d.backgroundScale <= 5.0;
}

// --- Properties ---

AcGePoint3d AcDbMText::location() const
{
    assertReadEnabled();
    return m_data.location;
}

Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& location)
{
    if (!vdhost::isFinitePoint(location))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.location = location;
    return Acad::eOk;
}

AcGeVector3d AcDbMText::normal() const
{
    assertReadEnabled();
    return m_data.normal;
}

Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& normal)
{
    // A zero vector has no direction to normalise, and an infinite length would turn the division
    // into NaN.
    if (normal.isZeroLength() || !std::isfinite(normal.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    const AcGeVector3d n = normal.normal();
    AcGeVector3d direction;
    // The old direction is laid into the new plane, so the text keeps its heading as far as
    // possible. If the direction is (1, 0, 0) and the new normal is too, nothing is left of it,
    // and the first axis that planeAxes gives for the new plane is taken instead.
    if (!inPlane(n, m_data.direction, direction))
    {
        AcGeVector3d y;
        vdhost::planeAxes(n, direction, y);
    }
    // Normal and direction are stored together, since either one alone could break the right angle
    // between them.
    m_data.normal = n;
    m_data.direction = direction;
    return Acad::eOk;
}

AcGeVector3d AcDbMText::direction() const
{
    assertReadEnabled();
    return m_data.direction;
}

Acad::ErrorStatus AcDbMText::setDirection(const AcGeVector3d& direction)
{
    AcGeVector3d d;
    // The argument need not be a unit vector nor lie in the plane, as inPlane sees to both. A zero
    // vector, or one along the normal, is refused.
    if (!inPlane(m_data.normal, direction, d))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.direction = d;
    return Acad::eOk;
}

double AcDbMText::rotation() const
{
    assertReadEnabled();
    // The angle is not stored but derived from the direction, so the two cannot disagree. It is
    // measured in the plane of the normal, in radians.
    return vdhost::planeRotation(m_data.normal, m_data.direction);
}

Acad::ErrorStatus AcDbMText::setRotation(double rotation)
{
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Replaces the direction, which is the stored form of the angle. A later setDirection
    // therefore overrides this call, and the other way round.
    m_data.direction = vdhost::planeDirection(m_data.normal, rotation).normal();
    return Acad::eOk;
}

double AcDbMText::width() const
{
    assertReadEnabled();
    return m_data.width;
}

Acad::ErrorStatus AcDbMText::setWidth(double width)
{
    // Zero is a valid width, whereas setTextHeight refuses a height of zero.
    if (!(width >= 0.0) || !std::isfinite(width))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.width = width;
    return Acad::eOk;
}

double AcDbMText::textHeight() const
{
    assertReadEnabled();
    return m_data.height;
}

Acad::ErrorStatus AcDbMText::setTextHeight(double height)
{
    if (!(height > 0.0) || !std::isfinite(height))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.height = height;
    return Acad::eOk;
}

AcDbMText::AttachmentPoint AcDbMText::attachment() const
{
    assertReadEnabled();
    return static_cast<AttachmentPoint>(m_data.attachment);
}

Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint attachment)
{
    // A cast integer can carry a value outside the enumeration, so the range is tested. The value
    // is kept as an Int16, the type in which the filers write and read it.
    if (attachment < kTopLeft || attachment > kBottomRight)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.attachment = static_cast<Adesk::Int16>(attachment);
    return Acad::eOk;
}

AcDbMText::FlowDirection AcDbMText::flowDirection() const
{
    assertReadEnabled();
    return static_cast<FlowDirection>(m_data.flow);
}

Acad::ErrorStatus AcDbMText::setFlowDirection(FlowDirection direction)
{
    if (direction < kLtoR || direction > kByStyle)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.flow = static_cast<Adesk::Int16>(direction);
    return Acad::eOk;
}

double AcDbMText::lineSpacingFactor() const
{
    assertReadEnabled();
    return m_data.lineSpacing;
}

Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double factor)
{
    // Written so that NaN fails as well. The bounds 0.25 and 4.0 are repeated in isValid.
    if (!(factor >= 0.25 && factor <= 4.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.lineSpacing = factor;
    return Acad::eOk;
}

bool AcDbMText::backgroundFillOn() const
{
    assertReadEnabled();
    return m_data.backgroundFill;
}

Acad::ErrorStatus AcDbMText::setBackgroundFill(bool enable)
{
    assertWriteEnabled();
    m_data.backgroundFill = enable;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::getBackgroundScaleFactor(double& factor) const
{
    assertReadEnabled();
    factor = m_data.backgroundScale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::setBackgroundScaleFactor(double factor)
{
    // 1.0 leaves no border around the text, as subWorldDraw takes 1 from the factor before
    // multiplying by the text height.
    if (!(factor >= 1.0 && factor <= 5.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_data.backgroundScale = factor;
    return Acad::eOk;
}

AcDbObjectId AcDbMText::textStyle() const
{
    assertReadEnabled();
    return m_data.style;
}

Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_data.style = style;
    return Acad::eOk;
}

ACHAR* AcDbMText::contents() const
{
    assertReadEnabled();
    // Returns a new copy that the caller must free; contentsConst gives the entity's own buffer,
    // which is good until the contents change.
    return acutNewString(m_data.contents.c_str());
}

const ACHAR* AcDbMText::contentsConst() const
{
    assertReadEnabled();
    return m_data.contents.c_str();
}

int AcDbMText::setContents(const ACHAR* text)
{
    // Null leaves the contents alone and returns 0. An empty string also returns 0 but does clear
    // them, so the return value does not tell the two apart.
    if (text == nullptr)
        return 0;
    assertWriteEnabled();
    m_data.contents = text;
    // The count covers the raw string with its formatting codes, not the visible characters.
    return static_cast<int>(m_data.contents.size());
}

ACHAR* AcDbMText::text() const
{
    assertReadEnabled();
    // Unlike contents, this passes the string through mtextPlainText, and the caller frees the
    // copy.
    return acutNewString(vdhost::mtextPlainText(m_data.contents).c_str());
}

// --- Layout ---

vdhost::MTextLayout AcDbMText::layout() const
{
    // The format in force at the start of the contents; the parser begins from it, and codes in
    // the contents can change it for single runs.
    vdhost::MTextFormat base;
    base.height = m_data.height;
    const AcGiTextStyle style = vdhost::giTextStyleFor(m_data.style, database(), m_data.height, 1.0, 0.0);
    // The record's width factor and oblique are the base format's.
    base.widthFactor = style.xScale();
    base.oblique = style.obliquingAngle();
    // The contents are first split into runs of one format each, then the runs are arranged into
    // placed fragments. Width, attachment and line spacing matter to the second step alone.
    const std::vector<vdhost::MTextRun> runs = vdhost::parseMTextContents(m_data.contents, base);
    return vdhost::layoutMText(runs, style, m_data.width, m_data.attachment, m_data.lineSpacing);
}

double AcDbMText::actualHeight() const
{
    assertReadEnabled();
    // Parses and arranges the whole text on each call, as does actualWidth. Code that needs both
    // values does the work twice.
    return layout().actualHeight;
}

double AcDbMText::actualWidth() const
{
    assertReadEnabled();
    return layout().actualWidth;
}

Acad::ErrorStatus AcDbMText::getBoundingPoints(AcGePoint3dArray& points) const
{
    assertReadEnabled();
    const vdhost::MTextLayout l = layout();
    const AcGeVector3d x = m_data.direction;
    const AcGeVector3d y = yAxis();
    // The order is top left, top right, bottom left, bottom right, row by row. It does not run
    // around the box, so the points cannot serve as a polygon as they stand.
    points.append(m_data.location + x * l.left + y * l.top);
    points.append(m_data.location + x * l.right + y * l.top);
    points.append(m_data.location + x * l.left + y * l.bottom);
    points.append(m_data.location + x * l.right + y * l.bottom);
    return Acad::eOk;
}

void AcDbMText::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    // Depends on the normal alone: neither the location nor the text's rotation is part of this
    // matrix.
    retVal = AcGeMatrix3d::planeToWorld(m_data.normal);
}

Adesk::Boolean AcDbMText::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane.set(m_data.location, m_data.normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Drawing and geometry ---

Adesk::Boolean AcDbMText::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return Adesk::kTrue;
    const vdhost::MTextLayout l = layout();
    // Built with the same arguments as in layout, so the fragments are drawn in the style they
    // were measured with.
    const AcGiTextStyle base = vdhost::giTextStyleFor(m_data.style, database(), m_data.height, 1.0, 0.0);
    const AcGeVector3d y = yAxis();
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    if (m_data.backgroundFill)
    {
        // The background flag exists on GiDisplayTraits and not on the general interface. With
        // other traits the mask is left out and the text is drawn without it.
        if (auto* own = dynamic_cast<vdhost::GiDisplayTraits*>(&traits))
        {
            // The border is the part of the factor above 1, in text heights: factor 1.5 and height
            // 2 give (1.5 - 1.0) * 2 = 1 unit on each of the four sides.
            const double border = (m_data.backgroundScale - 1.0) * m_data.height;
            const AcGeVector3d& x = m_data.direction;
            const double left = l.left - border;
            const double right = l.right + border;
            const double top = l.top + border;
            const double bottom = l.bottom - border;
            // The corners run around the box, unlike those of getBoundingPoints, because polygon
            // joins them in this order.
            const AcGePoint3d mask[4] = {
                m_data.location + x * left + y * bottom, m_data.location + x * right + y * bottom,
                m_data.location + x * right + y * top, m_data.location + x * left + y * top};
            // Remembered so that the fill type found on entry can be put back. The mask is drawn
            // before the fragments so that it lies beneath them.
            const AcGiFillType fill = traits.fillType();
            own->setBackgroundFill(true);
            traits.setFillType(kAcGiFillAlways);
            const bool aborted = worldDraw->geometry().polygon(4, mask);
            // Fill type and background flag are reset before the abort test, so the early return
            // does not leave them changed for whatever is drawn next.
            traits.setFillType(fill);
            own->setBackgroundFill(false);
            if (aborted)
                return Adesk::kTrue;
        }
    }
    // Saved before the loop because a fragment may change the colour, and later fragments without
    // a colour of their own need the entity's again.
    const AcCmEntityColor entityColor = traits.trueColor();
    for (const vdhost::MTextFragment& fragment : l.fragments)
    {
        // A negative index marks a fragment without its own colour. The else branch is needed even
        // so, since the fragment before may have set one.
        if (fragment.format.colorIndex >= 0)
            traits.setColor(static_cast<Adesk::UInt16>(fragment.format.colorIndex));
        else
            traits.setTrueColor(entityColor);
        const AcGePoint3d at = m_data.location + m_data.direction * fragment.x + y * fragment.y;
        // A true result means the drawing is to stop. The loop is left with break and not with
        // return, so that the entity's colour is still restored below.
        if (worldDraw->geometry().text(at, m_data.normal, m_data.direction, fragment.text.c_str(), -1,
                                       Adesk::kFalse, vdhost::styleForFormat(base, fragment.format)))
            break;
    }
    traits.setTrueColor(entityColor);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMText::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcGePoint3dArray corners;
    // The corners are world points, so for turned text the result is the box around the turned
    // rectangle, larger than the rectangle itself.
    getBoundingPoints(corners);
    for (const AcGePoint3d& corner : corners)
        extents.addPoint(corner);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The images of the two text axes show what the transform does to the text: their lengths are
    // the scales along and across the lines, and the angle between them reveals a shear.
    const AcGeVector3d tx = xform * m_data.direction;
    const AcGeVector3d ty = xform * yAxis();
    const AcGeVector3d tn = xform * m_data.normal;
    const double lx = tx.length();
    const double ly = ty.length();
    // Refuses transforms that flatten an axis or the normal, before the divisions below. The
    // negated comparisons catch NaN as well.
    if (!(lx > 1e-12) || !(ly > 1e-12) || tn.isZeroLength() || !std::isfinite(lx) || !std::isfinite(ly))
        return Acad::eNotApplicable;
    // Multiline text keeps its proportions: only similarities (mirrors included) apply.
    if (std::fabs(tx.dotProduct(ty)) > 1e-9 * lx * ly || std::fabs(lx - ly) > 1e-9 * ly)
        return Acad::eNotApplicable;
    // Work goes on in a copy, so a refusal by isValid leaves the entity as it was.
    Data d = m_data;
    AcGeVector3d direction = tx / lx;
    const AcGeVector3d cross = tx.crossProduct(ty);
    // The cross product of the moved axes is compared with the moved normal. Mirroring X for text
    // in the XY plane gives tx (-1, 0, 0) and ty (0, 1, 0), whose cross product (0, 0, -1) opposes
    // the normal (0, 0, 1), so the mirror branch is taken.
    if (cross.dotProduct(tn) >= 0.0)
        d.normal = cross.normal();
    else
    {
        // A mirror keeps the text readable (see AcDbText).
        d.normal = tn.normal();
        direction = vdhost::readableDirection(d.normal, direction);
    }
    d.direction = direction;
    d.location = xform * m_data.location;
    // Height is scaled by the factor across the lines and width by the one along them. The two
    // agree within the tolerance above, so lines break as before.
    d.height = m_data.height * ly;
    d.width = m_data.width * lx;
    // Catches what the tests above let through, such as a height that overflows to infinity or a
    // location that is no longer finite.
    if (!isValid(d))
        return Acad::eNotApplicable;
    m_data = d;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    (void)osnapModes;
    (void)geomIds;
    // The location is the sole grip, which is why subMoveGripPointsAt accepts no index but 0.
    gripPoints.append(m_data.location);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // All indices are checked before anything moves, so a list with one wrong index has no effect.
    for (int index : indices)
        if (index != 0)
            return Acad::eInvalidIndex;
    // The offset is applied once for the whole list: indices 0, 0 move the text by one offset, not
    // two. An empty list moves nothing.
    if (!indices.isEmpty())
        m_data.location += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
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
    // Other snap modes add no point and still return eOk.
    if (osnapMode == AcDb::kOsModeIns)
        snapPoints.append(m_data.location);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const vdhost::MTextLayout l = layout();
    const AcGeVector3d y = yAxis();
    // One angle serves all pieces, as the fragments share the direction of the whole text.
    const double rotation = this->rotation();
    for (const vdhost::MTextFragment& fragment : l.fragments)
    {
        auto* text = new AcDbText();
        // The general properties come first, because the fragment's own colour below has to win
        // over the one copied from this entity.
        text->setPropertiesFrom(this);
        if (fragment.format.colorIndex >= 0)
            text->setColorIndex(static_cast<Adesk::UInt16>(fragment.format.colorIndex));
        text->setNormal(m_data.normal);
        text->setTextStyle(m_data.style);
        // The same formula as in subWorldDraw, so each piece stands where its fragment was drawn.
        text->setPosition(m_data.location + m_data.direction * fragment.x + y * fragment.y);
        std::wstring string = fragment.text;
        // Single-line text has no run formats, so underline and overline become toggle codes
        // around the string. A fragment "abc" with both gives %%o%%uabc%%u%%o; the closing code
        // switches the line off again.
        if (fragment.format.underline)
            string = L"%%u" + string + L"%%u";
        if (fragment.format.overline)
            string = L"%%o" + string + L"%%o";
        text->setTextString(string.c_str());
        // Height, oblique angle and width factor come from the fragment and not from the entity,
        // as codes in the contents may have changed them for this run.
        text->setHeight(fragment.format.height);
        text->setOblique(fragment.format.oblique);
        text->setWidthFactor(fragment.format.widthFactor);
        text->setRotation(rotation);
        // The new entity is handed to the caller through the array; nothing here frees it.
        entitySet.append(text);
    }
    return Acad::eOk;
}

void AcDbMText::subList() const
{
    AcDbEntity::subList();
    const std::wstring styleName = vdhost::dbRecordName(m_data.style);
    vdhost::dbListPrintf(L"\n%20sLocation: X=%10.4f  Y=%10.4f  Z=%10.4f", L"", m_data.location.x,
                         m_data.location.y, m_data.location.z);
    vdhost::dbListPrintf(L"\n%20sWidth: %10.4f", L"", m_data.width);
    vdhost::dbListPrintf(L"\n%20sText height: %10.4f", L"", m_data.height);
    // The angle is kept in radians and converted for the listing: pi / 2 is shown as 90.
    vdhost::dbListPrintf(L"\n%20sRotation: %g", L"", rotation() * 180.0 / kPi);
    // A style without a name to show, such as a null id, is listed as Standard, the name
    // dxfOutFields writes in the same case.
    vdhost::dbListPrintf(L"\n%20sStyle: \"%s\"", L"", styleName.empty() ? L"Standard" : styleName.c_str());
    vdhost::dbListPrintf(L"\n%20sContents: %s", L"", m_data.contents.c_str());
}

void AcDbMText::subSetDatabaseDefaults(AcDbDatabase* db)
{
    // Without a database the present values stay.
    if (db == nullptr)
        return;
    // Each value is taken over only if it is usable. A text size of 0 in the database would
    // otherwise break the rule that the height is positive.
    if (!db->textstyle().isNull())
        m_data.style = db->textstyle();
    if (db->textsize() > 0.0)
        m_data.height = db->textsize();
}

// --- Filing ---

Acad::ErrorStatus AcDbMText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version leads so that a reader can decide how to go on. The order of the fields below
    // must stay in step with dwgInFields.
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_data.location);
    filer->writeVector3d(m_data.normal);
    filer->writeVector3d(m_data.direction);
    filer->writeDouble(m_data.height);
    filer->writeDouble(m_data.width);
    filer->writeDouble(m_data.lineSpacing);
    filer->writeInt16(m_data.attachment);
    filer->writeInt16(m_data.flow);
    filer->writeString(m_data.contents.c_str());
    filer->writeHardPointerId(m_data.style);
    // The two fields that came with version 2 stand at the end, so the part before them reads the
    // same for both versions.
    filer->writeBool(m_data.backgroundFill);
    filer->writeDouble(m_data.backgroundScale);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Nothing past the version number is read from a newer record, whose layout is unknown here.
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    // Starts from Data's defaults, which remain for fields that an older record does not hold.
    Data d;
    filer->readPoint3d(&d.location);
    filer->readVector3d(&d.normal);
    filer->readVector3d(&d.direction);
    filer->readDouble(&d.height);
    filer->readDouble(&d.width);
    filer->readDouble(&d.lineSpacing);
    filer->readInt16(&d.attachment);
    filer->readInt16(&d.flow);
    ACHAR* contents = nullptr;
    filer->readString(&contents);
    // The filer's string is copied and then released; null counts as empty contents.
    d.contents = contents != nullptr ? contents : L"";
    acutDelString(contents);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    d.style = style;
    // A version 1 record ends with the style. Reading on regardless would take data that belongs
    // to whatever follows.
    if (version >= 2)
    {
        bool fill = false;
        filer->readBool(&fill);
        d.backgroundFill = fill;
        filer->readDouble(&d.backgroundScale);
    }
    // The single reads are not checked, so the filer's status has to be tested before the values
    // are judged.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!isValid(d))
    {
        // The filer is marked as failed too, so that its status matches the returned one. m_data
        // has not been touched yet.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    m_data = d;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The marker under which dxfInFields looks for these groups; both must use the same string.
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbMText"));
    filer->writePoint3d(dxf(10), m_data.location);
    filer->writeDouble(dxf(40), m_data.height);
    filer->writeDouble(dxf(41), m_data.width);
    filer->writeInt16(dxf(71), m_data.attachment);
    filer->writeInt16(dxf(72), m_data.flow);
    // Contents: 250-character chunks under 3, the rest under 1.
    const std::wstring& contents = m_data.contents;
    size_t at = 0;
    // 600 characters give two chunks of 250 under 3 and the last 100 under 1. Exactly 250 are not
    // more than the limit, so they go under 1 alone.
    while (contents.size() - at > kDxfChunk)
    {
        filer->writeString(dxf(3), contents.substr(at, kDxfChunk).c_str());
        at += kDxfChunk;
    }
    // Written even when the contents are empty, so the text group is present in each record.
    filer->writeString(dxf(1), contents.substr(at).c_str());
    const std::wstring styleName = vdhost::dbRecordName(m_data.style);
    // DXF refers to the style by name, not by id. dxfInFields looks the name up again.
    filer->writeString(dxf(7), styleName.empty() ? ACRX_T("Standard") : styleName.c_str());
    if (vdhost::dxfWritesNormal(m_data.normal))
        filer->writeVector3d(dxf(210), m_data.normal);
    // The direction vector is written instead of an angle under 50, so a reader needs no
    // conversion through the plane's axes.
    filer->writeVector3d(dxf(11), m_data.direction);
    filer->writeInt16(dxf(73), 1);
    filer->writeDouble(dxf(44), m_data.lineSpacing);
    // The fill takes the drawing window's colour (2): the text has no fill colour of its own.
    filer->writeInt32(dxf(90), m_data.backgroundFill ? 2 : 0);
    if (m_data.backgroundFill)
        filer->writeDouble(dxf(45), m_data.backgroundScale);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbMText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Groups that are absent keep Data's defaults, not the entity's former values.
    Data d;
    std::wstring chunks, last, styleName;
    bool haveStyle = false;
    bool haveDirection = false;
    double rotation = 0.0;
    bool haveRotation = false;
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbMText"),
                                 [&](const resbuf& item)
                                 {
                                     const double* p = item.resval.rpoint;
                                     // resval is a union, so rstring may be looked at only when
                                     // the group's type is a string. For other groups the text is
                                     // empty and goes unused.
                                     const std::wstring text =
                                         vdResbufValueType(item.restype) == VdResbufValueType::kString &&
                                                 item.resval.rstring != nullptr
                                             ? item.resval.rstring
                                             : L"";
                                     // The answer is true for groups that are taken or knowingly
                                     // dropped, and false for those this class does not know.
                                     switch (item.restype)
                                     {
                                     case 10:
                                         d.location.set(p[0], p[1], p[2]);
                                         return true;
                                     case 40:
                                         d.height = item.resval.rreal;
                                         return true;
                                     case 41:
                                         d.width = item.resval.rreal;
                                         return true;
                                     case 71:
                                         d.attachment = item.resval.rint;
                                         return true;
                                     case 72:
                                         d.flow = item.resval.rint;
                                         return true;
                                     case 3:
                                         // Chunks are joined in the order they arrive. The
                                         // remainder under 1 is held apart and added after the
                                         // loop, so it lands at the end wherever its group stood.
                                         chunks += text;
                                         return true;
                                     case 1:
                                         last = text;
                                         return true;
                                     case 7:
                                         // Only the name is noted here; it is looked up after the
                                         // groups have been read.
                                         styleName = text;
                                         haveStyle = true;
                                         return true;
                                     case 210:
                                         d.normal.set(p[0], p[1], p[2]);
                                         return true;
                                     case 11:
                                         d.direction.set(p[0], p[1], p[2]);
                                         haveDirection = true;
                                         return true;
                                     case 50:
                                         // DXF gives the angle in degrees, so 90 becomes pi / 2.
                                         // It cannot be turned into a direction yet, as the normal
                                         // may follow in a later group.
                                         rotation = item.resval.rreal * kPi / 180.0;
                                         haveRotation = true;
                                         return true;
                                     case 44:
                                         d.lineSpacing = item.resval.rreal;
                                         return true;
                                     case 90: // 1: a fill colour of its own, 2: the window's
                                         // Both kinds of fill switch the flag on. Since no fill
                                         // colour is kept, dxfOutFields writes 2 for a value read
                                         // as 1.
                                         d.backgroundFill = item.resval.rlong != 0;
                                         return true;
                                     case 45:
                                         d.backgroundScale = item.resval.rreal;
                                         return true;
                                     case 63: // the fill's colour and transparency: not kept
                                     case 421:
                                     case 441:
                                         return true;
                                     case 42: // actual width and height: computed, not kept
                                     case 43:
                                     case 46:
                                     case 73:
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    // Tested ahead of normalize, which needs a usable length.
    if (d.normal.isZeroLength() || !std::isfinite(d.normal.length()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: zero text normal"));
    d.normal.normalize();
    // A direction vector takes precedence over an angle, whatever their order in the file. The
    // angle needs the finished unit normal, so this comes after normalize.
    if (!haveDirection && haveRotation)
        d.direction = vdhost::planeDirection(d.normal, rotation);
    // Makes the direction a unit vector in the plane, so slightly inexact file values pass
    // isValid. Giving the same variable as input and result works because inPlane assigns the
    // result last.
    if (!inPlane(d.normal, d.direction, d.direction))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: text direction along the normal"));
    d.contents = chunks + last;
    // Without a style group the default of Data stays and no lookup is made.
    if (haveStyle)
    {
        // The style is sought in the filer's database, else in the one this entity belongs to,
        // else in the working database.
        AcDbDatabase* db = filer->database() != nullptr ? filer->database() : database();
        if (db == nullptr)
            db = acdbHostApplicationServices()->workingDatabase();
        d.style = vdhost::dbFindTextStyle(db, styleName.c_str());
    }
    // Checks the values taken over unexamined above, such as height, attachment and line spacing.
    // An attachment outside the nine positions or a height of 0 ends here.
    if (!isValid(d))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid multiline text values"));
    // The one assignment to this class's state, reached when all checks have passed; an earlier
    // return leaves the old text in place.
    m_data = d;
    return Acad::eOk;
}
