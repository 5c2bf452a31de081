/*
 * Holds one style set entry as plain fields behind checked accessors and moves them to and from a
 * drawing stream. The getters of the filed fields ask for read access, and the setters for write
 * access, before they touch a field. Writing and reading share one fixed field order, so a change
 * in dwgOutFields needs the same change in readFields. Reading goes from dwgInFields through
 * readWhole to readFields, which assigns the members only after its last status check.
 */
#include "VdRsCorridorStyleSetCode.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsCorridorStyleSetCode::VdRsCorridorStyleSetCode(VdDbCorridorStyleSet* set, AcDbObject* owner, const CString& code)
    : VdRsObject(owner), m_code(code), m_pStyleSet(set)
{
}

// The copy points at the same holding set as its source, whereas assignment leaves the set pointer
// of its target alone.
VdRsCorridorStyleSetCode::VdRsCorridorStyleSetCode(const VdRsCorridorStyleSetCode& source)
    : VdRsObject(source), m_code(source.m_code), m_description(source.m_description),
      m_visibility(source.m_visibility), m_objectStyleId(source.m_objectStyleId), m_pStyleSet(source.m_pStyleSet)
{
}

VdRsCorridorStyleSetCode& VdRsCorridorStyleSetCode::operator=(const VdRsCorridorStyleSetCode& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_code = source.m_code;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_objectStyleId = source.m_objectStyleId;
    return *this;
}

VdRsCorridorStyleSetCode::~VdRsCorridorStyleSetCode() = default;

CString VdRsCorridorStyleSetCode::code() const
{
    assertReadEnabled();
    return m_code;
}

CString VdRsCorridorStyleSetCode::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsCorridorStyleSetCode::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsCorridorStyleSetCode::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsCorridorStyleSetCode::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsCorridorStyleSetCode::objectStyleId() const
{
    assertReadEnabled();
    return m_objectStyleId;
}

void VdRsCorridorStyleSetCode::setObjectStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_objectStyleId = id;
}

VdDbCorridorStyleSet* VdRsCorridorStyleSetCode::ownerStyleSet() const
{
    return m_pStyleSet;
}

Acad::ErrorStatus VdRsCorridorStyleSetCode::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code);
    filer->writeString(m_description);
    // Filed as a Boolean, so only zero or non-zero survives: a visibility of 5 comes back as 1.
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_objectStyleId);
    return filer->filerStatus();
}

// The fields are taken only when the whole record has been read.
// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsCorridorStyleSetCode::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified calls bypass virtual dispatch, so a derived override that calls this
    // method is not entered again from here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsCorridorStyleSetCode::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsCorridorStyleSetCode::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsCorridorStyleSetCode::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    // A stored version 0 passes this test and is read with the same field layout as version 1.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    const CString code = vdstReadString(filer);
    const CString description = vdstReadString(filer);
    Adesk::Boolean visibility = true;
    filer->readBoolean(&visibility);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    // Must stay ahead of the first assignment: a stream that ends at the style then leaves the old
    // code and description in place.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_code = code;
    m_description = description;
    m_visibility = visibility ? 1 : 0;
    m_objectStyleId = style;
    return Acad::eOk;
}
