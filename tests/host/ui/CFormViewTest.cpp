// Views in a frame: a view paints through OnDraw and RedrawWindow repaints it at once; a form
// view is made from its template inside its parent, exchanges data with its controls, hears
// from them and turns F1 into a help request.

#include "UiTestSupport.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/CEdit.h"
#include "ui/CFormView.h"
#include "ui/CFrameWnd.h"
#include "ui/UiToolTipNotify.h"
#include "ui/VdUiResources.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cFormViewTest
{
enum : int
{
    kFormTemplate = 7601,
    IDC_WIDTH = 1301,
    IDC_NAME = 1302,
};

void registerForm()
{
    vdhost::UiDialogTemplate form{static_cast<UINT>(kFormTemplate), L"Стена", WS_CHILD, 160, 60, {}};
    form.items = {
        {IDC_STATIC, L"Static", L"Ширина:", SS_LEFT, 7, 9, 40, 8},
        {IDC_WIDTH, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 7, 60, 14},
        {IDC_NAME, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 50, 25, 60, 14},
        {IDOK, L"Button", L"Применить", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 43, 60, 14},
    };
    vdhost::registerDialogTemplate(nullptr, form);
}

// A view that counts its paints.
class CountingView : public CView
{
public:
    int draws = 0;

protected:
    void OnDraw(CDC*) override { ++draws; }
};

// A form view that exchanges two members and logs what reaches it.
class WallForm : public CFormView
{
public:
    WallForm() : CFormView(kFormTemplate) {}
    int m_width = 12;
    CString m_name = L"Наружная";
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_WIDTH, m_width);
        DDX_Text(dx, IDC_NAME, m_name);
    }
    void OnKillFocusEdit(UINT id) { log.push_back("killfocus " + std::to_string(id)); }
    BOOL OnHelpInfo(HELPINFO* info)
    {
        log.push_back("help " + std::to_string(info->iCtrlId));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WallForm, CFormView)
ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &WallForm::OnKillFocusEdit)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

class ViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        registerForm();
        ASSERT_TRUE(m_frame.Create(nullptr, L"Чертёж", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    }
    CFrameWnd m_frame;
};

TEST_F(ViewFixture, RedrawWindowRepaintsAViewAtOnce)
{
    CountingView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_frame, 1));
    uitest::pumpEvents();
    const int before = view.draws;
    EXPECT_TRUE(view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    EXPECT_EQ(view.draws, before + 1); // painted before the event loop ran
    // Invalidating alone waits for the event loop.
    EXPECT_TRUE(view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE));
    EXPECT_EQ(view.draws, before + 1);
    uitest::pumpEvents();
    EXPECT_EQ(view.draws, before + 2);
    EXPECT_TRUE(view.IsKindOf(RUNTIME_CLASS(CView)));

    CountingView never;
    EXPECT_FALSE(never.RedrawWindow()); // no window
}

TEST_F(ViewFixture, FormViewIsMadeFromItsTemplateAndExchangesData)
{
    WallForm form;
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 20, 330, 140), &m_frame, 2));
    EXPECT_TRUE(form.IsKindOf(RUNTIME_CLASS(CView)));
    EXPECT_EQ(form.GetParent(), &m_frame);
    EXPECT_EQ(form.GetDlgCtrlID(), 2);
    CRect rect;
    form.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), 320);
    EXPECT_EQ(rect.Height(), 120);
    // The controls sit where their dialog units say.
    CWnd* width = form.GetDlgItem(IDC_WIDTH);
    ASSERT_NE(width, nullptr);
    ASSERT_NE(form.GetDlgItem(IDOK), nullptr);
    CRect place;
    width->GetWindowRect(&place);
    form.ScreenToClient(&place);
    EXPECT_EQ(place.left, vdhost::dialogUnitsToPixelsX(50));
    EXPECT_EQ(place.top, vdhost::dialogUnitsToPixelsY(7));

    form.OnInitialUpdate();
    CString text;
    form.GetDlgItemText(IDC_WIDTH, text);
    EXPECT_EQ(std::wstring(text), L"12");
    form.GetDlgItemText(IDC_NAME, text);
    EXPECT_EQ(std::wstring(text), L"Наружная");

    form.SetDlgItemText(IDC_WIDTH, L"25");
    form.SetDlgItemText(IDC_NAME, L"Внутренняя");
    EXPECT_TRUE(form.UpdateData(TRUE));
    EXPECT_EQ(form.m_width, 25);
    EXPECT_EQ(std::wstring(form.m_name), L"Внутренняя");

    // The controls report to the view; F1 becomes its help request for the focused control.
    width->SetFocus();
    form.GetDlgItem(IDC_NAME)->SetFocus();
    uitest::pressKey(form.GetDlgItem(IDC_NAME)->widget(), Qt::Key_F1);
    EXPECT_EQ(form.log, (std::vector<std::string>{"killfocus 1301", "help 1302"}));
}

TEST_F(ViewFixture, FormViewCreateRefusesWithoutParentTemplateOrTwice)
{
    WallForm noParent;
    EXPECT_FALSE(noParent.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), nullptr, 1));
    EXPECT_EQ(noParent.m_hWnd, nullptr);

    struct Missing : CFormView
    {
        Missing() : CFormView(7699) {}
    } missing;
    EXPECT_FALSE(missing.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &m_frame, 1));
    EXPECT_EQ(missing.m_hWnd, nullptr);

    WallForm twice;
    EXPECT_TRUE(twice.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &m_frame, 1));
    EXPECT_FALSE(twice.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 100), &m_frame, 1));
    EXPECT_EQ(twice.GetTemplateId(), static_cast<UINT>(kFormTemplate));
}
} // namespace cFormViewTest
