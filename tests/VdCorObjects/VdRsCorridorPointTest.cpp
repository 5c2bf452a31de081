// Section points: codes compared without letter case when searched but with it when points
// are compared, and the drawing record (round trip, a newer version, damaged streams).

#include "VdRsCorridorPoint.h"

#include "CorridorCodes.h"
#include "RefusedReads.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

namespace vdRsCorridorPointTest
{
namespace
{
using corridorCodes::codes;

// A point as a subassembly result makes it: numbered through the applied subassembly, which
// the tests stand in for by a derived class.
class NumberedPoint : public VdRsCorridorPoint
{
public:
    explicit NumberedPoint(long number) { setNumber(number); }
};

TEST(VdRsCorridorPoint, CodesAreFoundWithoutCaseButComparedWithIt)
{
    NumberedPoint point(3);
    point.set(-3.5, 0.25, 120.0);
    point.setCodes(codes({L"edge", L"Бровка"}));
    EXPECT_TRUE(point.hasCode(L"EDGE"));
    EXPECT_TRUE(point.hasCode(L"бРОВКА"));
    EXPECT_FALSE(point.hasCode(L"crown"));

    NumberedPoint other(3);
    other.set(-3.5, 0.25, 120.0);
    other.setCodes(codes({L"edge", L"Бровка"}));
    EXPECT_TRUE(point.isEqualTo(other));
    other.setCodes(codes({L"Edge", L"Бровка"}));
    EXPECT_FALSE(point.isEqualTo(other));
    other.setCodes(codes({L"edge"}));
    EXPECT_FALSE(point.isEqualTo(other));
    other.setCodes(codes({L"edge", L"Бровка"}));
    other.setUseToConnect(1);
    EXPECT_FALSE(point.isEqualTo(other));

    point.move(AcGeVector2d(1.0, -0.5));
    EXPECT_EQ(point.asPoint3d(), AcGePoint3d(-2.5, -0.25, 120.0));
}

TEST(VdRsCorridorPoint, DrawingRecordRoundTripsAndRefusesNewerVersionsAndDamage)
{
    NumberedPoint written(12);
    written.set(1234567.125, -0.5, 98.75);
    written.setCodes(codes({L"ETW", L"Ось"}));
    written.setUseToConnect(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsCorridorPoint read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(read.isEqualTo(written));

    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(1);
    newer.writeDouble(5.0);
    newer.rewind();
    NumberedPoint kept(4);
    kept.set(1.0, 2.0);
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(kept.asPoint2d(), AcGePoint2d(1.0, 2.0));
    EXPECT_EQ(kept.number(), 4);

    EXPECT_GT(checkRefusedRecordReads<VdRsCorridorPoint>(written, kept, "section point"), 0);

    // A code count larger than the stream holds is refused before anything is allocated.
    vdhost::DwgMemoryFiler huge;
    huge.writeUInt32(0);
    for (int i = 0; i < 3; ++i)
        huge.writeDouble(0.0);
    huge.writeInt32(0x7FFFFFFF);
    huge.writeString(L"one");
    huge.rewind();
    EXPECT_NE(kept.dwgInFields(&huge), Acad::eOk);
    EXPECT_EQ(kept.codesCount(), 0);
}
} // namespace
} // namespace vdRsCorridorPointTest
