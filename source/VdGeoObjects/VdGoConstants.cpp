/*
 * Defines the geology module's Russian captions as wide-string constants, then lists the same
 * constants in one table that pairs each with its own identifier as text. A caller can name a
 * constant directly, or take the table and its length from vdgoCaptions to walk or search the
 * captions. The data is read-only, so calls share no changing state and need no order among
 * themselves. Nothing ties the two lists together: a new caption takes both a constant and a table
 * line, and a constant left out of the table still compiles but is not found through vdgoCaptions.
 */
#include "VdGoConstants.h"

// In C++ a const pointer at namespace scope is local to its source file unless an extern
// declaration comes before it, so the header included above decides whether these names can be
// linked from elsewhere. Both the pointer and the text are const: a constant can be neither
// redirected nor edited at run time. The literals are Cyrillic, so the compiler must read the file
// in the encoding it is saved in, or the captions change without an error.
const wchar_t* const g_strBoreholeElevation = L"Абсолютная отметка";
const wchar_t* const g_strBoreholeDepth = L"Глубина";
const wchar_t* const g_strBoreholeStartDate = L"Дата начала бурения";
const wchar_t* const g_strBoreholeEndDate = L"Дата окончания бурения";
const wchar_t* const g_strBoreholeNumber = L"Номер выработки";
const wchar_t* const g_strBoreholeDescription = L"Описание";
const wchar_t* const g_strBoreholeType = L"Тип выработки";
const wchar_t* const g_strBoreholeWaterLevel = L"Уровень грунтовых вод";
// The borehole view has its own constants even where the wording equals the borehole's, as with
// the elevation, depth, dates and number. This lets one caption change without the other, but a
// wording meant to stay common must be edited in both places.
const wchar_t* const g_strBoreholeViewName = L"Название";
const wchar_t* const g_strBoreholeViewDescription = L"Описание";
const wchar_t* const g_strBoreholeViewVerticalScale = L"Вертикальный масштаб";
const wchar_t* const g_strBoreholeViewElevation = L"Абсолютная отметка";
const wchar_t* const g_strBoreholeViewDepth = L"Глубина";
const wchar_t* const g_strBoreholeViewStartDate = L"Дата начала бурения";
const wchar_t* const g_strBoreholeViewEndDate = L"Дата окончания бурения";
const wchar_t* const g_strBoreholeViewNumber = L"Номер выработки";
const wchar_t* const g_strColumnType = L"Тип колонки";
const wchar_t* const g_strColumnDescription = L"Описание колонки";
const wchar_t* const g_strColumnStyle = L"Стиль колонки";
// The five column kinds stand in the order of the column style kinds 44 to 48 in VdGo::StyleType:
// element, consistency, probe, aquifer, graph. The match is by position only; no code here
// converts a kind to its caption.
const wchar_t* const g_strColumnTypeElement = L"ИГЭ";
const wchar_t* const g_strColumnTypeConsistency = L"Консистенция";
const wchar_t* const g_strColumnTypeProbe = L"Пробы";
const wchar_t* const g_strColumnTypeAquifer = L"Водоносный горизонт";
const wchar_t* const g_strColumnTypeGraph = L"Графики зондирования";
const wchar_t* const g_strColumnSideLeft = L"Слева";
const wchar_t* const g_strColumnSideCenter = L"По центру";
const wchar_t* const g_strColumnSideRight = L"Справа";
// Aquifer and probe columns use the same two elevation texts, "Отметка абсолютная" and "Отметка
// относительная". The text alone therefore does not tell which kind of column it belongs to; the
// constant's identifier does.
const wchar_t* const g_strAquiferColumnName = L"Название";
const wchar_t* const g_strAquiferColumnDescription = L"Описание";
const wchar_t* const g_strAquiferColumnElevationAbsolute = L"Отметка абсолютная";
const wchar_t* const g_strAquiferColumnElevationRelative = L"Отметка относительная";
const wchar_t* const g_strProbeColumnNumber = L"Номер";
const wchar_t* const g_strProbeColumnElevationAbsolute = L"Отметка абсолютная";
const wchar_t* const g_strProbeColumnElevationRelative = L"Отметка относительная";
const wchar_t* const g_strElementColumnName = L"Название";
const wchar_t* const g_strElementColumnDescription = L"Описание";
const wchar_t* const g_strElementColumnPower = L"Мощность";
const wchar_t* const g_strElementColumnOrder = L"Порядковый номер";
// Top and bottom of an element each come as an absolute and a relative elevation, four constants
// in all. The texts differ by a single word, so check both the surface and the reference when
// picking one.
const wchar_t* const g_strElementColumnTopAbsolute = L"Отметка кровли абсолютная";
const wchar_t* const g_strElementColumnTopRelative = L"Отметка кровли относительная";
const wchar_t* const g_strElementColumnBottomAbsolute = L"Отметка подошвы абсолютная";
const wchar_t* const g_strElementColumnBottomRelative = L"Отметка подошвы относительная";
// Captions of the main soil, the inclusion and the geoindex carry their subject before a dash,
// which keeps them distinct from the element's own plain "Название" and "Описание" above.
const wchar_t* const g_strElementColumnMainSoilName = L"Грунт основной - Название";
const wchar_t* const g_strElementColumnMainSoilDescription = L"Грунт основной - Описание";
const wchar_t* const g_strElementColumnInclusionName = L"Грунт-включение - Название";
const wchar_t* const g_strElementColumnInclusionDescription = L"Грунт-включение - Описание";
// Same text as g_strColumnTypeConsistency, but here it names a value of the element column, while
// the other names a whole column kind.
const wchar_t* const g_strElementColumnConsistency = L"Консистенция";
const wchar_t* const g_strElementColumnGeoindexName = L"Геоиндекс - Название";
const wchar_t* const g_strElementColumnGeoindexDescription = L"Геоиндекс - Описание";
const wchar_t* const g_strElementColumnGeoindexIndex = L"Геоиндекс - Индекс";
// Each resistance has two captions, one for the quantity itself and one for its point; the point
// captions are separate texts, not built from the first two.
const wchar_t* const g_strGraphColumnFrontal = L"Лобовое сопротивление";
const wchar_t* const g_strGraphColumnLateral = L"Боковое сопротивление";
const wchar_t* const g_strGraphColumnFrontalPoint = L"Точка лобового сопротивления";
const wchar_t* const g_strGraphColumnLateralPoint = L"Точка бокового сопротивления";
const wchar_t* const g_strNoName = L"?????";
// The sample line's name has three captions: the whole name and, further down, its first and
// second part.
const wchar_t* const g_strSampleLineName = L"Название линии разреза";
const wchar_t* const g_strSampleLineDescription = L"Описание линии разреза";
const wchar_t* const g_strSampleLineLength = L"Длина линии разреза";
const wchar_t* const g_strSampleLineNameFirstPart = L"Первая часть названия";
const wchar_t* const g_strSampleLineNameSecondPart = L"Вторая часть названия";
// Band captions come in start and end pairs for the mouth elevation, bottom elevation and depth.
// The texts of a pair differ only in their last word, so a swapped pair is easy to overlook.
const wchar_t* const g_strBandMouthElevationStart = L"Абсолютная отметка устья начала";
const wchar_t* const g_strBandMouthElevationEnd = L"Абсолютная отметка устья коцна";
const wchar_t* const g_strBandBottomElevationStart = L"Абсолютная отметка подошвы начала";
const wchar_t* const g_strBandBottomElevationEnd = L"Абсолютная отметка подошвы коцна";
const wchar_t* const g_strBandDepthStart = L"Глубина начала";
const wchar_t* const g_strBandDepthEnd = L"Глубина конца";
const wchar_t* const g_strBandTop = L"Верх";
const wchar_t* const g_strBandBottom = L"Низ";
const wchar_t* const g_strSectionViewName = L"Название";
const wchar_t* const g_strBandTypeSection = L"Данные разреза";
const wchar_t* const g_strSectionViewGeoindex = L"Геоиндекс ИГЭ";
// The section captions run borehole, probe, aquifer, element, whereas the section label style
// kinds 63 to 66 run borehole, element, probe, aquifer. A caption group therefore cannot be
// derived from the style kind by its offset.
const wchar_t* const g_strSectionBoreholeName = L"Название";
const wchar_t* const g_strSectionBoreholeX = L"Координата X";
const wchar_t* const g_strSectionBoreholeY = L"Координата Y";
const wchar_t* const g_strSectionBoreholeTrayElevation = L"Отметка лотка";
const wchar_t* const g_strSectionBoreholeDepth = L"Глубина";
const wchar_t* const g_strSectionBoreholeStartDate = L"Дата начала работ";
const wchar_t* const g_strSectionBoreholeEndDate = L"Дата окончание работ";
// "Точка на выработке" is also the text of the probe and aquifer point captions below, so a search
// by text cannot separate the three.
const wchar_t* const g_strSectionBoreholePoint = L"Точка на выработке";
const wchar_t* const g_strSectionProbeElevationAbsolute = L"Абсолютная отметка пробы";
const wchar_t* const g_strSectionProbeElevationRelative = L"Относительная отметка пробы";
const wchar_t* const g_strSectionProbeNumber = L"Номер";
const wchar_t* const g_strSectionProbePoint = L"Точка на выработке";
const wchar_t* const g_strSectionAquiferElevationAbsolute = L"Абсолютная отметка горизонта";
// Unlike the probe's relative elevation, this text names its reference: the elevation is relative
// to the borehole mouth.
const wchar_t* const g_strSectionAquiferElevationRelative = L"Отметка относительно устья";
const wchar_t* const g_strSectionAquiferDepth = L"Глубина горизонта";
const wchar_t* const g_strSectionAquiferDate = L"Дата определения";
const wchar_t* const g_strSectionAquiferPoint = L"Точка на выработке";
const wchar_t* const g_strSectionElementDescription = L"Описание ИГЭ";
const wchar_t* const g_strSectionElementPower = L"Мощность ИГЭ";
const wchar_t* const g_strSectionElementBottomAbsolute = L"Абсолютная отметка подошвы ИГЭ";
const wchar_t* const g_strSectionElementTopAbsolute = L"Абсолютная отметка коровли ИГЭ";
const wchar_t* const g_strSectionElementBottomRelative = L"Относительная отметка подошвы ИГЭ";
const wchar_t* const g_strSectionElementTopRelative = L"Относительная отметка коровли ИГЭ";
const wchar_t* const g_strSectionElementLocation = L"Местоположение элемента";
const wchar_t* const g_strSectionElementLeaderLocation = L"Местоположение выноски элемента";

