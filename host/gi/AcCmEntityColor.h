#pragma once
// An entity's colour as one 32-bit word: the colour method in the high byte and its value
// below. ByLayer and ByBlock carry no value (their index reads 256 and 0); ByACI carries the
// ACI index (1..255, 7 = white/black, 256 and 0 included for the inherited ones); ByColor
// carries 8-bit red, green and blue (0x00RRGGBB); ByPen a pen index; Foreground and None
// nothing.

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcCmEntityColor
{
public:
    enum ColorMethod
    {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kLayerOff = 0xC6,
        kLayerFrozen = 0xC7,
        kNone = 0xC8
    };
    enum ACIcolorMethod
    {
        kACIbyBlock = 0,
        kACIRed = 1,
        kACIYellow = 2,
        kACIGreen = 3,
        kACICyan = 4,
        kACIBlue = 5,
        kACIMagenta = 6,
        kACIforeground = 7,
        kACIbyLayer = 256,
        kACIclear = 0,
        kACIstandard = 7,
        kACImaximum = 255,
        kACInone = 257,
        kACIminimum = -255
    };

    AcCmEntityColor(); // ByLayer
    explicit AcCmEntityColor(ColorMethod method);
    AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

    ColorMethod colorMethod() const;
    Acad::ErrorStatus setColorMethod(ColorMethod method);
    // The whole word (method and value) and its setter (eInvalidInput for an unknown method).
    Adesk::UInt32 color() const { return m_rgbm; }
    Acad::ErrorStatus setColor(Adesk::UInt32 color);
    // ACI index: 0 ByBlock, 256 ByLayer, 1..255 ByACI; eInvalidInput otherwise.
    Acad::ErrorStatus setColorIndex(Adesk::Int16 index);
    Adesk::Int16 colorIndex() const; // ACI of any method (ByColor: the nearest ACI)
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const; // of any method (ACI: from the palette)
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;
    Acad::ErrorStatus setPenIndex(Adesk::UInt16 index);
    Adesk::UInt16 penIndex() const;

    bool isByColor() const { return colorMethod() == kByColor; }
    bool isByLayer() const; // ByLayer, or ByACI 256
    bool isByBlock() const; // ByBlock, or ByACI 0
    bool isByACI() const { return colorMethod() == kByACI; }
    bool isByPen() const { return colorMethod() == kByPen; }
    bool isForeground() const { return colorMethod() == kForeground; }
    bool isNone() const { return colorMethod() == kNone; }

    bool operator==(const AcCmEntityColor& other) const { return m_rgbm == other.m_rgbm; }
    bool operator!=(const AcCmEntityColor& other) const { return m_rgbm != other.m_rgbm; }

    // The standard ACI palette: packed 0x00RRGGBB of an index (0 and 256 give white), and the
    // index (1..255) whose colour is nearest an RGB colour.
    static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
    static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

private:
    Adesk::UInt32 m_rgbm;
};
