/*
 * Supplies the profile captions as string objects, with an ordered pointer array for each family.
 * The strings are inline, so within one linked module every source file shares the same objects
 * and the arrays point at them, not at copies. The addresses in an array are fixed at compile
 * time, but the strings behind them may be built only at program start, so static initializers in
 * other files can't rely on their text. A new family caption needs both its constant and an array
 * entry, and the compiler does not notice when one is missing.
 */
#pragma once
// The fixed captions of the profiles module: the kinds of bands, label generators and curves, the
// anchors of label layouts, the label locations of bands, the values that labels show and the
// property captions of views and bands, family after family. Label styles stored in drawings name
// their values, anchors and locations by these texts and the value, location and name lookups
// compare them exactly, so every text stays as it is, misspellings included ("Длина асимметричный
// кривой 1"). Captions that the alignments module already has are references to its constants;
// equal texts in two families are separate constants that compare equal.
//
// Each family also has an array of pointers to its captions in their order (by type where the
// family is indexed by a type).

#include "VdAgConstants.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

// --- Band types, by band type 0 to 4 ---

inline const CString g_strPfBandTypeProfileData = L"Данные профиля";
inline const CString g_strPfBandTypeVerticalGeometry = L"Вертикальная геометрия";
inline const CString g_strPfBandTypeHorizontalGeometry = L"Горизонтальная геометрия";
// Same text as g_strPfGeneratorStationData, so the text alone does not tell a band type from a
// label generator kind; the family that is searched decides.
inline const CString g_strPfBandTypeStationData = L"Пикетажные данные";
inline const CString g_strPfBandTypeErrors = L"Контроль нарушений";
// The band type is the position, so moving an entry renames a type. The order matches the band
// kinds of VdPf::StyleType: type 2 is horizontal geometry here, and 82 + 2 = 84 is kStyleBandHG
// there. Indexing is unchecked, so a type outside 0 to 4 reads beyond the array.
inline constexpr const CString* g_arrPfBandTypes[] = {
    &g_strPfBandTypeProfileData,
    &g_strPfBandTypeVerticalGeometry,
    &g_strPfBandTypeHorizontalGeometry,
    &g_strPfBandTypeStationData,
    &g_strPfBandTypeErrors,
};

// --- Profile label generator kinds, by generator type ---

inline const CString g_strPfGeneratorStartEnd = L"Точки начала и конца профиля";
// A reference makes no second string: both names have one address, and a change of the alignments
// module's text shows here too. As the reference is constexpr, the compiler rejects a binding that
// is not a fixed address, which the constexpr array below depends on.
inline constexpr const CString& g_strPfGeneratorMajorStations = g_strAgGeneratorMajorStations;
inline constexpr const CString& g_strPfGeneratorMinorStations = g_strAgGeneratorMinorStations;
inline const CString g_strPfGeneratorPVIs = L"Точки перелома профиля";
inline const CString g_strPfGeneratorTangents = L"Прямые";
// Crest and sag are generator kinds of their own, while the curve types further down name only the
// shape of the curve. A parabola can therefore fall under either kind.
inline const CString g_strPfGeneratorCrestCurves = L"Выпуклые кривые";
inline const CString g_strPfGeneratorSagCurves = L"Вогнутые кривые";
inline const CString g_strPfGeneratorHorizontalGeometry = L"Точки горизонтальной геометрии";
// Only the sign in the brackets separates this caption from the next. A comparison that drops the
// suffix or matches a prefix would merge kinds 8 and 9.
inline const CString g_strPfGeneratorVerticalGeometryPlus = L"Точки вертикальной геометрии (+)";
inline const CString g_strPfGeneratorVerticalGeometryMinus = L"Точки вертикальной геометрии (-)";
inline const CString g_strPfGeneratorStationData = L"Пикетажные данные";
inline const CString g_strPfGeneratorWorkElevations = L"Рабочие отметки";
// Counting from 0, start and end points are 0, PVIs 3, crest curves 5, sag curves 6, station data
// 10 and work elevations 11. The major and minor station entries yield the addresses of the
// alignments module's strings, because taking the address of a reference gives the object it is
// bound to.
inline constexpr const CString* g_arrPfGeneratorKinds[] = {
    &g_strPfGeneratorStartEnd,
    &g_strPfGeneratorMajorStations,
    &g_strPfGeneratorMinorStations,
    &g_strPfGeneratorPVIs,
    &g_strPfGeneratorTangents,
    &g_strPfGeneratorCrestCurves,
    &g_strPfGeneratorSagCurves,
    &g_strPfGeneratorHorizontalGeometry,
    &g_strPfGeneratorVerticalGeometryPlus,
    &g_strPfGeneratorVerticalGeometryMinus,
    &g_strPfGeneratorStationData,
    &g_strPfGeneratorWorkElevations,
};

// --- Curve types, by PVI curve type 0 to 3 ---

inline const CString g_strPfCurveTypeNone = L"Нет кривой";
inline const CString g_strPfCurveTypeCircular = L"Круговая кривая";
inline const CString g_strPfCurveTypeParabolic = L"Парабола";
// A whole-text comparison keeps this type apart from "Парабола", although both are parabolas: type
// 3 is not found by a search for type 2's caption.
inline const CString g_strPfCurveTypeAsymmetric = L"Асимметричная парабола";
// Entry 0 is the caption for no curve, so a PVI's curve type indexes the array with no offset and
// no test beforehand: 2 gives "Парабола". A type outside 0 to 3 has no entry and must be caught
// before the lookup.
inline constexpr const CString* g_arrPfCurveTypes[] = {
    &g_strPfCurveTypeNone,
    &g_strPfCurveTypeCircular,
    &g_strPfCurveTypeParabolic,
    &g_strPfCurveTypeAsymmetric,
};

// --- Anchors of PVI labels ---

inline const CString g_strPfAnchorPVI = L"Точка перелома";
// A dimension anchor is the plain caption with " - размер" added. The blanks around the hyphen are
// part of the text that is compared.
inline const CString g_strPfAnchorPVIDimension = L"Точка перелома - размер";
// Equal to g_strPfAnchorPointViewTop, but at position 2 in its array against 3 in the other. A
// position found in one family must not be used in the other.
inline const CString g_strPfAnchorPVIViewTop = L"Верх окна профиля";
inline const CString g_strPfAnchorPVIViewBottom = L"Низ окна профиля";
inline const CString g_strPfAnchorPVIOtherProfile = L"Точка на другом профиле";
// Positions 2, 3 and 4 are view top, view bottom and other profile, while g_arrPfAnchorsPoint
// holds the same three texts as other profile, view top, view bottom. A stored caption has to be
// turned into a position through the array of its own family.
inline constexpr const CString* g_arrPfAnchorsPVI[] = {
    &g_strPfAnchorPVI,
    &g_strPfAnchorPVIDimension,
    &g_strPfAnchorPVIViewTop,
    &g_strPfAnchorPVIViewBottom,
    &g_strPfAnchorPVIOtherProfile,
};

// --- Anchors of station labels ---

