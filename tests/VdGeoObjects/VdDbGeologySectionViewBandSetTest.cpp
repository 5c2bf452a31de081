// The band set of geological section views: appending, inserting, removing and moving keep
// locations, owners and links; a copy takes copies of both lists; the default contents of a new
// drawing's band set (one band, as the set is made before the "Расстояния" band style) and of
// one made later (two bands), once the classes are registered; the filing of the set and its
// bands, whole or not at all.

#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewBand.h"

#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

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

// The descriptions of a list in order, checking on the way that every band's links chain the
// list and that its location is the list's.
std::vector<std::wstring> chain(const VdDbGeologySectionViewBandSet& set, Adesk::UInt16 location)
{
    std::vector<std::wstring> names;
    const int count = set.count(location);
    for (int i = 0; i < count; ++i)
    {
        const Band* b = set.at(i, location);
        EXPECT_EQ(b->prevBand(), i > 0 ? set.at(i - 1, location) : nullptr) << i;
        EXPECT_EQ(b->nextBand(), i + 1 < count ? set.at(i + 1, location) : nullptr) << i;
        EXPECT_EQ(b->location(), location == 0 ? Band::kTop : Band::kBottom) << i;
        EXPECT_EQ(b->ownerDbObject(), set.ownerDbObject()) << i;
        names.emplace_back(static_cast<const wchar_t*>(b->description()));
    }
    return names;
}

std::vector<std::uint8_t> filedSet(const VdDbGeologySectionViewBandSet& set)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Read as a view reads its embedded set: straight into the set, no host rollback around it.
Acad::ErrorStatus readSet(VdDbGeologySectionViewBandSet& set, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return set.dwgInFields(&filer);
}

// Every list operation through both the named and the located forms, on both lists; the links
// and locations are checked after each step.
TEST_F(BandSetTest, InsertingRemovingAndMovingKeepTheLinks)
{
    struct Step
    {
        const char* what;
        void (*apply)(VdDbGeologySectionViewBandSet&);
        std::vector<std::wstring> top;
        std::vector<std::wstring> bottom;
    };
    const Step steps[] = {
        {"append a, b on top, x at location 3",
         [](VdDbGeologySectionViewBandSet& s) {
             s.bandTopAppend(band(L"a", 0));
             EXPECT_EQ(s.append(band(L"b", 0), 0), 1);
             EXPECT_EQ(s.append(band(L"x", 0), 3), 0);
         },
         {L"a", L"b"},
         {L"x"}},
        {"insert before the first",
         [](VdDbGeologySectionViewBandSet& s) { s.bandTopInsertAt(0, band(L"c", 0)); },
         {L"c", L"a", L"b"},
         {L"x"}},
        {"insert in the middle and at the end",
         [](VdDbGeologySectionViewBandSet& s) {
             s.insertAt(2, band(L"d", 0), 0);
             s.bandTopInsertAt(4, band(L"e", 0));
         },
         {L"c", L"a", L"d", L"b", L"e"},
         {L"x"}},
        {"insert into the bottom list",
         [](VdDbGeologySectionViewBandSet& s) { s.bandBottomInsertAt(0, band(L"y", 0)); },
         {L"c", L"a", L"d", L"b", L"e"},
         {L"y", L"x"}},
        {"remove the first, a middle and the last",
         [](VdDbGeologySectionViewBandSet& s) {
             s.bandTopRemoveAt(0);
             s.removeAt(1, 0);
             s.bandTopRemoveAt(2);
         },
         {L"a", L"b"},
         {L"y", L"x"}},
        {"move up and down",
         [](VdDbGeologySectionViewBandSet& s) {
             EXPECT_EQ(s.moveBandUp(1, 0), 1);
             EXPECT_EQ(s.moveBandDown(0, 1), 1);
         },
         {L"b", L"a"},
         {L"x", L"y"}},
        {"moves past an end change nothing",
         [](VdDbGeologySectionViewBandSet& s) {
             EXPECT_EQ(s.moveBandUp(0, 0), 0);
             EXPECT_EQ(s.moveBandDown(1, 0), 0);
             EXPECT_EQ(s.moveBandDown(1, 1), 0);
         },
         {L"b", L"a"},
         {L"x", L"y"}},
        {"remove the only band, then all",
         [](VdDbGeologySectionViewBandSet& s) {
             s.bandBottomRemoveAt(1);
             s.bandBottomRemoveAt(0);
             s.bandTopRemoveAll();
         },
         {},
         {}},
    };
    VdDbGeologySectionViewBandSet set;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.apply(set);
        EXPECT_EQ(chain(set, 0), step.top);
        EXPECT_EQ(chain(set, 1), step.bottom);
    }
}

