// The building: its wall axis by justification and output scale, openings (placement, the
// corner and clash rules, removal), drawing (gap, door line, porch, ticks, blind area, walls
// and roof), curve protocol (explode, offsets, splits, extents, transformations), grips, and
// filing (round trips, older records by hand, refused records).

#include "VdDbBuilding.h"

#include "vdedColors.h"
#include "vdobFunctions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcGeDwgIO.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/EdSysVars.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>

#include <limits>

#include <cmath>
#include <memory>
#include <vector>

// Reaches the building's private members for the cases that need them.
class VdDbBuildingTestAccess
{
public:
    // Adds an opening without going through addAperture, so the corner and clash rules are not
    // asked. The opening and its two colour texts go in together, because the three lists are
    // matched by index and the tests expect them to be equally long. The removal test needs this
    // to place two overlapping openings, which addAperture would refuse.
    static void push(VdDbBuilding& building, const VdDbBuilding::Aperture& aperture)
    {
        building.m_apertures.Add(aperture);
        building.m_riskColorNames.Add(vdedColorToString(aperture.riskColor));
        building.m_porchColorNames.Add(vdedColorToString(aperture.porchColor));
    }
    // Hands the private mitred offset a source polyline directly, so the building needs no outline
    // of its own. The polylines appended to out belong to the caller, which deletes them.
    static int offsetHouse(const VdDbBuilding& building, AcDbPolyline* source, double distance, AcDbVoidPtrArray& out)
    {
        return building.GetOffsetHousePolyline(source, distance, out);
    }
};

namespace vdDbBuildingTest
{
namespace
{
// Gives each test its own drawing as the working database, with the building's module loaded
// before the test body makes a VdDbBuilding. googletest builds a new fixture object for each test,
// so no drawing is shared between two of them.
class VdDbBuildingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no building is made without
        // its module.
        ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
        // Remembered before it is replaced, so that TearDown can put the host back as it was.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    }
    // Each load is given back, so the module's own tests still find it unloaded.
    void TearDown() override
    {
        // The host has to let go of the test's drawing first; once m_db is reset, a working
        // database still set to it would be a dangling pointer.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        m_db.reset(); // its objects go before their classes
        acrxUnloadModule(L"VdCivObjects10.dbx");
    }

    // Runs one drawing pass and returns what was drawn. The pass also leaves state in the building
    // that many tests read afterwards: the pieces behind explodeEntityAt, the porch outlines and
    // the blind-area outline. The regen type lets a test ask for a shaded 3-D pass instead of the
    // standard display.
    vdhost::GiDisplayList draw(VdDbBuilding& building, AcGiRegenType type = kAcGiStandardDisplay)
    {
        vdhost::GiDisplayList list;
        // The context writes into the list by reference, so the list has to be declared before it.
        vdhost::GiDisplayContext context(list);
        context.setDatabase(m_db.get());
        context.setRegenType(type);
        building.worldDraw(&context.worldDraw());
        return list;
    }

    // Made with the fixture object, so it already exists when SetUp names it the working database.
    std::unique_ptr<AcDbDatabase> m_db = std::make_unique<AcDbDatabase>();
    AcDbDatabase* m_previous = nullptr;
};

// Makes straight segments only, since no bulge is given to the vertices. Tests that need an arc
// build their own polyline and call setPolyline themselves.
void setOutline(VdDbBuilding& building, std::initializer_list<AcGePoint2d> points, bool closed)
{
    AcDbPolyline outline;
    unsigned i = 0;
    for (const AcGePoint2d& p : points)
        outline.addVertexAt(i++, p);
    outline.setClosed(closed);
    // The polyline is a local that dies on return, so the building has to take over the geometry
    // during this call and may not keep the pointer.
    building.setPolyline(&outline);
}

// The 10 x 10 square, counter-clockwise.
void square(VdDbBuilding& building, double side = 10.0)
{
    // The corners run counter-clockwise, which puts the positive side (right of travel) outside
    // the square. Reversing them would swap inside and outside in the cases that expect a larger
    // or smaller axis.
    setOutline(building, {{0, 0}, {side, 0}, {side, side}, {0, side}}, true);
}

// Measures the axis as the distance at its end parameter. It uses EXPECT because ASSERT cannot
// stand in a function that returns a value; a failed query is recorded and the test goes on.
double axisLength(const VdDbBuilding& building)
{
    double end = 0.0;
    double length = 0.0;
    EXPECT_EQ(building.getEndParam(end), Acad::eOk);
    EXPECT_EQ(building.getDistAtParam(end, length), Acad::eOk);
    return length;
}

// Gives a true colour rather than an indexed one, so tests can check single channels after filing.
AcCmColor rgb(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b)
{
    AcCmColor color;
    color.setRGB(r, g, b);
    return color;
}

// An opening centred at the pick, porch and ticks shown, its porch to the side point.
int addCentred(VdDbBuilding& building, AcGePoint3d pick, double width, AcGePoint3d side = {0, 0, 0},
               double porchWidth = 0.0, int porchShow = 0)
{
    // The 1.0 after the justification gives ticks 1 long, and 1.5 is the porch length; porchWidth
    // counts once porchShow is 1. The result is 1 when the opening is placed and 0 when a rule
    // refuses it. The default side point, the origin, lies on an axis along y = 0 and then gives
    // side 1.
    return building.addAperture(pick, side, width, VdDbBuilding::kJustApertureCenter, 1.0, 0.0, 0.0, rgb(255, 0, 0),
                                rgb(0, 0, 255), 1.5, porchWidth, 0.0, 0.0, 1, porchShow, 1);
}

// Returns the complete record, entity part included. Two buildings with equal bytes here agree in
// everything that is filed, which spares a comparison field by field.
std::vector<std::uint8_t> filed(const VdDbBuilding& building)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(building.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The building's own bytes, after its entity part (which the host restores as a whole).
std::vector<std::uint8_t> ownBytes(const VdDbBuilding& building)
{
    // Writes the entity part alone to learn its length. The qualified call skips the building's
    // own override, and since the building's record starts with this same part, dropping that many
    // bytes leaves just its own fields.
    vdhost::DwgMemoryFiler head;
    building.AcDbEntity::dwgOutFields(&head);
    std::vector<std::uint8_t> bytes = filed(building);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

// Compares x and y within 1e-9 and leaves z out, so heights need a check of their own.
void expectPoint(const AcGePoint3d& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

// Checks the type, the number of vertices and their order, but not bulges or whether the line is
// closed. A failed ASSERT leaves this helper, not the calling test.
void expectVertices(const AcDbEntity* entity, std::initializer_list<AcGePoint2d> points, const char* what)
{
    const auto* line = AcDbPolyline::cast(entity);
    ASSERT_NE(line, nullptr) << what;
    ASSERT_EQ(line->numVerts(), points.size()) << what;
    unsigned i = 0;
    for (const AcGePoint2d& p : points)
    {
        AcGePoint3d v;
        line->getPointAt(i++, v);
        expectPoint(v, p.x, p.y, what);
    }
}

// Area by the cross products of neighbouring points, the last one joined to the first. For the
// roof (0,0), (12,0), (12,8), (0,8) the terms are 0, 96, 96 and 0, so twice is 192 and the area
// 96. The absolute value makes the winding irrelevant, z is ignored, and an empty list gives 0.
double shoelace(const std::vector<AcGePoint3d>& points)
{
    double twice = 0.0;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// Pins the values a building has before anything is set; later tests lean on them, such as the
// wall of 0.7, the blind area of 1.0 and the two floors of 3.0. The second half asks for opening 0
// of a building that has none.
TEST_F(VdDbBuildingTest, ANewBuildingHasItsDefaultsAndAnswersInvalidOpeningsWithTheirDefaults)
{
    VdDbBuilding building;
    EXPECT_EQ(building.typeBuilding(), VdDbBuilding::kBuildingPlain);
    EXPECT_EQ(building.justLine(), VdDbBuilding::kJustLinePositive);
    EXPECT_DOUBLE_EQ(building.houseWidth(), 0.7);
    EXPECT_DOUBLE_EQ(building.otmotstkaWidth(), 1.0);
    EXPECT_EQ(building.getOtmostkaType(), VdDbBuilding::kOtmostkaNegative);
    // Index 256 is ByLayer.
    EXPECT_EQ(building.otmostkaColor().colorIndex(), 256);
    EXPECT_EQ(building.is3dVis(), 1);
    EXPECT_DOUBLE_EQ(building.floorHeight(), 3.0);
    EXPECT_EQ(building.floorNum(), 2);
    EXPECT_EQ(building.isDrawRoof(), 1);
    EXPECT_EQ(building.apertureCount(), 0);
    EXPECT_EQ(building.justAperture(0), VdDbBuilding::kJustApertureCenter);
    // With no such opening the getters answer a fixed value instead of failing: -1 for the width
    // and the door-line flag, where 0 could be a real setting, and the origin for the point.
    EXPECT_DOUBLE_EQ(building.apertureWidth(0), -1.0);
    EXPECT_EQ(building.isApertureLine(0), -1);
    EXPECT_EQ(building.apertureInsertPoint(0), AcGePoint3d::kOrigin);
    building.setApertureWidth(0, 5.0); // nothing to change
    EXPECT_EQ(building.apertureCount(), 0);
}

// The wall axis of a straight wall along +x, wall 0.7: positive offsets lie to the right of
// the direction of travel (-y). justLine 2 puts the axis at -S x 0.35, 0 at +S x 0.35, 1 on the
// outline.
TEST_F(VdDbBuildingTest, TheWallAxisFollowsTheJustificationAndTheOutputScale)
{
    // One justification and scale with the y at which the wall axis has to lie.
    struct Case
    {
        VdDbBuilding::JustLine just;
        double scale;
        double y;
    };
    // The output scale multiplies the offset and leaves the length alone: at scale 2 the positive
    // case moves from -0.35 to -0.7, while the axis case stays at 0 because it has no offset to
    // multiply. The length stays 10 in all five cases.
    for (const Case& c : {Case{VdDbBuilding::kJustLinePositive, 1.0, -0.35}, Case{VdDbBuilding::kJustLineNegative, 1.0, 0.35},
                          Case{VdDbBuilding::kJustLineAxis, 1.0, 0.0}, Case{VdDbBuilding::kJustLinePositive, 2.0, -0.7},
                          Case{VdDbBuilding::kJustLineAxis, 2.0, 0.0}})
    {
        // The scale is kept for a drawing, so it is set on the one that is the working database
        // here.
        vdobSetOutputScale(c.scale, m_db.get());
        VdDbBuilding building;
        setOutline(building, {{0, 0}, {10, 0}}, false);
        building.setJustLine(c.just);
        AcGePoint3d start, end;
        ASSERT_EQ(building.getStartPoint(start), Acad::eOk);
        ASSERT_EQ(building.getEndPoint(end), Acad::eOk);
        expectPoint(start, 0.0, c.y, "start");
        expectPoint(end, 10.0, c.y, "end");
        EXPECT_NEAR(axisLength(building), 10.0, 1e-12);
    }
    // Back to 1, so that the last case differs in nothing but its wall width.
    vdobSetOutputScale(1.0, m_db.get());
    VdDbBuilding bare;
    setOutline(bare, {{0, 0}, {10, 0}}, false);
    // The justification is still the default positive one, which shifts the axis by half the wall.
    // With width 0 that half is 0, so the axis has to fall on the outline.
    bare.setHouseWidth(0.0);
    AcGePoint3d start;
    ASSERT_EQ(bare.getStartPoint(start), Acad::eOk);
    expectPoint(start, 0.0, 0.0, "a wall of width 0 lies on the outline");
}

// The wall axis of a 10 x 10 counter-clockwise outline with a wall of 0.7: outside for
// justLine 2, inside for 0, the outline itself for 1; twice as far at output scale 2. The
// host closes outer corners by extending the sides (OFFSETGAPTYPE 0, its default).
TEST_F(VdDbBuildingTest, TheWallAxisOfASquareMeetsAtMitredCorners)
{
    // Length and area of the axis together fix both its offset and the shape of its corners.
    struct Case
    {
        VdDbBuilding::JustLine just;
        double scale;
        double length;
        double area;
    };
    // An offset of 0.35 on both sides makes the square 10.7 wide: length 4 x 10.7 = 42.8, area
    // 114.49. Inside it is 9.3, giving 37.2 and 86.49; at scale 2 it is 11.4, giving 45.6 and
    // 129.96. Rounded corners would give a length of about 42.2 in the first case, so the length
    // also tells a mitre from an arc.
    for (const Case& c : {Case{VdDbBuilding::kJustLinePositive, 1.0, 42.8, 114.49},
                          Case{VdDbBuilding::kJustLineNegative, 1.0, 37.2, 86.49},
                          Case{VdDbBuilding::kJustLineAxis, 1.0, 40.0, 100.0},
                          Case{VdDbBuilding::kJustLinePositive, 2.0, 45.6, 129.96}})
    {
        vdobSetOutputScale(c.scale, m_db.get());
        VdDbBuilding building;
        square(building);
        building.setJustLine(c.just);
        EXPECT_NEAR(axisLength(building), c.length, 1e-9) << c.just << " " << c.scale;
        double area = 0.0;
        ASSERT_EQ(building.getArea(area), Acad::eOk);
        EXPECT_NEAR(area, c.area, 1e-9) << c.just << " " << c.scale;
    }
    vdobSetOutputScale(1.0, m_db.get());
}

TEST_F(VdDbBuildingTest, AnOpeningMustStayOnOneStraightRunAndClearOfTheOthers)
{
    // Open outline along x with a corner at (10, 0) and a collinear vertex at (20, 10)... the
    // cases are separate buildings.
    struct Case
    {
        // Text printed when the case fails.
        const char* what;
        double x;
        double y;
        double width;
        int expected;
    };
    // The opening at 9.5 with width 2 reaches from 8.5 to 10.5, past the corner at x = 10, and is
    // refused. The one at (20, 10) covers 19 to 21 and has a vertex under it as well, but the
    // direction does not change there, so it is accepted: what counts is the bend, not the vertex.
    const Case cases[] = {
        {"middle of a straight run", 5.0, 0.0, 2.0, 1},
        {"over the corner", 9.5, 0.0, 2.0, 0},
        {"over a collinear vertex", 20.0, 10.0, 2.0, 1},
    };
    for (const Case& c : cases)
    {
        VdDbBuilding building;
        // With this justification the axis is the outline itself, so picks and expected positions
        // can be written in outline coordinates. Most tests below do the same.
        building.setJustLine(VdDbBuilding::kJustLineAxis);
        setOutline(building, {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 10}}, false);
        EXPECT_EQ(addCentred(building, AcGePoint3d(c.x, c.y, 0), c.width), c.expected) << c.what;
    }

    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {10, 0}}, false);
    // Takes the stretch from 2 to 4, against which the next cases are tried.
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 2.0), 1);
    // Would cover 4 to 6. Sharing the single point 4 already counts as a clash.
    EXPECT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 2.0), 0) << "meets end to end";
    // Begins 1e-8 beyond 4. The axis is one segment 10 long and so one parameter unit, which makes
    // the gap 1e-9 in parameter; that is enough for the two to be apart.
    EXPECT_EQ(addCentred(building, AcGePoint3d(5.0 + 1e-8, 0, 0), 2.0), 1) << "a parameter gap of 1e-9";
    // Covers 0 to 6 and so holds the first opening whole, with neither of its own ends inside it.
    // A test of end points alone would miss this case.
    EXPECT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 6.0), 0) << "contains another";
    // Covers 2.75 to 3.25, the reverse case: both of its ends lie within the opening already
    // there.
    EXPECT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 0.5), 0) << "inside another";
    // With the pick as its end, an opening of width 2 runs from -0.5 to 1.5. On an open outline
    // there is nothing before the start, so it is refused.
    EXPECT_EQ(building.addAperture(AcGePoint3d(1.5, 0, 0), AcGePoint3d::kOrigin, 2.0, VdDbBuilding::kJustApertureEnd,
                                   0, 0, 0, AcCmColor(), AcCmColor(), 0, 0, 0, 0, 0, 0, 0),
              0)
        << "begins before the start";
    // Just the two accepted openings are there: a refused one leaves neither an entry nor a colour
    // text behind, and the lists stay in step.
    ASSERT_EQ(building.apertureCount(), 2);
    ASSERT_EQ(building.riskColorNames().GetSize(), 2);

    // A wide porch widens the stretch; a hidden one does not.
    VdDbBuilding porch;
    porch.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(porch, {{0, 0}, {20, 0}}, false);
    // The opening itself covers 4 to 6, but its shown porch, 6 wide, claims 2 to 8.
    ASSERT_EQ(addCentred(porch, AcGePoint3d(5, 0, 0), 2.0, AcGePoint3d(0, 5, 0), 6.0, 1), 1);
    // Covers 7.5 to 9.5, clear of the opening's 4 to 6 and refused because of the porch that ends
    // at 8.
    EXPECT_EQ(addCentred(porch, AcGePoint3d(8.5, 0, 0), 2.0), 0);
    EXPECT_EQ(addCentred(porch, AcGePoint3d(12, 0, 0), 2.0, AcGePoint3d(0, 5, 0), 6.0, 0), 1);
}

