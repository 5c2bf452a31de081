/*
 * Tests loading of linetype definitions from .lin files at two levels. The first four tests go
 * through AcDbDatabase::loadLineTypeFile and then read the resulting records back from the
 * drawing's linetype table, while the rest give text straight to LinetypeFile::parse and look at
 * the definitions it returns. A definition that cannot be read comes out of the parser with an
 * error text, and loading it by name gives eInvalidInput. Each test builds its own database or
 * text, so the tests share no state and can run in any order.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/DbLinetypeFile.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace dbLinetypeFileTest
{
namespace
{
const double kPi = std::acos(-1.0);

std::wstring dataFile(const char* name)
{
    const std::string path = std::string(VD_TEST_DATA_DIR) + "/db/" + name;
    // Widens the path byte by byte, which gives the right characters only while the data folder's
    // path is plain ASCII.
    return std::wstring(path.begin(), path.end());
}

// Lists names in the order the table hands out its records. Comparing two such lists therefore
// shows a record added, lost or moved, not just a changed count.
std::vector<std::wstring> linetypeNames(AcDbDatabase& db)
{
    std::vector<std::wstring> names;
    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId());
    for (AcDbObjectId id : table->recordIds())
    {
        AcDbObjectPointer<AcDbLinetypeTableRecord> record(id);
        const ACHAR* name = nullptr;
        record->getName(name);
        // Copied into a string of its own, because the record closes at the end of each pass.
        names.emplace_back(name);
    }
    return names;
}

// Lengths keep their sign: positive is a dash, zero a dot, negative a gap.
std::vector<double> dashesOf(const AcDbLinetypeTableRecord& record)
{
    std::vector<double> dashes;
    for (int i = 0; i < record.numDashes(); ++i)
        dashes.push_back(record.dashLengthAt(i));
    return dashes;
}
} // namespace

TEST(DbLinetypeFile, LoadsALinetypeFromTheShippedFile)
{
    AcDbDatabase db;
    // Asked for in lower case although the file writes CENTER: names match without regard to case.
    ASSERT_EQ(db.loadLineTypeFile(L"center", L"acadiso.lin"), Acad::eOk);
    AcDbObjectId id;
    {
        // The inner scope closes the table straight away, so the test does not hold it open during
        // the loads further down.
        AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId());
        ASSERT_EQ(table->getAt(L"CENTER", id), Acad::eOk);
    }
    // Closed after loading, owned by the table.
    AcDbObjectPointer<AcDbLinetypeTableRecord> center(id, AcDb::kForWrite);
    // Opening for write would fail here if the load had left the record open.
    ASSERT_EQ(center.openStatus(), Acad::eOk);
    EXPECT_EQ(center->ownerId(), db.linetypeTableId());
    const ACHAR* name = nullptr;
    center->getName(name);
    EXPECT_STREQ(name, L"CENTER"); // as the file writes it
    EXPECT_STREQ(center->comments(), L"Center line: long dash, short dash");
    EXPECT_EQ(dashesOf(*center), (std::vector<double>{30.0, -5.0, 6.0, -5.0}));
    // Gaps count by their absolute length: 30 + 5 + 6 + 5 = 46.
    EXPECT_DOUBLE_EQ(center->patternLength(), 46.0);
    EXPECT_EQ(center->textAt(0), nullptr);
    center.close();

    // A linetype asked for by name that the drawing already has is an error, unlike with "*",
    // which passes over it and returns eOk.
    EXPECT_EQ(db.loadLineTypeFile(L"Center", L"acadiso.lin"), Acad::eDuplicateRecordName);
    EXPECT_EQ(db.loadLineTypeFile(L"NoSuchLinetype", L"acadiso.lin"), Acad::eKeyNotFound);
    EXPECT_EQ(db.loadLineTypeFile(L"CENTER", L"no-such-file.lin"), Acad::eFileNotFound);
    EXPECT_EQ(db.loadLineTypeFile(L"CENTER", dataFile("").c_str()), Acad::eFileAccessErr); // a folder
    EXPECT_EQ(db.loadLineTypeFile(nullptr, L"acadiso.lin"), Acad::eInvalidInput);
    EXPECT_EQ(db.loadLineTypeFile(L"CENTER", nullptr), Acad::eInvalidInput);
}

TEST(DbLinetypeFile, StarLoadsEveryLinetypeAndKeepsThoseTheDrawingHas)
{
    AcDbDatabase db;
    ASSERT_EQ(db.loadLineTypeFile(L"DASHED", L"acadiso.lin"), Acad::eOk);
    ASSERT_EQ(db.loadLineTypeFile(L"*", L"acadiso.lin"), Acad::eOk);
    const std::vector<std::wstring> names = linetypeNames(db);
    // Eight patterns in three sizes make 24; the other 3 are the standard ByBlock, ByLayer and
    // Continuous. DASHED, loaded beforehand, counts once.
    EXPECT_EQ(names.size(), 3u + 8u * 3u);
    ASSERT_EQ(db.loadLineTypeFile(L"*", L"acadiso.lin"), Acad::eOk);
    EXPECT_EQ(linetypeNames(db), names);

    // Each base linetype comes with a half and a double size of the same pattern.
    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId());
    for (const ACHAR* base :
         {L"CENTER", L"DASHED", L"HIDDEN", L"PHANTOM", L"DOT", L"DASHDOT", L"BORDER", L"DIVIDE"})
    {
        // getAt opens these records through plain pointers, so they must be closed by hand at the
        // end of each pass.
        AcDbLinetypeTableRecord* normal = nullptr;
        AcDbLinetypeTableRecord* half = nullptr;
        AcDbLinetypeTableRecord* twice = nullptr;
        ASSERT_EQ(table->getAt(base, normal, AcDb::kForRead), Acad::eOk) << base;
        ASSERT_EQ(table->getAt((std::wstring(base) + L"2").c_str(), half, AcDb::kForRead), Acad::eOk) << base;
        ASSERT_EQ(table->getAt((std::wstring(base) + L"X2").c_str(), twice, AcDb::kForRead), Acad::eOk)
            << base;
        // The counts must agree first, as the loop below indexes all three records by the normal
        // one's count.
        ASSERT_EQ(half->numDashes(), normal->numDashes());
        ASSERT_EQ(twice->numDashes(), normal->numDashes());
        EXPECT_GE(normal->dashLengthAt(0), 0.0) << base;
        for (int i = 0; i < normal->numDashes(); ++i)
        {
            // For CENTER, whose first dash is 30, CENTER2 has 15 and CENTERX2 has 60.
            EXPECT_DOUBLE_EQ(half->dashLengthAt(i) * 2.0, normal->dashLengthAt(i)) << base;
            EXPECT_DOUBLE_EQ(twice->dashLengthAt(i), normal->dashLengthAt(i) * 2.0) << base;
        }
        normal->close();
        half->close();
        twice->close();
    }
}

TEST(DbLinetypeFile, MalformedDefinitionsAreRefusedAlone)
{
    AcDbDatabase db;
    const std::wstring file = dataFile("linetypes-malformed.lin");
    const std::vector<std::wstring> before = linetypeNames(db);
    // A malformed definition anywhere in the file stops "*": nothing is loaded.
    EXPECT_EQ(db.loadLineTypeFile(L"*", file.c_str()), Acad::eInvalidInput);
    EXPECT_EQ(linetypeNames(db), before);

    // eInvalidInput rather than eKeyNotFound shows that each name was found in the file and
    // refused for its definition.
    for (const ACHAR* name : {L"NOPATTERN", L"BADNUMBER", L"GAPFIRST", L"ELEMENTFIRST", L"TOOMANY",
                              L"UNBALANCED", L"BADKEY", L"NOALIGN", L"BAD/NAME", L"EMPTYPATTERN"})
        EXPECT_EQ(db.loadLineTypeFile(name, file.c_str()), Acad::eInvalidInput) << name;
    EXPECT_EQ(linetypeNames(db), before);

    // Loading by name is stopped only by faults in the named definition, so its bad neighbours do
    // no harm here.
    ASSERT_EQ(db.loadLineTypeFile(L"GOOD", file.c_str()), Acad::eOk);
    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId());
    AcDbLinetypeTableRecord* good = nullptr;
    ASSERT_EQ(table->getAt(L"good", good, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dashesOf(*good), (std::vector<double>{2.0, -1.0, 0.0, -1.0}));
    EXPECT_DOUBLE_EQ(good->patternLength(), 4.0);
    good->close();
}

TEST(DbLinetypeFile, TextElementsContinuedLinesAndEncodings)
{
    AcDbDatabase db;
    const std::wstring file = dataFile("linetypes-text.lin");
    ASSERT_EQ(db.loadLineTypeFile(L"TEXTLINE", file.c_str()), Acad::eOk);
    ASSERT_EQ(db.loadLineTypeFile(L"continued", file.c_str()), Acad::eOk);
    ASSERT_EQ(db.loadLineTypeFile(L"газ", file.c_str()), Acad::eOk);
    // Shapes need a shape-file reader; a text style must be in the drawing.
    EXPECT_EQ(db.loadLineTypeFile(L"SHAPED", file.c_str()), Acad::eInvalidInput);
    EXPECT_EQ(db.loadLineTypeFile(L"NOSTYLE", file.c_str()), Acad::eInvalidInput);
    ASSERT_EQ(db.loadLineTypeFile(L"ВОДА", dataFile("linetypes-1251.lin").c_str()), Acad::eOk);

    AcDbObjectPointer<AcDbLinetypeTable> table(db.linetypeTableId());
    AcDbLinetypeTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(L"TEXTLINE", record, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(record->comments(), L"Pipe ---- P ---- P ----");
    // The text has no entry of its own: it hangs on the length before it, here -2 at index 1. The
    // pattern length is 10 + 2 + 3 = 15.
    EXPECT_EQ(dashesOf(*record), (std::vector<double>{10.0, -2.0, -3.0}));
    EXPECT_EQ(record->textAt(0), nullptr);
    EXPECT_STREQ(record->textAt(1), L"P");
    EXPECT_EQ(record->shapeStyleAt(1), db.textstyle());
    EXPECT_DOUBLE_EQ(record->shapeScaleAt(1), 2.5);
    EXPECT_NEAR(record->shapeRotationAt(1), kPi / 2.0, 1e-12);
    EXPECT_FALSE(record->shapeIsUcsOrientedAt(1));
    EXPECT_EQ(record->shapeOffsetAt(1), AcGeVector2d(-1.25, -1.25));
    EXPECT_DOUBLE_EQ(record->patternLength(), 15.0);
    // The same pointer serves the next getAt, so the record must be closed before it is
    // overwritten.
    record->close();

    ASSERT_EQ(table->getAt(L"CONTINUED", record, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dashesOf(*record), (std::vector<double>{5.0, -1.0, 0.0, -1.0}));
    record->close();

    // Loaded as "газ" and found as "ГАЗ": case is folded for Cyrillic too, not just for ASCII.
    ASSERT_EQ(table->getAt(L"ГАЗ", record, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(record->comments(), L"Газопровод");
    EXPECT_STREQ(record->textAt(1), L"Г");
    // A full turn is 400 grads, so 100 is a quarter turn, kept in radians.
    EXPECT_NEAR(record->shapeRotationAt(1), kPi / 2.0, 1e-12); // 100 grads
    record->close();

    ASSERT_EQ(table->getAt(L"вода", record, AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(record->comments(), L"Водопровод");
    record->close();
}

TEST(DbLinetypeFile, ParserKeepsTheFirstOfTwoNamesAndTheHeaderLine)
{
    const auto definitions =
        vdhost::LinetypeFile::parse(L";; c\n\n*One,First\nA,1,-1\n;; between\n*ONE,Second\n"
                                    L"A,2,-2\n*Two\n;; comment before the pattern\nA,0,-1\n");
    // Three headers give two definitions: *ONE differs from *One only in case and is dropped
    // without an error.
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions[0].name, L"One");
    EXPECT_EQ(definitions[0].description, L"First");
    EXPECT_EQ(definitions[0].line, 3);
    EXPECT_TRUE(definitions[0].error.empty());
    EXPECT_EQ(definitions[1].name, L"Two");
    EXPECT_EQ(definitions[1].description, L"");
    EXPECT_TRUE(definitions[1].error.empty()) << definitions[1].error;
    ASSERT_EQ(definitions[1].dashes.size(), 2u);
    EXPECT_EQ(definitions[1].dashes[0].length, 0.0);

    // A pattern continued past the end, an unterminated quote.
    const auto broken = vdhost::LinetypeFile::parse(L"*A\nA,1,\n*B\nA,1,[\"x,Standard],-1");
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_FALSE(broken[0].error.empty());
    EXPECT_FALSE(broken[1].error.empty());
}

// Dash lengths are read with '.' as the decimal point in any process locale.
TEST(DbLinetypeFile, NumbersReadTheSameInALocaleWithADecimalComma)
{
    ScopedLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Four lengths are expected, since the bracketed text belongs to -6.35. The "r" suffix marks
    // radians, so 0.5 is stored unchanged, and +1.5e1 covers a plus sign and an exponent.
    const auto definitions =
        vdhost::LinetypeFile::parse(L"*DOTTED\nA,12.5,-6.35,[\"T\",Standard,S=2.5,R=0.5r],-0.25,+1.5e1\n");
    // Only the parse has to run under the comma locale; the checks and the loop below run in the
    // restored one.
    locale.restore();
    ASSERT_EQ(definitions.size(), 1u);
    ASSERT_TRUE(definitions[0].error.empty()) << definitions[0].error;
    ASSERT_EQ(definitions[0].dashes.size(), 4u);
    EXPECT_EQ(definitions[0].dashes[0].length, 12.5);
    EXPECT_EQ(definitions[0].dashes[1].length, -6.35);
    EXPECT_EQ(definitions[0].dashes[1].scale, 2.5);
    EXPECT_EQ(definitions[0].dashes[1].rotation, 0.5);
    EXPECT_EQ(definitions[0].dashes[2].length, -0.25);
    EXPECT_EQ(definitions[0].dashes[3].length, 15.0);

    // What is not a number stays refused.
    for (const wchar_t* pattern : {L"A,1,5", L"A,1,+-2", L"A,1,0x10", L"A,1,1e999", L"A,1,nan", L"A,1,1.5.2"})
    {
        const std::wstring text = std::wstring(L"*X\n") + pattern + L"\n";
        const auto parsed = vdhost::LinetypeFile::parse(text);
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed[0].error.empty(), pattern == std::wstring(L"A,1,5")) << pattern;
    }
}

// The names of a large file are told apart by their folded form: every distinct name is kept
// once, the first of each, in file order (a file of many thousand short definitions is read
// in one pass, not compared pair by pair).
TEST(DbLinetypeFile, ManyDefinitionsKeepTheFirstOfEachName)
{
    std::wstring text;
    const int count = 50000;
    for (int i = 0; i < count; ++i)
        text += L"*L" + std::to_wstring(i) + L"\nA,1\n";
    // "l7" repeats L7 and "Ж" repeats "ж", so these three additions leave just one new name: 50000
    // + 1 definitions.
    text += L"*l7,again\nA,2\n*ж\nA,3\n*Ж\nA,4\n";
    const auto definitions = vdhost::LinetypeFile::parse(text);
    ASSERT_EQ(definitions.size(), static_cast<size_t>(count) + 1);
    EXPECT_EQ(definitions[7].name, L"L7");
    // Length 1 rather than 2 shows that the first L7 was kept and not overwritten by the later
    // "l7".
    EXPECT_EQ(definitions[7].dashes[0].length, 1.0);
    EXPECT_EQ(definitions.back().name, L"ж");
    EXPECT_EQ(definitions.back().dashes[0].length, 3.0);
}
} // namespace dbLinetypeFileTest
