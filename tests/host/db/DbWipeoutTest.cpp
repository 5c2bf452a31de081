/*
 * Checks wipeout entities: how outline points are fitted to a unit image and come back as world
 * points, which input is refused, and how the outline survives transforms, DWG and DXF filing.
 * Most tests get their entity from makeWipeout, which fits a copy of the points, sets the polygon
 * and then orients the image. expectVertices then compares getVertices with the original world
 * points, so a mismatch in either the fitting or the orientation shows up. The last test writes a
 * whole drawing to disk and has external tools read it back.
 */
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbWipeout.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace dbWipeoutTest
{
namespace
{
// The corner at (4,3) makes the shape concave, so a result that kept just the bounding box or the
// convex hull would not match. With the closing point the array has 7 entries, and getVertices is
// expected to return all 7.
AcGePoint2dArray outline()
{
    // An L-shaped outline, closed by repeating its first point.
    AcGePoint2dArray points;
    for (const AcGePoint2d& p : {AcGePoint2d(2, 1), AcGePoint2d(6, 1), AcGePoint2d(6, 3), AcGePoint2d(4, 3),
                                 AcGePoint2d(4, 4), AcGePoint2d(2, 4), AcGePoint2d(2, 1)})
        points.append(p);
    return points;
}

// A wipeout made the way the modules make one: fit the points, set them as a polygonal
// boundary, orient the image at the minimum point with the scale.
std::unique_ptr<AcDbWipeout> makeWipeout(const AcGePoint2dArray& world)
{
    // The fit overwrites the array it is given with image coordinates, so it works on a copy and
    // the caller's world points stay usable for comparison.
    AcGePoint2dArray fitted = world;
    AcGePoint2d minPoint;
    double scale = 0.0;
    // EXPECT is used here because the ASSERT macros return without a value and so cannot stand in
    // a function that returns one. With the flip, image y is 1 minus the fitted y: (2,1) fits to
    // (0,0) and is stored as (0,1).
    EXPECT_EQ(AcDbWipeout::fitPointsToImage(fitted, minPoint, scale, true), Acad::eOk);
    auto wipeout = std::make_unique<AcDbWipeout>();
    EXPECT_EQ(wipeout->setClipBoundary(AcDbRasterImage::kPoly, fitted), Acad::eOk);
    // Both axes take the same scale because the fit divides x and y by the larger side of the box.
    // For the 4 by 3 outline that is 4, and the shorter side fills 0.75 of the image. Different
    // lengths would stretch the outline.
    EXPECT_TRUE(wipeout->setOrientation(AcGePoint3d(minPoint.x, minPoint.y, 0), AcGeVector3d::kXAxis * scale,
                                        AcGeVector3d::kYAxis * scale));
    return wipeout;
}

// Vertices must come back in the order the points were given. Pass an identity matrix when the
// entity was not transformed; otherwise the matrix is applied to the flat world points before
// comparing.
void expectVertices(const AcDbRasterImage& image, const AcGePoint2dArray& world, const AcGeMatrix3d& xform)
{
    AcGePoint3dArray vertices;
    ASSERT_EQ(image.getVertices(vertices), Acad::eOk);
    // The lengths must agree before the loop, which indexes both arrays by the length of world. A
    // failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(vertices.length(), world.length());
    for (int i = 0; i < world.length(); ++i)
        EXPECT_TRUE(vertices[i].isEqualTo(xform * AcGePoint3d(world[i].x, world[i].y, 0))) << i;
}
} // namespace

TEST(DbWipeout, FittedPointsComeBackThroughTheOrientation)
{
    // By hand: the box is (2,1)..(6,4), its larger side 4; (6,3) fits to (1, 0.5) and flipped
    // to (1, 0.5); (2,4) to (0, 0.75) and flipped to (0, 0.25).
    AcGePoint2dArray fitted = outline();
    AcGePoint2d minPoint;
    double scale = 0.0;
    ASSERT_EQ(AcDbWipeout::fitPointsToImage(fitted, minPoint, scale, true), Acad::eOk);
    EXPECT_TRUE(minPoint.isEqualTo(AcGePoint2d(2, 1)));
    EXPECT_DOUBLE_EQ(scale, 4.0);
    EXPECT_TRUE(fitted[2].isEqualTo(AcGePoint2d(1, 0.5)));
    EXPECT_TRUE(fitted[5].isEqualTo(AcGePoint2d(0, 0.25)));
    // A fresh outline is needed because the first call has already replaced the points in fitted.
    // Without the flip (2,4) keeps its fitted y, (4 - 1) / 4 = 0.75.
    AcGePoint2dArray unflipped = outline();
    ASSERT_EQ(AcDbWipeout::fitPointsToImage(unflipped, minPoint, scale, false), Acad::eOk);
    EXPECT_TRUE(unflipped[5].isEqualTo(AcGePoint2d(0, 0.75)));

    auto wipeout = makeWipeout(outline());
    expectVertices(*wipeout, outline(), AcGeMatrix3d());
    AcGePoint3d origin;
    AcGeVector3d u, v;
    wipeout->getOrientation(origin, u, v);
    EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(2, 1, 0)));
    EXPECT_TRUE(u.isEqualTo(AcGeVector3d(4, 0, 0)));
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 4, 0)));

    // Drawn as one filled polygon over the outline (its closing point not repeated).
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(wipeout.get());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].filled);
    // The stored boundary has 7 points and the drawn polygon 6, since a filled polygon closes
    // itself. Index 3 is the inner corner of the L, which shows that the concave shape is drawn
    // and not its box.
    ASSERT_EQ(list[0].points.size(), 6u);
    EXPECT_TRUE(list[0].points[3].isEqualTo(AcGePoint3d(4, 3, 0)));

    AcDbExtents extents;
    ASSERT_EQ(wipeout->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(2, 1, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(6, 4, 0)));
}

