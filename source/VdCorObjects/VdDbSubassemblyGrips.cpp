// The subassembly entity's grips: the position grip (moves the link's shift, with a dimension
// that shows the shift), the base grip (shows where the link starts; moving it does nothing)
// and the grips the kind declares, which the kind draws, moves and dimensions itself.

#include "VdDbSubassembly.h"

#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbSettingsCorridor.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "vdagFunctions.h"
#include "vdcrFunctions.h"
#include "vdcrGripCreate.h"
#include "vdobGripGlyphs.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/AcGiWorldDraw.h"

namespace vdDbSubassemblyGrips
{
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

using Record = VdDbSubassembly::SubassemblyGripRecord;

// The application data of a grip is the bare pointer that grip_create stored, so it is valid only
// until freeGripRecords runs.
Record* recordOf(const AcDbGripData* grip)
{
    return grip != nullptr ? static_cast<Record*>(grip->appData()) : nullptr;
}
} // namespace vdDbSubassemblyGrips

// The shift's x goes in as the offset and its y as the elevation. GetString is needed because
// Format takes variable arguments and %s expects a character pointer, not a CString.
CString VdDbSubassembly::shiftText(const AcGeVector2d& shift)
{
    CString text;
    text.Format(L"Смещение: %s, Отметка: %s", vdagDistanceToString(shift.x, 1).GetString(),
                vdagDistanceToString(shift.y, 1).GetString());
    return text;
}

// Tries the base subassembly first, then the assembly's offset, then the entity's own position. A
// base that opens but has no point of the linked number gives the own position at once; only a
// base that can't be opened leads on to the assembly.
AcGePoint2d VdDbSubassembly::basePoint() const
{
    if (!m_basePointLink.baseSubassemblyId.isNull())
    {
        AcDbObjectPointer<VdDbSubassembly> base(m_basePointLink.baseSubassemblyId, AcDb::kForRead);
        if (base.openStatus() == Acad::eOk)
        {
            const VdRsCorridorPoint* point = base->pointByNumber(m_basePointLink.pointNumber);
            return point != nullptr ? point->asPoint2d() : m_position;
        }
    }
    if (!m_idAssembly.isNull())
    {
        AcDbObjectPointer<VdDbAssembly> assembly(m_idAssembly, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            return assembly->assemblyOffsetPosition(m_basePointLink.offsetNumber);
    }
    return m_position;
}

// Every grip made so far points to one of these records, so this may run only once the grips are
// going away. The dimensions the records refer to are not deleted here.
void VdDbSubassembly::freeGripRecords() const
{
    for (SubassemblyGripRecord* record : m_gripAppData)
        delete record;
    m_gripAppData.setLogicalLength(0);
}

// The entity keeps the record in its list and is the one to delete it; the grip only refers to it.
// A record made without passing through here would not be freed by freeGripRecords.
AcDbGripData* VdDbSubassembly::grip_create(const AcGePoint3d& point, SubassemblyGripRecord* record) const
{
    m_gripAppData.append(record);
    return vdcrCreateGrip(point, record, grip_worldDraw, grip_viewportDraw, dim_gripDimensionFunc);
}

Acad::ErrorStatus VdDbSubassembly::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                    const int gripSize, const AcGeVector3d& curViewDir,
                                                    const int bitflags) const
{
    using namespace vdDbSubassemblyGrips;
    assertReadEnabled();
    VdCrSubassembly* kind = subassemblyBaseClass();
    // The link is copied when the grip is made, so the position grip's dimension starts with the
    // shift of that moment.
    const auto record = [&](int gripKind) {
        auto* made = new Record;
        made->gripKind = gripKind;
        made->kind = kind;
        made->link = m_basePointLink;
        return made;
    };
    // These two grips are made first and don't depend on the kind, so they are offered even when
    // the kind is unknown or fails to give its own.
    grips.append(grip_create(flat(m_position), record(kPositionGrip)));
    grips.append(grip_create(flat(basePoint()), record(kBaseGrip)));

    // The kind's grips only while the corridor settings show them; a drawing without settings
    // offers the two grips above.
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return Acad::eOk;
    // Only one value is needed, so the settings are closed before the kind is asked for its grips.
    const int show = settings->showSubassemblyGripPoints();
    settings->close();
    if (show == 0 || kind == nullptr)
        return Acad::eOk;
    AcArray<VdCrSubassembly::GripData> kindGrips;
    if (kind->getGripPoints(*m_appliedSubassembly, kindGrips, curViewUnitSize, gripSize, curViewDir, bitflags,
                            VdCr::kCalculateInAssembly) != Acad::eOk)
        return Acad::eOk;
    for (const VdCrSubassembly::GripData& data : kindGrips)
    {
        Record* made = record(kKindGrip);
        // The record takes its own copy of the kind's grip data, since the local array ends with
        // this method while the later move, draw and dimension calls still need it. The id lets
        // the static callbacks, which have no entity at hand, open this one.
        made->gripData = data;
        made->subassemblyId = objectId();
        grips.append(grip_create(AcGePoint3d(data.point.x, data.point.y, 0.0), made));
    }
    return Acad::eOk;
}

