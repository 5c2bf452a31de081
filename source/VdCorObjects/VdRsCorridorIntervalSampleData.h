#pragma once
// The sampling rules of one corridor interval: the station steps by kind of plan element and
// on vertical curves, which geometry points add stations, whether design sections inside the
// interval are interpolated, and the user's additional stations with their descriptions
// (ascending, no two equal). Held by value inside its interval, which it knows as its parent
// (neither filed nor copied: the interval sets it); its owner object is the interval's.
//
// Filing: version 1 (UInt32), the four steps (Double: curve, tangent, spiral, vertical curve),
// the six flags (Boolean: plan geometry points, profile geometry points, PVIs, offset-target
// points, elevation-target points, interpolate), the additional station count (Int32), the
// stations (Double) and then their descriptions (strings). A newer version answers 301; a
// refused or cut read leaves the record as it was.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class VdRsCorridorInterval;

class VD_COROBJECTS_API VdRsCorridorIntervalSampleData : public VdRsObject
{
public:
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    // Steps of 25 m, plan and profile geometry points on, PVIs and target points off,
    // interpolated, no additional stations.
    explicit VdRsCorridorIntervalSampleData(VdRsCorridorInterval* parent = nullptr,
                                            AcDbObject* owner = nullptr);
    // Everything but the parent interval, which stays this record's own.
    VdRsCorridorIntervalSampleData(const VdRsCorridorIntervalSampleData& source);
    VdRsCorridorIntervalSampleData& operator=(const VdRsCorridorIntervalSampleData& source);
    ~VdRsCorridorIntervalSampleData() override;

    // The setters store any value; a step that is not greater than 0 (or not finite) gives no
    // stepped stations.
    double curveStep() const;
    void setCurveStep(double step);
    double tangentStep() const;
    void setTangentStep(double step);
    double spiralStep() const;
    void setSpiralStep(double step);
    double vericalCurveStep() const;
    void setVerticalCurveStep(double step);

    int usePlanGeomPoints() const;
    void setUsePlanGeomPoints(int use);
    int useProfileGeomPoints() const;
    void setUseProfileGeomPoints(int use);
    int usePVIPoints() const;
    void setUsePVIPoints(int use);
    int useHorisontalTargetGeomPoints() const;
    void setUseHorisontalTargetGeomPoints(int use);
    int useVerticalTargetGeomPoints() const;
    void setUseVerticalTargetGeomPoints(int use);
    int interpolate() const;
    void setInterpolate(int interpolate);

    // --- Additional stations, within the parent interval's range ---
    int additionalStaionCount() const;
    // The index at which the station is inserted in ascending order; -1, nothing changed, for
    // a station outside [stationStart, stationEnd] (either end accepted), one equal to a
    // stored station, one that is not finite, or without a parent interval.
    int addAdditionalStaion(double station, const CString& description);
    // A valid index expected.
    double additionalStation(int index) const;
    CString additionalStationDesctription(int index) const;
    // The description of the first stored station equal to the value; "" when none is.
    CString additionalStationDesctription(double station) const;
    // An index outside the list changes nothing.
    void setAdditionalStationSedDescription(int index, const CString& description);
    void removeAdditionalStationAt(int index);
    // Removes the stored station equal to the value with its description.
    void removeAdditionalStationAt(double station);
    // Removes every station at or beyond either end of the parent interval's range.
    void removeOutsideAdditionalStations();
    void clearAdditionalStations();

    // No open-mode check.
    void setParentInterval(VdRsCorridorInterval* parent);
    VdRsCorridorInterval* parentInterval() const { return m_parentInterval; }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void copyFields(const VdRsCorridorIntervalSampleData& source);

    double m_curveStep = 25.0;
    double m_tangentStep = 25.0;
    double m_spiralStep = 25.0;
    double m_verticalCurveStep = 25.0;
    int m_usePlanGeomPoints = 1;
    int m_useProfileGeomPoints = 1;
    int m_usePVIPoints = 0;
    int m_useHorisontalTargetGeomPoints = 0;
    int m_useVerticalTargetGeomPoints = 0;
    int m_interpolate = 1;
    AcArray<double> m_additionalStations;
    AcArray<CString> m_additionalStationDescriptions;
    VdRsCorridorInterval* m_parentInterval = nullptr; // not owned
};
