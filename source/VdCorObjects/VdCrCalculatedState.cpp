/*
 * Gathers what the calculation of one subassembly takes in and yields: points, links, shapes,
 * parameter values, targets, marker points and lane and shoulder figures. Points are added first,
 * because links and shapes refer to them by pointer and can share them. Elements, output values
 * and targets are held by plain pointers: clearing only forgets them, and freeing elements or
 * output values is a separate request. Copying a state makes new elements joined to one another as
 * in the source. At the end setAppliedSubassembly passes the result on to an applied subassembly.
 */
#include "VdCrCalculatedState.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsTarget.h"
#include "vdcrParamValueMap.h"

#include "VdRsSuperElevationCriticalStation.h"

#include "ge/AcGePolyline2d.h"

#include <unordered_map>

namespace vdCrCalculatedState
{
// The value that stands for "not given" in the lane and shoulder fields.
constexpr double kNotGiven = 1e20;

// Copies of the source's points, in order.
using PointCopies = std::unordered_map<const VdRsCorridorPoint*, VdRsCorridorPoint*>;

// The copy of a point of the source, or null for a point that is none of the source's.
VdRsCorridorPoint* copyOf(const PointCopies& copies, const VdRsCorridorPoint* point)
{
    const auto found = copies.find(point);
    return found == copies.end() ? nullptr : found->second;
}
} // namespace vdCrCalculatedState

VdCrCalculatedState::VdCrCalculatedState(const AcDbObjectId& id, CalculateMode mode)
    : m_subassemblyId(id), m_mode(mode)
{
    // Zero is a possible width or grade, so a figure not yet set is marked by 1e20 instead.
    for (double& value : m_values)
        value = vdCrCalculatedState::kNotGiven;
}

// The delegated constructor makes an empty state first, because the assignment begins by clearing
// the lists it finds; the null id and the mode passed here are then overwritten from the source.
VdCrCalculatedState::VdCrCalculatedState(const VdCrCalculatedState& source)
    : VdCrCalculatedState(AcDbObjectId::kNull, kCalculateInAssembly)
{
    *this = source;
}

VdCrCalculatedState& VdCrCalculatedState::operator=(const VdCrCalculatedState& source)
{
    using namespace vdCrCalculatedState;
    // Without this test the clearing below would empty the source before it is copied.
    if (&source == this)
        return *this;
    m_subassemblyBasePoint = source.m_subassemblyBasePoint;
    m_subassemblyId = source.m_subassemblyId;

    // Only the pointers are dropped. Elements held before the assignment are not freed, so a
    // caller for whom this state is their owner calls deletePointsShapesLinks first.
    clearPointsShapesLinks();
    PointCopies copies;
    copies.reserve(static_cast<size_t>(source.m_points.length()));
    for (const VdRsCorridorPoint* point : source.m_points)
    {
        auto* copy = new VdRsCorridorPoint(*point);
        copies.emplace(point, copy);
        m_points.append(copy);
        m_pointNumbers.insert(static_cast<int>(copy->number()));
    }
    for (const VdRsCorridorLink* link : source.m_links)
    {
        auto* copy = new VdRsCorridorLink(*link);
        // The ends are exchanged for the copied points, or the new link would depend on points
        // that the source can delete. An end missing from the source's point list becomes null.
        copy->m_start = copyOf(copies, link->m_start);
        copy->m_end = copyOf(copies, link->m_end);
        m_links.append(copy);
    }
    for (const VdRsCorridorShape* shape : source.m_shapes)
    {
        auto* copy = new VdRsCorridorShape(*shape);
        // Corners keep their order: a shape over the source's points 0, 2, 1 gets the copies of 0,
        // 2, 1.
        for (int i = 0; i < copy->m_points.length(); ++i)
            copy->m_points[i] = copyOf(copies, shape->m_points[i]);
        m_shapes.append(copy);
    }

    // Copies pointers only, so both states refer to the same target objects.
    m_targets = source.m_targets;
    m_inputParameters.RemoveAll();
    vdcrCopyEntries(m_inputParameters, source.m_inputParameters);
    m_outputParameters.RemoveAll();
    vdcrCopyEntries(m_outputParameters, source.m_outputParameters);
    m_mode = source.m_mode;
    m_markerPoints = source.m_markerPoints;
    m_superElevationShiftVector = source.m_superElevationShiftVector;
    for (int i = 0; i < kValueCount; ++i)
        m_values[i] = source.m_values[i];
    return *this;
}

