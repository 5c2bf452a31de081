// A profile in a project drawing with its alignment and views: erasing and unerasing (the
// alignment, views, source, dependants and comparing profiles follow), sampling along the
// alignment, superimposed profiles, styles per view and the drawn direction.

#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileStyle.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileOverride.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "VdRsEntityCurve.h"
#include "VdRsEntityTangent.h"

#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxAbort.h"

#include <string>

namespace
{
const GUID kProject = {0x6A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

// The fixture builds one small drawing that the tests erase, sample or restyle: an alignment, a
// main profile with three dependants (one superimposed, two offset), an independent profile that
// compares itself with main, and two views that list main. The objects are kept as ids and closed
// again, so a test can open any of them for writing.
class ProfileDrawingTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        // The project GUID is set before any alignment is added, because addAlignment stamps the
        // same kProject on each one. TearDown resets it, since the call takes no database and the
        // value would otherwise outlive this test's drawing.
        vdutSetProjectData(1, kProject);
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        // The style has to exist before a view lists a profile: the view's record takes its style
        // id at that moment, and in a drawing without the style branch the id stays null.
        standardStyle = addStandardStyle();

        // A straight line along X from 0 to 300, so a station on this alignment equals the x
        // coordinate. The expected stations in the tests rely on it.
        alignmentId = addAlignment(1, {new VdRsEntityTangent(0.0, 0.0, 300.0, 0.0)});

        // main comes first because its id is the source of the three dependants below.
        main = addProfile(VdPf::kProfileSimple, AcDbObjectId::kNull);
        superimposed = addProfile(VdPf::kProfileSuperimposed, main);
        offset = addProfile(VdPf::kProfileOffset, main);
        second = addProfile(VdPf::kProfileOffset, main);
        comparing = addProfile(VdPf::kProfileSimple, AcDbObjectId::kNull);
        {
            // A link between a source and a dependant has two sides. addProfile stores only the
            // source id in the dependant; the source's own lists are filled here. The braces close
            // main before it is opened again through the views.
            AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForWrite);
            profile->profileSuperimposedAppend(superimposed);
            profile->profileOffsetAppend(offset);
            profile->profileOffsetAppend(second);
        }
        {
            // This link has one side here: comparing points at main, and nothing is entered in
            // main's lists.
            AcDbObjectPointer<VdDbProfile> profile(comparing, AcDb::kForWrite);
            profile->setProfileOtherId(main);
        }
        for (AcDbObjectId* view : {&view1, &view2})
        {
            *view = addView(1.0, 1.0);
            AcDbObjectPointer<VdDbProfileView> opened(*view, AcDb::kForWrite);
            // The append also enters the view in the profile's own view list; the tests find two
            // views there although nothing else fills it.
            ASSERT_EQ(opened->profileAppend(main), 1);
        }
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        ProfileEntityTest::TearDown();
    }

    // A numbered alignment of the project with the plan elements.
    AcDbObjectId addAlignment(long number, std::initializer_list<VdRsEntity*> elements) const
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        alignment->setHasProject(1);
        alignment->setProjectGUID(kProject);
        for (VdRsEntity* element : elements)
            EXPECT_EQ(alignment->plan().append(element), 1);
        AcDbObjectId id;
        // Once added, the object belongs to the database, so it is closed and not deleted.
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }
    // The standard profile style in the profile branch of the style tree.
    AcDbObjectId addStandardStyle() const
    {
        // Each node is opened in its own scope, so a parent is closed before its child is opened
        // for writing.
        AcDbObjectId profileNode;
        {
            AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
            EXPECT_EQ(root.openStatus(), Acad::eOk);
            profileNode = root->create(L"Profile", L"Профиль", 0, 0);
        }
        AcDbObjectId stylesNode;
        {
            AcDbObjectPointer<VdDbTreeNode> node(profileNode, AcDb::kForWrite);
            stylesNode = node->create(L"Profile_Object_Styles", L"Стили профиля", 0, 1);
        }
        auto* style = new VdDbProfileStyle;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        AcDbObjectPointer<VdDbTreeNode> node(stylesNode, AcDb::kForWrite);
        // This entry is what makes the style the standard one: VdPfStyleManager::styleStandard is
        // expected to return this id.
        node->setAt(L"Стандартный", id, true);
        return id;
    }
    // A profile of the alignment, listed by it.
    AcDbObjectId addProfile(VdPf::ProfileType type, const AcDbObjectId& source) const
    {
        // A null source id makes an independent profile. The new profile is closed before the
        // alignment is opened to list it, and the source's lists are left to the caller.
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        profile->setProfileType(type);
        profile->setProfileSourceId(source);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->profileAppend(id);
        return id;
    }
    // Erases or, with erasing false, unerases a profile. It opens erased objects too, as an
    // unerase could not reach its profile otherwise. The byOwner flag is set for this one call and
    // then reset, so a later erase of the same object runs as an ordinary one. A failed open is
    // returned as the status.
    static Acad::ErrorStatus erase(const AcDbObjectId& id, bool erasing, int byOwner = 0)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite, true);
        if (profile.openStatus() != Acad::eOk)
            return profile.openStatus();
        profile->erasingByOwner = byOwner;
        const Acad::ErrorStatus es = profile->erase(erasing);
        profile->erasingByOwner = 0;
        return es;
    }
    // Asks the id itself, so it works for an erased object without opening it.
    static bool isErased(const AcDbObjectId& id) { return id.isErased(); }
    AcDbObjectIdArray alignmentProfiles() const
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        AcDbObjectIdArray ids;
        alignment->profileGetObjectIdArray(ids);
        return ids;
    }
    // Returns what profileContains answers: 0 when the view does not list the profile, 1 when it
    // lists it once.
    static int viewProfileCount(const AcDbObjectId& view, const AcDbObjectId& profile)
    {
        AcDbObjectPointer<VdDbProfileView> opened(view, AcDb::kForRead);
        return opened->profileContains(profile);
    }
    static AcDbObjectId otherOf(const AcDbObjectId& id)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        return profile->profileOtherId();
    }
    // Reads one of the two dependant lists, chosen by the flag. Erased profiles are opened as
    // well, because a source keeps its lists when it is erased.
    static AcDbObjectIdArray dependantsOf(const AcDbObjectId& id, bool superimposed)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead, true);
        AcDbObjectIdArray ids;
        const int count = superimposed ? profile->profileSuperimposedCount() : profile->profileOffsetCount();
        for (int i = 0; i < count; ++i)
            ids.append(superimposed ? profile->profileSuperimposedAt(i) : profile->profileOffsetAt(i));
        return ids;
    }

    AcDbObjectId standardStyle, alignmentId, main, superimposed, offset, second, comparing, view1, view2;
};
} // namespace

