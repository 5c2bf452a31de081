// The geological section view's data: its window setters, the scales that are never 0 nor
// not finite, the transforms and frame geometry of a placed view against hand-computed points,
// the twelve anchors, faults and the fault sub-views, copying, the sample line's list of views
// through erase and un-erase, the extents and the project test, and the filing: a view with
// bands, labels and faults round trips through the stream and through a drawing file, a newer
// version changes nothing, a damaged record changes nothing, a zero scale reads as the default.

#include "SampleLineTestSupport.h"
#include "TempFolder.h"

#include "RefusedReads.h"

#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "vdgoFunctions.h"
#include "vdutProject.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectReactor.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace vdDbGeologySectionViewTest
{
namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The view of the tables: at (100, 200), stations 50 to 450, elevations 80 to 130, scales 0.5
// and 2, so its frame runs from (100, 200) to (300, 300).
void placeTableView(VdDbGeologySectionView& view)
{
    view.setPosition(AcGePoint3d(100.0, 200.0, 7.0));
    view.setStationElevation(50.0, 80.0, 450.0, 130.0);
    view.setScale(0.5, 2.0);
}

void expectPoint(const AcGePoint2d& actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

class SectionViewTest : public SampleLineTestBase
{
protected:
    // A view in model space on a new geology sample line, listed by it.
    AcDbObjectId addViewOnLine(AcDbObjectId& lineId)
    {
        lineId = addLine({{0.0, 0.0}, {100.0, 0.0}});
        auto* view = new VdDbGeologySectionView;
        view->setSampleLineId(lineId);
        const AcDbObjectId id = addToModelSpace(view);
        AcDbObjectPointer<VdDbGeologySectionView> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    AcDbObjectIdArray viewsOf(const AcDbObjectId& lineId) const
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForRead);
        AcDbObjectIdArray ids;
        if (line.openStatus() == Acad::eOk)
            line->viewGetObjectIdArray(ids);
        return ids;
    }

    // A band style of the given height in the drawing.
    AcDbObjectId addBandStyle(double height)
    {
        auto* style = new VdDbGeologySectionViewBandStyle;
        style->setHeight(height);
        return addObject(style);
    }

    // Fills the view as the drawing file test wants it: two top bands, one bottom band, three
    // labels (one at a seven-digit station) and two faults, and every flag away from its default.
    void fillView(VdDbGeologySectionView& view)
    {
        placeTableView(view);
        const AcDbObjectId labelStyle = addObject(new VdDbLabelStyle);
        VdDbGeologySectionViewBandSet& bands = view.bandSet();
        const struct
        {
            double height;
            double gap;
            bool top;
        } rows[] = {{8.0, 3.0, true}, {10.0, 4.0, true}, {6.0, 2.0, false}};
        for (const auto& row : rows)
        {
            auto* band = new VdRsGeologySectionViewBand;
            band->setStyle(addBandStyle(row.height));
            band->setGap(row.gap);
            band->setDescription(row.top ? L"Сверху" : L"Снизу");
            if (row.top)
                bands.bandTopAppend(band);
            else
                bands.bandBottomAppend(band);
        }
        for (const AcGePoint2d& at : {AcGePoint2d(60.0, 90.0), AcGePoint2d(1234567.5, 101.25), AcGePoint2d(400, 125)})
        {
            auto* label = new VdRsGeologySectionViewLabel;
            label->setStyleId(labelStyle);
            label->setPositionSE(at);
            view.labelSet().append(label);
        }
        EXPECT_EQ(view.faultNew(300.0, 95.0), 0);
        EXPECT_EQ(view.faultNew(150.0, 85.0), 0);
        view.setUseFaults(1);
        view.setClipLabels(0);
        view.setShowTooltip(0);
        view.setAutoUpdate(1);
        view.setUseWipeoutInView(1);
        view.setUseWipeoutInBand(1);
        view.wipeoutNew(1.5, 2.5);
        view.setStationDynamic(1);
        view.setElevationDynamic(1);
        view.setSectionDrawMode(VdGo::kSectionDrawModeAlternative);
        view.setOverloadStyle(1);
        view.setSectionStyleId(labelStyle);
        view.setName(L"Окно 1");
    }
};

TEST_F(SectionViewTest, TheWindowEdgesRefuseToPassTheirOppositeAndTheDefaultsAreThoseOfANewView)
{
    VdDbGeologySectionView view;
    EXPECT_EQ(view.startStation(), 0.0);
    EXPECT_EQ(view.endStation(), 2000.0);
    EXPECT_EQ(view.startElevation(), 0.0);
    EXPECT_EQ(view.endElevation(), 50.0);
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.scaleVertical(), 1.0);
    EXPECT_EQ(view.showTooltip(), 1);
    EXPECT_EQ(view.clipLabels(), 1);
    EXPECT_EQ(view.type(), 2);
    EXPECT_EQ(view.showGeology(), 1);
    // Station 2000 / elevation 50 lies (1000, 50) from the insertion point.
    expectPoint(AcGePoint2d(view.transToAcadForGeology(2000.0, 50.0).x, view.transToAcadForGeology(2000.0, 50.0).y),
                1000.0, 50.0);

    // Each setter against the window 0..2000 by 0..50: (which, value, answer).
    const struct
    {
        int edge; // 0 start station, 1 start elevation, 2 end station, 3 end elevation
        double value;
        int taken;
    } cases[] = {{0, 2000.5, 0}, {0, 2000.0, 1}, {0, -10.0, 1}, {1, 50.1, 0}, {1, 50.0, 1},
                 {2, -0.5, 0},   {2, 0.0, 1},    {2, 3000.0, 1}, {3, -1.0, 0}, {3, 0.0, 1}};
    for (const auto& c : cases)
    {
        VdDbGeologySectionView fresh;
        int answer = 0;
        double after = 0.0;
        switch (c.edge)
        {
        case 0:
            answer = fresh.setStartStation(c.value);
            after = fresh.startStation();
            break;
        case 1:
            answer = fresh.setStartElevation(c.value);
            after = fresh.startElevation();
            break;
        case 2:
            answer = fresh.setEndStation(c.value);
            after = fresh.endStation();
            break;
        default:
            answer = fresh.setEndElevation(c.value);
            after = fresh.endElevation();
            break;
        }
        const double before[] = {0.0, 0.0, 2000.0, 50.0};
        EXPECT_EQ(answer, c.taken) << c.edge << " " << c.value;
        EXPECT_EQ(after, c.taken != 0 ? c.value : before[c.edge]) << c.edge << " " << c.value;
    }
}

