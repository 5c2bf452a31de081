#pragma once
// The horizontal geometry of an alignment: an owned, ordered chain of plan elements in which
// each element starts where the previous one ends (within 1e-5). Plan stations run from 0 at
// the plan's start point to the sum of the elements' length(0) at its end; element i covers
// the stations from S(i), the sum of the lengths before it, to S(i) + its length. The start
// station, station order and equations are the alignment's business, never the plan's.
//
// The plan forwards read and write checks to its owning database object and passes that
// owner on to its elements. It owns its elements: removing them, clearing the plan and
// destroying it deletes them. Elements appended by `append` are linked to their neighbours,
// told their plan and, when unnumbered, numbered from lastNumber, which only grows.
//
// The lock flags of the start and end point and direction are kept, copied and filed for the
// alignment's editing; no operation of the plan reads them. useFullLength and
// useFullLengthExcludeLast select how the elements share their adjacent transition spirals
// when asked with the full-length argument 1 (see VdRsEntity).
//
// Filing: version (UInt32, 3); element count (Int32); per element its type code (UInt8) and
// its own filing; lastNumber; the four lock flags and the two full-length flags (Booleans).
// Version 3 files lastNumber as an Int32, so that the number of a deleted last element is not
// given again after reading. Versions 1 and 2 filed it as a Boolean (only 0 or 1 survived);
// reading them recomputes it from the highest element number. Version 1 has no full-length
// flags. A newer version is refused with eMakeMeProxy before anything is touched.

#include "VdSt.h"
#include "VdStylesExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcadErrorStatus.h"

#include <memory>
#include <vector>

class AcDbDwgFiler;
class AcDbPolyline;
class AcGeLine2d;
class AcGePolyline2d;
class VdRsEntity;

class VD_STYLES_API VdRsAlignmentPlan : public VdRsObject
{
public:
    explicit VdRsAlignmentPlan(AcDbObject* owner = nullptr);
    // An empty plan without an owner, then operator=.
    VdRsAlignmentPlan(const VdRsAlignmentPlan& source);
    // Replaces the elements by clones of the source's (numbers kept, no joining test, no
    // numbering) and copies lastNumber and the flags. The clones have no owner until
    // setOwnerDbObject; this plan's own owner is kept.
    VdRsAlignmentPlan& operator=(const VdRsAlignmentPlan& source);
    ~VdRsAlignmentPlan() override;

    // Stores the owner and passes it to every element.
    void setOwnerDbObject(AcDbObject* owner) override;
    // Also drops the joint stations a StationScope keeps.
    void assertWriteEnabled(int autoUndo = 1, int recordModified = 1) override;

    // While a scope is open on the plan, the plan keeps the plan stations of its element joints
    // and each element's length(0), taken at the first query that needs them, so a station
    // query finds its element by bisection instead of summing the lengths before it, with the
    // same answers. Open one around a run of queries on a plan that does not change (labels
    // laid out from an alignment open for read); any change to the plan or to one of its
    // elements drops what was kept. Scopes nest; the last one to close drops it.
    class VD_STYLES_API StationScope
    {
    public:
        explicit StationScope(const VdRsAlignmentPlan& plan);
        ~StationScope();
        StationScope(const StationScope&) = delete;
        StationScope& operator=(const StationScope&) = delete;

    private:
        const VdRsAlignmentPlan& m_plan;
    };

    // --- Chain access (no index is checked; first and last need a non-empty plan) ---
    int count() const;
    VdRsEntity* at(int index) const;
    VdRsEntity* first() const;
    VdRsEntity* last() const;
    // The first element with the number, or null.
    VdRsEntity* atNumber(int number) const;
    // Takes the element when its start (or, after it is flipped, its start) lies within 1e-5
    // of the plan's end; 1 taken (the plan owns it), 0 refused (it stays with the caller,
    // flipped).
    int append(VdRsEntity* entity);
    // Tangents and curves of the polyline's segments, walked backwards (each flipped) when the
    // plan ends at its last vertex, else forwards; 0 when it does not join the plan's end.
    int append(AcDbPolyline* polyline);
    // The fit points as a polyline of straight segments, appended as above.
    int append(const AcGePolyline2d& polyline);
    // Clones of the other plan's elements; 0 when it is empty or does not start at this
    // plan's end (within 1e-5).
    int append(VdRsAlignmentPlan* other);
    void removeAt(int index);
    void removeFirst();
    void removeLast();
    void removeAll();

    int lastNumber() const;
    void setLastNumber(int number);
    int blockStartPoint() const;
    int blockStartDirection() const;
    int blockEndPoint() const;
    int blockEndDirection() const;
    void setBlockStartPoint(int block);
    void setBlockStartDirection(int block);
    void setBlockEndPoint(int block);
    void setBlockEndDirection(int block);
    int useFullLength() const;
    int useFullLengthExcludeLast() const;
    void setUseFullLength(int use);
    void setUseFullLengthExcludeLast(int exclude);

