/*
 * Stores an assembly as a drawing object: a plan position, a corridor style set and an owned list
 * of offsets whose groups refer to subassemblies by id. The queries walk offsets, then groups,
 * then subassembly ids, and add an offset's own shift to the assembly's position. Renaming goes
 * through the object manager once the assembly has an object id. The drawing filer and the archive
 * each have their own layout, and both readers build the offsets aside and swap them in only after
 * a complete read. Offsets enter the list through appendOffset, which makes this assembly their
 * owner, and deleteOffsets frees them.
 */
#include "VdDbAssembly.h"

#include "VdCrAssemblyArchive.h"
#include "VdCrObjectManager.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "vdcrFiling.h"
#include "vdcrFunctions.h"

#include "VdStStyledFields.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "mfc/CArchive.h"
#include "rx/AcRxMembers.h"

#include <memory>
#include <vector>

VD_ACRX_DEFINE_DESC(VdDbAssembly)
VD_ACRX_DEFINE_RXINIT(VdDbAssembly, VdDbStyleEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbAssembly(); },
                      ACRX_T("VDDBASSEMBLY"), ACRX_T("VdCrObjects|Object of VdDbAssembly"))

namespace vdDbAssembly
{
// The fewest filer items of one offset in a drawing: number, position, name, flag, group count.
constexpr int kOffsetFilerItems = 5;
// The fewest archive bytes of one offset: version, number, offset, elevation, an empty 8-bit
// name, flag, group count.
constexpr unsigned kOffsetArchiveBytes = 4 + 4 + 8 + 8 + 1 + 4 + 4;

using Offsets = std::vector<std::unique_ptr<VdRsAssemblyOffset>>;
} // namespace vdDbAssembly

// A new assembly starts with one unnamed offset, number 0, with no shift from the assembly's
// position.
VdDbAssembly::VdDbAssembly()
{
    appendOffset(new VdRsAssemblyOffset(0, AcGePoint2d(0.0, 0.0), CString()));
}

// The base is default-constructed and the offset list starts empty, without the offset the default
// constructor adds; the assignment then fills everything in.
VdDbAssembly::VdDbAssembly(const VdDbAssembly& source) : VdDbStyleEntity()
{
    *this = source;
}

VdDbAssembly& VdDbAssembly::operator=(const VdDbAssembly& source)
{
    // Needed for more than speed: on self-assignment deleteOffsets would destroy the very offsets
    // the loop below copies from.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleEntity::operator=(source);
    setPropertiesFrom(&source);
    m_corridorStyleSet = source.m_corridorStyleSet;
    m_position = source.m_position;
    // The copy is deep. Each assembly deletes its own offsets, so sharing pointers with the source
    // would free them twice.
    deleteOffsets();
    for (const VdRsAssemblyOffset* offset : source.m_offsets)
        appendOffset(new VdRsAssemblyOffset(*offset));
    m_needsRecalculation = 0;
    return *this;
}

VdDbAssembly::~VdDbAssembly()
{
    deleteOffsets();
    freeGripRecords();
}

AcRxObject* VdDbAssembly::clone() const
{
    return new VdDbAssembly(*this);
}

// Deletes the offset objects and then empties the list, so no dangling pointers stay behind.
// Pointers handed out earlier by offsetAt or offsetAtNumber are invalid afterwards.
void VdDbAssembly::deleteOffsets()
{
    for (VdRsAssemblyOffset* offset : m_offsets)
        delete offset;
    m_offsets.setLogicalLength(0);
}

void VdDbAssembly::freeGripRecords() const
{
    for (GripRecord* record : m_gripAppData)
        delete record;
    m_gripAppData.setLogicalLength(0);
}

AcGePoint2d VdDbAssembly::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbAssembly::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_position = position;
}

AcDbObjectId VdDbAssembly::corridorStyleSet() const
{
    assertReadEnabled();
    return m_corridorStyleSet;
}

