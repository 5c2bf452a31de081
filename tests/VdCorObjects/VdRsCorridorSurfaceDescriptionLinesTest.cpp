// The characteristic lines of a corridor surface description on the 30-degree road: lines per
// link end and per coded point through the design sections, points added at the implicit
// stations (also beyond the last section), links that share a point giving one line, the
// different-type-links switch, the link priority and the side; the result left alone with
// fewer than two design sections. Every point is checked against the section frame worked out
// here from the road's own geometry: station along the road, offset to the right of travel,
// elevation above the design profile (100 at station 0, rising 1 in 20).

#include "AbortRecorder.h"
#include "RedSectionRoadTest.h"
#include "RedefinedSectionValue.h"

#include "VdCrSelectedCode.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsParamValue.h"
#include "vdcrFunctions.h"

#include "db/AcDbObjectPointer.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace vdRsCorridorSurfaceDescriptionLinesTest
{
namespace
{
using Line = AcArray<AcGePoint3d>;

// A drawing point of the road as (station, offset, elevation above the design profile).
struct SectionPoint
{
    double station, offset, elevation;
};

SectionPoint sectionPointOf(const AcGePoint3d& point)
{
    const AcGeVector2d fromStart(point.x - RedSectionRoadTest::kStart.x, point.y - RedSectionRoadTest::kStart.y);
    const double station = fromStart.dotProduct(RedSectionRoadTest::kAlong);
    return {station, fromStart.dotProduct(RedSectionRoadTest::kRight), point.z - (100.0 + station / 20.0)};
}

// The result of one call, deleted with the object.
struct Lines
{
    AcArray<Line*> lines;
    ~Lines()
    {
        for (Line* line : lines)
            delete line;
    }
    int count() const { return lines.length(); }
    const Line& operator[](int i) const { return *lines[i]; }
    // How many lines hold exactly `size` points.
    int ofSize(int size) const
    {
        int found = 0;
        for (const Line* line : lines)
            found += line->length() == size ? 1 : 0;
        return found;
    }
};

// The line's points are at the stations, at the offset and elevation given per point.
void expectLine(const Line& line, const std::vector<double>& stations, double offset, double elevation,
                const char* what)
{
    ASSERT_EQ(line.length(), static_cast<int>(stations.size())) << what;
    for (int i = 0; i < line.length(); ++i)
    {
        const SectionPoint found = sectionPointOf(line[i]);
        EXPECT_NEAR(found.station, stations[static_cast<std::size_t>(i)], 1e-9) << what << " " << i;
        EXPECT_NEAR(found.offset, offset, 1e-9) << what << " " << i;
        EXPECT_NEAR(found.elevation, elevation, 1e-9) << what << " " << i;
    }
}

// The test kinds on the road. The fixture's assembly holds its lane "Полоса" (crown at 0, edge
// at 3.5, -2 %, link "Top"); a ditch "Кювет" hangs on the lane's edge: hinge (3.5, -0.07),
// DitchIn (4.5, -1.07), DitchOut (5.5, -1.07), Daylight (6.5, -0.07), links "Slope", "Bottom",
// "Slope". The corridor data (outside the drawing) holds one interval per call of addInterval.
class SurfaceLinesTest : public RedSectionRoadTest
{
protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
        // The fixture's line at 50 with its section, computed.
        withSection([](VdDbRedSection& s) { s.calculate(); });
        renew();
    }

    // A new corridor data without intervals, with one surface description.
    void renew()
    {
        description = nullptr;
        data = std::make_unique<VdDbCorridorData>(alignmentId, 0);
        description = data->surfaceDescriptionAt(data->createSurfaceDescription());
    }
    void TearDown() override
    {
        description = nullptr;
        data.reset();
        RedSectionRoadTest::TearDown();
    }

    // A sample line at the station with a computed design section of the assembly.
    AcDbObjectId addComputedSection(double station, const AcDbObjectId& assembly)
    {
        const AcDbObjectId id = addSection(addSampleLine(station));
        withSection(
            id,
            [&](VdDbRedSection& s) {
                if (assembly != assemblyId)
                    s.setAssemblyId(assembly, 1);
                s.calculate();
            },
            AcDb::kForWrite);
        return id;
    }

    // An interval over [start, end] without steps or geometry points (its implicit stations are
    // its ends and the additional ones), covered by the description with the flag.
    VdRsCorridorInterval* addInterval(double start, double end, int implicitFlag,
                                      const std::vector<double>& additional = {})
    {
        VdRsCorridorInterval* interval = data->appendInterval();
        EXPECT_NE(interval, nullptr);
        if (interval == nullptr)
            return nullptr;
        interval->setStationStart(start);
        interval->setStationEnd(end);
        VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
        // The road is one tangent with one grade: only the tangent step would add stations.
        sampling.setTangentStep(0.0);
        sampling.setUsePlanGeomPoints(0);
        sampling.setUseProfileGeomPoints(0);
        for (double station : additional)
            EXPECT_GE(sampling.addAdditionalStaion(station, L""), 0) << station;
        description->addInterval(static_cast<int>(interval->number()), implicitFlag);
        return interval;
    }

    void select(std::initializer_list<const wchar_t*> linkCodes, std::initializer_list<const wchar_t*> pointCodes)
    {
        description->removeAllCodes();
        for (const wchar_t* code : linkCodes)
            description->appendCode(VdCrSelectedCode(code, VdCrSelectedCode::kCodeLink));
        for (const wchar_t* code : pointCodes)
            description->appendCode(VdCrSelectedCode(code, VdCrSelectedCode::kCodePoint));
    }

    void create(Lines& made) const { description->createCharacteristicLines(made.lines); }

    std::unique_ptr<VdDbCorridorData> data;
    VdRsCorridorSurfaceDescription* description = nullptr;
};

// Sections at 50 and 150 (no implicit stations): the link "Top" gives a line through its starts
// (the crown) and one through its ends (the lane's edge), in that order; each coded point that
// no selected link spans gives a line, in offset order. The result's earlier arrays are not
// deleted by the call (the caller still owns them).
TEST_F(SurfaceLinesTest, TwoPointLinesPerLinkEndAndPerCodedPoint)
{
    addComputedSection(150.0, assemblyId);
    addInterval(50.0, 150.0, 0);
    select({L"Top"}, {L"DitchIn", L"Daylight", L"Crown"});

    Lines made;
    auto kept = std::make_unique<Line>();
    made.lines.append(kept.get());
    create(made);
    ASSERT_EQ(made.count(), 4);
    EXPECT_FALSE(made.lines.contains(kept.get()));
    expectLine(made[0], {50.0, 150.0}, 0.0, 0.0, "crown");
    expectLine(made[1], {50.0, 150.0}, 3.5, -0.07, "edge");
    expectLine(made[2], {50.0, 150.0}, 4.5, -1.07, "DitchIn");
    expectLine(made[3], {50.0, 150.0}, 6.5, -0.07, "Daylight");

    // Codes are compared without regard to case; a code of neither kind selects nothing.
    description->removeAllCodes();
    description->appendCode(VdCrSelectedCode(L"daylight", VdCrSelectedCode::kCodePoint));
    VdCrSelectedCode other(L"Top", VdCrSelectedCode::kCodePoint);
    other.codeType = 7;
    description->appendCode(other);
    Lines again;
    create(again);
    ASSERT_EQ(again.count(), 1);
    expectLine(again[0], {50.0, 150.0}, 6.5, -0.07, "daylight");
}

// With fewer than two design sections the result is left as it was; a design section that
// does not open (erased) is passed over; a section whose sample line does not open too.
TEST_F(SurfaceLinesTest, SectionsThatAreMissingOrDoNotOpenArePassedOver)
{
    select({L"Top"}, {});
    addInterval(50.0, 150.0, 0);
    {
        Lines made;
        auto kept = std::make_unique<Line>();
        made.lines.append(kept.get());
        create(made);
        ASSERT_EQ(made.count(), 1);
        EXPECT_EQ(made.lines[0], kept.get());
        made.lines.removeAll();
    }

    const AcDbObjectId middle = addComputedSection(100.0, assemblyId);
    const AcDbObjectId last = addComputedSection(150.0, assemblyId);
    ASSERT_EQ(vdcrEraseEntity(middle), 1);
    Lines made;
    create(made);
    ASSERT_EQ(made.count(), 2);
    expectLine(made[0], {50.0, 150.0}, 0.0, 0.0, "crown");
    expectLine(made[1], {50.0, 150.0}, 3.5, -0.07, "edge");

    // The last section's sample line names another line now, one that is erased: the last
    // section is passed over and one section is left, which starts lines of one point.
    AcDbObjectId lastLine;
    withSection(last, [&](VdDbRedSection& s) { lastLine = s.sampleLineId(); }, AcDb::kForRead);
    const AcDbObjectId gone = addSampleLine(190.0);
    ASSERT_EQ(vdcrEraseEntity(gone), 1);
    withSection(last, [&](VdDbRedSection& s) { s.setSampleLineId(gone); }, AcDb::kForWrite);
    Lines single;
    create(single);
    ASSERT_EQ(single.count(), 2);
    expectLine(single[0], {50.0}, 0.0, 0.0, "crown alone");
    expectLine(single[1], {50.0}, 3.5, -0.07, "edge alone");
    withSection(last, [&](VdDbRedSection& s) { s.setSampleLineId(lastLine); }, AcDb::kForWrite);
}

// The ditch's links share their ends ("Slope", "Bottom", "Slope"): in every section the end of
// one link is the start of the next, so one line runs through the shared points; the start
// lines that the shared step made unnecessary keep the one point they were started with.
TEST_F(SurfaceLinesTest, LinksSharingAPointGiveOneLine)
{
    addComputedSection(100.0, assemblyId);
    addComputedSection(150.0, assemblyId);
    addInterval(50.0, 150.0, 0);
    select({L"Slope", L"Bottom"}, {});

    Lines made;
    create(made);
    // Per ditch point one line through the three sections.
    const struct
    {
        double offset, elevation;
        const char* what;
    } shared[] = {{3.5, -0.07, "hinge"}, {4.5, -1.07, "DitchIn"}, {5.5, -1.07, "DitchOut"}, {6.5, -0.07, "Daylight"}};
    for (const auto& point : shared)
    {
        int through = 0;
        for (const Line* line : made.lines)
        {
            if (line->length() != 3)
                continue;
            const SectionPoint first = sectionPointOf((*line)[0]);
            if (std::fabs(first.offset - point.offset) > 1e-9)
                continue;
            ++through;
            expectLine(*line, {50.0, 100.0, 150.0}, point.offset, point.elevation, point.what);
        }
        EXPECT_EQ(through, 1) << point.what;
    }
    EXPECT_EQ(made.ofSize(3), 4);
    // No two lines make the same step.
    for (int i = 0; i < made.count(); ++i)
        for (int j = i + 1; j < made.count(); ++j)
            for (int a = 0; a + 1 < made[i].length(); ++a)
                for (int b = 0; b + 1 < made[j].length(); ++b)
                    EXPECT_FALSE(made[i][a].isEqualTo(made[j][b]) && made[i][a + 1].isEqualTo(made[j][b + 1]))
                        << i << " " << j;
    // The rest are the start lines of "Bottom" and of the second "Slope", of one point each.
    EXPECT_EQ(made.ofSize(1), made.count() - 4);
    EXPECT_GE(made.ofSize(1), 2);
}

// Implicit stations of a flagged interval add points between the design sections (at 50, 100
// and 150: one per station, in order, those equal to a section's station adding none) and
// beyond the last design section; an interval without the flag adds none. A section at the end
// of an interval whose successor has implicit stations beyond that end keeps its point, also
// when it is the last section (the successor's stations follow it).
TEST_F(SurfaceLinesTest, ImplicitStationsAddPoints)
{
    addComputedSection(100.0, assemblyId);
    addComputedSection(150.0, assemblyId);
    struct Interval
    {
        double start, end;
        int flag;
        std::vector<double> additional;
    };
    const struct
    {
        std::vector<Interval> intervals;
        std::vector<double> stations;
    } cases[] = {
        {{{50.0, 150.0, 0, {75.0, 120.0}}}, {50.0, 100.0, 150.0}},
        {{{50.0, 150.0, 1, {75.0, 120.0}}}, {50.0, 75.0, 100.0, 120.0, 150.0}},
        {{{50.0, 150.0, 1, {50.0 + 1e-12, 100.0 - 1e-12}}}, {50.0, 100.0, 150.0}},
        {{{50.0, 190.0, 1, {100.0, 170.0}}}, {50.0, 100.0, 150.0, 170.0, 190.0}},
        {{{50.0, 100.0, 0, {}}, {100.0, 150.0, 1, {125.0}}}, {50.0, 100.0, 125.0, 150.0}},
        {{{50.0, 100.0, 1, {75.0}}, {100.0, 150.0, 1, {125.0}}}, {50.0, 75.0, 100.0, 125.0, 150.0}},
        {{{50.0, 150.0, 0, {}}, {150.0, 190.0, 1, {170.0}}}, {50.0, 100.0, 150.0, 170.0, 190.0}},
    };
    for (const auto& c : cases)
    {
        renew();
        select({L"Top"}, {L"Daylight"});
        for (const Interval& interval : c.intervals)
            addInterval(interval.start, interval.end, interval.flag, interval.additional);
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), 3) << c.stations.size();
        expectLine(made[0], c.stations, 0.0, 0.0, "crown");
        expectLine(made[1], c.stations, 3.5, -0.07, "edge");
        expectLine(made[2], c.stations, 6.5, -0.07, "Daylight");
    }
}

