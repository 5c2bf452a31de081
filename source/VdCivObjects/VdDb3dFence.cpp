// The 3-D fence's data, gates and their spacing rules, curve operations and filing. Drawing,
// grips, snaps and explode are in VdDb3dFenceDraw.cpp.

#include "VdDb3dFence.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolyline.h"
#include "db/AcGeDwgIO.h"
#include "db/resbuf.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "win/WinGuid.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// The DXF name given here is also what VdCvObjectsApp::RegenerateFences filters by, so the two
// must change together.
ACRX_DXF_DEFINE_MEMBERS(VdDb3dFence, VdDb3dPolyline, 29, 6, 3071, VDDB3DFENCE, VdCivObjects | Object of VdDb3dFence)

namespace vdDb3dFence
{
// Added to each gate's share of a segment by the layout test.
constexpr double kGateFitMargin = 0.2;

// The parameter of the plan line's point nearest to the point (no extension); false when it
// has none.
bool nearestParam(const AcDbPolyline& line, const AcGePoint3d& point, double& param, AcGePoint3d* nearest = nullptr)
{
    // The point is projected first because getParamAtPoint accepts only a point on the curve. The
    // outputs are reliable only when true is returned.
    AcGePoint3d on;
    if (line.getClosestPointTo(point, on, Adesk::kFalse) != Acad::eOk)
        return false;
    if (line.getParamAtPoint(on, param) != Acad::eOk)
        return false;
    if (nearest != nullptr)
        *nearest = on;
    return true;
}
} // namespace vdDb3dFence

VdDb3dFence::VdDb3dFence() : VdDb3dPolyline(1.0, 0.0) {}

VdDb3dFence::~VdDb3dFence()
{
    // The fence owns its grip records through raw pointers, so they are deleted with it.
    for (int i = 0; i < m_gateGripRecords.length(); ++i)
        delete m_gateGripRecords[i];
}

