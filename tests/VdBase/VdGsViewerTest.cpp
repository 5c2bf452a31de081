// The graphics preview control: what it draws and how the mouse moves its view (pan, zoom,
// wheel, orbit with its circle), the context menu's states, the draw-preview mark, the point
// input and its endings, the pixel conversions, and the view of a block of a drawing.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "VdGsViewer.h"
#include "vdbsHost.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "gs/AcGsView.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CEdit.h"
#include "ui/WinUser.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace vdGsViewerTest
{
namespace
{
// The view and the draw-preview mark, for the tests.
class TestViewer : public VdGsViewer
{
public:
    using VdGsViewer::view;
};

// A line that notes the draw-preview state whenever it draws.
class ProbeLine : public AcDbLine
{
public:
    ProbeLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
    std::vector<int> states;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        states.push_back(vdbsIsDrawPreview());
        return AcDbLine::subWorldDraw(worldDraw);
    }
};

// One item of a shown popup menu.
struct MenuItem
{
    QString text;
    bool enabled;
    bool checked;
    bool operator==(const MenuItem&) const = default;
};

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class ViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 300), nullptr, 0));
        ASSERT_TRUE(viewer.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 230), &parent, 100));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(320, 10, 410, 30), &parent, 101));
        parent.widget()->activateWindow();
        viewer.init(true);
        // A plan view of 100 x 100 units at the origin: 2.2 pixels a unit on the 300 x 220
        // control, the origin at pixel corner (150, 110).
        viewer.setView(AcGePoint3d(0, 0, 1), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), 100, 100);
    }
    void TearDown() override
    {
        viewer.clearAll();
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    QImage paint()
    {
        viewer.widget()->repaint();
        return viewer.widget()->grab().toImage();
    }
    // Right-clicks the control and reads its context menu; `choose` (when not empty) is then
    // chosen, else the menu is closed.
    std::vector<MenuItem> contextMenu(const QString& choose = QString())
    {
        std::vector<MenuItem> items;
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : popup->actions())
            {
                items.push_back({action->text(), action->isEnabled(), action->isChecked()});
                if (action->text() == choose)
                    chosen = action;
            }
            if (chosen)
            {
                popup->setActiveAction(chosen);
                QTest::keyClick(popup, Qt::Key_Return);
            }
            else
                popup->close();
        });
        sendMouse(viewer.widget(), QEvent::MouseButtonPress, QPoint(60, 60), Qt::RightButton, Qt::RightButton);
        sendMouse(viewer.widget(), QEvent::MouseButtonRelease, QPoint(60, 60), Qt::RightButton, Qt::NoButton);
        return items;
    }
    // Runs a point input while `script` acts on the control.
    int pointInput(const std::function<void()>& script, AcGePoint3d& point, const AcGePoint3d* base = nullptr)
    {
        QTimer::singleShot(0, script);
        return viewer.getPoint(point, 0, base);
    }

    CWnd parent;
    TestViewer viewer;
    CEdit edit;
};

