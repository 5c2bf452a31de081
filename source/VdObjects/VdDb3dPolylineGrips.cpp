// The grips of the 3-D polyline with arcs: the plain protocol, the grip-data protocol with
// glyphs, tooltips and dynamic dimensions, and values typed into those dimensions.
//
// Every move is done by the plan polyline through its own grip list (its vertices, then the
// middles of its segments), so grips change the plan only; the vertex elevations stay.

#include "VdDb3dPolyline.h"

#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"
#include "vdobGripGlyphs.h"

#include "vdbsHost.h"
#include "vdutGeometry.h"
#include "vdutView.h"

#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRadialDimension.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <numbers>

namespace vdDb3dPolylineGrips
{
// Text rotation of a length dimension from start to end: the plan angle of the segment,
// turned by a half turn when the text would read upside down.
double textRotationOf(const AcGePoint3d& start, const AcGePoint3d& end)
{
    // atan2 gives -pi to pi; negative angles are first shifted into 0 to 2 pi, so one range test
    // finds the text that would be upside down.
    double angle = std::atan2(end.y - start.y, end.x - start.x);
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    // The upper limit lies just below 3 pi / 2 (about 4.712). A segment running towards (-1, -1)
    // has the angle 3.927 and gets 7.069, which is 45 degrees plus a full turn; the result is not
    // reduced below 2 pi.
    if (angle > std::numbers::pi / 2.0 && angle < 4.7)
        angle += std::numbers::pi;
    return angle;
}

// A new dynamic dimension of the grip's record: database defaults, the UCS normal.
void prepareDimension(AcDbDimension* dimension)
{
    dimension->setDatabaseDefaults();
    dimension->setDynamicDimension(true);
    // The helper delivers the normal as a point, hence the conversion to a vector below.
    AcGePoint3d normal;
    vdutGetUcsNormal(normal);
    dimension->setNormal(normal.asVector());
}

// The colour index held by a grip colour variable; 0 when it cannot be read.
Adesk::UInt16 gripColorOf(const ACHAR* variable)
{
    resbuf value{};
    if (acedGetVar(variable, &value) != RTNORM)
        return 0;
    return static_cast<Adesk::UInt16>(value.resval.rint);
}
} // namespace vdDb3dPolylineGrips

using namespace vdDb3dPolylineGrips;

// Frees the records made by the grip-data subGetGripPoints. The grips hold the same pointers as
// their application data, so this must run only when those grips are no longer used.
void VdDb3dPolyline::deleteAllGripAppData()
{
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
    // The emptied list keeps a repeated call from deleting the same records again.
    m_gripRecords.setLogicalLength(0);
}

int VdDb3dPolyline::numGripAppData() const
{
    return m_gripRecords.length();
}

// ---------------------------------------------------------------------------------------------
// Plain protocol: each vertex, followed by the middle of the arc that starts there
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDb3dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                                   AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    for (int i = 0; i < n; ++i)
    {
        gripPoints.append(positionAt(i));
        if (segType(i) == kArc)
        {
            AcGePoint3d middle;
            // Parameter i + 0.5 is the middle of segment i. The plan polyline supplies only x and
            // y here; z is replaced by the mean of the segment's two end elevations.
            m_pPolyline->getPointAtParam(i + 0.5, middle);
            middle.z = (elevationOrZero(i) + endElevationOf(i)) / 2.0;
            gripPoints.append(middle);
        }
    }
    return Acad::eOk;
}

// The indices are those of the list above; each is moved through the plan polyline's own
// index of the same grip.
Acad::ErrorStatus VdDb3dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    // Maps a position in the plain grip list to the plan polyline's grip index. The loop must walk
    // vertices and arcs in the same order as the plain subGetGripPoints. With three vertices and
    // an arc only on segment 0 the map is 0, 3, 1, 2: plain index 1 is the arc middle (3 + 0), and
    // plain index 2 is vertex 1.
    AcDbIntArray hostIndices;
    for (int i = 0; i < n; ++i)
    {
        hostIndices.append(i);
        if (segType(i) == kArc)
            hostIndices.append(n + i);
    }
    AcDbIntArray moved;
    for (int k = 0; k < indices.length(); ++k)
    {
        // A bad index ends the call before anything has moved, so a list is moved whole or not at
        // all.
        if (indices[k] < 0 || indices[k] >= hostIndices.length())
            return Acad::eInvalidIndex;
        moved.append(hostIndices[indices[k]]);
    }
    return m_pPolyline->moveGripPointsAt(moved, offset);
}

