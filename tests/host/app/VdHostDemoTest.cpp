// The host program's demo over the build's modules, as an engineer reads its outputs: no two
// texts of the plan overlap, the profile picture stands alone on white, the corridor's section
// picture is its view alone with the ground and the design section in it, the corridor's plan
// picture and the volume table (its rows add up, their volumes are the average end areas over
// 20 m, the totals are the sums) with the compute object and its sections in the saved drawing,
// and a module folder without the alignments module (or without it and the profiles module)
// still gives a drawing: the host's sample plan, with a notice.


#include "TempFolder.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vdHostDemoTest
{
using ::testing::HasSubstr;

namespace
{
struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramRun runDemo(const std::filesystem::path& out, const std::string& moduleDir, const std::filesystem::path& logs)
{
    const std::string command = "VD_MODULE_DIR='" + moduleDir + "' '" + std::string(VD_HOST_PROGRAM) + "' demo '" +
                                out.string() + "' >'" + (logs / "stdout").string() + "' 2>'" +
                                (logs / "stderr").string() + "'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    if (status != -1 && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = readFileBytes(logs / "stdout");
    run.err = readFileBytes(logs / "stderr");
    return run;
}

// One demo run over the build's modules, shared by the cases that read its outputs.
class VdHostDemoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("vd-host-demo");
        s_run = runDemo(*s_folder / "out", VD_MODULE_DIR, s_folder->path());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static std::filesystem::path out() { return *s_folder / "out"; }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline ProgramRun s_run;
};

// The value of an attribute of an SVG element ("" when it has none).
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
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A text of the picture: its string and the corners of its box in pixels (baseline start,
// baseline end, top end, top start), as the writer places it: the box the host's text metrics
// give, textLength along the baseline and the font size up from it, turned about its start.
struct TextBox
{
    std::string text;
    double corners[4][2];
};

std::vector<TextBox> svgTexts(const std::string& svg)
{
    std::vector<TextBox> boxes;
    for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1))
    {
        const size_t close = svg.find('>', at);
        const std::string element = svg.substr(at, close - at);
        TextBox box;
        box.text = svg.substr(close + 1, svg.find("</text>", close) - close - 1);
        const double x = number(attribute(element, "x")), y = number(attribute(element, "y"));
        const double length = number(attribute(element, "textLength"));
        const double size = number(attribute(element, "font-size"));
        double angle = 0.0; // degrees, clockwise on the picture (its y grows downwards)
        const std::string rotate = attribute(element, "transform");
        if (rotate.rfind("rotate(", 0) == 0)
            angle = number(rotate.substr(7));
        const double a = angle * std::numbers::pi / 180.0;
        const double ux = std::cos(a), uy = std::sin(a); // along the text
        const double vx = std::sin(a), vy = -std::cos(a); // up from the baseline
        const double local[4][2] = {{0, 0}, {length, 0}, {length, size}, {0, size}};
        for (int i = 0; i < 4; ++i)
        {
            box.corners[i][0] = x + ux * local[i][0] + vx * local[i][1];
            box.corners[i][1] = y + uy * local[i][0] + vy * local[i][1];
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Whether two boxes overlap by more than a tenth of a pixel (separating axes of both).
bool overlap(const TextBox& a, const TextBox& b)
{
    for (const TextBox* box : {&a, &b})
        for (int edge = 0; edge < 2; ++edge)
        {
            const double ax = box->corners[edge + 1][0] - box->corners[edge][0];
            const double ay = box->corners[edge + 1][1] - box->corners[edge][1];
            const double length = std::hypot(ax, ay);
            if (length == 0.0)
                return false; // an empty text covers nothing
            double lowA = 1e300, highA = -1e300, lowB = 1e300, highB = -1e300;
            for (int i = 0; i < 4; ++i)
            {
                const double pa = (a.corners[i][0] * ax + a.corners[i][1] * ay) / length;
                const double pb = (b.corners[i][0] * ax + b.corners[i][1] * ay) / length;
                lowA = std::min(lowA, pa);
                highA = std::max(highA, pa);
                lowB = std::min(lowB, pb);
                highB = std::max(highB, pb);
            }
            if (highA <= lowB + 0.1 || highB <= lowA + 0.1)
                return false;
        }
    return true;
}

TEST(VdHostDemoTextBoxes, OverlapOfTurnedBoxes)
{
    // Two boxes side by side, one over another, and one turned across another.
    const std::string svg = "<text x=\"0\" y=\"10\" font-size=\"10\" textLength=\"40\">a</text>\n"
                            "<text x=\"40\" y=\"10\" font-size=\"10\" textLength=\"40\">b</text>\n"
                            "<text x=\"10\" y=\"15\" font-size=\"10\" textLength=\"20\">c</text>\n"
                            "<text x=\"60\" y=\"40\" font-size=\"4\" textLength=\"40\" "
                            "transform=\"rotate(-90 60 40)\">d</text>\n"
                            "<text x=\"100\" y=\"40\" font-size=\"4\" textLength=\"40\" "
                            "transform=\"rotate(-90 100 40)\">e</text>\n";
    const std::vector<TextBox> boxes = svgTexts(svg);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_FALSE(overlap(boxes[0], boxes[1])); // touching is not overlapping
    EXPECT_TRUE(overlap(boxes[0], boxes[2]));
    EXPECT_TRUE(overlap(boxes[1], boxes[3])); // "d" runs up from (60, 40) through "b"
    EXPECT_FALSE(overlap(boxes[0], boxes[3]));
    EXPECT_FALSE(overlap(boxes[1], boxes[4]));
}

// Whether two texts are one drawn twice: the same string in the same box (a band draws a
// station's value once for each kind of point that falls on it).
bool sameText(const TextBox& a, const TextBox& b)
{
    if (a.text != b.text)
        return false;
    for (int i = 0; i < 4; ++i)
        if (std::hypot(a.corners[i][0] - b.corners[i][0], a.corners[i][1] - b.corners[i][1]) > 0.01)
            return false;
    return true;
}

TEST_F(VdHostDemoTest, NoTwoTextsOfThePlanOverlap)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    std::vector<TextBox> boxes;
    for (const TextBox& box : svgTexts(readFileBytes(out() / "demo.svg")))
        if (std::none_of(boxes.begin(), boxes.end(), [&](const TextBox& seen) { return sameText(seen, box); }))
            boxes.push_back(box);
    ASSERT_GT(boxes.size(), 40u);
    int overlaps = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(boxes[i], boxes[j]) && ++overlaps <= 60)
                ADD_FAILURE() << "\"" << boxes[i].text << "\" overlaps \"" << boxes[j].text << "\"";
    EXPECT_EQ(overlaps, 0);
}

TEST_F(VdHostDemoTest, TheProfilePictureIsTheViewAloneOnWhite)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-profile.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);
    // Its scale makes the smallest text, a band's, at least 8 pixels high.
    const std::string said = "(the road's profile view, its smallest text ";
    const size_t at = s_run.out.find(said);
    ASSERT_NE(at, std::string::npos) << s_run.out;
    EXPECT_GE(number(s_run.out.substr(at + said.size(), 8)), 8.0) << s_run.out;
    // White about the view: the corners and most of the picture.
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)})
        EXPECT_EQ(picture.pixel(corner), 0xFFFFFFFFu);
    long white = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            white += picture.pixel(x, y) == 0xFFFFFFFFu ? 1 : 0;
    EXPECT_GT(white, 0.5 * (picture.width() / 4) * (picture.height() / 4));
}

