// Floating viewports of a layout: their window and view, the custom scale, the frame they
// draw, and their filing through both filers, a saved drawing and a DXF file read by ezdxf.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbViewport.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace dbViewportTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

// A viewport 200 x 150 on the sheet at (150, 100), showing (1000, 500) at 1:500 turned by 30
// degrees.
void shapeViewport(AcDbViewport& viewport)
{
    ASSERT_EQ(viewport.setCenterPoint(AcGePoint3d(150, 100, 0)), Acad::eOk);
    ASSERT_EQ(viewport.setWidth(200.0), Acad::eOk);
    ASSERT_EQ(viewport.setHeight(150.0), Acad::eOk);
    ASSERT_EQ(viewport.setViewCenter(AcGePoint2d(1000, 500)), Acad::eOk);
    ASSERT_EQ(viewport.setViewTarget(AcGePoint3d(10, 20, 0)), Acad::eOk);
    // The length 2 is deliberate test data: expectShaped normalises the direction, and the DXF
    // test looks for the 2 itself.
    ASSERT_EQ(viewport.setViewDirection(AcGeVector3d(0, 0, 2)), Acad::eOk);
    ASSERT_EQ(viewport.setTwistAngle(kPi / 6), Acad::eOk);
    // Must follow setHeight: the scale sets the view height from the window, 150 / (1/500) =
    // 75000, and a later change of window height would alter the scale.
    ASSERT_EQ(viewport.setCustomScale(1.0 / 500.0), Acad::eOk);
}

