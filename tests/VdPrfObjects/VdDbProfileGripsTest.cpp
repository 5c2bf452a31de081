// The profile's grips driven as the grip editor drives them: which grips each style switch
// offers and where (hand positions in a view of vertical scale 10), PVI, tangent and curve drags
// turned into station and elevation offsets of the view, a move of several grips that is
// refused as a whole, the grade and radius dimensions at a grip with their texts, typed values
// and how they follow a move, and the release of dimension data and records.

#include "ProfileTestSupport.h"

#include "VdDbProfileStyle.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbRadialDimension.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdDbProfileGripsTest
{
namespace
{
using GripData = VdDbProfile::GripData;

// Grips handed out by the profile; the caller owns the grip objects, the profile the records.
struct Grips
{
    AcDbGripDataPtrArray data;
    Grips() = default;
    Grips(const Grips&) = delete;
    Grips& operator=(const Grips&) = delete;
    ~Grips()
    {
        for (AcDbGripData* grip : data)
            delete grip;
    }
    std::vector<int> types() const
    {
        std::vector<int> result;
        for (AcDbGripData* grip : data)
            result.push_back(record(grip)->gripType);
        return result;
    }
    static GripData* record(AcDbGripData* grip) { return static_cast<GripData*>(grip->appData()); }
    // The first grip of the type at the PVI, or null.
    AcDbGripData* find(int type, int pviIndex) const
    {
        for (AcDbGripData* grip : data)
            if (record(grip)->gripType == type && record(grip)->pviIndex == pviIndex)
                return grip;
        return nullptr;
    }
};

// The hand profile (0, 100), (500, 110), (1000, 95) with a parabola of 200 at the middle PVI,
// drawn in a view placed at (1000, 2000) with the window (-100, 50)-(1100, 150), horizontal
// scale 1 and vertical scale 10: x = 1000 + (s + 100), y = 2000 + (e - 50) * 10.
class ProfileGripsTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        auto* style = new VdDbProfileStyle;
        ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
        style->close();
        std::unique_ptr<VdDbProfile> made = handProfile(VdRsProfilePVI::kCurveParabolic, 200.0);
        made->setStyleId(styleId);
        VdDbProfile* profile = made.release();
        ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
        viewId = addView(1.0, 10.0, AcGePoint3d(1000.0, 2000.0, 0.0), -100.0, 50.0, 1100.0, 150.0);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->profileAppend(profileId), 1);
    }

    static AcGePoint3d drawn(double station, double elevation)
    {
        return AcGePoint3d(1000.0 + station + 100.0, 2000.0 + (elevation - 50.0) * 10.0, 0.0);
    }
    Acad::ErrorStatus offer(Grips& grips) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        return profile->getGripPoints(grips.data, 2.0, 5, AcGeVector3d::kZAxis, 0);
    }
    Acad::ErrorStatus move(std::initializer_list<AcDbGripData*> grips, const AcGeVector3d& offset) const
    {
        AcDbVoidPtrArray records;
        for (AcDbGripData* grip : grips)
            records.append(grip->appData());
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        return profile->moveGripPointsAt(records, offset, 0);
    }
    void release(AcDb::GripStat status) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->gripStatus(status);
    }
    void changeStyle(void (VdDbProfileStyle::*setter)(int), int value) const
    {
        AcDbObjectPointer<VdDbProfileStyle> style(styleId, AcDb::kForWrite);
        (style.object()->*setter)(value);
    }
    // Station and elevation of every PVI and the start of the middle curve.
    std::vector<double> state() const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        std::vector<double> values;
        for (int i = 0; i < profile->pviCount(); ++i)
        {
            values.push_back(profile->pviAt(i)->station());
            values.push_back(profile->pviAt(i)->elevation());
        }
        values.push_back(profile->pviAt(1)->curveStartStation());
        return values;
    }
    AcGePoint2d pviPosition(int index) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        return profile->pviAt(index)->position();
    }
    int recordCount() const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        return profile->gripRecords().length();
    }
    void setMiddleCurve(VdRsProfilePVI::CurveType type, VdRsProfilePVI::CurveCondition condition, double v1,
                        double v2, double v3) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        ASSERT_EQ(profile->pviAt(1)->setCurve(type, condition, v1, v2, v3), 1);
        ASSERT_EQ(profile->calculate(), 1);
    }
    // The dimensions the grip shows while hovered, made with the dimension scale.
    AcDbDimDataPtrArray hover(AcDbGripData* grip, double dimScale = 2.0) const
    {
        AcDbDimDataPtrArray dims;
        grip->hoverDimensionFunc()(grip, profileId, dimScale, dims);
        return dims;
    }
    static std::wstring textOf(const AcDbDimData* data) { return data->dimension()->formattedText(); }

    AcDbObjectId styleId;
    AcDbObjectId profileId;
    AcDbObjectId viewId;
};

