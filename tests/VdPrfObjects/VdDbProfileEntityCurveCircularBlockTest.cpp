// Editing a circular vertical curve under its fixings: the edit checks against their table over
// every combination of fixing flags, the editors refusing exactly what their checks refuse (and
// changing nothing when they answer 0), the fixed quantities kept by every edit that is done, and
// the construction each editor picks by fixing against hand geometry of the crest over the chord
// (0, 0)-(100, 0) about (50, -120), radius 130 (end grades +-5/12, tangents meeting at
// (50, 125/6)).

#include "VdDbProfileEntityCurveCircular.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdDbProfileEntityCurveCircularBlockTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;

// Fixing flags as bits, bit i standing for BlockType i.
constexpr int L = 1 << Circular::kBlockLengthProj;
constexpr int R = 1 << Circular::kBlockRadius;
constexpr int S = 1 << Circular::kBlockStartPoint;
constexpr int E = 1 << Circular::kBlockEndPoint;
constexpr int GS = 1 << Circular::kBlockStartGrade;
constexpr int GE = 1 << Circular::kBlockEndGrade;

const AcGePoint2d kCorner(50.0, 125.0 / 6.0);

Circular crest(int flags = 0)
{
    Circular curve;
    curve.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0), AcGePoint2d(100.0, 0.0), 1);
    for (int type = 0; type < 6; ++type)
        if ((flags & (1 << type)) != 0)
            curve.setBlockByType(static_cast<Circular::BlockType>(type), 1);
    return curve;
}

int flagsOf(const Circular& curve)
{
    int flags = 0;
    for (int type = 0; type < 6; ++type)
        if (curve.blockByType(static_cast<Circular::BlockType>(type)) != 0)
            flags |= 1 << type;
    return flags;
}

std::string describe(int flags)
{
    static const char* const names[] = {"L", "R", "S", "E", "gS", "gE"};
    std::string text;
    for (int type = 0; type < 6; ++type)
        if ((flags & (1 << type)) != 0)
            text += std::string(text.empty() ? "" : "+") + names[type];
    return text.empty() ? "none" : text;
}

bool samePoint(const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-7)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

bool unchanged(const Circular& curve, const Circular& before)
{
    return samePoint(curve.startStationElevation(), before.startStationElevation()) &&
           samePoint(curve.endStationElevation(), before.endStationElevation()) &&
           samePoint(curve.centerStationElevation(), before.centerStationElevation()) &&
           curve.isClockWise() == before.isClockWise();
}

// Where the end tangents meet.
AcGePoint2d corner(const Circular& curve)
{
    const AcGePoint2d s = curve.startStationElevation();
    const AcGePoint2d e = curve.endStationElevation();
    const AcGeVector2d ds = (s - curve.centerStationElevation()).perpVector();
    const AcGeVector2d de = (e - curve.centerStationElevation()).perpVector();
    const double cross = ds.x * de.y - ds.y * de.x;
    const double t = ((e.x - s.x) * de.y - (e.y - s.y) * de.x) / cross;
    return s + ds * t;
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-7)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// A check refuses when all the flags of `fixed` are set and none of `free`.
struct Refusal
{
    int fixed;
    int free;
};

struct CheckRow
{
    const char* name;
    int (Circular::*check)() const;
    std::vector<Refusal> refusals;
};

const std::vector<CheckRow>& checkTable()
{
    static const std::vector<CheckRow> rows = {
        {"enableStartStation", &Circular::enableStartStation, {{S, 0}, {E | L, 0}, {E | R | GS | GE, 0}}},
        {"enableEndStation", &Circular::enableEndStation, {{E, 0}, {S | L, 0}, {S | R | GS | GE, 0}}},
        // gS + gE refuse unless R is fixed and E is not.
        {"enableStartElevation",
         &Circular::enableStartElevation,
         {{S, 0}, {E | L | R, 0}, {GS | GE, R}, {GS | GE | E, 0}}},
        {"enableEndElevation", &Circular::enableEndElevation, {{E, 0}, {S | L | R, 0}, {GS | GE, R}, {GS | GE | S, 0}}},
        {"enableStartGrade", &Circular::enableStartGrade, {{GS, 0}, {S | E | GE, 0}, {S | E | R, 0}, {L | R | GE, 0}}},
        {"enableEndGrade", &Circular::enableEndGrade, {{GE, 0}, {S | E | GS, 0}, {S | E | R, 0}, {L | R | GS, 0}}},
        {"enableLengthProj", &Circular::enableLengthProj, {{L, 0}, {S | E, 0}, {R | GS | GE, 0}}},
        {"enableRadius", &Circular::enableRadius, {{R, 0}, {S | E | GS, 0}, {S | E | GE, 0}, {L | GS | GE, 0}}},
    };
    return rows;
}

