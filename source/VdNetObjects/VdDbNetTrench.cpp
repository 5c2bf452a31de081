#include "VdDbNetTrench.h"

#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "vdstStoreFunctions.h"

#include "vdutNumbers.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxMembers.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

VD_ACRX_DEFINE_DESC(VdDbNetTrench)
VD_ACRX_DEFINE_RXINIT(
    VdDbNetTrench, VdDbEntity, 29, 6, 3071, []() -> AcRxObject* { return new VdDbNetTrench(); },
    ACRX_T("VDDBNETTRENCH"),
    L"\"VdNetObjects\t\t\t\t\t\t |Product Desc:     Object of VdDbNetTrench"
    L"\t\t\t\t\t\t |Company:          Vardino"
    L"\t\t\t\t\t\t |WEB Address:      www.vardino.ru\"")

namespace vdDbNetTrench
{
// A segment record files at least its version, number, two contours, twenty doubles, three
// ints, a double, a string, two counts and a colour; a pit at least its version and number.
constexpr int kSegmentItems = 30;
constexpr int kDitchItems = 2;
// A highlight entry: marker and value.
constexpr int kHighlightItems = 2;

// The indices of the records carrying the numbers (first carrier each; numbers that no record
// carries are dropped), ascending.
template <class Record>
std::vector<int> indicesOfNumbers(const std::vector<Record*>& records, const AcArray<int>& numbers)
{
    AcArray<int> indices;
    for (int number : numbers)
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i]->number() == number)
            {
                indices.append(static_cast<int>(i));
                break;
            }
    vdutQSort(indices.asArrayPtr(), indices.length());
    return std::vector<int>(indices.begin(), indices.end());
}

// Moves the named records one place towards the front: a record at the front, or whose place
// in front was just taken by a record of this call, stays (so a selected block at the top stays
// together and a number given twice moves its record once).
template <class Record> void moveUp(std::vector<Record*>& records, const AcArray<int>& numbers)
{
    int lastFinal = -2;
    for (int index : indicesOfNumbers(records, numbers))
    {
        if (index == 0 || index - 1 == lastFinal)
        {
            lastFinal = index;
            continue;
        }
        std::swap(records[static_cast<size_t>(index)], records[static_cast<size_t>(index - 1)]);
        lastFinal = index - 1;
    }
}

// The mirror of moveUp towards the end.
template <class Record> void moveDown(std::vector<Record*>& records, const AcArray<int>& numbers)
{
    const std::vector<int> indices = indicesOfNumbers(records, numbers);
    const int last = static_cast<int>(records.size()) - 1;
    int lastFinal = -2;
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
    {
        const int index = *it;
        if (index == last || index + 1 == lastFinal)
        {
            lastFinal = index;
            continue;
        }
        std::swap(records[static_cast<size_t>(index)], records[static_cast<size_t>(index + 1)]);
        lastFinal = index + 1;
    }
}

// The vertices of a plan polyline in vertex order (bulges are not drawn), the first repeated
// at the end when the polyline is closed so that its closing edge shows.
std::vector<AcGePoint3d> outlineVertices(const AcDbPolyline& polyline)
{
    std::vector<AcGePoint3d> points;
    const unsigned int count = polyline.numVerts();
    points.reserve(count + 1);
    for (unsigned int i = 0; i < count; ++i)
    {
        AcGePoint3d point;
        polyline.getPointAt(i, point);
        points.push_back(point);
    }
    if (polyline.isClosed() && count > 2)
        points.push_back(points.front());
    return points;
}

void drawOutline(AcGiWorldDraw* worldDraw, const AcDbPolyline& polyline, const AcCmEntityColor& color,
                 Adesk::GsMarker marker)
{
    const std::vector<AcGePoint3d> points = outlineVertices(polyline);
    if (points.size() < 2)
        return;
    worldDraw->subEntityTraits().setTrueColor(color);
    worldDraw->subEntityTraits().setSelectionMarker(marker);
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr);
}

