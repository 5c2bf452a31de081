// The plan street's data: named offsets and couplings, colours, vertices, copies, the
// transformation, and its record: every version read back, colours reduced to index colours,
// newer versions and damaged records refused with the street unchanged.

#include "StreetTestData.h"
#include "VdDbStreet.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vdDbStreetTest
{
namespace
{
class VdDbStreetTest : public vdcvtest::ModuleLoaded
{
};

using vdcvtest::fill;

std::vector<std::uint8_t> filed(const VdDbStreet& street)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(street.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

void setNames(CStringArray& result, std::initializer_list<const wchar_t*> texts)
{
    result.RemoveAll();
    for (const wchar_t* text : texts)
        result.Add(text);
}

TEST_F(VdDbStreetTest, NamedOffsetsCompareIgnoringCaseAndAnswerTheLastForMisses)
{
    VdDbStreet street;
    {
        CStringArray list;
        setNames(list, {L"Ось", L"Проезд", L"Тротуар"});
        street.setOffsetNames(list);
    }
    EXPECT_EQ(street.getIndexOffsetByName(L"ПРОЕЗД"), 1);
    EXPECT_EQ(street.getIndexOffsetByName(L"Газон"), 2);
    EXPECT_EQ(street.hasName(L"Газон"), 0);
    EXPECT_EQ(street.hasName(L"тротуар"), 1);
    EXPECT_STREQ(street.getNameOffset(-1), L"Проезд");
    EXPECT_STREQ(street.getNameOffset(7), L"Тротуар");
    street.setNameOffsetAt(3, L"Газон");
    EXPECT_EQ(street.getIndexOffsetByName(L"Газон"), 2);
    street.setNameOffsetAt(-2, L"Газон");
    EXPECT_STREQ(street.getNameOffset(2), L"Газон");

    {
        CStringArray list;
        setNames(list, {L"Ось", L"Проезд"});
        street.setNameOffsetCoupling(list);
    }
    EXPECT_EQ(street.getIndexNeedOffsetByName(L"проезд"), 1);
    EXPECT_EQ(street.getIndexNeedOffsetByName(L"Газон"), 1);
    EXPECT_EQ(street.hasNameCoupling(L"ОСЬ"), 1);
    EXPECT_STREQ(street.getNameOffsetCoupling(5), L"Проезд");

    VdDbStreet empty;
    EXPECT_STREQ(empty.getNameOffset(0), L"");
    EXPECT_EQ(empty.getIndexOffsetByName(L"Ось"), -1);
}

TEST_F(VdDbStreetTest, ColoursOutOfRangeAnswerMinusOneOrTheLast)
{
    VdDbStreet street;
    for (Adesk::UInt16 index : {1, 5, 3})
    {
        AcCmColor color;
        color.setColorIndex(index);
        street.addBorderColor(color);
    }
    EXPECT_EQ(street.getColorIndexOffset(-1), -1);
    EXPECT_EQ(street.getColorIndexOffset(3), -1);
    EXPECT_EQ(street.getColorIndexOffset(1), 5);
    EXPECT_EQ(street.getAcColorOffset(3 + 5).colorIndex(), 3);
    // The plain colour accessors read the default colour outside the list and write nothing
    // there (they used to index past the list).
    const std::vector<std::uint8_t> before = filed(street);
    AcCmColor red;
    red.setColorIndex(1);
    for (int i : {-1, 3, 99})
    {
        EXPECT_EQ(street.getOffsetColorAt(i).color(), AcCmColor().color()) << i;
        street.setOffsetColorAt(i, red);
    }
    EXPECT_EQ(filed(street), before);
    EXPECT_EQ(street.getOffsetColorAt(1).colorIndex(), 5);
}

TEST_F(VdDbStreetTest, VerticesAreCountedWithoutATrailingContinuation)
{
    VdDbStreet street;
    EXPECT_EQ(street.getWidthNum(), 0);
    fill(street, {{0, 0, {3}, {3}}, {10, 0, {3}, {3}}, {20, 0, {3}, {3}}});
    EXPECT_EQ(street.numVerts(), 3);
    EXPECT_EQ(street.getWidthNum(), 2);
    EXPECT_EQ(street.getVertexAt(-2), street.getVertexAt(2));
    EXPECT_EQ(street.getVertexAt(3), nullptr);
    EXPECT_EQ(street.getVertexAt(-3), nullptr);
}

// A street with every member away from its default, ends joined to ids of the database.
void populate(VdDbStreet& street, AcDbDatabase& db)
{
    fill(street, {{0, 0, {3.5, 1.5}, {3, 2}}, {40, 0, {3.5, 1.5}, {3, 2}, 6.0, VdRsStreetVertex::kRoundJoin},
                  {40, 40, {3.5, 1.5}, {3, 2}}});
    {
        CStringArray list;
        setNames(list, {L"Ось", L"Проезд", L"Тротуар"});
        street.setOffsetNames(list);
    }
    {
        CStringArray list;
        setNames(list, {L"Ось", L"Проезд", L"Газон"});
        street.setNameOffsetCoupling(list);
    }
    street.setLeftStartRadius(1.0);
    street.setRightStartRadius(2.0);
    street.setLeftEndRadius(3.0);
    street.setRightEndRadius(4.0);
    street.setShowVertex(0);
    street.setStartId(db.layerTableId());
    street.setEndId(db.linetypeTableId());
    street.setStartJoin(VdDbStreet::kJoinedToStreet);
    street.setEndJoin(VdDbStreet::kJoinedToItself);
}

TEST_F(VdDbStreetTest, TheRecordReadsBackAndTrueColoursComeBackAsIndexColours)
{
    AcDbDatabase db;
    VdDbStreet source;
    populate(source, db);
    const Adesk::UInt8 rgb[3][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    for (int i = 0; i < 3; ++i)
    {
        AcCmColor color;
        color.setRGB(rgb[i][0], rgb[i][1], rgb[i][2]);
        source.setOffsetColorAt(i, color);
    }
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbStreet read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());

    const Adesk::UInt16 expected[] = {1, 5, 3};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(read.getOffsetColorAt(i).isByACI()) << i;
        EXPECT_EQ(read.getColorIndexOffset(i), expected[i]) << i;
    }
    EXPECT_EQ(read.getStartId(), source.getStartId());
    EXPECT_EQ(read.getEndId(), source.getEndId());
    EXPECT_EQ(read.getStartJoin(), VdDbStreet::kJoinedToStreet);
    EXPECT_EQ(read.getEndJoin(), VdDbStreet::kJoinedToItself);
    EXPECT_EQ(read.getShowVertex(), 0);
    EXPECT_DOUBLE_EQ(read.getRightEndRadius(), 4.0);
    EXPECT_STREQ(read.getNameOffsetCoupling(2), L"Газон");
    ASSERT_EQ(read.numVerts(), 3);
    EXPECT_EQ(read.getVertexAt(1)->ownerDbObject(), &read);
    EXPECT_DOUBLE_EQ(read.getVertexAt(1)->getRadius(), 6.0);

    // With the colours reduced, filing the copy again gives the bytes of the reduced source.
    for (int i = 0; i < 3; ++i)
    {
        AcCmColor color;
        color.setColorIndex(expected[i]);
        source.setOffsetColorAt(i, color);
    }
    EXPECT_EQ(filed(read), filed(source));
}

// The fields after the version of a hand-built older record, vertices in the short layout.
void writeOlderRecord(AcDbDwgFiler& filer, Adesk::UInt32 version, int offsets, double radius0, double radiusLast)
{
    VdDbStreet blank;
    blank.AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    if (version == 0)
        return;
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writeUInt8(0);
    filer.writeUInt8(0);
    filer.writeInt32(0); // adjoining streets
    filer.writeInt32(2);
    for (int v = 0; v < 2; ++v)
    {
        filer.writePoint3d(AcGePoint3d(10.0 * v, 0.0, 0.0));
        filer.writeDouble(v == 0 ? radius0 : radiusLast);
        filer.writeUInt32(0);
        filer.writeUInt32(Adesk::UInt32(offsets));
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < offsets; ++i)
                filer.writeDouble(i == 0 ? 0.0 : 2.0);
        filer.writeUInt32(Adesk::UInt32(offsets));
        for (int i = 0; i < offsets; ++i)
            filer.writeUInt32(0);
        filer.writeUInt32(0xFFFFFFFFu);
    }
    for (int list = 0; list < 8; ++list)
        filer.writeInt32(0);
    filer.writeInt32(0); // start direction
    filer.writeInt32(0); // end direction
    // Colours: red as a true colour, then ACI 5.
    AcCmColor red;
    red.setRGB(255, 0, 0);
    AcCmColor blue;
    blue.setColorIndex(5);
    filer.writeInt32(2);
    for (const AcCmColor& color : {red, blue})
    {
        if (version == 1 || version == 2)
        {
            unsigned char block[40] = {};
            const Adesk::UInt32 word = color.color();
            std::memcpy(block + (version == 1 ? 8 : 4), &word, sizeof word);
            filer.writeBytes(block, version == 1 ? 40 : 20);
        }
        else
            color.dwgOut(&filer);
    }
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writeBoolean(true);
    filer.writeBoolean(false);
    filer.writeBoolean(false);
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writePoint3d(AcGePoint3d::kOrigin);
    filer.writeSoftPointerId(AcDbSoftPointerId());
    filer.writePoint3d(AcGePoint3d::kOrigin);
    if (version == 1)
        return;
    for (int list = 0; list < 2; ++list)
    {
        filer.writeUInt32(2);
        for (const wchar_t* name : {L"Ось", L"Дорога"})
        {
            filer.writeUInt32(Adesk::UInt32(std::wcslen(name)));
            filer.writeString(name);
        }
    }
    for (double r : {1.0, 2.0, 3.0, 4.0})
        filer.writeDouble(r);
}

TEST_F(VdDbStreetTest, OlderRecordsReadWithTheirDefaults)
{
    struct Case
    {
        Adesk::UInt32 version;
        int offsets;
        std::vector<const wchar_t*> names;
        double leftStart;
        double rightEnd;
        bool redIsTrueColour;
    };
    const Case cases[] = {
        {1, 4, {L"Ось", L"Проезд", L"Тротуар", L"Газон"}, 7.0, 9.0, true},
        {1, 3, {L"Ось", L"Проезд", L"Тротуар"}, 7.0, 9.0, true},
        {1, 5, {L"Ось", L"Проезд"}, 7.0, 9.0, true},
        {2, 3, {L"Ось", L"Дорога"}, 1.0, 4.0, false},
        {3, 3, {L"Ось", L"Дорога"}, 1.0, 4.0, false},
    };
    for (const Case& c : cases)
    {
        vdhost::DwgMemoryFiler filer;
        writeOlderRecord(filer, c.version, c.offsets, 7.0, 9.0);
        filer.rewind();
        VdDbStreet street;
        ASSERT_EQ(street.dwgInFields(&filer), Acad::eOk) << c.version;
        EXPECT_TRUE(filer.atEnd()) << c.version;
        ASSERT_EQ(street.numVerts(), 2) << c.version;
        EXPECT_EQ(street.getWidthNum(), c.offsets);
        EXPECT_DOUBLE_EQ(street.getVertexAt(1)->getWidth(2, 1), 4.0);
        // Short vertex records: every offset continuous at scale 1.
        EXPECT_EQ(street.getVertexAt(0)->LineTypeCount(), c.offsets);
        EXPECT_DOUBLE_EQ(street.getVertexAt(0)->getScale(c.offsets - 1), 1.0);
        for (int name = 0; name < int(c.names.size()); ++name)
        {
            EXPECT_STREQ(street.getNameOffset(name), c.names[size_t(name)]) << c.version;
            EXPECT_STREQ(street.getNameOffsetCoupling(name), c.names[size_t(name)]) << c.version;
        }
        EXPECT_EQ(street.getIndexOffsetByName(L"никакое"), int(c.names.size()) - 1);
        EXPECT_DOUBLE_EQ(street.getLeftStartRadius(), c.leftStart);
        EXPECT_DOUBLE_EQ(street.getRightEndRadius(), c.rightEnd);
        EXPECT_EQ(street.getOffsetColorAt(0).isByColor(), c.redIsTrueColour) << c.version;
        EXPECT_EQ(street.getColorIndexOffset(0), 1);
        EXPECT_EQ(street.getColorIndexOffset(1), 5);
    }
}

TEST_F(VdDbStreetTest, VersionZeroEmptiesTheStreetAndVersionFiveChangesNothing)
{
    AcDbDatabase db;
    VdDbStreet street;
    populate(street, db);
    const std::vector<std::uint8_t> before = filed(street);

    vdhost::DwgMemoryFiler newer;
    writeOlderRecord(newer, 5, 3, 0.0, 0.0);
    newer.rewind();
    EXPECT_EQ(street.dwgInFields(&newer), Acad::ErrorStatus(301));
    EXPECT_EQ(filed(street), before);

    vdhost::DwgMemoryFiler empty;
    writeOlderRecord(empty, 0, 3, 0.0, 0.0);
    empty.rewind();
    ASSERT_EQ(street.dwgInFields(&empty), Acad::eOk);
    EXPECT_EQ(street.numVerts(), 0);
    EXPECT_EQ(street.offsetColorCount(), 0);
    EXPECT_STREQ(street.getNameOffset(0), L"");
    EXPECT_EQ(street.getStartJoin(), VdDbStreet::kJoinedToStreet); // not a cleared member
}

TEST_F(VdDbStreetTest, ARecordCutAnywhereFailsAndChangesNothing)
{
    AcDbDatabase db;
    VdDbStreet source;
    populate(source, db);
    const std::vector<std::uint8_t> whole = filed(source);

    VdDbStreet target;
    fill(target, {{5, 5, {1}, {1}}, {15, 5, {1}, {1}}});
    {
        CStringArray list;
        setNames(list, {L"A", L"B"});
        target.setOffsetNames(list);
    }
    const std::vector<std::uint8_t> before = filed(target);
    vdhost::DwgMemoryFiler entityPart;
    target.AcDbEntity::dwgOutFields(&entityPart);
    for (size_t cut = entityPart.byteSize() + 1; cut < whole.size(); cut += 5)
    {
        vdhost::DwgMemoryFiler damaged;
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk) << cut;
        EXPECT_EQ(filed(target), before) << cut;
    }
}

