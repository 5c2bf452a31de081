// The stairs: value rules, quantities of the walk against hand sums, the refit of the flights,
// the end grip, the drawing (substrate, step edges, shaded faces), explode from the walk,
// transformations, snapping and the record (round trip, older versions, refused records).

#include "StreetTestData.h"
#include "VdDbStairs.h"

#include "RefusedReads.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "ed/EdSysVars.h"
#include "ed/acedColors.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdDbStairsTest
{
namespace
{
// Gives each test its own database as the working one, so that code which asks the host for the
// working database meets m_db rather than one left by another test.
class VdDbStairsTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the host services are used. The current working
        // database is saved before it is replaced, because TearDown has nothing else to restore
        // from.
        vdcvtest::ModuleLoaded::SetUp();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    // Must run before m_db is destroyed. The fixture's members die after TearDown, so the host
    // would otherwise be left pointing at a dead database.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Runs worldDraw against a recording context and returns the primitives in drawing order,
    // which lets tests address the mask, sides and edges by index. It also has a side effect on
    // the stairs: end snapping gives points once they have been drawn, so some callers may ignore
    // the returned list.
    vdhost::GiDisplayList draw(VdDbStairs& stairs, AcGiRegenType regen = kAcGiStandardDisplay, bool drag = false)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&m_db);
        context.setRegenType(regen);
        context.setDragging(drag);
        stairs.worldDraw(&context.worldDraw());
        return list;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// Turns the stairs into their record bytes, so that two of these compared for equality cover all
// the filed fields at once. This is how the tests prove that nothing changed. The check inside is
// an EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> filed(const VdDbStairs& stairs)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(stairs.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The stairs of the hand values: at (5,5,10) facing 90 degrees, 2 flights of 8 steps with a
// landing of 1.2 between them, treads 0.28, risers 0.17, no first or last landing.
void makeTwoFlights(VdDbStairs& stairs)
{
    // The width is not set here and stays at the default 1.5, so with the stairs facing +Y the
    // sides lie at x = 5 - 0.75 = 4.25 and x = 5.75. Tests rely on those two values.
    stairs.setPosition(AcGePoint3d(5, 5, 10));
    stairs.setDirectionDeg(90.0);
    stairs.set(2, 8, 1.2);
    stairs.setStepLength(0.28);
    stairs.setStepHeight(0.17);
    // Both end landings are zeroed so that the length is just treads plus the middle landing: 16 *
    // 0.28 + 1.2 = 5.68.
    stairs.setLandingFirstLength(0.0);
    stairs.setLandingLastLength(0.0);
}

// Copies the flights into a std::vector, which gtest can compare with a braced list and print on
// failure; landings() does the same for the middle landings.
std::vector<int> steps(const VdDbStairs& stairs)
{
    const AcGeIntArray a = stairs.stepsNumber();
    return std::vector<int>(a.begin(), a.end());
}

std::vector<double> landings(const VdDbStairs& stairs)
{
    const AcGeDoubleArray a = stairs.landNumber();
    return std::vector<double>(a.begin(), a.end());
}

// Owns the entities that explode, model3d and model2d append, and deletes them at the end of the
// scope, also when an ASSERT leaves the test early. Do not copy one: both copies would delete the
// same entities.
struct Exploded
{
    AcDbVoidPtrArray items;
    ~Exploded()
    {
        for (void* item : items)
            delete static_cast<AcDbEntity*>(item);
    }
    // Reads back the vertices of item i, or returns an empty vector when the item is not a 3D
    // polyline, so a wrong type shows up as a wrong size in the caller.
    std::vector<AcGePoint3d> vertices(int i) const
    {
        std::vector<AcGePoint3d> points;
        auto* line = AcDb3dPolyline::cast(static_cast<AcRxObject*>(items[i]));
        if (line == nullptr)
            return points;
        double end = 0.0;
        line->getEndParam(end);
        // The end parameter of an open polyline is its vertex count less one, hence the inclusive
        // bound: a step edge ends at 1 and yields 2 points. Rounding guards against a parameter a
        // hair below the whole number.
        for (int k = 0; k <= static_cast<int>(std::lround(end)); ++k)
        {
            AcGePoint3d point;
            line->getPointAtParam(k, point);
            points.push_back(point);
        }
        return points;
    }
};
} // namespace

