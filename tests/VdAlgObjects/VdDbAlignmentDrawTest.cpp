// The alignment's drawing recorded by the host's display context: each element under its own
// selection marker with its component's traits and arrow, spirals sampled at the style's step
// with points on the clothoid, the tangent extensions and PI crosses, the whole line as one
// polyline, per-component visibility; object snaps, subentity paths of labels, highlighting,
// extents, explode and the centre-line polyline of model2d, each against hand geometry; the
// print of the plan's polyline form with its crosses.

#include "VdDbAlignment.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "VdDbArc.h"
#include "VdDbLine.h"
#include "VdDbSpiral.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/DbHighlight.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ed/EdSysVars.h"
#include "ed/acedGrDraw.h"
#include "ed/acedOutput.h"
#include "ed/acedSysVar.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiSvgWriter.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vdDbAlignmentDrawTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Stands for the radius of a straight end. The value itself reaches the elements and their output:
// the print of a lone spiral shows it as 1 followed by twenty zeros, so changing it changes that
// expected text.
constexpr double kInfinite = 1e20;
// The greatest 32-bit int, far above the element markers, which run from 1. The PI group therefore
// sorts last in the map byMarker returns.
constexpr Adesk::GsMarker kPIMarker = 2147483647;

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Builds a plan element by element from a running end point and direction of travel.
class DrawPlanBuilder
{
public:
    // Holds the plan by reference, so the plan must outlive the builder. The start point and
    // direction seed the running state that each added element then moves on.
    DrawPlanBuilder(VdRsAlignmentPlan& plan, const AcGePoint2d& start, double direction)
        : m_plan(plan), m_point(start), m_direction(direction)
    {
    }
    void tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length));
    }
    // A circular curve turning right (clockwise) or left through the angle.
    void curve(double radius, double sweep, bool right)
    {
        // With y up, the left normal lies at +90 degrees and the right normal at -90, so one sign
        // serves both the centre and the turning sense. Heading east from (0, 0) with radius 200
        // to the right, the centre is (0, -200) and the spoke (0, 200).
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        // Turning the spoke from the centre by the signed sweep gives the end point: clockwise for
        // a right curve, counter-clockwise for a left one. The final flag passed to the curve must
        // agree with that sense, or the element would run the other way round its circle.
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    // A clothoid from the radius `from` to the radius `to` (kInfinite for a straight end).
    void spiral(double from, double to, double length, bool right)
    {
        // The turn side travels in the sign of the starting radius: positive for right, negative
        // for left, also when that end is straight. The radius `to` is passed as it stands. The
        // tests in this file build right-hand spirals.
        add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
    }
    void breakTo(double direction)
    {
        // The break records both directions, so it has to be built before the running direction is
        // overwritten. The point does not move, as a break has no length; the next element starts
        // at the same place with the new heading.
        add(new VdRsEntityBreak(m_point, m_direction, direction));
        m_direction = direction;
    }

private:
    // Appends the element and reads the running point and direction back from it, so the next one
    // joins exactly where this one ends and no clothoid formula is needed here. An ASSERT leaves
    // just this function: after a failed append the test goes on with the old running state.
    void add(VdRsEntity* element)
    {
        ASSERT_EQ(m_plan.append(element), 1);
        m_point = element->endPoint(0);
        // A break has no travel of its own to take a direction from; breakTo sets the new one
        // itself once this returns.
        if (element->type() != VdSt::kBreak)
            m_direction = element->endDirection(0);
    }

    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction;
};

// The plan of most cases: tangent 100 east from the origin, entry spiral 50, curve of radius
// 200 through 0.4025 rad, exit spiral 50, tangent 100, all turning right.
constexpr double kRadius = 200.0;
// With radius 200 each spiral turns by 50 / (2 x 200) = 0.125 rad, a figure the print test uses to
// check the heading of the last tangent.
constexpr double kSpiralLength = 50.0;
// The length 200 x 0.4025 = 80.5 is not a whole number, which shows in the whole-line test:
// sampled at step 1 the curve gets trunc(80.5) = 80 points, spread evenly over its length.
constexpr double kCurveSweep = 0.4025; // 80.5 long

// Plan indices are 0 to 4 and the matching markers 1 to 5. Stations of the joints are 0, 100, 150,
// 230.5, 280.5 and 380.5; the expected values of many tests are built from them, so a change here
// has to be carried through those tests.
void buildRoad(VdRsAlignmentPlan& plan)
{
    DrawPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.spiral(kInfinite, kRadius, kSpiralLength, true);
    b.curve(kRadius, kCurveSweep, true);
    b.spiral(kRadius, kInfinite, kSpiralLength, true);
    b.tangent(100.0);
}

// Where the lines through a and b in the directions da and db meet.
AcGePoint2d meet(const AcGePoint2d& a, const AcGeVector2d& da, const AcGePoint2d& b, const AcGeVector2d& db)
{
    // Crossing a + da * t = b + db * s with db removes s and leaves t. For a = (0, 0), da = (1,
    // 0), b = (130, 50), db = (0, 1) this is (130 x 1 - 50 x 0) / 1 = 130, giving (130, 0). The
    // directions must not be parallel, since the divisor is then zero.
    const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / (da.x * db.y - da.y * db.x);
    return a + da * t;
}

