// The grips of the 3-D polyline with arcs: what grips are made and in what order, moving them
// by both protocols, the dynamic dimensions they show and values typed into them, and the
// lifetime of their records.

#include "VdDb3dPolyline.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"
#include "vdobGripGlyphs.h"

#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRadialDimension.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDb3dPolylineGripsTest
{
namespace
{
using Record = VdDb3dPolyline::GripAppData;
constexpr double kPi = std::numbers::pi;

struct Vertex
{
    double x;
    double y;
    double z;
    double bulge;
};

VdDb3dPolyline* newLine(const std::vector<Vertex>& vertices, bool closed = false)
{
    auto* line = new VdDb3dPolyline(0.0, 0.0);
    for (const Vertex& v : vertices)
        line->addVertexAt(line->numVerts(), AcGePoint3d(v.x, v.y, v.z), v.bulge);
    line->setClosed(closed ? 1 : 0);
    return line;
}

// The grips of one grip-data query; the grip data are freed with the set, the records stay
// the entity's.
struct Grips
{
    AcDbGripDataPtrArray data;
    ~Grips()
    {
        for (int i = 0; i < data.length(); ++i)
            delete data[i];
    }
    Record& record(int i) const { return *static_cast<Record*>(data[i]->appData()); }
    int size() const { return data.length(); }
};

// Dimension data handed to the grip editor; the records own them.
struct Dims
{
    AcDbDimDataPtrArray data;
    AcDbDimension* dimension(int i) const { return data[i]->dimension(); }
};

class VdDb3dPolylineGripsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        acdbHostApplicationServices()->setVersionString(nullptr);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setVersionString(nullptr);
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

    // The line appended to model space; its id (closed).
    AcDbObjectId add(VdDb3dPolyline* line)
    {
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(model->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        model->close();
        return id;
    }

    static void query(const VdDb3dPolyline& line, Grips& grips)
    {
        ASSERT_EQ(line.getGripPoints(grips.data, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

struct Expected
{
    int kind;
    int segment;
};

void expectGrips(const Grips& grips, const std::vector<Expected>& expected)
{
    ASSERT_EQ(grips.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < grips.size(); ++i)
    {
        EXPECT_EQ(grips.record(i).m_kind, expected[static_cast<size_t>(i)].kind) << "grip " << i;
        EXPECT_EQ(grips.record(i).m_segment, expected[static_cast<size_t>(i)].segment) << "grip " << i;
        EXPECT_EQ(grips.record(i).m_gripNumber, i);
    }
}

TEST_F(VdDb3dPolylineGripsTest, AClosedLineOfThreeSegmentsHasVertexAndMiddleGripsByHostRelease)
{
    std::unique_ptr<VdDb3dPolyline> line(newLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {10, 10, 3, 0}}, true));
    acdbHostApplicationServices()->setVersionString(L"18.1");
    Grips grips;
    query(*line, grips);
    expectGrips(grips, {{0, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {3, 2}});
    EXPECT_EQ(grips.data[0]->gripPoint(), AcGePoint3d(0, 0, 1));
    EXPECT_EQ(grips.data[1]->gripPoint(), AcGePoint3d(5, 0, 1.5));
    EXPECT_EQ(grips.data[5]->gripPoint(), AcGePoint3d(5, 5, 2)); // the closing segment's middle
    EXPECT_TRUE(grips.record(5).m_direction.isEqualTo(AcGeVector2d(-10, -10)));
    EXPECT_TRUE(grips.record(1).m_direction.isEqualTo(AcGeVector2d(10, 0)));
    EXPECT_STREQ(VdDb3dPolyline::grip_toolTipFunc(grips.data[0]), L"Вершина");
    EXPECT_STREQ(VdDb3dPolyline::grip_toolTipFunc(grips.data[1]), L"Cередина сегмента");
    EXPECT_EQ(grips.data[0]->worldDraw(), &VdDb3dPolyline::grip_worldDraw);
    EXPECT_EQ(grips.data[0]->toolTipFunc(), &VdDb3dPolyline::grip_toolTipFunc);
    EXPECT_EQ(line->numGripAppData(), 6);

    acdbHostApplicationServices()->setVersionString(L"18.0");
    Grips older;
    query(*line, older);
    expectGrips(older, {{0, 0}, {0, 1}, {0, 2}});
}

TEST_F(VdDb3dPolylineGripsTest, ArcsGetMiddleGripsAndTheirVerticesTheArcKind)
{
    std::unique_ptr<VdDb3dPolyline> line(newLine({{0, 0, 0, 0}, {10, 0, 2, 1}, {20, 0, 6, 0}}));
    Grips grips;
    query(*line, grips);
    expectGrips(grips, {{0, 0}, {3, 0}, {2, 1}, {1, 1}, {2, 1}});
    EXPECT_STREQ(VdDb3dPolyline::grip_toolTipFunc(grips.data[3]), L"Cередина дуги");
    // The half circle from (10,0) to (20,0) turns counter-clockwise: its middle is below.
    EXPECT_TRUE(grips.data[3]->gripPoint().isEqualTo(AcGePoint3d(15, -5, 4)));

    std::unique_ptr<VdDb3dPolyline> single(newLine({{3, 4, 5, 0}}));
    Grips one;
    query(*single, one);
    expectGrips(one, {{0, -1}});
    EXPECT_EQ(one.data[0]->gripPoint(), AcGePoint3d(3, 4, 5));
}

TEST_F(VdDb3dPolylineGripsTest, DimensionCallbacksFollowTheDrawingSetting)
{
    std::unique_ptr<VdDb3dPolyline> line(newLine({{0, 0, 0, 0}, {10, 0, 2, 0}}));
    Grips shown;
    query(*line, shown);
    EXPECT_EQ(shown.data[0]->hoverDimensionFunc(), &VdDb3dPolyline::dim_gripDimensionFunc);
    EXPECT_EQ(shown.data[0]->hotGripDimensionFunc(), &VdDb3dPolyline::dim_gripDimensionFunc);

    vdobSettingsDrawing(&m_db)->ShowDimension = 0;
    Grips hidden;
    query(*line, hidden);
    for (int i = 0; i < hidden.size(); ++i)
    {
        EXPECT_EQ(hidden.data[i]->hoverDimensionFunc(), nullptr);
        EXPECT_EQ(hidden.data[i]->hotGripDimensionFunc(), nullptr);
    }
}

TEST_F(VdDb3dPolylineGripsTest, ThePlainProtocolMovesVerticesAndBendsArcsButNeverElevations)
{
    VdDb3dPolyline* line = newLine({{0, 0, 1, 0}, {10, 0, 2, 1}, {20, 0, 3, 0}});
    AcGePoint3dArray points;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(line->getGripPoints(points, modes, ids), Acad::eOk);
    ASSERT_EQ(points.length(), 4); // three vertices and the arc's middle
    EXPECT_EQ(points[0], AcGePoint3d(0, 0, 1));
    EXPECT_TRUE(points[2].isEqualTo(AcGePoint3d(15, -5, 2.5)));
    EXPECT_EQ(points[3], AcGePoint3d(20, 0, 3));
    EXPECT_EQ(modes.length(), 0);

    AcDbIntArray last;
    last.append(3);
    ASSERT_EQ(line->moveGripPointsAt(last, AcGeVector3d(0, 5, 9)), Acad::eOk);
    EXPECT_EQ(line->positionAt(2), AcGePoint3d(20, 5, 3));
    // The arc's middle pulled out to a sagitta of 10 over the chord of 10·√5 ... by hand:
    // moving the middle of the arc bends it through the moved point.
    AcDbIntArray middle;
    middle.append(2);
    AcGeCircArc3d before;
    line->getArcSegAt(1, before);
    const AcGePoint3d target = before.evalPoint((before.startAng() + before.endAng()) / 2.0) + AcGeVector3d(0, -1, 0);
    ASSERT_EQ(line->moveGripPointsAt(middle, AcGeVector3d(0, -1, 0)), Acad::eOk);
    AcGeCircArc3d after;
    ASSERT_EQ(line->getArcSegAt(1, after), Acad::eOk);
    EXPECT_TRUE(after.isOn(AcGePoint3d(target.x, target.y, after.center().z)));
    AcDbIntArray bad;
    bad.append(9);
    EXPECT_EQ(line->moveGripPointsAt(bad, AcGeVector3d(1, 0, 0)), Acad::eInvalidIndex);
    EXPECT_EQ(line->elevationAt(0), 1.0);
    EXPECT_EQ(line->elevationAt(1), 2.0);
    EXPECT_EQ(line->elevationAt(2), 3.0);
    delete line;
}

TEST_F(VdDb3dPolylineGripsTest, GripDataMovesFollowTheGripAndLeaveElevations)
{
    std::unique_ptr<VdDb3dPolyline> line(newLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {20, 0, 3, 0.5}, {30, 0, 4, 0}}));
    Grips grips;
    query(*line, grips); // 0 v0, 1 mid0, 2 v1, 3 mid1, 4 v2, 5 arc middle, 6 v3
    expectGrips(grips, {{0, 0}, {3, 0}, {0, 1}, {3, 1}, {2, 2}, {1, 2}, {2, 2}});

    AcDbVoidPtrArray moved;
    moved.append(&grips.record(2)); // vertex 1
    ASSERT_EQ(line->moveGripPointsAt(moved, AcGeVector3d(0, 3, 7), 0), Acad::eOk);
    EXPECT_EQ(line->positionAt(1), AcGePoint3d(10, 3, 2));

    moved.setLogicalLength(0);
    moved.append(&grips.record(1)); // the middle of segment 0 moves both its ends
    ASSERT_EQ(line->moveGripPointsAt(moved, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
    EXPECT_EQ(line->positionAt(0), AcGePoint3d(1, 0, 1));
    EXPECT_EQ(line->positionAt(1), AcGePoint3d(11, 3, 2));

    moved.setLogicalLength(0);
    moved.append(&grips.record(5)); // the arc's middle bends the arc
    double bulge = 0.0;
    line->getBulgeAt(2, bulge);
    const double oldBulge = bulge;
    ASSERT_EQ(line->moveGripPointsAt(moved, AcGeVector3d(0, -2, 0), 0), Acad::eOk);
    line->getBulgeAt(2, bulge);
    EXPECT_GT(bulge, oldBulge);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(line->elevationAt(static_cast<unsigned int>(i)), i + 1.0);
}

TEST_F(VdDb3dPolylineGripsTest, HoveringShowsLengthsOfStraightSegmentsAndRadiusAndAngleOfArcs)
{
    const AcDbObjectId id = add(newLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {10, 10, 3, std::tan(kPi / 8)}, {20, 20, 4, 0}}));
    AcDbObjectPointer<VdDb3dPolyline> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    Grips grips;
    query(*line, grips); // 0 v0, 1 mid0, 2 v1, 3 mid1, 4 v2 (arc), 5 arc middle, 6 v3
    line.close();

    // Vertex 1 between two straight segments: the length of each, neither editable.
    Dims atVertex;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], id, 1.0, atVertex.data);
    ASSERT_EQ(atVertex.data.length(), 2);
    auto* own = AcDbAlignedDimension::cast(atVertex.dimension(0));
    auto* previous = AcDbAlignedDimension::cast(atVertex.dimension(1));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(own->xLine1Point(), AcGePoint3d(10, 0, 2));
    EXPECT_EQ(own->xLine2Point(), AcGePoint3d(10, 10, 3));
    EXPECT_EQ(own->dimLinePoint(), AcGePoint3d(10, 5, 2.5));
    EXPECT_NEAR(own->textRotation(), kPi / 2, 1e-12);
    EXPECT_EQ(previous->xLine1Point(), AcGePoint3d(0, 0, 1));
    EXPECT_TRUE(own->isDynamicDimension());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(atVertex.data[i]->isDimEditable());
        EXPECT_TRUE(atVertex.data[i]->isDimFocal());
        EXPECT_TRUE(atVertex.data[i]->isDimHideIfValueIsZero());
        EXPECT_EQ(atVertex.data[i]->ownerId(), id);
        EXPECT_EQ(atVertex.data[i]->appData(), &grips.record(2));
    }
    EXPECT_EQ(grips.record(2).m_ownDims.length(), 1);
    EXPECT_EQ(grips.record(2).m_previousDims.length(), 1);

    // The arc's middle: its radius and angle, both editable.
    Dims atArc;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[5], id, 1.0, atArc.data);
    ASSERT_EQ(atArc.data.length(), 2);
    auto* radius = AcDbRadialDimension::cast(atArc.dimension(0));
    auto* angle = AcDb3PointAngularDimension::cast(atArc.dimension(1));
    ASSERT_NE(radius, nullptr);
    ASSERT_NE(angle, nullptr);
    // A quarter circle from (10,10) to (20,20) turning left: centre (10,20), radius 10.
    EXPECT_TRUE(radius->center().isEqualTo(AcGePoint3d(10, 20, 3.5)));
    double value = 0.0;
    ASSERT_EQ(radius->measurement(value), Acad::eOk);
    EXPECT_NEAR(value, 10.0, 1e-9);
    ASSERT_EQ(angle->measurement(value), Acad::eOk);
    EXPECT_NEAR(value, kPi / 2, 1e-9);
    EXPECT_TRUE(atArc.data[0]->isDimEditable());
    EXPECT_TRUE(atArc.data[1]->isDimEditable());
    EXPECT_EQ(atArc.data[0]->dimValueFunc(), &VdDb3dPolyline::dim_setDimValueFunc);

    // A segment middle has none; a new request replaces the record's last dimensions.
    Dims atMiddle;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[1], id, 1.0, atMiddle.data);
    EXPECT_EQ(atMiddle.data.length(), 0);
    Dims again;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], id, 1.0, again.data);
    EXPECT_EQ(grips.record(2).m_ownDims.length(), 1);
    EXPECT_EQ(grips.record(2).m_ownDims[0], again.data[0]);

    // An entity that cannot be opened gives none.
    Dims none;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], AcDbObjectId::kNull, 1.0, none.data);
    EXPECT_EQ(none.data.length(), 0);
}

