// What owner-drawn controls lean on: themed push-button faces, reading back what a control
// painted, check boxes drawn as frame controls, the style a class may change before its
// window is made, walking a dialog group, the check state asked by message, and bitmap
// resources by "#id" name.

#include "UiTestSupport.h"

#include "ui/CBitmap.h"
#include "ui/CButton.h"
#include "ui/CDC.h"
#include "ui/SysColors.h"
#include "ui/UxTheme.h"
#include "ui/VdUiResources.h"
#include "ui/CWnd.h"

#include "../../support/TestPicture.h"

#include <QCheckBox>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace ownerDrawSupportTest
{
namespace
{
// Each test runs on its own fixture object, so it starts with a fresh parent window. Controls are
// locals of the test body and are therefore destroyed before the parent they were created on.
class OwnerDrawSupportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // the parent without checking it again.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    CWnd parent;
};

// A memory context over a white bitmap; its pixels are read back as an image.
struct ImageDc
{
    // Selecting the bitmap into the context is what makes drawing on dc land in pixels that
    // finish() can read.
    ImageDc(int w, int h)
    {
        bitmap.CreateCompatibleBitmap(nullptr, w, h);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    // Call this last, once all painting is done, because it takes the bitmap out of the context
    // before reading it.
    QImage finish()
    {
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        BITMAP info{};
        bitmap.GetBitmap(&info);
        // This format has no transparency, so pixelColor() gives opaque colours that compare equal
        // to plain ones such as Qt::white.
        QImage result(info.bmWidth, info.bmHeight, QImage::Format_RGB32);
        for (int y = 0; y < info.bmHeight; ++y)
            for (int x = 0; x < info.bmWidth; ++x)
            {
                // COLORREF keeps red in its lowest byte while QImage keeps it in a higher one, so
                // the channels are moved one by one.
                const COLORREF c = bitmap.GetPixel(x, y);
                result.setPixelColor(x, y, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return result;
    }
    // Declared before dc on purpose: members are destroyed in reverse order, so the context goes
    // first even when finish() was never called.
    CBitmap bitmap;
    CDC dc;
};

TEST_F(OwnerDrawSupportTest, ThemeDataExistsForButtonsOnlyAndPaintsEachState)
{
    EXPECT_EQ(OpenThemeData(nullptr, L"TREEVIEW"), nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
    // The class list is split at semicolons. The button class stands second and in lower case, and
    // a handle is still expected.
    HTHEME theme = OpenThemeData(nullptr, L"Window;button");
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(IsAppThemed());
    EXPECT_TRUE(IsThemeActive());

    // Every state paints something over the white, and pressed differs from normal.
    std::vector<QImage> faces;
    for (int state = PBS_NORMAL; state <= PBS_DEFAULTED; ++state)
    {
        // A new white target for each state, so no face can show through from the state before it.
        ImageDc target(60, 24);
        const RECT r{0, 0, 60, 24};
        EXPECT_EQ(DrawThemeBackground(theme, target.dc.GetSafeHdc(), BP_PUSHBUTTON, state, &r, nullptr), S_OK);
        const QImage face = target.finish();
        EXPECT_NE(face.pixelColor(30, 12), QColor(Qt::white)) << state;
        faces.push_back(face);
    }
    // States count from 1 and the vector from 0, hence the minus one: pressed is 3 and sits at
    // index 2. The loop uses only non-fatal checks, so the entries exist even if a draw failed.
    EXPECT_NE(faces[PBS_PRESSED - 1], faces[PBS_NORMAL - 1]);

    // The clip rectangle keeps the face inside it.
    ImageDc clipped(60, 24);
    // The face would fill all 60 columns, but the clip starts at column 30, so columns 0 to 29
    // must stay white.
    const RECT r{0, 0, 60, 24}, clip{30, 0, 60, 24};
    EXPECT_EQ(DrawThemeBackground(theme, clipped.dc.GetSafeHdc(), BP_PUSHBUTTON, PBS_NORMAL, &r, &clip), S_OK);
    const QImage half = clipped.finish();
    for (int x = 0; x < 30; ++x)
        EXPECT_EQ(half.pixelColor(x, 12), QColor(Qt::white)) << x;

    // Parts the class has not, and closed handles, are refused.
    ImageDc other(10, 10);
    EXPECT_EQ(DrawThemeBackground(theme, other.dc.GetSafeHdc(), 2, PBS_NORMAL, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(CloseThemeData(theme), S_OK);
    // The closed handle is used twice more from here on and must be turned down both times. Checks
    // that need a live theme belong above the first close.
    EXPECT_EQ(CloseThemeData(theme), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(theme, other.dc.GetSafeHdc(), BP_PUSHBUTTON, PBS_NORMAL, &r, nullptr), E_INVALIDARG);
}

TEST_F(OwnerDrawSupportTest, ParentBackgroundIsTheParentsWindowColour)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &parent, 3));
    ImageDc target(40, 30);
    EXPECT_EQ(DrawThemeParentBackground(child.m_hWnd, target.dc.GetSafeHdc(), nullptr), S_OK);
    EXPECT_EQ(target.finish().pixelColor(5, 5), parent.widget()->palette().color(QPalette::Window));
    ImageDc top(10, 10);
    // The popup was created without a parent, so there is no background to fetch and the call
    // reports failure.
    EXPECT_EQ(DrawThemeParentBackground(parent.m_hWnd, top.dc.GetSafeHdc(), nullptr), E_FAIL);
}

// An owner-drawn button that reads back what it painted, and copies a block of it.
class ReadingButton : public CButton
{
public:
    // Runs while the button is being painted, so it only records results in members; the test
    // checks them after the paint.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        CDC* dc = CDC::FromHandle(item->hDC);
        dc->FillSolidRect(&item->rcItem, RGB(10, 20, 30));
        dc->FillSolidRect(5, 5, 4, 4, RGB(200, 100, 50));
        inside = dc->GetPixel(6, 6);
        outside = dc->GetPixel(0, 0);
        // Five pixels past the right edge, x = 25 on the 20-pixel button, where the read must give
        // the invalid colour 0xFFFFFFFF.
        beyond = dc->GetPixel(item->rcItem.right + 5, 0);
        CDC memory;
        memory.CreateCompatibleDC(dc);
        // A button may be painted more than once, so the bitmap of an earlier paint is dropped
        // before a new one is made.
        copy.DeleteObject();
        copy.CreateCompatibleBitmap(dc, 6, 6);
        memory.SelectObject(&copy);
        // The source starts at (4, 4), one pixel before the block that covers 5 to 8. In the copy
        // the block therefore lies at 1 to 4, with background at 0 and 5.
        copied = memory.BitBlt(0, 0, 6, 6, dc, 4, 4, SRCCOPY);
        // The copy outlives this local context, so it is taken out before the context is
        // destroyed.
        memory.SelectObject(static_cast<CBitmap*>(nullptr));
        depth = dc->GetDeviceCaps(BITSPIXEL);
        dc->GetClipBox(&clip);
    }
    // The starting values differ from what the test expects, so a DrawItem that never ran cannot
    // pass.
    COLORREF inside = 0, outside = 0, beyond = 0;
    BOOL copied = FALSE;
    int depth = 0;
    RECT clip{};
    CBitmap copy;
};

TEST_F(OwnerDrawSupportTest, OwnerDrawnButtonsReadBackWhatTheyPainted)
{
    ReadingButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 20), &parent, 8));
    // Grabbing renders the widget at once, which brings DrawItem about; the recorded members mean
    // nothing before this line.
    const QImage shown = button.widget()->grab().toImage();
    EXPECT_EQ(button.inside, RGB(200, 100, 50));
    EXPECT_EQ(button.outside, RGB(10, 20, 30));
    EXPECT_EQ(button.beyond, 0xFFFFFFFFu);
    ASSERT_TRUE(button.copied);
    EXPECT_EQ(button.copy.GetPixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(button.copy.GetPixel(1, 1), RGB(200, 100, 50));
    EXPECT_EQ(button.copy.GetPixel(4, 4), RGB(200, 100, 50));
    EXPECT_EQ(button.copy.GetPixel(5, 5), RGB(10, 20, 30));
    EXPECT_EQ(button.depth, 32);
    EXPECT_EQ(CRect(button.clip), CRect(0, 0, 20, 20));
    // What was painted is what the window shows.
    EXPECT_EQ(shown.pixelColor(6, 6), QColor(200, 100, 50));
}

TEST_F(OwnerDrawSupportTest, CheckBoxFrameControlShowsItsStates)
{
    // Checked and active: a black tick on white; unchecked: white; inactive: face-coloured.
    struct Case
    {
        UINT state;
        bool tick;
        COLORREF box;
    };
    const Case cases[] = {{DFCS_BUTTONCHECK, false, RGB(255, 255, 255)},
                          {DFCS_BUTTONCHECK | DFCS_CHECKED, true, RGB(255, 255, 255)},
                          {DFCS_BUTTONCHECK | DFCS_INACTIVE, false, GetSysColor(COLOR_BTNFACE)}};
    for (const Case& c : cases)
    {
        // Width and height leave different margins around the 13-pixel box, (21 - 13) / 2 = 4 and
        // (17 - 13) / 2 = 2, so centring is tested on each axis.
        ImageDc target(21, 17);
        RECT r{0, 0, 21, 17};
        EXPECT_TRUE(target.dc.DrawFrameControl(&r, DFC_BUTTON, c.state));
        const QImage box = target.finish();
        // Turns an image pixel back into a COLORREF so that it can be compared with system
        // colours.
        const auto at = [&](int x, int y) { return RGB(box.pixelColor(x, y).red(), box.pixelColor(x, y).green(), box.pixelColor(x, y).blue()); };
        int dark = 0;
        for (int y = 4; y < 13; ++y)
            for (int x = 6; x < 15; ++x)
                dark += at(x, y) == RGB(0, 0, 0) ? 1 : 0;
        // Counts pure black among the 81 inner pixels. A threshold is used rather than exact
        // positions, so the shape of the tick may vary.
        EXPECT_EQ(dark > 5, c.tick) << c.state;
        // The box is 13 pixels centred: (4, 2) to (17, 15); its inside starts at (6, 4).
        EXPECT_EQ(at(6, 4), c.box) << c.state;
        EXPECT_EQ(at(4, 2), GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(at(1, 1), RGB(255, 255, 255));
    }
    ImageDc target(10, 10);
    RECT r{0, 0, 10, 10};
    EXPECT_FALSE(target.dc.DrawFrameControl(&r, 3, 0));
}

class OwnerDrawnKind : public CButton
{
public:
    // Called before the window exists, so changes to the structure decide what gets made. The
    // style is recorded first, as the caller passed it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        seenStyle = static_cast<DWORD>(cs.style);
        // The button type is one number within the mask, not a set of flags, so the old type is
        // cleared first. Otherwise a group box, 7, combined with owner-draw, 11, would give 15.
        cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
        cs.cx += 10;
        return refuse ? FALSE : TRUE;
    }
    DWORD seenStyle = 0;
    bool refuse = false;
};

TEST_F(OwnerDrawSupportTest, PreCreateWindowChangesTheStyleAndPlacementOrRefuses)
{
    OwnerDrawnKind button;
    ASSERT_TRUE(button.Create(L"x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &parent, 4));
    EXPECT_EQ(button.seenStyle & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    CRect r;
    button.GetClientRect(&r);
    // The 50 pixels asked for plus the 10 added in PreCreateWindow.
    EXPECT_EQ(r.Width(), 60);
    // Made as an owner-drawn push button, not as a check box.
    EXPECT_EQ(qobject_cast<QCheckBox*>(button.widget()), nullptr);
    OwnerDrawnKind refused;
    refused.refuse = true;
    EXPECT_FALSE(refused.Create(L"x", WS_CHILD, CRect(0, 0, 50, 20), &parent, 5));
    EXPECT_EQ(refused.m_hWnd, nullptr);
}

TEST_F(OwnerDrawSupportTest, GroupWalkWrapsInsideTheGroupInBothDirections)
{
    // A group runs from a control with WS_GROUP up to the next one that has it, in creation order.
    // That makes three groups here: A, B and C together, then D, then E.
    CButton a, b, c, d, e;
    const DWORD child = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    ASSERT_TRUE(a.Create(L"A", child | WS_GROUP, CRect(0, 0, 60, 20), &parent, 1));
    ASSERT_TRUE(b.Create(L"B", child, CRect(0, 20, 60, 40), &parent, 2));
    ASSERT_TRUE(c.Create(L"C", child, CRect(0, 40, 60, 60), &parent, 3));
    ASSERT_TRUE(d.Create(L"D", child | WS_GROUP, CRect(80, 0, 140, 20), &parent, 4));
    ASSERT_TRUE(e.Create(L"E", child | WS_GROUP, CRect(80, 20, 140, 40), &parent, 5));
    EXPECT_EQ(parent.GetNextDlgGroupItem(&a), &b);
    // C is the last of its group, so the walk returns to A instead of going on to D. Passing TRUE
    // walks backwards, from A round to C.
    EXPECT_EQ(parent.GetNextDlgGroupItem(&c), &a);
    EXPECT_EQ(parent.GetNextDlgGroupItem(&a, TRUE), &c);
    EXPECT_EQ(parent.GetNextDlgGroupItem(&b, TRUE), &a);
    EXPECT_EQ(parent.GetNextDlgGroupItem(&d), &d); // alone in its group
    EXPECT_EQ(parent.GetNextDlgGroupItem(&e, TRUE), &e);
    CWnd stranger;
    // This window was never created and is no child of the parent, so there is no group to walk.
    EXPECT_EQ(parent.GetNextDlgGroupItem(&stranger), nullptr);
}

// A button that keeps its check itself, as owner-drawn check buttons do.
class SelfCheckedButton : public CButton
{
public:
    // The two check messages are answered here and do not reach the base class; everything else
    // must be passed on for the button to work.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BM_GETCHECK)
            return kept;
        if (message == BM_SETCHECK)
        {
            kept = static_cast<int>(wParam);
            return 0;
        }
        return CButton::WindowProc(message, wParam, lParam);
    }
    int kept = BST_UNCHECKED;
};

TEST_F(OwnerDrawSupportTest, CheckStateGoesThroughTheButtonMessages)
{
    CButton box;
    ASSERT_TRUE(box.Create(L"Box", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 6));
    box.SetCheck(BST_CHECKED);
    // Set by method and read by message, then the other way round, to show that both reach the
    // same state.
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), BST_CHECKED);
    box.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    SelfCheckedButton own;
    ASSERT_TRUE(own.Create(L"Own", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 30, 80, 50), &parent, 7));
    own.SetCheck(BST_CHECKED);
    // The base class knows nothing of this member, so the value can only have arrived through the
    // overridden WindowProc.
    EXPECT_EQ(own.kept, BST_CHECKED);
    EXPECT_EQ(own.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.IsDlgButtonChecked(7), static_cast<UINT>(BST_CHECKED));
}

