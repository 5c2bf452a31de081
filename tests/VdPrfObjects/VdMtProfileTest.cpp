// The profiles module's alignment services: the caches of opened alignments (nested opens keep
// the outer alignment, nothing cached answers 0 and "?????"), the horizontal-geometry band data
// of reference plans against hand lengths and angles (element codes and stations, carried onto a
// shorter view alignment, PIs with codes, numbers and descriptions that agree with the curve
// labels'), the PI deflection angle and the circular curve at a PVI.

#include "ProfileTestSupport.h"

#include "VdDbProfileViewBandStyleHG.h"
#include "VdMtProfile.h"

#include "VdDbAlignment.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGeCircArc2d.h"
#include "mfc/COleVariant.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// Checks VdMtProfile's alignment services against plans laid out element by element, whose
// stations, lengths and angles can be worked out by hand. Most tests build a plan with
// PlanBuilder, store it in the drawing as an alignment, put a profile view on it, open it into the
// view and band caches, query, and close again. The caches are state shared by all these tests, so
// each open needs its close, and the fixture's tear-down empties whatever a failed assertion left.
// The last two tests need neither drawing nor cache; the curve test reaches the fillet functions
// through this struct.
struct VdMtProfileTestAccess
{
    // The last argument is null here, so the test judges by the returned code and the arc alone.
    static int radius(const AcGePoint2d& start, const AcGePoint2d& pvi, const AcGePoint2d& end, double r,
                      AcGeCircArc2d& arc)
    {
        return VdMtProfile::fillet_PVI_circular_radius(start, pvi, end, r, arc, nullptr);
    }
    static int asymmetrical(AcGeCircArc2d& arc1, AcGeCircArc2d& arc2)
    {
        int status = 0;
        return VdMtProfile::fillet_PVI_asymmetrical(AcGePoint2d(0, 0), AcGePoint2d(1, 1), AcGePoint2d(2, 0), 1.0,
                                                    1.0, arc1, arc2, &status);
    }
};

