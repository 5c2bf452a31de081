#pragma once
// Byte strings for checking what archives and files hold: written as hex text, compared as
// vectors, and printed as hex when an expectation fails.

#include "win/WinTypes.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// A byte vector whose failure messages are a hex dump (gtest finds PrintTo through the type).
class Bytes : public std::vector<BYTE>
{
public:
    using std::vector<BYTE>::vector;
};

// "N bytes: 7A 34 12 ..."; long dumps stop after 512 bytes.
inline void PrintTo(const Bytes& bytes, std::ostream* os)
{
    constexpr size_t shown = 512;
    *os << bytes.size() << " bytes:";
    for (size_t i = 0; i < bytes.size() && i < shown; ++i)
    {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02X", bytes[i]);
        *os << digits;
    }
    if (bytes.size() > shown)
        *os << " ...";
}

// "7A 34 12 'AB'" -> bytes: pairs of hex digits, blanks between them ignored, and a quoted run
// stands for its ASCII bytes.
inline Bytes hex(const std::string& text)
{
    Bytes bytes;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == ' ')
        {
            ++i;
        }
        else if (text[i] == '\'')
        {
            const size_t close = text.find('\'', i + 1);
            if (close == std::string::npos)
                throw std::invalid_argument("unterminated quote in hex text: " + text);
            bytes.insert(bytes.end(), text.begin() + static_cast<long>(i) + 1,
                         text.begin() + static_cast<long>(close));
            i = close + 1;
        }
        else
        {
            const std::string pair = text.substr(i, 2);
            if (pair.size() != 2 || !std::isxdigit(static_cast<unsigned char>(pair[0])) ||
                !std::isxdigit(static_cast<unsigned char>(pair[1])))
                throw std::invalid_argument("not a hex byte at '" + text.substr(i) + "'");
            bytes.push_back(static_cast<BYTE>(std::stoul(pair, nullptr, 16)));
            i += 2;
        }
    }
    return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
