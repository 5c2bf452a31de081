/*
 * Holds one code with its description, visibility flag and two style ids, and files them to a
 * drawing behind a version number. The accessors check the open state through the owner object.
 * Reading goes through readWhole, which is given both the field reader and the field writer, so
 * dwgOutFields and readFields must keep the same fields in the same order.
 */
#include "VdRsCorridorCodeStyle.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsCorridorCodeStyle::VdRsCorridorCodeStyle(AcDbObject* owner, const CString& code) : VdRsObject(owner), m_code(code)
{
}

// Leaves the copying to operator=, so a new field has to be added only there to be copied both
// ways.
VdRsCorridorCodeStyle::VdRsCorridorCodeStyle(const VdRsCorridorCodeStyle& source) : VdRsObject(source)
{
    *this = source;
}

VdRsCorridorCodeStyle::~VdRsCorridorCodeStyle() = default;

VdRsCorridorCodeStyle& VdRsCorridorCodeStyle::operator=(const VdRsCorridorCodeStyle& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_code = source.m_code;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_objectStyleId = source.m_objectStyleId;
    m_labelStyleId = source.m_labelStyleId;
    return *this;
}

CString VdRsCorridorCodeStyle::code() const
{
    assertReadEnabled();
    return m_code;
}

CString VdRsCorridorCodeStyle::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorCodeStyle::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsCorridorCodeStyle::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsCorridorCodeStyle::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsCorridorCodeStyle::objectStyleId() const
{
    assertReadEnabled();
    return m_objectStyleId;
}

void VdRsCorridorCodeStyle::setObjectStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_objectStyleId = id;
}

AcDbObjectId VdRsCorridorCodeStyle::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsCorridorCodeStyle::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

VdDbCorridorCodeStyleSet* VdRsCorridorCodeStyle::ownerStyleSet() const
{
    return VdDbCorridorCodeStyleSet::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsCorridorCodeStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code);
    filer->writeString(m_description);
    // The flag is filed as a Boolean, so any nonzero visibility, such as 2, reads back as 1.
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_objectStyleId);
    filer->writeHardPointerId(m_labelStyleId);
    return filer->filerStatus();
}

// readFields assigns members as it goes and can stop halfway, so it is run through readWhole and
// not called directly. That is what keeps a refused read from leaving a half-changed entry.
Acad::ErrorStatus VdRsCorridorCodeStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsCorridorCodeStyle::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    // The version is tested before the first assignment, so a refused version returns with no
    // field touched.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    m_code = vdstReadString(filer);
    m_description = vdstReadString(filer);
    Adesk::Boolean visible = false;
    filer->readBoolean(&visible);
    m_visibility = visible ? 1 : 0;
    // One local serves both reads, so the object style must be taken from it before the label
    // style overwrites it.
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    m_objectStyleId = id;
    filer->readHardPointerId(&id);
    m_labelStyleId = id;
    return filer->filerStatus();
}