// Covers the seam of a closed axis, where a stretch may begin near the last parameter and end just
// after the first. Comparing start and end as plain numbers would not do for such a stretch.
TEST_F(VdDbBuildingTest, OnAClosedOutlineAnOpeningMayCrossTheStartAndTheWrappedStretchClashes)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    // The last vertex repeats the first: the start lies on a straight run.
    setOutline(building, {{0, 0}, {10, 0}, {10, 10}, {-10, 10}, {-10, 0}, {0, 0}}, true);
    // Reaches from x = -1, at the end of the axis, over the start to x = 1. On an open outline
    // this would be refused for beginning before the start.
    ASSERT_EQ(addCentred(building, AcGePoint3d(0, 0, 0), 2.0), 1);
    // Covers -0.7 to -0.3, wholly on the end side of the seam.
    EXPECT_EQ(addCentred(building, AcGePoint3d(-0.5, 0, 0), 0.4), 0) << "inside the wrapped stretch";
    // Covers 2 to 4, clear of the wrapped stretch on the start side.
    EXPECT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 2.0), 1);
}

// The side point decides on which side of the axis an opening faces, and removal takes the
// openings whose stretch holds the picked point. The colour texts have to go with their openings,
// or the remaining ones would get the wrong colours at the next save.
TEST_F(VdDbBuildingTest, TheSideOfAnOpeningAndItsRemoval)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {20, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 2.0, AcGePoint3d(3, 5, 0)), 1);
    ASSERT_EQ(addCentred(building, AcGePoint3d(8, 0, 0), 2.0, AcGePoint3d(8, -5, 0)), 1);
    ASSERT_EQ(addCentred(building, AcGePoint3d(13, 0, 0), 2.0, AcGePoint3d(20, 0, 0)), 1);
    // The axis runs along +x: the point at y = 5 is to its left and gives 1, the one at y = -5 to
    // its right and gives 0. A point on the line itself counts as left.
    EXPECT_EQ(building.apertureAt(0)->side, 1);
    EXPECT_EQ(building.apertureAt(1)->side, 0);
    EXPECT_EQ(building.apertureAt(2)->side, 1) << "on the axis line";

    // The openings cover 2 to 4, 7 to 9 and 12 to 14, so nothing lies under 5.5. The call still
    // returns 1; the count is what shows whether something was removed.
    EXPECT_EQ(building.RemoveAperture(AcGePoint3d(5.5, 0, 0)), 1);
    EXPECT_EQ(building.apertureCount(), 3) << "between two openings";
    // Inside 7 to 9. The third opening then moves down to index 1.
    EXPECT_EQ(building.RemoveAperture(AcGePoint3d(8.5, 0, 0)), 1);
    ASSERT_EQ(building.apertureCount(), 2);
    EXPECT_DOUBLE_EQ(building.apertureAt(1)->point.x, 13.0);
    EXPECT_EQ(building.riskColorNames().GetSize(), 2);

    // Two openings under one point (as an older drawing may hold them): both go.
    VdDbBuilding::Aperture overlapping = *building.apertureAt(0);
    // On a single segment 20 long, 0.05 in parameter is 1 unit: the centre goes from 0.15 (x = 3)
    // to 0.2 (x = 4). The copy therefore covers 3 to 5 and overlaps the first opening's 2 to 4.
    overlapping.param += 0.05;
    // addAperture would refuse the clash, so the copy is put in past its rules.
    VdDbBuildingTestAccess::push(building, overlapping);
    ASSERT_EQ(building.apertureCount(), 3);
    // The pick at 3.2 lies in both stretches. Removal may not stop at the first match, nor skip an
    // entry when the list gets shorter under it.
    EXPECT_EQ(building.RemoveAperture(AcGePoint3d(3.2, 0, 0)), 1);
    ASSERT_EQ(building.apertureCount(), 1);
    EXPECT_DOUBLE_EQ(building.apertureAt(0)->point.x, 13.0);
    EXPECT_EQ(building.porchColorNames().GetSize(), 1);
}

