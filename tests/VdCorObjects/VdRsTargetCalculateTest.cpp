// A target evaluated in the plane of a section: offsets of lines, curves and alignments by the
// selection types and within the corridor settings' limits, heights of profiles and 3-D lines
// across the section, and the terrain line from a polyline, a cross section or the
// surface-section provider, whose polylines the target deletes whatever the provider answers.

#include "CorridorDrawingTest.h"

#include "VdDbSettingsCorridor.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"
#include "vdcrFunctions.h"

#include "VdDb3dPolyline.h"
#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbNet.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbVertex.h"
#include "VdRsProfilePVI.h"
#include "VdRsEntityTangent.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <cmath>
#include <tuple>
#include <vector>

namespace vdRsTargetCalculateTest
{
namespace
{
// The pieces the test provider handed out and how many of them were deleted.
int g_deleted = 0;

struct CountedPolyline3d : AcGePolyline3d
{
    using AcGePolyline3d::AcGePolyline3d;
    ~CountedPolyline3d() override { ++g_deleted; }
};

struct CountedPolyline2d : AcGePolyline2d
{
    using AcGePolyline2d::AcGePolyline2d;
    ~CountedPolyline2d() override { ++g_deleted; }
};

// What the test provider answers: its result, the (distance along the line, elevation) points
// of its first piece, and whether it lists a second piece and the first 3-D piece twice.
struct ProviderAnswer
{
    int result = 1;
    std::vector<AcGePoint2d> points;
    bool secondPiece = false;
    bool listedTwice = false;
};
ProviderAnswer g_answer;
int g_asked = 0;
int g_handedOut = 0;
AcGePoint2d g_lineStart;
AcGePoint2d g_lineEnd;

int testProvider(const CString& /*surface*/, AcGePolyline2d* line, AcArray<void*>& lines3d, AcArray<void*>& lines2d)
{
    ++g_asked;
    g_lineStart = line->fitPointAt(0);
    g_lineEnd = line->fitPointAt(line->numFitPoints() - 1);
    AcGePoint3dArray heights;
    AcGePoint2dArray along;
    for (const AcGePoint2d& p : g_answer.points)
    {
        heights.append(AcGePoint3d(0.0, 0.0, p.y));
        along.append(AcGePoint2d(p.x, 0.0));
    }
    const int pieces = g_answer.secondPiece ? 2 : 1;
    for (int i = 0; i < pieces; ++i)
    {
        lines3d.append(new CountedPolyline3d(heights));
        lines2d.append(new CountedPolyline2d(along));
        g_handedOut += 2;
    }
    if (g_answer.listedTwice)
        lines3d.append(lines3d[0]);
    return g_answer.result;
}

constexpr double kPi = 3.14159265358979323846;

AcArray<VdTargetSurface> entries(std::initializer_list<VdTargetSurface> list)
{
    AcArray<VdTargetSurface> made;
    for (const VdTargetSurface& entry : list)
        made.append(entry);
    return made;
}

class TargetCalculateTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        g_deleted = g_asked = g_handedOut = 0;
        g_answer = ProviderAnswer{};
        settingsId = addSettings();
    }
    void TearDown() override
    {
        vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
        CorridorDrawingTest::TearDown();
    }

    // A section at the point travelling at the angle (radians from +x): the plane's normal
    // points against the direction of travel, as a design section gives it.
    static AcGePlane sectionPlane(const AcGePoint3d& at, double travel)
    {
        return AcGePlane(at, AcGeVector3d(-std::cos(travel), -std::sin(travel), 0.0));
    }

    // A line 100 m long along the direction of travel, its middle `offset` to the right of the
    // section point (negative: left).
    AcDbObjectId addLineAlong(const AcGePoint3d& at, double travel, double offset, double z = 0.0) const
    {
        const AcGeVector2d along(std::cos(travel), std::sin(travel));
        const AcGeVector2d right(along.y, -along.x);
        const AcGePoint2d middle = AcGePoint2d(at.x, at.y) + right * offset;
        const AcGePoint2d start = middle - along * 50.0;
        const AcGePoint2d end = middle + along * 50.0;
        return addToModelSpace(new AcDbLine(AcGePoint3d(start.x, start.y, z), AcGePoint3d(end.x, end.y, z)));
    }

