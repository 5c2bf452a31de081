// Splitting an alignment into new alignments by parameters and by points, against hand values:
// a tangent - curve - tangent plan of lengths 100, 50 and 80 cut forwards, backwards and twice
// at one place, the stations and orders of the pieces, their lengths adding up to the source's,
// and the refusals (no cut, a cut off the plan, a stretch that cannot be cut or does not chain)
// without leaking the elements already made.

#include "VdDbAlignment.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGePoint3d.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vdDbAlignmentSplitTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;
// A quarter circle 50 long.
constexpr double kRadius = 100.0 / kPi;

class VdDbAlignmentSplitTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// The pieces of a split, deleted with the holder.
struct Pieces
{
    AcArray<VdDbAlignment*> list;
    ~Pieces()
    {
        for (VdDbAlignment* piece : list)
            delete piece;
    }
};

// 100 along +X, a left quarter circle about (100, R) 50 long, 80 up +Y: lengths 100, 50, 80.
void setThreeElements(VdDbAlignment& alignment)
{
    ASSERT_EQ(alignment.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(alignment.plan().append(new VdRsEntityCurve(AcGePoint2d(100.0, 0.0), AcGePoint2d(100.0, kRadius),
                                                          AcGePoint2d(100.0 + kRadius, kRadius), 0)),
              1);
    ASSERT_EQ(alignment.plan().append(
                  new VdRsEntityTangent(100.0 + kRadius, kRadius, 100.0 + kRadius, kRadius + 80.0)),
              1);
}

void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-7);
    EXPECT_NEAR(actual.y, expected.y, 1e-7);
}

// A tangent whose cut fails, as an element the plan cannot split would.
class UncuttableTangent : public VdRsEntityTangent
{
public:
    using VdRsEntityTangent::VdRsEntityTangent;
    int getObjectSplitCurves(const AcGePoint2d&, VdRsEntity*& first, VdRsEntity*& second) const override
    {
        first = nullptr;
        second = nullptr;
        return 0;
    }
};

TEST_F(VdDbAlignmentSplitTest, StretchesCarryTheirStationsAndOrders)
{
    VdDbAlignment source;
    setThreeElements(source);
    source.setStartInternalStation(1000.0);
    source.setNegativeSymbol(L"м");
    source.setShowTooltip(0);
    source.plan().setUseFullLength(1);
    source.setDescriptionPIStart(L"Начало");
    const AcGePoint2d at125 = source.plan().pointLocation(125.0, 0.0);
    const AcGePoint2d at150 = source.plan().endPoint() - AcGeVector2d(0.0, 80.0);

    struct Stretch
    {
        double length;
        AcGePoint2d start, end;
        double station; // increasing source; the decreasing source mirrors it about 1000
        bool reversed;
        int elements;
    };
    struct Case
    {
        const char* name;
        std::vector<double> params;
        std::vector<Stretch> stretches;
    };
    const AcGePoint2d start(0.0, 0.0);
    const AcGePoint2d end = source.plan().endPoint();
    const Case cases[] = {
        {"1.5", {1.5}, {{125.0, start, at125, 1000.0, false, 2}, {105.0, at125, end, 1125.0, false, 2}}},
        {"2, 1",
         {2.0, 1.0},
         {{150.0, start, at150, 1000.0, false, 2},
          {50.0, at150, AcGePoint2d(100.0, 0.0), 1150.0, true, 1},
          {130.0, AcGePoint2d(100.0, 0.0), end, 1100.0, false, 2}}},
        // Backwards over two elements: the curve first, then the tangent's end, both flipped.
        {"2, 0.5",
         {2.0, 0.5},
         {{150.0, start, at150, 1000.0, false, 2},
          {100.0, at150, AcGePoint2d(50.0, 0.0), 1150.0, true, 2},
          {180.0, AcGePoint2d(50.0, 0.0), end, 1050.0, false, 3}}},
        {"1, 1", {1.0, 1.0}, {{100.0, start, AcGePoint2d(100.0, 0.0), 1000.0, false, 1},
                              {130.0, AcGePoint2d(100.0, 0.0), end, 1100.0, false, 2}}},
        {"0, 3", {0.0, 3.0}, {{230.0, start, end, 1000.0, false, 3}}},
    };
    for (const VdSt::StationOrderType order : {VdSt::kStationIncreasing, VdSt::kStationDecreasing})
    {
        source.setStationOrder(order);
        const VdSt::StationOrderType other =
            order == VdSt::kStationIncreasing ? VdSt::kStationDecreasing : VdSt::kStationIncreasing;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << " order " << order);
            AcGeDoubleArray params;
            for (const double p : c.params)
                params.append(p);
            Pieces pieces;
            pieces.list.append(nullptr); // emptied first
            ASSERT_EQ(source.getAlignmentSplitCurves(params, pieces.list), Acad::eOk);
            ASSERT_EQ(pieces.list.length(), static_cast<int>(c.stretches.size()));
            for (int i = 0; i < pieces.list.length(); ++i)
            {
                SCOPED_TRACE(i);
                const Stretch& s = c.stretches[i];
                const VdDbAlignment& piece = *pieces.list[i];
                EXPECT_NEAR(piece.plan().length(), s.length, kEps);
                EXPECT_EQ(piece.plan().count(), s.elements);
                expectPoint(piece.plan().startPoint(), s.start);
                expectPoint(piece.plan().endPoint(), s.end);
                const double station = order == VdSt::kStationIncreasing ? s.station : 2000.0 - s.station;
                EXPECT_NEAR(piece.startInternalStation(), station, kEps);
                EXPECT_EQ(piece.stationOrder(), s.reversed ? other : order);
                EXPECT_EQ(piece.negativeSymbol(), CString(L"м"));
                EXPECT_EQ(piece.showTooltip(), 0);
                EXPECT_EQ(piece.plan().useFullLength(), 1);
                EXPECT_EQ(piece.descriptionPIStart(), VdDbAlignment().descriptionPIStart());
                // The elements chain and belong to the new alignment.
                for (int e = 0; e < piece.plan().count(); ++e)
                    EXPECT_EQ(piece.plan().at(e)->ownerDbObject(), &piece);
            }
        }
    }
}

