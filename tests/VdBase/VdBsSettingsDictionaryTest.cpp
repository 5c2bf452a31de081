// The drawing settings dictionary: selecting places by path, the values of an xrecord checked
// element by element in its raw chain, erasing and clearing, and a drawing saved and read back.

#include "VdBsSettingsDictionary.h"

#include "TempFolder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DbUndo.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vdBsSettingsDictionaryTest
{
namespace
{
// A raw chain: each element's group code and its value as text (texts as they are, integers
// in decimal, reals with six decimals, names as "#" and the old id).
using Elements = std::vector<std::pair<int, std::wstring>>;

Elements elementsOf(const AcDbObjectId& recordId)
{
    Elements elements;
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForRead);
    EXPECT_EQ(record.openStatus(), Acad::eOk);
    if (record.openStatus() != Acad::eOk)
        return elements;
    resbuf* chain = nullptr;
    EXPECT_EQ(record->rbChain(&chain), Acad::eOk);
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    {
        std::wstring text;
        switch (vdResbufValueType(rb->restype))
        {
        case VdResbufValueType::kString:
            text = rb->resval.rstring != nullptr ? rb->resval.rstring : L"<null>";
            break;
        case VdResbufValueType::kInt16:
            text = std::to_wstring(rb->resval.rint);
            break;
        case VdResbufValueType::kInt32:
            text = std::to_wstring(rb->resval.rlong);
            break;
        case VdResbufValueType::kReal:
            text = std::to_wstring(rb->resval.rreal);
            break;
        case VdResbufValueType::kName:
            text = L"#" + std::to_wstring(rb->resval.rlname[0]);
            break;
        case VdResbufValueType::kPoint3d:
            text = std::to_wstring(rb->resval.rpoint[0]) + L"," + std::to_wstring(rb->resval.rpoint[1]) +
                   L"," + std::to_wstring(rb->resval.rpoint[2]);
            break;
        default:
            text = L"?";
        }
        elements.emplace_back(rb->restype, text);
    }
    acutRelRb(chain);
    return elements;
}

std::wstring oldIdText(const AcDbObjectId& id)
{
    return L"#" + std::to_wstring(id.asOldId());
}

// Replaces the record's data with the chain (which is freed), as another program would.
void setChain(const AcDbObjectId& recordId, resbuf* chain)
{
    ASSERT_NE(chain, nullptr);
    AcDbObjectPointer<AcDbXrecord> record(recordId, AcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    EXPECT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
}

// The entry of a dictionary; null when absent (or erased).
AcDbObjectId entryOf(const AcDbObjectId& dictionaryId, const wchar_t* name)
{
    AcDbObjectId id;
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    if (dictionary.openStatus() == Acad::eOk)
        dictionary->getAt(name, id);
    return id;
}

unsigned entryCount(const AcDbObjectId& dictionaryId)
{
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    return dictionary.openStatus() == Acad::eOk ? dictionary->numEntries() : 0;
}

// An object added to the named objects dictionary: a record with one text, or a dictionary.
AcDbObjectId addRecord(AcDbDatabase& db, const wchar_t* name, const wchar_t* text)
{
    AcDbObjectId id;
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord;
    EXPECT_EQ(nod->setAt(name, record, id), Acad::eOk);
    resbuf* chain = acutBuildList(1, text, 0);
    record->setFromRbChain(*chain);
    acutRelRb(chain);
    record->close();
    nod->close();
    return id;
}

struct Selection
{
    std::wstring section;
    std::wstring key;
    AcDbObjectId sectionId;
    AcDbObjectId keyId;
    bool operator==(const Selection&) const = default;
};

void PrintTo(const Selection& s, std::ostream* os)
{
    *os << "{" << ::testing::PrintToString(s.section) << ", " << ::testing::PrintToString(s.key) << ", #"
        << s.sectionId.asOldId() << ", #" << s.keyId.asOldId() << "}";
}

Selection selectionOf(const VdBsSettingsDictionary& settings)
{
    return {settings.section(), settings.key(), settings.sectionId(), settings.keyId()};
}

class SettingsDictionaryTest : public ::testing::Test
{
protected:
    SettingsDictionaryTest() : m_previous(acdbHostApplicationServices()->workingDatabase()) {}
    ~SettingsDictionaryTest() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbObjectId vardino() const { return entryOf(db.namedObjectsDictionaryId(), L"Vardino"); }

    // The drawing saved to a drawing file and read back into `side`.
    void saveAndReadBack(AcDbDatabase& side)
    {
        const std::wstring file = (temp_.path() / "settings.vdw").wstring();
        ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk);
        ASSERT_EQ(side.readDwgFile(file.c_str()), Acad::eOk);
    }

    AcDbDatabase db;
    VdBsSettingsDictionary settings{&db};

private:
    AcDbDatabase* m_previous;
    TempFolder temp_{"vdbs-settings"};
};

TEST_F(SettingsDictionaryTest, ConstructionSelectsTheRootOfTheGivenOrWorkingDatabase)
{
    const AcDbObjectId root = db.namedObjectsDictionaryId();
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\", L"", root, AcDbObjectId::kNull}));

    acdbHostApplicationServices()->setWorkingDatabase(&db);
    const VdBsSettingsDictionary working;
    EXPECT_EQ(selectionOf(working), (Selection{L"\\", L"", root, AcDbObjectId::kNull}));

    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    VdBsSettingsDictionary none;
    EXPECT_EQ(selectionOf(none), (Selection{L"", L"", AcDbObjectId::kNull, AcDbObjectId::kNull}));
    // Nothing to work on: every operation fails cleanly.
    EXPECT_EQ(none.setSection(L"\\Vardino\\Common", true), Acad::eNullObjectId);
    EXPECT_FALSE(none.write(L"A", 1));
    int value = 7;
    EXPECT_FALSE(none.read(L"A", value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(none.clearSection(), Acad::eKeyNotFound);
    EXPECT_EQ(none.eraseSection(), Acad::eOk);
}

TEST_F(SettingsDictionaryTest, SelectsCreatesAndWalksRelativePaths)
{
    const AcDbObjectId root = db.namedObjectsDictionaryId();
    const unsigned rootEntries = entryCount(root);

    // Missing and not to be created: 22, nothing changed and nothing added.
    EXPECT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eKeyNotFound);
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\", L"", root, AcDbObjectId::kNull}));
    EXPECT_TRUE(vardino().isNull());

    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    ASSERT_FALSE(vardino().isNull());
    const AcDbObjectId common = entryOf(vardino(), L"Common");
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\Vardino\\", L"Common", vardino(), common}));
    EXPECT_EQ(entryCount(root), rootEntries + 1);
    {
        AcDbObjectPointer<AcDbDictionary> dictionary(vardino(), AcDb::kForRead);
        EXPECT_EQ(dictionary.openStatus(), Acad::eOk);
    }
    EXPECT_TRUE(elementsOf(common).empty()); // a new, empty xrecord

    // Relative: goes on from the selected section.
    ASSERT_EQ(settings.setSection(L"Relief", true), Acad::eOk);
    const AcDbObjectId relief = entryOf(vardino(), L"Relief");
    ASSERT_FALSE(relief.isNull());
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\Vardino\\", L"Relief", vardino(), relief}));

    // Dictionaries only; the same dictionary whatever the separators, blanks around or case.
    ASSERT_EQ(settings.setSection(L"/Vardino/", true), Acad::eOk);
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\Vardino\\", L"", vardino(), AcDbObjectId::kNull}));
    EXPECT_FALSE(settings.write(L"A", 1));
    int value = 3;
    EXPECT_FALSE(settings.read(L"A", value));
    EXPECT_EQ(value, 3);

    ASSERT_EQ(settings.setSection(L"  /VARDINO\\common \t", false), Acad::eOk);
    EXPECT_EQ(settings.keyId(), common);
    EXPECT_EQ(settings.sectionId(), vardino());

    // Deeper relative paths and an existing path opened without create.
    ASSERT_EQ(settings.setSection(L"\\Vardino\\", false), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"Дорога/Откосы\\Левый", true), Acad::eOk);
    const AcDbObjectId road = entryOf(vardino(), L"Дорога");
    const AcDbObjectId slopes = entryOf(road, L"Откосы");
    EXPECT_EQ(selectionOf(settings),
              (Selection{L"\\Vardino\\Дорога\\Откосы\\", L"Левый", slopes, entryOf(slopes, L"Левый")}));
    ASSERT_EQ(settings.setSection(L"Правый", true), Acad::eOk);
    EXPECT_EQ(entryCount(slopes), 2u);

    // Only a separator: the root.
    ASSERT_EQ(settings.setSection(L" / ", false), Acad::eOk);
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\", L"", root, AcDbObjectId::kNull}));
    // A relative path from the root.
    ASSERT_EQ(settings.setSection(L"Vardino\\Common", false), Acad::eOk);
    EXPECT_EQ(settings.keyId(), common);
}

// Every refused path leaves the selection and the drawing as they were.
TEST_F(SettingsDictionaryTest, RefusedPathsChangeNothing)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const Selection before = selectionOf(settings);
    const unsigned rootEntries = entryCount(db.namedObjectsDictionaryId());
    const unsigned vardinoEntries = entryCount(vardino());

    const struct
    {
        const wchar_t* path;
        bool create;
        Acad::ErrorStatus status;
    } cases[] = {
        {L"\\Vardino\\Common\\Deeper", true, Acad::eInvalidKey}, // Common is an xrecord
        {L"\\Vardino\\Common\\", false, Acad::eInvalidKey},
        {L"\\Vardino", true, Acad::eInvalidKey}, // a dictionary as the key
        {L"Missing", false, Acad::eKeyNotFound},
        {L"\\Vardino\\Missing\\Key", false, Acad::eKeyNotFound},
        {L"\\New\\Bad*Name", true, Acad::eInvalidSymbolTableName}, // checked before anything is made
        {L"\\New\\Bad|Name\\", true, Acad::eInvalidSymbolTableName},
        {L"\\New\\ Blank", true, Acad::eInvalidSymbolTableName},
        {L"\\New\\\\Key", true, Acad::eInvalidInput}, // an empty name
        {L"\\New/\\", true, Acad::eInvalidInput},
        {L"\\\\", true, Acad::eInvalidInput},
        {L"", true, Acad::eInvalidInput},
        {L" \t ", true, Acad::eInvalidInput},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "path \"" << c.path << "\"");
        EXPECT_EQ(settings.setSection(c.path, c.create), c.status);
        EXPECT_EQ(selectionOf(settings), before);
        EXPECT_EQ(entryCount(db.namedObjectsDictionaryId()), rootEntries);
        EXPECT_EQ(entryCount(vardino()), vardinoEntries);
    }
}

