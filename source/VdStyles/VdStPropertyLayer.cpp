/*
 * Keeps one layer record id for a style and hands it out as an id, as a name looked up on demand
 * or as filed data. The accessors pass the base class's read or write assertion before they touch
 * the id. Filing puts the base class's fields first and the id after them, and reading depends on
 * that same order.
 */
#include "VdStPropertyLayer.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObject.h"

VdStPropertyLayer::VdStPropertyLayer() = default;

VdStPropertyLayer::VdStPropertyLayer(const AcDbObjectId& value, AcDbObject* owner)
    : VdStProperty(owner), m_value(value)
{
}

VdStPropertyLayer::VdStPropertyLayer(const VdStPropertyLayer& source) = default;

VdStPropertyLayer& VdStPropertyLayer::operator=(const VdStPropertyLayer& source)
{
    VdStProperty::operator=(source);
    m_value = source.m_value;
    return *this;
}

const AcDbObjectId& VdStPropertyLayer::operator=(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
    return m_value;
}

VdStPropertyLayer::~VdStPropertyLayer() = default;

AcDbObjectId VdStPropertyLayer::value() const
{
    assertReadEnabled();
    return m_value;
}

void VdStPropertyLayer::setValue(const AcDbObjectId& value)
{
    assertWriteEnabled();
    m_value = value;
}

CString VdStPropertyLayer::name() const
{
    assertReadEnabled();
    AcDbLayerTableRecord* record = nullptr;
    // A null id is turned away before any open is tried; on this exit no record is open, so none
    // has to be closed.
    if (m_value.isNull() || acdbOpenObject(record, m_value, AcDb::kForRead) != Acad::eOk)
        return L"**ERROR**";
    const ACHAR* name = nullptr;
    record->getName(name);
    // Copied while the record is open, because getName only lends a pointer into it. A null
    // pointer gives an empty string, not **ERROR**.
    CString result = name != nullptr ? CString(name) : CString();
    record->close();
    return result;
}

bool VdStPropertyLayer::operator==(const VdStPropertyLayer& other) const
{
    assertReadEnabled();
    return m_value == other.m_value;
}

bool VdStPropertyLayer::operator!=(const VdStPropertyLayer& other) const
{
    return !(*this == other);
}

bool VdStPropertyLayer::operator==(const AcDbObjectId& value) const
{
    assertReadEnabled();
    return m_value == value;
}

bool VdStPropertyLayer::operator!=(const AcDbObjectId& value) const
{
    return !(*this == value);
}

Acad::ErrorStatus VdStPropertyLayer::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_value);
    return filer->filerStatus();
}

Acad::ErrorStatus VdStPropertyLayer::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified names bind to this class's own methods, even when a derived class overrides
    // dwgOutFields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdStPropertyLayer::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdStPropertyLayer::dwgOutFields(out); });
}

Acad::ErrorStatus VdStPropertyLayer::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdStProperty::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    AcDbHardPointerId value;
    // Read through a local, so a failed read leaves m_value unchanged and shows only in the
    // returned filer status.
    if (filer->readHardPointerId(&value) == Acad::eOk)
        m_value = value;
    return filer->filerStatus();
}
