#pragma once
// The working record of one subassembly calculation: where the subassembly stands, which
// parameter values, targets, marker points and superelevation values apply, and what the kind
// builds from them (points, links, shapes, output values). The caller fills it, the kind reads
// it and adds its elements, and the caller hands the elements to the subassembly's applied
// subassembly (setAppliedSubassembly). Outside kind modules use it as their whole vocabulary.
//
// Coordinates are those of the calculation: offset as x (positive to the right), elevation as
// y, in drawing units. The sixteen lane and shoulder values hold 1e20 while no value is given;
// a kind that finds 1e20 uses its own.
//
// Ownership: the state lists the elements it made until the caller hands them over or deletes
// them (deletePointsShapesLinks); its destructor does neither. Targets and input values are
// never owned; output values pass with the elements.

#include "VdCorObjectsExport.h"

#include "VdCr.h"
#include "VdCrMarkerPoint.h"
#include "VdRsParamValue.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"

#include <unordered_set>

class AcGePolyline2d;
class VdRsAppliedSubassembly;
class VdRsCorridorLink;
class VdRsCorridorPoint;
class VdRsCorridorShape;
class VdRsSuperElevationCriticalStation;
class VdRsTarget;

class VD_COROBJECTS_API VdCrCalculatedState
{
public:
    using CalculateMode = VdCr::CalculateMode;
    static constexpr CalculateMode kCalculateInAssembly = VdCr::kCalculateInAssembly;
    static constexpr CalculateMode kCalculateInSection = VdCr::kCalculateInSection;

    // Base point (0, 0), no elements, targets, values or markers, no shift, every lane and
    // shoulder value 1e20.
    VdCrCalculatedState(const AcDbObjectId& id, CalculateMode mode);
    // An empty state, then the assignment.
    VdCrCalculatedState(const VdCrCalculatedState& source);
    // Copies base point, id, mode, targets (the same objects), input and output values (the
    // same objects), markers, shift and the lane and shoulder values; the elements become new
    // copies of the source's, the copied links and shapes pointing at the copied points (an
    // end that is none of the source's points becomes empty). The elements listed before are
    // forgotten, not deleted. Assignment to itself does nothing.
    VdCrCalculatedState& operator=(const VdCrCalculatedState& source);
    // Deletes no element, target or value.
    ~VdCrCalculatedState();

    // Elements. A new point (station 0) with the number and a copy of the codes; null and
    // nothing added when a listed point has the number already.
    VdRsCorridorPoint* addPoint(double offset, double elevation, int number, const AcArray<CString>& codes);
    // 1 and a new link from start to end; 0 and nothing added when either point is null. The
    // number is not tested against the links listed.
    int addLink(VdRsCorridorPoint* start, VdRsCorridorPoint* end, int number, const AcArray<CString>& codes);
    // 1 and a new shape through the points in order (the same point objects); a shape has no
    // number of its own (-1).
    int addShape(const AcArray<VdRsCorridorPoint*>& points, const AcArray<CString>& codes);
    int pointsCont() const;
    // The listed point at the index; null for an index outside the list.
    VdRsCorridorPoint* pointAt(int index) const;
    // Forgets the listed elements without deleting them (after a hand-over).
    void clearPointsShapesLinks();
    // Deletes every listed point, shape and link and empties the lists.
    void deletePointsShapesLinks();
    // Hands the listed elements and the output values over to the applied subassembly, which
    // owns them from then on (its elements and output values before are deleted), and makes
    // the state's subassembly its base. Nothing for null. A state reused afterwards must forget
    // what it handed over (clearPointsShapesLinks, an emptied output map), never delete it.
    void setAppliedSubassembly(VdRsAppliedSubassembly* applied) const;

    AcGePoint2d subassemblyBasePoint() const { return m_subassemblyBasePoint; }
    void setSubassemblyBasePoint(const AcGePoint2d& point) { m_subassemblyBasePoint = point; }
    AcDbObjectId subassemblyId() const { return m_subassemblyId; }
    void setSubassemblyId(const AcDbObjectId& id) { m_subassemblyId = id; }
    CalculateMode mode() const { return m_mode; }