// ---------------------------------------------------------------------------------------------
// Grip-data protocol
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDb3dPolyline::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                   const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                   const int /*bitflags*/) const
{
    assertReadEnabled();
    const int n = static_cast<int>(m_pPolyline->numVerts());
    // Controls the middles of straight and zero-length segments only; arc middles are added
    // regardless of the version.
    const bool lineMiddles = vdbsAcadVersion() >= 11;
    // Dimensions stay off when the drawing has no settings object.
    bool withDimensions = false;
    if (VdObSettingsDrawing* settings = vdobSettingsDrawing(database()))
        withDimensions = settings->ShowDimension != 0;
    // Counts the grips in the order they are added, middles included, so it differs from the host
    // index given beside it.
    int gripNumber = 0;

    // A plan point at the given parameter, lifted to the given elevation.
    const auto planPoint = [this](double param, double z) {
        AcGePoint3d point;
        m_pPolyline->getPointAtParam(param, point);
        point.z = z;
        return point;
    };
    // The plan vector from a vertex to the next one, not normalised. The closing segment wraps
    // round: with n = 4, from = 3 leads to vertex 0.
    const auto planDirection = [this, n](int from) {
        AcGePoint3d a;
        AcGePoint3d b;
        m_pPolyline->getPointAt(static_cast<unsigned int>(from), a);
        m_pPolyline->getPointAt(static_cast<unsigned int>(from + 1 >= n ? 0 : from + 1), b);
        return AcGeVector2d(b.x - a.x, b.y - a.y);
    };
    // Makes a grip together with its record. The record pointer goes both into the grip, where the
    // static callbacks find it, and into m_gripRecords, through which deleteAllGripAppData frees
    // it.
    const auto addGrip = [&](const AcGePoint3d& point, int kind, int segment, const AcGeVector2d& direction,
                             int hostGrip) {
        auto* record = new GripAppData(kind, gripNumber++, segment, direction, hostGrip);
        auto* grip = new AcDbGripData;
        grip->setGripPoint(point);
        grip->setAppData(record);
        grip->setWorldDraw(grip_worldDraw);
        grip->setToolTipFunc(grip_toolTipFunc);
        // Without these two callbacks no dimensions are requested for the grip, and the record's
        // lists stay empty.
        if (withDimensions)
        {
            grip->setHoverDimensionFunc(dim_gripDimensionFunc);
            grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
        }
        grips.append(grip);
        m_gripRecords.append(record);
    };
    const auto middleZ = [this](int segment) { return (elevationOrZero(segment) + endElevationOf(segment)) / 2.0; };

    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d vertex = planPoint(i, elevationOrZero(i));
        const VdSegType type = segType(i);
        // Vertices before the last one start a segment whether the line is closed or not; the last
        // vertex is handled by the branches below.
        if (i < n - 1)
        {
            if (type == kLine || type == kCoincident)
            {
                // Testing i > 0 first keeps segType from being asked for segment -1.
                const int kind = i > 0 && segType(i - 1) == kArc ? GripAppData::kVertexByArc : GripAppData::kVertex;
                addGrip(vertex, kind, i, AcGeVector2d::kXAxis, i);
                if (lineMiddles)
                {
                    if (type == kLine)
                        addGrip(planPoint(i + 0.5, middleZ(i)), GripAppData::kSegmentMiddle, i, planDirection(i),
                                n + i);
                    else
                        addGrip(AcGePoint3d(vertex.x, vertex.y, middleZ(i)), GripAppData::kSegmentMiddle, i,
                                AcGeVector2d::kXAxis, n + i);
                }
            }
            else if (type == kArc)
            {
                addGrip(vertex, GripAppData::kVertexByArc, i, AcGeVector2d::kXAxis, i);
                addGrip(planPoint(i + 0.5, middleZ(i)), GripAppData::kArcMiddle, i, AcGeVector2d::kXAxis, n + i);
            }
        }
        else if (isClosed())
        {
            // Here i is n - 1, and the closing segment that starts at this vertex carries the same
            // number.
            addGrip(vertex, type == kArc ? GripAppData::kVertexByArc : GripAppData::kVertex, n - 1,
                    AcGeVector2d::kXAxis, i);
            if (type == kArc)
                addGrip(planPoint(i + 0.5, middleZ(i)), GripAppData::kArcMiddle, i, AcGeVector2d::kXAxis, n + i);
            else if (type == kLine && lineMiddles)
                addGrip(planPoint(i + 0.5, middleZ(i)), GripAppData::kSegmentMiddle, i, planDirection(i), n + i);
        }
        else
        {
            // The last vertex of an open line starts no segment, so its record takes the one that
            // ends there, n - 2. previousSegmentOf returns -1 for this vertex, which keeps that
            // segment from counting twice.
            addGrip(vertex, segType(n - 2) == kArc ? GripAppData::kVertexByArc : GripAppData::kVertex, n - 2,
                    AcGeVector2d::kXAxis, i);
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolyline::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                      const int /*bitflags*/)
{
    assertWriteEnabled();
    // The host indices are gathered first so that the plan polyline moves all the grips in a
    // single call; null entries are skipped.
    AcDbIntArray indices;
    for (int i = 0; i < gripAppData.length(); ++i)
        if (const auto* record = static_cast<const GripAppData*>(gripAppData[i]))
            indices.append(record->m_hostGrip);
    m_pPolyline->moveGripPointsAt(indices, offset);

    // Dimensions are refreshed only after the move, because refreshDimensions reads the segment's
    // current geometry. They are changed in place, so the data objects already handed out stay the
    // same.
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<GripAppData*>(gripAppData[i]);
        // A grip number of -1 marks a record made by the default constructor, which stands for no
        // grip.
        if (record == nullptr || record->m_gripNumber == -1)
            continue;
        // dim_gripDimensionFunc makes no dimensions for segment middles, so there is nothing to
        // refresh.
        if (record->m_kind == GripAppData::kSegmentMiddle)
            continue;
        refreshDimensions(record->m_ownDims, record->m_segment);
        // A vertex move reshapes the segments on both sides, so the dimensions of the segment
        // ending there are updated too; an arc middle touches just its own segment.
        if (record->m_kind == GripAppData::kVertex || record->m_kind == GripAppData::kVertexByArc)
            refreshDimensions(record->m_previousDims, previousSegmentOf(*record));
    }
    return Acad::eOk;
}

