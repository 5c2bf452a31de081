#include "vdbsNumberText.h"

#include "mfc/DecimalRound.h"

CString vdbsDoubleToStr(double x, int n)
{
    CString format;
    format.Format(L"%%.%df", n < 0 ? 0 : n);
    CString text;
    text.Format(format, x);
    return text;
}

CString vdbsSignificantDoubleToStr(double x)
{
    // From the digits of the shortest text that reads back as x, so a bound of 89.99 reads
    // "89.99", not the 15 decimals of the binary value just below it.
    CString text(vdhost::roundedDecimalText(x, 15).c_str());
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}
