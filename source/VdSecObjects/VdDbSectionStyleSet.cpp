/*
 * Stores style entries by code for three families: points, surfaces and volumes. Each family has
 * two fixed entries held as members, one for the default and one for no code, and a list of
 * heap-allocated entries that the set owns. The set usually lives inside another object, so access
 * checks and entry ownership go to that owner, or to the set itself when it has none. Reading
 * collects the families in local copies and replaces the members only after the complete record
 * has been read.
 */
#include "VdDbSectionStyleSet.h"

#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbSectionStyleSet)
VD_ACRX_DEFINE_RXINIT(VdDbSectionStyleSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbSectionStyleSet(); }, ACRX_T("VDDBSECTIONSTYLESET"),
                      L"VdSecObjects|Product Desc:\tСтиль точек сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbSectionStyleSet
{
// These texts mark the fixed entries. They are not part of the code lists, so surfaceAt does not
// search them.
const wchar_t* const kCodeDefault = L"<ПО УМОЛЧАНИЮ>";
const wchar_t* const kCodeNoCodes = L"<БЕЗ КОДА>";
} // namespace vdDbSectionStyleSet

VdDbSectionStyleSet::VdDbSectionStyleSet() : VdDbSectionStyleSet(true)
{
}

// The flag affects only the code texts of the six fixed entries. The copy constructor passes false
// because its assignment overwrites them at once.
VdDbSectionStyleSet::VdDbSectionStyleSet(bool withCodes)
    : m_pointCodeDefault(this, withCodes ? vdDbSectionStyleSet::kCodeDefault : L""),
      m_pointCodeNoCodes(this, withCodes ? vdDbSectionStyleSet::kCodeNoCodes : L""),
      m_surfaceCodeDefault(this, withCodes ? vdDbSectionStyleSet::kCodeDefault : L""),
      m_surfaceCodeNoCodes(this, withCodes ? vdDbSectionStyleSet::kCodeNoCodes : L""),
      m_volumeCodeDefault(this, withCodes ? vdDbSectionStyleSet::kCodeDefault : L""),
      m_volumeCodeNoCodes(this, withCodes ? vdDbSectionStyleSet::kCodeNoCodes : L"")
{
}

VdDbSectionStyleSet::VdDbSectionStyleSet(const VdDbSectionStyleSet& source) : VdDbSectionStyleSet(false)
{
    *this = source;
}

// Only the listed entries need freeing; the six fixed ones are members and go with the set.
VdDbSectionStyleSet::~VdDbSectionStyleSet()
{
    removeAll(m_pointCodes);
    removeAll(m_surfaceCodes);
    removeAll(m_volumeCodes);
}

VdDbSectionStyleSet& VdDbSectionStyleSet::operator=(const VdDbSectionStyleSet& source)
{
    assertWriteEnabled();
    // Emptying the lists first would delete the very entries to be copied.
    if (this == &source)
        return *this;
    VdDbLabelSet::operator=(source);
    // This is the target's owner, not the source's. A set copied from one section to another must
    // leave its entries tied to the section it now belongs to.
    AcDbObject* owner = ownerDbObject();
    const auto copyFixed = [owner](VdRsSectionStyleSetCode& target, const VdRsSectionStyleSetCode& from) {
        target = from;
        // Assigning an entry may carry over the owner of the source entry, so the right one is put
        // back each time.
        target.setOwnerDbObject(owner);
    };
    copyFixed(m_pointCodeDefault, source.m_pointCodeDefault);
    copyFixed(m_pointCodeNoCodes, source.m_pointCodeNoCodes);
    copyFixed(m_surfaceCodeDefault, source.m_surfaceCodeDefault);
    copyFixed(m_surfaceCodeNoCodes, source.m_surfaceCodeNoCodes);
    copyFixed(m_volumeCodeDefault, source.m_volumeCodeDefault);
    copyFixed(m_volumeCodeNoCodes, source.m_volumeCodeNoCodes);
    // Makes a deep copy. Sharing the pointers would let two sets delete the same entries.
    const auto copyList = [owner](CodeList& target, const CodeList& from) {
        removeAll(target);
        for (const VdRsSectionStyleSetCode* entry : from)
        {
            auto* copy = new VdRsSectionStyleSetCode(*entry);
            copy->setOwnerDbObject(owner);
            target.append(copy);
        }
    };
    copyList(m_pointCodes, source.m_pointCodes);
    copyList(m_surfaceCodes, source.m_surfaceCodes);
    copyList(m_volumeCodes, source.m_volumeCodes);
    m_optionFlag = source.m_optionFlag;
    m_optionValue = source.m_optionValue;
    return *this;
}

