// The base view through a small concrete view: registration, the elevation of the geology top
// profile against hand values, and filing that is the styled entity record alone.

#include "StoreTestSupport.h"

#include "VdDbBaseView.h"

#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

namespace vdDbBaseViewTest
{
namespace
{
// A view whose every answer is fixed: what the base needs of a view to be made.
class BaseViewTestView : public VdDbBaseView
{
public:
    // Declares the runtime class members; their definitions come from the macro at global scope
    // further down.
    ACRX_DECLARE_MEMBERS(BaseViewTestView);

    VdSt::ViewType type() const override { return VdSt::kViewGeologySection; }
    AcDbObjectId planEntityId() const override { return AcDbObjectId::kNull; }
    double scaleHorizontal() const override { return 1.0; }
    double scaleVertical() const override { return 10.0; }
    double scaleGround() const override { return 1.0; }
    AcGePoint3d position() const override { return AcGePoint3d::kOrigin; }
    int useFaults() const override { return 0; }
    int getFaultViews(AcArray<void*>& /*views*/) const override { return 0; }
    int showTooltip() const override { return 0; }
    // Elevations are stretched tenfold, in step with scaleVertical: elevation 105 at distance 25
    // lands at (25, 1050). The faults switch has no effect in this view.
    AcGePoint3d transToAcad(double horizontal, double elevation, int /*useFaults*/) const override
    {
        return AcGePoint3d(horizontal, elevation * 10.0, 0.0);
    }
    AcGePoint3d transToAcad(const AcGePoint2d& point, int useFaults) const override
    {
        return transToAcad(point.x, point.y, useFaults);
    }
    // Undoes transToAcad by dividing y by the same 10, so y 1050 reads back as elevation 105; the
    // two factors must change together.
    AcGePoint2d transToView(const AcGePoint3d& point) const override { return AcGePoint2d(point.x, point.y / 10.0); }
    AcGeBoundBlock2d bound() const override { return AcGeBoundBlock2d(); }
    AcGeBoundBlock2d acadBound() const override { return AcGeBoundBlock2d(); }
    AcGeBoundBlock2d acadBoundFull() const override { return AcGeBoundBlock2d(); }
    AcGeLineSeg2d acadLeftAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadRightAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadTopAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadBottomAxe() const override { return AcGeLineSeg2d(); }
    AcGeLineSeg2d acadDiagonal() const override { return AcGeLineSeg2d(); }
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType /*anchor*/) const override { return AcGePoint2d(); }
    int showGeology() const override { return 1; }
    int overloadStyle() const override { return 0; }
    AcDbObjectId sectionStyleId() const override { return AcDbObjectId::kNull; }
    // Measures the elevation from the top profile before scaling. With a profile from (0, 100) to
    // (50, 110), elevation 100 at distance 25 becomes (100 - 105) * 10 = -50.
    AcGePoint3d transToAcadForGeology(double horizontal, double elevation) const override
    {
        return transToAcad(horizontal, elevation - geologyTopProfileElevationAt(horizontal), 0);
    }
    AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const override
    {
        return transToAcadForGeology(point.x, point.y);
    }
    AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const override { return transToView(point); }
};
} // namespace
} // namespace vdDbBaseViewTest

using vdDbBaseViewTest::BaseViewTestView;
// The macro takes a plain class name and stands outside the namespaces, which is why they are
// closed above it and the using-declaration brings the name in.
ACRX_DXF_DEFINE_MEMBERS(BaseViewTestView, VdDbBaseView, 29, 6, 0, BASEVIEWTESTVIEW, VdStylesTest)

namespace vdDbBaseViewTest
{
namespace
{
using vdStoreTest::fileOut;

// What the base view answers for an elevation when it has no top profile; the tests compare it
// exactly, not within a tolerance.
constexpr double kUndefined = -1e20;

// Lets a profile be written as nested braces in the case table; the points keep the order given,
// which defines the segments.
AcGePoint2dArray pointsOf(std::initializer_list<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& point : points)
        array.append(point);
    return array;
}

// Registers the test's view class for the whole suite. The order matters: the module that
// registers the parent class loads first, and on the way out the test class is removed before that
// module is unloaded.
class VdDbBaseViewTest : public vdStoreTest::StoreTest
{
protected:
    // This static function hides the one of the base fixture, so the module is loaded only because
    // the base version is called by name. The hierarchy is rebuilt after rxInit so that the new
    // class is linked to its parent.
    static void SetUpTestSuite()
    {
        vdStoreTest::StoreTest::SetUpTestSuite();
        BaseViewTestView::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        deleteAcRxClass(BaseViewTestView::desc());
        vdStoreTest::StoreTest::TearDownTestSuite();
    }
};

// Abstract here means that the class has neither a DXF name nor a way to create objects, which is
// why the other tests need a concrete view.
TEST_F(VdDbBaseViewTest, IsAnAbstractClassUnderTheStyledEntity)
{
    AcRxClass* cls = VdDbBaseView::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->myParent(), VdDbStyleEntity::desc());
    EXPECT_EQ(cls->dxfName(), nullptr);
    EXPECT_EQ(cls->create(), nullptr);
}

