// The painted label: its fonts and colours, the gradient background, flashing text and the link
// mode, which opens only web and mail addresses and never through a shell.

#include "UiTestSupport.h"

#include "CVdUiStatic.h"

#include "TestPicture.h"

#include "rx/AcRxDynamicLinker.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/WinUser.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace cVdUiStaticTest
{
namespace
{
// The opener is a plain function without access to the fixture, so its calls are kept here. SetUp
// clears them before each test of the fixture.
std::vector<std::vector<CString>> g_started;
BOOL g_startResult = TRUE;

// Called in place of the real program start, so a click in a test opens nothing on the machine. It
// copies the arguments one by one and returns g_startResult, through which a test can play a
// failed start.
BOOL recordStart(const CStringArray& argv)
{
    std::vector<CString> call;
    for (INT_PTR i = 0; i < argv.GetSize(); ++i)
        call.push_back(argv[i]);
    g_started.push_back(call);
    return g_startResult;
}

class ClickListener : public CWnd
{
public:
    std::vector<std::pair<UINT_PTR, UINT>> clicks;

protected:
    // Keeps the sender's id and code and returns TRUE, which marks the notification as handled.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        clicks.emplace_back(header->idFrom, header->code);
        *result = 0;
        return TRUE;
    }
};

class StaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120), nullptr, 0));
        ASSERT_TRUE(label.Create(L"Ссылка", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(10, 10, 210, 50), &parent, 401));
        g_started.clear();
        g_startResult = TRUE;
        // The opener is static and outlives the label, so the one found here is kept for TearDown
        // to put back.
        previous = CVdUiStatic::SetLinkOpener(&recordStart);
    }
    // The opener goes back before the module is unloaded. The label needs no call of its own, as
    // destroying the parent destroys its child windows.
    void TearDown() override
    {
        CVdUiStatic::SetLinkOpener(previous);
        parent.DestroyWindow();
        vdhost::unloadAllModules();
    }
    QImage grab() { return label.widget()->grab().toImage(); }
    // Sends the button press straight to the label, at a point inside its 200 by 40 pixels. The
    // press alone has to act, as no release follows.
    void click() { label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }

    ClickListener parent;
    CVdUiStatic label;
    CVdUiStatic::LinkOpener previous = nullptr;
};

