/*
 * Turns a display list into SVG text in one pass. Picture is built first: from the list's extents
 * and the options it fixes scale and offsets, then answers coordinates, colours and stroke widths
 * in the picture's own units. writePrimitive chooses an element by kind; circles and arcs that are
 * tilted or clipped fall through to their sampled points. Coordinates go through num and text
 * contents through escapeXml on their way to the stream.
 */
#include "gi/GiSvgWriter.h"

#include "gi/GiFontLibrary.h"
#include "win/WinString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <numbers>
#include <string>

namespace
{
using vdhost::GiPrimitive;

// A number in the C locale with at most three decimals.
std::string num(double value)
{
    // SVG has no notation for NaN or infinity, so they are written as 0.
    if (!std::isfinite(value))
        value = 0.0;
    // Without this a tiny negative value such as -0.0004 would print as "-0".
    if (std::fabs(value) < 0.0005)
        value = 0.0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    // Trim trailing zeros of the fraction.
    if (text.find('.') != std::string::npos)
    {
        // 12.500 becomes 12.5; 100.000 loses its zeros and then the bare point, giving 100. The
        // test for a point protects the zeros of a whole number.
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::string hexColor(Adesk::UInt32 rgb)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    // Takes six hex digits from the highest down: 0xFF8000 gives #ff8000. Bits above the low 24
    // are ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[(rgb >> shift) & 0xF];
    return text;
}

// XML 1.0 has no way to write the control characters other than tab, line feed and carriage
// return, nor U+FFFE, U+FFFF and surrogates, not even as references: they become U+FFFD.
std::wstring xmlCharacters(const std::wstring& text)
{
    std::wstring clean;
    clean.reserve(text.size());
    for (const wchar_t c : text)
    {
        const auto u = static_cast<std::uint32_t>(c);
        const bool allowed = (u >= 0x20 && u < 0xD800) || u == 0x9 || u == 0xA || u == 0xD ||
                             (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF);
        clean.push_back(allowed ? c : L'\xFFFD');
    }
    return clean;
}

std::string escapeXml(const std::wstring& text)
{
    std::string out;
    // Refused characters are replaced while the text is still wide. Escaping single bytes
    // afterwards works because every byte of a multi-byte UTF-8 character is 0x80 or above and
    // cannot equal a markup character.
    for (char c : vdhost::wideToUtf8(xmlCharacters(text)))
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The family of the face the host draws a text's font in: line fonts (an empty name, one of
// the host's line fonts, any .shx file) are drawn in DejaVu Sans; a typeface or TrueType file
// in the DejaVu face it maps to ("DejaVuSansMono.ttf" is the family "DejaVu Sans Mono").
std::string fontFamily(const std::wstring& font)
{
    std::wstring lower = font;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    // The length test must come before the compare, since size() - 4 would wrap round for a
    // shorter name.
    const bool lineFont = font.empty() || !vdhost::GiFontLibrary::lineFontModelName(font).empty() ||
                          (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, L".shx") == 0);
    if (lineFont)
        return "DejaVu Sans";
    std::wstring file = vdhost::GiFontLibrary::trueTypeFileName(font, false, false);
    // Style suffix and extension go together: DejaVuSans-Bold.ttf leaves DejaVuSans.
    file = file.substr(0, file.find_first_of(L"-."));
    std::string family;
    // In DejaVuSansMono the capitals at 6 and 10 get a space before them, while the V at 4 stays
    // joined.
    for (size_t i = 0; i < file.size(); ++i)
    {
        // A capital after "DejaVu" starts a word: DejaVu Sans Condensed.
        if (i >= 6 && std::iswupper(file[i]))
            family += ' ';
        family += static_cast<char>(file[i]);
    }
    return family.empty() ? "DejaVu Sans" : family;
}

// Hundredths of a millimetre: the thinnest line a sheet strokes.
constexpr int kThinnestLineWeight = AcDb::kLnWt009;

// The mapping from world to picture, fixed at construction. Lengths are millimetres on a sheet and
// pixels otherwise, so callers convert through x, y, scale and pixel and need not know the mode.
class Picture
{
public:
    Picture(const vdhost::GiDisplayList& list, const vdhost::GiSvgOptions& options) : m_options(options)
    {
        AcGePoint3d lo, hi;
        // A list without extents gets an empty box at the origin: both spans are 0 and the mapping
        // stays defined.
        if (!list.extents(lo, hi))
            lo = hi = AcGePoint3d::kOrigin;
        m_minX = lo.x;
        m_minY = lo.y;
        m_maxX = hi.x;
        m_maxY = hi.y;
        const double spanX = hi.x - lo.x, spanY = hi.y - lo.y;
        if (options.sheetScale > 0.0 && std::isfinite(options.sheetScale))
        {
            // Paper: millimetres of the sheet, the drawing at its plot scale inside the margin.
            m_sheet = true;
            // sheetScale is drawing units per millimetre, so the inverse is millimetres per unit.
            // At 100, a drawing 5000 units wide takes 50 mm, and margins of 10 mm make the sheet
            // 70 mm wide.
            m_scale = 1.0 / options.sheetScale;
            const double margin = std::isfinite(options.sheetMargin) ? std::max(0.0, options.sheetMargin) : 0.0;
            m_width = spanX * m_scale + 2.0 * margin;
            m_height = spanY * m_scale + 2.0 * margin;
            m_offsetX = m_offsetY = margin;
            // The sheet takes its size from the drawing, so the pixel width, height and margin
            // play no part.
            return;
        }
        m_width = options.width;
        m_height = options.height;
        // Keeping at least one pixel of room stops margins wider than the picture from making the
        // scale zero or negative.
        const double roomX = std::max(1.0, options.width - 2.0 * options.margin);
        const double roomY = std::max(1.0, options.height - 2.0 * options.margin);
        // The smaller ratio fits both ways: 100 by 50 units in 800 by 600 pixels with margin 10
        // gives min(780 / 100, 580 / 50) = 7.8. A drawing flat in one direction is fitted by the
        // other, and a single point keeps scale 1.
        if (spanX > 0.0 && spanY > 0.0)
            m_scale = std::min(roomX / spanX, roomY / spanY);
        else if (spanX > 0.0)
            m_scale = roomX / spanX;
        else if (spanY > 0.0)
            m_scale = roomY / spanY;
        // Centre the drawing in the picture.
        m_offsetX = (options.width - spanX * m_scale) / 2.0;
        // In the same example the drawing is 50 * 7.8 = 390 pixels high, which leaves (600 - 390)
        // / 2 = 105 above and below.
        m_offsetY = (options.height - spanY * m_scale) / 2.0;
    }

    bool sheet() const { return m_sheet; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // One pixel (at 96 pixels per inch) in the picture's units: the size of a point's dot.
    double pixel() const { return m_sheet ? 25.4 / 96.0 : 1.0; }

    double x(double worldX) const { return m_offsetX + (worldX - m_minX) * m_scale; }
    // SVG's y runs down, so y is measured from the top of the extents: m_maxY lands on the offset
    // and lower world points get larger values.
    double y(double worldY) const { return m_offsetY + (m_maxY - worldY) * m_scale; }
    double scale() const { return m_scale; }
    double minX() const { return m_minX; }
    double minY() const { return m_minY; }
    double maxX() const { return m_maxX; }
    double maxY() const { return m_maxY; }

    std::string points(const std::vector<AcGePoint3d>& pts) const
    {
        std::string text;
        for (const AcGePoint3d& p : pts)
        {
            if (!text.empty())
                text += ' ';
            text += num(x(p.x)) + "," + num(y(p.y));
        }
        return text;
    }

    std::string color(const GiPrimitive& primitive) const
    {
        const AcCmEntityColor& c = primitive.traits.color;
        if (c.isByLayer() || c.isByBlock())
            return hexColor(m_options.resolveColor ? m_options.resolveColor(primitive) & 0xFFFFFF
                                                   : m_options.foreground);
        if (c.isByColor())
            return hexColor((Adesk::UInt32(c.red()) << 16) | (Adesk::UInt32(c.green()) << 8) | c.blue());
        // Index 7 skips the palette because it means the foreground, whatever the palette holds
        // for it. It ends at the last return, as does a colour that none of these tests match.
        if (c.isByACI() && c.colorIndex() != 7)
            return hexColor(AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(c.colorIndex())));
        return hexColor(m_options.foreground);
    }

    Adesk::UInt32 background() const { return m_options.background & 0xFFFFFF; }

    // The stroke-width attribute (with its leading space) of a primitive's outline.
    std::string strokeWidth(const GiPrimitive& primitive) const
    {
        const int weight = primitive.traits.lineWeight;
        if (m_sheet)
        {
            // Millimetres on paper: the line's own weight, else the drawing's default, and no
            // line thinner than a pen draws.
            const int paper = weight >= 0 ? weight : m_options.defaultLineWeight;
            // Hundredths of a millimetre become millimetres: 50 writes 0.5, and a weight of 0 is
            // lifted to 0.09.
            return " stroke-width=\"" + num(std::max(kThinnestLineWeight, paper) / 100.0) + "\"";
        }
        // Inherited weights are negative and share the one-pixel line with weight 0. Above that,
        // 50 gives 0.5 * 96 / 25.4 = 1.89 pixels, while 25 gives 0.94 and is lifted to 1.
        if (weight <= 0)
            return " stroke-width=\"1\"";
        // Hundredths of a millimetre at 96 pixels per inch.
        return " stroke-width=\"" + num(std::max(1.0, weight / 100.0 * 96.0 / 25.4)) + "\"";
    }

private:
    // A reference, not a copy: the options must outlive the Picture.
    const vdhost::GiSvgOptions& m_options;
    double m_minX = 0.0, m_minY = 0.0, m_maxX = 0.0, m_maxY = 0.0;
    double m_scale = 1.0;
    double m_offsetX = 0.0, m_offsetY = 0.0;
    double m_width = 0.0, m_height = 0.0;
    bool m_sheet = false;
};

// True only for a normal along +Z or -Z, where a circle keeps its true shape in plan view. The
// last test refuses a zero normal.
bool inPlan(const AcGeVector3d& normal)
{
    return std::fabs(normal.x) < 1e-9 && std::fabs(normal.y) < 1e-9 && normal.z != 0.0;
}

// The part of the line a + t (b - a), t >= tMin, inside the picture's world box.
bool boxedLine(const Picture& picture, const AcGePoint3d& a, const AcGePoint3d& b, double tMin,
               AcGePoint3d& p, AcGePoint3d& q)
{
    // t counts in lengths of b - a. The interval starts as the whole line or ray and is narrowed
    // by the box in x, then in y; what remains is the part inside.
    double lo = tMin, hi = 1e300;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double start[2] = {a.x, a.y};
    const double boxLo[2] = {picture.minX(), picture.minY()};
    const double boxHi[2] = {picture.maxX(), picture.maxY()};
    for (int axis = 0; axis < 2; ++axis)
    {
        // With no movement along this axis there is no t to solve for, and the division would be
        // by zero: the line lies between these two edges for every t or for none.
        if (d[axis] == 0.0)
        {
            if (start[axis] < boxLo[axis] || start[axis] > boxHi[axis])
                return false;
            continue;
        }
        double t0 = (boxLo[axis] - start[axis]) / d[axis];
        double t1 = (boxHi[axis] - start[axis]) / d[axis];
        // A line running towards smaller coordinates meets the upper edge first; the swap keeps t0
        // the entry and t1 the exit.
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    // Entry after exit is a miss. From (0,0) towards (1,1) with a box of x 0 to 10 and y 20 to 30,
    // x allows t 0 to 10 and y 20 to 30, so lo = 20 exceeds hi = 10. A ray pointing away from the
    // box fails here too.
    if (lo > hi)
        return false;
    p = a + (b - a) * lo;
    q = a + (b - a) * hi;
    return true;
}

// num would write a non-finite value as 0 and pull the shape to a false place, so writeSvg drops
// the whole primitive by this test first.
bool isFinite(const GiPrimitive& primitive)
{
    auto finite = [](const AcGePoint3d& p)
    { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    return std::all_of(primitive.points.begin(), primitive.points.end(), finite) &&
           finite(primitive.center) && std::isfinite(primitive.radius) && std::isfinite(primitive.sweep) &&
           std::isfinite(primitive.height);
}

void writePrimitive(std::ostream& out, const Picture& picture, const GiPrimitive& primitive)
{
    const std::string color = picture.color(primitive);
    // The plain line style, which xlines and rays use as it is; the other shapes take outline,
    // which turns it off for masks and for primitives without an outline.
    const std::string stroke = " stroke=\"" + color + "\"" + picture.strokeWidth(primitive);
    // A mask is filled in the picture's background and has no outline.
    const bool mask = primitive.traits.backgroundFill;
    const std::string fillColor = mask ? hexColor(picture.background()) : color;
    const std::string fill = primitive.filled ? " fill=\"" + fillColor + "\"" : " fill=\"none\"";
    const std::string outline = primitive.outlined && !mask ? stroke : " stroke=\"none\"";

    switch (primitive.kind)
    {
    case GiPrimitive::kCircle:
        if (inPlan(primitive.normal) && !primitive.clipped)
        {
            out << "<circle cx=\"" << num(picture.x(primitive.center.x)) << "\" cy=\""
                << num(picture.y(primitive.center.y)) << "\" r=\"" << num(primitive.radius * picture.scale())
                << "\"" << fill << outline << "/>\n";
            return;
        }
        break;
    case GiPrimitive::kArc:
        // A full turn is refused because its start and end coincide, and SVG draws no arc between
        // equal points; the sampled points draw it instead.
        if (inPlan(primitive.normal) && !primitive.clipped &&
            std::fabs(primitive.sweep) < 2.0 * std::numbers::pi)
        {
            // v is a quarter turn counter-clockwise from u about the normal, so u * cos + v * sin
            // is the direction at the sweep angle; this takes u to have length one. For centre
            // (0,0), radius 2, u along +X, normal +Z and a sweep of pi / 2, the arc runs from
            // (2,0) to (0,2).
            const AcGeVector3d u = primitive.startVector;
            const AcGeVector3d v = primitive.normal.crossProduct(u);
            const AcGePoint3d s = primitive.center + u * primitive.radius;
            const AcGePoint3d e =
                primitive.center +
                (u * std::cos(primitive.sweep) + v * std::sin(primitive.sweep)) * primitive.radius;
            // Counter-clockwise in the world shows counter-clockwise on screen: sweep flag 0.
            const bool counterClockwise = (primitive.sweep > 0.0) == (primitive.normal.z > 0.0);
            const double r = primitive.radius * picture.scale();
            // Two arcs of this radius turn the same way between the end points; the large-arc flag
            // selects the longer one once the sweep passes half a turn.
            out << "<path d=\"M " << num(picture.x(s.x)) << " " << num(picture.y(s.y)) << " A " << num(r)
                << " " << num(r) << " 0 " << (std::fabs(primitive.sweep) > std::numbers::pi ? 1 : 0) << " "
                << (counterClockwise ? 0 : 1) << " " << num(picture.x(e.x)) << " " << num(picture.y(e.y));
            // A sector goes back through the centre before closing, a chord closes straight to the
            // start, and a simple arc stays open.
            if (primitive.arcType == kAcGiArcSector)
                out << " L " << num(picture.x(primitive.center.x)) << " "
                    << num(picture.y(primitive.center.y));
            if (primitive.arcType != kAcGiArcSimple)
                out << " Z";
            out << "\"" << fill << outline << "/>\n";
            return;
        }
        break;
    case GiPrimitive::kText:
    {
        // The length below needs the box corners, so a text without all four is not written.
        if (primitive.points.size() < 4)
            return;
        const AcGePoint3d& origin = primitive.center;
        const double angle =
            std::atan2(primitive.direction.y, primitive.direction.x) * 180.0 / std::numbers::pi;
        // The lower edge of the box is the width the host gave the text. As textLength it makes a
        // viewer stretch or squeeze its own glyphs to that width, even with another face.
        const double length = primitive.points[0].distanceTo(primitive.points[1]) * picture.scale();
        const double px = picture.x(origin.x), py = picture.y(origin.y);
        out << "<text x=\"" << num(px) << "\" y=\"" << num(py) << "\" font-size=\""
            << num(primitive.height * picture.scale()) << "\" font-family=\"" << fontFamily(primitive.font)
            << "\" fill=\"" << color << "\"";
        if (length > 0.0)
            out << " textLength=\"" << num(length) << "\" lengthAdjust=\"spacingAndGlyphs\"";
        // World angles run counter-clockwise and SVG's rotate runs clockwise on screen, so the
        // sign changes: a text at 30 degrees gets rotate(-30). Turning about the text's own origin
        // keeps that point in place.
        if (angle != 0.0)
            out << " transform=\"rotate(" << num(-angle) << " " << num(px) << " " << num(py) << ")\"";
        out << ">" << escapeXml(primitive.text) << "</text>\n";
        return;
    }
    // The radius is one pixel in the picture's units, so the dot keeps its size at any drawing
    // scale.
    case GiPrimitive::kPoint:
        if (!primitive.points.empty())
            out << "<circle cx=\"" << num(picture.x(primitive.points[0].x)) << "\" cy=\""
                << num(picture.y(primitive.points[0].y)) << "\" r=\"" << num(picture.pixel()) << "\" fill=\"" << color
                << "\" stroke=\"none\"/>\n";
        return;
    case GiPrimitive::kXline:
    case GiPrimitive::kRay:
    {
        if (primitive.points.size() < 2)
            return;
        AcGePoint3d p, q;
        // A ray begins at its base point, t = 0; an xline also runs backwards, with -1e300
        // standing for no limit.
        const double tMin = primitive.kind == GiPrimitive::kRay ? 0.0 : -1e300;
        if (boxedLine(picture, primitive.points[0], primitive.points[1], tMin, p, q))
            out << "<line x1=\"" << num(picture.x(p.x)) << "\" y1=\"" << num(picture.y(p.y)) << "\" x2=\""
                << num(picture.x(q.x)) << "\" y2=\"" << num(picture.y(q.y)) << "\"" << stroke << "/>\n";
        return;
    }
    default:
        break;
    }
    // Everything else, and curves that are not exact in the plan: their points.
    if (primitive.points.empty())
        return;
    // A polygon element draws the closing side back to the first point, a polyline does not. A
    // filled shape is an area even when not marked closed.
    const bool area = primitive.closed || primitive.filled;
    out << "<" << (area ? "polygon" : "polyline") << " points=\"" << picture.points(primitive.points) << "\""
        << fill << outline << "/>\n";
}
} // namespace

void vdhost::writeSvg(const GiDisplayList& list, std::ostream& out, const GiSvgOptions& options)
{
    const Picture picture(list, options);
    // Only the outer size carries the unit. The viewBox repeats the same numbers bare, which makes
    // one coordinate unit one millimetre on a sheet and one pixel otherwise.
    const std::string unit = picture.sheet() ? "mm" : "";
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(picture.width()) << unit << "\" height=\""
        << num(picture.height()) << unit << "\" viewBox=\"0 0 " << num(picture.width()) << " "
        << num(picture.height()) << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"" << hexColor(options.background) << "\"/>\n";
    // SVG paints in document order, so the list's order must be kept: a mask hides only what was
    // written before it, and the background rectangle comes ahead of everything.
    for (const GiPrimitive& primitive : list)
        if (isFinite(primitive))
            writePrimitive(out, picture, primitive);
    out << "</svg>\n";
}