// A scale of 0 or one that is not finite would make the way back divide by zero: the setters
// ignore it, each of a pair on its own, and the transforms stay finite.
TEST_F(SectionViewTest, TheScaleSettersIgnoreZeroAndValuesThatAreNotFinite)
{
    for (const double bad : {0.0, -0.0, kNaN, kInf, -kInf})
    {
        VdDbGeologySectionView view;
        view.setScale(bad, 4.0);
        EXPECT_EQ(view.scaleHorizontal(), 0.5) << bad;
        EXPECT_EQ(view.scaleVertical(), 4.0) << bad;
        view.setScaleVertical(bad);
        view.setScaleHorizontal(bad);
        EXPECT_EQ(view.scaleVertical(), 4.0) << bad;
        EXPECT_EQ(view.scaleHorizontal(), 0.5) << bad;
        const AcGePoint2d back = view.transToViewForGeology(AcGePoint3d(30.0, 40.0, 0.0));
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y)) << bad;
        EXPECT_EQ(view.scaleGround(), 4.0);
    }
    // A negative scale is a usable one.
    VdDbGeologySectionView view;
    view.setScale(-2.0, 3.0);
    EXPECT_EQ(view.scaleHorizontal(), -2.0);
    EXPECT_EQ(view.scaleVertical(), 3.0);
}

