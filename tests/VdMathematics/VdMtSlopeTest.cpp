// The slope drawing service: regions, dividing lines and strokes as new objects, the codes of
// short edges, a refused step, and the step of 0 read as 2.

#include "VdMtSlope.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace vdMtSlopeTest
{
namespace
{
std::unique_ptr<AcDbPolyline> edge(std::initializer_list<std::pair<double, double>> points)
{
    // The polyline is not added to any drawing, so the unique_ptr alone owns it and the tests pass
    // the raw pointer only for the length of a call.
    auto p = std::make_unique<AcDbPolyline>();
    for (const auto& [x, y] : points)
        p->addVertexAt(p->numVerts(), AcGePoint2d(x, y));
    return p;
}

// Deletes the objects of the lists when the test ends.
struct Lists
{
    // The entries are untyped, and the destructor relies on this split: both stroke lists hold
    // AcDbLine, regions hold AcDbPolyline. A null entry does no harm, since deleting null does
    // nothing.
    AcGeVoidPointerArray longs, shorts, regions;
    ~Lists()
    {
        for (void* p : longs)
            delete static_cast<AcDbLine*>(p);
        for (void* p : shorts)
            delete static_cast<AcDbLine*>(p);
        for (void* p : regions)
            delete static_cast<AcDbPolyline*>(p);
    }
};

double area(const AcDbPolyline& p)
{
    // Shoelace sum over consecutive vertices. The sign follows the direction of the outline, so
    // the caller takes the absolute value. Writing the test as i + 1 < numVerts() keeps the
    // unsigned count from wrapping when there are no vertices.
    double s = 0.0;
    for (unsigned i = 0; i + 1 < p.numVerts(); ++i)
    {
        AcGePoint3d a, b;
        p.getPointAt(i, a);
        p.getPointAt(i + 1, b);
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

double length(void* line)
{
    const AcDbLine* l = static_cast<AcDbLine*>(line);
    return l->startPoint().distanceTo(l->endPoint());
}

TEST(VdMtSlope, BandOf20By6GivesRegionsOfArea120AndStrokesEvery2At80And20Percent)
{
    const auto top = edge({{0, 6}, {20, 6}}), bottom = edge({{0, 0}, {20, 0}});
    AcGeIntArray flags;
    int edgeFlag = -1;
    Lists a;
    // The answer is the number of regions; with no flags set there is no division, so the whole 20
    // by 6 band is one region of 120.
    ASSERT_EQ(VdMtSlope::buildRegions(top.get(), bottom.get(), flags, edgeFlag, a.regions), 1);
    EXPECT_EQ(edgeFlag, 0);
    ASSERT_EQ(a.regions.length(), 1);
    EXPECT_DOUBLE_EQ(std::fabs(area(*static_cast<AcDbPolyline*>(a.regions[0]))), 120.0);

    Lists b;
    ASSERT_EQ(VdMtSlope::calculate(top.get(), bottom.get(), 2.0, b.longs, b.shorts, b.regions, edgeFlag, flags, 2,
                                   -80, 1, -20, 1, 0, 1.0, 0),
              0);
    // A step of 2 along 20 gives strokes at 0, 2, ... 20, eleven in all, and kind 2 alternates
    // them: six long and five short. With the width of 6, 80 percent is 4.8 and 20 percent is 1.2.
    ASSERT_EQ(b.longs.length(), 6);
    ASSERT_EQ(b.shorts.length(), 5);
    for (void* l : b.longs)
        EXPECT_NEAR(length(l), 4.8, 1e-12);
    for (void* l : b.shorts)
        EXPECT_NEAR(length(l), 1.2, 1e-12);
    // The first short stroke is the second of the row, at x = 2, and strokes end on the top edge.
    EXPECT_DOUBLE_EQ(static_cast<AcDbLine*>(b.shorts[0])->endPoint().x, 2.0);
    EXPECT_DOUBLE_EQ(static_cast<AcDbLine*>(b.shorts[0])->endPoint().y, 6.0);

    // A step of 0 is a step of 2.
    Lists c;
    ASSERT_EQ(VdMtSlope::calculate(top.get(), bottom.get(), 0.0, c.longs, c.shorts, c.regions, edgeFlag, flags, 2,
                                   -80, 1, -20, 1, 0, 1.0, 0),
              0);
    EXPECT_EQ(c.longs.length(), 6);
    EXPECT_EQ(c.shorts.length(), 5);
}

TEST(VdMtSlope, KindsDecideWhichListsReceiveStrokes)
{
    // The bottom edge runs from right to left on purpose, against the top, which is what sets
    // edgeFlag to 1 below.
    const auto top = edge({{0, 6}, {10, 6}, {20, 6}}), bottom = edge({{20, 0}, {0, 0}});
    AcGeIntArray flags;
    flags.append(0);
    // This entry belongs to the top's middle vertex, so the band is divided at x = 10.
    flags.append(0x101); // the low byte is read: set
    flags.append(0);
    // The long count is the dividing line plus the strokes: all 11 for kinds 1 and -1, 6 of them
    // for kind 2, which puts the other 5 in the short list, and none for kind 3.
    struct Case
    {
        int kind;
        int longs, shorts;
    };
    // Every case: 2 regions and 1 dividing line (in the long strokes).
    for (const Case& k : {Case{1, 1 + 11, 0}, Case{-1, 1 + 11, 0}, Case{2, 1 + 6, 5}, Case{3, 1, 0}})
    {
        Lists l;
        int edgeFlag = 0;
        ASSERT_EQ(VdMtSlope::calculate(top.get(), bottom.get(), 2.0, l.longs, l.shorts, l.regions, edgeFlag, flags,
                                       k.kind, 3.0, 0, 1.0, 0, 0, 1.0, 0),
                  0)
            << k.kind;
        EXPECT_EQ(edgeFlag, 1) << "the edges run opposite ways";
        EXPECT_EQ(l.regions.length(), 2) << k.kind;
        EXPECT_EQ(l.longs.length(), k.longs) << k.kind;
        EXPECT_EQ(l.shorts.length(), k.shorts) << k.kind;
        if (k.kind == 1)
        {
            // The stroke at the top's middle vertex ends exactly on it.
            int onVertex = 0;
            for (void* p : l.longs)
            {
                const AcGePoint3d e = static_cast<AcDbLine*>(p)->endPoint();
                // The comparison is exact on purpose: the sixth stroke, at 5 * 2 = 10, must hit
                // the vertex without rounding. The bool adds 1 for each match.
                onVertex += e.x == 10.0 && e.y == 6.0 && e.z == 0.0;
            }
            EXPECT_EQ(onVertex, 1);
        }
        // The dividing line comes before the strokes in the long list, and runs from the top edge
        // to the bottom one.
        const AcDbLine* divide = static_cast<AcDbLine*>(l.longs[0]);
        EXPECT_TRUE(divide->startPoint().isEqualTo(AcGePoint3d(10, 6, 0)));
        EXPECT_TRUE(divide->endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
    }
}

TEST(VdMtSlope, ShortEdgesAndRefusedStepsLeaveNothing)
{
    const auto top = edge({{0, 6}, {20, 6}}), bottom = edge({{0, 0}, {20, 0}}), point = edge({{1, 1}});
    AcGeIntArray flags;
    int edgeFlag = 7;
    Lists l;
    // A null placeholder shows whether a refused call touches the list, and the destructor can
    // still delete it.
    l.regions.append(nullptr);
    // buildRegions only reports 0 regions for a short edge; calculate tells which edge it was, 1
    // for the top and 2 for the bottom.
    EXPECT_EQ(VdMtSlope::buildRegions(point.get(), bottom.get(), flags, edgeFlag, l.regions), 0);
    EXPECT_EQ(VdMtSlope::calculate(point.get(), bottom.get(), 2.0, l.longs, l.shorts, l.regions, edgeFlag, flags, 2,
                                   1, 0, 1, 0, 0, 1.0, 0),
              1);
    EXPECT_EQ(VdMtSlope::calculate(top.get(), point.get(), 2.0, l.longs, l.shorts, l.regions, edgeFlag, flags, 2, 1,
                                   0, 1, 0, 0, 1.0, 0),
              2);
    EXPECT_EQ(l.regions.length(), 1) << "untouched";
    EXPECT_EQ(edgeFlag, 7);
    // The placeholder has to go, or the sum of lengths below would never be 0.
    l.regions.setLogicalLength(0);
    // The last step is positive and finite but would ask for 20 / 1e-30 = 2e31 strokes, so it is
    // refused like the others.
    for (const double step : {-1.0, std::nan(""), HUGE_VAL, 1e-30})
    {
        EXPECT_EQ(VdMtSlope::calculate(top.get(), bottom.get(), step, l.longs, l.shorts, l.regions, edgeFlag, flags,
                                       2, 1, 0, 1, 0, 0, 1.0, 0),
                  -10)
            << step;
        EXPECT_EQ(l.longs.length() + l.shorts.length() + l.regions.length(), 0) << step;
    }
}
} // namespace
} // namespace vdMtSlopeTest