    // Parameter values by key (case-sensitive).
    VdRsParamValueMap& inputParameters() { return m_inputParameters; }
    // Empties the input map, then adds the entries.
    void setInputParameters(const VdRsParamValueMap& values);
    // Every entry (key and value pointer) replaces the entry of its key.
    void addInputParameters(const VdRsParamValueMap& values);
    // Stores the value under its key; the state takes it. With replace non-zero a different
    // value held under the key is deleted first, else only forgotten.
    void addOutputParameter(VdRsParamValue* value, int replace);
    // Forgets the output values (after a hand-over), deleting them when del is non-zero (after
    // a calculation whose result is dropped).
    void clearOutputParameters(int del = 0);

    // Targets (not owned).
    AcArray<VdRsTarget*>& targets() { return m_targets; }
    void setTargets(const AcArray<VdRsTarget*>& targets);
    // The first target whose key equals the key ignoring case and whose subassembly is the
    // id: its calculated flag, and its calculated value (or surface line) when it is
    // calculated. 0 and the output untouched when none matches or it is not calculated. One
    // value serves both the offset and the elevation lookup.
    int getTargetOffset(const CString& key, const AcDbObjectId& subassemblyId, double& value) const;
    int getTargetElevation(const CString& key, const AcDbObjectId& subassemblyId, double& value) const;
    int getTargetSurfacePoly(const CString& key, const AcDbObjectId& subassemblyId, AcGePolyline2d& poly) const;
    // The targets of an assembly offset: key "O" (offset) or "E" (elevation) and the number in
    // decimal, no subassembly.
    int getShiftedAssemblyTargetOffset(int offsetNumber, double& value) const;
    int getShiftedAssemblyTargetElevation(int offsetNumber, double& value) const;

    // Marker points.
    int markerPointsCont() const;
    // A copy of the marker at the index; an empty marker for an index outside the list.
    VdCrMarkerPoint markerPointAt(int index) const;
    // 1 and the first marker whose name equals the name ignoring case; 0 when none does. An
    // empty name never matches.
    int markerPointAt(const CString& name, VdCrMarkerPoint& marker) const;
    void setMarkerPoints(const AcArray<VdCrMarkerPoint>& markers);
    // The marker's own name is the key (the name argument is not consulted): the first marker
    // of that name, ignoring case, is overwritten; without one, or for an empty name, the
    // marker is appended.
    void setMarkerPointAt(const CString& name, const VdCrMarkerPoint& marker);