// Intervals [50, 100] (no implicit stations) and [100, 150] (flagged, station 125, no
// interpolation); the lane at 150 is 5.5 wide, elsewhere 3.5. Once the walk is past 100 the
// imaginary section at 125 copies the section ahead (150), whether the section at 100 is an
// imaginary one or a design section standing at the shared end (the first interval's last).
TEST_F(SurfaceLinesTest, PastAnIntervalEndImaginarySectionsCopyTheSectionAhead)
{
    const AcDbObjectId last = addComputedSection(150.0, assemblyId);
    withSection(
        last,
        [&](VdDbRedSection& s) {
            ASSERT_TRUE(redefineSectionDouble(s, laneId, L"w", 5.5));
            s.calculate();
        },
        AcDb::kForWrite);
    for (const bool sectionAtTheEnd : {false, true})
    {
        SCOPED_TRACE(sectionAtTheEnd);
        if (sectionAtTheEnd)
            addComputedSection(100.0, assemblyId);
        renew();
        select({L"Top"}, {});
        addInterval(50.0, 100.0, 0)->intervalSampleData().setInterpolate(0);
        addInterval(100.0, 150.0, 1, {125.0})->intervalSampleData().setInterpolate(0);
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), 2);
        expectLine(made[0], {50.0, 100.0, 125.0, 150.0}, 0.0, 0.0, "crown");
        const double stations[] = {50.0, 100.0, 125.0, 150.0};
        const double widths[] = {3.5, 3.5, 5.5, 5.5};
        ASSERT_EQ(made[1].length(), 4);
        for (int i = 0; i < 4; ++i)
        {
            const SectionPoint found = sectionPointOf(made[1][i]);
            EXPECT_NEAR(found.station, stations[i], 1e-9) << i;
            EXPECT_NEAR(found.offset, widths[i], 1e-9) << i;
            EXPECT_NEAR(found.elevation, -0.02 * widths[i], 1e-9) << i;
        }
    }
}

