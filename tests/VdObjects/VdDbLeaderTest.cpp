// The leader: setters and tags, the text parts laid out in the current UCS, the route with its
// start markers, snapping, grips, transforms, listing, and filing through the DWG filer (tags
// included), the drawing file, DXF and the host program's DXF export.

#include "ElementTestSupport.h"

#include "VdDbLeader.h"

#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/resbuf.h"
#include "db/DxfMemoryFiler.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbLeaderTest
{
namespace
{
using vdElementTest::appendToModelSpace;
using vdElementTest::fileOut;
using vdElementTest::modelSpaceIds;
using vdElementTest::widePath;

// Angles here are in radians, as the geometry library takes them; kPi / 6 is 30 degrees.
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

// With a tol of 0.0 this asks for exact equality, which suits stored values; computed ones use
// kTol.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// All segments are straight, and a test that needs an arc sets the bulge afterwards. Many callers
// pass the result as a temporary that dies with the statement, so setPolyLine has to take its own
// copy.
std::unique_ptr<AcDbPolyline> path(std::initializer_list<AcGePoint2d> points)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    unsigned index = 0;
    for (const AcGePoint2d& point : points)
        polyline->addVertexAt(index++, point);
    return polyline;
}

AcCmColor colorOf(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// What the leader records when exploded, owned.
struct Parts
{
    // This list owns the entities; the other three only point into it, sorted by kind, and must
    // not outlive it. An entity of any other kind is found here alone.
    std::vector<std::unique_ptr<AcDbEntity>> all;
    std::vector<AcDbPolyline*> polylines;
    std::vector<AcDbText*> texts;
    std::vector<AcDbMText*> mtexts;
};

// explode hands over new entities, so each goes into a unique_ptr at once. The order of drawing is
// kept within each kind, which lets tests take the circle, shelf or marker as the first polyline
// and the route as a later one.
Parts explodeLeader(const VdDbLeader& leader)
{
    Parts parts;
    AcDbVoidPtrArray set;
    EXPECT_EQ(leader.explode(set), Acad::eOk);
    for (void* item : set)
    {
        parts.all.emplace_back(static_cast<AcDbEntity*>(item));
        AcDbEntity* entity = parts.all.back().get();
        if (AcDbPolyline* polyline = AcDbPolyline::cast(entity))
            parts.polylines.push_back(polyline);
        else if (AcDbText* text = AcDbText::cast(entity))
            parts.texts.push_back(text);
        else if (AcDbMText* mtext = AcDbMText::cast(entity))
            parts.mtexts.push_back(mtext);
    }
    return parts;
}

AcGePoint3d vertexOf(const AcDbPolyline& polyline, unsigned index)
{
    // The 3D overload brings the polyline's elevation in as z, so a check of a vertex covers the
    // elevation too.
    AcGePoint3d point;
    polyline.getPointAt(index, point);
    return point;
}

// Every field a DWG file keeps.
void expectSameLeader(const VdDbLeader& actual, const VdDbLeader& expected)
{
    // Doubles are compared exactly, not within a tolerance: filing must return the very same
    // values.
    EXPECT_EQ(actual.type(), expected.type());
    EXPECT_EQ(actual.typeArrow(), expected.typeArrow());
    EXPECT_EQ(actual.isNearToCircle(), expected.isNearToCircle());
    EXPECT_EQ(actual.isFlip(), expected.isFlip());
    EXPECT_EQ(actual.widthLine(), expected.widthLine());
    EXPECT_EQ(actual.txtHeight(), expected.txtHeight());
    EXPECT_EQ(actual.rotate(), expected.rotate());
    EXPECT_EQ(actual.elevation(), expected.elevation());
    EXPECT_STREQ(actual.upString(), expected.upString());
    EXPECT_STREQ(actual.downString(), expected.downString());
    EXPECT_STREQ(actual.txtStyleName(), expected.txtStyleName());
    EXPECT_EQ(actual.colorUpStr(), expected.colorUpStr());
    EXPECT_EQ(actual.colorDownStr(), expected.colorDownStr());
    // Fatal, as the loop below uses one leader's count to index the tags of both.
    ASSERT_EQ(actual.numTags(), expected.numTags());
    for (int i = 0; i < actual.numTags(); ++i)
    {
        CString tag, value, expectedTag, expectedValue;
        actual.tagAt(i, tag, value);
        expected.tagAt(i, expectedTag, expectedValue);
        EXPECT_STREQ(tag, expectedTag);
        EXPECT_STREQ(value, expectedValue);
    }
    // The path, through the grips (one per vertex, at the elevation).
    AcGePoint3dArray grips, expectedGrips;
    // Modes and ids are only there to satisfy the call; both calls may add to them, and they are
    // not compared.
    AcDbIntArray modes, ids;
    actual.getGripPoints(grips, modes, ids);
    expected.getGripPoints(expectedGrips, modes, ids);
    ASSERT_EQ(grips.length(), expectedGrips.length());
    for (int i = 0; i < grips.length(); ++i)
        expectPoint(grips[i], expectedGrips[i], 0.0);
}

// Type, marker, near-to-circle, text height and style all differ from a new leader's defaults, so
// a field that filing drops comes back as its default and fails the comparison.
void fillLeader(VdDbLeader& leader)
{
    const auto route = path({AcGePoint2d(0, 0), AcGePoint2d(10, 5), AcGePoint2d(20, 5)});
    // Grips carry no bulge, so expectSameLeader cannot see this arc; the filing test looks for it
    // separately.
    route->setBulgeAt(0, 0.25);
    leader.setPolyLine(*route);
    leader.setType(VdDbLeader::kLineTwoTxt);
    leader.setTypeArrow(VdDbLeader::kIsArrow);
    leader.setNearToCircle(0);
    leader.setFlip(1);
    leader.setWidthLine(0.3);
    leader.setTxtHeight(2.5);
    leader.setRotate(0.2);
    leader.setElevation(7);
    leader.setUpString(L"Верх");
    leader.setDownString(L"Низ");
    leader.setTxtStyleName(L"Любой");
    leader.setColorUpStr(colorOf(3));
    leader.setColorDownStr(colorOf(4));
    leader.addTag(L"A", L"1");
    leader.addTag(L"B", L"2");
}

class VdDbLeaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    // The current UCS is not part of the fixture. Left turned by one test, it would turn the texts
    // of those that follow.
    void TearDown() override { acedSetCurrentUCS(AcGeMatrix3d::kIdentity); }

    WorkingDatabase m_working;
};

TEST_F(VdDbLeaderTest, IsRegisteredWithItsDxfNameAndKeepsItsRanges)
{
    AcRxClass* cls = VdDbLeader::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbEntity::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBLEADER");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Object of VdDbLeader");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    std::unique_ptr<AcRxObject> made(cls->create());
    ASSERT_NE(VdDbLeader::cast(made.get()), nullptr);
    VdDbLeader leader;
    // The id is sampled at both ends, its first field and its last byte.
    CLSID id{};
    ASSERT_EQ(leader.getClassID(&id), Acad::eOk);
    EXPECT_EQ(id.Data1, 0x75D7364Bu);
    EXPECT_EQ(id.Data4[7], 0x32);

    EXPECT_EQ(leader.type(), VdDbLeader::kCircleOneTxt);
    EXPECT_EQ(leader.typeArrow(), VdDbLeader::kIsNull);
    EXPECT_EQ(leader.isNearToCircle(), 1);
    EXPECT_EQ(leader.txtHeight(), 2.0);
    EXPECT_STREQ(leader.txtStyleName(), L"Standard");
    // A negative width leaves the width at 0, and a height of 0 or less is ignored, so the height
    // stays at the default 2.0.
    leader.setWidthLine(-1);
    EXPECT_EQ(leader.widthLine(), 0.0);
    leader.setTxtHeight(0);
    leader.setTxtHeight(-3);
    EXPECT_EQ(leader.txtHeight(), 2.0);
}

