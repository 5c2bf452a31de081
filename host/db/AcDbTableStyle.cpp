/*
 * Keeps a table style as two strings and a text style id, and files them to and from a DWG stream.
 * The getters and setters assert the open mode before they touch a member. dwgOutFields() and
 * dwgInFields() share one untagged sequence: base class data, version, name, description, text
 * style pointer. A change on one side has to be made on the other, with a higher version number.
 */
#include "db/AcDbTableStyle.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbTableStyle, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, TABLESTYLE,
                        ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kTableStyleVersion = 1;

// The string the filer allocates is copied and freed here; null becomes empty. A read error is not
// returned, so the caller has to ask filerStatus().
void readText(AcDbDwgFiler* filer, std::wstring& value)
{
    ACHAR* text = nullptr;
    filer->readString(&text);
    value = text != nullptr ? text : L"";
    acutDelString(text);
}
} // namespace

AcDbTableStyle::AcDbTableStyle() = default;
AcDbTableStyle::~AcDbTableStyle() = default;

Acad::ErrorStatus AcDbTableStyle::getName(ACHAR*& name) const
{
    assertReadEnabled();
    name = acutNewString(m_name.c_str());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::setName(const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_name = name;
    return Acad::eOk;
}

// Points into the member string: do not free it, and do not keep it past the next setDescription()
// or dwgInFields().
const ACHAR* AcDbTableStyle::description() const
{
    assertReadEnabled();
    return m_description.c_str();
}

Acad::ErrorStatus AcDbTableStyle::setDescription(const ACHAR* text)
{
    assertWriteEnabled();
    m_description = text != nullptr ? text : L"";
    return Acad::eOk;
}

AcDbObjectId AcDbTableStyle::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

Acad::ErrorStatus AcDbTableStyle::setTextStyle(AcDbObjectId id)
{
    assertWriteEnabled();
    m_textStyle = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Version 2 or later may have another layout, so it is turned away before any field is read.
    if (version > kTableStyleVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the style as it was.
    std::wstring name;
    std::wstring description;
    readText(filer, name);
    readText(filer, description);
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    // One check covers the three reads above, whose own results are dropped.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_name = std::move(name);
    m_description = std::move(description);
    m_textStyle = textStyle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbTableStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kTableStyleVersion);
    filer->writeString(m_name.c_str());
    filer->writeString(m_description.c_str());
    filer->writeHardPointerId(m_textStyle);
    return filer->filerStatus();
}