// Opening colours are filed through their texts, not from the opening's own colour values. A
// setter that changed just the value would look right until the drawing was read back, which is
// why this test goes through a save.
TEST_F(VdDbBuildingTest, ColourSettersReplaceTheFiledColourTexts)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {20, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 2.0), 1);
    // The opening began with risk colour red and porch colour blue from addCentred. If the texts
    // were left behind, these would come back instead of green and yellow.
    building.setApertureRiskColor(0, rgb(0, 255, 0));
    building.setAperturePorchColor(0, rgb(255, 255, 0));
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(building.dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the filer at its end; reading has to begin at the first byte.
    filer.rewind();
    VdDbBuilding read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.apertureRiskColor(0).red(), 0);
    EXPECT_EQ(read.apertureRiskColor(0).green(), 255);
    EXPECT_EQ(read.aperturePorchColor(0).blue(), 0);
    EXPECT_EQ(read.aperturePorchColor(0).red(), 255);
}

// The opening of the hand computation: axis (0,0)-(6,8), wall 0.5, width 2 centred at (3,4),
// ticks 1 long, porch 2 x 1.5 toward (-4,3).
TEST_F(VdDbBuildingTest, AnOpeningDrawsItsGapDoorLinePorchAndTicksWhereTheHandComputationPutsThem)
{
    // The axis is 10 long with direction (0.6, 0.8) and left normal (-0.8, 0.6). The opening's
    // ends lie 1 unit either side of (3, 4), at (2.4, 3.2) and (3.6, 4.8), and the coordinates
    // expected below are built from these.
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setHouseWidth(0.5);
    setOutline(building, {{0, 0}, {6, 8}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 4, 0), 2.0, AcGePoint3d(-4, 3, 0), 2.0, 1), 1);
    const vdhost::GiDisplayList list = draw(building);

    const vdhost::GiPrimitive* gap = nullptr;
    for (const vdhost::GiPrimitive& p : list)
    {
        // Marker 2 is carried by the polygon that blanks the wall at an opening.
        if (p.kind == vdhost::GiPrimitive::kPolygon && p.traits.marker == 2)
            gap = &p;
    }
    ASSERT_NE(gap, nullptr);
    ASSERT_EQ(gap->points.size(), 4u);
    // Half the wall, 0.25, along the normal is (0.2, 0.15) in size. The end (2.4, 3.2) gives (2.6,
    // 3.05) on the right face and (2.2, 3.35) on the left; the other end gives (3.4, 4.95) and
    // (3.8, 4.65). The order goes round the rectangle, as a polygon needs.
    expectPoint(gap->points[0], 2.6, 3.05, "gap 0");
    expectPoint(gap->points[1], 2.2, 3.35, "gap 1");
    expectPoint(gap->points[2], 3.4, 4.95, "gap 2");
    expectPoint(gap->points[3], 3.8, 4.65, "gap 3");

    // Plan pass: door line, porch, tick T2, tick T1, wall axis.
    ASSERT_EQ(building.explodeEntityCount(), 5);
    // Lies on the right face, away from the porch, which faces left toward the side point.
    expectVertices(building.explodeEntityAt(0), {{3.8, 4.65}, {2.6, 3.05}}, "door line");
    // Starts at the opening's ends on the axis and goes out by 1.5 along the left normal, that is
    // by (-1.2, 0.9): (2.4, 3.2) becomes (1.2, 4.1) and (3.6, 4.8) becomes (2.4, 5.7).
    expectVertices(building.explodeEntityAt(1), {{2.4, 3.2}, {1.2, 4.1}, {2.4, 5.7}, {3.6, 4.8}}, "porch");
    // A tick of length 1 is centred on the axis, half a unit to either side: (2.4, 3.2) plus and
    // minus (0.4, -0.3).
    expectVertices(building.explodeEntityAt(2), {{2.8, 2.9}, {2.0, 3.5}}, "tick T2");
    expectVertices(building.explodeEntityAt(3), {{4.0, 4.5}, {3.2, 5.1}}, "tick T1");
    expectVertices(building.explodeEntityAt(4), {{0, 0}, {6, 8}}, "wall");
    ASSERT_EQ(building.porchOutlineCount(), 1);

    // A second pass draws the same markers.
    const vdhost::GiDisplayList again = draw(building);
    // Equal sizes and markers show that a pass starts afresh: neither the pieces of the last pass
    // nor its marker numbers are carried on into the next.
    ASSERT_EQ(again.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(again[i].traits.marker, list[i].traits.marker) << i;
}

// At output scale 2 the gap crosses the drawn wall (2 x 0.7) in plan and the wall's own width
// in 3-D.
TEST_F(VdDbBuildingTest, TheGapCrossesTheWallAsItIsDrawn)
{
    // With the justification on the axis the scale does not move the wall, so a changed gap can
    // come from the wall's drawn width alone.
    vdobSetOutputScale(2.0, m_db.get());
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {10, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 1.0), 1);
    for (AcGiRegenType type : {kAcGiStandardDisplay, kAcGiHideOrShadeCommand})
    {
        const vdhost::GiDisplayList list = draw(building, type);
        // A negative start value makes the check fail if no gap polygon is drawn.
        double spread = -1.0;
        for (const vdhost::GiPrimitive& p : list)
        {
            // Points 0 and 1 lie at the same end of the opening, on the right and left face. For a
            // wall along +x their difference in y is the width of the gap, with a positive sign.
            if (p.kind == vdhost::GiPrimitive::kPolygon && p.traits.marker == 2 && p.points.size() == 4)
                spread = p.points[1].y - p.points[0].y;
        }
        EXPECT_NEAR(spread, type == kAcGiStandardDisplay ? 1.4 : 0.7, 1e-12) << type;
    }
    vdobSetOutputScale(1.0, m_db.get());
}

// The blind area lies beyond the wall's outer face on its side, whichever line of the wall the
// outline is: a straight wall along +x, wall 0.7, blind area 1; positive is -y.
TEST_F(VdDbBuildingTest, TheBlindAreaStartsAtTheWallsOuterFaceForEveryJustification)
{
    // Each case pairs a justification with a side of the blind area and gives the y its line has
    // to reach.
    struct Case
    {
        VdDbBuilding::JustLine just;
        VdDbBuilding::TypeOtmostka type;
        double y; // of the blind-area line
    };
    // The y is the wall axis, then half the wall, then the blind area's width. With positive
    // justification the axis is at -0.35: outward to the positive side that is -0.35 - 0.35 - 1 =
    // -1.7, and to the negative side -0.35 + 0.35 + 1 = 1.0. With negative justification the axis
    // is at 0.35 and the signs turn round, giving -1.0 and 1.7.
    for (const Case& c : {Case{VdDbBuilding::kJustLineAxis, VdDbBuilding::kOtmostkaPositive, -1.35},
                          Case{VdDbBuilding::kJustLineAxis, VdDbBuilding::kOtmostkaNegative, 1.35},
                          Case{VdDbBuilding::kJustLinePositive, VdDbBuilding::kOtmostkaPositive, -1.7},
                          Case{VdDbBuilding::kJustLinePositive, VdDbBuilding::kOtmostkaNegative, 1.0},
                          Case{VdDbBuilding::kJustLineNegative, VdDbBuilding::kOtmostkaPositive, -1.0},
                          Case{VdDbBuilding::kJustLineNegative, VdDbBuilding::kOtmostkaNegative, 1.7}})
    {
        VdDbBuilding building;
        setOutline(building, {{0, 0}, {10, 0}}, false);
        building.setJustLine(c.just);
        // The blind area is drawn on request; the plan passes of buildings without this call hold
        // no piece for it.
        building.setShowOtmostka(1);
        building.setOtmostkaType(c.type);
        // The display list is dropped. The pass is run for the blind-area outline and the pieces
        // it leaves in the building, which are read next.
        draw(building);
        AcGePoint3d start;
        ASSERT_EQ(building.otmostkaOutline().getStartPoint(start), Acad::eOk);
        expectPoint(start, 0.0, c.y, "blind area");
        // Plan pass: the blind area first, the wall last.
        EXPECT_EQ(building.explodeEntityCount(), 2);
    }
}

// The blind area of a 10 x 10 square, wall 0.7, blind area 1, both sides: squares of the
// side that the outer faces give.
TEST_F(VdDbBuildingTest, TheBlindAreaOfASquareLiesOutsideTheWallsOuterFace)
{
    struct Case
    {
        VdDbBuilding::JustLine just;
        VdDbBuilding::TypeOtmostka type;
        double side; // of the blind-area square
    };
    // The line moves by the same distance on two opposite sides, so the side changes by twice
    // that: 10 + 2 x 1.35 = 12.7 and an area of 161.29 for the first case. The positive side is
    // outside a counter-clockwise square, the negative one inside, where the square shrinks, to 10
    // - 3.4 = 6.6 in the last case.
    for (const Case& c : {Case{VdDbBuilding::kJustLineAxis, VdDbBuilding::kOtmostkaPositive, 10.0 + 2 * 1.35},
                          Case{VdDbBuilding::kJustLineAxis, VdDbBuilding::kOtmostkaNegative, 10.0 - 2 * 1.35},
                          Case{VdDbBuilding::kJustLinePositive, VdDbBuilding::kOtmostkaPositive, 10.0 + 2 * 1.7},
                          Case{VdDbBuilding::kJustLineNegative, VdDbBuilding::kOtmostkaPositive, 10.0 + 2 * 1.0},
                          Case{VdDbBuilding::kJustLineNegative, VdDbBuilding::kOtmostkaNegative, 10.0 - 2 * 1.7}})
    {
        VdDbBuilding building;
        square(building);
        building.setJustLine(c.just);
        building.setShowOtmostka(1);
        building.setOtmostkaType(c.type);
        draw(building);
        double area = 0.0;
        ASSERT_EQ(building.otmostkaOutline().getArea(area), Acad::eOk);
        EXPECT_NEAR(area, c.side * c.side, 1e-9) << c.just << " " << c.type;
        // Plan pass: the blind area first, the wall last.
        EXPECT_EQ(building.explodeEntityCount(), 2);
    }
}