TEST_F(VdDbLeaderTest, TagsAreNamedExactlyAndTheFirstOneCounts)
{
    VdDbLeader leader;
    // addTag returns 1 when it adds and 0 when the name is taken; in that case the first value
    // stays, as the lookup below shows.
    EXPECT_EQ(leader.addTag(L"Code", L"1"), 1);
    EXPECT_EQ(leader.addTag(L"Code", L"2"), 0);
    EXPECT_EQ(leader.addTag(L"code", L"3"), 1); // names are case-sensitive
    CString value, tag;
    EXPECT_EQ(leader.valueTag(L"Code", value), 1);
    EXPECT_STREQ(value, L"1");
    // Changes an existing tag only. A name that isn't there gives 0 and adds nothing, so the count
    // is still 2.
    EXPECT_EQ(leader.setValueTag(L"Code", L"9"), 1);
    EXPECT_EQ(leader.setValueTag(L"None", L"9"), 0);
    EXPECT_EQ(leader.numTags(), 2);
    // With two tags the valid indexes are 0 and 1; these are the nearest ones outside on either
    // side.
    for (const int refused : {-1, 2})
        EXPECT_EQ(leader.tagAt(refused, tag, value), 0) << refused;
    // Index 1 is the second name added: tags keep the order in which they came in.
    ASSERT_EQ(leader.tagAt(1, tag, value), 1);
    EXPECT_STREQ(tag, L"code");
    EXPECT_STREQ(value, L"3");
    EXPECT_EQ(leader.removeTag(L"Code"), 1);
    // The second removal finds nothing, which proves that the refused duplicate was never stored
    // behind the first.
    EXPECT_EQ(leader.removeTag(L"Code"), 0);
    EXPECT_EQ(leader.valueTag(L"Code", value), 0);
    EXPECT_EQ(leader.numTags(), 1);
}

