// The profile's lists, calculation, sampling and line queries, against hand values.

#include "ProfileTestSupport.h"

#include "VdDbProfileStyle.h"

#include <cmath>
#include <vector>

namespace
{
using Curve = VdRsProfilePVI;

class ProfileTest : public ProfileEntityTest
{
};

std::vector<Adesk::UInt32> numbersOf(const VdDbProfile& profile)
{
    std::vector<Adesk::UInt32> numbers;
    for (int i = 0; i < profile.pviCount(); ++i)
        numbers.push_back(profile.pviAt(i)->number());
    return numbers;
}

std::vector<double> pviStations(const VdDbProfile& profile)
{
    std::vector<double> stations;
    for (int i = 0; i < profile.pviCount(); ++i)
        stations.push_back(profile.pviAt(i)->station());
    return stations;
}

// Neighbour links agree with the list order.
void expectLinked(const VdDbProfile& profile)
{
    for (int i = 0; i < profile.pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile.pviAt(i);
        EXPECT_EQ(pvi->prevPVI(), i > 0 ? profile.pviAt(i - 1) : nullptr) << i;
        EXPECT_EQ(pvi->nextPVI(), i + 1 < profile.pviCount() ? profile.pviAt(i + 1) : nullptr) << i;
        EXPECT_EQ(pvi->ownerProfile(), &profile) << i;
    }
}
} // namespace

// y = 108 + 0.02 t - 0.05 t^2 / 400 over the curve, t = station - 400.
TEST_F(ProfileTest, ParabolicCurveElevationsAndGradesByHand)
{
    const auto profile = handProfile(Curve::kCurveParabolic, 200.0);
    const double tol = AcGeContext::gTol.equalPoint();
    const struct
    {
        double station, elevation, grade;
    } cases[] = {
        {0.0, 100.0, 0.02},
        {250.0, 105.0, 0.02},
        {400.0, 108.0, 0.02},
        {450.0, 108.6875, 0.0075},
        {480.0, 108.8, 0.0},
        {500.0, 108.75, -0.005},
        {600.0, 107.0, -0.03},
        {800.0, 101.0, -0.03},
        {1000.0, 95.0, -0.03},
        {-tol / 2, 100.0, 0.02},
        {1000.0 + tol / 2, 95.0, -0.03},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(profile->elevationAt(c.station), c.elevation, 1e-9) << c.station;
        EXPECT_NEAR(profile->gradeAt(c.station, 12345), c.grade, 1e-12) << c.station;
        double elevation = 0.0;
        double grade = 0.0;
        EXPECT_EQ(profile->getProfileDataAtStation(c.station, elevation, grade), 1) << c.station;
        EXPECT_NEAR(elevation, c.elevation, 1e-9) << c.station;
    }
    for (const double station : {-2 * tol, 1000.0 + 2 * tol, -50.0, 1200.0})
    {
        EXPECT_EQ(profile->elevationAt(station), -1e20) << station;
        EXPECT_EQ(profile->gradeAt(station), -1e20) << station;
        double elevation = 7.0;
        double grade = 7.0;
        EXPECT_EQ(profile->getProfileDataAtStation(station, elevation, grade), 0) << station;
        EXPECT_EQ(elevation, 7.0);
    }
    // The top of the curve at t0 = 0.02 * 200 / 0.05 = 80; the lowest point the last PVI.
    EXPECT_NEAR(profile->maxElevation(), 108.8, 1e-9);
    EXPECT_NEAR(profile->minElevation(), 95.0, 1e-12);
    EXPECT_EQ(profile->isCurveExist(), 1);
    EXPECT_EQ(profile->startStation(), 0.0);
    EXPECT_EQ(profile->endElevation(), 95.0);
}

