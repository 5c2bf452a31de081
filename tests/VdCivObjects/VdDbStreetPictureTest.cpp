// The picture of a plan street with a rounded, a sharp and a tapered corner: written as SVG from
// its display list and rendered through the host's graphics system into a PNG, for a reviewer
// to look at; the rendered picture shows the street's colours where its lines run.

#include "StreetTestData.h"
#include "StreetTestApplication.h"
#include "TestPicture.h"
#include "VdDbStreet.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace vdDbStreetPictureTest
{
namespace
{
class VdDbStreetPictureTest : public vdcvtest::ModuleLoaded
{
};

// Rounded at (60, 0), sharp at (60, 50), and widening from (120, 50) on.
void fillPictureStreet(VdDbStreet& street)
{
    using VJ = VdRsStreetVertex;
    vdcvtest::fill(street, {{0, 0, {3, 2}, {3, 2}},
                            {60, 0, {3, 2}, {3, 2}, 8.0, VJ::kRoundJoin},
                            {60, 50, {3, 2}, {3, 2}, 2.0, VJ::kSharpJoin},
                            {120, 50, {3, 2}, {3, 2}, 4.0, VJ::kRoundJoin},
                            {150, 20, {5, 3}, {4, 2}}});
}

TEST_F(VdDbStreetPictureTest, APlanStreetWithRoundedSharpAndTaperedCorners)
{
    vdcvtest::application();
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    VdDbStreet street;
    fillPictureStreet(street);
    ASSERT_EQ(street.numVerts(), 5);

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&db);
        ASSERT_TRUE(street.worldDraw(&context.worldDraw()));
    }
    const QString folder = vdtest::pictureFolder();
    const std::string svgPath = (folder + QStringLiteral("/plan-street.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    // 400 x 300 pixels over 170 x 127.5 units about (75, 25): 2.35 pixels per unit, y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(400, 300);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(75, 25, 0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 170, 127.5);
    view->add(&street, model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("plan-street")).isEmpty());

    // The first right offset (colour 5, blue) crosses x = 30 at y = -3.
    const double scale = 400.0 / 170.0;
    const int px = int(200 + (30 - 75) * scale);
    bool blue = false;
    for (int dy = -2; dy <= 2 && !blue; ++dy)
    {
        const QColor c = picture.pixelColor(px, int(150 - (-3 - 25) * scale) + dy);
        blue = c.blue() > 128 && c.red() < 96 && c.green() < 96;
    }
    EXPECT_TRUE(blue);

    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}
} // namespace
} // namespace vdDbStreetPictureTest
