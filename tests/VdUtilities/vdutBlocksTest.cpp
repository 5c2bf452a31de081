// Blocks read from drawing files, attribute values by tag, the drafting-standard text styles
// and texts split into pieces, on drawings built in the test.

#include "vdutBlocks.h"
#include "vdutDatabase.h"

#include "TempFolder.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "ed/EdSysVars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdutBlocksTest
{
namespace
{
// Copies the array into a vector of std::wstring so that EXPECT_EQ can compare order and content
// in one step. Each element is copied, so the result does not depend on the array's lifetime.
std::vector<std::wstring> toVector(const CStringArray& names)
{
    std::vector<std::wstring> result;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        result.emplace_back(static_cast<const wchar_t*>(names[i]));
    return result;
}

// Counts by walking the whole table, not by a lookup by name, because a lookup finds one record
// and could not show that a second one exists. The comparison is case-sensitive, and shape file
// records count as well.
int textStyleRecordsNamed(AcDbDatabase& db, const wchar_t* name)
{
    AcDbObjectPointer<AcDbTextStyleTable> table(db.textStyleTableId(), AcDb::kForRead);
    AcDbTextStyleTableIterator* iterator = nullptr;
    EXPECT_EQ(table->newIterator(iterator), Acad::eOk);
    int count = 0;
    for (; !iterator->done(); iterator->step())
    {
        AcDbTextStyleTableRecord* record = nullptr;
        // A record that cannot be opened is passed over. The for loop still steps the iterator, so
        // the walk goes on.
        if (iterator->getRecord(record, AcDb::kForRead) != Acad::eOk)
            continue;
        // The name is compared while the record is still open, since getName hands out a pointer
        // and not a copy.
        const ACHAR* own = nullptr;
        record->getName(own);
        count += std::wstring(own) == name ? 1 : 0;
        record->close();
    }
    // newIterator gives the iterator to the caller, who has to delete it.
    delete iterator;
    return count;
}

// Gives each test an empty drawing as the working database. The vddb and vdut calls below take no
// database argument, so they depend on this setting.
class VdutBlocksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        vdhost::resetSystemVariables();
    }
    // Runs before the members are destroyed, so the working database never points at a dead db.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase db;
    AcDbDatabase* m_previous = nullptr;
};

// Round trip: a drawing with one line in model space is saved, read in as a block, and the line is
// looked up in the block definition.
TEST_F(VdutBlocksTest, BlockIsReadFromADrawingFile)
{
    TempFolder folder("vdut-blocks");
    const std::wstring file = (folder.path() / "sign.vdw").wstring();
    {
        AcDbDatabase source;
        AcDbBlockTableRecord* model = nullptr;
        AcDbObjectPointer<AcDbBlockTable> table(source.blockTableId(), AcDb::kForRead);
        ASSERT_EQ(table->getAt(L"*Model_Space", model, AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0));
        ASSERT_EQ(model->appendAcDbEntity(line), Acad::eOk);
        line->close();
        model->close();
        // Line, model space and table are all closed before saving, so no object of the source is
        // still open when the file is written.
        table.close();
        ASSERT_EQ(source.saveAs(file.c_str()), Acad::eOk);
    }
    AcDbObjectId blockId;
    ASSERT_EQ(vddbReadBlockFromDrawing(L"Знак", file.c_str(), blockId), Acad::eOk);
    AcDbBlockTableRecord* block = vddbGetBlockDefinition(L"Знак", AcDb::kForRead);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->objectId(), blockId);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    ASSERT_EQ(block->newIterator(iterator), Acad::eOk);
    std::vector<AcGePoint3d> starts;
    for (; !iterator->done(); iterator->step())
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(iterator->getEntity(entity, AcDb::kForRead), Acad::eOk);
        // Only lines are collected, but an entity of another type is still closed below.
        if (auto* line = AcDbLine::cast(entity))
            starts.push_back(line->startPoint());
        entity->close();
    }
    delete iterator;
    block->close();
    EXPECT_EQ(starts, std::vector<AcGePoint3d>{AcGePoint3d(1, 2, 0)});

    // A missing file must give its own error code and must not leave an empty block under the
    // requested name.
    AcDbObjectId missing;
    EXPECT_EQ(vddbReadBlockFromDrawing(L"Нет", (folder.path() / "missing.vdw").wstring().c_str(), missing),
              Acad::eFileNotFound);
    EXPECT_EQ(vddbGetBlockDefinition(L"Нет", AcDb::kForRead), nullptr);
}