// A station on the boundary of two stretches is answered by the earlier PVI: the curve start at
// 400 by the first PVI's tangent after, the curve end at 600 by the curve itself.
TEST_F(ProfileTest, BoundaryStationsAreAnsweredByTheEarlierPVI)
{
    const auto profile = handProfile(Curve::kCurveParabolic, 200.0);
    double elevation = 0.0;
    double grade = 0.0;
    EXPECT_EQ(VdDbProfileTestAccess::search(*profile, 400.0, elevation, grade), profile->pviAt(0));
    EXPECT_EQ(VdDbProfileTestAccess::search(*profile, 400.0 + 1e-6, elevation, grade), profile->pviAt(1));
    EXPECT_EQ(VdDbProfileTestAccess::search(*profile, 600.0, elevation, grade), profile->pviAt(1));
    EXPECT_EQ(VdDbProfileTestAccess::search(*profile, 1000.0, elevation, grade), profile->pviAt(1));
}

// The search over the stretch starts agrees with the walk from the first PVI on every station
// of a profile mixing curve kinds, PVIs without curves and a curve that starts right at the
// previous PVI: boundaries, points within and beyond the tolerance of them, and the interior.
TEST_F(ProfileTest, StationSearchAgreesWithTheWalk)
{
    VdDbProfile profile;
    ASSERT_EQ(
        appendPVIs(profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(200.0, 104.0), AcGePoint2d(300.0, 98.0),
                             AcGePoint2d(420.0, 101.0), AcGePoint2d(500.0, 104.0), AcGePoint2d(600.0, 99.0),
                             AcGePoint2d(700.0, 104.0), AcGePoint2d(800.0, 101.0)}),
        0);
    ASSERT_EQ(
        profile.pviAt(1)->setCurve(Curve::kCurveParabolic, Curve::kConditionLengthProjection, 60.0, 0.0, 0.0),
        1);
    ASSERT_EQ(
        profile.pviAt(2)->setCurve(Curve::kCurveCircular, Curve::kConditionLengthProjection, 50.0, 0.0, 0.0),
        1);
    ASSERT_EQ(profile.pviAt(3)->setCurve(Curve::kCurveAsymmetric, Curve::kConditionLengthProjection, 40.0,
                                         30.0, 0.0),
              1);
    // Its tangent before is used up: the curve starts at the previous PVI.
    ASSERT_EQ(profile.pviAt(6)->setCurve(Curve::kCurveParabolic, Curve::kConditionLengthProjection, 200.0,
                                         0.0, 0.0),
              1);
    ASSERT_EQ(profile.calculate(), 1);

    const double tol = AcGeContext::gTol.equalPoint();
    std::vector<double> stations;
    for (int i = 0; i < profile.pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile.pviAt(i);
        for (const double base : {pvi->station(), pvi->curveStartPoint().x, pvi->curveEndPoint().x})
            for (const double shift : {0.0, tol / 2, -tol / 2, tol, -tol, 2 * tol, -2 * tol, 1e-3, -1e-3})
                stations.push_back(base + shift);
    }
    for (double station = -5.0; station <= 810.0; station += 3.7)
        stations.push_back(station);

    for (const double station : stations)
    {
        double searchElevation = 0.0;
        double searchGrade = 0.0;
        double walkElevation = 0.0;
        double walkGrade = 0.0;
        const VdRsProfilePVI* found =
            VdDbProfileTestAccess::search(profile, station, searchElevation, searchGrade);
        const VdRsProfilePVI* walked =
            VdDbProfileTestAccess::walk(profile, station, walkElevation, walkGrade);
        ASSERT_EQ(found, walked) << station;
        if (found != nullptr)
        {
            EXPECT_EQ(searchElevation, walkElevation) << station;
            EXPECT_EQ(searchGrade, walkGrade) << station;
        }
    }
}

