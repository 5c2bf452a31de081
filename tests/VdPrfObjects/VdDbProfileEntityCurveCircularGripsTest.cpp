// Grip editing of the circular curve in a profile view of horizontal scale 0.5 and vertical
// scale 4 (VIEWSIZE 200, so grips beside a point sit 2 * 2 or 6 * 2 drawing units away): the ten
// grips with their captions and places, drags of each kind, the dynamic dimensions at a hovered
// grip with their texts, typed values in the drawing's units, the release of records and
// dimension data, and object snap.
//
// The curve: the crest from (0, 0) to (100, 0) about (50, -120), radius 130, clockwise; its
// middle and top are (50, 10), its end grades +-5/12.

#include "ProfileEntityTestSupport.h"

#include "VdStValueDistance.h"
#include "VdStValueGrade.h"
#include "vdpfFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/resbuf.h"
#include "ed/EdSysVars.h"
#include "ge/AcGeMatrix3d.h"
#include "vdobGripGlyphs.h"

#include <cmath>
#include <string>

namespace vdDbProfileEntityCurveCircularGripsTest
{
namespace
{
using Circular = VdDbProfileEntityCurveCircular;
using GripData = VdDbProfileEntity::GripData;
// Same scales and position as the window in addCrest needs; unequal values keep the two axes apart
// in the expected points.
constexpr double kH = 0.5;
constexpr double kK = 4.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);
constexpr double kViewSize = 200.0;
// One hundredth of the view height, here 2 drawing units. Grips beside a point are placed in
// multiples of it, so their distance follows the zoom.
constexpr double kG = kViewSize / 100.0;

// The caller takes over the new curve; here it goes to addEntity through addCrest.
Circular* crest()
{
    auto* curve = new Circular;
    curve->set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0), AcGePoint2d(100.0, 0.0), 1);
    return curve;
}

// The added 10 and 20 are the window's corner (-10, -20) subtracted. The start (0, 0) gives (105,
// 280), the top (50, 10) gives (130, 320) and the centre gives (130, -200).
AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kK, 0.0);
}

// A station/elevation vector's drawing image, made unit length.
AcGeVector3d unitImage(double ds, double de)
{
    // The vector is scaled first and made unit length afterwards; the other way round the
    // direction would be right but the length not 1. For (-12, -5) the scaled vector is (-6, -20),
    // which becomes about (-0.287, -0.958).
    return AcGeVector3d(ds * kH, de * kK, 0.0).normal();
}

// Compares x and y only.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// For station/elevation points, given as two plain numbers.
void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

// dimensionText hands out a string that the caller has to free, so it is copied before
// acutDelString. A null text reads as empty.
std::wstring text(const AcDbDimData* data)
{
    ACHAR* raw = data->dimension()->dimensionText();
    std::wstring result = raw != nullptr ? raw : L"";
    acutDelString(raw);
    return result;
}

// Holds the result of getGripPoints for the length of a test and gives it back in two parts: the
// AcDbGripData objects are deleted here, the records behind their appData are released by the
// entity. Declare it after the object pointer, so that it is destroyed while the entity is still
// there.
struct OfferedGrips
{
    explicit OfferedGrips(AcDbEntity& entity) : entity(entity) {}
    ~OfferedGrips()
    {
        for (AcDbGripData* grip : grips)
            delete grip;
        // Comes after the loop: once the grips are gone nothing refers to the records any more,
        // and the entity may drop them.
        entity.gripStatus(AcDb::kGripsToBeDeleted);
    }
    // The cast is unchecked and relies on each grip of this curve carrying a GripData as its
    // appData.
    GripData* record(int i) const { return static_cast<GripData*>(grips[i]->appData()); }
    // Finds a grip by its kind, since the order in which grips are offered is not the order of the
    // kind numbers. Callers use the result as an index straight away, so they may ask only for
    // kinds that are offered.
    int indexOf(int kind) const
    {
        for (int i = 0; i < grips.length(); ++i)
            if (record(i)->kind() == kind)
                return i;
        return -1;
    }
    AcDbEntity& entity;
    AcDbGripDataPtrArray grips;
};

