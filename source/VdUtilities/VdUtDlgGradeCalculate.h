#pragma once
// VdUtDlgGradeCalculate: the modal elevation and slope calculator "Калькулятор отметок и
// уклонов" (dialog 200). From a base elevation, a projected (horizontal) length, a slope and
// the elevation at the end of the length it solves, by the calculation mode, for the end
// elevation (0), the slope (1) or the length (2), and always gives the length along the slope.
//
// The slope is entered in the units of the list: degrees, percent, per mille or a ratio 1:x;
// the slope angle (degrees, positive when the end lies below the base) drives the computations.
// The caller sets the members before DoModal and reads the base elevation, the projected length,
// the slope value, the computed elevation and the slope units after OK; OK leaves the slope
// value as the x of a ratio 1:x (0 for a level slope) whatever the units.
//
// Input that leaves the chosen quantity undetermined (a zero projected length when solving for
// the slope, a level slope when solving for the length) is refused with a message.

#include "CVdUiDialog.h"
#include "CVdUiNumericDblEdit.h"

#include "ui/CComboBox.h"

class VdUtDlgGradeCalculate : public CVdUiDialog
{
    DECLARE_DYNAMIC(VdUtDlgGradeCalculate)
public:
    // Indices of the units list.
    enum SlopeUnits : int
    {
        kDegrees = 0,
        kPercent = 1,
        kPerMille = 2,
        kRatio = 3,
    };

    explicit VdUtDlgGradeCalculate(CWnd* parent = nullptr);
    ~VdUtDlgGradeCalculate() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void AfterChangeValue(CVdUiNumericEdit* edit) override;

    // The tangent of a slope given in the units (a ratio 1:x gives 1/x, 0 for x = 0), and back.
    static double SlopeTangent(double value, int units);
    static double SlopeFromTangent(double tangent, int units);

    double m_dSlopeAngle = 0.0;   // degrees, positive downwards
    int m_bAllowModeChoice = 1;   // 0 disables the mode buttons and the base elevation field
    int m_bCallerFlag = 1;        // the caller's; the dialog does not read it
    double m_dBaseElevation = 0.0;
    double m_dProjectedLength = 0.0; // horizontal distance
    double m_dSlopeLength = 0.0;     // distance along the slope
    int m_nSlopeUnits = kDegrees;
    double m_dSlopeValue = 0.0;      // the slope in m_nSlopeUnits
    double m_dElevation = 0.0;       // at the end of the projected length
    CVdUiNumericDblEdit m_editBaseElevation;   // 300
    int m_nMode = 0;                           // 0 elevation, 1 slope, 2 length (radio 306 to 308)
    CVdUiNumericDblEdit m_editProjectedLength; // 301
    CVdUiNumericDblEdit m_editSlopeLength;     // 305, read-only
    CComboBox m_cbSlopeUnits;                  // 304
    CVdUiNumericDblEdit m_editSlopeValue;      // 302
    CVdUiNumericDblEdit m_editElevation;       // 303

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnModeElevation();
    void OnModeSlope();
    void OnModeLength();
    void OnSelchangeSlopeUnits();

    DECLARE_MESSAGE_MAP()

private:
    // Enables the inputs that the mode reads and disables the one it computes.
    void EnableByMode(int mode);
    // Solves the mode's quantity and the length along the slope, showing what changed; false
    // (nothing solved but the length along the slope) when the mode's quantity is undetermined.
    bool Recalculate();
    // The message id that refuses the members in `mode`, or 0 when they determine its quantity.
    int UndeterminedMessage(int mode) const;
    void ShowRefusal(int messageId);
    // Sets up the slope value field for the units: value, precision and range.
    void SetSlopeValueField(double value, int units);
};
