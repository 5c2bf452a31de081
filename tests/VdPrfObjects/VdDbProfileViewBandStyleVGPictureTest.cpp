// A profile view with a vertical-geometry band of the design-profile labels under its frame,
// rendered through the host's graphics system in both labelling modes and in a view whose
// graph runs from right to left, saved for a reviewer: the cells' ticks, graph lines and labels
// must put ink into the band.

#include "BandStyleTestSupport.h"
#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbProfileViewBandStyleVG.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>

namespace vdDbProfileViewBandStyleVGPictureTest
{
namespace
{
// Pixels that are not the background inside the columns x0..x1 and rows y0..y1 of the image.
int inkedVG(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, std::min(x0, x1)); x < std::min(image.width(), std::max(x0, x1)); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class BandVGPictureTest : public BandStyleTest
{
protected:
    // A road of 300 m at 1 drawing unit per metre (10 per metre of elevation): a crest of 40 at
    // 80, a short sag of 12 at 160 (its cell is small: an arc), a crest of 40 at 230; the band,
    // 12 high, stands 5 under the frame. Answers the path of the saved picture.
    QString render(const QString& name, VdPf::ViewBandDrawLabelMode mode, bool reversed, int& bandInk,
                   int& graphInk)
    {
        const AcDbObjectId alignmentId = addStraightAlignment(300.0);

        const AcDbObjectId viewStyle = addViewStyle(reversed, 1);
        const AcDbObjectId viewId = addBandView(1.0, 10.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 95.0, 300.0, 105.0);
        AcDbObjectId profileId;
        {
            auto* profile = new VdDbProfile;
            for (const AcGePoint2d& pvi : {AcGePoint2d(0.0, 100.0), AcGePoint2d(80.0, 102.0), AcGePoint2d(160.0, 99.0),
                                           AcGePoint2d(230.0, 101.5), AcGePoint2d(300.0, 100.5)})
                EXPECT_NE(profile->pviAppend(pvi.x, pvi.y), nullptr);
            profile->setAlignmentId(alignmentId);
            // A profile of a project: its station texts come from its own alignment.
            profile->setHasProject(1);
            profile->setNumber(1);
            const double lengths[] = {40.0, 12.0, 40.0};
            for (int i = 1; i <= 3; ++i)
            {
                const int set = profile->pviAt(i)->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection,
                                                                     lengths[i - 1], 0.0);
                EXPECT_EQ(set, 1);
            }
            EXPECT_EQ(profile->calculate(), 1);
            EXPECT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
            profile->close();
        }
        auto* style = new VdDbProfileViewBandStyleVG;
        style->createDefaultFG();
        style->setHeight(12.0);
        style->setDrawLabelMode(mode);
        const AcDbObjectId styleId = addStyle(style, L"Проектный профиль");
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            view->setStyleId(viewStyle);
            view->setAlignmentId(alignmentId);
        }
        addBand(viewId, VdRsProfileViewBand::kTypeVerticalGeometry, styleId, 5.0);
        {
            AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
            view->bandSet().bandBottomAt(0)->setProfile1(profileId);
        }

        vdpfTestPictureApplication();
        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->onSize(2100, 700);
        AcGsView* gsView = manager->getGSClassFactory()->createView();
        AcGsModel* model = manager->createAutoCADModel();
        device->add(gsView);
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, viewId, AcDb::kForRead), Acad::eOk);
        gsView->add(entity, model);
        // x -105..315 (left of the frame the title block, 85 wide; a reversed graph runs from x 0
        // to -300), y -25..115: 420 by 140 drawing units over 2100 by 700 pixels.
        const double left = reversed ? -405.0 : -105.0;
        const AcGePoint3d target(left + 210.0, 45.0, 0.0);
        gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 420.0, 140.0);
        device->update();
        const QImage image = device->image();
        gsView->eraseAll();
        manager->getGSClassFactory()->deleteView(gsView);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
        entity->close();

        const auto px = [left](double x) { return static_cast<int>((x - left) * 5.0); };
        const auto py = [](double y) { return static_cast<int>((115.0 - y) * 5.0); };
        // The band stands from y -17 to -5 under the graph, from x 0 to 300 (or -300 to 0).
        const double x0 = reversed ? -300.0 : 0.0;
        bandInk = inkedVG(image, px(x0), px(x0 + 300.0), py(-5.0), py(-17.0));
        // The middle of the first tangent's cell (stations 20 to 40): its graph line.
        const double gx = reversed ? -40.0 : 20.0;
        graphInk = inkedVG(image, px(gx), px(gx + 20.0), py(-6.0), py(-16.0));
        return vdtest::savePicture(image, name);
    }
};
} // namespace

TEST_F(BandVGPictureTest, TheBandInItsSimpleMode)
{
    int band = 0;
    int graph = 0;
    EXPECT_FALSE(render(QStringLiteral("band-vg-simple"), VdPf::kDrawLabelSimple, false, band, graph).isEmpty());
    EXPECT_GT(band, 3000);
    EXPECT_GT(graph, 20);
}

TEST_F(BandVGPictureTest, TheBandInItsExtendedMode)
{
    int band = 0;
    int graph = 0;
    EXPECT_FALSE(render(QStringLiteral("band-vg-extended"), VdPf::kDrawLabelExtended, false, band, graph).isEmpty());
    EXPECT_GT(band, 3000);
    EXPECT_GT(graph, 20);
}

TEST_F(BandVGPictureTest, TheBandOfAReversedView)
{
    int band = 0;
    int graph = 0;
    EXPECT_FALSE(render(QStringLiteral("band-vg-reversed"), VdPf::kDrawLabelSimple, true, band, graph).isEmpty());
    EXPECT_GT(band, 3000);
    EXPECT_GT(graph, 20);
}
} // namespace vdDbProfileViewBandStyleVGPictureTest
