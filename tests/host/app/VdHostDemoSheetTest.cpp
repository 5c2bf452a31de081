// The demo's plan file as a sheet: demo.svg is sized in millimetres at the drawing's output
// scale (its extents, read from the DXF the same run writes, divided by the scale, plus the
// margin), the road's station labels read at least 2 mm high at 100 %, every stroke is a
// lineweight in millimetres of paper (no stroke that a viewer draws at its own width), and every
// text names the face the host draws it in. On the whole demo's sheet the road's alignment is
// its heaviest line, over the corridor's outline, lines, contours, slope strokes and sample
// lines drawn lighter.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vdHostDemoSheetTest
{
namespace
{
// The demo's output scale: drawing units (metres) per millimetre of paper, so that the
// alignment's label texts of 2.5 mm on paper are 15 m in the drawing.
constexpr double kOutputScale = 6.0;
constexpr double kMarginMillimetres = 10.0;

std::string attribute(const std::string& element, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}

double number(const std::string& text)
{
    double value = -1.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The value after a group code in an ASCII DXF's header variable: "$EXTMIN" then " 10", x...
double headerValue(const std::string& dxf, const std::string& variable, const std::string& code)
{
    const size_t at = dxf.find("\n" + variable + "\n");
    if (at == std::string::npos)
        return 0.0;
    std::istringstream in(dxf.substr(at + variable.size() + 2, 200));
    std::string groupCode, value;
    while (std::getline(in, groupCode) && std::getline(in, value))
    {
        groupCode.erase(0, groupCode.find_first_not_of(' '));
        if (groupCode == code)
            return std::stod(value);
    }
    return 0.0;
}

std::vector<std::string> elements(const std::string& svg, const std::string& name)
{
    std::vector<std::string> found;
    for (size_t at = svg.find("<" + name + " "); at != std::string::npos; at = svg.find("<" + name + " ", at + 1))
        found.push_back(svg.substr(at, svg.find('>', at) - at));
    return found;
}

// A stroked element of the sheet: its kind, colour, width (mm) and length on paper (mm; lines,
// polylines and arcs, 0 for the rest).
struct Stroke
{
    std::string kind;
    std::string color;
    double width = 0.0;
    double length = 0.0;
    std::string element;
    // The first and last points of a line, polyline or arc (mm).
    double from[2] = {0.0, 0.0};
    double to[2] = {0.0, 0.0};
};

std::vector<double> numbers(const std::string& text)
{
    std::vector<double> values;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end)
    {
        if (*at == ' ' || *at == ',' || std::isalpha(static_cast<unsigned char>(*at)))
        {
            ++at;
            continue;
        }
        double value = 0.0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            break;
        values.push_back(value);
        at = next;
    }
    return values;
}

// The length of a polyline's points "x,y x,y ...", closed or not.
double pointsLength(const std::string& points, bool closed)
{
    const std::vector<double> v = numbers(points);
    double length = 0.0;
    for (size_t i = 2; i + 1 < v.size(); i += 2)
        length += std::hypot(v[i] - v[i - 2], v[i + 1] - v[i - 1]);
    if (closed && v.size() >= 4)
        length += std::hypot(v[0] - v[v.size() - 2], v[1] - v[v.size() - 1]);
    return length;
}

// The length of an arc path "M x y A r r 0 large sweep x y": the chord's angle at the centre,
// the other way round for a large arc.
double arcLength(const std::string& d)
{
    const std::vector<double> v = numbers(d);
    if (v.size() < 9 || d.find(" A ") == std::string::npos || d.find(" L ") != std::string::npos)
        return 0.0;
    const double r = v[2];
    const double chord = std::hypot(v[7] - v[0], v[8] - v[1]);
    double angle = 2.0 * std::asin(std::min(1.0, chord / (2.0 * r)));
    if (v[4] != 0.0)
        angle = 2.0 * std::numbers::pi - angle;
    return r * angle;
}

std::vector<Stroke> strokes(const std::string& svg)
{
    std::vector<Stroke> found;
    for (const char* kind : {"polyline", "polygon", "path", "circle", "line"})
        for (const std::string& element : elements(svg, kind))
        {
            const std::string width = attribute(element, "stroke-width");
            if (width.empty() || attribute(element, "stroke") == "none")
                continue;
            Stroke stroke{kind, attribute(element, "stroke"), number(width), 0.0, element};
            std::vector<double> ends;
            if (stroke.kind == "polyline" || stroke.kind == "polygon")
            {
                stroke.length = pointsLength(attribute(element, "points"), stroke.kind == "polygon");
                ends = numbers(attribute(element, "points"));
            }
            else if (stroke.kind == "path")
            {
                stroke.length = arcLength(attribute(element, "d"));
                ends = numbers(attribute(element, "d"));
            }
            else if (stroke.kind == "line")
                for (const char* name : {"x1", "y1", "x2", "y2"})
                    ends.push_back(number(attribute(element, name)));
            if (ends.size() >= 4)
            {
                stroke.from[0] = ends[0];
                stroke.from[1] = ends[1];
                stroke.to[0] = ends[ends.size() - 2];
                stroke.to[1] = ends[ends.size() - 1];
            }
            stroke.length = stroke.kind == "line" ? std::hypot(stroke.to[0] - stroke.from[0], stroke.to[1] - stroke.from[1])
                                                  : stroke.length;
            found.push_back(stroke);
        }
    return found;
}

// The demo's alignment draws its tangents red, its clothoids magenta and its curves blue.
bool alignmentColor(const std::string& color)
{
    return color == "#ff0000" || color == "#ff00ff" || color == "#0000ff";
}

// The road's plan from the drawing's origin: tangents 250, 350 and 300 m, clothoids 2 x 120 and
// 2 x 100 m, curves 300 and 220 m; nine elements, 1860 m in all.
constexpr int kRoadElements = 9;
constexpr double kRoadLength = 1860.0;

// The alignment's elements on the sheet: the strokes in its colours that run end to end from
// the sheet's point of the drawing's origin (found from the drawing's extents in the DXF).
std::vector<Stroke> roadStrokes(const std::vector<Stroke>& all, const std::string& dxf)
{
    double at[2] = {kMarginMillimetres + (0.0 - headerValue(dxf, "$EXTMIN", "10")) / kOutputScale,
                    kMarginMillimetres + (headerValue(dxf, "$EXTMAX", "20") - 0.0) / kOutputScale};
    std::vector<Stroke> road;
    std::vector<bool> taken(all.size(), false);
    for (bool more = true; more;)
    {
        more = false;
        for (size_t i = 0; i < all.size() && !more; ++i)
        {
            const Stroke& s = all[i];
            if (taken[i] || !alignmentColor(s.color))
                continue;
            const bool forward = std::hypot(s.from[0] - at[0], s.from[1] - at[1]) < 0.02;
            const bool backward = std::hypot(s.to[0] - at[0], s.to[1] - at[1]) < 0.02;
            if (!forward && !backward)
                continue;
            taken[i] = more = true;
            road.push_back(s);
            at[0] = forward ? s.to[0] : s.from[0];
            at[1] = forward ? s.to[1] : s.from[1];
        }
    }
    return road;
}

// Every stroke is a lineweight in millimetres that a viewer draws as it stands: no stroke left
// to the viewer's pixels, none thinner than 0.09 mm. The alignment's nine elements run the
// road's length at the scale, at least 0.35 mm wide and at least as wide as nine strokes in ten
// of the sheet. Answers the alignment's narrowest width.
double checkStrokes(const std::string& svg, const std::string& dxf)
{
    EXPECT_EQ(svg.find("vector-effect"), std::string::npos);
    EXPECT_EQ(svg.find("non-scaling-stroke"), std::string::npos);
    static const std::set<double> lineweights = {0.09, 0.13, 0.15, 0.18, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.53,
                                                 0.6,  0.7,  0.8,  0.9,  1.0, 1.06, 1.2, 1.4, 1.58, 2.0, 2.11};
    const std::vector<Stroke> all = strokes(svg);
    EXPECT_GT(all.size(), 0u);
    for (const Stroke& stroke : all)
        EXPECT_TRUE(lineweights.count(stroke.width)) << stroke.element;

    const std::vector<Stroke> road = roadStrokes(all, dxf);
    EXPECT_EQ(road.size(), size_t(kRoadElements));
    double length = 0.0, width = road.empty() ? 0.0 : 1e9;
    for (const Stroke& stroke : road)
    {
        length += stroke.length;
        width = std::min(width, stroke.width);
    }
    EXPECT_NEAR(length, kRoadLength / kOutputScale, 0.005 * kRoadLength / kOutputScale);
    EXPECT_GE(width, 0.35);
    const auto wider = std::count_if(all.begin(), all.end(), [&](const Stroke& s) { return s.width > width; });
    EXPECT_LE(double(wider), 0.1 * double(all.size())) << wider << " of " << all.size() << " wider than " << width;
    return width;
}

// The widths (mm) of the strokes of a colour, and how many there are.
std::set<double> widthsOf(const std::vector<Stroke>& all, const std::string& color, int& count)
{
    std::set<double> widths;
    count = 0;
    for (const Stroke& stroke : all)
        if (stroke.color == color)
        {
            widths.insert(stroke.width);
            ++count;
        }
    return widths;
}

std::string demoCommand(const std::filesystem::path& modules, const std::filesystem::path& out,
                        const std::filesystem::path& log)
{
    return "VD_MODULE_DIR='" + modules.string() + "' '" + std::string(VD_HOST_PROGRAM) + "' demo '" + out.string() +
           "' >'" + log.string() + "' 2>&1";
}

TEST(VdHostDemoSheet, ThePlanIsASheetAtTheDrawingsScale)
{
    TempFolder folder("vd-host-sheet");
    // The road alone: the modules up to the alignments module.
    const std::filesystem::path modules = folder / "modules";
    std::filesystem::create_directories(modules);
    const std::set<std::string> road = {"VdMathematics10.arx", "VdBase10.arx", "VdUtilities10.arx",
                                        "VdObjects10.dbx",     "VdStyles10.dbx", "VdAlgObjects10.dbx"};
    for (const auto& entry : std::filesystem::directory_iterator(VD_MODULE_DIR))
    {
        const std::string name = entry.path().filename().string();
        if (road.count(name) || entry.path().extension() == ".so")
            std::filesystem::create_symlink(entry.path(), modules / name);
    }
    const std::filesystem::path out = folder / "out";
    const std::string command = demoCommand(modules, out, folder / "stdout");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFileBytes(folder / "stdout");
    const std::string svg = readFileBytes(out / "demo.svg");
    const std::string dxf = readFileBytes(out / "demo.dxf");

    // The size in millimetres: the drawing's extents at the scale, the margin about them; the
    // view box in the same millimetres.
    const std::vector<std::string> root = elements(svg, "svg");
    ASSERT_EQ(root.size(), 1u);
    const std::string width = attribute(root[0], "width"), height = attribute(root[0], "height");
    ASSERT_TRUE(width.ends_with("mm") && height.ends_with("mm")) << root[0];
    const double w = number(width), h = number(height);
    const double spanX = headerValue(dxf, "$EXTMAX", "10") - headerValue(dxf, "$EXTMIN", "10");
    const double spanY = headerValue(dxf, "$EXTMAX", "20") - headerValue(dxf, "$EXTMIN", "20");
    ASSERT_GT(spanX, 100.0);
    EXPECT_NEAR(w, spanX / kOutputScale + 2 * kMarginMillimetres, 0.01);
    EXPECT_NEAR(h, spanY / kOutputScale + 2 * kMarginMillimetres, 0.01);
    std::ostringstream box;
    box << "0 0 " << width.substr(0, width.size() - 2) << " " << height.substr(0, height.size() - 2);
    EXPECT_EQ(attribute(root[0], "viewBox"), box.str());

    // The station labels ("ПК 12", "12+00.00") at 100 %: at least 2 mm on the sheet. Every text
    // names the face the host draws line fonts in.
    static const std::regex station("^(ПК \\d+|\\d+\\+\\d\\d(\\.\\d+)?)$");
    double smallest = 1e9, smallestStation = 1e9;
    int stations = 0;
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1))
    {
        const size_t close = svg.find('>', at);
        const std::string element = svg.substr(at, close - at);
        const std::string text = svg.substr(close + 1, svg.find("</text>", close) - close - 1);
        const double size = number(attribute(element, "font-size"));
        EXPECT_EQ(attribute(element, "font-family"), "DejaVu Sans") << element;
        smallest = std::min(smallest, size);
        if (std::regex_match(text, station))
        {
            ++stations;
            smallestStation = std::min(smallestStation, size);
        }
    }
    EXPECT_GT(stations, 10);
    EXPECT_GE(smallestStation, 2.0);
    std::printf("demo.svg: %s x %s, smallest text %.2f mm, smallest station label %.2f mm\n", width.c_str(),
                height.c_str(), smallest, smallestStation);

    const double alignment = checkStrokes(svg, dxf);
    std::printf("demo.svg (the road alone): the alignment %.2f mm\n", alignment);
}

