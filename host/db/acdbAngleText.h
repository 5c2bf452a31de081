#pragma once
// Angles as text in the drawing's angular units, as the angle commands write and read them.
//
// Units: 0 decimal degrees ("45.5000"), 1 degrees/minutes/seconds ("45d30'0.0000\""),
// 2 grads ("50.5556g"), 3 radians ("0.7941r"); -1 takes the working database's AUNITS.
// The surveyor's unit (4, bearings) is not written or read here: it answers RTERROR.
// The angle is in radians, counter-clockwise; ANGBASE and ANGDIR are not applied (the text is
// the angle itself, as the modules convert between their own angle forms).

#include "rx/AdeskTypes.h"

#include <cstddef>

// Writes `angle` (radians) in `unit` with `precision` decimals (-1: the working database's
// AUPREC; at most 16) into `text`, room `textLength` characters with the terminator. The angle
// is first brought into one turn [0, 2*pi); a value that rounds up to a full turn is written as
// 0. Precision in degrees/minutes/seconds as the AUPREC settings give it: 0 whole degrees,
// 1 and 2 whole minutes, 3 and 4 whole seconds, from 5 on seconds with precision - 4 decimals;
// rounding carries into minutes and degrees. RTNORM, or RTERROR (text unchanged) for a null
// text, a non-finite angle, an unknown unit or precision, -1 with no working database, or too
// little room.
int acdbAngToS(double angle, int unit, int precision, ACHAR* text, std::size_t textLength);

// Reads an angle written in `unit` (-1: AUNITS) into `value` in radians. Blanks around the text
// are allowed and a leading sign; the letters of the unit may be left out ("45.5" in grads is
// 45.5 grads). Degrees/minutes/seconds: degrees ending in "d" (or the degree sign), minutes in
// "'", seconds in "\"", each part a decimal number, the parts in that order and any of them
// left out ("30'" is half a degree; a plain number is degrees). The value is not brought into
// one turn. RTNORM, or RTERROR (value unchanged) for null arguments, an unknown unit, or a text
// that is no angle of that unit.
int acdbAngToF(const ACHAR* text, int unit, double* value);
