// The utility line's plan drawing and the cut list it shares with the 3-D drawing: where the
// drawn line stops at structure outlines, opens for the name labels and for the stored breaks.
//
// Positions are parameters of the 3-D polyline of the whole line (get3dPolyline); a part of
// the line (between breaking structures) has a polyline of its own whose parameter 0 is the
// part's first position. Paper sizes are multiplied by the drawing's output scale times the
// line's linetype scale (the paper factor); widths are 0 while the host drags.

#include "VdDbNet.h"

#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"
#include "vdobFunctions.h"
#include "vdutCoordinates.h"
#include "vdutDatabase.h"
#include "vdutView.h"

#include "db/AcDb.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayout.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdDbNetDraw
{
constexpr double kTolerance = 1e-10;

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The plot rotation (quarter turns, 0 to 3) of the active layout while its block is a paper
// space layout; 0 in model space or without one.
int activeLayoutPlotRotation()
{
    AcDbDatabase* db = workingDatabase();
    if (db == nullptr)
        return 0;
    AcDbObjectId layoutId;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForRead);
        if (space.openStatus() != Acad::eOk || !space->isLayout())
            return 0;
        layoutId = space->getLayoutId();
    }
    AcDbObjectPointer<AcDbLayout> layout(layoutId, AcDb::kForRead);
    if (layout.openStatus() != Acad::eOk)
        return 0;
    return static_cast<int>(layout->plotRotation());
}

// The angle (degrees, 0 to 360) on screen of the plan direction at angle a: the direction is
// taken from world to display coordinates, and while plotting turned with the layout.
double screenAngleDegrees(double a, AcGiWorldDraw* draw)
{
    resbuf fromWorld;
    fromWorld.restype = RTSHORT;
    fromWorld.resval.rint = 0;
    resbuf toDisplay;
    toDisplay.restype = RTSHORT;
    toDisplay.resval.rint = 2;
    ads_point origin = {0.0, 0.0, 0.0};
    ads_point unit = {std::cos(a), std::sin(a), 0.0};
    ads_point shownOrigin = {0.0, 0.0, 0.0};
    ads_point shownUnit = {unit[0], unit[1], 0.0};
    acedTrans(origin, &fromWorld, &toDisplay, 0, shownOrigin);
    acedTrans(unit, &fromWorld, &toDisplay, 0, shownUnit);
    AcGeVector2d shown(shownUnit[0] - shownOrigin[0], shownUnit[1] - shownOrigin[1]);
    if (draw->context() != nullptr && draw->context()->isPlotGeneration())
    {
        switch (activeLayoutPlotRotation())
        {
        case 1:
            shown.rotateBy(std::numbers::pi / 2.0);
            break;
        case 2:
            shown.rotateBy(std::numbers::pi);
            break;
        case 3:
            shown.rotateBy(-std::numbers::pi / 2.0);
            break;
        default:
            break;
        }
    }
    double degrees = std::atan2(shown.y, shown.x) * 180.0 / std::numbers::pi;
    if (degrees < 0.0)
        degrees += 360.0;
    return degrees;
}

// True when the current UCS's Z axis points down in the world: texts then lie face down.
bool ucsLooksDown()
{
    AcGePoint3d origin(0.0, 0.0, 0.0);
    AcGePoint3d up(0.0, 0.0, 1.0);
    vdutTransToWcs(origin);
    vdutTransToWcs(up);
    return up.z - origin.z < 0.0;
}

// The text style of the labels: the named record of the working database unless it is
// missing or a shape file, else "Standard"; its obliquing angle and width factor.
struct LabelStyle
{
    AcDbObjectId id;
    double oblique = 0.0;
    double widthFactor = 1.0;
};

bool openStyle(const CString& name, LabelStyle& style)
{
    AcDbObjectId id;
    if (vddbGetTextStyleIdFromString(static_cast<const wchar_t*>(name), id) != Acad::eOk)
        return false;
    AcDbObjectPointer<AcDbTextStyleTableRecord> record(id, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk || record->isShapeFile())
        return false;
    style.id = id;
    style.oblique = record->obliquingAngle();
    style.widthFactor = record->xScale();
    return true;
}

LabelStyle labelStyleOf(const CString& name)
{
    LabelStyle style;
    if (!openStyle(name, style))
        openStyle(CString(L"Standard"), style);
    return style;
}