TEST_F(VdutBlocksTest, AttributesAreSetByExactTag)
{
    // The scope closes the block table before the reference is appended; blockId is declared
    // outside because the reference needs it.
    AcDbObjectId blockId;
    {
        AcDbObjectPointer<AcDbBlockTable> table(db.blockTableId(), AcDb::kForWrite);
        auto* block = new AcDbBlockTableRecord();
        block->setName(L"Марка");
        ASSERT_EQ(table->add(blockId, block), Acad::eOk);
        block->close();
    }
    auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId);
    AcDbObjectId referenceId;
    // The reference stays open after this call, as appendAttribute and close below still use it.
    ASSERT_EQ(vddbAppendEntityWithID(reference, referenceId, 1), Acad::eOk);
    std::vector<AcDbObjectId> attributes;
    // Two equal tags with one differing only in case between them: this shows both that repeated
    // tags are all set and that case matters.
    for (const wchar_t* tag : {L"NUM", L"num", L"NUM"})
    {
        auto* attribute = new AcDbAttribute(AcGePoint3d(0, 0, 0), L"?", tag);
        AcDbObjectId id;
        ASSERT_EQ(reference->appendAttribute(id, attribute), Acad::eOk);
        attribute->close(); // left open for write by the append
        attributes.push_back(id);
    }
    // Must come before the calls by id below: an object open for write cannot be opened a second
    // time.
    reference->close();
    const auto textOf = [](AcDbObjectId id) {
        AcDbObjectPointer<AcDbAttribute> attribute(id, AcDb::kForRead);
        return std::wstring(attribute->textStringConst());
    };

    AcDbObjectId set;
    // The result is 1 although two attributes change, so it tells whether something was set and is
    // not a count.
    EXPECT_EQ(vddbSetAttributeValue(referenceId, L"NUM", L"12", &set), 1);
    EXPECT_EQ(set, attributes[2]); // the last one of the tag
    EXPECT_EQ(textOf(attributes[0]), L"12");
    EXPECT_EQ(textOf(attributes[1]), L"?");
    EXPECT_EQ(textOf(attributes[2]), L"12");

    // "Num" matches neither "NUM" nor "num", so nothing is set. The output pointer may be null.
    EXPECT_EQ(vddbSetAttributeValue(referenceId, L"Num", L"13", nullptr), 0);
    EXPECT_EQ(vddbSetAttributeValue(referenceId, L"num", L"14", nullptr), 1);
    EXPECT_EQ(textOf(attributes[1]), L"14");
    // A null reference id is answered with 0.
    EXPECT_EQ(vddbSetAttributeValue(AcDbObjectId(), L"NUM", L"1", nullptr), 0);
}

// Calling the function again for an existing style must succeed and leave one record, so callers
// need not check first.
TEST_F(VdutBlocksTest, DraftingStylesAreCreatedOnce)
{
    ASSERT_EQ(vdutCreateTextStyleESKD1(), Acad::eOk);
    ASSERT_EQ(vdutCreateTextStyleESKD1(), Acad::eOk);
    EXPECT_EQ(textStyleRecordsNamed(db, L"ESKD1"), 1);
    ASSERT_EQ(vdutCreateTextStyleGost2304(), Acad::eOk);
    EXPECT_EQ(textStyleRecordsNamed(db, L"ГОСТ 2.304"), 1);

    // The angle is in radians, 0.2617 being about 15 degrees. The comparison is for practically
    // equal doubles, so pi / 12 = 0.261799 would not pass.
    const struct
    {
        const wchar_t* name;
        const wchar_t* font;
        double obliquing;
        double width;
    } expected[] = {{L"ESKD1", L"eskd1.shx", 0.2617, 1.2}, {L"ГОСТ 2.304", L"ND_Gost2304.shx", 0.0, 1.0}};
    for (const auto& e : expected)
    {
        AcDbObjectId id;
        ASSERT_EQ(vddbGetTextStyleIdFromString(e.name, id), Acad::eOk);
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(id, AcDb::kForRead);
        EXPECT_STREQ(style->fileName(), e.font);
        EXPECT_DOUBLE_EQ(style->obliquingAngle(), e.obliquing);
        EXPECT_DOUBLE_EQ(style->xScale(), e.width);
        // A text size of 0 means the style fixes no height and each text brings its own.
        EXPECT_DOUBLE_EQ(style->textSize(), 0.0);
    }
}

// Shape files live in the same table as text styles. One that already holds the name is reported
// as a duplicate and is not taken for the style.
TEST_F(VdutBlocksTest, AShapeFileOfTheNameDoesNotCount)
{
    {
        AcDbObjectPointer<AcDbTextStyleTable> table(db.textStyleTableId(), AcDb::kForWrite);
        auto* shape = new AcDbTextStyleTableRecord();
        shape->setName(L"ESKD1");
        shape->setIsShapeFile(true);
        ASSERT_EQ(table->add(shape), Acad::eOk);
        shape->close();
    }
    EXPECT_EQ(vdutCreateTextStyleESKD1(), Acad::eDuplicateRecordName);
    // The one record counted here is the shape file itself, so nothing was added beside it.
    EXPECT_EQ(textStyleRecordsNamed(db, L"ESKD1"), 1);
}

