/*
 * Holds the settings of a label-placing rule, answers whether a running value lies within its
 * range, and files them. Each getter asserts read access and each setter write access before
 * touching the field. Reading goes through dwgInFields, which hands readFields and dwgOutFields to
 * readWhole, so the two must keep the same field order. Copying goes through copyFields, which
 * leaves the owner alone.
 */
#include "VdRsLabelGenerator.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsLabelGenerator::VdRsLabelGenerator(AcDbObject* owner) : VdRsObject(owner) {}

VdRsLabelGenerator::VdRsLabelGenerator(const VdRsLabelGenerator& source) : VdRsObject(nullptr)
{
    copyFields(source);
}

VdRsLabelGenerator& VdRsLabelGenerator::operator=(const VdRsLabelGenerator& source)
{
    if (this != &source)
        copyFields(source);
    return *this;
}

VdRsLabelGenerator::~VdRsLabelGenerator() = default;

// Shared by the copy constructor and the assignment. A new field has to be added here as well as
// in dwgOutFields and readFields, or copies lose it silently.
void VdRsLabelGenerator::copyFields(const VdRsLabelGenerator& source)
{
    m_strName = source.m_strName;
    m_nVisibility = source.m_nVisibility;
    m_idStyle = source.m_idStyle;
    m_nUseStart = source.m_nUseStart;
    m_nUseEnd = source.m_nUseEnd;
    m_dStart = source.m_dStart;
    m_dEnd = source.m_dEnd;
    m_dStep = source.m_dStep;
}

CString VdRsLabelGenerator::name() const
{
    assertReadEnabled();
    return m_strName;
}

void VdRsLabelGenerator::setName(const CString& name)
{
    assertWriteEnabled();
    m_strName = name;
}

int VdRsLabelGenerator::visibility() const
{
    assertReadEnabled();
    return m_nVisibility;
}

void VdRsLabelGenerator::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_nVisibility = visibility;
}

AcDbObjectId VdRsLabelGenerator::styleId() const
{
    assertReadEnabled();
    return m_idStyle;
}

void VdRsLabelGenerator::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idStyle = id;
}

int VdRsLabelGenerator::useStart() const
{
    assertReadEnabled();
    return m_nUseStart;
}

void VdRsLabelGenerator::setUseStart(int use)
{
    assertWriteEnabled();
    m_nUseStart = use;
}

int VdRsLabelGenerator::useEnd() const
{
    assertReadEnabled();
    return m_nUseEnd;
}

void VdRsLabelGenerator::setUseEnd(int use)
{
    assertWriteEnabled();
    m_nUseEnd = use;
}

double VdRsLabelGenerator::start() const
{
    assertReadEnabled();
    return m_dStart;
}

void VdRsLabelGenerator::setStart(double start)
{
    assertWriteEnabled();
    m_dStart = start;
}

double VdRsLabelGenerator::end() const
{
    assertReadEnabled();
    return m_dEnd;
}

void VdRsLabelGenerator::setEnd(double end)
{
    assertWriteEnabled();
    m_dEnd = end;
}

double VdRsLabelGenerator::step() const
{
    assertReadEnabled();
    return m_dStep;
}

void VdRsLabelGenerator::setStep(double step)
{
    assertWriteEnabled();
    m_dStep = step;
}

// With both flags 0, start 100 and end 250, the values 100 and 250 pass while 99.9 and 250.1 fail.
// With the default flags of 1 every value passes, although start and end are both 0. If both
// limits apply and end is below start, nothing passes.
int VdRsLabelGenerator::isValueValid(double value) const
{
    assertReadEnabled();
    if (m_nUseStart == 0 && value < m_dStart)
        return 0;
    if (m_nUseEnd == 1)
        return 1;
    return value <= m_dEnd ? 1 : 0;
}

Acad::ErrorStatus VdRsLabelGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The results of these writes are not tested one by one; the filer's status at the end reports
    // a failure. The flags are filed as Booleans, so any non-zero value reads back as 1.
    filer->writeString(m_strName);
    filer->writeBoolean(m_nVisibility != 0);
    filer->writeHardPointerId(m_idStyle);
    filer->writeBoolean(m_nUseStart != 0);
    filer->writeBoolean(m_nUseEnd != 0);
    filer->writeDouble(m_dStart);
    filer->writeDouble(m_dEnd);
    filer->writeDouble(m_dStep);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified names switch off virtual dispatch: only this class's fields are handled here,
    // even when a derived generator overrides dwgOutFields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelGenerator::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelGenerator::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelGenerator::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Tested before the first field is assigned, so a refused version changes nothing.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    m_strName = vdstReadString(filer);
    Adesk::Boolean flag = false;
    // Version 1 had no visibility.
    if (version >= 2 && filer->readBoolean(&flag) == Acad::eOk)
        m_nVisibility = flag ? 1 : 0;
    // The filer call fills a hard pointer id, which is then stored as a plain object id; a failed
    // read keeps the former style.
    AcDbHardPointerId style;
    if (filer->readHardPointerId(&style) == Acad::eOk)
        m_idStyle = style;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseStart = flag ? 1 : 0;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseEnd = flag ? 1 : 0;
    filer->readDouble(&m_dStart);
    filer->readDouble(&m_dEnd);
    filer->readDouble(&m_dStep);
    return filer->filerStatus();
}
