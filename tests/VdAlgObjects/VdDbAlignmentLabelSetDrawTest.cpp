// Single alignment labels placed and valued, recorded through the host's display context:
// station-offset labels on a tangent at 30 degrees, track spacing to a parallel alignment,
// elevation differences of two profiles from a test provider, PI labels and their radii lists,
// the selection markers of drawAll and generateLabels, the labels that must draw nothing (their
// alignment, style or PI gone) and curve labels outside any PI; then the alignment's side: its
// plan-view labels, the drag of chosen labels and modelLabels; and the design-check marks.

#include "AlgLabelDrawing.h"
#include "AlgTestProfile.h"

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsAlignmentLabel.h"
#include "VdStStylesApp.h"
#include "vdagCallbacks.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "gi/GiDisplayContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <functional>
#include <numbers>
#include <vector>

namespace vdDbAlignmentLabelSetDrawTest
{
namespace
{
using namespace algLabelDrawing;
using Set = VdDbAlignmentLabelSet;
using Label = VdRsAlignmentLabel;
// Angles in these tests are in radians, so degree values are multiplied by kPi / 180 before they
// reach the builder.
constexpr double kPi = std::numbers::pi;

// Elevations of the test's profiles, by profile.
AcDbObjectId g_profileA;
// Both ids are filled in by the elevation test before it installs the provider; until then they
// are null.
AcDbObjectId g_profileB;

// Stands in for the host's profile lookup. The station is ignored, so a label gets the same
// elevation wherever it stands. The two elevations are picked so that their plain difference,
// 1.235, differs from the difference of the values rounded to two decimals, 101.24 - 100.00 =
// 1.24.
int elevationProvider(VdDbProfile* profile, double, double* elevation, double* grade)
{
    // Only the object id is needed to tell the profiles apart; nothing is read through the profile
    // type itself.
    const AcDbObjectId id = reinterpret_cast<AcDbObject*>(profile)->objectId();
    *elevation = id == g_profileA ? 101.236 : id == g_profileB ? 100.001 : -1e20;
    *grade = 0.01;
    return 1;
}

// The working database, the view and the profile callback are shared by the whole process, while
// the database is a member made anew for each test. SetUp therefore points the shared state at
// this test and TearDown undoes it, so that tests do not depend on the order in which they run.
class LabelSetDrawTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
        // The test's own class is registered first and the hierarchy built after it, because
        // acrxBuildClassHierarchy links newly registered classes into the runtime tree and casts
        // on them need that.
        AlgTestProfile::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        // The reverse of the set-up: the test's class leaves the runtime tree while the modules
        // are still loaded.
        deleteAcRxClass(AlgTestProfile::desc());
        vdhost::unloadAllModules();
    }
    void SetUp() override
    {
        // Must be read before the next line replaces it, as TearDown has to give this database
        // back.
        previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        VdStStylesApp::prepareDrawing(&db);
        // Saved ahead of lookDown, so that what TearDown restores is the view found here and not
        // the one set for the tests.
        view = vdhost::viewState();
        lookDown();
        // A provider installed by an earlier test would give profile values where a test expects
        // empty fields.
        vdagSetAlignmentGetProfileDataAtStationFunc(nullptr);
    }
    void TearDown() override
    {
        vdagSetAlignmentGetProfileDataAtStationFunc(nullptr);
        // The fixture's database is destroyed after TearDown, so it must have stopped being the
        // working database by then.
        acdbHostApplicationServices()->setWorkingDatabase(previous);
        vdhost::setViewState(view);
    }

