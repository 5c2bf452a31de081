// A sample line in the drawing: what its style's components draw in plan and in 3-D, its plan
// label (values and anchors of the line, never in 3-D, skipped when the label style does not
// open), the insertion snap, extents and grips under the project rule, the grip kinds and
// glyphs, grip moves (station, widths, polyline vertices, refused moves) and the dynamic width
// dimensions with typed values.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbLabelStyle.h"
#include "VdDbSampleLineStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsSamplePoint.h"
#include "VdStPropertyBoolean.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <string>
#include <vector>

namespace vdDbSampleLineDrawTest
{
namespace
{
constexpr double kEps = 1e-9;

CString token(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value->formatString();
}

// The dimension's text (the host hands out a copy the caller frees).
std::wstring textOf(const AcDbDimension* dimension)
{
    ACHAR* text = dimension->dimensionText();
    const std::wstring result = text != nullptr ? text : L"";
    delete[] text;
    return result;
}

std::vector<std::wstring> textsOf(const vdhost::GiDisplayList& list)
{
    std::vector<std::wstring> texts;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            texts.push_back(p.text);
    return texts;
}

class SampleLineDrawTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        auto* style = new VdDbSampleLineStyle;
        for (int i = 0; i < 4; ++i)
            style->displayStyle2dAt(i)->setVisible(1);
        ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
        style->close();
        // Station 50, 10 left and 20 right, square to the alignment along +x: from (50, 10)
        // to (50, -20).
        line = addLineAt(50.0, 10.0, 20.0);
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setStyleId(styleId);
        open->setName(L"ЛС-1");
    }
    // A label style of one text at the anchor showing the value.
    AcDbObjectId labelStyle(unsigned long anchor, const CString& contents) const
    {
        auto* style = new VdDbLabelStyle;
        auto* text = new VdRsLabelEntityText(nullptr);
        text->setName(L"text");
        text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
        text->anchorPoint().setValue(anchor);
        text->height().setValue(1.0);
        text->contents().setValue(contents);
        style->layout().append(text);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }
    vdhost::GiDisplayList draw(AcGiRegenType type = kAcGiStandardDisplay, bool* result = nullptr) const
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.setRegenType(type);
        const bool drawn = open->worldDraw(&context.worldDraw());
        if (result != nullptr)
            *result = drawn;
        return list;
    }
    AcDbGripDataPtrArray grips() const
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        AcDbGripDataPtrArray result;
        EXPECT_EQ(open->getGripPoints(result, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        return result;
    }
    static const VdDbSampleLine::GripRecord& recordOf(const AcDbGripData* grip)
    {
        return *static_cast<const VdDbSampleLine::GripRecord*>(grip->appData());
    }
    Acad::ErrorStatus move(const AcDbGripData* grip, const AcGeVector3d& offset) const
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        AcDbVoidPtrArray data;
        data.append(grip->appData());
        return open->moveGripPointsAt(data, offset, 0);
    }
    void release(AcDbGripDataPtrArray& list) const
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->gripStatus(AcDb::kGripsToBeDeleted);
        EXPECT_EQ(open->gripRecordCount(), 0);
        for (AcDbGripData* grip : list)
            delete grip;
        list.setLogicalLength(0);
    }

    AcDbObjectId styleId;
    AcDbObjectId line;
};

