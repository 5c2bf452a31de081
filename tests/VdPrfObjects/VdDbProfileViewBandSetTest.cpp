// The band set of a profile view and its band records: neighbour links and locations through
// append, insert, remove and move; profile aliases; copies; the default band; the bands'
// rectangles stacked by their gaps over and under a view's frame (hand values), their station
// range and their drawing; the band record's accessors and captions; and the filing of both:
// round trips, every older band version written by hand, newer versions refused with 301 and
// refused reads changing nothing.

#include "ProfileEntityTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdRsProfileViewBand.h"
#include "VdDbTreeNode.h"
#include "VdStStylesApp.h"
#include "VdPfStyleManager.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <string>
#include <vector>

// Reaches the band's station range, which only its drawing uses.
class VdRsProfileViewBandTestAccess
{
public:
    // The private call's answer passes through unchanged: 1 with start and end filled for a band
    // under a view, 0 for a band whose set has no view.
    static int stationRange(const VdRsProfileViewBand& band, double& start, double& end)
    {
        return band.stationRange(start, end);
    }
    // Reads the stored id itself, because alignment() answers null for an id that does not open as
    // an alignment. EveryOlderBandVersionReads needs this, as it files a view's id in the
    // alignment's place.
    static AcDbObjectId storedAlignment(const VdRsProfileViewBand& band) { return band.m_alignmentId; }
};

