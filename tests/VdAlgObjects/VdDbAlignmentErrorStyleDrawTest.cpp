// The drawing of design-check violations, recorded through the host's display context: the
// plan marks of the default style (discs and symbols where the plan check puts them, colours,
// markers and messages), profile marks and zones from a provider installed by the test,
// components switched off, marks and zones at stations off the plan, border crosses, nothing at
// all in a 3-D view; and the zone boundaries against the area of the band they enclose.

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbStyleEntity.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdStStylesApp.h"
#include "vdagCallbacks.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxMembers.h"
#include "win/WinHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbAlignmentErrorStyleDrawTest
{
namespace
{
// A styled entity standing in for a profile of the profiles module.
class DrawTestProfile : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(DrawTestProfile);
};
} // namespace
} // namespace vdDbAlignmentErrorStyleDrawTest

using vdDbAlignmentErrorStyleDrawTest::DrawTestProfile;
ACRX_DXF_DEFINE_MEMBERS(DrawTestProfile, VdDbStyleEntity, 29, 6, 0, DRAWTESTPROFILE, VdAlgObjectsTest)

namespace vdDbAlignmentErrorStyleDrawTest
{
namespace
{
constexpr double kPi = std::numbers::pi;
// The alignment's PI crosses draw under 2147483647; the marks count down below it.
constexpr Adesk::GsMarker kFirstMarker = 2147483646;

// The protected boundary builder, opened up for the test.
class RegionProbe : public VdDbAlignmentErrorStyle
{
public:
    using VdDbAlignmentErrorStyle::getRegion;
};

// What the test's profile provider hands back, and what it was called with.
struct ProfileFindings
{
    std::vector<int> codes;
    std::vector<double> stations;
    std::vector<std::wstring> messages;
    std::vector<AcGePoint2d> curveRanges;
    std::vector<AcGePoint2d> gradeRanges;
    int calls = 0;
    AcDbObject* profile = nullptr;
    VdDbAlignmentErrorStyle* style = nullptr;
};
ProfileFindings g_findings;

int drawTestProvider(AcDbObject* profile, VdDbAlignmentErrorStyle* style, AcArray<int>& codes,
                     AcArray<double>& stations, AcArray<CString>& messages, AcArray<AcGePoint2d>& curveRanges,
                     AcArray<CString>& curveTexts, AcArray<AcGePoint2d>& gradeRanges, AcArray<CString>& gradeTexts)
{
    ++g_findings.calls;
    g_findings.profile = profile;
    g_findings.style = style;
    for (size_t i = 0; i < g_findings.codes.size(); ++i)
    {
        codes.append(g_findings.codes[i]);
        stations.append(g_findings.stations[i]);
        messages.append(CString(g_findings.messages[i].c_str()));
    }
    for (size_t i = 0; i < g_findings.curveRanges.size(); ++i)
    {
        curveRanges.append(g_findings.curveRanges[i]);
        curveTexts.append(CString(L"curve ") + CString(std::to_wstring(i).c_str()));
    }
    for (size_t i = 0; i < g_findings.gradeRanges.size(); ++i)
    {
        gradeRanges.append(g_findings.gradeRanges[i]);
        gradeTexts.append(CString(L"grade ") + CString(std::to_wstring(i).c_str()));
    }
    return codes.isEmpty() && curveRanges.isEmpty() && gradeRanges.isEmpty() ? 0 : 1;
}

AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

AcGeTol within(double distance)
{
    AcGeTol tol;
    tol.setEqualPoint(distance);
    return tol;
}

void setViewDirection(const AcGeVector3d& direction)
{
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = direction;
    view.viewSize = 300.0;
    ASSERT_TRUE(vdhost::setViewState(view));
}

// A disc or a symbol of a mark, as recorded.
struct Mark
{
    vdhost::GiPrimitive::Kind kind;
    AcGePoint3d at;
    Adesk::GsMarker marker;
    int colorIndex;
    std::wstring text;
    double size; // radius of a disc, height of a text
};

std::vector<Mark> marksOf(const vdhost::GiDisplayList& list)
{
    std::vector<Mark> marks;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kCircle)
            marks.push_back({p.kind, p.center, p.traits.marker, p.traits.color.colorIndex(), L"", p.radius});
        else if (p.kind == vdhost::GiPrimitive::kText && p.points.size() == 4)
        {
            // The centre of the text's box.
            const AcGePoint3d centre((p.points[0].x + p.points[2].x) / 2, (p.points[0].y + p.points[2].y) / 2, 0.0);
            marks.push_back({p.kind, centre, p.traits.marker, p.traits.color.colorIndex(), p.text, p.height});
        }
    }
    return marks;
}

class ErrorDrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        DrawTestProfile::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        deleteAcRxClass(DrawTestProfile::desc());
        vdhost::unloadAllModules();
    }
    void SetUp() override
    {
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        setViewDirection(AcGeVector3d(0, 0, 1));
        g_findings = ProfileFindings();
        vdagSetAlignmentGetProfileErrorDataFunc(nullptr);

        // Tangent 50, right curve R 500 through 0.2, tangent 80, left curve R 500 through 0.3,
        // tangent 200: with the default style the plan check flags the two PIs (code 1) and
        // the tangent of 80 (code 5).
        auto* alignment = new VdDbAlignment;
        VdRsAlignmentPlan& plan = alignment->plan();
        AcGePoint2d point(0, 0);
        double direction = 0.0;
        auto add = [&](VdRsEntity* element) {
            ASSERT_EQ(plan.append(element), 1);
            point = element->endPoint(0);
            direction = element->endDirection(0);
        };
        auto curve = [&](double radius, double sweep, bool right) {
            const double side = right ? -1.0 : 1.0;
            const AcGePoint2d centre = point + unitAt(direction + side * kPi / 2) * radius;
            AcGeVector2d spoke = point - centre;
            spoke.rotateBy(side * sweep);
            add(new VdRsEntityCurve(point, centre, centre + spoke, right ? 1 : 0));
        };
        add(new VdRsEntityTangent(point, point + unitAt(direction) * 50));
        curve(500, 0.2, true);
        add(new VdRsEntityTangent(point, point + unitAt(direction) * 80));
        curve(500, 0.3, false);
        add(new VdRsEntityTangent(point, point + unitAt(direction) * 200));
        AcDbObjectId alignmentStyle;
        auto* drawStyle = new VdDbAlignmentStyle;
        EXPECT_EQ(db.addAcDbObject(alignmentStyle, drawStyle), Acad::eOk);
        drawStyle->close();
        alignment->setStyleId(alignmentStyle);
        alignmentStyleId = alignmentStyle;
        alignmentId = append(alignment);

        profileId = append(new DrawTestProfile);
    }
    void TearDown() override
    {
        vdagSetAlignmentGetProfileErrorDataFunc(nullptr);
        acdbHostApplicationServices()->setWorkingDatabase(previous);
    }

    AcDbObjectId append(AcDbEntity* entity)
    {
        AcDbObjectId id;
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    // Draws the style's violations for the alignment; the lists the alignment kept.
    void drawWith(VdDbAlignmentErrorStyle& style)
    {
        list.clear();
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        style.draw(&context.worldDraw(), alignment.object(), profileId);
        markers.clear();
        messages.clear();
        for (int i = 0; i < alignment->errorGsMarkerArray().length(); ++i)
            markers.push_back(alignment->errorGsMarkerArray()[i]);
        for (int i = 0; i < alignment->errorStringArray().length(); ++i)
            messages.push_back(std::wstring(alignment->errorStringArray()[i]));
        EXPECT_EQ(markers.size(), messages.size());
    }

    // The point at the station and side offset, as the alignment finds it.
    AcGePoint3d pointAt(double station, double offset)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        const AcGePoint2d point = alignment->pointLocation(station, offset);
        return AcGePoint3d(point.x, point.y, 0.0);
    }

    // The plan check's own entries in combined mode.
    void planEntries(VdDbAlignmentErrorStyle& style, AcGeIntArray& codes, AcGeDoubleArray& stations,
                     AcArray<CString>& texts)
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        style.validatePlan(alignment.object(), codes, stations, texts, 1);
    }

    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    AcDbObjectId alignmentStyleId;
    AcDbObjectId alignmentId;
    AcDbObjectId profileId;
    vdhost::GiDisplayList list;
    std::vector<int> markers;
    std::vector<std::wstring> messages;
};

