/*
 * Draws small scenes into a 200 x 100 picture and compares chosen pixels with positions worked out
 * by hand. Test drawables or database entities are added to a view together with a model. The
 * model caches what they draw, the device's update turns that into an image, and planPixel says
 * where a world point should land in it. Further cases check when the cache is kept or renewed,
 * how drawables, models and views let go of one another, and how layers, linetypes and widgets
 * affect the result. Most probes allow near colours because of antialiasing, while background
 * probes ask for an exact match.
 */
#include "GsTestSupport.h"
#include "TestPicture.h"

#include "db/AcDbArc.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "gi/AcGiViewport.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiViewportGeometry.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiPrimitive.h"
#include "gs/AcGsNode.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace gsRenderTest
{
namespace
{
// The colours that the colour indices 1, 2, 3, 5 and 6 used below should give: red, yellow, green,
// blue and magenta. Black is the background wherever a test sets no other.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kMagenta = 0xFFFF00FF;
// 2.11 mm: eight pixels wide at 96 pixels per inch, so a pixel at a line's centre has the
// line's own colour whatever the antialiasing does at its edges.
constexpr AcDb::LineWeight kThick = AcDb::kLnWt211;

// The picture pixel of a world point in a plan view of a 200 x 100 device, worked out by hand:
// the target at device point (100, 50), `scale` pixels per unit, rows counted from the top.
QPoint planPixel(double x, double y, const AcGePoint3d& target = AcGePoint3d::kOrigin, double scale = 2.0)
{
    // Example: with the default target and scale, world (12, 6) gives device (124, 62).
    const double deviceX = 100.0 + scale * (x - target.x);
    const double deviceY = 50.0 + scale * (y - target.y);
    // Device y grows upwards and picture rows grow downwards, hence the 100 - deviceY: device
    // (124, 62) is picture pixel (124, 38). Flooring picks the pixel that contains the point.
    return QPoint(int(std::floor(deviceX)), int(std::floor(100.0 - deviceY)));
}

QRgb pixelAt(const QImage& image, const QPoint& p)
{
    return image.pixel(p);
}

// A square drawn filled by a test drawable.
void fillSquare(AcGiWorldDraw* draw, double x0, double y0, double size)
{
    // The corners run counterclockwise from the lower left one, (x0, y0), so the square's centre
    // lies at x0 + size / 2 and y0 + size / 2.
    const AcGePoint3d corners[4] = {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    draw->geometry().polygon(4, corners);
}

// Gives each test its own database with one layer in magenta, and a helper that puts entities into
// model space. The id in walls is valid once SetUp has run, so tests can assign the layer by id or
// open it later.
struct GsDrawingFixture : ::testing::Test
{
    AcDbDatabase db;
    AcDbObjectId walls;

    void SetUp() override
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"Walls");
        AcCmColor magenta;
        magenta.setColorIndex(6);
        layer->setColor(magenta);
        // Adding the record is what fills in walls. Both the record and the table stay open until
        // closed, and later opens of them depend on that.
        ASSERT_EQ(table->add(walls, layer), Acad::eOk);
        layer->close();
        table->close();
    }

    // Appends a newly allocated entity to model space and returns its id. The database owns the
    // entity from then on, so callers do not delete it and reopen it through the id if they need
    // it again. Colour 256 means ByLayer. The default weight is thick enough for pixel probes.
    AcDbObjectId add(AcDbEntity* entity, Adesk::UInt16 color, AcDb::LineWeight weight = kThick)
    {
        AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns an id.
        EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        entity->setColorIndex(color);
        entity->setLineWeight(weight);
        entity->close();
        return id;
    }
};

TEST(GsRender, AnEmptyViewShowsTheBackgroundOnly)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    scene.device->setBackgroundColor(AcGsColor{30, 60, 90, 0});
    AcGsDCRect updated;
    scene.device->update(&updated);
    // Both corners of the rectangle belong to it, so a full update of 200 x 100 pixels ends at
    // (199, 99) and not at (200, 100).
    EXPECT_EQ(updated, AcGsDCRect(AcGsDCPoint(0, 0), AcGsDCPoint(199, 99)));
    const QImage picture = scene.device->image();
    ASSERT_EQ(picture.size(), QSize(200, 100));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), qRgb(30, 60, 90)) << x << "," << y;
    // Nothing to redraw the second time.
    EXPECT_TRUE(scene.device->isValid());
    // The same rectangle is passed again while it still holds the full area, so a null result
    // shows that update resets it when there is nothing to draw.
    scene.device->update(&updated);
    EXPECT_TRUE(updated.isNull());
}

