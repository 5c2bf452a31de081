// Updates and labels of the objects projected into a section view. Points are view coordinates
// (offset, elevation) that the view maps to the drawing.

#include "VdRsSectionViewProjectionSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsSectionViewProjection.h"
#include "vdscLabelFeatures.h"
#include "vdscProjectionLabels.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"


// The label callbacks are static and get no projection as an argument, so this shared record is
// how they learn which one is being labelled. It has to be filled before drawLabel runs, and two
// drawings cannot use it at once.
VdRsSectionViewProjectionSet::LayoutData VdRsSectionViewProjectionSet::layout_data;

namespace vdRsSectionViewProjectionSetDraw
{
constexpr double kUndefined = -1e20;
// The one selection marker of every projection label.
constexpr int kLabelMarker = -2147483647 - 1;
} // namespace vdRsSectionViewProjectionSetDraw

// A projection that fails to update does not stop the ones after it.
void VdRsSectionViewProjectionSet::updateProjections(const VdDbSampleLine* sampleLine)
{
    assertWriteEnabled();
    for (VdRsSectionViewProjection* projection : m_records)
        projection->updateProjection(sampleLine);
}

// For each projection that passes the tests, the record is put in layout_data, its style is
// connected to the callbacks, and drawLabel then fetches texts and anchor points through them.
void VdRsSectionViewProjectionSet::generateProjections(AcGiWorldDraw* draw) const
{
    using namespace vdRsSectionViewProjectionSetDraw;
    VdDbSectionView* view = ownerView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    const AcGeBoundBlock2d window = view->bound();
    for (const VdRsSectionViewProjection* projection : m_records)
    {
        // These tests need only the record, so they come before the style is opened. Validity
        // precedes the window test, which makes sense only for a defined point.
        if (projection->visibility() == 0 || projection->isValid() == 0 || !window.contains(projection->position()))
            continue;
        layout_data.projection = projection;
        // The pointer object closes the style at the end of each pass, on the skipping path too.
        AcDbObjectPointer<VdDbLabelStyle> style(projection->labelStyleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        // Traits apply to what is drawn after them, so the marker has to be set before drawLabel.
        draw->subEntityTraits().setSelectionMarker(kLabelMarker);
        connectToLabelStyleProjection(style.object());
        label.drawLabel(draw, style.object(), view);
        // Undone after each label while the style is still open; the next projection may use
        // another style and connects its own.
        disconnectFromLabelStyle(style.object());
    }
}

void VdRsSectionViewProjectionSet::connectToLabelStyleProjection(VdDbLabelStyle* style)
{
    vdscConnectProjectionLabelStyle(style, &layout_FeatureGetValue, &layout_FeatureGetLocation,
                                    &layout_FeatureGetDirection);
}

void VdRsSectionViewProjectionSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

int VdRsSectionViewProjectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const VdRsSectionViewProjection* p = layout_data.projection;
    // Without a current projection the value stays as the caller passed it, and the answer is
    // still 1.
    if (p != nullptr)
        vdscProjectionFeatureValue(name, value, p->offset(), p->elevation(), *p, *p,
                                   &VdRsSectionViewProjection::objectTypeLabel);
    return 1;
}

int VdRsSectionViewProjectionSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                            const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    // The view is needed as well, because the anchor is asked for in drawing coordinates while the
    // projection holds offset and elevation.
    if (d.projection != nullptr && d.view != nullptr)
        vdscProjectionAnchorPoint(anchor, point, *d.view, d.projection->offset(), d.projection->elevation());
    return 1;
}

int VdRsSectionViewProjectionSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    // The same for every projection, so no use is made of layout_data.
    direction = AcGeVector2d::kXAxis;
    return 1;
}
