/*
 * Answers the viewport draw queries that need the full types behind the header's forward
 * declarations: converting a derived reference or pointer to its base requires the class
 * definition.
 */
#include "gi/GiDisplayViewportDraw.h"

#include "gi/GiDisplayGiContext.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiDisplayViewport.h"
#include "gi/GiDisplayViewportGeometry.h"

AcGiSubEntityTraits& vdhost::GiDisplayViewportDraw::subEntityTraits() const
{
    return m_traits;
}

AcGiGeometry* vdhost::GiDisplayViewportDraw::rawGeometry() const
{
    return &m_geometry;
}

AcGiContext* vdhost::GiDisplayViewportDraw::context()
{
    return &m_giContext;
}

AcGiViewportGeometry& vdhost::GiDisplayViewportDraw::geometry() const
{
    return m_geometry;
}

AcGiViewport& vdhost::GiDisplayViewportDraw::viewport() const
{
    return m_viewport;
}

Adesk::UInt32 vdhost::GiDisplayViewportDraw::sequenceNumber() const
{
    return m_viewport.sequence();
}

// Only the one viewport's current id is valid, so the answer follows setViewportId.
Adesk::Boolean vdhost::GiDisplayViewportDraw::isValidId(const Adesk::ULongPtr acgiId) const
{
    return acgiId == m_viewport.viewportId();
}
