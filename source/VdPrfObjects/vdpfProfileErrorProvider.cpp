// The profile-error provider that the module installs in the alignments module: the design
// checks of an alignment error style run on a profile through a temporary violation-check band
// style, which never enters the drawing.

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdPfObjectsApp.h"
#include "VdRsProfilePVI.h"
#include "vddbFunctions.h"

// Collects what an alignment error style finds on one profile: the violations reported by a
// temporary band style, then the station range and text of each vertical curve. The output arrays
// are emptied first, so an early 0 leaves no old data in them. The checks fill the codes,
// stations, messages and error arrays, while the curve arrays are filled here from the profile's
// PVIs.
int vdpfGetProfileErrorData(AcDbObject* object, VdDbAlignmentErrorStyle* style, AcArray<int>& codes,
                            AcArray<double>& stations, AcArray<CString>& messages,
                            AcArray<AcGePoint2d>& curveRanges, AcArray<CString>& curveTexts,
                            AcArray<AcGePoint2d>& errorRanges, AcArray<CString>& errorTexts)
{
    codes.setLogicalLength(0);
    stations.setLogicalLength(0);
    messages.setLogicalLength(0);
    curveRanges.setLogicalLength(0);
    curveTexts.setLogicalLength(0);
    errorRanges.setLogicalLength(0);
    errorTexts.setLogicalLength(0);
    const VdDbProfile* profile = VdDbProfile::cast(object);
    if (profile == nullptr || style == nullptr)
        return 0;
    VdDbAlignment* alignment = profile->alignment();
    if (alignment == nullptr)
        return 0;
    {
        // The block ends the temporary style's life before the curves are listed.
        const VdDbProfileViewBandStyleError check(style);
        check.validateProfile(profile, codes, stations, messages, 1, errorRanges, errorTexts);
    }
    for (int i = 0; i < profile->pviCount(); ++i)
    {
        const VdRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi->curveType() == VdRsProfilePVI::kCurveNone)
            continue;
        const double start = pvi->curveStartPoint().x;
        const double end = pvi->curveEndPoint().x;
        // The point is only a pair of stations, x the start and y the end: a curve from 100 to 160
        // gives (100, 160).
        curveRanges.append(AcGePoint2d(start, end));
        curveTexts.append(CString(L"Вертикальная кривая (пикет начала: ") +
                          vddbStationToString(start, alignment, 1, nullptr) + L", пикет конца: " +
                          vddbStationToString(end, alignment, 1, nullptr) + L")");
    }
    // The alignment has to stay open until the last station text is built.
    alignment->close();
    return !codes.isEmpty() || !curveRanges.isEmpty() || !errorRanges.isEmpty() ? 1 : 0;
}
