// The utility line's grip list and its grip move by integer indices.
//
// The list, in order: three grips per casing (casings in segment order); the grips of the
// plan route in the interleaved order (each vertex followed by the middle of the segment
// after it: every arc, and on hosts whose version code is above 10 every straight segment;
// a closed line without its last entry); one grip per name label; every vertex object's own
// grips in vertex order; the starts of all breaks, then their ends. The host's own polyline
// lists all vertices first and then all segment middles; planGripLayout maps each entry of
// the interleaved list to the host's index of the same grip, so the list and the move agree.

#include "VdDbNet.h"

#include "VdDbCase.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdNtObjectsApp.h"

#include "VdDb3dPolyline.h"
#include "vdbsHost.h"

#include "db/AcDb.h"
#include "db/AcDbPolyline.h"

#include <algorithm>
#include <cmath>
#include <set>

VdDbNet::GripFixType VdDbNet::m_eGripFixType = VdDbNet::kGripFixNone;
CString VdDbNet::m_strCurrentNet;

namespace vdDbNetGrips
{
constexpr double kTolerance = 1e-10;

// The number of consecutive vertices of a polyline that coincide.
int coincidentNeighbours(const AcDbPolyline& line)
{
    int count = 0;
    for (unsigned int i = 1; i < line.numVerts(); ++i)
    {
        AcGePoint2d a;
        AcGePoint2d b;
        line.getPointAt(i - 1, a);
        line.getPointAt(i, b);
        if (a.isEqualTo(b))
            ++count;
    }
    return count;
}

// A copy of a polyline's vertices, bulges and closure.
void copyRoute(const AcDbPolyline& from, AcDbPolyline& to)
{
    to.reset(Adesk::kFalse, 0);
    for (unsigned int i = 0; i < from.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        from.getPointAt(i, point);
        from.getBulgeAt(i, bulge);
        to.addVertexAt(i, point, bulge);
    }
    to.setClosed(from.isClosed());
}

// Keeps a pair (first, last) of vertices, clamped to the line, for the drawing during a drag.
void addBounds(AcArray<int>& bounds, int first, int last, int count)
{
    bounds.append(std::clamp(first, 0, std::max(count - 1, 0)));
    bounds.append(std::clamp(last, 0, std::max(count - 1, 0)));
}
} // namespace vdDbNetGrips

void VdDbNet::planGripLayout(AcArray<int>& hostIndex) const
{
    hostIndex.setLogicalLength(0);
    const int count = numVerts();
    const int segments = m_polyline.isClosed() ? count : count - 1;
    const bool lineMiddles = vdbsAcadVersion() > 10;
    for (int i = 0; i < count; ++i)
    {
        hostIndex.append(i);
        if (i < segments && (lineMiddles || std::abs(bulgeAt(i)) > vdDbNetGrips::kTolerance))
            hostIndex.append(count + i);
    }
    if (m_closed != 0 && hostIndex.length() > 0)
        hostIndex.removeLast();
}

int VdDbNet::casingGripCount() const
{
    AcGePoint3dArray points;
    for (int i = 0; i < numSegments(); ++i)
        if (const VdDbSegmentInfo* record = segmentInfo(i))
            for (int c = 0; c < record->numberCases(); ++c)
                if (const VdDbCase* casing = record->getCase(c))
                    casing->getGripPoints(points);
    return points.length();
}

void VdDbNet::vertexGripCounts(AcArray<int>& counts) const
{
    counts.setLogicalLength(0);
    for (int i = 0; i < numVerts(); ++i)
    {
        AcGePoint3dArray points;
        if (const VdDbVertex* object = vertex(i))
            object->getGripPoints(points);
        counts.append(points.length());
    }
}

double VdDbNet::segmentLength(int index) const
{
    double a = 0.0;
    double b = 0.0;
    if (index < 0 || index + 1 >= numVerts() || getDistAtParam(index, a) != Acad::eOk ||
        getDistAtParam(index + 1, b) != Acad::eOk)
        return 0.0;
    return b - a;
}

double VdDbNet::segmentBias(int index) const
{
    const VdDbSegmentInfo* record = segmentInfo(index);
    if (record == nullptr)
        return 0.0;
    const double length = segmentLength(index);
    if (!(length > 0.0))
        return record->bias();
    const double fall = (record->zInStartOfSegment() - record->zInEndOfSegment()) / length;
    return std::atan(m_direction != 0 ? fall : -fall);
}