TEST_F(SettingsDictionaryTest, ANullPathSelectsTheRootOfTheWorkingDatabase)
{
    AcDbDatabase working;
    acdbHostApplicationServices()->setWorkingDatabase(&working);
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);

    EXPECT_EQ(settings.setSection(nullptr, true), Acad::eInvalidInput);
    EXPECT_EQ(selectionOf(settings),
              (Selection{L"\\", L"", working.namedObjectsDictionaryId(), AcDbObjectId::kNull}));
    // From now on absolute paths start there.
    ASSERT_EQ(settings.setSection(L"\\Рабочий\\", true), Acad::eOk);
    EXPECT_FALSE(entryOf(working.namedObjectsDictionaryId(), L"Рабочий").isNull());
    EXPECT_TRUE(entryOf(db.namedObjectsDictionaryId(), L"Рабочий").isNull());
}

// An open that fails ends the walk with its status and changes nothing.
TEST_F(SettingsDictionaryTest, AFailingOpenEndsTheWalkWithItsStatus)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const Selection before = selectionOf(settings);
    {
        AcDbObjectPointer<AcDbDictionary> held(vardino(), AcDb::kForRead);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        EXPECT_EQ(settings.setSection(L"\\Vardino\\Other", true), Acad::eWasOpenForRead);
        EXPECT_EQ(selectionOf(settings), before);
        // Reading needs no write open.
        EXPECT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    }
    {
        AcDbObjectPointer<AcDbDictionary> held(vardino(), AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        EXPECT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eWasOpenForWrite);
        EXPECT_EQ(settings.setSection(L"Relief", true), Acad::eWasOpenForWrite); // relative: starts there
    }
    EXPECT_EQ(selectionOf(settings), before);
    EXPECT_TRUE(entryOf(vardino(), L"Relief").isNull());
}

