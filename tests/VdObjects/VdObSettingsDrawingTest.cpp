// The objects module's drawing settings in a real drawing: defaults of a new drawing, the
// stored pairs, saving twice, partial and bad stored sections, and a round trip through a
// drawing file.

#include "VdObSettingsDrawing.h"

#include "TempFolder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vdObSettingsDrawingTest
{
namespace
{
// One element of an xrecord's chain: its group code and its value.
struct Element
{
    int code;
    // A real with group code 40 is held as double, a text with code 1 as wstring, and the int
    // covers code 90 as well as codes section() does not know.
    std::variant<int, double, std::wstring> value;
    // Variants are equal only when they hold the same alternative, so {40, 500.0} does not match
    // {40, 500}. Reals are compared exactly, without a tolerance.
    bool operator==(const Element&) const = default;
};

// Gives a null id both when the dictionary can't be opened and when the key is absent, so lookups
// can be nested and a missing outer level ends as a null result.
AcDbObjectId entry(const AcDbObjectId& dictionaryId, const wchar_t* key)
{
    AcDbObjectId id;
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    if (dictionary.openStatus() == Acad::eOk)
        dictionary->getAt(key, id);
    return id;
}

AcDbObjectId productDictionary(AcDbDatabase* db)
{
    // Dictionary keys are compared without regard to case, so this finds the entry that
    // storeSection files under the same word in capitals.
    return entry(db->namedObjectsDictionaryId(), L"Vardino");
}

// The chain of the product's xrecord "Common" or "Relief"; empty when it is absent.
std::vector<Element> section(AcDbDatabase* db, const wchar_t* name)
{
    std::vector<Element> elements;
    AcDbObjectPointer<AcDbXrecord> record(entry(productDictionary(db), name), AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        return elements;
    resbuf* chain = nullptr;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't stand in
    // a function that returns a vector.
    EXPECT_EQ(record->rbChain(&chain), Acad::eOk);
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    {
        // Group codes 1, 40 and 90 keep their values. An element with another code is kept with
        // the value 0, so it still counts in the size and spoils a comparison.
        if (rb->restype == 1)
            elements.push_back({1, std::wstring(rb->resval.rstring)});
        else if (rb->restype == 40)
            elements.push_back({40, rb->resval.rreal});
        else if (rb->restype == 90)
            elements.push_back({90, static_cast<int>(rb->resval.rlong)});
        else
            elements.push_back({rb->restype, 0});
    }
    // rbChain hands the caller a chain of its own. The texts were copied into wstrings above, so
    // the result outlives this release.
    acutRelRb(chain);
    return elements;
}

// Puts the chain as the product's xrecord of that name, making what is missing.
struct ChainRelease
{
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};

// Takes over the list, which callers build inline. A failed ASSERT leaves only this function, and
// the calling test runs on.
void storeSection(AcDbDatabase* db, const wchar_t* name, resbuf* list)
{
    // Owning the chain before the first ASSERT means that it is released on each early return too.
    const std::unique_ptr<resbuf, ChainRelease> chain(list);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId productId;
    if (nod->getAt(L"VARDINO", productId) != Acad::eOk)
    {
        auto* product = new AcDbDictionary;
        // setAt makes the new dictionary belong to the drawing and fills productId, but leaves the
        // object open. It has to be closed before it can be opened again for writing below.
        ASSERT_EQ(nod->setAt(L"VARDINO", product, productId), Acad::eOk);
        product->close();
    }
    nod->close();
    AcDbObjectPointer<AcDbDictionary> product(productId, AcDb::kForWrite);
    ASSERT_EQ(product.openStatus(), Acad::eOk);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    // Filing under a name already in use replaces the old record, so repeated calls for one
    // section start afresh and do not add to the earlier pairs.
    ASSERT_EQ(product->setAt(name, record, recordId), Acad::eOk);
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    record->close();
}

// The checks are non-fatal, so one run reports every setting that differs. The texts are compared
// by content, not by pointer.
void expectDefaults(const VdObSettingsDrawing& s)
{
    EXPECT_DOUBLE_EQ(s.outputScale(), 1.0);
    EXPECT_EQ(s.ShowDimension, 1);
    EXPECT_EQ(s.bBrkUsePlanOsnap, 1);
    EXPECT_EQ(s.bBrkShowText, 1);
    EXPECT_STREQ(s.strBrkTextStyle, L"ESKD1");
    EXPECT_DOUBLE_EQ(s.dBrkTextHeight, 0.1);
    EXPECT_STREQ(s.strBrkTextColor, L"105");
    EXPECT_DOUBLE_EQ(s.dBrkTextSpaceX, 0.0);
    EXPECT_DOUBLE_EQ(s.dBrkTextSpaceY, 0.0);
    EXPECT_DOUBLE_EQ(s.dBrkFaultOffset, 0.001);
    EXPECT_EQ(s.bBrkFaultShowSide, 1);
    EXPECT_DOUBLE_EQ(s.dBrkFaultSideOffset, 0.1);
    EXPECT_STREQ(s.strBrkFaultSideColor, L"1");
    EXPECT_EQ(s.bBndUsePlanOsnap, 1);
    EXPECT_EQ(s.bBndShowText, 1);
    EXPECT_STREQ(s.strBndTextStyle, L"ESKD1");
    EXPECT_DOUBLE_EQ(s.dBndTextHeight, 0.1);
    EXPECT_STREQ(s.strBndTextColor, L"170");
    EXPECT_DOUBLE_EQ(s.dBndTextSpaceX, 0.0);
    EXPECT_DOUBLE_EQ(s.dBndTextSpaceY, 0.0);
    EXPECT_EQ(s.nGradePrecision, 0);
    EXPECT_EQ(s.nGradeUntType, 1);
}

// Every setting away from its default.
void changeAll(VdObSettingsDrawing& s)
{
    // The scale goes through its setter, which can refuse a value; 500 is one that it accepts. The
    // other settings are plain fields.
    s.setOutputScale(500.0);
    s.ShowDimension = 0;
    s.bBrkUsePlanOsnap = 0;
    s.bBrkShowText = 0;
    s.strBrkTextStyle = L"Standard";
    s.dBrkTextHeight = 0.25;
    // A text outside ASCII also shows that wide characters survive the record and the drawing
    // file.
    s.strBrkTextColor = L"Красный";
    s.dBrkTextSpaceX = 1.5;
    s.dBrkTextSpaceY = -2.5;
    s.dBrkFaultOffset = 0.002;
    s.bBrkFaultShowSide = 0;
    s.dBrkFaultSideOffset = 0.3;
    s.strBrkFaultSideColor = L"7";
    s.bBndUsePlanOsnap = 0;
    s.bBndShowText = 0;
    s.strBndTextStyle = L"ESKD2";
    s.dBndTextHeight = 0.35;
    s.strBndTextColor = L"3";
    s.dBndTextSpaceX = 4.0;
    s.dBndTextSpaceY = 5.0;
    s.nGradePrecision = 3;
    s.nGradeUntType = 2;
}

// Repeats the values of changeAll one for one, so a value changed there has to be changed here
// too.
void expectChanged(const VdObSettingsDrawing& s)
{
    EXPECT_DOUBLE_EQ(s.outputScale(), 500.0);
    EXPECT_EQ(s.ShowDimension, 0);
    EXPECT_EQ(s.bBrkUsePlanOsnap, 0);
    EXPECT_EQ(s.bBrkShowText, 0);
    EXPECT_STREQ(s.strBrkTextStyle, L"Standard");
    EXPECT_DOUBLE_EQ(s.dBrkTextHeight, 0.25);
    EXPECT_STREQ(s.strBrkTextColor, L"Красный");
    EXPECT_DOUBLE_EQ(s.dBrkTextSpaceX, 1.5);
    EXPECT_DOUBLE_EQ(s.dBrkTextSpaceY, -2.5);
    EXPECT_DOUBLE_EQ(s.dBrkFaultOffset, 0.002);
    EXPECT_EQ(s.bBrkFaultShowSide, 0);
    EXPECT_DOUBLE_EQ(s.dBrkFaultSideOffset, 0.3);
    EXPECT_STREQ(s.strBrkFaultSideColor, L"7");
    EXPECT_EQ(s.bBndUsePlanOsnap, 0);
    EXPECT_EQ(s.bBndShowText, 0);
    EXPECT_STREQ(s.strBndTextStyle, L"ESKD2");
    EXPECT_DOUBLE_EQ(s.dBndTextHeight, 0.35);
    EXPECT_STREQ(s.strBndTextColor, L"3");
    EXPECT_DOUBLE_EQ(s.dBndTextSpaceX, 4.0);
    EXPECT_DOUBLE_EQ(s.dBndTextSpaceY, 5.0);
    EXPECT_EQ(s.nGradePrecision, 3);
    EXPECT_EQ(s.nGradeUntType, 2);
}

TEST(VdObSettingsDrawing, ANewDrawingHasTheDefaultsAndGetsNoDictionaryUntilSaved)
{
    AcDbDatabase db;
    const VdObSettingsDrawing settings(&db);
    EXPECT_EQ(settings.database(), &db);
    expectDefaults(settings);
    // Constructing the object reads the drawing but must not write to it: a null id shows that no
    // dictionary was made on the way.
    EXPECT_TRUE(productDictionary(&db).isNull());

    // A copy is member-wise; setDefaults brings every setting back.
    VdObSettingsDrawing changed(settings);
    changeAll(changed);
    VdObSettingsDrawing assigned(&db);
    assigned = changed;
    expectChanged(assigned);
    // Only the settings go back to their defaults; the check of database() below shows that the
    // object stays tied to its drawing.
    assigned.setDefaults();
    expectDefaults(assigned);
    EXPECT_EQ(assigned.database(), &db);
}

TEST(VdObSettingsDrawing, SavedValuesAreStoredAsPairsAndReadBackByANewRecord)
{
    AcDbDatabase db;
    VdObSettingsDrawing settings(&db);
    settings.setOutputScale(500.0);
    settings.saveSettings();

    const std::vector<Element> common = {
        {1, std::wstring(L"OutputScale")}, {40, 500.0}, {1, std::wstring(L"ShowDimension")}, {90, 1}};
    EXPECT_EQ(section(&db, L"Common"), common);
    const std::vector<Element> relief = section(&db, L"Relief");
    // Twenty keys with a value each give 40 elements. The check is fatal because the loop below
    // indexes up to element 39.
    ASSERT_EQ(relief.size(), 40u);
    const std::vector<std::wstring> keys = {
        L"bBrkUsePlanOsnap", L"bBrkShowText", L"strBrkTextStyle", L"dBrkTextHeight", L"strBrkTextColor",
        L"dBrkTextSpaceX", L"dBrkTextSpaceY", L"dBrkFaultOffset", L"bBrkFaultShowSide", L"dBrkFaultSideOffset",
        L"strBrkFaultSideColor", L"bBndUsePlanOsnap", L"bBndShowText", L"strBndTextStyle", L"dBndTextHeight",
        L"strBndTextColor", L"dBndTextSpaceX", L"dBndTextSpaceY", L"nGradePrecision", L"nGradeUntType"};
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // Pair i has its key at 2i and its value at 2i + 1. For strBrkTextStyle, i is 2: the key
        // is element 4 and the text is element 5, with group code 1.
        EXPECT_EQ(relief[2 * i], (Element{1, keys[i]}));
        // The value's group code follows the key's type prefix.
        const int expected = keys[i][0] == L's' ? 1 : keys[i][0] == L'd' ? 40 : 90;
        // The keys are plain ASCII, so narrowing them character by character for the message loses
        // nothing.
        EXPECT_EQ(relief[2 * i + 1].code, expected) << std::string(keys[i].begin(), keys[i].end());
    }
    EXPECT_EQ(relief[5], (Element{1, std::wstring(L"ESKD1")}));

    const VdObSettingsDrawing reread(&db);
    EXPECT_DOUBLE_EQ(reread.outputScale(), 500.0);
    EXPECT_EQ(reread.ShowDimension, 1);
}

TEST(VdObSettingsDrawing, SavingAgainReplacesTheValuesInPlace)
{
    AcDbDatabase db;
    VdObSettingsDrawing settings(&db);
    settings.saveSettings();
    settings.saveSettings();
    // A second save that appended its pairs would give 8 elements here and 80 in the other
    // section.
    EXPECT_EQ(section(&db, L"Common").size(), 4u);
    EXPECT_EQ(section(&db, L"Relief").size(), 40u);

    changeAll(settings);
    settings.saveSettings();
    const std::vector<Element> common = {
        {1, std::wstring(L"OutputScale")}, {40, 500.0}, {1, std::wstring(L"ShowDimension")}, {90, 0}};
    EXPECT_EQ(section(&db, L"Common"), common);
    EXPECT_EQ(section(&db, L"Relief").size(), 40u);
    expectChanged(VdObSettingsDrawing(&db));
}

TEST(VdObSettingsDrawing, APartialOrBadSectionKeepsTheDefaultsOfWhatItLacks)
{
    AcDbDatabase db;
    // acutBuildList is variadic and converts nothing: a real must be written as a double, such as
    // 0.25 or 0.0, and the final 0 ends the list.
    storeSection(&db, L"Relief", acutBuildList(1, L"dBrkTextHeight", 40, 0.25, 0));
    // A text where a number belongs, and a number where a text belongs.
    storeSection(&db, L"Common", acutBuildList(1, L"OutputScale", 1, L"500", 1, L"ShowDimension", 40, 0.0, 0));
    VdObSettingsDrawing settings(&db);
    EXPECT_DOUBLE_EQ(settings.dBrkTextHeight, 0.25);
    // Puts back the one value that was stored, so that expectDefaults can check all the rest,
    // including the scale and ShowDimension, whose stored values had the wrong type.
    settings.dBrkTextHeight = 0.1;
    expectDefaults(settings);

    // Stored scales that are no scale load the default.
    for (const double bad : {0.0, -200.0, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()})
    {
        storeSection(&db, L"Common", acutBuildList(1, L"OutputScale", 40, bad, 0));
        EXPECT_DOUBLE_EQ(VdObSettingsDrawing(&db).outputScale(), 1.0) << bad;
    }
    // A good value stored the same way is loaded, so the defaults seen in the loop came from the
    // bad values and not from a record that is never read.
    storeSection(&db, L"Common", acutBuildList(1, L"OutputScale", 40, 250.0, 0));
    EXPECT_DOUBLE_EQ(VdObSettingsDrawing(&db).outputScale(), 250.0);
}

TEST(VdObSettingsDrawing, TheOutputScaleRefusesZeroNegativeAndNonFiniteValues)
{
    VdObSettingsDrawing settings(nullptr);
    // Differs from the default of 1.0, so a refusal that reset the scale instead of keeping the
    // last good value would show.
    settings.setOutputScale(200.0);
    for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
    {
        settings.setOutputScale(bad);
        EXPECT_DOUBLE_EQ(settings.outputScale(), 200.0) << bad;
    }
    // The lower limit is zero, not one: a fraction is a valid scale.
    settings.setOutputScale(0.5);
    EXPECT_DOUBLE_EQ(settings.outputScale(), 0.5);
}

TEST(VdObSettingsDrawing, WithoutADatabaseItKeepsTheDefaultsAndSavesNothing)
{
    AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
    // The object picks its drawing when it is constructed, so the working drawing need be null
    // only around the next line and is put back at once.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    VdObSettingsDrawing settings;
    acdbHostApplicationServices()->setWorkingDatabase(working);
    EXPECT_EQ(settings.database(), nullptr);
    expectDefaults(settings);
    // With no drawing, both calls must return without effect; the defaults are checked again
    // afterwards.
    settings.saveSettings();
    settings.loadSettings();
    expectDefaults(settings);

    // A null database otherwise means the working one.
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    EXPECT_EQ(VdObSettingsDrawing().database(), &db);
    // The working drawing is put back before db goes out of scope, so the host is not left
    // pointing at a destroyed database.
    acdbHostApplicationServices()->setWorkingDatabase(working);
}

TEST(VdObSettingsDrawing, TheSettingsTravelInTheDrawingFile)
{
    TempFolder folder;
    const std::wstring path = (folder.path() / "settings.vdw").wstring();
    {
        AcDbDatabase db;
        VdObSettingsDrawing settings(&db);
        changeAll(settings);
        // Changing the fields touches only the object. They must be saved into the drawing before
        // saveAs writes it, or the file would lack them.
        settings.saveSettings();
        ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
    }
    // The first database is gone by now, so the values can come only from the file. The false
    // argument builds no default contents, as readDwgFile needs an empty database.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path.c_str()), Acad::eOk);
    expectChanged(VdObSettingsDrawing(&reopened));
}
} // namespace
} // namespace vdObSettingsDrawingTest
