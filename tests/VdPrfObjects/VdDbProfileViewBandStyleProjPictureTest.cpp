// Pictures of the three projection drawings, rendered offscreen through the host's graphics
// system and saved for a reviewer: the profile-data band in its four rows, the
// vertical-geometry band in a plain and a reversed view, and the horizontal-geometry band of a
// plan with spirals and curves of both turns. Each picture must carry ink in every band.

#include "BandProjTestSupport.h"
#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbProfileViewBandStyleHG.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"

#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <cmath>
#include <functional>

namespace vdBandStyleProjPictureTest
{
// Whatever the callback draws, as a drawable of its own.
class CallbackDrawable : public AcGiDrawable
{
public:
    // The callers' lambdas capture their locals by reference, so a drawable must be rendered while
    // those locals are alive. The render function draws it and takes it out of the view before
    // returning.
    explicit CallbackDrawable(std::function<void(AcGiWorldDraw*)> draw) : m_draw(std::move(draw)) {}
    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
    // Returning true says the drawing is complete for any view, so no viewport-dependent pass is
    // needed and subViewportDraw can stay empty.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        m_draw(worldDraw);
        return true;
    }
    void subViewportDraw(AcGiViewportDraw*) override {}

private:
    std::function<void(AcGiWorldDraw*)> m_draw;
};

// Renders the drawable over the window from (x0, y0) to (x1, y1) into an image of the width.
QImage render(AcGiDrawable& drawable, double x0, double y0, double x1, double y1, int width)
{
    // Height follows the window's proportions, so a unit is as long in x as in y. A window of 520
    // by 64 at width 1600 gives 1600 x 64 / 520 = 196.9, cut to 196 rows.
    const int height = static_cast<int>(width * (y1 - y0) / (x1 - x0));
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(width, height);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    // The camera stands one unit above the window's centre and looks straight down with y up. The
    // field is exactly the window, which lets inkBetween turn drawing y back into image rows.
    const AcGePoint3d target((x0 + x1) / 2.0, (y0 + y1) / 2.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, x1 - x0, y1 - y0);
    gsView->add(&drawable, model);
    device->update();
    // Read after update has drawn and before the device it comes from is destroyed. Teardown then
    // goes from the inside out: contents, view, model, device.
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    return image;
}

