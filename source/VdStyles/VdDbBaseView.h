#pragma once
// The base of the view entities (profile, section and geological section views): a framed
// window in which other objects draw themselves to scale in view coordinates, a horizontal
// value (a station or an offset) and an elevation. It declares what objects drawn inside a
// view ask of it, and keeps one transient thing for geology: the top profile of the ground,
// in view coordinates, against which geological sections inside the view are placed.
//
// Filing: the styled entity record and nothing of its own; the top profile is neither filed
// nor copied.

#include "VdDbStyleEntity.h"
#include "VdSt.h"
#include "VdStylesExport.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class VD_STYLES_API VdDbBaseView : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbBaseView);

    ~VdDbBaseView() override;

    virtual VdSt::ViewType type() const = 0;
    virtual AcDbObjectId planEntityId() const = 0;
    virtual double scaleHorizontal() const = 0;
    virtual double scaleVertical() const = 0;
    virtual double scaleGround() const = 0;
    virtual AcGePoint3d position() const = 0;
    // Non-zero when breaks divide the view; getFaultViews gives the parts.
    virtual int useFaults() const = 0;
    virtual int getFaultViews(AcArray<void*>& views) const = 0;
    virtual int showTooltip() const = 0;
    // View coordinates to a drawing point, across the breaks when useFaults is set.
    virtual AcGePoint3d transToAcad(double horizontal, double elevation, int useFaults) const = 0;
    virtual AcGePoint3d transToAcad(const AcGePoint2d& point, int useFaults) const = 0;
    virtual AcGePoint2d transToView(const AcGePoint3d& point) const = 0;
    // The window in view coordinates, in drawing coordinates, and the whole view.
    virtual AcGeBoundBlock2d bound() const = 0;
    virtual AcGeBoundBlock2d acadBound() const = 0;
    virtual AcGeBoundBlock2d acadBoundFull() const = 0;
    // The sides and a diagonal of the frame in drawing coordinates.
    virtual AcGeLineSeg2d acadLeftAxe() const = 0;
    virtual AcGeLineSeg2d acadRightAxe() const = 0;
    virtual AcGeLineSeg2d acadTopAxe() const = 0;
    virtual AcGeLineSeg2d acadBottomAxe() const = 0;
    virtual AcGeLineSeg2d acadDiagonal() const = 0;
    virtual AcGePoint2d acadLocationPoint(VdSt::AnchorLocationType anchor) const = 0;
    virtual int showGeology() const = 0;
    // Whether the view has a geological section style of its own, and that style.
    virtual int overloadStyle() const = 0;
    virtual AcDbObjectId sectionStyleId() const = 0;
    // View coordinates of geology (placed against the top profile) and back.
    virtual AcGePoint3d transToAcadForGeology(double horizontal, double elevation) const = 0;
    virtual AcGePoint3d transToAcadForGeology(const AcGePoint2d& point) const = 0;
    virtual AcGePoint2d transToViewForGeology(const AcGePoint3d& point) const = 0;

    // Replaces the top profile by the points, in order. No access check: the geology module
    // sets it on views open for read.
    void setGeologyTopProfile(const AcGePoint2dArray& points);
    void clearGeologyTopProfile();
    // The elevation of the top profile at the horizontal value: where a vertical line there
    // first meets the profile, its end segments extended; -1e20 (undefined) when the profile
    // is empty or the line misses it.
    double geologyTopProfileElevationAt(double horizontal) const;

protected:
    VdDbBaseView();
    // The styled entity part; the top profile stays as it is.
    VdDbBaseView(const VdDbBaseView& source);
    VdDbBaseView& operator=(const VdDbBaseView& source);

private:
    AcDbPolyline m_geologyTopProfile;
};
