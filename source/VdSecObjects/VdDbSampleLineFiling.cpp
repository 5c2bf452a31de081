// The sample line's drawing filing: version 6 written, versions 1 to 6 read.

#include "VdDbSampleLine.h"

#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"
#include "VdRsSamplePoint.h"
#include "vdscFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

namespace vdDbSampleLine
{
// The caller's id changes only when the read succeeds.
Acad::ErrorStatus readHardId(AcDbDwgFiler* filer, AcDbObjectId& id)
{
    AcDbHardPointerId read;
    const Acad::ErrorStatus es = filer->readHardPointerId(&read);
    if (es == Acad::eOk)
        id = read;
    return es;
}

// A read that fails without storing a value gives 0; the error is left to the filer's own status.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean flag = false;
    filer->readBoolean(&flag);
    return flag ? 1 : 0;
}
} // namespace vdDbSampleLine

// The order here is the file format, and readFields must take the fields back in the same order
// and widths. A new field needs a higher kCurrentVersionNumber and a matching version test in
// readFields.
Acad::ErrorStatus VdDbSampleLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeBoolean(m_isValid != 0);
    // One byte is stored, so the enum values must stay within 0 to 255.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writeDouble(m_station);
    filer->writePoint2d(m_coordinate);
    filer->writeBoolean(m_isDynamicName != 0);
    filer->writeString(m_nameContent);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_geometryType));
    filer->writeDouble(m_crossAngle);
    filer->writeDouble(m_leftWidth);
    filer->writeDouble(m_rightWidth);
    AcGeDwgIO::outFields(filer, m_geometryPolyline);
    AcGeDwgIO::outFields(filer, m_linePoints);
    filer->writeInt32(m_lastNumber);
    // The count goes first, since the reader needs it to know how many points to build.
    filer->writeInt32(m_samplePoints.length());
    for (const VdRsSamplePoint* point : m_samplePoints)
    {
        if (const Acad::ErrorStatus es = point->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    vdscWriteHardIds(filer, m_viewIds);
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeHardPointerId(m_redSectionId);
    vdscWriteHardIds(filer, m_materialSectionIds);
    filer->writeHardPointerId(m_geologyDataId);
    filer->writeHardPointerId(m_sectionsId);
    vdscWriteHardIds(filer, m_sectionIds);
    if (const Acad::ErrorStatus es = m_projectionSet->dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The plain writes above are not tested one by one; the filer keeps a failure in its status,
    // which is reported here.
    return filer->filerStatus();
}

// A refused read leaves the line as it was: the host reads an object whole or puts it back.
Acad::ErrorStatus VdDbSampleLine::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Newer data, such as version 7, is not guessed at: this status makes the host keep the object
    // as a proxy with its data preserved.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // The result is held back rather than returned at once, so that the polyline is rebuilt after
    // a failed read as well. Version 0 reads no fields.
    Acad::ErrorStatus es = Acad::eOk;
    if (version != 0)
        es = readFields(filer, version);
    // Whatever the version, the working polyline follows the line points.
    rebuildWorkingPolyline();
    if (es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// The versions share the geometry and sample points, then part ways in the ids at the end: 1 to 4
// take one path, 5 and 6 the other. Members with no field in the version read are not set from the
// file.
Acad::ErrorStatus VdDbSampleLine::readFields(AcDbDwgFiler* filer, Adesk::UInt32 version)
{
    using vdDbSampleLine::readFlag;
    using vdDbSampleLine::readHardId;

    if (version <= 4)
    {
        // The first layouts began with an id that nothing keeps.
        AcDbObjectId dropped;
        // Without this read every later field would be taken from the wrong place.
        readHardId(filer, dropped);
    }
    Adesk::Int32 number = -1;
    filer->readInt32(&number);
    m_number = number;
    m_isValid = readFlag(filer);
    Adesk::UInt8 byte = 0;
    filer->readUInt8(&byte);
    m_type = static_cast<VdSc::SampleLineType>(byte);
    filer->readDouble(&m_station);
    filer->readPoint2d(&m_coordinate);
    if (version >= 6)
    {
        m_isDynamicName = readFlag(filer);
        m_nameContent = vdstReadString(filer);
    }
    filer->readUInt8(&byte);
    m_geometryType = static_cast<VdSc::SampleGeometryType>(byte);
    filer->readDouble(&m_crossAngle);
    filer->readDouble(&m_leftWidth);
    filer->readDouble(&m_rightWidth);
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, m_geometryPolyline); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, m_linePoints); es != Acad::eOk)
        return es;
    // Versions 1 and 2 kept the point counter as a Boolean.
    if (version <= 2)
        m_lastNumber = readFlag(filer);
    else
    {
        Adesk::Int32 counter = 1;
        filer->readInt32(&counter);
        m_lastNumber = counter;
    }

    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The object may already hold points, as when undo reads into it, so the old ones go before
    // new ones are appended.
    samplePointRemoveAll();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        VdRsSamplePoint* point = new VdRsSamplePoint(VdSc::kPointByOffset, this);
        // The point joins the list only after a full read; until then this function is its sole
        // holder and has to delete it on failure. Points read before it stay in the list.
        if (const Acad::ErrorStatus es = point->dwgInFields(filer); es != Acad::eOk)
        {
            delete point;
            return es;
        }
        m_samplePoints.append(point);
    }

    // The old tail held one cross section instead of a list. Version 3, for example, reads that
    // id, the views, the label style and the design section, then stops before the material
    // sections. Geology, container and projection set are not read from it.
    if (version <= 4)
    {
        AcDbObjectId section;
        if (const Acad::ErrorStatus es = readHardId(filer, section); es != Acad::eOk)
            return es;
        m_sectionIds.append(section);
        if (const Acad::ErrorStatus es = vdscReadHardIds(filer, m_viewIds); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = readHardId(filer, m_labelStyleId); es != Acad::eOk)
            return es;
        if (version >= 2)
        {
            if (const Acad::ErrorStatus es = readHardId(filer, m_redSectionId); es != Acad::eOk)
                return es;
        }
        if (version >= 4)
        {
            if (const Acad::ErrorStatus es = vdscReadHardIds(filer, m_materialSectionIds); es != Acad::eOk)
                return es;
        }
        return filer->filerStatus();
    }

    if (const Acad::ErrorStatus es = vdscReadHardIds(filer, m_viewIds); es != Acad::eOk)
        return es;
    readHardId(filer, m_labelStyleId);
    readHardId(filer, m_redSectionId);
    if (const Acad::ErrorStatus es = vdscReadHardIds(filer, m_materialSectionIds); es != Acad::eOk)
        return es;
    readHardId(filer, m_geologyDataId);
    readHardId(filer, m_sectionsId);
    if (const Acad::ErrorStatus es = vdscReadHardIds(filer, m_sectionIds); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = m_projectionSet->dwgInFields(filer); es != Acad::eOk)
        return es;
    // Done after the read, so that the set refers to this line as its owner.
    m_projectionSet->setOwnerDbObject(this);
    return filer->filerStatus();
}
