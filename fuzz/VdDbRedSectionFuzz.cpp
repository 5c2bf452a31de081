// The corridors module's design section read from a drawing stream: its styled-entity base,
// its references, targets, applied assembly (with and without a version of its own) and the
// placement fields, versions 1 to 4. The first byte picks the filer's type and whether it has a
// database (FuzzFiler.h); the rest is the stream.
//
// Each input is read into a section that already holds targets, a computed result and a shift
// entry, so a half-read shows. A refused read must leave the section's filing as it was; a
// taken one must write out and read back into a fresh section to the same bytes, and the read
// section answers its bounds and anchors.

#include "FuzzFiler.h"

#include "VdDbRedSection.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsTarget.h"

#include "ge/AcGePoint2d.h"

#include <cmath>
#include <cstdint>

namespace
{
[[noreturn]] void redSectionFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbRedSectionFuzz", what);
}

// Two targets, a lane's result (two points and a link between them) and offset 0's shift.
void redSectionFuzzFill(VdDbRedSection& section)
{
    section.setName(L"ПК 0+50");
    section.addTarget(new VdRsTarget(L"Кромка", L"Край полосы", VdRsTarget::kTargetOffset, L"Edge"), 0);
    auto* surface = new VdRsTarget(L"Поверхность", L"", VdRsTarget::kTargetSurface, L"Ground");
    surface->addCode(L"ETW");
    section.addTarget(surface, 0);
    AcArray<CString> codes;
    codes.append(L"ETW");
    auto* lane = new VdRsAppliedSubassembly;
    lane->addPoint(0.0, 0.0, 1, codes);
    lane->addPoint(3.5, -0.07, 2, codes);
    if (lane->addLink(1, 2, 1, codes) != 1)
        redSectionFuzzFault("the seed section's link could not be made");
    section.appliedAssembly().addAppliedSubassembly(lane, 1);
    section.appliedAssembly().setAssemblyShiftOffsetElevation(0, AcGePoint2d(0.5, 0.0));
}

// Bounds and anchors of a read section: finite inputs give ordered bounds.
void redSectionFuzzQuery(const VdDbRedSection& section)
{
    AcGePoint2d low, high;
    if (section.getMinMax2DPoints(low, high) == 1 && std::isfinite(low.x) && std::isfinite(high.x) &&
        std::isfinite(low.y) && std::isfinite(high.y) && (low.x > high.x || low.y > high.y))
        redSectionFuzzFault("a read section's bounds are out of order");
    for (int type = 0; type <= 12; ++type)
        (void)section.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(type));
    double lowest = 0.0, highest = 0.0;
    section.getMinMaxElevations(lowest, highest);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    VdDbRedSection section;
    redSectionFuzzFill(section);
    if (vdfuzz::readWholeAndRoundTrip(section, setup, data + 1, size - 1, "VdDbRedSectionFuzz"))
        redSectionFuzzQuery(section);
    return 0;
}
