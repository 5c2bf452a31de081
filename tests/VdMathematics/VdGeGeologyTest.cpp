// The geological-section service against hand cases: a site's descriptive data from its
// boreholes, a section carried through correlation, fit, extension, polygons, borders, lookups,
// edits and renaming, and what the operations refuse before anything is handed to the library.

#include "VdGeGeology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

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

// A large site: 1,000 boreholes of 30 layers each. The buffers follow what the routine writes
// (a record per layer boundary), so the site is described: 31 boundaries a borehole, the last
// one 30 layers of 0.5 below its mouth.
TEST(VdGeGeologySite, AThousandBoreholesOfThirtyLayersAreDescribed)
{
    Site s;
    constexpr int kHoles = 1000, kLayers = 30;
    for (int b = 1; b <= kHoles; ++b)
    {
        for (int l = 0; l < kLayers; ++l)
            s.layers.append(layer(b, 1 + l % 7, 0.5));
        s.numbers.append(b);
        s.positions.append(AcGePoint3d(10.0 * b, 0, 100));
    }
    ASSERT_EQ(0, s.analyse());
    ASSERT_EQ(kHoles * (kLayers + 1), s.descriptive.length());
    ASSERT_EQ(kHoles, s.contents.length());
    const ContentsList last = s.contents[kHoles - 1];
    EXPECT_EQ(kHoles, last.id);
    EXPECT_EQ(last.last - last.first, kLayers);
    EXPECT_DOUBLE_EQ(100.0 - 0.5 * kLayers, s.points[last.last - 1].z);
    EXPECT_DOUBLE_EQ(10.0 * kHoles, s.points[last.last - 1].x);
}

// A section of the two boreholes of twoBoreholes() (stations 0 and 10), correlated in mode 3.
struct GeoSection
{
    Site site = twoBoreholes();
    AcArray<DescriptiveAdjectives> descriptive;
    AcGePoint2dArray nodes, columnPoints, firstPoints, secondPoints;
    AcArray<ContentsList> contents, polygonContents;
    AcGeIntArray starts, ends, nodeInts, profile, polygonNodes, top, bottom, pointInts;

    GeoSection() : GeoSection(twoBoreholes()) {}
    explicit GeoSection(const Site& from) : site(from)
    {
        EXPECT_EQ(0, site.analyse());
        AcGeIntArray list;
        list.append(-1);
        list.append(-2);
        AcGeIntArray correlation;
        EXPECT_EQ(0, VdGeGeology::math_CreateSectionDescriptiveAdjectives(
                         site.descriptive, site.points, site.contents, list, descriptive, nodes, contents, starts, ends,
                         columnPoints, nodeInts, correlation, 3));
    }
    int fit(const AcGePoint2dArray& ground)
    {
        AcGePoint2dArray holes;
        holes.append(AcGePoint2d(0, 100));
        holes.append(AcGePoint2d(10, 102));
        return fitAt(holes, ground);
    }
    int fitAt(const AcGePoint2dArray& holes, const AcGePoint2dArray& ground)
    {
        return VdGeGeology::math_RecalculateSectionByProfile(nodes, contents, starts, ends, profile, holes, ground, 1.0);
    }
    int build()
    {
        return VdGeGeology::math_CreatePolygon(descriptive, nodes, contents, starts, ends, profile, polygonNodes,
                                               polygonContents, top, bottom, firstPoints, secondPoints, pointInts);
    }
    double area(int element) const
    {
        double a = 0.0;
        for (int k = 0; k < polygonContents.length(); ++k)
        {
            if (polygonContents[k].id != element)
                continue;
            for (int i = polygonContents[k].first; i < polygonContents[k].last; ++i)
            {
                const AcGePoint2d p = nodes[polygonNodes[i - 1] - 1], q = nodes[polygonNodes[i] - 1];
                a += (p.x * q.y - q.x * p.y) / 2;
            }
        }
        return a;
    }
};

TEST(VdGeGeologySection, CorrelationFitAndPolygonsGiveHandAreas)
{
    GeoSection s;
    // Columns at the plan distance 10: boundaries 100, 98, 95 and 102, 98, 97.
    ASSERT_EQ(6, s.nodes.length());
    EXPECT_EQ(6, s.descriptive.length());
    ASSERT_EQ(2, s.contents.length());
    EXPECT_EQ(AcGePoint2d(10, 102), s.columnPoints[1]);
    EXPECT_EQ(2, s.nodeInts[4]);
    EXPECT_EQ(s.starts.length(), s.ends.length());
    ASSERT_EQ(0, s.fit(AcGePoint2dArray()));
    ASSERT_EQ(0, s.build());
    // Element 1: trapezoid of heights 2 and 4; element 2: of 3 and 1.
    EXPECT_NEAR(30.0, s.area(1), 1e-9);
    EXPECT_NEAR(20.0, s.area(2), 1e-9);
    AcGeIntArray upper, lower;
    ASSERT_EQ(0, VdGeGeology::math_GetSectionBorder(s.nodes, s.starts, s.ends, upper, lower));
    ASSERT_EQ(2, upper.length());
    EXPECT_EQ(1, upper[0]);
    EXPECT_EQ(4, upper[1]);
    AcGeIntArray description;
    ASSERT_EQ(0, VdGeGeology::math_getFragmentDescription(s.polygonNodes, s.polygonContents, s.starts, s.ends,
                                                          description));
    ASSERT_EQ(s.starts.length(), description.length());
    // The middle boundary has element 1 on one side and 2 on the other.
    bool middle = false;
    for (int k = 0; k < description.length(); ++k)
        middle = middle || description[k] == 1002 || description[k] == 2001;
    EXPECT_TRUE(middle);
    AcGePoint2dArray tops;
    ASSERT_EQ(0, VdGeGeology::math_SectionBoreholeStation(s.nodes, s.contents, tops));
    ASSERT_EQ(2, tops.length());
    EXPECT_EQ(AcGePoint2d(0, 100), tops[0]);
    AcGeIntArray contacts;
    ASSERT_EQ(0, VdGeGeology::math_SectionContactPoint(s.descriptive, s.contents, contacts));
    ASSERT_EQ(2, contacts.length());
    EXPECT_EQ(2, contacts[0]);
    EXPECT_EQ(5, contacts[1]);
}

