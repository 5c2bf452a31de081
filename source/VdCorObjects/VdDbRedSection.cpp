/*
 * Ties an assembly, a sample line and a profile, held by id, to one applied assembly and a list of
 * targets that the section owns by raw pointer. Choosing an assembly fills the targets and offset
 * shifts from it, while a reload fetches the targets again but keeps the values set here. Target
 * readers hand out either the held pointers or ownerless copies, and the writers take a flag that
 * says whether to copy or take over. Renaming and erasing keep the object manager in step, and
 * erasing also clears the sample line's link when it points here. Extents and anchor points are
 * worked out from the applied assembly's points at each call.
 */
#include "VdDbRedSection.h"

#include "VdCrObjectManager.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"

#include "VdDbSampleLine.h"
#include "VdDbSection.h"
#include "vdobFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

#include "ge/AcArray.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>

VD_ACRX_DEFINE_DESC(VdDbRedSection)
VD_ACRX_DEFINE_RXINIT(VdDbRedSection, VdDbStyleEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbRedSection(); },
                      ACRX_T("VDDBREDSECTION"), ACRX_T("VdCrObjects|Object of VdDbRedSection"))

VdDbRedSection::VdDbRedSection() : m_appliedAssembly(this)
{
}

VdDbRedSection::~VdDbRedSection()
{
    for (VdRsTarget* target : m_targets)
        delete target;
}

// Runs the default constructor first, so the applied assembly already has this section as owner
// and the target list is empty when the assignment fills them.
VdDbRedSection::VdDbRedSection(const VdDbRedSection& source) : VdDbRedSection()
{
    *this = source;
}

VdDbRedSection& VdDbRedSection::operator=(const VdDbRedSection& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    setPropertiesFrom(&source);
    m_assemblyId = source.m_assemblyId;
    m_sampleLineId = source.m_sampleLineId;
    m_profileId = source.m_profileId;
    m_appliedAssembly = source.m_appliedAssembly;
    // The applied assembly must refer back to this section, not to the source, whatever the
    // assignment above carried over.
    m_appliedAssembly.setOwnerDbObject(this);
    m_viewScales = source.m_viewScales;
    m_insertionPoint = source.m_insertionPoint;
    m_origin = source.m_origin;
    m_planeNormal = source.m_planeNormal;
    m_corridorStyleSet = source.m_corridorStyleSet;
    // Copies first: the source's targets stay untouched whatever this section held.
    AcArray<VdRsTarget*> copies;
    for (const VdRsTarget* target : source.m_targets)
        copies.append(new VdRsTarget(*target));
    removeAllTargets();
    // Only the pointers are copied here, so from this line on the section owns the targets that
    // the local array made; the array itself deletes nothing.
    m_targets = copies;
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
    return *this;
}

AcRxObject* VdDbRedSection::clone() const
{
    return new VdDbRedSection(*this);
}

void VdDbRedSection::setName(const CString& name)
{
    assertWriteEnabled();
    // The current name is kept as it is: no other section bears it, or it was made unique when
    // given.
    if (name.Compare(VdDbStyleEntity::name()) == 0)
        return;
    // A section with no object id is not in a drawing yet, so the name is stored as given, without
    // a uniqueness check or an entry in the manager.
    if (objectId().isNull())
    {
        VdDbStyleEntity::setName(name);
        return;
    }
    // The section is open for write here, so the manager's look at the drawing's sections
    // (each opened for read) leaves it out of the names that count as taken.
    const VdCrObjectManager manager;
    CString unique = name;
    // A nonzero answer leaves the section under its old name, with nothing changed in the manager.
    if (manager.isObjectExist(VdCr::kObjectRedSection, unique, 1) != 0)
        return;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const CString old = VdDbStyleEntity::name();
    // The manager finds the entry by the old name, so this runs before the new name is stored
    // below. When it has nothing to rename and answers 0, the section is entered under its id
    // instead.
    if (manager.renameObject(VdCr::kObjectRedSection, old, unique, db) == 0)
        manager.addObject(VdCr::kObjectRedSection, unique, objectId(), db);
    VdDbStyleEntity::setName(unique);
}

int VdDbRedSection::isModeCalculated() const
{
    assertReadEnabled();
    return m_appliedAssembly.isModeCalculated();
}

void VdDbRedSection::setModeCalculated(int mode)
{
    assertWriteEnabled();
    m_appliedAssembly.setModeCalculated(mode);
}

