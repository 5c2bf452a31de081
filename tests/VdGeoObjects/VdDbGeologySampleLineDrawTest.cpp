// The geology sample line drawn in plan by its style: segment, strokes across its ends,
// crosses at interior vertices, direction arrows; and the values and anchors of its label.
#include "AbortRecorder.h"
#include "GeologyTestSupport.h"

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdGoConstants.h"
#include "VdRsDisplayStyle.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <cmath>
#include <vector>

namespace vdDbGeologySampleLineDrawTest
{
class SampleLineDrawTest : public GeologyTest
{
protected:
    void SetUp() override
    {
        GeologyTest::SetUp();
        m_registered = acrxClassDictionary->at(L"VdDbGeologySampleLine") == nullptr;
        if (m_registered)
        {
            VdDbGeologySampleLine::rxInit();
            acrxBuildClassHierarchy();
        }
    }
    void TearDown() override
    {
        VdDbGeologySampleLine::layout_data = VdDbGeologySampleLine::LayoutData();
        acDocManager->closeAll();
        if (m_registered && acrxClassDictionary->at(L"VdDbGeologySampleLine") != nullptr)
            deleteAcRxClass(VdDbGeologySampleLine::desc());
        GeologyTest::TearDown();
    }

    // A line through the points drawn by a new style whose stroke, vertex and arrow settings
    // are given; the polylines it drew.
    std::vector<std::vector<AcGePoint3d>> draw(std::initializer_list<AcGePoint2d> vertices, double stroke,
                                               bool vertexAndArrow, Adesk::Boolean* result = nullptr,
                                               const AcDbObjectId& labelStyle = AcDbObjectId::kNull)
    {
        auto* style = new VdDbGeologySampleLineStyle;
        style->setStroke(stroke);
        style->displayStyle2dAt(2)->setVisible(vertexAndArrow ? 1 : 0);
        style->displayStyle2dAt(3)->setVisible(vertexAndArrow ? 1 : 0);
        const AcDbObjectId styleId = addObject(style);
        auto* line = new VdDbGeologySampleLine;
        AcGePoint2dArray points;
        for (const AcGePoint2d& p : vertices)
            points.append(p);
        line->setVertices(points);
        line->setStyleId(styleId);
        line->setLabelStyleId(labelStyle);
        const AcDbObjectId id = addToModelSpace(line);
        AcDbObjectPointer<VdDbGeologySampleLine> open(id, AcDb::kForRead);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        const Adesk::Boolean drawn = open->worldDraw(&context.worldDraw());
        if (result != nullptr)
            *result = drawn;
        std::vector<std::vector<AcGePoint3d>> polylines;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline)
                polylines.push_back(p.points);
        return polylines;
    }

private:
    bool m_registered = false;
};

bool near(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return a.distanceTo(b) < 1e-9;
}

// A new style draws the segment and the strokes: each stroke crosses its end vertex at right
// angles to the end segment, 10 to each side.
TEST_F(SampleLineDrawTest, SegmentAndStrokesAtRightAnglesToTheEnds)
{
    const auto drawn = draw({{0.0, 0.0}, {30.0, 40.0}, {130.0, 40.0}}, 10.0, false);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].size(), 3u);
    const AcGePoint3d first(0.0, 0.0, 0.0);
    const AcGePoint3d last(130.0, 40.0, 0.0);
    // First segment along (3, 4): the stroke along (-4, 3), 10 to each side of the vertex.
    ASSERT_EQ(drawn[1].size(), 2u);
    EXPECT_TRUE(near(drawn[1][0], first + AcGeVector3d(-8.0, 6.0, 0.0)) || near(drawn[1][1], first + AcGeVector3d(-8.0, 6.0, 0.0)));
    EXPECT_NEAR(drawn[1][0].distanceTo(drawn[1][1]), 20.0, 1e-9);
    EXPECT_NEAR((drawn[1][1] - drawn[1][0]).dotProduct(AcGeVector3d(3.0, 4.0, 0.0)), 0.0, 1e-9);
    // Last segment horizontal: a vertical stroke through the last vertex.
    EXPECT_NEAR(drawn[2][0].x, 130.0, 1e-9);
    EXPECT_NEAR(drawn[2][1].x, 130.0, 1e-9);
    EXPECT_NEAR(std::abs(drawn[2][0].y - drawn[2][1].y), 20.0, 1e-9);
    EXPECT_NEAR((drawn[2][0].y + drawn[2][1].y) / 2.0, last.y, 1e-9);
}