namespace vdMtProfileTest
{
namespace
{
using PIInfo = VdRsAlignmentPlan::PIInfo;

constexpr double kPi = 3.14159265358979323846;
// Radius given for the straight end of a spiral: the start of an entering one, the end of a
// leaving one.
constexpr double kInfinite = 1e20;

// Angle in radians, counterclockwise from the X axis.
AcGeVector2d unitAt(double angle)
{
    return AcGeVector2d(std::cos(angle), std::sin(angle));
}

// Plan elements one after another from a running end point and direction of travel.
class PlanBuilder
{
public:
    PlanBuilder(const AcGePoint2d& start, double direction) : m_point(start), m_direction(direction) {}
    void tangent(double length) { add(new VdRsEntityTangent(m_point, m_point + unitAt(m_direction) * length)); }
    // The centre lies one radius to the side of the turn, square to the travel. Heading 0 from
    // (100, 0) with radius 200 to the right puts it at (100, -200); the spoke back to the start is
    // then (0, 200).
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const AcGePoint2d centre = m_point + unitAt(m_direction + side * kPi / 2) * radius;
        AcGeVector2d spoke = m_point - centre;
        // Turning the spoke from the centre gives the end point: clockwise (negative) for a right
        // turn, counterclockwise for a left one. The arc length is radius times sweep.
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    void spiral(double from, double to, double length, bool right)
    {
        // The side of the turn goes into the sign of the start radius: positive to the right,
        // negative to the left.
        add(new VdRsEntitySpiral(m_point, right ? from : -from, m_direction, to, length, 0.0));
    }
    void turn(double angle) // a break turning left by the angle
    {
        // A break has no length: the point stays and just the direction changes.
        add(new VdRsEntityBreak(m_point, m_direction, m_direction + angle));
    }
    // The builder never deletes these; addAlignment appends them to an alignment's plan. A
    // builder's elements should go into one alignment only.
    std::vector<VdRsEntity*> elements;

private:
    void add(VdRsEntity* element)
    {
        elements.push_back(element);
        // The running state is read back from the element itself rather than computed here, so the
        // next element starts exactly where this one says it ends and no gap can open between
        // them.
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }
    AcGePoint2d m_point;
    double m_direction;
};

class AlignmentServicesTest : public ProfileEntityTest
{
protected:
    // Loops until the cache is empty, since one close may just put back the alignment of an outer
    // open. The base tear-down has to come last, while the cached alignments still have their
    // drawing up to then.
    void TearDown() override
    {
        // Whatever a failed test left cached goes before the drawing does.
        while (VdMtProfile::alignmentBandHG() != nullptr)
            VdMtProfile::closeAlignmentBandHG();
        while (VdMtProfile::alignmentProfile() != nullptr)
            VdMtProfile::closeAlignmentProfile();
        while (VdMtProfile::alignmentView() != nullptr)
            VdMtProfile::closeAlignmentView();
        ProfileEntityTest::TearDown();
    }
    // Stores the elements as a new alignment, in the order given, and returns its id. The number
    // is what the tests later use to tell which alignment a cache holds.
    AcDbObjectId addAlignment(long number, const std::vector<VdRsEntity*>& elements) const
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(number);
        // PI numbering starts at 1, which is why the PI test expects the numbers 1 and 2.
        alignment->setStartNumberPI(1);
        for (VdRsEntity* element : elements)
            EXPECT_EQ(alignment->plan().append(element), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        // Closed so that the tests can open it again, for read into a cache or for write to prove
        // that a cache let go of it.
        alignment->close();
        return id;
    }
    // The view is open for write just inside this function; the smart pointer closes it on return,
    // so openView can open it for read.
    AcDbObjectId addViewOn(const AcDbObjectId& alignmentId) const
    {
        const AcDbObjectId id = addView(1.0, 10.0);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        view->setAlignmentId(alignmentId);
        return id;
    }
    // Opens the view's alignment into the view cache (the view closed again).
    static int openView(const AcDbObjectId& viewId)
    {
        // Only the view is closed on return. Its alignment stays open in the cache until
        // closeAlignmentView.
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        return VdMtProfile::openAlignmentView(view.object());
    }
    // Returns the alignment still open for read. Callers hand it straight to openAlignmentBandHG,
    // and closeAlignmentBandHG then closes it. A failed open is recorded but does not stop the
    // test.
    static VdDbAlignment* opened(const AcDbObjectId& id)
    {
        VdDbAlignment* alignment = nullptr;
        EXPECT_EQ(acdbOpenObject(alignment, id, AcDb::kForRead), Acad::eOk);
        return alignment;
    }
};

TEST_F(AlignmentServicesTest, WithoutCachedAlignmentsEverythingAnswersNothing)
{
    EXPECT_EQ(VdMtProfile::alignmentView(), nullptr);
    EXPECT_EQ(VdMtProfile::equationsAlignmentView(), nullptr);
    EXPECT_EQ(VdMtProfile::stationToStringView(10.0, nullptr), L"?????");
    EXPECT_EQ(VdMtProfile::stationToStringProfile(10.0, nullptr), L"?????");
    EXPECT_EQ(VdMtProfile::stationToStringBandHG(10.0, nullptr), L"?????");
    AcGeDoubleArray stations;
    EXPECT_EQ(VdMtProfile::getAlignmentViewHGP(stations), 0);
    AcGeIntArray codes, turns, indexes, numbers, curves, spiralsIn, spiralsOut, recordIndexes;
    AcGeDoubleArray starts, ends, d1, d2, d3, d4, d5, d6;
    AcArray<PIInfo> records;
    AcArray<CString> descriptions;
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_Break(stations, turns, indexes), 0);
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_Elements(codes, starts, ends, indexes), 0);
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_PI_Data(records, codes, numbers, descriptions, curves, spiralsIn,
                                                      spiralsOut),
              0);
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_PI_Array(records, codes, starts, ends, recordIndexes, d1, d2, d3, d4,
                                                       d5, d6),
              0);
    // Starts as VT_EMPTY and must still be so after both queries: an answer of 0 leaves the
    // caller's value untouched.
    COleVariant value;
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_Value(0, L"Длина", records, value, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_PI_Value(PIInfo(), L"ВУ - Радиус", value, nullptr), 0);
    EXPECT_EQ(value.vt, VT_EMPTY);
    // Closing what is not open is harmless.
    EXPECT_EQ(VdMtProfile::closeAlignmentView(), 1);
    EXPECT_EQ(VdMtProfile::closeAlignmentBandHG(), 1);
}

