// Filing of the profile view: a populated view (breaks, bands above and below, labels, lists)
// through a memory filer and through a drawing file, the records of older versions written by
// hand with what each version kept, a newer version refused, and every cut or changed stream
// refused without a trace.

#include "ProfileViewTestSupport.h"

#include "RefusedReads.h"

#include "VdDbProfileViewBandSet.h"
#include "VdRsProfileViewBand.h"
#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcGeDwgIO.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <unistd.h>

namespace vdDbProfileViewFilingTest
{
// Reads the whole file into memory so that two files can be compared byte for byte. A file that
// cannot be opened gives an empty vector and no error, so callers must know beforehand that the
// file was written.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the raw bytes; formatted input iterators would skip those that
    // look like white space.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixture for the filing tests. populatedView fills the four ids below as a side effect, so a test
// that calls it can compare what was read with them; the tests that write records by hand set
// styleId themselves.
class ProfileViewFilingTest : public ProfileViewTest
{
protected:
    // A view with all its parts filled, in model space.
    AcDbObjectId populatedView()
    {
        // Two different styles, so that a read which swaps or mixes up style ids shows in the
        // checks.
        styleId = addViewStyle(false);
        otherStyleId = addViewStyle(true);
        profileId = addProfile({{0.0, 100.0}, {800.0, 120.0}});
        alignmentId = addAlignment();
        auto* view = new VdDbProfileView;
        view->setStyleId(styleId);
        view->setAlignmentId(alignmentId);
        view->setPosition(AcGePoint3d(10.0, 20.0, 0.0));
        view->setStationElevation(0.0, 90.0, 800.0, 140.0);
        // All three scales differ from the defaults 0.5, 5 and 1, so a scale that was not read
        // cannot pass for one that was.
        view->setScale(0.25, 2.5, 1.5);
        view->setStationDynamic(1);
        view->setClipLabels(0);
        view->setClipProfile(1);
        view->setUseFaults(1);
        // Two breaks are added, yet the view then counts three: the main entry comes first. The
        // styles are crossed between the two, so entry 0 answers with styleId and entry 2 with
        // otherStyleId.
        view->faultNew(300.0, 95.0, styleId, otherStyleId);
        view->faultNew(600.0, 80.0, otherStyleId, styleId);
        view->setUseWipeoutInBand(1);
        view->wipeoutNew(120.0, 100.0);
        view->setShowTooltipCurveDistance(0);
        view->setShowGeology(1);
        view->setOverloadStyle(1);
        view->setSectionStyleId(otherStyleId);
        view->setGroundOffset(3.5);
        // Two bands above, not one, because the link from a band to the one before it is checked
        // after reading.
        for (const auto type : {VdRsProfileViewBand::kTypeProfile, VdRsProfileViewBand::kTypeVerticalGeometry})
        {
            auto* band = new VdRsProfileViewBand(type);
            band->setGap(4.0);
            band->setDescription(L"Верхняя полоса");
            view->bandSet().bandTopAppend(band);
        }
        auto* bottom = new VdRsProfileViewBand(VdRsProfileViewBand::kTypeStationData);
        bottom->setStationDataName(L"Колодцы");
        view->bandSet().bandBottomAppend(bottom);
        for (int i = 0; i < 3; ++i)
        {
            auto* label = new VdRsProfileViewLabel;
            // The labels stand at (100, 100), (200, 101) and (300, 102) and end at (150, 95),
            // (250, 95) and (350, 95). Only the last is a depth label, so both the type and the
            // order can be checked.
            label->setType(i == 2 ? VdPf::kStyleViewLabelDepth : VdPf::kStyleViewLabelStationElevation);
            label->setPositionSE(AcGePoint2d(100.0 * (i + 1), 100.0 + i));
            label->setEndSE(AcGePoint2d(100.0 * (i + 1) + 50.0, 95.0));
            view->labelSet().append(label);
        }
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, view), Acad::eOk);
        view->close();
        {
            // The profile is appended to the view once it is in the database, through a second
            // opening. The inner scope closes the view again, so callers get an id they can open
            // in any mode.
            AcDbObjectPointer<VdDbProfileView> opened(id, AcDb::kForWrite);
            EXPECT_EQ(opened->profileAppend(profileId), 1);
        }
        return id;
    }

    // Null until a test or populatedView sets them.
    AcDbObjectId styleId;
    AcDbObjectId otherStyleId;
    AcDbObjectId profileId;
    AcDbObjectId alignmentId;
};

// A record of an older version: the base record of a view with the style, then the fields that
// version kept, with three breaks (stored without the main entry) unless `noBreaks`.
struct OldRecord
{
    // From 1 to 7; decides which fields oldRecord writes. It must stay the first member and
    // noBreaks the second, as the tests fill the struct by position: {version} or {3, true}.
    Adesk::UInt32 version;
    bool noBreaks = false;
    double scales[3] = {0.2, 4.0, 2.0}; // horizontal, vertical, ground
};

