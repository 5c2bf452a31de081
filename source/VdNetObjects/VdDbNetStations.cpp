// The utility line's stationing: stations from plan distances and back, their texts, the
// station marks (a tick and "ПК<n>" at every whole interval) and the vertex labels drawn as
// extension lines (end stations, joins of other lines, turns at connectors).
//
// Stations run from startStation at the first vertex when they increase, from startStation
// at the last vertex when they decrease; distances are plan distances from the first vertex.

#include "VdDbNet.h"

#include "VdDbConnector.h"
#include "VdDbExtensionLine.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "VdDb3dPolyline.h"

#include "vdedColors.h"
#include "vdobFunctions.h"
#include "vdutCoordinates.h"
#include "vdutDatabase.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/DecimalRound.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbNetStations
{
// Lengths closer than this are equal.
constexpr double kTolerance = 1e-10;
// The most station marks one line lists; a longer list (an interval tiny against the line)
// is left empty.
constexpr double kMaxMarks = 1.0e6;
// Offsets of the vertex labels' cross points from the vertex.
constexpr double kEndLabelX = -10.0;
constexpr double kEndLabelY = -20.0;
constexpr double kInnerLabelLength = 22.0;
// A connector this far or farther from the line through its neighbours is a turn.
constexpr double kOnLine = 3.0;

// A whole number for "%d": truncated toward zero, clamped to the int range.
int wholePart(double value)
{
    const double whole = std::trunc(value);
    if (!(whole > INT_MIN))
        return INT_MIN;
    if (!(whole < INT_MAX))
        return INT_MAX;
    return static_cast<int>(whole);
}

AcGePoint2d plan(const AcGePoint3d& point)
{
    return AcGePoint2d(point.x, point.y);
}

// The line's route (its 3-D polyline with the parameter maps) built once for a whole series
// of station queries: every query of the line's own curve protocol builds it anew.
struct Route
{
    const VdDbNet& net;
    VdDb3dPolyline line{1.0, 0.0};
    AcArray<int> vertexMap;
    AcArray<int> segmentMap;
    double length = 0.0;
    bool ok = false;

    explicit Route(const VdDbNet& owner) : net(owner)
    {
        double end = 0.0;
        // The build answers 0 when a structure adds connection points (a chamber), yet the
        // route it leaves is whole: stations are plan distances along it.
        net.get3dPolyline(line, &vertexMap, &segmentMap);
        ok = net.numVerts() > 0 && line.numVerts() > 0 && distAtParam(net.numVerts() - 1, end);
        length = end;
    }
    bool distAtParam(double global, double& dist) const
    {
        const double local = net.convertParamToLocal(global, line, vertexMap, segmentMap);
        return local >= 0.0 && line.getDistAtParam(local, dist) == Acad::eOk;
    }
    bool paramAtDist(double dist, double& global) const
    {
        double local = 0.0;
        if (line.getParamAtDist(dist, local) != Acad::eOk)
            return false;
        global = net.convertParamToGlobal(local, line, vertexMap, segmentMap);
        return global >= 0.0;
    }
    bool pointAtDist(double dist, AcGePoint3d& point) const
    {
        return line.getPointAtDist(dist, point) == Acad::eOk;
    }
    // The station at a distance: from the first vertex when stations increase, else from the
    // last; false outside the line.
    bool stationAt(double dist, double& station) const
    {
        if (!ok || dist < 0.0 || dist > length + kTolerance)
            return false;
        station = net.stationOrder() == VdDbNet::kStationIncrease ? net.startStation() + dist
                                                                  : net.startStation() + (length - dist);
        return true;
    }
    double stationOrMinusOne(double dist) const
    {
        double station = 0.0;
        return stationAt(dist, station) ? station : -1.0;
    }
    bool distAtStation(double station, double& dist) const
    {
        if (!ok)
            return false;
        const double start = net.startStation();
        const double low = std::min(start, start + length);
        const double high = std::max(start, start + length);
        if (!(station >= low - kTolerance && station <= high + kTolerance))
            return false;
        const double along =
            net.stationOrder() == VdDbNet::kStationIncrease ? station - start : length - (station - start);
        dist = std::clamp(along, 0.0, length);
        return true;
    }
};

// The distances of the whole-interval stations, in increasing station order; none for a line
// whose interval is not positive or would give more than kMaxMarks of them.
void stationDists(const Route& route, double interval, AcGeDoubleArray& dists)
{
    dists.setLogicalLength(0);
    if (!route.ok || !(interval > 0.0))
        return;
    const double start = route.net.startStation();
    const double low = std::min(start, start + route.length);
    const double high = std::max(start, start + route.length);
    const double first = std::trunc(low / interval) - 1.0;
    const double last = std::trunc(high / interval);
    if (!(last - first <= kMaxMarks))
        return;
    for (double k = first; k <= last; k += 1.0)
    {
        double dist = 0.0;
        if (route.distAtStation(k * interval, dist))
            dists.append(dist);
    }
}

// The turn text of the line's inner vertex at index (see getStringCornerVertex).
CString cornerText(const Route& route, int index, int forward)
{
    const VdDbNet& net = route.net;
    if (!route.ok || index < 1 || index > net.numVerts() - 2 || net.segmentInfo(index - 1) == nullptr ||
        net.segmentInfo(index) == nullptr)
        return CString();
    AcGePoint2d v;
    net.getPointAt(index, v);
    double at = 0.0;
    AcGePoint3d after;
    AcGePoint3d before;
    if (route.line.getDistAtPoint(AcGePoint3d(v.x, v.y, 0.0), at) != Acad::eOk ||
        !route.pointAtDist(at + 1.0, after) || !route.pointAtDist(at - 1.0, before))
        return CString();
    const AcGePoint2d a = plan(after);
    const AcGePoint2d b = plan(before);
    const int side = forward != 0 ? VdDbNet::directionTurn(b, v, a) : VdDbNet::directionTurn(a, v, b);
    // The angle between the two directions in whole degrees; it is first rounded on its
    // ninth decimal so that the noise of the trigonometry does not cut off a whole degree.
    const double degrees = (b - v).angleTo(a - v) * 180.0 / std::numbers::pi;
    const int angle = wholePart(vdhost::roundDecimal(degrees, 9));
    CString text;
    text.Format(L"%s%d@%s", L"УП", std::abs(180 - angle), side == 1 ? L"прав." : L"лев.");
    return text;
}
} // namespace vdDbNetStations

