// Every dialog template the utilities module and the modules it loads register, built as the
// user meets it: the caption of every static text, button, check box, radio button and group
// box fits the rectangle the template gives it.

#include "TestPicture.h"
#include "UiCaptionFit.h"
#include "UiTestSupport.h"

#include "mfc/AfxResources.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CDialog.h"
#include "ui/VdUiResources.h"
#include "win/WinFiles.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vdUtilitiesDialogsTest
{
namespace
{
// The module's file name without its folder and extension ("VdBase10").
std::wstring moduleName(HINSTANCE module)
{
    wchar_t path[1024] = {};
    GetModuleFileNameW(module, path, 1024);
    std::wstring name(path);
    name = name.substr(name.find_last_of(L'/') + 1);
    return name.substr(0, name.find(L'.'));
}

TEST(VdUtilitiesDialogs, EveryCaptionOfEveryRegisteredTemplateFitsItsControl)
{
    uitest::startUi();
    ASSERT_TRUE(acrxLoadModule(L"VdUtilities10.arx", false));
    const HINSTANCE program = GetModuleHandleW(nullptr);
    const HINSTANCE previous = AfxGetResourceHandle();
    std::map<std::wstring, int> templatesOfModule;
    for (const auto& [module, id] : vdhost::registeredDialogTemplates())
    {
        // The test program's own templates belong to other tests.
        if (module == program)
            continue;
        const std::wstring name = moduleName(module);
        ++templatesOfModule[name];
        AfxSetResourceHandle(module);
        CDialog dialog(id);
        const BOOL made = dialog.Create(id);
        AfxSetResourceHandle(previous);
        ASSERT_TRUE(made) << id;
        dialog.ShowWindow(SW_SHOW);
        const QString picture = QStringLiteral("template-%1-%2").arg(QString::fromStdWString(name)).arg(id);
        vdtest::savePicture(dialog.widget(), picture);
        for (const std::wstring& cut : uitest::cutCaptions(dialog))
            ADD_FAILURE() << picture.toStdString() << ": " << QString::fromStdWString(cut).toStdString();
        dialog.DestroyWindow();
    }
    // Both modules' templates were measured.
    EXPECT_GT(templatesOfModule[L"VdBase10"], 0);
    EXPECT_GT(templatesOfModule[L"VdUtilities10"], 0);
    vdhost::unloadAllModules();
}
} // namespace
} // namespace vdUtilitiesDialogsTest
