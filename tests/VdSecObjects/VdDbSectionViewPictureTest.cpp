// A section view's frame (drawn by its view style) and a bottom section-data band (the
// section's point elevations and the distance cells, with the band's frame and title), drawn as
// the view will draw them and rendered through the host's graphics system into
// section-view-frame.png for a reviewer: the window, the band and the title box must put ink
// where they stand, and the band takes the markers after the frame's.

#include "VdDbSampleLineTestSupport.h"

#include "SectionViewPictureSupport.h"
#include "SectionPictureApplication.h"
#include "TestPicture.h"

#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsSectionViewBand.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>

namespace vdDbSectionViewPictureTest
{
namespace
{
using FrameAndBands = SectionFrameAndBands;

int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class SectionViewPictureTest : public SampleLineTest
{
};

TEST_F(SectionViewPictureTest, FrameAndSectionDataBand)
{
    const AcDbObjectId line = addLineAt(60.0);
    addSection(line, L"Земля",
               {AcGePoint2d(-30.0, 100.0), AcGePoint2d(-12.5, 101.2), AcGePoint2d(0.0, 102.0),
                AcGePoint2d(7.25, 101.5), AcGePoint2d(18.0, 99.4), AcGePoint2d(40.0, 99.0)});
    const AcDbObjectId viewStyleId = addSectionViewStyle(db);
    auto* bandStyle = newElevationsAndDistancesStyle();
    bandStyle->setCenterlineUse(1);
    AcDbObjectId bandStyleId;
    ASSERT_EQ(db->addAcDbObject(bandStyleId, bandStyle), Acad::eOk);
    bandStyle->close();

    // Window -25..25 by 95..110 at the origin, 1 : 2, a band of 12 at 5 below the datum line.
    const AcDbObjectId viewId = addView(line, -25.0, 25.0, 95.0, 110.0);
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->setScale(1.0, 2.0), 1);
        view->setStyleId(viewStyleId);
        view->setDatabaseDefaults(db);
        VdRsSectionViewBand* band = newSectionDataBand(bandStyleId, L"Земля");
        band->setDescription(L"по земле");
        view->bandSet().bandBottomAppend(band);
        EXPECT_DOUBLE_EQ(band->bottom(), -17.0);
        EXPECT_DOUBLE_EQ(band->top(), -5.0);
    }

    vdscTestPictureApplication();
    FrameAndBands drawable(viewId);
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 600);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    gsView->add(&drawable, model);
    // x -130..90, y -36..96: 220 by 132 drawing units over 1000 by 600 pixels.
    const AcGePoint3d target(-20.0, 30.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 220.0, 132.0);
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);

    const QString path = vdtest::savePicture(image, QStringLiteral("section-view-frame"));
    EXPECT_FALSE(path.isEmpty());
    // The band's four sides follow the frame's lines.
    EXPECT_GT(drawable.frameMarkers, 0);
    EXPECT_EQ(drawable.lastMarker, drawable.frameMarkers + 4);

    const auto px = [](double x) { return static_cast<int>((x + 130.0) * 1000.0 / 220.0); };
    const auto py = [](double y) { return static_cast<int>((96.0 - y) * 600.0 / 132.0); };
    // The window from y 0 to 30, the band from -17 to -5, its title box from x -115 to -30.
    EXPECT_GT(inked(image, px(-25.0), px(25.0), py(30.5), py(-0.5)), 200);
    EXPECT_GT(inked(image, px(-25.0), px(25.0), py(-5.0), py(-17.0)), 200);
    EXPECT_GT(inked(image, px(-115.0), px(-30.0), py(-5.0), py(-17.0)), 100);
    // Nothing between the window and the band but the cells' borders: the gap stays light.
    EXPECT_LT(inked(image, px(-24.0), px(-13.0), py(-1.5), py(-3.5)), 60);
}
} // namespace
} // namespace vdDbSectionViewPictureTest
