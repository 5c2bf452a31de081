/*
 * Draws, edits and files a leader that runs from a base point to a cross point and on along a
 * shelf carrying up to two texts. subWorldDraw picks the shelf's direction and side, measures the
 * texts with GetTextWidth to get its length, and places them with DrawTextW. The shelf's end is
 * not stored: grips and explode find it by replaying the drawing on a copy into a recorder.
 * Directions come from the current UCS, or stay fixed once m_directionsSet is true. The DWG and
 * DXF writers and readers depend on one order of fields, so each pair must change together.
 */
#include "VdDbExtensionLine.h"

#include "VdDbNetDxfItem.h"
#include "vdntRecordFiling.h"

#include "VdGiWorldDraw.h"
#include "vdutCoordinates.h"
#include "vdutDatabase.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/acdbUcs.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>

// The lambda makes a blank entity with the default constructor, which the reading methods then
// fill.
VD_ACRX_DEFINE_DESC(VdDbExtensionLine)
VD_ACRX_DEFINE_RXINIT(
    VdDbExtensionLine, VdDbEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbExtensionLine(); },
    ACRX_T("VDDBEXTENSIONLINE"),
    L"\"VdNetObjects\t\t\t\t\t\t |Product Desc:     Object of VdDbExtensionLine"
    L"\t\t\t\t\t\t |Company:          Vardino"
    L"\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"")

namespace vdDbExtensionLine
{
// The turn of the symbols and of the shelf-end grip's second axis, as the labels were always
// drawn (a constant, not pi/2).
constexpr double kSymbolTurn = 1.57;
// A quarter turn, used when the shelf's end is dragged to get the Y direction from the new X
// direction.
constexpr double kGripTurn = 1.5707963267948;

// The current UCS's axes in WCS.
struct Ucs
{
    AcGeMatrix3d toWcs;
    AcGeMatrix3d toUcs;
    AcGeVector3d x = AcGeVector3d::kXAxis;
    AcGeVector3d y = AcGeVector3d::kYAxis;
    AcGeVector3d z = AcGeVector3d::kZAxis;
};

// Takes the axes of the UCS in force at the moment of the call, so two draws of the same entity
// can get different ones.
Ucs currentUcs()
{
    Ucs ucs;
    acdbUcsMatrix(ucs.toWcs);
    AcGePoint3d origin;
    ucs.toWcs.getCoordSystem(origin, ucs.x, ucs.y, ucs.z);
    // Unit length matters, because callers multiply these axes by text heights and spacings to get
    // distances.
    ucs.x.normalize();
    ucs.y.normalize();
    ucs.z.normalize();
    ucs.toUcs = ucs.toWcs.inverse();
    return ucs;
}

// A text's part measured as drawn: leading and trailing blanks count as an "x" each.
double partWidth(const CString& part, const AcGiTextStyle& style)
{
    if (part.IsEmpty())
        return 0.0;
    // Works on a copy, since the blanks are overwritten for measuring: two blanks, \"ab\" and one
    // blank are measured as \"xxabx\". Blanks between letters stay.
    std::wstring text(static_cast<const wchar_t*>(part));
    for (wchar_t& c : text)
    {
        if (c != L' ')
            break;
        c = L'x';
    }
    for (auto it = text.rbegin(); it != text.rend(); ++it)
    {
        if (*it != L' ')
            break;
        *it = L'x';
    }
    // Measured raw, as DrawTextW draws the part, so codes beginning with %% count as plain
    // characters in both.
    return style.extents(text.c_str(), false, -1, true).x;
}

// These two characters are drawn as a diameter and a degree sign, so a label cannot show them as
// themselves.
bool isSymbol(wchar_t c)
{
    return c == L'$' || c == L'@';
}

} // namespace vdDbExtensionLine

VdDbExtensionLine::VdDbExtensionLine() : m_textStyle(L"Standard") {}

