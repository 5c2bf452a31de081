// The form view base: its numeric edits commit on Enter and when the focus leaves them (Before,
// the edit's check, After or Cancel), not when the focus goes to Cancel; a view without OK
// commits Enter in place; tips come whole; Help and F1 open the view's topic.

#include "TestPicture.h"
#include "VdUiDialogFixture.h"

#include "CVdUiFormView.h"

#include "ui/CFrameWnd.h"

#include <string_view>

namespace cVdUiFormViewTest
{
using namespace vduitest;

enum : int
{
    kPaletteForm = 7351, // a docked form without OK
};

void registerPaletteForm()
{
    vdhost::UiDialogTemplate form{static_cast<UINT>(kPaletteForm), L"Палитра", WS_CHILD, 150, 50, {}};
    form.items = {
        {IDC_DBL, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 7, 7, 80, 14},
        {IDC_PLAIN, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 7, 25, 80, 14},
    };
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), form);
}

// A form view with the numbers dialog's face: its edits and buttons, the hooks recorded.
class NumbersForm : public CVdUiFormView
{
public:
    explicit NumbersForm(UINT templateId = kNumbersDialog) : CVdUiFormView(templateId) {}

    CVdUiNumericDblEdit m_dbl;
    CVdUiNumericIntEdit m_int;
    CString m_longTip;
    std::vector<std::string> m_events;

    // Sets the edits up and registers them, as a view does once it is made.
    void OnInitialUpdate() override
    {
        CVdUiFormView::OnInitialUpdate();
        m_dbl.SubclassDlgItem(IDC_DBL, this);
        m_dbl.Set(2.5, L"Длина", 4, 0, 10, 0, 2);
        AddEditControl(&m_dbl);
        if (GetDlgItem(IDC_INT))
        {
            m_int.SubclassDlgItem(IDC_INT, this);
            m_int.Set(5, L"", 0, 0);
            AddEditControl(&m_int);
        }
        AddEditControl(GetDlgItem(IDC_PLAIN));
    }

    QLineEdit* line(int id) const { return qobject_cast<QLineEdit*>(GetDlgItem(id)->widget()); }
    using CVdUiFormView::GetNumericEditCtrl;
    using CVdUiFormView::OnToolTipNotify;

protected:
    void BeforeChangeValue(CVdUiNumericEdit* edit) override { record("before", edit); }
    void AfterChangeValue(CVdUiNumericEdit* edit) override { record("after", edit); }
    void CancelChangeValue(CVdUiNumericEdit* edit) override { record("cancel", edit); }
    void OnToolTip(int id, CString& text) override
    {
        if (id == IDC_PLAIN)
            text = m_longTip;
    }

private:
    void record(const char* hook, CVdUiNumericEdit* edit)
    {
        const std::string value = edit == &m_dbl ? std::to_string(m_dbl.GetValue()) : std::to_string(m_int.GetValue());
        m_events.push_back(std::string(hook) + ":" + std::to_string(edit->GetDlgCtrlID()) + "=" + value);
    }
};

class CVdUiFormViewTest : public UiDialogFixture
{
protected:
    void SetUp() override
    {
        UiDialogFixture::SetUp();
        registerPaletteForm();
        ASSERT_TRUE(m_frame.Create(nullptr, L"Vardino", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 420, 260), nullptr, 0));
        m_frame.widget()->activateWindow();
        uitest::pumpEvents();
    }

    // Makes the view in the frame and sets it up.
    void open(NumbersForm& form)
    {
        ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 240), &m_frame, 1));
        form.OnInitialUpdate();
    }

    // Replaces the text of edit `id` as the user does.
    static void retype(NumbersForm& form, int id, const QString& text)
    {
        form.GetDlgItem(id)->SetFocus();
        form.line(id)->selectAll();
        uitest::pressKey(form.line(id), Qt::Key_Delete);
        uitest::typeText(form.line(id), text);
    }

    CFrameWnd m_frame;
};

