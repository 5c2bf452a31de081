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
using DemoStepFunction = Acad::ErrorStatus (*)(AcDbDatabase* db, const wchar_t* folder);
using RemoveKindsFunction = void (*)();

// Runs the corridors module's demo step of that export (when loaded); a failure is said on
// stderr, with what could not be done, and sets exitCode to 1. True when the step ran well.
bool runStep(const char* exportName, const char* what, AcDbDatabase& drawing, const std::string& folder,
             int& exitCode)
{
    const auto step = moduleExport<DemoStepFunction>(L"VdCorObjects10.dbx", exportName);
    if (step == nullptr)
        return false;
    const Acad::ErrorStatus es = step(&drawing, utf8ToWide(folder).c_str());
    if (es == Acad::eOk)
        return true;
    std::fprintf(stderr, "vdhost: cannot %s: %s\n", what, wideToUtf8(acadErrorStatusText(es)).c_str());
    exitCode = 1;
    return false;
}
} // namespace

void addDemoAssembly(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runStep("vdcrAddDemoAssembly", "apply the road's assembly", drawing, folder, exitCode))
        return;
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (the road's assembly applied at six stations)\n",
                (dir / "demo-assembly-sections.png").string().c_str());
    std::printf("vdhost: wrote %s (the points of the road's design sections)\n",
                (dir / "demo-assembly-sections.txt").string().c_str());
}

void installDemoSurfaces(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    runStep("vdcrInstallDemoSurfaces", "install the road's ground for corridors", drawing, folder, exitCode);
}

void addDemoCorridor(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runStep("vdcrAddDemoCorridor", "lay the road's corridor", drawing, folder, exitCode))
        return;
    std::printf("vdhost: wrote %s (the road's corridor: a design section at every sample line, one in its view)\n",
                (std::filesystem::path(folder) / "demo-corridor-section.png").string().c_str());
}

void addDemoCorridorSurface(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runStep("vdcrAddDemoCorridorSurface", "build the road's corridor surface", drawing, folder, exitCode))
        return;
    std::printf("vdhost: wrote %s (the road's corridor surface in plan from 9+20 to 13+20: outline, lines, "
                "contours every 0.5 m and the side slopes hatched)\n",
                (std::filesystem::path(folder) / "demo-corridor.png").string().c_str());
}

void removeDemoKinds()
{
    if (const auto remove = moduleExport<RemoveKindsFunction>(L"VdCorObjects10.dbx", "vdcrRemoveDemoKinds"))
        remove();
    if (const auto remove = moduleExport<RemoveKindsFunction>(L"VdCorObjects10.dbx", "vdcrRemoveDemoSurfaces"))
        remove();
}
} // namespace vdhost
