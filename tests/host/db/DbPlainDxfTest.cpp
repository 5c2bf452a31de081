// A drawing with every plain entity, written with dxfOut: ezdxf's audit finds nothing, and
// ezdxf reads back the values each entity was made with (old-style polylines with their
// vertices, the reference with its attribute, each dimension with the block of its picture).

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3PointAngularDimension.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbAlignedDimension.h"
#include "db/AcDbArc.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbFace.h"
#include "db/AcDbFaceRecord.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyFaceMesh.h"
#include "db/AcDbPolyFaceMeshVertex.h"
#include "db/AcDbPolygonMesh.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRadialDimension.h"
#include "db/AcDbRay.h"
#include "db/AcDbRotatedDimension.h"
#include "db/AcDbSpline.h"
#include "db/AcDbText.h"
#include "db/AcDbWipeout.h"
#include "db/AcDbXline.h"
#include "win/WinString.h"

#include "DxfAudit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace dbPlainDxfTest
{
namespace
{
constexpr double kPi = std::numbers::pi;

// Takes a braced list so that a test entity can spell its points in place, as in {{0, 30, 0}, {10,
// 30, 0}}. The order of the list is kept, which the bulges, the mesh rows and the expected lines
// depend on.
AcGePoint3dArray points3d(std::initializer_list<AcGePoint3d> list)
{
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : list)
        out.append(p);
    return out;
}

// Appends an entity to a block and closes it.
void append(AcDbDatabase& db, AcDbObjectId blockId, AcDbEntity* entity, AcDbObjectId* idOut = nullptr)
{
    AcDbBlockTableRecord* block = nullptr;
    // A failed ASSERT leaves only this helper. The constructor that called it goes on with the
    // next entity, and the test still counts as failed.
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(block->appendAcDbEntity(id, entity), Acad::eOk) << entity->isA()->name();
    // The block is closed after every entity because the next call opens the same block for write
    // again, which needs it closed.
    block->close();
    // Asking for the id also hands over the open entity: the caller goes on filling it and must
    // close it. Without idOut the entity is closed here and its pointer must not be used
    // afterwards.
    if (idOut != nullptr)
        *idOut = id;
    else
        entity->close();
    (void)db;
}

// The drawing: one entity of each plain class in model space (in the order of the expected
// lines below), and a block with an attribute definition that the reference fills.
struct PlainDrawing
{
    AcDbDatabase db;

    // Builds everything through append(), so the order of the calls below is the order in which
    // the script meets the entities. The checks here are EXPECT and not ASSERT, since googletest's
    // ASSERT returns from the function and a constructor cannot be left that way.
    PlainDrawing()
    {
        const AcDbObjectId model = db.modelSpaceId();
        append(db, model, new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0)));
        // The angles are in radians here and in degrees in DXF, so 0 to kPi / 2 reads back as 0
        // and 90.
        append(db, model, new AcDbArc(AcGePoint3d(10, 0, 0), 2.0, 0.0, kPi / 2.0));
        append(db, model, new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 3.0));
        auto* ellipse = new AcDbEllipse;
        // The major axis (4,0,0) and the ratio 0.5 give a minor half axis of 2. The read-back
        // shows the axis and the ratio, not the two lengths.
        EXPECT_EQ(ellipse->set(AcGePoint3d(30, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5),
                  Acad::eOk);
        append(db, model, ellipse);
        auto* xline = new AcDbXline;
        xline->setBasePoint(AcGePoint3d(0, -10, 0));
        xline->setUnitDir(AcGeVector3d::kXAxis);
        append(db, model, xline);
        auto* ray = new AcDbRay;
        ray->setBasePoint(AcGePoint3d(0, -20, 0));
        ray->setUnitDir(AcGeVector3d::kYAxis);
        append(db, model, ray);
        append(db, model, new AcDbPoint(AcGePoint3d(5, 5, 0)));

        auto* lw = new AcDbPolyline;
        // The arguments after the point are bulge, start width and end width, while the script
        // prints x, y, start width, end width, bulge. So the 0.5 here comes back last, in
        // (0,10,0,0,0.5), and the widths of the next vertex come back in the middle, in
        // (10,10,0.5,1,0).
        lw->addVertexAt(0, AcGePoint2d(0, 10), 0.5, 0.0, 0.0);
        lw->addVertexAt(1, AcGePoint2d(10, 10), 0.0, 0.5, 1.0);
        lw->addVertexAt(2, AcGePoint2d(10, 20), 0.0, 0.0, 0.0);
        lw->setClosed(true);
        append(db, model, lw);

        // One bulge for each of the three vertices. The 1.0 belongs to the second, a half circle
        // from (10,30) to (10,40), and reads back as (10,30,0)/1.
        AcGeDoubleArray bulges;
        for (const double b : {0.0, 1.0, 0.0})
            bulges.append(b);
        append(db, model,
               new AcDb2dPolyline(AcDb::k2dSimplePoly, points3d({{0, 30, 0}, {10, 30, 0}, {10, 40, 0}}), 0.0,
                                  Adesk::kTrue, 0.0, 0.0, &bulges));
        // The three points differ in height (0, 5, 10), so a writer that flattened the polyline
        // would show in the read-back.
        append(db, model,
               new AcDb3dPolyline(AcDb::k3dSimplePoly, points3d({{0, 50, 0}, {10, 50, 5}, {10, 60, 10}})));
        // The four points are fit points, not control points. The expected line holds the degree 3
        // and the fit point count 4.
        append(db, model, new AcDbSpline(points3d({{0, 70, 0}, {5, 75, 0}, {10, 70, 0}, {15, 75, 0}})));
        append(db, model, new AcDbText(AcGePoint3d(0, 80, 0), L"Station 0+100", AcDbObjectId::kNull, 2.5));
        auto* mtext = new AcDbMText;
        mtext->setLocation(AcGePoint3d(0, 90, 0));
        mtext->setTextHeight(2.0);
        mtext->setWidth(30.0);
        // The text holds the MText code \P for a new paragraph, not a line break. The script
        // prints the raw text, so the entity stays on one output line.
        mtext->setContents(L"First line\\PSecond");
        append(db, model, mtext);

        // The block MARK: a circle and the attribute NAME under it.
        AcDbObjectId markId;
        {
            AcDbBlockTable* blocks = nullptr;
            EXPECT_EQ(db.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
            auto* mark = new AcDbBlockTableRecord;
            mark->setName(L"MARK");
            EXPECT_EQ(blocks->add(markId, mark), Acad::eOk);
            // Both the new record and the table are closed before the block is filled, because
            // append() opens the record for write by its id.
            mark->close();
            blocks->close();
        }
        append(db, markId, new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
        append(db, markId, new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"?", L"NAME", L"Point name"));
        auto* reference = new AcDbBlockReference(AcGePoint3d(50, 50, 0), markId);
        AcDbObjectId referenceId;
        // The id itself is not used. It is passed so that append() leaves the reference open for
        // its attribute.
        append(db, model, reference, &referenceId);
        auto* attribute = new AcDbAttribute(AcGePoint3d(50, 48, 0), L"P-1", L"NAME");
        EXPECT_EQ(reference->appendAttribute(attribute), Acad::eOk);
        attribute->close();
        reference->close();
        // A reference given its attribute before it was appended keeps it inside itself.
        auto* holding = new AcDbBlockReference(AcGePoint3d(60, 50, 0), markId);
        EXPECT_EQ(holding->appendAttribute(new AcDbAttribute(AcGePoint3d(60, 48, 0), L"P-2", L"NAME")),
                  Acad::eOk);
        append(db, model, holding);

        for (const bool solid : {true, false})
        {
            auto* hatch = new AcDbHatch;
            // The two squares lie apart: the solid one spans x from 60 to 70, the patterned one
            // from 80 to 90.
            const double x = solid ? 60.0 : 80.0;
            EXPECT_EQ(hatch->setPattern(AcDbHatch::kPreDefined, solid ? L"SOLID" : L"ANSI31"), Acad::eOk);
            AcGePoint2dArray corners;
            for (const AcGePoint2d& p :
                 {AcGePoint2d(x, 0), AcGePoint2d(x + 10, 0), AcGePoint2d(x + 10, 10), AcGePoint2d(x, 10)})
                corners.append(p);
            EXPECT_EQ(hatch->appendLoop(AcDbHatch::kExternal, corners, AcGeDoubleArray()), Acad::eOk);
            // Evaluated last, once the pattern and the loop it works from are both set.
            EXPECT_EQ(hatch->evaluateHatch(), Acad::eOk);
            append(db, model, hatch);
        }

        auto* wipeout = new AcDbWipeout;
        AcGePoint2dArray outline;
        // The first corner is repeated at the end to close the outline, which makes the 5 points
        // of the expected WIPEOUT line.
        for (const AcGePoint2d& p : {AcGePoint2d(100, 0), AcGePoint2d(110, 0), AcGePoint2d(110, 10),
                                     AcGePoint2d(100, 10), AcGePoint2d(100, 0)})
            outline.append(p);
        AcGePoint2d minPoint;
        double scale = 0.0;
        // This call fills minPoint and scale, which the orientation below is made from: the origin
        // of the image and two edges of equal length. It therefore has to come before
        // setOrientation.
        EXPECT_EQ(AcDbWipeout::fitPointsToImage(outline, minPoint, scale, Adesk::kTrue), Acad::eOk);
        wipeout->setOrientation(AcGePoint3d(minPoint.x, minPoint.y, 0), AcGeVector3d(scale, 0, 0),
                                AcGeVector3d(0, scale, 0));
        EXPECT_EQ(wipeout->setClipBoundary(AcDbRasterImage::kPoly, outline), Acad::eOk);
        append(db, model, wipeout);

        // The third point only says where the dimension line runs. The definition point reads back
        // as (10,105,0), not (5,105,0): the height of the dimension line, taken at the second
        // measured point. The rotated dimension below gives (30,105,0) in the same way.
        append(db, model,
               new AcDbAlignedDimension(AcGePoint3d(0, 100, 0), AcGePoint3d(10, 100, 0),
                                        AcGePoint3d(5, 105, 0)));
        append(db, model,
               new AcDbRotatedDimension(0.0, AcGePoint3d(20, 100, 0), AcGePoint3d(30, 100, 0),
                                        AcGePoint3d(25, 105, 0)));
        append(db, model, new AcDbRadialDimension(AcGePoint3d(50, 100, 0), AcGePoint3d(55, 100, 0), 2.0));
        // The last point lies on the dimension arc and is the one read back as definition point.
        // This is the only dimension here whose picture holds an ARC.
        append(db, model,
               new AcDb3PointAngularDimension(AcGePoint3d(70, 100, 0), AcGePoint3d(75, 100, 0),
                                              AcGePoint3d(70, 105, 0), AcGePoint3d(74, 104, 0)));

        // The read-back takes the first and third corners, which are opposite each other and
        // differ in x, y and z.
        append(db, model,
               new AcDbFace(AcGePoint3d(0, 120, 0), AcGePoint3d(10, 120, 0), AcGePoint3d(10, 130, 2),
                            AcGePoint3d(0, 130, 2)));
        // A polyface mesh of one quadrilateral, filled while resident (each new vertex and face
        // record is left open for the caller to close).
        auto* polyface = new AcDbPolyFaceMesh;
        AcDbObjectId polyfaceId;
        append(db, model, polyface, &polyfaceId);
        for (const AcGePoint3d& p : {AcGePoint3d(20, 120, 0), AcGePoint3d(30, 120, 0),
                                     AcGePoint3d(30, 130, 1), AcGePoint3d(20, 130, 1)})
        {
            auto* vertex = new AcDbPolyFaceMeshVertex(p);
            EXPECT_EQ(polyface->appendVertex(vertex), Acad::eOk);
            vertex->close();
        }
        // The record names its corners by vertex number counted from 1, so 1, 2, 3, 4 are the
        // vertices just appended. The script counts vertices and face records together: 4 + 1
        // gives the expected 5.
        auto* face = new AcDbFaceRecord(1, 2, 3, 4);
        EXPECT_EQ(polyface->appendFaceRecord(face), Acad::eOk);
        face->close();
        polyface->close();
        // The mesh is 2 by 3, so it needs exactly 6 points, given row by row: three at y 120, then
        // three at y 125. It is open in both directions.
        append(db, model,
               new AcDbPolygonMesh(
                   AcDb::kSimpleMesh, 2, 3,
                   points3d(
                       {{40, 120, 0}, {45, 120, 1}, {50, 120, 0}, {40, 125, 1}, {45, 125, 2}, {50, 125, 1}}),
                   Adesk::kFalse, Adesk::kFalse));
    }
};