// An imaginary section that cannot be computed (the profile of the design section ahead does
// not open) is not made: the lines get no point at its station, rather than the points of the
// section it was copied from. Interval [40, 150], flagged, station 100; sections at 50 and 150.
TEST_F(SurfaceLinesTest, ImaginarySectionsThatCannotBeComputedAreNotMade)
{
    const AcDbObjectId last = addComputedSection(150.0, assemblyId);
    const struct
    {
        AcDbObjectId withoutProfile;
        std::vector<double> stations;
    } cases[] = {
        {AcDbObjectId::kNull, {40.0, 50.0, 100.0, 150.0}},
        {last, {40.0, 50.0, 150.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stations.size());
        if (!c.withoutProfile.isNull())
            withSection(c.withoutProfile, [](VdDbRedSection& s) { s.setProfileId(AcDbObjectId::kNull); },
                        AcDb::kForWrite);
        renew();
        select({L"Top"}, {});
        addInterval(40.0, 150.0, 1, {100.0})->intervalSampleData().setInterpolate(0);
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), 2);
        expectLine(made[0], c.stations, 0.0, 0.0, "crown");
        expectLine(made[1], c.stations, 3.5, -0.07, "edge");
        if (!c.withoutProfile.isNull())
            withSection(c.withoutProfile, [&](VdDbRedSection& s) { s.setProfileId(profileId); }, AcDb::kForWrite);
    }
}

