// The code style set's drawing: the entry chosen by an element's codes, the element drawn
// through the entry's object style, and one label per matching code through the entry's
// label style, with the values of the corridor label generator.

#include "VdDbCorridorCodeStyleSet.h"

#include "VdCrStyleManager.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSectionView.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorGenerator.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"
#include "VdRsCorridorShape.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabel.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdSt.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyDouble.h"
#include "vdgeFunctions.h"
#include "vdutView.h"

#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace vdDbCorridorCodeStyleSetDraw
{
// Turns the points, links and shapes of a subassembly or a design section into graphics and
// labels. The two drawAll overloads collect the elements and find the origin, then hand them one
// by one to the drawSingle methods, or to the drawSimple ones, which draw no labels, when simple
// is not zero. A drawSingle method picks an entry with chooseEntry, draws through its object style
// and, in plan view, runs labelLoop. That loop fills the static
// VdRsCorridorGenerator::layout_data, connects the label style and draws, in that order, because
// the one shared record is overwritten for the next label.
const wchar_t* const kCodeNoCodes = L"<БЕЗ КОДА>";

// An entity that has not been added to a drawing has no database of its own; the host's working
// database then stands in, so the settings can still be looked up.
AcDbDatabase* databaseOf(const AcDbEntity* entity)
{
    AcDbDatabase* db = entity != nullptr ? entity->database() : nullptr;
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// The corridor settings of the entity's drawing opened for read, or null; the caller closes.
VdDbSettingsCorridor* openSettings(const AcDbEntity* entity)
{
    const AcDbObjectId id = VdCrStyleManager().settings(databaseOf(entity));
    if (id.isNull())
        return nullptr;
    VdDbSettingsCorridor* settings = nullptr;
    if (acdbOpenObject(settings, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return settings;
}

// Accepts the null that openSettings may return, so the drawing methods can close unconditionally
// at their end. Settings that were opened stay open for read until this call, across the whole
// label loop.
void closeSettings(VdDbSettingsCorridor* settings)
{
    if (settings != nullptr)
        settings->close();
}

// Component i of the plan or 3-D list, as the draw context asks; null when the style has none.
VdRsDisplayStyle* component(const VdDbObjectStyle* style, AcGiWorldDraw* context, int index)
{
    // The two lists are separate, so one index can name different components in plan and in 3-D.
    // Only the upper bound is tested; the callers here pass 0 or 1.
    if (style->isView2D(context) != 0)
        return index < style->displayStyle2dCount() ? style->displayStyle2dAt(index) : nullptr;
    return index < style->displayStyle3dCount() ? style->displayStyle3dAt(index) : nullptr;
}

// The (offset, elevation) scales of the view, or 1 and 1 without one.
void viewScales(const VdDbSectionView* view, double& h, double& v)
{
    // The fill methods divide by these values, so a view has to give scales other than zero. With
    // a vertical scale of 10, a drawn height of 20 is a real difference of 2.
    h = view != nullptr ? view->scaleHorizontal() : 1.0;
    v = view != nullptr ? view->scaleVertical() : 1.0;
}

// The generator's edge values for a label inside a view: the view's datum and top elevations
// brought into the frame the element is drawn in, whose y is the origin's y plus the elevation
// above the design section's origin times the vertical scale. Outside a design section the
// elevations are taken as they stand.
void setViewEdges(const VdDbSectionView* view, const AcGePoint2d& origin, double v)
{
    VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    d.bottomElevation = view->datumElevation();
    d.topElevation = view->maximumElevation();
    // An origin elevation of -1e20 marks an entity that is not a design section; testing against
    // -1e19 recognises the marker without comparing doubles for equality.
    if (d.originElevation > -1e19)
    {
        // With origin.y at 100, the section's origin at elevation 40, a datum of 50 and a vertical
        // scale of 10, the bottom edge lands at 100 + (50 - 40) * 10 = 200.
        d.bottomElevation = origin.y + (d.bottomElevation - d.originElevation) * v;
        d.topElevation = origin.y + (d.topElevation - d.originElevation) * v;
    }
}
} // namespace vdDbCorridorCodeStyleSetDraw

// --- entry choice ------------------------------------------------------------------------

const VdRsCorridorCodeStyle* VdDbCorridorCodeStyleSet::chooseEntry(Kind kind, const VdRsCorridorElement& element,
                                                                   bool& fallback) const
{
    // The first code with a switched-on entry wins: for codes A (off) and B (on) the result is B's
    // entry. When none is on, the last code decides, and a last code without an entry leads to the
    // table's default. The drawing methods read the result without a null test, so codeDefault and
    // codeNoCodes have to be set.
    const Table entries = table(kind);
    const int n = element.codesCount();
    fallback = false;
    const VdRsCorridorCodeStyle* chosen = nullptr;
    for (int i = 0; i < n; ++i)
    {
        chosen = find(*entries.codes, element.codeAt(i));
        // A lone code returns its entry even when switched off, so the element stays hidden
        // instead of taking the default entry. With several codes, a switched-off entry passes the
        // choice on to the next code.
        if (chosen != nullptr && (n < 2 || chosen->m_visibility != 0))
            return chosen;
    }
    // The loop ran out: `chosen` is the last code's entry (switched off), or none.
    if (chosen != nullptr)
        return chosen;
    // Tells labelLoop that the entry was not found through a code, so it labels once through this
    // entry instead of looking the codes up again.
    fallback = true;
    return n > 0 ? entries.codeDefault : entries.codeNoCodes;
}

// --- labels ------------------------------------------------------------------------------

void VdDbCorridorCodeStyleSet::fillCodes(Kind kind, const VdRsCorridorElement& element,
                                         const VdRsCorridorCodeStyle& entry) const
{
    VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    const int n = element.codesCount();
    // Under the no-code entry, an element that does have codes shows its first one, with that
    // code's description, or an empty one when the table has no entry for it. An element without
    // codes keeps the entry's own code and description.
    if (entry.m_code == vdDbCorridorCodeStyleSetDraw::kCodeNoCodes && n > 0)
    {
        d.code = element.codeAt(0);
        const VdRsCorridorCodeStyle* first = find(*table(kind).codes, d.code);
        d.description = first != nullptr ? first->m_description : CString();
    }
    else
    {
        d.code = entry.m_code;
        d.description = entry.m_description;
    }
    // The record outlives the label, so the list is emptied before it is built again. Codes A, B
    // and C give "A, B, C".
    d.codes.Empty();
    for (int i = 0; i < n; ++i)
    {
        if (i > 0)
            d.codes += L", ";
        d.codes += element.codeAt(i);
    }
    // Whether the label stands in a section view is decided anew for every label, and so is
    // the edge flag: a plan label after an edge label keeps its own direction.
    d.onViewEdge = 0;
}

// Writes a point's values into the shared generator record. The offset is an unsigned distance and
// the side is given separately: with the origin at (10, 10), a point at (4, 30) and scales of 2
// and 10, the offset is 3, the side "Лево" and the relative elevation 2. A point exactly above or
// below the origin counts as "Право".
void VdDbCorridorCodeStyleSet::fillPoint(const VdRsCorridorPoint& point, const VdRsCorridorCodeStyle& entry,
                                         const AcGePoint2d& origin, AcDbEntity* entity, VdDbSectionView* view) const
{
    VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    fillCodes(kPoints, point, entry);
    double h = 1.0;
    double v = 1.0;
    vdDbCorridorCodeStyleSetDraw::viewScales(view, h, v);
    const AcGePoint2d p = point.asPoint2d();
    d.startPoint = d.endPoint = p;
    // The cast yields null for other entities, such as a subassembly. The origin elevation has to
    // be stored before setViewEdges runs, which would otherwise shift the edges by the value left
    // from an earlier label.
    const VdDbRedSection* section = VdDbRedSection::cast(entity);
    d.originElevation = section != nullptr ? section->originPoint().z : -1e20;
    d.inSectionView = view != nullptr ? 1 : 0;
    if (view != nullptr)
        vdDbCorridorCodeStyleSetDraw::setViewEdges(view, origin, v);
    else
        d.bottomElevation = d.topElevation = p.y;
    // A point has no direction of its own, so its label gets the horizontal unit vector.
    d.direction = AcGeVector2d(1.0, 0.0);
    d.offset = std::fabs(origin.x - p.x) / h;
    d.relativeElevation = (p.y - origin.y) / v;
    d.offsetSide = p.x >= origin.x ? L"Право" : L"Лево";
}

// Both end points are dereferenced without a test; drawSingleLink has already turned away links
// that lack one. Unlike a point's offset, the end offsets keep their sign: with the origin at x =
// 10 and a horizontal scale of 2, an end at x = 4 gets -3.
void VdDbCorridorCodeStyleSet::fillLink(const VdRsCorridorLink& link, const VdRsCorridorCodeStyle& entry,
                                        const AcGePoint2d& origin, AcDbEntity* entity, VdDbSectionView* view) const
{
    VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    fillCodes(kLinks, link, entry);
    double h = 1.0;
    double v = 1.0;
    vdDbCorridorCodeStyleSetDraw::viewScales(view, h, v);
    const AcGePoint2d p1 = link.startPoint()->asPoint2d();
    const AcGePoint2d p2 = link.endPoint()->asPoint2d();
    d.startPoint = p1;
    d.endPoint = p2;
    const VdDbRedSection* section = VdDbRedSection::cast(entity);
    d.originElevation = section != nullptr ? section->originPoint().z : -1e20;
    // The vector from start to end keeps its full length, so a link whose ends coincide gives a
    // zero vector.
    d.direction = AcGeVector2d(p2.x - p1.x, p2.y - p1.y);
    // Offsets are positive to the right of the origin (larger x), the side of "Право".
    d.startOffsetElevation = AcGePoint2d((p1.x - origin.x) / h, (p1.y - origin.y) / v);
    d.endOffsetElevation = AcGePoint2d((p2.x - origin.x) / h, (p2.y - origin.y) / v);
    d.inSectionView = view != nullptr ? 1 : 0;
    if (view != nullptr)
    {
        vdDbCorridorCodeStyleSetDraw::setViewEdges(view, origin, v);
    }
    else
    {
        // Without a view the link's own lower and upper ends serve as the edges, whichever way the
        // link runs.
        d.bottomElevation = std::min(p1.y, p2.y);
        d.topElevation = std::max(p1.y, p2.y);
    }
}

void VdDbCorridorCodeStyleSet::fillShape(const VdRsCorridorShape& shape, const VdRsCorridorCodeStyle& entry,
                                         const AcGePoint2d& origin, VdDbSectionView* view) const
{
    VdRsCorridorGenerator::LayoutData& d = VdRsCorridorGenerator::layout_data;
    fillCodes(kShapes, shape, entry);
    double h = 1.0;
    double v = 1.0;
    vdDbCorridorCodeStyleSetDraw::viewScales(view, h, v);
    // The vertex average, not the area centroid.
    double u = 0.0;
    double w = 0.0;
    int n = 0;
    // Null corners are left out of both the sums and the count. Corners (0, 0), (4, 0), (4, 2) and
    // (0, 2) average to (2, 1); a corner listed twice would pull the result towards itself.
    for (const VdRsCorridorPoint* corner : shape.points())
    {
        if (corner == nullptr)
            continue;
        u += corner->offset();
        w += corner->elevation();
        ++n;
    }
    // Guards the division; without a usable corner the label point stays at (0, 0).
    if (n > 0)
    {
        u /= n;
        w /= n;
    }
    d.startPoint = d.endPoint = AcGePoint2d(u, w);
    d.direction = AcGeVector2d(1.0, 0.0);
    d.offset = std::fabs(origin.x - u) / h;
    d.relativeElevation = (w - origin.y) / v;
    d.offsetSide = u >= origin.x ? L"Право" : L"Лево";
    d.area = shape.area();
    d.inSectionView = view != nullptr ? 1 : 0;
}

// Draws the labels of one element. A fallback entry gives a single pass; otherwise every code is
// looked up again, so an element with codes A and B can receive two labels although it was drawn
// through one entry only. The caller supplies fill and connect, which lets points, links and
// shapes share the loop.
template <class Fill>
void VdDbCorridorCodeStyleSet::labelLoop(AcGiWorldDraw* context, AcDbEntity* entity, Kind kind,
                                         const VdRsCorridorElement& element, const VdRsCorridorCodeStyle* chosen,
                                         bool fallback, VdDbSectionView* view, VdDbSettingsCorridor* settings,
                                         const Fill& fill, void (*connect)(VdDbLabelStyle*)) const
{
    AcArray<const VdRsCorridorCodeStyle*> passes;
    if (fallback)
        passes.append(chosen);
    else
        for (int i = 0; i < element.codesCount(); ++i)
            passes.append(find(*table(kind).codes, element.codeAt(i)));
    for (const VdRsCorridorCodeStyle* entry : passes)
    {
        // A null here is a code without an entry. Visibility is tested again for each entry
        // because chooseEntry used it only to pick the one the element is drawn with.
        if (entry == nullptr || entry->m_visibility == 0 || entry->m_labelStyleId.isNull())
            continue;
        // A label style that does not open costs that label only.
        AcDbObjectPointer<VdDbLabelStyle> style(entry->m_labelStyleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            continue;
        if (style->visibility().value() != 1)
            continue;
        // The values have to be in place before the label is drawn, since the shared record still
        // holds those of the previous label.
        fill(*entry);
        connect(style.object());
        VdRsLabel label(nullptr);
        drawLabel(label, context, style.object(), entity, view, settings);
        // Clears the connected feature data after drawing, so it does not stay on the style for
        // the next label that uses it.
        style->layout().featureData().removeAll();
    }
}

// Text is resized only when both the settings and a view are present; otherwise the label is drawn
// at its stored sizes. The factors are applied to a fresh copy for each label, so they do not
// build up from one label to the next.
void VdDbCorridorCodeStyleSet::drawLabel(VdRsLabel& label, AcGiWorldDraw* context, VdDbLabelStyle* style,
                                         AcDbEntity* entity, VdDbSectionView* view,
                                         VdDbSettingsCorridor* settings) const
{
    // The copy carries the connected feature data; the style in the drawing is never changed.
    VdDbLabelStyle copy(*style);
    if (settings != nullptr && view != nullptr)
    {
        const VdCr::ScaleType scaleType = settings->scaleTypeLabel();
        VdRsLabelLayout& layout = copy.layout();
        for (int i = 0; i < layout.count(); ++i)
        {
            VdRsLabelEntity* component = layout.at(i);
            // The static_cast below relies on this type test. Components that are not text keep
            // their size and offsets.
            if (component == nullptr || component->type() != VdSt::kLabelEntityText)
                continue;
            auto* text = static_cast<VdRsLabelEntityText*>(component);
            // The height follows the one axis the settings name: a height of 2.5 with a vertical
            // scale of 10 becomes 25.
            if (scaleType == VdCr::kScaleHorizontal)
                text->height().setValue(text->height().value() * view->scaleHorizontal());
            else if (scaleType == VdCr::kScaleVertical)
                text->height().setValue(text->height().value() * view->scaleVertical());
            // Offsets run along the axes, so X takes the horizontal scale and Y the vertical one,
            // whichever of them the height followed.
            if (scaleType != VdCr::kScaleNone)
            {
                text->offsetX().setValue(text->offsetX().value() * view->scaleHorizontal());
                text->offsetY().setValue(text->offsetY().value() * view->scaleVertical());
            }
        }
    }
    label.drawLabel(context, &copy, entity);
}

// --- single elements -----------------------------------------------------------------------

void VdDbCorridorCodeStyleSet::drawSinglePoint(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin,
                                               VdRsCorridorPoint* point, VdDbSectionView* view) const
{
    // Marker and labels are judged separately: an entry without an object style, or with its
    // component hidden, draws no marker, yet labels can still appear below.
    bool fallback = false;
    const VdRsCorridorCodeStyle* chosen = chooseEntry(kPoints, *point, fallback);
    if (chosen->m_visibility != 0 && !chosen->m_objectStyleId.isNull())
    {
        AcDbObjectPointer<VdDbCorridorPointStyle> style(chosen->m_objectStyleId, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk)
        {
            const VdRsDisplayStyle* shown = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 0);
            if (shown != nullptr && shown->visibleForDraw(entity) != 0)
            {
                // Set before the marker is drawn, because graphics take the traits in force at the
                // moment they are emitted.
                shown->setSubEntityTraits(&context->subEntityTraits(), entity);
                style->drawMarker(point->asPoint3d(), style->markerRotation(), context);
            }
        }
    }
    // Labels belong to plan view only. Returning before the settings are opened leaves nothing to
    // close.
    if (vdutIsPlanView(context) == 0)
        return;
    VdDbSettingsCorridor* settings = vdDbCorridorCodeStyleSetDraw::openSettings(entity);
    labelLoop(
        context, entity, kPoints, *point, chosen, fallback, view, settings,
        [&](const VdRsCorridorCodeStyle& entry) { fillPoint(*point, entry, origin, entity, view); },
        &VdRsCorridorGenerator::connectToLabelStylePoint);
    vdDbCorridorCodeStyleSetDraw::closeSettings(settings);
}

void VdDbCorridorCodeStyleSet::drawSingleLink(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin,
                                              VdRsCorridorLink* link, VdDbSectionView* view) const
{
    // A link without both ends is neither drawn nor labelled.
    if (link->startPoint() == nullptr || link->endPoint() == nullptr)
        return;
    bool fallback = false;
    const VdRsCorridorCodeStyle* chosen = chooseEntry(kLinks, *link, fallback);
    // Opened ahead of the object style because drawLink takes the settings too. From here on a
    // return would have to pass through closeSettings, which is why the tests below nest instead
    // of leaving early.
    VdDbSettingsCorridor* settings = vdDbCorridorCodeStyleSetDraw::openSettings(entity);
    if (chosen->m_visibility != 0 && !chosen->m_objectStyleId.isNull())
    {
        AcDbObjectPointer<VdDbCorridorLinkStyle> style(chosen->m_objectStyleId, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk)
        {
            const VdRsDisplayStyle* shown = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 0);
            if (shown != nullptr && shown->visibleForDraw(entity) != 0)
            {
                shown->setSubEntityTraits(&context->subEntityTraits(), entity);
                style->drawLink(context, link->startPoint()->asPoint3d(), link->endPoint()->asPoint3d(), view,
                                settings);
            }
        }
    }
    if (vdutIsPlanView(context) != 0)
        labelLoop(
            context, entity, kLinks, *link, chosen, fallback, view, settings,
            [&](const VdRsCorridorCodeStyle& entry) { fillLink(*link, entry, origin, entity, view); },
            &VdRsCorridorGenerator::connectToLabelStyleLink);
    vdDbCorridorCodeStyleSetDraw::closeSettings(settings);
}

void VdDbCorridorCodeStyleSet::drawSingleShape(AcGiWorldDraw* context, AcDbEntity* entity, const AcGePoint2d& origin,
                                               VdRsCorridorShape* shape, VdDbSectionView* view) const
{
    AcArray<AcGePoint3d> outline;
    for (const VdRsCorridorPoint* corner : shape->points())
        if (corner != nullptr)
            outline.append(corner->asPoint3d());
    // Has to come before the outline is closed, since first() needs an element to return.
    if (outline.isEmpty())
        return;
    // Repeating the first corner closes the outline: three corners give four vertices. fillShape
    // averages shape.points() and not this list, so the repeated corner does not weigh twice in
    // the label point.
    outline.append(outline.first());
    bool fallback = false;
    const VdRsCorridorCodeStyle* chosen = chooseEntry(kShapes, *shape, fallback);
    VdDbSettingsCorridor* settings = vdDbCorridorCodeStyleSetDraw::openSettings(entity);
    if (chosen->m_visibility != 0 && !chosen->m_objectStyleId.isNull())
    {
        AcDbObjectPointer<VdDbCorridorShapeStyle> style(chosen->m_objectStyleId, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk)
        {
            const VdRsDisplayStyle* line = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 0);
            const VdRsDisplayStyle* area = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 1);
            // Component 0 is the line and component 1 the area; one of them being visible is
            // enough to call drawShape. The traits are not set here, as they are for points and
            // links.
            if ((line != nullptr && line->visibleForDraw(entity) != 0) ||
                (area != nullptr && area->visibleForDraw(entity) != 0))
                style->drawShape(context, entity, outline, view, settings);
        }
    }
    if (vdutIsPlanView(context) != 0)
        labelLoop(
            context, entity, kShapes, *shape, chosen, fallback, view, settings,
            [&](const VdRsCorridorCodeStyle& entry) { fillShape(*shape, entry, origin, view); },
            &VdRsCorridorGenerator::connectToLabelStyleShape);
    vdDbCorridorCodeStyleSetDraw::closeSettings(settings);
}

