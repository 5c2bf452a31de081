/*
 * Draws, edits and stores a drawing point made of a marker and a separately placed description of
 * up to four text lines, joined on demand by a leader with an arrowhead. Marker shape, size
 * options and visible lines are kept as bits in three flag words, which the setters change and the
 * drawing methods decode. Display goes from subWorldDraw to drawMarker and then drawDesc, and
 * exploding replays that same drawing into a recorder. The DWG and DXF methods each write a
 * version number first and then a fixed sequence of values, so every reader must follow its writer
 * step by step. An elevation equal to kNoElevation means that none is given, and code that
 * computes with the elevation tests for it first.
 */
#include "VdDbPoint.h"

#include "VdGiWorldDraw.h"
#include "VdMtMathematics.h"
#include "vdutCoordinates.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPoint.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbResbufChain.h"
#include "db/acdbAngleText.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGeScale3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(VdDbPoint, VdDbEntity, 29, 6, 3071, VDDBPOINT, VdObjects | Object of VdDbPoint)

namespace vdDbPoint
{
constexpr double kPi = std::numbers::pi;
// These three bits sit in the upper half of m_markerFlags; the lower 16 bits hold the marker type,
// so both can be changed independently.
constexpr Adesk::UInt32 kCircleBit = 0x10000;
constexpr Adesk::UInt32 kSquareBit = 0x20000;
constexpr Adesk::UInt32 kFillBit = 0x40000;
// This bit and the next two belong to m_markerOptions, not to m_markerFlags.
constexpr Adesk::UInt32 kSizeInUnitsBit = 0x1;
constexpr Adesk::UInt32 kViewBit = 0x2;
constexpr Adesk::UInt32 kAngleByDescBit = 0x4;
// Tested in m_descFlags, so it does not clash with kCircleBit, which has the same value but lives
// in m_markerFlags. The low four bits of m_descFlags select the text lines.
constexpr Adesk::UInt32 kLeaderBit = 0x10000;
constexpr int kMaxDescText = 255;

// The checks of the setters, which reading applies to the stored values as well: a marker
// smaller than 0.01 or a text height not above 0 is ignored (the field keeps its value), a
// description keeps its first 255 characters.
bool markerSizeTaken(double size)
{
    return size >= 0.01;
}

bool descHeightTaken(double height)
{
    return height > 0.0;
}

CString descTextTaken(const CString& text)
{
    return text.GetLength() > kMaxDescText ? text.Left(kMaxDescText) : text;
}
// The arrowhead's half-angle: 7 degrees.
constexpr double kArrowAngle = 0.12217304763960307;

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The vector is taken by value because rotateBy changes it in place. A zero-length axis gives no
// direction to turn about, so the vector then comes back unturned.
AcGeVector3d turned(AcGeVector3d v, double angle, const AcGeVector3d& axis)
{
    if (!axis.isZeroLength())
        v.rotateBy(angle, axis);
    return v;
}

// Height of the current view in drawing units; a view size the host cannot give counts as
// 100, so that a size in percent is taken as drawing units.
double viewSize()
{
    resbuf value{};
    if (acedGetVar(L"VIEWSIZE", &value) == RTNORM && value.restype == RTREAL && value.resval.rreal > 0.0)
        return value.resval.rreal;
    return 100.0;
}

// Equal end points are allowed: drawMarker passes the same point twice to draw its dot.
void segment(AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

// The filer allocates the string it hands out, so it is copied into the CString and then released
// here. A failed read or a null string gives an empty text.
CString readString(AcDbDwgFiler* filer)
{
    ACHAR* value = nullptr;
    CString text;
    if (filer->readString(&value) == Acad::eOk && value != nullptr)
        text = value;
    acutDelString(value);
    return text;
}

// Version 1 data holds a colour as one raw 32-bit value, while later versions hold what AcCmColor
// writes itself. Choosing the wrong branch would consume the wrong amount of data and shift every
// field after it. If the raw read fails, the colour keeps its value.
void readColor(AcDbDwgFiler* filer, AcCmColor& color, Adesk::UInt32 version)
{
    if (version == 1)
    {
        Adesk::Int32 raw = 0;
        if (filer->readInt32(&raw) == Acad::eOk)
            color.setColor(static_cast<Adesk::UInt32>(raw));
    }
    else
        color.dwgIn(filer);
}
} // namespace vdDbPoint

// The number starts yellow, the elevation red and the text green, by AutoCAD colour index. A
// description of "." is the same sign that drawDesc and subList show for an empty text.
VdDbPoint::VdDbPoint() : m_descText(L"."), m_textStyle(L"Standard")
{
    m_numberColor.setColorIndex(2);
    m_elevationColor.setColorIndex(1);
    m_textColor.setColorIndex(3);
}

VdDbPoint::~VdDbPoint() = default;

// --- Accessors ---

AcGePoint3d VdDbPoint::GetMarkerPosition() const
{
    assertReadEnabled();
    return m_markerPosition;
}

// While m_firstPlacement is set, the description is put on the marker too, and the flag is then
// cleared. Later calls move the marker alone, so a description placed by the user stays where it
// is. Use move to carry both along.
void VdDbPoint::SetMarkerPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_markerPosition = position;
    if (m_firstPlacement != 0)
    {
        m_descPosition = position;
        m_firstPlacement = 0;
    }
}

double VdDbPoint::GetMarkerSize() const
{
    assertReadEnabled();
    return m_markerSize;
}

void VdDbPoint::SetMarkerSize(double size)
{
    assertWriteEnabled();
    if (vdDbPoint::markerSizeTaken(size))
        m_markerSize = size;
}

// Turns the single type bit back into its number, so bit 8 gives type 4. No bit, or a combination
// of several, gives 0.
int VdDbPoint::GetMarkerType() const
{
    assertReadEnabled();
    switch (m_markerFlags & 0xFFFF)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 8:
        return 4;
    case 16:
        return 5;
    default:
        return 0;
    }
}