void VdDbAssembly::setCorridorStyleSet(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

int VdDbAssembly::offsetsCount() const
{
    assertReadEnabled();
    return m_offsets.length();
}

// Takes a list index from 0 to offsetsCount() - 1, which is not checked here. The assembly keeps
// ownership of the returned offset.
VdRsAssemblyOffset* VdDbAssembly::offsetAt(int index) const
{
    assertReadEnabled();
    return m_offsets[index];
}

// Searches by the offset's own number, which need not match its index in the list. If a number
// occurs twice the earlier offset wins; null when there is none.
VdRsAssemblyOffset* VdDbAssembly::offsetAtNumber(int number) const
{
    assertReadEnabled();
    for (VdRsAssemblyOffset* offset : m_offsets)
        if (offset->assemblyOffsetNumber() == number)
            return offset;
    return nullptr;
}

// An unknown number falls back to the assembly's own position. With the assembly at (10, 5) and an
// offset of 3 with elevation -1, the result is (13, 4).
AcGePoint2d VdDbAssembly::assemblyOffsetPosition(int number) const
{
    const VdRsAssemblyOffset* offset = offsetAtNumber(number);
    if (offset == nullptr)
        return m_position;
    return {m_position.x + offset->offset(), m_position.y + offset->elevation()};
}

// Takes ownership: the offset must come from new and must not be deleted by the caller, since
// deleteOffsets does that.
void VdDbAssembly::appendOffset(VdRsAssemblyOffset* offset)
{
    offset->setOwnerDbObject(this);
    m_offsets.append(offset);
}

// Returns an offset number, not an index. The comparison is strict, so of equally near offsets the
// first in the list wins; with no offsets the answer is 0.
int VdDbAssembly::numberOfClosestAssemblyOffsetTo(const AcGePoint2d& point) const
{
    assertReadEnabled();
    double best = 1e20;
    int number = 0;
    for (const VdRsAssemblyOffset* offset : m_offsets)
    {
        const AcGePoint2d at(m_position.x + offset->offset(), m_position.y + offset->elevation());
        const double distance = at.distanceTo(point);
        if (distance < best)
        {
            best = distance;
            number = static_cast<int>(offset->assemblyOffsetNumber());
        }
    }
    return number;
}

// Replaces the array's contents with the ids in order of offset, group and place in the group. An
// id listed twice appears twice.
void VdDbAssembly::getAllSubassemblies(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids.setLogicalLength(0);
    for (const VdRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g)
        {
            const VdRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
                ids.append(group->subassemblyIdAt(i));
        }
}

// Key and value are both the id's old-style integer, so the map serves as a set: repeated ids
// collapse and the list order is lost.
void VdDbAssembly::getAllSubassemblies(std::map<Adesk::Int64, Adesk::Int64>& set) const
{
    AcDbObjectIdArray ids;
    getAllSubassemblies(ids);
    set.clear();
    for (const AcDbObjectId& id : ids)
        set[id.asOldId()] = id.asOldId();
}

// Finds the first place of the id and gives its three indices. When the id is not found the output
// arguments keep their earlier values.
bool VdDbAssembly::findMember(const AcDbObjectId& id, int& offsetIndex, int& groupIndex, int& position) const
{
    for (int o = 0; o < m_offsets.length(); ++o)
        for (int g = 0; g < m_offsets[o]->numGroups(); ++g)
        {
            const VdRsAssemblyGroup* group = m_offsets[o]->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
                if (group->subassemblyIdAt(i) == id)
                {
                    offsetIndex = o;
                    groupIndex = g;
                    position = i;
                    return true;
                }
        }
    return false;
}

// Before the assembly has an object id the name is simply set. After that the manager is asked
// first, and when it reports the name as existing the method returns with the old name kept,
// without telling the caller.
void VdDbAssembly::setName(const CString& name)
{
    assertWriteEnabled();
    CString work = name;
    if (!objectId().isNull())
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        const CString current = VdDbStyleEntity::name();
        // The name it bears already stays, also in other letter case (the tree keys names
        // without case, so no other assembly bears it): renaming an assembly to its own name
        // gives it no suffix.
        if (work.CompareNoCase(current) != 0)
        {
            VdCrObjectManager manager;
            if (manager.isObjectExist(VdCr::kObjectAssembly, work, 1) != 0)
                return;
            // A rename answering 0 is followed by adding the name with this object's id, which
            // covers an assembly the manager could not rename.
            if (manager.renameObject(VdCr::kObjectAssembly, current, work, db) == 0)
                manager.addObject(VdCr::kObjectAssembly, work, objectId(), db);
        }
    }
    // The first offset carries the assembly's name, so both change together.
    VdDbStyleEntity::setName(work);
    if (!m_offsets.isEmpty())
        m_offsets[0]->setName(work);
}

// Bypasses the object manager and, unlike setName, leaves the first offset's name as it was.
void VdDbAssembly::setNameWithoutCheck(const CString& name)
{
    VdDbStyleEntity::setName(name);
}

