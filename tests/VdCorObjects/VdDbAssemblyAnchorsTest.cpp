// The anchor points at which the assembly style places the title: on the assembly, the box of
// its base point and the extents of its member entities (every anchor of the table, an anchor
// at the base point's X between the lowest and the highest extent, members that do not open
// skipped); on the design section, the bounds of its points in section coordinates (the
// section axis for 0 to 2, none without points).

#include "CorridorDrawingTest.h"
#include "CorridorStyleTestAccess.h"
#include "VdRsAppliedAssemblyTestAccess.h"

#include "VdDbAssembly.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLine.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

namespace vdDbAssemblyAnchorsTest
{
namespace
{
struct AnchorRow
{
    int type;
    double x;
    double y;
};

class AnchorsTest : public CorridorDrawingTest
{
protected:
    // A line in model space standing for a subassembly; its extents are its two ends.
    AcDbObjectId line(const AcGePoint3d& start, const AcGePoint3d& end) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getSymbolTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        auto* entity = new AcDbLine(start, end);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
};
} // namespace

// Base point (1, 0); members on offset 0 reaching (-4, -3) and (6, 1), one on a further offset
// reaching x 8, and an id that opens as nothing (skipped).
TEST_F(AnchorsTest, AssemblyAnchorsLieOnTheBoxOfItsBasePointAndMembers)
{
    VdDbAssembly assembly;
    assembly.setPosition(AcGePoint2d(1.0, 0.0));
    EXPECT_EQ(assembly.offsetsCount(), 1);
    EXPECT_EQ(assembly.offsetAt(0)->assemblyOffsetNumber(), 0);
    // Without members every anchor is the base point itself.
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(assembly.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(type)), AcGePoint2d(1.0, 0.0))
            << type;

    auto* first = new VdRsAssemblyGroup;
    first->addSubassemblyId(line({2.0, -3.0, 0.0}, {6.0, 1.0, 0.0}));
    first->addSubassemblyId(vdstGetStylesRoot(db));
    first->addSubassemblyId(line({-4.0, -1.0, 0.0}, {-2.0, -2.0, 0.0}));
    assembly.offsetAt(0)->addGroup(first);
    VdDbAssemblyTestAccess::appendOffset(assembly, 1, AcGePoint2d(5.0, 0.0));
    auto* second = new VdRsAssemblyGroup;
    second->addSubassemblyId(line({7.0, 0.0, 0.0}, {8.0, 0.5, 0.0}));
    assembly.offsetAt(1)->addGroup(second);
    EXPECT_EQ(assembly.offsetsCount(), 2);

    // Box: left -4, right 8, bottom -3, top 1; centre 2, middle -1.
    const AnchorRow rows[] = {{0, 1, 1},  {1, 1, -1}, {2, 1, -3},  {3, -4, 1},   {4, 2, 1},  {5, 8, 1},  {6, -4, -1},
                              {7, 2, -1}, {8, 8, -1}, {9, -4, -3}, {10, 2, -3}, {11, 8, -3}, {12, 0, 0}, {-1, 0, 0}};
    for (const AnchorRow& row : rows)
        EXPECT_EQ(assembly.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(row.type)),
                  AcGePoint2d(row.x, row.y))
            << row.type;
}

// A section from offset -10 to 12 and elevation -2 to 1 (points of two applied subassemblies):
// anchor 1 is (0, -0.5); without points every anchor is (0, 0) and the bounds are not given.
TEST_F(AnchorsTest, DesignSectionAnchorsLieOnTheBoundsOfItsPoints)
{
    VdDbRedSection section;
    AcGePoint2d low(7.0, 7.0);
    AcGePoint2d high(8.0, 8.0);
    EXPECT_EQ(section.getMinMax2DPoints(low, high), 0);
    EXPECT_EQ(low, AcGePoint2d(7.0, 7.0));
    EXPECT_EQ(section.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(1)), AcGePoint2d(0.0, 0.0));

    const AcArray<CString> none;
    VdRsAppliedSubassembly* left = VdRsAppliedAssemblyTestAccess::add(section.appliedAssembly(), line({0, 0, 0}, {1, 0, 0}));
    left->addPoint(-10.0, 0.5, 0, none);
    left->addPoint(-3.0, -2.0, 1, none);
    VdRsAppliedSubassembly* right = VdRsAppliedAssemblyTestAccess::add(section.appliedAssembly(), line({0, 0, 0}, {2, 0, 0}));
    right->addPoint(12.0, 1.0, 0, none);
    right->addPoint(4.0, -1.0, 1, none);
    ASSERT_EQ(section.getMinMax2DPoints(low, high), 1);
    EXPECT_EQ(low, AcGePoint2d(-10.0, -2.0));
    EXPECT_EQ(high, AcGePoint2d(12.0, 1.0));

    // Middle x 1, middle y -0.5.
    const AnchorRow rows[] = {{0, 0, -2},   {1, 0, -0.5}, {2, 0, 1},  {3, 12, -2},   {4, 1, -2},  {5, -10, -2}, {6, 12, -0.5},
                              {7, 1, -0.5}, {8, -10, -0.5}, {9, 12, 1}, {10, 1, 1}, {11, -10, 1}, {12, 0, 0}};
    for (const AnchorRow& row : rows)
        EXPECT_EQ(section.acadLocationPoint(static_cast<VdSt::AnchorLocationType>(row.type)), AcGePoint2d(row.x, row.y))
            << row.type;

    VdDbRedSectionTestAccess::setOrigin(section, AcGePoint3d(5.0, 6.0, 150.0));
    VdDbRedSectionTestAccess::setInsertionPoint(section, AcGePoint2d(20.0, 30.0));
    EXPECT_EQ(section.originPoint(), AcGePoint3d(5.0, 6.0, 150.0));
    EXPECT_EQ(section.insertionPoint(), AcGePoint2d(20.0, 30.0));
}
} // namespace vdDbAssemblyAnchorsTest