    void setLimits(double left, double right) const
    {
        AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Acad::eOk);
        settings->setTargetOffsetMaxDistanceLeft(left);
        settings->setTargetOffsetMaxDistanceRight(right);
    }

    // A straight alignment along +x from the origin, with its sections container, and a
    // sample line on it at the station, 10 m to each side.
    AcDbObjectId addSampleLine(double station)
    {
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        const AcDbObjectId alignmentId = addToModelSpace(alignment);
        auto* container = new VdDbSections;
        container->setAlignmentId(alignmentId);
        sectionsId = addToModelSpace(container);
        {
            AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
            open->setSectionsId(sectionsId);
        }
        auto* line = new VdDbSampleLine;
        line->setStation(station);
        line->setGeometryWidth(kPi / 2.0, 10.0, 10.0);
        line->setSectionsId(sectionsId);
        const AcDbObjectId lineId = addToModelSpace(line);
        AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr, nullptr), 1);
        return lineId;
    }

    AcDbObjectId addCrossSection(const AcDbObjectId& line, const CString& name,
                                 const std::vector<AcGePoint2d>& points) const
    {
        auto* section = new VdDbCrossSection;
        section->setSampleLineId(line);
        section->setName(name);
        for (const AcGePoint2d& point : points)
            section->pointAppend(point.x, point.y);
        const AcDbObjectId id = addToModelSpace(section);
        AcDbObjectPointer<VdDbCrossSection> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(nullptr), 1);
        return id;
    }

    static VdRsTarget target(VdRsTarget::TargetType type, std::initializer_list<AcDbObjectId> objects,
                             int selection = 0)
    {
        VdRsTarget made(L"Цель", L"", type, L"T");
        for (const AcDbObjectId& id : objects)
            made.addObjectId(id);
        made.setSelectionType(static_cast<VdRsTarget::TargetSelectionType>(selection));
        return made;
    }

    static std::vector<AcGePoint2d> linePoints(const VdRsTarget& target)
    {
        AcGePolyline2d line;
        std::vector<AcGePoint2d> points;
        if (target.getSurfacePoly(line) != 0)
            for (int i = 0; i < line.numFitPoints(); ++i)
                points.push_back(line.fitPointAt(i));
        return points;
    }

    AcDbObjectId settingsId, sectionsId;
};

// Two lines along a road travelling at 30°, 4 m right and 2.5 m left of the section point at
// (10, 20, 100), found in that order: each selection type keeps its own winner.
TEST_F(TargetCalculateTest, OffsetTargetsPickTheirCandidateBySelectionType)
{
    const AcGePoint3d at(10.0, 20.0, 100.0);
    const double travel = kPi / 6.0;
    const AcDbObjectId right = addLineAlong(at, travel, 4.0);
    const AcDbObjectId left = addLineAlong(at, travel, -2.5);
    const double expected[] = {-2.5, 4.0, -2.5, 4.0, 4.0, 4.0};
    for (int selection = 0; selection < 6; ++selection)
    {
        for (const VdRsTarget::TargetType type : {VdRsTarget::kTargetOffset, VdRsTarget::kTargetAssemblyOffset})
        {
            VdRsTarget made = target(type, {right, left}, selection);
            ASSERT_EQ(made.calculate(at, sectionPlane(at, travel)), 1) << selection;
            double offset = 0.0;
            ASSERT_EQ(made.getOffset(offset), 1);
            EXPECT_NEAR(offset, expected[selection], 1e-9) << "selection " << selection;
        }
    }

    // A tie is no improvement: at equal distance on both sides the first found stays.
    const AcDbObjectId mirrored = addLineAlong(at, travel, -4.0);
    for (const auto& [first, second, winner] : {std::tuple{right, mirrored, 4.0}, std::tuple{mirrored, right, -4.0}})
    {
        VdRsTarget made = target(VdRsTarget::kTargetOffset, {first, second}, VdRsTarget::kSelectNearest);
        ASSERT_EQ(made.calculate(at, sectionPlane(at, travel)), 1);
        double offset = 0.0;
        made.getOffset(offset);
        EXPECT_NEAR(offset, winner, 1e-9);
    }
}

