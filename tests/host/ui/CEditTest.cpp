// Edits ask their parent for their colours before they paint: WM_CTLCOLOREDIT, or
// WM_CTLCOLORSTATIC while read-only or disabled; the text colour set in the context and the
// brush answered colour the edit, a null answer keeps its own background.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/CBrush.h"
#include "ui/CDC.h"
#include "ui/CEdit.h"
#include "ui/UiGdi.h"

#include <QImage>
#include <QPalette>

#include <gtest/gtest.h>

#include <vector>

namespace cEditTest
{
namespace
{
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kYellow = RGB(255, 240, 120);

// Colours its edit with id 5 red on yellow, and the text only of the one with id 6; records
// every request (kind, control).
class ColouringParent : public CWnd
{
public:
    ColouringParent() { m_yellow.CreateSolidBrush(kYellow); }
    std::vector<std::pair<UINT, CWnd*>> requests;

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        requests.emplace_back(kind, control);
        HBRUSH brush = CWnd::OnCtlColor(dc, control, kind);
        if (control && control->GetDlgCtrlID() == 5)
        {
            dc->SetTextColor(kRed);
            brush = m_yellow;
        }
        else if (control && control->GetDlgCtrlID() == 6)
            dc->SetTextColor(kRed);
        return brush;
    }
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_yellow;
};

BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

bool hasReddishPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                return true;
        }
    return false;
}

class EditColourTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120), nullptr, 0));
    }
    // The edit as it paints now; its background sampled near its right end.
    QImage paint(CEdit& edit)
    {
        uitest::pumpEvents();
        return edit.widget()->grab().toImage();
    }
    static QColor background(const QImage& image) { return image.pixelColor(image.width() - 6, image.height() / 2); }
    UINT lastKindFor(CWnd* control) const
    {
        UINT kind = 0;
        for (const auto& [k, c] : requests())
            if (c == control)
                kind = k;
        return kind;
    }
    const std::vector<std::pair<UINT, CWnd*>>& requests() const { return parent.requests; }

    ColouringParent parent;
};

TEST_F(EditColourTest, ParentColoursTheTextAndTheBackground)
{
    CEdit coloured, textOnly, plain;
    ASSERT_TRUE(coloured.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 34), &parent, 5));
    ASSERT_TRUE(textOnly.Create(WS_CHILD | WS_VISIBLE | ES_READONLY, CRect(10, 44, 150, 68), &parent, 6));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(10, 78, 150, 102), &parent, 7));
    coloured.SetWindowText(L"WWWW");
    textOnly.SetWindowText(L"WWWW");
    plain.SetWindowText(L"WWWW");

    const QImage first = paint(coloured);
    EXPECT_EQ(background(first), vdui::colorOf(kYellow));
    EXPECT_TRUE(hasReddishPixel(first));
    EXPECT_EQ(lastKindFor(&coloured), static_cast<UINT>(CTLCOLOR_EDIT));

    // A read-only edit asks as a static; the parent's null brush keeps its own background.
    const QImage second = paint(textOnly);
    EXPECT_EQ(lastKindFor(&textOnly), static_cast<UINT>(CTLCOLOR_STATIC));
    EXPECT_TRUE(hasReddishPixel(second));
    const QImage third = paint(plain);
    EXPECT_EQ(background(second), background(third));
    EXPECT_NE(background(third), vdui::colorOf(kYellow));
    EXPECT_FALSE(hasReddishPixel(third));
    vdtest::savePicture(parent.widget(), QStringLiteral("edit-colours"));

    // Becoming read-only changes the request; the parent's colours stay with the edit.
    coloured.SetReadOnly(TRUE);
    coloured.Invalidate();
    EXPECT_EQ(background(paint(coloured)), vdui::colorOf(kYellow));
    EXPECT_EQ(lastKindFor(&coloured), static_cast<UINT>(CTLCOLOR_STATIC));
}

// Without a handler the default processing answers null: the edit looks as it always did.
TEST(EditColourDefault, ParentWithoutHandlerKeepsTheEditsColours)
{
    uitest::startUi();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 150, 29), &parent, 5));
    const QPalette before = edit.widget()->palette();
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(edit.GetSafeHwnd())), 0);
    edit.widget()->grab();
    EXPECT_EQ(edit.widget()->palette().color(QPalette::Base), before.color(QPalette::Base));
    EXPECT_EQ(edit.widget()->palette().color(QPalette::Text), before.color(QPalette::Text));
}
} // namespace
} // namespace cEditTest
