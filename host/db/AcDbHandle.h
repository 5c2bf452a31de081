#pragma once
// A database object's handle: a 64-bit number, unique within its database and never reused,
// written as upper-case hexadecimal text without leading zeros ("1F"). Handle 0 is null.

#include "rx/AdeskTypes.h"

#include <cwchar>

class AcDbHandle
{
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    // From hexadecimal text; text that is not a hexadecimal number of at most 16 digits gives
    // the null handle.
    explicit AcDbHandle(const ACHAR* hexText);

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt64 value() const { return m_value; }
    Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(m_value); }
    Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(m_value >> 32); }

    // The text form into buffer (17 characters hold any handle with its terminator). Answers
    // false, leaving an empty string, when the buffer is too small.
    bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const;

    AcDbHandle& operator++()
    {
        ++m_value;
        return *this;
    }
    AcDbHandle operator++(int)
    {
        AcDbHandle before = *this;
        ++m_value;
        return before;
    }
    AcDbHandle operator+(const AcDbHandle& other) const { return AcDbHandle(m_value + other.m_value); }
    bool operator==(const AcDbHandle& other) const { return m_value == other.m_value; }
    bool operator!=(const AcDbHandle& other) const { return m_value != other.m_value; }
    bool operator<(const AcDbHandle& other) const { return m_value < other.m_value; }
    bool operator>(const AcDbHandle& other) const { return m_value > other.m_value; }

private:
    Adesk::UInt64 m_value = 0;
};
