/*
 * Holds the state that dimensions share and turns it into drawing, extents, listing and DWG/DXF
 * records, while derived classes supply the measured value and the raw lines, arcs and arrows.
 * Drawing, extents and the default text place all go through getGraphics, which calls the derived
 * subGraphics and then lays the text, its height, and a user's position or rotation over the
 * result. Style variables are copied into members, so drawing reads no style record. Geometry is
 * kept in world coordinates, and the normal is stored as a unit vector because the plane
 * transforms and perpendiculars are built from it. The DWG writer and reader must keep the same
 * field order.
 */
#include "db/AcDbDimension.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDimStyleTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace
{
// Written ahead of the dimension's own DWG fields; dwgInFields refuses a higher number, so raise
// it whenever the field list changes.
constexpr Adesk::UInt32 kDimensionVersion = 1;
// Degrees per radian: angles are held in radians, and shown or written to DXF in degrees.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Formats with std::to_chars, which ignores the locale, so the decimal separator is a point on
// every system.
std::wstring fixed(double value, int decimals)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The buffer holds 64 characters; a value such as 1e70 needs 71 digits, fails here and shows
    // as "?".
    if (result.ec != std::errc())
        return L"?";
    std::string text(buffer, result.ptr);
    // The text has only zeros, a point and a minus when a small negative rounds away: -0.004 with
    // 2 decimals gives "-0.00" and becomes "0.00", while -0.01 keeps its sign.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-')
        text.erase(0, 1); // no "-0.00"
    return std::wstring(text.begin(), text.end());
}

// Returns a new array that the caller owns; the extra element carries the terminating null.
ACHAR* copyText(const std::wstring& text)
{
    auto* copy = new ACHAR[text.size() + 1];
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// A ByBlock part takes the entity's own colour, passed in by the caller because the traits may
// already hold the colour of an earlier part.
void setPartColor(AcGiWorldDraw* worldDraw, const AcCmColor& color, const AcCmEntityColor& entityColor)
{
    worldDraw->subEntityTraits().setTrueColor(color.isByBlock() ? entityColor : color.entityColor());
}
} // namespace

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDimension, AcDbEntity)

AcDbDimension::AcDbDimension()
{
    // Index 0 is ByBlock, so until a style or setter changes them the parts are drawn in the
    // entity's own colour.
    m_dimclrd.setColorIndex(0);
    m_dimclre.setColorIndex(0);
    m_dimclrt.setColorIndex(0);
}

AcDbDimension::~AcDbDimension() = default;

// --- Text and plane ---

AcGePoint3d AcDbDimension::textPosition() const
{
    assertReadEnabled();
    // A position set by the user wins; otherwise the place is computed afresh from the current
    // geometry, so it follows changes to points, style and text. The stored point is the fallback
    // when the points define no dimension.
    if (m_userTextPosition)
        return m_textPosition;
    Graphics graphics;
    return getGraphics(graphics) ? graphics.textPosition : m_textPosition;
}

Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& position)
{
    assertWriteEnabled();
    m_textPosition = position;
    m_userTextPosition = true;
    return Acad::eOk;
}

bool AcDbDimension::isUsingDefaultTextPosition() const
{
    assertReadEnabled();
    return !m_userTextPosition;
}

Acad::ErrorStatus AcDbDimension::useDefaultTextPosition()
{
    assertWriteEnabled();
    // Only the flag is cleared. The stored point stays, and textPosition still returns it when no
    // graphics can be computed.
    m_userTextPosition = false;
    return Acad::eOk;
}

double AcDbDimension::textRotation() const
{
    assertReadEnabled();
    return m_textRotation;
}

Acad::ErrorStatus AcDbDimension::setTextRotation(double rotation)
{
    // Bad values are turned down before assertWriteEnabled, so a rejected call leaves the object
    // untouched; the other checked setters follow the same order.
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textRotation = rotation;
    return Acad::eOk;
}

double AcDbDimension::horizontalRotation() const
{
    assertReadEnabled();
    return m_horizontalRotation;
}

