// Picking queries of a geological section for the outside editing commands: the closest node,
// the closest line of the network, the lines at a node, the geological element under a point
// and the borders of the stratum under a point; and where a node lies (on a borehole column, or
// where three or more lines meet, or elsewhere). All work in section coordinates (station,
// elevation) on the main set. An edge or border that names a node the section lacks is passed
// over.

#include "VdDbGeologySection.h"

#include "VdDb3dPolyline.h"
#include "VdRsGeologySectionBorder.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePoint3d.h"

#include <cstdlib>

// Edges name their nodes by one-based numbers, and the end number may be negative, so its sign is
// dropped: end -4 and start 7 join nodes[3] and nodes[6]. A false result leaves the caller's
// segment untouched, so loops that reuse one segment must test it.
bool VdDbGeologySection::edgeAt(int index, AcGeLineSeg2d& edge) const
{
    const RecordSet& set = m_sets[0];
    if (index < 0 || index >= set.edgeEnds.length() || index >= set.edgeStarts.length())
        return false;
    const int end = std::abs(set.edgeEnds[index]);
    const int start = set.edgeStarts[index];
    if (end < 1 || end > set.nodes.length() || start < 1 || start > set.nodes.length())
        return false;
    edge.set(set.nodes[end - 1]->position(), set.nodes[start - 1]->position());
    return true;
}

// A borehole id settles the matter first; only nodes without one are judged by the lines that meet
// there. The position is an output for borehole nodes alone and is -1 otherwise, or when no
// contents range holds the node.
VdDbGeologySection::SectionPointLocation VdDbGeologySection::sectionPointLocation(
    const VdRsGeologySectionPoint* node, int& position) const
{
    position = -1;
    if (!node->boreholeId().isNull())
    {
        // The column position: the node's place within the contents range that holds it.
        const int p = node->number() + 1;
        // Ranges are one-based and include both ends. Node number 7 becomes 8, and in a range from
        // 6 to 9 its position is 8 - 6 = 2; the first node of a range has position 0.
        for (int i = 0; i < m_contents.length(); ++i)
            if (m_contents[i].first <= p && p <= m_contents[i].last)
                position = p - m_contents[i].first;
        return kPointLocationBorehole;
    }
    // Counts edges on which the node lies, so an edge that passes through it without ending there
    // counts too.
    int lines = 0;
    AcGeLineSeg2d edge;
    for (int i = 0; i < m_sets[0].edgeEnds.length(); ++i)
        if (edgeAt(i, edge) && edge.isOn(node->position()))
            ++lines;
    return lines >= 3 ? kPointLocationThinning : kPointLocationThinningLens;
}

// A tolerance of 0 stands for a practically unlimited search of 1e10. The result points to a node
// the section owns.
VdRsGeologySectionPoint* VdDbGeologySection::findClosestNode(double station, double elevation,
                                                             double tolerance) const
{
    assertReadEnabled();
    const AcArray<VdRsGeologySectionPoint*>& nodes = m_sets[0].nodes;
    if (nodes.isEmpty())
        return nullptr;
    // A lone node is returned whatever its distance, without regard to the tolerance.
    if (nodes.length() == 1)
        return nodes[0];
    double best = tolerance == 0.0 ? 1e10 : tolerance;
    VdRsGeologySectionPoint* found = nullptr;
    const AcGePoint2d point(station, elevation);
    for (int j = 0; j < nodes.length(); ++j)
    {
        const double distance = nodes[j]->position().distanceTo(point);
        // Strictly less, so a node exactly at the tolerance is not found, and of two equally near
        // nodes the earlier one wins.
        if (distance < best)
        {
            best = distance;
            found = nodes[j];
        }
    }
    return found;
}

// Returns 1 with the edge index and the nearest point on it, or 0 with both outputs unchanged. The
// subset, if given, lists the edge indexes to try, and edgeIndex still refers to the main set and
// not to a place in the subset.
int VdDbGeologySection::findClosestBoundaryLine(double station, double elevation, int& edgeIndex,
                                                AcGePoint2d& point, const AcGeIntArray* subset,
                                                double tolerance) const
{
    assertReadEnabled();
    const AcGePoint2d target(station, elevation);
    const int count = subset != nullptr ? subset->length() : m_sets[0].edgeEnds.length();
    int found = 0;
    AcGeLineSeg2d edge;
    for (int k = 0; k < count; ++k)
    {
        const int i = subset != nullptr ? (*subset)[k] : k;
        if (!edgeAt(i, edge))
            continue;
        const AcGePoint2d closest = edge.closestPointTo(target);
        const double distance = closest.distanceTo(target);
        if (distance < tolerance)
        {
            edgeIndex = i;
            point = closest;
            // The tolerance shrinks to the best distance so far, so each later hit must be nearer
            // still.
            tolerance = distance;
            found = 1;
        }
    }
    return found;
}