TEST_F(SectionViewTest, ThePlacedViewMapsLinearlyAndBackWithZAlwaysZero)
{
    VdDbGeologySectionView view;
    placeTableView(view);
    // (station, elevation) -> drawing point, by hand: x = 100 + (s - 50) / 2, y = 200 + (e - 80) * 2.
    const struct
    {
        double s, e, x, y;
    } points[] = {{50, 80, 100, 200}, {450, 130, 300, 300}, {250, 105, 200, 250}, {0, 0, 75, 40}, {1e6, -1e3, 500075, -1960}};
    for (const auto& p : points)
    {
        const AcGePoint3d drawn = view.transToAcadForGeology(p.s, p.e);
        EXPECT_DOUBLE_EQ(drawn.x, p.x);
        EXPECT_DOUBLE_EQ(drawn.y, p.y);
        EXPECT_EQ(drawn.z, 0.0);
        EXPECT_TRUE(view.transToAcad(p.s, p.e, 1).isEqualTo(drawn));
        EXPECT_TRUE(view.transToAcad(AcGePoint2d(p.s, p.e), 0).isEqualTo(drawn));
        expectPoint(view.transToViewForGeology(AcGePoint3d(p.x, p.y, 55.0)), p.s, p.e);
        expectPoint(view.transToView(drawn), p.s, p.e);
    }
    // Frame geometry.
    const AcGeLineSeg2d left = view.acadLeftAxe(), right = view.acadRightAxe(), top = view.acadTopAxe(),
                        bottom = view.acadBottomAxe(), diagonal = view.acadDiagonal();
    expectPoint(left.startPoint(), 100, 200);
    expectPoint(left.endPoint(), 100, 300);
    expectPoint(right.startPoint(), 300, 200);
    expectPoint(right.endPoint(), 300, 300);
    expectPoint(top.startPoint(), 100, 300);
    expectPoint(top.endPoint(), 300, 300);
    expectPoint(bottom.startPoint(), 100, 200);
    expectPoint(bottom.endPoint(), 300, 200);
    expectPoint(diagonal.startPoint(), 100, 200);
    expectPoint(diagonal.endPoint(), 300, 300);
    AcGePoint2d low, high;
    view.acadBound().getMinMaxPoints(low, high);
    expectPoint(low, 100, 200);
    expectPoint(high, 300, 300);
    view.bound().getMinMaxPoints(low, high);
    expectPoint(low, 50, 80);
    expectPoint(high, 450, 130);
    // No bands: the full box is the frame.
    view.acadBoundFull().getMinMaxPoints(low, high);
    expectPoint(low, 100, 200);
    expectPoint(high, 300, 300);
}

TEST_F(SectionViewTest, TheTwelveAnchorsAndNoOtherAreCornersAndMiddlesOfTheFrame)
{
    VdDbGeologySectionView view;
    placeTableView(view);
    const struct
    {
        int anchor;
        double x, y;
    } anchors[] = {{0, 100, 200},  {1, 200, 250},  {2, 300, 300}, {3, 100, 300},  {4, 200, 300},
                   {5, 300, 300},  {6, 100, 250},  {7, 200, 250}, {8, 300, 250},  {9, 100, 200},
                   {10, 200, 200}, {11, 300, 200}, {12, 0, 0},    {-1, 0, 0},     {1000, 0, 0}};
    for (const auto& a : anchors)
    {
        SCOPED_TRACE(a.anchor);
        expectPoint(view.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(a.anchor)), a.x, a.y);
    }
}