    // Superelevation: lane and shoulder widths (drawing units) and grades (ratios), left and
    // right of the rotation, inside and outside; 1e20 while not given.
    double widthLaneLeftInside() const { return m_values[kWidthLaneLeftInside]; }
    double widthLaneLeftOutside() const { return m_values[kWidthLaneLeftOutside]; }
    double widthLaneRightInside() const { return m_values[kWidthLaneRightInside]; }
    double widthLaneRightOutside() const { return m_values[kWidthLaneRightOutside]; }
    double gradeLaneLeftInside() const { return m_values[kGradeLaneLeftInside]; }
    double gradeLaneLeftOutside() const { return m_values[kGradeLaneLeftOutside]; }
    double gradeLaneRightInside() const { return m_values[kGradeLaneRightInside]; }
    double gradeLaneRightOutside() const { return m_values[kGradeLaneRightOutside]; }
    double widthShoulderLeftInside() const { return m_values[kWidthShoulderLeftInside]; }
    double widthShoulderLeftOutside() const { return m_values[kWidthShoulderLeftOutside]; }
    double widthShoulderRightInside() const { return m_values[kWidthShoulderRightInside]; }
    double widthShoulderRightOutside() const { return m_values[kWidthShoulderRightOutside]; }
    double gradeShoulderLeftInside() const { return m_values[kGradeShoulderLeftInside]; }
    double gradeShoulderLeftOutside() const { return m_values[kGradeShoulderLeftOutside]; }
    double gradeShoulderRightInside() const { return m_values[kGradeShoulderRightInside]; }
    double gradeShoulderRightOutside() const { return m_values[kGradeShoulderRightOutside]; }
    void setWidthLaneLeftInside(double value) { m_values[kWidthLaneLeftInside] = value; }
    void setWidthLaneLeftOutside(double value) { m_values[kWidthLaneLeftOutside] = value; }
    void setWidthLaneRightInside(double value) { m_values[kWidthLaneRightInside] = value; }
    void setWidthLaneRightOutside(double value) { m_values[kWidthLaneRightOutside] = value; }
    void setGradeLaneLeftInside(double value) { m_values[kGradeLaneLeftInside] = value; }
    void setGradeLaneLeftOutside(double value) { m_values[kGradeLaneLeftOutside] = value; }
    void setGradeLaneRightInside(double value) { m_values[kGradeLaneRightInside] = value; }
    void setGradeLaneRightOutside(double value) { m_values[kGradeLaneRightOutside] = value; }
    void setWidthShoulderLeftInside(double value) { m_values[kWidthShoulderLeftInside] = value; }
    void setWidthShoulderLeftOutside(double value) { m_values[kWidthShoulderLeftOutside] = value; }
    void setWidthShoulderRightInside(double value) { m_values[kWidthShoulderRightInside] = value; }
    void setWidthShoulderRightOutside(double value) { m_values[kWidthShoulderRightOutside] = value; }
    void setGradeShoulderLeftInside(double value) { m_values[kGradeShoulderLeftInside] = value; }
    void setGradeShoulderLeftOutside(double value) { m_values[kGradeShoulderLeftOutside] = value; }
    void setGradeShoulderRightInside(double value) { m_values[kGradeShoulderRightInside] = value; }
    void setGradeShoulderRightOutside(double value) { m_values[kGradeShoulderRightOutside] = value; }
    // The shift of the superelevation rotation point.
    AcGeVector2d superElevationShiftVector() const { return m_superElevationShiftVector; }
    void setSuperElevationShiftVector(const AcGeVector2d& shift) { m_superElevationShiftVector = shift; }
    // The sixteen values of a critical station, whose names put the position before the side
    // (gradeLaneLeftInside takes gradeLaneInsideLeft); the shift stays.
    void setFromCriticalStation(const VdRsSuperElevationCriticalStation& station);

protected:
    int isPointExist(int number) const;
    int isLinkExist(int number) const;

private:
    // The sixteen lane and shoulder values, in the order of the getters.
    enum Value : int
    {
        kWidthLaneLeftInside,
        kWidthLaneLeftOutside,
        kWidthLaneRightInside,
        kWidthLaneRightOutside,
        kGradeLaneLeftInside,
        kGradeLaneLeftOutside,
        kGradeLaneRightInside,
        kGradeLaneRightOutside,
        kWidthShoulderLeftInside,
        kWidthShoulderLeftOutside,
        kWidthShoulderRightInside,
        kWidthShoulderRightOutside,
        kGradeShoulderLeftInside,
        kGradeShoulderLeftOutside,
        kGradeShoulderRightInside,
        kGradeShoulderRightOutside,
        kValueCount
    };

    // The first target of the key (ignoring case) and the subassembly, or null.
    const VdRsTarget* findTarget(const CString& key, const AcDbObjectId& subassemblyId) const;
    // The assembly offset's target of the letter ("O" or "E") and the number.
    const VdRsTarget* findOffsetTarget(const wchar_t* letter, int offsetNumber) const;

    AcGePoint2d m_subassemblyBasePoint{0.0, 0.0};
    AcDbObjectId m_subassemblyId;
    AcArray<VdRsCorridorPoint*> m_points; // until handed over or deleted
    std::unordered_set<int> m_pointNumbers; // the numbers of m_points, for addPoint's test
    AcArray<VdRsCorridorLink*> m_links;   // until handed over or deleted
    AcArray<VdRsCorridorShape*> m_shapes; // until handed over or deleted
    AcArray<VdRsTarget*> m_targets;       // not owned
    VdRsParamValueMap m_inputParameters;  // not owned
    VdRsParamValueMap m_outputParameters; // handed over with the elements
    CalculateMode m_mode = kCalculateInAssembly;
    AcArray<VdCrMarkerPoint> m_markerPoints;
    AcGeVector2d m_superElevationShiftVector{0.0, 0.0};
    double m_values[kValueCount];
};