// The corridor's picture: one section view framed alone on white (nothing of the plan where its
// design section also draws), its ground line blue and the design section dark inside it.
TEST_F(VdHostDemoTest, TheCorridorPictureIsOneSectionViewWithItsSections)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    EXPECT_THAT(s_run.out, HasSubstr("demo-corridor-section.png (the road's corridor"));
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-corridor-section.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);
    // The view's frame is wider than tall: a picture stretched to the road's plan would not be.
    EXPECT_LT(picture.height(), picture.width());
    for (const QPoint corner : {QPoint(0, 0), QPoint(picture.width() - 1, picture.height() - 1)})
        EXPECT_EQ(picture.pixel(corner), 0xFFFFFFFFu);
    long bluish = 0, dark = 0, white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb p = picture.pixel(x, y);
            bluish += qBlue(p) - std::max(qRed(p), qGreen(p)) > 20 ? 1 : 0;
            dark += qGray(p) < 80 ? 1 : 0;
            white += p == 0xFFFFFFFFu ? 1 : 0;
        }
    EXPECT_GT(bluish, picture.width() / 2); // the ground across the view
    EXPECT_GT(dark, picture.width());       // grid, texts and the design section
    EXPECT_GT(white, 0.5 * picture.width() * picture.height());
}

// The corridor in plan: mostly white, the corridor's light lines in their colours and the dark
// road and labels over them.
TEST_F(VdHostDemoTest, TheCorridorPlanPictureShowsTheStretch)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    EXPECT_THAT(s_run.out, HasSubstr("demo-corridor.png (the road's corridor surface in plan"));
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((out() / "demo-corridor.png").string()), "PNG"));
    EXPECT_GE(picture.width(), 1600);
    // By hue, light ones only (the road's red, magenta and blue elements are saturated): the
    // slope edges and strokes green, the contours sand, the outline and lines light blue.
    long white = 0, green = 0, sand = 0, blue = 0, dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb p = picture.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            white += p == 0xFFFFFFFFu ? 1 : 0;
            green += g - r > 15 && g - b > 15 && r > 100 ? 1 : 0;
            sand += r - b > 30 && g - b > 15 && r >= g && g > 120 ? 1 : 0;
            blue += b - r > 25 && b - g > 10 && r > 100 ? 1 : 0;
            dark += qGray(p) < 80 ? 1 : 0;
        }
    EXPECT_GT(white, 0.5 * picture.width() * picture.height());
    EXPECT_GT(green, picture.width());
    EXPECT_GT(sand, picture.width() / 2);
    EXPECT_GT(blue, picture.width());
    EXPECT_GT(dark, picture.width()); // the road's alignment and labels
}

