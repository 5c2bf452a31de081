// Sections between sample lines: parameters interpolated from the neighbouring design sections,
// surface targets cut along a section line whose widths follow the sample lines, the section
// computed at any station; and the similarity and comparison of two design sections.
//
// The road (RedSectionRoadTest): station 50 carries the sample line and design section of the
// fixture; the lane declares "w" 3.5 and "g" -0.02. A scripted surface-section provider cuts
// named surfaces into pieces whose polylines count themselves, so that a piece left undeleted
// shows whatever the sanitizer says.

#include "AbortRecorder.h"
#include "RedSectionRoadTest.h"

#include "VdCrUtilities.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"

#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "mfc/CMapStringToString.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace vdCrUtilitiesSectionsTest
{
namespace
{
// Pieces alive: every piece the provider makes counts itself until deleted.
int g_livePieces = 0;

class CountedPolyline3d : public AcGePolyline3d
{
public:
    explicit CountedPolyline3d(const AcGePoint3dArray& points) : AcGePolyline3d(points) { ++g_livePieces; }
    ~CountedPolyline3d() override { --g_livePieces; }
};

class CountedPolyline2d : public AcGePolyline2d
{
public:
    explicit CountedPolyline2d(const AcGePoint2dArray& points) : AcGePolyline2d(points) { ++g_livePieces; }
    ~CountedPolyline2d() override { --g_livePieces; }
};

// What the provider answers for a surface: its result and its pieces, each a list of (distance
// along the section line, elevation).
struct Surface
{
    CString name;
    int answer = 1;
    std::vector<std::vector<AcGePoint2d>> pieces;
};

// One request: the surface and the ends of the section line.
struct Cut
{
    CString surface;
    AcGePoint2d start, end;
};

std::vector<Surface> g_surfaces;
std::vector<Cut> g_cuts;

int provide(const CString& name, AcGePolyline2d* line, AcArray<void*>& lines3d, AcArray<void*>& lines2d)
{
    g_cuts.push_back({name, line->fitPointAt(0), line->fitPointAt(line->numFitPoints() - 1)});
    for (const Surface& surface : g_surfaces)
    {
        if (surface.name != name)
            continue;
        for (const std::vector<AcGePoint2d>& piece : surface.pieces)
        {
            AcGePoint3dArray heights;
            AcGePoint2dArray along;
            for (const AcGePoint2d& point : piece)
            {
                heights.append(AcGePoint3d(point.x, 0.0, point.y));
                along.append(AcGePoint2d(point.x, 0.0));
            }
            lines3d.append(new CountedPolyline3d(heights));
            lines2d.append(new CountedPolyline2d(along));
        }
        return surface.answer;
    }
    return 0;
}

VdTargetSurface surfaceEntry(const wchar_t* name, int fromSurface)
{
    VdTargetSurface entry;
    entry.name = name;
    entry.fromSurface = fromSurface;
    return entry;
}

// A surface target of the key following the surfaces, in that priority order.
VdRsTarget surfaceTarget(const wchar_t* key, std::initializer_list<VdTargetSurface> surfaces)
{
    VdRsTarget target(key, L"", VdRsTarget::kTargetSurface, key);
    AcArray<VdTargetSurface> entries;
    for (const VdTargetSurface& entry : surfaces)
        entries.append(entry);
    target.setSurfaceNamesArray(entries);
    return target;
}

std::vector<AcGePoint2d> surfaceLineOf(VdRsTarget* target)
{
    std::vector<AcGePoint2d> points;
    AcGePolyline2d line;
    if (target != nullptr && target->getSurfacePoly(line) != 0)
        for (int i = 0; i < line.numFitPoints(); ++i)
            points.push_back(line.fitPointAt(i));
    return points;
}

class SectionsBetweenLinesTest : public RedSectionRoadTest
{
protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        g_surfaces.clear();
        g_cuts.clear();
        g_livePieces = 0;
        vdcrSetCorridorGetSurfaceSectionFunc(&provide);
    }
    void TearDown() override
    {
        vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
        EXPECT_EQ(g_livePieces, 0);
        RedSectionRoadTest::TearDown();
    }

    // A sample line at the station with its design section; the section's id.
    AcDbObjectId addLineAndSection(double station, AcDbObjectId* line = nullptr)
    {
        const AcDbObjectId made = addSampleLine(station);
        if (line != nullptr)
            *line = made;
        return addSection(made);
    }

    void setWidths(const AcDbObjectId& line, double left, double right)
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->setGeometryWidth(open->crossAngle(), left, right);
    }

    // Stores the value as changed in the applied subassembly.
    static void setChanged(VdRsAppliedSubassembly* applied, const wchar_t* key, double value, int redefined = 1)
    {
        ASSERT_NE(applied, nullptr);
        VdRsParamValue changed;
        changed.setKey(key);
        changed.setValueDouble(value);
        changed.setRedifined(redefined);
        applied->addParamChanged(&changed, 1);
    }

    // The changed value of the key in the lane's result of the section; NaN without one.
    double changedOf(const VdDbRedSection& s, const wchar_t* key) const
    {
        const VdRsAppliedSubassembly* applied = s.appliedAssembly().appliedSubassembly(laneId);
        const VdRsParamValue* value = applied != nullptr ? applied->changedParamByKey(key) : nullptr;
        return value != nullptr ? value->valueDouble() : std::nan("");
    }

    // A copy (in memory, as the corridor makes one between sample lines) of the section.
    std::unique_ptr<VdDbRedSection> copyOf(const AcDbObjectId& id)
    {
        std::unique_ptr<VdDbRedSection> copy;
        withSection(id, [&](VdDbRedSection& s) { copy = std::make_unique<VdDbRedSection>(s); }, AcDb::kForRead);
        return copy;
    }

    // The next section at station 150; the subassembly's own width 4.0 (the kind declares 3.5);
    // the previous section (the fixture's, at 50) changes the width to 2.0 and the string
    // "marker", the next one the grade to -0.04.
    void prepareNeighbours()
    {
        nextSection = addLineAndSection(150.0, &nextLine);
        change(laneId, [](VdDbSubassembly& s) { setChanged(s.appliedSubassembly(), L"w", 4.0, 0); });
        calculate();
        withSection(nextSection, [](VdDbRedSection& s) { s.calculate(); }, AcDb::kForWrite);
        withSection([&](VdDbRedSection& s) {
            VdRsAppliedSubassembly* applied = s.appliedAssembly().appliedSubassembly(laneId);
            setChanged(applied, L"w", 2.0);
            VdRsParamValue marker;
            marker.setKey(L"marker");
            marker.setValueString(L"M1");
            applied->addParamChanged(&marker, 1);
        });
        withSection(
            nextSection,
            [&](VdDbRedSection& s) { setChanged(s.appliedAssembly().appliedSubassembly(laneId), L"g", -0.04); },
            AcDb::kForWrite);
    }

    AcDbObjectId nextLine, nextSection;
};
} // namespace

