// The pictures of the civil objects on a site: a building with two openings (porch, ticks,
// door line) and its blind area, stairs before its south door and a fence with a gate in front,
// in plan (SVG from the display list and a PNG rendered through
// the host's graphics system) and in 3-D (a PNG of a view from the south-west, where the
// building draws its walls and roof).

#include "StreetTestApplication.h"
#include "TestPicture.h"
#include "VdDb3dFence.h"
#include "VdDbBuilding.h"
#include "VdDbStairs.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "rx/AcRxDynamicLinker.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace civilObjectsPictureTest
{
namespace
{
AcCmColor indexColor(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// A 16 x 10 building on its wall axis, wall 0.5, three floors; a door with porch, ticks and door
// line in the south wall, a second door with a porch in the east wall; the blind area outside.
void buildSite(VdDbBuilding& building)
{
    AcDbPolyline outline;
    const AcGePoint2d corners[] = {{0, 0}, {16, 0}, {16, 10}, {0, 10}};
    for (unsigned i = 0; i < 4; ++i)
        outline.addVertexAt(i, corners[i]);
    outline.setClosed(true);
    building.setPolyline(&outline);
    building.setJustLine(VdDbBuilding::kJustLineAxis);
    building.setHouseWidth(0.5);
    building.setHouseColor(indexColor(1));
    building.setShowOtmostka(1);
    building.setOtmostkaType(VdDbBuilding::kOtmostkaPositive);
    building.setOtmostkaColor(indexColor(8));
    building.setFloorNum(3);
    building.setFloorHeight(2.8);
    building.setRoofColor(indexColor(30));
    building.addAperture(AcGePoint3d(6, 0, 0), AcGePoint3d(6, -5, 0), 1.6, VdDbBuilding::kJustApertureCenter, 1.2,
                         0.05, 2.2, indexColor(5), indexColor(3), 2.0, 3.0, 0.1, 0.4, 1, 1, 1);
    building.addAperture(AcGePoint3d(16, 6, 0), AcGePoint3d(20, 6, 0), 1.2, VdDbBuilding::kJustApertureCenter, 1.0,
                         0.05, 2.2, indexColor(5), indexColor(3), 1.5, 2.0, 0.1, 0.4, 1, 1, 0);
}

// Stairs of one flight of 6 steps climbing north to the south porch; a fence along y = -9 with
// a gate of 3 before the stairs.
void buildFront(VdDbStairs& stairs, VdDb3dFence& fence)
{
    stairs.setPosition(AcGePoint3d(6, -5.0, 0));
    stairs.setDirectionDeg(90.0);
    stairs.setStairsWidth(1.6);
    stairs.set(1, 6, 0.0);
    stairs.setColorIndex(4);
    fence.addVertexAt(0, AcGePoint3d(-6, -9, 0));
    fence.addVertexAt(1, AcGePoint3d(22, -9, 0));
    int ok = 0;
    fence.addGate(AcGePoint3d(6, -9, 0), 3.0, ok);
    fence.SetHeightFence(1.8);
    fence.setColorIndex(2);
}

struct Renderer
{
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = nullptr;
    AcGsView* view = nullptr;
    AcGsModel* model = nullptr;

    Renderer(int width, int height)
    {
        device = manager->createAutoCADOffScreenDevice();
        device->onSize(width, height);
        view = manager->getGSClassFactory()->createView();
        model = manager->createAutoCADModel();
        device->add(view);
    }
    ~Renderer()
    {
        view->eraseAll();
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
    }
    QImage render(const std::vector<AcGiDrawable*>& drawables)
    {
        for (AcGiDrawable* drawable : drawables)
            view->add(drawable, model);
        device->update();
        return device->image();
    }
};

class CivilObjectsPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vdcvtest::application();
        ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(m_db.get());
    }
    // Each load is given back, so the module's own tests still find it unloaded.
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        m_db.reset(); // its objects go before their classes
        acrxUnloadModule(L"VdCivObjects10.dbx");
    }

    std::unique_ptr<AcDbDatabase> m_db = std::make_unique<AcDbDatabase>();
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(CivilObjectsPictureTest, ABuildingWithTwoDoorsStairsAndAFenceWithAGateInPlanAndIn3d)
{
    VdDbBuilding building;
    buildSite(building);
    ASSERT_EQ(building.apertureCount(), 2);
    VdDbStairs stairs;
    VdDb3dFence fence;
    buildFront(stairs, fence);
    const std::vector<AcGiDrawable*> site = {&fence, &stairs, &building};

    vdhost::GiDisplayList list;
    {
        vdhost::GiDisplayContext context(list);
        context.setDatabase(m_db.get());
        for (AcGiDrawable* drawable : site)
            drawable->worldDraw(&context.worldDraw());
    }
    const std::string svgPath = (vdtest::pictureFolder() + QStringLiteral("/civil-objects-plan.svg")).toStdString();
    {
        std::ofstream svg(svgPath);
        vdhost::writeSvg(list, svg);
    }
    EXPECT_GT(std::ifstream(svgPath).rdbuf()->in_avail(), 0);

    // Plan: 600 x 450 pixels over 32 x 24 units about (8, 1): 18.75 pixels per unit, y up.
    {
        Renderer renderer(600, 450);
        const AcGePoint3d target(8, 1, 0);
        renderer.view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, 32, 24);
        const QImage plan = renderer.render(site);
        EXPECT_FALSE(vdtest::savePicture(plan, QStringLiteral("civil-objects-plan")).isEmpty());
        // The wall (colour 1, red) crosses x = 12 on the south side (its faces within 0.25).
        const double scale = 600.0 / 32.0;
        bool red = false;
        for (int dy = -10; dy <= 10 && !red; ++dy)
        {
            const QColor c = plan.pixelColor(int(300 + (12 - 8) * scale), int(225 + (1 - 0) * scale) + dy);
            red = c.red() > 160 && c.green() < 96 && c.blue() < 96;
        }
        EXPECT_TRUE(red);
    }

    // 3-D: the view direction of the editor decides what the building draws.
    const vdhost::EdViewState plan = vdhost::viewState();
    vdhost::EdViewState view = plan;
    view.viewDir = AcGeVector3d(-1, -2, 1.5);
    ASSERT_TRUE(vdhost::setViewState(view));
    {
        Renderer renderer(600, 450);
        const AcGePoint3d target(8, 1, 3);
        renderer.view->setView(target + view.viewDir, target, AcGeVector3d::kZAxis, 40, 30);
        const QImage picture = renderer.render(site);
        EXPECT_FALSE(vdtest::savePicture(picture, QStringLiteral("civil-objects-3d")).isEmpty());
        ASSERT_GE(building.explodeEntityCount(), 1);
        const auto* wall = AcDbPolyline::cast(building.explodeEntityAt(0));
        ASSERT_NE(wall, nullptr);
        EXPECT_NEAR(wall->thickness(), 8.4, 1e-12) << "the 3-D pass drew the walls";
    }
    ASSERT_TRUE(vdhost::setViewState(plan));
}
} // namespace
} // namespace civilObjectsPictureTest