TEST_F(VdDbStreetTest, CopiesTakeTheStreetButStartWithFreeEnds)
{
    AcDbDatabase db;
    VdDbStreet source;
    populate(source, db);

    VdDbStreet assigned;
    assigned = source;
    std::unique_ptr<VdDbStreet> cloned(static_cast<VdDbStreet*>(source.clone()));
    for (const VdDbStreet* copy : {static_cast<const VdDbStreet*>(&assigned), static_cast<const VdDbStreet*>(cloned.get())})
    {
        EXPECT_EQ(copy->getStartJoin(), VdDbStreet::kNotJoined);
        EXPECT_EQ(copy->getEndJoin(), VdDbStreet::kNotJoined);
        EXPECT_TRUE(copy->getStartId().isNull());
        ASSERT_EQ(copy->numVerts(), 3);
        EXPECT_NE(copy->getVertexAt(1), source.getVertexAt(1));
        EXPECT_EQ(copy->getVertexAt(1)->ownerDbObject(), copy);
        EXPECT_DOUBLE_EQ(copy->getVertexAt(1)->getRadius(), 6.0);
        EXPECT_STREQ(copy->getNameOffset(2), L"Тротуар");
        EXPECT_EQ(copy->getShowVertex(), 0);
        EXPECT_DOUBLE_EQ(copy->getLeftEndRadius(), 3.0);
    }

    VdDbStreet rebuilt;
    fill(rebuilt, {{0, 0, {1, 1}, {1, 1}}, {1, 0, {1, 1}, {1, 1}}});
    rebuilt.CopyFromStreet(&source);
    EXPECT_EQ(rebuilt.numVerts(), 3);
    EXPECT_EQ(rebuilt.getStartJoin(), VdDbStreet::kNotJoined);
    EXPECT_EQ(rebuilt.getEndJoin(), VdDbStreet::kNotJoined);
    EXPECT_EQ(rebuilt.getColorIndexOffset(1), source.getColorIndexOffset(1));
    EXPECT_DOUBLE_EQ(rebuilt.getRightStartRadius(), 2.0);
    EXPECT_STREQ(rebuilt.getNameOffset(0), L""); // names are not taken
}

