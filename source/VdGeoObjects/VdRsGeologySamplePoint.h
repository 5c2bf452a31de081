#pragma once
// A point of a geology sample line: a borehole (type 0: its mouth) or a plan coordinate with
// an elevation (types 1 and 2). Setting the borehole of a type 0 point or the coordinate of a
// type 1 point rebuilds the owner line; a type 2 point never does. The owner (the line)
// answers the read and write checks. The line keeps no such records: their filed form is the
// per-point block of the line's older format.
//
// Filing: version (UInt32, 1), type (UInt8), borehole (hard pointer), coordinate (Point2d),
// elevation (Double). Version 0 reads nothing more; a newer version answers 301; a refused
// read leaves the record as it was.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbGeologySampleLine;

class VD_GEOOBJECTS_API VdRsGeologySamplePoint : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Type 1, no borehole, the origin, elevation 0.
    explicit VdRsGeologySamplePoint(AcDbObject* owner = nullptr);
    // A record without owner holding the source's four fields.
    VdRsGeologySamplePoint(const VdRsGeologySamplePoint& source);
    // The four fields; the record keeps its owner.
    VdRsGeologySamplePoint& operator=(const VdRsGeologySamplePoint& source);
    ~VdRsGeologySamplePoint() override;

    VdGo::SamplePointType type() const;
    void setType(VdGo::SamplePointType type);
    AcDbObjectId boreholeId() const;
    void setBoreholeId(const AcDbObjectId& id);
    AcGePoint2d coordinate() const;
    void setCoordinate(const AcGePoint2d& point);
    double elevation() const;
    void setElevation(double elevation);

    // Type 0: the borehole's position (x, y, mouth elevation); types 1 and 2: the coordinate
    // with the elevation; (-1e20, -1e20, 0) for a borehole that does not open or another type.
    AcGePoint3d position() const;
    // The owner line's distance at the position; -1e20 without an owner or off the line.
    double station() const;
    VdDbGeologySampleLine* ownerSampleLine() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    // The owner line rebuilds itself.
    void updateOwner() const;

    int m_type = 1;
    AcDbObjectId m_boreholeId;
    AcGePoint2d m_coordinate;
    double m_elevation = 0.0;
};
