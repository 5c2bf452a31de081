// The street vertex: widths summed per side, the per-offset lists and their remove rule, the
// plan point, the offset point, and the full and short records.

#include "VdRsStreetVertex.h"

#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace vdRsStreetVertexTest
{
namespace
{
// Widths left (0, 3.5, 1.5) and right (0, 3, 2).
VdRsStreetVertex threeOffsets()
{
    // The arguments are left, then right. Entry 0 has no width; each later entry is the distance
    // outward from the offset before it, not from the middle of the street.
    VdRsStreetVertex vertex;
    vertex.appendWidth(0.0, 0.0);
    vertex.appendWidth(3.5, 3.0);
    vertex.appendWidth(1.5, 2.0);
    return vertex;
}

TEST(VdRsStreetVertex, WidthsAreSummedOutwardOnTheirSide)
{
    const VdRsStreetVertex vertex = threeOffsets();
    struct Case
    {
        int offset;
        int side;
        double width;
    };
    // The offset counts by magnitude and the widths up to it are added: left 0 + 3.5 + 1.5 = 5,
    // right 0 + 3 + 2 = 5. Both sides agree at offset 2, so offset 1 (3.5 against 3) tells them
    // apart. Side 0 is taken as the right, and an offset past the list answers -1.
    const Case cases[] = {{2, 1, 5.0}, {-2, 1, 5.0}, {2, -1, 5.0}, {1, -1, 3.0}, {1, 1, 3.5}, {0, 1, 0.0},
                          {0, -1, 0.0}, {3, 1, -1.0}, {3, -1, -1.0}, {1, 0, 3.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vertex.getWidth(c.offset, c.side), c.width) << c.offset << " " << c.side;
    // The relative width is the single entry without the sum, 1.5 where getWidth gives 5.
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(2, 1), 1.5);
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(2, -1), 2.0);
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(3, 1), -1.0);
    EXPECT_EQ(vertex.WidthNum(), 3);
}

TEST(VdRsStreetVertex, SingleWidthSidesAreTheGripEditorsAndBadIndicesChangeNothing)
{
    VdRsStreetVertex vertex = threeOffsets();
    vertex.setWidthSingleAt(2, -1, 4.0); // -1 is the left side here
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(2, 1), 4.0);
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(2, -1), 2.0);
    // A negative offset again counts by magnitude, and side 1 means the right here, the reverse of
    // getWidth. Passing a side from one method to the other unchanged would edit the opposite
    // side.
    vertex.setWidthSingleAt(-2, 1, 7.0);
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(2, -1), 7.0);
    // Index 3 is one past the last entry. Setting there must neither append an entry nor fall back
    // to the last one, unlike removal.
    vertex.setWidthAt(3, 9.0, 9.0);
    vertex.setWidthSingleAt(5, 1, 9.0);
    EXPECT_EQ(vertex.WidthNum(), 3);
    // The left sum after the edits is 0 + 3.5 + 4 = 7.5, which also shows that the ignored 9.0
    // went nowhere.
    EXPECT_DOUBLE_EQ(vertex.getWidth(2, 1), 7.5);
}

TEST(VdRsStreetVertex, RemovingPastTheEndRemovesTheLastEntry)
{
    VdRsStreetVertex vertex = threeOffsets();
    vertex.removeWidthAt(7);
    EXPECT_EQ(vertex.WidthNum(), 2);
    // Entries 0 and 1 remain, so the entry taken was the last one, index 2.
    EXPECT_DOUBLE_EQ(vertex.getWidth(1, 1), 3.5);
    vertex.appendWidth(1.0, 1.0);
    // The left widths are 0, 3.5, 1 before this call and 0, 1 after it.
    vertex.removeWidthAt(-1); // by magnitude: offset 1 goes, offset 2 moves down
    EXPECT_EQ(vertex.WidthNum(), 2);
    EXPECT_DOUBLE_EQ(vertex.getWidthRelative(1, 1), 1.0);

    for (int t : {10, 20, 30})
        vertex.appendThickness(t);
    // Leaves 10 and 30, so 30 is now at index 1. Reading past the end answers 0 and setting there
    // is ignored, which a caller cannot tell apart from a stored 0 without ThicknessNum.
    vertex.removeThicknessAt(1);
    EXPECT_EQ(vertex.ThicknessNum(), 2);
    EXPECT_EQ(vertex.getThickness(1), 30);
    EXPECT_EQ(vertex.getThickness(5), 0);
    vertex.setThicknessAt(5, 99);
    EXPECT_EQ(vertex.ThicknessNum(), 2);
}

