// The profile view's core: transforms both ways with the graph direction of its style, the
// breaks that cut the window into parts and the transforms through them, the break editing with
// its style hand-over, the geology transforms, the scale setters and the frame outline.
// Expected points are computed by hand from the insertion point, window and scales.

#include "ProfileViewTestSupport.h"

#include "VdDbProfileViewBandSet.h"

#include "vdutProject.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"

#include <cmath>
#include <limits>
#include <memory>

namespace vdDbProfileViewTest
{
namespace
{
struct ViewDeleter
{
    void operator()(AcArray<void*>* parts) const
    {
        for (void* part : *parts)
            delete static_cast<VdDbProfileView*>(part);
        delete parts;
    }
};
using Parts = std::unique_ptr<AcArray<void*>, ViewDeleter>;

Parts partsOf(const VdDbProfileView& view)
{
    Parts parts(new AcArray<void*>);
    EXPECT_EQ(view.getFaultViews(*parts), 1);
    return parts;
}

const VdDbProfileView& part(const Parts& parts, int index)
{
    return *static_cast<const VdDbProfileView*>((*parts)[index]);
}

void expectPoint(const AcGePoint3d& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
    EXPECT_EQ(actual.z, 0.0) << what;
}

void expectPoint(const AcGePoint2d& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}
} // namespace

TEST_F(ProfileViewTest, TransformsFollowTheGraphDirectionOfTheStyle)
{
    const AcDbObjectId plain = addViewStyle(false);
    const AcDbObjectId reversed = addViewStyle(true, 0);
    const struct
    {
        const char* what;
        bool reversed;
        AcGePoint3d position;
        double s0, e0, s1, e1, h, v;
        double station, elevation, x, y;
    } cases[] = {
        {"default start", false, {0, 0, 0}, 0, 0, 2000, 50, 0.5, 5.0, 0.0, 0.0, 0.0, 0.0},
        {"default end", false, {0, 0, 0}, 0, 0, 2000, 50, 0.5, 5.0, 2000.0, 50.0, 1000.0, 250.0},
        {"reversed end", true, {0, 0, 0}, 0, 0, 2000, 50, 0.5, 5.0, 2000.0, 50.0, -1000.0, 250.0},
        {"moved window", false, {300, -40, 7}, 1000, 120, 1800, 160, 0.25, 4.0, 1234.5, 131.25, 358.625, 5.0},
        {"moved reversed", true, {300, -40, 7}, 1000, 120, 1800, 160, 0.25, 4.0, 1234.5, 131.25, 241.375, 5.0},
        {"outside the window", true, {10, 20, 0}, 0, 100, 500, 130, 1.0, 10.0, -50.0, 90.0, 60.0, -80.0},
    };
    for (const auto& c : cases)
    {
        const AcDbObjectId id = addView(c.h, c.v, c.position, c.s0, c.e0, c.s1, c.e1);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        view->setStyleId(c.reversed ? reversed : plain);
        EXPECT_EQ(view->isGraphReversed(), c.reversed ? 1 : 0) << c.what;
        for (const int breaks : {0, 1})
        {
            expectPoint(view->transToAcad(c.station, c.elevation, breaks), c.x, c.y, c.what);
            const AcGePoint2d back = view->transToStEl(AcGePoint3d(c.x, c.y, 0.0), breaks);
            expectPoint(back, c.station, c.elevation, c.what);
        }
        // The left edge shows the end station of a reversed graph.
        EXPECT_EQ(view->leftStation(), c.reversed ? c.s1 : c.s0) << c.what;
        EXPECT_EQ(view->rightStation(), c.reversed ? c.s0 : c.s1) << c.what;
        const AcGePoint3d bottomLeft = view->transToAcad(view->leftStation(), c.e0, 0);
        expectPoint(view->acadBottomAxe().startPoint(), bottomLeft.x, bottomLeft.y, c.what);
    }

    // The negate-offset flag of the style is handed out with the direction.
    const AcDbObjectId id = addView(1.0, 1.0);
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    int negate = 7;
    EXPECT_EQ(view->isGraphReversed(&negate), 0);
    EXPECT_EQ(negate, 7) << "no style: nothing stored";
    view->setStyleId(reversed);
    EXPECT_EQ(view->isGraphReversed(&negate), 1);
    EXPECT_EQ(negate, 0);
}

TEST_F(ProfileViewTest, BreaksCutTheWindowIntoPartsOnOneBaseLine)
{
    const AcDbObjectId styles[] = {addViewStyle(false), addViewStyle(false), addViewStyle(false)};
    const AcDbObjectId id = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 150.0);
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    view->setStyleId(styles[0]);
    ASSERT_EQ(view->defaultFaultNew(styles[0]), 1);
    EXPECT_EQ(view->defaultFaultNew(styles[1]), 0);
    ASSERT_EQ(view->faultNew(500.0, 120.0, styles[0], styles[1]), 1);
    ASSERT_EQ(view->faultNew(1500.0, 90.0, styles[1], styles[2]), 2);
    view->setFaultStyleId(2, styles[2]);
    ASSERT_EQ(view->faultCount(), 3);
    EXPECT_EQ(view->faultStyleIdAt(0), styles[0]);
    EXPECT_EQ(view->faultStyleIdAt(1), styles[1]);
    EXPECT_EQ(view->faultStyleIdAt(2), styles[2]);

