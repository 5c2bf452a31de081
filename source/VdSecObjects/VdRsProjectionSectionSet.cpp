// The projection set of a sample line: its list, unique names and filing.

#include "VdRsProjectionSectionSet.h"

#include "VdRsProjectionSection.h"
#include "vdgeFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsProjectionSectionSet::VdRsProjectionSectionSet(AcDbObject* owner) : VdRsObject(owner) {}

VdRsProjectionSectionSet::VdRsProjectionSectionSet(const VdRsProjectionSectionSet& source)
    : VdRsProjectionSectionSet(nullptr)
{
    *this = source;
}

VdRsProjectionSectionSet& VdRsProjectionSectionSet::operator=(const VdRsProjectionSectionSet& source)
{
    if (this == &source)
        return *this;
    // The set keeps its own owner; each copy leaves the source's owner (which may be open for
    // read only) before the set gives it its own.
    deleteAll();
    for (const VdRsProjectionSection* projection : source.m_projections)
    {
        auto* copy = new VdRsProjectionSection(*projection);
        copy->VdRsObject::setOwnerDbObject(nullptr);
        copy->source().setOwnerDbObject(nullptr);
        append(copy);
    }
    return *this;
}

VdRsProjectionSectionSet::~VdRsProjectionSectionSet()
{
    deleteAll();
}

void VdRsProjectionSectionSet::deleteAll()
{
    for (VdRsProjectionSection* projection : m_projections)
        delete projection;
    m_projections.setLogicalLength(0);
}

void VdRsProjectionSectionSet::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    for (VdRsProjectionSection* projection : m_projections)
        projection->setOwnerDbObject(owner);
}

int VdRsProjectionSectionSet::count() const
{
    assertReadEnabled();
    return m_projections.length();
}

VdRsProjectionSection* VdRsProjectionSectionSet::at(int index) const
{
    assertReadEnabled();
    return m_projections[index];
}

void VdRsProjectionSectionSet::append(VdRsProjectionSection* projection)
{
    assertWriteEnabled();
    projection->setOwnerDbObject(ownerDbObject());
    m_projections.append(projection);
}

void VdRsProjectionSectionSet::removeAt(int index)
{
    assertWriteEnabled();
    delete m_projections[index];
    m_projections.removeAt(index);
}

void VdRsProjectionSectionSet::removeAll()
{
    assertWriteEnabled();
    deleteAll();
}

int VdRsProjectionSectionSet::contains(const CString& name) const
{
    assertReadEnabled();
    if (name.IsEmpty())
        return 0;
    for (const VdRsProjectionSection* projection : m_projections)
    {
        if (isStringEqual(projection->name(), name, 1) != 0)
            return 1;
    }
    return 0;
}

CString VdRsProjectionSectionSet::nextName(const CString& base) const
{
    if (contains(base) == 0)
        return base;
    CString candidate;
    for (int i = 1; i <= 999999; ++i)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(base), i);
        if (contains(candidate) == 0)
            break;
    }
    return candidate;
}

Acad::ErrorStatus VdRsProjectionSectionSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_projections.length());
    for (const VdRsProjectionSection* projection : m_projections)
    {
        if (const Acad::ErrorStatus es = projection->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProjectionSectionSet::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProjectionSectionSet::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    deleteAll();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Appended one by one (a stored count never sizes the list); the first projection that
    // fails ends the read with its status.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdRsProjectionSection* projection = new VdRsProjectionSection(nullptr, nullptr);
        if (const Acad::ErrorStatus es = projection->dwgInFields(filer); es != Acad::eOk)
        {
            delete projection;
            return es;
        }
        append(projection);
    }
    return filer->filerStatus();
}
