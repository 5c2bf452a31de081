// PVIs owned by a profile: setters that recalculate the profile and undo a change the profile
// cannot take, the recalculated mark, the displayed descriptions with their counter, and the
// tangent drawn in pieces in a view of another number.

#include "ProfileEntityTestSupport.h"
#include "ProfilePVITestSupport.h"

#include "AbortRecorder.h"
#include "VdDbProfile.h"
#include "VdDbProfileStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdSt.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>

namespace vdRsProfilePVIInProfileTest
{
namespace
{
using PVI = VdRsProfilePVI;

// The profile of the hand examples, outside any drawing: (0, 100), (500, 110), (1000, 95).
std::unique_ptr<VdDbProfile> handProfile()
{
    auto profile = std::make_unique<VdDbProfile>();
    EXPECT_NE(profile->pviAppend(0.0, 100.0), nullptr);
    EXPECT_NE(profile->pviAppend(500.0, 110.0), nullptr);
    EXPECT_NE(profile->pviAppend(1000.0, 95.0), nullptr);
    return profile;
}

// A value's format token, as the profile's own default formats are made.
CString token(VdSt::ValueType type, const wchar_t* name)
{
    std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value->formatString();
}

// The profile's classes registered for the test when the module has not registered them.
class PVIInProfileTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        if (acrxClassDictionary->at(L"VdDbProfileStyle") == nullptr)
        {
            VdDbProfileStyle::rxInit();
            m_registeredStyle = true;
        }
        if (acrxClassDictionary->at(L"VdDbProfile") == nullptr)
        {
            VdDbProfile::rxInit();
            m_registeredProfile = true;
        }
        acrxBuildClassHierarchy();
    }
    void TearDown() override
    {
        ProfileEntityTest::TearDown();
        if (m_registeredProfile && acrxClassDictionary->at(L"VdDbProfile") != nullptr)
            deleteAcRxClass(VdDbProfile::desc());
        if (m_registeredStyle && acrxClassDictionary->at(L"VdDbProfileStyle") != nullptr)
            deleteAcRxClass(VdDbProfileStyle::desc());
    }

private:
    bool m_registeredStyle = false;
    bool m_registeredProfile = false;
};
} // namespace