// A porch reaching across the blind area blanks a band of a fifth of its length along the
// crossing; a wall as wide as the blind area asks for none.
TEST_F(VdDbBuildingTest, APorchAcrossTheBlindAreaMasksTheCrossing)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, true);
    building.setShowOtmostka(1);
    building.setOtmostkaType(VdDbBuilding::kOtmostkaPositive);
    building.setOtmostkaWidth(1.5);
    // The porch is 2 wide about x = 6 and 3 long toward -y, so it covers x 5 to 7 and y 0 to -3.
    // The blind-area line lies at 0.35 + 1.5 = 1.85 below the axis, and the porch crosses it.
    ASSERT_EQ(building.addAperture(AcGePoint3d(6, 0, 0), AcGePoint3d(6, -5, 0), 1.0, VdDbBuilding::kJustApertureCenter,
                                   0, 0, 0, AcCmColor(), AcCmColor(), 3.0, 2.0, 0.0, 0.0, 0, 1, 0),
              1);
    // Draws anew at each call, so a change to the building between two calls shows in the result.
    // Filled polygons with marker 3 are the masks.
    auto masks = [&]() {
        std::vector<vdhost::GiPrimitive> found;
        for (const vdhost::GiPrimitive& p : draw(building))
        {
            if (p.kind == vdhost::GiPrimitive::kPolygon && p.filled && p.traits.marker == 3)
                found.push_back(p);
        }
        return found;
    };
    const std::vector<vdhost::GiPrimitive> found = masks();
    ASSERT_EQ(found.size(), 1u);
    // Start values beyond the drawing, so the first point replaces them.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const AcGePoint3d& q : found[0].points)
    {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // The mask is as wide as the porch, 5 to 7. Its band is a fifth of the porch length, 3 / 5 =
    // 0.6, laid 0.3 to either side of the blind-area line at y = -1.85.
    EXPECT_NEAR(minX, 5.0, 1e-9);
    EXPECT_NEAR(maxX, 7.0, 1e-9);
    EXPECT_NEAR(minY, -1.85 - 0.3, 1e-9);
    EXPECT_NEAR(maxY, -1.85 + 0.3, 1e-9);

    // The wall is now as wide as the blind area, 1.5 each, which is the case without a mask.
    building.setHouseWidth(1.5);
    EXPECT_TRUE(masks().empty());
}

// Snaps come from the outline, the blind area and the porches of the last pass, each for the
// segment nearest to the pick.
TEST_F(VdDbBuildingTest, MiddleSnapsOfTheOutlineTheBlindAreaAndThePorch)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, true);
    building.setShowOtmostka(1);
    building.setOtmostkaType(VdDbBuilding::kOtmostkaPositive);
    ASSERT_EQ(building.addAperture(AcGePoint3d(6, 0, 0), AcGePoint3d(6, -5, 0), 1.0, VdDbBuilding::kJustApertureCenter,
                                   0, 0, 0, AcCmColor(), AcCmColor(), 3.0, 2.0, 0.0, 0.0, 0, 1, 0),
              1);
    // Needed before the snaps are asked for: the blind-area and porch outlines come from the last
    // pass, and there has been none yet.
    draw(building);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(building.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(6, -0.1, 0), AcGePoint3d::kOrigin,
                                      AcGeMatrix3d::kIdentity, snaps, ids),
              Acad::eOk);
    // Looks for a point anywhere in the result, so the test depends neither on the order of the
    // snaps nor on there being no others.
    auto has = [&snaps](double x, double y) {
        for (int i = 0; i < snaps.length(); ++i)
        {
            if (snaps[i].distanceTo(AcGePoint3d(x, y, 0)) < 1e-9)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has(6, 0)) << "the south wall";
    // Half the wall of 0.7 and the default blind area of 1.0 put this side at y = -1.35.
    EXPECT_TRUE(has(6, -1.35)) << "the blind area's south side";
    // The porch covers x 5 to 7 and y 0 to -3. Its two long sides are equally far from the pick, 1
    // unit; the answer is the one at x = 5, with its middle at y = -1.5.
    EXPECT_TRUE(has(5, -1.5)) << "the porch side nearest to the pick";
}

// In a shaded view the wall is a polyline with a thickness, and a closed outline gets a roof
// polygon on top. Height is the number of floors times the floor height, counted from the house
// elevation.
TEST_F(VdDbBuildingTest, InThreeDTheWallsRiseByAllFloorsAndTheRoofClosesThem)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, true);
    building.setFloorNum(3);
    building.setFloorHeight(2.8);
    building.setHouseElevation(50.0);
    const vdhost::GiDisplayList list = draw(building, kAcGiHideOrShadeCommand);
    ASSERT_GE(building.explodeEntityCount(), 1);
    // A 3-D pass puts the wall first, whereas a plan pass puts it last.
    const auto* wall = AcDbPolyline::cast(building.explodeEntityAt(0));
    ASSERT_NE(wall, nullptr);
    // Three floors of 2.8 make 8.4; the roof then lies at 50 + 8.4 = 58.4, the height by which it
    // is found below.
    EXPECT_NEAR(wall->thickness(), 8.4, 1e-12);
    EXPECT_DOUBLE_EQ(wall->elevation(), 50.0);
    const vdhost::GiPrimitive* roof = nullptr;
    for (const vdhost::GiPrimitive& p : list)
    {
        // Looks the roof up by its height, since no marker is relied on here. The empty check has
        // to come before points[0] is read.
        if (p.kind == vdhost::GiPrimitive::kPolygon && !p.points.empty() && std::fabs(p.points[0].z - 58.4) < 1e-9)
            roof = &p;
    }
    ASSERT_NE(roof, nullptr);
    // The axis is the outline, 12 x 8, so the roof covers 96.
    EXPECT_NEAR(shoelace(roof->points), 96.0, 1e-9);

    // An open outline gets no roof; vis3d 0 draws the plan even in a shaded view.
    building.setClosed(0);
    for (const vdhost::GiPrimitive& p : draw(building, kAcGiHideOrShadeCommand))
        EXPECT_FALSE(p.kind == vdhost::GiPrimitive::kPolygon && std::fabs(p.points[0].z - 58.4) < 1e-9);
    building.set3dVis(0);
    draw(building, kAcGiHideOrShadeCommand);
    // The last piece of a plan pass is the wall, and it has no thickness there.
    EXPECT_EQ(AcDbPolyline::cast(building.explodeEntityAt(building.explodeEntityCount() - 1))->thickness(), 0.0);
}

// explode needs no earlier draw: it runs a pass of its own and hands the pieces to the caller,
// which deletes them. getPlane changes what the next explode gives, so the order of the calls
// matters in this test.
TEST_F(VdDbBuildingTest, ExplodeDrawsItsOwnPassEveryTimeAndAfterGetPlaneGivesTheWallAlone)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {6, 8}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 4, 0), 2.0, AcGePoint3d(-4, 3, 0), 2.0, 1), 1);
    // Five pieces are the door line, the porch, two ticks and the wall. The second round catches
    // pieces that pile up, or that are gone because they were given away the first time.
    for (int round = 0; round < 2; ++round)
    {
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(building.explode(pieces), Acad::eOk);
        EXPECT_EQ(pieces.length(), 5) << "never drawn, then exploded before: " << round;
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
    }
    AcGePlane plane;
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    // After this call the next explode gives the wall polyline alone, without the opening's
    // pieces.
    ASSERT_EQ(building.getPlane(plane, planarity), Acad::eOk);
    AcDbVoidPtrArray one;
    ASSERT_EQ(building.explode(one), Acad::eOk);
    ASSERT_EQ(one.length(), 1);
    expectVertices(static_cast<AcDbEntity*>(one[0]), {{0, 0}, {6, 8}}, "the wall");
    delete static_cast<AcDbEntity*>(one[0]);

    AcArray<void*> plan;
    // The plan model holds the five pieces again, although getPlane and the shortened explode came
    // before it. These too belong to the caller.
    EXPECT_TRUE(building.model2d(plan));
    EXPECT_EQ(plan.length(), 5);
    for (int i = 0; i < plan.length(); ++i)
        delete static_cast<AcDbEntity*>(plan[i]);
}

// Splitting gives whole buildings, which keep settings such as the floor count. An opening goes to
// the piece that holds it, and its parameter is worked out again because each piece counts from 0.
TEST_F(VdDbBuildingTest, SplitPiecesKeepTheOpeningsInsideThemPlacedOnTheirOwnAxis)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setFloorNum(5);
    setOutline(building, {{0, 0}, {10, 0}, {20, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(3, 0, 0), 2.0), 1);
    ASSERT_EQ(addCentred(building, AcGePoint3d(15, 0, 0), 2.0), 1);
    AcGeDoubleArray params;
    // Parameter 1.0 is the vertex at (10, 0), so the pieces are the two segments.
    params.append(1.0);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(building.getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    auto* first = static_cast<VdDbBuilding*>(pieces[0]);
    auto* second = static_cast<VdDbBuilding*>(pieces[1]);
    ASSERT_EQ(first->apertureCount(), 1);
    ASSERT_EQ(second->apertureCount(), 1);
    // 3 of 10 units along the first segment.
    EXPECT_NEAR(first->apertureAt(0)->param, 0.3, 1e-12);
    // On the whole axis x = 15 was parameter 1.5; on the second piece it is 0.5. Keeping 1.5 would
    // put the opening beyond the end of a piece with a single segment.
    EXPECT_NEAR(second->apertureAt(0)->param, 0.5, 1e-12) << "placed again on the piece";
    EXPECT_EQ(second->apertureInsertPoint(0), AcGePoint3d(15, 0, 0));
    EXPECT_EQ(second->floorNum(), 5);
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);

    AcDbVoidPtrArray none;
    // A distance of 0 is turned down and adds nothing to the array, so the caller has nothing to
    // delete.
    EXPECT_EQ(building.getOffsetCurves(0.0, none), Acad::eNotImplementedYet);
    EXPECT_TRUE(none.isEmpty());
    AcDbVoidPtrArray offset;
    ASSERT_EQ(building.getOffsetCurves(2.0, offset), Acad::eOk);
    ASSERT_EQ(offset.length(), 1);
    // An offset building keeps its openings, as long as they still fit on the new axis as they do
    // on this straight one.
    EXPECT_EQ(static_cast<VdDbBuilding*>(offset[0])->apertureCount(), 2);
    delete static_cast<AcDbEntity*>(offset[0]);
}

