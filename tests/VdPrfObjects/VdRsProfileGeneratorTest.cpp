// The profile label generator as a record: its defaults, captions, minors and copies, its
// filing (a round trip with two minors, the records of versions 1 to 3 written by hand, a
// newer version and broken streams changing nothing), the other profile answered only while it
// opens, and the overrides of single labels with their grips. Also the overridden-label record.

#include "ProfileEntityTestSupport.h"
#include "ProfileLabelTestSupport.h"
#include "ProfileTestSupport.h"

#include "VdDbProfile.h"
#include "VdRsProfileGenerator.h"
#include "VdRsProfileLabel.h"

#include "db/DwgMemoryFiler.h"

#include <cstdint>
#include <vector>

namespace vdRsProfileGeneratorTest
{
namespace
{
using Gen = VdRsProfileGenerator;

// The cast picks the concrete dwgOutFields to call. A record that is neither a generator nor a
// profile label writes nothing, and the result is an empty vector.
std::vector<std::uint8_t> filed(const VdRsObject& record, AcDbDatabase* db = nullptr)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    if (const auto* generator = dynamic_cast<const Gen*>(&record))
    {
        EXPECT_EQ(generator->dwgOutFields(&filer), Acad::eOk);
    }
    else if (const auto* label = dynamic_cast<const VdRsProfileLabel*>(&record))
    {
        EXPECT_EQ(label->dwgOutFields(&filer), Acad::eOk);
    }
    return filer.bytes();
}

// Loads the bytes into a fresh filer and hands the status back unchecked, because several tests
// expect a refusal. As a template it calls dwgInFields of the record's own class, so unlike filed
// it needs no cast.
template <class Record>
Acad::ErrorStatus read(Record& record, const std::vector<std::uint8_t>& bytes, AcDbDatabase* db = nullptr)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

// A generator record written field by field as a release of the given version wrote it: the
// base part of a generator named "old", then type 10, reserved 7.5, no other profile, station
// data name "D", dimension type 1 with value 150, no minors, and what the version has after.
std::vector<std::uint8_t> oldRecord(Adesk::UInt32 version)
{
    // One filer takes both the base part and the generator's part. The order of the writes below
    // is the record layout, so moving a line shifts every later field for the reader.
    vdhost::DwgMemoryFiler filer;
    VdRsLabelGenerator base(nullptr);
    base.setName(L"old");
    base.dwgOutFields(&filer);
    filer.writeUInt32(version);
    // Type 10 reads back as kWorkElevation, and the dimension type 1 below as kDimensionElevation.
    // Neither is the constructor's default, so a read that skipped them would show.
    filer.writeUInt8(10);
    filer.writeDouble(7.5);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    filer.writeString(CString(L"D"));
    filer.writeUInt8(1);
    filer.writeDouble(150.0);
    filer.writeInt32(0);
    // A version 1 record ends with the count of minors.
    if (version >= 2)
    {
        // Every stored switch off (so the ones a version lacks show as the defaults, 1).
        const int switches = version == 2 ? 12 : 14;
        // Versions 3 and up store two flags more than version 2. They are the extremum pair, which
        // the version loop further down expects to read as 0 only from version 3 on.
        for (int i = 0; i < switches; ++i)
            filer.writeBoolean(false);
        for (int i = 0; i < 3; ++i)
            filer.writeHardPointerId(AcDbObjectId::kNull);
    }
    // Written as true because the default of this switch is 0, so a reader that passes over it is
    // noticed. Version 5 gets the same fields as version 4 and differs only in its number, which
    // leaves the number as the sole ground for refusing it.
    if (version >= 4)
        filer.writeBoolean(true);
    return filer.bytes();
}
} // namespace

