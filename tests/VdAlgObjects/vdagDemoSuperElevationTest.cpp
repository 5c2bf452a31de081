// The superelevation and plan corridor of the demo's road: the table folder it writes, the
// curves calculated from the standard table, the list of critical stations and the corridor
// whose edges follow the cross slopes (hand values at the middle of the left-hand curve).

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbCorridor.h"
#include "VdRsCorridorPolyline.h"
#include "VdRsCorridorRegion.h"
#include "VdRsCorridorSurface.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCurve.h"
#include "vdagDemo.h"
#include "vdagDemoSuperElevation.h"
#include "vdutProject.h"

#include "ModuleDrawingTest.h"
#include "TempFolder.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vdagDemoSuperElevationTest
{
namespace
{
class DemoSuperElevationTest : public ModuleDrawingTest
{
protected:
    DemoSuperElevationTest() : ModuleDrawingTest(L"VdAlgObjects10.dbx") {}
};

TEST_F(DemoSuperElevationTest, TheRoadGetsItsSuperelevationAndItsCorridor)
{
    TempFolder folder("vd-demo-se");
    const std::wstring out = folder.path().wstring();
    EXPECT_EQ(vdagAddDemoSuperElevation(db, out.c_str()), Acad::eKeyNotFound); // no road yet
    ASSERT_EQ(vdagAddDemoAlignment(db), Acad::eOk);
    EXPECT_EQ(vdagAddDemoSuperElevation(nullptr, out.c_str()), Acad::eNullObjectPointer);
    ASSERT_EQ(vdagAddDemoSuperElevation(db, out.c_str()), Acad::eOk);
    EXPECT_TRUE(std::filesystem::exists(folder / "tables" / "Стандартная.xml"));
    // The list gives stations as the plan labels them: 370 m is 3+70.00; 1140 m, past the short
    // station of 80 m, is 11+60.00.
    const std::string listed = readFileBytes(folder / "demo-superelevation.txt");
    EXPECT_NE(listed.find("\t3+70.00\t"), std::string::npos) << listed;
    EXPECT_NE(listed.find("\t11+60.00\t"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("\t1140.000\t"), std::string::npos) << listed;

    VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
    ASSERT_NE(alignment, nullptr);
    const VdRsSuperElevation& superElevation = alignment->superElevation();
    ASSERT_EQ(superElevation.count(), 2);
    // The left-hand curve of radius 600 runs from 370 to 670 between clothoids of 120: its
    // runoffs are the clothoids, full superelevation 0.06 - 0.01 * 100 / 150 from 370 to 670.
    const double e = 0.06 - 0.01 * 100.0 / 150.0;
    const VdRsSuperElevationCurve& first = *superElevation.atIndex(0);
    EXPECT_STREQ(first.name(), L"Кривая 1");
    const int full = first.findCriticalStationByType(VdRsSuperElevationCriticalStation::kStationFullStart);
    ASSERT_GE(full, 0);
    EXPECT_NEAR(first.at(full).station(), 370.0, 1e-6);
    EXPECT_NEAR(first.at(full).gradeLaneOutsideRight(), e, 1e-12);
    const VdRsSuperElevationCriticalStation middle = superElevation.criticalInterpolatedAt(520.0);
    EXPECT_NEAR(middle.gradeLaneOutsideRight(), e, 1e-12);
    EXPECT_NEAR(middle.widthLaneOutsideLeft(), 10.4, 1e-12); // widened by the table's 0.4 at 600

    std::ifstream list(folder / "demo-superelevation.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Кривая 1\n"), std::string::npos);
    EXPECT_NE(text.find("Кривая 2\n"), std::string::npos);
    EXPECT_NE(text.find("  7\t3+70.00\t"), std::string::npos) << text;

    // The corridor: its edges at the middle of the curve, 520, rise to the right by e.
    AcDbObjectId corridorId = VdAgObjectManager().corridorId(1, db);
    ASSERT_FALSE(corridorId.isNull());
    AcDbObjectPointer<VdDbCorridor> corridor(corridorId, AcDb::kForRead);
    ASSERT_EQ(corridor.openStatus(), Acad::eOk);
    ASSERT_EQ(corridor->count(), 1);
    const VdRsCorridorRegion& region = *corridor->at(0);
    ASSERT_EQ(region.polylineCount(), 5);
    ASSERT_EQ(region.surfaceCount(), 1);
    AcGePoint3dArray right, left;
    region.polylineAt(2)->getPolyline(right);
    region.polylineAt(1)->getPolyline(left);
    ASSERT_GT(right.length(), 104);
    EXPECT_NEAR(right[104].z, 10.0 * e, 1e-9);  // station 520 = 104 * 5
    EXPECT_NEAR(left[104].z, -10.4 * e, 1e-9);
    const AcGePoint2d axis = alignment->plan().pointLocation(520.0, 0.0);
    EXPECT_NEAR(AcGePoint2d(left[104].x, left[104].y).distanceTo(axis), 10.4, 1e-6);
    alignment->close();
}
} // namespace
} // namespace vdagDemoSuperElevationTest