TEST(VdRsStreetVertex, PointIsPlanAndTheOffsetPointTakesTheDistanceByMagnitude)
{
    VdRsStreetVertex vertex;
    // The height of 5 is dropped when the point is read back, as the vertex is a plan point.
    vertex.setVertex(AcGePoint3d(1.0, 2.0, 5.0));
    EXPECT_EQ(vertex.getVertex(), AcGePoint3d(1.0, 2.0, 0.0));
    // The direction is flattened before it is scaled to length 1: (0, 3, 4) becomes (0, 1), and 2
    // of it added to (1, 2) gives (1, 4). Scaling in space first would divide by 5 and give y =
    // 3.2.
    const AcGePoint3d plus = vertex.getVertexOffset(AcGeVector3d(0.0, 3.0, 4.0), 2.0);
    // The sign of the distance does not turn the offset round. To reach the other side of the
    // street a caller has to reverse the direction vector.
    const AcGePoint3d minus = vertex.getVertexOffset(AcGeVector3d(0.0, 3.0, 4.0), -2.0);
    EXPECT_TRUE(plus.isEqualTo(AcGePoint3d(1.0, 4.0, 0.0)));
    EXPECT_TRUE(minus.isEqualTo(plus));
    // No plan direction: the vertex itself.
    EXPECT_EQ(vertex.getVertexOffset(AcGeVector3d(0.0, 0.0, 1.0), 2.0), AcGePoint3d(1.0, 2.0, 0.0));
    EXPECT_EQ(vertex.getVertexOffset(AcGeVector3d(0.0, 0.0, 0.0), 2.0), AcGePoint3d(1.0, 2.0, 0.0));
    EXPECT_EQ(vertex.getVertexOffset(AcGeVector3d(1.0, 0.0, 0.0), 0.0), AcGePoint3d(1.0, 2.0, 0.0));
}

TEST(VdRsStreetVertex, CloneIsAFreePlanCopy)
{
    VdRsStreetVertex vertex = threeOffsets();
    vertex.setVertex(AcGePoint3d(4.0, 5.0, 0.0));
    vertex.setRadius(6.0);
    vertex.setJoinType(VdRsStreetVertex::kRoundJoin);
    vertex.appendThickness(30);
    vertex.appendLineType(AcDbObjectId::kNull);
    vertex.appendScale(2.5);
    vertex.setSectionIndex(3);
    // The caller owns the returned object and deletes it. The checks in between are EXPECT_ ones,
    // which do not leave the test early, so the delete is reached when one of them fails.
    VdRsStreetVertex* copy = vertex.clone();
    EXPECT_EQ(copy->ownerDbObject(), nullptr);
    EXPECT_EQ(copy->getVertex(), AcGePoint3d(4.0, 5.0, 0.0));
    EXPECT_DOUBLE_EQ(copy->getRadius(), 6.0);
    EXPECT_EQ(copy->getJoinType(), VdRsStreetVertex::kRoundJoin);
    // The right side of the copied list: 0 + 3 + 2.
    EXPECT_DOUBLE_EQ(copy->getWidth(2, -1), 5.0);
    EXPECT_EQ(copy->getThickness(0), 30);
    EXPECT_DOUBLE_EQ(copy->getScale(0), 2.5);
    EXPECT_EQ(copy->getSectionIndex(), 3);
    delete copy;
}

