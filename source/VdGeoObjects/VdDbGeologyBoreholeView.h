#pragma once
// The borehole column view: one borehole of a geology site drawn as a log of side-by-side
// columns hanging down from the placement point at a vertical scale, under a title. The view
// converts between the borehole's elevations and drawing Y, lets its view style draw the title
// and each column record of its own column set draw itself, and keeps the segments the columns
// recorded: marker n names segment n - 1, which object snaps and intersections use.
//
// Vertical transform, P the position, s the vertical scale (drawing units per metre), T the
// mouth elevation, D the depth: an elevation e within [T - D, T] (1e-10 tolerance) gives
// P.y - (T - e) s, any other -1e20; a drawing y gives T - (P.y - y) / s when y <= P.y and the
// depth below the mouth is at most D (strict, no tolerance), else -1e20. A borehole that does not
// open gives -1e20.
//
// Links: updateReferences enters the view into its borehole's view list; erasing it takes it
// out again unless the borehole is erasing it; unerasing enters it again. A borehole that does
// not open is skipped.
//
// Filing (after the styled entity's record): version (UInt32, 1), position (Point3d), borehole
// (hard pointer), vertical scale (Double), the column set's own record, the segment start and
// end points (point-2d arrays). Version 0 reads nothing more; a newer version answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"

#include <memory>

class AcDbExtents;
class VdDbGeologyBoreholeViewColumnSet;

class VD_GEOOBJECTS_API VdDbGeologyBoreholeView : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyBoreholeView);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyBoreholeView();
    VdDbGeologyBoreholeView(const VdDbGeologyBoreholeView& source);
    // Entity properties, the styled entity part, position, borehole, scale and a deep copy of
    // the column set, which keeps this view as its owner.
    VdDbGeologyBoreholeView& operator=(const VdDbGeologyBoreholeView& source);
    ~VdDbGeologyBoreholeView() override;

    AcGePoint3d position() const;
    void setPosition(const AcGePoint3d& position);
    AcDbObjectId boreholeId() const;
    void setBoreholeId(const AcDbObjectId& id);
    double scaleVertical() const;
    void setScaleVertical(double scale);
    VdDbGeologyBoreholeViewColumnSet& columnSet();
    const VdDbGeologyBoreholeViewColumnSet& columnSet() const;

    // The segments the last full draw recorded (entry k: marker k + 1).
    const AcGePoint2dArray& segmentStarts() const;
    const AcGePoint2dArray& segmentEnds() const;

    double transAcadToElevation(double y) const;
    double transElevationToAcad(double elevation) const;
    // The borehole's depth; -1e20 when it does not open.
    double boreholeDepth() const;
    // A point of the geometric extents: 0, 9 (min, min); 1, 10 (mid, min); 2, 11 (max, min);
    // 3 (min, max); 4 (mid, max); 5 (max, max); 6 (min, mid); 7 (mid, mid); 8 (max, mid); any
    // other value the origin.
    AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType location) const;
    void updateReferences();

    // Stored only when it differs from the present name ignoring case.
    void setName(const CString& name) override;

    AcRxObject* clone() const override;
    Adesk::Boolean isPlanar() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Moves the position only: scale, widths and text heights stay and the view never turns.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // One grip at the position, without application data.
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // The position and the full box (box and title strip) of every column; not the title.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    Acad::ErrorStatus intersectSegment(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* plane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const;
    // Mouth elevation and depth of the borehole; false when it does not open.
    bool boreholeLevels(double& mouth, double& depth) const;

    // Rebuilt by every full draw, which runs on a view open for read.
    mutable AcGePoint2dArray m_segmentStarts;
    mutable AcGePoint2dArray m_segmentEnds;
    AcGePoint3d m_position;
    AcDbObjectId m_boreholeId;
    double m_scaleVertical = 5.0;
    std::unique_ptr<VdDbGeologyBoreholeViewColumnSet> m_columnSet;
};