AcGePoint2d flat2d(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

// Checks a point against plane geometry. The tolerance applies to x and y; z must be exactly zero,
// so any elevation slipping into a drawn point fails the test.
void expectNear(const AcGePoint3d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_EQ(actual.z, 0.0);
}

// Gives each test its own database with one alignment style in it, made the working database for
// the length of the test. The module is loaded once for the whole suite. The helpers open objects
// by id and close them again, so a test must not keep an object open for write while calling one
// that opens it.
class VdDbAlignmentDrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
    void SetUp() override
    {
        // The former working database is kept so TearDown can put it back. m_db dies with the
        // fixture just after TearDown, and the host would otherwise be left pointing at a
        // destroyed database.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::resetSystemVariables();
        vdhost::EdViewState view = vdhost::viewState();
        // Looking straight down makes this a plan view, so the style's plan components apply when
        // drawing. The height of 400 also sets the size of the temporary crosses that
        // expectCrossesAt measures.
        view.viewDir = AcGeVector3d(0, 0, 1);
        view.viewSize = 400.0;
        ASSERT_TRUE(vdhost::setViewState(view));
        auto* style = new VdDbAlignmentStyle;
        // The database owns the style from here on. It is closed straight after, because editStyle
        // later opens it for write by its id, which fails while it is still open.
        ASSERT_EQ(m_db.addAcDbObject(m_styleId, style), Acad::eOk);
        style->close();
    }
    void TearDown() override
    {
        vdhost::resetSystemVariables();
        // The open project is state shared between tests. The extents test leaves one open, which
        // would otherwise carry over into whatever runs next.
        vdutSetProjectData(0, GUID{});
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
    }

    // Changes the style open for write.
    template <class Edit> void editStyle(Edit edit)
    {
        // The object pointer closes the style when the function returns, so the change is in place
        // before the next drawing opens it. A failed open ends this function alone, without
        // running the edit.
        AcDbObjectPointer<VdDbAlignmentStyle> style(m_styleId, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        edit(*style.object());
    }
    // Visibility of the eight plan components.
    void setPlanVisible(const std::vector<int>& visible)
    {
        // The indices are 0 tangents, 1 curves, 2 spirals, 3 breaks, 4 arrows, 5 extensions, 6 PI
        // marks, 7 the whole line. The vector needs at least eight entries, as it is read without
        // a bounds check.
        editStyle(
            [&](VdDbAlignmentStyle& s)
            {
                for (int i = 0; i < 8; ++i)
                    s.displayStyle2dAt(i)->setVisible(visible[i]);
            });
    }

    // A new alignment with the plan and the style in model space (or the block), closed.
    AcDbObjectId addAlignment(void (*build)(VdRsAlignmentPlan&), AcDbObjectId block = AcDbObjectId())
    {
        // The plan and style are set while the object is still free, then it is appended to the
        // block and closed so that tests can open it in the mode they need. Checks are EXPECT and
        // not ASSERT because the function returns a value, which a fatal assertion cannot do.
        auto* alignment = new VdDbAlignment;
        alignment->setDatabaseDefaults(&m_db);
        build(alignment->plan());
        alignment->setStyleId(m_styleId);
        AcDbObjectId id;
        if (block.isNull())
        {
            AcDbBlockTable* table = nullptr;
            EXPECT_EQ(m_db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
            // A null block means model space: the by-value parameter is filled in here and then
            // used below just like an id given by the caller.
            EXPECT_EQ(table->getAt(L"*Model_Space", block), Acad::eOk);
            table->close();
        }
        AcDbObjectPointer<AcDbBlockTableRecord> space(block, AcDb::kForWrite);
        EXPECT_EQ(space.openStatus(), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }

    // The display list of the alignment drawn in the plan view.
    vdhost::GiDisplayList draw(const AcDbObjectId& id)
    {
        // Opens the alignment for read, so a test holding it open for write must close it first.
        // The list is returned by value and stays usable after the context and the object pointer
        // have gone.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDatabase(&m_db);
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        EXPECT_FALSE(context.draw(alignment.object()));
        return list;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_styleId;
};

// Groups the primitives by selection marker, keeping their drawing order within a group, so index
// 0 is the element itself and its arrow strokes follow. The primitives are copied, which lets
// callers pass a temporary list, as in byMarker(draw(id)). A marker with nothing drawn has no
// entry at all.
std::map<Adesk::GsMarker, std::vector<vdhost::GiPrimitive>> byMarker(const vdhost::GiDisplayList& list)
{
    std::map<Adesk::GsMarker, std::vector<vdhost::GiPrimitive>> groups;
    for (const vdhost::GiPrimitive& p : list)
        groups[p.traits.marker].push_back(p);
    return groups;
}

// Sets the system variable that gives the half-length of the PI crosses. SetUp and TearDown both
// reset it, so the value does not pass to another test.
void setPdsize(double size)
{
    resbuf value{};
    // The type code tells which member of the union is in use; RTREAL goes with rreal.
    value.restype = RTREAL;
    value.resval.rreal = size;
    ASSERT_EQ(acedSetVar(L"PDSIZE", &value), RTNORM);
}

// ---- Drawing ----

TEST_F(VdDbAlignmentDrawTest, DrawsEachElementUnderItsMarkerWithItsComponentsTraitsAndArrow)
{
    // Distinct colours per component: tangent 1, curve 2, spiral 3, arrow 4, extension 5.
    editStyle(
        [](VdDbAlignmentStyle& s)
        {
            // Giving each component its own colour index lets the test tell from a primitive's
            // colour which component it was drawn with.
            const std::pair<VdRsDisplayStyle*, int> colours[] = {{s.display2dTangent(), 1},
                                                                 {s.display2dCurve(), 2},
                                                                 {s.display2dSpiral(), 3},
                                                                 {s.display2dArrow(), 4},
                                                                 {s.display2dExtension(), 5}};
            for (const auto& [component, index] : colours)
            {
                AcCmColor colour;
                colour.setColorIndex(static_cast<Adesk::UInt16>(index));
                component->setColor(colour);
            }
        });
    const AcDbObjectId id = addAlignment(buildRoad);
    const vdhost::GiDisplayList list = draw(id);
    const auto groups = byMarker(list);
    // Five elements and the PI group; no whole line (marker 0) and no crosses by default.
    ASSERT_EQ(groups.size(), 6u);
    ASSERT_EQ(groups.count(0), 0u);

    // Marker 1: the first tangent as a line, then the arrowhead in its middle: length 8.5 and
    // half-width 1.2 (per cent of 100), tip at 50 + 8.5 / 2.
    const auto& first = groups.at(1);
    // One line and three arrow strokes. The fatal check also guards the fixed indices used below.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(first[0].points.size(), 2u);
    expectNear(first[0].points[0], AcGePoint2d(0, 0));
    expectNear(first[0].points[1], AcGePoint2d(100, 0));
    EXPECT_EQ(first[0].traits.color.colorIndex(), 1);
    // The arrowhead is centred on the middle of the tangent: its base lies at 50 - 8.5 / 2 =
    // 45.75. The strokes are the two sides, each ending at the tip, and then the base.
    const AcGePoint2d tip(54.25, 0), left(45.75, 1.2), right(45.75, -1.2);
    const std::pair<AcGePoint2d, AcGePoint2d> strokes[] = {{left, tip}, {right, tip}, {left, right}};
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        ASSERT_EQ(first[k + 1].points.size(), 2u);
        expectNear(first[k + 1].points[0], strokes[k].first, 1e-9);
        expectNear(first[k + 1].points[1], strokes[k].second, 1e-9);
        EXPECT_EQ(first[k + 1].traits.color.colorIndex(), 4);
    }

    // Marker 3: the curve as an exact arc of radius 200 through its sweep.
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    // Plan indices count from 0 and markers from 1, so marker 3 is element 2.
    const VdRsEntityCurve* curve = alignment->plan().at(2)->asCurve();
    const auto& arcGroup = groups.at(3);
    ASSERT_EQ(arcGroup.size(), 4u);
    EXPECT_EQ(arcGroup[0].kind, vdhost::GiPrimitive::kArc);
    EXPECT_NEAR(arcGroup[0].radius, kRadius, 1e-9);
    // The sign of the sweep depends on how the arc is recorded, so its size alone is compared; the
    // centre check below fixes the side on which the curve lies.
    EXPECT_NEAR(std::fabs(arcGroup[0].sweep), kCurveSweep, 1e-9);
    EXPECT_NEAR(flat2d(arcGroup[0].center).distanceTo(curve->curve().center()), 0.0, 1e-9);
    EXPECT_EQ(arcGroup[0].traits.color.colorIndex(), 2);
    EXPECT_EQ(arcGroup[1].traits.color.colorIndex(), 4);
    // The curve's arrow tip lies on the arc.
    EXPECT_NEAR(flat2d(arcGroup[1].points[1]).distanceTo(curve->curve().center()), kRadius, 1e-6);

    // Markers 2 and 4: the spirals as polylines of 20 segments (the style's count) with every
    // point on the clothoid, each 2.5 along it from the last; then their arrows.
    for (const Adesk::GsMarker marker : {2, 4})
    {
        SCOPED_TRACE(marker);
        const auto& group = groups.at(marker);
        ASSERT_EQ(group.size(), 4u);
        const VdRsEntity* spiral = alignment->plan().at(static_cast<int>(marker - 1));
        const auto& points = group[0].points;
        ASSERT_EQ(points.size(), 21u);
        EXPECT_EQ(group[0].traits.color.colorIndex(), 3);
        for (std::size_t k = 0; k < points.size(); ++k)
        {
            // The element's own stationOffset measures x along the spiral from its start and y
            // sideways from it. Both spirals thus run from 0 to 50, wherever they lie in the plan:
            // point 8 is expected at 20.
            const AcGePoint2d so = spiral->stationOffset(flat2d(points[k]));
            EXPECT_NEAR(so.y, 0.0, 1e-6) << k;
            EXPECT_NEAR(so.x, 2.5 * static_cast<double>(k), 1e-6) << k;
        }
        EXPECT_EQ(group[1].traits.color.colorIndex(), 4);
    }

    // The PI group: the two tangent extensions of the spiral-curve-spiral group.
    const auto& pi = groups.at(kPIMarker);
    ASSERT_EQ(pi.size(), 2u);
    const VdRsEntity* ahead = alignment->plan().at(4);
    // The PI is worked out from the two tangents alone, without the drawing: the line along the
    // first tangent meets the line through the start of the last one. The first extension must
    // lead to that point and the second away from it.
    const AcGePoint2d piPoint =
        meet(AcGePoint2d(0, 0), AcGeVector2d(1, 0), ahead->startPoint(0), unitAt(ahead->startDirection(0)));
    expectNear(pi[0].points[0], AcGePoint2d(100, 0), 1e-9);
    expectNear(pi[0].points[1], piPoint, 1e-6);
    expectNear(pi[1].points[0], piPoint, 1e-6);
    expectNear(pi[1].points[1], ahead->startPoint(0), 1e-9);
    EXPECT_EQ(pi[0].traits.color.colorIndex(), 5);
    // The element groups come first, in plan order, the PI group last.
    EXPECT_EQ(list[list.size() - 1].traits.marker, kPIMarker);
    EXPECT_EQ(list[0].traits.marker, 1);

    // A picture of the drawing for the reviewer.
    const std::filesystem::path folder = std::filesystem::path(VD_TEST_PICTURE_DIR) / "test_VdAlgObjects";
    // Creating a folder that already exists is not an error, so repeated runs simply write the
    // picture again. The stream state at the end shows whether the file could be opened and
    // written.
    std::filesystem::create_directories(folder);
    std::ofstream svg(folder / "alignment-plan.svg");
    vdhost::writeSvg(list, svg);
    EXPECT_TRUE(svg.good());
}

TEST_F(VdDbAlignmentDrawTest, SpiralsFollowTheStylesSegmentCount)
{
    editStyle([](VdDbAlignmentStyle& s) { s.setSpiralSegmentCount(5); });
    const AcDbObjectId id = addAlignment(buildRoad);
    const auto groups = byMarker(draw(id));
    for (const Adesk::GsMarker marker : {2, 4})
    {
        const auto& points = groups.at(marker)[0].points;
        ASSERT_EQ(points.size(), 6u) << marker;
        // Five pieces of a 50-long spiral are 10 each along the curve, but the distance taken here
        // is the chord. In the sharpest piece the mean curvature is about 45 / 10000 = 0.0045, so
        // the chord is short by about 10^3 x 0.0045^2 / 24 = 0.0008, which is why the tolerance is
        // 1e-3.
        for (std::size_t k = 1; k < points.size(); ++k)
            EXPECT_NEAR(points[k].distanceTo(points[k - 1]), 10.0, 1e-3) << marker << " " << k;
    }
    // The plan's own elements keep their drawing count: the alignment draws open for read.
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    EXPECT_EQ(alignment->plan().at(1)->asSpiral()->drawSegmentCount(), 10);
}

TEST_F(VdDbAlignmentDrawTest, EachComponentSwitchesItsOwnGraphicsOff)
{
    // The crosses need a set size here: the PI count of 8 is two extension strokes plus 3 x 2
    // cross strokes, leaving 6 without extensions and 2 without crosses.
    setPdsize(2.0);
    // Primitives per marker with every component on: elements with their arrows (3 strokes),
    // the whole line (marker 0), two extensions and three crosses of two strokes each.
    struct Case
    {
        const char* name;
        // In the order used by setPlanVisible. The road has no break, so entry 3 changes no count.
        // An arrow goes with its element: hiding the tangents removes groups 1 and 5 completely,
        // arrows included.
        std::vector<int> visible;
        std::map<Adesk::GsMarker, std::size_t> counts;
    } cases[] = {
        {"all", {1, 1, 1, 1, 1, 1, 1, 1}, {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {kPIMarker, 8}}},
        {"no tangents", {0, 1, 1, 1, 1, 1, 1, 1}, {{0, 1}, {2, 4}, {3, 4}, {4, 4}, {kPIMarker, 8}}},
        {"no curves", {1, 0, 1, 1, 1, 1, 1, 1}, {{0, 1}, {1, 4}, {2, 4}, {4, 4}, {5, 4}, {kPIMarker, 8}}},
        {"no spirals", {1, 1, 0, 1, 1, 1, 1, 1}, {{0, 1}, {1, 4}, {3, 4}, {5, 4}, {kPIMarker, 8}}},
        {"no arrows",
         {1, 1, 1, 1, 0, 1, 1, 1},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {kPIMarker, 8}}},
        {"no extensions",
         {1, 1, 1, 1, 1, 0, 1, 1},
         {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {kPIMarker, 6}}},
        {"no PI marks",
         {1, 1, 1, 1, 1, 1, 0, 1},
         {{0, 1}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {kPIMarker, 2}}},
        {"whole line only", {0, 0, 0, 0, 0, 0, 0, 1}, {{0, 1}}},
        {"nothing", {0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    const AcDbObjectId id = addAlignment(buildRoad);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One alignment serves all the cases. It refers to the style by id, so each edit of the
        // style shows in the next drawing without touching the alignment.
        setPlanVisible(c.visible);
        std::map<Adesk::GsMarker, std::size_t> counts;
        for (const auto& [marker, group] : byMarker(draw(id)))
            counts[marker] = group.size();
        // Comparing whole maps also catches a group that should not be there, as a marker with no
        // primitives has no entry to compare.
        EXPECT_EQ(counts, c.counts);
    }
    // In a view that is not a plan the other-view list applies: nothing of it is visible.
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = AcGeVector3d(1, -1, 1);
    ASSERT_TRUE(vdhost::setViewState(view));
    // The last case left all plan components off. They are switched on again so that the empty
    // drawing can come from the view direction and not from the plan list.
    setPlanVisible({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(draw(id).empty());
}

TEST_F(VdDbAlignmentDrawTest, WholeLineJoinsTheElementsSamplesWithoutRepeats)
{
    setPlanVisible({0, 0, 0, 0, 0, 0, 0, 1});
    const AcDbObjectId id = addAlignment(buildRoad);
    const vdhost::GiDisplayList list = draw(id);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    EXPECT_EQ(list[0].traits.marker, 0);
    const auto& points = list[0].points;
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    const VdRsAlignmentPlan& plan = alignment->plan();
    // Tangent start; each spiral 20 pieces of 2.5 (the style's count: the step is the spiral's
    // length over it); the curve at step 1: trunc(80.5) = 80 points, 80.5 / 79 apart, its last
    // dropped as the next element starts there; the last tangent's ends.
    const double curveLength = kRadius * kCurveSweep;
    const int curvePoints = 80;
    // 122 points in all. Each joint is given once, by the element that starts there: the first
    // tangent gives its start alone, each spiral 20 of its 21 points, the curve 79 of its 80, and
    // the last tangent both ends.
    ASSERT_EQ(points.size(), 1u + 20u + 79u + 20u + 2u);
    expectNear(points.front(), AcGePoint2d(0, 0));
    expectNear(points.back(), plan.endPoint(), 1e-9);
    // Stations along the whole plan. The spirals start at 100 and 230.5, the curve at 150 with
    // steps of 80.5 / 79, about 1.019, and the last tangent gives 280.5 and 380.5.
    const std::vector<double> expectedStations = [&]
    {
        std::vector<double> s{0.0};
        for (int k = 0; k < 20; ++k)
            s.push_back(100.0 + 2.5 * k);
        for (int k = 0; k < curvePoints - 1; ++k)
            s.push_back(150.0 + curveLength / (curvePoints - 1) * k);
        for (int k = 0; k < 20; ++k)
            s.push_back(150.0 + curveLength + 2.5 * k);
        s.push_back(200.0 + curveLength);
        s.push_back(300.0 + curveLength);
        return s;
    }();
    for (std::size_t k = 0; k < points.size(); ++k)
    {
        // Here the plan measures the station from its own start, unlike the element's
        // stationOffset, which starts anew at each element. A zero offset shows that each sample
        // lies on the line itself.
        const AcGePoint2d so = plan.stationOffset(flat2d(points[k]));
        EXPECT_NEAR(so.x, expectedStations[k], 1e-6) << k;
        EXPECT_NEAR(so.y, 0.0, 1e-6) << k;
    }
}

TEST_F(VdDbAlignmentDrawTest, CrossesMarkThePIAndBothEnds)
{
    setPdsize(2.0);
    setPlanVisible({0, 0, 0, 0, 0, 0, 1, 0});
    const AcDbObjectId id = addAlignment(buildRoad);
    const vdhost::GiDisplayList list = draw(id);
    ASSERT_EQ(list.size(), 6u);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    const VdRsEntity* ahead = alignment->plan().at(4);
    // In the order in which the crosses are drawn: the PI first, then the start and the end of the
    // plan. Cross c takes strokes 2c and 2c + 1 of the list.
    const AcGePoint2d centres[] = {
        meet(AcGePoint2d(0, 0), AcGeVector2d(1, 0), ahead->startPoint(0), unitAt(ahead->startDirection(0))),
        AcGePoint2d(0, 0), ahead->endPoint(0)};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(testing::Message() << "cross " << c << " stroke " << k);
            const auto& stroke = list[2 * c + k];
            EXPECT_EQ(stroke.traits.marker, kPIMarker);
            ASSERT_EQ(stroke.points.size(), 2u);
            // Diagonals of half-length PDSIZE through the centre.
            const AcGePoint2d mid =
                flat2d(stroke.points[0]) + (flat2d(stroke.points[1]) - flat2d(stroke.points[0])) / 2;
            EXPECT_NEAR(mid.distanceTo(centres[c]), 0.0, 1e-6);
            // Twice the PDSIZE of 2. With equal extents in x and y the stroke lies at 45 degrees,
            // so each extent is about 2.83.
            EXPECT_NEAR(stroke.points[0].distanceTo(stroke.points[1]), 4.0, 1e-9);
            EXPECT_NEAR(std::fabs(stroke.points[1].x - stroke.points[0].x),
                        std::fabs(stroke.points[1].y - stroke.points[0].y), 1e-9);
        }
}

TEST_F(VdDbAlignmentDrawTest, BreaksDrawUnderTheirMarkerAndAWithoutStyleNothingIsDrawn)
{
    const AcDbObjectId id = addAlignment(
        [](VdRsAlignmentPlan& plan)
        {
            DrawPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
            b.tangent(100.0);
            b.breakTo(kPi / 2);
            b.tangent(50.0);
        });
    // With just the break component on, the tangents on both sides stay hidden and the single
    // circle at the corner is left. The break is element 1, hence marker 2.
    setPlanVisible({0, 0, 0, 1, 0, 0, 0, 0});
    const vdhost::GiDisplayList list = draw(id);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].traits.marker, 2);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kCircle);
    expectNear(list[0].center, AcGePoint2d(100, 0));

    {
        // The braces close the alignment before draw opens it for read. A null style id must give
        // an empty drawing and not an error.
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        alignment->setStyleId(AcDbObjectId());
    }
    EXPECT_TRUE(draw(id).empty());
}

// ---- Snaps, subentities, highlighting ----

TEST_F(VdDbAlignmentDrawTest, NodeSnapOffersOnlyTheNearestPI)
{
    // Two left-then-right bends whose tangents meet at (130, 0) and (130, 100).
    const AcDbObjectId id = addAlignment(
        [](VdRsAlignmentPlan& plan)
        {
            // The plan runs through (100, 0), (130, 30), (130, 70) and (160, 100) to (260, 100).
            // With a turn of 90 degrees and radius 30 each PI lies 30 beyond the end of the
            // tangent before it.
            DrawPlanBuilder b(plan, AcGePoint2d(0, 0), 0.0);
            b.tangent(100.0);
            b.curve(30.0, kPi / 2, false);
            b.tangent(40.0);
            b.curve(30.0, kPi / 2, true);
            b.tangent(100.0);
        });
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    ASSERT_EQ(alignment.openStatus(), Acad::eOk);
    const AcGePoint2d first(130, 0), second(130, 100);
    struct Case
    {
        AcGePoint3d pick;
        // The nearer PI wins however far off the pick is, as there is no aperture in play: from
        // (-50, -50) the first is about 187 away and the second about 234. The marker passed is 0,
        // so a node snap needs no element under the cursor.
        AcGePoint2d expected;
    } cases[] = {
        {{120, 10, 0}, first}, {{140, 90, 0}, second}, {{500, 500, 0}, second}, {{-50, -50, 0}, first}};
    for (const Case& c : cases)
    {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        ASSERT_EQ(
            alignment->getOsnapPoints(AcDb::kOsModeNode, 0, c.pick, c.pick, AcGeMatrix3d(), points, ids),
            Acad::eOk);
        ASSERT_EQ(points.length(), 1);
        expectNear(points[0], c.expected, 1e-9);
    }
    // With an element's marker the element's plain entity adds its snaps of the mode.
    AcGePoint3dArray ends;
    AcDbIntArray ids;
    ASSERT_EQ(alignment->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(90, 0, 0), AcGePoint3d(),
                                        AcGeMatrix3d(), ends, ids),
              Acad::eOk);
    // The expected snaps come from the plain entity the element hands out, which the caller owns
    // and must delete. Comparing with it shows that the alignment passes the snap on to that
    // entity.
    std::unique_ptr<AcDbEntity> line(alignment->plan().at(0)->acadEntity());
    AcGePoint3dArray direct;
    AcDbIntArray directIds;
    line->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(90, 0, 0), AcGePoint3d(), AcGeMatrix3d(), direct,
                         directIds);
    // Two empty arrays would be equal and prove nothing, so the plain entity must offer some point
    // first.
    ASSERT_FALSE(direct.isEmpty());
    EXPECT_EQ(ends, direct);
    // Markers outside the elements add nothing.
    for (const Adesk::GsMarker marker :
         {Adesk::GsMarker(0), Adesk::GsMarker(6), kPIMarker, Adesk::GsMarker(-1)})
    {
        // Of the markers tried, 6 is the first one past the five elements and -1 is the marker of
        // a label. The call still returns eOk; it just leaves the array empty.
        AcGePoint3dArray none;
        EXPECT_EQ(alignment->getOsnapPoints(AcDb::kOsModeEnd, marker, AcGePoint3d(), AcGePoint3d(),
                                            AcGeMatrix3d(), none, ids),
                  Acad::eOk);
        EXPECT_TRUE(none.isEmpty()) << marker;
    }
}