int VdDbNet::getStationAtDist(double dist, double& station) const
{
    const vdDbNetStations::Route route(*this);
    return route.stationAt(dist, station) ? 1 : 0;
}

double VdDbNet::stationEquationAtDist(double dist) const
{
    return vdDbNetStations::Route(*this).stationOrMinusOne(dist);
}

int VdDbNet::getDistAtStation(double station, double& dist) const
{
    const vdDbNetStations::Route route(*this);
    return route.distAtStation(station, dist) ? 1 : 0;
}

int VdDbNet::getStationDist(AcGeDoubleArray& dists) const
{
    vdDbNetStations::stationDists(vdDbNetStations::Route(*this), m_stationInterval, dists);
    return 1;
}

CString VdDbNet::stationToString(double station) const
{
    using vdDbNetStations::wholePart;
    const int intervals = m_stationInterval > 0.0 ? wholePart(station / m_stationInterval) : 0;
    const int rest = wholePart(station - intervals * m_stationInterval);
    CString text;
    text.Format(L"%d+%d", intervals, rest);
    return text;
}

CString VdDbNet::correctStationString(const CString& text) const
{
    CString result = CString(L"ПК") + text;
    const int at = result.Find(L'м');
    if (at >= 0)
        result.Delete(at, 1);
    return result;
}

void VdDbNet::setUCSRotation(int useRotate, double angle, AcGeVector3d normal)
{
    m_bUseRotate = useRotate;
    m_dUCSRotationAngle = angle;
    m_objUCSNormal = normal;
}

int VdDbNet::directionTurn(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3)
{
    const AcGeVector2d along = p2 - p1;
    const double squared = along.dotProduct(along);
    if (!(squared > 0.0))
        return 0;
    const AcGePoint2d foot = p1 + along * ((p3 - p1).dotProduct(along) / squared);
    const AcGeVector2d back = p1 - p2;
    const AcGeVector2d toFoot = foot - p3;
    if (back.isZeroLength() || toFoot.isZeroLength())
        return 0;
    // The counter-clockwise angle from back to toFoot in [0, 2 pi).
    double angle = std::atan2(back.x * toFoot.y - back.y * toFoot.x, back.dotProduct(toFoot));
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    return angle > std::numbers::pi ? 1 : -1;
}

int VdDbNet::isPointOnLine(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3)
{
    const AcGeVector2d along = p2 - p1;
    const double squared = along.dotProduct(along);
    const AcGePoint2d foot = squared > 0.0 ? p1 + along * ((p3 - p1).dotProduct(along) / squared) : p1;
    return foot.distanceTo(p3) < vdDbNetStations::kOnLine ? 1 : 0;
}