struct VolumeRow
{
    std::string station;
    double values[6] = {}; // fill and cut area, fill and cut volume, running fill and cut
};

// The table's rows after its title and header, and the totals line's two values; false when a
// line does not parse.
bool readVolumes(const std::filesystem::path& file, std::vector<VolumeRow>& rows, double totals[2])
{
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || !std::getline(in, line))
        return false;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() == 3 && fields[0] == "Итого")
        {
            totals[0] = number(fields[1]);
            totals[1] = number(fields[2]);
            return !std::getline(in, line);
        }
        if (fields.size() != 7)
            return false;
        VolumeRow row;
        row.station = fields[0];
        for (int i = 0; i < 6; ++i)
        {
            const std::string& field = fields[i + 1];
            const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), row.values[i]);
            if (error != std::errc() || end != field.data() + field.size())
                return false;
        }
        rows.push_back(row);
    }
    return false;
}

// The design section at the length along the road in the list of the design sections' points,
// daylight to daylight: (offset, elevation) of its points by offset, each offset once; `ground`
// the ground elevation the list gives at the axis.
std::vector<std::pair<double, double>> designSection(const std::filesystem::path& file, double length, double& ground)
{
    std::vector<std::pair<double, double>> top;
    std::ifstream in(file);
    bool inSection = false;
    for (std::string line; std::getline(in, line);)
    {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (line.rfind("ПК ", 0) == 0)
        {
            inSection = fields.size() == 4 && std::fabs(number(fields[1]) - length) < 1e-6;
            if (inSection)
                ground = number(fields[3]);
            continue;
        }
        if (!inSection || fields.size() != 3)
            continue;
        const double offset = number(fields[1]);
        if (std::none_of(top.begin(), top.end(), [&](const auto& p) { return std::fabs(p.first - offset) < 1e-9; }))
            top.emplace_back(offset, number(fields[2]));
    }
    std::sort(top.begin(), top.end());
    return top;
}

