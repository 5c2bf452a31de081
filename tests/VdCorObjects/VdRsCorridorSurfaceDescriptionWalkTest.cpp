// Lines by link codes and the corridor outline of a surface description, on a road at 30
// degrees whose corridor data covers [0, 100] (interval 1) and [100, 200] (interval 2) with
// sample lines at 20, 50, 80 and 150: one line per section visited, imaginary sections at the
// implicit stations (interpolated or copied, handed to the next interval at an interval end),
// link priority and side, the outline by boundary type with and without the added ends, and
// what is passed over (a design section without its sample line, the sections after a frozen
// one, covered numbers the corridor data no longer holds). Every point is checked against the
// section frame computed by hand: the road point at the station, `offset` to the right of
// travel, at the design profile's elevation (100 + station / 20) plus the section elevation.

#include "RedSectionRoadTest.h"
#include "RedefinedSectionValue.h"

#include "VdCrSelectedCode.h"
#include "VdDbCorridorData.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "vdcrFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbObjectReactor.h"

#include <cmath>
#include <utility>
#include <vector>

namespace vdRsCorridorSurfaceDescriptionWalkTest
{
namespace
{
// A section point as (offset, elevation).
struct SectionPoint
{
    double offset, elevation;
};

// What one call returned, as plain vectors.
using Line = std::vector<AcGePoint3d>;

// The settings of a surface description for one case.
struct Description
{
    // (interval position in the corridor data, implicit-stations flag)
    std::vector<std::pair<int, int>> intervals{{0, 0}};
    std::vector<VdCrSelectedCode> codes;
    int boundary = 0;
    int direction = 0;
    int priority = 0;
};

VdCrSelectedCode linkCode(const wchar_t* code)
{
    return VdCrSelectedCode(code, VdCrSelectedCode::kCodeLink);
}
VdCrSelectedCode pointCode(const wchar_t* code)
{
    return VdCrSelectedCode(code, VdCrSelectedCode::kCodePoint);
}

// Keeps the object open for write from the given close of the object it watches on (so that
// nothing after that moment of a computation can open it for read), and counts the closes.
class HoldOpenFromClose : public AcDbObjectReactor
{
public:
    HoldOpenFromClose(const AcDbObjectId& held, int fromClose) : m_heldId(held), m_fromClose(fromClose) {}
    ~HoldOpenFromClose() override { release(); }

    void objectClosed(const AcDbObjectId) override
    {
        if (++closes == m_fromClose && m_held == nullptr)
        {
            EXPECT_EQ(acdbOpenObject(m_held, m_heldId, AcDb::kForWrite), Acad::eOk);
        }
    }
    void release()
    {
        if (m_held != nullptr)
            m_held->cancel();
        m_held = nullptr;
    }

