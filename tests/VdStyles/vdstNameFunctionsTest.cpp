// Names under tree nodes, the numbered suffix, the natural order of names with numbers and the
// sorts built on it, property name halves, record and object names and ids from old ids.

#include "vdstNameFunctions.h"

#include "StoreTestSupport.h"

#include "VdDbLabelStyle.h"
#include "VdDbTableStyle.h"
#include "VdDbTreeNode.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdstNameFunctionsTest
{
namespace
{
// Checks the name helpers against objects in a drawing database: the tests add records and styles
// below a root tree node, then pass their ids to the helpers. The trimming, comparing, sorting and
// property text checks work on plain strings and leave the database alone. GoogleTest builds a new
// fixture for each test, so m_db starts fresh and nothing one test adds is visible to another.
// Objects opened for write sit in inner blocks, which close them before a helper looks them up by
// id.
class VdstNameFunctionsTest : public vdStoreTest::StoreTest
{
protected:
    AcDbDatabase m_db;
};

AcArray<CString> namesOf(std::initializer_list<const wchar_t*> names)
{
    AcArray<CString> result;
    for (const wchar_t* name : names)
        result.append(name);
    return result;
}

TEST_F(VdstNameFunctionsTest, NamesUnderATreeNodeAndTheNextFreeOne)
{
    const AcDbObjectId root = vdStoreTest::addRoot(m_db);
    ASSERT_FALSE(root.isNull());
    vdStoreTest::addUnder(m_db, root, L"Стиль", new AcDbXrecord);
    vdStoreTest::addUnder(m_db, root, L"Стиль (1)", new AcDbXrecord);
    EXPECT_EQ(vdstIsNameExist(root, L"Стиль"), 1);
    EXPECT_EQ(vdstIsNameExist(root, L"Другой"), 0);
    // Both the plain name and its (1) form are taken, so the first free number is 2. A name that
    // is still free comes back without a suffix, as the next line shows.
    EXPECT_EQ(vdstGetNextName(root, L"Стиль"), CString(L"Стиль (2)"));
    EXPECT_EQ(vdstGetNextName(root, L"Другой"), CString(L"Другой"));
    // Any other parent holds no names.
    const AcDbObjectId record = vdStoreTest::addUnder(m_db, root, L"Запись", new AcDbXrecord);
    // An xrecord is no tree node, so the lookup answers 0 even for a name that exists under the
    // root, and the next-name call has nothing to collide with.
    EXPECT_EQ(vdstIsNameExist(record, L"Стиль"), 0);
    EXPECT_EQ(vdstGetNextName(record, L"Стиль"), CString(L"Стиль"));
}

TEST_F(VdstNameFunctionsTest, NamesOfALabelStylesChildrenKeepTheirCase)
{
    const AcDbObjectId root = vdStoreTest::addRoot(m_db);
    auto* parent = new VdDbLabelStyle();
    parent->setName(L"Подписи");
    const AcDbObjectId parentId = vdStoreTest::addUnder(m_db, root, L"Подписи", parent);
    {
        // The block ends the write access before the names are looked up through parentId;
        // ObjectARX refuses to open an object for read while it is still open for write.
        AcDbObjectPointer<VdDbLabelStyle> style(parentId, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        ASSERT_FALSE(style->create(L"Пикет").isNull());
        ASSERT_FALSE(style->create(L"Пикет (1)").isNull());
    }
    EXPECT_EQ(vdstIsNameExist(parentId, L"Пикет"), 1);
    // Only the case differs from an existing child, and that is enough for no match. The last
    // check follows from it: the upper-case name is free and needs no number.
    EXPECT_EQ(vdstIsNameExist(parentId, L"ПИКЕТ"), 0);
    EXPECT_EQ(vdstGetNextName(parentId, L"Пикет"), CString(L"Пикет (2)"));
    EXPECT_EQ(vdstGetNextName(parentId, L"ПИКЕТ"), CString(L"ПИКЕТ"));
}

TEST_F(VdstNameFunctionsTest, NumberedSuffixesAreTrimmed)
{
    const struct
    {
        const wchar_t* name;
        // A suffix goes only when it ends the name: "(1)" before another word stays. Digits or a
        // lone dot in the parentheses count as a number; a letter or empty parentheses do not.
        // Outer spaces go along with the suffix in the second row.
        const wchar_t* trimmed;
    } rows[] = {
        {L"Стиль (12)", L"Стиль"}, {L"  Стиль (3)  ", L"Стиль"}, {L"Стиль (.)", L"Стиль"},
        {L"Стиль (a)", L"Стиль (a)"}, {L"Стиль", L"Стиль"}, {L"Стиль (1) копия", L"Стиль (1) копия"},
        {L"Стиль()", L"Стиль()"}, {L"", L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(vdstTrimNameNumber(row.name), CString(row.trimmed)) << row.name;
}

TEST_F(VdstNameFunctionsTest, TheNaturalOrderOfNamesWithNumbers)
{
    const struct
    {
        const wchar_t* first;
        const wchar_t* second;
        // The sign is the reverse of wcscmp: 1 means the first name sorts earlier, -1 later. "2"
        // against "10" gives 1, since 2 is less than 10. A 0 does not mean equal texts; it also
        // covers a blank name against any text here, and names whose numbers agree.
        int order;
    } rows[] = {
        {L"II", L"X", 1},
        {L"x", L"ii", -1},
        {L"IV", L"iv", 0},
        {L"X", L"1", 1},
        {L"1", L"Профиль", 1},
        {L"2", L"10", 1},
        {L"10", L"2", -1},
        {L"12a", L"12b", 1},
        {L"12", L"12a", 1}, // a whole number's tail " " sorts before "a"
        {L"Профиль 10", L"Профиль 2", -1},
        {L"Профиль 2", L"Участок 2", 0}, // only the numbers count
        {L"Профиль 2", L"Участок 3", 1},
        {L"Профиль 1-2", L"Профиль 3", -1}, // more numbers come later
        {L"Профиль", L"Профиль 1", -1}, // the one with a digit first
        {L"abc", L"abd", 1},
        {L"abc", L"", 0},
        {L"  ", L"abc", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(vdstSmartCompare(row.first, row.second), row.order) << row.first << L" / " << row.second;
}

TEST_F(VdstNameFunctionsTest, SortsMoveTheirParallelArraysAlike)
{
    AcArray<CString> names = namesOf({L"Профиль 10", L"Профиль 2", L"Профиль 1"});
    AcArray<Adesk::Int64> parallel;
    parallel.append(10);
    parallel.append(2);
    parallel.append(1);
    // A plain text sort would put "Профиль 10" ahead of "Профиль 2". The parallel values 10, 2, 1
    // must end as 1, 2, 10, showing that each value travels with its name.
    vdstSmartSort(names, &parallel);
    EXPECT_EQ(names, namesOf({L"Профиль 1", L"Профиль 2", L"Профиль 10"}));
    EXPECT_EQ(parallel[0], 1);
    EXPECT_EQ(parallel[2], 10);

    AcArray<CString> alone = namesOf({L"3", L"III", L"Б", L"1"});
    // The parallel array is optional. Roman numerals come first, then Arabic numbers, then other
    // text, so III precedes 1 although its value is greater.
    vdstSmartSort(alone);
    EXPECT_EQ(alone, namesOf({L"III", L"1", L"3", L"Б"}));

    AcArray<int> keys;
    keys.append(5);
    keys.append(4);
    AcArray<CString> keyed = namesOf({L"V", L"IV"});
    AcArray<CString> second = namesOf({L"пятый", L"четвёртый"});
    // Here the integer keys decide the order and the names only follow. Keys 5, 4 become 4, 5,
    // which carries "IV" and "четвёртый" to the front.
    vdstSortNameNumber(keys, keyed, &second);
    EXPECT_EQ(keys[0], 4);
    EXPECT_EQ(keyed[0], CString(L"IV"));
    EXPECT_EQ(second[0], CString(L"четвёртый"));
    AcArray<Adesk::Int64> wideKeys;
    wideKeys.append(20);
    wideKeys.append(3);
    AcArray<CString> wideNames = namesOf({L"20", L"3"});
    // The 64-bit keys compare as numbers, so 3 goes before 20; the second name array is left out.
    vdstSortNameNumber(wideKeys, wideNames);
    EXPECT_EQ(wideKeys[0], 3);
}

TEST_F(VdstNameFunctionsTest, PropertyTextsRecordsObjectsAndOldIds)
{
    EXPECT_EQ(vdstStringGetPropertyName(L"Ширина|Ширина полосы"), CString(L"Ширина"));
    // The split is at the first bar only, so a later bar stays in the description. Without a bar
    // both halves return the whole text, as the next two checks show.
    EXPECT_EQ(vdstStringGetPropertyDescription(L"Ширина|Ширина полосы|м"), CString(L"Ширина полосы|м"));
    EXPECT_EQ(vdstStringGetPropertyName(L"Ширина"), CString(L"Ширина"));
    EXPECT_EQ(vdstStringGetPropertyDescription(L"Ширина"), CString(L"Ширина"));

    AcDbObjectId layerId;
    {
        AcDbObjectPointer<AcDbLayerTable> table(m_db.layerTableId(), AcDb::kForWrite);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Оси");
        ASSERT_EQ(table->add(layerId, layer), Acad::eOk);
        // Adding a record to the table leaves it open, so it is closed by hand; the table itself
        // closes at the end of the block, before the name is read through layerId.
        layer->close();
    }
    EXPECT_EQ(vdstGetLayerName(layerId), CString(L"Оси"));
    EXPECT_EQ(vdstGetTextStyleName(m_db.textstyle()), CString(L"Standard"));

    const AcDbObjectId root = vdStoreTest::addRoot(m_db);
    auto* style = new VdDbTableStyle();
    style->setName(L"Таблица");
    const AcDbObjectId styleId = vdStoreTest::addUnder(m_db, root, L"Таблица", style);
    const AcDbObjectId recordId = vdStoreTest::addUnder(m_db, root, L"Запись", new AcDbXrecord);
    EXPECT_EQ(vdstGetObjectName(styleId), CString(L"Таблица"));
    // The dictionary key "Запись" is not taken for the object's name: an xrecord gives an empty
    // string, while a null id or pointer gives the placeholder text.
    EXPECT_EQ(vdstGetObjectName(recordId), CString());
    EXPECT_EQ(vdstGetObjectName(AcDbObjectId::kNull), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_EQ(vdstGetObjectNameForPtr(nullptr), CString(L"<НЕТ ЗНАЧЕНИЯ>"));

    // Old ids find live objects only.
    EXPECT_EQ(vdstObjectIdFromOldId(styleId.asOldId()), styleId);
    EXPECT_TRUE(vdstObjectIdFromOldId(0).isNull());
    EXPECT_TRUE(vdstObjectIdFromOldId(-7).isNull());
    EXPECT_TRUE(vdstObjectIdFromOldId(0x7fffffffffffLL).isNull());
    {
        // The erase takes full effect when the pointer closes the record at the end of the block.
        // The id still yields its old number afterwards, but the lookup must now return null.
        AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
        ASSERT_EQ(record->erase(), Acad::eOk);
    }
    EXPECT_TRUE(vdstObjectIdFromOldId(recordId.asOldId()).isNull());
}
} // namespace
} // namespace vdstNameFunctionsTest