TEST_F(GsDrawingFixture, PlainEntitiesOfABlockDrawWhereTheViewPutsThem)
{
    add(new AcDbLine(AcGePoint3d(-40, 10, 0), AcGePoint3d(40, 10, 0)), 1);
    // Angles 0 to pi give the upper half of a circle of radius 15: its top is at (0, 15), its ends
    // are at (-15, 0) and (15, 0), and nothing is drawn at (0, -15).
    add(new AcDbArc(AcGePoint3d(0, 0, 0), 15, 0, std::numbers::pi), 3);
    auto* byLayer = new AcDbLine(AcGePoint3d(-40, -5, 0), AcGePoint3d(-10, -5, 0));
    // The layer is set before add closes the entity; with colour 256 the line then has no colour
    // of its own and must show the layer's magenta.
    byLayer->setLayer(walls);
    add(byLayer, 256);
    auto* hatch = new AcDbHatch;
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    AcGePoint2dArray square;
    for (const AcGePoint2d& p : {AcGePoint2d(20, -20), AcGePoint2d(35, -20), AcGePoint2d(35, -5), AcGePoint2d(20, -5)})
        square.append(p);
    ASSERT_EQ(hatch->appendLoop(AcDbHatch::kExternal, square, AcGeDoubleArray()), Acad::eOk);
    add(hatch, 5);
    add(new AcDbText(AcGePoint3d(-45, -20, 0), L"AB", db.textstyle(), 8), 2);

    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // The whole model space record goes in as one drawable, so all the entities above end up in
    // the display list of a single node, which is looked up below by this same pointer.
    ASSERT_TRUE(scene.view->add(model, scene.model));
    model->close();
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("plain-entities"));

    // The line along y = 10, the top and the left end of the half circle, the ByLayer line in
    // its layer's magenta, the middle of the solid hatch; below the half circle, right of the
    // hatch and far off nothing.
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(0, 10)), kRed);
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(-30, 10)), kRed);
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(0, 15)), kGreen);
    // Half a unit above the arc's end at (-15, 0), so that the probe lies beside the curve and not
    // past its end: device (70, 51), picture pixel (70, 49).
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(-15, 0.5)), kGreen);
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(-25, -5)), kMagenta);
    EXPECT_PRED2(nearColor, pixelAt(picture, planPixel(27.5, -12.5)), kBlue);
    EXPECT_EQ(pixelAt(picture, planPixel(0, -15)), kBlack);
    // The hatch ends at x = 35, so x = 38 is six pixels to the right of its edge, clear of any
    // antialiasing.
    EXPECT_EQ(pixelAt(picture, planPixel(38, -12.5)), kBlack);
    EXPECT_EQ(pixelAt(picture, planPixel(45, 20)), kBlack);

    // The text: yellow inside the box the display list recorded, nothing outside it.
    const AcGsNode* node = scene.model->node(model);
    ASSERT_NE(node, nullptr);
    const vdhost::GiPrimitive* text = nullptr;
    // The list also holds the lines, the arc and the hatch, so the text is found by its kind. The
    // loop would keep the last match, but only one text was added.
    for (const vdhost::GiPrimitive& primitive : node->displayList())
        if (primitive.kind == vdhost::GiPrimitive::kText)
            text = &primitive;
    ASSERT_NE(text, nullptr);
    // Points 0 and 2 are used as opposite corners of the text's box. Rows count downwards, so the
    // upper right corner supplies the rectangle's top and the lower left one its bottom.
    const QPoint lowerLeft = planPixel(text->points[0].x, text->points[0].y);
    const QPoint upperRight = planPixel(text->points[2].x, text->points[2].y);
    const QRect box = QRect(QPoint(lowerLeft.x(), upperRight.y()), QPoint(upperRight.x(), lowerLeft.y()));
    int inside = 0, outside = 0;
    // Six pixels around the box are searched as well, to catch text that spills over. Other
    // entities must stay out of this area, as their pixels would fail the colour check.
    const QRect textArea = box.adjusted(-6, -6, 6, 6);
    for (int y = textArea.top(); y <= textArea.bottom(); ++y)
        for (int x = textArea.left(); x <= textArea.right(); ++x)
        {
            const QRgb colour = picture.pixel(x, y);
            if (colour == kBlack)
                continue;
            // Yellow blended with black at an antialiased edge keeps red equal to green and blue
            // at zero, so every shade passes and a foreign colour does not.
            ASSERT_TRUE(qRed(colour) == qGreen(colour) && qBlue(colour) == 0) << x << "," << y;
            (box.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside)++;
        }
    // At least an eighth of the box has to be covered. Without this, a text that drew nothing
    // would pass the check for pixels outside.
    EXPECT_GT(inside, box.width() * box.height() / 8);
    EXPECT_EQ(outside, 0);
}