inline constexpr const CString& g_strPfAnchorStation = g_strAgAnchorStationPoint;
// The stem is written out here and not built from the referenced caption above, so a change of the
// alignments module's text would not reach this one.
inline const CString g_strPfAnchorStationDimension = L"Точка пикета - размер";
// Station labels have an anchor at the view's bottom but none at its top: "Верх окна профиля",
// known to the PVI and point families, is not found among these three.
inline const CString g_strPfAnchorStationViewBottom = L"Низ окна профиля";
// Entry 0 is the one string here that the alignments module owns; the other two are defined above.
inline constexpr const CString* g_arrPfAnchorsStation[] = {
    &g_strPfAnchorStation,
    &g_strPfAnchorStationDimension,
    &g_strPfAnchorStationViewBottom,
};

// --- Anchors of tangent labels ---

inline const CString g_strPfAnchorTangentStart = L"Начало тангенса";
inline const CString g_strPfAnchorTangentMiddle = L"Середина тангенса";
inline const CString g_strPfAnchorTangentEnd = L"Конец тангенса";
// From here the three places along the tangent repeat in the same order as dimension anchors. Keep
// both runs in one order, or the fixed step between them in the array is lost.
inline const CString g_strPfAnchorTangentStartDimension = L"Начало тангенса - размер";
inline const CString g_strPfAnchorTangentMiddleDimension = L"Середина тангенса - размер";
inline const CString g_strPfAnchorTangentEndDimension = L"Конец тангенса - размер";
// Plain anchors stand at 0 to 2 and their dimension forms at 3 to 5, so the dimension form of
// position p is p + 3: the middle at 1 pairs with 4. The curve anchors below do not keep this
// step.
inline constexpr const CString* g_arrPfAnchorsTangent[] = {
    &g_strPfAnchorTangentStart,
    &g_strPfAnchorTangentMiddle,
    &g_strPfAnchorTangentEnd,
    &g_strPfAnchorTangentStartDimension,
    &g_strPfAnchorTangentMiddleDimension,
    &g_strPfAnchorTangentEndDimension,
};

// --- Anchors of curve labels ---

inline const CString g_strPfAnchorCurveStart = L"Начало кривой";
inline const CString g_strPfAnchorCurveEnd = L"Конец кривой";
// The extremum has no dimension form, and the middle of the curve occurs only as a dimension
// anchor, so the two sets cannot be matched one to one.
inline const CString g_strPfAnchorCurveExtremum = L"Экстремум кривой";
inline const CString g_strPfAnchorCurveStartDimension = L"Начало кривой - размер";
inline const CString g_strPfAnchorCurveMiddleDimension = L"Середина кривой - размер";
inline const CString g_strPfAnchorCurveEndDimension = L"Конец кривой - размер";
// The part after the hyphen begins with a small letter, "низ", unlike the whole caption "Низ окна
// профиля" of the PVI, station and point families. Cutting off the prefix therefore does not give
// an equal text.
inline const CString g_strPfAnchorCurveStartViewBottom = L"Начало кривой - низ окна профиля";
inline const CString g_strPfAnchorCurveEndViewBottom = L"Конец кривой - низ окна профиля";
// No fixed step leads from a plain anchor to its dimension form: the start goes from 0 to 3, the
// end from 1 to 5. Pair them by constant, not by arithmetic on the position.
inline constexpr const CString* g_arrPfAnchorsCurve[] = {
    &g_strPfAnchorCurveStart,
    &g_strPfAnchorCurveEnd,
    &g_strPfAnchorCurveExtremum,
    &g_strPfAnchorCurveStartDimension,
    &g_strPfAnchorCurveMiddleDimension,
    &g_strPfAnchorCurveEndDimension,
    &g_strPfAnchorCurveStartViewBottom,
    &g_strPfAnchorCurveEndViewBottom,
};

// --- Anchors of the geometry-point, station-data and work-elevation labels ---

inline const CString g_strPfAnchorPoint = L"Точка на профиле";
inline const CString g_strPfAnchorPointDimension = L"Точка на профиле - размер";
// Same text as g_strPfAnchorPVIOtherProfile, which is the last entry of its family; here the
// caption comes before the view's top and bottom.
inline const CString g_strPfAnchorPointOtherProfile = L"Точка на другом профиле";
inline const CString g_strPfAnchorPointViewTop = L"Верх окна профиля";
inline const CString g_strPfAnchorPointViewBottom = L"Низ окна профиля";
// Searching for "Низ окна профиля" answers 4 here, 3 among the PVI anchors and 2 among the station
// anchors, so a position means something only together with its array.
inline constexpr const CString* g_arrPfAnchorsPoint[] = {
    &g_strPfAnchorPoint,
    &g_strPfAnchorPointDimension,
    &g_strPfAnchorPointOtherProfile,
    &g_strPfAnchorPointViewTop,
    &g_strPfAnchorPointViewBottom,
};

// --- Anchors of station-data labels: per reference station ("Пикет", "Пикет начала",
// "Пикет конца", "Пикет середины") the same suffixes; the middle station has no "использовать данные" ---