// A polyline crossing three times offers three candidates; the settings' limit on each side
// refuses what lies beyond it, even the farthest wanted, and one beyond it alone leaves the
// target not calculated. An alignment gives only its crossing nearest to the point.
TEST_F(TargetCalculateTest, OffsetCandidatesKeepWithinTheLimitsAndAlignmentsGiveTheirNearestCrossing)
{
    const AcGePoint3d at(0.0, 0.0, 50.0);
    const AcGePlane plane = sectionPlane(at, kPi / 2.0); // travelling north: right is +x
    auto* zigzag = new AcDbPolyline;
    for (const AcGePoint2d& p : {AcGePoint2d(-3.0, -5.0), AcGePoint2d(-3.0, 5.0), AcGePoint2d(5.0, -5.0),
                                 AcGePoint2d(5.0, 5.0), AcGePoint2d(15.0, -5.0), AcGePoint2d(15.0, 5.0)})
        zigzag->addVertexAt(zigzag->numVerts(), p);
    const AcDbObjectId crossings = addToModelSpace(zigzag);
    // The polyline meets the section line (y 0) at x -3, 1, 5, 10, 15.
    struct Case
    {
        int selection;
        double left, right;
        double expected;
    };
    for (const Case& c : {Case{0, 100.0, 100.0, 1.0}, Case{1, 100.0, 100.0, 15.0}, Case{2, 100.0, 100.0, -3.0},
                          Case{3, 100.0, 100.0, 15.0}, Case{1, 100.0, 10.0, 10.0}, Case{1, 100.0, -10.0, 10.0},
                          Case{2, 2.0, 100.0, 1.0}})
    {
        setLimits(c.left, c.right);
        VdRsTarget made = target(VdRsTarget::kTargetOffset, {crossings}, c.selection);
        ASSERT_EQ(made.calculate(at, plane), 1);
        double offset = 0.0;
        made.getOffset(offset);
        EXPECT_NEAR(offset, c.expected, 1e-9) << c.selection << " " << c.left << " " << c.right;
    }

    setLimits(100.0, 12.0);
    const AcDbObjectId far = addLineAlong(at, kPi / 2.0, 15.0);
    VdRsTarget beyond = target(VdRsTarget::kTargetOffset, {far});
    EXPECT_EQ(beyond.calculate(at, plane), 0);
    EXPECT_EQ(beyond.isCalculated(), 0);

    // An alignment bent back across the section line: right at 6 and at 13.
    auto* alignment = new VdDbAlignment;
    ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(6.0, -30.0, 6.0, 30.0)), 1);
    ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(6.0, 30.0, 20.0, -30.0)), 1);
    const AcDbObjectId road = addToModelSpace(alignment);
    VdRsTarget along = target(VdRsTarget::kTargetAssemblyOffset, {road}, 1);
    ASSERT_EQ(along.calculate(at, plane), 1);
    double offset = 0.0;
    along.getOffset(offset);
    EXPECT_NEAR(offset, 6.0, 1e-9);
}

