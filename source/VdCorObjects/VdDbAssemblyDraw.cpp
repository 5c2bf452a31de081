// The assembly in the drawing: drawing through its style, erasing with its design sections and
// subassemblies, the targets and codes it hands to design sections, the title anchors, grips,
// snaps, extents and transformation.

#include "VdDbAssembly.h"

#include "VdCrObjectManager.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsTarget.h"

#include "vdobFunctions.h"
#include "vdobGripGlyphs.h"
#include "vddbServices.h"
#include "vdutDatabase.h"
#include "vdutNumbers.h"
#include "vdutView.h"

#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiWorldDraw.h"
#include "win/WinGuid.h"

#include <algorithm>

namespace vdDbAssemblyDraw
{
// Half the side of the square the extents give around the base point (drawing units).
constexpr double kExtentsHalfSide = 5.0;

// Lifts a plan point to a 3-D point at z 0, as the grip, snap and transform code expects it.
AcGePoint3d at(const AcGePoint2d& point)
{
    return {point.x, point.y, 0.0};
}
} // namespace vdDbAssemblyDraw

Acad::ErrorStatus VdDbAssembly::subGetClassID(CLSID* pClsid) const
{
    // A null result pointer is refused before the conversion can write through it.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{D97DABDA-A412-4C54-A754-79BC703465BF}", pClsid);
    return Acad::eOk;
}

Adesk::Boolean VdDbAssembly::isPlanar() const
{
    return Adesk::kTrue;
}

Adesk::Boolean VdDbAssembly::subWorldDraw(AcGiWorldDraw* draw)
{
    // The steps run in order: plan view test, pending recalculation, then style. Because
    // recalculation precedes the style lookup, members are brought up to date even when the style
    // cannot be opened and nothing of the assembly itself is drawn.
    assertReadEnabled();
    // Returning here leaves the recalculation flag as it was, so a request made meanwhile waits
    // for the next plan view draw.
    if (vdutIsPlanView(draw) == 0)
        return Adesk::kTrue;
    // While dragging the flag stays set, so members are recomputed once, at the first draw after
    // the drag, and not at every cursor step.
    if (m_needsRecalculation != 0 && !draw->isDragging())
    {
        // Passing 0 recomputes without redisplaying each member from inside this draw.
        recalcAllSubassemblies(0);
        m_needsRecalculation = 0;
    }
    AcDbObjectPointer<VdDbCorridorAssemblyStyle> style(styleId(), AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    style->drawBasePoint(draw, this, m_position);
    // Starts at 1 because offset 0, the main offset, is represented by the base point drawn above.
    // An offset at (3, 1) with the base point at (10, 20) gets its marker at (13, 21).
    for (int i = 1; i < m_offsets.length(); ++i)
        style->drawOffsetPoint(draw, this,
                               AcGePoint2d(m_position.x + m_offsets[i]->offset(), m_position.y + m_offsets[i]->elevation()));
    return Adesk::kTrue;
}

void VdDbAssembly::subViewportDraw(AcGiViewportDraw* /*draw*/)
{
}

Acad::ErrorStatus VdDbAssembly::subErase(Adesk::Boolean erasing)
{
    // The base class decides first: if it refuses, neither the object tree nor any section or
    // member has been touched.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    // Everything below belongs to erasing only; an unerase ends here.
    if (!erasing)
        return Acad::eOk;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    VdCrObjectManager manager;
    manager.removeObject(VdCr::kObjectAssembly, objectId(), db);

    AcDbObjectIdArray sections;
    manager.getRedSectionArray(sections, db);
    for (const AcDbObjectId& id : sections)
    {
        {
            // Opened for read in an inner scope just to compare the assembly id. The pointer must
            // close before the erase below, which needs the section for itself.
            AcDbObjectPointer<VdDbRedSection> section(id, AcDb::kForRead);
            if (section.openStatus() != Acad::eOk || section->assemblyId() != objectId())
                continue;
        }
        // The erase permission is switched on for this one section and then put back to what it
        // was, so an outer setting of 0 is still in force when the next section is examined.
        const int enabled = vdobIsEraseEnabled();
        vdobSetEraseEnabled(1);
        vddbEraseEntity(id);
        vdobSetEraseEnabled(enabled);
    }

    for (const VdRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g)
        {
            const VdRsAssemblyGroup* group = offset->groupAt(g);
            // Going from last to first erases dependants before the subassembly they are based on,
            // since a base stands ahead of its dependants in the group. The ids stay listed in the
            // groups; only the entities are erased.
            for (int i = group->numSubassemblies() - 1; i >= 0; --i)
                vddbEraseObject(group->subassemblyIdAt(i));
        }
    return Acad::eOk;
}

void VdDbAssembly::getAllTargets(AcArray<VdRsTarget*>& targets, AcDbObject* owner) const
{
    assertReadEnabled();
    // Only the array is emptied, and the second call gives up its storage as well. The targets it
    // pointed to are not deleted, so a caller that still owns them must have freed them before.
    targets.setLogicalLength(0);
    targets.setPhysicalLength(0);
    for (int i = 0; i < m_offsets.length(); ++i)
    {
        // The target key is built from the offset's number, not its array position. With offsets
        // numbered 0 and 2 the keys come out as O0, E0, O2, E2.
        const int number = static_cast<int>(m_offsets[i]->assemblyOffsetNumber());
        const CString name = i == 0 ? CString(L"Ось трассы") : m_offsets[i]->name();
        const CString digits = vdutIntToStr(number, 0);
        for (const auto& [type, prefix] : {std::pair{VdRsTarget::kTargetAssemblyOffset, L"O"},
                                           std::pair{VdRsTarget::kTargetAssemblyElevation, L"E"}})
        {
            auto* target = new VdRsTarget(name, CString(), type, CString(prefix) + digits);
            target->setOwnerDbObject(owner);
            targets.append(target);
        }
    }
    AcDbObjectIdArray members;
    getAllSubassemblies(members);
    for (const AcDbObjectId& id : members)
    {
        // A member that does not open contributes no targets, but the others still do.
        AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk)
            continue;
        // Each member fills an array of its own, which is then appended, so the call cannot
        // disturb the targets gathered so far. Only pointers are appended; the targets themselves
        // pass on to the caller.
        AcArray<VdRsTarget*> scratch;
        subassembly->getTargets(scratch, owner);
        targets.append(scratch);
    }
}

