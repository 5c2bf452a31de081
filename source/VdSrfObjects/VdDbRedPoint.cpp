/*
 * Keeps a marker point with four label texts (design, existing and work elevation, description),
 * and lays them out, draws, edits and files them. Each text has a stored offset from the text
 * position, and layout() turns these offsets into world places in a tagDataForDraw that drawing,
 * grips and value setters share. Mode 0 gives the places as drawn, any other mode the default
 * ones. Setters that change a text's width compare layouts taken before and after the change;
 * setters that change the label's size or arrangement call resetLayout(), which drops places the
 * user has moved. Drawings are read through a scratch object and copyFields().
 */
#include "VdDbRedPoint.h"

#include "VdGiWorldDraw.h"
#include "vdobFunctions.h"
#include "vdsfEntityHelpers.h"
#include "vdsfFunctions.h"
#include "vdutCoordinates.h"
#include "vdutNumbers.h"
#include "vdutView.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbTextStyleTable.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

// The class and DXF names given here are what drawings record for this object, so changing them
// makes points in existing drawings load as proxies.
ACRX_DXF_DEFINE_MEMBERS(VdDbRedPoint, VdDbEntity, 29, 6, 3071, VDDBREDPOINT, VdSrfObjects | Object of VdDbRedPoint)

namespace vdDbRedPointImpl
{
// The current UCS: its matrix and axes.
struct Ucs
{
    // Maps UCS coordinates to world coordinates; layout() inverts it to express the leader vector
    // in UCS components.
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    AcGeVector3d x = AcGeVector3d::kXAxis;
    AcGeVector3d y = AcGeVector3d::kYAxis;
    AcGeVector3d z = AcGeVector3d::kZAxis;
};

// The UCS is queried anew on each call and nothing is cached, so anything built on it, such as the
// marker's direction, follows the UCS in force at that moment.
Ucs currentUcs()
{
    Ucs ucs;
    acedGetCurrentUCS(ucs.matrix);
    ucs.matrix.getCoordSystem(ucs.origin, ucs.x, ucs.y, ucs.z);
    return ucs;
}

// The vector turned about the world Z axis.
AcGeVector3d turnedAboutZ(const AcGeVector3d& v, double angle)
{
    // Counter-clockwise for a positive angle in radians, with z kept: (1, 0, 5) turned by a
    // quarter turn gives (0, 1, 5). Callers pass the negated text angle to get from the rotated
    // label back to the unrotated one in which offsets are stored.
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The value with n decimals, rounded half away from zero; the work text always shows its sign.
CString elevationText(double value, int decimals, bool signed_)
{
    CString text = vdutDoubleToStr(value, decimals < 0 ? 0 : decimals, TRUE);
    // The empty test comes first because text[0] may not be read from an empty string. Any text
    // without a leading minus gets the plus, so a zero difference is shown as plus zero.
    if (signed_ && (text.IsEmpty() || text[0] != L'-'))
        text = L"+" + text;
    return text;
}

// The trim precision of the module; a negative one trims to whole units.
double trimmed(double value)
{
    const int precision = vdsfGetRedPointTrimPrecison();
    return vdutTrimDouble(value, precision < 0 ? 0 : precision);
}

// Returns 0 when the variable cannot be read, so the grip is still drawn, with colour index 0.
Adesk::UInt16 gripColorOf(const ACHAR* variable)
{
    resbuf value{};
    if (acedGetVar(variable, &value) != RTNORM)
        return 0;
    return static_cast<Adesk::UInt16>(value.resval.rint);
}

// The grip number itself is stored in the pointer value. It points at nothing and must not be
// dereferenced or freed; gripKind() turns it back into the number.
void* gripData(int kind)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(kind));
}

// The inverse of gripData(); the cast through intptr_t keeps the conversion well defined where
// pointers are wider than int.
int gripKind(const void* data)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data));
}

// Marker proportions per unit of text height.
constexpr double kCrossLength = 0.5769230769230769;
constexpr double kCrossWidth = 0.11538461538461538;
constexpr double kDiscSize = 0.09615384615384615;
constexpr double kTriangleSize = 0.7692307692307692;
} // namespace vdDbRedPointImpl

using namespace vdDbRedPointImpl;

// ---------------------------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------------------------

VdDbRedPoint::VdDbRedPoint() : m_textStyleName(L"STANDARD")
{
    // A new point takes its label frame from the UCS in force: the cross product of the UCS axes
    // is its normal and the UCS X axis sets the frame angle. resetLayout() comes last because it
    // measures the texts with the style and height already in place.
    const Ucs ucs = currentUcs();
    setNormal(ucs.x.crossProduct(ucs.y), ucs.x);
    resetLayout();
}

// Defined here, although defaulted, so that the class has its destructor in this module.
VdDbRedPoint::~VdDbRedPoint() = default;

// Copies the class's own fields, not the base entity part. dwgInFields() runs it in both
// directions, from this point to the scratch one and back, so a new field that is filed but not
// listed here would lose the value just read.
void VdDbRedPoint::copyFields(const VdDbRedPoint& source)
{
    m_number = source.m_number;
    m_redElevation = source.m_redElevation;
    m_blackElevation = source.m_blackElevation;
    m_description = source.m_description;
    m_position = source.m_position;
    m_textPosition = source.m_textPosition;
    m_pointType = source.m_pointType;
    m_type = source.m_type;
    m_markerTurn = source.m_markerTurn;
    m_markerDirAngle = source.m_markerDirAngle;
    m_textStyleName = source.m_textStyleName;
    m_textHeight = source.m_textHeight;
    m_textDirAngle = source.m_textDirAngle;
    m_textTurn = source.m_textTurn;
    m_descriptionColor = source.m_descriptionColor;
    m_redElevationColor = source.m_redElevationColor;
    m_blackElevationColor = source.m_blackElevationColor;
    m_workElevationColor = source.m_workElevationColor;
    m_visibilityMask = source.m_visibilityMask;
    m_surfaceName = source.m_surfaceName;
    m_columnIndicator = source.m_columnIndicator;
    m_redOffset = source.m_redOffset;
    m_blackOffset = source.m_blackOffset;
    m_workOffset = source.m_workOffset;
    m_descOffset = source.m_descOffset;
    m_textOrientByAxisX = source.m_textOrientByAxisX;
    m_frameAngle = source.m_frameAngle;
    m_normal = source.m_normal;
    m_koefMarkerText = source.m_koefMarkerText;
    m_endLeader = source.m_endLeader;
    m_verticalLine = source.m_verticalLine;
    m_boardLocation = source.m_boardLocation;
}

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

AcGeVector3d& VdDbRedPoint::offsetOf(TextKind kind)
{
    // Any kind other than the three elevations falls to the description, here and in placeOf() and
    // widthOf(), so a fifth kind would need its own case in each.
    switch (kind)
    {
    case kRed:
        return m_redOffset;
    case kBlack:
        return m_blackOffset;
    case kWork:
        return m_workOffset;
    default:
        return m_descOffset;
    }
}

const AcGeVector3d& VdDbRedPoint::offsetOf(TextKind kind) const
{
    // Reuses the switch of the writable overload. The cast does no harm because that overload only
    // selects a member, and the result goes out as const again.
    return const_cast<VdDbRedPoint*>(this)->offsetOf(kind);
}

const AcGePoint3d& VdDbRedPoint::placeOf(const tagDataForDraw& data, TextKind kind)
{
    switch (kind)
    {
    case kRed:
        return data.redPlace;
    case kBlack:
        return data.blackPlace;
    case kWork:
        return data.workPlace;
    default:
        return data.descPlace;
    }
}