TEST(GsRender, ZoomAndPanMoveThePictureAsTheirMatricesSay)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable marker;
    marker.colorIndex = 5;
    // A 4 x 4 square around (12, 6).
    marker.onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, 10, 4, 4); };
    scene.view->add(&marker, scene.model);

    const auto markerPixel = [&](const QImage& picture, const QPoint& p) { return pixelAt(picture, p); };
    QImage picture = scene.picture();
    // Pins the helper to a number worked out by hand, so that an error in planPixel cannot hide an
    // equal error in the renderer.
    EXPECT_EQ(planPixel(12, 6), QPoint(124, 38));
    EXPECT_PRED2(nearColor, markerPixel(picture, planPixel(12, 6)), kBlue);

    // Zooming by 2 doubles the scale from 2 to 4 pixels per unit about the target: x becomes 100 +
    // 4 * 12 = 148, and the row becomes 100 - (50 + 4 * 6) = 26.
    scene.view->zoom(2.0);
    picture = scene.picture();
    EXPECT_EQ(planPixel(12, 6, AcGePoint3d::kOrigin, 4.0), QPoint(148, 26));
    EXPECT_PRED2(nearColor, markerPixel(picture, QPoint(148, 26)), kBlue);
    // At the new scale this pixel shows a point near (6, 3), outside the square that starts at
    // (10, 4).
    EXPECT_EQ(markerPixel(picture, QPoint(124, 38)), kBlack);

    // The preview control's pan: the mouse moved 40 pixels left, the view dollies by the
    // pixel offset through the viewing matrix and the inverse world-to-device matrix.
    const AcGeMatrix3d pixelsToEye = scene.view->viewingMatrix() * scene.view->worldToDeviceMatrix().inverse();
    scene.view->dolly(pixelsToEye * AcGeVector3d(40, 0, 0));
    picture = scene.picture();
    // The target has moved to x = 10, so the marker appears at 100 + 4 * (12 - 10) = 108, which is
    // 40 pixels left of where it was.
    EXPECT_EQ(planPixel(12, 6, AcGePoint3d(10, 0, 0), 4.0), QPoint(108, 26));
    EXPECT_PRED2(nearColor, markerPixel(picture, QPoint(108, 26)), kBlue);
    EXPECT_EQ(markerPixel(picture, QPoint(148, 26)), kBlack);
    vdtest::savePicture(picture, QStringLiteral("zoomed-and-panned"));
}