// Null texts become empty, and a null or empty style name becomes Standard. A text height of 0 is
// kept and means the height of the text style.
VdDbExtensionLine::VdDbExtensionLine(const AcGePoint3d& basePoint, const AcGePoint3d& crossPoint,
                                     const wchar_t* firstText, const wchar_t* secondText, bool vertical,
                                     const wchar_t* textStyle, bool autoInclination, double textHeight,
                                     double spaceHeight)
    : m_basePoint(basePoint), m_crossPoint(crossPoint), m_autoInclination(autoInclination),
      m_textStyle(textStyle != nullptr && textStyle[0] != L'\0' ? textStyle : L"Standard"),
      m_textHeight(textHeight), m_spaceHeight(spaceHeight),
      m_firstText(firstText != nullptr ? firstText : L""),
      m_secondText(secondText != nullptr ? secondText : L""), m_vertical(vertical)
{
    const vdDbExtensionLine::Ucs ucs = vdDbExtensionLine::currentUcs();
    // m_directionsSet is not touched here. While it is false, a label without auto inclination
    // takes the axes afresh when it is drawn.
    m_xDirection = ucs.x;
    m_yDirection = ucs.y;
}

VdDbExtensionLine::~VdDbExtensionLine() = default;

// The class id leads the host to the COM wrapper of the entity, so it has to match the registered
// one.
Acad::ErrorStatus VdDbExtensionLine::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{F65ADBF6-927C-47BE-A1E9-5A343A746715}", pClsid);
    return Acad::eOk;
}

// --- Fields ---

void VdDbExtensionLine::SetBasePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    // The cross point is moved along, so the label shifts as a whole: from base (0, 0) and cross
    // (5, 5), a new base (2, 0) gives cross (7, 5). This must precede the assignment, which loses
    // the old base.
    m_crossPoint += point - m_basePoint;
    m_basePoint = point;
}

AcGePoint3d VdDbExtensionLine::GetBasePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

// The base stays, so the leader changes its length and slope, unlike in SetBasePoint.
void VdDbExtensionLine::SetCrossPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_crossPoint = point;
}

AcGePoint3d VdDbExtensionLine::GetCrossPoint() const
{
    assertReadEnabled();
    return m_crossPoint;
}

void VdDbExtensionLine::SetFirstText(const wchar_t* text)
{
    assertWriteEnabled();
    m_firstText = text != nullptr ? text : L"";
}

CString VdDbExtensionLine::GetFirstText() const
{
    assertReadEnabled();
    return m_firstText;
}

void VdDbExtensionLine::SetSecondText(const wchar_t* text)
{
    assertWriteEnabled();
    m_secondText = text != nullptr ? text : L"";
}

CString VdDbExtensionLine::GetSecondText() const
{
    assertReadEnabled();
    return m_secondText;
}

void VdDbExtensionLine::SetTextStyle(const wchar_t* name)
{
    assertWriteEnabled();
    m_textStyle = name != nullptr && name[0] != L'\0' ? name : L"Standard";
}

CString VdDbExtensionLine::GetTextStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

// Zero is a valid value and hands the height back to the text style.
void VdDbExtensionLine::SetTextHeight(double height)
{
    assertWriteEnabled();
    m_textHeight = height;
}

// A stored height wins. With 0 the style is looked up by name on each call, so a change of the
// style shows at once.
double VdDbExtensionLine::GetTextHeight() const
{
    assertReadEnabled();
    if (m_textHeight != 0.0)
        return m_textHeight;
    AcGiTextStyle style;
    fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyle));
    return style.textSize();
}

void VdDbExtensionLine::SetSpaceHeight(double height)
{
    assertWriteEnabled();
    m_spaceHeight = height;
}

double VdDbExtensionLine::GetSpaceHeight() const
{
    assertReadEnabled();
    return m_spaceHeight;
}

void VdDbExtensionLine::SetVertical(bool vertical)
{
    assertWriteEnabled();
    m_vertical = vertical;
}

bool VdDbExtensionLine::GetVertical() const
{
    assertReadEnabled();
    return m_vertical;
}