// --- Interpolated parameters -----------------------------------------------------------------

// Between the previous width 2.0 and the next section's 4.0 (its subassembly's own value), and
// the previous grade -0.02 (the kind's) and the next one -0.04: linear in t, beyond 0..1 too.
// The string parameter is not interpolated and a value copied keeps its redefined flag.
TEST_F(SectionsBetweenLinesTest, DoubleParametersAreInterpolatedFromBothNeighbours)
{
    prepareNeighbours();
    struct Case
    {
        double t, width, grade;
    };
    for (const Case& c : {Case{0.5, 3.0, -0.03}, Case{0.25, 2.5, -0.025}, Case{1.5, 5.0, -0.05}})
    {
        std::unique_ptr<VdDbRedSection> target = copyOf(section);
        withSection(section, [&](VdDbRedSection& previous) {
            withSection(nextSection, [&](VdDbRedSection& next) {
                VdCrUtilities::interpolateRedSectionParasms(target.get(), &previous, &next, c.t);
            }, AcDb::kForRead);
        }, AcDb::kForRead);
        EXPECT_NEAR(changedOf(*target, L"w"), c.width, 1e-12) << c.t;
        EXPECT_NEAR(changedOf(*target, L"g"), c.grade, 1e-12) << c.t;
        const VdRsAppliedSubassembly* applied = target->appliedAssembly().appliedSubassembly(laneId);
        ASSERT_NE(applied, nullptr);
        EXPECT_EQ(applied->changedParamByKey(L"w")->isRedifined(), 1);
        EXPECT_EQ(applied->changedParamByKey(L"marker")->valueString(), L"M1");
        // The neighbours' subassemblies were closed again.
        EXPECT_EQ(target->appliedAssembly().areSubassembliesOpened(), 0);
    }
}

