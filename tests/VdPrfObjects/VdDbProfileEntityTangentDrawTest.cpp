// Drawing, models and LIST of a tangent in a profile view of horizontal scale 0.5 and vertical
// scale 5 (window stations -10 to 300, elevations -20 to 130, placed at (100, 200)): the clipped
// segment and the three-sided arrow (8.5 % long and 2.4 % wide of the drawn length: 8.5 by 2.4 on
// a tangent drawn 100 long), what clipping leaves of both, nothing in a view with breaks or for
// a point, explode, the two models and the LIST text with the drawing's precision.

#include "ProfileEntityTestSupport.h"

#include "VdDbProfileEntityTangent.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"

#include <cmath>
#include <memory>
#include <string>

namespace vdDbProfileEntityTangentDrawTest
{
namespace
{
using Tangent = VdDbProfileEntityTangent;
constexpr double kH = 0.5;
constexpr double kV = 5.0;
const AcGePoint3d kPosition(100.0, 200.0, 0.0);

AcGePoint3d drawing(double station, double elevation)
{
    return AcGePoint3d(kPosition.x + (station + 10.0) * kH, kPosition.y + (elevation + 20.0) * kV, 0.0);
}

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

void deleteAll(AcArray<void*>& entities)
{
    for (void* entity : entities)
        delete static_cast<AcRxObject*>(entity);
    entities.setLogicalLength(0);
}

class TangentDrawTest : public ProfileEntityTest
{
protected:
    AcDbObjectId addTestView(double s1 = 300.0) const
    {
        return addView(kH, kV, kPosition, -10.0, -20.0, s1, 130.0);
    }
};

TEST_F(TangentDrawTest, DrawsTheSegmentAndAnArrowPointingToTheEnd)
{
    const AcDbObjectId view = addTestView();
    // Level, 200 stations long: 100 drawing units.
    const AcDbObjectId id = addEntity(new Tangent(AcGePoint2d(0.0, 10.0), AcGePoint2d(200.0, 10.0)), view);
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    const vdhost::GiDisplayList list = drawnEntity(*t);
    ASSERT_EQ(list.size(), 4u);
    for (const vdhost::GiPrimitive& primitive : list)
    {
        EXPECT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline);
        ASSERT_EQ(primitive.points.size(), 2u);
        EXPECT_EQ(primitive.traits.marker, INT_MIN);
    }
    expectPoint(list[0].points[0], drawing(0.0, 10.0));
    expectPoint(list[0].points[1], drawing(200.0, 10.0));
    // Tip 4.25 ahead of the middle, base 4.25 behind it, 1.2 to either side.
    const AcGePoint3d middle = drawing(100.0, 10.0);
    const AcGePoint3d tip = middle + AcGeVector3d(4.25, 0.0, 0.0);
    const AcGePoint3d q1 = middle + AcGeVector3d(-4.25, 1.2, 0.0);
    const AcGePoint3d q2 = middle + AcGeVector3d(-4.25, -1.2, 0.0);
    expectPoint(list[1].points[0], tip);
    expectPoint(list[1].points[1], q1);
    expectPoint(list[2].points[0], q1);
    expectPoint(list[2].points[1], q2);
    expectPoint(list[3].points[0], q2);
    expectPoint(list[3].points[1], tip);
    EXPECT_NEAR(tip.distanceTo(AcGePoint3d(q1.x, tip.y, 0.0)), 8.5, 1e-9);
    EXPECT_NEAR(q1.distanceTo(q2), 2.4, 1e-9);

    // A flipped tangent's arrow points the other way; the selection marks are the same.
    t.close();
    {
        AcDbObjectPointer<Tangent> w(id, AcDb::kForWrite);
        w->flip();
    }
    const vdhost::GiDisplayList flipped = drawnEntity(*AcDbObjectPointer<Tangent>(id, AcDb::kForRead));
    ASSERT_EQ(flipped.size(), 4u);
    expectPoint(flipped[1].points[0], middle - AcGeVector3d(4.25, 0.0, 0.0));