void VdDbExtensionLine::SetAutoInclination(bool on)
{
    assertWriteEnabled();
    // Asking for on when it is already on changes nothing. Switching off always goes through, even
    // when it is off already, and then drops the fixed directions.
    if (on && m_autoInclination)
        return;
    m_autoInclination = on;
    // The next draw takes the axes of the UCS then in force and fixes them.
    if (!on)
        m_directionsSet = false;
}

bool VdDbExtensionLine::GetAutoInclination() const
{
    assertReadEnabled();
    return m_autoInclination;
}

AcGeVector3d VdDbExtensionLine::xDirection() const
{
    assertReadEnabled();
    return m_xDirection;
}

AcGeVector3d VdDbExtensionLine::yDirection() const
{
    assertReadEnabled();
    return m_yDirection;
}

bool VdDbExtensionLine::isDirectionsSet() const
{
    assertReadEnabled();
    return m_directionsSet;
}

bool VdDbExtensionLine::isDragging() const
{
    assertReadEnabled();
    return m_dragging;
}

// The raw status is kept beside the flag, because subMoveGripPointsAt sets the flag again from it.
// A status other than kDragStart ends the dragging look.
void VdDbExtensionLine::dragStatus(const AcDb::DragStat status)
{
    m_dragStatus = static_cast<int>(status);
    m_dragging = status == AcDb::kDragStart;
}

// --- Drawing ---