// A populated vertex: every member set apart from its default.
VdRsStreetVertex populated()
{
    VdRsStreetVertex vertex = threeOffsets();
    vertex.setVertex(AcGePoint3d(100.25, -7.5, 0.0));
    vertex.setRadius(12.5);
    vertex.setJoinType(VdRsStreetVertex::kRoundJoin);
    // The first value is negative on purpose: thicknesses are stored as unsigned numbers, and -1
    // has to come back as -1.
    for (int t : {-1, 30, 50})
        vertex.appendThickness(t);
    for (int i = 0; i < 3; ++i)
    {
        vertex.appendLineType(AcDbObjectId::kNull);
        // Gives the scales 0.5, 1.5 and 2.5, all different, so a list read in the wrong order is
        // noticed.
        vertex.appendScale(0.5 + i);
    }
    return vertex;
}

// Compares two vertices exactly through their getters. Each list has its length checked first
// because the loops index both lists by the length of the first; linetypes are compared by number.
void expectSame(const VdRsStreetVertex& a, const VdRsStreetVertex& b)
{
    EXPECT_EQ(a.getVertex(), b.getVertex());
    EXPECT_EQ(a.getRadius(), b.getRadius());
    EXPECT_EQ(a.getJoinType(), b.getJoinType());
    ASSERT_EQ(a.WidthNum(), b.WidthNum());
    for (int i = 0; i < a.WidthNum(); ++i)
    {
        // Relative widths are used so that a wrong entry is reported at its own index and not
        // carried into all the sums after it.
        EXPECT_EQ(a.getWidthRelative(i, 1), b.getWidthRelative(i, 1));
        EXPECT_EQ(a.getWidthRelative(i, -1), b.getWidthRelative(i, -1));
    }
    ASSERT_EQ(a.ThicknessNum(), b.ThicknessNum());
    for (int i = 0; i < a.ThicknessNum(); ++i)
        EXPECT_EQ(a.getThickness(i), b.getThickness(i));
    ASSERT_EQ(a.ScaleCount(), b.ScaleCount());
    for (int i = 0; i < a.ScaleCount(); ++i)
        EXPECT_EQ(a.getScale(i), b.getScale(i));
    ASSERT_EQ(a.LineTypeCount(), b.LineTypeCount());
    EXPECT_EQ(a.getSectionIndex(), b.getSectionIndex());
}

TEST(VdRsStreetVertex, TheFullRecordReadsBackEveryMember)
{
    const VdRsStreetVertex source = populated();
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the position at the end of the stream, so it goes back to the start before
    // reading.
    filer.rewind();
    VdRsStreetVertex read;
    ASSERT_EQ(read.dwgInFieldsVer1(&filer), Acad::eOk);
    expectSame(read, source);
    EXPECT_EQ(read.getThickness(0), -1); // a lineweight code below 0 survives its unsigned item
    // The reader must consume exactly what the writer produced. An item left over would be taken
    // as the start of whatever follows the vertex in a longer record.
    EXPECT_TRUE(filer.atEnd());
}