TEST(VdGeGeologySection, LookupsAndRenamesThroughTheService)
{
    GeoSection s;
    ASSERT_EQ(0, s.fit(AcGePoint2dArray()));
    ASSERT_EQ(0, s.build());
    int element = -5, number = -5;
    EXPECT_EQ(0, VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents, AcGePoint2d(5, 99),
                                                     element, number));
    EXPECT_EQ(1, element);
    EXPECT_EQ(1, s.polygonContents[number - 1].id);
    // Outside: the library's results are written all the same.
    EXPECT_EQ(1, VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents, AcGePoint2d(5, 200),
                                                     element, number));
    EXPECT_EQ(0, element);
    EXPECT_EQ(0, number);
    AcGeIntArray borders;
    borders.append(77);
    EXPECT_EQ(1, VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents, AcGePoint2d(5, 200),
                                                     borders, element));
    ASSERT_EQ(1, borders.length());
    EXPECT_EQ(77, borders[0]);
    EXPECT_EQ(0, VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents, AcGePoint2d(5, 96),
                                                     borders, element));
    EXPECT_EQ(2, element);
    ASSERT_EQ(1, borders.length());
    EXPECT_EQ(2, s.polygonContents[borders[0] - 1].id);

    // A rename by element survives a rebuild.
    ASSERT_EQ(0, VdGeGeology::math_RenameElement(s.nodes, s.contents, s.polygonNodes, s.polygonContents, 2, 5,
                                                 s.firstPoints, s.secondPoints, s.pointInts));
    EXPECT_EQ(1, s.firstPoints.length());
    ASSERT_EQ(0, s.build());
    EXPECT_NEAR(20.0, s.area(5), 1e-9);
    // By point, with the column records: the lower layer's nodes name element 6 below/above.
    int former = 0;
    AcGeIntArray changed;
    ASSERT_EQ(0, VdGeGeology::math_RenameElementByPoint(s.descriptive, s.nodes, s.contents, s.polygonNodes,
                                                        s.polygonContents, AcGePoint2d(5, 96), 6, former, changed,
                                                        s.firstPoints, s.secondPoints, s.pointInts, 0));
    EXPECT_EQ(5, former);
    EXPECT_EQ(1006, s.descriptive[1].elements);
    EXPECT_EQ(6000, s.descriptive[2].elements);
    EXPECT_EQ(4, changed.length());
    // Refusals of the renaming forms change nothing.
    const AcArray<ContentsList> polygonsBefore = s.polygonContents;
    const AcGePoint2dArray firstBefore = s.firstPoints;
    EXPECT_EQ(5, VdGeGeology::math_RenameElementByPoint(s.nodes, s.contents, s.polygonNodes, AcGePoint2d(50, 96),
                                                        s.polygonContents, 3, former, s.firstPoints, s.secondPoints,
                                                        s.pointInts));
    EXPECT_EQ(2, VdGeGeology::math_RenameElement(s.nodes, s.contents, s.polygonNodes, s.polygonContents, 6, 1000,
                                                 s.firstPoints, s.secondPoints, s.pointInts));
    EXPECT_EQ(2, VdGeGeology::math_RenameElementByPoint(s.descriptive, s.nodes, s.contents, s.polygonNodes,
                                                        s.polygonContents, AcGePoint2d(5, 96), -1, former, changed,
                                                        s.firstPoints, s.secondPoints, s.pointInts, 0));
    EXPECT_EQ(1006, s.descriptive[1].elements);
    ASSERT_EQ(polygonsBefore.length(), s.polygonContents.length());
    for (int k = 0; k < polygonsBefore.length(); ++k)
        EXPECT_EQ(polygonsBefore[k].id, s.polygonContents[k].id);
    EXPECT_EQ(firstBefore.length(), s.firstPoints.length());
}