void VdDbAssembly::getCodes(AcArray<CString>& pointCodes, AcArray<CString>& linkCodes,
                            AcArray<CString>& shapeCodes) const
{
    assertReadEnabled();
    // The lists are emptied once here, before the loop, because each member then adds its codes to
    // the same three lists.
    pointCodes.setLogicalLength(0);
    linkCodes.setLogicalLength(0);
    shapeCodes.setLogicalLength(0);
    AcDbObjectIdArray members;
    getAllSubassemblies(members);
    for (const AcDbObjectId& id : members)
    {
        AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForRead);
        if (subassembly.openStatus() == Acad::eOk)
            subassembly->getCodes(pointCodes, linkCodes, shapeCodes, 0);
    }
}

AcGePoint2d VdDbAssembly::acadLocationPoint(VdSt::AnchorLocationType type) const
{
    assertReadEnabled();
    // The box starts as the base point alone, so without readable members all the known anchors
    // coincide with it, and with members the box still contains it.
    double left = m_position.x;
    double right = m_position.x;
    double bottom = m_position.y;
    double top = m_position.y;
    // Grows the box by one point. z is ignored, as the anchors are plan points.
    const auto add = [&](const AcGePoint3d& point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    };
    AcDbObjectIdArray members;
    getAllSubassemblies(members);
    for (const AcDbObjectId& id : members)
    {
        // Opened as a plain entity, since only its geometric extents are needed. A member that
        // does not open or has no extents leaves the box unchanged.
        AcDbObjectPointer<AcDbEntity> member(id, AcDb::kForRead);
        if (member.openStatus() != Acad::eOk)
            continue;
        AcDbExtents extents;
        if (member->getGeomExtents(extents) == Acad::eOk)
        {
            add(extents.minPoint());
            add(extents.maxPoint());
        }
    }
    // Base point (10, 20) and one member spanning (4, 18) to (30, 26) give left 4, right 30,
    // bottom 18 and top 26, so centre is 17 and middle 22. Anchor 0 is then (10, 26), while top
    // centre is (17, 26).
    const double centre = (left + right) / 2.0;
    const double middle = (bottom + top) / 2.0;
    // The cast lets the plain values 0 to 2 share one switch with the named anchors. Those three
    // keep the base point's own X, which differs from the box centre when members reach further to
    // one side.
    switch (static_cast<int>(type))
    {
    case 0:
        return {m_position.x, top};
    case 1:
        return {m_position.x, middle};
    case 2:
        return {m_position.x, bottom};
    case VdSt::kAnchorLocationTopLeft:
        return {left, top};
    case VdSt::kAnchorLocationTopCenter:
        return {centre, top};
    case VdSt::kAnchorLocationTopRight:
        return {right, top};
    case VdSt::kAnchorLocationMiddleLeft:
        return {left, middle};
    case VdSt::kAnchorLocationMiddleCenter:
        return {centre, middle};
    case VdSt::kAnchorLocationMiddleRight:
        return {right, middle};
    case VdSt::kAnchorLocationBottomLeft:
        return {left, bottom};
    case VdSt::kAnchorLocationBottomCenter:
        return {centre, bottom};
    case VdSt::kAnchorLocationBottomRight:
        return {right, bottom};
    default:
        return {0.0, 0.0};
    }
}

