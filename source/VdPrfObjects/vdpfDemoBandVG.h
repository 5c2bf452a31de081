#pragma once
// The vertical-geometry band of the sample road's profile view: a band under the view's graph
// that shows the design profile's tangents and vertical curves with the default design labels.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class VdDbProfileView;

// Appends to the bottom bands of the view (open for write) a vertical-geometry band of the
// profile, 5 below what stands above it, drawn with the drawing's standard vertical-geometry
// band style or, while the drawing has none, with a new style of the design-profile labels
// named "Вертикальная геометрия" added to the database. eOk, or the status of the failed append of
// that style.
Acad::ErrorStatus vdpfDemoAddBandVG(VdDbProfileView& view, const AcDbObjectId& profileId, AcDbDatabase* db);