TEST_F(AlignmentServicesTest, NestedOpensKeepTheOuterAlignmentAndPutItBack)
{
    PlanBuilder first(AcGePoint2d(0, 0), 0.0);
    first.tangent(100.0);
    PlanBuilder second(AcGePoint2d(0, 50), 0.0);
    second.tangent(80.0);
    const AcDbObjectId a = addAlignment(1, first.elements);
    const AcDbObjectId b = addAlignment(2, second.elements);
    const AcDbObjectId viewA = addViewOn(a);
    const AcDbObjectId viewB = addViewOn(b);

    // The inner open makes alignment 2 current; the first close must bring alignment 1 back, still
    // open for read, and the second must leave the cache empty.
    ASSERT_EQ(openView(viewA), 1);
    ASSERT_EQ(openView(viewB), 1);
    EXPECT_EQ(VdMtProfile::alignmentView()->number(), 2);
    EXPECT_NE(VdMtProfile::stationToStringView(10.0, nullptr), L"?????");
    EXPECT_EQ(VdMtProfile::closeAlignmentView(), 1);
    ASSERT_NE(VdMtProfile::alignmentView(), nullptr);
    EXPECT_EQ(VdMtProfile::alignmentView()->number(), 1);
    EXPECT_TRUE(VdMtProfile::alignmentView()->isReadEnabled());
    // The station equations have to follow the alignment that was put back, not stay with the one
    // just closed.
    EXPECT_NE(VdMtProfile::equationsAlignmentView(), nullptr);
    VdMtProfile::closeAlignmentView();
    EXPECT_EQ(VdMtProfile::alignmentView(), nullptr);
    // Both were closed: they open for write again.
    EXPECT_EQ(AcDbObjectPointer<VdDbAlignment>(a, AcDb::kForWrite).openStatus(), Acad::eOk);
    // An object still open for read could not be opened for write, so eOk here proves that no
    // cache kept a reader.
    EXPECT_EQ(AcDbObjectPointer<VdDbAlignment>(b, AcDb::kForWrite).openStatus(), Acad::eOk);

    // The band cache likewise.
    VdMtProfile::openAlignmentBandHG(opened(a));
    VdMtProfile::openAlignmentBandHG(opened(b));
    VdMtProfile::closeAlignmentBandHG();
    ASSERT_NE(VdMtProfile::alignmentBandHG(), nullptr);
    EXPECT_EQ(VdMtProfile::alignmentBandHG()->number(), 1);
    EXPECT_TRUE(VdMtProfile::alignmentBandHG()->isReadEnabled());
    VdMtProfile::closeAlignmentBandHG();
    EXPECT_EQ(VdMtProfile::alignmentBandHG(), nullptr);

    // A profile on the view's alignment caches nothing: its texts go through the view's.
    AcDbObjectId profileId;
    {
        // The profile lies on alignment b while the view opened below is on a, so a cached profile
        // alignment can be told from the view's by its number, 2 against 1.
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(b);
        profile->setHasProject(1);
        profile->setNumber(1);
        ASSERT_EQ(db->addAcDbObject(profileId, profile), Acad::eOk);
        profile->close();
    }
    ASSERT_EQ(openView(viewA), 1);
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForRead);
        AcDbObjectPointer<VdDbProfileView> view(viewA, AcDb::kForWrite);
        // The two cases below differ just in the view's number: 1 is also the number set on the
        // profile, 3 is not.
        view->setNumber(1);
        EXPECT_EQ(VdMtProfile::openAlignmentProfile(profile.object(), view.object()), 1);
        EXPECT_EQ(VdMtProfile::alignmentProfile(), nullptr);
        EXPECT_EQ(VdMtProfile::stationToStringProfile(10.0, nullptr), VdMtProfile::stationToStringView(10.0, nullptr));
        // Of another number it caches its own alignment, and the close puts back nothing.
        view->setNumber(3);
        EXPECT_EQ(VdMtProfile::openAlignmentProfile(profile.object(), view.object()), 1);
        ASSERT_NE(VdMtProfile::alignmentProfile(), nullptr);
        EXPECT_EQ(VdMtProfile::alignmentProfile()->number(), 2);
        VdMtProfile::closeAlignmentProfile();
        EXPECT_EQ(VdMtProfile::alignmentProfile(), nullptr);
        // One close more than there were opens: closing an empty profile cache must do no harm.
        VdMtProfile::closeAlignmentProfile();
    }
    VdMtProfile::closeAlignmentView();
}