inline const CString g_strPfAnchorDataStationOnProfile = L"Пикет - точка на профиле";
inline const CString g_strPfAnchorDataStationElevation = L"Пикет - отметка";
// The elevation taken does not depend on the reference station: each of the four stations combines
// with the plain, the start and the end elevation. "Пикет начала - отметка конца" is thus a
// regular combination, the end elevation placed at the start station.
inline const CString g_strPfAnchorDataStationStartElevation = L"Пикет - отметка начала";
inline const CString g_strPfAnchorDataStationEndElevation = L"Пикет - отметка конца";
inline const CString g_strPfAnchorDataStationDimension = L"Пикет - размер";
inline const CString g_strPfAnchorDataStationViewTop = L"Пикет - верх окна профиля";
inline const CString g_strPfAnchorDataStationViewBottom = L"Пикет - низ окна профиля";
inline const CString g_strPfAnchorDataStationOtherProfile = L"Пикет - точка на другом профиле";
// Stands ninth, after the eight suffixes that all four stations share. The middle station can lack
// it without moving any other entry.
inline const CString g_strPfAnchorDataStationUseData = L"Пикет - использовать данные";
inline const CString g_strPfAnchorDataStartOnProfile = L"Пикет начала - точка на профиле";
inline const CString g_strPfAnchorDataStartElevation = L"Пикет начала - отметка";
inline const CString g_strPfAnchorDataStartStartElevation = L"Пикет начала - отметка начала";
inline const CString g_strPfAnchorDataStartEndElevation = L"Пикет начала - отметка конца";
inline const CString g_strPfAnchorDataStartDimension = L"Пикет начала - размер";
inline const CString g_strPfAnchorDataStartViewTop = L"Пикет начала - верх окна профиля";
inline const CString g_strPfAnchorDataStartViewBottom = L"Пикет начала - низ окна профиля";
inline const CString g_strPfAnchorDataStartOtherProfile = L"Пикет начала - точка на другом профиле";
inline const CString g_strPfAnchorDataStartUseData = L"Пикет начала - использовать данные";
inline const CString g_strPfAnchorDataEndOnProfile = L"Пикет конца - точка на профиле";
inline const CString g_strPfAnchorDataEndElevation = L"Пикет конца - отметка";
inline const CString g_strPfAnchorDataEndStartElevation = L"Пикет конца - отметка начала";
inline const CString g_strPfAnchorDataEndEndElevation = L"Пикет конца - отметка конца";
inline const CString g_strPfAnchorDataEndDimension = L"Пикет конца - размер";
inline const CString g_strPfAnchorDataEndViewTop = L"Пикет конца - верх окна профиля";
inline const CString g_strPfAnchorDataEndViewBottom = L"Пикет конца - низ окна профиля";
inline const CString g_strPfAnchorDataEndOtherProfile = L"Пикет конца - точка на другом профиле";
inline const CString g_strPfAnchorDataEndUseData = L"Пикет конца - использовать данные";
// The middle station's block is the last one because it is the short one, with eight entries
// instead of nine. A block placed after it would no longer start at a multiple of nine.
inline const CString g_strPfAnchorDataMiddleOnProfile = L"Пикет середины - точка на профиле";
inline const CString g_strPfAnchorDataMiddleElevation = L"Пикет середины - отметка";
inline const CString g_strPfAnchorDataMiddleStartElevation = L"Пикет середины - отметка начала";
inline const CString g_strPfAnchorDataMiddleEndElevation = L"Пикет середины - отметка конца";
inline const CString g_strPfAnchorDataMiddleDimension = L"Пикет середины - размер";
inline const CString g_strPfAnchorDataMiddleViewTop = L"Пикет середины - верх окна профиля";
inline const CString g_strPfAnchorDataMiddleViewBottom = L"Пикет середины - низ окна профиля";
inline const CString g_strPfAnchorDataMiddleOtherProfile = L"Пикет середины - точка на другом профиле";
// With the stations numbered 0 to 3 (station, start, end, middle) and the suffixes 0 to 8, the
// position is 9 * station + suffix. The start station at the view's bottom is 9 * 1 + 6 = 15. The
// middle station fills 27 to 34, so 27 + 8 = 35 is already beyond the end.
inline constexpr const CString* g_arrPfAnchorsStationData[] = {
    &g_strPfAnchorDataStationOnProfile,
    &g_strPfAnchorDataStationElevation,
    &g_strPfAnchorDataStationStartElevation,
    &g_strPfAnchorDataStationEndElevation,
    &g_strPfAnchorDataStationDimension,
    &g_strPfAnchorDataStationViewTop,
    &g_strPfAnchorDataStationViewBottom,
    &g_strPfAnchorDataStationOtherProfile,
    &g_strPfAnchorDataStationUseData,
    &g_strPfAnchorDataStartOnProfile,
    &g_strPfAnchorDataStartElevation,
    &g_strPfAnchorDataStartStartElevation,
    &g_strPfAnchorDataStartEndElevation,
    &g_strPfAnchorDataStartDimension,
    &g_strPfAnchorDataStartViewTop,
    &g_strPfAnchorDataStartViewBottom,
    &g_strPfAnchorDataStartOtherProfile,
    &g_strPfAnchorDataStartUseData,
    &g_strPfAnchorDataEndOnProfile,
    &g_strPfAnchorDataEndElevation,
    &g_strPfAnchorDataEndStartElevation,
    &g_strPfAnchorDataEndEndElevation,
    &g_strPfAnchorDataEndDimension,
    &g_strPfAnchorDataEndViewTop,
    &g_strPfAnchorDataEndViewBottom,
    &g_strPfAnchorDataEndOtherProfile,
    &g_strPfAnchorDataEndUseData,
    &g_strPfAnchorDataMiddleOnProfile,
    &g_strPfAnchorDataMiddleElevation,
    &g_strPfAnchorDataMiddleStartElevation,
    &g_strPfAnchorDataMiddleEndElevation,
    &g_strPfAnchorDataMiddleDimension,
    &g_strPfAnchorDataMiddleViewTop,
    &g_strPfAnchorDataMiddleViewBottom,
    &g_strPfAnchorDataMiddleOtherProfile,
};

// --- Anchors of band segments ---

inline const CString g_strPfAnchorBandTopLineStart = L"Верхняя линия - начало сегмента";
inline const CString g_strPfAnchorBandTopLineMiddle = L"Верхняя линия - середина сегмента";
inline const CString g_strPfAnchorBandTopLineEnd = L"Верхняя линия - конец сегмента";
inline const CString g_strPfAnchorBandMiddleLineStart = L"Средняя линия - начало сегмента";
// "Middle" has two senses here: the first names the line across the band's height, the second the
// place along the segment. This caption is the middle in both.
inline const CString g_strPfAnchorBandMiddleLineMiddle = L"Средняя линия - середина сегмента";
inline const CString g_strPfAnchorBandMiddleLineEnd = L"Средняя линия - конец сегмента";
inline const CString g_strPfAnchorBandBottomLineStart = L"Нижняя линия - начало сегмента";
inline const CString g_strPfAnchorBandBottomLineMiddle = L"Нижняя линия - середина сегмента";
inline const CString g_strPfAnchorBandBottomLineEnd = L"Нижняя линия - конец сегмента";
// The diagram captions leave the start, middle, end order of the line captions: middle and
// extremum come first, then start and end.
inline const CString g_strPfAnchorBandDiagramMiddle = L"Диаграмма - середина сегмента";
inline const CString g_strPfAnchorBandDiagramExtremum = L"Диаграмма - точка экстремума";
inline const CString g_strPfAnchorBandDiagramStart = L"Диаграмма - начало сегмента";
inline const CString g_strPfAnchorBandDiagramEnd = L"Диаграмма - конец сегмента";
inline constexpr const CString* g_arrPfAnchorsBandSegment[] = {
    &g_strPfAnchorBandTopLineStart,
    &g_strPfAnchorBandTopLineMiddle,
    &g_strPfAnchorBandTopLineEnd,
    &g_strPfAnchorBandMiddleLineStart,
    &g_strPfAnchorBandMiddleLineMiddle,
    &g_strPfAnchorBandMiddleLineEnd,
    &g_strPfAnchorBandBottomLineStart,
    &g_strPfAnchorBandBottomLineMiddle,
    &g_strPfAnchorBandBottomLineEnd,
    &g_strPfAnchorBandDiagramMiddle,
    &g_strPfAnchorBandDiagramExtremum,
    &g_strPfAnchorBandDiagramStart,
    &g_strPfAnchorBandDiagramEnd,
};

// --- Label locations of the horizontal-geometry band: per element ("Клотоида 1", "Кривая",
// "Клотоида 2") the rows "Вверх", "Середина", "Вниз", each with the columns "влево", "по центру",
// "вправо" ---

