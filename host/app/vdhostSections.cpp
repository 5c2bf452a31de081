#include "app/vdhostSections.h"
#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbDatabase.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include <cstdio>
#include <filesystem>

namespace vdhost
{
void addDemoSections(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(L"VdSecObjects10.dbx", "vdscAddDemoSections", "make the road's sections", drawing, folder,
                     exitCode))
        return;
    std::printf("vdhost: wrote %s (the ground surface EG of the road's sections)\n",
                (std::filesystem::path(folder) / "surfaces").string().c_str());
    const std::string png = (std::filesystem::path(folder) / "demo-sections.png").string();
    double lowestText = 0.0;
    if (const Acad::ErrorStatus es =
            writeViewPicture(drawing, png, L"VdDbSectionView", {L"VdDbCrossSection"}, lowestText);
        es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(), outputFailure(png, es).c_str());
        exitCode = 1;
        return;
    }
    std::printf("vdhost: wrote %s (the road's section views, their smallest text %.1f pixels high)\n",
                png.c_str(), lowestText);
}
} // namespace vdhost