// Other statuses leave the records alone, because the grips are still in use then.
void VdDbSubassembly::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        freeGripRecords();
}

bool VdDbSubassembly::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                     AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    const SubassemblyGripRecord* record = vdDbSubassemblyGrips::recordOf(grip);
    if (record == nullptr)
        return true;
    switch (record->gripKind)
    {
    case kBaseGrip:
        return vdobGripWorldDraw(1, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
    case kPositionGrip:
        return vdobGripWorldDraw(0, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
    case kKindGrip:
    {
        // Tested before the transform is pushed, so that this return leaves nothing on the stack.
        if (record->kind == nullptr || worldDraw == nullptr)
            return true;
        // The kind draws its glyph around the origin; the model transform puts it at the grip.
        worldDraw->geometry().pushModelTransform(AcGeMatrix3d::translation(grip->gripPoint() - AcGePoint3d::kOrigin));
        // The entity is opened after the push, and the pop below stands outside the test, so push
        // and pop stay paired even when the entity can't be opened or has no kind.
        AcDbObjectPointer<VdDbSubassembly> entity(record->subassemblyId, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            if (const VdCrSubassembly* kind = entity->subassemblyBaseClass())
            {
                // Works on a copy, so the record keeps the true grip point. For a grip at (12, 5)
                // the copy says (0, 0) and the transform adds (12, 5), which puts the glyph in
                // place; with the true point kept it could be shifted twice.
                VdCrSubassembly::GripData data = record->gripData;
                data.point.set(0.0, 0.0);
                kind->grip_worldDraw(*entity->m_appliedSubassembly, data, worldDraw, entityId, type, imageGripPoint,
                                     gripSize, VdCr::kCalculateInAssembly);
            }
        worldDraw->geometry().popModelTransform();
        return true;
    }
    default:
        return true;
    }
}

void VdDbSubassembly::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                        const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                        AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

// Handles all moved grips in one call. A base grip matches neither branch and so changes nothing,
// and a zero offset returns before anything is recalculated or marked as modified.
Acad::ErrorStatus VdDbSubassembly::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                       const AcGeVector3d& offset, const int bitflags)
{
    assertWriteEnabled();
    if (offset.length() == 0.0)
        return Acad::eOk;
    bool recalculate = false;
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        auto* record = static_cast<SubassemblyGripRecord*>(gripAppData[i]);
        if (record == nullptr)
            continue;
        if (record->gripKind == kPositionGrip)
        {
            // The move adds to the shift and its z is dropped: a shift of (2.0, 0.5) moved by
            // (0.3, -0.1, 0) becomes (2.3, 0.4). The position itself is not set here; that is left
            // to the recalculation below.
            m_basePointLink.shift += AcGeVector2d(offset.x, offset.y);
            // The dimension is null until dim_gripDimensionFunc has made one for this grip.
            if (record->dimension != nullptr)
                record->dimension->setDimensionText(shiftText(m_basePointLink.shift));
            recalculate = true;
        }
        else if (record->gripKind == kKindGrip)
        {
            VdCrSubassembly* kind = subassemblyBaseClass();
            if (kind == nullptr)
                continue;
            if (kind->moveGripPointAt(*m_appliedSubassembly, record->gripData, offset, bitflags,
                                      VdCr::kCalculateInAssembly) == Acad::eOk)
                recalculate = true;
            // The text is refreshed even when the kind refused the move; a refusal only spares the
            // recalculation.
            if (record->dimension != nullptr)
                kind->dim_changeText(m_appliedSubassembly, &record->gripData, record->dimension,
                                     VdCr::kCalculateInAssembly);
        }
    }
    // Recalculated once after the loop, so several grips moved together cost one calculation.
    if (recalculate)
        calculate();
    // An entity that is not in a database, such as a copy used while dragging, has a null id and
    // is not marked.
    if (!objectId().isNull())
        m_gripPointModified = 1;
    return Acad::eOk;
}

