// The drawing of a design section and its graphics markers. In a plan view the section is drawn
// inside every section view of its sample line, scaled by the view's scales and placed at its
// insertion point there; in any view it is also drawn at true size in its own vertical plane at
// the station. Every element drawn gets a selection marker of its own, and the section keeps,
// per marker, which subassembly's result the element belongs to, its kind and number and the
// section view it was drawn in. Tooltips, selection and highlighting turn a picked marker back
// into the subassembly.
//
// A view's pass draws a scaled copy of the result: the copy's elements are swapped into the
// embedded applied assembly for the pass (so the assembly style's title, which asks the section
// for its anchors, sees scaled coordinates) and the stored elements are swapped back after it,
// untouched.

#include "VdDbRedSection.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"

#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "vdutView.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <utility>

namespace vdDbRedSectionDraw
{
// The subassembly whose result holds the element: its applied subassembly's base subassembly.
AcDbObjectId subassemblyOf(const VdRsCorridorElement& element)
{
    const VdRsAppliedSubassembly* owner = element.ownerAppliedSubassembly();
    return owner != nullptr ? owner->idBaseSubassembly() : AcDbObjectId::kNull;
}
} // namespace vdDbRedSectionDraw

Adesk::Boolean VdDbRedSection::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // Markers of an earlier drawing that this one does not hand out again would name elements
    // that are no longer drawn.
    m_markers.clear();
    m_markerCounter = 0;
    AcDbObjectIdArray viewIds;
    if (!sectionViewIds(viewIds))
        return Adesk::kFalse;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    AcDbObjectPointer<VdDbCorridorCodeStyleSet> styles(m_corridorStyleSet, AcDb::kForRead);
    if (styles.openStatus() != Acad::eOk)
        return Adesk::kTrue;
    // Without a design elevation its insertion point would lie 1e20 away.
    if (!hasDesignElevation())
        return Adesk::kTrue;
    const int dragging = worldDraw->isDragging() ? 1 : 0;
    if (vdutIsPlanView(worldDraw) != 0)
    {
        for (const AcDbObjectId& viewId : viewIds)
        {
            AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
            if (view.openStatus() == Acad::eOk)
                drawInView(styles.object(), assembly.object(), worldDraw, view.object());
        }
    }
    // The plane exists once a calculation has set its normal.
    if (!m_planeNormal.isZeroLength())
    {
        const AcGeMatrix3d placement =
            AcGeMatrix3d::translation(m_origin.asVector()) * AcGeMatrix3d::planeToWorld(m_planeNormal);
        worldDraw->geometry().pushModelTransform(placement);
        drawAll(styles.object(), worldDraw, nullptr, dragging);
        worldDraw->geometry().popModelTransform();
    }
    return Adesk::kTrue;
}

void VdDbRedSection::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
    assertReadEnabled();
    VdDbStyleEntity::subViewportDraw(viewportDraw);
}

bool VdDbRedSection::sectionViewIds(AcDbObjectIdArray& viewIds) const
{
    AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk)
        return false;
    line->viewGetObjectIdArray(viewIds);
    return true;
}

bool VdDbRedSection::hasDesignElevation() const
{
    return std::fabs(m_origin.z) < 1e20;
}

AcGePoint2d VdDbRedSection::insertionPointIn(const VdDbSectionView& view) const
{
    const AcGePoint3d position = view.position();
    return {position.x, position.y + (m_origin.z - view.datumElevation()) * view.scaleVertical()};
}

void VdDbRedSection::makeScaledCopy(VdRsAppliedAssembly& copy, double horizontal, double vertical) const
{
    copy = m_appliedAssembly;
    // Elevations by the vertical scale, offsets by the horizontal one.
    copy.transformBy(AcGeMatrix3d::kIdentity, vertical, horizontal);
}

void VdDbRedSection::swapDrawnElements(VdRsAppliedAssembly& other)
{
    std::swap(m_appliedAssembly.m_appliedSubassembliesMap, other.m_appliedSubassembliesMap);
    std::swap(m_appliedAssembly.m_appliedSubassAdditional, other.m_appliedSubassAdditional);
}

void VdDbRedSection::drawInView(VdDbCorridorCodeStyleSet* styles, VdDbAssembly* assembly, AcGiWorldDraw* worldDraw,
                                VdDbSectionView* view)
{
    const double h = view->scaleHorizontal();
    const double v = view->scaleVertical();
    m_insertionPoint = insertionPointIn(*view);
    m_viewScales = AcGePoint2d(h, v);
    // The scaled copy has no owner object: nothing done to it is recorded on the section.
    VdRsAppliedAssembly scaled;
    makeScaledCopy(scaled, h, v);
    struct SwappedIn
    {
        VdDbRedSection& section;
        VdRsAppliedAssembly& copy;
        SwappedIn(VdDbRedSection& s, VdRsAppliedAssembly& c) : section(s), copy(c) { section.swapDrawnElements(copy); }
        ~SwappedIn() { section.swapDrawnElements(copy); }
        SwappedIn(const SwappedIn&) = delete;
        SwappedIn& operator=(const SwappedIn&) = delete;
    } swapped(*this, scaled);
    worldDraw->geometry().pushModelTransform(
        AcGeMatrix3d::translation(AcGeVector3d(m_insertionPoint.x, m_insertionPoint.y, 0.0)));
    drawAll(styles, worldDraw, view, worldDraw->isDragging() ? 1 : 0);
    AcDbObjectPointer<VdDbCorridorAssemblyStyle> style(assembly->styleId(), AcDb::kForRead);
    if (style.openStatus() == Acad::eOk)
        style->drawTitleInRedSetion(worldDraw, assembly, this, view);
    worldDraw->geometry().popModelTransform();
}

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
        // Every pass draws in the section's own frame (the origin at (0, 0), scaled in a view),
        // which a model transform places: labels measure offsets and elevations from (0, 0).
        const AcGePoint2d origin(0.0, 0.0);
        AcArray<VdRsCorridorShape*> shapes;
        m_appliedAssembly.getShapes(shapes);
        for (VdRsCorridorShape* shape : shapes)
        {
            mark(*shape, 2);
            styles->drawSingleShape(context, this, origin, shape, view);
        }
        for (VdRsCorridorLink* link : links)
        {
            mark(*link, 1);
            styles->drawSingleLink(context, this, origin, link, view);
        }
        for (VdRsCorridorPoint* point : points)
        {
            mark(*point, 0);
            styles->drawSinglePoint(context, this, origin, point, view);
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
