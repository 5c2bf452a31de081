#pragma once
// Numbers and angles as text: rounding, the strict number parser, printf-style formatting, the
// four-decimal texts of lengths, elevations and coordinates, degrees/minutes/seconds and tab
// expansion. Numbers are written and read in the C locale.

#include "VdUtilitiesExport.h"

#include "mfc/CString.h"

// x rounded half away from zero to `decimals` decimals, with a tolerance of 1e-10 of a unit
// (1.23449999999 to 3 decimals is 1.235). Infinities, NaN, 0 and a negative count give x.
extern "C" VD_UTILITIES_API double vdutRoundDouble(double x, int decimals);
// x rounded to `decimals` decimals and then to the nearest integer, half away from zero;
// saturated at the ends of the int range, NaN gives 0.
extern "C" VD_UTILITIES_API int vdutRound(double x, int decimals);

// The strict parser: blanks around the number, an optional sign, digits with an optional point
// and fraction, then an optional exponent ("e", "E", "d" or "D", an optional sign and digits).
// At least one digit before the exponent; at most 307 fraction digits and an exponent of at
// most 308; the result must be a finite, normal number (or 0). 1 and the value on success,
// 0 and the value unchanged otherwise.
extern "C" VD_UTILITIES_API int vdutStringToDouble(const CString& text, double& value);

// printf-style formatting into a CString (the host's formatting core: "%s" takes a wide
// string).
extern "C" VD_UTILITIES_API CString vdutStringFormat(const wchar_t* format, ...);

// "%.4f" of the value.
extern "C" VD_UTILITIES_API CString vdutLinearToString(double value);
extern "C" VD_UTILITIES_API CString vdutElevationToString(double value);
extern "C" VD_UTILITIES_API CString vdutCoordinateToString(double value);

// Decimal degrees from degrees, minutes and seconds, through the angle text functions: the
// magnitudes of the three parts make the angle (a value of a full turn or more comes back
// within one turn), and the sign is that of the degrees alone.
extern "C" VD_UTILITIES_API void vdutDgrMntSndToDgr(int degrees, int minutes, double seconds, double& result);
// Degrees, minutes and seconds of decimal degrees, through the angle text functions: the
// magnitude within one turn, seconds to six decimals with carries into minutes and degrees;
// the degrees carry the sign of the angle.
extern "C" VD_UTILITIES_API void vdutDgrToDgrMntSnd(double angle, int& degrees, int& minutes,
                                                    double& seconds);
// The same two through the numeric library (FM_GRD, JM_GRMS). vdutDgrToDgrMntSnd2 makes
// seconds of 60 (within the global tolerance) a minute, 60 minutes a degree and takes 360 off
// 360 degrees or more; it returns the degrees.
extern "C" VD_UTILITIES_API double vdutDgrMntSndToDgr2(int degrees, int minutes, double seconds,
                                                       double& result);
extern "C" VD_UTILITIES_API int vdutDgrToDgrMntSnd2(double angle, int& degrees, int& minutes,
                                                    double& seconds);
// Degrees to radians and back through the numeric library; the result is also returned.
extern "C" VD_UTILITIES_API double vdutDgrToRdn(double degrees, double& result);
extern "C" VD_UTILITIES_API double vdutRdnToDgr(double radians, double& result);

// Replaces every tab by the spaces up to the next tab stop (every 8 columns).
extern "C" VD_UTILITIES_API void vdutParseTabs(CString& text);
