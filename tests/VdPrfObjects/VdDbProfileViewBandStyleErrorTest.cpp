// The violation-check band style as an object: its defaults and components, the style made
// from an alignment error style, copies, and its filing (round trip with odd limits, records
// of version 0 and of a newer version written by hand, refused reads).

#include "ProfileEntityTestSupport.h"

#include "RefusedReads.h"

#include "VdDbAlignmentErrorStyle.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdDbProfileViewStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/DwgMemoryFiler.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace vdDbProfileViewBandStyleErrorTest
{
namespace
{
using Style = VdDbProfileViewBandStyleError;

// The fourteen limits as plain values, in filing order.
struct Limits
{
    // Limits is filled by position in limitsOf, kOdd and kDefaults, and handRecord writes the same
    // order, so two neighbouring fields of one type that change places would still compile and mix
    // up two limits without a word.
    int checkGeometry;
    int checkGradeMinimum;
    double gradeMinimum;
    int checkGrade;
    double gradeIn;
    double gradeOut;
    int checkGradeChange;
    double gradeChangeCrest;
    double gradeChangeSag;
    int checkRadius;
    double radiusCrest;
    double radiusSag;
    int checkLength;
    double length;

    // Doubles are compared exactly here, with no tolerance: a limit that went through a filer or a
    // drawing file has to come back with the very value that was set.
    bool operator==(const Limits&) const = default;
};

// Reads a style through its public getters into plain values, so one EXPECT_EQ covers all fourteen
// limits. The result holds copies and stays valid after the style is gone, which the call on a
// temporary Style further down relies on.
Limits limitsOf(const Style& s)
{
    return {s.checkGeometry(), s.checkGradeMinimum(), s.gradeMinimum(), s.checkGrade(), s.gradeIn(), s.gradeOut(),
            s.checkGradeChange(), s.gradeChangeCrest(), s.gradeChangeSag(), s.checkRadius(), s.radiusCrest(),
            s.radiusSag(), s.checkLength(), s.length()};
}

// The counterpart of limitsOf, one setter per limit. The doubles in kOdd all differ from each
// other, so two crossed accessors or filed fields show up as a mismatch when limitsOf reads the
// style back.
void setLimits(Style& s, const Limits& l)
{
    s.setCheckGeometry(l.checkGeometry);
    s.setCheckGradeMinimum(l.checkGradeMinimum);
    s.setGradeMinimum(l.gradeMinimum);
    s.setCheckGrade(l.checkGrade);
    s.setGradeIn(l.gradeIn);
    s.setGradeOut(l.gradeOut);
    s.setCheckGradeChange(l.checkGradeChange);
    s.setGradeChangeCrest(l.gradeChangeCrest);
    s.setGradeChangeSag(l.gradeChangeSag);
    s.setCheckRadius(l.checkRadius);
    s.setRadiusCrest(l.radiusCrest);
    s.setRadiusSag(l.radiusSag);
    s.setCheckLength(l.checkLength);
    s.setLength(l.length);
}

// Every switch off and limits no default has: a negative minimum grade, a radius of 0.
const Limits kOdd = {0, 0, -0.0075, 0, 0.125, -0.0625, 0, 3.5, 1e-9, 0, 0.0, 12345.678, 0, -17.25};
// The defaults of a new alignment error style.
const Limits kDefaults = {1, 1, 0.005, 1, 0.008, 0.018, 1, 0.012, 0.012, 1, 10000.0, 10000.0, 1, 200.0};

// Lists the 2D components in index order, so a comparison checks their number, names and order at
// once. The hatch components are kept in a list of their own and are not included.
std::vector<std::wstring> componentNames(const Style& s)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < s.displayStyle2dCount(); ++i)
        names.emplace_back(s.displayStyle2dAt(i)->name().GetString());
    return names;
}

// The base record of a default style followed by the given version and, when given, the fourteen
// limits: a record written by hand.
std::vector<std::uint8_t> handRecord(AcDbDatabase* db, Adesk::UInt32 version, const Limits* limits)
{
    // The qualified call below runs the base class's filing alone, not the override of Style, so
    // the derived part of the record is left to the caller: its version and, after it, the limits.
    const Style base;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a function that answers a vector.
    EXPECT_EQ(base.VdDbProfileViewBandStyle::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    // With null limits the record ends right after the version, which is the whole derived part of
    // a version 0 record.
    if (limits != nullptr)
    {
        // The switches are filed as booleans though the style answers them as int, hence the
        // comparison with 0. Booleans and doubles must alternate exactly as the reader takes them.
        filer.writeBoolean(limits->checkGeometry != 0);
        filer.writeBoolean(limits->checkGradeMinimum != 0);
        filer.writeDouble(limits->gradeMinimum);
        filer.writeBoolean(limits->checkGrade != 0);
        filer.writeDouble(limits->gradeIn);
        filer.writeDouble(limits->gradeOut);
        filer.writeBoolean(limits->checkGradeChange != 0);
        filer.writeDouble(limits->gradeChangeCrest);
        filer.writeDouble(limits->gradeChangeSag);
        filer.writeBoolean(limits->checkRadius != 0);
        filer.writeDouble(limits->radiusCrest);
        filer.writeDouble(limits->radiusSag);
        filer.writeBoolean(limits->checkLength != 0);
        filer.writeDouble(limits->length);
    }
    return filer.bytes();
}

using BandStyleErrorTest = ProfileEntityTest;
} // namespace