AcRxObject* VdDb3dFence::clone() const
{
    assertReadEnabled();
    // The cast relies on the base clone producing an object of this class.
    auto* copy = static_cast<VdDb3dFence*>(VdDb3dPolyline::clone());
    if (copy == nullptr)
        return nullptr;
    // Each data field of the fence is copied by hand, so a new field needs a line here. The grip
    // records are left out on purpose of ownership: both destructors would otherwise delete the
    // same records.
    copy->m_gateWidths = m_gateWidths;
    copy->m_gateParams = m_gateParams;
    copy->m_tickLength = m_tickLength;
    copy->m_tickSpacing = m_tickSpacing;
    copy->m_reserved1 = m_reserved1;
    copy->m_gateMarkLength = m_gateMarkLength;
    copy->m_postSize = m_postSize;
    copy->m_reserved2 = m_reserved2;
    copy->m_height = m_height;
    copy->m_lineWidth = m_lineWidth;
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Symbol parameters
// ---------------------------------------------------------------------------------------------

double VdDb3dFence::lenthLittleLine() const
{
    assertReadEnabled();
    return m_tickLength;
}

void VdDb3dFence::setLenthLittleLine(const double& length)
{
    // This call comes before the assignment in each setter, because it checks that the object is
    // open for write and records the old state for undo.
    assertWriteEnabled();
    m_tickLength = length;
}

double VdDb3dFence::distBetWeenLines() const
{
    assertReadEnabled();
    return m_tickSpacing;
}

void VdDb3dFence::setDistBetWeenLines(const double& distance)
{
    assertWriteEnabled();
    m_tickSpacing = distance;
}

double VdDb3dFence::widthLines() const
{
    assertReadEnabled();
    return m_lineWidth;
}

void VdDb3dFence::setWidthLines(double width)
{
    assertWriteEnabled();
    m_lineWidth = width;
}

double VdDb3dFence::heightFence() const
{
    assertReadEnabled();
    return m_height;
}

void VdDb3dFence::SetHeightFence(const double& height)
{
    assertWriteEnabled();
    m_height = height;
}

double VdDb3dFence::getHeight3d() const
{
    return heightFence();
}

void VdDb3dFence::setHeight3d(double height)
{
    SetHeightFence(height);
}

double VdDb3dFence::lenthSquare() const
{
    assertReadEnabled();
    return m_postSize;
}

void VdDb3dFence::setLenthSqure(const double& size)
{
    assertWriteEnabled();
    m_postSize = size;
}

double VdDb3dFence::widthGate2d() const
{
    assertReadEnabled();
    return m_gateMarkLength;
}

void VdDb3dFence::setWidthGate2d(const double& length)
{
    assertWriteEnabled();
    m_gateMarkLength = length;
}

// ---------------------------------------------------------------------------------------------
// Gates
// ---------------------------------------------------------------------------------------------

int VdDb3dFence::countGates() const
{
    assertReadEnabled();
    return m_gateWidths.length();
}

// Gives 0 for a fence without gates; otherwise i must lie in 0 to countGates() - 1.
double VdDb3dFence::gateWidthByIndex(int i) const
{
    assertReadEnabled();
    if (m_gateWidths.isEmpty())
        return 0.0;
    return m_gateWidths[i];
}

// Changes the stored width directly, without the spacing tests that editGate runs. The index rule
// is that of gateWidthByIndex.
void VdDb3dFence::setGateByIndex(int i, double width)
{
    assertWriteEnabled();
    if (m_gateWidths.isEmpty())
        return;
    m_gateWidths[i] = width;
}

// The whole part of a curve parameter is the segment number: 2.75 lies on segment 2, and 3.0 is
// the start of segment 3. A negative, too large or NaN parameter gives -1. The range is tested
// before the cast because converting a double that does not fit an int is undefined.
int VdDb3dFence::segmentOf(double param)
{
    return param >= 0.0 && param < static_cast<double>(kMaxSamplePoints) ? static_cast<int>(param) : -1;
}

// Gates are stored as parameters and their points computed on demand, so they follow the plan line
// when its vertices move: a gate at 1.5 stays in the middle of segment 1. The index must be valid.
AcGePoint3d VdDb3dFence::planPointOf(int gate) const
{
    AcGePoint3d point;
    polyline()->getPointAtParam(m_gateParams[gate], point);
    return point;
}

// Without gates the result is the origin, which cannot be told from a gate that really stands
// there; countGates() decides.
AcGePoint3d VdDb3dFence::coordinate(int i) const
{
    assertReadEnabled();
    if (m_gateParams.isEmpty())
        return AcGePoint3d::kOrigin;
    return planPointOf(i);
}

// Collects the gates of one segment in the order they stand along it: parameters 1.7 and 1.2 on
// segment 1 come back as 1.2, 1.7. The widths are appended in the same order without clearing the
// array, so it must be passed in empty for the indices to match the returned points.
AcGePoint3dArray VdDb3dFence::GetGateForSeg(int segment, AcGeDoubleArray& widths) const
{
    assertReadEnabled();
    std::vector<int> order;
    for (int i = 0; i < m_gateParams.length(); ++i)
        if (segmentOf(m_gateParams[i]) == segment)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_gateParams[a] < m_gateParams[b]; });
    AcGePoint3dArray points;
    for (const int i : order)
    {
        points.append(planPointOf(i));
        widths.append(m_gateWidths[i]);
    }
    return points;
}

// A non-zero plan evaluates the gates on the flat plan line, 0 on the fence's own 3-D curve, using
// the same parameters for both. A parameter that yields no point is left out of the result.
AcGePoint3dArray VdDb3dFence::GetPointFromParam(int plan) const
{
    AcGePoint3dArray points;
    for (int i = 0; i < m_gateParams.length(); ++i)
    {
        AcGePoint3d point;
        const Acad::ErrorStatus es = plan != 0 ? polyline()->getPointAtParam(m_gateParams[i], point)
                                               : getPointAtParam(m_gateParams[i], point);
        if (es == Acad::eOk)
            points.append(point);
    }
    return points;
}