// Writes the fields one after another, as a reader of that version takes them. Nothing in the
// stream names a field, so a write moved, dropped or given another type shifts everything after
// it. someId serves as alignment, profile and listed entity alike.
std::vector<std::uint8_t> oldRecord(AcDbDatabase* db, const AcDbObjectId& styleId, const AcDbObjectId& someId,
                                    const OldRecord& record)
{
    const Adesk::UInt32 version = record.version;
    VdDbProfileView base;
    base.setStyleId(styleId);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // The qualified call files the base class's part alone. The view's own override would add a
    // version number and fields in today's layout, and these are written by hand below.
    EXPECT_EQ(base.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // The alignment, kept from version 2 on; a version 1 record must read back with a null
    // alignment id.
    if (version >= 2)
        filer.writeHardPointerId(someId);
    filer.writeBoolean(false);  // showTooltip
    filer.writeBoolean(false);  // clipLabels
    filer.writeBoolean(true);   // autoUpdate
    filer.writeInt32(2);        // clipProfile
    filer.writeBoolean(true);   // useFaults
    AcGePoint2dArray breaks;
    if (!record.noBreaks)
    {
        breaks.append(AcGePoint2d(200.0, 10.0));
        breaks.append(AcGePoint2d(400.0, 20.0));
        breaks.append(AcGePoint2d(600.0, 30.0));
    }
    // The list is written even when it is empty, since the reader expects it in this place.
    AcGeDwgIO::outFields(&filer, breaks);
    // From version 3: the switch for wipeouts in the view (on), a second switch (off) and a list
    // of one wipeout.
    if (version >= 3)
    {
        filer.writeBoolean(true);
        filer.writeBoolean(false);
        AcGePoint2dArray wipeouts;
        wipeouts.append(AcGePoint2d(5.0, 6.0));
        AcGeDwgIO::outFields(&filer, wipeouts);
    }
    filer.writePoint3d(AcGePoint3d(1.0, 2.0, 0.0));
    // Start station and elevation, end station and elevation, then the horizontal, vertical and
    // ground scales. The start (100, 5) belongs to the position (1, 2) written just before.
    for (const double value : {100.0, 5.0, 900.0, 45.0, record.scales[0], record.scales[1], record.scales[2]})
        filer.writeDouble(value);
    // The first of these two is the dynamic station switch, which reads as off for version 1.
    if (version >= 2)
    {
        filer.writeBoolean(true);
        filer.writeBoolean(false);
    }
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    // Stored as off because a record older than version 4 reads as on; the two cases can then be
    // told apart.
    if (version >= 4)
        filer.writeBoolean(false);
    // The number of profiles, then their ids. Version 1 held a profile by a hard pointer and later
    // versions by a soft one, so the kind of write must follow the version.
    filer.writeInt32(1);
    if (version >= 2)
        filer.writeSoftPointerId(someId);
    else
        filer.writeHardPointerId(someId);
    if (version >= 5)
    {
        filer.writeInt32(1);
        filer.writeHardPointerId(someId);
    }
    AcGeDwgIO::outFields(&filer, AcGePoint2dArray());
    AcGeDwgIO::outFields(&filer, AcGePoint2dArray());
    // The empty band and label sets are filed by their own present code; only the view's own
    // fields take the old layout.
    VdDbProfileViewBandSet bands;
    EXPECT_EQ(bands.dwgOutFields(&filer), Acad::eOk);
    VdRsProfileViewLabelSet labels;
    EXPECT_EQ(labels.dwgOutFields(&filer), Acad::eOk);
    if (version >= 6)
    {
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        filer.writeHardPointerId(styleId);
    }
    // The ground offset, negative so that it differs from the default 0 in sign as well.
    if (version >= 7)
        filer.writeDouble(-7.5);
    return filer.bytes();
}

TEST_F(ProfileViewFilingTest, APopulatedViewReadsBackAsItWasFiled)
{
    const AcDbObjectId sourceId = populatedView();
    AcDbObjectPointer<VdDbProfileView> source(sourceId, AcDb::kForRead);
    ASSERT_EQ(source.openStatus(), Acad::eOk);
    const std::vector<std::uint8_t> bytes = filedBytes(*source.object());

    // The target starts with other scales and no parts, so equal bytes after the read can only
    // come from the stream.
    const AcDbObjectId targetId = addView(1.0, 1.0);
    AcDbObjectPointer<VdDbProfileView> target(targetId, AcDb::kForWrite);
    ASSERT_EQ(readBytes(*target.object(), bytes), Acad::eOk);
    // Filing the target again compares every filed field at once; the checks below then confirm
    // that the accessors see the same data.
    EXPECT_EQ(filedBytes(*target.object()), bytes);
    EXPECT_EQ(target->faultCount(), 3);
    EXPECT_EQ(target->faultStyleIdAt(0), styleId);
    EXPECT_EQ(target->faultStyleIdAt(2), otherStyleId);
    EXPECT_EQ(target->bandSet().bandTopCount(), 2);
    EXPECT_EQ(target->bandSet().bandBottomCount(), 1);
    EXPECT_EQ(target->bandSet().bandTopAt(1)->prevBand(), target->bandSet().bandTopAt(0));
    EXPECT_EQ(target->labelSet().count(), 3);
    EXPECT_EQ(target->labelSet().at(2)->type(), VdPf::kStyleViewLabelDepth);
    EXPECT_EQ(target->profileIdAt(0), profileId);
    EXPECT_EQ(target->groundOffset(), 3.5);
    EXPECT_EQ(target->scaleGround(), 1.5);
    // The sets answer to the view that read them.
    EXPECT_EQ(target->bandSet().ownerDbObject(), target.object());
    EXPECT_EQ(target->labelSet().ownerView(), target.object());

    // A newer version is refused and changes nothing.
    VdDbProfileView fresh;
    // The stream holds the base record and a version number one too high, with nothing after it.
    // The view must therefore refuse on the number itself, before it reads any further field.
    vdhost::DwgMemoryFiler newer(AcDb::kFileFiler, db);
    ASSERT_EQ(fresh.VdDbStyleEntity::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(VdDbProfileView::kCurrentVersionNumber + 1);
    EXPECT_EQ(readBytes(*target.object(), newer.bytes()), Acad::eMakeMeProxy);
    EXPECT_EQ(filedBytes(*target.object()), bytes);
}

TEST_F(ProfileViewFilingTest, ACutOrChangedStreamIsRefusedWithoutATrace)
{
    const AcDbObjectId sourceId = populatedView();
    const AcDbObjectId targetId = addView(2.0, 3.0, AcGePoint3d(5.0, 5.0, 0.0), 10.0, 1.0, 20.0, 2.0);
    AcDbObjectPointer<VdDbProfileView> source(sourceId, AcDb::kForRead);
    AcDbObjectPointer<VdDbProfileView> target(targetId, AcDb::kForWrite);
    // The target gets a break and a band of its own, so that a refused read which had already
    // cleared or replaced a part would be noticed.
    target->faultNew(15.0, 1.5, styleId, styleId);
    target->bandSet().bandBottomAppend(new VdRsProfileViewBand(VdRsProfileViewBand::kTypeError));
    // If both views filed the same bytes, a read that wrongly took effect would leave no
    // difference to find.
    ASSERT_NE(filedBytes(*source.object()), filedBytes(*target.object()));
    checkRefusedReads(*source.object(), *target.object(), "VdDbProfileView");
}

TEST_F(ProfileViewFilingTest, OlderVersionsReadWithTheirDefaults)
{
    const AcDbObjectId someId = addProfile({{0.0, 1.0}, {10.0, 2.0}});
    styleId = addViewStyle(false);
    const AcDbObjectId viewId = addView(1.0, 1.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    // One view takes all seven records in turn, so each read must also replace what the one before
    // left behind. In version 3, for example, the wipeout count goes from 0 to 1 and must still be
    // 1, not 2, after version 4.
    for (const Adesk::UInt32 version : {1u, 2u, 3u, 4u, 5u, 6u, 7u})
    {
        SCOPED_TRACE(version);
        ASSERT_EQ(readBytes(*view.object(), oldRecord(db, styleId, someId, {version})), Acad::eOk);
        // The breaks get the main entry first, and every part the view's own style.
        ASSERT_EQ(view->faultCount(), 4);
        EXPECT_TRUE(view->faultAt(0).isEqualTo(AcGePoint2d(-1e20, -1e20)));
        EXPECT_TRUE(view->faultAt(3).isEqualTo(AcGePoint2d(600.0, 30.0)));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(view->faultStyleIdAt(i), styleId);
        EXPECT_EQ(view->useFaults(), 1);
        EXPECT_EQ(view->profileCount(), 1);
        EXPECT_EQ(view->profileIdAt(0), someId);
        EXPECT_EQ(view->autoUpdate(), 1);
        EXPECT_EQ(view->clipProfile(), 2);
        EXPECT_EQ(view->endStation(), 900.0);
        EXPECT_EQ(view->scaleGround(), 2.0);
        EXPECT_EQ(view->alignmentId().isNull(), version < 2);
        EXPECT_EQ(view->isStationDynamic(), version >= 2 ? 1 : 0);
        EXPECT_EQ(view->wipeoutCount(), version >= 3 ? 1 : 0);
        EXPECT_EQ(view->useWipeoutInView(), version >= 3 ? 1 : 0);
        EXPECT_EQ(view->showTooltipCurveDistance(), version >= 4 ? 0 : 1);
        EXPECT_EQ(view->entityCount(), version >= 5 ? 1 : 0);
        EXPECT_EQ(view->showGeology(), version >= 6 ? 1 : 0);
        EXPECT_EQ(view->sectionStyleId(), version >= 6 ? styleId : AcDbObjectId::kNull);
        EXPECT_EQ(view->groundOffset(), version >= 7 ? -7.5 : 0.0);
    }
    // An empty break list switches the breaks off whatever was stored.
    ASSERT_EQ(readBytes(*view.object(), oldRecord(db, styleId, someId, {3, true})), Acad::eOk);
    // Not 1: the main entry is put in front only when there are breaks to follow it.
    EXPECT_EQ(view->faultCount(), 0);
    EXPECT_EQ(view->useFaults(), 0);
}

// A scale no setter takes (0, not finite) is read as the default (0.5, 5, 1): the transforms
// from the drawing back to stations and elevations divide by it.
TEST_F(ProfileViewFilingTest, StoredScalesNoSetterTakesReadAsTheDefaults)
{
    const AcDbObjectId someId = addProfile({{0.0, 1.0}, {10.0, 2.0}});
    styleId = addViewStyle(false);
    const AcDbObjectId viewId = addView(1.0, 1.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // Each row pairs the stored horizontal, vertical and ground scales with those expected after
    // reading. The third row shows that each scale is judged by itself: 0.2 and 2 are kept while
    // the 0 between them becomes 5.
    const struct
    {
        double stored[3];
        double read[3];
    } rows[] = {
        {{0.0, 0.0, 0.0}, {0.5, 5.0, 1.0}},
        {{nan, -inf, 0.0}, {0.5, 5.0, 1.0}},
        {{0.2, 0.0, 2.0}, {0.2, 5.0, 2.0}},
        {{-0.2, 4.0, inf}, {-0.2, 4.0, 1.0}}, // a negative scale is one the setters take
    };
    for (const auto& row : rows)
    {
        OldRecord record{7};
        std::copy(std::begin(row.stored), std::end(row.stored), record.scales);
        ASSERT_EQ(readBytes(*view.object(), oldRecord(db, styleId, someId, record)), Acad::eOk);
        EXPECT_EQ(view->scaleHorizontal(), row.read[0]);
        EXPECT_EQ(view->scaleVertical(), row.read[1]);
        EXPECT_EQ(view->scaleGround(), row.read[2]);
        // The position (1, 2) is the window's start (100, 5): back from the drawing they agree.
        const AcGePoint2d back = view->transToStEl(AcGePoint3d(1.0, 2.0, 0.0), 0);
        // Checked for being finite first: at the view's own position the distance to convert is 0,
        // and dividing it by a scale of 0 would give NaN.
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
        EXPECT_NEAR(back.x, 100.0, 1e-9);
    }
}

TEST_F(ProfileViewFilingTest, AViewSavesInADrawingFileAndResavesIdentical)
{
    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's files.
    const std::string stem = "vd-profile-view-" + std::to_string(::getpid());
    const std::filesystem::path first = std::filesystem::temp_directory_path() / (stem + "-1.vdw");
    const std::filesystem::path second = std::filesystem::temp_directory_path() / (stem + "-2.vdw");
    const AcDbObjectId viewId = populatedView();
    std::vector<std::uint8_t> filed;
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        filed = filedBytes(*view.object());
    }
    ASSERT_EQ(db->saveAs(first.wstring().c_str()), Acad::eOk);
    {
        // Built without a default drawing, as a database that is to be filled by readDwgFile must
        // be.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(first.wstring().c_str()), Acad::eOk);
        AcDbObjectId readId;
        // Object ids hold only within one loaded database, while a handle is saved with the
        // drawing, so the view is found again by its handle.
        ASSERT_EQ(read.getAcDbObjectId(readId, false, viewId.handle()), Acad::eOk);
        AcDbObjectPointer<VdDbProfileView> readView(readId, AcDb::kForRead);
        ASSERT_EQ(readView.openStatus(), Acad::eOk);
        EXPECT_EQ(readView->faultCount(), 3);
        EXPECT_EQ(readView->bandSet().bandTopCount(), 2);
        EXPECT_EQ(readView->bandSet().bandBottomCount(), 1);
        EXPECT_EQ(readView->labelSet().count(), 3);
        // Closed by hand, since the pointer would otherwise keep the view open through the save
        // below.
        readView.close();
        ASSERT_EQ(read.saveAs(second.wstring().c_str()), Acad::eOk);
    }
    // The second file was saved from what was read out of the first, so equal bytes mean that the
    // trip through the file lost and reordered nothing.
    EXPECT_EQ(fileBytes(first), fileBytes(second));
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}
} // namespace vdDbProfileViewFilingTest
