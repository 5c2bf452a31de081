#pragma once
// Proxy graphics: the picture of a custom entity that a drawing file carries for programs that
// do not know the entity's class (in DXF, groups 92 and 310 of the entity's AcDbEntity part).
//
// The binary form, little-endian throughout: a header of two 32-bit integers (the total size in
// bytes, header included, and the number of commands), then the commands, each two 32-bit
// integers (its size in bytes, header included, and its type) followed by its data, every
// command padded to a multiple of 4 bytes. Points and vectors are three doubles.
//
//   type  2 circle:    centre, radius, normal
//   type  4 arc:       centre, radius, normal, start vector, sweep (radians about the normal),
//                      arc type (int32: 0 simple, 1 sector, 2 chord)
//   type  6 polyline:  count (int32), the points
//   type  7 polygon:   count (int32), the points (closed)
//   type 12, 13 xline and ray: the base point and a second point on it
//   type 14 colour:    ACI (int32; 0 ByBlock, 256 ByLayer)
//   type 20 fill:      int32, 1 for the following polygon filled, 0 outlined
//   type 22 true colour: the raw colour (int32: method 0xC2 in the top byte, then red, green,
//                      blue)
//   type 36 text:      position, normal, direction, height, width factor, oblique angle
//                      (radians), then the string as UTF-16LE with a terminating zero
//
// Each primitive of a display list becomes one command, with a colour command before it when
// its colour differs from the one before and a fill command before every polygon: polylines (a closed one repeats its first point), polygons (filled
// or not), circles and arcs in their exact form, texts, xlines and rays, a point as a polyline
// of one point, shell faces and image frames as closed polylines. Pieces of a clipped curve are
// the polylines the display list holds.

#include "gi/GiDisplayList.h"

#include <cstdint>
#include <vector>

namespace vdhost
{
// The proxy graphics of the primitives, in their order; empty when there is none.
std::vector<char> proxyGraphicsOf(const GiDisplayList& list);
} // namespace vdhost
