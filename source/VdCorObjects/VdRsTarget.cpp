// The target record: its fields, object list, codes and surface entries, copies, comparison
// and drawing filing. The evaluation is in VdRsTargetCalculate.cpp, the geometry points in
// VdRsTargetGeometry.cpp.

#include "VdRsTarget.h"

#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObject.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// A count (UInt32) of entries of itemsPerEntry filer items each, refused when the filer cannot
// hold them: the filer's status then becomes eFilerError, which is answered.
Acad::ErrorStatus readEntryCount(AcDbDwgFiler* filer, Adesk::UInt32& count, int itemsPerEntry)
{
    // The shared guard in front of the list loops in this file's readers.
    if (const Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk)
        return es;
    // The count comes from the stream, so it is checked before a loop relies on it: 3 entries of 2
    // items each need 6 items still to be there.
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        // Setting the status as well as answering it lets a caller that looks only at the filer
        // see the refusal.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

// Whether every element of `a` occurs in `b` and both are as long.
template <class Element>
bool holdsSameElements(const AcArray<Element>& a, const AcArray<Element>& b)
{
    // The search below goes one way, from a to b. Without the length test, a list holding A would
    // match one holding A and B.
    if (a.length() != b.length())
        return false;
    return std::all_of(a.begin(), a.end(),
                       [&b](const Element& element) { return std::find(b.begin(), b.end(), element) != b.end(); });
}
} // namespace

VdRsTarget::VdRsTarget() = default;

VdRsTarget::VdRsTarget(const CString& name, const CString& description, TargetType type, const CString& key)
    : m_name(name), m_description(description), m_key(key), m_type(type)
{
}

// The base copy takes over the owner, unlike copyFrom. The close() inside copyFields finds nothing
// to do here, since the member initialisers have already set the open list empty and m_open to 0.
VdRsTarget::VdRsTarget(const VdRsTarget& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsTarget& VdRsTarget::operator=(const VdRsTarget& source)
{
    // Without this test, assigning a target to itself would close the objects it holds open.
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    copyFields(source);
    return *this;
}

VdRsTarget::~VdRsTarget()
{
    // Objects left open for read would keep others from opening them for write after the target is
    // gone.
    close();
}

void VdRsTarget::copyFrom(const VdRsTarget& source)
{
    if (this != &source)
        copyFields(source);
}

// Shared by the copy constructor, operator= and copyFrom; the owner is left to the callers.
// m_openObjects and m_open are not copied, because two targets would then both close the same
// pointers. A new field has to be added here to survive a copy.
void VdRsTarget::copyFields(const VdRsTarget& source)
{
    // What is open belongs to the old id list, so it is closed before that list is replaced.
    close();
    m_name = source.m_name;
    m_description = source.m_description;
    m_key = source.m_key;
    m_type = source.m_type;
    m_selectionType = source.m_selectionType;
    m_subassemblyId = source.m_subassemblyId;
    m_objectIds = source.m_objectIds;
    m_sampleLineId = source.m_sampleLineId;
    m_codes = source.m_codes;
    m_surfaces = source.m_surfaces;
    // Flag, value and terrain line travel together, so a copy of a calculated target answers its
    // getters without a new calculation.
    m_calculated = source.m_calculated;
    m_value = source.m_value;
    m_surfaceLine = source.m_surfaceLine;
}

// Changes these three fields under a single write check; the key, the selection type and the id
// list stay as they are.
void VdRsTarget::set(const CString& name, const CString& description, TargetType type)
{
    assertWriteEnabled();
    m_name = name;
    m_description = description;
    m_type = type;
}

CString VdRsTarget::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsTarget::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

CString VdRsTarget::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsTarget::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

CString VdRsTarget::key() const
{
    assertReadEnabled();
    return m_key;
}

void VdRsTarget::setKey(const CString& key)
{
    m_key = key;
}

VdRsTarget::TargetType VdRsTarget::type() const
{
    assertReadEnabled();
    return m_type;
}

void VdRsTarget::setType(TargetType type)
{
    assertWriteEnabled();
    m_type = type;
}

VdRsTarget::TargetSelectionType VdRsTarget::selectionType() const
{
    assertReadEnabled();
    return m_selectionType;
}

void VdRsTarget::setSelectionType(TargetSelectionType type)
{
    assertWriteEnabled();
    m_selectionType = type;
}

AcDbObjectId VdRsTarget::subassemblyId() const
{
    assertReadEnabled();
    return m_subassemblyId;
}

void VdRsTarget::setSubassemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_subassemblyId = id;
}

int VdRsTarget::offsetNumber() const
{
    assertReadEnabled();
    int number = -1;
    // A key needs a first character and at least one more: "E" alone gives -1, "O12" gives 12. The
    // first character itself is not looked at, so callers tell "O" from "E" by the key or the
    // type.
    if (m_key.GetLength() < 2 || vdutStrToInt(m_key.Mid(1), number) == 0)
        return -1;
    return number;
}

