#include "GsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gsViewTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// A 200 x 100 device looking down at (10, 20) with a 50 x 50 field: 2 pixels per unit (the
// field's height fills the 100 pixels), the target at the middle, device point (100, 50).
struct GsViewTest : ::testing::Test
{
    GsTestScene scene{200, 100, AcGePoint3d(10, 20, 0), 50, 50};
    AcGsView& view = *scene.view;

    // The device point of a world point in a plan view, worked out by hand.
    static AcGePoint3d planDevice(const AcGePoint3d& p, const AcGePoint3d& target, double scale)
    {
        return AcGePoint3d(100 + scale * (p.x - target.x), 50 + scale * (p.y - target.y), scale * (p.z - target.z));
    }
};

TEST_F(GsViewTest, PlanViewMatricesPlaceWorldPointsOnPixels)
{
    EXPECT_DOUBLE_EQ(view.pixelsPerUnit(), 2.0);
    const AcGeMatrix3d toDevice = view.worldToDeviceMatrix();
    for (const AcGePoint3d& p : {AcGePoint3d(10, 20, 0), AcGePoint3d(15, 22, 0), AcGePoint3d(-40, 45, 3)})
        expectPoint(toDevice * p, planDevice(p, AcGePoint3d(10, 20, 0), 2.0));
    // The viewing matrix only moves and turns: the target goes to the eye origin.
    expectPoint(view.viewingMatrix() * AcGePoint3d(10, 20, 0), AcGePoint3d::kOrigin);
    EXPECT_NEAR(view.viewingMatrix().scale(), 1.0, 1e-12);
    // What the preview control pans by: pixels back to world units.
    const AcGeMatrix3d pixelsToEye = view.viewingMatrix() * toDevice.inverse();
    expectVector(pixelsToEye * AcGeVector3d(6, -4, 0), AcGeVector3d(3, -2, 0));
    EXPECT_NEAR(pixelsToEye.scale(), 0.5, 1e-12);
}

TEST_F(GsViewTest, ZoomAndDollyMoveAPointAsTheirMatricesSay)
{
    const AcGePoint3d p(15, 22, 0);
    const AcGeMatrix3d before = view.worldToDeviceMatrix();
    expectPoint(before * p, AcGePoint3d(110, 54, 0));

    view.zoom(2.0);
    EXPECT_DOUBLE_EQ(view.fieldWidth(), 25.0);
    EXPECT_DOUBLE_EQ(view.fieldHeight(), 25.0);
    expectPoint(view.worldToDeviceMatrix() * p, planDevice(p, AcGePoint3d(10, 20, 0), 4.0));

    view.dolly(5, -3, 0);
    expectPoint(view.target(), AcGePoint3d(15, 17, 0));
    expectPoint(view.position(), AcGePoint3d(15, 17, 1));
    expectPoint(view.worldToDeviceMatrix() * p, planDevice(p, AcGePoint3d(15, 17, 0), 4.0));

    view.zoom(0.0); // ignored
    view.zoom(-3.0);
    EXPECT_DOUBLE_EQ(view.fieldWidth(), 25.0);
}

