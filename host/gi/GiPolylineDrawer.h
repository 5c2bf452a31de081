#pragma once
// How the host's display context draws AcGiGeometry::pline: the graphics library does not
// know the lightweight polyline, so the database library installs a drawer that turns the
// polyline's segments (fromIndex on, numSegs of them, 0 for all) into primitives of the
// geometry it is handed (lines, arcs, filled polygons for widths) and answers their abort
// flag.

#include "rx/AdeskTypes.h"

#include <functional>

class AcDbPolyline;
class AcGiGeometry;

namespace vdhost
{
typedef std::function<Adesk::Boolean(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                     Adesk::UInt32 numSegs, AcGiGeometry& geometry)>
    GiPolylineDrawer;

// Installs the drawer (an empty one removes it) and answers the previous one.
GiPolylineDrawer setGiPolylineDrawer(GiPolylineDrawer drawer);
// The drawer installed, empty when none is.
const GiPolylineDrawer& giPolylineDrawer();
} // namespace vdhost
