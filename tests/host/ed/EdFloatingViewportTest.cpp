// Model space inside the floating viewports of a layout: entering and leaving them, choosing
// the current one, and the zooms that change a viewport's view, checked against views worked
// out by hand.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbViewport.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdScreen.h"
#include "ed/EdSysVars.h"

#include <gtest/gtest.h>

namespace edFloatingViewportTest
{
namespace
{
constexpr double kHalfPi = 1.57079632679489661923;

class EdFloatingViewportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_EQ(db->setTilemode(false), Acad::eOk);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::resetSystemVariables();
    }

    AcDbObjectId append(const AcDbObjectId& spaceId, AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(spaceId, AcDb::kForWrite);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        return id;
    }
    AcDbObjectId viewport(const AcGePoint2d& viewCenter, double viewHeight, const AcGePoint3d& target,
                          double twist, bool paper = true)
    {
        auto* viewport = new AcDbViewport();
        viewport->setHeight(100.0);
        viewport->setWidth(150.0);
        viewport->setViewCenter(viewCenter);
        viewport->setViewHeight(viewHeight);
        viewport->setViewTarget(target);
        viewport->setTwistAngle(twist);
        return append(paper ? db->paperSpaceId() : db->modelSpaceId(), viewport);
    }
    // The viewport's view centre and height.
    void expectView(const AcDbObjectId& id, const AcGePoint2d& center, double height)
    {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
        ASSERT_EQ(viewport.openStatus(), Acad::eOk);
        EXPECT_NEAR(viewport->viewCenter().x, center.x, 1e-9);
        EXPECT_NEAR(viewport->viewCenter().y, center.y, 1e-9);
        EXPECT_NEAR(viewport->viewHeight(), height, 1e-9);
    }
    void expectEditorView(const AcGePoint3d& center, double height)
    {
        EXPECT_TRUE(vdhost::viewState().viewCtr.isEqualTo(center))
            << vdhost::viewState().viewCtr.x << ", " << vdhost::viewState().viewCtr.y;
        EXPECT_NEAR(vdhost::viewState().viewSize, height, 1e-9);
    }
    Acad::ErrorStatus makeCurrent(const AcDbObjectId& id)
    {
        AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
        return acedSetCurrentVPort(viewport.object());
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};

TEST_F(EdFloatingViewportTest, ZoomsInsideAViewportChangeItsViewAndPaperSpaceGetsItsViewBack)
{
    EXPECT_EQ(acedMspace(), Acad::eNotApplicable); // no viewport yet
    // A plain one, and one turned a quarter about the target (5, 5).
    const AcDbObjectId plain = viewport(AcGePoint2d(100, 50), 40.0, AcGePoint3d(0, 0, 0), 0.0);
    const AcDbObjectId turned = viewport(AcGePoint2d(10, 10), 20.0, AcGePoint3d(5, 5, 0), kHalfPi);
    ASSERT_TRUE(vdhost::zoomCenter(AcGePoint3d(210, 148.5, 0), 297.0));
    const vdhost::EdViewState paper = vdhost::viewState();

    // The first viewport of paper space: the editor shows its view.
    ASSERT_EQ(acedMspace(), Acad::eOk);
    EXPECT_EQ(vdhost::activeFloatingViewport(), plain);
    expectEditorView(AcGePoint3d(100, 50, 0), 40.0);
    ASSERT_TRUE(vdhost::zoomCenter(AcGePoint3d(300, 400, 0), 80.0));
    expectView(plain, AcGePoint2d(300, 400), 80.0);

    // The turned one: model space appears turned by +90 degrees, so its display centre
    // (10, 10) is the world offset (10, -10) from the target, (15, -5).
    ASSERT_EQ(makeCurrent(turned), Acad::eOk);
    EXPECT_EQ(vdhost::activeFloatingViewport(), turned);
    expectEditorView(AcGePoint3d(15, -5, 0), 20.0);
    // The world offset (0, 20) from the target shows at (-20, 0).
    ASSERT_TRUE(vdhost::zoomCenter(AcGePoint3d(5, 25, 0), 30.0));
    expectView(turned, AcGePoint2d(-20, 0), 30.0);
    expectView(plain, AcGePoint2d(300, 400), 80.0);

    // Zooming to the extents takes model space's, not the sheet's: the line's middle (50, 0)
    // is the offset (45, -5) from the target, shown at (5, 45).
    append(db->modelSpaceId(), new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
    ASSERT_TRUE(vdhost::zoomExtents());
    expectView(turned, AcGePoint2d(5, 45), 100.0 * 900.0 / 1600.0);

    // Paper space: its view comes back and zooms leave the viewports alone.
    ASSERT_EQ(acedPspace(), Acad::eOk);
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    expectEditorView(paper.viewCtr, paper.viewSize);
    ASSERT_TRUE(vdhost::zoomCenter(AcGePoint3d(0, 0, 0), 10.0));
    expectView(turned, AcGePoint2d(5, 45), 100.0 * 900.0 / 1600.0);
    EXPECT_EQ(acedPspace(), Acad::eOk);

    // Back in: the current one is kept.
    ASSERT_EQ(acedMspace(), Acad::eOk);
    EXPECT_EQ(vdhost::activeFloatingViewport(), turned);
    EXPECT_EQ(acedMspace(), Acad::eOk);
    // In model space (TILEMODE 1) there are no floating viewports.
    ASSERT_EQ(db->setTilemode(true), Acad::eOk);
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    EXPECT_EQ(acedMspace(), Acad::eNotApplicable);
    EXPECT_EQ(acedPspace(), Acad::eNotApplicable);
    EXPECT_EQ(makeCurrent(plain), Acad::eNotApplicable);
}

TEST_F(EdFloatingViewportTest, OnlyViewportsOfThisDrawingsPaperSpaceBecomeCurrent)
{
    const AcDbObjectId inModel = viewport(AcGePoint2d(0, 0), 10.0, AcGePoint3d(0, 0, 0), 0.0, false);
    EXPECT_EQ(acedSetCurrentVPort(nullptr), Acad::eInvalidInput);
    EXPECT_EQ(makeCurrent(inModel), Acad::eInvalidInput);
    AcDbViewport loose;
    EXPECT_EQ(acedSetCurrentVPort(&loose), Acad::eInvalidInput);
    // A viewport in model space is no floating viewport of the layout.
    EXPECT_EQ(acedMspace(), Acad::eNotApplicable);

    // Chosen before entering: that one is entered, not the first.
    const AcDbObjectId first = viewport(AcGePoint2d(1, 1), 10.0, AcGePoint3d(0, 0, 0), 0.0);
    const AcDbObjectId second = viewport(AcGePoint2d(7, 8), 10.0, AcGePoint3d(0, 0, 0), 0.0);
    ASSERT_EQ(makeCurrent(second), Acad::eOk);
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    const vdhost::EdViewState paper = vdhost::viewState();
    ASSERT_EQ(acedMspace(), Acad::eOk);
    EXPECT_EQ(vdhost::activeFloatingViewport(), second);
    expectEditorView(AcGePoint3d(7, 8, 0), 10.0);

    // Erased while entered: no viewport is active; entering again takes the first one and
    // paper space still gets the view it had.
    {
        AcDbObjectPointer<AcDbViewport> gone(second, AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    EXPECT_TRUE(vdhost::activeFloatingViewport().isNull());
    ASSERT_EQ(acedMspace(), Acad::eOk);
    EXPECT_EQ(vdhost::activeFloatingViewport(), first);
    expectEditorView(AcGePoint3d(1, 1, 0), 10.0);
    ASSERT_EQ(acedPspace(), Acad::eOk);
    expectEditorView(paper.viewCtr, paper.viewSize);
}
} // namespace
} // namespace edFloatingViewportTest
