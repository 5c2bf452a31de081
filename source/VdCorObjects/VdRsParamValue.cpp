/*
 * Holds one keyed parameter value with its redefined flag and files it to a drawing or an archive.
 * Getters and setters ask the base class for read or write access before they touch a field.
 * Copying, assignment and both loaders go through copyFields, so a loaded record reaches the
 * object in one step, after all its fields have been read. Writer and reader must agree on the
 * field order, since neither format names its fields.
 */
#include "VdRsParamValue.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "mfc/CArchive.h"

VdRsParamValue::VdRsParamValue() = default;

VdRsParamValue::VdRsParamValue(const VdRsParamValue& source) : VdRsObject(nullptr)
{
    copyFields(source);
}

VdRsParamValue& VdRsParamValue::operator=(const VdRsParamValue& source)
{
    if (this != &source)
    {
        assertWriteEnabled();
        // The base class assignment is not called, which is what leaves this object's owner in
        // place.
        copyFields(source);
    }
    return *this;
}

VdRsParamValue::~VdRsParamValue() = default;

// The loaders publish their result through here, so a field added to the class but not to this
// list would be read and then lost. The owner is not among the fields copied.
void VdRsParamValue::copyFields(const VdRsParamValue& source)
{
    m_key = source.m_key;
    m_redefined = source.m_redefined;
    m_double = source.m_double;
    m_boolean = source.m_boolean;
    m_integer = source.m_integer;
    m_string = source.m_string;
}

// Plain == on the double means that a NaN slot makes a value unequal even to its own copy. The
// owner plays no part.
int VdRsParamValue::operator==(const VdRsParamValue& other) const
{
    assertReadEnabled();
    return m_key.Compare(other.m_key) == 0 && m_redefined == other.m_redefined && m_double == other.m_double &&
                   m_boolean == other.m_boolean && m_integer == other.m_integer &&
                   m_string.Compare(other.m_string) == 0
               ? 1
               : 0;
}

CString VdRsParamValue::key() const
{
    assertReadEnabled();
    return m_key;
}

void VdRsParamValue::setKey(const CString& key)
{
    assertWriteEnabled();
    m_key = key;
}

double VdRsParamValue::valueDouble() const
{
    assertReadEnabled();
    return m_double;
}

void VdRsParamValue::setValueDouble(double value)
{
    assertWriteEnabled();
    m_double = value;
}

int VdRsParamValue::valueBoolean() const
{
    assertReadEnabled();
    return m_boolean;
}

void VdRsParamValue::setValueBoolean(int value)
{
    assertWriteEnabled();
    m_boolean = value;
}

int VdRsParamValue::valueInteger() const
{
    assertReadEnabled();
    return m_integer;
}

void VdRsParamValue::setValueInteger(int value)
{
    assertWriteEnabled();
    m_integer = value;
}

CString VdRsParamValue::valueString() const
{
    assertReadEnabled();
    return m_string;
}

void VdRsParamValue::setValueString(const CString& value)
{
    assertWriteEnabled();
    m_string = value;
}

int VdRsParamValue::isRedifined() const
{
    assertReadEnabled();
    return m_redefined;
}

void VdRsParamValue::setRedifined(int redefined)
{
    assertWriteEnabled();
    m_redefined = redefined;
}

Acad::ErrorStatus VdRsParamValue::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_key);
    // The drawing keeps only zero or non-zero: a flag of 2 is written as true and comes back as 1.
    filer->writeBoolean(m_redefined != 0);
    filer->writeDouble(m_double);
    filer->writeBoolean(m_boolean != 0);
    filer->writeInt32(m_integer);
    filer->writeString(m_string);
    // The results of the writes after the version are not looked at one by one; a failure among
    // them is answered through the filer's status here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsParamValue::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Reading into a local keeps this value intact until the status check below has passed.
    VdRsParamValue read;
    read.m_key = vdstReadString(filer);
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    read.m_redefined = flag ? 1 : 0;
    filer->readDouble(&read.m_double);
    filer->readBoolean(&flag);
    read.m_boolean = flag ? 1 : 0;
    Adesk::Int32 integer = 0;
    filer->readInt32(&integer);
    read.m_integer = integer;
    read.m_string = vdstReadString(filer);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    copyFields(read);
    return Acad::eOk;
}

int VdRsParamValue::serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<UINT>(kCurrentVersionNumber) << m_key << m_redefined << m_double << m_boolean << m_integer
           << m_string;
        return 1;
    }
    UINT version = 0;
    ar >> version;
    // A newer record is refused, as every record of the archive refuses one.
    if (version > kCurrentVersionNumber)
        return 0;
    VdRsParamValue read;
    // The redefined flag is read although it is dropped below, because the stream must move past
    // it to reach the double. An exception here leaves before copyFields.
    ar >> read.m_key >> read.m_redefined >> read.m_double >> read.m_boolean >> read.m_integer >> read.m_string;
    copyFields(read);
    // A value loaded from an archive is never marked redefined.
    m_redefined = 0;
    return 1;
}
