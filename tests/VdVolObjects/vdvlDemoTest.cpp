// The host program's demo with the volumes module, checked as an engineer checks an earthwork
// table: every row's fill and cut area is the area between the ground and the whole design
// section, daylight to daylight (the lanes, the shoulders and the side slopes), worked out here
// from the drawing's design section and ground section of the row's sample line, without the
// corridor surface or the material section's merge; each volume is the average of its two end
// areas over the distance between the lines; the running totals and the totals are the sums of
// the rows' volumes; and the rows at the road's two ends, whose lines lie on the corridor
// surface's boundary edge, measure the whole section too.

#include "TempFolder.h"

#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorPoint.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vdvlDemoTest
{
namespace
{
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// One row of demo-volumes.txt.
struct Row
{
    std::string station;
    double fill = 0.0, cut = 0.0, fillVolume = 0.0, cutVolume = 0.0, fillRunning = 0.0, cutRunning = 0.0;
};

bool parse(const std::string& field, double& value)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
}

// The rows after the title and the header, and the totals line's fill and cut; false when a
// line does not parse or anything follows the totals.
bool readTable(const std::filesystem::path& file, std::vector<Row>& rows, double& fillTotal, double& cutTotal)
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
            return parse(fields[1], fillTotal) && parse(fields[2], cutTotal) && !std::getline(in, line);
        Row row;
        if (fields.size() != 7 || !parse(fields[1], row.fill) || !parse(fields[2], row.cut) ||
            !parse(fields[3], row.fillVolume) || !parse(fields[4], row.cutVolume) ||
            !parse(fields[5], row.fillRunning) || !parse(fields[6], row.cutRunning))
            return false;
        row.station = fields[0];
        rows.push_back(row);
    }
    return false;
}

// A line in section coordinates (offset, elevation), offsets ascending.
using Chain = std::vector<std::pair<double, double>>;

double heightOn(const Chain& chain, double x)
{
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (chain[i].first <= x && x <= chain[i + 1].first)
        {
            const double span = chain[i + 1].first - chain[i].first;
            return span == 0.0 ? chain[i].second
                               : chain[i].second + (x - chain[i].first) / span * (chain[i + 1].second - chain[i].second);
        }
    return x < chain.front().first ? chain.front().second : chain.back().second;
}

// The fill (design above ground) and cut (design below ground) areas between the two lines over
// the design line's offsets: both lines are straight between the union of their vertices, so
// the difference is linear on each piece and its positive and negative parts are exact
// trapezoids and triangles.
std::pair<double, double> fillAndCut(const Chain& design, const Chain& ground)
{
    std::vector<double> xs;
    for (const auto& p : design)
        xs.push_back(p.first);
    for (const auto& p : ground)
        if (p.first > design.front().first && p.first < design.back().first)
            xs.push_back(p.first);
    std::sort(xs.begin(), xs.end());
    double fill = 0.0, cut = 0.0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
    {
        const double w = xs[i + 1] - xs[i];
        if (w <= 0.0)
            continue;
        const double h0 = heightOn(design, xs[i]) - heightOn(ground, xs[i]);
        const double h1 = heightOn(design, xs[i + 1]) - heightOn(ground, xs[i + 1]);
        // The positive part of a linear function from a to b over the width.
        const auto positive = [w](double a, double b) {
            if (a >= 0.0 && b >= 0.0)
                return (a + b) / 2.0 * w;
            if (a <= 0.0 && b <= 0.0)
                return 0.0;
            const double top = std::max(a, b);
            return top * top / (2.0 * std::fabs(a - b)) * w;
        };
        fill += positive(h0, h1);
        cut += positive(-h0, -h1);
    }
    return {fill, cut};
}

// One line of the group "Коридор": its station and the two areas worked out from its design
// section and its ground section "EG".
struct Measured
{
    double station = 0.0;
    double fill = 0.0, cut = 0.0;
    double leftDaylight = 0.0, rightDaylight = 0.0;
};