TEST_F(VdDbBaseViewTest, ReadsTheTopProfileElevationWhereAVerticalLineMeetsIt)
{
    // A new view has no profile, so the answer is the undefined value whatever the distance.
    BaseViewTestView view;
    for (const double x : {-100.0, 0.0, 25.0})
        EXPECT_EQ(view.geologyTopProfileElevationAt(x), kUndefined);

    struct Case
    {
        AcGePoint2dArray profile;
        double x;
        double elevation;
    };
    // Elevations are interpolated along the segment that spans x: 100 + 10 * 25 / 50 = 105. At x
    // 30 the segment after the break counts, 90 + 4 * 10 / 20 = 92. Past the end the slope of 0.2
    // goes on, so x 60 gives 110 + 2 = 112.
    const Case cases[] = {
        {pointsOf({{0, 100}, {50, 110}}), 25.0, 105.0},
        {pointsOf({{0, 100}, {50, 110}}), 0.0, 100.0},
        {pointsOf({{0, 100}, {50, 110}}), 50.0, 110.0},
        {pointsOf({{0, 100}, {20, 104}, {20, 90}, {40, 94}}), 30.0, 92.0},
        {pointsOf({{0, 100}, {20, 104}, {20, 90}, {40, 94}}), 10.0, 102.0},
        // Beyond the ends the end segments are extended.
        {pointsOf({{0, 100}, {50, 110}}), 60.0, 112.0},
        {pointsOf({{0, 100}, {50, 110}}), -50.0, 90.0},
    };
    // One view serves all cases, so each setGeologyTopProfile must replace the former profile
    // entirely.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        view.setGeologyTopProfile(c.profile);
        EXPECT_NEAR(view.geologyTopProfileElevationAt(c.x), c.elevation, 1e-9);
    }
    // A vertical segment at x: the first point reported, one of its ends.
    view.setGeologyTopProfile(pointsOf({{0, 100}, {20, 104}, {20, 90}, {40, 94}}));
    // At x 20 the profile drops from 104 to 90. Either end is accepted, but a value between them
    // is not.
    const double atBreak = view.geologyTopProfileElevationAt(20.0);
    EXPECT_TRUE(atBreak == 104.0 || atBreak == 90.0) << atBreak;

    // Clearing returns the view to the state of a new one, not to an elevation of zero.
    view.clearGeologyTopProfile();
    EXPECT_EQ(view.geologyTopProfileElevationAt(25.0), kUndefined);
}

TEST_F(VdDbBaseViewTest, FilesTheStyledEntityRecordAloneAndReadsBackWithoutTopProfile)
{
    BaseViewTestView view;
    view.setName(L"Профиль ПК0-ПК5");
    view.setNumber(3);
    view.setGeologyTopProfile(pointsOf({{0, 100}, {50, 110}}));

    // The view has a profile when it is filed, so equal bytes show that the profile is not part of
    // the record.
    vdhost::DwgMemoryFiler viewFiler;
    fileOut(view, viewFiler);
    vdhost::DwgMemoryFiler baseFiler;
    // The qualified call bypasses virtual dispatch and writes the parent's part alone, as the
    // measure for the full record.
    ASSERT_EQ(view.VdDbStyleEntity::dwgOutFields(&baseFiler), Acad::eOk);
    EXPECT_EQ(viewFiler.bytes(), baseFiler.bytes());

    BaseViewTestView copy;
    ASSERT_EQ(copy.dwgInFields(&viewFiler), Acad::eOk);
    // Reading must consume exactly what was written; bytes left over would shift whatever follows
    // in a real stream.
    EXPECT_TRUE(viewFiler.atEnd());
    EXPECT_STREQ(copy.name(), L"Профиль ПК0-ПК5");
    EXPECT_EQ(copy.number(), 3);
    // The copy has no profile while the source still answers 105, so whoever reads a view back has
    // to set its profile again.
    EXPECT_EQ(copy.geologyTopProfileElevationAt(25.0), kUndefined);
    EXPECT_NEAR(view.geologyTopProfileElevationAt(25.0), 105.0, 1e-9);
}
} // namespace
} // namespace vdDbBaseViewTest