TEST(DbWipeout, BadInputIsRefused)
{
    AcGePoint2dArray none;
    AcGePoint2d minPoint;
    double scale = 0.0;
    EXPECT_EQ(AcDbWipeout::fitPointsToImage(none, minPoint, scale), Acad::eInvalidInput);
    // Two equal points span a box with no size, so there is no larger side to divide by.
    AcGePoint2dArray same;
    same.append(AcGePoint2d(1, 1));
    same.append(AcGePoint2d(1, 1));
    EXPECT_EQ(AcDbWipeout::fitPointsToImage(same, minPoint, scale), Acad::eInvalidInput);

    auto wipeout = makeWipeout(outline());
    // At this point the array holds two points, too few for a polygon. The next line adds a third,
    // which makes it one too many for a rectangle, since that is given by two opposite corners.
    EXPECT_EQ(wipeout->setClipBoundary(AcDbRasterImage::kPoly, same), Acad::eInvalidInput);
    same.append(AcGePoint2d(2, 2));
    EXPECT_EQ(wipeout->setClipBoundary(AcDbRasterImage::kRect, same), Acad::eInvalidInput);
    // The image axes must span a plane: the first call passes a zero u vector, the second a v
    // parallel to u.
    EXPECT_FALSE(wipeout->setOrientation(AcGePoint3d(), AcGeVector3d(), AcGeVector3d::kYAxis));
    EXPECT_FALSE(wipeout->setOrientation(AcGePoint3d(), AcGeVector3d::kXAxis, AcGeVector3d::kXAxis * 3.0));
    // The refused calls must leave both the boundary and the orientation as they were, so the
    // original outline is still expected.
    expectVertices(*wipeout, outline(), AcGeMatrix3d());

    // A rectangle boundary gives its four corners.
    AcGePoint2dArray corners;
    corners.append(AcGePoint2d(0, 0));
    corners.append(AcGePoint2d(0.5, 0.25));
    ASSERT_EQ(wipeout->setClipBoundary(AcDbRasterImage::kRect, corners), Acad::eOk);
    AcGePoint3dArray vertices;
    wipeout->getVertices(vertices);
    ASSERT_EQ(vertices.length(), 4);
    // Image y runs down from the top edge, so y = 0 lies at world y 1 + 4 * (1 - 0) = 5. The
    // opposite corner (0.5, 0.25) maps to x = 2 + 4 * 0.5 = 4 and y = 1 + 4 * 0.75 = 4.
    EXPECT_TRUE(vertices[0].isEqualTo(AcGePoint3d(2, 5, 0)));
    EXPECT_TRUE(vertices[2].isEqualTo(AcGePoint3d(4, 4, 0)));
}