// Reads the file back: one line per model-space entity with the values that matter.
const char* const kReadBack = R"PY(
import sys, ezdxf
def n(v):
    t = '%.6f' % round(v, 6)
    t = t.rstrip('0').rstrip('.')
    return '0' if t in ('-0', '') else t
def p(v):
    return '(' + ','.join(n(c) for c in v) + ')'
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    d = e.dxf
    if t == 'LINE': out = [p(d.start), p(d.end)]
    elif t == 'ARC': out = [p(d.center), n(d.radius), n(d.start_angle), n(d.end_angle)]
    elif t == 'CIRCLE': out = [p(d.center), n(d.radius)]
    elif t == 'ELLIPSE': out = [p(d.center), p(d.major_axis), n(d.ratio)]
    elif t in ('XLINE', 'RAY'): out = [p(d.start), p(d.unit_vector)]
    elif t == 'POINT': out = [p(d.location)]
    elif t == 'LWPOLYLINE':
        out = ['closed' if e.closed else 'open'] + [p(v) for v in e.get_points('xyseb')]
    elif t == '3DFACE': out = [p(d.vtx0), p(d.vtx2)]
    elif t == 'POLYLINE' and e.get_mode() in ('AcDbPolyFaceMesh', 'AcDbPolygonMesh'):
        out = [e.get_mode(), str(len(e.vertices))]
    elif t == 'POLYLINE':
        out = [e.get_mode(), 'closed' if e.is_closed else 'open']
        out += [p(v.dxf.location) + '/' + n(v.dxf.bulge) for v in e.vertices]
    elif t == 'SPLINE': out = [str(d.degree), str(e.fit_point_count())]
    elif t == 'TEXT': out = [d.text, p(d.insert), n(d.height)]
    elif t == 'MTEXT': out = [e.text, p(d.insert), n(d.char_height)]
    elif t == 'INSERT':
        out = [d.name, p(d.insert)] + [a.dxf.tag + '=' + a.dxf.text for a in e.attribs]
    elif t == 'HATCH': out = [d.pattern_name, str(d.solid_fill), str(len(e.paths))]
    elif t == 'WIPEOUT': out = [str(len(e.boundary_path))]
    elif t == 'DIMENSION':
        picture = doc.blocks.get(d.geometry)
        out = [str(d.dimtype & 7), p(d.defpoint), ','.join(sorted(set(x.dxftype() for x in picture)))]
    else: out = ['?']
    print(' '.join([t] + out))
