/*
 * Turns geology codes, element colours and measured values into what the user sees, and parses
 * typed text back into numbers. Kind names come from fixed tables indexed by code, while measured
 * values pass through a few templates that fetch a format from a drawing's geology settings on
 * each call, so the exported functions mostly just pick a value class and its matching kind. The
 * two reactor switches are globals of the module, whereas managers and callbacks live in the
 * application object and depend on it existing.
 */
#include "vdgoFunctions.h"

#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbSettingsGeology.h"
#include "VdGeoObjectsModule.h"
#include "VdGoObjectsApp.h"
#include "VdGoStyleManager.h"
#include "vdstDrawFunctions.h"
#include "vdstNumberText.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include <climits>
#include <cstddef>
#include <utility>

namespace vdgoFunctions
{
// The position of a caption is its code, 0 to 37, so a new caption belongs at the end; inserting
// one in the middle would shift the meaning of every later code.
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
// Codes run along the rows: "Полутвердая" is 1 and "Пластичная (влажная)", which opens the second
// row, is 3.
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
// Caption for any code outside a table, and the text of the -1 entry in the sorted lists.
constexpr const wchar_t* kUnknown = L"Неизвестно";

// Both switches are shared by all drawings; they are not kept per database.
int g_reactorActive = 1;
int g_sectionReactorActive = 1;

// N is deduced from the table, so the upper bound follows when captions are added. The sign is
// tested before the cast to an unsigned type. With the three probe captions, code 2 gives "Пробы
// воды", while 3 and -1 both give the unknown caption.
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
    // Starting at -1 adds an entry for the unknown kind, since captionOf answers that code as
    // well; starting at 0 leaves it out.
    for (int code = first; code < static_cast<int>(N); ++code)
    {
        names.append(captionOf(captions, code));
        codes.append(code);
    }
    for (int i = 0; i + 1 < names.length(); ++i)
        for (int j = i + 1; j < names.length(); ++j)
            if (names[i].CompareNoCase(names[j]) > 0)
            {
                // Name and code move together, so names[i] always belongs to codes[i]. For the
                // probes, codes 0, 1, 2 become 2, 1, 0 after the first pass, because "Пробы воды"
                // sorts before "Пробы грунта", and 2, 0, 1 after the second.
                std::swap(names[i], names[j]);
                std::swap(codes[i], codes[j]);
            }
}

// Hands the object of the class to `take`; false when it does not open.
template <class Class, class Take> bool colorOf(const AcDbObjectId& id, Take take)
{
    // The object stays open for reading only until this function returns, so `take` must copy what
    // it needs and not keep the reference.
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
    // Here -1 is included, so a list filled from this result can also offer the unknown kind.
    vdgoFunctions::sortedNames(vdgoFunctions::kBoreholeTypes, -1, names, codes);
}

void vdgoGetConsistencyTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes)
{
    vdgoFunctions::sortedNames(vdgoFunctions::kConsistencyTypes, -1, names, codes);
}

void vdgoGetProbeTypeNameSorted(AcArray<CString>& names, AcArray<int>& codes)
{
    // Unlike the two lists above, this one starts at 0 and offers no unknown entry.
    vdgoFunctions::sortedNames(vdgoFunctions::kProbeTypes, 0, names, codes);
}