// The type is stored as one bit, so type 5 becomes 1 << 4 = 16. The old type bits are cleared
// first and the circle, square and fill bits above them are kept. A number outside 1 to 5 leaves
// no type bit, which is type 0.
void VdDbPoint::SetMarkerType(int type)
{
    assertWriteEnabled();
    m_markerFlags &= ~Adesk::UInt32(0xFFFF);
    if (type >= 1 && type <= 5)
        m_markerFlags |= Adesk::UInt32(1) << (type - 1);
}

// This helper and the five after it serve the one-line accessors below. Getters give exactly 1 or
// 0, setters take any nonzero value as on, and the other bits of the word stay as they were.
int VdDbPoint::markerBit(Adesk::UInt32 bit) const
{
    assertReadEnabled();
    return (m_markerFlags & bit) != 0 ? 1 : 0;
}

void VdDbPoint::setMarkerBit(Adesk::UInt32 bit, int on)
{
    // This call comes before the change because it checks the open mode and also records the
    // object's state for undo; called afterwards it would record the new value.
    assertWriteEnabled();
    m_markerFlags = on != 0 ? (m_markerFlags | bit) : (m_markerFlags & ~bit);
}

int VdDbPoint::optionBit(Adesk::UInt32 bit) const
{
    assertReadEnabled();
    return (m_markerOptions & bit) != 0 ? 1 : 0;
}

void VdDbPoint::setOptionBit(Adesk::UInt32 bit, int on)
{
    assertWriteEnabled();
    m_markerOptions = on != 0 ? (m_markerOptions | bit) : (m_markerOptions & ~bit);
}

int VdDbPoint::descBit(Adesk::UInt32 bit) const
{
    assertReadEnabled();
    return (m_descFlags & bit) != 0 ? 1 : 0;
}

void VdDbPoint::setDescBit(Adesk::UInt32 bit, int on)
{
    assertWriteEnabled();
    m_descFlags = on != 0 ? (m_descFlags | bit) : (m_descFlags & ~bit);
}

int VdDbPoint::GetMarkerCircle() const { return markerBit(vdDbPoint::kCircleBit); }
void VdDbPoint::SetMarkerCircle(int on) { setMarkerBit(vdDbPoint::kCircleBit, on); }
int VdDbPoint::GetMarkerSquare() const { return markerBit(vdDbPoint::kSquareBit); }
void VdDbPoint::SetMarkerSquare(int on) { setMarkerBit(vdDbPoint::kSquareBit, on); }
int VdDbPoint::GetMarkerFill() const { return markerBit(vdDbPoint::kFillBit); }
void VdDbPoint::SetMarkerFill(int on) { setMarkerBit(vdDbPoint::kFillBit, on); }
int VdDbPoint::GetMarkerSizeFlag() const { return optionBit(vdDbPoint::kSizeInUnitsBit); }
void VdDbPoint::SetMarkerSizeFlag(int on) { setOptionBit(vdDbPoint::kSizeInUnitsBit, on); }
int VdDbPoint::GetMarkerViewFlag() const { return optionBit(vdDbPoint::kViewBit); }
void VdDbPoint::SetMarkerViewFlag(int on) { setOptionBit(vdDbPoint::kViewBit, on); }
int VdDbPoint::GetMarkerAngleByDesc() const { return optionBit(vdDbPoint::kAngleByDescBit); }
void VdDbPoint::SetMarkerAngleByDesc(int on) { setOptionBit(vdDbPoint::kAngleByDescBit, on); }
// The bits 1, 2, 4 and 8 follow the order of the lines array in drawDesc, which tests 1 << i for
// line i. Changing a value here means changing that order too.
int VdDbPoint::GetDescVisibleNumber() const { return descBit(0x1); }
void VdDbPoint::SetDescVisibleNumber(int on) { setDescBit(0x1, on); }
int VdDbPoint::GetDescVisibleElevation() const { return descBit(0x2); }
void VdDbPoint::SetDescVisibleElevation(int on) { setDescBit(0x2, on); }
int VdDbPoint::GetDescVisibleText() const { return descBit(0x4); }
void VdDbPoint::SetDescVisibleText(int on) { setDescBit(0x4, on); }
int VdDbPoint::GetDescVisibleName() const { return descBit(0x8); }
void VdDbPoint::SetDescVisibleName(int on) { setDescBit(0x8, on); }
int VdDbPoint::GetLeaderVisible() const { return descBit(vdDbPoint::kLeaderBit); }
void VdDbPoint::SetLeaderVisible(int on) { setDescBit(vdDbPoint::kLeaderBit, on); }

// Generates a getter that returns a copy and a setter that stores the value unchecked. Fields with
// a limit or a condition on their value have handwritten setters instead.
#define VD_POINT_ACCESSORS(TYPE, GETTER, SETTER, MEMBER)                                                    \
    TYPE VdDbPoint::GETTER() const                                                                          \
    {                                                                                                       \
        assertReadEnabled();                                                                                \
        return MEMBER;                                                                                      \
    }                                                                                                       \
    void VdDbPoint::SETTER(const TYPE& value)                                                               \
    {                                                                                                       \
        assertWriteEnabled();                                                                               \
        MEMBER = value;                                                                                     \
    }

