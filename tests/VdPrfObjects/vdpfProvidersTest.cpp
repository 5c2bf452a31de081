// The profile-data providers as the alignments module reaches them: the per-PVI arrays of a
// profile with a circular curve against the circle's own formulas, the design piece at a
// station, the vertical geometry and extremum stations, and the answers outside a profile.

#include "ProfileTestSupport.h"

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"

#include <cmath>
#include <memory>

namespace vdpfProvidersTest
{
namespace
{
// The providers write this exact value where a quantity does not exist, so the tests compare it
// with EXPECT_EQ and not within a tolerance.
constexpr double kUndefined = -1e20;

// The tests call the providers through function pointers held by the module's application object,
// which SetUp fetches once the base fixture is ready.
class ProvidersTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        alignments = vdagModuleApp();
        // A fatal failure in SetUp makes the framework skip the test body, so the bodies may
        // dereference the pointer unchecked.
        ASSERT_NE(alignments, nullptr);
    }

    // (0, 100), (500, 105), (1000, 100) with a circular curve of radius 5000 at the middle.
    static std::unique_ptr<VdDbProfile> crest()
    {
        auto profile = std::make_unique<VdDbProfile>();
        // EXPECT and not ASSERT, since the fatal macros only compile in functions returning void.
        // The grades are 5/500 = 0.01 up, then 0.01 down.
        EXPECT_EQ(appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 105.0), AcGePoint2d(1000.0, 100.0)}),
                  0);
        EXPECT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveCircular, VdRsProfilePVI::kConditionRadius, 5000.0,
                                              0.0, 0.0),
                  1);
        // Runs after the PVIs and the curve are set, so that the tests receive a computed profile.
        EXPECT_EQ(profile->calculate(), 1);
        return profile;
    }

    // Borrowed from the module; the fixture does not delete it.
    VdAgObjectsApp* alignments = nullptr;
};

