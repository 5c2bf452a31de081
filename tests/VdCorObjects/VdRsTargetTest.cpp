// The target record as assemblies, subassemblies and design sections hand it on: its fields,
// copies, and the calculated result that is given out only once set (a surface target takes no
// offset or height).

#include "VdRsTarget.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

#include <gtest/gtest.h>

namespace vdRsTargetTest
{
namespace
{
TEST(VdRsTarget, HoldsItsFieldsAndCopiesThem)
{
    const VdRsTarget none;
    EXPECT_EQ(none.type(), VdRsTarget::kTargetNone);
    EXPECT_TRUE(none.name().IsEmpty());
    EXPECT_TRUE(none.key().IsEmpty());
    EXPECT_TRUE(none.subassemblyId().isNull());
    EXPECT_EQ(none.isCalculated(), 0);

    VdRsTarget target(L"Ось трассы", L"Смещение", VdRsTarget::kTargetAssemblyOffset, L"O3");
    AcDbObjectId subassembly;
    subassembly.setFromOldId(12);
    target.setSubassemblyId(subassembly);
    target.setCalculatedOffsetElevation(-2.5);
    const VdRsTarget copy(target);
    VdRsTarget assigned;
    const VdRsTarget& assignedView = assigned;
    assigned = target;
    for (const VdRsTarget* made : {&copy, &assignedView})
    {
        EXPECT_EQ(made->name(), CString(L"Ось трассы"));
        EXPECT_EQ(made->description(), CString(L"Смещение"));
        EXPECT_EQ(made->key(), CString(L"O3"));
        EXPECT_EQ(made->type(), VdRsTarget::kTargetAssemblyOffset);
        EXPECT_EQ(made->subassemblyId(), subassembly);
        double value = 0.0;
        EXPECT_EQ(made->getOffset(value), 1);
        EXPECT_EQ(value, -2.5);
    }
}

// Before a result the outputs keep what they held; a surface target keeps no number but takes
// a line, and a line marks any target calculated.
TEST(VdRsTarget, GivesItsResultOnlyOnceCalculated)
{
    VdRsTarget elevation(L"Отметка", L"", VdRsTarget::kTargetElevation, L"h");
    double value = 7.0;
    EXPECT_EQ(elevation.getElevation(value), 0);
    EXPECT_EQ(value, 7.0);
    elevation.setCalculatedOffsetElevation(1.25);
    EXPECT_EQ(elevation.getElevation(value), 1);
    EXPECT_EQ(value, 1.25);

    VdRsTarget surface(L"Рельеф", L"", VdRsTarget::kTargetSurface, L"EG");
    surface.setCalculatedOffsetElevation(3.0);
    EXPECT_EQ(surface.isCalculated(), 0);
    AcGePolyline2d line;
    EXPECT_EQ(surface.getSurfacePoly(line), 0);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-5.0, 0.5));
    points.append(AcGePoint2d(5.0, -0.5));
    surface.setSurfacePoly(AcGePolyline2d(points));
    ASSERT_EQ(surface.getSurfacePoly(line), 1);
    ASSERT_EQ(line.numFitPoints(), 2);
    EXPECT_EQ(line.fitPointAt(1), AcGePoint2d(5.0, -0.5));
}
} // namespace
} // namespace vdRsTargetTest
