#pragma once
// One coded 3-D polyline (a "string") of a plan corridor region: a number set by its creator,
// its code (the name, looked up in the region's style set), a description, its vertex list
// (which gives its extents) and the pieces that are drawn (3-D polylines through fit points,
// owned). The record lives inside its corridor: reads and writes are checked on the corridor,
// and it keeps the region that holds it.
//
// Filing: version (UInt32, 1); number (Int32); name, description (strings); the vertex list
// and, after their count (Int32), the pieces (the geometry filing of AcGeDwgIO). Every stored
// version up to 1 reads all fields; a newer one is refused with eMakeMeProxy. A failed read
// leaves the record as it was.

#include "VdAlgObjectsExport.h"
#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbExtents;
class AcGePolyline3d;
class AcGiWorldDraw;
class VdDbCorridor;
class VdRsCorridorRegion;

class VD_ALGOBJECTS_API VdRsCorridorPolyline : public VdRsObject
{
    friend class VdRsCorridorRegion;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    explicit VdRsCorridorPolyline(AcDbObject* owner = nullptr);
    // Number, name, description, vertices and copies of the pieces; not the owner or region.
    VdRsCorridorPolyline(const VdRsCorridorPolyline& source);
    VdRsCorridorPolyline& operator=(const VdRsCorridorPolyline& source);
    ~VdRsCorridorPolyline() override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    // The corridor that owns the record; null outside one.
    VdDbCorridor* ownerCorridor() const;
    VdRsCorridorRegion* ownerRegion() const { return m_pRegion; }

    void getPolyline(AcGePoint3dArray& points) const;
    void setPolyline(const AcGePoint3dArray& points);
    // Sets the array to new copies of the pieces, which the caller owns (what it held before is
    // overwritten, not deleted).
    void getSegments(AcArray<AcGePolyline3d*>& segments) const;
    // Replaces the pieces by copies of the given ones; the caller keeps its own.
    void setSegments(const AcArray<AcGePolyline3d*>& segments);

    // The box of the vertex list; eInvalidExtents, the extents untouched, without vertices.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Draws the pieces with the style of its code in the region's style set (lines and vertex
    // crosses); nothing outside a region.
    void draw(AcGiWorldDraw* context) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void clearSegments();

    int m_number = -1;
    CString m_name;
    CString m_description;
    AcGePoint3dArray m_points;
    AcArray<AcGePolyline3d*> m_segments; // owned
    VdRsCorridorRegion* m_pRegion = nullptr; // not owned
};