mark = doc.blocks.get('MARK')
print('BLOCK MARK ' + ' '.join(e.dxftype() for e in mark))
)PY";

TEST(DbPlainDxf, EveryPlainEntityPassesTheAuditAndReadsBack)
{
    PlainDrawing drawing;
    TempFolder folder("vd-plain-dxf");
    const std::filesystem::path file = folder / "plain.dxf";
    // Written with precision 16, far finer than the six decimals the script rounds to, so rounding
    // in the file cannot upset the comparison. An ASSERT, as the audit and the script both need
    // the file.
    ASSERT_EQ(drawing.db.dxfOut(vdhost::utf8ToWide(file.string()).c_str(), 16), Acad::eOk);
    expectAuditClean(file, folder);

    std::string output;
    ASSERT_EQ(runDxfScript(kReadBack, file, folder, output), 0) << output;
    // The pieces are views into output, so they are copied into strings, which also gives them the
    // type of the expected list.
    const std::vector<std::string_view> outputLines = vdhost::splitLines(output);
    const std::vector<std::string> lines(outputLines.begin(), outputLines.end());
    const std::vector<std::string> expected = {
        "LINE (1,2,0) (4,6,0)",
        "ARC (10,0,0) 2 0 90",
        "CIRCLE (20,0,0) 3",
        "ELLIPSE (30,0,0) (4,0,0) 0.5",
        "XLINE (0,-10,0) (1,0,0)",
        "RAY (0,-20,0) (0,1,0)",
        "POINT (5,5,0)",
        "LWPOLYLINE closed (0,10,0,0,0.5) (10,10,0.5,1,0) (10,20,0,0,0)",
        "POLYLINE AcDb2dPolyline closed (0,30,0)/0 (10,30,0)/1 (10,40,0)/0",
        "POLYLINE AcDb3dPolyline open (0,50,0)/0 (10,50,5)/0 (10,60,10)/0",
        "SPLINE 3 4",
        "TEXT Station 0+100 (0,80,0) 2.5",
        "MTEXT First line\\PSecond (0,90,0) 2",
        "INSERT MARK (50,50,0) NAME=P-1",
        "INSERT MARK (60,50,0) NAME=P-2",
        "HATCH SOLID 1 1",
        "HATCH ANSI31 0 1",
        "WIPEOUT 5",
        "DIMENSION 1 (10,105,0) LINE,SOLID,TEXT",
        "DIMENSION 0 (30,105,0) LINE,SOLID,TEXT",
        "DIMENSION 4 (50,100,0) LINE,SOLID,TEXT",
        "DIMENSION 5 (74,104,0) ARC,LINE,SOLID,TEXT",
        "3DFACE (0,120,0) (10,130,2)",
        "POLYLINE AcDbPolyFaceMesh 5",
        "POLYLINE AcDbPolygonMesh 6",
        "BLOCK MARK CIRCLE ATTDEF",
    };
    // The whole lists are compared, so a missing, extra or misplaced entity fails as well as a
    // wrong value. The full output is added to the message to show which.
    EXPECT_EQ(lines, expected) << output;
}
} // namespace
} // namespace dbPlainDxfTest
