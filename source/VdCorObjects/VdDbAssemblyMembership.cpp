// The assembly's membership: placing, removing and moving subassemblies, adding and removing
// assembly offsets, recalculation in assembly order and the marker points, with what each does
// to the design sections that use the assembly.

#include "VdDbAssembly.h"

#include "VdCrObjectManager.h"
#include "VdCrSubassembly.h"
#include "VdDbRedSection.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "vdutDatabase.h"
#include "vdutNumbers.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include <set>
#include <vector>

namespace vdDbAssemblyMembership
{
// Names tried for a new group of an offset: "Группа 1" to "Группа 49999".
constexpr int kGroupNames = 49999;
// The kind whose subassemblies publish marker points for the others.
constexpr const wchar_t* kMarkerPointKind = L"MarkerPoint";

// Calls `visit` with every design section of the working drawing that uses the assembly and
// opens for write.
template <class Visit> void forEachSection(const AcDbObjectId& assemblyId, Visit visit)
{
    // An assembly that is not in a drawing has a null id. Without this test it would match any
    // section whose assembly id is null too.
    if (assemblyId.isNull())
        return;
    AcDbObjectIdArray sections;
    VdCrObjectManager().getRedSectionArray(sections, acdbHostApplicationServices()->workingDatabase());
    for (const AcDbObjectId& id : sections)
    {
        // Opened for write because the visitors change the section. It closes at the end of each
        // turn, so a visitor must not keep the pointer.
        AcDbObjectPointer<VdDbRedSection> section(id, AcDb::kForWrite);
        if (section.openStatus() == Acad::eOk && section->assemblyId() == assemblyId)
            visit(section.object());
    }
}

CString numbered(const wchar_t* prefix, int number)
{
    return CString(prefix) + vdutIntToStr(number, 0);
}

// True when the subassembly's kind is registered as "MarkerPoint".
bool isMarkerKind(const VdDbSubassembly& subassembly)
{
    // The kind is looked up by the subassembly's class name; an unregistered class gives null and
    // counts as no marker. The name comparison is case-sensitive.
    const VdCrSubassembly* kind = vdcrSubassemblyBaseClass(subassembly.subassemblyBaseClassName());
    return kind != nullptr && kind->baseClassName().Compare(kMarkerPointKind) == 0;
}
} // namespace vdDbAssemblyMembership

int VdDbAssembly::addSubassemblyId(const AcDbObjectId& id)
{
    using namespace vdDbAssemblyMembership;
    // Every refusal below comes before the assembly is altered, so a 0 result needs no undoing by
    // the caller.
    assertWriteEnabled();
    VdDbSubassembly::BasePointLink link;
    {
        // The link is copied and the subassembly closed again before the groups are worked on.
        AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk)
            return 0;
        link = subassembly->basePointLink();
    }
    VdRsAssemblyOffset* offset = offsetAtNumber(link.offsetNumber);
    if (offset == nullptr)
        return 0;
    if (link.baseSubassemblyId.isNull())
    {
        auto* group = new VdRsAssemblyGroup;
        group->setAssembyOffsetNumber(link.offsetNumber);
        group->addSubassemblyId(id);
        // The bare name is only the fallback, kept if each numbered name the loop tries is already
        // taken.
        group->setName(L"Группа");
        // Takes the lowest free number, filling gaps: with "Группа 1" and "Группа 3" present the
        // new group becomes "Группа 2".
        for (int j = 1; j <= kGroupNames; ++j)
        {
            const CString name = numbered(L"Группа ", j);
            if (offset->isGroupExists(name) == 0)
            {
                group->setName(name);
                break;
            }
        }
        offset->addGroup(group);
    }
    else
    {
        // Only groups of the offset named in the link are searched, so a base that hangs on
        // another offset is not found and the call is refused.
        VdRsAssemblyGroup* holder = nullptr;
        for (int g = 0; g < offset->numGroups() && holder == nullptr; ++g)
        {
            VdRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = group->numSubassemblies() - 1; i >= 0; --i)
                if (group->subassemblyIdAt(i) == link.baseSubassemblyId)
                {
                    holder = group;
                    break;
                }
        }
        if (holder == nullptr)
            return 0;
        // Appended at the end of the group, not right after the base. That still keeps the base
        // ahead of its dependant, the order that recalculation and the dependant searches rely on.
        holder->addSubassemblyId(id);
    }

    // The targets are requested anew for each section, because each set is made with that section
    // as its owner object.
    forEachSection(objectId(), [&](VdDbRedSection* section) {
        AcArray<VdRsTarget*> targets;
        {
            // The subassembly is closed again before the section takes the targets. If it does not
            // open, this section gets none, but the membership stands.
            AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForRead);
            if (subassembly.openStatus() != Acad::eOk)
                return;
            subassembly->getTargets(targets, section);
        }
        section->addTargets(targets, 0);
    });
    return 1;
}