namespace vdDbProfileViewBandSetTest
{
namespace
{
using Band = VdRsProfileViewBand;
using Bytes = std::vector<std::uint8_t>;

// Returns a raw new band that the tests hand straight to a set and do not delete themselves. A
// band that stays outside a set needs its own owner, as the unique_ptr in
// NewerBandsAndRefusedReadsChangeNothing shows.
Band* describedBand(const wchar_t* description, Band::BandType type = Band::kTypeProfile)
{
    auto* band = new Band(type);
    band->setDescription(description);
    return band;
}

// The descriptions of a list in order, each checked against its neighbour links and location.
std::wstring chain(const VdDbProfileViewBandSet& set, Adesk::UInt16 location)
{
    // The checks in the loop are non-fatal, so the text is built to its end even when a link is
    // wrong, and the caller still sees the order. Location 0 walks the top list, any other value
    // the bottom one. An empty list gives an empty text.
    std::wstring text;
    const int count = set.count(location);
    for (int i = 0; i < count; ++i)
    {
        const Band* band = set.at(i, location);
        // The expected neighbours come from the index, not from the band, so a link left stale by
        // a removal or a move fails with its position. In "D A B", band 1 must point to D and B,
        // band 0 must have no previous band and band 2 no next one.
        EXPECT_EQ(band->prevBand(), i > 0 ? set.at(i - 1, location) : nullptr) << i;
        EXPECT_EQ(band->nextBand(), i + 1 < count ? set.at(i + 1, location) : nullptr) << i;
        EXPECT_EQ(band->location(), location == 0 ? Band::kLocationTop : Band::kLocationBottom) << i;
        // The expected owner is whatever the set answers for itself: the set while it has no view,
        // the view once setOwnerDbObject has named one.
        EXPECT_EQ(band->ownerDbObject(), set.ownerDbObject()) << i;
        if (i > 0)
            text += L" ";
        text += static_cast<const wchar_t*>(band->description());
    }
    return text;
}

// Files a record by itself into memory. The bytes serve as a snapshot of its state: two equal
// results show that no filed field differs, without a getter for each one.
template <class Record> Bytes filedRecord(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

template <class Record> Acad::ErrorStatus readRecord(Record& record, const Bytes& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    const Acad::ErrorStatus es = record.dwgInFields(&filer);
    // The record's own error comes first. When the record reports eOk, the filer's status still
    // counts, so a read that ran past the end of the bytes is not taken for a success.
    return es != Acad::eOk ? es : filer.filerStatus();
}

// A band with every filed field away from its default.
Band* fullBand(const AcDbObjectId& profileId, const AcDbObjectId& alignmentId)
{
    // The location is not set here, since the set writes it when the band joins a list. Callers
    // may pass null ids, and then the alignment and both profiles stay null while their alias
    // switches and names are still filled. The two aliases and the two stations differ, so an
    // exchange of either pair would show.
    auto* band = new Band(Band::kTypeStationData);
    band->setVisibility(0);
    band->setDescription(L"Колодцы по трассе");
    band->setGap(2.5);
    band->setAlignment(alignmentId);
    band->setProfile1(profileId);
    band->setUseAliasProfile1(1);
    band->setAliasProfile1(L"Проектный");
    band->setProfile2(profileId);
    band->setUseAliasProfile2(1);
    band->setAliasProfile2(L"Земля");
    band->setUseStartStation(1);
    band->setStartStation(120.0);
    band->setUseEndStation(1);
    band->setEndStation(880.0);
    band->setWeeding(7.5);
    band->setStationDataName(L"Колодцы");
    band->styleSelector().setUseSelector(1);
    // One range with a null style is enough to make the selector's list non-empty;
    // SetsRoundTripWithLinksAndLocations expects a count of 1 after reading it back.
    band->styleSelector().append(0.0, 10.0, AcDbObjectId::kNull);
    return band;
}

// Fixture of all the tests below; on top of the drawing and the view helper of its base it only
// adds profiles.
class BandSetTest : public ProfileEntityTest
{
protected:
    // A profile in the drawing.
    AcDbObjectId addProfile() const
    {
        // The drawing owns the profile once it is added. It is still open for write then, so it
        // must be closed here, or the later opens that erase it would fail.
        auto* profile = new VdDbProfile;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        return id;
    }
};
} // namespace

TEST_F(BandSetTest, NeighbourLinksFollowEveryChange)
{
    VdDbProfileViewBandSet set;
    // Appending A, B, C to the bottom list.
    EXPECT_EQ(set.bandBottomAppend(describedBand(L"A")), 0);
    // The append calls return the index of the new band, so the three calls give 0, 1 and 2.
    EXPECT_EQ(set.bandBottomAppend(describedBand(L"B")), 1);
    EXPECT_EQ(set.append(describedBand(L"C"), 7), 2); // any location but 0 is the bottom
    EXPECT_EQ(chain(set, 1), L"A B C");
    EXPECT_EQ(set.bandBottomFirst()->description(), CString(L"A"));
    EXPECT_EQ(set.bandBottomLast()->description(), CString(L"C"));

    // Inserting at the start, in the middle and after the last band of the top list.
    set.bandTopAppend(describedBand(L"A"));
    set.bandTopAppend(describedBand(L"B"));
    // An insertion puts the band at the given index and shifts the later ones: D at 0 turns "A B"
    // into "D A B". An index equal to the count, as 3 is for the next call, appends.
    set.bandTopInsertAt(0, describedBand(L"D"));
    EXPECT_EQ(chain(set, 0), L"D A B");
    set.insertAt(3, describedBand(L"E"), 0);
    EXPECT_EQ(chain(set, 0), L"D A B E");
    // Index 2 is where B stands in "D A B E", so F lands before B and after A; the links of both
    // neighbours must change.
    set.bandTopInsertAt(2, describedBand(L"F"));
    EXPECT_EQ(chain(set, 0), L"D A F B E");
    EXPECT_EQ(set.bandTopCount(), 5);
    EXPECT_EQ(set.bandTopAt(2)->description(), CString(L"F"));

    // Removing the middle, the first and the last band.
    set.bandBottomRemoveAt(1);
    EXPECT_EQ(chain(set, 1), L"A C");
    // Removing the first band leaves C alone, and chain then requires both of its links to be
    // null.
    set.removeAt(0, 1);
    EXPECT_EQ(chain(set, 1), L"C");
    set.bandTopRemoveAt(4);
    EXPECT_EQ(chain(set, 0), L"D A F B");

    // Moving: the ends refuse, the others trade places with a neighbour.
    EXPECT_EQ(set.moveBandUp(0, 0), 0);
    EXPECT_EQ(set.moveBandDown(3, 0), 0);
    EXPECT_EQ(chain(set, 0), L"D A F B");
    // Each successful move swaps one pair: A and F give "D F A B", then D and F give "F D A B",
    // then A and B give "F D B A". The two ends are included, so the first and last links are
    // rewritten as well.
    EXPECT_EQ(set.moveBandUp(2, 0), 1);
    EXPECT_EQ(chain(set, 0), L"D F A B");
    EXPECT_EQ(set.moveBandDown(0, 0), 1);
    EXPECT_EQ(chain(set, 0), L"F D A B");
    EXPECT_EQ(set.moveBandDown(2, 0), 1);
    EXPECT_EQ(chain(set, 0), L"F D B A");

    // The two lists are independent: emptying the top one must leave C in the bottom one.
    set.bandTopRemoveAll();
    EXPECT_EQ(set.bandTopCount(), 0);
    EXPECT_EQ(chain(set, 1), L"C");
    set.bandBottomRemoveAll();
    EXPECT_EQ(set.bandBottomCount(), 0);
}

TEST_F(BandSetTest, TheOwnerReachesEveryBand)
{
    VdDbProfileViewBandSet set;
    set.bandTopAppend(describedBand(L"A"));
    set.bandBottomAppend(describedBand(L"B"));
    // A set without an outer owner answers itself, and its bands take the same answer. Their
    // ownerProfileView() is then null, because the owner is a set and not a view.
    EXPECT_EQ(set.ownerDbObject(), &set);
    EXPECT_EQ(set.bandTopFirst()->ownerBandSet(), &set);
    EXPECT_EQ(set.bandTopFirst()->ownerProfileView(), nullptr);

    VdDbProfileView view;
    // Only the owner is set here; this set does not become the view's own band set. The new owner
    // must reach the bands already present in both lists.
    set.setOwnerDbObject(&view);
    EXPECT_EQ(set.ownerDbObject(), &view);
    EXPECT_EQ(set.bandTopFirst()->ownerDbObject(), &view);
    EXPECT_EQ(set.bandBottomFirst()->ownerProfileView(), &view);
    // A band owned by a view answers the view's own band set.
    EXPECT_EQ(set.bandBottomFirst()->ownerBandSet(), &view.bandSet());
    // A band added after the change of owner must get the view too, not the set it was appended
    // to.
    set.bandTopAppend(describedBand(L"C"));
    EXPECT_EQ(set.bandTopLast()->ownerDbObject(), &view);
    // Null gives the bands back to the set. It also drops the pointer to the view in time: the
    // view is declared after the set, so it is destroyed first.
    set.setOwnerDbObject(nullptr);
    EXPECT_EQ(set.bandTopLast()->ownerDbObject(), &set);
}

TEST_F(BandSetTest, AViewsBandsAreEditedOnlyWhileTheViewIsOpenForWrite)
{
    const AcDbObjectId viewId = addView(1.0, 1.0);
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        // This write happens with the view open for write and before the recorder exists. The end
        // of the block closes the view, so that it can be opened again for read.
        view->bandSet().bandTopAppend(describedBand(L"A"));
    }
    // Created only now, so the counts below start at zero and each belongs to one call.
    AbortRecorder aborts;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        // Reading through the set and its bands must raise no message even though the view is open
        // for read only.
        EXPECT_EQ(view->bandSet().bandTopCount(), 1);
        EXPECT_EQ(view->bandSet().bandTopFirst()->description(), CString(L"A"));
        EXPECT_TRUE(aborts.messages().empty());
        // Writes through the set and through a band reach the view, which is open for read.
        view->bandSet().aliasAppend(L"Земля", AcDbObjectId::kNull);
        EXPECT_EQ(aborts.messages().size(), 1u);
        // The band has no open state of its own; its setter reaches the view through its owner.
        // The count goes from 1 to 2, one message for each attempted write.
        view->bandSet().bandTopFirst()->setGap(3.0);
        EXPECT_EQ(aborts.messages().size(), 2u);
    }
}

