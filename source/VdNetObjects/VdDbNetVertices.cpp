// The utility line's vertices, segments, wells, vertex ids and connections: every operation
// keeps the polyline, the vertex objects, the segment records, the labels and the breaks in
// step.

#include "VdDbNet.h"

#include "VdDbCase.h"
#include "VdDbChamber.h"
#include "VdDbCompensator.h"
#include "VdDbCompensatorVertex.h"
#include "VdDbConnector.h"
#include "VdDbConnectorToBuliding.h"
#include "VdDbConnectorToConstruction.h"
#include "VdDbCornerVertex.h"
#include "VdDbDock.h"
#include "VdDbFireHydrant.h"
#include "VdDbFixedStay.h"
#include "VdDbGasBibb.h"
#include "VdDbGasRegulator.h"
#include "VdDbGasTransition.h"
#include "VdDbHydroLock.h"
#include "VdDbLight.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbSlideStay.h"
#include "VdDbStormCollector.h"
#include "VdDbVertex.h"
#include "VdDbWaterInlet.h"

#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"

#include <algorithm>
#include <climits>

// --- Vertex ids ---

// The counter stops at the largest int: a drawing that stored that id leaves no fresh id
// above it, and the counter never wraps round to ids already handed out.
int VdDbNet::newVertexId()
{
    if (m_nVertexIdCounter < INT_MAX)
        ++m_nVertexIdCounter;
    return m_nVertexIdCounter;
}

// Raises the counter to an id that came from outside, so that the next newVertexId lies above it.
// A lower id changes nothing: with the counter at 12, id 7 leaves 12, while id 20 makes the next
// fresh id 21.
void VdDbNet::noteVertexId(int id)
{
    m_nVertexIdCounter = std::max(m_nVertexIdCounter, id);
}

// --- Plan route ---

int VdDbNet::numVerts() const
{
    return static_cast<int>(m_polyline.numVerts());
}

// Answers 1 with the point filled in, or 0 for an index outside the line. The sign test has to
// precede the cast, because -1 as an unsigned index would become a huge positive one.
int VdDbNet::getPointAt(int index, AcGePoint3d& point) const
{
    if (index < 0 || index >= numVerts())
        return 0;
    return m_polyline.getPointAt(static_cast<unsigned int>(index), point) == Acad::eOk ? 1 : 0;
}

int VdDbNet::getPointAt(int index, AcGePoint2d& point) const
{
    if (index < 0 || index >= numVerts())
        return 0;
    return m_polyline.getPointAt(static_cast<unsigned int>(index), point) == Acad::eOk ? 1 : 0;
}

// The z of the point is dropped: the polyline holds the plan route, while elevations live in the
// segment records and are set through setZInVertex.
int VdDbNet::setPointAt(int index, const AcGePoint3d& point)
{
    return setPointAt(index, AcGePoint2d(point.x, point.y));
}

int VdDbNet::setPointAt(int index, const AcGePoint2d& point)
{
    // The write assertion precedes the index test, so the line must be open for write even for a
    // call that ends up answering 0.
    assertWriteEnabled();
    if (index < 0 || index >= numVerts())
        return 0;
    return m_polyline.setPointAt(static_cast<unsigned int>(index), point) == Acad::eOk ? 1 : 0;
}

// A bulge belongs to the segment that starts at the vertex, so the last vertex has none and gives
// 0.0, as does any index outside the line. With 4 vertices the valid indices are 0 to 2.
double VdDbNet::bulgeAt(int index) const
{
    double bulge = 0.0;
    if (index < 0 || index >= numVerts() - 1 ||
        m_polyline.getBulgeAt(static_cast<unsigned int>(index), bulge) != Acad::eOk)
        return 0.0;
    return bulge;
}

void VdDbNet::setBulgeAt(int index, const double& bulge)
{
    assertWriteEnabled();
    if (index >= 0 && index < numVerts() - 1)
        m_polyline.setBulgeAt(static_cast<unsigned int>(index), bulge);
}

// Straightens each segment in plan by clearing its bulge; vertices and elevations stay as they
// are.
void VdDbNet::setLinearNet()
{
    assertWriteEnabled();
    // Writing the bound as i + 1 < count skips the last vertex and also makes the loop do nothing
    // on an empty or one-point line.
    for (int i = 0; i + 1 < numVerts(); ++i)
        m_polyline.setBulgeAt(static_cast<unsigned int>(i), 0.0);
}