TEST_F(VdDbStairsTest, TheHandStairsHaveTheirLengthHeightEndAndThirtySevenLines)
{
    VdDbStairs stairs;
    makeTwoFlights(stairs);
    EXPECT_NEAR(stairs.stairsLength(), 1.2 + 16 * 0.28, 1e-12);
    EXPECT_NEAR(stairs.stairsLength(), 5.68, 1e-12);
    // 16 risers of 0.17 make 2.72. Going down from elevation 10, the end lies at 7.28.
    EXPECT_NEAR(stairs.stairsHeight(), 2.72, 1e-12);
    EXPECT_NEAR(stairs.endElevation(), 7.28, 1e-12);
    EXPECT_NEAR(stairs.directionDeg(), 90.0, 1e-12);

    // Two flights of 17 sections, one at the landing: 35 step edges and the two sides.
    Exploded exploded;
    ASSERT_EQ(stairs.explode(exploded.items), Acad::eOk);
    ASSERT_EQ(exploded.items.length(), 37);
    // Items 0 and 1 are the two sides and the step edges start at 2, so this is the edge across
    // the stairs at their position.
    const std::vector<AcGePoint3d> first = exploded.vertices(2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0].isEqualTo(AcGePoint3d(4.25, 5, 10)));
    EXPECT_TRUE(first[1].isEqualTo(AcGePoint3d(5.75, 5, 10)));
    const std::vector<AcGePoint3d> left = exploded.vertices(0);
    // A side has one vertex for each section of the walk: 2 * 17 + 1 = 35, the same number as the
    // step edges.
    ASSERT_EQ(left.size(), 35u);
    // The far end: a tread per step, the landing and the 16 risers' shifts along +Y, 2.72
    // lower.
    const double run = 16 * 0.28 + 1.2 + 16 * 0.001;
    // The walk is slightly longer than stairsLength(), which leaves out the 0.001 shift at each
    // riser: 5.68 + 0.016 = 5.696, so the side ends at y = 10.696.
    EXPECT_NEAR(left.back().y, 5 + run, 1e-9);
    EXPECT_NEAR(left.back().z, 7.28, 1e-9);
    EXPECT_NEAR(left.back().x, 4.25, 1e-9);

    // Up stairs climb the same height.
    stairs.setIsDownStairs(false);
    EXPECT_NEAR(stairs.endElevation(), 12.72, 1e-12);
}

