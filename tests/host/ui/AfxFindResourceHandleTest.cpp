// Finding the module that holds a picture, menu or dialog: the current resource module first,
// then the extension modules, then the running program; the current one when none holds it.

#include "UiTestSupport.h"

#include "mfc/AfxResources.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "win/WinModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace afxFindResourceHandleTest
{
HINSTANCE fakeModule(uintptr_t n)
{
    return reinterpret_cast<HINSTANCE>(n);
}

class FindResourceHandleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<uint32_t> pixels(4, 0xFF00FF00u);
        // The current module holds bitmap 61001; the extension module bitmap 61002, icon 61003,
        // menu 61004 and dialog 61005; the program bitmaps 61001 and 61006.
        ASSERT_TRUE(vdhost::registerImagePixels(current, vdhost::UiResourceKind::Bitmap, 61001, 2, 2, pixels.data()));
        ASSERT_TRUE(vdhost::registerImagePixels(extension, vdhost::UiResourceKind::Bitmap, 61002, 2, 2, pixels.data()));
        ASSERT_TRUE(vdhost::registerImagePixels(extension, vdhost::UiResourceKind::Icon, 61003, 2, 2, pixels.data()));
        vdhost::registerMenu(extension, 61004, {{0, 1, L"Один", 0}});
        vdhost::registerDialogTemplate(extension, {61005, L"Окно", 0, 10, 10, {}});
        ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, 61001, 2, 2, pixels.data()));
        ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, 61006, 2, 2, pixels.data()));
        ASSERT_TRUE(AfxInitExtensionModule(state, extension));
        link = new CDynLinkLibrary(state);
        AfxSetResourceHandle(current);
    }
    void TearDown() override
    {
        AfxSetResourceHandle(nullptr);
        AfxTermExtensionModule(state);
        vdhost::unregisterUiResources(current);
        vdhost::unregisterUiResources(extension);
    }
    HINSTANCE current = fakeModule(0x7100);
    HINSTANCE extension = fakeModule(0x7200);
    AFX_EXTENSION_MODULE state;
    CDynLinkLibrary* link = nullptr;
};

TEST_F(FindResourceHandleTest, TheFirstModuleThatHoldsTheResourceAnswers)
{
    const HINSTANCE program = GetModuleHandleW(nullptr);
    struct Case
    {
        LPCWSTR name;
        LPCWSTR type;
        HINSTANCE expected;
    };
    const Case cases[] = {
        {MAKEINTRESOURCEW(61001), RT_BITMAP, current},    // the current module before the program
        {L"#61002", RT_BITMAP, extension},                // by "#id", in the extension module
        {MAKEINTRESOURCEW(61006), RT_BITMAP, program},    // only the program holds it
        {MAKEINTRESOURCEW(61003), RT_GROUP_ICON, extension},
        {MAKEINTRESOURCEW(61003), RT_ICON, extension},
        {MAKEINTRESOURCEW(61004), RT_MENU, extension},
        {MAKEINTRESOURCEW(61005), RT_DIALOG, extension},
        {MAKEINTRESOURCEW(61003), RT_BITMAP, current},    // an icon is no bitmap: nobody holds it
        {MAKEINTRESOURCEW(61007), RT_BITMAP, current},    // missing everywhere
        {L"PICTURE", RT_BITMAP, current},                 // the tables hold pictures by id only
        {L"#6x", RT_BITMAP, current},
        {MAKEINTRESOURCEW(61002), MAKEINTRESOURCEW(6), current}, // a kind without tables
        {nullptr, RT_BITMAP, current},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxFindResourceHandle(c.name, c.type), c.expected)
            << (IS_INTRESOURCE(c.name) ? reinterpret_cast<ULONG_PTR>(c.name) : 0);
}

TEST_F(FindResourceHandleTest, AModuleThatLeftTheChainIsNoLongerSearched)
{
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(61002), RT_BITMAP), extension);
    AfxTermExtensionModule(state);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(61002), RT_BITMAP), current);
    // Made current, the module is found again first.
    AfxSetResourceHandle(extension);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(61004), RT_MENU), extension);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(61001), RT_BITMAP), GetModuleHandleW(nullptr));
}
} // namespace afxFindResourceHandleTest