// Frees no element, output value or target. What must not outlive the state is deleted beforehand
// with deletePointsShapesLinks and clearOutputParameters(1).
VdCrCalculatedState::~VdCrCalculatedState() = default;

// --- elements --------------------------------------------------------------------------------

VdRsCorridorPoint* VdCrCalculatedState::addPoint(double offset, double elevation, int number,
                                                 const AcArray<CString>& codes)
{
    // Point numbers are unique within the state: a second point numbered 4 is refused with null
    // and the first stays as it was. That null passed on to addLink makes it return 0.
    if (isPointExist(number) != 0)
        return nullptr;
    auto* point = new VdRsCorridorPoint;
    point->set(offset, elevation, 0.0);
    point->setNumber(number);
    point->setCodes(codes);
    m_points.append(point);
    // The set mirrors the numbers in m_points, and isPointExist looks only at the set, so the two
    // must change together.
    m_pointNumbers.insert(number);
    return point;
}

// Returns 1 when the link is added and 0 when an end is null. Link numbers are not checked, so a
// caller that needs them unique asks isLinkExist first.
int VdCrCalculatedState::addLink(VdRsCorridorPoint* start, VdRsCorridorPoint* end, int number,
                                 const AcArray<CString>& codes)
{
    if (start == nullptr || end == nullptr)
        return 0;
    auto* link = new VdRsCorridorLink;
    link->m_start = start;
    link->m_end = end;
    link->setNumber(number);
    link->setCodes(codes);
    m_links.append(link);
    return 1;
}

// Keeps the corner pointers in the given order, unchecked, and returns 1; the shape gets no number
// here.
int VdCrCalculatedState::addShape(const AcArray<VdRsCorridorPoint*>& points, const AcArray<CString>& codes)
{
    auto* shape = new VdRsCorridorShape;
    shape->m_points = points;
    shape->setCodes(codes);
    m_shapes.append(shape);
    return 1;
}

int VdCrCalculatedState::pointsCont() const
{
    return m_points.length();
}

VdRsCorridorPoint* VdCrCalculatedState::pointAt(int index) const
{
    return index >= 0 && index < m_points.length() ? m_points[index] : nullptr;
}

int VdCrCalculatedState::isPointExist(int number) const
{
    return m_pointNumbers.count(number) != 0 ? 1 : 0;
}

int VdCrCalculatedState::isLinkExist(int number) const
{
    for (const VdRsCorridorLink* link : m_links)
        if (link->number() == number)
            return 1;
    return 0;
}

// Suits elements that have another owner by now. The number set is cleared as well, or addPoint
// would go on refusing numbers that are no longer in use.
void VdCrCalculatedState::clearPointsShapesLinks()
{
    m_points.setPhysicalLength(0);
    m_pointNumbers.clear();
    m_links.setPhysicalLength(0);
    m_shapes.setPhysicalLength(0);
}

// A non-zero del deletes the values; zero only empties the map, for values owned elsewhere.
void VdCrCalculatedState::clearOutputParameters(int del)
{
    if (del != 0)
    {
        POSITION position = m_outputParameters.GetStartPosition();
        while (position != nullptr)
        {
            CString key;
            VdRsParamValue* value = nullptr;
            // Moves position on before the value is deleted; the map keeps the dead pointer until
            // RemoveAll.
            m_outputParameters.GetNextAssoc(position, key, value);
            delete value;
        }
    }
    m_outputParameters.RemoveAll();
}

