// Grip editing of a sample line: the crossing grip (a new station, or a new crossing point for
// a line placed by coordinate), the two end grips of a line by widths (new widths, with
// dynamic dimensions that take a typed width) and the vertex grips of a line by polyline. The
// grips never move line points: every edit ends in the line's rebuild from the alignment.

#include "VdDbSampleLine.h"

#include "VdDbAlignment.h"
#include "VdDbSections.h"
#include "VdRsAlignmentPlan.h"
#include "vdobGripGlyphs.h"
#include "vdutNumbers.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLine2d.h"

#include <cmath>
#include <numbers>

namespace vdDbSampleLineGrips
{
// Marker the plan gives for a station or offset it cannot find. It is compared with ==, so it must
// stay exactly the value that the plan returns.
constexpr double kUndefined = -1e20;

AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// rotateBy changes its vector in place, so the turn is made on a copy and the caller's vector
// stays as it was. Positive angles turn counter-clockwise.
AcGeVector2d turned(const AcGeVector2d& vector, double angle)
{
    AcGeVector2d result = vector;
    result.rotateBy(angle);
    return result;
}

// Places a width dimension from the crossing point c to the end f: text along the line read
// left to right, the dimension line a fifth of the dimension scale off the end, the width
// rounded to two decimals (a left width shows as the stored negative number).
void placeDimension(AcDbAlignedDimension* dimension, const AcGePoint2d& c, const AcGePoint2d& f, double width,
                    double size)
{
    dimension->setXLine1Point(flat(c));
    dimension->setXLine2Point(flat(f));
    AcGeVector2d e = f - c;
    // With a zero width both points coincide and e stays a zero vector. The dimension line point
    // then falls on the end itself.
    if (!e.isZeroLength())
        e.normalize();
    // Text along a line that points left would stand upside down. For a left end at e = (-1, 0)
    // the flip gives (1, 0), so the text angle is 0 and not pi.
    if (e.x < 0.0)
        e = -e;
    dimension->setTextRotation(e.angle());
    AcGeVector2d across = turned(e, std::numbers::pi / 2.0);
    // Keeps the dimension line on the upper side of the sample line for both ends, whichever way e
    // pointed.
    if (across.y < 0.0)
        across = -across;
    // With a size of 2.5 the dimension line runs 0.5 away from the end.
    dimension->setDimLinePoint(flat(f + across * (0.2 * size)));
    dimension->setDimensionText(vdutDoubleToStr(width, 2, TRUE));
}
} // namespace vdDbSampleLineGrips

int VdDbSampleLine::gripRecordCount() const
{
    return m_gripRecords.length();
}

// Deletes the records that the grips and their dimension data point to as application data, so it
// may run only once those grips are no longer used.
void VdDbSampleLine::freeGripRecords()
{
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
    // The deleted pointers must leave the array, or the next call would delete them a second time.
    m_gripRecords.setLogicalLength(0);
}

// Returns the end point of a line by widths. The plan gives the vector square to the alignment at
// the station, and that vector is turned by the difference between the crossing angle and a right
// angle, then set off from the crossing point. A crossing angle of pi/2 turns it by 0, and pi/3
// turns it by 30 degrees clockwise. The sign picks the side, -1 for left and 1 for right, so the
// sign of the stored width has no effect.
AcGePoint2d VdDbSampleLine::widthEnd(const VdDbAlignment* alignment, double width, int sign) const
{
    const VdRsAlignmentPlan& plan = alignment->plan();
    const AcGeVector2d across = plan.pointLocation(m_station, sign * std::fabs(width)) - plan.pointLocation(m_station, 0.0);
    return m_coordinate + vdDbSampleLineGrips::turned(across, m_crossAngle - std::numbers::pi / 2.0);
}