// A circle one radius (1.5 h) beyond the end along the last segment, the text centred in it,
// then the route; the centre is kept for object snap.
TEST_F(VdDbLeaderTest, CircleTypesContinueTheLastSegmentAndSnapToTheCentre)
{
    VdDbLeader leader;
    // The segment runs along +X and ends at (10, 0). With the default height of 2 the radius is 3,
    // so the centre lies at (13, 0).
    leader.setPolyLine(*path({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
    leader.setUpString(L"12");
    leader.setColorUpStr(colorOf(5));
    leader.setElevation(2);
    leader.setColorIndex(1);

    // Never drawn: the cached centre is the origin, offered besides the path's points.
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    leader.getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds);
    // The path's own points may come first and their number is not fixed here, so the centre is
    // taken as the last one.
    ASSERT_GE(snaps.length(), 1);
    expectPoint(snaps.last(), AcGePoint3d::kOrigin);

    const Parts parts = explodeLeader(leader);
    ASSERT_EQ(parts.polylines.size(), 2u); // circle, route
    ASSERT_EQ(parts.texts.size(), 1u);
    const AcDbPolyline* circle = parts.polylines[0];
    EXPECT_TRUE(circle->isClosed());
    // The circle is a closed polyline of two vertices, 3 above and 3 below the centre. A bulge is
    // the tangent of a quarter of the arc's angle, so 1 makes each half a semicircle.
    expectPoint(vertexOf(*circle, 0), AcGePoint3d(13, 3, 2));
    expectPoint(vertexOf(*circle, 1), AcGePoint3d(13, -3, 2));
    double bulge = 0;
    circle->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.0);
    EXPECT_EQ(circle->colorIndex(), 1);
    const AcDbText* text = parts.texts[0];
    EXPECT_STREQ(text->textStringConst(), L"12");
    // The text has its own colour, 5, while the circle keeps the leader's colour, 1.
    EXPECT_EQ(text->colorIndex(), 5);
    EXPECT_NEAR(text->position().y, -1.0, kTol); // h/2 below the centre line
    // The position is where the text starts, so a centred text begins left of 13. How far left
    // depends on its width in the font, hence no exact value.
    EXPECT_LT(text->position().x, 13.0);
    EXPECT_NEAR(parts.polylines[1]->elevation(), 2.0, kTol);

    // Drawing keeps the centre, and writes nothing into the leader.
    vdElementTest::drawn(leader);
    // Emptied first, so that the origin offered before the drawing is not still among the points.
    snaps.setLogicalLength(0);
    // Asked with the end point mode this time: the centre is offered here too, not just for centre
    // snap.
    leader.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds);
    expectPoint(snaps.last(), AcGePoint3d(13, 0, 2));

    // Two texts: a divider across the circle and one multiline text in the leader's colour.
    leader.setType(VdDbLeader::kCircleTwoTxt);
    leader.setDownString(L"34");
    const Parts two = explodeLeader(leader);
    // Circle, divider and route: one polyline more than with a single text.
    ASSERT_EQ(two.polylines.size(), 3u);
    ASSERT_EQ(two.mtexts.size(), 1u);
    EXPECT_TRUE(two.texts.empty());
    expectPoint(two.mtexts[0]->location(), AcGePoint3d(13, 0, 2));
    EXPECT_EQ(two.mtexts[0]->colorIndex(), 1);
    // contents returns a string that the caller must free, so it is released after the comparison.
    // The two texts are joined by a line break, upper one first.
    ACHAR* contents = two.mtexts[0]->contents();
    EXPECT_EQ(std::wstring(contents), L"12\n34");
    acutDelString(contents);
}