// These defaults matter beyond a new object: a record of an older version leaves the switches it
// lacks at exactly these values.
TEST(VdRsProfileGenerator, NewGeneratorsLabelPVIsWithEveryWorkPointOn)
{
    const Gen generator;
    EXPECT_EQ(generator.generatorType(), Gen::kPVI);
    EXPECT_EQ(generator.dimensionType(), Gen::kDimensionAbove);
    EXPECT_EQ(generator.dimensionValue(), 0.0);
    EXPECT_TRUE(generator.profile().isNull());
    EXPECT_TRUE(generator.stationDataName().IsEmpty());
    EXPECT_EQ(generator.minorCount(), 0);
    // All thirteen work point switches start at 1, while the two switches checked after the loop
    // start at 0.
    for (const int on : {generator.workPointStart(), generator.workPointEnd(), generator.workPointKilometre(),
                         generator.workPointStationMajor(), generator.workPointStationMinor(),
                         generator.workPointPVIProfile1(), generator.workPointPVIProfile2(),
                         generator.workPointVGProfile1(), generator.workPointVGProfile2(),
                         generator.workPointStationData(), generator.workPointIntersect(),
                         generator.workPointExtremumProfile1(), generator.workPointExtremumProfile2()})
        EXPECT_EQ(on, 1);
    EXPECT_EQ(generator.useWorkElevationStyles(), 0);
    EXPECT_EQ(generator.showPVILabelInCurve(), 0);
    EXPECT_TRUE(generator.stylePositive().isNull());
    EXPECT_TRUE(generator.styleNegative().isNull());
    EXPECT_TRUE(generator.styleZero().isNull());
    // The base part's defaults.
    EXPECT_EQ(generator.visibility(), 1);
    EXPECT_EQ(generator.useStart(), 1);
    EXPECT_EQ(generator.useEnd(), 1);
    EXPECT_EQ(generator.step(), 100.0);
}

// One generator is retyped for every row, so the caption has to follow the current type. The
// comparison is exact, including the leading blanks of the minor station caption. The last row
// casts 12, a value that names no kind, and expects an empty caption.
TEST(VdRsProfileGenerator, CaptionsOfTheKinds)
{
    Gen generator;
    const struct
    {
        Gen::GeneratorType type;
        const wchar_t* caption;
    } cases[] = {{Gen::kStationMajor, L"Главные пикеты"},
                 {Gen::kStationMinor, L"     Вспомогательные пикеты"},
                 {Gen::kPVI, L"Точки перелома профиля"},
                 {Gen::kTangent, L"Прямые"},
                 {Gen::kCurveCrest, L"Выпуклые кривые"},
                 {Gen::kCurveSag, L"Вогнутые кривые"},
                 {Gen::kHGP, L"Точки горизонтальной геометрии"},
                 {Gen::kVGPPositive, L"Точки вертикальной геометрии (+)"},
                 {Gen::kVGPNegative, L"Точки вертикальной геометрии (-)"},
                 {Gen::kStationData, L"Пикетажные данные"},
                 {Gen::kWorkElevation, L"Рабочие отметки"},
                 {Gen::kStartEnd, L"Точки начала и конца профиля"},
                 {static_cast<Gen::GeneratorType>(12), L""}};
    for (const auto& c : cases)
    {
        generator.setGeneratorType(c.type);
        // The type is streamed into the message because the loop would otherwise not tell which
        // row failed.
        EXPECT_EQ(generator.generatorName(), CString(c.caption)) << c.type;
    }
}