TEST_F(VdDb3dPolylineGripsTest, DimensionsFollowTheDrag)
{
    const AcDbObjectId id = add(newLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {10, 10, 3, 0}}));
    AcDbObjectPointer<VdDb3dPolyline> line(id, AcDb::kForRead);
    Grips grips;
    query(*line, grips);
    line.close();
    Dims dims;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], id, 1.0, dims.data);
    ASSERT_EQ(dims.data.length(), 2);
    ASSERT_EQ(line.open(id, AcDb::kForWrite), Acad::eOk);
    AcDbVoidPtrArray moved;
    moved.append(&grips.record(2));
    ASSERT_EQ(line->moveGripPointsAt(moved, AcGeVector3d(0, -5, 0), 0), Acad::eOk);
    auto* own = AcDbAlignedDimension::cast(dims.dimension(0));
    auto* previous = AcDbAlignedDimension::cast(dims.dimension(1));
    EXPECT_TRUE(own->xLine1Point().isEqualTo(AcGePoint3d(10, -5, 0)));
    EXPECT_TRUE(own->xLine2Point().isEqualTo(AcGePoint3d(10, 10, 0)));
    EXPECT_TRUE(previous->xLine2Point().isEqualTo(AcGePoint3d(10, -5, 0)));
    EXPECT_NEAR(previous->textRotation(), 2 * kPi - std::atan(0.5), 1e-12);
}

