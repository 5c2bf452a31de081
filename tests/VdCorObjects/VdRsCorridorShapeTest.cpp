// Section links and shapes: the closed outline and its area whichever way the corners run,
// codes searched without letter case, and the drawing records: point numbers turned back into
// the points of the owning applied subassembly, a missing end filed as -1 and read back as no
// point, and shapes read without an owner.

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "RefusedReads.h"

#include "db/DwgMemoryFiler.h"
#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsCorridorShapeTest
{
namespace
{
// An applied subassembly with points of the given numbers at (number, -number).
void addPoints(VdRsAppliedSubassembly& applied, std::initializer_list<int> numbers)
{
    for (const int number : numbers)
        applied.addPoint(number, -number, number, AcArray<CString>());
}

// A shape through points at the corners, in order.
struct Corners
{
    std::vector<VdRsCorridorPoint> points;
    VdRsCorridorShape shape;
    explicit Corners(const std::vector<AcGePoint2d>& corners) : points(corners.size())
    {
        for (size_t i = 0; i < corners.size(); ++i)
        {
            points[i].set(corners[i].x, corners[i].y);
            shape.addPoint(&points[i]);
        }
    }
};

TEST(VdRsCorridorShape, OutlineClosesOnceAndTheAreaIsTheSameEitherWay)
{
    // An L of two 1-wide arms, 4 along and 3 up: 4 + 2 = 6.
    const std::vector<AcGePoint2d> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<AcGePoint2d> reversed(l.rbegin(), l.rend());
    std::vector<AcGePoint2d> closed = l;
    closed.push_back(l.front());
    struct Case
    {
        const char* name;
        std::vector<AcGePoint2d> corners;
        int outlinePoints;
        double area;
    } cases[] = {
        {"L counter-clockwise", l, 7, 6.0},
        {"L clockwise", reversed, 7, 6.0},
        {"L with its first corner repeated", closed, 7, 6.0},
        {"rectangle running down", {{0, 0}, {2, 0}, {2, -1}, {0, -1}}, 5, 2.0},
        {"two distinct corners", {{0, 0}, {2, 0}, {0, 0}}, 3, 0.0},
        {"no corners", {}, 0, 0.0},
    };
    for (const Case& c : cases)
    {
        Corners shape(c.corners);
        AcArray<AcGePoint2d> outline;
        shape.shape.getPolyline(outline);
        EXPECT_EQ(outline.length(), c.outlinePoints) << c.name;
        if (!outline.isEmpty())
        {
            EXPECT_EQ(outline.first(), outline.last()) << c.name;
        }
        EXPECT_NEAR(shape.shape.area(), c.area, 1e-12) << c.name;
        AcGePolyline2d polyline;
        shape.shape.getPolyline(polyline);
        EXPECT_EQ(polyline.numFitPoints(), c.outlinePoints) << c.name;
    }
}

TEST(VdRsCorridorShape, CodesAreFoundWithoutCase)
{
    VdRsCorridorShape shape;
    shape.addCode(L"pave");
    VdRsCorridorLink link;
    link.addCode(L"Верх");
    EXPECT_TRUE(shape.codeContains(L"PAVE"));
    EXPECT_FALSE(shape.codeContains(L"base"));
    EXPECT_TRUE(link.hasCode(L"ВЕРХ"));
    EXPECT_FALSE(link.hasCode(L"Низ"));
}

TEST(VdRsCorridorShape, LinksAndShapesFindTheirPointsByNumberWhenRead)
{
    VdRsAppliedSubassembly applied;
    addPoints(applied, {1, 2, 3, 10000});
    AcArray<CString> none;
    ASSERT_EQ(applied.addLink(1, 3, 7, none), 1);
    AcArray<int> corners;
    for (const int number : {1, 2, 3})
        corners.append(number);
    ASSERT_EQ(applied.addShape(corners, none), 1);

    // A link whose end is missing is filed with -1 there; it reads back as no point, not as
    // the point numbered 10000.
    VdRsCorridorLink* written = applied.links()[0];
    written->setEndPoint(nullptr);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Adesk::UInt32 version = 9;
    Adesk::Int32 start = 0;
    Adesk::Int32 end = 0;
    filer.readUInt32(&version);
    filer.readInt32(&start);
    filer.readInt32(&end);
    EXPECT_EQ(version, 0u);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, -1);
    filer.rewind();
    VdRsCorridorLink read;
    read.setOwnerAppliedSubassembly(&applied);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.startPoint(), applied.pointByNumber(1));
    EXPECT_EQ(read.endPoint(), nullptr);
    EXPECT_EQ(read.number(), 7);

    // A shape corner of a number the owner lacks reads as the point numbered 10000; one filed
    // empty stays empty.
    VdRsAppliedSubassembly other;
    addPoints(other, {1, 10000});
    VdRsCorridorShape* shape = applied.shapes()[0];
    shape->addPoint(static_cast<VdRsCorridorPoint*>(nullptr));
    shape->addCode(L"base");
    vdhost::DwgMemoryFiler shapeFiler;
    ASSERT_EQ(shape->dwgOutFields(&shapeFiler), Acad::eOk);
    shapeFiler.rewind();
    VdRsCorridorShape readShape;
    readShape.setOwnerAppliedSubassembly(&other);
    ASSERT_EQ(readShape.dwgInFields(&shapeFiler), Acad::eOk);
    ASSERT_EQ(readShape.points().length(), 4);
    EXPECT_EQ(readShape.points()[0], other.pointByNumber(1));
    EXPECT_EQ(readShape.points()[1], other.pointByNumber(10000));
    EXPECT_EQ(readShape.points()[2], other.pointByNumber(10000));
    EXPECT_EQ(readShape.points()[3], nullptr);
    EXPECT_EQ(readShape.number(), 0);
    EXPECT_TRUE(readShape.codeContains(L"base"));

    // Without an owning applied subassembly: no corners, codes and number kept.
    shapeFiler.rewind();
    VdRsCorridorShape loose;
    ASSERT_EQ(loose.dwgInFields(&shapeFiler), Acad::eOk);
    EXPECT_EQ(loose.points().length(), 0);
    EXPECT_EQ(loose.number(), 0);
    EXPECT_EQ(loose.codesCount(), 1);
}