    // Builds an alignment in model space and returns its id. The callback adds the plan elements
    // one after another, beginning at start and heading along direction in radians; the alignment
    // is handed over closed, so tests can open it in the mode they need.
    AcDbObjectId addAlignment(const std::function<void(RoadBuilder&)>& build, const AcGePoint2d& start = AcGePoint2d(0, 0),
                              double direction = 0.0)
    {
        auto* alignment = new VdDbAlignment;
        RoadBuilder road(alignment->plan(), start, direction);
        // The plan is complete before the alignment joins the database, so nothing can open it
        // half built.
        build(road);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db.getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, alignment), Acad::eOk);
        // After a successful append the database owns the alignment, so it is closed and not
        // deleted. Left open for write, it would make the later opens in addLabel and draw fail.
        alignment->close();
        space->close();
        return id;
    }

    // Appends the label to the alignment's set; its index.
    int addLabel(const AcDbObjectId& alignmentId, Label* label)
    {
        // Open for write because the set is part of the alignment. The label is passed on for
        // good: no caller here deletes it or uses its pointer afterwards.
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        alignment->labelSet().labelAppend(label);
        // The new label is the last one, so its index is the count less one: the first label gets
        // 0, the third gets 2.
        return alignment->labelSet().labelCount() - 1;
    }

    // The single labels drawn by the set (all, or those listed).
    std::vector<Drawn> draw(const AcDbObjectId& alignmentId, const AcArray<int>* indices = nullptr)
    {
        // Draws into a fresh list, so a result holds only the labels of this call. The alignment
        // is opened for read, which is enough for drawing, and is closed again on return; a test
        // may therefore change it between two calls.
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_EQ(alignment.openStatus(), Acad::eOk);
        if (indices == nullptr)
            alignment->labelSet().drawAll(&context.worldDraw(), alignment.object());
        else
            alignment->labelSet().generateLabels(&context.worldDraw(), alignment.object(), indices);
        return labelsOf(list);
    }

    // The default constructor builds a default drawing, which is where addAlignment finds the
    // block table and *Model_Space.
    AcDbDatabase db;
    AcDbDatabase* previous = nullptr;
    // The view of the tests that run before, given back.
    vdhost::EdViewState view;
};

// The tolerance fits expected values typed with six decimals: 8.660254 stands for 8.6602540...,
// which is off by about 4e-8.
void expectAt(const Drawn& label, double x, double y)
{
    EXPECT_NEAR(label.at.x, x, 1e-6);
    EXPECT_NEAR(label.at.y, y, 1e-6);
}

TEST_F(LabelSetDrawTest, StationOffsetLabelsOnATangentAt30Degrees)
{
    // The last argument of token is the number of decimals, so 6 prints zero as 0.000000. The bar
    // between the tokens keeps a value without text visible as an empty field.
    const CString text = token(VdSt::kValueDistance, L"Значение смещения", 6) + L"|" +
                         token(VdSt::kValueCoordinate, L"Координата - Восток", 6);
    // The number given to addStyle goes with the label made from it: in these tests 10 is used for
    // labels at a station, 20 for PI labels, 40 for labels at a point and 50 for curve labels.
    const AcDbObjectId style = addStyle(db, 40, text);
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(100); }, AcGePoint2d(0, 0), kPi / 6);
    // With 0 as last argument the point is read as station and offset, with 1 as a fixed drawing
    // point. Station 10 on this tangent is (10 cos 30°, 10 sin 30°) = (8.660254, 5). The point (0,
    // 10) projects to station 10 sin 30° = 5 and lies 10 cos 30° = 8.660254 to the left, which
    // counts as negative.
    addLabel(road, new Label(style, AcGePoint2d(10, 0), 0));
    addLabel(road, new Label(style, AcGePoint2d(0, 10), 1));

    const std::vector<Drawn> labels = draw(road);
    ASSERT_EQ(labels.size(), 2u);
    // Station 10, no offset.
    expectAt(labels[0], 8.660254, 5.0);
    EXPECT_EQ(labels[0].text, L"0.000000|8.660254");
    // The fixed point lies left of travel: station 5, offset -8.660254.
    expectAt(labels[1], 0.0, 10.0);
    EXPECT_EQ(labels[1].text, L"-8.660254|0.000000");
    // The layout data is static and holds the values of the label drawn last, here the one at the
    // fixed point.
    EXPECT_NEAR(Set::layout_data.labelStationOffset.x, 5.0, 1e-9);
    EXPECT_NEAR(Set::layout_data.labelStationOffset.y, -5.0 * std::sqrt(3.0), 1e-9);
}

