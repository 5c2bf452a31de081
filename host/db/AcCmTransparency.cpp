/*
 * Holds a transparency as a method plus an alpha byte and converts it to and from a 0 to 1
 * fraction and a packed 32-bit word. Setting an alpha switches the method to kByAlpha, while
 * setting another method resets the byte to 255, so an old alpha does not come back later.
 */
#include "db/AcCmTransparency.h"

#include <cmath>

AcCmTransparency::AcCmTransparency(Adesk::UInt8 alpha) : m_method(kByAlpha), m_alpha(alpha) {}

AcCmTransparency::AcCmTransparency(double alphaPercent)
{
    setAlphaPercent(alphaPercent);
}

void AcCmTransparency::setMethod(transparencyMethod method)
{
    m_method = method;
    if (method != kByAlpha)
        m_alpha = 255;
}

Adesk::UInt8 AcCmTransparency::alpha() const
{
    return m_method == kByAlpha ? m_alpha : Adesk::UInt8(255);
}

void AcCmTransparency::setAlpha(Adesk::UInt8 alpha)
{
    m_method = kByAlpha;
    m_alpha = alpha;
}

double AcCmTransparency::alphaPercent() const
{
    return alpha() / 255.0;
}

void AcCmTransparency::setAlphaPercent(double alphaPercent)
{
    // NaN counts as opaque.
    const double clamped =
        alphaPercent >= 0.0 ? (alphaPercent <= 1.0 ? alphaPercent : 1.0) : (alphaPercent < 0.0 ? 0.0 : 1.0);
    // Rounds to the nearest step: 0.5 gives 127.5, stored as 128, which alphaPercent() returns as
    // about 0.502.
    setAlpha(static_cast<Adesk::UInt8>(std::lround(clamped * 255.0)));
}

Adesk::UInt32 AcCmTransparency::serializeOut() const
{
    // Alpha 128 packs to 0x02000080; ByLayer packs to 0, although alpha() reports 255 for it.
    return (static_cast<Adesk::UInt32>(m_method) << 24) | (m_method == kByAlpha ? m_alpha : 0u);
}

void AcCmTransparency::serializeIn(Adesk::UInt32 value)
{
    switch (value >> 24)
    {
    case kByLayer:
        setMethod(kByLayer);
        break;
    case kByBlock:
        setMethod(kByBlock);
        break;
    case kByAlpha:
        setAlpha(static_cast<Adesk::UInt8>(value & 0xFF));
        break;
    default:
        setMethod(kErrorValue);
        break;
    }
}

bool AcCmTransparency::operator==(const AcCmTransparency& other) const
{
    return m_method == other.m_method && (m_method != kByAlpha || m_alpha == other.m_alpha);
}
