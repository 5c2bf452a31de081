// The column of a borehole in a geological section's view, recorded: the outlines of the
// consistency and element columns at the view's horizontal scale, the top edge of each layer
// (a layer whose element does not open is passed over, the next one still below it) and the
// probe signs of each kind.

#include "GeologyTestSupport.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbProfileView.h"
#include "VdRsDisplayStyle.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <utility>
#include <vector>

namespace vdDbGeologySectionColumnTest
{
using ColumnTest = GeologyTest;

// Horizontal scale 2, ground scale 1; the column at x 100 from 50 down to 41 (layers 2, 3, 4,
// the middle one of an element that does not open); widths 1 (consistency) and 3 (elements):
// outlines 99-101, 93-99 and 101-107; probes of each kind (and one of kind 3) at depths 1 to 4.
TEST_F(ColumnTest, OutlinesLayerEdgesAndProbeSigns)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId element = addElement(site, L"1");
    const AcDbObjectId holeId = addBorehole(site, L"1", AcGePoint3d(0, 0, 50),
                                            {{element, 2.0}, {AcDbObjectId::kNull, 3.0}, {element, 4.0}});
    {
        AcDbObjectPointer<VdDbGeologyBorehole> hole(holeId, AcDb::kForWrite);
        const VdGo::ProbeType kinds[] = {VdGo::kProbeDisturbed, VdGo::kProbeUndisturbed, VdGo::kProbeWater,
                                         static_cast<VdGo::ProbeType>(3)};
        for (int k = 0; k < 4; ++k)
            hole->probeAppend(k + 1.0, kinds[k]);
    }
    auto* view = new VdDbProfileView;
    view->setScale(2.0, 1.0, 1.0);
    const AcDbObjectId viewId = addToModelSpace(view);
    auto* sectionStyle = new VdDbGeologySectionStyle;
    sectionStyle->setConsistencyColumnWidth(1.0);
    sectionStyle->setLeftElementColumnWidth(3.0);
    sectionStyle->setRightElementColumnWidth(3.0);
    sectionStyle->setProbeSignSize(0.5);
    sectionStyle->setProbeSignOffsetX(0.0);
    sectionStyle->setProbeSignOffsetY(0.0);
    const AcDbObjectId styleId = addObject(sectionStyle);

    AcDbObjectPointer<VdDbGeologySection> section(addToModelSpace(new VdDbGeologySection), AcDb::kForWrite);
    AcDbObjectPointer<VdDbGeologySectionStyle> style(styleId, AcDb::kForWrite);
    AcDbObjectPointer<VdDbProfileView> target(viewId, AcDb::kForRead);
    AcDbObjectPointer<VdDbGeologyBorehole> hole(holeId, AcDb::kForRead);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    AcGiWorldDraw* draw = &context.worldDraw();
    for (VdRsDisplayStyle* component :
         {style->displayBoreholeConsistencyElementColumn(draw), style->displayBoreholeLeftElementColumn(draw),
          style->displayBoreholeRightElementColumn(draw), style->displayBoreholeProbeSign(draw),
          style->displayBoreholeElementBorder(draw)})
        component->setVisible(1);
    section->drawBoreholeColumn(hole.object(), AcGePoint2d(100, 50), AcGePoint2d(100, 41), draw, style.object(),
                                target.object());

    // The three outlines, in the order consistency, left, right, at the end.
    std::vector<std::pair<double, double>> outlines;
    std::vector<double> edges;
    std::vector<vdhost::GiPrimitive> signs;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 5)
        {
            EXPECT_NEAR(p.points[0].y, 50, 1e-9);
            EXPECT_NEAR(p.points[2].y, 41, 1e-9);
            outlines.emplace_back(p.points[0].x, p.points[1].x);
        }
        else if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            edges.push_back(p.points[0].y);
        else if (p.kind == vdhost::GiPrimitive::kShellFace || p.kind == vdhost::GiPrimitive::kCircle)
            signs.push_back(p);
    }
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0], std::make_pair(99.0, 101.0));
    EXPECT_EQ(outlines[1], std::make_pair(93.0, 99.0));
    EXPECT_EQ(outlines[2], std::make_pair(101.0, 107.0));
    // The top edge of each layer that opens, in each column: 50 and (past the 3 of the layer
    // that does not open) 45.
    EXPECT_EQ(edges, (std::vector<double>{50, 50, 50, 45, 45, 45}));
    // Triangle at depth 1, square at 2, circle at 3; kind 3 draws nothing.
    ASSERT_EQ(signs.size(), 3u);
    ASSERT_EQ(signs[0].points.size(), 3u);
    EXPECT_NEAR(signs[0].points[0].x, 100.0, 1e-9);
    EXPECT_NEAR(signs[0].points[0].y, 49.25, 1e-9);
    ASSERT_EQ(signs[1].points.size(), 4u);
    EXPECT_NEAR(signs[1].points[0].x, 99.75, 1e-9);
    EXPECT_NEAR(signs[1].points[0].y, 48.25, 1e-9);
    EXPECT_EQ(signs[2].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_NEAR(signs[2].radius, 0.25, 1e-9);
    EXPECT_NEAR(signs[2].points.empty() ? 0.0 : signs[2].points[0].y, 47.0, 1e-9);
}
} // namespace vdDbGeologySectionColumnTest