inline const CString g_strPfLocationHGSpiral1UpLeft = L"Клотоида 1 - Вверх влево";
inline const CString g_strPfLocationHGSpiral1UpCenter = L"Клотоида 1 - Вверх по центру";
inline const CString g_strPfLocationHGSpiral1UpRight = L"Клотоида 1 - Вверх вправо";
inline const CString g_strPfLocationHGSpiral1MiddleLeft = L"Клотоида 1 - Середина влево";
// The row and the column have different words for the centre: "Середина" is the row between up and
// down, "по центру" the column between left and right.
inline const CString g_strPfLocationHGSpiral1MiddleCenter = L"Клотоида 1 - Середина по центру";
inline const CString g_strPfLocationHGSpiral1MiddleRight = L"Клотоида 1 - Середина вправо";
inline const CString g_strPfLocationHGSpiral1DownLeft = L"Клотоида 1 - Вниз влево";
inline const CString g_strPfLocationHGSpiral1DownCenter = L"Клотоида 1 - Вниз по центру";
inline const CString g_strPfLocationHGSpiral1DownRight = L"Клотоида 1 - Вниз вправо";
// The curve's block starts at position 9 and the second spiral's at 18. Each repeats the nine
// places of the first spiral in the same order, which the position arithmetic over the array
// relies on.
inline const CString g_strPfLocationHGCurveUpLeft = L"Кривая - Вверх влево";
inline const CString g_strPfLocationHGCurveUpCenter = L"Кривая - Вверх по центру";
inline const CString g_strPfLocationHGCurveUpRight = L"Кривая - Вверх вправо";
inline const CString g_strPfLocationHGCurveMiddleLeft = L"Кривая - Середина влево";
inline const CString g_strPfLocationHGCurveMiddleCenter = L"Кривая - Середина по центру";
inline const CString g_strPfLocationHGCurveMiddleRight = L"Кривая - Середина вправо";
inline const CString g_strPfLocationHGCurveDownLeft = L"Кривая - Вниз влево";
inline const CString g_strPfLocationHGCurveDownCenter = L"Кривая - Вниз по центру";
inline const CString g_strPfLocationHGCurveDownRight = L"Кривая - Вниз вправо";
inline const CString g_strPfLocationHGSpiral2UpLeft = L"Клотоида 2 - Вверх влево";
inline const CString g_strPfLocationHGSpiral2UpCenter = L"Клотоида 2 - Вверх по центру";
inline const CString g_strPfLocationHGSpiral2UpRight = L"Клотоида 2 - Вверх вправо";
inline const CString g_strPfLocationHGSpiral2MiddleLeft = L"Клотоида 2 - Середина влево";
inline const CString g_strPfLocationHGSpiral2MiddleCenter = L"Клотоида 2 - Середина по центру";
inline const CString g_strPfLocationHGSpiral2MiddleRight = L"Клотоида 2 - Середина вправо";
inline const CString g_strPfLocationHGSpiral2DownLeft = L"Клотоида 2 - Вниз влево";
inline const CString g_strPfLocationHGSpiral2DownCenter = L"Клотоида 2 - Вниз по центру";
inline const CString g_strPfLocationHGSpiral2DownRight = L"Клотоида 2 - Вниз вправо";
// The position is 9 * element + 3 * row + column, each counted from 0. The curve's middle row,
// right column is 9 * 1 + 3 * 1 + 2 = 14, and the last entry, the second spiral down to the right,
// is 18 + 6 + 2 = 26. An entry added inside a block would shift all that follow and break this
// count.
inline constexpr const CString* g_arrPfLocationsHorizontalGeometry[] = {
    &g_strPfLocationHGSpiral1UpLeft,
    &g_strPfLocationHGSpiral1UpCenter,
    &g_strPfLocationHGSpiral1UpRight,
    &g_strPfLocationHGSpiral1MiddleLeft,
    &g_strPfLocationHGSpiral1MiddleCenter,
    &g_strPfLocationHGSpiral1MiddleRight,
    &g_strPfLocationHGSpiral1DownLeft,
    &g_strPfLocationHGSpiral1DownCenter,
    &g_strPfLocationHGSpiral1DownRight,
    &g_strPfLocationHGCurveUpLeft,
    &g_strPfLocationHGCurveUpCenter,
    &g_strPfLocationHGCurveUpRight,
    &g_strPfLocationHGCurveMiddleLeft,
    &g_strPfLocationHGCurveMiddleCenter,
    &g_strPfLocationHGCurveMiddleRight,
    &g_strPfLocationHGCurveDownLeft,
    &g_strPfLocationHGCurveDownCenter,
    &g_strPfLocationHGCurveDownRight,
    &g_strPfLocationHGSpiral2UpLeft,
    &g_strPfLocationHGSpiral2UpCenter,
    &g_strPfLocationHGSpiral2UpRight,
    &g_strPfLocationHGSpiral2MiddleLeft,
    &g_strPfLocationHGSpiral2MiddleCenter,
    &g_strPfLocationHGSpiral2MiddleRight,
    &g_strPfLocationHGSpiral2DownLeft,
    &g_strPfLocationHGSpiral2DownCenter,
    &g_strPfLocationHGSpiral2DownRight,
};

// --- Anchors of view labels ---

inline constexpr const CString& g_strPfAnchorViewLabelInsertion = g_strAgAnchorInsertionPoint;
inline const CString g_strPfAnchorViewLabelStart = L"Начальная точка";
// Names the middle of a segment, not of the label: it stands between the start point and the end
// point, in the order met along the segment.
inline const CString g_strPfAnchorViewLabelMiddle = L"Середина отрезка";
inline const CString g_strPfAnchorViewLabelEnd = L"Конечная точка";
// The insertion point, borrowed from the alignments module, is entry 0; the start, middle and end
// of the segment follow at 1 to 3.
inline constexpr const CString* g_arrPfAnchorsViewLabel[] = {
    &g_strPfAnchorViewLabelInsertion,
    &g_strPfAnchorViewLabelStart,
    &g_strPfAnchorViewLabelMiddle,
    &g_strPfAnchorViewLabelEnd,
};

// --- Values of PVI labels ---

inline const CString g_strPfValueElevationAtStation = L"Отметка на пикете";
inline const CString g_strPfValueGradeAtStation = L"Уклон на пикете";
inline const CString g_strPfValuePVINumber = L"Номер точки перелома";
inline const CString g_strPfValuePVIDescription = L"Описание точки перелома";
inline const CString g_strPfValuePVIStation = L"Пикет точки перелома";
// This caption and the next four are references, so their texts are kept in the alignments module
// and must be changed there, if at all.
inline constexpr const CString& g_strPfValuePVIElevation = g_strAgFeaturePVIElevation;
inline constexpr const CString& g_strPfValueCurveElevation = g_strAgFeatureCurveElevation;
inline constexpr const CString& g_strPfValueGradeIn = g_strAgFeatureGradeIn;
inline constexpr const CString& g_strPfValueGradeOut = g_strAgFeatureGradeOut;
inline constexpr const CString& g_strPfValueGradeChange = g_strAgFeatureGradeChange;
// Equal to g_strPfValueOtherProfileElevation, and the two differences below equal that family's
// too. A lookup by text alone finds whichever family it searches first.
inline const CString g_strPfValuePVIOtherElevation = L"Отметка другого профиля";
// The caption names first the elevation that is subtracted from. With 105 on this profile and 103
// on the other, this difference reads 2 and the next one -2, so swapping the two constants turns
// the sign of a label.
inline const CString g_strPfValuePVIThisMinusOther = L"Разность отметок Этот - Другой";
inline const CString g_strPfValuePVIOtherMinusThis = L"Разность отметок Другой - Этот";
// The three comparisons with the other profile close the list at 10 to 12; in
// g_arrPfValuesOtherProfile the same three texts stand at 1 to 3.
inline constexpr const CString* g_arrPfValuesPVI[] = {
    &g_strPfValueElevationAtStation,
    &g_strPfValueGradeAtStation,
    &g_strPfValuePVINumber,
    &g_strPfValuePVIDescription,
    &g_strPfValuePVIStation,
    &g_strPfValuePVIElevation,
    &g_strPfValueCurveElevation,
    &g_strPfValueGradeIn,
    &g_strPfValueGradeOut,
    &g_strPfValueGradeChange,
    &g_strPfValuePVIOtherElevation,
    &g_strPfValuePVIThisMinusOther,
    &g_strPfValuePVIOtherMinusThis,
};

