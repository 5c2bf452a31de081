#pragma once
// A floating viewport of a layout: a window on the sheet in paper space (its centre, width and
// height in paper units) through which model space is shown by a view of its own. The view
// looks along the view direction (towards the target) and is turned by the twist angle
// (radians, counter-clockwise: model space appears turned by it). Its centre is in display
// coordinates: in the view plane through the target, whose axes are those of the plane with
// the view direction as normal (arbitrary axis rule) turned back by the twist, so that the
// display X axis runs to the right on the sheet. The view height is the height of model space
// that the window's height shows; the custom scale is the window's height over it (paper
// units per model unit).
//
// A new viewport: centre (0,0,0), width and height 1, view centre (0,0), view height 1, target
// (0,0,0), direction (0,0,1), twist 0.
//
// Drawing: the window's frame as a closed polyline in the plane z = centre.z. Extents: the
// frame.
//
// Filing: entity part, version (UInt32, 1), centre (point), width, height (doubles), view
// centre (2-D point), view height (double), target (point), direction (vector), twist
// (double). DXF (VIEWPORT): 100 AcDbViewport, 10 centre, 40 width, 41 height, 12 view centre,
// 17 target, 16 direction, 45 view height, 51 twist in degrees.

#include "db/AcDbEntity.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbViewport : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbViewport);
    AcDbViewport();
    ~AcDbViewport() override;

    AcGePoint3d centerPoint() const;
    Acad::ErrorStatus setCenterPoint(const AcGePoint3d& center);
    // Width and height: > 0 (else eInvalidInput).
    double width() const;
    Acad::ErrorStatus setWidth(double width);
    double height() const;
    Acad::ErrorStatus setHeight(double height);

    AcGePoint2d viewCenter() const;
    Acad::ErrorStatus setViewCenter(const AcGePoint2d& center);
    // > 0.
    double viewHeight() const;
    Acad::ErrorStatus setViewHeight(double height);
    AcGePoint3d viewTarget() const;
    Acad::ErrorStatus setViewTarget(const AcGePoint3d& target);
    // A zero vector is refused; others are kept as given (the view looks against them).
    AcGeVector3d viewDirection() const;
    Acad::ErrorStatus setViewDirection(const AcGeVector3d& direction);
    double twistAngle() const;
    Acad::ErrorStatus setTwistAngle(double angle);
    // height / view height; setting it (> 0) sets the view height to height / scale.
    double customScale() const;
    Acad::ErrorStatus setCustomScale(double scale);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

private:
    struct Data
    {
        AcGePoint3d center;
        double width = 1.0;
        double height = 1.0;
        AcGePoint2d viewCenter;
        double viewHeight = 1.0;
        AcGePoint3d target;
        AcGeVector3d direction = AcGeVector3d::kZAxis;
        double twist = 0.0;
    };
    static bool isValid(const Data& data);
    // The frame's corners: lower left, lower right, upper right, upper left.
    void corners(AcGePoint3d points[4]) const;

    Data m_data;
};