Acad::ErrorStatus AcDbDimension::setHorizontalRotation(double rotation)
{
    if (!std::isfinite(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_horizontalRotation = rotation;
    return Acad::eOk;
}

AcGeVector3d AcDbDimension::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal)
{
    // Written as a negated comparison so that a NaN length fails as well; the second test stops
    // infinite lengths, which could not be normalized.
    if (!(normal.length() > 1e-12) || !std::isfinite(normal.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Stored with unit length, so (0, 0, 5) becomes (0, 0, 1); linear offsets and text directions
    // rely on this.
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbDimension::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

Acad::ErrorStatus AcDbDimension::setElevation(double elevation)
{
    if (!std::isfinite(elevation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_elevation = elevation;
    return Acad::eOk;
}

// Gives the raw override with any "<>" still in it; formattedText gives the text as shown.
ACHAR* AcDbDimension::dimensionText() const
{
    assertReadEnabled();
    return copyText(m_text);
}

Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text)
{
    assertWriteEnabled();
    // Building a std::wstring from a null pointer is undefined, hence the replacement by an empty
    // string, which shows the plain measurement.
    m_text = text != nullptr ? text : L"";
    return Acad::eOk;
}

bool AcDbDimension::isDynamicDimension() const
{
    assertReadEnabled();
    return m_dynamic;
}

Acad::ErrorStatus AcDbDimension::setDynamicDimension(bool dynamic)
{
    assertWriteEnabled();
    m_dynamic = dynamic;
    return Acad::eOk;
}

// --- Style and variables ---

AcDbObjectId AcDbDimension::dimensionStyle() const
{
    assertReadEnabled();
    return m_styleId;
}

// Takes a snapshot: later edits to the style record do not reach this dimension until
// setDimensionStyle is called again. A new variable needs a line here as well as in both DWG
// functions.
void AcDbDimension::copyVariables(const AcDbDimStyleTableRecord& style)
{
    m_dimasz = style.dimasz();
    m_dimtxt = style.dimtxt();
    m_dimexe = style.dimexe();
    m_dimexo = style.dimexo();
    m_dimgap = style.dimgap();
    m_dimscale = style.dimscale();
    m_dimdec = style.dimdec();
    m_dimadec = style.dimadec();
    m_dimse1 = style.dimse1();
    m_dimse2 = style.dimse2();
    m_dimsd1 = style.dimsd1();
    m_dimsd2 = style.dimsd2();
    m_dimclrd = style.dimclrd();
    m_dimclre = style.dimclre();
    m_dimclrt = style.dimclrt();
}

// Replaces all copied variables, so overrides made earlier with the setDim functions are lost; set
// the style first and the overrides after it.
Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId styleId)
{
    if (styleId.isNull())
    {
        assertWriteEnabled();
        m_styleId = styleId;
        return Acad::eOk;
    }
    // The record is opened before anything is written, so an id that cannot be opened leaves both
    // the old style and the old variables in place.
    AcDbObjectPointer<AcDbDimStyleTableRecord> style(styleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return style.openStatus() == Acad::eNotThatKindOfClass ? Acad::eWrongObjectType : style.openStatus();
    assertWriteEnabled();
    m_styleId = styleId;
    copyVariables(*style.object());
    return Acad::eOk;
}

// Without a database or a current style, the variables keep the values they already have.
void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* db)
{
    if (db != nullptr && !db->dimstyle().isNull())
        setDimensionStyle(db->dimstyle());
}

// Generates one read accessor per variable; the matching setters are written out below because
// their accepted ranges differ.
#define VD_DIM_VARIABLE(TYPE, NAME, MEMBER, VALID)                                                           \
    TYPE AcDbDimension::NAME() const                                                                         \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }

VD_DIM_VARIABLE(double, dimasz, m_dimasz, )
VD_DIM_VARIABLE(double, dimtxt, m_dimtxt, )
VD_DIM_VARIABLE(double, dimexe, m_dimexe, )
VD_DIM_VARIABLE(double, dimexo, m_dimexo, )
VD_DIM_VARIABLE(double, dimgap, m_dimgap, )
VD_DIM_VARIABLE(double, dimscale, m_dimscale, )
VD_DIM_VARIABLE(int, dimdec, m_dimdec, )
VD_DIM_VARIABLE(int, dimadec, m_dimadec, )
VD_DIM_VARIABLE(bool, dimse1, m_dimse1, )
VD_DIM_VARIABLE(bool, dimse2, m_dimse2, )
VD_DIM_VARIABLE(bool, dimsd1, m_dimsd1, )
VD_DIM_VARIABLE(bool, dimsd2, m_dimsd2, )
VD_DIM_VARIABLE(AcCmColor, dimclrd, m_dimclrd, )
VD_DIM_VARIABLE(AcCmColor, dimclre, m_dimclre, )
VD_DIM_VARIABLE(AcCmColor, dimclrt, m_dimclrt, )
#undef VD_DIM_VARIABLE

namespace
{
// Shared body of the variable setters: test, then open for writing, then assign. The member comes
// in by reference from the calling method, so this free function needs no access to private
// fields.
template <class T, class Valid>
Acad::ErrorStatus setVariable(AcDbDimension* dim, T& member, const T& value, Valid valid)
{
    if (!valid(value))
        return Acad::eInvalidInput;
    dim->assertWriteEnabled();
    member = value;
    return Acad::eOk;
}
// NaN fails the comparison and infinity fails isfinite, so neither can get into the sizes through
// a setter.
const auto positive = [](double v) { return v > 0.0 && std::isfinite(v); };
const auto nonNegative = [](double v) { return v >= 0.0 && std::isfinite(v); };
const auto finiteValue = [](double v) { return std::isfinite(v); };
// The same 0 to 8 range is checked again in dwgInFields; change both together, or saved drawings
// may fail to load.
const auto decimals = [](int v) { return v >= 0 && v <= 8; };
const auto any = [](const auto&) { return true; };
} // namespace

Acad::ErrorStatus AcDbDimension::setDimasz(double value)
{
    // Zero is accepted and means no arrowheads: subWorldDraw skips them when the scaled length is
    // not above zero.
    return setVariable(this, m_dimasz, value, nonNegative);
}
Acad::ErrorStatus AcDbDimension::setDimtxt(double value)
{
    // Zero is refused here, unlike for the other sizes, because this is the height the text is
    // drawn with.
    return setVariable(this, m_dimtxt, value, positive);
}
Acad::ErrorStatus AcDbDimension::setDimexe(double value)
{
    return setVariable(this, m_dimexe, value, nonNegative);
}
Acad::ErrorStatus AcDbDimension::setDimexo(double value)
{
    return setVariable(this, m_dimexo, value, nonNegative);
}
Acad::ErrorStatus AcDbDimension::setDimgap(double value)
{
    // Negative gaps are accepted and pull the text towards the dimension line: with text height
    // 2.5 and scale 1, a gap of -0.625 puts the text's middle 0.625 from the line instead of
    // 1.875.
    return setVariable(this, m_dimgap, value, finiteValue);
}
Acad::ErrorStatus AcDbDimension::setDimscale(double value)
{
    // Zero is valid because scaled() reads it as a factor of 1.
    return setVariable(this, m_dimscale, value, nonNegative);
}
Acad::ErrorStatus AcDbDimension::setDimdec(int value)
{
    return setVariable(this, m_dimdec, value, decimals);
}
Acad::ErrorStatus AcDbDimension::setDimadec(int value)
{
    return setVariable(this, m_dimadec, value, decimals);
}
Acad::ErrorStatus AcDbDimension::setDimse1(bool value)
{
    return setVariable(this, m_dimse1, value, any);
}
Acad::ErrorStatus AcDbDimension::setDimse2(bool value)
{
    return setVariable(this, m_dimse2, value, any);
}
Acad::ErrorStatus AcDbDimension::setDimsd1(bool value)
{
    return setVariable(this, m_dimsd1, value, any);
}
Acad::ErrorStatus AcDbDimension::setDimsd2(bool value)
{
    return setVariable(this, m_dimsd2, value, any);
}
Acad::ErrorStatus AcDbDimension::setDimclrd(const AcCmColor& color)
{
    return setVariable(this, m_dimclrd, color, any);
}
Acad::ErrorStatus AcDbDimension::setDimclre(const AcCmColor& color)
{
    return setVariable(this, m_dimclre, color, any);
}
Acad::ErrorStatus AcDbDimension::setDimclrt(const AcCmColor& color)
{
    return setVariable(this, m_dimclrt, color, any);
}

// --- Measurement, text, geometry ---

Acad::ErrorStatus AcDbDimension::measurement(double& value) const
{
    assertReadEnabled();
    return subMeasurement(value);
}

std::wstring AcDbDimension::formattedText() const
{
    assertReadEnabled();
    // Exactly one blank suppresses the text; this test comes first so that the blank is not
    // returned as an ordinary override.
    if (m_text == L" ")
        return {};
    double value = 0.0;
    std::wstring measured;
    // If the value cannot be computed, measured stays empty: an empty override then shows nothing,
    // and each "<>" is simply removed.
    if (subMeasurement(value) == Acad::eOk)
        measured = measuresAngle() ? fixed(value * kDegrees, m_dimadec) + L"\u00B0"
                                   : measurementPrefix() + fixed(value, m_dimdec);
    if (m_text.empty())
        return measured;
    std::wstring text = m_text;
    // The search goes on behind the inserted text, so what was put in is not scanned again. With a
    // measurement of 12.50, "<> (2x <>)" becomes "12.50 (2x 12.50)".
    for (size_t at = text.find(L"<>"); at != std::wstring::npos; at = text.find(L"<>", at + measured.size()))
        text.replace(at, 2, measured);
    return text;
}

double AcDbDimension::scaled(double size) const
{
    // With a factor of 2 a size of 2.5 becomes 5; with 0 it stays 2.5.
    return size * (m_dimscale > 0.0 ? m_dimscale : 1.0);
}

AcGeVector3d AcDbDimension::inPlanePerp(const AcGeVector3d& dir) const
{
    const AcGeVector3d perp = m_normal.crossProduct(dir);
    // For a direction along the normal the product is practically zero and is returned as it is,
    // since normalizing it would give a meaningless direction. With normal z and direction x the
    // result is y.
    return perp.length() > 1e-12 ? perp.normal() : perp;
}

AcGeVector3d AcDbDimension::readable(const AcGeVector3d& dir) const
{
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    // The test is made in plane coordinates, so the outcome depends on the dimension's own plane
    // and not on the world axes.
    const AcGeVector3d local = toPlane * dir;
    // Text reads along (-90, 90] degrees of the plane's x axis.
    if (local.x < -1e-9 || (std::fabs(local.x) <= 1e-9 && local.y < 0.0))
        return -dir;
    return dir;
}

// Expects an empty Graphics, since linearGraphics appends to its lists. On false the content is
// not meant to be used.
bool AcDbDimension::getGraphics(Graphics& graphics) const
{
    assertReadEnabled();
    // The derived class goes first because it sets the default text place and direction, which the
    // steps below may replace.
    if (!subGraphics(graphics))
        return false;
    graphics.text = formattedText();
    graphics.textHeight = scaled(m_dimtxt);
    if (m_userTextPosition)
        graphics.textPosition = m_textPosition;
    // A nonzero rotation is measured from the plane's x axis and replaces the computed direction
    // without passing through readable: pi / 2 on the world xy plane gives (0, 1, 0). Zero keeps
    // the derived class's direction.
    if (m_textRotation != 0.0)
        graphics.textDirection = AcGeMatrix3d::planeToWorld(m_normal) *
                                 AcGeVector3d(std::cos(m_textRotation), std::sin(m_textRotation), 0.0);
    return true;
}

void AcDbDimension::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

AcGePoint3d AcDbDimension::dimensionLineFoot(const AcGePoint3d& linePoint, const AcGePoint3d& x2,
                                             const AcGeVector3d& dir)
{
    // Signed distance along dir from the line point to the foot: for line point (3, 5), x2 (10, 0)
    // and dir x it is 7, which gives the foot (10, 5).
    const double along = (x2 - linePoint).dotProduct(dir);
    // The tolerance grows with the largest coordinate, because rounding errors do too: at 1000 it
    // is about 3.6e-12. A fixed limit would be too tight far from the origin.
    const double scale = std::max({std::fabs(x2.x), std::fabs(x2.y), std::fabs(x2.z), std::fabs(linePoint.x),
                                   std::fabs(linePoint.y), std::fabs(linePoint.z)});
    if (std::fabs(along) <= 16.0 * std::numeric_limits<double>::epsilon() * scale)
        return linePoint;
    return linePoint + dir * along;
}

bool AcDbDimension::linearGraphics(const AcGePoint3d& x1, const AcGePoint3d& x2, const AcGePoint3d& linePoint,
                                   const AcGeVector3d& dir, Graphics& g) const
{
    // Drops both measured points onto the dimension line. For x1 (0, 0), x2 (10, 0), line point
    // (5, 5) and dir x, the ends are (0, 5) and (10, 5).
    const AcGePoint3d d1 = linePoint + dir * (x1 - linePoint).dotProduct(dir);
    const AcGePoint3d d2 = linePoint + dir * (x2 - linePoint).dotProduct(dir);
    if (d1.isEqualTo(d2))
        return false;
    // Runs from the first end to the second and so may be opposite to dir; the arrows need this
    // order to point outwards.
    const AcGeVector3d along = (d2 - d1).normal();
    // Extension lines from the measured points to a little beyond the dimension line.
    const auto extension = [&](const AcGePoint3d& x, const AcGePoint3d& d)
    {
        const AcGeVector3d v = d - x;
        // The measured point already lies on the dimension line, so there is no direction to draw
        // an extension in.
        if (v.length() <= 1e-12)
            return;
        const AcGeVector3d e = v.normal();
        // Starts DIMEXO away from the measured point and ends DIMEXE past the line. In the example
        // above with the default sizes, the first one runs from (0, 0.625) to (0, 6.25).
        g.lines.push_back({x + e * scaled(m_dimexo), d + e * scaled(m_dimexe), true});
    };
    if (!m_dimse1)
        extension(x1, d1);
    if (!m_dimse2)
        extension(x2, d2);
    // The dimension line is stored as two halves so that each can be suppressed together with its
    // own arrow.
    const AcGePoint3d mid = d1 + (d2 - d1) * 0.5;
    if (!m_dimsd1)
    {
        g.lines.push_back({d1, mid, false});
        g.arrows.push_back({d1, -along});
    }
    if (!m_dimsd2)
    {
        g.lines.push_back({mid, d2, false});
        g.arrows.push_back({d2, along});
    }
    // The text above the middle of the line, on the side away from the measured points.
    AcGeVector3d up = inPlanePerp(along);
    // Compares against the middle of the measured points and flips when up leads back towards
    // them. If the line passes through that middle, the product is near zero and the side from
    // inPlanePerp is kept.
    if (up.dotProduct(mid - (x1 + (x2 - x1) * 0.5)) < -1e-12)
        up = -up;
    g.textDirection = readable(along);
    // The position is the text's middle, hence half the height on top of the gap: 0.625 + 1.25 =
    // 1.875 with the defaults, which puts the text of the example at (5, 6.875).
    g.textPosition = mid + up * (scaled(m_dimgap) + scaled(m_dimtxt) / 2.0);
    return true;
}

// Draws in the order lines, arcs, arrows, text, setting the traits before the parts that need
// them.
Adesk::Boolean AcDbDimension::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    Graphics g;
    // Points that define no dimension draw nothing, and the call still reports the drawing as
    // done.
    if (!getGraphics(g))
        return Adesk::kTrue;
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    // Read before any part colour is set; afterwards the traits would return the last part's
    // colour and ByBlock parts would take that one.
    const AcCmEntityColor own = worldDraw->subEntityTraits().trueColor();
    for (const Graphics::Line& line : g.lines)
    {
        setPartColor(worldDraw, line.extension ? m_dimclre : m_dimclrd, own);
        const AcGePoint3d points[2] = {line.from, line.to};
        geometry.polyline(2, points);
    }
    // Set again because the last line drawn may have been an extension line; arcs and arrows
    // belong to the dimension line's colour.
    setPartColor(worldDraw, m_dimclrd, own);
    for (const Graphics::Arc& arc : g.arcs)
        geometry.circularArc(arc.center, arc.radius, m_normal, arc.startVector, arc.sweep);
    const double length = scaled(m_dimasz);
    if (length > 0.0 && !g.arrows.empty())
    {
        worldDraw->subEntityTraits().setFillType(kAcGiFillAlways);
        for (const Graphics::Arrow& arrow : g.arrows)
        {
            const AcGePoint3d base = arrow.tip - arrow.direction * length;
            // A sixth of the length to either side gives a base a third of the length wide: 2.5
            // long is about 0.83 wide.
            const AcGeVector3d side = inPlanePerp(arrow.direction) * (length / 6.0);
            const AcGePoint3d points[3] = {arrow.tip, base + side, base - side};
            geometry.polygon(3, points);
        }
        // Filling is switched off again so that it does not carry over to what is drawn next.
        worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
    }
    if (!g.text.empty())
    {
        setPartColor(worldDraw, m_dimclrt, own);
        // From the middle of the text to its start, with the host's text metrics.
        AcGiTextStyle style;
        style.setTextSize(g.textHeight);
        const AcGePoint2d size = style.extents(g.text.c_str(), false, -1, false);
        const AcGeVector3d up = inPlanePerp(g.textDirection);
        // Text is placed by its lower left corner, so the start moves back half the width and down
        // half the height. A text 8 wide and 2.5 high centred on (5, 6.875) starts at (1, 5.625).
        const AcGePoint3d start =
            g.textPosition - g.textDirection * (size.x / 2.0) - up * (g.textHeight / 2.0);
        geometry.text(start, m_normal, g.textDirection, g.textHeight, 1.0, 0.0, g.text.c_str());
    }
    // Gives the traits back their incoming colour after the part colours.
    worldDraw->subEntityTraits().setTrueColor(own);
    return Adesk::kTrue;
}

// Adds the points of the same graphics that subWorldDraw uses, so a moved text or a suppressed
// line changes the extents too.
Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const
{
    Graphics g;
    if (!getGraphics(g))
        return Acad::eInvalidExtents;
    for (const Graphics::Line& line : g.lines)
    {
        extents.addPoint(line.from);
        extents.addPoint(line.to);
    }
    for (const Graphics::Arc& arc : g.arcs)
    {
        // Together with the start vector this spans the arc's plane, a quarter turn
        // counter-clockwise about the normal.
        const AcGeVector3d y = m_normal.crossProduct(arc.startVector);
        const int steps = 32;
        // Samples the arc at 33 points, both ends included, since its end points alone would miss
        // the bulge: a half circle reaches a full radius beyond its chord.
        for (int i = 0; i <= steps; ++i)
        {
            const double phi = arc.sweep * i / steps;
            extents.addPoint(arc.center + (arc.startVector * std::cos(phi) + y * std::sin(phi)) * arc.radius);
        }
    }
    for (const Graphics::Arrow& arrow : g.arrows)
        extents.addPoint(arrow.tip);
    if (!g.text.empty())
        extents.addPoint(g.textPosition);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subTransformBy(const AcGeMatrix3d& xform)
{
    // The plane's transformed axes give the new normal; a mirror keeps it on its side.
    const AcGeMatrix3d ecs = AcGeMatrix3d::planeToWorld(m_normal);
    AcGeVector3d n =
        (xform * (ecs * AcGeVector3d::kXAxis)).crossProduct(xform * (ecs * AcGeVector3d::kYAxis));
    // A transform that flattens the plane to a line or point leaves no normal; it is refused
    // before anything is changed.
    if (!(n.length() > 1e-12))
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // A mirror reverses the cross product. Mirroring x on the world xy plane gives axes (-1, 0, 0)
    // and (0, 1, 0), whose product is -z; the negation brings it back to +z.
    if (xform.det() < 0.0)
        n = -n;
    m_normal = n.normal();
    m_textPosition = xform * m_textPosition;
    return Acad::eOk;
}

void AcDbDimension::subList() const
{
    AcDbEntity::subList();
    double value = 0.0;
    // The measurement line shows formattedText, so an override appears there already combined with
    // the value; the raw override follows on its own line.
    if (subMeasurement(value) == Acad::eOk)
        vdhost::dbListPrintf(ACRX_T("\n      Measurement: %ls"), formattedText().c_str());
    if (!m_text.empty())
        vdhost::dbListPrintf(ACRX_T("\n    Text override: %ls"), m_text.c_str());
}

// --- Filing ---

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // From here on the order is the file format: dwgInFields reads the same sequence with the same
    // types.
    filer->writeUInt32(kDimensionVersion);
    filer->writeHardPointerId(m_styleId);
    filer->writePoint3d(m_textPosition);
    filer->writeBoolean(m_userTextPosition);
    filer->writeDouble(m_textRotation);
    filer->writeDouble(m_horizontalRotation);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    filer->writeString(m_text.c_str());
    filer->writeBoolean(m_dynamic);
    // The order of this list must match sizes[0] to sizes[5] in dwgInFields, because the values
    // carry no tags.
    for (double v : {m_dimasz, m_dimtxt, m_dimexe, m_dimexo, m_dimgap, m_dimscale})
        filer->writeDouble(v);
    filer->writeInt16(static_cast<Adesk::Int16>(m_dimdec));
    filer->writeInt16(static_cast<Adesk::Int16>(m_dimadec));
    for (bool v : {m_dimse1, m_dimse2, m_dimsd1, m_dimsd2})
        filer->writeBoolean(v);
    m_dimclrd.dwgOut(filer);
    m_dimclre.dwgOut(filer);
    m_dimclrt.dwgOut(filer);
    return filer->filerStatus();
}

// Reads the dimension's fields into locals and assigns them only after the checks, so a failed
// read or a bad value leaves the members of this class as they were.
Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // The layout of a later version is unknown here; eMakeMeProxy has the object kept as a proxy
    // instead of being misread.
    if (version > kDimensionVersion)
        return Acad::eMakeMeProxy;
    AcDbHardPointerId styleId;
    AcGePoint3d textPosition;
    Adesk::Boolean user = false, dynamic = false;
    double textRotation = 0.0, horizontal = 0.0, elevation = 0.0;
    AcGeVector3d normal;
    filer->readHardPointerId(&styleId);
    filer->readPoint3d(&textPosition);
    filer->readBoolean(&user);
    filer->readDouble(&textRotation);
    filer->readDouble(&horizontal);
    filer->readVector3d(&normal);
    filer->readDouble(&elevation);
    ACHAR* text = nullptr;
    filer->readString(&text);
    // Copied into a std::wstring before the filer's string is released on the next line.
    const std::wstring override = text != nullptr ? text : L"";
    acutDelString(text);
    filer->readBoolean(&dynamic);
    double sizes[6] = {};
    for (double& v : sizes)
        filer->readDouble(&v);
    Adesk::Int16 dec = 0, adec = 0;
    filer->readInt16(&dec);
    filer->readInt16(&adec);
    Adesk::Boolean flags[4] = {};
    for (Adesk::Boolean& v : flags)
        filer->readBoolean(&v);
    AcCmColor colors[3];
    for (AcCmColor& c : colors)
        c.dwgIn(filer);
    // One status check covers the whole run of reads above; without it the defaults of the locals
    // could be taken for file data.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // Holds the file to the setters' rules for the normal and the decimals, and the negated
    // comparison also catches a NaN normal.
    if (!(normal.length() > 1e-12) || dec < 0 || dec > 8 || adec < 0 || adec > 8)
        return Acad::eInvalidInput;
    m_styleId = styleId;
    m_textPosition = textPosition;
    m_userTextPosition = user;
    m_textRotation = textRotation;
    m_horizontalRotation = horizontal;
    m_normal = normal.normal();
    m_elevation = elevation;
    m_text = override;
    m_dynamic = dynamic;
    m_dimasz = sizes[0], m_dimtxt = sizes[1], m_dimexe = sizes[2], m_dimexo = sizes[3], m_dimgap = sizes[4],
    m_dimscale = sizes[5];
    m_dimdec = dec;
    m_dimadec = adec;
    m_dimse1 = flags[0], m_dimse2 = flags[1], m_dimsd1 = flags[2], m_dimsd2 = flags[3];
    m_dimclrd = colors[0], m_dimclre = colors[1], m_dimclrt = colors[2];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The marker must come before the groups, since dxfInFields expects to stand on it when it
    // starts.
    filer->writeItem(AcDb::kDxfSubclass, ACRX_T("AcDbDimension"));
    filer->writeString(static_cast<AcDb::DxfCode>(2), ACRX_T(""));
    filer->writePoint3d(AcDb::kDxfXCoord, dxfDefinitionPoint());
    // The text's middle in the plane's coordinates.
    const AcGePoint3d text = AcGeMatrix3d::worldToPlane(m_normal) * textPosition();
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), text);
    // The flag is added to the derived class's type number: type 1 with a moved text is written as
    // 129.
    filer->writeInt16(static_cast<AcDb::DxfCode>(70),
                      static_cast<Adesk::Int16>(dxfDimensionType() | (m_userTextPosition ? 128 : 0)));
    if (!m_text.empty())
        filer->writeString(static_cast<AcDb::DxfCode>(1), m_text.c_str());
    if (m_textRotation != 0.0)
        filer->writeDouble(static_cast<AcDb::DxfCode>(53), m_textRotation * kDegrees);
    if (m_horizontalRotation != 0.0)
        filer->writeDouble(static_cast<AcDb::DxfCode>(51), m_horizontalRotation * kDegrees);
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    // Remains in use when there is no style or its record or name cannot be read, so group 3
    // always has a name.
    std::wstring styleName = L"Standard";
    if (!m_styleId.isNull())
    {
        AcDbObjectPointer<AcDbDimStyleTableRecord> style(m_styleId, AcDb::kForRead);
        const ACHAR* name = nullptr;
        if (style.openStatus() == Acad::eOk && style->getName(name) == Acad::eOk && name != nullptr)
            styleName = name;
    }
    filer->writeString(static_cast<AcDb::DxfCode>(3), styleName.c_str());
    return filer->filerStatus();
}

