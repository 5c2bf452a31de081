#pragma once
// CAcUiEdit: the CAD dialog extension's edit for typed values. Its style mask says what the text
// must be (a number, an angle) and whether a range applies; ValidateData checks a text against
// it and answers a result code; ConvertData turns an angle as the user may type it into the plain
// number of degrees the edit validates and stores.
//
// The edit keeps a changed flag: typing (any change of the text) sets it; the code that writes
// the text clears it afterwards (m_bChanged = 0), so the flag tells a text the user touched from
// one the program wrote.

#include "ui/CEdit.h"

// Style bits.
#define AC_ES_NUMERIC 0x04 // a real number
#define AC_ES_ANGLE 0x08   // an angle in degrees (decimal, or 30d15'20")
#define AC_ES_RANGE 0x800  // the value must lie within the range (SetRange)

// Results of ValidateData.
#define AC_UI_EDIT_VALID 0
#define AC_UI_EDIT_EMPTY 1       // no text
#define AC_UI_EDIT_NOT_NUMBER 3  // a numeric text that is not a number
#define AC_UI_EDIT_NOT_ANGLE 4   // an angle text that is not a number of degrees
#define AC_UI_EDIT_OUT_OF_RANGE 7

class CAcUiEdit : public CEdit
{
    DECLARE_DYNAMIC(CAcUiEdit)
public:
    CAcUiEdit() = default;

    DWORD GetStyleMask() const { return m_styleMask; }
    void SetStyleMask(DWORD mask) { m_styleMask = mask; }
    // Sets the range and, when min < max, the range bit; with min >= max clears the bit.
    void SetRange(double minValue, double maxValue);

    // An angle text written with degrees, minutes and seconds (30d15'36", 30d, 30d15') becomes
    // decimal degrees ("30.26"); any other text is left as it is.
    virtual void ConvertData(CString& text);
    // The result code of the text against the style: AC_UI_EDIT_* (leading and trailing blanks
    // are allowed; numbers in the C locale).
    virtual int ValidateData(CString& text);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int m_bChanged = 0;
    double m_dMinValue = 0.0;
    double m_dMaxValue = 0.0;
    DWORD m_styleMask = 0;
};