bool refusedByTable(const CheckRow& row, int flags)
{
    for (const Refusal& refusal : row.refusals)
        if ((flags & refusal.fixed) == refusal.fixed && (flags & refusal.free) == 0)
            return true;
    return false;
}

struct EditorRow
{
    const char* name;
    int (Circular::*edit)(double);
    int (Circular::*check)() const;
    double value;
    // For the elevation editors, the flag of the point they move; 0 for the others.
    int elevationPoint;
};

const std::vector<EditorRow>& editorTable()
{
    static const std::vector<EditorRow> rows = {
        {"setStartStationByBlockType", &Circular::setStartStationByBlockType, &Circular::enableStartStation, -6.0, 0},
        {"setEndStationByBlockType", &Circular::setEndStationByBlockType, &Circular::enableEndStation, 104.0, 0},
        {"setStartElevationByBlockType", &Circular::setStartElevationByBlockType, &Circular::enableStartElevation,
         -3.0, S},
        {"setEndElevationByBlockType", &Circular::setEndElevationByBlockType, &Circular::enableEndElevation, -2.0,
         E},
        {"setStartGradeByBlockType", &Circular::setStartGradeByBlockType, &Circular::enableStartGrade, 0.35, 0},
        {"setEndGradeByBlockType", &Circular::setEndGradeByBlockType, &Circular::enableEndGrade, -0.3, 0},
        {"setRadiusByBlockType", &Circular::setRadiusByBlockType, &Circular::enableRadius, 160.0, 0},
        {"setLengthProjectionByBlockType", &Circular::setLengthProjectionByBlockType, &Circular::enableLengthProj,
         90.0, 0},
    };
    return rows;
}

TEST(VdDbProfileEntityCurveCircularBlock, ChecksFollowTheirTableOverEveryCombinationOfFixings)
{
    for (int mask = 0; mask < 64; ++mask)
    {
        const Circular curve = crest(mask);
        // The flags as the derived fixings leave them.
        const int flags = flagsOf(curve);
        for (const CheckRow& row : checkTable())
            EXPECT_EQ((curve.*row.check)(), refusedByTable(row, flags) ? 0 : 1)
                << row.name << " with " << describe(flags);
    }
}

TEST(VdDbProfileEntityCurveCircularBlock, DerivedFixingsOnlyRaiseFlags)
{
    for (int mask = 0; mask < 64; ++mask)
    {
        const int flags = flagsOf(crest(mask));
        EXPECT_EQ(flags & mask, mask) << describe(mask);
        int expected = mask;
        if ((mask & (S | E)) == (S | E))
            expected |= L | ((mask & R) != 0 ? GS | GE : 0);
        EXPECT_EQ(flags, expected) << describe(mask);
    }
}

TEST(VdDbProfileEntityCurveCircularBlock, EditorsRefuseWhatTheirChecksRefuseAndKeepTheFixedQuantities)
{
    for (int mask = 0; mask < 64; ++mask)
    {
        const Circular before = crest(mask);
        const int flags = flagsOf(before);
        for (const EditorRow& row : editorTable())
        {
            Circular curve = crest(mask);
            const int done = (curve.*row.edit)(row.value);
            const std::string what = std::string(row.name) + " with " + describe(flags);
            if ((before.*row.check)() == 0)
            {
                // Its point free, both grades fixed and the radius free: an elevation edit answers 1
                // and changes nothing.
                const bool kept = row.elevationPoint != 0 && (flags & row.elevationPoint) == 0 &&
                                  (flags & (GS | GE)) == (GS | GE) && (flags & R) == 0;
                EXPECT_EQ(done, kept ? 1 : 0) << what;
                EXPECT_TRUE(unchanged(curve, before)) << what;
                continue;
            }
            if (done == 0)
            {
                EXPECT_TRUE(unchanged(curve, before)) << what;
                continue;
            }
            EXPECT_EQ(curve.isCurveEnable(), 1) << what;
            if ((flags & S) != 0)
            {
                EXPECT_TRUE(samePoint(curve.startStationElevation(), before.startStationElevation())) << what;
            }
            if ((flags & E) != 0)
            {
                EXPECT_TRUE(samePoint(curve.endStationElevation(), before.endStationElevation())) << what;
            }
            if ((flags & R) != 0)
            {
                EXPECT_NEAR(curve.radius(), before.radius(), 1e-7) << what;
            }
            if ((flags & L) != 0)
            {
                EXPECT_NEAR(curve.lengthProj(), before.lengthProj(), 1e-7) << what;
            }
            if ((flags & GS) != 0)
            {
                EXPECT_NEAR(curve.startGrade(), before.startGrade(), 1e-9) << what;
            }
            if ((flags & GE) != 0)
            {
                EXPECT_NEAR(curve.endGrade(), before.endGrade(), 1e-9) << what;
            }
        }
    }
}