    // --- Whole-plan geometry ---
    double startStation() const;
    double endStation() const;
    double length() const;
    // endStation() is not 0.
    int isValid() const;
    int isStationValid(double station) const;
    // The undefined point for an empty plan.
    AcGePoint2d startPoint() const;
    AcGePoint2d endPoint() const;
    // -1e20 for an empty plan.
    double startDirection() const;
    double endDirection() const;
    void move(const AcGeVector2d& offset);
    void rotateBy(double angle, const AcGePoint2d& base);

    // --- Stations and positions ---
    // The index of the element that holds the station (a joint belongs to the element that
    // starts there, the end station to the last element), with the fraction of its length;
    // -1 when none does.
    int findEntity(double station, double* fraction = nullptr) const;
    int findEntity(const AcGePoint2d& point, double* fraction = nullptr) const;
    // Element index + fraction; -1e20 outside the plan.
    double paramAtStation(double station) const;
    double stationAtParam(double param) const;
    // (plan station, offset) of the nearest perpendicular foot (the earlier element on a
    // tie); the undefined point when no element has one.
    virtual AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    virtual void stationOffset(const AcGePoint2d& point, double& station, double& offset) const;
    // (x, y) taken as (station, offset).
    virtual AcGePoint2d pointLocation(const AcGePoint2d& stationOffset) const;
    virtual AcGePoint2d pointLocation(double station, double offset) const;
    // The unit tangent at the station.
    virtual AcGeVector2d direction(double station) const;
    virtual double degree(double station) const;

    // --- Other queries ---
    // The intersections with the unbounded line, repeated points removed; 0 for a plan
    // without length (points untouched) or when there is none.
    int intersectWith(const AcGeLine2d& line, AcGePoint2dArray& points) const;
    // The intersection nearest to `near`; 0 with result untouched when there is none.
    int intersectWith(const AcGeLine2d& line, const AcGePoint2d& near, AcGePoint2d& result) const;
    // The plan sampled into fit points, tangents, curves and spirals each by their own mode,
    // step and count; from and to (-1e20 for the plan's ends) limit it by plan station. 1 when
    // the polyline has more than one point.
    int getPolyline(AcGePolyline2d& polyline, double fromStation, double toStation,
                    VdSt::FixingType tangentMode, double tangentStep, int tangentCount,
                    VdSt::FixingType curveMode, double curveStep, int curveCount,
                    VdSt::FixingType spiralMode, double spiralStep, int spiralCount) const;
    // Appends the end points of elements whose direction breaks against the next element's
    // (switches skipped); 1 when it added none.
    int isTangentValid(AcGePoint2dArray& faults) const;
    // Appends the end points of elements whose curvature jumps by more than maxDegreeChange
    // against the next element's (switches skipped); 1 when it added none.
    int isDegreeValid(double maxDegreeChange, AcGePoint2dArray& faults) const;
    // Appends the plan stations of the element boundaries, with the angles of normals there
    // and the element types; 1 when stations is not empty.
    int getHorizontalGeometryPoints(AcGeDoubleArray& stations, AcGeDoubleArray* angles, AcGeIntArray* types,
                                    int flag) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

private:
    // Links the element after the current last one, records this plan in it and adds it at
    // the end (no joining test, no numbering).
    void link(VdRsEntity* entity);
    void deleteEntities();

    // What a StationScope keeps (VdRsAlignmentPlanStations.cpp).
    struct Joints
    {
        // The plan station of each element's start, then of the plan's end (count() + 1
        // values), summed in the walk's order so that every value has the walk's bits.
        std::vector<double> stations;
        // Each element's length(0).
        std::vector<double> lengths;
        // The stations do not fall from one joint to the next (none is NaN): bisection finds
        // what the walk finds.
        bool ordered = true;
        // For the nearest-foot search, taken at its first use: each element's end points and
        // the length of the curve between them on which every foot it gives lies (tangents,
        // circular curves, spirals without offset), with `bounded` set; an element of another
        // kind is always asked.
        bool boundsTaken = false;
        std::vector<AcGePoint2d> starts;
        std::vector<AcGePoint2d> ends;
        std::vector<double> curveLengths;
        std::vector<char> bounded;
    };
    friend class VdRsEntity;
    // What a scope keeps, taken now when it is not yet; null outside a scope, and when the
    // lengths do not grow element by element (a damaged element), where the walk answers.
    const Joints* joints() const;
    void dropJoints() const;
    // The kept joints with the elements' bounds taken; null as joints() is.
    const Joints* jointsWithBounds() const;
    // stationOffset over the kept joints, asking no element that cannot hold a foot as near as
    // the nearest found; false (best untouched) when an element answers a NaN offset, which
    // only the walk ranks as stationOffset does.
    bool stationOffsetBounded(const AcGePoint2d& point, const Joints& kept, AcGePoint2d& best) const;
    // The element that holds the plan station as the walk from the first element finds it:
    // the first whose end lies beyond the station, or the last when the station is the plan's
    // end (equal within the global tolerance when tolerant, else exactly; `atEnd` then set).
    // Its plan start station and length(0) are given; -1 when no element holds the station.
    int locate(double station, bool tolerant, double& start, double& length, bool& atEnd) const;