// A moved band is a copy that keeps every field.
TEST_F(BandSetTest, AMovedBandKeepsItsFields)
{
    VdDbGeologySectionViewBandSet set;
    set.bandBottomAppend(band(L"first", 1.0));
    Band* moved = band(L"second", 2.5);
    moved->setVisibility(0);
    moved->setWeeding(40.0);
    moved->setStyle(db->modelSpaceId());
    set.bandBottomAppend(moved);
    ASSERT_EQ(set.moveBandUp(1, 1), 1);
    const Band* first = set.bandBottomFirst();
    EXPECT_STREQ(first->description(), L"second");
    EXPECT_DOUBLE_EQ(first->gap(), 2.5);
    EXPECT_EQ(first->visibility(), 0);
    EXPECT_DOUBLE_EQ(first->weeding(), 40.0);
    EXPECT_EQ(first->style(), db->modelSpaceId());
    EXPECT_EQ(set.bandBottomLast()->prevBand(), first);
}

// The set reads back what it filed: the same bands in the same order with the same fields, each
// band's location the list's it is read into whatever was stored.
TEST_F(BandSetTest, FilingRoundTrip)
{
    VdDbGeologySectionViewBandSet source;
    source.setInsertBlock(1);
    source.setBlockName(L"Штамп");
    source.bandTopAppend(band(L"верх", 3.0));
    source.bandTopAppend(band(L"выше", 4.0));
    Band* low = band(L"низ", 2.0);
    low->setVisibility(0);
    low->setWeeding(12.5);
    low->setStyle(db->modelSpaceId());
    source.bandBottomAppend(low);
    const std::vector<std::uint8_t> bytes = filedSet(source);

    VdDbGeologySectionViewBandSet owner;
    VdDbGeologySectionViewBandSet read;
    read.setOwnerDbObject(&owner);
    read.bandTopAppend(band(L"старая", 9.0));
    ASSERT_EQ(readSet(read, bytes), Acad::eOk);
    EXPECT_EQ(read.insertBlock(), 1);
    EXPECT_STREQ(read.blockName(), L"Штамп");
    EXPECT_EQ(chain(read, 0), (std::vector<std::wstring>{L"верх", L"выше"}));
    EXPECT_EQ(chain(read, 1), (std::vector<std::wstring>{L"низ"}));
    EXPECT_EQ(read.bandBottomAt(0)->visibility(), 0);
    EXPECT_DOUBLE_EQ(read.bandBottomAt(0)->weeding(), 12.5);
    EXPECT_EQ(read.bandBottomAt(0)->style(), db->modelSpaceId());
    EXPECT_DOUBLE_EQ(read.bandTopAt(1)->gap(), 4.0);
    EXPECT_EQ(filedSet(read), bytes);

}

// The label-set part, then a set record of the version with topCount top bands stored (one
// band written, of the band version and stored location) and no bottom band.
std::vector<std::uint8_t> setStream(Adesk::UInt32 version, Adesk::Int32 topCount, Adesk::UInt32 bandVersion,
                                    Adesk::UInt8 storedLocation = 0)
{
    vdhost::DwgMemoryFiler filer;
    VdDbLabelSet().dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeBoolean(true);
    filer.writeString(L"Другой");
    filer.writeInt32(topCount);
    filer.writeUInt32(bandVersion);
    filer.writeUInt8(storedLocation);
    filer.writeUInt8(0);
    filer.writeBoolean(true);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeString(L"новая");
    filer.writeDouble(1.0);
    filer.writeDouble(100.0);
    filer.writeInt32(0);
    return filer.bytes();
}

// A band stored with the bottom location but read into the top list is a top band.
TEST_F(BandSetTest, AReadBandTakesItsListsLocation)
{
    VdDbGeologySectionViewBandSet read;
    ASSERT_EQ(readSet(read, setStream(1, 1, 1, 1)), Acad::eOk);
    EXPECT_EQ(chain(read, 0), (std::vector<std::wstring>{L"новая"}));
    EXPECT_EQ(read.bandTopFirst()->location(), Band::kTop);
    EXPECT_STREQ(read.blockName(), L"Другой");
}

// A damaged or newer stream changes nothing: a newer set or band version (301), a count beyond
// what the stream holds, a stream cut inside a band.
TEST_F(BandSetTest, ARefusedReadChangesNothing)
{
    VdDbGeologySectionViewBandSet source;
    source.bandTopAppend(band(L"верх", 3.0));
    source.bandBottomAppend(band(L"низ", 2.0));
    const std::vector<std::uint8_t> good = filedSet(source);

    std::vector<std::uint8_t> cut = setStream(1, 1, 1);
    cut.resize(cut.size() - 20);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Acad::ErrorStatus expected; // eOk: any failure
    };
    const Case cases[] = {{"set version 2", setStream(2, 1, 1), static_cast<Acad::ErrorStatus>(301)},
                          {"band version 2", setStream(1, 1, 2), static_cast<Acad::ErrorStatus>(301)},
                          {"count beyond the stream", setStream(1, INT_MAX, 1), Acad::eOk},
                          {"cut inside the band", cut, Acad::eOk}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdDbGeologySectionViewBandSet read(source);
        const Acad::ErrorStatus es = readSet(read, c.bytes);
        if (c.expected != Acad::eOk)
            EXPECT_EQ(es, c.expected);
        else
            EXPECT_NE(es, Acad::eOk);
        EXPECT_EQ(filedSet(read), good);
    }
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
}
} // namespace
} // namespace vdDbGeologySectionViewBandSetTest