TEST_F(VdDbAlignmentDrawTest, OnlyLabelMarkersGiveSubentityPaths)
{
    const AcDbObjectId id = addAlignment(buildRoad);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    struct Case
    {
        AcDb::SubentType type;
        // Label k has the marker -(k + 1). The road has no labels, yet -1 and -4 are accepted, so
        // the path is made from the marker without looking the label up. INT_MIN is refused: its
        // negative does not fit in an int, so it can name no label.
        Adesk::GsMarker marker;
        Acad::ErrorStatus status;
    } cases[] = {
        {AcDb::kClassSubentType, -1, Acad::eOk},
        {AcDb::kClassSubentType, -4, Acad::eOk},
        {AcDb::kClassSubentType, 2, Acad::eInvalidInput},
        {AcDb::kClassSubentType, 0, Acad::eInvalidInput},
        {AcDb::kClassSubentType, kPIMarker, Acad::eInvalidInput},
        {AcDb::kClassSubentType, INT_MIN, Acad::eInvalidInput},
        {AcDb::kEdgeSubentType, -1, Acad::eWrongSubentityType},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.marker);
        int count = -1;
        // Values no result should leave behind. They make the failing cases show that the call
        // resets both outputs itself, and the pointer is never followed in those cases.
        AcDbFullSubentPath* paths = reinterpret_cast<AcDbFullSubentPath*>(1);
        EXPECT_EQ(alignment->getSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d(), AcGeMatrix3d(), count,
                                                      paths),
                  c.status);
        if (c.status != Acad::eOk)
        {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(paths, nullptr);
            continue;
        }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(paths[0].subentId().type(), AcDb::kClassSubentType);
        // The path keeps the negative marker as its subentity index, which is what allows
        // getGsMarkersAtSubentPath to turn it back into the marker below.
        EXPECT_EQ(paths[0].subentId().index(), c.marker);
        EXPECT_EQ(paths[0].subentId().typeClass(), VdDbAlignment::desc());
        ASSERT_EQ(paths[0].objectIds().length(), 1);
        EXPECT_EQ(paths[0].objectIds()[0], id);
        // And back to the marker.
        AcDbGsMarkerArray markers;
        EXPECT_EQ(alignment->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
        ASSERT_EQ(markers.length(), 1);
        EXPECT_EQ(markers[0], c.marker);
        // The array of paths belongs to the caller and was allocated as an array.
        delete[] paths;
    }
    // Index 0 stands for the whole alignment: every element's marker.
    AcDbGsMarkerArray all;
    EXPECT_EQ(alignment->getGsMarkersAtSubentPath(
                  AcDbFullSubentPath(id, AcDbSubentId(VdDbAlignment::desc(), 0)), all),
              Acad::eOk);
    AcDbGsMarkerArray expected;
    for (int i = 1; i <= 5; ++i)
        expected.append(i);
    EXPECT_EQ(all, expected);
    AcDbGsMarkerArray none;
    EXPECT_EQ(alignment->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 1), none),
              Acad::eWrongSubentityType);
}

