#pragma once
// A dialog of the base module's dialog base with one edit of each numeric kind, a plain edit,
// OK, Cancel and Help, for the tests of the dialog base and the numeric edits. The base module
// is loaded through the linker, so that its strings are there.

#include "UiTestSupport.h"

#include "CVdUiDialog.h"
#include "CVdUiNumericAngEdit.h"
#include "CVdUiNumericDblEdit.h"
#include "CVdUiNumericIntEdit.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CEdit.h"
#include "ui/VdUiResources.h"
#include "win/WinHost.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vduitest
{
enum : int
{
    kNumbersDialog = 7301,
    IDC_DBL = 1001,
    IDC_ANG = 1002,
    IDC_INT = 1003,
    IDC_PLAIN = 1004,
    IDC_ODD = 1005,
};

// A double edit whose platform check answers a result code without a message of its own.
class OddCodeDblEdit : public CVdUiNumericDblEdit
{
public:
    int ValidateData(CString&) override { return 5; }
};

inline void registerNumbersDialog()
{
    vdhost::UiDialogTemplate dialog{static_cast<UINT>(kNumbersDialog), L"Параметры", WS_POPUP | WS_CAPTION, 200, 110, {}};
    dialog.items = {
        {IDC_STATIC, L"Static", L"Длина:", SS_LEFT, 7, 9, 50, 8},
        {IDC_DBL, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 7, 80, 14},
        {IDC_STATIC, L"Static", L"Угол:", SS_LEFT, 7, 27, 50, 8},
        {IDC_ANG, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 25, 80, 14},
        {IDC_STATIC, L"Static", L"Число:", SS_LEFT, 7, 45, 50, 8},
        {IDC_INT, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 43, 80, 14},
        {IDC_PLAIN, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 60, 61, 80, 14},
        {IDC_ODD, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 145, 61, 50, 14},
        {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 20, 88, 50, 14},
        {IDCANCEL, L"Button", L"Отмена", BS_PUSHBUTTON | WS_TABSTOP, 75, 88, 50, 14},
        {IDHELP, L"Button", L"Справка", BS_PUSHBUTTON | WS_TABSTOP, 130, 88, 50, 14},
    };
    vdhost::registerDialogTemplate(vdhost::currentUiResourceModule(), dialog);
}

// Records the commit hooks with the edit's id and its value at that moment.
class NumbersDialog : public CVdUiDialog
{
public:
    NumbersDialog() : CVdUiDialog(kNumbersDialog) {}

    CVdUiNumericDblEdit m_dbl;
    CVdUiNumericAngEdit m_ang;
    CVdUiNumericIntEdit m_int;
    CEdit m_plain;
    OddCodeDblEdit m_odd;
    std::vector<std::string> m_events;
    // Runs in OnInitDialog after the edits are subclassed, before they are registered.
    std::function<void(NumbersDialog&)> m_setUp;

    void BeforeChangeValue(CVdUiNumericEdit* edit) override { record("before", edit); }
    void AfterChangeValue(CVdUiNumericEdit* edit) override { record("after", edit); }
    void CancelChangeValue(CVdUiNumericEdit* edit) override { record("cancel", edit); }

    using CVdUiDialog::GetNumericEditCtrl;
    using CVdUiDialog::OnToolTipNotify;

    QLineEdit* line(int id) const
    {
        CWnd* item = GetDlgItem(id);
        return item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
    }
    QPushButton* button(int id) const
    {
        CWnd* item = GetDlgItem(id);
        return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
    }

protected:
    BOOL OnInitDialog() override
    {
        CVdUiDialog::OnInitDialog();
        m_dbl.SubclassDlgItem(IDC_DBL, this);
        m_ang.SubclassDlgItem(IDC_ANG, this);
        m_int.SubclassDlgItem(IDC_INT, this);
        m_plain.SubclassDlgItem(IDC_PLAIN, this);
        m_odd.SubclassDlgItem(IDC_ODD, this);
        m_dbl.Set(0, L"", 4, 0, 0, 0, 2);
        m_ang.Set(0, L"", 4, 0, 0);
        m_int.Set(0, L"", 0, 0);
        if (m_setUp)
            m_setUp(*this);
        AddEditControl(&m_dbl);
        AddEditControl(&m_ang);
        AddEditControl(&m_int);
        AddEditControl(&m_plain);
        AddEditControl(&m_odd);
        return TRUE;
    }

private:
    void record(const char* hook, CVdUiNumericEdit* edit)
    {
        std::string value;
        if (edit == &m_dbl)
            value = std::to_string(m_dbl.GetValue());
        else if (edit == &m_ang)
            value = std::to_string(m_ang.GetValue());
        else if (edit == &m_odd)
            value = std::to_string(m_odd.GetValue());
        else if (edit == &m_int)
            value = std::to_string(m_int.GetValue());
        m_events.push_back(std::string(hook) + ":" + std::to_string(edit->GetDlgCtrlID()) + "=" + value);
    }
};

// Replaces the text of edit `id` as the user does: focus it, select all, delete, type.
inline void retype(NumbersDialog& dialog, int id, const QString& text)
{
    dialog.GetDlgItem(id)->SetFocus();
    QLineEdit* edit = dialog.line(id);
    edit->selectAll();
    uitest::pressKey(edit, Qt::Key_Delete);
    uitest::typeText(edit, text);
}

class UiDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
        registerNumbersDialog();
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};
} // namespace vduitest
