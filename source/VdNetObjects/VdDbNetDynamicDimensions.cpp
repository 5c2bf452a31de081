// The utility line's grip-data protocol: every grip of the line's grip list wrapped with a
// record of what it edits and a glyph, the outside right-click handler on the vertex grips,
// text-only dynamic dimensions (segment lengths and slopes, elevations, well diameters,
// casing lengths) while a grip is hovered or hot, the move through the integer-index move
// with the dimensions refreshed afterwards, and the release of the records.
//
// A dimension is an aligned dimension whose points all coincide, so only its text shows. The
// records live in the line's grip data list until the host discards the grips.

#include "VdDbNet.h"

#include "VdDbCase.h"
#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"
#include "VdNtObjectsApp.h"

#include "vdobFunctions.h"
#include "vdobGripGlyphs.h"
#include "vdutNumbers.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

namespace vdDbNetDynamicDimensions
{
// A value as the dimensions show it: two decimals, rounded.
CString len(double value)
{
    return vdutDoubleToStr(value, 2, 1);
}

double outputScale()
{
    return vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
}

// A new text-only dimension at a point, wrapped for the host and kept in the grip's record.
void addDimension(VdDbNet::GripAppData* record, const AcDbObjectId& owner, const AcGePoint3d& at,
                  const CString& text, AcDbDimDataPtrArray& dimData)
{
    // Every call appends to both lists, so the order of the calls fixes the indices by which
    // subMoveGripPointsAt later moves or hides the dimensions. The record keeps plain pointers to
    // data the host deletes; subGripStatus drops them when that happens.
    auto* dimension = new AcDbAlignedDimension;
    dimension->setDatabaseDefaults();
    dimension->setXLine1Point(at);
    dimension->setXLine2Point(at);
    dimension->setDimLinePoint(at);
    dimension->setNormal(AcGeVector3d::kZAxis);
    dimension->setElevation(at.z);
    dimension->setDynamicDimension(true);
    dimension->setDimensionText(static_cast<const wchar_t*>(text));
    auto* data = new AcDbDimData(dimension, owner, 0, record, VdDbNet::dim_setDimValueFunc);
    data->setDimFocal(true);
    data->setDimEditable(false);
    // The three points coincide, so the measured value is zero; hiding zero values would take the
    // text away too.
    data->setDimHideIfValueIsZero(false);
    dimData.append(data);
    record->dimData.append(data);
}

// Moves a dimension of the record to a new point and text.
void moveDimension(VdDbNet::GripAppData* record, int index, const AcGePoint3d& at, const CString& text)
{
    // An index past the end or an empty entry is skipped, so callers need not know how many
    // dimensions were added.
    if (index >= record->dimData.length() || record->dimData[index] == nullptr)
        return;
    auto* dimension = AcDbAlignedDimension::cast(record->dimData[index]->dimension());
    if (dimension == nullptr)
        return;
    dimension->setXLine1Point(at);
    dimension->setXLine2Point(at);
    dimension->setDimLinePoint(at);
    dimension->setElevation(at.z);
    dimension->setDimensionText(static_cast<const wchar_t*>(text));
}

void hideDimension(VdDbNet::GripAppData* record, int index)
{
    // The flag is added to those already set. The entry stays in the list, so the indices of the
    // others do not shift.
    if (index < record->dimData.length() && record->dimData[index] != nullptr)
        record->dimData[index]->setBitFlags(record->dimData[index]->bitFlags() | AcDbDimData::kDimInvisible);
}

AcGePoint3d vertexPoint(const VdDbNet& net, int index)
{
    const VdDbVertex* object = net.vertex(index);
    return object != nullptr ? object->coordinate3d() : AcGePoint3d::kOrigin;
}

double distAt(const VdDbNet& net, int index)
{
    double dist = 0.0;
    // The vertex index serves as the curve parameter, so the difference between the answers for j
    // + 1 and j is the length of segment j along the curve: distances 10 and 25.5 give 15.5.
    net.getDistAtParam(index, dist);
    return dist;
}

AcGePoint3d middleOf(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return a + (b - a) / 2.0;
}

// The text of the length dimension of segment j: its length, and on a pipe line its slope.
CString lengthText(const VdDbNet& net, int j)
{
    const CString length = len(distAt(net, j + 1) - distAt(net, j));
    if (net.isPipe() == 0)
        return length;
    return CString(L"Длина: ") + length + L"\n Уклон: " + len(net.segmentBias(j));
}

// The well's diameter grip and the point between it and the well.
bool wellDimensionPoint(const VdDbVertex* well, AcGePoint3d& at)
{
    AcGePoint3dArray points;
    well->getGripPoints(points);
    if (points.length() == 0)
        return false;
    at = middleOf(points[0], well->coordinate3d());
    return true;
}

// The casing's start, end and middle grips.
bool casingPoints(const VdDbCase* casing, AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& middle)
{
    AcGePoint3dArray points;
    casing->getGripPoints(points);
    if (points.length() < 3)
        return false;
    start = points[0];
    end = points[1];
    middle = points[2];
    return true;
}
} // namespace vdDbNetDynamicDimensions

