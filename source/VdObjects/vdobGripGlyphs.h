#pragma once
// The grip glyphs the system's entities draw from their grip draw callbacks: twelve small
// filled shapes with a dark outline, sized by the host's grip size and coloured by the grip's
// state ("GRIPCOLOR" warm, "GRIPHOVER" hovered, "GRIPHOT" hot).
//
// Glyph types: 0 square turned to the direction, 1 circle, 2 diamond, 3 triangle pointing up,
// 4 arrow head along the direction, 5 long rhombus along it, 6 rhombus across it, 7 to 10
// right triangles with the right angle at the upper left, lower left, upper right and lower
// right, 11 bar along the direction. Types 6 to 10 lie at elevation 0, the others at the
// grip's elevation. Only types 0, 4, 5, 6 and 11 use the direction (normalised; a zero
// direction reads as +X).

#include "VdObjectsExport.h"

#include "db/AcDbGripOperations.h"

class AcDbGripData;
class AcDbObjectId;
class AcGePoint3d;
class AcGeVector2d;
class AcGiWorldDraw;

// Draws the glyph of the type at the grip data's point: the filled shape (fill always,
// thickness 3) in the state's grip colour, then its outline in colour 250 (fill never,
// thickness 0), which the traits keep afterwards. A type outside 0..11 draws nothing. The
// entity id and the image grip point are not used. Always true: the host draws no grip of
// its own.
extern "C" VD_OBJECTS_API bool vdobGripWorldDraw(int glyphType, AcDbGripData* gripData, AcGiWorldDraw* worldDraw,
                                                 const AcDbObjectId& entityId,
                                                 AcDbGripOperations::DrawType drawType,
                                                 AcGePoint3d* imageGripPoint, double gripSize,
                                                 const AcGeVector2d& direction);
