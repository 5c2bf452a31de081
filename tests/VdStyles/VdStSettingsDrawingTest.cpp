// The drawing settings: their defaults, the settings section they load from and save into,
// undefined and malformed integers, the precision range, and the value objects they hand out.

#include "VdStSettingsDrawing.h"

#include "StoreTestSupport.h"

#include "VdBsSettingsDictionary.h"
#include "vdobFunctions.h"

#include <gtest/gtest.h>

#include <climits>

namespace vdStSettingsDrawingTest
{
namespace
{
// GoogleTest builds a new fixture for each test, so every test starts with its own m_db and no
// pair written by one is seen by another.
class VdStSettingsDrawingTest : public vdStoreTest::StoreTest
{
protected:
    // Writes pairs into the drawing's section "\Vardino\Common".
    template <class T> void store(const wchar_t* key, const T& value)
    {
        // Passing true creates the section when it is missing. The type of the value decides how
        // the pair is stored, so an int and a CString with the same digits are different input for
        // the loader. A failed assertion here returns from the helper only, and the calling test
        // goes on.
        VdBsSettingsDictionary settings(&m_db);
        ASSERT_EQ(settings.setSection(L"\\Vardino\\Common", true), Acad::eOk);
        ASSERT_TRUE(settings.write(key, value));
    }

