// The volumes module's material set read from a drawing stream: the style object's record, the
// set's version and material count, each material's record with its criteria and their data
// items. The first byte picks the filer's type and whether it has a database (FuzzFiler.h); the
// rest is the stream.
//
// Each input is read into a set that already holds a material with criteria, so a half-read
// shows. A refused read must leave the set's filing as it was; a taken one must write out and
// read back into a fresh set to the same bytes, and every material and criterion read must be
// owned by the set and point back to its material.

#include "FuzzFiler.h"

#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "rx/AcRxDynamicLinker.h"

#include <cstdint>

namespace
{
[[noreturn]] void materialSetFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbVolumeMaterialSetFuzz", what);
}

// A kind-3 material between two surfaces and a kind-4 material of a shape code.
void materialSetFuzzFill(VdDbVolumeMaterialSet& set)
{
    set.setName(L"Набор");
    VdRsVolumeMaterial* earth = set.materialAppend(L"Грунт");
    earth->setType(VdVl::kCriteriaCutFill);
    VdRsVolumeMaterialCriteria* bounds = earth->addCriteria(L"Границы");
    bounds->addData({L"EG", VdRsVolumeMaterialCriteria::kSurface, 0});
    bounds->addData({L"Проект", VdRsVolumeMaterialCriteria::kSurface, 1});
    VdRsVolumeMaterial* pavement = set.materialAppend(L"Покрытие");
    pavement->setType(VdVl::kCriteriaShapes);
    pavement->addCriteria(L"Коды")->addData({L"Pave1", VdRsVolumeMaterialCriteria::kShapeCode, 0});
}

// Every record read is owned by the set; names can still be numbered.
void materialSetFuzzCheck(VdDbVolumeMaterialSet& set)
{
    for (int m = 0; m < set.materialCount(); ++m)
    {
        VdRsVolumeMaterial* material = set.materialAt(m);
        if (material->ownerDbObject() != &set || material->volumeMaterialSet() != &set)
            materialSetFuzzFault("a read material is not owned by the set");
        for (int c = 0; c < material->crieriaCount(); ++c)
        {
            const VdRsVolumeMaterialCriteria* criterion = material->criteriaAt(c);
            if (criterion->volumeMaterial() != material || criterion->ownerDbObject() != &set)
                materialSetFuzzFault("a read criterion is not attached to its material");
        }
    }
    if (set.materialCount() > 0 && set.materialContains(set.materialNext(set.materialAt(0)->name())) != 0)
        materialSetFuzzFault("the next free material name is taken");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers the set's class and those of the modules below it.
    static const bool loaded = acrxLoadModule(L"VdVolObjects10.dbx", false);
    if (!loaded)
        materialSetFuzzFault("the volumes module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    LLVMFuzzerInitialize(nullptr, nullptr);
    return vdfuzz::readFilledObject<VdDbVolumeMaterialSet>(data, size, "VdDbVolumeMaterialSetFuzz",
                                                           materialSetFuzzFill, materialSetFuzzCheck);
}