// The design section at 150, the last of the list, cannot be taken (erased): the implicit
// stations beyond the section at 100 (170, 190) still add points, as after a last section.
// So they do when the section at 100 is the first taken and the last of the list (the one at
// 50 erased, the line at 150 gone, interval [50, 100] without implicit stations).
TEST_F(SurfaceLinesTest, ImplicitStationsAfterSectionsPassedOverAtTheEnd)
{
    addComputedSection(100.0, assemblyId);
    const AcDbObjectId last = addComputedSection(150.0, assemblyId);
    AcDbObjectId lastLine;
    withSection(last, [&](VdDbRedSection& s) { lastLine = s.sampleLineId(); }, AcDb::kForRead);
    ASSERT_EQ(vdcrEraseEntity(last), 1);
    struct Interval
    {
        double start, end;
        int flag;
    };
    const struct
    {
        bool firstErased;
        std::vector<Interval> intervals;
        std::vector<double> stations;
    } cases[] = {
        {false, {{50.0, 190.0, 1}}, {50.0, 100.0, 170.0, 190.0}},
        {true, {{50.0, 100.0, 0}, {100.0, 190.0, 1}}, {100.0, 170.0, 190.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firstErased);
        if (c.firstErased)
        {
            ASSERT_EQ(vdcrEraseEntity(lastLine), 1);
            ASSERT_EQ(vdcrEraseEntity(section), 1);
        }
        renew();
        select({L"Top"}, {});
        for (const Interval& interval : c.intervals)
            addInterval(interval.start, interval.end, interval.flag,
                        interval.end > 170.0 ? std::vector<double>{170.0} : std::vector<double>{});
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), 2);
        expectLine(made[0], c.stations, 0.0, 0.0, "crown");
        expectLine(made[1], c.stations, 3.5, -0.07, "edge");
    }
}