void expectShaped(const AcDbViewport& viewport)
{
    EXPECT_TRUE(viewport.centerPoint().isEqualTo(AcGePoint3d(150, 100, 0)));
    EXPECT_DOUBLE_EQ(viewport.width(), 200.0);
    EXPECT_DOUBLE_EQ(viewport.height(), 150.0);
    EXPECT_NEAR(viewport.viewCenter().x, 1000.0, 1e-9);
    EXPECT_NEAR(viewport.viewCenter().y, 500.0, 1e-9);
    EXPECT_TRUE(viewport.viewTarget().isEqualTo(AcGePoint3d(10, 20, 0)));
    // Compares the direction without its length, so a filer may keep or normalise the vector.
    EXPECT_TRUE(viewport.viewDirection().normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NEAR(viewport.twistAngle(), kPi / 6, 1e-12);
    // Not set directly by shapeViewport: it follows from the window height 150 and the scale
    // 1:500.
    EXPECT_NEAR(viewport.viewHeight(), 75000.0, 1e-6);
    EXPECT_NEAR(viewport.customScale(), 1.0 / 500.0, 1e-15);
}

// The block takes ownership of the entity, which is closed here, so the caller goes on with the
// returned id and not with the pointer.
AcDbObjectId appendToPaper(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbObjectPointer<AcDbBlockTableRecord> paper(db.paperSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(paper->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    return id;
}
} // namespace

TEST(DbViewport, TheCustomScaleIsTheWindowsHeightOverTheViewsAndBadValuesAreRefused)
{
    AcDbViewport viewport;
    EXPECT_DOUBLE_EQ(viewport.width(), 1.0);
    // A new viewport has a window of height 1 and a view of height 1, hence the scale 1.
    EXPECT_DOUBLE_EQ(viewport.customScale(), 1.0);
    ASSERT_EQ(viewport.setHeight(180.0), Acad::eOk);
    // A 180 mm window showing 1:1000, 1:200 and 2:1.
    struct Case
    {
        double scale;
        double viewHeight;
    };
    // View height is window height over scale: 180 / 0.001 = 180000, 180 / 0.005 = 36000 and 180 /
    // 2 = 90.
    for (const Case& c : {Case{0.001, 180000.0}, Case{0.005, 36000.0}, Case{2.0, 90.0}})
    {
        ASSERT_EQ(viewport.setCustomScale(c.scale), Acad::eOk);
        // The tolerance grows with the expected value, because the view heights run from 90 to
        // 180000.
        EXPECT_NEAR(viewport.viewHeight(), c.viewHeight, 1e-9 * c.viewHeight);
        EXPECT_NEAR(viewport.customScale(), c.scale, 1e-12 * c.scale);
    }
    // The window keeps the view: a taller window shows the same view at a larger scale.
    ASSERT_EQ(viewport.setHeight(360.0), Acad::eOk);
    // The last case left a view height of 90, so the new window gives 360 / 90 = 4.
    EXPECT_NEAR(viewport.customScale(), 4.0, 1e-12);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, not-a-number and infinite values each have to be refused by all four
    // setters.
    for (double bad : {0.0, -1.0, nan, inf})
    {
        EXPECT_EQ(viewport.setWidth(bad), Acad::eInvalidInput);
        EXPECT_EQ(viewport.setHeight(bad), Acad::eInvalidInput);
        EXPECT_EQ(viewport.setViewHeight(bad), Acad::eInvalidInput);
        EXPECT_EQ(viewport.setCustomScale(bad), Acad::eInvalidInput);
    }
    EXPECT_EQ(viewport.setViewDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
    EXPECT_EQ(viewport.setTwistAngle(nan), Acad::eInvalidInput);
    EXPECT_EQ(viewport.setViewCenter(AcGePoint2d(inf, 0)), Acad::eInvalidInput);
    // After the refusals the viewport still holds its last good state: height 360, scale 4 and the
    // default direction.
    EXPECT_DOUBLE_EQ(viewport.height(), 360.0);
    EXPECT_NEAR(viewport.customScale(), 4.0, 1e-12);
    EXPECT_TRUE(viewport.viewDirection().isEqualTo(AcGeVector3d::kZAxis));
}

TEST(DbViewport, DrawsItsFrameOnTheSheet)
{
    AcDbViewport viewport;
    shapeViewport(viewport);
    AcDbExtents extents;
    ASSERT_EQ(viewport.getGeomExtents(extents), Acad::eOk);
    // The centre less and plus half the size: 150 - 100 = 50 and 100 - 75 = 25 here, 250 and 175
    // at the other corner. The twist of the view does not turn the frame.
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(50, 25, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(250, 175, 0)));

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&viewport);
    ASSERT_EQ(list.size(), 1u);
    const std::vector<AcGePoint3d>& frame = list[0].points;
    // Four corners with the first one repeated at the end, which closes the outline.
    ASSERT_EQ(frame.size(), 5u);
    const AcGePoint3d expected[] = {{50, 25, 0}, {250, 25, 0}, {250, 175, 0}, {50, 175, 0}, {50, 25, 0}};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(frame[i].isEqualTo(expected[i])) << i;
}

TEST(DbViewport, FilesThroughBothFilersAndRefusesDamagedOrNewerStreams)
{
    AcDbDatabase db;
    AcDbViewport viewport;
    shapeViewport(viewport);

    vdhost::DwgMemoryFiler dwg(AcDb::kFileFiler, &db);
    ASSERT_EQ(viewport.dwgOutFields(&dwg), Acad::eOk);
    // Reading starts where the filer stands, so it goes back to the beginning after the write.
    dwg.rewind();
    AcDbViewport fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    expectShaped(fromDwg);

    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(viewport.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbViewport fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    expectShaped(fromDxf);

    // A DXF view height of 0 is refused and changes nothing.
    std::vector<vdhost::DxfMemoryFiler::Item> items;
    for (auto item : dxf.items())
    {
        // The group with code 45 carries the view height. The item is a copy, so the good stream
        // keeps its value.
        if (item.code == 45)
            item.real[0] = 0.0;
        items.push_back(item);
    }
    vdhost::DxfMemoryFiler bad(AcDb::kFileFiler, &db);
    bad.setItems(items);
    AcDbViewport untouched;
    EXPECT_NE(untouched.dxfInFields(&bad), Acad::eOk);
    // Still the height of a new viewport, though the other items in the stream were valid.
    EXPECT_DOUBLE_EQ(untouched.viewHeight(), 1.0);

    // A stream cut short, and one of a newer version (301), leave the viewport as it was.
    {
        AcDbViewport plain;
        vdhost::DwgMemoryFiler entityOnly(AcDb::kFileFiler, &db);
        // The qualified call writes the entity part alone, so this stream ends where the
        // viewport's own data would begin.
        ASSERT_EQ(plain.AcDbEntity::dwgOutFields(&entityOnly), Acad::eOk);
        vdhost::DwgMemoryFiler newer(AcDb::kFileFiler, &db);
        ASSERT_EQ(plain.AcDbEntity::dwgOutFields(&newer), Acad::eOk);
        // A version number of 2 with no fields after it; the reader has to stop at the number.
        newer.writeUInt32(2);
        for (vdhost::DwgMemoryFiler* stream : {&entityOnly, &newer})
        {
            stream->rewind();
            AcDbViewport target;
            // The target gets values unlike the defaults, so fields that were reset or half read
            // would fail expectShaped.
            shapeViewport(target);
            EXPECT_NE(target.dwgInFields(stream), Acad::eOk);
            expectShaped(target);
        }
        // The loop has already read this stream, so it is rewound to check the exact status a
        // newer version gives.
        newer.rewind();
        AcDbViewport target;
        EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    }
}

TEST(DbViewport, ComesBackFromASavedDrawingAndReadsInEzdxfAsWritten)
{
    TempFolder folder("vd-viewport");
    const std::filesystem::path vdw = folder / "sheet.vdw";
    const std::filesystem::path dxfFile = folder / "sheet.dxf";
    // The handle is kept because it is stored with the drawing, while the id ends with the
    // database of the inner block.
    AcDbHandle handle;
    {
        AcDbDatabase db;
        auto* viewport = new AcDbViewport();
        shapeViewport(*viewport);
        const AcDbObjectId id = appendToPaper(db, viewport);
        handle = id.handle();
        ASSERT_EQ(db.saveAs(vdhost::utf8ToWide(vdw.string()).c_str()), Acad::eOk);
        ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(dxfFile.string()).c_str()), Acad::eOk);
    }
    AcDbDatabase side(false, true);
    ASSERT_EQ(side.readDwgFile(vdhost::utf8ToWide(vdw.string()).c_str()), Acad::eOk);
    AcDbObjectId id;
    // The false asks for an existing object, so a viewport missing from the file gives an error
    // and not a new id.
    ASSERT_EQ(side.getAcDbObjectId(id, false, handle), Acad::eOk);
    AcDbObjectPointer<AcDbViewport> viewport(id, AcDb::kForRead);
    ASSERT_EQ(viewport.openStatus(), Acad::eOk);
    // The viewport must return to the paper space block it was appended to, not merely exist
    // somewhere in the drawing.
    EXPECT_EQ(viewport->ownerId(), side.paperSpaceId());
    expectShaped(*viewport);

    expectAuditClean(dxfFile, folder);
    std::string output;
    // The script prints a line for each viewport: whether its layout is Model, then its values in
    // %g form, which shortens 75000.0 to 75000. Its output is shown if it exits with anything but
    // 0.
    ASSERT_EQ(
        runDxfScript("import sys, ezdxf\n"
                     "doc = ezdxf.readfile(sys.argv[1])\n"
                     "for layout in doc.layouts:\n"
                     "    for v in layout.query('VIEWPORT'):\n"
                     "        d = v.dxf\n"
                     "        values = (d.center.x, d.center.y, d.width, d.height, d.view_center_point.x,\n"
                     "                  d.view_center_point.y, d.view_height, d.view_target_point.y,\n"
                     "                  d.view_direction_vector.z, d.view_twist_angle)\n"
                     "        print(layout.name == 'Model', ' '.join('%g' % x for x in values))\n",
                     dxfFile, folder, output),
        0)
        << output;
    // False means the viewport is not in the Model layout. The 20 is the target's y, the 2 the
    // direction's z with its length kept, and the 30 the twist in degrees, which was set as pi/6
    // radians.
    EXPECT_NE(output.find("False 150 100 200 150 1000 500 75000 20 2 30"), std::string::npos) << output;
}
} // namespace dbViewportTest