    int closes = 0;

private:
    AcDbObjectId m_heldId;
    int m_fromClose;
    AcDbObject* m_held = nullptr;
};

class SurfaceWalkTest : public RedSectionRoadTest
{
protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        // A lane to the left (edge at (-3.5, -0.07)) and a steep one to the right (edge at
        // (3.5, 0.35)) beside the fixture's "Lane" (edge at (3.5, -0.07)). The two lanes of
        // bothSides stand 1 m off the axis: crowns at -1 and 1, edges at -4.5 and 4.5.
        vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"LeftLane", -3.5, 0.02));
        vdcrRegisterSubassemblyBaseClass(new TestLaneKind(L"HighLane", 3.5, 0.1));
        const VdDbSubassembly::BasePointLink atBase = link(AcDbObjectId::kNull, 0, 0);
        bothSides = addAssembly(AcGePoint2d(20.0, 0.0), L"Две полосы");
        addSubassembly(L"LeftLane", bothSides, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(-1.0, 0.0)),
                       L"Левая");
        addSubassembly(L"Lane", bothSides, link(AcDbObjectId::kNull, 0, 0, AcGeVector2d(1.0, 0.0)), L"Правая");
        overlapping = addAssembly(AcGePoint2d(40.0, 0.0), L"Две полосы справа");
        addSubassembly(L"Lane", overlapping, atBase, L"Нижняя");
        addSubassembly(L"HighLane", overlapping, atBase, L"Верхняя");
        // Both lanes and a ditch at the right edge: hinge (3.5, -0.07), bottom (4.5, -1.07) to
        // (5.5, -1.07), daylight (6.5, -0.07).
        full = addAssembly(AcGePoint2d(60.0, 0.0), L"Полосы и кювет");
        addSubassembly(L"LeftLane", full, atBase, L"Левая");
        const AcDbObjectId right = addSubassembly(L"Lane", full, atBase, L"Правая");
        addSubassembly(L"Ditch", full, link(right, 1, 0), L"Кювет");

        lines = {addSampleLine(20.0), lineId, addSampleLine(80.0), addSampleLine(150.0)};
        auto* made = new VdDbCorridorData(alignmentId, 0);
        made->setProfileId(profileId);
        dataId = addToModelSpace(made);
        // Intervals [0, 100] and [100, 200], sampled at their ends and additional stations only.
        withData([&](VdDbCorridorData& d) {
            for (double end : {100.0, 200.0})
            {
                VdRsCorridorInterval* interval = d.appendInterval();
                ASSERT_NE(interval, nullptr);
                interval->setStationEnd(end);
                VdRsCorridorIntervalSampleData& sampling = interval->intervalSampleData();
                sampling.setTangentStep(0.0);
                sampling.setUsePlanGeomPoints(0);
                sampling.setUseProfileGeomPoints(0);
            }
        });
        useAssemblies(assemblyId, assemblyId);
    }

    template <class Action> void withData(Action action, AcDb::OpenMode mode = AcDb::kForWrite)
    {
        AcDbObjectPointer<VdDbCorridorData> open(dataId, mode);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        action(*open.object());
    }

    // The intervals apply the assemblies; the design sections are made (or recomputed) at
    // every sample line.
    void useAssemblies(const AcDbObjectId& first, const AcDbObjectId& second)
    {
        withData([&](VdDbCorridorData& d) {
            d.intervalAt(0)->setAssemblyId(first);
            d.intervalAt(1)->setAssemblyId(second);
            d.updateRedSections();
        });
    }

    void addStations(int position, std::initializer_list<double> stations)
    {
        withData([&](VdDbCorridorData& d) {
            for (double station : stations)
                EXPECT_GE(d.intervalAt(position)->intervalSampleData().addAdditionalStaion(station, L""), 0);
        });
    }

    AcDbObjectId sectionAt(const AcDbObjectId& line)
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open.openStatus() == Acad::eOk ? open->redSectionId() : AcDbObjectId::kNull;
    }

    // A new surface description of the corridor data with the settings; its position.
    int describe(const Description& settings)
    {
        int index = -1;
        withData([&](VdDbCorridorData& d) {
            index = d.createSurfaceDescription();
            VdRsCorridorSurfaceDescription* s = d.surfaceDescriptionAt(index);
            for (const auto& [position, flag] : settings.intervals)
                s->addInterval(static_cast<int>(d.intervalAt(position)->number()), flag);
            for (const VdCrSelectedCode& code : settings.codes)
                s->appendCode(code);
            s->setBoundaryType(static_cast<VdRsCorridorSurfaceDescription::BoundaryType>(settings.boundary));
            s->setDirectionType(static_cast<VdRsCorridorSurfaceDescription::DirectionType>(settings.direction));
            s->setPriorityLink(static_cast<VdRsCorridorSurfaceDescription::LinkPriority>(settings.priority));
        });
        return index;
    }

    // The lines by link codes of the description, the corridor data open for read.
    std::vector<Line> linesOf(int index)
    {
        std::vector<Line> found;
        withData(
            [&](const VdDbCorridorData& d) {
                AcArray<AcArray<AcGePoint3d>*> made;
                d.surfaceDescriptionAt(index)->createLinesByLinkCodes(made);
                for (AcArray<AcGePoint3d>* line : made)
                {
                    found.emplace_back(line->begin(), line->end());
                    delete line;
                }
            },
            AcDb::kForRead);
        return found;
    }

    struct Contour
    {
        Line greatest, least;
    };
    Contour contourOf(int index, int addEnds)
    {
        Contour found;
        withData(
            [&](const VdDbCorridorData& d) {
                AcArray<AcGePoint3d> greatest, least;
                d.surfaceDescriptionAt(index)->getCorridorContour(greatest, least, addEnds);
                found.greatest.assign(greatest.begin(), greatest.end());
                found.least.assign(least.begin(), least.end());
            },
            AcDb::kForRead);
        return found;
    }

    // The drawing point of a section point at the station, by hand.
    static AcGePoint3d drawn(double station, SectionPoint point)
    {
        const AcGePoint2d plan = kStart + kAlong * station + kRight * point.offset;
        return AcGePoint3d(plan.x, plan.y, 100.0 + station / 20.0 + point.elevation);
    }

    static void expectLine(const Line& found, double station, const std::vector<SectionPoint>& expected)
    {
        ASSERT_EQ(found.size(), expected.size()) << "station " << station;
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(found[i].isEqualTo(drawn(station, expected[i]), tolerance(1e-9)))
                << "station " << station << ", point " << i << ": " << found[i].x << ", " << found[i].y << ", "
                << found[i].z;
    }

    static void expectOutline(const Line& found, const std::vector<std::pair<double, SectionPoint>>& expected)
    {
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(found[i].isEqualTo(drawn(expected[i].first, expected[i].second), tolerance(1e-9)))
                << "point " << i << " (station " << expected[i].first << ")";
    }

    // The lane's edge at the width (grade -2 % away from the axis).
    static SectionPoint edge(double width) { return {width, -0.02 * std::fabs(width)}; }

    // The fixture's lane at the line's design section takes the width as a changed parameter.
    void widenLane(const AcDbObjectId& line, double width)
    {
        withSection(
            sectionAt(line),
            [&](VdDbRedSection& s) {
                ASSERT_TRUE(redefineSectionDouble(s, laneId, L"w", width));
                s.calculate();
            },
            AcDb::kForWrite);
    }

    AcDbObjectId bothSides, overlapping, full, dataId;
    // Sample lines at 20, 50, 80 (interval 1) and 150 (interval 2).
    std::vector<AcDbObjectId> lines;
};

