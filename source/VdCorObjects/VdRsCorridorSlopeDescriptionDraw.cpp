// Slope edge lines and slope hatching of a corridor slope description. Each edge is traced
// through the design sections of the covered intervals (and imaginary sections at the implicit
// stations of the intervals that ask for them): one coded point per section, strung into 3-D
// lines. drawSlope then adds plain entities to model space of the corridor data's drawing: the
// edge lines as 3-D polylines and, across the slope, strokes from the higher edge toward the
// lower one, long and short in turn, every 1.5 drawing units times the output scale along the
// alignment. Every entity it adds carries the extended data (1001 "VDCR_SLOPE") (1005 handle of
// the corridor data) (1000 description name), so that a later run with the style's clearLayer
// erases what this description drew before and nothing else on the layer.

#include "VdRsCorridorSlopeDescription.h"

#include "VdCr.h"
#include "VdCrDatabaseReactor.h"
#include "VdCrStyleManager.h"
#include "VdCrUtilities.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorIntervalSampleData.h"
#include "VdRsCorridorPoint.h"
#include "vdcrCoveredIntervals.h"
#include "vdcrFunctions.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "vdstRoundFunctions.h"

#include "db/AcDb.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace vdRsCorridorSlopeDescriptionDraw
{
using Line = AcArray<AcGePoint3d>;
using Lines = AcArray<Line*>;

// The application of the mark every drawn entity carries.
constexpr const ACHAR* kMarkApp = L"VDCR_SLOPE";
// Stroke stations per edge line at most: an output scale near 0 makes the spacing tiny, and
// such a line gets no strokes rather than an endless run.
constexpr double kMaxStrokeStations = 1e6;
// Plan stations and points the plan cannot give are -1e20.
constexpr double kUndefined = -1e19;

struct OwnedLines
{
    Lines lines;
    ~OwnedLines()
    {
        for (Line* line : lines)
            delete line;
    }
};

// A layer name the drawing can take and that is not the layer every drawing has: "0" is
// never the slope's own, so nothing is drawn there.
bool isSlopeLayerName(const CString& name)
{
    return !name.IsEmpty() && name.Compare(L"0") != 0 && acdbSNValid(name, 0) == RTNORM;
}

// A new layer of the name with colour 7 and the default line weight; null when it cannot be
// added.
AcDbObjectId addLayer(AcDbDatabase* db, const CString& name)
{
    const AcDbObjectId id = VdCrUtilities::getLayerId(name, 1, db);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
    if (layer.openStatus() == Acad::eOk)
    {
        AcCmColor color;
        color.setColorIndex(7);
        layer->setColor(color);
        layer->setLineWeight(AcDb::kLnWtByLwDefault);
    }
    return id;
}

// The mark's application in the drawing's application table (added when missing).
bool registerMarkApp(AcDbDatabase* db)
{
    AcDbRegAppTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    bool registered = table->has(kMarkApp);
    if (!registered && table->upgradeOpen() == Acad::eOk)
    {
        auto* app = new AcDbRegAppTableRecord;
        AcDbObjectId id;
        if (app->setName(kMarkApp) == Acad::eOk && table->add(id, app) == Acad::eOk)
        {
            app->close();
            registered = true;
        }
        else
            delete app;
    }
    table->close();
    return registered;
}

// Whether the entity carries the mark of this corridor data and description.
bool hasMark(const AcDbEntity& entity, const CString& handle, const CString& name)
{
    resbuf* data = entity.xData(kMarkApp);
    if (data == nullptr)
        return false;
    const resbuf* handleItem = data->rbnext;
    const resbuf* nameItem = handleItem != nullptr ? handleItem->rbnext : nullptr;
    const bool same = nameItem != nullptr && handleItem->restype == AcDb::kDxfXdHandle &&
                      nameItem->restype == AcDb::kDxfXdAsciiString && handleItem->resval.rstring != nullptr &&
                      nameItem->resval.rstring != nullptr && handle.Compare(handleItem->resval.rstring) == 0 &&
                      name.Compare(nameItem->resval.rstring) == 0;
    acutRelRb(data);
    return same;
}

// Erases the entities of model space on the layer that carry the mark.
void eraseMarked(AcDbDatabase* db, const AcDbObjectId& layerId, const CString& handle, const CString& name)
{
    AcDbObjectIdArray marked;
    {
        AcDbBlockTable* table = nullptr;
        if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
            return;
        AcDbBlockTableRecord* space = nullptr;
        const Acad::ErrorStatus opened = table->getAt(L"*Model_Space", space, AcDb::kForRead);
        table->close();
        if (opened != Acad::eOk)
            return;
        AcDbBlockTableRecordIterator* it = nullptr;
        if (space->newIterator(it) == Acad::eOk && it != nullptr)
        {
            for (; !it->done(); it->step())
            {
                AcDbObjectId id;
                if (it->getEntityId(id) != Acad::eOk)
                    continue;
                AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
                if (entity.openStatus() == Acad::eOk && entity->layerId() == layerId &&
                    hasMark(*entity, handle, name))
                    marked.append(id);
            }
        }
        delete it;
        space->close();
    }
    for (const AcDbObjectId& id : marked)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk)
            entity->erase();
    }
}