Acad::ErrorStatus VdDbRedSection::subGetClassID(CLSID* pClsid) const
{
    // The host asks here which COM class stands for this entity, so the value has to stay equal to
    // the registered class id.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{8641F3FE-2477-41AD-B403-868CE90723DD}", pClsid);
    return Acad::eOk;
}

AcDbObjectId VdDbRedSection::assemblyId() const
{
    assertReadEnabled();
    return m_assemblyId;
}

// Switches the section to another assembly. The old targets go and the id is stored before the
// assembly is opened, so an id that cannot be opened leaves the section with that id and no
// targets, while the style set and the offset shifts stay as they were. The style set is taken
// from the assembly only when takeStyleSet is nonzero.
void VdDbRedSection::setAssemblyId(const AcDbObjectId& id, int takeStyleSet)
{
    assertWriteEnabled();
    removeAllTargets();
    m_assemblyId = id;
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    AcArray<VdRsTarget*> targets;
    assembly->getAllTargets(targets, this);
    // Flag 0 hands the new targets over to the section, so they must not be deleted here.
    addTargets(targets, 0);
    if (takeStyleSet != 0)
        m_corridorStyleSet = assembly->corridorStyleSet();
    // Shifts are keyed by offset number; without this clearing, numbers that only the former
    // assembly had would remain.
    m_appliedAssembly.clearAssemblyShiftOffsetElevation();
    for (int i = 0; i < assembly->offsetsCount(); ++i)
    {
        const VdRsAssemblyOffset* offset = assembly->offsetAt(i);
        m_appliedAssembly.setAssemblyShiftOffsetElevation(static_cast<int>(offset->assemblyOffsetNumber()),
                                                          offset->offsetElevation());
    }
}

AcDbObjectId VdDbRedSection::sampleLineId() const
{
    assertReadEnabled();
    return m_sampleLineId;
}

void VdDbRedSection::setSampleLineId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    // Sets this side of the link only; the sample line's own reference to its section is not
    // touched here.
    m_sampleLineId = id;
}

AcDbObjectId VdDbRedSection::profileId() const
{
    assertReadEnabled();
    return m_profileId;
}

void VdDbRedSection::setProfileId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_profileId = id;
}

AcDbObjectId VdDbRedSection::corridorStyleSet() const
{
    assertReadEnabled();
    return m_corridorStyleSet;
}

