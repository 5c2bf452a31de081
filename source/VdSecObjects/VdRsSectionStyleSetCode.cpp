/*
 * Keeps the styles and texts tied to one code and files them with the style set that owns the
 * entry. The code is given at construction and has no setter; it changes only by assignment or by
 * reading. Reading runs from dwgInFields through readWhole to readFields, which takes the fields
 * in the order dwgOutFields writes them and stops early for older versions. A new field must go at
 * the end of both, behind a higher version number, and into operator=.
 */
#include "VdRsSectionStyleSetCode.h"

#include "VdDbSectionStyleSet.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionStyleSetCode::VdRsSectionStyleSetCode(AcDbObject* owner, const CString& code)
    : VdRsObject(owner), m_code(code)
{
}

// The body leaves the fields to operator=, so the list of copied fields exists once.
VdRsSectionStyleSetCode::VdRsSectionStyleSetCode(const VdRsSectionStyleSetCode& source) : VdRsObject(source)
{
    *this = source;
}

VdRsSectionStyleSetCode::~VdRsSectionStyleSetCode() = default;

VdRsSectionStyleSetCode& VdRsSectionStyleSetCode::operator=(const VdRsSectionStyleSetCode& source)
{
    if (this == &source)
        return *this;
    // The base part is copied too, so the entry takes over the source's owner. An entry copied
    // into another set needs its owner set again, or its open-state checks are answered by the
    // wrong object.
    VdRsObject::operator=(source);
    m_code = source.m_code;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_objectStyleId = source.m_objectStyleId;
    m_labelStyleId = source.m_labelStyleId;
    m_labelStyleIdAdditional = source.m_labelStyleIdAdditional;
    m_otherSurface = source.m_otherSurface;
    return *this;
}

CString VdRsSectionStyleSetCode::code() const
{
    assertReadEnabled();
    return m_code;
}

CString VdRsSectionStyleSetCode::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSectionStyleSetCode::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsSectionStyleSetCode::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionStyleSetCode::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsSectionStyleSetCode::objectStyleId() const
{
    assertReadEnabled();
    return m_objectStyleId;
}

void VdRsSectionStyleSetCode::setObjectStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_objectStyleId = id;
}

AcDbObjectId VdRsSectionStyleSetCode::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsSectionStyleSetCode::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

AcDbObjectId VdRsSectionStyleSetCode::labelStyleIdAdditional() const
{
    assertReadEnabled();
    return m_labelStyleIdAdditional;
}

void VdRsSectionStyleSetCode::setLabelStyleIdAdditional(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleIdAdditional = id;
}

CString VdRsSectionStyleSetCode::blackSurface() const
{
    assertReadEnabled();
    return m_otherSurface;
}

void VdRsSectionStyleSetCode::setOtherSurface(const CString& surface)
{
    assertWriteEnabled();
    m_otherSurface = surface;
}

VdDbSectionStyleSet* VdRsSectionStyleSetCode::ownerStyleSet() const
{
    return VdDbSectionStyleSet::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionStyleSetCode::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_code);
    filer->writeString(m_description);
    filer->writeBoolean(m_visibility != 0);
    // Styles are filed as hard pointers, which in a DWG database keep the styles they refer to
    // from being purged while the entry uses them.
    filer->writeHardPointerId(m_objectStyleId);
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeHardPointerId(m_labelStyleIdAdditional);
    filer->writeString(m_otherSurface);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionStyleSetCode::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionStyleSetCode::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    m_code = vdstReadString(filer);
    m_description = vdstReadString(filer);
    Adesk::Boolean visible = false;
    filer->readBoolean(&visible);
    m_visibility = visible ? 1 : 0;
    // One variable serves all the id reads, so each value must be stored in its member before the
    // next read overwrites it.
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_objectStyleId = id;
    filer->readHardPointerId(&id);
    m_labelStyleId = id;
    // The version tests add up: a version 2 record passes this one and fails the next, so it
    // yields the additional label style and leaves m_otherSurface alone.
    if (version >= 2)
    {
        filer->readHardPointerId(&id);
        m_labelStyleIdAdditional = id;
    }
    if (version >= 3)
        m_otherSurface = vdstReadString(filer);
    // The single reads above are not tested one by one; a failure among them is reported here
    // through the filer's status.
    return filer->filerStatus();
}