TEST(VdDbProfileEntityCurveCircularBlock, StationEditsWithNothingFixedPassThroughTheOldMiddle)
{
    // Through (-10, 0), the old middle (50, 10) and the end (100, 0): the centre (45, c) with
    // 55^2 + c^2 = 5^2 + (10 - c)^2, so c = -145.
    Circular curve = crest();
    ASSERT_EQ(curve.setStartStationByBlockType(-10.0), 1);
    expectPoint(curve.startStationElevation(), -10.0, 0.0);
    expectPoint(curve.endStationElevation(), 100.0, 0.0);
    expectPoint(curve.centerStationElevation(), 45.0, -145.0);

    // A start past the middle would make an arc of more than a half circle: refused, unchanged.
    Circular tooFar = crest();
    EXPECT_EQ(tooFar.setStartStationByBlockType(90.0), 0);
    EXPECT_TRUE(unchanged(tooFar, crest()));

    // The end elevation edit never moves the start.
    Circular lower = crest();
    ASSERT_EQ(lower.setEndElevationByBlockType(5.0), 1);
    expectPoint(lower.startStationElevation(), 0.0, 0.0);
    expectPoint(lower.endStationElevation(), 100.0, 5.0);
}

TEST(VdDbProfileEntityCurveCircularBlock, ElevationEditsByFixing)
{
    // Radius and both grades fixed, points free: the whole arc moves vertically.
    Circular lifted = crest(R | GS | GE);
    ASSERT_EQ(lifted.enableStartElevation(), 1);
    ASSERT_EQ(lifted.setStartElevationByBlockType(3.0), 1);
    expectPoint(lifted.startStationElevation(), 0.0, 3.0);
    expectPoint(lifted.endStationElevation(), 100.0, 3.0);
    expectPoint(lifted.centerStationElevation(), 50.0, -117.0);

    // Both grades fixed with a free radius: the check refuses, the editor answers 1 unchanged.
    Circular graded = crest(GS | GE);
    EXPECT_EQ(graded.enableStartElevation(), 0);
    EXPECT_EQ(graded.setStartElevationByBlockType(3.0), 1);
    EXPECT_TRUE(unchanged(graded, crest()));

    // Radius fixed: the start slides along the circle to the elevation.
    Circular sliding = crest(R);
    ASSERT_EQ(sliding.setStartElevationByBlockType(-5.0), 1);
    const double u = std::sqrt(130.0 * 130.0 - 115.0 * 115.0);
    expectPoint(sliding.startStationElevation(), 50.0 - u, -5.0);
    expectPoint(sliding.endStationElevation(), 100.0, 0.0);

    // Radius and start grade fixed: the start reaches the elevation with its grade unchanged.
    Circular keepGrade = crest(R | GS);
    ASSERT_EQ(keepGrade.setStartElevationByBlockType(-4.0), 1);
    EXPECT_NEAR(keepGrade.startElevation(), -4.0, 1e-7);
    EXPECT_NEAR(keepGrade.startGrade(), 5.0 / 12.0, 1e-9);
    EXPECT_NEAR(keepGrade.radius(), 130.0, 1e-7);
}

TEST(VdDbProfileEntityCurveCircularBlock, GradeEditsByFixing)
{
    // Projection length and end grade fixed: the start grade changes, the end grade and the
    // projection length stay; with the end fixed too the end point stays.
    for (int extra : {0, E})
    {
        Circular curve = crest(L | GE | extra);
        ASSERT_EQ(curve.setStartGradeByBlockType(0.3), 1) << describe(extra);
        EXPECT_NEAR(curve.startGrade(), 0.3, 1e-9);
        EXPECT_NEAR(curve.endGrade(), -5.0 / 12.0, 1e-9);
        EXPECT_NEAR(curve.lengthProj(), 100.0, 1e-7);
        if (extra == E)
            expectPoint(curve.endStationElevation(), 100.0, 0.0);
    }

    // Both points fixed: the arc through them with the grade; a grade whose arc would be no
    // profile curve is taken back, and the editor still answers 1.
    Circular pinned = crest(S | E);
    ASSERT_EQ(pinned.setStartGradeByBlockType(0.2), 1);
    EXPECT_NEAR(pinned.startGrade(), 0.2, 1e-9);
    EXPECT_NEAR(pinned.endGrade(), -0.2, 1e-9);
    expectPoint(pinned.startStationElevation(), 0.0, 0.0);
    expectPoint(pinned.endStationElevation(), 100.0, 0.0);

    Circular steep;
    ASSERT_EQ(steep.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 100.0), 5.0, 1), 1);
    ASSERT_EQ(steep.isCurveEnable(), 1);
    steep.setBlockByType(Circular::kBlockStartPoint, 1);
    steep.setBlockByType(Circular::kBlockEndPoint, 1);
    const Circular steepBefore(steep);
    // A falling start grade under a chord this steep bends the arc through more than a half circle.
    EXPECT_EQ(steep.setStartGradeByBlockType(-1.0), 1);
    EXPECT_TRUE(unchanged(steep, steepBefore));
}

