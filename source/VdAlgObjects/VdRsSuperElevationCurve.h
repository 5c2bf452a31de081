#pragma once
// The superelevation of one circular curve of an alignment's plan: the design parameters of
// that curve (superelevation table, road type, rotation point, lane counts, normal widths and
// grades of lanes and shoulders, user runoff lengths and shifts at start and end) and its
// critical stations in station order. The alignment's superelevation (VdRsSuperElevation)
// owns the curves, numbers them and asks each for its state at a station.
//
// The curve reaches its plan element only through its container: the container's alignment,
// then that alignment's plan, then the element whose number is alignCurveNumber. Normal grades
// are positive falls away from the axis; the states built from them carry them negated (the
// sign convention of VdRsSuperElevationCriticalStation).
//
// Every stored critical station has the curve's owner as its owner and points back at the
// curve; setOwnerDbObject and reading establish both.
//
// Filing: version (UInt32, 2); serial number, alignCurveNumber (UInt32, -1 as its bit
// pattern); the count of critical stations (UInt32) and each station's own filing;
// tableSuperElevationName (String); rotationPoint, alignType (UInt32); isCalculated
// (Boolean); laneLeftNormalWidth, laneLeftNormalGrade, laneRightNormalWidth,
// laneRightNormalGrade, shoulderLeftNormalWidth, shoulderLeftNormalGrade,
// shoulderRightNormalWidth, shoulderRightNormalGrade (Doubles); useSmoothCurves (Boolean);
// name (String); useWidthChangingForOutsideLine, useUserLengthOnStart (Booleans); startShift,
// startUserLength (Doubles); useUserLengthOnEnd (Boolean); endShift, endUserLength (Doubles);
// since version 2 laneLeftCount, laneRightCount (UInt32). Version 1 keeps the lane counts as
// they were; version 0 only empties the station list. A newer version, or a critical station
// that refuses its own version, is refused with eMakeMeProxy; a failed read leaves the curve as
// it was.

#include "VdAg.h"
#include "VdAlgObjectsExport.h"

#include "VdRsObject.h"
#include "VdRsSuperElevationCriticalStation.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdAgTableSuperElevation;
class VdDbAlignment;
class VdRsEntity;
class VdRsEntityCurve;
class VdRsEntitySpiral;
class VdRsSuperElevation;

class VD_ALGOBJECTS_API VdRsSuperElevationCurve : public VdRsObject
{
    friend class VdRsSuperElevation;
    friend class VdRsSuperElevationCriticalStation;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // The pivot of the cross-slope rotation; the corridors module interprets it.
    enum RotationPoint : Adesk::UInt32
    {
        kRotationAxis = 0,
        kRotationEdge = 1
    };

    // Two 5.0 wide lanes at 0.02 and a 5.0 wide shoulder at 0.04 on each side, user runoff
    // lengths 10.0, no shifts, no table, not calculated, curve number -1.
    explicit VdRsSuperElevationCurve(AcDbObject* owner = nullptr);
    // A null owner, then assignment.
    VdRsSuperElevationCurve(const VdRsSuperElevationCurve& source);
    // Copies every field but the owner, which stays; the copied critical stations point at
    // this curve and keep the owners of the records they were copied from.
    VdRsSuperElevationCurve& operator=(const VdRsSuperElevationCurve& source);
    ~VdRsSuperElevationCurve() override;

    // Gives every critical station this owner and points it at this curve.
    void setOwnerDbObject(AcDbObject* owner) override;

    // Copies the design parameters only (not the serial number, curve number, name,
    // isCalculated, container or stations).
    void setParams(const VdRsSuperElevationCurve& source);