TEST_F(VdDbStairsTest, DefaultStairsAndAMissingLandingMakeAnExtraRiser)
{
    VdDbStairs stairs;
    EXPECT_EQ(steps(stairs), (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(landings(stairs), (std::vector<double>{1.5, 1.5}));
    // 33 treads of 0.3 give 9.9, the two middle landings 3.0, and the end landings together the
    // last 1.0. The height below is 33 risers of 0.2, and the stairs go down from elevation 0.
    EXPECT_NEAR(stairs.stairsLength(), 13.9, 1e-12);
    EXPECT_NEAR(stairs.stairsHeight(), 6.6, 1e-12);
    EXPECT_NEAR(stairs.endElevation(), -6.6, 1e-12);
    EXPECT_EQ(stairs.isDrawSubstrate(), 1);
    EXPECT_TRUE(stairs.isDownStairs());

    // A landing of zero length still separates the flights but costs a riser in the walk: 34 * 0.2
    // = 6.8. stairsHeight() goes on counting steps alone, 33 * 0.2 = 6.6, so the two values part
    // here.
    ASSERT_EQ(stairs.setLandingMiddleLength(0, 0.0), 1);
    EXPECT_NEAR(stairs.endElevation(), -6.8, 1e-12); // one riser more than the height counts
    EXPECT_NEAR(stairs.stairsHeight(), 6.6, 1e-12);
}

TEST_F(VdDbStairsTest, ValuesAreClampedAndIndicesChecked)
{
    VdDbStairs stairs;
    // Pairs a setter with its getter through member pointers. A row gives the value passed in and
    // the value that must be kept: sizes are held between 0.01 and 1e8, while landings may go down
    // to 0.
    struct Case
    {
        void (VdDbStairs::*set)(double);
        double (VdDbStairs::*get)() const;
        double value;
        double kept;
    } cases[] = {
        {&VdDbStairs::setStairsWidth, &VdDbStairs::stairsWidth, 0.0, 0.01},
        {&VdDbStairs::setStairsWidth, &VdDbStairs::stairsWidth, 2e8, 1e8},
        {&VdDbStairs::setStepLength, &VdDbStairs::stepLength, -3.0, 0.01},
        {&VdDbStairs::setStepHeight, &VdDbStairs::stepHeight, 0.15, 0.15},
        {&VdDbStairs::setLandingFirstLength, &VdDbStairs::landingFirstLength, -1.0, 0.0},
        {&VdDbStairs::setLandingLastLength, &VdDbStairs::landingLastLength, 1e9, 1e8},
    };
    for (const Case& c : cases)
    {
        (stairs.*c.set)(c.value);
        // Exact comparison is right here, since a clamped value is the limit itself and an
        // accepted one is stored as given.
        EXPECT_EQ((stairs.*c.get)(), c.kept) << c.value;
    }
    // The return value tells whether the index was valid, not whether the value was kept: 0 steps
    // become 1 and 20000 become 10000, both with a return of 1. A bad index returns 0 and leaves
    // the flights alone.
    EXPECT_EQ(stairs.setStepNumber(0, 0), 1);
    EXPECT_EQ(stairs.setStepNumber(2, 20000), 1);
    EXPECT_EQ(stairs.setStepNumber(3, 5), 0);
    EXPECT_EQ(stairs.setStepNumber(-1, 5), 0);
    EXPECT_EQ(steps(stairs), (std::vector<int>{1, 11, 10000}));
    int count = 0;
    EXPECT_EQ(stairs.getStepNumber(3, count), 0);
    // Starts at 7.0 to show that a failed read still writes its output, setting it to 0.
    double length = 7.0;
    EXPECT_EQ(stairs.getLandingMiddleLength(2, length), 0);
    EXPECT_EQ(length, 0.0);
    EXPECT_EQ(stairs.setLandingMiddleLength(1, -2.0), 1);
    EXPECT_EQ(stairs.getLandingMiddleLength(1, length), 1);
    EXPECT_EQ(length, 0.0);

    // The smallest stairs are one flight of one step. There is one middle landing fewer than
    // flights, so here the list is empty and index 0 is refused.
    stairs.set(0, 0, -1.0);
    EXPECT_EQ(steps(stairs), std::vector<int>{1});
    EXPECT_TRUE(landings(stairs).empty());
    EXPECT_EQ(stairs.setLandingMiddleLength(0, 1.0), 0); // a single flight has none

    // The direction keeps its plan part.
    stairs.setDirection(AcGeVector3d(0, 3, 4));
    EXPECT_TRUE(stairs.direction().isEqualTo(AcGeVector3d(0, 1, 0)));
    stairs.setDirectionRad(std::numbers::pi);
    EXPECT_NEAR(stairs.directionDeg(), 180.0, 1e-9);

    // The arrays append unclamped.
    stairs.removeSteps();
    stairs.removeMiddleLands();
    AcGeIntArray more;
    more.append(0);
    // The 0 survives here, although setStepNumber would have raised it to 1. Callers of setSteps
    // get what they pass, added after whatever removeSteps has not cleared.
    stairs.setSteps(more);
    EXPECT_EQ(steps(stairs), std::vector<int>{0});
}

TEST_F(VdDbStairsTest, TheFlightsRefitToANewRun)
{
    // A row holds a run and the flights and landings it must give. The run is filled from the
    // start with flights of 11 treads (3.3) and landings of 1.5, and the rest is cut down to whole
    // treads. For 10.0: 3.3 + 1.5 + 3.3 + 1.5 = 9.6, leaving 0.4, which is one tread. For 7.65:
    // 4.8 is used and 2.85 left, which is 9 treads.
    struct Case
    {
        double length;
        std::vector<int> flights;
        std::vector<double> lands;
    } cases[] = {
        {10.0, {11, 11, 1}, {1.5, 1.5}},
        {12.9, {11, 11, 10}, {1.5, 1.5}},
        {4.9, {11, 0}, {1.5}},
        {3.3, {11}, {}},
        {0.2, {0}, {}},
        {7.65, {11, 9}, {1.5}},
    };
    for (const Case& c : cases)
    {
        // Fresh stairs for each row, because a refit starts from the present flights and landings
        // and the rows would otherwise depend on their order.
        VdDbStairs stairs;
        EXPECT_EQ(stairs.reCalculateStair(c.length), 1) << c.length;
        EXPECT_EQ(steps(stairs), c.flights) << c.length;
        EXPECT_EQ(landings(stairs), c.lands) << c.length;
    }
    VdDbStairs refit;
    ASSERT_EQ(refit.reCalculateStair(7.65), 1);
    // The new length is not the run asked for: 20 * 0.3 + 1.5 = 7.5 fits into 7.65, and
    // stairsLength() adds the 1.0 of end landings that the refit does not count.
    EXPECT_NEAR(refit.stairsLength(), 8.5, 1e-12);

    // Within a step of the present length nothing changes.
    VdDbStairs same;
    const std::vector<std::uint8_t> before = filed(same);
    // 13.9 - 13.7 = 0.2 is less than one tread of 0.3, so the call reports 0 and the record stays
    // the same byte for byte.
    EXPECT_EQ(same.reCalculateStair(13.7), 0);
    EXPECT_EQ(filed(same), before);

    // Without landings to reuse they are 1.5 long.
    VdDbStairs bare;
    bare.removeMiddleLands();
    ASSERT_EQ(bare.reCalculateStair(10.0), 1);
    EXPECT_EQ(landings(bare), (std::vector<double>{1.5, 1.5}));
}

TEST_F(VdDbStairsTest, TheEndGripTurnsAndRefitsToTheHorizontalDistance)
{
    VdDbStairs stairs;
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(stairs.getGripPoints(grips, modes, ids), Acad::eOk);
    // Grip 0 is the position and grip 1 the far end of the walk; the index arrays passed to
    // moveGripPointsAt below use these numbers.
    ASSERT_EQ(grips.length(), 2);
    EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d::kOrigin));
    // 32 treads, two landings and 33 riser shifts along X, 6.6 down.
    EXPECT_TRUE(grips[1].isEqualTo(AcGePoint3d(12.9 + 0.033, 0, -6.6)));

    // A zero move changes nothing, whatever the end's elevation.
    const std::vector<std::uint8_t> before = filed(stairs);
    AcDbIntArray end;
    end.append(1);
    ASSERT_EQ(stairs.moveGripPointsAt(end, AcGeVector3d(0, 0, 0)), Acad::eOk);
    EXPECT_EQ(filed(stairs), before);
    // The 3 in z has no effect on the flights, because the end grip works with the horizontal
    // distance. The stairs must stay as they were here, as the next move is reckoned from the same
    // end point.
    ASSERT_EQ(stairs.moveGripPointsAt(end, AcGeVector3d(0.1, 0, 3)), Acad::eOk);
    EXPECT_EQ(steps(stairs), (std::vector<int>{11, 11, 11})); // less than a step further

    // Pulled back to 7.65 of run plus the riser shifts of the present walk, turned to +Y.
    ASSERT_EQ(stairs.moveGripPointsAt(end, AcGeVector3d(-12.9 - 0.033, 7.65 + 0.033, 0)), Acad::eOk);
    EXPECT_NEAR(stairs.directionDeg(), 90.0, 1e-9);
    EXPECT_EQ(steps(stairs), (std::vector<int>{11, 9}));
    EXPECT_EQ(landings(stairs), std::vector<double>{1.5});

    // The first grip, or several grips, move the stairs.
    AcDbIntArray both;
    both.append(0);
    both.append(1);
    // With both grips selected the end moves along with the start, so this is a plain move: the
    // flights are kept and the position goes from the origin to (1, 2, 3).
    ASSERT_EQ(stairs.moveGripPointsAt(both, AcGeVector3d(1, 2, 3)), Acad::eOk);
    EXPECT_TRUE(stairs.position().isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(steps(stairs), (std::vector<int>{11, 9}));
}

TEST_F(VdDbStairsTest, PlanDrawingMasksInTheBackgroundColourThenDrawsTheEdges)
{
    // The first value is the model background and the second that of the layouts. Red is in the
    // lowest byte, so 0x00332211 reads as red 0x11, green 0x22, blue 0x33; three different bytes
    // would expose a swapped order.
    AcColorSettings colors{0x00332211u, 0x00FFFFFFu};
    AcColorSettings saved{};
    // The colours are shared beyond this test, so they are saved here and put back at its end.
    acedGetCurrentColors(&saved);
    acedSetCurrentColors(&colors);
    VdDbStairs stairs;
    makeTwoFlights(stairs);
    stairs.setColorIndex(3);

    const vdhost::GiDisplayList plan = draw(stairs);
    // One mask, two sides and 35 step edges. The mask has to come first, or it would cover the
    // lines drawn before it.
    ASSERT_EQ(plan.size(), 1u + 2u + 35u);
    const vdhost::GiPrimitive& mask = plan[0];
    EXPECT_EQ(mask.kind, vdhost::GiPrimitive::kPolygon);
    EXPECT_EQ(mask.traits.fillType, kAcGiFillAlways);
    EXPECT_TRUE(mask.traits.color.isByColor());
    EXPECT_EQ(mask.traits.color.red(), 0x11);
    EXPECT_EQ(mask.traits.color.green(), 0x22);
    EXPECT_EQ(mask.traits.color.blue(), 0x33);
    ASSERT_EQ(mask.points.size(), 4u);
    EXPECT_TRUE(mask.points[0].isEqualTo(AcGePoint3d(4.25, 5, 10)));
    EXPECT_TRUE(mask.points[1].isEqualTo(AcGePoint3d(5.75, 5, 10)));
    // The edges after it: no fill, the colour index back.
    EXPECT_EQ(plan[1].kind, vdhost::GiPrimitive::kPolyline);
    // The mask sets a fill and a true colour on the same traits the lines use, so both must be
    // reset before the first line is drawn.
    EXPECT_EQ(plan[1].traits.fillType, kAcGiFillNever);
    EXPECT_FALSE(plan[1].traits.color.isByColor());

    // In a layout the layouts' background; dragged, or without the substrate, no mask.
    m_db.setTilemode(false);
    EXPECT_EQ(draw(stairs)[0].traits.color.red(), 0xFF);
    m_db.setTilemode(true);
    // 37 is the 38 of the plan less the mask.
    EXPECT_EQ(draw(stairs, kAcGiStandardDisplay, true).size(), 37u);
    stairs.setDrawSubstrate(0);
    EXPECT_EQ(draw(stairs).size(), 37u);

    // Shaded: one face between each two sections.
    const vdhost::GiDisplayList shaded = draw(stairs, kAcGiHideOrShadeCommand);
    // 35 sections have 34 gaps between them. The substrate is still switched off at this point.
    ASSERT_EQ(shaded.size(), 34u);
    EXPECT_EQ(shaded[0].kind, vdhost::GiPrimitive::kShellFace);
    acedSetCurrentColors(&saved);
}

TEST_F(VdDbStairsTest, SnapsExplodeAndTransformations)
{
    VdDbStairs stairs;
    makeTwoFlights(stairs);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    ASSERT_EQ(stairs.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                    AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    // End snapping works from the walk kept by the last drawing, so before a drawing it succeeds
    // with no points. Insertion snapping needs just the position and works at once.
    EXPECT_EQ(points.length(), 0); // not drawn yet
    ASSERT_EQ(stairs.getOsnapPoints(AcDb::kOsModeIns, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                    AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 5, 10)));
    // Called for its side effect, to give the end snap its points.
    draw(stairs);
    // The insertion point found above is still in the array and would spoil the count.
    points.setLogicalLength(0);
    stairs.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                          points, ids);
    // Two ends for each of the 35 step edges.
    EXPECT_EQ(points.length(), 70);

    // Explode and the models come from the walk every time, drawn or not.
    for (int round = 0; round < 2; ++round)
    {
        Exploded exploded;
        ASSERT_EQ(stairs.explode(exploded.items), Acad::eOk);
        EXPECT_EQ(exploded.items.length(), 37);
    }
    Exploded models;
    EXPECT_TRUE(stairs.model3d(models.items));
    EXPECT_TRUE(stairs.model2d(models.items));
    // Both calls append to the same array, 37 lines each, and models frees them all.
    EXPECT_EQ(models.items.length(), 74);

    // Rotated a quarter turn about the position, then scaled by 2 about it.
    ASSERT_EQ(stairs.transformBy(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis,
                                                         AcGePoint3d(5, 5, 10))),
              Acad::eOk);
    // The stairs faced 90 degrees, and the quarter turn is added to that.
    EXPECT_NEAR(stairs.directionDeg(), 180.0, 1e-9);
    ASSERT_EQ(stairs.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(5, 5, 10))), Acad::eOk);
    // Every length doubles, with the width going from 1.5 to 3.0 and the landing from 1.2 to 2.4,
    // while the step counts stay. The position does not move because it is the centre of both
    // transformations.
    EXPECT_NEAR(stairs.stairsWidth(), 3.0, 1e-12);
    EXPECT_NEAR(stairs.stepLength(), 0.56, 1e-12);
    EXPECT_NEAR(stairs.stepHeight(), 0.34, 1e-12);
    EXPECT_EQ(landings(stairs), std::vector<double>{2.4});
    EXPECT_EQ(steps(stairs), (std::vector<int>{8, 8}));
    EXPECT_NEAR(stairs.stairsLength(), 2 * 5.68, 1e-12);
    EXPECT_TRUE(stairs.position().isEqualTo(AcGePoint3d(5, 5, 10)));
}

