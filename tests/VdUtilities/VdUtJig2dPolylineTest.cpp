// The polyline input jig and the polyline it draws into the drawing, driven by scripted input.

#include "VdUtJig2dPolyline.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdInputQueue.h"
#include "ed/acedMenuCmd.h"
#include "ed/acedOutput.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace vdUtJig2dPolylineTest
{
namespace
{
using vdhost::EdInputQueue;

static_assert(!std::is_copy_constructible_v<VdUtJigPoly> && !std::is_copy_assignable_v<VdUtJigPoly>);
static_assert(!std::is_copy_constructible_v<VdUtJig2dPolyline> && !std::is_copy_assignable_v<VdUtJig2dPolyline>);

// The polyline jig with its state open to the tests and a record of the hooks.
class RecordingJig : public VdUtJig2dPolyline
{
public:
    bool onPointAdded(AcGePoint3d& point, double& bulge) override
    {
        if (refuse && point.isEqualTo(*refuse))
            return false;
        offered.push_back(point);
        return VdUtJig2dPolyline::onPointAdded(point, bulge);
    }
    void onExit(int status, bool closed, double bulge) override
    {
        exits.push_back({status, closed, bulge});
        VdUtJig2dPolyline::onExit(status, closed, bulge);
    }
    void onClose() override
    {
        ++closes;
        m_exitRequested = 1;
    }
    struct Exit
    {
        int status;
        bool closed;
        double bulge;
    };
    const AcArray<AcGePoint3d>& points() const { return m_points; }
    const AcArray<double>& bulges() const { return m_bulges; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    void setStart(const AcGePoint3d& p) { m_startPoint = p; }
    const AcGeVector3d& direction() const { return m_direction; }

    std::vector<AcGePoint3d> offered;
    std::vector<Exit> exits;
    int closes = 0;
    const AcGePoint3d* refuse = nullptr;
};

class VdUtJig2dPolylineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        EdInputQueue::instance().clear();
        vdhost::clearCommandLine();
        vdhost::resetScreenMenu();
    }
    void TearDown() override
    {
        EdInputQueue::instance().clear();
        vdhost::resetScreenMenu();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }
    static EdInputQueue& queue() { return EdInputQueue::instance(); }

    // The polylines of model space.
    std::vector<AcDbObjectId> polylines()
    {
        std::vector<AcDbObjectId> ids;
        AcDbBlockTable* blocks = nullptr;
        EXPECT_EQ(m_db.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(blocks->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
        blocks->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step())
        {
            AcDbObjectId id;
            it->getEntityId(id);
            ids.push_back(id);
        }
        delete it;
        space->close();
        return ids;
    }

    struct Vertex
    {
        double x, y, bulge;
    };
    static void expectPolyline(AcDbObjectId id, const std::vector<Vertex>& expected, bool closed)
    {
        AcDbPolyline* pl = nullptr;
        ASSERT_EQ(acdbOpenObject(pl, id, AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(pl->numVerts(), expected.size());
        for (unsigned i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "vertex " << i);
            AcGePoint3d p;
            double b = 0.0;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            EXPECT_NEAR(p.x, expected[i].x, 1e-9);
            EXPECT_NEAR(p.y, expected[i].y, 1e-9);
            EXPECT_NEAR(p.z, 0.0, 1e-12);
            EXPECT_NEAR(b, expected[i].bulge, 1e-9);
        }
        EXPECT_EQ(pl->isClosed(), closed);
        pl->close();
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

// Two lines, then an arc of radius 5 over the chord (10,0)-(18,0): half chord 4, sagitta
// 5 - sqrt(25 - 16) = 2, bulge = sagitta / half chord = 0.5, the middle point (14,-2) right of
// the chord (centre (14,3)), turning counter-clockwise. The arc ends going (0.6, 0.8); the
// closing tangent arc back to (0,0) turns by 2 x 126.87 degrees from that direction to the
// chord's (-1,0): bulge tan(126.87 / 2 degrees) = 2.
TEST_F(VdUtJig2dPolylineTest, ASessionWithARadiusArcAndClosingGivesTheBulgesComputedByHand)
{
    RecordingJig jig;
    queue().pushPoint(0, 0, 7); // any elevation: the vertices lie at 0
    queue().pushText(L"Замкнуть"); // not offered with one point: refused as input
    queue().pushPoint(10, 0);
    queue().pushText(L"Дуга");
    queue().pushText(L"Радиус");
    queue().pushReal(5);
    queue().pushSample({17, 1, 0});
    queue().pushPoint(18, 0);
    queue().pushText(L"Замкнуть");
    jig.doIt();

    ASSERT_EQ(jig.points().length(), 3);
    ASSERT_EQ(jig.bulges().length(), 2);
    EXPECT_DOUBLE_EQ(jig.bulges()[0], 0.0);
    EXPECT_NEAR(jig.bulges()[1], 0.5, 1e-12);
    EXPECT_NEAR(jig.direction().x, 0.6, 1e-12);
    EXPECT_NEAR(jig.direction().y, 0.8, 1e-12);
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTNORM);
    EXPECT_TRUE(jig.exits[0].closed);
    EXPECT_NEAR(jig.exits[0].bulge, 2.0, 1e-9);

    EXPECT_EQ(jig.m_status, RTNORM);
    ASSERT_EQ(polylines(), std::vector<AcDbObjectId>{jig.m_polylineId});
    expectPolyline(jig.m_polylineId, {{0, 0, 0}, {10, 0, 0.5}, {18, 0, 2.0}}, true);

    // "Замкнуть" is in the prompt only from the second point on.
    const auto& prompts = queue().prompts();
    ASSERT_GE(prompts.size(), 4u);
    EXPECT_EQ(prompts[0], L"\nВведите первую точку: ");
    EXPECT_EQ(prompts[1], L"\nВведите следующую точку или [длИна/Дуга]: ");
    EXPECT_EQ(prompts[2], L"\nВведите следующую точку или [длИна/Дуга/Замкнуть/Откат]: ");
    EXPECT_NE(vdhost::commandLineText().find(L"Invalid input"), std::wstring::npos);
    // The screen menu followed the modes and is back to the standard page.
    const auto& menus = vdhost::menuCommands();
    EXPECT_NE(std::find(menus.begin(), menus.end(), L"S=VARDINO.PL_LINE1"), menus.end());
    EXPECT_NE(std::find(menus.begin(), menus.end(), L"S=VARDINO.PL_ARC2"), menus.end());
    EXPECT_NE(std::find(menus.begin(), menus.end(), L"S=VARDINO.PL_ARC_ANG"), menus.end());
    EXPECT_EQ(vdhost::currentScreenMenu(), L"ACAD.S");
}

TEST_F(VdUtJig2dPolylineTest, OnePointThenEnterLeavesNoPolylineAndANullId)
{
    RecordingJig jig;
    queue().pushPoint(3, 3);
    queue().pushEnter();
    jig.doIt();
    EXPECT_TRUE(jig.m_polylineId.isNull());
    EXPECT_TRUE(polylines().empty());
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTNONE);

    // Enter at the first point: nothing made, and the result is a cancel.
    RecordingJig none;
    queue().pushEnter();
    none.doIt();
    ASSERT_EQ(none.exits.size(), 1u);
    EXPECT_EQ(none.exits[0].status, RTNONE);
    EXPECT_EQ(none.m_status, RTCAN);
}

TEST_F(VdUtJig2dPolylineTest, EnterAndCancelKeepTheVerticesOpen)
{
    for (const bool cancel : {false, true})
    {
        SCOPED_TRACE(cancel ? "cancel" : "Enter");
        RecordingJig jig;
        queue().pushPoint(0, 0);
        queue().pushPoint(4, 0);
        queue().pushPoint(4, 3);
        if (cancel)
            queue().pushCancel();
        else
            queue().pushEnter();
        jig.doIt();
        EXPECT_EQ(jig.m_status, cancel ? RTCAN : RTNONE);
        expectPolyline(jig.m_polylineId, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, false);
    }
}

TEST_F(VdUtJig2dPolylineTest, UndoingBackToTheFirstPointErasesThePolylineAndTheNextPointStartsANewOne)
{
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushText(L"Откат"); // offered in the enhanced loop with one point held
    queue().pushPoint(5, 5);    // asked again as the first point
    queue().pushPoint(9, 5);
    queue().pushEnter();
    jig.doItEnhanced();
    ASSERT_EQ(jig.exits.size(), 1u);
    EXPECT_EQ(jig.exits[0].status, RTNONE);
    ASSERT_EQ(polylines(), std::vector<AcDbObjectId>{jig.m_polylineId});
    expectPolyline(jig.m_polylineId, {{5, 5, 0}, {9, 5, 0}}, false);
    const auto& prompts = queue().prompts();
    ASSERT_GE(prompts.size(), 3u);
    EXPECT_EQ(prompts[2], L"\nВведите первую точку: ");

    // The first polyline was erased, not only emptied.
    RecordingJig again;
    queue().pushPoint(0, 0);
    queue().pushText(L"Откат");
    queue().pushEnter();
    again.doItEnhanced();
    EXPECT_TRUE(again.m_polylineId.isNull());
    EXPECT_EQ(polylines().size(), 1u);
    EXPECT_EQ(again.exits.size(), 1u); // Enter at the first point ends input once
}

TEST_F(VdUtJig2dPolylineTest, UndoAfterAnArcRestoresTheArcModeAndAfterALineTheLineMode)
{
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushPoint(10, 0);
    queue().pushText(L"Arc");
    queue().pushPoint(20, 10); // quarter circle about (10,10): bulge tan(22.5 degrees)
    queue().pushText(L"Undo");
    queue().pushText(L"Undo");
    queue().pushEnter();
    jig.doIt();
    const auto& prompts = queue().prompts();
    ASSERT_EQ(prompts.size(), 7u);
    // After the arc's undo the arc prompt with two points held; after the line's the line
    // prompt with one.
    EXPECT_EQ(prompts[5], L"\nУкажите конечную точку или [Вт.точка/Замкнуть/Линия/Направление/Откат/Радиус]: ");
    EXPECT_EQ(prompts[6], L"\nВведите следующую точку или [длИна/Дуга]: ");
    EXPECT_EQ(jig.points().length(), 1);
    // A single vertex is left at Enter: the polyline is erased.
    EXPECT_TRUE(jig.m_polylineId.isNull());
    EXPECT_TRUE(polylines().empty());
}

TEST_F(VdUtJig2dPolylineTest, APointStraightAheadAfterAnArcIsAStraightSegment)
{
    // The arc from (10,0) tangent to +X to (20,10) ends going +Y; (20,20) lies on that tangent,
    // so no tangent arc exists and the segment is straight (not the previous arc's bulge).
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushPoint(10, 0);
    queue().pushText(L"Дуга");
    queue().pushPoint(20, 10);
    queue().pushPoint(20, 20);
    queue().pushEnter();
    jig.doIt();
    const double quarter = std::tan(M_PI / 8);
    expectPolyline(jig.m_polylineId, {{0, 0, 0}, {10, 0, quarter}, {20, 10, 0}, {20, 20, 0}}, false);
}

TEST_F(VdUtJig2dPolylineTest, ARefusedPointLeavesTheNextSegmentStartingAtTheLastPoint)
{
    const AcGePoint3d refused(5, 5, 0);
    RecordingJig jig;
    jig.refuse = &refused;
    queue().pushPoint(0, 0);
    queue().pushPoint(5, 5);
    queue().pushText(L"длИна");
    queue().pushReal(3); // 3 along +X from (0,0), not from (5,5)
    queue().pushEnter();
    jig.doIt();
    expectPolyline(jig.m_polylineId, {{0, 0, 0}, {3, 0, 0}}, false);
}

TEST_F(VdUtJig2dPolylineTest, ThreePointAndRadiusAngleArcsAndTheirInvalidCases)
{
    RecordingJig jig;
    queue().pushPoint(0, 0);
    queue().pushText(L"Дуга");
    queue().pushText(L"Вторая");
    queue().pushPoint(5, -5);  // second point of a half circle below the chord (counter-clockwise)
    queue().pushPoint(0, 0);   // end on the start: *Invalid*
    queue().pushText(L"Вторая");
    queue().pushPoint(5, -5);
    queue().pushPoint(10, 0);  // bulge 1
    queue().pushText(L"Радиус");
    queue().pushReal(2);
    queue().pushPoint(20, 0);  // farther than the diameter: *Invalid*, back to the arc mode
    queue().pushText(L"Радиус");
    queue().pushReal(2);
    queue().pushText(L"Угол");
    queue().pushText(L"90");   // degrees typed
    queue().pushEnter();       // the default chord direction: the tangent at (10,0), +Y
    queue().pushEnter();
    jig.doIt();
    // Radius 2, central angle 90: chord 2 x 2 sin 45 along +Y, bulge tan(22.5) turning
    // counter-clockwise (middle point right of the chord). The bulge of a segment sits on its
    // first vertex; Enter leaves the last arc's bulge on the last vertex of the open polyline.
    const double chord = 4.0 * std::sin(M_PI / 4);
    const double quarter = std::tan(M_PI / 8);
    expectPolyline(jig.m_polylineId, {{0, 0, 1.0}, {10, 0, quarter}, {10, chord, quarter}}, false);
    const std::wstring& line = vdhost::commandLineText();
    size_t count = 0;
    for (size_t at = line.find(L"*Invalid*"); at != std::wstring::npos; at = line.find(L"*Invalid*", at + 1))
        ++count;
    EXPECT_EQ(count, 2u);
    const auto& prompts = queue().prompts();
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), L"\nУкажите направление хорды дуги <90.0000>: "),
              prompts.end());
}

