/*
 * Draws a screen-sized guide circle in world coordinates. Each viewport draw reads the view's
 * pixel rectangle and its matrices afresh, so the circle keeps its apparent size when the view is
 * zoomed or resized.
 */
#include "VdGsVisualAids.h"

#include "gi/AcCmEntityColor.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiViewportDraw.h"
#include "gi/AcGiViewportGeometry.h"
#include "gs/AcGsView.h"

#include <algorithm>

VdGsVisualAids::~VdGsVisualAids() = default;

Adesk::UInt32 VdGsVisualAids::subSetAttributes(AcGiDrawableTraits* traits)
{
    if (traits != nullptr)
        traits->setTrueColor(AcCmEntityColor(0, 200, 0));
    return kDrawableNone;
}

Adesk::Boolean VdGsVisualAids::subWorldDraw(AcGiWorldDraw*)
{
    return false; // drawn per viewport
}

void VdGsVisualAids::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
    if (viewportDraw == nullptr || m_pView == nullptr)
        return;
    AcGsDCRect rect;
    m_pView->getViewport(rect);
    if (rect.isNull())
        return;
    // Both corner pixels belong to the rectangle, hence the + 1: 0 to 99 is 100 pixels.
    const double width = static_cast<double>(rect.m_max.x - rect.m_min.x + 1);
    const double height = static_cast<double>(rect.m_max.y - rect.m_min.y + 1);
    // World units per pixel: the scale of device to eye coordinates.
    const AcGeMatrix3d deviceToEye = m_pView->viewingMatrix() * m_pView->worldToDeviceMatrix().inverse();
    const double unitsPerPixel = deviceToEye.scale();
    const AcGeVector3d normal = m_pView->target() - m_pView->position();
    // For 800 x 600 pixels the radius is 0.45 * 600 = 270 pixels; the normal along the line of
    // sight turns the circle to face the viewer.
    viewportDraw->geometry().circle(m_pView->target(), unitsPerPixel * 0.45 * std::min(width, height), normal);
}