// Makes the dimension shown with a grip and keeps a pointer to it in the record, through which
// subMoveGripPointsAt updates the text. A base grip gets no dimension.
void VdDbSubassembly::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                            AcDbDimDataPtrArray& dimData)
{
    SubassemblyGripRecord* record = vdDbSubassemblyGrips::recordOf(grip);
    if (record == nullptr)
        return;
    if (record->gripKind == kPositionGrip)
    {
        auto* dimension = new AcDbAlignedDimension;
        dimension->setDatabaseDefaults();
        dimension->setNormal(AcGeVector3d::kZAxis);
        dimension->setElevation(0.0);
        dimension->setDynamicDimension(true);
        dimension->setDimensionText(shiftText(record->link.shift));
        // The record goes along as application data, which is how dim_setDimValueFunc finds the
        // grip again.
        auto* data = new AcDbDimData(dimension, entityId, 0, record, &VdDbSubassembly::dim_setDimValueFunc);
        data->setDimFocal(true);
        // Keeps the dimension visible for a subassembly that sits exactly on its base point, with
        // a shift of zero.
        data->setDimHideIfValueIsZero(false);
        data->setDimEditable(true);
        dimData.append(data);
        record->dimension = dimension;
    }
    else if (record->gripKind == kKindGrip)
    {
        AcDbObjectPointer<VdDbSubassembly> entity(record->subassemblyId, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk)
            return;
        // The kind is given the dimension array and the value callback and builds its dimension
        // itself; only the pointer it returns is kept here.
        if (VdCrSubassembly* kind = entity->subassemblyBaseClass())
            record->dimension =
                kind->dim_gripDimensionFunc(entity->m_appliedSubassembly, &record->gripData, entityId, dimData,
                                            &VdDbSubassembly::dim_setDimValueFunc, dimScale, record,
                                            VdCr::kCalculateInAssembly);
    }
}

// Passes a value typed into a kind grip's dimension to the kind, then recalculates the entity and
// marks its grips as modified. The offset comes back unchanged in every case.
AcGeVector3d VdDbSubassembly::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                  const AcGeVector3d& offset)
{
    // The cast gives null for a null entity or one of another class, which the test below catches
    // together with a missing record.
    auto* subassembly = VdDbSubassembly::cast(entity);
    auto* record = dimData != nullptr ? static_cast<SubassemblyGripRecord*>(dimData->appData()) : nullptr;
    // A value typed into the position grip's dimension changes nothing.
    if (subassembly == nullptr || record == nullptr || record->gripKind != kKindGrip)
        return offset;
    subassembly->assertWriteEnabled();
    if (VdCrSubassembly* kind = subassembly->subassemblyBaseClass())
        kind->dim_setDimValueFunc(subassembly->m_appliedSubassembly, &record->gripData, newValue, offset,
                                  VdCr::kCalculateInAssembly);
    subassembly->calculate();
    subassembly->setGripPointModified(1);
    return offset;
}