// Fixes the view height that grip distances depend on, and puts the previous view state back after
// each test because that state is shared by the whole host.
class CircularGripsTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        m_view = vdhost::viewState();
        // A changed copy: everything except the height stays as the host had it.
        vdhost::EdViewState view = m_view;
        view.viewSize = kViewSize;
        vdhost::setViewState(view);
    }
    void TearDown() override
    {
        // Put back before the base class tears down, in the reverse order of SetUp.
        vdhost::setViewState(m_view);
        ProfileEntityTest::TearDown();
    }
    // The default argument is evaluated at each call, so each call without an argument gets a new
    // curve. The view's id is kept for tests that add a second curve or change the view.
    AcDbObjectId addCrest(Circular* curve = crest())
    {
        m_viewId = addView(kH, kK, kPosition, -10.0, -20.0, 200.0, 30.0);
        return addEntity(curve, m_viewId);
    }

    AcDbObjectId m_viewId;

private:
    vdhost::EdViewState m_view;
};

TEST_F(CircularGripsTest, OffersTenGripsInOrderAndNineWithoutTheTopOnTheArc)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(offered.grips.length(), 10);

    // Out of the arc at its ends: against travel (-12, -5) at the start, along it (12, -5) at
    // the end; the radius grip above the middle.
    const AcGeVector3d t1 = unitImage(-12.0, -5.0);
    const AcGeVector3d t2 = unitImage(12.0, -5.0);
    const AcGeVector3d k(0.0, 1.0, 0.0);
    const AcGePoint3d sa = drawing(0.0, 0.0);
    const AcGePoint3d ea = drawing(100.0, 0.0);
    const AcGePoint3d ma = drawing(50.0, 10.0);
    struct Expected
    {
        int kind;
        const wchar_t* caption;
        AcGePoint3d point;
        AcGeVector3d direction;
    };
    const AcGeVector3d none(0.0, 0.0, 0.0);
    // Listed in the order offered: kinds 4, 5, 3, 6, 0, 1, 7, 2, 8, 9. With kG = 2 the start's
    // sliding grip is 4 units out, near (103.85, 276.17), and its grade grip 12 units out, near
    // (101.55, 268.51). Kinds 6 and 9 share a point here because the crest is symmetrical, so its
    // middle is also its top.
    const Expected expected[] = {
        {4, L"Изменить положение начальной точки дуги", sa, none},
        {5, L"Изменить положение конечной точки дуги", ea, none},
        {3, L"Переместить дугу", drawing(50.0, 0.0), none},
        {6, L"Изменить кривизну дуги", ma, none},
        {0, L"Изменить радиус дуги", ma + k * (2.0 * kG), k * kG},
        {1, L"Перемещение начальной точки по дуге", sa + t1 * (2.0 * kG), t1 * kG},
        {7, L"Изменить уклон в начальной точке дуги", sa + t1 * (6.0 * kG), t1 * kG},
        {2, L"Перемещение конечной точки по дуге", ea + t2 * (2.0 * kG), t2 * kG},
        {8, L"Изменить уклон в конечной дуги", ea + t2 * (6.0 * kG), t2 * kG},
        {9, L"Экстремум дуги", ma, none},
    };
    for (int i = 0; i < 10; ++i)
    {
        const GripData* record = offered.record(i);
        EXPECT_EQ(record->kind(), expected[i].kind) << i;
        EXPECT_EQ(std::wstring(offered.grips[i]->toolTipFunc()(offered.grips[i])), expected[i].caption) << i;
        expectPoint(offered.grips[i]->gripPoint(), expected[i].point);
        // Directions are not unit vectors: they have the length kG, so the dimension code can use
        // them as a step in drawing units.
        EXPECT_NEAR(record->direction().x, expected[i].direction.x, 1e-12) << i;
        EXPECT_NEAR(record->direction().y, expected[i].direction.y, 1e-12) << i;
        EXPECT_EQ(offered.grips[i]->hoverDimensionFunc(), &Circular::dim_gripDimensionFunc);
        EXPECT_EQ(offered.grips[i]->hotGripDimensionFunc(), &Circular::dim_gripDimensionFunc);
    }

    // The part of the crest left of station 40 does not reach the circle's top: no extremum grip.
    auto* left = new Circular;
    // The end is computed on the same circle: sqrt(16900 - 100) is about 129.61, so its elevation
    // is about 9.61. The arc stops ten stations short of the top at 50.
    left->set(AcGePoint2d(0.0, 0.0), AcGePoint2d(50.0, -120.0),
              AcGePoint2d(40.0, -120.0 + std::sqrt(130.0 * 130.0 - 100.0)), 1);
    const AcDbObjectId leftId = addEntity(left, m_viewId);
    AcDbObjectPointer<Circular> short_(leftId, AcDb::kForRead);
    OfferedGrips nine(*short_);
    ASSERT_EQ(short_->getGripPoints(nine.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_EQ(nine.grips.length(), 9);
    EXPECT_EQ(nine.indexOf(9), -1);
}

// What a grip draws is what the glyph drawing draws for the glyph and orientation of its kind.
void expectSameDrawing(AcDbGripData* grip, const AcDbObjectId& id, GripWorldDrawPtr draw, int glyph,
                       const AcGeVector2d& direction)
{
    vdhost::GiDisplayList ours;
    vdhost::GiDisplayList direct;
    {
        vdhost::GiDisplayContext context(ours);
        // Both drawings get the same mode, the same null viewport argument and the same size, so
        // that only the glyph and its direction can make a difference.
        EXPECT_TRUE(draw(grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0));
    }
    {
        vdhost::GiDisplayContext context(direct);
        vdobGripWorldDraw(glyph, grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0,
                          direction);
    }
    // Guards the comparison: two empty lists would otherwise count as equal.
    ASSERT_FALSE(ours.empty());
    ASSERT_EQ(ours.size(), direct.size());
    for (std::size_t k = 0; k < ours.size(); ++k)
    {
        ASSERT_EQ(ours[k].points.size(), direct[k].points.size());
        for (std::size_t p = 0; p < ours[k].points.size(); ++p)
            EXPECT_TRUE(ours[k].points[p].isEqualTo(direct[k].points[p]));
    }
}

// Checks the choice of glyph and turn for each kind by comparing with the shared glyph drawing,
// and then that an unknown kind is left to the host.
TEST_F(CircularGripsTest, GlyphsFollowTheKindsTable)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // Glyph by kind 0..9, and how it is turned: X axis, along the direction, or across it.
    const int glyph[] = {4, 4, 4, 0, 1, 1, 1, 5, 5, 0};
    enum Turn
    {
        kX,
        kAlong,
        kAcross
    };
    // Indexed by kind, like the glyph table, so the two tables must stay in step.
    const Turn turn[] = {kAlong, kAlong, kAlong, kX, kX, kX, kX, kAcross, kAcross, kX};
    for (int i = 0; i < offered.grips.length(); ++i)
    {
        const GripData* record = offered.record(i);
        SCOPED_TRACE(record->kind());
        const AcGeVector2d d = record->direction();
        // Across means a quarter turn to the left: a direction (0, 2) becomes (-2, 0). It applies
        // to the two grade grips, kinds 7 and 8, whose own direction runs along the tangent.
        const AcGeVector2d direction = turn[record->kind()] == kX      ? AcGeVector2d::kXAxis
                                       : turn[record->kind()] == kAlong ? d
                                                                        : AcGeVector2d(-d.y, d.x);
        expectSameDrawing(offered.grips[i], id, &Circular::grip_worldDraw, glyph[record->kind()], direction);
    }
    // A kind of no grip of the curve: the host draws its own.
    GripData unknown(12, L"");
    AcDbGripData grip(AcGePoint3d(0.0, 0.0, 0.0), &unknown);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_FALSE(Circular::grip_worldDraw(&grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip, nullptr, 5.0));
    EXPECT_TRUE(list.empty());
}