// The polyline parameter at a distance along it, the distance clamped to the polyline.
double paramAtDistance(const VdDb3dPolyline& line, double distance)
{
    double end = 0.0;
    double length = 0.0;
    line.getEndParam(end);
    line.getDistAtParam(end, length);
    if (distance <= 0.0)
        return 0.0;
    if (distance >= length)
        return end;
    double param = 0.0;
    if (line.getParamAtDist(distance, param) != Acad::eOk)
        return distance < length / 2.0 ? 0.0 : end;
    return param;
}

// The parameter of a plan point that lies on the polyline (its closest point when the point
// is a little off).
bool paramOfPoint(const VdDb3dPolyline& line, const AcGePoint2d& point, double& param)
{
    const AcGePoint3d at(point.x, point.y, 0.0);
    if (line.getParamAtPoint(at, param) == Acad::eOk)
        return true;
    AcGePoint3d closest;
    if (line.getClosestPointTo(at, closest, Adesk::kFalse) != Acad::eOk)
        return false;
    closest.z = 0.0;
    return line.getParamAtPoint(closest, param) == Acad::eOk;
}
} // namespace vdDbNetDraw

void VdDbNet::pieceOf(const VdDb3dPolyline& part, double from, double to, AcGePoint2dArray& points,
                      AcGeDoubleArray& bulges, AcGeDoubleArray& params) const
{
    using vdDbNetDraw::kTolerance;
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    params.setLogicalLength(0);
    const auto planAt = [&part](double t)
    {
        AcGePoint3d p;
        part.getPointAtParam(t, p);
        return AcGePoint2d(p.x, p.y);
    };
    // The bulge of the stretch [a, b] of the part's segment k: an arc keeps the share of its
    // sweep (the parameter runs linearly with the angle on an arc).
    const auto bulgeOf = [&part](int k, double a, double b)
    {
        double bulge = 0.0;
        part.getBulgeAt(k, bulge);
        const double share = b - a;
        if (std::abs(bulge) <= kTolerance || 1.0 - share <= kTolerance)
            return bulge;
        if (share <= kTolerance)
            return 0.0;
        return std::tan(std::atan(bulge) * share);
    };
    double t = from;
    while (true)
    {
        const int k = static_cast<int>(std::floor(t + kTolerance));
        const double segmentEnd = std::min(static_cast<double>(k + 1), to);
        points.append(planAt(t));
        params.append(t);
        if (segmentEnd >= to - kTolerance)
        {
            bulges.append(bulgeOf(k, t - k, to - k));
            break;
        }
        bulges.append(bulgeOf(k, t - k, segmentEnd - k));
        t = segmentEnd;
    }
    points.append(planAt(to));
    params.append(to);
    bulges.append(0.0);
}

int VdDbNet::partAt(const std::vector<DrawPart>& parts, double position)
{
    // The last part that starts at or before the position.
    const auto after = std::upper_bound(parts.begin(), parts.end(), position + vdDbNetDraw::kTolerance,
                                        [](double p, const DrawPart& part) { return p < part.first; });
    return after == parts.begin() ? -1 : static_cast<int>(after - parts.begin()) - 1;
}