TEST_F(ProfileGripsTest, EachStyleSwitchOffersItsGripsInOrder)
{
    using SetterT = void (VdDbProfileStyle::*)(int);
    struct Case
    {
        const char* name;
        SetterT switchedOff;
        std::vector<int> types;
    };
    // Per PVI: PVI, tangent middle, then curve start, end and middle.
    const std::vector<Case> cases = {
        {"all on", nullptr, {0, 0, 1, 2, 4, 3, 0, 1}},
        {"no PVI grips", &VdDbProfileStyle::setGripPVI, {1, 2, 4, 3, 1}},
        {"no tangent grips", &VdDbProfileStyle::setGripTangentMid, {0, 0, 2, 4, 3, 0}},
        {"no curve ends", &VdDbProfileStyle::setGripCurveStartEnd, {0, 0, 1, 3, 0, 1}},
        {"no curve middle", &VdDbProfileStyle::setGripCurveMid, {0, 0, 1, 2, 4, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.switchedOff != nullptr)
            changeStyle(c.switchedOff, 0);
        Grips grips;
        EXPECT_EQ(offer(grips), Acad::eOk);
        EXPECT_EQ(grips.types(), c.types);
        if (c.switchedOff != nullptr)
            changeStyle(c.switchedOff, 1);
        release(AcDb::kGripsToBeDeleted);
        EXPECT_EQ(recordCount(), 0);
    }
}

TEST_F(ProfileGripsTest, GripsSitAtHandPositionsOfTheScaledView)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    struct Expected
    {
        int type;
        int pvi;
        double station;
        double elevation;
    };
    // Tangent middles: (0, 100)-(400, 108) and (600, 107)-(1000, 95).
    const Expected expected[] = {
        {0, 0, 0.0, 100.0},   {0, 1, 500.0, 110.0}, {1, 1, 200.0, 104.0}, {2, 1, 400.0, 108.0},
        {4, 1, 600.0, 107.0}, {3, 1, 500.0, 108.75}, {0, 2, 1000.0, 95.0}, {1, 2, 800.0, 101.0},
    };
    ASSERT_EQ(grips.data.length(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const GripData* record = Grips::record(grips.data[i]);
        EXPECT_EQ(record->gripType, expected[i].type);
        EXPECT_EQ(record->pviIndex, expected[i].pvi);
        EXPECT_EQ(record->viewPosition, 0);
        EXPECT_EQ(record->dimScale, 1.0);
        EXPECT_EQ(record->dimRadius, nullptr);
        const AcGePoint3d at = drawn(expected[i].station, expected[i].elevation);
        if (expected[i].type == GripData::kCurveMiddle)
        {
            // Half way along the curve is a little past half its projection; the point lies on
            // the parabola 108 + 0.02 x - 0.05 / 400 x^2 (x from the curve's start).
            const double x = grips.data[i]->gripPoint().x - 1000.0 - 100.0 - 400.0;
            EXPECT_NEAR(x, 100.0, 0.01);
            EXPECT_NEAR(grips.data[i]->gripPoint().y, drawn(0.0, 108.0 + 0.02 * x - 0.05 / 400.0 * x * x).y, 1e-9);
        }
        else
        {
            EXPECT_NEAR(grips.data[i]->gripPoint().x, at.x, 1e-9);
            EXPECT_NEAR(grips.data[i]->gripPoint().y, at.y, 1e-9);
        }
        EXPECT_EQ(grips.data[i]->hoverDimensionFunc(), &VdDbProfile::dim_gripDimensionFunc);
        EXPECT_EQ(grips.data[i]->hotGripDimensionFunc(), &VdDbProfile::dim_gripDimensionFunc);
        EXPECT_EQ(grips.data[i]->toolTipFunc()(grips.data[i]), nullptr);
    }
    EXPECT_EQ(recordCount(), 8);
}

TEST_F(ProfileGripsTest, ThroughPointAndAsymmetricCurvesOfferOnlyTheirOwnCurveGrip)
{
    setMiddleCurve(VdRsProfilePVI::kCurveCircular, VdRsProfilePVI::kConditionThroughPoint, 500.0, 108.5, 0.0);
    {
        Grips grips;
        ASSERT_EQ(offer(grips), Acad::eOk);
        EXPECT_EQ(grips.types(), (std::vector<int>{0, 0, 1, 5, 0, 1}));
        AcDbGripData* through = grips.find(GripData::kThroughPoint, 1);
        ASSERT_NE(through, nullptr);
        EXPECT_NEAR(through->gripPoint().x, drawn(500.0, 108.5).x, 1e-9);
        EXPECT_NEAR(through->gripPoint().y, drawn(500.0, 108.5).y, 1e-9);
        // The through point's radius is shown but cannot be typed.
        const AcDbDimDataPtrArray dims = hover(through);
        ASSERT_EQ(dims.length(), 1);
        EXPECT_FALSE(dims[0]->isDimEditable());
        EXPECT_EQ(dims[0]->dimValueFunc(), nullptr);
        release(AcDb::kGripsToBeDeleted);
    }
    setMiddleCurve(VdRsProfilePVI::kCurveAsymmetric, VdRsProfilePVI::kConditionLengthProjection, 100.0, 150.0, 0.0);
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    EXPECT_EQ(grips.types(), (std::vector<int>{0, 0, 1, 6, 0, 1}));
    AcDbGripData* middle = grips.find(GripData::kAsymmetricMiddle, 1);
    ASSERT_NE(middle, nullptr);
    // The two parabolas meet at the PVI's station.
    EXPECT_NEAR(middle->gripPoint().x, drawn(500.0, 0.0).x, 1e-9);
    EXPECT_TRUE(hover(middle).isEmpty());
    // Only the station part of a drag moves the junction; a vertical drag changes nothing.
    const std::vector<double> before = state();
    EXPECT_EQ(move({middle}, AcGeVector3d(0.0, 30.0, 0.0)), Acad::eOk);
    EXPECT_EQ(state(), before);
}

TEST_F(ProfileGripsTest, CurveEndsOnTheProfilesEndsAndEmptyTangentsHaveNoGrips)
{
    // A curve of 200 about (100, 102) between (0, 100) and (200, 101) runs from the profile's
    // first station to its last, and both tangents beside it have no length.
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->pviRemoveAll();
        ASSERT_EQ(appendPVIs(*profile.object(), {AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 102.0),
                                                 AcGePoint2d(200.0, 101.0)}),
                  0);
        ASSERT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveParabolic,
                                              VdRsProfilePVI::kConditionLengthProjection, 200.0, 0.0, 0.0),
                  1);
        ASSERT_EQ(profile->calculate(), 1);
        ASSERT_EQ(profile->pviAt(1)->curveStartStation(), 0.0);
    }
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    EXPECT_EQ(grips.types(), (std::vector<int>{0, 0, 3, 0}));
}

