// The geology module's objects read from a drawing stream, with the records they hold. The
// first byte picks the class (made through the class dictionary, as a drawing read makes it):
//
//   0  the geology site (versions 1 and 2, its lists and analysis outputs)
//   1  the borehole (versions 1 to 3, its layer, water-level and sample records, its probing)
//   2  the aquifer
//   3  the geological element
//   4  the element style (colour sources outside their sets)
//   5  the ground class
//   6  the geoindex
//   7  the extended data (versions 0 and 1)
//
// The second byte picks the filer's type (file, copy, undo) and whether it has a database. The
// rest is the stream. A refused read must leave the object's filing as it was; a taken one
// must write out and read back into a new object to the same bytes.

#include "FuzzFiler.h"

#include "db/AcDbObject.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
[[noreturn]] void geologyFuzzFault(const char* what)
{
    vdfuzz::fault("VdGeoObjectsFuzz", what);
}

std::unique_ptr<AcDbObject> geologyFuzzMake(const wchar_t* className)
{
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className));
    if (cls == nullptr)
        geologyFuzzFault("a class of the geology module is not registered");
    std::unique_ptr<AcDbObject> object(AcDbObject::cast(cls->create()));
    if (object == nullptr)
        geologyFuzzFault("a class of the geology module makes no object");
    return object;
}

void geologyFuzzRead(const wchar_t* className, const vdfuzz::Filer& setup, const std::uint8_t* data,
                     size_t size)
{
    std::unique_ptr<AcDbObject> object = geologyFuzzMake(className);
    const std::vector<std::uint8_t> before = vdfuzz::bytesOf(*object, setup, "VdGeoObjectsFuzz");
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (object->dwgInFieldsWhole(&filer) != Acad::eOk)
    {
        if (vdfuzz::bytesOf(*object, setup, "VdGeoObjectsFuzz") != before)
            geologyFuzzFault("a refused record changed the object");
        return;
    }
    const std::vector<std::uint8_t> written = vdfuzz::bytesOf(*object, setup, "VdGeoObjectsFuzz");
    std::unique_ptr<AcDbObject> again = geologyFuzzMake(className);
    vdhost::DwgMemoryFiler in(setup.type, setup.db);
    in.setBytes(written);
    if (again->dwgInFieldsWhole(&in) != Acad::eOk)
        geologyFuzzFault("a record written out did not read back");
    if (vdfuzz::bytesOf(*again, setup, "VdGeoObjectsFuzz") != written)
        geologyFuzzFault("a record read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers its classes and those of the modules below it.
    static const bool loaded = acrxLoadModule(L"VdGeoObjects10.dbx", false);
    if (!loaded)
        geologyFuzzFault("the geology module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    static const wchar_t* const kClasses[] = {L"VdDbGeologySite",          L"VdDbGeologyBorehole",
                                              L"VdDbGeologyAquifer",       L"VdDbGeologyElement",
                                              L"VdDbGeologyElementStyle",  L"VdDbGeologyClassGround",
                                              L"VdDbGeologyClassGeoindex", L"VdDbGeologyExtendedData"};
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[1]);
    geologyFuzzRead(kClasses[data[0] % 8], setup, data + 2, size - 2);
    return 0;
}