void VdDbNet::makeCuts(AcGiWorldDraw* draw, const VdDb3dPolyline& line, const AcArray<int>& vertexMap,
                       const AcArray<int>& segmentMap, const std::vector<DrawPart>& parts, bool plan,
                       AcArray<DrawCut>& cuts)
{
    using namespace vdDbNetDraw;
    cuts.setLogicalLength(0);
    const auto addCut = [&cuts](double position, int atStructure)
    {
        DrawCut cut;
        cut.position = position;
        cut.atStructure = atStructure;
        cuts.append(cut);
    };
    bool startCut = false;
    bool endCut = false;
    const int count = numVerts();

    // Structure outlines, part by part.
    for (const DrawPart& drawPart : parts)
    {
        const VdDb3dPolyline& part = *drawPart.line;
        const int first = drawPart.first;
        if (part.numVerts() < 2)
            continue;
        const int partVerts = part.numVerts();
        const auto crossing = [&](int vertexIndex, int segment, bool atStart, double& param)
        {
            VdDbVertex* object = vertex(vertexIndex);
            if (object == nullptr)
                return false;
            AcGePoint3d a;
            AcGePoint3d b;
            double bulge = 0.0;
            part.getPointAt(segment, a);
            part.getPointAt(segment + 1, b);
            part.getBulgeAt(segment, bulge);
            AcGePoint2dArray points;
            if (object->getIntersectPoint(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y), bulge, points) == 0 ||
                points.length() == 0)
                return false;
            AcGePoint2d chosen = points[0];
            if (plan)
            {
                // The crossing farthest from the structure's own position.
                const AcGePoint2d centre = object->coordinate2d();
                for (int i = 1; i < points.length(); ++i)
                    if (points[i].distanceTo(centre) > chosen.distanceTo(centre))
                        chosen = points[i];
            }
            else if (atStart)
                chosen = points.last();
            return paramOfPoint(part, chosen, param);
        };

        // First vertex of the part.
        const int firstVertex = drawPart.firstVertex;
        double param = 0.0;
        if (crossing(firstVertex, 0, true, param))
        {
            addCut(first + param, 1);
            if (firstVertex == 0)
                startCut = true;
        }
        else if (plan && firstVertex != 0 && vertex(firstVertex) != nullptr &&
                 vertex(firstVertex)->isBreakEntity() != 0)
            addCut(first, 1);

        // Last vertex of the part.
        const int lastVertex = drawPart.lastVertex;
        if (crossing(lastVertex, partVerts - 2, false, param))
        {
            addCut(first + param, 1);
            if (lastVertex == count - 1)
                endCut = true;
        }
        else if (plan && vertex(lastVertex) != nullptr && vertex(lastVertex)->isBreakEntity() != 0 &&
                 lastVertex != count - 1)
            // A breaking structure whose outline the pipe does not cross: the part ends at it.
            addCut(first + (partVerts - 1), 1);
    }
    if (!startCut)
        addCut(0.0, 1);
    if (!endCut)
        addCut(line.numVerts() - 1, 1);

    // Name labels: measured in the line's text style, each opens a gap of its length.
    // Labels too close together are thinned on a copy: drawing changes nothing stored.
    AcGeDoubleArray labels = m_inscriptions;
    testInscription(labels, 1);
    if (labels.length() > 0 && !m_typeNet.IsEmpty())
    {
        const LabelStyle style = labelStyleOf(m_textStyle);
        AcDbDatabase* db = workingDatabase();
        const double paper = vdobGetOutputScale(db) * linetypeScale();
        AcDbText measure;
        measure.setTextString(static_cast<const wchar_t*>(m_typeNet));
        measure.setTextStyle(style.id);
        measure.setHeight(paper * m_nameTextHeight + m_pipeLineWidth);
        measure.setOblique(style.oblique);
        measure.setWidthFactor(style.widthFactor);
        double labelLength = 0.3;
        AcDbExtents extents;
        if (measure.getGeomExtents(extents) == Acad::eOk)
            labelLength += extents.maxPoint().x - extents.minPoint().x;
        const bool faceDown = ucsLooksDown();
        const AcGeVector3d normal = faceDown ? AcGeVector3d(0.0, 0.0, -1.0) : AcGeVector3d::kZAxis;

        for (int k = 0; k < labels.length(); ++k)
        {
            const double global = labels[k];
            if (!plan && std::trunc(global) > count - 1)
                continue;
            const double position = convertParamToLocal(global, line, vertexMap, segmentMap);
            const int p = partAt(parts, position);
            if (position < 0.0 || p < 0 || ceil(position) > parts[p].last || parts[p].line->numVerts() < 2)
                continue;
            {
                const VdDb3dPolyline& part = *parts[p].line;
                const int first = parts[p].first;
                const double t = position - first;
                AcGePoint3d at;
                double distance = 0.0;
                part.getPointAtParam(t, at);
                part.getDistAtParam(t, distance);
                double angle = 0.0;
                if (plan)
                {
                    AcGeVector3d derivative;
                    part.getFirstDeriv(t, derivative);
                    if (part.segType(static_cast<int>(std::floor(t))) == VdDb3dPolyline::kArc)
                        derivative = -derivative;
                    angle = std::atan2(derivative.y, derivative.x);
                    const double shown = screenAngleDegrees(angle, draw);
                    if (shown > 94.0 && shown < 274.0)
                        angle -= std::numbers::pi;
                }
                else
                {
                    // The chord of the line's segment, or on an arc the direction across its
                    // radius at the label.
                    const int segment = std::clamp(static_cast<int>(std::floor(global)), 0, count - 2);
                    AcGePoint2d a;
                    AcGePoint2d b;
                    getPointAt(segment, a);
                    getPointAt(segment + 1, b);
                    AcGeVector2d direction = b - a;
                    if (std::abs(bulgeAt(segment)) > kTolerance)
                    {
                        AcGeCircArc2d arc;
                        if (m_polyline.getArcSegAt(static_cast<unsigned int>(segment), arc) == Acad::eOk)
                        {
                            const AcGeVector2d radius = AcGePoint2d(at.x, at.y) - arc.center();
                            direction = AcGeVector2d(radius.y, -radius.x);
                        }
                    }
                    angle = std::atan2(direction.y, direction.x);
                    const double shown = vdutWcsAngle2Ucs(angle);
                    if (shown > 88.0 && shown < 268.0)
                        angle -= std::numbers::pi;
                }
                if (faceDown)
                    angle = std::numbers::pi - angle;

                addCut(first + paramAtDistance(part, distance - labelLength / 2.0), 0);
                addCut(first + paramAtDistance(part, distance + labelLength / 2.0), 0);

                AcDbText label;
                label.setTextString(static_cast<const wchar_t*>(m_typeNet));
                label.setTextStyle(style.id);
                label.setHeight(m_nameTextHeight);
                label.setNormal(normal);
                label.setOblique(0.0);
                label.setWidthFactor(style.widthFactor);
                label.setRotation(angle);
                label.setColor(color());
                label.setHorizontalMode(AcDb::kTextMid);
                label.setVerticalMode(AcDb::kTextVertMid);
                label.setPosition(at);
                label.setAlignmentPoint(at);
                label.adjustAlignment(db);
                label.setLayer(layerId());
                draw->geometry().draw(&label);
            }
        }
    }

    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const DrawCut& a, const DrawCut& b) { return a.position < b.position; });

    // Breaks: a break opens a gap where both its ends lie inside one drawn piece; a break in
    // a gap, across two pieces, or with its start after its end draws nothing.
    for (int i = 0; i < m_breakStarts.length() && i < m_breakEnds.length(); ++i)
    {
        const double s = convertParamToLocal(m_breakStarts[i], line, vertexMap, segmentMap);
        const double e = convertParamToLocal(m_breakEnds[i], line, vertexMap, segmentMap);
        if (s < 0.0 || e < 0.0 || s > e)
            continue;
        for (int k = 0; k + 1 < cuts.length(); k += 2)
            if (cuts[k].position < s && e < cuts[k + 1].position)
            {
                DrawCut start;
                start.position = s;
                start.atStructure = 0;
                DrawCut end = start;
                end.position = e;
                cuts.insertAt(k + 1, end);
                cuts.insertAt(k + 1, start);
                break;
            }
    }
}