TEST_F(VdDbStreetTest, TransformationsMoveMirrorAndScaleButRefuseAStretch)
{
    AcDbDatabase db;
    const auto make = [&db](VdDbStreet& street) { populate(street, db); };

    VdDbStreet moved;
    make(moved);
    ASSERT_EQ(moved.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5.0, -2.0, 7.0))), Acad::eOk);
    EXPECT_EQ(moved.getVertexAt(1)->getVertex(), AcGePoint3d(45.0, -2.0, 0.0));
    EXPECT_DOUBLE_EQ(moved.getVertexAt(1)->getWidth(2, 1), 5.0);
    EXPECT_EQ(moved.getStartJoin(), VdDbStreet::kNotJoined);
    EXPECT_EQ(moved.getEndJoin(), VdDbStreet::kNotJoined);

    // A mirror in the X axis: left and right change places, widths and end radii with them.
    VdDbStreet mirrored;
    make(mirrored);
    ASSERT_EQ(mirrored.transformBy(AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
              Acad::eOk);
    EXPECT_TRUE(mirrored.getVertexAt(2)->getVertex().isEqualTo(AcGePoint3d(40.0, -40.0, 0.0)));
    EXPECT_DOUBLE_EQ(mirrored.getVertexAt(0)->getWidthRelative(1, 1), 3.0);
    EXPECT_DOUBLE_EQ(mirrored.getVertexAt(0)->getWidthRelative(1, -1), 3.5);
    EXPECT_DOUBLE_EQ(mirrored.getLeftStartRadius(), 2.0);
    EXPECT_DOUBLE_EQ(mirrored.getRightStartRadius(), 1.0);
    EXPECT_DOUBLE_EQ(mirrored.getLeftEndRadius(), 4.0);

    VdDbStreet scaled;
    make(scaled);
    ASSERT_EQ(scaled.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin)), Acad::eOk);
    EXPECT_EQ(scaled.getVertexAt(1)->getVertex(), AcGePoint3d(80.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(scaled.getVertexAt(1)->getWidth(2, -1), 10.0);
    EXPECT_DOUBLE_EQ(scaled.getVertexAt(1)->getRadius(), 12.0);
    EXPECT_DOUBLE_EQ(scaled.getRightEndRadius(), 8.0);

    VdDbStreet stretched;
    make(stretched);
    const std::vector<std::uint8_t> before = filed(stretched);
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    EXPECT_EQ(stretched.transformBy(stretch), Acad::eCannotScaleNonUniformly);
    EXPECT_EQ(filed(stretched), before);
}
} // namespace
} // namespace vdDbStreetTest