TEST(VdGeGeologySection, EditsThroughBothFormsAndWhatTheyRefuse)
{
    GeoSection s;
    ASSERT_EQ(0, s.fit(AcGePoint2dArray()));
    // A fragment from the left column to the right one across the upper layer, then removed.
    AcGePoint2dArray nodes = s.nodes;
    AcGeIntArray starts = s.starts, ends = s.ends;
    ASSERT_EQ(0, VdGeGeology::math_InsertFragment(nodes, s.contents, AcGePoint2d(0, 99), AcGePoint2d(10, 100), starts,
                                                  ends));
    EXPECT_EQ(8, nodes.length());
    ASSERT_EQ(0, VdGeGeology::math_DeleteFragment(nodes, s.contents, AcGePoint2d(5, 99.5), starts, ends));
    // The list form: the same insert, lines as chains.
    AcGeIntArray list;
    AcArray<ContentsList> listContents;
    {
        // Chains from the segment form: each line its own chain.
        for (int k = 0; k < s.starts.length(); ++k)
        {
            if (k > 0)
                list.append(0);
            const int sign = s.starts[k] < 0 ? -1 : 1;
            list.append(s.starts[k]);
            list.append(sign * s.ends[k]);
        }
    }
    AcGePoint2dArray listNodes = s.nodes;
    ASSERT_EQ(0, VdGeGeology::math_InsertFragment(listNodes, s.contents, AcGePoint2d(0, 99), AcGePoint2d(10, 100),
                                                  list, listContents));
    EXPECT_EQ(8, listNodes.length());
    EXPECT_GE(listContents.length(), 1);
    // Refusals change nothing: a column node moved (-30 - 4 after the move routine's 4 is -24),
    // a fragment crossing a boundary.
    struct Case
    {
        const char* name;
        int code;
        int (*run)(GeoSection&, AcGePoint2dArray&, AcGeIntArray&, AcGeIntArray&);
    };
    const Case cases[] = {
        {"column node moved", -24,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             return VdGeGeology::math_MoveSectionPoint(n, g.contents, AcGePoint2d(0, 98), AcGePoint2d(1, 98), a, b);
         }},
        {"no node there", -25,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             return VdGeGeology::math_MoveSectionPoint(n, g.contents, AcGePoint2d(3, 98), AcGePoint2d(1, 98), a, b);
         }},
        {"crossing fragment", -24,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             return VdGeGeology::math_InsertFragment(n, g.contents, AcGePoint2d(0, 99), AcGePoint2d(10, 97.5), a, b);
         }},
        {"outline delete", -24,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             return VdGeGeology::math_DeleteFragment(n, g.contents, AcGePoint2d(5, 101), a, b);
         }},
        {"lines not parallel", -7,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             b.removeLast();
             return VdGeGeology::math_DeleteFragment(n, g.contents, AcGePoint2d(5, 101), a, b);
         }},
        {"one node", -1,
         [](GeoSection& g, AcGePoint2dArray& n, AcGeIntArray& a, AcGeIntArray& b) {
             n.setLogicalLength(1);
             return VdGeGeology::math_DeleteFragment(n, g.contents, AcGePoint2d(5, 101), a, b);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePoint2dArray n = s.nodes;
        AcGeIntArray a = s.starts, b = s.ends;
        const AcGePoint2dArray n0 = n;
        const AcGeIntArray a0 = a;
        EXPECT_EQ(c.code, c.run(s, n, a, b));
        if (c.code != -1 && c.code != -7)
        {
            ASSERT_EQ(n0.length(), n.length());
            for (int i = 0; i < n.length(); ++i)
                EXPECT_EQ(n0[i], n[i]);
            ASSERT_EQ(a0.length(), a.length());
        }
    }
}

TEST(VdGeGeologySection, RefusalsBeforeTheLibrary)
{
    GeoSection s;
    // Fewer borehole points than runs.
    AcGePoint2dArray one;
    one.append(AcGePoint2d(0, 100));
    const AcGePoint2dArray nodes = s.nodes;
    EXPECT_EQ(-7, VdGeGeology::math_RecalculateSectionByProfile(s.nodes, s.contents, s.starts, s.ends, s.profile, one,
                                                                AcGePoint2dArray(), 1.0));
    EXPECT_EQ(nodes.length(), s.nodes.length());
    // Site points not parallel to the site records.
    AcGePoint3dArray fewer = s.site.points;
    fewer.removeLast();
    AcArray<DescriptiveAdjectives> d;
    AcGePoint2dArray n, c;
    AcArray<ContentsList> r;
    AcGeIntArray a, b, i, list;
    list.append(1);
    list.append(2);
    EXPECT_EQ(-7, VdGeGeology::math_CreateSectionDescriptiveAdjectives(s.site.descriptive, fewer, s.site.contents, list,
                                                                       d, n, r, a, b, c, i, AcGeIntArray(), 3));
    // A mode the library does not know.
    EXPECT_EQ(2, VdGeGeology::math_CreateSectionDescriptiveAdjectives(s.site.descriptive, s.site.points,
                                                                      s.site.contents, list, d, n, r, a, b, c, i,
                                                                      AcGeIntArray(), 4));
    EXPECT_EQ(0, n.length());
    // Routines without a defined meaning answer 6 after the checks; R15's status ends its
    // operation.
    AcGeIntArray out;
    int value = 3;
    EXPECT_EQ(-26, VdGeGeology::math_GetAdmissibleMovementPolyline(s.nodes, s.contents, s.starts, s.ends,
                                                                   AcGePoint2d(0, 0), AcGePoint2d(1, 1), out, value));
    EXPECT_EQ(3, value);
    AcGePoint2d p1, p2, p3, p4;
    EXPECT_EQ(6, VdGeGeology::math_MoveSectionPoint(s.nodes, s.contents, s.starts, s.ends, p1, p2, p3, p4, 1.0));
    AcGePoint2dArray single;
    single.append(AcGePoint2d(0, 0));
    EXPECT_EQ(-11, VdGeGeology::math_MoveSectionPoint(single, s.contents, s.starts, s.ends, p1, p2, p3, p4, 1.0));
    EXPECT_EQ(6, VdGeGeology::math_SplitNode(s.nodes, s.contents, s.starts, s.ends, list, 1, AcGePoint2d(0, 0)));
    EXPECT_EQ(6, VdGeGeology::math_AutoPinchingOut(s.descriptive, s.nodes, s.contents, a, b, 1, 2, 1.0));
    // Runs naming nodes the array does not hold.
    AcArray<ContentsList> far = s.contents;
    far[1].first = 99;
    AcGePoint2dArray tops;
    EXPECT_EQ(-7, VdGeGeology::math_SectionBoreholeStation(s.nodes, far, tops));
}