TEST_F(ErrorDrawTest, TheDefaultStyleMarksThePlanChecksFindings)
{
    VdDbAlignmentErrorStyle style;
    AcGeIntArray codes;
    AcGeDoubleArray stations;
    AcArray<CString> texts;
    planEntries(style, codes, stations, texts);
    ASSERT_EQ(codes.length(), 3);

    drawWith(style);
    const std::vector<Mark> marks = marksOf(list);
    ASSERT_EQ(marks.size(), 6u); // a disc and a symbol per entry
    const wchar_t* symbols[] = {L"Г", L"Д", L"Г"};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // The disc's edge keeps 1 from the alignment: its centre lies 1 + 3/2 to the right.
        const AcGePoint3d centre = pointAt(stations[i], 2.5);
        const Mark& disc = marks[2 * i];
        const Mark& symbol = marks[2 * i + 1];
        EXPECT_EQ(disc.kind, vdhost::GiPrimitive::kCircle);
        EXPECT_TRUE(disc.at.isEqualTo(centre, within(1e-6)));
        EXPECT_NEAR(disc.size, 1.5, 1e-12);
        EXPECT_EQ(disc.colorIndex, 2);
        EXPECT_EQ(disc.marker, kFirstMarker - i);
        EXPECT_EQ(symbol.kind, vdhost::GiPrimitive::kText);
        EXPECT_EQ(symbol.text, symbols[i]);
        EXPECT_NEAR(symbol.size, 1.5, 1e-9);
        EXPECT_EQ(symbol.colorIndex, 250);
        EXPECT_EQ(symbol.marker, kFirstMarker - i);
        EXPECT_LT(symbol.at.distanceTo(centre), 1.0); // centred on the disc, within a glyph
        EXPECT_EQ(markers[i], kFirstMarker - i);
        EXPECT_EQ(messages[i], std::wstring(texts[i]));
    }
    // The filled discs.
    int filled = 0;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kCircle && p.traits.fillType == kAcGiFillAlways)
            ++filled;
    EXPECT_EQ(filled, 3);

    // Each draw rebuilds the lists from nothing.
    drawWith(style);
    EXPECT_EQ(markers.size(), 3u);
}

TEST_F(ErrorDrawTest, ASwitchedOffDiscLeavesTheMarkerMessageAndSymbol)
{
    VdDbAlignmentErrorStyle style;
    style.displayPlanSign()->setVisible(0);
    drawWith(style);
    const std::vector<Mark> marks = marksOf(list);
    ASSERT_EQ(marks.size(), 3u);
    for (const Mark& mark : marks)
        EXPECT_EQ(mark.kind, vdhost::GiPrimitive::kText);
    EXPECT_EQ(markers.size(), 3u);

    // Both off: the plan check does not run.
    style.displayPlanSymbol()->setVisible(0);
    drawWith(style);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(markers.empty());
}

TEST_F(ErrorDrawTest, ProfileMarksComeFromTheProviderBeforeThePlanMarks)
{
    g_findings.codes = {2, 6, 9, 3};
    g_findings.stations = {30.0, 100.0, 120.0, 5000.0}; // the last lies beyond the plan (580)
    g_findings.messages = {L"grade", L"several", L"unknown code", L"off the plan"};
    vdagSetAlignmentGetProfileErrorDataFunc(drawTestProvider);
    VdDbAlignmentErrorStyle style;
    style.displayPlanSign()->setVisible(0);
    style.displayPlanSymbol()->setVisible(0);

    drawWith(style); // profile components are off by default: no call
    EXPECT_EQ(g_findings.calls, 0);
    EXPECT_TRUE(list.empty());

    style.displayProfileSign()->setVisible(1);
    style.displayProfileSymbol()->setVisible(1);
    drawWith(style);
    EXPECT_EQ(g_findings.calls, 1);
    EXPECT_EQ(g_findings.style, &style);
    ASSERT_NE(g_findings.profile, nullptr);
    EXPECT_EQ(g_findings.profile->objectId(), profileId);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"grade", L"several", L"unknown code"}));
    const std::vector<Mark> marks = marksOf(list);
    ASSERT_EQ(marks.size(), 5u); // code 9 has no symbol
    // Profile marks: size 3, offset -1: the centre 2.5 to the left; colours 1 and 5.
    EXPECT_TRUE(marks[0].at.isEqualTo(pointAt(30.0, -2.5), within(1e-6)));
    EXPECT_EQ(marks[0].colorIndex, 1);
    EXPECT_EQ(marks[1].text, L"У");
    EXPECT_EQ(marks[1].colorIndex, 5);
    EXPECT_EQ(marks[3].text, L"?");
    EXPECT_EQ(marks[4].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_EQ(marks[4].marker, kFirstMarker - 2);

    // An offset of 0 puts the centre S/2 to the right; plan marks follow the profile marks.
    style.setProfileSignOffset(0.0);
    style.displayPlanSymbol()->setVisible(1);
    drawWith(style);
    ASSERT_EQ(markers.size(), 6u);
    EXPECT_TRUE(marksOf(list)[0].at.isEqualTo(pointAt(30.0, 1.5), within(1e-6)));
    EXPECT_EQ(messages[0], L"grade");
    EXPECT_EQ(markers[3], kFirstMarker - 3);

    // A profile id that does not open as a styled entity: no call, the plan part as usual.
    profileId = alignmentId;
    drawWith(style);
    EXPECT_EQ(g_findings.calls, 2);
    EXPECT_EQ(markers.size(), 3u);
}

