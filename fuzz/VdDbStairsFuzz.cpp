// The stairs' record read from a drawing stream: the entity part, then the stairs' own
// (versions 0 to 2: position, direction, sizes, landings, description, steps per flight,
// middle landings, the substrate flag). The first byte picks the filer's type (file, copy,
// undo) and whether it has a database; the rest is the stream. A read is taken whole or not at
// all: a refused record leaves the stairs as they were. Whatever reads keeps the value rules,
// one middle landing fewer than flights, writes out and reads back to the same bytes, and
// stairs of modest size walk, draw and explode without fault.

#include "FuzzFiler.h"

#include "VdDbStairs.h"

#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
[[noreturn]] void stairsFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbStairsFuzz", what);
}

void stairsFuzzPopulate(VdDbStairs& stairs)
{
    stairs.setPosition(AcGePoint3d(5.0, 5.0, 10.0));
    stairs.setDirectionDeg(90.0);
    stairs.set(2, 8, 1.2);
    stairs.setDescription(L"Крыльцо");
    stairs.setDrawSubstrate(0);
}

void stairsFuzzCheck(const VdDbStairs& stairs)
{
    for (const double v : {stairs.stairsWidth(), stairs.stepLength(), stairs.stepHeight()})
        if (!(v >= 0.01 && v <= 1e8))
            stairsFuzzFault("a size read breaks the value rules");
    for (const double v : {stairs.landingFirstLength(), stairs.landingLastLength()})
        if (!(v >= 0.0 && v <= 1e8))
            stairsFuzzFault("a landing read breaks the value rules");
    const AcGeIntArray steps = stairs.stepsNumber();
    for (const int s : steps)
        if (s < 1 || s > 10000)
            stairsFuzzFault("a flight read breaks the value rules");
    if (stairs.landingMiddleNumber() != (steps.isEmpty() ? 0 : steps.length() - 1))
        stairsFuzzFault("the middle landings do not follow the flights");
}

// A walk of a few thousand sections at most, at finite places.
bool stairsFuzzWalkable(const VdDbStairs& stairs)
{
    long sections = 0;
    for (const int s : stairs.stepsNumber())
        sections += 2L * s + 2;
    const AcGePoint3d p = stairs.position();
    return sections < 20000 && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const bool loaded = acrxLoadModule(L"VdCivObjects10.dbx", false);
    if (!loaded)
        stairsFuzzFault("the civil objects module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    VdDbStairs stairs;
    stairsFuzzPopulate(stairs);
    if (!vdfuzz::readWholeAndRoundTrip(stairs, setup, data + 1, size - 1, "VdDbStairsFuzz"))
        return 0;
    stairsFuzzCheck(stairs);
    if (stairsFuzzWalkable(stairs))
    {
        AcDbVoidPtrArray entities;
        if (stairs.explode(entities) == Acad::eOk)
            for (void* entity : entities)
                delete static_cast<AcDbEntity*>(entity);
        (void)stairs.endElevation();
    }
    return 0;
}
