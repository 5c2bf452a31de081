/*
 * Solves a slope triangle while the user edits it. A changed field arrives in AfterChangeValue,
 * which stores its number in the matching member, and Recalculate then derives the quantity chosen
 * by m_nMode and writes it back to its field. The arithmetic runs on m_dSlopeAngle in degrees;
 * m_dSlopeValue is the same slope in the units of the list, so code that changes one has to keep
 * the other in step. The mode buttons only switch fields on and off, and m_nMode follows at the
 * next UpdateData(TRUE).
 */
#include "VdUtDlgGradeCalculate.h"

#include "VdUtilitiesDialogs.h"
#include "vdutMessages.h"

#include "VdMtRedirect.h"

#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "win/WinHost.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace
{
enum : int
{
    kGradeBaseElevation = 300,
    kGradeProjectedLength = 301,
    kGradeSlopeValue = 302,
    kGradeElevation = 303,
    kGradeSlopeUnits = 304,
    kGradeSlopeLength = 305,
    kGradeModeElevation = 306,
    kGradeModeSlope = 307,
    kGradeModeLength = 308,
};

// Texts of the module's string table refusing an undetermined quantity.
constexpr int kGradeZeroLengthText = 150;
constexpr int kGradeLevelSlopeText = 151;

// A ratio 1:x with |x| below this is refused.
constexpr double kGradeSmallestRatio = 1e-4;

constexpr double kGradeDegree = std::numbers::pi / 180.0;

// A row of kGradeUnitsFields, which is indexed by SlopeUnits and so has to keep the order of that
// enum. The degree limit of 89.99 stays short of 90, where the tangent has no finite value.
struct GradeUnitsField
{
    int precision;
    double limit; // the range is -limit to limit
};

// Display precision and range of the slope value field, by units.
constexpr GradeUnitsField kGradeUnitsFields[] = {{2, 89.99}, {2, 10000.0}, {2, 100000.0}, {4, 1000000.0}};

// Units outside 0 to 3, such as the -1 a combo box gives without a selection, get the row for
// degrees.
GradeUnitsField gradeUnitsField(int units)
{
    return units >= 0 && units <= VdUtDlgGradeCalculate::kRatio ? kGradeUnitsFields[units] : kGradeUnitsFields[0];
}

// The precision of elevations and lengths: LUPREC, 2 when it cannot be read.
int gradeLinearPrecision()
{
    resbuf rb{};
    if (acedGetVar(L"LUPREC", &rb) != RTNORM || rb.restype != RTSHORT)
        return 2;
    return rb.resval.rint;
}
} // namespace

IMPLEMENT_DYNAMIC(VdUtDlgGradeCalculate, CVdUiDialog)

BEGIN_MESSAGE_MAP(VdUtDlgGradeCalculate, CVdUiDialog)
    ON_BN_CLICKED(kGradeModeElevation, &VdUtDlgGradeCalculate::OnModeElevation)
    ON_BN_CLICKED(kGradeModeSlope, &VdUtDlgGradeCalculate::OnModeSlope)
    ON_BN_CLICKED(kGradeModeLength, &VdUtDlgGradeCalculate::OnModeLength)
    ON_CBN_SELCHANGE(kGradeSlopeUnits, &VdUtDlgGradeCalculate::OnSelchangeSlopeUnits)
END_MESSAGE_MAP()

VdUtDlgGradeCalculate::VdUtDlgGradeCalculate(CWnd* parent) : CVdUiDialog(kVdutGradeCalculatorDialog, parent)
{
}

VdUtDlgGradeCalculate::~VdUtDlgGradeCalculate() = default;

// For example 2 percent, 20 per mille and 1:50 all give 0.02. A value in unknown units comes back
// unchanged.
double VdUtDlgGradeCalculate::SlopeTangent(double value, int units)
{
    switch (units)
    {
    case kDegrees:
        return std::tan(VdMtRedirect::FM_GRRD(&value));
    case kPercent:
        return value / 100.0;
    case kPerMille:
        return value / 1000.0;
    case kRatio:
        // x = 0 is taken as the level slope, which SlopeFromTangent also writes as 0, so a level
        // slope survives a change of units both ways.
        return value == 0.0 ? 0.0 : 1.0 / value;
    default:
        return value;
    }
}

double VdUtDlgGradeCalculate::SlopeFromTangent(double tangent, int units)
{
    switch (units)
    {
    case kDegrees:
    {
        double radians = std::atan(tangent);
        return VdMtRedirect::FM_RDGR(&radians);
    }
    case kPercent:
        return tangent * 100.0;
    case kPerMille:
        return tangent * 1000.0;
    case kRatio:
        return tangent == 0.0 ? 0.0 : 1.0 / tangent;
    default:
        return tangent;
    }
}