// Tries the offset on its own, with a distance of 1 to the right of a counter-clockwise square,
// that is outward.
TEST_F(VdDbBuildingTest, TheMitredHouseOffsetMeetsNeighbouringSegmentsAtTheirIntersection)
{
    VdDbBuilding building;
    AcDbPolyline source;
    source.addVertexAt(0, AcGePoint2d(0, 0));
    source.addVertexAt(1, AcGePoint2d(10, 0));
    source.addVertexAt(2, AcGePoint2d(10, 10));
    source.addVertexAt(3, AcGePoint2d(0, 10));
    source.setClosed(true);
    AcDbVoidPtrArray out;
    ASSERT_EQ(VdDbBuildingTestAccess::offsetHouse(building, &source, 1.0, out), 1);
    ASSERT_EQ(out.length(), 1);
    // The polyline is the caller's and is deleted at the end of the test.
    auto* result = static_cast<AcDbPolyline*>(out[0]);
    EXPECT_TRUE(result->isClosed());
    double area = 0.0;
    result->getArea(area);
    EXPECT_NEAR(area, 144.0, 1e-9);
    // The moved neighbours y = -1 and x = 11 meet at (11, -1), and so on round the square. The
    // sides become 12, hence the area of 144 above.
    expectVertices(result, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, "mitred square");
    delete result;
}

// The box is asked for without an earlier draw and still has to hold the porch, so it may not
// depend on pieces left by a pass.
TEST_F(VdDbBuildingTest, ExtentsCoverTheWallBlindAreaPorchesAndHeight)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setHouseWidth(1.0);
    setOutline(building, {{0, 0}, {10, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 2.0, AcGePoint3d(5, -3, 0), 2.0, 1), 1);
    building.setHouseElevation(2.0);
    AcDbExtents box;
    ASSERT_EQ(building.getGeomExtents(box), Acad::eOk);
    // Half the wall of 1.0 is added at the ends of the axis as well as along it.
    EXPECT_NEAR(box.minPoint().x, -0.5, 1e-12);
    // The porch is 1.5 long and faces -y, farther out than the wall's 0.5.
    EXPECT_NEAR(box.minPoint().y, -1.5, 1e-12) << "the porch";
    EXPECT_NEAR(box.maxPoint().y, 0.5, 1e-12) << "half the wall";
    EXPECT_NEAR(box.minPoint().z, 2.0, 1e-12);
    // Elevation 2 and the default two floors of 3 reach to 8.
    EXPECT_NEAR(box.maxPoint().z, 8.0, 1e-12) << "two floors of 3";
}

TEST_F(VdDbBuildingTest, TransformationsMoveTheElevationAndAUniformScaleScalesTheSizes)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {10, 0}}, false);
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 2.0, AcGePoint3d(5, 3, 0), 2.0, 1), 1);
    // The z part of the move goes into the house elevation, 0 + 3, and the opening's point moves
    // along with the outline, from (5, 0, 0) to (6, 2, 3).
    ASSERT_EQ(building.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))), Acad::eOk);
    EXPECT_DOUBLE_EQ(building.houseElevation(), 3.0);
    EXPECT_EQ(building.apertureAt(0)->point, AcGePoint3d(6, 2, 3));
    // The fixed point has z = 3, the same as the elevation, so the elevation stays at 3 + 2 x (3 -
    // 3) = 3. The sizes double: wall 0.7 to 1.4, floor 3 to 6, opening 2 to 4, porch length 1.5 to
    // 3.
    ASSERT_EQ(building.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 2, 3))), Acad::eOk);
    EXPECT_DOUBLE_EQ(building.houseWidth(), 1.4);
    EXPECT_DOUBLE_EQ(building.floorHeight(), 6.0);
    EXPECT_DOUBLE_EQ(building.apertureWidth(0), 4.0);
    EXPECT_DOUBLE_EQ(building.aperturePorchLen(0), 3.0);
    EXPECT_DOUBLE_EQ(building.houseElevation(), 3.0);
}

// Grips of an outline with an arc: vertex and arc-middle grips, a segment-middle grip for the
// straight segment, then the opening.
TEST_F(VdDbBuildingTest, GripsOfAnArcOutlineCarryTheirKindsAndTooltips)
{
    // The outline has two segments, a straight one and an arc, and is open; so there are three
    // vertex grips, two middles and the grip of the one opening.
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(0, 0), 0.0);
    outline.addVertexAt(1, AcGePoint2d(10, 0), 1.0); // a half circle to (10, 10)
    outline.addVertexAt(2, AcGePoint2d(10, 10), 0.0);
    building.setPolyline(&outline);
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 2.0), 1);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(building.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // The grips follow the outline from vertex to vertex with the middles between, and the opening
    // comes last. Tests and drags pick a grip by this position.
    const wchar_t* labels[] = {L"Вершина", L"Середина сегмента", L"Вершина", L"Cередина дуги", L"Вершина", L"Проем"};
    ASSERT_EQ(grips.length(), 6);
    for (int i = 0; i < grips.length(); ++i)
        EXPECT_STREQ(VdDbBuilding::grip_toolTipFunc(grips[i]), labels[i]) << i;
    // The half circle from (10, 0) to (10, 10) has its centre at (10, 5) and radius 5. A positive
    // bulge runs counter-clockwise, so its middle is at x = 15.
    expectPoint(grips[3]->gripPoint(), 15.0, 5.0, "arc middle");
    expectPoint(grips[5]->gripPoint(), 5.0, 1.0, "one unit off a straight wall");

    // Dragging the opening's grip slides it, over the vertex where the arc goes on tangentially;
    // dragging it past the open start leaves it.
    AcDbVoidPtrArray data;
    // A drag tells the building which grip is meant through its appData, not through the grip
    // object.
    data.append(grips[5]->appData());
    ASSERT_EQ(building.moveGripPointsAt(data, AcGeVector3d(2, 0, 0), 0), Acad::eOk);
    EXPECT_NEAR(building.apertureAt(0)->point.x, 7.0, 1e-12);
    // The centre goes from 7 to 9.5 and the opening covers 8.5 to 10.5, over the vertex at x = 10.
    // The arc leaves there in the direction +x, so there is no corner. The same reach over a right
    // angle is refused in the corner test.
    ASSERT_EQ(building.moveGripPointsAt(data, AcGeVector3d(2.5, 0, 0), 0), Acad::eOk);
    EXPECT_NEAR(building.apertureAt(0)->point.x, 9.5, 1e-12);
    // A centre at 0.3 would make the opening begin at -0.7. The drag is dropped but the call still
    // answers eOk, so the position is what has to be checked.
    ASSERT_EQ(building.moveGripPointsAt(data, AcGeVector3d(-9.2, 0, 0), 0), Acad::eOk);
    EXPECT_NEAR(building.apertureAt(0)->point.x, 9.5, 1e-12);

    // Lifting the first vertex makes a corner under the opening: taken back. Sliding it along
    // the wall keeps the run straight.
    AcDbVoidPtrArray vertex;
    vertex.append(grips[0]->appData());
    // The first segment would then slope down from (0, 5) and meet the arc at an angle, under the
    // opening. The whole move is undone, again with eOk.
    ASSERT_EQ(building.moveGripPointsAt(vertex, AcGeVector3d(0, 5, 0), 0), Acad::eOk);
    AcGePoint3d first;
    building.getPointAt(0, first);
    EXPECT_EQ(first, AcGePoint3d(0, 0, 0));
    // Moves the vertex along the line of the segment. The direction at (10, 0) stays the same, so
    // nothing stands against it.
    ASSERT_EQ(building.moveGripPointsAt(vertex, AcGeVector3d(-3, 0, 0), 0), Acad::eOk);
    building.getPointAt(0, first);
    EXPECT_EQ(first, AcGePoint3d(-3, 0, 0));

    EXPECT_EQ(building.gripRecordCount(), 6);
    // Drops the building's own grip records, and so comes after the last drag. The grip objects
    // themselves are the caller's and are deleted below.
    building.gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(building.gripRecordCount(), 0);
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];
}

// --- Filing ---

void populate(VdDbBuilding& building)
{
    // Sets values that mostly differ from the defaults, so a field lost in filing shows up as a
    // changed value. The blind-area type is left at its default, negative, which puts that area
    // inside the square.
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    square(building, 20.0);
    building.setHouseWidth(0.5);
    building.setHouseElevation(12.5);
    building.setHouseColor(rgb(10, 20, 30));
    building.setShowOtmostka(1);
    building.setOtmostkaColor(rgb(1, 2, 3));
    building.setOtmostkaWidth(1.5);
    building.setFloorNum(4);
    building.setFloorHeight(3.3);
    building.setRoofColor(rgb(200, 100, 50));
    building.setDrawRoof(0);
    // The side point is at y = -4, to the right of the bottom side, so this opening has side 0.
    // The second one, on the right-hand side, uses another justification, colours and flags, so a
    // mix-up of the two in the filed lists would show.
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, 0, 0), 2.0, AcGePoint3d(5, -4, 0), 3.0, 1), 1);
    ASSERT_EQ(building.addAperture(AcGePoint3d(20, 10, 0), AcGePoint3d(30, 10, 0), 1.5,
                                   VdDbBuilding::kJustApertureStart, 0.4, 0.1, 2.0, rgb(0, 255, 0), rgb(255, 0, 255),
                                   1.0, 1.0, 0.05, 0.3, 0, 1, 0),
              1);
}