CString VdDbNet::getStringCornerVertex(VdDbVertex* vertexObject, int forward) const
{
    if (vertexObject == nullptr)
        return CString();
    for (int i = 0; i < numVerts(); ++i)
        if (const VdDbVertex* object = vertex(i); object != nullptr && object->id() == vertexObject->id())
            return vdDbNetStations::cornerText(vdDbNetStations::Route(*this), i, forward);
    return CString();
}

int VdDbNet::getStation(const CString& /*textStyleName*/, const CString& color, const CString& layer,
                        double height, AcArray<void*>& entities) const
{
    using vdDbNetStations::wholePart;
    const vdDbNetStations::Route route(*this);
    AcGeDoubleArray dists;
    vdDbNetStations::stationDists(route, m_stationInterval, dists);
    for (int k = 0; k < dists.length(); ++k)
    {
        const double dist = dists[k];
        const double station = route.stationOrMinusOne(dist);
        AcGePoint3d point;
        if (!route.pointAtDist(dist, point))
            continue;
        AcGePoint3d next;
        if (!route.pointAtDist(dist + 1.0, next))
        {
            // At the end of the line the direction comes from behind; the mark turns over.
            route.pointAtDist(dist - 1.0, next);
        }
        // No mark on a well: the well's outline stands there.
        double param = 0.0;
        if (route.paramAtDist(dist, param))
        {
            const double whole = std::trunc(param);
            const int index = static_cast<int>(whole);
            const VdDbVertex* here = vertex(index);
            const VdDbVertex* following = vertex(index + 1);
            if (param - whole < 0.0001 && here != nullptr && here->isKindOf(VdDbVertex::kShaft))
                continue;
            if (static_cast<float>(param - whole) > 0.9999f && following != nullptr &&
                following->isKindOf(VdDbVertex::kShaft))
                continue;
        }
        const AcGeVector3d across = (next - point).perpVector();
        const AcGeVector3d n(across.x, across.y, 0.0);
        auto* tick = new AcDbPolyline(2);
        tick->addVertexAt(0, AcGePoint2d(point.x + n.x, point.y + n.y));
        tick->addVertexAt(1, AcGePoint2d(point.x - n.x, point.y - n.y));
        tick->setConstantWidth(0.2);
        entities.append(tick);

        AcDbObjectId styleId;
        if (vddbGetTextStyleIdFromString(static_cast<const wchar_t*>(m_textStyle), styleId) != Acad::eOk)
            return 0;
        auto* text = new AcDbText();
        text->setTextStyle(styleId);
        AcDbObjectPointer<AcDbTextStyleTableRecord> style(styleId, AcDb::kForRead);
        if (style.openStatus() == Acad::eOk)
        {
            text->setWidthFactor(style->xScale());
            text->setOblique(style->obliquingAngle());
        }
        text->setColor(vdedStringToColor(color));
        text->setLayer(static_cast<const wchar_t*>(layer));
        text->setHeight(height);
        text->setPosition(point + n * 2.0);
        CString mark;
        mark.Format(L"ПК%d", m_stationInterval > 0.0 ? wholePart(station / m_stationInterval) : 0);
        text->setTextString(mark);
        entities.append(text);
    }
    return 1;
}

