// Updates and point labels of a sample line's projections in a section view. Points are
// section coordinates (offset, elevation) that the view maps to the drawing.

#include "VdRsProjectionSectionSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsProjectionSection.h"
#include "vdscLabelFeatures.h"
#include "vdscProjectionLabels.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"


// Updates a sample line's projections and labels their points in a section view. The label
// callbacks get neither the view nor the projection as an argument, so generateProjections stores
// the view, projection and point in the shared layout_data and the callbacks read them from there.
// For each point it connects the callbacks to the label style, draws the label and disconnects
// them again. Because layout_data is one static for all sets, a second run started from inside a
// label would overwrite the first one's values.
VdRsProjectionSectionSet::LayoutData VdRsProjectionSectionSet::layout_data;

namespace vdRsProjectionSectionSetDraw
{
// The one selection marker of every projection label.
constexpr int kLabelMarker = -2147483647 - 1;
} // namespace vdRsProjectionSectionSetDraw

void VdRsProjectionSectionSet::updateProjections(const VdDbSampleLine*, const VdDbSection*)
{
    assertWriteEnabled();
    // The result is not looked at: a projection that returns 0 does not keep those after it from
    // being updated.
    for (VdRsProjectionSection* projection : m_records)
        projection->updateProjection();
}

void VdRsProjectionSectionSet::generateProjections(AcGiWorldDraw* draw, const VdDbSectionView* view) const
{
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    const AcGeBoundBlock2d window = view->bound();
    for (const VdRsProjectionSection* projection : m_records)
    {
        layout_data.projection = projection;
        AcDbObjectPointer<VdDbLabelStyle> style(projection->pointLabelStyleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || projection->visibility() == 0)
            continue;
        for (int i = 0; i < projection->pointCount(); ++i)
        {
            const AcGePoint2d point = projection->pointAt(i);
            if (!window.contains(point))
                continue;
            // Has to be set before drawLabel, because the value and location callbacks take the
            // offset from point.x and the elevation from point.y.
            layout_data.point = point;
            draw->subEntityTraits().setSelectionMarker(vdRsProjectionSectionSetDraw::kLabelMarker);
            connectToLabelStyleProjection(style.object());
            label.drawLabel(draw, style.object(), const_cast<VdDbSectionView*>(view));
            disconnectFromLabelStyle(style.object());
        }
    }
}

void VdRsProjectionSectionSet::connectToLabelStyleProjection(VdDbLabelStyle* style)
{
    vdscConnectProjectionLabelStyle(style, &layout_FeatureGetValue, &layout_FeatureGetLocation,
                                    &layout_FeatureGetDirection);
}

void VdRsProjectionSectionSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

int VdRsProjectionSectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const VdRsProjectionSection* p = layout_data.projection;
    // Without a current projection the value stays as the caller passed it, and the result is
    // still 1.
    if (p != nullptr)
        vdscProjectionFeatureValue(name, value, layout_data.point.x, layout_data.point.y, *p, p->source(),
                                   &VdRsProjectionSource::objectTypeName);
    return 1;
}

int VdRsProjectionSectionSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                        const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    if (d.view != nullptr)
        vdscProjectionAnchorPoint(anchor, point, *d.view, d.point.x, d.point.y);
    return 1;
}

int VdRsProjectionSectionSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // Labels follow the X axis, whatever the direction of the sample line in plan.
    direction = AcGeVector2d::kXAxis;
    return 1;
}