TEST_F(VdDbLeaderTest, ShelvesFlipAndNearToCircle)
{
    // Last segment towards -X with flip on and near-to-circle off: the shelf turns left.
    VdDbLeader leader;
    // The path ends at (10, 0) heading for -X. With the default height of 2 the shelf is 6 long,
    // so its outer end is at 16 or at 4.
    leader.setPolyLine(*path({AcGePoint2d(20, 0), AcGePoint2d(10, 0)}));
    leader.setType(VdDbLeader::kLineOneTxt);
    leader.setUpString(L"up");
    leader.setDownString(L"down");
    leader.setNearToCircle(0);
    Parts parts = explodeLeader(leader);
    ASSERT_EQ(parts.polylines.size(), 2u);
    expectPoint(vertexOf(*parts.polylines[0], 0), AcGePoint3d(16, 0, 0)); // no flip: along +X, 3 h
    leader.setFlip(1);
    parts = explodeLeader(leader);
    // Flipped, the shelf runs from 10 - 6 = 4 to 10. Vertex 0 is the outer end and vertex 1 the
    // end of the path.
    expectPoint(vertexOf(*parts.polylines[0], 0), AcGePoint3d(4, 0, 0));
    expectPoint(vertexOf(*parts.polylines[0], 1), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(parts.texts.size(), 1u); // the lower text is not drawn
    EXPECT_STREQ(parts.texts[0]->textStringConst(), L"up");
    // Above the shelf and centred on its middle, reading left to right.
    EXPECT_NEAR(parts.texts[0]->position().y, 0.68, kTol);
    // The middle of the shelf is (4 + 10) / 2 = 7, and a text centred on it starts to the left of
    // that.
    EXPECT_LT(parts.texts[0]->position().x, 7.0);
    EXPECT_NEAR(parts.texts[0]->rotation(), 0.0, kTol);
    // Near-to-circle blocks the flip.
    leader.setNearToCircle(1);
    // Flip is still 1 here, yet the outer end is back at 10 + 6 = 16.
    parts = explodeLeader(leader);
    expectPoint(vertexOf(*parts.polylines[0], 0), AcGePoint3d(16, 0, 0));

    // Two texts on a shelf: one multiline text at the shelf's middle.
    leader.setType(VdDbLeader::kLineTwoTxt);
    parts = explodeLeader(leader);
    ASSERT_EQ(parts.mtexts.size(), 1u);
    // Near-to-circle is still on, so the shelf spans 10 to 16 and its middle is 13.
    expectPoint(parts.mtexts[0]->location(), AcGePoint3d(13, 0, 0));
}

TEST_F(VdDbLeaderTest, StartMarkersOfTheRoute)
{
    VdDbLeader leader;
    // The first segment goes 3 across and 4 up, so it is 5 long and points along the marker come
    // out in round numbers.
    const auto route = path({AcGePoint2d(0, 0), AcGePoint2d(3, 4), AcGePoint2d(10, 4)});
    route->setBulgeAt(0, 0.5);
    leader.setPolyLine(*route);
    // A value outside the enum draws neither circle nor shelf, which leaves the route alone and
    // makes the marker's polyline easy to count.
    leader.setType(static_cast<VdDbLeader::Type>(9)); // no text part
    EXPECT_EQ(explodeLeader(leader).all.size(), 1u);

    // The arrow: 0.5 long, from width 0 to 0.2 (w = 0.1 for a line width of 0); the route
    // then runs straight from its base.
    leader.setTypeArrow(VdDbLeader::kIsArrow);
    Parts parts = explodeLeader(leader);
    ASSERT_EQ(parts.polylines.size(), 2u);
    const AcDbPolyline* arrow = parts.polylines[0];
    expectPoint(vertexOf(*arrow, 0), AcGePoint3d(0, 0, 0));
    // The chord direction is (0.6, 0.8), and half a unit along it is (0.3, 0.4). The arrow follows
    // the chord even though the segment is an arc.
    expectPoint(vertexOf(*arrow, 1), AcGePoint3d(0.3, 0.4, 0));
    // Starting at -1, values that getWidthsAt failed to set could not pass for the expected ones.
    double start = -1, end = -1;
    arrow->getWidthsAt(0, start, end);
    EXPECT_EQ(start, 0.0);
    EXPECT_NEAR(end, 0.2, kTol);
    const AcDbPolyline* rest = parts.polylines[1];
    // Still three vertices: the arrow's base takes the place of the first and the other two stay.
    ASSERT_EQ(rest->numVerts(), 3u);
    expectPoint(vertexOf(*rest, 0), AcGePoint3d(0.3, 0.4, 0));
    // Starts at 1 so that the 0 has to come from the polyline. The route was given 0.5 on this
    // segment, and with the arrow drawn it must be gone.
    double bulge = 1;
    rest->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.0);

    // The dot: two half circles of width 0.1 about the first vertex.
    leader.setTypeArrow(VdDbLeader::kIsCircle);
    parts = explodeLeader(leader);
    ASSERT_EQ(parts.polylines.size(), 2u);
    const AcDbPolyline* dot = parts.polylines[0];
    // The outline is open, so it needs a third vertex to come back to its start after the second
    // half circle.
    ASSERT_EQ(dot->numVerts(), 3u);
    expectPoint(vertexOf(*dot, 0), AcGePoint3d(0, 0.05, 0));
    expectPoint(vertexOf(*dot, 1), AcGePoint3d(0, -0.05, 0));
    dot->getWidthsAt(0, start, end);
    // The centre line has a radius of 0.05 and the width is 0.1, so the band reaches from 0 to 0.1
    // and fills the dot without a hole.
    EXPECT_NEAR(start, 0.1, kTol);

    // A path of one vertex draws without failing.
    VdDbLeader single;
    // One vertex gives no segment, so neither the arrow nor the circle has a direction to take
    // from the path.
    single.setPolyLine(*path({AcGePoint2d(5, 5)}));
    single.setTypeArrow(VdDbLeader::kIsArrow);
    EXPECT_FALSE(explodeLeader(single).all.empty());
    // Here setPolyLine was never called, so the drawing has to cope with having no path at all.
    VdDbLeader empty;
    EXPECT_FALSE(explodeLeader(empty).all.empty());
}

