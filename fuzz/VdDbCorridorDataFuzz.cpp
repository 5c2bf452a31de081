// The corridors module's corridor data read from a drawing stream: its version, styled-entity
// base, references, intervals (with their targets, sampling and additional stations) and
// surface and slope descriptions. The first byte picks the filer's type and whether it has a
// database (FuzzFiler.h); the rest is the stream.
//
// Each input is read into a corridor data that already holds an interval and both kinds of
// description, so a half-read shows. A refused read must leave the entity's filing as it was; a
// taken one must write out and read back into a fresh entity to the same bytes, every record it
// holds must be owned by it, and its interval numbering must go on above every number read.

#include "FuzzFiler.h"

#include "VdDbCorridorData.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "VdRsTarget.h"

#include "db/DwgMemoryFiler.h"

#include <cstdint>

namespace
{
[[noreturn]] void corridorDataFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbCorridorDataFuzz", what);
}

// An interval 0-120 with a target, steps and an additional station, given to the entity through
// a record built here (no alignment is at hand to append one); then a surface and a slope
// description.
void corridorDataFuzzFill(VdDbCorridorData& data)
{
    VdRsCorridorInterval interval(0.0, 120.0);
    interval.setName(L"Интервал");
    interval.targets().append(new VdRsTarget(L"Кромка", L"Край полосы", VdRsTarget::kTargetOffset, L"Edge"));
    interval.intervalSampleData().setTangentStep(20.0);
    interval.intervalSampleData().setCurveStep(10.0);
    interval.intervalSampleData().addAdditionalStaion(55.0, L"Съезд");

    vdhost::DwgMemoryFiler out;
    out.writeUInt32(VdDbCorridorData::kCurrentVersionNumber);
    if (data.VdDbStyleEntity::dwgOutFields(&out) != Acad::eOk)
        corridorDataFuzzFault("the seed entity's base could not be written");
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeUInt32(1);
    if (interval.dwgOutFields(&out) != Acad::eOk)
        corridorDataFuzzFault("the seed interval could not be written");
    out.writeUInt32(0);
    out.writeUInt32(0);
    out.rewind();
    if (data.dwgInFields(&out) != Acad::eOk || data.intervalCount() != 1)
        corridorDataFuzzFault("the seed record did not read");

    data.surfaceDescriptionAt(data.createSurfaceDescription())->setName(L"Верх");
    data.slopeDescriptionAt(data.createSlopeDescription())->setName(L"Откос");
}

// Every record of a read entity is owned by it, and a new number lies above every number read.
void corridorDataFuzzCheck(VdDbCorridorData& data)
{
    for (int i = 0; i < data.intervalCount(); ++i)
    {
        const VdRsCorridorInterval* interval = data.intervalAt(i);
        if (interval->ownerDbObject() != &data)
            corridorDataFuzzFault("a read interval is not owned by the entity");
        for (const VdRsTarget* target : interval->targets())
            if (target->ownerDbObject() != &data)
                corridorDataFuzzFault("a read target is not owned by the entity");
    }
    for (int i = 0; i < data.surfaceDescriptionsCount(); ++i)
        if (data.surfaceDescriptionAt(i)->corridorData() != &data)
            corridorDataFuzzFault("a read surface description is not owned by the entity");
    for (int i = 0; i < data.slopeDescriptionsCount(); ++i)
        if (data.slopeDescriptionAt(i)->ownerDbObject() != &data)
            corridorDataFuzzFault("a read slope description is not owned by the entity");
    if (data.intervalCount() == 0)
        return;
    // A copy beside the first interval takes the next number.
    const VdRsCorridorInterval* made = data.insertIntervalAfter(0);
    if (made == nullptr)
        corridorDataFuzzFault("no interval could be inserted beside a read one");
    for (int i = 0; i < data.intervalCount(); ++i)
        if (data.intervalAt(i) != made && data.intervalAt(i)->number() >= made->number())
            corridorDataFuzzFault("a new interval's number is not above every number read");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[0]);
    VdDbCorridorData corridor;
    corridorDataFuzzFill(corridor);
    if (vdfuzz::readWholeAndRoundTrip(corridor, setup, data + 1, size - 1, "VdDbCorridorDataFuzz"))
        corridorDataFuzzCheck(corridor);
    return 0;
}