    // --- Parameters (the setters marked * clear isCalculated) ---
    CString name() const;
    void setName(const CString& name);
    int alignCurveNumber() const;
    void setAlignCurveNumber(int number);
    CString tableSuperElevationName() const;
    void setTableSuperElevationName(const CString& name); // *
    VdAg::SuperElevationType alignType() const;
    void setAlignType(VdAg::SuperElevationType type); // *
    RotationPoint rotationPoint() const;
    void setRotationPoint(RotationPoint point); // *
    int useSmoothCurves() const;
    void setUseSmoothCurves(int use); // *
    int useWidthChangingForOutsideLine() const;
    void setUseWidthChangingForOutsideLine(int use); // *
    int useUserLengthOnStart() const;
    void setUseUserLengthOnStart(int use); // *
    // Added to the curve's start station at the full-superelevation point.
    double startShift() const;
    void setStartShift(double shift); // *
    double startUserLength() const;
    void setStartUserLength(double length); // *
    int useUserLengthOnEnd() const;
    void setUseUserLengthOnEnd(int use); // *
    double endShift() const;
    void setEndShift(double shift); // *
    double endUserLength() const;
    void setEndUserLength(double length); // *
    int laneLeftCount() const;
    void setLaneLeftCount(int count);
    int laneRightCount() const;
    void setLaneRightCount(int count);
    // The width of one lane and the normal grades as positive falls away from the axis.
    double laneLeftNormalWidth() const;
    void setLaneLeftNormalWidth(double width); // *
    double laneLeftNormalGrade() const;
    void setLaneLeftNormalGrade(double grade); // *
    double laneRightNormalWidth() const;
    void setLaneRightNormalWidth(double width); // *
    double laneRightNormalGrade() const;
    void setLaneRightNormalGrade(double grade); // *
    double shoulderLeftNormalWidth() const;
    void setShoulderLeftNormalWidth(double width); // *
    double shoulderLeftNormalGrade() const;
    void setShoulderLeftNormalGrade(double grade); // *
    double shoulderRightNormalWidth() const;
    void setShoulderRightNormalWidth(double width); // *
    double shoulderRightNormalGrade() const;
    void setShoulderRightNormalGrade(double grade); // *
    int isCalculated() const;

    // --- Plan and neighbours ---
    // The circular curve of the plan with the number alignCurveNumber; null when there is
    // none.
    VdRsEntityCurve* curve() const;
    // The container's alignment (no access check).
    VdDbAlignment* alignment() const;
    VdRsSuperElevation* container() const { return m_pContainer; }
    // 1 when the plan curve turns clockwise, -1 otherwise, 0 without one.
    int direction() const;
    // The curves before and after this one in the container's list; null at the ends.
    VdRsSuperElevationCurve* prev() const;
    VdRsSuperElevationCurve* next() const;
    // Names the curve "Кривая N", N the ordinal of its element among the plan's circular
    // curves; nothing without an alignment.
    void createName();

    // --- Critical stations (indexes are not checked) ---
    int count() const;
    const VdRsSuperElevationCriticalStation& at(int index) const;
    VdRsSuperElevationCriticalStation& at(int index);
    VdRsSuperElevationCriticalStation& first();
    VdRsSuperElevationCriticalStation& last();
    // The stations of the first and the last record; 0 without records.
    double stationStart() const;
    double stationEnd() const;
    // Stores a copy in station order and answers its index: a type other than 0, 10 and 110
    // replaces the first record of that type, and a record at exactly the same station is
    // overwritten. The stored copy gets the curve's owner.
    int append(const VdRsSuperElevationCriticalStation& station);
    // Removes the first record at exactly that station.
    void removeAt(double station);
    // The index of the first record at exactly that station or of that type; -1 when none.
    int findCriticalStationByStation(double station) const;
    int findCriticalStationByType(VdRsSuperElevationCriticalStation::StationType type) const;

    // --- States ---
    // The normal crown of this curve: type 0 at station 0, no owner, linked to this curve.
    VdRsSuperElevationCriticalStation createDefaultCriticalStation() const;
    // The state at the station, interpolated linearly between the two records around it; 0
    // with `out` untouched when there are no records or the station lies outside them by
    // more than the point tolerance.
    int createInterpolatedCriticalStation(double station, VdRsSuperElevationCriticalStation& out) const;

    // --- Calculation ---
    // Names the curve when it has no name, then computes its critical stations at the start
    // and (or) the end from its superelevation table (the table folder's table of that name,
    // found without regard to case) and its neighbours in the plan. Only the two-sided road is
    // computed; another road type is reported through the module's message sink and changes
    // nothing. Reports go to the sink with the title "Вираж".
    void calculate(int calcStart, int calcEnd);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // 1 when the element counts as a tangent for the table: a tangent, or a circular curve
    // whose radius exceeds the table's largest (never with a table without grade rows).
    static int isTangent(const VdRsEntity* element, const VdAgTableSuperElevation& table);

protected:
    // Remove every record of a start type (below 100), or of an end type (above 100).
    void removeStationsOnStart();
    void removeStationsOnEnd();