TEST(VdGeGeologySection, AGripSlidesAPinchNodeAlongItsAdmissiblePath)
{
    // Left: 1 (2), 3 (1), 2 (2) under a mouth at 100; right: 1 (2), 2 (2) at 102: the lens of
    // element 3 pinches out at node 8, a third of the way.
    Site site;
    site.layers.append(layer(1, 1, 2.0));
    site.layers.append(layer(1, 3, 1.0));
    site.layers.append(layer(1, 2, 2.0));
    site.layers.append(layer(2, 1, 2.0));
    site.layers.append(layer(2, 2, 2.0));
    site.numbers.append(1);
    site.numbers.append(2);
    site.positions.append(AcGePoint3d(0, 0, 100));
    site.positions.append(AcGePoint3d(10, 0, 102));
    ASSERT_EQ(0, site.analyse());
    AcArray<DescriptiveAdjectives> descriptive;
    AcGePoint2dArray nodes, columns;
    AcArray<ContentsList> contents;
    AcGeIntArray starts, ends, ints, list, correlation;
    list.append(-1);
    list.append(-2);
    ASSERT_EQ(0, VdGeGeology::math_CreateSectionDescriptiveAdjectives(site.descriptive, site.points, site.contents,
                                                                      list, descriptive, nodes, contents, starts,
                                                                      ends, columns, ints, correlation, 3));
    ASSERT_EQ(8, nodes.length());
    const AcGePoint2d pinch = nodes[7];
    AcGeIntArray description;
    for (int k = 0; k < starts.length(); ++k)
        description.append(0);
    for (int mode : {1, 2})
    {
        SCOPED_TRACE(mode);
        AcGeIntArray path, steps;
        ASSERT_EQ(0, VdGeGeology::math_getAdmissibleMovementPolyline(nodes, contents, starts, ends, description, pinch,
                                                                     path, steps, 1.0, mode));
        ASSERT_EQ(path.length(), steps.length() + 1);
        // The grip's target: the point of the path nearest it, on the contact towards the right
        // column (the path's step to node 6).
        AcGePoint2dArray n = nodes;
        AcGeIntArray s = starts, e = ends;
        const AcGePoint2d target((pinch.x + nodes[5].x) / 2, (pinch.y + nodes[5].y) / 2);
        ASSERT_EQ(0, VdGeGeology::math_SlideNode(n, contents, s, e, path, steps, target));
        EXPECT_NEAR(target.x, n[7].x, 1e-9);
        EXPECT_NEAR(target.y, n[7].y, 1e-9);
        EXPECT_EQ(8, n.length());
    }
    // An empty step list: -5 before anything; one step proceeds.
    AcGeIntArray path, steps;
    path.append(-8);
    path.append(6);
    AcGePoint2dArray n = nodes;
    EXPECT_EQ(-5, VdGeGeology::math_SlideNode(n, contents, starts, ends, path, steps, pinch));
    int contact = 0;
    for (int k = 0; k < starts.length(); ++k)
        if ((std::abs(starts[k]) == 8 && ends[k] == 6) || (std::abs(starts[k]) == 6 && ends[k] == 8))
            contact = k + 1;
    ASSERT_NE(0, contact);
    steps.append(contact);
    EXPECT_EQ(0, VdGeGeology::math_SlideNode(n, contents, starts, ends, path, steps, nodes[5] + AcGeVector2d(-1, 0)));
    // A column node has no admissible path.
    AcGeIntArray p2, s2;
    EXPECT_EQ(4, VdGeGeology::math_getAdmissibleMovementPolyline(nodes, contents, starts, ends, description, nodes[1], p2,
                                                                 s2, 1.0, 2));
}

