/*
 * Keeps a colour as one packed word and answers it as RGB or as a palette index, whichever method
 * set it. Each writer builds the word from a known method or checks the method first, so the
 * readers can trust the high byte. Reading a component goes through lookUpRGBOf; reading the index
 * of an RGB colour takes its three components and then searches the palette for the nearest entry.
 * setColorMethod uses both directions to convert the present colour, so it reads the old word
 * before replacing it.
 */
#include "gi/AcCmEntityColor.h"

namespace
{
constexpr Adesk::UInt32 kMethodShift = 24;
constexpr Adesk::UInt32 kValueMask = 0x00FFFFFFu;

// The standard ACI palette as 0x00RRGGBB. 1..7 are the named colours, 8 and 9 two greys,
// 10..249 24 hues in 15 degree steps (index / 10 - 1), each in five brightnesses (255, 189,
// 129, 104, 79) and, at odd indexes, a pale form of saturation 1/3; 250..255 a grey ramp.
// 0 (ByBlock) reads as white, as 256 (ByLayer) does.
constexpr Adesk::UInt32 kAciPalette[256] = {
    0xFFFFFFu, 0xFF0000u, 0xFFFF00u, 0x00FF00u, // 0
    0x00FFFFu, 0x0000FFu, 0xFF00FFu, 0xFFFFFFu, // 4
    0x808080u, 0xC0C0C0u, 0xFF0000u, 0xFFAAAAu, // 8
    0xBD0000u, 0xBD7E7Eu, 0x810000u, 0x815656u, // 12
    0x680000u, 0x684545u, 0x4F0000u, 0x4F3434u, // 16
    0xFF3F00u, 0xFFBFAAu, 0xBD2F00u, 0xBD8D7Eu, // 20
    0x812000u, 0x816056u, 0x681A00u, 0x684E45u, // 24
    0x4F1300u, 0x4F3B34u, 0xFF7F00u, 0xFFD4AAu, // 28
    0xBD5E00u, 0xBD9D7Eu, 0x814000u, 0x816B56u, // 32
    0x683400u, 0x685645u, 0x4F2700u, 0x4F4134u, // 36
    0xFFBF00u, 0xFFE9AAu, 0xBD8D00u, 0xBDAD7Eu, // 40
    0x816000u, 0x817656u, 0x684E00u, 0x685F45u, // 44
    0x4F3B00u, 0x4F4834u, 0xFFFF00u, 0xFFFFAAu, // 48
    0xBDBD00u, 0xBDBD7Eu, 0x818100u, 0x818156u, // 52
    0x686800u, 0x686845u, 0x4F4F00u, 0x4F4F34u, // 56
    0xBFFF00u, 0xE9FFAAu, 0x8DBD00u, 0xADBD7Eu, // 60
    0x608100u, 0x768156u, 0x4E6800u, 0x5F6845u, // 64
    0x3B4F00u, 0x484F34u, 0x7FFF00u, 0xD4FFAAu, // 68
    0x5EBD00u, 0x9DBD7Eu, 0x408100u, 0x6B8156u, // 72
    0x346800u, 0x566845u, 0x274F00u, 0x414F34u, // 76
    0x3FFF00u, 0xBFFFAAu, 0x2FBD00u, 0x8DBD7Eu, // 80
    0x208100u, 0x608156u, 0x1A6800u, 0x4E6845u, // 84
    0x134F00u, 0x3B4F34u, 0x00FF00u, 0xAAFFAAu, // 88
    0x00BD00u, 0x7EBD7Eu, 0x008100u, 0x568156u, // 92
    0x006800u, 0x456845u, 0x004F00u, 0x344F34u, // 96
    0x00FF3Fu, 0xAAFFBFu, 0x00BD2Fu, 0x7EBD8Du, // 100
    0x008120u, 0x568160u, 0x00681Au, 0x45684Eu, // 104
    0x004F13u, 0x344F3Bu, 0x00FF7Fu, 0xAAFFD4u, // 108
    0x00BD5Eu, 0x7EBD9Du, 0x008140u, 0x56816Bu, // 112
    0x006834u, 0x456856u, 0x004F27u, 0x344F41u, // 116
    0x00FFBFu, 0xAAFFE9u, 0x00BD8Du, 0x7EBDADu, // 120
    0x008160u, 0x568176u, 0x00684Eu, 0x45685Fu, // 124
    0x004F3Bu, 0x344F48u, 0x00FFFFu, 0xAAFFFFu, // 128
    0x00BDBDu, 0x7EBDBDu, 0x008181u, 0x568181u, // 132
    0x006868u, 0x456868u, 0x004F4Fu, 0x344F4Fu, // 136
    0x00BFFFu, 0xAAE9FFu, 0x008DBDu, 0x7EADBDu, // 140
    0x006081u, 0x567681u, 0x004E68u, 0x455F68u, // 144
    0x003B4Fu, 0x34484Fu, 0x007FFFu, 0xAAD4FFu, // 148
    0x005EBDu, 0x7E9DBDu, 0x004081u, 0x566B81u, // 152
    0x003468u, 0x455668u, 0x00274Fu, 0x34414Fu, // 156
    0x003FFFu, 0xAABFFFu, 0x002FBDu, 0x7E8DBDu, // 160
    0x002081u, 0x566081u, 0x001A68u, 0x454E68u, // 164
    0x00134Fu, 0x343B4Fu, 0x0000FFu, 0xAAAAFFu, // 168
    0x0000BDu, 0x7E7EBDu, 0x000081u, 0x565681u, // 172
    0x000068u, 0x454568u, 0x00004Fu, 0x34344Fu, // 176
    0x3F00FFu, 0xBFAAFFu, 0x2F00BDu, 0x8D7EBDu, // 180
    0x200081u, 0x605681u, 0x1A0068u, 0x4E4568u, // 184
    0x13004Fu, 0x3B344Fu, 0x7F00FFu, 0xD4AAFFu, // 188
    0x5E00BDu, 0x9D7EBDu, 0x400081u, 0x6B5681u, // 192
    0x340068u, 0x564568u, 0x27004Fu, 0x41344Fu, // 196
    0xBF00FFu, 0xE9AAFFu, 0x8D00BDu, 0xAD7EBDu, // 200
    0x600081u, 0x765681u, 0x4E0068u, 0x5F4568u, // 204
    0x3B004Fu, 0x48344Fu, 0xFF00FFu, 0xFFAAFFu, // 208
    0xBD00BDu, 0xBD7EBDu, 0x810081u, 0x815681u, // 212
    0x680068u, 0x684568u, 0x4F004Fu, 0x4F344Fu, // 216
    0xFF00BFu, 0xFFAAE9u, 0xBD008Du, 0xBD7EADu, // 220
    0x810060u, 0x815676u, 0x68004Eu, 0x68455Fu, // 224
    0x4F003Bu, 0x4F3448u, 0xFF007Fu, 0xFFAAD4u, // 228
    0xBD005Eu, 0xBD7E9Du, 0x810040u, 0x81566Bu, // 232
    0x680034u, 0x684556u, 0x4F0027u, 0x4F3441u, // 236
    0xFF003Fu, 0xFFAABFu, 0xBD002Fu, 0xBD7E8Du, // 240
    0x810020u, 0x815660u, 0x68001Au, 0x68454Eu, // 244
    0x4F0013u, 0x4F343Bu, 0x333333u, 0x505050u, // 248
    0x696969u, 0x828282u, 0xBEBEBEu, 0xFFFFFFu, // 252
};

// A range test is enough because the enumerators run without a gap from 0xC0 to 0xC8; a method
// added outside that run would be refused here.
bool isKnownMethod(Adesk::UInt32 method)
{
    return method >= AcCmEntityColor::kByLayer && method <= AcCmEntityColor::kNone;
}

// The mask keeps an oversized value from spilling into the method byte. Example: kByACI with 7
// gives 0xC3000007.
Adesk::UInt32 word(AcCmEntityColor::ColorMethod method, Adesk::UInt32 value)
{
    return (Adesk::UInt32(method) << kMethodShift) | (value & kValueMask);
}

// The packed RGB a colour shows: its own for ByColor, the palette's for an index (ByLayer and
// ByBlock read as white, foreground as ACI 7, an index beyond the palette as white).
Adesk::UInt32 lookUpRGBOf(const AcCmEntityColor& color)
{
    const Adesk::UInt32 value = color.color() & kValueMask;
    switch (color.colorMethod())
    {
    case AcCmEntityColor::kByColor:
        return value;
    case AcCmEntityColor::kByACI:
    case AcCmEntityColor::kByPen:
    case AcCmEntityColor::kLayerOff:
    case AcCmEntityColor::kLayerFrozen:
        // Sixteen bits are tested before eight are used to index, so 300 reads as white instead of
        // wrapping round to entry 44.
        return (value & 0xFFFFu) <= 255 ? kAciPalette[value & 0xFFu] : kAciPalette[0];
    case AcCmEntityColor::kForeground:
        return kAciPalette[AcCmEntityColor::kACIforeground];
    default:
        return kAciPalette[0];
    }
}
} // namespace

