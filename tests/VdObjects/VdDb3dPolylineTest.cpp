// The 3-D polyline with arcs: its data and steps, sampling and elevations against hand values,
// the curve protocol, output to plain entities, and filing through the DWG and DXF filers, a
// drawing file and the host program's DXF export.

#include "VdDb3dPolyline.h"

#include "TempFolder.h"
#include "../host/db/DxfAudit.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayContext.h"
#include "mfc/CString.h"
#include "win/WinString.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace vdDb3dPolylineTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
// Absolute tolerance for values that come out of trigonometry or square roots. Values that are
// merely stored and handed back are compared with EXPECT_EQ instead.
constexpr double kTol = 1e-9;

// One row of a test table. The bulge shapes the segment that starts at this vertex, so the last
// row of an open line carries a bulge that bends nothing.
struct Vertex
{
    double x;
    double y;
    // Becomes the vertex's own elevation in the line, which is separate from the single elevation
    // of the plan polyline underneath.
    double z;
    // Tangent of a quarter of the arc's angle, positive when turning counter-clockwise: 0 is
    // straight, 1 a half circle, tan(π/8) a quarter circle, and more than 1 a major arc.
    double bulge;
};

// Appends each vertex at index numVerts(), so the table order is the vertex order. Both steps
// default to 0, which puts no points between the vertices when sampling. A default-constructed
// line differs, as it has an arc step of 1. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
std::unique_ptr<VdDb3dPolyline> makeLine(const std::vector<Vertex>& vertices, bool closed = false,
                                         double arcStep = 0.0, double lineStep = 0.0)
{
    auto line = std::make_unique<VdDb3dPolyline>(arcStep, lineStep);
    for (const Vertex& v : vertices)
        EXPECT_EQ(line->addVertexAt(line->numVerts(), AcGePoint3d(v.x, v.y, v.z), v.bulge), Acad::eOk);
    line->setClosed(closed ? 1 : 0);
    return line;
}

// Reads one elevation per vertex. A missing elevation would show up as kNoElevation, while a
// surplus one beyond the last vertex would not be noticed here.
std::vector<double> elevationsOf(const VdDb3dPolyline& line)
{
    std::vector<double> values;
    for (int i = 0; i < line.numVerts(); ++i)
        values.push_back(line.elevationAt(static_cast<unsigned int>(i)));
    return values;
}

// Checks each coordinate by itself, so a failure names the axis that is off.
void expectPoint(const AcGePoint3d& actual, double x, double y, double z, double tol = kTol)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
    EXPECT_NEAR(actual.z, z, tol);
}

// Compares steps, elevations and bulges exactly, because copying and filing must hand the doubles
// over unchanged. The plan elevation is checked apart from the points, since a vertex position
// reports its own elevation and not the plan's. Colour is left out; tests that care about it check
// it themselves.
void expectSameLine(const VdDb3dPolyline& a, const VdDb3dPolyline& b)
{
    // Ends the function on a mismatch, so the loop below does not ask b for vertices it lacks. It
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(a.numVerts(), b.numVerts());
    EXPECT_EQ(a.isClosed(), b.isClosed());
    EXPECT_EQ(a.approximateArc(), b.approximateArc());
    EXPECT_EQ(a.approximateLine(), b.approximateLine());
    EXPECT_EQ(a.polyline()->elevation(), b.polyline()->elevation());
    for (int i = 0; i < a.numVerts(); ++i)
    {
        AcGePoint3d pa;
        AcGePoint3d pb;
        double ba = 0.0;
        double bb = 0.0;
        a.getPointAt(i, pa);
        b.getPointAt(i, pb);
        a.getBulgeAt(i, ba);
        b.getBulgeAt(i, bb);
        EXPECT_EQ(pa, pb) << "vertex " << i;
        EXPECT_EQ(ba, bb) << "vertex " << i;
    }
}

// Loads the objects module, which registers the class, with a working drawing.
class VdDb3dPolylineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because the tests ask for the class description, casts and filing, which
        // need the class registered.
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
        // Must be read before the next line replaces it, or TearDown could not put it back.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        // Runs while m_db still exists. Members are destroyed after TearDown, so the host is not
        // left pointing at a dead drawing.
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        // The objects a test body holds in its locals are gone by now, so none of them outlives
        // the module that supplies its code.
        vdhost::unloadAllModules();
    }

    // Appends the entity to the model space of the drawing; its id (the entity is closed).
    static AcDbObjectId addToModel(AcDbDatabase& db, AcDbEntity* entity)
    {
        // The table closes itself when this pointer goes out of scope. The record below is opened
        // through a raw pointer and has to be closed by hand.
        AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForRead);
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        // Once appended, the entity belongs to the drawing, so it is closed and not deleted.
        // Callers therefore pass a pointer they have released.
        entity->close();
        model->close();
        return id;
    }

    // Built anew for each test, so nothing appended or set in one test is seen by another.
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdDb3dPolylineTest, IsRegisteredAsADatabaseCurveOfTheModule)
{
    AcRxClass* cls = VdDb3dPolyline::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbCurve::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDB3DPOLYLINE");
    EXPECT_STREQ(cls->appName(), L"VdObjects|Class for 3D polylines with arc");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    // The class creates objects through its description, as the drawing reader does; the caller
    // owns the result. The defaults checked below are those of an object made this way.
    std::unique_ptr<AcRxObject> made(cls->create());
    auto* line = VdDb3dPolyline::cast(made.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->approximateArc(), 1.0);
    EXPECT_EQ(line->approximateLine(), 0.0);
    EXPECT_EQ(line->numVerts(), 0);
    AcDbLine other;
    // A cast gives null both for an object of another class and for a null pointer, so callers can
    // test the result alone.
    EXPECT_EQ(VdDb3dPolyline::cast(&other), nullptr);
    EXPECT_EQ(VdDb3dPolyline::cast(nullptr), nullptr);
    CLSID id{};
    ASSERT_EQ(line->getClassID(&id), Acad::eOk);
    // Only the first field and the last byte of the class id are pinned here.
    EXPECT_EQ(id.Data1, 0xC07A5D2Au);
    EXPECT_EQ(id.Data4[7], 0x3E);
}

