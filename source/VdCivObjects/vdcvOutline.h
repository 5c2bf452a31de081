#pragma once
// Checks of the plan outlines the civil objects are built on.

class AcDbPolyline;

// Whether the outline can carry a building: every vertex and bulge a finite number, a box small
// enough that its area is a finite number, and no two segments that do not follow each other meet (a closed
// outline's last segment follows into its first). A self-crossing outline has no inside, so its area and the
// wall built on it mean nothing.
bool vdcvOutlineIsSound(const AcDbPolyline& outline);
