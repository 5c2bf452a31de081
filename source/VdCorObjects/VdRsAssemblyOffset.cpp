/*
 * Describes a numbered, named base point and owns a list of groups through raw pointers. The owner
 * object is handed down to the groups whenever it is set, a group is added or the offset is
 * copied, because each group checks its open state through its own owner. Both loaders collect new
 * groups in a vector of unique_ptr and replace the old ones only when every group has been read.
 * Until that point an early return or an exception frees the new groups and leaves the fields
 * alone.
 */
#include "VdRsAssemblyOffset.h"

#include "VdRsAssemblyGroup.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"

#include <memory>
#include <vector>

namespace vdRsAssemblyOffset
{
// Groups read but not yet taken: deleted unless released.
using Groups = std::vector<std::unique_ptr<VdRsAssemblyGroup>>;
} // namespace vdRsAssemblyOffset

VdRsAssemblyOffset::VdRsAssemblyOffset() = default;

VdRsAssemblyOffset::VdRsAssemblyOffset(long number, const AcGePoint2d& offsetElevation, const CString& name)
    : m_number(number), m_offsetElevation(offsetElevation), m_name(name)
{
}

VdRsAssemblyOffset::VdRsAssemblyOffset(const VdRsAssemblyOffset& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsAssemblyOffset& VdRsAssemblyOffset::operator=(const VdRsAssemblyOffset& source)
{
    // The guard matters beyond speed: copyFields deletes this offset's groups before it walks the
    // source's, so on self-assignment it would destroy what it is about to copy.
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsAssemblyOffset::~VdRsAssemblyOffset()
{
    deleteGroups();
}

void VdRsAssemblyOffset::deleteGroups()
{
    for (VdRsAssemblyGroup* group : m_groups)
        delete group;
    // Emptying the list after the deletes leaves no dangling pointers, so copyFields and the
    // loaders can append to it straight away.
    m_groups.removeAll();
}

// Both callers copy the base part first, so ownerDbObject() is already settled when the groups are
// given it. Groups are copied deeply, since two offsets sharing a pointer would both delete it.
void VdRsAssemblyOffset::copyFields(const VdRsAssemblyOffset& source)
{
    m_name = source.m_name;
    m_number = source.m_number;
    m_offsetElevation = source.m_offsetElevation;
    m_redefined = source.m_redefined;
    deleteGroups();
    for (const VdRsAssemblyGroup* group : source.m_groups)
    {
        auto* copy = new VdRsAssemblyGroup(*group);
        copy->setOwnerDbObject(ownerDbObject());
        m_groups.append(copy);
    }
}

long VdRsAssemblyOffset::assemblyOffsetNumber() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsAssemblyOffset::setAssemblyOffsetNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

CString VdRsAssemblyOffset::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsAssemblyOffset::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

double VdRsAssemblyOffset::offset() const
{
    assertReadEnabled();
    return m_offsetElevation.x;
}

double VdRsAssemblyOffset::elevation() const
{
    assertReadEnabled();
    return m_offsetElevation.y;
}

AcGePoint2d VdRsAssemblyOffset::offsetElevation() const
{
    assertReadEnabled();
    return m_offsetElevation;
}

void VdRsAssemblyOffset::setOffsetElevation(double offset, double elevation)
{
    assertWriteEnabled();
    m_offsetElevation.set(offset, elevation);
}

void VdRsAssemblyOffset::setOffsetElevation(const AcGePoint2d& offsetElevation)
{
    assertWriteEnabled();
    m_offsetElevation = offsetElevation;
}

int VdRsAssemblyOffset::numGroups() const
{
    assertReadEnabled();
    return m_groups.length();
}

VdRsAssemblyGroup* VdRsAssemblyOffset::groupAt(int index) const
{
    assertReadEnabled();
    return m_groups[index];
}

// From here on the offset deletes the group, so it must be non-null, made with new, and not held
// by another offset.
void VdRsAssemblyOffset::addGroup(VdRsAssemblyGroup* group)
{
    assertWriteEnabled();
    group->setOwnerDbObject(ownerDbObject());
    m_groups.append(group);
}

void VdRsAssemblyOffset::removeGroupAt(int index)
{
    assertWriteEnabled();
    // The delete comes first because the list slot holds the pointer. Pointers to this group
    // obtained earlier from groupAt are invalid afterwards.
    delete m_groups[index];
    m_groups.removeAt(index);
}

int VdRsAssemblyOffset::isGroupExists(const CString& name) const
{
    assertReadEnabled();
    for (const VdRsAssemblyGroup* group : m_groups)
    {
        if (group->name().Compare(name) == 0)
            return 1;
    }
    return 0;
}

int VdRsAssemblyOffset::isRedifined() const
{
    assertReadEnabled();
    return m_redefined;
}

void VdRsAssemblyOffset::setRedifined(int redefined)
{
    assertWriteEnabled();
    m_redefined = redefined;
}

// Groups keep their own owner pointer, so changing only the base part would leave them checking
// against the previous object.
void VdRsAssemblyOffset::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsAssemblyGroup* group : m_groups)
        group->setOwnerDbObject(owner);
}

