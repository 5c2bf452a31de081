// The material section's drawing record, after the styled entity's record:
//
// version (Int32, read as UInt32; now 2), sample line and compute object (hard pointer ids),
// the first region list: polygon count (Int32), then per polygon its point count (Int32) and
// its points (Point2d); the second region list alike; material name and material set name
// (String); kind (UInt32). Version 2 adds the three coefficient copies (Double: cut, slope,
// additional slope) at the end; a version-1 record reads 1.0 for them. A record of version 0
// holds no fields of the section.

#include "VdDbVolumeMaterialSection.h"

#include "VdRsObject.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"

namespace vdDbVolumeMaterialSectionFiling
{
Acad::ErrorStatus refuse(AcDbDwgFiler* filer)
{
    filer->setFilerStatus(Acad::eFilerError);
    return Acad::eFilerError;
}

void writeRegions(AcDbDwgFiler* filer, const VdDbVolumeMaterialSection::LineList& regions)
{
    filer->writeInt32(static_cast<Adesk::Int32>(regions.length()));
    for (const AcGePoint2dArray& polygon : regions)
    {
        filer->writeInt32(static_cast<Adesk::Int32>(polygon.length()));
        for (const AcGePoint2d& point : polygon)
            filer->writePoint2d(point);
    }
}

// A count is refused when it is negative or asks for more items than remain (a polygon takes
// at least its count, a point one item).
Acad::ErrorStatus readRegions(AcDbDwgFiler* filer, VdDbVolumeMaterialSection::LineList& regions)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
        return refuse(filer);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int32 points = 0;
        if (const Acad::ErrorStatus es = filer->readInt32(&points); es != Acad::eOk)
            return es;
        if (!vdstFilerHolds(filer, points, 1))
            return refuse(filer);
        AcGePoint2dArray polygon;
        polygon.setLogicalLength(0);
        for (Adesk::Int32 k = 0; k < points; ++k)
        {
            AcGePoint2d point;
            if (const Acad::ErrorStatus es = filer->readPoint2d(&point); es != Acad::eOk)
                return es;
            polygon.append(point);
        }
        regions.append(polygon);
    }
    return filer->filerStatus();
}
} // namespace vdDbVolumeMaterialSectionFiling

Acad::ErrorStatus VdDbVolumeMaterialSection::dwgOutFields(AcDbDwgFiler* filer) const
{
    using namespace vdDbVolumeMaterialSectionFiling;
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeInt32(static_cast<Adesk::Int32>(kCurrentVersionNumber));
    filer->writeHardPointerId(m_sampleLineId);
    filer->writeHardPointerId(m_computeMaterialId);
    writeRegions(filer, m_firstRegions);
    writeRegions(filer, m_secondRegions);
    filer->writeString(m_materialName);
    filer->writeString(m_materialSetName);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_typeCriteria));
    filer->writeDouble(m_coeffCut);
    filer->writeDouble(m_coeffSlope);
    filer->writeDouble(m_coeffAdditionalSlope);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbVolumeMaterialSection::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The styled entity's record reads into the entity; readWhole puts back what it held when
    // the rest is refused.
    return VdRsObject::readWhole(
        filer,
        [this](AcDbDwgFiler* in) -> Acad::ErrorStatus
        {
            using namespace vdDbVolumeMaterialSectionFiling;
            if (const Acad::ErrorStatus es = VdDbStyleEntity::dwgInFields(in); es != Acad::eOk)
                return es;
            Adesk::UInt32 version = 0;
            if (const Acad::ErrorStatus es = vdstReadVersion(in, kCurrentVersionNumber, version);
                es != Acad::eOk)
                return es;
            if (version == 0)
                return in->filerStatus();
            AcDbHardPointerId lineId;
            AcDbHardPointerId computeId;
            in->readHardPointerId(&lineId);
            in->readHardPointerId(&computeId);
            if (const Acad::ErrorStatus es = in->filerStatus(); es != Acad::eOk)
                return es;
            LineList first;
            LineList second;
            if (const Acad::ErrorStatus es = readRegions(in, first); es != Acad::eOk)
                return es;
            if (const Acad::ErrorStatus es = readRegions(in, second); es != Acad::eOk)
                return es;
            const CString materialName = vdstReadString(in);
            const CString materialSetName = vdstReadString(in);
            Adesk::UInt32 kind = 0;
            in->readUInt32(&kind);
            double coeffCut = 1.0;
            double coeffSlope = 1.0;
            double coeffAdditionalSlope = 1.0;
            if (version >= 2)
            {
                in->readDouble(&coeffCut);
                in->readDouble(&coeffSlope);
                in->readDouble(&coeffAdditionalSlope);
            }
            if (const Acad::ErrorStatus es = in->filerStatus(); es != Acad::eOk)
                return es;
            m_sampleLineId = lineId;
            m_computeMaterialId = computeId;
            m_firstRegions = first;
            m_secondRegions = second;
            m_materialName = materialName;
            m_materialSetName = materialSetName;
            m_typeCriteria = static_cast<VdVl::CriteriaType>(kind);
            m_coeffCut = coeffCut;
            m_coeffSlope = coeffSlope;
            m_coeffAdditionalSlope = coeffAdditionalSlope;
            return Acad::eOk;
        },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}