namespace
{
// A record of the given version written by hand: the entity part of a default stairs, then
// the fields; draw substrate only from version 2.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, const std::vector<int>& flights,
                 const std::vector<double>& lands, double width = 2.0)
{
    VdDbStairs blank;
    // The qualified call skips the override and files the entity part alone, so the version and
    // the fields can be written by hand after it. Their order must match what dwgInFields reads.
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(version);
    if (version == 0)
        return;
    filer.writePoint3d(AcGePoint3d(1, 2, 3));
    // Deliberately not of unit length: the reader has to bring it to (0, 1, 0).
    filer.writeVector3d(AcGeVector3d(0, 2, 0));
    filer.writeDouble(width);
    filer.writeDouble(0.25);
    filer.writeDouble(0.15);
    filer.writeDouble(0.0);
    filer.writeDouble(1.0);
    filer.writeBoolean(false);
    filer.writeString(L"Лестница");
    AcGeIntArray steps;
    for (int s : flights)
        steps.append(s);
    AcGeDoubleArray landArray;
    for (double l : lands)
        landArray.append(l);
    AcGeDwgIO::outFields(&filer, steps);
    AcGeDwgIO::outFields(&filer, landArray);
    if (version >= 2)
        filer.writeBoolean(false);
}
} // namespace