void VdUtDlgGradeCalculate::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, kGradeBaseElevation, m_editBaseElevation);
    DDX_Control(dx, kGradeProjectedLength, m_editProjectedLength);
    DDX_Control(dx, kGradeSlopeLength, m_editSlopeLength);
    DDX_Control(dx, kGradeSlopeUnits, m_cbSlopeUnits);
    DDX_Control(dx, kGradeSlopeValue, m_editSlopeValue);
    DDX_Control(dx, kGradeElevation, m_editElevation);
    DDX_Radio(dx, kGradeModeElevation, m_nMode);
}

BOOL VdUtDlgGradeCalculate::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    UpdateData(FALSE);
    EnableByMode(m_nMode);
    // The mode's quantity is solved first so that the Set calls below show the solved value. In
    // modes 0 and 2 the solution uses m_dSlopeAngle and not m_dSlopeValue, so the caller has to
    // set both to the same slope.
    Recalculate();

    const int precision = gradeLinearPrecision();
    m_editBaseElevation.Set(m_dBaseElevation, L"Базовая отметка", precision, 0.0, 0.0, 0, 0);
    m_editProjectedLength.Set(m_dProjectedLength, L"Длина проекции", precision, 1e-10, 1e10, 0, 0);
    m_editSlopeLength.Set(m_dSlopeLength, L"Длина по уклону", precision, 1e-10, 1e10, 0, 0);
    SetSlopeValueField(m_dSlopeValue, m_nSlopeUnits);
    m_editElevation.Set(m_dElevation, L"Расчетная отметка", precision, 0.0, 0.0, 0, 0);

    AddEditControl(&m_editBaseElevation);
    AddEditControl(&m_editProjectedLength);
    AddEditControl(&m_editSlopeLength);
    AddEditControl(&m_editSlopeValue);
    AddEditControl(&m_editElevation);

    m_cbSlopeUnits.SetCurSel(m_nSlopeUnits);
    const BOOL choice = m_bAllowModeChoice ? TRUE : FALSE;
    // EnableByMode touches none of these four controls, so a later change of mode does not undo
    // the state set here.
    for (const int id : {kGradeModeElevation, kGradeModeSlope, kGradeModeLength, kGradeBaseElevation})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(choice);
    return TRUE;
}

void VdUtDlgGradeCalculate::SetSlopeValueField(double value, int units)
{
    const GradeUnitsField field = gradeUnitsField(units);
    m_editSlopeValue.Set(value, L"Значение уклона", field.precision, -field.limit, field.limit, 0, 0);
}

void VdUtDlgGradeCalculate::EnableByMode(int mode)
{
    // The field of the quantity the mode computes is disabled, the others enabled.
    m_editElevation.EnableWindow(mode != 0 ? TRUE : FALSE);
    m_editSlopeValue.EnableWindow(mode != 1 ? TRUE : FALSE);
    m_editProjectedLength.EnableWindow(mode != 2 ? TRUE : FALSE);
    // An entry in this field is not kept: AfterChangeValue has no case for it, and Recalculate
    // writes the computed length over it.
    m_editSlopeLength.EnableWindow(mode != 2 ? TRUE : FALSE);
}

// Tested before the divisions in Recalculate: mode 1 divides by the projected length and mode 2 by
// the tangent of the angle. Mode 0 needs neither divisor and gives 0 here.
int VdUtDlgGradeCalculate::UndeterminedMessage(int mode) const
{
    if (mode == 1 && m_dProjectedLength == 0.0)
        return kGradeZeroLengthText;
    if (mode == 2 && std::tan(m_dSlopeAngle * kGradeDegree) == 0.0)
        return kGradeLevelSlopeText;
    return 0;
}

void VdUtDlgGradeCalculate::ShowRefusal(int messageId)
{
    vdutMessage(vdutLoadString(messageId), MB_OK | MB_ICONWARNING, this, nullptr);
}

bool VdUtDlgGradeCalculate::Recalculate()
{
    const bool determined = UndeterminedMessage(m_nMode) == 0;
    if (determined)
    {
        const double rise = m_dBaseElevation - m_dElevation;
        switch (m_nMode)
        {
        case 0:
            // Base 100, length 50 and a slope of 2 percent give 100 - 0.02 * 50 = 99.
            m_dElevation = m_dBaseElevation - std::tan(m_dSlopeAngle * kGradeDegree) * m_dProjectedLength;
            m_editElevation.SetValue(m_dElevation);
            break;
        case 1:
        {
            // Base 100, end 98 and length 100 give a rise of 2 and an angle of about 1.146
            // degrees, shown as 2 percent, 20 per mille or 1:50.
            m_dSlopeAngle = std::atan(rise / m_dProjectedLength) / kGradeDegree;
            const double tangent = std::tan(m_dSlopeAngle * kGradeDegree);
            switch (m_nSlopeUnits)
            {
            case kDegrees:
                m_dSlopeValue = m_dSlopeAngle;
                break;
            case kPercent:
                m_dSlopeValue = tangent * 100.0;
                break;
            case kPerMille:
                m_dSlopeValue = tangent * 1000.0;
                break;
            default:
                m_dSlopeValue = tangent == 0.0 ? 0.0 : 1.0 / tangent;
                break;
            }
            m_editSlopeValue.SetValue(m_dSlopeValue);
            break;
        }
        case 2:
            // The absolute value keeps the length from going negative when the rise and the slope
            // differ in sign.
            m_dProjectedLength = std::fabs(rise / std::tan(m_dSlopeAngle * kGradeDegree));
            m_editProjectedLength.SetValue(m_dProjectedLength);
            break;
        default:
            break;
        }
    }
    // Done even when the mode's quantity is undetermined, from the members as they stand. A length
    // of 50 at 2 percent gives about 50.01.
    m_dSlopeLength = m_dProjectedLength / std::cos(m_dSlopeAngle * kGradeDegree);
    m_editSlopeLength.SetValue(m_dSlopeLength);
    return determined;
}