TEST_F(LabelSetDrawTest, TrackSpacingIsTheDistanceToTheOtherAlignment)
{
    // The first road runs along y = 0 and the second along y = 4.5, so the spacing and the other
    // road's north coordinate both come out as 4.50.
    const CString text = token(VdSt::kValueDistance, L"Значение междупутья", 2) + L"|" +
                         token(VdSt::kValueCoordinate, L"Другая трасса - Координата - Север", 2);
    const AcDbObjectId style = addStyle(db, 10, text);
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(100); });
    const AcDbObjectId parallel = addAlignment([](RoadBuilder& r) { r.tangent(100); }, AcGePoint2d(0, 4.5));
    addLabel(road, new Label(style, 30.0, parallel, AcDbObjectId::kNull, AcDbObjectId::kNull));
    // Without another alignment the spacing has no value.
    addLabel(road, new Label(style, 60.0, AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull));
    const std::vector<Drawn> labels = draw(road);
    // The label without another alignment still counts: it is drawn at its station with both
    // fields empty, unlike a label whose alignment is erased.
    ASSERT_EQ(labels.size(), 2u);
    expectAt(labels[0], 30.0, 0.0);
    EXPECT_EQ(labels[0].text, L"4.50|4.50");
    expectAt(labels[1], 60.0, 0.0);
    EXPECT_EQ(labels[1].text, L"|");
}

TEST_F(LabelSetDrawTest, ElevationsAreRoundedBeforeTheyAreSubtracted)
{
    g_profileA = algTestProfile::addProfile(db);
    g_profileB = algTestProfile::addProfile(db);
    // The style asks for three decimals, yet the differences are formed from elevations already
    // rounded to two: 1.240, not 1.235. The single elevation in the third field keeps its own
    // three decimals, 101.236.
    const CString text = token(VdSt::kValueElevation, L"Разность отметок Профиль 1 - Профиль 2", 3) + L"|" +
                         token(VdSt::kValueElevation, L"Разность отметок Профиль 2 - Профиль 1", 3) + L"|" +
                         token(VdSt::kValueElevation, L"Отметка Профиля 1", 3);
    const AcDbObjectId style = addStyle(db, 40, text);
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(100); });
    auto* both = new Label(style, AcGePoint2d(50, 0), 0);
    both->setProfile1(g_profileA);
    both->setProfile2(g_profileB);
    addLabel(road, both);
    auto* one = new Label(style, AcGePoint2d(50, 0), 0);
    one->setProfile1(g_profileA);
    addLabel(road, one);

    // Without the provider no profile value is given.
    std::vector<Drawn> labels = draw(road);
    // Lack of a provider empties the fields but does not suppress the label.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"||");
    // The labels themselves are not touched before the second drawing: profile values are fetched
    // while drawing and not kept from the first one.
    vdagSetAlignmentGetProfileDataAtStationFunc(&elevationProvider);
    labels = draw(road);
    ASSERT_EQ(labels.size(), 2u);
    // 101.24 - 100.00, not 1.235.
    EXPECT_EQ(labels[0].text, L"1.240|-1.240|101.236");
    // One profile: no difference.
    EXPECT_EQ(labels[1].text, L"||101.236");
}

TEST_F(LabelSetDrawTest, SingleLabelsCarryTheirIndexAsMarker)
{
    const AcDbObjectId style = addStyle(db, 40, L"x");
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(100); });
    for (double station : {10.0, 20.0, 30.0})
        addLabel(road, new Label(style, AcGePoint2d(station, 0), 0));
    std::vector<Drawn> labels = draw(road);
    ASSERT_EQ(labels.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // The marker is -(index + 1), so that index 0 also gives a negative number: indices 0, 1,
        // 2 become -1, -2, -3.
        EXPECT_EQ(labels[i].marker, -(i + 1));
        expectAt(labels[i], 10.0 * (i + 1), 0.0);
    }
    AcArray<int> indices;
    // Listed out of order on purpose of the check below: labels come in the order of the list, but
    // their markers follow the index in the set, so 2 gives -3 first and 0 gives -1 second.
    indices.append(2);
    indices.append(0);
    labels = draw(road, &indices);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].marker, -3);
    expectAt(labels[0], 30.0, 0.0);
    EXPECT_EQ(labels[1].marker, -1);
    expectAt(labels[1], 10.0, 0.0);
}

