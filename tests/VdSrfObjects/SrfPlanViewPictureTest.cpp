// The terrain features as a user sees them in a plan view: design points of each board
// location, a grade marker, a fault with its side line and a surface boundary, drawn through the
// host's view renderer into a picture saved under the test pictures.

#include "../host/gs/GsTestSupport.h"
#include "SrfTestSupport.h"
#include "TestPicture.h"
#include "VdDbBoundary.h"
#include "VdDbBreakline.h"
#include "VdDbGradeMarker.h"
#include "VdDbRedPoint.h"
#include "vdobFunctions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace srfPlanViewPictureTest
{
namespace
{
using vdSrfTest::addVertices;
using vdSrfTest::SrfModuleTest;

class SrfPlanViewPictureTest : public SrfModuleTest
{
};

// The non-background pixels of a picture inside a box of world coordinates of the scene below.
int inkIn(const QImage& image, QRgb background, double x0, double y0, double x1, double y1)
{
    // 800 x 600 pixels for 100 x 75 units around (50, 30): 8 pixels per unit.
    const auto column = [](double x) { return static_cast<int>((x - 0.0) * 8.0); };
    const auto row = [](double y) { return static_cast<int>(600.0 - (y + 7.5) * 8.0); };
    int ink = 0;
    for (int py = std::max(0, row(y1)); py < std::min(600, row(y0)); ++py)
        for (int px = std::max(0, column(x0)); px < std::min(800, column(x1)); ++px)
            ink += image.pixel(px, py) != background ? 1 : 0;
    return ink;
}

TEST_F(SrfPlanViewPictureTest, DrawsDesignPointsAGradeMarkerAFaultAndABoundaryInPlan)
{
    gsTestApplication();
    vdobSetPrecision(2, &m_db);
    GsTestScene scene(800, 600, AcGePoint3d(50, 30, 0), 100, 75);

    std::vector<std::unique_ptr<AcDbEntity>> entities;
    const int colors[3] = {1, 3, 5};
    for (int board = 0; board < 3; ++board)
    {
        auto point = std::make_unique<VdDbRedPoint>();
        point->setPosition(AcGePoint3d(10 + 30 * board, 50, 0));
        point->setTextPosition(AcGePoint2d(14 + 30 * board, 52));
        point->setRedElevation(105.4 + board);
        point->setBlackElevation(104.95);
        point->setDescription(L"K1");
        point->setType(static_cast<Adesk::UInt8>(2 + board));
        point->setVisibilityMask(0x1F);
        point->setBoardLocation(static_cast<VdDbRedPoint::BoardLocation>(board));
        point->setRedElevationVisibility(1);
        AcCmColor red;
        red.setColorIndex(static_cast<Adesk::UInt16>(colors[board]));
        point->setRedElevationColor(red);
        point->setColorIndex(7);
        entities.push_back(std::move(point));
    }
    auto marker = std::make_unique<VdDbGradeMarker>(AcGePoint3d(50, 30, 0), 0.2, VdDbGradeMarker::kHeadForward, 25.0,
                                                    14.1, L"Standard", 2.6, 1, 2, L"EG", L"EG", 1);
    marker->setColorIndex(2);
    entities.push_back(std::move(marker));
    auto fault = std::make_unique<VdDbBreakline>(0);
    addVertices(*fault, {{5, 10, 100}, {40, 15, 101}, {90, 5, 102}});
    fault->setBreaklineType(VdDbBreakline::kFaultNegativeSide);
    fault->setColorIndex(4);
    entities.push_back(std::move(fault));
    auto boundary = std::make_unique<VdDbBoundary>(VdDbBoundary::kWithElevations);
    addVertices(*boundary, {{2, 0, 99}, {98, 0, 99}, {98, 65, 100}, {2, 65, 100}}, true);
    boundary->setColorIndex(6);
    entities.push_back(std::move(boundary));
    for (auto& entity : entities)
        ASSERT_TRUE(scene.view->add(entity.get(), scene.model));

    const QImage picture = scene.picture();
    const QString path = vdtest::savePicture(picture, QStringLiteral("srf-plan-view"));
    EXPECT_FALSE(path.isEmpty());
    const QRgb background = picture.pixel(799, 0);
    // Ink around each design point's label, along the grade marker and along the fault.
    for (int board = 0; board < 3; ++board)
        EXPECT_GT(inkIn(picture, background, 30 * board, 40, 30 * board + 30, 62), 50) << board;
    EXPECT_GT(inkIn(picture, background, 42, 26, 58, 34), 50);
    EXPECT_GT(inkIn(picture, background, 20, 10, 30, 16), 10);
    // Nothing where no feature stands.
    EXPECT_EQ(inkIn(picture, background, 60, 16, 85, 25), 0);

    for (auto& entity : entities)
        scene.view->erase(entity.get());
}
} // namespace
} // namespace srfPlanViewPictureTest
