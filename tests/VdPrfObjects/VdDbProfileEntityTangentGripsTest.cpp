// Grip editing of a tangent in a profile view of horizontal scale 0.5 and vertical scale 5
// (window from station -10, elevation -20, placed at (100, 200)): the three grips with their
// places, glyphs and tooltips, drags of each grip and of several at once, the dynamic dimensions
// at a hovered grip and while dragging (texts in station/elevation units, not drawing ones),
// typed values in the drawing's distance unit, and the release of records and dimension data.
//
// The tangent: (0, 100) to (100, 102), full length sqrt(10004).

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityTangent.h"
#include "VdStValueDistance.h"
#include "vdobGripGlyphs.h"
#include "vdstProductFunctions.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"

#include <cmath>
#include <string>

namespace vdDbProfileEntityTangentGripsTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
using Record = VdDbProfileEntityTangent::GripAppData;
constexpr double kH = 0.5;
constexpr double kV = 5.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kV, 0.0);
}

// The drawing offset of a station/elevation displacement.
AcGeVector3d drawingOffset(double ds, double de)
{
    return AcGeVector3d(ds * kH, de * kV, 0.0);
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-8)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

void expectPoint(const AcGePoint2d& actual, double x, double y, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, x, tol);
    EXPECT_NEAR(actual.y, y, tol);
}

std::wstring text(const AcDbDimData* data)
{
    ACHAR* raw = data->dimension()->dimensionText();
    std::wstring result = raw != nullptr ? raw : L"";
    acutDelString(raw);
    return result;
}

// The grips handed out; deleted (and the entity told) at the end of the scope.
struct OfferedGrips
{
    explicit OfferedGrips(AcDbEntity& entity) : entity(entity) {}
    ~OfferedGrips()
    {
        for (AcDbGripData* grip : grips)
            delete grip;
        entity.gripStatus(AcDb::kGripsToBeDeleted);
    }
    Record* record(int i) const { return static_cast<Record*>(grips[i]->appData()); }
    AcDbEntity& entity;
    AcDbGripDataPtrArray grips;
};

class TangentGripsTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        // Distances in metres with two decimals.
        VdStValueDistance* distance = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr)->asDistance();
        ASSERT_NE(distance, nullptr);
        distance->setUnit(VdSt::kDistanceMeter);
        distance->setPrecision(VdSt::kPrecision2);
    }
    AcDbObjectId addTangent()
    {
        m_viewId = addView(kH, kV, kPosition, -10.0, -20.0, 300.0, 130.0);
        return addEntity(new Tangent(AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 102.0)), m_viewId);
    }
    AcDbObjectId m_viewId;
};

TEST_F(TangentGripsTest, ThreeGripsAtTheEndsAndTheMiddleWithGlyphAndTooltips)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    OfferedGrips offered(*t);
    ASSERT_EQ(t->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(offered.grips.length(), 3);
    const struct
    {
        int type;
        AcGePoint3d point;
        const wchar_t* tip;
    } expected[] = {
        {Tangent::kGripStart, drawing(0.0, 100.0), L"Изменить положение начальной точки дуги"},
        {Tangent::kGripEnd, drawing(100.0, 102.0), L"Изменить положение конечной точки дуги"},
        {Tangent::kGripMove, drawing(50.0, 101.0), L"Переместить прямую"},
    };
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        AcDbGripData* grip = offered.grips[i];
        EXPECT_EQ(offered.record(i)->kind(), expected[i].type);
        expectPoint(grip->gripPoint(), expected[i].point);
        EXPECT_EQ(std::wstring(grip->toolTipFunc()(grip)), expected[i].tip);
        EXPECT_EQ(grip->hoverDimensionFunc(), &Tangent::dim_gripDimensionFunc);
        EXPECT_EQ(grip->hotGripDimensionFunc(), &Tangent::dim_gripDimensionFunc);
        // Glyph 0 along the X axis, as the glyph drawing draws it.
        vdhost::GiDisplayList ours;
        vdhost::GiDisplayList direct;
        {
            vdhost::GiDisplayContext context(ours);
            EXPECT_TRUE(grip->worldDraw()(grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip,
                                          nullptr, 5.0));
        }
        {
            vdhost::GiDisplayContext context(direct);
            vdobGripWorldDraw(0, grip, &context.worldDraw(), id, AcDbGripOperations::kHotGrip, nullptr, 5.0,
                              AcGeVector2d::kXAxis);
        }
        ASSERT_FALSE(ours.empty());
        ASSERT_EQ(ours.size(), direct.size());
        for (std::size_t k = 0; k < ours.size(); ++k)
            EXPECT_EQ(ours[k].points, direct[k].points);
    }
    // A record of another type: the host's own grip.
    Record other(7, L"");
    AcDbGripData grip(AcGePoint3d(0.0, 0.0, 0.0), &other);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_FALSE(Tangent::grip_worldDraw(&grip, &context.worldDraw(), id, AcDbGripOperations::kWarmGrip,
                                         nullptr, 5.0));
    EXPECT_TRUE(list.empty());
}