void VdDbRedSection::setCorridorStyleSet(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

AcGeVector3d VdDbRedSection::planeNormal() const
{
    assertReadEnabled();
    return m_planeNormal;
}

// Replaces the caller's list with the held pointers themselves. They stay the section's property:
// the caller must not delete them, and they dangle once the section drops its targets.
void VdDbRedSection::getTargets(AcArray<VdRsTarget*>& targets) const
{
    assertReadEnabled();
    targets = m_targets;
}

// Returns copies with no owner object, which the caller must delete; changes to them do not reach
// the section.
AcArray<VdRsTarget*> VdDbRedSection::getTargets() const
{
    assertReadEnabled();
    AcArray<VdRsTarget*> copies;
    for (const VdRsTarget* target : m_targets)
    {
        auto* copy = new VdRsTarget(*target);
        copy->setOwnerDbObject(nullptr);
        copies.append(copy);
    }
    return copies;
}

AcArray<VdRsTarget*> VdDbRedSection::getTargets(const AcDbObjectId& subassemblyId) const
{
    assertReadEnabled();
    AcArray<VdRsTarget*> copies;
    for (const VdRsTarget* target : m_targets)
        if (target->subassemblyId() == subassemblyId)
        {
            auto* copy = new VdRsTarget(*target);
            copy->setOwnerDbObject(nullptr);
            copies.append(copy);
        }
    // The descriptions the user gave the subassembly's targets.
    AcDbObjectPointer<VdDbSubassembly> subassembly(subassemblyId, AcDb::kForRead);
    // The changed descriptions go onto the copies only. If the subassembly cannot be opened or has
    // no applied part, the copies keep the descriptions they were copied with.
    if (subassembly.openStatus() == Acad::eOk && subassembly->appliedSubassembly() != nullptr)
        for (VdRsTarget* copy : copies)
        {
            CString description;
            if (subassembly->appliedSubassembly()->getChangedTargetDescription(copy->name(), description) != 0)
                copy->setDescription(description);
        }
    return copies;
}

// Appends the held pointers, not copies, and does not empty the list first, so results for several
// subassemblies can be gathered in one array.
void VdDbRedSection::getTargets(AcArray<VdRsTarget*>& targets, const AcDbObjectId& subassemblyId) const
{
    assertReadEnabled();
    for (VdRsTarget* target : m_targets)
        if (target->subassemblyId() == subassemblyId)
            targets.append(target);
}

// With copy nonzero the caller keeps its targets; with 0 the section takes them over and later
// deletes them. Names are not compared, so unlike addTarget this can add a second target of the
// same name.
void VdDbRedSection::addTargets(const AcArray<VdRsTarget*>& targets, int copy)
{
    assertWriteEnabled();
    for (VdRsTarget* target : targets)
        m_targets.append(copy != 0 ? new VdRsTarget(*target) : target);
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
}

void VdDbRedSection::setTargets(const AcArray<VdRsTarget*>& targets, int copy)
{
    assertWriteEnabled();
    // The list may hold the section's own targets (as getTargets hands them out): the copies
    // are made before the old list goes, and a target the list takes over is not deleted.
    AcArray<VdRsTarget*> taken;
    for (VdRsTarget* target : targets)
        taken.append(copy != 0 ? new VdRsTarget(*target) : target);
    // With copy 0, a section holding A and B that is given B and C deletes A, keeps B and gains C.
    // With copy nonzero no held target is in the list, so all the old ones go.
    for (VdRsTarget* held : m_targets)
        if (!taken.contains(held))
            delete held;
    m_targets.setPhysicalLength(0);
    addTargets(taken, 0);
}

// A held target of the same name is replaced in its place, so the order of the list stays;
// otherwise the target goes to the end. The copy flag decides ownership as in addTargets.
void VdDbRedSection::addTarget(VdRsTarget* target, int copy)
{
    assertWriteEnabled();
    VdRsTarget* taken = copy != 0 ? new VdRsTarget(*target) : target;
    taken->setOwnerDbObject(this);
    for (VdRsTarget*& held : m_targets)
        if (held->name() == taken->name())
        {
            // Giving back a target that is already held must not delete the object that is about
            // to be stored.
            if (held != taken)
                delete held;
            held = taken;
            return;
        }
    m_targets.append(taken);
}

// Rebuilds the list from the assembly, matching old and new targets by subassembly id and key
// together. Held targets without a match are deleted, and if the assembly cannot be opened the
// list ends up empty.
void VdDbRedSection::reloadTargets()
{
    assertWriteEnabled();
    AcArray<VdRsTarget*> renewed;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            assembly->getAllTargets(renewed, this);
    }
    // A target the assembly still declares keeps what was set on it in this section.
    for (VdRsTarget* target : renewed)
        for (int i = 0; i < m_targets.length(); ++i)
        {
            VdRsTarget* held = m_targets[i];
            if (held->subassemblyId() == target->subassemblyId() && held->key() == target->key())
            {
                *target = *held;
                // Taking the matched target out of the held list keeps removeAllTargets from
                // deleting it again and lets it serve one new target only.
                delete held;
                m_targets.removeAt(i);
                break;
            }
        }
    removeAllTargets();
    m_targets = renewed;
    // The owner is set after the matching, because the assignment from a held target may have
    // overwritten it.
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(this);
}

void VdDbRedSection::removeAllTargets()
{
    for (VdRsTarget* target : m_targets)
        delete target;
    m_targets.setPhysicalLength(0);
}

template <class Test> void VdDbRedSection::removeTargetsWhere(Test test)
{
    // Runs from the end because removeAt shifts the later elements down; a forward loop would skip
    // the one after each removal.
    for (int i = m_targets.length() - 1; i >= 0; --i)
        if (test(*m_targets[i]))
        {
            delete m_targets[i];
            m_targets.removeAt(i);
        }
}

void VdDbRedSection::removeSubassembly(const AcDbObjectId& subassemblyId)
{
    assertWriteEnabled();
    auto& held = m_appliedAssembly.m_appliedSubassembliesMap;
    if (const auto found = held.find(subassemblyId); found != held.end())
    {
        // The map holds raw pointers, so the applied subassembly is deleted before its entry goes.
        delete found->second;
        held.erase(found);
    }
    removeTargetsWhere([&](const VdRsTarget& target) { return target.subassemblyId() == subassemblyId; });
}

// Drops the shift of one assembly offset together with its two targets. With digits "3" the keys
// are "O3" and "E3", compared whole and without regard to case, so "O31" stays. Only targets with
// a null subassembly id count; a subassembly's own target with such a key is kept.
void VdDbRedSection::removeAssemblyOffset(int number)
{
    const CString digits = vdutIntToStr(number, 0);
    const CString offsetKey = CString(L"O") + digits;
    const CString elevationKey = CString(L"E") + digits;
    assertWriteEnabled();
    m_appliedAssembly.removeAssemblyShiftOffsetElevation(number);
    removeTargetsWhere([&](const VdRsTarget& target) {
        return target.subassemblyId().isNull() &&
               (target.key().CompareNoCase(offsetKey) == 0 || target.key().CompareNoCase(elevationKey) == 0);
    });
}