double VdDbRedPoint::widthOf(const tagDataForDraw& data, TextKind kind)
{
    switch (kind)
    {
    case kRed:
        return data.redExtents.x;
    case kBlack:
        return data.blackExtents.x;
    case kWork:
        return data.workExtents.x;
    default:
        return data.descExtents.x;
    }
}

// The default table: location 0 around the label axis, 1 both rows above it, 2 below it
// (locations read beyond 2 are laid out as 0).
AcGeVector3d VdDbRedPoint::defaultOffset(const tagDataForDraw& data, TextKind kind) const
{
    const double h = m_textHeight;
    const double f = data.f;
    const double g = data.g;
    // The y values are the lower edges of the two rows. With h = 2 and g = 0.5, location 0 gives
    // 0.5 and -2.5, location 1 gives 3 and 0.5, location 2 gives -2.5 and -5, which leaves a gap
    // of g between the rows and next to the axis.
    double upper = g;
    double lower = -g - h;
    if (m_boardLocation == kBoardAboveAxis)
    {
        upper = h + 2.0 * g;
        lower = g;
    }
    else if (m_boardLocation == kBoardBelowAxis)
    {
        upper = -(h + g);
        lower = -2.0 * (h + g);
    }
    switch (kind)
    {
    case kRed:
        return {f, upper, 0.0};
    case kBlack:
        return {f, lower, 0.0};
    case kWork:
        // Texts left of the axis start at minus their own width, so that they end at -f. A width
        // of 3 with f = 0.5 starts at -3.5. This is why their offsets have to change whenever the
        // text gets wider or narrower.
        return {-f - data.workExtents.x, upper, 0.0};
    default:
        return {-f - data.descExtents.x, lower, 0.0};
    }
}

// The column table: location 0 around the axis, 1 downwards, 2 upwards.
AcGeVector3d VdDbRedPoint::columnOffset(const tagDataForDraw& data, TextKind kind) const
{
    const double h = m_textHeight;
    const double g = data.g;
    static const int order[4] = {0, 1, 2, 3}; // design, existing, work, description
    // The index picks the text's row in the tables below: design 0, existing 1, work 2,
    // description 3. All rows share the same x, so text widths play no part in a column.
    const int index = order[kind == kRed ? 0 : kind == kBlack ? 1 : kind == kWork ? 2 : 3];
    double y = 0.0;
    if (m_boardLocation == kBoardAboveAxis)
        y = -(index + 1) * (h + g);
    else if (m_boardLocation == kBoardBelowAxis)
    {
        // With h = 2 and g = 0.5 the rows start at 3 (design), 0.5 (existing), 5.5 (work) and 8
        // (description), so the existing elevation is nearest the axis and the design elevation
        // stands above it.
        const double ys[4] = {2.0 * g + h, g, 2.0 * (h + g) + g, 3.0 * (h + g) + g};
        y = ys[index];
    }
    else
    {
        // With h = 2 and g = 0.5 the rows start at 0.5 (design), -2.5 (existing), 3 (work) and -5
        // (description): two above the axis and two below.
        const double ys[4] = {g, -g - h, 2.0 * g + h, -2.0 * g - 2.0 * h};
        y = ys[index];
    }
    return {data.f, y, 0.0};
}

// Mode 0 computes the label as drawn, from stored offsets or the column table, in the label frame.
// Any other mode computes the default places, with no rotation, mirroring or column, which is what
// resetLayout() and atDefaultPlace() need. The order inside matters: the style must be sized
// before the texts are measured, and the extents, f and g must be known before any place is
// computed.
void VdDbRedPoint::layout(tagDataForDraw& data, int mode) const
{
    data = tagDataForDraw{};
    const double h = m_textHeight;
    // When the named style cannot be loaded, "Standard" is tried instead; the name stored in the
    // point is not changed.
    if (fromAcDbTextStyle(data.style, static_cast<const wchar_t*>(m_textStyleName)) != Acad::eOk)
        fromAcDbTextStyle(data.style, L"Standard");
    // The point's own text height replaces whatever size came with the style, and it has to be set
    // before extents() is called below.
    data.style.setTextSize(h);

    const int decimals = vdobGetPrecision(nullptr);
    data.redText = elevationText(m_redElevation, decimals, false);
    data.blackText = elevationText(m_blackElevation, decimals, false);
    data.workText = elevationText(m_redElevation - m_blackElevation, decimals, true);
    // An empty description is measured and drawn as a full stop, so it still has a width and
    // something visible at its grip. The stored string stays empty, and description() and the
    // filing methods give back the empty one.
    data.descText = m_description.IsEmpty() ? CString(L".") : m_description;
    data.f = h * kGapPerHeight;
    data.g = h * kSpacingPerHeight;
    data.redExtents = data.style.extents(data.redText, false, -1, true);
    data.blackExtents = data.style.extents(data.blackText, false, -1, true);
    data.workExtents = data.style.extents(data.workText, false, -1, true);
    data.descExtents = data.style.extents(data.descText, false, -1, true);
    // c is the width of the wider visible elevation among the design and existing ones and sets
    // the length of the leader's shelf. It stays 0 when both are hidden. The work and description
    // texts do not count.
    const bool redShown = (m_visibilityMask & kRedBit) != 0;
    const bool blackShown = (m_visibilityMask & kBlackBit) != 0;
    if (redShown && blackShown)
        data.c = std::max(data.redExtents.x, data.blackExtents.x);
    else if (redShown)
        data.c = data.redExtents.x;
    else if (blackShown)
        data.c = data.blackExtents.x;

    // The label frame.
    const Ucs ucs = currentUcs();
    // These world axes stay in force for the default layout. The as-drawn layout replaces them
    // either by the stored frame, which is fixed when it is set, or by the live UCS, which moves
    // the label whenever the user changes the UCS.
    AcGeVector3d x = AcGeVector3d::kXAxis;
    AcGeVector3d y = AcGeVector3d::kYAxis;
    AcGeVector3d z = AcGeVector3d::kZAxis;
    if (mode == 0 && m_textOrientByAxisX == 0)
    {
        z = m_normal;
        x = m_normal.perpVector().normal();
        // Rebuilds the X axis from the two stored values: the normal fixes a reference direction
        // in its plane and m_frameAngle turns it. setNormal() measures the angle in the plane of
        // that same normal, so the two must change together.
        x.rotateBy(m_frameAngle, z);
        y = z.crossProduct(x).normal();
    }
    else if (mode == 0)
    {
        x = ucs.x;
        y = ucs.y;
        z = ucs.z;
    }
    if (mode == 0)
    {
        // The origin goes into the matrix, but the code below uses it on vectors, which a
        // translation does not affect; the text position is added separately.
        data.frameToWorld.setCoordSystem(m_position, x, y, z);
        data.worldToFrame = data.frameToWorld.inverse();
    }

    // Turned when the text position lies behind the point along the frame X axis.
    const AcGeVector3d v = ucs.matrix.inverse() * (m_textPosition - m_position);
    // Only the part of the vector within the label plane decides the side. In the world UCS, with
    // the point at x = 10 and the text position at x = 4, the x component is -6 and the label is
    // turned, provided m_textTurn is set. A text position exactly on the point has no side and is
    // never turned.
    const AcGeVector3d inPlane = v - z * v.dotProduct(z);
    data.turned = m_textTurn != 0 && !inPlane.isZeroLength() && inPlane.dotProduct(x) < 0.0 ? 1 : 0;

    const AcGeVector3d axis = mode == 0 && m_textOrientByAxisX == 0 ? m_normal : AcGeVector3d::kZAxis;
    const AcGeMatrix3d rotation = AcGeMatrix3d::rotation(m_textDirAngle, axis);
    // The two arrays run in parallel: places[i] receives the place of kinds[i], so they must be
    // reordered together.
    const TextKind kinds[4] = {kRed, kWork, kBlack, kDescription};
    AcGePoint3d* places[4] = {&data.redPlace, &data.workPlace, &data.blackPlace, &data.descPlace};
    for (int i = 0; i < 4; ++i)
    {
        if (mode != 0)
        {
            *places[i] = m_textPosition + defaultOffset(data, kinds[i]);
            continue;
        }
        // While the column is on, the stored offsets are ignored but kept, so switching it off
        // brings the earlier arrangement back, unless something has reset the layout in between.
        AcGeVector3d l = m_columnIndicator != 0 ? columnOffset(data, kinds[i]) : offsetOf(kinds[i]);
        // Mirrors the whole text about the text position, not just its start. An offset of 0.5
        // with width 3 covers 0.5 to 3.5; mirrored it must cover -3.5 to -0.5, so the start
        // becomes -0.5 - 3 = -3.5. The reading direction is untouched.
        if (data.turned != 0)
            l = AcGeVector3d(-l.x - widthOf(data, kinds[i]), l.y, 0.0);
        *places[i] = m_textPosition + data.frameToWorld * (rotation * l);
    }
    data.direction = data.frameToWorld * (rotation * AcGeVector3d::kXAxis);
    // The texts keep reading along direction even when the label is turned. Only side is reversed,
    // and it steers the leader's shelf to the side where the elevations now stand.
    data.side = data.turned != 0 ? data.frameToWorld * (rotation * -AcGeVector3d::kXAxis) : data.direction;
    data.normal = data.frameToWorld * AcGeVector3d::kZAxis;
}

