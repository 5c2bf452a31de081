// The design section's grips, all inside the section views of its sample line. A computed
// section offers the assembly's base grip and the grips of its subassemblies' kinds (which the
// kinds place, draw, move and dimension themselves); a frozen section offers one grip per point
// in every view. A grip's record says what it moves; the section keeps the records until the
// host deletes the grips.
//
// Section coordinates (offset, elevation) stand in a view with horizontal scale h, vertical
// scale v, datum d and position P at (P.x + offset h, P.y + (origin z - d) v + elevation v);
// a drag in the view is divided by the same scales on its way back.

#include "VdDbRedSection.h"

#include "VdCrSubassembly.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "vdcrFunctions.h"
#include "vdcrGripCreate.h"
#include "vdobGripGlyphs.h"

#include "VdDbSectionView.h"

#include "db/AcDbDimData.h"
#include "db/AcDbDimension.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace vdDbRedSectionGrips
{
using Record = VdDbRedSection::GripRecord;

// Glyph of the base and point grips (a diamond).
constexpr int kGlyph = 2;

Record* recordOf(const AcDbGripData* grip)
{
    return grip != nullptr ? static_cast<Record*>(grip->appData()) : nullptr;
}

// Whether both scales can divide a drag.
bool usable(double horizontal, double vertical)
{
    return horizontal != 0.0 && vertical != 0.0;
}
} // namespace vdDbRedSectionGrips

AcGePoint3d VdDbRedSection::gripPointInView(const VdDbSectionView& view, const AcGePoint2d& point) const
{
    const AcGePoint2d origin = insertionPointIn(view);
    return AcGePoint3d(origin.x + point.x * view.scaleHorizontal(), origin.y + point.y * view.scaleVertical(), 0.0);
}

AcDbGripData* VdDbRedSection::grip_create(const AcGePoint3d& point, GripRecord* record) const
{
    m_gripRecords.emplace_back(record);
    return vdcrCreateGrip(point, record, grip_worldDraw, grip_viewportDraw, dim_gripDimensionFunc);
}

Acad::ErrorStatus VdDbRedSection::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
    assertReadEnabled();
    if (m_appliedAssembly.isModeCalculated() != 0)
    {
        AcGePoint2d shift(0.0, 0.0);
        AcGePoint3d at(m_insertionPoint.x, m_insertionPoint.y, 0.0);
        if (m_appliedAssembly.getAssemblyShiftOffsetElevation(0, shift) != 0)
            at += AcGeVector3d(shift.x * m_viewScales.x, shift.y * m_viewScales.y, 0.0);
        grips.append(grip_create(at, new GripRecord));
        getSubassemblyGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
        return Acad::eOk;
    }

    // Without a design elevation the section is not drawn in its views: nothing to take there.
    AcDbObjectIdArray views;
    if (!hasDesignElevation() || !sectionViewIds(views))
        return Acad::eOk;
    AcArray<VdRsCorridorPoint*> points;
    m_appliedAssembly.getPoints(points);
    for (const AcDbObjectId& viewId : views)
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            continue;
        for (const VdRsCorridorPoint* point : points)
        {
            auto* record = new GripRecord;
            record->kind = kPointGrip;
            const VdRsAppliedSubassembly* owner = point->ownerAppliedSubassembly();
            record->subassemblyId = owner != nullptr ? owner->idBaseSubassembly() : AcDbObjectId::kNull;
            record->sectionViewId = viewId;
            record->pointNumber = static_cast<int>(point->number());
            grips.append(grip_create(gripPointInView(*view, point->asPoint2d()), record));
        }
    }
    return Acad::eOk;
}