TEST_F(SettingsDictionaryTest, EveryValueTypeRoundTripsThroughThePairs)
{
    const AcDbObjectId layer = addRecord(db, L"Слой", L"слой");
    const AcDbObjectId style = addRecord(db, L"Стиль", L"стиль");
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Общие", true), Acad::eOk);

    EXPECT_TRUE(settings.write(L"Ширина", 5));
    EXPECT_TRUE(settings.write(L"Коэффициент", -0.125));
    EXPECT_TRUE(settings.write(L"Название", CString(L"Дорога №1; ось")));
    EXPECT_TRUE(settings.write(L"Слой", AcDbSoftPointerId(layer)));
    EXPECT_TRUE(settings.write(L"Стиль", AcDbHardPointerId(style)));
    EXPECT_TRUE(settings.write(L"Пусто", AcDbSoftPointerId())); // a null id is stored as 0
    EXPECT_TRUE(settings.write(L"Текст", CString()));

    const Elements expected = {
        {1, L"Ширина"},      {90, L"5"},
        {1, L"Коэффициент"}, {40, L"-0.125000"},
        {1, L"Название"},    {1, L"Дорога №1; ось"},
        {1, L"Слой"},        {330, oldIdText(layer)},
        {1, L"Стиль"},       {340, oldIdText(style)},
        {1, L"Пусто"},       {330, L"#0"},
        {1, L"Текст"},       {1, L""},
    };
    EXPECT_EQ(elementsOf(settings.keyId()), expected);

    // Read back, names in any case.
    int width = 0;
    double factor = 0;
    CString title;
    AcDbSoftPointerId soft;
    AcDbHardPointerId hard;
    EXPECT_TRUE(settings.read(L"ШИРИНА", width));
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(settings.read(L"коэффициент", factor));
    EXPECT_EQ(factor, -0.125);
    EXPECT_TRUE(settings.read(L"Название", title));
    EXPECT_EQ(title, L"Дорога №1; ось");
    EXPECT_TRUE(settings.read(L"слой", soft));
    EXPECT_EQ(soft, layer);
    EXPECT_TRUE(settings.read(L"Стиль", hard));
    EXPECT_EQ(hard, style);
    soft = layer;
    EXPECT_TRUE(settings.read(L"Пусто", soft));
    EXPECT_TRUE(soft.isNull());
    title = L"x";
    EXPECT_TRUE(settings.read(L"Текст", title));
    EXPECT_TRUE(title.IsEmpty());

    // A value of another type, or a missing name: false and the target unchanged.
    width = 11;
    factor = 1.5;
    title = L"unchanged";
    soft = AcDbObjectId::kNull;
    hard = AcDbObjectId::kNull;
    EXPECT_FALSE(settings.read(L"Коэффициент", width));
    EXPECT_FALSE(settings.read(L"Ширина", factor));
    EXPECT_FALSE(settings.read(L"Ширина", title));
    EXPECT_FALSE(settings.read(L"Стиль", soft)); // hard, read as soft
    EXPECT_FALSE(settings.read(L"Слой", hard));
    EXPECT_FALSE(settings.read(L"Нет", width));
    EXPECT_EQ(width, 11);
    EXPECT_EQ(factor, 1.5);
    EXPECT_EQ(title, L"unchanged");
    EXPECT_TRUE(soft.isNull());
    EXPECT_TRUE(hard.isNull());
}

