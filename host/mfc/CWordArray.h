#pragma once
// CWordArray: an array of 16-bit unsigned integers, filed as a count then the values' raw little-endian
// bytes.

#include "mfc/CArray.h"

class CWordArray : public CArray<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
};