TEST_F(BandSetTest, AliasesAreUniqueAndAnswerOnlyProfiles)
{
    const AcDbObjectId first = addProfile();
    const AcDbObjectId second = addProfile();
    VdDbProfileViewBandSet set;
    // The alias calls answer 1 when they change the list and 0 when they refuse. A taken name is
    // refused even for another profile, and so is an empty name.
    EXPECT_EQ(set.aliasAppend(L"Проектный", first), 1);
    EXPECT_EQ(set.aliasAppend(L"Проектный", second), 0);
    EXPECT_EQ(set.aliasAppend(L"", second), 0);
    EXPECT_EQ(set.aliasAppend(L"проектный", second), 1); // names compare exactly
    EXPECT_EQ(set.aliasCount(), 2);

    // Entry 0 already bears this very name, and renaming it to itself is refused like any other
    // taken name. The next call tries the name of entry 1 and the third an empty one; only the
    // unused name goes through.
    EXPECT_EQ(set.aliasSetNameAt(0, L"Проектный"), 0);
    EXPECT_EQ(set.aliasSetNameAt(0, L"проектный"), 0);
    EXPECT_EQ(set.aliasSetNameAt(0, L""), 0);
    EXPECT_EQ(set.aliasSetNameAt(0, L"Красный"), 1);
    EXPECT_EQ(set.aliasNameAt(0), CString(L"Красный"));

    EXPECT_EQ(set.aliasProfileAt(CString(L"Красный")), first);
    // The lookup uses the current names, so the name that entry 0 had before its renaming finds
    // nothing and answers a null id.
    EXPECT_TRUE(set.aliasProfileAt(CString(L"Проектный")).isNull());
    EXPECT_EQ(set.aliasSetProfileAt(CString(L"проектный"), first), 1);
    EXPECT_EQ(set.aliasSetProfileAt(CString(L"Нет"), first), 0);
    EXPECT_EQ(set.aliasProfileAt(1), first);

    // An id that does not open as a profile answers null; the stored id stays and is filed.
    const Bytes before = filedBytes(set);
    // The setter takes the id of a view without complaint; the check comes when the id is asked
    // for, and the answer is null.
    set.aliasSetProfileAt(1, addView(1.0, 1.0));
    EXPECT_TRUE(set.aliasProfileAt(1).isNull());
    {
        // The block closes the profile after erasing it. Entry 0 still holds its id, which from
        // now on opens no live profile.
        AcDbObjectPointer<VdDbProfile> profile(first, AcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Acad::eOk);
        ASSERT_EQ(profile->erase(), Acad::eOk);
    }
    EXPECT_TRUE(set.aliasProfileAt(0).isNull());
    // Puts back the id that entry 1 had when the bytes were taken. Equal bytes then show that
    // entry 0 is still filed with the id of the erased profile, although asking for it answers
    // null.
    set.aliasSetProfileAt(1, first);
    EXPECT_EQ(filedBytes(set), before);

    // The entries after a removed one move up, so the former entry 1 is now found at index 0.
    set.aliasRemoveAt(0);
    EXPECT_EQ(set.aliasNameAt(0), CString(L"проектный"));
    set.aliasRemoveAll();
    EXPECT_EQ(set.aliasCount(), 0);
}

TEST_F(BandSetTest, CopiesTakeEveryBandAndKeepTheirOwner)
{
    VdDbProfileViewBandSet source;
    source.setName(L"Полоски");
    source.setInsertBlock(1);
    source.setBlockName(L"Штамп");
    source.bandTopAppend(describedBand(L"A"));
    source.bandTopAppend(describedBand(L"B", Band::kTypeError));
    source.bandBottomAppend(describedBand(L"C", Band::kTypeHorizontalGeometry));
    source.aliasAppend(L"Земля", AcDbObjectId::kNull);

    // The copy has no view, so chain requires its bands to be owned by the copy and linked among
    // themselves. A band shared with the source would fail there and in the pointer comparison
    // below.
    const VdDbProfileViewBandSet copy(source);
    EXPECT_EQ(chain(copy, 0), L"A B");
    EXPECT_EQ(chain(copy, 1), L"C");
    EXPECT_NE(copy.bandTopFirst(), source.bandTopFirst());
    EXPECT_EQ(copy.bandTopLast()->type(), Band::kTypeError);
    EXPECT_EQ(filedBytes(copy), filedBytes(source));

    VdDbProfileView view;
    // A reference to the view's own set, so that the assignment works on a set that already has an
    // owner and a band. X must be gone afterwards, while the view stays the owner of the set and
    // of the bands copied into it.
    VdDbProfileViewBandSet& target = view.bandSet();
    target.bandBottomAppend(describedBand(L"X"));
    target = source;
    EXPECT_EQ(target.ownerDbObject(), &view);
    EXPECT_EQ(chain(target, 0), L"A B");
    EXPECT_EQ(chain(target, 1), L"C");
    EXPECT_EQ(target.blockName(), CString(L"Штамп"));
    EXPECT_EQ(target.insertBlock(), 1);
    EXPECT_EQ(target.aliasNameAt(0), CString(L"Земля"));
}

