#include "win/WinCrt.h"

#include "win/WinString.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{
bool isDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Past the white space and the sign; `negative` tells the sign.
const wchar_t* skipToDigits(const wchar_t* p, bool& negative)
{
    while (vdhost::isWhiteSpace(*p))
        ++p;
    negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    return p;
}

// Whether `p` begins with the ASCII word `word` (lower case), in any case.
bool startsWithWord(const wchar_t* p, const char* word)
{
    for (; *word != '\0'; ++p, ++word)
    {
        const wchar_t ch = *p >= L'A' && *p <= L'Z' ? wchar_t(*p - L'A' + L'a') : *p;
        if (ch != wchar_t(*word))
            return false;
    }
    return true;
}

} // namespace

locale_t vdhost::cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

double _wtof(const wchar_t* text)
{
    if (text == nullptr)
    {
        errno = EINVAL;
        return 0.0;
    }
    bool negative = false;
    const wchar_t* p = skipToDigits(text, negative);
    // The words "%f" writes for infinity and NaN, in any case ("infinity" begins with "inf").
    if (startsWithWord(p, "inf"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    if (startsWithWord(p, "nan"))
        return std::copysign(std::nan(""), negative ? -1.0 : 1.0);

    // The number copied as ASCII in the form strtod reads, so that only what belongs to it
    // is ever converted.
    std::string number = negative ? "-" : "";
    bool digits = false;
    for (; isDigit(*p); ++p, digits = true)
        number += static_cast<char>(*p);
    if (*p == L'.')
    {
        number += '.';
        for (++p; isDigit(*p); ++p, digits = true)
            number += static_cast<char>(*p);
    }
    if (!digits)
        return 0.0;
    if (*p == L'e' || *p == L'E' || *p == L'd' || *p == L'D')
    {
        const wchar_t* q = p + 1;
        std::string exponent = "e";
        if (*q == L'-' || *q == L'+')
            exponent += static_cast<char>(*q++);
        if (isDigit(*q))
        {
            for (; isDigit(*q); ++q)
                exponent += static_cast<char>(*q);
            number += exponent;
        }
    }
    return strtod_l(number.c_str(), nullptr, vdhost::cLocale());
}

int _wtoi(const wchar_t* text)
{
    if (text == nullptr)
    {
        errno = EINVAL;
        return 0;
    }
    bool negative = false;
    const wchar_t* p = skipToDigits(text, negative);
    // Accumulated as a negative number, whose range reaches INT_MIN.
    long long value = 0;
    bool overflow = false;
    for (; isDigit(*p); ++p)
    {
        if (overflow)
            continue;
        value = value * 10 - (*p - L'0');
        overflow = value < static_cast<long long>(INT_MIN) - 1;
    }
    if (!negative)
        value = -value;
    if (overflow || value > INT_MAX || value < INT_MIN)
    {
        errno = ERANGE;
        return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}