int VdDbNet::cutPiece(const std::vector<DrawPart>& parts, const AcArray<DrawCut>& cuts, int j, double& t0,
                      double& t1, AcGePoint2dArray& points, AcGeDoubleArray& bulges, AcGeDoubleArray& params) const
{
    using vdDbNetDraw::kTolerance;
    const double from = cuts[j].position;
    const double to = cuts[j + 1].position;
    if (to - from <= kTolerance)
        return -1;
    const int partIndex = partAt(parts, from);
    if (partIndex < 0)
        return -1;
    const VdDb3dPolyline& part = *parts[partIndex].line;
    const int first = parts[partIndex].first;
    t0 = std::max(from - first, 0.0);
    t1 = std::min(to - first, static_cast<double>(part.numVerts() - 1));
    pieceOf(part, t0, t1, points, bulges, params);
    return partIndex;
}

void VdDbNet::drawingCuts(AcGiWorldDraw* draw, bool plan, std::vector<DrawPart>& parts, AcArray<DrawCut>& cuts)
{
    VdDb3dPolyline line(1.0, 0.0);
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    get3dPolyline(line, &vertexMap, &segmentMap);
    buildParts(vertexMap, parts);
    makeCuts(draw, line, vertexMap, segmentMap, parts, plan, cuts);
}

