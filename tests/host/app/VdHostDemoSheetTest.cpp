// The demo's plan file as a sheet: demo.svg is sized in millimetres at the drawing's output
// scale (its extents, read from the DXF the same run writes, divided by the scale, plus the
// margin), the road's station labels read at least 2 mm high at 100 %, every stroke is a
// lineweight on paper or a hairline that stays thin under zoom, and every text names the face
// the host draws it in.

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    const std::string command = "VD_MODULE_DIR='" + modules.string() + "' '" + std::string(VD_HOST_PROGRAM) +
                                "' demo '" + out.string() + "' >'" + (folder / "stdout").string() + "' 2>&1";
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

    // Strokes: a lineweight's width in millimetres, or a hairline of one device pixel.
    const std::set<double> lineweights = {0.05, 0.09, 0.13, 0.15, 0.18, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.53,
                                          0.6,  0.7,  0.8,  0.9,  1.0,  1.06, 1.2, 1.4, 1.58, 2.0, 2.11};
    int strokes = 0, hairlines = 0;
    for (const char* kind : {"polyline", "polygon", "path", "circle", "line"})
        for (const std::string& element : elements(svg, kind))
        {
            const std::string stroke = attribute(element, "stroke-width");
            if (stroke.empty())
                continue;
            ++strokes;
            if (attribute(element, "vector-effect") == "non-scaling-stroke")
            {
                ++hairlines;
                EXPECT_EQ(stroke, "1") << element;
            }
            else
                EXPECT_TRUE(lineweights.count(number(stroke))) << element;
        }
    EXPECT_GT(strokes, 0);
    EXPECT_GT(hairlines, 0);
}
} // namespace
} // namespace vdHostDemoSheetTest
