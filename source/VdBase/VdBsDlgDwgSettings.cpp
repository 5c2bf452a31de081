#include "VdBsDlgDwgSettings.h"

#include "vdbsModalState.h"
#include "vdbsResources.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <cmath>

IMPLEMENT_DYNAMIC(VdBsDlgDwgSettings, CVdUiDialog)

namespace vdBsDlgDwgSettings
{
namespace
{
constexpr int IDC_SCALE_5000 = 2000;
constexpr int IDC_SCALE_500 = 2003;
constexpr int IDC_SCALE_CUSTOM = 2004;
constexpr int IDC_CUSTOM = 2005;
constexpr int IDC_TEXT_UNITS = 2006;
constexpr int IDC_SHOW = 2023;
constexpr UINT kWarningId = 1008;
// The denominators of the fixed scales, in the order of their radio buttons.
constexpr int kFixedDenominators[4] = {5000, 2000, 1000, 500};

// The scale a choice of the radio group stands for: 5.0, 2.0, 1.0, 0.5 for the fixed scales,
// the custom denominator / 1000 for any other choice.
double scaleOfChoice(int choice, int customDenominator)
{
    if (choice >= 0 && choice < 4)
        return kFixedDenominators[choice] / 1000.0;
    return customDenominator / 1000.0;
}
} // namespace
} // namespace vdBsDlgDwgSettings

using namespace vdBsDlgDwgSettings;

BEGIN_MESSAGE_MAP(VdBsDlgDwgSettings, CVdUiDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SCALE_5000, IDC_SCALE_500, &VdBsDlgDwgSettings::OnFixedScale)
    ON_BN_CLICKED(IDC_SCALE_CUSTOM, &VdBsDlgDwgSettings::OnCustomScale)
END_MESSAGE_MAP()

VdBsDlgDwgSettings::VdBsDlgDwgSettings(CWnd* parent) : CVdUiDialog(kTemplateId, parent)
{
    SetHelpTheme(L"Vardino.chm::/new_relief0102.htm");
}

VdBsDlgDwgSettings::~VdBsDlgDwgSettings() = default;

void VdBsDlgDwgSettings::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CUSTOM, m_editCustom);
    DDX_Radio(dx, IDC_SCALE_5000, m_nScale);
    DDX_Radio(dx, IDC_TEXT_UNITS, m_nTextMode);
    DDX_Check(dx, IDC_SHOW, m_bShowOnOpen);
}

BOOL VdBsDlgDwgSettings::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    UpdateData(FALSE);
    // The custom edit is open for "1:" and for no choice at all.
    m_editCustom.EnableWindow(m_nScale >= 0 && m_nScale <= 3 ? FALSE : TRUE);
    m_editCustom.Set(m_nCustomScale, L"\"Пользовательский масштаб\"", 1, 1000000000);
    AddEditControl(&m_editCustom);
    return TRUE;
}

void VdBsDlgDwgSettings::OnFixedScale(UINT)
{
    m_editCustom.EnableWindow(FALSE);
}

void VdBsDlgDwgSettings::OnCustomScale()
{
    m_editCustom.EnableWindow(TRUE);
}

void VdBsDlgDwgSettings::AfterChangeValue(CVdUiNumericEdit*)
{
    UpdateData(TRUE);
    const int value = m_editCustom.GetValue();
    int fixed = -1;
    for (int i = 0; i < 4; ++i)
        if (kFixedDenominators[i] == value)
            fixed = i;
    if (fixed >= 0)
    {
        // A survey scale typed as a number is that scale's own button.
        m_nScale = fixed;
        m_editCustom.EnableWindow(FALSE);
        m_editCustom.SetValue(100);
    }
    else
        m_editCustom.SetValue(value);
    UpdateData(FALSE);
}

void VdBsDlgDwgSettings::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_nCustomScale = m_editCustom.GetValue();
    const double scale = scaleOfChoice(m_nScale, m_nCustomScale);
    const bool changed = std::fabs(scale - m_dCurrentScale) > 1e-9 || m_nTextMode != m_nCurrentTextMode;
    if (changed && !m_bWarningOff &&
        vdbsMessageBox(vdbsLoadString(kWarningId), MB_YESNO | MB_ICONWARNING) == IDNO)
        return;
    CVdUiDialog::OnOK();
}
