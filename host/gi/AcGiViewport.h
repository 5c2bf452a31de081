#pragma once
// The view a viewport drawing is made for. Eye coordinates: origin at the view target, X to
// the right of the screen, Y up the screen, Z towards the viewer. Display coordinates are
// pixels from the lower left corner of the viewport.

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcGiViewport : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewport);

    virtual void getModelToEyeTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getEyeToModelTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getWorldToEyeTransform(AcGeMatrix3d& transform) const = 0;
    virtual void getEyeToWorldTransform(AcGeMatrix3d& transform) const = 0;
    virtual Adesk::Boolean isPerspective() const = 0;
    // The perspective projection of an eye point in place; false when the view has none.
    virtual Adesk::Boolean doPerspective(AcGePoint3d& point) const = 0;
    virtual Adesk::Boolean doInversePerspective(AcGePoint3d& point) const = 0;
    // The pixels one model unit covers near the point: pixelArea.x across, .y up.
    virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                          bool includePerspective = true) const = 0;
    virtual void getCameraLocation(AcGePoint3d& location) const = 0;
    virtual void getCameraTarget(AcGePoint3d& target) const = 0;
    virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;
    virtual Adesk::ULongPtr viewportId() const = 0;
    virtual Adesk::Int16 acadWindowId() const = 0;
    // The viewport's corners in normalised display coordinates (0..1).
    virtual void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const = 0;
    virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                                     double& front, double& back) const = 0;
    virtual double linetypeScaleMultiplier() const = 0;
    virtual double linetypeGenerationCriteria() const = 0;
};