// The cut-and-fill table of the 94 lines every 20 m: each volume the average of the two end
// areas over 20 m (to the rounding of the areas), running totals their sums, the totals the
// last running ones and the sums of the rows; fill and cut both occur (the road runs on an
// embankment and through cuttings).
TEST_F(VdHostDemoTest, TheVolumeTableAddsUp)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    EXPECT_THAT(s_run.out, HasSubstr("demo-volumes.txt (cut and fill"));
    std::vector<VolumeRow> rows;
    double totals[2] = {};
    ASSERT_TRUE(readVolumes(out() / "demo-volumes.txt", rows, totals));
    ASSERT_EQ(rows.size(), 94u);
    EXPECT_EQ(rows.front().station, "0+00.00");
    EXPECT_EQ(rows.front().values[2], 0.0);
    EXPECT_EQ(rows.front().values[3], 0.0);
    double sums[2] = {}, areaSums[2] = {};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].station);
        for (int k = 0; k < 2; ++k)
        {
            EXPECT_GE(rows[i].values[k], 0.0);
            areaSums[k] += rows[i].values[k];
            if (i > 0)
            {
                const double average = (rows[i - 1].values[k] + rows[i].values[k]) / 2.0 * 20.0;
                EXPECT_NEAR(rows[i].values[2 + k], average, 0.2 + 1e-9);
            }
            sums[k] += rows[i].values[2 + k];
            EXPECT_NEAR(rows[i].values[4 + k], sums[k], 0.005 * (i + 1) + 1e-9);
        }
    }
    // At 11+20 (1100 m along) the road runs on its embankment: fill only, the area between the
    // whole design section (lanes, shoulders and side slopes, daylight to daylight, from the
    // list of the design sections' points) and the ground, which falls 2 % to the right from
    // its height at the axis.
    const auto embankment =
        std::find_if(rows.begin(), rows.end(), [](const VolumeRow& row) { return row.station == "11+20.00"; });
    ASSERT_NE(embankment, rows.end());
    double ground = 0.0;
    const std::vector<std::pair<double, double>> top =
        designSection(out() / "demo-assembly-sections.txt", 1100.0, ground);
    ASSERT_GE(top.size(), 3u);
    const auto groundAt = [&ground](double offset) { return ground - 0.02 * offset; };
    double area = 0.0;
    for (size_t i = 0; i + 1 < top.size(); ++i)
        area += (top[i + 1].first - top[i].first) *
                ((top[i].second - groundAt(top[i].first) + top[i + 1].second - groundAt(top[i + 1].first)) / 2.0);
    EXPECT_GT(area, 100.0);
    EXPECT_NEAR(embankment->values[0], area, 0.005 * area);
    EXPECT_EQ(embankment->values[1], 0.0);
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_GT(areaSums[k], 1.0) << k;
        EXPECT_EQ(totals[k], rows.back().values[4 + k]) << k;
        EXPECT_NEAR(totals[k], sums[k], 0.005 * rows.size()) << k;
    }
}

// The saved drawing keeps the compute object and its 94 material sections (one material at
// each line of the group); the DXF passes ezdxf's audit where ezdxf is installed.
TEST_F(VdHostDemoTest, TheDrawingKeepsTheComputeObjectAndItsSections)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    const std::filesystem::path logs = *s_folder / "info";
    std::filesystem::create_directories(logs);
    const std::string command = "VD_MODULE_DIR='" + std::string(VD_MODULE_DIR) + "' '" +
                                std::string(VD_HOST_PROGRAM) + "' info '" + (out() / "demo.vdw").string() + "' >'" +
                                (logs / "stdout").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string info = readFileBytes(logs / "stdout");
    // Each class with its object count: "  Class: count DXF NAME ...".
    EXPECT_THAT(info, HasSubstr("VdDbVolumeComputeMaterials: 1 DXF VDDBCOMPUTEMATERIALS")) << info;
    EXPECT_THAT(info, HasSubstr("VdDbVolumeMaterialSection: 94 DXF VDDBMATERIALSECTION")) << info;

    const std::string audit = "/usr/bin/python3 -c \"import sys; from ezdxf import recover; d, a = "
                              "recover.readfile(sys.argv[1]); sys.exit(1 if a.errors or a.fixes else 0)\" '" +
                              (out() / "demo.dxf").string() + "' >/dev/null 2>&1";
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0)
    {
        EXPECT_EQ(std::system(audit.c_str()), 0);
    }
}