TEST_F(VdDbBuildingTest, ABuildingWithTwoOpeningsAndItsBlindAreaComesBackWhole)
{
    VdDbBuilding building;
    populate(building);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(building.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbBuilding read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    // Writing the copy again and comparing bytes covers whatever is filed; the single checks below
    // tell which field is wrong.
    EXPECT_EQ(filed(read), filed(building));
    ASSERT_EQ(read.apertureCount(), 2);
    EXPECT_EQ(read.apertureRiskColor(1).green(), 255);
    EXPECT_EQ(read.aperturePorchColor(1).blue(), 255);
    EXPECT_EQ(read.apertureRiskColor(0).red(), 255);
    EXPECT_EQ(read.aperturePorchColor(0).blue(), 255);
    EXPECT_EQ(read.apertureAt(0)->side, 0);
    EXPECT_DOUBLE_EQ(read.aperturePorchLineWidht(1), 0.05);
    EXPECT_EQ(read.houseColor().red(), 10);
    EXPECT_DOUBLE_EQ(read.houseElevation(), 12.5);
    // The blind area filed is the current outline's (never drawn before the write).
    double area = 0.0;
    ASSERT_EQ(read.otmostkaOutline().getArea(area), Acad::eOk);
    // The blind area lies half the wall, 0.25, and its own width, 1.5, inside the outline: 1.75 on
    // each side, a square of 16.5.
    EXPECT_NEAR(area, (20.0 - 2 * 1.75) * (20.0 - 2 * 1.75), 1e-9);
}

TEST_F(VdDbBuildingTest, ABuildingSavedInADrawingReadsBack)
{
    AcDbObjectId id;
    {
        auto* building = new VdDbBuilding;
        populate(*building);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, m_db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        // From here on the drawing owns the building. It and the block record have to be closed
        // before the drawing is saved.
        ASSERT_EQ(space->appendAcDbEntity(id, building), Acad::eOk);
        space->close();
        building->close();
    }
    const TempFolder folder;
    const std::string path = (folder / "building.vdw").string();
    const std::wstring wpath(path.begin(), path.end());
    ASSERT_EQ(m_db->saveAs(wpath.c_str()), Acad::eOk);
    // Made without the default drawing contents, as readDwgFile expects. It is a local of the test
    // body, so it and its building are gone before TearDown unloads the module.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(wpath.c_str()), Acad::eOk);
    AcDbObjectId readId;
    // An object id belongs to one open database; the handle is what is saved with the object and
    // finds it in the other one.
    ASSERT_EQ(reopened.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<VdDbBuilding> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    ASSERT_EQ(read->apertureCount(), 2);
    EXPECT_EQ(read->apertureRiskColor(1).green(), 255);
    EXPECT_EQ(read->aperturePorchColor(0).blue(), 255);
    EXPECT_EQ(read->floorNum(), 4);
    EXPECT_EQ(read->isShowOtmostka(), 1);
}

// Hand-built records of the older layouts.
void writeEntityPart(vdhost::DwgMemoryFiler& filer)
{
    // A blank building writes just the part of the base class, so that the hand-built fields after
    // it begin where the reader expects the building's own.
    VdDbBuilding blank;
    blank.AcDbEntity::dwgOutFields(&filer);
}

void writeOutline(vdhost::DwgMemoryFiler& filer)
{
    // One straight segment of length 20. The parameter 0.25 in the records below therefore means x
    // = 5.
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(0, 0));
    outline.addVertexAt(1, AcGePoint2d(20, 0));
    outline.dwgOutFields(&filer);
}

// Writes a record in the layouts of versions 1 to 4, with one opening. The reader goes by position
// alone, so the order and type of each write are the format itself: one write too many or too few
// shifts whatever comes after it. extraColour makes the colour lists longer than the other lists.
void writeOldRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, int extraColour = 0)
{
    writeEntityPart(filer);
    filer.writeUInt16(version);
    writeOutline(filer);
    filer.writeInt32(1);    // justLine: the axis
    filer.writeInt32(0);    // house type
    filer.writeBoolean(0);  // draw roof
    filer.writeBoolean(1);  // 3-D
    filer.writeDouble(5.0); // elevation
    filer.writeDouble(0.4); // wall
    filer.writeInt32(7);    // floors
    filer.writeDouble(0.0);
    filer.writeDouble(2.5); // floor height
    // Up to version 3 a colour is one packed integer; version 4 files it through the colour's own
    // dwgOut.
    if (version <= 3)
    {
        AcCmColor roof;
        roof.setColorIndex(3);
        filer.writeInt32(static_cast<Adesk::Int32>(roof.color()));
    }
    else
    {
        AcCmColor roof;
        roof.setColorIndex(3);
        roof.dwgOut(&filer);
    }
    filer.writeBoolean(0);
    // Version 1 has none of these three fields, and the reader has to supply values for them.
    if (version >= 2)
    {
        filer.writeDouble(0.15); // tick line width
        filer.writeDouble(0.25); // porch line width
        filer.writeBoolean(0);
    }
    // These versions file an opening's parameter and not its point; the point has to be worked out
    // from the outline.
    AcGeDoubleArray params;
    params.append(0.25);
    AcGeDwgIO::outFields(&filer, params);
    // Writes one colour list in the form of the version: an integer list up to 3, and in 4 a count
    // followed by the colours.
    auto colours = [&](Adesk::UInt16 index) {
        if (version <= 3)
        {
            AcGeIntArray raw;
            AcCmColor c;
            c.setColorIndex(index);
            raw.append(static_cast<int>(c.color()));
            for (int i = 0; i < extraColour; ++i)
                raw.append(static_cast<int>(c.color()));
            AcGeDwgIO::outFields(&filer, raw);
            return;
        }
        filer.writeInt32(1 + extraColour);
        for (int i = 0; i < 1 + extraColour; ++i)
        {
            AcCmColor c;
            c.setColorIndex(index);
            c.dwgOut(&filer);
        }
    };
    auto doubles = [&](double value) {
        AcGeDoubleArray list;
        list.append(value);
        AcGeDwgIO::outFields(&filer, list);
    };
    auto ints = [&](int value) {
        AcGeIntArray list;
        list.append(value);
        AcGeDwgIO::outFields(&filer, list);
    };
    colours(1);
    doubles(2.0);  // width
    doubles(1.1);  // tick height
    doubles(0.8);  // tick length
    colours(5);
    doubles(3.0);  // porch width
    doubles(0.9);  // porch height
    doubles(1.2);  // porch length
    ints(1);       // ticks shown
    ints(1);       // porch shown
    ints(1);       // centred
    AcGePoint3dArray sides;
    // The side is filed as a point here. It lies below an axis that runs along +x, which the
    // reader has to turn into side 0.
    sides.append(AcGePoint3d(5, -3, 0));
    AcGeDwgIO::outFields(&filer, sides);
}

TEST_F(VdDbBuildingTest, OlderRecordsOneAndFourReadWithTheirDefaultsAndFillTheColourTexts)
{
    // Version 1 has packed colours and no line widths, version 4 has full colours and the widths,
    // so the two together go through both branches of the writer.
    for (Adesk::UInt16 version : {1, 4})
    {
        vdhost::DwgMemoryFiler filer;
        writeOldRecord(filer, version);
        filer.rewind();
        VdDbBuilding building;
        ASSERT_EQ(building.dwgInFields(&filer), Acad::eOk) << version;
        EXPECT_EQ(building.justLine(), VdDbBuilding::kJustLineAxis);
        EXPECT_EQ(building.isDrawRoof(), 0);
        EXPECT_DOUBLE_EQ(building.houseElevation(), 5.0);
        EXPECT_EQ(building.floorNum(), 7);
        EXPECT_EQ(building.roofColor().colorIndex(), 3);
        EXPECT_DOUBLE_EQ(building.otmotstkaWidth(), 1.0) << "not in these versions";
        ASSERT_EQ(building.apertureCount(), 1);
        EXPECT_EQ(building.apertureInsertPoint(0), AcGePoint3d(5, 0, 0));
        // Worked out on reading: 0.25 of the 20 long segment is x = 5.
        EXPECT_EQ(building.apertureAt(0)->point, AcGePoint3d(5, 0, 0));
        EXPECT_EQ(building.apertureAt(0)->side, 0);
        // Version 1 holds no line widths and gives 0; version 4 gives the 0.15 and 0.25 written
        // above.
        EXPECT_DOUBLE_EQ(building.apertureRiskWidht(0), version == 1 ? 0.0 : 0.15);
        EXPECT_DOUBLE_EQ(building.aperturePorchLineWidht(0), version == 1 ? 0.0 : 0.25);
        EXPECT_EQ(building.isApertureLine(0), 0);
        EXPECT_EQ(building.apertureRiskColor(0).colorIndex(), 1);
        EXPECT_EQ(building.aperturePorchColor(0).colorIndex(), 5);
        // The colours survive the next save through their texts.
        vdhost::DwgMemoryFiler again;
        // These old records come in as colour values. The reader has to fill the texts too, since
        // the next save writes the colours from them.
        ASSERT_EQ(building.dwgOutFields(&again), Acad::eOk);
        again.rewind();
        VdDbBuilding reread;
        ASSERT_EQ(reread.dwgInFields(&again), Acad::eOk);
        EXPECT_EQ(reread.apertureRiskColor(0).colorIndex(), 1);
        EXPECT_EQ(reread.aperturePorchColor(0).colorIndex(), 5);
    }
}

// Writes a record in the layouts of versions 5 to 7. Version 5 files the sides as points, 6 and 7
// as integers, and 7 adds a pointer id after the colours. extraName lengthens both colour lists,
// and shortList leaves the list of porch heights empty.
void writeCurrentRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, int extraName = 0, int shortList = 0)
{
    writeEntityPart(filer);
    filer.writeUInt16(version);
    writeOutline(filer);
    filer.writeInt32(1); // axis
    filer.writeInt32(0);
    filer.writeInt32(0); // blind area type
    filer.writeInt32(9); // reserved
    filer.writeDouble(0.6);
    filer.writeDouble(4.0);
    AcCmColor house;
    house.setColorIndex(2);
    house.dwgOut(&filer);
    filer.writeBoolean(0);
    AcCmColor blind;
    blind.setColorIndex(4);
    blind.dwgOut(&filer);
    filer.writeDouble(2.0);
    filer.writeBoolean(1);
    filer.writeDouble(3.5);
    filer.writeInt32(3);
    AcCmColor roof;
    roof.setColorIndex(6);
    roof.dwgOut(&filer);
    filer.writeBoolean(1);
    // First the risk colour, then the porch colour, each as a count with its colours.
    for (Adesk::UInt16 index : {1, 5})
    {
        filer.writeInt32(1 + extraName);
        for (int i = 0; i < 1 + extraName; ++i)
        {
            AcCmColor c;
            c.setColorIndex(index);
            c.dwgOut(&filer);
        }
    }
    if (version >= 7)
        filer.writeHardPointerId(AcDbHardPointerId());
    // Unlike the older layouts, these file the opening's point as well as its parameter, and the
    // two agree: x = 5.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(5, 0, 0));
    AcGeDwgIO::outFields(&filer, points);
    if (version == 5)
    {
        AcGePoint3dArray sides;
        sides.append(AcGePoint3d(5, -2, 0));
        AcGeDwgIO::outFields(&filer, sides);
    }
    else
    {
        AcGeIntArray sides;
        sides.append(0);
        AcGeDwgIO::outFields(&filer, sides);
    }
    // With cut the list is still written, but with no entries. The record stays readable from
    // field to field, so a refusal can come from the differing lengths alone.
    auto doubles = [&](double value, bool cut = false) {
        AcGeDoubleArray list;
        if (!cut)
            list.append(value);
        AcGeDwgIO::outFields(&filer, list);
    };
    auto ints = [&](int value) {
        AcGeIntArray list;
        list.append(value);
        AcGeDwgIO::outFields(&filer, list);
    };
    doubles(0.25);
    doubles(2.0);
    ints(1);
    for (double v : {0.8, 0.1, 1.0, 1.2, 3.0, 0.2})
        doubles(v);
    // The porch height, the one list that shortList empties.
    doubles(0.9, shortList != 0);
    ints(1);
    ints(1);
    ints(1);
}