TEST_F(VdDbAlignmentDrawTest, AnAlignmentInsideABlockDefinitionGivesNoPath)
{
    AcDbObjectId blockId;
    {
        // The table and the new block are both closed before addAlignment runs, because it opens
        // the block for write by its id.
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(m_db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"ТРАССА_В_БЛОКЕ");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
        table->close();
    }
    const AcDbObjectId id = addAlignment(buildRoad, blockId);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(alignment->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -1, AcGePoint3d(), AcGeMatrix3d(),
                                                  count, paths),
              Acad::eInvalidInput);
    EXPECT_EQ(count, 0);
    // Picked through a reference (with its insert stack) the block's alignment answers.
    AcDbObjectId stack[1] = {id};
    // Type, marker and object are the same as in the refused call above; just the insert count and
    // the stack are added, and they are enough to get a path.
    EXPECT_EQ(alignment->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -1, AcGePoint3d(), AcGeMatrix3d(),
                                                  count, paths, 1, stack),
              Acad::eOk);
    EXPECT_EQ(count, 1);
    delete[] paths;
}

TEST_F(VdDbAlignmentDrawTest, ABlockTableThatDoesNotOpenSkipsTheSpaceCheck)
{
    // This must come before the table is opened for write, since addAlignment itself opens the
    // table for read to find model space.
    const AcDbObjectId id = addAlignment(buildRoad, AcDbObjectId());
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    // Held open for write, the block table cannot be opened for read by the lookup.
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(m_db.getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbBlockTable* again = nullptr;
    // Confirms the premise: without this failing open the test would pass without ever reaching
    // the case it is meant for.
    ASSERT_NE(m_db.getBlockTable(again, AcDb::kForRead), Acad::eOk);
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(alignment->getSubentPathsAtGsMarker(AcDb::kClassSubentType, -2, AcGePoint3d(), AcGeMatrix3d(),
                                                  count, paths),
              Acad::eOk);
    // Closed before the fatal check below, so that a failure there cannot leave the table open for
    // write.
    table->close();
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().index(), -2);
    delete[] paths;
}