TEST_F(LabelSetDrawTest, PILabelsShowTheirGroupAndItsRadii)
{
    // For the first PI the entry tangent is R tan(angle / 2) = 300 tan 20° = 109.1911. Its group
    // is a single curve, so the field for compound radii stays empty, and its number is the index
    // plus one.
    const CString text = token(VdSt::kValueDistance, L"ВУ - Входной тангенс", 4) + L"|" +
                         token(VdSt::kValueDistance, L"Кривая - Радиус", 1) + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Радиусы многорадиусной кривой - Гор.", 0) + L"|" +
                         token(VdSt::kValueInteger, L"ВУ - Номер");
    const AcDbObjectId style = addStyle(db, 20, text);
    // The two styles differ only in the token: one lists the radii on a single line with commas,
    // the other puts each radius on its own line.
    const AcDbObjectId horizontal =
        addStyle(db, 20, token(VdSt::kValueDistance, L"ВУ - Радиусы многорадиусной кривой - Гор.", 0));
    const AcDbObjectId vertical =
        addStyle(db, 20, token(VdSt::kValueDistance, L"ВУ - Радиусы многорадиусной кривой - Верт.", 0));
    // The arguments of curve are radius, turning angle in radians and whether it turns clockwise.
    // The road has two PIs: index 0 for the single curve and index 1 for the three curves that
    // follow each other without a tangent between them.
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(200);
        r.curve(300, 40 * kPi / 180, true);
        r.tangent(300);
        r.curve(300, 0.1, false);
        r.curve(400, 0.1, false);
        r.curve(500, 0.1, false);
        r.tangent(200);
    });
    addLabel(road, new Label(style, 0, road));
    addLabel(road, new Label(horizontal, 1, road));
    addLabel(road, new Label(vertical, 1, road));
    // No such PI: nothing drawn.
    addLabel(road, new Label(style, 2, road));
    // Two PIs allow the indices 0 and 1, so 2 and -1 test both ends of the range.
    addLabel(road, new Label(style, -1, road));
    const std::vector<Drawn> labels = draw(road);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, L"109.1911|300.0||1");
    // Three left-turning curves: a compound group, radii signed as the curves turn.
    EXPECT_EQ(labels[1].text, L"-300, -400, -500");
    EXPECT_EQ(labels[2].text, L"-300\n-400\n-500");
}

TEST_F(LabelSetDrawTest, LabelsWhoseAlignmentOrStyleIsGoneDrawNothingAndStay)
{
    const AcDbObjectId style = addStyle(db, 20, token(VdSt::kValueInteger, L"ВУ - Номер"));
    const AcDbObjectId pointStyle = addStyle(db, 10, L"on");
    const AcDbObjectId gone = addStyle(db, 40, L"gone");
    {
        // The inner block closes the style and so completes the erase; its id remains but can no
        // longer be opened normally.
        AcDbObjectPointer<VdDbLabelStyle> erased(gone, AcDb::kForWrite);
        ASSERT_EQ(erased->erase(), Acad::eOk);
    }
    // The curve gives every alignment built from it a PI 0, so a PI label that is not drawn fails
    // for its alignment and not for its index.
    auto bend = [](RoadBuilder& r) {
        r.tangent(100);
        r.curve(300, 0.3, true);
        r.tangent(100);
    };
    const AcDbObjectId road = addAlignment(bend);
    const AcDbObjectId other = addAlignment(bend, AcGePoint2d(0, 50));
    const AcDbObjectId erased = addAlignment(bend, AcGePoint2d(0, 100));
    {
        AcDbObjectPointer<VdDbAlignment> alignment(erased, AcDb::kForWrite);
        ASSERT_EQ(alignment->erase(), Acad::eOk);
    }
    // The order fixes the markers expected below: the first three labels fail, and the two on the
    // other alignment have indices 3 and 4, hence -4 and -5.
    addLabel(road, new Label(style, 0, erased));
    addLabel(road, new Label(pointStyle, 10.0, erased, AcDbObjectId::kNull, AcDbObjectId::kNull));
    addLabel(road, new Label(gone, AcGePoint2d(10, 0), 0));
    addLabel(road, new Label(style, 0, other));
    addLabel(road, new Label(pointStyle, 10.0, other, AcDbObjectId::kNull, AcDbObjectId::kNull));

    std::vector<Drawn> labels = draw(road);
    // Only the two labels of the other alignment, under their own markers.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].marker, -4);
    EXPECT_EQ(labels[1].marker, -5);

    // The other alignment open for write elsewhere: its labels draw nothing either.
    {
        // An object open for write cannot be opened for read by someone else. The labels must then
        // be left out for this drawing without an error.
        AcDbObjectPointer<VdDbAlignment> busy(other, AcDb::kForWrite);
        ASSERT_EQ(busy.openStatus(), Acad::eOk);
        EXPECT_TRUE(draw(road).empty());
    }
    AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
    // All five are still there: a label that cannot be drawn is skipped and not removed.
    EXPECT_EQ(alignment->labelSet().labelCount(), 5);
}