TEST_F(CircularGripsTest, NoGripsInAViewWithBreaksOrWithoutAView)
{
    const AcDbObjectId id = addCrest();
    {
        // The block closes the view before the curve asks for it; an open writer would keep the
        // curve from reading the view.
        AcDbObjectPointer<VdDbProfileView> view(m_viewId, AcDb::kForWrite);
        view->setUseFaults(1);
    }
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    EXPECT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(offered.grips.isEmpty());
    // Never added to a view, so there is no scale or position from which to place a grip.
    Circular loose;
    OfferedGrips none(loose);
    EXPECT_NE(loose.getGripPoints(none.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(none.grips.isEmpty());
}

// Adds a complete drag to the fixture. The curve is opened, asked for grips, moved and closed in
// one call, so a test can open it for read afterwards or drag it again with grips that match its
// new shape.
class CircularDragTest : public CircularGripsTest
{
protected:
    // Drags the grips of the given kinds by a drawing offset.
    void drag(const AcDbObjectId& id, std::initializer_list<int> kinds, const AcGeVector3d& offset)
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite);
        ASSERT_EQ(curve.openStatus(), Acad::eOk);
        // Lives until the move is done, because the array below holds bare pointers to its
        // records.
        OfferedGrips offered(*curve);
        ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        AcDbVoidPtrArray moved;
        for (int kind : kinds)
            moved.append(offered.record(offered.indexOf(kind)));
        // The records, not the grip objects, tell the curve what is moved. The offset is in
        // drawing units, so callers multiply stations by kH and elevations by kK. The call must
        // return eOk even when the curve rejects the new shape and stays as it was.
        ASSERT_EQ(curve->moveGripPointsAt(moved, offset, 0), Acad::eOk);
    }
};