// A width that both neighbours agree on is not written: the target keeps its own. Without a
// registered kind nothing is interpolated.
TEST_F(SectionsBetweenLinesTest, EqualValuesAndUnregisteredKindsLeaveTheTargetAlone)
{
    prepareNeighbours();
    withSection([&](VdDbRedSection& s) { setChanged(s.appliedAssembly().appliedSubassembly(laneId), L"w", 4.0); });
    std::unique_ptr<VdDbRedSection> target = copyOf(section);
    setChanged(target->appliedAssembly().appliedSubassembly(laneId), L"w", 9.0);
    const auto interpolate = [&] {
        withSection(section, [&](VdDbRedSection& previous) {
            withSection(nextSection, [&](VdDbRedSection& next) {
                VdCrUtilities::interpolateRedSectionParasms(target.get(), &previous, &next, 0.5);
            }, AcDb::kForRead);
        }, AcDb::kForRead);
    };
    interpolate();
    EXPECT_EQ(changedOf(*target, L"w"), 9.0);
    EXPECT_NEAR(changedOf(*target, L"g"), -0.03, 1e-12);

    target = copyOf(section);
    vdcrUnregisterSubassemblyBaseClasses();
    interpolate();
    EXPECT_FALSE(std::fabs(changedOf(*target, L"g") + 0.03) < 1e-9);
}

// By sample lines at 50 and 150: only a station strictly between them interpolates (the lines
// given the other way round swap the neighbours: at 125 the next section, at 150, weighs 3/4);
// a line without a design section, a null line and lines of equal station do nothing.
TEST_F(SectionsBetweenLinesTest, BySampleLinesOnlyAStationStrictlyBetweenThemInterpolates)
{
    prepareNeighbours();
    const AcDbObjectId bare = addSampleLine(100.0);
    struct Case
    {
        AcDbObjectId first, second;
        double station, width;
    };
    const AcDbObjectId none;
    for (const Case& c : {Case{lineId, nextLine, 100.0, 3.0}, Case{lineId, nextLine, 75.0, 2.5},
                          Case{lineId, nextLine, 50.0, 2.0}, Case{lineId, nextLine, 150.0, 2.0},
                          Case{lineId, nextLine, 175.0, 2.0}, Case{lineId, nextLine, 25.0, 2.0},
                          Case{nextLine, lineId, 100.0, 3.0}, Case{nextLine, lineId, 125.0, 3.5},
                          Case{lineId, lineId, 50.0, 2.0},
                          Case{lineId, bare, 75.0, 2.0}, Case{none, nextLine, 100.0, 2.0},
                          Case{lineId, none, 100.0, 2.0}})
    {
        std::unique_ptr<VdDbRedSection> target = copyOf(section);
        VdCrUtilities::interpolateRedSectionParasms(target.get(), c.first, c.second, c.station);
        EXPECT_NEAR(changedOf(*target, L"w"), c.width, 1e-12) << c.station;
    }
}

// --- The section at a station -------------------------------------------------------------