TEST_F(BandSetTest, TheDefaultBandIsAVerticalGeometryBandBelowTheGraph)
{
    // A drawing without the module's style branch: the band comes without style (the style
    // manager's abort for a node that does not open, if it comes, returns here).
    AbortRecorder aborts;
    {
        // createDefault looks for styles in the working database, so the empty drawing is made the
        // working one for this call.
        AcDbDatabase bare;
        acdbHostApplicationServices()->setWorkingDatabase(&bare);
        VdDbProfileViewBandSet set;
        set.createDefault();
        // The fixture's drawing is put back before any ASSERT can leave the test and before the
        // empty drawing is destroyed at the end of the block; otherwise the host would be left
        // with a dangling working database.
        acdbHostApplicationServices()->setWorkingDatabase(db);
        // The number of messages is left open, and none is also accepted. Searching backwards from
        // position 0 only matches at the start, so each message has to begin with the style
        // manager's prefix.
        for (const std::wstring& message : aborts.messages())
            EXPECT_EQ(message.rfind(L"!VdPfStyleManager@", 0), 0u);
        ASSERT_EQ(set.bandBottomCount(), 1);
        EXPECT_EQ(set.bandTopCount(), 0);
        const Band* band = set.bandBottomFirst();
        EXPECT_EQ(band->type(), Band::kTypeVerticalGeometry);
        EXPECT_EQ(band->location(), Band::kLocationBottom);
        EXPECT_DOUBLE_EQ(band->gap(), 5.0);
        EXPECT_TRUE(band->style().isNull());
    }

    // With the branch, the band takes the entry "Стандартный" of the vertical-geometry band
    // node of the working drawing (any object listed there stands in for a band style here).
    VdStStylesApp::prepareDrawing(db);
    const VdPfStyleManager manager;
    // This has to succeed before the node is asked for: styleRoot must find the vertical-geometry
    // node in this drawing.
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId node = manager.styleRoot(VdPf::kStyleBandVG, db);
    ASSERT_FALSE(node.isNull());
    const AcDbObjectId standard = addView(1.0, 1.0);
    {
        // The inner block closes the node again, so createDefault finds it free to open for
        // reading the entry.
        AcDbObjectPointer<VdDbTreeNode> vg(node, AcDb::kForWrite);
        ASSERT_EQ(vg.openStatus(), Acad::eOk);
        ASSERT_GE(vg->setAtReference(L"Стандартный", standard), 0);
    }
    // Forgets the messages allowed for the empty drawing, because with the style in place the
    // default band must come without one.
    aborts.clear();
    VdDbProfileViewBandSet styled;
    styled.createDefault();
    EXPECT_TRUE(aborts.messages().empty());
    ASSERT_EQ(styled.bandBottomCount(), 1);
    EXPECT_EQ(styled.bandBottomFirst()->style(), standard);
    EXPECT_DOUBLE_EQ(styled.bandBottomFirst()->gap(), 5.0);
}