TEST_F(VdDb3dPolylineTest, StepsAreClampedKeepingTheSagittaSignAndCheckedWithAMessage)
{
    VdDb3dPolyline line(-0.01, 20000.0); // the constructor stores what it is given
    EXPECT_EQ(line.approximateArc(), -0.01);
    EXPECT_EQ(line.approximateLine(), 20000.0);
    // The arc step keeps its sign because a negative value means a sagitta, while the line step
    // takes the magnitude. So −0.05 becomes −0.1 for arcs and 0.1 for lines. Zero stays zero and
    // is not raised to the minimum of 0.1, because it switches sampling off.
    const struct
    {
        double given;
        double arc;
        double line;
    } cases[] = {{-0.05, -0.1, 0.1}, {20000, 10000, 10000}, {5, 5, 5}, {-5, -5, 5}, {0, 0, 0}, {-20000, -10000, 10000}};
    for (const auto& c : cases)
    {
        line.setApproximateArc(c.given);
        line.setApproximateLine(c.given);
        EXPECT_EQ(line.approximateArc(), c.arc) << c.given;
        EXPECT_EQ(line.approximateLine(), c.line) << c.given;
    }
    // The values are chosen to expose swapped arguments: the line setter drops signs, so the other
    // order would end with a line step of 2 and an arc step of 3.
    line.setApproximate(3.0, -2.0); // line first, then arc
    EXPECT_EQ(line.approximateLine(), 3.0);
    EXPECT_EQ(line.approximateArc(), -2.0);

    // Both ends of each range are allowed, and so is zero. A null message pointer is accepted.
    for (const double ok : {0.0, 0.1, -0.1, 10000.0, -10000.0})
        EXPECT_TRUE(VdDb3dPolyline::checkArcApproximationStep(ok, nullptr)) << ok;
    // The text already in the string must survive, which shows that the check appends its message
    // and does not replace what is there.
    CString message = L">";
    // The check refuses what the setter would quietly raise to 0.1, so input can be rejected
    // before it is stored.
    EXPECT_FALSE(VdDb3dPolyline::checkArcApproximationStep(0.05, &message));
    EXPECT_STREQ(message, L">Значение должно быть 0.0 или в диапазоне от -10000.0 до -0.1 или от 0.1 до 10000.0");
    EXPECT_FALSE(VdDb3dPolyline::checkArcApproximationStep(10000.5, nullptr));
    CString lineMessage;
    // A negative line step is refused here, although setApproximateLine would store its magnitude.
    EXPECT_FALSE(VdDb3dPolyline::checkLineApproximationStep(-1.0, &lineMessage));
    EXPECT_STREQ(lineMessage, L"Значение должно быть 0.0 или в диапазоне от 0.1 до 10000.0");
    EXPECT_TRUE(VdDb3dPolyline::checkLineApproximationStep(0.1, nullptr));
    EXPECT_TRUE(VdDb3dPolyline::checkLineApproximationStep(0.0, nullptr));
}

TEST_F(VdDb3dPolylineTest, VertexOperationsKeepOneElevationPerVertex)
{
    auto line = makeLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {20, 0, 3, 0}});
    // The new elevation has to go in at the same index as the vertex. If it were appended, the
    // later vertices would take on their neighbours' heights.
    ASSERT_EQ(line->addVertexAt(1, AcGePoint3d(5, 5, 9), 0.0), Acad::eOk);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{1, 9, 2, 3}));
    // The line has four vertices now, so 4 would be the last valid index for an insertion. The
    // list checked after the removal below also shows that the refused insertions left no stray
    // elevation behind.
    EXPECT_NE(line->addVertexAt(7, AcGePoint3d(1, 1, 1), 0.0), Acad::eOk); // beyond the end
    EXPECT_NE(line->addVertexAt(-1, AcGePoint3d(1, 1, 1), 0.0), Acad::eOk);
    ASSERT_EQ(line->removeVertexAt(0), Acad::eOk);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{9, 2, 3}));
    // With three vertices left, index 3 is one past the last. The elevations must stay whole when
    // the removal is refused.
    EXPECT_NE(line->removeVertexAt(3), Acad::eOk);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{9, 2, 3}));

    // The 3-D overload replaces the elevation as well, from 2 to 7. The 2-D overload on the next
    // line leaves the 3 of vertex 2 as it is.
    ASSERT_EQ(line->setPointAt(1u, AcGePoint3d(11, 1, 7)), Acad::eOk);
    ASSERT_EQ(line->setPointAt(2u, AcGePoint2d(21, 1)), Acad::eOk); // plan only
    EXPECT_EQ(line->positionAt(1), AcGePoint3d(11, 1, 7));
    EXPECT_EQ(line->positionAt(2), AcGePoint3d(21, 1, 3));
    // An index past the end gives the origin and no error, so callers have to check the index
    // themselves.
    EXPECT_EQ(line->positionAt(3), AcGePoint3d::kOrigin);
    // The search is made in plan and answers an index; −1 means that no vertex lies there.
    EXPECT_EQ(line->findVertex(AcGePoint2d(11, 1)), 1);
    EXPECT_EQ(line->findVertex(AcGePoint2d(11, 2)), -1);

    // Elevation access checks its index: a bad write changes nothing, a bad read says so.
    line->setElevationAt(3, 50.0);
    line->setElevationAt(0, 4.0);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{4, 7, 3}));
    EXPECT_EQ(line->elevationAt(3), VdDb3dPolyline::kNoElevation);
    EXPECT_EQ(line->elevationAt(1000000), -1e20);

    // Keeps the first two vertices together with their elevations and drops the rest of both.
    line->reset(2);
    EXPECT_EQ(line->numVerts(), 2);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{4, 7}));
}

TEST_F(VdDb3dPolylineTest, SegmentsCarryTheVertexElevations)
{
    // A straight segment, a half circle (bulge 1) and the closing segment back to vertex 0.
    auto line = makeLine({{0, 0, 1, 0}, {10, 0, 2, 1}, {10, 10, 4, 0}}, true);
    // On a closed line the last vertex starts a segment too, so indices 0 to 2 are all in use here
    // and 3 is the first empty one.
    EXPECT_EQ(line->segType(0), VdDb3dPolyline::kLine);
    EXPECT_EQ(line->segType(1), VdDb3dPolyline::kArc);
    EXPECT_EQ(line->segType(2), VdDb3dPolyline::kLine);
    EXPECT_EQ(line->segType(3), VdDb3dPolyline::kEmpty);
    AcGeLineSeg3d segment;
    ASSERT_EQ(line->getLineSegAt(2, segment), Acad::eOk);
    expectPoint(segment.startPoint(), 10, 10, 4);
    expectPoint(segment.endPoint(), 0, 0, 1); // the closing segment ends at vertex 0
    const AcGeLineSeg3d before = segment;
    // Asking for a straight segment where there is an arc fails and leaves the caller's segment as
    // it was, which the comparison with the saved copy shows.
    EXPECT_NE(line->getLineSegAt(1, segment), Acad::eOk); // an arc
    EXPECT_EQ(segment.startPoint(), before.startPoint());
    AcGeCircArc3d arc;
    ASSERT_EQ(line->getArcSegAt(1, arc), Acad::eOk);
    EXPECT_NEAR(arc.radius(), 5.0, kTol);
    // A half circle over the chord from (10,0) to (10,10) has its centre at (10,5). Its z is 0:
    // unlike the straight segment, the arc comes back at the plan elevation and not at those of
    // its vertices.
    expectPoint(arc.center(), 10, 5, 0);

    auto point = makeLine({{1, 1, 1, 0}});
    EXPECT_EQ(point->segType(0), VdDb3dPolyline::kPoint);
    // Coincidence is judged in plan. The two vertices differ in height, 1 against 5, and the
    // segment still counts as having no length.
    auto coincident = makeLine({{1, 1, 1, 0}, {1, 1, 5, 0}});
    EXPECT_EQ(coincident->segType(0), VdDb3dPolyline::kCoincident);
}