// Returns the first gate whose reach covers the point, or -1. The reach is half the width plus one
// post size: width 4 and post size 0.5 give 2.5. The distance is spatial, so the point should lie
// at the plan line's elevation.
int VdDb3dFence::gateAt(const AcGePoint3d& point) const
{
    for (int i = 0; i < m_gateParams.length(); ++i)
        if (point.distanceTo(planPointOf(i)) <= m_gateWidths[i] / 2.0 + m_postSize)
            return i;
    return -1;
}

// A gate spans an arc as a straight chord, and a chord cannot be longer than the diameter: radius
// 3 takes widths below 6. Other segments pass here, since their length is tested in
// TestFromMoveGRP.
bool VdDb3dFence::fitsSegment(double param, double width) const
{
    const int segment = segmentOf(param);
    if (segType(segment) != kArc)
        return true;
    AcGeCircArc2d arc;
    polyline()->getArcSegAt(static_cast<unsigned int>(segment), arc);
    return width < 2.0 * arc.radius();
}

// Gives the middle of the straight gate on an arc, which lies off the arc towards its centre. The
// shift is the sagitta: radius 5 and width 6 give 5 - sqrt(25 - 9) = 1. The gate must stand on an
// arc segment.
AcGePoint3d VdDb3dFence::chordMiddle(int gate) const
{
    const AcGePoint3d onLine = planPointOf(gate);
    AcGeCircArc3d arc;
    polyline()->getArcSegAt(static_cast<unsigned int>(segmentOf(m_gateParams[gate])), arc);
    const double r = arc.radius();
    const double half = m_gateWidths[gate] / 2.0;
    // The maximum keeps the root defined when the width exceeds the diameter; the shift is then
    // the whole radius.
    const double sagitta = r - std::sqrt(std::max(0.0, r * r - half * half));
    AcGeVector3d toCenter = arc.center() - onLine;
    // A zero vector has no direction to normalise.
    if (toCenter.isZeroLength())
        return onLine;
    return onLine + toCenter.normal() * sagitta;
}

// Brings the gates into ascending parameter order, which addGate's search for the insertion place
// depends on. Sorting an index list keeps each width with its parameter, and the stable sort
// leaves gates with equal parameters in their former order.
void VdDb3dFence::sortGates()
{
    const int n = m_gateParams.length();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_gateParams[a] < m_gateParams[b]; });
    AcGeDoubleArray widths;
    AcGeDoubleArray params;
    for (const int i : order)
    {
        widths.append(m_gateWidths[i]);
        params.append(m_gateParams[i]);
    }
    m_gateWidths = widths;
    m_gateParams = params;
}