// In plan: the line, crosses at its two points and at the crossing, and a circle
// at each valid sample point's elevation; the label at the start anchor shows the name. In
// 3-D the components come from the 3-D list (all off) and there is no label.
TEST_F(SampleLineDrawTest, PlanAnd3dDisplayLists)
{
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setLabelStyleId(labelStyle(10, token(VdSt::kValueString, L"Название линии сечения")));
    }
    const vdhost::GiDisplayList plan = draw();
    ASSERT_FALSE(plan.empty());
    const vdhost::GiPrimitive& first = plan[0];
    EXPECT_EQ(first.kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(first.points.size(), 2u);
    EXPECT_TRUE(first.points.front().isEqualTo(AcGePoint3d(50.0, 10.0, 0.0)));
    EXPECT_TRUE(first.points.back().isEqualTo(AcGePoint3d(50.0, -20.0, 0.0)));
    EXPECT_EQ(textsOf(plan), std::vector<std::wstring>{L"ЛС-1"});
    // The text stands at the start point (50, 10).
    for (const vdhost::GiPrimitive& p : plan)
        if (p.kind == vdhost::GiPrimitive::kText)
        {
            EXPECT_EQ(p.traits.marker, INT_MIN);
            EXPECT_NEAR(p.points[0].x, 50.0, 5.0);
            EXPECT_NEAR(p.points[0].y, 10.0, 5.0);
        }
    EXPECT_EQ(VdDbSampleLine::label_data.line, nullptr);

    const vdhost::GiDisplayList shaded = draw(kAcGiHideOrShadeCommand);
    EXPECT_TRUE(shaded.empty());
    {
        AcDbObjectPointer<VdDbSampleLineStyle> style(styleId, AcDb::kForWrite);
        style->displayStyle3dAt(0)->setVisible(1);
    }
    const vdhost::GiDisplayList threeD = draw(kAcGiHideOrShadeCommand);
    ASSERT_EQ(threeD.size(), 1u);
    EXPECT_TRUE(textsOf(threeD).empty());
}

// Sample points: a valid point draws a circle of radius 1 at its elevation, an invalid none.
TEST_F(SampleLineDrawTest, SamplePointsDrawWhenValid)
{
    {
        AcDbObjectPointer<VdDbSampleLineStyle> style(styleId, AcDb::kForWrite);
        for (int i = 0; i < 3; ++i)
            style->displayStyle2dAt(i)->setVisible(0);
    }
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->samplePointAppend(-5.0, 101.5);
    }
    // Not spanned by the line (geometry by widths): not valid, nothing drawn.
    EXPECT_TRUE(draw().empty());
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setGeometryPoints(M_PI / 2.0);
        open->samplePointAppend(5.0, 99.0);
        open->updateLine();
        ASSERT_EQ(open->samplePointAt(0)->isValid(), 1);
    }
    std::vector<AcGePoint3d> centres;
    for (const vdhost::GiPrimitive& p : draw())
        if (p.kind == vdhost::GiPrimitive::kCircle)
        {
            EXPECT_DOUBLE_EQ(p.radius, 1.0);
            EXPECT_FALSE(p.filled);
            centres.push_back(p.center);
        }
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0].z + centres[1].z, 200.5, kEps);
}

// A line whose style does not open draws nothing, not even its label; a label style that does
// not open is passed over (no abort) and the line still draws.
TEST_F(SampleLineDrawTest, StylesThatDoNotOpen)
{
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setLabelStyleId(labelStyle(10, L"x"));
        open->setStyleId(AcDbObjectId::kNull);
    }
    bool drawn = true;
    EXPECT_TRUE(draw(kAcGiStandardDisplay, &drawn).empty());
    EXPECT_FALSE(drawn);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setStyleId(styleId);
        open->setLabelStyleId(alignmentId); // not a label style
    }
    const vdhost::GiDisplayList list = draw(kAcGiStandardDisplay, &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_FALSE(list.empty());
    EXPECT_TRUE(textsOf(list).empty());
}

// The label's values and anchors: station text, length and offsets; anchors 10, 11 and 12 at
// the start, crossing and end with their directions; unknown anchors keep the x axis.
TEST_F(SampleLineDrawTest, LabelValuesAndAnchors)
{
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    VdDbSampleLine::label_data.line = open.object();
    COleVariant value;
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"Длина линии сечения", value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 30.0);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"Левое смещение", value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, -10.0);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"Правое смещение", value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.dblVal, 20.0);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"Пикет линии сечения", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"нет такого", value, nullptr), 1);
    AcGePoint2d point;
    AcGeVector2d direction;
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetLocation(11, point, nullptr), 1);
    EXPECT_TRUE(point.isEqualTo(AcGePoint2d(50.0, 0.0)));
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetLocation(12, point, nullptr), 1);
    EXPECT_TRUE(point.isEqualTo(AcGePoint2d(50.0, -20.0)));
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(open->endDirection()));
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetLocation(99, point, nullptr), 1);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isEqualTo(AcGeVector2d::kXAxis));
    VdDbSampleLine::label_data.line = nullptr;
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetValue(L"Левое смещение", value, nullptr), 0);
    EXPECT_EQ(VdDbSampleLine::layout_FeatureGetDirection(direction), 0);
}

