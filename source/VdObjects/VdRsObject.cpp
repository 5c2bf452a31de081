#include "VdRsObject.h"

#include "db/AcDbObject.h"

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