AcRxObject* VdDbSectionStyleSet::clone() const
{
    assertReadEnabled();
    return new VdDbSectionStyleSet(*this);
}

Acad::ErrorStatus VdDbSectionStyleSet::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    // A source of another class gives null here, so the set stays unchanged while eOk is returned.
    if (const VdDbSectionStyleSet* source = VdDbSectionStyleSet::cast(other); source != nullptr)
        *this = *source;
    return Acad::eOk;
}

void VdDbSectionStyleSet::assertReadEnabled() const
{
    // Tests the owner's open state, so an embedded set is readable when its containing object is.
    // The qualified name selects the check of AcDbObject itself, so a set that is its own owner
    // does not come back into this method.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbSectionStyleSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    // The undo and modified flags act on the owner as well, since an embedded set is saved as part
    // of the owner's record.
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbSectionStyleSet::setOwnerDbObject(AcDbObject* owner)
{
    // The member must be set first, because ownerDbObject() on the next line depends on it.
    // Passing null makes the set its own owner again, and the entries then belong to the set.
    m_pOwner = owner;
    AcDbObject* entryOwner = ownerDbObject();
    // Fixed and listed entries are all updated, since each one holds its own owner pointer.
    for (VdRsSectionStyleSetCode* entry : {&m_pointCodeDefault, &m_pointCodeNoCodes, &m_surfaceCodeDefault,
                                           &m_surfaceCodeNoCodes, &m_volumeCodeDefault, &m_volumeCodeNoCodes})
        entry->setOwnerDbObject(entryOwner);
    for (CodeList* list : {&m_pointCodes, &m_surfaceCodes, &m_volumeCodes})
        for (VdRsSectionStyleSetCode* entry : *list)
            entry->setOwnerDbObject(entryOwner);
}

AcDbObject* VdDbSectionStyleSet::ownerDbObject() const
{
    // A set without an owner answers with itself, so callers never get null. The cast is needed
    // because the method is const but an owner is handed out as non-const.
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbSectionStyleSet*>(this);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::surfaceAt(const CString& name) const
{
    assertReadEnabled();
    // Searches in list order and returns the first match; with duplicate codes the later entries
    // are never found.
    for (VdRsSectionStyleSetCode* entry : m_surfaceCodes)
        if (isStringEqual(entry->m_code, name, 1) != 0)
            return entry;
    // Null means that no listed entry has this code. The fixed entries are not offered as a
    // fallback, so that choice is left to the caller.
    return nullptr;
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::surfaceCodeNoCodes() const
{
    assertReadEnabled();
    // Points to a member of the set, so the caller must not delete it. The address stays the same
    // through assignments and reads, which only write new values into the member; this holds for
    // all six fixed entries.
    return const_cast<VdRsSectionStyleSetCode*>(&m_surfaceCodeNoCodes);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::pointCodeDefault() const
{
    assertReadEnabled();
    return const_cast<VdRsSectionStyleSetCode*>(&m_pointCodeDefault);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::pointCodeNoCodes() const
{
    assertReadEnabled();
    return const_cast<VdRsSectionStyleSetCode*>(&m_pointCodeNoCodes);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::surfaceCodeDefault() const
{
    assertReadEnabled();
    return const_cast<VdRsSectionStyleSetCode*>(&m_surfaceCodeDefault);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::volumeCodeDefault() const
{
    assertReadEnabled();
    return const_cast<VdRsSectionStyleSetCode*>(&m_volumeCodeDefault);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::volumeCodeNoCodes() const
{
    assertReadEnabled();
    return const_cast<VdRsSectionStyleSetCode*>(&m_volumeCodeNoCodes);
}

int VdDbSectionStyleSet::pointCount() const
{
    assertReadEnabled();
    return m_pointCodes.length();
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::pointCodeAt(int index) const
{
    assertReadEnabled();
    // The index must be from 0 to pointCount() - 1. Unlike a fixed entry, a listed one is deleted
    // by pointRemoveAll, by assigning to the set and by a successful read, so the pointer should
    // not be kept across these.
    return m_pointCodes[index];
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::pointAppend(const CString& code)
{
    assertWriteEnabled();
    return append(m_pointCodes, code);
}

int VdDbSectionStyleSet::surfaceCount() const
{
    assertReadEnabled();
    return m_surfaceCodes.length();
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::surfaceCodeAt(int index) const
{
    assertReadEnabled();
    return m_surfaceCodes[index];
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::surfaceAppend(const CString& code)
{
    assertWriteEnabled();
    return append(m_surfaceCodes, code);
}

int VdDbSectionStyleSet::volumeCount() const
{
    assertReadEnabled();
    return m_volumeCodes.length();
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::volumeCodeAt(int index) const
{
    assertReadEnabled();
    return m_volumeCodes[index];
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::volumeAppend(const CString& code)
{
    assertWriteEnabled();
    return append(m_volumeCodes, code);
}

void VdDbSectionStyleSet::pointRemoveAll()
{
    // Empties only the list; the default and no-code entries of the family remain.
    removeAll(m_pointCodes);
}

void VdDbSectionStyleSet::surfaceRemoveAll()
{
    removeAll(m_surfaceCodes);
}

void VdDbSectionStyleSet::volumeRemoveAll()
{
    removeAll(m_volumeCodes);
}

int VdDbSectionStyleSet::optionFlag() const
{
    assertReadEnabled();
    return m_optionFlag;
}

void VdDbSectionStyleSet::setOptionFlag(int flag)
{
    assertWriteEnabled();
    // Kept as given in memory but filed as a Boolean: a 3 comes back as 1 after the set is written
    // and read.
    m_optionFlag = flag;
}

double VdDbSectionStyleSet::optionValue() const
{
    assertReadEnabled();
    return m_optionValue;
}

void VdDbSectionStyleSet::setOptionValue(double value)
{
    assertWriteEnabled();
    m_optionValue = value;
}

void VdDbSectionStyleSet::removeAll(CodeList& list)
{
    for (VdRsSectionStyleSetCode* entry : list)
        delete entry;
    // The pointers are dangling after the loop, so the list is emptied at once. Setting the
    // physical length to 0 gives back its storage too.
    list.setLogicalLength(0);
    list.setPhysicalLength(0);
}

VdRsSectionStyleSetCode* VdDbSectionStyleSet::append(CodeList& list, const CString& code)
{
    // The new entry gets the effective owner, and the list takes over its deletion; the returned
    // pointer is for filling it in. Codes are not compared with those already listed, so
    // duplicates are possible.
    auto* entry = new VdRsSectionStyleSetCode(ownerDbObject(), code);
    list.append(entry);
    return entry;
}

void VdDbSectionStyleSet::writeFamily(AcDbDwgFiler* filer, const VdRsSectionStyleSetCode& codeDefault,
                                      const VdRsSectionStyleSetCode& codeNoCodes, const CodeList& codes) const
{
    // A family is laid out as default entry, no-code entry, count, listed entries. With two listed
    // codes that makes four entry records, two before the count and two after it. readFamily
    // relies on this order.
    codeDefault.dwgOutFields(filer);
    codeNoCodes.dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(codes.length()));
    for (const VdRsSectionStyleSetCode* entry : codes)
        entry->dwgOutFields(filer);
}

Acad::ErrorStatus VdDbSectionStyleSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The families carry no marks of their own in the record, so readFields must read them in this
    // same order: points, surfaces, volumes.
    writeFamily(filer, m_pointCodeDefault, m_pointCodeNoCodes, m_pointCodes);
    writeFamily(filer, m_surfaceCodeDefault, m_surfaceCodeNoCodes, m_surfaceCodes);
    writeFamily(filer, m_volumeCodeDefault, m_volumeCodeNoCodes, m_volumeCodes);
    // The two option fields come last because readFields expects them only from version 2 on,
    // after everything that version 1 holds.
    filer->writeBoolean(m_optionFlag != 0);
    filer->writeDouble(m_optionValue);
    // writeFamily does not look at the results of its single writes, so this status is where a
    // failure among them is reported.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSectionStyleSet::readFamily(AcDbDwgFiler* filer, VdRsSectionStyleSetCode& codeDefault,
                                                  VdRsSectionStyleSetCode& codeNoCodes, CodeList& codes) const
{
    if (const Acad::ErrorStatus es = codeDefault.dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = codeNoCodes.dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Every entry holds at least its version: a count the record cannot hold makes nothing.
    if (count > 0 && !vdstFilerHolds(filer, count, 1))
    {
        // The failure is put on the filer as well as returned, so a caller that looks only at
        // filerStatus() stops too.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // A count of 0 makes no entries and leaves the family with its two fixed ones.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* entry = new VdRsSectionStyleSetCode(ownerDbObject());
        // Appended before it is read, so that an entry whose read fails is already in the list and
        // is freed by the caller with the others.
        codes.append(entry);
        if (const Acad::ErrorStatus es = entry->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

// The set, embedded in another object's record as well as on its own, is read whole or not at
// all: its label-set part is put back when the rest is refused.
Acad::ErrorStatus VdDbSectionStyleSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The first function reads and the second writes the set's current state, which is what makes
    // putting it back possible. A field added to readFields must therefore be written by
    // dwgOutFields too.
    return VdRsObject::readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Everything is read aside and taken only when the whole record was read; the first entry
// that fails ends the read with its status.
Acad::ErrorStatus VdDbSectionStyleSet::readFields(AcDbDwgFiler* filer)
{
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The current version is accepted; anything newer is refused before any entry is read, and the
    // host can keep the object as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
    {
        // Such a record holds no entries, so the three lists are emptied, while the fixed entries
        // and both options keep their values.
        pointRemoveAll();
        surfaceRemoveAll();
        volumeRemoveAll();
        return filer->filerStatus();
    }
    // The fixed entries are read over copies, so fields an older entry lacks keep their values.
    VdRsSectionStyleSetCode pointDefault(m_pointCodeDefault);
    VdRsSectionStyleSetCode pointNoCodes(m_pointCodeNoCodes);
    VdRsSectionStyleSetCode surfaceDefault(m_surfaceCodeDefault);
    VdRsSectionStyleSetCode surfaceNoCodes(m_surfaceCodeNoCodes);
    VdRsSectionStyleSetCode volumeDefault(m_volumeCodeDefault);
    VdRsSectionStyleSetCode volumeNoCodes(m_volumeCodeNoCodes);
    // These lists hold plain pointers, so every way out below must either free the entries or hand
    // them to the members.
    CodeList points;
    CodeList surfaces;
    CodeList volumes;
    // Each further family is read only if the one before succeeded, because after a failure the
    // position in the record is no longer known.
    Acad::ErrorStatus es = readFamily(filer, pointDefault, pointNoCodes, points);
    if (es == Acad::eOk)
        es = readFamily(filer, surfaceDefault, surfaceNoCodes, surfaces);
    if (es == Acad::eOk)
        es = readFamily(filer, volumeDefault, volumeNoCodes, volumes);
    Adesk::Boolean optionFlag = m_optionFlag != 0;
    double optionValue = m_optionValue;
    // A version 1 record ends with the volume family. Reading on would consume data of whatever
    // follows, such as the section's switch when the set is embedded in a section.
    if (es == Acad::eOk && version >= 2)
    {
        filer->readBoolean(&optionFlag);
        filer->readDouble(&optionValue);
    }
    // The option reads are not checked singly, so a failure there is caught here, before any
    // member is touched.
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk)
    {
        // The lists may be partly filled or still empty; removeAll handles both.
        removeAll(points);
        removeAll(surfaces);
        removeAll(volumes);
        return es;
    }
    m_pointCodeDefault = pointDefault;
    m_pointCodeNoCodes = pointNoCodes;
    m_surfaceCodeDefault = surfaceDefault;
    m_surfaceCodeNoCodes = surfaceNoCodes;
    m_volumeCodeDefault = volumeDefault;
    m_volumeCodeNoCodes = volumeNoCodes;
    // The old entries must be freed before the next assignments overwrite the only pointers to
    // them.
    removeAll(m_pointCodes);
    removeAll(m_surfaceCodes);
    removeAll(m_volumeCodes);
    // Copies the pointers, not the entries. The local lists then go out of scope without deleting
    // anything, so the entries belong to the members; calling removeAll on the locals after this
    // would destroy them.
    m_pointCodes = points;
    m_surfaceCodes = surfaces;
    m_volumeCodes = volumes;
    // For version 1 the options were not in the record, so the present values stay.
    if (version >= 2)
    {
        m_optionFlag = optionFlag ? 1 : 0;
        m_optionValue = optionValue;
    }
    return Acad::eOk;
}
