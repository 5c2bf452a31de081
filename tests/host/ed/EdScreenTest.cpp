// The viewport list and the zooms.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ed/EdScreen.h"
#include "ed/EdSysVars.h"

#include <gtest/gtest.h>

namespace edScreenTest
{
namespace
{
// Checks the viewport list and the zoom functions against a database that the fixture makes
// current. Each zoom stores a centre and a height, read back through viewState(); a needed width
// is turned into height by the screen's proportions. System variables are global, so they are
// reset around each test, and the earlier working database is restored before the fixture's own is
// destroyed.
class EdScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        vdhost::resetSystemVariables();
    }
    void TearDown() override
    {
        vdhost::resetSystemVariables();
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Adds a line to model space, or to paper space on request. The line is closed by hand and the
    // space when its pointer goes out of scope, so a later zoom can read both.
    AcDbObjectId addLine(const AcGePoint3d& a, const AcGePoint3d& b, bool paper = false)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(paper ? db.paperSpaceId() : db.modelSpaceId(),
                                                      AcDb::kForWrite);
        auto* line = new AcDbLine(a, b);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        return id;
    }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(EdScreenTest, ViewportListHoldsTheOneViewOfTheSpace)
{
    resbuf* list = nullptr;
    ASSERT_EQ(acedVports(&list), RTNORM);
    // The expected shape is a list begin, the viewport number, two corner points and a list end,
    // with nothing after it.
    int expected[] = {RTLB, RTSHORT, RTPOINT, RTPOINT, RTLE};
    resbuf* rb = list;
    for (int type : expected)
    {
        ASSERT_NE(rb, nullptr);
        EXPECT_EQ(rb->restype, type);
        rb = rb->rbnext;
    }
    EXPECT_EQ(rb, nullptr);
    EXPECT_EQ(list->rbnext->resval.rint, 2);
    EXPECT_EQ(list->rbnext->rbnext->rbnext->resval.rpoint[0], 1.0);
    // The caller owns the returned list and has to release it.
    acutRelRb(list);

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(acedVports(&list), RTERROR);
    // list still held the released pointer before this call, so null here proves that the failing
    // call overwrites it.
    EXPECT_EQ(list, nullptr);
}

TEST_F(EdScreenTest, ZoomsSetTheViewByHand)
{
    // Screen 1600 x 900 by default.
    ASSERT_TRUE(vdhost::zoomCenter({100, 200, 0}, 50));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(100, 200, 0));
    EXPECT_EQ(vdhost::viewState().viewSize, 50.0);
    EXPECT_FALSE(vdhost::zoomCenter({0, 0, 0}, 0.0));
    EXPECT_EQ(vdhost::viewState().viewSize, 50.0); // refused: unchanged

    // A wide window: 160 wide needs 160 * 900 / 1600 = 90 of height.
    ASSERT_TRUE(vdhost::zoomWindow({0, 0, 0}, {160, 10, 0}));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(80, 5, 0));
    EXPECT_NEAR(vdhost::viewState().viewSize, 90.0, 1e-12);
    // A tall one keeps its height; the corners may come in any order.
    ASSERT_TRUE(vdhost::zoomWindow({10, 40, 0}, {0, 0, 0}));
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(5, 20, 0));
    // A width of 10 needs only 10 * 900 / 1600 = 5.625, less than the 40 of height, so the larger
    // value wins.
    EXPECT_NEAR(vdhost::viewState().viewSize, 40.0, 1e-12);

    // Extents of model space only: the paper-space line is left out.
    EXPECT_FALSE(vdhost::zoomExtents()); // nothing drawn yet
    addLine({-10, -5, 0}, {30, 15, 0});
    addLine({500, 500, 0}, {600, 600, 0}, true);
    ASSERT_TRUE(vdhost::zoomExtents());
    // The centre is ((-10 + 30) / 2, (-5 + 15) / 2); counting the paper-space line would have
    // stretched the box to (600,600).
    EXPECT_EQ(vdhost::viewState().viewCtr, AcGePoint3d(10, 5, 0));
    // 40 wide by 20 tall: the width needs 40 * 900 / 1600 = 22.5.
    EXPECT_NEAR(vdhost::viewState().viewSize, 22.5, 1e-12);
}
} // namespace
} // namespace edScreenTest