TEST_F(SettingsDictionaryTest, AWriteReplacesThePairAReadFinds)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);

    // Another type: the value element changes its group code; reading the old type fails.
    EXPECT_TRUE(settings.write(L"Scale", 5));
    EXPECT_TRUE(settings.write(L"Scale", 5.0));
    EXPECT_EQ(elementsOf(settings.keyId()), (Elements{{1, L"Scale"}, {40, L"5.000000"}}));
    int asInt = 9;
    EXPECT_FALSE(settings.read(L"Scale", asInt));
    EXPECT_EQ(asInt, 9);

    // A name differing only in case (Cyrillic too) replaces the value; the stored name stays.
    EXPECT_TRUE(settings.write(L"Высота", 1));
    EXPECT_TRUE(settings.write(L"ВЫСОТА", 2));
    EXPECT_TRUE(settings.write(L"SCALE", CString(L"1:500")));
    EXPECT_EQ(elementsOf(settings.keyId()),
              (Elements{{1, L"Scale"}, {1, L"1:500"}, {1, L"Высота"}, {90, L"2"}}));
    int height = 0;
    EXPECT_TRUE(settings.read(L"высота", height));
    EXPECT_EQ(height, 2);

    // Two pairs that differ in case, written by someone else: the first is read and written.
    setChain(settings.keyId(), acutBuildList(1, L"a", 90, 1, 1, L"A", 90, 2, 0));
    EXPECT_TRUE(settings.write(L"A", 3));
    EXPECT_EQ(elementsOf(settings.keyId()), (Elements{{1, L"a"}, {90, L"3"}, {1, L"A"}, {90, L"2"}}));
    int a = 0;
    EXPECT_TRUE(settings.read(L"A", a));
    EXPECT_EQ(a, 3);
}