TEST_F(VdDbBuildingTest, CurrentRecordsFiveAndSixReadAndUnevenListsAreRefused)
{
    for (Adesk::UInt16 version : {5, 6, 7})
    {
        vdhost::DwgMemoryFiler filer;
        writeCurrentRecord(filer, version);
        filer.rewind();
        VdDbBuilding building;
        ASSERT_EQ(building.dwgInFields(&filer), Acad::eOk) << version;
        EXPECT_DOUBLE_EQ(building.houseWidth(), 0.6);
        EXPECT_EQ(building.houseColor().colorIndex(), 2);
        EXPECT_EQ(building.floorNum(), 3);
        ASSERT_EQ(building.apertureCount(), 1);
        // In version 5 this comes from the point (5, -2), below the axis; in 6 and 7 it is the
        // filed 0 itself.
        EXPECT_EQ(building.apertureAt(0)->side, 0) << version;
        EXPECT_EQ(building.apertureRiskColor(0).colorIndex(), 1);
        EXPECT_EQ(building.aperturePorchColor(0).colorIndex(), 5);
        EXPECT_DOUBLE_EQ(building.aperturePorchHeight(0), 0.9);
    }
    // Colour texts one longer than the openings: default colours, the record is read.
    {
        vdhost::DwgMemoryFiler filer;
        // Two colours for one opening cannot be matched by index. That is not a reason to refuse
        // the record; the opening is read and gets the default colour.
        writeCurrentRecord(filer, 6, 1);
        filer.rewind();
        VdDbBuilding building;
        ASSERT_EQ(building.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(building.apertureRiskColor(0).colorIndex(), AcCmColor().colorIndex());
    }
    // A per-opening list shorter than the others: refused, nothing changed.
    VdDbBuilding building;
    populate(building);
    // Taken before the failed reads, to show that a refused record leaves the building as it was.
    // The entity part is left out because it is not the building's to restore.
    const std::vector<std::uint8_t> before = ownBytes(building);
    vdhost::DwgMemoryFiler uneven;
    writeCurrentRecord(uneven, 7, 0, 1);
    uneven.rewind();
    EXPECT_NE(building.dwgInFields(&uneven), Acad::eOk);
    EXPECT_EQ(ownBytes(building), before);
    vdhost::DwgMemoryFiler unevenOld;
    // In version 4 a colour list of two beside one parameter is refused, unlike the same surplus
    // in the layouts from 5 on.
    writeOldRecord(unevenOld, 4, 1);
    unevenOld.rewind();
    EXPECT_NE(building.dwgInFields(&unevenOld), Acad::eOk);
    EXPECT_EQ(ownBytes(building), before);
}

TEST_F(VdDbBuildingTest, ANewerVersionOrADamagedRecordChangesNothing)
{
    VdDbBuilding building;
    populate(building);
    const std::vector<std::uint8_t> before = ownBytes(building);

    vdhost::DwgMemoryFiler newer;
    writeEntityPart(newer);
    // Nothing follows the version number, so the answer has to be given from the number alone,
    // before a further field is read.
    newer.writeUInt16(8);
    newer.rewind();
    EXPECT_EQ(building.dwgInFields(&newer), Acad::ErrorStatus(301));
    EXPECT_EQ(ownBytes(building), before);

    VdDbBuilding source;
    source.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(source, {{0, 0}, {30, 0}}, false);
    ASSERT_EQ(addCentred(source, AcGePoint3d(5, 0, 0), 2.0), 1);
    const std::vector<std::uint8_t> whole = filed(source);
    vdhost::DwgMemoryFiler entityPart;
    source.AcDbEntity::dwgOutFields(&entityPart);
    // The first cut leaves one of the version's two bytes. Steps of 7 do not keep time with fields
    // of 2, 4 or 8 bytes, so cuts fall inside fields as well as between them. Whichever field is
    // missing, the building may change only after the whole record has been read.
    for (size_t cut = entityPart.byteSize() + 1; cut < whole.size(); cut += 7)
    {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_NE(building.dwgInFields(&damaged), Acad::eOk) << cut;
        EXPECT_EQ(ownBytes(building), before) << cut;
    }
}
// Whether the wall is drawn flat or raised depends on the view direction and on the 3-D switch
// together. The wall's thickness shows which pass was run.
TEST_F(VdDbBuildingTest, TheViewChoosesPlanOr3dAndAPlotFillsGapsWhite)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    setOutline(building, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, true);
    ASSERT_EQ(addCentred(building, AcGePoint3d(6, 0, 0), 2.0), 1);
    auto wallThickness = [&building]() {
        // The wall is the last entity of a plan pass and the first of a 3-D pass.
        const auto* first = AcDbPolyline::cast(building.explodeEntityAt(0));
        const auto* last = AcDbPolyline::cast(building.explodeEntityAt(building.explodeEntityCount() - 1));
        // The larger of the two ends serves both kinds of pass: in plan the pieces have no
        // thickness and the result is 0, in 3-D the wall gives its height.
        return std::max(first->thickness(), last->thickness());
    };
    draw(building);
    EXPECT_EQ(wallThickness(), 0.0) << "plan view";
    vdhost::EdViewState view = vdhost::viewState();
    const vdhost::EdViewState plan = view;
    // Looks straight down like the plan view but has length 2. The building compares the vector
    // with the unit axis as it stands, so this counts as a 3-D view.
    view.viewDir = AcGeVector3d(0, 0, 2); // along Z, but not the unit Z axis
    ASSERT_TRUE(vdhost::setViewState(view));
    draw(building);
    // The default two floors of 3.
    EXPECT_EQ(wallThickness(), 6.0) << "a view that is not exactly the plan";
    building.set3dVis(0);
    draw(building);
    EXPECT_EQ(wallThickness(), 0.0) << "3-D switched off";
    // The view belongs to the host and not to this test's drawing, so it has to be put back for
    // the tests that follow.
    ASSERT_TRUE(vdhost::setViewState(plan));

    building.set3dVis(1);
    // Built by hand because draw() has no switch for plotting.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(m_db.get());
    context.setPlotGeneration(true);
    building.worldDraw(&context.worldDraw());
    bool white = false;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolygon && p.traits.marker == 2)
            white = p.traits.color.red() == 255 && p.traits.color.green() == 255 && p.traits.color.blue() == 255;
    }
    EXPECT_TRUE(white);
}