TEST_F(GsViewTest, OrbitRollAndPanTurnTheCameraByHandComputedRotations)
{
    view.setView(AcGePoint3d(10, 20, 5), AcGePoint3d(10, 20, 0), AcGeVector3d::kYAxis, 50, 50);

    // Five units to the right of the target, looking back along -X; screen right is world -Z.
    view.orbit(kPi / 2, 0.0);
    expectPoint(view.position(), AcGePoint3d(15, 20, 0));
    expectVector(view.upVector().normal(), AcGeVector3d::kYAxis);
    expectPoint(view.viewingMatrix() * AcGePoint3d(10, 20, 1), AcGePoint3d(-1, 0, 0));
    expectPoint(view.viewingMatrix() * AcGePoint3d(12, 20, 0), AcGePoint3d(0, 0, 2));

    // From the start again: upwards over the top; up turns to -Z, screen right stays +X.
    view.setView(AcGePoint3d(10, 20, 5), AcGePoint3d(10, 20, 0), AcGeVector3d::kYAxis, 50, 50);
    view.orbit(0.0, kPi / 2);
    expectPoint(view.position(), AcGePoint3d(10, 25, 0));
    expectVector(view.upVector().normal(), -AcGeVector3d::kZAxis);
    expectPoint(view.viewingMatrix() * AcGePoint3d(11, 20, 0), AcGePoint3d(1, 0, 0));
    expectPoint(view.viewingMatrix() * AcGePoint3d(10, 20, -1), AcGePoint3d(0, 1, 0));

    // A quarter roll turns the picture counter-clockwise: what lay to the right is above.
    view.setView(AcGePoint3d(10, 20, 5), AcGePoint3d(10, 20, 0), AcGeVector3d::kYAxis, 50, 50);
    view.roll(kPi / 2);
    expectPoint(view.viewingMatrix() * AcGePoint3d(11, 20, 0), AcGePoint3d(0, 1, 0));
    expectVector(view.upVector().normal(), AcGeVector3d::kXAxis);
    const double a = 0.3;
    view.roll(-kPi / 2 + a);
    expectPoint(view.viewingMatrix() * AcGePoint3d(11, 20, 0), AcGePoint3d(std::cos(a), std::sin(a), 0));

    // Pan turns the camera where it stands: the target swings to the camera's right.
    view.setView(AcGePoint3d(10, 20, 5), AcGePoint3d(10, 20, 0), AcGeVector3d::kYAxis, 50, 50);
    view.pan(kPi / 2, 0.0);
    expectPoint(view.position(), AcGePoint3d(10, 20, 5));
    expectPoint(view.target(), AcGePoint3d(15, 20, 5));
    view.pan(0.0, kPi / 4);
    expectPoint(view.target(), AcGePoint3d(10, 20, 5) + AcGeVector3d(1, 1, 0).normal() * 5);
}

// The preview control's trackball: roll a, orbit (0, e), orbit (asin m, 0), orbit (0, -e),
// roll -a, with a and e from the axis of the drag, turns the picture by asin m about that axis
// (the camera the other way), so the scene follows the mouse.
TEST_F(GsViewTest, TrackballSequenceTurnsThePictureAboutTheDragAxis)
{
    const AcGeVector3d axes[] = {AcGeVector3d(0.3, 0, 0), AcGeVector3d(0, 0.5, 0), AcGeVector3d(0.2, -0.4, 0.1),
                                 AcGeVector3d(-0.1, 0.2, 0.6)};
    for (const AcGeVector3d& axis : axes)
    {
        SCOPED_TRACE(axis.length());
        view.setView(AcGePoint3d(3, 4, 10), AcGePoint3d(3, 4, 0), AcGeVector3d::kYAxis, 50, 50);
        const AcGeMatrix3d before = view.viewingMatrix();
        const double m = axis.length();
        const double a = std::atan2(axis.x, axis.y);
        const double e = std::acos(axis.z / m) + 1.570796326795;
        view.roll(a);
        view.orbit(0, e);
        view.orbit(std::asin(std::min(m, 1.0)), 0);
        view.orbit(0, -e);
        view.roll(-a);
        // Eye coordinates of fixed world points turned by the rotation about the axis.
        const AcGeMatrix3d turn = AcGeMatrix3d::rotation(std::asin(m), axis);
        for (const AcGePoint3d& world : {AcGePoint3d(3, 4, 0), AcGePoint3d(5, 4, 0), AcGePoint3d(3, 7, 1),
                                         AcGePoint3d(-2, 1, 4)})
            expectPoint(view.viewingMatrix() * world, turn * (before * world), 1e-9);
    }
}

TEST_F(GsViewTest, PerspectiveShrinksWithDistanceFromTheCamera)
{
    scene.device->onSize(100, 100);
    view.setView(AcGePoint3d(0, 0, 10), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 10, 10, AcGsView::kPerspective);
    ASSERT_TRUE(view.isPerspective());
    const AcGeMatrix3d toDevice = view.worldToDeviceMatrix();
    // 10 pixels per unit at the target; halfway to the camera twice as large.
    expectPoint(toDevice * AcGePoint3d(1, 0, 0), AcGePoint3d(60, 50, 0));
    EXPECT_NEAR((toDevice * AcGePoint3d(1, 2, 5)).x, 70.0, 1e-9);
    EXPECT_NEAR((toDevice * AcGePoint3d(1, 2, 5)).y, 90.0, 1e-9);
    EXPECT_NEAR((toDevice * AcGePoint3d(2, 0, -10)).x, 60.0, 1e-9);
}