Acad::ErrorStatus VdDbSampleLine::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                   const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                   const int /*bitflags*/) const
{
    using namespace vdDbSampleLineGrips;
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    // A line that belongs to no sections container has no alignment to take directions from, so it
    // offers no grips.
    if (m_sectionsId.isNull())
        return Acad::eNotImplementedYet;
    VdDbAlignment* alignment = this->alignment(AcDb::kForRead);
    if (alignment == nullptr)
        return Acad::eNotImplementedYet;
    const AcGeVector2d t = alignment->plan().direction(m_station);
    // Makes one grip together with its record. The record is listed in m_gripRecords, which is how
    // it gets freed later, and the grip carries the same pointer so that the static callbacks and
    // the move can tell which grip they serve. Index is the vertex number for kind 4 and -1 for
    // the others.
    const auto add = [&](int kind, int index, const AcGePoint2d& point, const AcGeVector2d& direction) {
        auto* record = new GripRecord;
        record->kind = kind;
        record->index = index;
        record->point = point;
        record->direction = direction;
        m_gripRecords.append(record);
        auto* grip = new AcDbGripData;
        grip->setGripPoint(flat(point));
        grip->setAppData(record);
        grip->setWorldDraw(grip_worldDraw);
        grip->setHotGripFunc(grip_hotGripFunc);
        grip->setHoverFunc(grip_hotGripFunc);
        grip->setRtClk(grip_rtClk);
        grip->setGripOpStatFunc(grip_gripOpStatFunc);
        grip->setViewportDraw(grip_viewportDraw);
        // Hovering over a grip and making it hot both build the dimension through the same
        // function. The record then refers to the dimension data made last.
        grip->setHoverDimensionFunc(dim_gripDimensionFunc);
        grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
        grips.append(grip);
    };
    // Kind 0 edits the station and kind 1 the crossing point. The choice follows the placement
    // type, because rebuild derives the other value from the one being edited.
    add(m_type == VdSc::kByStation ? 0 : 1, -1, m_coordinate, t);
    if (m_geometryType == VdSc::kByWidth)
    {
        // This direction is the alignment's tangent turned by the same angle as the line. Turning
        // it a further pi/2 therefore gives the line's own direction towards its left end, which
        // the move and the glyph drawing rely on.
        const AcGeVector2d w = turned(t, m_crossAngle - std::numbers::pi / 2.0);
        add(2, -1, widthEnd(alignment, m_leftWidth, -1), w);
        add(3, -1, widthEnd(alignment, m_rightWidth, 1), w);
    }
    else if (m_geometryType == VdSc::kByPolyline)
    {
        for (int i = 0; i < m_geometryPolyline.length(); ++i)
            add(4, i, m_geometryPolyline[i], t);
    }
    alignment->close();
    return Acad::eOk;
}

void VdDbSampleLine::subGripStatus(const AcDb::GripStat status)
{
    // Records stay alive through every other status, since the grips still refer to them.
    if (status == AcDb::kGripsToBeDeleted)
        freeGripRecords();
}

