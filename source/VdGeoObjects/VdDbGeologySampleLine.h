#pragma once
// The geology sample line, as far as the geology data objects need it: the plan line of a
// standalone geological section through boreholes. It belongs to a site, holds its plan
// vertices (a polyline of straight segments), the ids of its geological section views and of the
// extended data whose sample object it is, and converts plan points to station and offset
// along the line and back (station from the first vertex, offset positive to the right;
// -1e20 off the line). Its drawing, labels, curve protocol and filing are still to come, and
// the class is not registered until they are.
//
// Erasing the line takes it out of its site's sample-line list (unless the site is erasing it)
// and erases its extended data and views with itself as their parent for erase; unerasing puts
// it back into the list and unerases them.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

class VD_GEOOBJECTS_API VdDbGeologySampleLine : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologySampleLine);

    VdDbGeologySampleLine();
    ~VdDbGeologySampleLine() override;

    AcDbObjectId geologySiteId() const;
    // Stores the id and enters the line into that site's list (a site that does not open is
    // left alone).
    void setGeologySiteId(const AcDbObjectId& id);
    void updateReferences();
    AcDbObjectId geologyExtendedDataId() const;
    void setGeologyExtendedDataId(const AcDbObjectId& id);

    // The plan vertices: a polyline of straight segments.
    void setVertices(const AcGePoint2dArray& points);
    int vertexCount() const;

    AcGePoint2d stationOffset(const AcGePoint2d& point) const;
    void stationOffset(const AcGePoint2d& point, double& station, double& offset) const;
    AcGePoint2d pointLocation(double station, double offset) const;
    AcGePoint2d pointLocation(const AcGePoint2d& stationOffset) const;

    int viewCount() const;
    void viewAppend(const AcDbObjectId& id);
    void viewRemove(const AcDbObjectId& id);
    void viewRemoveAll();
    void viewGetObjectIdArray(AcDbObjectIdArray& ids) const;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_siteId;
    AcGePoint2dArray m_vertices;
    AcDbObjectIdArray m_viewIds;
    AcDbObjectId m_extendedDataId;
};
