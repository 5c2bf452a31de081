#pragma once
// The view of the host's display context: target (the centre of the view), view direction
// (from the target towards the viewer), view height in world units, twist (radians), and the
// screen size in pixels. Tests and the editor's view state set it; without settings it looks
// at the origin from +Z, 100 units high on a 1000 x 750 pixel screen.
//
// Eye coordinates: origin at the target, X right, Y up the screen (the arbitrary-axis frame
// of the view direction turned by the twist), Z towards the viewer. Normalised display
// coordinates run 0..1 across the viewport from the lower left.

#include "gi/AcGiViewport.h"

namespace vdhost
{
class GiDisplayContext;

class GiDisplayViewport : public AcGiViewport
{
public:
    explicit GiDisplayViewport(const GiDisplayContext& context) : m_context(context) {}

    void setTarget(const AcGePoint3d& target);
    void setViewDirection(const AcGeVector3d& direction); // a zero vector is ignored
    void setViewSize(double height);                      // > 0, else ignored
    void setScreenSize(double width, double height);      // pixels, > 0, else ignored
    void setTwist(double radians);
    void setViewportId(Adesk::ULongPtr id) { m_id = id; }

    const AcGePoint3d& target() const { return m_target; }
    const AcGeVector3d& viewDirection() const { return m_direction; }
    double viewSize() const { return m_viewSize; }
    double viewWidth() const { return m_viewSize * m_screenWidth / m_screenHeight; }
    double screenWidth() const { return m_screenWidth; }
    double screenHeight() const { return m_screenHeight; }
    double twist() const { return m_twist; }
    // Pixels per world unit.
    double pixelsPerUnit() const { return m_screenHeight / m_viewSize; }
    // Changes with every setting.
    Adesk::UInt32 sequence() const { return m_sequence; }
    // A point of normalised display coordinates (z along the view direction) in eye coordinates.
    AcGePoint3d dcToEye(const AcGePoint3d& dc) const;

    void getModelToEyeTransform(AcGeMatrix3d& transform) const override;
    void getEyeToModelTransform(AcGeMatrix3d& transform) const override;
    void getWorldToEyeTransform(AcGeMatrix3d& transform) const override;
    void getEyeToWorldTransform(AcGeMatrix3d& transform) const override;
    // Parallel projection only.
    Adesk::Boolean isPerspective() const override { return false; }
    Adesk::Boolean doPerspective(AcGePoint3d&) const override { return false; }
    Adesk::Boolean doInversePerspective(AcGePoint3d&) const override { return false; }
    void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                  bool includePerspective = true) const override;
    // The camera stands one unit from the target along the view direction.
    void getCameraLocation(AcGePoint3d& location) const override;
    void getCameraTarget(AcGePoint3d& target) const override { target = m_target; }
    void getCameraUpVector(AcGeVector3d& upVector) const override;
    Adesk::ULongPtr viewportId() const override { return m_id; }
    Adesk::Int16 acadWindowId() const override { return static_cast<Adesk::Int16>(m_id); }
    void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const override;
    // No front or back clipping: false, both flags false.
    Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                             double& front, double& back) const override;
    double linetypeScaleMultiplier() const override { return 1.0; }
    // World units per pixel: dashes shorter than that are drawn solid.
    double linetypeGenerationCriteria() const override { return 1.0 / pixelsPerUnit(); }

private:
    const GiDisplayContext& m_context;
    AcGePoint3d m_target;
    AcGeVector3d m_direction = AcGeVector3d::kZAxis;
    double m_viewSize = 100.0;
    double m_screenWidth = 1000.0;
    double m_screenHeight = 750.0;
    double m_twist = 0.0;
    Adesk::ULongPtr m_id = 1;
    Adesk::UInt32 m_sequence = 1;
};
} // namespace vdhost