TEST(VdDbProfileEntityCurveCircularBlock, RadiusEditsByFixing)
{
    // Points and length free: a negative radius turns the crest into a sag of that radius whose
    // end tangents still meet at the same point.
    Circular sag = crest();
    ASSERT_EQ(sag.setRadiusByBlockType(-130.0), 1);
    EXPECT_EQ(sag.isCrest(), 0);
    EXPECT_EQ(sag.isCurveEnable(), 1);
    EXPECT_NEAR(sag.radius(), 130.0, 1e-7);
    const AcGePoint2d meet = corner(sag);
    expectPoint(meet, kCorner.x, kCorner.y);

    // A larger radius with free points keeps the corner and both grades.
    Circular wider = crest();
    ASSERT_EQ(wider.setRadiusByBlockType(260.0), 1);
    EXPECT_NEAR(wider.radius(), 260.0, 1e-7);
    EXPECT_NEAR(wider.startGrade(), 5.0 / 12.0, 1e-9);
    expectPoint(corner(wider), kCorner.x, kCorner.y);

    // Both points fixed: the circle of that radius through them, centre on the chord's bisector.
    Circular pinned = crest(S | E);
    ASSERT_EQ(pinned.setRadiusByBlockType(200.0), 1);
    expectPoint(pinned.centerStationElevation(), 50.0, -std::sqrt(200.0 * 200.0 - 50.0 * 50.0));
    expectPoint(pinned.startStationElevation(), 0.0, 0.0);

    // Start fixed, end and length free: scaled about the centre, then moved back onto the start.
    Circular anchored = crest(S);
    ASSERT_EQ(anchored.setRadiusByBlockType(65.0), 1);
    expectPoint(anchored.startStationElevation(), 0.0, 0.0);
    EXPECT_NEAR(anchored.radius(), 65.0, 1e-7);
    EXPECT_NEAR(anchored.startGrade(), 5.0 / 12.0, 1e-9);
}

TEST(VdDbProfileEntityCurveCircularBlock, LengthEditsByFixing)
{
    // Radius fixed, no grade fixed: the requested projection length on the same circle.
    Circular sameCircle = crest(R);
    ASSERT_EQ(sameCircle.setLengthProjectionByBlockType(60.0), 1);
    EXPECT_NEAR(sameCircle.lengthProj(), 60.0, 1e-7);
    EXPECT_NEAR(sameCircle.radius(), 130.0, 1e-7);
    expectPoint(sameCircle.centerStationElevation(), 50.0, -120.0);

    // Nothing fixed: the arc scaled about its chord's middle and moved back onto the corner.
    Circular scaled = crest();
    ASSERT_EQ(scaled.setLengthProjectionByBlockType(50.0), 1);
    EXPECT_NEAR(scaled.lengthProj(), 50.0, 1e-7);
    EXPECT_NEAR(scaled.radius(), 65.0, 1e-7);
    expectPoint(corner(scaled), kCorner.x, kCorner.y);

    // Start fixed: scaled about the start.
    Circular fromStart = crest(S);
    ASSERT_EQ(fromStart.setLengthProjectionByBlockType(50.0), 1);
    expectPoint(fromStart.startStationElevation(), 0.0, 0.0);
    expectPoint(fromStart.endStationElevation(), 50.0, 0.0);
    expectPoint(fromStart.middlePoint(), 25.0, 5.0);

    // A curve without projection length has nothing to scale: refused, unchanged.
    Circular upright;
    upright.set(AcGePoint2d(0.0, 0.0), AcGePoint2d(5.0, 5.0), AcGePoint2d(0.0, 10.0));
    const Circular uprightBefore(upright);
    EXPECT_EQ(upright.setLengthProjectionByBlockType(50.0), 0);
    EXPECT_TRUE(unchanged(upright, uprightBefore));
}
} // namespace
} // namespace vdDbProfileEntityCurveCircularBlockTest