TEST_F(SettingsDictionaryTest, OtherContentOfTheRecordIsKept)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const double point[3] = {1, 2, 3};
    setChain(settings.keyId(), acutBuildList(300, L"note", 70, 7, 1, L"Name", 90, 1, 10, point, 40, 2.5, 0));

    EXPECT_TRUE(settings.write(L"Name", 2));
    EXPECT_TRUE(settings.write(L"Added", 3.5));
    const Elements expected = {
        {300, L"note"},    {70, L"7"},    {1, L"Name"},      {90, L"2"}, {10, L"1.000000,2.000000,3.000000"},
        {40, L"2.500000"}, {1, L"Added"}, {40, L"3.500000"},
    };
    EXPECT_EQ(elementsOf(settings.keyId()), expected);
    // A pair is only a name element (group 1) followed by a value element.
    int value = 0;
    EXPECT_FALSE(settings.read(L"note", value));
    double added = 0;
    EXPECT_TRUE(settings.read(L"Added", added));
    EXPECT_EQ(added, 3.5);
}

// Chains another program wrote need not follow the pair layout: reads fail, nothing breaks.
TEST_F(SettingsDictionaryTest, MalformedChainsReadAsMissing)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    resbuf* nullName = acutNewRb(1); // a name element without text
    nullName->rbnext = acutBuildList(90, 4, 1, L"Lonely", 0);
    setChain(settings.keyId(), nullName);

    int value = 8;
    EXPECT_FALSE(settings.read(L"", value));
    EXPECT_FALSE(settings.read(L"Lonely", value)); // no value element after it
    EXPECT_EQ(value, 8);
    // A write adds a whole pair after the last whole one; the unpaired name stays last.
    EXPECT_TRUE(settings.write(L"Next", 1));
    EXPECT_EQ(elementsOf(settings.keyId()),
              (Elements{{1, L"<null>"}, {90, L"4"}, {1, L"Next"}, {90, L"1"}, {1, L"Lonely"}}));
    EXPECT_TRUE(settings.read(L"Next", value));
    EXPECT_EQ(value, 1);
    value = 8;
    EXPECT_FALSE(settings.read(L"Lonely", value));
    EXPECT_EQ(value, 8);

    // A key whose record is open elsewhere for write: both operations fail.
    AcDbObjectPointer<AcDbXrecord> held(settings.keyId(), AcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    EXPECT_FALSE(settings.write(L"Next", 2));
    EXPECT_FALSE(settings.read(L"Next", value));
}