// Returns 1 with ok 1 when the gate was added, and 0 with ok 0 when a test refused it; a refusal
// changes nothing. The distances are measured from the given point itself, while the stored place
// is the nearest point on the plan line.
int VdDb3dFence::addGate(AcGePoint3d point, double width, int& ok)
{
    assertWriteEnabled();
    ok = 1;
    const double s = linetypeScale();
    const double h = width * 0.5;
    const auto refuse = [&ok]()
    {
        ok = 0;
        return 0;
    };
    // isfinite turns away NaN and infinity, which would otherwise upset the distance tests.
    if (!std::isfinite(width) || !(width > 0.0))
        return refuse();
    // Two gates need both half widths and two scaled post sizes between their points. With scale
    // 1, post size 0.5, an existing width of 4 and a new width of 2, the distance must exceed 1 +
    // 2 + 1 = 4.
    for (int i = 0; i < m_gateParams.length(); ++i)
        if (point.distanceTo(planPointOf(i)) <= s * (m_postSize * 2.0) + (m_gateWidths[i] * 0.5 + h))
            return refuse();
    const AcDbPolyline* line = polyline();
    for (unsigned int k = 0; k < line->numVerts(); ++k)
    {
        AcGePoint3d vertex;
        line->getPointAt(k, vertex);
        // A vertex needs half the new width and one scaled post size; a distance equal to that is
        // refused as well.
        if (point.distanceTo(vertex) <= s * m_postSize + h)
            return refuse();
    }
    double param = 0.0;
    if (!vdDb3dFence::nearestParam(*line, point, param) || !fitsSegment(param, width))
        return refuse();
    // The new gate goes behind those with an equal parameter: 1.2 added to 0.5, 1.2, 2.0 lands at
    // index 2. Both arrays take it at the same index, since a gate is the pair of entries at one
    // position.
    int at = 0;
    while (at < m_gateParams.length() && m_gateParams[at] <= param)
        ++at;
    m_gateWidths.insertAt(at, width);
    m_gateParams.insertAt(at, param);
    return 1;
}

// The two results together tell the outcomes apart: 1 with ok 1 is a changed gate, 0 with ok 1
// means no gate at the point, and 0 with ok 0 means the width was refused.
int VdDb3dFence::editGate(AcGePoint3d point, double width, int& ok)
{
    assertWriteEnabled();
    ok = 1;
    const int gate = gateAt(point);
    if (gate < 0)
        return 0;
    // The gate's own point is tested against the vertices, wherever it was picked.
    const AcGePoint3d at = planPointOf(gate);
    const AcDbPolyline* line = polyline();
    bool clear = std::isfinite(width) && width > 0.0 && fitsSegment(m_gateParams[gate], width);
    for (unsigned int k = 0; k < line->numVerts() && clear; ++k)
    {
        AcGePoint3d vertex;
        line->getPointAt(k, vertex);
        // With width 4 and post size 0.5, each vertex must be more than 2.5 away from the gate.
        clear = at.distanceTo(vertex) > width * 0.5 + m_postSize;
    }
    if (!clear)
    {
        ok = 0;
        return 0;
    }
    const double before = m_gateWidths[gate];
    // The width is stored for trial because TestFromMoveGRP reads the gates from the fields. If
    // the layout fails, the old width is put back.
    m_gateWidths[gate] = width;
    if (TestFromMoveGRP() == 1)
        return 1;
    m_gateWidths[gate] = before;
    ok = 0;
    return 0;
}

int VdDb3dFence::removeGate(AcGePoint3d point)
{
    assertWriteEnabled();
    const int gate = gateAt(point);
    if (gate < 0)
        return 0;
    // Both arrays lose the same index, or later gates would take over their neighbours' widths.
    m_gateWidths.removeAt(gate);
    m_gateParams.removeAt(gate);
    return 1;
}

double VdDb3dFence::getWidthGate(AcGePoint3d point) const
{
    assertReadEnabled();
    const int gate = gateAt(point);
    // -1 marks that no gate is there; addGate and editGate accept only positive widths, so it
    // cannot be mistaken for one of theirs.
    return gate < 0 ? -1.0 : m_gateWidths[gate];
}

