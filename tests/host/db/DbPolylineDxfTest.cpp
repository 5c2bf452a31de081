// Lightweight polylines in a drawing written as DXF: an independent reader (ezdxf) audits the
// file and reads the vertices, bulges, widths, flags, elevation and normal back.

#include "DxfAudit.h"
#include "TempFolder.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"

#include <gtest/gtest.h>

#include <string>

namespace dbPolylineDxfTest
{
namespace
{
// Appending leaves the entity open, so both it and the space are closed here. Callers set
// everything on the polyline first and don't touch the pointer afterwards. A failed ASSERT returns
// from this helper alone; the calling test carries on.
void append(AcDbDatabase& db, AcDbPolyline* p)
{
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(p), Acad::eOk);
    p->close();
    space->close();
}
} // namespace

TEST(DbPolylineDxfTest, AnIndependentReaderAuditsAndReadsThePolylinesBack)
{
    AcDbDatabase db;
    auto* open = new AcDbPolyline;
    open->addVertexAt(0, {0, 0});
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // starts at its vertex: 1.0 is a counter-clockwise half circle up to (10,10), and the negative
    // one after it turns clockwise.
    open->addVertexAt(1, {10, 0}, 1.0);
    open->addVertexAt(2, {10, 10}, -0.25);
    open->addVertexAt(3, {0, 10});
    append(db, open);

    auto* wide = new AcDbPolyline;
    wide->addVertexAt(0, {1, 1}, 0.0, 0.5, 1.5);
    wide->addVertexAt(1, {4, 1}, 0.0, 1.5, 0.0);
    wide->addVertexAt(2, {4, 4});
    wide->setClosed(true);
    wide->setElevation(2.5);
    // Closed is bit 1 and continuous linetype generation bit 128 of the DXF flags, hence the 129
    // read back.
    wide->setPlinegen(true);
    append(db, wide);

    auto* tilted = new AcDbPolyline;
    tilted->addVertexAt(0, {3, 4}, 0.5);
    tilted->addVertexAt(1, {5, 4});
    // Vertices are plane coordinates, so turning the normal afterwards leaves 3 4 and 5 4 as they
    // were in the file.
    tilted->setNormal(AcGeVector3d(0, 0, -1));
    tilted->setThickness(0.75);
    tilted->setConstantWidth(0.2);
    append(db, tilted);

    TempFolder folder("vd-pline-dxf");
    const std::filesystem::path dxf = folder / "plines.dxf";
    ASSERT_EQ(db.dxfOut(dxf.wstring().c_str()), Acad::eOk);
    expectAuditClean(dxf, folder);

    const std::string script = "import sys, ezdxf\n"
                               "doc = ezdxf.readfile(sys.argv[1])\n"
                               "for e in doc.modelspace().query('LWPOLYLINE'):\n"
                               "    d = e.dxf\n"
                               "    print('P', d.flags, '%g' % d.elevation, '%g' % d.thickness, "
                               "'%g %g %g' % tuple(d.extrusion), '%g' % d.const_width)\n"
                               "    for x, y, s, w, b in e.get_points('xyseb'):\n"
                               "        print('V %g %g %g %g %g' % (x, y, s, w, b))\n";
    std::string output;
    ASSERT_EQ(runDxfScript(script, dxf, folder, output), 0) << output;
    // The blocks follow the order of appending, and %g prints whole numbers without decimals.
    EXPECT_EQ(output, "P 0 0 0 0 0 1 0\n"
                      "V 0 0 0 0 0\n"
                      "V 10 0 0 0 1\n"
                      "V 10 10 0 0 -0.25\n"
                      "V 0 10 0 0 0\n"
                      "P 129 2.5 0 0 0 1 0\n"
                      "V 1 1 0.5 1.5 0\n"
                      "V 4 1 1.5 0 0\n"
                      "V 4 4 0 0 0\n"
                      "P 0 0 0.75 0 0 -1 0.2\n"
                      "V 3 4 0 0 0.5\n" // a constant width is group 43 alone
                      "V 5 4 0 0 0\n");
}
} // namespace dbPolylineDxfTest
