#pragma once
// Numbers typed by the user and numbers written as text, rounding, three-way comparisons,
// searching and sorting of integer arrays, and the units of angles and slopes. Numbers are
// written and read in the C locale (the decimal separator is a point).

#include "VdUtilitiesExport.h"

#include "mfc/CString.h"
#include "win/WinTypes.h"

// A number as the user types it: only "+-.0123456789" ("+-0123456789" for integers), at most
// one sign and only in front, at most one point, and at least one digit. 1 and the value when
// the text is one, 0 and the value unchanged otherwise (also for a value that does not fit:
// beyond the double range, or beyond the int range for vdutStrToInt).
extern "C" VD_UTILITIES_API int vdutStrToDouble(const CString& text, double& value);
extern "C" VD_UTILITIES_API int vdutStrToInt(const CString& text, int& value);

// The value with `decimals` decimals ("%.Nf"; a negative count writes none). With `rounding`
// the value is first rounded half away from zero by vdutRoundDouble; without it the last digit
// is the formatter's rounding of the binary value.
extern "C" VD_UTILITIES_API CString vdutDoubleToStr(double value, int decimals, BOOL rounding);
// The value right-aligned in at least `width` characters (0: the plain number).
extern "C" VD_UTILITIES_API CString vdutIntToStr(int value, int width);
// The value with the fewest decimals (0 to 9) that read back as the value rounded to nine
// decimals: 1.5 gives "1.5", 2.0 gives "2", 1/3 gives "0.333333333".
extern "C" VD_UTILITIES_API CString vdutSignificantDoubleToStr(double value);
// The value rounded half away from zero to `decimals` decimals.
extern "C" VD_UTILITIES_API double vdutTrimDouble(double value, int decimals);
// The nearest integer; an exact half goes toward zero (2.5 gives 2, -2.5 gives -2). Values
// beyond the int range give INT_MAX or INT_MIN, a NaN gives 0.
extern "C" VD_UTILITIES_API int vdutDoubleToInt(double value);
// The drawing's linear precision (LUPREC), 2 when it cannot be read.
extern "C" VD_UTILITIES_API int vdutGetPrecision();

// -1 when a < b, 0 when equal, 1 otherwise (for doubles also when either is a NaN); exact.
extern "C" VD_UTILITIES_API int vdutIntCmp(int a, int b);
extern "C" VD_UTILITIES_API int vdutDblCmp(double a, double b);

// The index of an element equal to `key` in the ascending array, -1 when there is none (also
// for a null array or a count of 0 or less). Exported with their argument types.
VD_UTILITIES_API int vdutBSearch(int key, const int* items, int count);
VD_UTILITIES_API INT64 vdutBSearch(INT64 key, const INT64* items, INT64 count);
// Sorts the array in ascending order in place; nothing for a null array or a count of 0 or less.
VD_UTILITIES_API void vdutQSort(int* items, int count);
VD_UTILITIES_API void vdutQSort(INT64* items, INT64 count);

// Radians to degrees and back, with pi = 3.141592653589793.
extern "C" VD_UTILITIES_API double vdutRadToDeg(double radians);
extern "C" VD_UTILITIES_API double vdutDegToRad(double degrees);

// A slope from one unit to another: 0 percent, 1 per mille, 2 degrees (the angle of the slope).
// The same unit on both sides, or a unit outside 0..2 on either side, gives the value back.
extern "C" VD_UTILITIES_API double vdutConvertAngle(double value, int fromUnit, int toUnit);