TEST_F(TangentGripsTest, NoGripsWithoutAViewOrInAViewWithBreaks)
{
    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    AcDbGripDataPtrArray grips;
    EXPECT_NE(loose.getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());

    const AcDbObjectId id = addTangent();
    {
        AcDbObjectPointer<VdDbProfileView> view(m_viewId, AcDb::kForWrite);
        view->setUseFaults(1);
    }
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    EXPECT_EQ(t->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), static_cast<Acad::ErrorStatus>(1));
    EXPECT_TRUE(grips.isEmpty());
}

TEST_F(TangentGripsTest, DragsMoveThePointsByTheStationElevationOffset)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
    OfferedGrips offered(*t);
    ASSERT_EQ(t->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    const auto drag = [&](std::initializer_list<int> indices, const AcGeVector3d& offset)
    {
        AcDbVoidPtrArray records;
        for (int i : indices)
            records.append(offered.record(i));
        EXPECT_EQ(t->moveGripPointsAt(records, offset, 0), Acad::eOk);
    };
    // The middle grip: both points by (10, 2) for a drawing offset of (5, 10).
    drag({2}, drawingOffset(10.0, 2.0));
    expectPoint(t->startStationElevation(), 10.0, 102.0);
    expectPoint(t->endStationElevation(), 110.0, 104.0);
    // The start grip alone keeps the end.
    drag({0}, drawingOffset(-10.0, 0.0));
    expectPoint(t->startStationElevation(), 0.0, 102.0);
    expectPoint(t->endStationElevation(), 110.0, 104.0);
    drag({1}, drawingOffset(0.0, -4.0));
    expectPoint(t->endStationElevation(), 110.0, 100.0);
    // Start and end together move the whole line.
    drag({0, 1}, drawingOffset(5.0, 1.0));
    expectPoint(t->startStationElevation(), 5.0, 103.0);
    expectPoint(t->endStationElevation(), 115.0, 101.0);
}

TEST_F(TangentGripsTest, DimensionsShowStationElevationLengthsAndFollowTheDrag)
{
    const AcDbObjectId id = addTangent();
    // The entity is opened again for every call, as the host does.
    AcDbGripDataPtrArray grips;
    {
        AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
        ASSERT_EQ(t->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }
    const auto record = [&grips](int i) { return static_cast<Record*>(grips[i]->appData()); };
    const AcGePoint3d p1 = drawing(0.0, 100.0);
    const AcGePoint3d p2 = drawing(100.0, 102.0);
    const struct
    {
        int index;
        const wchar_t* text;
        AcGePoint3d x1, x2, dimLine;
    } expected[] = {
        {0, L"100.02", p1, p2, p1},
        {1, L"100.02", p1, p2, p2},
        // The middle grip sits on the middle: no distance yet.
        {2, L"0.00", drawing(50.0, 101.0), drawing(50.0, 101.0), drawing(50.0, 101.0)},
    };
    for (const auto& row : expected)
    {
        SCOPED_TRACE(row.index);
        AcDbGripData* grip = grips[row.index];
        AcDbDimDataPtrArray shown;
        Tangent::dim_gripDimensionFunc(grip, id, 1.0, shown);
        ASSERT_EQ(shown.length(), 1);
        const AcDbDimData* data = shown[0];
        EXPECT_EQ(text(data), row.text);
        EXPECT_TRUE(data->isDimFocal());
        EXPECT_TRUE(data->isDimEditable());
        EXPECT_FALSE(data->isDimHideIfValueIsZero());
        EXPECT_FALSE(data->isDimInvisible());
        EXPECT_EQ(data->appData(), grip->appData());
        EXPECT_EQ(data->ownerId(), id);
        EXPECT_EQ(data->dimValueFunc(), &Tangent::dim_setDimValueFunc);
        const auto* aligned = AcDbAlignedDimension::cast(data->dimension());
        ASSERT_NE(aligned, nullptr);
        EXPECT_TRUE(aligned->isDynamicDimension());
        expectPoint(aligned->xLine1Point(), row.x1);
        expectPoint(aligned->xLine2Point(), row.x2);
        expectPoint(aligned->dimLinePoint(), row.dimLine);
        // A second hover replaces (and frees) the first dimension.
        AcDbDimDataPtrArray again;
        Tangent::dim_gripDimensionFunc(grip, id, 1.0, again);
        ASSERT_EQ(record(row.index)->dimData().length(), 1);
        EXPECT_EQ(record(row.index)->dimData()[0], again[0]);
    }

    {
        AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
        // The middle grip dragged by the drawing image of (30, 4): its text is the
        // station/elevation length 30.27, not the drawing length.
        AcDbVoidPtrArray move;
        move.append(record(2));
        const AcGeVector3d offset = drawingOffset(30.0, 4.0);
        ASSERT_EQ(t->moveGripPointsAt(move, offset, 0), Acad::eOk);
        const AcDbDimData* moved = record(2)->dimData()[0];
        EXPECT_EQ(text(moved), L"30.27");
        const auto* aligned = AcDbAlignedDimension::cast(moved->dimension());
        expectPoint(aligned->xLine1Point(), drawing(80.0, 105.0));
        expectPoint(aligned->xLine2Point(), drawing(80.0, 105.0) - offset);
        expectPoint(aligned->dimLinePoint(), drawing(80.0, 105.0));

        // The start grip alone: the new full length, from the new start to the end.
        AcDbVoidPtrArray start;
        start.append(record(0));
        ASSERT_EQ(t->moveGripPointsAt(start, drawingOffset(-40.0, 0.0), 0), Acad::eOk);
        const AcDbDimData* stretched = record(0)->dimData()[0];
        const double length = std::hypot(140.0, 2.0);
        EXPECT_NEAR(t->lengthFull(), length, 1e-9);
        EXPECT_EQ(text(stretched), L"140.01");
        expectPoint(AcDbAlignedDimension::cast(stretched->dimension())->xLine1Point(), drawing(-10.0, 104.0));
        expectPoint(AcDbAlignedDimension::cast(stretched->dimension())->xLine2Point(), drawing(130.0, 106.0));

        // Two grips at once hide their dimensions.
        AcDbVoidPtrArray both;
        both.append(record(0));
        both.append(record(1));
        ASSERT_EQ(t->moveGripPointsAt(both, drawingOffset(1.0, 0.0), 0), Acad::eOk);
        EXPECT_TRUE(record(0)->dimData()[0]->isDimInvisible());
        EXPECT_TRUE(record(1)->dimData()[0]->isDimInvisible());

        // The host is done with the dimensions: the records drop (and free) them.
        t->gripStatus(AcDb::kDimDataToBeDeleted);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(record(i)->dimData().isEmpty());
        t->gripStatus(AcDb::kGripsToBeDeleted);
    }
    for (AcDbGripData* grip : grips)
        delete grip;
}

// A tangent deleted while its grips are out frees their records and dimensions with itself (the
// sanitizer build reports what it would leak).
TEST_F(TangentGripsTest, RecordsStillListedGoWithTheTangent)
{
    addTangent();
    auto* loose = new Tangent(AcGePoint2d(0.0, 100.0), AcGePoint2d(100.0, 102.0));
    loose->setOwnerView(m_viewId);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(loose->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 3);
    auto* record = static_cast<Record*>(grips[0]->appData());
    record->appendDimData(new AcDbDimData(Tangent::dim_createAlignDimension(
        AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0), AcGePoint3d(0.0, 0.0, 0.0), L"1")));
    for (AcDbGripData* grip : grips)
        delete grip;
    delete loose;
}