TEST(StaticLinks, OnlyWebAndMailAddressesAreOpenable)
{
    const struct
    {
        const wchar_t* address;
        bool openable;
    } cases[] = {
        {L"http://example.org", true},       {L"HTTPS://example.org/a?b=1&c=2", true},
        {L"mailto:someone@example.org", true}, {L"http://", false},
        {L"file:///etc/passwd", false},      {L"javascript:alert(1)", false},
        {L"ftp://example.org", false},       {L"", false},
        {L"-e http://example.org", false},   {L"example.org", false},
        {L"http://a\nb", false},             {L"https://a\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVdUiStatic::IsOpenableLink(c.address) != FALSE, c.openable) << CString(c.address).toUtf8();
}

TEST_F(StaticTest, ClickOpensTheLinkWithAnArgumentVectorAndRefusesOtherSchemes)
{
    label.SetLink(1, 0);
    // A static control without SS_NOTIFY lets mouse clicks pass through to its parent, so link
    // mode has to set this style.
    EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
    label.SetHyperlink(L"https://example.org/карта?a=1;b=$(rm -rf ~)");
    click();
    ASSERT_EQ(g_started.size(), 1u);
    // The address arrives as one argument, with its space, semicolon and $( ) unchanged. No shell
    // splits or expands it.
    EXPECT_EQ(g_started[0], (std::vector<CString>{L"xdg-open", L"https://example.org/карта?a=1;b=$(rm -rf ~)"}));

    // Other schemes, an empty address and a refused start.
    for (const wchar_t* refused : {L"file:///home", L"smb://server/share", L""})
    {
        label.SetHyperlink(refused);
        click();
    }
    EXPECT_EQ(g_started.size(), 1u);
    EXPECT_FALSE(CVdUiStatic::OpenLink(L"file:///home"));
    // Now the opener is reached but reports failure: the count rises to 2, and OpenLink passes the
    // failure on. A refused scheme leaves the count alone.
    g_startResult = FALSE;
    EXPECT_FALSE(CVdUiStatic::OpenLink(L"mailto:a@b.c"));
    EXPECT_EQ(g_started.size(), 2u);

    // Without the link flag a click does nothing.
    label.SetHyperlink(L"http://example.org");
    // The address stays set, so the flag alone decides that the click is ignored.
    label.SetLink(0, 0);
    EXPECT_FALSE(label.GetStyle() & SS_NOTIFY);
    click();
    EXPECT_EQ(g_started.size(), 2u);
}

TEST_F(StaticTest, NotifyModeTellsTheParentInsteadOfOpening)
{
    label.SetHyperlink(L"http://example.org");
    // The second argument sends the click to the parent, which gets one notice with the label's
    // id, and the opener is not called.
    label.SetLink(1, 1);
    click();
    EXPECT_TRUE(g_started.empty());
    ASSERT_EQ(parent.clicks.size(), 1u);
    EXPECT_EQ(parent.clicks[0].first, 401u);
    EXPECT_EQ(parent.clicks[0].second, static_cast<UINT>(0x8200));
}

TEST_F(StaticTest, SettersChainAndDescribeTheFont)
{
    // Each setter returns the label, so calls can be chained, and the log font reflects them at
    // once.
    label.SetFontName(L"DejaVu Sans", RUSSIAN_CHARSET).SetFontBold(1).SetFontItalic(1).SetFontUnderline(1).SetFontSize(14);
    const LOGFONT& font = label.GetLogFont();
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfCharSet, RUSSIAN_CHARSET);
    EXPECT_EQ(CString(font.lfFaceName), CString(L"DejaVu Sans"));
    CFont reference;
    // CreatePointFont counts in tenths of a point, so 140 matches the 14 set above. Comparing with
    // a reference font spares the test a pixel height that depends on the screen's resolution.
    reference.CreatePointFont(140, L"DejaVu Sans");
    EXPECT_EQ(font.lfHeight, reference.m_logFont.lfHeight);
    label.SetFontBold(0).SetRotationAngle(90, 1);
    EXPECT_EQ(label.GetLogFont().lfWeight, FW_NORMAL);
    // Escapement and orientation are in tenths of a degree: 90 degrees give 900.
    EXPECT_EQ(label.GetLogFont().lfEscapement, 900);
    EXPECT_EQ(label.GetLogFont().lfOrientation, 900);
    label.SetSunken(1).SetBorder(1);
    EXPECT_TRUE(label.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_TRUE(label.GetStyle() & WS_BORDER);
    label.SetSunken(0).SetBorder(0).SetTransparent(0);
    EXPECT_FALSE(label.GetExStyle() & WS_EX_STATICEDGE);
    EXPECT_FALSE(label.GetStyle() & WS_BORDER);
    EXPECT_TRUE(label.GetExStyle() & WS_EX_TRANSPARENT);
}

TEST(StaticGradient, StripsStepInFixedPoint)
{
    uitest::startUi();
    // Red to blue over 50 pixels: one strip per pixel, each channel moving by 255 * 256 / 50
    // (1305 in 8.8 fixed point) a strip.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 50, 4));
    CBitmap* old = dc.SelectObject(&bitmap);
    CVdUiStatic::DrawGradientFill(&dc, CRect(0, 0, 50, 4), RGB(255, 0, 0), RGB(0, 0, 255), 100);
    for (int x : {0, 1, 10, 49})
    {
        // At x = 10 the rising channel is 13050 >> 8 = 50 and the falling one (65280 - 13050) >> 8
        // = 204. The step is cut from 1305.6 to 1305, so at x = 49 blue has reached 249 and not
        // 255.
        const int falling = (255 * 256 - x * 1305) >> 8;
        const int rising = (x * 1305) >> 8;
        EXPECT_EQ(dc.GetPixel(x, 2), RGB(falling, 0, rising)) << x;
    }
    // Wider than the steps: 200 pixels in 100 strips of two, the last strip to the edge.
    CBitmap wide;
    ASSERT_TRUE(wide.CreateCompatibleBitmap(&dc, 201, 2));
    dc.SelectObject(&wide);
    // Each strip adds 200 * 256 / 100 = 512, which is 2 in the channel. Strip 99 starts at x = 198
    // with red 198 and also covers pixel 200, which two-pixel strips alone would leave unpainted.
    CVdUiStatic::DrawGradientFill(&dc, CRect(0, 0, 201, 2), RGB(0, 0, 0), RGB(200, 0, 0), 100);
    EXPECT_EQ(dc.GetPixel(0, 0), dc.GetPixel(1, 0));
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(2, 0, 0));
    EXPECT_EQ(dc.GetPixel(200, 0), dc.GetPixel(198, 0));
    EXPECT_EQ(dc.GetPixel(198, 0), RGB(198, 0, 0));
    // Takes the bitmap out of the device context before the locals are destroyed, since a bitmap
    // must not be deleted while it is selected.
    dc.SelectObject(old);
}

TEST_F(StaticTest, PaintsGradientAndFlashingText)
{
    label.SetBkColor(RGB(255, 0, 0), RGB(0, 0, 255), CVdUiStatic::Gradient);
    QImage picture = grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(255, 0, 0));
    // The last strip stops a little short of the end colour, so the right edge is checked against
    // limits and not for pure blue.
    EXPECT_GT(picture.pixelColor(picture.width() - 1, 0).blue(), 240);
    EXPECT_LT(picture.pixelColor(picture.width() - 1, 0).red(), 10);
    vdtest::savePicture(label.widget(), QStringLiteral("static-label-gradient"));

    // On a white brush the flashing text vanishes in the first phase and comes back.
    const auto darkPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y).lightness() < 128;
        return count;
    };
    label.SetBkColor(RGB(255, 255, 255)).SetTextColor(RGB(0, 0, 0)).SetFontSize(12).FlashText(1);
    EXPECT_EQ(label.GetFlashMode(), 1);
    EXPECT_EQ(label.GetFlashPhase(), 0);
    EXPECT_EQ(darkPixels(grab()), 0);
    // The timer message is sent by hand, so the phase changes at once and the test need not wait
    // for the clock.
    label.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(label.GetFlashPhase(), 1);
    EXPECT_GT(darkPixels(grab()), 0);
    vdtest::savePicture(label.widget(), QStringLiteral("static-label-flash-on"));
    label.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(darkPixels(grab()), 0);
    // Flashing is stopped while the text is hidden, and the text has to come back. Otherwise the
    // label would stay blank.
    label.FlashText(0);
    EXPECT_EQ(label.GetFlashMode(), 0);
    EXPECT_GT(darkPixels(grab()), 0);
}
} // namespace
} // namespace cVdUiStaticTest