bool greenAround(const QImage& image, int x, int y)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            const QColor c = image.pixelColor(x + dx, y + dy);
            if (c.green() > 120 && c.red() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

int brightestAround(const QImage& image, int x, int y)
{
    int best = 0;
    for (int dy = -1; dy <= 0; ++dy)
        for (int dx = -1; dx <= 0; ++dx)
            best = std::max(best, qGray(image.pixel(x + dx, y + dy)));
    return best;
}

TEST_F(ViewerTest, DrawsAddedDrawablesAndTheOrbitCircle)
{
    AcDbLine diagonal(AcGePoint3d(-40, -40, 0), AcGePoint3d(40, 40, 0));
    ASSERT_TRUE(viewer.add(&diagonal, false));
    QImage picture = paint();
    vdtest::savePicture(picture, QStringLiteral("gs-viewer-line"));
    // The white line runs through the origin, 2.2 pixels a unit: (40, 40) is at (238, 22).
    EXPECT_GT(brightestAround(picture, 150, 110), 100);
    EXPECT_GT(brightestAround(picture, 238, 22), 60);
    EXPECT_LT(qGray(picture.pixel(150, 30)), 30);
    EXPECT_FALSE(greenAround(picture, 249, 110));

    // Orbit mode: a green circle about the target, 90 % of the smaller side across (99 pixels).
    viewer.setMouseMode(VdGsViewer::kOrbit);
    picture = paint();
    vdtest::savePicture(picture, QStringLiteral("gs-viewer-orbit-circle"));
    EXPECT_TRUE(greenAround(picture, 249, 110));
    EXPECT_TRUE(greenAround(picture, 51, 110));
    EXPECT_TRUE(greenAround(picture, 150, 11));
    EXPECT_FALSE(greenAround(picture, 200, 110));
    // Another mode takes it away.
    viewer.setMouseMode(VdGsViewer::kPan);
    EXPECT_FALSE(greenAround(paint(), 249, 110));
}

TEST_F(ViewerTest, OrbitDragTurnsTheViewAboutTheTarget)
{
    viewer.setMouseMode(VdGsViewer::kOrbit);
    QWidget* w = viewer.widget();
    sendMouse(w, QEvent::MouseButtonPress, QPoint(150, 110), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, QPoint(200, 110), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(200, 110), Qt::LeftButton, Qt::NoButton);
    const AcGePoint3d target = viewer.viewTarget();
    const AcGeVector3d direction = viewer.viewPosition() - target;
    EXPECT_NEAR(target.distanceTo(AcGePoint3d::kOrigin), 0.0, 1e-9);
    EXPECT_NEAR(direction.length(), 1.0, 1e-9);
    // The trackball's radius is 0.4 * 220 = 88 pixels: a drag from the centre 50 pixels to the
    // right turns the view by asin(50 / 88) about the up vector.
    EXPECT_NEAR(direction.angleTo(AcGeVector3d::kZAxis), std::asin(50.0 / 88.0), 1e-6);
    EXPECT_NEAR(direction.y, 0.0, 1e-9);
    const QImage picture = paint();
    vdtest::savePicture(picture, QStringLiteral("gs-viewer-orbited"));
    EXPECT_TRUE(greenAround(picture, 249, 110)); // the circle faces the viewer still
}

TEST_F(ViewerTest, ZoomDragWheelAndPan)
{
    QWidget* w = viewer.widget();
    viewer.setMouseMode(VdGsViewer::kZoom);
    sendMouse(w, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, QPoint(100, 99), Qt::NoButton, Qt::LeftButton); // up: zoom in
    EXPECT_NEAR(viewer.fieldWidth(), 100 / 1.02, 1e-9);
    sendMouse(w, QEvent::MouseMove, QPoint(100, 101), Qt::NoButton, Qt::LeftButton); // down: zoom out
    EXPECT_NEAR(viewer.fieldWidth(), 100 / 1.02 / 0.98, 1e-9);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(100, 101), Qt::LeftButton, Qt::NoButton);

    viewer.setView(AcGePoint3d(0, 0, 1), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), 100, 100);
    QWheelEvent towards(QPointF(50, 50), QPointF(w->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &towards);
    EXPECT_NEAR(viewer.fieldWidth(), 100 / 0.7, 1e-9);
    QWheelEvent away(QPointF(50, 50), QPointF(w->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &away);
    EXPECT_NEAR(viewer.fieldWidth(), 100 / 0.7 / 1.3, 1e-9);

    // Pan: dragging 22 pixels right and 11 down moves the picture with the mouse, so the
    // target goes 10 units left and 5 up (2.2 pixels a unit).
    viewer.setView(AcGePoint3d(0, 0, 1), AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0), 100, 100);
    viewer.setMouseMode(VdGsViewer::kPan);
    sendMouse(w, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, QPoint(122, 111), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(122, 111), Qt::LeftButton, Qt::NoButton);
    EXPECT_NEAR(viewer.viewTarget().x, -10.0, 1e-9);
    EXPECT_NEAR(viewer.viewTarget().y, 5.0, 1e-9);
}