TEST_F(CircularDragTest, MiddleGripBendsTheCurveThroughTheDraggedPoint)
{
    const AcDbObjectId id = addCrest();
    // The middle up by 2 to (50, 12): the centre (50, c) with 50^2 + c^2 = (12 - c)^2.
    drag(id, {6}, AcGeVector3d(0.0, 2.0 * kK, 0.0));
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    expectPoint(curve->startStationElevation(), 0.0, 0.0);
    expectPoint(curve->endStationElevation(), 100.0, 0.0);
    // Expanding the condition leaves 2500 = 144 - 24c, so c = -2356 / 24, about -98.17, and the
    // radius becomes about 110.17.
    expectPoint(curve->centerStationElevation(), 50.0, (144.0 - 2500.0) / 24.0, 1e-7);
    expectPoint(curve->middlePoint(), 50.0, 12.0, 1e-7);
}

TEST_F(CircularDragTest, MoveAndExtremumGripsTranslateTheCurve)
{
    // One curve is dragged twice, so the second set of expected points starts from the result of
    // the first.
    const AcDbObjectId id = addCrest();
    // An offset of (2, 4) in the drawing, which is 4 stations and 1 in elevation. Start, end and
    // centre must all shift by it.
    drag(id, {3}, AcGeVector3d(4.0 * kH, 1.0 * kK, 0.0));
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 4.0, 1.0, 1e-7);
        expectPoint(curve->endStationElevation(), 104.0, 1.0, 1e-7);
        expectPoint(curve->centerStationElevation(), 54.0, -119.0, 1e-7);
    }
    // Only the stations go back; the elevation of 1 gained before remains in the expected points.
    drag(id, {9}, AcGeVector3d(-4.0 * kH, 0.0, 0.0));
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    expectPoint(curve->startStationElevation(), 0.0, 1.0, 1e-7);
    expectPoint(curve->centerStationElevation(), 50.0, -119.0, 1e-7);
}

TEST_F(CircularDragTest, SlidingGripsStayOnTheCircleAndInvalidDragsAreTakenBack)
{
    const AcDbObjectId id = addCrest();
    // The end slides along the circle towards (110, ...).
    drag(id, {2}, AcGeVector3d(10.0 * kH, 0.0, 0.0));
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
        expectPoint(curve->startStationElevation(), 0.0, 0.0, 1e-7);
        expectPoint(curve->centerStationElevation(), 50.0, -120.0, 1e-7);
        EXPECT_NEAR(curve->endStationElevation().distanceTo(AcGePoint2d(50.0, -120.0)), 130.0, 1e-7);
        // The exact station is left open: the dragged point (110, 0) is not on the circle, and
        // what matters is that the end moved outward while staying 130 from the centre.
        EXPECT_GT(curve->endStation(), 100.0);
    }
    // The end dragged onto the start: ignored.
    AcGePoint2d endBefore;
    AcGePoint3d start;
    AcGePoint3d end;
    AcGePoint3d centre;
    {
        AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
        endBefore = curve->endStationElevation();
        // The first drag moved the end off station 100, so the offset for the next one has to come
        // from the curve's present drawing points.
        ASSERT_EQ(curve->getAcadPoints(start, end, centre), Acad::eOk);
    }
    // This offset would make both ends the same point, which leaves no arc between them.
    drag(id, {5}, start - end);
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    expectPoint(curve->endStationElevation(), endBefore.x, endBefore.y, 1e-7);
}

