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
    using DemoStepFunction = Acad::ErrorStatus (*)(AcDbDatabase* db, const wchar_t* folder);
    const auto step = moduleExport<DemoStepFunction>(L"VdVolObjects10.dbx", "vdvlAddDemoVolumes");
    if (step == nullptr)
        return;
    const Acad::ErrorStatus es = step(&drawing, utf8ToWide(folder).c_str());
    if (es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot measure the corridor's earthwork volumes: %s\n",
                     wideToUtf8(acadErrorStatusText(es)).c_str());
        exitCode = 1;
        return;
    }
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (cut and fill areas and volumes at every sample line of the corridor)\n",
                (dir / "demo-volumes.txt").string().c_str());
    std::printf("vdhost: wrote %s (the section view at 11+20 with its cut and fill regions)\n",
                (dir / "demo-volumes.png").string().c_str());
}
} // namespace vdhost