// Stores the default offsets for the present style, height, texts and board location, so these
// fields must have their new values before the call. Places the user has dragged are overwritten.
void VdDbRedPoint::resetLayout()
{
    tagDataForDraw data;
    layout(data, 1);
    for (const TextKind kind : {kRed, kBlack, kWork, kDescription})
        offsetOf(kind) = placeOf(data, kind) - m_textPosition;
}

// Tells whether the user has left a text where the default table puts it. The argument must be a
// layout made with a non-zero mode from the field values that were in force when the offset was
// last set; after a value change the widths differ and a default text would look moved. The
// comparison uses the library's tolerance.
bool VdDbRedPoint::atDefaultPlace(const tagDataForDraw& defaults, TextKind kind) const
{
    return offsetOf(kind).isEqualTo(placeOf(defaults, kind) - m_textPosition);
}

// The text keeps its right end mirrored where it stood: its place in the layout before the
// change, in the unrotated label, becomes an offset for the new width.
void VdDbRedPoint::mirrorUpdate(const tagDataForDraw& before, const tagDataForDraw& after, TextKind kind)
{
    const AcGeVector3d p = turnedAboutZ(placeOf(before, kind) - m_textPosition, -m_textDirAngle);
    // The drawn start of the text stays where it was, because layout() applies the mirroring
    // again. With an unrotated world frame, a text drawn at -3.5 whose new width is 4 gets the
    // offset -(-3.5 + 4) = -0.5, and layout() then draws it at 0.5 - 4 = -3.5.
    offsetOf(kind) = AcGeVector3d(-(p.x + widthOf(after, kind)), p.y, p.z);
}

// Keeps the edge next to the axis in place for texts on the left of it. With offset -3.5 and a
// width growing from 3 to 4, the offset becomes -4.5 and the right end stays at -0.5. In a turned
// label the start, 3.5 - 3 = 0.5, stays at 4.5 - 4 = 0.5.
void VdDbRedPoint::widthUpdate(const tagDataForDraw& before, const tagDataForDraw& after, TextKind kind)
{
    offsetOf(kind).x += widthOf(before, kind) - widthOf(after, kind);
}

// ---------------------------------------------------------------------------------------------
// Values that keep their texts in place
// ---------------------------------------------------------------------------------------------

int VdDbRedPoint::number() const
{
    assertReadEnabled();
    return m_number;
}

Acad::ErrorStatus VdDbRedPoint::setNumber(int number)
{
    assertWriteEnabled();
    m_number = number;
    return Acad::eOk;
}

double VdDbRedPoint::redElevation() const
{
    assertReadEnabled();
    return m_redElevation;
}

double VdDbRedPoint::blackElevation() const
{
    assertReadEnabled();
    return m_blackElevation;
}

double VdDbRedPoint::workElevation() const
{
    assertReadEnabled();
    // The work elevation is not stored; it is derived on each call as design minus existing, so it
    // is positive where the design lies higher.
    return m_redElevation - m_blackElevation;
}

CString VdDbRedPoint::description() const
{
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus VdDbRedPoint::setRedElevation(double elevation)
{
    assertWriteEnabled();
    tagDataForDraw a;
    tagDataForDraw b;
    // Both layouts must be taken before the value changes: a tells which texts stand at their
    // default places, b holds the old widths and drawn places. The third layout, after the change,
    // supplies the new widths.
    layout(a, 1);
    layout(b, 0);
    const bool redAtDefault = atDefaultPlace(a, kRed);
    const bool workAtDefault = atDefaultPlace(a, kWork);
    m_redElevation = trimmed(elevation);
    tagDataForDraw c;
    layout(c, 0);
    // A design text at its default place needs no correction: its offset does not depend on the
    // width, and when the label is turned layout() keeps its right end at the axis gap. Only one
    // that was moved by hand has to be pinned to its old start.
    if (b.turned != 0 && !redAtDefault)
        mirrorUpdate(b, c, kRed);
    // The work text shows the difference of both elevations, so its width can change here too.
    // When it has been moved by hand in an unturned label, it keeps its start and grows to the
    // right.
    if (b.turned != 0 || workAtDefault)
        widthUpdate(b, c, kWork);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::setBlackElevation(double elevation)
{
    assertWriteEnabled();
    tagDataForDraw a;
    tagDataForDraw b;
    layout(a, 1);
    layout(b, 0);
    const bool blackAtDefault = atDefaultPlace(a, kBlack);
    // The work text is checked here as well because it depends on the existing elevation just as
    // it does on the design one.
    const bool workAtDefault = atDefaultPlace(a, kWork);
    m_blackElevation = trimmed(elevation);
    tagDataForDraw c;
    layout(c, 0);
    if (b.turned != 0 && !blackAtDefault)
        mirrorUpdate(b, c, kBlack);
    if (b.turned != 0 || workAtDefault)
        widthUpdate(b, c, kWork);
    return Acad::eOk;
}

// The work value is trimmed; the design elevation is that plus the existing one, untrimmed.
Acad::ErrorStatus VdDbRedPoint::setWorkElevation(double elevation)
{
    assertWriteEnabled();
    tagDataForDraw a;
    tagDataForDraw b;
    layout(a, 1);
    layout(b, 0);
    const bool redAtDefault = atDefaultPlace(a, kRed);
    const bool workAtDefault = atDefaultPlace(a, kWork);
    // The existing elevation is the fixed side: a trimmed work value of 1.5 over an existing
    // elevation of 100.25 sets the design elevation to 101.75. Both the design and the work text
    // can therefore change width.
    m_redElevation = trimmed(elevation) + m_blackElevation;
    tagDataForDraw c;
    layout(c, 0);
    if (b.turned != 0)
    {
        widthUpdate(b, c, kWork);
        // mirrorUpdate() assigns the offset outright from the old drawn place, so for a work text
        // moved by hand it replaces the result of widthUpdate() above.
        if (!workAtDefault)
            mirrorUpdate(b, c, kWork);
        if (!redAtDefault)
            mirrorUpdate(b, c, kRed);
    }
    else if (workAtDefault)
        widthUpdate(b, c, kWork);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::setDescription(const wchar_t* description)
{
    assertWriteEnabled();
    tagDataForDraw a;
    tagDataForDraw b;
    layout(a, 1);
    layout(b, 0);
    const bool descAtDefault = atDefaultPlace(a, kDescription);
    // A null pointer counts as an empty description. The width compared below is then that of the
    // full stop which layout() puts in its place.
    m_description = description != nullptr ? description : L"";
    tagDataForDraw c;
    layout(c, 0);
    if (b.turned != 0 || descAtDefault)
        widthUpdate(b, c, kDescription);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Other accessors
// ---------------------------------------------------------------------------------------------

AcGePoint3d VdDbRedPoint::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus VdDbRedPoint::setPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
    // Only the height of the text position follows the point; its plan position stays, so the
    // leader stretches instead of the label moving along. A drawing files the text position
    // without z, and reading takes the height from the point in the same way.
    m_textPosition.z = position.z;
    return Acad::eOk;
}

AcGePoint3d VdDbRedPoint::textPosition() const
{
    assertReadEnabled();
    return m_textPosition;
}

AcGePoint2d VdDbRedPoint::textPosition2d() const
{
    assertReadEnabled();
    return {m_textPosition.x, m_textPosition.y};
}

Acad::ErrorStatus VdDbRedPoint::setTextPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_textPosition.set(position.x, position.y, m_position.z);
    return Acad::eOk;
}

// These setters store the value as given, with no range check and no new layout. In particular
// setVisibilityMask() leaves the text offsets alone, whereas the setters for a single text's
// visibility reset them.
#define VD_REDPOINT_VALUE(GETTER, SETTER, TYPE, FIELD)                                                                \
    TYPE VdDbRedPoint::GETTER() const                                                                                \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return FIELD;                                                                                                \
    }                                                                                                                \
    Acad::ErrorStatus VdDbRedPoint::SETTER(TYPE value)                                                               \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        FIELD = value;                                                                                               \
        return Acad::eOk;                                                                                            \
    }

