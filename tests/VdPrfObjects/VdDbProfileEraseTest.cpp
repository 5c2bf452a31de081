// Erasing and unerasing a profile in a drawing: its alignment, its views, its source, its
// dependants and the profiles that compare themselves with it follow.

#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileStyle.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileOverride.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "rx/AcRxDynamicLinker.h"

namespace
{
// Given both to the current project and to the alignment, so that the alignment counts as part of
// the open project.
const GUID kProject = {0x6A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

// Builds a small network around one main profile: an alignment that lists it, one superimposed and
// two offset profiles derived from it, a further profile that compares itself with it, and two
// views that show it. The links run both ways, and the tests erase or unerase one profile and look
// at the other ends. Objects are held by id and opened just for each step.
class ProfileEraseTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        // Comes first because the base fixture supplies the database that everything below is
        // added to.
        ProfileEntityTest::SetUp();
        vdutSetProjectData(1, kProject);
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        standardStyle = addStandardStyle();

        auto* alignment = new VdDbAlignment;
        alignment->setNumber(1);
        alignment->setHasProject(1);
        alignment->setProjectGUID(kProject);
        // Adding fills in alignmentId, which addProfile needs, so the alignment has to be stored
        // before the first profile. The database then owns the object, and it is closed rather
        // than deleted.
        ASSERT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();

        main = addProfile(VdPf::kProfileSimple, AcDbObjectId::kNull);
        // The dependants take main as their source, so main must already have its id.
        superimposed = addProfile(VdPf::kProfileSuperimposed, main);
        offset = addProfile(VdPf::kProfileOffset, main);
        second = addProfile(VdPf::kProfileOffset, main);
        comparing = addProfile(VdPf::kProfileSimple, AcDbObjectId::kNull);
        {
            // addProfile sets only the dependant's link to its source. The source's own lists are
            // filled here by hand, and the scope closes main before it is opened again below.
            AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForWrite);
            profile->profileSuperimposedAppend(superimposed);
            profile->profileOffsetAppend(offset);
            profile->profileOffsetAppend(second);
        }
        {
            AcDbObjectPointer<VdDbProfile> profile(comparing, AcDb::kForWrite);
            profile->setProfileOtherId(main);
        }
        for (AcDbObjectId* view : {&view1, &view2})
        {
            *view = addView(1.0, 1.0);
            AcDbObjectPointer<VdDbProfileView> opened(*view, AcDb::kForWrite);
            // Nothing else in the fixture ties a profile to a view: this append also makes the
            // profile list the view, as the first test checks.
            ASSERT_EQ(opened->profileAppend(main), 1);
        }
    }
    void TearDown() override
    {
        // The project data is not held by the fixture, so it is cleared here to keep it from
        // reaching later tests.
        vdutSetProjectData(0, GUID{});
        ProfileEntityTest::TearDown();
    }

    // The standard profile style in the profile branch of the style tree.
    AcDbObjectId addStandardStyle() const
    {
        // Builds the path root, Profile, Profile_Object_Styles and finally the style entry. Each
        // node is opened in a scope of its own and closed before its child is opened.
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
        // The style needs an id before the tree can refer to it, so it is added to the database
        // and closed first.
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        AcDbObjectPointer<VdDbTreeNode> node(stylesNode, AcDb::kForWrite);
        node->setAt(L"Стандартный", id, true);
        return id;
    }
    // A profile of the alignment, listed by it.
    AcDbObjectId addProfile(VdPf::ProfileType type, const AcDbObjectId& source) const
    {
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        profile->setProfileType(type);
        profile->setProfileSourceId(source);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        // The alignment's list is the other half of the link that setAlignmentId made.
        alignment->profileAppend(id);
        return id;
    }
    static Acad::ErrorStatus erase(const AcDbObjectId& id, bool erasing, int byOwner = 0)
    {
        // The last argument also opens erased objects; without it a profile could not be opened
        // again to be unerased.
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForWrite, true);
        if (profile.openStatus() != Acad::eOk)
            return profile.openStatus();
        // The flag tells the profile that its owner is erasing it. It is set just around the call
        // and put back to 0, so that a later erase of the same object starts as an ordinary one.
        profile->erasingByOwner = byOwner;
        const Acad::ErrorStatus es = profile->erase(erasing);
        profile->erasingByOwner = 0;
        return es;
    }
    static bool isErased(const AcDbObjectId& id) { return id.isErased(); }
    AcDbObjectIdArray alignmentProfiles() const
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        AcDbObjectIdArray ids;
        alignment->profileGetObjectIdArray(ids);
        return ids;
    }
    static int viewProfileCount(const AcDbObjectId& view, const AcDbObjectId& profile)
    {
        AcDbObjectPointer<VdDbProfileView> opened(view, AcDb::kForRead);
        return opened->profileContains(profile);
    }
    static AcDbObjectId otherOf(const AcDbObjectId& id)
    {
        // Opens live objects only, so the profile asked about must not be erased.
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        return profile->profileOtherId();
    }
    static AcDbObjectIdArray dependantsOf(const AcDbObjectId& id, bool superimposed)
    {
        // Opens erased profiles too, as a source keeps its lists while it is erased.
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

TEST_F(ProfileEraseTest, ViewsListTheProfileWithTheStandardStyle)
{
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead);
    ASSERT_EQ(profile->viewCount(), 2);
    EXPECT_EQ(profile->viewIdAt(1), view2);
    EXPECT_EQ(profile->overrideAt(0)->styleId(), standardStyle);
    // The manager finds the standard style through the tree built in SetUp and must come to the
    // same id.
    EXPECT_EQ(VdPfStyleManager().styleStandard(VdPf::kStyleProfile, db), standardStyle);
    // The record's switch is off: the profile's own style (none here) is the one drawn with.
    EXPECT_EQ(profile->overrideStyleId(0), profile->styleId());
}