// Tangent 100, entering spiral 50 to radius 200, curve of radius 200 through 0.4 rad, leaving
// spiral 50, tangent 100, a break turning left by 0.3 rad, tangent 100; all turns right but the
// break.
TEST_F(AlignmentServicesTest, ElementCodesAndStationsOfAReferencePlan)
{
    // The same alignment goes into both caches here, so the stations of the band's elements need
    // no carrying over and can be summed by hand.
    PlanBuilder b(AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.spiral(kInfinite, 200.0, 50.0, true);
    b.curve(200.0, 0.4, true);
    b.spiral(200.0, kInfinite, 50.0, true);
    b.tangent(100.0);
    b.turn(0.3);
    b.tangent(100.0);
    const AcDbObjectId a = addAlignment(1, b.elements);
    const AcDbObjectId view = addViewOn(a);
    ASSERT_EQ(openView(view), 1);
    VdMtProfile::openAlignmentBandHG(opened(a));

    AcGeIntArray codes, indexes;
    AcGeDoubleArray starts, ends;
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Elements(codes, starts, ends, indexes), 1);
    // As the plan shows, 0 is a tangent, 1 an entering spiral, 2 a curve, 3 a leaving spiral and 9
    // a break.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.end()), (std::vector<int>{0, 1, 2, 3, 0, 9, 0}));
    EXPECT_EQ(std::vector<int>(indexes.begin(), indexes.end()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The curve is 200 * 0.4 = 80 long and the break has no length.
    const double lengths[] = {100.0, 50.0, 80.0, 50.0, 100.0, 0.0, 100.0};
    double sum = 0.0;
    // Each element starts where the one before ended. The break starts and ends at 100 + 50 + 80 +
    // 50 + 100 = 380, and the last tangent ends at 480.
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_NEAR(starts[i], sum, 1e-6) << i;
        sum += lengths[i];
        EXPECT_NEAR(ends[i], sum, 1e-6) << i;
    }

    AcGeDoubleArray stations;
    AcGeIntArray turns;
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Break(stations, turns, indexes), 1);
    ASSERT_EQ(stations.length(), 1);
    EXPECT_NEAR(stations[0], 380.0, 1e-6);
    // The break turns left and answers 0.
    EXPECT_EQ(turns[0], 0);
    // The index is the place in the whole plan, not among the breaks: the one break found is
    // element 5.
    EXPECT_EQ(indexes[0], 5);

    // Field values of the elements.
    AcArray<PIInfo> records;
    COleVariant value;
    // The PI list stays empty throughout: the fields asked for here come from the element itself
    // and need no PI.
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(0, L"Полная длина", records, value, nullptr, nullptr, nullptr), 1);
    EXPECT_NEAR(value.dblVal, 100.0, 1e-9);
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"Клотоида 1 - Длина", records, value, nullptr, nullptr,
                                                    nullptr),
              1);
    EXPECT_NEAR(value.dblVal, 50.0, 1e-9);
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(5, L"Угол поворота", records, value, nullptr, nullptr, nullptr),
              1);
    EXPECT_NEAR(value.dblVal, 0.3, 1e-9);
    // A joint name has no prefixed form: the value stays as it was.
    value = 7.0;
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"Клотоида 1 - Точка стыка - Радиус", records, value,
                                                    nullptr, nullptr, nullptr),
              1);
    EXPECT_EQ(value.dblVal, 7.0);
    // A profile's elevation at the middle of the first tangent; -1e20 without the profile.
    std::unique_ptr<VdDbProfile> profile = handProfile(VdRsProfilePVI::kCurveNone, 0.0);
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(0, L"Середина - Отметка - Профиль 1", records, value, nullptr,
                                                    profile.get(), nullptr),
              1);
    EXPECT_NEAR(value.dblVal, 101.0, 1e-9);
    // The field name ends in a profile number. For one that is not there the call still returns 1
    // and the value itself, -1e20, says that there is no elevation.
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(0, L"Середина - Отметка - Профиль 2", records, value, nullptr,
                                                    profile.get(), nullptr),
              1);
    EXPECT_EQ(value.dblVal, -1e20);

    VdMtProfile::closeAlignmentBandHG();
    VdMtProfile::closeAlignmentView();
}

