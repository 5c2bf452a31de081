// The band set of geological section views as far as it is built: appending keeps locations,
// owners and links; a copy takes copies of both lists; the default contents of a new drawing's
// band set (one band, as the set is made before the "Расстояния" band style) and of one made
// later (two bands), once the classes are registered.

#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewBand.h"

#include "rx/acrxRegistry.h"

#include <string>

namespace vdDbGeologySectionViewBandSetTest
{
namespace
{
using Band = VdRsGeologySectionViewBand;

class BandSetTest : public GeologyTest
{
};

Band* band(const wchar_t* description, double gap)
{
    auto* made = new Band(Band::kSection);
    made->setDescription(description);
    made->setGap(gap);
    return made;
}

TEST_F(BandSetTest, AppendedBandsAreLinkedInTheirLists)
{
    VdDbGeologySectionViewBandSet set;
    EXPECT_EQ(set.bandTopAppend(band(L"верх 1", 1.0)), 0);
    EXPECT_EQ(set.bandBottomAppend(band(L"низ 1", 2.0)), 0);
    EXPECT_EQ(set.bandBottomAppend(band(L"низ 2", 3.0)), 1);
    EXPECT_EQ(set.bandTopCount(), 1);
    ASSERT_EQ(set.bandBottomCount(), 2);
    Band* top = set.bandTopAt(0);
    Band* first = set.bandBottomAt(0);
    Band* second = set.bandBottomAt(1);
    EXPECT_EQ(top->location(), Band::kTop);
    EXPECT_EQ(first->location(), Band::kBottom);
    EXPECT_EQ(top->prevBand(), nullptr);
    EXPECT_EQ(top->nextBand(), nullptr);
    EXPECT_EQ(first->prevBand(), nullptr);
    EXPECT_EQ(first->nextBand(), second);
    EXPECT_EQ(second->prevBand(), first);
    EXPECT_EQ(second->nextBand(), nullptr);
    EXPECT_EQ(second->ownerDbObject(), &set);
    EXPECT_EQ(set.bandBottomAt(2), nullptr);
    EXPECT_EQ(set.bandTopAt(-1), nullptr);
    EXPECT_STREQ(top->typeString(), L"Данные разреза");
    EXPECT_DOUBLE_EQ(top->weeding(), 100.0);
    EXPECT_EQ(top->visibility(), 1);

    set.setInsertBlock(1);
    set.setBlockName(L"Штамп");
    VdDbGeologySectionViewBandSet copy(set);
    EXPECT_EQ(copy.insertBlock(), 1);
    EXPECT_STREQ(copy.blockName(), L"Штамп");
    ASSERT_EQ(copy.bandBottomCount(), 2);
    EXPECT_NE(copy.bandBottomAt(0), first);
    EXPECT_STREQ(copy.bandBottomAt(1)->description(), L"низ 2");
    EXPECT_DOUBLE_EQ(copy.bandBottomAt(1)->gap(), 3.0);
    EXPECT_EQ(copy.bandBottomAt(1)->prevBand(), copy.bandBottomAt(0));
    EXPECT_EQ(copy.bandBottomAt(1)->ownerDbObject(), &copy);
    EXPECT_STREQ(copy.bandTopAt(0)->description(), L"верх 1");

    // An owner object answers for the set and its bands.
    VdDbGeologySectionViewBandSet owner;
    copy.setOwnerDbObject(&owner);
    EXPECT_EQ(copy.bandTopAt(0)->ownerDbObject(), &owner);
    EXPECT_EQ(copy.ownerDbObject(), &owner);
}

// A drawing without the geology branch: the default contents add nothing and report nothing.
TEST_F(BandSetTest, WithoutTheBranchTheDefaultsAddNoBand)
{
    VdDbGeologySectionViewBandSet set;
    AbortRecorder aborts;
    set.createDefault();
    EXPECT_EQ(set.bandBottomCount(), 0);
    EXPECT_TRUE(aborts.messages().empty());
}

// Registered, a new drawing's band set holds one band of the standard band style; a set made
// after the "Расстояния" band style exists holds a second band of it.
TEST_F(BandSetTest, DefaultBandsOnceTheClassesAreRegistered)
{
    VdDbGeologySectionViewBandSet::rxInit();
    VdDbGeologySectionViewBandStyle::rxInit();
    VdDbGeologySectionViewBandStyleSection::rxInit();
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId standardStyle = VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db);
    ASSERT_FALSE(standardStyle.isNull());
    {
        AcDbObjectPointer<VdDbGeologySectionViewBandSet> set(
            VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSet, db), AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        EXPECT_EQ(VdGoStyleManager::styleType(set->objectId()), VdGo::kStyleSectionViewBandSet);
        ASSERT_EQ(set->bandBottomCount(), 1);
        EXPECT_EQ(set->bandTopCount(), 0);
        EXPECT_EQ(set->bandBottomAt(0)->style(), standardStyle);
        EXPECT_DOUBLE_EQ(set->bandBottomAt(0)->gap(), 5.0);
    }
    const VdGoStyleManager manager;
    {
        AcDbObjectPointer<VdDbGeologySectionViewBandSet> set(
            manager.createDefault(VdGo::kStyleSectionViewBandSet, L"Два", db), AcDb::kForRead);
        ASSERT_EQ(set.openStatus(), Acad::eOk);
        ASSERT_EQ(set->bandBottomCount(), 2);
        AcDbObjectPointer<VdDbTreeNode> folder(VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db),
                                               AcDb::kForRead);
        EXPECT_EQ(set->bandBottomAt(1)->style(), folder->at(CString(L"Расстояния")));
        EXPECT_DOUBLE_EQ(set->bandBottomAt(1)->gap(), 0.0);
    }
    // The classes go again, and with them the classes' own pointers (the registry leaves them).
    acDocManager->closeAll();
    deleteAcRxClass(VdDbGeologySectionViewBandStyleSection::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandStyle::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandSet::desc());
    VdDbGeologySectionViewBandStyleSection::gpDesc = nullptr;
    VdDbGeologySectionViewBandStyle::gpDesc = nullptr;
    VdDbGeologySectionViewBandSet::gpDesc = nullptr;
}
} // namespace
} // namespace vdDbGeologySectionViewBandSetTest