// Sets fields away from their defaults, files the generator, reads the bytes into a new one and
// compares both the refiled bytes and the single fields.
TEST(VdRsProfileGenerator, TwoMinorsRoundTripWithTheirOwnFields)
{
    Gen major;
    major.setGeneratorType(Gen::kStationMajor);
    major.setName(L"major");
    major.setDimensionType(Gen::kDimensionBelow);
    major.setDimensionValue(4.5);
    major.setStationDataName(L"Трубы");
    major.setWorkPointIntersect(0);
    major.setWorkPointExtremumProfile2(0);
    major.setUseWorkElevationStyles(1);
    major.setShowPVILabelInCurve(1);
    // The minors differ in step and in visibility (20 is visible, 10 is not), so swapped or merged
    // minors cannot pass the checks at the end.
    for (const double step : {20.0, 10.0})
    {
        auto* minor = new Gen;
        minor->setGeneratorType(Gen::kStationMinor);
        minor->setStep(step);
        minor->setVisibility(step == 10.0 ? 0 : 1);
        // The minor is handed over to the major here; the test does not delete it.
        major.minorAppend(minor);
    }
    const std::vector<std::uint8_t> bytes = filed(major);

    Gen read_;
    ASSERT_EQ(read(read_, bytes), Acad::eOk);
    // Equal bytes also cover the filed fields that have no check of their own below.
    EXPECT_EQ(filed(read_), bytes);
    EXPECT_EQ(read_.name(), CString(L"major"));
    EXPECT_EQ(read_.generatorType(), Gen::kStationMajor);
    EXPECT_EQ(read_.dimensionType(), Gen::kDimensionBelow);
    EXPECT_EQ(read_.dimensionValue(), 4.5);
    EXPECT_EQ(read_.stationDataName(), CString(L"Трубы"));
    EXPECT_EQ(read_.workPointIntersect(), 0);
    // This switch was left at 1 between others set to 0, so a flag read into the wrong place shows
    // up.
    EXPECT_EQ(read_.workPointStationData(), 1);
    EXPECT_EQ(read_.workPointExtremumProfile2(), 0);
    EXPECT_EQ(read_.useWorkElevationStyles(), 1);
    EXPECT_EQ(read_.showPVILabelInCurve(), 1);
    ASSERT_EQ(read_.minorCount(), 2);
    EXPECT_EQ(read_.minorAt(0)->step(), 20.0);
    EXPECT_EQ(read_.minorAt(0)->visibility(), 1);
    EXPECT_EQ(read_.minorAt(1)->step(), 10.0);
    EXPECT_EQ(read_.minorAt(1)->visibility(), 0);
    // The back pointer of a minor is not taken from the source: it must lead to the generator that
    // was read into.
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*read_.minorAt(1)), &read_);
}

// Versions 1 to 3 leave what they lack at the constructor's defaults; version 4 reads it all.
TEST(VdRsProfileGenerator, OlderRecordsKeepTheSwitchesTheyLack)
{
    for (Adesk::UInt32 version = 1; version <= 4; ++version)
    {
        Gen generator;
        ASSERT_EQ(read(generator, oldRecord(version)), Acad::eOk) << version;
        EXPECT_EQ(generator.name(), CString(L"old"));
        EXPECT_EQ(generator.generatorType(), Gen::kWorkElevation);
        EXPECT_EQ(generator.stationDataName(), CString(L"D"));
        EXPECT_EQ(generator.dimensionType(), Gen::kDimensionElevation);
        EXPECT_EQ(generator.dimensionValue(), 150.0);
        // Version 1 has no switches, so the constructor's 1 remains; from version 2 on the record
        // holds 0.
        const int stored = version >= 2 ? 0 : 1;
        EXPECT_EQ(generator.workPointStart(), stored) << version;
        EXPECT_EQ(generator.workPointIntersect(), stored) << version;
        EXPECT_EQ(generator.workPointStationData(), stored) << version;
        EXPECT_EQ(generator.workPointExtremumProfile1(), version >= 3 ? 0 : 1) << version;
        EXPECT_EQ(generator.workPointExtremumProfile2(), version >= 3 ? 0 : 1) << version;
        // This is 0 either way: version 1 leaves the default 0, and the later records store 0.
        EXPECT_EQ(generator.useWorkElevationStyles(), 0) << version;
        // Here the values run the other way: the default is 0 and only version 4 stores 1.
        EXPECT_EQ(generator.showPVILabelInCurve(), version >= 4 ? 1 : 0) << version;
    }
}

