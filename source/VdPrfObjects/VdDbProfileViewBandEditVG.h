#pragma once
// A helper entity for editing the grades of a profile in a vertical-geometry band: bound to one
// profile view and one profile of it, it draws a strip 10 drawing units high under the view's
// frame and, for every interior PVI, one cell for the tangent before it and one for the tangent
// after it: a diagonal line rising or falling with the grade (level for a zero grade), and for
// a rising tangent its grade as text. Every cell element is drawn under a GS marker of its own
// (1, 2, ... in drawing order; the strip's sides under the neutral marker) and picking one
// answers a sub-entity of that marker, so that a command can let the user pick single cells.
//
// Nothing in the module creates it or registers its class at load: the command modules that
// use it call rxInit and bind it with setData.
//
// Filing: the styled entity record, version (UInt32, 1), the view id and the profile id (hard
// pointers). A newer version is refused with 301; version 0 reads no ids.

#include "VdPrfObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "mfc/CMap.h"

class AcDbMText;

class VD_PRFOBJECTS_API VdDbProfileViewBandEditVG : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileViewBandEditVG);

    // What was drawn under one GS marker: the cell kind (0 a grade line, 2 the grade text) and
    // the marker; the first member is not used by the drawing.
    struct GsMarkerData
    {
        int data = 0;
        int kind = 0;
        int marker = 0;
    };

    VdDbProfileViewBandEditVG();
    ~VdDbProfileViewBandEditVG() override;
    VdDbProfileViewBandEditVG(const VdDbProfileViewBandEditVG&) = delete;
    VdDbProfileViewBandEditVG& operator=(const VdDbProfileViewBandEditVG&) = delete;

    // Binds the entity to a view and a profile of it.
    void setData(const AcDbObjectId& view, const AcDbObjectId& profile);
    AcDbObjectId viewId() const;
    AcDbObjectId profileId() const;
    // What was drawn under the marker by the last drawing; false when nothing was.
    bool gsMarkerData(int marker, GsMarkerData& data) const;

    // Not planar: no plane (eNotApplicable).
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    // The strip and the cells; false (nothing drawn) when the view or the profile cannot be
    // opened.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // A marker above 0 answers one path to the class sub-entity of that index; the strip's
    // sides (markers 0 and below) answer none (eInvalidInput).
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const override;
    // The path's index, which is the marker.
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    // Cells have no grips (eNotApplicable); moving or deleting them changes nothing.
    Acad::ErrorStatus subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                   AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                     const AcDbVoidPtrArray& appData,
                                                     const AcGeVector3d& offset, const int bitflags) override;
    Acad::ErrorStatus subDeleteSubentPaths(const AcDbFullSubentPathArray& paths) override;

    // A cell text takes half the cell's width; the height is left as it is.
    void correctTextSize(AcDbMText* text, double height, double width) const;

private:
    AcDbObjectId m_viewId;
    AcDbObjectId m_profileId;
    // The elements drawn so far by marker; transient, overwritten by each drawing.
    mutable CMap<int, int, GsMarkerData, const GsMarkerData&> m_markers;
};
