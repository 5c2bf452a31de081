// The utility line's record read from a drawing stream: the entity part, then the line's own
// (versions 5 to 19: vertex kinds, ids, plan points and bulges, names and defaults, labels,
// breaks, connections, the segment and vertex records, and the fields later versions added).
// The first byte picks the filer's type (file, copy, undo) and whether it has a database; the
// rest is the stream. The line is made through its class's pseudo-constructor, as the host
// makes it while reading a drawing. A read is taken whole or not at all: a refused record
// leaves the line as it was. Whatever reads writes out and reads back to the same bytes, and
// a line of modest size answers the curve questions without fault.

#include "FuzzFiler.h"

#include "db/AcDbCurve.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
[[noreturn]] void netFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbNetFuzz", what);
}

std::unique_ptr<AcDbCurve> netFuzzMake()
{
    AcRxClass* line = AcRxClass::cast(acrxClassDictionary->at(L"VdDbNet"));
    if (line == nullptr)
        netFuzzFault("the utility line's class is not registered");
    std::unique_ptr<AcDbCurve> made(AcDbCurve::cast(line->create()));
    if (made == nullptr)
        netFuzzFault("the utility line's pseudo-constructor made no curve");
    return made;
}

std::vector<std::uint8_t> netFuzzBytes(const AcDbCurve& line, const vdfuzz::Filer& setup)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    if (line.dwgOutFields(&filer) != Acad::eOk)
        netFuzzFault("a line could not write its fields");
    return filer.bytes();
}

// Curve questions along a line of at most a few thousand vertices.
void netFuzzAsk(const AcDbCurve& line)
{
    double end = 0.0;
    if (line.getEndParam(end) != Acad::eOk || !(end >= 0.0 && end <= 2000.0))
        return;
    for (double param : {0.0, end * 0.25, end * 0.5, end})
    {
        AcGePoint3d point;
        double dist = 0.0;
        double back = 0.0;
        (void)line.getPointAtParam(param, point);
        if (line.getDistAtParam(param, dist) == Acad::eOk && std::isfinite(dist))
            (void)line.getParamAtDist(dist, back);
    }
    AcGePoint3d nearest;
    (void)line.getClosestPointTo(AcGePoint3d(1.0, 2.0, 0.0), nearest);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const bool loaded = acrxLoadModule(L"VdNetObjects10.dbx", false);
    if (!loaded)
        netFuzzFault("the networks module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    std::unique_ptr<AcDbCurve> line = netFuzzMake();
    const std::vector<std::uint8_t> before = netFuzzBytes(*line, setup);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data + 1, size - 1);
    if (line->dwgInFieldsWhole(&filer) != Acad::eOk)
    {
        if (netFuzzBytes(*line, setup) != before)
            netFuzzFault("a refused record changed the line");
        return 0;
    }
    const std::vector<std::uint8_t> written = netFuzzBytes(*line, setup);
    vdhost::DwgMemoryFiler again(setup.type, setup.db);
    again.setBytes(written);
    std::unique_ptr<AcDbCurve> copy = netFuzzMake();
    if (copy->dwgInFieldsWhole(&again) != Acad::eOk)
        netFuzzFault("a record written out did not read back");
    if (netFuzzBytes(*copy, setup) != written)
        netFuzzFault("a record read back wrote other bytes");
    netFuzzAsk(*line);
    return 0;
}