// Collects the groups into locals first, because they may come in any order and the text point can
// be converted only once the normal is known.
Acad::ErrorStatus AcDbDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("AcDbDimension")))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %ls"),
                               ACRX_T("AcDbDimension"));
    // The groups in any order up to the class's subclass marker.
    AcGePoint3d definition, text;
    // Stays -1 when no group 70 is found, which is rejected below.
    int type = -1;
    std::wstring override;
    double textRotation = 0.0, horizontal = 0.0;
    // A file without group 210 means the world z axis.
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    while (true)
    {
        resbuf item{};
        es = filer->readItem(&item);
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        bool taken = true;
        switch (item.restype)
        {
        case 10:
            definition.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            break;
        case 11:
            text.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            break;
        case 70:
            type = item.resval.rint;
            break;
        case 1:
            override = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            break;
        case 53:
            textRotation = item.resval.rreal / kDegrees;
            break;
        case 51:
            horizontal = item.resval.rreal / kDegrees;
            break;
        case 210:
            normal.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
            break;
        // These groups are accepted without being used; if they fell to the default case, reading
        // would stop at the first of them.
        case 2: // no block: dimensions draw themselves
        case 3: // the style keeps its id: a name is not resolved here
        case 12:
        case 41:
        case 42:
        case 71:
        case 72:
        case 280:
            break;
        default:
            taken = false;
            break;
        }
        // Released for every item, used or not; a string has already been copied into override by
        // then.
        vdhost::freeResbufValue(item);
        if (!taken)
        {
            // The unknown item is most likely the derived class's subclass marker, so it is put
            // back for that class to read.
            filer->pushBackItem();
            break;
        }
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The low four bits hold the kind of dimension and must match this class; higher bits are
    // flags. For 129, 129 & 0x0F is 1 and the 128 bit says that the user placed the text.
    if (type < 0 || (type & 0x0F) != dxfDimensionType() || !(normal.length() > 1e-12))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid dimension type or normal"));
    m_normal = normal.normal();
    m_userTextPosition = (type & 128) != 0;
    // Needs m_normal to be set already, as the plane's axes derive from it.
    m_textPosition = AcGeMatrix3d::planeToWorld(m_normal) * text;
    m_text = override;
    m_textRotation = textRotation;
    m_horizontalRotation = horizontal;
    // Called last, so a derived class that takes the point finds the normal and text fields
    // already in place.
    setDxfDefinitionPoint(definition);
    return Acad::eOk;
}
