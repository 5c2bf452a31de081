#pragma once
// Numbers as the base module's controls write them (fixed notation, C locale). The utilities
// module has the same rules, but the base module sits below it and keeps its own.

#include "mfc/CString.h"

// x with n decimals ("%.nf": 2.5 with 4 gives "2.5000"); n below 0 counts as 0.
CString vdbsDoubleToStr(double x, int n);
// x with 15 decimals, rounded from the digits of its shortest round-trip text, then trailing
// "0" characters and a trailing "." removed (100 gives "100", 0.25 "0.25", 89.99 "89.99", 0 "0").
CString vdbsSignificantDoubleToStr(double x);