TEST_F(VdDb3dPolylineTest, SamplesStraightSegmentsByStepWithInterpolatedElevations)
{
    // Plan length sqrt(91) and a rise of 3: a 3-D length of 10.
    const double planLength = std::sqrt(91.0);
    // The step does not limit the spacing from above. A step of 3 over a length of 10 gives three
    // intervals of 10/3, and a step of 6 leaves a single interval of 10. A step of 0, or one equal
    // to the length, adds nothing.
    for (const double step : {3.0, 6.0, 0.0, 10.0})
    {
        auto line = makeLine({{0, 0, 0, 0}, {planLength, 0, 3, 0}}, false, 0.0, step);
        AcGePoint3dArray points;
        line->getSamplePoints(points);
        if (step == 3.0)
        {
            ASSERT_EQ(points.length(), 4);
            expectPoint(points[1], planLength / 3.0, 0, 1);
            expectPoint(points[2], planLength * 2.0 / 3.0, 0, 2);
        }
        else
            ASSERT_EQ(points.length(), 2) << step;
        expectPoint(points.first(), 0, 0, 0);
        expectPoint(points.last(), planLength, 0, 3);

        // One segment by itself: two points more than the whole-line rule gives inside.
        AcGePoint3dArray segment;
        ASSERT_EQ(line->getSamplePointsAt(0, segment), Acad::eOk);
        // Step 3 gives 6 points here against 4 for the whole line, and steps 6 and 10 give 4
        // against 2. Step 0 is the exception and gives just the two ends.
        EXPECT_EQ(segment.length(), step == 0.0 ? 2 : (step == 3.0 ? 6 : (step == 6.0 ? 4 : 4))) << step;
        expectPoint(segment.last(), planLength, 0, 3);
    }
    // The caller's array is appended to.
    auto line = makeLine({{0, 0, 0, 0}, {1, 0, 0, 0}});
    AcGePoint3dArray points;
    points.append(AcGePoint3d(7, 7, 7));
    line->getSamplePoints(points);
    // One point was there before and two vertices are added. Callers that reuse an array have to
    // empty it first, as the tests below do with setLogicalLength(0).
    EXPECT_EQ(points.length(), 3);
}

TEST_F(VdDb3dPolylineTest, SamplesArcsByArcLengthOrBySagitta)
{
    // A half circle of radius 10 (arc length 10π) rising from 0 to 6.
    auto line = makeLine({{0, 0, 0, 1}, {20, 0, 6, 0}}, false, 10.0);
    AcGePoint3dArray points;
    line->getSamplePoints(points);
    // k = ceil(10π / 10) = 4 points on the arc, the two inner ones at a third and two thirds.
    ASSERT_EQ(points.length(), 4);
    AcGeCircArc3d arc;
    line->getArcSegAt(0, arc);
    for (int j = 1; j <= 2; ++j)
    {
        // The centre is taken at the sample's own height, so this measures the radius in plan and
        // the rise of the segment does not disturb it.
        EXPECT_NEAR(points[j].distanceTo(AcGePoint3d(10, 0, points[j].z)), 10.0, 1e-9);
        // Three equal intervals share the rise of 6, so the inner points lie at 2 and 4.
        EXPECT_NEAR(points[j].z, 2.0 * j, kTol);
    }
    // The bulge turns counter-clockwise from (0,0) to (20,0): the arc runs below the chord.
    expectPoint(points[1], 10 - 10 * std::cos(kPi / 3), -10 * std::sin(kPi / 3), 2);

    // By sagitta h: each chord spans an arc length of 2·r·acos((r − h)/r).
    const double h = 0.5;
    // With r = 10 and h = 0.5 this is 20·acos(0.95), about 6.35 of arc per chord.
    const double chordArc = 2.0 * 10.0 * std::acos((10.0 - h) / 10.0);
    // The arc length of 31.42 divided by 6.35 is about 4.95, rounded up to 5 chords, which leaves
    // 4 inner points and 6 in all.
    const int inner = static_cast<int>(std::ceil(10.0 * kPi / chordArc)) - 1;
    // The negative sign selects sampling by sagitta; the magnitude is the sagitta itself.
    line->setApproximateArc(-h);
    points.setLogicalLength(0);
    line->getSamplePoints(points);
    ASSERT_EQ(points.length(), inner + 2);
    for (int j = 1; j <= inner; ++j)
    {
        // Inner points sit at whole multiples of the chord's arc from the start, so the last chord
        // takes what remains, about 6.01 and not 6.35. The elevations are divided evenly by count
        // instead, 1.2 per point.
        const double along = j * chordArc;
        expectPoint(points[j], 10 - 10 * std::cos(along / 10), -10 * std::sin(along / 10), 6.0 * j / (inner + 1),
                    1e-9);
    }
    // A sagitta beyond the radius or an arc step of 0 adds nothing between the vertices.
    for (const double step : {-11.0, 0.0})
    {
        line->setApproximateArc(step);
        points.setLogicalLength(0);
        line->getSamplePoints(points);
        EXPECT_EQ(points.length(), 2) << step;
        AcGePoint3dArray segment;
        // For a single segment the two extra points drop out as well, so the result is again
        // exactly the two vertices with their elevations.
        ASSERT_EQ(line->getSamplePointsAt(0, segment), Acad::eOk);
        ASSERT_EQ(segment.length(), 2);
        expectPoint(segment[1], 20, 0, 6);
    }
}

TEST_F(VdDb3dPolylineTest, TheSagittaSamplerEndsForTinySagittasAndRefusesNonPositiveOnes)
{
    // Has no vertices: this overload samples the arc it is given and not the line's own geometry.
    VdDb3dPolyline line;
    const AcGeCircArc3d arc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1e6, 0.0, kPi);
    // Subtracting 1e-300 from a radius of 1e6 changes nothing in a double, so the chord comes out
    // as zero and stepping by it would never reach the end. NaN needs its own case because it
    // compares false with everything, so a plain test for zero or less would let it through.
    for (const double sagitta : {1e-300, 0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        AcGePoint3dArray points;
        line.getSamplePoints(arc, sagitta, points);
        EXPECT_LE(points.length(), 2) << sagitta;
    }
    // A sagitta that is tiny but still gives a chord: the count is capped.
    AcGePoint3dArray many;
    // The chord here spans about 0.09 of an arc some 3.14 million long, which would take around 35
    // million points without the cap.
    line.getSamplePoints(arc, 1e-9, many);
    EXPECT_GT(many.length(), 2);
    EXPECT_LE(many.length(), VdDb3dPolyline::kMaxSamplePoints + 1);
}