TEST_F(VdDbAlignmentDrawTest, HighlightingALabelKeepsItsPathAndAnyOtherPathTheWholeAlignment)
{
    const AcDbObjectId id = addAlignment(buildRoad);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForRead);
    // A negative index is a label, a positive one an element, and 0 the whole alignment.
    // Highlighting element 3 is therefore recorded with index 0, next to the label's path, which
    // stays highlighted.
    const AcDbFullSubentPath label(id, AcDbSubentId(VdDbAlignment::desc(), -2));
    const AcDbFullSubentPath element(id, AcDbSubentId(VdDbAlignment::desc(), 3));
    const AcDbFullSubentPath whole(id, AcDbSubentId(VdDbAlignment::desc(), 0));
    EXPECT_EQ(alignment->highlight(label), Acad::eOk);
    EXPECT_EQ(vdhost::highlightedSubents(alignment.object()), std::vector<AcDbFullSubentPath>{label});
    EXPECT_EQ(alignment->highlight(element), Acad::eOk);
    EXPECT_EQ(vdhost::highlightedSubents(alignment.object()),
              (std::vector<AcDbFullSubentPath>{label, whole}));
    EXPECT_FALSE(vdhost::isSubentHighlighted(alignment.object(), element));
}

TEST_F(VdDbAlignmentDrawTest, DeletingLabelPathsRemovesThoseLabelsWhateverTheOrder)
{
    const AcDbObjectId id = addAlignment(buildRoad);
    {
        // The braces close the alignment after the labels are added, so it can be opened for write
        // again further down. The stations 0, 10, 20, 30, 40 tell the labels apart once their
        // positions have moved.
        AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
        for (int k = 0; k < 5; ++k)
            alignment->labelSet().labelAppend(
                new VdRsAlignmentLabel(AcDbObjectId(), 10.0 * k, id, AcDbObjectId(), AcDbObjectId()));
    }
    // Label numbers count from 0, so label 0 has index -1; an index of 0 is taken by the whole
    // alignment.
    const auto labelPath = [&](int k)
    { return AcDbFullSubentPath(id, AcDbSubentId(VdDbAlignment::desc(), -(k + 1))); };
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    AcDbFullSubentPathArray paths;
    // Labels 1 and 3 (3 named twice), an element's path, the null marker and a label that
    // does not exist.
    for (const AcDbFullSubentPath& path :
         {labelPath(1), labelPath(3), AcDbFullSubentPath(id, AcDbSubentId(VdDbAlignment::desc(), 2)),
          labelPath(3), AcDbFullSubentPath(id, AcDbSubentId(VdDbAlignment::desc(), INT_MIN)), labelPath(9)})
        paths.append(path);
    // Removing a label moves those after it down by one. Taking out label 1 first would leave
    // station 40 at number 3, and removing number 3 twice would also hit 40. The result below
    // holds only if the labels are identified before any is removed and the repeat counts once.
    // Paths that name no label do not make the call fail.
    EXPECT_EQ(alignment->deleteSubentPaths(paths), Acad::eOk);
    std::vector<double> stations;
    for (int k = 0; k < alignment->labelSet().labelCount(); ++k)
        stations.push_back(alignment->labelSet().labelAt(k)->station());
    EXPECT_EQ(stations, (std::vector<double>{0.0, 20.0, 40.0}));
    // The path with index 2 names an element. Deleting subentities leaves the plan alone.
    EXPECT_EQ(alignment->plan().count(), 5);
}