TEST(GsRender, CachedGraphicsLastUntilInvalidatedAndErasedDrawablesLeave)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable square;
    square.colorIndex = 1;
    square.onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, -5, -5, 10); };
    scene.view->add(&square, scene.model);
    const QPoint middle = planPixel(0, 0);

    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kRed);
    // The drawable changes without telling the model. Invalidating the view forces a new picture,
    // but it comes from the cached graphics: still red, and worldDraw has still run once.
    square.colorIndex = 3;
    scene.view->invalidate();
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kRed);
    EXPECT_EQ(square.worldDraws, 1);
    // The previous picture left the device valid, and invalidating nothing must keep it so.
    scene.model->invalidate(AcGsModel::kInvalidateNone);
    EXPECT_TRUE(scene.device->isValid());

    // Reporting the change to the model does both things the view's invalidate did not: it makes
    // the device out of date and has the drawable draw again, which the count of 2 confirms.
    scene.model->onModified(&square, nullptr);
    EXPECT_FALSE(scene.device->isValid());
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kGreen);
    EXPECT_EQ(square.worldDraws, 2);
    square.colorIndex = 2;
    scene.model->invalidate(AcGsModel::kInvalidateAll);
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kYellow);

    ASSERT_TRUE(scene.view->erase(&square));
    EXPECT_EQ(pixelAt(scene.picture(), middle), kBlack);
    // Erased from its database: the model takes it off the views.
    scene.view->add(&square, scene.model);
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kYellow);
    scene.model->onErased(&square, nullptr);
    EXPECT_TRUE(scene.view->drawables().empty());
    EXPECT_EQ(pixelAt(scene.picture(), middle), kBlack);
}

TEST(GsRender, ADrawableThatEndsWhileShownLeavesItsViewsAndItsModelsCache)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestScene other(200, 100, AcGePoint3d::kOrigin, 100, 50);
    const QPoint middle = planPixel(0, 0);
    // Allocated on the heap so that the test can end it while both scenes still show it. The
    // scenes and the other drawable live on to be checked.
    auto* square = new GsTestDrawable;
    square->colorIndex = 1;
    square->onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, -5, -5, 10); };
    GsTestDrawable stays;
    stays.colorIndex = 3;
    stays.onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, 20, -5, 10); };

    // The drawable holds the node of the model that first caches it, then another model's
    // while that one still caches it, then none.
    ASSERT_TRUE(scene.view->add(square, scene.model));
    ASSERT_TRUE(other.view->add(square, other.model));
    ASSERT_NE(scene.model->node(square), nullptr);
    // A drawable has room for one node, but two models now cache this one. The first keeps the
    // place until the drawable is erased there, and then the other model's node takes over.
    EXPECT_EQ(square->gsNode(), scene.model->node(square));
    ASSERT_TRUE(scene.view->erase(square));
    EXPECT_EQ(scene.model->node(square), nullptr);
    EXPECT_EQ(square->gsNode(), other.model->node(square));
    ASSERT_TRUE(other.view->erase(square));
    EXPECT_EQ(square->gsNode(), nullptr);

    // Shown in both views, the drawable ends: no view lists it, no model caches it, and the
    // next pictures are drawn without reading it.
    ASSERT_TRUE(scene.view->add(square, scene.model));
    ASSERT_TRUE(scene.view->add(&stays, scene.model));
    ASSERT_TRUE(other.view->add(square, other.model));
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), middle), kRed);
    EXPECT_PRED2(nearColor, pixelAt(other.picture(), middle), kRed);
    // Keeps the address for the lookups after the delete. It serves as a key there and must not be
    // dereferenced.
    const AcGiDrawable* gone = square;
    delete square;
    // Fatal on failure, because the next line reads element 0.
    ASSERT_EQ(scene.view->drawables().size(), 1u);
    EXPECT_EQ(scene.view->drawables()[0].drawable, &stays);
    EXPECT_TRUE(other.view->drawables().empty());
    EXPECT_EQ(scene.model->node(gone), nullptr);
    EXPECT_EQ(other.model->node(gone), nullptr);
    const QImage after = scene.picture();
    EXPECT_EQ(pixelAt(after, middle), kBlack);
    // The second square spans x from 20 to 30 and y from -5 to 5, so its centre is (25, 0). Its
    // green shows that removing one drawable left its neighbour in place.
    EXPECT_PRED2(nearColor, pixelAt(after, planPixel(25, 0)), kGreen);
    EXPECT_EQ(pixelAt(other.picture(), middle), kBlack);
    vdtest::savePicture(after, QStringLiteral("drawable-ended-while-shown"));

    // A model that ends first: its views let go of what they showed with it, and the drawable
    // holds no node of it.
    AcGsModel* brief = scene.manager->createAutoCADModel();
    GsTestDrawable shown;
    shown.onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, -5, -5, 10); };
    ASSERT_TRUE(scene.view->add(&shown, brief));
    EXPECT_EQ(shown.gsNode(), brief->node(&shown));
    scene.manager->destroyAutoCADModel(brief);
    EXPECT_EQ(shown.gsNode(), nullptr);
    // The one drawable left is the green square, which was added with the scene's own model and so
    // outlasts the brief one.
    EXPECT_EQ(scene.view->drawables().size(), 1u);
}

