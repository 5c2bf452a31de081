// Painting through device contexts into a bitmap: fills, outlines, 3-D frames and edges,
// lines without their end point, text measuring and placement, selected objects and saves.

#include "UiTestSupport.h"

#include "ui/CBitmap.h"
#include "ui/CBrush.h"
#include "ui/CClientDC.h"
#include "ui/CDC.h"
#include "ui/CFont.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/CWnd.h"

#include <gtest/gtest.h>

namespace cDCTest
{
namespace
{
class PaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 40, 30));
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.SelectObject(&bitmap);
    }
    // The pixels are read from the bitmap once the context let go of it.
    COLORREF pixel(int x, int y)
    {
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        const COLORREF c = bitmap.GetPixel(x, y);
        dc.SelectObject(&bitmap);
        return c;
    }
    CBitmap bitmap;
    CDC dc;
};

TEST_F(PaintTest, FillsAndOutlinesCoverTheirRectanglesWithoutRightAndBottomEdges)
{
    EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255)); // a compatible bitmap starts white
    CBrush blue(RGB(0, 0, 255));
    const CRect area(2, 3, 10, 8);
    dc.FillRect(&area, &blue);
    EXPECT_EQ(pixel(2, 3), RGB(0, 0, 255));
    EXPECT_EQ(pixel(9, 7), RGB(0, 0, 255));
    EXPECT_EQ(pixel(10, 7), RGB(255, 255, 255));
    EXPECT_EQ(pixel(9, 8), RGB(255, 255, 255));

    // Rectangle: the pen along the inside of the rectangle, the brush within.
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush green(RGB(0, 200, 0));
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&green);
    ASSERT_NE(oldPen, nullptr);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_TRUE(dc.Rectangle(20, 10, 30, 20));
    EXPECT_EQ(pixel(20, 10), RGB(255, 0, 0));
    EXPECT_EQ(pixel(29, 19), RGB(255, 0, 0));
    EXPECT_EQ(pixel(30, 19), RGB(255, 255, 255));
    EXPECT_EQ(pixel(25, 15), RGB(0, 200, 0));
    EXPECT_FALSE(dc.Rectangle(5, 5, 5, 9)); // empty
    EXPECT_EQ(dc.SelectObject(oldPen), &red);
    EXPECT_EQ(dc.SelectObject(oldBrush), &green);

    // A hollow brush fills nothing.
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(0, 20, 8, 28);
    EXPECT_EQ(pixel(0, 20), RGB(0, 0, 0));
    EXPECT_EQ(pixel(4, 24), RGB(255, 255, 255));
}