AcCmEntityColor::AcCmEntityColor() : m_rgbm(word(kByLayer, 0)) {}

// The word starts as ByLayer because setColorMethod reads the present colour, and leaves it alone
// when the method is unknown. So kByColor gives white (0xC2FFFFFF) and kByACI gives index 7.
AcCmEntityColor::AcCmEntityColor(ColorMethod method) : m_rgbm(word(kByLayer, 0))
{
    setColorMethod(method);
}

AcCmEntityColor::AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
    : m_rgbm(word(kByColor, (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue))
{
}

AcCmEntityColor::ColorMethod AcCmEntityColor::colorMethod() const
{
    return static_cast<ColorMethod>(m_rgbm >> kMethodShift);
}

Acad::ErrorStatus AcCmEntityColor::setColorMethod(ColorMethod method)
{
    // An enum parameter can still hold a cast integer outside the enumerators; such a value leaves
    // the colour unchanged.
    if (!isKnownMethod(Adesk::UInt32(method)))
        return Acad::eInvalidInput;
    switch (method)
    {
    case kByColor:
        // The argument is worked out from the old word before the assignment. ACI 1 thus becomes
        // 0xC2FF0000, and a colour already ByColor stays as it was.
        m_rgbm = word(kByColor, lookUpRGBOf(*this));
        break;
    case kByACI:
    {
        // Keep the present colour as near as an ACI can.
        const Adesk::Int16 index = colorIndex();
        // Inherited and none colours read as 0, 256 or 257, which are no real palette entries, so
        // they become 7. An RGB of 250, 0, 0 becomes 1, whose red is only 5 away.
        m_rgbm =
            word(kByACI, Adesk::UInt32(index >= 1 && index <= 255 ? index : Adesk::Int16(kACIforeground)));
        break;
    }
    case kByPen:
        // The earlier value is dropped, so a pen index has to be set after the method, not before.
        m_rgbm = word(kByPen, 0);
        break;
    default:
        // The value is cleared here too: a ByACI 3 switched to kLayerOff then reads index 0 and
        // shows white.
        m_rgbm = word(method, 0);
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColor(Adesk::UInt32 color)
{
    const Adesk::UInt32 method = color >> kMethodShift;
    if (!isKnownMethod(method))
        return Acad::eInvalidInput;
    // 0 and 256 pass as ByACI values and are stored as such, not turned into ByBlock or ByLayer;
    // isByBlock and isByLayer allow for this.
    if (method == kByACI && (color & kValueMask) > kACIbyLayer)
        return Acad::eInvalidInput;
    m_rgbm = color;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmEntityColor::setColorIndex(Adesk::Int16 index)
{
    // The two inherited indexes become methods of their own, so 256 is stored as 0xC0000000, a
    // different word from the ByACI 256 that setColor accepts, and the two compare unequal.
    if (index == kACIbyBlock)
        m_rgbm = word(kByBlock, 0);
    else if (index == kACIbyLayer)
        m_rgbm = word(kByLayer, 0);
    else if (index >= 1 && index <= kACImaximum)
        m_rgbm = word(kByACI, Adesk::UInt32(index));
    else
        return Acad::eInvalidInput;
    return Acad::eOk;
}

Adesk::Int16 AcCmEntityColor::colorIndex() const
{
    switch (colorMethod())
    {
    case kByLayer:
        return kACIbyLayer;
    case kByBlock:
        return kACIbyBlock;
    case kByColor:
        // This does not recurse: the components come from lookUpRGBOf, which returns a ByColor
        // value directly and never asks for an index.
        return lookUpACI(red(), green(), blue());
    case kForeground:
        return kACIforeground;
    case kNone:
        return kACInone;
    default: // ByACI, ByPen, LayerOff, LayerFrozen carry an index
        return static_cast<Adesk::Int16>(m_rgbm & 0xFFFFu);
    }
}

Acad::ErrorStatus AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    m_rgbm = word(kByColor, (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue);
    return Acad::eOk;
}

Adesk::UInt8 AcCmEntityColor::red() const
{
    // The cast keeps the low eight bits after the shift, so 0x00BD7E7E gives 0xBD.
    return static_cast<Adesk::UInt8>(lookUpRGBOf(*this) >> 16);
}

Adesk::UInt8 AcCmEntityColor::green() const
{
    return static_cast<Adesk::UInt8>(lookUpRGBOf(*this) >> 8);
}

Adesk::UInt8 AcCmEntityColor::blue() const
{
    return static_cast<Adesk::UInt8>(lookUpRGBOf(*this));
}

Acad::ErrorStatus AcCmEntityColor::setPenIndex(Adesk::UInt16 index)
{
    // The full 16-bit range is accepted, though lookUpRGBOf shows pens above 255 as white.
    m_rgbm = word(kByPen, index);
    return Acad::eOk;
}

Adesk::UInt16 AcCmEntityColor::penIndex() const
{
    // The method is not checked, so a ByACI 3 also answers 3, and for ByColor these bits are green
    // and blue.
    return static_cast<Adesk::UInt16>(m_rgbm & 0xFFFFu);
}

bool AcCmEntityColor::isByLayer() const
{
    const ColorMethod method = colorMethod();
    return method == kByLayer || (method == kByACI && (m_rgbm & kValueMask) == kACIbyLayer);
}

bool AcCmEntityColor::isByBlock() const
{
    const ColorMethod method = colorMethod();
    return method == kByBlock || (method == kByACI && (m_rgbm & kValueMask) == kACIbyBlock);
}

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt8 colorIndex)
{
    return kAciPalette[colorIndex];
}

Adesk::UInt8 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    // Nearest by squared RGB distance; the lowest index wins a tie (7 before 255 for white).
    int best = 1;
    // A negative distance marks that nothing has been compared yet, so the first entry is always
    // taken.
    long bestDistance = -1;
    // Entry 0 is left out because index 0 means ByBlock, not a colour of its own.
    for (int index = 1; index <= 255; ++index)
    {
        const Adesk::UInt32 rgb = kAciPalette[index];
        // The differences are signed and may be negative; the largest sum of squares, 3 * 255 *
        // 255 = 195075, fits a long easily.
        const long dr = long((rgb >> 16) & 0xFF) - red;
        const long dg = long((rgb >> 8) & 0xFF) - green;
        const long db = long(rgb & 0xFF) - blue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = index;
            bestDistance = distance;
            // Nothing can beat an exact match, so 128, 128, 128 stops at index 8.
            if (distance == 0)
                break;
        }
    }
    return static_cast<Adesk::UInt8>(best);
}