TEST_F(CircularDragTest, DraggingBeyondTheHalfCircleIsTakenBack)
{
    const AcDbObjectId id = addCrest();
    // The start to (90, 0): the arc through it, the middle and the end runs more than half round.
    drag(id, {4}, AcGeVector3d(90.0 * kH, 0.0, 0.0));
    // The circle through (90, 0), (50, 10) and (100, 0) has its centre at (95, 105). Going from
    // the new start through the middle to the end takes the long way round it, so the curve has to
    // keep all three of its old points.
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    expectPoint(curve->startStationElevation(), 0.0, 0.0, 1e-9);
    expectPoint(curve->endStationElevation(), 100.0, 0.0, 1e-9);
    expectPoint(curve->centerStationElevation(), 50.0, -120.0, 1e-9);
}

// Fixes the units and precision that dimension texts and typed values depend on. Each test gets
// them set anew, so the change to millimetres in one test does not reach the next one of this
// fixture.
class CircularDimensionTest : public CircularDragTest
{
protected:
    void SetUp() override
    {
        CircularDragTest::SetUp();
        // Grades in per cent with three decimals, distances in metres with two.
        VdStValueGrade* grade = vdstSettingsValue(VdSt::kValueGrade, nullptr, nullptr)->asGrade();
        ASSERT_NE(grade, nullptr);
        // With this format a grade of 0.2 is shown and typed as 20.
        grade->setFormat(VdSt::kGradeFormatPercent);
        grade->setPrecision(VdSt::kPrecision3);
        VdStValueDistance* distance = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr)->asDistance();
        ASSERT_NE(distance, nullptr);
        distance->setUnit(VdSt::kDistanceMeter);
        distance->setPrecision(VdSt::kPrecision2);
    }
};

TEST_F(CircularDimensionTest, HoveredGripsShowTheirDimension)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // The dimension function receives the entity's id and not an open entity, so the curve is
    // closed before it is called.
    curve.close();

    struct Expected
    {
        int kind;
        const wchar_t* text;
        AcGePoint3d x1, x2;
    };
    const AcGePoint3d ca = drawing(50.0, -120.0);
    const AcGePoint3d sa = drawing(0.0, 0.0);
    const int startGrade = offered.indexOf(7);
    // The record's direction has the length kG = 2, so six times it below reaches 12 drawing units
    // out, exactly to the grade grip.
    const AcGeVector3d t1(offered.record(startGrade)->direction().x, offered.record(startGrade)->direction().y, 0.0);
    // Radius kinds measure from the centre, to the middle or to the start. A sliding grip starts
    // from zero because its value is a change in length, so both extension points coincide. The
    // grade text is 100 * 5 / 12 = 41.6667 rounded to three decimals.
    const Expected expected[] = {
        {0, L"130.00", ca, drawing(50.0, 10.0)},
        {4, L"130.00", ca, sa},
        {1, L"0.00", sa, sa},
        // 5/12 in per cent, three decimals.
        {7, L"41.667", sa, sa + t1 * 6.0},
    };
    for (const Expected& row : expected)
    {
        AcDbGripData* grip = offered.grips[offered.indexOf(row.kind)];
        AcDbDimDataPtrArray shown;
        Circular::dim_gripDimensionFunc(grip, id, 1.0, shown);
        ASSERT_EQ(shown.length(), 1) << row.kind;
        const AcDbDimData* data = shown[0];
        EXPECT_EQ(text(data), row.text) << row.kind;
        EXPECT_TRUE(data->isDimFocal());
        EXPECT_TRUE(data->isDimEditable());
        // Needed by the sliding grip, whose dimension shows 0.00 and must still be visible and
        // open to input.
        EXPECT_FALSE(data->isDimHideIfValueIsZero());
        EXPECT_EQ(data->appData(), grip->appData());
        EXPECT_EQ(data->ownerId(), id);
        EXPECT_EQ(data->dimValueFunc(), &Circular::dim_setDimValueFunc);
        const auto* aligned = AcDbAlignedDimension::cast(data->dimension());
        ASSERT_NE(aligned, nullptr);
        expectPoint(aligned->xLine1Point(), row.x1);
        expectPoint(aligned->xLine2Point(), row.x2);
        // A second hover replaces the record's dimension (the first is freed).
        AcDbDimDataPtrArray again;
        // After this call data and aligned point to a freed dimension, so everything that reads
        // them has to stand above.
        Circular::dim_gripDimensionFunc(grip, id, 1.0, again);
        const auto* record = static_cast<const GripData*>(grip->appData());
        ASSERT_EQ(record->dimData().length(), 1);
        EXPECT_EQ(record->dimData()[0], again[0]);
    }
    // AutoCAD is done with the dimensions: the records drop (and free) them.
    {
        AcDbObjectPointer<Circular> open(id, AcDb::kForRead);
        open->gripStatus(AcDb::kDimDataToBeDeleted);
    }
    // Goes over all the records, including those that were never hovered and had no dimension to
    // drop.
    for (int i = 0; i < offered.grips.length(); ++i)
        EXPECT_TRUE(offered.record(i)->dimData().isEmpty());
}

