#pragma once
// The fixed vocabulary of the alignments module: the keys of its branches in the drawing store,
// the standard style name and the captions of the default label styles' values, the names of
// the superelevation table files, placeholder texts, the design-check symbols, the undefined
// point and the feature captions of the alignment label kinds. Inline constants, built while
// the module loads and destroyed when it unloads; nothing writes to them.
//
// Label styles are stored in drawings and their value tokens name the captions below, so every
// text stays exactly as it is, misspellings included ("Начала - Радиус" beside "Начало -
// Пикет", "Растояние до точки начала", "Точка на сегмента"); texts that several users share
// are separate constants with equal texts.

#include "mfc/CString.h"

#include "ge/AcGePoint2d.h"

// --- Drawing-store keys ---

inline const CString g_strAgProductKey = L"Vardino";
inline const CString g_strAgAlignmentRoot = L"Alignment_Root";
inline const CString g_strAgCorridorRoot = L"Corridor_Root";

// --- The style tree and the default label styles ---

// The key of the standard entry of a style folder.
inline const CString g_strAgStandard = L"Стандартный";
// The anchor entity of a label component tied to the labelled object itself.
inline const CString g_strAgObject = L"<ОБЪЕКТ>";
// The values that the default label styles show.
inline const CString g_strAgFeatureStationValue = L"Значение пикета";
inline const CString g_strAgFeatureOffsetValue = L"Значение смещения";
inline const CString g_strAgFeatureProfile1Elevation = L"Отметка Профиля 1";
inline const CString g_strAgFeaturePointName = L"Название точки";
inline const CString g_strAgFeaturePointDescription = L"Описание точки";
inline const CString g_strAgFeatureProfileName = L"Название профиля";
inline const CString g_strAgFeaturePVIElevation = L"Отметка точки перелома";
inline const CString g_strAgFeatureGradeIn = L"Входной уклон";
inline const CString g_strAgFeatureGradeOut = L"Выходной уклон";
inline const CString g_strAgFeatureGradeInLength = L"Длина входного уклона";
inline const CString g_strAgFeatureGradeOutLength = L"Длина выходного уклона";
inline const CString g_strAgFeatureVerticalCurveRadius = L"Радиус кривой";
inline const CString g_strAgFeatureVerticalCurveTangent = L"Тангенс";
inline const CString g_strAgFeaturePINumber = L"ВУ - Номер";
inline const CString g_strAgFeaturePIStation = L"ВУ - Пикет";
inline const CString g_strAgFeaturePIAngle = L"ВУ - Угол поворота";
inline const CString g_strAgFeaturePIRadius = L"ВУ - Радиус";
inline const CString g_strAgFeaturePILength = L"ВУ - Длина";
inline const CString g_strAgFeaturePITangentIn = L"ВУ - Входной тангенс";
inline const CString g_strAgFeatureEquationLength = L"Длина пикета";
inline const CString g_strAgFeatureTangentLength = L"Длина";
inline const CString g_strAgFeatureTangentDirection = L"Направление";
inline const CString g_strAgFeatureCurveRadius = L"Радиус";
inline const CString g_strAgFeatureCurveLength = L"Длина";
// The curve angle: stored curve label styles of earlier releases name the first, which the
// style manager replaces by the second when it equips a drawing.
inline const CString g_strAgFeatureCurveAngleOld = L"Угол поворота";
inline const CString g_strAgFeatureCurveAngle = L"Угол кривой";
inline const CString g_strAgFeatureCurveTangent = L"Тангенс";
inline const CString g_strAgFeatureSpiralLength = L"Длина";
inline const CString g_strAgFeatureBreakAngle = L"Угол поворота";

// The keys of the start-and-end station label style; drawings of older releases have the
// second one.
inline const CString g_strAgStyleStartEnd = L"Начало и Конец";
inline const CString g_strAgStyleStartEndOld = L"Начало & Конец";

// --- Superelevation table files: element and attribute names ---

