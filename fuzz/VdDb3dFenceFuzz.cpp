// The 3-D fence's record read from a drawing stream: the 3-D polyline's part, then the fence's
// own (versions 0 to 2: height, gate parameters and widths, the symbol's parameters). The first
// byte picks the filer's type (file, copy, undo) and whether it has a database; the rest is the
// stream. A read is taken whole or not at all: a refused record leaves the fence as it was.
// Whatever reads must write out and read back to the same bytes, hold as many gate widths as
// parameters, and a fence of modest size must draw, explode and test its gate layout without
// fault.

#include "FuzzFiler.h"

#include "VdDb3dFence.h"

#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
[[noreturn]] void fenceFuzzFault(const char* what)
{
    vdfuzz::fault("VdDb3dFenceFuzz", what);
}

// A fence with an arc, a gate on a line and one on the arc, and its own symbol values.
void fenceFuzzPopulate(VdDb3dFence& fence)
{
    fence.addVertexAt(0, AcGePoint3d(0.0, 0.0, 1.0));
    fence.addVertexAt(1, AcGePoint3d(20.0, 0.0, 2.0), 0.5);
    fence.addVertexAt(2, AcGePoint3d(20.0, 10.0, 3.0));
    int ok = 0;
    if (fence.addGate(AcGePoint3d(8.0, 0.0, 0.0), 2.0, ok) != 1)
        fenceFuzzFault("the populated fence refuses its gate");
    fence.setLenthLittleLine(0.7);
    fence.setWidthLines(0.2);
    fence.SetHeightFence(2.5);
}

// Finite coordinates, a handful of vertices and gates, symbol values in reason.
bool fenceFuzzDrawable(const VdDb3dFence& fence)
{
    if (fence.numVerts() > 16 || fence.countGates() > 16)
        return false;
    for (int i = 0; i < fence.numVerts(); ++i)
    {
        const AcGePoint3d p = fence.positionAt(i);
        double bulge = 0.0;
        fence.getBulgeAt(i, bulge);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || std::fabs(p.x) > 1e6 ||
            std::fabs(p.y) > 1e6 || std::fabs(p.z) > 1e6 || !std::isfinite(bulge) || std::fabs(bulge) > 1e3)
            return false;
    }
    for (int i = 0; i < fence.countGates(); ++i)
    {
        const double w = fence.gateWidthByIndex(i);
        if (!std::isfinite(w) || std::fabs(w) > 1e6)
            return false;
    }
    for (const double v : {fence.lenthLittleLine(), fence.distBetWeenLines(), fence.lenthSquare(),
                           fence.widthGate2d(), fence.heightFence(), fence.widthLines(), fence.approximateArc(),
                           fence.approximateLine()})
        if (!std::isfinite(v) || std::fabs(v) > 1e6)
            return false;
    // Ticks stay few: they are drawn at the stored spacing times the linetype scale of the
    // entity part, so a spacing of 0.01 at a scale of 0.02 puts 175,000 ticks on a line of 32.
    double end = 0.0;
    double length = 0.0;
    if (fence.getEndParam(end) != Acad::eOk || fence.getDistAtParam(end, length) != Acad::eOk ||
        !std::isfinite(length))
        return false;
    const double spacing = fence.linetypeScale() * fence.distBetWeenLines();
    if (spacing > 0.0 && !(length / spacing <= 5000.0))
        return false;
    // Samples stay few: steps not tiny against the line.
    return fence.distBetWeenLines() >= 0.01 && (fence.approximateArc() == 0.0 || std::fabs(fence.approximateArc()) >= 0.01) &&
           (fence.approximateLine() == 0.0 || fence.approximateLine() >= 0.01);
}

void fenceFuzzUse(VdDb3dFence& fence)
{
    (void)fence.TestFromMoveGRP();
    AcDbVoidPtrArray entities;
    if (fence.explode(entities) == Acad::eOk)
        for (void* entity : entities)
            delete static_cast<AcDbEntity*>(entity);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const bool loaded = acrxLoadModule(L"VdCivObjects10.dbx", false);
    if (!loaded)
        fenceFuzzFault("the civil objects module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    VdDb3dFence fence;
    fenceFuzzPopulate(fence);
    if (!vdfuzz::readWholeAndRoundTrip(fence, setup, data + 1, size - 1, "VdDb3dFenceFuzz"))
        return 0;
    if (fenceFuzzDrawable(fence))
        fenceFuzzUse(fence);
    return 0;
}
