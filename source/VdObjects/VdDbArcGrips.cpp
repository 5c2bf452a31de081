// The grips of the arc element (start, end and middle point), their glyph, dragging them, and
// the dynamic dimensions of the central angle and the radius with values typed into them.

#include "VdDbArc.h"

#include "VdObSettingsDrawing.h"
#include "vdobFunctions.h"

#include "vdutView.h"

#include "db/AcCmColor.h"
#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDbDimData.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRadialDimension.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <numbers>

namespace vdDbArcGrips
{
// Colour index of hovered dynamic dimensions.
constexpr Adesk::UInt16 kHoverColorIndex = 8;
// Dimension data flags of both dimensions: editable and focal.
constexpr Adesk::UInt32 kDimensionFlags = AcDbDimData::kDimEditable | AcDbDimData::kDimFocal;

// The colour index held by a grip colour variable; 0 when it cannot be read.
Adesk::UInt16 colorOfVariable(const ACHAR* variable)
{
    resbuf value{};
    if (acedGetVar(variable, &value) != RTNORM)
        return 0;
    return static_cast<Adesk::UInt16>(value.resval.rint);
}

// Colours the dimension lines, the extension lines and the text alike.
void paint(AcDbDimension& dimension, Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    dimension.setDimclrd(color);
    dimension.setDimclre(color);
    dimension.setDimclrt(color);
}
} // namespace vdDbArcGrips

// The records own their dimension data, so deleting them frees the dimensions shown by the grips
// as well. Grips hold plain pointers to these records, so this may run only once the grips are
// going away.
void VdDbArc::deleteAllGripAppData()
{
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
    m_gripRecords.setLogicalLength(0);
}

int VdDbArc::numGripAppData() const
{
    return m_gripRecords.length();
}

// Makes one grip and one record for each kind. The grips go to the caller, while the records stay
// listed in m_gripRecords and belong to the arc until subGripStatus frees them; a repeated call
// adds new records beside the old ones. Without a settings object the grips get no dimension
// callbacks.
Acad::ErrorStatus VdDbArc::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                            const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                            const int /*bitflags*/) const
{
    assertReadEnabled();
    bool withDimensions = false;
    if (VdObSettingsDrawing* settings = vdobSettingsDrawing(database()))
        withDimensions = settings->ShowDimension != 0;
    // Indexed by kind, so the order has to match the values of the Kind enumeration.
    const AcGePoint3d points[3] = {m_start, m_end, middlePoint()};
    for (int kind = GripAppData::kStart; kind <= GripAppData::kMiddle; ++kind)
    {
        auto* record = new GripAppData(kind);
        m_gripRecords.append(record);
        auto* grip = new AcDbGripData;
        grip->setGripPoint(points[kind]);
        grip->setAppData(record);
        grip->setWorldDraw(gripWorldDraw);
        grip->setDrawAtDragImageGripPoint(true);
        if (withDimensions)
        {
            grip->setHoverDimensionFunc(hoverDimensionCbackFunc);
            grip->setHotGripDimensionFunc(hotGripDimensionCbackFunc);
        }
        grips.append(grip);
    }
    return Acad::eOk;
}

bool VdDbArc::gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& /*entityId*/,
                            AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (grip == nullptr || worldDraw == nullptr)
        return true;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    traits.setThickness(3.0);
    // Any type other than warm and hover takes the hot colour.
    const ACHAR* variable = type == AcDbGripOperations::kWarmGrip    ? ACRX_T("GRIPCOLOR")
                            : type == AcDbGripOperations::kHoverGrip ? ACRX_T("GRIPHOVER")
                                                                     : ACRX_T("GRIPHOT");
    traits.setColor(vdDbArcGrips::colorOfVariable(variable));
    AcGePoint3d normal;
    vdutGetUcsNormal(normal);
    // During a drag the host passes the place of the dragged image; otherwise the grip's own point
    // is used.
    const AcGePoint3d center = imageGripPoint != nullptr ? *imageGripPoint : grip->gripPoint();
    worldDraw->geometry().circle(center, gripSize, normal.asVector());
    return true;
}