TEST_F(CVdUiFormViewTest, EnterCommitsOrRefusesWithTheEditsMessage)
{
    struct Case
    {
        const char* typed;
        std::vector<std::string> events;
        const wchar_t* message; // null: none
        bool focusOnOk;
    };
    const Case cases[] = {
        {"3.25", {"before:1001=2.500000", "after:1001=3.250000"}, nullptr, true},
        {"abc", {"before:1001=2.500000", "cancel:1001=2.500000"}, L"Значение для \"Длина\" имеет неправильный формат.", false},
        {"12", {"before:1001=2.500000", "cancel:1001=2.500000"}, L"Значение для \"Длина\" должно быть в диапазоне\nот 0 до 10.",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        uitest::MessageBoxRecorder boxes;
        NumbersForm form;
        open(form);
        retype(form, IDC_DBL, QString::fromUtf8(c.typed));
        uitest::pressKey(form.line(IDC_DBL), Qt::Key_Return);
        EXPECT_EQ(form.m_events, c.events);
        if (c.message)
        {
            EXPECT_EQ(boxes.texts, std::vector<std::wstring>{c.message});
            // The refusing edit keeps the focus, its text selected.
            EXPECT_EQ(CWnd::GetFocus(), &form.m_dbl);
            EXPECT_EQ(form.line(IDC_DBL)->selectedText(), QString::fromUtf8(c.typed));
        }
        else
        {
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(CWnd::GetFocus(), form.GetDlgItem(IDOK));
        }
        if (c.focusOnOk)
            vdtest::savePicture(m_frame.widget(), QStringLiteral("form-view-committed"));
    }
}

TEST_F(CVdUiFormViewTest, FocusLeavingCommitsButNotTowardsCancel)
{
    uitest::MessageBoxRecorder boxes;
    NumbersForm form;
    open(form);
    retype(form, IDC_INT, QStringLiteral("7"));
    form.GetDlgItem(IDC_PLAIN)->SetFocus();
    retype(form, IDC_DBL, QStringLiteral("abc"));
    form.GetDlgItem(IDCANCEL)->SetFocus();
    EXPECT_EQ(form.m_events, (std::vector<std::string>{"before:1003=5", "after:1003=7"}));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(form.GetNumericEditCtrl(IDC_DBL), &form.m_dbl);
    EXPECT_EQ(form.GetNumericEditCtrl(IDC_PLAIN), nullptr); // registered, not numeric
    EXPECT_EQ(form.GetNumericEditCtrl(IDOK), nullptr);
}

TEST_F(CVdUiFormViewTest, AViewWithoutOkCommitsEnterInPlace)
{
    uitest::MessageBoxRecorder boxes;
    NumbersForm form(kPaletteForm);
    open(form);
    retype(form, IDC_DBL, QStringLiteral("4"));
    uitest::pressKey(form.line(IDC_DBL), Qt::Key_Return);
    EXPECT_EQ(form.m_events, (std::vector<std::string>{"before:1001=2.500000", "after:1001=4.000000"}));
    EXPECT_EQ(CWnd::GetFocus(), &form.m_dbl);
    EXPECT_EQ(form.line(IDC_DBL)->text(), QStringLiteral("4.0000"));
    // Leaving the edit afterwards commits the same value once more, and nothing refuses.
    form.GetDlgItem(IDC_PLAIN)->SetFocus();
    EXPECT_EQ(form.m_events.size(), 4u);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(CVdUiFormViewTest, TipsComeWholeAndHelpOpensTheTopic)
{
    std::vector<std::wstring> helps;
    vdhost::setHtmlHelpHandler([&](HWND, std::wstring_view file, UINT command, DWORD_PTR) {
        helps.push_back(std::wstring(file) + L"|" + std::to_wstring(command));
        return HWND(nullptr);
    });
    NumbersForm form;
    for (int i = 0; i < 30; ++i)
        form.m_longTip += L"Ширина ";
    open(form);
    EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&form, form.GetDlgItem(IDC_DBL))), L"2.50000000");
    // 210 characters: given whole, not written past the 80 of the record's own buffer.
    EXPECT_EQ(vdhost::requestToolTipText(&form, form.GetDlgItem(IDC_PLAIN)), form.m_longTip);
    // A request that names the control by its handle.
    NMTTDISPINFOW info{};
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(form.GetDlgItem(IDC_PLAIN)->GetSafeHwnd());
    info.uFlags = TTF_IDISHWND;
    LRESULT result = 1;
    EXPECT_FALSE(form.OnToolTipNotify(0, &info.hdr, &result)); // others may still answer
    EXPECT_EQ(result, 0);
    EXPECT_EQ(CString(info.lpszText), form.m_longTip);
    EXPECT_NE(info.lpszText, info.szText);
    EXPECT_EQ(std::wstring(vdhost::requestToolTipText(&form, form.GetDlgItem(IDOK))), L"");
    EXPECT_FALSE(form.m_dbl.AreToolTipsEnabled());

    // Without a topic Help and F1 open nothing; with one both open it.
    uitest::pressKey(form.line(IDC_DBL), Qt::Key_F1);
    QTest::mouseClick(qobject_cast<QPushButton*>(form.GetDlgItem(IDHELP)->widget()), Qt::LeftButton);
    EXPECT_TRUE(helps.empty());
    form.SetHelpTheme(L"Vardino.chm::/new_relief0903.htm");
    EXPECT_EQ(std::wstring(form.GetHelpTheme()), L"Vardino.chm::/new_relief0903.htm");
    uitest::pressKey(form.line(IDC_DBL), Qt::Key_F1);
    QTest::mouseClick(qobject_cast<QPushButton*>(form.GetDlgItem(IDHELP)->widget()), Qt::LeftButton);
    EXPECT_EQ(helps, (std::vector<std::wstring>(2, L"Vardino.chm::/new_relief0903.htm|0")));
    vdhost::setHtmlHelpHandler(nullptr);
    EXPECT_TRUE(form.IsKindOf(RUNTIME_CLASS(CFormView)));
}
} // namespace cVdUiFormViewTest