TEST_F(ProfileGripsTest, NoGripsForAnotherNumberOrADerivedProfile)
{
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setNumber(7);
    }
    Grips grips;
    EXPECT_EQ(offer(grips), Acad::eNotImplementedYet);
    EXPECT_TRUE(grips.data.isEmpty());
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        view->setNumber(-1);
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        profile->setProfileType(VdPf::kProfileOffset);
    }
    EXPECT_EQ(offer(grips), Acad::eNotImplementedYet);
    EXPECT_TRUE(grips.data.isEmpty());
}

TEST_F(ProfileGripsTest, PVIDragMovesByTheViewsScales)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    AcDbGripData* pvi = grips.find(GripData::kPVI, 1);
    // 30 drawing units right and 20 up are 30 m of station and 2 m of elevation.
    ASSERT_EQ(move({pvi}, AcGeVector3d(30.0, 20.0, 0.0)), Acad::eOk);
    EXPECT_NEAR(pviPosition(1).x, 530.0, 1e-9);
    EXPECT_NEAR(pviPosition(1).y, 112.0, 1e-9);
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        EXPECT_NEAR(profile->pviAt(1)->curveStartStation(), 430.0, 1e-9);
        EXPECT_NEAR(profile->pviAt(1)->curveStartElevation(), 100.0 + 12.0 / 530.0 * 430.0, 1e-9);
        const AcArray<int>& dragged = profile->dragPVIIndexes();
        EXPECT_EQ(std::vector<int>(dragged.begin(), dragged.end()), (std::vector<int>{0, 1, 2}));
    }
    // Past the view's window: refused, nothing moves.
    const std::vector<double> before = state();
    EXPECT_EQ(move({pvi}, AcGeVector3d(0.0, 500.0, 0.0)), Acad::eNotImplementedYet);
    EXPECT_EQ(state(), before);
    // A zero drag answers eOk and touches nothing.
    EXPECT_EQ(move({pvi, grips.find(GripData::kPVI, 2)}, AcGeVector3d(0.0, 0.0, 0.0)), Acad::eOk);
    EXPECT_EQ(state(), before);
}