Acad::ErrorStatus VdDbNet::getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes, AcDbIntArray& geomIds,
                                         AcArray<VdOb::GripType>* gripTypes, AcGeVector2dArray* directions,
                                         AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    assertReadEnabled();
    // Keeps the snap modes and geometry ids one per point for the grips the line's parts add.
    const auto padSnaps = [&]()
    {
        while (osnapModes.length() < points.length())
            osnapModes.append(0);
        while (geomIds.length() < points.length())
            geomIds.append(0);
    };
    const auto add = [&](const AcGePoint3d& point, VdOb::GripType type, const AcGeVector2d& direction, int kind,
                         int id, int osnap, int geomId)
    {
        points.append(point);
        osnapModes.append(osnap);
        geomIds.append(geomId);
        if (gripTypes != nullptr)
            gripTypes->append(type);
        if (directions != nullptr)
            directions->append(direction);
        if (kinds != nullptr)
            kinds->append(kind);
        if (ids != nullptr)
            ids->append(id);
    };
    padSnaps();

    // 1. Casings.
    for (int i = 0; i < numSegments(); ++i)
        if (const VdDbSegmentInfo* record = segmentInfo(i))
            for (int c = 0; c < record->numberCases(); ++c)
                if (const VdDbCase* casing = record->getCase(c))
                {
                    casing->getGripPoints(points, gripTypes, directions, kinds, ids);
                    padSnaps();
                }

    // 2, 3. The plan route in the interleaved order.
    AcGePoint3dArray hostPoints;
    AcDbIntArray hostSnaps;
    AcDbIntArray hostIds;
    const Acad::ErrorStatus status = m_polyline.getGripPoints(hostPoints, hostSnaps, hostIds);
    if (status != Acad::eOk)
        return status;
    AcArray<int> layout;
    planGripLayout(layout);
    const int count = numVerts();
    for (int k = 0; k < layout.length(); ++k)
    {
        const int host = layout[k];
        if (host >= hostPoints.length())
            continue;
        AcGePoint3d point = hostPoints[host];
        if (host < count)
        {
            const VdDbVertex* object = vertex(host);
            double z = 0.0;
            if (object != nullptr && object->isKindOf(VdDbVertex::kShaft) != 0)
                z = object->zBottom();
            else
                getZInVertex(host, z);
            point.z = z;
            add(point, VdOb::kGripSquare, AcGeVector2d::kXAxis, 1, object != nullptr ? object->id() : 0,
                hostSnaps[host], hostIds[host]);
            continue;
        }
        const int segment = host - count;
        double z = 0.0;
        getZInParam(segment + 0.5, z);
        point.z = z;
        if (std::abs(bulgeAt(segment)) > vdDbNetGrips::kTolerance)
            add(point, VdOb::kGripCircle, AcGeVector2d::kXAxis, 0, 0, hostSnaps[host], hostIds[host]);
        else
        {
            AcGeVector3d derivative;
            m_polyline.getFirstDeriv(segment + 0.5, derivative);
            add(point, VdOb::kGripBar, AcGeVector2d(derivative.x, derivative.y), 0, 0, hostSnaps[host],
                hostIds[host]);
        }
    }

    // 4. Name labels, pointing back to the start of their segment.
    for (int i = 0; i < m_inscriptions.length(); ++i)
    {
        const double param = m_inscriptions[i];
        AcGePoint3d at;
        AcGePoint3d segmentStart;
        if (getPointAtParam(param, at) != Acad::eOk)
            at = AcGePoint3d::kOrigin;
        double z = 0.0;
        getZInParam(param, z);
        at.z = z;
        getPointAt(static_cast<int>(std::floor(param)), segmentStart);
        add(at, VdOb::kGripDiamond, AcGeVector2d(segmentStart.x - at.x, segmentStart.y - at.y), 0, 0, 0, 0);
    }

    // 5. The vertex objects' own grips.
    for (int i = 0; i < count; ++i)
        if (const VdDbVertex* object = vertex(i))
        {
            object->getGripPoints(points, gripTypes, directions, kinds, ids);
            padSnaps();
        }

    // 6. Break starts pointing to the start of their segment, then break ends pointing to its end.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < m_breakStarts.length() && i < m_breakEnds.length(); ++i)
        {
            const double param = pass == 0 ? m_breakStarts[i] : m_breakEnds[i];
            const int segment = static_cast<int>(std::floor(m_breakStarts[i]));
            AcGePoint3d at;
            if (getPointAtParam(param, at) != Acad::eOk)
                at = AcGePoint3d::kOrigin;
            double z = 0.0;
            getZInParam(param, z);
            at.z = z;
            AcGePoint3d toward;
            getPointAt(pass == 0 ? segment : segment + 1, toward);
            add(at, VdOb::kGripArrow, AcGeVector2d(toward.x - at.x, toward.y - at.y), 0, 0, 0, 0);
        }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNet::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
{
    return getGripPoints(gripPoints, osnapModes, geomIds, nullptr, nullptr, nullptr, nullptr);
}