TEST_F(ProfileDrawingTest, ViewsListTheProfileWithTheStandardStyle)
{
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead);
    ASSERT_EQ(profile->viewCount(), 2);
    // The indices follow the order of the appends in SetUp, so view2 is at 1.
    EXPECT_EQ(profile->viewIdAt(1), view2);
    EXPECT_EQ(profile->overrideAt(0)->styleId(), standardStyle);
    EXPECT_EQ(VdPfStyleManager().styleStandard(VdPf::kStyleProfile, db), standardStyle);
    // The record's switch is off: the profile's own style (none here) is the one drawn with.
    EXPECT_EQ(profile->overrideStyleId(0), profile->styleId());
}

// In a drawing without the profile style branch the record gets no style id, and no abort.
TEST_F(ProfileEntityTest, AViewListsAProfileInADrawingWithoutTheStyleBranch)
{
    // This test runs on the base fixture, so ProfileDrawingTest::SetUp has not created the style
    // branch.
    auto* created = new VdDbProfile;
    AcDbObjectId profileId;
    ASSERT_EQ(db->addAcDbObject(profileId, created), Acad::eOk);
    created->close();
    const AcDbObjectId viewId = addView(1.0, 1.0);
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        EXPECT_EQ(view->profileAppend(profileId), 1);
        // A second append of the same profile is refused with 0, and the profile still counts one
        // view below.
        EXPECT_EQ(view->profileAppend(profileId), 0);
    }
    AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
    ASSERT_EQ(profile->viewCount(), 1);
    EXPECT_TRUE(profile->overrideAt(0)->styleId().isNull());
}

