// Filing of the profile: round trips, the records of every older layout written by hand, refused
// and damaged streams; a drawing file; erasing and unerasing with the linked objects.

#include "ProfilePVITestSupport.h"
#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileStyle.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileOverride.h"
#include "vdstProductFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbPolyline.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxAbort.h"
#include "VdDbTreeNode.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
using Curve = VdRsProfilePVI;

// Fixture that compares profiles by the bytes they file. filed() turns a profile into a byte
// stream, read() loads such a stream into another profile, and populated() supplies a source whose
// values differ from the defaults. The tests feed read() with filed(), with byHand() records of
// older versions, or with cut streams, then file the result again: equal bytes mean the filed
// state is equal. Getter checks beside the byte comparison cover what it can't show, such as owner
// pointers and computed elevations. One test goes through a real drawing file instead of a memory
// filer.
class ProfileFilingTest : public ProfileEntityTest
{
protected:
    // Files into memory with the file filer type, so the bytes are those of a saved record. A
    // filing error is reported but doesn't stop the test, and the bytes gathered so far are still
    // returned.
    std::vector<std::uint8_t> filed(const VdDbProfile& profile) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(profile.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    // Reads through dwgInFieldsWhole, which the tests below expect to leave the profile's filed
    // bytes unchanged when the stream is refused. The status is returned unchecked because several
    // callers expect a failure.
    Acad::ErrorStatus read(VdDbProfile& profile, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return profile.dwgInFieldsWhole(&filer);
    }
    // Hands a new entity over to the database. The entity is closed here, so the caller must not
    // use its pointer afterwards and has to open the object again by the returned id.
    AcDbObjectId addToModelSpace(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        // Appending leaves a new entity open for write; without this close it could not be opened
        // again or saved cleanly.
        entity->close();
        space->close();
        return id;
    }

    // Every field away from its default, PVIs with a curve, a view with its record, dependants.
    std::unique_ptr<VdDbProfile> populated() const
    {
        // The base geometry is (0, 100), (500, 110), (1000, 95) with a parabola 200 long at the
        // middle PVI. The elevations expected below follow from it: the grades 0.02 and -0.03
        // differ by 0.05, so the curve lies 0.05 * 200 / 8 = 1.25 under the PVI, giving 108.75 at
        // 500.
        auto profile = handProfile(Curve::kCurveParabolic, 200.0);
        profile->setName(L"Проектный");
        profile->setAlignmentId(addView(1.0, 1.0));
        profile->setProfileType(VdPf::kProfileOffset);
        profile->setProfileNumber(7);
        profile->setShowTooltip(0);
        profile->setDriverId(addView(1.0, 1.0));
        profile->viewAppend(addView(2.0, 3.0));
        // The override record at index 0 belongs to the view appended just before, so the two
        // calls must stay in this order.
        profile->overrideAt(0)->setDrawProfile(0);
        profile->setProfileOtherId(addView(1.0, 1.0));
        profile->setShowTooltipProfileOther(1);
        profile->setShowTooltipProfileDifference(1);
        profile->setWorkStationDataName(L"Колодцы");
        profile->setSurfaceName(L"Земля");
        profile->setUpdateDynamic(1);
        profile->setIsAddPointsFixingTable(1, 12);
        profile->setUseRangeStation(1);
        profile->setRangeStation(10.5, 990.25);
        profile->setOutBorderMode(2);
        profile->setOutBorderElevation(-3.5);
        profile->setAlignmentOffset(4.25);
        profile->setProfileSourceId(addView(1.0, 1.0));
        profile->profileSuperimposedAppend(addView(1.0, 1.0));
        profile->setSuperimposedSampleType(VdPf::kSampleByStep);
        profile->setSuperimposedCurveStep(2.5);
        profile->setSuperimposedStationStep(7.5);
        profile->setSuperimposedStartStation(100.0);
        profile->setSuperimposedEndStation(900.0);
        profile->setIsAddPointsStations(1);
        profile->setIsAddPointsStartEnd(0);
        profile->setIsAddPointsByStep(1, 25.0);
        profile->setIsAddPointsIntersect(0);
        profile->setIsAddPointsVGP(1, 3);
        profile->setIsRoundElevation(1, 3);
        profile->setRecreateProfile(0);
        profile->setOffset(1.75);
        // The parts are given here in ascending order of station; byHand() writes the same two the
        // other way round to exercise sorting on reading.
        profile->offsetPartAppend({0.0, 100.0, 0.5});
        profile->offsetPartAppend({200.0, 300.0, -0.5});
        profile->setOffsetStartStation(50.0);
        profile->setOffsetEndStation(950.0);
        profile->profileOffsetAppend(addView(1.0, 1.0));
        profile->setIsCreatedModeAdvanced(1);
        profile->setAdvancedCurveStep(3.0);
        profile->setStartPVIDescription(L"Н");
        profile->setEndPVIDescription(L"К");
        profile->setMidPVIDescription(L"У");
        profile->setSkipUserPVIDescription(1);
        profile->setIsAddPointsHGP(0);
        profile->setIsClearGradePoints(1);
        profile->setIsClearOffsetPoints(1);
        profile->setClearGradeValue(0.2);
        profile->setClearOffsetValue(0.75);
        return profile;
    }
};

// The linked objects a handwritten record refers to. Each role has its own id, so a reader that
// takes two links in the wrong order fails the id comparisons.
struct ByHand
{
    AcDbObjectId alignment, driver, view, other, source, superimposed, offsetDependant;
};

// A record of a stored version written field by field as that version wrote it: a view with its
// record, two PVIs numbered 3 and 8 with the next number 11, and every field away from the
// defaults (the fixing-table and vertical-geometry switches set, the intersection switch clear).
std::vector<std::uint8_t> byHand(AcDbDatabase* db, Adesk::UInt32 version, const ByHand& ids,
                                 Adesk::UInt32 pviVersion = Curve::kCurrentVersionNumber)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    const VdDbProfile base;
    // The qualified call bypasses the virtual override and files only the base class part, which
    // precedes the profile's own version number.
    base.VdDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version >= 2)
    {
        filer.writeHardPointerId(ids.alignment);
        // The type was added between two existing fields, so a reader must skip it for versions 2
        // to 4; reading it there would take the number 6 as the type.
        if (version >= 5)
            filer.writeInt32(2);
        filer.writeInt32(6);
    }
    filer.writeBoolean(false);
    filer.writeHardPointerId(ids.driver);
    // The next number is 11 rather than 9, one past the highest PVI number, so a reader that
    // recomputes it from the PVIs instead of taking the stored value is caught.
    filer.writeUInt32(11);
    filer.writeInt32(1);
    // Version 1 holds its views by hard pointer, later versions by soft pointer. The two are
    // distinct filer calls, so the reader has to choose by version as well.
    if (version == 1)
        filer.writeHardPointerId(ids.view);
    else
        filer.writeSoftPointerId(ids.view);
    VdRsProfileOverride record;
    record.setOverrideStyle(1);
    record.dwgOutFields(&filer);
    filer.writeInt32(2);
    // Elevations come out as 100 + 0 / 50 = 100 and 100 + 250 / 50 = 105. The numbers 3 and 8
    // match neither index nor count, which shows that they are read and not reassigned.
    for (const auto& [station, number] : {std::pair{0.0, 3u}, std::pair{250.0, 8u}})
    {
        VdRsProfilePVI pvi(station, 100.0 + station / 50.0);
        VdRsProfilePVITestAccess::setNumber(pvi, number);
        // For any other PVI version only the version number is written, with no PVI fields after
        // it. That is enough for a reader that must refuse at this point, but such a record can't
        // be used for a successful read.
        if (pviVersion == Curve::kCurrentVersionNumber)
            VdRsProfilePVITestAccess::dwgOutFields(pvi, &filer);
        else
            filer.writeUInt32(pviVersion);
    }
    VdDbProfileLabelSet().dwgOutFields(&filer);
    VdDbProfileStationDataSet().dwgOutFields(&filer);
    if (version >= 3)
    {
        filer.writeHardPointerId(ids.other);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        // Versions 3 and 4 embed a whole polyline here. In version 4 the surface name follows it,
        // so a reader that drops the block without consuming its bytes would misread everything
        // after.
        if (version <= 4)
        {
            AcDbPolyline polyline;
            polyline.addVertexAt(0, AcGePoint2d(0.0, 0.0));
            polyline.addVertexAt(1, AcGePoint2d(250.0, 105.0));
            polyline.dwgOutFields(&filer);
        }
    }
    // Up to version 10 four numeric fields were stored as Booleans, which keep only zero or
    // non-zero. A true therefore reads back as 1, where version 11 and later give 12, 2, 3 and 3.
    const bool booleans = version <= 10;
    if (version >= 4)
    {
        if (version >= 8)
            filer.writeString(L"Колодцы");
        filer.writeString(L"Земля");
        filer.writeBoolean(true);
        if (booleans)
            filer.writeBoolean(true);
        else
            filer.writeInt32(12);
        filer.writeBoolean(true);
        filer.writeDouble(10.5);
        filer.writeDouble(990.25);
        if (booleans)
            filer.writeBoolean(true);
        else
            filer.writeUInt8(2);
        filer.writeDouble(-3.5);
    }
    if (version >= 5)
    {
        filer.writeDouble(4.25);
        filer.writeHardPointerId(ids.source);
        filer.writeInt32(1);
        filer.writeSoftPointerId(ids.superimposed);
        // The sample type and the station step arrived in version 9 on either side of the curve
        // step, so 5 to 8 store the curve step alone. Older records must keep the default step of
        // 20 and sampling by geometry.
        if (version >= 9)
            filer.writeInt32(1);
        filer.writeDouble(2.5);
        if (version >= 9)
            filer.writeDouble(7.5);
        filer.writeDouble(100.0);
        filer.writeDouble(900.0);
        filer.writeBoolean(true);  // at stations
        filer.writeBoolean(false); // start and end
        // This switch is true while the intersection switch below is false. The difference lets
        // the test tell which of the two stored values a version's reader uses for the fixing
        // table.
        filer.writeBoolean(true);  // fixing table
        filer.writeBoolean(true);  // by step
        filer.writeDouble(25.0);
        filer.writeBoolean(false); // intersections
        filer.writeBoolean(true);  // vertical geometry
        if (booleans)
            filer.writeBoolean(true);
        else
            filer.writeInt32(3);
        filer.writeBoolean(true);
        if (booleans)
            filer.writeBoolean(true);
        else
            filer.writeUInt8(3);
    }
    if (version >= 6)
        filer.writeBoolean(false);
    if (version >= 7)
    {
        filer.writeDouble(1.75);
        filer.writeInt32(2);
        // Two parts as start, end and offset: 200 to 300 with -0.5, then 0 to 100 with 0.5. They
        // are out of order on purpose, since the reader is expected to sort them by start station.
        for (const double value : {200.0, 300.0, -0.5, 0.0, 100.0, 0.5})
            filer.writeDouble(value);
        filer.writeDouble(50.0);
        filer.writeDouble(950.0);
        filer.writeInt32(1);
        filer.writeSoftPointerId(ids.offsetDependant);
    }
    if (version >= 10)
    {
        filer.writeBoolean(true);
        filer.writeDouble(3.0);
    }
    if (version >= 12)
    {
        filer.writeString(L"Н");
        filer.writeString(L"К");
        filer.writeString(L"У");
        filer.writeBoolean(true);
    }
    if (version >= 13)
        filer.writeBoolean(false);
    if (version >= 14)
    {
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        filer.writeDouble(0.2);
        filer.writeDouble(0.75);
    }
    return filer.bytes();
}
} // namespace

