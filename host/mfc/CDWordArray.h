#pragma once
// CDWordArray: an array of 32-bit unsigned integers, filed as a count then the values' raw little-endian
// bytes.

#include "mfc/CArray.h"

class CDWordArray : public CArray<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
};
