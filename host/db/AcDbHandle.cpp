/*
 * Converts handles between 64-bit values and hexadecimal text. Parsing builds the number in a
 * local variable and stores it only after the whole text has passed, so refused text leaves the
 * null handle.
 */
#include "db/AcDbHandle.h"

AcDbHandle::AcDbHandle(const ACHAR* hexText)
{
    if (hexText == nullptr || *hexText == 0)
        return;
    Adesk::UInt64 value = 0;
    int digits = 0;
    for (const ACHAR* c = hexText; *c != 0; ++c)
    {
        int digit;
        if (*c >= L'0' && *c <= L'9')
            digit = *c - L'0';
        else if (*c >= L'A' && *c <= L'F')
            digit = *c - L'A' + 10;
        else if (*c >= L'a' && *c <= L'f')
            digit = *c - L'a' + 10;
        else
            return;
        // Leading zeros count as digits too, so seventeen characters are refused even when the
        // value itself would fit.
        if (++digits > 16)
            return;
        value = (value << 4) | static_cast<Adesk::UInt64>(digit);
    }
    m_value = value;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const
{
    if (buffer == nullptr || bufferLength == 0)
        return false;
    ACHAR digits[17];
    int count = 0;
    Adesk::UInt64 rest = m_value;
    // The test comes last so that handle 0 still yields one digit. Digits come out lowest first,
    // 0x1F as F then 1, and are reversed below.
    do
    {
        const int digit = static_cast<int>(rest & 0xF);
        digits[count++] = static_cast<ACHAR>(digit < 10 ? L'0' + digit : L'A' + digit - 10);
        rest >>= 4;
    } while (rest != 0);
    if (static_cast<size_t>(count) + 1 > bufferLength)
    {
        buffer[0] = 0;
        return false;
    }
    for (int i = 0; i < count; ++i)
        buffer[i] = digits[count - 1 - i];
    buffer[count] = 0;
    return true;
}
