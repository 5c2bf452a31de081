/*
 * Records shapes and texts through a GiTestDrawable and a GiDisplayContext into a GiDisplayList,
 * has writeSvg turn the list into text, and reads that text back with a small XML reader to
 * compare places, colours and widths. In the tests that draw, onWorldDraw must be set before
 * context.draw, since the list is filled during that call and only then written. Parsed elements
 * keep document order, so find picks the nth shape of a kind by the order of writing. Expected
 * values are mostly compared as exact strings, so they pin the number format as well as the
 * geometry.
 */
#include "GiTestDrawable.h"

#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace giSvgWriterTest
{
namespace
{
// A small XML reader for the writer's output: elements with attributes and text, checked for
// balanced tags. Enough to read the picture back; any malformed input fails the test.
struct XmlElement
{
    std::string name;
    std::map<std::string, std::string> attributes;
    // Decoded text from the start tag up to the next '<'; text that follows a child element is not
    // kept.
    std::string text;
    // Number of elements still open when this one starts: 0 for the root.
    int depth = 0;
};

// Decodes in one pass from left to right and never looks at its own output again, so "&amp;lt;"
// gives "&lt;" and not "<". Numeric references are not decoded and come through as they stand.
std::string unescape(const std::string& text)
{
    static const std::pair<const char*, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();)
    {
        bool matched = false;
        for (const auto& [entity, c] : entities)
        {
            const std::string e(entity);
            if (text.compare(i, e.size(), e) == 0)
            {
                out += c;
                i += e.size();
                matched = true;
                break;
            }
        }
        // No entity starts here, so one character is copied and i moves on; a lone '&' therefore
        // passes through and cannot stall the loop.
        if (!matched)
            out += text[i++];
    }
    return out;
}

// Appends to elements without clearing it, and on false leaves what was read so far. Text without
// a tag gives true and no elements, so callers still have to check that the element they want is
// there. A bare '>' inside an attribute value would end the tag early.
bool parseXml(const std::string& xml, std::vector<XmlElement>& elements)
{
    // Indexes rather than pointers, because push_back on elements may move the elements already
    // stored.
    std::vector<std::size_t> open; // indexes of elements not yet closed
    std::size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos)
    {
        if (xml.compare(i, 2, "<?") == 0)
        {
            // Leaves i on the "?>", which holds no '<', so the next search carries on behind the
            // declaration.
            i = xml.find("?>", i);
            if (i == std::string::npos)
                return false;
            continue;
        }
        const std::size_t end = xml.find('>', i);
        if (end == std::string::npos)
            return false;
        std::string tag = xml.substr(i + 1, end - i - 1);
        if (!tag.empty() && tag[0] == '/')
        {
            // A closing tag must name the innermost open element, so "<a><b></a>" is refused, as
            // is a closing tag with nothing open.
            if (open.empty() || elements[open.back()].name != tag.substr(1))
                return false;
            XmlElement& closing = elements[open.back()];
            open.pop_back();
            (void)closing;
            i = end + 1;
            continue;
        }
        // The slash comes off before the tag is split; otherwise "<rect/>" would be named "rect/".
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        if (selfClosing)
            tag.pop_back();
        XmlElement element;
        element.depth = static_cast<int>(open.size());
        std::size_t at = tag.find(' ');
        // Without a space, at is npos: the whole tag is the name and the attribute loop is
        // skipped.
        element.name = tag.substr(0, at);
        while (at != std::string::npos)
        {
            const std::size_t eq = tag.find('=', at);
            // Nothing but blanks left, as in a tag ending in " /", also ends the loop here.
            if (eq == std::string::npos)
                break;
            const std::string key =
                tag.substr(tag.find_first_not_of(' ', at), eq - tag.find_first_not_of(' ', at));
            // If '=' is the last character, this reads the string's terminating null and the tag
            // is refused.
            if (tag[eq + 1] != '"')
                return false;
            // The value starts at eq + 2, behind the opening quote. For x="70", eq is 1 and close
            // is 5, so its length is 5 - 1 - 2 = 2. Jumping to the closing quote keeps spaces and
            // '=' inside a value, as in a points list, from splitting it.
            const std::size_t close = tag.find('"', eq + 2);
            if (close == std::string::npos)
                return false;
            element.attributes[key] = unescape(tag.substr(eq + 2, close - eq - 2));
            at = close + 1 < tag.size() ? close + 1 : std::string::npos;
        }
        elements.push_back(element);
        // Only an element with a closing tag to come is pushed; a self-closing one would stay open
        // and make the final check fail.
        if (!selfClosing)
        {
            open.push_back(elements.size() - 1);
            const std::size_t next = xml.find('<', end);
            if (next != std::string::npos)
                elements.back().text = unescape(xml.substr(end + 1, next - end - 1));
        }
        i = end + 1;
    }
    // An element still open at the end of the text makes the document malformed.
    return open.empty();
}