TEST_F(ViewerTest, MiddleButtonPanHidesTheOrbitCircleUntilReleased)
{
    viewer.setMouseMode(VdGsViewer::kOrbit);
    auto shown = [&] { return viewer.view()->drawables().size(); };
    EXPECT_EQ(shown(), 1u);
    QWidget* w = viewer.widget();
    sendMouse(w, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(shown(), 0u);
    sendMouse(w, QEvent::MouseMove, QPoint(111, 100), Qt::NoButton, Qt::MiddleButton);
    EXPECT_NEAR(viewer.viewTarget().x, -5.0, 1e-9);
    sendMouse(w, QEvent::MouseButtonRelease, QPoint(111, 100), Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kOrbit);
}

TEST_F(ViewerTest, ContextMenuStates)
{
    // A new control pans; orbit is not enabled and no point input runs.
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kPan);
    std::vector<MenuItem> items = contextMenu();
    const std::vector<MenuItem> fresh = {{QStringLiteral("Переместить"), true, true},
                                         {QStringLiteral("3D Вид"), false, false},
                                         {QStringLiteral("Масштабировать"), true, false},
                                         {QStringLiteral("Выбор"), false, false},
                                         {QStringLiteral("Отмена"), false, false}};
    EXPECT_EQ(items, fresh);

    viewer.setOrbitEnabled(1);
    items = contextMenu(QStringLiteral("3D Вид"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[1].enabled);
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kOrbit);
    items = contextMenu(QStringLiteral("Масштабировать"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[1].checked);
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kZoom);

    // During a point input "Выбор" and "Отмена" are offered; "Отмена" cancels it.
    std::vector<MenuItem> during;
    AcGePoint3d point(7, 7, 7);
    const int result = pointInput([&] { during = contextMenu(QStringLiteral("Отмена")); }, point);
    EXPECT_EQ(result, RTCAN);
    EXPECT_EQ(point, AcGePoint3d(7, 7, 7));
    ASSERT_EQ(during.size(), 5u);
    EXPECT_TRUE(during[3].enabled);
    EXPECT_TRUE(during[3].checked); // select mode while the input runs
    EXPECT_TRUE(during[4].enabled);
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kZoom); // restored
}

TEST_F(ViewerTest, PointInputEndings)
{
    viewer.SetFocus();
    AcGePoint3d point;
    // A left click answers the point under it: pixel (172, 88) is (10, 10) in the plan view.
    int result = pointInput(
        [&] {
            sendMouse(viewer.widget(), QEvent::MouseButtonPress, QPoint(172, 88), Qt::LeftButton, Qt::LeftButton);
            sendMouse(viewer.widget(), QEvent::MouseButtonRelease, QPoint(172, 88), Qt::LeftButton, Qt::NoButton);
        },
        point);
    EXPECT_EQ(result, RTNORM);
    EXPECT_NEAR(point.x, 10.0, 1e-9);
    EXPECT_NEAR(point.y, 10.0, 1e-9);

    // Escape cancels.
    result = pointInput([&] { QTest::keyClick(viewer.widget(), Qt::Key_Escape); }, point);
    EXPECT_EQ(result, RTCAN);

    // The focus going elsewhere ends it with an error; a rubber band from the base point is
    // shown meanwhile and gone afterwards.
    viewer.SetFocus();
    const AcGePoint3d base(-20, 0, 0);
    size_t shownDuring = 0;
    result = pointInput(
        [&] {
            shownDuring = viewer.view()->drawables().size();
            sendMouse(viewer.widget(), QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::NoButton);
            vdtest::savePicture(viewer.widget()->grab().toImage(), QStringLiteral("gs-viewer-rubber-band"));
            edit.SetFocus();
        },
        point, &base);
    EXPECT_EQ(result, RTERROR);
    EXPECT_EQ(shownDuring, 1u);
    EXPECT_TRUE(viewer.view()->drawables().empty());
    EXPECT_EQ(viewer.mouseMode(), VdGsViewer::kPan);
}

