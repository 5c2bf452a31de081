#pragma once
// CVdUiNumericAngEdit: an edit for an angle in degrees, shown with `precision` decimals (4 by
// default); the user may type it with degrees, minutes and seconds (30d15'36"), which the
// platform edit converts to decimal degrees. -1e20 is the varies value while varies display is
// enabled.

#include "CVdUiNumericEdit.h"

class VD_BASE_API CVdUiNumericAngEdit : public CVdUiNumericEdit
{
    DECLARE_DYNAMIC(CVdUiNumericAngEdit)
public:
    CVdUiNumericAngEdit();
    ~CVdUiNumericAngEdit() override;

    // Stores the value as given, the quoted name and the precision; sets the range when min
    // differs from max; shows the value.
    void Set(double value, CString name, int precision, double min, double max);
    // Ignored outside a set range; otherwise stored and shown.
    void SetValue(double value);
    double GetValue() const { return m_dValue; }

    void DisplayText() override;

protected:
    CString GetToolTip() override;
    int ValidateValue() override;

    DECLARE_MESSAGE_MAP()

private:
    CString DoubleToStr(double x, int n) const;

    double m_dValue = 0.0;
    int m_nPrecision = 4;
};