TEST_F(AlignmentServicesTest, ElementsOfAnotherAlignmentAreCarriedOntoTheViewsAlignment)
{
    // The band's alignment: three tangents of 100 along the X axis. The view's: 100 m from x 50
    // to x 150, 5 m beside it.
    PlanBuilder hgPlan(AcGePoint2d(0, 0), 0.0);
    hgPlan.tangent(100.0);
    hgPlan.tangent(100.0);
    hgPlan.tangent(100.0);
    PlanBuilder viewPlan(AcGePoint2d(50, 5), 0.0);
    viewPlan.tangent(100.0);
    const AcDbObjectId hg = addAlignment(1, hgPlan.elements);
    const AcDbObjectId view = addViewOn(addAlignment(2, viewPlan.elements));
    // From here the two caches hold different alignments: the view's 100 m and the band's 300 m.
    ASSERT_EQ(openView(view), 1);
    VdMtProfile::openAlignmentBandHG(opened(hg));
    AcGeIntArray codes, indexes;
    AcGeDoubleArray starts, ends;
    // Station on the view's alignment is x - 50, held to its range 0 to 100. The first tangent, x
    // 0 to 100, becomes 0 to 50; the second, x 100 to 200, becomes 50 to 100; the third would
    // start at 150. The 5 m sideways offset does not change the stations.
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Elements(codes, starts, ends, indexes), 1);
    // The first ends at 50 of the view's, the second starts there and runs to its end; the
    // third lies beyond it.
    ASSERT_EQ(indexes.length(), 2);
    EXPECT_EQ(indexes[0], 0);
    EXPECT_NEAR(starts[0], 0.0, 1e-6);
    EXPECT_NEAR(ends[0], 50.0, 1e-6);
    // Indexes still count in the band's own plan, so a caller can go back from a carried station
    // range to its element.
    EXPECT_EQ(indexes[1], 1);
    EXPECT_NEAR(starts[1], 50.0, 1e-6);
    EXPECT_NEAR(ends[1], 100.0, 1e-6);
    VdMtProfile::closeAlignmentBandHG();
    VdMtProfile::closeAlignmentView();
}

// Tangent 100, curve right R 200 through 0.5 rad, tangent 100, curve left R 300 through 0.3
// rad, tangent 100.
TEST_F(AlignmentServicesTest, PIDataNumbersAndDescriptionsAgreeWithTheCurveLabels)
{
    PlanBuilder b(AcGePoint2d(0, 0), 0.0);
    b.tangent(100.0);
    b.curve(200.0, 0.5, true);
    b.tangent(100.0);
    b.curve(300.0, 0.3, false);
    b.tangent(100.0);
    const AcDbObjectId a = addAlignment(1, b.elements);
    const AcDbObjectId view = addViewOn(a);
    ASSERT_EQ(openView(view), 1);
    VdMtProfile::openAlignmentBandHG(opened(a));

    AcArray<PIInfo> records;
    AcGeIntArray codes, numbers, curves, spiralsIn, spiralsOut;
    AcArray<CString> descriptions;
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_PI_Data(records, codes, numbers, descriptions, curves, spiralsIn,
                                                      spiralsOut),
              1);
    ASSERT_EQ(records.length(), 2);
    // The curve to the right answers 11, the one to the left 10.
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.end()), (std::vector<int>{11, 10}));
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.end()), (std::vector<int>{1, 2}));
    // These are places in the plan: the curves are elements 1 and 3, between the tangents 0, 2 and
    // 4.
    EXPECT_EQ(std::vector<int>(curves.begin(), curves.end()), (std::vector<int>{1, 3}));
    // No spiral leads into either curve, and -1 says so.
    EXPECT_EQ(std::vector<int>(spiralsIn.begin(), spiralsIn.end()), (std::vector<int>{-1, -1}));

    // The band labels curves with the list that starts with the plan's start record.
    AcArray<PIInfo> banded;
    AcGeIntArray groupCodes, recordIndexes;
    AcGeDoubleArray s, e, d1, d2, d3, d4, d5, d6;
    VdMtProfile::getAlignmentBandHG_PI_Array(banded, groupCodes, s, e, recordIndexes, d1, d2, d3, d4, d5, d6);
    // Two records more than the PI list above, one of them the start record, so a PI does not have
    // the same index in both lists.
    ASSERT_EQ(banded.length(), 4);
    EXPECT_TRUE(groupCodes.isEmpty()); // no spiral groups
    // Asks for the number and description by the curve's plan index, the way a label does, and
    // compares them with what the PI data gave for the same curve. Both routes have to agree, or a
    // band would number its PIs and curves differently.
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        COleVariant value;
        ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(curves[k], L"ВУ - Номер", banded, value, nullptr, nullptr,
                                                        nullptr),
                  1);
        EXPECT_EQ(value.lVal, numbers[k]);
        ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(curves[k], L"ВУ - Описание", banded, value, nullptr, nullptr,
                                                        nullptr),
                  1);
        EXPECT_EQ(CString(value.bstrVal), descriptions[k]);
    }
    // The first PI by hand: deflection 0.5, tangent R tan(0.25), external R (sec(0.25) - 1).
    COleVariant value;
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"ВУ - Угол поворота", banded, value, nullptr, nullptr,
                                                    nullptr),
              1);
    EXPECT_NEAR(value.dblVal, 0.5, 1e-9);
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"ВУ - Тангенс", banded, value, nullptr, nullptr, nullptr), 1);
    // About 200 * 0.2553 = 51.07.
    EXPECT_NEAR(value.dblVal, 200.0 * std::tan(0.25), 1e-6);
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"ВУ - Биссектриса", banded, value, nullptr, nullptr,
                                                    nullptr),
              1);
    // About 200 * 0.0321 = 6.42. The size alone is compared, so the sign is left open here, as it
    // is for the curvature below.
    EXPECT_NEAR(std::fabs(value.dblVal), 200.0 * (1.0 / std::cos(0.25) - 1.0), 1e-6);
    // Takes the record directly instead of finding it by element index; records[1] is the second
    // PI, the left curve of radius 300.
    ASSERT_EQ(VdMtProfile::getAlignmentBandHG_PI_Value(records[1], L"ВУ - Кривизна", value, nullptr), 1);
    EXPECT_NEAR(std::fabs(value.dblVal), 1.0 / 300.0, 1e-12);
    // A curve outside any listed PI answers 0.
    EXPECT_EQ(VdMtProfile::getAlignmentBandHG_Value(1, L"Радиус", AcArray<PIInfo>(), value, nullptr, nullptr, nullptr),
              0);
    VdMtProfile::closeAlignmentBandHG();
    VdMtProfile::closeAlignmentView();
}