// Each point is deleted once through m_points, however many links and shapes share it. Pointers
// obtained from addPoint or pointAt are invalid afterwards.
void VdCrCalculatedState::deletePointsShapesLinks()
{
    for (int i = m_points.length() - 1; i >= 0; --i)
        delete m_points[i];
    for (int i = m_shapes.length() - 1; i >= 0; --i)
        delete m_shapes[i];
    for (int i = m_links.length() - 1; i >= 0; --i)
        delete m_links[i];
    clearPointsShapesLinks();
}

void VdCrCalculatedState::setAppliedSubassembly(VdRsAppliedSubassembly* applied) const
{
    if (applied == nullptr)
        return;
    // Shapes and links refer to points, so they are removed before the points and added after
    // them. The old content is replaced, not merged.
    applied->removeShapes();
    applied->removeLinks();
    applied->removePoints();
    for (VdRsCorridorPoint* point : m_points)
        applied->addPoint(point, 1);
    for (VdRsCorridorLink* link : m_links)
        applied->addLink(link, 1);
    for (VdRsCorridorShape* shape : m_shapes)
        applied->addShape(shape, 1);
    applied->setParamsOutput(m_outputParameters);
    applied->setBaseSubassemblyId(m_subassemblyId);
}

// --- parameter values ------------------------------------------------------------------------

void VdCrCalculatedState::setInputParameters(const VdRsParamValueMap& values)
{
    // Emptied first so that keys absent from values do not linger; addInputParameters skips this
    // step.
    m_inputParameters.RemoveAll();
    addInputParameters(values);
}

void VdCrCalculatedState::addInputParameters(const VdRsParamValueMap& values)
{
    vdcrCopyEntries(m_inputParameters, values);
}

// Files the value under its own key. A non-zero replace deletes the value held there before; with
// zero the old pointer is overwritten but not freed, so its owner must still have it.
void VdCrCalculatedState::addOutputParameter(VdRsParamValue* value, int replace)
{
    if (value == nullptr)
        return;
    const CString key = value->key();
    VdRsParamValue* held = nullptr;
    // Adding the same object again must not delete it, as it is stored just below.
    if (replace != 0 && m_outputParameters.Lookup(key, held) && held != value)
        delete held;
    m_outputParameters.SetAt(key, value);
}

// --- targets ---------------------------------------------------------------------------------

void VdCrCalculatedState::setTargets(const AcArray<VdRsTarget*>& targets)
{
    m_targets.setPhysicalLength(0);
    m_targets.append(targets);
}

// The key is compared without regard to case, the id exactly, and the first match wins: "width"
// finds "Width" only under the same subassembly id. Null entries are skipped.
const VdRsTarget* VdCrCalculatedState::findTarget(const CString& key, const AcDbObjectId& subassemblyId) const
{
    for (const VdRsTarget* target : m_targets)
        if (target != nullptr && target->key().CompareNoCase(key) == 0 && target->subassemblyId() == subassemblyId)
            return target;
    return nullptr;
}

const VdRsTarget* VdCrCalculatedState::findOffsetTarget(const wchar_t* letter, int offsetNumber) const
{
    CString key;
    // Letter "O" and number 2 give the key "O2", looked up among targets that carry the null
    // subassembly id.
    key.Format(L"%s%d", letter, offsetNumber);
    return findTarget(key, AcDbObjectId::kNull);
}

int VdCrCalculatedState::getTargetOffset(const CString& key, const AcDbObjectId& subassemblyId, double& value) const
{
    const VdRsTarget* target = findTarget(key, subassemblyId);
    // With no target the answer is 0 and value stays untouched; otherwise the target's own answer
    // is passed on. The other target getters work the same way.
    return target != nullptr ? target->getOffset(value) : 0;
}

int VdCrCalculatedState::getTargetElevation(const CString& key, const AcDbObjectId& subassemblyId,
                                            double& value) const
{
    const VdRsTarget* target = findTarget(key, subassemblyId);
    return target != nullptr ? target->getElevation(value) : 0;
}