TEST_F(ProfileFilingTest, DefaultsFileAndReadBack)
{
    const VdDbProfile fresh;
    EXPECT_EQ(fresh.profileNumber(), -1);
    EXPECT_EQ(fresh.showTooltip(), 1);
    EXPECT_EQ(fresh.tableFixingNumber(), -1);
    EXPECT_EQ(fresh.rangeStartStation(), -1e20);
    EXPECT_EQ(fresh.superimposedEndStation(), -1e20);
    EXPECT_EQ(fresh.offsetStartStation(), -1e20);
    EXPECT_EQ(fresh.superimposedCurveStep(), 10.0);
    EXPECT_EQ(fresh.superimposedStationStep(), 20.0);
    EXPECT_EQ(fresh.isAddPointsStartEnd(), 1);
    EXPECT_EQ(fresh.isAddPointsIntersect(), 1);
    EXPECT_EQ(fresh.isAddPointsHGP(), 1);
    EXPECT_EQ(fresh.roundPrecitionElevation(), 2);
    EXPECT_EQ(fresh.recreateProfile(), 1);
    EXPECT_EQ(fresh.clearGradeValue(), 0.1);
    EXPECT_EQ(fresh.clearOffsetValue(), 0.5);
    EXPECT_EQ(fresh.startPVIDescription(), CString(L"НП"));
    EXPECT_EQ(fresh.endPVIDescription(), CString(L"КП"));
    EXPECT_EQ(fresh.midPVIDescription().Left(2), CString(L"ВУ"));
    EXPECT_NE(fresh.midPVIDescription().Find(L"Следующий счетчик"), -1);

    // Read over a populated profile, the defaults come back whole.
    const std::vector<std::uint8_t> bytes = filed(fresh);
    // The target starts with other values, so a field the reader skips keeps its populated value
    // and breaks the byte comparison. Reading into a fresh profile would hide such an omission.
    const auto target = populated();
    ASSERT_EQ(read(*target, bytes), Acad::eOk);
    EXPECT_EQ(filed(*target), bytes);
    EXPECT_EQ(target->pviCount(), 0);
    EXPECT_EQ(target->viewCount(), 0);
    EXPECT_EQ(target->offsetPartCount(), 0);
    ASSERT_NE(target->pviAppend(0.0, 0.0), nullptr);
    // Number 1 shows that the numbering was reset along with the PVIs; a counter left over from
    // the populated profile would continue after its three.
    EXPECT_EQ(target->pviAt(0)->number(), 1u);
}