// Resolves fill and hatch independently, each from its own source in the element's style. Colours
// that no source supplies keep the values passed in, so callers should set defaults first. The
// result 1 means that the style was read, not that every colour was found.
int vdgoGetElementColors(const VdDbGeologyElement* element, AcCmColor& mainColor, AcCmColor& includeColor,
                         AcCmColor& fillColor, AcGiWorldDraw* context)
{
    using vdgoFunctions::colorOf;
    if (element == nullptr)
        return 0;
    AcDbObjectPointer<VdDbGeologyElementStyle> style(element->styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return 0;
    // The first switch touches only fillColor; the hatch colours are left to the second.
    switch (style->color2dBackground())
    {
    case VdDbGeologyElementStyle::kColorElement:
        fillColor = element->color();
        break;
    case VdDbGeologyElementStyle::kColorGeoindex:
        // The result of colorOf is ignored on purpose of the fallback: when the geoindex does not
        // open, the lambda never runs and fillColor stays as it was.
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
    // The only source that depends on the drawing context rather than on the element or its
    // classes.
    case VdDbGeologyElementStyle::kColorBackground:
        fillColor = vdstBackgroundColor(context);
        break;
    default:
        break;
    }
    // A hatch has two colours, so the single-colour sources below assign the same colour to both.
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
    // The two grounds are opened separately, so one may succeed without the other: with no include
    // ground, mainColor is still set and includeColor keeps the caller's value.
    case VdDbGeologyElementStyle::kColorGroundBoth:
        colorOf<VdDbGeologyClassGround>(element->groundMain(), [&](const VdDbGeologyClassGround& ground)
                                        { mainColor = ground.colorMain(); });
        colorOf<VdDbGeologyClassGround>(element->groundInclude(), [&](const VdDbGeologyClassGround& ground)
                                        { includeColor = ground.colorInclude(); });
        break;
    case VdDbGeologyElementStyle::kColorWhite:
        // Colour index 7 is the AutoCAD foreground colour, displayed white or black depending on
        // the background.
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
// The value object of the kind in the drawing's geology format; the kind's defaults when the
// drawing has no geology settings or they do not open.
template <class Value> Value settingsValue(VdSt::ValueType type, AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbSettingsGeology> settings(VdGoStyleManager::settings(db), AcDb::kForRead);
    // Falling back to a default-constructed value means that callers always get a usable format
    // and no error to handle.
    if (settings.openStatus() != Acad::eOk)
        return Value();
    return Value(settings->valueFormat(type));
}

// The working database is looked up on every call, so the same number can give different text
// after the user switches drawings or edits the settings. Value and type must name the same kind;
// nothing here checks that they match.
template <class Value> Value workingValue(VdSt::ValueType type)
{
    return settingsValue<Value>(type, acdbHostApplicationServices()->workingDatabase());
}

// Shared body of the text functions below; flag chooses between the two output forms.
template <class Value> CString measuredText(VdSt::ValueType type, double value, int flag)
{
    const Value format = workingValue<Value>(type);
    return flag != 0 ? format.valueToPrompt(value) : format.valueString(value);
}

// Shared body of the parsing functions; the return code is that of promptToValue, passed on
// unchanged.
template <class Value> int measuredRead(VdSt::ValueType type, const CString& text, double& value)
{
    return workingValue<Value>(type).promptToValue(text, value);
}
} // namespace vdgoFunctions

// The application object is asked for at each call and the pointer is not cached, so callers must
// be ready for null before the module has set itself up.
VdGoStyleManager* vdgoStyleManager()
{
    VdGoObjectsApp* app = vdgoModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

VdGoObjectManager* vdgoObjectManager()
{
    VdGoObjectsApp* app = vdgoModuleApp();
    return app != nullptr ? app->objectManager() : nullptr;
}

CString vdgoIntegerToString(int value)
{
    // INT_MIN stands for "no value" here and so cannot be shown as a number.
    if (value == INT_MIN)
        return CString(L".");
    // Calls valueString directly instead of measuredText, as integers take no flag.
    return vdgoFunctions::workingValue<VdStValueInteger>(VdSt::kValueInteger).valueString(value);
}

// The fixed flag 1 selects the prompt form, as there is no parameter to choose with.
CString vdgoDoubleToString(double value)
{
    return vdgoFunctions::measuredText<VdStValueDouble>(VdSt::kValueDouble, value, 1);
}

CString vdgoDistanceToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueDistance>(VdSt::kValueDistance, value, flag);
}

CString vdgoCoordinateToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueCoordinate>(VdSt::kValueCoordinate, value, flag);
}

CString vdgoElevationToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueElevation>(VdSt::kValueElevation, value, flag);
}

CString vdgoAngleToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueAngle>(VdSt::kValueAngle, value, flag);
}

CString vdgoDirectionToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueDirection>(VdSt::kValueDirection, value, flag);
}

CString vdgoAreaToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueArea>(VdSt::kValueArea, value, flag);
}

CString vdgoVolumeToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueVolume>(VdSt::kValueVolume, value, flag);
}

CString vdgoGradeToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValueGrade>(VdSt::kValueGrade, value, flag);
}

CString vdgoPaperToString(double value, int flag)
{
    return vdgoFunctions::measuredText<VdStValuePaper>(VdSt::kValuePaper, value, flag);
}

// The third parameter is left unnamed because it is unused; the format comes from the working
// drawing, as for the other kinds.
CString vdgoStationToString(double value, int flag, const VdStValue* /*station*/)
{
    return vdgoFunctions::measuredText<VdStValueStation>(VdSt::kValueStation, value, flag);
}

