#pragma once
// The frame of a raster image: a parallelogram in space (origin at the image's lower-left
// corner, u along its full width, v along its full height) and a clip boundary in the image's
// pixel coordinates (x to the right from the left edge, y downwards from the top edge). This
// host keeps no image definitions: every image measures one pixel square, which is what the
// wipeout (its one user) needs.
//
// Filing (after the entity part): version (UInt32, 1), origin, u, v, display options (Int16),
// clip boundary type (Int16), point count (UInt32) and points. DXF: the IMAGE groups of the
// DXF reference (pixel vectors 11/12, size 13, clip points 14 in pixel-centre coordinates,
// that is shifted by half a pixel).

#include "db/AcDbEntity.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

class AcDbRasterImage : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbRasterImage);

    enum ClipBoundaryType
    {
        kInvalid = 0,
        kRect = 1,
        kPoly = 2
    };
    enum ImageDisplayOpt
    {
        kShow = 1,
        kShowUnAligned = 2,
        kClip = 4,
        kTransparent = 8
    };

    AcDbRasterImage();
    ~AcDbRasterImage() override;

    // Pixels across and down: (1, 1).
    AcGeVector2d imageSize(Adesk::Boolean getCachedValue = Adesk::kFalse) const;

    // u is the bottom edge (full width); v is the part of onPlane perpendicular to u, given the
    // length of the image's height (|u| times height / width). False (nothing changed) for a
    // zero u or an onPlane parallel to it.
    Adesk::Boolean setOrientation(const AcGePoint3d& origin, const AcGeVector3d& uCorner,
                                  const AcGeVector3d& onPlane);
    void getOrientation(AcGePoint3d& origin, AcGeVector3d& u, AcGeVector3d& v) const;

    // kRect takes two opposite corners, kPoly at least three points (a closed outline may
    // repeat its first point). eInvalidInput otherwise. Without a boundary the whole image
    // shows.
    Acad::ErrorStatus setClipBoundary(ClipBoundaryType type, const AcGePoint2dArray& points);
    ClipBoundaryType clipBoundaryType() const;
    const AcGePoint2dArray& clipBoundary() const;
    // The boundary in world coordinates (a rectangle as four corners; the image's corners
    // without a boundary), appended.
    Acad::ErrorStatus getVertices(AcGePoint3dArray& vertices) const;

    void setDisplayOpt(ImageDisplayOpt option, Adesk::Boolean value);
    Adesk::Boolean isSetDisplayOpt(ImageDisplayOpt option) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    // The world point of a pixel coordinate.
    AcGePoint3d pixelToWorld(const AcGePoint2d& pixel) const;

private:
    AcGePoint3d m_origin;
    AcGeVector3d m_u = AcGeVector3d::kXAxis;
    AcGeVector3d m_v = AcGeVector3d::kYAxis;
    Adesk::Int16 m_displayOptions = kShow | kClip;
    ClipBoundaryType m_clipType = kInvalid;
    AcGePoint2dArray m_clip;
};