VdDbNet::GripAppData* VdDbNet::gripAppData(int index) const
{
    if (index < 0 || index >= m_gripDataList.length())
        return nullptr;
    // The list holds untyped pointers and the cast is unchecked, so nothing but GripAppData may be
    // put into it.
    return static_cast<GripAppData*>(m_gripDataList[index]);
}

Acad::ErrorStatus VdDbNet::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                            const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                            const int /*bitflags*/) const
{
    assertReadEnabled();
    // Parallel arrays: entry i of each describes grip i. The types, directions, kinds and ids may
    // be shorter than the points; a grip past their end gets a square glyph, the X direction, kind
    // 0 (no dimensions) and id 0.
    AcGePoint3dArray points;
    AcDbIntArray osnapModes;
    AcDbIntArray geomIds;
    AcArray<VdOb::GripType> types;
    AcGeVector2dArray directions;
    AcDbIntArray kinds;
    AcDbIntArray ids;
    const Acad::ErrorStatus status = getGripPoints(points, osnapModes, geomIds, &types, &directions, &kinds, &ids);
    if (status != Acad::eOk)
        return status;
    const VdNtObjectsApp* app = vdntModuleApp();
    for (int i = 0; i < points.length(); ++i)
    {
        auto* record = new GripAppData;
        record->gripType = i < types.length() ? types[i] : VdOb::kGripSquare;
        record->direction = i < directions.length() ? directions[i] : AcGeVector2d::kXAxis;
        // subMoveGripPointsAt passes this number on to the integer-index move, so it has to be the
        // grip's place in the list from getGripPoints.
        record->gripIndex = i;
        record->kind = i < kinds.length() ? kinds[i] : 0;
        record->id = i < ids.length() ? ids[i] : 0;
        auto* grip = new AcDbGripData;
        grip->setGripPoint(points[i]);
        // The callbacks are static, so the record reached through the grip's data is how they
        // learn which grip they serve. The same pointer goes into m_gripDataList, through which
        // subGripStatus deletes it.
        grip->setAppData(record);
        grip->setWorldDraw(grip_worldDraw);
        grip->setHoverDimensionFunc(dim_gripDimensionFunc);
        grip->setHotGripDimensionFunc(dim_gripDimensionFunc);
        if (record->kind == 1)
        {
            if (app != nullptr)
                grip->setRtClk(app->rtClkHandler());
            int index = -1;
            if (getVertexIndex(record->id, index) != 0)
                record->vertexIndex = index;
        }
        grips.append(grip);
        m_gripDataList.append(record);
    }
    return Acad::eOk;
}

bool VdDbNet::grip_worldDraw(AcDbGripData* gripData, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                             AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (gripData == nullptr)
        return false;
    const auto* record = static_cast<const GripAppData*>(gripData->appData());
    if (record == nullptr)
        return false;
    return vdobGripWorldDraw(record->gripType, gripData, worldDraw, entityId, type, imageGripPoint, gripSize,
                             record->direction);
}