TEST_F(ProfileTest, AreaLengthAndVerticalGeometry)
{
    const auto profile = handProfile(Curve::kCurveParabolic, 200.0);
    // Trapezoids under the tangents, the integral of the parabola between them.
    const double curve =
        108.0 * 200.0 + 0.02 * 200.0 * 200.0 / 2.0 - 0.05 * 200.0 * 200.0 * 200.0 / (3.0 * 400.0);
    const double expected = (100.0 + 108.0) / 2.0 * 400.0 + curve + (107.0 + 95.0) / 2.0 * 400.0;
    EXPECT_NEAR(profile->areaAt(0.0, 1000.0, 0.0), expected, 1e-6);
    EXPECT_NEAR(profile->areaAt(1000.0, 0.0, 0.0), expected, 1e-6);
    EXPECT_NEAR(profile->areaAt(0.0, 1000.0, -90.0), expected - 90.0 * 1000.0, 1e-6);
    EXPECT_EQ(profile->areaAt(300.0, 300.0, 0.0), -1e20);

    // The length along the line, against a fine chord sum of elevationAt.
    double chords = 0.0;
    const int pieces = 20000;
    for (int i = 0; i < pieces; ++i)
    {
        const double a = 1000.0 * i / pieces;
        const double b = 1000.0 * (i + 1) / pieces;
        chords += std::hypot(b - a, profile->elevationAt(b) - profile->elevationAt(a));
    }
    EXPECT_NEAR(profile->length(), chords, 1e-6);

    AcGePoint2dArray points;
    points.append(AcGePoint2d(0.0, 100.0)); // the caller's last point takes part in the repeat test
    profile->getVGPoints(points);
    ASSERT_EQ(points.length(), 4);
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint2d(400.0, 108.0)));
    EXPECT_TRUE(points[2].isEqualTo(AcGePoint2d(600.0, 107.0)));
    EXPECT_TRUE(points[3].isEqualTo(AcGePoint2d(1000.0, 95.0)));

    EXPECT_EQ(profile->isStationValid(0.0), 1);
    EXPECT_EQ(profile->isStationValid(1000.0), 1);
    EXPECT_EQ(profile->isStationValid(-1e-9), 0);
    EXPECT_EQ(profile->isStationValid(1000.0 + 1e-9), 0);
}

TEST_F(ProfileTest, AnEmptyProfileAnswersNothing)
{
    VdDbProfile profile;
    EXPECT_EQ(profile.elevationAt(0.0), -1e20);
    EXPECT_EQ(profile.gradeAt(0.0), -1e20);
    double elevation = 0.0;
    double grade = 0.0;
    EXPECT_EQ(profile.getProfileDataAtStation(0.0, elevation, grade), 0);
    EXPECT_EQ(profile.isStationValid(0.0), 0);
    EXPECT_EQ(profile.length(), 0.0);
    EXPECT_EQ(profile.minElevation(), -1e20);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(1.0, 1.0));
    profile.getPolyline(0.0, 100.0, nullptr, points);
    EXPECT_TRUE(points.isEmpty());
    const AcGeVector2d direction = profile.directionAt(0.0, nullptr);
    EXPECT_EQ(direction.x, 1.0);
    EXPECT_EQ(direction.y, 0.0);
}

TEST_F(ProfileTest, PolylineBetweenStations)
{
    const auto profile = handProfile(Curve::kCurveParabolic, 200.0);
    VdDbProfileStyle style;
    style.setCurveFixingType(VdDbProfileStyle::kFixingByCount);
    style.setCurveSegmentCount(5); // samples every 50 along the curve
    AcGePoint2dArray points;
    // Both stations inside one tangent: the line's elevations there.
    profile->getPolyline(100.0, 300.0, &style, points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint2d(100.0, 102.0)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint2d(300.0, 106.0)));

    // From inside the curve: the first point on the chord between the samples at 400 and 450.
    profile->getPolyline(420.0, 1000.0, &style, points);
    ASSERT_GE(points.length(), 2);
    const double chord = 108.0 + (108.6875 - 108.0) * 20.0 / 50.0;
    EXPECT_NEAR(points[0].x, 420.0, 1e-9);
    EXPECT_NEAR(points[0].y, chord, 1e-9);
    EXPECT_TRUE(points.last().isEqualTo(AcGePoint2d(1000.0, 95.0)));
    EXPECT_EQ(stationsOf(points), (std::vector<double>{420.0, 450.0, 500.0, 550.0, 600.0, 1000.0}));
}

