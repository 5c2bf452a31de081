#include "VdRsObject.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/DwgMemoryFiler.h"

VdRsObject::VdRsObject(AcDbObject* owner) : m_pOwner(owner) {}

VdRsObject::VdRsObject(const VdRsObject& source) : m_pOwner(source.m_pOwner) {}

VdRsObject& VdRsObject::operator=(const VdRsObject& source)
{
    m_pOwner = source.m_pOwner;
    return *this;
}

VdRsObject::~VdRsObject() = default;

void VdRsObject::assertReadEnabled() const
{
    if (m_pOwner != nullptr)
        m_pOwner->assertReadEnabled();
}

void VdRsObject::assertWriteEnabled(int autoUndo, int recordModified)
{
    if (m_pOwner != nullptr)
        m_pOwner->assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdRsObject::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
}

Acad::ErrorStatus VdRsObject::readWhole(AcDbDwgFiler* filer, const FieldFiling& read, const FieldFiling& write)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The record as it stands, filed as undo files an object (ids by their slots).
    vdhost::DwgMemoryFiler saved(AcDb::kUndoFiler);
    const bool haveState = write(&saved) == Acad::eOk && saved.filerStatus() == Acad::eOk;
    Acad::ErrorStatus es = read(filer);
    if (es == Acad::eOk)
        es = filer->filerStatus();
    if (es != Acad::eOk && haveState)
    {
        // Read back only when the refused read changed something: a record refused before it
        // touched anything (a newer version, say) keeps its child records as the same objects.
        vdhost::DwgMemoryFiler now(AcDb::kUndoFiler);
        if (write(&now) != Acad::eOk || now.filerStatus() != Acad::eOk || now.bytes() != saved.bytes())
        {
            saved.rewind();
            read(&saved);
        }
    }
    return es;
}
