// Editing the profile as a whole: grades and elevations set over a station range against hand
// values, a change that would break a curve leaving every PVI as it was, and the host's
// transforms applied through the first view (a move in a view of vertical scale 10, a rotation
// that would reverse the stations, derived profiles).

#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGeMatrix3d.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace vdDbProfileEditTest
{
namespace
{
// Station, elevation and curve start of every PVI.
std::vector<double> pviState(const VdDbProfile& profile)
{
    std::vector<double> values;
    for (int i = 0; i < profile.pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile.pviAt(i);
        values.insert(values.end(), {pvi->station(), pvi->elevation(), pvi->curveStartStation(),
                                     pvi->curveStartElevation()});
    }
    return values;
}

std::vector<double> elevations(const VdDbProfile& profile)
{
    std::vector<double> values;
    for (int i = 0; i < profile.pviCount(); ++i)
        values.push_back(profile.pviAt(i)->elevation());
    return values;
}

void expectElevations(const VdDbProfile& profile, const std::vector<double>& expected)
{
    const std::vector<double> actual = elevations(profile);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "PVI " << i;
}

// Four PVIs without curves, 100 m apart.
std::unique_ptr<VdDbProfile> brokenLine()
{
    auto profile = std::make_unique<VdDbProfile>();
    EXPECT_EQ(appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 101.0), AcGePoint2d(200.0, 99.0),
                                    AcGePoint2d(300.0, 100.0)}),
              0);
    EXPECT_EQ(profile->calculate(), 1);
    return profile;
}

// The module loaded: profiles and PVIs answer their runtime classes.
class ProfileEditTest : public ProfileEntityTest
{
};