int VdDbAssembly::removeSubassembly(VdDbSubassembly* subassembly)
{
    assertWriteEnabled();
    if (subassembly == nullptr)
        return 0;
    const AcDbObjectId id = subassembly->objectId();
    int o = 0;
    int g = 0;
    int l = 0;
    if (!findMember(id, o, g, l))
        return 0;
    // Copied before anything changes, since the dependants below inherit this link.
    const VdDbSubassembly::BasePointLink removed = subassembly->basePointLink();
    VdRsAssemblyOffset* offset = m_offsets[o];
    VdRsAssemblyGroup* group = offset->groupAt(g);
    group->removeSubassemblyIdAt(l);
    // After the removal, index l holds the member that stood behind it, so the loop starts there;
    // nothing ahead can depend on the removed one. In a group A, B (on A), C (on B), removing B
    // leaves A, C, and C at index 1 is rebased on A.
    for (int i = l; i < group->numSubassemblies(); ++i)
    {
        AcDbObjectPointer<VdDbSubassembly> dependant(group->subassemblyIdAt(i), AcDb::kForWrite);
        if (dependant.openStatus() != Acad::eOk)
            continue;
        VdDbSubassembly::BasePointLink link = dependant->basePointLink();
        if (link.baseSubassemblyId != id)
            continue;
        // Just these three fields are replaced, in the dependant's own copy of its link, so its
        // shifts survive. If the removed subassembly had no base, its dependants now hang on the
        // offset, all still in this one group.
        link.baseSubassemblyId = removed.baseSubassemblyId;
        link.pointNumber = removed.pointNumber;
        link.offsetNumber = removed.offsetNumber;
        dependant->setBasePointLink(link);
    }
    if (vdcrUseAutomaticalUpdate() != 0)
        vdDbAssemblyMembership::forEachSection(objectId(),
                                               [&](VdDbRedSection* section) { section->removeSubassembly(id); });
    // Done last because the loop above still uses the group, and removing it here invalidates the
    // pointer.
    if (group->numSubassemblies() == 0)
        offset->removeGroupAt(g);
    return 1;
}