    // Breaks act only while they are used.
    expectPoint(view->transToAcad(1000.0, 130.0, 1), 500.0, 150.0, "breaks off");
    view->setUseFaults(1);

    const Parts parts = partsOf(*view.object());
    ASSERT_EQ(parts->length(), 3);
    const struct
    {
        double s0, e0, s1, e1, x;
    } expected[] = {{0, 100, 500, 150, 0}, {500, 120, 1500, 170, 250}, {1500, 90, 2000, 140, 750}};
    for (int i = 0; i < 3; ++i)
    {
        const VdDbProfileView& sub = part(parts, i);
        EXPECT_EQ(sub.startStation(), expected[i].s0) << i;
        EXPECT_EQ(sub.startElevation(), expected[i].e0) << i;
        EXPECT_EQ(sub.endStation(), expected[i].s1) << i;
        EXPECT_EQ(sub.endElevation(), expected[i].e1) << i;
        EXPECT_EQ(sub.styleId(), styles[i]) << i;
        EXPECT_EQ(sub.useFaults(), 0) << i;
        expectPoint(sub.position(), expected[i].x, 0.0, "part insertion");
        EXPECT_EQ(sub.bandSet().bandTopCount() + sub.bandSet().bandBottomCount(), 0) << i;
    }

    const struct
    {
        const char* what;
        double station, elevation, x, y;
    } points[] = {
        {"first part", 250.0, 110.0, 125.0, 50.0},
        {"at the first break: the part it begins", 500.0, 120.0, 250.0, 0.0},
        {"middle part", 1000.0, 130.0, 500.0, 50.0},
        {"at the second break", 1500.0, 90.0, 750.0, 0.0},
        {"window end: the last part", 2000.0, 140.0, 1000.0, 250.0},
        {"beyond the window: the last part", 2100.0, 95.0, 1050.0, 25.0},
    };
    for (const auto& p : points)
    {
        expectPoint(view->transToAcad(p.station, p.elevation, 1), p.x, p.y, p.what);
        expectPoint(view->transToStEl(AcGePoint3d(p.x, p.y, 0.0), 1), p.station, p.elevation, p.what);
    }
    // A point on a part boundary goes to the part to its right.
    expectPoint(view->transToStEl(AcGePoint3d(250.0, 25.0, 0.0), 1), 500.0, 125.0, "boundary");
    // Without breaks the same drawing point reads the whole window.
    expectPoint(view->transToStEl(AcGePoint3d(250.0, 25.0, 0.0), 0), 500.0, 105.0, "unbroken");

    EXPECT_EQ(view->containsStEl(AcGePoint2d(1000.0, 165.0)), 1);
    EXPECT_EQ(view->containsStEl(AcGePoint2d(250.0, 165.0)), 0);
    EXPECT_EQ(view->containsStEl(AcGePoint2d(1800.0, 95.0)), 1);
    EXPECT_EQ(view->containsStEl(AcGePoint2d(1800.0, 85.0)), 0);
}

