/*
 * Has the sections module add the storm sewer to the drawing, reports the trench file, then
 * pictures the network together with its trench.
 */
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
    // False means either an absent module, which leaves exitCode alone, or a failed or skipped
    // step, already reported with exitCode set.
    if (!runDemoStep(L"VdSecObjects10.dbx", "vdscAddDemoNetwork", "lay the storm sewer along the road", drawing,
                     folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (the storm sewer's trench: quantities per segment and pit, with totals)\n",
                (dir / "demo-trench.txt").string().c_str());
    if (!writeDemoViewPicture(drawing, folder, "demo-network.png", L"VdDbNet", {L"VdDbNetTrench"},
                              "the storm sewer and its trench in plan, its smallest text"))
        exitCode = 1;
}
} // namespace vdhost
