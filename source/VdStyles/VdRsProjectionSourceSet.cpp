/*
 * Owns an ordered list of projection sources and files them together with the set's own name and
 * description. Sources enter through append, which gives each one the set's owner object and a
 * pointer back to the set; that pointer lets a source ask contains whether a new name is taken.
 * Copying clones the sources, and removal or destruction deletes them. Reading replaces the list
 * and builds each source from the stream before appending it.
 */
#include "VdRsProjectionSourceSet.h"

#include "VdRsProjectionSource.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsProjectionSourceSet::VdRsProjectionSourceSet(AcDbObject* owner) : VdRsObject(owner) {}

// Starts without an owner object, and the assignment does not supply one, so the clones have none
// either until setOwnerDbObject is called.
VdRsProjectionSourceSet::VdRsProjectionSourceSet(const VdRsProjectionSourceSet& source) : VdRsObject(nullptr)
{
    *this = source;
}

VdRsProjectionSourceSet& VdRsProjectionSourceSet::operator=(const VdRsProjectionSourceSet& source)
{
    // Self-assignment must stop here, since removeAll below would delete the very sources that are
    // to be cloned.
    if (this == &source)
        return *this;
    m_strName = source.m_strName;
    m_strDescription = source.m_strDescription;
    removeAll();
    // Each clone first carries the owner of its original; append then replaces it with this set's
    // owner and links the clone to this set.
    for (int i = 0; i < source.m_sources.length(); ++i)
        append(new VdRsProjectionSource(*source.m_sources[i]));
    return *this;
}

VdRsProjectionSourceSet::~VdRsProjectionSourceSet()
{
    removeAll();
}

CString VdRsProjectionSourceSet::name() const
{
    assertReadEnabled();
    return m_strName;
}

void VdRsProjectionSourceSet::setName(const CString& name)
{
    assertWriteEnabled();
    m_strName = name;
}

CString VdRsProjectionSourceSet::description() const
{
    assertReadEnabled();
    return m_strDescription;
}

void VdRsProjectionSourceSet::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_strDescription = description;
}

int VdRsProjectionSourceSet::count() const
{
    return m_sources.length();
}

// The index must lie in 0..count()-1. The set keeps ownership of the source it returns.
VdRsProjectionSource* VdRsProjectionSourceSet::at(int index) const
{
    return m_sources[index];
}

// Takes ownership of a non-null source allocated with new, because removal uses delete. Names are
// not compared here.
void VdRsProjectionSourceSet::append(VdRsProjectionSource* source)
{
    assertWriteEnabled();
    source->setOwnerDbObject(ownerDbObject());
    source->setOwnerSet(this);
    m_sources.append(source);
}

void VdRsProjectionSourceSet::removeAt(int index)
{
    assertWriteEnabled();
    delete m_sources[index];
    m_sources.removeAt(index);
}

// Asserts no write access; the destructor and reading use it too.
void VdRsProjectionSourceSet::removeAll()
{
    for (int i = 0; i < m_sources.length(); ++i)
        delete m_sources[i];
    m_sources.setLogicalLength(0);
}

// An empty name never counts as taken.
bool VdRsProjectionSourceSet::contains(const CString& name) const
{
    if (name.IsEmpty())
        return false;
    for (int i = 0; i < m_sources.length(); ++i)
        if (m_sources[i]->name().CompareNoCase(name) == 0)
            return true;
    return false;
}

// Case is ignored: with "a" and "A (1)" in the set, base "A" gives "A (2)".
CString VdRsProjectionSourceSet::nextName(const CString& base) const
{
    if (!contains(base))
        return base;
    CString candidate;
    for (int i = 1; i <= 999999; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(base), i);
        if (!contains(candidate))
            return candidate;
    }
    return candidate;
}

// Every source holds its own owner pointer, so a change has to be passed on to each of them.
void VdRsProjectionSourceSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_sources.length(); ++i)
        m_sources[i]->setOwnerDbObject(owner);
}

Acad::ErrorStatus VdRsProjectionSourceSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_strName);
    filer->writeString(m_strDescription);
    filer->writeInt32(m_sources.length());
    for (int i = 0; i < m_sources.length(); ++i)
        m_sources[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProjectionSourceSet::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsProjectionSourceSet::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsProjectionSourceSet::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProjectionSourceSet::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_strName = vdstReadString(filer);
    m_strDescription = vdstReadString(filer);
    // The old sources go before the count is read, so from here on the list holds only what the
    // stream supplies.
    removeAll();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // A source is at least its version and its eleven fields: a count the record cannot hold
    // makes no sources.
    if (!vdstFilerHolds(filer, count, 13))
    {
        // The status is also set on the filer, so whoever reads on from the same filer sees the
        // failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // A source is appended even when its read failed, so the set owns and later deletes it; the
    // filer status then ends the loop.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        auto* source = new VdRsProjectionSource;
        source->dwgInFields(filer);
        append(source);
    }
    return filer->filerStatus();
}