TEST_F(ProfileViewTest, ABreakBelowOrAtTheWindowStartGivesTheFirstPartItsElevationAndStyle)
{
    const AcDbObjectId main = addViewStyle(false);
    const AcDbObjectId below = addViewStyle(false);
    const AcDbObjectId inside = addViewStyle(false);
    for (const double breakStation : {-100.0, 0.0})
    {
        const AcDbObjectId id = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 0.0, 100.0, 2000.0, 150.0);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        view->setStyleId(main);
        view->setUseFaults(1);
        ASSERT_EQ(view->defaultFaultNew(main), 1);
        ASSERT_EQ(view->faultNew(breakStation, 80.0, main, below), 1);
        ASSERT_EQ(view->faultNew(500.0, 120.0, main, main), 2);
        view->setFaultStyleId(1, below);
        view->setFaultStyleId(2, inside);

        const Parts parts = partsOf(*view.object());
        ASSERT_EQ(parts->length(), 2) << breakStation;
        EXPECT_EQ(part(parts, 0).startStation(), 0.0);
        EXPECT_EQ(part(parts, 0).startElevation(), 80.0);
        EXPECT_EQ(part(parts, 0).endElevation(), 130.0);
        EXPECT_EQ(part(parts, 0).styleId(), below) << breakStation;
        EXPECT_EQ(part(parts, 1).startStation(), 500.0);
        EXPECT_EQ(part(parts, 1).styleId(), inside);
        expectPoint(view->transToAcad(250.0, 90.0, 1), 125.0, 50.0, "first part");
    }

    // A window of zero width has no parts and transforms unbroken.
    const AcDbObjectId id = addView(0.5, 5.0, AcGePoint3d(0.0, 0.0, 0.0), 100.0, 0.0, 100.0, 50.0);
    AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Acad::eOk);
    view->setUseFaults(1);
    view->faultNew(100.0, 10.0, main, main);
    EXPECT_EQ(partsOf(*view.object())->length(), 0);
    expectPoint(view->transToAcad(120.0, 10.0, 1), 10.0, 50.0, "zero width");
}

TEST(VdDbProfileView, BreakEditingHandsTheStylesOver)
{
    AcDbObjectId n1, n2, n3, viewStyle;
    n1.setFromOldId(101);
    n2.setFromOldId(102);
    n3.setFromOldId(103);
    viewStyle.setFromOldId(104);
    VdDbProfileView view;
    const auto stations = [&view]()
    {
        std::vector<double> result;
        for (int i = 1; i < view.faultCount(); ++i)
            result.push_back(view.faultAt(i).x);
        return result;
    };
    const auto styles = [&view]()
    {
        std::vector<AcDbObjectId> result;
        for (int i = 0; i < view.faultCount(); ++i)
            result.push_back(view.faultStyleIdAt(i));
        return result;
    };

    // The first break gives the main part the new style and the part after it the view's.
    EXPECT_EQ(view.faultNew(500.0, 120.0, n1, viewStyle), 1);
    EXPECT_TRUE(view.faultAt(0).isEqualTo(AcGePoint2d(-1e20, -1e20)));
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, viewStyle}));
    // A break appended at the end: the part before it takes the new style, the last part keeps
    // the last part's style.
    EXPECT_EQ(view.faultNew(1500.0, 90.0, n2, n3), 2);
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, n2, viewStyle}));
    // Between breaks: inserted with the new style.
    EXPECT_EQ(view.faultNew(1000.0, 100.0, n3, viewStyle), 2);
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, n2, n3, viewStyle}));
    EXPECT_EQ(stations(), (std::vector<double>{500.0, 1000.0, 1500.0}));
    // A station already holding a break, within the tolerance.
    EXPECT_EQ(view.faultNew(1000.0 + 1e-12, 70.0, n1, n1), -1);
    EXPECT_EQ(view.faultCount(), 4);

    // Moves keep the elevation; the style list stays as it was.
    EXPECT_EQ(view.setFaultStation(1, 1200.0), 2);
    EXPECT_EQ(stations(), (std::vector<double>{1000.0, 1200.0, 1500.0}));
    EXPECT_EQ(view.faultAt(2).y, 120.0);
    EXPECT_EQ(view.setFaultStation(3, 200.0), 1);
    EXPECT_EQ(stations(), (std::vector<double>{200.0, 1000.0, 1200.0}));
    EXPECT_EQ(view.faultAt(1).y, 90.0);
    EXPECT_EQ(view.setFaultStation(2, 1200.0), -1);
    EXPECT_EQ(view.setFaultStation(1, 5000.0), 3);
    EXPECT_EQ(stations(), (std::vector<double>{1000.0, 1200.0, 5000.0}));
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, n2, n3, viewStyle}));

    // The main entry stays; the last break hands its style to the part before it.
    view.faultDelete(0);
    EXPECT_EQ(view.faultCount(), 4);
    view.faultDelete(3);
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, n2, viewStyle}));
    view.faultDelete(1);
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1, viewStyle}));
    // The only break goes; the main part keeps its own style.
    view.faultDelete(1);
    EXPECT_EQ(styles(), (std::vector<AcDbObjectId>{n1}));
}