int VdDbNet::draw2d(AcGiWorldDraw* draw)
{
    using namespace vdDbNetDraw;
    assertReadEnabled();
    if (draw == nullptr)
        return 1;
    const bool dragging = draw->isDragging();
    if (dragging)
        m_snapReady = 0;
    m_is2dMode = 1;
    const int count = numVerts();
    if (count == 1 && vertex(0) != nullptr)
        vertex(0)->draw2d(draw);
    if (count < 2)
    {
        m_snapReady = 1;
        return 1;
    }

    std::vector<DrawPart> parts;
    AcArray<DrawCut> cuts;
    drawingCuts(draw, true, parts, cuts);

    AcDbDatabase* db = workingDatabase();
    const double paper = vdobGetOutputScale(db) * linetypeScale();
    const double width = dragging ? 0.0 : paper * m_pipeLineWidth;
    const double spacing = paper * m_pipeLineWidth;
    const int records = numSegments();
    for (int j = 0; j + 1 < cuts.length(); j += 2)
    {
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        AcGeDoubleArray params;
        double t0 = 0.0;
        double t1 = 0.0;
        const int partIndex = cutPiece(parts, cuts, j, t0, t1, points, bulges, params);
        if (partIndex < 0)
            continue;
        const int firstRecord = parts[partIndex].firstVertex + static_cast<int>(std::floor(t0 + kTolerance));
        for (int i = 0; i + 1 < points.length(); ++i)
        {
            if (points[i].distanceTo(points[i + 1]) <= kTolerance)
                continue;
            AcDbPolyline segment;
            segment.addVertexAt(0, points[i], bulges[i]);
            segment.addVertexAt(1, points[i + 1], 0.0);
            segment.setConstantWidth(width);
            segment.setColorIndex(colorIndex());
            segment.setNormal(AcGeVector3d::kZAxis);
            segment.setLinetype(linetypeId());
            segment.setLayer(layerId());
            // Beyond the records (a piece running past the last one) a single line.
            int pipes = 1;
            if (const VdDbSegmentInfo* record = segmentInfo(std::min(firstRecord + i, records - 1)))
                pipes = std::max(record->pipeCount(), record->cableCount());
            if (pipes > 1 && m_drawMultiPipe != 0)
            {
                // Odd counts: the axis and pairs at 2, 4, ... widths; even counts: pairs at
                // 1, 3, ... widths; neighbours are two widths apart.
                for (int m = (pipes % 2 == 1 ? 0 : 1); m <= pipes - 1; m += 2)
                {
                    if (m == 0)
                    {
                        draw->geometry().draw(&segment);
                        continue;
                    }
                    for (const double side : {1.0, -1.0})
                    {
                        AcDbVoidPtrArray offsets;
                        if (segment.getOffsetCurves(side * m * spacing, offsets) != Acad::eOk)
                            continue;
                        for (int c = 0; c < offsets.length(); ++c)
                        {
                            auto* offset = static_cast<AcDbEntity*>(offsets[c]);
                            if (c == 0 && offset != nullptr)
                                draw->geometry().draw(offset);
                            delete offset;
                        }
                    }
                }
            }
            else
                draw->geometry().draw(&segment);
        }
    }

    for (int i = 0; i < count; ++i)
        if (VdDbVertex* object = vertex(i))
            object->draw2d(draw);
    for (int i = 0; i < records; ++i)
        if (const VdDbSegmentInfo* record = segmentInfo(i))
            for (int c = 0; c < record->numberCases(); ++c)
                if (const VdDbCase* casing = record->getCase(c))
                    casing->draw2d(draw);
    if (m_stationDrawingStatus != 0)
        createInscriprionStations(draw);
    for (int i = 0; i < records; ++i)
    {
        VdDbSegmentInfo* record = segmentInfo(i);
        if (record != nullptr && record->isInChannel() != 0 && record->getChannel() != nullptr)
            record->getChannel()->draw2d(draw);
    }
    m_snapReady = 1;
    return 1;
}

Adesk::Boolean VdDbNet::subWorldDraw(AcGiWorldDraw* draw)
{
    assertReadEnabled();
    if (draw == nullptr)
        return Adesk::kTrue;
    if (m_partDrawing != 0 && draw->isDragging())
    {
        // While a grip drag runs only the stretches next to the moved grips are drawn.
        for (int k = 0; k + 1 < m_activeGripBounds.length(); k += 2)
        {
            VdDbNet* part = getPartOfNetDrawing(m_activeGripBounds[k], m_activeGripBounds[k + 1]);
            if (part == nullptr)
                continue;
            part->setPropertiesFrom(this);
            part->worldDraw(draw);
            delete part;
        }
    }
    else
    {
        switch (draw->regenType())
        {
        case kAcGiStandardDisplay:
        case kAcGiForExplode:
        case kAcGiSaveWorldDrawForProxy:
            if (isView2d() != 0 && vdutIsPlanView(draw) != 0)
                draw2d(draw);
            else
                draw3d(draw);
            break;
        case kAcGiHideOrShadeCommand:
        case kAcGiRenderCommand:
            draw3d(draw);
            break;
        default:
            break;
        }
    }
    m_partDrawing = 0;
    return Adesk::kTrue;
}