// The snap points of the polyline's edge nearest the pick point (the polyline's own markers are
// its edge index + 1).
Acad::ErrorStatus snapToContour(const AcDbPolyline& contour, AcDb::OsnapMode mode, const AcGePoint3d& pick,
                                const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                AcDbIntArray& geomIds)
{
    AcGePoint3d closest;
    if (contour.getClosestPointTo(pick, closest, false) != Acad::eOk)
        return Acad::eOk;
    double param = 0.0;
    if (contour.getParamAtPoint(closest, param) != Acad::eOk)
        return Acad::eOk;
    return contour.getOsnapPoints(mode, static_cast<Adesk::GsMarker>(param) + 1, pick, last, view, points, geomIds);
}

// Whether two plan boxes meet (touching counts).
bool boxesMeet(const AcDbExtents& a, const AcDbExtents& b)
{
    constexpr double tolerance = 1e-10;
    return a.minPoint().x <= b.maxPoint().x + tolerance && b.minPoint().x <= a.maxPoint().x + tolerance &&
           a.minPoint().y <= b.maxPoint().y + tolerance && b.minPoint().y <= a.maxPoint().y + tolerance;
}

// Reads a count of entries of itemsPerEntry filer items each: eOk when the filer can still hold
// them, else the filer is put in error (a count that passes never sizes more than the stream).
Acad::ErrorStatus readCount(AcDbDwgFiler* filer, int itemsPerEntry, Adesk::Int32& count)
{
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}

// Highlights of one list, kept by record number.
template <class Record>
void highlight(const std::vector<Record*>& records, std::map<int, Adesk::Int32>& highlights, const Record* record)
{
    if (record != nullptr && std::find(records.begin(), records.end(), record) != records.end())
        highlights[record->number()] = 1;
}

template <class Record> int isHighlighted(const std::map<int, Adesk::Int32>& highlights, const Record* record)
{
    if (record == nullptr)
        return 0;
    const auto found = highlights.find(record->number());
    return found != highlights.end() && found->second == 1 ? 1 : 0;
}

// The colour every highlighted element is drawn in, common to all of them.
AcCmEntityColor highlightColor()
{
    AcCmEntityColor color;
    color.setColorIndex(1);
    return color;
}
} // namespace vdDbNetTrench

Acad::ErrorStatus VdDbNetTrench::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{11511B81-38FE-4D7C-9231-2ADE7CC0F7FB}", pClsid);
    return Acad::eOk;
}

void VdDbNetTrench::clearAll()
{
    assertWriteEnabled();
    deleteRecords();
    m_lastSegmentNumber = -1;
    m_lastDitchNumber = -1;
    // The elements the highlights named are gone; numbers start again from 0.
    m_segmentHighlights.clear();
    m_ditchHighlights.clear();
}

void VdDbNetTrench::deleteRecords()
{
    for (VdRsNetTrenchSegment* segment : m_segments)
        delete segment;
    m_segments.clear();
    for (VdRsNetTrenchDitch* ditch : m_ditches)
        delete ditch;
    m_ditches.clear();
}

void VdDbNetTrench::calculate()
{
    assertWriteEnabled();
    for (VdRsNetTrenchSegment* segment : m_segments)
        segment->calculate();
    for (VdRsNetTrenchDitch* ditch : m_ditches)
        ditch->calculate();
    m_needToUpdate = true;
}

void VdDbNetTrench::moveSegmentsUp(const AcArray<int>& numbers)
{
    assertWriteEnabled();
    vdDbNetTrench::moveUp(m_segments, numbers);
}

void VdDbNetTrench::moveSegmentsDown(const AcArray<int>& numbers)
{
    assertWriteEnabled();
    vdDbNetTrench::moveDown(m_segments, numbers);
}

void VdDbNetTrench::moveDitchesUp(const AcArray<int>& numbers)
{
    assertWriteEnabled();
    vdDbNetTrench::moveUp(m_ditches, numbers);
}

void VdDbNetTrench::moveDitchesDown(const AcArray<int>& numbers)
{
    assertWriteEnabled();
    vdDbNetTrench::moveDown(m_ditches, numbers);
}

// A join removes the absorbed segment from the list, so the segment that followed it moves
// into its position: that position is tested again. A join that removed nothing on balance
// (no match, or pieces cut off as many as absorbed) goes on with the next position, so every
// test again at one position follows a shorter list and the pass ends.
void VdDbNetTrench::mergeSegments()
{
    assertWriteEnabled();
    for (size_t i = 0; i < m_segments.size(); ++i)
    {
        size_t k = i + 1;
        while (k < m_segments.size())
        {
            if (m_segments[k]->isCanJoinTo(m_segments[i]) == 0)
            {
                ++k;
                continue;
            }
            const size_t before = m_segments.size();
            m_segments[i]->joinTo(m_segments[k]);
            if (m_segments.size() >= before)
                ++k;
        }
    }
}

