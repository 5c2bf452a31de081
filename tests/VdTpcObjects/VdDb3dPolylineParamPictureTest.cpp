// A sheet of topographic line types drawn by parametric 3-D polylines: dashes round a corner
// and an arc, a centred band of user width, a line of circle signs, a readable text sign on a
// line running right to left, and a line whose fillers close every piece. Written as SVG from
// the display list and rendered through the host's graphics system into a PNG for a reviewer;
// the rendered picture shows a dash where the pattern draws and the background in its gap.

#include "TopoDrawingTest.h"

#include "TestPicture.h"
#include "TopoPictureApplication.h"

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

namespace vdDb3dPolylineParamPictureTest
{
namespace
{
using vdTopoTest::doubles;
using vdTopoTest::makeView;

class VdDb3dPolylineParamPictureTest : public vdTopoTest::DrawingTest
{
};

// True when a pixel within two of (x, y) is mostly red.
bool redNear(const QImage& picture, int x, int y)
{
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
        {
            const QColor c = picture.pixelColor(x + dx, y + dy);
            if (c.red() > 128 && c.green() < 96 && c.blue() < 96)
                return true;
        }
    return false;
}

TEST_F(VdDb3dPolylineParamPictureTest, ASheetOfLineTypes)
{
    vdTopoTest::pictureApplication();

    // Dashes 3, gaps 2, half a unit wide.
    const AcDbObjectId dashes = addRule(L"Штрих", {makeView(1, {{0, 0.5, 0, {3, -2}}})});
    // A band of three lines (offsets 2, 0 dashed, -2) that takes a user width, centred.
    const AcDbObjectId band =
        addRule(L"Полоса", {makeView(1, {{2, 0.3, 0, {}}, {0, 0, 0, {1.5, -1}}, {-2, 0.3, 0, {}}}, 1, 1)});

    CTpDataTrait circle;
    circle.SetName(L"Кружок");
    circle.AddCommand(3, doubles({0, 0, 0.5}));
    circle.AddCommand(14, doubles({0, 0, 0.5}));
    const AcDbObjectId circleId = addSign(circle);
    CTpDataRuleView* circles = makeView(1, {{0, 0.2, 0, {4}}}, 1, 0, 0.1);
    auto* circleElement = new CTpDataRuleSign(L"Кружок", 1.0, 0.0, 0.0, 0.0, 0);
    circleElement->SetID(circleId);
    circles->GetLine(0)->AddSubObject(circleElement);
    const AcDbObjectId circleRule = addRule(L"Кружки", {circles});

    CTpDataTrait label;
    label.SetName(L"Подпись");
    label.AddCommand(2, doubles({-2, -1, 2, 1}));
    CTpDataTraitTextStyle style{L"txt.shx", 1.2, 1.0, 0.0};
    label.AddCommand(22, &style);
    int readable = 1;
    label.AddCommand(23, &readable);
    CTpDataTraitLabel text{0.0, 0.0, L"Кл", 0};
    label.AddCommand(20, &text);
    const AcDbObjectId labelId = addSign(label);
    CTpDataRuleView* labels = makeView(1, {{0, 0, 0, {10}}}, 1, 0, 0.5);
    auto* labelElement = new CTpDataRuleSign(L"Подпись", 1.0, 0.0, 0.0, 0.0, 0);
    labelElement->SetID(labelId);
    labels->GetLine(0)->AddSubObject(labelElement);
    const AcDbObjectId labelRule = addRule(L"Подписи", {labels});

    // Every piece: 1.5 drawn, a gap of 1, then the filler draws what is left.
    CTpDataRuleView* fillers = makeView(1, {{0, 0.3, 0, {1.5, -1}}});
    auto* filler = new CTpDataRuleSign(1.0, CTpDataRuleSign::kFiller);
    fillers->GetLine(0)->AddSubObject(filler);
    const AcDbObjectId fillerRule = addRule(L"Заполнение", {fillers});

    std::vector<std::unique_ptr<VdDb3dPolylineParam>> lines;
    lines.emplace_back(polyline(dashes, {{5, 60, 0}, {35, 60, 0}, {55, 60, 0}, {55, 48, 0}}, {0, 0.6, 0}));
    lines.emplace_back(polyline(band, {{5, 40, 0}, {40, 40, 0}, {60, 30, 0}, {90, 30, 0}}));
    lines.back()->setUserWidth(4.0);
    lines.back()->setJustification(VdDb3dPolylineParam::kJustifyCenter);
    lines.emplace_back(polyline(circleRule, {{5, 22, 0}, {60, 22, 0}, {75, 30, 0}}));
    lines.emplace_back(polyline(labelRule, {{90, 12, 0}, {5, 12, 0}}));
    lines.emplace_back(polyline(fillerRule, {{5, 4, 0}, {30, 4, 0}, {30, 0, 0}, {60, 0, 0}, {60, 6, 0}}));
    for (auto& line : lines)
    {
        AcCmColor red;
        red.setColorIndex(1);
        line->setColor(red);
    }

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        for (auto& line : lines)
            context.draw(line.get());
    }
    // The sheet holds the text of the label and the three circles.
    int texts = 0;
    int rings = 0;
    for (const vdhost::GiPrimitive& primitive : list)
    {
        texts += primitive.kind == vdhost::GiPrimitive::kText && primitive.text == L"Кл" ? 1 : 0;
        rings += primitive.kind == vdhost::GiPrimitive::kCircle ? 1 : 0;
    }
    EXPECT_GT(texts, 0);
    EXPECT_GE(rings, 3);

    const QString folder = vdtest::pictureFolder();
    const std::string svgPath = (folder + QStringLiteral("/topographic-lines.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    // 800 x 560 pixels over 100 x 70 units about (50, 30): 8 pixels per unit, y up.
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(800, 560);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    const AcGePoint3d target(50, 30, 0);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 100, 70);
    for (auto& line : lines)
        view->add(line.get(), model);
    device->update();
    const QImage picture = device->image();
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("topographic-lines")).isEmpty());

    // The first dash runs over [5, 8] and the first gap over (8, 10) of the top line.
    const auto px = [](double x) { return int(400 + (x - 50) * 8); };
    const auto py = [](double y) { return int(280 - (y - 30) * 8); };
    EXPECT_TRUE(redNear(picture, px(6.5), py(60)));
    EXPECT_FALSE(redNear(picture, px(9), py(60)));

    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
}
} // namespace
} // namespace vdDb3dPolylineParamPictureTest