// The same search over the whole network for callers that need the point but not the edge.
int VdDbGeologySection::findClosestPoint(double station, double elevation, AcGePoint2d& point,
                                         double tolerance) const
{
    int edge = -1;
    return findClosestBoundaryLine(station, elevation, edge, point, nullptr, tolerance);
}

// Appends to the caller's list without clearing it and returns 1 even when no edge ends at the
// point. Ends are compared by isEqualTo, thus within the geometry tolerance.
int VdDbGeologySection::boundaryLineByNode(const AcGePoint2d& point, AcGeIntArray& edges) const
{
    assertReadEnabled();
    AcGeLineSeg2d edge;
    for (int i = 0; i < m_sets[0].edgeEnds.length(); ++i)
        if (edgeAt(i, edge) && (edge.startPoint().isEqualTo(point) || edge.endPoint().isEqualTo(point)))
            edges.append(i);
    return 1;
}

// Returns the number of the stratum that holds the point and fills in the borders the mathematics
// reports for it. A failed query gives -1, and callers take zero or less as no stratum.
int VdDbGeologySection::stratumUnder(const AcGePoint2d& point, AcGeIntArray& borders) const
{
    AcGePoint2dArray nodes;
    getPointCoordiante(nodes, VdGo::kSectionDrawModeMain);
    int number = -1;
    if (VdGeGeology::math_getElementByPoint(nodes, m_borderNodeList, m_borderContents, point, borders, number) != 0)
        return -1;
    return number;
}

// Goes from point to stratum number to stratum to element id, and gives the null id if a step
// finds nothing.
AcDbObjectId VdDbGeologySection::getElementByPoint(const AcGePoint2d& point) const
{
    assertReadEnabled();
    AcGeIntArray borders;
    const int number = stratumUnder(point, borders);
    if (number <= 0)
        return AcDbObjectId::kNull;
    const VdRsGeologySectionStratum* stratum = stratumAtNumber(number, VdGo::kSectionDrawModeMain);
    return stratum != nullptr ? stratum->elementId() : AcDbObjectId::kNull;
}

// With a non-zero all, offers each border of the stratum under the point; otherwise only those
// stratumUnder listed. Returns 1 when polylines were appended for the chosen borders, and 0 when
// no stratum is found or a listed border touches a borehole.
int VdDbGeologySection::getClosestElementBoreder(double station, double elevation,
                                                 AcArray<VdDb3dPolyline*>& polylines, int all) const
{
    assertReadEnabled();
    AcGeIntArray listed;
    const int number = stratumUnder(AcGePoint2d(station, elevation), listed);
    if (number <= 0)
        return 0;
    const VdRsGeologySectionStratum* stratum = stratumAtNumber(number, VdGo::kSectionDrawModeMain);
    if (stratum == nullptr)
        return 0;
    AcArray<const VdRsGeologySectionBorder*> borders;
    if (all != 0)
    {
        for (int i = 0; i < stratum->borderCount(); ++i)
            if (const VdRsGeologySectionBorder* border = stratum->borderAt(i))
                borders.append(border);
    }
    else
    {
        // In this mode a single borehole node in one listed border ends the whole query with 0.
        // That happens before a polyline is created, so the caller's array is then unchanged.
        for (int i = 0; i < listed.length(); ++i)
            if (const VdRsGeologySectionBorder* border = borderAtNumber(listed[i], VdGo::kSectionDrawModeMain))
                borders.append(border);
        // A border along a borehole column is not offered.
        for (int b = 0; b < borders.length(); ++b)
            for (int k = 0; k < borders[b]->pointCount(); ++k)
                if (const VdRsGeologySectionPoint* node = borders[b]->pointAt(k);
                    node != nullptr && node->type() == VdRsGeologySectionPoint::kTypeBorehole)
                    return 0;
    }
    for (int b = 0; b < borders.length(); ++b)
    {
        // Each polyline is new, belongs to no database here and is handed over through the
        // caller's array.
        auto* polyline = new VdDb3dPolyline(1.0, 0.0);
        // Station and elevation become x and y with z at 0, so the result is in section
        // coordinates and not in those of a view.
        for (int k = 0; k < borders[b]->pointCount(); ++k)
            if (const VdRsGeologySectionPoint* node = borders[b]->pointAt(k))
                polyline->addVertexAt(polyline->numVerts(), AcGePoint3d(node->station(), node->elevation(), 0.0));
        polylines.append(polyline);
    }
    return 1;
}
