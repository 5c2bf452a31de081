#pragma once
// A station range of a legacy surface description with its sampling settings (steps in metres
// along the alignment, switches for the geometry points that add stations) and extra stations,
// each with a description at the same index. Current corridors keep these settings per
// interval; a legacy description with any station set asks for the implicit stations of every
// interval it is converted over. A plain value.

#include "VdCorObjectsExport.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VD_COROBJECTS_API VdCrAdditionalStationSet
{
public:
    VdCrAdditionalStationSet(double startStation = 0.0, double endStation = 0.0)
        : startStation(startStation), endStation(endStation)
    {
    }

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
