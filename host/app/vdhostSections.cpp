/*
 * Has the sections module build the road's sections, reports the surface folder, then pictures the
 * section views with their cross sections.
 */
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
    // A failed picture sets exitCode but does not mark the road's sections as failed, so steps
    // that need them still run unless the disk is full.
    if (!writeDemoViewPicture(drawing, folder, "demo-sections.png", L"VdDbSectionView", {L"VdDbCrossSection"},
                              "the road's section views, their smallest text"))
        exitCode = 1;
}
} // namespace vdhost
