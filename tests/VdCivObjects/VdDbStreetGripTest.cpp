// Grips of the plan street: their layout, the edits they make, the edits taken back, and the
// dynamic dimensions with typed values.
//
// The straight street (0,0)-(40,0) has on the left offsets 4 and 2 wide (lines at 4 and 6),
// on the right 2.5 and 1.5 (lines at -2.5 and -4).

#include "StreetTestData.h"
#include "VdDbStreet.h"
#include "VdGpData.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vdDbStreetGripTest
{
namespace
{
using vdcvtest::fill;

// The grips of a street, released (records and grips) when the holder goes.
class Grips
{
public:
    explicit Grips(const VdDbStreet& street) : m_street(const_cast<VdDbStreet&>(street))
    {
        EXPECT_EQ(street.getGripPoints(m_grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    }
    ~Grips()
    {
        for (int i = 0; i < m_grips.length(); ++i)
            delete m_grips[i];
        m_street.gripStatus(AcDb::kGripsToBeDeleted);
    }
    Grips(const Grips&) = delete;
    Grips& operator=(const Grips&) = delete;

    int count() const { return m_grips.length(); }
    AcDbGripData* grip(int i) const { return m_grips[i]; }
    VdGpData* data(int i) const { return static_cast<VdGpData*>(m_grips[i]->appData()); }
    AcDbVoidPtrArray only(int i) const
    {
        AcDbVoidPtrArray picked;
        picked.append(m_grips[i]->appData());
        return picked;
    }

private:
    VdDbStreet& m_street;
    AcDbGripDataPtrArray m_grips;
};

void fillStraight(VdDbStreet& street)
{
    fill(street, {{0.0, 0.0, {4.0, 2.0}, {2.5, 1.5}}, {40.0, 0.0, {4.0, 2.0}, {2.5, 1.5}}});
}

TEST(VdDbStreetGrip, AStraightStreetHasElevenGripsInTheirOrder)
{
    VdDbStreet street;
    fillStraight(street);
    const Grips grips(street);
    struct Expected
    {
        int kind;
        int vertex;
        int width;
        AcGePoint3d point;
    };
    const Expected expected[] = {
        {3, 0, 0, {0, 0, 0}},    {5, 0, -1, {0, -2.5, 0}}, {5, 0, 1, {0, 4, 0}},   {5, 0, -2, {0, -4, 0}},
        {5, 0, 2, {0, 6, 0}},    {3, 1, 0, {40, 0, 0}},    {4, 1, 0, {20, 0, 0}},  {5, 1, -1, {40, -2.5, 0}},
        {5, 1, 1, {40, 4, 0}},   {5, 1, -2, {40, -4, 0}},  {5, 1, 2, {40, 6, 0}},
    };
    ASSERT_EQ(grips.count(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(grips.data(i)->gripKind, expected[i].kind) << i;
        EXPECT_EQ(grips.data(i)->vertexIndex, expected[i].vertex) << i;
        EXPECT_EQ(grips.data(i)->widthIndex, expected[i].width) << i;
        EXPECT_TRUE(grips.grip(i)->gripPoint().isEqualTo(expected[i].point)) << i;
        EXPECT_EQ(grips.grip(i)->hoverDimensionFunc(), &VdDbStreet::hoverDimensionCbackFunc);
    }
}

TEST(VdDbStreetGrip, AnOffsetGripChangesItsOwnWidthOnItsSideAtItsVertex)
{
    VdDbStreet street;
    fillStraight(street);
    {
        const Grips grips(street);
        // The right offset-2 grip at the end, dragged 5 further out: 9 from the axis.
        ASSERT_EQ(street.moveGripPointsAt(grips.only(9), AcGeVector3d(0, -5, 0), 0), Acad::eOk);
    }
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getWidthRelative(2, -1), 6.5);
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getWidth(2, -1), 9.0);
    EXPECT_DOUBLE_EQ(street.getVertexAt(0)->getWidthRelative(2, -1), 1.5);
    {
        const Grips grips(street);
        // The left offset-1 grip at the start, dragged to (3,3): 3 from the axis.
        ASSERT_EQ(street.moveGripPointsAt(grips.only(2), AcGeVector3d(3, -1, 0), 0), Acad::eOk);
    }
    EXPECT_DOUBLE_EQ(street.getVertexAt(0)->getWidthRelative(1, 1), 3.0);
    {
        // Past the axis: width 0, never negative.
        const Grips grips(street);
        ASSERT_EQ(street.moveGripPointsAt(grips.only(8), AcGeVector3d(0, -20, 0), 0), Acad::eOk);
    }
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getWidthRelative(1, 1), 0.0);
}

TEST(VdDbStreetGrip, VertexAndSegmentGripsMoveTheAxis)
{
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0}, {3.0}}, {50.0, 0.0, {3.0}, {3.0}}, {50.0, 50.0, {3.0}, {3.0}}});
    {
        const Grips grips(street);
        // Grips: vertex 0, its two offsets; vertex 1, segment 1, offsets; vertex 2, segment 2, offsets.
        ASSERT_EQ(grips.count(), 11);
        ASSERT_EQ(grips.data(4)->gripKind, VdGpData::kSegment);
        // The first segment shifted up by 5 (the sideways part of (7,5)): its start moves with
        // it, its end slides along the next segment.
        ASSERT_EQ(street.moveGripPointsAt(grips.only(4), AcGeVector3d(7, 5, 0), 0), Acad::eOk);
    }
    EXPECT_TRUE(street.getVertexAt(0)->getVertex().isEqualTo(AcGePoint3d(0, 5, 0)));
    EXPECT_TRUE(street.getVertexAt(1)->getVertex().isEqualTo(AcGePoint3d(50, 5, 0)));
    {
        const Grips grips(street);
        // Onto the neighbouring vertex: the vertex stays.
        ASSERT_EQ(grips.data(7)->gripKind, VdGpData::kVertex);
        ASSERT_EQ(street.moveGripPointsAt(grips.only(7), AcGeVector3d(0, -45, 0), 0), Acad::eOk);
    }
    EXPECT_TRUE(street.getVertexAt(2)->getVertex().isEqualTo(AcGePoint3d(50, 50, 0)));
}