VD_REDPOINT_VALUE(type, setType, Adesk::UInt8, m_type)
VD_REDPOINT_VALUE(markerTurn, setMarkerTurn, int, m_markerTurn)
VD_REDPOINT_VALUE(markerDirAngle, setMarkerDirAngle, double, m_markerDirAngle)
VD_REDPOINT_VALUE(textTurn, setTextTurn, int, m_textTurn)
VD_REDPOINT_VALUE(visibilityMask, setVisibilityMask, Adesk::UInt8, m_visibilityMask)
VD_REDPOINT_VALUE(pointType, setPointType, Adesk::UInt8, m_pointType)
VD_REDPOINT_VALUE(ColumnIndicator, setColumnIndicator, int, m_columnIndicator)
VD_REDPOINT_VALUE(koefMarkerText, setKoefMarkerText, double, m_koefMarkerText)
VD_REDPOINT_VALUE(isEndLeader, setEndLeader, int, m_endLeader)
VD_REDPOINT_VALUE(isVerticalLine, setVerticalLine, int, m_verticalLine)
#undef VD_REDPOINT_VALUE

#define VD_REDPOINT_COLOR(GETTER, SETTER, FIELD)                                                                      \
    AcCmColor VdDbRedPoint::GETTER() const                                                                           \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return FIELD;                                                                                                \
    }                                                                                                                \
    Acad::ErrorStatus VdDbRedPoint::SETTER(const AcCmColor& color)                                                   \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        FIELD = color;                                                                                               \
        return Acad::eOk;                                                                                            \
    }

VD_REDPOINT_COLOR(descriptionColor, setDescriptionColor, m_descriptionColor)
VD_REDPOINT_COLOR(redElevationColor, setRedElevationColor, m_redElevationColor)
VD_REDPOINT_COLOR(blackElevationColor, setBlackElevationColor, m_blackElevationColor)
VD_REDPOINT_COLOR(workElevationColor, setWorkElevationColor, m_workElevationColor)
#undef VD_REDPOINT_COLOR

#define VD_REDPOINT_OFFSET(GETTER, SETTER, FIELD)                                                                     \
    AcGePoint3d VdDbRedPoint::GETTER() const                                                                         \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return m_textPosition + FIELD;                                                                               \
    }                                                                                                                \
    Acad::ErrorStatus VdDbRedPoint::SETTER(const AcGePoint3d& point)                                                 \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        FIELD = point - m_textPosition;                                                                              \
        return Acad::eOk;                                                                                            \
    }

VD_REDPOINT_OFFSET(RedPosition, setRedPosition, m_redOffset)
VD_REDPOINT_OFFSET(BlackPosition, setBlackPosition, m_blackOffset)
VD_REDPOINT_OFFSET(WorkPosition, setWorkPosition, m_workOffset)
VD_REDPOINT_OFFSET(DescriptPosition, setDescriptPosition, m_descOffset)
#undef VD_REDPOINT_OFFSET

CString VdDbRedPoint::textStyleName() const
{
    assertReadEnabled();
    return m_textStyleName;
}

Acad::ErrorStatus VdDbRedPoint::setTextStyleName(const wchar_t* name)
{
    assertWriteEnabled();
    // The name is checked against the working database, whichever database this point belongs to.
    // Without a working database, or with an unknown name, the point is left unchanged.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || name == nullptr)
        return Acad::eNoTextStyle;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return Acad::eNoTextStyle;
    const bool found = table->has(name);
    // The table is closed before the result is looked at, so that the failing path does not leave
    // it open.
    table->close();
    if (!found)
        return Acad::eNoTextStyle;
    m_textStyleName = name;
    // Another style changes the text widths, and the default offsets of the work and description
    // texts contain them. Texts moved by hand return to their default places.
    resetLayout();
    return Acad::eOk;
}

double VdDbRedPoint::textHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

Acad::ErrorStatus VdDbRedPoint::setTextHeight(double height)
{
    assertWriteEnabled();
    m_textHeight = height;
    // The gaps and row positions are multiples of the height, so offsets made for the old height
    // would no longer fit.
    resetLayout();
    return Acad::eOk;
}

double VdDbRedPoint::textDirAngle() const
{
    assertReadEnabled();
    return m_textDirAngle;
}

Acad::ErrorStatus VdDbRedPoint::setTextDirAngle(double angle)
{
    assertWriteEnabled();
    m_textDirAngle = angle;
    // Setting the text angle clears the frame angle, so the label is then measured from the
    // reference direction of the normal alone. A caller that wants both must call setNormal()
    // after this; the other order loses the frame angle.
    m_frameAngle = 0.0;
    return Acad::eOk;
}

// Changes the single bit and leaves the rest of the mask alone. It does not check write access
// itself; the public setters do that first.
void VdDbRedPoint::setVisibilityBit(Adesk::UInt8 bit, int visible)
{
    if (visible != 0)
        m_visibilityMask = static_cast<Adesk::UInt8>(m_visibilityMask | bit);
    else
        m_visibilityMask = static_cast<Adesk::UInt8>(m_visibilityMask & ~bit);
}

int VdDbRedPoint::leaderVisibility() const
{
    assertReadEnabled();
    return (m_visibilityMask & kLeaderBit) != 0 ? 1 : 0;
}

Acad::ErrorStatus VdDbRedPoint::setLeaderVisibility(int visible)
{
    assertWriteEnabled();
    setVisibilityBit(kLeaderBit, visible);
    return Acad::eOk;
}