// --- Values of tangent labels ---

inline const CString g_strPfValueTangentHorizontalLength = L"Длина горизонтальной проекции";
// The length along the slope, which exceeds the horizontal length wherever the grade is not zero:
// a tangent 40 long in plan that rises by 30 is 50 long on the slope. g_strPfValueLabelSlopeLength
// has the same text.
inline const CString g_strPfValueTangentSlopeLength = L"Длина уклона";
inline const CString g_strPfValueTangentGrade = L"Уклон";
// Equal to g_strPfValueBandStartStation, and also the opening words of "Пикет начала кривой" and
// "Пикет начала - значение". A prefix search for this caption would hit those as well, so the
// whole text has to match.
inline const CString g_strPfValueTangentStartStation = L"Пикет начала";
inline const CString g_strPfValueTangentStartElevation = L"Отметка начала";
inline const CString g_strPfValueTangentEndStation = L"Пикет конца";
inline const CString g_strPfValueTangentEndElevation = L"Отметка конца";
inline const CString g_strPfValueTangentElevationChange = L"Изменение отметки";
// The station of the neighbouring PVI is a value apart from the tangent's own start. They differ
// where a vertical curve takes up part of the grade line: a symmetrical curve 100 long around a
// PVI at 500 ends at 550, where the straight part begins.
inline const CString g_strPfValueTangentPrevPVIStation = L"Пикет предыдущей точки перелома";
inline const CString g_strPfValueTangentPrevPVIElevation = L"Отметка предыдущей точки перелома";
inline const CString g_strPfValueTangentNextPVIStation = L"Пикет следующей точки перелома";
inline const CString g_strPfValueTangentNextPVIElevation = L"Отметка следующей точки перелома";
inline constexpr const CString& g_strPfValueStartElevationProfile1 = g_strAgFeatureStartElevationProfile1;
inline constexpr const CString& g_strPfValueMiddleElevationProfile1 = g_strAgFeatureMiddleElevationProfile1;
inline constexpr const CString& g_strPfValueEndElevationProfile1 = g_strAgFeatureEndElevationProfile1;
inline constexpr const CString& g_strPfValueStartElevationProfile2 = g_strAgFeatureStartElevationProfile2;
inline constexpr const CString& g_strPfValueMiddleElevationProfile2 = g_strAgFeatureMiddleElevationProfile2;
inline constexpr const CString& g_strPfValueEndElevationProfile2 = g_strAgFeatureEndElevationProfile2;
// Entries 0 to 11 are this family's own captions. The six references fill 12 to 17, profile 1
// before profile 2 and each as start, middle, end, so the middle elevation of profile 2 is at 12 +
// 3 + 1 = 16.
inline constexpr const CString* g_arrPfValuesTangent[] = {
    &g_strPfValueTangentHorizontalLength,
    &g_strPfValueTangentSlopeLength,
    &g_strPfValueTangentGrade,
    &g_strPfValueTangentStartStation,
    &g_strPfValueTangentStartElevation,
    &g_strPfValueTangentEndStation,
    &g_strPfValueTangentEndElevation,
    &g_strPfValueTangentElevationChange,
    &g_strPfValueTangentPrevPVIStation,
    &g_strPfValueTangentPrevPVIElevation,
    &g_strPfValueTangentNextPVIStation,
    &g_strPfValueTangentNextPVIElevation,
    &g_strPfValueStartElevationProfile1,
    &g_strPfValueMiddleElevationProfile1,
    &g_strPfValueEndElevationProfile1,
    &g_strPfValueStartElevationProfile2,
    &g_strPfValueMiddleElevationProfile2,
    &g_strPfValueEndElevationProfile2,
};

// --- Values of curve labels ("асимметричный" in the two asymmetric lengths is as drawings store it) ---

inline const CString g_strPfValueCurveType = L"Тип кривой";
inline constexpr const CString& g_strPfValueCurveRadius = g_strAgFeatureVerticalCurveRadius;
inline const CString g_strPfValueCurveProjectionLength = L"Длина проекции кривой";
// Equal to the horizontal length of the tangent and view label families. Within this family it
// stands next to several other length captions, so choose by constant and not by likeness of
// wording.
inline const CString g_strPfValueCurveHorizontalLength = L"Длина горизонтальной проекции";
inline const CString g_strPfValueCurveFullLength = L"Полная длина кривой";
inline constexpr const CString& g_strPfValueCurveLength = g_strAgFeatureVerticalCurveLength;
inline const CString g_strPfValueCurveCircularAngle = L"Угол поворота круговой кривой";
inline constexpr const CString& g_strPfValueCurveAngle = g_strAgFeatureTurnAngle;
inline constexpr const CString& g_strPfValueCurveCurvature = g_strAgFeatureCurvature;
// The family has this tangent caption and, next to it, one borrowed from the alignments module.
// Both have entries in the array, at 9 and 10, so neither can stand in for the other's position.
inline const CString g_strPfValueCurveTangentLength = L"Тангенс кривой";
inline constexpr const CString& g_strPfValueCurveTangent = g_strAgFeatureVerticalCurveTangent;
inline constexpr const CString& g_strPfValueCurveChord = g_strAgFeatureChordLength;
inline constexpr const CString& g_strPfValueCurveDomer = g_strAgFeatureDomer;
inline constexpr const CString& g_strPfValueCurveBisector = g_strAgFeatureBisector;
// The word has this form only in the two lengths; the two projection captions below have
// "асимметричной". No single stem gives all four texts, so do not build one from another by
// inserting "проекции".
inline const CString g_strPfValueCurveAsymmetricLength1 = L"Длина асимметричный кривой 1";
inline const CString g_strPfValueCurveAsymmetricLength2 = L"Длина асимметричный кривой 2";
inline const CString g_strPfValueCurveAsymmetricProjection1 = L"Длина проекции асимметричной кривой 1";
inline const CString g_strPfValueCurveAsymmetricProjection2 = L"Длина проекции асимметричной кривой 2";
inline const CString g_strPfValueCurveStartStation = L"Пикет начала кривой";
inline const CString g_strPfValueCurveStartElevation = L"Отметка начала кривой";
inline const CString g_strPfValueCurveEndStation = L"Пикет конца кривой";
inline const CString g_strPfValueCurveEndElevation = L"Отметка конца кривой";
// A high or low point lies inside a vertical curve only where the grade passes through zero:
// grades of +3% and -2% give one, +3% and +1% do not. A curve can therefore have ends but no such
// point.
inline const CString g_strPfValueCurveExtremumStation = L"Пикет экстремума кривой";
inline const CString g_strPfValueCurveExtremumElevation = L"Отметка экстремума кривой";
// The last six entries are pairs of station and elevation: start at 18 and 19, end at 20 and 21,
// extremum at 22 and 23. In that run the station is at the even position and its elevation follows
// at the next one.
inline constexpr const CString* g_arrPfValuesCurve[] = {
    &g_strPfValueCurveType,
    &g_strPfValueCurveRadius,
    &g_strPfValueCurveProjectionLength,
    &g_strPfValueCurveHorizontalLength,
    &g_strPfValueCurveFullLength,
    &g_strPfValueCurveLength,
    &g_strPfValueCurveCircularAngle,
    &g_strPfValueCurveAngle,
    &g_strPfValueCurveCurvature,
    &g_strPfValueCurveTangentLength,
    &g_strPfValueCurveTangent,
    &g_strPfValueCurveChord,
    &g_strPfValueCurveDomer,
    &g_strPfValueCurveBisector,
    &g_strPfValueCurveAsymmetricLength1,
    &g_strPfValueCurveAsymmetricLength2,
    &g_strPfValueCurveAsymmetricProjection1,
    &g_strPfValueCurveAsymmetricProjection2,
    &g_strPfValueCurveStartStation,
    &g_strPfValueCurveStartElevation,
    &g_strPfValueCurveEndStation,
    &g_strPfValueCurveEndElevation,
    &g_strPfValueCurveExtremumStation,
    &g_strPfValueCurveExtremumElevation,
};

