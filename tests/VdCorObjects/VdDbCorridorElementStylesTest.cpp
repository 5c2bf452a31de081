// The corridor point, link and shape styles: their components and defaults, the markers of
// every base type and additional form against hand-computed geometry (sizes by each size
// type, rotation, the cross on the diagonals, nothing for size 0 or a size type without a
// rule), the link's and the shape's linetype and hatch scaling by a section view, the shape's
// outline and hatch, copying and filing (round trips, a newer version, a negative size, lists
// no writer made, refused reads).

#include "CorridorDrawingTest.h"
#include "RefusedReads.h"

#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbSectionView.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcArray.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayTraits.h"
#include "vdstRoundFunctions.h"

#include <cmath>
#include <functional>
#include <string>
#include <numbers>
#include <vector>

namespace vdDbCorridorElementStylesTest
{
namespace
{
using vdhost::GiPrimitive;

// A style whose protected lists a test cuts, as a damaged record would leave them.
template <class Style> struct Shaped : Style
{
    Shaped& keep(int count)
    {
        for (AcArray<VdRsDisplayStyle*>* list : {&this->m_arrDisplayStyles2d, &this->m_arrDisplayStyles3d})
            while (list->length() > count)
            {
                delete list->last();
                list->removeLast();
            }
        return *this;
    }
};

std::vector<std::uint8_t> filed(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The smallest box around the points of the primitives.
struct Box
{
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    void add(const GiPrimitive& primitive)
    {
        for (const AcGePoint3d& p : primitive.points)
        {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
};

class ElementStylesTest : public CorridorDrawingTest
{
protected:
    // The point style's marker drawn at the position into a fresh display list.
    vdhost::GiDisplayList drawPoint(const VdDbCorridorPointStyle& style, const AcGePoint3d& position) const
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        // Fine enough that a sampled ellipse reaches its extremes within the tests' tolerance.
        context.setDeviation(1e-7);
        style.drawPoint(&context.worldDraw(), position);
        return list;
    }
};

void expectPoint(const AcGePoint3d& actual, double x, double y, double z, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
    EXPECT_NEAR(actual.z, z, 1e-9) << what;
}

// The stroke's two ends, in either order.
void expectStroke(const GiPrimitive& stroke, const AcGePoint3d& a, const AcGePoint3d& b, const char* what)
{
    ASSERT_EQ(stroke.kind, GiPrimitive::kPolyline) << what;
    ASSERT_EQ(stroke.points.size(), 2u) << what;
    const bool forward = stroke.points[0].distanceTo(a) < 1e-9 && stroke.points[1].distanceTo(b) < 1e-9;
    const bool backward = stroke.points[0].distanceTo(b) < 1e-9 && stroke.points[1].distanceTo(a) < 1e-9;
    EXPECT_TRUE(forward || backward) << what << ": (" << stroke.points[0].x << ", " << stroke.points[0].y
                                     << ") - (" << stroke.points[1].x << ", " << stroke.points[1].y << ")";
}
} // namespace

// Each style's components by index in both lists, and the point style's marker defaults.
TEST_F(ElementStylesTest, NewStylesHaveTheirComponentsAndDefaults)
{
    const VdDbCorridorPointStyle point;
    const VdDbCorridorLinkStyle link;
    const VdDbCorridorShapeStyle shape;
    struct Row
    {
        const VdDbObjectStyle* style;
        std::vector<std::pair<const wchar_t*, int>> components;
        int hatches;
    };
    const Row rows[] = {{&point, {{L"Точка", 1}}, 0},
                        {&link, {{L"Звено", 1}}, 0},
                        {&shape, {{L"Граница фигуры", 1}, {L"Площадь фигуры", 0}}, 1}};
    for (const Row& row : rows)
    {
        ASSERT_EQ(row.style->displayStyle2dCount(), static_cast<int>(row.components.size()));
        ASSERT_EQ(row.style->displayStyle3dCount(), static_cast<int>(row.components.size()));
        for (size_t i = 0; i < row.components.size(); ++i)
            for (const VdRsDisplayStyle* component :
                 {row.style->displayStyle2dAt(static_cast<int>(i)), row.style->displayStyle3dAt(static_cast<int>(i))})
            {
                EXPECT_EQ(component->name(), CString(row.components[i].first));
                EXPECT_EQ(component->visible(), row.components[i].second);
            }
        ASSERT_EQ(row.style->displayHatchStyle2dCount(), row.hatches);
        ASSERT_EQ(row.style->displayHatchStyle3dCount(), row.hatches);
    }
    for (const VdRsDisplayHatchStyle* hatch : {shape.displayHatchStyle2dAt(0), shape.displayHatchStyle3dAt(0)})
    {
        EXPECT_EQ(hatch->name(), CString(L"Площадь фигуры"));
        EXPECT_EQ(hatch->hatchName(), CString(L"SOLID"));
        EXPECT_EQ(hatch->type(), AcDbHatch::kPreDefined);
    }
    EXPECT_EQ(point.markerType(), VdCr::kMarkerDot);
    EXPECT_EQ(point.additionalMarkerType(), 2);
    EXPECT_EQ(point.markerRotationType(), 0);
    EXPECT_EQ(point.markerRotation(), 0.0);
    EXPECT_EQ(point.useIndividualMarkerRotation(), 0);
    EXPECT_EQ(point.markerSizeType(), VdCr::kMarkerSizeOutputScale);
    EXPECT_EQ(point.markerSize(), 0.02);
    EXPECT_EQ(point.markerScale().sx, 1.0);
    EXPECT_EQ(point.markerScale().sy, 1.0);
    EXPECT_EQ(point.markerForm(), VdCr::kMarkerFormDrawn);
    EXPECT_TRUE(point.markerBlock().isNull());
    // In a plan view the accessors for the view reach the plan list.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_EQ(point.displayMarker(&context.worldDraw()), point.display2dMarker());
    EXPECT_EQ(point.displayView3d(&context.worldDraw()), point.display2dView3d());
    EXPECT_EQ(point.display3dView3d(), point.displayStyle3dAt(0));
    EXPECT_EQ(link.displayView3d(&context.worldDraw()), link.display2dView3d());
    EXPECT_EQ(shape.displayArea(&context.worldDraw()), shape.displayStyle2dAt(1));
    EXPECT_EQ(shape.displayHatchArea(&context.worldDraw()), shape.displayHatchStyle2dAt(0));
}

// Size type 3 with scale (2, 1, 1) and size 1 gives w = 2 and h = 1: a plus 2 wide and 1 high,
// a square from (-2, -1) to (2, 1) and an ellipse of semi-axes 2 and 1, all around the
// position at its elevation.
TEST_F(ElementStylesTest, ScaledMarkersReachHalfTheSizeWithStrokesAndTheFullSizeWithSquareAndEllipse)
{
    VdDbCorridorPointStyle style;
    style.setMarkerType(VdCr::kMarkerPlus);
    style.setAdditionalMarkerType(VdCrMarker::kAdditionalSquare | VdCrMarker::kAdditionalCircle);
    style.setMarkerSizeType(VdCr::kMarkerSizeScaled);
    style.setMarkerSize(1.0);
    style.setMarkerScale(2.0, 1.0, 7.0);
    const AcGePoint3d at(10.0, 20.0, 3.0);
    const vdhost::GiDisplayList list = drawPoint(style, at);
    ASSERT_GE(list.size(), 4u);
    expectStroke(list[0], {11.0, 20.0, 3.0}, {9.0, 20.0, 3.0}, "horizontal arm");
    expectStroke(list[1], {10.0, 20.5, 3.0}, {10.0, 19.5, 3.0}, "vertical arm");
    ASSERT_EQ(list[2].points.size(), 5u);
    const double square[5][2] = {{-2, -1}, {-2, 1}, {2, 1}, {2, -1}, {-2, -1}};
    for (int i = 0; i < 5; ++i)
        expectPoint(list[2].points[static_cast<size_t>(i)], 10.0 + square[i][0], 20.0 + square[i][1], 3.0,
                    "square corner");
    // The ellipse: every point of its outline on x²/4 + y²/1 = 1 and its box 4 x 2.
    Box box;
    for (size_t i = 3; i < list.size(); ++i)
    {
        box.add(list[i]);
        for (const AcGePoint3d& p : list[i].points)
        {
            const double dx = p.x - 10.0;
            const double dy = p.y - 20.0;
            EXPECT_NEAR(dx * dx / 4.0 + dy * dy, 1.0, 1e-3);
            EXPECT_NEAR(p.z, 3.0, 1e-9);
        }
    }
    EXPECT_NEAR(box.left, 8.0, 1e-3);
    EXPECT_NEAR(box.right, 12.0, 1e-3);
    EXPECT_NEAR(box.bottom, 19.0, 1e-3);
    EXPECT_NEAR(box.top, 21.0, 1e-3);
}

// The cross is the plus turned by 45 degrees (its square is not); a rotation turns every part.
TEST_F(ElementStylesTest, CrossLiesOnTheDiagonalsAndRotationTurnsTheMarker)
{
    const double r = std::sqrt(0.5); // half of a unit arm along a diagonal
    struct Row
    {
        const char* what;
        VdCr::MarkerType type;
        double rotation;
        AcGePoint3d arm1[2];
        AcGePoint3d arm2[2];
        AcGePoint3d firstCorner;
    };
    const Row rows[] = {
        {"cross", VdCr::kMarkerCross, 0.0, {{r, r, 0}, {-r, -r, 0}}, {{-r, r, 0}, {r, -r, 0}}, {-2, -2, 0}},
        {"plus turned by 90 degrees", VdCr::kMarkerPlus, std::numbers::pi / 2.0, {{0, 1, 0}, {0, -1, 0}},
         {{-1, 0, 0}, {1, 0, 0}}, {2, -2, 0}},
    };
    for (const Row& row : rows)
    {
        VdDbCorridorPointStyle style;
        style.setMarkerType(row.type);
        style.setAdditionalMarkerType(VdCrMarker::kAdditionalSquare);
        style.setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
        style.setMarkerSize(2.0);
        style.setMarkerRotation(row.rotation);
        const vdhost::GiDisplayList list = drawPoint(style, AcGePoint3d::kOrigin);
        ASSERT_EQ(list.size(), 3u) << row.what;
        expectStroke(list[0], row.arm1[0], row.arm1[1], row.what);
        expectStroke(list[1], row.arm2[0], row.arm2[1], row.what);
        expectPoint(list[2].points[0], row.firstCorner.x, row.firstCorner.y, 0.0, row.what);
        // Strokes are drawn filled outside a drag, and the traits' fill type comes back.
        EXPECT_EQ(list[0].traits.fillType, kAcGiFillAlways) << row.what;
        EXPECT_EQ(list[2].traits.fillType, kAcGiFillNever) << row.what;
    }
}

// What each marker size, type and form draws: the tick, the dot (which needs no size), the
// circle of equal sizes (major axis along Y), size 0, a size type without a rule (no marker
// parts that need a size: the mended fault of an undefined size), form 0 (a platform point, even
// of size 0) and form 2 (nothing).
TEST_F(ElementStylesTest, EachTypeFormAndSizeDrawsWhatItMust)
{
    struct Row
    {
        const char* what;
        int type;
        unsigned char additional;
        int sizeType;
        double size;
        int form;
        std::vector<GiPrimitive::Kind> kinds;
    };
    const Row rows[] = {
        {"tick", VdCr::kMarkerTick, 0, VdCr::kMarkerSizeAbsolute, 2.0, 1, {GiPrimitive::kPolyline}},
        {"dot", VdCr::kMarkerDot, 0, VdCr::kMarkerSizeAbsolute, 2.0, 1, {GiPrimitive::kPolyline}},
        {"size 0", VdCr::kMarkerPlus, 3, VdCr::kMarkerSizeAbsolute, 0.0, 1, {}},
        {"size type 7: plus", VdCr::kMarkerPlus, 2, 7, 2.0, 1, {}},
        {"size type 7: dot, no circle", VdCr::kMarkerDot, 2, 7, 2.0, 1, {GiPrimitive::kPolyline}},
        {"size type 7: square and circle", VdCr::kMarkerNone, 3, 7, 2.0, 1, {}},
        {"type 9", 9, 0, VdCr::kMarkerSizeAbsolute, 2.0, 1, {}},
        {"form 0, size 0", VdCr::kMarkerPlus, 3, VdCr::kMarkerSizeAbsolute, 0.0, 0, {GiPrimitive::kPoint}},
        {"form 2", VdCr::kMarkerPlus, 3, VdCr::kMarkerSizeAbsolute, 2.0, 2, {}},
    };
    for (const Row& row : rows)
    {
        VdDbCorridorPointStyle style;
        style.setMarkerType(static_cast<VdCr::MarkerType>(row.type));
        style.setAdditionalMarkerType(row.additional);
        style.setMarkerSizeType(static_cast<VdCr::MarkerSizeType>(row.sizeType));
        style.setMarkerSize(row.size);
        style.setMarkerForm(static_cast<VdCr::MarkerFormType>(row.form));
        const vdhost::GiDisplayList list = drawPoint(style, AcGePoint3d(1.0, 2.0, 0.0));
        std::vector<GiPrimitive::Kind> kinds;
        for (const GiPrimitive& primitive : list)
            kinds.push_back(primitive.kind);
        EXPECT_EQ(kinds, row.kinds) << row.what;
    }

    VdDbCorridorPointStyle tick;
    tick.setMarkerType(VdCr::kMarkerTick);
    tick.setAdditionalMarkerType(0);
    tick.setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
    tick.setMarkerSize(2.0);
    expectStroke(drawPoint(tick, AcGePoint3d(1.0, 2.0, 0.0))[0], {1, 2, 0}, {1, 3, 0}, "tick reaches h/2 up");

    VdDbCorridorPointStyle circle;
    circle.setMarkerType(VdCr::kMarkerNone);
    circle.setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
    circle.setMarkerSize(1.5);
    Box box;
    for (const GiPrimitive& primitive : drawPoint(circle, AcGePoint3d::kOrigin))
        box.add(primitive);
    EXPECT_NEAR(box.right, 1.5, 1e-3);
    EXPECT_NEAR(box.top, 1.5, 1e-3);
}

// Size type 0 multiplies by the output scale, type 1 takes the size as it stands, type 2 reads
// it as a per cent of the view height (VIEWSIZE). While dragging the strokes are not filled.
TEST_F(ElementStylesTest, SizeTypesTurnTheSizeIntoDrawingUnits)
{
    VdDbCorridorPointStyle style;
    style.setMarkerType(VdCr::kMarkerPlus);
    style.setAdditionalMarkerType(0);
    style.setMarkerSize(2.0);
    const double output = vdstOutputScale(db);
    style.setMarkerSizeType(VdCr::kMarkerSizeOutputScale);
    expectStroke(drawPoint(style, AcGePoint3d::kOrigin)[0], {output, 0, 0}, {-output, 0, 0}, "output scale");
    style.setMarkerSizeType(VdCr::kMarkerSizeAbsolute);
    expectStroke(drawPoint(style, AcGePoint3d::kOrigin)[0], {1, 0, 0}, {-1, 0, 0}, "absolute");
    resbuf viewSize{};
    ASSERT_EQ(acedGetVar(L"VIEWSIZE", &viewSize), RTNORM);
    const double half = 2.0 * viewSize.resval.rreal / 100.0 / 2.0;
    style.setMarkerSizeType(VdCr::kMarkerSizeViewPercent);
    expectStroke(drawPoint(style, AcGePoint3d::kOrigin)[0], {half, 0, 0}, {-half, 0, 0}, "per cent of the view");

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDragging(true);
    context.worldDraw().subEntityTraits().setFillType(kAcGiFillAlways);
    style.drawPoint(&context.worldDraw(), AcGePoint3d::kOrigin);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].traits.fillType, kAcGiFillNever);
    EXPECT_EQ(context.worldDraw().subEntityTraits().fillType(), kAcGiFillAlways);
}

// The setters that refuse: a negative size and an id that is no block of the working drawing.
TEST_F(ElementStylesTest, NegativeSizesAndForeignBlocksAreRefused)
{
    VdDbCorridorPointStyle style;
    EXPECT_EQ(style.setMarkerSize(-0.5), 0);
    EXPECT_EQ(style.markerSize(), 0.02);
    EXPECT_EQ(style.setMarkerSize(0.0), 1);
    EXPECT_EQ(style.markerSize(), 0.0);

    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId modelSpace;
    ASSERT_EQ(table->getAt(L"*Model_Space", modelSpace), Acad::eOk);
    table->close();
    EXPECT_EQ(style.setMarkerBlock(vdstGetStylesRoot(db)), 0);
    EXPECT_TRUE(style.markerBlock().isNull());
    EXPECT_EQ(style.setMarkerBlock(modelSpace), 1);
    EXPECT_EQ(style.markerBlock(), modelSpace);
}

// Links and shapes drawn in a section view scale the linetype by the view's horizontal or
// vertical scale as the settings say; without a view or without settings nothing changes.
// The shape's hatch pattern scales the same way by its own setting.
TEST_F(ElementStylesTest, LinetypeAndHatchScaleFollowTheViewAsTheSettingsSay)
{
    VdDbSectionView view;
    ASSERT_EQ(view.setScale(2.0, 10.0), 1);
    VdDbSettingsCorridor settings;
    VdDbCorridorLinkStyle link;
    struct Row
    {
        VdCr::ScaleType type;
        bool withView;
        bool withSettings;
        double expected;
    };
    const Row rows[] = {{VdCr::kScaleHorizontal, true, true, 3.0 * 2.0}, {VdCr::kScaleVertical, true, true, 30.0},
                        {VdCr::kScaleNone, true, true, 3.0},        {VdCr::kScaleVertical, false, true, 3.0},
                        {VdCr::kScaleVertical, true, false, 3.0}};
    for (const Row& row : rows)
    {
        settings.setScaleTypeLine(row.type);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.worldDraw().subEntityTraits().setLineTypeScale(3.0);
        link.drawLink(&context.worldDraw(), {0, 0, 0}, {4, -1, 0}, row.withView ? &view : nullptr,
                      row.withSettings ? &settings : nullptr);
        ASSERT_EQ(list.size(), 1u);
        expectStroke(list[0], {0, 0, 0}, {4, -1, 0}, "link");
        EXPECT_DOUBLE_EQ(list[0].traits.linetypeScale, row.expected) << row.type;
    }

    // A shape with its area on: outline at the scaled linetype, the hatch pattern scaled by
    // the vertical scale.
    VdDbCorridorShapeStyle shape;
    shape.displayStyle2dAt(1)->setVisible(1);
    settings.setScaleTypeLine(VdCr::kScaleHorizontal);
    settings.setScaleTypeHatch(VdCr::kScaleVertical);
    AcArray<AcGePoint3d> outline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 2, 0), AcGePoint3d(0, 0, 0)})
        outline.append(p);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.worldDraw().subEntityTraits().setLineTypeScale(3.0);
    shape.drawShape(&context.worldDraw(), nullptr, outline, &view, &settings);
    ASSERT_GE(list.size(), 2u);
    EXPECT_DOUBLE_EQ(list[0].traits.linetypeScale, 6.0);
    EXPECT_EQ(list[0].points.size(), 4u);
    // A solid fill of the triangle, whatever the pattern scale.
    Box box;
    for (size_t i = 1; i < list.size(); ++i)
    {
        EXPECT_TRUE(list[i].filled);
        box.add(list[i]);
    }
    EXPECT_NEAR(box.right - box.left, 4.0, 1e-9);
    EXPECT_NEAR(box.top - box.bottom, 2.0, 1e-9);
}