    // Other regeneration kinds ask for a viewport draw.
    EXPECT_TRUE(drawnEntity(*AcDbObjectPointer<Tangent>(id, AcDb::kForRead), eAcGiRegenTypeInvalid).empty());
}

TEST_F(TangentDrawTest, ClippedToTheWindowWithoutArrowsOrPointsAndNothingWithBreaks)
{
    // The window ends at station 150: the segment stops there; the arrow at station 100 stays.
    const AcDbObjectId view = addTestView(150.0);
    const AcDbObjectId across =
        addEntity(new Tangent(AcGePoint2d(0.0, 10.0), AcGePoint2d(200.0, 10.0)), view);
    {
        AcDbObjectPointer<Tangent> t(across, AcDb::kForRead);
        const vdhost::GiDisplayList list = drawnEntity(*t);
        ASSERT_EQ(list.size(), 4u);
        expectPoint(list[0].points[1], drawing(150.0, 10.0));
    }
    // Entirely beyond the window: nothing at all, not even its arrow.
    const AcDbObjectId beyond =
        addEntity(new Tangent(AcGePoint2d(160.0, 10.0), AcGePoint2d(250.0, 10.0)), view);
    EXPECT_TRUE(drawnEntity(*AcDbObjectPointer<Tangent>(beyond, AcDb::kForRead)).empty());
    // Half of its arrow beyond the window: the sides are cut at the frame.
    const AcDbObjectId cut = addEntity(new Tangent(AcGePoint2d(100.0, 10.0), AcGePoint2d(200.0, 10.0)), view);
    {
        const vdhost::GiDisplayList list = drawnEntity(*AcDbObjectPointer<Tangent>(cut, AcDb::kForRead));
        // The middle lies on the frame: the segment up to it, the two long sides cut there, the
        // base inside.
        ASSERT_EQ(list.size(), 4u);
        for (const vdhost::GiPrimitive& primitive : list)
            for (const AcGePoint3d& point : primitive.points)
                EXPECT_LE(point.x, drawing(150.0, 0.0).x + 1e-9);
    }
    // A point draws nothing; without the arrow flag only the segment is drawn and exploded.
    const AcDbObjectId point = addEntity(new Tangent(AcGePoint2d(50.0, 10.0), AcGePoint2d(50.0, 10.0)), view);
    EXPECT_TRUE(drawnEntity(*AcDbObjectPointer<Tangent>(point, AcDb::kForRead)).empty());
    auto* bare = new Tangent(AcGePoint2d(0.0, 0.0), AcGePoint2d(100.0, 20.0));
    bare->setArrowVisible(0);
    const AcDbObjectId bareId = addEntity(bare, view);
    {
        AcDbObjectPointer<Tangent> t(bareId, AcDb::kForRead);
        EXPECT_EQ(drawnEntity(*t).size(), 1u);
        AcDbVoidPtrArray exploded;
        ASSERT_EQ(t->explode(exploded), Acad::eOk);
        ASSERT_EQ(exploded.length(), 1);
        std::unique_ptr<AcRxObject> piece(static_cast<AcRxObject*>(exploded[0]));
        // A plain curve of the drawn segment.
        const auto* curve = AcDbCurve::cast(piece.get());
        ASSERT_NE(curve, nullptr);
        AcGePoint3d start;
        AcGePoint3d end;
        ASSERT_EQ(curve->getStartPoint(start), Acad::eOk);
        ASSERT_EQ(curve->getEndPoint(end), Acad::eOk);
        expectPoint(start, drawing(0.0, 0.0));
        expectPoint(end, drawing(100.0, 20.0));
    }
    {
        AcDbObjectPointer<VdDbProfileView> open(view, AcDb::kForWrite);
        open->setUseFaults(1);
    }
    AcDbObjectPointer<Tangent> t(across, AcDb::kForRead);
    EXPECT_TRUE(drawnEntity(*t).empty());
    AcDbVoidPtrArray exploded;
    ASSERT_EQ(t->explode(exploded), Acad::eOk);
    EXPECT_TRUE(exploded.isEmpty());
    // Without its view a tangent draws nothing either.
    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    EXPECT_TRUE(drawnEntity(loose).empty());
}

TEST_F(TangentDrawTest, ModelsAppendOneTwoPointPolyline)
{
    const AcDbObjectId view = addTestView();
    const AcDbObjectId id = addEntity(new Tangent(AcGePoint2d(20.0, 5.0), AcGePoint2d(120.0, 7.5)), view);
    AcDbObjectPointer<Tangent> t(id, AcDb::kForRead);
    AcArray<void*> entities;
    entities.append(nullptr); // the caller's entries stay
    ASSERT_TRUE(t->model2d(entities));
    ASSERT_EQ(entities.length(), 2);
    EXPECT_EQ(entities[0], nullptr);
    {
        std::unique_ptr<AcDbPolyline> polyline(AcDbPolyline::cast(static_cast<AcRxObject*>(entities[1])));
        ASSERT_NE(polyline, nullptr);
        ASSERT_EQ(polyline->numVerts(), 2u);
        AcGePoint2d first;
        AcGePoint2d last;
        polyline->getPointAt(0, first);
        polyline->getPointAt(1, last);
        EXPECT_TRUE(first.isEqualTo(AcGePoint2d(drawing(20.0, 5.0).x, drawing(20.0, 5.0).y)));
        EXPECT_TRUE(last.isEqualTo(AcGePoint2d(drawing(120.0, 7.5).x, drawing(120.0, 7.5).y)));
        EXPECT_EQ(polyline->elevation(), 0.0);
        EXPECT_EQ(polyline->linetypeId(), db->continuousLinetype());
    }
    entities.setLogicalLength(0);
    ASSERT_TRUE(t->model3d(entities));
    ASSERT_EQ(entities.length(), 1);
    {
        std::unique_ptr<AcDb3dPolyline> spatial(AcDb3dPolyline::cast(static_cast<AcRxObject*>(entities[0])));
        ASSERT_NE(spatial, nullptr);
        EXPECT_EQ(spatial->polyType(), AcDb::k3dSimplePoly);
        EXPECT_FALSE(spatial->isClosed());
        AcGePoint3d start;
        AcGePoint3d end;
        ASSERT_EQ(spatial->getStartPoint(start), Acad::eOk);
        ASSERT_EQ(spatial->getEndPoint(end), Acad::eOk);
        expectPoint(start, drawing(20.0, 5.0));
        expectPoint(end, drawing(120.0, 7.5));
    }
    entities.setLogicalLength(0);

    Tangent loose(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0));
    EXPECT_FALSE(loose.model2d(entities));
    EXPECT_FALSE(loose.model3d(entities));
    EXPECT_TRUE(entities.isEmpty());
    deleteAll(entities);
}

