/*
 * Keeps one water level of a borehole and files it through the drawing filer. The stored state is
 * the aquifer id, the depth and the date; both elevations are worked out on each call, so they
 * need no update when the mouth elevation changes. Loading runs from dwgInFields through readWhole
 * to readFields, which takes the fields in the order in which dwgOutFields writes them. A change
 * to the filed fields therefore has to be made in both methods, together with the version number.
 */
#include "VdRsGeologyBoreholeAquifer.h"

#include "VdDbGeologyBorehole.h"
#include "vdgoFiling.h"
#include "vdgoNames.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

VdRsGeologyBoreholeAquifer::VdRsGeologyBoreholeAquifer(AcDbObject* owner) : VdRsObject(owner)
{
    m_detectionDate.getLocalTime();
}

// The assignment replaces the default date, so the copy carries the source's detection date and
// not the time of copying.
VdRsGeologyBoreholeAquifer::VdRsGeologyBoreholeAquifer(const VdRsGeologyBoreholeAquifer& source)
    : VdRsObject()
{
    *this = source;
}

VdRsGeologyBoreholeAquifer& VdRsGeologyBoreholeAquifer::operator=(const VdRsGeologyBoreholeAquifer& source)
{
    // Self-assignment returns ahead of the write check and so needs no write access.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsObject::operator=(source);
    m_aquiferId = source.m_aquiferId;
    m_depth = source.m_depth;
    m_detectionDate = source.m_detectionDate;
    return *this;
}

VdRsGeologyBoreholeAquifer::~VdRsGeologyBoreholeAquifer() = default;

AcDbObjectId VdRsGeologyBoreholeAquifer::aquiferId() const
{
    assertReadEnabled();
    return m_aquiferId;
}

void VdRsGeologyBoreholeAquifer::setAquiferId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_aquiferId = id;
}

double VdRsGeologyBoreholeAquifer::depth() const
{
    assertReadEnabled();
    return m_depth;
}

void VdRsGeologyBoreholeAquifer::setDepth(double depth)
{
    assertWriteEnabled();
    m_depth = depth;
}

AcDbDate VdRsGeologyBoreholeAquifer::detectionDate() const
{
    assertReadEnabled();
    return m_detectionDate;
}

void VdRsGeologyBoreholeAquifer::setDetectionDate(const AcDbDate& date)
{
    assertWriteEnabled();
    m_detectionDate = date;
}

CString VdRsGeologyBoreholeAquifer::detectionDateString() const
{
    assertReadEnabled();
    return vdgoDateString(m_detectionDate);
}

VdDbGeologyBorehole* VdRsGeologyBoreholeAquifer::ownerBorehole() const
{
    return VdDbGeologyBorehole::cast(ownerDbObject());
}

double VdRsGeologyBoreholeAquifer::elevationRelative() const
{
    assertReadEnabled();
    return -m_depth;
}

double VdRsGeologyBoreholeAquifer::elevationAbsolute() const
{
    assertReadEnabled();
    const VdDbGeologyBorehole* borehole = ownerBorehole();
    // With the mouth at 120 and a depth of 7.5 the result is 112.5, while elevationRelative gives
    // -7.5.
    return borehole != nullptr ? borehole->elevation() - m_depth : -1e20;
}

Acad::ErrorStatus VdRsGeologyBoreholeAquifer::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(m_aquiferId);
    filer->writeDouble(m_depth);
    m_detectionDate.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologyBoreholeAquifer::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologyBoreholeAquifer::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    // Values go into locals first and reach the members only after the filer reports eOk, so a
    // record that breaks off halfway leaves this object's fields as they were.
    AcDbHardPointerId id;
    double depth = 0.0;
    // Starting from the present date lets the assignment at the end serve version 1 as well, where
    // no date is read.
    AcDbDate date = m_detectionDate;
    filer->readHardPointerId(&id);
    filer->readDouble(&depth);
    if (version >= 2)
        date.dwgIn(filer);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_aquiferId = id;
    m_depth = depth;
    m_detectionDate = date;
    return filer->filerStatus();
}
