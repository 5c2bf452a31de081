/*
 * Runs the corridors module's part of the demo, reaching the module's code through the names of
 * its exported functions. Each step hands runDemoStep the export, a phrase saying what is done,
 * the drawing, the output folder and the caller's exit code. Steps that produce files then print
 * the paths, provided the step returned true. Cleanup goes another way: it fetches the exports
 * itself and calls those it finds.
 */
#include "app/vdhostCorridors.h"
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
constexpr const wchar_t* kModule = L"VdCorObjects10.dbx";
using RemoveKindsFunction = void (*)();
} // namespace

void addDemoAssembly(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    // A false result returns before the messages, so no file is announced for a step that did not
    // run through.
    if (!runDemoStep(kModule, "vdcrAddDemoAssembly", "apply the road's assembly", drawing, folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    // The file names are repeated here only for the message, so they must match what the module
    // writes.
    std::printf("vdhost: wrote %s (the road's assembly applied at six stations)\n",
                (dir / "demo-assembly-sections.png").string().c_str());
    std::printf("vdhost: wrote %s (the points of the road's design sections)\n",
                (dir / "demo-assembly-sections.txt").string().c_str());
}

void installDemoSurfaces(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    // The result is not needed, as there is no file to announce; exitCode is still passed on.
    runDemoStep(kModule, "vdcrInstallDemoSurfaces", "install the road's ground for corridors", drawing, folder,
                exitCode);
}

void addDemoCorridor(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(kModule, "vdcrAddDemoCorridor", "lay the road's corridor", drawing, folder, exitCode))
        return;
    std::printf("vdhost: wrote %s (the road's corridor: a design section at every sample line, one in its view)\n",
                (std::filesystem::path(folder) / "demo-corridor-section.png").string().c_str());
}

void addDemoCorridorSurface(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(kModule, "vdcrAddDemoCorridorSurface", "build the road's corridor surface", drawing, folder,
                     exitCode))
        return;
    std::printf("vdhost: wrote %s (the road's corridor surface in plan from 9+20 to 13+20: outline, lines, "
                "contours every 0.5 m and the side slopes hatched)\n",
                (std::filesystem::path(folder) / "demo-corridor.png").string().c_str());
}

// Each export is looked up and tested separately, so a missing one does not keep the other from
// running. The module must still be loaded, since the pointers lead into its code.
void removeDemoKinds()
{
    if (const auto remove = moduleExport<RemoveKindsFunction>(L"VdCorObjects10.dbx", "vdcrRemoveDemoKinds"))
        remove();
    if (const auto remove = moduleExport<RemoveKindsFunction>(L"VdCorObjects10.dbx", "vdcrRemoveDemoSurfaces"))
        remove();
}
} // namespace vdhost
