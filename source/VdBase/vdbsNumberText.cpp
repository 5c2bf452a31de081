#include "vdbsNumberText.h"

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
    CString text = vdbsDoubleToStr(x, 15);
    if (text.Find(L'.') >= 0)
    {
        text.TrimRight(L'0');
        text.TrimRight(L'.');
    }
    return text;
}