TEST_F(ProfileTest, AppendingNumbersLinksAndRefusesStationsOutOfOrder)
{
    VdDbProfile profile;
    ASSERT_NE(profile.pviAppend(0.0, 100.0), nullptr);
    ASSERT_NE(profile.pviAppend(50.0, 101.0), nullptr);
    EXPECT_EQ(profile.pviAppend(50.0, 102.0), nullptr); // equal: no tolerance in the test
    EXPECT_EQ(profile.pviAppend(40.0, 102.0), nullptr);
    auto* record = new VdRsProfilePVI(50.0, 103.0);
    EXPECT_EQ(profile.pviAppend(record), 0);
    record->setPosition(AcGePoint2d(80.0, 103.0), 0);
    EXPECT_EQ(profile.pviAppend(record), 1);
    EXPECT_EQ(numbersOf(profile), (std::vector<Adesk::UInt32>{1, 2, 3}));
    expectLinked(profile);

    // Inserting below the first and above the last station; an existing station is refused.
    EXPECT_EQ(profile.pviInsert(50.0 + AcGeContext::gTol.equalPoint() / 2, 99.0), nullptr);
    ASSERT_NE(profile.pviInsert(-10.0, 99.0), nullptr);
    ASSERT_NE(profile.pviInsert(100.0, 99.0), nullptr);
    ASSERT_NE(profile.pviInsert(60.0, 99.0), nullptr);
    EXPECT_EQ(pviStations(profile), (std::vector<double>{-10.0, 0.0, 50.0, 60.0, 80.0, 100.0}));
    EXPECT_EQ(numbersOf(profile), (std::vector<Adesk::UInt32>{4, 1, 2, 6, 3, 5}));
    expectLinked(profile);
    EXPECT_EQ(profile.pviFindByNumber(6), profile.pviAt(3));
    EXPECT_EQ(profile.pviAt(60.0), profile.pviAt(3));
    EXPECT_EQ(profile.pviContains(61.0), 0);

    // Two PVIs at the same distance: the first wins.
    EXPECT_EQ(profile.pviFindClosest(55.0, 99.0 + 1.0), profile.pviAt(2));
    EXPECT_EQ(profile.pviFindClosest(1000.0, 0.0), profile.pviAt(5));

    profile.pviRemoveAll();
    EXPECT_EQ(profile.pviCount(), 0);
    EXPECT_EQ(profile.pviFindClosest(0.0, 0.0), nullptr);
    ASSERT_NE(profile.pviAppend(0.0, 0.0), nullptr);
    EXPECT_EQ(profile.pviAt(0)->number(), 1u);
}

// An insertion that leaves a curve without room is refused: the PVIs, their curves and numbers
// come back, and the next PVI number is not used up.
TEST_F(ProfileTest, RefusedInsertionRestoresPVIsAndNumbers)
{
    const auto profile = handProfile(Curve::kCurveParabolic, 200.0);
    const double before = profile->elevationAt(500.0);
    EXPECT_EQ(profile->pviInsert(450.0, 120.0), nullptr);
    EXPECT_EQ(pviStations(*profile), (std::vector<double>{0.0, 500.0, 1000.0}));
    EXPECT_EQ(numbersOf(*profile), (std::vector<Adesk::UInt32>{1, 2, 3}));
    expectLinked(*profile);
    EXPECT_EQ(profile->pviAt(1)->curveType(), Curve::kCurveParabolic);
    EXPECT_EQ(profile->elevationAt(500.0), before);
    ASSERT_NE(profile->pviAppend(1100.0, 95.0), nullptr);
    EXPECT_EQ(profile->pviLast()->number(), 4u);
}

