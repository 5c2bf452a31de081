#pragma once
// The design profile of the host program's sample road ("Road 1", alignment number 1), as a road
// designer enters it: PVIs with grades between -2 % and +3 % and one vertical curve of each kind
// (stations along the plan, elevations in metres):
//
//   PVI     station  elevation  grade after  curve
//   0          0      150.0       +2.0 %
//   1        300      156.0       -2.0 %     parabolic crest, projection length 200
//   2        700      148.0       +3.0 %     circular sag, projection length 200
//   3       1100      160.0       -2.0 %     asymmetric crest, 120 before the junction, 160 after
//   4       1500      152.0       +0.25 %    parabolic sag, projection length 150
//   5       1860      152.9
//
// Its grades and curves break the default design limits of the violation check, and the
// stretch after the last curve is flatter than their minimum grade.
//
// The profile runs over the whole plan (1860 long), is number 1 of the alignment and is listed by
// it.

#include "VdPrfObjectsExport.h"

#include "rx/AcadErrorStatus.h"

class AcDbDatabase;

// Adds the design profile to model space of the database and to the profile list of the
// alignment numbered 1, with that alignment's project. eOk; eNullObjectPointer for a null
// database; eKeyNotFound when the database has no alignment 1; eInvalidInput when the profile
// does not calculate; the status of a failed open or append otherwise. Nothing is added on
// failure.
extern "C" VD_PRFOBJECTS_API Acad::ErrorStatus vdpfAddDemoProfile(AcDbDatabase* db);