// Sample lines at 0 (left 10, right 5) and 100 (left 20, right 7): the section line at 25 is
// 12.5 left and 5.5 right of the road; with no next line, or one behind, the first line's
// widths; the widths go on beyond the next line. The surface target takes the cut, the section
// is computed at the station (elevation 101.25).
TEST_F(SectionsBetweenLinesTest, AnImaginarySectionUsesWidthsInterpolatedBetweenTheLines)
{
    AcDbObjectId start, end;
    start = addSampleLine(0.0);
    end = addSampleLine(100.0);
    setWidths(start, 10.0, 5.0);
    setWidths(end, 20.0, 7.0);
    g_surfaces.push_back({L"Ground", 1, {{{0.0, 103.0}, {12.5, 101.25}, {18.0, 100.0}}}});
    struct Case
    {
        AcDbObjectId first, second;
        double station, left, right;
    };
    for (const Case& c : {Case{start, end, 25.0, 12.5, 5.5}, Case{start, AcDbObjectId(), 25.0, 10.0, 5.0},
                          Case{end, start, 25.0, 20.0, 7.0}, Case{start, end, 150.0, 25.0, 8.0}})
    {
        g_cuts.clear();
        std::unique_ptr<VdDbRedSection> s = copyOf(section);
        VdRsTarget ground = surfaceTarget(L"Ground", {surfaceEntry(L"Ground", 1)});
        s->addTarget(&ground, 1);
        ASSERT_EQ(VdCrUtilities::calculateImaginaryRedSection(s.get(), profileId, c.first, c.second, c.station), 1);

        const AcGePoint2d centre = kStart + kAlong * c.station;
        ASSERT_EQ(g_cuts.size(), 1u) << c.station;
        EXPECT_TRUE(g_cuts[0].start.isEqualTo(centre - kRight * c.left, tolerance(1e-9))) << c.left;
        EXPECT_TRUE(g_cuts[0].end.isEqualTo(centre + kRight * c.right, tolerance(1e-9))) << c.right;
        const double elevation = 100.0 + c.station / 20.0;
        expectPoints(surfaceLineOf(targetOf(*s, L"Ground")), {{-c.left, 103.0 - elevation},
                                                                {12.5 - c.left, 101.25 - elevation},
                                                                {18.0 - c.left, 100.0 - elevation}});
        EXPECT_TRUE(s->originPoint().isEqualTo(AcGePoint3d(centre.x, centre.y, elevation), tolerance(1e-9)));
        AcArray<VdRsCorridorPoint*> computed;
        s->appliedAssembly().getPoints(computed);
        EXPECT_EQ(computed.length(), 2);
    }
}

// A first line that does not open, that lies in no container (no alignment: no abort either) or
// a profile that does not open: 0, nothing cut, nothing computed.
TEST_F(SectionsBetweenLinesTest, AnImaginarySectionNeedsItsLineAlignmentAndProfile)
{
    const AbortRecorder aborts;
    auto* loose = new VdDbSampleLine;
    loose->setStation(10.0);
    const AcDbObjectId looseLine = addToModelSpace(loose);
    g_surfaces.push_back({L"Ground", 1, {{{0.0, 103.0}, {20.0, 101.0}}}});
    struct Case
    {
        AcDbObjectId line, profile;
    };
    for (const Case& c : {Case{AcDbObjectId(), profileId}, Case{looseLine, profileId}, Case{lineId, AcDbObjectId()},
                          Case{lineId, alignmentId}})
    {
        std::unique_ptr<VdDbRedSection> s = copyOf(section);
        VdRsTarget ground = surfaceTarget(L"Ground", {surfaceEntry(L"Ground", 1)});
        s->addTarget(&ground, 1);
        EXPECT_EQ(VdCrUtilities::calculateImaginaryRedSection(s.get(), c.profile, c.line, AcDbObjectId(), 25.0), 0);
        EXPECT_TRUE(g_cuts.empty());
        EXPECT_EQ(s->originPoint(), AcGePoint3d(0.0, 0.0, 0.0));
        EXPECT_EQ(targetOf(*s, L"Ground")->isCalculated(), 0);
    }
    EXPECT_EQ(VdCrUtilities::calculateImaginaryRedSection(nullptr, profileId, lineId, AcDbObjectId(), 25.0), 0);
    EXPECT_TRUE(aborts.messages().empty());
}

// --- Surface targets ------------------------------------------------------------------------