Adesk::Boolean VdDbExtensionLine::subWorldDraw(AcGiWorldDraw* draw)
{
    using namespace vdDbExtensionLine;
    if (draw == nullptr)
        return Adesk::kTrue;
    AcGiTextStyle style;
    fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyle));
    // The height has to be set before loadStyleRec, so that the extents below are measured at the
    // size drawn.
    if (m_textHeight != 0.0)
        style.setTextSize(m_textHeight);
    style.loadStyleRec();
    const double h = style.textSize();
    // The space the font puts between two letters: if \"aa\" measures 2.3 and \"a\" 1.1, g is 0.1.
    // It serves as the margin of the shelf and around the symbols.
    const double g = style.extents(L"aa", false, -1, true).x - 2.0 * style.extents(L"a", false, -1, true).x;

    const Ucs ucs = currentUcs();
    const AcGePoint3d& base = m_basePoint;
    const AcGePoint3d& cross = m_crossPoint;
    const AcGePoint3d baseUcs = ucs.toUcs * base;
    const AcGePoint3d crossUcs = ucs.toUcs * cross;
    const bool anyText = !m_firstText.IsEmpty() || !m_secondText.IsEmpty();

    AcGeVector3d shelf;   // T: the direction the shelf runs in from the cross point (times side)
    AcGeVector3d textDir; // D
    AcGeVector3d firstOffset;
    AcGeVector3d secondOffset;
    double side = 1.0;
    bool startAtEnd = false;
    if (m_autoInclination)
    {
        // Overwritten on each draw, so with auto inclination the label follows the current UCS.
        m_xDirection = ucs.x;
        m_yDirection = ucs.y;
        if (!m_vertical)
        {
            // The shelf runs on away from the base: with the base at x 10 and the cross point at x
            // 4 it goes left. The text direction stays the positive axis, so the text still reads
            // forwards.
            side = baseUcs.x > crossUcs.x ? -1.0 : 1.0;
            shelf = textDir = m_xDirection;
            // Both offsets count from the shelf. With a height of 2.5 and a spacing of 1, the
            // first text stands 1 above it, and the second starts 3.5 below, leaving the same
            // spacing over its top.
            firstOffset = ucs.y * m_spaceHeight;
            secondOffset = ucs.y * -(h + m_spaceHeight);
        }
        else
        {
            side = baseUcs.y > crossUcs.y ? -1.0 : 1.0;
            shelf = textDir = m_yDirection;
            // For text reading along Y the upper side lies towards negative X, hence the opposite
            // signs to the horizontal case.
            firstOffset = ucs.x * -m_spaceHeight;
            secondOffset = ucs.x * (h + m_spaceHeight);
        }
        startAtEnd = side < 0.0;
    }
    else
    {
        // Taken once and then kept, so a later change of the UCS no longer turns the label's
        // directions.
        if (!m_directionsSet)
        {
            m_xDirection = ucs.x;
            m_yDirection = ucs.y;
            m_directionsSet = true;
        }
        const bool horizontal = !m_vertical;
        shelf = horizontal ? m_xDirection : m_yDirection;
        const AcGeVector3d normal = horizontal ? m_yDirection : m_xDirection;
        const AcGeVector3d axis = horizontal ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis;
        const AcGeVector3d ucsAxis = horizontal ? ucs.y : ucs.x;
        // i is the coordinate along the shelf and j the one across it, which lets the same tests
        // serve both orientations.
        const int i = horizontal ? 0 : 1;
        const int j = horizontal ? 1 : 0;
        // alpha is the tilt of the label's frame against the world axis, measured on a normal made
        // to point to the positive side. A horizontal label tilted by 30 degrees has the normal
        // (-0.5, 0.87), which gives alpha 30.
        AcGeVector3d upright = normal;
        if (upright[j] < 0.0)
            upright = -upright;
        double alpha = upright.angleTo(axis);
        if ((horizontal && upright.x > 0.0) || (!horizontal && upright.y < 0.0))
            alpha = -alpha;
        AcGeVector3d leader = cross - base;
        // Turning about the negative Z axis takes the tilt out of the leader, so its coordinate i
        // tells which way it runs along the shelf. Only the sign is used afterwards.
        leader.rotateBy(alpha, -AcGeVector3d::kZAxis);
        // When the leader and the shelf direction disagree, the shelf is reversed so that it
        // continues the leader. A leader square to the shelf gives 0 and keeps the direction as it
        // is.
        if ((leader[i] > 0.0 && shelf[i] < 0.0) || (leader[i] < 0.0 && shelf[i] > 0.0))
            side = -1.0;
        textDir = shelf;
        if (anyText)
        {
            textDir = shelf * side;
            // Text must read towards the positive coordinate. Where the shelf runs the other way,
            // the direction is reversed and the text starts from the shelf's far end.
            if (textDir[i] <= 0.0)
            {
                textDir = -textDir;
                startAtEnd = true;
            }
            AcGeVector3d across = normal;
            // The normal may point against the UCS axis; flipping it keeps the first text on the
            // upper side as that UCS sees it.
            if ((normal[j] > 0.0 && ucsAxis[j] < 0.0) || (normal[j] < 0.0 && ucsAxis[j] > 0.0))
                across = -normal;
            if (horizontal)
            {
                firstOffset = across * m_spaceHeight;
                secondOffset = across * (-h - m_spaceHeight);
            }
            else
            {
                firstOffset = across * -m_spaceHeight;
                secondOffset = across * (h + m_spaceHeight);
            }
        }
    }

    AcGiWorldGeometry& geometry = draw->geometry();
    if (m_dragging)
    {
        // A guide line 80 long across the leader's base, centred on the projection of the cross
        // point onto it.
        const AcGeVector3d guide = m_vertical ? m_xDirection : m_yDirection;
        const AcGeVector3d leader = cross - base;
        // A vector of no length has no angle, so the guide is then centred on the base. Otherwise
        // this is the length of the leader's projection onto the guide.
        const double along = leader.isZeroLength() || guide.isZeroLength()
                                 ? 0.0
                                 : leader.length() * std::cos(guide.angleTo(leader));
        // With a projection of 10, the line runs from -30 to 50 measured from the base.
        const double t = along - 40.0;
        const AcGePoint3d ends[2] = {base + guide * t, base + guide * (t + 80.0)};
        geometry.polyline(2, ends);
    }

    // Made a unit vector because the gap g is laid off along it just below.
    if (!textDir.isZeroLength())
        textDir.normalize();
    // The wider text decides the shelf's length, and an empty one adds neither width nor offset.
    double width = 0.0;
    if (!m_firstText.IsEmpty())
    {
        firstOffset += textDir * g;
        width = std::max(width, GetTextWidth(m_firstText, h, g, style, draw));
    }
    if (!m_secondText.IsEmpty())
    {
        secondOffset += textDir * g;
        width = std::max(width, GetTextWidth(m_secondText, h, g, style, draw));
    }
    // The shelf has one gap before and one after the text: a width of 20 with g 0.5 makes it 21.
    // With no text, two gaps remain.
    const AcGePoint3d shelfEnd = cross + shelf * side * (2.0 * g + width);
    // The leader and the shelf form one polyline of three points. getSecondPoint recognises it by
    // that count and takes its last point, so splitting it would lose the shelf grip.
    const AcGePoint3d leaderPoints[3] = {base, cross, shelfEnd};
    geometry.polyline(3, leaderPoints);

    // Text starts at whichever end of the shelf comes first in reading direction.
    const AcGePoint3d start = startAtEnd ? shelfEnd : cross;
    if (!m_firstText.IsEmpty())
        DrawTextW(m_firstText, h, g, textDir, ucs.z, start + firstOffset, style, draw);
    if (!m_secondText.IsEmpty())
        DrawTextW(m_secondText, h, g, textDir, ucs.z, start + secondOffset, style, draw);
    return Adesk::kTrue;
}