// A folder with the build's modules and libraries, less the named modules (links to them).
std::filesystem::path moduleFolderWithout(const TempFolder& folder, const std::vector<std::string>& left)
{
    const std::filesystem::path modules = folder / "modules";
    std::filesystem::create_directories(modules);
    for (const auto& entry : std::filesystem::directory_iterator(VD_MODULE_DIR))
    {
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".arx" && extension != ".dbx" && extension != ".so")
            continue;
        if (std::find(left.begin(), left.end(), name) == left.end())
            std::filesystem::create_symlink(entry.path(), modules / name);
    }
    return modules;
}

TEST(VdHostDemoModules, WithoutTheAlignmentsModuleTheDemoDrawsTheSamplePlan)
{
    const std::vector<std::vector<std::string>> cases = {{"VdAlgObjects10.dbx"},
                                                         {"VdAlgObjects10.dbx", "VdPrfObjects10.dbx"}};
    for (const std::vector<std::string>& left : cases)
    {
        SCOPED_TRACE(left.size());
        TempFolder folder("vd-host-demo-modules");
        const std::filesystem::path modules = moduleFolderWithout(folder, left);
        const ProgramRun run = runDemo(folder / "out", modules.string(), folder.path());
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_THAT(run.out, HasSubstr("the alignments module is not loaded: the drawing holds the host's sample plan"));
        EXPECT_THAT(run.err, ::testing::Not(HasSubstr("Aborted")));
        const std::string svg = readFileBytes(folder / "out" / "demo.svg");
        EXPECT_THAT(svg, HasSubstr(">Road 1</text>")); // the sample plan's label
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / "demo.vdw"));
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / "demo.dxf"));
        const std::string listed = readFileBytes(folder / "out" / "modules.txt");
        for (const std::string& module : left)
            EXPECT_THAT(listed, ::testing::Not(HasSubstr(module)));
        EXPECT_THAT(listed, HasSubstr("VdBase10.arx"));
    }
}
// ---- The storm sewer and its trench ----

// A row of the trench's quantities: its name and excavation, sand, backfill, manual digging
// and pipes (m³).
struct TrenchRow
{
    std::string name;
    double values[5] = {};
};

std::vector<TrenchRow> readTrench(const std::filesystem::path& file)
{
    std::vector<TrenchRow> rows;
    std::istringstream in(readFileBytes(file));
    std::string line;
    std::getline(in, line); // the title
    std::getline(in, line); // the header
    while (std::getline(in, line))
    {
        std::istringstream cells(line);
        TrenchRow row;
        std::getline(cells, row.name, '\t');
        std::string cell;
        for (double& value : row.values)
            if (std::getline(cells, cell, '\t'))
                value = number(cell);
        rows.push_back(row);
    }
    return rows;
}