// 3-D lines running along the road cross the section plane at heights -3 and +1 relative to
// the section point wherever they lie across it; a constrained 3-D polyline gives its
// interpolated elevation and a profile its elevation at the crossing station.
TEST_F(TargetCalculateTest, ElevationTargetsTakeTheHeightsWhereTheirObjectsCrossTheSection)
{
    const AcGePoint3d at(10.0, 20.0, 100.0);
    const double travel = kPi / 6.0;
    const AcGePlane plane = sectionPlane(at, travel);
    const auto along3d = [&](double offset, double z) {
        const AcGeVector2d dir(std::cos(travel), std::sin(travel));
        const AcGeVector2d right(dir.y, -dir.x);
        const AcGePoint2d middle = AcGePoint2d(at.x, at.y) + right * offset;
        AcGePoint3dArray vertices;
        vertices.append(AcGePoint3d(middle.x - dir.x * 40.0, middle.y - dir.y * 40.0, z - 4.0));
        vertices.append(AcGePoint3d(middle.x + dir.x * 40.0, middle.y + dir.y * 40.0, z + 4.0));
        return addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    };
    const AcDbObjectId low = along3d(-6.0, 97.0);
    const AcDbObjectId high = along3d(25.0, 101.0);
    const double expected[] = {1.0, -3.0, -3.0, -3.0, -3.0, 1.0};
    for (int selection = 0; selection < 6; ++selection)
    {
        VdRsTarget made = target(VdRsTarget::kTargetElevation, {low, high}, selection);
        ASSERT_EQ(made.calculate(at, plane), 1);
        double height = 0.0;
        made.getElevation(height);
        EXPECT_NEAR(height, expected[selection], 1e-9) << "selection " << selection;
    }

    // The constrained 3-D polyline 4 m left, rising from 94 to 102 along the road: 98 at the
    // section.
    auto* constrained = new VdDb3dPolyline;
    const AcGeVector2d dir(std::cos(travel), std::sin(travel));
    const AcGePoint2d middle = AcGePoint2d(at.x, at.y) - AcGeVector2d(dir.y, -dir.x) * 4.0;
    ASSERT_EQ(constrained->addVertexAt(0, AcGePoint3d(middle.x - dir.x * 40.0, middle.y - dir.y * 40.0, 94.0)),
              Acad::eOk);
    ASSERT_EQ(constrained->addVertexAt(1, AcGePoint3d(middle.x + dir.x * 40.0, middle.y + dir.y * 40.0, 102.0)),
              Acad::eOk);
    VdRsTarget fromConstrained = target(VdRsTarget::kTargetAssemblyElevation, {addToModelSpace(constrained)});
    ASSERT_EQ(fromConstrained.calculate(at, plane), 1);
    double height = 0.0;
    fromConstrained.getElevation(height);
    EXPECT_NEAR(height, -2.0, 1e-6);

    // A profile on a road along +x rising 1:10 from 100: 105.2 at station 52.
    auto* road = new VdDbAlignment;
    ASSERT_EQ(road->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
    const AcDbObjectId roadId = addToModelSpace(road);
    auto* profile = new VdDbProfile;
    profile->setAlignmentId(roadId);
    profile->pviAppend(0.0, 100.0);
    profile->pviAppend(200.0, 120.0);
    const AcDbObjectId profileId = addToModelSpace(profile);
    const AcGePoint3d onRoad(52.0, 3.0, 100.0);
    VdRsTarget fromProfile = target(VdRsTarget::kTargetElevation, {profileId});
    ASSERT_EQ(fromProfile.calculate(onRoad, sectionPlane(onRoad, 0.0)), 1);
    fromProfile.getElevation(height);
    EXPECT_NEAR(height, 5.2, 1e-9);

    // Nothing found: the target is not calculated and keeps its previous value; a plain line
    // is no object of elevation targets.
    fromProfile.calculate(AcGePoint3d(500.0, 3.0, 100.0), sectionPlane(onRoad, 0.0));
    EXPECT_EQ(fromProfile.isCalculated(), 0);
    VdRsTarget plain = target(VdRsTarget::kTargetElevation, {addLineAlong(at, travel, 2.0, 99.0)});
    EXPECT_EQ(plain.calculate(at, plane), 0);
}

// The provider cuts the surface along the sample line from its left to its right end; its
// first piece gives the terrain line (distances less the left width, heights relative to the
// section point), and every polyline it handed out is deleted once.
TEST_F(TargetCalculateTest, SurfaceTargetsReadTheProvidersSectionAndDeleteEveryPiece)
{
    const AcDbObjectId line = addSampleLine(50.0);
    const AcGePoint3d at(50.0, 0.0, 100.0);
    const AcGePlane plane = sectionPlane(at, 0.0);
    vdcrSetCorridorGetSurfaceSectionFunc(&testProvider);
    g_answer.secondPiece = true;
    g_answer.listedTwice = true;
    for (int i = 0; i <= 20; i += 5)
        g_answer.points.emplace_back(i, 100.0 + 0.1 * i);

    VdRsTarget surface = target(VdRsTarget::kTargetSurface, {});
    surface.setSampleLineId(line);
    surface.setSurfaceNamesArray(entries({VdTargetSurface{L"Нет такого", 0}, VdTargetSurface{L"EG", 1}}));
    ASSERT_EQ(surface.calculate(at, plane), 1);
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(g_deleted, g_handedOut);
    // From the left end (north, +y) to the right end.
    EXPECT_NEAR(g_lineStart.x, 50.0, 1e-9);
    EXPECT_NEAR(g_lineStart.y, 10.0, 1e-9);
    EXPECT_NEAR(g_lineEnd.y, -10.0, 1e-9);
    const std::vector<AcGePoint2d> points = linePoints(surface);
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_NEAR(points[i].x, -10.0 + 5.0 * static_cast<double>(i), 1e-9);
        EXPECT_NEAR(points[i].y, 0.5 * static_cast<double>(i), 1e-9);
    }

    // Offsets 0, -5, 3, 3: ascending, the second point at 3 dropped; a point that is no
    // number is passed over.
    g_answer = ProviderAnswer{};
    g_answer.points = {AcGePoint2d(10.0, 101.0), AcGePoint2d(std::nan(""), 100.0), AcGePoint2d(5.0, 102.0),
                       AcGePoint2d(13.0, 103.0), AcGePoint2d(13.0, 104.0), AcGePoint2d(14.0, std::nan(""))};
    ASSERT_EQ(surface.calculate(at, plane), 1);
    const std::vector<AcGePoint2d> sorted = linePoints(surface);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], AcGePoint2d(-5.0, 2.0));
    EXPECT_EQ(sorted[1], AcGePoint2d(0.0, 1.0));
    EXPECT_EQ(sorted[2], AcGePoint2d(3.0, 3.0));
}