TEST_F(ProfileEraseTest, ErasingReachesEveryLinkAndUnerasingBringsThemBack)
{
    ASSERT_EQ(erase(main, true), Acad::eOk);
    EXPECT_FALSE(alignmentProfiles().contains(main));
    // The superimposed profile was not erased directly. It goes together with its source and in
    // turn leaves the alignment's list.
    EXPECT_FALSE(alignmentProfiles().contains(superimposed));
    EXPECT_EQ(viewProfileCount(view1, main), 0);
    EXPECT_EQ(viewProfileCount(view2, main), 0);
    EXPECT_TRUE(isErased(superimposed));
    EXPECT_TRUE(isErased(offset));
    EXPECT_TRUE(isErased(second));
    // The comparing profile does not depend on main, so it stays alive and only its reference is
    // cleared.
    EXPECT_TRUE(otherOf(comparing).isNull());
    {
        // Its own lists stay, so that an unerase finds them.
        AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead, true);
        EXPECT_EQ(profile->viewCount(), 2);
        EXPECT_EQ(profile->profileOffsetCount(), 2);
    }

    // Passing false unerases. Main finds its views and dependants through the lists it kept and
    // puts itself back at the other end of each link.
    ASSERT_EQ(erase(main, false), Acad::eOk);
    EXPECT_TRUE(alignmentProfiles().contains(main));
    EXPECT_TRUE(alignmentProfiles().contains(offset));
    EXPECT_EQ(viewProfileCount(view1, main), 1);
    EXPECT_EQ(viewProfileCount(view2, main), 1);
    EXPECT_FALSE(isErased(superimposed));
    EXPECT_FALSE(isErased(offset));
    EXPECT_FALSE(isErased(second));
    // Held open for read while dependantsOf opens the same profile again, which works because
    // several readers are allowed at once. Opening it for write here would make those calls fail.
    AcDbObjectPointer<VdDbProfile> profile(main, AcDb::kForRead);
    EXPECT_EQ(profile->viewCount(), 2); // the views' appends did not list them twice
    EXPECT_EQ(dependantsOf(main, false).length(), 2);
    EXPECT_EQ(dependantsOf(main, true).length(), 1);
}

TEST_F(ProfileEraseTest, ADependantLeavesOnlyItsOwnEntryInTheSource)
{
    ASSERT_EQ(erase(offset, true), Acad::eOk);
    // Main had two offsets; only the erased one may go, and the superimposed list must not be
    // touched.
    const AcDbObjectIdArray left = dependantsOf(main, false);
    ASSERT_EQ(left.length(), 1);
    EXPECT_EQ(left[0], second);
    EXPECT_EQ(dependantsOf(main, true).length(), 1);
    EXPECT_FALSE(alignmentProfiles().contains(offset));
    ASSERT_EQ(erase(superimposed, true), Acad::eOk);
    EXPECT_EQ(dependantsOf(main, true).length(), 0);
    EXPECT_EQ(dependantsOf(main, false).length(), 1);

    // Unerasing the offset puts it back into both its source's and its alignment's list. The
    // superimposed profile stays erased, since the two do not depend on each other.
    ASSERT_EQ(erase(offset, false), Acad::eOk);
    EXPECT_EQ(dependantsOf(main, false).length(), 2);
    EXPECT_TRUE(alignmentProfiles().contains(offset));
}

// Erased by its owner, the profile leaves the owner's lists alone but still clears the
// comparisons that point at it.
TEST_F(ProfileEraseTest, ErasedByItsOwnerItStillClearsTheComparisons)
{
    ASSERT_EQ(erase(main, true, 1), Acad::eOk);
    // With the owner flag set, the alignment, the views and the dependants all stay as they were,
    // in contrast to an ordinary erase.
    EXPECT_TRUE(alignmentProfiles().contains(main));
    EXPECT_EQ(viewProfileCount(view1, main), 1);
    EXPECT_FALSE(isErased(offset));
    EXPECT_TRUE(otherOf(comparing).isNull());

    {
        // The erase has just cleared this reference, so it is set again to give the unerase
        // something to clear.
        AcDbObjectPointer<VdDbProfile> profile(comparing, AcDb::kForWrite);
        profile->setProfileOtherId(main);
    }
    ASSERT_EQ(erase(main, false, 1), Acad::eOk);
    // Unerasing by the owner clears the comparison as well, and does not bring the old one back.
    EXPECT_TRUE(otherOf(comparing).isNull());
}
