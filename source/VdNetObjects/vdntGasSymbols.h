#pragma once
// The triangle that the gas transition (filled) and the gas regulator (outlined) draw along
// their line: its base across the line at q, three times |w| wide (w the plan normal of the
// direction, as long as it), its apex 2.6 drawing units from the base's middle towards p. The
// direction (p - q) is multiplied by the output scale, as the fittings have always drawn it.

#include "ge/AcGePoint3d.h"

class AcGiWorldDraw;
class VdDbNet;

namespace vdnt
{
// Colour: the net's colour index, on the traits' layer. Not dragging: a closed polyline with
// the structure line width; dragging: three lines. A filled triangle has a SOLID hatch under
// its outline.
void drawGasTriangle(AcGiWorldDraw* draw, const VdDbNet& net, const AcGePoint3d& p, const AcGePoint3d& q,
                     bool filled);
// The point one unit of line length before the given point of the line; before the start,
// on the extension of the first segment one output-scale unit before it (along -X on a line
// of one vertex).
AcGePoint3d gasPointBefore(const VdDbNet& net, const AcGePoint3d& at);
// The structure line width: output scale x net linetype scale x well line width.
double gasOutlineWidth(const VdDbNet& net);
} // namespace vdnt