TEST_F(SectionViewTest, StationsAtTheEndsHaveATolerance)
{
    VdDbGeologySectionView view;
    placeTableView(view);
    const double tol = AcGeContext::gTol.equalPoint();
    EXPECT_EQ(view.isStationValid(450.0 + tol / 2.0), 1);
    EXPECT_EQ(view.isStationValid(50.0 - tol / 2.0), 1);
    EXPECT_EQ(view.isStationValid(450.0 + 3.0 * tol), 0);
    EXPECT_EQ(view.isStationValid(200.0), 1);
    EXPECT_EQ(view.isElevationValid(130.0), 1);
    EXPECT_EQ(view.isElevationValid(130.0 + tol / 2.0), 0);
    EXPECT_EQ(view.isElevationValid(79.0), 0);
    EXPECT_EQ(view.updateStationDynamic(), 0);
    view.setStationElevation(kNaN, 80.0, 450.0, 130.0);
    EXPECT_EQ(view.updateStationDynamic(), 1);
    EXPECT_EQ(view.updateElevationDynamic(), 0);
}

TEST_F(SectionViewTest, FaultsStaySortedOnePerStationWhileWipeoutsKeepTheirOrder)
{
    VdDbGeologySectionView view;
    EXPECT_EQ(view.faultNew(200.0, 1.0), 0);
    EXPECT_EQ(view.faultNew(100.0, 2.0), 0);
    EXPECT_EQ(view.faultNew(400.0, 3.0), 2);
    EXPECT_EQ(view.faultNew(300.0, 4.0), 2);
    EXPECT_EQ(view.faultNew(200.0, 9.0), -1);
    ASSERT_EQ(view.faultCount(), 4);
    const double stations[] = {100.0, 200.0, 300.0, 400.0};
    const double elevations[] = {2.0, 1.0, 4.0, 3.0};
    for (int i = 0; i < 4; ++i)
        expectPoint(view.faultAt(i), stations[i], elevations[i]);
    view.faultDelete(1);
    EXPECT_EQ(view.faultCount(), 3);
    expectPoint(view.faultAt(1), 300.0, 4.0);

    EXPECT_EQ(view.wipeoutNew(5.0, 6.0), 0);
    EXPECT_EQ(view.wipeoutNew(1.0, 2.0), 1);
    expectPoint(view.wipeoutAt(0), 5.0, 6.0);
    expectPoint(view.wipeoutAt(1), 1.0, 2.0);
    view.wipeoutDelete(0);
    EXPECT_EQ(view.wipeoutCount(), 1);
}

// Faults 200, 100 and 400 on stations 0..300: three sub-views side by side on the parent's
// base line, each of the parent's height from its fault's elevation; the one at 400 ignored.
TEST_F(SectionViewTest, FaultSubViewsLieSideBySideOnTheBaseLine)
{
    VdDbGeologySectionView view;
    view.setPosition(AcGePoint3d(10.0, 20.0, 0.0));
    view.setStationElevation(0.0, 0.0, 300.0, 50.0);
    view.setScale(0.5, 1.0);
    view.faultNew(200.0, 12.0);
    view.faultNew(100.0, 5.0);
    view.faultNew(400.0, 30.0);
    AcArray<void*> parts;
    EXPECT_EQ(view.getFaultViews(parts), 1);
    std::vector<std::unique_ptr<VdDbGeologySectionView>> owned;
    for (int i = 0; i < parts.length(); ++i)
        owned.emplace_back(static_cast<VdDbGeologySectionView*>(parts[i]));
    ASSERT_EQ(owned.size(), 3u);
    const struct
    {
        double s0, e0, s1, e1, x, y;
    } expected[] = {{0, 0, 100, 50, 10, 20}, {100, 5, 200, 55, 60, 20}, {200, 12, 300, 62, 110, 20}};
    for (size_t i = 0; i < owned.size(); ++i)
    {
        SCOPED_TRACE(i);
        const VdDbGeologySectionView& part = *owned[i];
        EXPECT_EQ(part.startStation(), expected[i].s0);
        EXPECT_EQ(part.startElevation(), expected[i].e0);
        EXPECT_EQ(part.endStation(), expected[i].s1);
        EXPECT_EQ(part.endElevation(), expected[i].e1);
        EXPECT_TRUE(part.position().isEqualTo(AcGePoint3d(expected[i].x, expected[i].y, 0.0)));
        // Each part's frame continues where the one before ended.
        if (i > 0)
        {
            EXPECT_NEAR(part.acadBottomAxe().startPoint().x, owned[i - 1]->acadBottomAxe().endPoint().x, 1e-9);
        }
        EXPECT_EQ(part.faultCount(), 3);
    }

    // No fault inside: one copy of the whole view. A fault on the start station: no part before it.
    VdDbGeologySectionView plain;
    plain.faultNew(5000.0, 1.0);
    AcArray<void*> whole;
    plain.getFaultViews(whole);
    ASSERT_EQ(whole.length(), 1);
    std::unique_ptr<VdDbGeologySectionView> copy(static_cast<VdDbGeologySectionView*>(whole[0]));
    EXPECT_EQ(copy->endStation(), 2000.0);
    VdDbGeologySectionView atStart;
    atStart.faultNew(0.0, 3.0);
    AcArray<void*> one;
    atStart.getFaultViews(one);
    ASSERT_EQ(one.length(), 1);
    std::unique_ptr<VdDbGeologySectionView> only(static_cast<VdDbGeologySectionView*>(one[0]));
    EXPECT_EQ(only->startElevation(), 3.0);
    EXPECT_EQ(only->endElevation(), 53.0);
}