// The layer, the component's linetype, line weight and colour (when there is a component) and
// the mark; then the entity goes to model space of the drawing. 1 when it got there.
int appendStyled(AcDbEntity* entity, AcDbDatabase* db, const AcDbObjectId& layerId,
                 const VdRsDisplayStyle* component, const resbuf* mark)
{
    entity->setLayer(layerId);
    if (component != nullptr)
    {
        if (!component->linetypeId().isNull())
            entity->setLinetype(component->linetypeId());
        entity->setLineWeight(component->lineWeight());
        entity->setColor(component->color());
    }
    entity->setXData(mark);
    return VdCrDatabaseReactor::appendToModelSpace(entity, db).isNull() ? 0 : 1;
}

// The crossing of the unbounded cross line with the line's segments (plan only) nearest to p,
// the earlier segment on equal distances: its point, distance and elevation (linear along the
// segment). False when there is none.
bool nearestCrossing(const AcGeLine2d& cross, const AcGePoint2d& p, const Line& line, AcGePoint2d& at,
                     double& distance, double& z)
{
    bool found = false;
    for (int i = 0; i + 1 < line.length(); ++i)
    {
        const AcGePoint2d a(line[i].x, line[i].y);
        const AcGePoint2d b(line[i + 1].x, line[i + 1].y);
        if (a.isEqualTo(b))
            continue;
        const AcGeLineSeg2d segment(a, b);
        AcGePoint2d meet;
        if (!cross.intersectWith(segment, meet))
            continue;
        const double d = p.distanceTo(meet);
        if (found && d >= distance)
            continue;
        // The parameter along the segment, 0 at its first point, 1 at its second.
        const AcGeVector2d along = b - a;
        const double t = std::clamp((meet - a).dotProduct(along) / along.lengthSqrd(), 0.0, 1.0);
        at = meet;
        distance = d;
        z = line[i].z + (line[i + 1].z - line[i].z) * t;
        found = true;
    }
    return found;
}

bool nearestCrossing(const AcGeLine2d& cross, const AcGePoint2d& p, const Lines& lines, AcGePoint2d& at,
                     double& distance, double& z)
{
    bool found = false;
    for (const Line* line : lines)
    {
        AcGePoint2d meet;
        double d = 0.0;
        double elevation = 0.0;
        if (nearestCrossing(cross, p, *line, meet, d, elevation) && (!found || d < distance))
        {
            at = meet;
            distance = d;
            z = elevation;
            found = true;
        }
    }
    return found;
}

// The fraction of the way from the higher crossing to the lower one at which a stroke ends:
// the percent for length type 1; else the length (drawing units, in plan) over the plan
// distance between them. False when the crossings coincide in plan for a length.
bool strokeFraction(VdCr::SlopeLinesLengthType type, double percent, double length, double planDistance,
                    double& fraction)
{
    if (type == VdCr::kSlopeLinesPercent)
        fraction = percent;
    else if (planDistance > 0.0)
        fraction = length / planDistance;
    else
        return false;
    return true;
}

// The element at the position of the list; null outside it. Positions are taken wide, as a
// stored point number may be any 32-bit value.
VdRsCorridorPoint* at(const AcArray<VdRsCorridorPoint*>& list, long long index)
{
    return index >= 0 && index < list.length() ? list[static_cast<int>(index)] : nullptr;
}
} // namespace vdRsCorridorSlopeDescriptionDraw