// Each surface is cut once, in the order the targets list them (a name in another case is the
// same surface); a target takes the surface it lists first among those cut, whichever was cut
// first; only the first piece counts; a cross-section source stands for its terrain surface;
// a surface the provider refuses, or gives no piece of, leaves the target as it was. Every
// piece is deleted, also those handed out with a refusal.
TEST_F(SectionsBetweenLinesTest, SurfaceTargetsTakeTheFirstSurfaceTheyListAmongThoseCut)
{
    {
        auto* source = new VdDbCrossSectionSource;
        source->setName(L"Рельеф");
        source->setReliefSurfaceName(L"Relief");
        const AcDbObjectId sourceId = addToModelSpace(source);
        AcDbObjectPointer<VdDbSections> sections(sectionsId, AcDb::kForWrite);
        ASSERT_EQ(sections.openStatus(), Acad::eOk);
        sections->sourceAppend(sourceId);
    }
    g_surfaces.push_back({L"A", 1, {{{0.0, 103.0}, {15.0, 102.0}}, {{1.0, 0.0}, {2.0, 0.0}}}});
    g_surfaces.push_back({L"B", 1, {{{0.0, 104.0}, {5.0, 104.5}, {15.0, 103.5}}}});
    g_surfaces.push_back({L"C", 1, {}});
    g_surfaces.push_back({L"D", 0, {{{0.0, 90.0}, {15.0, 90.0}}}});
    g_surfaces.push_back({L"Relief", 1, {{{0.0, 101.5}, {15.0, 101.5}}}});
    g_surfaces.push_back({L"Short", 1, {{{0.0, 101.5}}}});
    std::vector<VdRsTarget> targets = {
        surfaceTarget(L"T0", {surfaceEntry(L"A", 1)}),
        surfaceTarget(L"T1", {surfaceEntry(L"B", 1), surfaceEntry(L"A", 1)}),
        surfaceTarget(L"T2", {surfaceEntry(L"C", 1)}),
        surfaceTarget(L"T3", {surfaceEntry(L"Нет", 0), surfaceEntry(L"Рельеф", 0)}),
        surfaceTarget(L"T4", {surfaceEntry(L"D", 1)}),
        surfaceTarget(L"T5", {surfaceEntry(L"b", 1)}),
        surfaceTarget(L"T6", {surfaceEntry(L"Short", 1)}),
    };
    withSection([&](VdDbRedSection& s) {
        for (VdRsTarget& target : targets)
            s.addTarget(&target, 1);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        VdCrUtilities::calculateRedSectionTargets(&s, alignment.object(), profile.object(), 50.0, -10.0, 5.0);

        std::vector<CString> cut;
        for (const Cut& c : g_cuts)
            cut.push_back(c.surface);
        EXPECT_EQ(cut, (std::vector<CString>{L"A", L"B", L"C", L"Relief", L"D", L"Short"}));
        // Offsets from the left end 10 m left of the road; elevations above 102.5.
        expectPoints(surfaceLineOf(targetOf(s, L"T0")), {{-10.0, 0.5}, {5.0, -0.5}});
        expectPoints(surfaceLineOf(targetOf(s, L"T1")), {{-10.0, 1.5}, {-5.0, 2.0}, {5.0, 1.0}});
        expectPoints(surfaceLineOf(targetOf(s, L"T3")), {{-10.0, -1.0}, {5.0, -1.0}});
        expectPoints(surfaceLineOf(targetOf(s, L"T5")), {{-10.0, 1.5}, {-5.0, 2.0}, {5.0, 1.0}});
        for (const wchar_t* untouched : {L"T2", L"T4", L"T6"})
            EXPECT_EQ(targetOf(s, untouched)->isCalculated(), 0) << CString(untouched);
        const AcGePoint2d centre = kStart + kAlong * 50.0;
        EXPECT_TRUE(g_cuts[0].start.isEqualTo(centre - kRight * 10.0, tolerance(1e-9)));
        EXPECT_TRUE(g_cuts[0].end.isEqualTo(centre + kRight * 5.0, tolerance(1e-9)));
    });
    EXPECT_EQ(g_livePieces, 0);
}