// A chain of odd length (another program's, or pairs out of step): a new pair must land where a
// read looks for pairs, and what the other names read must not change.
TEST_F(SettingsDictionaryTest, APairAddedToAChainOfOddLengthIsReadBack)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const struct
    {
        const char* what;
        resbuf* chain;
        const wchar_t* name;
        Elements expected;
    } cases[] = {
        {"one element", acutBuildList(70, 7, 0), L"Next", {{1, L"Next"}, {90, L"5"}, {70, L"7"}}},
        {"a name without a value last",
         acutBuildList(1, L"a", 90, 1, 1, L"Lonely", 0),
         L"Lonely",
         {{1, L"a"}, {90, L"1"}, {1, L"Lonely"}, {90, L"5"}, {1, L"Lonely"}}},
        {"pairs out of step",
         acutBuildList(300, L"note", 1, L"a", 90, 1, 0),
         L"a",
         {{300, L"note"}, {1, L"a"}, {1, L"a"}, {90, L"5"}, {90, L"1"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setChain(settings.keyId(), c.chain);
        EXPECT_TRUE(settings.write(c.name, 5));
        EXPECT_EQ(elementsOf(settings.keyId()), c.expected);
        int value = 0;
        EXPECT_TRUE(settings.read(c.name, value));
        EXPECT_EQ(value, 5);
    }
    // The pair before the unpaired name still reads as it did.
    setChain(settings.keyId(), acutBuildList(1, L"a", 90, 1, 1, L"Lonely", 0));
    ASSERT_TRUE(settings.write(L"b", CString(L"текст")));
    int a = 0;
    EXPECT_TRUE(settings.read(L"a", a));
    EXPECT_EQ(a, 1);
    CString lonely = L"unchanged";
    EXPECT_FALSE(settings.read(L"Lonely", lonely));
    EXPECT_EQ(lonely, L"unchanged");
}

TEST_F(SettingsDictionaryTest, ClearSectionEmptiesTheKeyOrErasesTheEntriesOfTheSection)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const AcDbObjectId common = settings.keyId();
    ASSERT_TRUE(settings.write(L"Width", 3.75));
    ASSERT_EQ(settings.setSection(L"Relief", true), Acad::eOk);
    ASSERT_TRUE(settings.write(L"Step", 1));
    const AcDbObjectId relief = settings.keyId();
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Sub\\Deep", true), Acad::eOk);
    const AcDbObjectId sub = settings.sectionId();
    const AcDbObjectId deep = settings.keyId();

    // A key: its data goes, the record and the selection stay.
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    EXPECT_EQ(settings.clearSection(), Acad::eOk);
    EXPECT_TRUE(elementsOf(common).empty());
    EXPECT_EQ(settings.keyId(), common);
    EXPECT_TRUE(settings.write(L"Width", 1));

    // A section: its entries in order; the first that cannot be opened ends the loop.
    ASSERT_EQ(settings.setSection(L"\\Vardino\\", false), Acad::eOk);
    {
        AcDbObjectPointer<AcDbXrecord> held(relief, AcDb::kForRead);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        EXPECT_EQ(settings.clearSection(), Acad::eWasOpenForRead);
    }
    EXPECT_TRUE(common.isErased());
    EXPECT_FALSE(relief.isErased());
    EXPECT_FALSE(sub.isErased());

    EXPECT_EQ(settings.clearSection(), Acad::eOk);
    EXPECT_TRUE(relief.isErased());
    EXPECT_TRUE(sub.isErased());
    EXPECT_TRUE(deep.isErased()); // with its dictionary
    EXPECT_EQ(entryCount(vardino()), 0u);
    EXPECT_FALSE(vardino().isErased());
    EXPECT_EQ(settings.sectionId(), vardino());
}

TEST_F(SettingsDictionaryTest, EraseSectionErasesTheKeyOrTheSectionButNeverTheRoot)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Relief", true), Acad::eOk);
    const AcDbObjectId relief = settings.keyId();
    ASSERT_EQ(settings.setSection(L"Common", true), Acad::eOk);
    const AcDbObjectId common = settings.keyId();
    ASSERT_TRUE(settings.write(L"A", 1));

    // A key: only that record goes, and it leaves its dictionary.
    EXPECT_EQ(settings.eraseSection(), Acad::eOk);
    EXPECT_TRUE(common.isErased());
    EXPECT_FALSE(relief.isErased());
    EXPECT_FALSE(vardino().isNull());
    EXPECT_EQ(entryCount(vardino()), 1u);
    EXPECT_EQ(settings.section(), std::wstring(L"\\Vardino\\"));
    EXPECT_EQ(settings.key(), std::wstring());
    int value = 0;
    EXPECT_FALSE(settings.read(L"A", value));
    EXPECT_FALSE(settings.write(L"A", 2));
    // Again: the erased record answers, the dictionary is left alone.
    EXPECT_EQ(settings.eraseSection(), Acad::eWasErased);
    EXPECT_FALSE(vardino().isErased());
    {
        AcDbObjectPointer<AcDbXrecord> record(common, AcDb::kForRead, true);
        ASSERT_EQ(record.openStatus(), Acad::eOk);
        EXPECT_TRUE(record->ownerId().isNull());
    }

    // A section: its dictionary goes with what it holds, and the root is selected.
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Sub\\Key", true), Acad::eOk);
    const AcDbObjectId key = settings.keyId();
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Sub\\", false), Acad::eOk);
    const AcDbObjectId sub = settings.sectionId();
    EXPECT_EQ(settings.eraseSection(), Acad::eOk);
    EXPECT_TRUE(sub.isErased());
    EXPECT_TRUE(key.isErased());
    EXPECT_FALSE(relief.isErased());
    const AcDbObjectId root = db.namedObjectsDictionaryId();
    EXPECT_EQ(selectionOf(settings), (Selection{L"\\", L"", root, AcDbObjectId::kNull}));

    // The root stays, and so does everything in it.
    const unsigned rootEntries = entryCount(root);
    EXPECT_EQ(settings.eraseSection(), Acad::eNotApplicable);
    EXPECT_EQ(settings.clearSection(), Acad::eNotApplicable);
    EXPECT_FALSE(root.isErased());
    EXPECT_FALSE(vardino().isNull());
    EXPECT_FALSE(vardino().isErased());
    EXPECT_EQ(entryCount(root), rootEntries);

    // A record held open: nothing changes.
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Relief", false), Acad::eOk);
    {
        AcDbObjectPointer<AcDbXrecord> held(relief, AcDb::kForRead);
        EXPECT_EQ(settings.eraseSection(), Acad::eWasOpenForRead);
    }
    EXPECT_FALSE(relief.isErased());
    EXPECT_EQ(settings.key(), std::wstring(L"Relief"));
}