// Two assemblies of the same shape whose subassemblies bear other names: lanes left (-7 to
// -3.5), right (1 to 4.5) and further right (5 to 8.5). A link of another subassembly sharing
// the selected code goes on with the line of its own place only while different-type links are
// allowed (left links take the first free line from the left, right links the last from the
// right); otherwise every section starts lines of its own.
TEST_F(SurfaceLinesTest, DifferentTypeLinksContinueOnTheirOwnSide)
{
    const auto lanes = [&](const wchar_t* assemblyName, const wchar_t* left, const wchar_t* right,
                           const wchar_t* further) {
        const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0), assemblyName);
        addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(-7.0, 0.0)), left);
        addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(1.0, 0.0)), right);
        addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(5.0, 0.0)), further);
        return assembly;
    };
    const AcDbObjectId first = lanes(L"Первая", L"Левая 1", L"Правая 1", L"Дальняя 1");
    const AcDbObjectId second = lanes(L"Вторая", L"Левая 2", L"Правая 2", L"Дальняя 2");
    addComputedSection(60.0, first);
    addComputedSection(100.0, second);
    addComputedSection(140.0, first);
    addInterval(60.0, 140.0, 0);
    select({L"Top"}, {L"Crown"});

    const struct
    {
        double offset, elevation;
    } ends[] = {{-7.0, 0.0}, {-3.5, -0.07}, {1.0, 0.0}, {4.5, -0.07}, {5.0, 0.0}, {8.5, -0.07}};
    for (int allowed : {1, 0})
    {
        description->setUseDifferentTypeLinks(allowed);
        Lines made;
        create(made);
        if (allowed != 0)
        {
            ASSERT_EQ(made.count(), 6);
            for (int i = 0; i < 6; ++i)
                expectLine(made[i], {60.0, 100.0, 140.0}, ends[i].offset, ends[i].elevation, "allowed");
        }
        else
        {
            ASSERT_EQ(made.count(), 18);
            for (int i = 0; i < 18; ++i)
                expectLine(made[i], {60.0 + 40.0 * (i / 6)}, ends[i % 6].offset, ends[i % 6].elevation, "apart");
        }
    }
}