TEST_F(ProfileGripsTest, MoveOfSeveralGripsWithOneRefusalLeavesEveryPVIWhereItWas)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    const std::vector<double> before = state();
    // The middle PVI may go 150 m on (its curve still fits); the last would leave the window.
    EXPECT_EQ(move({grips.find(GripData::kPVI, 1), grips.find(GripData::kPVI, 2)}, AcGeVector3d(150.0, 0.0, 0.0)),
              Acad::eNotImplementedYet);
    EXPECT_EQ(state(), before);
    // Both inside: both move.
    EXPECT_EQ(move({grips.find(GripData::kPVI, 1), grips.find(GripData::kPVI, 2)}, AcGeVector3d(50.0, 0.0, 0.0)),
              Acad::eOk);
    EXPECT_NEAR(pviPosition(1).x, 550.0, 1e-9);
    EXPECT_NEAR(pviPosition(2).x, 1050.0, 1e-9);
}

TEST_F(ProfileGripsTest, TangentDragMovesBothEndsAndAnInvalidResultIsUndone)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    AcDbGripData* tangent = grips.find(GripData::kTangentMiddle, 2);
    ASSERT_EQ(move({tangent}, AcGeVector3d(0.0, 10.0, 0.0)), Acad::eOk);
    EXPECT_NEAR(pviPosition(1).y, 111.0, 1e-9);
    EXPECT_NEAR(pviPosition(2).y, 96.0, 1e-9);
    EXPECT_NEAR(pviPosition(0).y, 100.0, 1e-9);
    // 420 m back puts the middle PVI at 80: its 200 m curve would start before the first PVI.
    const std::vector<double> before = state();
    EXPECT_EQ(move({tangent}, AcGeVector3d(-420.0, 0.0, 0.0)), Acad::eNotImplementedYet);
    EXPECT_EQ(state(), before);
}

