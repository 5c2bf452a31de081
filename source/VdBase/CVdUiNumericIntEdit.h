#pragma once
// CVdUiNumericIntEdit: an edit for an integer, optionally taken as its absolute value.
// INT_MIN is the varies value while varies display is enabled.

#include "CVdUiNumericEdit.h"

class VD_BASE_API CVdUiNumericIntEdit : public CVdUiNumericEdit
{
    DECLARE_DYNAMIC(CVdUiNumericIntEdit)
public:
    CVdUiNumericIntEdit();
    ~CVdUiNumericIntEdit() override;

    // Stores the value as given and the quoted name; sets the range when min differs from max;
    // shows the value.
    void Set(int value, CString name, int min, int max);
    // Ignored outside a set range; otherwise stored (absolute when switched) and shown.
    void SetValue(int value);
    int GetValue() const { return m_nValue; }
    // Takes a valid typed text into the value (without show absolute), silently: 1 valid, 0 not.
    int IsValueValid();
    // Stores the switch only: the value held and its text stay.
    void SetShowAbs(int show) { m_bShowAbs = show; }

    void DisplayText() override;

protected:
    CString GetToolTip() override;
    int ValidateValue() override;

    DECLARE_MESSAGE_MAP()

private:
    int m_bShowAbs = 0;
    int m_nValue = 0;
};
