#pragma once
// One range of a range text ("7-9" in "1-5,7-9"): every integer between the two ends, both
// included, whichever end is the larger.

#include "VdUtilitiesExport.h"

class VD_UTILITIES_API VdUtDomen
{
public:
    VdUtDomen(int from = 0, int to = 0);
    virtual ~VdUtDomen();
    VdUtDomen(const VdUtDomen&) = default;
    VdUtDomen& operator=(const VdUtDomen&) = default;

    int m_from = 0;
    int m_to = 0;
};