// Cuts the text at the symbols, as DrawTextW does, and adds up the parts. \"A$B\" gives the width
// of A, a gap, one text height, a gap, and the width of B. Both symbols count alike, though the
// degree sign is drawn narrower.
double VdDbExtensionLine::GetTextWidth(const CString& text, double height, double gap,
                                       const AcGiTextStyle& style, AcGiWorldDraw* /*draw*/) const
{
    using namespace vdDbExtensionLine;
    double width = 0.0;
    CString part;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text[i];
        if (!isSymbol(c))
        {
            part += c;
            continue;
        }
        width += partWidth(part, style) + gap + height + gap;
        part.Empty();
    }
    // The letters after the last symbol, or the whole text if it has none; an empty remainder adds
    // 0.
    return width + partWidth(part, style);
}

// Moves a pen point along the direction: letters are gathered into a part, and a symbol or the end
// of the text draws what was gathered.
void VdDbExtensionLine::DrawTextW(const CString& text, double height, double gap,
                                  const AcGeVector3d& direction, const AcGeVector3d& normal,
                                  const AcGePoint3d& origin, const AcGiTextStyle& style,
                                  AcGiWorldDraw* draw) const
{
    using namespace vdDbExtensionLine;
    AcGeVector3d u = direction;
    if (u.isZeroLength())
        u = AcGeVector3d::kXAxis;
    u.normalize();
    // Derived from the direction alone, so it does not know from which side the UCS looks; the
    // tests of up.z below allow for that.
    const AcGeVector3d n = u.perpVector();
    // Where the UCS looks at the drawing from below, the symbols turn with it.
    AcGePoint3d up(0.0, 0.0, 1.0);
    vdutTransToWcs(up);
    AcGiWorldGeometry& geometry = draw->geometry();
    AcGePoint3d at = origin;
    CString part;
    // Draws the gathered letters and moves the pen by their width and one gap. With nothing
    // gathered the pen stays, so two symbols in a row add no extra step.
    const auto flush = [&]()
    {
        if (part.IsEmpty())
            return;
        geometry.text(at, normal, direction, static_cast<const wchar_t*>(part), -1, Adesk::kTrue, style);
        at += u * (partWidth(part, style) + gap);
        part.Empty();
    };
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const wchar_t c = text[i];
        if (!isSymbol(c))
        {
            part += c;
            continue;
        }
        // The letters before the symbol come first, which leaves the pen where the symbol begins.
        flush();
        if (c == L'$')
        {
            // A diameter sign: a circle one text height across and its diagonal.
            at += u * gap;
            // v leads from the pen to the circle's centre, and twice v to the far corner of the
            // square around it. With a height of 2 the centre is 1 along and 1 up, the radius is
            // 1, and the stroke ends at 2 and 2.
            AcGeVector3d v = u * (height / 2.0) + n * (height / 2.0);
            // The quarter turn about the normal brings the circle back to the upper side of the
            // text line.
            if (up.z < 0.0)
                v.rotateBy(kSymbolTurn, normal);
            geometry.circle(at + v, height / 2.0, normal);
            const AcGePoint3d stroke[2] = {at, at + v * 2.0};
            geometry.polyline(2, stroke);
            at += u * (height + gap);
        }
        else
        {
            // A degree sign: a small raised circle.
            AcGeVector3d v = u * (height / 4.0) + n * (height / 2.0);
            // r starts along the text and is turned upwards, adding to the rise in v. With a
            // height of 6 the centre lies about 1.5 along and 3 + 2 = 5 up, and the radius is 1.2.
            AcGeVector3d r = u * (height / 3.0);
            r.rotateBy(kSymbolTurn, normal);
            if (up.z <= 0.0)
                v.rotateBy(kSymbolTurn, normal);
            geometry.circle(at + v + r, height / 5.0, normal);
            at += u * (height / 2.0 + gap / 2.0);
        }
    }
    // Letters after the last symbol are still waiting here and would otherwise not be drawn.
    flush();
}

