// A sheet of 2-D slopes: a crest with an arc and a corner hachured by the partition, the same
// along a guide curve, long and short strokes with dots over a background fill, and a slope
// whose edges cross (drawn as its two edges over the red box). Written as SVG from the display
// list and rendered through the host's graphics system into a PNG for a reviewer.

#include "SlopeTestSupport.h"

#include "TestPicture.h"
#include "TopoPictureApplication.h"

#include "VdTcStyleManager.h"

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
#include <memory>
#include <vector>

namespace vdDbSlope2dPictureTest
{
namespace
{
using vdSlopeTest::slope;

class VdDbSlope2dPictureTest : public vdSlopeTest::SlopeTest
{
};

// True when a pixel within two of (x, y) shows mostly the one channel (red, green or blue).
bool colourNear(const QImage& picture, int x, int y, int channel)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
        {
            const QColor c = picture.pixelColor(x + dx, y + dy);
            const int values[3] = {c.red(), c.green(), c.blue()};
            bool others = true;
            for (int k = 0; k < 3; ++k)
                if (k != channel && values[k] > 60)
                    others = false;
            if (values[channel] > 80 && others)
                return true;
        }
    return false;
}

TEST_F(VdDbSlope2dPictureTest, ASheetOfSlopes)
{
    vdTopoTest::pictureApplication();

    std::vector<std::unique_ptr<VdDbSlope2d>> slopes;
    auto colour = [](VdDbSlope2d& entity, Adesk::UInt16 index) {
        AcCmColor c;
        c.setColorIndex(index);
        entity.setColor(c);
    };
    // A crest with an arc and a corner, the partition; blue.
    slopes.push_back(slope({{5, 62}, {20, 62, -0.3}, {34, 62}, {40, 62}, {40, 46}}, {{5, 56}, {34, 56}, {34, 46}}));
    colour(*slopes.back(), 5);
    // The same along a guide curve, long strokes with short ones and dots; green, filled.
    slopes.push_back(slope({{55, 62}, {70, 62, -0.3}, {84, 62}, {90, 62}, {90, 46}}, {{55, 56}, {84, 56}, {84, 46}}));
    slopes.back()->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
    slopes.back()->setLineWeightShort(AcDb::kLnWt030);
    slopes.back()->setLengthLong(100.0);
    slopes.back()->setLengthShort(3.0);
    slopes.back()->setBackgroundFill(1);
    colour(*slopes.back(), 3);
    // Long strokes only along a guide curve over a winding crest; blue.
    slopes.push_back(slope({{5, 30}, {20, 36}, {35, 28}, {50, 34}}, {{5, 20}, {20, 26}, {35, 18}, {50, 24}}));
    slopes.back()->setBuildMethod(VdDbSlope2d::kBuildGuideCurve);
    slopes.back()->setSlopeType(VdDbSlope2d::kSlopeLongOnly);
    colour(*slopes.back(), 5);
    // Crossing edges: the edges alone over the red box; green.
    slopes.push_back(slope({{60, 30}, {90, 30}}, {{60, 15}, {75, 35}, {90, 15}}));
    colour(*slopes.back(), 3);
    // The standard style: long strokes of 100 (to the toe) and short ones of 4, filled.
    slopes.push_back(slope({{5, 10}, {45, 10}}, {{5, 2}, {45, 2}}));
    slopes.back()->setStyleId(vdtcStyleManager()->styleStandard(VdTc::kStyleSlope2d, db));
    colour(*slopes.back(), 5);
    const int expected[] = {1, 1, 1, 0, 1};
    for (size_t i = 0; i < slopes.size(); ++i)
        EXPECT_EQ(slopes[i]->evaluateSlope(), expected[i]) << i;

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        for (auto& entity : slopes)
            context.draw(entity.get());
    }
    int boxes = 0;
    for (const vdhost::GiPrimitive& primitive : list)
        boxes += primitive.kind == vdhost::GiPrimitive::kPolygon && primitive.filled ? 1 : 0;
    EXPECT_EQ(boxes, 1);

    const QString folder = vdtest::pictureFolder();
    const std::string svgPath = (folder + QStringLiteral("/slopes.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    // 800 x 560 pixels over 100 x 70 units about (50, 33): 8 pixels per unit, y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(800, 560);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(50, 33, 0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 100, 70);
    for (auto& entity : slopes)
        view->add(entity.get(), model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("slopes")).isEmpty());

    const auto px = [](double x) { return int(400 + (x - 50) * 8); };
    const auto py = [](double y) { return int(280 - (y - 33) * 8); };
    // The crossing slope's red box shows inside its extents, away from its edges.
    EXPECT_TRUE(colourNear(picture, px(65), py(20), 0));
    // The first slope's crest is drawn in blue, the second's in green.
    EXPECT_TRUE(colourNear(picture, px(10), py(62), 2));
    EXPECT_TRUE(colourNear(picture, px(60), py(62), 1));

    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace
} // namespace vdDbSlope2dPictureTest