// --- Objects ---------------------------------------------------------------------------------

int VdRsTarget::addObjectId(const AcDbObjectId& id)
{
    // A linear search keeps the list free of duplicates. With ids a and b listed, adding b answers
    // 1 and changes nothing, while adding c appends it and answers 2.
    assertWriteEnabled();
    for (int i = 0; i < m_objectIds.length(); ++i)
        if (m_objectIds[i] == id)
            return i;
    m_objectIds.append(id);
    return m_objectIds.length() - 1;
}

int VdRsTarget::objectIdCount() const
{
    assertReadEnabled();
    return m_objectIds.length();
}

AcDbObjectId VdRsTarget::objectIdAt(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_objectIds.length())
        return AcDbObjectId::kNull;
    return m_objectIds[index];
}

// Only the id list changes; objects already opened stay in m_openObjects until close().
void VdRsTarget::removeObjectId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    for (int i = 0; i < m_objectIds.length(); ++i)
        if (m_objectIds[i] == id)
        {
            // Later ids move down by one, so indexes kept by callers are stale after this.
            // Returning at once also avoids going on with a shifted index.
            m_objectIds.removeAt(i);
            return;
        }
}

void VdRsTarget::removeObjectIdAt(int index)
{
    assertWriteEnabled();
    if (index >= 0 && index < m_objectIds.length())
        m_objectIds.removeAt(index);
}

void VdRsTarget::setObjectIdArray(const AcDbObjectIdArray& ids)
{
    assertWriteEnabled();
    // Replaces the whole list as given; the search for duplicates is made in addObjectId, not
    // here.
    m_objectIds = ids;
}

void VdRsTarget::getObjectIdArray(AcDbObjectIdArray& ids) const
{
    assertReadEnabled();
    ids = m_objectIds;
}

int VdRsTarget::openObjectsCount() const
{
    return objectIdCount();
}

void VdRsTarget::setSampleLineId(const AcDbObjectId& id)
{
    // Copies carry this id along, but dwgInFields does not touch it, so it has to be set again for
    // a target read into a new object.
    m_sampleLineId = id;
}

// --- Codes and surfaces ----------------------------------------------------------------------

void VdRsTarget::setSurfaceNamesArray(const AcArray<VdTargetSurface>& surfaces)
{
    assertWriteEnabled();
    m_surfaces = surfaces;
}

void VdRsTarget::getSurfaceNamesArray(AcArray<VdTargetSurface>& surfaces) const
{
    assertReadEnabled();
    surfaces = m_surfaces;
}

void VdRsTarget::addCode(const CString& code)
{
    assertWriteEnabled();
    m_codes.append(code);
}

void VdRsTarget::setCodesArray(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes = codes;
}

void VdRsTarget::getCodesArray(AcArray<CString>& codes) const
{
    assertReadEnabled();
    codes = m_codes;
}

void VdRsTarget::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.setLogicalLength(0);
    m_surfaces.setLogicalLength(0);
}

// Two targets with no codes and no surface entries are equal, whatever their names, types or
// objects. Both sides are checked for read access because both lists are read directly.
bool VdRsTarget::isEqualTo(const VdRsTarget& other) const
{
    assertReadEnabled();
    other.assertReadEnabled();
    return holdsSameElements(m_codes, other.m_codes) && holdsSameElements(m_surfaces, other.m_surfaces);
}

// --- Result ----------------------------------------------------------------------------------

int VdRsTarget::isCalculated() const
{
    assertReadEnabled();
    return m_calculated;
}

int VdRsTarget::getOffset(double& offset) const
{
    assertReadEnabled();
    // Without a result the caller's variable keeps what it held, so the answered flag has to be
    // tested before the number is used.
    if (m_calculated != 0)
        offset = m_value;
    return m_calculated;
}

int VdRsTarget::getElevation(double& elevation) const
{
    // Offset and height share the one field m_value; the target's type tells which of the two it
    // is.
    return getOffset(elevation);
}

int VdRsTarget::getSurfacePoly(AcGePolyline2d& line) const
{
    assertReadEnabled();
    if (m_calculated != 0)
        line = m_surfaceLine;
    return m_calculated;
}

void VdRsTarget::setCalculatedOffsetElevation(double value)
{
    assertWriteEnabled();
    // One flag covers both the number and the terrain line. Setting it here for a surface target
    // would make getSurfacePoly hand out a line that was not calculated.
    if (m_type == kTargetSurface)
        return;
    m_value = value;
    m_calculated = 1;
}

