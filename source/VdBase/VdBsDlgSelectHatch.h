#pragma once
// The hatch pattern picker (template 113, "Штриховка"): the pattern names of a folder's
// "acadiso.pat" in an editable combo box and a sample of the pattern named there.

#include "CVdUiDialog.h"
#include "CVdUiHatchComboBox.h"
#include "CVdUiHatchPreview.h"
#include "VdBaseExport.h"

class VD_BASE_API VdBsDlgSelectHatch : public CVdUiDialog
{
public:
    explicit VdBsDlgSelectHatch(CWnd* parent = nullptr);

    CVdUiHatchPreview m_wndPreview;
    CVdUiHatchComboBox m_cmbName;
    // In: the pattern shown at start; out: the name last taken from the combo box.
    CString m_strName = L"SOLID";
    // The folder whose "acadiso.pat" is listed, used as a prefix (it ends with a separator);
    // empty or blank: the product folder.
    CString m_strFolder;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeName();
    void OnKillFocusName();

    DECLARE_MESSAGE_MAP()

private:
    // Takes `name` as the pattern name when it differs and shows its sample.
    void takeName(const CString& name);
};