// A provider answering 0 gives no section, though the pieces it made are deleted all the
// same; the next entry, a cross section, is read. With no provider a from-surface entry gives
// nothing; a target whose entries all fail is not calculated.
TEST_F(TargetCalculateTest, SurfaceEntriesFallBackInOrderAndFailedOnesKeepTheLine)
{
    const AcDbObjectId line = addSampleLine(50.0);
    addCrossSection(line, L"Рельеф", {AcGePoint2d(-8.0, 99.0), AcGePoint2d(0.0, 100.5), AcGePoint2d(8.0, 101.0)});
    const AcGePoint3d at(50.0, 0.0, 100.0);
    const AcGePlane plane = sectionPlane(at, 0.0);
    vdcrSetCorridorGetSurfaceSectionFunc(&testProvider);
    g_answer.result = 0;
    g_answer.points = {AcGePoint2d(0.0, 1.0), AcGePoint2d(20.0, 2.0)};

    VdRsTarget surface = target(VdRsTarget::kTargetSurface, {});
    surface.setSampleLineId(line);
    surface.setSurfaceNamesArray(entries({VdTargetSurface{L"EG", 1}, VdTargetSurface{L"рельеф", 0}}));
    ASSERT_EQ(surface.calculate(at, plane), 1);
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(g_handedOut, 2);
    EXPECT_EQ(g_deleted, 2);
    const std::vector<AcGePoint2d> fromSection = linePoints(surface);
    ASSERT_EQ(fromSection.size(), 3u);
    EXPECT_EQ(fromSection[0], AcGePoint2d(-8.0, -1.0));
    EXPECT_EQ(fromSection[2], AcGePoint2d(8.0, 1.0));

    // The first entry that yields a line wins: the provider is never asked.
    g_asked = 0;
    g_answer.result = 1;
    surface.setSurfaceNamesArray(entries({VdTargetSurface{L"Рельеф", 0}, VdTargetSurface{L"EG", 1}}));
    ASSERT_EQ(surface.calculate(at, plane), 1);
    EXPECT_EQ(g_asked, 0);

    vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
    surface.setSurfaceNamesArray(entries({VdTargetSurface{L"EG", 1}, VdTargetSurface{L"Нет такого", 0}}));
    EXPECT_EQ(surface.calculate(at, plane), 0);
    EXPECT_EQ(surface.isCalculated(), 0);
    AcGePolyline2d none;
    EXPECT_EQ(surface.getSurfacePoly(none), 0);
    EXPECT_EQ(none.numFitPoints(), 0);
}

