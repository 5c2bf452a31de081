// Grip editing of a geological section inside the views of its sample object, and object snap
// on the lines of its network.
//
// Every main node can carry a grip in every view whose frame holds it: a node on a borehole
// column (not its top) moves the layer boundary there, which records new thicknesses for the
// two layers that meet at it, written into the borehole later by transformExtendedData; a node
// where three or more lines meet moves (or slides along its admissible path); any other node
// moves. Node moves go through the geology mathematics and rebuild the polygons.
//
// A view split by breaks gets no grips; the other views keep theirs. Each grip's record lives
// in the section's transient list, from which the section frees it when the grips go.

#include "VdDbGeologySection.h"

#include "VdDbBaseView.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySectionStyle.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologySectionPoint.h"
#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeVector2d.h"

#include <cstdlib>
#include <memory>

// How a node where three or more lines meet follows a drag: 0 moves it freely, another value is
// passed on to the search for its admissible path. It is static, so one value serves all sections;
// the context menu sets it and subGetGripPoints resets it.
int VdDbGeologySection::m_eThinningMoveMode = 0;
// The section that last finished collecting its grips, set at the end of subGetGripPoints. It is a
// plain pointer that neither opens the section nor keeps it alive.
const VdDbGeologySection* VdDbGeologySection::m_pStaticSection = nullptr;

namespace vdDbGeologySection
{
// Tests x and y alone; the elevation of the drawing point plays no part.
bool contains(const AcGeBoundBlock2d& bound, const AcGePoint3d& point)
{
    return bound.contains(AcGePoint2d(point.x, point.y));
}

// The views of the sample object of the section's extended data; false when it does not open.
bool sampleViews(const VdDbGeologySection& section, AcDbObjectIdArray& views)
{
    VdDbGeologyExtendedData* data = section.extendedData();
    if (data == nullptr)
        return false;
    AcArray<AcDbObjectId> ids;
    // The ids are copied out so that the extended data can be closed before the caller opens a
    // view.
    data->sampleObjectViewArray(ids);
    data->close();
    views = ids;
    return true;
}

// The record's kind picks the glyph, so the kind must be tested before it indexes the table. A
// grip without a record, or with a kind outside 0 to 2, draws nothing here and returns true.
bool gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                   AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    const auto* record = static_cast<const VdDbGeologySection::SectionGripData*>(grip->appData());
    // Glyph by kind: borehole element 6, thinning 5, thinning lens 0.
    const int glyphs[] = {6, 5, 0};
    if (record == nullptr || record->kind < 0 || record->kind > 2)
        return true;
    return vdobGripWorldDraw(glyphs[record->kind], grip, worldDraw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d::kXAxis);
}

const ACHAR* gripToolTip(AcDbGripData*)
{
    return nullptr;
}
} // namespace vdDbGeologySection

// Menu items count from 1 and modes from 0: item 1 sets mode 0, the free move, and item 3 sets
// mode 2. Index 0 names no item and leaves the mode as it was.
void VdDbGeologySection::grip_contextMenuItemIndexFunc(unsigned index)
{
    if (index != 0)
        m_eThinningMoveMode = static_cast<int>(index) - 1;
}