// --- Grips, snaps, transform, explode ---

int VdDbExtensionLine::getSecondPoint(AcGePoint3d& point) const
{
    AcDbVoidPtrArray entities;
    if (subExplode(entities) != Acad::eOk)
        return 0;
    int found = 0;
    for (int i = 0; i < entities.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(entities[i]);
        AcDbPolyline* polyline = AcDbPolyline::cast(entity);
        // The drag guide and the stroke of a diameter sign have two vertices, so three mark the
        // leader with its shelf. The first match is taken.
        if (found == 0 && polyline != nullptr && polyline->numVerts() == 3)
        {
            polyline->getPointAt(2, point);
            found = 1;
        }
        // The exploded entities belong to this method, so the loop runs on after a match to delete
        // the rest too.
        delete entity;
    }
    return found;
}

Acad::ErrorStatus VdDbExtensionLine::subGetGripPoints(AcGePoint3dArray& gripPoints,
                                                      AcDbIntArray& /*osnapModes*/,
                                                      AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_basePoint);
    gripPoints.append(m_crossPoint);
    // With auto inclination the directions are set anew on each draw, so dragging the shelf's end
    // would have no effect and the grip is not offered.
    if (!m_autoInclination)
    {
        AcGePoint3d end;
        getSecondPoint(end);
        gripPoints.append(end);
    }
    return Acad::eOk;
}

