#include "app/vdhostGeology.h"
#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbDatabase.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include <cstdio>
#include <filesystem>

namespace vdhost
{
namespace
{
using DemoGeologyFunction = Acad::ErrorStatus (*)(AcDbDatabase* db, const wchar_t* folder);
} // namespace

void addDemoGeology(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    const auto addGeology = moduleExport<DemoGeologyFunction>(L"VdGeoObjects10.dbx", "vdgoAddDemoGeology");
    if (addGeology == nullptr)
        return;
    if (const Acad::ErrorStatus es = addGeology(&drawing, utf8ToWide(folder).c_str()); es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot make the road's geology: %s\n",
                     wideToUtf8(acadErrorStatusText(es)).c_str());
        exitCode = 1;
        return;
    }
    const std::string png = (std::filesystem::path(folder) / "demo-borehole.png").string();
    double lowestText = 0.0;
    if (const Acad::ErrorStatus es = writeViewPicture(drawing, png, L"VdDbGeologyBoreholeView", {}, lowestText);
        es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(), outputFailure(png, es).c_str());
        exitCode = 1;
        return;
    }
    std::printf("vdhost: wrote %s (the borehole view, its smallest text %.1f pixels high)\n", png.c_str(),
                lowestText);
    const std::string section = (std::filesystem::path(folder) / "demo-geology.png").string();
    if (const Acad::ErrorStatus es =
            writeViewPicture(drawing, section, L"VdDbGeologySectionView", {L"VdDbGeologySection"}, lowestText);
        es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", section.c_str(), outputFailure(section, es).c_str());
        exitCode = 1;
        return;
    }
    std::printf("vdhost: wrote %s (the geological section view, its smallest text %.1f pixels high)\n",
                section.c_str(), lowestText);
}
} // namespace vdhost
