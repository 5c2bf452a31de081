/*
 * Keeps a stratum's number, its element and its borders, and files them in a fixed order. As with
 * the section's nodes, the border numbers and draw mode come from the base class, and reading
 * passes through readWhole with a reader and a writer that must agree field by field. The members
 * are replaced only once the complete record has been read.
 */
#include "VdRsGeologySectionStratum.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcGeDwgIO.h"

VdRsGeologySectionStratum::VdRsGeologySectionStratum(AcDbObject* owner, VdGo::SectionDrawMode mode)
    : VdRsGeologySectionBorderNumbers(owner, mode)
{
}

VdRsGeologySectionStratum::VdRsGeologySectionStratum(const VdRsGeologySectionStratum& source)
    : VdRsGeologySectionBorderNumbers()
{
    *this = source;
}

VdRsGeologySectionStratum& VdRsGeologySectionStratum::operator=(const VdRsGeologySectionStratum& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // Has the base assign its own part, which includes the border numbers and draw mode, before
    // the two fields declared here.
    VdRsGeologySectionBorderNumbers::operator=(source);
    m_number = source.m_number;
    m_elementId = source.m_elementId;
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

Acad::ErrorStatus VdRsGeologySectionStratum::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    // A hard pointer, unlike the node's soft borehole pointer, keeps the referenced element from
    // being purged while the stratum refers to it. The reader must use the same kind of id.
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
    // Locals take the whole record, so a filer that fails at the draw mode, the last field, still
    // leaves the old stratum intact.
    Adesk::Int32 number = 0, mode = 0;
    AcDbHardPointerId element;
    AcGeIntArray borders;
    filer->readInt32(&number);
    filer->readHardPointerId(&element);
    // Stops before the variable-length border list when the number or element id could not be
    // read.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, borders); es != Acad::eOk)
        return es;
    filer->readInt32(&mode);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // No read follows from here on, so number, element, borders and draw mode always come from the
    // same record.
    m_number = number;
    m_elementId = element;
    m_borderNumbers = borders;
    m_drawMode = mode;
    return filer->filerStatus();
}