// A lightweight polyline as the first object is the terrain line as stored; any other first
// object, or no object at all, gives none.
TEST_F(TargetCalculateTest, APolylineIsTheTerrainLineAsStored)
{
    auto* ground = new AcDbPolyline;
    ground->addVertexAt(0, AcGePoint2d(-6.0, 1.5));
    ground->addVertexAt(1, AcGePoint2d(6.0, -0.5));
    const AcDbObjectId groundId = addToModelSpace(ground);
    const AcGePoint3d at(0.0, 0.0, 100.0);
    VdRsTarget surface = target(VdRsTarget::kTargetSurface, {groundId});
    ASSERT_EQ(surface.calculate(at, sectionPlane(at, 0.0)), 1);
    EXPECT_EQ(linePoints(surface), (std::vector<AcGePoint2d>{AcGePoint2d(-6.0, 1.5), AcGePoint2d(6.0, -0.5)}));

    VdRsTarget other = target(VdRsTarget::kTargetSurface, {addLineAlong(at, 0.0, 1.0)});
    EXPECT_EQ(other.calculate(at, sectionPlane(at, 0.0)), 0);
    VdRsTarget none = target(VdRsTarget::kTargetSurface, {});
    EXPECT_EQ(none.calculate(at, sectionPlane(at, 0.0)), 0);
}

