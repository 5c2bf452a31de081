#pragma once
// Coordinate systems of the editor: the world (WCS), the current user system (UCS, kept in
// the working database: ucsorg, ucsxdir, ucsydir) and the display system of the current view
// (DCS: origin at the view target, the world origin in the headless host; Z along VIEWDIR;
// X and Y by the arbitrary-axis rule, no twist). acedTrans codes: RTSHORT 0 WCS, 1 UCS,
// 2 DCS. The UCS is the identity when there is no working database.

#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcadErrorStatus.h"

// Converts a point (disp 0) or a displacement (disp non-zero) between the systems named by
// from and to (RTSHORT 0, 1 or 2); RTNORM, or RTERROR for a null argument or another code.
int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result);
// The UCS-to-WCS transform; eNoDatabase without a working database.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
// Sets the UCS from a UCS-to-WCS transform (its columns: x and y axes, origin). eNoDatabase,
// or eInvalidInput for axes that are not perpendicular unit vectors.
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);
// UCS <-> WCS for a point or (vec true) a displacement; true (in and out may be the same).
bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec);
bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec);