// Counts nth down only on a name match, because && tests the name first: with nth = 1 the first
// match lowers it to 0 and the second is returned. Gives null when there are too few. The pointer
// goes into elements and lasts only while that vector is unchanged.
const XmlElement* find(const std::vector<XmlElement>& elements, const std::string& name, int nth = 0)
{
    for (const XmlElement& e : elements)
        if (e.name == name && nth-- == 0)
            return &e;
    return nullptr;
}
} // namespace

// Puts five kinds of primitive into one list and changes the traits between them, so the expected
// colours and widths show which traits were in force when a shape was recorded.
TEST(GiSvgWriterTest, PictureReadsBackWithPlacesColoursAndText)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    const AcDbObjectId greenLayer = giTestId(2);
    AcGiTextStyle style;
    style.setTextSize(0.5);
    GiTestDrawable drawable;
    drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
    {
        AcGiWorldGeometry& g = wd->geometry();
        AcGiSubEntityTraits& traits = wd->subEntityTraits();
        traits.setFillType(kAcGiFillAlways);
        // 10, 20, 30 is 0a, 14, 1e in hexadecimal, the fill expected below.
        traits.setTrueColor(AcCmEntityColor(10, 20, 30));
        const AcGePoint3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        g.polygon(4, square);
        traits.setFillType(kAcGiFillNever);
        // Colour index 1 is red. The resolver below never answers red, so the expected #ff0000
        // cannot have come from it.
        traits.setColor(1);
        traits.setLineWeight(AcDb::kLnWt100);
        g.circularArc(AcGePoint3d(5, 5, 0), 5.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                      std::numbers::pi / 2);
        // 256 is ByLayer: the list holds no colour of its own for these shapes, and the resolver
        // answers green for greenLayer.
        traits.setColor(256);
        traits.setLayer(greenLayer);
        traits.setLineWeight(AcDb::kLnWtByLayer);
        const AcGePoint3d diagonal[] = {{0, 0, 0}, {10, 10, 0}};
        g.polyline(2, diagonal);
        // Endless in both directions; the second point only gives the direction. It must not
        // stretch the picture, or the places of the other shapes would shift.
        g.xline(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0));
        // '<' and '&' have to be escaped in the output and the Cyrillic letter written as UTF-8. A
        // length of -1 takes the string up to its terminating null.
        g.text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A<B & \x0416", -1, false,
               style);
    };
    context.draw(&drawable);

    vdhost::GiSvgOptions options;
    options.width = 220;
    options.height = 120;
    // Leaves 220 - 20 = 200 by 120 - 20 = 100 pixels. The height allows the smaller scale, 100 /
    // 10 = 10, and the 100 pixels of width left over are halved, which puts world x = 0 at 10 + 50
    // = 60.
    options.margin = 10;
    int resolved = 0;
    options.resolveColor = [&](const vdhost::GiPrimitive& primitive) -> Adesk::UInt32
    {
        // Counted to show that the writer asks at all; how often it asks is left open.
        ++resolved;
        return primitive.traits.layer == greenLayer ? 0x00FF00 : 0x123456;
    };
    std::ostringstream out;
    vdhost::writeSvg(list, out, options);

    std::vector<XmlElement> elements;
    ASSERT_TRUE(parseXml(out.str(), elements)) << out.str();
    const XmlElement* svg = find(elements, "svg");
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->depth, 0);
    EXPECT_EQ(svg->attributes.at("width"), "220");
    EXPECT_EQ(svg->attributes.at("height"), "120");

    // 10 x 10 world units fit 200 x 100 pixels at 10 pixels a unit, centred: world (0, 0) is
    // pixel (60, 110) and world (10, 10) pixel (160, 10).
    const XmlElement* polygon = find(elements, "polygon");
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->attributes.at("points"), "60,110 160,110 160,10 60,10");
    EXPECT_EQ(polygon->attributes.at("fill"), "#0a141e");

    // The quarter arc from world (10, 5) to (5, 10), counter-clockwise: sweep flag 0.
    const XmlElement* arc = find(elements, "path");
    ASSERT_NE(arc, nullptr);
    // World y grows upwards and pixel y downwards, so y = 5 is at 110 - 50 = 60. The radius of 5
    // units is 50 pixels.
    EXPECT_EQ(arc->attributes.at("d"), "M 160 60 A 50 50 0 0 0 110 10");
    EXPECT_EQ(arc->attributes.at("stroke"), "#ff0000");
    EXPECT_EQ(arc->attributes.at("stroke-width"), "3.78"); // 1 mm at 96 pixels per inch

    const XmlElement* line = find(elements, "polyline");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->attributes.at("points"), "60,110 160,10");
    EXPECT_EQ(line->attributes.at("stroke"), "#00ff00");
    // A ByLayer lineweight carries no width of its own and is drawn one pixel wide.
    EXPECT_EQ(line->attributes.at("stroke-width"), "1");
    EXPECT_GE(resolved, 1);

    // The xline across the whole picture's drawing.
    const XmlElement* xline = find(elements, "line");
    ASSERT_NE(xline, nullptr);
    // Cut to the extents of the other shapes, pixels 60 to 160, and not to the full 220 pixels of
    // the page.
    EXPECT_EQ(xline->attributes.at("x1"), "60");
    EXPECT_EQ(xline->attributes.at("x2"), "160");
    EXPECT_EQ(xline->attributes.at("y1"), "60");

    const XmlElement* text = find(elements, "text");
    ASSERT_NE(text, nullptr);
    // The reader has already decoded the entities, so this compares with the string as drawn.
    EXPECT_EQ(text->text, "A<B & \xD0\x96"); // UTF-8 of U+0416
    // World (1, 1) is 60 + 10 = 70 across and 110 - 10 = 100 down; the text size of 0.5 units is 5
    // pixels.
    EXPECT_EQ(text->attributes.at("x"), "70");
    EXPECT_EQ(text->attributes.at("y"), "100");
    EXPECT_EQ(text->attributes.at("font-size"), "5");
    // A line font is drawn in the face the host maps it to, which a viewer has.
    EXPECT_EQ(text->attributes.at("font-family"), "DejaVu Sans");
}

