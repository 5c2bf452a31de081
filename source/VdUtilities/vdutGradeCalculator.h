#pragma once
// The elevation and slope calculator: relates a base elevation E1, a horizontal distance D, a
// grade G (height difference over distance, positive when the second elevation lies below the
// base) and a second elevation E2, directly or in the calculator dialog.

#include "VdUtilitiesExport.h"

#include "win/WinTypes.h"

class CWnd;

// Not interactive, by mode: 0 gives E2 = E1 - D * G; 1 gives G = (E1 - E2) / D (D = 0 sets
// G to 0 and answers 0); 2 gives D = |(E1 - E2) / G| (G = 0 sets D to 0 and answers 0); any
// other mode changes nothing. Answers 1 otherwise.
//
// Interactive: the dialog opens with the mode, E1, D, E2 and the slope of G in the units last
// chosen (degrees at first); `modesEnabled` 0 keeps the mode and E1 fixed; `callerFlag` is handed
// to the dialog. After OK, E1, D, E2 and G (1 / x of the dialog's 1:x, 0 for a level slope)
// take the dialog's values, its units are remembered and the answer is 1; after Cancel nothing
// changes and the answer is 0.
extern "C" VD_UTILITIES_API int vdutGradeCalculator(int mode, double& baseElevation, double& distance, double& grade,
                                                    double& secondElevation, int modesEnabled, int callerFlag,
                                                    int interactive, CWnd* parent);
