#pragma once
// The geology database reactor's helper: runs the site analysis of a newly appended borehole
// or element at its first close, then leaves it. An object is announced as appended while it is
// still open for write, so its site could not read it then. One instance serves any number of
// waiting objects.

#include "VdGeoObjectsExport.h"

#include "db/AcDbObjectReactor.h"

class VD_GEOOBJECTS_API VdGoDatabaseReactorAppendClose : public AcDbObjectReactor
{
public:
    VdGoDatabaseReactorAppendClose() = default;
    ~VdGoDatabaseReactorAppendClose() override;

    void objectClosed(const AcDbObjectId objectId) override;
};