AcDbGripData* VdDbAssembly::grip_create(const AcGePoint3d& point, void* record) const
{
    // The same record is held by the grip as application data and by this list, and the list is
    // what frees it. The list is mutable because the host asks for grips on a const object.
    m_gripAppData.append(static_cast<GripRecord*>(record));
    return new AcDbGripData(point, record, nullptr, nullptr, nullptr, &VdDbAssembly::grip_worldDraw,
                            &VdDbAssembly::grip_viewportDraw);
}

Acad::ErrorStatus VdDbAssembly::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                 const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                 const int /*bitflags*/) const
{
    assertReadEnabled();
    // Record and grip are made together: kind 0 for the base point, and below kind 1 with the
    // array position by which the move finds its offset again.
    grips.append(grip_create(vdDbAssemblyDraw::at(m_position), new GripRecord{0, 0}));
    for (int i = 1; i < m_offsets.length(); ++i)
        grips.append(grip_create(AcGePoint3d(m_position.x + m_offsets[i]->offset(),
                                             m_position.y + m_offsets[i]->elevation(), 0.0),
                                 new GripRecord{1, i}));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAssembly::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int /*bitflags*/)
{
    // One call may carry several grips, each handled by its own record; a null record is skipped.
    assertWriteEnabled();
    for (void* data : gripAppData)
    {
        const auto* record = static_cast<const GripRecord*>(data);
        if (record == nullptr)
            continue;
        if (record->kind == 0)
        {
            // Only the base point changes, yet all offsets follow in the drawing because they are
            // stored relative to it. z is dropped.
            m_position.set(m_position.x + offset.x, m_position.y + offset.y);
            // Members are not recomputed here; the flag leaves that to the next draw that is not a
            // drag.
            m_needsRecalculation = 1;
        }
        else if (record->kind == 1 && record->offsetIndex >= 0 && record->offsetIndex < m_offsets.length())
        {
            // The position was stored when the grips were made, so it is range checked above
            // before use. The vector is added to the relative values: an offset at (3, 1) moved by
            // (2, -1) becomes (5, 0), whatever the base point.
            VdRsAssemblyOffset* moved = m_offsets[record->offsetIndex];
            moved->setOffsetElevation(moved->offset() + offset.x, moved->elevation() + offset.y);
            m_needsRecalculation = 1;
        }
    }
    return Acad::eOk;
}

void VdDbAssembly::subGripStatus(const AcDb::GripStat status)
{
    // The grips point at the records, so these may go only once the host is about to drop the
    // grips; other states leave them alone.
    if (status == AcDb::kGripsToBeDeleted)
        freeGripRecords();
}

bool VdDbAssembly::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                  AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    if (grip == nullptr)
        return true;
    const auto* record = static_cast<const GripRecord*>(grip->appData());
    // Kinds are checked here because the kind is passed on directly as the glyph number.
    if (record == nullptr || (record->kind != 0 && record->kind != 1))
        return true;
    return vdobGripWorldDraw(record->kind, grip, draw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d(1.0, 0.0));
}

void VdDbAssembly::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*draw*/,
                                     const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                     AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

Acad::ErrorStatus VdDbAssembly::subGetOsnapPoints(AcDb::OsnapMode /*osnapMode*/, Adesk::GsMarker /*gsSelectionMark*/,
                                                  const AcGePoint3d& /*pickPoint*/, const AcGePoint3d& /*lastPoint*/,
                                                  const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Points already in the list are dropped. The loop then starts at offset 0, unlike the drawing
    // and grip loops, so the main offset gives a snap point too.
    snapPoints.setLogicalLength(0);
    for (const VdRsAssemblyOffset* offset : m_offsets)
        snapPoints.append(AcGePoint3d(m_position.x + offset->offset(), m_position.y + offset->elevation(), 0.0));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAssembly::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    using vdDbAssemblyDraw::kExtentsHalfSide;
    // Two opposite corners are enough: a base point at (100, 50) gives (95, 45) to (105, 55).
    // Members are left out, which is why acadLocationPoint gathers their extents itself.
    extents.addPoint(AcGePoint3d(m_position.x - kExtentsHalfSide, m_position.y - kExtentsHalfSide, 0.0));
    extents.addPoint(AcGePoint3d(m_position.x + kExtentsHalfSide, m_position.y + kExtentsHalfSide, 0.0));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAssembly::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The plan point is transformed at z 0 and only x and y are kept: (10, 20) moved by (5, 0, 7)
    // becomes (15, 20). The offsets' relative values are not rotated or scaled.
    AcGePoint3d base = vdDbAssemblyDraw::at(m_position);
    base.transformBy(xform);
    m_position.set(base.x, base.y);
    m_needsRecalculation = 1;
    return Acad::eOk;
}
