// Critical stations: their values, copies, owners, the station kept relative to the curve's
// plan element, and filing with its version ladder.

#include "VdDbAlignment.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "AbortRecorder.h"
#include "SuperElevationRoad.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdRsSuperElevationCriticalStationTest
{
namespace
{
using Station = VdRsSuperElevationCriticalStation;

// A record with every value different: grades 0.01 .. 0.08 (the shoulders negative), widths
// 1.5 .. 8.5, smoothing 12.5, type 7, direction -1.
void fill(Station& s)
{
    // The grades, widths and smoothing here must agree with kFilled, which the tests compare
    // against. Distinct values make two swapped fields visible.
    s.setGradeLaneInsideLeft(0.01);
    s.setGradeLaneOutsideLeft(0.02);
    s.setGradeLaneInsideRight(0.03);
    s.setGradeLaneOutsideRight(0.04);
    s.setGradeShoulderInsideLeft(-0.05);
    s.setGradeShoulderOutsideLeft(-0.06);
    s.setGradeShoulderInsideRight(-0.07);
    s.setGradeShoulderOutsideRight(-0.08);
    s.setWidthLaneInsideLeft(1.5);
    s.setWidthLaneOutsideLeft(2.5);
    s.setWidthLaneInsideRight(3.5);
    s.setWidthLaneOutsideRight(4.5);
    s.setWidthShoulderInsideLeft(5.5);
    s.setWidthShoulderOutsideLeft(6.5);
    s.setWidthShoulderInsideRight(7.5);
    s.setWidthShoulderOutsideRight(8.5);
    s.setSmoothCurveLength(12.5);
    s.setStationType(Station::kStationFullStart);
    s.setDirection(-1);
    // The station follows the type because, for a record on a curve with a plan element, the type
    // decides whether the start or the end of the element is subtracted. Setting the type
    // afterwards would shift the station.
    s.setStation(42.25);
}

// The values in filing order: the eight grades, the eight widths, smoothing.
std::vector<double> values(const Station& s)
{
    // Seventeen values. Station, type and direction are left out, so tests check them separately.
    // The filing test walks the stream in this order, so a reordering here must match kFilled and
    // the filer.
    return {s.gradeLaneInsideLeft(),      s.gradeLaneOutsideLeft(),      s.gradeLaneInsideRight(),
            s.gradeLaneOutsideRight(),    s.gradeShoulderInsideLeft(),   s.gradeShoulderOutsideLeft(),
            s.gradeShoulderInsideRight(), s.gradeShoulderOutsideRight(), s.widthLaneInsideLeft(),
            s.widthLaneOutsideLeft(),     s.widthLaneInsideRight(),      s.widthLaneOutsideRight(),
            s.widthShoulderInsideLeft(),  s.widthShoulderOutsideLeft(),  s.widthShoulderInsideRight(),
            s.widthShoulderOutsideRight(), s.smoothCurveLength()};
}

// Compared exactly, since the record must hand back the same doubles without rounding or unit
// conversion.
const std::vector<double> kFilled{0.01, 0.02, 0.03, 0.04, -0.05, -0.06, -0.07, -0.08, 1.5,
                                  2.5,  3.5,  4.5,  5.5,  6.5,   7.5,   8.5,   12.5};

TEST(VdRsSuperElevationCriticalStation, StartsEmptyAndKeepsWhatIsSetUnchanged)
{
    const Station fresh;
    EXPECT_EQ(values(fresh), std::vector<double>(17, 0.0));
    EXPECT_EQ(fresh.station(), 0.0);
    EXPECT_EQ(fresh.stationType(), Station::kStationUser);
    EXPECT_EQ(fresh.direction(), 0);
    EXPECT_EQ(fresh.superElevationCurve(), nullptr);
    EXPECT_EQ(fresh.ownerDbObject(), nullptr);

    Station s;
    fill(s);
    EXPECT_EQ(values(s), kFilled);
    EXPECT_EQ(s.station(), 42.25);
    EXPECT_EQ(s.stationType(), Station::kStationFullStart);
    EXPECT_EQ(s.direction(), -1);
}

// The assigned record starts with another curve and owner, which shows that assignment replaces
// both pointers and does not merely fill empty ones.
TEST(VdRsSuperElevationCriticalStation, CopiesTakeTheCurveAndTheOwner)
{
    AcDbXrecord ownerA;
    AcDbXrecord ownerB;
    VdRsSuperElevationCurve curveA;
    VdRsSuperElevationCurve curveB;
    Station source(&curveA, &ownerA);
    fill(source);

    const Station copy(source);
    Station assigned(&curveB, &ownerB);
    assigned = source;
    // The casts give both list elements one type; a braced list of a const and a non-const pointer
    // would not compile in a range-based for.
    for (const Station* s : {static_cast<const Station*>(&copy), static_cast<const Station*>(&assigned)})
    {
        EXPECT_EQ(s->ownerDbObject(), &ownerA);
        EXPECT_EQ(s->superElevationCurve(), &curveA);
        EXPECT_EQ(values(*s), kFilled);
        EXPECT_EQ(s->station(), 42.25);
        EXPECT_EQ(s->stationType(), Station::kStationFullStart);
        EXPECT_EQ(s->direction(), -1);
    }
}

// The running message count shows which calls were refused: none for the read, one for each of the
// two setters on an owner open for read, one for the getter on a closed owner, and none without an
// owner.
TEST(VdRsSuperElevationCriticalStation, ChecksAccessOnItsOwnerOnly)
{
    AcDbDatabase db;
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();

    // Created after the setup, so the counts start at zero for the calls under test.
    AbortRecorder aborts;
    {
        AcDbObjectPointer<AcDbXrecord> read(id, AcDb::kForRead);
        Station s(nullptr, read.object());
        EXPECT_EQ(s.widthLaneInsideLeft(), 0.0);
        EXPECT_TRUE(aborts.messages().empty());
        // Open for read is enough for the getter above but not for a setter.
        s.setWidthLaneInsideLeft(3.0);
        EXPECT_EQ(aborts.messages().size(), 1u);
        s.setStation(5.0);
        EXPECT_EQ(aborts.messages().size(), 2u);
    }
    // A closed owner refuses reading too; a record without owner is never refused.
    Station closed(nullptr, record);
    // The result is dropped on purpose; the call is made for its access check.
    closed.gradeLaneInsideLeft();
    EXPECT_EQ(aborts.messages().size(), 3u);
    Station free;
    // Runs all twenty setters, yet the count stays at 3.
    fill(free);
    EXPECT_EQ(aborts.messages().size(), 3u);
}

// Loads the module for the test that builds a real VdDbAlignment; the plain TEST cases here run
// without it.
class CriticalStationOnPlanTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// Gives the stored value, which station() hides because it adds the element's start or end back.
// It relies on the filing order: the version first, then the station.
double filedStation(const Station& s)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(s.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Adesk::UInt32 version = 0;
    double stored = 0.0;
    filer.readUInt32(&version);
    filer.readDouble(&stored);
    return stored;
}

// The record stores an offset from the element's start or end, chosen by the type, and station()
// adds the current reference back. The test changes the plan, the type and the curve number in
// turn and compares the filed offset with the answered station.
TEST_F(CriticalStationOnPlanTest, KeepsItsStationRelativeToTheCurvesElement)
{
    auto* alignment = new VdDbAlignment;
    superElevationRoad::build(alignment->plan(), 120.0);
    {
        VdRsSuperElevation container(alignment);
        auto* curve = new VdRsSuperElevationCurve;
        curve->setAlignCurveNumber(2);
        // Joining the container of this alignment is what lets the curve number 2 lead to an
        // element of the plan.
        container.append(curve);

        // The first curve element starts at 120 and ends at 220.
        Station s(curve);
        s.setStationType(Station::kStationPlanarStart);
        // Stored as 150 - 120 = 30.
        s.setStation(150.0);
        EXPECT_DOUBLE_EQ(filedStation(s), 30.0);
        EXPECT_DOUBLE_EQ(s.station(), 150.0);

        // The element moves 10 further along: the control point moves with it.
        superElevationRoad::build(alignment->plan(), 130.0);
        // The reference is looked up at each call: 130 + 30 = 160, with no call on the record
        // itself.
        EXPECT_DOUBLE_EQ(s.station(), 160.0);
        EXPECT_DOUBLE_EQ(filedStation(s), 30.0);

        // An end type refers the same stored value to the element's end (230).
        s.setStationType(Station::kStationRunoffEnd);
        // Changing the type does not convert the stored 30, so the station jumps to 230 + 30 =
        // 260.
        EXPECT_DOUBLE_EQ(s.station(), 260.0);
        // A station before the element's end gives a negative offset: 225 - 230 = -5.
        s.setStation(225.0);
        EXPECT_DOUBLE_EQ(filedStation(s), -5.0);

        // Without a reference the stored value is the station: curve number -1, an element
        // gone from the plan, no curve at all.
        for (const int number : {-1, 9})
        {
            // Each pass switches the reference off and on around the stored value. Set without a
            // reference, 225 is stored as is, and with element 2 back it reads 230 + 225 = 455.
            // Set with the reference, 225 is stored as -5, and that bare offset is answered once
            // the reference is gone.
            curve->setAlignCurveNumber(number);
            s.setStation(225.0);
            EXPECT_DOUBLE_EQ(filedStation(s), 225.0) << number;
            curve->setAlignCurveNumber(2);
            EXPECT_DOUBLE_EQ(s.station(), 455.0) << number;
            s.setStation(225.0);
            curve->setAlignCurveNumber(number);
            EXPECT_DOUBLE_EQ(s.station(), -5.0) << number;
        }
        Station alone;
        // Even an end type changes nothing without a curve.
        alone.setStationType(Station::kStationRunoffEnd);
        alone.setStation(333.5);
        EXPECT_EQ(alone.station(), 333.5);
        EXPECT_EQ(filedStation(alone), 333.5);
    }
    // Comes after the inner block, so the container and the record that refer to the alignment are
    // destroyed first.
    delete alignment;
}

// Reads the stream by hand before reading it through the class. A round trip alone would still
// pass if writer and reader changed their order together, and existing records would then be
// misread.
TEST(VdRsSuperElevationCriticalStation, FilesItsFieldsInOrderAndReadsThemBack)
{
    Station source;
    fill(source);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);

    // The stream item by item.
    filer.rewind();
    Adesk::UInt32 version = 0;
    double station = 0.0;
    ASSERT_EQ(filer.readUInt32(&version), Acad::eOk);
    EXPECT_EQ(version, 1u);
    filer.readDouble(&station);
    // The source has no curve, so the filed offset equals the station.
    EXPECT_EQ(station, 42.25);
    for (const double expected : kFilled)
    {
        double value = 0.0;
        ASSERT_EQ(filer.readDouble(&value), Acad::eOk);
        EXPECT_EQ(value, expected);
    }
    Adesk::UInt32 type = 0;
    Adesk::Int32 direction = 0;
    filer.readUInt32(&type);
    filer.readInt32(&direction);
    // The type is filed as its number, so the enumerator values belong to the format and must not
    // be renumbered.
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(direction, -1);
    EXPECT_TRUE(filer.atEnd());

    filer.rewind();
    Station back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(values(back), kFilled);
    EXPECT_EQ(back.station(), 42.25);
    EXPECT_EQ(back.stationType(), Station::kStationFullStart);
    EXPECT_EQ(back.direction(), -1);
}

// Reading must be all or nothing: the fields can be taken over only after the last read has
// succeeded.
TEST(VdRsSuperElevationCriticalStation, OtherVersionsAndShortStreamsLeaveTheRecordAsItWas)
{
    Station original;
    fill(original);
    vdhost::DwgMemoryFiler full;
    // Differs from the original in a width and the type, so values taken from a cut stream would
    // show.
    Station other;
    other.setWidthLaneInsideLeft(99.0);
    other.setStationType(Station::kStationAlignmentEnd);
    ASSERT_EQ(other.dwgOutFields(&full), Acad::eOk);

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Acad::ErrorStatus status;
    };
    std::vector<Case> cases;
    // Version 0 is accepted without taking anything over, and version 2 is refused with
    // eMakeMeProxy.
    for (const auto& [version, status] :
         std::vector<std::pair<Adesk::UInt32, Acad::ErrorStatus>>{{0, Acad::eOk}, {2, Acad::eMakeMeProxy}})
    {
        vdhost::DwgMemoryFiler v;
        v.writeUInt32(version);
        // The station and the seventeen values, followed by a type and a direction as in version
        // 1, so a reader that ignored the version would find plausible data and overwrite the
        // record.
        for (int i = 0; i < 18; ++i)
            v.writeDouble(99.0);
        v.writeUInt32(3);
        v.writeInt32(1);
        cases.push_back({version == 0 ? "version 0" : "version 2", v.bytes(), status});
    }
    // Cut after the version, in the middle of the values, before the direction.
    const std::vector<std::uint8_t>& bytes = full.bytes();
    // The filer spends 5 bytes on a 32-bit item and 9 on a double. So 5 keeps the version alone, 5
    // + 9 * 4 = 41 adds the station and three grades, and dropping the last 5 loses just the
    // direction.
    for (const size_t keep : {size_t(5), size_t(5 + 9 * 4), bytes.size() - 5})
        cases.push_back({"short", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + keep), Acad::eEndOfFile});
    // Here even the version cannot be read.
    cases.push_back({"empty", {}, Acad::eEndOfFile});

    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(c.bytes);
        // Starts as a full copy of the original, so a field that was reset to its default shows up
        // as well as one that was overwritten.
        Station kept(original);
        EXPECT_EQ(kept.dwgInFields(&filer), c.status) << c.what << " " << c.bytes.size();
        EXPECT_EQ(values(kept), kFilled) << c.what;
        EXPECT_EQ(kept.station(), 42.25) << c.what;
        EXPECT_EQ(kept.stationType(), Station::kStationFullStart) << c.what;
        EXPECT_EQ(kept.direction(), -1) << c.what;
    }
}
} // namespace
} // namespace vdRsSuperElevationCriticalStationTest