// Builds the dimensions of one grip, for hovered and hot grips alike. The line is opened for
// reading by its id, since a static callback has no object, and is closed on return. Every early
// return comes before the first addDimension, so dimData is then as the host passed it.
void VdDbNet::dim_gripDimensionFunc(AcDbGripData* gripData, const AcDbObjectId& entityId, double /*viewUnitSize*/,
                                    AcDbDimDataPtrArray& dimData)
{
    using namespace vdDbNetDynamicDimensions;
    if (gripData == nullptr)
        return;
    auto* record = static_cast<GripAppData*>(gripData->appData());
    if (record == nullptr)
        return;
    AcDbObjectPointer<VdDbNet> net(entityId, AcDb::kForRead);
    if (net.openStatus() != Acad::eOk)
        return;
    const double s = outputScale();
    switch (record->kind)
    {
    case 1:
    {
        int k = 0;
        // The index is looked up by id on each call, so it stays right when vertices ahead of it
        // come or go. A line of a single vertex has no segment to measure and shows nothing.
        if (net->getVertexIndex(record->id, k) == 0)
            return;
        const int last = net->numVerts() - 1;
        if (last < 1)
            return;
        const auto lengthDimension = [&](int j)
        {
            const AcGePoint3d at = middleOf(vertexPoint(*net, j), vertexPoint(*net, j + 1));
            addDimension(record, entityId, at, lengthText(*net, j), dimData);
            return at.z;
        };
        const auto elevationDimension = [&](int toward, double z, double elevation)
        {
            const AcGePoint3d from = vertexPoint(*net, k);
            // The text stands 5 output units from the vertex toward the neighbour. The step is
            // taken in space and its z then replaced: with s = 1 and a neighbour offset by (3, 0,
            // 4), the text is shifted by 3 in plan. Coincident vertices give no direction, so the
            // text stays at the vertex.
            AcGeVector3d step = vertexPoint(*net, toward) - from;
            if (step.length() > 0.0)
                step = step.normal() * (5.0 * s);
            AcGePoint3d at = from + step;
            at.z = z;
            addDimension(record, entityId, at, CString(L"Отметка: ") + len(elevation), dimData);
        };
        // Segment j joins vertices j and j + 1, so an end vertex has one segment: of five
        // vertices, the last (4) uses segment 3. Dimension 0 is then the length and dimension 1
        // the elevation.
        if (k == 0)
        {
            const double z = lengthDimension(0);
            elevationDimension(1, z, net->segmentInfo(0)->zInStartOfSegment());
        }
        else if (k == last)
        {
            const double z = lengthDimension(k - 1);
            elevationDimension(k - 1, z, net->segmentInfo(k - 1)->zInEndOfSegment());
        }
        else
        {
            // An inner vertex gets four: 0 is the length of segment k, 1 that of segment k - 1, 2
            // and 3 the elevations where segment k starts and segment k - 1 ends. Each segment has
            // its own end elevations, so the two can differ at one vertex.
            lengthDimension(k);
            const double z = lengthDimension(k - 1);
            elevationDimension(k + 1, z, net->segmentInfo(k)->zInStartOfSegment());
            elevationDimension(k - 1, z, net->segmentInfo(k - 1)->zInEndOfSegment());
        }
        break;
    }
    case 2:
    {
        if (record->id == 0)
            return;
        const auto* well = dynamic_cast<const VdDbShaft*>(net->vertexById(record->id));
        AcGePoint3d at;
        if (well == nullptr || !wellDimensionPoint(well, at))
            return;
        // The diameter is shown times 1000: 1.5 reads as 1500.
        addDimension(record, entityId, at, CString(L"D=") + len(1000.0 * well->shaftDiameter()), dimData);
        break;
    }
    case 3:
    case 4:
    {
        if (record->id == 0)
            return;
        const VdDbCase* casing = net->findCase(record->id);
        AcGePoint3d start;
        AcGePoint3d end;
        AcGePoint3d middle;
        if (casing == nullptr || !casingPoints(casing, start, end, middle))
            return;
        // The text stands one output unit from the middle grip toward the start; a casing of no
        // length gives no direction, and the text stays on the grip.
        AcGeVector3d along = start - end;
        if (along.length() > 0.0)
            along = along.normal() * s;
        addDimension(record, entityId, middle + along,
                     CString(L"Длина: ") + len(casing->endDist() - casing->startDist()), dimData);
        break;
    }
    default:
        break;
    }
}

AcGeVector3d VdDbNet::dim_setDimValueFunc(AcDbDimData* /*dimData*/, AcDbEntity* /*entity*/, double /*newValue*/,
                                          const AcGeVector3d& offset)
{
    // The offset goes back unchanged: the dimensions show values and take none, so nothing in the
    // line is set here.
    return offset;
}