// Undo of the drawing takes writes and erases back; the selection works on what undo restored.
TEST_F(SettingsDictionaryTest, UndoTakesWritesAndErasesBack)
{
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    const AcDbObjectId common = settings.keyId();
    ASSERT_TRUE(settings.write(L"A", 1));

    vdhost::beginUndoGroup(&db);
    ASSERT_TRUE(settings.write(L"A", 2.5));
    ASSERT_TRUE(settings.write(L"B", CString(L"б")));
    vdhost::endUndoGroup(&db);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(elementsOf(common), (Elements{{1, L"A"}, {90, L"1"}}));
    ASSERT_EQ(vdhost::redoLastGroup(&db), Acad::eOk);
    EXPECT_EQ(elementsOf(common), (Elements{{1, L"A"}, {40, L"2.500000"}, {1, L"B"}, {1, L"б"}}));

    // The key, then the section: each comes back with its place in its dictionary.
    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(settings.eraseSection(), Acad::eOk);
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eKeyNotFound);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    EXPECT_EQ(settings.keyId(), common);
    double a = 0;
    EXPECT_TRUE(settings.read(L"A", a));
    EXPECT_EQ(a, 2.5);

    ASSERT_EQ(settings.setSection(L"\\Vardino\\", false), Acad::eOk);
    vdhost::beginUndoGroup(&db);
    ASSERT_EQ(settings.eraseSection(), Acad::eOk);
    vdhost::endUndoGroup(&db);
    EXPECT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eKeyNotFound);
    ASSERT_EQ(vdhost::undoLastGroup(&db), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    EXPECT_TRUE(settings.write(L"A", 3));
    EXPECT_EQ(elementsOf(common), (Elements{{1, L"A"}, {90, L"3"}, {1, L"B"}, {1, L"б"}}));
}

