// Surface breaklines: type changes and the upper elevations of faults, interpolation, lower and
// upper lines, offsets and splits, drawing in plan and 3-D, snaps, explode, copies and filing.

#include "SrfTestSupport.h"
#include "VdDbBreakline.h"
#include "VdObSettingsDrawing.h"
#include "VdSfObjectsApp.h"
#include "vdobFunctions.h"
#include "vdsfFunctions.h"

#include "db/AcDbDxfFiler.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbPolyline.h"
#include "db/DbOffsetGapType.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace vdDbBreaklineTest
{
namespace
{
// Polyline offsets round their outer corners while the guard lives (the default extends them).
struct RoundedOffsets
{
    // The guard changes a setting that reaches every polyline offset made while it lives, so a
    // test creates it before its first offset call.
    RoundedOffsets() { vdhost::setOffsetGapType(1); }
    // Puts back 0, not the value found on entry. A second guard inside the scope of a first would
    // therefore end the rounding for both.
    ~RoundedOffsets() { vdhost::setOffsetGapType(0); }
    // A copy would switch the rounding off when it dies, while the first guard is still alive.
    RoundedOffsets(const RoundedOffsets&) = delete;
    RoundedOffsets& operator=(const RoundedOffsets&) = delete;
};

using vdSrfTest::addVertices;
using vdSrfTest::elevationsOf;
using vdSrfTest::pointsOf;
using vdSrfTest::SrfModuleTest;
using vdSrfTest::Vertex;

constexpr double kTol = 1e-9;
// Stands for "no upper elevation". The tests compare it exactly, without a tolerance, because it
// is a marker and not a computed height.
constexpr double kNone = VdDbBreakline::kNoUpperElevation;

// The vertices go in before the type is set, so the type change works on vertices that exist. Type
// 3 or 4 then gives each vertex an upper elevation 0.5 above it, and type 1 or 5 flattens the
// vertices to 0 whatever heights were passed.
std::unique_ptr<VdDbBreakline> makeLine(int type, const std::vector<Vertex>& vertices, bool closed = false)
{
    auto line = std::make_unique<VdDbBreakline>(0);
    addVertices(*line, vertices, closed);
    line->setBreaklineType(static_cast<Adesk::UInt8>(type));
    return line;
}

// Asks once per vertex, so the result has as many values as the line has vertices even where fewer
// upper elevations are held; the gaps read as kNone.
std::vector<double> upsOf(const VdDbBreakline& line)
{
    std::vector<double> values;
    for (int i = 0; i < line.numVerts(); ++i)
        values.push_back(line.elevationUpAt(i));
    return values;
}

// A fault whose upper elevations are given.
std::unique_ptr<VdDbBreakline> makeFault(int type, const std::vector<Vertex>& vertices, const std::vector<double>& ups,
                                         bool closed = false)
{
    // The type has to be a fault type before the loop runs, since setElevationUpAt does nothing on
    // other lines. Vertices beyond the end of ups keep the vertex elevation + 0.5 that the type
    // change gave them.
    auto line = makeLine(type, vertices, closed);
    for (size_t i = 0; i < ups.size(); ++i)
        line->setElevationUpAt(static_cast<int>(i), ups[i]);
    return line;
}

class VdDbBreaklineTest : public SrfModuleTest
{
protected:
    // Returns the settings object of the fixture's drawing itself, so an assignment through it is
    // seen by the next drawing or explode of a line that belongs to m_db.
    VdObSettingsDrawing& settings() { return *vdobSettingsDrawing(&m_db); }

    // Each call collects into a new list and returns it, so a result shows one drawing only. After
    // a change of settings or view the line has to be drawn again.
    static vdhost::GiDisplayList drawn(VdDbBreakline& line)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.draw(&line);
        return list;
    }
};

TEST_F(VdDbBreaklineTest, TypeChangesMakeKeepAndDropTheUpperElevations)
{
    auto line = makeLine(0, {{0, 0, 100}, {10, 0, 101}});
    EXPECT_EQ(upsOf(*line), (std::vector<double>{kNone, kNone}));
    // Without an upper elevation the delta is the marker too, not a difference computed from it.
    EXPECT_EQ(line->elevationDeltaAt(0), kNone);
    line->setElevationUpAt(0, 7.0); // no fault: nothing happens
    EXPECT_EQ(line->elevationUpAt(0), kNone);
    EXPECT_EQ(line->elevationUpAtParam(0.5), kNone);

    // Becoming a fault derives each upper elevation from its vertex: 100 + 0.5 and 101 + 0.5.
    line->setBreaklineType(3);
    EXPECT_EQ(upsOf(*line), (std::vector<double>{100.5, 101.5}));
    EXPECT_DOUBLE_EQ(line->elevationDeltaAt(1), 0.5);
    // 104 differs from the derived 101.5, so the next check can tell values that were kept from
    // values derived anew.
    line->setElevationUpAt(1, 104.0);
    line->setBreaklineType(4); // fault to fault keeps them
    EXPECT_EQ(upsOf(*line), (std::vector<double>{100.5, 104.0}));
    // Leaving the fault types drops the upper elevations, while the vertex elevations 100 and 101
    // stay.
    line->setBreaklineType(2);
    EXPECT_EQ(upsOf(*line), (std::vector<double>{kNone, kNone}));
    EXPECT_EQ(elevationsOf(*line), (std::vector<double>{100, 101}));

    // The types without elevations put every vertex at 0; values above 5 are only stored.
    for (const int type : {1, 5})
    {
        auto flat = makeLine(0, {{0, 0, 100}, {10, 0, 101}});
        flat->setBreaklineType(static_cast<Adesk::UInt8>(type));
        EXPECT_EQ(elevationsOf(*flat), (std::vector<double>{0, 0})) << type;
        EXPECT_EQ(flat->breaklineType(), type);
    }
    auto other = makeLine(3, {{0, 0, 100}, {10, 0, 101}});
    // Starts from a fault to show both halves of the rule: a value above 5 is no fault type, so
    // the upper elevations go, but unlike types 1 and 5 it does not flatten the vertices.
    other->setBreaklineType(9);
    EXPECT_EQ(other->breaklineType(), 9);
    EXPECT_EQ(elevationsOf(*other), (std::vector<double>{100, 101}));
    EXPECT_EQ(upsOf(*other), (std::vector<double>{kNone, kNone}));
}

TEST_F(VdDbBreaklineTest, VertexEditsKeepOneUpperElevationPerVertex)
{
    auto fault = makeFault(3, {{0, 0, 1}, {10, 0, 2}}, {5, 6});
    // The last argument is the upper elevation of the new vertex. It has to enter at the same
    // index as the vertex, or the 6 of the old second vertex would move to the wrong place.
    ASSERT_EQ(fault->addVertexAt(1, AcGePoint3d(5, 0, 1.5), 0.0, 7.0), Acad::eOk);
    EXPECT_EQ(upsOf(*fault), (std::vector<double>{5, 7, 6}));
    // Removal takes the same index out of both lists, so the 5 goes with the vertex at elevation
    // 1.
    ASSERT_EQ(fault->removeVertexAt(0), Acad::eOk);
    EXPECT_EQ(upsOf(*fault), (std::vector<double>{7, 6}));
    EXPECT_EQ(elevationsOf(*fault), (std::vector<double>{1.5, 2}));

    // The plain vertex insertion of the polyline still leaves one per vertex once the line is
    // edited again, and reading never goes past the vertices.
    fault->VdDb3dPolyline::addVertexAt(2, AcGePoint3d(20, 0, 3), 0.0);
    // The qualified call bypassed the breakline's own insertion, so there are now three vertices
    // and two upper elevations. The index without a value reads as kNone, while the interpolation
    // below stops at the last value held, 6.
    EXPECT_EQ(fault->elevationUpAt(2), kNone);
    EXPECT_EQ(fault->elevationUpAtParam(2.0), 6.0);
    // reset brings the two counts together again. Growing fills the gap from the vertex, 3 + 0.5 =
    // 3.5, and keeps 7 and 6; shrinking to 1 cuts the tail off.
    fault->reset(3);
    EXPECT_EQ(upsOf(*fault), (std::vector<double>{7, 6, 3.5}));
    fault->reset(1);
    EXPECT_EQ(upsOf(*fault), (std::vector<double>{7}));

    // A new plan of another vertex count puts every upper elevation at the plan's elevation.
    AcDbPolyline plan;
    plan.addVertexAt(0, AcGePoint2d(0, 0));
    plan.addVertexAt(1, AcGePoint2d(4, 0));
    plan.addVertexAt(2, AcGePoint2d(4, 4));
    plan.setElevation(12.0);
    // The line has one vertex at this point and the plan has three, so the old upper elevation 7
    // cannot be matched to a vertex and is given up.
    fault->setPolyline(&plan);
    EXPECT_EQ(upsOf(*fault), (std::vector<double>{12, 12, 12}));
    EXPECT_EQ(elevationsOf(*fault), (std::vector<double>{12, 12, 12}));
}

TEST_F(VdDbBreaklineTest, UpperElevationsInterpolateAlongOpenAndClosedLines)
{
    const std::vector<Vertex> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // The same values on a closed and an open line. Only the closed one has a fourth segment,
    // parameters 3 to 4, that runs from 40 back to 10.
    auto closed = makeFault(4, square, {10, 20, 30, 40}, true);
    auto open = makeFault(4, square, {10, 20, 30, 40}, false);
    const struct
    {
        double param;
        double onClosed;
        double onOpen;
    } cases[] = {{0.0, 10, 10},   {0.5, 15, 15}, {2.25, 32.5, 32.5}, {3.0, 40, 40},
                 {3.5, 25, 40},   {4.0, 10, 40}, {9.0, 10, 40},      {-1.0, 10, 10}};
    // Inside a segment the value is linear: 2.25 gives 30 + 0.25 * 10 = 32.5. Parameter 3.5 is
    // halfway from 40 to 10 on the closed line, so 25, but lies past the end of the open one,
    // which holds its last value 40. Past its end the closed line gives the start value 10, and
    // both lines give 10 below 0.
    for (const auto& c : cases)
    {
        EXPECT_NEAR(closed->elevationUpAtParam(c.param), c.onClosed, kTol) << c.param;
        EXPECT_NEAR(open->elevationUpAtParam(c.param), c.onOpen, kTol) << c.param;
    }
    // At a point: the parameter of the nearest point of the plan.
    EXPECT_NEAR(closed->elevationUpAtPoint(AcGePoint3d(0, 5, 99)), 25.0, kTol); // closing segment
    EXPECT_NEAR(closed->elevationUpAtPoint(AcGePoint3d(0, 0, 0)), 10.0, kTol);
    // The point lies beside the second segment. Its nearest plan point is (10, 2.5), parameter
    // 1.25, so the value is 20 + 0.25 * 10 = 22.5.
    EXPECT_NEAR(closed->elevationUpAtPoint(AcGePoint3d(12, 2.5, 0)), 22.5, kTol);

    // Sampled with the upper elevations standing for the vertex ones.
    auto sampled = makeFault(3, {{0, 0, 0}, {10, 0, 0}}, {2, 4});
    // A step of 5 on a segment of length 10 adds one sample in the middle, so three values come
    // back, the middle one (2 + 4) / 2 = 3.
    sampled->setApproximateLine(5.0);
    AcGeDoubleArray ups;
    sampled->getSapmleElevationsUp(ups);
    ASSERT_EQ(ups.length(), 3);
    EXPECT_NEAR(ups[0], 2.0, kTol);
    EXPECT_NEAR(ups[1], 3.0, kTol);
    EXPECT_NEAR(ups[2], 4.0, kTol);
    // Sampling must leave the vertex elevations at 0, although the upper ones took their place for
    // the calculation.
    EXPECT_EQ(elevationsOf(*sampled), (std::vector<double>{0, 0}));
}

TEST_F(VdDbBreaklineTest, AFaultIsValidWhileNoVertexLiesAboveItsUpperElevation)
{
    auto fault = makeFault(3, {{0, 0, 5}, {10, 0, 6}}, {5, 6});
    // Equal elevations still count as valid; the next lines show that a single vertex 0.001 above
    // its upper elevation is enough to fail the whole line.
    EXPECT_EQ(fault->isValidFaultElevation(), 1);
    fault->setElevationUpAt(1, 5.999);
    EXPECT_EQ(fault->isValidFaultElevation(), 0);
}

TEST_F(VdDbBreaklineTest, TheUpperLineLiesOnTheTypesSideWhateverTheOffsetsSign)
{
    auto fault = makeFault(3, {{0, 0, 0}, {10, 0, 0}}, {1, 2});
    VdDb3dPolyline upper;
    // Offset 0 puts the upper line straight over the plan, so only the elevations differ from the
    // lower line.
    ASSERT_EQ(fault->getUpPolyline(upper, 0.0), 1);
    const std::vector<AcGePoint3d> atZero = pointsOf(upper);
    ASSERT_EQ(atZero.size(), 2u);
    EXPECT_TRUE(atZero[0].isEqualTo(AcGePoint3d(0, 0, 1)));
    EXPECT_TRUE(atZero[1].isEqualTo(AcGePoint3d(10, 0, 2)));

    // The side of a negative and of a positive offset, as the plan polyline gives them.
    AcDbPolyline plan;
    plan.addVertexAt(0, AcGePoint2d(0, 0));
    plan.addVertexAt(1, AcGePoint2d(10, 0));
    AcDbVoidPtrArray negative;
    // Measures which side a negative offset falls on instead of assuming it, so the expectations
    // below follow the polyline's own sign convention.
    ASSERT_EQ(plan.getOffsetCurves(-0.5, negative), Acad::eOk);
    ASSERT_EQ(negative.length(), 1);
    AcGePoint2d negativeStart;
    static_cast<AcDbPolyline*>(negative[0])->getPointAt(0, negativeStart);
    // The offset curves belong to the caller, and the start point has been copied out before the
    // curve goes.
    delete static_cast<AcDbPolyline*>(negative[0]);
    ASSERT_NEAR(std::fabs(negativeStart.y), 0.5, kTol);

    for (const int type : {3, 4})
    {
        // A change from fault to fault keeps the upper elevations 1 and 2, so the same heights are
        // expected for both types.
        fault->setBreaklineType(static_cast<Adesk::UInt8>(type));
        for (const double offset : {0.5, -0.5})
        {
            ASSERT_EQ(fault->getUpPolyline(upper, offset), 1);
            const std::vector<AcGePoint3d> points = pointsOf(upper);
            ASSERT_EQ(points.size(), 2u);
            // Type 3 takes the side of a negative offset and type 4 the opposite one. The expected
            // side does not depend on offset, so 0.5 and -0.5 must give the same line.
            const double side = type == 3 ? negativeStart.y : -negativeStart.y;
            EXPECT_NEAR(points[0].y, side, kTol) << type << " " << offset;
            EXPECT_NEAR(points[0].z, 1.0, kTol);
            EXPECT_NEAR(points[1].z, 2.0, kTol);
        }
    }
    // No upper line for a line that is no fault (the target stays as it was).
    auto plain = makeLine(0, {{0, 0, 0}, {10, 0, 0}});
    // upper still holds the two vertices of the last pass of the loop, which is how the check
    // below sees that a refused call left it alone.
    EXPECT_EQ(plain->getUpPolyline(upper, 0.0), 0);
    EXPECT_EQ(upper.numVerts(), 2);

    // The lower line runs through the sample points with the line's properties.
    fault->setColorIndex(6);
    VdDb3dPolyline lower;
    ASSERT_EQ(fault->getDownPolyline(lower), 1);
    // The zeros are the vertex elevations; the upper values 1 and 2 must not show here.
    EXPECT_EQ(elevationsOf(lower), (std::vector<double>{0, 0}));
    EXPECT_EQ(lower.colorIndex(), 6);
}

TEST_F(VdDbBreaklineTest, SplitsNumberTheirPiecesAndRecordTheLastSplit)
{
    VdSfObjectsApp* app = vdsfGetApplication();
    ASSERT_NE(app, nullptr);
    auto fault = makeFault(3, {{0, 0, 0}, {10, 0, 10}, {20, 0, 20}}, {1, 11, 21});
    fault->setNumber(3);
    fault->setSurfaceName(L"EG");
    AcGeDoubleArray params;
    // The parameters ascend and fall mid-segment. At 0.5 the cut is at elevation 5 below and 6
    // above, at 1.5 at 15 and 16, and both neighbouring pieces carry the values of the cut they
    // share.
    params.append(0.5);
    params.append(1.5);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(fault->getSplitCurves(params, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    // Only the first piece keeps the line's number. The others get INT_MIN, which keeps them apart
    // from the -1 of a line that was never numbered.
    const Adesk::Int32 numbers[3] = {3, INT_MIN, INT_MIN};
    const std::vector<std::vector<double>> lows = {{0, 5}, {5, 10, 15}, {15, 20}};
    const std::vector<std::vector<double>> ups = {{1, 6}, {6, 11, 16}, {16, 21}};
    for (int i = 0; i < 3; ++i)
    {
        // getSplitCurves hands over bare pointers in a void array, so each piece is given an owner
        // at once; a check that fails later does not leak it.
        std::unique_ptr<VdDbBreakline> piece(static_cast<VdDbBreakline*>(pieces[i]));
        EXPECT_EQ(piece->number(), numbers[i]) << i;
        EXPECT_EQ(piece->surfaceName(), CString(L"EG"));
        EXPECT_EQ(piece->breaklineType(), 3);
        EXPECT_EQ(elevationsOf(*piece), lows[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(upsOf(*piece), ups[static_cast<size_t>(i)]) << i;
    }
    // The split leaves its record in the application object, not in the pieces: the number of the
    // source line and whether it was closed.
    EXPECT_EQ(app->m_nLastSplitBreaklineNumber, 3);
    EXPECT_EQ(app->m_bLastSplitClosed, 0);

    // Numbers 0 and -1 record nothing.
    app->m_nLastSplitBreaklineNumber = 77;
    for (const Adesk::Int32 number : {0, -1})
    {
        // The split itself still succeeds for these numbers. The 77 written beforehand would be
        // overwritten if either of them were recorded.
        fault->setNumber(number);
        AcDbVoidPtrArray more;
        ASSERT_EQ(fault->getSplitCurves(params, more), Acad::eOk);
        for (int i = 0; i < more.length(); ++i)
            delete static_cast<VdDbBreakline*>(more[i]);
    }
    EXPECT_EQ(app->m_nLastSplitBreaklineNumber, 77);
}

TEST_F(VdDbBreaklineTest, OffsetsKeepTheElevationsOfAnEqualVertexCountAndRederiveOthers)
{
    // Outer corners rounded (OFFSETGAPTYPE 1): the arc gives the outer offset a vertex more.
    const RoundedOffsets rounded;
    auto fault = makeFault(4, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, {4, 5, 6});
    fault->setNumber(8);
    fault->setSurfaceName(L"EG");
    fault->setDescription(L"Подпорная стенка");
    fault->setColorIndex(2);
    int kept = 0;
    int rederived = 0;
    // Takes both signs without fixing which is the inner side; the vertex count tells the two
    // results apart.
    for (const double distance : {1.0, -1.0})
    {
        AcDbVoidPtrArray offsets;
        ASSERT_EQ(fault->getOffsetCurves(distance, offsets), Acad::eOk);
        ASSERT_EQ(offsets.length(), 1);
        std::unique_ptr<VdDbBreakline> offset(static_cast<VdDbBreakline*>(offsets[0]));
        EXPECT_EQ(offset->breaklineType(), 4);
        // An offset is a new line: it belongs to no surface and has no number, but type,
        // description and colour come along.
        EXPECT_EQ(offset->number(), -1);
        EXPECT_EQ(offset->surfaceName(), CString());
        EXPECT_EQ(offset->description(), CString(L"Подпорная стенка"));
        EXPECT_EQ(offset->colorIndex(), 2);
        if (offset->numVerts() == 3) // inside the corner
        {
            ++kept;
            EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{1, 2, 3}));
            EXPECT_EQ(upsOf(*offset), (std::vector<double>{4, 5, 6}));
        }
        else // outside: an arc vertex more, every value from the nearest point
        {
            ++rederived;
            // Both ends of the arc have the corner (10, 0) as their nearest point on the source,
            // so its values 2 and 5 appear twice.
            EXPECT_EQ(elevationsOf(*offset), (std::vector<double>{1, 2, 2, 3}));
            EXPECT_EQ(upsOf(*offset), (std::vector<double>{4, 5, 5, 6}));
        }
    }
    // Makes sure that each branch ran once; without the counters two offsets of the same kind
    // would pass unnoticed.
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(rederived, 1);

    // A type-1 line keeps what the new plan gives: no elevation is derived again.
    auto flat = makeLine(1, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    flat->polyline()->setElevation(3.0);
    for (const double distance : {1.0, -1.0})
    {
        AcDbVoidPtrArray offsets;
        ASSERT_EQ(flat->getOffsetCurves(distance, offsets), Acad::eOk);
        std::unique_ptr<VdDbBreakline> offset(static_cast<VdDbBreakline*>(offsets[0]));
        // The plan lies at 3 while the vertices hold 0. With three vertices the zeros are taken
        // over index by index; with another count the new line shows the plan's 3, because nothing
        // is looked up at the nearest points.
        const std::vector<double> expected(static_cast<size_t>(offset->numVerts()), offset->numVerts() == 3 ? 0.0 : 3.0);
        EXPECT_EQ(elevationsOf(*offset), expected) << distance;
    }
}

TEST_F(VdDbBreaklineTest, CopiesDropTheSurfaceAndNumberWhereClonesKeepThem)
{
    auto fault = makeFault(3, {{0, 0, 1}, {10, 0, 2}}, {3, 4});
    fault->setNumber(4);
    fault->setSurfaceName(L"EG");
    fault->setDescription(L"d");
    // The copy constructor makes a line of its own, so number and surface are reset, while
    // description and upper elevations are copied.
    const VdDbBreakline copy(*fault);
    EXPECT_EQ(copy.number(), -1);
    EXPECT_EQ(copy.surfaceName(), CString());
    EXPECT_EQ(copy.description(), CString(L"d"));
    EXPECT_EQ(upsOf(copy), (std::vector<double>{3, 4}));

    std::unique_ptr<VdDbBreakline> cloned(VdDbBreakline::cast(fault->clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->number(), 4);
    EXPECT_EQ(cloned->surfaceName(), CString(L"EG"));
    EXPECT_EQ(upsOf(*cloned), (std::vector<double>{3, 4}));

    // loadData acts like clone here: the target takes over the identity of the source as well as
    // its geometry.
    VdDbBreakline loaded;
    loaded.loadData(*fault);
    EXPECT_EQ(loaded.number(), 4);
    EXPECT_EQ(loaded.surfaceName(), CString(L"EG"));
    EXPECT_EQ(upsOf(loaded), (std::vector<double>{3, 4}));

    // A copy inside the drawing belongs to no surface.
    const AcDbObjectId id = addToModel(m_db, fault.release());
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbIdMapping idMap;
    ASSERT_EQ(m_db.deepCloneObjects(ids, m_db.currentSpaceId(), idMap), Acad::eOk);
    // The pair goes in with the source id as its key; compute fills in the id of the copy, which
    // is then opened for reading.
    AcDbIdPair pair(id, AcDbObjectId::kNull, true);
    ASSERT_TRUE(idMap.compute(pair));
    AcDbObjectPointer<VdDbBreakline> copied(pair.value(), AcDb::kForRead);
    ASSERT_EQ(copied.openStatus(), Acad::eOk);
    EXPECT_EQ(copied->number(), -1);
    EXPECT_EQ(copied->surfaceName(), CString());
    EXPECT_EQ(upsOf(*copied), (std::vector<double>{3, 4}));
}

TEST_F(VdDbBreaklineTest, DrawsSideLineInPlanWallsInThreeDAndElevationLabels)
{
    settings().bBrkShowText = 1;
    settings().strBrkTextColor = L"3";
    settings().bBrkFaultShowSide = 0;
    // The first two heights test the rounding of the labels. 3.125 is an exact tie and must become
    // 3.13, where rounding to even would give 3.12. 2.675 has no exact binary form and is stored
    // slightly below the tie, yet must read 2.68.
    auto fault = makeFault(3, {{0, 0, 2.675}, {10, 0, 1}, {20, 0, 1}}, {3.125, 2, 2});
    fault->setDatabaseDefaults(&m_db);
    fault->setColorIndex(1);

    // Plan without the side line: the labels (lower and upper at every vertex) and the line.
    vdhost::GiDisplayList list = drawn(*fault);
    std::vector<std::wstring> texts;
    int lines = 0;
    for (const auto& primitive : list)
    {
        if (primitive.kind == vdhost::GiPrimitive::kText)
        {
            texts.push_back(primitive.text);
            // Labels take the colour from the settings, 3, and not the line's own colour 1.
            EXPECT_EQ(primitive.traits.color.colorIndex(), 3);
            EXPECT_EQ(primitive.traits.marker, 3);
        }
        else if (primitive.kind == vdhost::GiPrimitive::kPolyline)
            ++lines;
    }
    // Outside a drawing two decimals, rounded half away from zero.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"2.68", L"3.13", L"1.00", L"2.00", L"1.00", L"2.00"}));
    EXPECT_EQ(lines, 1);

    // With the side line: one more line, nested, marked 1.
    settings().bBrkFaultShowSide = 1;
    list = drawn(*fault);
    int nested = 0;
    // The nesting depth separates the side line from the line itself, which is also a polyline
    // primitive. Marker 1 is the one the snap test passes to reach the upper line.
    for (const auto& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.nesting > 0)
        {
            ++nested;
            EXPECT_EQ(primitive.traits.marker, 1);
        }
    EXPECT_EQ(nested, 1);

    // In 3-D: one wall face per segment of the lower line, then the upper line.
    vdSrfTest::look(AcGeVector3d(1, 1, 1));
    list = drawn(*fault);
    std::vector<std::vector<AcGePoint3d>> walls;
    for (const auto& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kShellFace)
            walls.push_back(primitive.points);
    // Three vertices make two segments, hence two walls.
    ASSERT_EQ(walls.size(), 2u);
    // A wall runs up at the segment's start, along the upper elevations and down at its end. All
    // corners keep y = 0: the wall stands upright on the lower line and the side offset does not
    // enter.
    EXPECT_EQ(walls[0], (std::vector<AcGePoint3d>{AcGePoint3d(0, 0, 2.675), AcGePoint3d(0, 0, 3.125),
                                                  AcGePoint3d(10, 0, 2), AcGePoint3d(10, 0, 1)}));

    // Without labels a plain line draws the polyline alone.
    settings().bBrkShowText = 0;
    auto plain = makeLine(0, {{0, 0, 0}, {10, 0, 0}});
    plain->setDatabaseDefaults(&m_db);
    // Counts every primitive, so this also shows that a plain line has no labels, walls or side
    // line.
    EXPECT_EQ(drawn(*plain).size(), 1u);
}

TEST_F(VdDbBreaklineTest, SnapsAndExplodeUseTheLowerAndUpperLines)
{
    auto fault = makeFault(4, {{0, 0, 1}, {10, 0, 2}}, {3, 4});
    fault->setDatabaseDefaults(&m_db);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(fault->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2);
    // The order is fixed, lower line first and upper second, and the caller owns both.
    std::unique_ptr<VdDb3dPolyline> lower(static_cast<VdDb3dPolyline*>(parts[0]));
    std::unique_ptr<VdDb3dPolyline> upper(static_cast<VdDb3dPolyline*>(parts[1]));
    EXPECT_EQ(elevationsOf(*lower), (std::vector<double>{1, 2}));
    EXPECT_EQ(elevationsOf(*upper), (std::vector<double>{3, 4}));
    // The distance comes from the drawing's settings. The absolute value is taken because the side
    // depends on the type, which another test covers.
    EXPECT_NEAR(std::fabs(upper->positionAt(0).y), settings().dBrkFaultOffset, kTol);

    // End points: of the line for marker 0, of the upper line for marker 1.
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(fault->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0),
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_GE(snaps.length(), 1);
    EXPECT_NEAR(snaps[0].z, 1.0, kTol);
    // Empties the array so that snaps[0] below comes from the second call and not from the first.
    snaps.setLogicalLength(0);
    ASSERT_EQ(fault->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0),
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_GE(snaps.length(), 1);
    EXPECT_NEAR(snaps[0].z, 3.0, kTol);
}

// Writes the polyline part of a line and then the given own part.
std::vector<std::uint8_t> streamOf(const VdDb3dPolyline& geometry, Adesk::UInt16 version, Adesk::UInt8 type,
                                   const std::vector<double>& ups, bool withUps = true)
{
    vdhost::DwgMemoryFiler filer;
    // The qualified call writes the polyline part alone, even when geometry is a breakline. The
    // own fields after it must keep the reader's order: version, number, type, description,
    // surface name, then the count and the upper elevations.
    geometry.VdDb3dPolyline::dwgOutFields(&filer);
    filer.writeUInt16(version);
    filer.writeInt32(12);
    filer.writeUInt8(type);
    filer.writeString(L"описание");
    filer.writeString(L"EG");
    if (withUps)
    {
        filer.writeInt32(static_cast<Adesk::Int32>(ups.size()));
        for (const double z : ups)
            filer.writeDouble(z);
    }
    return filer.bytes();
}

TEST_F(VdDbBreaklineTest, FilesEveryFieldAndReadsStreamsOneUpperElevationPerVertex)
{
    auto fault = makeFault(4, {{0, 0, 1}, {10, 0, 2}, {10, 10, 3}}, {4, 5, 6}, true);
    fault->setNumber(12);
    fault->setDescription(L"описание");
    fault->setSurfaceName(L"EG");
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(fault->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbBreakline back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Reading must use up exactly what writing produced; a field missing on either side would
    // leave bytes over or run short.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.breaklineType(), 4);
    EXPECT_EQ(back.number(), 12);
    EXPECT_EQ(back.description(), CString(L"описание"));
    EXPECT_EQ(back.surfaceName(), CString(L"EG"));
    EXPECT_EQ(elevationsOf(back), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(upsOf(back), (std::vector<double>{4, 5, 6}));
    EXPECT_TRUE(back.isClosed());

    // Version 1 with fewer upper elevations than vertices, or more: one per vertex.
    const VdDb3dPolyline& geometry = *fault;
    // Missing values are filled from the vertices, so a single stored 4 is followed by 2 + 0.5 and
    // 3 + 0.5. A surplus value is read and dropped.
    const struct
    {
        std::vector<double> stored;
        std::vector<double> read;
    } cases[] = {{{4}, {4, 2.5, 3.5}}, {{}, {1.5, 2.5, 3.5}}, {{4, 5, 6, 7}, {4, 5, 6}}};
    for (const auto& c : cases)
    {
        filer.setBytes(streamOf(geometry, 1, 3, c.stored));
        VdDbBreakline read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(upsOf(read), c.read);
    }

    // A newer version and a stream cut short change nothing of the own part.
    filer.setBytes(streamOf(geometry, 2, 3, {9, 9, 9}));
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(back.number(), 12);
    EXPECT_EQ(upsOf(back), (std::vector<double>{4, 5, 6}));
    const std::vector<std::uint8_t> whole = streamOf(geometry, 1, 3, {9, 9, 9});
    vdhost::DwgMemoryFiler geometryOnly;
    geometry.VdDb3dPolyline::dwgOutFields(&geometryOnly);
    // Starts behind the polyline part and the two bytes of the version, so each cut falls in the
    // own fields and the version is readable. The stream says type 3 and back is type 4, which
    // reveals a field assigned before the whole part was read.
    for (size_t cut = geometryOnly.bytes().size() + 2; cut < whole.size(); cut += 3)
    {
        filer.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(back.dwgInFields(&filer), Acad::eOk) << cut;
        EXPECT_EQ(back.breaklineType(), 4) << cut;
        EXPECT_EQ(upsOf(back), (std::vector<double>{4, 5, 6})) << cut;
    }
}

TEST_F(VdDbBreaklineTest, FilesItsFieldsToDxfAndChecksTheGroupsOnReading)
{
    auto fault = makeFault(3, {{0, 0, 1}, {10, 0, 2}}, {7, 8});
    fault->setNumber(5);
    fault->setDescription(L"100% откос");
    fault->setSurfaceName(L"EG");
    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(fault->dxfOutFields(&filer), Acad::eOk);
    std::vector<vdhost::DxfMemoryFiler::Item> items = filer.items();
    ASSERT_GE(items.size(), 6u);
    // The own groups are the last six, so the test need not know how many the polyline writes
    // before them. None of the six carries the upper elevations, which is why reading has to keep
    // or derive them.
    const size_t own = items.size() - 6;
    const int codes[6] = {100, 70, 90, 280, 1, 2};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(items[own + i].code, codes[i]) << i;
    EXPECT_EQ(items[own].text, L"VdDbBreakline");
    EXPECT_EQ(items[own + 2].integer, 5);
    EXPECT_EQ(items[own + 3].integer, 3);

    // Read into a line of the same vertices: the upper elevations it has stay; a line without
    // them takes the vertex elevation + 0.5.
    filer.rewind();
    auto held = makeFault(3, {{0, 0, 1}, {10, 0, 2}}, {7, 8});
    ASSERT_EQ(held->dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(held->number(), 5);
    EXPECT_EQ(held->description(), CString(L"100% откос"));
    EXPECT_EQ(upsOf(*held), (std::vector<double>{7, 8}));
    filer.rewind();
    // Going from type 0 to 3 by reading derives the values just as setBreaklineType does: 1 + 0.5
    // and 2 + 0.5.
    auto plain = makeLine(0, {{0, 0, 1}, {10, 0, 2}});
    ASSERT_EQ(plain->dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(plain->breaklineType(), 3);
    EXPECT_EQ(upsOf(*plain), (std::vector<double>{1.5, 2.5}));

    // A newer version, a wrong version group and a wrong field group: refused, unchanged.
    const struct
    {
        size_t index;
        int code;
        Adesk::Int64 value;
        Acad::ErrorStatus status;
        const wchar_t* message;
    } cases[] = {{own + 1, 70, 2, Acad::eMakeMeProxy, nullptr},
                 {own + 1, 71, 1, Acad::eInvalidDxfCode, L"\nError: expected object version group code 70"},
                 {own + 3, 281, 3, Acad::eInvalidDxfCode, L"\nError: expected group code 280"}};
    // Each case alters one group in a fresh copy of the good items, so the refusal can only come
    // from that group.
    for (const auto& c : cases)
    {
        std::vector<vdhost::DxfMemoryFiler::Item> changed = items;
        changed[c.index].code = c.code;
        changed[c.index].integer = c.value;
        filer.setItems(changed);
        auto line = makeLine(0, {{0, 0, 1}, {10, 0, 2}});
        EXPECT_EQ(line->dxfInFields(&filer), c.status) << c.code;
        if (c.message != nullptr)
        {
            EXPECT_STREQ(filer.errorMessage(), c.message);
        }
        // In the last case the number group, holding 5, comes before the bad one. The number is
        // still -1, so fields are assigned only after all groups were accepted.
        EXPECT_EQ(line->number(), -1);
        EXPECT_EQ(line->breaklineType(), 0);
    }
}
} // namespace
} // namespace vdDbBreaklineTest
