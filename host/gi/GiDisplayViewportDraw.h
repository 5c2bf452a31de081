/*
 * Gives a drawable its traits, geometry, context and viewport for viewport-dependent drawing,
 * handing out objects supplied at construction and owning none of them. Regeneration settings are
 * read from the display context on each call, while the sequence number and id check come from the
 * viewport.
 */
#pragma once
// The viewport draw context of the host's display context, for its one viewport.

#include "gi/AcGiViewportDraw.h"
#include "gi/GiDisplayContext.h"

namespace vdhost
{
// Forward declarations are enough for reference members; the methods that need the definitions
// have their bodies in the source file.
class GiDisplayGiContext;
class GiDisplayTraits;
class GiDisplayViewport;
class GiDisplayViewportGeometry;

class GiDisplayViewportDraw : public AcGiViewportDraw
{
public:
    // All five objects must outlive this one.
    GiDisplayViewportDraw(GiDisplayContext& context, GiDisplayTraits& traits,
                          GiDisplayViewportGeometry& geometry, GiDisplayGiContext& giContext,
                          GiDisplayViewport& viewport)
        : m_context(context), m_traits(traits), m_geometry(geometry), m_giContext(giContext),
          m_viewport(viewport)
    {
    }

    AcGiRegenType regenType() const override { return m_context.regenType(); }
    Adesk::Boolean regenAbort() const override { return m_context.regenAbort(); }
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiGeometry* rawGeometry() const override;
    Adesk::Boolean isDragging() const override { return m_context.isDragging(); }
    // One deviation serves the whole view: the type and the point are ignored.
    double deviation(const AcGiDeviationType, const AcGePoint3d&) const override
    {
        return m_context.deviation();
    }
    Adesk::UInt32 numberOfIsolines() const override { return m_context.numberOfIsolines(); }
    AcGiContext* context() override;
    AcGiViewportGeometry& geometry() const override;
    AcGiViewport& viewport() const override;
    Adesk::UInt32 sequenceNumber() const override;
    Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const override;
    // Model space of the host: no viewport entity.
    AcDbObjectId viewportObjectId() const override { return AcDbObjectId(); }

private:
    // Reference members let the const getters hand out non-const objects.
    GiDisplayContext& m_context;
    GiDisplayTraits& m_traits;
    GiDisplayViewportGeometry& m_geometry;
    GiDisplayGiContext& m_giContext;
    GiDisplayViewport& m_viewport;
};
} // namespace vdhost