VD_POINT_ACCESSORS(AcGePoint3d, GetDescPosition, SetDescPosition, m_descPosition)
VD_POINT_ACCESSORS(CString, GetName, SetName, m_name)
VD_POINT_ACCESSORS(AcGeVector3d, GetNormal, SetNormal, m_normal)
VD_POINT_ACCESSORS(AcCmColor, GetDescColorNumber, SetDescColorNumber, m_numberColor)
VD_POINT_ACCESSORS(AcCmColor, GetDescColorElevation, SetDescColorElevation, m_elevationColor)
VD_POINT_ACCESSORS(AcCmColor, GetDescColorText, SetDescColorText, m_textColor)
VD_POINT_ACCESSORS(AcCmColor, GetDescColorName, SetDescColorName, m_nameColor)
VD_POINT_ACCESSORS(CString, GetCode1, SetCode1, m_code1)
VD_POINT_ACCESSORS(CString, GetCode2, SetCode2, m_code2)
VD_POINT_ACCESSORS(CString, GetCode3, SetCode3, m_code3)

#undef VD_POINT_ACCESSORS

double VdDbPoint::GetDescTextRotate() const
{
    assertReadEnabled();
    return m_descRotation;
}

void VdDbPoint::SetDescTextRotate(double rotation)
{
    assertWriteEnabled();
    m_descRotation = rotation;
}

int VdDbPoint::GetDescNumber() const
{
    assertReadEnabled();
    return m_number;
}

void VdDbPoint::SetDescNumber(int number)
{
    assertWriteEnabled();
    m_number = number;
}

double VdDbPoint::GetDescElevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdDbPoint::SetDescElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

CString VdDbPoint::GetDescText() const
{
    assertReadEnabled();
    return m_descText;
}

void VdDbPoint::SetDescText(const CString& text)
{
    assertWriteEnabled();
    m_descText = vdDbPoint::descTextTaken(text);
}

CString VdDbPoint::GetDescStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

// The name is taken only if the text style table of the working database has it. Without a
// database, without access to the table or with an unknown name, the old style stays. The table is
// closed before the result is used, so that no path leaves it open.
void VdDbPoint::SetDescStyle(const CString& style)
{
    assertWriteEnabled();
    AcDbDatabase* db = vdDbPoint::workingDatabase();
    if (db == nullptr)
        return;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    const bool known = table->has(style);
    table->close();
    if (known)
        m_textStyle = style;
}

double VdDbPoint::GetDescHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

void VdDbPoint::SetDescHeight(double height)
{
    assertWriteEnabled();
    if (vdDbPoint::descHeightTaken(height))
        m_textHeight = height;
}

Adesk::Int8 VdDbPoint::localPrecison() const
{
    assertReadEnabled();
    return m_localPrecision;
}

// A negative value hands the choice to the drawing: drawDesc then takes the number of decimals
// from the database.
void VdDbPoint::setLocalPrecison(Adesk::Int8 precision)
{
    assertWriteEnabled();
    m_localPrecision = precision;
}

// --- Geometric operations ---

void VdDbPoint::move(const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // Both points shift by the same offset, so the description keeps its place relative to the
    // marker. The elevation is a separate value and does not change with the offset's z.
    m_markerPosition += offset;
    m_descPosition += offset;
}

void VdDbPoint::move(const AcGePoint3d& point)
{
    assertWriteEnabled();
    // The offset must be computed before the marker position is overwritten, or it would be zero
    // and the description would stay behind.
    const AcGeVector3d offset = point - m_markerPosition;
    m_markerPosition = point;
    m_descPosition += offset;
}

// Each coordinate is scaled by its own factor about the base point. Marker size and text height
// are not touched, so the symbol keeps its size while its position changes.
void VdDbPoint::scale(const AcGePoint3d& base, const AcGeScale3d& factors)
{
    assertWriteEnabled();
    auto scaled = [&](const AcGePoint3d& p)
    {
        return AcGePoint3d((p.x - base.x) * factors.sx + base.x, (p.y - base.y) * factors.sy + base.y,
                           (p.z - base.z) * factors.sz + base.z);
    };
    m_markerPosition = scaled(m_markerPosition);
    m_descPosition = scaled(m_descPosition);
    // The elevation is scaled like a z coordinate: with base.z 10 and factor 2, an elevation of 15
    // becomes 20. The marker value kNoElevation must be left out, since scaling would turn it into
    // an ordinary number.
    if (m_elevation != kNoElevation)
        m_elevation = (m_elevation - base.z) * factors.sz + base.z;
}

void VdDbPoint::rotateBy(double& angle, const AcGePoint3d& base, const AcGeVector3d& axis)
{
    assertWriteEnabled();
    // The transform may turn the description itself; the result is the old rotation plus the
    // angle, once, whichever way the transform went.
    const double rotation = m_descRotation;
    // This leads to subTransformBy, which moves the points and adds an angle to the description
    // only when the description itself stays in place. The saved rotation replaces whatever it
    // did.
    transformBy(AcGeMatrix3d::rotation(angle, axis, base));
    m_descRotation = rotation + angle;
}

// --- Drawing ---

Adesk::Boolean VdDbPoint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // Only these regeneration types produce graphics; for others nothing is drawn, yet the entity
    // still counts as done.
    switch (worldDraw->regenType())
    {
    case kAcGiStandardDisplay:
    case kAcGiRenderCommand:
    case kAcGiForExplode:
    case kAcGiSaveWorldDrawForProxy:
        drawMarker(worldDraw);
        drawDesc(worldDraw);
        break;
    default:
        break;
    }
    // Returning true tells AutoCAD that the drawing is complete and needs no separate pass for
    // each viewport.
    return Adesk::kTrue;
}