void VdDbRedSection::getSubassemblyGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                              const int gripSize, const AcGeVector3d& curViewDir,
                                              const int bitflags) const
{
    // Settings that do not open offer no kind grips, as settings that switch them off.
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return;
    const int show = settings->showRedSectionGripPoints();
    settings->close();
    if (show == 0 || m_appliedAssembly.isModeCalculated() == 0 || !hasDesignElevation())
        return;
    AcDbObjectIdArray views;
    if (!sectionViewIds(views))
        return;

    POSITION position = m_appliedAssembly.getStartAppliedSubassemblyPosition();
    while (position != nullptr)
    {
        AcDbObjectId subassemblyId;
        VdRsAppliedSubassembly* applied = nullptr;
        m_appliedAssembly.getNextAppliedSubassemblyAssoc(position, subassemblyId, applied);
        if (applied == nullptr || !applied->isUpdated())
            continue;
        AcDbObjectPointer<VdDbSubassembly> subassembly(subassemblyId, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk)
            continue;
        const VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
        if (kind == nullptr)
            continue;
        for (const AcDbObjectId& viewId : views)
        {
            AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
            if (view.openStatus() != Acad::eOk)
                continue;
            const double h = view->scaleHorizontal();
            if (h == 0.0)
                continue;
            // Each view asks the kind afresh (its unit size is the view's own): a list kept
            // across the views would hand the grips of the views before to this one again.
            AcArray<VdCrSubassembly::GripData> kindGrips;
            if (kind->getGripPoints(*applied, kindGrips, curViewUnitSize / h, gripSize, curViewDir, bitflags,
                                    VdCr::kCalculateInSection) != Acad::eOk)
                continue;
            for (const VdCrSubassembly::GripData& data : kindGrips)
            {
                auto* record = new GripRecord;
                record->kind = kKindGrip;
                record->subassemblyId = subassemblyId;
                record->sectionViewId = viewId;
                record->gripData = data;
                record->baseSubassemblyId = applied->idBaseSubassembly();
                grips.append(grip_create(gripPointInView(*view, data.point), record));
            }
        }
    }
}

Acad::ErrorStatus VdDbRedSection::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                      const int bitflags)
{
    using vdDbRedSectionGrips::usable;
    assertWriteEnabled();
    if (offset.isZeroLength())
        return Acad::eOk;
    bool recompute = false;
    for (void* data : gripAppData)
    {
        auto* record = static_cast<GripRecord*>(data);
        if (record == nullptr)
            continue;
        if (record->kind == kBaseGrip)
        {
            // Scales are stored once the section has been drawn into a view; before that the
            // base grip cannot say how far it was dragged.
            if (!usable(m_viewScales.x, m_viewScales.y))
                continue;
            AcGePoint2d shift(0.0, 0.0);
            m_appliedAssembly.getAssemblyShiftOffsetElevation(0, shift);
            shift += AcGeVector2d(offset.x / m_viewScales.x, offset.y / m_viewScales.y);
            m_appliedAssembly.setAssemblyShiftOffsetElevation(0, shift);
            recompute = true;
            continue;
        }
        if (record->kind != kPointGrip && record->kind != kKindGrip)
            continue;
        double h = 0.0, v = 0.0;
        {
            AcDbObjectPointer<VdDbSectionView> view(record->sectionViewId, AcDb::kForRead);
            if (view.openStatus() != Acad::eOk)
                continue;
            h = view->scaleHorizontal();
            v = view->scaleVertical();
        }
        if (!usable(h, v))
            continue;
        if (record->kind == kPointGrip)
        {
            VdRsAppliedSubassembly* applied = m_appliedAssembly.appliedSubassembly(record->subassemblyId);
            VdRsCorridorPoint* point = applied != nullptr ? applied->pointByNumber(record->pointNumber) : nullptr;
            if (point == nullptr)
                continue;
            point->move(AcGeVector2d(offset.x / h, offset.y / v));
            // The moved point stays in the frozen result (a computed one freezes with it).
            m_appliedAssembly.setModeCalculated(0);
            continue;
        }
        const AcGeVector3d delta(offset.x / h, offset.y / v, 0.0);
        AcDbObjectPointer<VdDbSubassembly> subassembly(record->subassemblyId, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk)
            continue;
        VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
        VdRsAppliedSubassembly* applied = m_appliedAssembly.appliedSubassembly(record->subassemblyId);
        if (kind == nullptr || applied == nullptr)
            continue;
        const Acad::ErrorStatus moved =
            kind->moveGripPointAt(*applied, record->gripData, delta, bitflags, VdCr::kCalculateInSection);
        if (record->dimension != nullptr)
            kind->dim_changeText(applied, &record->gripData, record->dimension, VdCr::kCalculateInSection);
        if (moved == Acad::eOk)
            recompute = true;
    }
    if (recompute)
        calculate();
    return Acad::eOk;
}