    // The runoff calculation of the two-sided road with one lane group per side. Each end
    // takes one of three runoff shapes by the neighbours of the element (a normal runoff from
    // the crown, a short tangent to a curve turning the same way, a short tangent to one
    // turning the other way) or none, and always ends in its full-superelevation record (7 at
    // the start, 101 at the end). The rotations change the outside lane and shoulder grades;
    // the widenings then change the outside widths of the inner side (and of the outer side
    // with useWidthChangingForOutsideLine). The records end in station order.
    void calculateTwoSideOneLaneRoad(int calcStart, int calcEnd);
    void calcTwoSideOneLaneRoadStartNormal(const VdRsEntityCurve& element, int n, const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadEndNormal(const VdRsEntityCurve& element, int n, const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadStartShortLineSameDirected(const VdRsEntityCurve& element, int n,
                                                         const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadEndShortLineSameDirected(const VdRsEntityCurve& element, int n,
                                                       const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(const VdRsEntityCurve& element, int n,
                                                               const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(const VdRsEntityCurve& element, int n,
                                                             const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadStartWidth(const VdRsEntityCurve& element, const VdAgTableSuperElevation& table);
    void calcTwoSideOneLaneRoadEndWidth(const VdRsEntityCurve& element, const VdAgTableSuperElevation& table);
    // 1 when both elements are curves or spirals turning the same way.
    int isSameDirected(const VdRsEntity* first, const VdRsEntity* second) const;
    static bool isSameDirectedLocal(const VdRsEntityCurve& first, const VdRsEntityCurve& second);
    static bool isSameDirectedLocal(const VdRsEntityCurve& first, const VdRsEntitySpiral& second);
    static bool isSameDirectedLocal(const VdRsEntitySpiral& first, const VdRsEntitySpiral& second);

private:
    // The fields as filed, read in place (dwgInFields reads them whole).
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The outside grades a rotation gives one record: outer lane, outer shoulder, inner lane,
    // inner shoulder.
    struct RotationGrades
    {
        double outerLane;
        double outerShoulder;
        double innerLane;
        double innerShoulder;
    };
    // Appends a record in the normal state with the rotation's grades at the end of the list.
    void appendRotation(VdRsSuperElevationCriticalStation::StationType type, double station,
                        const RotationGrades& grades);
    // The element's place in the plan; -1 when it is not there.
    int planIndex(const VdRsEntity* element) const;
    // A report of this curve's calculation to the module's sink.
    void report(int type, const CString& message, const CString& secondMessage, const AcGePoint2d* place) const;
    // The station text of the alignment.
    CString stationText(double station) const;
    // Orders the records by station, records of one station keeping their order.
    void sortStations();
    // The error of a runoff formula whose denominator is 0: its control point is left out.
    void reportZeroDenominator(int start) const;
    // The widening c of the records from..to: w over the length len from the record `from`
    // (or towards the record `to` when fromEnd is set), all of w when from is to or len is 0.
    // The inner side's (and with useWidthChangingForOutsideLine the outer side's) outside lane
    // width becomes its normal total plus c, its outside shoulder width its normal width less
    // c but not below minShoulder.
    void widen(int from, int to, double w, double len, int fromEnd, double minShoulder);
    // A control point of the widening: the state at the station with the type, stored by
    // station (at a record's own station that record's type and state).
    void addWideningPoint(VdRsSuperElevationCriticalStation::StationType type, double station);

    // The plan element with the number alignCurveNumber, of any type; null without one.
    VdRsEntity* planEntity() const;
    // The curve's position in its container's list by serial number; -1 when not found.
    int indexInContainer() const;
    void copyParams(const VdRsSuperElevationCurve& source);

    Adesk::UInt32 m_nSerialNumber = 0;
    int m_nAlignCurveNumber = -1;
    CString m_strName;
    CString m_strTableSuperElevationName;
    AcArray<VdRsSuperElevationCriticalStation> m_stations{0, 8};
    VdRsSuperElevation* m_pContainer = nullptr; // not owned
    RotationPoint m_nRotationPoint = kRotationAxis;
    VdAg::SuperElevationType m_nAlignType = VdAg::kSuperElevationTwoSided;
    int m_nLaneLeftCount = 2;
    int m_nLaneRightCount = 2;
    double m_dLaneLeftNormalWidth = 5.0;
    double m_dLaneLeftNormalGrade = 0.02;
    double m_dLaneRightNormalWidth = 5.0;
    double m_dLaneRightNormalGrade = 0.02;
    double m_dShoulderLeftNormalWidth = 5.0;
    double m_dShoulderLeftNormalGrade = 0.04;
    double m_dShoulderRightNormalWidth = 5.0;
    double m_dShoulderRightNormalGrade = 0.04;
    int m_bUseSmoothCurves = 0;
    int m_bIsCalculated = 0;
    int m_bUseWidthChangingForOutsideLine = 0;
    int m_bUseUserLengthOnStart = 0;
    double m_dStartShift = 0.0;
    double m_dStartUserLength = 10.0;
    int m_bUseUserLengthOnEnd = 0;
    double m_dEndShift = 0.0;
    double m_dEndUserLength = 10.0;
};