TEST(VdDbStreetGrip, AnEditThatBreaksTheStreetIsTakenBackWhole)
{
    // The last leg folded back onto the first cannot be built.
    VdDbStreet street;
    vdcvtest::fillCorner(street);
    AcDbVoidPtrArray picked;
    {
        const Grips grips(street);
        for (int i = 0; i < grips.count(); ++i)
        {
            const VdGpData* data = grips.data(i);
            // The last vertex pulled back to (20,0), and the right offset-1 width at vertex 1
            // changed in the same edit.
            if ((data->gripKind == VdGpData::kVertex && data->vertexIndex == 2) ||
                (data->gripKind == VdGpData::kOffset && data->vertexIndex == 1 && data->widthIndex == -1))
                picked.append(grips.grip(i)->appData());
        }
        ASSERT_EQ(picked.length(), 2);
        ASSERT_EQ(street.moveGripPointsAt(picked, AcGeVector3d(-30, -50, 0), 0), Acad::eOk);
    }
    EXPECT_TRUE(street.getVertexAt(2)->getVertex().isEqualTo(AcGePoint3d(50, 50, 0)));
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getWidthRelative(1, -1), 3.0);
    EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getRadius(), 6.0);
}

TEST(VdDbStreetGrip, TheCornerArcGripsLieOnTheInnerSideOfTheTurn)
{
    // Left turn with the left side 5 wide and the right side 2: the grip arc runs on radius
    // 6 + 5 about (39,11) whatever the angle.
    VdDbStreet street;
    fill(street, {{0.0, 0.0, {3.0, 2.0}, {1.0, 1.0}},
                  {50.0, 0.0, {3.0, 2.0}, {1.0, 1.0}, 6.0, VdRsStreetVertex::kRoundJoin},
                  {50.0, 50.0, {3.0, 2.0}, {1.0, 1.0}}});
    const Grips grips(street);
    int found = 0;
    for (int i = 0; i < grips.count(); ++i)
    {
        const AcGePoint3d p = grips.grip(i)->gripPoint();
        if (grips.data(i)->gripKind == VdGpData::kArcStart)
        {
            EXPECT_TRUE(p.isEqualTo(AcGePoint3d(39, 0, 0)));
            ++found;
        }
        if (grips.data(i)->gripKind == VdGpData::kArcEnd)
        {
            EXPECT_TRUE(p.isEqualTo(AcGePoint3d(50, 11, 0)));
            ++found;
        }
    }
    EXPECT_EQ(found, 2);
}