// Walks the nodes of the main set once for each view, so a node seen in two views gets two grips,
// each with the view index in its record. The style decides first: with a hidden 2D element border
// there are no grips, and three flags switch the kinds separately.
Acad::ErrorStatus VdDbGeologySection::subGetGripPoints(AcDbGripDataPtrArray& grips, const double, const int,
                                                       const AcGeVector3d&, const int) const
{
    assertReadEnabled();
    // A mode chosen in the menu for earlier grips must not carry over to the new ones.
    m_eThinningMoveMode = 0;
    VdDbGeologySectionStyle* sectionStyle = style();
    if (sectionStyle == nullptr)
        return Acad::eNotImplementedYet;
    const VdRsDisplayStyle* border = sectionStyle->display2dElementBorder();
    const int showBorehole = sectionStyle->showGripBoreholeElement();
    const int showThinning = sectionStyle->showGripThinning();
    const int showLens = sectionStyle->showGripThinningLens();
    // Worked out while the style is still open, because the border component is reached through it
    // and must not be used after the close.
    const bool visible = border != nullptr && border->visible() != 0;
    sectionStyle->close();
    if (!visible)
        return Acad::eNotImplementedYet;
    AcDbObjectIdArray views;
    if (!vdDbGeologySection::sampleViews(*this, views))
        return Acad::eNotImplementedYet;
    for (int v = 0; v < views.length(); ++v)
    {
        AcDbObjectPointer<VdDbBaseView> view(views[v], AcDb::kForRead);
        if (view.openStatus() != Acad::eOk || view->useFaults() != 0)
            continue;
        const AcGeBoundBlock2d bound = view->acadBound();
        // The view gets the section's top line before its geology transforms are used; the move
        // and the object snap below keep the same order.
        view->setGeologyTopProfile(m_topLine);
        for (int j = 0; j < m_sets[0].nodes.length(); ++j)
        {
            const VdRsGeologySectionPoint* node = m_sets[0].nodes[j];
            int position = -1;
            int kind = -1;
            // Kind -1 means no grip. Only a borehole node keeps its column position; the two other
            // cases set it back to -1.
            switch (sectionPointLocation(node, position))
            {
            case kPointLocationThinning:
                kind = showThinning != 0 ? 1 : -1;
                position = -1;
                break;
            case kPointLocationThinningLens:
                kind = showLens != 0 ? 2 : -1;
                position = -1;
                break;
            case kPointLocationBorehole:
                // Position 0 is the top of the column, which has no layer above it to resize, so
                // it gets no grip.
                kind = showBorehole != 0 && position != 0 ? 0 : -1;
                break;
            }
            if (kind < 0)
                continue;
            const AcGePoint3d point = view->transToAcadForGeology(node->position());
            if (!vdDbGeologySection::contains(bound, point))
                continue;
            // The record keeps indexes of the view and the node, not pointers. They hold only
            // while both lists stay as they are, which is why the move checks them again. The
            // unique_ptr covers the record until the section's list takes it.
            auto record = std::make_unique<SectionGripData>(SectionGripData{0, v, kind, j, position});
            auto* grip = new AcDbGripData();
            grip->setGripPoint(point);
            grip->setAppData(record.get());
            grip->setWorldDraw(vdDbGeologySection::gripWorldDraw);
            grip->setToolTipFunc(vdDbGeologySection::gripToolTip);
            // From here the list owns the record, and the grip's application data is a bare
            // pointer to it that stays good until subGripStatus empties the list.
            m_gripRecords.append(record.release());
            grips.append(grip);
        }
    }
    m_pStaticSection = this;
    return Acad::eOk;
}

// Frees the records that subGetGripPoints made, and only on the notice that the grips are to be
// deleted. Other notices must leave them alone, since live grips still point at them.
void VdDbGeologySection::subGripStatus(const AcDb::GripStat status)
{
    if (status != AcDb::kGripsToBeDeleted)
        return;
    for (int i = 0; i < m_gripRecords.length(); ++i)
        delete m_gripRecords[i];
    // Emptied at once, so that a second notice finds no freed pointers to delete again.
    m_gripRecords.setLogicalLength(0);
}

// An aborted drag has the section views updated and the section marked for redrawing. Other states
// need nothing beyond the base class.
void VdDbGeologySection::dragStatus(const AcDb::DragStat status)
{
    VdDbStyleEntity::dragStatus(status);
    if (status != AcDb::kDragAbort)
        return;
    VdGoObjectManager().updateObjects(VdGo::kObjectSectionView, database());
    recordGraphicsModified(true);
}