// Tests the whole gate layout as it stands and returns 1 when it holds. First the gates of each
// segment must fit its length together, then each gate must keep clear of the others and of the
// vertices, and last no vertex may fall into a gate's opening.
int VdDb3dFence::TestFromMoveGRP() const
{
    assertReadEnabled();
    const AcDbPolyline* line = polyline();
    const int n = static_cast<int>(line->numVerts());
    for (int k = 0; k < n; ++k)
    {
        // Each gate claims its width, a post on both sides and the margin. Widths 3 and 4 with
        // post size 0.5 need 4.2 + 5.2 = 9.4, so a segment of length 9 is refused.
        double need = 0.0;
        for (int i = 0; i < m_gateParams.length(); ++i)
            if (segmentOf(m_gateParams[i]) == k)
                need += m_gateWidths[i] + 2.0 * m_postSize + vdDb3dFence::kGateFitMargin;
        const VdSegType type = segType(k);
        // A vertex whose segment is neither a line nor an arc sets no length limit.
        if (type == kLine)
        {
            AcGeLineSeg3d segment;
            line->getLineSegAt(static_cast<unsigned int>(k), segment);
            if (need > segment.length())
                return 0;
        }
        else if (type == kArc)
        {
            AcGeCircArc3d arc;
            line->getArcSegAt(static_cast<unsigned int>(k), arc);
            // The arc's length is its radius times the swept angle; the absolute value makes the
            // direction irrelevant.
            if (need > arc.radius() * std::fabs(arc.endAng() - arc.startAng()))
                return 0;
        }
    }
    for (int j = 0; j < m_gateParams.length(); ++j)
        if (TestInsertGate(planPointOf(j), j) == 0)
            return 0;
    for (int k = 0; k < n; ++k)
    {
        AcGePoint3d vertex;
        line->getPointAt(static_cast<unsigned int>(k), vertex);
        // Not a repeat of the pass above: on an arc IsDrawLittle measures from the chord's middle,
        // which can be nearer to a vertex than the gate's point on the arc.
        if (IsDrawLittle(vertex) == 0)
            return 0;
    }
    return 1;
}

// Tests a place for an existing gate: the point may differ from where the gate stands now, only
// its stored width is used, and the gate is not compared with itself. Returns 1 when the place is
// free.
int VdDb3dFence::TestInsertGate(const AcGePoint3d& point, int gate) const
{
    for (int i = 0; i < m_gateParams.length(); ++i)
        if (i != gate && point.distanceTo(planPointOf(i)) <=
                             m_gateWidths[gate] * 0.5 + m_gateWidths[i] * 0.5 + m_postSize * 2.0)
            return 0;
    const AcDbPolyline* line = polyline();
    for (unsigned int k = 0; k < line->numVerts(); ++k)
    {
        AcGePoint3d vertex;
        line->getPointAt(k, vertex);
        if (point.distanceTo(vertex) <= m_gateWidths[gate] * 0.5 + m_postSize)
            return 0;
    }
    double param = 0.0;
    // Here a missing nearest point does not refuse the place; only an arc too tight for the width
    // does.
    if (vdDb3dFence::nearestParam(*line, point, param) && !fitsSegment(param, m_gateWidths[gate]))
        return 0;
    return 1;
}

