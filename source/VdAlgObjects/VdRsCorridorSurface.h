#pragma once
// One coded triangulated surface strip of a plan corridor region: a number, its code (the
// name, looked up in the region's style set), a description, the vertices and three index
// arrays (face i is first[i], second[i], third[i]), a slope flag kept for its creator, and the
// two long edges of the strip (start and end boundary) between which slope strokes are drawn.
// The record lives inside its corridor and keeps the region that holds it.
//
// Faces whose three indexes do not all lie inside the vertex list, and faces beyond the
// shortest index array, are dropped when the record is read and are never drawn.
//
// Filing: version (UInt32, 1); number (Int32); name, description (strings); the vertices, the
// three index arrays (AcGeDwgIO); drawSlope (Boolean); the start and end boundary (AcGeDwgIO).
// A stored version 0 reads nothing more; a newer one is refused with eMakeMeProxy. A failed
// read leaves the record as it was.

#include "VdAlgObjectsExport.h"
#include "VdRsObject.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGePolyline3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbExtents;
class AcGiWorldDraw;
class VdDbCorridor;
class VdRsCorridorRegion;

class VD_ALGOBJECTS_API VdRsCorridorSurface : public VdRsObject
{
    friend class VdRsCorridorRegion;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };
    // The most slope strokes one surface draws.
    static constexpr int kMaxSlopeStrokes = 100000;

    explicit VdRsCorridorSurface(AcDbObject* owner = nullptr);
    // Every field but the owner and the region.
    VdRsCorridorSurface(const VdRsCorridorSurface& source);
    VdRsCorridorSurface& operator=(const VdRsCorridorSurface& source);
    ~VdRsCorridorSurface() override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    VdDbCorridor* ownerCorridor() const;
    VdRsCorridorRegion* ownerRegion() const { return m_pRegion; }

    void getCoordinate(AcGePoint3dArray& points) const;
    void setCoordinate(const AcGePoint3dArray& points);
    void getFaceIndex(AcGeIntArray& first, AcGeIntArray& second, AcGeIntArray& third) const;
    void setFaceIndex(const AcGeIntArray& first, const AcGeIntArray& second, const AcGeIntArray& third);
    int drawSlope() const;
    void setDrawSlope(int drawSlope);
    AcGePolyline3d startBoundary() const;
    void setStartBoundary(const AcGePolyline3d& boundary);
    AcGePolyline3d endBoundary() const;
    void setEndBoundary(const AcGePolyline3d& boundary);

    // The box of the vertices; eInvalidExtents, the extents untouched, without vertices.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Draws the faces, the hatch and the slope strokes between the boundaries and the border
    // with the style of its code in the region's style set; nothing outside a region. The slope
    // strokes are placed every 1.5 output-scale units along the region's plan (none when that
    // step is within the point tolerance, at most kMaxSlopeStrokes), alternately long and short.
    void draw(AcGiWorldDraw* context) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    // The face list of a shell: 3 and the three indexes of every whole face.
    AcArray<Adesk::Int32> shellFaces() const;
    void drawSlopeStrokes(AcGiWorldDraw* context, const class VdDbCorridorStyleSurface& style) const;

    int m_number = -1;
    CString m_name;
    CString m_description;
    AcGePoint3dArray m_coordinates;
    AcGeIntArray m_first;
    AcGeIntArray m_second;
    AcGeIntArray m_third;
    int m_drawSlope = 0;
    AcGePolyline3d m_startBoundary;
    AcGePolyline3d m_endBoundary;
    VdRsCorridorRegion* m_pRegion = nullptr; // not owned
};