// --- Values against another profile ---

inline const CString g_strPfValueThisProfileElevation = L"Отметка этого профиля";
inline const CString g_strPfValueOtherProfileElevation = L"Отметка другого профиля";
// This profile minus the other, the opposite sign of the caption after it. The PVI family has an
// equal text under g_strPfValuePVIThisMinusOther.
inline const CString g_strPfValueThisMinusOther = L"Разность отметок Этот - Другой";
inline const CString g_strPfValueOtherMinusThis = L"Разность отметок Другой - Этот";
inline constexpr const CString& g_strPfValueCoordinateEast = g_strAgFeatureCoordinateEast;
inline constexpr const CString& g_strPfValueCoordinateNorth = g_strAgFeatureCoordinateNorth;
inline constexpr const CString& g_strPfValueDirection = g_strAgFeatureDirection;
inline constexpr const CString& g_strPfValuePerpendicular = g_strAgFeaturePerpendicular;
// Bound to the same object as g_strPfPropStationValue, so one string serves as a label value here
// and as a property caption of the view. A change meant for one use would change both.
inline constexpr const CString& g_strPfValueStationValue = g_strAgFeatureStationValue;
// This and the next three references share their strings with the view label family, where the
// elevations and differences of profiles 1 and 2 are bound to the same objects.
inline constexpr const CString& g_strPfValueProfile1Elevation = g_strAgFeatureProfile1Elevation;
inline constexpr const CString& g_strPfValueProfile2Elevation = g_strAgFeatureProfile2Elevation;
inline constexpr const CString& g_strPfValueProfile1MinusProfile2 = g_strAgFeatureProfile1MinusProfile2;
inline constexpr const CString& g_strPfValueProfile2MinusProfile1 = g_strAgFeatureProfile2MinusProfile1;
// The profiles are named in two ways: this and other at 0 to 3, profile 1 and profile 2 at 9 to
// 12. Both runs go elevation, elevation, difference, reversed difference, so the first difference
// is at 2 in one and at 2 + 9 = 11 in the other. Coordinates, directions and the station lie
// between them.
inline constexpr const CString* g_arrPfValuesOtherProfile[] = {
    &g_strPfValueThisProfileElevation,
    &g_strPfValueOtherProfileElevation,
    &g_strPfValueThisMinusOther,
    &g_strPfValueOtherMinusThis,
    &g_strPfValueCoordinateEast,
    &g_strPfValueCoordinateNorth,
    &g_strPfValueDirection,
    &g_strPfValuePerpendicular,
    &g_strPfValueStationValue,
    &g_strPfValueProfile1Elevation,
    &g_strPfValueProfile2Elevation,
    &g_strPfValueProfile1MinusProfile2,
    &g_strPfValueProfile2MinusProfile1,
};

// --- Values of bands: stations, station equations and areas ---

inline const CString g_strPfValueBandStartStation = L"Пикет начала";
inline const CString g_strPfValueBandEndStation = L"Пикет конца";
inline const CString g_strPfValueBandDistance = L"Расстояние";
// The one caption of this family that comes from the alignments module; the other twelve are
// defined here.
inline constexpr const CString& g_strPfValueBandKilometre = g_strAgFeatureKilometre;
inline const CString g_strPfValueEquationCutLength = L"Длина резаного пикета";
inline const CString g_strPfValueEquationIrregularLength = L"Длина неправильного пикета";
inline const CString g_strPfValueEquationLengthDifference = L"Разница длин пикетов";
inline const CString g_strPfValueEquationMainLength = L"Длина пикета по главной трассе";
// Close in wording to g_strPfValueEquationLengthDifference but a separate value, at position 8
// against 6. Only the full text tells the two apart.
inline const CString g_strPfValueEquationDifferenceValue = L"Значение разности длин";
// "Профиля" has a capital letter here, unlike in captions such as "Отметка другого профиля". The
// comparison is exact, so the case of the letter must stay.
inline const CString g_strPfValueAreaProfile1 = L"Площадь Профиля 1";
inline const CString g_strPfValueAreaProfile2 = L"Площадь Профиля 2";
inline const CString g_strPfValueAreaProfile1MinusProfile2 = L"Разность площади Профиль 1 - Профиль 2";
inline const CString g_strPfValueAreaProfile2MinusProfile1 = L"Разность площади Профиль 2 - Профиль 1";
// Stations, distance and kilometre take 0 to 3, the station equation values 4 to 8 and the areas 9
// to 12, where the two areas come before their two differences.
inline constexpr const CString* g_arrPfValuesBand[] = {
    &g_strPfValueBandStartStation,
    &g_strPfValueBandEndStation,
    &g_strPfValueBandDistance,
    &g_strPfValueBandKilometre,
    &g_strPfValueEquationCutLength,
    &g_strPfValueEquationIrregularLength,
    &g_strPfValueEquationLengthDifference,
    &g_strPfValueEquationMainLength,
    &g_strPfValueEquationDifferenceValue,
    &g_strPfValueAreaProfile1,
    &g_strPfValueAreaProfile2,
    &g_strPfValueAreaProfile1MinusProfile2,
    &g_strPfValueAreaProfile2MinusProfile1,
};

// --- Values of station-data bands: per reference station ("Пикет", "Пикет начала", "Пикет конца",
// "Пикет середины") the same five suffixes ---

