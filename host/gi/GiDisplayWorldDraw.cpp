/*
 * Hands out the traits, geometry and context objects given to the constructor; the bodies sit here
 * because converting them to their AcGi base types needs the full class definitions.
 */
#include "gi/GiDisplayWorldDraw.h"

#include "gi/GiDisplayGiContext.h"
#include "gi/GiDisplayTraits.h"
#include "gi/GiDisplayWorldGeometry.h"

AcGiSubEntityTraits& vdhost::GiDisplayWorldDraw::subEntityTraits() const
{
    return m_traits;
}

AcGiGeometry* vdhost::GiDisplayWorldDraw::rawGeometry() const
{
    return &m_geometry;
}

AcGiContext* vdhost::GiDisplayWorldDraw::context()
{
    return &m_giContext;
}

AcGiWorldGeometry& vdhost::GiDisplayWorldDraw::geometry() const
{
    return m_geometry;
}