// Applies one drag offset to each grip passed in, then rebuilds the line once for all of them.
// Only the defining values are written here: station, crossing point, widths or polyline vertices.
Acad::ErrorStatus VdDbSampleLine::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                      const AcGeVector3d& offset, const int /*bitflags*/)
{
    using namespace vdDbSampleLineGrips;
    assertWriteEnabled();
    VdDbAlignment* alignment = m_sectionsId.isNull() ? nullptr : this->alignment(AcDb::kForRead);
    if (alignment == nullptr)
        return Acad::eNotImplementedYet;
    const VdRsAlignmentPlan& plan = alignment->plan();
    // The line is defined in plan, so the elevation part of the drag is dropped.
    const AcGeVector2d v(offset.x, offset.y);
    bool changed = false;
    // The new width of an end grip: p projected on the line through the crossing point across
    // the grip's direction, turned back onto the alignment's normal, measured as an offset.
    const auto endWidth = [&](const GripRecord& record, const AcGePoint2d& p, AcGePoint2d& foot, double& width) {
        // Suppose the crossing point lies on the alignment and the turned foot has offset -12.5.
        // The width is then -12.5, a left one. The crossing point's own offset is subtracted
        // because a line placed by coordinate may cross beside the alignment. The result is false
        // when either offset cannot be found, and the caller then leaves width and dimension
        // alone.
        const AcGePoint2d c = m_coordinate;
        const AcGeVector2d across = turned(record.direction, std::numbers::pi / 2.0);
        if (across.isZeroLength())
            return false;
        foot = AcGeLine2d(c, across).closestPointTo(p);
        const AcGePoint2d q = c + turned(foot - c, std::numbers::pi / 2.0 - m_crossAngle);
        const double at = plan.stationOffset(q).y;
        const double from = plan.stationOffset(c).y;
        if (at == kUndefined || from == kUndefined)
            return false;
        width = at - from;
        return true;
    };
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<GripRecord*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        // The record holds the grip's place from when the grips were collected, so the offset is
        // added to that place and not to the line's current values.
        const AcGePoint2d p = record->point + v;
        switch (record->kind)
        {
        case 0:
        {
            // Only the station is taken from the dragged point. The crossing point is recomputed
            // from it in the rebuild, so a sideways drag does not move the line off the alignment.
            const double station = plan.stationOffset(p).x;
            if (station != kUndefined)
            {
                m_station = station;
                changed = true;
            }
            break;
        }
        case 1:
            // A point that does not project on the alignment would make the line invalid, so it is
            // refused and the old crossing point stays.
            if (plan.stationOffset(p).x != kUndefined)
            {
                m_coordinate = p;
                changed = true;
            }
            break;
        case 2:
        case 3:
        {
            AcGePoint2d foot;
            double width = 0.0;
            if (endWidth(*record, p, foot, width))
            {
                // A left end dragged across to the right (or the other way) keeps its width.
                if (record->kind == 2 && width < 0.0)
                {
                    // Left widths are stored negative and right widths positive. The rebuild and
                    // the measuring of a new width both follow this.
                    m_leftWidth = -std::fabs(width);
                    changed = true;
                }
                else if (record->kind == 3 && width > 0.0)
                {
                    m_rightWidth = std::fabs(width);
                    changed = true;
                }
                // The record has dimension data only after dim_gripDimensionFunc has run for this
                // grip. The dimension follows the dragged foot, while its text shows the stored
                // width.
                AcDbDimData* dimData = record->kind == 2 ? record->leftDimension : record->rightDimension;
                auto* dimension = dimData != nullptr ? AcDbAlignedDimension::cast(dimData->dimension()) : nullptr;
                if (dimension != nullptr)
                    placeDimension(dimension, m_coordinate, foot, record->kind == 2 ? m_leftWidth : m_rightWidth,
                                   record->size);
            }
            break;
        }
        case 4:
            // The polyline may have changed its vertex count since the record was made, so the
            // index is checked before use.
            if (record->index >= 0 && record->index < m_geometryPolyline.length())
            {
                m_geometryPolyline[record->index] += v;
                changed = true;
            }
            break;
        default:
            break;
        }
    }
    // When no grip gave a usable value, the rebuild is skipped and the line stays as it was.
    if (!changed)
    {
        alignment->close();
        return Acad::eNotImplementedYet;
    }
    // The alignment that is already open is handed over, so it must not be closed until the
    // rebuild has finished.
    updateLine(alignment);
    alignment->close();
    return Acad::eOk;
}

// Picks the glyph and its heading by the kind of grip and leaves the drawing to vdobGripWorldDraw.
// Kinds 1 and 4 keep the X axis as heading, so their glyphs do not follow the line. A grip without
// a record, or of another kind, draws nothing here.
bool VdDbSampleLine::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                    AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    using vdDbSampleLineGrips::turned;
    const auto* record = grip != nullptr ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    if (record == nullptr)
        return true;
    int glyph = -1;
    AcGeVector2d direction = AcGeVector2d::kXAxis;
    switch (record->kind)
    {
    case 0:
        glyph = 5;
        direction = record->direction;
        break;
    case 1:
        glyph = 2;
        break;
    case 2:
        glyph = 4;
        // The left end's glyph points along the line away from the crossing point. The right end
        // is turned the opposite way, so it points outward too.
        direction = turned(record->direction, std::numbers::pi / 2.0);
        break;
    case 3:
        glyph = 4;
        direction = turned(record->direction, -std::numbers::pi / 2.0);
        break;
    case 4:
        glyph = 0;
        break;
    default:
        return true;
    }
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize, direction);
}

