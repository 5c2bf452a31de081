// Pictures of a utility line as it draws itself, rendered through the host's graphics system:
// a line with wells at both ends, a chamber and a hydrant on its vertices, three pipes on its
// first segment, a casing, a channel, name labels, a break, and station marks and labels;
// in plan (test-pictures/test_VdNetObjects/network-plan.svg from the display list and
// network-plan.png: the marks' and labels' texts and places) and in a 3-D view
// (network-3d.png, pipes as cylinders along the whole line).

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
#include "db/AcDbPolyline.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

    // The station marks every 50 along the line, 152.1 long by its chords (40, 36.06, 40,
    // 36.06; the chamber's connection points lie on them): ПК1 and ПК2 and ПК3 (ПК0 stands on the
    // first well and is not drawn), each text 2 to the left of the line; the end label ПК3+2 at
    // the last well. Every text lies inside the picture's window (target (70, 10), 170 x 75).
    AcDbPolyline route;
    for (int i = 0; i < net->numVerts(); ++i)
    {
        AcGePoint2d p;
        net->getPointAt(i, p);
        route.addVertexAt(static_cast<unsigned int>(i), p);
    }
    std::vector<std::wstring> marks;
    std::wstring endLabel;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind != vdhost::GiPrimitive::kText || p.points.empty())
            continue;
        const AcGePoint3d at = p.points.front();
        EXPECT_GT(at.x, 70.0 - 85.0);
        EXPECT_LT(at.x, 70.0 + 85.0);
        EXPECT_GT(at.y, 10.0 - 37.5);
        EXPECT_LT(at.y, 10.0 + 37.5);
        if (p.text.rfind(L"ПК3+", 0) == 0)
            endLabel = p.text;
        else if (p.text.rfind(L"ПК", 0) == 0 && p.text.find(L'+') == std::wstring::npos)
        {
            marks.push_back(p.text);
            // The text's first point is its baseline's start (the text's position, 2 from the
            // line) or its box's corner, up to a third of its height from it.
            AcGePoint3d closest;
            ASSERT_EQ(route.getClosestPointTo(AcGePoint3d(at.x, at.y, 0.0), closest), Acad::eOk);
            EXPECT_NEAR(closest.distanceTo(AcGePoint3d(at.x, at.y, 0.0)), 2.0, p.height / 3.0 + 1e-9);
        }
    }
    EXPECT_EQ(marks, (std::vector<std::wstring>{L"ПК1", L"ПК2", L"ПК3"}));
    EXPECT_EQ(endLabel, L"ПК3+2");

    const QImage picture = render(*net, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, AcGsView::k2DOptimized);
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("network-plan")).isEmpty());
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
    // The pipes in space: what is drawn between the pipe bottoms (100 falling 0.01 per unit to
    // about 98.48 at the end) and their tops (0.6 above) runs the whole length of the line.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(&m_db);
    context.draw(net.get());
    vdhost::setViewState(previous);
    EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("network-3d")).isEmpty());
    double low = 1e300;
    double high = -1e300;
    for (const vdhost::GiPrimitive& p : list)
        for (const AcGePoint3d& point : p.points)
            if (point.z > 98.4 && point.z < 100.7)
            {
                low = std::min(low, point.x);
                high = std::max(high, point.x);
            }
    EXPECT_LT(low, 1.0);
    EXPECT_GT(high, 139.0);
    EXPECT_EQ(net->is2dMode(), 0);
}
} // namespace
} // namespace vdDbNetPictureTest
