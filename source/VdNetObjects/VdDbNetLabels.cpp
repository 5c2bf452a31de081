// The utility line's name labels (placing, removing and thinning them), breaks, the copy of
// drawing parameters from another line, the reset that keeps them, and the profile point
// lists.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"
#include "VdDbShaft.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "gi/AcGiTextStyle.h"

#include <cmath>

// --- Name labels ---

int VdDbNet::addInscription(const AcGePoint3d& point)
{
    assertWriteEnabled();
    // The whole part of a label parameter is its segment and the fraction is the place in that
    // segment. The clicked point is first projected onto a temporary 3D line, so it need not lie
    // on the route.
    VdDb3dPolyline line(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    get3dPolyline(line, &vertexMap, &segmentMap);
    AcGePoint3d onLine;
    double local = 0.0;
    if (line.getClosestPointTo(point, onLine, Adesk::kFalse) != Acad::eOk ||
        line.getParamAtPoint(onLine, local) != Acad::eOk)
        return 0;
    // The local parameter counts the temporary line's own vertices. The two maps filled by
    // get3dPolyline turn it back into a parameter of this line, the only kind m_inscriptions may
    // hold.
    const double global = convertParamToGlobal(local, line, vertexMap, segmentMap);
    // Valid parameters run from 0 to the last vertex index, so a line of four vertices takes 0 to
    // 3. Anything else returns 0 and leaves the list alone. Spacing is not checked here;
    // testInscription does that.
    if (global < 0.0 || global > numVerts() - 1)
        return 0;
    m_inscriptions.append(global);
    return 1;
}

// Removes at most one label: the first in the list that lies on the point's segment and is near
// enough for the point to fall on its text. Returns 0 when none qualifies. Unlike addInscription,
// it does not project the point first, so a point for which getParamAtPoint fails removes nothing.
int VdDbNet::delInscription(const AcGePoint3d& point)
{
    VdDb3dPolyline line(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    get3dPolyline(line, &vertexMap, &segmentMap);
    double local = 0.0;
    if (line.getParamAtPoint(point, local) != Acad::eOk)
        return 0;
    const double global = convertParamToGlobal(local, line, vertexMap, segmentMap);
    if (global < 0.0)
        return 0;
    // The label's length: the name in the line's text style at the label height, and a margin.
    AcGiTextStyle style;
    if (fromAcDbTextStyle(style, static_cast<const wchar_t*>(m_textStyle)) != Acad::eOk)
        fromAcDbTextStyle(style, L"STANDARD");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    style.setTextSize(vdobGetOutputScale(db) * linetypeScale() * m_nameTextHeight);
    style.loadStyleRec();
    const double length = style.extents(m_typeNet, false, -1, false).x + 0.6;
    // Only labels of the same segment are candidates. A parameter of exactly 3.0 belongs to
    // segment 3, not to the end of segment 2.
    const double segment = std::floor(global);
    for (int i = 0; i < m_inscriptions.length(); ++i)
    {
        if (std::floor(m_inscriptions[i]) != segment)
            continue;
        AcGePoint3d at;
        if (getPointAtParam(m_inscriptions[i], at) != Acad::eOk)
            continue;
        // Labels are centred on their point for this test, and heights are ignored. With a length
        // of 10.6, a point less than 5.3 away in plan hits the label.
        if (AcGePoint2d(at.x, at.y).distanceTo(AcGePoint2d(point.x, point.y)) < length / 2.0)
        {
            m_inscriptions.removeAt(i);
            return 1;
        }
    }
    return 0;
}

void VdDbNet::delAllInscriptions()
{
    assertWriteEnabled();
    m_inscriptions.setLogicalLength(0);
}

// An index out of range gives 0.0, which is also a valid parameter (the start of the line), so the
// result alone does not show a bad index.
double VdDbNet::inscription(int index) const
{
    if (index < 0 || index >= m_inscriptions.length())
        return 0.0;
    return m_inscriptions[index];
}

void VdDbNet::getInscriptions(AcGeDoubleArray& params) const
{
    params = m_inscriptions;
}

// The three outputs are written only after every check has passed. testInscription relies on this:
// its defaults of 0.0 and 1.0 survive when neither style is found.
Acad::ErrorStatus VdDbNet::getTextStyleParam(const wchar_t* name, AcDbObjectId& id, double& oblique,
                                             double& widthFactor) const
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbObjectId found;
    es = table->getAt(name, found);
    // Closed before the lookup's status is examined, so the table does not stay open when the name
    // is missing.
    table->close();
    if (es != Acad::eOk)
        return es;
    AcDbObjectPointer<AcDbTextStyleTableRecord> record(found, AcDb::kForRead);
    if ((es = record.openStatus()) != Acad::eOk)
        return es;
    // Shape file records share the text style table but cannot draw a name, so they count as not
    // found.
    if (record->isShapeFile())
        return Acad::eKeyNotFound;
    id = found;
    oblique = record->obliquingAngle();
    widthFactor = record->xScale();
    return Acad::eOk;
}

// The label length is the name's width in the line's text style at the label height plus the
// pipe width. A label conflicts with a well at either end of its segment when it reaches into
// the well's drawn outline (or the well's centre lies within half a label), and with another
// label when their points lie closer than one label length. Every label on the line is
// checked against the wells.
int VdDbNet::testInscription(AcGeDoubleArray& params, int remove) const
{
    // With remove equal to 0 this is a pure test: the first conflict returns 0 and params stays as
    // it was. Otherwise conflicting entries are deleted from params and the result is 1. Only the
    // caller's array is touched, never m_inscriptions, so an accepted list still has to be stored.
    AcDbObjectId styleId;
    double oblique = 0.0;
    double widthFactor = 1.0;
    if (getTextStyleParam(static_cast<const wchar_t*>(m_textStyle), styleId, oblique, widthFactor) !=
        Acad::eOk)
        getTextStyleParam(L"Standard", styleId, oblique, widthFactor);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const double scale = vdobGetOutputScale(db);
    const double height = scale * linetypeScale() * m_nameTextHeight;
    AcDbText text;
    if (!styleId.isNull())
        text.setTextStyle(styleId);
    text.setTextString(static_cast<const wchar_t*>(m_typeNet));
    // The pipe width enters through the text height, so it stretches the measured length in
    // proportion to the name instead of adding a fixed amount.
    text.setHeight(height + m_pipeLineWidth);
    text.setOblique(oblique);
    text.setWidthFactor(widthFactor);
    AcDbExtents extents;
    // If the extents cannot be read, the length stays 0. Then labels never conflict with each
    // other, and a well conflicts only when the label's point is inside its outline.
    double length = 0.0;
    if (text.getGeomExtents(extents) == Acad::eOk)
        length = extents.maxPoint().x - extents.minPoint().x;

    const auto planPoint = [this](double param)
    {
        AcGePoint3d point;
        m_polyline.getPointAtParam(param, point);
        return AcGePoint2d(point.x, point.y);
    };
    const double last = numVerts() - 1;
    // No increment in the loop header: removing entry k moves the next one into its place, which
    // must be tested too.
    for (int k = 0; k < params.length();)
    {
        const double param = params[k];
        bool conflict = false;
        // Parameters off the line skip the well test and stay in the list.
        if (param >= 0.0 && param <= last)
        {
            const AcGePoint2d at = planPoint(param);
            const int first = static_cast<int>(std::trunc(param));
            // Parameter 2.4 checks vertices 2 and 3. On the last vertex there is no next one, and
            // the numVerts() bound ends the loop.
            for (int index = first; index <= first + 1 && index < numVerts() && !conflict; ++index)
            {
                const VdDbVertex* object = vertex(index);
                if (object == nullptr || !object->isKindOf(VdDbVertex::kShaft))
                    continue;
                const auto* well = static_cast<const VdDbShaft*>(object);
                AcGePoint2d centre;
                getPointAt(index, centre);
                const double away = at.distanceTo(centre);
                // Radius of the well as drawn, including its line width. With scale 1, diameter
                // 1.5 and line width 0.5 it is 1.0, so a label of length 4 conflicts when its
                // point is less than 3.0 from the centre.
                const double outline = scale * (well->drawShaftDiameter() + m_shaftLineWidth) / 2.0;
                conflict = away - outline < length / 2.0 || away < length / 2.0;
            }
        }
        if (!conflict)
        {
            ++k;
            continue;
        }
        if (remove == 0)
            return 0;
        params.removeAt(k);
    }
    // The earlier label of a close pair wins. For length 5 and labels at distances 0, 3 and 6
    // along a straight run, the one at 3 goes and the one at 6 stays, since it is compared only
    // with labels that remain. A gap of exactly one length is accepted.
    for (int k = 0; k + 1 < params.length(); ++k)
    {
        const AcGePoint2d at = planPoint(params[k]);
        for (int m = k + 1; m < params.length();)
        {
            if (at.distanceTo(planPoint(params[m])) >= length)
            {
                ++m;
                continue;
            }
            if (remove == 0)
                return 0;
            params.removeAt(m);
        }
    }
    return 1;
}

// --- Breaks ---

int VdDbNet::addBreakOfNet(double start, double end)
{
    assertWriteEnabled();
    const double last = numVerts() - 1;
    // Both ends must have the same whole part: 1.2 to 1.8 is accepted, 1.2 to 2.2 is refused. A
    // break of zero length passes.
    if (start < 0.0 || start > last || end < 0.0 || end > last || start > end ||
        std::floor(start) != std::floor(end))
        return 0;
    // Starts and ends are parallel arrays, and entry i of both is one break. Append and remove in
    // both together.
    m_breakStarts.append(start);
    m_breakEnds.append(end);
    return 1;
}

int VdDbNet::getBreakOfNet(int index, double& start, double& end) const
{
    if (index < 0 || index >= m_breakStarts.length())
    {
        start = -1.0;
        end = -1.0;
        return 0;
    }
    start = m_breakStarts[index];
    end = m_breakEnds[index];
    return 1;
}

int VdDbNet::removeBreakOfNet(int index)
{
    // The index is checked before write access is asserted, so a bad index returns 0 even on an
    // object not open for write.
    if (index < 0 || index >= m_breakStarts.length())
        return 0;
    assertWriteEnabled();
    return deleteBreakOfNet(index);
}

// Does the removal for removeBreakOfNet without asserting write access itself, so a direct caller
// has to see to that.
int VdDbNet::deleteBreakOfNet(int index)
{
    if (index < 0 || index >= m_breakStarts.length())
        return 0;
    m_breakStarts.removeAt(index);
    m_breakEnds.removeAt(index);
    return 1;
}

// --- Drawing parameters and the geometry reset ---

void VdDbNet::copyDrawingParam(VdDbNet* source)
{
    // A missing or empty source leaves this line untouched, its labels included.
    if (source == nullptr || source->numVerts() == 0)
        return;
    assertWriteEnabled();
    m_pipeLineWidth = source->m_pipeLineWidth;
    m_nameTextHeight = source->m_nameTextHeight;
    m_vertexNumberTextHeight = source->m_vertexNumberTextHeight;
    m_drawShaftDiamDefault = source->m_drawShaftDiamDefault;
    m_numberShaftVisible = source->m_numberShaftVisible;
    m_viewNodeScheme = source->m_viewNodeScheme;
    m_approximateByArc = source->m_approximateByArc;
    m_typeCase = source->m_typeCase;
    m_drawChannelWidth = source->m_drawChannelWidth;
    m_drawCaseWidth = source->m_drawCaseWidth;
    m_useNetWidthInChannel = source->m_useNetWidthInChannel;
    m_useNetWidthInCase = source->m_useNetWidthInCase;
    m_drawChamberSizeDefaultA = source->m_drawChamberSizeDefaultA;
    m_drawChamberSizeDefaultB = source->m_drawChamberSizeDefaultB;

    // Segment j of the source is segment at[j] of this line when its start vertex is here.
    AcArray<int> at;
    // Vertices are matched by id, not by position, so the mapping holds when the two lines number
    // their vertices differently. The last source vertex starts no segment and is left out; -1
    // marks a vertex this line does not have.
    for (int j = 0; j + 1 < source->numVerts(); ++j)
    {
        const VdDbVertex* object = source->vertex(j);
        int mapped = -1;
        for (int i = 0; object != nullptr && i < numVerts() && mapped < 0; ++i)
            if (const VdDbVertex* mine = vertex(i); mine != nullptr && mine->id() == object->id())
                mapped = i;
        at.append(mapped);
    }
    // Gives -1 for a negative parameter, an unmatched segment, or a parameter on the source's last
    // vertex. A label at 3.0 on a source of four vertices is therefore dropped.
    const auto mappedSegment = [&at](double param)
    {
        const double whole = std::trunc(param);
        const int segment = static_cast<int>(whole);
        return whole >= 0.0 && segment < at.length() ? at[segment] : -1;
    };
    m_inscriptions.setLogicalLength(0);
    for (int k = 0; k < source->m_inscriptions.length(); ++k)
    {
        const double param = source->m_inscriptions[k];
        const int segment = mappedSegment(param);
        // The fraction is kept and only the segment changes: a label at 2.25 whose segment 2 is
        // segment 4 here lands at 4.25.
        if (segment >= 0)
            m_inscriptions.append(segment + (param - std::trunc(param)));
    }
    for (int k = 0; k < source->m_breakStarts.length(); ++k)
    {
        const double start = source->m_breakStarts[k];
        const int segment = mappedSegment(start);
        // Both ends are shifted by the whole part of the start, so 1.2 to 1.8 becomes 3.2 to 3.8
        // on segment 3. addBreakOfNet still checks the range and quietly skips a break that does
        // not fit.
        if (segment >= 0)
            addBreakOfNet(segment + start - std::trunc(start),
                          segment + source->m_breakEnds[k] - std::trunc(start));
    }
    for (int j = 0; j < source->numVerts(); ++j)
        if (VdDbVertex* object = source->vertex(j))
            if (VdDbVertex* mine = vertexById(object->id()))
                mine->copyDrawingParam(object);
    m_viewSrfSection = source->m_viewSrfSection;
    m_viewPrfPoints = source->m_viewPrfPoints;
}

// Empties the route and its labels and clears the connection flags, so the line can be built
// again. Widths and text heights keep their values, but m_approximateByArc goes back to 5.0.
void VdDbNet::resetGeometry()
{
    assertWriteEnabled();
    deleteStructures();
    m_polyline.reset(Adesk::kFalse, 0);
    m_startConnected = 0;
    m_endConnected = 0;
    m_inscriptions.setLogicalLength(0);
    m_direction = 1;
    m_partDrawing = 0;
    m_approximateByArc = 5.0;
    // subMoveGripPointsAt sets this to 0 on a grip move; the reset turns it back on.
    m_snapReady = 1;
    m_version = kCurrentVersion;
}

// The result is a flat list of vertex pairs: entries 2k and 2k + 1 are the first and last vertex
// of range k. subMoveGripPointsAt clears and refills it on each move, and ranges may repeat or
// overlap.
int VdDbNet::getActiveGripBounds(AcArray<int>& bounds) const
{
    bounds = m_activeGripBounds;
    return 1;
}

// --- Profile points ---

int VdDbNet::addPrfPoint(double first, double second, int list)
{
    // Keeps the list sorted by first, with one entry per value. Starting from 0, 10, 20: adding 10
    // replaces that entry's second value, 15 goes in at index 2, and 25 is appended.
    assertWriteEnabled();
    AcArray<PointPair>& points = prfList(list);
    const int count = points.length();
    for (int i = 0; i < count; ++i)
    {
        // This test has to precede the ordering test, or a value a hair below an existing one
        // would be inserted as a near duplicate.
        if (std::abs(points[i].first - first) < 1e-10)
        {
            points[i].second = second;
            return 1;
        }
        if (first < points[i].first)
        {
            points.insertAt(i, PointPair(first, second));
            return 1;
        }
    }
    points.append(PointPair(first, second));
    return 1;
}

int VdDbNet::removePrfPoint(int index, int list)
{
    assertWriteEnabled();
    AcArray<PointPair>& points = prfList(list);
    if (index < 0 || index >= points.length())
        return 0;
    points.removeAt(index);
    return 1;
}

// On a bad index the function returns 0 and leaves first and second unchanged.
int VdDbNet::getPrfPoint(int index, double& first, double& second, int list) const
{
    const AcArray<PointPair>& points = prfList(list);
    if (index < 0 || index >= points.length())
        return 0;
    first = points[index].first;
    second = points[index].second;
    return 1;
}

int VdDbNet::numberPrfPoints(int list) const
{
    return prfList(list).length();
}

void VdDbNet::resetPrfPoints()
{
    assertWriteEnabled();
    m_prfPoints1.setLogicalLength(0);
    m_prfPoints0.setLogicalLength(0);
}

// Points keep the order of the calls; there is no sorting or merging as in addPrfPoint.
void VdDbNet::addViewPrfPoint(double distance, double elevation)
{
    assertWriteEnabled();
    m_viewPrfPoints.append(PointPair(distance, elevation));
}

// Nothing reports a bad index: the outputs simply keep their old values, so set them beforehand if
// that matters.
void VdDbNet::getViewPrfPoint(int index, double& distance, double& elevation) const
{
    if (index < 0 || index >= m_viewPrfPoints.length())
        return;
    distance = m_viewPrfPoints[index].first;
    elevation = m_viewPrfPoints[index].second;
}

void VdDbNet::resetViewPrfPoints()
{
    assertWriteEnabled();
    m_viewPrfPoints.setLogicalLength(0);
}

void VdDbNet::getPrfSection(AcDbPolyline& section) const
{
    // The caller's polyline is emptied first, so its former vertices are lost. Only points, bulges
    // and closure are carried over.
    section.reset(Adesk::kFalse, 0);
    for (unsigned int i = 0; i < m_prfSection.numVerts(); ++i)
    {
        AcGePoint2d point;
        double bulge = 0.0;
        m_prfSection.getPointAt(i, point);
        m_prfSection.getBulgeAt(i, bulge);
        section.addVertexAt(i, point, bulge);
    }
    section.setClosed(m_prfSection.isClosed());
}