// ---- Extents and explode ----

TEST_F(VdDbAlignmentDrawTest, ExtentsCoverTheElementsUnlessTheAlignmentIsOfAnotherProject)
{
    const AcDbObjectId id = addAlignment(buildRoad);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    // The road turns right from heading east to about 0.65 rad south of east: x grows and y
    // falls along it, so its box runs from (0, end y) to (end x, 0).
    const AcGePoint2d end = alignment->plan().endPoint();
    ASSERT_GT(end.x, 0.0);
    ASSERT_LT(end.y, 0.0);
    AcDbExtents box;
    // Taken while the alignment has no project yet and none is open: in that state the extents are
    // given without any project check.
    ASSERT_EQ(alignment->getGeomExtents(box), Acad::eOk);
    expectNear(box.minPoint(), AcGePoint2d(0, end.y), 1e-6);
    expectNear(box.maxPoint(), AcGePoint2d(end.x, 0), 1e-6);

    const GUID project{0x1234, 0x5678, 0x9abc, {1, 2, 3, 4, 5, 6, 7, 8}};
    const GUID other{0x4321, 0x5678, 0x9abc, {1, 2, 3, 4, 5, 6, 7, 8}};
    alignment->setHasProject(1);
    alignment->setProjectGUID(project);
    struct Case
    {
        const char* name;
        // Each later row changes one condition of the first. In "no project open" the GUID still
        // matches, so the open flag must count on its own; in the last row the project matches and
        // the erased mark alone refuses the extents.
        int open;
        GUID current;
        int erased;
        Acad::ErrorStatus status;
    } cases[] = {
        {"own project", 1, project, 0, Acad::eOk},
        {"another project", 1, other, 0, Acad::eNotImplementedYet},
        {"no project open", 0, project, 0, Acad::eNotImplementedYet},
        {"erased from its project", 1, project, 1, Acad::eNotImplementedYet},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdutSetProjectData(c.open, c.current);
        // Set in each case, also to 0, so the rows do not depend on their order.
        alignment->setErasedFromProject(c.erased);
        AcDbExtents extents;
        EXPECT_EQ(alignment->getGeomExtents(extents), c.status);
    }
}

TEST_F(VdDbAlignmentDrawTest, ExplodeGivesThePlainEntitiesOfTheElementsInPlanOrder)
{
    const AcDbObjectId id = addAlignment(buildRoad);
    AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
    AcDbVoidPtrArray entities;
    ASSERT_EQ(alignment->explode(entities), Acad::eOk);
    ASSERT_EQ(entities.length(), 5);
    AcRxClass* const kinds[] = {VdDbLine::desc(), VdDbSpiral::desc(), VdDbArc::desc(), VdDbSpiral::desc(),
                                VdDbLine::desc()};
    for (int i = 0; i < 5; ++i)
    {
        // The exploded entities belong to the caller. The array holds bare void pointers, so each
        // is cast back to AcDbEntity and given an owner at once.
        std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(entities[i]));
        // isA compares the exact class, so a class derived from the expected one would fail as
        // well.
        EXPECT_EQ(entity->isA(), kinds[i]) << i;
        AcDbCurve* curve = AcDbCurve::cast(entity.get());
        ASSERT_NE(curve, nullptr);
        AcGePoint3d start;
        ASSERT_EQ(curve->getStartPoint(start), Acad::eOk);
        expectNear(start, alignment->plan().at(i)->startPoint(0), 1e-6);
    }
    // A survey alignment is not exploded.
    alignment->setSurveyObjectId(m_styleId);
    AcDbVoidPtrArray none;
    EXPECT_EQ(alignment->explode(none), Acad::eNotImplementedYet);
    EXPECT_TRUE(none.isEmpty());
}