TEST(PIDeflectionAngleTest, IsTheTurnFromTheIncomingToTheOutgoingDirection)
{
    PIInfo record;
    record.startPoint = AcGePoint2d(0.0, 0.0);
    record.point = AcGePoint2d(100.0, 0.0);
    // The outgoing leg bends right by 0.3 rad and the expected answer is +0.3. It is 50 long
    // against 100 for the incoming leg, so the legs' lengths must not matter.
    record.endPoint = record.point + AcGeVector2d(std::cos(-0.3), std::sin(-0.3)) * 50.0;
    EXPECT_NEAR(vdpfPIDeflectionAngle(record), 0.3, 1e-12);
    record.endPoint = AcGePoint2d(200.0, 0.0);
    // All three points lie on one line, and the answer has to be exactly 0, not merely close to
    // it.
    EXPECT_EQ(vdpfPIDeflectionAngle(record), 0.0);
}

TEST(PVICurveTest, CircularCurveOfARadiusIsTangentToBothGradeLines)
{
    // Grades of +10 / 500 = 0.02 and -15 / 500 = -0.03, a crest at the PVI.
    const AcGePoint2d start(0.0, 100.0), pvi(500.0, 110.0), end(1000.0, 95.0);
    AcGeCircArc2d arc;
    ASSERT_EQ(VdMtProfileTestAccess::radius(start, pvi, end, 4000.0, arc), 1);
    EXPECT_NEAR(arc.radius(), 4000.0, 1e-6);
    // T = R tan(delta / 2) from the PVI along both lines.
    const double delta = std::atan(0.02) - std::atan(-0.03);
    // Delta is about 0.04999, so t is about 100.0, well within the 500 on either side of the PVI.
    const double t = 4000.0 * std::tan(delta / 2.0);
    const double d1 = arc.startPoint().distanceTo(pvi);
    const double d2 = arc.endPoint().distanceTo(pvi);
    // Smaller and larger distance are both compared with t, since equal tangent lengths on the two
    // sides are what makes the arc touch both lines.
    EXPECT_NEAR(std::min(d1, d2), t, 1e-6);
    EXPECT_NEAR(std::max(d1, d2), t, 1e-6);
    AcGeCircArc2d a1, a2;
    // Grades of 1 up and 1 down with 1.0 given for both sides. Only the returned 0 is checked; the
    // arcs and the status are not looked at.
    EXPECT_EQ(VdMtProfileTestAccess::asymmetrical(a1, a2), 0);
}
} // namespace
} // namespace vdMtProfileTest
