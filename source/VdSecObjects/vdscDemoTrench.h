#pragma once
// What a pit of the demo's trench holds in common with the trench's segments. The runs of the
// segments reach from well centre to well centre and a pit reaches from its sand base to the
// top of its well, so the soil around a well lies in the pit and in one or two segments; the
// trench's table gives each pit what it digs and fills beyond the segments, and its total is
// the trench's soil counted once.
//
// The bodies are those whose volumes the segment and pit records compute:
// - a pipe run of a segment lies in a trapezoidal trench along its own plan line, square to it:
//   the bottom is the pipe's bottom less the sand bed (linear from the run's start to its end),
//   D / 2 + workZone - bed / grade each side of the axis, the walls rising with the segment's
//   slope to the ground, linear between the segment's ground elevations at its ends; its sand
//   reaches from the bottom to the pipe's top plus the sand cover (to the pipe's bottom when
//   the run has no cover, none when it has neither bed nor cover). A segment's body is the
//   union of its runs' trenches.
// - a pit is a rectangle in plan, its local x along its direction, L1 by L2 at its bottom
//   (well diameter, or sides A and B, plus the work zone each side), its walls rising with its
//   slope; the well stands at the pit's position (its z the well's base) and reaches up its
//   height, the sand base lies under it and the pit's bottom there, so the pit reaches from
//   z - sand base height to z + well height; the shortage layer is the pit's lowest layer.

#include "VdSecObjectsExport.h"

class VdDbNetTrench;

// Volumes (m³) of a pit that lie inside the union of the bodies of all the trench's segments.
struct VdScPitInSegments
{
    double body = 0.0;       // the pit's body
    double sandBase = 0.0;   // its sand base (the layer of the sand base height at its bottom)
    double shortage = 0.0;   // its shortage layer (the layer of the shortage thickness)
    double wellInSand = 0.0; // its well, inside the segments' sand
};

// The pit at the index (in the trench's pit list) against the segments: horizontal slices of
// the bodies, each slice's area shared with the segments' slices found by exact clipping of
// convex polygons (and of the round well's disc), integrated over the height in layers of 1 cm,
// each refined until its halves agree with it to 1e-11 m³. 1 and the volumes; 0 (volumes
// left at 0) when the index names no pit, a slope of the pit or of a segment is not above
// 1e-10, a value is not finite or is undefined (-1e20), the pit is deeper than 10 km or its
// layers do not settle within ten halvings each on the average (the work is bounded). The
// trench must be open for read.
VD_SECOBJECTS_API int vdscDemoPitInSegments(const VdDbNetTrench& trench, int pitIndex, VdScPitInSegments& volumes);
