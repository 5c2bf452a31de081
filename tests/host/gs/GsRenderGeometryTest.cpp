#include "GsTestSupport.h"
#include "TestPicture.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiViewport.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiPrimitive.h"
#include "gs/AcGsNode.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gsRenderGeometryTest
{
namespace
{
constexpr QRgb kBackground = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

// The picture pixel of a world point in a plan view of the scene below (200 x 100 pixels,
// target at the origin, 2 pixels per unit), worked out by hand.
QPoint scenePixel(double x, double y)
{
    return QPoint(int(std::floor(100.0 + 2.0 * x)), int(std::floor(100.0 - (50.0 + 2.0 * y))));
}

struct TextCase
{
    const wchar_t* typeface; // empty: the line font txt
    double angle;
    const char* name;
};

class GsTextRender : public ::testing::TestWithParam<TextCase>
{
};

// A text is drawn in its colour inside the box the display list recorded for it, and nowhere
// else, whatever its font and direction.
TEST_P(GsTextRender, TextFillsItsRecordedBoxOnly)
{
    const TextCase& param = GetParam();
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable text;
    text.colorIndex = 1;
    text.onWorldDraw = [&](AcGiWorldDraw* draw)
    {
        AcGiTextStyle style;
        style.setTextSize(9.0);
        if (*param.typeface != L'\0')
            style.setFont(param.typeface, false, false, 0, 0);
        const AcGeVector3d direction(std::cos(param.angle), std::sin(param.angle), 0.0);
        draw->geometry().text(AcGePoint3d(-20, -10, 0), AcGeVector3d::kZAxis, direction, L"Road%%d 7", -1, false,
                              style);
    };
    scene.view->add(&text, scene.model);
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("text-") + QString::fromLatin1(param.name));

    const vdhost::GiDisplayList& list = scene.model->node(&text)->displayList();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].kind, vdhost::GiPrimitive::kText);
    QPolygonF box;
    for (const AcGePoint3d& corner : list[0].points)
        box << QPointF(100.0 + 2.0 * corner.x, 100.0 - (50.0 + 2.0 * corner.y));
    double area = 0.0; // of the box, by the shoelace formula
    for (int i = 0; i < box.size(); ++i)
        area += box[i].x() * box[(i + 1) % box.size()].y() - box[(i + 1) % box.size()].x() * box[i].y();
    area = std::fabs(area) / 2.0;
    int inside = 0, outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QRgb colour = picture.pixel(x, y);
            if (colour == kBackground)
                continue;
            ASSERT_TRUE(qGreen(colour) == 0 && qBlue(colour) == 0) << x << "," << y;
            // Pixels touching the box count as inside (antialiased edges).
            const QRectF pixel(x - 1.0, y - 1.0, 3.0, 3.0);
            (box.intersects(QPolygonF(pixel)) ? inside : outside)++;
        }
    EXPECT_GT(inside, int(area / 10));
    EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Fonts, GsTextRender,
                         ::testing::Values(TextCase{L"", 0.0, "txt"},
                                           TextCase{L"", std::numbers::pi / 6, "txt-turned"},
                                           TextCase{L"Arial", 0.0, "arial"},
                                           TextCase{L"Times New Roman", std::numbers::pi / 2, "times-upwards"}),
                         [](const ::testing::TestParamInfo<TextCase>& info)
                         {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

TEST(GsRenderGeometry, XlinesAndRaysCrossTheViewport)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable lines;
    lines.colorIndex = 1;
    lines.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        draw->subEntityTraits().setLineWeight(AcDb::kLnWt211);
        // A ray to the right along y = 15; an xline straight up and down through x = -30.
        draw->geometry().ray(AcGePoint3d(0, 15, 0), AcGePoint3d(1, 15, 0));
        draw->geometry().xline(AcGePoint3d(-30, 0, 0), AcGePoint3d(-30, 1, 0));
    };
    scene.view->add(&lines, scene.model);
    const QImage picture = scene.picture();
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(45, 15)), kRed);
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(10, 15)), kRed);
    EXPECT_EQ(picture.pixel(scenePixel(-10, 15)), kBackground);
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-30, 24)), kRed);
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-30, -24)), kRed);
}

