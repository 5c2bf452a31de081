#pragma once
// The ADS geometry helpers on points of the current construction plane (the XY plane of the
// coordinates given): angles in radians counter-clockwise from the X axis.

#include "db/resbuf.h"

// The point at `dist` from `pt` in the direction `angle`; its z is pt's. RTNORM, or RTERROR
// (result unchanged) for a null point.
int acutPolar(const ads_point pt, ads_real angle, ads_real dist, ads_point result);
// The direction of the line from pt1 to pt2 seen in the XY plane (z ignored), in [0, 2*pi);
// 0 for coincident points or a null point.
ads_real acutAngle(const ads_point pt1, const ads_point pt2);