// Unlike the leader's switch above, showing or hiding a text also puts all four texts back at
// their default places, even when the bit already had that value.
#define VD_REDPOINT_TEXT_SHOWN(GETTER, SETTER, BIT)                                                                   \
    int VdDbRedPoint::GETTER() const                                                                                 \
    {                                                                                                                \
        assertReadEnabled();                                                                                         \
        return (m_visibilityMask & BIT) != 0 ? 1 : 0;                                                                \
    }                                                                                                                \
    Acad::ErrorStatus VdDbRedPoint::SETTER(int visible)                                                              \
    {                                                                                                                \
        assertWriteEnabled();                                                                                        \
        setVisibilityBit(BIT, visible);                                                                              \
        resetLayout();                                                                                               \
        return Acad::eOk;                                                                                            \
    }

VD_REDPOINT_TEXT_SHOWN(descriptionVisibility, setDescriptionVisibility, kDescriptionBit)
VD_REDPOINT_TEXT_SHOWN(redElevationVisibility, setRedElevationVisibility, kRedBit)
VD_REDPOINT_TEXT_SHOWN(blackElevationVisibility, setBlackElevationVisibility, kBlackBit)
VD_REDPOINT_TEXT_SHOWN(workElevationVisibility, setWorkElevationVisibility, kWorkBit)
#undef VD_REDPOINT_TEXT_SHOWN

CString VdDbRedPoint::surfaceName() const
{
    assertReadEnabled();
    return m_surfaceName;
}

Acad::ErrorStatus VdDbRedPoint::setSurfaceName(const wchar_t* name)
{
    assertWriteEnabled();
    m_surfaceName = name != nullptr ? name : L"";
    return Acad::eOk;
}

int VdDbRedPoint::isTextOrientByAxisX() const
{
    assertReadEnabled();
    return m_textOrientByAxisX;
}

void VdDbRedPoint::setTextOrientByAxisX(int orient)
{
    assertWriteEnabled();
    m_textOrientByAxisX = orient;
    // Turning the option off freezes the label in the UCS of this moment by storing its normal and
    // X direction. While the option is on, the stored frame is kept but layout() reads the current
    // UCS instead.
    if (orient == 0)
    {
        const Ucs ucs = currentUcs();
        setNormal(ucs.z, ucs.x);
    }
}

AcGeVector3d VdDbRedPoint::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus VdDbRedPoint::setNormal(const AcGeVector3d& normal, const AcGeVector3d& xDirection)
{
    assertWriteEnabled();
    // A zero normal is refused before anything changes, since it can be neither normalised nor
    // used to define a plane. A zero X direction is accepted and means a frame angle of 0.
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    m_frameAngle = 0.0;
    m_normal = normal.normal();
    // m_normal has to be set first, because the angle is measured in its plane. layout() turns the
    // normal's perpendicular vector by this angle to find the X axis again.
    if (!xDirection.isZeroLength())
        m_frameAngle = xDirection.angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, m_normal));
    return Acad::eOk;
}

VdDbRedPoint::BoardLocation VdDbRedPoint::boardLocation() const
{
    assertReadEnabled();
    return static_cast<BoardLocation>(m_boardLocation);
}

Acad::ErrorStatus VdDbRedPoint::setBoardLocation(BoardLocation location)
{
    const auto value = static_cast<Adesk::UInt8>(location);
    // Only the setter limits the range. A value read from a drawing is stored as it comes, and the
    // layout tables treat one above 2 as 0.
    if (value > kBoardBelowAxis)
        return Acad::eInvalidInput;
    // Returning before the write check lets a caller set the present location on a point open only
    // for read, and keeps texts that were moved by hand from being reset for nothing.
    if (value == m_boardLocation)
        return Acad::eOk;
    assertWriteEnabled();
    m_boardLocation = value;
    resetLayout();
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

Adesk::Boolean VdDbRedPoint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    // Draws in three stages: the marker under a model transform at the point, then leader and
    // vertical line, then the visible texts. The later stages use world coordinates from layout(),
    // so the transform must be gone by then. subExplode() runs this same method to produce its
    // entities.
    assertReadEnabled();
    tagDataForDraw data;
    layout(data, 0);
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    traits.setTrueColor(entityColor());

    // The marker, in the current UCS at the point.
    const Ucs ucs = currentUcs();
    AcGeMatrix3d toPoint;
    toPoint.setCoordSystem(m_position, ucs.x, ucs.y, ucs.z);
    // Must be matched by the pop after the switch. A return from inside a case would leave the
    // transform on and displace whatever is drawn next.
    geometry.pushModelTransform(toPoint);
    const double h = m_textHeight;
    const double k = m_koefMarkerText;
    // With m_markerTurn set the marker follows the label's angle, otherwise it has its own.
    const double angle = vdutDegToRad(vdutWcsAngle2Ucs(m_markerTurn != 0 ? m_textDirAngle : m_markerDirAngle));
    const auto turned = [angle](double x, double y, double extra = 0.0)
    {
        const double c = std::cos(angle + extra);
        const double s = std::sin(angle + extra);
        return AcGePoint2d(x * c - y * s, x * s + y * c);
    };
    switch (m_type)
    {
    case 1:
    {
        // A polyline of two equal points draws a dot at the marker position.
        const AcGePoint3d dot[2] = {AcGePoint3d::kOrigin, AcGePoint3d::kOrigin};
        geometry.polyline(2, dot, nullptr, -1);
        break;
    }
    case 2:
    {
        // Half the bar length, since each bar runs from -a to a through the point; the second is
        // the same bar turned by a quarter turn. The marker factor k scales the length but not the
        // bar width below.
        const double a = h * kCrossLength * k * 0.5;
        for (const double extra : {0.0, std::numbers::pi / 2.0})
        {
            AcDbPolyline bar(2);
            bar.addVertexAt(0, turned(-a, 0.0, extra));
            bar.addVertexAt(1, turned(a, 0.0, extra));
            bar.setConstantWidth(h * kCrossWidth);
            geometry.pline(bar);
        }
        break;
    }
    case 3:
    {
        // Two half-circle arcs (bulge 1) form a ring whose centre line has radius r / 2. Its width
        // of r reaches from the centre out to r, which fills the ring into a solid disc of radius
        // r. With h = 2.6 and k = 1, r is 0.25.
        const double r = h * kDiscSize * k;
        AcDbPolyline disc(2);
        disc.addVertexAt(0, AcGePoint2d(-r / 2.0, 0.0), 1.0);
        disc.addVertexAt(1, AcGePoint2d(r / 2.0, 0.0), 1.0);
        disc.setClosed(Adesk::kTrue);
        disc.setConstantWidth(r);
        geometry.pline(disc);
        break;
    }
    case 4:
    case 5:
    {
        // One segment whose width runs between 0 and b draws a filled triangle. Its length of b
        // times sin 60 degrees makes it equilateral: side 2.0 and height about 1.73 for h = 2.6
        // and k = 1. Type 4 has its tip on the point, type 5 the middle of its base.
        const double b = h * kTriangleSize * k;
        AcDbPolyline triangle(2);
        triangle.addVertexAt(0, turned(0.0, 0.0), 0.0, m_type == 4 ? 0.0 : b, m_type == 4 ? b : 0.0);
        triangle.addVertexAt(1, turned(0.0, b * std::sin(std::numbers::pi / 3.0)));
        geometry.pline(triangle);
        break;
    }
    // Any other type draws no marker; the leader and texts still appear.
    default:
        break;
    }
    geometry.popModelTransform();

    const bool redShown = (m_visibilityMask & kRedBit) != 0;
    const bool blackShown = (m_visibilityMask & kBlackBit) != 0;
    if ((m_visibilityMask & kLeaderBit) != 0)
    {
        // The third vertex extends the leader into a shelf along the design and existing texts, f
        // plus the wider visible width long. When neither of them is visible only the first two
        // vertices are drawn.
        AcGePoint3d leader[3] = {m_position, m_textPosition, m_textPosition + data.side * (data.f + data.c)};
        geometry.polyline(redShown || blackShown ? 3 : 2, leader, nullptr, -1);
    }
    if (m_verticalLine != 0 && m_columnIndicator == 0)
    {
        // The line passes through the text position at right angles to the shelf and reaches h + g
        // to each side, which is one text row and its gap. A column has no left and right texts to
        // divide, so it gets none.
        const AcGeVector3d p = data.side.perpVector().normal() * (h + data.g);
        const AcGePoint3d line[2] = {m_textPosition + p, m_textPosition - p};
        geometry.polyline(2, line, nullptr, -1);
    }
    const struct
    {
        Adesk::UInt8 bit;
        const AcCmColor* color;
        const AcGePoint3d* place;
        const CString* text;
    } texts[4] = {{kRedBit, &m_redElevationColor, &data.redPlace, &data.redText},
                  {kBlackBit, &m_blackElevationColor, &data.blackPlace, &data.blackText},
                  {kWorkBit, &m_workElevationColor, &data.workPlace, &data.workText},
                  {kDescriptionBit, &m_descriptionColor, &data.descPlace, &data.descText}};
    for (const auto& text : texts)
    {
        // Hidden texts are skipped only here. layout() has still placed and measured them, so
        // their offsets stay usable when they are shown again.
        if ((m_visibilityMask & text.bit) == 0)
            continue;
        traits.setTrueColor(text.color->entityColor());
        geometry.text(*text.place, data.normal, data.direction, *text.text, -1, Adesk::kTrue, data.style);
    }
    return Adesk::kTrue;
}