TEST(VdRsStreetVertex, TheShortRecordGivesEveryThicknessAContinuousLinetypeAndScaleOne)
{
    vdhost::DwgMemoryFiler filer;
    // The short record in order: point, radius, join type, number of widths, the left widths, the
    // right widths, number of thicknesses, the thicknesses, section index.
    filer.writePoint3d(AcGePoint3d(1.0, 2.0, 0.0));
    filer.writeDouble(4.0);
    filer.writeUInt32(1);
    filer.writeUInt32(2);
    // All left widths come before all right ones, so these four are left 0, 3 and right 0, 2 and
    // not two pairs. Read as pairs, the left width at offset 1 would be 0 instead of 3.
    for (double w : {0.0, 3.0, 0.0, 2.0})
        filer.writeDouble(w);
    filer.writeUInt32(3);
    for (Adesk::UInt32 t : {0u, 25u, 35u})
        filer.writeUInt32(t);
    // The section index goes through an unsigned item; all bits set reads back as -1.
    filer.writeUInt32(0xFFFFFFFFu);
    filer.rewind();
    VdRsStreetVertex read;
    ASSERT_EQ(read.dwgInFieldsVer0(&filer), Acad::eOk);
    EXPECT_EQ(read.WidthNum(), 2);
    EXPECT_DOUBLE_EQ(read.getWidth(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(read.getWidth(1, -1), 2.0);
    EXPECT_EQ(read.getSectionIndex(), -1);
    // The record holds neither linetypes nor scales, so the reader has to add one of each per
    // thickness. Without them the three lists would differ in length.
    ASSERT_EQ(read.LineTypeCount(), 3);
    ASSERT_EQ(read.ScaleCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(read.getLineType(i).isNull());
        EXPECT_DOUBLE_EQ(read.getScale(i), 1.0);
    }
}

TEST(VdRsStreetVertex, ARecordCutAnywhereOrWithAHugeCountChangesNothing)
{
    vdhost::DwgMemoryFiler filer;
    populated().dwgOutFields(&filer);
    const std::vector<std::uint8_t> whole = filer.bytes();
    // Its point and number of widths differ from the populated record, so even a partly applied
    // read would show.
    VdRsStreetVertex untouched;
    untouched.setVertex(AcGePoint3d(9.0, 9.0, 0.0));
    untouched.appendWidth(0.0, 0.0);
    for (size_t cut = 0; cut < whole.size(); cut += 3)
    {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
        // A fresh copy for each cut keeps one failure from hiding or causing another.
        VdRsStreetVertex read = untouched;
        EXPECT_NE(read.dwgInFieldsVer1(&damaged), Acad::eOk) << cut;
        expectSame(read, untouched);
    }
    vdhost::DwgMemoryFiler huge;
    huge.writePoint3d(AcGePoint3d::kOrigin);
    huge.writeDouble(0.0);
    huge.writeUInt32(0);
    // This is the number of widths, with no bytes after it. The stream can tell that nothing is
    // left, so the count is refused with a filer error before any width is read.
    huge.writeUInt32(0x7FFFFFFFu);
    huge.rewind();
    VdRsStreetVertex read = untouched;
    EXPECT_EQ(read.dwgInFieldsVer0(&huge), Acad::eFilerError);
    expectSame(read, untouched);
}

// A memory stream whose reads are counted; past `limit` reads it throws, so a reader that runs
// a count out after its stream has failed ends at once instead of after billions of reads.
class CountingFiler : public vdhost::DwgMemoryFiler
{
public:
    // The records below need only a handful of counted reads, so 1000 is far above a proper
    // refusal and far below the 4294967295 of the huge count.
    static constexpr int limit = 1000;
    int reads = 0;

    // The three overrides cover the item kinds that follow a count: doubles for widths and scales,
    // unsigned numbers for thicknesses, and pointer ids for linetypes. A list read with another
    // kind of item would need its own override to be bounded.
    Acad::ErrorStatus readDouble(double* value) override
    {
        count();
        return DwgMemoryFiler::readDouble(value);
    }
    Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override
    {
        count();
        return DwgMemoryFiler::readUInt32(value);
    }
    Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override
    {
        count();
        return DwgMemoryFiler::readHardPointerId(id);
    }

private:
    void count()
    {
        // Counts before the base class reads, so failed reads are included. Read 1000 still passes
        // and read 1001 throws.
        if (++reads > limit)
            throw std::runtime_error("the reader ran on past its failed stream");
    }
};

// A count followed by a damaged item: the stream cannot tell its end (the damaged item hides
// it), so the count cannot be checked against what is left; the reads then bound it, and the
// record is refused with the vertex unchanged. One case per count of the full record, and the
// short record's thicknesses (whose linetypes and scales follow from them, not from the stream).
TEST(VdRsStreetVertex, AHugeCountBeforeADamagedItemEndsAtTheFirstFailedRead)
{
    // The fields stand in the order their counts have in the full record. The building code below
    // relies on it to stop at the right place.
    enum Field
    {
        kWidths,
        kThicknesses,
        kLineTypes,
        kScales
    };
    struct Case
    {
        const char* what;
        Field huge;
        bool full;
    };
    const Case cases[] = {
        {"widths", kWidths, true},
        {"thicknesses", kThicknesses, true},
        {"linetypes", kLineTypes, true},
        {"scales", kScales, true},
        {"thicknesses of the short record", kThicknesses, false},
    };
    const VdRsStreetVertex untouched = populated();
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler writer;
        writer.writePoint3d(AcGePoint3d(1.0, 2.0, 0.0));
        writer.writeDouble(4.0);
        writer.writeUInt32(0);
        // Writes either the proper count or the huge one and answers whether the record may go on.
        // After a huge count nothing else is written but the damaged byte. For kLineTypes that
        // gives one width pair, one thickness, the section index, then the huge count.
        const auto countOrHuge = [&](Field field, Adesk::UInt32 count)
        {
            writer.writeUInt32(c.huge == field ? 0xFFFFFFFFu : count);
            return c.huge != field;
        };
        bool whole = countOrHuge(kWidths, 1);
        if (whole)
        {
            writer.writeDouble(3.0);
            writer.writeDouble(2.0);
            whole = countOrHuge(kThicknesses, 1);
        }
        if (whole)
        {
            writer.writeUInt32(25);
            writer.writeUInt32(0xFFFFFFFFu); // no section
            whole = countOrHuge(kLineTypes, 0);
        }
        if (whole)
            countOrHuge(kScales, 0);
        std::vector<std::uint8_t> bytes = writer.bytes();
        bytes.push_back(0xEE); // no item starts with this byte
        CountingFiler damaged;
        damaged.setBytes(bytes);
        VdRsStreetVertex read = untouched;
        // Starts as eOk so that a reader that throws, and so assigns nothing, fails the status
        // check as well.
        Acad::ErrorStatus es = Acad::eOk;
        EXPECT_NO_THROW(es = c.full ? read.dwgInFieldsVer1(&damaged) : read.dwgInFieldsVer0(&damaged)) << c.what;
        EXPECT_NE(es, Acad::eOk) << c.what;
        expectSame(read, untouched);
    }
}

// A record of impossible numbers (a coordinate or width that is no finite number, a negative
// radius) is refused as a street refuses such a vertex, and the vertex keeps what it had.
TEST(VdRsStreetVertex, ARecordOfImpossibleNumbersIsRefusedAndChangesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        // A plain function pointer, which a lambda can become only if it captures nothing. The NaN
        // and the infinity are therefore passed in as arguments.
        void (*spoil)(VdRsStreetVertex&, double, double);
    };
    const Case cases[] = {
        {"x is NaN", [](VdRsStreetVertex& v, double n, double) { v.setVertex(AcGePoint3d(n, 1.0, 0.0)); }},
        {"y is infinite", [](VdRsStreetVertex& v, double, double i) { v.setVertex(AcGePoint3d(1.0, -i, 0.0)); }},
        {"the radius is negative", [](VdRsStreetVertex& v, double, double) { v.setRadius(-0.5); }},
        {"the radius is NaN", [](VdRsStreetVertex& v, double n, double) { v.setRadius(n); }},
        {"a left width is NaN", [](VdRsStreetVertex& v, double n, double) { v.setWidthAt(2, n, 2.0); }},
        {"a right width is infinite", [](VdRsStreetVertex& v, double, double i) { v.setWidthAt(1, 3.5, i); }},
    };
    const VdRsStreetVertex untouched = populated();
    // Shows that the base vertex is accepted, so each refusal below comes from the one value that
    // was spoilt.
    EXPECT_TRUE(untouched.isSound());
    for (const Case& c : cases)
    {
        VdRsStreetVertex spoilt = populated();
        c.spoil(spoilt, nan, inf);
        EXPECT_FALSE(spoilt.isSound()) << c.what;
        // Both readers are given the output of the full writer. The short record has the same
        // layout up to the section index, so the short reader meets the same bad value and leaves
        // the rest unread.
        for (bool full : {false, true})
        {
            vdhost::DwgMemoryFiler filer;
            // Writing does not refuse an unsound vertex; the check is made on reading, which is
            // how such a record can be produced here.
            ASSERT_EQ(spoilt.dwgOutFields(&filer), Acad::eOk);
            filer.rewind();
            VdRsStreetVertex read = untouched;
            const Acad::ErrorStatus es = full ? read.dwgInFieldsVer1(&filer) : read.dwgInFieldsVer0(&filer);
            // The stream itself is intact, so the answer is eInvalidInput and not a filer error:
            // all items were readable and their values were refused.
            EXPECT_EQ(es, Acad::eInvalidInput) << c.what;
            expectSame(read, untouched);
        }
    }
}
} // namespace
} // namespace vdRsStreetVertexTest