// As a sheet the picture is paper at the plot scale: 1000 x 500 drawing units at 5 units to the
// millimetre are 200 x 100 mm, 10 mm of margin about them; a text 12.5 units high is 2.5 mm; a
// lineweight of 0.50 mm strokes 0.5 wide, a line without one the default 0.25 mm; each font
// names the DejaVu face it maps to.
TEST(GiSvgWriterTest, ASheetIsPaperAtThePlotScale)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    struct FontRow
    {
        const wchar_t* font;
        bool typeface; // a TrueType typeface, else a line-font file
        const char* family;
    };
    // The texts are drawn in row order, so row i is checked against the i-th text element.
    const FontRow fonts[] = {{L"txt.shx", false, "DejaVu Sans"},
                             {L"eskd1.shx", false, "DejaVu Sans"},
                             {L"unknown.shx", false, "DejaVu Sans"},
                             {L"", false, "DejaVu Sans"},
                             {L"Arial", true, "DejaVu Sans"},
                             {L"Times New Roman", true, "DejaVu Serif"},
                             {L"Courier New", true, "DejaVu Sans Mono"},
                             {L"Arial Narrow", true, "DejaVu Sans Condensed"}};
    GiTestDrawable drawable;
    drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
    {
        AcGiWorldGeometry& g = wd->geometry();
        AcGiSubEntityTraits& traits = wd->subEntityTraits();
        traits.setLineWeight(AcDb::kLnWt050);
        // These three points fix the extents at 1000 x 500, from which the sheet size follows:
        // 1000 / 5 + 2 * 10 = 220 and 500 / 5 + 2 * 10 = 120.
        const AcGePoint3d frame[] = {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}};
        g.polyline(3, frame);
        traits.setLineWeight(AcDb::kLnWtByLwDefault);
        const AcGePoint3d diagonal[] = {{0, 0, 0}, {1000, 500, 0}};
        g.polyline(2, diagonal);
        // Eight rows run from y = 50 to 400, inside the frame's height of 500, so the texts do not
        // enlarge the sheet.
        double y = 50.0;
        for (const FontRow& row : fonts)
        {
            AcGiTextStyle style;
            style.setTextSize(12.5);
            if (row.typeface)
                style.setFont(row.font, false, false, 0, 0);
            else
                style.setFileName(row.font);
            g.text(AcGePoint3d(100, y, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"12+00", -1, false, style);
            y += 50.0;
        }
    };
    context.draw(&drawable);

    vdhost::GiSvgOptions options;
    options.sheetScale = 5.0;
    options.sheetMargin = 10.0;
    std::ostringstream out;
    vdhost::writeSvg(list, out, options);

    std::vector<XmlElement> elements;
    ASSERT_TRUE(parseXml(out.str(), elements)) << out.str();
    const XmlElement* svg = find(elements, "svg");
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->attributes.at("width"), "220mm");
    EXPECT_EQ(svg->attributes.at("height"), "120mm");
    // The viewBox has the same numbers as the size in millimetres, so one user unit is one
    // millimetre and the stroke widths and font sizes below can be read as such.
    EXPECT_EQ(svg->attributes.at("viewBox"), "0 0 220 120");

    // World (0, 0) is (10, 110) mm on the sheet, (1000, 500) is (210, 10).
    const XmlElement* frame = find(elements, "polyline");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->attributes.at("points"), "10,110 210,110 210,10");
    EXPECT_EQ(frame->attributes.at("stroke-width"), "0.5");
    // A vector-effect could hold the stroke at a fixed width on the screen; without one the stroke
    // scales with the paper.
    EXPECT_EQ(frame->attributes.count("vector-effect"), 0u);
    const XmlElement* diagonal = find(elements, "polyline", 1);
    ASSERT_NE(diagonal, nullptr);
    EXPECT_EQ(diagonal->attributes.at("stroke-width"), "0.25");
    EXPECT_EQ(diagonal->attributes.count("vector-effect"), 0u);

    for (size_t i = 0; i < std::size(fonts); ++i)
    {
        SCOPED_TRACE(i);
        const XmlElement* text = find(elements, "text", int(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->attributes.at("font-size"), "2.5");
        // 10 mm of margin plus 100 / 5 = 20 mm.
        EXPECT_EQ(text->attributes.at("x"), "30");
        EXPECT_EQ(text->attributes.at("font-family"), fonts[i].family);
    }
}