TEST_F(ProfileFilingTest, PopulatedProfileReadsBackWhole)
{
    const auto source = populated();
    const std::vector<std::uint8_t> bytes = filed(*source);
    VdDbProfile copy;
    ASSERT_EQ(read(copy, bytes), Acad::eOk);
    // Equal bytes can't reveal a field that is neither written nor read, since both streams lack
    // it. The getter checks that follow cover a sample of fields directly.
    EXPECT_EQ(filed(copy), bytes);
    EXPECT_EQ(copy.pviCount(), 3);
    EXPECT_EQ(copy.pviAt(1)->curveType(), Curve::kCurveParabolic);
    EXPECT_NEAR(copy.elevationAt(500.0), 108.75, 1e-9);
    EXPECT_EQ(copy.overrideAt(0)->drawProfile(), 0);
    // Owner pointers are not part of the byte comparison. Records and PVIs made while reading must
    // point to the profile that read them, not to the source.
    EXPECT_EQ(copy.overrideAt(0)->ownerDbObject(), &copy);
    EXPECT_EQ(copy.pviAt(0)->ownerProfile(), &copy);
    EXPECT_EQ(copy.surfaceName(), CString(L"Земля"));
    EXPECT_EQ(copy.offsetPartGetAt(1).offset, -0.5);
    EXPECT_EQ(copy.clearOffsetValue(), 0.75);
}