// Two lanes over one another from the axis (the second 1 m lower), one left (-8 to -4.5) and
// one right of them (5 to 8.5): priority 0 (and any value but 1) keeps the upper of the two
// lanes' links, 1 the lower. The side: direction 1 leaves out the link lying wholly right of
// the axis, 2 the one lying wholly left of it.
TEST_F(SurfaceLinesTest, LinkPriorityAndSideChooseTheLinks)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0), L"Две полосы");
    addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0), L"Верхняя");
    addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(0.0, -1.0)), L"Нижняя");
    addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(-8.0, 0.0)), L"Левая");
    addSubassembly(L"Lane", assembly, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(5.0, 0.0)), L"Дальняя");
    {
        AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
        open->setRedSectionId(AcDbObjectId::kNull);
    }
    addComputedSection(60.0, assembly);
    addComputedSection(140.0, assembly);
    addInterval(60.0, 140.0, 0);
    select({L"Top"}, {});

    const struct
    {
        int priority, direction;
        std::vector<AcGePoint2d> ends; // offset, elevation of each line, in order
    } cases[] = {
        {0, 0, {{-8.0, 0.0}, {-4.5, -0.07}, {0.0, 0.0}, {3.5, -0.07}, {5.0, 0.0}, {8.5, -0.07}}},
        {5, 0, {{-8.0, 0.0}, {-4.5, -0.07}, {0.0, 0.0}, {3.5, -0.07}, {5.0, 0.0}, {8.5, -0.07}}},
        {1, 0, {{-8.0, 0.0}, {-4.5, -0.07}, {0.0, -1.0}, {3.5, -1.07}, {5.0, 0.0}, {8.5, -0.07}}},
        {1, 1, {{-8.0, 0.0}, {-4.5, -0.07}, {0.0, -1.0}, {3.5, -1.07}}},
        {0, 2, {{0.0, 0.0}, {3.5, -0.07}, {5.0, 0.0}, {8.5, -0.07}}},
    };
    for (const auto& c : cases)
    {
        description->setPriorityLink(static_cast<VdRsCorridorSurfaceDescription::LinkPriority>(c.priority));
        description->setDirectionType(static_cast<VdRsCorridorSurfaceDescription::DirectionType>(c.direction));
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), static_cast<int>(c.ends.size())) << c.priority << " " << c.direction;
        for (int i = 0; i < made.count(); ++i)
            expectLine(made[i], {60.0, 140.0}, c.ends[static_cast<std::size_t>(i)].x,
                       c.ends[static_cast<std::size_t>(i)].y, "priority and side");
    }
}

