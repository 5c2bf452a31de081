// Trench table styles: the default column sets of the segment, pit and summary tables (order,
// width, visibility, editability, value kinds, captions from the records' property names), the
// column list operations with their range checks, the CAD table style lookup, copying, and the
// filing with its version ladder and refused reads.

#include "NetModuleTest.h"
#include "NetRecordStreams.h"

#include "VdDbNetTrenchTableStyle.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchTableColumn.h"

#include "RefusedReads.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbTableStyle.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vdDbNetTrenchTableStyleTest
{
namespace
{
using netRecordStreams::text;

// Adds nothing to the base fixture. Most tests here build their styles on the stack; the CAD table
// style lookup also works on the fixture's drawing, m_db.
class VdDbNetTrenchTableStyleTest : public netModuleTest::NetModuleTest
{
};

// The columns' property numbers in list order.
std::vector<int> columnTypes(const VdDbNetTrenchTableStyle& style)
{
    // Reads the list through count() and at(), so a change of order shows as well as a missing or
    // doubled column.
    std::vector<int> types;
    for (int i = 0; i < style.count(); ++i)
        types.push_back(style.at(i)->typeAsInt());
    return types;
}

// Answers positions in the list, not property numbers; the two agree only while the columns stand
// in their default order. The test is a plain function pointer, so a lambda passed here must not
// capture anything.
std::vector<int> indicesWhere(const VdDbNetTrenchTableStyle& style, bool (*test)(const VdRsNetTrenchTableColumn&))
{
    std::vector<int> indices;
    for (int i = 0; i < style.count(); ++i)
        if (test(*style.at(i)))
            indices.push_back(i);
    return indices;
}

// Gives 0 to count - 1, which is the property list expected of a default set, and an empty list
// for a count of 0.
std::vector<int> range(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(i);
    return values;
}

TEST_F(VdDbNetTrenchTableStyleTest, DefaultColumnSetsFollowTheirTableType)
{
    struct Case
    {
        VdDbNetTrenchTableStyle::TableType type;
        int count;
        const wchar_t* typeString; // null: the base's, unchanged
        std::vector<int> hidden;
        std::vector<int> editable;
    };
    // The last two lists hold column positions. In a default set position and property number are
    // the same, so {10, 21, 22} names both.
    const Case cases[] = {
        {VdDbNetTrenchTableStyle::kTableSegment, 29, L"Стиль таблицы участков траншеи", {10, 21, 22}, {16, 27, 28}},
        {VdDbNetTrenchTableStyle::kTableDitch, 26, L"Стиль таблицы котлованов", {1}, {3, 7, 8, 10, 11, 25}},
        {VdDbNetTrenchTableStyle::kTableSummary, 0, nullptr, {}, {}},
    };
    for (const Case& c : cases)
    {
        VdDbNetTrenchTableStyle style(c.type);
        // Taken before createDefault(), because the summary row has no string of its own and must
        // keep the one the constructor gave it.
        const std::wstring baseTypeString = text(style.typeString());
        style.createDefault();
        SCOPED_TRACE(c.count);
        EXPECT_EQ(text(style.typeString()), c.typeString != nullptr ? std::wstring(c.typeString) : baseTypeString);
        ASSERT_EQ(style.count(), c.count);
        // Building the defaults is not enough to count as inited: the summary style gets no
        // columns and still answers 0.
        EXPECT_EQ(style.isInited(), c.count > 0 ? 1 : 0);
        EXPECT_EQ(columnTypes(style), range(c.count));
        EXPECT_EQ(indicesWhere(style, [](const VdRsNetTrenchTableColumn& col) { return !col.visibility(); }),
                  c.hidden);
        EXPECT_EQ(indicesWhere(style, [](const VdRsNetTrenchTableColumn& col) { return col.editable(); }),
                  c.editable);
        for (int i = 0; i < style.count(); ++i)
        {
            const VdRsNetTrenchTableColumn* column = style.at(i);
            EXPECT_EQ(column->width(), 50.0);
            EXPECT_FALSE(column->totalValueEnabled());
            EXPECT_TRUE(column->prefix().IsEmpty() && column->suffix().IsEmpty() && column->formatString().IsEmpty());
            EXPECT_FALSE(column->caption().IsEmpty());
        }
        EXPECT_EQ(style.totalValuesEnabled(), 1);
        // A second build replaces the columns instead of adding to them.
        style.createDefault();
        // If the old columns stayed, the segment style would now hold 58 instead of 29. The
        // summary row cannot show this, as it has none to double.
        EXPECT_EQ(style.count(), c.count);
    }
}

// Value kinds of the default columns against the table of property kinds, and the captions
// against the records' own property names.
TEST_F(VdDbNetTrenchTableStyleTest, DefaultColumnsCarryTheValueKindsAndTheRecordsCaptions)
{
    VdDbNetTrenchTableStyle segments(VdDbNetTrenchTableStyle::kTableSegment);
    segments.createDefault();
    // The index in this list is the property number, so a property inserted in the middle shifts
    // each kind after it.
    const std::vector<int> segmentKinds = {0, 1, 1, 11, 11, 3, 3, 5, 3, 5, 3, 8, 8, 8, 10,
                                           3, 3, 9, 9, 3, 3, 9, 9, 9, 9, 9, 2, 2, 1};
    VdDbNetTrenchTableStyle pits(VdDbNetTrenchTableStyle::kTableDitch);
    pits.createDefault();
    const std::vector<int> pitKinds = {0, 0, 1, 1, 3, 3, 3, 10, 3, 3, 2, 3, 3, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 2, 3, 1};
    // The loops below index the expected kinds by column, so a count that differs must end the
    // test here.
    ASSERT_EQ(segments.count(), static_cast<int>(segmentKinds.size()));
    ASSERT_EQ(pits.count(), static_cast<int>(pitKinds.size()));
    for (int i = 0; i < segments.count(); ++i)
    {
        EXPECT_EQ(segments.at(i)->valueType(), segmentKinds[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(text(segments.at(i)->caption()),
                  text(VdRsNetTrenchSegment::propertyName(static_cast<VdRsNetTrenchSegment::PropertyType>(i))));
        // A column gives its property number only for its own table and -1 for the other. A caller
        // can therefore tell the two apart even though both numberings start at 0.
        EXPECT_EQ(segments.at(i)->typeAsTrenchSegment(), i);
        EXPECT_EQ(segments.at(i)->typeAsTrenchDitch(), -1);
    }
    for (int i = 0; i < pits.count(); ++i)
    {
        EXPECT_EQ(pits.at(i)->valueType(), pitKinds[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(text(pits.at(i)->caption()),
                  text(VdRsNetTrenchDitch::propertyName(static_cast<VdRsNetTrenchDitch::PropertyType>(i))));
        EXPECT_EQ(pits.at(i)->typeAsTrenchDitch(), i);
        EXPECT_EQ(pits.at(i)->typeAsTrenchSegment(), -1);
    }
    // The loops compare two calls that could change together. These literals fix the actual
    // wording.
    EXPECT_EQ(text(segments.at(5)->caption()), L"Длина");
    EXPECT_EQ(text(segments.at(28)->caption()), L"Описание");
    // Other table types and numbers outside the tables have no name.
    EXPECT_TRUE(VdRsNetTrenchTableColumn::name(2, 0).IsEmpty());
    // The last properties are 28 for segments and 25 for pits, so 29 and 26 are the first numbers
    // past each table.
    EXPECT_TRUE(VdRsNetTrenchTableColumn::name(0, 29).IsEmpty());
    EXPECT_TRUE(VdRsNetTrenchTableColumn::name(1, 26).IsEmpty());

    // A caption once set stands, even an empty one.
    VdRsNetTrenchTableColumn* column = segments.at(5);
    // An empty caption that was set differs from one never set: caption() must not fall back to
    // the property's name, which name() still answers.
    column->setCaption(L"");
    EXPECT_TRUE(column->caption().IsEmpty());
    EXPECT_EQ(text(column->name()), L"Длина");
    column->setCaption(L"L, м");
    EXPECT_EQ(text(column->caption()), L"L, м");
}

// Index arguments outside the list answer null or change nothing; moves at the ends answer 0.
TEST_F(VdDbNetTrenchTableStyleTest, ColumnListOperationsKeepToTheRange)
{
    // createDefault() is not called, so the list starts empty and holds only what the test adds.
    VdDbNetTrenchTableStyle style(VdDbNetTrenchTableStyle::kTableSegment);
    for (int property : {3, 5, 7})
        style.append(style.createNewSegmentColumn(property));
    EXPECT_EQ(style.at(0)->ownerDbObject(), &style);
    EXPECT_EQ(style.at(-1), nullptr);
    EXPECT_EQ(style.at(3), nullptr);

    VdRsNetTrenchTableColumn* outside = style.createNewSegmentColumn(9);
    // A refused insertion must leave the column alive and with the caller, since the same pointer
    // is inserted successfully further down.
    EXPECT_FALSE(style.insertAt(-1, outside));
    // With three columns the valid positions are 0 to 3, where 3 means after the last. Insertion
    // thus takes one position more than at() does.
    EXPECT_FALSE(style.insertAt(4, outside));
    EXPECT_EQ(columnTypes(style), (std::vector<int>{3, 5, 7}));
    EXPECT_TRUE(style.insertAt(3, outside)); // at the end
    EXPECT_TRUE(style.insertAt(0, style.createNewSegmentColumn(1)));
    EXPECT_EQ(columnTypes(style), (std::vector<int>{1, 3, 5, 7, 9}));

    style.removeAt(-1);
    // Five columns are present, so 5 is the first index past the end.
    style.removeAt(5);
    EXPECT_EQ(style.count(), 5);
    style.removeAt(2);
    EXPECT_EQ(columnTypes(style), (std::vector<int>{1, 3, 7, 9}));

    // Four columns are left: index 0 has nothing above it and index 3 nothing below it, so neither
    // move may wrap round.
    EXPECT_EQ(style.moveColumnUp(0), 0);
    EXPECT_EQ(style.moveColumnDown(3), 0);
    EXPECT_EQ(style.moveColumnDown(-1), 0);
    EXPECT_EQ(columnTypes(style), (std::vector<int>{1, 3, 7, 9}));
    // Each move swaps two neighbours: 1, 3, 7, 9 becomes 1, 3, 9, 7 and then 3, 1, 9, 7.
    EXPECT_EQ(style.moveColumnUp(3), 1);
    EXPECT_EQ(style.moveColumnDown(0), 1);
    EXPECT_EQ(columnTypes(style), (std::vector<int>{3, 1, 9, 7}));

    // The search goes by property number: 9 is found at position 2, although no position 9 exists.
    EXPECT_EQ(style.columnByType(9), style.at(2));
    EXPECT_EQ(style.columnByType(4), nullptr);
    // The column's table comes from the method that creates it, not from the style, which is a
    // segment style here.
    const VdRsNetTrenchTableColumn* pitColumn = style.createNewDitchColumn(4);
    EXPECT_EQ(pitColumn->typeAsTrenchDitch(), 4);
    EXPECT_EQ(pitColumn->typeAsTrenchSegment(), -1);
    // This column was never put into the list, so the test deletes it itself.
    delete pitColumn;

    style.removeAll();
    EXPECT_EQ(style.count(), 0);
    // Emptying the list also takes back the inited state, as with a style that never had columns.
    EXPECT_EQ(style.isInited(), 0);
}

TEST_F(VdDbNetTrenchTableStyleTest, TheCadTableStyleIsFoundByNameOrFallsBackToTheCurrentOne)
{
    // Each object opened here is closed before the lookups. A dictionary left open for write would
    // refuse to be opened again.
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(m_db.getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    AcDbObjectId stylesId;
    ASSERT_EQ(named->getAt(L"ACAD_TABLESTYLE", stylesId), Acad::eOk);
    named->close();
    AcDbDictionary* styles = nullptr;
    ASSERT_EQ(acdbOpenObject(styles, stylesId, AcDb::kForWrite), Acad::eOk);
    auto* narrow = new AcDbTableStyle();
    AcDbObjectId narrowId;
    // After setAt() the dictionary's drawing owns the new style, so it is closed and not deleted.
    ASSERT_EQ(styles->setAt(L"Узкий", narrow, narrowId), Acad::eOk);
    narrow->close();
    styles->close();

    VdDbNetTrenchTableStyle style(VdDbNetTrenchTableStyle::kTableDitch);
    // No style name has been set yet, so the current style of the drawing is the answer.
    EXPECT_EQ(style.cadTableStyleId(), m_db.tablestyle());
    // The entry was stored with a capital letter, so this finds it only if the lookup ignores
    // case.
    style.setCadTableStyle(L"узкий");
    EXPECT_EQ(style.cadTableStyleId(), narrowId);
    style.setCadTableStyle(L"Нет такого");
    // Without this check the fallback below could pass by comparing two null ids.
    EXPECT_FALSE(m_db.tablestyle().isNull());
    EXPECT_EQ(style.cadTableStyleId(), m_db.tablestyle());
}

// A style filled in every field, with its columns.
void fill(VdDbNetTrenchTableStyle& style)
{
    // Must come first, since it replaces the columns, and at(2) below needs them. For the same
    // reason fill() suits segment and pit styles but not a summary style, whose default set is
    // empty.
    style.createDefault();
    style.setName(L"Мой");
    style.setEmptyItemText(L"-");
    style.setRowHeight(7.5);
    style.setCadTableStyle(L"Standard");
    style.setSeparator(L", ");
    // Total values and grouping by network type are 1 by default, so filing 0 shows that they are
    // really stored.
    style.setTotalValuesEnabled(0);
    style.setSingleRow(1);
    style.setGroupByTypeNet(0);
    VdRsNetTrenchTableColumn* column = style.at(2);
    column->setCaption(L"Трубопровод");
    column->setWidth(31.25);
    column->setPrefix(L"<");
    column->setSuffix(L">");
    column->setFormatString(L"%.3f");
    column->setTotalValueEnabled(true);
    column->setEditable(true);
    // None of the default columns has a negative kind, so this value can reach the reader only
    // through the filing.
    column->setValueType(-1);
    // Swaps columns 0 and 1 so that the filed order differs from the default. Column 2, edited
    // above, stays where it is.
    style.moveColumnDown(0);
}

TEST_F(VdDbNetTrenchTableStyleTest, FilingKeepsEverySettingAndEveryColumn)
{
    VdDbNetTrenchTableStyle source(VdDbNetTrenchTableStyle::kTableSegment);
    fill(source);
    const netRecordStreams::Bytes bytes = netRecordStreams::filed(source);

    VdDbNetTrenchTableStyle target(VdDbNetTrenchTableStyle::kTableDitch);
    // The target starts as a pit style with 26 columns, so a table type or column left over from
    // before the read would show.
    target.createDefault();
    ASSERT_EQ(netRecordStreams::readInto(target, bytes), Acad::eOk);
    // Filing the target again compares each filed setting at once. The checks after it name single
    // values, so a failure is easier to place.
    EXPECT_EQ(netRecordStreams::filed(target), bytes);
    EXPECT_EQ(target.tableType(), VdDbNetTrenchTableStyle::kTableSegment);
    EXPECT_EQ(text(target.separator()), L", ");
    EXPECT_EQ(target.rowHeight(), 7.5);
    EXPECT_EQ(target.singleRow(), 1);
    ASSERT_EQ(target.count(), 29);
    // Properties 1 and 0 in this order are the swap made by fill(), so the columns were read back
    // in list order and not rebuilt from the defaults.
    EXPECT_EQ(target.at(0)->typeAsInt(), 1);
    EXPECT_EQ(target.at(1)->typeAsInt(), 0);
    EXPECT_EQ(text(target.at(2)->caption()), L"Трубопровод");
    EXPECT_EQ(target.at(2)->width(), 31.25);
    EXPECT_EQ(target.at(2)->typeAsTrenchSegment(), 2); // the table type comes from the style
    // Columns that were read belong to the style that read them, not to the one that filed them.
    EXPECT_EQ(target.at(2)->ownerDbObject(), &target);

    // Defaults: separator "; ", row height 5 survive a round trip of a fresh style.
    VdDbNetTrenchTableStyle fresh;
    // Built as a summary style so that the kTableNone expected below can only come from the
    // stream.
    VdDbNetTrenchTableStyle back(VdDbNetTrenchTableStyle::kTableSummary);
    ASSERT_EQ(netRecordStreams::readInto(back, netRecordStreams::filed(fresh)), Acad::eOk);
    EXPECT_EQ(back.tableType(), VdDbNetTrenchTableStyle::kTableNone);
    EXPECT_EQ(text(back.separator()), L"; ");
    EXPECT_EQ(back.rowHeight(), 5.0);
    EXPECT_EQ(back.groupByTypeNet(), 1);

    // A copy owns copies of the columns.
    VdDbNetTrenchTableStyle copy(source);
    EXPECT_EQ(netRecordStreams::filed(copy), bytes);
    ASSERT_EQ(copy.count(), 29);
    // Equal bytes would also come from shared columns. Different pointers and the new owner show
    // that the copy has its own, so changing one style leaves the other alone.
    EXPECT_NE(copy.at(0), source.at(0));
    EXPECT_EQ(copy.at(0)->ownerDbObject(), &copy);
}

// Newer versions of the style or of a column answer 301 and change nothing; so does any cut or
// damaged stream.
TEST_F(VdDbNetTrenchTableStyleTest, NewerVersionsAndDamagedStreamsChangeNothing)
{
    VdDbNetTrenchTableStyle source(VdDbNetTrenchTableStyle::kTableSegment);
    fill(source);
    const netRecordStreams::Bytes bytes = netRecordStreams::filed(source);
    VdDbNetTrenchTableStyle empty(VdDbNetTrenchTableStyle::kTableSummary);
    const netRecordStreams::Bytes emptyBytes = netRecordStreams::filed(empty);
    // The style's own version follows the two base parts, which an empty style files alone.
    vdhost::DwgMemoryFiler base;
    // The qualified call skips the virtual override and files the base parts alone. Their length
    // is therefore the offset at which the style's own part begins.
    source.VdDbTableStyle::dwgOutFields(&base);
    const size_t versionAt = base.bytes().size();

    for (const bool column : {false, true})
    {
        netRecordStreams::Bytes newer = bytes;
        // The tag stands at versionAt and the version starts one byte later. Raising it to 2 makes
        // the stream newer than this class reads.
        if (!column)
            newer[versionAt + 1] = 2; // after the item's tag
        else
        {
            // The first column's version follows the column count.
            VdDbNetTrenchTableStyle header(VdDbNetTrenchTableStyle::kTableSegment);
            // Filled like the source, so each setting before the columns takes the same number of
            // bytes. With the columns removed, the stream ends just after the count, and its
            // length is where the first column starts in the full stream. This holds only while
            // the columns are filed last and the count has a fixed width.
            fill(header);
            header.removeAll();
            const size_t columnAt = netRecordStreams::filed(header).size();
            newer[columnAt + 1] = 2;
        }
        VdDbNetTrenchTableStyle target(VdDbNetTrenchTableStyle::kTableDitch);
        target.createDefault();
        const netRecordStreams::Bytes before = netRecordStreams::filed(target);
        vdhost::DwgMemoryFiler in;
        in.setBytes(newer);
        // When a column refuses, the style's own settings have already been read without fault.
        // The target may therefore take over nothing until the whole stream is accepted.
        EXPECT_EQ(target.dwgInFieldsWhole(&in), Acad::eMakeMeProxy) << column;
        EXPECT_EQ(netRecordStreams::filed(target), before) << column;
    }
    EXPECT_NE(emptyBytes, bytes);

    // Every cut and changed byte of a small style (two columns) against a default pit style.
    VdDbNetTrenchTableStyle small(VdDbNetTrenchTableStyle::kTableSegment);
    // The style is kept short because the check at the end goes through it byte by byte.
    small.setSeparator(L"|");
    small.append(small.createNewSegmentColumn(5));
    small.append(small.createNewSegmentColumn(28));
    // The second column gets a caption so that cuts and changed bytes also fall inside a string of
    // the last column.
    small.at(1)->setCaption(L"Примечание");
    VdDbNetTrenchTableStyle target(VdDbNetTrenchTableStyle::kTableDitch);
    // The target has another table type and 26 columns, so even a partly accepted read would
    // change what it files.
    target.createDefault();
    checkRefusedReads(small, target, "trench table style");
}
} // namespace
} // namespace vdDbNetTrenchTableStyleTest
