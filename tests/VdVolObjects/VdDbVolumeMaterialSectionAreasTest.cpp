// The material section's areas: lines of a section joined into envelopes and the polygons
// between a material's lower and upper bounds, the coded shapes of the design section, and the
// areas with and without the material's coefficients. Random sections are checked against
// GEOS's polygon overlay.

#include "VolumeRoadTest.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vdDbVolumeMaterialSectionAreasTest
{
namespace
{
using Line = VdDbVolumeMaterialSection::Line;
using LineList = VdDbVolumeMaterialSection::LineList;
using Data = VdRsVolumeMaterialCriteria::Data;

// The protected computations and the region lists.
struct SectionProbe : VdDbVolumeMaterialSection
{
    using VdDbVolumeMaterialSection::createSurfacePolyline;
    using VdDbVolumeMaterialSection::elevationAt;
    using VdDbVolumeMaterialSection::joinSurfacePolyline;
    using VdDbVolumeMaterialSection::trimPolyAt;
    static const LineList& first(const VdDbVolumeMaterialSection& s)
    {
        return s.*(&SectionProbe::m_firstRegions);
    }
    static const LineList& second(const VdDbVolumeMaterialSection& s)
    {
        return s.*(&SectionProbe::m_secondRegions);
    }
};

Line line(std::initializer_list<AcGePoint2d> points)
{
    Line made;
    for (const AcGePoint2d& point : points)
        made.append(point);
    return made;
}

// The area through a host polyline (bulge 0), not the section's own sum.
double polylineArea(const Line& polygon)
{
    AcDbPolyline polyline;
    for (int i = 0; i < polygon.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned int>(i), polygon[i]);
    double area = 0.0;
    EXPECT_EQ(polyline.getArea(area), Acad::eOk);
    return area;
}

double totalArea(const LineList& polygons)
{
    double sum = 0.0;
    for (const Line& polygon : polygons)
        sum += polylineArea(polygon);
    return sum;
}

void expectLine(const Line& found, const Line& expected, const std::string& what)
{
    ASSERT_EQ(found.length(), expected.length()) << what;
    for (int i = 0; i < found.length(); ++i)
    {
        EXPECT_NEAR(found[i].x, expected[i].x, 1e-9) << what << " point " << i;
        EXPECT_NEAR(found[i].y, expected[i].y, 1e-9) << what << " point " << i;
    }
}

// Every polygon is closed and no point repeats the one before it.
void expectClosedPolygons(const LineList& polygons, const std::string& what)
{
    for (const Line& polygon : polygons)
    {
        ASSERT_GE(polygon.length(), 4) << what;
        EXPECT_TRUE(polygon.first().isEqualTo(polygon.last())) << what;
        for (int i = 1; i < polygon.length(); ++i)
            EXPECT_FALSE(polygon[i].isEqualTo(polygon[i - 1])) << what << " point " << i;
    }
}

struct JoinCase
{
    const char* name;
    Line p, q;
    int flag;
    int answer;
    std::vector<Line> result;
    int belowCount;
    double belowArea;
    int aboveCount;
    double aboveArea;
};

// Pairs of lines: what joins, the envelope, and the polygons on either side.
TEST(VdDbVolumeMaterialSectionJoin, EnvelopesAndPolygonsOfTwoLines)
{
    const double tol = AcGeContext::gTol.equalPoint();
    const double halfTol = tol / 2.0;
    const std::vector<JoinCase> cases = {
        // Crossing at (0, 0): P under Q on the right (a triangle of 5 by 4), over it on the left.
        {"crossing, upper envelope",
         line({{-5, 2}, {5, -2}}),
         line({{-5, -2}, {5, 2}}),
         1,
         1,
         {line({{-5, 2}, {0, 0}, {5, 2}})},
         1,
         10.0,
         1,
         10.0},
        {"crossing, lower envelope",
         line({{-5, 2}, {5, -2}}),
         line({{-5, -2}, {5, 2}}),
         0,
         1,
         {line({{-5, -2}, {0, 0}, {5, -2}})},
         1,
         10.0,
         1,
         10.0},
        // The zig-zag crosses the level 1 at -7.5, -2.5, 2.5 and 7.5.
        {"zig-zag",
         line({{-10, 0}, {-5, 2}, {0, 0}, {5, 2}, {10, 0}}),
         line({{-10, 1}, {10, 1}}),
         1,
         1,
         {line({{-10, 1}, {-7.5, 1}, {-5, 2}, {-2.5, 1}, {0, 1}, {2.5, 1}, {5, 2}, {7.5, 1}, {10, 1}})},
         3,
         5.0,
         2,
         5.0},
        // The peak touches the level 2: two polygons, one on each side of it.
        {"touching vertex",
         line({{-10, 0}, {0, 2}, {10, 0}}),
         line({{-10, 2}, {10, 2}}),
         1,
         1,
         {line({{-10, 2}, {0, 2}, {10, 2}})},
         2,
         20.0,
         0,
         0.0},
        // The shorter line on top: the longer one goes on at both ends.
        {"overhanging ends",
         line({{-10, 0}, {10, 0}}),
         line({{-5, 1}, {5, 1}}),
         1,
         1,
         {line({{-10, 0}, {-5, 0}, {-5, 1}, {5, 1}, {5, 0}, {10, 0}})},
         1,
         10.0,
         0,
         0.0},
        {"no overlap",
         line({{-10, 0}, {-5, 0}}),
         line({{0, 1}, {10, 1}}),
         1,
         0,
         {line({{-10, 0}, {-5, 0}}), line({{0, 1}, {10, 1}})},
         0,
         0.0,
         0,
         0.0},
        // The second starts at the first's last point: one line, the joint once.
        {"common end point",
         line({{0, 0}, {10, 1}}),
         line({{-10, 0}, {0, 0}}),
         1,
         1,
         {line({{-10, 0}, {0, 0}, {10, 1}})},
         0,
         0.0,
         0,
         0.0},
        {"same x, another elevation",
         line({{-10, 0}, {0, 0}}),
         line({{0, 1}, {10, 1}}),
         1,
         0,
         {line({{-10, 0}, {0, 0}, {0, 1}, {10, 1}})},
         0,
         0.0,
         0,
         0.0},
        // Within the tolerance of each other: no polygon, but the envelope.
        {"equal elevations",
         line({{-10, 0}, {10, 0}}),
         line({{-10, halfTol}, {0, halfTol}, {10, halfTol}}),
         1,
         1,
         {line({{-10, halfTol}, {0, halfTol}, {10, halfTol}})},
         0,
         0.0,
         0,
         0.0},
        // A vertical step of P through Q: the polygons meet at the step.
        {"vertical step",
         line({{-10, 0}, {0, 0}, {0, 2}, {10, 2}}),
         line({{-10, 1}, {10, 1}}),
         1,
         1,
         {line({{-10, 1}, {0, 1}, {0, 2}, {10, 2}})},
         1,
         10.0,
         1,
         10.0},
        // P rises through Q between two vertices only twice the tolerance apart: the crossing
        // still parts the polygon under Q from the one over it.
        {"crossing between close vertices",
         line({{-10, 0}, {0, 0}, {2.0 * tol, 2}, {10, 2}}),
         line({{-10, 1}, {10, 1}}),
         1,
         1,
         {line({{-10, 1}, {0, 1}, {2.0 * tol, 2}, {10, 2}})},
         1,
         10.0,
         1,
         10.0},
        {"empty line", Line(), line({{0, 1}, {10, 1}}), 1, 0, {line({{0, 1}, {10, 1}})}, 0, 0.0, 0, 0.0},
    };
    for (const JoinCase& c : cases)
    {
        LineList result;
        LineList below;
        LineList above;
        EXPECT_EQ(SectionProbe::joinSurfacePolyline(c.p, c.q, result, c.flag, &below, &above), c.answer)
            << c.name;
        ASSERT_EQ(result.length(), static_cast<int>(c.result.size())) << c.name;
        for (int i = 0; i < result.length(); ++i)
            expectLine(result[i], c.result[static_cast<std::size_t>(i)], c.name);
        EXPECT_EQ(below.length(), c.belowCount) << c.name;
        EXPECT_NEAR(totalArea(below), c.belowArea, 1e-9) << c.name;
        EXPECT_EQ(above.length(), c.aboveCount) << c.name;
        EXPECT_NEAR(totalArea(above), c.aboveArea, 1e-9) << c.name;
        expectClosedPolygons(below, c.name);
        expectClosedPolygons(above, c.name);

        // The lines exchanged: the same envelope, the sides exchanged.
        LineList swapped;
        LineList swappedBelow;
        LineList swappedAbove;
        SectionProbe::joinSurfacePolyline(c.q, c.p, swapped, c.flag, &swappedBelow, &swappedAbove);
        EXPECT_NEAR(totalArea(swappedBelow), c.aboveArea, 1e-9) << c.name;
        EXPECT_NEAR(totalArea(swappedAbove), c.belowArea, 1e-9) << c.name;
        if (c.answer == 1 && result.length() == 1 && swapped.length() == 1)
            expectLine(swapped[0], result[0], std::string(c.name) + " exchanged");
    }
}

// Several lines merged into envelopes: joints taken once, overlaps by the higher (flag 1),
// lines that only touch at a step kept apart, lines without points left out.
TEST(VdDbVolumeMaterialSectionJoin, LinesMergeIntoEnvelopes)
{
    struct Case
    {
        const char* name;
        LineList lines;
        int flag;
        std::vector<Line> expected;
    };
    LineList chained;
    chained.append(line({{0, 0}, {1, 1}}));
    chained.append(line({{2, 0}, {3, 1}}));
    chained.append(line({{1, 1}, {2, 0}}));
    LineList overlapping;
    overlapping.append(line({{-10, 0}, {10, 0}}));
    overlapping.append(line({{-10, -1}, {10, 3}}));
    LineList stepped;
    stepped.append(line({{-10, 0}, {0, 0}}));
    stepped.append(line({{0, 1}, {10, 1}}));
    LineList withEmpty;
    withEmpty.append(Line());
    withEmpty.append(line({{0, 0}, {5, 0}}));
    withEmpty.append(line({{7, 7}}));
    const std::vector<Case> cases = {
        // The third line bridges the first two: all three become one.
        {"chained by common ends", chained, 1, {line({{0, 0}, {1, 1}, {2, 0}, {3, 1}})}},
        // The sloped line rises above the level at x = -5.
        {"two lower bounds", overlapping, 1, {line({{-10, 0}, {-5, 0}, {10, 3}})}},
        {"two upper bounds", overlapping, 0, {line({{-10, -1}, {-5, 0}, {10, 0}})}},
        {"a step at a common x", stepped, 1, {line({{-10, 0}, {0, 0}}), line({{0, 1}, {10, 1}})}},
        {"empty and single-point lines", withEmpty, 1, {line({{0, 0}, {5, 0}})}},
    };
    for (const Case& c : cases)
    {
        LineList out;
        out.append(line({{99, 99}, {100, 100}}));
        SectionProbe::createSurfacePolyline(c.lines, out, c.flag);
        ASSERT_EQ(out.length(), static_cast<int>(c.expected.size())) << c.name;
        for (int i = 0; i < out.length(); ++i)
            expectLine(out[i], c.expected[static_cast<std::size_t>(i)], c.name);
    }
}

// The vertical line through x splits a polyline and finds its elevation.
TEST(VdDbVolumeMaterialSectionJoin, TrimAndElevationAtAVerticalLine)
{
    AcDbPolyline polyline;
    const Line vertices = line({{0, 0}, {4, 2}, {8, 0}});
    for (int i = 0; i < vertices.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned int>(i), vertices[i]);
    EXPECT_NEAR(SectionProbe::elevationAt(&polyline, 2.0), 1.0, 1e-9);
    EXPECT_NEAR(SectionProbe::elevationAt(&polyline, 6.0), 1.0, 1e-9);
    EXPECT_NEAR(SectionProbe::elevationAt(&polyline, 4.0), 2.0, 1e-9);
    EXPECT_EQ(SectionProbe::elevationAt(&polyline, 9.0), 1e20);
    EXPECT_EQ(SectionProbe::elevationAt(nullptr, 1.0), 1e20);

    struct Case
    {
        double x;
        int leftVertices, rightVertices;
        double leftEnd, rightStart;
    };
    // Inside: both pieces; at the first vertex the one piece lies right of x, at the last left
    // of it; beyond the line nothing.
    const std::vector<Case> cases = {
        {2.0, 2, 3, 2.0, 2.0},
        {0.0, 0, 3, 0.0, 0.0},
        {8.0, 3, 0, 8.0, 0.0},
        {9.0, 0, 0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        AcDbPolyline* left = nullptr;
        AcDbPolyline* right = nullptr;
        SectionProbe::trimPolyAt(&polyline, c.x, left, right);
        const std::unique_ptr<AcDbPolyline> ownedLeft(left);
        const std::unique_ptr<AcDbPolyline> ownedRight(right);
        ASSERT_NE(left, nullptr) << c.x;
        ASSERT_NE(right, nullptr) << c.x;
        EXPECT_EQ(static_cast<int>(left->numVerts()), c.leftVertices) << c.x;
        EXPECT_EQ(static_cast<int>(right->numVerts()), c.rightVertices) << c.x;
        AcGePoint2d point;
        if (c.leftVertices > 0)
        {
            left->getPointAt(left->numVerts() - 1, point);
            EXPECT_NEAR(point.x, c.leftEnd, 1e-9) << c.x;
        }
        if (c.rightVertices > 0)
        {
            right->getPointAt(0, point);
            EXPECT_NEAR(point.x, c.rightStart, 1e-9) << c.x;
        }
    }
}

// Materials measured at the road's first sample line: surfaces from the test provider, cross
// sections of the line, the ditch of the design section.
class MaterialSectionAreasTest : public VolumeRoadTest
{
protected:
    struct Item
    {
        const wchar_t* value;
        VdRsVolumeMaterialCriteria::DataType type;
        int condition;
    };

    // A material of the kind with one criterion per list of items.
    static std::unique_ptr<VdRsVolumeMaterial> material(VdVl::CriteriaType kind,
                                                        const std::vector<std::vector<Item>>& criteria)
    {
        auto made = std::make_unique<VdRsVolumeMaterial>();
        made->setName(L"Грунт");
        made->setType(kind);
        for (const std::vector<Item>& items : criteria)
        {
            VdRsVolumeMaterialCriteria* criterion = made->addCriteria(CString(L"Критерий"));
            EXPECT_NE(criterion, nullptr);
            if (criterion == nullptr)
                continue;
            for (const Item& item : items)
            {
                Data data;
                data.value = item.value;
                data.dataType = item.type;
                data.condition = item.condition;
                EXPECT_GE(criterion->addData(data), 0);
            }
        }
        return made;
    }

    // A new section at the line calculated from the material; its id.
    AcDbObjectId calculated(const VdRsVolumeMaterial& measured, const AcDbObjectId& line)
    {
        const AcDbObjectId id = addMaterialSection(line, AcDbObjectId::kNull);
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
            open->calculate(&measured);
        return id;
    }
    AcDbObjectId calculated(const VdRsVolumeMaterial& measured) { return calculated(measured, lineIds[0]); }

    template <class Check> void withMaterialSection(const AcDbObjectId& id, Check check)
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        check(*open.object());
    }

    static constexpr auto kSurface = VdRsVolumeMaterialCriteria::kSurface;
    static constexpr auto kCrossSection = VdRsVolumeMaterialCriteria::kCrossSection;
    static constexpr auto kShapeCode = VdRsVolumeMaterialCriteria::kShapeCode;
};

// The regions of each kind: crossing bounds (one triangle of 10 each side), two lower bounds,
// bounds apart, a cross section of one point, points without a finite number, an unknown kind.
TEST_F(MaterialSectionAreasTest, RegionsOfEachKindFromSurfacesAndCrossSections)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    // Two pieces of one surface: -10..-5 level 0, then rising from -1 at -10 to 3 at 10.
    setSurface(L"Layers", {{{-10, 0}, {10, 0}}, {{-10, -1}, {10, 3}}});
    setSurface(L"Roof", {{{-10, 4}, {10, 4}}});
    setSurface(L"Left", {{{-10, 0}, {-5, 0}}});
    // A piece without points before the ground's piece; a surface answered without pieces.
    setSurface(L"Gappy", {{}, {{-5, 2}, {5, -2}}});
    setSurface(L"Empty", {});
    // The ground with a point without a number at -1: two lines, -5 .. -2.5 over the top (a cut
    // of 2.5 by 4 to 2) and 0 .. 5 under it (the fill of 10).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    setSurface(L"Holed", {{{-5, 2}, {-2.5, 1}, {-1, nan}, {0, 0}, {5, -2}}});
    addCrossSection(lineIds[0], L"Ground", {{-5, 2}, {5, -2}});
    addCrossSection(lineIds[0], L"Point", {{0, -3}});
    addCrossSection(lineIds[0], L"Damaged", {{-5, 2}, {-2.5, 1}, {-1, inf}, {0, 0}, {5, -2}});

    struct Case
    {
        const char* name;
        VdVl::CriteriaType kind;
        std::vector<Item> items;
        int firstCount;
        double firstArea;
        int secondCount;
        double secondArea;
    };
    const std::vector<Case> cases = {
        {"crossing, kind 0",
         VdVl::kCriteria0,
         {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         0,
         0.0},
        {"crossing, kind 1",
         VdVl::kCriteria1,
         {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         0,
         0.0},
        {"crossing, kind 2",
         VdVl::kCriteria2,
         {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         0,
         0.0},
        {"crossing, kind 3",
         VdVl::kCriteriaCutFill,
         {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         1,
         10.0},
        {"cross section below a surface",
         VdVl::kCriteriaCutFill,
         {{L"Ground", kCrossSection, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         1,
         10.0},
        // The higher of the two lower bounds: 5 by 4, then 15 wide from 4 down to 1.
        {"two lower bounds",
         VdVl::kCriteria0,
         {{L"Layers", kSurface, 0}, {L"Roof", kSurface, 1}},
         1,
         57.5,
         0,
         0.0},
        {"bounds apart",
         VdVl::kCriteriaCutFill,
         {{L"Left", kSurface, 0}, {L"Top", kSurface, 1}},
         0,
         0.0,
         0,
         0.0},
        {"a cross section of one point",
         VdVl::kCriteria0,
         {{L"Point", kCrossSection, 0}, {L"Top", kSurface, 1}},
         0,
         0.0,
         0,
         0.0},
        {"an empty piece, kind 3",
         VdVl::kCriteriaCutFill,
         {{L"Gappy", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         1,
         10.0},
        {"an empty piece, kind 0",
         VdVl::kCriteria0,
         {{L"Gappy", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         0,
         0.0},
        {"no pieces", VdVl::kCriteria0, {{L"Empty", kSurface, 0}, {L"Top", kSurface, 1}}, 0, 0.0, 0, 0.0},
        {"an unknown surface",
         VdVl::kCriteria0,
         {{L"Nowhere", kSurface, 0}, {L"Top", kSurface, 1}},
         0,
         0.0,
         0,
         0.0},
        {"one bound only", VdVl::kCriteria0, {{L"EG", kSurface, 0}}, 0, 0.0, 0, 0.0},
        {"a surface point without a number",
         VdVl::kCriteriaCutFill,
         {{L"Holed", kSurface, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         1,
         7.5},
        {"an infinite cross-section point",
         VdVl::kCriteriaCutFill,
         {{L"Damaged", kCrossSection, 0}, {L"Top", kSurface, 1}},
         1,
         10.0,
         1,
         7.5},
        {"kind 5",
         static_cast<VdVl::CriteriaType>(5),
         {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
         0,
         0.0,
         0,
         0.0},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<VdRsVolumeMaterial> measured = material(c.kind, {c.items});
        withMaterialSection(calculated(*measured),
                            [&](const VdDbVolumeMaterialSection& s)
                            {
                                EXPECT_EQ(SectionProbe::first(s).length(), c.firstCount) << c.name;
                                EXPECT_EQ(SectionProbe::second(s).length(), c.secondCount) << c.name;
                                expectClosedPolygons(SectionProbe::first(s), c.name);
                                expectClosedPolygons(SectionProbe::second(s), c.name);
                                double area1 = -1.0;
                                double area2 = -1.0;
                                s.getArea(area1, area2, 0);
                                EXPECT_NEAR(area1, c.firstArea, 1e-9) << c.name;
                                EXPECT_NEAR(area2, c.secondArea, 1e-9) << c.name;
                                EXPECT_NEAR(area1, totalArea(SectionProbe::first(s)), 1e-9) << c.name;
                                EXPECT_EQ(s.typeCriteria(), c.kind) << c.name;
                                EXPECT_EQ(s.materialName(), L"Грунт") << c.name;
                            });
    }
}

// The region lies where the material is: the polygon of the crossing's fill side keeps to
// x from 0 to 5, between the two lines.
TEST_F(MaterialSectionAreasTest, TheFillTriangleLiesBetweenTheLines)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    const std::unique_ptr<VdRsVolumeMaterial> measured =
        material(VdVl::kCriteriaCutFill, {{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}}});
    withMaterialSection(calculated(*measured),
                        [&](const VdDbVolumeMaterialSection& s)
                        {
                            ASSERT_EQ(SectionProbe::first(s).length(), 1);
                            for (const AcGePoint2d& point : SectionProbe::first(s)[0])
                            {
                                EXPECT_GE(point.x, -1e-9);
                                EXPECT_LE(point.x, 5.0 + 1e-9);
                                EXPECT_GE(point.y, -0.4 * point.x - 1e-9); // above the ground
                                EXPECT_LE(point.y, 0.4 * point.x + 1e-9);  // below the top
                            }
                            ASSERT_EQ(SectionProbe::second(s).length(), 1);
                            for (const AcGePoint2d& point : SectionProbe::second(s)[0])
                                EXPECT_LE(point.x, 1e-9);
                        });
}

// Criteria add up; a material measured again replaces its regions.
TEST_F(MaterialSectionAreasTest, CriteriaAccumulateAndACalculationReplaces)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    const std::unique_ptr<VdRsVolumeMaterial> twice =
        material(VdVl::kCriteria0, {{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}},
                                    {{L"EG", kSurface, 0}, {L"Top", kSurface, 1}}});
    const AcDbObjectId id = calculated(*twice);
    withMaterialSection(id,
                        [&](const VdDbVolumeMaterialSection& s)
                        {
                            double area1 = 0.0;
                            double area2 = 0.0;
                            s.getArea(area1, area2, 0);
                            EXPECT_NEAR(area1, 20.0, 1e-9);
                        });
    const std::unique_ptr<VdRsVolumeMaterial> none = material(VdVl::kCriteria0, {});
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->calculate(none.get());
    }
    withMaterialSection(id,
                        [&](const VdDbVolumeMaterialSection& s)
                        {
                            EXPECT_EQ(SectionProbe::first(s).length(), 0);
                            EXPECT_EQ(SectionProbe::second(s).length(), 0);
                        });
}

// A line that does not open leaves both lists empty and the provider unasked.
TEST_F(MaterialSectionAreasTest, ALineThatDoesNotOpenGivesNoRegions)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    const std::unique_ptr<VdRsVolumeMaterial> measured =
        material(VdVl::kCriteriaCutFill, {{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}}});
    const AcDbObjectId id = calculated(*measured);
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineIds[0], AcDb::kForWrite);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        const int asked = providerCalls();
        open->calculate(measured.get());
        EXPECT_EQ(providerCalls(), asked);
        EXPECT_EQ(SectionProbe::first(*open.object()).length(), 0);
        EXPECT_EQ(SectionProbe::second(*open.object()).length(), 0);
    }
}

// Kind 4: the ditch's shape (area 2) once per criterion item whose code it carries, raised by
// the section origin's elevation.
TEST_F(MaterialSectionAreasTest, ShapesCountOncePerMatchingCode)
{
    addDitch();
    double z0 = 0.0;
    withSection([&](VdDbRedSection& s) { z0 = s.originPoint().z; }, AcDb::kForRead);
    struct Case
    {
        const char* name;
        std::vector<Item> items;
        int count;
    };
    const std::vector<Case> cases = {
        {"one code", {{L"Ditch", kShapeCode, 0}}, 1},
        {"the code in two letter cases", {{L"Ditch", kShapeCode, 0}, {L"DITCH", kShapeCode, 0}}, 2},
        {"another code", {{L"Pave", kShapeCode, 0}}, 0},
        {"a surface item", {{L"Ditch", kSurface, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<VdRsVolumeMaterial> measured = material(VdVl::kCriteriaShapes, {c.items});
        withMaterialSection(calculated(*measured),
                            [&](const VdDbVolumeMaterialSection& s)
                            {
                                EXPECT_EQ(SectionProbe::first(s).length(), c.count) << c.name;
                                EXPECT_EQ(SectionProbe::second(s).length(), 0) << c.name;
                                double area1 = 0.0;
                                double area2 = 0.0;
                                s.getArea(area1, area2, 1);
                                EXPECT_NEAR(area1, 2.0 * c.count, 1e-9) << c.name;
                                for (const Line& polygon : SectionProbe::first(s))
                                    for (const AcGePoint2d& point : polygon)
                                    {
                                        EXPECT_LE(point.y, z0 + 1e-9) << c.name;
                                        EXPECT_GE(point.y, z0 - 1.1) << c.name;
                                    }
                            });
    }
    // A line without a design section gives nothing.
    const std::unique_ptr<VdRsVolumeMaterial> measured =
        material(VdVl::kCriteriaShapes, {{{L"Ditch", kShapeCode, 0}}});
    withMaterialSection(calculated(*measured, lineIds[1]), [&](const VdDbVolumeMaterialSection& s)
                        { EXPECT_EQ(SectionProbe::first(s).length(), 0); });
}

// getArea with the coefficients of each kind (cut 1.2, slope 0.8, additional slope 1.5) over
// the crossing (10 and 10; the second list kept for kind 3 only).
TEST_F(MaterialSectionAreasTest, AreasWithTheCoefficientsOfEachKind)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    struct Case
    {
        VdVl::CriteriaType kind;
        double area1, area2;
    };
    const std::vector<Case> cases = {
        {VdVl::kCriteria0, 12.0, 0.0},
        {VdVl::kCriteria1, 10.0, 0.0},
        {VdVl::kCriteria2, 15.0, 0.0},
        {VdVl::kCriteriaCutFill, 12.0, 8.0},
        {static_cast<VdVl::CriteriaType>(5), 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        const std::unique_ptr<VdRsVolumeMaterial> measured =
            material(c.kind, {{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}}});
        measured->setCoeffCut(1.2);
        measured->setCoeffSlope(0.8);
        measured->setCoeffAdditionalSlope(1.5);
        withMaterialSection(calculated(*measured),
                            [&](const VdDbVolumeMaterialSection& s)
                            {
                                double area1 = -1.0;
                                double area2 = -1.0;
                                s.getArea(area1, area2, 1);
                                EXPECT_NEAR(area1, c.area1, 1e-9) << c.kind;
                                EXPECT_NEAR(area2, c.area2, 1e-9) << c.kind;
                                s.getArea(area1, area2, 0);
                                EXPECT_NEAR(area1, c.kind == 5 ? 0.0 : 10.0, 1e-9) << c.kind;
                                EXPECT_NEAR(area2, c.kind == VdVl::kCriteriaCutFill ? 10.0 : 0.0, 1e-9)
                                    << c.kind;
                            });
    }
}

// update finds the material again in its compute object by set name (case-sensitive) and
// material name (any case) and recalculates; a set or material gone, or no compute object,
// leaves the regions as they are.
TEST_F(MaterialSectionAreasTest, UpdateRecalculatesFromTheMaterialFoundByName)
{
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    setSurface(L"Top", {{{-5, -2}, {5, 2}}});
    auto* set = new VdDbVolumeMaterialSet;
    set->setName(L"Набор");
    VdRsVolumeMaterial* soil = set->materialAppend(CString(L"Грунт"));
    ASSERT_NE(soil, nullptr);
    soil->setType(VdVl::kCriteriaCutFill);
    VdRsVolumeMaterialCriteria* criterion = soil->addCriteria(CString(L"Критерий"));
    ASSERT_NE(criterion, nullptr);
    for (const Item& item : std::vector<Item>{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}})
    {
        Data data;
        data.value = item.value;
        data.dataType = item.type;
        data.condition = item.condition;
        ASSERT_GE(criterion->addData(data), 0);
    }
    auto* compute = new VdDbVolumeComputeMaterials;
    ASSERT_GE(compute->addMaterialSet(set), 0);
    AcDbObjectId computeId;
    ASSERT_EQ(db->addAcDbObject(computeId, compute), Acad::eOk);
    compute->close();

    const AcDbObjectId id = addMaterialSection(lineIds[0], computeId);
    auto withCompute = [&](auto change)
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> open(computeId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        change(*open.object());
    };
    auto updated = [&]()
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        open->update();
        double fill = 0.0;
        double cut = 0.0;
        open->getArea(fill, cut, 0);
        return std::make_pair(fill, cut);
    };
    withCompute(
        [&](VdDbVolumeComputeMaterials& c)
        {
            AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            open->calculate(c.materialSetAt(0)->materialAt(0));
            EXPECT_EQ(open->materialSetName(), L"Набор");
            EXPECT_EQ(open->materialName(), L"Грунт");
        });
    EXPECT_EQ(updated(), std::make_pair(10.0, 10.0));

    // The ground down to -3 at the right end: the fill is a triangle 5 wide and 5 high.
    setSurface(L"EG", {{{-5, 2}, {0, 0}, {5, -3}}});
    withCompute([](VdDbVolumeComputeMaterials& c) { c.materialSetAt(0)->materialRename(0, L"ГРУНТ"); });
    EXPECT_EQ(updated(), std::make_pair(12.5, 10.0));

    // The set's name in another letter case is another set: the regions stay.
    setSurface(L"EG", {{{-5, 2}, {5, -2}}});
    withCompute([](VdDbVolumeComputeMaterials& c) { c.materialSetAt(0)->setName(L"НАБОР"); });
    EXPECT_EQ(updated(), std::make_pair(12.5, 10.0));

    const AcDbObjectId lone = addMaterialSection(lineIds[0], AcDbObjectId::kNull);
    AcDbObjectPointer<VdDbVolumeMaterialSection> open(lone, AcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    const int asked = providerCalls();
    open->update();
    EXPECT_EQ(providerCalls(), asked);
}

// GEOS: the polygon under one line and above the other, intersected by GEOS's overlay.
class GeosOverlay
{
public:
    GeosOverlay() : m_handle(GEOS_init_r()) {}
    ~GeosOverlay() { GEOS_finish_r(m_handle); }
    GeosOverlay(const GeosOverlay&) = delete;
    GeosOverlay& operator=(const GeosOverlay&) = delete;

    // The area between the lines where `lower` lies below `upper`.
    double areaBetween(const Line& lower, const Line& upper) const { return areaAmong({lower}, {upper}); }

    // The area above every lower line and below every upper line.
    double areaAmong(const std::vector<Line>& lowers, const std::vector<Line>& uppers) const
    {
        GEOSGeometry* common = nullptr;
        auto cut = [&](GEOSGeometry* polygon)
        {
            if (common == nullptr)
            {
                common = polygon;
                return;
            }
            GEOSGeometry* next = GEOSIntersection_r(m_handle, common, polygon);
            GEOSGeom_destroy_r(m_handle, common);
            GEOSGeom_destroy_r(m_handle, polygon);
            common = next;
        };
        for (const Line& lower : lowers)
            cut(closedAgainst(lower, 1e4));
        for (const Line& upper : uppers)
            cut(closedAgainst(upper, -1e4));
        double area = 0.0;
        if (common != nullptr)
            GEOSArea_r(m_handle, common, &area);
        GEOSGeom_destroy_r(m_handle, common);
        return area;
    }

private:
    // The line closed by verticals to the level and the level between them.
    GEOSGeometry* closedAgainst(const Line& points, double level) const
    {
        const auto n = static_cast<unsigned int>(points.length());
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(m_handle, n + 3, 2);
        for (unsigned int i = 0; i < n; ++i)
            GEOSCoordSeq_setXY_r(m_handle, sequence, i, points[static_cast<int>(i)].x,
                                 points[static_cast<int>(i)].y);
        GEOSCoordSeq_setXY_r(m_handle, sequence, n, points.last().x, level);
        GEOSCoordSeq_setXY_r(m_handle, sequence, n + 1, points.first().x, level);
        GEOSCoordSeq_setXY_r(m_handle, sequence, n + 2, points.first().x, points.first().y);
        GEOSGeometry* ring = GEOSGeom_createLinearRing_r(m_handle, sequence);
        return GEOSGeom_createPolygon_r(m_handle, ring, nullptr, 0);
    }

    GEOSContextHandle_t m_handle;
};

// Random ground and design lines (x on a half-metre grid so that vertices and crossings often
// coincide, elevations on a 0.25 grid so that lines often touch, now and then a vertical step
// inside a line): the fill and cut areas of a cut-and-fill material equal GEOS's overlay of the
// same lines.
TEST_F(MaterialSectionAreasTest, RandomSectionsMatchTheOverlay)
{
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> count(2, 12);
    std::uniform_int_distribution<int> step(1, 6);
    std::uniform_int_distribution<int> start(-40, 0);
    std::uniform_int_distribution<int> height(-8, 8);
    std::uniform_int_distribution<int> oneIn5(0, 4);
    auto randomLine = [&]()
    {
        Line made;
        double x = start(random) * 0.5;
        const int n = count(random);
        bool stepped = true;
        for (int i = 0; i < n; ++i)
        {
            made.append(AcGePoint2d(x, height(random) * 0.25));
            // A vertical step neither first nor last nor twice in a row (GEOS's rings stay
            // simple).
            const bool vertical = !stepped && i + 2 < n && oneIn5(random) == 0;
            stepped = vertical;
            if (!vertical)
                x += step(random) * 0.5;
        }
        return made;
    };
    const GeosOverlay geos;
    const std::unique_ptr<VdRsVolumeMaterial> measured =
        material(VdVl::kCriteriaCutFill, {{{L"EG", kSurface, 0}, {L"Top", kSurface, 1}}});
    const AcDbObjectId id = addMaterialSection(lineIds[0], AcDbObjectId::kNull);
    for (int round = 0; round < 200; ++round)
    {
        const Line ground = randomLine();
        const Line top = randomLine();
        std::vector<AcGePoint2d> groundPoints(ground.begin(), ground.end());
        std::vector<AcGePoint2d> topPoints(top.begin(), top.end());
        setSurface(L"EG", {groundPoints});
        setSurface(L"Top", {topPoints});
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->calculate(measured.get());
        double fill = 0.0;
        double cut = 0.0;
        open->getArea(fill, cut, 0);
        EXPECT_NEAR(fill, geos.areaBetween(ground, top), 1e-7) << "round " << round;
        EXPECT_NEAR(cut, geos.areaBetween(top, ground), 1e-7) << "round " << round;
        expectClosedPolygons(SectionProbe::first(*open.object()), "fill");
        expectClosedPolygons(SectionProbe::second(*open.object()), "cut");
    }
}

// Random sections of a kind-0 material bounded by two ground layers from below and two design
// lines from above, all across -10 .. 10: the region above the higher layer and below the lower
// design line equals GEOS's overlay of the four half-planes.
TEST_F(MaterialSectionAreasTest, RandomEnvelopesMatchTheOverlay)
{
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> inner(0, 39);
    std::uniform_int_distribution<int> count(0, 6);
    std::uniform_int_distribution<int> height(-8, 8);
    auto randomLine = [&]()
    {
        std::vector<double> xs = {-10.0, 10.0};
        for (int i = count(random); i > 0; --i)
            xs.push_back(-10.0 + 0.5 * (inner(random) + 0.5));
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        std::vector<AcGePoint2d> points;
        for (const double x : xs)
            points.emplace_back(x, height(random) * 0.25);
        return points;
    };
    auto asLine = [](const std::vector<AcGePoint2d>& points)
    {
        Line made;
        for (const AcGePoint2d& point : points)
            made.append(point);
        return made;
    };
    const GeosOverlay geos;
    const std::unique_ptr<VdRsVolumeMaterial> measured =
        material(VdVl::kCriteria0, {{{L"Layer 1", kSurface, 0},
                                     {L"Layer 2", kSurface, 0},
                                     {L"Top 1", kSurface, 1},
                                     {L"Top 2", kSurface, 1}}});
    const AcDbObjectId id = addMaterialSection(lineIds[0], AcDbObjectId::kNull);
    for (int round = 0; round < 100; ++round)
    {
        std::vector<std::vector<AcGePoint2d>> drawn;
        for (const wchar_t* name : {L"Layer 1", L"Layer 2", L"Top 1", L"Top 2"})
        {
            drawn.push_back(randomLine());
            setSurface(name, {drawn.back()});
        }
        AcDbObjectPointer<VdDbVolumeMaterialSection> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->calculate(measured.get());
        double area1 = 0.0;
        double area2 = 0.0;
        open->getArea(area1, area2, 0);
        EXPECT_NEAR(
            area1, geos.areaAmong({asLine(drawn[0]), asLine(drawn[1])}, {asLine(drawn[2]), asLine(drawn[3])}),
            1e-7)
            << "round " << round;
        EXPECT_EQ(area2, 0.0);
        expectClosedPolygons(SectionProbe::first(*open.object()), "envelopes");
    }
}
} // namespace
} // namespace vdDbVolumeMaterialSectionAreasTest