TEST_F(ErrorDrawTest, BorderCrossesNeedTheSwitchTheComponentAndPoints)
{
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->errorBorderArray().append(AcGePoint3d(10, 20, 0));
        alignment->errorBorderArray().append(AcGePoint3d(30, 40, 0));
    }
    VdDbAlignmentErrorStyle style;
    style.displayPlanSign()->setVisible(0);
    style.displayPlanSymbol()->setVisible(0);
    auto strokes = [this]() {
        int count = 0;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
                ++count;
        return count;
    };
    struct Case
    {
        int check;
        int visible;
        int expected;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 4}})
    {
        style.setBorderCheck(c.check);
        style.displayBorderSign()->setVisible(c.visible);
        drawWith(style);
        EXPECT_EQ(strokes(), c.expected) << c.check << c.visible;
        EXPECT_TRUE(markers.empty()); // crosses get no marker
    }
    // After the plan marks the crosses still carry no marker.
    style.displayPlanSign()->setVisible(1);
    drawWith(style);
    EXPECT_EQ(markers.size(), 3u);
    EXPECT_EQ(strokes(), 4);
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
        {
            EXPECT_EQ(p.traits.marker, 0);
        }
    }
}

TEST_F(ErrorDrawTest, AThreeDViewDrawsNothingAndKeepsTheLists)
{
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        alignment->errorGsMarkerArray().append(5);
        alignment->errorStringArray().append(CString(L"kept"));
    }
    setViewDirection(AcGeVector3d(1, 1, 1));
    VdDbAlignmentErrorStyle style;
    drawWith(style);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(markers, (std::vector<int>{5}));
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"kept"}));
}
// The alignment's own drawing shows the checks only when they are switched on and it is not
// dragged.
TEST_F(ErrorDrawTest, TheAlignmentDrawsItsChecksWhenSwitchedOn)
{
    AcDbObjectId styleId;
    auto* errorStyle = new VdDbAlignmentErrorStyle;
    ASSERT_EQ(db.addAcDbObject(styleId, errorStyle), Acad::eOk);
    errorStyle->close();
    struct Case
    {
        int check;
        bool dragging;
        size_t messages;
    };
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 0}, Case{1, false, 3}})
    {
        {
            AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
            alignment->setCheckError(c.check);
            alignment->setErrorStyleId(styleId);
            alignment->errorStringArray().setLogicalLength(0);
        }
        vdhost::GiDisplayList drawn;
        vdhost::GiDisplayContext context(drawn);
        context.setDragging(c.dragging);
        {
            AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
            context.draw(alignment.object());
        }
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(static_cast<size_t>(alignment->errorStringArray().length()), c.messages)
            << c.check << " " << c.dragging;
    }
}

// The area enclosed by a boundary of vertices with bulges.
double areaOf(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges)
{
    AcDbPolyline polyline;
    for (int i = 0; i < points.length(); ++i)
        polyline.addVertexAt(static_cast<unsigned>(i), points[i], bulges[i]);
    double area = 0.0;
    EXPECT_EQ(polyline.getArea(area), Acad::eOk);
    return std::fabs(area);
}

// The band between offsets 0 and 1 over stations 0..120: 50 along the first tangent, then 70
// along the right curve of radius 500, where a band of width w inside the curve has the area
// L (w - w^2 / 2R) and outside L (w + w^2 / 2R).
TEST_F(ErrorDrawTest, ZoneBoundariesEncloseTheBandBetweenTheOffsets)
{
    RegionProbe probe;
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    ASSERT_EQ(probe.getRegion(alignment.object(), 120, 0, 0, 1, points, bulges), 1);
    ASSERT_EQ(points.length(), bulges.length());
    EXPECT_TRUE(points.first().isEqualTo(points.last()));
    EXPECT_NEAR(areaOf(points, bulges), 50 + 70 * (1 - 1 / 1000.0), 1e-6);
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint2d so = alignment->stationOffset(points[i]);
        EXPECT_GT(so.x, -1e-6);
        EXPECT_LT(so.x, 120 + 1e-6);
        EXPECT_GT(so.y, -1e-6);
        EXPECT_LT(so.y, 1 + 1e-6);
    }

    ASSERT_EQ(probe.getRegion(alignment.object(), 0, 120, -1, 0, points, bulges), 1);
    EXPECT_NEAR(areaOf(points, bulges), 50 + 70 * (1 + 1 / 1000.0), 1e-6);
    // Over the whole curve and into the tangent after it, 1 to 3 to the left.
    ASSERT_EQ(probe.getRegion(alignment.object(), 40, 170, -1, -3, points, bulges), 1);
    EXPECT_NEAR(areaOf(points, bulges), 2 * 10 + 100 * (2 + (9 - 1) / 1000.0) + 2 * 20, 1e-6);

    EXPECT_EQ(probe.getRegion(alignment.object(), 30, 30, 0, 1, points, bulges), 0);
    EXPECT_EQ(probe.getRegion(alignment.object(), -1e20, 30, 0, 1, points, bulges), 0);
}