void VdDbRedSection::subGripStatus(const AcDb::GripStat status)
{
    if (status == AcDb::kGripsToBeDeleted)
        m_gripRecords.clear();
    // The dimension data, which own the dimensions, go now: a later drag of the grip must not
    // rewrite a dimension that is gone.
    else if (status == AcDb::kDimDataToBeDeleted)
        for (const std::unique_ptr<GripRecord>& record : m_gripRecords)
            record->dimension = nullptr;
}

bool VdDbRedSection::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                    AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    const GripRecord* record = vdDbRedSectionGrips::recordOf(grip);
    if (record == nullptr)
        return true;
    if (record->kind == kBaseGrip || record->kind == kPointGrip)
        return vdobGripWorldDraw(vdDbRedSectionGrips::kGlyph, grip, worldDraw, entityId, type, imageGripPoint,
                                 gripSize, AcGeVector2d::kXAxis);
    if (record->kind != kKindGrip || worldDraw == nullptr)
        return true;
    AcDbObjectPointer<VdDbSubassembly> subassembly(record->subassemblyId, AcDb::kForRead);
    if (subassembly.openStatus() != Acad::eOk)
        return true;
    // The kind draws its glyph around the origin; the model transform puts it at the grip.
    worldDraw->geometry().pushModelTransform(AcGeMatrix3d::translation(grip->gripPoint() - AcGePoint3d::kOrigin));
    const VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
    if (kind != nullptr && !record->baseSubassemblyId.isNull())
    {
        AcDbObjectPointer<VdDbRedSection> section(entityId, AcDb::kForRead);
        if (section.openStatus() == Acad::eOk)
            if (const VdRsAppliedSubassembly* applied =
                    section->m_appliedAssembly.appliedSubassembly(record->baseSubassemblyId))
            {
                VdCrSubassembly::GripData data = record->gripData;
                data.point.set(0.0, 0.0);
                kind->grip_worldDraw(*applied, data, worldDraw, entityId, type, imageGripPoint, gripSize,
                                     VdCr::kCalculateInSection);
            }
    }
    worldDraw->geometry().popModelTransform();
    return true;
}

void VdDbRedSection::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                       const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                       AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

void VdDbRedSection::dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcDbDimDataPtrArray& dimData)
{
    GripRecord* record = vdDbRedSectionGrips::recordOf(grip);
    if (record == nullptr || record->kind != kKindGrip)
        return;
    AcDbObjectPointer<VdDbSubassembly> subassembly(record->subassemblyId, AcDb::kForRead);
    if (subassembly.openStatus() != Acad::eOk)
        return;
    VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
    if (kind == nullptr)
        return;
    AcDbObjectPointer<VdDbRedSection> section(entityId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return;
    VdRsAppliedSubassembly* applied = section->m_appliedAssembly.appliedSubassembly(record->baseSubassemblyId);
    if (applied == nullptr)
        return;
    record->dimension = kind->dim_gripDimensionFunc(applied, &record->gripData, entityId, dimData,
                                                    &VdDbRedSection::dim_setDimValueFunc, dimScale, record,
                                                    VdCr::kCalculateInSection);
}

AcGeVector3d VdDbRedSection::dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                                 const AcGeVector3d& offset)
{
    auto* section = VdDbRedSection::cast(entity);
    if (section == nullptr)
        return offset;
    section->assertWriteEnabled();
    auto* record = dimData != nullptr ? static_cast<GripRecord*>(dimData->appData()) : nullptr;
    if (record == nullptr || record->kind != kKindGrip)
        return offset;
    AcDbObjectPointer<VdDbSubassembly> subassembly(record->subassemblyId, AcDb::kForRead);
    if (subassembly.openStatus() != Acad::eOk)
        return offset;
    VdCrSubassembly* kind = subassembly->subassemblyBaseClass();
    VdRsAppliedSubassembly* applied = section->m_appliedAssembly.appliedSubassembly(record->baseSubassemblyId);
    if (kind == nullptr || applied == nullptr)
        return offset;
    kind->dim_setDimValueFunc(applied, &record->gripData, newValue, offset, VdCr::kCalculateInSection);
    section->calculate();
    return offset;
}
