// What the code style set draws a design section from: the applied assembly's points, links
// and shapes over its applied subassemblies in key order, or over the assembly-level record
// alone while the section is frozen; and the subassembly entity's assembly and extents.

#include "CorridorDrawingTest.h"

#include "VdDbSubassembly.h"
#include "VdRsAppliedAssemblyTestAccess.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "db/AcDbExtents.h"

#include <vector>

namespace vdRsAppliedAssemblyTest
{
using Access = VdRsAppliedAssemblyTestAccess;

class AppliedAssemblyTest : public CorridorDrawingTest
{
protected:
    AcDbObjectId anyObject() const
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    // Points at offsets first, first + 1, ... (elevation 0), a link between each pair in turn
    // and one shape when there are three or more.
    static void fill(VdRsAppliedSubassembly& record, double first, int count)
    {
        const AcArray<CString> none;
        for (int i = 0; i < count; ++i)
            record.addPoint(first + i, 0.0, i, none);
        for (int i = 0; i + 1 < count; ++i)
            record.addLink(i, i + 1, i, none);
        if (count >= 3)
        {
            AcArray<int> corners;
            for (const int number : {0, 1, 2})
                corners.append(number);
            record.addShape(corners, none);
        }
    }

    static std::vector<double> offsets(const AcArray<VdRsCorridorPoint*>& points)
    {
        std::vector<double> values;
        for (const VdRsCorridorPoint* point : points)
            values.push_back(point->offset());
        return values;
    }
};

// Calculated: every applied subassembly in key order (the later-made id first in the map is
// still listed by key), each in its own order; frozen: the assembly-level record alone. The
// output array is emptied first.
TEST_F(AppliedAssemblyTest, ElementsOfTheCurrentSource)
{
    const AcDbObjectId first = anyObject();
    const AcDbObjectId second = anyObject();
    VdRsAppliedAssembly assembly;
    fill(*Access::add(assembly, second), 10.0, 2);
    fill(*Access::add(assembly, first), 0.0, 3);
    fill(*Access::frozen(assembly), 100.0, 1);

    AcArray<VdRsCorridorPoint*> points;
    points.append(nullptr);
    AcArray<VdRsCorridorLink*> links;
    AcArray<VdRsCorridorShape*> shapes;
    assembly.getPoints(points);
    assembly.getLinks(links);
    assembly.getShapes(shapes);
    EXPECT_EQ(offsets(points), (std::vector<double>{0, 1, 2, 10, 11}));
    ASSERT_EQ(links.length(), 3);
    EXPECT_EQ(links[2]->startPoint()->offset(), 10.0);
    EXPECT_EQ(shapes.length(), 1);

    Access::setMode(assembly, 0);
    assembly.getPoints(points);
    assembly.getLinks(links);
    assembly.getShapes(shapes);
    EXPECT_EQ(offsets(points), (std::vector<double>{100}));
    EXPECT_EQ(links.length(), 0);
    EXPECT_EQ(shapes.length(), 0);
}

// The subassembly's extents are the box of its own points as (offset, elevation, station); a
// subassembly without points has an empty box. Its assembly is kept as set.
TEST_F(AppliedAssemblyTest, SubassemblyAssemblyAndExtents)
{
    VdDbSubassembly subassembly;
    AcDbExtents extents;
    EXPECT_EQ(subassembly.getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.isEmpty());

    const AcArray<CString> none;
    subassembly.appliedSubassembly()->addPoint(1.0, 2.0, 0, none);
    subassembly.appliedSubassembly()->addPoint(5.0, -1.0, 1, none);
    subassembly.appliedSubassembly()->addPoint(3.0, 0.5, 2, none);
    EXPECT_EQ(subassembly.getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.minPoint(), AcGePoint3d(1.0, -1.0, 0.0));
    EXPECT_EQ(extents.maxPoint(), AcGePoint3d(5.0, 2.0, 0.0));

    const AcDbObjectId assembly = anyObject();
    EXPECT_TRUE(subassembly.idAssembly().isNull());
    subassembly.setIdAssembly(assembly);
    EXPECT_EQ(subassembly.idAssembly(), assembly);
}
} // namespace vdRsAppliedAssemblyTest