// --- Vertex objects ---

VdDbVertex* VdDbNet::vertex(int index) const
{
    if (index < 0 || index >= m_vertices.GetSize())
        return nullptr;
    return m_vertices.GetAt(index);
}

// Scans in line order, so if two vertices hold the same id the one with the lower index is
// returned.
VdDbVertex* VdDbNet::vertexById(int id) const
{
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        if (m_vertices.GetAt(i) != nullptr && m_vertices.GetAt(i)->id() == id)
            return m_vertices.GetAt(i);
    return nullptr;
}

// Builds the object for the type but does not put it into the line: the caller owns it until it is
// stored in m_vertices. A type without a case of its own gives a plain VdDbVertex, so new vertex
// classes need a case here.
VdDbVertex* VdDbNet::createVertex(TypeVertex type, int newId)
{
    VdDbVertex* created = nullptr;
    switch (static_cast<int>(type))
    {
    case VdDbVertex::kConnector:
        created = new VdDbConnector(this);
        break;
    case VdDbVertex::kShaft:
        created = new VdDbShaft(this);
        break;
    case VdDbVertex::kConnectorToBuliding:
        created = new VdDbConnectorToBuliding(this);
        break;
    case VdDbVertex::kConnectorToConstruction:
        created = new VdDbConnectorToConstruction(this);
        break;
    case VdDbVertex::kStormCollector:
        created = new VdDbStormCollector(this);
        break;
    case VdDbVertex::kWaterInlet:
        created = new VdDbWaterInlet(this);
        break;
    case VdDbVertex::kDock:
        created = new VdDbDock(this);
        break;
    case VdDbVertex::kChamber:
        created = new VdDbChamber(this);
        break;
    case VdDbVertex::kFireHydrant:
        created = new VdDbFireHydrant(this);
        break;
    case VdDbVertex::kCornerVertex:
        created = new VdDbCornerVertex(this);
        break;
    case VdDbVertex::kLight:
        created = new VdDbLight(this);
        break;
    case VdDbVertex::kGasTransition:
        created = new VdDbGasTransition(this);
        break;
    case VdDbVertex::kGasRegulator:
        created = new VdDbGasRegulator(this);
        break;
    case VdDbVertex::kGasBibb:
        created = new VdDbGasBibb(this);
        break;
    case VdDbVertex::kHydroLock:
        created = new VdDbHydroLock(this);
        break;
    case VdDbVertex::kCompensator:
        created = new VdDbCompensator(this);
        break;
    case VdDbVertex::kCompensatorVertex:
        created = new VdDbCompensatorVertex(this);
        break;
    case VdDbVertex::kFixedStay:
        created = new VdDbFixedStay(this);
        break;
    case VdDbVertex::kSlideStay:
        created = new VdDbSlideStay(this);
        break;
    default:
        created = new VdDbVertex(this); // 0, 7, 9 and values outside the table
        break;
    }
    // newId is a flag, not an id: non-zero draws a fresh id from the counter. Callers that pass 0
    // set the id themselves straight afterwards.
    if (newId != 0)
        created->setId(newVertexId());
    return created;
}

VdDbVertex* VdDbNet::addVertexAt(int index, const AcGePoint2d& point, TypeVertex type, int id)
{
    return addVertexAt(index, AcGePoint3d(point.x, point.y, 0.0), type, id);
}