TEST(VdRsCorridorShape, NewerVersionsAndDamagedStreamsChangeNothing)
{
    VdRsAppliedSubassembly applied;
    addPoints(applied, {1, 2, 3});
    AcArray<CString> codes;
    codes.append(L"top");
    applied.addLink(1, 2, 5, codes);
    AcArray<int> corners;
    for (const int number : {1, 2, 3})
        corners.append(number);
    applied.addShape(corners, codes);

    VdRsAppliedSubassembly target;
    addPoints(target, {1, 2, 3});
    target.addLink(2, 3, 9, AcArray<CString>());
    AcArray<int> two;
    for (const int number : {3, 2, 1})
        two.append(number);
    target.addShape(two, AcArray<CString>());
    EXPECT_GT(checkRefusedRecordReads(*applied.links()[0], *target.links()[0], "link"), 0);
    EXPECT_GT(checkRefusedRecordReads(*applied.shapes()[0], *target.shapes()[0], "shape"), 0);

    for (const bool isLink : {true, false})
    {
        vdhost::DwgMemoryFiler newer;
        newer.writeUInt32(1);
        newer.writeInt32(1);
        newer.rewind();
        if (isLink)
        {
            EXPECT_EQ(target.links()[0]->dwgInFields(&newer), Acad::eMakeMeProxy);
            EXPECT_EQ(target.links()[0]->number(), 9);
        }
        else
        {
            EXPECT_EQ(target.shapes()[0]->dwgInFields(&newer), Acad::eMakeMeProxy);
            EXPECT_EQ(target.shapes()[0]->points().length(), 3);
        }
    }
}
} // namespace
} // namespace vdRsCorridorShapeTest
