#pragma once
// The violation band of the sample road's profile view: where the design profile breaks the
// limits of the drawing's standard violation-check band style (its steep grades, tight curves
// and the flat stretch after its last curve), drawn under the view's other bottom bands.

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;
class AcDbObjectId;
class VdDbProfileView;

// Appends to the view (open for write) a bottom band of kind 4 on the design profile with the
// drawing's standard violation-check band style, 5 below the band before it. eOk;
// eKeyNotFound when the drawing has no such style (nothing is appended then).
Acad::ErrorStatus vdpfAddDemoViolationBand(VdDbProfileView& view, const AcDbObjectId& designId, AcDbDatabase* db);