TEST_F(PaintTest, FramesEdgesAndLines)
{
    const CRect frame(1, 1, 11, 9);
    dc.Draw3dRect(&frame, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel(1, 1), RGB(255, 0, 0));  // top-left
    EXPECT_EQ(pixel(9, 1), RGB(255, 0, 0));  // top, short of the right edge
    EXPECT_EQ(pixel(10, 1), RGB(0, 0, 255)); // right
    EXPECT_EQ(pixel(1, 8), RGB(0, 0, 255));  // bottom
    EXPECT_EQ(pixel(5, 5), RGB(255, 255, 255));

    CRect edge(15, 1, 25, 11);
    EXPECT_TRUE(dc.DrawEdge(&edge, EDGE_SUNKEN, BF_RECT));
    EXPECT_EQ(edge, CRect(17, 3, 23, 9)); // shrunk by both lines
    EXPECT_EQ(pixel(15, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(pixel(24, 10), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(pixel(16, 2), GetSysColor(COLOR_3DDKSHADOW));

    // A line stops one pixel short of its end point.
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&black);
    EXPECT_EQ(dc.MoveTo(2, 20), CPoint(0, 0));
    EXPECT_TRUE(dc.LineTo(12, 20));
    EXPECT_EQ(pixel(2, 20), RGB(0, 0, 0));
    EXPECT_EQ(pixel(11, 20), RGB(0, 0, 0));
    EXPECT_EQ(pixel(12, 20), RGB(255, 255, 255));
    const POINT corners[] = {{20, 15}, {30, 15}, {30, 25}};
    EXPECT_TRUE(dc.Polyline(corners, 3));
    EXPECT_EQ(pixel(30, 20), RGB(0, 0, 0));
    EXPECT_FALSE(dc.Polyline(corners, 1));
    EXPECT_EQ(dc.SetPixel(39, 29, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(pixel(39, 29), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(39, 29), RGB(1, 2, 3));
}

TEST_F(PaintTest, InvertingTwiceLeavesThePixelsAsTheyWere)
{
    dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
    const CRect area(5, 5, 15, 8);
    dc.InvertRect(&area);
    EXPECT_EQ(pixel(5, 5), RGB(0, 255, 255));     // red inverted
    EXPECT_EQ(pixel(12, 7), RGB(0, 0, 0));        // white inverted
    EXPECT_EQ(pixel(15, 7), RGB(255, 255, 255));  // right edge outside
    EXPECT_EQ(pixel(12, 8), RGB(255, 255, 255));  // bottom edge outside
    dc.InvertRect(&area);
    EXPECT_EQ(pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(pixel(12, 7), RGB(255, 255, 255));
}

TEST_F(PaintTest, TextIsMeasuredAndPlacedAsDrawTextFlagsSay)
{
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans"));
    dc.SelectObject(&font);
    const CSize wide = dc.GetTextExtent(L"WWWW");
    const CSize narrow = dc.GetTextExtent(L"iiii");
    EXPECT_GT(wide.cx, narrow.cx);
    EXPECT_EQ(wide.cy, narrow.cy);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, wide.cy);
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);

    // DT_CALCRECT measures one line to the text's extent and wraps at the rectangle's width.
    CRect measured(0, 0, 0, 0);
    EXPECT_EQ(dc.DrawText(L"WWWW", &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), wide.cy);
    EXPECT_EQ(measured.Width(), wide.cx);
    CRect wrapped(0, 0, wide.cx + 2, 0);
    dc.DrawText(L"WWWW WWWW WWWW", &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.Height(), 3 * wide.cy);

    // Right-aligned text ends at the right edge; transparent text leaves the background.
    dc.SetTextColor(RGB(0, 0, 0));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    CRect line(0, 0, 40, 30);
    dc.DrawText(L"|", &line, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    int darkest = -1;
    for (int x = 0; x < 40; ++x)
        if (GetRValue(pixel(x, 15)) < 128)
            darkest = x;
    EXPECT_GE(darkest, 35);
    EXPECT_EQ(pixel(0, 0), RGB(255, 255, 255));

    // An opaque background paints behind the text with the background colour.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 0));
    EXPECT_TRUE(dc.TextOut(0, 0, L"  "));
    EXPECT_EQ(pixel(1, 1), RGB(255, 255, 0));
}

TEST_F(PaintTest, SaveRestoreAndCopiesBetweenContexts)
{
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SetTextColor(RGB(1, 1, 1));
    const int saved = dc.SaveDC();
    dc.SelectObject(&red);
    dc.SetTextColor(RGB(9, 9, 9));
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
    EXPECT_FALSE(dc.RestoreDC(saved)); // used up

    dc.FillSolidRect(0, 0, 4, 4, RGB(10, 20, 30));
    CBitmap copy;
    ASSERT_TRUE(copy.CreateCompatibleBitmap(nullptr, 8, 8));
    CDC target;
    ASSERT_TRUE(target.CreateCompatibleDC(&dc));
    target.SelectObject(&copy);
    EXPECT_TRUE(target.BitBlt(4, 4, 4, 4, &dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(target.StretchBlt(0, 0, 2, 2, &dc, 0, 0, 4, 4, SRCCOPY));
    target.SelectObject(static_cast<CBitmap*>(nullptr));
    EXPECT_EQ(copy.GetPixel(5, 5), RGB(10, 20, 30));
    EXPECT_EQ(copy.GetPixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(copy.GetPixel(3, 3), RGB(255, 255, 255));

    // A client context outside painting measures with the window's font and draws nowhere.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CClientDC client(&window);
    EXPECT_GT(client.GetTextExtent(L"Текст").cx, 0);
    EXPECT_FALSE(client.Rectangle(0, 0, 10, 10));
}
} // namespace
} // namespace cDCTest
