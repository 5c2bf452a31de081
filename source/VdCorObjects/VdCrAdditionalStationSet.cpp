#include "VdCrAdditionalStationSet.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

namespace vdCrAdditionalStationSet
{
// Filer items per station: its value and its description.
constexpr int kStationItems = 2;
} // namespace vdCrAdditionalStationSet

Acad::ErrorStatus VdCrAdditionalStationSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeDouble(startStation);
    filer->writeDouble(endStation);
    filer->writeDouble(curveStep);
    filer->writeDouble(tangentStep);
    filer->writeDouble(spiralStep);
    filer->writeDouble(verticalCurveStep);
    for (const int flag : {usePlanGeomPoints, useProfileGeomPoints, usePVIPoints, useHorisontalTargetGeomPoints,
                           useVerticalTargetGeomPoints, interpolate})
        filer->writeBoolean(flag != 0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(stations.length()));
    for (const double station : stations)
        filer->writeDouble(station);
    // One description per station, an empty one for a station that lacks it.
    for (int i = 0; i < stations.length(); ++i)
        filer->writeString(i < stationDescriptions.length() ? static_cast<const wchar_t*>(stationDescriptions[i])
                                                            : L"");
    filer->writeString(description);
    return filer->filerStatus();
}

Acad::ErrorStatus VdCrAdditionalStationSet::dwgInFields(AcDbDwgFiler* filer)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Read aside, taken whole at the end.
    VdCrAdditionalStationSet read(*this);
    filer->readDouble(&read.startStation);
    filer->readDouble(&read.endStation);
    filer->readDouble(&read.curveStep);
    filer->readDouble(&read.tangentStep);
    filer->readDouble(&read.spiralStep);
    filer->readDouble(&read.verticalCurveStep);
    for (int* flag : {&read.usePlanGeomPoints, &read.useProfileGeomPoints, &read.usePVIPoints,
                      &read.useHorisontalTargetGeomPoints, &read.useVerticalTargetGeomPoints, &read.interpolate})
    {
        Adesk::Boolean value = false;
        filer->readBoolean(&value);
        *flag = value ? 1 : 0;
    }
    // Filed as UInt32; read as Int32, a count above 2^31 is negative and refused.
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, vdCrAdditionalStationSet::kStationItems);
        es != Acad::eOk)
        return es;
    read.stations.setLogicalLength(0);
    read.stationDescriptions.setLogicalLength(0);
    // Both loops stop at the first failed read: a count that fits can still run into a damaged
    // item.
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        double station = 0.0;
        if (const Acad::ErrorStatus es = filer->readDouble(&station); es != Acad::eOk)
            return es;
        read.stations.append(station);
    }
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        read.stationDescriptions.append(vdstReadString(filer));
    if (version > 1)
        read.description = vdstReadString(filer);
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    *this = read;
    return Acad::eOk;
}