TEST_F(VdDb3dPolylineTest, ClosedLinesRepeatTheFirstVertexUnlessTheLastOneEqualsIt)
{
    auto square = makeLine({{0, 0, 0, 0}, {10, 0, 1, 0}, {10, 10, 2, 0}}, true);
    AcGePoint3dArray points;
    square->getSamplePoints(points);
    ASSERT_EQ(points.length(), 4);
    EXPECT_EQ(points.last(), AcGePoint3d(0, 0, 0));

    // The last vertex equals the first in all three coordinates, so repeating it would only add a
    // segment of no length.
    auto ending = makeLine({{0, 0, 0, 0}, {10, 0, 1, 0}, {0, 0, 0, 0}}, true);
    points.setLogicalLength(0);
    ending->getSamplePoints(points);
    EXPECT_EQ(points.length(), 3);
    // Same place in plan but at height 5 and not 0. The two vertices differ, so the first one is
    // repeated and the line closes with a vertical step.
    auto higher = makeLine({{0, 0, 0, 0}, {10, 0, 1, 0}, {0, 0, 5, 0}}, true);
    points.setLogicalLength(0);
    higher->getSamplePoints(points);
    EXPECT_EQ(points.length(), 4);

    // The sample polylines leave the repetition out; the 3-D model keeps it.
    AcDbPolyline* plan = nullptr;
    // Answers the number of polylines made and hands over a new object that the caller must free.
    ASSERT_EQ(square->getSamplePolyline2d(plan), 1);
    std::unique_ptr<AcDbPolyline> planOwner(plan);
    EXPECT_EQ(plan->numVerts(), 3u);
    EXPECT_TRUE(plan->isClosed());
    AcDb3dPolyline* spatial = nullptr;
    ASSERT_EQ(square->getSamplePolyline3d(spatial), 1);
    std::unique_ptr<AcDb3dPolyline> spatialOwner(spatial);
    EXPECT_TRUE(spatial->isClosed());
    double end = 0.0;
    // A closed polyline's end parameter equals its vertex count, so this reads the number of
    // vertices without walking them.
    spatial->getEndParam(end);
    EXPECT_EQ(end, 3.0); // three vertices, closed

    AcArray<void*> model;
    ASSERT_TRUE(square->model3d(model));
    ASSERT_EQ(model.length(), 1);
    // The array holds untyped pointers to objects the caller owns. Each goes back to AcRxObject
    // first, so that the class's own cast can check what it really is.
    std::unique_ptr<AcDb3dPolyline> modelLine(AcDb3dPolyline::cast(static_cast<AcRxObject*>(model[0])));
    ASSERT_NE(modelLine, nullptr);
    EXPECT_TRUE(modelLine->isClosed());
    modelLine->getEndParam(end);
    EXPECT_EQ(end, 4.0); // four vertices (vertex 0 repeated), closed
    // The model line takes its linetype from the fixture's drawing, which SetUp made the working
    // one.
    EXPECT_EQ(modelLine->linetypeId(), m_db.continuousLinetype());
}

TEST_F(VdDb3dPolylineTest, EmptyAndSingleVertexLinesGiveNothing)
{
    VdDb3dPolyline empty;
    AcGePoint3dArray points;
    empty.getSamplePoints(points);
    EXPECT_EQ(points.length(), 0);
    EXPECT_EQ(empty.length(), 0.0);
    AcArray<void*> model;
    // A marker element, so that an array left alone can be told from one that was emptied.
    model.append(nullptr);
    EXPECT_FALSE(empty.model3d(model));
    EXPECT_EQ(model.length(), 1); // untouched

    auto single = makeLine({{3, 4, 5, 0}});
    single->getSamplePoints(points);
    // The array was still empty after the first line, so this one point is the single vertex.
    // There is no segment to sample, yet the vertex itself is given.
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], AcGePoint3d(3, 4, 5));
    EXPECT_FALSE(single->model3d(model));
    AcDbPolyline* plan = nullptr;
    // Answers 0 and leaves the pointer null, so there is nothing to free.
    EXPECT_EQ(single->getSamplePolyline2d(plan), 0);
    EXPECT_EQ(plan, nullptr);
    AcGePoint3dArray segment;
    EXPECT_EQ(single->getSamplePointsAt(0, segment), Acad::eInvalidIndex);
    auto coincident = makeLine({{1, 1, 1, 0}, {1, 1, 5, 0}});
    // The segment has no length in plan, so it is refused even though its ends are 4 apart in
    // height.
    EXPECT_EQ(coincident->getSamplePointsAt(0, segment), Acad::eInvalidIndex);
    EXPECT_EQ(segment.length(), 0);
}

TEST_F(VdDb3dPolylineTest, ElevationsAreInterpolatedAlongTheSegments)
{
    // The elevation equals x along the whole line, so each expected value can be read straight
    // from the position asked for.
    auto line = makeLine({{0, 0, 0, 0}, {10, 0, 10, 0}, {20, 0, 20, 0}});
    EXPECT_DOUBLE_EQ(line->elevationAtParam(1.5), 15.0);
    EXPECT_DOUBLE_EQ(line->elevationAtParam(2.0), 20.0); // the end of an open line
    EXPECT_DOUBLE_EQ(line->elevationAtParam(7.0), 20.0); // beyond it: the end's
    EXPECT_DOUBLE_EQ(line->elevationAtParam(-1.0), 0.0);
    // The point's own z of 99 plays no part; the place on the line is found in plan.
    EXPECT_DOUBLE_EQ(line->elevationAtPoint(AcGePoint3d(5, 0, 99)), 5.0);
    // Distances run in plan. Measured along the slope, 12.5 would reach only about 8.84 in x and
    // in height.
    EXPECT_DOUBLE_EQ(line->elevationAtDist(12.5), 12.5);
    EXPECT_DOUBLE_EQ(line->elevationAtDist(40.0), 20.0);

    // The closing segment runs back to vertex 0.
    auto closed = makeLine({{0, 0, 0, 0}, {10, 0, 10, 0}, {10, 10, 20, 0}}, true);
    // Halfway along the closing segment, which falls from 20 back to 0. Parameter 3 below is
    // vertex 0 again.
    EXPECT_DOUBLE_EQ(closed->elevationAtParam(2.5), 10.0);
    EXPECT_DOUBLE_EQ(closed->elevationAtParam(3.0), 0.0);
    AcGePoint3d point;
    ASSERT_EQ(closed->getPointAtParam(0.5, point), Acad::eOk);
    EXPECT_EQ(point, AcGePoint3d(5, 0, 5));
    // Unlike elevationAtParam, which holds the end value outside the range, this reports an error.
    EXPECT_NE(closed->getPointAtParam(9.0, point), Acad::eOk);
}