// The demo's drawing, read with the modules loaded: the lines of the group in station order.
bool measureLines(const std::filesystem::path& drawing, std::vector<Measured>& measured)
{
    AcDbDatabase db(false, true);
    if (db.readDwgFile(drawing.wstring().c_str()) != Acad::eOk)
        return false;
    AcDbObjectId sectionsId;
    {
        AcDbBlockTableRecord* model = nullptr;
        if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
            return false;
        const std::vector<AcDbObjectId> ids = model->entityIds();
        model->close();
        for (const AcDbObjectId& id : ids)
        {
            AcDbObjectPointer<VdDbAlignment> road(id, AcDb::kForRead);
            if (road.openStatus() == Acad::eOk)
            {
                sectionsId = road->sectionsId();
                break;
            }
        }
    }
    AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
    if (container.openStatus() != Acad::eOk)
        return false;
    for (int g = 0; g < container->groupCount(); ++g)
    {
        AcDbObjectPointer<VdDbSampleGroup> group(container->groupAt(g), AcDb::kForRead);
        if (group.openStatus() != Acad::eOk || group->name() != L"Коридор")
            continue;
        for (int k = 0; k < group->lineCount(); ++k)
        {
            AcDbObjectPointer<VdDbSampleLine> line(group->lineAt(k), AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                return false;
            Measured m;
            m.station = line->station();
            Chain ground, design;
            {
                VdDbCrossSection* section = line->section(L"EG", AcDb::kForRead);
                if (section == nullptr)
                    return false;
                AcGePoint2dArray points;
                section->polyline(points, 0);
                section->close();
                for (const AcGePoint2d& p : points)
                    ground.emplace_back(p.x, p.y);
            }
            AcDbObjectPointer<VdDbRedSection> red(line->redSectionId(), AcDb::kForRead);
            if (red.openStatus() != Acad::eOk)
                return false;
            AcArray<VdRsCorridorPoint*> points;
            red->appliedAssembly().getPoints(points);
            for (const VdRsCorridorPoint* point : points)
                design.emplace_back(point->offset(), red->originPoint().z + point->elevation());
            std::sort(design.begin(), design.end());
            design.erase(std::unique(design.begin(), design.end(),
                                     [](const auto& a, const auto& b) {
                                         return std::fabs(a.first - b.first) < 1e-9 &&
                                                std::fabs(a.second - b.second) < 1e-9;
                                     }),
                         design.end());
            if (design.size() < 2 || ground.size() < 2)
                return false;
            std::tie(m.fill, m.cut) = fillAndCut(design, ground);
            m.leftDaylight = design.front().first;
            m.rightDaylight = design.back().first;
            measured.push_back(m);
        }
    }
    std::sort(measured.begin(), measured.end(),
              [](const Measured& a, const Measured& b) { return a.station < b.station; });
    return !measured.empty();
}

// One demo run, shared by the cases that read its outputs.
class VdvlDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>("vd-volumes-demo");
        const std::string command = "VD_MODULE_DIR=" + quoted(VD_MODULE_DIR) + " VD_REGISTRY_FILE=" +
                                    quoted((*s_folder / "registry").string()) + " " + quoted(VD_HOST_PROGRAM) +
                                    " demo " + quoted(out().string()) + " >" +
                                    quoted((*s_folder / "log").string()) + " 2>&1";
        s_status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static std::filesystem::path out() { return *s_folder / "out"; }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline int s_status = -1;
};