// Versions 1, 3, 4, 5, 11 and 14 as their writers wrote them.
TEST_F(ProfileFilingTest, OlderVersionsReadInTheirOwnLayouts)
{
    ByHand ids;
    for (AcDbObjectId* id : {&ids.alignment, &ids.driver, &ids.view, &ids.other, &ids.source,
                             &ids.superimposed, &ids.offsetDependant})
        *id = addView(1.0, 1.0);
    // The chosen versions fall on both sides of the layout changes: 3 and 4 carry the polyline, 5
    // lacks it, 11 is past the Boolean numbers, and 14 has every field. A field newer than the
    // record must keep its default, which is the last value in each conditional below.
    for (const Adesk::UInt32 version : {1u, 3u, 4u, 5u, 11u, 14u})
    {
        SCOPED_TRACE(version);
        VdDbProfile profile;
        ASSERT_EQ(read(profile, byHand(db, version, ids)), Acad::eOk);
        // Everything of version 1.
        EXPECT_EQ(profile.showTooltip(), 0);
        EXPECT_EQ(profile.driverId(), ids.driver);
        ASSERT_EQ(profile.viewCount(), 1);
        EXPECT_EQ(profile.viewIdAt(0), ids.view);
        EXPECT_EQ(profile.overrideAt(0)->overrideStyle(), 1);
        ASSERT_EQ(profile.pviCount(), 2);
        EXPECT_EQ(profile.pviAt(0)->number(), 3u);
        EXPECT_EQ(profile.pviAt(1)->number(), 8u);
        EXPECT_EQ(profile.pviAt(0)->nextPVI(), profile.pviAt(1));
        EXPECT_EQ(profile.pviAt(1)->station(), 250.0);
        // Version 2 on: the alignment and number; version 5 on: the type.
        EXPECT_EQ(profile.alignmentId(), version >= 2 ? ids.alignment : AcDbObjectId::kNull);
        EXPECT_EQ(profile.profileNumber(), version >= 2 ? 6 : -1);
        EXPECT_EQ(profile.profileType(), version >= 5 ? VdPf::kProfileOffset : VdPf::kProfileSimple);
        // Version 3 on; the polyline block of 3 and 4 is consumed.
        EXPECT_EQ(profile.profileOtherId(), version >= 3 ? ids.other : AcDbObjectId::kNull);
        EXPECT_EQ(profile.showTooltipProfileDifference(), version >= 3 ? 1 : 0);
        // Version 4 on, the numbers stored as Booleans up to version 10.
        EXPECT_EQ(profile.surfaceName(), CString(version >= 4 ? L"Земля" : L""));
        EXPECT_EQ(profile.workStationDataName(), CString(version >= 8 ? L"Колодцы" : L""));
        EXPECT_EQ(profile.tableFixingNumber(), version >= 11 ? 12 : (version >= 4 ? 1 : -1));
        EXPECT_EQ(profile.outBorderMode(), version >= 11 ? 2 : (version >= 4 ? 1 : 0));
        EXPECT_EQ(profile.rangeEndStation(), version >= 4 ? 990.25 : -1e20);
        EXPECT_EQ(profile.outBorderElevation(), version >= 4 ? -3.5 : 0.0);
        // Version 5 on.
        EXPECT_EQ(profile.profileSourceId(), version >= 5 ? ids.source : AcDbObjectId::kNull);
        EXPECT_EQ(profile.profileSuperimposedCount(), version >= 5 ? 1 : 0);
        EXPECT_EQ(profile.superimposedCurveStep(), version >= 5 ? 2.5 : 10.0);
        EXPECT_EQ(profile.superimposedStationStep(), version >= 9 ? 7.5 : 20.0);
        EXPECT_EQ(profile.superimposedSampleType(),
                  version >= 9 ? VdPf::kSampleByStep : VdPf::kSampleByGeometry);
        EXPECT_EQ(profile.profileVGPNumber(), version >= 11 ? 3 : (version >= 5 ? 1 : -1));
        EXPECT_EQ(profile.roundPrecitionElevation(), version >= 11 ? 3 : (version >= 5 ? 1 : 2));
        EXPECT_EQ(profile.pointsStep(), version >= 5 ? 25.0 : 10.0);
        // The one switch of versions 5 to 9 serves both kinds of added points.
        EXPECT_EQ(profile.isAddPointsIntersect(), version >= 5 ? 0 : 1);
        // Version 5 stores true for the fixing table, yet 0 is expected: up to version 9 the later
        // intersection switch, stored as false, decides both. From 10 on the fixing table's own
        // true counts.
        EXPECT_EQ(profile.isAddPointsFixingTable(), version >= 10 ? 1 : 0);
        EXPECT_EQ(profile.recreateProfile(), version >= 6 ? 0 : 1);
        EXPECT_EQ(profile.offset(), version >= 7 ? 1.75 : 0.0);
        ASSERT_EQ(profile.offsetPartCount(), version >= 7 ? 2 : 0);
        if (version >= 7)
        {
            EXPECT_EQ(profile.offsetPartGetAt(0).startStation, 0.0); // sorted on reading
        }
        EXPECT_EQ(profile.profileOffsetCount(), version >= 7 ? 1 : 0);
        EXPECT_EQ(profile.advancedCurveStep(), version >= 10 ? 3.0 : 10.0);
        EXPECT_EQ(profile.startPVIDescription(), CString(version >= 12 ? L"Н" : L"НП"));
        EXPECT_EQ(profile.skipUserPVIDescription(), version >= 12 ? 1 : 0);
        EXPECT_EQ(profile.isAddPointsHGP(), version >= 13 ? 0 : 1);
        EXPECT_EQ(profile.clearOffsetValue(), version >= 14 ? 0.75 : 0.5);
        // The stored next number continues the numbering.
        ASSERT_NE(profile.pviAppend(300.0, 100.0), nullptr);
        EXPECT_EQ(profile.pviLast()->number(), 11u);
    }
}