// Does not go through measuredRead, so the drawing's settings have no influence on how integers
// are parsed.
int vdgoStringToInteger(const CString& text, int& value)
{
    return vdstStringToInteger(text, value);
}

int vdgoStringToDouble(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueDouble>(VdSt::kValueDouble, text, value);
}

int vdgoStringToDistance(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueDistance>(VdSt::kValueDistance, text, value);
}

int vdgoStringToCoordinate(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueCoordinate>(VdSt::kValueCoordinate, text, value);
}

int vdgoStringToElevation(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueElevation>(VdSt::kValueElevation, text, value);
}

int vdgoStringToAngle(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueAngle>(VdSt::kValueAngle, text, value);
}

int vdgoStringToDirection(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueDirection>(VdSt::kValueDirection, text, value);
}

int vdgoStringToArea(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueArea>(VdSt::kValueArea, text, value);
}

int vdgoStringToVolume(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueVolume>(VdSt::kValueVolume, text, value);
}

int vdgoStringToGrade(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueGrade>(VdSt::kValueGrade, text, value);
}

int vdgoStringToPaper(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValuePaper>(VdSt::kValuePaper, text, value);
}

int vdgoStringToStation(const CString& text, double& value)
{
    return vdgoFunctions::measuredRead<VdStValueStation>(VdSt::kValueStation, text, value);
}

// This and the following functions take the drawing explicitly, so they suit code that handles a
// database other than the working one. Each returns its value object by value, and later changes
// of the settings need a new call.
VdStValueInteger vdgoSettingsValueInteger(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueInteger>(VdSt::kValueInteger, db);
}

VdStValueDouble vdgoSettingsValueDouble(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueDouble>(VdSt::kValueDouble, db);
}

VdStValueDistance vdgoSettingsValueDistance(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueDistance>(VdSt::kValueDistance, db);
}

VdStValueCoordinate vdgoSettingsValueCoordinate(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueCoordinate>(VdSt::kValueCoordinate, db);
}

VdStValueElevation vdgoSettingsValueElevation(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueElevation>(VdSt::kValueElevation, db);
}

VdStValueAngle vdgoSettingsValueAngle(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueAngle>(VdSt::kValueAngle, db);
}

VdStValueDirection vdgoSettingsValueDirection(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueDirection>(VdSt::kValueDirection, db);
}

VdStValueArea vdgoSettingsValueArea(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueArea>(VdSt::kValueArea, db);
}

VdStValueVolume vdgoSettingsValueVolume(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueVolume>(VdSt::kValueVolume, db);
}

VdStValueGrade vdgoSettingsValueGrade(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueGrade>(VdSt::kValueGrade, db);
}

VdStValuePaper vdgoSettingsValuePaper(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValuePaper>(VdSt::kValuePaper, db);
}

VdStValueStation vdgoSettingsValueStation(AcDbDatabase* db)
{
    return vdgoFunctions::settingsValue<VdStValueStation>(VdSt::kValueStation, db);
}

// Stores the value as given and does not count nested calls. Code that mutes the reactor for a
// while should read vdgoIsRactorActive first and put that value back, or it would switch on what
// an outer caller had muted.
void vdgoSetRactorActive(int active)
{
    vdgoFunctions::g_reactorActive = active;
}

// Independent of the switch above: setting one leaves the other as it was.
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

// Without an application object the function is dropped silently, so it must be installed after
// the module is set up. A later call replaces the earlier function, as there is one slot and no
// chain.
void vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(VdGoSampleLineProfileFunc func)
{
    if (VdGoObjectsApp* app = vdgoModuleApp())
        app->sampleLineProfileFunc = func;
}

// Same rule as above: one slot, and no effect before the application object exists.
void vdgoSetGeologyUpdateBoreholeFormFunc(VdGoBoreholeFormFunc func)
{
    if (VdGoObjectsApp* app = vdgoModuleApp())
        app->boreholeFormFunc = func;
}

// Also a single slot in the application object; the caller gets no sign when nothing was stored.
void vdgoSetGeologyUpdateProfileListSampleLineForm(VdGoProfileListFormFunc func)
{
    if (VdGoObjectsApp* app = vdgoModuleApp())
        app->profileListFormFunc = func;
}
