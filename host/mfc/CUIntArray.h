#pragma once
// CUIntArray: an array of 32-bit unsigned integers. Not serialisable, as in the Windows original:
// Serialize throws CNotSupportedException.

#include "mfc/CArray.h"

class CUIntArray : public CArray<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
    void Serialize(CArchive& ar) override;
};