Acad::ErrorStatus VdRsAssemblyOffset::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
    filer->writePoint2d(m_offsetElevation);
    filer->writeString(m_name);
    // Only zero or nonzero survives a drawing: a flag of 2 comes back as 1. The archive keeps the
    // integer as it is.
    filer->writeBoolean(m_redefined != 0);
    filer->writeInt32(m_groups.length());
    // Each group answers the status of this same filer, so it is asked once, after the last group.
    for (const VdRsAssemblyGroup* group : m_groups)
        group->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsAssemblyOffset::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::Int32 number = 0;
    AcGePoint2d offsetElevation;
    filer->readInt32(&number);
    filer->readPoint2d(&offsetElevation);
    const CString name = vdstReadString(filer);
    Adesk::Boolean redefined = false;
    filer->readBoolean(&redefined);
    Adesk::Int32 count = 0;
    // The count is checked against the fewest items a group can occupy, before any group is
    // allocated.
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, VdRsAssemblyGroup::kFilerItems); es != Acad::eOk)
        return es;
    vdRsAssemblyOffset::Groups groups;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto group = std::make_unique<VdRsAssemblyGroup>();
        // The owner has to be set before the read, since the group's dwgInFields asserts that it
        // is open for write.
        group->setOwnerDbObject(ownerDbObject());
        if (const Acad::ErrorStatus es = group->dwgInFields(filer); es != Acad::eOk)
            return es;
        groups.push_back(std::move(group));
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_number = number;
    m_offsetElevation = offsetElevation;
    m_name = name;
    m_redefined = redefined ? 1 : 0;
    // Nothing can refuse the read any more, so the old groups go now. release() passes each new
    // group from the vector to m_groups, leaving a single owner.
    deleteGroups();
    for (auto& group : groups)
        m_groups.append(group.release());
    return Acad::eOk;
}

int VdRsAssemblyOffset::serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<UINT>(kCurrentVersionNumber) << static_cast<int>(m_number) << m_offsetElevation.x
           << m_offsetElevation.y << m_name << m_redefined << m_groups.length();
        // The groups follow the count directly, each with its own version number, so a group's
        // format can change without changing the offset's.
        for (VdRsAssemblyGroup* group : m_groups)
            group->serialize(ar);
        return 1;
    }
    UINT version = 0;
    ar >> version;
    if (version > kCurrentVersionNumber)
        return 0;
    int number = 0;
    double offset = 0.0;
    double elevation = 0.0;
    CString name;
    int redefined = 0;
    int count = 0;
    ar >> number >> offset >> elevation >> name >> redefined >> count;
    // A group takes at least 4 + 1 + 4 + 4 = 13 bytes. With 40 bytes left, 40 / 13 gives 3, so a
    // count of 4 throws.
    if (count < 0 || static_cast<ULONGLONG>(count) > ar.BytesRemaining() / VdRsAssemblyGroup::kMinArchiveBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    vdRsAssemblyOffset::Groups groups;
    for (int i = 0; i < count; ++i)
    {
        auto group = std::make_unique<VdRsAssemblyGroup>();
        // A group that answers 0 has consumed only its version, leaving the archive in the middle
        // of a record. The caller cannot go on reading after a 0.
        if (group->serialize(ar) == 0)
            return 0;
        groups.push_back(std::move(group));
    }
    m_number = number;
    m_offsetElevation.set(offset, elevation);
    m_name = name;
    m_redefined = redefined;
    deleteGroups();
    // Unlike the drawing read, no owner is set on these groups here; a later setOwnerDbObject on
    // the offset reaches them.
    for (auto& group : groups)
        m_groups.append(group.release());
    return 1;
}