TEST_F(VdUtJig2dPolylineTest, KeywordsOfEveryModeGiveTheirCodes)
{
    struct Case
    {
        int mode;
        const wchar_t* typed;
        int code;
    };
    const Case cases[] = {
        {1, L"Дуга", 1},     {1, L"Arc", 1},       {1, L"arc", 1},       {1, L"_length", 2},
        {2, L"Замкнуть", 14}, {2, L"Undo", 15},    {18, L"оПции", 16},   {19, L"oPtions", 16},
        {19, L"Откат", 15},   {3, L"Second", 13},  {3, L"Линия", 3},     {3, L"Радиус", 11},
        {4, L"Direction", 10}, {4, L"Close", 14},  {4, L"Откат", 15},    {20, L"оПции", 16},
        {21, L"Close", 14},   {21, L"Undo", 15},   {21, L"options", 16}, {16, L"Угол", 12},
        {16, L"Angle", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
        RecordingJig jig;
        jig.setStart(AcGePoint3d(0, 0, 0));
        jig.setMode(c.mode);
        queue().clear();
        queue().pushText(c.typed);
        EXPECT_EQ(jig.sampler(), c.code);
    }
    // The same cursor again is no change.
    RecordingJig jig;
    jig.setStart(AcGePoint3d(0, 0, 0));
    jig.setMode(1);
    queue().pushSample({2, 2, 0});
    EXPECT_EQ(jig.sampler(), AcEdJig::kNormal);
    queue().pushSample({2, 2, 0});
    EXPECT_EQ(jig.sampler(), AcEdJig::kNoChange);
}

TEST_F(VdUtJig2dPolylineTest, ThePreviewShowsTheArcBeingDraggedAndNothingForARadiusThatDoesNotFit)
{
    RecordingJig jig;
    jig.setStart(AcGePoint3d(0, 0, 2));
    jig.setMode(3);
    queue().pushSample({10, 10, 0}); // quarter circle from +X
    ASSERT_EQ(jig.sampler(), AcEdJig::kNormal);
    jig.update();
    auto* preview = static_cast<AcDbPolyline*>(jig.entity());
    ASSERT_EQ(preview->numVerts(), 2u);
    double bulge = 0.0;
    preview->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(M_PI / 8), 1e-12);
    EXPECT_DOUBLE_EQ(preview->elevation(), 2.0);
    // On the tangent line: straight.
    queue().pushSample({7, 0, 0});
    ASSERT_EQ(jig.sampler(), AcEdJig::kNormal);
    jig.update();
    preview->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0.0);
}
} // namespace
} // namespace vdUtJig2dPolylineTest