// A link keeps to its "side": where both subassemblies hold a changed "side" of other values the
// link does not continue the line, neither as partner nor by code; one without it does.
TEST_F(SurfaceLinesTest, LinksKeepToTheirSide)
{
    const AcDbObjectId last = addComputedSection(150.0, assemblyId);
    addInterval(50.0, 150.0, 0);
    select({L"Top"}, {});
    const auto setSide = [&](const AcDbObjectId& id, int side) {
        withSection(
            id,
            [&](VdDbRedSection& s) {
                AcArray<CString> codes;
                codes.append(L"Top");
                AcArray<VdRsCorridorLink*> links;
                s.appliedAssembly().getLinksWithCodes(codes, links);
                ASSERT_EQ(links.length(), 1);
                VdRsParamValue value;
                value.setKey(L"side");
                value.setValueBoolean(side);
                links[0]->ownerAppliedSubassembly()->addParamChanged(&value, 1);
            },
            AcDb::kForWrite);
    };
    setSide(section, 0);
    const struct
    {
        int lastSide; // -1: none
        int differentTypes;
        int lines;
    } cases[] = {{-1, 0, 2}, {0, 0, 2}, {1, 0, 4}, {1, 1, 4}};
    for (const auto& c : cases)
    {
        if (c.lastSide >= 0)
            setSide(last, c.lastSide);
        description->setUseDifferentTypeLinks(c.differentTypes);
        Lines made;
        create(made);
        ASSERT_EQ(made.count(), c.lines) << c.lastSide << " " << c.differentTypes;
        EXPECT_EQ(made.ofSize(c.lines == 2 ? 2 : 1), c.lines);
    }
}

