// A saved drawing holding a geological section view on its geology sample line, with the
// drawing's standard view style and band set, a point label and a fault, exported by the host
// program: the DXF holds the entry of every class of the view and ezdxf's audit and strict
// reader find nothing wrong.

#include "SampleLineTestSupport.h"

#include "TempFolder.h"

#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdGoStyleManager.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "win/WinString.h"

#include "../host/db/DxfAudit.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vdGeologySectionViewDxfTest
{
namespace
{
using SectionViewDxfTest = SampleLineTestBase;

TEST_F(SectionViewDxfTest, HostProgramExportsAnAuditCleanDxf)
{
    // The drawing loaded as the host loads it: the geology style tree with its standard styles.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId lineId = addLine({{0.0, 0.0}, {120.0, 0.0}});
    auto owned = std::make_unique<VdDbGeologySectionView>();
    VdDbGeologySectionView* view = owned.get();
    view->setSampleLineId(lineId);
    view->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionView, db));
    ASSERT_FALSE(view->styleId().isNull());
    {
        AcDbObjectPointer<VdDbGeologySectionViewBandSet> bands(
            VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSet, db), AcDb::kForRead);
        ASSERT_EQ(bands.openStatus(), Acad::eOk);
        view->bandSet() = *bands.object();
    }
    view->setPosition(AcGePoint3d(50.0, 60.0, 0.0));
    view->setStationElevation(0.0, 90.0, 120.0, 110.0);
    view->setScale(1.0, 5.0);
    view->faultNew(60.0, 95.0);
    auto* label = new VdRsGeologySectionViewLabel;
    label->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewLabelPoint, db));
    label->setPositionSE(AcGePoint2d(30.0, 100.0));
    view->labelSet().append(label);
    const AcDbObjectId viewId = addToModelSpace(owned.release());
    {
        AcDbObjectPointer<VdDbGeologySectionView> open(viewId, AcDb::kForWrite);
        open->updateReferences();
        ASSERT_EQ(open->bandSet().bandBottomCount(), 1);
    }

    TempFolder folder("vd-geology-section-view-dxf");
    const std::filesystem::path file = folder / "section-view.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    const std::filesystem::path dxf = folder / "section-view.dxf";
    const std::string command = std::string("VD_MODULE_DIR=") + shellQuoted(VD_MODULE_DIR) + " " +
                                shellQuoted(VD_HOST_PROGRAM) + " dxf " + shellQuoted(file.string()) + " " +
                                shellQuoted(dxf.string());
    std::string output;
    ASSERT_EQ(runCaptured(command, folder / "vdhost.txt", output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    for (const char* name : {"VDDBGEOLOGYSECTIONVIEW", "VDDBGEOLOGYSECTIONVIEWSTYLE", "VDDBGEOLOGYSECTIONVIEWBANDSET",
                             "VDDBGEOLOGYSECTIONVIEWBANDSTYLESECTION", "VDDBGEOLOGYSAMPLELINE"})
        EXPECT_NE(text.find(std::string(name) + "\n"), std::string::npos) << name;
}
} // namespace
} // namespace vdGeologySectionViewDxfTest
