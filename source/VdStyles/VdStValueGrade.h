#pragma once
// The grade value kind (value type 10): a slope stored as a ratio, rise over run (0.025 is a
// grade of 2.5 %), shown as the plain ratio, per cent or per mille (with or without their sign),
// or as a slope of one up per n along ("1:25.00") or n up per one along ("0.50:1").
//
// Options: the format F (default "gr_pm"), then the six number options of VdStValueDouble; the
// format string is <[name(F..|P..|R..|S..|A..|E..|O..)]>. A grade that cannot be shown as a
// number becomes "Вертикальный" (a vertical line, an infinite grade) or "Горизонтальный" (a
// level line as a slope of one to n). Prompts show the same text; a typed grade is read back
// with its decorations where the kind writes them, so "11:25" is not read as the slope 1:125.

#include "VdStValueDouble.h"

class VD_STYLES_API VdStValueGrade : public VdStValueDouble
{
public:
    VdStValueGrade();
    explicit VdStValueGrade(const CString& format);
    VdStValueGrade(const VdStValueGrade& other);
    VdStValueGrade& operator=(const VdStValueGrade& other);
    ~VdStValueGrade() override;

    using VdStValueDouble::valueString;
    CString valueString(double value) const override;
    VdSt::ValueType valueType() const override;
    int isFormatStringValid(const CString& format) const override;
    CString formatString() const override;
    // Takes F (grade formats only), then P, R, S, A, E and O.
    int setFormatString(const CString& format) override;
    VdStValue* clone() const override;

    // "." for -1e20, else the text of the grade (no caption).
    CString valueToPrompt(double value) const override;
    // "." is -1e20; otherwise by the format: the ratio itself, per cent ("%" at the end, or before
    // a closing parenthesis), per mille ("‰" likewise), "1:n" (the "1:" in front, after a sign or
    // an opening parenthesis; 1 over n, and 0 for n = 0, which is no slope) or "n:1" (":1" at
    // the end or before a closing parenthesis). The decorations may be left out. The words for
    // vertical and level are not read.
    int promptToValue(const CString& text, double& value) const override;

    static CString formatStringDefault();

    VdSt::GradeFormatType format() const { return m_format; }
    // (Hides the number kind's setFormat of a code list, which this kind calls by its full name.)
    void setFormat(VdSt::GradeFormatType format) { m_format = format; }

private:
    VdSt::GradeFormatType m_format = VdSt::kGradeFormatPerMille;
};