// The quantities against hand values. DN400 on a sand bed 0.1 deep with 0.2 of sand over it,
// laying rule 0 with joint 0 (0.7 wide at the pipe's bottom: a work zone of 0.15, so 0.5 wide
// at the bed's bottom), walls at 1:1, a shortage of 0.1 (bucket kind 0, 0.5 to 0.65 m³):
// per metre of a segment the pipe is pi 0.4² / 4, the sand (0.5 + 0.7) 0.7 less the pipe, the
// manual digging (0.5 + 0.1) 0.1; a pit's sand bed and shortage layer, both 0.1 deep over a
// bottom of the well plus 0.5 each side, are l1 l2 h + (l1 + l2) h² + 4 h³ / 3. Every
// segment lies at least 1.5 m under the ground: its section is at least (0.5 + 2) 2. The
// totals are the sums of the rows.
TEST_F(VdHostDemoTest, TheTrenchQuantitiesMatchHandValuesAndAddUp)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    EXPECT_THAT(s_run.out, HasSubstr("demo-trench.txt (the storm sewer's trench"));
    EXPECT_THAT(s_run.out, HasSubstr("demo-network.png (the storm sewer and its trench in plan"));
    EXPECT_TRUE(std::filesystem::exists(out() / "demo-network.png"));
    const std::vector<TrenchRow> rows = readTrench(out() / "demo-trench.txt");
    ASSERT_EQ(rows.size(), 12u); // 5 segments, 6 pits, the totals
    const double pipe = std::numbers::pi * 0.4 * 0.4 / 4.0;
    const auto layer = [](double l1, double l2) { return l1 * l2 * 0.1 + (l1 + l2) * 0.01 + 4.0 * 0.001 / 3.0; };
    double length = 0.0;
    double sums[5] = {};
    for (size_t i = 0; i + 1 < rows.size(); ++i)
    {
        const TrenchRow& row = rows[i];
        SCOPED_TRACE(row.name);
        for (int k = 0; k < 5; ++k)
            sums[k] += row.values[k];
        if (i < 5)
        {
            // "Участок <from> - <to>": the stations of its ends along the sewer.
            const size_t dash = row.name.find(" - ");
            ASSERT_NE(dash, std::string::npos);
            const double from = number(row.name.substr(row.name.rfind(' ', dash - 1) + 1));
            const double to = number(row.name.substr(dash + 3));
            const double l = to - from;
            length += l;
            EXPECT_NEAR(row.values[4], pipe * l, 0.005 + 1e-9);
            EXPECT_NEAR(row.values[1], ((0.5 + 0.7) * 0.7 - pipe) * l, 0.005 + 1e-9);
            EXPECT_NEAR(row.values[3], (0.5 + 0.1) * 0.1 * l, 0.005 + 1e-9);
            EXPECT_GE(row.values[0], (0.5 + 2.0) * 2.0 * l);
            EXPECT_NEAR(row.values[2], row.values[0] - row.values[1] - row.values[4], 0.015 + 1e-9);
        }
        else
        {
            // "Котлован колодца <n> сверх участков": what the pit adds to the segments that end
            // in it (the trench's own test checks the shares against the bodies). The shortage
            // layer at the pit's bottom is partly the segments' bottom: each run takes at least
            // the 0.5 wide bottom of its trench (and no more than the pit's width) over the
            // pit's half length, 0.1 deep. The sand base loses as much, and the well standing in
            // the segments' sand besides.
            EXPECT_EQ(row.name, "Котлован колодца " + std::to_string(i - 4) + " сверх участков");
            // The chamber (2 x 1.5) is the fourth well from the outfall; the others are round, 1.0.
            const double whole = i == 8 ? layer(3.0, 2.5) : layer(2.0, 2.0);
            const double halfLength = i == 8 ? 1.5 : 1.0;
            const double width = i == 8 ? 2.5 : 2.0;
            const int runs = i == 5 || i == 10 ? 1 : 2;
            EXPECT_LT(row.values[3], whole - runs * 0.5 * halfLength * 0.1 + 0.005);
            EXPECT_GT(row.values[3], whole - runs * (width + 0.2) * (halfLength + 0.1) * 0.1 - 0.005);
            EXPECT_LT(row.values[1], row.values[3]);
            EXPECT_EQ(row.values[4], 0.0);
        }
    }
    // The sewer runs from 10 to 240 along the road's first tangent.
    EXPECT_NEAR(length, 230.0, 1e-9);
    EXPECT_EQ(rows.back().name, "Итого");
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(rows.back().values[k], sums[k], 1e-6) << k;

    // The plan shows the sewer's station marks and its end label (its upstream end is 0).
    const std::string svg = readFileBytes(out() / "demo.svg");
    for (const char* text : {">ПК1</text>", ">ПК2</text>", ">ПК2+30</text>"})
        EXPECT_THAT(svg, HasSubstr(text));
}

} // namespace
} // namespace vdHostDemoTest