// Values typed into an arc's dimensions reshape the arc.
TEST_F(VdDb3dPolylineGripsTest, TypedValuesReshapeTheArcTheDimensionBelongsTo)
{
    // Vertex 1 ends a quarter circle (segment 0, clockwise) and starts a straight segment.
    const double bulge0 = -std::tan(kPi / 8);
    const AcDbObjectId id = add(newLine({{0, 0, 1, bulge0}, {10, 10, 2, 0}, {20, 10, 3, 0}}));
    AcDbObjectPointer<VdDb3dPolyline> line(id, AcDb::kForRead);
    Grips grips;
    query(*line, grips); // 0 v0 (arc), 1 arc middle, 2 v1 (kind 2), 3 mid1, 4 v2
    line.close();
    ASSERT_EQ(grips.record(1).m_kind, Record::kArcMiddle);
    Dims dims;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[1], id, 1.0, dims.data);
    ASSERT_EQ(dims.data.length(), 2);
    AcDbDimData* radius = dims.data[0];
    AcDbDimData* angle = dims.data[1];
    ASSERT_EQ(line.open(id, AcDb::kForWrite), Acad::eOk);
    const AcGeVector3d still(0, 0, 0);
    const auto bulgeOf = [&line](int segment) {
        double b = 0.0;
        line->getBulgeAt(segment, b);
        return b;
    };

    // Values that cannot give an arc change nothing.
    for (const double value : {0.0, 2 * kPi})
        EXPECT_EQ(VdDb3dPolyline::dim_setDimValueFunc(angle, line.object(), value, still), still);
    EXPECT_NEAR(bulgeOf(0), bulge0, 1e-12);
    VdDb3dPolyline::dim_setDimValueFunc(radius, line.object(), 7.0, still); // chord 10√2 > 14
    EXPECT_NEAR(bulgeOf(0), bulge0, 1e-12);

    // An angle of π: a half circle turning the same way.
    VdDb3dPolyline::dim_setDimValueFunc(angle, line.object(), kPi, still);
    EXPECT_NEAR(bulgeOf(0), -1.0, 1e-12);
    // A radius of 10 over the chord 10√2 is a quarter circle again; a negative one the long
    // way round (three quarters: bulge tan(3π/8)), still clockwise.
    VdDb3dPolyline::dim_setDimValueFunc(radius, line.object(), 10.0, still);
    EXPECT_NEAR(bulgeOf(0), bulge0, 1e-9);
    VdDb3dPolyline::dim_setDimValueFunc(radius, line.object(), -10.0, still);
    EXPECT_NEAR(bulgeOf(0), -std::tan(3 * kPi / 8), 1e-9);
    // The major arc is what is filed: it stays after a round trip through the drawing file.
    EXPECT_LT(bulgeOf(0), -1.0);

    // The vertex grip after the arc: its own segment is straight, the previous one the arc;
    // a value typed into the previous segment's radius reshapes that arc.
    Dims atVertex;
    line.close();
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], id, 1.0, atVertex.data);
    ASSERT_EQ(atVertex.data.length(), 3); // the length of segment 1, then radius and angle of 0
    ASSERT_NE(AcDbRadialDimension::cast(atVertex.dimension(1)), nullptr);
    ASSERT_EQ(line.open(id, AcDb::kForWrite), Acad::eOk);
    VdDb3dPolyline::dim_setDimValueFunc(atVertex.data[1], line.object(), 10.0, still);
    EXPECT_NEAR(bulgeOf(0), bulge0, 1e-9);
    EXPECT_EQ(bulgeOf(1), 0.0);

    // A record of a plain vertex, or another entity, changes nothing.
    AcDbPolyline other;
    EXPECT_EQ(VdDb3dPolyline::dim_setDimValueFunc(radius, &other, 3.0, still), still);
}

