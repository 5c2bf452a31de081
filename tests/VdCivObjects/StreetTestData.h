#pragma once
// Streets the civil objects tests build: vertices with given widths per side, corner radii
// and kinds of corner.

#include "VdDbStreet.h"
#include "VdRsStreetVertex.h"

#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace vdcvtest
{
// Tests of streets run with the module loaded, so that the street class is registered (a
// module test before them may have unloaded it).
class ModuleLoaded : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(acrxLoadModule(L"VdCivObjects10.dbx", false)); }
};

struct VertexData
{
    double x;
    double y;
    std::vector<double> left;  // relative widths of offsets 1.. on the left
    std::vector<double> right; // the same on the right
    double radius = 0.0;
    VdRsStreetVertex::VdJoinType join = VdRsStreetVertex::kSharpJoin;
};

inline VdRsStreetVertex* makeVertex(const VertexData& vertexData)
{
    auto* vertex = new VdRsStreetVertex;
    vertex->setVertex(AcGePoint3d(vertexData.x, vertexData.y, 0.0));
    vertex->setRadius(vertexData.radius);
    vertex->setJoinType(vertexData.join);
    vertex->appendWidth(0.0, 0.0);
    for (size_t i = 0; i < vertexData.left.size(); ++i)
        vertex->appendWidth(vertexData.left[i], vertexData.right[i]);
    for (size_t i = 0; i <= vertexData.left.size(); ++i)
    {
        vertex->appendThickness(0);
        vertex->appendLineType(AcDbObjectId::kNull);
        vertex->appendScale(1.0);
    }
    return vertex;
}

// A street of the vertices, each appended (and checked); colours by offset index: 1, 5, 3, 2.
inline void fill(VdDbStreet& street, std::initializer_list<VertexData> vertices)
{
    for (const VertexData& vertexData : vertices)
    {
        VdRsStreetVertex* vertex = makeVertex(vertexData);
        const int done = street.appendVertex(vertex);
        EXPECT_EQ(done, 1) << vertexData.x << "," << vertexData.y;
        if (done != 1)
            delete vertex;
    }
    const Adesk::UInt16 colors[] = {1, 5, 3, 2};
    for (int i = 0; i < street.getWidthNum(); ++i)
    {
        AcCmColor color;
        color.setColorIndex(colors[i % 4]);
        street.addBorderColor(color);
    }
}

// The corner street: (0,0)-(50,0)-(50,50), rounded at (50,0) with radius 6, offsets 3 and 2
// on each side.
inline void fillCorner(VdDbStreet& street, VdRsStreetVertex::VdJoinType join = VdRsStreetVertex::kRoundJoin,
                       double radius = 6.0)
{
    fill(street, {{0.0, 0.0, {3.0, 2.0}, {3.0, 2.0}},
                  {50.0, 0.0, {3.0, 2.0}, {3.0, 2.0}, radius, join},
                  {50.0, 50.0, {3.0, 2.0}, {3.0, 2.0}}});
}
} // namespace vdcvtest
