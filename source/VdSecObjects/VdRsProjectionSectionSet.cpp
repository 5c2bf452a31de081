// The projection set of a sample line: its list, unique names and filing.

#include "VdRsProjectionSectionSet.h"

#include "VdRsProjectionSection.h"
#include "vdgeFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsProjectionSectionSet::VdRsProjectionSectionSet(AcDbObject* owner) : VdscRecordSet(owner) {}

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
    vdscDeleteRecords(m_records);
    for (const VdRsProjectionSection* projection : source.m_records)
    {
        auto* copy = new VdRsProjectionSection(*projection);
        copy->VdRsObject::setOwnerDbObject(nullptr);
        copy->source().setOwnerDbObject(nullptr);
        append(copy);
    }
    return *this;
}

VdRsProjectionSectionSet::~VdRsProjectionSectionSet() = default;

void VdRsProjectionSectionSet::append(VdRsProjectionSection* projection)
{
    assertWriteEnabled();
    appendRecord(projection);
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
    return writeSet(filer, kCurrentVersionNumber, false);
}

Acad::ErrorStatus VdRsProjectionSectionSet::dwgInFields(AcDbDwgFiler* filer)
{
    return readSet(filer, kCurrentVersionNumber, false, [] { return new VdRsProjectionSection(nullptr, nullptr); });
}
