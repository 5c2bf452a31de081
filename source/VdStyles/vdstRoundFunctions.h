#pragma once
// The drawing settings applied to numbers: the output scale of a drawing and the rounding of
// profile and section elevations (and of their grade elevations) by the drawing's settings.
// The settings are those of the database's drawing; a database without them (the module not
// yet initialised) leaves elevations as they are. The functions keep no state.

#include "VdStylesExport.h"

class AcDbDatabase;

// The output (annotation) scale of the drawing.
extern "C" VD_STYLES_API double vdstOutputScale(AcDbDatabase* db);
// The elevation rounded to the settings' precision when the profile elevations are rounded,
// else unchanged. Sections follow the same settings.
extern "C" VD_STYLES_API double vdstRoundProfileElevation(double elevation, AcDbDatabase* db);
extern "C" VD_STYLES_API double vdstRoundSectionElevation(double elevation, AcDbDatabase* db);
// The same when the profile grades are rounded.
extern "C" VD_STYLES_API double vdstRoundProfileGradeElevation(double elevation, AcDbDatabase* db);
extern "C" VD_STYLES_API double vdstRoundSectionGradeElevation(double elevation, AcDbDatabase* db);
// The settings' precision when the profile grades are rounded, else -1.
extern "C" VD_STYLES_API int vdstRoundProfileGradePrecision(AcDbDatabase* db);