TEST_F(VdDb3dPolylineTest, LengthAndCurveQueriesMatchHandValues)
{
    // A straight run of 10 rising 3, then a quarter circle of radius 10 (arc length 5π)
    // rising 4, counter-clockwise about (10, 10).
    const double quarter = std::tan(kPi / 8.0);
    auto line = makeLine({{0, 0, 0, 0}, {10, 0, 3, quarter}, {20, 10, 7, 0}});
    const double arcLength = 10.0 * kPi / 2.0;
    // An arc that rises evenly unrolls into a right triangle with the arc length and the rise as
    // its sides: √(15.71² + 4²) is about 16.21. With 10.44 for the straight run the total is about
    // 26.65.
    EXPECT_NEAR(line->length(), std::sqrt(100.0 + 9.0) + std::sqrt(arcLength * arcLength + 16.0), 1e-9);

    double dist = 0.0;
    ASSERT_EQ(line->getDistAtParam(1.5, dist), Acad::eOk);
    // The distance is measured in plan, so it does not add up to length(), which follows the
    // slope.
    EXPECT_NEAR(dist, 10.0 + arcLength / 2.0, 1e-9); // plan distance
    double param = 0.0;
    ASSERT_EQ(line->getParamAtDist(10.0 + arcLength / 3.0, param), Acad::eOk);
    EXPECT_NEAR(param, 1.0 + 1.0 / 3.0, 1e-9);
    AcGePoint3d point;
    ASSERT_EQ(line->getPointAtParam(1.5, point), Acad::eOk);
    // Half of the quarter circle is 45 degrees about (10,10), and the height is halfway from 3 to
    // 7. A point asked for by parameter carries the line's elevation, while the one asked for by
    // distance below does not.
    expectPoint(point, 10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 5.0);
    ASSERT_EQ(line->getPointAtDist(5.0, point), Acad::eOk);
    expectPoint(point, 5, 0, 0); // the plan elevation
    AcGePoint3d nearest;
    // The point (30,−10) lies on the ray from the centre (10,10) at 45 degrees downwards, so the
    // nearest point of the arc is its middle, at the plan elevation.
    ASSERT_EQ(line->getClosestPointTo(AcGePoint3d(30, -10, 0), nearest), Acad::eOk);
    expectPoint(nearest, 10 + 10 * std::sin(kPi / 4), 10 - 10 * std::cos(kPi / 4), 0.0);
    // Vertex 2 stands at height 7 but is found from a point at height 0, because this query too
    // works in plan.
    ASSERT_EQ(line->getParamAtPoint(AcGePoint3d(20, 10, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 2.0, kTol);
    AcGeVector3d tangent;
    ASSERT_EQ(line->getFirstDeriv(0.5, tangent), Acad::eOk);
    EXPECT_TRUE(tangent.normal().isEqualTo(AcGeVector3d::kXAxis));
    // Started at −1 so that the 0 expected below must have been written by the call.
    double start = -1.0;
    double end = -1.0;
    line->getStartParam(start);
    line->getEndParam(end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 2.0);
    AcGePoint3d endPoint;
    line->getEndPoint(endPoint);
    // The end point comes back at the plan elevation of 0 and not at the 7 of the last vertex.
    // positionAt gives the vertex with its height.
    expectPoint(endPoint, 20, 10, 0);

    // The area of a closed square of side 10, in plan whatever the elevations.
    auto square = makeLine({{0, 0, 1, 0}, {10, 0, 2, 0}, {10, 10, 3, 0}, {0, 10, 4, 0}}, true);
    double area = 0.0;
    ASSERT_EQ(square->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100.0, kTol);
    // Three sides rise by 1 and measure √101 each, while the closing side falls from 4 to 1 and
    // measures √109. The total is about 40.59.
    EXPECT_NEAR(square->length(), 4.0 * std::sqrt(101.0) - std::sqrt(101.0) + std::sqrt(109.0), 1e-9);
}

TEST_F(VdDb3dPolylineTest, TransformationsMoveThePlanOnly)
{
    auto line = makeLine({{0, 0, 5, 0}, {10, 0, 6, 0}});
    // The shift of 3 in z goes into the plan polyline's elevation. The vertices keep 5 and 6, and
    // sampling goes on using those.
    ASSERT_EQ(line->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))), Acad::eOk);
    EXPECT_EQ(line->positionAt(0), AcGePoint3d(1, 2, 5));
    EXPECT_EQ(line->positionAt(1), AcGePoint3d(11, 2, 6));
    EXPECT_EQ(line->polyline()->elevation(), 3.0);
    AcGePoint3dArray points;
    line->getSamplePoints(points);
    EXPECT_EQ(points[1], AcGePoint3d(11, 2, 6));

    AcDbEntity* copy = nullptr;
    // The copy is made by the plan polyline, so the vertex elevations are not in it. The caller
    // owns it.
    ASSERT_EQ(line->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 1, 0)), copy), Acad::eOk);
    std::unique_ptr<AcDbEntity> owner(copy);
    EXPECT_NE(AcDbPolyline::cast(copy), nullptr); // a plain plan polyline
}

TEST_F(VdDb3dPolylineTest, GeometryIsReplacedFromHostPolylines)
{
    auto line = makeLine({{0, 0, 1, 0}, {10, 0, 2, 0}});
    AcDbPolyline plan;
    plan.addVertexAt(0, AcGePoint2d(5, 5), 0.5);
    plan.addVertexAt(1, AcGePoint2d(15, 5));
    plan.setElevation(7.0);
    // With the vertex count unchanged at 2, the line takes the new plan and bulges but keeps its
    // heights of 1 and 2, not the plan's 7.
    line->setPolyline(&plan);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{1, 2})); // same count: kept
    double bulge = 0.0;
    line->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 0.5);
    plan.addVertexAt(2, AcGePoint2d(25, 5));
    plan.setClosed(true);
    // Now three vertices meet two elevations, so the old heights no longer match and all of them
    // are set to the plan's elevation.
    line->setPolyline(&plan);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{7, 7, 7})); // another count: the plan elevation
    EXPECT_TRUE(line->isClosed());

    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(0, 0, 1));
    vertices.append(AcGePoint3d(3, 4, 2));
    vertices.append(AcGePoint3d(6, 0, 3));
    AcDb3dPolyline spatial(AcDb::k3dSimplePoly, vertices, Adesk::kFalse);
    // The count is 3 before and after, yet the heights of 7 are not kept: a 3-D polyline brings an
    // elevation for each vertex. The closed state is taken over too.
    line->setPolyline(&spatial);
    EXPECT_EQ(line->numVerts(), 3);
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(line->isClosed());
    EXPECT_EQ(line->positionAt(1), AcGePoint3d(3, 4, 2));

    AcGePoint3dArray flat;
    flat.append(AcGePoint3d(0, 0, 0));
    flat.append(AcGePoint3d(10, 0, 0));
    AcDb2dPolyline old(AcDb::k2dSimplePoly, flat, 0.0, Adesk::kTrue);
    line->setPolyline(&old);
    EXPECT_EQ(line->numVerts(), 2);
    EXPECT_TRUE(line->isClosed());
}