// On a sheet every stroke is a width on paper in millimetres, whatever the viewer: a lineweight
// its own width down to the thinnest pen (0.09 mm), a line without one (ByLayer or ByBlock left
// unresolved, or the default) the drawing's default lineweight, and that too no thinner than a
// pen. Lines, arcs, circles and xlines alike; a picture in pixels keeps its pixel widths.
TEST(GiSvgWriterTest, ASheetStrokesEveryLineInMillimetres)
{
    struct Case
    {
        AcDb::LineWeight weight;
        AcDb::LineWeight defaultWeight;
        const char* width;
    };
    // Weights are hundredths of a millimetre, so kLnWt013 gives 0.13 and kLnWt005 is raised to
    // 0.09. The last row has a weight of its own, which the default of 0 must not touch.
    const Case cases[] = {
        {AcDb::kLnWt000, AcDb::kLnWt025, "0.09"},      {AcDb::kLnWt005, AcDb::kLnWt025, "0.09"},
        {AcDb::kLnWt009, AcDb::kLnWt025, "0.09"},      {AcDb::kLnWt013, AcDb::kLnWt025, "0.13"},
        {AcDb::kLnWt053, AcDb::kLnWt025, "0.53"},      {AcDb::kLnWt211, AcDb::kLnWt025, "2.11"},
        {AcDb::kLnWtByLayer, AcDb::kLnWt025, "0.25"},  {AcDb::kLnWtByBlock, AcDb::kLnWt025, "0.25"},
        {AcDb::kLnWtByLwDefault, AcDb::kLnWt025, "0.25"}, {AcDb::kLnWtByLwDefault, AcDb::kLnWt040, "0.4"},
        {AcDb::kLnWtByLayer, AcDb::kLnWt000, "0.09"},  {AcDb::kLnWt060, AcDb::kLnWt000, "0.6"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.weight));
        SCOPED_TRACE(int(c.defaultWeight));
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        GiTestDrawable drawable;
        drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
        {
            AcGiWorldGeometry& g = wd->geometry();
            wd->subEntityTraits().setLineWeight(c.weight);
            // The diagonal sets the extents at 100 x 50; the arc and circle lie inside them and
            // the xline runs through the middle.
            const AcGePoint3d line[] = {{0, 0, 0}, {100, 50, 0}};
            g.polyline(2, line);
            g.circularArc(AcGePoint3d(50, 25, 0), 10.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0);
            g.circle(AcGePoint3d(50, 25, 0), 5.0, AcGeVector3d::kZAxis);
            g.xline(AcGePoint3d(0, 25, 0), AcGePoint3d(1, 25, 0));
        };
        context.draw(&drawable);

        vdhost::GiSvgOptions options;
        options.sheetScale = 1.0;
        options.defaultLineWeight = c.defaultWeight;
        std::ostringstream out;
        vdhost::writeSvg(list, out, options);
        std::vector<XmlElement> elements;
        ASSERT_TRUE(parseXml(out.str(), elements)) << out.str();
        // Counted so that a shape written without a stroke fails the test instead of being
        // skipped: the polyline, arc, circle and xline make four.
        int strokes = 0;
        for (const XmlElement& e : elements)
        {
            if (!e.attributes.count("stroke") || e.attributes.at("stroke") == "none")
                continue;
            ++strokes;
            EXPECT_EQ(e.attributes.at("stroke-width"), c.width) << e.name;
            EXPECT_EQ(e.attributes.count("vector-effect"), 0u) << e.name;
        }
        EXPECT_EQ(strokes, 4);

        // The same list in pixels: a weight at 96 pixels per inch, at least one pixel; no
        // weight of its own, one pixel.
        std::ostringstream pixels;
        vdhost::writeSvg(list, pixels);
        std::vector<XmlElement> pixelElements;
        ASSERT_TRUE(parseXml(pixels.str(), pixelElements));
        const XmlElement* line = find(pixelElements, "polyline");
        ASSERT_NE(line, nullptr);
        // ByLayer, ByBlock and the default are negative and kLnWt000 is 0, so they all expect one
        // pixel. A weight of 0.13 mm would be 0.49 pixels and is raised to 1; 2.11 mm gives about
        // 7.97. The tolerance below allows for rounding to three decimals in the text.
        const double expected = c.weight > 0 ? std::max(1.0, static_cast<int>(c.weight) / 100.0 * 96.0 / 25.4) : 1.0;
        EXPECT_NEAR(std::stod(line->attributes.at("stroke-width")), expected, 0.0005);
    }
}