// The steps build on one another: the radius test relies on the centre that the lengthening left
// in place, so their order matters.
TEST_F(CircularDimensionTest, TypedValuesSetTheCurveInTheDrawingsUnits)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    const auto type = [&](int kind, double value, const AcGeVector3d& offset = AcGeVector3d(0.0, 0.0, 0.0)) {
        AcDbGripData* grip = offered.grips[offered.indexOf(kind)];
        // A dimension data object without a dimension is enough: the kind of grip comes from the
        // record in appData. The offset is handed back unchanged, which the check below holds for
        // each typed value.
        AcDbDimData data(nullptr, id, 0, grip->appData());
        const AcGeVector3d answered = Circular::dim_setDimValueFunc(&data, curve.object(), value, offset);
        EXPECT_TRUE(answered.isEqualTo(offset));
    };
    const double length = curve->lengthFull();

    // 0 at a sliding grip changes nothing; 10 lengthens the curve by 10 at that end.
    type(1, 0.0);
    expectPoint(curve->startStationElevation(), 0.0, 0.0, 1e-9);
    type(1, 10.0);
    // The value is an arc length in station/elevation units. Only the start moves, so end, centre
    // and radius must stay.
    EXPECT_NEAR(curve->lengthFull(), length + 10.0, 1e-7);
    expectPoint(curve->endStationElevation(), 100.0, 0.0, 1e-9);
    EXPECT_LT(curve->startStation(), 0.0);
    EXPECT_NEAR(curve->radius(), 130.0, 1e-7);

    // A radius keeping both stations; one no circle reaches is refused with a message.
    type(0, 200.0);
    EXPECT_NEAR(curve->radius(), 200.0, 1e-7);
    // The centre stays and the ends move vertically at their stations: at station 100 the new
    // elevation is -120 + sqrt(40000 - 2500), about 73.65.
    expectPoint(curve->centerStationElevation(), 50.0, -120.0, 1e-7);
    EXPECT_NEAR(curve->endStation(), 100.0, 1e-7);

    // The start grade in per cent.
    type(7, 20.0);
    // 20 per cent is stored as the plain ratio 0.2.
    EXPECT_NEAR(curve->startGrade(), 0.2, 1e-9);

    // With distances in millimetres, a typed 150000 is a radius of 150 m.
    vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr)->asDistance()->setUnit(VdSt::kDistanceMillimeter);
    // Another grip that takes a radius: 150000 mm is divided by 1000 before it reaches the curve.
    type(6, 150000.0);
    EXPECT_NEAR(curve->radius(), 150.0, 1e-7);
}

TEST_F(CircularDimensionTest, ARadiusTypedAtTheStartGripRefitsThroughTheDraggedStart)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForWrite);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    AcDbDimData data(nullptr, id, 0, offered.record(offered.indexOf(4)));
    // Dragged 5 stations back, radius 150: the circle of radius 150 through (-5, 0) and the end.
    Circular::dim_setDimValueFunc(&data, curve.object(), 150.0, AcGeVector3d(-5.0 * kH, 0.0, 0.0));
    expectPoint(curve->startStationElevation(), -5.0, 0.0, 1e-7);
    expectPoint(curve->endStationElevation(), 100.0, 0.0, 1e-7);
    EXPECT_NEAR(curve->radius(), 150.0, 1e-7);
    // Half the chord from -5 to 100 is 52.5, so the centre is at station 47.5 and sqrt(22500 -
    // 2756.25), about 140.51, below it. A second circle has its centre as far above; taking the
    // lower one keeps the curve a crest.
    expectPoint(curve->centerStationElevation(), 47.5, -std::sqrt(150.0 * 150.0 - 52.5 * 52.5), 1e-7);
    EXPECT_EQ(curve->isCrest(), 1);
}