// Crosses only at interior vertices and one arrow (three strokes) per segment; a stroke of 0
// draws none; below two vertices nothing is drawn and the draw answers false.
TEST_F(SampleLineDrawTest, CrossesArrowsAndNoStrokes)
{
    const auto two = draw({{0.0, 0.0}, {100.0, 0.0}}, 0.0, true);
    // The segment and one arrow of three strokes, no cross, no stroke.
    ASSERT_EQ(two.size(), 4u);
    for (size_t i = 1; i < two.size(); ++i)
        for (const AcGePoint3d& p : two[i])
        {
            EXPECT_GT(p.x, 40.0); // the arrow sits about the segment's middle
            EXPECT_LT(p.x, 60.0);
        }
    const auto three = draw({{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}}, 0.0, true);
    // The segment, a cross (two diagonals) at the middle vertex, two arrows.
    ASSERT_EQ(three.size(), 1u + 2u + 6u);
    for (size_t i = 1; i <= 2; ++i)
        EXPECT_NEAR((three[i][0].x + three[i][1].x) / 2.0, 100.0, 1e-9);

    Adesk::Boolean result = Adesk::kTrue;
    EXPECT_TRUE(draw({{0.0, 0.0}}, 10.0, true, &result).empty());
    EXPECT_EQ(result, Adesk::kFalse);

    // A label style id of an object that is no label style: the label is left out, the line is
    // drawn, nothing aborts.
    AbortRecorder aborts;
    const AcDbObjectId notALabelStyle = addObject(new VdDbGeologySampleLineStyle);
    EXPECT_EQ(draw({{0.0, 0.0}, {100.0, 0.0}}, 0.0, true, &result, notALabelStyle).size(), 4u);
    EXPECT_EQ(result, Adesk::kTrue);
    EXPECT_TRUE(aborts.messages().empty());
}

// The label's values and anchors through the callbacks: the name parts (whole name for both
// without "-"), the length, the middle point and the directions; no line labelled: 0.
TEST_F(SampleLineDrawTest, LabelValuesAndAnchors)
{
    COleVariant value;
    AcGePoint2d point(-7.0, -7.0);
    EXPECT_EQ(VdDbGeologySampleLine::layout_FeatureGetValue(g_strSampleLineName, value, nullptr), 0);
    EXPECT_EQ(VdDbGeologySampleLine::layout_FeatureGetLocation(31, point, nullptr), 0);

    VdDbGeologySampleLine line;
    AcGePoint2dArray points;
    points.append(AcGePoint2d(0.0, 0.0));
    points.append(AcGePoint2d(10.0, 0.0));
    points.append(AcGePoint2d(10.0, 90.0));
    line.setVertices(points);
    line.setName(L"СК-12-А");
    VdDbGeologySampleLine::layout_data.line = &line;
    struct Case
    {
        const wchar_t* name;
        const wchar_t* text;
    };
    for (const Case& c : {Case{g_strSampleLineNameFirstPart, L"СК"}, Case{g_strSampleLineNameSecondPart, L"12-А"},
                          Case{g_strSampleLineName, L"СК-12-А"}})
    {
        ASSERT_EQ(VdDbGeologySampleLine::layout_FeatureGetValue(c.name, value, nullptr), 1);
        EXPECT_EQ(CString(value.bstrVal), CString(c.text));
    }
    line.setName(L"Разрез");
    VdDbGeologySampleLine::layout_FeatureGetValue(g_strSampleLineNameSecondPart, value, nullptr);
    EXPECT_EQ(CString(value.bstrVal), CString(L"Разрез"));
    ASSERT_EQ(VdDbGeologySampleLine::layout_FeatureGetValue(g_strSampleLineLength, value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 100.0, 1e-9);
    EXPECT_EQ(VdDbGeologySampleLine::layout_FeatureGetValue(L"Нет такого", value, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 100.0, 1e-9);

    ASSERT_EQ(VdDbGeologySampleLine::layout_FeatureGetLocation(31, point, nullptr), 1);
    EXPECT_EQ(point, AcGePoint2d(10.0, 0.0));
    AcGeVector2d direction;
    VdDbGeologySampleLine::layout_FeatureGetLocation(32, point, nullptr);
    EXPECT_EQ(point, AcGePoint2d(10.0, 90.0));
    ASSERT_EQ(VdDbGeologySampleLine::layout_FeatureGetDirection(direction), 1);
    EXPECT_TRUE(direction.isCodirectionalTo(AcGeVector2d(0.0, 1.0)));
    EXPECT_EQ(VdDbGeologySampleLine::layout_FeatureGetLocation(90, point, nullptr), 1);
    EXPECT_EQ(point, AcGePoint2d(10.0, 90.0));
    VdDbGeologySampleLine::layout_FeatureGetDirection(direction);
    EXPECT_EQ(direction, AcGeVector2d(1.0, 0.0));
}
} // namespace vdDbGeologySampleLineDrawTest