// ---- The centre-line polyline ----

TEST_F(VdDbAlignmentDrawTest, Model2dGivesTheCentreLineWithTheCurvesBulges)
{
    VdDbAlignment empty;
    AcArray<void*> entities;
    // The null entry marks the array as already in use: a plan with no elements must neither add
    // to it nor clear it.
    entities.append(nullptr);
    EXPECT_FALSE(empty.model2d(entities));
    EXPECT_EQ(entities.length(), 1);
    entities.removeAll();

    // Tangent - curve - tangent, left and right: start, curve start with tan(delta / 4)
    // (positive counter-clockwise), curve end, end.
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right" : "left");
        // The alignment stays outside any database here, so model2d works from the plan alone. The
        // start away from the origin and the slanted heading of 0.3 rad bring in both x and y.
        VdDbAlignment alignment;
        DrawPlanBuilder b(alignment.plan(), AcGePoint2d(10, 20), 0.3);
        b.tangent(100.0);
        b.curve(150.0, 0.8, right);
        b.tangent(60.0);
        AcArray<void*> out;
        ASSERT_TRUE(alignment.model2d(out));
        ASSERT_EQ(out.length(), 1);
        std::unique_ptr<AcDbPolyline> polyline(static_cast<AcDbPolyline*>(out[0]));
        ASSERT_EQ(polyline->numVerts(), 4u);
        const VdRsAlignmentPlan& plan = alignment.plan();
        const AcGePoint2d expected[] = {plan.startPoint(), plan.at(1)->startPoint(0), plan.at(1)->endPoint(0),
                                        plan.endPoint()};
        for (unsigned int v = 0; v < 4; ++v)
        {
            AcGePoint2d p;
            ASSERT_EQ(polyline->getPointAt(v, p), Acad::eOk);
            EXPECT_LT(p.distanceTo(expected[v]), 1e-9) << v;
            double bulge = 0.0;
            ASSERT_EQ(polyline->getBulgeAt(v, bulge), Acad::eOk);
            // A bulge belongs to the vertex where its arc starts, here vertex 1, and is zero for
            // straight segments. For the sweep of 0.8 it is tan(0.2), about 0.2027, and negative
            // for the right turn.
            EXPECT_NEAR(bulge, v == 1 ? (right ? -1.0 : 1.0) * std::tan(0.8 / 4) : 0.0, 1e-9) << v;
        }
        // The polyline is handed over as a free object: it is in no database and has no layer, so
        // placing it and setting its properties is left to the caller, who also has to delete it.
        EXPECT_TRUE(polyline->objectId().isNull());
        EXPECT_TRUE(polyline->layerId().isNull());
    }
}