// A removal that leaves the curve between equal grades is refused and puts every PVI back;
// removing the first PVI clears the curve of the new first one.
TEST_F(ProfileTest, RefusedRemovalRestoresPVIsAndEndPVIsCarryNoCurve)
{
    VdDbProfile profile;
    ASSERT_EQ(appendPVIs(profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 110.0),
                                   AcGePoint2d(600.0, 100.0), AcGePoint2d(1000.0, 120.0)}),
              0);
    ASSERT_EQ(profile.pviAt(1)->setCurve(Curve::kCurveParabolic, Curve::kConditionLengthProjection, 100.0,
                                         0.0, 0.0),
              1);
    ASSERT_EQ(profile.calculate(), 1);
    profile.pviRemoveAt(2); // 0.02 in and out of the curve
    EXPECT_EQ(pviStations(profile), (std::vector<double>{0.0, 500.0, 600.0, 1000.0}));
    EXPECT_EQ(numbersOf(profile), (std::vector<Adesk::UInt32>{1, 2, 3, 4}));
    EXPECT_EQ(profile.pviAt(1)->curveType(), Curve::kCurveParabolic);
    expectLinked(profile);
    profile.pviRemoveAt(4);
    profile.pviRemoveAt(-1);
    EXPECT_EQ(profile.pviCount(), 4);
    profile.pviRemoveAt(0);
    EXPECT_EQ(pviStations(profile), (std::vector<double>{500.0, 600.0, 1000.0}));
    EXPECT_EQ(profile.pviAt(0)->curveType(), Curve::kCurveNone);
    expectLinked(profile);
    profile.pviRemoveAt(1);
    profile.pviRemoveAt(1);
    profile.pviRemoveAt(0);
    EXPECT_EQ(profile.pviCount(), 0);
}

// Copies keep their numbers; the next number continues after the highest one kept.
TEST_F(ProfileTest, LoadedPVIsKeepTheirNumbersAndLaterOnesDoNotRepeatThem)
{
    const auto source = handProfile(Curve::kCurveNone, 0.0);
    source->pviRemoveAt(1);
    ASSERT_NE(source->pviInsert(500.0, 110.0), nullptr); // numbered 4
    EXPECT_EQ(numbersOf(*source), (std::vector<Adesk::UInt32>{1, 4, 3}));

    VdDbProfile copy;
    copy.loadPVIs(source.get());
    EXPECT_EQ(numbersOf(copy), (std::vector<Adesk::UInt32>{1, 4, 3}));
    expectLinked(copy);
    ASSERT_NE(copy.pviAppend(2000.0, 90.0), nullptr);
    EXPECT_EQ(copy.pviLast()->number(), 5u);

    // Assignment renumbers from 1.
    VdDbProfile assigned;
    assigned = *source;
    EXPECT_EQ(numbersOf(assigned), (std::vector<Adesk::UInt32>{1, 2, 3}));
    ASSERT_NE(assigned.pviAppend(2000.0, 90.0), nullptr);
    EXPECT_EQ(assigned.pviLast()->number(), 4u);
    expectLinked(assigned);
}

TEST_F(ProfileTest, InsertionIntoASuperimposedOrOffsetProfileAnswersNull)
{
    for (const VdPf::ProfileType type : {VdPf::kProfileSuperimposed, VdPf::kProfileOffset})
    {
        const auto profile = handProfile(Curve::kCurveNone, 0.0);
        profile->setProfileType(type);
        EXPECT_EQ(profile->pviInsert(250.0, 100.0), nullptr) << type;
        EXPECT_EQ(profile->pviInsertAt(1, 250.0, 100.0), nullptr) << type;
        EXPECT_EQ(pviStations(*profile), (std::vector<double>{0.0, 500.0, 1000.0})) << type;
    }
    // A type the calculation does not know calculates as nothing to do.
    const auto other = handProfile(Curve::kCurveNone, 0.0);
    other->setProfileType(static_cast<VdPf::ProfileType>(5));
    EXPECT_EQ(other->calculate(), 1);
    EXPECT_EQ(other->calculateSimple(), 0);
}