// A curve label takes the PI values of the PI whose group holds its curve, whatever label was
// drawn before it.
TEST_F(LabelSetDrawTest, PIValuesOfACurveComeFromThePIThatHoldsIt)
{
    const CString text = token(VdSt::kValueInteger, L"ВУ - Номер") + L"|" +
                         token(VdSt::kValueDistance, L"ВУ - Радиус", 1) + L"|" +
                         token(VdSt::kValueDistance, L"Радиус", 1) + L"|" + token(VdSt::kValueString, L"Номер кривой");
    const AcDbObjectId style = addStyle(db, 50, text);
    // Elements are numbered from 1 with tangents included, so the curves are elements 2 and 4,
    // held by the first and second PI. The counterclockwise one has radius -200, the clockwise one
    // 300.
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(100);
        r.curve(200, 0.3, false);
        r.tangent(100);
        r.curve(300, 0.3, true);
        r.tangent(100);
    });
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        alignment->setNumber(12);
    }
    // The curve of the second PI is drawn first. If its PI values were carried over, the next
    // label would show 2 and 300.0 in place of 1 and -200.0.
    addLabel(road, new Label(VdAg::kStyleLabelCurve, style, 4, 0.5));
    addLabel(road, new Label(VdAg::kStyleLabelCurve, style, 2, 0.5));
    // No element of that number: nothing drawn.
    addLabel(road, new Label(VdAg::kStyleLabelCurve, style, 9, 0.5));
    const std::vector<Drawn> labels = draw(road);
    ASSERT_EQ(labels.size(), 2u);
    // The alignment's number 12 leads the curve number. The part after the underscore is not the
    // PI number: the curve of PI 2 shows 12_1 here and that of PI 1 shows 12_2.
    EXPECT_EQ(labels[0].text, L"2|300.0|300.0|12_1");
    EXPECT_EQ(labels[1].text, L"1|-200.0|-200.0|12_2");
    // Its tick stands on the curve at the parameter.
    AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
    const AcGePoint2d onCurve = alignment->plan().atNumber(2)->pointAtParam(0.5);
    expectAt(labels[1], onCurve.x, onCurve.y);
}

// The alignment draws its labels in plan views after its own graphics; while labels are
// dragged it draws only those.
TEST_F(LabelSetDrawTest, TheAlignmentDrawsItsLabelsInPlanAndOnlyTheDraggedOnesInADrag)
{
    const AcDbObjectId style = addStyle(db, 40, L"x");
    const AcDbObjectId stationStyle = addStyle(db, 10, L"x");
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(500); });
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        auto* drawStyle = new VdDbAlignmentStyle;
        AcDbObjectId styleId;
        // The style needs an id from the database before the alignment can refer to it, and it is
        // closed so that drawing can open it.
        ASSERT_EQ(db.addAcDbObject(styleId, drawStyle), Acad::eOk);
        drawStyle->close();
        alignment->setStyleId(styleId);
        alignment->labelSet().append(VdRsAlignmentGenerator::kMajorStations, stationStyle);
    }
    for (double station : {50.0, 150.0})
        addLabel(road, new Label(style, AcGePoint2d(station, 0), 0));

    // Draws the whole alignment, not just its set. It returns the result of worldDraw with the
    // count of all primitives, the alignment's own graphics included, and gives the negative
    // markers in the order drawn.
    auto drawAlignment = [&](bool dragging, std::vector<Adesk::GsMarker>& labelMarkers) {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.setDragging(dragging);
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        const bool result = alignment->worldDraw(&context.worldDraw());
        labelMarkers.clear();
        for (const Drawn& label : labelsOf(list))
            if (label.marker < 0)
                labelMarkers.push_back(label.marker);
        return std::make_pair(result, list.size());
    };
    std::vector<Adesk::GsMarker> markers;
    drawAlignment(false, markers);
    // Four stations under the generated labels' marker, then the single labels.
    EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{VdRsAlignmentGenerator::kLabelMarker,
                                                      VdRsAlignmentGenerator::kLabelMarker,
                                                      VdRsAlignmentGenerator::kLabelMarker,
                                                      VdRsAlignmentGenerator::kLabelMarker, -1, -2}));

    // Label 2 (marker -2) is dragged: it alone is drawn.
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        // The list of dragged markers can be changed with the alignment open only for read.
        alignment->gsMarkerAppend(-2);
    }
    const auto [result, primitives] = drawAlignment(true, markers);
    EXPECT_FALSE(result);
    EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{-2}));
    // The count covers the full list, so 2 also shows that the alignment's own lines were left
    // out.
    EXPECT_EQ(primitives, 2u); // its tick and its text
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        alignment->gsMarkerRemoveAll();
    }

    // Not a plan view: no labels.
    vdhost::EdViewState view = vdhost::viewState();
    // This local view hides the fixture's member of the same name, which keeps the saved view for
    // TearDown. The direction (1, 1, 1) is tilted away from straight down, so the view is no
    // longer a plan view.
    view.viewDir = AcGeVector3d(1, 1, 1);
    ASSERT_TRUE(vdhost::setViewState(view));
    drawAlignment(false, markers);
    EXPECT_TRUE(markers.empty());
}

