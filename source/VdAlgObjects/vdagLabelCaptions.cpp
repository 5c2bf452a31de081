/*
 * Derives the value kind of a label caption from its wording and fills a style's feature data with
 * default values and anchors. Registration asks for the kind of each caption in turn, so the
 * wording alone decides how a value is formatted. The tests run from top to bottom and the first
 * match wins, which makes their order part of the rule.
 */
#include "vdagLabelCaptions.h"

#include "VdStFeatureData.h"
#include "vdstValueFunctions.h"

#include <string_view>

namespace vdagLabelCaptions
{
bool endsWith(std::wstring_view text, std::wstring_view tail)
{
    // The size test must come first, since the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
bool startsWith(std::wstring_view text, std::wstring_view head)
{
    // substr stops at the end of the text, so a shorter text simply compares unequal.
    return text.substr(0, head.size()) == head;
}
} // namespace vdagLabelCaptions

VdSt::ValueType vdagLabelCaptionType(const wchar_t* caption)
{
    using namespace vdagLabelCaptions;
    // The caption must not be null, because the view reads up to its terminator.
    const std::wstring_view c(caption);
    if (c.compare(L"Значение пикета") == 0 || endsWith(c, L"Пикет"))
        return VdSt::kValueStation;
    if (endsWith(c, L"Восток") || endsWith(c, L"Север"))
        return VdSt::kValueCoordinate;
    // The first letter is left out so that the word matches with a capital or a small initial.
    if (c.find(L"аправление") != std::wstring_view::npos || endsWith(c, L"Перпендикуляр"))
        return VdSt::kValueDirection;
    if (endsWith(c, L"Угол поворота") || endsWith(c, L"Угол кривой"))
        return VdSt::kValueAngle;
    if (endsWith(c, L"Кривизна"))
        return VdSt::kValueDouble;
    // These exact captions must be tested before the "Номер " prefix below, which would otherwise
    // turn "Номер километра" into a string.
    if (c.compare(L"Номер километра") == 0 || c.compare(L"Номер пикета начала") == 0 || c.compare(L"Номер пикета конца") == 0 || c.compare(L"ВУ - Номер") == 0)
        return VdSt::kValueInteger;
    if (startsWith(c, L"Номер ") || c.find(L"Название") != std::wstring_view::npos ||
        c.find(L"Описание") != std::wstring_view::npos)
        return VdSt::kValueString;
    if (startsWith(c, L"Отметка") || startsWith(c, L"Разность отметок"))
        return VdSt::kValueElevation;
    if (startsWith(c, L"Уклон") || c.compare(L"Входной уклон") == 0 || c.compare(L"Выходной уклон") == 0 || c.compare(L"Разность уклонов") == 0 ||
        endsWith(c, L"Уклон для тангенса"))
        return VdSt::kValueGrade;
    // Captions that match nothing above, such as "Длина" or "Радиус", count as distances.
    return VdSt::kValueDistance;
}

void vdagLabelRegister(VdStFeatureData& data, const wchar_t* const* captions, std::size_t captionCount,
                       const VdAgAnchorCaption* anchors, std::size_t anchorCount)
{
    for (std::size_t i = 0; i < captionCount; ++i)
        data.valueAppend(vdstDefaultValue(vdagLabelCaptionType(captions[i]), captions[i], nullptr), 1);
    for (std::size_t i = 0; i < anchorCount; ++i)
        data.locationAppend(CString(anchors[i].caption), anchors[i].number);
}
