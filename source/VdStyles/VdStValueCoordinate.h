#pragma once
// The coordinate value kind (value type 4): a distance under its own value type, so that the
// settings and labels keep a format for coordinates (eastings and northings) apart from that of
// distances. Units, conversions, format strings, their check and default and the prompts are
// those of VdStValueDistance.

#include "VdStValueDistance.h"

class VD_STYLES_API VdStValueCoordinate : public VdStValueDistance
{
public:
    VdStValueCoordinate();
    explicit VdStValueCoordinate(const CString& format);
    VdStValueCoordinate(const VdStValueCoordinate& other);
    VdStValueCoordinate& operator=(const VdStValueCoordinate& other);
    ~VdStValueCoordinate() override;

    VdSt::ValueType valueType() const override;
    VdStValue* clone() const override;
};
