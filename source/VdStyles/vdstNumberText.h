#pragma once
// Numbers and their texts as the value kinds, the display components, the drawing settings and
// every module above the styles module print and read them: numbers and integers with a minimum
// count of integer digits, the no-value text ".", booleans, variants, lineweights and
// degrees-minutes-seconds angles, and the rounding behind them. Numbers are written and read in
// the C locale. The functions keep no state.
//
// The undefined number is -1e20 and the undefined integer INT_MIN; both print as "." and "."
// reads back as them.

#include "VdStylesExport.h"

#include "mfc/CString.h"
#include "win/WinVariant.h"

// "." gives -1e20 and 1; any other text is read by vdutStringToDouble (1, or 0 with `value`
// unchanged).
extern "C" VD_STYLES_API int vdstStringToDouble(const CString& text, double& value);
// "." gives INT_MIN and 1; any other text is read by vdutStrToInt.
extern "C" VD_STYLES_API int vdstStringToInteger(const CString& text, int& value);

// The value rounded half away from zero to `precision` decimals (vdstRoundPrec) and written with
// exactly that many decimals and a point; -1e20 gives ".". With `minimumDigits` above 0 the
// integer part is filled in front with `fill` up to that many digits, behind a minus sign that
// stays also when the integer part is 0 (-0.5, 1 decimal, 2 digits, '0': "-00.5"). The integer
// part may be of any size.
extern "C" VD_STYLES_API CString vdstDoubleToString(double value, int precision, int minimumDigits,
                                                    wchar_t fill);
// The decimal integer; INT_MIN gives ".". With `minimumDigits` above 0 the digits are filled in
// front with `fill` up to that many, behind the minus sign (-5, 3, '0': "-005").
extern "C" VD_STYLES_API CString vdstIntegerToString(int value, int minimumDigits, wchar_t fill);
// "Да" for a non-zero flag, "Нет" for 0.
extern "C" VD_STYLES_API CString vdstBooleanToString(int flag);
// The text of a variant by its type: empty and null "", integers and reals as numbers (reals with
// 2 decimals), currency and dates through the variant conversions (dates as month, day and
// two-digit year separated by blanks), strings as they are, booleans "TRUE"/"FALSE", a byte as
// "0xFF"; the other types by their name ("VT_DISPATCH"); arrays and references as
// "Array of ", "Pointer to " and the base type's name.
extern "C" VD_STYLES_API CString vdstVariantToString(const VARIANT& value);

// A lineweight in hundredths of a millimetre as text: -3 "ПоУмолчанию", -2 "ПоБлоку",
// -1 "ПоСлою", otherwise the millimetres with 2 decimals and " мм" (25: "0.25 мм").
extern "C" VD_STYLES_API CString vdstLineweightToString(int lineweight);
// The lineweight of such a text: the three names exactly, otherwise the number in the first four
// characters times 100, to the nearest integer ("0.25 мм": 25); "." gives INT_MIN; a text
// without a number there, or a number out of the int range, gives -3.
extern "C" VD_STYLES_API int vdstStringToLineweight(const CString& text);

// Radians of an angle in degrees, minutes and seconds; minutes and seconds are magnitudes and
// the sign is that of the degrees.
extern "C" VD_STYLES_API void vdstDgrMntSndToRadians(int degrees, int minutes, double seconds,
                                                     double& radians);
// Degrees (with the sign of the angle), minutes and seconds of an angle in radians. The
// magnitude is taken within one turn.
extern "C" VD_STYLES_API void vdstRadiansToDgrMntSnd(double radians, int& degrees, int& minutes,
                                                     double& seconds);

// The value rounded to `precision` decimals, half away from zero with a tolerance of 1e-10 of a
// unit (2.345 gives 2.35 although the stored double lies just below the half). Infinities, 0
// and a negative precision give the value unchanged.
extern "C" VD_STYLES_API double vdstRoundPrec(double value, int precision);