inline const CString g_strPfValueBandDataStationValue = L"Пикет - значение";
inline const CString g_strPfValueBandDataStationOnProfileElevation = L"Пикет - отметка на профиле";
inline const CString g_strPfValueBandDataStationOtherElevation = L"Пикет - отметка другого профиля";
// The text contains " - " twice. Splitting it into station and suffix works only at the first one:
// "Пикет" and "разность отметок Этот - Другой". A split at the last one would tear the difference
// apart.
inline const CString g_strPfValueBandDataStationThisMinusOther = L"Пикет - разность отметок Этот - Другой";
inline const CString g_strPfValueBandDataStationOtherMinusThis = L"Пикет - разность отметок Другой - Этот";
inline const CString g_strPfValueBandDataStartValue = L"Пикет начала - значение";
inline const CString g_strPfValueBandDataStartOnProfileElevation = L"Пикет начала - отметка на профиле";
inline const CString g_strPfValueBandDataStartOtherElevation = L"Пикет начала - отметка другого профиля";
inline const CString g_strPfValueBandDataStartThisMinusOther = L"Пикет начала - разность отметок Этот - Другой";
inline const CString g_strPfValueBandDataStartOtherMinusThis = L"Пикет начала - разность отметок Другой - Этот";
inline const CString g_strPfValueBandDataEndValue = L"Пикет конца - значение";
inline const CString g_strPfValueBandDataEndOnProfileElevation = L"Пикет конца - отметка на профиле";
inline const CString g_strPfValueBandDataEndOtherElevation = L"Пикет конца - отметка другого профиля";
inline const CString g_strPfValueBandDataEndThisMinusOther = L"Пикет конца - разность отметок Этот - Другой";
inline const CString g_strPfValueBandDataEndOtherMinusThis = L"Пикет конца - разность отметок Другой - Этот";
// Unlike in the station-data anchors, the middle station has the full set of suffixes here, so
// this family is a regular grid up to its end.
inline const CString g_strPfValueBandDataMiddleValue = L"Пикет середины - значение";
inline const CString g_strPfValueBandDataMiddleOnProfileElevation = L"Пикет середины - отметка на профиле";
inline const CString g_strPfValueBandDataMiddleOtherElevation = L"Пикет середины - отметка другого профиля";
inline const CString g_strPfValueBandDataMiddleThisMinusOther = L"Пикет середины - разность отметок Этот - Другой";
inline const CString g_strPfValueBandDataMiddleOtherMinusThis = L"Пикет середины - разность отметок Другой - Этот";
// The position is 5 * station + suffix, with station, start, end, middle as 0 to 3. The end
// station's difference this minus other is 5 * 2 + 3 = 13. The step is five here and nine in
// g_arrPfAnchorsStationData, so the two arrays cannot share index arithmetic.
inline constexpr const CString* g_arrPfValuesBandStationData[] = {
    &g_strPfValueBandDataStationValue,
    &g_strPfValueBandDataStationOnProfileElevation,
    &g_strPfValueBandDataStationOtherElevation,
    &g_strPfValueBandDataStationThisMinusOther,
    &g_strPfValueBandDataStationOtherMinusThis,
    &g_strPfValueBandDataStartValue,
    &g_strPfValueBandDataStartOnProfileElevation,
    &g_strPfValueBandDataStartOtherElevation,
    &g_strPfValueBandDataStartThisMinusOther,
    &g_strPfValueBandDataStartOtherMinusThis,
    &g_strPfValueBandDataEndValue,
    &g_strPfValueBandDataEndOnProfileElevation,
    &g_strPfValueBandDataEndOtherElevation,
    &g_strPfValueBandDataEndThisMinusOther,
    &g_strPfValueBandDataEndOtherMinusThis,
    &g_strPfValueBandDataMiddleValue,
    &g_strPfValueBandDataMiddleOnProfileElevation,
    &g_strPfValueBandDataMiddleOtherElevation,
    &g_strPfValueBandDataMiddleThisMinusOther,
    &g_strPfValueBandDataMiddleOtherMinusThis,
};

// --- Values of station data: per data elevation ("Отметка", "Отметка начала", "Отметка конца") the
// word and its differences to this and the other profile, then the data value ---

inline const CString g_strPfValueDataElevation = L"Отметка";
// "Отметка" here is the data's own elevation, set against this or the other profile, with the term
// subtracted from named first. For a data elevation of 105 and this profile at 103, the caption
// stands for 2 and the next one for -2.
inline const CString g_strPfValueDataElevationMinusThis = L"Разность отметок Отметка - Этот";
inline const CString g_strPfValueDataThisMinusElevation = L"Разность отметок Этот - Отметка";
inline const CString g_strPfValueDataElevationMinusOther = L"Разность отметок Отметка - Другой";
inline const CString g_strPfValueDataOtherMinusElevation = L"Разность отметок Другой - Отметка";
// Equal to g_strPfValueTangentStartElevation, though that one names the start of a tangent and
// this one an elevation of the station data. The family searched has to settle which is meant.
inline const CString g_strPfValueDataStartElevation = L"Отметка начала";
inline const CString g_strPfValueDataStartElevationMinusThis = L"Разность отметок Отметка начала - Этот";
inline const CString g_strPfValueDataThisMinusStartElevation = L"Разность отметок Этот - Отметка начала";
inline const CString g_strPfValueDataStartElevationMinusOther = L"Разность отметок Отметка начала - Другой";
inline const CString g_strPfValueDataOtherMinusStartElevation = L"Разность отметок Другой - Отметка начала";
inline const CString g_strPfValueDataEndElevation = L"Отметка конца";
inline const CString g_strPfValueDataEndElevationMinusThis = L"Разность отметок Отметка конца - Этот";
inline const CString g_strPfValueDataThisMinusEndElevation = L"Разность отметок Этот - Отметка конца";
inline const CString g_strPfValueDataEndElevationMinusOther = L"Разность отметок Отметка конца - Другой";
inline const CString g_strPfValueDataOtherMinusEndElevation = L"Разность отметок Другой - Отметка конца";
// The data value is no elevation and has no differences, so it stands alone after the three groups
// of five.
inline const CString g_strPfValueDataValue = L"Значение данных";
// The position is 5 * elevation + variant: the elevation itself, minus this, this minus it, minus
// other, other minus it. End elevation minus other is 5 * 2 + 3 = 13. The data value closes the
// list at 15, outside that count.
inline constexpr const CString* g_arrPfValuesStationData[] = {
    &g_strPfValueDataElevation,
    &g_strPfValueDataElevationMinusThis,
    &g_strPfValueDataThisMinusElevation,
    &g_strPfValueDataElevationMinusOther,
    &g_strPfValueDataOtherMinusElevation,
    &g_strPfValueDataStartElevation,
    &g_strPfValueDataStartElevationMinusThis,
    &g_strPfValueDataThisMinusStartElevation,
    &g_strPfValueDataStartElevationMinusOther,
    &g_strPfValueDataOtherMinusStartElevation,
    &g_strPfValueDataEndElevation,
    &g_strPfValueDataEndElevationMinusThis,
    &g_strPfValueDataThisMinusEndElevation,
    &g_strPfValueDataEndElevationMinusOther,
    &g_strPfValueDataOtherMinusEndElevation,
    &g_strPfValueDataValue,
};

// --- Property captions of the profile view ---