void VdDbPoint::drawMarker(AcGiWorldDraw* worldDraw) const
{
    assertReadEnabled();
    using vdDbPoint::segment;
    using vdDbPoint::turned;
    const AcGePoint3d& p = m_markerPosition;
    const AcGeVector3d& n = m_normal;
    // Without the units option the size is a percentage of the view height: in a view 200 high, a
    // marker size of 3 gives 6 drawing units. With the option it is 3 units whatever the view.
    const double s = (m_markerOptions & vdDbPoint::kSizeInUnitsBit) != 0
                         ? m_markerSize
                         : vdDbPoint::viewSize() * m_markerSize / 100.0;
    // The marker stands unrotated unless it is told to follow the description's angle.
    const double r = (m_markerOptions & vdDbPoint::kAngleByDescBit) != 0 ? m_descRotation : 0.0;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The marker carries selection marker 0 and the description 1, so the two parts can be told
    // apart when picked.
    traits.setSelectionMarker(0);
    traits.setColor(colorIndex());

    // Both arms come from a vector along X, one of them turned a further quarter turn. Each runs
    // s/2 to either side of the centre, so an arm is s long in all.
    auto uprightCross = [&]()
    {
        const AcGeVector3d u = turned(AcGeVector3d(s / 2.0, 0, 0), r + vdDbPoint::kPi / 2.0, n);
        const AcGeVector3d v = turned(AcGeVector3d(s / 2.0, 0, 0), r, n);
        segment(worldDraw, p + u, p - u);
        segment(worldDraw, p + v, p - v);
    };
    const Adesk::UInt32 type = m_markerFlags & 0xFFFF;
    switch (type)
    {
    // A segment of zero length shows as a dot.
    case 0:
        segment(worldDraw, p, p);
        break;
    // This type has no shape of its own, but breaks rather than returns so that a square or circle
    // can still be drawn below.
    case 1:
        break;
    case 2:
        uprightCross();
        break;
    // The diagonal cross reaches to the corners of a square of side s, so its arms are longer than
    // those of the upright cross.
    case 4:
    {
        const AcGeVector3d u = turned(AcGeVector3d(s / 2.0, 0, 0), r, n);
        const AcGeVector3d v = turned(AcGeVector3d(0, s / 2.0, 0), r, n);
        segment(worldDraw, p + u + v, p - u - v);
        segment(worldDraw, p - u + v, p + u - v);
        break;
    }
    // A single stroke of length s/4 runs from the point upwards, or along the turned Y direction.
    case 8:
        segment(worldDraw, p, p + turned(AcGeVector3d(0, s / 4.0, 0), r, n));
        break;
    case 16:
        uprightCross();
        worldDraw->geometry().circle(p, s / 2.0, n);
        break;
    default:
        return; // more than one type bit: no marker at all
    }
    // Type 16 already has its own circle of radius s/2, so the extra shapes are left out for it
    // even if their bits are set.
    if (type == 16 || (m_markerFlags & 0xFFFF0000) == 0)
        return;
    if ((m_markerFlags & vdDbPoint::kSquareBit) != 0)
    {
        // The half side is s/4. With s = 4, no rotation and the point at the origin, u and v are 1
        // long and the corners run from (1, 1) over (-1, 1) and (-1, -1) to (1, -1). The first
        // corner is repeated to close the outline.
        const AcGeVector3d u = turned(AcGeVector3d(s / 4.0, 0, 0), r, n);
        const AcGeVector3d v = turned(AcGeVector3d(0, s / 4.0, 0), r, n);
        const AcGePoint3d c = p + u + v;
        const AcGePoint3d square[5] = {c, c - 2.0 * u, c - 2.0 * u - 2.0 * v, c - 2.0 * v, c};
        worldDraw->geometry().polyline(5, square, nullptr, -1);
    }
    // The radius s/4 equals the square's half side, so with both bits set the circle touches the
    // sides of the square. Filling applies to the circle alone and is switched off afterwards, so
    // that later shapes are not filled.
    if ((m_markerFlags & vdDbPoint::kCircleBit) != 0)
    {
        if ((m_markerFlags & vdDbPoint::kFillBit) != 0)
            traits.setFillType(kAcGiFillAlways);
        worldDraw->geometry().circle(p, s / 4.0, n);
        traits.setFillType(kAcGiFillNever);
    }
}

