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
using DemoAssemblyFunction = Acad::ErrorStatus (*)(AcDbDatabase* db, const wchar_t* folder);
using RemoveKindsFunction = void (*)();
} // namespace

void addDemoAssembly(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    const auto addAssembly = moduleExport<DemoAssemblyFunction>(L"VdCorObjects10.dbx", "vdcrAddDemoAssembly");
    if (addAssembly == nullptr)
        return;
    if (const Acad::ErrorStatus es = addAssembly(&drawing, utf8ToWide(folder).c_str()); es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot apply the road's assembly: %s\n",
                     wideToUtf8(acadErrorStatusText(es)).c_str());
        exitCode = 1;
        return;
    }
    const std::filesystem::path dir(folder);
    std::printf("vdhost: wrote %s (the road's assembly applied at six stations)\n",
                (dir / "demo-assembly-sections.png").string().c_str());
    std::printf("vdhost: wrote %s (the points of the road's design sections)\n",
                (dir / "demo-assembly-sections.txt").string().c_str());
}

void removeDemoKinds()
{
    if (const auto remove = moduleExport<RemoveKindsFunction>(L"VdCorObjects10.dbx", "vdcrRemoveDemoKinds"))
        remove();
}
} // namespace vdhost