// The pixels that differ from the background in the rows of drawing y from lo to hi.
int inkBetween(const QImage& image, double y0, double y1, double lo, double hi)
{
    // The top left pixel stands for the background, so a window must leave that corner empty. The
    // callers start theirs at x -10, left of the drawn stretch.
    const QRgb background = image.pixel(0, 0);
    // Image rows count downward from y1. In the window -62 to 2 with 196 rows, y -5 falls in row 7
    // / 64 x 196 = 21 and y -13 in row 45, so the higher y starts the loop.
    const auto row = [&](double y) { return static_cast<int>((y1 - y) / (y1 - y0) * image.height()); };
    int count = 0;
    for (int y = std::max(0, row(hi)); y < std::min(image.height(), row(lo)); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ++count;
    return count;
}

class ProjPictureTest : public BandProjTest
{
protected:
    void SetUp() override
    {
        vdpfTestPictureApplication();
        BandProjTest::SetUp();
        profileClasses = registerBandStyle<VdDbProfileViewBandStyleProfile>(L"VdDbProfileViewBandStyleProfile");
        vgClasses = registerBandStyle<VdDbProfileViewBandStyleVG>(L"VdDbProfileViewBandStyleVG");
        hgClasses = registerBandStyle<VdDbProfileViewBandStyleHG>(L"VdDbProfileViewBandStyleHG");
    }
    void TearDown() override
    {
        unregisterBandStyle<VdDbProfileViewBandStyleHG>({false, hgClasses.kind});
        unregisterBandStyle<VdDbProfileViewBandStyleVG>({false, vgClasses.kind});
        unregisterBandStyle<VdDbProfileViewBandStyleProfile>(profileClasses);
        BandProjTest::TearDown();
    }

    RegisteredClasses profileClasses;
    RegisteredClasses vgClasses;
    RegisteredClasses hgClasses;
};

// Four profile-data bands, one per row kind, stacked downward 14 apart from y 0.
TEST_F(ProjPictureTest, ProfileDataRows)
{
    const AcDbObjectId viewId = addBandView(0.5, 0.0, 1000.0, false);
    // The design starts below the ground (100.0 against 101.5), is above it at 230, below at 520
    // (98.8 against about 101.6) and above again at 760, so the rows get differences of both
    // signs.
    auto design = memoryProfile({{0.0, 100.0}, {230.0, 104.6}, {520.0, 98.8}, {760.0, 107.0}, {1000.0, 101.0}},
                                VdRsProfilePVI::kCurveParabolic, 80.0);
    auto ground = memoryProfile({{0.0, 101.5}, {300.0, 99.0}, {640.0, 103.0}, {1000.0, 100.0}});
    VdDbProfileViewBandStyleProfile style;
    style.setUseProjectGraphic(1);
    style.setProjPointStationMinor(0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    // Must stay open until render returns: drawBandProj runs when the device updates, not where
    // the callback is written.
    ASSERT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
    CallbackDrawable drawable([&](AcGiWorldDraw* worldDraw) {
        for (int mode = 0; mode < 4; ++mode)
        {
            style.setProjectGraphicMode(static_cast<VdDbProfileViewBandStyleProfile::ProjectGraphicMode>(mode));
            style.drawBandProj(worldDraw, -14.0 * (mode + 1), view.object(), design.get(), ground.get(), 0.0, 1000.0,
                               nullptr);
            // The frame is 10 high and leaves 4 free above it: mode 0 spans y -14 to -4, mode 1
            // -28 to -18. The fifth point repeats the first to close the outline.
            AcGePoint3d frame[5] = {{0.0, -14.0 * (mode + 1), 0.0}, {500.0, -14.0 * (mode + 1), 0.0},
                                    {500.0, -14.0 * mode - 4.0, 0.0}, {0.0, -14.0 * mode - 4.0, 0.0},
                                    {0.0, -14.0 * (mode + 1), 0.0}};
            worldDraw->subEntityTraits().setColor(8);
            worldDraw->geometry().polyline(5, frame);
        }
    });
    const QImage image = render(drawable, -10.0, -62.0, 510.0, 2.0, 1600);
    VdMtProfile::closeAlignmentView();
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("proj-profile-data-rows")).isEmpty());
    // Measured one unit inside the frame's top and bottom, so those edges do not count. The two
    // sides do: 24 rows give about 48 pixels at one pixel each, so the limit of 100 asks for more
    // than the frame.
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_GT(inkBetween(image, -62.0, 2.0, -14.0 * (mode + 1) + 1.0, -14.0 * mode - 5.0), 100) << mode;
}

// The vertical-geometry band of a profile with a crest, a sag and a level stretch, in a plain
// view (upper band) and a reversed one (lower band).
TEST_F(ProjPictureTest, VerticalGeometryPlainAndReversed)
{
    auto profile = memoryProfile(
        {{0.0, 100.0}, {250.0, 107.5}, {450.0, 101.0}, {700.0, 101.0}, {1000.0, 110.0}}, VdRsProfilePVI::kCurveParabolic,
        60.0);
    VdDbProfileViewBandStyleVG style;
    style.setUseProjectGraphic(1);
    QImage images[2];
    for (int reversed = 0; reversed < 2; ++reversed)
    {
        // A reversed view draws leftward from its insertion point. Placed at x 500, its 1000
        // stations at scale 0.5 cover 0 to 500, so one window fits both views.
        const AcDbObjectId viewId =
            addBandView(0.5, 0.0, 1000.0, reversed != 0, AcGePoint3d(reversed ? 500.0 : 0.0, 0.0, 0.0));
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
        CallbackDrawable drawable([&](AcGiWorldDraw* worldDraw) {
            style.drawBandProj(worldDraw, -12.0, view.object(), profile.get(), 0.0, 1000.0, nullptr);
        });
        images[reversed] = render(drawable, -10.0, -14.0, 510.0, 0.0, 1600);
        VdMtProfile::closeAlignmentView();
        EXPECT_GT(inkBetween(images[reversed], -14.0, 0.0, -12.0, -2.0), 500) << reversed;
    }
    QImage both(images[0].width(), images[0].height() * 2, QImage::Format_RGB32);
    for (int y = 0; y < images[0].height(); ++y)
        for (int x = 0; x < images[0].width(); ++x)
        {
            both.setPixel(x, y, images[0].pixel(x, y));
            both.setPixel(x, y + images[0].height(), images[1].pixel(x, y));
        }
    EXPECT_FALSE(vdtest::savePicture(both, QStringLiteral("proj-vertical-geometry")).isEmpty());
}

