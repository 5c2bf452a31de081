/*
 * Holds one element of a line as a type plus the fields that type uses, and files just those
 * fields. The type is written first because it decides what follows, and the readers branch on it
 * in the same way. Both readers fill a fresh local element and assign it to this one only after
 * all reads have succeeded. A failed read thus leaves the element as it was, and a good one resets
 * the fields its type does not use to their defaults.
 */
#include "CTpDataRuleSign.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "vdstStoreFunctions.h"

CTpDataRuleSign::CTpDataRuleSign() = default;

CTpDataRuleSign::CTpDataRuleSign(const double& length, int type)
    : m_type(type == kFiller ? kFiller : kLength), m_length(length)
{
}

CTpDataRuleSign::CTpDataRuleSign(const CString& name, const double& scale, const double& angle,
                                 const double& shiftX, const double& shiftY, const int& grip)
    : m_type(kSign), m_name(name), m_scale(scale), m_angle(angle), m_shiftX(shiftX), m_shiftY(shiftY), m_grip(grip)
{
}

CTpDataRuleSign::CTpDataRuleSign(const CTpDataRuleSign& other) = default;

CTpDataRuleSign& CTpDataRuleSign::operator=(const CTpDataRuleSign& other) = default;

CTpDataRuleSign::~CTpDataRuleSign() = default;

int CTpDataRuleSign::IsValidData() const
{
    switch (m_type)
    {
    case kLength:
    case kFiller:
        return 1;
    case kSign:
        // A scale of 0 or below makes the sign invalid, as does an empty name. The id is not
        // tested, so a sign may be added to a line before SetID is called.
        return !m_name.IsEmpty() && m_scale > 0.0 ? 1 : 0;
    default:
        return 0;
    }
}

Acad::ErrorStatus CTpDataRuleSign::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(static_cast<Adesk::Int16>(m_type));
    if (m_type == kLength || m_type == kFiller)
    {
        filer->writeDouble(m_length);
    }
    else if (m_type == kSign)
    {
        filer->writeString(m_name);
        filer->writeDouble(m_scale);
        filer->writeDouble(m_angle);
        filer->writeDouble(m_shiftX);
        filer->writeDouble(m_shiftY);
        // The DWG form keeps the grip as a Boolean, so any non-zero grip reads back as 1.
        filer->writeBoolean(m_grip != 0);
        // A hard pointer keeps the sign object from being purged as long as the database object
        // holding this data refers to it.
        filer->writeHardPointerId(m_id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleSign::dwgInFields(AcDbDwgFiler* filer)
{
    Adesk::Int16 type = 0;
    if (filer->readInt16(&type) != Acad::eOk)
        return filer->filerStatus();
    CTpDataRuleSign read;
    // A type other than 1 to 3 has no further data in the DWG, so the branches below read nothing
    // more for it, just as the writer adds nothing after it.
    read.m_type = type;
    if (type == kLength || type == kFiller)
    {
        filer->readDouble(&read.m_length);
    }
    else if (type == kSign)
    {
        read.m_name = vdstReadString(filer);
        filer->readDouble(&read.m_scale);
        filer->readDouble(&read.m_angle);
        filer->readDouble(&read.m_shiftX);
        filer->readDouble(&read.m_shiftY);
        Adesk::Boolean grip = false;
        filer->readBoolean(&grip);
        read.m_grip = grip ? 1 : 0;
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        read.m_id = id;
    }
    if (filer->filerStatus() == Acad::eOk)
        *this = read;
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleSign::dxfOutFields(AcDbDxfFiler* filer) const
{
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_type));
    if (m_type == kLength || m_type == kFiller)
    {
        filer->writeDouble(AcDb::kDxfReal, m_length);
    }
    else if (m_type == kSign)
    {
        filer->writeString(AcDb::kDxfText, m_name);
        // These four values share group code 40 and are told apart by order alone, so the reader
        // must take them in the same sequence.
        filer->writeDouble(AcDb::kDxfReal, m_scale);
        filer->writeDouble(AcDb::kDxfReal, m_angle);
        filer->writeDouble(AcDb::kDxfReal, m_shiftX);
        filer->writeDouble(AcDb::kDxfReal, m_shiftY);
        filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_grip));
        filer->writeObjectId(AcDb::kDxfHardPointerId, m_id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleSign::dxfInFields(AcDbDxfFiler* filer)
{
    VdTcDxfReader reader(filer);
    CTpDataRuleSign read;
    read.m_type = reader.integer(70);
    // The type has to be checked before going on, since it decides which groups are expected next.
    if (!reader.ok())
        return reader.status();
    if (read.m_type == kLength || read.m_type == kFiller)
    {
        read.m_length = reader.real(40);
    }
    else if (read.m_type == kSign)
    {
        read.m_name = reader.string(1);
        read.m_scale = reader.real(40);
        read.m_angle = reader.real(40);
        read.m_shiftX = reader.real(40);
        read.m_shiftY = reader.real(40);
        // Only the lowest bit counts, so the grip is 0 or 1 after reading.
        read.m_grip = reader.integer(70) & 1;
        read.m_id = reader.id(340);
    }
    else
    {
        // Unlike the DWG reader, this one refuses any type outside 1 to 3, the placeholder 0
        // included.
        return reader.fail(-9999);
    }
    if (!reader.ok())
        return reader.status();
    *this = read;
    return filer->filerStatus();
}
