// The sections module's objects read from a drawing stream, with the records they hold. The
// first byte picks the class (made through the class dictionary, as a drawing read makes it):
//
//   0  the sample line (versions 1 to 6, its sample points and projection records)
//   1  the cross section (versions 1 and 2, its points, overrides and label sets)
//   2  the cross-section source (versions 1 and 2)
//   3  the cross-section label set (its generators and their minor generators)
//   4  the section view (versions 1 to 3, its section style set, band set, label, alignment,
//      intertrack and projection records; a seed holds each kind of record)
//   5  the band set (its band records and their style selectors)
//   6  the band style base, 7 the section-data band style (versions 1 to 3, seven layouts),
//   8  the segment band style (three layouts)
//   9  the group plot style (versions 1 to 3)
//  10  the sample line style, 11 to 14 the point, section, surface and volume styles,
//  15  the section style set (its code records), 16 the section settings, 17 the view style
//  18  the old-format section (its point, surface and volume records of every version and its
//      own section style set)
//
// A first byte beyond the list wraps around it.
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
[[noreturn]] void sectionsFuzzFault(const char* what)
{
    vdfuzz::fault("VdSecObjectsFuzz", what);
}

std::unique_ptr<AcDbObject> sectionsFuzzMake(const wchar_t* className)
{
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(className));
    if (cls == nullptr)
        sectionsFuzzFault("a class of the sections module is not registered");
    std::unique_ptr<AcDbObject> object(AcDbObject::cast(cls->create()));
    if (object == nullptr)
        sectionsFuzzFault("a class of the sections module makes no object");
    return object;
}

void sectionsFuzzRead(const wchar_t* className, const vdfuzz::Filer& setup, const std::uint8_t* data, size_t size)
{
    std::unique_ptr<AcDbObject> object = sectionsFuzzMake(className);
    const std::vector<std::uint8_t> before = vdfuzz::bytesOf(*object, setup, "VdSecObjectsFuzz");
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (object->dwgInFieldsWhole(&filer) != Acad::eOk)
    {
        if (vdfuzz::bytesOf(*object, setup, "VdSecObjectsFuzz") != before)
            sectionsFuzzFault("a refused record changed the object");
        return;
    }
    const std::vector<std::uint8_t> written = vdfuzz::bytesOf(*object, setup, "VdSecObjectsFuzz");
    std::unique_ptr<AcDbObject> again = sectionsFuzzMake(className);
    vdhost::DwgMemoryFiler in(setup.type, setup.db);
    in.setBytes(written);
    if (again->dwgInFieldsWhole(&in) != Acad::eOk)
        sectionsFuzzFault("a record written out did not read back");
    if (vdfuzz::bytesOf(*again, setup, "VdSecObjectsFuzz") != written)
        sectionsFuzzFault("a record read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The module registers its classes and those of the modules below it.
    static const bool loaded = acrxLoadModule(L"VdSecObjects10.dbx", false);
    if (!loaded)
        sectionsFuzzFault("the sections module does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LLVMFuzzerInitialize(nullptr, nullptr);
    static const wchar_t* const kClasses[] = {
        L"VdDbSampleLine",           L"VdDbCrossSection",
        L"VdDbCrossSectionSource",   L"VdDbCrossSectionLabelSet",
        L"VdDbSectionView",          L"VdDbSectionViewBandSet",
        L"VdDbSectionViewBandStyle", L"VdDbSectionViewBandStyleSection",
        L"VdDbSectionViewBandStyleSegment", L"VdDbGroupPlotStyle",
        L"VdDbSampleLineStyle",      L"VdDbSectionStylePoint",
        L"VdDbSectionStyleSection",  L"VdDbSectionStyleSurface",
        L"VdDbSectionStyleVolume",   L"VdDbSectionStyleSet",
        L"VdDbSettingsSection",      L"VdDbSectionViewStyle",
        L"VdDbSection"};
    constexpr size_t kClassCount = sizeof kClasses / sizeof kClasses[0];
    const vdfuzz::Filer setup = vdfuzz::filerFor(data[1]);
    sectionsFuzzRead(kClasses[data[0] % kClassCount], setup, data + 2, size - 2);
    return 0;
}