Acad::ErrorStatus VdDbNet::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    using namespace vdDbNetGrips;
    assertWriteEnabled();
    m_strCurrentNet = m_uniqueName;
    if (const VdNtObjectsApp* app = vdntModuleApp())
    {
        int fixType = 0;
        if (app->gripFixType(m_uniqueName, fixType) != 0)
            m_eGripFixType = static_cast<GripFixType>(fixType);
    }
    m_snapReady = 0;
    m_activeGripBounds.setLogicalLength(0);
    const int count = numVerts();

    // Sort the indices by what they move.
    const int casingGrips = casingGripCount();
    AcArray<int> layout;
    planGripLayout(layout);
    const int planGrips = layout.length();
    const int labels = m_inscriptions.length();
    AcArray<int> vertexCounts;
    vertexGripCounts(vertexCounts);
    int vertexGrips = 0;
    for (int i = 0; i < vertexCounts.length(); ++i)
        vertexGrips += vertexCounts[i];
    const int breaks = std::min(m_breakStarts.length(), m_breakEnds.length());
    AcArray<int> casingMoves;
    AcDbIntArray hostMoves;
    AcArray<int> labelMoves;
    AcArray<int> vertexMoves;
    AcArray<int> breakMoves;
    for (int k = 0; k < indices.length(); ++k)
    {
        int index = indices[k];
        if (index < 0)
            continue;
        if (index < casingGrips)
        {
            casingMoves.append(index);
            continue;
        }
        index -= casingGrips;
        if (index < planGrips)
            hostMoves.append(layout[index]);
        else if (index < planGrips + labels)
            labelMoves.append(index - planGrips);
        else if (index < planGrips + labels + vertexGrips)
            vertexMoves.append(index - planGrips - labels);
        else if (index < planGrips + labels + vertexGrips + 2 * breaks)
            breakMoves.append(index - planGrips - labels - vertexGrips);
    }

    // What the elevations follow, taken before anything moves: the slope of each segment's
    // own elevations (fall per unit of length) and the ground at every vertex's old place.
    AcGeDoubleArray falls;
    AcGeDoubleArray groundsBefore;
    AcArray<int> groundKnown;
    if (m_eGripFixType != kGripFixNone && hostMoves.length() == 1)
    {
        for (int s = 0; s < numSegments(); ++s)
        {
            // The bias's tangent is the fall, negated when the line runs backwards.
            const double bias = segmentBias(s);
            falls.append(std::tan(m_direction != 0 ? bias : -bias));
        }
        const VdNtObjectsApp* app = m_eGripFixType == kGripFixGround ? vdntModuleApp() : nullptr;
        for (int i = 0; i < count; ++i)
        {
            AcGePoint2d at;
            double ground = 0.0;
            const int known = app != nullptr && getPointAt(i, at) != 0 && app->elevationAtPoint(at, ground) != 0;
            groundsBefore.append(ground);
            groundKnown.append(known);
        }
    }

    // A move that would put a vertex onto its neighbour is refused before anything moves.
    AcDbPolyline before;
    copyRoute(m_polyline, before);
    if (hostMoves.length() > 0)
    {
        AcDbPolyline trial;
        copyRoute(m_polyline, trial);
        const int coincident = coincidentNeighbours(trial);
        if (trial.moveGripPointsAt(hostMoves, offset) != Acad::eOk || coincidentNeighbours(trial) > coincident)
            return Acad::eOk;
    }

    // Casings: each casing's grips (0 start, 1 end, 2 middle) in its own range of the list.
    int casingStart = 0;
    for (int s = 0; s < numSegments(); ++s)
        if (VdDbSegmentInfo* record = segmentInfo(s))
            for (int c = 0; c < record->numberCases(); ++c)
            {
                VdDbCase* casing = record->getCase(c);
                if (casing == nullptr)
                    continue;
                AcGePoint3dArray own;
                casing->getGripPoints(own);
                for (int k = 0; k < casingMoves.length(); ++k)
                    if (casingMoves[k] >= casingStart && casingMoves[k] < casingStart + own.length())
                    {
                        casing->moveGripPoint(casingMoves[k] - casingStart, offset);
                        addBounds(m_activeGripBounds, s, s + 1, count);
                    }
                casingStart += own.length();
            }

    // Breaks: the moved point's closest point on the line gives the new parameter; a break
    // whose ends would leave one segment or swap keeps its parameters.
    for (int k = 0; k < breakMoves.length(); ++k)
    {
        const bool isStart = breakMoves[k] < breaks;
        const int b = isStart ? breakMoves[k] : breakMoves[k] - breaks;
        const double old = isStart ? m_breakStarts[b] : m_breakEnds[b];
        AcGePoint3d at;
        AcGePoint3d onLine;
        double param = 0.0;
        if (getPointAtParam(old, at) != Acad::eOk || getClosestPointTo(at + offset, onLine) != Acad::eOk ||
            getParamAtPoint(onLine, param) != Acad::eOk)
            continue;
        const double start = isStart ? param : m_breakStarts[b];
        const double end = isStart ? m_breakEnds[b] : param;
        if (start > end || std::floor(start) != std::floor(end - (end == std::floor(end) && end > start ? 1 : 0)))
            continue;
        (isStart ? m_breakStarts[b] : m_breakEnds[b]) = param;
        addBounds(m_activeGripBounds, static_cast<int>(std::floor(param)), static_cast<int>(std::floor(param)) + 1,
                  count);
    }

    // Labels: new parameters, stored after the route has moved.
    AcGeDoubleArray newLabels = m_inscriptions;
    bool labelsFound = true;
    for (int k = 0; k < labelMoves.length(); ++k)
    {
        const int i = labelMoves[k];
        AcGePoint3d at;
        AcGePoint3d onLine;
        double param = 0.0;
        if (getPointAtParam(m_inscriptions[i], at) != Acad::eOk ||
            getClosestPointTo(at + offset, onLine) != Acad::eOk || getParamAtPoint(onLine, param) != Acad::eOk)
        {
            labelsFound = false;
            continue;
        }
        newLabels[i] = param;
        const int segment = static_cast<int>(std::floor(m_inscriptions[i]));
        addBounds(m_activeGripBounds, segment, segment + 1, count);
    }

    // The route.
    if (hostMoves.length() > 0)
    {
        m_polyline.moveGripPointsAt(hostMoves, offset);
        for (int k = 0; k < hostMoves.length(); ++k)
        {
            const int host = hostMoves[k];
            if (host < count)
                addBounds(m_activeGripBounds, host - 1, host + 1, count);
            else
                addBounds(m_activeGripBounds, host - count - 1, host - count + 2, count);
        }
        if (m_closed != 0 && count > 1)
        {
            // A closed line ends where it starts: its last vertex (which has no grip of its
            // own) follows the first, and stays there when the last segment's middle moved.
            AcGePoint2d first;
            AcGePoint2d last;
            m_polyline.getPointAt(0, first);
            m_polyline.getPointAt(static_cast<unsigned int>(count - 1), last);
            if (!first.isEqualTo(last))
            {
                m_polyline.setPointAt(static_cast<unsigned int>(count - 1), first);
                addBounds(m_activeGripBounds, count - 2, count - 1, count);
            }
        }

        // Elevations follow one moved vertex as the fix type says.
        AcArray<int> moved;
        for (int i = 0; i < count; ++i)
        {
            AcGePoint2d a;
            AcGePoint2d b;
            before.getPointAt(static_cast<unsigned int>(i), a);
            m_polyline.getPointAt(static_cast<unsigned int>(i), b);
            if (!a.isEqualTo(b) && !(m_closed != 0 && i == count - 1 && moved.contains(0)))
                moved.append(i);
        }
        if (m_eGripFixType != kGripFixNone && hostMoves.length() == 1 && moved.length() == 1)
        {
            const int l = moved[0];
            const bool known = l < groundKnown.length() && groundKnown[l] != 0;
            followElevations(l, falls, known ? &groundsBefore[l] : nullptr);
        }
    }

    if (labelMoves.length() > 0 && labelsFound && labelsAccepted(newLabels))
        m_inscriptions = newLabels;

    // Vertex objects: the indices within each one's own range.
    int rangeStart = 0;
    for (int i = 0; i < count; ++i)
    {
        AcDbIntArray own;
        for (int k = 0; k < vertexMoves.length(); ++k)
            if (vertexMoves[k] >= rangeStart && vertexMoves[k] < rangeStart + vertexCounts[i])
                own.append(vertexMoves[k] - rangeStart);
        if (own.length() > 0 && vertex(i) != nullptr)
        {
            vertex(i)->moveGripPoint(own, offset);
            addBounds(m_activeGripBounds, i - 1, i + 1, count);
        }
        rangeStart += vertexCounts[i];
    }

    m_partDrawing = 1;
    verifyCases();
    return Acad::eOk;
}

