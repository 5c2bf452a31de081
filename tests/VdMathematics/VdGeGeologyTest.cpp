// The geological-section service against hand cases: a site's descriptive data from its
// boreholes, and what the operations refuse before anything is handed to the library.

#include "VdGeGeology.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdGeGeologyTest
{
namespace
{
BoreholeElementInfo layer(int borehole, int element, double power)
{
    return BoreholeElementInfo{borehole, 0, element, power};
}

struct Site
{
    AcArray<BoreholeElementInfo> layers;
    AcGeIntArray numbers;
    AcGePoint3dArray positions;
    AcArray<DescriptiveAdjectives> descriptive;
    AcGePoint3dArray points;
    AcArray<ContentsList> contents;
    AcGeIntArray first, second;

    int analyse()
    {
        return VdGeGeology::math_CreateBoreholeDescriptiveAdjectives(layers, numbers, positions, descriptive, points,
                                                                     contents, first, second);
    }
};

// Two boreholes 10 apart: 1 has element 1 (2 thick) over element 2 (3 thick); 2 has element 1
// (4 thick) over element 2 (1 thick). Mouths at 100 and 102.
Site twoBoreholes()
{
    Site s;
    s.layers.append(layer(1, 1, 2.0));
    s.layers.append(layer(1, 2, 3.0));
    s.layers.append(layer(2, 1, 4.0));
    s.layers.append(layer(2, 2, 1.0));
    s.numbers.append(1);
    s.numbers.append(2);
    s.positions.append(AcGePoint3d(0, 0, 100));
    s.positions.append(AcGePoint3d(6, 8, 102));
    return s;
}

TEST(VdGeGeologySite, BoundariesMouthDownWithTheirElementsAndDepths)
{
    Site s = twoBoreholes();
    ASSERT_EQ(0, s.analyse());
    ASSERT_EQ(6, s.descriptive.length());
    ASSERT_EQ(6, s.points.length());
    ASSERT_EQ(2, s.contents.length());
    struct Row
    {
        int borehole, index, elements;
        double x, y, z;
    };
    const Row rows[] = {{1, 0, 1, 0, 0, 100},    {1, 1, 1002, 0, 0, 98},  {1, 2, 2000, 0, 0, 95},
                        {2, 0, 1, 6, 8, 102},    {2, 1, 1002, 6, 8, 98},  {2, 2, 2000, 6, 8, 97}};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].borehole, s.descriptive[i].borehole);
        EXPECT_EQ(rows[i].index, s.descriptive[i].attribute1);
        EXPECT_EQ(rows[i].elements, s.descriptive[i].elements);
        EXPECT_EQ(2, s.descriptive[i].attribute3);
        EXPECT_EQ(AcGePoint3d(rows[i].x, rows[i].y, rows[i].z), s.points[i]);
    }
    EXPECT_EQ(1, s.contents[0].id);
    EXPECT_EQ(1, s.contents[0].first);
    EXPECT_EQ(3, s.contents[0].last);
    EXPECT_EQ(2, s.contents[1].id);
    EXPECT_EQ(4, s.contents[1].first);
    EXPECT_EQ(6, s.contents[1].last);
    ASSERT_EQ(2, s.first.length());
    EXPECT_EQ(1, s.first[0]);
    EXPECT_EQ(2, s.first[1]);
    EXPECT_EQ(2, s.second[0]);
    EXPECT_EQ(2, s.second[1]);
}

TEST(VdGeGeologySite, ABoreholeWithoutLayersGetsNoRun)
{
    Site s = twoBoreholes();
    s.numbers.append(3);
    s.positions.append(AcGePoint3d(20, 0, 90));
    ASSERT_EQ(0, s.analyse());
    EXPECT_EQ(2, s.contents.length());
    EXPECT_EQ(6, s.descriptive.length());
    ASSERT_EQ(3, s.second.length());
    EXPECT_EQ(0, s.second[2]);
}

// Every refusal leaves the outputs as they were.
TEST(VdGeGeologySite, RefusalsChangeNothing)
{
    struct Case
    {
        const char* name;
        void (*spoil)(Site&);
        int code;
    };
    const Case cases[] = {
        {"one layer", [](Site& s) { s.layers.setLogicalLength(1); }, -1},
        {"one borehole", [](Site& s) { s.numbers.setLogicalLength(1); }, -2},
        {"positions short", [](Site& s) { s.positions.setLogicalLength(1); }, -7},
        {"zero thickness", [](Site& s) { s.layers[1].power = 0.0; }, 2},
        {"negative thickness", [](Site& s) { s.layers[1].power = -1.0; }, 2},
        {"thickness not finite", [](Site& s) { s.layers[2].power = std::nan(""); }, 2},
        {"element over 999", [](Site& s) { s.layers[0].element = 1000; }, 2},
        {"unlisted borehole", [](Site& s) { s.layers[3].borehole = 7; }, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Site s = twoBoreholes();
        s.descriptive.append(DescriptiveAdjectives{9, 9, 9, 9, 9});
        s.points.append(AcGePoint3d(1, 2, 3));
        s.contents.append(ContentsList{7, 7, 7});
        s.first.append(5);
        c.spoil(s);
        EXPECT_EQ(c.code, s.analyse());
        ASSERT_EQ(1, s.descriptive.length());
        EXPECT_EQ(9, s.descriptive[0].elements);
        EXPECT_EQ(1, s.points.length());
        EXPECT_EQ(1, s.contents.length());
        EXPECT_EQ(1, s.first.length());
        EXPECT_EQ(0, s.second.length());
    }
}
} // namespace
} // namespace vdGeGeologyTest