AcDbGripOperations::ReturnValue VdDbSampleLine::grip_hotGripFunc(AcDbGripData* /*grip*/,
                                                                 const AcDbObjectId& /*entityId*/,
                                                                 int /*contextFlags*/)
{
    return AcDbGripOperations::eOk;
}

AcDbGripOperations::ReturnValue VdDbSampleLine::grip_rtClk(AcDbGripDataPtrArray& /*hotGrips*/,
                                                           const AcDbObjectIdArray& /*ents*/, ACHAR*& /*menuName*/,
                                                           HMENU& /*menu*/, ContextMenuItemIndexPtr& /*cb*/)
{
    return AcDbGripOperations::eOk;
}

void VdDbSampleLine::grip_gripOpStatFunc(AcDbGripData* /*grip*/, const AcDbObjectId& /*entityId*/,
                                         AcDbGripOperations::GripStatus /*status*/)
{
}

void VdDbSampleLine::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                       const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                       AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

// Builds the width dimension for an end grip. The width is read from the line itself, so the
// dimension starts from the current value and not from the one at grip collection.
void VdDbSampleLine::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcDbDimDataPtrArray& dimData)
{
    using namespace vdDbSampleLineGrips;
    auto* record = grip != nullptr ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (record == nullptr || (record->kind != 2 && record->kind != 3))
        return;
    // Kept in the record because subMoveGripPointsAt places the dimension again during the drag
    // and is not given the scale.
    record->size = dimScale;
    AcDbObjectPointer<VdDbSampleLine> line(entityId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk || line->m_geometryType != VdSc::kByWidth || line->m_sectionsId.isNull())
        return;
    VdDbAlignment* alignment = line->alignment(AcDb::kForRead);
    if (alignment == nullptr)
        return;
    const bool left = record->kind == 2;
    const double width = left ? line->m_leftWidth : line->m_rightWidth;
    const AcGePoint2d end = line->widthEnd(alignment, width, left ? -1 : 1);
    // Only the end point was needed from the alignment, so it is released before the dimension is
    // built.
    alignment->close();

    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setDynamicDimension(true);
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(0.0);
    placeDimension(dimension, line->m_coordinate, end, width, record->size);
    // The record travels as the dimension's application data. dim_setDimValueFunc reads the kind
    // from it to know which width was typed.
    auto* data = new AcDbDimData(dimension, entityId, 0, record, &VdDbSampleLine::dim_setDimValueFunc);
    data->setDimEditable(true);
    data->setDimFocal(true);
    data->setDimHideIfValueIsZero(false);
    dimData.append(data);
    // Lets subMoveGripPointsAt find this dimension and move it with the dragged end.
    if (left)
        record->leftDimension = data;
    else
        record->rightDimension = data;
}

// Stores a typed width for the end named by the record and passes the crossing angle and the other
// width through unchanged. The entity must be open for write, because updateLine asserts it. The
// offset is returned as it came.
AcGeVector3d VdDbSampleLine::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                 const AcGeVector3d& offset)
{
    auto* line = VdDbSampleLine::cast(entity);
    const auto* record = dimData != nullptr ? static_cast<const GripRecord*>(dimData->appData()) : nullptr;
    if (line == nullptr || record == nullptr)
        return offset;
    // The stored widths keep their signs whatever sign is typed.
    if (record->kind == 2)
        line->setGeometryWidth(line->crossAngle(), newValue, line->rightWidth());
    else if (record->kind == 3)
        line->setGeometryWidth(line->crossAngle(), line->leftWidth(), newValue);
    else
        return offset;
    line->updateLine();
    return offset;
}