TEST_F(TangentDrawTest, ListPrintsBothCoordinatesLengthGradeAndBlocks)
{
    const AcDbObjectId view = addTestView();
    auto* tangent = new Tangent(AcGePoint2d(0.0, 10.0), AcGePoint2d(100.0, 12.0));
    tangent->setBlockType(Tangent::kBlockEndPoint);
    tangent->setBlockGradeType(Tangent::kBlockLength);
    const AcDbObjectId id = addEntity(tangent, view);
    db->setLuprec(3);
    vdhost::clearCommandLine();
    AcDbObjectPointer<Tangent>(id, AcDb::kForRead)->list();
    std::wstring text = vdhost::commandLineText();
    const auto has = [&text](const wchar_t* part) { return text.find(part) != std::wstring::npos; };
    EXPECT_TRUE(has(L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :\n\tНачальная точка:\t\t "))
        << CString(text.c_str()).toUtf8();
    EXPECT_TRUE(has(L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :\n\tНачальная точка:\t\t 105.000,\t350.000"
                    L"\n\tКонечная точка: \t\t 155.000,\t360.000\n"));
    EXPECT_TRUE(has(L"\n\tДлина:          \t\t 100.020\n\tУклон:          \t\t 0.020"));
    EXPECT_TRUE(has(L"\n\n        БЛОКИРОВКА ЛИНИИ :\n Конечная точка "
                    L"\n\n        БЛОКИРОВКА УКЛОНА :\n Длина "));

    // Grade type 3 has no caption; without its view the drawing block is left out.
    {
        AcDbObjectPointer<Tangent> w(id, AcDb::kForWrite);
        w->setBlockType(Tangent::kBlockMiddlePoint);
        w->setBlockGradeType(Tangent::kBlockGrade);
        w->setOwnerView(AcDbObjectId());
    }
    vdhost::clearCommandLine();
    AcDbObjectPointer<Tangent>(id, AcDb::kForRead)->list();
    text = vdhost::commandLineText();
    EXPECT_TRUE(has(L"\n\tКонечная точка: \t\t "));
    EXPECT_FALSE(has(L"КООРДИНАТЫ В ЧЕРТЕЖЕ"));
    EXPECT_TRUE(has(L"БЛОКИРОВКА ЛИНИИ :\n Средняя точка "));
    const std::wstring tail = L"\n\n        БЛОКИРОВКА УКЛОНА :";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}
} // namespace
} // namespace vdDbProfileEntityTangentDrawTest