TEST_F(VdDb3dPolylineTest, CopiesKeepStepsElevationsAndBulges)
{
    // A major arc, a sagitta step and a closed line are values that a copy taking shortcuts would
    // lose or change.
    auto line = makeLine({{0, 0, 1, 1.5}, {10, 0, 2, 0}}, true, -0.5, 2.0);
    line->setColorIndex(3);
    VdDb3dPolyline copy(*line);
    expectSameLine(copy, *line);
    EXPECT_EQ(copy.colorIndex(), 3);
    EXPECT_EQ(elevationsOf(copy), (std::vector<double>{1, 2}));

    VdDb3dPolyline loaded;
    loaded.setColorIndex(5);
    // Takes over geometry and steps only. The copy constructor above carries the colour along as
    // well.
    loaded.loadData(*line);
    expectSameLine(loaded, *line);
    EXPECT_EQ(loaded.colorIndex(), 5); // properties stay

    VdDb3dPolyline target;
    ASSERT_EQ(target.copyFrom(line.get()), Acad::eOk);
    expectSameLine(target, *line);
    EXPECT_EQ(elevationsOf(target), (std::vector<double>{1, 2}));
    AcDbPolyline plain;
    // Another class is refused even though it is a polyline too, and the target keeps the two
    // vertices it had.
    EXPECT_EQ(target.copyFrom(&plain), Acad::eInvalidInput);
    EXPECT_EQ(target.numVerts(), 2);

    std::unique_ptr<AcRxObject> cloned(line->clone());
    auto* clone = VdDb3dPolyline::cast(cloned.get());
    ASSERT_NE(clone, nullptr);
    expectSameLine(*clone, *line);
}

TEST_F(VdDb3dPolylineTest, OffsetsAndSplitPiecesCarryElevations)
{
    auto line = makeLine({{0, 0, 0, 0}, {10, 0, 10, 0}, {10, 10, 20, 0}});
    line->setColorIndex(2);
    AcDbVoidPtrArray curves;
    // The offset is worked out for the plan, and the heights are then carried over by vertex
    // index, which works because the vertex count stays the same.
    ASSERT_EQ(line->getOffsetCurves(-1.0, curves), Acad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<VdDb3dPolyline> offset(VdDb3dPolyline::cast(static_cast<AcRxObject*>(curves[0])));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->numVerts(), 3); // same count: vertex i keeps elevation i
    EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(offset->colorIndex(), 2);

    AcGeDoubleArray params;
    params.append(0.5);
    params.append(1.5);
    AcDbVoidPtrArray pieces;
    // Parameters 0.5 and 1.5 cut the segments in their middles, at heights 5 and 15. Each cut
    // height appears twice, as the end of one piece and the start of the next, so the pieces still
    // join.
    ASSERT_EQ(line->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    std::vector<std::unique_ptr<VdDb3dPolyline>> owned;
    for (int i = 0; i < pieces.length(); ++i)
    {
        // Each piece gets its owner before the next one is looked at.
        owned.emplace_back(VdDb3dPolyline::cast(static_cast<AcRxObject*>(pieces[i])));
        ASSERT_NE(owned.back(), nullptr);
    }
    EXPECT_EQ(elevationsOf(*owned[0]), (std::vector<double>{0, 5}));
    EXPECT_EQ(elevationsOf(*owned[1]), (std::vector<double>{5, 10, 15}));
    EXPECT_EQ(elevationsOf(*owned[2]), (std::vector<double>{15, 20}));
    AcDbVoidPtrArray none;
    AcGePoint3dArray off;
    off.append(AcGePoint3d(50, 50, 0));
    // The point (50,50) is off the line, and the split answers with this status.
    EXPECT_EQ(line->getSplitCurves(off, none), Acad::eNotImplementedYet);
}

TEST_F(VdDb3dPolylineTest, SnapAndIntersectionPointsTakeTheElevationOnTheLine)
{
    auto line = makeLine({{0, 0, 0, 0}, {10, 0, 10, 0}});
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    // The pick point lies near the segment but not on it. The snap is the segment's middle in
    // plan, (5,0), raised to the height of 5 that the line has there.
    ASSERT_EQ(line->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(4, 1, 0), AcGePoint3d(4, 1, 0),
                                   AcGeMatrix3d::kIdentity, snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], AcGePoint3d(5, 0, 5));

    AcDbLine cross(AcGePoint3d(3, -5, 0), AcGePoint3d(3, 5, 0));
    AcGePoint3dArray points;
    // The crossing line lies at height 0 while this one is at height 3 where they cross. The two
    // meet in plan only, and the result takes its height from the polyline.
    ASSERT_EQ(line->intersectWith(&cross, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], 3, 0, 3);
}

TEST_F(VdDb3dPolylineTest, DrawsOnePolylineThroughTheSampledPointsForModelRegens)
{
    auto line = makeLine({{0, 0, 0, 1}, {20, 0, 6, 0}}, false, 10.0);
    line->setColorIndex(1);
    AcGePoint3dArray sampled;
    line->getSamplePoints(sampled);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    // Drawing must go through the same sampler as getSamplePoints, so the single primitive is
    // compared with it point by point.
    context.draw(line.get());
    ASSERT_EQ(list.primitives().size(), 1u);
    const auto& primitive = list.primitives()[0];
    ASSERT_EQ(primitive.points.size(), static_cast<size_t>(sampled.length()));
    for (int i = 0; i < sampled.length(); ++i)
        EXPECT_EQ(primitive.points[static_cast<size_t>(i)], sampled[i]);

    // model2d: the plan on the entity's layer at elevation 0.
    AcArray<void*> plan;
    // The plan keeps its two vertices and the bulge of 1, so the arc stays a true arc here and is
    // not broken into the sampled points.
    ASSERT_TRUE(line->model2d(plan));
    ASSERT_EQ(plan.length(), 1);
    std::unique_ptr<AcDbPolyline> planLine(AcDbPolyline::cast(static_cast<AcRxObject*>(plan[0])));
    ASSERT_NE(planLine, nullptr);
    EXPECT_EQ(planLine->numVerts(), 2u);
    EXPECT_EQ(planLine->elevation(), 0.0);
    double bulge = 0.0;
    planLine->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.0);
}

