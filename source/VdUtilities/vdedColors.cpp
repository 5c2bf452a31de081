#include "vdedColors.h"

#include "VdBsLayersListCtrl.h"

#include "mfc/CString.h"
#include "win/WinCrt.h"

namespace
{
// The standard names by index: 0 ByBlock, 1..7 the ACI colours red..white, 8 ByLayer.
const wchar_t* const kColorNamesEnglish[9] = {L"BYBLOCK", L"red",     L"yellow", L"green",  L"cyan",
                                              L"blue",    L"magenta", L"white",  L"BYLAYER"};
const wchar_t* const kColorNamesRussian[9] = {L"ПОБЛОКУ", L"красный",    L"желтый", L"зеленый", L"голубой",
                                              L"синий",   L"фиолетовый", L"белый",  L"ПОСЛОЮ"};

// Splits "book|colour" at its first bar; false when there is none.
bool vdedSplitBookColor(const CString& text, CString& book, CString& name)
{
    const int bar = text.Find(L'|');
    if (bar < 0)
        return false;
    book = text.Left(bar);
    name = text.Mid(bar + 1);
    return true;
}

// Appends the records to the chain: a new list that splices the chain in first (the list then
// owns it).
template <class... Records> resbuf* vdedAppendRecords(resbuf* chain, Records... records)
{
    return chain != nullptr ? acutBuildList(RTRESBUF, chain, records..., 0) : acutBuildList(records..., 0);
}
} // namespace

extern "C" VD_UTILITIES_API AcCmColor vdedStringToColor(const CString& text)
{
    CString name(text);
    const wchar_t* localized[9] = {};
    accmGetLocalizedColorNames(localized);
    int index = 0;
    for (; index < 9; ++index)
    {
        if ((localized[index] != nullptr && name.CompareNoCase(localized[index]) == 0) ||
            name.CompareNoCase(kColorNamesRussian[index]) == 0 ||
            name.CompareNoCase(kColorNamesEnglish[index]) == 0)
            break;
    }
    if (index == 8)
        name = L"256";
    else if (index < 8)
        name.Format(L"%d", index);

    AcCmColor color;
    if (_wtoi(name) == 257)
    {
        color.setColorIndex(0);
        return color;
    }
    if (accmGetColorFromACIName(color, name) == Acad::eOk)
        return color;
    if (accmGetColorFromRGBName(color, name) == Acad::eOk)
        return color;
    CString book;
    CString colorName;
    if (vdedSplitBookColor(name, book, colorName) &&
        accmGetColorFromColorBookName(color, book, colorName) == Acad::eOk)
        return color;
    color.setColorIndex(256); // ByLayer
    return color;
}

// The base module's pick lists write colours by the same rule: "book|colour" for a colour of a
// colour book, else the colour's display name.
extern "C" VD_UTILITIES_API CString vdedColorToString(AcCmColor color)
{
    return VdBsLayersListCtrl::ColorToString(color);
}

extern "C" VD_UTILITIES_API resbuf* vdedResbufByTrueColor(AcCmColor color, resbuf* chain)
{
    const CString text = vdedColorToString(color);
    AcCmColor parsed;
    if (accmGetColorFromRGBName(parsed, text) == Acad::eOk)
        chain = vdedAppendRecords(chain, 420, static_cast<int>(parsed.color() & 0xFFFFFFu));
    CString book;
    CString colorName;
    if (vdedSplitBookColor(text, book, colorName) &&
        accmGetColorFromColorBookName(parsed, book, colorName) == Acad::eOk)
    {
        CString key(book);
        key += L"$";
        key += colorName;
        chain = vdedAppendRecords(chain, 430, static_cast<const wchar_t*>(key));
    }
    if (accmGetColorFromACIName(parsed, text) == Acad::eOk)
    {
        // This ACI colour and no true colour over it.
        chain = vdedAppendRecords(chain, 62, static_cast<int>(parsed.colorIndex()), -4, L"<NOT", -4, L"*",
                                  420, 0, -4, L"NOT>");
    }
    return chain;
}

extern "C" VD_UTILITIES_API AcCmColor vdutConvertColorIndex(int index)
{
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(index));
    return color;
}