TEST(GsRender, ViewportDrawsFollowTheViewAndBoundingBoxModeDrawsBoxes)
{
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    GsTestDrawable marker;
    marker.colorIndex = 1;
    // Draws nothing here, so what shows can only come from the viewport draw below.
    marker.onWorldDraw = [](AcGiWorldDraw*) {};
    // A square of fixed pixel size at the view's target.
    marker.onViewportDraw = [](AcGiViewportDraw* draw)
    {
        AcGePoint3d target;
        draw->viewport().getCameraTarget(target);
        AcGePoint2d pixels;
        draw->viewport().getNumPixelsInUnitSquare(target, pixels);
        // Five pixels expressed in world units. At 2 pixels per unit that is 2.5 units, and after
        // the zoom by 3, at 6 pixels per unit, about 0.83, so the square covers 95 to 105 in
        // picture x both times.
        const double half = 5.0 / pixels.x;
        const AcGePoint3d corners[4] = {target + AcGeVector3d(-half, -half, 0), target + AcGeVector3d(half, -half, 0),
                                        target + AcGeVector3d(half, half, 0), target + AcGeVector3d(-half, half, 0)};
        draw->subEntityTraits().setFillType(kAcGiFillAlways);
        draw->geometry().polygon(4, corners);
    };
    scene.view->add(&marker, scene.model);
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), QPoint(100, 50)), kRed);
    EXPECT_PRED2(nearColor, pixelAt(scene.picture(), QPoint(104, 46)), kRed);
    EXPECT_EQ(pixelAt(scene.picture(), QPoint(106, 50)), kBlack);
    // Moves the target and changes the scale together. Graphics kept from the earlier view would
    // now lie far off to the left, so red in the middle shows that the viewport draw ran again for
    // the new view.
    scene.view->dolly(20, 0, 0);
    scene.view->zoom(3.0);
    const QImage moved = scene.picture();
    EXPECT_PRED2(nearColor, pixelAt(moved, QPoint(100, 50)), kRed);
    EXPECT_EQ(pixelAt(moved, QPoint(106, 50)), kBlack);

    // Bounding boxes: the square's outline only (in the foreground colour).
    scene.view->setMode(AcGsView::kBoundingBox);
    const QImage boxes = scene.picture();
    EXPECT_EQ(pixelAt(boxes, QPoint(100, 50)), kBlack);
    // The square's right edge is at x = 105, exactly between two pixel columns. The outline may
    // fall on either or be shared by both, so their red is added up.
    EXPECT_GT(qRed(pixelAt(boxes, QPoint(105, 50))) + qRed(pixelAt(boxes, QPoint(104, 50))), 200);
}

TEST_F(GsDrawingFixture, LinetypesDashLinesInWorldUnits)
{
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db.getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord;
    dashed->setName(L"HALVES");
    // The count comes first because the lengths are then set by index. A positive length is a dash
    // and a negative one a gap, and the pattern length is the sum of their sizes: 5 + 5 = 10
    // units.
    dashed->setNumDashes(2);
    dashed->setDashLengthAt(0, 5.0);
    dashed->setDashLengthAt(1, -5.0);
    dashed->setPatternLength(10.0);
    AcDbObjectId dashedId;
    ASSERT_EQ(table->add(dashedId, dashed), Acad::eOk);
    dashed->close();
    table->close();

    // The line starts at x = -50, the picture's left edge, so the pattern begins at pixel 0. With
    // y = 0.25 its centre runs through the middle of pixel row 49.
    auto* line = new AcDbLine(AcGePoint3d(-50, 0.25, 0), AcGePoint3d(50, 0.25, 0));
    line->setLinetype(dashedId);
    const AcDbObjectId lineId = add(line, 1);
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    AcDbLine* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, lineId, AcDb::kForRead), Acad::eOk);
    scene.view->add(open, scene.model);
    open->close();
    const QImage picture = scene.picture();
    vdtest::savePicture(picture, QStringLiteral("dashed-line"));
    // Dashes of 10 pixels from the left edge, gaps of 10 pixels between them.
    for (const int x : {5, 25, 45, 105, 185})
        EXPECT_PRED2(nearColor, picture.pixel(x, 49), kRed) << x;
    // One pattern takes 20 pixels: a dash from 0 to 9, then a gap from 10 to 19. The probes lie at
    // 5 and at 15 within it, as far as possible from the dash ends.
    for (const int x : {15, 35, 95, 175})
        EXPECT_EQ(picture.pixel(x, 49), kBlack) << x;
}