// A single-line text of ten characters at the origin, upright, in the current UCS (the WCS).
class VdutPartitionTest : public VdutBlocksTest
{
protected:
    // The diagonal of the extents box serves as the measure of a text's length; the tests derive
    // their widths from it and so need no font metrics.
    static double diagonalOf(const AcDbEntity& text)
    {
        AcDbExtents extents;
        EXPECT_EQ(text.getGeomExtents(extents), Acad::eOk);
        return extents.minPoint().distanceTo(extents.maxPoint());
    }

    static std::vector<int> lengthsOf(const CStringArray& pieces)
    {
        std::vector<int> lengths;
        for (INT_PTR i = 0; i < pieces.GetSize(); ++i)
            lengths.push_back(pieces[i].GetLength());
        return lengths;
    }
};

// Widths are given as multiples of w, the share of one character. With 3.5 w, ten characters split
// into 3 + 3 + 3 and a remainder of 1.
TEST_F(VdutPartitionTest, PiecesHoldTheMostCharactersBelowTheWidth)
{
    AcDbText text(AcGePoint3d(0, 0, 0), L"0123456789", AcDbObjectId::kNull, 2.5);
    // w = diagonal / 10: 3.5 w allows pieces of 3; 1.5 w of 1; 10.5 w takes all.
    const double w = diagonalOf(text) / 10.0;
    // With w at zero every width below would be zero too, and the cases would test nothing.
    ASSERT_GT(w, 0.0);
    const struct
    {
        double widths;
        std::vector<int> lengths;
    } cases[] = {{3.5, {3, 3, 3, 1}}, {1.5, std::vector<int>(10, 1)}, {10.5, {10}}, {5.5, {5, 5}}};
    for (const auto& c : cases)
    {
        CStringArray pieces;
        vdutPartitionStrings(&text, pieces, c.widths * w);
        EXPECT_EQ(lengthsOf(pieces), c.lengths) << c.widths;
    }
    CStringArray pieces;
    // Pieces are appended, so what the array already holds stays in front.
    pieces.Add(L"kept");
    vdutPartitionStrings(&text, pieces, 3.5 * w);
    EXPECT_EQ(toVector(pieces), (std::vector<std::wstring>{L"kept", L"012", L"345", L"678", L"9"}));
}

TEST_F(VdutPartitionTest, NarrowOrInvalidWidthsEndTheSplit)
{
    // Four Cyrillic letters, so the diagonal is divided by 4 here; pieces must break between
    // characters.
    AcDbText text(AcGePoint3d(0, 0, 0), L"абвг", AcDbObjectId::kNull, 2.5);
    const double w = diagonalOf(text) / 4.0;
    CStringArray pieces;
    // Narrower than one character: one character per piece.
    vdutPartitionStrings(&text, pieces, 0.5 * w);
    EXPECT_EQ(toVector(pieces), (std::vector<std::wstring>{L"а", L"б", L"в", L"г"}));
    // Zero and negative widths give no pieces at all, unlike a width that is merely too small.
    for (double width : {0.0, -1.0})
    {
        CStringArray none;
        vdutPartitionStrings(&text, none, width);
        EXPECT_EQ(none.GetSize(), 0) << width;
    }
}

TEST_F(VdutPartitionTest, OnlyTextsAndAttributesAreSplit)
{
    AcDbAttribute attribute(AcGePoint3d(0, 0, 0), L"0123456789", L"TAG");
    // The constructor is given no height, so it is set before the diagonal is measured.
    attribute.setHeight(2.5);
    CStringArray pieces;
    vdutPartitionStrings(&attribute, pieces, 3.5 * diagonalOf(attribute) / 10.0);
    EXPECT_EQ(lengthsOf(pieces), (std::vector<int>{3, 3, 3, 1}));

    AcDbMText mtext;
    mtext.setContents(L"0123456789");
    // Shared by the three calls below, so the one check at the end covers multiline text, an empty
    // string and a null entity.
    CStringArray none;
    vdutPartitionStrings(&mtext, none, 100.0);
    AcDbText empty(AcGePoint3d(0, 0, 0), L"", AcDbObjectId::kNull, 2.5);
    vdutPartitionStrings(&empty, none, 100.0);
    vdutPartitionStrings(nullptr, none, 100.0);
    EXPECT_EQ(none.GetSize(), 0);
}
} // namespace
} // namespace vdutBlocksTest