// A spiral is followed by its chords (20 by the default alignment style): a band of width 1
// inside a clothoid of length L into radius R covers L - L / 4R, up to the chords' error.
TEST_F(ErrorDrawTest, ZoneBoundariesFollowSpirals)
{
    auto* spiralRoad = new VdDbAlignment;
    VdRsAlignmentPlan& plan = spiralRoad->plan();
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(0, 0), AcGePoint2d(50, 0))), 1);
    ASSERT_EQ(plan.append(new VdRsEntitySpiral(AcGePoint2d(50, 0), 1e20, 0.0, 100.0, 40.0, 0.0)), 1);
    const AcGePoint2d joint = plan.last()->endPoint(0);
    const double heading = plan.last()->endDirection(0);
    const AcGePoint2d centre = joint + unitAt(heading - kPi / 2) * 100.0;
    AcGeVector2d spoke = joint - centre;
    spoke.rotateBy(-0.3);
    ASSERT_EQ(plan.append(new VdRsEntityCurve(joint, centre, centre + spoke, 1)), 1);
    spiralRoad->setStyleId(alignmentStyleId);
    const AcDbObjectId id = append(spiralRoad);

    RegionProbe probe;
    AcDbObjectPointer<VdDbAlignment> road(id, AcDb::kForRead);
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    ASSERT_EQ(probe.getRegion(road.object(), 50, 90, 0, 1, points, bulges), 1);
    EXPECT_NEAR(areaOf(points, bulges), 40 - 40 / 400.0, 1e-2);
    // From the tangent over the spiral into the curve: 10 + 39.9 + 10 (1 - 1 / 200).
    ASSERT_EQ(probe.getRegion(road.object(), 40, 100, 0, 1, points, bulges), 1);
    EXPECT_NEAR(areaOf(points, bulges), 10 + 39.9 + 9.95, 1e-2);
}

TEST_F(ErrorDrawTest, ZonesComeFirstAndAreClippedToThePlan)
{
    g_findings.curveRanges = {AcGePoint2d(-50, 120), AcGePoint2d(2000, 2100)}; // the plan ends at 580
    g_findings.gradeRanges = {AcGePoint2d(200, 300)};
    g_findings.codes = {5};
    g_findings.stations = {400};
    g_findings.messages = {L"short tangent"};
    vdagSetAlignmentGetProfileErrorDataFunc(drawTestProvider);
    VdDbAlignmentErrorStyle style;
    style.displayProfileRegionCurve()->setVisible(1);
    style.displayProfileRegionGrade()->setVisible(1);
    style.displayProfileSymbol()->setVisible(1);
    drawWith(style);
    // The curve zone, the grade zone, the profile mark, then the three plan marks.
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0], L"curve 0");
    EXPECT_EQ(messages[1], L"grade 0");
    EXPECT_EQ(messages[2], L"short tangent");
    EXPECT_EQ(markers[0], kFirstMarker);
    EXPECT_EQ(markers[2], kFirstMarker - 2);

    // The filled parts of the first zone lie over stations 0..120, between offsets 0 and 1.
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    int filled = 0;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.traits.marker != kFirstMarker || !p.filled || p.kind != vdhost::GiPrimitive::kPolygon)
            continue;
        ++filled;
        for (const AcGePoint3d& point : p.points)
        {
            const AcGePoint2d so = alignment->stationOffset(AcGePoint2d(point.x, point.y));
            EXPECT_GT(so.x, -1e-6);
            EXPECT_LT(so.x, 120 + 1e-6);
            EXPECT_GT(so.y, -1e-3);
            EXPECT_LT(so.y, 1 + 1e-3);
        }
    }
    EXPECT_GT(filled, 0);
}
} // namespace
} // namespace vdDbAlignmentErrorStyleDrawTest
