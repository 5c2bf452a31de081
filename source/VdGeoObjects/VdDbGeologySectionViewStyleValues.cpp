// The values that a geological section view style offers to the tokens of its texts: the view's
// name, scales and ranges for the title and the axis titles, and the value of the tick being
// labelled for the tick texts. They are read from layout_data, filled while a view is drawn.

#include "VdDbGeologySectionViewStyle.h"

#include "VdDbGeologySectionView.h"
#include "VdStFeatureData.h"
#include "VdStValue.h"
#include "vdgoFunctions.h"
#include "vdstValueFunctions.h"

#include "mfc/COleVariant.h"

#include <climits>
#include <cmath>

namespace vdDbGeologySectionViewStyleValues
{
const wchar_t* const kName = L"Название";
const wchar_t* const kScaleHorizontal = L"Масштаб горизонтальный";
const wchar_t* const kScaleVertical = L"Масштаб вертикальный грунтов";
const wchar_t* const kStationRange = L"Диапазон пикетов";
const wchar_t* const kStartStation = L"Начальный пикет";
const wchar_t* const kEndStation = L"Конечный пикет";
const wchar_t* const kElevationRange = L"Диапазон отметок";
const wchar_t* const kLowElevation = L"Нижняя отметка";
const wchar_t* const kHighElevation = L"Верхняя отметка";
const wchar_t* const kStationValue = L"Значение пикета";
const wchar_t* const kAbscissaValue = L"Значение по оси абсцисс";
const wchar_t* const kElevationValue = L"Значение отметки";
const wchar_t* const kOrdinateValue = L"Значение по оси ординат";

void appendValue(VdStFeatureData& data, VdSt::ValueType type, const wchar_t* name)
{
    if (VdStValue* value = vdstDefaultValue(type, name, nullptr); value != nullptr)
        data.valueAppend(value, 1);
}

// The scale as the whole number n of "1 : n": 1000 / scale truncated toward zero. None for a
// scale of 0 or one that is not finite (a view read from elsewhere may hold one), nor when the
// quotient is beyond an int.
bool scaleNumber(double scale, LONG& number)
{
    if (scale == 0.0 || !std::isfinite(scale))
        return false;
    const double quotient = std::trunc(1000.0 / scale);
    if (!(quotient <= static_cast<double>(INT_MAX) && quotient >= static_cast<double>(INT_MIN)))
        return false;
    number = static_cast<LONG>(quotient);
    return true;
}

// Empties the feature data and gives it the style's value callback.
void connect(VdStFeatureData& data)
{
    data.removeAll();
    data.setFeatureGetValueFunc(&VdDbGeologySectionViewStyle::layout_FeatureGetValue);
}

// The six ranges of the view, which the title and the axis titles offer alike.
void appendRanges(VdStFeatureData& data)
{
    appendValue(data, VdSt::kValueDistance, kStationRange);
    appendValue(data, VdSt::kValueStation, kStartStation);
    appendValue(data, VdSt::kValueStation, kEndStation);
    appendValue(data, VdSt::kValueElevation, kElevationRange);
    appendValue(data, VdSt::kValueElevation, kLowElevation);
    appendValue(data, VdSt::kValueElevation, kHighElevation);
}
} // namespace vdDbGeologySectionViewStyleValues

void VdDbGeologySectionViewStyle::connectToTitleData(VdStFeatureData& data)
{
    using namespace vdDbGeologySectionViewStyleValues;
    connect(data);
    appendValue(data, VdSt::kValueString, kName);
    appendValue(data, VdSt::kValueInteger, kScaleHorizontal);
    appendValue(data, VdSt::kValueInteger, kScaleVertical);
    appendRanges(data);
}

void VdDbGeologySectionViewStyle::connectToAxeTitleData(VdStFeatureData& data)
{
    using namespace vdDbGeologySectionViewStyleValues;
    connect(data);
    appendRanges(data);
}

void VdDbGeologySectionViewStyle::connectToTickHorizontalData(VdStFeatureData& data)
{
    using namespace vdDbGeologySectionViewStyleValues;
    connect(data);
    appendValue(data, VdSt::kValueStation, kStationValue);
    appendValue(data, VdSt::kValueDouble, kAbscissaValue);
}

void VdDbGeologySectionViewStyle::connectToTickVerticalData(VdStFeatureData& data)
{
    using namespace vdDbGeologySectionViewStyleValues;
    connect(data);
    appendValue(data, VdSt::kValueElevation, kElevationValue);
    appendValue(data, VdSt::kValueDouble, kOrdinateValue);
}

// Stations answer as the text of the drawing's station format (with its unit), every other
// value as a number.
int VdDbGeologySectionViewStyle::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                        const VdStValue* /*format*/)
{
    using namespace vdDbGeologySectionViewStyleValues;
    const LayoutData& d = layout_data;
    // The tick values need no view.
    if (name == kStationValue)
    {
        value = COleVariant(vdgoStationToString(d.value, 1));
        return 1;
    }
    if (name == kElevationValue)
    {
        value = COleVariant(d.value);
        return 1;
    }
    if (name == kAbscissaValue || name == kOrdinateValue)
    {
        value = COleVariant(d.axisValue);
        return 1;
    }
    const bool viewValue = name == kName || name == kScaleHorizontal || name == kScaleVertical ||
                           name == kStationRange || name == kStartStation || name == kEndStation ||
                           name == kElevationRange || name == kLowElevation || name == kHighElevation;
    if (!viewValue)
        return 1;
    const VdDbGeologySectionView* view = d.view;
    if (view == nullptr)
        return 0;
    if (name == kName)
        value = COleVariant(view->name());
    else if (name == kScaleHorizontal || name == kScaleVertical)
    {
        LONG number = 0;
        if (!scaleNumber(name == kScaleHorizontal ? view->scaleHorizontal() : view->scaleVertical(), number))
            return 0;
        value = COleVariant(number);
    }
    else if (name == kStationRange)
        value = COleVariant(view->endStation() - view->startStation());
    else if (name == kStartStation)
        value = COleVariant(vdgoStationToString(view->startStation(), 1));
    else if (name == kEndStation)
        value = COleVariant(vdgoStationToString(view->endStation(), 1));
    else if (name == kElevationRange)
        value = COleVariant(view->endElevation() - view->startElevation());
    else if (name == kLowElevation)
        value = COleVariant(view->startElevation());
    else
        value = COleVariant(view->endElevation());
    return 1;
}