void VdDbPoint::drawDesc(AcGiWorldDraw* worldDraw) const
{
    assertReadEnabled();
    using vdDbPoint::turned;
    const AcGeVector3d& n = m_normal;
    const double h = m_textHeight;
    const double s0 = m_markerSize;

    // A negative setting falls back to the drawing's LUPREC. The point's own database comes first,
    // then the working database for a point that is in none, and finally 2 decimals.
    int precision = m_localPrecision;
    if (precision < 0)
    {
        AcDbDatabase* db = database() != nullptr ? database() : vdDbPoint::workingDatabase();
        precision = db != nullptr ? db->luprec() : 2;
    }
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setSelectionMarker(1);
    const AcGeVector3d x = turned(AcGeVector3d::kXAxis, m_descRotation, n);
    // The distance from one baseline to the next is 1.2 text heights, along the turned upward
    // direction of the text.
    const AcGeVector3d step = turned(AcGeVector3d(0, 1.2 * h, 0), m_descRotation, n);

    // Counts the visible lines, 0 to 4. The leader bit lies outside the mask and does not count.
    const int k = std::popcount(m_descFlags & 0xF);
    // Shifts the first baseline right by the marker size and, from two lines on, upwards so that
    // the block sits around the description point. With h = 2.5 and three lines the shift up is
    // 1.5 + 0.5 = 2, which puts the baselines at 2, -1 and -4. A single line stays level with the
    // point.
    AcGeVector3d offset(0, 0, 0);
    if (k == 1)
        offset.set(s0, 0, 0);
    else if (k >= 2)
        offset.set(s0, (k - 2) * 0.6 * h + 0.2 * h, 0);
    const AcGePoint3d base = m_descPosition + turned(offset, m_descRotation, n);

    // The index of a line is also the index of its colour and of its visibility bit, so these
    // three orders must agree.
    CString lines[4];
    lines[0].Format(L"%d", m_number);
    if (m_elevation == kNoElevation)
        lines[1] = L".";
    else
    {
        CString format;
        // The format is built in two steps: a precision of 3 first yields "%.3f", which then
        // formats the elevation.
        format.Format(L"%%.%uf", static_cast<unsigned>(precision));
        lines[1].Format(format, m_elevation);
    }
    // An empty description is shown as "." so that its line stays visible; an empty name is passed
    // on as it is.
    lines[2] = m_descText.IsEmpty() ? CString(L".") : m_descText;
    lines[3] = m_name;
    const AcCmColor* colors[4] = {&m_numberColor, &m_elevationColor, &m_textColor, &m_nameColor};

    int drawnLines = 0;
    double width = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        traits.setTrueColor(colors[i]->entityColor());
        AcGiTextStyle style;
        fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyle));
        style.setTextSize(h);
        if ((m_descFlags & (Adesk::UInt32(1) << i)) == 0)
            continue;
        ++drawnLines;
        // The text is drawn raw, so %% sequences in it are not interpreted. The extents below are
        // measured raw as well, so the width matches what is drawn.
        worldDraw->geometry().text(base - step * (drawnLines - 1), n, x, lines[i], -1, Adesk::kTrue, style);
        width = std::max(width, style.extents(lines[i], false, -1, true).x);
    }

    // Where the leader runs: straight to the description without lines, else from the marker
    // to where it leaves the box about the text.
    AcGePoint3d q0 = m_markerPosition;
    AcGePoint3d q1 = m_descPosition;
    if (k > 0)
    {
        // The step vector points up the text and carries the line spacing as its length, so a
        // perpendicular to it, normalised, gives the unit direction used along the lines. The
        // vector up then spans the box's other side.
        const AcGeVector3d e = (-step.perpVector()).normal();
        const AcGeVector3d up = e.perpVector();
        // The box is centred on the block of lines: for one line half a step above its baseline,
        // for three lines half a step below the first. It leaves one text height free on each
        // side, so h = 2, two lines and a width of 10 give a box of 14 by 8.8.
        const AcGePoint3d c = base + e * (width / 2.0) + step * ((2.0 - k) / 2.0);
        const AcGeVector3d w = e * (width + 2.0 * h);
        const AcGeVector3d hv = up * (1.2 * h * k + 2.0 * h);
        // The plane matrices need a direction, so a zero normal is replaced by the Z axis.
        const AcGeVector3d unitNormal = n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
        const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(unitNormal);
        const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(unitNormal);
        // Clipping works in two dimensions, so plan drops the height and back restores it from
        // this one value. Both leader ends therefore lie in one plane. With the normal along Z and
        // the marker at z = 12 the value is 12.
        const double elevation = (toPlane * (AcGePoint3d::kOrigin + n * m_markerPosition.z)).z;
        auto plan = [&toPlane](const AcGePoint3d& point)
        {
            const AcGePoint3d local = toPlane * point;
            return AcGePoint2d(local.x, local.y);
        };
        auto back = [&toWorld, elevation](const AcGePoint2d& point)
        { return toWorld * AcGePoint3d(point.x, point.y, elevation); };
        // Builds the box as a closed outline, starting from one corner and ending on it again.
        const AcGePoint3d first = c - w / 2.0 - hv / 2.0;
        AcGePoint2dArray outline;
        for (const AcGePoint3d& corner : {first, first + hv, first + hv + w, first + w, first})
            outline.append(plan(corner));
        // The path to be clipped runs from the marker to the centre of the box, so the leader aims
        // at the middle of the text.
        AcGePoint2dArray path;
        path.append(plan(m_markerPosition));
        path.append(plan(c));
        AcGeVoidPointerArray pieces;
        const int done = VdMtMathematics::vdmtClipPlines(outline, path, pieces, false);
        // The points are copied out first, because the pieces belong to this method and are
        // deleted right after. They are held as untyped pointers and must be cast back for their
        // destructor to run.
        AcGePoint2dArray firstPiece;
        if (!pieces.isEmpty())
        {
            const auto* piece = static_cast<const AcGePolyline2d*>(pieces[0]);
            for (int i = 0; i < piece->numFitPoints(); ++i)
                firstPiece.append(piece->fitPointAt(i));
        }
        for (void* piece : pieces)
            delete static_cast<AcGePolyline2d*>(piece);
        if (done == 0)
            return;
        q0 = back(plan(m_markerPosition));
        // Fewer than two points means that there is no stretch to draw. Making q1 equal to q0
        // gives a length of 0, which the length test below rejects.
        q1 = firstPiece.length() >= 2 ? back(firstPiece.last()) : q0;
    }

    // A leader must be longer than 1.3 marker sizes and also longer than 5 drawing units. With a
    // marker size of 5 the first limit, 6.5, decides; with a size of 3 it is only 3.9 and the
    // second one decides.
    const double length = q0.distanceTo(q1);
    if ((m_descFlags & vdDbPoint::kLeaderBit) == 0 || !(length > 1.3 * s0) || !(length > 5.0))
        return;
    // The loop above left the traits at the colour of a text line, so the entity's colour is set
    // again for the leader.
    traits.setColor(colorIndex());
    vdDbPoint::segment(worldDraw, q0, q1);
    const AcGePoint3d& m = m_markerPosition;
    const AcGeVector3d t = (q1 - q0).normal();
    // The tip lies on the marker, the two barbs are 0.8 marker sizes long and the notch between
    // them is at 0.6. With a size of 5 that makes barbs of 4 and a notch 3 from the tip.
    const AcGeVector3d a = t * (0.8 * s0);
    const AcGeVector3d b = t * (0.6 * s0);
    const AcGePoint3d arrow[5] = {m, m + turned(a, vdDbPoint::kArrowAngle, n), m + b,
                                  m + turned(a, -vdDbPoint::kArrowAngle, n), m};
    traits.setFillType(kAcGiFillAlways);
    worldDraw->geometry().polygon(5, arrow);
    traits.setFillType(kAcGiFillNever);
}