TEST_F(ViewerTest, DrawPreviewOnlyWhileTheControlPaints)
{
    ProbeLine probe(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_TRUE(viewer.add(&probe, false));
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
    paint();
    EXPECT_EQ(probe.states, std::vector<int>{1});
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
    EXPECT_EQ(VdGsViewer::sm_nDrawPreviewCount, 0ul);
    // Drawn afresh through updateView: inside the mark too.
    viewer.invalidateModel(AcGsModel::kInvalidateAll);
    viewer.updateView();
    EXPECT_EQ(probe.states, (std::vector<int>{1, 1}));
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
}

TEST_F(ViewerTest, PixelConversionsAreEachOthersInverse)
{
    // By hand: 2.2 pixels a unit, the origin at (150, 110), rows counted downwards.
    const AcGePoint3d p = viewer.vcsToWcs(CPoint(172, 88));
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 10.0, 1e-9);
    EXPECT_EQ(viewer.wcsToVcs(AcGePoint3d(10, 10, 0)), CPoint(172, 88));
    EXPECT_EQ(viewer.wcsToVcs(AcGePoint3d(-50, -50, 0)), CPoint(40, 220));
    // Every pixel comes back, in a turned view too.
    viewer.orbit(0.3, 0.2);
    for (const CPoint pixel : {CPoint(0, 0), CPoint(299, 219), CPoint(17, 190), CPoint(150, 110)})
        EXPECT_EQ(viewer.wcsToVcs(viewer.vcsToWcs(pixel)), pixel);
    // The plan point of the centre pixel is the view's position.
    viewer.setView(AcGePoint3d(5, 6, 1), AcGePoint3d(5, 6, 0), AcGeVector3d(0, 1, 0), 100, 100);
    const AcGePoint3d plan = viewer.getWCSPoint(CPoint(149, 109));
    EXPECT_NEAR(plan.x, 5.0, 1e-9);
    EXPECT_NEAR(plan.y, 6.0, 1e-9);
}

TEST_F(ViewerTest, BlockOfADrawingFittedToItsExtents)
{
    EXPECT_EQ(viewer.initFromDrawing(nullptr, L"*Model_Space"), Acad::eNullBlockName);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, nullptr);
    EXPECT_NE(viewer.initFromDrawing(db, L"NO SUCH BLOCK"), Acad::eOk);
    EXPECT_TRUE(viewer.blockId().isNull());

    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
    table->close();
    for (const auto& [from, to] : {std::pair{AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0)},
                                   std::pair{AcGePoint3d(0, 50, 0), AcGePoint3d(100, 0, 0)}})
    {
        auto* line = new AcDbLine(from, to);
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
        line->close();
    }
    const AcDbObjectId spaceId = space->objectId();
    space->close();
    db->setExtmin(AcGePoint3d(0, 0, 0));
    db->setExtmax(AcGePoint3d(100, 50, 0));

    ASSERT_EQ(viewer.initFromDrawing(db, L"*Model_Space"), Acad::eOk);
    EXPECT_EQ(viewer.blockId(), spaceId);
    // Seen from above: the view looks at the middle with the extents' width and height.
    EXPECT_NEAR(viewer.viewTarget().x, 50.0, 1e-9);
    EXPECT_NEAR(viewer.viewTarget().y, 25.0, 1e-9);
    EXPECT_NEAR(viewer.fieldWidth(), 100.0, 1e-9);
    EXPECT_NEAR(viewer.fieldHeight(), 50.0, 1e-9);
    const QImage picture = paint();
    vdtest::savePicture(picture, QStringLiteral("gs-viewer-model-space"));
    EXPECT_GT(brightestAround(picture, 150, 110), 100); // the two lines cross in the middle

    TestViewer same, other;
    ASSERT_TRUE(same.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 240, 100, 290), &parent, 102));
    ASSERT_TRUE(other.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(110, 240, 210, 290), &parent, 103));
    ASSERT_EQ(same.initFromDrawing(db, L"*Model_Space"), Acad::eOk);
    ASSERT_EQ(other.initFromDrawing(db, L"*Paper_Space"), Acad::eOk);
    EXPECT_NE(viewer.isEqualInitDrawableData(same), 0);
    EXPECT_EQ(viewer.isEqualInitDrawableData(other), 0);
}
} // namespace
} // namespace vdGsViewerTest
