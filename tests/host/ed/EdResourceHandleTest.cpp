// The document manager's resource-handle stack choosing the module whose strings are read.

#include "ed/AcApDocManager.h"
#include "mfc/AfxResources.h"
#include "mfc/CString.h"
#include "win/WinModule.h"
#include "win/WinResources.h"

#include <gtest/gtest.h>

namespace edResourceHandleTest
{
namespace
{
// Follows AfxGetResourceHandle through two nested pushes and their pops, and loads a string while
// its module is on top to show that the handle decides where strings come from. The stack is
// global, so pushes and pops must balance for the program's handle to return.
TEST(EdResourceHandle, PushesAndPopsNestAndAnUnmatchedPopDoesNothing)
{
    // Invented handle values: the test only compares them and uses one as the key of a string
    // table.
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(0x7100);
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(0x7200);
    const vdhost::StringResource table[] = {{1025, L"Неизвестная ошибка сохранения."}};
    vdhost::registerStringTable(module, table);
    const HINSTANCE program = GetModuleHandleW(nullptr);
    ASSERT_EQ(AfxGetResourceHandle(), program);

    acDocManager->pushResourceHandle(module);
    EXPECT_EQ(AfxGetResourceHandle(), module);
    CString text;
    ASSERT_TRUE(text.LoadString(1025));
    EXPECT_EQ(text, L"Неизвестная ошибка сохранения.");

    acDocManager->pushResourceHandle(other);
    EXPECT_EQ(AfxGetResourceHandle(), other);
    acDocManager->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), module);
    acDocManager->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), program);
    EXPECT_FALSE(text.LoadString(1025)); // the module is no longer current nor chained

    acDocManager->popResourceHandle(); // nothing pushed
    EXPECT_EQ(AfxGetResourceHandle(), program);
    // Removes the table before the local array behind it goes out of scope.
    vdhost::unregisterStringTable(module);
}
} // namespace
} // namespace edResourceHandleTest