// Returns 0 when the point falls inside a gate's opening, the scaled post size included, and 1
// otherwise. With scale 2, post size 0.5 and width 4, points up to 3 away from the gate's middle
// are inside.
int VdDb3dFence::IsDrawLittle(const AcGePoint3d& point) const
{
    const double s = linetypeScale();
    for (int i = 0; i < m_gateParams.length(); ++i)
    {
        const VdSegType type = segType(segmentOf(m_gateParams[i]));
        const double clear = s * m_postSize + m_gateWidths[i] * 0.5;
        if (type == kLine && point.distanceTo(planPointOf(i)) <= clear)
            return 0;
        // On an arc the opening is measured from the straight gate's middle, not from the arc.
        if (type == kArc && point.distanceTo(chordMiddle(i)) <= clear)
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Curve operations
// ---------------------------------------------------------------------------------------------

VdDb3dFence* VdDb3dFence::fenceOn(const VdDb3dPolyline& line) const
{
    // The caller owns the new fence. loadData is handed a plain polyline, so the height, layer and
    // colour of this fence are set separately; gates are left to the caller.
    auto* fence = new VdDb3dFence;
    fence->loadData(line);
    fence->m_height = m_height;
    fence->setLayer(layerId());
    fence->setColor(color());
    return fence;
}

// Cuts the curve through the base class, then replaces each plain piece with a fence and offers it
// the gates. addGate tests them afresh, and a cut is now an end vertex, so a gate closer to it
// than half its width plus the scaled post size is dropped.
Acad::ErrorStatus VdDb3dFence::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = VdDb3dPolyline::getSplitCurves(params, pieces); es != Acad::eOk)
    {
        // Pieces made before the failure are owned here and must be freed.
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
        return es;
    }
    const AcGePoint3dArray gates = GetPointFromParam(0);
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* piece = static_cast<VdDb3dPolyline*>(pieces[i]);
        VdDb3dFence* fence = fenceOn(*piece);
        const double planZ = fence->polyline()->elevation();
        for (int g = 0; g < gates.length(); ++g)
        {
            // The gate's place on the piece's plan line.
            const AcGePoint3d onPlan(gates[g].x, gates[g].y, planZ);
            double param = 0.0;
            // This is how gates find their piece: a point that is not on this piece's plan line
            // has no parameter there.
            if (fence->polyline()->getParamAtPoint(onPlan, param) != Acad::eOk)
                continue;
            int ok = 0;
            fence->addGate(onPlan, m_gateWidths[g], ok);
        }
        // The fence has taken over the piece's data, so the piece can go; the caller then owns the
        // fence.
        delete piece;
        curveSegments.append(fence);
    }
    return Acad::eOk;
}

// Points count by x and y alone. One point off the plan line ends the call before a curve is made.
Acad::ErrorStatus VdDb3dFence::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint3d onPlan(points[i].x, points[i].y, polyline()->elevation());
        double param = 0.0;
        if (polyline()->getParamAtPoint(onPlan, param) != Acad::eOk)
            return Acad::eNotImplementedYet;
        params.append(param);
    }
    // The points may come in any order, while the split by parameters expects them ascending along
    // the curve.
    std::sort(params.begin(), params.end());
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus VdDb3dFence::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    AcDbVoidPtrArray lines;
    if (const Acad::ErrorStatus es = VdDb3dPolyline::getOffsetCurves(offsetDist, lines); es != Acad::eOk)
    {
        for (int i = 0; i < lines.length(); ++i)
            delete static_cast<AcDbEntity*>(lines[i]);
        return es;
    }
    // The caller's array is emptied only after the base offset has succeeded. The split methods,
    // in contrast, append to what is there.
    offsetCurves.setLogicalLength(0);
    for (int i = 0; i < lines.length(); ++i)
    {
        auto* line = static_cast<VdDb3dPolyline*>(lines[i]);
        // The offset fences carry the height, layer and colour, but no gates are added to them.
        offsetCurves.append(fenceOn(*line));
        delete line;
    }
    return Acad::eOk;
}

bool VdDb3dFence::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    // The copy of the plan line is new and passes to the caller through the array.
    auto* plan = new AcDbPolyline;
    plan->copyFrom(polyline());
    plan->setLayer(layerId());
    entities.append(plan);
    return true;
}

