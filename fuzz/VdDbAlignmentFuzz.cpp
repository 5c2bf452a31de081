// The alignments module's records read from a drawing stream. The first byte picks the reader:
//
//   0  the alignment (VdDbAlignment: versions 1 to 14, its plans, equations, label set,
//      superelevation and projection source sets)
//   1  the alignment style            2  the design-check style
//   3  the alignment's label set      4  one alignment label      5  one label generator
//   6  the superelevation container   7  one superelevation curve  8  one critical station
//   9  the alignment settings
//
// The second byte picks the filer's type (file, copy, undo) and whether it has a database (a
// file filer with one resolves handles, making slots for new ones). The rest is the stream.
// Whatever reads without error must write out and read back into a new one to the same bytes;
// a read alignment answers the stationing queries of a drawing. A failed read must leave what
// the reader promises unchanged: the alignment's own fields (after its styled-curve part), the
// superelevation container and a critical station.

#include "FuzzFiler.h"

#include "VdDbAlignment.h"
#include "VdDbAlignmentErrorStyle.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbAlignmentStyle.h"
#include "VdDbSettingsAlignment.h"
#include "VdRsAlignmentGenerator.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
[[noreturn]] void alignmentFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbAlignmentFuzz", what);
}

using AlignmentFuzzFiler = vdfuzz::Filer;

template <class Record> std::vector<std::uint8_t> alignmentFuzzBytes(const Record& record, const AlignmentFuzzFiler& setup)
{
    return vdfuzz::bytesOf(record, setup, "VdDbAlignmentFuzz");
}

// The alignment's bytes after its styled-curve part: its version and own fields.
std::vector<std::uint8_t> alignmentFuzzOwnBytes(const VdDbAlignment& alignment, const AlignmentFuzzFiler& setup)
{
    vdhost::DwgMemoryFiler head(setup.type, setup.db);
    alignment.VdDbStyleCurve::dwgOutFields(&head);
    std::vector<std::uint8_t> bytes = alignmentFuzzBytes(alignment, setup);
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.byteSize()));
    return bytes;
}

// The stationing queries a drawing asks of an alignment read from a stream.
void alignmentFuzzUse(const VdDbAlignment& alignment)
{
    const double length = alignment.plan().length();
    const double station = alignment.lengthToStation(length / 2.0);
    alignment.stationToLength(station);
    alignment.convertLength(length / 2.0, 1);
    alignment.convertLength(length / 2.0, 0);
    const AcGePoint2d start = alignment.plan().startPoint();
    alignment.stationOffset(AcGePoint2d(start.x + 1.0, start.y + 1.0));
    alignment.equations();
    alignment.workEquations();
    alignment.superElevation().criticalInterpolatedAt(length / 2.0);
    alignment.superElevation().criticalDefaultAt(length / 2.0);
    // A copy takes the alignment's own fields (the object part, its owner and extended data,
    // stays the copy's).
    VdDbAlignment copy(alignment);
    AlignmentFuzzFiler setup;
    if (alignmentFuzzOwnBytes(copy, setup) != alignmentFuzzOwnBytes(alignment, setup))
        alignmentFuzzFault("an alignment's copy files otherwise than the alignment");
}

// Reads the stream into a new record of the kind; one that reads must file out, read back into
// another and file out again the same. `unchanged` names the bytes a failed read must keep.
template <class Record, class Make, class Kept, class Use>
void alignmentFuzzRecord(Make make, Kept kept, Use use, const AlignmentFuzzFiler& setup, const std::uint8_t* data,
                         size_t size)
{
    std::unique_ptr<Record> record(make());
    const std::vector<std::uint8_t> before = kept(*record);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    const Acad::ErrorStatus es = record->dwgInFields(&filer);
    const std::vector<std::uint8_t> first = alignmentFuzzBytes(*record, setup);
    if (es != Acad::eOk)
    {
        if (kept(*record) != before)
            alignmentFuzzFault("a record that failed to read changed");
        return;
    }
    use(*record);
    std::unique_ptr<Record> again(make());
    vdhost::DwgMemoryFiler in(setup.type, setup.db);
    in.setBytes(first);
    if (again->dwgInFields(&in) != Acad::eOk)
        alignmentFuzzFault("a record's own fields did not read back");
    if (alignmentFuzzBytes(*again, setup) != first)
        alignmentFuzzFault("a record changed through a round trip");
}

template <class Record> Record* alignmentFuzzMake()
{
    return new Record();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers its classes and those of the modules below it.
    static const bool loaded = acrxLoadModule(L"VdAlgObjects10.dbx", false);
    if (!loaded)
        alignmentFuzzFault("the alignments module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    const AlignmentFuzzFiler setup = vdfuzz::filerFor(data[1]);
    const std::uint8_t* rest = data + 2;
    const size_t restSize = size - 2;
    const auto nothing = [](const auto&) { return std::vector<std::uint8_t>(); };
    const auto whole = [&setup](const auto& record) { return alignmentFuzzBytes(record, setup); };
    const auto noUse = [](const auto&) {};
    switch (data[0] % 10)
    {
    case 0:
        alignmentFuzzRecord<VdDbAlignment>(
            alignmentFuzzMake<VdDbAlignment>,
            [&setup](const VdDbAlignment& alignment) { return alignmentFuzzOwnBytes(alignment, setup); },
            alignmentFuzzUse, setup, rest, restSize);
        break;
    case 1:
        alignmentFuzzRecord<VdDbAlignmentStyle>(alignmentFuzzMake<VdDbAlignmentStyle>, nothing, noUse, setup, rest,
                                                restSize);
        break;
    case 2:
        alignmentFuzzRecord<VdDbAlignmentErrorStyle>(alignmentFuzzMake<VdDbAlignmentErrorStyle>, nothing, noUse, setup,
                                                     rest, restSize);
        break;
    case 3:
        alignmentFuzzRecord<VdDbAlignmentLabelSet>(alignmentFuzzMake<VdDbAlignmentLabelSet>, nothing, noUse, setup,
                                                   rest, restSize);
        break;
    case 4:
        alignmentFuzzRecord<VdRsAlignmentLabel>(alignmentFuzzMake<VdRsAlignmentLabel>, nothing, noUse, setup, rest,
                                                restSize);
        break;
    case 5:
        alignmentFuzzRecord<VdRsAlignmentGenerator>(alignmentFuzzMake<VdRsAlignmentGenerator>, nothing, noUse, setup,
                                                    rest, restSize);
        break;
    case 6:
        alignmentFuzzRecord<VdRsSuperElevation>(
            alignmentFuzzMake<VdRsSuperElevation>, whole,
            [](const VdRsSuperElevation& container)
            {
                container.criticalInterpolatedAt(10.0);
                container.criticalDefaultAt(10.0);
            },
            setup, rest, restSize);
        break;
    case 7:
        alignmentFuzzRecord<VdRsSuperElevationCurve>(alignmentFuzzMake<VdRsSuperElevationCurve>, nothing, noUse, setup,
                                                     rest, restSize);
        break;
    case 8:
        alignmentFuzzRecord<VdRsSuperElevationCriticalStation>(alignmentFuzzMake<VdRsSuperElevationCriticalStation>,
                                                               whole, noUse, setup, rest, restSize);
        break;
    default:
        alignmentFuzzRecord<VdDbSettingsAlignment>(alignmentFuzzMake<VdDbSettingsAlignment>, nothing, noUse, setup,
                                                   rest, restSize);
        break;
    }
    return 0;
}