// Draws the marker alone, without labels or settings. When component 0 is missing, the traits stay
// as they were and the marker is still drawn.
void VdDbCorridorCodeStyleSet::drawSimplePoint(AcGiWorldDraw* context, AcDbEntity* entity,
                                               VdRsCorridorPoint* point) const
{
    bool fallback = false;
    const VdRsCorridorCodeStyle* chosen = chooseEntry(kPoints, *point, fallback);
    if (chosen->m_visibility == 0 || chosen->m_objectStyleId.isNull())
        return;
    AcDbObjectPointer<VdDbCorridorPointStyle> style(chosen->m_objectStyleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    if (const VdRsDisplayStyle* shown = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 0))
        shown->setSubEntityTraits(&context->subEntityTraits(), entity);
    style->drawMarker(point->asPoint3d(), style->markerRotation(), context);
}

// Draws a bare two-point polyline instead of calling the link style's drawLink, so neither a view
// nor settings are needed. Unlike the simple point, the link is skipped when component 0 is
// missing or hidden.
void VdDbCorridorCodeStyleSet::drawSimpleLink(AcGiWorldDraw* context, AcDbEntity* entity,
                                              VdRsCorridorLink* link) const
{
    bool fallback = false;
    const VdRsCorridorCodeStyle* chosen = chooseEntry(kLinks, *link, fallback);
    if (chosen->m_visibility == 0 || chosen->m_objectStyleId.isNull())
        return;
    AcDbObjectPointer<VdDbCorridorLinkStyle> style(chosen->m_objectStyleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    const VdRsDisplayStyle* shown = vdDbCorridorCodeStyleSetDraw::component(style.object(), context, 0);
    if (shown == nullptr || shown->visibleForDraw(entity) == 0)
        return;
    shown->setSubEntityTraits(&context->subEntityTraits(), entity);
    if (link->startPoint() == nullptr || link->endPoint() == nullptr)
        return;
    const AcGePoint3d vertices[2] = {link->startPoint()->asPoint3d(), link->endPoint()->asPoint3d()};
    // The null leaves the normal unspecified, and -1 gives the polyline no selection marker.
    context->geometry().polyline(2, vertices, nullptr, -1);
}

// --- whole objects -------------------------------------------------------------------------

void VdDbCorridorCodeStyleSet::drawAll(AcGiWorldDraw* context, VdDbSubassembly* subassembly, int simple) const
{
    const VdRsAppliedSubassembly* applied = subassembly->appliedSubassembly();
    if (simple != 0)
    {
        // Links go first, so the point markers are drawn after the lines they sit on.
        for (VdRsCorridorLink* link : applied->links())
            drawSimpleLink(context, subassembly, link);
        for (VdRsCorridorPoint* point : applied->points())
            drawSimplePoint(context, subassembly, point);
        return;
    }
    // Label offsets and elevations are measured from the assembly's position, or from (0, 0) when
    // the assembly does not open. The pointer lives only as long as the if statement, so the
    // assembly is closed again before the elements are drawn.
    AcGePoint2d origin(0.0, 0.0);
    if (AcDbObjectPointer<VdDbAssembly> assembly(subassembly->idAssembly(), AcDb::kForRead);
        assembly.openStatus() == Acad::eOk)
        origin = assembly->position();
    // The null view makes both scales 1 and leaves label text at its stored size.
    for (VdRsCorridorPoint* point : applied->points())
        drawSinglePoint(context, subassembly, origin, point, nullptr);
    for (VdRsCorridorShape* shape : applied->shapes())
        drawSingleShape(context, subassembly, origin, shape, nullptr);
    for (VdRsCorridorLink* link : applied->links())
        drawSingleLink(context, subassembly, origin, link, nullptr);
}

void VdDbCorridorCodeStyleSet::drawAll(AcGiWorldDraw* context, VdDbRedSection* section, VdDbSectionView* view,
                                       int simple) const
{
    const VdRsAppliedAssembly& applied = section->appliedAssembly();
    AcArray<VdRsCorridorPoint*> points;
    AcArray<VdRsCorridorLink*> links;
    applied.getPoints(points);
    applied.getLinks(links);
    if (simple != 0)
    {
        for (VdRsCorridorLink* link : links)
            drawSimpleLink(context, section, link);
        for (VdRsCorridorPoint* point : points)
            drawSimplePoint(context, section, point);
        return;
    }
    // Shapes are gathered only after the simple branch, which does not draw them.
    AcArray<VdRsCorridorShape*> shapes;
    applied.getShapes(shapes);
    // The insertion point is the frame's origin: offsets are measured from it, and setViewEdges
    // places the view's edges relative to its y. The view may be null, in which case the scales
    // are 1.
    const AcGePoint2d origin = section->insertionPoint();
    for (VdRsCorridorPoint* point : points)
        drawSinglePoint(context, section, origin, point, view);
    for (VdRsCorridorShape* shape : shapes)
        drawSingleShape(context, section, origin, shape, view);
    for (VdRsCorridorLink* link : links)
        drawSingleLink(context, section, origin, link, view);
}
