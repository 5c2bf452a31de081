#pragma once
// The fixed texts of the value and label vocabulary, and the undefined plan point and vector.
//
// Every module that includes this header holds its own copy of the constants, all with the
// same texts. They are inline variables: each is built while its module loads, before anything
// of the module runs (and, within the module, before any variable defined after the include),
// and destroyed when the module unloads. Nothing writes to them.

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

// A value token in label text and in format strings: "<[" name "(" code "|" code ... ")" "]>".
inline const CString g_strTokenBegin = L"<[";
inline const CString g_strTokenEnd = L"]>";
inline const CString g_strFormatBegin = L"(";
inline const CString g_strFormatDelimiter = L"|";
inline const CString g_strFormatEnd = L")";

// The text of an undefined value: the number -1e20 and the integer INT_MIN print as it, and it
// reads back as the undefined value.
inline const CString g_strNoValue = L".";

// The letters that open the codes of a format string; the enumeration of VdSt.h named beside
// each gives the text that follows the letter.
inline const CString g_strCodeUnit = L"U";   // DistanceUnitType, AreaUtitType, VolumeUnitType, AngleUnitType
inline const CString g_strCodeFormat = L"F"; // StationFormatType, AngleFormatType, GradeFormatType
inline const CString g_strCodeMeasurement = L"M";               // DirectionMeasurementType
inline const CString g_strCodePrecision = L"P";                 // PrecisionType
inline const CString g_strCodeRounding = L"R";                  // RoundingType
inline const CString g_strCodeDecimalCharacter = L"A";          // DecimalCharacterType
inline const CString g_strCodeSign = L"S";                      // SignType
inline const CString g_strCodeCapitalization = L"C";            // CapitalizationType
inline const CString g_strCodeDropDecimal = L"E";               // DropDecimalType
inline const CString g_strCodeOutput = L"O";                    // OutputType
inline const CString g_strCodeStationDelimiterCharacter = L"T"; // StationDelimiterCharacterType
inline const CString g_strCodeStationDelimiterDigit = L"B";     // StationDelimiterDigitType
inline const CString g_strCodeStationDropPlus = L"D";           // StationDropPlusType
inline const CString g_strCodeStationMinimalWidth = L"W";       // StationMinimalWidthType

// Unit captions, indexed by the unit's enumeration value: written behind a number in prompts and
// accepted when a prompt is read back.
inline const CString g_strDistanceUnits[9] = {L"мм",   L"см",  L"дм",  L"м",   L"км",
                                              L"дюйм", L"фут", L"ярд", L"миля"};
inline const CString g_strAreaUnits[7] = {L"кв. м",   L"акр",     L"га",      L"кв. км",
                                          L"кв. фут", L"кв. ярд", L"кв. миля"};
inline const CString g_strVolumeUnits[4] = {L"куб. м", L"куб. дюйм", L"куб. фут", L"куб. ярд"};
inline const CString g_strAngleUnits[3] = {L"(г)", L"(р)", L"(грд)"}; // degrees, radians, grads

// Reserved captions.
inline const CString g_strVertical =
    L"Вертикальный"; // a vertical line in grade formats without a number for it
inline const CString g_strHorizontal = L"Горизонтальный"; // a level line in those formats
inline const CString g_strByBlock = L"<ПоБлоку>";         // linetype (scale) of a display component not set
inline const CString g_strObject = L"<ОБЪЕКТ>";           // the labelled object's anchor in label layouts
inline const CString g_strNoValueCaption = L"<НЕТ ЗНАЧЕНИЯ>"; // where a name cannot be obtained
inline const CString g_strUndefined = L"?????";        // an undefined station or offset, a missing sample
inline const CString g_strProduct = L"Vardino";        // the product dictionary's key
inline const CString g_strStandard = L"Стандартный";   // the standard style of the style managers
inline const CString g_strDefault = L"<ПО УМОЛЧАНИЮ>"; // default entry of the code style sets
inline const CString g_strNoCode = L"<БЕЗ КОДА>";      // code style entry of elements without a code

// The answer of a point or direction query that has none.
inline constexpr AcGePoint2d g_ptUndefined2d{-1e20, -1e20};
inline constexpr AcGeVector2d g_vecUndefined2d{-1e20, -1e20};
