// Label text with value tokens: each well-formed token of a registered name becomes its value in
// the token's own format; unknown names, malformed tokens and an unclosed "<[" stay as written,
// a value the labelled object cannot give becomes empty.

#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "mfc/COleVariant.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdstValueFunctionsTest
{
namespace
{
class VdstValueFunctionsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdStyles10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// The format each call received: its format string, or "null".
CString g_formats;

// Lengths in metres, a station as ready text, a text holding format directives, a value that
// is never there, and a text that looks like a token.
int valueFunctionsValue(const CString& name, COleVariant& value, const VdStValue* format)
{
    g_formats += format != nullptr ? format->formatString() : CString(L"null");
    g_formats += L";";
    if (name == L"Длина")
        value = COleVariant(12.3456);
    else if (name == L"Пикет")
        value = COleVariant(L"ПК1+23.45");
    else if (name == L"100%s")
        value = COleVariant(L"кг%d");
    else if (name == L"Ловушка")
        value = COleVariant(L"<[Длина]>");
    else
        return 0;
    return 1;
}

void registerValues(VdStFeatureData& data)
{
    data.valueAppend(vdstDefaultValue(VdSt::kValueDistance, L"Длина", nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueStation, L"Пикет", nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, L"100%s", nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, L"Ловушка", nullptr), 1);
    data.valueAppend(vdstDefaultValue(VdSt::kValueString, L"Имя", nullptr), 1);
}

TEST_F(VdstValueFunctionsTest, ContentToDisplayReplacesTheTokensItKnows)
{
    VdStFeatureData data;
    registerValues(data);
    data.setFeatureGetValueFunc(valueFunctionsValue);
    struct Case
    {
        const wchar_t* content;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"L = <[Длина]> м", L"L = 12.35 м"},                      // the prototype's format, 2 places
        {L"<[Длина(Uds_cm|P0)]>", L"1235"},                        // the token's codes
        {L"<[ Длина ( Uds_km | P3 ) ]>", L"0.012"},                // blanks around name and codes
        {L"<[Длина(P1)]>/<[Длина(P1)]>", L"12.3/12.3"},            // every token
        {L"<[Длина(Xz)]>", L"12.35"},                              // codes the kind refuses
        {L"<[Имя]>!", L"!"},                                       // no value: empty
        {L"<[Нет]> и <[длина]>", L"<[Нет]> и <[длина]>"},          // names without prototype
        {L"Итог <[Длина", L"Итог <[Длина"},                        // no "]>"
        {L"<[Длина(]>", L"<[Длина(]>"},                            // malformed
        {L"<[a <[Длина]> <[Длина]>", L"<[a <[Длина]> 12.35"},      // nested "<[": rejected whole
        {L"<[100%s]> %d", L"кг%d %d"},                             // "%" in a name and a value
        {L"<[Ловушка]><[Длина(P0)]>", L"<[Длина]>12"},             // values are not scanned
        {L"<[Пикет(P1)]>", L"ПК1+23.45"},                          // a station: ready text
        {L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CString(c.content).GetString());
        EXPECT_EQ(vdstContentToDisplay(c.content, &data), CString(c.shown));
    }

    // Only a station value receives the clone with the token's codes; the others get null.
    g_formats.Empty();
    vdstContentToDisplay(L"<[Пикет(P4)]><[Длина(P3)]>", &data);
    const std::unique_ptr<VdStValue> expected(vdstDefaultValue(VdSt::kValueStation, L"Пикет", L"<[Пикет(P4)]>"));
    const std::unique_ptr<VdStValue> plain(vdstDefaultValue(VdSt::kValueStation, L"Пикет", nullptr));
    ASSERT_NE(expected->formatString(), plain->formatString());
    EXPECT_EQ(g_formats, expected->formatString() + L";null;");
}

TEST_F(VdstValueFunctionsTest, ContentToDisplayWithoutDataOrCallback)
{
    const CString content = L"<[Длина]> <[Нет]>";
    EXPECT_EQ(vdstContentToDisplay(content, nullptr), content);
    VdStFeatureData data;
    registerValues(data);
    // Without a value callback every known token becomes empty.
    EXPECT_EQ(vdstContentToDisplay(content, &data), CString(L" <[Нет]>"));
}
} // namespace
} // namespace vdstValueFunctionsTest