TEST_F(VdDbBuildingTest, AGapOnAnArcWallIsASolidHatchAlongTheArc)
{
    VdDbBuilding building;
    // The pick at (5, -5) below is the lowest point of the half circle, so it lies on the axis
    // itself.
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    AcDbPolyline outline;
    outline.addVertexAt(0, AcGePoint2d(0, 0), 1.0); // a half circle of radius 5 about (5, 0)
    outline.addVertexAt(1, AcGePoint2d(10, 0), 0.0);
    building.setPolyline(&outline);
    ASSERT_EQ(addCentred(building, AcGePoint3d(5, -5, 0), 2.0), 1);
    const vdhost::GiDisplayList list = draw(building);
    int filled = 0;
    // Distances from the arc's centre show the band that the fill covers, whatever pieces it is
    // made of.
    double nearest = 1e9;
    double farthest = 0.0;
    for (const vdhost::GiPrimitive& p : list)
    {
        // A nesting above 0 means the polygon was drawn by an entity inside the building, here the
        // hatch, and not by the building directly.
        if (p.kind != vdhost::GiPrimitive::kPolygon || !p.filled || p.nesting == 0)
            continue;
        ++filled;
        for (const AcGePoint3d& q : p.points)
        {
            const double r = q.distanceTo(AcGePoint3d(5, 0, 0));
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
    }
    EXPECT_GT(filled, 0) << "the hatch's fill, drawn inside the building";
    // The fill reaches 0.42 to either side of the radius 5, which is 1.2 times half the wall of
    // 0.7 and so 0.07 beyond each face.
    EXPECT_NEAR(nearest, 5.0 - 0.42, 1e-6);
    EXPECT_NEAR(farthest, 5.0 + 0.42, 1e-6);
}

// Goes through the linetype's absence, its presence, the plain type and a name set by hand, in
// that order, since each step builds on the state left by the one before.
TEST_F(VdDbBuildingTest, TheHouseTypeChoosesTheBuildingLinetype)
{
    VdDbBuilding building;
    building.setHouseType(VdDbBuilding::kBuildingLine);
    EXPECT_TRUE(building.getBuildingLineTypeId().isNull()) << "no such linetype in the drawing";
    // The name comes in an array that the caller has to free, hence the unique_ptr for arrays.
    // With no linetype found, the answer is the fixed text CONTINUOUS.
    std::unique_ptr<ACHAR[]> name(building.getLineTypeName());
    EXPECT_STREQ(name.get(), L"CONTINUOUS");

    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(m_db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(L"G_BUILDING_LINE");
    AcDbObjectId lineId;
    ASSERT_EQ(table->add(lineId, record), Acad::eOk);
    // Record and table have to be closed before the building can look the linetype up.
    record->close();
    table->close();
    // Set again so that the lookup is done once more, now that the drawing has the linetype.
    building.setHouseType(VdDbBuilding::kBuildingLine);
    EXPECT_EQ(building.getBuildingLineTypeId(), lineId);
    name.reset(building.getLineTypeName());
    EXPECT_STREQ(name.get(), L"G_BUILDING_LINE");
    building.setHouseType(VdDbBuilding::kBuildingPlain);
    AcDbObjectId continuous;
    ASSERT_EQ(m_db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(table->getAt(L"CONTINUOUS", continuous), Acad::eOk);
    table->close();
    EXPECT_EQ(building.getBuildingLineTypeId(), continuous);
    building.setHouseType(VdDbBuilding::kBuildingLine);
    // A name set by hand takes the place of the linetype that the house type chose.
    building.setLineTypeFromName(L"CONTINUOUS");
    name.reset(building.getLineTypeName());
    // This is the spelling of the drawing's own record. The capitals expected earlier are the
    // answer given when there is no linetype.
    EXPECT_STREQ(name.get(), L"Continuous");
}

// A closed rectangle: vertex and segment-middle grips alternate (0 to 7), the openings follow.
TEST_F(VdDbBuildingTest, ARectangleNumbersItsGripsAndTheIndexFormPutsThemAtTheBase)
{
    VdDbBuilding building;
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setHouseElevation(4.0);
    setOutline(building, {{0, 0}, {12, 0}, {12, 8}, {0, 8}}, true);
    ASSERT_EQ(addCentred(building, AcGePoint3d(6, 0, 0), 2.0), 1);
    ASSERT_EQ(addCentred(building, AcGePoint3d(12, 4, 0), 2.0), 1);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(building.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // Four vertices, four middles and two openings.
    ASSERT_EQ(grips.length(), 10);
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(VdDbBuilding::grip_toolTipFunc(grips[i]), i % 2 == 0 ? L"Вершина" : L"Середина сегмента") << i;
    EXPECT_STREQ(VdDbBuilding::grip_toolTipFunc(grips[9]), L"Проем");
    EXPECT_DOUBLE_EQ(grips[9]->gripPoint().z, 4.0);
    // Dragging the middle of the bottom side moves both its vertices.
    AcDbVoidPtrArray middle;
    // Grip 1 is the middle between vertices 0 and 1. Moving it by -1 in y takes both down, so the
    // opening on that side follows from (6, 0) to (6, -1).
    middle.append(grips[1]->appData());
    ASSERT_EQ(building.moveGripPointsAt(middle, AcGeVector3d(0, -1, 0), 0), Acad::eOk);
    AcGePoint3d corner;
    building.getPointAt(1, corner);
    EXPECT_EQ(corner, AcGePoint3d(12, -1, 0));
    EXPECT_EQ(building.apertureInsertPoint(0), AcGePoint3d(6, -1, 0));
    building.gripStatus(AcDb::kGripsToBeDeleted);
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];

    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    // The other form of the query returns bare points without grip objects, so there is nothing to
    // delete after it.
    ASSERT_EQ(building.getGripPoints(points, modes, ids), Acad::eOk);
    ASSERT_EQ(points.length(), 10);
    // Modes are given for the eight outline grips and not for the two openings, so this array may
    // not be indexed with a point's position.
    EXPECT_EQ(modes.length(), 8);
    for (int i = 0; i < points.length(); ++i)
        EXPECT_DOUBLE_EQ(points[i].z, 4.0) << i;
    // The first opening follows the eight outline grips. Its point lies on the wall axis at the
    // house elevation, without the one-unit shift of the other form.
    EXPECT_EQ(points[8], AcGePoint3d(6, -1, 4));
}

// DXF holds the subclass marker and the version alone; the building keeps its fields.
TEST_F(VdDbBuildingTest, DxfHoldsTheMarkerAndTheVersion)
{
    VdDbBuilding building;
    populate(building);
    vdhost::DxfMemoryFiler dxf;
    ASSERT_EQ(building.dxfOutFields(&dxf), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = dxf.items();
    ASSERT_GE(items.size(), 2u);
    // The entity part comes first in the list, so the building's own two items are counted from
    // the end.
    const size_t own = items.size() - 2;
    EXPECT_EQ(items[own].code, 100);
    EXPECT_EQ(items[own].text, L"VdDbBuilding");
    EXPECT_EQ(items[own + 1].code, 70);
    EXPECT_EQ(items[own + 1].integer, 7);
    const std::vector<std::uint8_t> before = ownBytes(building);
    dxf.rewind();
    // Nothing but the marker and the version is there to be read, so the fields have to come
    // through untouched.
    ASSERT_EQ(building.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(ownBytes(building), before);
    // One above the current version: the object asks to be kept as a proxy instead of being read
    // by code that does not know its layout.
    items[own + 1].integer = 8;
    dxf.setItems(items);
    EXPECT_EQ(building.dxfInFields(&dxf), Acad::eMakeMeProxy);
    // The version value is still 8, but the wrong group code is found first and gives its own
    // error and message.
    items[own + 1].code = 71;
    dxf.setItems(items);
    EXPECT_EQ(building.dxfInFields(&dxf), Acad::eInvalidDxfCode);
    EXPECT_STREQ(dxf.errorMessage(), L"\nError: expected object version group code 70");
}

// Widths that are no finite number, or below 0, are refused by the setters (the old width stays)
// and by the reader (the building keeps what it had).
TEST_F(VdDbBuildingTest, ImpossibleWallAndBlindAreaWidthsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    VdDbBuilding building;
    // 0.625 and 1.375 are exact in binary, so they can be compared with == and found again as
    // bytes in the filed record further down.
    building.setHouseWidth(0.625);
    building.setOtmostkaWidth(1.375);
    // A NaN is neither below nor above 0, so a check for negative numbers alone would let it
    // through.
    for (double bad : {nan, inf, -inf, -0.25})
    {
        building.setHouseWidth(bad);
        building.setOtmostkaWidth(bad);
        EXPECT_EQ(building.houseWidth(), 0.625) << bad;
        EXPECT_EQ(building.otmotstkaWidth(), 1.375) << bad;
    }
    building.setHouseWidth(0.0); // a wall line of no width is drawn on the outline itself
    EXPECT_EQ(building.houseWidth(), 0.0);

    // A record whose width was spoilt on its way: the width's bytes replaced by a bad number.
    VdDbBuilding populated;
    // The target of the failing reads is a filled building, so a partly applied record would be
    // seen in its bytes.
    populate(populated);
    const std::vector<std::uint8_t> before = ownBytes(populated);
    for (const double stored : {0.625, 1.375})
    {
        VdDbBuilding source;
        square(source);
        source.setHouseWidth(0.625);
        source.setOtmostkaWidth(1.375);
        const std::vector<std::uint8_t> whole = filed(source);
        std::uint8_t pattern[sizeof(double)];
        std::memcpy(pattern, &stored, sizeof(double));
        // Finds the width by its eight bytes instead of a counted position, so the test does not
        // depend on the layout. The values are unlike the others in the record, and the search has
        // to succeed before anything is replaced.
        const auto at = std::search(whole.begin(), whole.end(), std::begin(pattern), std::end(pattern));
        ASSERT_NE(at, whole.end()) << stored;
        for (double bad : {nan, -0.25})
        {
            std::vector<std::uint8_t> spoilt = whole;
            std::memcpy(&spoilt[size_t(at - whole.begin())], &bad, sizeof(double));
            vdhost::DwgMemoryFiler filer;
            filer.setBytes(spoilt);
            // The record keeps its length and can be read to its end, so it is the value itself
            // that has to be refused, and before anything in the building is changed.
            EXPECT_EQ(populated.dwgInFields(&filer), Acad::eInvalidInput) << stored << " as " << bad;
            EXPECT_EQ(ownBytes(populated), before) << stored << " as " << bad;
        }
    }
}

// An outline that crosses itself, or is so large that its area is no finite number, has no area
// or length to answer: the queries say so instead of answering 0 or infinity.
TEST_F(VdDbBuildingTest, QueriesOfASelfCrossingOrNonFiniteOutlineAnswerDegenerateGeometry)
{
    // An outline with the one status that its three queries share, and its area when there is one.
    struct Case
    {
        const char* what;
        std::vector<AcGePoint2d> points;
        bool closed;
        double bulge; // of the first segment
        Acad::ErrorStatus expected;
        double area; // when answered
    };
    // The L is 20 x 10 and 10 x 10, so 300. The bow tie crosses at (5, 5); the open line's last
    // segment meets the first near x = 6.67. Touching counts like crossing, as at (5, 0). The arc
    // with bulge -1 rises to y = 5, past the side at y = 4. A repeated start adds a segment of no
    // length, which is no crossing. A side of 1e300 gives 1e600, beyond the range of a double.
    const Case cases[] = {
        {"a square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0.0, Acad::eOk, 100.0},
        {"an L", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, true, 0.0, Acad::eOk, 300.0},
        {"a bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, 0.0, Acad::eDegenerateGeometry, 0.0},
        {"an open line crossing itself", {{0, 0}, {10, 0}, {10, 10}, {5, -5}}, false, 0.0,
         Acad::eDegenerateGeometry, 0.0},
        {"a corner touching a far side", {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}}, true, 0.0,
         Acad::eDegenerateGeometry, 0.0},
        {"an arc bulging across a far side", {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, true, -1.0,
         Acad::eDegenerateGeometry, 0.0},
        {"the start repeated at the end", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true, 0.0, Acad::eOk, 100.0},
        {"a square too large for its area", {{0, 0}, {1e300, 0}, {1e300, 1e300}, {0, 1e300}}, true, 0.0,
         Acad::eDegenerateGeometry, 0.0},
    };
    for (const Case& c : cases)
    {
        VdDbBuilding building;
        building.setJustLine(VdDbBuilding::kJustLineAxis);
        AcDbPolyline outline;
        unsigned i = 0;
        for (const AcGePoint2d& p : c.points)
        {
            // The bulge belongs to the segment that starts at its vertex, so it is given to vertex
            // 0 alone.
            outline.addVertexAt(i, p, i == 0 ? c.bulge : 0.0);
            ++i;
        }
        outline.setClosed(c.closed);
        building.setPolyline(&outline);
        // A value that no case can produce: if it is still there after a refused query, the output
        // was left alone.
        double area = -7.0;
        EXPECT_EQ(building.getArea(area), c.expected) << c.what;
        EXPECT_EQ(area, c.expected == Acad::eOk ? c.area : -7.0) << c.what;
        double end = -7.0;
        EXPECT_EQ(building.getEndParam(end), c.expected) << c.what;
        AcGePoint3d point(-7, -7, -7);
        // Parameter 1.0 is the second vertex, present in each of the outlines, so a refusal comes
        // from the shape and not from the parameter.
        EXPECT_EQ(building.getPointAtParam(1.0, point), c.expected) << c.what;
    }
}
} // namespace
} // namespace vdDbBuildingTest