bool VdDb3dFence::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    getSamplePoints(points);
    // A closed curve samples its start point again at the end. The repeat is removed and the
    // closed flag replaces it: A, B, C, A becomes A, B, C closed. Two samples or fewer are left
    // open.
    const bool closed = points.length() > 2 && points.first().isEqualTo(points.last());
    if (closed)
        points.removeLast();
    auto* line = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, closed ? Adesk::kTrue : Adesk::kFalse);
    line->setLayer(layerId());
    entities.append(line);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Filing
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDb3dFence::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDb3dPolyline::dwgOutFields(filer); es != Acad::eOk)
        return es;
    // The order of these writes is the format that dwgInFields reads back. A change of layout
    // needs a higher kCurrentVersion and its own branch there.
    filer->writeUInt16(kCurrentVersion);
    filer->writeDouble(m_height);
    AcGeDwgIO::outFields(filer, m_gateParams);
    AcGeDwgIO::outFields(filer, m_gateWidths);
    filer->writeDouble(m_tickLength);
    filer->writeDouble(m_tickSpacing);
    filer->writeDouble(m_reserved1);
    filer->writeDouble(m_gateMarkLength);
    filer->writeDouble(m_postSize);
    filer->writeDouble(m_reserved2);
    // The height is written a second time because it is part of the block of eight values read
    // from version 2 on; the first copy is the one a version 1 record supplies.
    filer->writeDouble(m_height);
    filer->writeDouble(m_lineWidth);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dFence::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDb3dPolyline::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt16(&version); es != Acad::eOk)
        return es;
    // A record from a newer version cannot be interpreted here, so the host is told to keep the
    // object as a proxy.
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    // For version 0 nothing more is read, and the fields keep their present values.
    if (version == 0)
        return filer->filerStatus();

    // Read whole into locals; taken only when the record is sound.
    double height = m_height;
    AcGeDoubleArray params;
    AcGeDoubleArray widths;
    // Starting from the present values means a version 1 record, which has no such block, leaves
    // these sizes as they are.
    double values[8] = {m_tickLength, m_tickSpacing, m_reserved1, m_gateMarkLength,
                        m_postSize,   m_reserved2,   m_height,    m_lineWidth};
    filer->readDouble(&height);
    AcGeDwgIO::inFields(filer, params);
    AcGeDwgIO::inFields(filer, widths);
    if (version >= 2)
        for (double& value : values)
            filer->readDouble(&value);
    // One check after all reads is enough, as the filer keeps its error status; no field has been
    // changed yet.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // Widths and parameters are matched by index, so unequal lengths make the record unusable, as
    // does a NaN or infinite entry.
    bool finite = params.length() == widths.length();
    for (int i = 0; i < params.length() && finite; ++i)
        finite = std::isfinite(params[i]) && std::isfinite(widths[i]);
    if (!finite)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    // Version 2 records take the height from the block, version 1 records from the single value
    // ahead of the gates.
    m_height = version >= 2 ? values[6] : height;
    m_gateParams = params;
    m_gateWidths = widths;
    m_tickLength = values[0];
    m_tickSpacing = values[1];
    m_reserved1 = values[2];
    m_gateMarkLength = values[3];
    m_postSize = values[4];
    m_reserved2 = values[5];
    m_lineWidth = values[7];
    // The file's gate order is not relied on; this restores the ascending order that addGate
    // needs.
    sortGates();
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dFence::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDb3dPolyline::dxfOutFields(filer); es != Acad::eOk)
        return es;
    // The marker must match the text dxfInFields looks for. The version and the height are the
    // only values that follow it.
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("VdDb3dFence"));
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersion));
    filer->writeDouble(AcDb::kDxfReal, m_height);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dFence::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDb3dPolyline::dxfInFields(filer); es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(ACRX_T("VdDb3dFence")))
        return filer->filerStatus();
    resbuf rb;
    if (const Acad::ErrorStatus es = filer->readItem(&rb); es != Acad::eOk)
        return es;
    if (rb.restype != AcDb::kDxfInt16)
    {
        // The unexpected item is returned to the filer before the error is set, so it is not
        // swallowed.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: expected object version group code %d"),
                        AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    // The value is signed in DXF, so negative versions are ruled out too.
    if (rb.resval.rint < 0 || rb.resval.rint > kCurrentVersion)
        return Acad::eMakeMeProxy;
    // The height is optional: an item with another group code goes back to the filer for the next
    // reader, and the present height stays.
    if (filer->readItem(&rb) == Acad::eOk)
    {
        if (rb.restype == AcDb::kDxfReal)
            m_height = rb.resval.rreal;
        else
            filer->pushBackItem();
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dFence::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{A2CEC947-0EB6-49DE-9CEB-045B1E068F72}", pClsid);
    return Acad::eOk;
}