namespace vdHostDemoTest
{
namespace
{
// Every module's plan labels read on the sheet the road's labels are sized for: sized through
// the drawing's output scale, each is at least half as high as the road's station labels
// ("11+60.00"). The texts of the views drawn in model space keep their own scales and are not
// among them.
TEST_F(VdHostDemoTest, EveryPlanLabelIsAtLeastHalfTheStationLabelsHeight)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    const std::vector<TextBox> boxes = svgTexts(readFileBytes(out() / "demo.svg"));
    const auto height = [](const TextBox& box)
    { return std::hypot(box.corners[3][0] - box.corners[0][0], box.corners[3][1] - box.corners[0][1]); };
    double station = 0.0;
    for (const TextBox& box : boxes)
        if (box.text == "11+60.00" || box.text == "12+60.00")
            station = std::max(station, height(box));
    ASSERT_GT(station, 0.0);
    struct Label
    {
        const char* module;
        std::string prefix; // the start of the label's text
        int least;          // how many the demo draws at the least
    };
    const Label labels[] = {
        {"a sample line's name", "ПК - 00", 10}, {"a borehole's name and elevation", "С-1, отм.", 1},
        {"a borehole's name and elevation", "С-4, отм.", 1}, {"the assembly's name", "Демо-сборка", 1},
        {"a corner elevation of the pad", "100.0000", 4},
    };
    for (const Label& label : labels)
    {
        SCOPED_TRACE(label.module);
        int found = 0;
        for (const TextBox& box : boxes)
            if (box.text.rfind(label.prefix, 0) == 0)
            {
                ++found;
                EXPECT_GE(height(box), 0.5 * station * (1.0 - 1e-3)) << box.text; // the file rounds to 3 digits
            }
        EXPECT_GE(found, label.least);
    }
}
} // namespace
} // namespace vdHostDemoTest

namespace vdHostDemoTest
{
namespace
{
// The borehole view's title names the borehole it shows (С-2 of the demo's data), its mouth's
// elevation and its depth (1.6 + 2.4 + 2.8 m of its layers), as the plan draws it.
TEST_F(VdHostDemoTest, TheBoreholeViewNamesItsBorehole)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    std::vector<std::string> texts;
    for (const TextBox& box : svgTexts(readFileBytes(out() / "demo.svg")))
        texts.push_back(box.text);
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("разрез скважины С-2")));
    EXPECT_THAT(texts, ::testing::Contains(HasSubstr("глубина 6.80 м")));
}
} // namespace
} // namespace vdHostDemoTest

namespace vdHostDemoTest
{
namespace
{
// The volumes picture's section view has its line's fill and cut areas written under it: the
// areas the volume table gives for 11+20, in a text below the view's title.
TEST_F(VdHostDemoTest, TheVolumesViewWritesItsAreas)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    std::vector<VolumeRow> rows;
    double totals[2] = {};
    ASSERT_TRUE(readVolumes(out() / "demo-volumes.txt", rows, totals));
    const auto row = std::find_if(rows.begin(), rows.end(), [](const VolumeRow& r) { return r.station == "11+20.00"; });
    ASSERT_NE(row, rows.end());
    const std::vector<TextBox> boxes = svgTexts(readFileBytes(out() / "demo.svg"));
    const auto title = std::find_if(boxes.begin(), boxes.end(),
                                    [](const TextBox& box) { return box.text == "Окно сечения - 11+20.00"; });
    ASSERT_NE(title, boxes.end());
    const std::string fill = "Площадь насыпи ", cut = " м², площадь выемки ";
    int found = 0;
    for (const TextBox& box : boxes)
    {
        const size_t at = box.text.find(cut);
        if (box.text.rfind(fill, 0) != 0 || at == std::string::npos)
            continue;
        ++found;
        EXPECT_NEAR(number(box.text.substr(fill.size(), at - fill.size())), row->values[0], 0.005) << box.text;
        EXPECT_NEAR(number(box.text.substr(at + cut.size())), row->values[1], 0.005) << box.text;
        EXPECT_GT(box.corners[0][1], title->corners[0][1]); // below it on the picture
    }
    EXPECT_EQ(found, 1);
}
} // namespace
} // namespace vdHostDemoTest