// The corridor data in the drawing, open for read as outside commands hold it: the lines come
// without an open-mode complaint and the entity is not marked modified. An interval number the
// corridor data no longer holds is left out (its end and stations with it).
TEST_F(SurfaceLinesTest, CorridorDataOpenForReadAndNumbersNoLongerHeld)
{
    addComputedSection(150.0, assemblyId);
    auto* made = new VdDbCorridorData(alignmentId, 0);
    const AcDbObjectId dataId = addToModelSpace(made);
    {
        AcDbObjectPointer<VdDbCorridorData> open(dataId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        description = nullptr;
        data.reset();
        VdRsCorridorSurfaceDescription* own = open->surfaceDescriptionAt(open->createSurfaceDescription());
        for (const auto& [start, end] : {std::pair{50.0, 150.0}, std::pair{160.0, 190.0}})
        {
            VdRsCorridorInterval* interval = open->appendInterval();
            ASSERT_NE(interval, nullptr);
            interval->setStationStart(start);
            interval->setStationEnd(end);
            interval->intervalSampleData().setTangentStep(0.0);
            EXPECT_GE(interval->intervalSampleData().addAdditionalStaion(start + 10.0, L""), 0);
            own->addInterval(static_cast<int>(interval->number()), 1);
        }
        own->appendCode(VdCrSelectedCode(L"Top", VdCrSelectedCode::kCodeLink));
        open->removeIntervalAt(1);
        ASSERT_EQ(own->intervalCount(), 2);
    }
    const AbortRecorder aborts;
    AcDbObjectPointer<VdDbCorridorData> open(dataId, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    const VdDbCorridorData& read = *open.object();
    Lines lines;
    read.surfaceDescriptionAt(0)->createCharacteristicLines(lines.lines);
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_FALSE(read.isModified());
    ASSERT_EQ(lines.count(), 2);
    expectLine(lines[0], {50.0, 60.0, 150.0}, 0.0, 0.0, "crown");
    expectLine(lines[1], {50.0, 60.0, 150.0}, 3.5, -0.07, "edge");
}

// The step tests on hand-made maps. Uniqueness: a line of any current map whose last step runs
// from the line's last point to the new point makes the step already (an empty line is always
// unique). A new line starts when the line's last two points end a current start line of more
// than two points or a current end line of more than one; point lines do not count.
class LineStepProbe : public VdRsCorridorSurfaceDescription
{
public:
    using VdRsCorridorSurfaceDescription::isSampleLineUnique;
    using VdRsCorridorSurfaceDescription::LineMap;
    using VdRsCorridorSurfaceDescription::startNewSampleLine;
};

TEST(SurfaceLineSteps, UniqueStepsAndNewLines)
{
    const AcGePoint3d a(0, 0, 0), b(1, 0, 0), c(2, 0, 0), d(3, 0, 0);
    Line empty, one, ab, abc, cab, abNear;
    one.append(a);
    for (const AcGePoint3d& p : {a, b})
        ab.append(p);
    for (const AcGePoint3d& p : {a, b, c})
        abc.append(p);
    for (const AcGePoint3d& p : {c, a, b})
        cab.append(p);
    abNear.append(a);
    abNear.append(AcGePoint3d(1.0 + 1e-12, 0, 0));
    enum Map
    {
        kStarts,
        kEnds,
        kPoints
    };
    const struct
    {
        Map map;
        Line* held;
        const Line* line;
        AcGePoint3d point;
        int unique, startNew;
    } cases[] = {
        {kEnds, &ab, &empty, b, 1, 0},   // an empty line
        {kEnds, &ab, &one, b, 0, 0},     // [a] stepping to b: made by ab; one point: no new line
        {kPoints, &abNear, &one, b, 0, 0}, // equal within tolerance, in any map
        {kStarts, &ab, &one, c, 1, 0},   // another step
        {kEnds, &ab, &abc, d, 1, 0},     // abc ends b-c, ab does not
        {kEnds, &cab, &ab, c, 1, 1},     // an end line of three ending a-b
        {kEnds, &ab, &ab, c, 1, 1},      // of two (more than one) too
        {kStarts, &cab, &ab, c, 1, 1},   // a start line of three
        {kStarts, &ab, &ab, c, 1, 0},    // of two: not more than two
        {kPoints, &cab, &ab, c, 1, 0},   // point lines are not examined
    };
    for (const auto& k : cases)
    {
        const auto at = &k - cases;
        LineStepProbe::LineMap maps[3];
        maps[k.map][4] = k.held;
        Line* made = nullptr;
        EXPECT_EQ(LineStepProbe::isSampleLineUnique(maps[0], maps[1], maps[2], k.line, k.point, made), k.unique)
            << at;
        EXPECT_EQ(made, k.unique == 0 ? k.held : nullptr) << at;
        made = nullptr;
        EXPECT_EQ(LineStepProbe::startNewSampleLine(maps[0], maps[1], maps[2], k.line, k.point, made), k.startNew)
            << at;
        EXPECT_EQ(made, k.startNew == 1 ? k.held : nullptr) << at;
    }
}

// A subassembly whose kind is no longer registered matches by its name and element number:
// the lines go on as before, nothing breaks.
TEST_F(SurfaceLinesTest, UnregisteredKindsMatchByNameAndNumber)
{
    addComputedSection(150.0, assemblyId);
    addInterval(50.0, 150.0, 0);
    select({L"Top"}, {L"Daylight"});
    description->setUseDifferentTypeLinks(0);
    vdcrUnregisterSubassemblyBaseClasses();
    Lines made;
    create(made);
    ASSERT_EQ(made.count(), 3);
    expectLine(made[0], {50.0, 150.0}, 0.0, 0.0, "crown");
    expectLine(made[1], {50.0, 150.0}, 3.5, -0.07, "edge");
    expectLine(made[2], {50.0, 150.0}, 6.5, -0.07, "Daylight");
}
} // namespace
} // namespace vdRsCorridorSurfaceDescriptionLinesTest