// Erases main, the source of the other links, then unerases it and expects the links to be
// restored from the lists main kept while erased.
TEST_F(ProfileDrawingTest, ErasingReachesEveryLinkAndUnerasingBringsThemBack)
{
    ASSERT_EQ(erase(main, true), Acad::eOk);
    EXPECT_FALSE(alignmentProfiles().contains(main));
    EXPECT_FALSE(alignmentProfiles().contains(superimposed));
    EXPECT_EQ(viewProfileCount(view1, main), 0);
    EXPECT_EQ(viewProfileCount(view2, main), 0);
    EXPECT_TRUE(isErased(superimposed));
    EXPECT_TRUE(isErased(offset));
    EXPECT_TRUE(isErased(second));
    // The comparing profile is not a dependant: it survives and only loses its reference.
    EXPECT_TRUE(otherOf(comparing).isNull());
    {
        // Its own lists stay, so that an unerase finds them.
        AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead, true);
        EXPECT_EQ(profile->viewCount(), 2);
        EXPECT_EQ(profile->profileOffsetCount(), 2);
    }

    ASSERT_EQ(erase(main, false), Acad::eOk);
    EXPECT_TRUE(alignmentProfiles().contains(main));
    EXPECT_TRUE(alignmentProfiles().contains(offset));
    EXPECT_EQ(viewProfileCount(view1, main), 1);
    EXPECT_EQ(viewProfileCount(view2, main), 1);
    EXPECT_FALSE(isErased(superimposed));
    EXPECT_FALSE(isErased(offset));
    EXPECT_FALSE(isErased(second));
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead);
    EXPECT_EQ(profile->viewCount(), 2); // the views' appends did not list them twice
    // The returning dependants are not entered twice either: still two offset profiles and one
    // superimposed.
    EXPECT_EQ(dependantsOf(main, false).length(), 2);
    EXPECT_EQ(dependantsOf(main, true).length(), 1);
}

// The opposite direction: a dependant is erased and its source stays, losing just that entry.
TEST_F(ProfileDrawingTest, ADependantLeavesOnlyItsOwnEntryInTheSource)
{
    ASSERT_EQ(erase(offset, true), Acad::eOk);
    const AcDbObjectIdArray left = dependantsOf(main, false);
    ASSERT_EQ(left.length(), 1);
    // offset was the first entry, so second has moved up to index 0.
    EXPECT_EQ(left[0], second);
    EXPECT_EQ(dependantsOf(main, true).length(), 1);
    EXPECT_FALSE(alignmentProfiles().contains(offset));
    ASSERT_EQ(erase(superimposed, true), Acad::eOk);
    EXPECT_EQ(dependantsOf(main, true).length(), 0);
    EXPECT_EQ(dependantsOf(main, false).length(), 1);

    ASSERT_EQ(erase(offset, false), Acad::eOk);
    EXPECT_EQ(dependantsOf(main, false).length(), 2);
    EXPECT_TRUE(alignmentProfiles().contains(offset));
}

// Erased by its owner, the profile leaves the owner's lists alone but still clears the
// comparisons that point at it.
TEST_F(ProfileDrawingTest, ErasedByItsOwnerItStillClearsTheComparisons)
{
    ASSERT_EQ(erase(main, true, 1), Acad::eOk);
    EXPECT_TRUE(alignmentProfiles().contains(main));
    EXPECT_EQ(viewProfileCount(view1, main), 1);
    // The dependants are left alone too when the owner does the erasing.
    EXPECT_FALSE(isErased(offset));
    EXPECT_TRUE(otherOf(comparing).isNull());

    {
        AcDbObjectPointer<VdDbProfile> profile(comparing, AcDb::kForWrite);
        // main is still erased here. The reference is put back by hand to show that the unerase by
        // the owner clears comparisons as well.
        profile->setProfileOtherId(main);
    }
    ASSERT_EQ(erase(main, false, 1), Acad::eOk);
    EXPECT_TRUE(otherOf(comparing).isNull());
}