TEST_F(ProfileTest, OffsetPartsStayOrderedAndRefuseOverlaps)
{
    VdDbProfile profile;
    ASSERT_EQ(profile.offsetPartAppend({0.0, 10.0, 1.0}), 1);
    const struct
    {
        VdPf::ProfileOffsetPart part;
        int taken;
    } cases[] = {
        {{10.0, 20.0, 2.0}, 0}, // touching ends count as inside
        {{5.0, 30.0, 2.0}, 0},   {{20.0, 30.0, 3.0}, 1},
        {{-10.0, -5.0, 4.0}, 1}, {{-30.0, 40.0, 5.0}, 1}, // encloses the others: passes both tests
        {{25.0, 50.0, 6.0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profile.offsetPartAppend(c.part), c.taken) << c.part.startStation;
    std::vector<double> offsets;
    for (int i = 0; i < profile.offsetPartCount(); ++i)
        offsets.push_back(profile.offsetPartGetAt(i).offset);
    EXPECT_EQ(offsets, (std::vector<double>{5.0, 4.0, 1.0, 3.0}));
    profile.offsetPartRemoveAt(0);
    EXPECT_EQ(profile.offsetPartGetAt(0).offset, 4.0);
    profile.offsetPartRemoveAll();
    EXPECT_EQ(profile.offsetPartCount(), 0);
}

TEST_F(ProfileTest, DependantsAreRemovedOneIdAtATime)
{
    VdDbProfile profile;
    const AcDbObjectId a = addView(1.0, 1.0);
    const AcDbObjectId b = addView(1.0, 1.0);
    profile.profileOffsetAppend(a);
    profile.profileOffsetAppend(b);
    profile.profileOffsetAppend(a);
    profile.profileOffsetRemove(a);
    ASSERT_EQ(profile.profileOffsetCount(), 2);
    EXPECT_EQ(profile.profileOffsetAt(0), b);
    profile.profileOffsetRemove(addView(1.0, 1.0));
    EXPECT_EQ(profile.profileOffsetCount(), 2);
    profile.profileSuperimposedAppend(b);
    profile.profileSuperimposedRemove(0);
    EXPECT_EQ(profile.profileSuperimposedCount(), 0);

    profile.viewAppend(a);
    EXPECT_EQ(profile.viewAt(1, AcDb::kForRead), nullptr);
    EXPECT_EQ(profile.viewAt(-1, AcDb::kForRead), nullptr);
    EXPECT_NE(profile.override(a), nullptr);
    EXPECT_EQ(profile.override(b), nullptr);
    EXPECT_EQ(&profile.overrideLabelSet(3), &profile.labelSet());
    profile.viewRemove(b);
    EXPECT_EQ(profile.viewCount(), 1);
    profile.viewRemove(a);
    EXPECT_EQ(profile.viewCount(), 0);
}

TEST_F(ProfileTest, SamplingByStep)
{
    VdDbProfile profile;
    ASSERT_EQ(appendPVIs(profile, {AcGePoint2d(0.0, 10.0), AcGePoint2d(50.0, 20.0)}), 0);
    AcGePoint2dArray points;
    EXPECT_EQ(profile.getProfileSamplePoints(VdPf::kSampleByStep, 20.0, points, -1e20, -1e20, nullptr), 1);
    EXPECT_EQ(stationsOf(points), (std::vector<double>{0.0, 20.0, 40.0, 50.0}));
    EXPECT_NEAR(points[1].y, 14.0, 1e-12);

    EXPECT_EQ(profile.getProfileSamplePoints(VdPf::kSampleByStep, 20.0, points, 5.0, 45.0, nullptr), 1);
    EXPECT_EQ(stationsOf(points), (std::vector<double>{5.0, 25.0, 45.0}));
    // A station where the profile has no elevation is left out.
    EXPECT_EQ(profile.getProfileSamplePoints(VdPf::kSampleByStep, 20.0, points, 30.0, 80.0, nullptr), 1);
    EXPECT_EQ(stationsOf(points), (std::vector<double>{30.0, 50.0}));
    EXPECT_EQ(profile.getProfileSamplePoints(VdPf::kSampleByStep, 20.0, points, 60.0, 80.0, nullptr), 0);
    EXPECT_TRUE(points.isEmpty());

    // A step that does not advance is refused.
    for (const double step : {0.0, -20.0, std::nan("")})
    {
        points.append(AcGePoint2d(1.0, 1.0));
        EXPECT_EQ(profile.getProfileSamplePoints(VdPf::kSampleByStep, step, points, -1e20, -1e20, nullptr),
                  0);
        EXPECT_TRUE(points.isEmpty());
        EXPECT_EQ(
            profile.getProfileSamplePoints(VdPf::kSampleByGeometry, step, points, -1e20, -1e20, nullptr), 0);
    }
}
