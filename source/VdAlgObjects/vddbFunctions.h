#pragma once
// Lengths along an alignment as station texts and back, and a length carried from one plan to
// another. A length runs along the alignment's own plan; its station is measured on the station
// alignment when the alignment borrows its stationing, through the working station equations,
// or in whole parts of the station index when the index is used. -1e20 is the undefined length
// and gives "?????".

#include "VdAlgObjectsExport.h"

#include "mfc/CString.h"

class VdDbAlignment;
class VdRsAlignmentPlan;
class VdStValue;

// The station text of the length. Editing (non-zero) gives the text a prompt shows and reads
// back, in index form when the alignment uses the station index, else in station form through
// the equations; the value object's own form is not looked at. The display form follows the
// value object's form: index form (2), and station form (0) when the index is used, are written
// in whole parts of the index length; every other case through the working equations. The value
// object is a station value; null (or another kind) takes the drawing's. "?????" for an
// undefined length, one the station alignment cannot place, or a null alignment.
extern "C" VD_ALGOBJECTS_API CString vddbStationToString(double length, VdDbAlignment* alignment, int editing,
                                                          const VdStValue* value = nullptr);
// Reads a station text into a length along the alignment: 1 when it was read into a defined
// length not before the alignment's start, 0 otherwise (a negative length is stored all the
// same; an unread text leaves the length as it was). Without an alignment the drawing's station
// value reads the text into a plain station and its answer is returned.
extern "C" VD_ALGOBJECTS_API int vddbStringToStation(const CString& text, double& length, VdDbAlignment* alignment);
// Mode non-zero: the length on the second plan of the point at the length on the first plan
// (its perpendicular foot). Mode zero: the length on the first plan where the normal of the
// second plan at the length meets it (the crossing nearest that point). -1e20 when a step
// finds nothing.
extern "C" VD_ALGOBJECTS_API double vddbConvertLength(double length, const VdRsAlignmentPlan& first,
                                                       const VdRsAlignmentPlan& second, int mode);
