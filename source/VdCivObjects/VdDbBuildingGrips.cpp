// Grips of a building: one per outline vertex, one at the middle of every arc segment and (on
// hosts after the 2010 release) of every straight segment, and one per opening, standing one
// drawing unit off the wall. Outline grips reshape the outline and are taken back when an
// opening would no longer be valid; an opening's grip slides it along the wall.

#include "VdDbBuilding.h"

#include "BuildingGripRecord.h"
#include "vdbsHost.h"
#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <memory>

namespace vdDbBuildingGrips
{
// The host polyline's own grip index of a vertex grip or a segment-middle grip: its vertices
// first, then the middles of its segments.
int outlineIndex(const BuildingGripRecord& record, unsigned vertexCount)
{
    // With 4 vertices, vertex 2 keeps index 2, while the middle of segment 2 becomes 4 + 2 = 6.
    return record.kind == kBuildingGripVertex ? record.vertex : static_cast<int>(vertexCount) + record.vertex;
}
} // namespace vdDbBuildingGrips

// Lets the polyline list its grips and counts them. The result is the border in moveGrips between
// outline indices and opening indices.
int VdDbBuilding::outlineGripCount() const
{
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    m_outline.getGripPoints(points, modes, ids);
    return points.length();
}

// Lists the outline's grips first and the openings after them, the numbering that moveGrips relies
// on.
Acad::ErrorStatus VdDbBuilding::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The array may already hold points of the caller, so only those appended from here on are
    // lifted to the building's elevation.
    const int first = gripPoints.length();
    m_outline.getGripPoints(gripPoints, osnapModes, geomIds);
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        AcGePoint3d nearest = m_apertures[i].point;
        axis->getClosestPointTo(m_apertures[i].point, nearest, false);
        gripPoints.append(nearest);
    }
    for (int i = first; i < gripPoints.length(); ++i)
        gripPoints[i].z = m_houseElevation;
    return Acad::eOk;
}

// Gives each grip a record with its kind, number and segment. Numbers run along the outline with
// each middle directly after its vertex: a closed outline of 4 straight segments with middles has
// vertices 0, 2, 4, 6, middles 1, 3, 5, 7 and its first opening at 8.
Acad::ErrorStatus VdDbBuilding::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                 const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                 const int /*bitflags*/) const
{
    assertReadEnabled();
    grips.setLogicalLength(0);
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    auto add = [&](int kind, int number, int vertex, const AcGeVector2d& direction, const wchar_t* label,
                   AcGePoint3d point) {
        auto* record = new BuildingGripRecord;
        record->kind = kind;
        record->index = number;
        record->vertex = vertex;
        record->direction = direction;
        record->label = label;
        // The building owns the record and the grip merely points to it, so it must live until
        // subGripStatus reports that the grips are going away.
        m_gripRecords.append(record);
        point.z = m_houseElevation;
        grips.append(new AcDbGripData(point, record, nullptr, nullptr, nullptr, &VdDbBuilding::grip_worldDraw, nullptr,
                                      nullptr, &VdDbBuilding::grip_toolTipFunc));
    };
    const AcGeVector2d xAxis(1.0, 0.0);
    const unsigned count = m_outline.numVerts();
    const bool middles = vdbsAcadVersion() > 10;
    int n = 0;
    for (unsigned i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        m_outline.getPointAtParam(i, point);
        const AcDbPolyline::SegType type = m_outline.segType(i);
        add(kBuildingGripVertex, n, static_cast<int>(i), xAxis, L"Вершина", point);
        if (type == AcDbPolyline::kArc)
        {
            AcGePoint3d middle;
            m_outline.getPointAtParam(i + 0.5, middle);
            add(kBuildingGripArcMiddle, n + 1, static_cast<int>(i), xAxis, L"Cередина дуги", middle);
            n += 2;
        }
        else if (type == AcDbPolyline::kLine && middles && (i + 1 < count || m_outline.isClosed()))
        {
            AcGePoint2d from, to;
            m_outline.getPointAt(i, from);
            m_outline.getPointAt(i + 1 < count ? i + 1 : 0, to);
            AcGePoint3d middle;
            m_outline.getPointAtParam(i + 0.5, middle);
            // The segment's direction is stored so that grip_worldDraw can align the glyph with
            // the wall.
            add(kBuildingGripSegmentMiddle, n + 1, static_cast<int>(i), to - from, L"Середина сегмента", middle);
            n += 2;
        }
        else
        {
            n += 1;
        }
    }
    for (INT_PTR j = 0; j < m_apertures.GetSize(); ++j)
    {
        const Aperture& aperture = m_apertures[j];
        AcGePoint3d nearest = aperture.point;
        axis->getClosestPointTo(aperture.point, nearest, false);
        double d = 0.0;
        axis->getDistAtParam(aperture.param, d);
        AcGePoint3d from, to;
        // The points half a width before and after the opening give the local direction of the
        // wall, and its perpendicular gives the way off the wall.
        getPointAtDist(d - aperture.width / 2.0, from);
        getPointAtDist(d + aperture.width / 2.0, to);
        AcGeVector3d off = (to - from).perpVector();
        double bulge = 0.0;
        m_outline.getBulgeAt(static_cast<unsigned>(std::trunc(aperture.param)), bulge);
        // A positive bulge marks an arc running counter-clockwise; the offset is reversed for it.
        if (bulge > 0.0)
            off = -off;
        // A zero vector cannot be normalised; the grip then stays on the wall itself.
        if (!off.isZeroLength())
            off.normalize();
        add(kBuildingGripAperture, n + static_cast<int>(j), static_cast<int>(std::trunc(aperture.param)), xAxis,
            L"Проем", nearest + off);
    }
    return Acad::eOk;
}

