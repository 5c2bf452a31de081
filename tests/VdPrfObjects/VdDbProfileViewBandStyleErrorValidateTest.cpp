// The check of a profile against a violation-check band style's limits, on profiles computed by
// hand: stations are multiples of 64 and rises whole metres, so grades, grade changes and
// parabola radii are exact binary fractions and the limits can sit exactly on them. Each table
// row switches one check on (the others off) and lists the records in both modes; the ranges
// flatter than the minimum grade come from the parabola's linear grade and the circle's slope.

#include "ProfileViewTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbAlignment.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "vddbFunctions.h"
#include "vdpfFunctions.h"

#include "ed/acedOutput.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vdDbProfileViewBandStyleErrorValidateTest
{
namespace
{
using Style = VdDbProfileViewBandStyleError;

struct Record
{
    int code;
    double station;
    // Codes must match exactly, stations within 1e-9, which leaves room for the rounding of
    // computed stations such as the middle of a tangent.
    bool operator==(const Record& other) const
    {
        return code == other.code && std::fabs(station - other.station) < 1e-9;
    }
};

// Lets the test library print a failed comparison as (code, station) pairs instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << "(" << r.code << ", " << r.station << ")";
}

struct Result
{
    // Starts at a value the tests never expect, so a 0 or 1 found here came from the call.
    int answer = -1;
    std::vector<Record> records;
    std::vector<std::wstring> messages;
    // Each point is a pair of stations and not a place in the drawing: x is where the range
    // starts, y where it ends.
    std::vector<AcGePoint2d> ranges;
    std::vector<std::wstring> rangeMessages;
};

// A curve on a PVI: its index, type, condition and value.
struct Curve
{
    // Index into the profile's PVIs counted from 0, so 1 is the second PVI, the first that has a
    // tangent on both sides.
    int pvi;
    VdRsProfilePVI::CurveType type;
    VdRsProfilePVI::CurveCondition condition;
    // Read according to the condition: the curve's length with kByLength, its radius with
    // kByRadius.
    double value;
};

// A style with every check off.
void allOff(Style& style)
{
    // A new style has all six checks on, so a test that wants one check alone has to clear them
    // first and then switch its own on.
    style.setCheckGeometry(0);
    style.setCheckGradeMinimum(0);
    style.setCheckGrade(0);
    style.setCheckGradeChange(0);
    style.setCheckRadius(0);
    style.setCheckLength(0);
}

class ValidateTest : public ProfileViewTest
{
protected:
    // An alignment along X: a tangent to spiralStart, a spiral of spiralLength, a tangent on.
    AcDbObjectId addPlan(double spiralStart, double spiralLength) const
    {
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, spiralStart, 0.0)), 1);
        auto* spiral = new VdRsEntitySpiral(AcGePoint2d(spiralStart, 0.0), 1e20, 0.0, 400.0, spiralLength, 0.0);
        EXPECT_EQ(alignment->plan().append(spiral), 1);
        // The last tangent starts where the spiral really ends, so the plan has no gap. Its 2000
        // units keep the profiles used here, which end at station 512 at the latest, within the
        // plan wherever the spiral is put.
        const AcGePoint2d end = spiral->endPoint(0);
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(end.x, end.y, end.x + 2000.0, end.y)), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        // The object has to be closed before others can open it through the returned id, as
        // validate and the checks of the plan do.
        alignment->close();
        return id;
    }
    // A calculated profile of the PVIs and curves on the alignment.
    AcDbObjectId addCheckedProfile(const AcDbObjectId& alignmentId, std::initializer_list<AcGePoint2d> pvis,
                                   std::initializer_list<Curve> curves = {}) const
    {
        auto* profile = new VdDbProfile;
        EXPECT_EQ(appendPVIs(*profile, pvis), 0);
        // Curves are set on PVIs that already exist, and calculate runs after both, so the
        // geometry the check reads includes the curves.
        for (const Curve& c : curves)
        {
            EXPECT_EQ(profile->pviAt(c.pvi)->setCurve(c.type, c.condition, c.value, 0.0, 0.0), 1);
        }
        EXPECT_EQ(profile->calculate(), 1);
        profile->setAlignmentId(alignmentId);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        return id;
    }
    // Runs validateProfile on a profile opened for read and copies its parallel arrays into
    // standard vectors that can be compared and printed. The arrays go in holding a stale entry
    // each: if the call appended without clearing them, the records would begin with (99, -1) and
    // the ranges with (-5, -6), and the comparisons in the tests would fail.
    Result validate(const Style& style, const AcDbObjectId& profileId, int merge) const
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        EXPECT_EQ(profile.openStatus(), Acad::eOk);
        AcArray<int> codes;
        AcArray<double> stations;
        AcArray<CString> messages;
        AcArray<AcGePoint2d> ranges;
        AcArray<CString> rangeMessages;
        // Whatever the arrays held before is gone.
        codes.append(99);
        stations.append(-1.0);
        messages.append(L"old");
        ranges.append(AcGePoint2d(-5.0, -6.0));
        rangeMessages.append(L"old");
        Result r;
        r.answer = style.validateProfile(profile.object(), codes, stations, messages, merge, ranges, rangeMessages);
        // Code, station and message of one record share an index, as do a range and its message,
        // so the lengths have to agree. These checks do not stop the function, which is why the
        // loop below is bounded by both lengths.
        EXPECT_EQ(codes.length(), stations.length());
        EXPECT_EQ(codes.length(), messages.length());
        EXPECT_EQ(ranges.length(), rangeMessages.length());
        for (int i = 0; i < codes.length() && i < stations.length(); ++i)
            r.records.push_back({codes[i], stations[i]});
        for (const CString& m : messages)
            r.messages.emplace_back(m.GetString());
        for (const AcGePoint2d& p : ranges)
            r.ranges.push_back(p);
        for (const CString& m : rangeMessages)
            r.rangeMessages.emplace_back(m.GetString());
        return r;
    }
    // Expected texts are built with the library's own formatting, so the tests pin the wording and
    // the number reported, but not how many digits it is written with.
    std::wstring gradeText(double grade) const { return vdpfGradeToString(grade, 1).GetString(); }
    std::wstring distanceText(double distance) const { return vdpfDistanceToString(distance, 1).GetString(); }
};