TEST_F(ProfileEditTest, GradesAndElevationsOverARangeGiveHandValues)
{
    enum Op
    {
        kGradeIn,
        kGradeOut,
        kElevation,
        kElevationBy
    };
    struct Case
    {
        const char* name;
        Op op;
        double value;
        double from;
        double to;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        // Each PVI in the range on one line of grade 0.01 from the PVI before the range.
        {"grade in from the second PVI", kGradeIn, 0.01, 100.0, 300.0, {100.0, 101.0, 102.0, 103.0}},
        // The first PVI has nothing before it and stays.
        {"grade in from the first PVI", kGradeIn, -0.02, 0.0, 200.0, {100.0, 98.0, 96.0, 100.0}},
        // Walking back from the last PVI, which stays: 100 + 2, + 2, + 2.
        {"grade out to the end", kGradeOut, -0.02, 0.0, 300.0, {106.0, 104.0, 102.0, 100.0}},
        {"grade out inside", kGradeOut, 0.03, 100.0, 100.0, {100.0, 96.0, 99.0, 100.0}},
        {"level", kElevation, 50.0, 0.0, 300.0, {50.0, 50.0, 50.0, 50.0}},
        {"raised in the middle", kElevationBy, 5.0, 100.0, 200.0, {100.0, 106.0, 104.0, 100.0}},
        {"reversed range selects nothing", kElevationBy, 5.0, 200.0, 100.0, {100.0, 101.0, 99.0, 100.0}},
        {"range between PVIs", kGradeIn, 0.5, 120.0, 180.0, {100.0, 101.0, 99.0, 100.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VdDbProfile> profile = brokenLine();
        int result = 0;
        switch (c.op)
        {
        case kGradeIn:
            result = profile->changeGradeIn(c.value, c.from, c.to);
            break;
        case kGradeOut:
            result = profile->changeGradeOut(c.value, c.from, c.to);
            break;
        case kElevation:
            result = profile->changeElevation(c.value, 0, c.from, c.to);
            break;
        case kElevationBy:
            result = profile->changeElevation(c.value, 1, c.from, c.to);
            break;
        }
        EXPECT_EQ(result, 1);
        expectElevations(*profile, c.expected);
    }
}

TEST_F(ProfileEditTest, AChangeThatBreaksACurveRestoresEveryPVI)
{
    std::unique_ptr<VdDbProfile> profile = handProfile(VdRsProfilePVI::kCurveParabolic, 200.0);
    const std::vector<double> before = pviState(*profile);
    // Level everywhere: the curve's grades become equal and it cannot be built.
    EXPECT_EQ(profile->changeElevation(100.0, 0, 0.0, 1000.0), 0);
    EXPECT_EQ(pviState(*profile), before);
    // Grade in 0.02 over the last PVI puts it on the first grade line: equal grades again.
    EXPECT_EQ(profile->changeGradeIn(0.02, 1000.0, 1000.0), 0);
    EXPECT_EQ(pviState(*profile), before);
    EXPECT_EQ(profile->changeGradeOut(-0.03, 0.0, 0.0), 0);
    EXPECT_EQ(pviState(*profile), before);
    // A relative change of zero does nothing and answers 1.
    EXPECT_EQ(profile->changeElevation(0.0, 1, 0.0, 1000.0), 1);
    EXPECT_EQ(pviState(*profile), before);
    // One that keeps the curve buildable is taken, curve recomputed: the first PVI 4 m lower
    // gives grade in 0.028 and a curve start at 400 of 96 + 0.028 * 400.
    EXPECT_EQ(profile->changeElevation(-4.0, 1, 0.0, 0.0), 1);
    EXPECT_NEAR(profile->pviAt(1)->curveStartElevation(), 96.0 + 0.028 * 400.0, 1e-9);
}

class ProfileTransformTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        VdDbProfile* profile = handProfile(VdRsProfilePVI::kCurveParabolic, 200.0).release();
        ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
        // The first view: horizontal scale 1, vertical 10; the second: 2 and 4.
        for (const auto& [h, v] : {std::pair{1.0, 10.0}, std::pair{2.0, 4.0}})
        {
            const AcDbObjectId view = addView(h, v, AcGePoint3d(500.0, 300.0, 0.0), -100.0, 50.0, 1100.0, 150.0);
            AcDbObjectPointer<VdDbProfileView> opened(view, AcDb::kForWrite);
            ASSERT_EQ(opened->profileAppend(profileId), 1);
        }
    }
    Acad::ErrorStatus transform(const AcGeMatrix3d& matrix) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        return profile->transformBy(matrix);
    }
    std::vector<double> state() const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        return pviState(*profile.object());
    }

    AcDbObjectId profileId;
};

TEST_F(ProfileTransformTest, MoveShiftsThePVIsByTheFirstViewsScales)
{
    const std::vector<double> before = state();
    ASSERT_EQ(transform(AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0))), Acad::eOk);
    const std::vector<double> after = state();
    ASSERT_EQ(after.size(), before.size());
    // Per PVI: station + 10, elevation + 0.5, curve start likewise.
    for (size_t i = 0; i < before.size(); i += 2)
    {
        EXPECT_NEAR(after[i], before[i] + 10.0, 1e-9) << i;
        EXPECT_NEAR(after[i + 1], before[i + 1] + 0.5, 1e-9) << i;
    }
}

TEST_F(ProfileTransformTest, RotationThatReversesTheStationsIsRefusedUnchanged)
{
    const std::vector<double> before = state();
    EXPECT_EQ(transform(AcGeMatrix3d::rotation(3.14159265358979323846, AcGeVector3d::kZAxis,
                                               AcGePoint3d(1000.0, 800.0, 0.0))),
              Acad::eNotImplementedYet);
    EXPECT_EQ(state(), before);
    // A small rotation about the middle PVI's drawing point keeps the order and is taken.
    const AcGePoint3d pivot(500.0 + 600.0, 300.0 + 600.0, 0.0);
    EXPECT_EQ(transform(AcGeMatrix3d::rotation(0.001, AcGeVector3d::kZAxis, pivot)), Acad::eOk);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    EXPECT_NEAR(profile->pviAt(1)->station(), 500.0, 1e-9);
    EXPECT_NEAR(profile->pviAt(1)->elevation(), 110.0, 1e-9);
    // The first PVI, 500 m left of the pivot and 100 m (drawn 1000) below: its point turns.
    const double x = -500.0 * std::cos(0.001) + 100.0 * std::sin(0.001);
    const double y = -500.0 * std::sin(0.001) - 100.0 * std::cos(0.001);
    EXPECT_NEAR(profile->pviAt(0)->station(), 500.0 + x, 1e-9);
    EXPECT_NEAR(profile->pviAt(0)->elevation(), 110.0 + y / 10.0, 1e-9);
}

