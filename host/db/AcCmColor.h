#pragma once
// A colour as stored in drawings: an entity colour plus an optional colour book name and
// colour name ("Book$Name" in DXF group 430). Default: ByLayer.

#include "gi/AcCmEntityColor.h"

#include <string>

class AcDbDwgFiler;
class AcDbDxfFiler;

class AcCmColor
{
public:
    AcCmColor() = default; // ByLayer

    AcCmEntityColor::ColorMethod colorMethod() const { return m_color.colorMethod(); }
    Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method);
    Adesk::UInt32 color() const { return m_color.color(); }
    Acad::ErrorStatus setColor(Adesk::UInt32 color);
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const { return m_color.red(); }
    Adesk::UInt8 green() const { return m_color.green(); }
    Adesk::UInt8 blue() const { return m_color.blue(); }
    bool isByColor() const { return m_color.isByColor(); }
    bool isByLayer() const { return m_color.isByLayer(); }
    bool isByBlock() const { return m_color.isByBlock(); }
    bool isByACI() const { return m_color.isByACI(); }
    bool isForeground() const { return m_color.isForeground(); }
    bool isNone() const { return m_color.isNone(); }

    // Names: a colour name needs a true colour (eNotApplicable otherwise); an empty book
    // with a name is allowed (a named RGB colour).
    Acad::ErrorStatus setNames(const ACHAR* colorName, const ACHAR* bookName = nullptr);
    const ACHAR* colorName() const; // null when none
    const ACHAR* bookName() const;  // null when none
    bool hasColorName() const { return !m_colorName.empty(); }
    bool hasBookName() const { return !m_bookName.empty(); }
    // "BYLAYER", "BYBLOCK", the standard names of ACI 1..7 ("red" ... "white"), the number of
    // another ACI ("8".."255"), "R,G,B" for an unnamed true colour, the colour name for a
    // named one. Each is accepted back by the accmGetColorFrom* functions. The caller frees
    // the text with acutDelString.
    ACHAR* colorNameForDisplay() const;

    AcCmEntityColor entityColor() const { return m_color; }
    // The text for a colour's book and name in DXF group 430 ("Book$Name"), empty when none.
    std::wstring getDictionaryKey() const;
    Acad::ErrorStatus setNamesFromDictionaryKey(const ACHAR* key);

    bool operator==(const AcCmColor& other) const;
    bool operator!=(const AcCmColor& other) const { return !(*this == other); }

    Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
    Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
    // Groups 62 (ACI), 420 (true colour, RGB in 24 bits), 430 (book$name) at the codes given.
    Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer, int groupCodeOffset = 0) const;

private:
    AcCmEntityColor m_color;
    std::wstring m_colorName;
    std::wstring m_bookName;
};

// Colour names as the colour commands take them. ACI: "1".."255", "0" = ByBlock, "256" =
// ByLayer, "BYLAYER"/"BYBLOCK" and the seven standard names (red ... white) in any case.
// RGB: "R,G,B" with each 0..255 (blanks allowed, an optional "RGB:" prefix). Colour book:
// a colour of a book the host knows (the books shipped in the host's resources), found by
// book and colour name in any case. Each answers eOk and sets color, or eInvalidInput
// leaving it unchanged.
Acad::ErrorStatus accmGetColorFromACIName(AcCmColor& color, const ACHAR* name);
Acad::ErrorStatus accmGetColorFromRGBName(AcCmColor& color, const ACHAR* name);
Acad::ErrorStatus accmGetColorFromColorBookName(AcCmColor& color, const ACHAR* bookName,
                                                const ACHAR* colorName);
// The host's names of ByBlock (0), ACI 1..7 (1..7: "red" ... "white") and ByLayer (8).
void accmGetLocalizedColorNames(const ACHAR* colorNames[9]);