TEST_F(VdDb3dPolylineGripsTest, RecordsAndTheirDimensionsAreFreedWhenTheGripsAreDone)
{
    const AcDbObjectId id = add(newLine({{0, 0, 1, 0}, {10, 0, 2, 1}, {20, 0, 3, 0}}));
    AcDbObjectPointer<VdDb3dPolyline> line(id, AcDb::kForRead);
    Grips grips;
    query(*line, grips);
    line.close();
    Dims dims;
    VdDb3dPolyline::dim_gripDimensionFunc(grips.data[2], id, 1.0, dims.data);
    EXPECT_EQ(dims.data.length(), 3);
    ASSERT_EQ(line.open(id, AcDb::kForWrite), Acad::eOk);
    const int count = line->numGripAppData();
    EXPECT_GT(count, 0);
    line->gripStatus(AcDb::kDimDataToBeDeleted);
    EXPECT_EQ(line->numGripAppData(), count);
    line->gripStatus(AcDb::kGripsDone);
    EXPECT_EQ(line->numGripAppData(), count);
    line->gripStatus(AcDb::kGripsToBeDeleted); // the records and their dimension data go
    EXPECT_EQ(line->numGripAppData(), 0);
}

TEST_F(VdDb3dPolylineGripsTest, GlyphsAreDrawnByKindInTheGripColour)
{
    std::unique_ptr<VdDb3dPolyline> line(newLine({{0, 0, 1, 0}, {10, 0, 2, 1}, {20, 0, 3, 0}}));
    Grips grips;
    query(*line, grips); // 0 v0, 1 segment middle, 2 v1, 3 arc middle, 4 v2
    std::vector<size_t> counts;
    for (const int i : {0, 1, 3})
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        EXPECT_TRUE(VdDb3dPolyline::grip_worldDraw(grips.data[i], &context.worldDraw(), AcDbObjectId::kNull,
                                                   AcDbGripOperations::kWarmGrip, nullptr, 1.0));
        counts.push_back(list.primitives().size());
    }
    // A square and a direction-turned shape: a shell and their outline pieces; the circle: a
    // filled circle and its outline.
    EXPECT_GT(counts[0], 2u);
    EXPECT_GT(counts[1], 2u);
    EXPECT_EQ(counts[2], 2u);
}
} // namespace
} // namespace vdDb3dPolylineGripsTest
