#pragma once
// The world geometry of the host's display context.

#include "gi/AcGiWorldGeometry.h"
#include "gi/GiDisplayGeometry.h"

namespace vdhost
{
class GiDisplayWorldGeometry : public GiDisplayGeometry<AcGiWorldGeometry>
{
public:
    explicit GiDisplayWorldGeometry(GiDisplayContext& context) : GiDisplayGeometry(context) {}

    // Kept by the context (givenExtents); draws nothing.
    void setExtents(AcGePoint3d* newExtents) const override { m_context.setExtents(newExtents); }
    // The display list does not separate attributes from the rest of a block's drawing.
    void startAttributesSegment() override {}
};
} // namespace vdhost