TEST_F(BandStyleErrorTest, ADefaultStyleHasTheLimitsAndTheViolationComponents)
{
    const Style style;
    EXPECT_EQ(limitsOf(style), kDefaults);
    EXPECT_DOUBLE_EQ(style.height(), 5.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Контроль нарушений"));
    EXPECT_EQ(componentNames(style),
              (std::vector<std::wstring>{L"Граница полоски", L"Граница заголовка", L"Текст заголовка", L"Значок ошибки",
                                         L"Символ ошибки", L"Зона минимального уклона"}));
    // These compare pointers, not contents: the named accessors answer the very objects held in
    // the list at 3, 4 and 5. They are fatal because the lines below dereference the results.
    ASSERT_EQ(style.displaySign(), style.displayStyle2dAt(3));
    ASSERT_EQ(style.displaySymbol(), style.displayStyle2dAt(4));
    ASSERT_EQ(style.displayRegion(), style.displayStyle2dAt(5));
    EXPECT_EQ(style.displaySign()->color().colorIndex(), 1);
    EXPECT_EQ(style.displaySymbol()->color().colorIndex(), 5);
    // Indexes 0 to 2 belong to the base style, 3 to 5 are the three violation components this
    // class adds.
    for (int i = 3; i < 6; ++i)
    {
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), 1) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->isHidden(), 0) << i;
    }
    ASSERT_EQ(style.displayHatchStyle2dCount(), 1);
    ASSERT_EQ(style.displayHatchRegion(), style.displayHatchStyle2dAt(0));
    EXPECT_EQ(style.displayHatchRegion()->name(), CString(L"Зона минимального уклона"));
    EXPECT_EQ(style.displayHatchRegion()->hatchName(), CString(L"SOLID"));
    EXPECT_EQ(style.displayStyle3dCount(), 0);
}