// A number past the array it names (a line end, a run bound, a polygon list entry or run) is
// answered -7 before the library is called: the library takes the highest number it is handed
// as the length of its arrays and would read past them. The outputs stay as they were.
TEST(VdGeGeologySection, NumbersPastTheirArraysAreRefusedBeforeTheLibrary)
{
    GeoSection built;
    ASSERT_EQ(0, built.fit(AcGePoint2dArray()));
    ASSERT_EQ(0, built.build());
    const int n = built.nodes.length();
    struct Case
    {
        const char* name;
        void (*spoil)(GeoSection&, int);
        int (*run)(GeoSection&);
    };
    auto border = [](GeoSection& g) {
        AcGeIntArray upper, lower;
        return VdGeGeology::math_GetSectionBorder(g.nodes, g.starts, g.ends, upper, lower);
    };
    auto polygons = [](GeoSection& g) { return g.build(); };
    auto insert = [](GeoSection& g) {
        return VdGeGeology::math_InsertFragment(g.nodes, g.contents, AcGePoint2d(0, 99), AcGePoint2d(10, 100),
                                                g.starts, g.ends);
    };
    auto extend = [](GeoSection& g) {
        return VdGeGeology::math_ExtrapolateSection(g.nodes, g.contents, g.starts, g.ends, 5.0, 5.0, 2);
    };
    auto fit = [](GeoSection& g) { return g.fit(AcGePoint2dArray()); };
    auto lookup = [](GeoSection& g) {
        int element = -5, number = -5;
        return VdGeGeology::math_getElementByPoint(g.nodes, g.polygonNodes, g.polygonContents, AcGePoint2d(5, 99),
                                                   element, number);
    };
    auto lookupList = [](GeoSection& g) {
        AcGeIntArray borders;
        int element = -5;
        return VdGeGeology::math_getElementByPoint(g.nodes, g.polygonNodes, g.polygonContents, AcGePoint2d(5, 99),
                                                   borders, element);
    };
    auto fragments = [](GeoSection& g) {
        AcGeIntArray description;
        return VdGeGeology::math_getFragmentDescription(g.polygonNodes, g.polygonContents, g.starts, g.ends,
                                                        description);
    };
    auto rename = [](GeoSection& g) {
        return VdGeGeology::math_RenameElement(g.nodes, g.contents, g.polygonNodes, g.polygonContents, 2, 5,
                                               g.firstPoints, g.secondPoints, g.pointInts);
    };
    auto renameAt = [](GeoSection& g) {
        int former = 0;
        return VdGeGeology::math_RenameElementByPoint(g.nodes, g.contents, g.polygonNodes, AcGePoint2d(5, 96),
                                                      g.polygonContents, 3, former, g.firstPoints, g.secondPoints,
                                                      g.pointInts);
    };
    auto lineEnd = [](GeoSection& g, int v) { g.ends[2] = v; };
    auto lineStart = [](GeoSection& g, int v) { g.starts[0] = g.starts[0] < 0 ? -v : v; };
    auto runLast = [](GeoSection& g, int v) { g.contents[1].last = v; };
    auto polygonEntry = [](GeoSection& g, int v) { g.polygonNodes[1] = v; };
    auto polygonRun = [](GeoSection& g, int v) { g.polygonContents[0].last = v; };
    const Case cases[] = {
        {"line end, borders", lineEnd, border},
        {"line end, polygons", lineEnd, polygons},
        {"line start, polygons", lineStart, polygons},
        {"line start, insert", lineStart, insert},
        {"line end, extension", lineEnd, extend},
        {"line end, fit", lineEnd, fit},
        {"run last, polygons", runLast, polygons},
        {"run last, insert", runLast, insert},
        {"polygon entry, lookup", polygonEntry, lookup},
        {"polygon entry, lookup as list", polygonEntry, lookupList},
        {"polygon entry, rename", polygonEntry, rename},
        {"polygon entry, rename at point", polygonEntry, renameAt},
        {"polygon run, lookup", polygonRun, lookup},
        {"polygon run, fragments", polygonRun, fragments},
    };
    for (const Case& c : cases)
        for (const int v : {n + 1, 300000000})
        {
            SCOPED_TRACE(testing::Message() << c.name << " " << v);
            GeoSection g = built;
            // Polygon runs name places of the polygon list, everything else nodes.
            c.spoil(g, c.spoil == +polygonRun ? v - n + g.polygonNodes.length() : v);
            const GeoSection before = g;
            EXPECT_EQ(-7, c.run(g));
            ASSERT_EQ(before.nodes.length(), g.nodes.length());
            EXPECT_EQ(before.starts.length(), g.starts.length());
            EXPECT_EQ(before.polygonContents.length(), g.polygonContents.length());
            EXPECT_EQ(before.firstPoints.length(), g.firstPoints.length());
        }
}

AcGePoint2dArray points(std::initializer_list<AcGePoint2d> list)
{
    AcGePoint2dArray out;
    for (const AcGePoint2d& p : list)
        out.append(p);
    return out;
}