// The order of the writes is the record layout and must match dwgInFields item by item. Single
// writes are not checked; the filer's status at the end reports a failure.
Acad::ErrorStatus VdDbAssembly::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_corridorStyleSet);
    filer->writeHardPointerId(styleId());
    filer->writePoint2d(m_position);
    filer->writeInt32(m_offsets.length());
    for (const VdRsAssemblyOffset* offset : m_offsets)
        offset->dwgOutFields(filer);
    return filer->filerStatus();
}

// Versions 0 to 2 share one layout. The record is read into locals and taken only when read
// whole; a refused read leaves the styled part to the host, which puts the object back.
Acad::ErrorStatus VdDbAssembly::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this code is not parsed; this status makes the host keep the object as a
    // proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    AcDbHardPointerId styleSet;
    AcDbHardPointerId style;
    AcGePoint2d position;
    filer->readHardPointerId(&styleSet);
    filer->readHardPointerId(&style);
    filer->readPoint2d(&position);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, vdDbAssembly::kOffsetFilerItems); es != Acad::eOk)
        return es;
    // Held by unique_ptr, so an early return frees the offsets already read; release() later
    // passes them to the list.
    vdDbAssembly::Offsets offsets;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto offset = std::make_unique<VdRsAssemblyOffset>();
        offset->setOwnerDbObject(this);
        if (const Acad::ErrorStatus es = offset->dwgInFields(filer); es != Acad::eOk)
            return es;
        offsets.push_back(std::move(offset));
    }
    // The reads of the ids and the position were not checked one by one, so this status decides
    // before any of them is taken.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_corridorStyleSet = styleSet;
    setStyleId(style);
    m_position = position;
    deleteOffsets();
    for (auto& offset : offsets)
        appendOffset(offset.release());
    return Acad::eOk;
}

// One method for both directions; returns 1 when done and 0 when a version is refused on loading.
// The style and the corridor style set are not part of the archive, so loading leaves them as they
// are.
int VdDbAssembly::serialize(CArchive& ar)
{
    VdStStyledFields& fields = styledFields();
    if (ar.IsStoring())
    {
        assertReadEnabled();
        ar << static_cast<int>(kCurrentVersionNumber) << fields.m_name << fields.m_description;
        VdCrAssemblyArchive::storeDate(ar, fields.m_createdDate, VdCrAssemblyArchive::kYearDayMonth);
        VdCrAssemblyArchive::storeDate(ar, fields.m_modifiedDate, VdCrAssemblyArchive::kYearDayMonth);
        ar << fields.m_createdName << fields.m_modifiedName << m_position.x << m_position.y << m_offsets.length();
        for (VdRsAssemblyOffset* offset : m_offsets)
            offset->serialize(ar);
        return 1;
    }
    assertWriteEnabled();
    UINT version = 0;
    ar >> version;
    if (version > kCurrentVersionNumber)
        return 0;
    // Everything is read first and taken at the end: a newer nested record or a stream that
    // ends early leaves the assembly as it was.
    CString name;
    CString description;
    AcDbDate created = fields.m_createdDate;
    AcDbDate modified = fields.m_modifiedDate;
    CString createdName;
    CString modifiedName;
    double x = 0.0;
    double y = 0.0;
    int count = 0;
    name = VdCrAssemblyArchive::loadName(ar);
    ar >> description;
    VdCrAssemblyArchive::loadDate(ar, created, VdCrAssemblyArchive::kYearDayMonth);
    VdCrAssemblyArchive::loadDate(ar, modified, VdCrAssemblyArchive::kYearDayMonth);
    ar >> createdName >> modifiedName >> x >> y >> count;
    // An offset takes at least 33 bytes, so a count of 3 needs 99 or more.
    VdCrAssemblyArchive::checkCount(ar, count, vdDbAssembly::kOffsetArchiveBytes);
    vdDbAssembly::Offsets offsets;
    for (int i = 0; i < count; ++i)
    {
        auto offset = std::make_unique<VdRsAssemblyOffset>();
        if (offset->serialize(ar) == 0)
            return 0;
        offsets.push_back(std::move(offset));
    }
    // Goes through the manager's check, so a name reported as existing leaves the old one while
    // the rest is still taken. The loaded offsets keep the names they were read with, as they join
    // the list only afterwards.
    setName(name);
    setDescription(description);
    fields.m_createdDate = created;
    fields.m_modifiedDate = modified;
    fields.m_createdName = createdName;
    fields.m_modifiedName = modifiedName;
    m_position.set(x, y);
    deleteOffsets();
    for (auto& offset : offsets)
        appendOffset(offset.release());
    return 1;
}
