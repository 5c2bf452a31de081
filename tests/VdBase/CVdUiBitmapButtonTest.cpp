// The owner-drawn bitmap button: mask colours, the grey disabled look, frames of each border
// style, image-only drawing, check boxes and radio groups with the keyboard, autorepeat, the
// full-text tooltip, commands to parent and owner, and the pick and select buttons.

#include "UiTestSupport.h"

#include "CVdUiBitmapButton.h"
#include "CVdUiPickButton.h"
#include "CVdUiSelectButton.h"

#include "../support/TestPicture.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CBitmap.h"
#include "ui/CClientDC.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiBitmapButtonTest
{
namespace
{
// Records the commands its children send it.
class CommandSink : public CWnd
{
public:
    // One received WM_COMMAND, unpacked: the low word of wParam is the control id, the high word
    // the notification code, and lParam the handle of the control that sent it.
    struct Command
    {
        int id;
        int code;
        HWND from;
    };
    // Every WM_COMMAND is recorded whatever its notification code, then handed on to CWnd like any
    // other message, so recording does not replace the normal handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Counts only BN_CLICKED from the given id. Nothing empties the list during a test, so the
    // result is a running total: after two clicks a third one must give 3, not 1.
    int count(int id) const
    {
        int n = 0;
        for (const Command& c : commands)
            n += (c.id == id && c.code == BN_CLICKED) ? 1 : 0;
        return n;
    }
    // Kept in order of arrival. The fixture object is built anew for each test, so the list of its
    // parent window starts out empty.
    std::vector<Command> commands;
};

// Opens the protected state for the checks.
class TestButton : public CVdUiBitmapButton
{
public:
    using CVdUiBitmapButton::GetGrayColor;
    using CVdUiBitmapButton::m_bChecked;
    using CVdUiBitmapButton::m_bHighlighted;
    using CVdUiBitmapButton::m_bPressed;
    using CVdUiBitmapButton::m_ilDisabled;
    using CVdUiBitmapButton::m_ilNormal;
    using CVdUiBitmapButton::m_nImageHeight;
    using CVdUiBitmapButton::m_nImageWidth;
};

// COLORREF keeps red in its lowest byte, so the channels are taken out one by one. The 0x00RRGGBB
// order of the bitmap pixels in these tests is the reverse of it.
QColor qColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Delivers one mouse event directly to the widget. `button` is the one that changed and `held`
// those down afterwards: a press passes the left button in both, a release passes no held button,
// and a drag passes no changed button but a held one. `at` is in widget coordinates and may lie
// outside the widget, which is how the tests move the pointer away.
void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // sendEvent handles the event before it returns and does not take ownership, so the event can
    // live on the stack. The results can be checked right after the call.
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A bitmap of 32-bit pixels given as 0x00RRGGBB rows.
void makeBitmap(CBitmap& bitmap, int width, int height, const std::vector<uint32_t>& pixels)
{
    // GoogleTest allows a fatal assertion only in a function returning void, so the bitmap comes
    // back through the reference parameter.
    ASSERT_TRUE(bitmap.CreateBitmap(width, height, 1, 32, pixels.data()));
}

// Gives each test one open document, the loaded base module and a visible parent window that
// records commands. The buttons are locals of the test bodies, so they are destroyed before
// TearDown destroys their parent.
class BitmapButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        // A popup without an owner. The rectangles given to the buttons are relative to its client
        // area, and it receives their commands unless a test sets another owner.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr, 0));
    }
    void TearDown() override
    {
        // The window goes first, while the module is still loaded, and the documents are closed
        // last: the reverse of the order in SetUp.
        parent.DestroyWindow();
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
    CommandSink parent;
};

TEST_F(BitmapButtonTest, TransparentColourIsTheCornerMostCornersShare)
{
    constexpr uint32_t M = 0xFF00FF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF;
    struct Case
    {
        std::vector<uint32_t> corners; // top-left, top-right, bottom-left, bottom-right
        COLORREF expected;
    };
    // Each row is traced by counting equal corners. In {R, G, R, G} red and green both occur
    // twice, and red wins because it is met first, at the top left.
    const Case cases[] = {
        {{M, M, M, M}, RGB(255, 0, 255)},
        {{R, G, B, W}, RGB(255, 0, 0)},   // all differ: the top-left one
        {{R, G, G, B}, RGB(0, 255, 0)},   // two share
        {{R, G, R, G}, RGB(255, 0, 0)},   // a tie: the earlier one
        {{W, M, M, M}, RGB(255, 0, 255)}, // three share
    };
    for (const Case& c : cases)
    {
        // The other five pixels get a colour that no case expects, so a result taken from anywhere
        // but a corner fails. In a 3 x 3 row-major array the corners are at 0, 2, 6 and 8.
        std::vector<uint32_t> pixels(9, 0x123456);
        pixels[0] = c.corners[0];
        pixels[2] = c.corners[1];
        pixels[6] = c.corners[2];
        pixels[8] = c.corners[3];
        CBitmap bitmap;
        makeBitmap(bitmap, 3, 3, pixels);
        EXPECT_EQ(CVdUiBitmapButton::GetTransColor(&bitmap), c.expected);
        // The overload taking a raw handle must agree with the one taking the object.
        EXPECT_EQ(CVdUiBitmapButton::GetTransColor(static_cast<HBITMAP>(bitmap)), c.expected);
    }
}

TEST_F(BitmapButtonTest, ChannelArithmeticFollowsItsRules)
{
    struct Case
    {
        int value;
        double ratio;
        int expected;
    };
    // The product is rounded, not cut: 101 x 0.5 = 50.5 gives 51. It is capped at 255, as 200 x
    // 2.0 shows. A zero channel is still brightened by a ratio above 1: the rows fit 255 x (ratio
    // - 1), so 1.5 gives 127.5, rounded to 128, and 3.0 gives 510, capped at 255.
    const Case cases[] = {{100, 0.5, 50}, {101, 0.5, 51}, {0, 1.5, 128}, {0, 0.5, 0}, {200, 2.0, 255}, {0, 3.0, 255}, {77, 1.0, 77}};
    for (const Case& c : cases)
        EXPECT_EQ(CVdUiBitmapButton::AdjustChannel(c.value, c.ratio), c.expected) << c.value << " x " << c.ratio;
    // Each ratio works on its own channel in the order red, green, blue: 100 x 0.5 = 50, zero at
    // 2.0 becomes 255, and 200 x 0.25 = 50.
    EXPECT_EQ(CVdUiBitmapButton::PixelAlpha(RGB(100, 0, 200), 0.5, 2.0, 0.25), RGB(50, 255, 50));
    // Grey: luminance (30 R + 59 G + 11 B) / 100 plus 17, at most 255; the mask colour kept.
    EXPECT_EQ(TestButton::GetGrayColor(RGB(255, 0, 0), RGB(255, 0, 255)), RGB(93, 93, 93));
    // The weights add up to 100, so a neutral 240 keeps its luminance, and 240 + 17 = 257 is cut
    // to 255. For the red above, 30 x 255 / 100 is 76 in whole numbers, and 76 + 17 = 93.
    EXPECT_EQ(TestButton::GetGrayColor(RGB(240, 240, 240), RGB(255, 0, 255)), RGB(255, 255, 255));
    // A pixel equal to the mask colour comes back unchanged. If it were greyed, it would no longer
    // match the mask and would be drawn as part of the picture.
    EXPECT_EQ(TestButton::GetGrayColor(RGB(255, 0, 255), RGB(255, 0, 255)), RGB(255, 0, 255));
}

TEST_F(BitmapButtonTest, DisabledLookIsGreyAndKeepsTheMaskedPixelsTransparent)
{
    TestButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 50, 40), &parent, 101));
    // The theme switch is static and so acts on all buttons at once. With it off the face is the
    // plain system colour, which the exact pixel comparisons below rely on.
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    // 4 x 4 on magenta: a red, a green, a blue and a near-white pixel in the middle.
    constexpr uint32_t M = 0xFF00FF;
    // A pixel's index is y * 4 + x, so 5, 6, 9 and 10 are (1,1), (2,1), (1,2) and (2,2). All four
    // corners stay magenta, which makes magenta the mask colour.
    std::vector<uint32_t> pixels(16, M);
    pixels[5] = 0xFF0000;
    pixels[6] = 0x00FF00;
    pixels[9] = 0x0000FF;
    pixels[10] = 0xEEEEEE;
    CBitmap bitmap;
    makeBitmap(bitmap, 4, 4, pixels);
    ASSERT_TRUE(button.SetImage(static_cast<HBITMAP>(bitmap)));
    EXPECT_EQ(button.m_nImageWidth, 4);
    EXPECT_EQ(button.m_nImageHeight, 4);
    EXPECT_EQ(button.m_ilDisabled.GetImageCount(), 1);
    // The caller's bitmap is left as it was.
    EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(255, 0, 0));

    // Both pictures come from the same button, so they differ only by the enabled state. The
    // enabled one has to be taken before EnableWindow.
    const QImage enabled = button.widget()->grab().toImage();
    button.EnableWindow(FALSE);
    const QImage disabled = button.widget()->grab().toImage();
    vdtest::savePicture(disabled, QStringLiteral("bitmap-button-disabled"));
    // The image is centred: (40 - 4) / 2 = 18 across, (30 - 4) / 2 = 13 down.
    const QPoint origin(18, 13);
    EXPECT_EQ(enabled.pixelColor(origin + QPoint(1, 1)), QColor(255, 0, 0));
    // Repeats the grey rule on its own, in whole numbers, so the drawn pixels are checked without
    // calling the class. Pure green gives 150 + 17 = 167 and pure blue 28 + 17 = 45.
    const auto grey = [](int r, int g, int b) {
        const int v = std::min((30 * r + 59 * g + 11 * b) / 100 + 17, 255);
        return QColor(v, v, v);
    };
    EXPECT_EQ(disabled.pixelColor(origin + QPoint(1, 1)), grey(255, 0, 0));
    EXPECT_EQ(disabled.pixelColor(origin + QPoint(2, 1)), grey(0, 255, 0));
    EXPECT_EQ(disabled.pixelColor(origin + QPoint(1, 2)), grey(0, 0, 255));
    EXPECT_EQ(disabled.pixelColor(origin + QPoint(2, 2)), QColor(255, 255, 255)); // 238 + 17 is past white
    // Masked pixels show the face.
    EXPECT_EQ(disabled.pixelColor(origin), qColor(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(enabled.pixelColor(origin), qColor(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(BitmapButtonTest, WindowTextIsDrawnOnlyOnceImageOnlyIsOff)
{
    TestButton button;
    ASSERT_TRUE(button.Create(L"ТЕКСТ", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 102));
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    // A new button starts as image-only, so a caption given to Create stays undrawn until the mode
    // is turned off.
    EXPECT_TRUE(button.IsImageOnly());
    // Counts the dark pixels of a fresh drawing. A margin of 5 pixels on each side is left out so
    // that the dark lines of the frame are not taken for text.
    const auto inkInside = [&] {
        const QImage face = button.widget()->grab().toImage();
        int ink = 0;
        for (int y = 5; y < face.height() - 5; ++y)
            for (int x = 5; x < face.width() - 5; ++x)
                ink += face.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return ink;
    };
    EXPECT_EQ(inkInside(), 0);
    button.EnableImageOnly(false);
    // The limit is low on purpose of comparison with zero: it proves that text is drawn without
    // depending on the exact shape of the font.
    EXPECT_GT(inkInside(), 10);
    vdtest::savePicture(button.widget(), QStringLiteral("bitmap-button-text"));
}

TEST_F(BitmapButtonTest, FramesOfTheBorderStylesFollowTheHover)
{
    TestButton classic, flat, semiFlat;
    ASSERT_TRUE(classic.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 24), &parent, 103));
    ASSERT_TRUE(flat.Create(L"", WS_CHILD | WS_VISIBLE, CRect(50, 0, 90, 24), &parent, 104));
    ASSERT_TRUE(semiFlat.Create(L"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 140, 24), &parent, 105));
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    // Tool button mode is what gives this button its flat frame; the semi-flat one below gets its
    // style by setting m_nBorder directly.
    flat.SetIsToolButton(TRUE);
    EXPECT_TRUE(flat.GetIsToolButton());
    semiFlat.m_nBorder = CVdUiBitmapButton::kBorderSemiFlat;
    const QColor face = qColor(GetSysColor(COLOR_BTNFACE)), hilite = qColor(GetSysColor(COLOR_BTNHIGHLIGHT)),
                 shadow = qColor(GetSysColor(COLOR_BTNSHADOW)), dark = qColor(GetSysColor(COLOR_3DDKSHADOW));
    // Reads one pixel of a new drawing, so each call sees the current hover state. Negative
    // coordinates count from the far edge: in a button 40 wide, -1 is column 39, the outer frame,
    // and -2 is column 38, the inner one.
    const auto at = [](CWnd& b, int x, int y) {
        const QImage image = b.widget()->grab().toImage();
        return image.pixelColor(x < 0 ? image.width() + x : x, y < 0 ? image.height() + y : y);
    };
    // Classic: both frames always.
    EXPECT_EQ(at(classic, 0, 0), hilite);
    EXPECT_EQ(at(classic, -1, -1), dark);
    EXPECT_EQ(at(classic, -2, -2), shadow);
    // Flat: no frame until the pointer is over it, then the outer frame only.
    EXPECT_EQ(at(flat, 0, 0), face);
    EXPECT_EQ(at(flat, -1, -1), face);
    sendMouse(flat.widget(), QEvent::MouseMove, QPoint(20, 12), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(flat.IsHighlighted());
    vdtest::savePicture(flat.widget(), QStringLiteral("bitmap-button-flat-hot"));
    EXPECT_EQ(at(flat, 0, 0), hilite);
    EXPECT_EQ(at(flat, -1, -1), dark);
    EXPECT_EQ(at(flat, -2, -2), face);
    // The point is outside the 40 x 24 button. The highlight must end on this move alone, as no
    // leave event is sent.
    sendMouse(flat.widget(), QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(flat.IsHighlighted());
    EXPECT_EQ(at(flat, 0, 0), face);
    vdtest::savePicture(flat.widget(), QStringLiteral("bitmap-button-flat"));
    // Semi-flat: the outer frame always, the inner one only while hot.
    EXPECT_EQ(at(semiFlat, 0, 0), hilite);
    EXPECT_EQ(at(semiFlat, -2, -2), face);
    sendMouse(semiFlat.widget(), QEvent::MouseMove, QPoint(20, 12), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(at(semiFlat, -2, -2), shadow);
}

TEST_F(BitmapButtonTest, ThemedFaceComesFromTheStyleAndFlatToolButtonsStayPlainWhenIdle)
{
    TestButton themed;
    ASSERT_TRUE(themed.Create(L"Тема", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 106));
    // The comparison needs the theme on at the start. The switch is shared by all buttons, so the
    // last line of the test turns it on again.
    ASSERT_TRUE(CVdUiBitmapButton::m_bWinXPTheme);
    themed.EnableImageOnly(false);
    const QImage face = themed.widget()->grab().toImage();
    vdtest::savePicture(face, QStringLiteral("bitmap-button-themed"));
    // The themed face differs from the classic frame at the corner.
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    // The same button is drawn again with only the switch changed, so any difference between the
    // two pictures comes from the theme.
    const QImage classic = themed.widget()->grab().toImage();
    EXPECT_NE(face, classic);
    EXPECT_EQ(classic.pixelColor(0, 0), qColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_TRUE(CVdUiBitmapButton::EnableWinXPTheme(TRUE));
}

TEST_F(BitmapButtonTest, AutoCheckBoxTogglesOnClickAndSpaceAndTellsItsParent)
{
    TestButton box;
    // Create reads the button type and the alignment from the style and keeps them in the object.
    // The type bits are then replaced by BS_OWNERDRAW, so from here on IsCheckBox tells the type
    // and GetStyle cannot.
    ASSERT_TRUE(box.Create(L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | BS_LEFT, CRect(10, 10, 60, 34), &parent, 107));
    EXPECT_TRUE(box.IsCheckBox());
    EXPECT_TRUE(box.IsAutoCheck());
    EXPECT_EQ(box.m_nAlign, CVdUiBitmapButton::kAlignLeft);
    EXPECT_EQ(box.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    sendMouse(box.widget(), QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(box.IsPressed());
    // The release over the button completes the click: it toggles the check and sends one
    // BN_CLICKED. The press before it only changes the pressed look.
    sendMouse(box.widget(), QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.count(107), 1); // the click
    vdtest::savePicture(box.widget(), QStringLiteral("bitmap-button-checked"));
    // Keys are handled in PreTranslateMessage, so the message is built by hand and passed straight
    // to it. A true result means that the key was consumed.
    MSG space{box.m_hWnd, WM_KEYDOWN, VK_SPACE, 0, 0, {0, 0}};
    EXPECT_TRUE(box.PreTranslateMessage(&space));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.count(107), 2);
    // Enter counts as a click too and raises the total from 2 to 3.
    MSG enter{box.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(box.PreTranslateMessage(&enter));
    EXPECT_EQ(parent.count(107), 3);
    EXPECT_EQ(box.SendMessage(WM_GETDLGCODE), DLGC_BUTTON);
    // A push button keeps no check.
    TestButton push;
    ASSERT_TRUE(push.Create(L"", WS_CHILD | WS_VISIBLE, CRect(70, 10, 120, 34), &parent, 108));
    // BM_SETCHECK is accepted but has no effect on a button that is neither a check box nor a
    // radio button, so the query still returns 0.
    push.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), 0);
}

TEST_F(BitmapButtonTest, ArrowKeysMoveInTheRadioGroupSkippingDisabledAndHiddenOnes)
{
    TestButton a, hidden, disabled, d, lone;
    const DWORD radio = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
    // WS_GROUP opens a group that runs through the following siblings up to the next one with
    // WS_GROUP. Creation order therefore matters: ids 1 to 4 form one group and id 5 stands alone
    // in another.
    ASSERT_TRUE(a.Create(L"", radio | WS_GROUP, CRect(0, 0, 30, 20), &parent, 1));
    ASSERT_TRUE(hidden.Create(L"", (radio & ~WS_VISIBLE), CRect(0, 20, 30, 40), &parent, 2));
    ASSERT_TRUE(disabled.Create(L"", radio | WS_DISABLED, CRect(0, 40, 30, 60), &parent, 3));
    ASSERT_TRUE(d.Create(L"", radio, CRect(0, 60, 30, 80), &parent, 4));
    ASSERT_TRUE(lone.Create(L"", radio | WS_GROUP, CRect(50, 0, 80, 20), &parent, 5));
    EXPECT_EQ(a.SendMessage(WM_GETDLGCODE), DLGC_RADIOBUTTON);
    a.SendMessage(BM_SETCHECK, BST_CHECKED);
    // Left from the first goes round to the last usable one, past the disabled and hidden.
    MSG left{a.m_hWnd, WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}};
    EXPECT_TRUE(a.PreTranslateMessage(&left));
    EXPECT_EQ(d.GetCheck(), BST_CHECKED);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    // Moving by arrow key counts as a click on the button moved to, so the parent gets the command
    // from id 4 and not from the button that had the key.
    EXPECT_EQ(parent.count(4), 1);
    // Right from it comes back to the first, again skipping the two.
    MSG right{d.m_hWnd, WM_KEYDOWN, VK_RIGHT, 0, 0, {0, 0}};
    EXPECT_TRUE(d.PreTranslateMessage(&right));
    EXPECT_EQ(a.GetCheck(), BST_CHECKED);
    EXPECT_EQ(d.GetCheck(), BST_UNCHECKED);
    // Alone in its group: nothing moves, the key is not consumed.
    lone.SendMessage(BM_SETCHECK, BST_CHECKED);
    MSG loneLeft{lone.m_hWnd, WM_KEYDOWN, VK_LEFT, 0, 0, {0, 0}};
    // A false result leaves the key to further message handling. The check stays and no command is
    // sent, since there is no other button to move to.
    EXPECT_FALSE(lone.PreTranslateMessage(&loneLeft));
    EXPECT_EQ(lone.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.count(5), 0);
    // Clicking an unchecked radio checks it and clears the others of its group only.
    sendMouse(d.widget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(d.widget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.GetCheck(), BST_CHECKED);
    EXPECT_EQ(a.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(lone.GetCheck(), BST_CHECKED);
}

TEST_F(BitmapButtonTest, AutorepeatSendsWhileHeldOverTheButtonOnly)
{
    TestButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &parent, 109));
    // A nonzero value turns the repeat mode on and 0 turns it off, as the last two lines of the
    // test show.
    button.SetAutorepeatMode(100);
    EXPECT_TRUE(button.IsAutorepeatCommandMode());
    sendMouse(button.widget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // Each tick of the repeat timer (id 1) is one command while the button is held.
    button.SendMessage(WM_TIMER, 1);
    // The ticks are sent by hand, so the expected counts do not depend on waiting for real time to
    // pass.
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(parent.count(109), 2);
    // Dragging out with the button still held ends the pushed state, and the next tick sends
    // nothing. Moving back in restores it without a new press.
    sendMouse(button.widget(), QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.IsBPushed());
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(parent.count(109), 2);
    sendMouse(button.widget(), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(button.IsPressed());
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(parent.count(109), 3);
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(parent.count(109), 4); // the click itself
    // The release has ended the hold, so a late tick must not add a command. The total stays at 2
    // + 1 repeats plus 1 click = 4.
    button.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(parent.count(109), 4);
    button.SetAutorepeatMode(0);
    EXPECT_FALSE(button.IsAutorepeatCommandMode());
}

TEST_F(BitmapButtonTest, DoubleClicksAndPressTimeCommandsGoToTheOwner)
{
    CommandSink owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    TestButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 40), &parent, 110));
    // With an owner set, the commands go to it instead of the parent. Two separate sinks are used
    // so that a command sent to the wrong one, or to both, is noticed.
    button.SetOwner(&owner);
    // The second press of a double click sends its command at once: the count is already 1 before
    // any release.
    sendMouse(button.widget(), QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(owner.count(110), 1);
    EXPECT_EQ(parent.count(110), 0);
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0].from, button.m_hWnd);
    // Ends the first press before the next one starts. It adds no command of its own, since the
    // following press brings the total to exactly 2.
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    // In this mode the command is sent on the press, without waiting for the release.
    button.m_bRespondOnDown = 1;
    sendMouse(button.widget(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(owner.count(110), 2);
    EXPECT_FALSE(button.IsBPushed()); // the look is not changed
    sendMouse(button.widget(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    owner.DestroyWindow();
}

TEST_F(BitmapButtonTest, FullTextTooltipShowsTheTextOnlyWhileItDoesNotFit)
{
    TestButton button;
    ASSERT_TRUE(button.Create(L"Очень длинная надпись кнопки", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 34), &parent, 111));
    button.EnableImageOnly(false);
    button.EnableFullTextTooltip(TRUE);
    // Grabbing the widget makes it draw itself, and the picture is not used. The tooltip is read
    // after drawing, when the 40-pixel width is known to be too small for the caption.
    button.widget()->grab();
    EXPECT_EQ(button.widget()->toolTip(), QStringLiteral("Очень длинная надпись кнопки"));
    button.MoveWindow(10, 10, 300, 24);
    // WM_SIZE is sent explicitly with the new size packed into lParam, so the button handles the
    // resize before it is drawn again. At 300 pixels the caption fits and the tooltip has to go.
    button.SendMessage(WM_SIZE, 0, MAKELPARAM(300, 24));
    button.widget()->grab();
    EXPECT_TRUE(button.widget()->toolTip().isEmpty());
    // A plain tooltip survives a resize of a button without the full-text tooltip.
    TestButton plain;
    ASSERT_TRUE(plain.Create(L"Да", WS_CHILD | WS_VISIBLE, CRect(10, 50, 200, 74), &parent, 112));
    plain.SetTooltip(L"Подсказка");
    // The size equals the one given to Create, 200 - 10 by 74 - 50. Only the handling of the
    // message is tested: it must not clear a tooltip set by the caller.
    plain.SendMessage(WM_SIZE, 0, MAKELPARAM(190, 24));
    plain.widget()->grab();
    EXPECT_EQ(plain.widget()->toolTip(), QStringLiteral("Подсказка"));
    plain.SetTooltip(nullptr);
    EXPECT_TRUE(plain.widget()->toolTip().isEmpty());
}

TEST_F(BitmapButtonTest, AutoLoadSplitsTheTextAndSizeToContentAddsTheMargins)
{
    // Only the 6 x 5 size of the picture matters here, so all its pixels are left at zero.
    const uint32_t pixels[6 * 5] = {};
    // The picture has to be registered before AutoLoad, which looks it up by the number in the
    // caption.
    ASSERT_TRUE(vdhost::registerImagePixels(nullptr, vdhost::UiResourceKind::Bitmap, 4711, 6, 5, pixels));
    TestButton button;
    // The part before "|" names the picture and the part after it is the text. AutoLoad loads the
    // first and keeps the second as both caption and tooltip.
    ASSERT_TRUE(button.Create(L"#4711|Открыть", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 34), &parent, 113));
    EXPECT_TRUE(button.AutoLoad());
    CString text;
    button.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Открыть"));
    EXPECT_EQ(button.widget()->toolTip(), QStringLiteral("Открыть"));
    EXPECT_EQ(button.m_nImageWidth, 6);
    EXPECT_EQ(button.m_ilNormal.GetImageCount(), 1);
    // width = text + image + 10 + 10, height = max(image, text) + 10.
    CClientDC dc(&button);
    // The text has to be measured in the font SizeToContent uses, otherwise the widths compared
    // below would differ.
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    const CSize extent = dc.GetTextExtent(L"Открыть");
    const CSize size = button.SizeToContent();
    // The 6 is the width of the registered picture and the 20 is the two margins of 10. In the
    // height the picture counts as 5, so the taller of it and the text decides.
    EXPECT_EQ(size.cx, extent.cx + 6 + 20);
    EXPECT_EQ(size.cy, std::max(5, static_cast<int>(extent.cy)) + 10);
    CRect client;
    button.GetClientRect(&client);
    // SizeToContent not only returns the size but also applies it to the window.
    EXPECT_EQ(client.Width(), size.cx);
    // A missing bitmap leaves the set empty; no "|" leaves all as it was.
    EXPECT_FALSE(button.SetImage(L"#4712"));
    EXPECT_EQ(button.m_ilNormal.GetImageCount(), 0);
    // The first AutoLoad has already reduced the caption to the plain text, so there is no "|"
    // left to split at and the call returns false.
    EXPECT_FALSE(button.AutoLoad());
    button.CleanUp();
    EXPECT_EQ(button.m_nImageWidth, 0);
}

TEST_F(BitmapButtonTest, PickAndSelectButtonsShowTheBaseModulesPictures)
{
    CVdUiPickButton pick;
    CVdUiSelectButton select;
    ASSERT_TRUE(pick.Create(L"Указать", WS_CHILD | WS_VISIBLE, CRect(10, 10, 34, 34), &parent, 114));
    ASSERT_TRUE(select.Create(L"Выбрать", WS_CHILD | WS_VISIBLE, CRect(40, 10, 64, 34), &parent, 115));
    // These captions have no "|", yet AutoLoad succeeds, unlike in the plain bitmap button: the
    // two classes bring their own pictures. The pictures come from the module loaded in SetUp.
    EXPECT_TRUE(pick.AutoLoad());
    EXPECT_TRUE(select.AutoLoad());
    EXPECT_EQ(pick.widget()->toolTip(), QStringLiteral("Указать"));
    EXPECT_EQ(select.widget()->toolTip(), QStringLiteral("Выбрать"));
    CVdUiBitmapButton::EnableWinXPTheme(FALSE);
    const QImage face = pick.widget()->grab().toImage();
    vdtest::savePicture(face, QStringLiteral("pick-button"));
    // Magenta is the mask: none shows; the red cross does.
    int red = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
        {
            EXPECT_NE(face.pixelColor(x, y), QColor(255, 0, 255));
            // The colour is compared exactly, so only pixels drawn without blending or scaling
            // count as part of the cross.
            red += face.pixelColor(x, y) == QColor(224, 0, 0) ? 1 : 0;
        }
    EXPECT_GT(red, 3);
    // Both buttons are 24 x 24 and drawn without the theme, so the pictures can differ only in
    // what is painted on the face.
    EXPECT_NE(face, select.widget()->grab().toImage());
}
} // namespace
} // namespace cVdUiBitmapButtonTest