TEST_F(VdDb3dPolylineTest, ExplodeGivesThePlainEntitiesItDraws)
{
    auto line = makeLine({{0, 0, 0, 1}, {20, 0, 6, 0}, {30, 0, 6, 0}}, false, 10.0);
    line->setColorIndex(4);
    AcGePoint3dArray sampled;
    line->getSamplePoints(sampled);
    AcDbVoidPtrArray parts;
    // The three vertices form an arc and a straight segment, but the result is one polyline
    // through all sampled points, in the colour of the line.
    ASSERT_EQ(line->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 1);
    std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
    auto* spatial = AcDb3dPolyline::cast(part.get()); // the elevations differ
    ASSERT_NE(spatial, nullptr);
    EXPECT_EQ(spatial->colorIndex(), 4);
    std::vector<AcGePoint3d> vertices;
    // The iterator is new and belongs to the caller. It has to be started before its first use.
    std::unique_ptr<AcDbObjectIterator> it(spatial->vertexIterator());
    for (it->start(); !it->done(); it->step())
        vertices.push_back(AcDb3dPolylineVertex::cast(it->entity())->position());
    ASSERT_EQ(vertices.size(), static_cast<size_t>(sampled.length()));
    for (int i = 0; i < sampled.length(); ++i)
        EXPECT_TRUE(vertices[static_cast<size_t>(i)].isEqualTo(sampled[i])) << i;

    // At one elevation the drawing is a plain plan polyline.
    auto flat = makeLine({{0, 0, 2, 0}, {10, 0, 2, 0}});
    AcDbVoidPtrArray flatParts;
    ASSERT_EQ(flat->explode(flatParts), Acad::eOk);
    ASSERT_EQ(flatParts.length(), 1);
    std::unique_ptr<AcDbEntity> flatPart(static_cast<AcDbEntity*>(flatParts[0]));
    // Both vertices stand at height 2, so a plan polyline with one elevation can hold the result.
    // The slightest need for differing heights calls for the 3-D kind above.
    EXPECT_NE(AcDbPolyline::cast(flatPart.get()), nullptr);
}

TEST_F(VdDb3dPolylineTest, ListsVerticesAndArcsInTheUserSystem)
{
    auto line = makeLine({{0, 0, 1, 1}, {20, 0, 2, 0}, {20, 10, 3, 0}}, true);
    // The command-line text is shared and grows, so it is cleared before each listing; otherwise
    // the searches below could find older output.
    vdhost::clearCommandLine();
    line->list();
    const std::wstring text = vdhost::commandLineText();
    EXPECT_NE(text.find(L"Замкнутая"), std::wstring::npos) << vdhost::wideToUtf8(text);
    EXPECT_NE(text.find(L"Периметр"), std::wstring::npos);
    // Vertices are listed from 1 and not from 0, so three of them end at number 3 and a number 4
    // must not appear.
    EXPECT_NE(text.find(L"вершина 1:  X= 0.0000"), std::wstring::npos);
    EXPECT_NE(text.find(L"Z= 3.0000"), std::wstring::npos);
    EXPECT_NE(text.find(L"вершина 3:"), std::wstring::npos);
    EXPECT_EQ(text.find(L"вершина 4:"), std::wstring::npos);
    EXPECT_NE(text.find(L"радиус:  10.0000"), std::wstring::npos);
    EXPECT_NE(text.find(L"центр:  X= 10.0000"), std::wstring::npos);
    // Seen from the centre (10,0), the arc starts at (0,0), straight along negative X, which is
    // 180 degrees.
    EXPECT_NE(text.find(L"начальный угол:  180.0000"), std::wstring::npos);
    EXPECT_NE(text.find(L"кривизна:  1.0000"), std::wstring::npos);

    // Without vertices the listing still has its heading: an open line, for which a length is
    // given and not a perimeter.
    VdDb3dPolyline empty;
    vdhost::clearCommandLine();
    empty.list();
    EXPECT_NE(vdhost::commandLineText().find(L"Разомкнутая"), std::wstring::npos);
    EXPECT_NE(vdhost::commandLineText().find(L"Длина"), std::wstring::npos);
    EXPECT_EQ(vdhost::commandLineText().find(L"вершина"), std::wstring::npos);
}

// --- Filing ---

