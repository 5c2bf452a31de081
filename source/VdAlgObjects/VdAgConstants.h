#pragma once
// The fixed texts of the alignments module: style-tree keys and the captions of its label
// generators. Inline variables, built while the module loads and destroyed when it unloads;
// nothing writes to them. Label captions are stored in drawings, so every text stays exactly
// as it is.

#include "mfc/CString.h"

// The key of the standard entry of a style folder.
inline const CString g_strAgStandard = L"Стандартный";

// The keys of the start-and-end station label style; drawings of older releases have the
// second one.
inline const CString g_strAgStyleStartEnd = L"Начало и Конец";
inline const CString g_strAgStyleStartEndOld = L"Начало & Конец";

// The captions of the alignment label generators, by generator type 0 to 8. The minor-stations
// caption is shown indented under its major generator.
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

// The symbols of the design-check marks, by violation code: 1 geometry, 2 grade, 3 grade
// change, 4 radius, 5 length, 6 several violations at one place (0 is produced by no check).
inline constexpr int g_nAgViolationSymbolCount = 7;
inline const CString g_strAgViolationSymbols[g_nAgViolationSymbolCount] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};
