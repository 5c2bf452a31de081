#pragma once
// CByteArray: an array of bytes, filed as a count then the bytes.

#include "mfc/CArray.h"

class CByteArray : public CArray<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
};