// Values at the edges of their types, a long text, and what erases left behind, through a
// saved and reread drawing.
TEST_F(SettingsDictionaryTest, EdgeValuesAndErasedPlacesSurviveASaveAndRead)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const wchar_t* name;
        double value;
    } doubles[] = {
        {L"Huge", 1.7976931348623157e308},
        {L"Tiny", 4.9406564584124654e-324},
        {L"Minus zero", -0.0},
        {L"Inf", inf},
        {L"MinusInf", -inf},
        {L"Third", 1.0 / 3.0},
    };
    const CString longText(L'ж', 100000);
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Gone", true), Acad::eOk);
    ASSERT_EQ(settings.eraseSection(), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"\\Erased\\Key", true), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"\\Erased\\", true), Acad::eOk);
    ASSERT_EQ(settings.eraseSection(), Acad::eOk);
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Edges", true), Acad::eOk);
    for (const auto& d : doubles)
        ASSERT_TRUE(settings.write(d.name, d.value));
    ASSERT_TRUE(settings.write(L"NaN", std::nan("")));
    ASSERT_TRUE(settings.write(L"Min", std::numeric_limits<int>::min()));
    ASSERT_TRUE(settings.write(L"Long", longText));
    ASSERT_TRUE(settings.write(L"Blanks", CString(L"  a = b; c  ")));

    AcDbDatabase side(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(side));
    VdBsSettingsDictionary reader(&side);

    EXPECT_EQ(reader.setSection(L"\\Vardino\\Gone", false), Acad::eKeyNotFound);
    EXPECT_EQ(reader.setSection(L"\\Erased\\", false), Acad::eKeyNotFound);
    ASSERT_EQ(reader.setSection(L"\\Vardino\\Edges", false), Acad::eOk);
    for (const auto& d : doubles)
    {
        double value = 0;
        EXPECT_TRUE(reader.read(d.name, value)) << testing::PrintToString(std::wstring(d.name));
        EXPECT_EQ(value, d.value);
        EXPECT_EQ(std::signbit(value), std::signbit(d.value));
    }
    double nan = 0;
    EXPECT_TRUE(reader.read(L"NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    int min = 0;
    EXPECT_TRUE(reader.read(L"Min", min));
    EXPECT_EQ(min, std::numeric_limits<int>::min());
    CString text;
    EXPECT_TRUE(reader.read(L"Long", text));
    EXPECT_TRUE(text == longText);
    EXPECT_TRUE(reader.read(L"Blanks", text));
    EXPECT_EQ(text, L"  a = b; c  ");
}

TEST_F(SettingsDictionaryTest, SettingsSurviveASaveAndReadOfTheDrawing)
{
    const AcDbObjectId softTarget = addRecord(db, L"Мягкая", L"мягкая цель");
    const AcDbObjectId hardTarget = addRecord(db, L"Жёсткая", L"жёсткая цель");
    ASSERT_EQ(settings.setSection(L"\\Vardino\\Общие", true), Acad::eOk);
    ASSERT_TRUE(settings.write(L"Целое", -42));
    ASSERT_TRUE(settings.write(L"Дробное", 0.1));
    ASSERT_TRUE(settings.write(L"Текст", CString(L"Привет, мир")));
    ASSERT_TRUE(settings.write(L"Мягкая", AcDbSoftPointerId(softTarget)));
    ASSERT_TRUE(settings.write(L"Жёсткая", AcDbHardPointerId(hardTarget)));

    AcDbDatabase side(false, true);
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(side));

    VdBsSettingsDictionary reader(&side);
    ASSERT_EQ(reader.setSection(L"\\vardino\\общие", false), Acad::eOk);
    int whole = 0;
    double fraction = 0;
    CString text;
    AcDbSoftPointerId soft;
    AcDbHardPointerId hard;
    EXPECT_TRUE(reader.read(L"Целое", whole));
    EXPECT_EQ(whole, -42);
    EXPECT_TRUE(reader.read(L"Дробное", fraction));
    EXPECT_EQ(fraction, 0.1);
    EXPECT_TRUE(reader.read(L"Текст", text));
    EXPECT_EQ(text, L"Привет, мир");
    ASSERT_TRUE(reader.read(L"Мягкая", soft));
    ASSERT_TRUE(reader.read(L"Жёсткая", hard));

    // The pointers name the read drawing's copies of the objects.
    const struct
    {
        AcDbObjectId read;
        AcDbObjectId original;
        const wchar_t* text;
    } pointers[] = {{soft, softTarget, L"мягкая цель"}, {hard, hardTarget, L"жёсткая цель"}};
    for (const auto& p : pointers)
    {
        SCOPED_TRACE(::testing::Message() << p.text);
        EXPECT_EQ(p.read.database(), &side);
        EXPECT_EQ(p.read.handle().value(), p.original.handle().value());
        EXPECT_EQ(elementsOf(p.read), (Elements{{1, p.text}}));
    }
    // The element codes came back as written.
    const Elements elements = elementsOf(reader.keyId());
    ASSERT_EQ(elements.size(), 10u);
    EXPECT_EQ(elements[7].first, 330);
    EXPECT_EQ(elements[9].first, 340);
}
} // namespace
} // namespace vdBsSettingsDictionaryTest