// ---------------------------------------------------------------------------------------------
// Grips, snaps, transformation
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbRedPoint::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                 const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                 const int /*bitflags*/) const
{
    // Grip 1 is the text position and grips 2 to 5 are the design, existing, work and description
    // texts. The numbers travel as application data and come back in subMoveGripPointsAt(), so
    // both methods must agree on them.
    assertReadEnabled();
    tagDataForDraw data;
    layout(data, 0);
    auto add = [&grips](const AcGePoint3d& point, int kind, bool hexagon)
    {
        auto* grip = new AcDbGripData;
        // The four text grips get the hexagon drawing callback, which sets them apart from the
        // text position's standard grip.
        grip->setAllData(point, gripData(kind), nullptr, nullptr, nullptr, hexagon ? GripWorldDraw : nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, AcDbGripOperations::kDrawAtDragImageGripPoint);
        grips.append(grip);
    };
    add(m_textPosition, 1, false);
    // In a column the text places come from the table and not from the offsets, so dragging a
    // single text would have no visible effect; only the label as a whole gets a grip.
    if (m_columnIndicator != 0)
        return Acad::eOk;
    if ((m_visibilityMask & kRedBit) != 0)
        add(data.redPlace, 2, true);
    if ((m_visibilityMask & kBlackBit) != 0)
        add(data.blackPlace, 3, true);
    if ((m_visibilityMask & kWorkBit) != 0)
        add(data.workPlace, 4, true);
    if ((m_visibilityMask & kDescriptionBit) != 0)
        add(data.descPlace, 5, true);
    return Acad::eOk;
}

bool VdDbRedPoint::GripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& /*entityId*/,
                                 AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (grip == nullptr || worldDraw == nullptr)
        return true;
    // Warm and hovered grips use their own colour variables; every other draw type is shown in the
    // hot colour.
    const ACHAR* variable = type == AcDbGripOperations::kWarmGrip    ? ACRX_T("GRIPCOLOR")
                            : type == AcDbGripOperations::kHoverGrip ? ACRX_T("GRIPHOVER")
                                                                     : ACRX_T("GRIPHOT");
    // While the grip is dragged the host passes the moving position; otherwise the grip's own
    // point is used.
    const AcGePoint3d center = imageGripPoint != nullptr ? *imageGripPoint : grip->gripPoint();
    const Ucs ucs = currentUcs();
    // Distance from the centre to a corner. Dividing by cos 30 degrees puts the flat sides exactly
    // gripSize from the centre: a size of 5 gives corners at about 5.77.
    const double radius = gripSize / std::cos(std::numbers::pi / 6.0);
    AcGePoint3d corners[7];
    for (int i = 0; i < 6; ++i)
    {
        AcGeVector3d ray = ucs.x;
        ray.rotateBy(std::numbers::pi / 6.0 + i * std::numbers::pi / 3.0, ucs.z);
        corners[i] = center + ray * radius;
    }
    // The seventh point repeats the first, because the outline below is an open polyline and would
    // otherwise lack its last side.
    corners[6] = corners[0];
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setColor(gripColorOf(variable));
    traits.setFillType(kAcGiFillAlways);
    worldDraw->geometry().polygon(7, corners);
    // Filling is switched off before the outline is drawn over the filled hexagon in a second
    // colour.
    traits.setFillType(kAcGiFillNever);
    traits.setColor(8);
    worldDraw->geometry().polyline(7, corners, nullptr, -1);
    return true;
}