// Takes the drag of exactly one grip. The offset is added in drawing coordinates and the result
// turned back into station and elevation. A borehole node then only records thicknesses, while the
// other kinds move the network through the geology mathematics on copies that are stored after the
// checks pass.
Acad::ErrorStatus VdDbGeologySection::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                          const AcGeVector3d& offset, const int)
{
    assertWriteEnabled();
    if (gripAppData.length() != 1 || gripAppData[0] == nullptr)
        return Acad::eNotImplementedYet;
    // Copied by value, so the rest of the method does not depend on the record in the list.
    const SectionGripData record = *static_cast<const SectionGripData*>(gripAppData[0]);
    {
        // Opened only to learn that the section has a style that opens; no setting is read from
        // it.
        VdDbGeologySectionStyle* sectionStyle = style();
        if (sectionStyle == nullptr)
            return Acad::eOk;
        sectionStyle->close();
    }
    AcDbObjectIdArray views;
    if (!vdDbGeologySection::sampleViews(*this, views))
        return Acad::eNotImplementedYet;
    const int j = record.node;
    // The views or the nodes may have changed since the grips were made, so stale indexes end the
    // move without a change.
    if (record.view < 0 || record.view >= views.length() || j < 0 || j >= m_sets[0].nodes.length())
        return Acad::eOk;
    VdRsGeologySectionPoint* node = m_sets[0].nodes[j];
    AcGePoint2d target;
    {
        AcDbObjectPointer<VdDbBaseView> view(views[record.view], AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
        {
            createAquiferBorder();
            return Acad::eOk;
        }
        view->setGeologyTopProfile(m_topLine);
        // The sum is formed in drawing coordinates because the offset comes in them; adding it to
        // the station and elevation would pass over the view's own transform.
        const AcGePoint3d moved = view->transToAcadForGeology(node->position()) + offset;
        // A target outside the frame of the grip's own view is refused and the section stays as it
        // is.
        if (!vdDbGeologySection::contains(view->acadBound(), moved))
            return Acad::eOk;
        target = view->transToViewForGeology(moved);
    }
    // Only the elevation counts for a borehole node; its station is fixed by the borehole.
    if (record.kind == 0)
        recordElementDrag(*node, target.y);
    else if (record.kind == 1 || record.kind == 2)
    {
        AcGePoint2dArray points;
        getPointCoordiante(points, VdGo::kSectionDrawModeMain);
        // Points and edge lists are worked on as copies, so each early return below leaves the
        // network unchanged.
        AcGeIntArray ends = m_sets[0].edgeEnds, starts = m_sets[0].edgeStarts;
        int r = 0;
        // The menu's mode concerns only kind 1; a node of kind 2 always moves freely.
        if (record.kind == 2 || m_eThinningMoveMode == 0)
            r = VdGeGeology::math_MoveSectionPoint(points, m_contents, node->position(), target, ends, starts);
        else
        {
            AcGeIntArray path, steps;
            r = VdGeGeology::math_getAdmissibleMovementPolyline(points, m_contents, ends, starts,
                                                                m_fragmentDescription, node->position(), path,
                                                                steps, 1.0, m_eThinningMoveMode);
            if (r == 0)
            {
                // The preview and a polyline along the path; the node slides to its point
                // closest to the target.
                m_dragPreview.setLogicalLength(0);
                AcDbPolyline line;
                for (int k = 0; k < path.length(); ++k)
                {
                    // Path entries are one-based point numbers that may carry a sign: -5 stands
                    // for points[4]. A zero or too large number ends the move before anything is
                    // stored.
                    const int p = std::abs(path[k]);
                    if (p < 1 || p > points.length())
                        return Acad::eOk;
                    m_dragPreview.append(points[p - 1]);
                    line.addVertexAt(line.numVerts(), points[p - 1]);
                }
                AcGePoint3d closest;
                if (line.getClosestPointTo(AcGePoint3d(target.x, target.y, 0.0), closest) == Acad::eOk)
                    r = VdGeGeology::math_SlideNode(points, m_contents, ends, starts, path, steps,
                                                    AcGePoint2d(closest.x, closest.y));
            }
        }
        // A non-zero result is a refused move. A point list shorter than m_descriptive is turned
        // down as well.
        if (r != 0 || points.length() < m_descriptive.length())
            return Acad::eOk;
        // Tested before the edges are stored, against the number of points the mathematics
        // returned, because a move may change both lists.
        if (!edgesNameNodes(ends, starts, points.length()))
            return Acad::eOk;
        // Edges first, then the points, then the polygons, which are rebuilt from the network just
        // stored.
        m_sets[0].edgeEnds = ends;
        m_sets[0].edgeStarts = starts;
        syncPoint(points);
        createPolygon();
    }
    createAquiferBorder();
    return Acad::eOk;
}

// Turns the new elevation of a layer boundary into thicknesses. With the top at 100 and layers of
// 3, 4 and 5, the boundaries are 100, 97, 93 and 88. Moving boundary 1 from 97 to 96 records 4 for
// layer 0 and 3 for layer 1; their sum stays 7, so the boundaries below do not move.
void VdDbGeologySection::recordElementDrag(const VdRsGeologySectionPoint& node, double elevation)
{
    // The flag is set and the old lists are cleared before anything can fail. A refused drag
    // therefore leaves empty lists, not the thicknesses of the drag before.
    m_isElementDragging = 1;
    m_dragElementIndexes.setLogicalLength(0);
    m_dragThicknesses.setLogicalLength(0);
    int c = -1;
    // Only the column position is wanted here. It stays -1 when no contents range holds the node,
    // and then neither branch below records anything.
    sectionPointLocation(&node, c);
    AcDbObjectPointer<VdDbGeologyBorehole> borehole(node.boreholeId(), AcDb::kForRead);
    if (borehole.openStatus() != Acad::eOk)
        return;
    m_dragBoreholeId = node.boreholeId();
    // The layer boundaries as the section draws them: down from the ground at the borehole's
    // station (its mouth when the extended data does not list it).
    double top = borehole->elevation();
    if (VdDbGeologyExtendedData* data = extendedData())
    {
        const int index = data->boreholeFind(node.boreholeId());
        if (index >= 0)
            top = data->boreholePosition(index, 0).z;
        data->close();
    }
    const int n = borehole->elementCount();
    AcGeDoubleArray upper; // upper elevation of each layer, then the bottom of the last
    double y = top;
    for (int i = 0; i < n; ++i)
    {
        upper.append(y);
        y -= borehole->elementAt(i)->power();
    }
    // With this entry the list has n + 1 elevations, so upper[c + 1] exists for each inner
    // boundary c.
    upper.append(y);
    const auto record = [this](int index, double thickness) {
        m_dragElementIndexes.append(index);
        m_dragThicknesses.append(thickness);
    };
    // No layer lies below this boundary, so one thickness changes and the column grows or shrinks
    // with it: in the example above, dragging 88 to 87 records 93 - 87 = 6 for layer 2.
    if (c == n && n >= 1)
    {
        // The bottom of the last layer.
        if (upper[n - 1] > elevation)
            record(n - 1, upper[n - 1] - elevation);
    }
    else if (c >= 1 && c < n)
    {
        const double aboveTop = upper[c - 1];
        const double belowBottom = upper[c + 1];
        // The boundary must stay strictly between its neighbours, which keeps both thicknesses
        // above zero. A drag onto or past a neighbour records nothing.
        if (belowBottom < elevation && aboveTop > elevation)
        {
            record(c - 1, aboveTop - elevation);
            record(c, elevation - belowBottom);
        }
    }
}

// The section has no snap logic of its own: it draws up each network edge as a line in the drawing
// coordinates of a view and lets that line add its snap points. Views whose frame does not hold
// the picked point are skipped; overlapping views that hold it all contribute.
Acad::ErrorStatus VdDbGeologySection::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                        const AcGePoint3d& pick, const AcGePoint3d& last,
                                                        const AcGeMatrix3d& transform, AcGePoint3dArray& points,
                                                        AcDbIntArray& ids) const
{
    assertReadEnabled();
    AcDbObjectIdArray views;
    if (!vdDbGeologySection::sampleViews(*this, views))
        return Acad::eNotImplementedYet;
    for (int v = 0; v < views.length(); ++v)
    {
        AcDbObjectPointer<VdDbBaseView> view(views[v], AcDb::kForRead);
        if (view.openStatus() != Acad::eOk || !vdDbGeologySection::contains(view->acadBound(), pick))
            continue;
        view->setGeologyTopProfile(m_topLine);
        AcGeLineSeg2d edge;
        for (int i = 0; i < m_sets[0].edgeEnds.length(); ++i)
        {
            if (!edgeAt(i, edge))
                continue;
            // A temporary line that never enters the database and goes at the end of each pass.
            AcDbLine line(view->transToAcadForGeology(edge.startPoint()), view->transToAcadForGeology(edge.endPoint()));
            line.getOsnapPoints(mode, marker, pick, last, transform, points, ids);
        }
    }
    return Acad::eOk;
}
