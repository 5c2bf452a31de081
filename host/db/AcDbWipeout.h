#pragma once
// A wipeout: a raster image frame that masks what lies behind its clip boundary. It is drawn
// as a filled polygon of the boundary.

#include "db/AcDbRasterImage.h"

class AcDbWipeout : public AcDbRasterImage
{
public:
    ACRX_DECLARE_MEMBERS(AcDbWipeout);
    AcDbWipeout();
    ~AcDbWipeout() override;

    // Turns world points into the image's pixel coordinates: minPoint is the lower-left
    // corner of their box and scale its larger side, points become (p - minPoint) / scale,
    // and with flipY y becomes 1 - y (the image's y runs downwards, so callers pass true and
    // then set the orientation origin minPoint, u = X * scale, v = Y * scale). eInvalidInput
    // for no points or points that are all one.
    static Acad::ErrorStatus fitPointsToImage(AcGePoint2dArray& pointArray, AcGePoint2d& minPoint,
                                              double& scale, Adesk::Boolean flipY = Adesk::kFalse);

    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
};