// Open holds the objects that open, the sample line last, until closed; calculate opens them
// only for its own time when they are not open; a copy holds none open.
TEST_F(TargetCalculateTest, OpenHoldsTheObjectsThatOpen)
{
    const AcGePoint3d at(0.0, 0.0, 0.0);
    const AcDbObjectId right = addLineAlong(at, 0.0, 3.0);
    AcDbObjectId erased = addLineAlong(at, 0.0, -1.0);
    {
        AcDbObjectPointer<AcDbLine> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    VdRsTarget made = target(VdRsTarget::kTargetOffset, {erased, right});
    EXPECT_EQ(made.openObjectsCount(), 2);
    ASSERT_EQ(made.open(), 1);
    {
        AcDbObjectPointer<AcDbLine> write(right, AcDb::kForWrite);
        EXPECT_NE(write.openStatus(), Acad::eOk) << "held open for read";
    }
    const VdRsTarget copy(made);
    ASSERT_EQ(made.calculate(at, sectionPlane(at, 0.0)), 1);
    double offset = 0.0;
    made.getOffset(offset);
    EXPECT_NEAR(offset, 3.0, 1e-9);
    made.close();
    {
        AcDbObjectPointer<AcDbLine> write(right, AcDb::kForWrite);
        EXPECT_EQ(write.openStatus(), Acad::eOk);
    }
    VdRsTarget nothing = target(VdRsTarget::kTargetOffset, {erased});
    EXPECT_EQ(nothing.open(), 0);
    EXPECT_EQ(nothing.calculate(at, sectionPlane(at, 0.0)), 0);
}

// The stations where a target object's geometry changes, on a plan along +x: an alignment's
// element starts and end projected, a 3-D polyline's vertices, a profile's PVIs (a vertical
// curve's ends instead of its PVI, taken as they are); other objects and types give none.
TEST_F(TargetCalculateTest, GeometryPointsAreTheStationsWhereTheObjectChanges)
{
    VdDbAlignment plan;
    ASSERT_EQ(plan.plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);

    auto* bent = new VdDbAlignment;
    ASSERT_EQ(bent->plan().append(new VdRsEntityTangent(0.0, 5.0, 50.0, 5.0)), 1);
    ASSERT_EQ(bent->plan().append(new VdRsEntityTangent(50.0, 5.0, 100.0, 55.0)), 1);
    const AcDbObjectId bentId = addToModelSpace(bent);
    AcGePoint3dArray vertices;
    for (double x : {10.0, 30.0, 70.0})
        vertices.append(AcGePoint3d(x, -4.0, 90.0 + x / 10.0));
    const AcDbObjectId polyline = addToModelSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    auto* profile = new VdDbProfile;
    profile->pviAppend(0.0, 100.0);
    VdRsProfilePVI* top = profile->pviAppend(100.0, 110.0);
    profile->pviAppend(200.0, 100.0);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->setCurveParabolic(VdRsProfilePVI::kConditionLengthProjection, 40.0, 0.0), 1);
    const AcDbObjectId profileId = addToModelSpace(profile);
    const AcDbObjectId line = addLineAlong(AcGePoint3d(50.0, 0.0, 0.0), 0.0, 3.0);
    // A network line, which elevation targets know by its class name alone.
    auto* net = new VdDbNet;
    net->setUniqueName(L"Водопровод");
    const double netX[] = {15.0, 40.0, 90.0};
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(net->addVertexAt(i, AcGePoint2d(netX[i], 6.0), VdDbVertex::kVertex, i + 1), nullptr);
    const AcDbObjectId netId = addToModelSpace(net);

    struct Case
    {
        const char* what;
        VdRsTarget::TargetType type;
        AcDbObjectId id;
        std::vector<double> stations;
    };
    const Case cases[] = {
        {"alignment", VdRsTarget::kTargetAssemblyOffset, bentId, {0.0, 50.0, 100.0}},
        {"3-D polyline sideways", VdRsTarget::kTargetOffset, polyline, {10.0, 30.0, 70.0}},
        {"3-D polyline in height", VdRsTarget::kTargetElevation, polyline, {10.0, 30.0, 70.0}},
        {"profile", VdRsTarget::kTargetAssemblyElevation, profileId, {0.0, 80.0, 120.0, 200.0}},
        {"profile sideways", VdRsTarget::kTargetOffset, profileId, {}},
        {"plain line", VdRsTarget::kTargetOffset, line, {}},
        {"plain line in height", VdRsTarget::kTargetElevation, line, {}},
        {"network line in height", VdRsTarget::kTargetAssemblyElevation, netId, {15.0, 40.0, 90.0}},
        {"surface", VdRsTarget::kTargetSurface, polyline, {}},
        {"no object", VdRsTarget::kTargetOffset, AcDbObjectId::kNull, {}},
    };
    for (const Case& c : cases)
    {
        AcGeDoubleArray stations;
        stations.append(-1.0); // kept: the stations are appended
        VdRsTarget::getTargetGeometryPoints(c.type, plan.plan(), c.id, stations);
        ASSERT_EQ(stations.length(), static_cast<int>(c.stations.size()) + 1) << c.what;
        EXPECT_EQ(stations[0], -1.0);
        for (size_t i = 0; i < c.stations.size(); ++i)
            EXPECT_NEAR(stations[static_cast<int>(i) + 1], c.stations[i], 1e-9) << c.what << " " << i;
    }
}
} // namespace
} // namespace vdRsTargetCalculateTest