TEST(GsRenderGeometry, ClipBoundariesTheDisplayListCarriesCutCurvesAndFills)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable clipped;
    clipped.colorIndex = 1;
    clipped.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        // Only what lies left of x = 0 (and between y = -20 and 20) shows.
        AcGiClipBoundary boundary;
        boundary.m_vNormal = AcGeVector3d::kZAxis;
        boundary.m_aptPoints.append(AcGePoint2d(-40, -20));
        boundary.m_aptPoints.append(AcGePoint2d(0, 20));
        draw->geometry().pushClipBoundary(&boundary);
        draw->subEntityTraits().setLineWeight(AcDb::kLnWt211);
        draw->geometry().circle(AcGePoint3d(-10, 0, 0), 15, AcGeVector3d::kZAxis);
        const AcGePoint3d square[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        draw->geometry().polygon(4, square);
        draw->geometry().popClipBoundary();
    };
    scene.view->add(&clipped, scene.model);
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("clipped"));
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-25, 0)), kRed);     // the circle's left
    EXPECT_EQ(picture.pixel(scenePixel(5, 0)), kBackground);              // its right, cut
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-2.5, 2.5)), kRed);  // the square's left half
    EXPECT_EQ(picture.pixel(scenePixel(2.5, 2.5)), kBackground);          // its right half, cut
    // Lines end flat where a boundary cut them.
    EXPECT_EQ(picture.pixel(scenePixel(0.75, 5)), kBackground);
}

// A mask is filled in the device's background over what was drawn before it, without an
// outline, whatever its colour trait; on a white background it is white.
// A line drawn with a thickness stands up as a wall in a side view; in plan it stays a line.
TEST(GsRenderGeometry, AThicknessExtrudesAlongTheNormalOutsidePlan)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable wall;
    wall.colorIndex = 1;
    wall.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        draw->subEntityTraits().setThickness(10.0);
        const AcGePoint3d line[2] = {{-20, 0, 0}, {20, 0, 0}};
        draw->geometry().polyline(2, line);
        draw->subEntityTraits().setThickness(0.0);
    };
    scene.view->add(&wall, scene.model);
    QImage picture = scene.picture();
    EXPECT_EQ(picture.pixel(scenePixel(0, 5)), kBackground) << "plan";
    // Looking north: x to the right, z up, the same scale.
    scene.view->setView(AcGePoint3d(0, -1, 0), AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 100, 50);
    picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("thickness-side"));
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(0, 5)), kRed);
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-15, 8)), kRed);
    EXPECT_EQ(picture.pixel(scenePixel(0, 15)), kBackground);
    EXPECT_EQ(picture.pixel(scenePixel(25, 5)), kBackground);
}

// A circle drawn with a thickness stands up as a cylinder: seen from the side it covers the
// band of its diameter up to the thickness.
TEST(GsRenderGeometry, ACircleWithAThicknessIsACylinderOutsidePlan)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable pipe;
    pipe.colorIndex = 1;
    pipe.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        draw->subEntityTraits().setThickness(10.0);
        draw->geometry().circle(AcGePoint3d(0, 0, 0), 5.0, AcGeVector3d::kZAxis);
        draw->subEntityTraits().setThickness(0.0);
    };
    scene.view->add(&pipe, scene.model);
    scene.view->setView(AcGePoint3d(0, -1, 0), AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 100, 50);
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("thickness-cylinder"));
    // The band between the silhouette's sides at x = -5 and 5, from z 0 to 10.
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(-4, 5)), kRed);
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(3, 8)), kRed);
    EXPECT_EQ(picture.pixel(scenePixel(0, 15)), kBackground);
    EXPECT_EQ(picture.pixel(scenePixel(10, 5)), kBackground);
}

TEST(GsRenderGeometry, MasksFillInTheBackgroundColour)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable masked;
    masked.colorIndex = 1;
    masked.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        const AcGePoint3d red[4] = {{-30, -15, 0}, {30, -15, 0}, {30, 15, 0}, {-30, 15, 0}};
        draw->geometry().polygon(4, red);
        auto* own = dynamic_cast<vdhost::GiDisplayTraits*>(&draw->subEntityTraits());
        ASSERT_NE(own, nullptr);
        own->setBackgroundFill(true);
        const AcGePoint3d mask[4] = {{-10, -5, 0}, {10, -5, 0}, {10, 5, 0}, {-10, 5, 0}};
        draw->geometry().polygon(4, mask);
        own->setBackgroundFill(false);
    };
    scene.view->add(&masked, scene.model);
    for (const QRgb background : {kBackground, QRgb(0xFFFFFFFF)})
    {
        const auto channel = [](int value) { return static_cast<unsigned char>(value); };
        scene.device->setBackgroundColor(
            AcGsColor{channel(qRed(background)), channel(qGreen(background)), channel(qBlue(background)), 0});
        const QImage picture = scene.picture();
        vdtest::savePicture(picture, background == kBackground ? QStringLiteral("mask-black")
                                                               : QStringLiteral("mask-white"));
        EXPECT_EQ(picture.pixel(scenePixel(0, 0)), background);
        EXPECT_EQ(picture.pixel(scenePixel(9, 4)), background);
        EXPECT_PRED2(nearColor, picture.pixel(scenePixel(20, 0)), kRed);
        // No outline around the mask: red stays red next to its edge.
        EXPECT_PRED2(nearColor, picture.pixel(scenePixel(11, 0)), kRed);
    }
}

