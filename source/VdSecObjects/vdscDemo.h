#pragma once
// The host program's demo of the sections module (vdhost demo): the ground surface "EG" under
// the road alignment number 1 (built from its ground profile, number 2), a source "EG", sample
// lines every 50 m from 50 to 550 (+-40 m) with their ground sections, and section views of the
// lines from 100 to 350 in a view group laid out below what the drawing already shows. The
// surface's files are written under folder/surfaces.

#include "VdSecObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// eKeyNotFound without the road, eNotApplicable when the road has no sections container,
// eInvalidInput when its ground cannot be triangulated, eFileAccessErr when the surface's files
// cannot be written; otherwise the first failing status, or eOk.
extern "C" VD_SECOBJECTS_API Acad::ErrorStatus vdscAddDemoSections(AcDbDatabase* db, const wchar_t* folder);