Acad::ErrorStatus VdDbNet::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                               const int /*bitflags*/)
{
    using namespace vdDbNetDynamicDimensions;
    assertWriteEnabled();
    AcDbIntArray indices;
    for (int i = 0; i < gripAppData.length(); ++i)
        if (const auto* record = static_cast<const GripAppData*>(gripAppData[i]))
            indices.append(record->gripIndex);
    // The move comes first because the points and texts below are worked out from the line's new
    // geometry.
    subMoveGripPointsAt(indices, offset);

    const double s = outputScale();
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<GripAppData*>(gripAppData[i]);
        if (record == nullptr || record->dimData.length() == 0)
            continue;
        switch (record->kind)
        {
        case 1:
        {
            int k = 0;
            if (getVertexIndex(record->id, k) == 0 || numVerts() < 2)
                break;
            const int last = numVerts() - 1;
            // Carries the label on every kind of line and no slope, so the text can differ from
            // the one lengthText gave at first.
            const auto lengthAt = [&](int j)
            { return CString(L"Длина: ") + len(distAt(*this, j + 1) - distAt(*this, j)); };
            if (k == 0)
            {
                moveDimension(record, 0, middleOf(vertexPoint(*this, 0), vertexPoint(*this, 1)), lengthAt(0));
                hideDimension(record, 1);
            }
            else if (k == last)
            {
                moveDimension(record, 0, middleOf(vertexPoint(*this, k - 1), vertexPoint(*this, k)),
                              lengthAt(k - 1));
                hideDimension(record, 1);
            }
            else
            {
                // The indices follow the order of the calls in dim_gripDimensionFunc. For vertex 2
                // of five, dimension 0 goes to the middle of vertices 2 and 3, dimension 1 to that
                // of 1 and 2, and dimensions 2 and 3, the elevations, are hidden.
                moveDimension(record, 0, middleOf(vertexPoint(*this, k), vertexPoint(*this, k + 1)), lengthAt(k));
                moveDimension(record, 1, middleOf(vertexPoint(*this, k - 1), vertexPoint(*this, k)),
                              lengthAt(k - 1));
                hideDimension(record, 2);
                hideDimension(record, 3);
            }
            break;
        }
        case 2:
        {
            if (record->id == 0)
                break;
            const auto* well = dynamic_cast<const VdDbShaft*>(vertexById(record->id));
            AcGePoint3d at;
            if (well == nullptr || !wellDimensionPoint(well, at))
                break;
            moveDimension(record, 0, at, CString(L"D=") + len(1000.0 * well->shaftDiameter()));
            break;
        }
        case 3:
        {
            if (record->id == 0)
                break;
            const VdDbCase* casing = findCase(record->id);
            AcGePoint3d start;
            AcGePoint3d end;
            AcGePoint3d middle;
            if (casing == nullptr || !casingPoints(casing, start, end, middle))
                break;
            AcGeVector3d along = start - end;
            if (along.length() > 0.0)
                along = along.normal();
            // During the move the text stands beside the casing, not along it as when it was first
            // shown.
            moveDimension(record, 0, middle + along.perpVector() * s,
                          CString(L"Длина: ") + len(casing->endDist() - casing->startDist()));
            break;
        }
        case 4:
            // Kind 4 shows the same dimension as kind 3 at first, but here it is hidden instead of
            // following the casing.
            if (record->id != 0)
                hideDimension(record, 0);
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

void VdDbNet::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
    {
        // The cast is needed for the record's destructor to run. The dimension data it points at
        // is the host's and is not deleted here. The list is then cut to zero so that no record
        // can be reached or deleted again.
        for (int i = 0; i < m_gripDataList.length(); ++i)
            delete static_cast<GripAppData*>(m_gripDataList[i]);
        m_gripDataList.setLogicalLength(0);
    }
    else if (status == AcDb::kDimDataToBeDeleted)
    {
        // The host deletes the dimension data it showed: no record may keep pointing at it.
        for (int i = 0; i < m_gripDataList.length(); ++i)
            static_cast<GripAppData*>(m_gripDataList[i])->dimData.setLogicalLength(0);
    }
}
