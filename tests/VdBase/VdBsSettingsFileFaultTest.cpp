// The settings file's rewrite against a file system that fails (SaveFaults.h): the old file
// stays whole, or the new one is there whole, and no temporary file is left.

#include "VdBsSettingsFile.h"

#include "win/WinString.h"

#include "SaveFaults.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vdBsSettingsFileFaultTest
{
namespace
{
TEST(VdBsSettingsFileFault, RewriteKeepsTheOldOrTheNewFile)
{
    const TempFolder temp("vd-settings-fault");
    const std::filesystem::path file = temp / "Vardino.ini";
    const std::wstring name = vdhost::utf8ToWide(file.string());
    {
        VdBsSettingsFile settings;
        settings.SetSettingsFile(name.c_str());
        ASSERT_EQ(settings.OpenSettingsFile(true, false), 1);
        ASSERT_EQ(settings.SetSettingsSection(L"Общие"), 1);
        ASSERT_EQ(settings.WriteSettingsInteger(L"Шаг", 20), 1);
        ASSERT_EQ(settings.CloseSettingsFile(true), 1);
    }

    SaveUnderTest saver;
    saver.file = file;
    // Each save loads the file, changes one long value and rewrites the whole file.
    saver.save = [&](int variant)
    {
        VdBsSettingsFile settings;
        settings.SetSettingsFile(name.c_str());
        if (settings.OpenSettingsFile(false, false) != 1 || settings.SetSettingsSection(L"Пути") != 1)
            return false;
        const std::wstring value(3000, variant == 1 ? L'а' : L'б');
        return settings.WriteSettingsString(L"Шаблоны", value.c_str()) == 1 && settings.CloseSettingsFile(true) == 1;
    };
    checkSaveFaults(saver);

    // The setting the saves never touched is still there.
    VdBsSettingsFile settings;
    settings.SetSettingsFile(name.c_str());
    ASSERT_EQ(settings.OpenSettingsFile(false, true), 1);
    ASSERT_EQ(settings.SetSettingsSection(L"Общие"), 1);
    int step = 0;
    EXPECT_EQ(settings.ReadSettingsInteger(L"Шаг", step), 1);
    EXPECT_EQ(step, 20);
}
} // namespace
} // namespace vdBsSettingsFileFaultTest