// --- Entity services ---

Acad::ErrorStatus VdDbPoint::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The description is transformed in a copy first, since comparing it with the old position
    // decides how the transform is applied.
    AcGePoint3d moved = m_descPosition;
    moved.transformBy(xform);
    const auto& m = xform.entry;
    double theta = 0.0;
    // Finds the angle by which the transform turns the X axis in plan. The arctangent covers only
    // half a turn, so the signs of both entries choose the quadrant: an angle of -30 degrees comes
    // out as 330. A zero m[0][0] is handled apart to avoid dividing by it.
    if (m[0][0] != 0.0)
    {
        theta = std::atan(m[1][0] / m[0][0]);
        if (m[0][0] < 0.0)
            theta += vdDbPoint::kPi;
        else if (m[1][0] < 0.0)
            theta += 2.0 * vdDbPoint::kPi;
    }
    else
        theta = std::atan2(m[1][0], 0.0);
    // When the description moves, both points are transformed and its rotation is left alone.
    // rotateBy sets the rotation itself for that reason.
    if (!moved.isEqualTo(m_descPosition))
    {
        m_markerPosition.transformBy(xform);
        m_descPosition = moved;
        return Acad::eOk;
    }
    // Turned about the description itself: the description turns with the transform.
    const double scale = xform.scale();
    // A uniform scaling has three equal diagonal entries that match the scale factor; it is no
    // turn and adds no angle.
    const bool uniformScale = m[0][0] == m[1][1] && m[1][1] == m[2][2] && m[2][2] == scale;
    if (!uniformScale)
        m_descRotation += theta;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPoint::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The description is the only grip. The marker offers none, so dragging cannot shift the point
    // itself.
    gripPoints.append(m_descPosition);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPoint::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // One index stands for the single grip from subGetGripPoints. Only the description follows the
    // offset, and the leader is drawn afresh from the unmoved marker. With any other number of
    // indices nothing changes.
    if (indices.length() == 1)
    {
        assertWriteEnabled();
        m_descPosition += offset;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPoint::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                               const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                               const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Node and insertion snaps give the marker position, with the stated elevation replacing its z
    // if there is one, as in model3d. Other snap modes add no point and still succeed.
    if (osnapMode == AcDb::kOsModeNode || osnapMode == AcDb::kOsModeIns)
    {
        AcGePoint3d point = m_markerPosition;
        if (m_elevation != kNoElevation)
            point.z = m_elevation;
        snapPoints.append(point);
    }
    return Acad::eOk;
}

void VdDbPoint::subList() const
{
    assertReadEnabled();
    VdDbEntity::subList();
    AcDbDatabase* db = database() != nullptr ? database() : vdDbPoint::workingDatabase();
    const int decimals = db != nullptr ? db->luprec() : 4;
    CString f;
    // With 3 decimals f is "%.3f", and c3 repeats it for the three coordinates in brackets.
    f.Format(L"%%.%df", decimals);
    const CString c3 = L"(" + f + L", " + f + L", " + f + L")";
    auto angleText = [](double angle)
    {
        ACHAR text[64] = {};
        // Unit 1 gives degrees, minutes and seconds, here with a precision of 4, whatever angle
        // unit the drawing uses.
        acdbAngToS(angle, 1, 4, text, 64);
        return CString(text);
    };
    CString line;
    // A copy is converted to user coordinates, because the call changes its argument and the
    // stored position must stay in world coordinates.
    AcGePoint3d marker = m_markerPosition;
    vdutTransToUcs(marker);
    line.Format(L"\n\t Marker location: " + c3, marker.x, marker.y, marker.z);
    acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    if ((m_markerOptions & vdDbPoint::kAngleByDescBit) != 0)
        acutPrintf(L"\n\t Marker rotate:    %s", static_cast<const wchar_t*>(angleText(m_descRotation)));
    line.Format(L"\n\t Normal:          " + c3, m_normal.x, m_normal.y, m_normal.z);
    acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    acutPrintf(L"\n");
    acutPrintf(L"\n\t Point number:     %d", m_number);
    acutPrintf(L"\n\t Point elevation:  ");
    if (m_elevation == kNoElevation)
        acutPrintf(L".");
    else
    {
        line.Format(f, m_elevation);
        acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    }
    acutPrintf(L"\n\t Description:      ");
    // The user's text is passed as an argument and not as the format, so a percent sign in it is
    // printed as it stands.
    acutPrintf(L"%s", m_descText.IsEmpty() ? L"." : static_cast<const wchar_t*>(m_descText));
    acutPrintf(L"\n\t Name:             %s", static_cast<const wchar_t*>(m_name));
    AcGePoint3d desc = m_descPosition;
    vdutTransToUcs(desc);
    line.Format(L"\n\t Text location:   " + c3, desc.x, desc.y, desc.z);
    acutPrintf(L"%s", static_cast<const wchar_t*>(line));
    acutPrintf(L"\n\t Text rotation:    %s", static_cast<const wchar_t*>(angleText(m_descRotation)));
    acutPrintf(L"\n\t Code 1:           %s", static_cast<const wchar_t*>(m_code1));
    acutPrintf(L"\n\t Code 2:           %s", static_cast<const wchar_t*>(m_code2));
    acutPrintf(L"\n\t Code 3:           %s", static_cast<const wchar_t*>(m_code3));
}

Acad::ErrorStatus VdDbPoint::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A temporary copy is drawn into a recorder, which then fills entitySet with the entities it
    // collected. The inner block ends the recorder's life before the copy is deleted. If no copy
    // can be made, the set stays as it was and the call still reports success.
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        VdGiWorldDraw recorder(const_cast<VdDbPoint*>(this));
        copy->worldDraw(&recorder);
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