VdRsNetTrenchSegment* VdDbNetTrench::segmentByPoint(const AcGePoint3d& point, double tolerance) const
{
    assertReadEnabled();
    for (VdRsNetTrenchSegment* segment : m_segments)
        if (segment->isPointInside(point, tolerance) != 0)
            return segment;
    return nullptr;
}

VdRsNetTrenchDitch* VdDbNetTrench::ditchByPoint(const AcGePoint3d& point, double tolerance) const
{
    assertReadEnabled();
    for (VdRsNetTrenchDitch* ditch : m_ditches)
        if (ditch->isPointInside(point, tolerance) != 0)
            return ditch;
    return nullptr;
}

// Highlights are kept by record number, so they follow their records when records are
// inserted, removed or moved; they are filed by element marker.
void VdDbNetTrench::highlightElement(const VdRsNetTrenchSegment* segment)
{
    assertWriteEnabled();
    vdDbNetTrench::highlight(m_segments, m_segmentHighlights, segment);
}

void VdDbNetTrench::highlightElement(const VdRsNetTrenchDitch* ditch)
{
    assertWriteEnabled();
    vdDbNetTrench::highlight(m_ditches, m_ditchHighlights, ditch);
}

int VdDbNetTrench::isElementHightlighted(const VdRsNetTrenchSegment* segment) const
{
    assertReadEnabled();
    return vdDbNetTrench::isHighlighted(m_segmentHighlights, segment);
}

int VdDbNetTrench::isElementHightlighted(const VdRsNetTrenchDitch* ditch) const
{
    assertReadEnabled();
    return vdDbNetTrench::isHighlighted(m_ditchHighlights, ditch);
}

void VdDbNetTrench::unhighlightElements()
{
    assertWriteEnabled();
    m_segmentHighlights.clear();
    m_ditchHighlights.clear();
}

int VdDbNetTrench::isDrawOnPlot() const
{
    assertReadEnabled();
    return m_drawOnPlot ? 1 : 0;
}

void VdDbNetTrench::setDrawOnPlot(int drawOnPlot)
{
    assertWriteEnabled();
    m_drawOnPlot = drawOnPlot != 0;
}

// Every segment keeps the parts of its top outlines outside every pit and every other outline
// (of the other segments and its own other trenches), so the trench shows the outer boundary of
// the union without inner lines. An outline whose box does not meet the piece's outline's box
// cannot cut it and is passed over.
void VdDbNetTrench::updateDrawingEntities()
{
    assertWriteEnabled();
    if (!m_needToUpdate)
        return;
    m_needToUpdate = false;
    using Contour = std::unique_ptr<AcDbPolyline>;
    struct Boxed
    {
        Contour contour;
        size_t segment; // the owning segment's index; unused for a pit
        AcDbExtents box;
        bool boxed;
    };
    const auto boxed = [](Contour contour, size_t segment)
    {
        Boxed made{std::move(contour), segment, AcDbExtents(), false};
        made.boxed = made.contour->getGeomExtents(made.box) == Acad::eOk;
        return made;
    };
    std::vector<Boxed> outlines;
    for (size_t s = 0; s < m_segments.size(); ++s)
        for (Contour& outline : m_segments[s]->upContour())
            outlines.push_back(boxed(std::move(outline), s));
    std::vector<Boxed> pits;
    for (const VdRsNetTrenchDitch* ditch : m_ditches)
        if (Contour contour{ditch->upContour()})
            pits.push_back(boxed(std::move(contour), 0));
    const auto meet = [](const Boxed& a, const Boxed& b)
    { return !a.boxed || !b.boxed || vdDbNetTrench::boxesMeet(a.box, b.box); };

    std::vector<AcDbVoidPtrArray> drawn(m_segments.size());
    for (const Boxed& outline : outlines)
    {
        VdRsNetTrenchSegment* segment = m_segments[outline.segment];
        AcDbVoidPtrArray pieces;
        pieces.append(outline.contour->clone());
        const auto cutBy = [&](const Boxed& cutter)
        {
            if (pieces.isEmpty() || &cutter == &outline || !meet(outline, cutter))
                return;
            AcDbVoidPtrArray cut;
            for (void* piece : pieces)
            {
                segment->getPolylinesPartsOutsidePolyline(static_cast<AcDbPolyline*>(piece), cutter.contour.get(),
                                                          cut);
                delete static_cast<AcDbPolyline*>(piece);
            }
            pieces = cut;
        };
        for (const Boxed& pit : pits)
            cutBy(pit);
        for (const Boxed& other : outlines)
            cutBy(other);
        drawn[outline.segment].append(pieces);
    }
    for (size_t s = 0; s < m_segments.size(); ++s)
        m_segments[s]->setDrawingEntities(drawn[s]);
}