TEST_F(ProvidersTest, PVIDataOfACircularCrest)
{
    const std::unique_ptr<VdDbProfile> profile = crest();
    // The index is the argument's position in the provider call, and the table below relies on it.
    // By the checks, 0 to 6 are station, elevation, grade in, grade out, grade change, and
    // distance to the previous and next PVI; 9 is the curve length.
    AcArray<double> a[16];
    AcArray<double> starts;
    AcArray<double> ends;
    // An array that was appended to without being emptied would end with four entries, not three.
    for (AcArray<double>& array : a)
        array.append(42.0); // emptied first
    ASSERT_NE(alignments->profileDataPVIFunc, nullptr);
    EXPECT_EQ(alignments->profileDataPVIFunc(profile.get(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                             a[10], a[11], a[12], a[13], a[14], a[15], &starts, &ends),
              1);
    // Fatal, because the checks below index entries 0 to 2.
    for (const AcArray<double>& array : a)
        ASSERT_EQ(array.length(), 3);
    ASSERT_EQ(starts.length(), 3);
    ASSERT_EQ(ends.length(), 3);

    // The circle: half the deflection is atan(0.01) on either side of the crest.
    const double R = 5000.0;
    const double half = std::atan(0.01);
    const double tangent = R * std::tan(half);   // 50
    const double length = R * 2.0 * half;        // 99.996667
    // The two grades are equal and opposite, so the chord is horizontal and also equals the arc's
    // projection, which index 9 is compared with.
    const double chord = 2.0 * R * std::sin(half); // 99.995000
    // These two check the test's own formulas before they serve as expected values.
    EXPECT_NEAR(tangent, 50.0, 1e-9);
    EXPECT_NEAR(chord, 99.995, 1e-6);

    struct Row
    {
        const char* what;
        int index;
        // Expected magnitude at the middle PVI, the only one with a curve.
        double middle;
        double tolerance;
        bool endsUndefined;
    };
    // The elevation on the curve is 105 - 0.249994 = 104.750006. Index 14 is expected to be twice
    // the tangent less the arc length, 100 - 99.996667 = 0.003333.
    const Row rows[] = {
        {"profile elevation", 7, 105.0 - R * (1.0 / std::cos(half) - 1.0), 1e-6, true},
        {"radius", 8, R, 1e-6, true},
        {"angle", 10, 2.0 * half, 1e-9, true},
        {"degree", 11, 1.0 / R, 1e-12, true},
        {"tangent", 12, tangent, 1e-6, true},
        {"chord", 13, chord, 1e-6, true},
        {"middle ordinate", 14, 2.0 * tangent - length, 1e-6, true},
        {"bisectrix", 15, R * (1.0 / std::cos(half) - 1.0), 1e-6, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(a[row.index][0], kUndefined);
        // Only the magnitude is compared here, so a sign convention does not matter to the table.
        EXPECT_NEAR(std::fabs(a[row.index][1]), row.middle, row.tolerance);
        EXPECT_EQ(a[row.index][2], kUndefined);
    }
    // Literal numbers, without fabs, so these two values must also be positive.
    EXPECT_NEAR(a[15][1], 0.249994, 1e-6);
    EXPECT_NEAR(a[14][1], 0.003333, 1e-6);
    // The curve length is the projection of the arc on the station axis.
    EXPECT_NEAR(a[9][1], chord, 1e-6);
    EXPECT_EQ(a[9][0], kUndefined);

    // Stations, elevations and grades of every PVI.
    EXPECT_EQ(a[0][0], 0.0);
    EXPECT_EQ(a[0][1], 500.0);
    EXPECT_EQ(a[0][2], 1000.0);
    EXPECT_EQ(a[1][1], 105.0);
    EXPECT_NEAR(a[2][1], 0.01, 1e-12);
    EXPECT_NEAR(a[3][1], -0.01, 1e-12);
    // Grade out less grade in: -0.01 - 0.01 = -0.02.
    EXPECT_NEAR(a[4][1], -0.02, 1e-12);
    EXPECT_NEAR(a[3][0], 0.01, 1e-12);
    EXPECT_NEAR(a[2][2], -0.01, 1e-12);
    // Tangents between the PVIs; none before the first and after the last.
    const double pviToPVI = std::hypot(500.0, 5.0);
    EXPECT_EQ(a[5][0], kUndefined);
    EXPECT_NEAR(a[5][1], pviToPVI, 1e-9);
    EXPECT_NEAR(a[6][1], pviToPVI, 1e-9);
    EXPECT_EQ(a[6][2], kUndefined);
    // The curve's ends lie a tangent's length from the PVI along the grades.
    EXPECT_EQ(starts[0], kUndefined);
    // The cosine turns the tangent's length along the grade into stations: 50 becomes 49.9975, so
    // the curve runs from 450.0025 to 549.9975.
    EXPECT_NEAR(starts[1], 500.0 - tangent * std::cos(half), 1e-6);
    EXPECT_NEAR(ends[1], 500.0 + tangent * std::cos(half), 1e-6);
    EXPECT_EQ(ends[2], kUndefined);

    // Without the two optional arrays the others are filled alike.
    EXPECT_EQ(alignments->profileDataPVIFunc(profile.get(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                             a[10], a[11], a[12], a[13], a[14], a[15], nullptr, nullptr),
              1);
    // The arrays still held three entries from the first call, so a length of 3 also shows they
    // were emptied again.
    EXPECT_EQ(a[15].length(), 3);
}

TEST_F(ProvidersTest, DesignPieceAtAStation)
{
    const std::unique_ptr<VdDbProfile> profile = crest();
    const double half = std::atan(0.01);
    const double start = 500.0 - 5000.0 * std::tan(half) * std::cos(half);
    struct Case
    {
        const char* where;
        double station;
        double length;
        double grade;
        double radius;
    };
    // Lengths are measured in stations: each tangent piece is 450.0025 and the curve 99.995, not
    // its arc length of 99.996667. A tangent has no radius and the curve no single grade. Outside
    // the profile the call still returns 1, with all three outputs undefined.
    const Case cases[] = {
        {"outside", 1500.0, kUndefined, kUndefined, kUndefined},
        {"before", -1.0, kUndefined, kUndefined, kUndefined},
        {"tangent", 100.0, start, 0.01, kUndefined},
        {"curve", 500.0, 2.0 * (500.0 - start), kUndefined, 5000.0},
        {"last tangent", 900.0, start, -0.01, kUndefined},
    };
    ASSERT_NE(alignments->profileSegmentAtStationFunc, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        // No case expects 0, so an output the provider left untouched fails.
        double length = 0.0;
        double grade = 0.0;
        double radius = 0.0;
        EXPECT_EQ(alignments->profileSegmentAtStationFunc(profile.get(), c.station, &length, &grade, &radius), 1);
        // Built after the call, because the pairs copy the outputs.
        for (const auto& [got, want] : {std::pair{length, c.length}, {grade, c.grade}, {radius, c.radius}})
        {
            if (want == kUndefined)
                EXPECT_EQ(got, kUndefined);
            else
                EXPECT_NEAR(got, want, 1e-6);
        }
    }
}

TEST_F(ProvidersTest, ElevationGeometryPointsAndExtrema)
{
    const std::unique_ptr<VdDbProfile> profile = crest();
    double elevation = 0.0;
    double grade = 0.0;
    ASSERT_NE(alignments->profileDataAtStationFunc, nullptr);
    EXPECT_EQ(alignments->profileDataAtStationFunc(profile.get(), 100.0, &elevation, &grade), 1);
    // 100 + 100 * 0.01 = 101.
    EXPECT_NEAR(elevation, 101.0, 1e-9);
    EXPECT_NEAR(grade, 0.01, 1e-12);
    // Past the last PVI this provider returns 0, unlike the design piece provider, which returns 1
    // with undefined values.
    EXPECT_EQ(alignments->profileDataAtStationFunc(profile.get(), 1001.0, &elevation, &grade), 0);

    const double offset = 5000.0 * std::tan(std::atan(0.01)) * std::cos(std::atan(0.01));
    AcArray<double> stations;
    // A leftover value that must be gone afterwards, or the length would be 5.
    stations.append(7.0);
    EXPECT_EQ(alignments->profileDataVGPFunc(profile.get(), stations), 1);
    // The profile's two ends and the curve's two ends; the PVI at 500 is not among them.
    ASSERT_EQ(stations.length(), 4);
    EXPECT_EQ(stations[0], 0.0);
    EXPECT_NEAR(stations[1], 500.0 - offset, 1e-6);
    EXPECT_NEAR(stations[2], 500.0 + offset, 1e-6);
    EXPECT_EQ(stations[3], 1000.0);
    // The same array goes in with four stations and must come back with one. With equal and
    // opposite grades the top lies at the PVI's own station.
    EXPECT_EQ(alignments->profileDataExtremumFunc(profile.get(), stations), 1);
    ASSERT_EQ(stations.length(), 1);
    EXPECT_NEAR(stations[0], 500.0, 1e-6);

    // A profile without PVIs: nothing, and 0.
    VdDbProfile empty;
    // The array still holds the extremum found above, so this also shows it is emptied when the
    // answer is 0.
    EXPECT_EQ(alignments->profileDataVGPFunc(&empty, stations), 0);
    EXPECT_TRUE(stations.isEmpty());
    EXPECT_EQ(alignments->profileDataExtremumFunc(&empty, stations), 0);
    AcArray<double> a[16];
    // Unlike the two station providers, this one returns 1 for a profile without PVIs and leaves
    // the station array empty.
    EXPECT_EQ(alignments->profileDataPVIFunc(&empty, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9],
                                             a[10], a[11], a[12], a[13], a[14], a[15], nullptr, nullptr),
              1);
    EXPECT_TRUE(a[0].isEmpty());
}
} // namespace
} // namespace vdpfProvidersTest