inline const CString g_strAgXmlTable = L"TableSuperElevation";
inline const CString g_strAgXmlVersion = L"Version";
inline const CString g_strAgXmlName = L"Name";
inline const CString g_strAgXmlDescription = L"Description";
inline const CString g_strAgXmlGradeArray = L"GradeArray";
inline const CString g_strAgXmlGrade = L"Grade";
inline const CString g_strAgXmlCurveRadius = L"curveRadius";
inline const CString g_strAgXmlFullGrade = L"fullGrade";
inline const CString g_strAgXmlWidthArray = L"WidthArray";
inline const CString g_strAgXmlWidth = L"Width";
inline const CString g_strAgXmlAdditionalWidth = L"AdditionalWidth";
inline const CString g_strAgXmlMaxGrade = L"MaxGrade";
inline const CString g_strAgXmlMinShoulderWidth = L"MinShoulderWidth";
inline const CString g_strAgXmlShoulderDistSameDir = L"ShoulderElevationDistSameDir";
inline const CString g_strAgXmlShoulderDistOppositeDir = L"ShoulderElevationDistOppositeDir";
inline const CString g_strAgXmlMinSuperElevationDist = L"MinSuperElevationDist";
inline const CString g_strAgXmlTangentMinLengthSameDirection = L"TangentMinLengthSameDirection";
inline const CString g_strAgXmlTangentMinLengthOppositeDirection = L"TangentMinLengthOppositeDirection";

// --- Placeholders and the PI description of an alignment ---

// The text of an undefined station or offset.
inline const CString g_strAgUndefinedValue = L"?????";
// A PI description stored as this is produced from the alignment's PI description format.
inline const CString g_strAgDefaultDescriptionPI = L"%def%";
// The values of the PI description format: the PI's counter and its station.
inline const CString g_strAgFeatureNextCounter = L"Следующий счетчик";
inline const CString g_strAgFeatureStation = L"Пикет";

// --- The undefined point ---

// No point: both coordinates are the undefined value -1e20 (a double equal to -1e20 is no
// value).
inline constexpr double g_dAgUndefined = -1e20;
inline constexpr AcGePoint2d g_ptAgUndefined2d{-1e20, -1e20};

// --- The design-check symbols ---

// The symbols of the design-check marks, by violation code: 1 geometry, 2 grade, 3 grade
// change, 4 radius, 5 length, 6 several violations at one place (0 is produced by no check).
inline constexpr int g_nAgViolationSymbolCount = 7;
inline const CString g_strAgViolationSymbols[g_nAgViolationSymbolCount] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};

// --- The corridor style set ---

// The codes of the default and the no-code entries of a set.
inline const CString g_strAgCorridorCodeDefault = L"<ПО УМОЛЧАНИЮ>";
inline const CString g_strAgCorridorCodeNone = L"<БЕЗ КОДА>";

// --- The alignment label generators ---

// The captions of the generators, by generator type 0 to 8. The minor-stations caption is
// shown indented under its major generator.
inline const CString g_strAgGeneratorStartEnd = L"Начало и конец трассы";
inline const CString g_strAgGeneratorMajorStations = L"Главные пикеты";
inline const CString g_strAgGeneratorMinorStations = L"Вспомогательные пикеты";
inline const CString g_strAgGeneratorMinorIndent = L"     ";
inline const CString g_strAgGeneratorGeometryPoints = L"Точки геометрии";
inline const CString g_strAgGeneratorIntersectionPoints = L"Вершины углов";
inline const CString g_strAgGeneratorStationEquations = L"Резаные пикеты";
inline const CString g_strAgGeneratorProfileGeometryPoints = L"Профиль - Точки геометрии";
inline const CString g_strAgGeneratorProfileGradeIndicators = L"Профиль - Уклоноуказатели";
inline const CString g_strAgGeneratorProfileCurveExtremes = L"Профиль - Экстремумы кривых";

// --- Feature captions of the label kinds ---
//
// Per label kind of the label set (LabelSet...) and of the label generator (Generator...): the
// captions of its values in the order in which the kind registers them, then its anchors with
// the anchor numbers registered with them. The generator's station list serves its geometry
// point labels too.

