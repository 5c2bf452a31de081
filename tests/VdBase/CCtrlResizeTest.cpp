// The control resizer: each anchoring moves and sizes its control against rectangles computed
// by hand as the dialog grows and shrinks, and going back to the fixed size restores the layout.

#include "UiTestSupport.h"

#include "CCtrlResize.h"

#include "ui/CDialog.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace cCtrlResizeTest
{
enum : int
{
    kResizeDialog = 7321,
    IDC_GROW = 1101,   // 0x0F: stretches
    IDC_CORNER = 1102, // 0x0C: follows the bottom-right corner
    IDC_FIXED = 1103,  // 0: stays
    IDC_CENTRE = 1104, // 0x30: follows the horizontal centre
    IDC_RIGHT = 1105,  // 0x05: top stays, moves right keeping its width
    IDC_BOTTOM = 1106, // 0x0A: left stays, moves down keeping its height
    IDC_MISSING = 1199,
};

struct Anchor
{
    int id;
    int flags;
    CRect place; // in client pixels, before FixControls
};

const std::array<Anchor, 6> kAnchors = {{
    {IDC_GROW, 0x0F, CRect(10, 10, 110, 40)},
    {IDC_CORNER, 0x0C, CRect(200, 150, 280, 180)},
    {IDC_FIXED, 0x00, CRect(20, 160, 80, 180)},
    {IDC_CENTRE, 0x30, CRect(120, 60, 180, 80)},
    {IDC_RIGHT, 0x05, CRect(50, 100, 90, 120)},
    {IDC_BOTTOM, 0x0A, CRect(230, 20, 290, 44)},
}};

// A dialog that owns a resizer and places its controls on each WM_SIZE.
class ResizeDialog : public CDialog
{
public:
    ResizeDialog() : CDialog(kResizeDialog) {}
    CCtrlResize m_resize;

protected:
    void OnSize(UINT type, int cx, int cy)
    {
        CDialog::OnSize(type, cx, cy);
        m_resize.OnSize();
    }
    DECLARE_MESSAGE_MAP()
};
} // namespace cCtrlResizeTest

BEGIN_MESSAGE_MAP(cCtrlResizeTest::ResizeDialog, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace cCtrlResizeTest
{
void registerResizeDialog()
{
    vdhost::UiDialogTemplate dialog{static_cast<UINT>(kResizeDialog), L"Размеры", WS_POPUP | WS_CAPTION, 200, 130, {}};
    for (const Anchor& anchor : kAnchors)
        dialog.items.push_back({anchor.id, L"Button", L"", BS_PUSHBUTTON, 1, 1, 10, 10});
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), dialog);
}

CRect clientPlace(CWnd& parent, int id)
{
    CRect rect;
    parent.GetDlgItem(id)->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

class CCtrlResizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerResizeDialog();
        ASSERT_TRUE(m_dialog.Create(kResizeDialog));
        m_dialog.ShowWindow(SW_SHOW);
        resizeClient(300, 200);
        for (const Anchor& anchor : kAnchors)
        {
            m_dialog.GetDlgItem(anchor.id)->MoveWindow(&anchor.place);
            CRect ignored = anchor.place;
            m_dialog.m_resize.AddControl(anchor.id, anchor.flags, ignored);
        }
        CRect none(0, 0, 1, 1);
        m_dialog.m_resize.AddControl(IDC_MISSING, 0x0F, none);
    }
    void resizeClient(int width, int height)
    {
        m_dialog.widget()->resize(width, height);
        uitest::pumpEvents();
        CRect client;
        m_dialog.GetClientRect(&client);
        ASSERT_EQ(client.Width(), width);
        ASSERT_EQ(client.Height(), height);
    }
    ResizeDialog m_dialog;
};

TEST_F(CCtrlResizeTest, AnchorsPlaceTheControlsAsTheDialogGrowsAndShrinks)
{
    m_dialog.m_resize.SetParentWnd(&m_dialog);
    ASSERT_EQ(m_dialog.m_resize.FixControls(), 0);

    // Fixed at 300 x 200. Horizontal change dW, vertical dH, centre shift W/2 - 150 (each half
    // truncated on its own).
    struct Case
    {
        int width, height;
        std::array<CRect, 6> expected; // in the order of kAnchors
    };
    const Case cases[] = {
        // dW = 41, dH = 51, centre 170 - 150 = 20.
        {341, 251,
         {CRect(10, 10, 151, 91), CRect(241, 201, 321, 231), CRect(20, 160, 80, 180), CRect(140, 60, 200, 80),
          CRect(91, 100, 131, 120), CRect(230, 71, 290, 95)}},
        // dW = -20, dH = -10, centre 140 - 150 = -10.
        {280, 190,
         {CRect(10, 10, 90, 30), CRect(180, 140, 260, 170), CRect(20, 160, 80, 180), CRect(110, 60, 170, 80),
          CRect(30, 100, 70, 120), CRect(230, 10, 290, 34)}},
        // dW = -1, dH = -1, centre 149 - 150 = -1 (299 / 2 truncates).
        {299, 199,
         {CRect(10, 10, 109, 39), CRect(199, 149, 279, 179), CRect(20, 160, 80, 180), CRect(119, 60, 179, 80),
          CRect(49, 100, 89, 120), CRect(230, 19, 290, 43)}},
        // Back to the fixed size: every control at its recorded place.
        {300, 200,
         {kAnchors[0].place, kAnchors[1].place, kAnchors[2].place, kAnchors[3].place, kAnchors[4].place,
          kAnchors[5].place}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        resizeClient(c.width, c.height); // WM_SIZE runs the resizer
        for (size_t i = 0; i < kAnchors.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "flags " << kAnchors[i].flags);
            const CRect got = clientPlace(m_dialog, kAnchors[i].id);
            const CRect& want = c.expected[i];
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.right, want.right);
            EXPECT_EQ(got.bottom, want.bottom);
        }
    }
}

TEST_F(CCtrlResizeTest, WithoutAParentNothingIsRecordedOrMoved)
{
    EXPECT_EQ(m_dialog.m_resize.FixControls(), 1);
    resizeClient(400, 300);
    m_dialog.m_resize.OnSize();
    for (const Anchor& anchor : kAnchors)
        EXPECT_EQ(clientPlace(m_dialog, anchor.id), anchor.place);

    // FixControls again takes the current layout as the new reference.
    m_dialog.m_resize.SetParentWnd(&m_dialog);
    ASSERT_EQ(m_dialog.m_resize.FixControls(), 0);
    resizeClient(410, 300);
    EXPECT_EQ(clientPlace(m_dialog, IDC_GROW), CRect(10, 10, 120, 40));
    EXPECT_EQ(clientPlace(m_dialog, IDC_FIXED), kAnchors[2].place);

    // A resizer with no controls does nothing.
    CCtrlResize empty;
    empty.SetParentWnd(&m_dialog);
    EXPECT_EQ(empty.FixControls(), 0);
    empty.OnSize();
}
} // namespace cCtrlResizeTest
