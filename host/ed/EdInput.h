#pragma once
// The editor's prompts: acedInitGet and the acedGet* family, answered from the scripted input
// queue (ed/EdInputQueue.h). Every function returns an RT code (db/resbuf.h): RTNORM with the
// value, RTNONE for empty input where empty input is allowed (ERRNO is then 52), RTKWORD when
// the answer was a keyword (acedGetInput gives its global name), RTCAN for cancel (also when
// the queue is empty), RTERROR for a call the host cannot serve.
//
// Points, base points and results are in the current UCS. Typed text is parsed as the
// command line does: numbers in the C locale, points "x,y[,z]" (z defaults to the drawing's
// elevation), angles in decimal degrees.

#include "db/resbuf.h"

#include <cstddef>

// acedInitGet flags honoured by the host; they and the keywords apply to the next prompt only.
enum : int
{
    RSG_NONULL = 1, // empty input is refused (re-prompt)
    RSG_NOZERO = 2, // zero is refused
    RSG_NONEG = 4,  // negative numbers are refused
    RSG_2D = 64,    // distances from points ignore Z
    RSG_OTHER = 128 // any text is accepted as a keyword (RTKWORD)
};

// The maximum answer length of the forms without a buffer size (the terminator excluded).
constexpr size_t kVdInputMaxChars = 132;

int acedInitGet(int flags, const ACHAR* keywords);

// A point; pt is the rubber-band base (may be null).
int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
// The other corner of a rectangle whose first corner is pt (required: RTERROR for null).
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);
// A distance: a number, or the distance from pt to a point (without pt, between two points).
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);
// An angle in radians measured from ANGBASE in the ANGDIR sense: a number (degrees) or the
// direction from pt to a point (without pt, between two points).
int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result);
// As acedGetAngle, but the result is measured from the UCS X axis counter-clockwise whatever
// ANGBASE and ANGDIR say (a typed number is still read relative to them).
int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// A 16-bit integer (-32768..32767).
int acedGetInt(const ACHAR* prompt, int* result);
// A string; cronly 0 stops at the first blank. Empty input answers RTNORM with "". An answer
// longer than the buffer is cut to fit and RTINPUTTRUNCATED is answered.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufsize);
// A keyword of the acedInitGet list: RTNORM with its global name; RTNONE for empty input.
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufsize);
// The text of the last RTKWORD answer (the global keyword, or the text with RSG_OTHER);
// RTERROR when no prompt has answered RTKWORD.
int acedGetInput(ACHAR* result);
int acedGetInput(ACHAR* result, size_t bufsize);
