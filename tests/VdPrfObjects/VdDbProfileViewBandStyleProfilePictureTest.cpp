// A profile view of two profiles with four profile-data bands under it, one in each default
// style (the standard one, stations, elevations, distances), rendered through the host's
// graphics system and saved for a reviewer; each band must put ink in its own rows.

#include "BandStyleTestSupport.h"
#include "PictureApplicationSupport.h"

#include "TestPicture.h"

#include "VdDbAlignment.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdRsEntityTangent.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>
#include <utility>
#include <vector>

namespace vdDbProfileViewBandStyleProfilePictureTest
{
using Style = VdDbProfileViewBandStyleProfile;

// Pixels that are not the background inside the rows y0..y1 and columns x0..x1 of the image.
int inkedRows(const QImage& image, int x0, int x1, int y0, int y1)
{
    // The corner pixel stands for the background, so nothing may be drawn there.
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    // The bounds are cut to the image, so a range partly outside it counts only the pixels that
    // exist. The upper ends are not counted, and y0 has to be the smaller row, the one higher up
    // in the picture.
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class BandProfilePictureTest : public BandStyleTest
{
};

TEST_F(BandProfilePictureTest, TheFourDefaultStylesWithTwoProfiles)
{
    auto* alignment = new VdDbAlignment;
    ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
    AcDbObjectId alignmentId;
    ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
    // From here on the alignment is used only through its id.
    alignment->close();

    const AcDbObjectId viewId = addBandView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 130.0);
    // The design starts 2 below the ground and is 4.2 above it at 600. From 900 to 1300 the two
    // coincide, both falling by 0.02 from 116 to 108, so their difference is negative, positive
    // and zero along the view.
    const AcDbObjectId design = addProfile({{0.0, 110.0}, {600.0, 122.0}, {1300.0, 108.0}, {2000.0, 118.0}});
    const AcDbObjectId ground =
        addProfile({{0.0, 112.0}, {400.0, 119.0}, {900.0, 116.0}, {1500.0, 104.0}, {2000.0, 115.0}});
    {
        // The block closes the view again before addBand is given its id.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(addViewStyle(false));
        view->setAlignmentId(alignmentId);
        ASSERT_EQ(view->profileAppend(design), 1);
        ASSERT_EQ(view->profileAppend(ground), 1);
    }
    // Each entry names the member function that fills a fresh style. The order of the entries is
    // the order of the bands, which the heights checked below rely on.
    const struct
    {
        void (Style::*make)();
        const wchar_t* name;
    } styles[] = {{&Style::createDefault, L"Стандартный"},
                  {&Style::createDefaultStation, L"Пикеты"},
                  {&Style::createDefaultElevation, L"Отметки"},
                  {&Style::createDefaultDistance, L"Расстояния"}};
    for (const auto& made : styles)
    {
        auto* style = new Style;
        (style->*made.make)();
        style->setTitleTextContent(made.name);
        addBand(viewId, VdRsProfileViewBand::kTypeProfile, addStyle(style, made.name), 4.0);
    }
    std::vector<std::pair<double, double>> rows; // each band's bottom and top
    {
        // The view is opened for write because the bands in its set are changed: each gets both
        // profiles before its box is read.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdDbProfileViewBandSet& set = view->bandSet();
        for (int i = 0; i < set.bandBottomCount(); ++i)
        {
            set.bandBottomAt(i)->setProfile1(design);
            set.bandBottomAt(i)->setProfile2(ground);
            const AcGeBoundBlock2d box = set.bandBottomAt(i)->acadBound();
            rows.emplace_back(box.minPoint().y, box.maxPoint().y);
        }
    }
    // The checks below index four rows, and front and back later give the picture's middle, so any
    // other count ends the test here.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_DOUBLE_EQ(rows[0].second - rows[0].first, 10.0);
    EXPECT_DOUBLE_EQ(rows[1].second - rows[1].first, 5.0);
    EXPECT_DOUBLE_EQ(rows[2].second - rows[2].first, 12.0);
    EXPECT_DOUBLE_EQ(rows[3].second - rows[3].first, 10.0);

    vdpfTestPictureApplication();
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    // 1600 by 800 pixels for a field of 1200 by 600 units make one pixel 0.75 units both ways, so
    // nothing is stretched.
    device->onSize(1600, 800);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    AcDbEntity* entity = nullptr;
    // The entity stays open until the image has been taken and the graphics objects are gone.
    ASSERT_EQ(acdbOpenObject(entity, viewId, AcDb::kForRead), Acad::eOk);
    gsView->add(entity, model);
    // x -100..1100 and 600 units of y about the bands' middle over 1600 by 800 pixels.
    const double middle = (rows.front().second + rows.back().first) / 2.0;
    const AcGePoint3d target(500.0, middle, 0.0);
    // The eye is one unit above the target on the z axis and looks straight down, with y pointing
    // up in the picture.
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 1200.0, 600.0);
    device->update();
    // The image is taken after the update has drawn it and before the device is destroyed.
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    entity->close();

    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("band-profile-data")).isEmpty());
    // x -100 is column 0; 20 gives 120 x 1600 / 1200 = 160 and 980 gives 1440.
    const auto px = [](double x) { return static_cast<int>((x + 100.0) * 1600.0 / 1200.0); };
    // Rows count downwards while y grows upwards, so the middle falls on row 400 and a band's top
    // gets a smaller row than its bottom. That is why the top is passed first below.
    const auto py = [&](double y) { return static_cast<int>((middle + 300.0 - y) * 800.0 / 600.0); };
    // Inside its frame lines each band's labels put ink between its rows.
    for (const auto& [bottom, top] : rows)
        EXPECT_GT(inkedRows(image, px(20.0), px(980.0), py(top - 0.6), py(bottom + 0.6)), 100) << bottom;
}
} // namespace vdDbProfileViewBandStyleProfilePictureTest