TEST_F(GsDrawingFixture, LayersOffOrFrozenInTheViewHideTheirEntities)
{
    auto* line = new AcDbLine(AcGePoint3d(-40, 0, 0), AcGePoint3d(40, 0, 0));
    line->setLayer(walls);
    add(line, 256);
    AcGsManager* manager = acgsGetGsManager();
    GsTestScene scene(200, 100, AcGePoint3d::kOrigin, 100, 50);
    // Made with true as its second argument, this view accepts freezing layers for itself. It
    // takes the place of the scene's view on the device, but that view still exists and is asked
    // to freeze the layer below.
    AcGsView* own = manager->getGSClassFactory()->createView(nullptr, true);
    scene.device->erase(scene.view);
    scene.device->add(own);
    own->setView(AcGePoint3d(0, 0, 1), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 100, 50);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    own->add(model, scene.model);
    model->close();
    const QPoint onLine = planPixel(0, 0.25);

    scene.device->update();
    EXPECT_PRED2(nearColor, scene.device->image().pixel(onLine), kMagenta);
    EXPECT_FALSE(scene.view->freezeLayer(walls)); // that view has no layers of its own
    ASSERT_TRUE(own->freezeLayer(walls));
    // No invalidate call comes between freezing or thawing and the update, so those calls
    // themselves must make the device redraw.
    scene.device->update();
    EXPECT_EQ(scene.device->image().pixel(onLine), kBlack);
    ASSERT_TRUE(own->thawLayer(walls));
    scene.device->update();
    EXPECT_PRED2(nearColor, scene.device->image().pixel(onLine), kMagenta);

    {
        // The block ends before the next update so that the pointer closes the layer, which is
        // open for write, before anything is drawn.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(walls, AcDb::kForWrite);
        layer->setIsOff(true);
    }
    // Here the layer itself changed and not the view's own setting, so the test asks for the
    // redraw. Only the view is invalidated; the model is not told to drop its graphics.
    own->invalidate();
    scene.device->update();
    EXPECT_EQ(scene.device->image().pixel(onLine), kBlack);
    manager->getGSClassFactory()->deleteView(own);
}

TEST(GsRender, AWidgetDeviceShowsTheSamePictureOnItsWidget)
{
    // Qt needs its application object before the first widget is constructed.
    gsTestApplication();
    QWidget widget;
    widget.resize(200, 100);
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADDevice(&widget);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->widget(), &widget);
    EXPECT_EQ(device->width(), 200);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    view->setView(AcGePoint3d(0, 0, 1), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 100, 50);
    GsTestDrawable square;
    square.colorIndex = 4;
    square.onWorldDraw = [](AcGiWorldDraw* draw) { fillSquare(draw, -10, -10, 20); };
    view->add(&square, model);
    device->update();

    // Grabbing renders the widget into a pixmap without showing it on screen. The conversion gives
    // opaque 32-bit pixels, so they can be compared directly with the constants and the device's
    // image.
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    vdtest::savePicture(shown, QStringLiteral("widget-device"));
    ASSERT_EQ(shown.size(), QSize(200, 100));
    EXPECT_PRED2(nearColor, shown.pixel(100, 50), 0xFF00FFFF);
    EXPECT_EQ(shown.pixel(10, 10), kBlack);
    EXPECT_EQ(shown.pixel(100, 50), device->image().pixel(100, 50));

    // The view, model and device were made by hand and are destroyed by hand, while the square and
    // the widget they refer to still exist.
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    // Without a widget no device is made, and the caller gets a null pointer.
    EXPECT_EQ(manager->createAutoCADDevice(nullptr), nullptr);
}
} // namespace
} // namespace gsRenderTest