TEST(GsRenderGeometry, ADeepZoomCutsWhatReachesFarBeyondThePicture)
{
    // 20000 pixels per unit: the square and the line reach billions of pixels beyond the
    // picture.
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 0.01, 0.005);
    GsTestDrawable far;
    far.colorIndex = 5;
    far.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        const AcGePoint3d square[4] = {{-1000, -1000, 0}, {1000, -1000, 0}, {1000, 1000, 0}, {-1000, 1000, 0}};
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        draw->geometry().polygon(4, square);
        draw->subEntityTraits().setFillType(kAcGiFillNever);
        draw->subEntityTraits().setColor(1);
        draw->subEntityTraits().setLineWeight(AcDb::kLnWt211);
        const AcGePoint3d line[3] = {{-1e6, 0, 0}, {0, 0, 0}, {1e6, 0, 0}};
        draw->geometry().polyline(3, line);
    };
    scene.view->add(&far, scene.model);
    const QImage picture = scene.picture();
    EXPECT_PRED2(nearColor, picture.pixel(10, 10), 0xFF0000FF);
    EXPECT_PRED2(nearColor, picture.pixel(190, 90), 0xFF0000FF);
    for (const int x : {0, 100, 199})
    {
        EXPECT_PRED2(nearColor, picture.pixel(x, 49), kRed) << x;
        EXPECT_PRED2(nearColor, picture.pixel(x, 50), kRed) << x;
    }
}

TEST(GsRenderGeometry, PerspectiveEnlargesWhatIsNearerAndCutsWhatIsBehindTheCamera)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    scene.view->setView(AcGePoint3d(0, 0, 20), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 100, 50,
                        AcGsView::kPerspective);
    GsTestDrawable near;
    near.colorIndex = 1;
    near.onWorldDraw = [](AcGiWorldDraw* draw)
    {
        // A square of half size 5 halfway to the camera: it shows with half size 10.
        const AcGePoint3d square[4] = {{-5, -5, 10}, {5, -5, 10}, {5, 5, 10}, {-5, 5, 10}};
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        draw->geometry().polygon(4, square);
        draw->subEntityTraits().setFillType(kAcGiFillNever);
        // A line from the target past the camera: only the part in front of it shows.
        const AcGePoint3d through[2] = {{0, -20, 0}, {0, -20, 40}};
        draw->geometry().polyline(2, through);
    };
    scene.view->add(&near, scene.model);
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("perspective"));
    EXPECT_PRED2(nearColor, picture.pixel(scenePixel(8, 8)), kRed);
    EXPECT_EQ(picture.pixel(scenePixel(12, 0)), kBackground);
    // The line's start at the target lies at (0, -20).
    EXPECT_GT(qRed(picture.pixel(scenePixel(0, -20))) + qRed(picture.pixel(scenePixel(-0.5, -20))), 100);
}

TEST(GsRenderGeometry, ByBlockTakesTheColourOfTheReference)
{
    AcDbDatabase db;
    AcDbObjectId blockId;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"MARK");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0));
        line->setColorIndex(0);
        line->setLineWeight(AcDb::kLnWt211);
        AcDbObjectId lineId;
        ASSERT_EQ(block->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        block->close();
        table->close();
    }
    AcDbObjectId referenceId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
        auto* reference = new AcDbBlockReference(AcGePoint3d(0, 10.25, 0), blockId);
        reference->setColorIndex(1);
        ASSERT_EQ(model->appendAcDbEntity(referenceId, reference), Acad::eOk);
        reference->close();
    }
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(referenceId, AcDb::kForRead);
        scene.view->add(reference.object(), scene.model);
    }
    EXPECT_PRED2(nearColor, scene.picture().pixel(scenePixel(0, 10.25)), kRed);
    // The block by itself draws ByBlock in the foreground colour.
    AcGsModel* second = scene.manager->createAutoCADModel();
    {
        AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
        scene.view->eraseAll();
        scene.view->add(block.object(), second);
    }
    EXPECT_PRED2(nearColor, scene.picture().pixel(scenePixel(0, 0.25)), 0xFFFFFFFF);
    scene.manager->destroyAutoCADModel(second);
    EXPECT_TRUE(scene.view->drawables().empty());
}
} // namespace

namespace
{
TEST(GsRenderGeometry, DrawablesSeeTheViewportIdTheViewWasMadeWith)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    AcGsClientViewInfo info;
    info.viewportId = 42;
    AcGsView* view = scene.manager->getGSClassFactory()->createView(&info);
    scene.device->add(view);
    Adesk::ULongPtr seen = 0;
    GsTestDrawable probe;
    probe.onViewportDraw = [&](AcGiViewportDraw* draw) { seen = draw->viewport().viewportId(); };
    view->add(&probe, scene.model);
    scene.device->update();
    EXPECT_EQ(seen, 42u);
    scene.manager->getGSClassFactory()->deleteView(view);
    EXPECT_EQ(scene.device->numViews(), 1);
}
} // namespace
} // namespace gsRenderGeometryTest
