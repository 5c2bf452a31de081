// A saved drawing holding a borehole view of five columns with its view style, the column set,
// the base and the five column styles and a borehole style, exported by the host program: the
// DXF holds every class's entry and ezdxf's audit and strict reader find nothing wrong.

#include "BoreholeColumnTestSupport.h"

#include "TempFolder.h"

#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <filesystem>
#include <string>

namespace vdGeologyBoreholeViewDxfTest
{
namespace
{
using Column = VdRsGeologyBoreholeViewColumn;

// Adds nothing to the base fixture and exists to give the test a suite name of its own. The
// drawing and the borehole view used below are the ones the base provides.
class BoreholeViewDxfTest : public BoreholeColumnTest
{
};

TEST_F(BoreholeViewDxfTest, HostProgramExportsAnAuditCleanDxf)
{
    // Four of the five column styles are filled by createDefault before they are attached. The
    // consistency style goes in just as constructed, so both states reach the export.
    auto* element = new VdDbGeologyBoreholeViewColumnStyleElement;
    element->createDefault();
    auto* probe = new VdDbGeologyBoreholeViewColumnStyleProbe;
    probe->createDefault();
    auto* aquifer = new VdDbGeologyBoreholeViewColumnStyleAquifer;
    aquifer->createDefault();
    auto* graph = new VdDbGeologyBoreholeViewColumnStyleGraph;
    graph->createDefault();
    addColumn(element, Column::kElement);
    addColumn(new VdDbGeologyBoreholeViewColumnStyleConsistency, Column::kConsistency, 2.0);
    addColumn(probe, Column::kProbe, 2.0);
    addColumn(aquifer, Column::kAquifer, 2.0);
    addColumn(graph, Column::kGraph, 2.0);
    // The base column style belongs to no column of the view. It is added by itself so that its
    // own class name also turns up in the search at the end.
    addObject(new VdDbGeologyBoreholeViewColumnStyle);
    auto* set = new VdDbGeologyBoreholeViewColumnSet;
    set->setName(L"Набор");
    const AcDbObjectId setId = addObject(set);
    addObject(new VdDbGeologyBoreholeStyle);
    changeBorehole([](VdDbGeologyBorehole& b) {
        b.probeAppend(1.0, VdGo::kProbeWater);
        b.addResistancelData(1.0, 2.0, 3.0);
        b.addResistancelData(2.0, 3.0, 5.0);
    });
    {
        // Both pointers live in this block so that the view and the set are closed again before
        // the drawing is saved.
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForWrite);
        view->setStyleId(addObject(new VdDbGeologyBoreholeViewStyle));
        // The set holds the view's columns too.
        AcDbObjectPointer<VdDbGeologyBoreholeViewColumnSet> stored(setId, AcDb::kForWrite);
        *stored = view->columnSet();
    }

    TempFolder folder("vd-borehole-view-dxf");
    const std::filesystem::path file = folder / "borehole-view.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    const std::filesystem::path dxf = folder / "borehole-view.dxf";
    // The variable assignment in front of the program sets it for that one run, and each path is
    // quoted so that a space cannot split it. A separate process reads the saved file, so the
    // export depends on what was filed, not on the objects in memory.
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(file.string()) + " " +
                                shellQuoted(dxf.string());
    std::string output;
    // A nonzero exit stops the test here, with the program's output as the message, before the DXF
    // is read.
    ASSERT_EQ(runCaptured(command, folder / "vdhost.txt", output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    // The newline after the name forces a match to the end of the line. Without it
    // VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE would already be found inside
    // VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE, and a missing base class entry would go unnoticed.
    for (const char* name :
         {"VDDBGEOLOGYBOREHOLESTYLE", "VDDBGEOLOGYBOREHOLEVIEW", "VDDBGEOLOGYBOREHOLEVIEWSTYLE",
          "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSET", "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE",
          "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER", "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT",
          "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY", "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE",
          "VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH"})
        EXPECT_NE(text.find(std::string(name) + "\n"), std::string::npos) << name;
}
} // namespace
} // namespace vdGeologyBoreholeViewDxfTest