TEST_F(ProfileFilingTest, RefusedRecordsChangeNothing)
{
    ByHand ids;
    for (AcDbObjectId* id : {&ids.alignment, &ids.driver, &ids.view, &ids.other, &ids.source,
                             &ids.superimposed, &ids.offsetDependant})
        *id = addView(1.0, 1.0);
    const auto target = populated();
    const std::vector<std::uint8_t> before = filed(*target);

    // A newer version.
    EXPECT_EQ(read(*target, byHand(db, 15, ids)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(*target), before);

    // A PVI record of a newer version, read without the host's whole-record guard: the profile's
    // own reading takes nothing.
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(byHand(db, 14, ids, 7));
        // Direct dwgInFields has no guard around the base class part, which is read before the PVI
        // record is reached. The checks below therefore look at the profile's own data instead of
        // comparing with the earlier bytes.
        EXPECT_EQ(target->dwgInFields(&filer), Acad::eMakeMeProxy);
    }
    EXPECT_EQ(target->pviCount(), 3);
    EXPECT_EQ(target->viewCount(), 1);
    EXPECT_EQ(target->pviAt(0)->ownerProfile(), target.get());
    EXPECT_NEAR(target->elevationAt(500.0), 108.75, 1e-9);
    EXPECT_EQ(target->surfaceName(), CString(L"Земля"));

    // A stream cut anywhere, read with the guard that keeps the base parts too.
    const std::vector<std::uint8_t> kept = filed(*target);
    // A second populated profile makes its own views, so its link ids differ from the target's.
    // Links taken over from a cut stream would therefore show in the comparison.
    const std::vector<std::uint8_t> whole = filed(*populated());
    // Every proper prefix is tried, from the empty stream to one byte short of the whole. The full
    // length is left out since it would be read successfully.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(read(*target, cut), Acad::eOk) << length;
        // A fatal check, because once the target has changed, every longer prefix would fail
        // against the same reference and bury the first length that matters.
        ASSERT_EQ(filed(*target), kept) << length;
    }

    // A view count larger than the stream holds is refused before anything is made.
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    VdDbProfile().VdDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(1);
    filer.writeBoolean(true);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeUInt32(1);
    // The stream ends right after a count of 1 << 30, that is 1,073,741,824 views. A reader that
    // reserved or created records from the count before checking it would exhaust memory rather
    // than return an error.
    filer.writeInt32(1 << 30);
    EXPECT_NE(read(*target, filer.bytes()), Acad::eOk);
    EXPECT_EQ(filed(*target), kept);
}