constexpr auto kParabolic = VdRsProfilePVI::kCurveParabolic;
constexpr auto kCircular = VdRsProfilePVI::kCurveCircular;
// The length is measured along the stations: 64 at a PVI at 128 covers 96 to 160, half on either
// side.
constexpr auto kByLength = VdRsProfilePVI::kConditionLengthProjection;
constexpr auto kByRadius = VdRsProfilePVI::kConditionRadius;
} // namespace

// (0, 100), (64, 102), (128, 99), (192, 102), (256, 102): grades +1/32, -3/64, +3/64, 0; grade
// changes -5/64 (crest), +3/32 (sag), -3/64 (crest). Tangent lengths hypot(64, rise).
TEST_F(ValidateTest, GradesGradeChangesAndTangentsOfABrokenLine)
{
    // The spiral runs from 1000 to 1060, far past the last PVI at 256, so the plan adds nothing to
    // the results of this test.
    const AcDbObjectId plan = addPlan(1000.0, 60.0);
    const AcDbObjectId profile =
        addCheckedProfile(plan, {AcGePoint2d(0, 100), AcGePoint2d(64, 102), AcGePoint2d(128, 99),
                                 AcGePoint2d(192, 102), AcGePoint2d(256, 102)});
    struct Row
    {
        const char* what;
        std::function<void(Style&)> limits;
        std::vector<Record> records; // alike in both modes: no PVI fails twice
    };
    const Row rows[] = {
        {"a grade equal to its maximum passes",
         [](Style& s) {
             // Incoming grades are 1/32 at 64 and 3/64 in magnitude at 128 and 192, so a maximum
             // of 0.03125 lets the first pass as equal and flags the other two. The outgoing 3/64
             // at 64 and 128 equals 0.046875 and passes.
             s.setCheckGrade(1);
             s.setGradeIn(0.03125);
             s.setGradeOut(0.046875);
         },
         {{2, 128.0}, {2, 192.0}}},
        {"negative grade limits act through their magnitudes",
         [](Style& s) {
             s.setCheckGrade(1);
             s.setGradeIn(-0.03125);
             s.setGradeOut(-0.046875);
         },
         {{2, 128.0}, {2, 192.0}}},
        {"outgoing grades against their own maximum",
         [](Style& s) {
             // An incoming maximum of 1.0 is out of reach, which leaves the outgoing grades: 1/32
             // at station 0 equals the limit, 3/64 at 64 and 128 is over it, and the level grade
             // at 192 is under it.
             s.setCheckGrade(1);
             s.setGradeIn(1.0);
             s.setGradeOut(0.03125);
         },
         {{2, 64.0}, {2, 128.0}}},
        {"grade changes equal to their maxima pass",
         [](Style& s) {
             // The crest at 64 changes by 5/64 = 0.078125 and the sag at 128 by 6/64 = 0.09375,
             // exactly the limits. The crest at 192, 3/64, is below its own.
             s.setCheckGradeChange(1);
             s.setGradeChangeCrest(0.078125);
             s.setGradeChangeSag(0.09375);
         },
         {}},
        {"crest and sag breaks against their own maxima",
         [](Style& s) {
             // 0.0625 is 4/64, so of the two crests the one of 5/64 at 64 is flagged and the one
             // of 3/64 at 192 passes. The sag of 0.09375 is over 0.09.
             s.setCheckGradeChange(1);
             s.setGradeChangeCrest(0.0625);
             s.setGradeChangeSag(0.09);
         },
         {{3, 64.0}, {3, 128.0}}},
        {"a negative grade-change limit flags every break",
         [](Style& s) {
             // Breaks exist at the three inner PVIs only; the first and the last have a single
             // grade and no change to measure.
             s.setCheckGradeChange(1);
             s.setGradeChangeCrest(-0.01);
             s.setGradeChangeSag(-0.01);
         },
         {{3, 64.0}, {3, 128.0}, {3, 192.0}}},
        {"short tangents at their middles",
         [](Style& s) {
             // A tangent's record stands at its middle: 32 for 0 to 64 and 224 for 192 to 256. The
             // two tangents between them measure 64.070 and pass.
             s.setCheckLength(1);
             s.setLength(64.05); // hypot(64, 2) = 64.031, hypot(64, 3) = 64.070, the level one 64
         },
         {{5, 32.0}, {5, 224.0}}},
        {"a tangent as long as the limit passes", [](Style& s) {
             s.setCheckLength(1);
             s.setLength(64.0);
         },
         {}},
        {"a negative length limit flags no tangent", [](Style& s) {
             // All four tangents are shorter than 100, so a limit taken by its magnitude would
             // flag each of them. The empty result shows that tangents are compared with the limit
             // as stored.
             s.setCheckLength(1);
             s.setLength(-100.0);
         },
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A new style for each row, so no limit set by one row reaches the next.
        Style style;
        allOff(style);
        row.limits(style);
        for (int merge : {0, 1})
        {
            const Result r = validate(style, profile, merge);
            EXPECT_EQ(r.records, row.records) << "merge " << merge;
            // The answer tells whether anything was found, 0 or 1, and is not a count.
            EXPECT_EQ(r.answer, row.records.empty() ? 0 : 1);
            EXPECT_TRUE(r.ranges.empty());
        }
    }

    // The texts: the grade as the drawing writes it, the break's kind, the tangent's length.
    Style style;
    allOff(style);
    style.setCheckGrade(1);
    style.setGradeIn(0.03125);
    style.setGradeOut(1.0);
    style.setCheckGradeChange(1);
    style.setGradeChangeCrest(0.0625);
    style.setGradeChangeSag(0.09);
    style.setCheckLength(1);
    style.setLength(64.05);
    const Result separate = validate(style, profile, 0);
    // Records run by station. At one PVI the grade, code 2, comes before the grade change, code 3,
    // and the tangent that leads to a PVI comes before it: 32, then 64.
    EXPECT_EQ(separate.records,
              (std::vector<Record>{{5, 32.0}, {3, 64.0}, {2, 128.0}, {3, 128.0}, {2, 192.0}, {5, 224.0}}));
    // Grades are reported by magnitude: the one into 128 is -3/64 and the one into 192 is +3/64,
    // yet both texts give 0.046875.
    EXPECT_EQ(separate.messages,
              (std::vector<std::wstring>{
                  L"Длина меньше допустимой (прямая: " + distanceText(std::hypot(64.0, 2.0)) + L")",
                  L"Разность уклонов больше допустимой (горб: " + gradeText(0.078125) + L")",
                  L"Уклон больше допустимого (входной: " + gradeText(0.046875) + L")",
                  L"Разность уклонов больше допустимой (яма: " + gradeText(0.09375) + L")",
                  L"Уклон больше допустимого (входной: " + gradeText(0.046875) + L")",
                  L"Длина меньше допустимой (прямая: " + distanceText(64.0) + L")"}));
    // Merged: the PVI at 128 fails twice (code 6, two lines); a tangent record follows its PVI.
    const Result merged = validate(style, profile, 1);
    EXPECT_EQ(merged.records,
              (std::vector<Record>{{5, 32.0}, {3, 64.0}, {6, 128.0}, {2, 192.0}, {5, 224.0}}));
    ASSERT_EQ(merged.messages.size(), 5u);
    // Index 2 is the PVI at 128, after the tangent at 32 and the PVI at 64. Its merged text is the
    // two separate texts in the same order, joined by a line break.
    EXPECT_EQ(merged.messages[2], separate.messages[2] + L"\n" + separate.messages[3]);
}

// (0, 100), (128, 104), (256, 100), (384, 104): grades +-1/32. A parabola of 64 at the crest
// (radius 64 / (1/16) = 1024) and of 128 at the sag (2048); the tangents between the curves run
// 0-96, 160-192 and 320-384.
TEST_F(ValidateTest, RadiiCurveLengthsAndMergedRecords)
{
    const AcDbObjectId plan = addPlan(1000.0, 60.0);
    const AcDbObjectId profile = addCheckedProfile(
        plan, {AcGePoint2d(0, 100), AcGePoint2d(128, 104), AcGePoint2d(256, 100), AcGePoint2d(384, 104)},
        {{1, kParabolic, kByLength, 64.0}, {2, kParabolic, kByLength, 128.0}});
    struct Row
    {
        const char* what;
        std::function<void(Style&)> limits;
        // Two lists are needed here because a PVI with a curve can fail several checks at once,
        // and then merging changes both the codes and the number of records.
        std::vector<Record> separate;
        std::vector<Record> merged;
    };
    const Row rows[] = {
        {"radii equal to their minima pass",
         [](Style& s) {
             // The limits equal the radii 1024 and 2048 exactly. In the next row one more metre on
             // each flags both, with the sag's limit negative and taken by its magnitude.
             s.setCheckRadius(1);
             s.setRadiusCrest(1024.0);
             s.setRadiusSag(2048.0);
         },
         {},
         {}},
        {"crest and sag radii against their own minima, negative ones through magnitudes",
         [](Style& s) {
             s.setCheckRadius(1);
             s.setRadiusCrest(1025.0);
             s.setRadiusSag(-2049.0);
         },
         {{4, 128.0}, {4, 256.0}},
         {{4, 128.0}, {4, 256.0}}},
        {"a curve as long as the limit passes; the 32 m tangent does not",
         [](Style& s) {
             // Curves of 64 and 128 are not shorter than 64. The tangent from 160 to 192 is, at
             // about 32.02 along its slope, and is reported at its middle, 176.
             s.setCheckLength(1);
             s.setLength(64.0);
         },
         {{5, 176.0}},
         {{5, 176.0}}},
        {"curves and tangents shorter than the limit, each tangent after its PVI",
         [](Style& s) {
             // At 65 the curve of 64 fails at its PVI, and so does the tangent from 320 to 384,
             // about 64.03 long, at its middle 352. The sag curve of 128 and the first tangent of
             // about 96.05 pass.
             s.setCheckLength(1);
             s.setLength(65.0);
         },
         {{5, 128.0}, {5, 176.0}, {5, 352.0}},
         {{5, 128.0}, {5, 176.0}, {5, 352.0}}},
        {"a negative curve length limit acts through its magnitude, on tangents as stored",
         [](Style& s) {
             // As 65 the limit catches the curve of 64, while as -65 it is below the length of any
             // tangent, so 176 and 352 from the row before are missing.
             s.setCheckLength(1);
             s.setLength(-65.0);
         },
         {{5, 128.0}},
         {{5, 128.0}}},
        {"a steep incoming grade and a small crest radius: 2 and 4 apart, 6 merged",
         [](Style& s) {
             // Each of the three incoming grades is 1/32 = 0.03125 and exceeds 0.03. The crest
             // radius 1024 is under 1025, and no radius is under 0, so 128 alone fails twice and
             // becomes a 6.
             s.setCheckGrade(1);
             s.setGradeIn(0.03);
             s.setGradeOut(1.0);
             s.setCheckRadius(1);
             s.setRadiusCrest(1025.0);
             s.setRadiusSag(0.0);
         },
         {{2, 128.0}, {4, 128.0}, {2, 256.0}, {2, 384.0}},
         {{6, 128.0}, {2, 256.0}, {2, 384.0}}},
        {"grade changes are not checked at PVIs with a curve",
         [](Style& s) {
             // A limit of -1.0 is exceeded by any break, so the empty lists come from the curves
             // at both inner PVIs and not from small grade changes.
             s.setCheckGradeChange(1);
             s.setGradeChangeCrest(-1.0);
             s.setGradeChangeSag(-1.0);
         },
         {},
         {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Style style;
        allOff(style);
        row.limits(style);
        EXPECT_EQ(validate(style, profile, 0).records, row.separate);
        EXPECT_EQ(validate(style, profile, 1).records, row.merged);
    }

    Style style;
    allOff(style);
    style.setCheckGrade(1);
    style.setGradeIn(0.03);
    style.setGradeOut(1.0);
    style.setCheckRadius(1);
    style.setRadiusCrest(1025.0);
    style.setRadiusSag(0.0);
    // One text serves all three PVIs: the grades are +1/32 or -1/32, and the message leaves out
    // the sign.
    const std::wstring grade = L"Уклон больше допустимого (входной: " + gradeText(0.03125) + L")";
    const std::wstring radius = L"Радиус меньше допустимого (выпуклая: " + distanceText(1024.0) + L")";
    const Result separate = validate(style, profile, 0);
    ASSERT_EQ(separate.messages.size(), 4u);
    EXPECT_EQ(separate.messages[0], grade);
    EXPECT_EQ(separate.messages[1], radius);
    const Result merged = validate(style, profile, 1);
    ASSERT_EQ(merged.messages.size(), 3u);
    EXPECT_EQ(merged.messages[0], grade + L"\n" + radius);
    EXPECT_EQ(merged.messages[1], grade);

    // Radius and curve length fail at both curves; every tangent is short too.
    style.setCheckGrade(0);
    // The crest limit of 1025 is still set from above. With 3000 for the sag and 129 for the
    // lengths, both radii, both curves and the tangents of about 96, 32 and 64 all fail. A tangent
    // is never merged into a PVI and keeps its own 5.
    style.setRadiusSag(3000.0);
    style.setCheckLength(1);
    style.setLength(129.0);
    const Result texts = validate(style, profile, 1);
    EXPECT_EQ(texts.records, (std::vector<Record>{{5, 48.0}, {6, 128.0}, {5, 176.0}, {6, 256.0}, {5, 352.0}}));
    ASSERT_EQ(texts.messages.size(), 5u);
    // Within a merged text the radius comes before the curve's length.
    EXPECT_EQ(texts.messages[1], radius + L"\nДлина меньше допустимой (кривая: " + distanceText(64.0) + L")");
    EXPECT_EQ(texts.messages[3], L"Радиус меньше допустимого (вогнутая: " + distanceText(2048.0) + L")\n" +
                                      L"Длина меньше допустимой (кривая: " + distanceText(128.0) + L")");
}

// A PVI strictly inside a spiral of the plan breaks the geometry check; one at either end of it
// does not.
TEST_F(ValidateTest, PVIsOnSpirals)
{
    {
        AcDbObjectPointer<VdDbAlignment> alignment(addPlan(64.0, 64.0), AcDb::kForRead);
        const VdRsEntity* spiral = alignment->plan().at(1);
        // Confirms what the test stands on: the spiral, second in the plan after the leading
        // tangent, spans exactly the stations of the PVIs at 64 and 128. Otherwise the empty
        // result below would prove nothing about its ends.
        ASSERT_NEAR(spiral->startStation(0), 64.0, 1e-9);
        ASSERT_NEAR(spiral->endStation(0), 128.0, 1e-9);
    }
    // A named list keeps its points alive for the whole test, so both profiles can be built from
    // it.
    const std::initializer_list<AcGePoint2d> pvis = {AcGePoint2d(0, 100), AcGePoint2d(64, 102), AcGePoint2d(128, 99),
                                                     AcGePoint2d(192, 102), AcGePoint2d(256, 102)};
    Style style;
    allOff(style);
    style.setCheckGeometry(1);
    EXPECT_TRUE(validate(style, addCheckedProfile(addPlan(64.0, 64.0), pvis), 0).records.empty());

    // The spiral now covers 100 to 160. Of the five PVIs only the one at 128 is in it; 64 lies
    // before and 192 after.
    const AcDbObjectId inside = addCheckedProfile(addPlan(100.0, 60.0), pvis);
    const std::wstring spiralText = L"Вершина профиля лежит на пререходной кривой в плане";
    for (int merge : {0, 1})
    {
        const Result r = validate(style, inside, merge);
        EXPECT_EQ(r.records, (std::vector<Record>{{1, 128.0}}));
        EXPECT_EQ(r.messages, (std::vector<std::wstring>{spiralText}));
        EXPECT_EQ(r.answer, 1);
    }
    // With a second failed check the merged record is 6, the spiral's line first.
    style.setCheckGrade(1);
    // With this maximum the grades of 3/64 into 128 and 192 fail. The PVI at 128 then has two
    // failures and merges to 6, while 192 has one and keeps its code 2.
    style.setGradeIn(0.03125);
    style.setGradeOut(1.0);
    const Result separate = validate(style, inside, 0);
    EXPECT_EQ(separate.records, (std::vector<Record>{{1, 128.0}, {2, 128.0}, {2, 192.0}}));
    const Result merged = validate(style, inside, 1);
    EXPECT_EQ(merged.records, (std::vector<Record>{{6, 128.0}, {2, 192.0}}));
    ASSERT_FALSE(merged.messages.empty());
    EXPECT_EQ(merged.messages[0], spiralText + L"\n" + separate.messages[1]);
}

// Ranges flatter than m = 1/128, by hand. A parabola's grade runs linearly between its ends; a
// circle of radius R has the slope m where the radius leans by atan(m), m R / sqrt(1 + m^2)
// either side of its top.
TEST_F(ValidateTest, RangesFlatterThanTheMinimumGrade)
{
    const double m = 1.0 / 128.0;
    const AcDbObjectId plan = addPlan(5000.0, 60.0);
    // About 7.99976 and not the 8 that the plain product m R gives. The difference of 0.00024 is
    // far above the 1e-6 allowed below, so a circle treated like a parabola would fail.
    const double half = m * 1024.0 / std::sqrt(1.0 + m * m);
    struct Row
    {
        const char* what;
        std::initializer_list<AcGePoint2d> pvis;
        std::initializer_list<Curve> curves;
        // Rows with -m show two readings of one limit. A tangent's grade is never below a negative
        // number, so tangents drop out, while curves are tested against 1/128. The flat curve
        // between flat tangents thus shrinks from 0 to 512 down to the curve itself, 192 to 320.
        double minimum;
        std::vector<AcGePoint2d> ranges;
    };
    // For the first crest the curve spans 64 to 192 and its grade falls by 1/16 over 128. It
    // reaches 1/128 after three eighths of the way, 64 + 48 = 112, and -1/128 at 144. From level
    // to +1/32 the curve spans 192 to 320 and crosses 1/128 after a quarter, 192 + 32 = 224; the
    // level tangent before it touches that range, so both join into 0 to 224.
    const Row rows[] = {
        {"a crest from +1/32 to -1/32 over 128: inside the curve, symmetric about its top",
         {AcGePoint2d(0, 100), AcGePoint2d(128, 104), AcGePoint2d(256, 100)},
         {{1, kParabolic, kByLength, 128.0}},
         m,
         {AcGePoint2d(112.0, 144.0)}},
        {"a circular crest of radius 1024",
         {AcGePoint2d(0, 100), AcGePoint2d(128, 104), AcGePoint2d(256, 100)},
         {{1, kCircular, kByRadius, 1024.0}},
         m,
         {AcGePoint2d(128.0 - half, 128.0 + half)}},
        {"a flat curve between flat tangents: one range over all three",
         {AcGePoint2d(0, 100), AcGePoint2d(256, 100.5), AcGePoint2d(512, 100)},
         {{1, kParabolic, kByLength, 128.0}},
         m,
         {AcGePoint2d(0.0, 512.0)}},
        {"a curve from level to +1/32: to the crossing at a quarter, with the level tangent before",
         {AcGePoint2d(0, 100), AcGePoint2d(256, 100), AcGePoint2d(512, 108)},
         {{1, kParabolic, kByLength, 128.0}},
         m,
         {AcGePoint2d(0.0, 224.0)}},
        {"a curve from -1/32 to level: from the crossing at three quarters, with the level tangent after",
         {AcGePoint2d(0, 108), AcGePoint2d(256, 100), AcGePoint2d(512, 100)},
         {{1, kParabolic, kByLength, 128.0}},
         m,
         {AcGePoint2d(288.0, 512.0)}},
        {"grades of one sign, both steeper: nothing",
         {AcGePoint2d(0, 100), AcGePoint2d(128, 102), AcGePoint2d(256, 106)},
         {{1, kParabolic, kByLength, 64.0}},
         m,
         {}},
        {"two level tangents that touch: one range",
         {AcGePoint2d(0, 100), AcGePoint2d(256, 100), AcGePoint2d(512, 100.25)},
         {},
         m,
         {AcGePoint2d(0.0, 512.0)}},
        {"a tangent exactly at the minimum passes",
         {AcGePoint2d(0, 100), AcGePoint2d(256, 102), AcGePoint2d(512, 100.25)},
         {},
         m,
         {AcGePoint2d(256.0, 512.0)}},
        {"a negative minimum flags no tangent but tests curves with its magnitude",
         {AcGePoint2d(0, 100), AcGePoint2d(256, 100.5), AcGePoint2d(512, 100)},
         {{1, kParabolic, kByLength, 128.0}},
         -m,
         {AcGePoint2d(192.0, 320.0)}},
        {"a negative minimum on the crest",
         {AcGePoint2d(0, 100), AcGePoint2d(128, 104), AcGePoint2d(256, 100)},
         {{1, kParabolic, kByLength, 128.0}},
         -m,
         {AcGePoint2d(112.0, 144.0)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const AcDbObjectId profile = addCheckedProfile(plan, row.pvis, row.curves);
        Style style;
        allOff(style);
        style.setCheckGradeMinimum(1);
        style.setGradeMinimum(row.minimum);
        for (int merge : {0, 1})
        {
            const Result r = validate(style, profile, merge);
            // Fatal, because the loop below indexes both lists by the length of one.
            ASSERT_EQ(r.ranges.size(), row.ranges.size());
            for (size_t i = 0; i < r.ranges.size(); ++i)
            {
                EXPECT_NEAR(r.ranges[i].x, row.ranges[i].x, 1e-6) << i;
                EXPECT_NEAR(r.ranges[i].y, row.ranges[i].y, 1e-6) << i;
            }
            // Flat stretches go to the ranges and never to the records, yet they alone are enough
            // to make the answer 1.
            EXPECT_TRUE(r.records.empty());
            EXPECT_EQ(r.answer, row.ranges.empty() ? 0 : 1);
        }
    }

    // The message names both ends as the alignment writes stations; the check off gives none.
    const AcDbObjectId flat = addCheckedProfile(plan, {AcGePoint2d(0, 100), AcGePoint2d(256, 100),
                                                       AcGePoint2d(512, 108)},
                                                {{1, kParabolic, kByLength, 128.0}});
    Style style;
    allOff(style);
    style.setCheckGradeMinimum(1);
    style.setGradeMinimum(m);
    // Same shape as the row with the crossing at a quarter, so the single range is 0 to 224, the
    // two stations the message must name.
    const Result r = validate(style, flat, 1);
    ASSERT_EQ(r.rangeMessages.size(), 1u);
    {
        // Writing a station takes the open alignment, so the expected text is built while the
        // alignment is held for read.
        AcDbObjectPointer<VdDbAlignment> alignment(plan, AcDb::kForRead);
        EXPECT_EQ(r.rangeMessages[0], std::wstring(L"Уклон меньше допустимого (пикет начала: ") +
                                          vddbStationToString(0.0, alignment.object(), 1, nullptr).GetString() +
                                          L", пикет конца: " +
                                          vddbStationToString(224.0, alignment.object(), 1, nullptr).GetString() +
                                          L")");
    }
    // The limit stays at m and only the switch changes, so the empty result is due to the switch.
    style.setCheckGradeMinimum(0);
    const Result off = validate(style, flat, 1);
    EXPECT_TRUE(off.ranges.empty());
    EXPECT_EQ(off.answer, 0);
}

// Nothing reaches the command line, found or not; a profile of one PVI gives no grade, grade
// change or tangent record.
TEST_F(ValidateTest, QuietAndShortProfiles)
{
    const AcDbObjectId plan = addPlan(5000.0, 60.0);
    // Cleared first, so text left by earlier work does not count against the calls below.
    vdhost::clearCommandLine();
    const Style defaults;
    // A grade of 10/100 = 0.1 is over both default maxima, 0.008 in and 0.018 out, and far above
    // the minimum of 0.005. The default style therefore answers 1 without a range.
    const AcDbObjectId steep = addCheckedProfile(plan, {AcGePoint2d(0, 100), AcGePoint2d(100, 110)});
    EXPECT_EQ(validate(defaults, steep, 1).answer, 1);
    EXPECT_TRUE(validate(defaults, steep, 1).ranges.empty());
    EXPECT_TRUE(vdhost::commandLineText().empty());

    // Built by hand because addCheckedProfile expects calculate to answer 1; here the single PVI
    // is filed without being calculated.
    auto* lone = new VdDbProfile;
    ASSERT_EQ(appendPVIs(*lone, {AcGePoint2d(50, 100)}), 0);
    lone->setAlignmentId(plan);
    AcDbObjectId loneId;
    ASSERT_EQ(db->addAcDbObject(loneId, lone), Acad::eOk);
    lone->close();
    Style style;
    // All checks are on in a new style, and these limits would flag any break and any tangent
    // under 1000. No record can therefore only mean that one PVI offers nothing to compare.
    style.setGradeChangeCrest(-1.0);
    style.setGradeChangeSag(-1.0);
    style.setLength(1000.0);
    const Result r = validate(style, loneId, 0);
    EXPECT_TRUE(r.records.empty());
    EXPECT_EQ(r.answer, 0);
    EXPECT_TRUE(vdhost::commandLineText().empty());
}

// Without an alignment the profile's own open ends in the host's abort; the answer is then 0
// with every array empty.
TEST_F(ValidateTest, AProfileWithoutAlignment)
{
    // The same steep line that gives an answer of 1 in the test before, here without
    // setAlignmentId. The 0 below is therefore the result of the failed open and not of a profile
    // within its limits.
    const AcDbObjectId profile = addProfile({AcGePoint2d(0, 100), AcGePoint2d(100, 110)});
    // Stands before the call so that the abort raised inside it is recorded here.
    AbortRecorder aborts;
    const Style style;
    const Result r = validate(style, profile, 1);
    EXPECT_EQ(r.answer, 0);
    // validate hands over arrays with stale entries, so these checks also show that they are
    // emptied on the way out through the abort.
    EXPECT_TRUE(r.records.empty());
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(r.ranges.empty());
    EXPECT_TRUE(r.rangeMessages.empty());
    ASSERT_EQ(aborts.messages().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a test of
    // the prefix; what follows the @ is left open.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdDbProfile@", 0), 0u);
}
} // namespace vdDbProfileViewBandStyleErrorValidateTest
