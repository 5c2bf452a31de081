#pragma once
// A station range of a legacy surface description with its sampling settings (steps in metres
// along the alignment, switches for the geometry points that add stations) and extra stations,
// each with a description at the same index. Current corridors keep these settings per
// interval; a legacy description with any station set asks for the implicit stations of every
// interval it is converted over. A plain value, filed inline by its owner.

#include "VdCorObjectsExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_COROBJECTS_API VdCrAdditionalStationSet
{
public:
    // 1: the record ends after the station descriptions; 2 adds the set's description.
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 2;

    VdCrAdditionalStationSet(double startStation = 0.0, double endStation = 0.0)
        : startStation(startStation), endStation(endStation)
    {
    }

    // Version (UInt32); start, end and the four steps (Double); the six switches (Boolean);
    // the station count (UInt32), the stations (Double each), then their descriptions (String
    // each); the set's description (String).
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Reads a record of version 0 to 2 whole: a refused read (a newer version answers 301, a
    // count beyond what the filer holds or a failed item the filer's error) leaves the set as
    // it was. A record before version 2 leaves the description as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    double startStation;
    double endStation;
    double curveStep = 25.0;
    double tangentStep = 25.0;
    double spiralStep = 25.0;
    double verticalCurveStep = 25.0;
    int usePlanGeomPoints = 1;
    int useProfileGeomPoints = 1;
    int usePVIPoints = 0;
    int useHorisontalTargetGeomPoints = 0;
    int useVerticalTargetGeomPoints = 0;
    int interpolate = 1;
    CString description;
    AcArray<double> stations;
    AcArray<CString> stationDescriptions; // parallel to the stations
};
