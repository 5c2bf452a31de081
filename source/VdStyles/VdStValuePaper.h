#pragma once
// The paper value kind (value type 12): a length on the sheet (a text height, an offset on
// paper) stored and shown as a number of millimetres, by the number rules of VdStValueDouble
// and its format string <[name(P..|R..|S..|A..|E..|O..)]>. In prompts "мм" follows the number;
// reading a prompt takes it off only at the end.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValuePaper : public VdStValueDouble
{
public:
    VdStValuePaper();
    explicit VdStValuePaper(const CString& format);
    VdStValuePaper(const VdStValuePaper& other);
    VdStValuePaper& operator=(const VdStValuePaper& other);
    ~VdStValuePaper() override;

    VdSt::ValueType valueType() const override;
    VdStValue* clone() const override;

    // "." for -1e20, else the text and "мм".
    CString valueToPrompt(double value) const override;
    // "." is -1e20; otherwise "мм" is taken off the end (blanks before it allowed) and the number
    // read by the number rules, without conversion.
    int promptToValue(const CString& text, double& value) const override;
};