VdRsCorridorPoint* VdRsCorridorSlopeDescription::getPointForSlopeFromOneSection(
    const AcArray<VdRsCorridorPoint*>& left, const AcArray<VdRsCorridorPoint*>& right, int isMin) const
{
    using vdRsCorridorSlopeDescriptionDraw::at;
    assertReadEnabled();
    const int side = isMin ? m_slopeDirectionTypeMin : m_slopeDirectionTypeMax;
    const int order = isMin ? m_slopeCalculateDirectionMin : m_slopeCalculateDirectionMax;
    const long long b = isMin ? m_slopeLineNumberMin : m_slopeLineNumberMax;
    const long long nL = left.length();
    const long long nR = right.length();
    switch (side)
    {
    case kDirectionLeft:
        if (order == 0 || order == 3)
            return at(left, nL - 1 - b); // from the alignment outward
        if (order == 1 || order == 2)
            return at(left, b); // from the outer left end inward
        return nullptr;
    case kDirectionRight:
        if (order == 0 || order == 2)
            return at(right, nR - 1 - b);
        if (order == 1 || order == 3)
            return at(right, b);
        return nullptr;
    case kDirectionBoth:
        if (order == 2)
            return b < nL ? at(left, b) : at(right, b - nL);
        if (order == 3)
            return b < nR ? at(right, nR - 1 - b) : at(left, b - nR);
        return nullptr;
    default:
        return nullptr;
    }
}

int VdRsCorridorSlopeDescription::isInterpolated(double station) const
{
    assertReadEnabled();
    if (m_corridorData == nullptr)
        return 0;
    const VdDbCorridorData& data = *m_corridorData;
    for (int number : m_intervalNumbers)
    {
        const VdRsCorridorInterval* interval = data.intervalByNumber(static_cast<unsigned long>(number));
        if (interval != nullptr && interval->intervalSampleData().interpolate() != 0 &&
            interval->stationStart() <= station && station <= interval->stationEnd())
            return 1;
    }
    return 0;
}