TEST_F(ProfileFilingTest, ProfileSavesInADrawingFile)
{
    // The process id in the name keeps test processes running at the same time from writing to
    // each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vd-profile-" + std::to_string(::getpid()) + ".vdw");
    std::vector<double> stations;
    {
        auto profile = populated();
        profile->setAlignmentId(AcDbObjectId::kNull);
        // release() gives up the unique_ptr's ownership because the database owns the entity once
        // it is appended; keeping it would delete the object twice.
        const AcDbObjectId id = addToModelSpace(profile.release());
        ASSERT_FALSE(id.isNull());
        ASSERT_FALSE(addToModelSpace(new VdDbProfile).isNull());
        ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    }
    {
        // Built without default contents, as readDwgFile needs an empty database to fill. Within
        // this block the name hides the fixture's read().
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(read.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForRead), Acad::eOk);
        // The space was opened on its own by getAt, so the table can be closed before the space is
        // used.
        table->close();
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        int found = 0;
        int defaults = 0;
        for (; !it->done(); it->step())
        {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            VdDbProfile* profile = VdDbProfile::cast(entity);
            // The two saved profiles are told apart by their PVIs: the default one has none, the
            // populated one three. If the PVIs were lost in the file, both would land in this
            // branch and the counts at the end would fail.
            if (profile != nullptr && profile->pviCount() == 0)
            {
                ++defaults;
                EXPECT_EQ(profile->startPVIDescription(), CString(L"НП"));
                EXPECT_EQ(profile->offsetEndStation(), -1e20);
                EXPECT_EQ(profile->isAddPointsHGP(), 1);
                EXPECT_EQ(profile->profileNumber(), -1);
            }
            else if (profile != nullptr)
            {
                ++found;
                EXPECT_EQ(profile->name(), CString(L"Проектный"));
                EXPECT_EQ(profile->pviCount(), 3);
                // On the curve, which starts at station 400 and elevation 108: 50 further on, 108
                // + 0.02 * 50 - 0.05 / 400 * 50 * 50 = 108.6875. A straight grade would give 109,
                // so this also proves that the curve survived.
                EXPECT_NEAR(profile->elevationAt(450.0), 108.6875, 1e-9);
                EXPECT_EQ(profile->viewCount(), 1);
                EXPECT_EQ(profile->offsetPartCount(), 2);
                EXPECT_EQ(profile->midPVIDescription(), CString(L"У"));
            }
            entity->close();
        }
        // newIterator allocates the iterator and leaves it to the caller to delete.
        delete it;
        space->close();
        // Without these counts the loop would pass even if no profile had come back, as its checks
        // run only for the profiles it finds.
        EXPECT_EQ(found, 1);
        EXPECT_EQ(defaults, 1);
    }
    std::filesystem::remove(file);
}