// The whole demo's sheet: the road's alignment over its corridor. The corridor surface's outline,
// lines and contours, its side slopes' strokes, the sample lines that cut the road and the
// design sections drawn across it (black, as every other black line), each in the colour the
// demo gives it, are all on the sheet and all lighter than the alignment.
TEST(VdHostDemoSheet, TheRoadIsTheHeaviestLineOverItsCorridor)
{
    TempFolder folder("vd-host-sheet-all");
    const std::filesystem::path out = folder / "out";
    const int status = std::system(demoCommand(VD_MODULE_DIR, out, folder / "stdout").c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFileBytes(folder / "stdout");
    const std::string svg = readFileBytes(out / "demo.svg");
    const double road = checkStrokes(svg, readFileBytes(out / "demo.dxf"));

    const std::vector<Stroke> all = strokes(svg);
    const struct
    {
        const char* what;
        const char* color;
    } lighter[] = {{"corridor outline", "#6987d7"},      {"corridor lines", "#8ca5e1"},
                   {"contours", "#dcb46e"},              {"major contours", "#c89146"},
                   {"slope strokes", "#6eaf64"},         {"sample lines", "#b0b0b0"},
                   {"design sections across the road", "#000000"}};
    std::string widths;
    for (const auto& line : lighter)
    {
        SCOPED_TRACE(line.what);
        int count = 0;
        const std::set<double> found = widthsOf(all, line.color, count);
        ASSERT_FALSE(found.empty());
        EXPECT_LT(*found.rbegin(), road);
        char text[128];
        std::snprintf(text, sizeof text, ", %s %.2f-%.2f mm (%d)", line.what, *found.begin(), *found.rbegin(), count);
        widths += text;
    }
    std::printf("demo.svg: %zu strokes, the alignment %.2f mm%s\n", all.size(), road, widths.c_str());
}
} // namespace
} // namespace vdHostDemoSheetTest