// The indices follow the order of subGetGripPoints: base point, cross point, shelf end.
Acad::ErrorStatus VdDbExtensionLine::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                         const AcGeVector3d& offset)
{
    assertWriteEnabled();
    for (int k = 0; k < indices.length(); ++k)
    {
        switch (indices[k])
        {
        case 0:
            // The base grip carries the cross point along, which moves the label without changing
            // its shape.
            m_basePoint += offset;
            m_crossPoint += offset;
            break;
        case 1:
            m_crossPoint += offset;
            // Turns the guide line on while the host's last reported status is the start of a
            // drag.
            m_dragging = m_dragStatus == AcDb::kDragStart;
            break;
        case 2:
            if (!m_autoInclination)
            {
                AcGePoint3d end;
                getSecondPoint(end);
                // The shelf as it would run to the dragged end. Just its direction is kept, as the
                // length follows from the text: a shelf (10, 0) moved by (0, 10) points at 45
                // degrees.
                AcGeVector3d shelf = end - m_crossPoint + offset;
                // An end dropped on the cross point gives no direction, so the old ones stay.
                if (!shelf.isZeroLength())
                {
                    m_xDirection = shelf.normalize();
                    m_yDirection = m_xDirection;
                    m_yDirection.rotateBy(vdDbExtensionLine::kGripTurn, AcGeVector3d::kZAxis);
                    // Without this the next draw would replace the dragged directions with those
                    // of the UCS.
                    m_directionsSet = true;
                }
                m_dragging = m_dragStatus == AcDb::kDragStart;
            }
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus
VdDbExtensionLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                     const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                     const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The base point is offered for the endpoint snap alone; other modes get nothing.
    if (osnapMode == AcDb::kOsModeEnd)
        snapPoints.append(m_basePoint);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbExtensionLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_basePoint.transformBy(xform);
    m_crossPoint.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbExtensionLine::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Drawing writes the direction fields, which this const method must not do to the entity
    // itself, so a clone is drawn and then deleted.
    auto* copy = static_cast<VdDbExtensionLine*>(clone());
    if (copy == nullptr)
        return Acad::eNullObjectPointer;
    VdGiWorldDraw recorder(copy);
    copy->worldDraw(&recorder);
    delete copy;
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    AcDbObjectId styleId;
    // The style is looked up by name. If it is not found, the recorded texts keep the style the
    // recorder gave them.
    const bool haveStyle =
        vddbGetTextStyleIdFromString(static_cast<const wchar_t*>(m_textStyle), styleId) == Acad::eOk;
    for (int i = 0; i < recorded.length(); ++i)
    {
        if (haveStyle)
            if (AcDbText* text = AcDbText::cast(static_cast<AcDbEntity*>(recorded[i])))
                text->setTextStyle(styleId);
        // The entities pass to the caller, who has to add them to a database or delete them, as
        // getSecondPoint does.
        entitySet.append(recorded[i]);
    }
    return Acad::eOk;
}

// --- Filing ---

Acad::ErrorStatus VdDbExtensionLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt16(static_cast<Adesk::Int16>(kCurrentVersion));
    filer->writeString(m_template);
    filer->writePoint3d(m_basePoint);
    filer->writePoint3d(m_crossPoint);
    filer->writeBool(m_autoInclination);
    // The flag is filed just before the directions and tells the reader whether they follow. With
    // auto inclination they are left out, since drawing sets them again.
    if (!m_autoInclination)
    {
        filer->writeVector3d(m_xDirection);
        filer->writeVector3d(m_yDirection);
    }
    filer->writeBool(m_vertical);
    filer->writeString(m_textStyle);
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_spaceHeight);
    filer->writeString(m_firstText);
    filer->writeString(m_secondText);
    filer->writeInt16(static_cast<Adesk::Int16>(m_dragStatus));
    filer->writeBool(m_dragging);
    return filer->filerStatus();
}

// A refused read (a newer version, a damaged stream) answers its status; the host's
// whole-or-nothing read then restores the entity as it was.
Acad::ErrorStatus VdDbExtensionLine::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if ((es = filer->readInt16(&version)) != Acad::eOk)
        return es;
    // The host then keeps the record as a proxy. The test comes before any of this class's fields
    // is read.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Below version 1 no fields are expected, so the members stay as they are.
    if (version < 1)
        return filer->filerStatus();
    // Version 1 had no template and goes straight on to the base point.
    if (version >= 2)
        vdnt::readText(filer, m_template);
    filer->readPoint3d(&m_basePoint);
    filer->readPoint3d(&m_crossPoint);
    filer->readBool(&m_autoInclination);
    if (!m_autoInclination)
    {
        filer->readVector3d(&m_xDirection);
        filer->readVector3d(&m_yDirection);
        // Marks the stored directions as fixed, so the next draw does not replace them with the
        // current UCS.
        m_directionsSet = true;
    }
    filer->readBool(&m_vertical);
    vdnt::readText(filer, m_textStyle);
    filer->readDouble(&m_textHeight);
    filer->readDouble(&m_spaceHeight);
    vdnt::readText(filer, m_firstText);
    vdnt::readText(filer, m_secondText);
    // The stream holds 16 bits and the member is wider, so the value goes through a local.
    Adesk::Int16 drag = 0;
    filer->readInt16(&drag);
    m_dragStatus = drag;
    filer->readBool(&m_dragging);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbExtensionLine::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersion));
    filer->writePoint3d(AcDb::kDxfXCoord, m_basePoint);
    filer->writePoint3d(AcDb::kDxfXCoord, m_crossPoint);
    filer->writeBool(AcDb::kDxfBool, m_autoInclination);
    if (!m_autoInclination)
    {
        // The vectors are filed as points, measured from the origin; dxfInFields turns them back
        // with asVector.
        filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin + m_xDirection);
        filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin + m_yDirection);
    }
    filer->writeBool(AcDb::kDxfBool, m_vertical);
    filer->writeString(AcDb::kDxfText, m_textStyle);
    filer->writeDouble(AcDb::kDxfReal, m_textHeight);
    filer->writeDouble(AcDb::kDxfReal, m_spaceHeight);
    filer->writeString(AcDb::kDxfText, m_firstText);
    filer->writeString(AcDb::kDxfText, m_secondText);
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_dragStatus));
    filer->writeBool(AcDb::kDxfBool, m_dragging);
    return filer->filerStatus();
}