struct VdAgAnchorCaption
{
    const wchar_t* caption;
    unsigned long number;
};

inline constexpr const wchar_t* g_arrAgLabelSetPICaptions[] = {
    L"Название точки",
    L"Описание точки",
    L"Значение пикета",
    L"Значение смещения",
    L"Название трассы",
    L"Описание трассы",
    L"ВУ - Номер",
    L"ВУ - Пикет",
    L"ВУ - Восток",
    L"ВУ - Север",
    L"ВУ - Входное направление",
    L"ВУ - Выходное направление",
    L"ВУ - Угол поворота",
    L"ВУ - Описание",
    L"ВУ - Радиус",
    L"ВУ - Длина",
    L"ВУ - Кривизна",
    L"ВУ - Входной тангенс",
    L"ВУ - Выходной тангенс",
    L"ВУ - Длина хорды",
    L"ВУ - Домер",
    L"ВУ - Биссектриса",
    L"ВУ - Величина сдвижки",
    L"Клотоида 1 - Длина",
    L"Клотоида 1 - Угол поворота",
    L"Клотоида 1 - Смещение",
    L"Клотоида 1 - Начало - Пикет",
    L"Клотоида 1 - Начало - Восток",
    L"Клотоида 1 - Начало - Север",
    L"Клотоида 1 - Начала - Радиус",
    L"Клотоида 1 - Начала - Кривизна",
    L"Клотоида 1 - Начало - Направление",
    L"Клотоида 1 - Конец - Пикет",
    L"Клотоида 1 - Конец - Восток",
    L"Клотоида 1 - Конец - Север",
    L"Клотоида 1 - Конец - Радиус",
    L"Клотоида 1 - Конец - Кривизна",
    L"Клотоида 1 - Конец - Направление",
    L"Клотоида 1 - ВУ - Пикет",
    L"Клотоида 1 - ВУ - Восток",
    L"Клотоида 1 - ВУ - Север",
    L"Кривая - Радиус",
    L"Кривая - Длина",
    L"Кривая - Угол поворота",
    L"Кривая - Кривизна",
    L"Кривая - Тангенс",
    L"Кривая - Длина хорды",
    L"Кривая - Домер",
    L"Кривая - Биссектриса",
    L"Кривая - ВУ - Пикет",
    L"Кривая - ВУ - Восток",
    L"Кривая - ВУ - Север",
    L"Кривая - Центр - Восток",
    L"Кривая - Центр - Север",
    L"Кривая - Начало - Пикет",
    L"Кривая - Начало - Восток",
    L"Кривая - Начало - Север",
    L"Кривая - Начало - Направление",
    L"Кривая - Конец - Пикет",
    L"Кривая - Конец - Восток",
    L"Кривая - Конец - Север",
    L"Кривая - Конец - Направление",
    L"Клотоида 2 - Длина",
    L"Клотоида 2 - Угол поворота",
    L"Клотоида 2 - Смещение",
    L"Клотоида 2 - Начало - Пикет",
    L"Клотоида 2 - Начало - Восток",
    L"Клотоида 2 - Начало - Север",
    L"Клотоида 2 - Начала - Радиус",
    L"Клотоида 2 - Начала - Кривизна",
    L"Клотоида 2 - Начало - Направление",
    L"Клотоида 2 - Конец - Пикет",
    L"Клотоида 2 - Конец - Восток",
    L"Клотоида 2 - Конец - Север",
    L"Клотоида 2 - Конец - Радиус",
    L"Клотоида 2 - Конец - Кривизна",
    L"Клотоида 2 - Конец - Направление",
    L"Клотоида 2 - ВУ - Пикет",
    L"Клотоида 2 - ВУ - Восток",
    L"Клотоида 2 - ВУ - Север",
    L"ВУ - Радиусы многорадиусной кривой - Гор.",
    L"ВУ - Радиусы многорадиусной кривой - Верт.",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetPIAnchors[] = {
    {L"Вершина угла", 20},
    {L"Точка на трассе", 21},
    {L"Точка выноски", 41},
};

inline constexpr const wchar_t* g_arrAgLabelSetSOCaptions[] = {
    L"Название точки",
    L"Описание точки",
    L"Название трассы",
    L"Описание трассы",
    L"Значение пикета",
    L"Значение смещения",
    L"Координата - Восток",
    L"Координата - Север",
    L"Направление",
    L"Перпендикуляр",
    L"Название Профиля 1",
    L"Отметка Профиля 1",
    L"Уклон Профиля 1",
    L"Название Профиля 2",
    L"Отметка Профиля 2",
    L"Уклон Профиля 2",
    L"Разность отметок Профиль 1 - Профиль 2",
    L"Разность отметок Профиль 2 - Профиль 1",
    L"Сегмент Профиля 1 - Длина",
    L"Сегмент Профиля 1 - Уклон для тангенса",
    L"Сегмент Профиля 1 - Радиус для кривой",
    L"Сегмент Профиля 2 - Длина",
    L"Сегмент Профиля 2 - Уклон для тангенса",
    L"Сегмент Профиля 2 - Радиус для кривой",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetSOAnchors[] = {
    {L"Точка вставки", 40},
    {L"Точка выноски", 41},
};

inline constexpr const wchar_t* g_arrAgLabelSetPointOnCaptions[] = {
    L"Название точки",
    L"Описание точки",
    L"Название трассы",
    L"Описание трассы",
    L"Значение пикета",
    L"Координата - Восток",
    L"Координата - Север",
    L"Направление",
    L"Перпендикуляр",
    L"Название Профиля 1",
    L"Отметка Профиля 1",
    L"Уклон Профиля 1",
    L"Название Профиля 2",
    L"Отметка Профиля 2",
    L"Уклон Профиля 2",
    L"Разность отметок Профиль 1 - Профиль 2",
    L"Разность отметок Профиль 2 - Профиль 1",
    L"Сегмент Профиля 1 - Длина",
    L"Сегмент Профиля 1 - Уклон для тангенса",
    L"Сегмент Профиля 1 - Радиус для кривой",
    L"Сегмент Профиля 2 - Длина",
    L"Сегмент Профиля 2 - Уклон для тангенса",
    L"Сегмент Профиля 2 - Радиус для кривой",
    L"Значение междупутья",
    L"Другая трасса - Название",
    L"Другая трасса - Координата - Восток",
    L"Другая трасса - Координата - Север",
    L"Другая трасса - Направление",
    L"Другая трасса - Перпендикуляр",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetPointOnAnchors[] = {
    {L"Точка пикета", 10},
    {L"Точка на другой трассе", 11},
};

inline constexpr const wchar_t* g_arrAgLabelSetTangentCaptions[] = {
    L"Номер прямой",
    L"Длина",
    L"Направление",
    L"Начало - Пикет",
    L"Начало - Восток",
    L"Начало - Север",
    L"Конец - Пикет",
    L"Конец - Восток",
    L"Конец - Север",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetTangentAnchors[] = {
    {L"Точка на сегмента", 50},
};

inline constexpr const wchar_t* g_arrAgLabelSetCurveCaptions[] = {
    L"Номер кривой",
    L"Радиус",
    L"Длина",
    L"Угол кривой",
    L"Кривизна",
    L"Тангенс",
    L"Длина хорды",
    L"Домер",
    L"Биссектриса",
    L"ВУ кривой - Пикет",
    L"ВУ кривой - Восток",
    L"ВУ кривой - Север",
    L"ВУ - Номер",
    L"ВУ - Пикет",
    L"ВУ - Восток",
    L"ВУ - Север",
    L"ВУ - Входное направление",
    L"ВУ - Выходное направление",
    L"ВУ - Угол поворота",
    L"ВУ - Описание",
    L"ВУ - Радиус",
    L"ВУ - Длина",
    L"ВУ - Кривизна",
    L"ВУ - Тангенс",
    L"ВУ - Длина хорды",
    L"ВУ - Домер",
    L"ВУ - Биссектриса",
    L"Центр - Восток",
    L"Центр - Север",
    L"Начало - Пикет",
    L"Начало - Восток",
    L"Начало - Север",
    L"Начало - Направление",
    L"Конец - Пикет",
    L"Конец - Восток",
    L"Конец - Север",
    L"Конец - Направление",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetCurveAnchors[] = {
    {L"Точка на сегмента", 50},
};

inline constexpr const wchar_t* g_arrAgLabelSetSpiralCaptions[] = {
    L"Номер клотоиды",
    L"Длина",
    L"Угол поворота",
    L"Смещение",
    L"Начало - Пикет",
    L"Начало - Восток",
    L"Начало - Север",
    L"Начала - Радиус",
    L"Начала - Кривизна",
    L"Начало - Направление",
    L"Конец - Пикет",
    L"Конец - Восток",
    L"Конец - Север",
    L"Конец - Радиус",
    L"Конец - Кривизна",
    L"Конец - Направление",
    L"ВУ - Пикет",
    L"ВУ - Восток",
    L"ВУ - Север",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetSpiralAnchors[] = {
    {L"Точка на сегмента", 50},
};

inline constexpr const wchar_t* g_arrAgLabelSetBreakCaptions[] = {
    L"Номер излома",
    L"Пикет",
    L"Восток",
    L"Север",
    L"Угол поворота",
    L"Начальное направление",
    L"Конечное направление",
};
inline constexpr VdAgAnchorCaption g_arrAgLabelSetBreakAnchors[] = {
    {L"Точка на сегмента", 50},
};

inline constexpr const wchar_t* g_arrAgGeneratorStationCaptions[] = {
    L"Номер километра",
    L"Значение пикета",
    L"Координата - Восток",
    L"Координата - Север",
    L"Направление",
    L"Перпендикуляр",
    L"Название Профиля 1",
    L"Отметка Профиля 1",
    L"Уклон Профиля 1",
    L"Название Профиля 2",
    L"Отметка Профиля 2",
    L"Уклон Профиля 2",
    L"Разность отметок Профиль 1 - Профиль 2",
    L"Разность отметок Профиль 2 - Профиль 1",
};
inline constexpr VdAgAnchorCaption g_arrAgGeneratorStationAnchors[] = {
    {L"Точка пикета", 10},
};

inline constexpr const wchar_t* g_arrAgGeneratorPICaptions[] = {
    L"Название точки",
    L"Описание точки",
    L"Название трассы",
    L"Описание трассы",
    L"Значение пикета",
    L"Значение смещения",
    L"ВУ - Номер",
    L"ВУ - Пикет",
    L"ВУ - Восток",
    L"ВУ - Север",
    L"ВУ - Входное направление",
    L"ВУ - Выходное направление",
    L"ВУ - Угол поворота",
    L"ВУ - Описание",
    L"ВУ - Радиус",
    L"ВУ - Длина",
    L"ВУ - Кривизна",
    L"ВУ - Входной тангенс",
    L"ВУ - Выходной тангенс",
    L"ВУ - Длина хорды",
    L"ВУ - Домер",
    L"ВУ - Биссектриса",
    L"ВУ - Величина сдвижки",
    L"Клотоида 1 - Длина",
    L"Клотоида 1 - Угол поворота",
    L"Клотоида 1 - Смещение",
    L"Клотоида 1 - Начало - Пикет",
    L"Клотоида 1 - Начало - Восток",
    L"Клотоида 1 - Начало - Север",
    L"Клотоида 1 - Начала - Радиус",
    L"Клотоида 1 - Начала - Кривизна",
    L"Клотоида 1 - Начало - Направление",
    L"Клотоида 1 - Конец - Пикет",
    L"Клотоида 1 - Конец - Восток",
    L"Клотоида 1 - Конец - Север",
    L"Клотоида 1 - Конец - Радиус",
    L"Клотоида 1 - Конец - Кривизна",
    L"Клотоида 1 - Конец - Направление",
    L"Клотоида 1 - ВУ - Пикет",
    L"Клотоида 1 - ВУ - Восток",
    L"Клотоида 1 - ВУ - Север",
    L"Кривая - Радиус",
    L"Кривая - Длина",
    L"Кривая - Угол поворота",
    L"Кривая - Кривизна",
    L"Кривая - Тангенс",
    L"Кривая - Длина хорды",
    L"Кривая - Домер",
    L"Кривая - Биссектриса",
    L"Кривая - ВУ - Пикет",
    L"Кривая - ВУ - Восток",
    L"Кривая - ВУ - Север",
    L"Кривая - Центр - Восток",
    L"Кривая - Центр - Север",
    L"Кривая - Начало - Пикет",
    L"Кривая - Начало - Восток",
    L"Кривая - Начало - Север",
    L"Кривая - Начало - Направление",
    L"Кривая - Конец - Пикет",
    L"Кривая - Конец - Восток",
    L"Кривая - Конец - Север",
    L"Кривая - Конец - Направление",
    L"Клотоида 2 - Длина",
    L"Клотоида 2 - Угол поворота",
    L"Клотоида 2 - Смещение",
    L"Клотоида 2 - Начало - Пикет",
    L"Клотоида 2 - Начало - Восток",
    L"Клотоида 2 - Начало - Север",
    L"Клотоида 2 - Начала - Радиус",
    L"Клотоида 2 - Начала - Кривизна",
    L"Клотоида 2 - Начало - Направление",
    L"Клотоида 2 - Конец - Пикет",
    L"Клотоида 2 - Конец - Восток",
    L"Клотоида 2 - Конец - Север",
    L"Клотоида 2 - Конец - Радиус",
    L"Клотоида 2 - Конец - Кривизна",
    L"Клотоида 2 - Конец - Направление",
    L"Клотоида 2 - ВУ - Пикет",
    L"Клотоида 2 - ВУ - Восток",
    L"Клотоида 2 - ВУ - Север",
    L"ВУ - Радиусы многорадиусной кривой - Гор.",
    L"ВУ - Радиусы многорадиусной кривой - Верт.",
};
inline constexpr VdAgAnchorCaption g_arrAgGeneratorPIAnchors[] = {
    {L"Вершина угла", 20},
    {L"Точка на трассе", 21},
    {L"Точка выноски", 41},
};

inline constexpr const wchar_t* g_arrAgGeneratorEquationCaptions[] = {
    L"Номер пикета начала",
    L"Растояние до точки начала",
    L"Номер пикета конца",
    L"Растояние до точки конца",
    L"Длина пикета",
};
inline constexpr VdAgAnchorCaption g_arrAgGeneratorEquationAnchors[] = {
    {L"Начало резаного пикета", 30},
    {L"Середина резаного пикета", 31},
    {L"Конец резаного пикета", 32},
};

inline constexpr const wchar_t* g_arrAgGeneratorProfileVGPCaptions[] = {
    L"Значение пикета",
    L"Координата - Восток",
    L"Координата - Север",
    L"Направление",
    L"Перпендикуляр",
    L"Название Профиля 1",
    L"Отметка Профиля 1",
    L"Уклон Профиля 1",
    L"Название Профиля 2",
    L"Отметка Профиля 2",
    L"Уклон Профиля 2",
};
inline constexpr VdAgAnchorCaption g_arrAgGeneratorProfileVGPAnchors[] = {
    {L"Точка пикета", 10},
};

inline constexpr const wchar_t* g_arrAgGeneratorProfilePVICaptions[] = {
    L"Значение пикета",
    L"Координата - Восток",
    L"Координата - Север",
    L"Направление",
    L"Перпендикуляр",
    L"Название профиля",
    L"Описание профиля",
    L"Отметка точки перелома",
    L"Входной уклон",
    L"Выходной уклон",
    L"Разность уклонов",
    L"Длина входного уклона",
    L"Длина выходного уклона",
    L"Расстояние до предыдущего пикета",
    L"Расстояние до следующего пикета",
    L"Отметка на кривой",
    L"Радиус кривой",
    L"Длина кривой",
    L"Угол кривой",
    L"Кривизна",
    L"Тангенс",
    L"Длина хорды",
    L"Домер",
    L"Биссектриса",
};
inline constexpr VdAgAnchorCaption g_arrAgGeneratorProfilePVIAnchors[] = {
    {L"Точка пикета", 10},
};

// Captions that the value callbacks answer although no label kind registers them: of the label
// set's tangent and curve labels ("Угол поворота" of a curve is its curve angle), and of the
// generator's PI and station-equation labels ("Растояние точки конца" is the distance to the
// end point, like "Растояние до точки конца").
inline constexpr const wchar_t* g_arrAgLabelSetTangentAnswered[] = {
    L"Полная длина",
    L"Начало полной прямой - Пикет",
    L"Начало полной прямой - Восток",
    L"Начало полной прямой - Север",
    L"Конец полной прямой - Пикет",
    L"Конец полной прямой - Восток",
    L"Конец полной прямой - Север",
};
inline constexpr const wchar_t* g_arrAgLabelSetCurveAnswered[] = {
    L"Полная длина",
    L"Угол поворота",
    L"ВУ кривой - Угол поворота",
    L"Начало полной кривой - Пикет",
    L"Начало полной кривой - Восток",
    L"Начало полной кривой - Север",
    L"Конец полной кривой - Пикет",
    L"Конец полной кривой - Восток",
    L"Конец полной кривой - Север",
};
inline constexpr const wchar_t* g_arrAgGeneratorPIAnswered[] = {
    L"ВУ - Тангенс",
};
inline constexpr const wchar_t* g_arrAgGeneratorEquationAnswered[] = {
    L"Растояние точки конца",
};

// --- Captions that the profiles module's labels and bands name ---
//
// Values and anchors of the alignment's list that profile labels, view labels and band styles
// show as well; the profiles module refers to these constants instead of repeating the texts.
inline const CString g_strAgAnchorStationPoint = L"Точка пикета";
inline const CString g_strAgAnchorInsertionPoint = L"Точка вставки";
inline const CString g_strAgFeatureAlignmentName = L"Название трассы";
inline const CString g_strAgFeatureCurveElevation = L"Отметка на кривой";
inline const CString g_strAgFeatureGradeChange = L"Разность уклонов";
inline const CString g_strAgFeatureStartElevationProfile1 = L"Начало - Отметка - Профиль 1";
inline const CString g_strAgFeatureMiddleElevationProfile1 = L"Середина - Отметка - Профиль 1";
inline const CString g_strAgFeatureEndElevationProfile1 = L"Конец - Отметка - Профиль 1";
inline const CString g_strAgFeatureStartElevationProfile2 = L"Начало - Отметка - Профиль 2";
inline const CString g_strAgFeatureMiddleElevationProfile2 = L"Середина - Отметка - Профиль 2";
inline const CString g_strAgFeatureEndElevationProfile2 = L"Конец - Отметка - Профиль 2";
inline const CString g_strAgFeatureVerticalCurveLength = L"Длина кривой";
inline const CString g_strAgFeatureTurnAngle = L"Угол поворота";
inline const CString g_strAgFeatureCurvature = L"Кривизна";
inline const CString g_strAgFeatureChordLength = L"Длина хорды";
inline const CString g_strAgFeatureDomer = L"Домер";
inline const CString g_strAgFeatureBisector = L"Биссектриса";
inline const CString g_strAgFeatureCoordinateEast = L"Координата - Восток";
inline const CString g_strAgFeatureCoordinateNorth = L"Координата - Север";
inline const CString g_strAgFeatureDirection = L"Направление";
inline const CString g_strAgFeaturePerpendicular = L"Перпендикуляр";
inline const CString g_strAgFeatureProfile2Elevation = L"Отметка Профиля 2";
inline const CString g_strAgFeatureProfile1MinusProfile2 = L"Разность отметок Профиль 1 - Профиль 2";
inline const CString g_strAgFeatureProfile2MinusProfile1 = L"Разность отметок Профиль 2 - Профиль 1";
inline const CString g_strAgFeatureKilometre = L"Номер километра";
inline const CString g_strAgFeatureProfile1Name = L"Название Профиля 1";
inline const CString g_strAgFeatureProfile2Name = L"Название Профиля 2";
