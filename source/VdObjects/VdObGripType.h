#pragma once
// The glyph kinds of the system's grips: the number that vdobGripWorldDraw (vdobGripGlyphs.h)
// takes as its glyph type. Entities that collect their grips hand one kind per grip point,
// with a plan direction that orients the kinds that use one (0, 4, 5, 6 and 11).

namespace VdOb
{
enum GripType : int
{
    kGripSquare = 0,          // square turned to the direction (a vertex)
    kGripCircle = 1,          // circle (an arc middle)
    kGripDiamond = 2,         // diamond (inscriptions, labels, middles)
    kGripTriangle = 3,        // triangle pointing up (a size or diameter)
    kGripArrow = 4,           // arrow head along the direction (an end)
    kGripDoubleArrow = 5,     // long rhombus along the direction (a rotation or axis)
    kGripCrossRhombus = 6,    // rhombus across the direction
    kGripCornerUpperLeft = 7, // right triangles with the right angle at that corner
    kGripCornerLowerLeft = 8,
    kGripCornerUpperRight = 9,
    kGripCornerLowerRight = 10,
    kGripBar = 11             // bar along the direction (a segment middle)
};
} // namespace VdOb