namespace vdHostDemoTest
{
namespace
{
// The borehole view's probing graphs: the values read at one depth ("1.1" lateral and "2.4"
// frontal at 0.5 m) and the grid's neighbouring resistance texts ("8", "9", "10") stand apart
// on their line, at least half their height between them.
TEST_F(VdHostDemoTest, TheProbingValuesStandApart)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    const std::vector<TextBox> boxes = svgTexts(readFileBytes(out() / "demo.svg"));
    const std::pair<const char*, const char*> neighbours[] = {{"1.1", "2.4"}, {"8", "9"}, {"9", "10"}};
    for (const auto& [left, right] : neighbours)
    {
        SCOPED_TRACE(std::string(left) + " and " + right);
        int pairs = 0;
        for (const TextBox& a : boxes)
            for (const TextBox& b : boxes)
            {
                const double height = a.corners[3][1] - a.corners[0][1];
                // Level texts on one baseline, the second right of the first's start and near it.
                if (a.text != left || b.text != right || std::fabs(a.corners[0][1] - b.corners[0][1]) > 1e-3 ||
                    std::fabs(a.corners[1][1] - a.corners[0][1]) > 1e-3 || b.corners[0][0] <= a.corners[0][0] ||
                    b.corners[0][0] - a.corners[0][0] > 20.0 * std::fabs(height))
                    continue;
                ++pairs;
                EXPECT_GE(b.corners[0][0] - a.corners[1][0], 0.5 * std::fabs(height));
            }
        EXPECT_GE(pairs, 1);
    }
}
} // namespace
} // namespace vdHostDemoTest

namespace vdHostDemoTest
{
namespace
{
// The borehole view's element column reads as an elevation and depth scale: at the bottom of
// each of С-2's layers (1.6, 2.4 and 2.8 m thick as logged) a text gives the bottom's elevation
// and its elevation below the mouth ("151.59 / -1.60"). The values against the mouth that the
// view's title gives less the layers' thicknesses summed; the texts right-aligned in one column
// and spaced down the picture as the layers' thicknesses are.
TEST_F(VdHostDemoTest, TheBoreholeViewMarksEachLayersBottom)
{
    ASSERT_EQ(s_run.exitCode, 0) << s_run.err;
    const std::vector<TextBox> boxes = svgTexts(readFileBytes(out() / "demo.svg"));
    const std::string mouthKey = "отметка устья ";
    double mouth = 0.0;
    int titles = 0;
    for (const TextBox& box : boxes)
        if (const size_t at = box.text.find(mouthKey); at != std::string::npos)
        {
            ++titles;
            mouth = number(box.text.substr(at + mouthKey.size()));
        }
    ASSERT_EQ(titles, 1);
    ASSERT_GT(mouth, 100.0);

    std::vector<TextBox> bottoms;
    const std::string separator = " / ";
    for (const TextBox& box : boxes)
        if (const size_t at = box.text.find(separator);
            at != std::string::npos && box.text.find_first_not_of("0123456789.-/ ") == std::string::npos)
            bottoms.push_back(box);
    ASSERT_EQ(bottoms.size(), 3u);
    std::sort(bottoms.begin(), bottoms.end(),
              [](const TextBox& a, const TextBox& b) { return a.corners[0][1] < b.corners[0][1]; });
    const double thickness[3] = {1.6, 2.4, 2.8};
    double depth = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(bottoms[i].text);
        depth += thickness[i];
        const size_t at = bottoms[i].text.find(separator);
        EXPECT_NEAR(number(bottoms[i].text.substr(0, at)), mouth - depth, 0.005);
        EXPECT_NEAR(number(bottoms[i].text.substr(at + separator.size())), -depth, 0.005);
        // Level, their right ends on one line.
        EXPECT_NEAR(bottoms[i].corners[1][1], bottoms[i].corners[0][1], 1e-3);
        EXPECT_NEAR(bottoms[i].corners[1][0], bottoms[0].corners[1][0], 1e-3);
    }
    // Down the picture as deep as the layers are thick: the gaps between the texts' baselines
    // in the ratio of the second and third layers' thicknesses.
    const double upper = bottoms[1].corners[0][1] - bottoms[0].corners[0][1];
    const double lower = bottoms[2].corners[0][1] - bottoms[1].corners[0][1];
    ASSERT_GT(upper, 0.0);
    EXPECT_NEAR(lower / upper, 2.8 / 2.4, 1e-3);
}
} // namespace
} // namespace vdHostDemoTest