int VdCrCalculatedState::getTargetSurfacePoly(const CString& key, const AcDbObjectId& subassemblyId,
                                              AcGePolyline2d& poly) const
{
    const VdRsTarget* target = findTarget(key, subassemblyId);
    return target != nullptr ? target->getSurfacePoly(poly) : 0;
}

int VdCrCalculatedState::getShiftedAssemblyTargetOffset(int offsetNumber, double& value) const
{
    const VdRsTarget* target = findOffsetTarget(L"O", offsetNumber);
    return target != nullptr ? target->getOffset(value) : 0;
}

int VdCrCalculatedState::getShiftedAssemblyTargetElevation(int offsetNumber, double& value) const
{
    const VdRsTarget* target = findOffsetTarget(L"E", offsetNumber);
    return target != nullptr ? target->getElevation(value) : 0;
}

// --- marker points ---------------------------------------------------------------------------

int VdCrCalculatedState::markerPointsCont() const
{
    return m_markerPoints.length();
}

VdCrMarkerPoint VdCrCalculatedState::markerPointAt(int index) const
{
    return index >= 0 && index < m_markerPoints.length() ? m_markerPoints[index] : VdCrMarkerPoint();
}

int VdCrCalculatedState::markerPointAt(const CString& name, VdCrMarkerPoint& marker) const
{
    // An empty name finds nothing, so nameless markers are reached by index only.
    if (name.IsEmpty())
        return 0;
    for (const VdCrMarkerPoint& listed : m_markerPoints)
        if (listed.name.CompareNoCase(name) == 0)
        {
            marker = listed;
            return 1;
        }
    return 0;
}

void VdCrCalculatedState::setMarkerPoints(const AcArray<VdCrMarkerPoint>& markers)
{
    m_markerPoints = markers;
}

// The name inside marker decides. The first listed marker of that name, ignoring case, is
// overwritten and keeps its index; with no match, or with an empty name, the marker is appended,
// so nameless ones add up.
void VdCrCalculatedState::setMarkerPointAt(const CString&, const VdCrMarkerPoint& marker)
{
    if (!marker.name.IsEmpty())
        for (VdCrMarkerPoint& listed : m_markerPoints)
            if (listed.name.CompareNoCase(marker.name) == 0)
            {
                listed = marker;
                return;
            }
    m_markerPoints.append(marker);
}

// --- superelevation --------------------------------------------------------------------------

void VdCrCalculatedState::setFromCriticalStation(const VdRsSuperElevationCriticalStation& station)
{
    m_values[kWidthLaneLeftInside] = station.widthLaneInsideLeft();
    m_values[kWidthLaneLeftOutside] = station.widthLaneOutsideLeft();
    m_values[kWidthLaneRightInside] = station.widthLaneInsideRight();
    m_values[kWidthLaneRightOutside] = station.widthLaneOutsideRight();
    m_values[kGradeLaneLeftInside] = station.gradeLaneInsideLeft();
    m_values[kGradeLaneLeftOutside] = station.gradeLaneOutsideLeft();
    m_values[kGradeLaneRightInside] = station.gradeLaneInsideRight();
    m_values[kGradeLaneRightOutside] = station.gradeLaneOutsideRight();
    m_values[kWidthShoulderLeftInside] = station.widthShoulderInsideLeft();
    m_values[kWidthShoulderLeftOutside] = station.widthShoulderOutsideLeft();
    m_values[kWidthShoulderRightInside] = station.widthShoulderInsideRight();
    m_values[kWidthShoulderRightOutside] = station.widthShoulderOutsideRight();
    m_values[kGradeShoulderLeftInside] = station.gradeShoulderInsideLeft();
    m_values[kGradeShoulderLeftOutside] = station.gradeShoulderOutsideLeft();
    m_values[kGradeShoulderRightInside] = station.gradeShoulderInsideRight();
    m_values[kGradeShoulderRightOutside] = station.gradeShoulderOutsideRight();
}