TEST_F(ProfileTransformTest, ARelativeChangeOfZeroNeedsNoWriteAccess)
{
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    EXPECT_EQ(profile->changeElevation(0.0, 1, 0.0, 1000.0), 1);
    EXPECT_EQ(profile->pviAt(0)->elevation(), 100.0);
}

TEST_F(ProfileTransformTest, DerivedProfilesAndProfilesWithoutViewsRefuseEveryTransform)
{
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0));
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileSuperimposed);
    }
    const std::vector<double> before = state();
    EXPECT_EQ(transform(move), Acad::eNotImplementedYet);
    EXPECT_EQ(state(), before);
    VdDbProfile alone;
    EXPECT_EQ(appendPVIs(alone, {AcGePoint2d(0.0, 1.0), AcGePoint2d(10.0, 2.0)}), 0);
    EXPECT_EQ(alone.transformBy(move), Acad::eNotImplementedYet);
    EXPECT_EQ(alone.pviAt(0)->station(), 0.0);
}

// Plan points recorded for the PVIs bring them back to the same places on the ground after the
// alignment was edited.
class ProfilePlanTieTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        auto* alignment = new VdDbAlignment;
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 300.0, 0.0)), 1);
        ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        EXPECT_EQ(appendPVIs(*profile, {AcGePoint2d(20.0, 100.0), AcGePoint2d(150.0, 104.0), AcGePoint2d(280.0, 101.0)}),
                  0);
        ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
    }
    void replacePlan(double x0, double x1) const
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->plan().removeAll();
        ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(x0, 0.0, x1, 0.0)), 1);
    }
    std::vector<double> stations() const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        std::vector<double> values;
        for (int i = 0; i < profile->pviCount(); ++i)
            values.push_back(profile->pviAt(i)->station());
        return values;
    }
    int apply(int (VdDbProfile::*operation)()) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        return (profile.object()->*operation)();
    }

    AcDbObjectId alignmentId;
    AcDbObjectId profileId;
};

TEST_F(ProfilePlanTieTest, StationsFollowTheRecordedPlanPoints)
{
    ASSERT_EQ(apply(&VdDbProfile::updateCoordinatePlan), 1);
    // The alignment unchanged: every PVI keeps its station.
    ASSERT_EQ(apply(&VdDbProfile::updateStationByCoordinate), 1);
    const std::vector<double> kept = stations();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NEAR(kept[0], 20.0, 1e-6);
    EXPECT_NEAR(kept[1], 150.0, 1e-6);
    EXPECT_NEAR(kept[2], 280.0, 1e-6);
    // Shortened so that the last point no longer projects: nothing moves.
    replacePlan(0.0, 200.0);
    EXPECT_EQ(apply(&VdDbProfile::updateStationByCoordinate), 0);
    EXPECT_EQ(stations(), kept);
    // Started 50 m earlier: every PVI is 50 m further along, elevations unchanged.
    replacePlan(-50.0, 300.0);
    ASSERT_EQ(apply(&VdDbProfile::updateStationByCoordinate), 1);
    const std::vector<double> moved = stations();
    EXPECT_NEAR(moved[0], 70.0, 1e-6);
    EXPECT_NEAR(moved[1], 200.0, 1e-6);
    EXPECT_NEAR(moved[2], 330.0, 1e-6);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    EXPECT_EQ(profile->pviAt(1)->elevation(), 104.0);
}
} // namespace
} // namespace vdDbProfileEditTest