// Gathers the moved points in locals, then fits a circle through all three, so a refused drag
// leaves the arc untouched. Dragging the middle grip alone bends the arc between fixed ends;
// dragging all three by one offset shifts it. The block type is not consulted here.
Acad::ErrorStatus VdDbArc::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                               const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    AcGePoint3d start = m_start;
    AcGePoint3d end = m_end;
    AcGePoint3d middle = middlePoint();
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripAppData*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        // A grip is not moved onto another one.
        switch (record->m_kind)
        {
        case GripAppData::kStart:
            if (!(m_start + offset).isEqualTo(m_end) && !(m_start + offset).isEqualTo(middle))
                start += offset;
            break;
        case GripAppData::kEnd:
            if (!(m_end + offset).isEqualTo(m_start) && !(m_end + offset).isEqualTo(middle))
                end += offset;
            break;
        case GripAppData::kMiddle:
            if (!(middle + offset).isEqualTo(m_start) && !(middle + offset).isEqualTo(m_end))
                middle += offset;
            break;
        default:
            break;
        }
    }
    // No circle passes through three points on one line: such a drag is refused.
    const AcGeVector3d a = middle - start;
    const AcGeVector3d b = end - start;
    if (start.isEqualTo(middle) || middle.isEqualTo(end) || start.isEqualTo(end) || a.isParallelTo(b))
        return Acad::eInvalidInput;
    // The circle runs from start through middle to end, counter-clockwise about its own normal, so
    // a normal pointing down means clockwise in plan. (1, 0), (0, 1), (-1, 0) gives a normal of +Z
    // and the flag 0; with (0, -1) in the middle the flag is 1.
    const AcGeCircArc3d through(start, middle, end);
    m_start = through.startPoint();
    m_end = through.endPoint();
    m_center = through.center();
    m_clockwise = through.normal().z < 0.0 ? 1 : 0;
    const double sweep = ccwSweep();
    // A clockwise arc covers what the counter-clockwise sweep leaves of the circle: a sweep of 3
    // pi/2 leaves pi/2, and the flag is 0. The ends, the centre and the direction have to be set
    // before this.
    m_greaterPI = (m_clockwise != 0 ? 2.0 * std::numbers::pi - sweep : sweep) > std::numbers::pi ? 1 : 0;
    // Dimensions already on screen follow the drag; they are changed in place and not made again.
    for (int i = 0; i < gripAppData.length(); ++i)
        if (const auto* record = static_cast<const GripAppData*>(gripAppData[i]))
            updateDimensions(record->m_dimensions);
    return Acad::eOk;
}

// Frees the records only when the host announces that the grips are being deleted; until then the
// grips still point to them.
void VdDbArc::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        deleteAllGripAppData();
}

// Differs from the hot grip callback only in the colour given to the dimensions.
void VdDbArc::hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcArray<AcDbDimData*>& dimensions)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimensions, true);
}

void VdDbArc::hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                        AcArray<AcDbDimData*>& dimensions)
{
    gripDimensionCbackFuncGuts(grip, entityId, dimScale, dimensions, false);
}

