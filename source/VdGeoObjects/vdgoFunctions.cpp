#include "vdgoFunctions.h"

#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdGeoObjectsModule.h"
#include "VdGoObjectsApp.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstDrawFunctions.h"
#include "vdstValueFunctions.h"

#include "db/AcDbObjectPointer.h"

#include <cstddef>
#include <utility>

namespace vdgoFunctions
{
const wchar_t* const kBoreholeTypes[] = {
    L"Дудка",
    L"Закопушка",
    L"Колодец",
    L"Расчистка",
    L"Скважина безводная",
    L"Скважина без опробования водоносного горизонта",
    L"Скважина водопоглощающая",
    L"Скважина гидрогеологическая",
    L"Скважина карротажная",
    L"Скважина разведочная",
    L"Скважина техническая",
    L"Шахта",
    L"Штольня",
    L"Шурф",
    L"Пикет закрепленный магнитного профиля",
    L"Пикет закрепленный сейсмического профиля",
    L"Пикет закрепленный электропрофиля",
    L"Точка динамического зондирования",
    L"Точка статического зондирования",
    L"Точка вертикального электрического зондирования",
    L"Точка кругового вертикального электрического зондирования",
    L"Точка испытания грунтов вращательным срезом",
    L"Точка испытания грунтов на срез",
    L"Точка испытания грунтов прессиометром",
    L"Точка испытания грунтов статическими нагрузками",
    L"Точка наблюдения за режимом подземных вод в скважине",
    L"Точка наблюдения за режимом подземных вод в шурфе",
    L"Точка расходометрических исследований в скважине",
    L"Точка нагнетания на опытном участке",
    L"Точка опытного нагнетания в одиночную горную выработку",
    L"Точка откачки на опытном участке",
    L"Точка опытной откачки из одиночной горной выработки",
    L"Точка отбора образцов грунтов с нарушенной структурой",
    L"Точка отбора образцов грунтов с ненарушенной структурой",
    L"Точка отбора пробы воды",
    L"Пост водомерный",
    L"Точка забивания опытной сваи",
    L"Точка опытной цементации",
};
const wchar_t* const kConsistencyTypes[] = {
    L"Твердая (маловлажная)",      L"Полутвердая",     L"Тугопластичная",
    L"Пластичная (влажная)",       L"Мягкопластичная", L"Текучепластичная",
    L"Текучая (насыщенная водой)",
};
const wchar_t* const kProbeTypes[] = {
    L"Пробы грунта с нарушенной структурой",
    L"Пробы грунта с ненарушенной структурой",
    L"Пробы воды",
};
constexpr const wchar_t* kUnknown = L"Неизвестно";

int g_reactorActive = 1;
int g_sectionReactorActive = 1;

template <std::size_t N> CString captionOf(const wchar_t* const (&captions)[N], int code)
{
    return code >= 0 && static_cast<std::size_t>(code) < N ? CString(captions[code]) : CString(kUnknown);
}

// Codes first to last with their captions, then the exchange sort by caption ignoring case
// (the list is a few dozen entries long).
template <std::size_t N>
void sortedNames(const wchar_t* const (&captions)[N], int first, AcArray<CString>& names, AcArray<int>& codes)
{
    names.setLogicalLength(0);
    codes.setLogicalLength(0);
    for (int code = first; code < static_cast<int>(N); ++code)
    {
        names.append(captionOf(captions, code));
        codes.append(code);
    }
    for (int i = 0; i + 1 < names.length(); ++i)
        for (int j = i + 1; j < names.length(); ++j)
            if (names[i].CompareNoCase(names[j]) > 0)
            {
                std::swap(names[i], names[j]);
                std::swap(codes[i], codes[j]);
            }
}

// Hands the object of the class to `take`; false when it does not open.
template <class Class, class Take> bool colorOf(const AcDbObjectId& id, Take take)
{
    AcDbObjectPointer<Class> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return false;
    take(*object.object());
    return true;
}
} // namespace vdgoFunctions

CString vdgoBoreholeTypeString(int type)
{
    return vdgoFunctions::captionOf(vdgoFunctions::kBoreholeTypes, type);
}

CString vdgoConsistencyTypeString(int type)
{
    return vdgoFunctions::captionOf(vdgoFunctions::kConsistencyTypes, type);
}

CString vdgoProbeTypeString(int type)
{
    return vdgoFunctions::captionOf(vdgoFunctions::kProbeTypes, type);
}

void vdgoGetBoreholeTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes)
{
    vdgoFunctions::sortedNames(vdgoFunctions::kBoreholeTypes, -1, names, codes);
}

void vdgoGetConsistencyTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes)
{
    vdgoFunctions::sortedNames(vdgoFunctions::kConsistencyTypes, -1, names, codes);
}

void vdgoGetProbeTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes)
{
    vdgoFunctions::sortedNames(vdgoFunctions::kProbeTypes, 0, names, codes);
}

int vdgoGetElementColors(const VdDbGeologyElement* element, AcCmColor& mainColor, AcCmColor& includeColor,
                         AcCmColor& fillColor, AcGiWorldDraw* context)
{
    using vdgoFunctions::colorOf;
    if (element == nullptr)
        return 0;
    AcDbObjectPointer<VdDbGeologyElementStyle> style(element->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return 0;
    switch (style->color2dBackground())
    {
    case VdDbGeologyElementStyle::kColorElement:
        fillColor = element->color();
        break;
    case VdDbGeologyElementStyle::kColorGeoindex:
        colorOf<VdDbGeologyClassGeoindex>(element->geoindex(), [&](const VdDbGeologyClassGeoindex& index)
                                          { fillColor = index.color(); });
        break;
    case VdDbGeologyElementStyle::kColorGroundMain:
        colorOf<VdDbGeologyClassGround>(element->groundMain(), [&](const VdDbGeologyClassGround& ground)
                                        { fillColor = ground.colorMain(); });
        break;
    case VdDbGeologyElementStyle::kColorGroundInclude:
        colorOf<VdDbGeologyClassGround>(element->groundInclude(), [&](const VdDbGeologyClassGround& ground)
                                        { fillColor = ground.colorInclude(); });
        break;
    case VdDbGeologyElementStyle::kColorBackground:
        fillColor = vdstBackgroundColor(context);
        break;
    default:
        break;
    }
    switch (style->color2dHatch())
    {
    case VdDbGeologyElementStyle::kColorElement:
        mainColor = element->color();
        includeColor = element->color();
        break;
    case VdDbGeologyElementStyle::kColorGeoindex:
        colorOf<VdDbGeologyClassGeoindex>(element->geoindex(),
                                          [&](const VdDbGeologyClassGeoindex& index)
                                          {
                                              mainColor = index.color();
                                              includeColor = index.color();
                                          });
        break;
    case VdDbGeologyElementStyle::kColorGroundBoth:
        colorOf<VdDbGeologyClassGround>(element->groundMain(), [&](const VdDbGeologyClassGround& ground)
                                        { mainColor = ground.colorMain(); });
        colorOf<VdDbGeologyClassGround>(element->groundInclude(), [&](const VdDbGeologyClassGround& ground)
                                        { includeColor = ground.colorInclude(); });
        break;
    case VdDbGeologyElementStyle::kColorWhite:
        mainColor.setColorIndex(7);
        includeColor.setColorIndex(7);
        break;
    default:
        break;
    }
    return 1;
}

namespace vdgoFunctions
{
// The value in the kind's default format: prompt form with the flag, else display form.
CString valueText(VdSt::ValueType type, double value, int flag)
{
    VdStValue* format = vdstDefaultValue(type, L"", nullptr);
    if (format == nullptr)
        return CString();
    const VdStValueDouble* measured = format->asDouble();
    const CString text = measured != nullptr && flag != 0 ? measured->valueToPrompt(value) : format->valueString(value);
    delete format;
    return text;
}
} // namespace vdgoFunctions

CString vdgoCoordinateToString(double value, int flag)
{
    return vdgoFunctions::valueText(VdSt::kValueCoordinate, value, flag);
}

CString vdgoDistanceToString(double value, int flag)
{
    return vdgoFunctions::valueText(VdSt::kValueDistance, value, flag);
}

CString vdgoElevationToString(double value, int flag)
{
    return vdgoFunctions::valueText(VdSt::kValueElevation, value, flag);
}

void vdgoSetRactorActive(int active)
{
    vdgoFunctions::g_reactorActive = active;
}

void vdgoSetSectionRactorActive(int active)
{
    vdgoFunctions::g_sectionReactorActive = active;
}

int vdgoIsRactorActive()
{
    return vdgoFunctions::g_reactorActive;
}

int vdgoIsSectionRactorActive()
{
    return vdgoFunctions::g_sectionReactorActive;
}

void vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(VdGoSampleLineProfileFunc func)
{
    if (VdGoObjectsApp* app = vdgoModuleApp())
        app->sampleLineProfileFunc = func;
}