// Without a provider, and at a station without a design elevation, nothing is cut and no
// target changes.
TEST_F(SectionsBetweenLinesTest, WithoutAProviderOrADesignElevationNoTargetChanges)
{
    g_surfaces.push_back({L"A", 1, {{{0.0, 103.0}, {15.0, 102.0}}}});
    VdRsTarget target = surfaceTarget(L"T0", {surfaceEntry(L"A", 1)});
    struct Case
    {
        bool provider;
        double station;
    };
    for (const Case& c : {Case{false, 50.0}, Case{true, 250.0}})
    {
        vdcrSetCorridorGetSurfaceSectionFunc(c.provider ? &provide : nullptr);
        withSection([&](VdDbRedSection& s) {
            s.addTarget(&target, 1);
            AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
            AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
            VdCrUtilities::calculateRedSectionTargets(&s, alignment.object(), profile.object(), c.station, 10.0, 5.0);
            EXPECT_EQ(targetOf(s, L"T0")->isCalculated(), 0) << c.station;
        });
        EXPECT_TRUE(g_cuts.empty());
    }
}

// --- Similarity and comparison -------------------------------------------------------------

class SectionComparisonTest : public SectionsBetweenLinesTest
{
protected:
    void SetUp() override
    {
        SectionsBetweenLinesTest::SetUp();
        markerId = addSubassembly(L"MarkerPoint", assemblyId, link(laneId, 1, 0), L"Метка");
        other = addLineAndSection(150.0);
        withSection([](VdDbRedSection& s) {
            s.reloadTargets();
            s.calculate();
        });
        withSection(other, [](VdDbRedSection& s) { s.calculate(); }, AcDb::kForWrite);
    }

    // Similarity both ways round, and the differences of the fixture's section from the other.
    struct Outcome
    {
        int similar = -1, similarBack = -1;
        std::map<CString, CString> params, targets;
    };
    Outcome compare(const AcDbObjectId& first, const AcDbObjectId& second)
    {
        Outcome outcome;
        withSection(first, [&](VdDbRedSection& a) {
            withSection(second, [&](VdDbRedSection& b) {
                outcome.similar = VdCrUtilities::areRedSectionsSimilar(&a, &b);
                outcome.similarBack = VdCrUtilities::areRedSectionsSimilar(&b, &a);
                CMapStringToString params, targets;
                params.SetAt(L"stale", L"x");
                targets.SetAt(L"stale", L"x");
                VdCrUtilities::compareRedSections(&a, &b, params, targets);
                outcome.params = entries(params);
                outcome.targets = entries(targets);
            }, AcDb::kForRead);
        }, AcDb::kForRead);
        return outcome;
    }

    static std::map<CString, CString> entries(const CMapStringToString& map)
    {
        std::map<CString, CString> found;
        for (POSITION position = map.GetStartPosition(); position != nullptr;)
        {
            CString key, value;
            map.GetNextAssoc(position, key, value);
            found[key] = value;
        }
        return found;
    }

    template <class Change> void changeSection(const AcDbObjectId& id, Change apply)
    {
        withSection(id, apply, AcDb::kForWrite);
    }

    AcDbObjectId markerId, other;
};

using Entries = std::map<CString, CString>;

TEST_F(SectionComparisonTest, SectionsOfOneAssemblyWithNothingRedefinedAreSimilar)
{
    const Outcome same = compare(section, other);
    EXPECT_EQ(same.similar, 1);
    EXPECT_EQ(same.similarBack, 1);
    EXPECT_EQ(same.params, Entries());
    EXPECT_EQ(same.targets, Entries());
}

// A section never computed is similar to any, whatever its assembly; two computed sections of
// different assemblies are not, and their differences are not listed.
TEST_F(SectionComparisonTest, NeverComputedSectionsAreSimilarAndOtherAssembliesAreNot)
{
    const AcDbObjectId otherAssembly = addAssembly(AcGePoint2d(50.0, 0.0), L"Другая");
    addSubassembly(L"Lane", otherAssembly, link(AcDbObjectId::kNull, 0, 0), L"Полоса");
    const AcDbObjectId fresh = addLineAndSection(100.0);
    changeSection(fresh, [&](VdDbRedSection& s) { s.setAssemblyId(otherAssembly, 1); });
    Outcome outcome = compare(section, fresh);
    EXPECT_EQ(outcome.similar, 1);
    EXPECT_EQ(outcome.similarBack, 1);
    EXPECT_EQ(outcome.params, Entries());

    changeSection(fresh, [](VdDbRedSection& s) { s.calculate(); });
    changeSection(section, [&](VdDbRedSection& s) {
        setChanged(s.appliedAssembly().appliedSubassembly(laneId), L"w", 3.0);
    });
    outcome = compare(section, fresh);
    EXPECT_EQ(outcome.similar, 0);
    EXPECT_EQ(outcome.similarBack, 0);
    EXPECT_EQ(outcome.params, Entries());
    EXPECT_EQ(outcome.targets, Entries());
}