TEST_F(CircularDimensionTest, DragsUpdateTheDimensionOfASingleGripAndHideSeveral)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    OfferedGrips offered(*curve);
    ASSERT_EQ(curve->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // The grip editor asks for dimensions with the entity closed, and moves it open for write.
    curve.close();
    const int middle = offered.indexOf(6);
    const int move = offered.indexOf(3);
    AcDbDimDataPtrArray shownMiddle;
    AcDbDimDataPtrArray shownMove;
    // Both dimensions are created before any drag, since moving the grips updates the dimension a
    // record already holds.
    Circular::dim_gripDimensionFunc(offered.grips[middle], id, 1.0, shownMiddle);
    Circular::dim_gripDimensionFunc(offered.grips[move], id, 1.0, shownMove);

    // The middle to (50, 12): the radius becomes 50^2 + 12^2 over 24 ... = |centre - middle|.
    AcDbVoidPtrArray one;
    one.append(offered.record(middle));
    ASSERT_EQ(curve.open(id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(curve->moveGripPointsAt(one, AcGeVector3d(0.0, 2.0 * kK, 0.0), 0), Acad::eOk);
    // The distance from the centre near -98.17 up to the middle at 12, about 110.17.
    const double radius = 12.0 - (144.0 - 2500.0) / 24.0;
    // Formatted by the same function as the dimension text, so the check does not depend on how
    // many decimals are set.
    EXPECT_EQ(text(shownMiddle[0]), std::wstring(vdpfDistanceToString(radius, 0)));
    const auto* aligned = AcDbAlignedDimension::cast(shownMiddle[0]->dimension());
    expectPoint(aligned->xLine2Point(), drawing(50.0, 12.0), 1e-6);

    AcDbVoidPtrArray both;
    both.append(offered.record(middle));
    both.append(offered.record(move));
    // The zero offset leaves the shape alone; having two grips in the array is what hides the
    // dimensions, including the one of the middle grip that was updated before.
    ASSERT_EQ(curve->moveGripPointsAt(both, AcGeVector3d(0.0, 0.0, 0.0), 0), Acad::eOk);
    EXPECT_TRUE(shownMiddle[0]->isDimInvisible());
    EXPECT_TRUE(shownMove[0]->isDimInvisible());
}

TEST_F(CircularGripsTest, SnapsAreTheStationElevationArcsInDrawingCoordinates)
{
    const AcDbObjectId id = addCrest();
    AcDbObjectPointer<Circular> curve(id, AcDb::kForRead);
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    // The pick point is near the start, yet both ends are expected: the curve offers its
    // candidates and does not choose the nearest.
    ASSERT_EQ(curve->getOsnapPoints(AcDb::kOsModeEnd, 0, drawing(10.0, 4.0), drawing(0.0, 0.0),
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_FALSE(snaps.isEmpty());
    bool start = false;
    bool end = false;
    for (const AcGePoint3d& point : snaps)
    {
        // The flags are gathered over the whole array, so neither the order of the points nor
        // further points matter.
        start = start || point.distanceTo(drawing(0.0, 0.0)) < 1e-6;
        end = end || point.distanceTo(drawing(100.0, 0.0)) < 1e-6;
    }
    EXPECT_TRUE(start);
    EXPECT_TRUE(end);
    // Emptied so that the centre is counted without the end points found before.
    snaps.setLogicalLength(0);
    ASSERT_EQ(curve->getOsnapPoints(AcDb::kOsModeCen, 0, drawing(10.0, 4.0), drawing(0.0, 0.0),
                                    AcGeMatrix3d::kIdentity, snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    // The centre is mapped like any other point, to (130, -200), although the arc is drawn
    // stretched and the centre lies below the view's window.
    expectPoint(snaps[0], drawing(50.0, -120.0), 1e-6);
}
} // namespace
} // namespace vdDbProfileEntityCurveCircularGripsTest