// Mended: a link that names no place in this assembly (an offset number none bears, a base
// that is no member or moves itself) is refused before anything moves, so no subassembly is
// left out of every group.
void VdDbAssembly::cahngeSubassemblyBasePointLink(const AcDbObjectId& id, const VdDbSubassembly::BasePointLink& link)
{
    // The method runs in two halves: all checks first, then the move. The positions found in the
    // first half are not reused for the destination, since taking members out can shift them.
    assertWriteEnabled();
    int o = 0;
    int g = 0;
    int a = 0;
    if (!findMember(id, o, g, a))
        return;
    VdRsAssemblyOffset* target = nullptr;
    if (link.baseSubassemblyId.isNull())
    {
        // Without a base the offset number alone names the place. A non-null target later also
        // marks this case and selects the new-group branch.
        target = offsetAtNumber(link.offsetNumber);
        if (target == nullptr)
            return;
    }
    else
    {
        int bo = 0;
        int bg = 0;
        int bl = 0;
        // The base is searched in all offsets, not just the one the link names; here it only
        // matters that it is a member.
        if (!findMember(link.baseSubassemblyId, bo, bg, bl))
            return;
    }

    // The subassembly and the members behind it that hang on it, directly or through one
    // another, in group order.
    VdRsAssemblyOffset* offset = m_offsets[o];
    VdRsAssemblyGroup* group = offset->groupAt(g);
    // The set answers quickly whether a base is moving, while the vector keeps group order for the
    // reinsertion.
    std::set<AcDbObjectId> moving{id};
    std::vector<AcDbObjectId> moved{id};
    // One forward pass is enough because a dependant stands behind its base. In A, B (on A), C (on
    // A), D (on B), moving B collects B, then skips C, then takes D because B is already in the
    // set.
    for (int k = a + 1; k < group->numSubassemblies(); ++k)
    {
        AcDbObjectPointer<VdDbSubassembly> member(group->subassemblyIdAt(k), AcDb::kForRead);
        if (member.openStatus() != Acad::eOk)
            continue;
        if (moving.count(member->basePointLink().baseSubassemblyId) != 0)
        {
            moving.insert(group->subassemblyIdAt(k));
            moved.push_back(group->subassemblyIdAt(k));
        }
    }
    if (moving.count(link.baseSubassemblyId) != 0)
        return; // a subassembly cannot hang behind itself or one of its dependants
    // Runs backwards so that a removal does not shift the indexes still to be visited. Nothing
    // ahead of position a can be moving.
    for (int k = group->numSubassemblies() - 1; k >= a; --k)
        if (moving.count(group->subassemblyIdAt(k)) != 0)
            group->removeSubassemblyIdAt(k);
    // Emptied groups go before the new one is named, so they do not count. If the target offset
    // had two groups and this was one of them, the new group is "Группа 2".
    if (group->numSubassemblies() == 0)
        offset->removeGroupAt(g);

    if (target != nullptr)
    {
        auto* made = new VdRsAssemblyGroup;
        made->setAssembyOffsetNumber(link.offsetNumber);
        made->setName(vdDbAssemblyMembership::numbered(L"Группа ", target->numGroups() + 1));
        // Added in their old order, so the moved subassembly starts the group and its dependants
        // follow their bases.
        for (const AcDbObjectId& member : moved)
            made->addSubassemblyId(member);
        target->addGroup(made);
    }
    else
    {
        int bo = 0;
        int bg = 0;
        int m = 0;
        // Searched again because the removals may have shifted the base's position, or its group's
        // if an emptied group went. It must be found: it was a member before and is not among the
        // moved ones.
        findMember(link.baseSubassemblyId, bo, bg, m);
        VdRsAssemblyGroup* holder = m_offsets[bo]->groupAt(bg);
        // A base at position 2 with two moved members puts them at 3 and 4; whatever stood behind
        // the base is pushed further back.
        for (size_t i = 0; i < moved.size(); ++i)
            holder->insertSubassemblyId(m + 1 + static_cast<int>(i), moved[i]);
    }

    AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForWrite);
    if (subassembly.openStatus() != Acad::eOk)
        return;
    // Only the moved subassembly gets a new link; its dependants still name it as their base. The
    // link must be set before the calculation so that the result belongs to the new place.
    subassembly->setBasePointLink(link);
    subassembly->calculate();
    subassembly->updateModified();
}

void VdDbAssembly::removeAllSubassemblies()
{
    assertWriteEnabled();
    for (VdRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g)
        {
            VdRsAssemblyGroup* group = offset->groupAt(g);
            // Ids are dropped from the end, so none shift. The entities are not erased and the
            // design sections are not told, unlike in removeSubassembly.
            while (group->numSubassemblies() > 0)
                group->removeSubassemblyIdAt(group->numSubassemblies() - 1);
        }
}

void VdDbAssembly::recalcAllSubassemblies(int update) const
{
    // The ids are collected first, so the passes walk a fixed list.
    AcDbObjectIdArray members;
    getAllSubassemblies(members);
    bool marker = false;
    // The second pass lets members that stand ahead of a marker in assembly order be computed
    // again with the marker points already up to date. The flag is set during the first pass, and
    // without a marker that pass is the only one.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const AcDbObjectId& id : members)
        {
            {
                // The inner scope closes the subassembly before it is redisplayed below.
                AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForWrite);
                if (subassembly.openStatus() == Acad::eOk)
                {
                    subassembly->calculate();
                    marker = marker || vdDbAssemblyMembership::isMarkerKind(*subassembly);
                }
            }
            // With a marker present this runs in both passes, so each member is redisplayed after
            // each calculation.
            if (update != 0)
                vddbUpdateEntity(id);
        }
        if (!marker)
            break;
    }
}