// No shape gives any extents here, yet the default options must still lead to a well-formed
// document.
TEST(GiSvgWriterTest, EmptyListGivesAnEmptyPicture)
{
    vdhost::GiDisplayList list;
    std::ostringstream out;
    vdhost::writeSvg(list, out);
    std::vector<XmlElement> elements;
    ASSERT_TRUE(parseXml(out.str(), elements));
    ASSERT_EQ(elements.size(), 2u); // the picture and its background
    EXPECT_EQ(elements[1].name, "rect");
    EXPECT_EQ(elements[1].attributes.at("fill"), "#ffffff");
}

TEST(GiSvgWriterTest, ArcDirectionSetsTheSweepFlag)
{
    // Over the top from left to right is clockwise (flag 1); from right to left counter-
    // clockwise (flag 0). The picture fits x -1..1 into 200 pixels: radius 100 pixels.
    struct Case
    {
        AcGePoint3d start, end;
        // How the path data must begin, and the arc command with its radii, rotation, large-arc
        // flag, sweep flag and end x. The y values are not checked.
        const char *from, *arc;
    } cases[] = {
        {{-1, 0, 0}, {1, 0, 0}, "M 10 ", " A 100 100 0 0 1 210 "},
        {{1, 0, 0}, {-1, 0, 0}, "M 210 ", " A 100 100 0 0 0 10 "},
    };
    for (const Case& c : cases)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        GiTestDrawable drawable;
        // Both cases pass through the same top point (0, 1), so only the order of the ends sets
        // the direction.
        drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
        { wd->geometry().circularArc(c.start, AcGePoint3d(0, 1, 0), c.end); };
        context.draw(&drawable);
        vdhost::GiSvgOptions options;
        // The margin stays at its default; the expected x of 10 and 210 rely on that being 10.
        options.width = 220;
        options.height = 120;
        std::ostringstream out;
        vdhost::writeSvg(list, out, options);
        std::vector<XmlElement> elements;
        ASSERT_TRUE(parseXml(out.str(), elements));
        const XmlElement* arc = find(elements, "path");
        ASSERT_NE(arc, nullptr);
        const std::string& d = arc->attributes.at("d");
        // rfind with position 0 can only match at the start, so this is a test for a prefix.
        EXPECT_EQ(d.rfind(c.from, 0), 0u) << d;
        EXPECT_NE(d.find(c.arc), std::string::npos) << d;
    }
}

