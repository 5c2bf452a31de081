// A profile view with two station-data bands (ranges and points) under its frame and one band
// above it, rendered through the host's graphics system and saved for a reviewer: the band
// frames, the title blocks with their texts and the labels of the series must put ink where
// the bands stand.

#include "BandStyleTestSupport.h"

#include "PictureApplicationSupport.h"
#include "TestPicture.h"

#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

namespace vdDbProfileViewBandStylePictureTest
{
namespace
{
// Pixels that are not the background inside the rows y0..y1 and columns x0..x1 of the image.
int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class BandPictureTest : public BandStyleTest
{
};
} // namespace

TEST_F(BandPictureTest, StationDataBandsAndTheirTitles)
{
    const AcDbObjectId viewStyle = addViewStyle(false);
    const AcDbObjectId viewId = addBandView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 130.0);
    const AcDbObjectId profileId = addProfile({{0.0, 110.0}, {900.0, 125.0}, {2000.0, 104.0}});

    auto* rangeStyle = new VdDbProfileViewBandStyleSD;
    rangeStyle->createDefault();
    rangeStyle->setHeight(12.0);
    rangeStyle->setTitleTextContent(L"<[Тип полоски(Cp)]>: <[Описание полоски(Cp)]>");
    const AcDbObjectId rangeStyleId = addStyle(rangeStyle, L"Грунты");
    auto* pointStyle = new VdDbProfileViewBandStyleSD;
    pointStyle->createDefault();
    pointStyle->setHeight(20.0);
    pointStyle->setTitleTextAttachmentType(VdSt::kTextAttachmentTopLeft);
    const AcDbObjectId pointStyleId = addStyle(pointStyle, L"Колодцы");

    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        auto* soils = new VdRsProfileStationData;
        soils->setName(L"Грунты");
        soils->setIsValueRange(1);
        ASSERT_EQ(soils->columnAppend(L"Грунт", VdSt::kValueString, L""), 1);
        const std::tuple<double, double, const wchar_t*> layers[] = {
            {0.0, 350.0, L"Песок"}, {350.0, 1100.0, L"Суглинок"}, {1100.0, 2000.0, L"Глина"}};
        for (const auto& [start, end, name] : layers)
        {
            VdRsProfileStationDataValue* value = soils->newValue();
            value->setStartStation(start);
            value->setEndStation(end);
            value->setValue(0, CString(name));
        }
        profile->stationDataSet().append(soils);
        auto* wells = new VdRsProfileStationData;
        wells->setName(L"Колодцы");
        ASSERT_EQ(wells->columnAppend(L"Номер", VdSt::kValueString, L""), 1);
        for (int i = 0; i < 6; ++i)
        {
            VdRsProfileStationDataValue* value = wells->newValue();
            value->setStation(150.0 + 330.0 * i);
            value->setValue(0, CString(L"КК-") + std::to_wstring(i + 1).c_str());
        }
        profile->stationDataSet().append(wells);
    }
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setStyleId(viewStyle);
    }
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, rangeStyleId, 4.0);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, pointStyleId, 2.0);
    addBand(viewId, VdRsProfileViewBand::kTypeStationData, pointStyleId, 6.0, 1);
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        VdDbProfileViewBandSet& set = view->bandSet();
        const std::pair<VdRsProfileViewBand*, const wchar_t*> bands[] = {
            {set.bandBottomAt(0), L"Грунты"}, {set.bandBottomAt(1), L"Колодцы"}, {set.bandTopAt(0), L"Колодцы"}};
        for (const auto& [band, series] : bands)
        {
            band->setProfile1(profileId);
            band->setStationDataName(series);
            band->setDescription(L"по изысканиям");
        }
        set.bandTopAt(0)->setVisibility(0); // frame and title only
    }

    vdpfTestPictureApplication();

    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1400, 700);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, viewId, AcDb::kForRead), Acad::eOk);
    gsView->add(entity, model);
    // x -100..1100, y -205..395: 1200 by 600 drawing units over 1400 by 700 pixels.
    const AcGePoint3d target(500.0, 95.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 1200.0, 600.0);
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    entity->close();

    EXPECT_FALSE(vdtest::savePicture(image, QStringLiteral("band-station-data")).isEmpty());
    const auto px = [](double x) { return static_cast<int>((x + 100.0) * 1400.0 / 1200.0); };
    const auto py = [](double y) { return static_cast<int>((395.0 - y) * 700.0 / 600.0); };
    // The range band stands from y -16 to -4, the point band from -38 to -18 (frame at y 0),
    // the top band from 156 to 176; each frame and title block puts ink in its rows.
    EXPECT_GT(inked(image, px(0.0), px(1000.0), py(-4.0), py(-16.0)), 200);
    EXPECT_GT(inked(image, px(0.0), px(1000.0), py(-18.0), py(-38.0)), 200);
    EXPECT_GT(inked(image, px(-85.0), px(-5.0), py(-4.0), py(-16.0)), 50);
    EXPECT_GT(inked(image, px(0.0), px(1000.0), py(176.0), py(156.0)), 100);
}
} // namespace vdDbProfileViewBandStylePictureTest
