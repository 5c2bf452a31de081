/*
 * Hands the volumes step to runDemoStep and, only when that ran well, names on stdout the two
 * files expected in the output folder.
 */
#include "app/vdhostVolumes.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbDatabase.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include <cstdio>
#include <filesystem>

namespace vdhost
{
void addDemoVolumes(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    // False also covers a module that is not loaded; exitCode is then left to runDemoStep, and
    // nothing is printed here.
    if (!runDemoStep(L"VdVolObjects10.dbx", "vdvlAddDemoVolumes", "measure the corridor's earthwork volumes",
                     drawing, folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (cut and fill areas and volumes at every sample line of the corridor)\n",
                (dir / "demo-volumes.txt").string().c_str());
    std::printf("vdhost: wrote %s (the section view at 11+20 with its cut and fill regions)\n",
                (dir / "demo-volumes.png").string().c_str());
}
} // namespace vdhost
