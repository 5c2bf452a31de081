#pragma once
// The objects module's exported functions: its module state (contour-preview isolines and
// their colour, the erase-enabled flag), the drawing settings and output scale of a drawing,
// the linear precision, paper/drawing size conversion, a drawing thumbnail and a wipeout
// built from an outline.
//
// A null database means the working database. Without the module's application object (the
// module not loaded) the getters answer their defaults and the setters do nothing.

#include "VdObjectsExport.h"

#include "db/AcCmColor.h"
#include "ge/AcGeArrays.h"

class AcDbDatabase;
class AcDbMText;
class AcDbWipeout;
class AcGiWorldDraw;
class CPtrArray;
class VdObSettingsDrawing;

// The preview isolines: each element points to two AcGePoint3d (one segment); the callers
// fill, empty and read the array themselves.
extern "C" VD_OBJECTS_API CPtrArray* vdobGetPreviewIsolinesArray();
VD_OBJECTS_API AcCmColor vdobGetPreviewIsolinesColor();
extern "C" VD_OBJECTS_API void vdobSetPreviewIsolinesColor(const AcCmColor& color);

// The database's linear-units precision (LUPREC); 0 without a database.
extern "C" VD_OBJECTS_API short vdobGetPrecision(AcDbDatabase* db);
// Sets LUPREC only when it differs (an equal value leaves the header untouched).
extern "C" VD_OBJECTS_API void vdobSetPrecision(short precision, AcDbDatabase* db);

// The database's drawing settings, made and loaded on the first request; null without a
// database or before the module's initialisation.
extern "C" VD_OBJECTS_API VdObSettingsDrawing* vdobSettingsDrawing(AcDbDatabase* db);
// The output scale of the database's settings (1.0 when there are none).
extern "C" VD_OBJECTS_API double vdobGetOutputScale(AcDbDatabase* db);
// Sets it in memory (the drawing gets it at the next save); zero, negative and non-finite
// scales are refused.
extern "C" VD_OBJECTS_API void vdobSetOutputScale(double scale, AcDbDatabase* db);
// Paper size to drawing size (size × scale) and back (size ÷ scale).
extern "C" VD_OBJECTS_API double vdobOutputScaleSize(double size, double scale);
extern "C" VD_OBJECTS_API double vdobInputScaleSize(double size, double scale);

// The module-wide permission for the dependent objects of the higher modules to be erased:
// 0 (refused) after start-up; a module that erases them sets 1 around the erase.
extern "C" VD_OBJECTS_API int vdobIsEraseEnabled();
extern "C" VD_OBJECTS_API void vdobSetEraseEnabled(int enabled);

// Makes the drawing's thumbnail through the host's block application, taken only from the
// host's module folder; false when it is not there, lacks its preview function or fails.
extern "C" VD_OBJECTS_API bool vdobMakeDrawingThumbnail(AcDbDatabase* db);

// A new wipeout (not in a database; the caller owns it) masking the outline, closed when its
// last point is not its first.
VD_OBJECTS_API AcDbWipeout* vdobCreateWipeout(AcGePoint2dArray points);

// Draws the MText into the draw context. The recording context (exactly VdGiWorldDraw)
// records it whole, as one MText entity; any other context gets one text primitive per
// fragment of the exploded MText, in the fragment's style and height with character set 1.
// Fragments whose style or font cannot be set are skipped; a failing explode draws nothing.
extern "C" VD_OBJECTS_API void vdobDrawMText(AcGiWorldDraw* worldDraw, AcDbMText* mtext);
