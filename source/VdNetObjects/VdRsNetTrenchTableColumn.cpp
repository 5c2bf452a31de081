/*
 * Keeps the settings of one table column and files them to a drawing. The table type decides which
 * property enumeration the column's number belongs to, and with it which class supplies the
 * default caption. Writing and reading run through the same sequence of items, and reading goes
 * through readWhole, which is handed a reader and a writer of these fields. A caption flag kept
 * beside the text separates a caption that was set from one that falls back to the property's
 * name.
 */
#include "VdRsNetTrenchTableColumn.h"

#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsNetTrenchTableColumn::VdRsNetTrenchTableColumn(int tableType, int property)
    : m_tableType(tableType), m_type(property)
{
}

VdRsNetTrenchTableColumn::VdRsNetTrenchTableColumn(int tableType) : VdRsNetTrenchTableColumn(tableType, -1) {}

VdRsNetTrenchTableColumn::VdRsNetTrenchTableColumn(const VdRsNetTrenchTableColumn& source) = default;

VdRsNetTrenchTableColumn& VdRsNetTrenchTableColumn::operator=(const VdRsNetTrenchTableColumn& source) = default;

VdRsNetTrenchTableColumn::~VdRsNetTrenchTableColumn() = default;

int VdRsNetTrenchTableColumn::typeAsTrenchSegment() const
{
    // A pit column (table type 1) holding property 4 answers -1 here and 4 from typeAsTrenchDitch,
    // so a number is not read against the wrong enumeration.
    return m_tableType == 0 ? m_type : -1;
}

int VdRsNetTrenchTableColumn::typeAsTrenchDitch() const
{
    return m_tableType == 1 ? m_type : -1;
}

CString VdRsNetTrenchTableColumn::name() const
{
    return name(m_tableType, m_type);
}

CString VdRsNetTrenchTableColumn::name(int tableType, int property)
{
    if (tableType == 0)
        return VdRsNetTrenchSegment::propertyName(static_cast<VdRsNetTrenchSegment::PropertyType>(property));
    if (tableType == 1)
        return VdRsNetTrenchDitch::propertyName(static_cast<VdRsNetTrenchDitch::PropertyType>(property));
    return CString();
}

CString VdRsNetTrenchTableColumn::caption() const
{
    // The flag decides, not the text, so a caption deliberately set to an empty string is shown
    // empty.
    return m_captionSet ? m_caption : name();
}

void VdRsNetTrenchTableColumn::setCaption(const CString& caption)
{
    m_caption = caption;
    m_captionSet = true;
}

Acad::ErrorStatus VdRsNetTrenchTableColumn::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The order and the item types must match readFields exactly, since the stream carries no
    // field names.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_type);
    filer->writeString(m_caption);
    filer->writeBoolean(m_captionSet);
    filer->writeBoolean(m_visibility);
    filer->writeBoolean(m_editable);
    filer->writeDouble(m_width);
    filer->writeString(m_prefix);
    filer->writeString(m_suffix);
    filer->writeString(m_formatString);
    filer->writeInt32(m_valueType);
    filer->writeBoolean(m_totalValueEnabled);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsNetTrenchTableColumn::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsNetTrenchTableColumn::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // A version of 0 leaves the members at their present values and still answers the filer's
    // status.
    if (version == 0)
        return filer->filerStatus();
    // The filer reads an Adesk::Boolean, a different type from bool, so the value passes through a
    // temporary; a failed read leaves the flag unchanged.
    const auto readFlag = [filer](bool& flag) {
        Adesk::Boolean value = false;
        if (filer->readBoolean(&value) == Acad::eOk)
            flag = value;
    };
    filer->readInt32(&m_type);
    m_caption = vdstReadString(filer);
    readFlag(m_captionSet);
    readFlag(m_visibility);
    readFlag(m_editable);
    filer->readDouble(&m_width);
    m_prefix = vdstReadString(filer);
    m_suffix = vdstReadString(filer);
    m_formatString = vdstReadString(filer);
    filer->readInt32(&m_valueType);
    readFlag(m_totalValueEnabled);
    return filer->filerStatus();
}