// The insertion snap is the crossing point alone; end snaps come from the working polyline.
TEST_F(SampleLineDrawTest, Snaps)
{
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_EQ(open->getOsnapPoints(AcDb::kOsModeIns, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(50.0, 0.0, 0.0)));
    points.setLogicalLength(0);
    EXPECT_EQ(open->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(50.0, 9.0, 0.0), AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    EXPECT_FALSE(points.isEmpty());
}

// Grips of a line by widths: the crossing (kind 0, along the alignment) and both ends (kinds
// 2 and 3 across it); switched to placement by coordinate, the crossing grip is kind 1.
TEST_F(SampleLineDrawTest, GripKindsAndPlaces)
{
    AcDbGripDataPtrArray list = grips();
    ASSERT_EQ(list.length(), 3);
    EXPECT_EQ(recordOf(list[0]).kind, 0);
    EXPECT_TRUE(list[0]->gripPoint().isEqualTo(AcGePoint3d(50.0, 0.0, 0.0)));
    EXPECT_TRUE(recordOf(list[0]).direction.isEqualTo(AcGeVector2d(1.0, 0.0)));
    EXPECT_EQ(recordOf(list[1]).kind, 2);
    EXPECT_TRUE(list[1]->gripPoint().isEqualTo(AcGePoint3d(50.0, 10.0, 0.0)));
    EXPECT_EQ(recordOf(list[2]).kind, 3);
    EXPECT_TRUE(list[2]->gripPoint().isEqualTo(AcGePoint3d(50.0, -20.0, 0.0)));
    // The glyphs draw (kinds 0 to 4) or draw nothing (any other kind), always true.
    vdhost::GiDisplayList drawn;
    vdhost::GiDisplayContext context(drawn);
    EXPECT_TRUE(VdDbSampleLine::grip_worldDraw(list[0], &context.worldDraw(), line, AcDbGripOperations::kWarmGrip,
                                               nullptr, 4.0));
    EXPECT_FALSE(drawn.empty());
    release(list);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setType(VdSc::kByCoordinate);
    }
    list = grips();
    EXPECT_EQ(recordOf(list[0]).kind, 1);
    release(list);

    // By polyline: one grip per vertex, no dynamic dimensions.
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setType(VdSc::kByStation);
        AcGePoint2dArray points;
        points.append(AcGePoint2d(40.0, 5.0));
        points.append(AcGePoint2d(50.0, 0.0));
        points.append(AcGePoint2d(60.0, -5.0));
        open->setGeometryPolyline(points);
        open->updateLine();
    }
    list = grips();
    ASSERT_EQ(list.length(), 4);
    EXPECT_EQ(recordOf(list[3]).kind, 4);
    EXPECT_EQ(recordOf(list[3]).index, 2);
    AcDbDimDataPtrArray dims;
    VdDbSampleLine::dim_gripDimensionFunc(list[3], line, 2.0, dims);
    EXPECT_TRUE(dims.isEmpty());
    release(list);

    // By sample points: the crossing grip alone.
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setGeometryPoints(M_PI / 2.0);
    }
    list = grips();
    EXPECT_EQ(list.length(), 1);
    release(list);
}

// Moves: the crossing grip to station 80; past the alignment's end it stays and the move
// answers 1; the right end to 25; the left end dragged across the alignment keeps its width.
TEST_F(SampleLineDrawTest, GripMovesRebuildTheLine)
{
    AcDbGripDataPtrArray list = grips();
    EXPECT_EQ(move(list[0], AcGeVector3d(30.0, 3.0, 0.0)), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_NEAR(open->station(), 80.0, kEps);
        EXPECT_TRUE(open->coordinate().isEqualTo(AcGePoint2d(80.0, 0.0)));
    }
    EXPECT_EQ(move(list[0], AcGeVector3d(500.0, 0.0, 0.0)), Acad::eNotImplementedYet);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_NEAR(open->station(), 80.0, kEps);
    }
    release(list);

    list = grips();
    EXPECT_EQ(move(list[2], AcGeVector3d(3.0, -5.0, 0.0)), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_NEAR(open->rightWidth(), 25.0, kEps);
        EXPECT_NEAR(open->leftWidth(), -10.0, kEps);
        EXPECT_TRUE(open->endPoint().isEqualTo(AcGePoint2d(80.0, -25.0)));
    }
    // The left end (at y 10) dragged to y -5: across the alignment, refused.
    EXPECT_EQ(move(list[1], AcGeVector3d(0.0, -15.0, 0.0)), Acad::eNotImplementedYet);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_NEAR(open->leftWidth(), -10.0, kEps);
    }
    release(list);
}

