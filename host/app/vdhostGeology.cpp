#include "app/vdhostGeology.h"
#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbDatabase.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vdhost
{
namespace
{
// Writes the picture of the drawing's views of the class (with the part classes that draw into
// them) as the file of the folder and says so; false, said on stderr, when it cannot.
bool writePicture(AcDbDatabase& drawing, const std::string& folder, const char* name, const wchar_t* viewClass,
                  const std::vector<const wchar_t*>& partClasses, const char* what)
{
    const std::string png = (std::filesystem::path(folder) / name).string();
    double lowestText = 0.0;
    if (const Acad::ErrorStatus es = writeViewPicture(drawing, png, viewClass, partClasses, lowestText);
        es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(), outputFailure(png, es).c_str());
        return false;
    }
    std::printf("vdhost: wrote %s (%s, its smallest text %.1f pixels high)\n", png.c_str(), what, lowestText);
    return true;
}
} // namespace

void addDemoGeology(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(L"VdGeoObjects10.dbx", "vdgoAddDemoGeology", "make the road's geology", drawing, folder,
                     exitCode))
        return;
    if (!writePicture(drawing, folder, "demo-borehole.png", L"VdDbGeologyBoreholeView", {}, "the borehole view") ||
        !writePicture(drawing, folder, "demo-geology.png", L"VdDbGeologySectionView", {L"VdDbGeologySection"},
                      "the geological section view"))
        exitCode = 1;
}
} // namespace vdhost