// The full box reaches the far edge of the last top band and of the last bottom band.
TEST_F(SectionViewTest, TheFullBoxTakesInTheOutermostBands)
{
    VdDbGeologySectionView view;
    fillView(view);
    AcGePoint2d low, high;
    view.acadBoundFull().getMinMaxPoints(low, high);
    // Top: 300 + 3 + 8 + 4 + 10; bottom: 200 - 2 - 6.
    expectPoint(low, 100.0, 192.0);
    expectPoint(high, 300.0, 325.0);
}

TEST_F(SectionViewTest, CopiesTakeEveryFiledMemberButTheSegmentLists)
{
    VdDbGeologySectionView view;
    fillView(view);
    std::unique_ptr<VdDbGeologySectionView> copy(static_cast<VdDbGeologySectionView*>(view.clone()));
    EXPECT_EQ(filed(*copy), filed(view));
    EXPECT_EQ(copy->labelSet().count(), 3);
    EXPECT_EQ(copy->bandSet().bandTopCount(), 2);
    EXPECT_NE(&copy->labelSet(), &view.labelSet());
    // The copy's parts answer to the copy.
    EXPECT_EQ(copy->labelSet().ownerDbObject(), copy.get());
    EXPECT_EQ(copy->bandSet().ownerDbObject(), copy.get());
    // The name is set only when it differs, letter case counting.
    copy->setName(L"окно 1");
    EXPECT_STREQ(copy->name(), L"окно 1");
}

TEST_F(SectionViewTest, ErasingLeavesTheLinesListAndUnerasingComesBack)
{
    AcDbObjectId lineId;
    const AcDbObjectId viewId = addViewOnLine(lineId);
    ASSERT_EQ(viewsOf(lineId).length(), 1);
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->erase(), Acad::eOk);
    }
    EXPECT_TRUE(viewsOf(lineId).isEmpty());
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite, true);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        ASSERT_EQ(view->erase(false), Acad::eOk);
    }
    const AcDbObjectIdArray back = viewsOf(lineId);
    ASSERT_EQ(back.length(), 1);
    EXPECT_EQ(back[0], viewId);
    // updateReferences never lists the view twice.
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->updateReferences();
    }
    EXPECT_EQ(viewsOf(lineId).length(), 1);

    // The line that erases its own views keeps its list as it is.
    {
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForRead);
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setParentForErase(line.object());
        ASSERT_EQ(view->erase(), Acad::eOk);
        view->resetParentForErase();
    }
    EXPECT_EQ(viewsOf(lineId).length(), 1);
}

// Counts the modifications of the object it watches.
struct ModifiedCount : AcDbObjectReactor
{
    void modified(const AcDbObject* /*object*/) override { ++count; }
    int count = 0;
};