// Sorts the indices at the outline's grip count: with 8 outline grips, index 5 moves the outline
// and index 9 moves opening 1. The outline is handled first, so openings slide along its final
// shape.
void VdDbBuilding::moveGrips(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    const int outlineCount = outlineGripCount();
    AcDbIntArray outlineIndices;
    AcDbIntArray apertureIndices;
    for (int k = 0; k < indices.length(); ++k)
        (indices[k] < outlineCount ? outlineIndices : apertureIndices).append(indices[k]);
    if (!outlineIndices.isEmpty())
    {
        // The outline as it was: a move that invalidates an opening is taken back exactly.
        AcDbPolyline before;
        before.copyFrom(&m_outline);
        // The outline grips move in one call and are tested once, so a rejected move takes all of
        // them back together. Opening grips of the same call are still processed.
        m_outline.moveGripPointsAt(outlineIndices, offset);
        if (TestAppertureAfterMove() != 1)
            m_outline.copyFrom(&before);
    }
    for (int k = 0; k < apertureIndices.length(); ++k)
    {
        const int index = apertureIndices[k] - outlineCount;
        if (index >= 0 && index < m_apertures.GetSize())
            MoveAperture(index, offset);
    }
}

// These indices come from the plain point list and already follow the polyline's numbering, so
// they need no conversion.
Acad::ErrorStatus VdDbBuilding::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    moveGrips(indices, offset);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBuilding::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int /*bitflags*/)
{
    assertWriteEnabled();
    // Records number the grips vertex, middle, vertex...; the outline polyline numbers its
    // vertices first and then its segment middles: each record is turned into the polyline's
    // index, openings follow the polyline's grips.
    const unsigned vertexCount = m_outline.numVerts();
    const int outlineCount = outlineGripCount();
    // The building's own count of outline grips, as subGetGripPoints numbers them.
    int buildingOutlineGrips = 0;
    const bool middles = vdbsAcadVersion() > 10;
    for (unsigned i = 0; i < vertexCount; ++i)
    {
        const AcDbPolyline::SegType type = m_outline.segType(i);
        const bool middle = type == AcDbPolyline::kArc ||
                            (type == AcDbPolyline::kLine && middles && (i + 1 < vertexCount || m_outline.isClosed()));
        // Counts 2 for a vertex whose segment has a middle grip and 1 for the others, which gives
        // the number of the first opening's record.
        buildingOutlineGrips += middle ? 2 : 1;
    }
    AcDbIntArray indices;
    for (int k = 0; k < gripAppData.length(); ++k)
    {
        const auto* record = static_cast<const BuildingGripRecord*>(gripAppData[k]);
        if (record == nullptr)
            continue;
        if (record->kind == kBuildingGripAperture)
        {
            // Removes the building's outline count and adds the polyline's. If the records number
            // 4 outline grips but the polyline lists 8, the first opening's record 4 becomes 8 +
            // (4 - 4) = 8, which moveGrips reads as opening 0.
            indices.append(outlineCount + (record->index - buildingOutlineGrips));
        }
        else
        {
            indices.append(vdDbBuildingGrips::outlineIndex(*record, vertexCount));
        }
    }
    moveGrips(indices, offset);
    return Acad::eOk;
}

// Deletes the records and empties the list, so a repeated call does nothing. No grip may use its
// record after this.
void VdDbBuilding::clearGripRecords()
{
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
    m_gripRecords.setLogicalLength(0);
}

// The other states are ignored, because the grips still on screen read their records when drawn or
// asked for a tooltip.
void VdDbBuilding::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        clearGripRecords();
}

// Sets fill and colour and leaves the shape to vdobGripWorldDraw. The function gets all it needs
// from the grip's record, and without one it draws no glyph.
bool VdDbBuilding::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (grip == nullptr || draw == nullptr)
        return true;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    traits.setThickness(3.0);
    // Hover, warm and hot grips each follow their own system variable. Other draw types have none
    // and keep the colour already set.
    const wchar_t* variable = type == AcDbGripOperations::kHoverGrip  ? L"GRIPHOVER"
                              : type == AcDbGripOperations::kWarmGrip ? L"GRIPCOLOR"
                              : type == AcDbGripOperations::kHotGrip  ? L"GRIPHOT"
                                                                      : nullptr;
    if (variable != nullptr)
    {
        resbuf value{};
        // The colour is changed only if the variable could be read and holds a short integer.
        if (acedGetVar(variable, &value) == RTNORM && value.restype == RTSHORT)
            traits.setColor(static_cast<Adesk::UInt16>(value.resval.rint));
    }
    const auto* record = static_cast<const BuildingGripRecord*>(grip->appData());
    if (record == nullptr)
        return true;
    // The value -1 stands for no glyph, so a record of an unknown kind draws nothing.
    int glyph = -1;
    AcGeVector2d direction(1.0, 0.0);
    switch (record->kind)
    {
    case kBuildingGripVertex:
    case kBuildingGripAperture:
        glyph = 0;
        break;
    case kBuildingGripArcMiddle:
        glyph = 1;
        break;
    case kBuildingGripSegmentMiddle:
        glyph = 11;
        // Only the middle of a straight segment is turned to its wall; the other kinds keep the x
        // axis.
        direction = record->direction;
        break;
    default:
        break;
    }
    if (glyph >= 0)
        vdobGripWorldDraw(glyph, grip, draw, entityId, type, imageGripPoint, gripSize, direction);
    return true;
}

// A missing grip or record gives an empty text instead of a null pointer.
const ACHAR* VdDbBuilding::grip_toolTipFunc(AcDbGripData* grip)
{
    const auto* record = grip != nullptr ? static_cast<const BuildingGripRecord*>(grip->appData()) : nullptr;
    return record != nullptr ? static_cast<const ACHAR*>(record->label) : L"";
}