// The items in the order written, each checked for its group; the fields are taken only when
// the whole record has been read.
Acad::ErrorStatus VdDbExtensionLine::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    VdDbNetDxfItem item(filer);
    // Each call asks for the next item by its expected group and ends the read when that fails, so
    // an item out of place is not taken for another field.
    if ((es = item.next(AcDb::kDxfInt16)) != Acad::eOk)
        return es;
    if (item.integer() > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if ((es = item.next(AcDb::kDxfXCoord)) != Acad::eOk)
        return es;
    const AcGePoint3d base = item.point();
    if ((es = item.next(AcDb::kDxfXCoord)) != Acad::eOk)
        return es;
    const AcGePoint3d cross = item.point();
    if ((es = item.next(AcDb::kDxfBool)) != Acad::eOk)
        return es;
    const bool autoInclination = item.integer() != 0;
    AcGeVector3d xDirection = m_xDirection;
    AcGeVector3d yDirection = m_yDirection;
    // The two direction items exist just for a label without auto inclination. Reading them
    // otherwise would shift the items after them.
    if (!autoInclination)
    {
        if ((es = item.next(AcDb::kDxfXCoord)) != Acad::eOk)
            return es;
        xDirection = item.point().asVector();
        if ((es = item.next(AcDb::kDxfXCoord)) != Acad::eOk)
            return es;
        yDirection = item.point().asVector();
    }
    if ((es = item.next(AcDb::kDxfBool)) != Acad::eOk)
        return es;
    const bool vertical = item.integer() != 0;
    if ((es = item.next(AcDb::kDxfText)) != Acad::eOk)
        return es;
    const CString textStyle = item.text();
    if ((es = item.next(AcDb::kDxfReal)) != Acad::eOk)
        return es;
    const double textHeight = item.real();
    if ((es = item.next(AcDb::kDxfReal)) != Acad::eOk)
        return es;
    const double spaceHeight = item.real();
    if ((es = item.next(AcDb::kDxfText)) != Acad::eOk)
        return es;
    const CString firstText = item.text();
    if ((es = item.next(AcDb::kDxfText)) != Acad::eOk)
        return es;
    const CString secondText = item.text();
    if ((es = item.next(AcDb::kDxfInt16)) != Acad::eOk)
        return es;
    const int dragStatus = item.integer();
    if ((es = item.next(AcDb::kDxfBool)) != Acad::eOk)
        return es;
    const bool dragging = item.integer() != 0;

    m_basePoint = base;
    m_crossPoint = cross;
    m_autoInclination = autoInclination;
    // With auto inclination the old directions stay until the next draw sets them.
    if (!autoInclination)
    {
        m_xDirection = xDirection;
        m_yDirection = yDirection;
        m_directionsSet = true;
    }
    m_vertical = vertical;
    m_textStyle = textStyle;
    m_textHeight = textHeight;
    m_spaceHeight = spaceHeight;
    m_firstText = firstText;
    m_secondText = secondText;
    m_dragStatus = dragStatus;
    m_dragging = dragging;
    return filer->filerStatus();
}
