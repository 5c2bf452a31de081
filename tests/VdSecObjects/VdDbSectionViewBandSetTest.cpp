// The band set of a section view: the neighbour links and locations after every insertion,
// removal and move (checked against the list order itself), the generic operations by
// location, copies that are new records linked among themselves, assignment to itself,
// createDefault, and the filing: a round trip, a band filed as top read into the bottom list,
// 301 for a newer version, a count larger than the stream refused, every refused read changing
// nothing.

#include "VdDbSampleLineTestSupport.h"

#include "RefusedReads.h"

#include "VdDbSectionViewBandSet.h"
#include "VdRsSectionViewBand.h"
#include "VdScStyleManager.h"

#include <memory>
#include <vector>

namespace vdDbSectionViewBandSetTest
{
namespace
{
// A band whose description names it, so the order can be read back.
VdRsSectionViewBand* band(const wchar_t* name)
{
    auto* b = new VdRsSectionViewBand;
    b->setDescription(name);
    return b;
}

// The descriptions of the list, after checking every link and location against the order.
std::vector<std::wstring> checkedList(const VdDbSectionViewBandSet& set, Adesk::UInt16 location)
{
    std::vector<std::wstring> names;
    const int n = set.count(location);
    for (int i = 0; i < n; ++i)
    {
        const VdRsSectionViewBand* b = set.at(i, location);
        EXPECT_EQ(b->prevBand(), i > 0 ? set.at(i - 1, location) : nullptr) << i;
        EXPECT_EQ(b->nextBand(), i + 1 < n ? set.at(i + 1, location) : nullptr) << i;
        EXPECT_EQ(b->location(), location == 0 ? VdRsSectionViewBand::kLocationTop
                                                : VdRsSectionViewBand::kLocationBottom);
        names.emplace_back(static_cast<const wchar_t*>(b->description()));
    }
    return names;
}

using Names = std::vector<std::wstring>;

TEST(SectionViewBandSet, LinksFollowInsertRemoveAndMove)
{
    for (const Adesk::UInt16 location : {Adesk::UInt16(0), Adesk::UInt16(1), Adesk::UInt16(2)})
    {
        SCOPED_TRACE(location);
        VdDbSectionViewBandSet set;
        set.insertAt(0, band(L"a"), location); // into an empty list: no links
        EXPECT_EQ(checkedList(set, location), Names({L"a"}));
        set.insertAt(0, band(L"b"), location); // before the first
        set.append(band(L"c"), location);
        set.insertAt(3, band(L"d"), location); // at the end
        set.insertAt(2, band(L"e"), location); // in the middle
        EXPECT_EQ(checkedList(set, location), Names({L"b", L"a", L"e", L"c", L"d"}));

        EXPECT_EQ(set.moveBandUp(0, location), 0);
        EXPECT_EQ(set.moveBandDown(4, location), 0);
        EXPECT_EQ(set.moveBandUp(1, location), 1);
        EXPECT_EQ(checkedList(set, location), Names({L"a", L"b", L"e", L"c", L"d"}));
        EXPECT_EQ(set.moveBandDown(2, location), 1);
        EXPECT_EQ(checkedList(set, location), Names({L"a", L"b", L"c", L"e", L"d"}));

        set.removeAt(0, location);
        EXPECT_EQ(checkedList(set, location), Names({L"b", L"c", L"e", L"d"}));
        set.removeAt(3, location);
        EXPECT_EQ(checkedList(set, location), Names({L"b", L"c", L"e"}));
        set.removeAt(1, location);
        EXPECT_EQ(checkedList(set, location), Names({L"b", L"e"}));
        set.removeAt(1, location);
        set.removeAt(0, location);
        EXPECT_EQ(set.count(location), 0);
        // The other list is untouched.
        EXPECT_EQ(set.count(location == 0 ? 1 : 0), 0);
    }
}

// A copy's records are new and linked among themselves; the source may go. Assigning a set to
// itself keeps its bands.
TEST(SectionViewBandSet, CopiesAreNewRecords)
{
    auto source = std::make_unique<VdDbSectionViewBandSet>();
    source->bandTopAppend(band(L"t1"));
    source->bandBottomAppend(band(L"b1"));
    source->bandBottomAppend(band(L"b2"));
    source->setInsertBlock(1);
    source->setBlockName(L"Штамп");
    VdRsSectionViewBand* sourceBand = source->bandBottomAt(0);

    VdDbSectionViewBandSet copy(*source);
    EXPECT_NE(copy.bandBottomAt(0), sourceBand);
    source.reset();
    EXPECT_EQ(checkedList(copy, 0), Names({L"t1"}));
    EXPECT_EQ(checkedList(copy, 1), Names({L"b1", L"b2"}));
    EXPECT_EQ(copy.insertBlock(), 1);
    EXPECT_EQ(copy.blockName(), CString(L"Штамп"));

    VdDbSectionViewBandSet& self = copy;
    copy = self;
    EXPECT_EQ(checkedList(copy, 1), Names({L"b1", L"b2"}));
}

class SectionViewBandSetFilingTest : public SampleLineTest
{
};

TEST_F(SectionViewBandSetFilingTest, CreateDefaultAppendsOneSectionDataBand)
{
    VdDbSectionViewBandSet set;
    set.createDefault();
    EXPECT_EQ(set.bandTopCount(), 0);
    ASSERT_EQ(set.bandBottomCount(), 1);
    const VdRsSectionViewBand* b = set.bandBottomFirst();
    EXPECT_EQ(b->type(), VdRsSectionViewBand::kTypeSection);
    EXPECT_EQ(b->gap(), 5.0);
    EXPECT_EQ(b->visibility(), 1);
    EXPECT_EQ(b->style(), VdScStyleManager::styleStandard(VdSc::kStyleViewBandSection, db));
    EXPECT_EQ(b->styleSelector().useSelector(), 0);
}

TEST_F(SectionViewBandSetFilingTest, RoundTripAndDamagedStreams)
{
    VdDbSectionViewBandSet set;
    set.setBlockName(L"Блок");
    set.bandTopAppend(band(L"верх"));
    set.bandBottomAppend(band(L"низ 1"));
    set.bandBottomAppend(band(L"низ 2"));
    set.bandBottomAt(1)->setWeeding(2.5);
    const std::vector<std::uint8_t> bytes = refusedRecordFiling(set);
    VdDbSectionViewBandSet read;
    {
        vdhost::DwgMemoryFiler in;
        in.setBytes(bytes);
        ASSERT_EQ(read.dwgInFieldsWhole(&in), Acad::eOk);
    }
    EXPECT_EQ(refusedRecordFiling(read), bytes);
    EXPECT_EQ(checkedList(read, 1), Names({L"низ 1", L"низ 2"}));
    EXPECT_EQ(read.bandBottomAt(1)->weeding(), 2.5);

    // A band filed as top but stored in the bottom list is read as a bottom band.
    VdDbSectionViewBandSet odd;
    {
        vdhost::DwgMemoryFiler out;
        ASSERT_EQ(odd.VdDbLabelSet::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(1);
        out.writeBoolean(false);
        out.writeString(L"");
        out.writeInt32(0);
        out.writeInt32(1);
        VdRsSectionViewBand top;
        ASSERT_EQ(top.location(), VdRsSectionViewBand::kLocationTop);
        ASSERT_EQ(top.dwgOutFields(&out), Acad::eOk);
        vdhost::DwgMemoryFiler in;
        in.setBytes(out.bytes());
        ASSERT_EQ(odd.dwgInFieldsWhole(&in), Acad::eOk);
    }
    ASSERT_EQ(odd.bandBottomCount(), 1);
    EXPECT_EQ(odd.bandBottomAt(0)->location(), VdRsSectionViewBand::kLocationBottom);

    // A newer version and a count beyond the stream are refused; the set stays as it was.
    const auto stream = [](Adesk::UInt32 version, Adesk::Int32 count) {
        VdDbSectionViewBandSet blank;
        vdhost::DwgMemoryFiler out;
        EXPECT_EQ(blank.VdDbLabelSet::dwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        out.writeBoolean(false);
        out.writeString(L"");
        out.writeInt32(count);
        return out.bytes();
    };
    for (const auto& [version, count, status] :
         {std::tuple{2u, 0, Acad::eMakeMeProxy}, std::tuple{1u, 2000000000, Acad::eFilerError}})
    {
        vdhost::DwgMemoryFiler in;
        in.setBytes(stream(version, count));
        EXPECT_EQ(read.dwgInFieldsWhole(&in), status) << version;
        EXPECT_EQ(refusedRecordFiling(read), bytes) << version;
    }
    checkRefusedReads(set, odd, "band set");
}
} // namespace
} // namespace vdDbSectionViewBandSetTest