class VdDbStreetGripDimensionTest : public vdcvtest::ModuleLoaded
{
protected:
    void SetUp() override
    {
        vdcvtest::ModuleLoaded::SetUp();
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        vdhost::clearCommandLine();
        auto* street = new VdDbStreet;
        vdcvtest::fillCorner(*street);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, m_db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(space->appendAcDbEntity(m_id, street), Acad::eOk);
        space->close();
        street->close();
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_id;
};

std::wstring textOf(const AcDbDimData* dim)
{
    ACHAR* text = dim->dimension()->dimensionText();
    const std::wstring copy = text != nullptr ? text : L"";
    acutDelString(text);
    return copy;
}

void freeAll(AcDbDimDataPtrArray& dims)
{
    for (int i = 0; i < dims.length(); ++i)
        delete dims[i];
    dims.setLogicalLength(0);
}

TEST_F(VdDbStreetGripDimensionTest, EachGripShowsItsDimensionsAndTakesTypedValues)
{
    AcDbObjectPointer<VdDbStreet> street(m_id, AcDb::kForRead);
    ASSERT_EQ(street.openStatus(), Acad::eOk);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(street->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    street.close();
    const auto kindAt = [&](int kind, int vertex, int width)
    {
        for (int i = 0; i < grips.length(); ++i)
        {
            const auto* data = static_cast<const VdGpData*>(grips[i]->appData());
            if (data->gripKind == kind && data->vertexIndex == vertex && data->widthIndex == width)
                return grips[i];
        }
        return static_cast<AcDbGripData*>(nullptr);
    };

    AcDbDimDataPtrArray dims;
    // An offset grip of vertex 0: its distance from the axis, editable.
    VdDbStreet::hoverDimensionCbackFunc(kindAt(VdGpData::kOffset, 0, 2), m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_TRUE(dims[0]->isDimEditable());
    EXPECT_EQ(textOf(dims[0]), L"Ширина смещения: 5.00м.");
    freeAll(dims);
    // A vertex grip of vertex 0: the segment after it only.
    VdDbStreet::hoverDimensionCbackFunc(kindAt(VdGpData::kVertex, 0, 0), m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_FALSE(dims[0]->isDimEditable());
    freeAll(dims);
    // A hot segment grip of vertex 1: the segments before and after, both recorded; the
    // segment grip prints no vertex message.
    AcDbGripData* segment = kindAt(VdGpData::kSegment, 1, 0);
    VdDbStreet::hotGripDimensionCbackFunc(segment, m_id, 10.0, dims);
    ASSERT_EQ(dims.length(), 2);
    const auto* segmentData = static_cast<const VdGpData*>(segment->appData());
    ASSERT_EQ(segmentData->hotDimKinds.length(), 2);
    EXPECT_EQ(segmentData->hotDimKinds[0], -1);
    EXPECT_EQ(segmentData->hotDimKinds[1], 1);
    EXPECT_EQ(vdhost::commandLineText().find(L"Выбрана вершина"), std::wstring::npos);
    freeAll(dims);

    // The corner radius: typed -2.5 gives 2.5; typed 4 into the width of offset 2 gives its own
    // width 4 (not its distance from the axis).
    AcDbGripData* arcMiddle = kindAt(VdGpData::kArcMiddle, 1, 0);
    VdDbStreet::hotGripDimensionCbackFunc(arcMiddle, m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    EXPECT_EQ(textOf(dims[0]), L"Радиус внутреннего смещения: 6.00м.");
    EXPECT_NE(vdhost::commandLineText().find(L"\nВыбрана вершина номер 1, X="), std::wstring::npos);
    {
        AcDbObjectPointer<VdDbStreet> edited(m_id, AcDb::kForWrite);
        ASSERT_EQ(edited.openStatus(), Acad::eOk);
        dims[0]->dimValueFunc()(dims[0], edited.object(), -2.5, AcGeVector3d::kIdentity);
        EXPECT_DOUBLE_EQ(edited->getVertexAt(1)->getRadius(), 2.5);
        EXPECT_EQ(textOf(dims[0]), L"Радиус внутреннего смещения: 2.50м.");
    }
    freeAll(dims);
    VdDbStreet::hoverDimensionCbackFunc(kindAt(VdGpData::kOffset, 1, 2), m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    {
        AcDbObjectPointer<VdDbStreet> edited(m_id, AcDb::kForWrite);
        dims[0]->dimValueFunc()(dims[0], edited.object(), 4.0, AcGeVector3d::kIdentity);
        EXPECT_DOUBLE_EQ(edited->getVertexAt(1)->getWidthRelative(2, 1), 4.0);
    }
    freeAll(dims);
    // A typed value that breaks the street is taken back: offset 1 of no width at the corner.
    VdDbStreet::hoverDimensionCbackFunc(kindAt(VdGpData::kOffset, 1, 1), m_id, 1.0, dims);
    ASSERT_EQ(dims.length(), 1);
    {
        AcDbObjectPointer<VdDbStreet> edited(m_id, AcDb::kForWrite);
        dims[0]->dimValueFunc()(dims[0], edited.object(), 0.0, AcGeVector3d::kIdentity);
        EXPECT_DOUBLE_EQ(edited->getVertexAt(1)->getWidthRelative(1, 1), 3.0);
    }

    // The host frees the dimension data: the records forget it.
    {
        AcDbObjectPointer<VdDbStreet> held(m_id, AcDb::kForRead);
        held->gripStatus(AcDb::kDimDataToBeDeleted);
    }
    EXPECT_EQ(static_cast<const VdGpData*>(arcMiddle->appData())->dimension, nullptr);
    EXPECT_TRUE(static_cast<const VdGpData*>(arcMiddle->appData())->hotDimData.isEmpty());
    freeAll(dims);
    for (int i = 0; i < grips.length(); ++i)
        delete grips[i];
    AcDbObjectPointer<VdDbStreet> done(m_id, AcDb::kForRead);
    done->gripStatus(AcDb::kGripsToBeDeleted);
}

TEST(VdDbStreetGrip, NoGripMovesWhileAStreetIsBeingCreated)
{
    vdhost::clearCommandLine();
    VdDbStreet street;
    fillStraight(street);
    setCreationProcess(1);
    {
        const Grips grips(street);
        ASSERT_EQ(street.moveGripPointsAt(grips.only(5), AcGeVector3d(10, 10, 0), 0), Acad::eOk);
    }
    setCreationProcess(0);
    EXPECT_TRUE(street.getVertexAt(1)->getVertex().isEqualTo(AcGePoint3d(40, 0, 0)));
    EXPECT_NE(vdhost::commandLineText().find(L"\nЗавершите построение предыдущего проезда\n"), std::wstring::npos);
}

TEST(VdDbStreetGrip, TheSegmentTextTurnsUprightTowardsTheUpperLeft)
{
    const double pi = std::numbers::pi;
    EXPECT_NEAR(VdDbStreet::segmentTextRotation(AcGePoint2d(0, 0), AcGePoint2d(-1, 1)), 3 * pi / 4 + pi, 1e-12);
    EXPECT_NEAR(VdDbStreet::segmentTextRotation(AcGePoint2d(0, 0), AcGePoint2d(1, 1)), pi / 4, 1e-12);
}
} // namespace
} // namespace vdDbStreetGripTest