TEST_F(TangentGripsTest, TypedValuesAreLengthsAndDistancesInTheDrawingsUnit)
{
    const AcDbObjectId id = addTangent();
    AcDbObjectPointer<Tangent> t(id, AcDb::kForWrite);
    OfferedGrips offered(*t);
    ASSERT_EQ(t->getGripPoints(offered.grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    const auto type = [&](int index, double value, const AcGeVector3d& offset)
    {
        AcDbDimData data(nullptr, id, 0, offered.record(index));
        const AcGeVector3d answered = Tangent::dim_setDimValueFunc(&data, t.object(), value, offset);
        EXPECT_TRUE(answered.isEqualTo(offset));
    };
    // 50 at the end grip dragged towards greater stations: the end 50 from the start along the
    // dragged direction (the end dragged by (20, 18) points along (120, 20) from the start).
    type(1, 50.0, drawingOffset(20.0, 18.0));
    const double n = std::hypot(120.0, 20.0);
    expectPoint(t->startStationElevation(), 0.0, 100.0);
    expectPoint(t->endStationElevation(), 50.0 * 120.0 / n, 100.0 + 50.0 * 20.0 / n);
    EXPECT_NEAR(t->lengthFull(), 50.0, 1e-9);

    // 30 at the start grip, dragged onto nothing in particular: the start 30 back from the end.
    const AcGePoint2d end = t->endStationElevation();
    type(0, 30.0, drawingOffset(0.0, 0.0));
    EXPECT_NEAR(t->lengthFull(), 30.0, 1e-9);
    expectPoint(t->endStationElevation(), end.x, end.y);

    // 12 at the middle grip: the line moves 12 along the drag (3, 4).
    const AcGePoint2d s0 = t->startStationElevation();
    type(2, 12.0, drawingOffset(3.0, 4.0));
    expectPoint(t->startStationElevation(), s0.x + 7.2, s0.y + 9.6);

    // In millimetres, 5000 at the end grip is 5 m.
    vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr)
        ->asDistance()
        ->setUnit(VdSt::kDistanceMillimeter);
    type(1, 5000.0, drawingOffset(1.0, 0.0));
    EXPECT_NEAR(t->lengthFull(), 5.0, 1e-9);

    // No length, or the dragged end onto the other end: nothing changes.
    const AcGePoint2d before = t->endStationElevation();
    type(1, 0.0, drawingOffset(1.0, 0.0));
    type(1, 7000.0, drawingOffset(t->startStation() - before.x, t->startElevation() - before.y));
    expectPoint(t->endStationElevation(), before.x, before.y);
}
} // namespace
} // namespace vdDbProfileEntityTangentGripsTest