// Inserts a vertex together with its object and, from the second vertex on, one segment record,
// keeping the rule that a line of n vertices has n - 1 segments. Null means nothing was added. The
// z of the point is not used; an interior vertex gets its elevation by interpolation below.
VdDbVertex* VdDbNet::addVertexAt(int index, const AcGePoint3d& point, TypeVertex type, int id)
{
    assertWriteEnabled();
    const int count = numVerts();
    // An index equal to the count appends. A joined end cannot be extended, since the new vertex
    // would take the place of the one that stands for the join.
    if (index < 0 || index > count || (index == 0 && m_startConnected != 0) ||
        (index == count && m_endConnected != 0))
        return nullptr;
    VdDbVertex* created = createVertex(type, 0);
    if (created == nullptr)
        return nullptr;
    created->setId(id);
    // For a vertex inside the line the new record starts as a copy of the segment being split; at
    // either end it keeps its constructed defaults.
    auto* segment = new VdDbSegmentInfo(this);
    if (index > 0 && index < count)
        segment->copy(m_segments.GetAt(index - 1));
    if (m_polyline.addVertexAt(static_cast<unsigned int>(index), AcGePoint2d(point.x, point.y), 0.0) !=
        Acad::eOk)
    {
        // Neither object has been stored yet, so both are still owned here and must be freed when
        // the polyline refuses the point.
        delete segment;
        delete created;
        return nullptr;
    }
    m_vertices.InsertAt(index, created);
    if (numVerts() > 1)
    {
        // The new record goes in before the split one, which moves up to index. When appending,
        // index - 1 equals the old number of segments, so the record lands at the end of the list.
        m_segments.InsertAt(index > 0 ? index - 1 : 0, segment);
        // Label positions count along the vertices, the whole part being the vertex before the
        // label. Inserting at 2 moves a label at 2.5 to 3.5 and leaves one at 0.5 alone.
        for (int k = 0; k < m_inscriptions.length(); ++k)
            if (m_inscriptions[k] >= index)
                m_inscriptions[k] += 1.0;
        if (index > 0 && index < count)
        {
            // Both halves hold the split segment's record; the new vertex takes the elevation
            // the pipe had at its place (by the length along the line), so the pipe runs on
            // without a step.
            VdDbSegmentInfo* first = m_segments.GetAt(index - 1);
            VdDbSegmentInfo* second = m_segments.GetAt(index);
            // Both lengths are measured after the polyline has received the point, so they belong
            // to the two new halves.
            const double before = segmentLength(index - 1);
            const double after = segmentLength(index);
            if (first != nullptr && second != nullptr && before + after > 0.0)
            {
                const double start = first->zInStartOfSegment();
                const double end = second->zInEndOfSegment();
                // Linear interpolation by length: a pipe from 10.0 to 8.0 split into 30 and 10
                // gives 10 + (-2) * 30 / 40 = 8.5. The test above keeps the divisor from being
                // zero when the points coincide.
                const double z = start + (end - start) * before / (before + after);
                first->setZInEndOfSegment(z);
                second->setZInStartOfSegment(z);
            }
        }
    }
    else
    {
        // The very first vertex makes no segment, so the prepared record is not needed.
        delete segment;
    }
    noteVertexId(id);
    return created;
}

// Removes a vertex with its object, one segment record and the labels and breaks near it. Removing
// an interior vertex merges its two segments into one. Answers 1 when removed, 0 for an index
// outside the line. Pointers to the removed vertex and segment are invalid afterwards.
int VdDbNet::removeVertexAt(int index)
{
    assertWriteEnabled();
    const int count = numVerts();
    if (index < 0 || index >= count)
        return 0;
    // The join is undone while the end vertex still exists, because delConnect clears the virtual
    // mode on that vertex and refuses a line of one point.
    if (index == 0 && m_startConnected != 0)
        delConnect(0);
    if (index == count - 1 && m_endConnected != 0)
        delConnect(1);

    // The labels and breaks around the removed vertex go: [low, high] for an interior vertex,
    // from count - 2 on for the last one, below 1 for the first one.
    auto dropsLabel = [&](double p)
    {
        // Removing vertex 2 of 5 drops labels from 1 to 3 inclusive, which covers both segments
        // that meet there.
        if (index > 0 && index < count - 1)
            return p >= index - 1 && p <= index + 1;
        if (index == count - 1 && index > 0)
            return p >= count - 2;
        return p < 1.0;
    };
    int dropped = -1;
    if (index > 0 && index < count - 1)
    {
        dropped = index - 1;
        // The outgoing record survives the merge and takes over the start elevation of the
        // incoming one, which is deleted below. Pipes running 10 to 9 and 9 to 7 become one from
        // 10 to 7.
        m_segments.GetAt(index)->setZInStartOfSegment(m_segments.GetAt(index - 1)->zInStartOfSegment());
    }
    else if (index == count - 1 && index > 0)
    {
        dropped = index - 1;
    }
    else if (count >= 2)
    {
        dropped = 0;
    }
    // A single vertex has no segment, so dropped stays -1 and nothing is deleted.
    if (dropped >= 0 && dropped < m_segments.GetSize())
    {
        delete m_segments.GetAt(dropped);
        m_segments.RemoveAt(dropped);
    }
    // Labels that survive are renumbered for the missing vertex: after removing vertex 2, a label
    // at 3.5 moves to 2.5, while one at 0.5 keeps its place.
    AcGeDoubleArray labels;
    for (int k = 0; k < m_inscriptions.length(); ++k)
        if (!dropsLabel(m_inscriptions[k]))
            labels.append(m_inscriptions[k] > index ? m_inscriptions[k] - 1.0 : m_inscriptions[k]);
    m_inscriptions = labels;
    AcGeDoubleArray starts;
    AcGeDoubleArray ends;
    for (int k = 0; k < m_breakStarts.length(); ++k)
    {
        const double s = m_breakStarts[k];
        const double e = m_breakEnds[k];
        // A break goes as soon as either of its two ends lies in the dropped range; starts and
        // ends are parallel arrays and must stay the same length.
        if (dropsLabel(s) || dropsLabel(e))
            continue;
        const bool shift = s > index || e > index;
        starts.append(shift ? s - 1.0 : s);
        ends.append(shift ? e - 1.0 : e);
    }
    m_breakStarts = starts;
    m_breakEnds = ends;

    // The last remaining vertex is taken out by emptying the polyline as a whole instead of
    // removing a single point.
    if (count < 2)
        m_polyline.reset(Adesk::kFalse, 0);
    else
        m_polyline.removeVertexAt(static_cast<unsigned int>(index));
    delete m_vertices.GetAt(index);
    m_vertices.RemoveAt(index);
    return 1;
}

