// Pictures of a utility line as it draws itself, rendered through the host's graphics system:
// a line with wells at both ends, a chamber and a hydrant on its vertices, three pipes on its
// first segment, a casing, a channel, name labels, a break, and station marks and labels;
// in plan (test-pictures/test_VdNetObjects/network-plan.svg from the display list and
// network-plan.png) and in a 3-D view (network-3d.png, pipes as cylinders).

#include "NetModuleTest.h"
#include "TestPicture.h"

#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbFireHydrant.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace vdDbNetPictureTest
{
namespace
{
class VdDbNetPictureTest : public netModuleTest::NetModuleTest
{
protected:
    // The line of the pictures: (0,0) well, (40,0), (70,20) chamber, (110,20) hydrant,
    // (140,0) well; falling 0.01 per unit from 100.
    static std::unique_ptr<VdDbNet> sampleLine()
    {
        auto net = std::make_unique<VdDbNet>();
        net->setColorIndex(5);
        net->setTypeNet(L"К1");
        net->setUniqueName(L"К1-picture");
        net->setNumberShaftVisible(1);
        const AcGePoint2d points[] = {{0, 0}, {40, 0}, {70, 20}, {110, 20}, {140, 0}};
        const VdDbVertex::TypeVertex kinds[] = {VdDbVertex::kShaft, VdDbVertex::kVertex, VdDbVertex::kChamber,
                                                VdDbVertex::kFireHydrant, VdDbVertex::kShaft};
        for (int i = 0; i < 5; ++i)
        {
            VdDbVertex* vertex = net->addVertexAt(i, points[i], kinds[i], 840000 + i);
            vertex->setVertexNumber(i + 1);
            // The ground 2 above the pipes: the wells reach it.
            vertex->setZRedTop(102.0 - 0.01 * points[i].x);
        }
        double z = 100.0;
        for (int i = 0; i < net->numSegments(); ++i)
        {
            VdDbSegmentInfo* record = net->segmentInfo(i);
            double length = 0.0;
            double start = 0.0;
            net->getDistAtParam(i, start);
            net->getDistAtParam(i + 1, length);
            record->setPipeDiam(0.6);
            record->setZInStartOfSegment(z);
            z -= 0.01 * (length - start);
            record->setZInEndOfSegment(z);
        }
        for (int i = 0; i < 5; ++i)
            if (auto* well = dynamic_cast<VdDbShaft*>(net->vertex(i)))
                well->setDrawShaftDiameter(3.0);
        if (auto* hydrant = dynamic_cast<VdDbFireHydrant*>(net->vertex(3)))
            hydrant->setVectorAxis(AcGeVector2d(0.0, 1.0));
        // Three pipes on the first segment, a casing on the second, a channel on the fourth.
        net->setDrawMultiPipe(1);
        net->segmentInfo(0)->setPipeCount(3);
        auto* casing = new VdDbCase(nullptr);
        casing->setId(9001);
        casing->setStartDist(8.0);
        casing->setEndDist(22.0);
        net->segmentInfo(1)->addCase(casing);
        net->segmentInfo(3)->setInChannel(1);
        // Name labels on the first and third segments, a break on the second.
        net->addInscription(AcGePoint3d(28, 0, 0));
        net->addInscription(AcGePoint3d(90, 20, 0));
        net->addBreakOfNet(1.7, 1.85);
        // Station marks every 50 from 0.
        net->setStationInterval(50.0);
        net->setStationDrawingStatus(1);
        return net;
    }

    // Renders the line into a 1600 x 700 picture from the direction given.
    static QImage render(VdDbNet& net, const AcGeVector3d& fromTarget, const AcGeVector3d& up,
                         AcGsView::RenderMode mode)
    {
        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->onSize(1600, 700);
        AcGsView* view = manager->getGSClassFactory()->createView();
        AcGsModel* model = manager->createAutoCADModel();
        device->add(view);
        const AcGePoint3d target(70.0, 10.0, 99.0);
        view->setView(target + fromTarget, target, up, 170.0, 75.0);
        view->setMode(mode);
        EXPECT_TRUE(view->add(&net, model));
        device->update();
        const QImage picture = device->image();
        view->eraseAll();
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
        return picture;
    }

    // Pixels that differ from the background.
    static int inked(const QImage& picture)
    {
        const QColor background = picture.pixelColor(0, 0);
        int count = 0;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                if (picture.pixelColor(x, y) != background)
                    ++count;
        return count;
    }
};

TEST_F(VdDbNetPictureTest, TheLineInPlan)
{
    auto net = sampleLine();
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&m_db);
    context.draw(net.get());
    ASSERT_FALSE(list.empty());
    const std::string svgPath = (vdtest::pictureFolder() + QStringLiteral("/network-plan.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    std::ifstream written(svgPath);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // The name labels are texts of the picture.
    EXPECT_NE(text.find("К1"), std::string::npos);

    const QImage picture = render(*net, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGsView::k2DOptimized);
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("network-plan")).isEmpty());
    EXPECT_GT(inked(picture), 2000);
    EXPECT_EQ(net->is2dMode(), 1);
}

TEST_F(VdDbNetPictureTest, TheLineIn3d)
{
    auto net = sampleLine();
    // The host's view looks from the same direction as the picture's view.
    const vdhost::EdViewState previous = vdhost::viewState();
    vdhost::EdViewState view = previous;
    const AcGeVector3d direction(-60.0, -120.0, 80.0);
    view.viewDir = direction;
    ASSERT_TRUE(vdhost::setViewState(view));
    const QImage picture = render(*net, direction, AcGeVector3d::kZAxis, AcGsView::kFlatShaded);
    vdhost::setViewState(previous);
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("network-3d")).isEmpty());
    EXPECT_GT(inked(picture), 2000);
    EXPECT_EQ(net->is2dMode(), 0);
}
} // namespace
} // namespace vdDbNetPictureTest
