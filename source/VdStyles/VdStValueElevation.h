#pragma once
// The elevation value kind (value type 5): a distance under its own value type, so that the
// settings and labels keep a format for elevations apart from that of
// distances. Units, conversions, format strings, their check and default and the prompts are
// those of VdStValueDistance.

#include "VdStValueDistance.h"

class VD_STYLES_API VdStValueElevation : public VdStValueDistance
{
public:
    VdStValueElevation();
    explicit VdStValueElevation(const CString& format);
    VdStValueElevation(const VdStValueElevation& other);
    VdStValueElevation& operator=(const VdStValueElevation& other);
    ~VdStValueElevation() override;

    VdSt::ValueType valueType() const override;
    VdStValue* clone() const override;
};
