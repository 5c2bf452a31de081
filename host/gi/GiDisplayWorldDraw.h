/*
 * Joins four host objects behind one world-draw interface: the regeneration, dragging, deviation
 * and isoline queries are read from the display context on each call, and the other accessors
 * return the stored helper objects.
 */
#pragma once
// The world draw context of the host's display context.

#include "gi/AcGiWorldDraw.h"
#include "gi/GiDisplayContext.h"

namespace vdhost
{
class GiDisplayGiContext;
class GiDisplayTraits;
class GiDisplayWorldGeometry;

class GiDisplayWorldDraw : public AcGiWorldDraw
{
public:
    GiDisplayWorldDraw(GiDisplayContext& context, GiDisplayTraits& traits, GiDisplayWorldGeometry& geometry,
                       GiDisplayGiContext& giContext)
        : m_context(context), m_traits(traits), m_geometry(geometry), m_giContext(giContext)
    {
    }

    AcGiRegenType regenType() const override { return m_context.regenType(); }
    Adesk::Boolean regenAbort() const override { return m_context.regenAbort(); }
    AcGiSubEntityTraits& subEntityTraits() const override;
    AcGiGeometry* rawGeometry() const override;
    Adesk::Boolean isDragging() const override { return m_context.isDragging(); }
    // The deviation type and the point are ignored, so one value from the context answers each
    // request.
    double deviation(const AcGiDeviationType, const AcGePoint3d&) const override
    {
        return m_context.deviation();
    }
    Adesk::UInt32 numberOfIsolines() const override { return m_context.numberOfIsolines(); }
    AcGiContext* context() override;
    AcGiWorldGeometry& geometry() const override;

private:
    // References stored without ownership: the four objects must outlive this one. Const accessors
    // can still hand them out as mutable.
    GiDisplayContext& m_context;
    GiDisplayTraits& m_traits;
    GiDisplayWorldGeometry& m_geometry;
    GiDisplayGiContext& m_giContext;
};
} // namespace vdhost
