// The volumes module's computation object read from a drawing stream: the style object's part,
// its version, alignment, mode, the material sets filed whole inside it (each with its
// materials and their criteria), the sample group and the section ids. The first byte picks the
// filer's type and whether it has a database (FuzzFiler.h); the rest is the stream.
//
// Each input is read into an object that already holds a set with a material and a section id,
// so a half-read shows. A refused read must leave the object's filing as it was; a taken one
// must write out and read back into a fresh object to the same bytes, and every set it holds
// must answer for its materials, which answer for their set.

#include "FuzzFiler.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "rx/AcRxDynamicLinker.h"

#include <cstdint>

namespace
{
[[noreturn]] void computeMaterialsFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbVolumeComputeMaterialsFuzz", what);
}

void computeMaterialsFuzzFill(VdDbVolumeComputeMaterials& compute)
{
    compute.setName(L"Объёмы");
    compute.setCalculationMode(VdVl::kPrismoidal);
    auto* set = new VdDbVolumeMaterialSet;
    set->setName(L"Земляные работы");
    VdRsVolumeMaterial* material = set->materialAppend(CString(L"Грунт"));
    material->setType(VdVl::kCriteriaCutFill);
    material->addCriteria(CString(L"Критерий"));
    compute.addMaterialSet(set);
    AcDbObjectId slot;
    slot.setFromOldId(7);
    compute.addMaterialSectionId(slot);
}

void computeMaterialsFuzzCheck(const VdDbVolumeComputeMaterials& compute)
{
    for (int i = 0; i < compute.materialSetCount(); ++i)
    {
        const VdDbVolumeMaterialSet* set = compute.materialSetAt(i);
        if (set == nullptr)
            computeMaterialsFuzzFault("a read set is missing");
        if (compute.materialSetAt(set->name()) == nullptr)
            computeMaterialsFuzzFault("a read set is not found by its name");
        for (int m = 0; m < set->materialCount(); ++m)
            if (set->materialAt(m)->volumeMaterialSet() != set)
                computeMaterialsFuzzFault("a read material does not answer for its set");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers the classes of the object, its sets and the modules below it.
    static const bool loaded = acrxLoadModule(L"VdVolObjects10.dbx", false);
    if (!loaded)
        computeMaterialsFuzzFault("the volumes module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    LLVMFuzzerInitialize(nullptr, nullptr);
    return vdfuzz::readFilledObject<VdDbVolumeComputeMaterials>(
        data, size, "VdDbVolumeComputeMaterialsFuzz", computeMaterialsFuzzFill, computeMaterialsFuzzCheck);
}
