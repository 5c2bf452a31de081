#include "VdRsGeologySectionStratum.h"

#include "VdDbGeologySection.h"
#include "VdRsGeologySectionBorder.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcGeDwgIO.h"

VdRsGeologySectionStratum::VdRsGeologySectionStratum(AcDbObject* owner, VdGo::SectionDrawMode mode)
    : VdRsObject(owner), m_drawMode(mode)
{
}

VdRsGeologySectionStratum::VdRsGeologySectionStratum(const VdRsGeologySectionStratum& source) : VdRsObject()
{
    *this = source;
}

VdRsGeologySectionStratum& VdRsGeologySectionStratum::operator=(const VdRsGeologySectionStratum& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsObject::operator=(source);
    m_number = source.m_number;
    m_elementId = source.m_elementId;
    m_drawMode = source.m_drawMode;
    m_borderNumbers = source.m_borderNumbers;
    return *this;
}

VdRsGeologySectionStratum::~VdRsGeologySectionStratum() = default;

long VdRsGeologySectionStratum::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsGeologySectionStratum::setNumber(long number)
{
    assertWriteEnabled();
    m_number = static_cast<Adesk::Int32>(number);
}

AcDbObjectId VdRsGeologySectionStratum::elementId() const
{
    assertReadEnabled();
    return m_elementId;
}

void VdRsGeologySectionStratum::setElementId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_elementId = id;
}

VdGo::SectionDrawMode VdRsGeologySectionStratum::drawMode() const
{
    assertReadEnabled();
    return static_cast<VdGo::SectionDrawMode>(m_drawMode);
}

void VdRsGeologySectionStratum::borderAppend(VdRsGeologySectionBorder* border)
{
    if (border != nullptr)
        borderAppend(border->number());
}

void VdRsGeologySectionStratum::borderAppend(long number)
{
    assertWriteEnabled();
    vdRsGeologySection::appendUniqueNumber(m_borderNumbers, number);
}

VdRsGeologySectionBorder* VdRsGeologySectionStratum::borderAt(int index) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    return section != nullptr ? section->borderAtNumber(m_borderNumbers[index], drawMode()) : nullptr;
}

long VdRsGeologySectionStratum::borderNumberAt(int index) const
{
    assertReadEnabled();
    return m_borderNumbers[index];
}

int VdRsGeologySectionStratum::borderCount() const
{
    assertReadEnabled();
    return m_borderNumbers.length();
}

void VdRsGeologySectionStratum::borderRemoveAt(int index)
{
    assertWriteEnabled();
    m_borderNumbers.removeAt(index);
}

void VdRsGeologySectionStratum::borderRemoveAll()
{
    assertWriteEnabled();
    m_borderNumbers.setLogicalLength(0);
}

VdRsGeologySectionBorder* VdRsGeologySectionStratum::borderFind(long number) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    if (section == nullptr || !m_borderNumbers.contains(static_cast<int>(number)))
        return nullptr;
    return section->borderAtNumber(number, drawMode());
}

int VdRsGeologySectionStratum::borderContains(long number) const
{
    assertReadEnabled();
    return m_borderNumbers.contains(static_cast<int>(number)) ? 1 : 0;
}

void VdRsGeologySectionStratum::borderRemove(long number)
{
    assertWriteEnabled();
    vdRsGeologySection::removeFirstNumber(m_borderNumbers, number);
}

VdDbGeologySection* VdRsGeologySectionStratum::ownerSection() const
{
    return VdDbGeologySection::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsGeologySectionStratum::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeHardPointerId(m_elementId);
    AcGeDwgIO::outFields(filer, m_borderNumbers);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionStratum::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionStratum::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 number = 0, mode = 0;
    AcDbHardPointerId element;
    AcGeIntArray borders;
    filer->readInt32(&number);
    filer->readHardPointerId(&element);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, borders); es != Acad::eOk)
        return es;
    filer->readInt32(&mode);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_number = number;
    m_elementId = element;
    m_borderNumbers = borders;
    m_drawMode = mode;
    return filer->filerStatus();
}