Acad::ErrorStatus VdDbNetTrench::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    for (VdRsNetTrenchDitch* ditch : m_ditches)
        ditch->setColor(color, 1);
    for (VdRsNetTrenchSegment* segment : m_segments)
        segment->setColor(color, 1);
    return VdDbEntity::setColor(color, doSubents);
}

Acad::ErrorStatus VdDbNetTrench::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    for (VdRsNetTrenchDitch* ditch : m_ditches)
        ditch->setColorIndex(color, 1);
    for (VdRsNetTrenchSegment* segment : m_segments)
        segment->setColorIndex(color, 1);
    return VdDbEntity::setColorIndex(color, doSubents);
}

// Pits draw their top contours under markers 1 .. pit count, segments their stored outline
// pieces under the markers after them; highlighted elements in one common colour.
Adesk::Boolean VdDbNetTrench::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if ((worldDraw->context() != nullptr && worldDraw->context()->isPlotGeneration() && !m_drawOnPlot) ||
        (m_ditches.empty() && m_segments.empty()))
        return Adesk::kTrue;
    const AcCmEntityColor highlighted = vdDbNetTrench::highlightColor();
    const auto pitCount = static_cast<Adesk::GsMarker>(m_ditches.size());
    // A pit shows the parts of its top contour outside every segment and every other pit, as the
    // segments keep theirs outside the pits: the trench's outline has no inner lines.
    using Contour = std::unique_ptr<AcDbPolyline>;
    std::vector<Contour> cutters;
    for (const VdRsNetTrenchSegment* segment : m_segments)
        for (Contour& outline : segment->upContour())
            cutters.push_back(std::move(outline));
    const size_t segmentCutters = cutters.size();
    for (const VdRsNetTrenchDitch* ditch : m_ditches)
        cutters.emplace_back(ditch->upContour());
    for (size_t i = 0; i < m_ditches.size(); ++i)
    {
        const VdRsNetTrenchDitch* ditch = m_ditches[i];
        const Contour& contour = cutters[segmentCutters + i];
        if (contour == nullptr)
            continue;
        AcDbVoidPtrArray pieces;
        pieces.append(contour->clone());
        for (size_t c = 0; c < cutters.size() && !m_segments.empty() && !pieces.isEmpty(); ++c)
        {
            if (c == segmentCutters + i || cutters[c] == nullptr)
                continue;
            AcDbVoidPtrArray cut;
            for (void* piece : pieces)
            {
                m_segments.front()->getPolylinesPartsOutsidePolyline(static_cast<AcDbPolyline*>(piece),
                                                                     cutters[c].get(), cut);
                delete static_cast<AcDbPolyline*>(piece);
            }
            pieces = cut;
        }
        const AcCmEntityColor color = isElementHightlighted(ditch) ? highlighted : ditch->color().entityColor();
        for (void* piece : pieces)
        {
            const Contour part(static_cast<AcDbPolyline*>(piece));
            vdDbNetTrench::drawOutline(worldDraw, *part, color, static_cast<Adesk::GsMarker>(i) + 1);
        }
    }
    for (size_t j = 0; j < m_segments.size(); ++j)
    {
        const VdRsNetTrenchSegment* segment = m_segments[j];
        AcDbVoidPtrArray pieces;
        segment->getDrawingEntities(pieces);
        const AcCmEntityColor color = isElementHightlighted(segment) ? highlighted : segment->color().entityColor();
        for (void* piece : pieces)
            vdDbNetTrench::drawOutline(worldDraw, *static_cast<const AcDbPolyline*>(piece), color,
                                       pitCount + static_cast<Adesk::GsMarker>(j) + 1);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbNetTrench::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                   AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const auto pitCount = static_cast<Adesk::GsMarker>(m_ditches.size());
    const auto segmentCount = static_cast<Adesk::GsMarker>(m_segments.size());
    if (gsSelectionMark >= 1 && gsSelectionMark <= pitCount)
    {
        std::unique_ptr<AcDbPolyline> contour(m_ditches[static_cast<size_t>(gsSelectionMark - 1)]->upContour());
        if (contour == nullptr)
            return Acad::eOk;
        return vdDbNetTrench::snapToContour(*contour, osnapMode, pickPoint, lastPoint, viewXform, snapPoints,
                                            geomIds);
    }
    if (gsSelectionMark <= pitCount || gsSelectionMark > pitCount + segmentCount)
        return Acad::eOk;
    const VdRsNetTrenchSegment* segment = m_segments[static_cast<size_t>(gsSelectionMark - pitCount - 1)];
    AcDbVoidPtrArray pieces;
    segment->getDrawingEntities(pieces);
    const AcDbPolyline* nearest = nullptr;
    double distance = 1e10;
    for (void* piece : pieces)
    {
        const auto* polyline = static_cast<const AcDbPolyline*>(piece);
        AcGePoint3d closest;
        if (polyline->getClosestPointTo(pickPoint, closest, false) != Acad::eOk)
            continue;
        if (closest.distanceTo(pickPoint) < distance)
        {
            distance = closest.distanceTo(pickPoint);
            nearest = polyline;
        }
    }
    if (nearest == nullptr)
        return Acad::eOk;
    return vdDbNetTrench::snapToContour(*nearest, osnapMode, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// A trench picked straight from a drawing space (no insert stack) must stand in the model or
// the paper space of its drawing. A trench without a drawing, or whose block table or space
// records cannot be had, answers that status.
Acad::ErrorStatus VdDbNetTrench::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                             const AcGePoint3d& /*pickPoint*/,
                                                             const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                             AcDbFullSubentPath*& subentPaths, int numInserts,
                                                             AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    if (numInserts == 0 && entAndInsertStack == nullptr && !ownerId().isNull())
    {
        AcDbDatabase* db = database();
        if (db == nullptr)
            return Acad::eNoDatabase;
        AcDbBlockTable* table = nullptr;
        if (const Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead); es != Acad::eOk)
            return es;
        AcDbObjectId modelSpace;
        AcDbObjectId paperSpace;
        Acad::ErrorStatus es = table->getAt(L"*Model_Space", modelSpace);
        if (es == Acad::eOk)
            es = table->getAt(L"*Paper_Space", paperSpace);
        table->close();
        if (es != Acad::eOk)
            return es;
        if (ownerId() != modelSpace && ownerId() != paperSpace)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(objectId(), AcDbSubentId(VdDbNetTrench::desc(), gsMark));
    subentPaths[0].subentId().setType(AcDb::kClassSubentType);
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNetTrench::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                             AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

// The records the markers name are removed by number (pits first, then segments), so removing
// one does not shift what the next marker names.
Acad::ErrorStatus VdDbNetTrench::subDeleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    assertWriteEnabled();
    const auto pitCount = static_cast<Adesk::GsMarker>(m_ditches.size());
    const auto segmentCount = static_cast<Adesk::GsMarker>(m_segments.size());
    std::vector<int> pitNumbers;
    std::vector<int> segmentNumbers;
    for (const AcDbFullSubentPath& path : paths)
    {
        const Adesk::GsMarker marker = path.subentId().index();
        if (marker > pitCount && marker <= pitCount + segmentCount)
            segmentNumbers.push_back(m_segments[static_cast<size_t>(marker - pitCount - 1)]->number());
        else if (marker >= 1 && marker <= pitCount)
            pitNumbers.push_back(m_ditches[static_cast<size_t>(marker - 1)]->number());
    }
    for (int number : pitNumbers)
        removeDitchByNumber(number);
    for (int number : segmentNumbers)
        removeSegmentByNumber(number);
    updateDrawingEntities();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbNetTrench::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(static_cast<Adesk::Int32>(m_segments.size()));
    for (const VdRsNetTrenchSegment* segment : m_segments)
        if (const Acad::ErrorStatus es = segment->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeInt32(static_cast<Adesk::Int32>(m_ditches.size()));
    for (const VdRsNetTrenchDitch* ditch : m_ditches)
        if (const Acad::ErrorStatus es = ditch->dwgOutFields(filer); es != Acad::eOk)
            return es;
    filer->writeInt32(m_lastSegmentNumber);
    filer->writeInt32(m_lastDitchNumber);
    filer->writeBoolean(m_needToUpdate);
    filer->writeBoolean(m_drawOnPlot);
    const std::map<Adesk::Int32, Adesk::Int32> markers = highlightMarkers();
    filer->writeInt32(static_cast<Adesk::Int32>(markers.size()));
    for (const auto& [marker, value] : markers)
    {
        filer->writeInt32(marker);
        filer->writeInt32(value);
    }
    return filer->filerStatus();
}

// The highlights by element marker at the records' present positions.
std::map<Adesk::Int32, Adesk::Int32> VdDbNetTrench::highlightMarkers() const
{
    std::map<Adesk::Int32, Adesk::Int32> markers;
    for (size_t i = 0; i < m_ditches.size(); ++i)
        if (const auto found = m_ditchHighlights.find(m_ditches[i]->number()); found != m_ditchHighlights.end())
            markers.emplace(static_cast<Adesk::Int32>(i) + 1, found->second);
    const auto pitCount = static_cast<Adesk::Int32>(m_ditches.size());
    for (size_t j = 0; j < m_segments.size(); ++j)
        if (const auto found = m_segmentHighlights.find(m_segments[j]->number()); found != m_segmentHighlights.end())
            markers.emplace(pitCount + static_cast<Adesk::Int32>(j) + 1, found->second);
    return markers;
}

// Reading through the host is whole or nothing (AcDbObject::dwgInFieldsWhole): a refused or
// damaged stream leaves the trench as it was.
Acad::ErrorStatus VdDbNetTrench::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbNetTrench;
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    deleteRecords();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = readCount(filer, kSegmentItems, count); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
        if (const Acad::ErrorStatus es = createNewSegment()->dwgInFields(filer); es != Acad::eOk)
            return es;
    if (const Acad::ErrorStatus es = readCount(filer, kDitchItems, count); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
        if (const Acad::ErrorStatus es = createNewDitch()->dwgInFields(filer); es != Acad::eOk)
            return es;
    Adesk::Int32 lastSegment = -1;
    Adesk::Int32 lastDitch = -1;
    Adesk::Boolean needToUpdate = true;
    Adesk::Boolean drawOnPlot = false;
    filer->readInt32(&lastSegment);
    filer->readInt32(&lastDitch);
    filer->readBoolean(&needToUpdate);
    filer->readBoolean(&drawOnPlot);
    if (const Acad::ErrorStatus es = readCount(filer, kHighlightItems, count); es != Acad::eOk)
        return es;
    std::map<Adesk::Int32, Adesk::Int32> markers;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int32 marker = 0;
        Adesk::Int32 value = 0;
        filer->readInt32(&marker);
        filer->readInt32(&value);
        markers[marker] = value;
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_lastSegmentNumber = lastSegment;
    m_lastDitchNumber = lastDitch;
    m_needToUpdate = needToUpdate;
    m_drawOnPlot = drawOnPlot;
    setHighlightMarkers(markers);
    return Acad::eOk;
}

// Markers that name no element of the trench are dropped.
void VdDbNetTrench::setHighlightMarkers(const std::map<Adesk::Int32, Adesk::Int32>& markers)
{
    m_segmentHighlights.clear();
    m_ditchHighlights.clear();
    const auto pitCount = static_cast<Adesk::Int32>(m_ditches.size());
    const auto segmentCount = static_cast<Adesk::Int32>(m_segments.size());
    for (const auto& [marker, value] : markers)
    {
        if (marker >= 1 && marker <= pitCount)
            m_ditchHighlights[m_ditches[static_cast<size_t>(marker - 1)]->number()] = value;
        else if (marker > pitCount && marker <= pitCount + segmentCount)
            m_segmentHighlights[m_segments[static_cast<size_t>(marker - pitCount - 1)]->number()] = value;
    }
}