TEST_F(BandSetTest, BandsStackByTheirGapsOverAndUnderTheFrame)
{
    // Frame: insertion point (10, 20), stations 0..2000 at 0.5, elevations 0..50 at 5: X 10 to
    // 1010, bottom line Y 20, top line Y 270. Bands have no height while no band style exists.
    VdDbProfileView view;
    view.setScale(0.5, 5.0, 1.0);
    view.setPosition(AcGePoint3d(10.0, 20.0, 0.0));
    view.setStationElevation(0.0, 0.0, 2000.0, 50.0);
    VdDbProfileViewBandSet& set = view.bandSet();
    struct Case
    {
        Adesk::UInt16 location;
        double gap;
        double y;
    };
    // Each y is the frame line moved by the gaps so far. Top: 270 + 2 = 272, + 1 = 273, + 4.5 =
    // 277.5. Bottom: 20 - 0 = 20, - 3 = 17, - 0.25 = 16.75. The rows stand in the order of
    // appending, on which these sums depend.
    const Case cases[] = {{0, 2.0, 272.0}, {0, 1.0, 273.0}, {0, 4.5, 277.5}, {1, 0.0, 20.0}, {1, 3.0, 17.0},
                          {1, 0.25, 16.75}};
    for (const Case& c : cases)
    {
        auto* band = new Band(Band::kTypeProfile);
        band->setGap(c.gap);
        set.append(band, c.location);
    }
    for (int i = 0; i < 6; ++i)
    {
        const Case& c = cases[i];
        // The first three cases are the top list and the last three the bottom one, so i % 3 is
        // the band's index in its list: case 4 is bottom band 1.
        const Band* band = set.at(i % 3, c.location);
        EXPECT_DOUBLE_EQ(band->height(), 0.0);
        const AcGeBoundBlock2d box = band->acadBound();
        EXPECT_DOUBLE_EQ(box.minPoint().x, 10.0) << i;
        EXPECT_DOUBLE_EQ(box.maxPoint().x, 1010.0) << i;
        // With a height of zero the rectangle is a flat line, so its lower and upper edges and
        // bottom() share one value.
        EXPECT_DOUBLE_EQ(box.minPoint().y, c.y) << i;
        EXPECT_DOUBLE_EQ(box.maxPoint().y, c.y) << i;
        EXPECT_DOUBLE_EQ(band->bottom(), c.y) << i;
    }
    // An invisible band keeps its place in the stack.
    set.at(0, 0)->setVisibility(0);
    // The 277.5 still contains the gap of 2 that belongs to the band just hidden.
    EXPECT_DOUBLE_EQ(set.at(2, 0)->bottom(), 277.5);
    // Moving a band restacks the list: the gaps travel with their bands.
    ASSERT_EQ(set.moveBandUp(2, 1), 1);
    // The bottom gaps now run 0, 0.25, 3, so the second band lies at 20 - 0.25 = 19.75 and the
    // third at 19.75 - 3 = 16.75. The last value is the same as before the move, as the sum of the
    // gaps is.
    EXPECT_DOUBLE_EQ(set.at(1, 1)->bottom(), 19.75);
    EXPECT_DOUBLE_EQ(set.at(2, 1)->bottom(), 16.75);

    // A band of a set without a view has no rectangle.
    VdDbProfileViewBandSet loose;
    loose.bandTopAppend(describedBand(L"A"));
    // The gap is not zero, so the zeros expected below come from the missing view and not from an
    // empty stack.
    loose.bandTopFirst()->setGap(3.0);
    const AcGeBoundBlock2d none = loose.bandTopFirst()->acadBound();
    EXPECT_EQ(none.minPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(none.maxPoint(), AcGePoint2d(0.0, 0.0));
    EXPECT_DOUBLE_EQ(loose.bandTopFirst()->bottom(), 0.0);
}

TEST_F(BandSetTest, BandsDrawOverTheirStationRangeAndPutNothingOnScreenYet)
{
    VdDbProfileView view;
    view.setStationElevation(100.0, 0.0, 900.0, 50.0);
    Band* band = new Band(Band::kTypeVerticalGeometry);
    view.bandSet().bandBottomAppend(band);
    double start = 0.0;
    double end = 0.0;
    // Neither switch is on yet, so both ends come from the view's stations.
    ASSERT_EQ(VdRsProfileViewBandTestAccess::stationRange(*band, start, end), 1);
    EXPECT_DOUBLE_EQ(start, 100.0);
    EXPECT_DOUBLE_EQ(end, 900.0);
    band->setUseStartStation(1);
    band->setStartStation(250.0);
    band->setEndStation(600.0); // not used while its switch is off
    ASSERT_EQ(VdRsProfileViewBandTestAccess::stationRange(*band, start, end), 1);
    EXPECT_DOUBLE_EQ(start, 250.0);
    // The stored 600 has no effect until setUseEndStation; each end falls back to the view on its
    // own.
    EXPECT_DOUBLE_EQ(end, 900.0);
    band->setUseEndStation(1);
    ASSERT_EQ(VdRsProfileViewBandTestAccess::stationRange(*band, start, end), 1);
    EXPECT_DOUBLE_EQ(end, 600.0);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    int marker = 1;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    // The band has a view and a valid range from 250 to 600 here, so the empty list and the
    // unchanged marker are not due to a missing range.
    band->worldDraw(&context.worldDraw(), marker, starts, ends);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(starts.length(), 0);

    // A band of a template set has no range and draws nothing.
    VdDbProfileViewBandSet loose;
    loose.bandTopAppend(describedBand(L"A"));
    EXPECT_EQ(VdRsProfileViewBandTestAccess::stationRange(*loose.bandTopFirst(), start, end), 0);
    loose.bandTopFirst()->worldDraw(&context.worldDraw(), marker, starts, ends);
    EXPECT_TRUE(list.empty());
}

TEST_F(BandSetTest, BandRecordsAccessorsAndCaptions)
{
    const Band fresh(Band::kTypeHorizontalGeometry);
    EXPECT_EQ(fresh.type(), Band::kTypeHorizontalGeometry);
    EXPECT_EQ(fresh.location(), Band::kLocationTop);
    EXPECT_EQ(fresh.visibility(), 1);
    EXPECT_DOUBLE_EQ(fresh.gap(), 0.0);
    EXPECT_TRUE(fresh.style().isNull());
    EXPECT_EQ(fresh.ownerBandSet(), nullptr);
    EXPECT_EQ(fresh.prevBand(), nullptr);

    // Captions of the band types, and none beyond them.
    const std::pair<int, const wchar_t*> types[] = {{0, L"Данные профиля"},
                                                    {1, L"Вертикальная геометрия"},
                                                    {2, L"Горизонтальная геометрия"},
                                                    {3, L"Пикетажные данные"},
                                                    {4, L"Контроль нарушений"},
                                                    {5, L""},
                                                    {255, L""}};
    for (const auto& [type, caption] : types)
        EXPECT_EQ(Band(static_cast<Band::BandType>(type)).typeString(), CString(caption)) << type;

    // Station data names.
    Band profileBand(Band::kTypeProfile);
    // The placeholder, which means "no value", stands for an empty list of names.
    EXPECT_EQ(profileBand.stationDataNameString(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    profileBand.setStationDataName(L"Колодцы");
    EXPECT_EQ(profileBand.stationDataName(), CString(L"Колодцы"));
    profileBand.stationDataNameArray().append(L"Трубы");
    // The array accessor gives access to the band's own list, which now holds two names. The
    // single-name getter answers a name only when there is exactly one, and the empty text
    // otherwise.
    EXPECT_EQ(profileBand.stationDataName(), CString());
    EXPECT_EQ(profileBand.stationDataNameString(), CString(L"Колодцы; Трубы"));
    Band dataBand(Band::kTypeStationData);
    dataBand.stationDataNameArray() = profileBand.stationDataNameArray();
    // The band type matters here: a profile band joins the same two names with "; ", while a
    // station data band shows nothing for more than one.
    EXPECT_EQ(dataBand.stationDataNameString(), CString());
    // Setting an empty name clears the list instead of storing an empty entry, which is why the
    // placeholder comes back.
    dataBand.setStationDataName(L"");
    EXPECT_EQ(dataBand.stationDataNameArray().length(), 0);
    EXPECT_EQ(dataBand.stationDataNameString(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    dataBand.setStationDataName(L"Трубы");
    EXPECT_EQ(dataBand.stationDataNameString(), CString(L"Трубы"));
}

TEST_F(BandSetTest, BandProfilesThroughIdsAndAliases)
{
    const AcDbObjectId design = addProfile();
    const AcDbObjectId ground = addProfile();
    const AcDbObjectId viewId = addView(1.0, 1.0);
    VdDbProfileViewBandSet set;
    set.aliasAppend(L"Земля", ground);
    Band* band = new Band(Band::kTypeProfile);
    set.bandBottomAppend(band);
    band->setProfile1(design);
    band->setProfile2(viewId); // not a profile
    band->setAlignment(design); // not an alignment
    EXPECT_EQ(band->profile1(), design);
    EXPECT_TRUE(band->profile2().isNull());
    EXPECT_TRUE(band->alignment().isNull());
    // With the alias switch off, the working profile is the one given by the id.
    EXPECT_EQ(band->profile1Work(), design);

    // With the switch on, the name is looked up among the aliases of the owning set, so the answer
    // is the ground profile and not the view's id stored above. The lookup compares exactly: the
    // lower-case name below finds nothing.
    band->setUseAliasProfile2(1);
    band->setAliasProfile2(L"Земля");
    EXPECT_EQ(band->profile2Work(), ground);
    band->setAliasProfile2(L"земля");
    EXPECT_TRUE(band->profile2Work().isNull());
    // Without a band set an alias names nothing.
    Band loose(Band::kTypeProfile);
    loose.setUseAliasProfile1(1);
    loose.setAliasProfile1(L"Земля");
    EXPECT_TRUE(loose.profile1Work().isNull());

    // An erased profile answers null; the stored id is filed as it was.
    const Bytes before = filedRecord(*band);
    {
        // Erased in its own block, so the profile is closed again before the band is asked for it.
        AcDbObjectPointer<VdDbProfile> profile(design, AcDb::kForWrite);
        ASSERT_EQ(profile.openStatus(), Acad::eOk);
        ASSERT_EQ(profile->erase(), Acad::eOk);
    }
    EXPECT_TRUE(band->profile1().isNull());
    EXPECT_EQ(filedRecord(*band), before);
}

TEST_F(BandSetTest, BandCopiesLeaveOwnerAndLinksBehind)
{
    VdDbProfileViewBandSet set;
    set.bandTopAppend(describedBand(L"A"));
    set.bandTopAppend(fullBand(AcDbObjectId::kNull, AcDbObjectId::kNull));
    set.bandTopAppend(describedBand(L"C"));
    const Band* middle = set.bandTopAt(1);
    // Gives the middle band an error marker, so that the copy's marker list can be checked as well
    // as its filed fields.
    set.bandTopAt(1)->errorGsMarkerArray().append(12);
    set.bandTopAt(1)->errorStringArray().append(L"Уклон");

    const Band copy(*middle);
    EXPECT_EQ(copy.ownerDbObject(), nullptr);
    EXPECT_EQ(copy.styleSelector().ownerDbObject(), nullptr);
    EXPECT_EQ(copy.prevBand(), nullptr);
    EXPECT_EQ(copy.nextBand(), nullptr);
    EXPECT_EQ(copy.location(), Band::kLocationTop);
    EXPECT_EQ(filedRecord(copy), filedRecord(*middle));
    EXPECT_EQ(const_cast<Band&>(copy).errorGsMarkerArray().length(), 1);

    // Assignment keeps the target's owner and links.
    Band* last = set.bandTopAt(2);
    *last = copy;
    // The assignment brings over the content only. The band stays third in its list with its old
    // previous band, and its style selector keeps the set as owner too, although both owners in
    // the copy are null.
    EXPECT_EQ(last->ownerDbObject(), &set);
    EXPECT_EQ(last->styleSelector().ownerDbObject(), &set);
    EXPECT_EQ(last->prevBand(), set.bandTopAt(1));
    EXPECT_EQ(last->description(), CString(L"Колодцы по трассе"));
}

TEST_F(BandSetTest, SetsRoundTripWithLinksAndLocations)
{
    const AcDbObjectId profile = addProfile();
    VdDbProfileViewBandSet set;
    set.setName(L"Полоски");
    set.setInsertBlock(1);
    set.setBlockName(L"Штамп");
    set.bandTopAppend(fullBand(profile, AcDbObjectId::kNull));
    set.bandTopAppend(describedBand(L"B", Band::kTypeError));
    set.bandBottomAppend(describedBand(L"C", Band::kTypeVerticalGeometry));
    set.aliasAppend(L"Проектный", profile);
    set.aliasAppend(L"Земля", AcDbObjectId::kNull);
    const Bytes bytes = filedBytes(set);

    VdDbProfileViewBandSet read;
    // The target starts with two bands so that the read has to replace its lists; reading on top
    // of them would leave X and Y in the chain.
    read.bandBottomAppend(describedBand(L"X"));
    read.bandBottomAppend(describedBand(L"Y"));
    ASSERT_EQ(readBytes(read, bytes), Acad::eOk);
    EXPECT_EQ(filedBytes(read), bytes);
    EXPECT_EQ(chain(read, 0), L"Колодцы по трассе B");
    EXPECT_EQ(chain(read, 1), L"C");
    const Band* first = read.bandTopFirst();
    EXPECT_EQ(first->type(), Band::kTypeStationData);
    EXPECT_EQ(first->visibility(), 0);
    EXPECT_EQ(first->stationDataName(), CString(L"Колодцы"));
    EXPECT_DOUBLE_EQ(first->endStation(), 880.0);
    EXPECT_EQ(first->styleSelector().count(), 1);
    EXPECT_EQ(read.aliasProfileAt(CString(L"Проектный")), profile);
    EXPECT_EQ(read.blockName(), CString(L"Штамп"));

    // Version 0 of the set's own part reads nothing more.
    VdDbProfileViewBandSet zero;
    Bytes version0 = filedBytes(zero);
    vdhost::DwgMemoryFiler own;
    // Writes the set's own part as an empty set files it: version, block switch, block name and
    // three zero counts. Only its length is used, to cut that part off the end of the filed bytes
    // and leave what the base class wrote.
    own.writeUInt32(VdDbProfileViewBandSet::kCurrentVersionNumber);
    own.writeBoolean(false);
    own.writeString(L"");
    own.writeInt32(0);
    own.writeInt32(0);
    own.writeInt32(0);
    version0.resize(version0.size() - own.bytes().size());
    vdhost::DwgMemoryFiler zeroVersion;
    zeroVersion.writeUInt32(0);
    // Copied while version0 still holds only the base part; each of the two then gets its own
    // version number appended.
    Bytes newer = version0;
    version0.insert(version0.end(), zeroVersion.bytes().begin(), zeroVersion.bytes().end());
    vdhost::DwgMemoryFiler in;
    in.setBytes(version0);
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    // The read succeeds but ends after the version, so the lists from the earlier read are still
    // there: two top bands, not zero.
    EXPECT_EQ(read.bandTopCount(), 2);
    const Bytes readBefore = filedBytes(read);

    // A newer version is refused and changes nothing.
    vdhost::DwgMemoryFiler newerVersion;
    newerVersion.writeUInt32(VdDbProfileViewBandSet::kCurrentVersionNumber + 1);
    newer.insert(newer.end(), newerVersion.bytes().begin(), newerVersion.bytes().end());
    EXPECT_EQ(readBytes(read, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(read), readBefore);
}

TEST_F(BandSetTest, EveryOlderBandVersionReads)
{
    const AcDbObjectId profile = addProfile();
    const AcDbObjectId alignment = addView(1.0, 1.0); // any object: the ids are only kept
    // Each pass writes one version by hand, with the fields in filing order and later additions
    // under a version check. Version 0 consists of the number alone.
    for (Adesk::UInt32 version = 0; version <= 5; ++version)
    {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        if (version >= 1)
        {
            // Location 1 is the bottom, the opposite of a new band's top, so the check below shows
            // that the value was read.
            filer.writeUInt8(1);
            filer.writeUInt8(Band::kTypeStationData);
            filer.writeBoolean(false);
            filer.writeHardPointerId(AcDbObjectId::kNull);
            filer.writeString(L"Старая");
            filer.writeDouble(4.0);
            if (version >= 2)
                filer.writeSoftPointerId(alignment);
            // The alignment of version 2 comes before this id, not at the end of the record. A
            // reader that skipped the version check would take one for the other.
            filer.writeSoftPointerId(profile);
            filer.writeBoolean(true);
            filer.writeString(L"Проектный");
            filer.writeSoftPointerId(AcDbObjectId::kNull);
            filer.writeBoolean(false);
            filer.writeString(L"");
            if (version >= 4)
            {
                filer.writeBoolean(true);
                filer.writeDouble(150.0);
                filer.writeBoolean(true);
                filer.writeDouble(650.0);
            }
            filer.writeDouble(9.0);
            if (version <= 4)
                filer.writeString(version == 1 ? L"" : L"Колодцы");
            else
            {
                // Version 5 replaces the single name by a count and that many names.
                filer.writeInt32(2);
                filer.writeString(L"Колодцы");
                filer.writeString(L"Трубы");
            }
            if (version >= 3)
            {
                VdRsStyleSelector selector;
                selector.setUseSelector(1);
                selector.dwgOutFields(&filer);
            }
        }
        // Read into a new band, as the band set does.
        Band band(Band::kTypeProfile);
        // A leftover name that the read must discard for every version, also for version 0, which
        // files no names at all.
        band.stationDataNameArray().append(L"прежнее");
        ASSERT_EQ(readRecord(band, filer.bytes()), Acad::eOk) << version;
        if (version == 0)
        {
            EXPECT_EQ(band.description(), CString()) << version;
            EXPECT_EQ(band.stationDataNameArray().length(), 0) << version;
            continue;
        }
        EXPECT_EQ(band.location(), Band::kLocationBottom) << version;
        EXPECT_EQ(band.type(), Band::kTypeStationData) << version;
        EXPECT_EQ(band.visibility(), 0) << version;
        EXPECT_EQ(band.description(), CString(L"Старая")) << version;
        EXPECT_DOUBLE_EQ(band.gap(), 4.0) << version;
        EXPECT_EQ(band.profile1(), profile) << version;
        EXPECT_EQ(band.useAliasProfile1(), 1) << version;
        EXPECT_EQ(band.aliasProfile1(), CString(L"Проектный")) << version;
        EXPECT_DOUBLE_EQ(band.weeding(), 9.0) << version;
        // No alignment before version 2.
        EXPECT_EQ(VdRsProfileViewBandTestAccess::storedAlignment(band),
                  version >= 2 ? alignment : AcDbObjectId::kNull)
            << version;
        // No own station range before version 4, no selector before 3.
        EXPECT_EQ(band.useStartStation(), version >= 4 ? 1 : 0) << version;
        EXPECT_DOUBLE_EQ(band.endStation(), version >= 4 ? 650.0 : 0.0) << version;
        EXPECT_EQ(band.styleSelector().useSelector(), version >= 3 ? 1 : 0) << version;
        // Versions 1 to 4 name exactly one series, which may be empty.
        if (version <= 4)
        {
            // An empty name filed by version 1 still makes one entry in the list, unlike
            // setStationDataName with an empty text, which leaves no entry.
            ASSERT_EQ(band.stationDataNameArray().length(), 1) << version;
            EXPECT_EQ(band.stationDataName(), CString(version == 1 ? L"" : L"Колодцы")) << version;
        }
        else
            EXPECT_EQ(band.stationDataNameString(), CString());
    }
}

TEST_F(BandSetTest, NewerBandsAndRefusedReadsChangeNothing)
{
    const AcDbObjectId profile = addProfile();
    // Held by a unique_ptr because this band serves only as the source of bytes and joins no set.
    std::unique_ptr<Band> full(fullBand(profile, AcDbObjectId::kNull));
    Band plain(Band::kTypeVerticalGeometry);
    plain.setGap(1.5);
    plain.setStationDataName(L"Трубы");

    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(Band::kCurrentVersionNumber + 1);
    // One byte after the version is enough: the version alone must lead to the refusal, before any
    // field is taken over.
    newer.writeUInt8(1);
    const Bytes before = filedRecord(plain);
    EXPECT_EQ(readRecord(plain, newer.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filedRecord(plain), before);

    checkRefusedRecordReads(*full, plain, "band");

    // The set: through the host's whole read, and in place when a band fails.
    VdDbProfileViewBandSet source;
    source.bandTopAppend(fullBand(profile, AcDbObjectId::kNull));
    source.bandBottomAppend(describedBand(L"C"));
    source.aliasAppend(L"Земля", profile);
    VdDbProfileViewBandSet target;
    target.bandBottomAppend(describedBand(L"X", Band::kTypeError));
    checkRefusedReads(source, target, "band set");

    // A set whose bottom band is cut short: the error ends the read and the set keeps its bands.
    Bytes cut = filedBytes(source);
    // Rebuilds what follows the top band in the filed bytes: the bottom band C, then the alias
    // count with its single entry. The length of this tail tells where C begins, so it must match
    // the content of the source exactly.
    vdhost::DwgMemoryFiler tail;
    Band c(Band::kTypeProfile);
    c.setDescription(L"C");
    c.setOwnerDbObject(&source);
    c.dwgOutFields(&tail);
    tail.writeInt32(1);
    tail.writeString(L"Земля");
    tail.writeSoftPointerId(profile);
    ASSERT_GT(cut.size(), tail.bytes().size());
    // Just past the bottom band's version.
    cut.resize(cut.size() - tail.bytes().size() + 5);
    vdhost::DwgMemoryFiler in(AcDb::kFileFiler, db);
    in.setBytes(cut);
    EXPECT_NE(target.dwgInFields(&in), Acad::eOk);
    // The complete top band from the cut bytes must not show up either. The set may take over the
    // new bands only after everything has been read, or it would end up with one top band here.
    EXPECT_EQ(chain(target, 1), L"X");
    EXPECT_EQ(target.bandTopCount(), 0);
}
TEST_F(BandSetTest, TheModuleRegistersTheBandSetAndTheStationDataSet)
{
    struct Case
    {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxf;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {L"VdDbProfileViewBandSet", L"VdDbLabelSet", L"VDDBPROFILEVIEWBANDSET", L"Набор полосок окна профиля"},
        {L"VdDbProfileStationDataSet", L"VdDbStationDataSet", L"VDDBPROFILESTATIONDATASET",
         L"Набор пикетажных данных для профиля"},
    };
    for (const Case& c : cases)
    {
        const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(c.name));
        ASSERT_NE(cls, nullptr) << c.dxf;
        ASSERT_NE(cls->myParent(), nullptr) << c.dxf;
        EXPECT_STREQ(cls->myParent()->name(), c.parent);
        EXPECT_STREQ(cls->dxfName(), c.dxf);
        EXPECT_EQ(cls->proxyFlags(), 0) << c.dxf;
        const std::wstring description = cls->appName();
        // Only the start of the text is compared, as the search is limited to position 0; what
        // follows the quoted part is left open.
        EXPECT_EQ(description.rfind(L"VdPrfObjects|Product Desc:\t" + std::wstring(c.caption) + L"|Company:\tVardino|", 0),
                  0u)
            << c.dxf;
        // The pseudo-constructor makes an empty set.
        AcRxObject* made = cls->create();
        ASSERT_NE(made, nullptr) << c.dxf;
        // The exact class is required, not just a derived or base one. The object belongs to the
        // caller, hence the delete.
        EXPECT_EQ(made->isA(), cls);
        delete made;
    }
    // The band is a plain record that its set files, so it has no runtime class and must not
    // appear in the dictionary.
    EXPECT_EQ(AcRxClass::cast(acrxClassDictionary->at(L"VdRsProfileViewBand")), nullptr);
}
} // namespace vdDbProfileViewBandSetTest