TEST_F(GsViewTest, ZoomExtentsFitsTheBoxAndKeepsTheDirection)
{
    view.zoomExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 10, 0));
    expectPoint(view.target(), AcGePoint3d(20, 5, 0));
    EXPECT_NEAR(view.fieldWidth(), 40.0, 1e-9);
    EXPECT_NEAR(view.fieldHeight(), 10.0, 1e-9);
    // 5 pixels per unit: the box's width fills the 200 pixels.
    expectPoint(view.worldToDeviceMatrix() * AcGePoint3d(40, 5, 0), AcGePoint3d(200, 50, 0));
    expectPoint(view.worldToDeviceMatrix() * AcGePoint3d(0, 0, 0), AcGePoint3d(0, 25, 0));
    // An upside-down box is ignored.
    view.zoomExtents(AcGePoint3d(1, 1, 1), AcGePoint3d(0, 0, 0));
    expectPoint(view.target(), AcGePoint3d(20, 5, 0));
}

TEST_F(GsViewTest, ViewportsInNormalisedAndWindowCoordinates)
{
    AcGsDCRect rect;
    view.getViewport(rect);
    EXPECT_EQ(rect, AcGsDCRect(AcGsDCPoint(0, 0), AcGsDCPoint(199, 99)));
    // The lower left quarter: window rows 50..99.
    view.setViewport(AcGePoint2d(0, 0), AcGePoint2d(0.5, 0.5));
    view.getViewport(rect);
    EXPECT_EQ(rect, AcGsDCRect(AcGsDCPoint(0, 50), AcGsDCPoint(99, 99)));
    // 100 x 50 pixels for the 50 x 50 field: one pixel per unit, centred in the quarter.
    EXPECT_DOUBLE_EQ(view.pixelsPerUnit(), 1.0);
    expectPoint(view.worldToDeviceMatrix() * AcGePoint3d(10, 20, 0), AcGePoint3d(50, 25, 0));

    // Without a device there is no pixel rectangle.
    scene.device->erase(&view);
    view.getViewport(rect);
    EXPECT_TRUE(rect.isNull());
    EXPECT_EQ(view.pixelsPerUnit(), 0.0);
    scene.device->add(&view);
}

TEST_F(GsViewTest, CloneCopiesTheCameraAndOnRequestTheDrawables)
{
    GsTestDrawable drawable;
    ASSERT_TRUE(view.add(&drawable, scene.model));
    EXPECT_FALSE(view.add(&drawable, scene.model));
    EXPECT_FALSE(view.add(nullptr, scene.model));
    view.zoom(4.0);
    AcGsClassFactory* factory = scene.manager->getGSClassFactory();

    AcGsView* copy = view.clone(true, true);
    EXPECT_EQ(copy->device(), nullptr);
    expectPoint(copy->target(), view.target());
    EXPECT_DOUBLE_EQ(copy->fieldWidth(), view.fieldWidth());
    ASSERT_EQ(copy->drawables().size(), 1u);
    EXPECT_EQ(copy->drawables()[0].drawable, &drawable);
    factory->deleteView(copy);
    // The original still shows the drawable through the model.
    EXPECT_NE(scene.model->node(&drawable), nullptr);

    AcGsView* bare = view.clone(false, false);
    EXPECT_TRUE(bare->drawables().empty());
    EXPECT_DOUBLE_EQ(bare->fieldWidth(), 1.0);
    factory->deleteView(bare);
    EXPECT_TRUE(view.erase(&drawable));
    EXPECT_FALSE(view.erase(&drawable));
    EXPECT_EQ(scene.model->node(&drawable), nullptr);
}

TEST_F(GsViewTest, DegenerateCameraSettingsKeepThePreviousValues)
{
    view.setView(AcGePoint3d(0, 0, 5), AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, -1, 0);
    // The up vector along the line of sight and the fields that are not positive are kept.
    expectVector(view.upVector(), AcGeVector3d::kYAxis);
    EXPECT_DOUBLE_EQ(view.fieldWidth(), 50.0);
    EXPECT_DOUBLE_EQ(view.fieldHeight(), 50.0);
    // A camera on the target looks from where it looked before.
    view.setView(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), AcGeVector3d::kYAxis, 10, 10);
    expectPoint(view.position(), AcGePoint3d(1, 1, 5));
}
} // namespace
} // namespace gsViewTest
