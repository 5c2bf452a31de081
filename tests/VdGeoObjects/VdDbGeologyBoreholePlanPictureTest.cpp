// The picture of three boreholes in plan, each with its style's marker (a cross in a circle, a
// turned cross in a frame, a radius tick in a frame and an ellipse) and its label (number and
// mouth elevation up to the right of the marker), rendered through the host's graphics system
// into test-pictures/test_VdGeoObjects/borehole-plan.png.
#include "GeologyPictureApplication.h"
#include "GeologyTestSupport.h"
#include "TestPicture.h"

#include "VdDbGeologyBoreholeStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsLabelEntityText.h"

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace vdDbGeologyBoreholePlanPictureTest
{
// Draws the boreholes as the host draws them, each opened for read.
class PlanDrawable : public AcDbEntity
{
public:
    explicit PlanDrawable(std::vector<AcDbObjectId> ids) : m_ids(std::move(ids)) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        for (const AcDbObjectId& id : m_ids)
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForRead);
            if (borehole.openStatus() == Acad::eOk)
                borehole->worldDraw(worldDraw);
        }
        return true;
    }

private:
    std::vector<AcDbObjectId> m_ids;
};

int inked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class BoreholePlanPictureTest : public GeologyTest
{
};

TEST_F(BoreholePlanPictureTest, ThreeBoreholesWithMarkersAndLabels)
{
    const AcDbObjectId site = addSite();
    auto* label = new VdDbLabelStyle;
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"number");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(12ul);
    text->height().setValue(1.2);
    text->offsetX().setValue(0.3);
    text->attachment().setValue(6ul); // bottom left
    text->contents().setValue(CString(L"<[Номер выработки]> (<[Абсолютная отметка]>)"));
    label->layout().append(text);
    label->visibility().setValue(1);
    const AcDbObjectId labelId = addObject(label);

    // Marker type, additional marker, size (absolute) and colour of each borehole's style.
    struct Look
    {
        VdGo::MarkerType type;
        unsigned char additional;
        double size;
        Adesk::UInt16 color;
        AcGePoint3d at;
        const wchar_t* name;
    };
    const Look looks[] = {{VdGo::kMarkerCross, 2, 1.5, 1, AcGePoint3d(10.0, 10.0, 152.37), L"С-1"},
                          {VdGo::kMarkerCrossTurned, 1, 1.2, 5, AcGePoint3d(28.0, 16.0, 149.8), L"С-2"},
                          {VdGo::kMarkerRadius, 3, 1.0, 3, AcGePoint3d(44.0, 8.0, 151.05), L"С-3"}};
    std::vector<AcDbObjectId> ids;
    for (const Look& look : looks)
    {
        auto* style = new VdDbGeologyBoreholeStyle;
        style->setMarkerType(look.type);
        style->setAdditionalMarkerType(look.additional);
        style->setMarkerSize(look.size);
        AcCmColor color;
        color.setColorIndex(look.color);
        style->display2dMarker()->setColor(color);
        const AcDbObjectId styleId = addObject(style);
        const AcDbObjectId id = addBorehole(site, look.name, look.at);
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(id, AcDb::kForWrite);
            borehole->setStyleId(styleId);
            borehole->setLabelStyleId(labelId);
        }
        ids.push_back(id);
    }

    vdgoTestPictureApplication();
    PlanDrawable drawable(ids);
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(1000, 500);
    AcGsView* gsView = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(gsView);
    gsView->add(&drawable, model);
    // x 0..60, y -3..27: 60 by 30 drawing units over 1000 by 500 pixels.
    const AcGePoint3d target(30.0, 12.0, 0.0);
    gsView->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 60.0, 30.0);
    device->update();
    const QImage image = device->image();
    gsView->eraseAll();
    manager->getGSClassFactory()->deleteView(gsView);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);

    const QString path = vdtest::savePicture(image, QStringLiteral("borehole-plan"));
    EXPECT_FALSE(path.isEmpty());

    const auto px = [](double x) { return static_cast<int>(x * 1000.0 / 60.0); };
    const auto py = [](double y) { return static_cast<int>((27.0 - y) * 500.0 / 30.0); };
    for (const Look& look : looks)
    {
        // The marker around the position and the label up to its right.
        EXPECT_GT(inked(image, px(look.at.x - 1.0), px(look.at.x + 1.0), py(look.at.y + 1.0), py(look.at.y - 1.0)), 20)
            << look.at.x;
        EXPECT_GT(inked(image, px(look.at.x + look.size), px(look.at.x + look.size + 8.0), py(look.at.y + 3.0),
                        py(look.at.y)),
                  40);
    }
}
} // namespace vdDbGeologyBoreholePlanPictureTest