TEST_F(VdDbStairsTest, TheRecordRoundTripsAndOlderRecordsReadWithTheirDefaults)
{
    VdDbStairs source;
    makeTwoFlights(source);
    source.setDescription(L"Вход");
    source.setDrawSubstrate(0);
    source.setIsDownStairs(false);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbStairs read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Being at the end proves that the reader took exactly what the writer put out; a field left
    // over would go unnoticed by the value checks.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(filed(read), filed(source));
    EXPECT_STREQ(read.description(), L"Вход");
    EXPECT_EQ(read.isDrawSubstrate(), 0);

    // Version 1 has no substrate flag: drawn.
    vdhost::DwgMemoryFiler one;
    writeRecord(one, 1, {5, 6}, {1.0});
    one.rewind();
    VdDbStairs older;
    ASSERT_EQ(older.dwgInFields(&one), Acad::eOk);
    EXPECT_TRUE(one.atEnd());
    EXPECT_EQ(older.isDrawSubstrate(), 1);
    EXPECT_EQ(steps(older), (std::vector<int>{5, 6}));
    EXPECT_TRUE(older.direction().isEqualTo(AcGeVector3d(0, 1, 0)));
    EXPECT_FALSE(older.isDownStairs());
    EXPECT_STREQ(older.description(), L"Лестница");
    EXPECT_DOUBLE_EQ(older.landingLastLength(), 1.0);

    // Version 0 holds nothing of the stairs.
    vdhost::DwgMemoryFiler zero;
    writeRecord(zero, 0, {}, {});
    zero.rewind();
    VdDbStairs empty;
    const std::vector<std::uint8_t> defaults = filed(empty);
    ASSERT_EQ(empty.dwgInFields(&zero), Acad::eOk);
    // Reading succeeds and leaves the stairs at their defaults, since the record stops after its
    // version number.
    EXPECT_EQ(filed(empty), defaults);

    // Values read are clamped by the value rules.
    vdhost::DwgMemoryFiler wide;
    // The array sizes match, two flights and one landing, so the record is accepted and just its
    // values are corrected. This differs from setSteps, which keeps what it is given.
    writeRecord(wide, 2, {0, 20000}, {-1.0}, 0.0);
    wide.rewind();
    VdDbStairs clamped;
    ASSERT_EQ(clamped.dwgInFields(&wide), Acad::eOk);
    EXPECT_EQ(clamped.stairsWidth(), 0.01);
    EXPECT_EQ(steps(clamped), (std::vector<int>{1, 10000}));
    EXPECT_EQ(landings(clamped), std::vector<double>{0.0});
}