// The sections at 20, 50 and 80 of interval 1 (no implicit stations): one line each, across the
// coded links in offset order, the ends of links that meet given twice; an empty line where
// no link is coded; a line already in the result stays.
TEST_F(SurfaceWalkTest, OneLinePerSectionAcrossTheCodedLinks)
{
    const SectionPoint crown{0.0, 0.0}, left = edge(-3.5), right = edge(3.5), high{3.5, 0.35};
    const SectionPoint leftCrown{-1.0, 0.0}, leftEdge{-4.5, -0.07}, rightCrown{1.0, 0.0}, rightEdge{4.5, -0.07};
    struct Case
    {
        const char* what;
        AcDbObjectId assembly;
        Description settings;
        std::vector<SectionPoint> expected;
    };
    const Case cases[] = {
        {"lanes meeting at the crown", full, {{{0, 0}}, {linkCode(L"Top")}}, {left, crown, crown, right}},
        {"both sides", bothSides, {{{0, 0}}, {linkCode(L"Top")}}, {leftEdge, leftCrown, rightCrown, rightEdge}},
        {"left side only", bothSides, {{{0, 0}}, {linkCode(L"Top")}, 0, 1}, {leftEdge, leftCrown}},
        {"right side only", bothSides, {{{0, 0}}, {linkCode(L"Top")}, 0, 2}, {rightCrown, rightEdge}},
        {"upper link wins", overlapping, {{{0, 0}}, {linkCode(L"Top")}, 0, 0, 0}, {crown, high}},
        {"lower link wins", overlapping, {{{0, 0}}, {linkCode(L"TOP")}, 0, 0, 1}, {crown, right}},
        {"any other priority: lower", overlapping, {{{0, 0}}, {linkCode(L"Top")}, 0, 0, 2}, {crown, right}},
        {"ditch links in a chain",
         full,
         {{{0, 0}}, {linkCode(L"Slope"), linkCode(L"Bottom")}},
         {right, {4.5, -1.07}, {4.5, -1.07}, {5.5, -1.07}, {5.5, -1.07}, {6.5, -0.07}}},
        {"no coded link", full, {{{0, 0}}, {linkCode(L"Curb")}}, {}},
        {"point codes select no link", full, {{{0, 0}}, {pointCode(L"Top"), pointCode(L"Crown")}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        useAssemblies(c.assembly, c.assembly);
        const int index = describe(c.settings);
        std::vector<Line> found;
        withData(
            [&](const VdDbCorridorData& d) {
                AcArray<AcArray<AcGePoint3d>*> made;
                auto* kept = new AcArray<AcGePoint3d>;
                kept->append(AcGePoint3d(1.0, 2.0, 3.0));
                made.append(kept);
                d.surfaceDescriptionAt(index)->createLinesByLinkCodes(made);
                ASSERT_GE(made.length(), 1);
                EXPECT_EQ(made[0], kept);
                EXPECT_EQ(kept->length(), 1);
                for (int i = 1; i < made.length(); ++i)
                    found.emplace_back(made[i]->begin(), made[i]->end());
                for (AcArray<AcGePoint3d>* line : made)
                    delete line;
            },
            AcDb::kForRead);
        ASSERT_EQ(found.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            expectLine(found[i], std::vector<double>{20.0, 50.0, 80.0}[i], c.expected);
    }
}

// Interval 1 with its implicit stations (its ends and 35, 65): sections at 0 and 100 copied
// from the nearest design section, those at 35 and 65 between two of them. The lane at 50 is
// 5.5 wide, elsewhere 3.5: interpolated sections take the width at their place, otherwise the
// design section before them is copied (at 65 the one at 50).
TEST_F(SurfaceWalkTest, ImaginarySectionsAtTheImplicitStationsAreInterpolatedOrCopied)
{
    addStations(0, {35.0, 65.0});
    widenLane(lines[1], 5.5);
    const std::vector<double> stations{0.0, 20.0, 35.0, 50.0, 65.0, 80.0, 100.0};
    struct Case
    {
        int interpolate;
        std::vector<double> widths;
    };
    for (const Case& c : {Case{1, {3.5, 3.5, 4.5, 5.5, 4.5, 3.5, 3.5}}, Case{0, {3.5, 3.5, 3.5, 5.5, 5.5, 3.5, 3.5}}})
    {
        SCOPED_TRACE(c.interpolate);
        withData([&](VdDbCorridorData& d) { d.intervalAt(0)->intervalSampleData().setInterpolate(c.interpolate); });
        const std::vector<Line> found = linesOf(describe({{{0, 1}}, {linkCode(L"Top")}}));
        ASSERT_EQ(found.size(), stations.size());
        for (std::size_t i = 0; i < stations.size(); ++i)
            expectLine(found[i], stations[i], {{0.0, 0.0}, edge(c.widths[i])});
    }
}

// Interval 1 applies one lane, interval 2 both lanes, each with implicit stations (interval 2
// also at 120). The section at 100 ends interval 1 and copies the one at 80; once the walk is
// past 100, the sections of interval 2 (at 120, and at 200 beyond the last line) copy the
// design section at 150, which is handled as well.
TEST_F(SurfaceWalkTest, PastAnIntervalEndImaginarySectionsCopyTheNextIntervalsSection)
{
    useAssemblies(assemblyId, bothSides);
    addStations(1, {120.0});
    const std::vector<SectionPoint> one{{0.0, 0.0}, edge(3.5)};
    const std::vector<SectionPoint> two{{-4.5, -0.07}, {-1.0, 0.0}, {1.0, 0.0}, {4.5, -0.07}};
    const std::vector<std::pair<double, std::vector<SectionPoint>>> expected{
        {0.0, one}, {20.0, one}, {50.0, one}, {80.0, one}, {100.0, one}, {120.0, two}, {150.0, two}, {200.0, two}};
    const std::vector<Line> found = linesOf(describe({{{0, 1}, {1, 1}}, {linkCode(L"Top")}}));
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectLine(found[i], expected[i].first, expected[i].second);
}

// Both intervals apply one lane, without interpolation; interval 2 has its implicit stations
// (100, 120, 200) and its design section at 150 a lane 5.5 wide. Once the walk is past 100 the
// imaginary sections of interval 2 (120, and 200 beyond the last line) copy the section at 150,
// whether 100 is an imaginary section (a copy of the one at 80) or a design section standing
// at the shared end, which is interval 1's last and is handled as itself.
TEST_F(SurfaceWalkTest, ASectionAtTheSharedEndIsItsIntervalsLast)
{
    addStations(1, {120.0});
    withData([](VdDbCorridorData& d) {
        for (int i = 0; i < 2; ++i)
            d.intervalAt(i)->intervalSampleData().setInterpolate(0);
    });
    const std::vector<double> stations{20.0, 50.0, 80.0, 100.0, 120.0, 150.0, 200.0};
    const std::vector<double> widths{3.5, 3.5, 3.5, 3.5, 5.5, 5.5, 5.5};
    for (const bool sectionAtTheEnd : {false, true})
    {
        SCOPED_TRACE(sectionAtTheEnd);
        if (sectionAtTheEnd)
        {
            addSampleLine(100.0);
            useAssemblies(assemblyId, assemblyId);
        }
        widenLane(lines[3], 5.5);
        const std::vector<Line> found = linesOf(describe({{{0, 0}, {1, 1}}, {linkCode(L"Top")}}));
        ASSERT_EQ(found.size(), stations.size());
        for (std::size_t i = 0; i < stations.size(); ++i)
            expectLine(found[i], stations[i], {{0.0, 0.0}, edge(widths[i])});
    }

    // Once the section at 150 cannot be taken (its design section erased, then its line), the
    // section at 100 is the last taken: interval 2's stations beyond it still get imaginary
    // sections, copies of it.
    for (const AcDbObjectId& erased : {sectionAt(lines[3]), lines[3]})
    {
        ASSERT_EQ(vdcrEraseEntity(erased), 1);
        const std::vector<Line> found = linesOf(describe({{{0, 0}, {1, 1}}, {linkCode(L"Top")}}));
        const std::vector<double> last{20.0, 50.0, 80.0, 100.0, 120.0, 200.0};
        ASSERT_EQ(found.size(), last.size());
        for (std::size_t i = 0; i < last.size(); ++i)
            expectLine(found[i], last[i], {{0.0, 0.0}, edge(3.5)});
    }
}

// A design section whose sample line does not open is passed over by both computations; after
// a frozen design section no imaginary section is made before the next design section (65),
// and the outline gets its point there by interpolation along the alignment.
TEST_F(SurfaceWalkTest, SectionsThatCannotBeTakenArePassedOver)
{
    {
        withSection(
            sectionAt(lines[1]), [&](VdDbRedSection& s) { VdDbRedSectionTestAccess::setSampleLineId(s, profileId); },
            AcDb::kForWrite);
        const int index = describe({{{0, 0}}, {linkCode(L"Top")}});
        const std::vector<Line> found = linesOf(index);
        ASSERT_EQ(found.size(), 2u);
        expectLine(found[0], 20.0, {{0.0, 0.0}, edge(3.5)});
        expectLine(found[1], 80.0, {{0.0, 0.0}, edge(3.5)});
        const Contour outline = contourOf(index, 0);
        expectOutline(outline.greatest, {{20.0, edge(3.5)}, {80.0, edge(3.5)}});
        expectOutline(outline.least, {{20.0, {0.0, 0.0}}, {80.0, {0.0, 0.0}}});
        withSection(
            sectionAt(lines[1]), [&](VdDbRedSection& s) { VdDbRedSectionTestAccess::setSampleLineId(s, lines[1]); },
            AcDb::kForWrite);
    }

    addStations(0, {35.0, 65.0});
    withSection(sectionAt(lines[1]), [](VdDbRedSection& s) { s.setModeCalculated(0); }, AcDb::kForWrite);
    const int index = describe({{{0, 1}}, {linkCode(L"Top")}});
    const std::vector<double> visited{0.0, 20.0, 35.0, 50.0, 80.0, 100.0};
    const std::vector<Line> found = linesOf(index);
    ASSERT_EQ(found.size(), visited.size());
    for (std::size_t i = 0; i < visited.size(); ++i)
        expectLine(found[i], visited[i], {{0.0, 0.0}, edge(3.5)});
    const Contour outline = contourOf(index, 0);
    std::vector<std::pair<double, SectionPoint>> greatest, least;
    for (double station : {0.0, 20.0, 35.0, 50.0, 65.0, 80.0, 100.0})
    {
        greatest.emplace_back(station, edge(3.5));
        least.emplace_back(station, SectionPoint{0.0, 0.0});
    }
    expectOutline(outline.greatest, greatest);
    expectOutline(outline.least, least);
}

// The outline of the sections at 20, 50, 80: the first point of greatest and of least offset,
// among every point (boundary 0, or 1 without codes) or among the coded points and coded links'
// ends on the chosen side (boundary 1).
TEST_F(SurfaceWalkTest, TheOutlineTakesTheOutermostPointsByBoundaryType)
{
    useAssemblies(full, full);
    const SectionPoint crown{0.0, 0.0}, left = edge(-3.5), right = edge(3.5), daylight{6.5, -0.07};
    struct Case
    {
        const char* what;
        Description settings;
        std::vector<SectionPoint> greatestLeast; // none when the sections give no point
    };
    const Case cases[] = {
        {"every point", {{{0, 0}}, {pointCode(L"ETW")}, 0, 1}, {daylight, left}},
        {"boundary 5 acts as 0", {{{0, 0}}, {pointCode(L"ETW")}, 5, 2}, {daylight, left}},
        {"by codes, none selected", {{{0, 0}}, {}, 1, 0}, {daylight, left}},
        {"coded points", {{{0, 0}}, {pointCode(L"etw")}, 1, 0}, {right, left}},
        {"coded links' ends", {{{0, 0}}, {linkCode(L"Bottom")}, 1, 0}, {{5.5, -1.07}, {4.5, -1.07}}},
        {"a coded point that ends a coded link",
         {{{0, 0}}, {pointCode(L"ETW"), linkCode(L"Top")}, 1, 0},
         {right, left}},
        {"right side", {{{0, 0}}, {pointCode(L"ETW"), linkCode(L"Top")}, 1, 2}, {right, crown}},
        {"left side", {{{0, 0}}, {pointCode(L"Daylight"), linkCode(L"Top")}, 1, 1}, {crown, left}},
        {"left side without a coded point there", {{{0, 0}}, {pointCode(L"Daylight")}, 1, 1}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Contour outline = contourOf(describe(c.settings), 0);
        std::vector<std::pair<double, SectionPoint>> greatest, least;
        if (!c.greatestLeast.empty())
            for (double station : {20.0, 50.0, 80.0})
            {
                greatest.emplace_back(station, c.greatestLeast[0]);
                least.emplace_back(station, c.greatestLeast[1]);
            }
        expectOutline(outline.greatest, greatest);
        expectOutline(outline.least, least);
    }
}

// Two points of the greatest offset (the edges of two lanes at 3.5): the first in the
// section's own point order is taken.
TEST_F(SurfaceWalkTest, OfEqualGreatestOffsetsTheOutlineTakesTheFirst)
{
    useAssemblies(overlapping, overlapping);
    SectionPoint first{0.0, 0.0};
    withSection(
        sectionAt(lines[0]),
        [&](VdDbRedSection& s) {
            AcArray<VdRsCorridorPoint*> points;
            s.appliedAssembly().getPoints(points);
            int atEdge = 0;
            for (const VdRsCorridorPoint* point : points)
                if (std::fabs(point->offset() - 3.5) < 1e-9 && atEdge++ == 0)
                    first = {point->offset(), point->elevation()};
            EXPECT_EQ(atEdge, 2);
        },
        AcDb::kForRead);
    const Contour outline = contourOf(describe({{{0, 0}}, {}, 0}), 0);
    expectOutline(outline.greatest, {{20.0, first}, {50.0, first}, {80.0, first}});
}

// With the added ends the outline begins at the start of the first covered interval and ends
// at the end of the last, though the design sections lie inside; with implicit stations those
// are there anyway.
TEST_F(SurfaceWalkTest, AddedEndsOpenAndCloseTheOutline)
{
    struct Case
    {
        int flag, addEnds;
        std::vector<double> stations;
    };
    const Case cases[] = {
        {0, 0, {20.0, 50.0, 80.0}},
        {0, 1, {0.0, 20.0, 50.0, 80.0, 100.0}},
        {1, 0, {0.0, 20.0, 50.0, 80.0, 100.0}},
        {1, 1, {0.0, 20.0, 50.0, 80.0, 100.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << ", ends " << c.addEnds);
        const Contour outline = contourOf(describe({{{0, c.flag}}, {}, 0}), c.addEnds);
        std::vector<std::pair<double, SectionPoint>> greatest, least;
        for (double station : c.stations)
        {
            greatest.emplace_back(station, edge(3.5));
            least.emplace_back(station, SectionPoint{0.0, 0.0});
        }
        expectOutline(outline.greatest, greatest);
        expectOutline(outline.least, least);
    }
    // Both intervals: from 0 to 200.
    const Contour both = contourOf(describe({{{0, 0}, {1, 0}}, {}, 0}), 1);
    ASSERT_FALSE(both.greatest.empty());
    EXPECT_TRUE(both.greatest.front().isEqualTo(drawn(0.0, edge(3.5)), tolerance(1e-9)));
    EXPECT_TRUE(both.greatest.back().isEqualTo(drawn(200.0, edge(3.5)), tolerance(1e-9)));
    EXPECT_EQ(both.greatest.size(), 6u);
}

// A covered number the corridor data no longer holds is left out; without intervals there is
// nothing. Both computations read the corridor data only: it is open for read throughout and
// nothing asks for a write.
TEST_F(SurfaceWalkTest, NumbersNoLongerHeldAreLeftOutAndTheCorridorDataIsOnlyRead)
{
    AbortRecorder aborts;
    const int both = describe({{{0, 1}, {1, 1}}, {linkCode(L"Top")}});
    const int none = describe({{}, {linkCode(L"Top")}});
    withData([](VdDbCorridorData& d) { d.removeIntervalAt(1); });
    const int first = describe({{{0, 1}}, {linkCode(L"Top")}});

    const std::vector<Line> expected = linesOf(first);
    EXPECT_EQ(expected.size(), 5u); // 0, 20, 50, 80, 100
    const std::vector<Line> found = linesOf(both);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], expected[i]) << i;
    const Contour outline = contourOf(both, 1);
    const Contour firstOutline = contourOf(first, 1);
    EXPECT_EQ(outline.greatest, firstOutline.greatest);
    EXPECT_EQ(outline.least, firstOutline.least);
    EXPECT_EQ(outline.greatest.size(), 5u);

    EXPECT_TRUE(linesOf(none).empty());
    const Contour nothing = contourOf(none, 1);
    EXPECT_TRUE(nothing.greatest.empty());
    EXPECT_TRUE(nothing.least.empty());
    EXPECT_TRUE(aborts.messages().empty());
}

// An alignment that cannot be opened once the sections have been walked leaves the outline as
// the walk made it (the point at 65, between the frozen section at 50 and the one at 80, is
// not added), rather than emptying it.
TEST_F(SurfaceWalkTest, AnAlignmentThatDoesNotOpenAfterTheWalkLeavesTheOutlineAsWalked)
{
    addStations(0, {35.0, 65.0});
    withSection(sectionAt(lines[1]), [](VdDbRedSection& s) { s.setModeCalculated(0); }, AcDb::kForWrite);
    const int index = describe({{{0, 1}}, {}, 0});
    const AcDbObjectId last = sectionAt(lines[2]);
    // The walk's last step closes the last design section: count its closes, then hold the
    // alignment from the last of them on.
    int closes = 0;
    {
        HoldOpenFromClose counter(alignmentId, 0);
        withSection(last, [&](VdDbRedSection& s) { s.addReactor(&counter); }, AcDb::kForRead);
        counter.closes = 0;
        EXPECT_EQ(contourOf(index, 0).greatest.size(), 7u);
        closes = counter.closes;
        withSection(last, [&](VdDbRedSection& s) { s.removeReactor(&counter); }, AcDb::kForRead);
    }
    ASSERT_GT(closes, 0);
    HoldOpenFromClose holder(alignmentId, closes);
    withSection(last, [&](VdDbRedSection& s) { s.addReactor(&holder); }, AcDb::kForRead);
    holder.closes = 0;
    const Contour outline = contourOf(index, 0);
    holder.release();
    withSection(last, [&](VdDbRedSection& s) { s.removeReactor(&holder); }, AcDb::kForRead);

    std::vector<std::pair<double, SectionPoint>> greatest, least;
    for (double station : {0.0, 20.0, 35.0, 50.0, 80.0, 100.0})
    {
        greatest.emplace_back(station, edge(3.5));
        least.emplace_back(station, SectionPoint{0.0, 0.0});
    }
    expectOutline(outline.greatest, greatest);
    expectOutline(outline.least, least);
}
} // namespace
} // namespace vdRsCorridorSurfaceDescriptionWalkTest
