#pragma once
// An entity's transparency: ByLayer (the default), ByBlock, or an alpha value (0 fully
// transparent .. 255 opaque). serializeOut packs it into one 32-bit word as the DXF group 440
// holds it: the method in the high byte (0 ByLayer, 1 ByBlock, 2 ByAlpha), the alpha in the
// low byte.

#include "rx/AdeskTypes.h"

class AcCmTransparency
{
public:
    enum transparencyMethod
    {
        kByLayer = 0,
        kByBlock = 1,
        kByAlpha = 2,
        kErrorValue = 3
    };

    AcCmTransparency() = default;
    explicit AcCmTransparency(Adesk::UInt8 alpha);
    // alphaPercent in 0 .. 1 (opaque at 1); clamped.
    explicit AcCmTransparency(double alphaPercent);

    transparencyMethod method() const { return m_method; }
    void setMethod(transparencyMethod method);

    // The alpha (255 for ByLayer and ByBlock); setting it makes the method ByAlpha.
    Adesk::UInt8 alpha() const;
    void setAlpha(Adesk::UInt8 alpha);
    double alphaPercent() const;
    void setAlphaPercent(double alphaPercent);

    bool isByLayer() const { return m_method == kByLayer; }
    bool isByBlock() const { return m_method == kByBlock; }
    bool isByAlpha() const { return m_method == kByAlpha; }
    bool isInvalid() const { return m_method == kErrorValue; }
    // Fully transparent / opaque alpha values.
    bool isClear() const { return m_method == kByAlpha && m_alpha == 0; }
    bool isSolid() const { return m_method == kByAlpha && m_alpha == 255; }

    Adesk::UInt32 serializeOut() const;
    // A word with an unknown method gives kErrorValue.
    void serializeIn(Adesk::UInt32 value);

    bool operator==(const AcCmTransparency& other) const;
    bool operator!=(const AcCmTransparency& other) const { return !(*this == other); }

private:
    transparencyMethod m_method = kByLayer;
    Adesk::UInt8 m_alpha = 255;
};
