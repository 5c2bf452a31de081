#include "app/vdhostNetworks.h"
#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbDatabase.h"
#include "rx/AcadErrorStatus.h"

#include <cstdio>
#include <filesystem>

namespace vdhost
{
void addDemoNetwork(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(L"VdSecObjects10.dbx", "vdscAddDemoNetwork", "lay the storm sewer along the road", drawing,
                     folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (the storm sewer's trench: quantities per segment and pit, with totals)\n",
                (dir / "demo-trench.txt").string().c_str());
    const std::string png = (dir / "demo-network.png").string();
    double lowestText = 0.0;
    if (const Acad::ErrorStatus es = writeViewPicture(drawing, png, L"VdDbNet", {L"VdDbNetTrench"}, lowestText);
        es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(), outputFailure(png, es).c_str());
        exitCode = 1;
        return;
    }
    std::printf("vdhost: wrote %s (the storm sewer and its trench in plan, its smallest text %.1f pixels high)\n",
                png.c_str(), lowestText);
}
} // namespace vdhost