TEST_F(VdvlDemo, EveryRowIsTheSectionFromDaylightToDaylight)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    std::vector<Row> rows;
    double fillTotal = 0.0, cutTotal = 0.0;
    ASSERT_TRUE(readTable(out() / "demo-volumes.txt", rows, fillTotal, cutTotal));
    std::vector<Measured> measured;
    ASSERT_TRUE(acrxLoadModule(L"VdVolObjects10.dbx", false));
    const bool read = measureLines(out() / "demo.vdw", measured);
    acrxUnloadModule(L"VdVolObjects10.dbx");
    ASSERT_TRUE(read);
    // A row per line of the group, every 20 m from 0+00 to the road's end, 1860 m along (18+80,
    // the road's station equation adding 20 m).
    ASSERT_EQ(rows.size(), measured.size());
    ASSERT_EQ(rows.size(), 94u);
    EXPECT_EQ(rows.front().station, "0+00.00");
    EXPECT_EQ(rows.back().station, "18+80.00");

    double fillSum = 0.0, cutSum = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        const Measured& m = measured[i];
        SCOPED_TRACE(row.station);
        EXPECT_NEAR(m.station, 20.0 * static_cast<double>(i), 1e-9);
        // The table rounds to 0.01 m²; the corridor surface between two lines is planar pieces
        // through the design sections' points, so along the line it is the design section.
        EXPECT_NEAR(row.fill, m.fill, 0.01 + 1e-6 * m.fill) << "fill, independent " << m.fill;
        EXPECT_NEAR(row.cut, m.cut, 0.01 + 1e-6 * m.cut) << "cut, independent " << m.cut;
        // The side slopes reach at least the shoulders' edges, 5.5 m out.
        EXPECT_LT(m.leftDaylight, -5.5);
        EXPECT_GT(m.rightDaylight, 5.5);
        if (i == 0)
        {
            EXPECT_EQ(row.fillVolume, 0.0);
            EXPECT_EQ(row.cutVolume, 0.0);
        }
        else
        {
            // Average end areas over the 20 m between the lines, from the rounded areas.
            const double length = m.station - measured[i - 1].station;
            EXPECT_NEAR(row.fillVolume, (rows[i - 1].fill + row.fill) / 2.0 * length, 0.005 * length + 0.005);
            EXPECT_NEAR(row.cutVolume, (rows[i - 1].cut + row.cut) / 2.0 * length, 0.005 * length + 0.005);
        }
        fillSum += row.fillVolume;
        cutSum += row.cutVolume;
        // Each running total is the sum of the rows' volumes so far, to their rounding.
        EXPECT_NEAR(row.fillRunning, fillSum, 0.005 * static_cast<double>(i + 1) + 1e-6);
        EXPECT_NEAR(row.cutRunning, cutSum, 0.005 * static_cast<double>(i + 1) + 1e-6);
    }
    // The totals are the last running totals and the sums of the rows' volumes.
    EXPECT_EQ(fillTotal, rows.back().fillRunning);
    EXPECT_EQ(cutTotal, rows.back().cutRunning);
    EXPECT_NEAR(fillTotal, fillSum, 0.005 * static_cast<double>(rows.size()));
    EXPECT_NEAR(cutTotal, cutSum, 0.005 * static_cast<double>(rows.size()));
    // Both occur: the road runs on embankments and through cuttings.
    EXPECT_GT(fillTotal, 1000.0);
    EXPECT_GT(cutTotal, 1000.0);
}
// The README quotes rows of the table and its totals (aligned with spaces): each quoted line is
// the demo's line of that station, value for value, as the demo writes it.
TEST_F(VdvlDemo, TheReadmeQuotesTheTableAsWritten)
{
    ASSERT_EQ(s_status, 0) << readFileBytes(*s_folder / "log");
    const auto words = [](const std::string& line, char separator) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, separator);)
            if (!field.empty())
                fields.push_back(field);
        return fields;
    };
    std::map<std::string, std::vector<std::string>> written;
    {
        std::ifstream in(out() / "demo-volumes.txt");
        for (std::string line; std::getline(in, line);)
        {
            const std::vector<std::string> fields = words(line, '\t');
            if (!fields.empty())
                written[fields.front()] = fields;
        }
    }
    std::ifstream readme(std::filesystem::path(VD_TEST_DATA_DIR) / ".." / ".." / "README.md");
    ASSERT_TRUE(readme.is_open());
    int quoted = 0;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);)
    {
        if (line.rfind("Пикет ", 0) == 0)
        {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (line.rfind("```", 0) == 0)
            break;
        const std::vector<std::string> fields = words(line, ' ');
        if (fields.empty() || fields.front() == "...")
            continue;
        SCOPED_TRACE(line);
        const auto found = written.find(fields.front());
        ASSERT_NE(found, written.end());
        EXPECT_EQ(fields, found->second);
        ++quoted;
    }
    // Four first rows, 11+20, the last row and the totals.
    EXPECT_EQ(quoted, 7);
}
} // namespace
} // namespace vdvlDemoTest