TEST_F(PVIInProfileTest, PVISettersRecalculateTheProfileAndUndoWhatItCannotTake)
{
    std::unique_ptr<VdDbProfile> profile = handProfile();
    PVI* middle = profile->pviAt(1);
    ASSERT_EQ(middle->ownerProfile(), profile.get());
    profile->setRecalcualted(0);
    ASSERT_EQ(middle->setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    EXPECT_EQ(profile->isRecalculated(), 1);

    // At 950 the curve would need 100 m of the 50 left before the last PVI: undone.
    EXPECT_EQ(middle->setStation(950.0), 0);
    EXPECT_EQ(middle->station(), 500.0);
    EXPECT_EQ(middle->curveStartPoint(), AcGePoint2d(400.0, 108.0));
    // Without recalculation the same change is taken as it is.
    EXPECT_EQ(middle->setStation(950.0, 0), 1);
    EXPECT_EQ(middle->station(), 950.0);
    EXPECT_EQ(middle->setStation(500.0, 1), 1);

    // A grade the curve can take: the profile follows.
    EXPECT_EQ(middle->setGradeIn(0.03, 1), 1);
    EXPECT_NEAR(middle->elevation(), 115.0, 1e-9);
    EXPECT_NEAR(middle->curveStartPoint().y, 112.0, 1e-9);
    // An elevation that makes grade in equal grade out leaves no break for the curve: undone.
    EXPECT_EQ(middle->setElevation(97.5, 1), 0);
    EXPECT_NEAR(middle->elevation(), 115.0, 1e-9);
    EXPECT_NEAR(middle->curveStartPoint().y, 112.0, 1e-9);
}

TEST_F(PVIInProfileTest, PVIDescriptionsCountTheMiddlePVIs)
{
    std::unique_ptr<VdDbProfile> profile = handProfile();
    ASSERT_NE(profile->pviAppend(1500.0, 100.0), nullptr);
    EXPECT_EQ(profile->pviAt(0)->description(), CString(L"НП"));
    EXPECT_EQ(profile->pviAt(1)->description(), CString(L"ВУ1"));
    EXPECT_EQ(profile->pviAt(2)->description(), CString(L"ВУ2"));
    EXPECT_EQ(profile->pviAt(3)->description(), CString(L"КП"));
    EXPECT_EQ(PVI::layout_data.pvi, nullptr);
    EXPECT_EQ(PVI::layout_data.counter, -1);

    // A user description is shown as it is; with skipping on it does not count.
    profile->pviAt(1)->setDescription(L"Мост");
    EXPECT_EQ(profile->pviAt(1)->description(), CString(L"Мост"));
    EXPECT_EQ(profile->pviAt(2)->description(), CString(L"ВУ2"));
    profile->setSkipUserPVIDescription(1);
    EXPECT_EQ(profile->pviAt(2)->description(), CString(L"ВУ1"));

    // The elevation value of a format; the first PVI has no counter value.
    const CString elevation = token(VdSt::kValueElevation, L"Отметка точки перелома");
    std::unique_ptr<VdStValue> value(
        vdstDefaultValue(VdSt::kValueElevation, L"Отметка точки перелома", nullptr));
    profile->setStartPVIDescription(L"НП " + elevation);
    EXPECT_EQ(profile->pviAt(0)->description(), L"НП " + value->valueString(100.0));
    profile->setStartPVIDescription(L"НП" + token(VdSt::kValueInteger, L"Следующий счетчик"));
    EXPECT_EQ(profile->pviAt(0)->description(), CString(L"НП"));

    // A PVI outside a profile keeps the prefix.
    const PVI alone(0.0, 0.0);
    EXPECT_EQ(alone.description(), CString(L"ВУ"));
}

TEST_F(PVIInProfileTest, StationsOfDescriptionsWithoutAnAlignmentAreUndefined)
{
    std::unique_ptr<VdDbProfile> profile = handProfile();
    profile->setMidPVIDescription(token(VdSt::kValueStation, L"Пикет точки перелома"));
    // The profile's alignment does not open (its own abort, which a test lets return).
    AbortRecorder aborts;
    EXPECT_EQ(profile->pviAt(1)->description(), CString(L"?????"));
}

TEST_F(PVIInProfileTest, TangentsInAViewOfAnotherNumberAreDrawnInPieces)
{
    std::unique_ptr<VdDbProfile> profile = handProfile();
    const AcDbObjectId viewId = addView(1.0, 1.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 0.0, 2000.0, 200.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    VdDbProfileStyle style;
    for (int i = 0; i < VdDbProfileStyle::kComponentCount; ++i)
    {
        style.displayStyle2dAt(i)->setVisible(i == 0 || i == 3 ? 1 : 0);
        style.displayStyle3dAt(i)->setVisible(i == 0 || i == 3 ? 1 : 0);
    }
    style.setTangentSegmentCount(4);
    auto lines = [&]
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        VdRsProfilePVITestAccess::worldDraw(*profile->pviAt(1), &context.worldDraw(), view.object(), &style);
        std::vector<std::vector<AcGePoint3d>> drawn;
        for (const vdhost::GiPrimitive& primitive : list)
            if (primitive.kind == vdhost::GiPrimitive::kPolyline)
                drawn.push_back(primitive.points);
        return drawn;
    };
    // Same number: one tangent and the three sides of its arrow.
    profile->setNumber(view->number());
    EXPECT_EQ(lines().size(), 4u);
    // Another number: four pieces of equal steps, the arrow still at the middle of the whole.
    profile->setNumber(view->number() + 1);
    const std::vector<std::vector<AcGePoint3d>> drawn = lines();
    ASSERT_EQ(drawn.size(), 7u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(drawn[i][0].x, 125.0 * i, 1e-9);
        EXPECT_NEAR(drawn[i][1].x, 125.0 * (i + 1), 1e-9);
        EXPECT_NEAR(drawn[i][1].y, 100.0 + 2.5 * (i + 1), 1e-9);
    }
    double arrowX = 0.0;
    for (size_t i = 4; i < drawn.size(); ++i)
        arrowX = std::max({arrowX, drawn[i][0].x, drawn[i][1].x});
    EXPECT_NEAR(arrowX, 250.0, 500.0 * 0.085 / 2.0 + 1e-6);
}
} // namespace vdRsProfilePVIInProfileTest
