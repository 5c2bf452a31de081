#pragma once
// The text style picker (template 112, "Выберите стиль текста"): the text styles of the
// working drawing with the font file of each.

#include "CVdUiDialog.h"
#include "VdBaseExport.h"
#include "VdBsLayersListCtrl.h"

struct NMHDR;

class VD_BASE_API VdBsDlgTextStyles : public CVdUiDialog
{
public:
    VdBsDlgTextStyles();

    // In: the style selected at start (matched exactly); out: the chosen style.
    CString m_strName;
    VdBsLayersListCtrl m_lstStyles;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDblClkList(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void fill();
};