void VdRsTarget::setSurfacePoly(const AcGePolyline2d& line)
{
    assertWriteEnabled();
    m_surfaceLine = line;
    m_calculated = 1;
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus VdRsTarget::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order of the writes is the record's format and must match dwgInFields item for item. The
    // result, the sample line and the open objects are not written, so a target read back has to
    // be calculated again.
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeString(m_key);
    filer->writeInt32(m_type);
    filer->writeInt32(m_selectionType);
    filer->writeHardPointerId(m_subassemblyId);
    // Each list is preceded by its length, which the reader needs both to bound its loop and to
    // find the start of the next list.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_objectIds.length()));
    for (const AcDbObjectId& id : m_objectIds)
        filer->writeHardPointerId(id);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_codes.length()));
    for (const CString& code : m_codes)
        filer->writeString(code);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_surfaces.length()));
    for (const VdTargetSurface& surface : m_surfaces)
    {
        filer->writeString(surface.name);
        filer->writeUInt32(static_cast<Adesk::UInt32>(surface.fromSurface));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsTarget::dwgInFields(AcDbDwgFiler* filer)
{
    // Everything is read into locals first and the members are assigned only after the last status
    // check, so an early return leaves the target untouched, its open objects included.
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    const CString name = vdstReadString(filer);
    const CString description = vdstReadString(filer);
    const CString key = vdstReadString(filer);
    Adesk::Int32 type = kTargetNone;
    Adesk::Int32 selection = kSelectNearest;
    filer->readInt32(&type);
    filer->readInt32(&selection);
    AcDbHardPointerId subassembly;
    filer->readHardPointerId(&subassembly);
    // Checked before the first count is read, so that a failed read above is not followed by a
    // list.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    Adesk::UInt32 count = 0;
    if (const Acad::ErrorStatus es = readEntryCount(filer, count, 1); es != Acad::eOk)
        return es;
    AcDbObjectIdArray ids;
    // The status test in the loop ends it at the first failed read instead of appending empty ids
    // up to the count.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        ids.append(id);
    }
    if (const Acad::ErrorStatus es = readEntryCount(filer, count, 1); es != Acad::eOk)
        return es;
    AcArray<CString> codes;
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        codes.append(vdstReadString(filer));
    // Also catches a code loop that stopped early, before the version decides how the rest is
    // read.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;

    AcArray<VdTargetSurface> surfaces;
    // A version 0 record ends after its codes; reading a count here would take items that belong
    // to whatever follows it in the drawing.
    if (version >= 1)
    {
        // Two items an entry, the name and its flag.
        if (const Acad::ErrorStatus es = readEntryCount(filer, count, 2); es != Acad::eOk)
            return es;
        for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            VdTargetSurface surface;
            surface.name = vdstReadString(filer);
            Adesk::UInt32 flag = 0;
            filer->readUInt32(&flag);
            surface.fromSurface = static_cast<int>(flag);
            surfaces.append(surface);
        }
        if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
            return es;
    }
    else if (type == kTargetSurface)
    {
        // Version 0 kept the names of a surface target's cross-section sources in its codes.
        for (const CString& code : codes)
            surfaces.append(VdTargetSurface{code, 0});
    }

    // From here on nothing can refuse the record. The open objects came from the old ids and are
    // closed before those are replaced.
    close();
    m_name = name;
    m_description = description;
    m_key = key;
    m_type = static_cast<TargetType>(type);
    m_selectionType = static_cast<TargetSelectionType>(selection);
    m_subassemblyId = subassembly;
    m_objectIds = ids;
    m_codes = codes;
    // A version 0 record of another type, such as an offset target, says nothing about surfaces,
    // so the entries already held stay. For a version 0 surface target with codes A and B, the
    // list becomes A and B, each with flag 0.
    if (version >= 1 || type == kTargetSurface)
        m_surfaces = surfaces;
    // The old value and terrain line stay in memory, but the getters hand them out only while this
    // flag is set.
    m_calculated = 0;
    return Acad::eOk;
}

Acad::ErrorStatus VdRsTarget::readTargets(AcDbDwgFiler* filer, AcDbObject* owner,
                                          std::vector<std::unique_ptr<VdRsTarget>>& targets)
{
    targets.clear();
    Adesk::UInt32 count = 0;
    // The guard uses the smallest possible record, one with empty lists: a count of 4 needs at
    // least 36 items. Longer records are caught by the guards inside dwgInFields.
    if (const Acad::ErrorStatus es = readEntryCount(filer, count, kFewestFilerItems); es != Acad::eOk)
        return es;
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        auto target = std::make_unique<VdRsTarget>();
        // The owner must be set first, because dwgInFields starts with a write check.
        target->setOwnerDbObject(owner);
        if (const Acad::ErrorStatus es = target->dwgInFields(filer); es != Acad::eOk)
            return es;
        // Added only after a complete read, so the list holds no half-read target. After a failure
        // it still holds those read before, and the refused one is freed with its unique_ptr.
        targets.push_back(std::move(target));
    }
    return Acad::eOk;
}