// Boreholes at 0 and 10 with their tops at 0: element 1 (2 thick) over element 2 (3 thick).
Site levelPair()
{
    Site s;
    s.layers.append(layer(1, 1, 2.0));
    s.layers.append(layer(1, 2, 3.0));
    s.layers.append(layer(2, 1, 2.0));
    s.layers.append(layer(2, 2, 3.0));
    s.numbers.append(1);
    s.numbers.append(2);
    s.positions.append(AcGePoint3d(0, 0, 0));
    s.positions.append(AcGePoint3d(10, 0, 0));
    return s;
}

// A ground line over part of the section is the top where it runs and steps down or up to the
// old top where it starts or ends between nodes: the layers keep their logged soil outside it.
// Areas by hand: element 1 is 2 x 10 = 20 under the old top, plus or less the strip between the
// ground and the old top over the ground's stretch (3 x 1 + a triangle of 1.5); element 2 stays
// 3 x 10.
TEST(VdGeGeologySection, AGroundOverPartOfTheLineStepsWhereItStartsAndEnds)
{
    const struct
    {
        const char* name;
        AcGePoint2dArray ground;
        double upper;
    } cases[] = {
        {"starts inside, above", points({{4, 1}, {7, 1}, {10, 0}}), 24.5},
        {"starts inside, below", points({{4, -1}, {7, -1}, {10, 0}}), 15.5},
        {"ends inside, above", points({{0, 0}, {3, 1}, {6, 1}}), 24.5},
        {"ends inside, below", points({{0, 0}, {3, -1}, {6, -1}}), 15.5},
        {"inside at both ends", points({{2, 1}, {5, 1}, {8, 1}}), 26.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GeoSection s(levelPair());
        ASSERT_EQ(0, s.fitAt(points({{0, 0}, {10, 0}}), c.ground));
        ASSERT_LE(s.build(), 1);
        EXPECT_NEAR(c.upper, s.area(1), 1e-9);
        EXPECT_NEAR(30.0, s.area(2), 1e-9);
    }
}

// The vertical pieces of the polygons' rings that lie away from the given stations.
int verticalsAwayFrom(const GeoSection& s, std::initializer_list<double> columns)
{
    int found = 0;
    for (int k = 0; k < s.polygonContents.length(); ++k)
        for (int i = s.polygonContents[k].first; i < s.polygonContents[k].last; ++i)
        {
            const AcGePoint2d p = s.nodes[s.polygonNodes[i - 1] - 1], q = s.nodes[s.polygonNodes[i] - 1];
            if (std::fabs(p.x - q.x) > 1e-9 || std::fabs(p.y - q.y) < 1e-9)
                continue;
            bool onColumn = false;
            for (double x : columns)
                onColumn = onColumn || std::fabs(p.x - x) < 1e-9;
            found += onColumn ? 0 : 1;
        }
    return found;
}

// A layer that pinches out on the straight top between two mouths, under a ground that rises
// above that line, thins out to the surface: the pinch node (a third of the way, 10/3) moves up
// onto the ground and no boundary runs vertically away from the columns. Under the hump the
// topsoil is the triangle of its 0.5 at the left column and the pinch node (on the ground's
// first segment): 0.5 x 0.5 x 10/3; under the plateau the quadrilateral (0, -0.5), (10/3, 1),
// (2, 1), (0, 0): 1.5 by the shoelace. The areas still tile the ground down to the bottom at -5.
TEST(VdGeGeologySection, ALayerPinchedUnderAHumpThinsToTheSurface)
{
    Site site;
    site.layers.append(layer(1, 1, 0.5));
    site.layers.append(layer(1, 2, 4.5));
    site.layers.append(layer(2, 2, 5.0));
    site.numbers.append(1);
    site.numbers.append(2);
    site.positions.append(AcGePoint3d(0, 0, 0));
    site.positions.append(AcGePoint3d(10, 0, 0));
    const struct
    {
        const char* name;
        AcGePoint2dArray ground;
        double topsoil, hump;
    } cases[] = {
        {"a hump over the whole gap", points({{0, 0}, {5, 1}, {10, 0}}), 0.5 * 0.5 * 10.0 / 3.0, 5.0},
        {"a plateau", points({{0, 0}, {2, 1}, {8, 1}, {10, 0}}), 1.5, 8.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GeoSection s(site);
        ASSERT_EQ(0, s.fitAt(points({{0, 0}, {10, 0}}), c.ground));
        ASSERT_LE(s.build(), 1);
        EXPECT_EQ(0, verticalsAwayFrom(s, {0.0, 10.0}));
        EXPECT_NEAR(c.topsoil, s.area(1), 1e-9);
        EXPECT_NEAR(50.0 + c.hump, s.area(1) + s.area(2), 1e-9);
    }
}
// The two-fragment fixture: fragments across the upper stratum (element 1) between the columns
// at x 2.5 and 7.5, from the top (y = 100 + 0.2 x) down to the boundary at 98.
const AcGePoint2d kAcross[2][2] = {{AcGePoint2d(2.5, 100.5), AcGePoint2d(2.5, 98)},
                                   {AcGePoint2d(7.5, 101.5), AcGePoint2d(7.5, 98)}};

// A line list with each line its own chain (an outline line's numbers negative), and back.
AcGeIntArray chainsOf(const AcGeIntArray& starts, const AcGeIntArray& ends)
{
    AcGeIntArray list;
    for (int k = 0; k < starts.length(); ++k)
    {
        if (k > 0)
            list.append(0);
        list.append(starts[k]);
        list.append(starts[k] < 0 ? -ends[k] : ends[k]);
    }
    return list;
}

void linesOf(const AcGeIntArray& list, AcGeIntArray& starts, AcGeIntArray& ends)
{
    starts.setLogicalLength(0);
    ends.setLogicalLength(0);
    for (int i = 0; i + 1 < list.length(); ++i)
        if (list[i] != 0 && list[i + 1] != 0)
        {
            starts.append(list[i]);
            ends.append(std::abs(list[i + 1]));
        }
}

// The element at p and the area of the polygon holding it (shoelace over its ring).
int elementAt(const GeoSection& s, const AcGePoint2d& p, double& area)
{
    int element = -1, number = 0;
    area = 0.0;
    if (VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents, p, element, number) != 0)
        return -1;
    const ContentsList& run = s.polygonContents[number - 1];
    for (int i = run.first; i < run.last; ++i)
    {
        const AcGePoint2d a = s.nodes[s.polygonNodes[i - 1] - 1], b = s.nodes[s.polygonNodes[i] - 1];
        area += (a.x * b.y - b.x * a.y) / 2;
    }
    return element;
}

// An insert keeps the soil of what it splits. Two fragments across the upper stratum between
// the columns leave a middle piece touching no column: the keeping forms give it an override
// with element 1, so the three pieces (integrals of 2 + 0.2 x: 5.625, 15, 9.375) all carry
// element 1, as the section draws them filled; the plain forms still leave it without one.
TEST(VdGeGeologySection, AnInsertKeepsTheSoilOfAPieceBetweenTwoFragments)
{
    enum Form
    {
        segment,
        list,
        plainSegment,
        plainList
    };
    for (const Form form : {segment, list, plainSegment, plainList})
    {
        SCOPED_TRACE(form);
        const bool keeps = form == segment || form == list;
        GeoSection s;
        ASSERT_EQ(0, s.fit(AcGePoint2dArray()));
        AcGeIntArray chains = chainsOf(s.starts, s.ends);
        AcArray<ContentsList> chainRuns;
        for (int k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            const AcGePoint2d& a = kAcross[k][0];
            const AcGePoint2d& b = kAcross[k][1];
            int code = 0;
            switch (form)
            {
            case segment:
                code = VdGeGeology::math_InsertFragment(s.nodes, s.contents, a, b, s.starts, s.ends, s.descriptive,
                                                        s.profile, s.firstPoints, s.secondPoints, s.pointInts);
                break;
            case list:
                code = VdGeGeology::math_InsertFragment(s.nodes, s.contents, a, b, chains, chainRuns, s.descriptive,
                                                        s.profile, s.firstPoints, s.secondPoints, s.pointInts);
                linesOf(chains, s.starts, s.ends);
                break;
            case plainSegment:
                code = VdGeGeology::math_InsertFragment(s.nodes, s.contents, a, b, s.starts, s.ends);
                break;
            case plainList:
                code = VdGeGeology::math_InsertFragment(s.nodes, s.contents, a, b, chains, chainRuns);
                linesOf(chains, s.starts, s.ends);
                break;
            }
            ASSERT_EQ(0, code);
            // The first fragment leaves two pieces, each on a column: nothing to keep.
            EXPECT_EQ(keeps ? k : 0, s.firstPoints.length());
        }
        ASSERT_EQ(10, s.nodes.length());
        ASSERT_EQ(keeps ? 1 : 0, s.pointInts.length());
        if (keeps)
        {
            // The override: a point inside the middle piece, twice, and element 1.
            EXPECT_EQ(1, s.pointInts[0]);
            const AcGePoint2d p = s.firstPoints[0];
            EXPECT_EQ(p, s.secondPoints[0]);
            EXPECT_GT(p.x, 2.5);
            EXPECT_LT(p.x, 7.5);
            EXPECT_GT(p.y, 98.0);
            EXPECT_LT(p.y, 100.0 + 0.2 * p.x);
        }
        // A face of element 0 is a remark (1): only the plain forms leave one.
        EXPECT_EQ(keeps ? 0 : 1, s.build());
        ASSERT_EQ(4, s.polygonContents.length());
        struct Probe
        {
            AcGePoint2d at;
            int element;
            double area;
        };
        const Probe probes[] = {{AcGePoint2d(1, 99), 1, 5.625},
                                {AcGePoint2d(5, 99), keeps ? 1 : 0, 15.0},
                                {AcGePoint2d(9, 99), 1, 9.375},
                                {AcGePoint2d(5, 97), 2, 20.0}};
        for (const Probe& probe : probes)
        {
            SCOPED_TRACE(probe.at.x);
            double area = 0.0;
            EXPECT_EQ(probe.element, elementAt(s, probe.at, area));
            EXPECT_NEAR(probe.area, area, 1e-9);
        }
        EXPECT_NEAR(keeps ? 30.0 : 15.0, s.area(1), 1e-9);
        EXPECT_NEAR(keeps ? 0.0 : 15.0, s.area(0), 1e-9);
        // The override holds through later builds.
        EXPECT_EQ(keeps ? 0 : 1, s.build());
        EXPECT_NEAR(keeps ? 30.0 : 15.0, s.area(1), 1e-9);
    }
}

// A piece that the ground cut off from every column takes its element from the fit's profile
// entry, which names one of its edges. The ground (0, 100), (1.5, 97.5), (5, 100), (8.5, 97.5),
// (10, 102) leaves of the upper stratum a triangle (2.2, 98), (7.8, 98), (5, 100) touching no
// column; a fragment from its apex down to its base splits the edge the entry names: each half
// (2.8 by hand) keeps element 1 through an override, and the stratum's area stays.
TEST(VdGeGeologySection, AnInsertKeepsTheSoilOfAPieceTheGroundCutOff)
{
    GeoSection s;
    AcGePoint2dArray ground;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 100), AcGePoint2d(1.5, 97.5), AcGePoint2d(5, 100),
                                 AcGePoint2d(8.5, 97.5), AcGePoint2d(10, 102)})
        ground.append(p);
    ASSERT_EQ(0, s.fit(ground));
    ASSERT_EQ(0, s.build());
    double area = 0.0;
    ASSERT_EQ(1, elementAt(s, AcGePoint2d(5, 99), area));
    EXPECT_NEAR(5.6, area, 1e-9);
    const double stratum = s.area(1);
    const GeoSection plain = s;
    for (const bool keeps : {true, false})
    {
        SCOPED_TRACE(keeps);
        GeoSection g = plain;
        const int code =
            keeps ? VdGeGeology::math_InsertFragment(g.nodes, g.contents, AcGePoint2d(5, 100), AcGePoint2d(5, 98),
                                                     g.starts, g.ends, g.descriptive, g.profile, g.firstPoints,
                                                     g.secondPoints, g.pointInts)
                  : VdGeGeology::math_InsertFragment(g.nodes, g.contents, AcGePoint2d(5, 100), AcGePoint2d(5, 98),
                                                     g.starts, g.ends);
        ASSERT_EQ(0, code);
        EXPECT_EQ(keeps ? 2 : 0, g.pointInts.length());
        EXPECT_EQ(keeps ? 0 : 1, g.build());
        for (const double x : {4.0, 6.0})
        {
            SCOPED_TRACE(x);
            EXPECT_EQ(keeps ? 1 : 0, elementAt(g, AcGePoint2d(x, 98.5), area));
            EXPECT_NEAR(2.8, area, 1e-9);
        }
        EXPECT_NEAR(keeps ? stratum : stratum - 5.6, g.area(1), 1e-9);
    }
}

