/*
 * Applies a drawing's settings to its scale and elevations. The settings are fetched on every call
 * and nothing is cached here. The section functions forward to the profile ones, so a change to
 * profile rounding changes sections too.
 */
#include "vdstRoundFunctions.h"

#include "VdStSettingsDrawing.h"
#include "vdstProductFunctions.h"

#include "vdobFunctions.h"
#include "vdutNumbers.h"

extern "C" VD_STYLES_API double vdstOutputScale(AcDbDatabase* db)
{
    const VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    // The settings' own database takes precedence; db is used only when the settings or their
    // database are missing.
    return vdobGetOutputScale(settings != nullptr && settings->database() != nullptr ? settings->database() : db);
}

extern "C" VD_STYLES_API double vdstRoundProfileElevation(double elevation, AcDbDatabase* db)
{
    const VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    if (settings == nullptr || !settings->useRoundProfileElevation())
        return elevation;
    return vdutTrimDouble(elevation, settings->roundProfilePrecision());
}

extern "C" VD_STYLES_API double vdstRoundSectionElevation(double elevation, AcDbDatabase* db)
{
    return vdstRoundProfileElevation(elevation, db);
}

extern "C" VD_STYLES_API double vdstRoundProfileGradeElevation(double elevation, AcDbDatabase* db)
{
    const VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    if (settings == nullptr || !settings->useRoundProfileGrade())
        return elevation;
    // Grades have their own switch but share the precision with the profile elevations.
    return vdutTrimDouble(elevation, settings->roundProfilePrecision());
}

extern "C" VD_STYLES_API double vdstRoundSectionGradeElevation(double elevation, AcDbDatabase* db)
{
    return vdstRoundProfileGradeElevation(elevation, db);
}

extern "C" VD_STYLES_API int vdstRoundProfileGradePrecision(AcDbDatabase* db)
{
    const VdStSettingsDrawing* settings = vdstSettingsDrawing(db);
    if (settings == nullptr || !settings->useRoundProfileGrade())
        return -1;
    return settings->roundProfilePrecision();
}
