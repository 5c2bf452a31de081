// The shared texts of the value vocabulary, as every module compiles them.

#include "VdStConstants.h"

#include <gtest/gtest.h>

#include <iterator>

namespace vdStConstantsTest
{
namespace
{
// Pins the shared caption arrays, format-string tokens, reserved captions and undefined-geometry
// values to literal expectations. A failure here means that a constant changed its text, its
// value, its size or its place in an array. The tests share no state, so their order does not
// matter.
TEST(VdStConstants, UnitCaptionsAreIndexedByTheUnitValue)
{
    // One expected caption. The array arrives as a pointer, which loses its length, so count
    // carries the std::size taken where the array type is still known.
    struct Row
    {
        const CString* captions;
        size_t count;
        size_t expectedCount;
        int index;
        const wchar_t* caption;
    };
    // Each array is probed at index 0 and at its last index, such as 8 of 9 for distances or 6 of
    // 7 for areas, so a caption inserted or dropped in between shows in the count or at the end.
    const Row rows[] = {
        {g_strDistanceUnits, std::size(g_strDistanceUnits), 9, 0, L"мм"},
        {g_strDistanceUnits, std::size(g_strDistanceUnits), 9, 3, L"м"},
        {g_strDistanceUnits, std::size(g_strDistanceUnits), 9, 5, L"дюйм"},
        {g_strDistanceUnits, std::size(g_strDistanceUnits), 9, 8, L"миля"},
        {g_strAreaUnits, std::size(g_strAreaUnits), 7, 0, L"кв. м"},
        {g_strAreaUnits, std::size(g_strAreaUnits), 7, 2, L"га"},
        {g_strAreaUnits, std::size(g_strAreaUnits), 7, 6, L"кв. миля"},
        {g_strVolumeUnits, std::size(g_strVolumeUnits), 4, 0, L"куб. м"},
        {g_strVolumeUnits, std::size(g_strVolumeUnits), 4, 3, L"куб. ярд"},
        {g_strAngleUnits, std::size(g_strAngleUnits), 3, 0, L"(г)"},
        {g_strAngleUnits, std::size(g_strAngleUnits), 3, 1, L"(р)"},
        {g_strAngleUnits, std::size(g_strAngleUnits), 3, 2, L"(грд)"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "caption " << row.index << " of " << row.expectedCount);
        EXPECT_EQ(row.count, row.expectedCount);
        EXPECT_STREQ(row.captions[row.index], row.caption);
    }
}

TEST(VdStConstants, TokenTextsAndCodeLettersAreTheFormatStringGrammar)
{
    // A format string assembled from the constants is the documented one.
    const CString token = g_strTokenBegin + L"Длина" + g_strFormatBegin + g_strCodeUnit + L"ds_m" +
                          g_strFormatDelimiter + g_strCodePrecision + L"2" + g_strFormatEnd + g_strTokenEnd;
    EXPECT_STREQ(token, L"<[Длина(Uds_m|P2)]>");

    // The fourteen one-letter codes are joined so that a single comparison covers them all; a
    // changed code shows at its place, with U first for the unit, P fourth for the precision and W
    // last for the minimal width.
    const CString letters = g_strCodeUnit + g_strCodeFormat + g_strCodeMeasurement + g_strCodePrecision +
                            g_strCodeRounding + g_strCodeDecimalCharacter + g_strCodeSign +
                            g_strCodeCapitalization + g_strCodeDropDecimal + g_strCodeOutput +
                            g_strCodeStationDelimiterCharacter + g_strCodeStationDelimiterDigit +
                            g_strCodeStationDropPlus + g_strCodeStationMinimalWidth;
    EXPECT_STREQ(letters, L"UFMPRASCEOTBDW");
    EXPECT_STREQ(g_strNoValue, L".");
}

TEST(VdStConstants, ReservedCaptionsAndUndefinedGeometry)
{
    EXPECT_STREQ(g_strVertical, L"Вертикальный");
    EXPECT_STREQ(g_strHorizontal, L"Горизонтальный");
    EXPECT_STREQ(g_strByBlock, L"<ПоБлоку>");
    EXPECT_STREQ(g_strObject, L"<ОБЪЕКТ>");
    EXPECT_STREQ(g_strNoValueCaption, L"<НЕТ ЗНАЧЕНИЯ>");
    EXPECT_STREQ(g_strUndefined, L"?????");
    EXPECT_STREQ(g_strProduct, L"Vardino");
    EXPECT_STREQ(g_strStandard, L"Стандартный");
    EXPECT_STREQ(g_strDefault, L"<ПО УМОЛЧАНИЮ>");
    EXPECT_STREQ(g_strNoCode, L"<БЕЗ КОДА>");
    // EXPECT_EQ on doubles is an exact comparison, so a value merely near -1e20 fails.
    EXPECT_EQ(g_ptUndefined2d.x, -1e20);
    EXPECT_EQ(g_ptUndefined2d.y, -1e20);
    EXPECT_EQ(g_vecUndefined2d.x, -1e20);
    EXPECT_EQ(g_vecUndefined2d.y, -1e20);
}
} // namespace
} // namespace vdStConstantsTest
