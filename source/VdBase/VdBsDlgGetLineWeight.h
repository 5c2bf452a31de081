#pragma once
// The line weight picker (template 110): the weights as sample bars with their texts, and the
// weight passed in ("Текущий:") and the one selected ("Новый:") below them.

#include "CVdUiDialog.h"
#include "VdBaseExport.h"
#include "VdBsCtlWeightList.h"

#include "ui/CFont.h"

class VD_BASE_API VdBsDlgGetLineWeight : public CVdUiDialog
{
public:
    explicit VdBsDlgGetLineWeight(CWnd* parent = nullptr);

    CString m_strNew;
    CString m_strCurrent;
    VdBsCtlWeightList m_lstWeights;
    // In: the weight selected at start; out: the chosen one (AcDb::LineWeight).
    int m_nWeight = -3;
    // 0 leaves ByLayer and ByBlock out of the list.
    int m_bAllowLogical = 1;
    // The dialog's font, as the dialog was told it.
    CFont* m_pFont = nullptr;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSetFont(CFont* font) override;
    void OnOK() override;
    void OnSelChangeWeights();
    void OnDblClkWeights();

    DECLARE_MESSAGE_MAP()

private:
    CFont m_fontList; // the dialog font at 13 pixels, for the list
};