TEST_F(VdDbStairsTest, NewerVersionsAndUnmatchedArraysAreRefusedUnchanged)
{
    VdDbStairs stairs;
    makeTwoFlights(stairs);
    const std::vector<std::uint8_t> before = filed(stairs);
    // A row is a record that must be refused and the status expected. The version 3 row has
    // matching arrays, so the version alone causes the refusal; the others break the rule of one
    // landing fewer than flights, with too few or too many.
    struct Case
    {
        Adesk::UInt16 version;
        std::vector<int> flights;
        std::vector<double> lands;
        Acad::ErrorStatus expected;
    } cases[] = {
        {3, {5, 6}, {1.0}, Acad::ErrorStatus(301)},
        {2, {5, 6}, {}, Acad::eFilerError},
        {2, {5}, {1.0}, Acad::eFilerError},
        {1, {5, 6, 7}, {1.0}, Acad::eFilerError},
    };
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, c.version, c.flights, c.lands);
        filer.rewind();
        // The same stairs take all the rows, so a partly applied record would also show in the
        // comparisons that follow.
        EXPECT_EQ(stairs.dwgInFieldsWhole(&filer), c.expected) << c.version;
        EXPECT_EQ(filed(stairs), before) << c.version;
    }

    // A count past the bytes left, and every cut or changed byte of a whole record.
    vdhost::DwgMemoryFiler huge;
    VdDbStairs blank;
    blank.AcDbEntity::dwgOutFields(&huge);
    huge.writeUInt16(2);
    huge.writePoint3d(AcGePoint3d::kOrigin);
    huge.writeVector3d(AcGeVector3d::kXAxis);
    // The five sizes of the record, in the place where writeRecord puts its own five doubles.
    for (int i = 0; i < 5; ++i)
        huge.writeDouble(1.0);
    huge.writeBoolean(true);
    huge.writeString(L"");
    // Stands where the step array begins with its length. No elements follow, so the reader must
    // give up instead of trusting the count.
    huge.writeInt32(0x7FFFFFFF);
    huge.rewind();
    EXPECT_NE(stairs.dwgInFieldsWhole(&huge), Acad::eOk);
    EXPECT_EQ(filed(stairs), before);

    // The stairs still hold the two flights here, as the refused reads above left them unchanged.
    VdDbStairs other;
    checkRefusedReads(other, stairs, "stairs");
}
} // namespace vdDbStairsTest