void VdUtDlgGradeCalculate::AfterChangeValue(CVdUiNumericEdit* edit)
{
    // Brings m_nMode up to date with the radio buttons, which Recalculate and the level slope test
    // below rely on.
    UpdateData(TRUE);
    if (edit == &m_editBaseElevation)
        m_dBaseElevation = m_editBaseElevation.GetValue();
    else if (edit == &m_editProjectedLength)
        m_dProjectedLength = m_editProjectedLength.GetValue();
    else if (edit == &m_editElevation)
        m_dElevation = m_editElevation.GetValue();
    else if (edit == &m_editSlopeValue)
    {
        const int units = m_cbSlopeUnits.GetCurSel();
        const double value = m_editSlopeValue.GetValue();
        // A ratio this close to 0 would make the tangent 1/x huge; the former value returns to the
        // field without a message and nothing is recalculated.
        if (units == kRatio && std::fabs(value) < kGradeSmallestRatio)
        {
            m_editSlopeValue.SetValue(m_dSlopeValue);
            return;
        }
        // The angle stays local until the entry is accepted, so a refusal leaves m_dSlopeValue and
        // m_dSlopeAngle as they were.
        const double angle = units == kDegrees ? value : SlopeFromTangent(SlopeTangent(value, units), kDegrees);
        if (m_nMode == 2 && std::tan(angle * kGradeDegree) == 0.0)
        {
            // A level slope leaves the length undetermined: the entry is refused.
            m_editSlopeValue.SetValue(m_dSlopeValue);
            ShowRefusal(kGradeLevelSlopeText);
            return;
        }
        m_dSlopeValue = value;
        m_editSlopeValue.SetValue(m_dSlopeValue);
        m_dSlopeAngle = angle;
    }
    Recalculate();
}

void VdUtDlgGradeCalculate::OnModeElevation()
{
    EnableByMode(0);
}

void VdUtDlgGradeCalculate::OnModeSlope()
{
    EnableByMode(1);
}

void VdUtDlgGradeCalculate::OnModeLength()
{
    EnableByMode(2);
}

void VdUtDlgGradeCalculate::OnSelchangeSlopeUnits()
{
    UpdateData(TRUE);
    const int units = m_cbSlopeUnits.GetCurSel();
    if (units < kDegrees || units > kRatio)
        return;
    // The value is converted from the old units, so m_nSlopeUnits may only change afterwards: 1:50
    // becomes 2 percent. The angle stays, since the slope itself is the same.
    if (units != m_nSlopeUnits)
        m_dSlopeValue = SlopeFromTangent(SlopeTangent(m_dSlopeValue, m_nSlopeUnits), units);
    SetSlopeValueField(m_dSlopeValue, units);
    m_nSlopeUnits = units;
}

void VdUtDlgGradeCalculate::OnOK()
{
    UpdateData(TRUE);
    // A quantity the chosen mode cannot determine is not confirmed.
    if (const int refusal = UndeterminedMessage(m_nMode); refusal != 0)
    {
        ShowRefusal(refusal);
        return;
    }
    // What is returned is what the fields show: a computed value a field could not show (outside
    // its range, or not a number) is refused with that field's message and the dialog stays.
    const std::pair<CVdUiNumericDblEdit*, double> shown[] = {
        {&m_editBaseElevation, m_dBaseElevation}, {&m_editProjectedLength, m_dProjectedLength},
        {&m_editSlopeValue, m_dSlopeValue},       {&m_editElevation, m_dElevation},
        {&m_editSlopeLength, m_dSlopeLength},
    };
    // Has to run before the conversion below, while m_dSlopeValue is still in the units its field
    // shows.
    for (const auto& [field, value] : shown)
        if (!field->ConfirmShown(value))
            return;
    // From here m_dSlopeValue is a ratio while m_nSlopeUnits still names the chosen units: 2
    // percent returns as 50 with kPercent. A second DoModal on the same object needs the value set
    // again.
    if (m_nSlopeUnits != kRatio)
    {
        const double tangent = SlopeTangent(m_dSlopeValue, m_nSlopeUnits);
        m_dSlopeValue = tangent == 0.0 ? 0.0 : 1.0 / tangent;
    }
    EndDialog(IDOK);
}