TEST_F(VdDb3dPolylineTest, RoundTripsThroughTheDwgFilerKeepingMajorArcs)
{
    auto line = makeLine({{0, 0, 1, 1.5}, {10, 0, 2, -2.5}, {10, 10, 3, 0}}, true, -0.25, 2.0);
    // Set to a height that none of the vertices has, so that the plan elevation and the vertex
    // elevations must each be filed on their own.
    line->polyline()->setElevation(4.0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(line->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDb3dPolyline back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reading has to take exactly what writing put out. Anything left over would be read as the
    // start of whatever follows.
    EXPECT_TRUE(filer.atEnd());
    expectSameLine(back, *line);
    EXPECT_EQ(elevationsOf(back), (std::vector<double>{1, 2, 3}));
}

// Writes the entity part and then the given fields of a line's own part.
std::vector<std::uint8_t> streamOf(Adesk::UInt32 version, const AcDbPolyline* plan, const AcGeDoubleArray* elevations,
                                   double arcStep = 1.0, double lineStep = 0.0)
{
    vdhost::DwgMemoryFiler filer;
    VdDb3dPolyline blank;
    // The qualified call writes the parent's part only. Calling the line's own dwgOutFields would
    // add the very fields this function wants to choose itself.
    blank.VdDbCurve::dwgOutFields(&filer);
    filer.writeUInt32(version);
    // Without a plan the stream ends after the version, which serves for version 0 and for
    // measuring where the own part begins. With a plan, the elevations must be given too.
    if (plan != nullptr)
    {
        plan->dwgOutFields(&filer);
        // The count comes from the elevations and not from the plan, so a stream can hold fewer or
        // more of them than vertices.
        filer.writeInt32(elevations->length());
        for (int i = 0; i < elevations->length(); ++i)
            filer.writeDouble((*elevations)[i]);
        // The arc step goes before the line step. The reader takes the fields in this same order,
        // and swapping them would exchange the two steps unnoticed.
        filer.writeDouble(arcStep);
        filer.writeDouble(lineStep);
    }
    return filer.bytes();
}

TEST_F(VdDb3dPolylineTest, ReadsOlderNewerAndDamagedStreamsSafely)
{
    AcDbPolyline plan;
    plan.addVertexAt(0, AcGePoint2d(0, 0), 1.5);
    plan.addVertexAt(1, AcGePoint2d(10, 0), -0.75);
    plan.addVertexAt(2, AcGePoint2d(10, 10));
    AcGeDoubleArray one;
    one.append(8.0);
    vdhost::DwgMemoryFiler filer;

    // Fewer elevations than vertices: the rest read as 0; major arcs stay as they were filed.
    filer.setBytes(streamOf(1, &plan, &one, 3.0, 4.0));
    // This line is kept for the rest of the test: the refused reads further down are judged by
    // whether its vertices, bulges and steps stay as read here.
    VdDb3dPolyline line;
    ASSERT_EQ(line.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(elevationsOf(line), (std::vector<double>{8, 0, 0}));
    double bulge = 0.0;
    line.getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.5);
    line.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, -0.75);
    EXPECT_EQ(line.approximateArc(), 3.0);
    EXPECT_EQ(line.approximateLine(), 4.0);

    // More elevations than vertices are read as they are.
    AcGeDoubleArray four;
    for (const double z : {1.0, 2.0, 3.0, 4.0})
        four.append(z);
    filer.setBytes(streamOf(1, &plan, &four));
    VdDb3dPolyline extra;
    ASSERT_EQ(extra.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(extra.elevationAt(2), 3.0);

    // A newer version is refused and changes nothing; version 0 reads nothing more.
    const auto before = elevationsOf(line);
    filer.setBytes(streamOf(2, &plan, &four));
    // The status asks the host to keep the object as a proxy. Fields of an unknown version cannot
    // be interpreted, so the line must not take any of them.
    EXPECT_EQ(line.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(elevationsOf(line), before);
    EXPECT_EQ(line.approximateArc(), 3.0);
    filer.setBytes(streamOf(0, nullptr, nullptr));
    // Version 0 succeeds without touching the geometry, so the three vertices read earlier are
    // still there.
    EXPECT_EQ(line.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(line.numVerts(), 3);

    // A bulge that is no number makes the stream damaged: refused, nothing changes.
    std::vector<std::uint8_t> damaged = streamOf(1, &plan, &four);
    // The bulge of vertex 1 is the only −0.75 written into the stream, so its eight bytes mark the
    // place to damage.
    const double marker = -0.75;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto at = std::search(damaged.begin(), damaged.end(), reinterpret_cast<const std::uint8_t*>(&marker),
                                reinterpret_cast<const std::uint8_t*>(&marker) + sizeof marker);
    ASSERT_NE(at, damaged.end());
    // Overwrites eight bytes with eight, so the stream keeps its length and layout and only the
    // value is wrong.
    std::memcpy(&*at, &nan, sizeof nan);
    filer.setBytes(damaged);
    EXPECT_NE(line.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(elevationsOf(line), before);
    line.getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, -0.75);

    // A stream cut short anywhere in the own part changes nothing.
    const std::vector<std::uint8_t> whole = streamOf(1, &plan, &four);
    // The length up to and including the version, so even the shortest cut below leaves a valid
    // version with nothing behind it.
    const size_t entityPart = streamOf(1, nullptr, nullptr).size();
    // Moving by 7 bytes makes the cuts fall at shifting places within the 8-byte doubles, not just
    // between fields. The complete stream is never among them.
    for (size_t cut = entityPart; cut < whole.size(); cut += 7)
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(line.dwgInFields(&filer), Acad::eOk) << cut;
        // The read has to gather all fields before it stores any; otherwise a late cut would leave
        // new vertices beside old elevations or steps.
        EXPECT_EQ(elevationsOf(line), before) << cut;
        EXPECT_EQ(line.approximateArc(), 3.0);
    }
}

TEST_F(VdDb3dPolylineTest, FilesItsVersionToDxfAndChecksItOnReading)
{
    auto line = makeLine({{0, 0, 1, 0}, {10, 0, 2, 0}});
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(line->dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    ASSERT_GE(items.size(), 2u);
    // The parent's items come first, so the line's own two are counted from the end: the subclass
    // marker, then the version under code 70.
    EXPECT_EQ(items[items.size() - 2].code, 100);
    EXPECT_EQ(items[items.size() - 2].text, L"VdDb3dPolyline");
    EXPECT_EQ(items.back().code, 70);
    EXPECT_EQ(items.back().integer, 1);

    filer.rewind();
    VdDb3dPolyline back;
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(back.numVerts(), 0); // no geometry in DXF

    items.back().integer = 2;
    filer.setItems(items);
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eMakeMeProxy);

    items.back().code = 71;
    filer.setItems(items);
    // The version is still 2 from the step above, yet the answer concerns the code. The group code
    // is therefore checked before the value is looked at.
    EXPECT_EQ(back.dxfInFields(&filer), Acad::eInvalidDxfCode);
    EXPECT_STREQ(filer.errorMessage(), L"\nError: expected group code 70 (version #)");
}

TEST_F(VdDb3dPolylineTest, SurvivesASaveAndReopenAndExportsAnAuditCleanDxf)
{
    TempFolder folder("vd-3dpolyline");
    const std::filesystem::path drawing = folder.path() / "lines.vdw";
    {
        AcDbDatabase db;
        auto line = makeLine({{0, 0, 1, 1.5}, {10, 0, 2, -0.25}, {10, 10, 3, 0}}, true, -0.25, 2.0);
        // Ownership passes to the drawing, which is why the line expected after reading is built
        // again further down.
        addToModel(db, line.release());
        addToModel(db, makeLine({{0, 0, 0, 0}, {5, 5, 5, 0}}).release());
        ASSERT_EQ(db.saveAs(drawing.wstring().c_str()), Acad::eOk);
    }
    // Built without default contents, because readDwgFile fills the drawing from the file.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(drawing.wstring().c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbBlockTable> table(reopened.blockTableId(), AcDb::kForRead);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    model->newIterator(iterator);
    std::vector<std::unique_ptr<VdDb3dPolyline>> found;
    for (; !iterator->done(); iterator->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
        // Copies are kept rather than the opened entities, so the lines can be compared after the
        // entities, the record and the table are closed.
        if (auto* line = VdDb3dPolyline::cast(entity))
            found.push_back(std::make_unique<VdDb3dPolyline>(*line));
        entity->close();
    }
    // The caller owns the iterator and frees it before closing the record it walks over.
    delete iterator;
    model->close();
    table.close();
    ASSERT_EQ(found.size(), 2u);
    auto expected = makeLine({{0, 0, 1, 1.5}, {10, 0, 2, -0.25}, {10, 10, 3, 0}}, true, -0.25, 2.0);
    // The bulges of 1.5 and −0.25 must come back exactly, so a major arc cannot have been turned
    // into its minor counterpart on the way through the file.
    expectSameLine(*found[0], *expected);
    EXPECT_EQ(elevationsOf(*found[0]), (std::vector<double>{1, 2, 3}));

    // The host program writes the drawing as DXF; an independent reader audits it.
    const std::filesystem::path vdhostProgram = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vdhost";
    // The program is expected next to the running test program, found through the process's own
    // link. Checking for it here gives a clearer failure than a command that does not start.
    ASSERT_TRUE(std::filesystem::exists(vdhostProgram)) << vdhostProgram;
    const std::filesystem::path dxf = folder.path() / "lines.dxf";
    std::string output;
    // The paths are quoted because the command goes through a shell. The program's output is
    // caught so that it can be shown if the exit status is not 0.
    ASSERT_EQ(runCaptured(shellQuoted(vdhostProgram.string()) + " dxf " + shellQuoted(drawing.string()) + " " +
                              shellQuoted(dxf.string()),
                          folder.path() / "vdhost.txt", output),
              0)
        << output;
    const std::string text = readFileBytes(dxf);
    EXPECT_NE(text.find("VDDB3DPOLYLINE"), std::string::npos);
    // The marker must be followed directly by code 70, the same pair the DXF filer test checks in
    // memory.
    EXPECT_NE(text.find("VdDb3dPolyline\n 70\n"), std::string::npos);
    expectAuditClean(dxf, folder);
}
} // namespace
} // namespace vdDb3dPolylineTest