TEST_F(BandStyleErrorTest, AStyleFromAnAlignmentErrorStyleTakesItsProfileLimitsOnly)
{
    // Neighbouring switches get opposite values, 0, 1, 0, 1, 0, 1, so a constructor that copied a
    // switch from the one next to it would be noticed. With kOdd, where all six are 0, it would
    // not.
    VdDbAlignmentErrorStyle errors;
    errors.setProfileCheckGeometry(0);
    errors.setProfileCheckGradeMinimum(1);
    errors.setProfileGradeMinimum(-0.0075);
    errors.setProfileCheckGrade(0);
    errors.setProfileGradeIn(0.125);
    errors.setProfileGradeOut(-0.0625);
    errors.setProfileCheckGradeChange(1);
    errors.setProfileGradeChangeCrest(3.5);
    errors.setProfileGradeChangeSag(1e-9);
    errors.setProfileCheckRadius(0);
    errors.setProfileRadiusCrest(0.0);
    errors.setProfileRadiusSag(12345.678);
    errors.setProfileCheckLength(1);
    errors.setProfileLength(-17.25);
    const Style style(&errors);
    EXPECT_EQ(limitsOf(style), (Limits{0, 1, -0.0075, 0, 0.125, -0.0625, 1, 3.5, 1e-9, 0, 0.0, 12345.678, 1, -17.25}));
    // The base's components and defaults only: the violation components answer null.
    EXPECT_EQ(style.displayStyle2dCount(), 3);
    EXPECT_EQ(style.displayHatchStyle2dCount(), 0);
    EXPECT_EQ(style.displaySign(), nullptr);
    EXPECT_EQ(style.displaySymbol(), nullptr);
    EXPECT_EQ(style.displayRegion(), nullptr);
    EXPECT_EQ(style.displayHatchRegion(), nullptr);
    // Height and title are the base's own, 8.0 and its stock title, where a default constructed
    // style has 5.0 and the violation title: this constructor replaces neither.
    EXPECT_DOUBLE_EQ(style.height(), 8.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Заголовок"));

    // A new alignment error style and a new band style agree on every limit.
    const VdDbAlignmentErrorStyle fresh;
    EXPECT_EQ(limitsOf(Style(&fresh)), kDefaults);
}

TEST_F(BandStyleErrorTest, CopiesAreEqualWithSeparateComponents)
{
    Style source;
    setLimits(source, kOdd);
    source.setHeight(7.5);
    source.displaySymbol()->setVisible(0);

    // clone answers a general object that the caller owns. cast gives null for another class, so
    // the pointer is checked before use, and unique_ptr deletes the copy at the end of the test.
    std::unique_ptr<Style> copy(Style::cast(source.clone()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(limitsOf(*copy), kOdd);
    EXPECT_DOUBLE_EQ(copy->height(), 7.5);
    EXPECT_EQ(componentNames(*copy), componentNames(source));
    EXPECT_EQ(copy->displaySymbol()->visible(), 0);
    // Equal names with different addresses mean a deep copy. Were the components shared, switching
    // the copy's symbol on below would also switch on the source's.
    for (int i = 0; i < source.displayStyle2dCount(); ++i)
        EXPECT_NE(copy->displayStyle2dAt(i), source.displayStyle2dAt(i)) << i;
    EXPECT_NE(copy->displayHatchRegion(), source.displayHatchRegion());
    copy->displaySymbol()->setVisible(1);
    EXPECT_EQ(source.displaySymbol()->visible(), 0);

    Style target;
    EXPECT_EQ(target.copyFrom(&source), Acad::eOk);
    EXPECT_EQ(limitsOf(target), kOdd);

    // Another class is refused and changes nothing.
    const VdDbProfileViewStyle other;
    // One object takes both refused calls, so the checks after them cover the other class and the
    // null pointer together.
    Style untouched;
    EXPECT_EQ(untouched.copyFrom(&other), Acad::eWrongObjectType);
    EXPECT_EQ(untouched.copyFrom(nullptr), Acad::eWrongObjectType);
    EXPECT_EQ(limitsOf(untouched), kDefaults);
    EXPECT_EQ(untouched.displayStyle2dCount(), 6);
}

TEST_F(BandStyleErrorTest, FilingRoundTripsOddLimitsAndReadsOlderAndNewerRecords)
{
    Style source;
    setLimits(source, kOdd);
    source.setHeight(6.25);
    Style target;
    ASSERT_EQ(readBytes(target, filedBytes(source)), Acad::eOk);
    EXPECT_EQ(limitsOf(target), kOdd);
    EXPECT_DOUBLE_EQ(target.height(), 6.25);
    EXPECT_EQ(componentNames(target), componentNames(source));
    // Comparing the bytes also covers filed values that limitsOf, height and the component names
    // do not look at.
    EXPECT_EQ(filedBytes(target), filedBytes(source));

    // Version 1 written by hand reads the limits in the order written.
    Style handOne;
    // A round trip alone would pass if writer and reader swapped the same two fields; a record
    // written field by field in the test pins the order itself.
    ASSERT_EQ(readBytes(handOne, handRecord(db, 1, &kOdd)), Acad::eOk);
    EXPECT_EQ(limitsOf(handOne), kOdd);

    // Version 0 reads none of the limits: they stay what they were.
    Style zero;
    // The limits are set away from the defaults first, so keeping them can be told from resetting
    // them.
    setLimits(zero, kOdd);
    ASSERT_EQ(readBytes(zero, handRecord(db, 0, nullptr)), Acad::eOk);
    EXPECT_EQ(limitsOf(zero), kOdd);

    // Version 2 is refused with 301 and the object is as it was.
    Style newer;
    setLimits(newer, kOdd);
    const std::vector<std::uint8_t> before = filedBytes(newer);
    // The refused record carries kDefaults while the object holds kOdd, so a single limit taken
    // over before the refusal would show in either comparison below.
    EXPECT_EQ(readBytes(newer, handRecord(db, 2, &kDefaults)), Acad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Acad::eMakeMeProxy), 301);
    EXPECT_EQ(limitsOf(newer), kOdd);
    EXPECT_EQ(filedBytes(newer), before);
}

TEST_F(BandStyleErrorTest, AStyleSavesInADrawingFileAndReadsBack)
{
    // The process id in the name keeps test runs that go on at the same time from writing to one
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vd-band-style-error-" + std::to_string(::getpid()) + ".vdw");
    AcDbObjectId id;
    {
        // Made with new because the database owns the object once addAcDbObject succeeds; from
        // then on it is closed, never deleted here.
        auto* style = new Style;
        setLimits(*style, kOdd);
        style->displayRegion()->setVisible(0);
        ASSERT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
    }
    ASSERT_EQ(db->saveAs(file.wstring().c_str()), Acad::eOk);
    {
        // Built without a default drawing and without a document, as readDwgFile needs an empty
        // database to fill.
        AcDbDatabase read(false, true);
        ASSERT_EQ(read.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbObjectId readId;
        // An object id is valid in its own database only, while the handle is saved with the
        // drawing, so the style is found again by its handle.
        ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
        AcDbObjectPointer<Style> style(readId, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        EXPECT_EQ(limitsOf(*style.object()), kOdd);
        EXPECT_EQ(style->displayStyle2dCount(), 6);
        EXPECT_EQ(style->displayRegion()->visible(), 0);
        EXPECT_EQ(style->displayHatchStyle2dCount(), 1);
    }
    std::filesystem::remove(file);
}

TEST_F(BandStyleErrorTest, ARefusedReadChangesNothing)
{
    Style source;
    setLimits(source, kOdd);
    // Source and target differ in their limits and in height, 5.0 against 9.0, so a read that
    // stopped halfway after changing the target could be seen.
    Style target;
    target.setHeight(9.0);
    checkRefusedReads(source, target, "violation-check band style");
}
} // namespace vdDbProfileViewBandStyleErrorTest