Acad::ErrorStatus VdDbRedSection::subErase(Adesk::Boolean erasing)
{
    assertWriteEnabled();
    // Erasing needs at least one of the two switches on; unerasing is not held back by them.
    if (erasing && VdDbSection::eraseEnable() == 0 && vdobIsEraseEnabled() == 0)
        return static_cast<Acad::ErrorStatus>(1);
    // The base class goes first, so a refused erase leaves the manager's entry and the sample
    // line's link as they were.
    if (const Acad::ErrorStatus es = VdDbStyleEntity::subErase(erasing); es != Acad::eOk)
        return es;
    if (erasing)
        VdCrObjectManager().removeObject(VdCr::kObjectRedSection, objectId(),
                                         acdbHostApplicationServices()->workingDatabase());
    // The line may link another section by now (one made anew for it): that link is left
    // alone on erase, and not taken over on unerase.
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForWrite);
    // A sample line that cannot be opened for write does not undo the erase, which has already
    // succeeded.
    if (line.openStatus() != Acad::eOk)
        return Acad::eOk;
    const AcDbObjectId linked = line->redSectionId();
    if (erasing && linked == objectId())
        line->setRedSectionId(AcDbObjectId::kNull);
    else if (!erasing && (linked.isNull() || linked == objectId()))
        line->setRedSectionId(objectId());
    return Acad::eOk;
}

VdRsAppliedAssembly& VdDbRedSection::appliedAssembly()
{
    assertReadEnabled();
    return m_appliedAssembly;
}

const VdRsAppliedAssembly& VdDbRedSection::appliedAssembly() const
{
    assertReadEnabled();
    return m_appliedAssembly;
}

AcGePoint3d VdDbRedSection::originPoint() const
{
    assertReadEnabled();
    return m_origin;
}

AcGePoint2d VdDbRedSection::insertionPoint() const
{
    assertReadEnabled();
    return m_insertionPoint;
}

// Gives the box around the applied assembly's points, with offset as x and elevation as y. Without
// points it returns 0 and leaves min and max untouched.
int VdDbRedSection::getMinMax2DPoints(AcGePoint2d& min, AcGePoint2d& max) const
{
    assertReadEnabled();
    AcArray<VdRsCorridorPoint*> points;
    m_appliedAssembly.getPoints(points);
    if (points.isEmpty())
        return 0;
    // Starting from a real point keeps the origin out of the box: elevations 101 and 103 give 101
    // to 103, where a start at zero would give 0 to 103.
    AcGePoint2d low = points[0]->asPoint2d();
    AcGePoint2d high = low;
    for (const VdRsCorridorPoint* point : points)
    {
        low.x = std::min(low.x, point->offset());
        low.y = std::min(low.y, point->elevation());
        high.x = std::max(high.x, point->offset());
        high.y = std::max(high.y, point->elevation());
    }
    min = low;
    max = high;
    return 1;
}

AcGePoint2d VdDbRedSection::acadLocationPoint(VdSt::AnchorLocationType type) const
{
    AcGePoint2d low;
    AcGePoint2d high;
    if (getMinMax2DPoints(low, high) == 0)
        return {0.0, 0.0};
    const double middleX = (low.x + high.x) / 2.0;
    const double middleY = (low.y + high.y) / 2.0;
    // Types 0 to 2 lie on offset zero, at the bottom, middle and top of the box. From 3 on, each
    // group of three is one height, bottom to top, and runs from the highest offset through the
    // middle to the lowest. For a box from (-4, 100) to (10, 106), type 1 gives (0, 103), type 3
    // gives (10, 100), type 7 gives (3, 103) and type 11 gives (-4, 106).
    switch (static_cast<int>(type))
    {
    case 0:
        return {0.0, low.y};
    case 1:
        return {0.0, middleY};
    case 2:
        return {0.0, high.y};
    case 3:
        return {high.x, low.y};
    case 4:
        return {middleX, low.y};
    case 5:
        return {low.x, low.y};
    case 6:
        return {high.x, middleY};
    case 7:
        return {middleX, middleY};
    case 8:
        return {low.x, middleY};
    case 9:
        return {high.x, high.y};
    case 10:
        return {middleX, high.y};
    case 11:
        return {low.x, high.y};
    default:
        return {0.0, 0.0};
    }
}