namespace
{
void expectStations(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // A differing count returns from this helper before the loop, which would otherwise index past
    // the end of expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}
} // namespace

// The PVIs, the curve ranges stepped by the step, and the horizontal curves of the alignment.
TEST_F(ProfileDrawingTest, SamplingByGeometry)
{
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForWrite);
    ASSERT_EQ(
        appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 104.0), AcGePoint2d(200.0, 101.0)}),
        0);
    // A curve 40 long in projection, centred on the PVI at 100, covers stations 80 to 120.
    ASSERT_EQ(profile->pviAt(1)->setCurve(VdRsProfilePVI::kCurveParabolic,
                                          VdRsProfilePVI::kConditionLengthProjection, 40.0, 0.0, 0.0),
              1);
    // The curve was set after the PVIs were appended, so the profile is calculated before it is
    // sampled.
    ASSERT_EQ(profile->calculate(), 1);
    AcGePoint2dArray points;
    // With -1e20 for both limits the samples run over the whole profile, from 0 to 200.
    EXPECT_EQ(profile->getProfileSamplePoints(VdPf::kSampleByGeometry, 10.0, points, -1e20, -1e20, nullptr),
              1);
    // The end PVIs give 0 and 200, and the curve range gives 80 to 120 in steps of 10. Station 100
    // is both a PVI and a step, and appears once.
    expectStations(stationsOf(points), {0.0, 80.0, 90.0, 100.0, 110.0, 120.0, 200.0});
    // The sample lies on the curve and not at the PVI's 104. The grades are 0.04 and -0.03, so a
    // symmetrical parabola passes 40 * 0.07 / 8 = 0.35 below it, at 103.65.
    EXPECT_NEAR(points[3].y, profile->elevationAt(100.0), 1e-12);

    // A curve of the alignment from 100 to 100 + 50 pi, merged with the vertical curve's range
    // it touches and stepped by 50; the profile has no elevation beyond 200.
    const AcDbObjectId curved = addAlignment(
        2, {new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0),
            new VdRsEntityCurve(AcGePoint2d(100.0, 0.0),
                                AcGePoint2d(100.0 + 50.0 * std::sqrt(2.0), 100.0 - 50.0 * std::sqrt(2.0)),
                                AcGePoint2d(200.0, 100.0)),
            new VdRsEntityTangent(200.0, 100.0, 200.0, 300.0)});
    profile->setAlignmentId(curved);
    EXPECT_EQ(profile->getProfileSamplePoints(VdPf::kSampleByGeometry, 50.0, points, -1e20, -1e20, nullptr),
              1);
    // The merged range runs from 80 to about 257, giving 80, 130 and 180; the next step, 230, is
    // past the profile's end, and 200 closes the list. The PVI at 100 is missing because inside a
    // range only the steps are sampled.
    expectStations(stationsOf(points), {0.0, 80.0, 130.0, 180.0, 200.0});
    EXPECT_EQ(profile->getProfileSamplePoints(VdPf::kSampleByGeometry, 50.0, points, -1e20, 190.0, nullptr),
              1);
    // An end limit cuts the list and becomes its last sample: 190 replaces 200.
    expectStations(stationsOf(points), {0.0, 80.0, 130.0, 180.0, 190.0});
}

// The source's samples along its alignment become PVIs at the stations of the point on this
// alignment: the second alignment starts 20 before the first one's start.
TEST_F(ProfileDrawingTest, SuperimposedProfileFollowsItsSource)
{
    {
        // The scope closes the source, so that the superimposed profile can open it while
        // calculating.
        AcDbObjectPointer<VdDbProfile> source(main, AcDb::kForWrite);
        ASSERT_EQ(appendPVIs(*source, {AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 110.0)}), 0);
    }
    const AcDbObjectId other = addAlignment(2, {new VdRsEntityTangent(-20.0, 5.0, 280.0, 5.0)});
    AcDbObjectPointer<VdDbProfile> profile(superimposed, AcDb::kForWrite);
    profile->setAlignmentId(other);
    profile->setSuperimposedSampleType(VdPf::kSampleByStep);
    profile->setSuperimposedStationStep(25.0);
    // A PVI placed beforehand shows that the calculation replaces the old ones: station 0 is not
    // in the result.
    ASSERT_NE(profile->pviAppend(0.0, 0.0), nullptr);
    EXPECT_EQ(profile->calculate(), 1);
    std::vector<double> stations;
    for (int i = 0; i < profile->pviCount(); ++i)
        stations.push_back(profile->pviAt(i)->station());
    // Steps of 25 on the source give 0, 25, 50, 75 and 100. The point at x = 50 lies 70 from the
    // second alignment's start at x = -20, so each station grows by 20.
    expectStations(stations, {20.0, 45.0, 70.0, 95.0, 120.0});
    // Station 70 here is station 50 of the source, halfway between 100 and 110.
    EXPECT_NEAR(profile->elevationAt(70.0), 105.0, 1e-9);
    EXPECT_EQ(profile->pviAt(2)->curveType(), VdRsProfilePVI::kCurveNone);

    // A source that yields nothing leaves the PVIs as they were.
    profile->setSuperimposedStartStation(500.0);
    profile->setSuperimposedEndStation(600.0);
    EXPECT_EQ(profile->calculateSuperimposed(nullptr), 1);
    EXPECT_EQ(profile->pviCount(), 5);
    // Not superimposed, or a source that does not open: 0.
    profile->setProfileSourceId(AcDbObjectId::kNull);
    // The type is still superimposed here, so this 0 comes from the null source; the next one
    // comes from the type.
    EXPECT_EQ(profile->calculateSuperimposed(nullptr), 0);
    profile->setProfileType(VdPf::kProfileSimple);
    EXPECT_EQ(profile->calculateSuperimposed(nullptr), 0);
}