TEST_F(LabelSetDrawTest, ModelLabelsGivesEachLabelOnceAndHidesThem)
{
    const AcDbObjectId style = addStyle(db, 40, L"x");
    const AcDbObjectId stationStyle = addStyle(db, 10, L"x");
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) { r.tangent(500); });
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        alignment->labelSet().append(VdRsAlignmentGenerator::kMajorStations, stationStyle);
    }
    for (double station : {50.0, 150.0})
        addLabel(road, new Label(style, AcGePoint2d(station, 0), 0));

    // Finds the labels by their tick lines and passes over other entities, for which the cast
    // gives null. The road starts at the origin and runs east, so the x of a tick is its station.
    auto lines = [](const AcArray<void*>& entities) {
        std::vector<double> xs;
        for (void* entity : entities)
            if (auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(entity)))
                xs.push_back(line->startPoint().x);
        return xs;
    };
    // The caller owns the returned entities, which are not in a database and so may be deleted.
    // The array is emptied as well, since it is used again and would otherwise keep dangling
    // pointers.
    auto release = [](AcArray<void*>& entities) {
        for (void* entity : entities)
            delete static_cast<AcDbEntity*>(entity);
        entities.setLogicalLength(0);
    };
    AcArray<void*> entities;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
        // The second argument says whether the labels are hidden afterwards: 0 leaves them, 1
        // hides them.
        EXPECT_TRUE(alignment->modelLabels(entities, 0));
        // Hiding needs the alignment open for write.
        AcArray<void*> refused;
        EXPECT_FALSE(alignment->modelLabels(refused, 1));
        EXPECT_TRUE(refused.isEmpty());
    }
    std::vector<double> xs = lines(entities);
    // Sorted because the test does not rely on the order in which generated and single labels are
    // returned.
    std::sort(xs.begin(), xs.end());
    // The single labels stand at 50 and 150, the generated ones at 100 to 400. The road's ends, 0
    // and 500, get none.
    const std::vector<double> expected = {50, 100, 150, 200, 300, 400};
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-9);
    release(entities);

    {
        AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForWrite);
        EXPECT_TRUE(alignment->modelLabels(entities, 1));
        EXPECT_EQ(lines(entities).size(), expected.size());
        release(entities);
        // Two different lists are checked: at gives the generated station group, labelAt the
        // single labels.
        EXPECT_EQ(alignment->labelSet().at(0)->visibility(), 0);
        EXPECT_EQ(alignment->labelSet().labelAt(0)->visibility(), 0);
        EXPECT_EQ(alignment->labelSet().labelAt(1)->visibility(), 0);
        // Having nothing visible to convert is still a success: the result is true and the array
        // stays empty.
        EXPECT_TRUE(alignment->modelLabels(entities, 0));
        EXPECT_TRUE(entities.isEmpty());
    }
}