Acad::ErrorStatus VdDbRedPoint::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int /*bitflags*/)
{
    assertWriteEnabled();
    tagDataForDraw data;
    // Taken before anything moves: the loop needs the drawn places and the turned state as they
    // were when the drag began.
    layout(data, 0);
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const int kind = gripKind(gripAppData[i]);
        if (kind == 1)
        {
            // The texts are stored relative to the text position, so moving it carries the whole
            // label along.
            m_textPosition += offset;
            continue;
        }
        if (kind < 2 || kind > 5)
            continue;
        const TextKind text = kind == 2 ? kRed : kind == 3 ? kBlack : kind == 4 ? kWork : kDescription;
        // The world offset is brought into the frame and turned back by the text angle, as offsets
        // are stored for the unrotated label. With a text angle of 90 degrees, a move of (0, 1) in
        // the frame adds (1, 0) to the offset.
        if (data.turned == 0)
            offsetOf(text) += turnedAboutZ(data.worldToFrame * offset, -m_textDirAngle);
        else
        {
            const AcGeVector3d p =
                turnedAboutZ(data.worldToFrame * (placeOf(data, text) + offset - m_textPosition), -m_textDirAngle);
            // Undoes the mirroring of layout() for the dragged place. A text of width 3 moved from
            // -3.5 to -4.5 gets the offset 4.5 - 3 = 1.5, which layout() turns back into -1.5 - 3
            // = -4.5.
            offsetOf(text) = AcGeVector3d(-p.x - widthOf(data, text), p.y, 0.0);
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                  const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                  const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Node and insertion snaps find the marked point itself. Other modes succeed without adding a
    // point, so the texts and the leader offer no snaps.
    if (osnapMode == AcDb::kOsModeNode || osnapMode == AcDb::kOsModeIns)
        snapPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // Only the two points are transformed. Text height, angles, normal and text offsets keep their
    // values, so scaling changes the distance between point and label but not the size of the
    // texts.
    m_position.transformBy(xform);
    m_textPosition.transformBy(xform);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Copies, explode, models, listing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbRedPoint::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{C5D1EDDA-3479-4047-9CA3-F38D7B7530DE}", pClsid);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::subDeepClone(AcDbObject* /*owner*/, AcDbObject*& clone, AcDbIdMapping& /*idMap*/,
                                             Adesk::Boolean /*isPrimary*/) const
{
    // Success here does not mean that a clone exists: the pointer handed back is null, so a caller
    // has to test it as well as the status. subWblockClone() behaves the same way.
    clone = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::subWblockClone(AcRxObject* /*owner*/, AcDbObject*& clone, AcDbIdMapping& /*idMap*/,
                                               Adesk::Boolean /*isPrimary*/) const
{
    clone = nullptr;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRedPoint::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A temporary copy draws itself into a recorder that turns the drawing calls into entities, so
    // the exploded parts match what is shown, with hidden texts left out. The copy is freed on
    // return; the recorded entities pass to the caller's array.
    std::unique_ptr<VdDbRedPoint> copy(VdDbRedPoint::cast(clone()));
    if (copy == nullptr)
        return Acad::eNotApplicable;
    VdGiWorldDraw recorder(const_cast<VdDbRedPoint*>(this));
    copy->worldDraw(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    entitySet.append(recorded);
    return Acad::eOk;
}

bool VdDbRedPoint::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    // The plan model flattens the point to z = 0, while model3d() keeps the z of the position. In
    // both, the new point takes this entity's colour and layer and is handed over to the caller
    // through the array.
    auto* point = new AcDbPoint(AcGePoint3d(m_position.x, m_position.y, 0.0));
    point->setColor(color());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

bool VdDbRedPoint::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    auto* point = new AcDbPoint(m_position);
    point->setColor(color());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

// Labels right-aligned in 32 characters; numbers with LUPREC decimals; the description is
// printed as an argument, so a per cent sign in it prints as it stands.
void VdDbRedPoint::subList() const
{
    assertReadEnabled();
    VdDbEntity::subList();
    const int decimals = vdobGetPrecision(nullptr);
    CString numberFormat;
    // Builds the number format at run time: the doubled per cent sign leaves a single one, so 3
    // decimals give "%.3f".
    numberFormat.Format(L"%%.%df", decimals);
    const auto padded = [](const wchar_t* label)
    {
        CString text;
        text.Format(L"%32s", label);
        return text;
    };
    const auto value = [&numberFormat](double number)
    {
        CString text;
        text.Format(numberFormat, number);
        return text;
    };
    acutPrintf(L"\n%s  %d", static_cast<const wchar_t*>(padded(L"Номер точки:")), m_number);
    acutPrintf(L"\n%s  %s", static_cast<const wchar_t*>(padded(L"\"Красная\" отметка:")),
               static_cast<const wchar_t*>(value(m_redElevation)));
    acutPrintf(L"\n%s  %s", static_cast<const wchar_t*>(padded(L"\"Черная\" отметка:")),
               static_cast<const wchar_t*>(value(m_blackElevation)));
    acutPrintf(L"\n%s  %s", static_cast<const wchar_t*>(padded(L"\"Рабочая\" отметка:")),
               static_cast<const wchar_t*>(value(m_redElevation - m_blackElevation)));
    acutPrintf(L"\n%s  %s", static_cast<const wchar_t*>(padded(L"Описание:")),
               static_cast<const wchar_t*>(m_description));
    acutPrintf(L"\n");
    const auto printPoint = [&](const wchar_t* label, const AcGePoint3d& world, bool direction)
    {
        ads_point in = {world.x, world.y, world.z};
        ads_point ucs = {0.0, 0.0, 0.0};
        // With direction true the triple is converted as a displacement, without the shift of the
        // UCS origin. That is right for the normal, and the positions pass false.
        acdbWcs2Ucs(in, ucs, direction);
        acutPrintf(L"\n%s  X= %s  Y= %s  Z= %s", static_cast<const wchar_t*>(padded(label)),
                   static_cast<const wchar_t*>(value(ucs[0])), static_cast<const wchar_t*>(value(ucs[1])),
                   static_cast<const wchar_t*>(value(ucs[2])));
    };
    printPoint(L"Позиция маркера:", m_position, false);
    printPoint(L"Позиция дескриптора:", m_textPosition + m_descOffset, false);
    printPoint(L"Позиция \"красной\" отметки:", m_textPosition + m_redOffset, false);
    printPoint(L"Позиция \"черной\" отметки:", m_textPosition + m_blackOffset, false);
    printPoint(L"Позиция \"рабочей\" отметки:", m_textPosition + m_workOffset, false);
    printPoint(L"Позиция описания:", m_textPosition + m_descOffset, false);
    // The normal is listed only when the label has its own fixed frame and that normal differs
    // from the current UCS normal.
    if (m_textOrientByAxisX == 0)
    {
        ads_point in = {m_normal.x, m_normal.y, m_normal.z};
        ads_point converted = {0.0, 0.0, 0.0};
        acdbWcs2Ucs(in, converted, true);
        AcGePoint3d ucsNormal;
        vdutGetUcsNormal(ucsNormal);
        const AcGeVector3d inUcs(converted[0], converted[1], converted[2]);
        if (!inUcs.isEqualTo(ucsNormal.asVector()))
            printPoint(L"Направление выдавливания относительно ПСК:", AcGePoint3d::kOrigin + m_normal, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbRedPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the values is the file format: readFields() reads them back one by one in the
    // same order. A new field needs a higher version number and a matching version test there.
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_number));
    filer->writeUInt8(m_pointType);
    filer->writeDouble(m_redElevation);
    filer->writeDouble(m_blackElevation);
    filer->writeString(m_description);
    filer->writePoint3d(m_position);
    // The z of the text position is not filed; reading sets it from the position written just
    // before.
    filer->writePoint2d(AcGePoint2d(m_textPosition.x, m_textPosition.y));
    filer->writeUInt8(m_type);
    // Flags are held as int but filed as booleans, so any non-zero value comes back as 1.
    filer->writeBoolean(m_markerTurn != 0 ? Adesk::kTrue : Adesk::kFalse);
    filer->writeDouble(m_markerDirAngle);
    filer->writeString(m_textStyleName);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_textDirAngle);
    filer->writeBoolean(m_textTurn != 0 ? Adesk::kTrue : Adesk::kFalse);
    m_descriptionColor.dwgOut(filer);
    m_redElevationColor.dwgOut(filer);
    m_blackElevationColor.dwgOut(filer);
    m_workElevationColor.dwgOut(filer);
    filer->writeUInt8(m_visibilityMask);
    filer->writeString(m_surfaceName);
    filer->writeBoolean(m_columnIndicator != 0 ? Adesk::kTrue : Adesk::kFalse);
    // The order is work, design, existing, description, unlike the order used elsewhere in the
    // class, and readFields() has the same list. Only x and y are filed; z comes back as 0.
    for (const AcGeVector3d* offset : {&m_workOffset, &m_redOffset, &m_blackOffset, &m_descOffset})
        filer->writeVector2d(AcGeVector2d(offset->x, offset->y));
    filer->writeBoolean(m_textOrientByAxisX != 0 ? Adesk::kTrue : Adesk::kFalse);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_frameAngle);
    filer->writeDouble(m_koefMarkerText);
    filer->writeBoolean(m_endLeader != 0 ? Adesk::kTrue : Adesk::kFalse);
    filer->writeBoolean(m_verticalLine != 0 ? Adesk::kTrue : Adesk::kFalse);
    filer->writeUInt8(m_boardLocation);
    return filer->filerStatus();
}

namespace vdDbRedPointImpl
{
int readFlag(AcDbDwgFiler* filer)
{
    // Set to false beforehand, so a read that delivers nothing gives 0 rather than an undefined
    // value.
    Adesk::Boolean value = Adesk::kFalse;
    filer->readBoolean(&value);
    return value != Adesk::kFalse ? 1 : 0;
}

AcGeVector3d readOffset(AcDbDwgFiler* filer)
{
    AcGeVector2d value;
    filer->readVector2d(&value);
    return {value.x, value.y, 0.0};
}
} // namespace vdDbRedPointImpl

// The version ladder: 1 files the colours as raw values, 2 with the colour filing; 3 adds the
// column indicator and the absolute text places (turned into offsets here); 4 files the text
// position in plan and the offsets; 5 adds the frame, marker factor and line flags; 6 the board
// location; 7 the marker direction angle.
Acad::ErrorStatus VdDbRedPoint::readFields(AcDbDwgFiler* filer, Adesk::UInt16 version)
{
    Adesk::UInt32 number = 0;
    filer->readUInt32(&number);
    m_number = static_cast<Adesk::Int32>(number);
    filer->readUInt8(&m_pointType);
    filer->readDouble(&m_redElevation);
    filer->readDouble(&m_blackElevation);
    m_description = vdsf::readDwgString(filer);
    filer->readPoint3d(&m_position);
    // Up to version 3 the text position was filed with three coordinates, later with two. All
    // three must be consumed to keep the filer in step, but the height still comes from the point.
    if (version <= 3)
    {
        AcGePoint3d textPosition;
        filer->readPoint3d(&textPosition);
        m_textPosition.set(textPosition.x, textPosition.y, m_position.z);
    }
    else
    {
        AcGePoint2d textPosition;
        filer->readPoint2d(&textPosition);
        m_textPosition.set(textPosition.x, textPosition.y, m_position.z);
    }
    filer->readUInt8(&m_type);
    m_markerTurn = readFlag(filer);
    // For an older record the marker angle keeps the value that dwgInFields() copied into the
    // scratch point.
    if (version >= 7)
        filer->readDouble(&m_markerDirAngle);
    m_textStyleName = vdsf::readDwgString(filer);
    filer->readDouble(&m_textHeight);
    filer->readDouble(&m_textDirAngle);
    m_textTurn = readFlag(filer);
    for (AcCmColor* color : {&m_descriptionColor, &m_redElevationColor, &m_blackElevationColor, &m_workElevationColor})
    {
        if (version == 1)
        {
            Adesk::Int32 raw = 0;
            filer->readInt32(&raw);
            color->setColor(static_cast<Adesk::UInt32>(raw));
        }
        else
            color->dwgIn(filer);
    }
    filer->readUInt8(&m_visibilityMask);
    m_surfaceName = vdsf::readDwgString(filer);
    // Versions 1 and 2 file no text places either, so the offsets stay as they were before the
    // read.
    if (version <= 2)
        m_columnIndicator = 0;
    else if (version == 3)
    {
        // Takes the frame angle prepared by dwgInFields() out of the filed angle, because layout()
        // adds the frame's own rotation again: a filed 0.5 with a frame angle of 0.2 becomes 0.3.
        // It has to happen before layout() runs below.
        m_textDirAngle -= m_frameAngle;
        readFlag(filer); // a flag of the old layout, no longer used
        m_columnIndicator = readFlag(filer);
        AcGePoint3d places[4];
        for (AcGePoint3d& place : places)
            filer->readPoint3d(&place);
        // Stops before the conversion, which would otherwise compute offsets from places that were
        // not fully read.
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
        // Absolute places (work, design, existing, description) become offsets in the
        // unturned label of the reading drawing's UCS.
        tagDataForDraw data;
        // Needs the style, height, angle, visibility mask and both positions read above, since f,
        // c and side are taken from the result.
        layout(data, 0);
        const Ucs ucs = currentUcs();
        const double ucsAngle = std::atan2(ucs.x.y, ucs.x.x);
        const AcGeVector3d behind = data.worldToFrame * (m_textPosition - m_position);
        const bool turned = m_textTurn != 0 && behind.x < 0.0;
        AcGeVector3d* offsets[4] = {&m_workOffset, &m_redOffset, &m_blackOffset, &m_descOffset};
        for (int i = 0; i < 4; ++i)
        {
            AcGePoint3d place = places[i];
            // Moves a place filed for a turned label back across the text position. With side
            // pointing to negative x, f = 0.5 and c = 3, a place at -3.5 moves by 4 to 0.5, the
            // offset that mirroring starts from.
            if (turned)
                place -= data.side * (2.0 * data.f + data.c);
            *offsets[i] = turnedAboutZ(place - m_textPosition, -ucsAngle);
        }
    }
    else
    {
        m_columnIndicator = readFlag(filer);
        for (AcGeVector3d* offset : {&m_workOffset, &m_redOffset, &m_blackOffset, &m_descOffset})
            *offset = readOffset(filer);
    }
    // Older records leave the frame and board location as dwgInFields() prepared them, and the
    // marker factor and line flags as they were in the target point.
    if (version >= 5)
    {
        m_textOrientByAxisX = readFlag(filer);
        filer->readVector3d(&m_normal);
        filer->readDouble(&m_frameAngle);
        filer->readDouble(&m_koefMarkerText);
        m_endLeader = readFlag(filer);
        m_verticalLine = readFlag(filer);
    }
    if (version >= 6)
        filer->readUInt8(&m_boardLocation);
    return filer->filerStatus();
}

// The record goes into a scratch point and is taken only when whole. Before the own fields the
// frame is the reading drawing's UCS and the board location 0.
Acad::ErrorStatus VdDbRedPoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Ucs ucs = currentUcs();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if ((es = filer->readUInt16(&version)) != Acad::eOk)
        return es;
    // A record from a newer version is refused before any of the class's own fields changes,
    // though the base part has already been read. The status asks the host to keep the object as a
    // proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    VdDbRedPoint staged;
    // Starts from the present values, so fields that an older record lacks keep them. The
    // assignments that follow override the few that must have fixed defaults instead.
    staged.copyFields(*this);
    staged.m_textOrientByAxisX = 0;
    staged.m_normal = ucs.z;
    staged.m_frameAngle = ucs.x.angleOnPlane(AcGePlane(AcGePoint3d::kOrigin, ucs.z));
    staged.m_boardLocation = kBoardAroundAxis;
    // Version 0 has no fields to read, yet the frame and board location prepared above are still
    // taken over below.
    if (version != 0 && (es = staged.readFields(filer, version)) != Acad::eOk)
        return es;
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    copyFields(staged);
    return Acad::eOk;
}

// Of the class's own data only the version, number and surface name go to DXF, so elevations,
// positions and texts do not survive a round trip through it. dxfInFields() expects these items in
// the same order.
Acad::ErrorStatus VdDbRedPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, L"VdDbRedPoint");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writeInt32(AcDb::kDxfInt32, m_number);
    filer->writeString(AcDb::kDxfShapeName, m_surfaceName);
    return filer->filerStatus();
}

// The number and surface name are taken together or not at all.
Acad::ErrorStatus VdDbRedPoint::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbRedPoint"))
        return filer->filerStatus();
    vdsf::DxfItem item;
    if (!item.next(filer, AcDb::kDxfInt16, true))
        return filer->filerStatus();
    // Checked before the number is read, so a record from a newer version leaves both own fields
    // as they were.
    if (item.item().resval.rint > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    if (!item.next(filer, AcDb::kDxfInt32))
        return filer->filerStatus();
    // Held in a local until the surface name has been found as well; a record that ends between
    // the two then changes neither.
    const Adesk::Int32 number = item.item().resval.rlong;
    if (!item.next(filer, AcDb::kDxfShapeName))
        return filer->filerStatus();
    m_number = number;
    m_surfaceName = item.text();
    return filer->filerStatus();
}
