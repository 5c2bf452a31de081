// The grips of the arc element: the three grips and their glyph, dragging them (the arc
// through the three grip positions, refused moves), the dynamic dimensions of the central
// angle and the radius, values typed into them, and the lifetime of the grip records.

#include "VdDbArc.h"
#include "VdGiWorldDraw.h"
#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHatch.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbArcGripsTest
{
namespace
{
using Record = VdDbArc::GripAppData;
constexpr double kPi = std::numbers::pi;
constexpr double kTol = 1e-9;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The grips of one query; the grip data are freed with the set, the records stay the arc's.
struct Grips
{
    AcDbGripDataPtrArray data;
    ~Grips()
    {
        for (int i = 0; i < data.length(); ++i)
            delete data[i];
    }
    Record* record(int i) const { return static_cast<Record*>(data[i]->appData()); }
};

// The counter-clockwise quarter of radius 10 about the origin, from (10, 0) to (0, 10).
VdDbArc* newQuarter(VdDbArc::BlockType type = VdDbArc::kBlockNone)
{
    auto* arc = new VdDbArc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 0);
    arc->setBlockType(type);
    return arc;
}

class VdDbArcGripsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

    AcDbObjectId add(AcDbEntity* entity)
    {
        AcDbObjectPointer<AcDbBlockTable> table(m_db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        model->close();
        return id;
    }

    static void query(const VdDbArc& arc, Grips& grips)
    {
        ASSERT_EQ(arc.getGripPoints(grips.data, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdDbArcGripsTest, ThreeGripsAtTheEndsAndTheMiddleDrawnAsFilledCircles)
{
    std::unique_ptr<VdDbArc> arc(newQuarter());
    Grips grips;
    query(*arc, grips);
    ASSERT_EQ(grips.data.length(), 3);
    const AcGePoint3d expected[3] = {AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0),
                                     AcGePoint3d(10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0)};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(grips.record(i), nullptr);
        EXPECT_EQ(grips.record(i)->m_kind, i);
        expectPoint(grips.data[i]->gripPoint(), expected[i]);
        EXPECT_TRUE(grips.data[i]->drawAtDragImageGripPoint());
        EXPECT_NE(grips.data[i]->hoverDimensionFunc(), nullptr);
        EXPECT_NE(grips.data[i]->hotGripDimensionFunc(), nullptr);
    }
    EXPECT_EQ(arc->numGripAppData(), 3);

    // The glyph: a filled circle of the grip size in the GRIPHOT colour for a hot grip.
    resbuf hot{};
    hot.restype = RTSHORT;
    hot.resval.rint = 6;
    ASSERT_EQ(acedSetVar(L"GRIPHOT", &hot), RTNORM);
    VdGiWorldDraw recorder;
    ASSERT_NE(grips.data[2]->worldDraw(), nullptr);
    EXPECT_TRUE(grips.data[2]->worldDraw()(grips.data[2], &recorder, AcDbObjectId::kNull,
                                           AcDbGripOperations::kHotGrip, nullptr, 0.5));
    AcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    ASSERT_EQ(drawn.length(), 1);
    std::unique_ptr<AcDbEntity> glyph(static_cast<AcDbEntity*>(drawn[0]));
    const auto* disc = AcDbHatch::cast(glyph.get());
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->colorIndex(), 6);
    AcDbExtents box;
    ASSERT_EQ(disc->getGeomExtents(box), Acad::eOk);
    expectPoint(box.minPoint(), expected[2] - AcGeVector3d(0.5, 0.5, 0), 1e-6);
    expectPoint(box.maxPoint(), expected[2] + AcGeVector3d(0.5, 0.5, 0), 1e-6);

    // Grips to be deleted free the records; other statuses keep them.
    arc->gripStatus(AcDb::kDimDataToBeDeleted);
    EXPECT_EQ(arc->numGripAppData(), 3);
    arc->gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(arc->numGripAppData(), 0);

    // Without dynamic dimensions in the drawing settings the grips carry no dimension callbacks.
    vdobSettingsDrawing(&m_db)->ShowDimension = 0;
    Grips plain;
    query(*arc, plain);
    for (int i = 0; i < plain.data.length(); ++i)
    {
        EXPECT_EQ(plain.data[i]->hoverDimensionFunc(), nullptr);
        EXPECT_EQ(plain.data[i]->hotGripDimensionFunc(), nullptr);
    }
}

TEST_F(VdDbArcGripsTest, DraggingRebuildsTheArcThroughTheThreeGrips)
{
    std::unique_ptr<VdDbArc> arc(newQuarter());
    Grips grips;
    query(*arc, grips);
    const AcGePoint3d middle = grips.data[2]->gripPoint();
    const auto move = [&](int grip, const AcGeVector3d& offset)
    {
        AcDbVoidPtrArray records;
        records.append(grips.record(grip));
        return arc->moveGripPointsAt(records, offset, 0);
    };

    // The middle dragged across the chord to (2, 2): the arc through (10, 0), (2, 2), (0, 10)
    // turns clockwise; its centre (c, c) has (10 - c)^2 + c^2 = 2 (2 - c)^2, so c = 23 / 3.
    ASSERT_EQ(move(2, AcGePoint3d(2, 2, 0) - middle), Acad::eOk);
    EXPECT_EQ(arc->isClockWise(), 1);
    EXPECT_EQ(arc->isGreaterPI(), 0);
    expectPoint(arc->center(), AcGePoint3d(23.0 / 3, 23.0 / 3, 0));
    expectPoint(arc->startPoint(), AcGePoint3d(10, 0, 0));
    expectPoint(arc->endPoint(), AcGePoint3d(0, 10, 0));
    expectPoint(arc->middlePoint(), AcGePoint3d(2, 2, 0));
    EXPECT_EQ(arc->normal(), AcGeVector3d::kZAxis); // the stored normal stays

    // Moves refused: the start onto the end or onto the middle point; all three on one line.
    const AcGePoint3d start = arc->startPoint();
    EXPECT_EQ(move(0, arc->endPoint() - start), Acad::eOk);
    expectPoint(arc->startPoint(), start);
    expectPoint(arc->center(), AcGePoint3d(23.0 / 3, 23.0 / 3, 0));
    move(0, arc->middlePoint() - start);
    expectPoint(arc->startPoint(), start);
    const AcGePoint3d before = arc->middlePoint();
    EXPECT_EQ(move(2, AcGePoint3d(5, 5, 0) - before), Acad::eInvalidInput);
    expectPoint(arc->middlePoint(), before);
    expectPoint(arc->center(), AcGePoint3d(23.0 / 3, 23.0 / 3, 0));

    // The start dragged along the circle's other side: more than a half circle.
    std::unique_ptr<VdDbArc> quarter(newQuarter());
    Grips others;
    query(*quarter, others);
    AcDbVoidPtrArray startGrip;
    startGrip.append(others.record(0));
    ASSERT_EQ(quarter->moveGripPointsAt(startGrip, AcGePoint3d(0, -10, 0) - AcGePoint3d(10, 0, 0), 0),
              Acad::eOk);
    expectPoint(quarter->startPoint(), AcGePoint3d(0, -10, 0));
    expectPoint(quarter->center(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(quarter->isClockWise(), 0);
    EXPECT_EQ(quarter->isGreaterPI(), 0);
    EXPECT_NEAR(quarter->totalAngle(), kPi, 1e-9);
}

TEST_F(VdDbArcGripsTest, DimensionsShowTheCentralAngleAndTheRadius)
{
    const AcDbObjectId id = add(newQuarter());
    AcDbObjectPointer<VdDbArc> arc(id, AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    Grips grips;
    query(*arc, grips);
    arc.close();

    AcArray<AcDbDimData*> hovered;
    VdDbArc::hoverDimensionCbackFunc(grips.data[0], id, 1.0, hovered);
    ASSERT_EQ(hovered.length(), 2);
    auto* angular = AcDb3PointAngularDimension::cast(hovered[0]->dimension());
    auto* radial = AcDbRadialDimension::cast(hovered[1]->dimension());
    ASSERT_NE(angular, nullptr);
    ASSERT_NE(radial, nullptr);
    expectPoint(angular->centerPoint(), AcGePoint3d(0, 0, 0));
    expectPoint(angular->xLine1Point(), AcGePoint3d(10, 0, 0));
    expectPoint(angular->xLine2Point(), AcGePoint3d(0, 10, 0));
    // Halfway out towards the middle of the arc.
    expectPoint(angular->arcPoint(), AcGePoint3d(5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0));
    expectPoint(radial->center(), AcGePoint3d(0, 0, 0));
    expectPoint(radial->chordPoint(), AcGePoint3d(10, 0, 0));
    EXPECT_NEAR(radial->leaderLength(), 2.5, kTol);
    for (int i = 0; i < 2; ++i)
    {
        const AcDbDimension* dimension = hovered[i]->dimension();
        EXPECT_EQ(dimension->dimclrd().colorIndex(), 8);
        EXPECT_EQ(dimension->dimclre().colorIndex(), 8);
        EXPECT_EQ(dimension->dimclrt().colorIndex(), 8);
        EXPECT_TRUE(dimension->isDynamicDimension());
        EXPECT_EQ(hovered[i]->ownerId(), id);
        EXPECT_TRUE(hovered[i]->isDimEditable());
        EXPECT_TRUE(hovered[i]->isDimFocal());
        EXPECT_EQ(static_cast<Record*>(hovered[i]->appData())->m_kind, 0);
    }
    ASSERT_NE(grips.record(0)->m_dimensions, nullptr);
    EXPECT_EQ(grips.record(0)->m_dimensions->length(), 2);

    // A hot grip: the dimension style's colours; the record holds the new pair only.
    AcArray<AcDbDimData*> hot;
    VdDbArc::hotGripDimensionCbackFunc(grips.data[0], id, 1.0, hot);
    ASSERT_EQ(hot.length(), 2);
    EXPECT_NE(hot[0]->dimension()->dimclrd().colorIndex(), 8);
    EXPECT_EQ(grips.record(0)->m_dimensions->length(), 2);
    EXPECT_EQ((*grips.record(0)->m_dimensions)[0], hot[0]);

    // Dragging the start grip moves the dimensions along.
    {
        AcDbObjectPointer<VdDbArc> open(id, AcDb::kForWrite);
        AcDbVoidPtrArray records;
        records.append(grips.record(0));
        ASSERT_EQ(open->moveGripPointsAt(records, AcGeVector3d(-10, -10, 0), 0), Acad::eOk);
        // The arc through (0, -10), the middle and (0, 10): centre (0, 0).
        auto* moved = AcDb3PointAngularDimension::cast(hot[0]->dimension());
        expectPoint(moved->xLine1Point(), open->startPoint());
        expectPoint(AcDbRadialDimension::cast(hot[1]->dimension())->chordPoint(), open->startPoint());
    }
    // Nothing for a grip without a record or an id that is not an arc.
    AcArray<AcDbDimData*> none;
    AcDbGripData bare;
    VdDbArc::hoverDimensionCbackFunc(&bare, id, 1.0, none);
    VdDbArc::hoverDimensionCbackFunc(grips.data[1], m_db.blockTableId(), 1.0, none);
    EXPECT_TRUE(none.isEmpty());
    std::unique_ptr<VdDbArc> loose(newQuarter());
    EXPECT_FALSE(loose->updateDimensions(nullptr));
    AcArray<AcDbDimData*> empty;
    EXPECT_FALSE(loose->updateDimensions(&empty));
}

TEST_F(VdDbArcGripsTest, TypedValuesEditTheArcByItsBlockType)
{
    const struct
    {
        VdDbArc::BlockType type;
        bool angle; // into the angular dimension, else the radial one
        double value;
        AcGePoint3d center;
        double radius;
        double total;
    } cases[] = {
        {VdDbArc::kBlockNone, false, 5.0, {0, 0, 0}, 5.0, kPi / 2},                 // centre kept
        {VdDbArc::kBlockTangentsIntersection, false, 5.0, {5, 5, 0}, 5.0, kPi / 2}, // about the vertex
        {VdDbArc::kBlockNone, true, kPi / 3, {0, 0, 0}, 10.0, kPi / 2},             // angle ignored
        {VdDbArc::kBlockTangentsAngle, true, kPi / 3, {0, 0, 0}, 10.0, kPi / 2},
        {VdDbArc::kBlockTangentsIntersection,
         true,
         kPi / 3,
         {0, 0, 0},
         10 * std::sqrt(2.0) * std::cos(kPi / 6),
         kPi / 3},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<VdDbArc> arc(newQuarter(c.type));
        Grips grips;
        query(*arc, grips);
        AcArray<AcDbDimData*> dims;
        // Not in a database: the dimensions are made from an id that opens nothing, so build
        // them through an arc that is.
        VdDbArc* resident = newQuarter(c.type);
        const AcDbObjectId id = add(resident);
        VdDbArc::hotGripDimensionCbackFunc(grips.data[2], id, 1.0, dims);
        ASSERT_EQ(dims.length(), 2);
        AcDbDimData* typed = c.angle ? dims[0] : dims[1];
        const AcGeVector3d offset(1, 2, 3);
        EXPECT_EQ(VdDbArc::setDimValueCbackFunc(typed, arc.get(), c.value, offset), offset);
        expectPoint(arc->center(), c.center);
        EXPECT_NEAR(arc->radius(), c.radius, kTol) << c.type << " " << c.angle;
        EXPECT_NEAR(arc->totalAngle(), c.total, kTol);
    }
    // Missing pieces answer the offset and change nothing.
    const AcGeVector3d offset(4, 5, 6);
    EXPECT_EQ(VdDbArc::setDimValueCbackFunc(nullptr, nullptr, 1.0, offset), offset);
}
} // namespace
} // namespace vdDbArcGripsTest