int VdDbNet::createStationObjects(AcArray<void*>& entities) const
{
    using namespace vdDbNetStations;
    const Route route(*this);
    const int count = numVerts();
    for (int i = 0; i < count; ++i)
    {
        AcGePoint2d v;
        getPointAt(i, v);
        double dist = 0.0;
        route.distAtParam(i, dist);
        const double station = route.stationOrMinusOne(dist);
        const bool end = i == 0 || i == count - 1;
        AcGeVector2d offset(kEndLabelX, kEndLabelY);
        if (!end)
        {
            // Half way from the direction back along the line to the direction ahead,
            // counter-clockwise.
            AcGeVector3d in;
            AcGeVector3d out;
            m_polyline.getFirstDeriv(i - kTolerance, in);
            m_polyline.getFirstDeriv(i + kTolerance, out);
            AcGeVector2d back(-in.x, -in.y);
            const AcGeVector2d ahead(out.x, out.y);
            double sweep = std::atan2(back.x * ahead.y - back.y * ahead.x, back.dotProduct(ahead));
            if (sweep < 0.0)
                sweep += 2.0 * std::numbers::pi;
            back.rotateBy(sweep / 2.0);
            offset = back.isZeroLength() ? AcGeVector2d(kEndLabelX, kEndLabelY)
                                         : back.normal() * kInnerLabelLength;
        }
        const CString stationText = correctStationString(stationToString(station));
        const AcGePoint3d base(v.x, v.y, 0.0);
        const AcGePoint3d cross(v.x + offset.x, v.y + offset.y, 0.0);
        const auto label = [&](const wchar_t* first, const wchar_t* second)
        {
            entities.append(new VdDbExtensionLine(base, cross, first, second, false,
                                                  static_cast<const wchar_t*>(m_textStyle), true, 2.6, 1.0));
        };
        const VdDbVertex* object = vertex(i);
        if (end && station > kTolerance &&
            (object == nullptr ||
             (!object->isKindOf(VdDbVertex::kGasRegulator) && !object->isKindOf(VdDbVertex::kGasBibb))))
            label(stationText, nullptr);
        if (object == nullptr || !object->isKindOf(VdDbVertex::kConnector))
            continue;
        const auto* connector = static_cast<const VdDbConnector*>(object);
        if (connector->numJoinNet() != 0)
        {
            label(L"ПК0+0.00", stationText);
            continue;
        }
        if (end)
            continue;
        AcGePoint2d previous;
        AcGePoint2d next;
        getPointAt(i - 1, previous);
        getPointAt(i + 1, next);
        if (isPointOnLine(previous, next, v) == 0)
            label(cornerText(route, i, 1), stationText);
    }
    return 1;
}

int VdDbNet::createInscriprionStations(AcGiWorldDraw* draw) const
{
    if (draw == nullptr)
        return 1;
    // Heights, leaders and ticks are paper sizes: times the drawing's output scale.
    const double scale = vdobGetOutputScale(acdbHostApplicationServices()->workingDatabase());
    AcArray<void*> labels;
    createStationObjects(labels);
    for (int i = 0; i < labels.length(); ++i)
    {
        std::unique_ptr<VdDbExtensionLine> label(static_cast<VdDbExtensionLine*>(labels[i]));
        label->setLayer(layerId());
        label->setColor(color());
        label->SetTextHeight(2.0 * scale);
        label->SetSpaceHeight(label->GetSpaceHeight() * scale);
        const AcGePoint3d base = label->GetBasePoint();
        label->SetCrossPoint(base + (label->GetCrossPoint() - base) * scale);
        label->worldDraw(draw);
    }
    AcArray<void*> marks;
    CString colorText;
    colorText.Format(L"%d", static_cast<int>(colorIndex()));
    std::unique_ptr<ACHAR[], void (*)(ACHAR*)> layerName(layer(), [](ACHAR* text) { acutDelString(text); });
    getStation(m_textStyle, colorText, CString(layerName.get() != nullptr ? layerName.get() : L"0"),
               2.0 * scale, marks);
    const double rotation = m_bUseRotate != 0 ? m_dUCSRotationAngle : vdutUcsAngle2Wcs(0.0);
    // Pairs of a tick and its text; the last tick stands alone when the text style is missing.
    for (int i = 0; i < marks.length(); i += 2)
    {
        std::unique_ptr<AcDbEntity> tick(static_cast<AcDbEntity*>(marks[i]));
        std::unique_ptr<AcDbEntity> text(i + 1 < marks.length() ? static_cast<AcDbEntity*>(marks[i + 1])
                                                                : nullptr);
        // The tick across the line and the text beside it, from the station's point.
        AcGePoint2d ends[2];
        auto* line = AcDbPolyline::cast(tick.get());
        const bool ticked = line != nullptr && line->numVerts() == 2 && line->getPointAt(0, ends[0]) == Acad::eOk &&
                            line->getPointAt(1, ends[1]) == Acad::eOk;
        const AcGePoint2d middle = ticked ? ends[0] + (ends[1] - ends[0]) / 2.0 : AcGePoint2d();
        if (ticked && scale != 1.0)
        {
            line->setPointAt(0, middle + (ends[0] - middle) * scale);
            line->setPointAt(1, middle + (ends[1] - middle) * scale);
            line->setConstantWidth(0.2 * scale);
        }
        if (AcDbText* mark = AcDbText::cast(text.get()))
        {
            if (ticked && scale != 1.0)
            {
                const AcGePoint3d at = mark->position();
                const AcGeVector2d aside = AcGePoint2d(at.x, at.y) - middle;
                mark->setPosition(AcGePoint3d(middle.x + aside.x * scale, middle.y + aside.y * scale, at.z));
            }
            mark->setRotation(rotation);
            mark->worldDraw(draw);
        }
        tick->worldDraw(draw);
    }
    return 1;
}
