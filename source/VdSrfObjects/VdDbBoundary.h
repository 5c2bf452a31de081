#pragma once
// A boundary of a TIN surface known by its name: a 3-D polyline with arcs plus a boundary
// type, a number (-1 for none), a description and the surface's name. Setting type 0 or 3 puts
// every vertex at elevation 0; offsets of a type-1 boundary take their elevations from it; any
// other type keeps the elevations as they are. It draws its polyline and, when the drawing
// settings of its database ask for it, the elevation of every vertex.
//
// Filing: the 3-D polyline, then version (UInt16, 1), number (Int32), type (UInt8),
// description, surface name. DXF: subclass marker, 70 version, 90 number, 280 type,
// 1 description, 2 surface name.

#include "VdDb3dPolyline.h"
#include "VdSrfObjectsExport.h"

#include "mfc/CString.h"

class VD_SRFOBJECTS_API VdDbBoundary : public VdDb3dPolyline
{
public:
    ACRX_DECLARE_MEMBERS(VdDbBoundary);

    enum BoundaryType : Adesk::UInt8
    {
        kWithoutElevations = 0, // every vertex at 0
        kWithElevations = 1,    // offsets take their elevations from this boundary
        kKeepElevations = 2,    // elevations as they are (any value beyond 3 behaves so)
        kWithoutElevationsOther = 3
    };

    static constexpr Adesk::UInt16 kCurrentVersionNumber = 1;

    explicit VdDbBoundary(int type = kWithoutElevations);
    // Vertices, elevations, steps, closure and entity properties; type and description. The
    // number becomes -1 and the surface name empty.
    VdDbBoundary(const VdDbBoundary& source);
    ~VdDbBoundary() override;

    // Everything of the source but its entity properties.
    void loadData(const VdDbBoundary& source);

    virtual Adesk::Int32 number() const;
    virtual Acad::ErrorStatus setNumber(Adesk::Int32 number);
    virtual CString description() const;
    virtual Acad::ErrorStatus setDescription(const CString& description);
    virtual CString surfaceName() const;
    virtual Acad::ErrorStatus setSurfaceName(const CString& name);
    virtual Adesk::UInt8 boundaryType() const;
    virtual Acad::ErrorStatus setBoundaryType(Adesk::UInt8 type);

    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // The pieces are closed boundaries; the first keeps the number, the others are numbered
    // INT_MIN. A number above 0 is recorded with the closed flag as the last split's.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDb3dPolyline::subGetOsnapPoints;
    // One plain 3-D polyline with arcs through the sample points, without entity properties.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    Acad::ErrorStatus takeSplitPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curveSegments) const;
    static void forgetSurface(AcDbObject* clone);
    // A polyline of straight segments through the sample points.
    void sampledLine(VdDb3dPolyline& line) const;

    Adesk::Int32 m_number = -1;
    Adesk::UInt8 m_boundaryType = kWithoutElevations;
    CString m_description;
    CString m_surfaceName;
};
