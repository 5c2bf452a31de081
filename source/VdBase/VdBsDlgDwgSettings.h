#pragma once
// VdBsDlgDwgSettings: the scale of the finished drawing (1:5000, 1:2000, 1:1000, 1:500 or a
// custom 1:N) and whether the dialog is shown when a drawing is created or opened. A scale is
// the denominator divided by 1000 (1:5000 is 5.0). OK warns, unless the warning is off, when the
// scale or the text-height mode differs from the drawing's current one. The dialog only
// exchanges values with its caller: it reads and writes no setting.

#include "VdBaseExport.h"

#include "CVdUiDialog.h"
#include "CVdUiNumericIntEdit.h"

class VD_BASE_API VdBsDlgDwgSettings : public CVdUiDialog
{
    DECLARE_DYNAMIC(VdBsDlgDwgSettings)
public:
    static constexpr UINT kTemplateId = 103;

    explicit VdBsDlgDwgSettings(CWnd* parent = nullptr);
    ~VdBsDlgDwgSettings() override;

    int m_bWarningOff = 0;            // OK never warns
    double m_dCurrentScale = 1.0;     // the scale the drawing has now
    int m_nCurrentTextMode = 0;       // the text-height mode the drawing has now
    int m_nCustomScale = 100;         // the custom denominator; after OK the custom edit's value
    CVdUiNumericIntEdit m_editCustom; // 2005
    int m_nScale = -1;                // checked scale radio, 0..4, -1 for none
    int m_nTextMode = -1;             // checked text-height radio
    int m_bShowOnOpen = 1;            // show when a drawing is created or opened

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void AfterChangeValue(CVdUiNumericEdit* edit) override;

    void OnFixedScale(UINT id);
    void OnCustomScale();
    DECLARE_MESSAGE_MAP()
};