// Replaces the vertex object by one of another type, carrying over its data and id; polyline,
// segments and labels are not touched. Null also means that the vertex already has this type, so
// callers must not read null as a bad index alone. The old object is deleted, so pointers to it
// must be fetched again.
VdDbVertex* VdDbNet::changeTypeVertex(int index, TypeVertex type)
{
    assertWriteEnabled();
    VdDbVertex* old = vertex(index);
    if (old == nullptr || old->typeVertex() == type)
        return nullptr;
    VdDbVertex* created = createVertex(type, 0);
    if (created == nullptr)
        return nullptr;
    created->copyFrom(old);
    // The id is set explicitly because joins and lookups refer to a vertex by its id, which has to
    // outlive the change of type.
    created->setId(old->id());
    m_vertices.SetAt(index, created);
    delete old;
    return created;
}

int VdDbNet::setVertexId(int index, int id)
{
    assertWriteEnabled();
    VdDbVertex* object = vertex(index);
    if (object == nullptr)
        return 0;
    object->setId(id);
    // The counter must learn of ids set from outside, or newVertexId could later hand out the same
    // one.
    noteVertexId(id);
    return 1;
}

int VdDbNet::getVertexId(int index, int& id) const
{
    const VdDbVertex* object = vertex(index);
    if (object == nullptr)
        return 0;
    id = object->id();
    return 1;
}

// On a miss index keeps its former value, unlike getShaftIndex, which sets it to -1; test the
// answer before using it.
int VdDbNet::getVertexIndex(int id, int& index) const
{
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        if (m_vertices.GetAt(i)->id() == id)
        {
            index = static_cast<int>(i);
            return 1;
        }
    return 0;
}

// --- Elevations per vertex ---

int VdDbNet::setZInVertex(int index, double z)
{
    assertWriteEnabled();
    const int count = numVerts();
    // Elevations are stored per segment, so a line of fewer than two points, or one whose record
    // count is out of step with its vertices, has nowhere to put them.
    if (count < 2 || index < 0 || index >= count || m_segments.GetSize() != count - 1)
        return 0;
    if (index > 0)
        m_segments.GetAt(index - 1)->setZInEndOfSegment(z);
    if (index < count - 1)
        m_segments.GetAt(index)->setZInStartOfSegment(z);
    return 1;
}

// The answer is 1 only when the elevation is unambiguous. At a drop, say 9.0 in and 8.5 out, it is
// 0 but z still holds the outgoing 8.5; on a bad index z is 0.0.
int VdDbNet::getZInVertex(int index, double& z) const
{
    const int count = numVerts();
    if (count < 2 || index < 0 || index >= count || m_segments.GetSize() != count - 1)
    {
        z = 0.0;
        return 0;
    }
    // The last vertex starts no segment, so its elevation is the end of the pipe that arrives
    // there.
    if (index == count - 1)
    {
        z = m_segments.GetAt(index - 1)->zInEndOfSegment();
        return 1;
    }
    z = m_segments.GetAt(index)->zInStartOfSegment();
    if (index > 0 && m_segments.GetAt(index - 1)->zInEndOfSegment() != z)
        return 0; // a drop: the incoming pipe ends elsewhere
    return 1;
}