TEST_F(ProfileGripsTest, CurveEndDragRefitsTheCurve)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    // The end 50 m further along the outgoing grade: a curve of 300 m.
    ASSERT_EQ(move({grips.find(GripData::kCurveEnd, 1)}, AcGeVector3d(50.0, -15.0, 0.0)), Acad::eOk);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    EXPECT_NEAR(profile->pviAt(1)->curveEndStation(), 650.0, 1e-6);
    EXPECT_NEAR(profile->pviAt(1)->curveStartStation(), 350.0, 1e-6);
}

TEST_F(ProfileGripsTest, GradeDimensionsShowThreeDecimalsTakeTypedGradesAndFollowAMove)
{
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    AcDbGripData* pvi = grips.find(GripData::kPVI, 1);
    const AcDbDimDataPtrArray dims = hover(pvi, 2.0);
    ASSERT_EQ(dims.length(), 2);
    const GripData* record = Grips::record(pvi);
    EXPECT_EQ(record->dimScale, 2.0);
    EXPECT_EQ(record->dimGradeIn, dims[0]);
    EXPECT_EQ(record->dimGradeOut, dims[1]);
    EXPECT_EQ(textOf(dims[0]), L"0.020");
    EXPECT_EQ(textOf(dims[1]), L"-0.030");
    for (const AcDbDimData* data : dims)
    {
        EXPECT_TRUE(data->isDimEditable());
        EXPECT_TRUE(data->isDimFocal());
        EXPECT_EQ(data->dimValueFunc(), &VdDbProfile::dim_setDimValueFunc);
        EXPECT_EQ(data->ownerId(), profileId);
    }
    // The grade-in line runs from the first PVI to this one, 0.2 x 2 to its left.
    const auto* in = AcDbAlignedDimension::cast(dims[0]->dimension());
    ASSERT_NE(in, nullptr);
    const AcGePoint3d a = drawn(0.0, 100.0);
    const AcGePoint3d b = drawn(500.0, 110.0);
    AcGeVector3d d = (b - a).normal();
    EXPECT_TRUE(in->xLine1Point().isEqualTo(a));
    EXPECT_TRUE(in->xLine2Point().isEqualTo(b));
    EXPECT_TRUE(in->dimLinePoint().isEqualTo(a + AcGeVector3d(-d.y, d.x, 0.0) * 0.4));
    EXPECT_NEAR(in->horizontalRotation(), std::atan2(d.y, d.x), 1e-12);

    // A single move rebuilds both from the new geometry: 112 at 500.
    ASSERT_EQ(move({pvi}, AcGeVector3d(0.0, 20.0, 0.0)), Acad::eOk);
    EXPECT_EQ(textOf(dims[0]), L"0.024");
    EXPECT_EQ(textOf(dims[1]), L"-0.034");
    EXPECT_FALSE(dims[0]->isDimInvisible());
    // A move of several grips hides them.
    ASSERT_EQ(move({pvi, grips.find(GripData::kPVI, 0)}, AcGeVector3d(0.0, 10.0, 0.0)), Acad::eOk);
    EXPECT_TRUE(dims[0]->isDimInvisible());
    EXPECT_TRUE(dims[1]->isDimInvisible());

    // A typed grade is a ratio: grade out -0.01 to (1000, 95) puts the PVI at 100.
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        const AcGeVector3d offset(1.0, 2.0, 0.0);
        const AcGeVector3d answered = dims[1]->dimValueFunc()(dims[1], profile.object(), -0.01, offset);
        EXPECT_TRUE(answered.isEqualTo(offset));
    }
    EXPECT_NEAR(pviPosition(1).y, 100.0, 1e-9);
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        dims[0]->dimValueFunc()(dims[0], profile.object(), 0.05, AcGeVector3d::kIdentity);
    }
    // Grade in 0.05 from the first PVI (now at 101) puts it at 126.
    EXPECT_NEAR(pviPosition(1).y, 101.0 + 25.0, 1e-9);

    // The host is done with the dimension data: the profile frees them, the records stay.
    release(AcDb::kDimDataToBeDeleted);
    EXPECT_EQ(record->dimGradeIn, nullptr);
    EXPECT_EQ(record->dimGradeOut, nullptr);
    EXPECT_EQ(recordCount(), 8);
    release(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(recordCount(), 0);
}