    mutable std::unique_ptr<Joints> m_joints;
    mutable int m_nStationScopes = 0;

    AcArray<VdRsEntity*> m_entities{0, 8}; // owned
    int m_nLastNumber = 1;
    int m_bBlockStartPoint = 1;
    int m_bBlockStartDirection = 1;
    int m_bBlockEndPoint = 1;
    int m_bBlockEndDirection = 1;
    int m_bUseFullLength = 0;
    int m_bUseFullLengthExcludeLast = 0;

    // --- Points of intersection (VdRsAlignmentPlanPI.cpp) ---
public:
    // One point of intersection of the plan's tangents, or a marked point of the plan. Every
    // run of curves and spirals between two tangents is one PI (two, each with isSplit, when it
    // turns through half a circle or more); two tangents meeting without a curve give a vertex.
    struct PIInfo
    {
        // The PI; the undefined point when the two tangents are parallel (callers skip it).
        AcGePoint2d point{-1e20, -1e20};
        // Plan station of the group's first element's start + the distance from there to the PI.
        double station = -1e20;
        // Plan station of the PI point itself.
        double planStation = -1e20;
        // Where the group leaves the back tangent and joins the forward tangent.
        AcGePoint2d startPoint{-1e20, -1e20};
        AcGePoint2d endPoint{-1e20, -1e20};
        // Plan indices of the group's first and last element.
        int startIndex = -1;
        int endIndex = -1;
        // 1 when startPoint - point - endPoint turns counter-clockwise.
        int isLeft = 0;
        // A VdSt::PIType.
        int type = -1;
        // 1 for plan ends, breaks and compound joints; 0 for PIs.
        int isMarker = 0;
        int isSplit = 0;
        // 1 for the types kPICurve, kPISpiralSpiral and kPISpiralCurveSpiral.
        int isStandard = 0;
        // 1 when the PI and its neighbours are simple enough to be edited.
        int isEditable = 0;
        // Radius of the group's curve (signed, positive clockwise, for a group of one curve)
        // and the lengths of its entry and exit spirals; -1e20 when unset.
        double radius = -1e20;
        double spiralInLength = -1e20;
        double spiralOutLength = -1e20;
    };

    // Empties result and fills it in order of travel; 1 (an empty plan gives no record).
    // fullLength moves the group ends to the mid points of outer spirals under the plan's
    // full-length convention; withEnds adds the plan's start and end (kPIPlanEnd); withMarkers
    // adds breaks (kPIBreak) and compound joints (kPICompound).
    int getTangentIntersectionPoints(AcArray<PIInfo>& result, int fullLength, int withEnds, int withMarkers) const;
    // The older form with parallel arrays (appended to): the tangent joints and the PIs of
    // tangent-continuous groups between two tangents (joints compared with the global
    // tolerance); turns are 1 for a left turn. A group between parallel tangents is left out.
    // Returns 1.
    int getTangentIntersectionPoints(AcGePoint2dArray& points, AcGeDoubleArray& stations, AcGeIntArray& turns,
                                     AcGePoint2dArray* startPoints, AcGePoint2dArray* endPoints,
                                     AcGeIntArray* startIndices, AcGeIntArray* endIndices) const;

protected:
    // Appends the record(s) of one group whose first element has the plan index firstIndex.
    void createCurvePIInfo(const AcArray<VdRsEntity*>& group, int firstIndex, AcArray<PIInfo>& result,
                           VdSt::PIType type, int fullLength, int split, double radius, double spiralInLength,
                           double spiralOutLength) const;

private:
    // The records of the elements first..last between two tangents: a standard pattern, or the
    // parts of appendGroupParts.
    void appendGroup(int first, int last, AcArray<PIInfo>& result, int fullLength, int withMarkers) const;
    // Cuts first..last into parts at every joint that is not continuous, changes the turn or
    // starts a new PI, one record each (and compound joints with withMarkers).
    void appendGroupParts(int first, int last, AcArray<PIInfo>& result, int fullLength, int withMarkers) const;
    // Sets isEditable of every record.
    void markEditablePIs(AcArray<PIInfo>& result) const;
};
