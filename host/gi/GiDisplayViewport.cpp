/*
 * Holds a parallel view's settings and works the transforms out afresh on each call. World-to-eye
 * is the base: its inverse and both model transforms are built from it, so a change there reaches
 * them all. A setter here that accepts its value raises m_sequence, which the viewport draw
 * context reports as its sequence number; a refused value changes nothing.
 */
#include "gi/GiDisplayViewport.h"

#include "gi/GiDisplayContext.h"

void vdhost::GiDisplayViewport::setTarget(const AcGePoint3d& target)
{
    m_target = target;
    ++m_sequence;
}

void vdhost::GiDisplayViewport::setViewDirection(const AcGeVector3d& direction)
{
    if (direction.isZeroLength())
        return;
    m_direction = direction.normal();
    ++m_sequence;
}

void vdhost::GiDisplayViewport::setViewSize(double height)
{
    // Written as a negated test so that NaN is refused too; pixelsPerUnit divides by this height.
    if (!(height > 0.0))
        return;
    m_viewSize = height;
    ++m_sequence;
}

void vdhost::GiDisplayViewport::setScreenSize(double width, double height)
{
    if (!(width > 0.0) || !(height > 0.0))
        return;
    m_screenWidth = width;
    m_screenHeight = height;
    ++m_sequence;
}

void vdhost::GiDisplayViewport::setTwist(double radians)
{
    m_twist = radians;
    ++m_sequence;
}

AcGePoint3d vdhost::GiDisplayViewport::dcToEye(const AcGePoint3d& dc) const
{
    // With the default view, 100 high on 1000 x 750 pixels, viewWidth is 133.33, so dc (1, 1, 0)
    // gives eye (66.67, 50, 0).
    return AcGePoint3d((dc.x - 0.5) * viewWidth(), (dc.y - 0.5) * m_viewSize, dc.z);
}

void vdhost::GiDisplayViewport::getWorldToEyeTransform(AcGeMatrix3d& transform) const
{
    // Applied right to left: move the target to the origin, turn into the view direction's frame,
    // then rotate by minus the twist. Looking from +Z at the origin with a twist of 90 degrees,
    // world (0, 1, 0) becomes eye (1, 0, 0).
    transform = AcGeMatrix3d::rotation(-m_twist, AcGeVector3d::kZAxis) *
                AcGeMatrix3d::worldToPlane(m_direction) *
                AcGeMatrix3d::translation(AcGePoint3d::kOrigin - m_target);
}

void vdhost::GiDisplayViewport::getEyeToWorldTransform(AcGeMatrix3d& transform) const
{
    getWorldToEyeTransform(transform);
    transform.invert();
}

void vdhost::GiDisplayViewport::getModelToEyeTransform(AcGeMatrix3d& transform) const
{
    getWorldToEyeTransform(transform);
    // The model transform goes on the right because it must act on the point first.
    transform *= m_context.modelToWorld();
}

void vdhost::GiDisplayViewport::getEyeToModelTransform(AcGeMatrix3d& transform) const
{
    getModelToEyeTransform(transform);
    transform.invert();
}

void vdhost::GiDisplayViewport::getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& pixelArea,
                                                         bool) const
{
    pixelArea.set(pixelsPerUnit(), pixelsPerUnit());
}

void vdhost::GiDisplayViewport::getCameraLocation(AcGePoint3d& location) const
{
    location = m_target + m_direction;
}

void vdhost::GiDisplayViewport::getCameraUpVector(AcGeVector3d& upVector) const
{
    AcGeMatrix3d eyeToWorld;
    getEyeToWorldTransform(eyeToWorld);
    upVector = eyeToWorld * AcGeVector3d::kYAxis;
}

void vdhost::GiDisplayViewport::getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const
{
    lowerLeft.set(0.0, 0.0);
    upperRight.set(1.0, 1.0);
}

Adesk::Boolean vdhost::GiDisplayViewport::getFrontAndBackClipValues(Adesk::Boolean& clipFront,
                                                                    Adesk::Boolean& clipBack, double& front,
                                                                    double& back) const
{
    clipFront = clipBack = false;
    front = back = 0.0;
    return false;
}