TEST_F(OwnerDrawSupportTest, BitmapsLoadByNumberNames)
{
    // Pixels are 0xAARRGGBB, row by row from the top, so the second entry, green, is the pixel at
    // (1, 0).
    const uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, 4242, 2, 2, pixels));
    CBitmap byId, byName, bad, missing, empty;
    EXPECT_TRUE(byId.LoadBitmap(MAKEINTRESOURCEW(4242)));
    EXPECT_TRUE(byName.LoadBitmap(L"#4242"));
    EXPECT_EQ(byName.GetPixel(1, 0), RGB(0, 255, 0));
    // Digits followed by a letter make the whole name invalid; it is not read as 42.
    EXPECT_FALSE(bad.LoadBitmap(L"#42x"));
    EXPECT_FALSE(bad.LoadBitmap(L"IDB_NAMED"));
    // Well formed, but no bitmap was registered under this number.
    EXPECT_FALSE(missing.LoadBitmap(L"#4243"));
    EXPECT_FALSE(empty.LoadBitmap(L"#"));
    // The number does not fit in 32 bits and must be refused, not cut down to some smaller id.
    EXPECT_FALSE(empty.LoadBitmap(L"#99999999999"));
}

TEST_F(OwnerDrawSupportTest, ReleaseCaptureEndsTheCapture)
{
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &parent, 3));
    child.SetCapture();
    // The capture is reported as the very object that took it, not as another wrapper for the same
    // window.
    EXPECT_EQ(CWnd::GetCapture(), &child);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
} // namespace
} // namespace ownerDrawSupportTest
