// The graphics markers of a design section: every element drawn gets a selection marker of its
// own, and the section keeps, per marker, which subassembly's result the element belongs to,
// its kind and number and the section view it was drawn in. Tooltips, selection and
// highlighting turn a picked marker back into the subassembly.

#include "VdDbRedSection.h"

#include "VdDbCorridorCodeStyleSet.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "VdDbSectionView.h"

#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

namespace vdDbRedSectionDraw
{
// The subassembly whose result holds the element: its applied subassembly's base subassembly.
AcDbObjectId subassemblyOf(const VdRsCorridorElement& element)
{
    const VdRsAppliedSubassembly* owner = element.ownerAppliedSubassembly();
    return owner != nullptr ? owner->idBaseSubassembly() : AcDbObjectId::kNull;
}
} // namespace vdDbRedSectionDraw

void VdDbRedSection::drawAll(VdDbCorridorCodeStyleSet* styles, AcGiWorldDraw* context, VdDbSectionView* view,
                             int dragging)
{
    const AcDbObjectId viewId = view != nullptr ? view->objectId() : AcDbObjectId::kNull;
    // Each pass starts one past the last marker of the pass before: the first marker is 2.
    int marker = m_markerCounter + 1;
    const auto mark = [&](const VdRsCorridorElement& element, int type) {
        ++marker;
        GsMarkerData& data = m_markers[marker];
        data.marker = marker;
        data.elementType = type;
        data.subassemblyId = vdDbRedSectionDraw::subassemblyOf(element);
        data.sectionViewId = viewId;
        data.elementNumber = static_cast<int>(element.number());
        context->subEntityTraits().setSelectionMarker(marker);
    };
    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorLink*> links;
    m_appliedAssembly.getPoints(points);
    m_appliedAssembly.getLinks(links);
    if (dragging != 0)
    {
        for (VdRsCorridorLink* link : links)
        {
            mark(*link, 1);
            styles->drawSimpleLink(context, this, link);
        }
        for (VdRsCorridorPoint* point : points)
        {
            mark(*point, 0);
            styles->drawSimplePoint(context, this, point);
        }
    }
    else
    {
        AcArray<VdRsCorridorShape*> shapes;
        m_appliedAssembly.getShapes(shapes);
        for (VdRsCorridorShape* shape : shapes)
        {
            mark(*shape, 2);
            styles->drawSingleShape(context, this, m_insertionPoint, shape, view);
        }
        for (VdRsCorridorLink* link : links)
        {
            mark(*link, 1);
            styles->drawSingleLink(context, this, m_insertionPoint, link, view);
        }
        for (VdRsCorridorPoint* point : points)
        {
            mark(*point, 0);
            styles->drawSinglePoint(context, this, m_insertionPoint, point, view);
        }
    }
    m_markerCounter = marker;
}

int VdDbRedSection::getMarkerData(int marker, GsMarkerData& data) const
{
    assertReadEnabled();
    const auto found = m_markers.find(marker);
    if (found == m_markers.end())
        return 0;
    data = found->second;
    return 1;
}

AcDbObjectId VdDbRedSection::idSubassemblyByMarkerIndex(int marker) const
{
    assertReadEnabled();
    const auto found = m_markers.find(marker);
    return found != m_markers.end() ? found->second.subassemblyId : AcDbObjectId::kNull;
}