// A three-point shape (its outline closed by the caller) draws four vertices and no hatch
// while the area component is off, as a new style has it; switched on, the hatch follows.
TEST_F(ElementStylesTest, ShapeDrawsItsOutlineAndAHatchOnlyWithTheAreaOn)
{
    VdDbCorridorShapeStyle shape;
    AcArray<AcGePoint3d> outline;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 2, 0), AcGePoint3d(0, 0, 0)})
        outline.append(p);
    for (int area : {0, 1})
    {
        shape.displayStyle2dAt(1)->setVisible(area);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        shape.drawShape(&context.worldDraw(), nullptr, outline, nullptr, nullptr);
        ASSERT_GE(list.size(), 1u);
        EXPECT_EQ(list[0].kind, GiPrimitive::kPolyline);
        ASSERT_EQ(list[0].points.size(), 4u);
        EXPECT_FALSE(list[0].closed);
        int fills = 0;
        for (const GiPrimitive& primitive : list)
            fills += primitive.filled ? 1 : 0;
        EXPECT_EQ(fills > 0, area == 1) << area;
    }
    // The outline off: only the hatch.
    shape.displayStyle2dAt(0)->setVisible(0);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    shape.drawShape(&context.worldDraw(), nullptr, outline, nullptr, nullptr);
    for (const GiPrimitive& primitive : list)
        EXPECT_TRUE(primitive.filled);
}