// A missing text style draws with "Standard" and leaves the leader's style name alone.
TEST_F(VdDbLeaderTest, AMissingStyleFallsBackForTheDrawingOnly)
{
    VdDbLeader leader;
    leader.setPolyLine(*path({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
    leader.setUpString(L"1");
    leader.setTxtStyleName(L"Нет такого");
    const Parts parts = explodeLeader(leader);
    ASSERT_EQ(parts.texts.size(), 1u);
    AcDbObjectId standard;
    AcDbTextStyleTable* table = nullptr;
    // The parts refer to styles by id, so the id of "Standard" is fetched from the working
    // database to compare with.
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(table->getAt(L"Standard", standard), Acad::eOk);
    // getTextStyleTable opens the table, and it has to be closed by hand; left open for read, it
    // would block a later open for write.
    table->close();
    EXPECT_EQ(parts.texts[0]->textStyle(), standard);
    EXPECT_STREQ(leader.txtStyleName(), L"Нет такого");

    // Drawing a leader open for read changes nothing in it (a write would be refused).
    auto* stored = new VdDbLeader;
    stored->setPolyLine(*path({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
    stored->setTxtStyleName(L"Нет такого");
    // From here the database owns the leader, so it is reached again only through its id.
    const AcDbObjectId id = appendToModelSpace(*acdbHostApplicationServices()->workingDatabase(), stored);
    AcDbObjectPointer<VdDbLeader> opened(id, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_FALSE(vdElementTest::drawn(*opened).empty());
    EXPECT_STREQ(opened->txtStyleName(), L"Нет такого");
}

// In a UCS turned by 30 degrees the one-text types turn their text with it; the two-text
// types keep the rotation field alone.
TEST_F(VdDbLeaderTest, TextsFollowTheCurrentUcs)
{
    AcGeMatrix3d ucs = AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
    VdDbLeader leader;
    leader.setPolyLine(*path({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
    leader.setUpString(L"1");
    leader.setDownString(L"2");
    leader.setRotate(0.1);
    // With near-to-circle off the circle is set along the text's direction, not along the path's
    // last segment.
    leader.setNearToCircle(0);
    Parts parts = explodeLeader(leader);
    ASSERT_EQ(parts.texts.size(), 1u);
    // The UCS angle and the leader's own rotation add up: 0.5236 + 0.1 = 0.6236 radians.
    EXPECT_NEAR(parts.texts[0]->rotation(), kPi / 6 + 0.1, kTol);
    // The circle lies along the text direction: 30.1 degrees from the end.
    const double angle = kPi / 6 + 0.1;
    // The centre is 3 from the end of the path in that direction, about (12.435, 1.752). Vertex 0
    // is then 3 straight up from it, about (12.435, 4.752): the circle moves with the text but its
    // vertices do not turn.
    expectPoint(vertexOf(*parts.polylines[0], 0), AcGePoint3d(10 + 3 * std::cos(angle), 3 * std::sin(angle) + 3, 0),
                1e-9);
    leader.setType(VdDbLeader::kCircleTwoTxt);
    parts = explodeLeader(leader);
    ASSERT_EQ(parts.mtexts.size(), 1u);
    EXPECT_NEAR(parts.mtexts[0]->rotation(), 0.1, kTol);
}

TEST_F(VdDbLeaderTest, GripsTransformsAndList)
{
    VdDbLeader leader;
    leader.setPolyLine(*path({AcGePoint2d(0, 0), AcGePoint2d(10, 0)}));
    leader.setElevation(4);
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(leader.getGripPoints(grips, modes, ids), Acad::eOk);
    // At least two, as further grips may follow; those of the path's vertices come first and in
    // order.
    ASSERT_GE(grips.length(), 2);
    expectPoint(grips[1], AcGePoint3d(10, 0, 4));
    AcDbIntArray first;
    first.append(0);
    leader.moveGripPointsAt(first, AcGeVector3d(1, 1, 0));
    ASSERT_EQ(leader.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    // getGripPoints adds to the array, so without this grips[0] would still be the point from
    // before the move.
    grips.setLogicalLength(0);
    leader.getGripPoints(grips, modes, ids);
    // The first vertex moves by (1, 1) with its grip and then by (5, 0) with the transform, which
    // makes (6, 1); z is the elevation.
    expectPoint(grips[0], AcGePoint3d(6, 1, 4));
    EXPECT_EQ(leader.elevation(), 4.0);

    AcArray<void*> model;
    // The entities put into the array are the caller's to delete, and they need their type back
    // first, since deleting through a void pointer is undefined.
    EXPECT_TRUE(leader.model2d(model));
    EXPECT_FALSE(model.isEmpty());
    for (void* item : model)
        delete static_cast<AcDbEntity*>(item);

    leader.setUpString(L"Верх");
    leader.setColorUpStr(colorOf(1));
    // No marker has this value. The listing must print an empty name for it and carry on with the
    // next row.
    leader.setTypeArrow(static_cast<VdDbLeader::Marker>(7));
    // Drops earlier command line output, so whatever is found below was printed by list.
    vdhost::clearCommandLine();
    leader.list();
    const std::wstring text = vdhost::commandLineText();
    for (const wchar_t* expected :
         {L"\n                  Тип выноски:         kCircleOneTxt", L"\n                  Тип маркера:         \n",
          L"\n                  Верхний текст:       Верх", L"\n                  Высота текста:       2.00",
          L"\n                  Стиль текста:        Standard", L"\n                  Ширина линии:        0.00"})
        EXPECT_NE(text.find(expected), std::wstring::npos) << vdhost::wideToUtf8(expected);
}

TEST_F(VdDbLeaderTest, FilesEveryFieldWithTheTagsThroughDwgAndTheDrawingFile)
{
    VdDbLeader leader;
    fillLeader(leader);
    vdhost::DwgMemoryFiler filer;
    fileOut(leader, filer);
    VdDbLeader copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    expectSameLeader(copy, leader);
    // The tags come last in the record, so reaching the end shows that they were all read.
    EXPECT_TRUE(filer.atEnd());
    // Read again into the same object (as undo does): still exactly two tags.
    filer.rewind();
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(copy.numTags(), 2);
    // The path keeps its bulge.
    copy.setTypeArrow(VdDbLeader::kIsNull);
    // The marker was switched off because an arrow would straighten the first segment, the only
    // curved one. The type draws a shelf and no circle, so a bulge found here can only be the
    // route's.
    const Parts parts = explodeLeader(copy);
    bool bulged = false;
    for (const AcDbPolyline* polyline : parts.polylines)
        bulged = bulged || !polyline->isOnlyLines();
    EXPECT_TRUE(bulged);

    std::unique_ptr<AcRxObject> cloned(leader.clone());
    expectSameLeader(*VdDbLeader::cast(cloned.get()), leader);

    TempFolder folder("vd-leader");
    const std::filesystem::path file = folder / "leaders.vdw";
    {
        // The stored leader dies with this database, so the one read back is compared with the
        // separate leader filled at the top.
        AcDbDatabase db;
        auto* stored = new VdDbLeader;
        fillLeader(*stored);
        ASSERT_FALSE(appendToModelSpace(db, stored).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(widePath(file).c_str()), Acad::eOk);
    const std::vector<AcDbObjectId> ids = modelSpaceIds(read);
    ASSERT_EQ(ids.size(), 1u);
    AcDbObjectPointer<VdDbLeader> back(ids[0], AcDb::kForRead);
    ASSERT_EQ(back.openStatus(), Acad::eOk);
    expectSameLeader(*back, leader);
}

// A record written by hand: version, the path, the fields, colours (indexes in version 1) and
// the tags with the given count.
void writeRecord(vdhost::DwgMemoryFiler& filer, Adesk::UInt16 version, Adesk::Int32 tagCount, int tagsWritten)
{
    // Serves only to supply a plain entity part; the qualified call keeps the polyline's own
    // fields out of the record.
    AcDbPolyline host;
    ASSERT_EQ(static_cast<const AcDbEntity&>(host).AcDbEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt16(version);
    // For a version it doesn't know, the record ends after the number, so the reader must turn it
    // down on the version alone.
    if (version == 0 || version > 2)
    {
        filer.rewind();
        return;
    }
    path({AcGePoint2d(1, 1), AcGePoint2d(2, 2)})->dwgOutFields(&filer);
    // The record has no field names, only an order, and the reader depends on exactly this one.
    // The values differ, so a swap shows: 9 has to come back as the elevation and kLineOneTxt as
    // the type.
    filer.writeBoolean(false);
    filer.writeInt32(VdDbLeader::kIsCircle);
    filer.writeDouble(0.5);
    filer.writeDouble(3.0);
    filer.writeInt32(VdDbLeader::kLineOneTxt);
    filer.writeDouble(0.25);
    filer.writeString(L"u");
    filer.writeString(L"d");
    filer.writeBoolean(true);
    filer.writeString(L"S");
    filer.writeDouble(9);
    if (version == 1)
    {
        filer.writeInt32(5);
        filer.writeInt32(6);
    }
    else
    {
        colorOf(5).dwgOut(&filer);
        colorOf(6).dwgOut(&filer);
    }
    // The count is independent of the number of tags that follow, which is how a damaged record is
    // made.
    filer.writeInt32(tagCount);
    for (int i = 0; i < tagsWritten; ++i)
    {
        filer.writeString(L"t");
        filer.writeString(L"v");
    }
    filer.rewind();
}

TEST_F(VdDbLeaderTest, OlderRecordsNewerOnesAndDamagedTagCounts)
{
    for (const Adesk::UInt16 version : {Adesk::UInt16(1), Adesk::UInt16(2)})
    {
        SCOPED_TRACE(version);
        vdhost::DwgMemoryFiler filer;
        writeRecord(filer, version, 1, 1);
        VdDbLeader leader;
        ASSERT_EQ(leader.dwgInFields(&filer), Acad::eOk);
        // Both layouts must give the same colours: version 1 stores bare indexes, version 2 a
        // whole colour each.
        EXPECT_EQ(leader.colorUpStr().colorIndex(), 5);
        EXPECT_EQ(leader.colorDownStr().colorIndex(), 6);
        EXPECT_EQ(leader.type(), VdDbLeader::kLineOneTxt);
        EXPECT_EQ(leader.elevation(), 9.0);
        EXPECT_EQ(leader.numTags(), 1);
    }
    VdDbLeader kept;
    fillLeader(kept);
    vdhost::DwgMemoryFiler newer;
    writeRecord(newer, 3, 0, 0);
    // This status tells the database to keep the object as a proxy, so data of a later version
    // isn't lost.
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_STREQ(kept.upString(), L"Верх");

    // Counts beyond the data or below 0 fail and leave the leader as it was.
    for (const Adesk::Int32 count : {0x7FFFFFFF, 5, -1})
    {
        SCOPED_TRACE(count);
        // Two tags follow each time: 5 runs out of data, -1 makes no sense, and the largest 32-bit
        // value must not lead to memory being set aside for that many.
        vdhost::DwgMemoryFiler damaged;
        writeRecord(damaged, 2, count, 2);
        EXPECT_NE(kept.dwgInFields(&damaged), Acad::eOk);
        // The record holds "u" here, and the count comes after it. Still finding the old text
        // means that fields are taken over only once the whole record has been read.
        EXPECT_STREQ(kept.upString(), L"Верх");
        EXPECT_EQ(kept.numTags(), 2);
    }
}

TEST_F(VdDbLeaderTest, DxfCarriesTheVersionOnly)
{
    VdDbLeader leader;
    fillLeader(leader);
    vdhost::DxfMemoryFiler out;
    ASSERT_EQ(leader.dxfOutFields(&out), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    // The subclass marker and the version are the last two items, so nothing of what fillLeader
    // set follows them.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items[items.size() - 2].text, L"VdDbLeader");
    EXPECT_EQ(items.back().code, 70);
    EXPECT_EQ(items.back().integer, 2);

    out.rewind();
    VdDbLeader back;
    ASSERT_EQ(back.dxfInFields(&out), Acad::eOk);
    // Reading back succeeds but gives a leader without tags: DXF does not bring a leader's content
    // back.
    EXPECT_EQ(back.numTags(), 0);

    // A copy without the version item; the full list is needed again for the next case.
    std::vector<vdhost::DxfMemoryFiler::Item> missing = items;
    missing.pop_back();
    vdhost::DxfMemoryFiler bad;
    bad.setItems(missing);
    EXPECT_EQ(back.dxfInFields(&bad), Acad::eInvalidDxfCode);
    EXPECT_NE(std::wstring(bad.errorMessage()).find(L"expected object version group code 70"), std::wstring::npos);
    // One above the version written today, which DXF must answer in the same way as the DWG filer.
    items.back().integer = 3;
    vdhost::DxfMemoryFiler later;
    later.setItems(items);
    EXPECT_EQ(back.dxfInFields(&later), Acad::eMakeMeProxy);
}

TEST_F(VdDbLeaderTest, HostProgramExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-leader-dxf");
    const std::filesystem::path file = folder / "leaders.vdw";
    {
        // The file has to be complete before the host program opens it, so the database is saved
        // and gone by the end of this scope.
        AcDbDatabase db;
        auto* leader = new VdDbLeader;
        fillLeader(*leader);
        ASSERT_FALSE(appendToModelSpace(db, leader).isNull());
        ASSERT_EQ(db.saveAs(widePath(file).c_str()), Acad::eOk);
    }
    const std::filesystem::path dxf = folder / "leaders.dxf";
    std::string output;
    // The export runs in the host program, so its output is captured and shown when the exit code
    // isn't 0.
    ASSERT_EQ(vdElementTest::exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    // A clean audit alone would not reveal that the leader had been left out of the export.
    EXPECT_NE(readFileBytes(dxf).find("VDDBLEADER"), std::string::npos);
}
} // namespace
} // namespace vdDbLeaderTest