namespace vdGoConstants
{
// Each entry pairs a constant's identifier, typed as narrow text, with the constant itself, so the
// caption wording is written only once. The compiler does not check the quoted name against the
// constant beside it; renaming a constant means changing both by hand. Identifiers are unique here
// but texts are not: "Название" stands under five identifiers and "Описание" under four, so a
// search by text that stops at the first match for "Название" ends at g_strBoreholeViewName. The
// entries follow the order of the definitions above.
const VdGoCaption kCaptions[] = {
    {"g_strBoreholeElevation", g_strBoreholeElevation},
    {"g_strBoreholeDepth", g_strBoreholeDepth},
    {"g_strBoreholeStartDate", g_strBoreholeStartDate},
    {"g_strBoreholeEndDate", g_strBoreholeEndDate},
    {"g_strBoreholeNumber", g_strBoreholeNumber},
    {"g_strBoreholeDescription", g_strBoreholeDescription},
    {"g_strBoreholeType", g_strBoreholeType},
    {"g_strBoreholeWaterLevel", g_strBoreholeWaterLevel},
    {"g_strBoreholeViewName", g_strBoreholeViewName},
    {"g_strBoreholeViewDescription", g_strBoreholeViewDescription},
    {"g_strBoreholeViewVerticalScale", g_strBoreholeViewVerticalScale},
    {"g_strBoreholeViewElevation", g_strBoreholeViewElevation},
    {"g_strBoreholeViewDepth", g_strBoreholeViewDepth},
    {"g_strBoreholeViewStartDate", g_strBoreholeViewStartDate},
    {"g_strBoreholeViewEndDate", g_strBoreholeViewEndDate},
    {"g_strBoreholeViewNumber", g_strBoreholeViewNumber},
    {"g_strColumnType", g_strColumnType},
    {"g_strColumnDescription", g_strColumnDescription},
    {"g_strColumnStyle", g_strColumnStyle},
    {"g_strColumnTypeElement", g_strColumnTypeElement},
    {"g_strColumnTypeConsistency", g_strColumnTypeConsistency},
    {"g_strColumnTypeProbe", g_strColumnTypeProbe},
    {"g_strColumnTypeAquifer", g_strColumnTypeAquifer},
    {"g_strColumnTypeGraph", g_strColumnTypeGraph},
    {"g_strColumnSideLeft", g_strColumnSideLeft},
    {"g_strColumnSideCenter", g_strColumnSideCenter},
    {"g_strColumnSideRight", g_strColumnSideRight},
    {"g_strAquiferColumnName", g_strAquiferColumnName},
    {"g_strAquiferColumnDescription", g_strAquiferColumnDescription},
    {"g_strAquiferColumnElevationAbsolute", g_strAquiferColumnElevationAbsolute},
    {"g_strAquiferColumnElevationRelative", g_strAquiferColumnElevationRelative},
    {"g_strProbeColumnNumber", g_strProbeColumnNumber},
    {"g_strProbeColumnElevationAbsolute", g_strProbeColumnElevationAbsolute},
    {"g_strProbeColumnElevationRelative", g_strProbeColumnElevationRelative},
    {"g_strElementColumnName", g_strElementColumnName},
    {"g_strElementColumnDescription", g_strElementColumnDescription},
    {"g_strElementColumnPower", g_strElementColumnPower},
    {"g_strElementColumnOrder", g_strElementColumnOrder},
    {"g_strElementColumnTopAbsolute", g_strElementColumnTopAbsolute},
    {"g_strElementColumnTopRelative", g_strElementColumnTopRelative},
    {"g_strElementColumnBottomAbsolute", g_strElementColumnBottomAbsolute},
    {"g_strElementColumnBottomRelative", g_strElementColumnBottomRelative},
    {"g_strElementColumnMainSoilName", g_strElementColumnMainSoilName},
    {"g_strElementColumnMainSoilDescription", g_strElementColumnMainSoilDescription},
    {"g_strElementColumnInclusionName", g_strElementColumnInclusionName},
    {"g_strElementColumnInclusionDescription", g_strElementColumnInclusionDescription},
    {"g_strElementColumnConsistency", g_strElementColumnConsistency},
    {"g_strElementColumnGeoindexName", g_strElementColumnGeoindexName},
    {"g_strElementColumnGeoindexDescription", g_strElementColumnGeoindexDescription},
    {"g_strElementColumnGeoindexIndex", g_strElementColumnGeoindexIndex},
    {"g_strGraphColumnFrontal", g_strGraphColumnFrontal},
    {"g_strGraphColumnLateral", g_strGraphColumnLateral},
    {"g_strGraphColumnFrontalPoint", g_strGraphColumnFrontalPoint},
    {"g_strGraphColumnLateralPoint", g_strGraphColumnLateralPoint},
    {"g_strNoName", g_strNoName},
    {"g_strSampleLineName", g_strSampleLineName},
    {"g_strSampleLineDescription", g_strSampleLineDescription},
    {"g_strSampleLineLength", g_strSampleLineLength},
    {"g_strSampleLineNameFirstPart", g_strSampleLineNameFirstPart},
    {"g_strSampleLineNameSecondPart", g_strSampleLineNameSecondPart},
    {"g_strBandMouthElevationStart", g_strBandMouthElevationStart},
    {"g_strBandMouthElevationEnd", g_strBandMouthElevationEnd},
    {"g_strBandBottomElevationStart", g_strBandBottomElevationStart},
    {"g_strBandBottomElevationEnd", g_strBandBottomElevationEnd},
    {"g_strBandDepthStart", g_strBandDepthStart},
    {"g_strBandDepthEnd", g_strBandDepthEnd},
    {"g_strBandTop", g_strBandTop},
    {"g_strBandBottom", g_strBandBottom},
    {"g_strSectionViewName", g_strSectionViewName},
    {"g_strBandTypeSection", g_strBandTypeSection},
    {"g_strSectionViewGeoindex", g_strSectionViewGeoindex},
    {"g_strSectionBoreholeName", g_strSectionBoreholeName},
    {"g_strSectionBoreholeX", g_strSectionBoreholeX},
    {"g_strSectionBoreholeY", g_strSectionBoreholeY},
    {"g_strSectionBoreholeTrayElevation", g_strSectionBoreholeTrayElevation},
    {"g_strSectionBoreholeDepth", g_strSectionBoreholeDepth},
    {"g_strSectionBoreholeStartDate", g_strSectionBoreholeStartDate},
    {"g_strSectionBoreholeEndDate", g_strSectionBoreholeEndDate},
    {"g_strSectionBoreholePoint", g_strSectionBoreholePoint},
    {"g_strSectionProbeElevationAbsolute", g_strSectionProbeElevationAbsolute},
    {"g_strSectionProbeElevationRelative", g_strSectionProbeElevationRelative},
    {"g_strSectionProbeNumber", g_strSectionProbeNumber},
    {"g_strSectionProbePoint", g_strSectionProbePoint},
    {"g_strSectionAquiferElevationAbsolute", g_strSectionAquiferElevationAbsolute},
    {"g_strSectionAquiferElevationRelative", g_strSectionAquiferElevationRelative},
    {"g_strSectionAquiferDepth", g_strSectionAquiferDepth},
    {"g_strSectionAquiferDate", g_strSectionAquiferDate},
    {"g_strSectionAquiferPoint", g_strSectionAquiferPoint},
    {"g_strSectionElementDescription", g_strSectionElementDescription},
    {"g_strSectionElementPower", g_strSectionElementPower},
    {"g_strSectionElementBottomAbsolute", g_strSectionElementBottomAbsolute},
    {"g_strSectionElementTopAbsolute", g_strSectionElementTopAbsolute},
    {"g_strSectionElementBottomRelative", g_strSectionElementBottomRelative},
    {"g_strSectionElementTopRelative", g_strSectionElementTopRelative},
    {"g_strSectionElementLocation", g_strSectionElementLocation},
    {"g_strSectionElementLeaderLocation", g_strSectionElementLeaderLocation},
};
} // namespace vdGoConstants

// Hands out the table itself, not a copy: the caller must not free it, and the pointer holds only
// while this module stays loaded. The previous value of count is ignored and overwritten. The
// result is never null and the table is not empty, but it has no end marker, so a loop must stop
// at count.
const VdGoCaption* vdgoCaptions(std::size_t& count)
{
    // The length comes from the array's own size, so added or removed entries are counted without
    // further edits; the 96 entries now give 96, with valid indexes 0 to 95. This works only while
    // kCaptions is visible here as an array: the same division on a pointer would compile and give
    // a wrong number.
    count = sizeof vdGoConstants::kCaptions / sizeof vdGoConstants::kCaptions[0];
    return vdGoConstants::kCaptions;
}