// The horizontal-geometry band of a plan: tangent, spiral group around a right curve, tangent,
// a narrow left curve, tangent.
TEST_F(ProjPictureTest, HorizontalGeometryPlan)
{
    VdRsAlignmentPlan plan;
    AcGePoint2d point(0.0, 0.0);
    double direction = 0.0;
    const auto add = [&](VdRsEntity* element) {
        // A failed check leaves the lambda before point and direction move. On success they take
        // the new element's end, so the next piece starts where this one stops.
        ASSERT_EQ(plan.append(element), 1);
        point = element->endPoint(0);
        direction = element->endDirection(0);
    };
    const auto unit = [](double angle) { return AcGeVector2d(std::cos(angle), std::sin(angle)); };
    const auto curve = [&](double radius, double length, bool right) {
        const double side = right ? -1.0 : 1.0;
        // The centre lies square to the direction. From (0, 0) heading along x, radius 300 to the
        // right puts it at (0, -300); a length of 180 turns the spoke (0, 300) by -180 / 300 =
        // -0.6 radians, clockwise.
        const AcGePoint2d centre = point + unit(direction + side * 1.57079632679489661923) * radius;
        AcGeVector2d spoke = point - centre;
        spoke.rotateBy(side * length / radius);
        add(new VdRsEntityCurve(point, centre, centre + spoke, right ? 1 : 0));
    };
    add(new VdRsEntityTangent(point, point + unit(direction) * 180.0));
    // A radius of 1e20 is practically straight, so this end joins the tangent and the other meets
    // the curve of 300. The spiral after the curve swaps the two.
    add(new VdRsEntitySpiral(point, 1e20, direction, 300.0, 60.0, 0.0));
    curve(300.0, 180.0, true);
    add(new VdRsEntitySpiral(point, 300.0, direction, 1e20, 60.0, 0.0));
    add(new VdRsEntityTangent(point, point + unit(direction) * 220.0));
    curve(400.0, 14.0, false);
    add(new VdRsEntityTangent(point, point + unit(direction) * 200.0));
    const double length = plan.endStation();

    const AcDbObjectId viewId = addBandView(0.5, 0.0, length, false);
    VdDbProfileViewBandStyleHG style;
    style.setUseProjectGraphic(1);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
    VdDbAlignment* alignment = nullptr; // closed by the band alignment cache
    ASSERT_EQ(acdbOpenObject(alignment, alignmentId, AcDb::kForRead), Acad::eOk);
    VdMtProfile::openAlignmentBandHG(alignment);
    CallbackDrawable drawable([&](AcGiWorldDraw* worldDraw) {
        EXPECT_EQ(style.drawBandProj(worldDraw, -25.0, view.object(), plan, 0.0, length), 1);
    });
    // Ten units of margin on both sides, and a window an eighth as high as it is wide, so the
    // image is about 1600 by 200 whatever the plan's length.
    const double right = length * 0.5 + 10.0;
    const QImage image = render(drawable, -10.0, -27.0, right, -27.0 + (right + 10.0) / 8.0, 1600);
    VdMtProfile::closeAlignmentBandHG();
    VdMtProfile::closeAlignmentView();
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("proj-horizontal-geometry")).isEmpty());
    EXPECT_GT(inkBetween(image, -27.0, -27.0 + (right + 10.0) / 8.0, -25.0, 0.0), 1000);
}
} // namespace vdBandStyleProjPictureTest