TEST(GiSvgWriterTest, ControlCharactersAndNonFiniteGeometryStayOutOfTheDocument)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    AcGiTextStyle style;
    GiTestDrawable drawable;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    drawable.onWorldDraw = [&](AcGiWorldDraw* wd)
    {
        AcGiWorldGeometry& g = wd->geometry();
        const AcGePoint3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        g.polygon(4, square);
        // Bad points, first and later in the list: they must neither draw nor move the picture.
        const AcGePoint3d badFirst[] = {{nan, 0, 0}, {5, 5, 0}};
        g.polyline(2, badFirst);
        // The second point has a finite y of 100: if it counted towards the extents, the square
        // would shrink.
        const AcGePoint3d badLater[] = {{5, 5, 0}, {inf, 100, 0}};
        g.polyline(2, badLater);
        g.circle(AcGePoint3d(5, 5, 0), nan, AcGeVector3d::kZAxis);
        g.circularArc(AcGePoint3d(5, 5, 0), 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, nan);
        // The literal is split because a hexadecimal escape takes in all the hex digits that
        // follow: "\x01b" would be a single character. XML 1.0 does not allow U+0001, U+001F and
        // U+FFFE, but does allow the tab.
        g.text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
               L"a\x01"
               L"b\x1F\t\xFFFE",
               -1, false, style);
    };
    context.draw(&drawable);

    vdhost::GiSvgOptions options;
    options.width = 120;
    options.height = 120;
    options.margin = 10;
    std::ostringstream out;
    vdhost::writeSvg(list, out, options);
    const std::string svg = out.str();
    std::vector<XmlElement> elements;
    ASSERT_TRUE(parseXml(svg, elements)) << svg;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and fail
    // the comparison.
    for (const char c : svg)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') << int(c);
    EXPECT_EQ(svg.find("\xEF\xBF\xBE"), std::string::npos); // U+FFFE
    const XmlElement* text = find(elements, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "a\xEF\xBF\xBD"
                          "b\xEF\xBF\xBD\t\xEF\xBF\xBD"); // U+FFFD for each
    const XmlElement* polygon = find(elements, "polygon");
    ASSERT_NE(polygon, nullptr);
    // Just the square at 100 / 10 = 10 pixels a unit, as if the bad shapes had not been drawn.
    EXPECT_EQ(polygon->attributes.at("points"), "10,110 110,110 110,10 10,10");
    // One bad point drops the whole polyline; the good point next to it leaves no trace.
    EXPECT_EQ(find(elements, "polyline"), nullptr);
    EXPECT_EQ(find(elements, "circle"), nullptr);
    EXPECT_EQ(find(elements, "path"), nullptr);
}
} // namespace giSvgWriterTest