// A changed view, or an erased one, has the drawing's geology reactor mark the section it shows
// modified, with the section switch back on afterwards.
TEST_F(SectionViewTest, AChangedOrErasedViewMarksItsSection)
{
    // The drawing loaded, as the host loads it: the geology reactor watches it.
    vdgoSetRactorActive(1);
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    AcDbObjectId lineId;
    const AcDbObjectId viewId = addViewOnLine(lineId);
    const AcDbObjectId sectionId = addToModelSpace(new VdDbGeologySection);
    ModifiedCount watch;
    {
        AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
        section->addReactor(&watch);
    }
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setSectionId(sectionId);
    }
    EXPECT_EQ(watch.count, 1);
    EXPECT_EQ(vdgoIsSectionRactorActive(), 1);
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setClipLabels(0);
    }
    EXPECT_EQ(watch.count, 2);
    // The erase marks it itself; the reactor's branch for the modified view once more.
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->erase(), Acad::eOk);
    }
    EXPECT_GE(watch.count, 3);
    EXPECT_EQ(vdgoIsSectionRactorActive(), 1);
    AcDbObjectPointer<VdDbGeologySection> section(sectionId, AcDb::kForRead);
    section->removeReactor(&watch);
}

TEST_F(SectionViewTest, ExtentsAreTheFrameOnlyAndOnlyForTheOpenProject)
{
    VdDbGeologySectionView view;
    fillView(view);
    AcDbExtents extents;
    ASSERT_EQ(view.getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(100, 200, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(300, 300, 0)));

    GUID mine{};
    CLSIDFromString(L"{11111111-2222-3333-4444-555555555555}", &mine);
    view.setHasProject(1);
    view.setProjectGUID(mine);
    vdutSetProjectData(0, GUID{});
    AcDbExtents none;
    EXPECT_EQ(view.getGeomExtents(none), Acad::eNotImplementedYet);
    vdutSetProjectData(1, mine);
    AcDbExtents own;
    EXPECT_EQ(view.getGeomExtents(own), Acad::eOk);
    vdutSetProjectData(0, GUID{});

    // Moving the view moves its insertion point alone.
    AcGeMatrix3d shift;
    shift.setToTranslation(AcGeVector3d(5.0, -5.0, 0.0));
    ASSERT_EQ(view.transformBy(shift), Acad::eOk);
    EXPECT_TRUE(view.position().isEqualTo(AcGePoint3d(105.0, 195.0, 7.0)));
    EXPECT_EQ(view.startStation(), 50.0);
    EXPECT_EQ(view.scaleVertical(), 2.0);

    CLSID id{};
    ASSERT_EQ(view.getClassID(&id), Acad::eOk);
    CLSID expected{};
    CLSIDFromString(L"{2415FDF9-51A2-43DB-8C71-955EB1C93711}", &expected);
    EXPECT_TRUE(id == expected);
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

TEST_F(SectionViewTest, AFullViewRoundTripsThroughItsRecord)
{
    VdDbGeologySectionView view;
    fillView(view);
    const std::vector<std::uint8_t> bytes = filed(view);
    VdDbGeologySectionView read;
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_EQ(filed(read), bytes);
    EXPECT_EQ(read.bandSet().bandTopCount(), 2);
    EXPECT_EQ(read.bandSet().bandBottomCount(), 1);
    ASSERT_EQ(read.labelSet().count(), 3);
    expectPoint(read.labelSet().at(1)->positionSE(), 1234567.5, 101.25);
    EXPECT_EQ(read.faultCount(), 2);
    EXPECT_EQ(read.sectionDarwMode(), VdGo::kSectionDrawModeAlternative);
    EXPECT_EQ(read.labelSet().ownerDbObject(), &read);
    EXPECT_EQ(read.bandSet().ownerDbObject(), &read);
}

// A newer version answers 301 and changes nothing; version 0 reads nothing after its number.
TEST_F(SectionViewTest, ANewerVersionIsRefusedAndVersionZeroKeepsTheMembers)
{
    for (const Adesk::UInt32 version : {2u, 0u})
    {
        SCOPED_TRACE(version);
        VdDbGeologySectionView view;
        fillView(view);
        const std::vector<std::uint8_t> before = filed(view);
        // The view's own base part, the version, then what a newer record might hold.
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        ASSERT_EQ(view.VdDbBaseView::dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeDouble(9.0);
        EXPECT_EQ(readInto(view, filer.bytes()), version == 2 ? Acad::eMakeMeProxy : Acad::eOk);
        EXPECT_EQ(filed(view), before);
    }
}

TEST_F(SectionViewTest, ADamagedRecordChangesNothing)
{
    VdDbGeologySectionView source;
    fillView(source);
    VdDbGeologySectionView target;
    target.setStationElevation(1.0, 2.0, 3.0, 4.0);
    target.faultNew(2.0, 3.0);
    target.labelSet().append(new VdRsGeologySectionViewLabel);
    checkRefusedReads(source, target, "geological section view");
}

// A stored scale of 0 or one that is not finite reads as the default, as the setters keep it out.
TEST_F(SectionViewTest, AStoredScaleOfZeroReadsAsTheDefault)
{
    VdDbGeologySectionView view;
    placeTableView(view);
    std::vector<std::uint8_t> bytes = filed(view);
    // The horizontal scale 0.5 is the only such double in the record: zero it.
    const double half = 0.5;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&half);
    auto at = std::search(bytes.begin(), bytes.end(), raw, raw + sizeof half);
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), raw, raw + sizeof half), bytes.end());
    std::fill(at, at + sizeof(double), std::uint8_t{0});
    VdDbGeologySectionView read;
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_EQ(read.scaleHorizontal(), 0.5);
    EXPECT_EQ(read.scaleVertical(), 2.0);
    const double notANumber = kNaN;
    const auto* nanRaw = reinterpret_cast<const std::uint8_t*>(&notANumber);
    std::copy(nanRaw, nanRaw + sizeof(double), at);
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_TRUE(std::isfinite(read.transToViewForGeology(AcGePoint3d(1, 2, 0)).x));
}