// The generator starts with a type and a minor of its own, so a read that clears or fills it
// before failing changes its filed bytes.
TEST(VdRsProfileGenerator, ANewerVersionOrABrokenStreamChangesNothing)
{
    Gen generator;
    generator.setGeneratorType(Gen::kStationMajor);
    generator.minorAppend(new Gen);
    const std::vector<std::uint8_t> before = filed(generator);

    // The base part, with the name "old", stands before the version number in the stream. The
    // refusal therefore comes after that part has been passed, and the name still must not reach
    // the generator.
    EXPECT_EQ(read(generator, oldRecord(5)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(generator), before);

    // A minor that fails to read ends the read, and the generator keeps what it had.
    Gen other;
    other.setGeneratorType(Gen::kTangent);
    auto* minor = new Gen;
    minor->setName(L"minor");
    other.minorAppend(minor);
    std::vector<std::uint8_t> bytes = filed(other);
    // Tries the lengths 1, 4, 7 and so on, all shorter than the full record, so the stream ends in
    // the base part, in the major's fields and inside the minor. The same generator is used
    // throughout, so a change made by one cut would also show in the later ones.
    for (std::size_t cut = 1; cut < bytes.size(); cut += 3)
    {
        const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_NE(read(generator, shorter), Acad::eOk) << cut;
        EXPECT_EQ(filed(generator), before) << cut;
    }
}

TEST(VdRsProfileGenerator, AssignmentCopiesMinorsAndKeepsTheTargetsOwnState)
{
    Gen source;
    source.setGeneratorType(Gen::kStationMajor);
    source.setStationDataName(L"S");
    auto* minor = new Gen;
    minor->setStep(25.0);
    source.minorAppend(minor);

    Gen target;
    // Two minors against the source's one: assignment has to replace the list, since appending
    // would give three.
    target.minorAppend(new Gen);
    target.minorAppend(new Gen);
    VdRsProfileLabel moved;
    moved.setOffset(AcGeVector2d(1.0, 2.0));
    target.setOverrideLabel(3, moved);

    target = source;
    EXPECT_EQ(target.generatorType(), Gen::kStationMajor);
    EXPECT_EQ(target.stationDataName(), CString(L"S"));
    ASSERT_EQ(target.minorCount(), 1);
    // The minor is a copy with its own address, and its back pointer names the target, so the two
    // generators do not share minors.
    EXPECT_NE(target.minorAt(0), source.minorAt(0));
    EXPECT_EQ(target.minorAt(0)->step(), 25.0);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::major(*target.minorAt(0)), &target);
    // The overrides are the target's own, in both directions.
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::overrideCount(target), 1u);
    // Copy construction follows the same rule as assignment: target holds one override at this
    // point, yet the new generator starts with none.
    const Gen copy(target);
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::overrideCount(copy), 0u);
    EXPECT_EQ(copy.minorCount(), 1);
}

TEST(VdRsProfileLabel, CopiesAndFilingKeepTheLabelFields)
{
    VdRsProfileLabel pinned;
    pinned.setIsPinned(1);
    pinned.setOffset(AcGeVector2d(2.0, 4.0));
    pinned.setIsFlip(1);
    const VdRsProfileLabel copy(pinned);
    EXPECT_EQ(copy.isPinned(), 1);
    EXPECT_EQ(copy.offset(), AcGeVector2d(2.0, 4.0));

    const std::vector<std::uint8_t> bytes = filed(pinned);
    VdRsProfileLabel read_;
    ASSERT_EQ(read(read_, bytes), Acad::eOk);
    EXPECT_EQ(read_.isPinned(), 1);
    EXPECT_EQ(read_.isFlip(), 1);
    EXPECT_EQ(read_.offset(), AcGeVector2d(2.0, 4.0));

    // Its own version follows the plain label's record; a newer one is refused.
    std::vector<std::uint8_t> newer = bytes;
    // The record ends with this version in four bytes, so size() - 4 is the first of them. Setting
    // it to 2 raises the version and leaves the label fields in front intact.
    newer[newer.size() - 4] = 2;
    VdRsProfileLabel untouched;
    EXPECT_EQ(read(untouched, newer), Acad::eMakeMeProxy);
    // The plain label's fields come before the refused version, so they have been passed by then
    // and still must not be kept.
    EXPECT_EQ(untouched.isPinned(), 0);
    EXPECT_EQ(untouched.offset(), AcGeVector2d(0.0, 0.0));
}

// Adds nothing to the base fixture; it gives the tests that need a drawing a suite name of their
// own.
class ProfileGeneratorInDrawingTest : public ProfileEntityTest
{
};

TEST_F(ProfileGeneratorInDrawingTest, TheOtherProfileIsAnsweredWhileItOpens)
{
    auto* other = new VdDbProfile;
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, other), Acad::eOk);
    // The profile is closed first because it is opened again for write below.
    other->close();
    Gen generator;
    generator.setProfile(id);
    EXPECT_EQ(generator.profile(), id);
    {
        // The inner scope closes the erased profile before the generator is asked for it.
        AcDbObjectPointer<VdDbProfile> erased(id, AcDb::kForWrite);
        ASSERT_EQ(erased.openStatus(), Acad::eOk);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    EXPECT_TRUE(generator.profile().isNull());
    // An object of another class is no profile either.
    generator.setProfile(addView(1.0, 1.0));
    EXPECT_TRUE(generator.profile().isNull());
}

