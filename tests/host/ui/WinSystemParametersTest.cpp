// The window system's parameters the controls read: the non-client fonts, the horizontal
// scroll arrow width, and the text cursor among the system cursors.

#include "UiTestSupport.h"

#include "ui/SysColors.h"
#include "ui/UiGdi.h"
#include "ui/VdUiResources.h"
#include "ui/WinSystemParameters.h"
#include "ui/WinUser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

namespace winSystemParametersTest
{
namespace
{
TEST(WinSystemParametersTest, NonClientMetricsGiveTheMenuFont)
{
    NONCLIENTMETRICSW metrics{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(metrics.cbSize, sizeof(metrics));
    EXPECT_EQ(std::wcscmp(metrics.lfMenuFont.lfFaceName, L"DejaVu Sans"), 0);
    EXPECT_LT(metrics.lfMenuFont.lfHeight, 0);
    EXPECT_EQ(metrics.lfMenuFont.lfWeight, FW_NORMAL);
    EXPECT_EQ(metrics.lfCaptionFont.lfWeight, FW_BOLD);
    // The font makes a real font.
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&metrics.lfMenuFont));
}

TEST(WinSystemParametersTest, RefusalsLeaveTheBufferAlone)
{
    constexpr UINT size = sizeof(NONCLIENTMETRICSW);
    unsigned char buffer[size + 100];
    std::memset(buffer, 0xAB, sizeof(buffer));
    struct Case
    {
        UINT action;
        UINT size;
        void* data;
    };
    const Case cases[] = {{SPI_GETNONCLIENTMETRICS, size - 1, buffer},
                            {SPI_GETNONCLIENTMETRICS, size, nullptr},
                            {0x1234, size, buffer}};
    for (const Case& c : cases)
        EXPECT_FALSE(SystemParametersInfoW(c.action, c.size, c.data, 0)) << c.action << " " << c.size;
    for (unsigned char byte : buffer)
        ASSERT_EQ(byte, 0xAB);
    // A larger buffer is filled only as far as the structure goes.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, size + 100, buffer, 0));
    EXPECT_EQ(buffer[size + 99], 0xAB);
    EXPECT_EQ(buffer[size], 0xAB);
}

TEST(WinSystemParametersTest, ScrollArrowWidthAndTextCursor)
{
    uitest::startUi();
    EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_GT(GetSystemMetrics(SM_CXHSCROLL), 0);
    Qt::CursorShape shape = Qt::ArrowCursor;
    ASSERT_TRUE(vdui::systemCursorShape(LoadCursorW(nullptr, IDC_IBEAM), shape));
    EXPECT_EQ(shape, Qt::IBeamCursor);
    // The class library's splitter cursors: a bar dragged sideways, one dragged up and down.
    ASSERT_TRUE(vdui::systemCursorShape(LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR)), shape));
    EXPECT_EQ(shape, Qt::SplitHCursor);
    ASSERT_TRUE(vdui::systemCursorShape(LoadCursorW(nullptr, MAKEINTRESOURCEW(AFX_IDC_VSPLITBAR)), shape));
    EXPECT_EQ(shape, Qt::SplitVCursor);
    // The warning sound answers TRUE, headless too.
    EXPECT_TRUE(MessageBeep(static_cast<UINT>(-1)));
}
} // namespace
} // namespace winSystemParametersTest
