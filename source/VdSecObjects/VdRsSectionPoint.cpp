/*
 * Holds one section point as plain fields and files it to and from DWG. Getters and setters pass a
 * value through after the open-state check inherited from VdRsObject, and the setters test no
 * value for range. Reading enters through dwgInFields, which hands readFields and dwgOutFields to
 * readWhole; writing goes straight to dwgOutFields. Both sides must keep the same field order, and
 * a new field belongs in dwgOutFields, readFields and copyFields alike.
 */
#include "VdRsSectionPoint.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionPoint::VdRsSectionPoint(double offset, double elevation, AcDbObject* owner)
    : VdRsObject(owner), m_offset(offset), m_elevation(elevation)
{
    m_color.setColorMethod(AcCmEntityColor::kByLayer);
}

// The base is default-built rather than copied, which is what leaves the copy without an owner.
// The two doubles have no default in the class, so the initialiser list gives them a value before
// copyFields assigns every field.
VdRsSectionPoint::VdRsSectionPoint(const VdRsSectionPoint& source)
    : VdRsObject(), m_offset(source.m_offset), m_elevation(source.m_elevation)
{
    copyFields(source);
}

VdRsSectionPoint& VdRsSectionPoint::operator=(const VdRsSectionPoint& source)
{
    if (this != &source)
    {
        // Only the fields are taken over: the base operator= is not called, so the target keeps
        // its own owner.
        assertWriteEnabled();
        copyFields(source);
    }
    return *this;
}

VdRsSectionPoint::~VdRsSectionPoint() = default;

void VdRsSectionPoint::copyFields(const VdRsSectionPoint& source)
{
    m_offset = source.m_offset;
    m_elevation = source.m_elevation;
    m_code = source.m_code;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_surfaceName = source.m_surfaceName;
    m_color = source.m_color;
}

double VdRsSectionPoint::offset() const
{
    assertReadEnabled();
    return m_offset;
}

void VdRsSectionPoint::setOffset(double offset)
{
    assertWriteEnabled();
    m_offset = offset;
}

double VdRsSectionPoint::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

void VdRsSectionPoint::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
}

CString VdRsSectionPoint::code() const
{
    assertReadEnabled();
    return m_code;
}

void VdRsSectionPoint::setCode(const CString& code)
{
    assertWriteEnabled();
    m_code = code;
}

CString VdRsSectionPoint::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSectionPoint::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsSectionPoint::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionPoint::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

CString VdRsSectionPoint::surfaceName() const
{
    assertReadEnabled();
    return m_surfaceName;
}

void VdRsSectionPoint::setSurfaceName(const CString& name)
{
    assertWriteEnabled();
    m_surfaceName = name;
}

AcCmColor VdRsSectionPoint::color() const
{
    assertReadEnabled();
    return m_color;
}

void VdRsSectionPoint::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}

Acad::ErrorStatus VdRsSectionPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_code);
    filer->writeString(m_description);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeString(m_surfaceName);
    // Filed as a Boolean, so the number itself is not kept: a visibility of 5 is written as true
    // and reads back as 1.
    filer->writeBoolean(m_visibility != 0);
    if (const Acad::ErrorStatus es = m_color.dwgOut(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionPoint::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields stores into the members as it goes, so the rule that a refused read changes
    // nothing rests on readWhole. Read through this method, not through readFields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionPoint::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    m_code = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readDouble(&m_offset);
    filer->readDouble(&m_elevation);
    m_surfaceName = vdstReadString(filer);
    // A version 1 record carries neither value, so visibility and colour keep what the point held
    // before the read.
    if (version >= 2)
    {
        Adesk::Boolean visibility = true;
        filer->readBoolean(&visibility);
        m_visibility = visibility ? 1 : 0;
        if (const Acad::ErrorStatus es = m_color.dwgIn(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}
