// The picture of a profile view cut by two breaks, drawn with a plain view style and showing two
// profiles, rendered through the host's graphics system and saved for a reviewer; the drawing
// must put pixels inside the frame.

#include "ProfileViewTestSupport.h"

#include "TestPicture.h"

#include "VdDbProfileStyle.h"
#include "VdRsProfileOverride.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QColor>
#include <QImage>

namespace vdDbProfileViewPictureTest
{
// The number of pixels that are not the background.
int drawnPixels(const QImage& image)
{
    // The top-left corner pixel is taken as the background, so the drawing must leave that corner
    // free; a line through it would make the count cover the empty area instead.
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ++count;
    return count;
}

TEST_F(ProfileViewTest, AViewWithBreaksAndTwoProfilesIsDrawn)
{
    // The class is registered once per process, so this is skipped when it is already in the
    // dictionary; a new class needs the hierarchy rebuilt before its objects are used.
    if (acrxClassDictionary->at(L"VdDbProfileStyle") == nullptr)
    {
        VdDbProfileStyle::rxInit();
        acrxBuildClassHierarchy();
    }
    const AcDbObjectId style = addViewStyle(false);
    auto* profileStyle = new VdDbProfileStyle;
    AcDbObjectId profileStyleId;
    ASSERT_EQ(db->addAcDbObject(profileStyleId, profileStyle), Acad::eOk);
    profileStyle->close();

    // Stations 0 to 2000 at scale 0.5 make the frame 1000 wide, and elevations 100 to 150 at scale
    // 5 make it 250 high.
    const AcDbObjectId viewId = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 150.0);
    const AcDbObjectId design = addProfile({{0.0, 110.0}, {600.0, 128.0}, {1300.0, 104.0}, {2000.0, 118.0}});
    const AcDbObjectId ground = addProfile({{0.0, 112.0}, {400.0, 121.0}, {900.0, 117.0}, {1500.0, 99.0}, {2000.0, 115.0}});
    {
        // This block closes the view and both profiles at its end; still open for write, they
        // could not be opened for read below.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(style);
        view->setUseFaults(1);
        view->faultNew(700.0, 115.0, style, style);
        view->faultNew(1400.0, 95.0, style, style);
        for (const AcDbObjectId& id : {design, ground})
        {
            ASSERT_EQ(view->profileAppend(id), 1);
            AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite);
            profile->setStyleId(profileStyleId);
        }
    }

    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1600, 500);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    // The entities stay open while the graphics view refers to them and are closed only after the
    // view, model and device are gone.
    std::vector<AcDbEntity*> opened;
    for (const AcDbObjectId& id : {viewId, design, ground})
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        opened.push_back(entity);
        gsView->add(entity, model);
    }
    // The 1000 by 250 frame gets a margin of 50 at the sides and 40 above and below, which also
    // keeps the corner pixel clear.
    gsView->zoomExtents(AcGePoint3d(-50.0, -40.0, 0.0), AcGePoint3d(1050.0, 290.0, 0.0));
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    for (AcDbEntity* entity : opened)
        entity->close();

    // Saving comes before the count, so a picture that fails the count can still be looked at.
    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("profile-view-breaks")).isEmpty());
    EXPECT_GT(drawnPixels(image), 2000);
}
} // namespace vdDbProfileViewPictureTest