// The hand profile (0, 100), (500, 110), (1000, 95) in a view at (1000, 2000) with scales 1 and
// 10 over stations 0 .. 1000 and elevations 90 .. 120: PVI 2 lies at (1500, 2200), the tangent
// before it from (0, 100) to (500, 110), its middle (250, 105) at (1250, 2150).
TEST_F(ProfileGeneratorInDrawingTest, GripsMoveLabelsFromWhereTheyStand)
{
    // The heights follow from the vertical scale: elevation 110 lies 20 above the view's base of
    // 90, times 10 gives 200, so y is 2200.
    const std::unique_ptr<VdDbProfile> profile = handProfile(VdRsProfilePVI::kCurveNone, 0.0);
    const AcDbObjectId viewId = addView(1.0, 10.0, AcGePoint3d(1000.0, 2000.0, 0.0), 0.0, 90.0, 1000.0, 120.0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    // Overrides are keyed by the PVI's number, not by its index in the profile.
    const int number = static_cast<int>(profile->pviAt(1)->number());

    Gen pvis;
    EXPECT_EQ(pvis.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1500.0, 2200.0, 0.0));
    EXPECT_EQ(pvis.moveGripPoint(number, 1.0, AcGeVector2d(5.0, 3.0), profile.get(), view.object()), 1);
    // The offset is kept in drawing units and is not multiplied by the view's scale of 10: a drag
    // by 3 moves the grip from 2200 to 2203.
    EXPECT_EQ(VdRsProfileGeneratorTestAccess::storedOffset(pvis, number), AcGeVector2d(5.0, 3.0));
    EXPECT_EQ(pvis.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1505.0, 2203.0, 0.0));
    // A second drag goes on from there.
    pvis.moveGripPoint(number, 1.0, AcGeVector2d(-1.0, 1.0), profile.get(), view.object());
    EXPECT_EQ(pvis.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1504.0, 2204.0, 0.0));
    // Dropping the overrides puts the label back on its PVI.
    pvis.removeAll();
    EXPECT_EQ(pvis.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1500.0, 2200.0, 0.0));

    // A pinned label stands at its offset, and a drag moves it from there.
    Gen tangents;
    tangents.setGeneratorType(Gen::kTangent);
    // A tangent label uses the number of the PVI at the tangent's end, here the same number as
    // above.
    EXPECT_EQ(tangents.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1250.0, 2150.0, 0.0));
    VdRsProfileLabel pinned;
    pinned.setIsPinned(1);
    // For a pinned label the offset is the position itself. Added to the anchor (1250, 2150) it
    // would give (2550, 4250), not the (1300, 2100) expected below.
    pinned.setOffset(AcGeVector2d(1300.0, 2100.0));
    tangents.setOverrideLabel(number, pinned);
    EXPECT_EQ(tangents.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1300.0, 2100.0, 0.0));
    tangents.moveGripPoint(number, 1.0, AcGeVector2d(5.0, 3.0), profile.get(), view.object());
    EXPECT_EQ(tangents.gripPoint(number, 1.0, profile.get(), view.object()), AcGePoint3d(1305.0, 2103.0, 0.0));

    // Other kinds, and numbers without PVI, anchor at the origin.
    Gen stations;
    stations.setGeneratorType(Gen::kStationMajor);
    // With the origin as anchor, the grip equals the stored offset (5, 3).
    stations.moveGripPoint(7, 1.0, AcGeVector2d(5.0, 3.0), profile.get(), view.object());
    EXPECT_EQ(stations.gripPoint(7, 1.0, profile.get(), view.object()), AcGePoint3d(5.0, 3.0, 0.0));
    EXPECT_EQ(pvis.gripPoint(99, 1.0, profile.get(), view.object()), AcGePoint3d(0.0, 0.0, 0.0));
}
} // namespace vdRsProfileGeneratorTest