// Appends a plain AutoCAD point with the marker's x and y at height 0, carrying over colour and
// layer. The new object is left to the caller through the array.
bool VdDbPoint::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    auto* point = new AcDbPoint(AcGePoint3d(m_markerPosition.x, m_markerPosition.y, 0.0));
    point->setColorIndex(colorIndex());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

bool VdDbPoint::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3d position = m_markerPosition;
    // A given elevation takes precedence over the marker's z: a marker at z = 0 with elevation
    // 152.3 yields a point at 152.3. Without one the marker's own z is used.
    if (m_elevation != kNoElevation)
        position.z = m_elevation;
    auto* point = new AcDbPoint(position);
    point->setColorIndex(colorIndex());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

AcRxObject* VdDbPoint::clone() const
{
    assertReadEnabled();
    // The base class creates the copy and this method then assigns the fields declared here one by
    // one. A new field must be added to the list, or the copy will not receive it.
    VdDbPoint* copy = VdDbPoint::cast(VdDbEntity::clone());
    if (copy == nullptr)
        return nullptr;
    copy->m_markerPosition = m_markerPosition;
    copy->m_markerFlags = m_markerFlags;
    copy->m_markerSize = m_markerSize;
    copy->m_markerOptions = m_markerOptions;
    copy->m_descPosition = m_descPosition;
    copy->m_descFlags = m_descFlags;
    copy->m_descRotation = m_descRotation;
    copy->m_number = m_number;
    copy->m_numberColor = m_numberColor;
    copy->m_elevation = m_elevation;
    copy->m_elevationColor = m_elevationColor;
    copy->m_descText = m_descText;
    copy->m_textColor = m_textColor;
    copy->m_name = m_name;
    copy->m_nameColor = m_nameColor;
    copy->m_textStyle = m_textStyle;
    copy->m_textHeight = m_textHeight;
    copy->m_normal = m_normal;
    copy->m_code1 = m_code1;
    copy->m_code2 = m_code2;
    copy->m_code3 = m_code3;
    copy->m_firstPlacement = m_firstPlacement;
    copy->m_localPrecision = m_localPrecision;
    return copy;
}

