// Where a band of a geological section view stands and how it draws: the box stacked from the
// view's frame, the border and title by the band style, the data by the section-data style.

#include "VdRsGeologySectionViewBand.h"

#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdStTextFence.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"

#include <vector>

VdDbGeologySectionView* VdRsGeologySectionViewBand::ownerSectionView() const
{
    AcDbObject* owner = ownerDbObject();
    return owner != nullptr && owner->isA() == VdDbGeologySectionView::desc()
               ? static_cast<VdDbGeologySectionView*>(owner)
               : nullptr;
}

VdDbGeologySectionViewBandSet* VdRsGeologySectionViewBand::ownerBandSet() const
{
    AcDbObject* owner = ownerDbObject();
    if (owner == nullptr)
        return nullptr;
    if (owner->isA() == VdDbGeologySectionViewBandSet::desc())
        return static_cast<VdDbGeologySectionViewBandSet*>(owner);
    if (VdDbGeologySectionView* view = ownerSectionView())
        return &view->bandSet();
    return nullptr;
}

AcGeBoundBlock2d VdRsGeologySectionViewBand::acadBound() const
{
    const VdDbGeologySectionView* view = ownerSectionView();
    if (view == nullptr)
        return AcGeBoundBlock2d();
    // The chain from the first band of the list to this one, stacked outward in that order.
    std::vector<const VdRsGeologySectionViewBand*> chain;
    for (const VdRsGeologySectionViewBand* band = this; band != nullptr; band = band->m_prev)
        chain.push_back(band);
    const bool isTop = m_location == kTop;
    const AcGePoint3d lowerLeft = view->transToAcadForGeology(view->startStation(), view->startElevation());
    const AcGePoint3d upperRight = view->transToAcadForGeology(view->endStation(), view->endElevation());
    // The frame's edge the list stacks from, then each band's far edge in turn.
    double edge = isTop ? upperRight.y : lowerLeft.y;
    double low = edge;
    double high = edge;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const double h = (*it)->height();
        const double g = (*it)->m_gap;
        if (isTop)
        {
            low = edge + g;
            high = low + h;
            edge = high;
        }
        else
        {
            high = edge - g;
            low = high - h;
            edge = low;
        }
    }
    return AcGeBoundBlock2d(AcGePoint2d(lowerLeft.x, low), AcGePoint2d(upperRight.x, high));
}

double VdRsGeologySectionViewBand::bottom() const
{
    return acadBound().minPoint().y;
}

void VdRsGeologySectionViewBand::worldDraw(AcGiWorldDraw* draw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                                           AcArray<AcGePoint2d>& segmentEnds)
{
    assertReadEnabled();
    VdDbGeologySectionView* view = ownerSectionView();
    if (view == nullptr)
        return;
    const AcGeBoundBlock2d box = acadBound();
    {
        // A style that does not open (none set, erased, held by a command) leaves the band
        // undrawn: the view still draws the rest.
        AcDbObjectPointer<VdDbGeologySectionViewBandStyle> style(m_style, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBandBorder(draw, view, this, box.minPoint(), box.maxPoint(), marker, segmentStarts, segmentEnds);
    }
    if (m_visibility == 0 || m_type != kSection)
        return;
    AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(m_style, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    // The band's values stand inside its frame, clear of its borders and of its lines.
    VdStTextFence::drawInside(draw, box.minPoint(), box.maxPoint(), [&](AcGiWorldDraw* into) {
        style->drawBand(into, box.minPoint().y, view);
    });
}
