// The clipboard: opened by one window at a time, emptied and handed text in movable global
// memory that it owns from then on; the text reaches the window system's clipboard and comes
// back from it.

#include "UiTestSupport.h"

#include "ui/CWnd.h"
#include "ui/WinClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace winClipboardTest
{
namespace
{
HGLOBAL textBlock(const std::wstring& text, size_t extraUnits = 0)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1 + extraUnits) * sizeof(wchar_t));
    std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

TEST(WinClipboardTest, TextGoesToTheSystemClipboardAndComesBack)
{
    uitest::startUi();
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    // Nothing works on a closed clipboard.
    HGLOBAL early = textBlock(L"рано");
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, early), nullptr);
    GlobalFree(early);

    ASSERT_TRUE(OpenClipboard(first.GetSafeHwnd()));
    EXPECT_FALSE(OpenClipboard(second.GetSafeHwnd())); // one window at a time
    EXPECT_TRUE(EmptyClipboard());
    // The block is longer than the text: the text ends at its zero.
    HGLOBAL memory = textBlock(L"Длина участка", 5);
    EXPECT_EQ(GlobalSize(memory), 19 * sizeof(wchar_t));
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, memory), memory);
    HGLOBAL other = textBlock(L"x");
    EXPECT_EQ(SetClipboardData(7, other), nullptr); // only text is taken: the block stays the caller's
    GlobalFree(other);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Длина участка"));

    // Text put there by someone else is read back as a block the clipboard owns.
    QGuiApplication::clipboard()->setText(QStringLiteral("Уклон 0.5"));
    ASSERT_TRUE(OpenClipboard(second.GetSafeHwnd()));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    HANDLE read = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(read))), L"Уклон 0.5");
    GlobalUnlock(read);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    first.DestroyWindow();
    second.DestroyWindow();
}
} // namespace
} // namespace winClipboardTest