Acad::ErrorStatus VdDbPoint::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {4CE977A3-9128-4BBC-A878-141AA3942614}
    *pClsid = {0x4CE977A3, 0x9128, 0x4BBC, {0xA8, 0x78, 0x14, 0x1A, 0xA3, 0x94, 0x26, 0x14}};
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus VdDbPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes first, because dwgInFields uses it to decide which fields follow. Adding,
    // removing or reordering a value below requires a new version number and a matching branch in
    // the reader.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_markerPosition);
    filer->writeUInt32(m_markerFlags);
    filer->writeDouble(m_markerSize);
    filer->writeUInt32(m_markerOptions);
    filer->writePoint3d(m_descPosition);
    filer->writeUInt32(m_descFlags);
    filer->writeDouble(m_descRotation);
    filer->writeInt32(m_number);
    m_numberColor.dwgOut(filer);
    filer->writeDouble(m_elevation);
    m_elevationColor.dwgOut(filer);
    filer->writeString(m_descText);
    m_textColor.dwgOut(filer);
    filer->writeString(m_name);
    m_nameColor.dwgOut(filer);
    filer->writeString(m_textStyle);
    filer->writeDouble(m_textHeight);
    filer->writeVector3d(m_normal);
    filer->writeString(m_code1);
    filer->writeString(m_code2);
    filer->writeString(m_code3);
    filer->writeInt8(m_localPrecision);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbPoint::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data of a newer version has an unknown layout, so the object is handed back to AutoCAD to be
    // kept as a proxy instead of being misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // A point read from a file places its description with its next marker position.
    m_firstPlacement = 1;
    // Version 0 is read as having no fields of its own, so the remaining members keep their
    // values.
    if (version == 0)
        return filer->filerStatus();
    using vdDbPoint::readColor;
    using vdDbPoint::readString;
    filer->readPoint3d(&m_markerPosition);
    filer->readUInt32(&m_markerFlags);
    // Read into a local first, so that a size below the limit is consumed from the stream without
    // replacing the current one. The text height further down is handled the same way.
    double markerSize = 0.0;
    filer->readDouble(&markerSize);
    if (vdDbPoint::markerSizeTaken(markerSize))
        m_markerSize = markerSize;
    filer->readUInt32(&m_markerOptions);
    filer->readPoint3d(&m_descPosition);
    filer->readUInt32(&m_descFlags);
    filer->readDouble(&m_descRotation);
    filer->readInt32(&m_number);
    readColor(filer, m_numberColor, version);
    filer->readDouble(&m_elevation);
    readColor(filer, m_elevationColor, version);
    m_descText = vdDbPoint::descTextTaken(readString(filer));
    readColor(filer, m_textColor, version);
    // Name, name colour and the three codes exist from version 3 on, the precision from version 4.
    // For older data these reads must be skipped, since they would take values that belong to the
    // next fields.
    if (version >= 3)
    {
        m_name = readString(filer);
        m_nameColor.dwgIn(filer);
    }
    m_textStyle = readString(filer);
    double textHeight = 0.0;
    filer->readDouble(&textHeight);
    if (vdDbPoint::descHeightTaken(textHeight))
        m_textHeight = textHeight;
    filer->readVector3d(&m_normal);
    if (version >= 3)
    {
        m_code1 = readString(filer);
        m_code2 = readString(filer);
        m_code3 = readString(filer);
    }
    if (version >= 4)
        filer->readInt8(&m_localPrecision);
    // The single reads above are not checked one by one; the filer's status reports a failure
    // here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbPoint::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Lets plain group numbers be used as codes. Codes 1, 40 and 94 occur several times, so a
    // value is identified by its place in the sequence and not by its code.
    auto code = [](int value) { return static_cast<AcDb::DxfCode>(value); };
    filer->writeString(AcDb::kDxfSubclass, L"VdDbPoint");
    filer->writeInt16(code(70), static_cast<Adesk::Int16>(kCurrentVersionNumber));
    filer->writePoint3d(code(10), m_markerPosition);
    filer->writeInt32(code(90), static_cast<Adesk::Int32>(m_markerFlags));
    filer->writeDouble(code(40), m_markerSize);
    filer->writeInt32(code(91), static_cast<Adesk::Int32>(m_markerOptions));
    filer->writePoint3d(code(11), m_descPosition);
    filer->writeInt32(code(92), static_cast<Adesk::Int32>(m_descFlags));
    filer->writeDouble(code(50), m_descRotation);
    filer->writeInt32(code(93), m_number);
    // Colours go out as the raw 32-bit colour value, which the reader passes to setColor.
    filer->writeInt32(code(94), static_cast<Adesk::Int32>(m_numberColor.color()));
    filer->writeDouble(code(40), m_elevation);
    filer->writeInt32(code(94), static_cast<Adesk::Int32>(m_elevationColor.color()));
    filer->writeString(code(1), m_descText);
    filer->writeInt32(code(94), static_cast<Adesk::Int32>(m_textColor.color()));
    filer->writeString(code(7), m_textStyle);
    filer->writeDouble(code(40), m_textHeight);
    filer->writeVector3d(code(210), m_normal);
    // Name and name colour follow the normal here, while the DWG order has them before the text
    // style. The two sequences must not be mixed up when a field is added.
    filer->writeString(code(1), m_name);
    filer->writeInt32(code(94), static_cast<Adesk::Int32>(m_nameColor.color()));
    filer->writeString(code(1), m_code1);
    filer->writeString(code(1), m_code2);
    filer->writeString(code(1), m_code3);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbPoint::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbPoint"))
        return filer->filerStatus();
    // The item owns the string it holds until the next read or the end of the function.
    struct Item : resbuf
    {
        Item() : resbuf{} {}
        ~Item() { vdhost::freeResbufValue(*this); }
        Item(const Item&) = delete;
        Item& operator=(const Item&) = delete;
    } item;
    // The version must be the first group after the subclass marker. If it is not, the group is
    // pushed back and the error is set on the filer, whose status is then returned.
    if (filer->readItem(&item) != Acad::eOk || item.restype != 70)
    {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    const int version = item.resval.rint;
    if (version > static_cast<int>(kCurrentVersionNumber))
        return Acad::eMakeMeProxy;
    // In version 1 a colour is a colour index in group 63, in later versions a raw colour value in
    // group 94.
    const int colorCode = version == 1 ? 63 : 94;
    // Reads the next group, which must carry the expected code.
    auto next = [&](int expected) -> bool
    {
        // The string from the previous group is released before item is filled again. On an
        // unexpected code the group is pushed back and the error is set, so the callers below only
        // need to return the filer's status.
        vdhost::freeResbufValue(item);
        if (filer->readItem(&item) == Acad::eOk && item.restype == expected)
            return true;
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", expected);
        return false;
    };
    auto point = [&item]() { return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]); };
    auto color = [&](AcCmColor& target)
    {
        if (!next(colorCode))
            return false;
        if (colorCode == 63)
            target.setColorIndex(static_cast<Adesk::UInt16>(item.resval.rint));
        else
            target.setColor(static_cast<Adesk::UInt32>(item.resval.rlong));
        return true;
    };
    auto text = [&](CString& target)
    {
        if (!next(1))
            return false;
        target = item.resval.rstring != nullptr ? item.resval.rstring : L"";
        return true;
    };
    if (!next(10))
        return filer->filerStatus();
    m_markerPosition = point();
    if (!next(90))
        return filer->filerStatus();
    m_markerFlags = static_cast<Adesk::UInt32>(item.resval.rlong);
    if (!next(40))
        return filer->filerStatus();
    if (vdDbPoint::markerSizeTaken(item.resval.rreal))
        m_markerSize = item.resval.rreal;
    if (!next(91))
        return filer->filerStatus();
    m_markerOptions = static_cast<Adesk::UInt32>(item.resval.rlong);
    if (!next(11))
        return filer->filerStatus();
    m_descPosition = point();
    if (!next(92))
        return filer->filerStatus();
    m_descFlags = static_cast<Adesk::UInt32>(item.resval.rlong);
    if (!next(50))
        return filer->filerStatus();
    m_descRotation = item.resval.rreal;
    if (!next(93))
        return filer->filerStatus();
    m_number = static_cast<Adesk::Int32>(item.resval.rlong);
    // The operands run from left to right, so the colour is consumed first and item then holds the
    // elevation from group 40. Swapping them would break the expected sequence.
    if (!color(m_numberColor) || !next(40))
        return filer->filerStatus();
    m_elevation = item.resval.rreal;
    if (!color(m_elevationColor) || !text(m_descText))
        return filer->filerStatus();
    // The helper stores the text as read, so the limit of 255 characters is applied afterwards.
    m_descText = vdDbPoint::descTextTaken(m_descText);
    if (!color(m_textColor) || !next(7))
        return filer->filerStatus();
    m_textStyle = item.resval.rstring != nullptr ? item.resval.rstring : L"";
    if (!next(40))
        return filer->filerStatus();
    if (vdDbPoint::descHeightTaken(item.resval.rreal))
        m_textHeight = item.resval.rreal;
    if (!next(210))
        return filer->filerStatus();
    m_normal.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
    // The five reads must stay in the order in which dxfOutFields writes them. The first one that
    // fails stops the chain, and fields already read keep their new values.
    if (!text(m_name) || !color(m_nameColor) || !text(m_code1) || !text(m_code2) || !text(m_code3))
        return filer->filerStatus();
    return filer->filerStatus();
}