// --- Segments ---

VdDbSegmentInfo* VdDbNet::segmentInfo(int index) const
{
    if (index < 0 || index > numVerts() - 2 || index >= m_segments.GetSize())
        return nullptr;
    return m_segments.GetAt(index);
}

// Compares pointers, not contents: a copy of a record is not found and gives -1.
int VdDbNet::segmentIndex(VdDbSegmentInfo* segment) const
{
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
        if (m_segments.GetAt(i) == segment)
            return static_cast<int>(i);
    return -1;
}

// Case ids are looked up across the whole line, segment by segment; the first match is returned
// and stays owned by its segment.
VdDbCase* VdDbNet::findCase(int id) const
{
    for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
    {
        const VdDbSegmentInfo* segment = m_segments.GetAt(i);
        for (int k = 0; k < segment->numberCases(); ++k)
        {
            VdDbCase* casing = segment->getCase(k);
            if (casing != nullptr && static_cast<int>(casing->id()) == id)
                return casing;
        }
    }
    return nullptr;
}

// --- Wells ---

int VdDbNet::numShafts() const
{
    int wells = 0;
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        if (m_vertices.GetAt(i)->isKindOf(VdDbVertex::kShaft))
            ++wells;
    return wells;
}

// The index counts wells, not vertices: with wells at vertices 1 and 4, shaft(1) gives the one at
// vertex 4.
VdDbShaft* VdDbNet::shaft(int index) const
{
    if (index < 0)
        return nullptr;
    int k = 0;
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
        if (m_vertices.GetAt(i)->isKindOf(VdDbVertex::kShaft) && k++ == index)
            return static_cast<VdDbShaft*>(m_vertices.GetAt(i));
    return nullptr;
}

// Here index is a vertex index, unlike in shaft(). A vertex that is already a well is refused, as
// is any type other than shaft or chamber; the latter test is what makes the cast below valid.
VdDbShaft* VdDbNet::addShaft(int index, TypeVertex type)
{
    assertWriteEnabled();
    const VdDbVertex* old = vertex(index);
    if (old == nullptr || old->isKindOf(VdDbVertex::kShaft) != 0 ||
        (type != VdDbVertex::kShaft && type != VdDbVertex::kChamber))
        return nullptr;
    auto* well = static_cast<VdDbShaft*>(changeTypeVertex(index, type));
    if (well == nullptr)
        return nullptr;
    // The line's default drawing sizes are applied after the change of type, so they replace
    // whatever the new object started with.
    well->setDrawShaftDiameter(m_drawShaftDiamDefault);
    well->setDrawChamberSize(m_drawChamberSizeDefaultA, m_drawChamberSizeDefaultB);
    return well;
}

// Takes a vertex index and turns the well into a plain vertex; the point stays in the line and
// keeps its id.
int VdDbNet::removeShaft(int index)
{
    assertWriteEnabled();
    const VdDbVertex* old = vertex(index);
    if (old == nullptr || old->isKindOf(VdDbVertex::kShaft) == 0)
        return 0;
    return changeTypeVertex(index, VdDbVertex::kVertex) != nullptr ? 1 : 0;
}

// Turns a vertex id into a position among the wells, the numbering that shaft() and getShaftId
// use. A vertex that is not a well is not found even if its id matches.
int VdDbNet::getShaftIndex(int id, int& index) const
{
    int k = 0;
    for (INT_PTR i = 0; i < m_vertices.GetSize(); ++i)
    {
        const VdDbVertex* object = m_vertices.GetAt(i);
        if (object->isKindOf(VdDbVertex::kShaft) == 0)
            continue;
        if (object->id() == id)
        {
            index = k;
            return 1;
        }
        ++k;
    }
    index = -1;
    return 0;
}

int VdDbNet::getShaftId(int index, int& id) const
{
    const VdDbShaft* well = shaft(index);
    if (well == nullptr)
    {
        id = -1;
        return 0;
    }
    id = well->id();
    return 1;
}

// --- Connections ---

int VdDbNet::isConnected(int atEnd) const
{
    return atEnd != 0 ? m_endConnected : m_startConnected;
}

