/*
 * Holds the editor flags shared by the typed properties and files them as the leading part of a
 * property's record. A derived kind calls dwgOutFields or dwgInFields here first and handles its
 * own value only after eOk, so the version and flags precede the value in the stream. The
 * accessors assert read or write access before touching a flag; copying does not.
 */
#include "VdStProperty.h"

#include "db/AcDbDwgFiler.h"

VdStProperty::VdStProperty(AcDbObject* owner) : VdRsObject(owner) {}

VdStProperty::VdStProperty(const VdStProperty& source) = default;

VdStProperty& VdStProperty::operator=(const VdStProperty& source)
{
    VdRsObject::operator=(source);
    m_locked = source.m_locked;
    m_overridden = source.m_overridden;
    m_overrideable = source.m_overrideable;
    return *this;
}

VdStProperty::~VdStProperty() = default;

int VdStProperty::locked() const
{
    assertReadEnabled();
    return m_locked;
}

void VdStProperty::setLocked(int locked)
{
    assertWriteEnabled();
    m_locked = locked;
}

int VdStProperty::overridden() const
{
    assertReadEnabled();
    return m_overridden;
}

void VdStProperty::setOverridden(int overridden)
{
    assertWriteEnabled();
    m_overridden = overridden;
}

int VdStProperty::overrideable() const
{
    assertReadEnabled();
    return m_overrideable;
}

void VdStProperty::setOverrideable(int overrideable)
{
    assertWriteEnabled();
    m_overrideable = overrideable;
}

Acad::ErrorStatus VdStProperty::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (filer->writeUInt32(kCurrentVersionNumber) != Acad::eOk)
        return Acad::eFilerError;
    // The flags are ints in memory but Booleans in the file: a flag set to 5 is written as true
    // and reads back as 1.
    filer->writeBoolean(m_locked != 0);
    filer->writeBoolean(m_overridden != 0);
    filer->writeBoolean(m_overrideable != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStProperty::dwgInFields(AcDbDwgFiler* filer)
{
    // Both calls are class-qualified, so they handle the base part alone even when the object is a
    // derived kind.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStProperty::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStProperty::dwgOutFields(out); });
}

Acad::ErrorStatus VdStProperty::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (filer->readUInt32(&version) != Acad::eOk)
        return Acad::eFilerError;
    // Tested before any flag is read, so a refused version such as 2 leaves the three flags as
    // they were.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version >= 1)
    {
        Adesk::Boolean flag = false;
        // A flag is replaced only after its own read succeeds; a failure shows up in the filer
        // status returned at the end.
        if (filer->readBoolean(&flag) == Acad::eOk)
            m_locked = flag ? 1 : 0;
        if (filer->readBoolean(&flag) == Acad::eOk)
            m_overridden = flag ? 1 : 0;
        if (filer->readBoolean(&flag) == Acad::eOk)
            m_overrideable = flag ? 1 : 0;
    }
    return filer->filerStatus();
}
