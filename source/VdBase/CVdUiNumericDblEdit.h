#pragma once
// CVdUiNumericDblEdit: an edit for a real number, shown with `precision` decimals (4 by default),
// optionally with "+" before positive values, as an absolute value, and rounded to a number of
// decimals when it is taken. -1e20 is the varies value while varies display is enabled.

#include "CVdUiNumericEdit.h"

class VD_BASE_API CVdUiNumericDblEdit : public CVdUiNumericEdit
{
    DECLARE_DYNAMIC(CVdUiNumericDblEdit)
public:
    CVdUiNumericDblEdit();
    ~CVdUiNumericDblEdit() override;

    // Stores the value as given (rounded when rounding is on), the quoted name, the precision and
    // the rounding; sets the range when min differs from max; shows the value.
    void Set(double value, CString name, int precision, double min, double max, int rounding, int roundPrecision);
    // Ignored outside a set range; otherwise stored (absolute, rounded as switched) and shown.
    void SetValue(double value);
    double GetValue() const { return m_dValue; }
    void SetShowPlus(int show);
    void SetShowAbs(int show);

    // Takes a valid typed text into the value without message, focus change or display: 1 when
    // the text is valid (or the varies text, or the program's own out-of-range value), else 0.
    virtual int IsValueValid();
    // 1 when the field shows `value` (what SetValue made of it); otherwise the user is told why it
    // cannot (the range message, or the format message for a value that is not a finite number),
    // the field takes the focus and the answer is 0. A dialog checks what it returns with it.
    int ConfirmShown(double value);

    void DisplayText() override;

protected:
    CString GetToolTip() override;
    int ValidateValue() override;

    DECLARE_MESSAGE_MAP()

private:
    double Rounded(double value) const;
    // The typed number with show absolute and rounding applied.
    double TakenValue(const CString& text) const;
    CString DoubleToStr(double x, int n) const;
    CString SignificantDoubleToStr(double x) const;
    CString RangeText() const;
    CString FormatText() const;

    double m_dValue = 0.0;
    int m_nPrecision = 4;
    int m_bShowPlus = 0;
    int m_bShowAbs = 0;
    int m_bRounding = 0;
    int m_nRoundPrecision = 2;
};
