// The grading computation toward a terrain surface gives, bit for bit, the results it gave when
// they were recorded: daylight lines, slope surfaces and their outlines, shading strokes,
// boundaries and the footprint surface of fixed footprints over a fixed random terrain, against
// tests/data/VdSrfObjects/grade-new-recorded.txt. Speed work on the terrain meeting, the packing
// of surfaces or the copy of the terrain must leave every number as it was.

#include "VdDbGradeNew.h"
#include "VdGeFace.h"
#include "VdGeSurface.h"
#include "VdMtGrade.h"
#include "VdMtSurface.h"
#include "vdsfFunctions.h"

#include "SrfTestSupport.h"

#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vdDbGradeNewRecordedTest
{
namespace
{
using vdSrfTest::SrfModuleTest;

class VdDbGradeNewRecordedTest : public SrfModuleTest
{
protected:
    void TearDown() override
    {
        vdsfSetMathematicsGrade(nullptr);
        SrfModuleTest::TearDown();
    }
};

// A double in [0, span) from the top 53 bits of the generator: the same numbers from any
// standard library.
double unitRandom(std::mt19937_64& rng, double span)
{
    return static_cast<double>(rng() >> 11) * (span / 9007199254740992.0);
}

// 6,000 random points over a square 200 wide about the origin on a rolling ground
// z = 50 + 5 sin(x / 18) cos(y / 22), triangulated once; handed over under any name.
class RandomTerrain : public VdMtGrade
{
public:
    RandomTerrain()
    {
        std::mt19937_64 rng(4242);
        AcGePoint3dArray points;
        for (int i = 0; i < 6000; ++i)
        {
            const double x = unitRandom(rng, 200.0) - 100.0, y = unitRandom(rng, 200.0) - 100.0;
            points.append(AcGePoint3d(x, y, 50.0 + 5.0 * std::sin(x / 18.0) * std::cos(y / 22.0)));
        }
        const AcArray<AcGePolyline3d*> none;
        built = VdMtSurface::rebuildSurfase(points, none, none, m_points, m_v[0], m_v[1], m_v[2], m_n[0], m_n[1],
                                            m_n[2]);
    }
    int getSurfaceByName(const CString&, VdGeSurface& surface) override
    {
        VdGeSurfacePoints& points = surface.GetSurfacePoints();
        points.RemoveAll();
        for (const AcGePoint3d& p : m_points)
            points.Add(p.x, p.y, p.z);
        VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
        faces.RemoveAll();
        for (int t = 0; t < m_v[0].length(); ++t)
        {
            VdGeFace face;
            face.Set(m_v[0][t], m_v[1][t], m_v[2][t], m_n[0][t], m_n[1][t], m_n[2][t]);
            faces.Add(face);
        }
        return 1;
    }
    int built = 0;

private:
    AcGePoint3dArray m_points;
    AcGeIntArray m_v[3], m_n[3];
};

// The results as text, every double in hexadecimal (exact).
class Record
{
public:
    void line(const std::string& text) { m_out << text << '\n'; }
    void point(const AcGePoint3d& p)
    {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%a %a %a", p.x, p.y, p.z);
        line(buffer);
    }
    void polylines(const char* what, const AcGeVoidPointerArray& lines)
    {
        line(std::string(what) + ' ' + std::to_string(lines.length()));
        for (const void* item : lines)
        {
            const auto* p = static_cast<const AcGePolyline3d*>(item);
            line("line " + std::to_string(p->numFitPoints()));
            for (int i = 0; i < p->numFitPoints(); ++i)
                point(p->fitPointAt(i));
        }
    }
    void strokes(const char* what, const AcGeVoidPointerArray& strokes)
    {
        line(std::string(what) + ' ' + std::to_string(strokes.length()));
        for (const void* item : strokes)
        {
            const auto* s = static_cast<const AcGeLineSeg3d*>(item);
            point(s->startPoint());
            point(s->endPoint());
        }
    }
    void surface(const char* what, const AcGePoint3dArray& points, const AcGeIntArray& i1, const AcGeIntArray& i2,
                 const AcGeIntArray& i3)
    {
        line(std::string(what) + " points " + std::to_string(points.length()));
        for (const AcGePoint3d& p : points)
            point(p);
        line(std::string(what) + " faces " + std::to_string(i1.length()));
        for (int t = 0; t < i1.length(); ++t)
            line(std::to_string(i1[t]) + ' ' + std::to_string(i2[t]) + ' ' + std::to_string(i3[t]));
    }
    void results(VdDbGradeNew& g)
    {
        line("exit " + std::to_string(static_cast<int>(g.lastCalculateExit())));
        polylines("fillDaylights", g.fillDaylights());
        polylines("cutDaylights", g.cutDaylights());
        strokes("fillProjections", g.fillProjections());
        strokes("cutProjections", g.cutProjections());
        surface("fillSurface", g.fillSurfacePoints(), g.fillSurfaceIndex1(), g.fillSurfaceIndex2(),
                g.fillSurfaceIndex3());
        surface("cutSurface", g.cutSurfacePoints(), g.cutSurfaceIndex1(), g.cutSurfaceIndex2(), g.cutSurfaceIndex3());
        polylines("fillPolygons", g.fillPolygons());
        polylines("cutPolygons", g.cutPolygons());
        polylines("boundaries", g.boundaries());
        surface("footprintSurface", g.footprintSurfacePoints(), g.footprintSurfaceIndex1(),
                g.footprintSurfaceIndex2(), g.footprintSurfaceIndex3());
    }
    std::string text() const { return m_out.str(); }

private:
    std::ostringstream m_out;
};

struct Case
{
    const char* name;
    std::vector<vdSrfTest::Vertex> footprint;
    bool closed;
    VdDbGradeNew::GradeSide side;
    double fillDelta, cutDelta; // kSideOff: that side off
    double fillSlope, cutSlope;
};

// A ring of `count` vertices of radius r about the origin at elevation z, counter-clockwise.
std::vector<vdSrfTest::Vertex> ring(int count, double r, double z)
{
    std::vector<vdSrfTest::Vertex> v;
    for (int i = 0; i < count; ++i)
    {
        const double a = 2.0 * std::numbers::pi * i / count;
        v.push_back({r * std::cos(a), r * std::sin(a), z});
    }
    return v;
}

std::vector<Case> cases()
{
    constexpr double off = VdDbGradeNew::kSideOff;
    return {
        // The benchmark's shape, smaller: a pad above the ground, fill slopes outward.
        {"ring above the ground", ring(160, 40.0, 60.0), true, VdDbGradeNew::kRightOrInward, 20.0, off, 1.5, 1.5},
        // An open line that climbs from below the ground to above it and falls back: cut and
        // fill both run, each meeting the ground over part of the line; an arc on the way.
        {"open line through the ground",
         {{-70, -20, 42}, {-20, 10, 58, 0.3}, {20, 10, 56}, {70, -15, 45}},
         false,
         VdDbGradeNew::kLeftOrOutward,
         12.0,
         12.0,
         1.5,
         2.0},
        // A pit below the ground with a rounded side: cut slopes outward up to the ground.
        {"pit with an arc side",
         {{-30, -25, 38}, {30, -25, 38, 0.4}, {30, 25, 40}, {-30, 25, 40}},
         true,
         VdDbGradeNew::kRightOrInward,
         off,
         25.0,
         1.5,
         1.0},
    };
}

std::string recordOf(const Case& c)
{
    VdDbGradeNew g;
    VdDb3dPolyline line;
    vdSrfTest::addVertices(line, c.footprint, c.closed);
    g.init(&line, AcDbObjectId::kNull);
    g.setGradeTarget(VdDbGradeNew::kTargetSurface);
    g.setTargetSurfaceName(L"EG");
    g.setGradeSide(c.side);
    g.setFillDeltaElevation(c.fillDelta);
    g.setCutDeltaElevation(c.cutDelta);
    g.setFillSlopeValue(c.fillSlope);
    g.setCutSlopeValue(c.cutSlope);
    g.calculate();
    Record r;
    r.line(std::string("case ") + c.name);
    r.results(g);
    return r.text();
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(VdDbGradeNewRecordedTest, SurfaceTargetGivesTheRecordedResultsBitForBit)
{
    RandomTerrain terrain;
    ASSERT_EQ(terrain.built, 1);
    vdsfSetMathematicsGrade(&terrain);
    std::string now = "# Results of tests/VdSrfObjects/VdDbGradeNewRecordedTest.cpp, doubles in hexadecimal.\n";
    for (const Case& c : cases())
        now += recordOf(c);
    std::ifstream in(std::string(VD_TEST_DATA_DIR) + "/VdSrfObjects/grade-new-recorded.txt", std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    if (now == kept.str())
        return;
    // The results as they are now, beside the test's other outputs, for a look at the change.
    const std::string path = ::testing::TempDir() + "grade-new-recorded.txt";
    std::ofstream(path, std::ios::binary) << now;
    const std::vector<std::string> a = linesOf(kept.str()), b = linesOf(now);
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k])
        ++k;
    ADD_FAILURE() << "the results differ from the recorded ones first at line " << k + 1 << ": recorded \""
                  << (k < a.size() ? a[k] : "(end)") << "\", now \"" << (k < b.size() ? b[k] : "(end)")
                  << "\"; the results now are in " << path;
}

// The recorded cases reach the paths the pin is meant to cover: each side that runs meets the
// ground and makes its slope surface, a side that is off makes nothing.
TEST_F(VdDbGradeNewRecordedTest, RecordedCasesMeetTheGroundOnTheirSides)
{
    RandomTerrain terrain;
    vdsfSetMathematicsGrade(&terrain);
    for (const Case& c : cases())
    {
        SCOPED_TRACE(c.name);
        const std::string text = recordOf(c);
        EXPECT_NE(text.find("exit 0\n"), std::string::npos);
        for (const char* side : {"fill", "cut"})
        {
            const bool on = (std::string(side) == "fill" ? c.fillDelta : c.cutDelta) != VdDbGradeNew::kSideOff;
            EXPECT_EQ(text.find(std::string(side) + "Daylights 0\n") == std::string::npos, on) << side;
            EXPECT_EQ(text.find(std::string(side) + "Surface faces 0\n") == std::string::npos, on) << side;
        }
    }
}
} // namespace
} // namespace vdDbGradeNewRecordedTest
