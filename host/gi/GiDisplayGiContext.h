#pragma once
// The AcGiContext of the host's display context: its settings, and boundary clipping while
// clip boundaries are pushed.

#include "gi/AcGiContext.h"
#include "gi/GiDisplayContext.h"

namespace vdhost
{
class GiDisplayGiContext : public AcGiContext
{
public:
    explicit GiDisplayGiContext(const GiDisplayContext& context) : m_context(context) {}

    Adesk::Boolean isPsOut() const override { return m_context.isPsOut(); }
    Adesk::Boolean isPlotGeneration() const override { return m_context.isPlotGeneration(); }
    AcDbDatabase* database() const override { return m_context.database(); }
    bool isBoundaryClipping() const override { return m_context.clipDepth() > 0; }

private:
    const GiDisplayContext& m_context;
};
} // namespace vdhost