// The walk over the design sections D (in sample-line order) with the implicit stations S and
// the interval ends E. prev is the last real section (v its station). A station of S before
// the current section's gets an imaginary section, a copy of prev (of the current section once
// an interval end has been passed), recomputed there; the stations left after the last section
// get copies of the last one (the tail).
void VdRsCorridorSlopeDescription::createCharacteristicLinesForSlope(AcArray<AcArray<AcGePoint3d>*>& lines,
                                                                     int isMin, double* maxAbsOffset) const
{
    assertReadEnabled();
    if (maxAbsOffset != nullptr)
        *maxAbsOffset = 0.0;
    lines.removeAll();
    if (m_corridorData == nullptr)
        return;
    VdCrCoveredWalk walk = vdcrCoveredWalkInputs(m_corridorData, m_intervalNumbers, m_useImplicitStations);
    const AcDbObjectIdArray& sections = walk.sections;
    AcArray<double>& implicit = walk.implicitStations;
    AcArray<double>& ends = walk.intervalEnds;
    if (sections.length() < 2)
        return;
    const AcArray<CString>& codes = isMin ? m_slopeCodesMin : m_slopeCodesMax;
    const double tolerance = AcGeContext::gTol.equalPoint();

    bool continuing = false;
    double maxOffset = 0.0;
    // The point step: the edge's point of the section, through the frame.
    auto takePoint = [&](const VdDbRedSection& section, const AcGeMatrix3d& frame) {
        AcArray<VdRsCorridorPoint*> left;
        AcArray<VdRsCorridorPoint*> right;
        section.getSortedPointsByPointCodes(codes, left, right);
        if (m_directionType == kDirectionLeft)
        {
            while (!right.isEmpty() && right[0]->offset() == 0.0)
            {
                left.insertAt(0, right[0]);
                right.removeAt(0);
            }
            right.removeAll();
        }
        else if (m_directionType == kDirectionRight)
            left.removeAll();
        const VdRsCorridorPoint* point = getPointForSlopeFromOneSection(left, right, isMin);
        if (point == nullptr)
        {
            continuing = false;
            return;
        }
        AcGePoint3d position = point->asPoint3d();
        maxOffset = std::max(maxOffset, std::fabs(position.x));
        position.transformBy(frame);
        if (!continuing || lines.isEmpty())
            lines.append(new AcArray<AcGePoint3d>);
        lines.last()->append(position);
        continuing = true;
    };
    // The stations of S up to the station are not visited.
    auto dropUpTo = [&implicit](double station) {
        while (!implicit.isEmpty() && implicit[0] <= station)
            implicit.removeAt(0);
    };

    AcDbObjectId previous;
    double previousStation = 0.0;
    AcDbObjectId alignmentId;
    bool tail = false;
    bool endPassed = false;
    const int last = sections.length() - 1;
    int t = 0;
    // The last real section handled as itself. When the sections after it cannot be taken, it
    // is taken again for the stations left after it, as the last section would be: sections
    // passed over at the end of the list do not lose those stations.
    int lastTaken = -1;
    const auto passOver = [&] {
        ++t;
        if (t > last && !tail && lastTaken >= 0 && !implicit.isEmpty())
        {
            t = lastTaken;
            tail = true;
        }
    };
    while (t <= last)
    {
        AcDbObjectPointer<VdDbRedSection> real(sections[t], AcDb::kForRead);
        if (real.openStatus() != Acad::eOk)
        {
            passOver();
            continue;
        }
        double station = 0.0;
        {
            // A section whose sample line does not open has no station: it is passed over.
            AcDbObjectPointer<VdDbSampleLine> line(real->sampleLineId(), AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
            {
                passOver();
                continue;
            }
            station = line->station();
            alignmentId = line->alignmentId();
        }
        if (!implicit.isEmpty() && std::fabs(implicit[0] - station) < tolerance)
            implicit.removeAt(0); // the real section stands there
        if (tail)
        {
            if (implicit.isEmpty())
                break;
            station = implicit.last() + 1.0;
        }
        if (!implicit.isEmpty() && !ends.isEmpty() && implicit[0] > ends[0] && station > ends[0])
        {
            // The implicit stations left belong to a later interval and so does this section:
            // the interval end is behind, and the imaginary sections up to this section copy it
            // rather than a section of the interval before. The section itself is examined
            // again, so that its point is kept (and, when it is the last, the stations after
            // it still get theirs). A section at or before that end is its interval's last and
            // is handled as such.
            endPassed = true;
            ends.removeAt(0);
            continue;
        }
        if (previous.isNull())
        {
            previous = sections[t];
            previousStation = station;
        }
        if (implicit.isEmpty() || station <= implicit[0])
        {
            endPassed = false;
            AcGeMatrix3d frame;
            if (real->getTransformMatrix(frame) != 0)
                takePoint(*real.object(), frame);
            real.close();
            previous = sections[t];
            previousStation = station;
            lastTaken = t;
            if (t == last && !implicit.isEmpty())
                tail = true; // the last section again, for the stations after it
            else
                ++t;
            continue;
        }

        // An implicit station lies before this section.
        AcDbObjectPointer<VdDbRedSection> opened;
        VdDbRedSection* prior = real.object();
        if (previous != sections[t])
        {
            if (opened.open(previous, AcDb::kForRead) != Acad::eOk)
            {
                dropUpTo(station);
                previous = sections[t];
                previousStation = station;
                continue;
            }
            prior = opened.object();
        }
        if (prior->appliedAssembly().isModeCalculated() == 0)
        {
            dropUpTo(station);
            continue;
        }
        const double imaginaryStation = implicit[0];
        implicit.removeAt(0);
        auto imaginary = std::make_unique<VdDbRedSection>(endPassed ? *real.object() : *prior);
        if (isInterpolated(imaginaryStation) != 0)
        {
            const double span = station - previousStation;
            const double fraction = span > 0.0 ? (imaginaryStation - previousStation) / span : 0.0;
            VdCrUtilities::interpolateRedSectionParasms(imaginary.get(), prior, real.object(), fraction);
        }
        const AcDbObjectId profileId = prior->profileId();
        const AcDbObjectId fromLine = prior->sampleLineId();
        const AcDbObjectId toLine = real->sampleLineId();
        opened.close();
        real.close();
        // A section that cannot be computed there, or whose frame the alignment cannot place,
        // is passed over.
        AcGeMatrix3d frame;
        if (VdCrUtilities::calculateImaginaryRedSection(imaginary.get(), profileId, fromLine, toLine,
                                                        imaginaryStation) != 0 &&
            VdCrUtilities::getTransformMatrix(frame, alignmentId, imaginaryStation, imaginary->originPoint()) != 0)
            takePoint(*imaginary, frame);
    }
    if (maxAbsOffset != nullptr)
        *maxAbsOffset = maxOffset;
}

void VdRsCorridorSlopeDescription::drawSlope() const
{
    using namespace vdRsCorridorSlopeDescriptionDraw;
    assertReadEnabled();
    if (m_corridorData == nullptr)
        return;
    AcDbDatabase* db = m_corridorData->database();
    if (db == nullptr)
        db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return;

    AcDbObjectPointer<VdDbAlignment> alignment(m_corridorData->alignmentId(), AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return;
    // The description's style, else the standard slope style; without either nothing is drawn.
    AcDbObjectPointer<VdDbCorridorSlopeStyle> style(m_styleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk &&
        style.open(vdcrStyleManager()->styleStandard(VdCr::kStyleSlope, db), AcDb::kForRead) != Acad::eOk)
        return;

    const CString layerName = m_name + style->layerNamePrefix();
    if (!isSlopeLayerName(layerName) || !registerMarkApp(db))
        return;
    ACHAR handleText[32] = {};
    m_corridorData->objectId().handle().getIntoAsciiBuffer(handleText, 32);
    const CString handle(handleText);
    AcDbObjectId layerId = VdCrUtilities::getLayerId(layerName, 0, db);
    if (layerId.isNull())
        layerId = addLayer(db, layerName);
    else if (style->clearLayer() != 0)
        eraseMarked(db, layerId, handle, m_name);
    if (layerId.isNull())
        return;
    resbuf* mark = acutBuildList(AcDb::kDxfRegAppName, kMarkApp, AcDb::kDxfXdHandle, handleText,
                                 AcDb::kDxfXdAsciiString, static_cast<const ACHAR*>(m_name), 0);
    if (mark == nullptr)
        return;
    const std::unique_ptr<resbuf, int (*)(resbuf*)> ownedMark(mark, &acutRelRb);

    OwnedLines first;
    OwnedLines second;
    double firstOffset = 0.0;
    double secondOffset = 0.0;
    createCharacteristicLinesForSlope(first.lines, 1, &firstOffset);
    createCharacteristicLinesForSlope(second.lines, 0, &secondOffset);

    // The edges, when the style has their component; a line of one point makes no polyline.
    if (const VdRsDisplayStyle* boundaries = style->displayBoundaries())
        for (const Lines* edge : {&first.lines, &second.lines})
            for (const Line* line : *edge)
                if (line->length() >= 2)
                    appendStyled(new AcDb3dPolyline(AcDb::k3dSimplePoly, *line, Adesk::kFalse), db, layerId,
                                 boundaries, mark);

    const VdRsAlignmentPlan& plan = alignment->plan();
    const double spacing = 1.5 * vdstOutputScale(db);
    const double reach = 2.0 * std::max(firstOffset, secondOffset);
    if (!(spacing > 0.0) || !std::isfinite(spacing))
        return;
    const bool flat = style->createIn2DMode() != 0;
    for (const Line* line : first.lines)
    {
        if (line->length() < 2)
            continue;
        double a = plan.stationOffset(AcGePoint2d(line->first().x, line->first().y)).x;
        if (a <= kUndefined)
            a = 0.0;
        double b = plan.stationOffset(AcGePoint2d(line->last().x, line->last().y)).x;
        if (b <= kUndefined)
            b = plan.endStation();
        if (!(b >= a) || (b - a) / spacing > kMaxStrokeStations)
            continue;
        bool longStroke = true; // every line starts with a long stroke
        for (int k = 0;; ++k)
        {
            const double s = a + k * spacing;
            if (s > b)
                break;
            const AcGePoint2d p = plan.pointLocation(s, 0.0);
            if (p.x <= kUndefined && p.y <= kUndefined)
                continue;
            const AcGeVector2d d = plan.direction(s);
            const AcGeLine2d cross(p, AcGeVector2d(-d.y, d.x));
            AcGePoint2d p1;
            AcGePoint2d p2;
            double d1 = 0.0;
            double d2 = 0.0;
            double z1 = 0.0;
            double z2 = 0.0;
            if (!nearestCrossing(cross, p, *line, p1, d1, z1) || d1 > reach ||
                !nearestCrossing(cross, p, second.lines, p2, d2, z2) || d2 > reach)
                continue;
            if (z1 < z2)
            {
                std::swap(p1, p2);
                std::swap(z1, z2);
            }
            double u = 0.0;
            const double between = p1.distanceTo(p2);
            if (longStroke ? !strokeFraction(style->longLinesLengthType(), style->longLinesPercent(),
                                             style->longLinesLength(), between, u)
                           : !strokeFraction(style->shortLinesLengthType(), style->shortLinesPercent(),
                                             style->shortLinesLength(), between, u))
                continue;
            const AcGePoint2d end = p1 + (p2 - p1) * u;
            const double zStart = flat ? 0.0 : z1;
            const double zEnd = flat ? 0.0 : z1 + (z2 - z1) * u;
            auto* stroke = new AcDbLine(AcGePoint3d(p1.x, p1.y, zStart), AcGePoint3d(end.x, end.y, zEnd));
            if (appendStyled(stroke, db, layerId, longStroke ? style->displayLongLines() : style->displayShortLines(),
                             mark) != 0)
                longStroke = !longStroke;
        }
    }
}