TEST_F(VdDbAlignmentSplitTest, ForwardPiecesAddUpToTheSourceAndFollowIt)
{
    VdDbAlignment source;
    setThreeElements(source);
    AcGeDoubleArray params;
    for (const double p : {0.5, 1.25, 1.75, 2.6})
        params.append(p);
    Pieces pieces;
    ASSERT_EQ(source.getAlignmentSplitCurves(params, pieces.list), Acad::eOk);
    ASSERT_EQ(pieces.list.length(), 5);
    double total = 0.0;
    for (int i = 0; i < pieces.list.length(); ++i)
    {
        const VdRsAlignmentPlan& plan = pieces.list[i]->plan();
        // Every point of a piece lies on the source at the length reached so far.
        for (const double f : {0.0, 0.3, 1.0})
        {
            const AcGePoint2d onPiece = plan.pointLocation(plan.length() * f, 0.0);
            expectPoint(onPiece, source.plan().pointLocation(total + plan.length() * f, 0.0));
        }
        total += plan.length();
    }
    EXPECT_NEAR(total, source.plan().length(), 1e-9);
}

TEST_F(VdDbAlignmentSplitTest, SplittingByPointsCutsAtTheirParameters)
{
    VdDbAlignment source;
    setThreeElements(source);
    AcGePoint3dArray points;
    const AcGePoint2d at125 = source.plan().pointLocation(125.0, 0.0);
    points.append(AcGePoint3d(at125.x, at125.y, 4.0));
    // Beside the first tangent: cut at its foot, 60 along.
    points.append(AcGePoint3d(60.0, 7.0, 0.0));
    Pieces pieces;
    ASSERT_EQ(source.getAlignmentSplitCurves(points, pieces.list), Acad::eOk);
    ASSERT_EQ(pieces.list.length(), 3);
    EXPECT_NEAR(pieces.list[0]->plan().length(), 125.0, 1e-7);
    EXPECT_NEAR(pieces.list[1]->plan().length(), 65.0, 1e-7);
    EXPECT_NEAR(pieces.list[2]->plan().length(), 170.0, 1e-7);

    // A point the plan cannot measure stops the conversion; the stretch before it is kept.
    points.append(AcGePoint3d(-50.0, -10.0, 0.0));
    points.append(AcGePoint3d(10.0, 0.0, 0.0));
    Pieces refused;
    EXPECT_EQ(source.getAlignmentSplitCurves(points, refused.list), Acad::eInvalidInput);
    EXPECT_EQ(refused.list.length(), 2);
}

TEST_F(VdDbAlignmentSplitTest, CutsOffThePlanAreRefused)
{
    VdDbAlignment source;
    setThreeElements(source);
    struct Case
    {
        std::vector<double> params;
        Acad::ErrorStatus status;
        int kept; // pieces made for earlier stretches
    };
    const Case cases[] = {
        {{}, Acad::eInvalidInput, 0},
        {{4.5}, Acad::eInvalidInput, 0},
        {{1.5, 3.5}, Acad::eInvalidInput, 1},
        {{-0.5}, Acad::eInvalidInput, 0},
        {{1.0, 2.0, 7.0}, Acad::eInvalidInput, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.params.size());
        AcGeDoubleArray params;
        for (const double p : c.params)
            params.append(p);
        Pieces pieces;
        EXPECT_EQ(source.getAlignmentSplitCurves(params, pieces.list), c.status);
        EXPECT_EQ(pieces.list.length(), c.kept);
    }

    VdDbAlignment empty;
    AcGeDoubleArray params;
    params.append(0.5);
    Pieces pieces;
    EXPECT_EQ(empty.getAlignmentSplitCurves(params, pieces.list), Acad::eNotImplementedYet);
    EXPECT_EQ(pieces.list.length(), 0);
}

TEST_F(VdDbAlignmentSplitTest, AStretchThatCannotBeCutOrChainedLeavesNothingBehind)
{
    // The middle element refuses its cut: the piece already cut from the first one is freed
    // (the sanitizer reports it otherwise).
    VdDbAlignment uncuttable;
    ASSERT_EQ(uncuttable.plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(uncuttable.plan().append(new UncuttableTangent(100.0, 0.0, 100.0, 50.0)), 1);
    ASSERT_EQ(uncuttable.plan().append(new VdRsEntityTangent(100.0, 50.0, 100.0, 130.0)), 1);
    AcGeDoubleArray params;
    params.append(2.5);
    Pieces pieces;
    EXPECT_EQ(uncuttable.getAlignmentSplitCurves(params, pieces.list), Acad::eInvalidParameter);
    EXPECT_EQ(pieces.list.length(), 0);

    // A plan with a gap (its third element moved after it was appended): the pieces of the
    // first stretch do not chain; the new alignment and the elements not taken are freed,
    // the alignment of the stretch before stays.
    VdDbAlignment gapped;
    setThreeElements(gapped);
    gapped.plan().at(2)->move(AcGeVector2d(5.0, 0.0));
    params.setLogicalLength(0);
    params.append(0.5);
    params.append(2.5);
    Pieces chained;
    EXPECT_EQ(gapped.getAlignmentSplitCurves(params, chained.list), Acad::eInvalidParameter);
    EXPECT_EQ(chained.list.length(), 1);
}
} // namespace
} // namespace vdDbAlignmentSplitTest