TEST(VdDbProfileView, GeologyIsPlacedAgainstTheTopProfile)
{
    VdDbProfileView view;
    view.setGroundOffset(10.0);
    view.setScaleGround(2.0);
    // No top profile: the origin, and the undefined point back.
    expectPoint(view.transToAcadForGeology(1000.0, 95.0), 0.0, 0.0, "no top profile");
    expectPoint(view.transToViewForGeology(AcGePoint3d(500.0, 480.0, 0.0)), -1e20, -1e20, "no top profile");

    AcGePoint2dArray top;
    top.append(AcGePoint2d(0.0, 100.0));
    top.append(AcGePoint2d(2000.0, 120.0));
    view.setGeologyTopProfile(top);
    // At station 1000 the top is 110, drawn at 550; 5 below it with ground scale 2 and the
    // offset 10: 550 - 10 - 10.
    expectPoint(view.transToAcadForGeology(1000.0, 105.0), 500.0, 530.0, "with top profile");
    expectPoint(view.transToViewForGeology(AcGePoint3d(500.0, 530.0, 0.0)), 1000.0, 105.0, "back");
}

TEST(VdDbProfileView, ScaleSettersIgnoreZeroAndValuesThatAreNotFinite)
{
    VdDbProfileView view;
    view.setScale(0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.scaleVertical(), 5.0);
    EXPECT_EQ(view.scaleGround(), 1.0);
    view.setScaleHorizontal(-0.25);
    view.setScaleVertical(0.0);
    EXPECT_EQ(view.scaleHorizontal(), -0.25);
    EXPECT_EQ(view.scaleVertical(), 5.0);
}

TEST(VdDbProfileView, TheFrameOutlineRunsRoundTheWindow)
{
    VdDbProfileView view;
    AcArray<void*> entities;
    ASSERT_TRUE(view.model2d(entities));
    ASSERT_EQ(entities.length(), 1);
    std::unique_ptr<AcDbPolyline> outline(static_cast<AcDbPolyline*>(entities[0]));
    const AcGePoint2d corners[] = {{0, 250}, {1000, 250}, {1000, 0}, {0, 0}, {0, 250}};
    ASSERT_EQ(outline->numVerts(), 5u);
    for (unsigned i = 0; i < 5; ++i)
    {
        AcGePoint2d point;
        outline->getPointAt(i, point);
        EXPECT_TRUE(point.isEqualTo(corners[i])) << i;
    }
    // The anchors that name the same point.
    EXPECT_TRUE(view.acadLocationPoint(VdSt::AnchorLocationType(2)).isEqualTo(view.acadLocationPoint(VdSt::AnchorLocationType(5))));
    EXPECT_TRUE(view.acadLocationPoint(VdSt::AnchorLocationType(0)).isEqualTo(view.acadLocationPoint(VdSt::AnchorLocationType(9))));
    EXPECT_TRUE(view.acadLocationPoint(VdSt::AnchorLocationType(1)).isEqualTo(view.acadLocationPoint(VdSt::AnchorLocationType(7))));
    CLSID id{};
    ASSERT_EQ(view.getClassID(&id), Acad::eOk);
    const CLSID expected = {0x03E9FC06, 0x56BF, 0x46CD, {0xAA, 0x7C, 0x72, 0xC3, 0xB8, 0x4D, 0xBD, 0x21}};
    EXPECT_TRUE(id == expected);
}
} // namespace vdDbProfileViewTest

namespace vdDbProfileViewTest
{
TEST_F(ProfileViewTest, ExtentsAreTheFrameAndOnlyForTheCurrentProject)
{
    VdDbProfileView view;
    view.setPosition(AcGePoint3d(10.0, 20.0, 5.0));
    AcDbExtents extents;
    ASSERT_EQ(view.getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(10.0, 20.0, 0.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(1010.0, 270.0, 0.0)));

    const GUID project = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    view.setHasProject(1);
    view.setProjectGUID(project);
    AcDbExtents none;
    EXPECT_EQ(view.getGeomExtents(none), Acad::ErrorStatus(1)) << "no project is current";
    vdutSetProjectData(1, project);
    EXPECT_EQ(view.getGeomExtents(none), Acad::eOk);
    vdutSetProjectData(0, GUID{});
}
} // namespace vdDbProfileViewTest