// The keeping forms refuse as the plain ones do and change nothing then, overrides included;
// override arrays of unequal length are refused before the library.
TEST(VdGeGeologySection, AKeepingInsertThatIsRefusedChangesNothing)
{
    GeoSection s;
    ASSERT_EQ(0, s.fit(AcGePoint2dArray()));
    s.firstPoints.append(AcGePoint2d(5, 99));
    s.secondPoints.append(AcGePoint2d(5, 99));
    s.pointInts.append(4);
    struct Case
    {
        const char* name;
        int code;
        void (*spoil)(GeoSection&);
        AcGePoint2d to;
    };
    const Case cases[] = {
        {"crossing fragment", -24, [](GeoSection&) {}, AcGePoint2d(10, 97.5)},
        {"on no line", -25, [](GeoSection&) {}, AcGePoint2d(5, 99)},
        {"overrides unequal", -7, [](GeoSection& g) { g.pointInts.append(2); }, AcGePoint2d(10, 100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GeoSection g = s;
        c.spoil(g);
        const GeoSection before = g;
        AcGeIntArray chains = chainsOf(g.starts, g.ends), chainsBefore = chains;
        AcArray<ContentsList> runs;
        EXPECT_EQ(c.code, VdGeGeology::math_InsertFragment(g.nodes, g.contents, AcGePoint2d(0, 99), c.to, g.starts,
                                                           g.ends, g.descriptive, g.profile, g.firstPoints,
                                                           g.secondPoints, g.pointInts));
        EXPECT_EQ(c.code == -7 ? -7 : c.code - 10,
                  VdGeGeology::math_InsertFragment(g.nodes, g.contents, AcGePoint2d(0, 99), c.to, chains, runs,
                                                   g.descriptive, g.profile, g.firstPoints, g.secondPoints,
                                                   g.pointInts));
        EXPECT_TRUE(g.nodes == before.nodes);
        EXPECT_TRUE(g.starts == before.starts);
        EXPECT_TRUE(chains == chainsBefore);
        EXPECT_EQ(0, runs.length());
        EXPECT_TRUE(g.firstPoints == before.firstPoints);
        EXPECT_TRUE(g.secondPoints == before.secondPoints);
        EXPECT_TRUE(g.pointInts == before.pointInts);
    }
}
} // namespace
} // namespace vdGeGeologyTest