// Tangent 100 east, then a clockwise curve R 1000 and 100 long (stations 100 to 200) below
// the minimum radius 1200: its mark stands at the middle station 150, 2 + 4/2 to the left.
TEST_F(LabelSetDrawTest, AViolationMarkCountsDownBelowThePIMarker)
{
    const AcDbObjectId road = addAlignment([](RoadBuilder& r) {
        r.tangent(100);
        r.curve(1000, 0.1, true);
        r.tangent(100);
    });
    VdDbAlignmentErrorStyle style;
    // A check takes part only when switched on, and then compares with its limit: radius 1000 is
    // less than 1200.
    style.setCurveCheckMinRadius(1);
    style.setCurveMinRadius(1200);
    style.setPlanSignOffset(-2);
    style.setPlanSignSize(4);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    AcDbObjectPointer<VdDbAlignment> alignment(road, AcDb::kForRead);
    style.draw(&context.worldDraw(), alignment.object(), AcDbObjectId::kNull);
    const vdhost::GiPrimitive* disc = nullptr;
    // The first circle in the list is the curve's mark; the PI mark is drawn after it.
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kCircle && disc == nullptr)
            disc = &p;
    ASSERT_NE(disc, nullptr);
    // Hand value: the curve point at 50 into the curve, moved 4 to the left of travel.
    const double a = 0.05;
    // The angle is 50 / 1000 = 0.05 and the curve's centre is (100, -1000). Left of a clockwise
    // curve is away from the centre, so the mark lies at radius 1004: x = 100 + 1004 sin 0.05 =
    // 150.179086, y = 1004 cos 0.05 - 1000 = 2.745261.
    EXPECT_NEAR(disc->center.x, 100 + 1000 * std::sin(a) + 4 * std::sin(a), 1e-6);
    EXPECT_NEAR(disc->center.x, 150.179086, 1e-6);
    EXPECT_NEAR(disc->center.y, 2.745261, 1e-6);
    EXPECT_NEAR(disc->radius, 2.0, 1e-12);
    // One below 2147483647, the largest 32-bit integer; further marks count down from here, and
    // the alignment's array keeps them in the order drawn.
    EXPECT_EQ(disc->traits.marker, 2147483646);
    ASSERT_GE(alignment->errorGsMarkerArray().length(), 1);
    EXPECT_EQ(alignment->errorGsMarkerArray()[0], 2147483646);
    // The PI mark of the default angle check follows, one below.
    ASSERT_EQ(alignment->errorGsMarkerArray().length(), 2);
    EXPECT_EQ(alignment->errorGsMarkerArray()[1], 2147483645);
}

// Four clockwise curves R 500, 400, 300, 250 of 50 each between tangents of 100.
TEST_F(LabelSetDrawTest, ACompoundGroupOfFourCurves)
{
    // This road is not in a database: validatePlan works on the pointer alone.
    VdDbAlignment road;
    RoadBuilder r(road.plan());
    r.tangent(100);
    for (double radius : {500.0, 400.0, 300.0, 250.0})
        r.curve(radius, 50 / radius, true);
    r.tangent(100);
    struct Found
    {
        std::vector<int> codes;
        std::vector<double> stations;
    };
    // Runs the plan check and copies its findings. Codes and stations are parallel arrays, one
    // entry per finding; the messages are not looked at.
    auto check = [&](VdDbAlignmentErrorStyle& style, int combine) {
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        style.validatePlan(&road, codes, stations, messages, combine);
        Found found;
        for (int i = 0; i < codes.length(); ++i)
        {
            found.codes.push_back(codes[i]);
            found.stations.push_back(stations[i]);
        }
        return found;
    };
    // Curvature steps: 0.0005 at 150, 0.000833 at 200, 0.000667 at 250; the limit flags the last two.
    VdDbAlignmentErrorStyle style;
    style.setCurveCheckMaxDeltaSameDegree(1);
    style.setCurveMaxDeltaSameDegree(0.0006);
    for (int combine : {0, 1})
    {
        const Found found = check(style, combine);
        ASSERT_EQ(found.stations.size(), 3u) << combine;
        EXPECT_NEAR(found.stations[0], 200.0, 1e-6);
        // The finding between the two curvature steps is at the PI of the whole group, 117.445541
        // beyond the curve start at 100. Findings come in order of station.
        EXPECT_NEAR(found.stations[1], 217.445541, 1e-6);
        EXPECT_NEAR(found.stations[2], 250.0, 1e-6);
    }
    style.setTangentMaxAngle(0.5);
    style.setCurveCheckSameDegreeCount(1);
    // Checking the number of curves adds a finding. Listed apart there are four; with combine set
    // there are still three, and the middle entry, at the PI, carries the code 6.
    const Found combined = check(style, 1);
    ASSERT_EQ(combined.codes.size(), 3u);
    EXPECT_EQ(combined.codes[1], 6);
    EXPECT_EQ(check(style, 0).codes.size(), 4u);
}
} // namespace
} // namespace vdDbAlignmentLabelSetDrawTest