TEST(DbWipeout, TransformsAndFilingKeepTheOutline)
{
    // The product applies its right-hand matrix first, so the outline is lifted by 5 and then
    // turned about (1,1). The mirror negates x, which reverses the sense of the outline, and the
    // scaling takes (6,4) to (14,8).
    const AcGeMatrix3d xforms[] = {
        AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(1, 1, 0)) *
            AcGeMatrix3d::translation(AcGeVector3d(0, 0, 5)),
        AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0))),
        AcGeMatrix3d::scaling(3.0, AcGePoint3d(2, 2, 0)),
    };
    for (const AcGeMatrix3d& xform : xforms)
    {
        // Each matrix gets a new wipeout, so the transforms do not add up from one pass to the
        // next.
        auto wipeout = makeWipeout(outline());
        ASSERT_EQ(wipeout->transformBy(xform), Acad::eOk);
        expectVertices(*wipeout, outline(), xform);
    }

    auto wipeout = makeWipeout(outline());
    wipeout->setColorIndex(3);
    vdhost::DwgMemoryFiler dwg(AcDb::kCopyFiler);
    ASSERT_EQ(wipeout->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    AcDbWipeout fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
    // Reading must use up exactly what was written; bytes left over would mean that the two field
    // lists differ.
    EXPECT_TRUE(dwg.atEnd());
    expectVertices(fromDwg, outline(), AcGeMatrix3d());
    EXPECT_EQ(fromDwg.colorIndex(), 3);

    AcDbDatabase db;
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &db);
    ASSERT_EQ(wipeout->dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    AcDbWipeout fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk) << vdhost::wideToUtf8(dxf.errorMessage());
    expectVertices(fromDxf, outline(), AcGeMatrix3d());

    // A truncated stream fails and leaves the target as it was.
    const std::vector<std::uint8_t> bytes = dwg.bytes();
    // Every cut is shorter than the full stream, so each read must run out of data somewhere. The
    // step of 5 samples the positions instead of trying them all.
    for (size_t cut = 0; cut < bytes.size(); cut += 5)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
        filer.setBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
        AcDbWipeout target;
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << cut;
        // A new wipeout has no boundary and reports kInvalid, so any other type here would mean
        // that a failed read had stored part of its data.
        EXPECT_EQ(target.clipBoundaryType(), AcDbRasterImage::kInvalid) << cut;
    }
}

// The DXF image size divides the boundary into our one-pixel image: a size so small that the
// boundary or the pixel vectors leave the numbers is a frame that could not be written back.
TEST(DbWipeout, DxfImageSizeThatScalesTheFramePastTheNumbersIsRefused)
{
    AcDbDatabase db;
    auto wipeout = makeWipeout(outline());
    vdhost::DxfMemoryFiler written(AcDb::kFileFiler, &db);
    ASSERT_EQ(wipeout->dxfOutFields(&written), Acad::eOk);
    // Both sizes are above zero, so a plain check for zero would let them through. Yet 1 / 1e-310
    // is about 1e310, beyond the largest double of about 1.8e308.
    for (const double size : {4.9e-324, 1e-310})
    {
        // Each size starts from a copy of the items as written, so the first change does not carry
        // over into the second pass.
        std::vector<vdhost::DxfMemoryFiler::Item> items = written.items();
        bool changed = false;
        for (vdhost::DxfMemoryFiler::Item& item : items)
            if (item.code == 13)
            {
                item.real[0] = size;
                item.real[1] = size;
                changed = true;
            }
        // Guards against a test that passes for nothing: if no item had code 13, the unchanged
        // stream would be read.
        ASSERT_TRUE(changed);
        vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &db);
        filer.setItems(items);
        AcDbWipeout target;
        EXPECT_EQ(target.dxfInFields(&filer), Acad::eInvalidDxfCode) << size;
        EXPECT_EQ(target.clipBoundaryType(), AcDbRasterImage::kInvalid) << size;
    }
}

TEST(DbWipeout, DxfOutPassesTheAudit)
{
    AcDbDatabase db;
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // The smart pointer gives up the entity because the database owns it once it is appended;
    // keeping both owners would delete it twice.
    AcDbWipeout* wipeout = makeWipeout(outline()).release();
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, wipeout), Acad::eOk);
    wipeout->close();
    space->close();
    TempFolder folder("vd-wipeout-dxf");
    const std::filesystem::path file = folder / "wipeout.dxf";
    ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    expectAuditClean(file, folder);
    std::string output;
    ASSERT_EQ(runDxfScript("import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "w = doc.modelspace().query('WIPEOUT')[0]\n"
                           "print('count', len(w.boundary_path), 'insert', w.dxf.insert.x, w.dxf.insert.y)\n",
                           file, folder, output),
              0)
        << output;
    // The 7 path points include the repeated first one, and the insert is the lower left corner of
    // the outline, the same point the orientation uses as its origin.
    EXPECT_NE(output.find("count 7 insert 2.0 1.0"), std::string::npos) << output;
}
} // namespace dbWipeoutTest