TEST_F(ProfileGripsTest, RadiusDimensionOfACircularCurveTakesTheAbsoluteTypedRadius)
{
    setMiddleCurve(VdRsProfilePVI::kCurveCircular, VdRsProfilePVI::kConditionRadius, 5000.0, 0.0, 0.0);
    db->setLuprec(2);
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    AcDbGripData* middle = grips.find(GripData::kCurveMiddle, 1);
    ASSERT_NE(middle, nullptr);
    const AcDbDimDataPtrArray dims = hover(middle);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(Grips::record(middle)->dimRadius, dims[0]);
    EXPECT_EQ(textOf(dims[0]), L"R5000.00");
    EXPECT_TRUE(dims[0]->isDimEditable());
    EXPECT_TRUE(dims[0]->isDimHideIfValueIsZero());
    const auto* radial = AcDbRadialDimension::cast(dims[0]->dimension());
    ASSERT_NE(radial, nullptr);
    EXPECT_TRUE(radial->chordPoint().isEqualTo(middle->gripPoint()));
    // The centre lies 5000 m of elevation below the curve's top (drawn 10 times taller).
    EXPECT_NEAR(radial->center().y, middle->gripPoint().y - 50000.0, 100.0);
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        dims[0]->dimValueFunc()(dims[0], profile.object(), -3000.0, AcGeVector3d::kIdentity);
        EXPECT_EQ(profile->pviAt(1)->curveConditionalRadius(), 3000.0);
        EXPECT_NEAR(profile->pviAt(1)->curveRadius(), 3000.0, 1e-6);
    }
    // A PVI grip of the same curve shows grades only; grades switched off, nothing.
    EXPECT_EQ(hover(grips.find(GripData::kPVI, 1)).length(), 2);
    changeStyle(&VdDbProfileStyle::setShowDimGrade, 0);
    EXPECT_TRUE(hover(grips.find(GripData::kPVI, 1)).isEmpty());
    release(AcDb::kGripsToBeDeleted);
}

TEST_F(ProfileGripsTest, RefusedThroughPointIsReportedAndUndone)
{
    setMiddleCurve(VdRsProfilePVI::kCurveCircular, VdRsProfilePVI::kConditionThroughPoint, 500.0, 108.5, 0.0);
    Grips grips;
    ASSERT_EQ(offer(grips), Acad::eOk);
    AcDbGripData* through = grips.find(GripData::kThroughPoint, 1);
    ASSERT_NE(through, nullptr);
    const std::vector<double> before = state();
    // Above the PVI of a crest no arc between the grade lines passes.
    EXPECT_EQ(move({through}, AcGeVector3d(0.0, 30.0, 0.0)), Acad::eInvalidInput);
    EXPECT_EQ(state(), before);
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        EXPECT_TRUE(profile->pviAt(1)->curveConditionalThroughPoint().isEqualTo(AcGePoint2d(500.0, 108.5)));
    }
    // Lower, it passes.
    EXPECT_EQ(move({through}, AcGeVector3d(0.0, -5.0, 0.0)), Acad::eOk);
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    EXPECT_TRUE(profile->pviAt(1)->curveConditionalThroughPoint().isEqualTo(AcGePoint2d(500.0, 108.0)));
}
} // namespace
} // namespace vdDbProfileGripsTest