TEST_F(VdDbAlignmentDrawTest, Model2dTurnsSpiralsIntoTenChordsAndKeepsTheCornerOfABreak)
{
    VdDbAlignment road;
    buildRoad(road.plan());
    AcArray<void*> out;
    ASSERT_TRUE(road.model2d(out));
    std::unique_ptr<AcDbPolyline> polyline(static_cast<AcDbPolyline*>(out[0]));
    // Start, first tangent's end, ten spiral vertices, the curve's end, ten spiral vertices, end.
    ASSERT_EQ(polyline->numVerts(), 24u);
    const VdRsAlignmentPlan& plan = road.plan();
    const double curveLength = kRadius * kCurveSweep;
    std::vector<double> stations{0.0};
    // Both ends are counted, so each loop adds 11 stations 5 apart: 100 to 150 and 230.5 to 280.5.
    // With the two ends of the plan that makes the 24 vertices. No style is set on this alignment,
    // so the ten chords do not come from a style's segment count.
    for (int k = 0; k <= 10; ++k)
        stations.push_back(100.0 + 5.0 * k);
    for (int k = 0; k <= 10; ++k)
        stations.push_back(150.0 + curveLength + 5.0 * k);
    stations.push_back(300.0 + curveLength);
    for (unsigned int v = 0; v < 24; ++v)
    {
        AcGePoint2d p;
        ASSERT_EQ(polyline->getPointAt(v, p), Acad::eOk);
        const AcGePoint2d so = plan.stationOffset(p);
        EXPECT_NEAR(so.x, stations[v], 1e-6) << v;
        EXPECT_NEAR(so.y, 0.0, 1e-6) << v;
        double bulge = 0.0;
        polyline->getBulgeAt(v, bulge);
        // The curve runs from the entry spiral's last vertex (index 11).
        EXPECT_NEAR(bulge, v == 11 ? -std::tan(kCurveSweep / 4) : 0.0, 1e-9) << v;
    }

    VdDbAlignment broken;
    DrawPlanBuilder b(broken.plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.breakTo(kPi / 2);
    b.tangent(50.0);
    AcArray<void*> corner;
    ASSERT_TRUE(broken.model2d(corner));
    std::unique_ptr<AcDbPolyline> line(static_cast<AcDbPolyline*>(corner[0]));
    // The end of the first tangent, the break and the start of the second tangent share the point
    // (100, 0), which must come out as a single vertex.
    ASSERT_EQ(line->numVerts(), 3u);
    const AcGePoint2d expected[] = {{0, 0}, {100, 0}, {100, 50}};
    for (unsigned int v = 0; v < 3; ++v)
    {
        AcGePoint2d p;
        line->getPointAt(v, p);
        EXPECT_LT(p.distanceTo(expected[v]), 1e-9) << v;
    }
}

// ---- The print of the plan's polyline form ----

// What testPolyline printed and the temporary crosses it drew.
struct PolylinePrint
{
    std::wstring text;
    std::vector<vdhost::EdTemporaryVector> crosses;
};

// Runs the print and captures what it leaves in the host. The command line and the temporary
// vectors are shared, so both are cleared before the call to keep older output out, and again
// after they have been copied so that nothing reaches the next print.
PolylinePrint printPolyline(const VdDbAlignment& alignment)
{
    vdhost::clearCommandLine();
    vdhost::clearTemporaryVectors();
    alignment.testPolyline(0);
    PolylinePrint print{vdhost::commandLineText(), vdhost::temporaryVectors()};
    vdhost::clearCommandLine();
    vdhost::clearTemporaryVectors();
    return print;
}

// Two red strokes per vertex, crossing at it, each 2 x 0.025 of the view height (400) long.
void expectCrossesAt(const std::vector<vdhost::EdTemporaryVector>& crosses, const std::vector<AcGePoint2d>& vertices)
{
    // The strokes come in pairs in vertex order, so strokes 0 and 1 belong to vertex 0 and stroke
    // i to vertex i / 2. This must be a fatal check, as a longer list would index past the
    // vertices below.
    ASSERT_EQ(crosses.size(), 2 * vertices.size());
    for (size_t i = 0; i < crosses.size(); ++i)
    {
        const vdhost::EdTemporaryVector& stroke = crosses[i];
        const AcGePoint2d& vertex = vertices[i / 2];
        EXPECT_EQ(stroke.color, 1) << i;
        EXPECT_NEAR((stroke.from.x + stroke.to.x) / 2, vertex.x, 1e-9) << i;
        EXPECT_NEAR((stroke.from.y + stroke.to.y) / 2, vertex.y, 1e-9) << i;
        // 2 x 0.025 x 400 = 20. The height is the viewSize from SetUp, so a test that changes the
        // view would need another length here.
        EXPECT_NEAR(stroke.from.distanceTo(stroke.to), 2 * 0.025 * 400.0, 1e-9) << i;
    }
}

// Both heads are printed for a plan with elements even when the array under them is empty; an
// empty plan prints neither.
const wchar_t* const kVertexSmoothHead = L"\n******* VertexSmoothArray *********";
const wchar_t* const kSegmentSpiralHead = L"\n******* SegmentSpiralArray *********";

TEST_F(VdDbAlignmentDrawTest, PolylinePrintOfACurveGroupNamesItsRadiusSpiralsAndElements)
{
    VdDbAlignment road;
    buildRoad(road.plan());
    const PolylinePrint print = printPolyline(road);
    // One PI vertex for spiral - curve - spiral (elements 1, 2, 3); the curve turns right,
    // so its radius is positive.
    const std::wstring expected = std::wstring(kVertexSmoothHead) +
                                  L"\n****0:"
                                  L"\nvertex = 1"
                                  L"\ncurveRadius = 200.000000"
                                  L"\ninSpiralLength = 50.000000"
                                  L"\nuseCurve = 1"
                                  L"\noutSpiralLength = 50.000000"
                                  L"\nindexInSpiral = 1"
                                  L"\nindexCurve = 2"
                                  L"\nindexOutSpiral = 3"
                                  L"\nbBreak = 0\n" +
                                  kSegmentSpiralHead;
    // The whole text is compared, so spacing counts: this record starts with "****0:" while a
    // spiral's starts with "****0: " and a blank, and the newline after bBreak leaves an empty
    // line before the next head.
    EXPECT_EQ(print.text, expected);
    // Start, the meeting point of the two tangents, end.
    const VdRsAlignmentPlan& plan = road.plan();
    const AcGePoint2d pi = meet(AcGePoint2d(0, 0), AcGeVector2d(1, 0), plan.at(4)->startPoint(0),
                                unitAt(plan.at(4)->startDirection(0)));
    // The total turn is twice the spirals' 50 / (2 x 200) and the curve's sweep.
    EXPECT_NEAR(plan.at(4)->startDirection(0), 2 * kPi - (2 * 0.125 + kCurveSweep), 1e-9);
    expectCrossesAt(print.crosses, {AcGePoint2d(0, 0), pi, plan.at(4)->endPoint(0)});
}

TEST_F(VdDbAlignmentDrawTest, PolylinePrintOfASpiralDrawnAsItsChordAndOfABreak)
{
    // A tangent of 100 east, then a right spiral of 50 from a straight to radius 200 that
    // ends the plan: it stays a chord from (100, 0). Its end lies at x = 49.921931,
    // y = -2.081009 from its start (clothoid A^2 = 10000), so the start direction (0) is
    // 0.041661 left of the chord; with the chord's direction taken in [0, 2 pi) the record
    // holds 0.041661 - 2 pi.
    VdDbAlignment spiralled;
    DrawPlanBuilder b(spiralled.plan(), AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.spiral(kInfinite, kRadius, kSpiralLength, true);
    const PolylinePrint spiralPrint = printPolyline(spiralled);
    const std::wstring spiralText = std::wstring(kVertexSmoothHead) + kSegmentSpiralHead +
                                    L"\n****0: "
                                    L"\nvertex: 1"
                                    L"\nstartGripIndex: -1"
                                    L"\nendGripIndex: -1"
                                    L"\nbasePoint: [100.000000; 0.000000]"
                                    L"\nbaseLength: 50.000000"
                                    L"\nstartRadius: 100000000000000000000.000000"
                                    L"\nendRadius: 200.000000"
                                    L"\nstartAngle: -6.241524"
                                    L"\noffset: 0.000000";
    // The spiral has no curve next to it to form a PI with, so the first array has a head and no
    // record. Vertex 1 is the point (100, 0) where the spiral starts; the start radius is the
    // kInfinite the builder passed in.
    EXPECT_EQ(spiralPrint.text, spiralText);
    const AcGePoint2d spiralEnd = spiralled.plan().at(1)->endPoint(0);
    // Checks the figures behind the printed angle apart from the print. In the clothoid series y
    // is 50^3 / (6 x 10000) = 2.0833 less a next term of 0.0023, close to 2.0810, and x is 50 -
    // 0.0781 plus a tiny term, added to the tangent's 100.
    EXPECT_NEAR(spiralEnd.x, 149.921931, 1e-6);
    EXPECT_NEAR(spiralEnd.y, -2.081009, 1e-6);
    expectCrossesAt(spiralPrint.crosses, {AcGePoint2d(0, 0), AcGePoint2d(100, 0), spiralEnd});

    // A break between two tangents is a recorded vertex, not filleted.
    VdDbAlignment broken;
    DrawPlanBuilder c(broken.plan(), AcGePoint2d(0, 0), 0.0);
    c.tangent(100.0);
    c.breakTo(kPi / 2);
    c.tangent(50.0);
    const PolylinePrint breakPrint = printPolyline(broken);
    const std::wstring breakText = std::wstring(kVertexSmoothHead) +
                                   L"\n****0:"
                                   L"\nvertex = 1"
                                   L"\ncurveRadius = 0.000000"
                                   L"\ninSpiralLength = 0.000000"
                                   L"\nuseCurve = 0"
                                   L"\noutSpiralLength = 0.000000"
                                   L"\nindexInSpiral = -1"
                                   L"\nindexCurve = -1"
                                   L"\nindexOutSpiral = -1"
                                   L"\nbBreak = 1\n" +
                                   kSegmentSpiralHead;
    // The break gives vertex 1 a record although nothing rounds it off: the lengths and radius are
    // zero, an index of -1 means no such element, and bBreak tells it from a rounded vertex.
    EXPECT_EQ(breakPrint.text, breakText);
    expectCrossesAt(breakPrint.crosses, {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(100, 50)});
}

TEST_F(VdDbAlignmentDrawTest, PolylinePrintOfAnEmptyPlanPrintsAndDrawsNothing)
{
    VdDbAlignment empty;
    const PolylinePrint print = printPolyline(empty);
    // With no elements the function must leave before printing even the two heads, and must draw
    // no cross at a point that does not exist.
    EXPECT_TRUE(print.text.empty());
    EXPECT_TRUE(print.crosses.empty());
}
} // namespace
} // namespace vdDbAlignmentDrawTest
