/*
 * Keeps one sample of a borehole and files it through the drawing filer. Depth, kind and number
 * are stored, while the elevations are computed on call from the depth and, for the absolute one,
 * the owning borehole. Loading passes from dwgInFields through readWhole to readFields, which must
 * read the same fields in the same order and widths as dwgOutFields writes them.
 */
#include "VdRsGeologyBoreholeProbe.h"

#include "VdDbGeologyBorehole.h"
#include "vdgoFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

VdRsGeologyBoreholeProbe::VdRsGeologyBoreholeProbe(AcDbObject* owner) : VdRsObject(owner) {}

VdRsGeologyBoreholeProbe::VdRsGeologyBoreholeProbe(const VdRsGeologyBoreholeProbe& source) : VdRsObject()
{
    *this = source;
}

VdRsGeologyBoreholeProbe& VdRsGeologyBoreholeProbe::operator=(const VdRsGeologyBoreholeProbe& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsObject::operator=(source);
    m_depth = source.m_depth;
    m_probeType = source.m_probeType;
    m_number = source.m_number;
    return *this;
}

VdRsGeologyBoreholeProbe::~VdRsGeologyBoreholeProbe() = default;

double VdRsGeologyBoreholeProbe::depth() const
{
    assertReadEnabled();
    return m_depth;
}

void VdRsGeologyBoreholeProbe::setDepth(double depth)
{
    assertWriteEnabled();
    m_depth = depth;
}

VdGo::ProbeType VdRsGeologyBoreholeProbe::probeType() const
{
    assertReadEnabled();
    // The byte is not checked against the enumeration, so a filed kind without an enumerator comes
    // back as its bare number; switches over the result need a default.
    return static_cast<VdGo::ProbeType>(m_probeType);
}

void VdRsGeologyBoreholeProbe::setProbeType(VdGo::ProbeType type)
{
    assertWriteEnabled();
    m_probeType = static_cast<Adesk::UInt8>(type);
}

long VdRsGeologyBoreholeProbe::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsGeologyBoreholeProbe::setNumber(long number)
{
    assertWriteEnabled();
    // The member has the 32-bit width used in the file; long is also 32 bits wide on Windows, so
    // nothing is lost there.
    m_number = static_cast<Adesk::Int32>(number);
}

VdDbGeologyBorehole* VdRsGeologyBoreholeProbe::ownerBorehole() const
{
    return VdDbGeologyBorehole::cast(ownerDbObject());
}

double VdRsGeologyBoreholeProbe::elevationRelative() const
{
    assertReadEnabled();
    return -m_depth;
}

double VdRsGeologyBoreholeProbe::elevationAbsolute() const
{
    assertReadEnabled();
    const VdDbGeologyBorehole* borehole = ownerBorehole();
    // A sample 4.5 below a mouth at 80 lies at 75.5; its relative elevation of -4.5 needs no
    // owner.
    return borehole != nullptr ? borehole->elevation() - m_depth : -1e20;
}

Acad::ErrorStatus VdRsGeologyBoreholeProbe::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeDouble(m_depth);
    filer->writeUInt8(m_probeType);
    // Filed as a signed value, so the -1 of a sample without a number survives saving and loading.
    filer->writeInt32(m_number);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologyBoreholeProbe::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologyBoreholeProbe::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // Collected here and assigned together once the filer reports eOk, so a broken record cannot
    // mix a new depth with an old kind or number.
    double depth = 0.0;
    Adesk::UInt8 type = 0;
    Adesk::Int32 number = 0;
    filer->readDouble(&depth);
    filer->readUInt8(&type);
    filer->readInt32(&number);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_depth = depth;
    m_probeType = type;
    m_number = number;
    return filer->filerStatus();
}
