// The registry settings store over the host's registry file: typed values as text, the range
// rule of the init operations, key selection and a reader that never reads past what the store
// gives.

#include "VdBsSettingsRegistry.h"
#include "vdbsRegistry.h"

#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace vdBsSettingsRegistryTest
{
namespace
{
class VdBsSettingsRegistryTest : public testing::Test
{
protected:
    // The raw value `name` of the key `path` below HKEY_CURRENT_USER, as the registry holds it.
    static std::wstring rawValue(const CString& path, const wchar_t* name, DWORD* type = nullptr)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return L"<no key>";
        wchar_t data[128] = {};
        DWORD size = sizeof data;
        const LONG status = RegQueryValueExW(key, name, nullptr, type, reinterpret_cast<BYTE*>(data), &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
            return L"<no value>";
        // Stored with the terminator: the size counts it.
        EXPECT_EQ(size, (std::wcslen(data) + 1) * sizeof(wchar_t)) << name;
        return data;
    }

    static bool keyExists(const CString& path)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.GetString(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    TempRegistry registry_;
    const CString product_ = vdbsRegistryProductKey();
};

// A settings class as the modules write them: defaults, then load and save of its fields.
class RoadSettings : public VdBsSettingsRegistry
{
public:
    CString name;
    double width = 0.0;
    int lanes = 0;
    unsigned colour = 0;

    void SetDefaults() override
    {
        name = L"Без имени";
        width = 3.75;
        lanes = 2;
        colour = 7;
    }
    int LoadSettings() override
    {
        SetDefaults();
        if (!SetSettingsKey(L"Дороги\\Полоса"))
            return 0;
        InitSettingsString(L"Название", name);
        InitSettingsDouble(L"Ширина", width, 2.0, 5.0);
        InitSettingsInteger(L"Полос", lanes, 1, 8);
        InitSettingsInteger(L"Цвет", colour, 0, 0);
        CloseSettingsKey();
        return 1;
    }
    int SaveSettings() override
    {
        const int done = SetSettingsKey(L"Дороги\\Полоса") && WriteSettingsString(L"Название", name) &&
                         WriteSettingsDouble(L"Ширина", width) && WriteSettingsInteger(L"Полос", lanes) &&
                         WriteSettingsInteger(L"Цвет", colour);
        CloseSettingsKey();
        return done;
    }
};
} // namespace

TEST_F(VdBsSettingsRegistryTest, SettingsClassRoundTripThroughTheRegistryFile)
{
    RoadSettings saved;
    saved.SetDefaults();
    saved.name = L"Обход «Север»";
    saved.width = 3.5;
    saved.lanes = 4;
    saved.colour = 0xFF8000u;
    ASSERT_EQ(saved.SaveSettings(), 1);

    // The values as text, under the product key, as REG_EXPAND_SZ.
    const CString path = product_ + L"Дороги\\Полоса";
    DWORD type = 0;
    EXPECT_EQ(rawValue(path, L"Название", &type), L"Обход «Север»");
    EXPECT_EQ(type, DWORD(REG_EXPAND_SZ));
    EXPECT_EQ(rawValue(path, L"Ширина"), L"3.50000000000000000000");
    EXPECT_EQ(rawValue(path, L"Полос"), L"4");
    EXPECT_EQ(rawValue(path, L"Цвет"), L"16744448");

    vdhost::registryReset(); // as a new process reading the file
    RoadSettings loaded;
    ASSERT_EQ(loaded.LoadSettings(), 1);
    EXPECT_EQ(loaded.name, L"Обход «Север»");
    EXPECT_EQ(loaded.width, 3.5);
    EXPECT_EQ(loaded.lanes, 4);
    EXPECT_EQ(loaded.colour, 0xFF8000u);
}

TEST_F(VdBsSettingsRegistryTest, EveryValueIsTextReadableAsAnyType)
{
    VdBsSettingsRegistry store;
    ASSERT_EQ(store.SetSettingsKey(L"Проба"), 1);
    ASSERT_EQ(store.WriteSettingsString(L"Текст", L"Значение", 0), 1);
    DWORD type = 0;
    EXPECT_EQ(rawValue(product_ + L"Проба", L"Текст", &type), L"Значение");
    EXPECT_EQ(type, DWORD(REG_SZ));

    ASSERT_EQ(store.WriteSettingsDouble(L"Шаг", -0.125), 1);
    ASSERT_EQ(store.WriteSettingsString(L"Число", L"  42.5 м"), 1);
    CString text;
    EXPECT_EQ(store.ReadSettingsString(L"шаг", text), 1); // names compare as the registry does
    EXPECT_EQ(text, L"-0.12500000000000000000");
    int integer = 0;
    EXPECT_EQ(store.ReadSettingsInteger(L"Шаг", integer), 1);
    EXPECT_EQ(integer, 0); // "-0.125" stops at the point
    double number = 0.0;
    EXPECT_EQ(store.ReadSettingsDouble(L"Число", number), 1);
    EXPECT_EQ(number, 42.5);
    EXPECT_EQ(store.ReadSettingsInteger(L"Число", integer), 1);
    EXPECT_EQ(integer, 42);

    // A missing value leaves every target as it was.
    text = L"прежнее";
    number = 9.0;
    integer = 9;
    unsigned word = 9;
    EXPECT_EQ(store.ReadSettingsString(L"Нет", text), 0);
    EXPECT_EQ(store.ReadSettingsDouble(L"Нет", number), 0);
    EXPECT_EQ(store.ReadSettingsInteger(L"Нет", integer), 0);
    EXPECT_EQ(store.ReadSettingsInteger(L"Нет", word), 0);
    EXPECT_EQ(text, L"прежнее");
    EXPECT_EQ(number, 9.0);
    EXPECT_EQ(integer, 9);
    EXPECT_EQ(word, 9u);
}

TEST_F(VdBsSettingsRegistryTest, InitOperationsKeepTheDefaultOutsideTheRange)
{
    VdBsSettingsRegistry store;
    ASSERT_EQ(store.SetSettingsKey(L"Диапазон"), 1);
    ASSERT_EQ(store.WriteSettingsString(L"abc", L"abc"), 1);
    int read = -1;
    EXPECT_EQ(store.ReadSettingsInteger(L"abc", read), 1);
    EXPECT_EQ(read, 0);

    struct IntCase
    {
        const wchar_t* stored; // null: no value
        int min, max;
        int expected; // with the default 7
    };
    const IntCase ints[] = {
        {L"abc", 1, 10, 7}, // reads as 0, outside 1..10
        {L"5", 1, 10, 5},   {L"1", 1, 10, 1}, {L"10", 1, 10, 10}, {L"11", 1, 10, 7},   {L"-3", 0, 0, -3},
        {L"-3", 5, 5, -3},  {L"0", -1, 1, 0}, {nullptr, 0, 0, 7}, {L"12x", 1, 20, 12},
    };
    for (const IntCase& c : ints)
    {
        if (c.stored != nullptr)
        {
            ASSERT_EQ(store.WriteSettingsString(L"v", c.stored), 1);
        }
        const wchar_t* name = c.stored != nullptr ? L"v" : L"нет такого";
        int value = 7;
        EXPECT_EQ(store.InitSettingsInteger(name, value, c.min, c.max), 1);
        EXPECT_EQ(value, c.expected) << (c.stored ? c.stored : L"(missing)") << " in " << c.min << ".."
                                     << c.max;
    }

    struct DoubleCase
    {
        const wchar_t* stored;
        double min, max;
        double expected; // with the default 2.5
    };
    const DoubleCase doubles[] = {
        {L"-1234.5", 0.0, 0.0, -1234.5}, {L"1e300", 0.0, 0.0, 1e300},   {L"0.75", 0.5, 1.0, 0.75},
        {L"0.5", 0.5, 1.0, 0.5},         {L"1.0000001", 0.5, 1.0, 2.5}, {L"abc", 0.5, 1.0, 2.5},
        {L"abc", 0.0, 0.0, 0.0},
    };
    for (const DoubleCase& c : doubles)
    {
        store.WriteSettingsString(L"d", c.stored);
        double value = 2.5;
        EXPECT_EQ(store.InitSettingsDouble(L"d", value, c.min, c.max), 1);
        EXPECT_EQ(value, c.expected) << c.stored << " in " << c.min << ".." << c.max;
    }

    CString text = L"по умолчанию";
    EXPECT_EQ(store.InitSettingsString(L"нет такого", text), 1);
    EXPECT_EQ(text, L"по умолчанию");
    EXPECT_EQ(store.InitSettingsString(L"abc", text), 1);
    EXPECT_EQ(text, L"abc");
}

TEST_F(VdBsSettingsRegistryTest, UnsignedValuesKeepTheir32Bits)
{
    VdBsSettingsRegistry store;
    ASSERT_EQ(store.SetSettingsKey(L"Без знака"), 1);
    ASSERT_EQ(store.WriteSettingsInteger(L"u", 4294967295u), 1);
    EXPECT_EQ(rawValue(product_ + L"Без знака", L"u"), L"-1");
    unsigned value = 0;
    EXPECT_EQ(store.ReadSettingsInteger(L"u", value), 1);
    EXPECT_EQ(value, 4294967295u);
    ASSERT_EQ(store.WriteSettingsInteger(L"big", 3000000000u), 1);
    EXPECT_EQ(rawValue(product_ + L"Без знака", L"big"), L"-1294967296");
    EXPECT_EQ(store.ReadSettingsInteger(L"big", value), 1);
    EXPECT_EQ(value, 3000000000u);

    // The range compares the stored number as a signed integer: -1 lies outside 0..10.
    value = 5;
    EXPECT_EQ(store.InitSettingsInteger(L"u", value, 0, 10), 1);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(store.InitSettingsInteger(L"u", value, -1, 10), 1);
    EXPECT_EQ(value, 4294967295u);
    // Text too large for an int reads as INT_MAX, as the runtime's _wtoi gives it.
    ASSERT_EQ(store.WriteSettingsString(L"text", L"4294967295"), 1);
    EXPECT_EQ(store.ReadSettingsInteger(L"text", value), 1);
    EXPECT_EQ(value, unsigned(INT_MAX));
}

TEST_F(VdBsSettingsRegistryTest, KeySelection)
{
    // A path beginning with the product key opens the same key as the rest alone.
    VdBsSettingsRegistry first;
    ASSERT_EQ(first.SetSettingsKey(L"Профиль\\Вид"), 1);
    ASSERT_EQ(first.WriteSettingsInteger(L"Масштаб", 500), 1);
    VdBsSettingsRegistry second;
    ASSERT_EQ(second.SetSettingsKey((product_ + L"Профиль\\Вид").GetString()), 1);
    int scale = 0;
    EXPECT_EQ(second.ReadSettingsInteger(L"Масштаб", scale), 1);
    EXPECT_EQ(scale, 500);
    EXPECT_FALSE(keyExists(product_ + product_));

    // The prefix is matched case-sensitively: a differently cased one is a path below it.
    VdBsSettingsRegistry lower;
    ASSERT_EQ(lower.SetSettingsKey(L"software\\nordo\\vardino\\14.0\\Профиль"), 1);
    EXPECT_TRUE(keyExists(product_ + L"software\\nordo\\vardino\\14.0\\Профиль"));

    // Null selects the product key itself.
    VdBsSettingsRegistry root;
    ASSERT_EQ(root.SetSettingsKey(nullptr), 1);
    ASSERT_EQ(root.WriteSettingsString(L"ShowHelp", L"1"), 1);
    EXPECT_EQ(rawValue(product_, L"ShowHelp"), L"1");

    // SetProductKey: "Software\Vardino\<a>\<b>", created when missing; selecting closes the
    // key selected before.
    ASSERT_EQ(first.SetProductKey(L"Геология", L"2.0"), 1);
    ASSERT_EQ(first.WriteSettingsString(L"Папка", L"/данные"), 1);
    EXPECT_EQ(rawValue(L"Software\\Vardino\\Геология\\2.0", L"Папка"), L"/данные");
    EXPECT_EQ(first.ReadSettingsInteger(L"Масштаб", scale), 0);

    first.CloseSettingsKey();
    CString text = L"прежнее";
    EXPECT_EQ(first.ReadSettingsString(L"Папка", text), 0);
    EXPECT_EQ(text, L"прежнее");
    EXPECT_EQ(first.WriteSettingsString(L"Папка", L"x"), 0);
    EXPECT_EQ(first.WriteSettingsDouble(L"x", 1.0), 0);
    EXPECT_EQ(first.WriteSettingsInteger(L"x", 1), 0);
    int value = 3;
    EXPECT_EQ(first.InitSettingsInteger(L"x", value, 0, 0), 1);
    EXPECT_EQ(value, 3);
    first.CloseSettingsKey(); // closing twice is harmless
}

TEST_F(VdBsSettingsRegistryTest, KeyThatCannotBeOpenedLeavesNoneOpen)
{
    std::filesystem::create_directory(registry_.file()); // a store that cannot be read
    testing::internal::CaptureStderr();
    VdBsSettingsRegistry store;
    EXPECT_EQ(store.SetSettingsKey(L"Проба"), 0);
    EXPECT_EQ(store.WriteSettingsString(L"a", L"b"), 0);
    EXPECT_EQ(store.SetProductKey(L"a", L"b"), 0);
    CString text;
    EXPECT_EQ(store.ReadSettingsString(L"a", text), 0);
    testing::internal::GetCapturedStderr();
}

// The reader takes the text from the data the store gave and never from beyond it, whatever the
// value's type and size: data without a terminator, odd sizes and no data at all.
TEST_F(VdBsSettingsRegistryTest, ReaderStaysWithinTheData)
{
    VdBsSettingsRegistry store;
    ASSERT_EQ(store.SetSettingsKey(L"Сырые"), 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, (product_ + L"Сырые").GetString(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    struct Case
    {
        std::wstring data; // stored as REG_BINARY, so the store adds no terminator
        size_t bytes;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"12", 2 * sizeof(wchar_t), L"12"},
        {L"12", sizeof(wchar_t) + 1, L"1"}, // the broken character is dropped
        {L"12", sizeof(wchar_t) - 1, L""},
        {L"", 0, L""},
        {std::wstring(L"7\0"
                      L"8",
                      3),
         3 * sizeof(wchar_t), L"7"},                               // ends at the first null
        {std::wstring(300, L'Ж'), 300 * sizeof(wchar_t), nullptr}, // longer than any small buffer
    };
    for (const Case& c : cases)
    {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(c.data.data());
        ASSERT_EQ(RegSetValueExW(key, L"raw", 0, REG_BINARY, bytes, DWORD(c.bytes)), ERROR_SUCCESS);
        CString text = L"прежнее";
        EXPECT_EQ(store.ReadSettingsString(L"raw", text), 1) << c.bytes;
        EXPECT_EQ(text, c.expected != nullptr ? CString(c.expected) : CString(c.data)) << c.bytes;
    }
    const DWORD five = 5;
    ASSERT_EQ(RegSetValueExW(key, L"dword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4),
              ERROR_SUCCESS);
    int value = 9;
    EXPECT_EQ(store.ReadSettingsInteger(L"dword", value), 1); // the type is not looked at
    EXPECT_EQ(value, 0);
    RegCloseKey(key);
}

TEST_F(VdBsSettingsRegistryTest, CopiesNeverShareAKey)
{
    auto original = std::make_unique<VdBsSettingsRegistry>();
    ASSERT_EQ(original->SetSettingsKey(L"Копия"), 1);
    ASSERT_EQ(original->WriteSettingsInteger(L"n", 1), 1);
    {
        VdBsSettingsRegistry copy(*original);
        int n = 0;
        EXPECT_EQ(copy.ReadSettingsInteger(L"n", n), 0);
        VdBsSettingsRegistry assigned;
        ASSERT_EQ(assigned.SetSettingsKey(L"Другой"), 1);
        assigned = *original;
        EXPECT_EQ(assigned.WriteSettingsInteger(L"n", 2), 0);
    } // the copies close nothing of the original's
    int n = 0;
    EXPECT_EQ(original->ReadSettingsInteger(L"n", n), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(original->WriteSettingsInteger(L"n", 3), 1);
}

// Values come back exactly from the registry file, whatever their text; every double "%.20f"
// writes reads back as the same number, infinities and NaN included.
TEST_F(VdBsSettingsRegistryTest, ValuesSurviveTheRegistryFile)
{
    const std::wstring texts[] = {
        L"",
        L"  blanks  ",
        L"a=b;c=d",
        L"[x]",
        L"Обход «Север»",
        L"line\nbreak\r\n",
        L"\U0001F600",
        std::wstring(1 << 16, L'Ж'),
    };
    const double doubles[] = {1.5, -0.125, 1e300, -DBL_MAX, HUGE_VAL, -HUGE_VAL, std::nan("")};
    {
        VdBsSettingsRegistry store;
        ASSERT_EQ(store.SetSettingsKey(L"Значения"), 1);
        for (size_t i = 0; i < std::size(texts); ++i)
            ASSERT_EQ(store.WriteSettingsString((L"s" + std::to_wstring(i)).c_str(), texts[i].c_str()), 1);
        for (size_t i = 0; i < std::size(doubles); ++i)
            ASSERT_EQ(store.WriteSettingsDouble((L"d" + std::to_wstring(i)).c_str(), doubles[i]), 1);
    }
    vdhost::registryReset(); // as a new process reading the file
    VdBsSettingsRegistry store;
    ASSERT_EQ(store.SetSettingsKey(L"Значения"), 1);
    for (size_t i = 0; i < std::size(texts); ++i)
    {
        CString text;
        EXPECT_EQ(store.ReadSettingsString((L"s" + std::to_wstring(i)).c_str(), text), 1);
        EXPECT_TRUE(text == CString(texts[i])) << i;
    }
    for (size_t i = 0; i < std::size(doubles); ++i)
    {
        double back = 0.0;
        EXPECT_EQ(store.ReadSettingsDouble((L"d" + std::to_wstring(i)).c_str(), back), 1);
        EXPECT_TRUE(back == doubles[i] || (std::isnan(back) && std::isnan(doubles[i]))) << doubles[i];
    }
}
} // namespace vdBsSettingsRegistryTest