// copyFrom: 15 for null, 46 for a style of another class, 0 without change for itself, and a
// copy of every field and component otherwise; clone copies the same way.
TEST_F(ElementStylesTest, CopyFromAnswersAndCopies)
{
    VdDbCorridorPointStyle source;
    source.setMarkerType(VdCr::kMarkerTick);
    source.setAdditionalMarkerType(1);
    source.setMarkerRotation(0.25);
    source.setMarkerSizeType(VdCr::kMarkerSizeScaled);
    source.setMarkerSize(3.5);
    source.setMarkerScale(2.0, 3.0, 4.0);
    source.setMarkerForm(VdCr::kMarkerFormPoint);
    source.display2dMarker()->setVisible(0);
    VdDbCorridorPointStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    const VdDbCorridorSlopeStyle slope;
    const VdDbCorridorLinkStyle link;
    EXPECT_EQ(target.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(target.copyFrom(&slope), Acad::eNotThatKindOfClass);
    EXPECT_EQ(target.copyFrom(&link), Acad::eNotThatKindOfClass);
    EXPECT_EQ(target.copyFrom(&target), Acad::eOk);
    EXPECT_EQ(filed(target), before);
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(filed(target), filed(source));
    EXPECT_NE(target.display2dMarker(), source.display2dMarker());

    VdDbCorridorShapeStyle shape;
    shape.displayStyle2dAt(1)->setVisible(1);
    VdDbCorridorShapeStyle shapeCopy;
    EXPECT_EQ(shapeCopy.copyFrom(&link), Acad::eNotThatKindOfClass);
    EXPECT_EQ(shapeCopy.copyFrom(&shape), Acad::eOk);
    EXPECT_EQ(shapeCopy.displayStyle2dAt(1)->visible(), 1);
    AcRxObject* clone = source.clone();
    ASSERT_NE(VdDbCorridorPointStyle::cast(clone), nullptr);
    EXPECT_EQ(filed(*VdDbCorridorPointStyle::cast(clone)), filed(source));
    delete clone;
}

// Filer round trips with changed values; a stored version 1 is refused with 301 and nothing
// changes; a negative size or lists shorter than the accessors address are refused; every
// cut of a stream is refused without a change.
TEST_F(ElementStylesTest, FilingRoundTripsAndRefusals)
{
    VdDbCorridorPointStyle point;
    point.setMarkerType(VdCr::kMarkerCross);
    point.setAdditionalMarkerType(3);
    point.setMarkerRotationType(static_cast<VdCr::MarkerRotationType>(2));
    point.setMarkerRotation(-1.25);
    point.setUseIndividualMarkerRotation(1);
    point.setMarkerSizeType(VdCr::kMarkerSizeViewPercent);
    point.setMarkerSize(1234567.5);
    point.setMarkerScale(0.5, 2.5, 3.5);
    point.setMarkerForm(VdCr::kMarkerFormPoint);
    point.display2dMarker()->setVisible(0);
    VdDbCorridorPointStyle read;
    {
        vdhost::DwgMemoryFiler filer;
        ASSERT_EQ(point.dwgOutFields(&filer), Acad::eOk);
        filer.setBytes(filer.bytes());
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    }
    EXPECT_EQ(filed(read), filed(point));
    EXPECT_EQ(read.markerRotationType(), 2);
    EXPECT_EQ(read.markerSize(), 1234567.5);
    EXPECT_EQ(read.markerScale().sz, 3.5);
    EXPECT_EQ(read.display2dMarker()->visible(), 0);

    // Hand-written records as dwgIn reads them: class name, handle, fields.
    struct Writer
    {
        const char* what;
        bool link;
        std::function<void(AcDbDwgFiler*)> write;
        Acad::ErrorStatus expected;
    };
    const VdDbCorridorPointStyle fresh;
    Shaped<VdDbCorridorLinkStyle> noComponent;
    noComponent.keep(0);
    const auto pointBase = [&](AcDbDwgFiler* filer, Adesk::UInt32 version) {
        fresh.VdDbObjectStyle::dwgOutFields(filer);
        filer->writeUInt32(version);
    };
    const Writer writers[] = {
        {"point style of version 1", false, [&](AcDbDwgFiler* f) { pointBase(f, 1); }, Acad::eMakeMeProxy},
        {"negative size", false,
         [&](AcDbDwgFiler* f) {
             pointBase(f, 0);
             VdCrMarker marker(VdCr::kMarkerPlus, 0, VdCr::kMarkerSizeAbsolute, 1.0);
             marker.setMarkerSize(-1.0);
             marker.dwgOutFields(f);
         },
         Acad::eFilerError},
        {"link style without components", true, [&](AcDbDwgFiler* f) { noComponent.dwgOutFields(f); },
         Acad::eFilerError},
    };
    for (const Writer& writer : writers)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeString(writer.link ? L"VdDbCorridorLinkStyle" : L"VdDbCorridorPointStyle");
        filer.writeAcDbHandle(AcDbHandle());
        writer.write(&filer);
        filer.setBytes(filer.bytes());
        VdDbCorridorPointStyle pointTarget;
        pointTarget.setMarkerSize(7.0);
        VdDbCorridorLinkStyle linkTarget;
        linkTarget.display2dView3d()->setVisible(0);
        AcDbObject& target = writer.link ? static_cast<AcDbObject&>(linkTarget) : pointTarget;
        const std::vector<std::uint8_t> before = filed(target);
        EXPECT_EQ(target.dwgIn(&filer), writer.expected) << writer.what;
        EXPECT_EQ(filed(target), before) << writer.what;
    }

    VdDbCorridorPointStyle other;
    checkRefusedReads(point, other, "point style");
    VdDbCorridorShapeStyle shape;
    shape.displayStyle2dAt(1)->setVisible(1);
    VdDbCorridorShapeStyle shapeTarget;
    checkRefusedReads(shape, shapeTarget, "shape style");
}
} // namespace vdDbCorridorElementStylesTest
