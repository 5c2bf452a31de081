#pragma once
// Interactive selection and picking: a selection by entity or by the layers of picked
// entities, a crossing selection around a point, picking one entity with retries, selection
// sets to ids, and the aperture and pick-box squares around a point.
//
// The interactive functions answer the editor's result codes; the reason of a failed selection
// is left in the system variable ERRNO.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "win/WinTypes.h"

// 1 when the last vddbSelectEntities selected by layer, 0 when by entity; it chooses the
// default answer of the next one. 1 when the module is loaded.
extern "C" VD_UTILITIES_API int g_nSelectMode;

// Asks "by entity or by layer" (default: the last mode used) and fills `ss` with a new set:
// by entity, the editor's selection with the filter; by layer, every entity of the layers of
// the entities the user picks (the layer of each pick is shown under the cursor) that also
// passes the filter, highlighted while the picks go on, until Enter. Layer names match
// exactly: wild-card characters in a name are taken literally. The filter chain is not
// changed. 1 when the set holds entities; 0 with no set (ERRNO: the prompt's code, RTCAN or
// RTERROR of the selection, RTCAN in layer mode).
extern "C" VD_UTILITIES_API int vddbSelectEntities(const resbuf* filter, ads_name ss);
// Crossing selection, with the filter, in the aperture square around the point (UCS; z is
// not used). 1 when something was selected (a new set in `ss`).
extern "C" VD_UTILITIES_API int vddbSelectEntitiesByCrossing(const resbuf* filter, ads_name ss,
                                                              const ads_point point);
// Picks one entity, asking again after a pick that misses. RTNORM with the id (and the picked
// point, UCS, when `point` is given); RTREJ, RTCAN or RTKWORD as the editor answers; RTERROR
// after an empty input. With `monitor`, the layer of the entity under the cursor is shown and
// the entity highlighted while the prompt waits.
extern "C" VD_UTILITIES_API int vddbPickEntity(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d* point,
                                               BOOL monitor);
// The same with the keywords allowed; after RTKWORD the caller reads the keyword
// (acedGetInput).
extern "C" VD_UTILITIES_API int vddbPickEntityWhisKwords(const wchar_t* prompt, const wchar_t* keywords,
                                                         AcDbObjectId& id, AcGePoint3d* point, BOOL monitor);
// The ids of the set's members in their order; the array is emptied first.
extern "C" VD_UTILITIES_API void vddbAdsNameToObjectId(const ads_name ss, AcArray<AcDbObjectId>& ids);
// Deletes every node of a chain made with the plain new operator; string values are not
// released (they belong to whoever made the chain).
extern "C" VD_UTILITIES_API void vdutRelResbuf(resbuf* chain);

// The aperture square around the point: half side APERTURE x VIEWSIZE / screen height, in
// drawing units. The code of reading APERTURE; the corners are written only on RTNORM.
extern "C" VD_UTILITIES_API int vdutGetAperture(const double point[2], double low[2], double high[2]);
// The pick-box cube around the point, converted in place from WCS to UCS first: half side
// PICKBOX x VIEWSIZE / screen height. The code of reading PICKBOX.
extern "C" VD_UTILITIES_API int vdutGetPickbox(AcGePoint3d& point, double low[3], double high[3]);
// Non-zero when the point lies in the square (the numeric library's test).
extern "C" VD_UTILITIES_API int vdutInAperture(const double point[2], const double low[2], const double high[2]);
// 1 when the point (UCS) lies in the current view, 0 otherwise.
extern "C" VD_UTILITIES_API int vdutPntInScreen(const double point[2]);
