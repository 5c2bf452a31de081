// The code style set's tables: case-blind lookups, next free codes, append, rename and remove
// answers, assignment and copies, the default contents over a hand-made style branch, and
// filing (filer and drawing-file round trips, version 0, a newer version, damaged streams).

#include "CorridorDrawingTest.h"

#include "VdCrStyleManager.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbLabelSet.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include "RefusedReads.h"
#include "TempFolder.h"

#include <string>
#include <vector>

namespace vdDbCorridorCodeStyleSetTest
{
using Set = VdDbCorridorCodeStyleSet;

struct Row
{
    std::wstring code;
    std::wstring description;
    int visibility;
    AcDbObjectId objectStyle;
    AcDbObjectId labelStyle;
    bool operator==(const Row&) const = default;
};

Row rowOf(const VdRsCorridorCodeStyle* entry)
{
    return {entry->code().GetString(), entry->description().GetString(), entry->visibility(),
            entry->objectStyleId(), entry->labelStyleId()};
}

// Every entry of the set: per kind the default, the no-code entry, then the table.
std::vector<Row> rowsOf(const Set& set)
{
    std::vector<Row> rows;
    rows.push_back(rowOf(set.pointCodeDefault()));
    rows.push_back(rowOf(set.pointCodeNoCodes()));
    for (int i = 0; i < set.pointsCount(); ++i)
        rows.push_back(rowOf(set.pointAt(i)));
    rows.push_back(rowOf(set.linkCodeDefault()));
    rows.push_back(rowOf(set.linkCodeNoCodes()));
    for (int i = 0; i < set.linksCount(); ++i)
        rows.push_back(rowOf(set.linkAt(i)));
    rows.push_back(rowOf(set.shapeCodeDefault()));
    rows.push_back(rowOf(set.shapeCodeNoCodes()));
    for (int i = 0; i < set.shapesCount(); ++i)
        rows.push_back(rowOf(set.shapeAt(i)));
    return rows;
}

class CodeStyleSetTest : public CorridorDrawingTest
{
protected:
    // Plain objects that stand for styles.
    AcDbObjectId anyObject() const
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    // A set with entries in every table and changed fixed entries.
    void fill(Set& set) const
    {
        set.setName(L"Дорога");
        set.pointCodeDefault()->setObjectStyleId(anyObject());
        set.pointCodeNoCodes()->setDescription(L"без кода");
        set.linkCodeDefault()->setLabelStyleId(anyObject());
        set.shapeCodeNoCodes()->setVisibility(0);
        VdRsCorridorCodeStyle* edge = set.pointsAppend(L"Бровка");
        edge->setDescription(L"бровка земляного полотна");
        edge->setLabelStyleId(anyObject());
        set.pointsAppend(L"Ось")->setVisibility(0);
        set.linksAppend(L"Покрытие")->setObjectStyleId(anyObject());
        set.shapesAppend(L"Основание");
    }
};

// Lookups compare codes without regard to letter case, Cyrillic included; the fixed entries
// are not among the table's codes.
TEST_F(CodeStyleSetTest, LookupsIgnoreLetterCase)
{
    Set set;
    EXPECT_STREQ(set.pointCodeDefault()->code(), L"<ПО УМОЛЧАНИЮ>");
    EXPECT_STREQ(set.shapeCodeNoCodes()->code(), L"<БЕЗ КОДА>");
    VdRsCorridorCodeStyle* edge = set.pointsAppend(L"EDGE");
    VdRsCorridorCodeStyle* road = set.linksAppend(L"Покрытие");
    const struct
    {
        const wchar_t* code;
        VdRsCorridorCodeStyle* point;
        VdRsCorridorCodeStyle* link;
    } cases[] = {
        {L"edge", edge, nullptr},         {L"EDGE", edge, nullptr},      {L"Edge ", nullptr, nullptr},
        {L"ПОКРЫТИЕ", nullptr, road},     {L"покрытие", nullptr, road},  {L"<ПО УМОЛЧАНИЮ>", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(set.pointAt(c.code), c.point) << CString(c.code).toUtf8();
        EXPECT_EQ(set.pointsContains(c.code), c.point != nullptr ? 1 : 0) << CString(c.code).toUtf8();
        EXPECT_EQ(set.linkAt(c.code), c.link) << CString(c.code).toUtf8();
        EXPECT_EQ(set.linksContains(c.code), c.link != nullptr ? 1 : 0);
        EXPECT_EQ(set.shapeAt(c.code), nullptr);
    }
}

// Next free codes and append: with a and A (1) taken, A gives A (2); a code no entry has in any
// case is its own; an appended entry takes the default entry's styles.
TEST_F(CodeStyleSetTest, NextAndAppend)
{
    Set set;
    const AcDbObjectId objectStyle = anyObject();
    const AcDbObjectId labelStyle = anyObject();
    set.pointCodeDefault()->setObjectStyleId(objectStyle);
    set.pointCodeDefault()->setLabelStyleId(labelStyle);
    EXPECT_STREQ(set.pointsNext(L"A"), L"A");
    set.pointsAppend(L"a");
    set.pointsAppend(L"A (1)");
    EXPECT_STREQ(set.pointsNext(L"A"), L"A (2)");
    EXPECT_STREQ(set.pointsNext(L"B"), L"B");

    VdRsCorridorCodeStyle* appended = set.pointsAppend(L"A");
    EXPECT_STREQ(appended->code(), L"A (2)");
    EXPECT_EQ(appended->objectStyleId(), objectStyle);
    EXPECT_EQ(appended->labelStyleId(), labelStyle);
    EXPECT_EQ(appended->visibility(), 1);
    EXPECT_STREQ(appended->description(), L"");
    EXPECT_EQ(set.pointsCount(), 3);
    EXPECT_EQ(set.pointAt(2), appended);
    EXPECT_EQ(appended->ownerStyleSet(), &set);
    // The tables are apart: links know nothing of the point codes.
    EXPECT_STREQ(set.linksNext(L"a"), L"a");
    EXPECT_STREQ(set.linksAppend(L"a")->code(), L"a");
    EXPECT_STREQ(set.shapesAppend(L"a")->code(), L"a");
    EXPECT_STREQ(set.shapesAppend(L"A")->code(), L"A (1)");
}

// Rename: its own code exactly is no change (0); its own code in another case is taken (1);
// a code another entry has, in any case, is refused (0); a free code is taken (1).
TEST_F(CodeStyleSetTest, RenameAnswers)
{
    Set set;
    set.linksAppend(L"A");
    set.linksAppend(L"Б");
    const struct
    {
        const wchar_t* code;
        int answer;
        const wchar_t* after;
    } cases[] = {
        {L"A", 0, L"A"}, {L"a", 1, L"a"}, {L"б", 0, L"a"}, {L"Б", 0, L"a"}, {L"В", 1, L"В"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(set.linksRename(0, c.code), c.answer) << CString(c.code).toUtf8();
        EXPECT_STREQ(set.linkAt(0)->code(), c.after) << CString(c.code).toUtf8();
        EXPECT_STREQ(set.linkAt(1)->code(), L"Б");
    }
}

// Removal by code (any case) and by index; a code no entry has changes nothing; remove-all
// empties the table.
TEST_F(CodeStyleSetTest, RemoveAnswers)
{
    Set set;
    for (const wchar_t* code : {L"A", L"B", L"C"})
        set.shapesAppend(code);
    EXPECT_EQ(set.shapeRemove(L"x"), 0);
    EXPECT_EQ(set.shapesCount(), 3);
    EXPECT_EQ(set.shapeRemove(L"b"), 1);
    EXPECT_EQ(set.shapesCount(), 2);
    EXPECT_STREQ(set.shapeAt(1)->code(), L"C");
    EXPECT_EQ(set.shapeRemoveAt(0), 1);
    EXPECT_STREQ(set.shapeAt(0)->code(), L"C");
    set.pointsAppend(L"P");
    set.pointsRemoveAll();
    EXPECT_EQ(set.pointsCount(), 0);
    EXPECT_EQ(set.pointRemove(L"P"), 0);
    EXPECT_EQ(set.shapesCount(), 1);
}

// Assignment copies every entry into entries of its own; a set assigned to itself keeps all
// of them; clone and copyFrom give the same.
TEST_F(CodeStyleSetTest, AssignmentAndCopies)
{
    Set set;
    fill(set);
    const std::vector<Row> rows = rowsOf(set);
    set = set;
    EXPECT_EQ(rowsOf(set), rows);

    Set copy;
    copy.linksAppend(L"Лишний");
    copy = set;
    EXPECT_EQ(rowsOf(copy), rows);
    EXPECT_NE(copy.pointAt(0), set.pointAt(0));
    EXPECT_EQ(copy.pointAt(0)->ownerStyleSet(), &copy);
    EXPECT_EQ(copy.pointCodeDefault()->ownerStyleSet(), &copy);

    AcRxObject* cloned = set.clone();
    ASSERT_NE(Set::cast(cloned), nullptr);
    EXPECT_EQ(rowsOf(*Set::cast(cloned)), rows);
    Set other;
    EXPECT_EQ(other.copyFrom(cloned), Acad::eOk);
    EXPECT_EQ(rowsOf(other), rows);
    EXPECT_STREQ(other.name(), L"Дорога");
    delete cloned;
}

// Filed through a filer and read into a set of other contents: the same fixed entries, the
// same table entries in order, the same style ids; every damaged stream is refused whole.
TEST_F(CodeStyleSetTest, FilerRoundTripAndRefusedReads)
{
    Set written;
    fill(written);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Set read;
    read.pointsAppend(L"Прежний");
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(rowsOf(read), rowsOf(written));
    EXPECT_EQ(read.pointAt(0)->ownerStyleSet(), &read);

    Set other;
    other.linksAppend(L"Другой");
    checkRefusedReads(written, other, "code style set");
}

// Version 0 after the label-set part empties the tables and keeps the fixed entries; a
// version above 1 is refused with 301 and changes nothing.
TEST_F(CodeStyleSetTest, OlderAndNewerVersions)
{
    for (const Adesk::UInt32 version : {0u, 2u})
    {
        Set set;
        fill(set);
        const std::vector<Row> before = rowsOf(set);
        VdDbLabelSet prefix;
        prefix.setName(L"Дорога");
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        ASSERT_EQ(prefix.dwgOutFields(&filer), Acad::eOk);
        filer.writeUInt32(version);
        filer.rewind();
        if (version == 0)
        {
            ASSERT_EQ(set.dwgInFields(&filer), Acad::eOk);
            EXPECT_EQ(set.pointsCount(), 0);
            EXPECT_EQ(set.linksCount(), 0);
            EXPECT_EQ(set.shapesCount(), 0);
            EXPECT_EQ(rowOf(set.pointCodeNoCodes()), before[1]);
            EXPECT_EQ(rowOf(set.linkCodeDefault()), before[4]);
        }
        else
        {
            EXPECT_EQ(set.dwgInFields(&filer), Acad::eMakeMeProxy);
            EXPECT_EQ(rowsOf(set), before);
        }
    }
}

// A set in a drawing saved and read again.
TEST_F(CodeStyleSetTest, DrawingFileRoundTrip)
{
    auto* set = new Set;
    fill(*set);
    const std::vector<Row> written = rowsOf(*set);
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, set), Acad::eOk);
    set->close();
    TempFolder folder("vd-corridor-code-style-set");
    const std::filesystem::path file = folder / "set.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<Set> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    const std::vector<Row> back = rowsOf(*read.object());
    ASSERT_EQ(back.size(), written.size());
    for (size_t i = 0; i < back.size(); ++i)
    {
        EXPECT_EQ(back[i].code, written[i].code);
        EXPECT_EQ(back[i].description, written[i].description);
        EXPECT_EQ(back[i].visibility, written[i].visibility);
        EXPECT_EQ(back[i].objectStyle.handle(), written[i].objectStyle.handle()) << i;
        EXPECT_EQ(back[i].labelStyle.handle(), written[i].labelStyle.handle()) << i;
    }
}

// The default contents over a hand-made branch: the fixed entries take the standard styles,
// the extra codes the styles of their names; a point folder without "Помеченная точка" still
// gets the entry, with a null style; without a link folder the link table stays empty; a
// folder that does not open gives null styles.
TEST_F(CodeStyleSetTest, DefaultContents)
{
    const AcDbObjectId root = corridorRoot();
    const AcDbObjectId object = node(node(root, L"Common"), L"Object");
    const AcDbObjectId points = node(object, L"Object_Point_Style");
    const AcDbObjectId links = node(object, L"Object_Link_Style");
    const AcDbObjectId shapes = node(object, L"Object_Shape_Style");
    const AcDbObjectId pointStandard = entry(points, L"Стандартный");
    const AcDbObjectId linkStandard = entry(links, L"Стандартный");
    const AcDbObjectId shapeStandard = entry(shapes, L"Стандартный");
    const AcDbObjectId layout = entry(links, L"Компоновка");
    const AcDbObjectId layoutYes = entry(links, L"Компоновка - да");

    Set set;
    set.pointCodeDefault()->setLabelStyleId(anyObject());
    set.createDefault();
    const AcDbObjectId null;
    const std::vector<Row> expected = {
        {L"<ПО УМОЛЧАНИЮ>", L"", 1, pointStandard, null},
        {L"<БЕЗ КОДА>", L"", 1, pointStandard, null},
        {L"Помеченная точка", L"", 1, null, null},
        {L"<ПО УМОЛЧАНИЮ>", L"", 1, linkStandard, null},
        {L"<БЕЗ КОДА>", L"", 1, linkStandard, null},
        {L"Компоновка", L"", 1, layout, null},
        {L"Компоновка - да", L"", 1, layoutYes, null},
        {L"Компоновка - нет", L"", 1, null, null},
        {L"<ПО УМОЛЧАНИЮ>", L"", 1, shapeStandard, null},
        {L"<БЕЗ КОДА>", L"", 1, shapeStandard, null},
    };
    EXPECT_EQ(rowsOf(set), expected);

    // No link folder: the fixed link entries get null styles and the table stays empty.
    {
        AcDbObjectPointer<VdDbTreeNode> open(object, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        open->remove(L"Object_Link_Style");
    }
    Set bare;
    bare.createDefault();
    EXPECT_EQ(bare.linksCount(), 0);
    EXPECT_EQ(bare.linkCodeDefault()->objectStyleId(), null);
    EXPECT_EQ(bare.pointsCount(), 1);
    EXPECT_EQ(bare.shapeCodeNoCodes()->objectStyleId(), shapeStandard);

    // A folder that does not open (held open for write elsewhere) leaves null ids; nothing
    // aborts.
    AcDbObjectPointer<VdDbTreeNode> held(shapes, AcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    Set blocked;
    blocked.createDefault();
    EXPECT_EQ(blocked.shapeCodeDefault()->objectStyleId(), null);
    EXPECT_EQ(blocked.shapeCodeNoCodes()->objectStyleId(), null);
    EXPECT_EQ(blocked.pointCodeDefault()->objectStyleId(), pointStandard);
}
} // namespace vdDbCorridorCodeStyleSetTest