inline const CString g_strPfPropViewName = L"Название окна профиля";
inline const CString g_strPfPropScaleHorizontal = L"Масштаб горизонтальный";
inline const CString g_strPfPropScaleVertical = L"Масштаб вертикальный";
// Begins with the whole of the vertical scale caption above. A prefix match would take the soil
// scale for the ordinary one, or the reverse, depending on the order of the search.
inline const CString g_strPfPropScaleVerticalSoil = L"Масштаб вертикальный грунтов";
inline const CString g_strPfPropStationRange = L"Диапазон пикетов";
inline const CString g_strPfPropStartStation = L"Начальный пикет";
inline const CString g_strPfPropEndStation = L"Конечный пикет";
inline const CString g_strPfPropElevationRange = L"Диапазон отметок";
inline const CString g_strPfPropLowElevation = L"Нижняя отметка";
inline const CString g_strPfPropHighElevation = L"Верхняя отметка";
// The only borrowed caption of this family; the remaining properties have strings of their own.
inline constexpr const CString& g_strPfPropStationValue = g_strAgFeatureStationValue;
inline const CString g_strPfPropAbscissaValue = L"Значение по оси абсцисс";
inline const CString g_strPfPropElevationValue = L"Значение отметки";
inline const CString g_strPfPropOrdinateValue = L"Значение по оси ординат";
// Each range caption comes directly before its two limits: stations at 4, 5 and 6, elevations at
// 7, 8 and 9. An entry put between them would separate a limit from its range.
inline constexpr const CString* g_arrPfPropertiesView[] = {
    &g_strPfPropViewName,
    &g_strPfPropScaleHorizontal,
    &g_strPfPropScaleVertical,
    &g_strPfPropScaleVerticalSoil,
    &g_strPfPropStationRange,
    &g_strPfPropStartStation,
    &g_strPfPropEndStation,
    &g_strPfPropElevationRange,
    &g_strPfPropLowElevation,
    &g_strPfPropHighElevation,
    &g_strPfPropStationValue,
    &g_strPfPropAbscissaValue,
    &g_strPfPropElevationValue,
    &g_strPfPropOrdinateValue,
};

// --- Property captions of bands ---

inline const CString g_strPfPropBandType = L"Тип полоски";
inline const CString g_strPfPropBandDescription = L"Описание полоски";
inline const CString g_strPfPropBandStyle = L"Стиль полоски";
// No numbers are tied to these positions by the text above, unlike the band types: the three
// captions name properties of one band, not kinds of band.
inline constexpr const CString* g_arrPfPropertiesBand[] = {
    &g_strPfPropBandType,
    &g_strPfPropBandDescription,
    &g_strPfPropBandStyle,
};

// --- Values of view labels ---

inline const CString g_strPfValueLabelInsertionStation = L"Пикет точки вставки";
inline const CString g_strPfValueLabelInsertionElevation = L"Отметка точки вставки";
// The six references from here on reuse the alignments module's strings. The names of the profiles
// are not in g_arrPfValuesOtherProfile, while the elevations and differences are.
inline constexpr const CString& g_strPfValueLabelProfile1Name = g_strAgFeatureProfile1Name;
inline constexpr const CString& g_strPfValueLabelProfile1Elevation = g_strAgFeatureProfile1Elevation;
inline constexpr const CString& g_strPfValueLabelProfile2Name = g_strAgFeatureProfile2Name;
inline constexpr const CString& g_strPfValueLabelProfile2Elevation = g_strAgFeatureProfile2Elevation;
inline constexpr const CString& g_strPfValueLabelProfile1MinusProfile2 = g_strAgFeatureProfile1MinusProfile2;
inline constexpr const CString& g_strPfValueLabelProfile2MinusProfile1 = g_strAgFeatureProfile2MinusProfile1;
inline const CString g_strPfValueLabelSoilNumber = L"Номер ИГЭ";
// "Точки" has a capital letter in the point captions, while "точки вставки" above is written
// small. Both spellings count in an exact comparison.
inline const CString g_strPfValueLabelPoint1Station = L"Пикет Точки 1";
inline const CString g_strPfValueLabelPoint1Elevation = L"Отметка Точки 1";
inline const CString g_strPfValueLabelPoint2Station = L"Пикет Точки 2";
inline const CString g_strPfValueLabelPoint2Elevation = L"Отметка Точки 2";
inline const CString g_strPfValueLabelGrade = L"Уклон между Точкой 1 и Точкой 2";
// The third constant with this text, after those of the tangent and curve families. Here it
// belongs to a label between two points.
inline const CString g_strPfValueLabelHorizontalLength = L"Длина горизонтальной проекции";
inline const CString g_strPfValueLabelSlopeLength = L"Длина уклона";
// Point 1 minus point 2, so the sign depends on which point is numbered first: elevations of 120
// and 125 stand for -5 here and 5 under the next caption.
inline const CString g_strPfValueLabelPoint1MinusPoint2 = L"Разность отметок Точка 1 - Точка 2";
inline const CString g_strPfValueLabelPoint2MinusPoint1 = L"Разность отметок Точка 2 - Точка 1";
// The insertion point and the profiles fill 0 to 7, the soil number is at 8, and the values of the
// two points take 9 to 17. Within the last group each point gives its station and then its
// elevation, before the values that need both points.
inline constexpr const CString* g_arrPfValuesViewLabel[] = {
    &g_strPfValueLabelInsertionStation,
    &g_strPfValueLabelInsertionElevation,
    &g_strPfValueLabelProfile1Name,
    &g_strPfValueLabelProfile1Elevation,
    &g_strPfValueLabelProfile2Name,
    &g_strPfValueLabelProfile2Elevation,
    &g_strPfValueLabelProfile1MinusProfile2,
    &g_strPfValueLabelProfile2MinusProfile1,
    &g_strPfValueLabelSoilNumber,
    &g_strPfValueLabelPoint1Station,
    &g_strPfValueLabelPoint1Elevation,
    &g_strPfValueLabelPoint2Station,
    &g_strPfValueLabelPoint2Elevation,
    &g_strPfValueLabelGrade,
    &g_strPfValueLabelHorizontalLength,
    &g_strPfValueLabelSlopeLength,
    &g_strPfValueLabelPoint1MinusPoint2,
    &g_strPfValueLabelPoint2MinusPoint1,
};

// --- Further constants ---

// The symbols of the error band, by violation kind 0 to 6 (kinds 2 and 3 share a letter).
inline constexpr int g_nPfErrorSymbolCount = 7;
// The violation kind is the index. The letter does not lead back to the kind, since "У" stands at
// both 2 and 3, so keep the kind itself wherever it is needed later. The bound is the separate
// count: raising it without adding a symbol compiles and leaves a default-constructed string at
// the end, while lowering it is a compile error. A kind outside 0 to 6 must not be used as an
// index.
inline const CString g_strPfErrorSymbols[g_nPfErrorSymbolCount] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};

// Anchors of the horizontal-geometry band and the anchor of the labelled object itself.
inline const CString g_strPfAnchorHGEndNorth = L"Конец - Север";
// The two end anchors share the prefix "Конец - " and are in none of the family arrays, so a
// search through those arrays does not find them.
inline const CString g_strPfAnchorHGEndDirection = L"Конец - Направление";
// The angle brackets are part of the text and keep it distinct from the anchor captions above,
// none of which contains them.
inline const CString g_strPfAnchorObject = L"<ОБЪЕКТ>";

// The text of a value that has none.
inline const CString g_strPfEmptyValue = L".";

// No point: both coordinates are the undefined value -1e20.
inline constexpr double g_dPfUndefined = -1e20;
// Test for it by comparing with the same literal, which also marks the unset stations of
// VdPf::ProfileOffsetPart. Check before calculating: near 1e20 neighbouring doubles are 16384
// apart, so -1e20 + 1000 is still -1e20 and a shifted undefined point looks unshifted, while
// scaling it gives a value that no longer matches. The coordinates repeat the number instead of
// using g_dPfUndefined, so both lines must change together.
inline constexpr AcGePoint2d g_ptPfUndefined2d{-1e20, -1e20};