// Values redefined in the section must match in count and in every field; values changed but
// not redefined do not count.
TEST_F(SectionComparisonTest, RedefinedValuesDecideBySubassemblyName)
{
    struct Case
    {
        double mine, theirs;
        int myFlag, theirFlag;
        int similar;
    };
    for (const Case& c : {Case{3.0, 3.0, 1, 1, 1}, Case{3.0, 3.1, 1, 1, 0}, Case{3.0, 3.0, 0, 0, 1},
                          Case{3.0, 3.0, 1, 0, 0}, Case{3.0, 5.0, 0, 0, 1}})
    {
        changeSection(section, [&](VdDbRedSection& s) {
            setChanged(s.appliedAssembly().appliedSubassembly(laneId), L"w", c.mine, c.myFlag);
        });
        changeSection(other, [&](VdDbRedSection& s) {
            setChanged(s.appliedAssembly().appliedSubassembly(laneId), L"w", c.theirs, c.theirFlag);
        });
        const Outcome outcome = compare(section, other);
        EXPECT_EQ(outcome.similar, c.similar) << c.mine << " " << c.theirs << " " << c.myFlag << c.theirFlag;
        EXPECT_EQ(outcome.similarBack, c.similar);
        const Entries listed = c.similar != 0 ? Entries() : Entries{{L"Полоса", L""}};
        EXPECT_EQ(outcome.params, listed);
        EXPECT_EQ(outcome.targets, Entries());
    }
}

// Targets compare by key within each subassembly: one whose codes differ is listed under the
// subassembly's name (the last such key), one the second section lacks makes the sections
// dissimilar without a listing, one only the second section has does not matter.
TEST_F(SectionComparisonTest, TargetsCompareByKeyWithinTheirSubassembly)
{
    const auto laneTarget = [&](const wchar_t* key) {
        VdRsTarget target(key, L"", VdRsTarget::kTargetOffset, key);
        target.setSubassemblyId(laneId);
        return target;
    };
    changeSection(other, [&](VdDbRedSection& s) {
        VdRsTarget extra = laneTarget(L"Extra");
        s.addTarget(&extra, 1);
    });
    Outcome outcome = compare(section, other);
    EXPECT_EQ(outcome.similar, 1);
    EXPECT_EQ(outcome.similarBack, 0);

    changeSection(section, [&](VdDbRedSection& s) {
        VdRsTarget solo = laneTarget(L"Solo");
        s.addTarget(&solo, 1);
    });
    outcome = compare(section, other);
    EXPECT_EQ(outcome.similar, 0);
    EXPECT_EQ(outcome.targets, Entries());

    changeSection(section, [&](VdDbRedSection& s) {
        VdRsTarget extra = laneTarget(L"Extra");
        extra.addCode(L"Ось");
        s.addTarget(&extra, 1);
        targetOf(s, L"Edge")->addCode(L"Край");
    });
    outcome = compare(section, other);
    EXPECT_EQ(outcome.similar, 0);
    EXPECT_EQ(outcome.params, Entries());
    // Edge comes before Extra in the section's target order: Extra's key stands.
    EXPECT_EQ(outcome.targets, (Entries{{L"Полоса", L"Extra"}}));
}

// A subassembly the second section holds no result for is a difference of its values.
TEST_F(SectionComparisonTest, ASubassemblyMissingFromTheSecondSectionIsListed)
{
    changeSection(other, [&](VdDbRedSection& s) { s.removeSubassembly(markerId); });
    const Outcome outcome = compare(section, other);
    EXPECT_EQ(outcome.similar, 0);
    EXPECT_EQ(outcome.similarBack, 1);
    EXPECT_EQ(outcome.params, (Entries{{L"Метка", L""}}));
    EXPECT_EQ(outcome.targets, Entries());
}
} // namespace vdCrUtilitiesSectionsTest