void VdDbNet::followElevations(int l, const AcGeDoubleArray& falls, const double* groundBefore)
{
    const int records = numSegments();
    VdDbSegmentInfo* incoming = l > 0 ? segmentInfo(l - 1) : nullptr;
    VdDbSegmentInfo* outgoing = l < records ? segmentInfo(l) : nullptr;
    // The fall per unit of length of segment s before the move: the slope it keeps.
    const auto fall = [&falls](int s) { return s >= 0 && s < falls.length() ? falls[s] : 0.0; };
    switch (m_eGripFixType)
    {
    case kGripFixSlopes:
    case kGripFixIncoming:
    {
        double change = 0.0;
        if (incoming != nullptr)
        {
            const double end = incoming->zInStartOfSegment() - fall(l - 1) * segmentLength(l - 1);
            change = end - incoming->zInEndOfSegment();
            incoming->setZInEndOfSegment(end);
        }
        if (outgoing == nullptr)
            break;
        outgoing->setZInStartOfSegment(outgoing->zInStartOfSegment() + change);
        if (m_eGripFixType == kGripFixIncoming)
            break;
        const double end = outgoing->zInStartOfSegment() - fall(l) * segmentLength(l);
        const double shift = end - outgoing->zInEndOfSegment();
        outgoing->setZInEndOfSegment(end);
        for (int s = l + 1; s < records; ++s)
            if (VdDbSegmentInfo* record = segmentInfo(s))
            {
                record->setZInStartOfSegment(record->zInStartOfSegment() + shift);
                record->setZInEndOfSegment(record->zInEndOfSegment() + shift);
            }
        break;
    }
    case kGripFixGround:
    {
        // The pipe ends follow the change of the ground from the vertex's old place to its new
        // one; the vertex's top then stands on the ground there.
        const VdNtObjectsApp* app = vdntModuleApp();
        VdDbVertex* object = vertex(l);
        if (app == nullptr || object == nullptr || groundBefore == nullptr)
            break;
        AcGePoint2d at;
        getPointAt(l, at);
        double ground = 0.0;
        if (app->elevationAtPoint(at, ground) == 0)
            break;
        const double change = ground - *groundBefore;
        if (incoming != nullptr)
            incoming->setZInEndOfSegment(incoming->zInEndOfSegment() + change);
        if (outgoing != nullptr)
            outgoing->setZInStartOfSegment(outgoing->zInStartOfSegment() + change);
        object->setZRedTop(ground);
        break;
    }
    case kGripFixOutgoing:
    {
        if (outgoing == nullptr)
            break;
        const double start = outgoing->zInEndOfSegment() + fall(l) * segmentLength(l);
        const double change = start - outgoing->zInStartOfSegment();
        outgoing->setZInStartOfSegment(start);
        if (incoming != nullptr)
            incoming->setZInEndOfSegment(incoming->zInEndOfSegment() + change);
        break;
    }
    default:
        break;
    }
}

int VdDbNet::labelsAccepted(const AcGeDoubleArray& labels) const
{
    AcGeDoubleArray trial = labels;
    return testInscription(trial, 0);
}

void VdDbNet::verifyCases()
{
    for (int i = 0; i + 1 < numVerts(); ++i)
    {
        VdDbSegmentInfo* record = segmentInfo(i);
        if (record == nullptr || record->numberCases() == 0)
            continue;
        const double length = segmentLength(i);
        for (int c = 0; c < record->numberCases(); ++c)
        {
            VdDbCase* casing = record->getCase(c);
            if (casing == nullptr)
                continue;
            if (casing->startDist() > length)
                casing->setStartDist(1e-10);
            if (casing->endDist() > length)
                casing->setEndDist(length - 1e-10);
        }
    }
}