// A view with two top bands, one bottom band, three labels and two faults, saved to a drawing
// file, read back and saved again: the same record each time.
TEST_F(SectionViewTest, AFullViewRoundTripsThroughADrawingFile)
{
    AcDbObjectId lineId;
    const AcDbObjectId viewId = addViewOnLine(lineId);
    std::vector<std::uint8_t> stored;
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        fillView(*view.object());
        view->downgradeOpen();
        stored = filed(*view.object());
    }
    const AcDbHandle handle = viewId.handle();
    TempFolder folder("vd-geology-section-view");
    const CString first = CString::fromUtf8((folder / "first.vdw").string());
    const CString second = CString::fromUtf8((folder / "second.vdw").string());
    ASSERT_EQ(db->saveAs(first), Acad::eOk);

    const auto readBack = [&](const CString& file, std::unique_ptr<AcDbDatabase>& read) {
        read = std::make_unique<AcDbDatabase>(false, true);
        EXPECT_EQ(read->readDwgFile(file), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(read->getAcDbObjectId(id, false, handle), Acad::eOk);
        AcDbObjectPointer<VdDbGeologySectionView> view(id, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (view.openStatus() != Acad::eOk)
            return std::vector<std::uint8_t>();
        EXPECT_EQ(view->labelSet().count(), 3);
        EXPECT_EQ(view->bandSet().bandTopCount(), 2);
        EXPECT_EQ(view->faultCount(), 2);
        // The line it belongs to is the line in the read drawing.
        EXPECT_EQ(view->sampleLineId().handle(), lineId.handle());
        return geologyFiled(*view.object());
    };
    std::unique_ptr<AcDbDatabase> read;
    EXPECT_EQ(readBack(first, read), stored);
    ASSERT_EQ(read->saveAs(second), Acad::eOk);
    std::unique_ptr<AcDbDatabase> again;
    EXPECT_EQ(readBack(second, again), stored);
}
} // namespace
} // namespace vdDbGeologySectionViewTest
