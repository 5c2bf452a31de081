#pragma once
// One control point of an alignment's superelevation: at one station, the cross grades and
// widths of the inside and outside lane and shoulder on each side of the axis. A
// superelevation curve keeps these in station order; the alignment's superelevation answers
// the state at any station by interpolating between them.
//
// Units and signs: grades are fractions (0.02 is 2 %), positive where the surface rises going
// away from the axis, so the normal crown holds negative grades on both sides; left and right
// are seen in the direction of increasing station; widths are drawing units.
//
// Stations are stored relative to the plan element of the owning curve, so that the control
// points move with the curve: a record of a start type (below 100) relative to the element's
// start station, one of an end type (100 and above) relative to its end station. Without a
// reference (no curve, curve number -1, element gone from the plan) the stored value is the
// station itself. The type is therefore set before the station.
//
// Filing: version (UInt32, 1); stored station; the eight grades and the eight widths, each in
// field order (Doubles); smoothCurveLength (Double); stationType (UInt32); direction (Int32).
// Version 0 reads nothing; a newer version is refused with eMakeMeProxy. A failed read leaves
// the record as it was.

#include "VdAlgObjectsExport.h"

#include "VdRsObject.h"

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <array>

class AcDbDwgFiler;
class VdRsSuperElevationCurve;

class VD_ALGOBJECTS_API VdRsSuperElevationCriticalStation : public VdRsObject
{
    friend class VdRsSuperElevation;
    friend class VdRsSuperElevationCurve;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The role of a control point. Types below 100 belong to the start of the curve, 100 and
    // above to its end; the types a caller or the alignment start may repeat are 0, 10 and
    // 110.
    enum StationType : Adesk::UInt32
    {
        // Put in by a caller, or at the alignment start before a first-element curve.
        kStationUser = 0,
        // Normal crown at the alignment start (station 0).
        kStationAlignmentStart = 1,
        // Normal crown where the outer shoulder starts to rotate ahead of the runoff; the
        // level section between reverse curves.
        kStationNormalCrownStart = 2,
        // Start of the runoff.
        kStationRunoffStart = 3,
        // Outer lane and shoulder level.
        kStationLevelStart = 4,
        // Planar section: the outer lane at the inner lane's normal grade.
        kStationPlanarStart = 5,
        // Start of the inner shoulder's rotation.
        kStationInnerShoulderStart = 6,
        // Full superelevation at the curve start.
        kStationFullStart = 7,
        // The inner and the outer shoulder at their minimum width, start side.
        kStationInnerShoulderMinimumStart = 8,
        kStationOuterShoulderMinimumStart = 9,
        // Added by a caller in the first half of the curve.
        kStationAddedStart = 10,
        // Mirrors of 7, 6, 5, 4, 3 and 2 at the curve end.
        kStationFullEnd = 101,
        kStationInnerShoulderEnd = 102,
        kStationPlanarEnd = 103,
        kStationLevelEnd = 104,
        kStationRunoffEnd = 105,
        kStationNormalCrownEnd = 106,
        // Normal crown at the alignment end.
        kStationAlignmentEnd = 107,
        kStationInnerShoulderMinimumEnd = 108,
        kStationOuterShoulderMinimumEnd = 109,
        // Added by a caller in the second half of the curve.
        kStationAddedEnd = 110
    };

    // Every value 0, type 0, direction 0; the curve is not owned.
    explicit VdRsSuperElevationCriticalStation(VdRsSuperElevationCurve* curve = nullptr, AcDbObject* owner = nullptr);
    // A null owner, then assignment: the copy ends with the source's owner and curve.
    VdRsSuperElevationCriticalStation(const VdRsSuperElevationCriticalStation& source);
    // Copies the owner, every value, the type, the direction and the curve pointer.
    VdRsSuperElevationCriticalStation& operator=(const VdRsSuperElevationCriticalStation& source);
    ~VdRsSuperElevationCriticalStation() override;

    // The plan station: the stored value plus the base of the curve's plan element.
    double station() const;
    void setStation(double station);

    StationType stationType() const;
    void setStationType(StationType type);
    // Kept, copied and filed; nothing here computes or applies it.
    double smoothCurveLength() const;
    void setSmoothCurveLength(double length);
    // The turn of the owning curve: 1 clockwise, -1 counter-clockwise, 0 none.
    int direction() const;
    void setDirection(int direction);
    VdRsSuperElevationCurve* superElevationCurve() const;

    double gradeLaneInsideLeft() const;
    double gradeLaneOutsideLeft() const;
    double gradeLaneInsideRight() const;
    double gradeLaneOutsideRight() const;
    double gradeShoulderInsideLeft() const;
    double gradeShoulderOutsideLeft() const;
    double gradeShoulderInsideRight() const;
    double gradeShoulderOutsideRight() const;
    double widthLaneInsideLeft() const;
    double widthLaneOutsideLeft() const;
    double widthLaneInsideRight() const;
    double widthLaneOutsideRight() const;
    double widthShoulderInsideLeft() const;
    double widthShoulderOutsideLeft() const;
    double widthShoulderInsideRight() const;
    double widthShoulderOutsideRight() const;

    void setGradeLaneInsideLeft(double grade);
    void setGradeLaneOutsideLeft(double grade);
    void setGradeLaneInsideRight(double grade);
    void setGradeLaneOutsideRight(double grade);
    void setGradeShoulderInsideLeft(double grade);
    void setGradeShoulderOutsideLeft(double grade);
    void setGradeShoulderInsideRight(double grade);
    void setGradeShoulderOutsideRight(double grade);
    void setWidthLaneInsideLeft(double width);
    void setWidthLaneOutsideLeft(double width);
    void setWidthLaneInsideRight(double width);
    void setWidthLaneOutsideRight(double width);
    void setWidthShoulderInsideLeft(double width);
    void setWidthShoulderOutsideLeft(double width);
    void setWidthShoulderInsideRight(double width);
    void setWidthShoulderOutsideRight(double width);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    // Stores the pointer without any access check.
    void setSuperElevationCurve(VdRsSuperElevationCurve* curve);

private:
    // The fields as filed, read in place (dwgInFields reads them whole).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The base the stored station is relative to; false without a reference.
    bool stationBase(double& base) const;
    // The eight grades, then the eight widths, in field (and filing) order.
    std::array<double*, 16> values();
    std::array<const double*, 16> values() const;

    double m_dStation = 0.0;
    double m_dGradeLaneInsideLeft = 0.0;
    double m_dGradeLaneOutsideLeft = 0.0;
    double m_dGradeLaneInsideRight = 0.0;
    double m_dGradeLaneOutsideRight = 0.0;
    double m_dGradeShoulderInsideLeft = 0.0;
    double m_dGradeShoulderOutsideLeft = 0.0;
    double m_dGradeShoulderInsideRight = 0.0;
    double m_dGradeShoulderOutsideRight = 0.0;
    double m_dWidthLaneInsideLeft = 0.0;
    double m_dWidthLaneOutsideLeft = 0.0;
    double m_dWidthLaneInsideRight = 0.0;
    double m_dWidthLaneOutsideRight = 0.0;
    double m_dWidthShoulderInsideLeft = 0.0;
    double m_dWidthShoulderOutsideLeft = 0.0;
    double m_dWidthShoulderInsideRight = 0.0;
    double m_dWidthShoulderOutsideRight = 0.0;
    double m_dSmoothCurveLength = 0.0;
    StationType m_nStationType = kStationUser;
    int m_nDirection = 0;
    VdRsSuperElevationCurve* m_pSuperElevationCurve = nullptr; // not owned
};