    AcDbDatabase m_db;
};

TEST_F(VdStSettingsDrawingTest, ADrawingWithoutTheSectionGivesTheDefaults)
{
    VdStSettingsDrawing settings(&m_db);
    EXPECT_EQ(settings.database(), &m_db);
    EXPECT_STREQ(settings.emptyValueString(), L"????");
    EXPECT_EQ(settings.useRoundProfileElevation(), 1);
    EXPECT_EQ(settings.useRoundProfileGrade(), 1);
    EXPECT_EQ(settings.roundProfilePrecision(), 2);
    EXPECT_EQ(settings.visibleOsnapByLayer(), 0);
    EXPECT_EQ(settings.visibleIsolationObject(), 0);
    // Types 0 to 12 each have a value object that reports the type it was asked for. The next
    // number, 13, gives null even when a name is passed, so callers must check the result for a
    // type out of range.
    for (int type = 0; type <= 12; ++type)
    {
        VdStValue* value = settings.settingsValue(static_cast<VdSt::ValueType>(type));
        ASSERT_NE(value, nullptr) << type;
        EXPECT_EQ(value->valueType(), type);
    }
    EXPECT_EQ(settings.settingsValue(static_cast<VdSt::ValueType>(13), L"Длина"), nullptr);
    VdStValue* distance = settings.settingsValue(VdSt::kValueDistance, L"Длина");
    // The same object comes back on every call for one type. The name given above therefore stays
    // on it after this call without a name, and a caller that renames a value renames it for all
    // holders of the pointer.
    EXPECT_EQ(distance, settings.settingsValue(VdSt::kValueDistance));
    EXPECT_STREQ(distance->name(), L"Длина");
    // Nothing was created in the drawing.
    VdBsSettingsDictionary section(&m_db);
    // Passing false asks for an existing section only, so the failure shows that constructing and
    // querying the settings did not create it.
    EXPECT_NE(section.setSection(L"\\Vardino\\Common", false), Acad::eOk);
}

// The output scale is the objects module's, kept per drawing there and not saved here.
TEST_F(VdStSettingsDrawingTest, TheOutputScaleIsTheObjectsModules)
{
    VdStSettingsDrawing settings(&m_db);
    settings.setOutputScale(250.0);
    EXPECT_EQ(vdobGetOutputScale(&m_db), 250.0);
    EXPECT_EQ(settings.outputScale(), 250.0);
    settings.saveSettings();
    VdBsSettingsDictionary section(&m_db);
    // saveSettings has created the section by now, so the failed read below means that the key is
    // missing and not that there is no place to look for it.
    ASSERT_EQ(section.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    double stored = 0.0;
    EXPECT_FALSE(section.read(L"OutputScale", stored));
}

TEST_F(VdStSettingsDrawingTest, IntegersAreReadAsTheirTextsAndBadTextsAreIgnored)
{
    // A lone dot is the text of an undefined integer and reads as INT_MIN. "abc" is no integer and
    // leaves the default 1, while "-0" gives 0, which differs from the default 1 and so proves
    // that the text was taken.
    store(L"VisibleOsnapByLayer", CString(L"."));
    store(L"VisibleIsolationObject", CString(L"+1"));
    store(L"UseRoundProfileGrade", CString(L"abc"));
    store(L"UseRoundProfileElevation", CString(L"-0"));
    store(L"EmptyValueString", CString(L""));
    store(L"ValueGrade", CString(L"not a format"));
    // Only the unit and the precision are given. The expected string below keeps both and fills in
    // the remaining modifiers, whereas the malformed grade format above leaves the default format
    // in place.
    store(L"ValueArea", CString(L"<[(Usq_hect|P4)]>"));
    VdStSettingsDrawing settings(&m_db);
    EXPECT_EQ(settings.visibleOsnapByLayer(), INT_MIN);
    EXPECT_EQ(settings.visibleIsolationObject(), 1);
    EXPECT_EQ(settings.useRoundProfileGrade(), 1);
    EXPECT_EQ(settings.useRoundProfileElevation(), 0);
    EXPECT_STREQ(settings.emptyValueString(), L"");
    EXPECT_STREQ(settings.settingsValue(VdSt::kValueArea)->formatString(), L"<[(Usq_hect|P4|Rn|Sn|Ap|En|Of)]>");
    EXPECT_STREQ(settings.settingsValue(VdSt::kValueGrade)->formatString(), L"<[(Fgr_pm|P2|Rn|Sn|Ap|En|Of)]>");
}

// A precision outside 0..8 in the drawing gives the default; a text is no integer.
TEST_F(VdStSettingsDrawingTest, PrecisionReadFromTheDrawingStaysInRange)
{
    // 0 and 8 are the accepted ends of the range. 9 and -1 lie just outside it and give the
    // default 2 rather than the nearest end.
    for (const auto& [stored, expected] : std::vector<std::pair<int, int>>{{0, 0}, {8, 8}, {5, 5}, {9, 2}, {-1, 2}, {INT_MIN, 2}})
    {
        store(L"RoundProfileElevationPrecision", stored);
        VdStSettingsDrawing settings(&m_db);
        EXPECT_EQ(settings.roundProfilePrecision(), expected) << stored;
    }
    // A second database is used because m_db already holds an integer under this key. The text "4"
    // would be in range as a number, so the result 2 can only come from its being stored as text.
    AcDbDatabase other;
    VdBsSettingsDictionary section(&other);
    ASSERT_EQ(section.setSection(L"\\Vardino\\Common", true), Acad::eOk);
    section.write(L"RoundProfileElevationPrecision", CString(L"4"));
    VdStSettingsDrawing settings(&other);
    EXPECT_EQ(settings.roundProfilePrecision(), 2);
}

TEST_F(VdStSettingsDrawingTest, SavedSettingsLoadBackAndKeepOtherPairs)
{
    store(L"OutputScale", 500.0); // the objects module's pair in the same section
    {
        // The inner scope destroys these settings before anything is read back, so the checks
        // below can rely only on what was saved in the drawing.
        VdStSettingsDrawing settings(&m_db);
        settings.setVisibleOsnapByLayer(INT_MIN);
        settings.setVisibleIsolationObject(-7);
        settings.setUseRoundProfileElevation(0);
        settings.setUseRoundProfileGrade(0);
        settings.setRoundProfileElevationPrecision(3);
        settings.setEmptyValueString(L"нет");
        // The format is changed on the value object that the settings hand out, and saveSettings
        // writes it from there. No call passes it back.
        ASSERT_TRUE(settings.settingsValue(VdSt::kValueVolume)->setFormatString(L"<[(Ucb_m|P3)]>"));
        settings.saveSettings();
    }
    VdBsSettingsDictionary section(&m_db);
    ASSERT_EQ(section.setSection(L"\\Vardino\\Common", false), Acad::eOk);
    CString text;
    ASSERT_TRUE(section.read(L"VisibleOsnapByLayer", text));
    // INT_MIN is saved as the dot, the same text that loads as INT_MIN, so an undefined integer
    // survives the round trip.
    EXPECT_STREQ(text, L".");
    ASSERT_TRUE(section.read(L"VisibleIsolationObject", text));
    EXPECT_STREQ(text, L"-7");
    double scale = 0;
    EXPECT_TRUE(section.read(L"OutputScale", scale));
    EXPECT_EQ(scale, 500.0);
    // All thirteen formats are saved, although only the volume format was changed, and each of
    // them is stored as text.
    for (const wchar_t* key : {L"ValueInteger", L"ValueString", L"ValueDouble", L"ValueDistance", L"ValueCoordinate",
                               L"ValueElevation", L"ValueAngle", L"ValueDirection", L"ValueArea", L"ValueVolume",
                               L"ValueGrade", L"ValueStation", L"ValuePaper", L"EmptyValueString"})
        EXPECT_TRUE(section.read(key, text)) << key;

    VdStSettingsDrawing loaded(&m_db);
    EXPECT_EQ(loaded.visibleOsnapByLayer(), INT_MIN);
    EXPECT_EQ(loaded.visibleIsolationObject(), -7);
    EXPECT_EQ(loaded.useRoundProfileElevation(), 0);
    EXPECT_EQ(loaded.useRoundProfileGrade(), 0);
    EXPECT_EQ(loaded.roundProfilePrecision(), 3);
    EXPECT_STREQ(loaded.emptyValueString(), L"нет");
    EXPECT_STREQ(loaded.settingsValue(VdSt::kValueVolume)->formatString(), L"<[(Ucb_m|P3|Rn|Sn|Ap|En|Of)]>");
}
} // namespace
} // namespace vdStSettingsDrawingTest