void VdDb3dPolyline::subGripStatus(const AcDb::GripStat status)
{
    // The records have to last as long as the grips, since the drawing, tooltip and dimension
    // callbacks all read them. Other status values leave them alone.
    if (status == AcDb::kGripsToBeDeleted)
        deleteAllGripAppData();
}

bool VdDb3dPolyline::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                    AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (grip == nullptr || worldDraw == nullptr)
        return true;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    traits.setThickness(3.0);
    // Warm and hot grips have their own colour variables; every other draw type takes the hover
    // colour.
    const ACHAR* variable = type == AcDbGripOperations::kWarmGrip  ? ACRX_T("GRIPCOLOR")
                            : type == AcDbGripOperations::kHotGrip ? ACRX_T("GRIPHOT")
                                                                   : ACRX_T("GRIPHOVER");
    traits.setColor(gripColorOf(variable));
    const auto* record = static_cast<const GripAppData*>(grip->appData());
    if (record == nullptr)
        return true;
    switch (record->m_kind)
    {
    case GripAppData::kVertex:
    case GripAppData::kVertexByArc:
        return vdobGripWorldDraw(0, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
    case GripAppData::kArcMiddle:
        return vdobGripWorldDraw(1, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
    case GripAppData::kSegmentMiddle:
        // Only this glyph is turned along its segment; the others are passed the X axis.
        return vdobGripWorldDraw(11, grip, worldDraw, entityId, type, imageGripPoint, gripSize, record->m_direction);
    default:
        return true;
    }
}

const ACHAR* VdDb3dPolyline::grip_toolTipFunc(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    // The returned text is the record's own string buffer, so it is valid only while the record
    // exists.
    return record != nullptr ? static_cast<const ACHAR*>(record->m_toolTip) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dynamic dimensions
// ---------------------------------------------------------------------------------------------

// The segment that ends at a vertex grip's vertex: the one before it, or for vertex 0 of a
// closed line the closing segment when it is a line or an arc; -1 for none.
int VdDb3dPolyline::previousSegmentOf(const GripAppData& record) const
{
    const int n = static_cast<int>(m_pPolyline->numVerts());
    // Host indices below n are vertices and those from n upwards are segment middles, so the range
    // test turns away middle grips as well as -1.
    const int vertex = record.m_hostGrip;
    if (vertex < 0 || vertex >= n)
        return -1;
    // With four vertices, vertex 2 gives segment 1 in either case. Vertex 3 gives 2 when the line
    // is closed, as its own segment is then 3, but -1 when it is open, as its own segment is
    // already 2.
    if (vertex > 0)
        return isClosed() || vertex < n - 1 ? vertex - 1 : -1;
    if (!isClosed() || n < 2)
        return -1;
    const VdSegType closing = segType(n - 1);
    return closing == kLine || closing == kArc ? n - 1 : -1;
}

// Creates the dimensions for one segment: a length for a line, a radius and an angle for an arc,
// and none for other types. The own flag chooses the record's list, and dim_setDimValueFunc later
// relies on that choice to tell which segment a typed value belongs to.
void VdDb3dPolyline::appendSegmentDimensions(GripAppData& record, int segment, bool own,
                                             const AcGePoint3d& gripPoint, const AcDbObjectId& entityId,
                                             AcDbDimDataPtrArray& dimensions) const
{
    AcArray<AcDbDimData*>& list = own ? record.m_ownDims : record.m_previousDims;
    const auto add = [&](AcDbDimension* dimension, bool editable) {
        prepareDimension(dimension);
        // The record travels as the data's application data, which is how dim_setDimValueFunc gets
        // back to the grip.
        auto* data = new AcDbDimData(dimension, entityId, 0, &record);
        data->setDimFocal(true);
        data->setDimHideIfValueIsZero(true);
        // Only the arc dimensions are passed as editable; a length is for display.
        if (editable)
        {
            data->setDimEditable(true);
            data->setDimValueFunc(dim_setDimValueFunc);
        }
        // The same pointer goes to the caller's array and to the record's list. The record deletes
        // it, so the data must not be deleted through the array as well.
        dimensions.append(data);
        list.append(data);
    };
    const VdSegType type = segType(segment);
    if (type == kLine)
    {
        AcGeLineSeg3d line;
        getLineSegAt(segment, line);
        auto* length = new AcDbAlignedDimension;
        length->setElevation(0.0);
        length->setXLine1Point(line.startPoint());
        length->setXLine2Point(line.endPoint());
        // Taking the midpoint puts the dimension line on the segment itself, with no offset.
        length->setDimLinePoint(line.midPoint());
        length->setTextRotation(textRotationOf(line.startPoint(), line.endPoint()));
        add(length, false);
    }
    else if (type == kArc)
    {
        AcGeCircArc3d arc;
        m_pPolyline->getArcSegAt(static_cast<unsigned int>(segment), arc);
        AcGePoint3d middle;
        getPointAtParam(segment + 0.5, middle);
        AcGePoint3d centre = arc.center();
        // The plan arc does not know the vertex elevations, so the centre is raised to the
        // segment's mean elevation.
        centre.z = (elevationOrZero(segment) + endElevationOf(segment)) / 2.0;

        auto* radius = new AcDbRadialDimension;
        radius->setElevation(gripPoint.z);
        radius->setCenter(centre);
        // The radius is drawn to the middle of the arc, so it follows the bulge and not an end
        // point.
        radius->setChordPoint(middle);
        add(radius, true);

        auto* angle = new AcDb3PointAngularDimension;
        angle->setElevation(0.0);
        angle->setXLine1Point(arc.startPoint());
        angle->setXLine2Point(arc.endPoint());
        angle->setCenterPoint(centre);
        angle->setArcPoint(middle);
        // The text sits halfway between the centre and the arc's middle: a centre at (0, 0) and a
        // middle at (0, 10) give (0, 5).
        angle->setTextPosition(AcGePoint3d((centre.x + middle.x) / 2.0, (centre.y + middle.y) / 2.0, 0.0));
        add(angle, true);
    }
}

// Supplies the dimensions for a hovered or hot grip. It is a static callback, so it gets the
// record from the grip and opens the polyline by its id; if either is missing it returns with the
// record's lists unchanged.
void VdDb3dPolyline::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double /*dimScale*/,
                                           AcDbDimDataPtrArray& dimensions)
{
    auto* record = grip != nullptr ? static_cast<GripAppData*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return;
    AcDbObjectPointer<VdDb3dPolyline> line(entityId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return;
    // The data from the last showing is freed before the lists are refilled; otherwise they would
    // grow with each hover and refreshDimensions would keep updating old dimensions.
    record->clearDimensions();
    const AcGePoint3d point = grip->gripPoint();
    switch (record->m_kind)
    {
    case GripAppData::kArcMiddle:
        line->appendSegmentDimensions(*record, record->m_segment, true, point, entityId, dimensions);
        break;
    case GripAppData::kVertex:
    case GripAppData::kVertexByArc:
        line->appendSegmentDimensions(*record, record->m_segment, true, point, entityId, dimensions);
        // The segment ending at the vertex goes into the previous list, apart from the grip's own
        // segment.
        line->appendSegmentDimensions(*record, line->previousSegmentOf(*record), false, point, entityId, dimensions);
        break;
    default:
        break;
    }
}

// The dimensions follow the plan geometry of the segment as it is now.
void VdDb3dPolyline::refreshDimensions(AcArray<AcDbDimData*>& dims, int segment) const
{
    // The type is read afresh, because a move can change what the segment is. A dimension that no
    // longer suits the type is left as it was.
    const VdSegType type = segType(segment);
    for (int i = 0; i < dims.length(); ++i)
    {
        // A missing data object yields a null dimension, which the casts below turn into null, so
        // no setter is called for it.
        AcDbDimension* dimension = dims[i] != nullptr ? dims[i]->dimension() : nullptr;
        if (auto* length = AcDbAlignedDimension::cast(dimension); length != nullptr && type == kLine)
        {
            AcGeLineSeg3d line;
            m_pPolyline->getLineSegAt(static_cast<unsigned int>(segment), line);
            length->setXLine1Point(line.startPoint());
            length->setXLine2Point(line.endPoint());
            length->setDimLinePoint(line.midPoint());
            length->setTextRotation(textRotationOf(line.startPoint(), line.endPoint()));
            continue;
        }
        // A length reaches this point only if its segment is no longer a line; radius and angle
        // dimensions go on only while the segment is an arc.
        if (type != kArc)
            continue;
        AcGeCircArc3d arc;
        m_pPolyline->getArcSegAt(static_cast<unsigned int>(segment), arc);
        AcGePoint3d middle;
        getPointAtParam(segment + 0.5, middle);
        if (auto* radius = AcDbRadialDimension::cast(dimension))
        {
            radius->setCenter(arc.center());
            radius->setChordPoint(middle);
        }
        else if (auto* angle = AcDb3PointAngularDimension::cast(dimension))
        {
            angle->setXLine1Point(arc.startPoint());
            angle->setXLine2Point(arc.endPoint());
            angle->setCenterPoint(arc.center());
            angle->setArcPoint(middle);
            // The centre plus half the way to the arc's middle, which in plan is the same text
            // place as when the dimension was made.
            angle->setTextPosition(arc.center() + (middle - arc.center()) / 2.0);
        }
    }
}

// Applies a value typed into a radius or angle dimension by giving the arc a new bulge between its
// end points. The offset is handed back unchanged on every path, including those that reject the
// value.
AcGeVector3d VdDb3dPolyline::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                 const AcGeVector3d& offset)
{
    VdDb3dPolyline* line = VdDb3dPolyline::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripAppData*>(dimData->appData()) : nullptr;
    // A grip of kind kVertex is not treated as having an arc to reshape, so it stops here before
    // the line is changed.
    if (line == nullptr || record == nullptr || record->m_kind == GripAppData::kVertex)
        return offset;
    // A dimension of the segment that ends at the vertex reshapes that segment.
    const int segment = record->isPreviousDimension(dimData) ? line->previousSegmentOf(*record) : record->m_segment;
    if (line->segType(segment) != kArc)
        return offset;

    // The grip's pending move is made first, so the typed value is applied to the chord as it lies
    // after the move. The early returns further down therefore keep the move and drop only the
    // value.
    AcDbIntArray grip;
    grip.append(record->m_hostGrip);
    line->m_pPolyline->moveGripPointsAt(grip, offset);

    // The present bulge is read for its sign, which tells on which side of the chord the arc lies.
    double b0 = 0.0;
    line->getBulgeAt(segment, b0);
    AcGeCircArc3d arc;
    if (line->m_pPolyline->getArcSegAt(static_cast<unsigned int>(segment), arc) != Acad::eOk)
        return offset; // the move left no arc there
    // The end points are flattened to z = 0 so that the chord and the new arc are worked out
    // purely in plan.
    const AcGePoint3d s(arc.startPoint().x, arc.startPoint().y, 0.0);
    const AcGePoint3d e(arc.endPoint().x, arc.endPoint().y, 0.0);
    const AcGeVector3d d = e - s;
    // The typed value sets only the size of the bulge; the arc stays on its side. With b0 = -0.5,
    // a computed 1 becomes -1.
    const auto withSignOf = [b0](double bulge) { return b0 < 0.0 ? -std::fabs(bulge) : std::fabs(bulge); };

    if (AcDb3PointAngularDimension::cast(dimData->dimension()) != nullptr)
    {
        // Neither value describes an arc between two separate points: zero would be a straight
        // line, and a full turn would need an unbounded bulge.
        if (newValue == 0.0 || newValue == 2.0 * std::numbers::pi)
            return offset;
        // A bulge is the tangent of a quarter of the included angle, in radians: pi gives tan(pi /
        // 4) = 1, a half circle, and pi / 2 gives about 0.414.
        const double b = std::tan(newValue / 4.0);
        if (b != 0.0 && std::isfinite(b))
            line->setBulgeAt(segment, withSignOf(b));
    }
    else if (AcDbRadialDimension::cast(dimData->dimension()) != nullptr)
    {
        const double r = std::fabs(newValue);
        const double chord = d.length();
        // A circle of radius r cannot span a chord longer than its diameter, and a zero-length
        // chord has no side direction. Together the tests also stop r = 0 before the division
        // below.
        if (chord > 2.0 * r || d.isZeroLength())
            return offset;
        // The height of the smaller arc above its chord. For a chord of 8 and r = 5, acos(0.8) has
        // the sine 0.6, so t = 5 * 0.4 = 2, a bulge size of 2 / 4 = 0.5.
        double t = r * (1.0 - std::sin(std::acos(chord / (2.0 * r))));
        // A negative radius asks for the larger arc of the same circle size. In the same example t
        // becomes 2 - 10 = -8, on the other side of the chord, and the bulge size is 8 / 4 = 2.
        if (newValue < 0.0)
            t -= 2.0 * r;
        // The chord turned a quarter turn to the left, at unit length, so t is a true distance.
        // The normalising depends on the zero-length test above.
        const AcGeVector3d side = AcGeVector3d(-d.y, d.x, 0.0).normal();
        const AcGePoint3d middle = s + d / 2.0 + side * t;
        // The arc through both ends and the computed middle is built only to read its bulge; the
        // side it lies on does not matter, since withSignOf restores the sign.
        const AcGeCircArc3d through(s, middle, e);
        double bulge = 0.0;
        vdutGetBulgeFromCurve3d(&through, bulge);
        // A zero bulge would turn the arc into a straight segment and a non-finite one would spoil
        // the geometry, so either leaves the present bulge in place.
        if (bulge != 0.0 && std::isfinite(bulge))
            line->setBulgeAt(segment, withSignOf(bulge));
    }
    return offset;
}