// Builds a central angle and a radius dimension from the arc's present geometry and hands both to
// the host. The grip's record keeps ownership of the dimension data, so the caller's array holds
// borrowed pointers that last until the record is next cleared.
void VdDbArc::gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId,
                                         double /*dimScale*/, AcArray<AcDbDimData*>& dimensions, bool hover)
{
    auto* record = grip != nullptr ? static_cast<GripAppData*>(grip->appData()) : nullptr;
    if (record == nullptr || record->m_kind < GripAppData::kStart || record->m_kind > GripAppData::kMiddle)
        return;
    double r = 0.0;
    AcGePoint3d start, end, center, middle;
    AcGeVector3d normal;
    {
        // The inner block closes the entity as soon as its values are copied, so it is not held
        // open while the dimensions are made.
        AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk)
            return;
        const VdDbArc* arc = VdDbArc::cast(entity.object());
        if (arc == nullptr)
            return;
        r = arc->radius();
        start = arc->startPoint();
        end = arc->endPoint();
        center = arc->center();
        middle = arc->middlePoint();
        normal = arc->normal();
    }
    // Halfway from the centre to the middle of the arc: for a radius of 100 the angular dimension
    // runs at 50. Lying towards the middle point, it makes the dimension span the side the arc
    // covers, also beyond pi.
    const AcGePoint3d arcPoint = center + (middle - center).normal() * (r / 2.0);

    auto* radial = new AcDbRadialDimension;
    radial->setDatabaseDefaults();
    radial->setDynamicDimension(true);
    radial->setNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal);
    auto* angular = new AcDb3PointAngularDimension;
    angular->setDatabaseDefaults();
    angular->setDynamicDimension(true);
    angular->setCenterPoint(center);
    angular->setXLine1Point(start);
    angular->setXLine2Point(end);
    angular->setArcPoint(arcPoint);
    if (hover)
    {
        vdDbArcGrips::paint(*angular, vdDbArcGrips::kHoverColorIndex);
        vdDbArcGrips::paint(*radial, vdDbArcGrips::kHoverColorIndex);
    }
    radial->setCenter(center);
    radial->setChordPoint(start);
    radial->setLeaderLength(r / 4.0);

    // Drops the dimensions of the previous display first, so the record holds just the latest
    // pair.
    record->clearDimensions();
    for (AcDbDimension* dimension :
         {static_cast<AcDbDimension*>(angular), static_cast<AcDbDimension*>(radial)})
    {
        // The data gets a record of its own rather than the grip's, because clearDimensions
        // deletes the record found in each data.
        auto* data = new AcDbDimData(dimension, entityId, vdDbArcGrips::kDimensionFlags,
                                     new GripAppData(record->m_kind), setDimValueCbackFunc);
        dimensions.append(data);
        record->addDimension(data);
    }
}

// Takes a value typed into one of the dimensions: the angular one sets the central angle, the
// other the radius. setTotalAngle accepts a value only while the vertex is locked, so under
// another block a typed angle leaves the arc as it is. The offset goes back unchanged.
AcGeVector3d VdDbArc::setDimValueCbackFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                           const AcGeVector3d& offset)
{
    if (dimData == nullptr || entity == nullptr)
        return offset;
    entity->assertWriteEnabled();
    const auto* record = static_cast<const GripAppData*>(dimData->appData());
    VdDbArc* arc = VdDbArc::cast(entity);
    if (record == nullptr || arc == nullptr || record->m_kind < GripAppData::kStart ||
        record->m_kind > GripAppData::kMiddle)
        return offset;
    if (AcDb3PointAngularDimension::cast(dimData->dimension()) != nullptr)
        arc->setTotalAngle(value);
    else
        arc->setRadius(value);
    return offset;
}

// Brings the listed dimensions to the arc's current geometry without making new ones. Returns
// false only if there is no list or it is empty; entries that are skipped do not change the
// result.
bool VdDbArc::updateDimensions(AcArray<AcDbDimData*>* dimensions) const
{
    if (dimensions == nullptr || dimensions->isEmpty())
        return false;
    const AcDbObjectId own = objectId();
    const double r = radius();
    for (int i = 0; i < dimensions->length(); ++i)
    {
        AcDbDimData* data = (*dimensions)[i];
        // An arc outside the database, such as a copy being dragged, has a null id and cannot be
        // matched with the owner, so the owner is compared only for a resident arc.
        if (data == nullptr || (!own.isNull() && data->ownerId() != own))
            continue;
        const auto* record = static_cast<const GripAppData*>(data->appData());
        const int kind = record != nullptr ? record->m_kind : GripAppData::kStart;
        if (kind < GripAppData::kStart || kind > GripAppData::kMiddle)
            continue;
        AcDbDimension* dimension = data->dimension();
        if (auto* angular = AcDb3PointAngularDimension::cast(dimension))
        {
            angular->setDatabaseDefaults();
            angular->setCenterPoint(m_center);
            angular->setXLine1Point(m_start);
            angular->setXLine2Point(m_end);
        }
        else if (auto* radial = AcDbRadialDimension::cast(dimension))
        {
            radial->setCenter(m_center);
            radial->setChordPoint(m_start);
            radial->setLeaderLength(r / 4.0);
        }
    }
    return true;
}
