// The PVI record without a profile: defaults, copies, the position and grade setters, grades and
// tangents, and its filing: version 6 both ways, hand-built versions 0, 4 and 5 with what each
// lacks kept, a newer version refused, and a stream cut or changed anywhere changing nothing.

#include "ProfilePVITestSupport.h"

#include "RefusedReads.h"

#include "db/AcGeDwgIO.h"

#include <cmath>

namespace vdRsProfilePVITest
{
namespace
{
using Access = VdRsProfilePVITestAccess;
using PVI = VdRsProfilePVI;
// Allowance for grades worked out from coordinate differences, such as 10 / 500 = 0.02. Positions
// that are merely stored and handed back are compared exactly instead.
constexpr double kTol = 1e-9;

// An arc of radius 1000 about (500, -890) from station 400 to 600, counter-clockwise.
AcGeCircArc2d handArc()
{
    // Half the width over the radius gives cosines of 0.1 and -0.1: a is about 1.4706 at x = 600,
    // the other angle about 1.6710 at x = 400. Both ends lie at -890 + 994.987 = 104.987, and
    // their horizontal distance of 200 is the projection length the old-version test expects back.
    const double a = std::acos(100.0 / 1000.0);
    return AcGeCircArc2d(AcGePoint2d(500.0, -890.0), 1000.0, a, std::acos(-100.0 / 1000.0));
}

// A filed record with another version number in front of the same fields.
std::vector<std::uint8_t> withVersion(const std::vector<std::uint8_t>& filed, Adesk::UInt32 version)
{
    // The current number is filed by itself to learn how many bytes a version takes, so the cut
    // below does not depend on the filer's encoding. Only the number is exchanged: the fields
    // behind it stay in the current layout, and a caller that needs an older layout has to trim
    // them itself.
    vdhost::DwgMemoryFiler current;
    current.writeUInt32(PVI::kCurrentVersionNumber);
    vdhost::DwgMemoryFiler other;
    other.writeUInt32(version);
    std::vector<std::uint8_t> bytes = other.bytes();
    // The given bytes must begin with a version number, as those of filedPVI do; the first field
    // after it becomes the start of the copied range.
    bytes.insert(bytes.end(), filed.begin() + static_cast<long>(current.bytes().size()), filed.end());
    return bytes;
}
} // namespace

// The defaults matter beyond this test: the filing tests read into fresh records and tell a field
// that was read from one that was kept by its difference from these values.
TEST(VdRsProfilePVI, NewRecordDefaults)
{
    const PVI pvi(12.5, 101.25);
    EXPECT_EQ(pvi.number(), 0xFFFFFFFFu);
    EXPECT_EQ(pvi.position(), AcGePoint2d(12.5, 101.25));
    EXPECT_EQ(pvi.curveType(), PVI::kCurveNone);
    EXPECT_EQ(pvi.curveCondition(), PVI::kConditionLengthProjection);
    EXPECT_EQ(pvi.visibility(), 1);
    EXPECT_EQ(pvi.useInReport(), 1);
    // A plan point that was never given holds -1e20 in both coordinates, so it cannot be mistaken
    // for a real point at the origin. The through point has no such mark and starts at zero.
    EXPECT_EQ(pvi.coordinatePlan(), AcGePoint2d(-1e20, -1e20));
    EXPECT_EQ(pvi.curveConditionalThroughPoint(), AcGePoint2d(0.0, 0.0));
    // The stored format and the shown text are two things: the record keeps the marker %def%, and
    // description() turns it into the default prefix. With no profile there is no counter behind
    // the prefix.
    EXPECT_EQ(pvi.descriptionFormatString(), CString(L"%def%"));
    EXPECT_EQ(pvi.isUserDescription(), 0);
    EXPECT_EQ(pvi.description(), CString(L"ВУ"));
    EXPECT_EQ(pvi.index(), 0);
    EXPECT_EQ(pvi.prevPVI(), nullptr);
    EXPECT_EQ(pvi.ownerProfile(), nullptr);
    // The reset curve: a unit circle of no angle, parabolas of no length.
    EXPECT_EQ(pvi.curveCircular().radius(), 1.0);
    EXPECT_EQ(pvi.curveCircular().center(), AcGePoint2d(0.0, 0.0));
    EXPECT_EQ(pvi.curveParabolic().lengthProj(), 0.0);
    // With no curve both curve ends coincide with the PVI, so code that runs tangents to the curve
    // ends reaches the PVI itself.
    EXPECT_EQ(pvi.curveStartPoint(), AcGePoint2d(12.5, 101.25));
    EXPECT_EQ(pvi.curveEndPoint(), AcGePoint2d(12.5, 101.25));
}

TEST(VdRsProfilePVI, DescriptionsAreUserTextOrTheMarker)
{
    PVI pvi(0.0, 0.0);
    pvi.setDescription(L"Колодец 3");
    EXPECT_EQ(pvi.isUserDescription(), 1);
    EXPECT_EQ(pvi.description(), CString(L"Колодец 3"));
    // The marker is recognised whatever its letter case, so this text counts as no user
    // description although it differs from the stored %def%.
    pvi.setDescription(L"%DEF%");
    EXPECT_EQ(pvi.isUserDescription(), 0);
    pvi.setDescription(L"x");
    // The text set just before gives the reset something to undo; setNullDescription puts the
    // marker back and does not leave an empty string.
    pvi.setNullDescription();
    EXPECT_EQ(pvi.descriptionFormatString(), CString(L"%def%"));
}

TEST(VdRsProfilePVI, CopiesTakeEveryFieldButTheLinks)
{
    ThreePVIs pvis;
    // The curve, description and number are changed first, so that the copy below cannot pass by
    // holding defaults.
    ASSERT_EQ(pvis.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    pvis.middle.setDescription(L"верх");
    Access::setNumber(pvis.middle, 7);

    // The copy stands outside the chain: its neighbours are null although the source has one on
    // both sides. Its parabola is the one already calculated, as a record without neighbours has
    // no grades to derive it from.
    const PVI copy(pvis.middle);
    EXPECT_EQ(copy.prevPVI(), nullptr);
    EXPECT_EQ(copy.nextPVI(), nullptr);
    EXPECT_EQ(copy.number(), 7u);
    EXPECT_EQ(copy.curveParabolic().basePoint(), pvis.middle.curveParabolic().basePoint());
    EXPECT_EQ(copy.descriptionFormatString(), CString(L"верх"));

    // Assignment keeps the target's links.
    PVI target(1.0, 2.0);
    // The target's own null links must not reach first. If they did, the chain would break at its
    // head, and first could no longer find the neighbour its grade out needs.
    pvis.first = target;
    EXPECT_EQ(pvis.first.nextPVI(), &pvis.middle);
    EXPECT_EQ(pvis.first.position(), AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(pvis.middle.index(), 1);
    EXPECT_EQ(pvis.last.index(), 2);
}

TEST(VdRsProfilePVI, GradesAndTangents)
{
    // The grades follow from the three points: (110 - 100) / 500 = 0.02 and (95 - 110) / 500 =
    // -0.03. The change is grade out minus grade in, so -0.05 at the middle. A missing neighbour
    // counts as grade 0, which makes the first PVI's change 0.02 - 0 = 0.02.
    ThreePVIs pvis;
    EXPECT_EQ(pvis.first.gradeIn(), 0.0);
    EXPECT_NEAR(pvis.first.gradeOut(), 0.02, kTol);
    EXPECT_NEAR(pvis.first.gradeChange(), 0.02, kTol);
    EXPECT_NEAR(pvis.middle.gradeIn(), 0.02, kTol);
    EXPECT_NEAR(pvis.middle.gradeOut(), -0.03, kTol);
    EXPECT_NEAR(pvis.middle.gradeChange(), -0.05, kTol);
    EXPECT_EQ(pvis.last.gradeOut(), 0.0);

    // The ends' outer tangents have no length; their dimension lines are default segments.
    EXPECT_EQ(pvis.first.tangentBefore().length(), 0.0);
    EXPECT_EQ(pvis.last.tangentAfter().length(), 0.0);
    EXPECT_EQ(pvis.first.tangentBeforeDimension().startPoint(), AcGeLineSeg2d().startPoint());
    EXPECT_EQ(pvis.last.tangentAfterDimension().endPoint(), AcGeLineSeg2d().endPoint());
    // The dimension line is horizontal: it runs from the PVI to the next station at the PVI's own
    // elevation, 110, and does not go down to the 95 of the next PVI.
    const AcGeLineSeg2d dimension = pvis.middle.tangentAfterDimension();
    EXPECT_EQ(dimension.startPoint(), AcGePoint2d(500.0, 110.0));
    EXPECT_EQ(dimension.endPoint(), AcGePoint2d(1000.0, 110.0));

    // At-PVI and curve-end tangents differ only where a curve is.
    EXPECT_EQ(pvis.first.tangentAfter(0).endPoint(), pvis.first.tangentAfter(1).endPoint());
    // A projection of 200 puts 100 on either side of station 500, so the curve starts at 400 with
    // elevation 110 - 100 * 0.02 = 108. With argument 0 the tangent before it stops there, with 1
    // it runs on to the PVI at (500, 110).
    ASSERT_EQ(pvis.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    EXPECT_EQ(pvis.first.tangentAfter(0).endPoint(), AcGePoint2d(400.0, 108.0));
    EXPECT_EQ(pvis.first.tangentAfter(1).endPoint(), AcGePoint2d(500.0, 110.0));
    EXPECT_EQ(pvis.middle.tangent().startPoint(), AcGePoint2d(400.0, 108.0));
}

TEST(VdRsProfilePVI, PositionSettersKeepTheStationOrder)
{
    ThreePVIs pvis;
    // The station must lie strictly between the neighbours: 0 and 1000 are the neighbours' own
    // stations and are refused, leaving 500 in place. A refused change returns 0, a taken one 1.
    EXPECT_EQ(pvis.middle.setStation(0.0), 0);
    EXPECT_EQ(pvis.middle.setStation(1000.0), 0);
    EXPECT_EQ(pvis.middle.station(), 500.0);
    EXPECT_EQ(pvis.middle.setStation(400.0, 0), 1);
    EXPECT_EQ(pvis.middle.station(), 400.0);
    // setPosition has no order test.
    EXPECT_EQ(pvis.middle.setPosition(AcGePoint2d(1200.0, 1.0), 0), 1);
    EXPECT_EQ(pvis.middle.position(), AcGePoint2d(1200.0, 1.0));
    // Station 1200 lies past the last PVI at 1000, and isValid reports the broken order that
    // setPosition let through. A caller of setPosition therefore has to ask isValid itself; moving
    // the PVI back makes the record valid again.
    EXPECT_EQ(pvis.middle.isValid(0), 0);
    EXPECT_EQ(pvis.middle.setPosition(AcGePoint2d(500.0, 110.0), 0), 1);
    EXPECT_EQ(pvis.middle.isValid(0), 1);

    // Grade setters move the elevation; the ends lack the neighbour they need.
    EXPECT_EQ(pvis.middle.setGradeIn(0.035, 0), 1);
    // The elevation is measured from the previous PVI: 100 + 0.035 * 500 = 117.5. Station and
    // neighbours do not move.
    EXPECT_NEAR(pvis.middle.gradeIn(), 0.035, 1e-12);
    EXPECT_NEAR(pvis.middle.elevation(), 117.5, 1e-12);
    EXPECT_EQ(pvis.middle.setGradeOut(-0.01, 0), 1);
    // Grade out is measured back from the next PVI: 95 - (-0.01) * 500 = 100. This gives up the
    // grade in of 0.035 set before, since one elevation cannot serve both grades.
    EXPECT_NEAR(pvis.middle.elevation(), 100.0, 1e-12);
    EXPECT_EQ(pvis.first.setGradeIn(0.1, 0), 0);
    EXPECT_EQ(pvis.last.setGradeOut(0.1, 0), 0);
    EXPECT_EQ(pvis.middle.setElevation(110.0, 0), 1);
    EXPECT_EQ(pvis.middle.elevation(), 110.0);
}

TEST(VdRsProfilePVI, BulkDataGoesBothWays)
{
    // setData stores what it is given and calculates nothing, so the record may hold a parabolic
    // type together with an arc and the two asymmetric lengths. Number and description are not
    // among its arguments and keep their defaults, as the last two checks show.
    PVI pvi(0.0, 0.0);
    const AcGeCircArc2d arc = handArc();
    const VdGeParabola parabola(AcGePoint2d(400.0, 108.0), 0.02, -0.03, 200.0);
    // The numbers differ from one another (200, 30, 10, 4000), so two arguments exchanged on the
    // way in or out would show up in the checks.
    pvi.setData(0, 0, 500.0, 110.0, PVI::kCurveParabolic, PVI::kConditionRadius, 200.0, 30.0, 10.0, 4000.0,
                AcGePoint2d(480.0, 109.0), 5.0, AcGePoint2d(7e6, 5.5e6), arc, parabola, parabola, parabola);
    // Both switches start at 1 while the record holds 0, so the checks fail if getData leaves them
    // unwritten.
    int visibility = 1;
    int report = 1;
    double station = 0.0;
    double elevation = 0.0;
    int type = 0;
    int condition = 0;
    double length = 0.0;
    double length1 = 0.0;
    double length2 = 0.0;
    double radius = 0.0;
    AcGePoint2d through;
    double shift = 0.0;
    AcGePoint2d plan;
    AcGeCircArc2d arcOut;
    VdGeParabola p;
    VdGeParabola p1;
    VdGeParabola p2;
    pvi.getData(visibility, report, station, elevation, type, condition, length, length1, length2, radius,
                through, shift, plan, arcOut, p, p1, p2);
    EXPECT_EQ(visibility, 0);
    EXPECT_EQ(report, 0);
    EXPECT_EQ(station, 500.0);
    EXPECT_EQ(elevation, 110.0);
    EXPECT_EQ(type, PVI::kCurveParabolic);
    EXPECT_EQ(condition, PVI::kConditionRadius);
    EXPECT_EQ(length, 200.0);
    EXPECT_EQ(length1, 30.0);
    EXPECT_EQ(length2, 10.0);
    EXPECT_EQ(radius, 4000.0);
    EXPECT_EQ(through, AcGePoint2d(480.0, 109.0));
    EXPECT_EQ(shift, 5.0);
    EXPECT_EQ(plan, AcGePoint2d(7e6, 5.5e6));
    EXPECT_EQ(arcOut.center(), arc.center());
    EXPECT_EQ(p.basePoint(), parabola.basePoint());
    EXPECT_EQ(pvi.number(), 0xFFFFFFFFu);
    EXPECT_EQ(pvi.descriptionFormatString(), CString(L"%def%"));
}

TEST(VdRsProfilePVI, FilesVersionSixBothWays)
{
    ThreePVIs pvis;
    // The record is given a curve, a number, a plan point, a hidden state and a text, none of them
    // a default, so a field that the filing left out would differ in the record read back.
    ASSERT_EQ(pvis.middle.setCurveParabolic(PVI::kConditionLengthProjection, 200.0, 0.0), 1);
    Access::setNumber(pvis.middle, 4);
    pvis.middle.setCoordinatePlan(AcGePoint2d(6543210.5, 7654321.25));
    pvis.middle.setVisibility(0);
    pvis.middle.setDescription(L"Вершина");

    PVI read(0.0, 0.0);
    ASSERT_EQ(readPVI(read, filedPVI(pvis.middle)), Acad::eOk);
    EXPECT_EQ(read.number(), 4u);
    EXPECT_EQ(read.position(), AcGePoint2d(500.0, 110.0));
    EXPECT_EQ(read.curveType(), PVI::kCurveParabolic);
    EXPECT_EQ(read.curveConditionalLengthProjection(), 200.0);
    EXPECT_EQ(read.visibility(), 0);
    EXPECT_EQ(read.coordinatePlan(), AcGePoint2d(6543210.5, 7654321.25));
    EXPECT_EQ(read.descriptionFormatString(), CString(L"Вершина"));
    // The parabola comes back from its three points.
    const VdGeParabola parabola = read.curveParabolic();
    // Grades and length are worked out again from the points, hence the tolerance; the base point
    // is one of the filed points and comes back exactly. The grade in is (110 - 108) / 100 = 0.02.
    EXPECT_NEAR(parabola.gradeIn(), 0.02, 1e-12);
    EXPECT_NEAR(parabola.gradeOut(), -0.03, 1e-12);
    EXPECT_NEAR(parabola.lengthProj(), 200.0, 1e-9);
    EXPECT_EQ(parabola.basePoint(), AcGePoint2d(400.0, 108.0));
    // The parabolas of no length stay so (three points at one station).
    EXPECT_EQ(read.curveAsymmetric1().lengthProj(), 0.0);
    EXPECT_EQ(read.curveAsymmetric1().gradeOut(), 0.0);
    // Filing the record just read gives the same bytes, which covers the filed fields not asked
    // for above and shows that rebuilding the parabolas from points loses nothing.
    EXPECT_EQ(filedPVI(read), filedPVI(pvis.middle));
}

TEST(VdRsProfilePVI, ReadsOlderVersionsInTheirLayouts)
{
    // Versions 0 to 4 of a circular curve: radius, through point and arc, two numbers and two
    // arcs that are dropped, then visibility from 2, plan point from 3, report flag from 4. The
    // projection length comes from the arc (200); what a version lacks and the description keep
    // their values.
    for (Adesk::UInt32 version = 0; version <= 4; ++version)
    {
        // The reader finds fields by their position alone, so the order of writes below is the
        // layout itself. Moving one write would shift what follows it.
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        filer.writeUInt32(9);
        filer.writeDouble(500.0);
        filer.writeDouble(110.0);
        // Curve type and condition take one byte each, unlike the number before them, which takes
        // a UInt32.
        filer.writeUInt8(PVI::kCurveCircular);
        filer.writeUInt8(PVI::kConditionRadius);
        filer.writeDouble(1000.0);
        filer.writePoint2d(AcGePoint2d(3.0, 4.0));
        AcGeDwgIO::outFields(&filer, handArc());
        // These two numbers and the two arcs after them belong to the old layout and reach no
        // field, yet they must be present: without them the reader would take the later fields
        // from the wrong bytes.
        filer.writeDouble(1.0);
        filer.writeDouble(2.0);
        AcGeDwgIO::outFields(&filer, AcGeCircArc2d());
        AcGeDwgIO::outFields(&filer, AcGeCircArc2d());
        // The tail grows with the version and each step stays in all later ones: version 3 has
        // visibility and plan point, version 4 also the report flag. The filed switches are false
        // because the defaults are 1.
        if (version >= 2)
            filer.writeBoolean(false);
        if (version >= 3)
            filer.writePoint2d(AcGePoint2d(10.0, 20.0));
        if (version >= 4)
            filer.writeBoolean(false);

        PVI read(0.0, 0.0);
        // A plan point of (1, 1) is neither the default nor the filed (10, 20), so after versions
        // 0 to 2 it can only be the value that was kept.
        read.setCoordinatePlan(AcGePoint2d(1.0, 1.0));
        ASSERT_EQ(readPVI(read, filer.bytes()), Acad::eOk) << version;
        EXPECT_EQ(read.number(), 9u) << version;
        EXPECT_EQ(read.position(), AcGePoint2d(500.0, 110.0)) << version;
        EXPECT_EQ(read.curveType(), PVI::kCurveCircular) << version;
        EXPECT_EQ(read.curveConditionalRadius(), 1000.0) << version;
        EXPECT_EQ(read.curveConditionalThroughPoint(), AcGePoint2d(3.0, 4.0)) << version;
        // No length is filed in these versions. It is the horizontal distance between the arc's
        // ends, 600 - 400 = 200, and is worked out for a record whose curve type is circular.
        EXPECT_NEAR(read.curveConditionalLengthProjection(), 200.0, 1e-9) << version;
        EXPECT_NEAR(read.curveCircular().radius(), 1000.0, 1e-9) << version;
        EXPECT_EQ(read.visibility(), version >= 2 ? 0 : 1) << version;
        EXPECT_EQ(read.coordinatePlan(), version >= 3 ? AcGePoint2d(10.0, 20.0) : AcGePoint2d(1.0, 1.0))
            << version;
        EXPECT_EQ(read.useInReport(), version >= 4 ? 0 : 1) << version;
        EXPECT_EQ(read.descriptionFormatString(), CString(L"%def%")) << version;
    }

    // Without a curve the projection length is left alone.
    vdhost::DwgMemoryFiler none;
    none.writeUInt32(4);
    none.writeUInt32(1);
    none.writeDouble(0.0);
    none.writeDouble(100.0);
    none.writeUInt8(PVI::kCurveNone);
    none.writeUInt8(PVI::kConditionLengthProjection);
    none.writeDouble(0.0);
    none.writePoint2d(AcGePoint2d(0.0, 0.0));
    // The arc is 200 wide although the type says there is no curve. The 35 that survives below
    // therefore shows that the type decides whether the length is taken from the arc.
    AcGeDwgIO::outFields(&none, handArc());
    none.writeDouble(0.0);
    none.writeDouble(0.0);
    AcGeDwgIO::outFields(&none, AcGeCircArc2d());
    AcGeDwgIO::outFields(&none, AcGeCircArc2d());
    none.writeBoolean(true);
    none.writePoint2d(AcGePoint2d(0.0, 0.0));
    none.writeBoolean(true);
    PVI straight(0.0, 0.0);
    straight.setCurveConditionalLengthProjection(35.0);
    ASSERT_EQ(readPVI(straight, none.bytes()), Acad::eOk);
    EXPECT_EQ(straight.curveConditionalLengthProjection(), 35.0);

    // Version 5: version 6 without the description, which keeps its value. The record of an
    // empty description is cut before its string and marked version 5.
    PVI empty(42.0, 7.0);
    // An empty description files as a string whose byte count can be measured alone, as is done
    // with emptyString below.
    empty.setDescription(L"");
    std::vector<std::uint8_t> withoutDescription = withVersion(filedPVI(empty), 5);
    vdhost::DwgMemoryFiler emptyString;
    emptyString.writeString(L"");
    // Cutting from the end works because the description is the last field of version 6; what is
    // left is exactly the version 5 layout. A field filed after the description would make this
    // cut the wrong bytes.
    withoutDescription.resize(withoutDescription.size() - emptyString.bytes().size());
    PVI described(0.0, 0.0);
    // A text other than the marker shows that the read leaves the description alone and does not
    // reset it to the default.
    described.setDescription(L"своё");
    ASSERT_EQ(readPVI(described, withoutDescription), Acad::eOk);
    EXPECT_EQ(described.position(), AcGePoint2d(42.0, 7.0));
    EXPECT_EQ(described.descriptionFormatString(), CString(L"своё"));
}

TEST(VdRsProfilePVI, RefusedReadsChangeNothing)
{
    ThreePVIs pvis;
    // An asymmetric curve with a description gives the source data that the plain target lacks, so
    // a partly accepted read would change the target's filed bytes.
    ASSERT_EQ(pvis.middle.setCurveAsymmetric(PVI::kConditionLengthProjection, 30.0, 10.0, 0.0), 1);
    pvis.middle.setDescription(L"Вершина");

    // A newer version: 301 and nothing read.
    const std::vector<std::uint8_t> newer = withVersion(filedPVI(pvis.middle), 7);
    // The target is filed before the first refused read, and that one snapshot serves both halves
    // of the test: neither the newer version nor the cut and changed streams may alter a byte of
    // it.
    PVI target(3.0, 4.0);
    const std::vector<std::uint8_t> before = filedPVI(target);
    EXPECT_EQ(readPVI(target, newer), Acad::eMakeMeProxy);
    EXPECT_EQ(filedPVI(target), before);

    // A stream cut or changed anywhere.
    FiledPVI source(pvis.middle);
    FiledPVI filedTarget(target);
    // The helper files the source, and feeds the damaged bytes to the target. Its result must be
    // above 0, so a call that reports nothing checked does not pass.
    EXPECT_GT(checkRefusedRecordReads(source, filedTarget, "PVI"), 0);
    EXPECT_EQ(filedPVI(target), before);
}
} // namespace vdRsProfilePVITest