// An alignment that does not open ends in the host's abort; when the abort returns, sampling by
// geometry and the superimposed calculation answer 0.
TEST_F(ProfileDrawingTest, AnAlignmentThatDoesNotOpenIsAnsweredWithNothing)
{
    std::vector<std::wstring> messages;
    // The handler records the messages and returns, which lets the calls go on to their answers.
    // It refers to the local vector, so the previous handler is put back before the test ends.
    vdhost::AbortHandler previous =
        vdhost::setAbortHandler([&messages](const std::wstring& message) { messages.push_back(message); });
    {
        AcDbObjectPointer<VdDbProfile> source(main, AcDb::kForWrite);
        ASSERT_EQ(appendPVIs(*source, {AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 110.0)}), 0);
        source->setAlignmentId(AcDbObjectId::kNull);
        AcGePoint2dArray points;
        // A point left in the array shows that the call empties it even when it answers 0.
        points.append(AcGePoint2d(0.0, 0.0));
        EXPECT_EQ(source->alignment(), nullptr);
        EXPECT_EQ(
            source->getProfileSamplePoints(VdPf::kSampleByGeometry, 10.0, points, -1e20, -1e20, nullptr), 0);
        EXPECT_TRUE(points.isEmpty());
    }
    {
        // This profile's own alignment is intact. The calculation fails on its source, main, whose
        // alignment id was set to null above.
        AcDbObjectPointer<VdDbProfile> profile(superimposed, AcDb::kForWrite);
        ASSERT_NE(profile->pviAppend(5.0, 5.0), nullptr);
        EXPECT_EQ(profile->calculateSuperimposed(nullptr), 0);
        // The PVI added before the failed calculation is still there.
        EXPECT_EQ(profile->pviCount(), 1);
    }
    vdhost::setAbortHandler(previous);
    ASSERT_FALSE(messages.empty());
    // A search limited to position 0 can match only at the start, so this checks the prefix of the
    // first message and not the text after it.
    EXPECT_EQ(messages.front().rfind(L"!VdDbProfile@", 0), 0u);
}

// A record whose style does not open falls back to the profile's own style.
TEST_F(ProfileDrawingTest, StylePerViewFallsBackToTheProfilesOwn)
{
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForWrite);
    profile->setStyleId(standardStyle);
    // The record belongs to the open profile, so it is changed while the profile is open for
    // writing.
    VdRsProfileOverride* record = profile->overrideAt(1);
    record->setOverrideStyle(1);
    record->setStyleId(view1); // not a profile style
    // overrideStyle returns an opened style, which the caller has to close; each one is closed
    // before the next call.
    VdDbProfileStyle* style = profile->overrideStyle(1);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectId(), standardStyle);
    style->close();
    // The id is returned as stored, without a check that it opens as a style. The fallback happens
    // only in overrideStyle.
    EXPECT_EQ(profile->overrideStyleId(1), view1);

    auto* other = new VdDbProfileStyle;
    AcDbObjectId otherId;
    ASSERT_EQ(db->addAcDbObject(otherId, other), Acad::eOk);
    other->close();
    record->setStyleId(otherId);
    style = profile->overrideStyle(1);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectId(), otherId);
    style->close();
    // With the switch off, the record's style is ignored although its id is still set.
    record->setOverrideStyle(0);
    style = profile->overrideStyle(1);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->objectId(), standardStyle);
    style->close();
}

// The drawn direction over 0.002 of station (forward at the first PVI, backward at the last),
// in a view of scales 2 and 10.
TEST_F(ProfileDrawingTest, DirectionAsDrawnInAView)
{
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForWrite);
    ASSERT_EQ(
        appendPVIs(*profile, {AcGePoint2d(0.0, 100.0), AcGePoint2d(500.0, 110.0), AcGePoint2d(1000.0, 95.0)}),
        0);
    AcDbObjectPointer<VdDbProfileView> view(addView(2.0, 10.0), AcDb::kForRead);
    // At 250 the grade is 10 / 500 = 0.02: dx = 0.002 * 2 = 0.004 and dy = 0.002 * 0.02 * 10 =
    // 0.0004. At either end only half of the span, 0.001, lies on the profile, which halves the
    // vector; at 1000 the grade is -0.03, so dy = -0.0003, while dx stays positive. Outside the
    // profile the answer is the horizontal unit vector.
    const struct
    {
        double station, dx, dy;
    } cases[] = {
        {250.0, 0.004, 0.0004}, {0.0, 0.002, 0.0002}, {1000.0, 0.002, -0.0003},
        {-1.0, 1.0, 0.0},       {1001.0, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        const AcGeVector2d direction = profile->directionAt(c.station, view.object());
        EXPECT_NEAR(direction.x, c.dx, 1e-9) << c.station;
        EXPECT_NEAR(direction.y, c.dy, 1e-9) << c.station;
    }
}