// Dynamic dimensions of the end grips, and typed values: 12 into the right dimension stores 12
// and keeps the left width; -12 stores 12 as well; the left dimension takes 7.
TEST_F(SampleLineDrawTest, DynamicDimensionsTakeTypedWidths)
{
    AcDbGripDataPtrArray list = grips();
    AcDbDimDataPtrArray dims;
    VdDbSampleLine::dim_gripDimensionFunc(list[2], line, 2.0, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_TRUE(dims[0]->isDimEditable());
    EXPECT_TRUE(dims[0]->isDimFocal());
    EXPECT_EQ(dims[0]->ownerId(), line);
    EXPECT_EQ(recordOf(list[2]).rightDimension, dims[0]);
    EXPECT_DOUBLE_EQ(recordOf(list[2]).size, 2.0);
    auto* dimension = AcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(dimension, nullptr);
    EXPECT_TRUE(dimension->xLine1Point().isEqualTo(AcGePoint3d(50.0, 0.0, 0.0)));
    EXPECT_TRUE(dimension->xLine2Point().isEqualTo(AcGePoint3d(50.0, -20.0, 0.0)));
    EXPECT_EQ(textOf(dimension), L"20.00");
    // The dimension line lies a fifth of the scale beside the end, across the line.
    EXPECT_NEAR(dimension->dimLinePoint().distanceTo(AcGePoint3d(50.0, -20.0, 0.0)), 0.4, kEps);
    EXPECT_NEAR(dimension->dimLinePoint().y, -20.0, kEps);

    const auto typed = [&](AcDbDimData* data, double value) {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        const AcGeVector3d offset(1.0, 2.0, 0.0);
        EXPECT_TRUE(VdDbSampleLine::dim_setDimValueFunc(data, open.object(), value, offset).isEqualTo(offset));
    };
    const auto widths = [&]() {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        return std::make_pair(open->leftWidth(), open->rightWidth());
    };
    typed(dims[0], 12.0);
    EXPECT_EQ(widths(), std::make_pair(-10.0, 12.0));
    typed(dims[0], -12.0);
    EXPECT_EQ(widths(), std::make_pair(-10.0, 12.0));
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_TRUE(open->endPoint().isEqualTo(AcGePoint2d(50.0, -12.0)));
    }
    AcDbDimDataPtrArray left;
    VdDbSampleLine::dim_gripDimensionFunc(list[1], line, 1.0, left);
    ASSERT_EQ(left.length(), 1);
    EXPECT_EQ(textOf(left[0]->dimension()), L"-10.00");
    typed(left[0], 7.0);
    EXPECT_EQ(widths(), std::make_pair(-7.0, 12.0));
    // A drag of the left grip updates its dimension with the stored width.
    EXPECT_EQ(move(list[1], AcGeVector3d(0.0, -2.0, 0.0)), Acad::eOk);
    EXPECT_EQ(textOf(left[0]->dimension()), L"-8.00");
    // Not a sample line: nothing changes.
    AcDbAlignedDimension other;
    const AcGeVector3d offset(0.0, 0.0, 0.0);
    VdDbSampleLine::dim_setDimValueFunc(left[0], &other, 3.0, offset);
    EXPECT_EQ(widths(), std::make_pair(-8.0, 12.0));
    for (AcDbDimData* data : dims)
        delete data;
    for (AcDbDimData* data : left)
        delete data;
    release(list);
}

// A line of a project that is not open has no extents and no grips.
TEST_F(SampleLineDrawTest, ProjectRule)
{
    AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
    AcDbExtents extents;
    ASSERT_EQ(open->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(50.0, -20.0, 0.0)));
    open->setHasProject(1);
    AcDbExtents none;
    EXPECT_EQ(open->getGeomExtents(none), Acad::eNotImplementedYet);
    AcDbGripDataPtrArray list;
    EXPECT_EQ(open->getGripPoints(list, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(list.isEmpty());
}
} // namespace
} // namespace vdDbSampleLineDrawTest