// Joins an end of this line to a structure of another line, which is opened for write and told of
// the join. The end vertex takes the structure's type and data and becomes virtual. All refusals
// come before the first change, so null leaves both lines as they were.
VdDbVertex* VdDbNet::connect(int atEnd, AcDbObjectId otherNet, int otherVertexId)
{
    assertWriteEnabled();
    // Joining a line to itself is refused before the open below, as this object is already open
    // for write.
    if (isConnected(atEnd) != 0 || otherNet == objectId() || numVerts() < 2)
        return nullptr;
    // The other line is told of the join, so it must be writable before this one changes.
    AcDbObjectPointer<VdDbNet> other(otherNet, AcDb::kForWrite);
    if (other.openStatus() != Acad::eOk)
        return nullptr;
    VdDbVertex* structure = other->vertexById(otherVertexId);
    if (structure == nullptr || structure->isKindOf(VdDbVertex::kConnector) == 0)
        return nullptr;
    auto* connector = dynamic_cast<VdDbConnector*>(structure);
    if (connector == nullptr)
        return nullptr;
    const int target = atEnd != 0 ? numVerts() - 1 : 0;
    VdDbVertex* end = vertex(target);
    // The types are compared first because changeTypeVertex answers null for an equal type, which
    // would look like a failure here.
    if (end->typeVertex() != structure->typeVertex())
    {
        end = changeTypeVertex(target, structure->typeVertex());
        if (end == nullptr)
            return nullptr; // the end vertex could not change its kind: nothing changed
    }
    end->copyFrom(structure);
    end->setVirtualMode(1);
    if (atEnd != 0)
    {
        m_endConnectionNet = other->uniqueName();
        m_endConnected = 1;
        m_endConnectionVertexId = otherVertexId;
    }
    else
    {
        m_startConnectionNet = other->uniqueName();
        m_startConnected = 1;
        m_startConnectionVertexId = otherVertexId;
    }
    // The other line's structure records this line by its unique name and end vertex id.
    connector->addJoinedNet(m_uniqueName, end->id());
    return end;
}

// Records a join by name alone: the other line is not opened or told, and the end vertex keeps its
// type and data. Only the flag, name, vertex id and virtual mode are set, so it also works when no
// object id is at hand.
int VdDbNet::connect(int atEnd, CString otherName, int otherVertexId)
{
    assertWriteEnabled();
    if (isConnected(atEnd) != 0 || otherName.CompareNoCase(m_uniqueName) == 0 || numVerts() < 2)
        return 0;
    const int target = atEnd != 0 ? numVerts() - 1 : 0;
    if (atEnd != 0)
    {
        m_endConnectionNet = otherName;
        m_endConnectionVertexId = otherVertexId;
        m_endConnected = 1;
    }
    else
    {
        m_startConnectionNet = otherName;
        m_startConnectionVertexId = otherVertexId;
        m_startConnected = 1;
    }
    vertex(target)->setVirtualMode(1);
    return 1;
}

// Clears the flag and the virtual mode of the end vertex. The stored name and vertex id remain,
// but getConnection and connectedVertex look at the flag first, so they no longer count.
int VdDbNet::delConnect(int atEnd)
{
    assertWriteEnabled();
    if (isConnected(atEnd) == 0 || numVerts() <= 1)
        return 0;
    if (atEnd != 0)
        m_endConnected = 0;
    else
        m_startConnected = 0;
    vertex(atEnd != 0 ? numVerts() - 1 : 0)->setVirtualMode(0);
    return 1;
}

int VdDbNet::getConnection(int atEnd, CString& name, int& vertexId) const
{
    if (isConnected(atEnd) == 0)
        return 0;
    name = atEnd != 0 ? m_endConnectionNet : m_startConnectionNet;
    vertexId = atEnd != 0 ? m_endConnectionVertexId : m_startConnectionVertexId;
    return 1;
}

// The start is tested first, so a line joined to the same neighbour at both ends gives its start
// vertex. Names compare without regard to case.
VdDbVertex* VdDbNet::connectedVertex(CString name) const
{
    if (m_startConnected != 0 && m_startConnectionNet.CompareNoCase(name) == 0)
        return vertex(0);
    if (m_endConnected != 0 && m_endConnectionNet.CompareNoCase(name) == 0)
        return vertex(numVerts() - 1);
    return nullptr;
}
