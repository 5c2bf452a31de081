/*
 * Runs the geology module's demo step on the drawing, then renders two pictures from the entities
 * it finds in model space, one per view class.
 */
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
void addDemoGeology(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    if (!runDemoStep(L"VdGeoObjects10.dbx", "vdgoAddDemoGeology", "make the road's geology", drawing, folder,
                     exitCode))
        return;
    // The || stops at the first failure, so a failed borehole picture also leaves the section
    // picture unwritten.
    if (!writeDemoViewPicture(drawing, folder, "demo-borehole.png", L"VdDbGeologyBoreholeView", {},
                              "the borehole view, its smallest text") ||
        !writeDemoViewPicture(drawing, folder, "demo-geology.png", L"VdDbGeologySectionView", {L"VdDbGeologySection"},
                              "the geological section view, its smallest text"))
        exitCode = 1;
}
} // namespace vdhost