void VdDbAssembly::getMarkerPoints(AcArray<VdCrMarkerPoint>& markers) const
{
    markers.setLogicalLength(0);
    AcDbObjectIdArray members;
    getAllSubassemblies(members);
    for (const AcDbObjectId& id : members)
    {
        AcDbObjectPointer<VdDbSubassembly> subassembly(id, AcDb::kForRead);
        if (subassembly.openStatus() != Acad::eOk || !vdDbAssemblyMembership::isMarkerKind(*subassembly))
            continue;
        // The reference belongs to the open subassembly, so the point is copied into the marker
        // before the pointer closes at the end of the turn.
        const AcArray<VdRsCorridorPoint*>& points = subassembly->appliedSubassembly()->points();
        if (points.isEmpty())
            continue;
        markers.append(VdCrMarkerPoint(subassembly->name(), points[0]->asPoint2d()));
    }
}

void VdDbAssembly::appendAssemblyOffset(const AcGePoint2d& offsetElevation)
{
    using vdDbAssemblyMembership::numbered;
    assertWriteEnabled();
    // Counts on from the last offset, not from the array length: offsets 0, 1 and 3 give 4, where
    // the length would give 3 and collide.
    const int number = m_offsets.isEmpty() ? 0 : static_cast<int>(m_offsets.last()->assemblyOffsetNumber()) + 1;
    // An x of exactly 0 counts as right, so number 4 at (0, 2) is named "Смещение право (4)".
    const CString name = CString(offsetElevation.x < 0.0 ? L"Смещение лево (" : L"Смещение право (") +
                         vdutIntToStr(number, 0) + L")";
    appendOffset(new VdRsAssemblyOffset(number, offsetElevation, name));
    vdDbAssemblyMembership::forEachSection(objectId(), [&](VdDbRedSection* section) {
        AcArray<VdRsTarget*> targets;
        // Name, types and keys match what getAllTargets builds for this offset, so a section that
        // receives them here holds the same keys as one filled from scratch. A fresh pair is made
        // for each section.
        auto* offset = new VdRsTarget(name, CString(), VdRsTarget::kTargetAssemblyOffset, numbered(L"O", number));
        auto* elevation = new VdRsTarget(name, CString(), VdRsTarget::kTargetAssemblyElevation, numbered(L"E", number));
        targets.append(offset);
        targets.append(elevation);
        section->addTargets(targets, 0);
    });
}

int VdDbAssembly::removeAssemblyOffset(int number)
{
    assertWriteEnabled();
    if (number == 0)
        return 0;
    // The number is turned into an array position; the two differ as soon as an offset in between
    // has been removed.
    int index = -1;
    for (int i = 0; i < m_offsets.length() && index < 0; ++i)
        if (m_offsets[i]->assemblyOffsetNumber() == number)
            index = i;
    if (index < 0)
        return 0;
    VdRsAssemblyOffset* offset = m_offsets[index];
    AcDbObjectIdArray removed;
    while (offset->numGroups() > 0)
    {
        VdRsAssemblyGroup* group = offset->groupAt(0);
        while (group->numSubassemblies() > 0)
        {
            // The id is read before it leaves the group, and it leaves the group before the entity
            // is erased, so the assembly no longer lists it by then.
            const AcDbObjectId id = group->subassemblyIdLast();
            group->removeSubassemblyIdAt(group->numSubassemblies() - 1);
            // Remembered for the sections, as the groups are gone when they are told.
            removed.append(id);
            vddbEraseObject(id);
        }
        offset->removeGroupAt(0);
    }
    // The array holds plain owning pointers, so the offset is deleted by hand before its slot is
    // closed.
    delete offset;
    m_offsets.removeAt(index);
    // The sections are told whether or not automatic update is on, unlike in removeSubassembly:
    // first the offset, then each subassembly that went with it.
    vdDbAssemblyMembership::forEachSection(objectId(), [&](VdDbRedSection* section) {
        section->removeAssemblyOffset(number);
        for (const AcDbObjectId& id : removed)
            section->removeSubassembly(id);
    });
    return 1;
}
