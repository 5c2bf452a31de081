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

#include "vdedColors.h"
#include "vdutCoordinates.h"
#include "vdutDatabase.h"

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
} // namespace vdDbNetStations

int VdDbNet::getStationAtDist(double dist, double& station) const
{
    double length = 0.0;
    if (numVerts() < 1 || getDistAtParam(numVerts() - 1, length) != Acad::eOk)
        return 0;
    if (dist < 0.0 || dist > length + vdDbNetStations::kTolerance)
        return 0;
    station = m_stationOrder == kStationIncrease ? m_startStation + dist : m_startStation + (length - dist);
    return 1;
}

double VdDbNet::stationEquationAtDist(double dist) const
{
    double station = 0.0;
    return getStationAtDist(dist, station) != 0 ? station : -1.0;
}

int VdDbNet::getDistAtStation(double station, double& dist) const
{
    using vdDbNetStations::kTolerance;
    double length = 0.0;
    if (numVerts() < 1 || getDistAtParam(numVerts() - 1, length) != Acad::eOk)
        return 0;
    const double low = std::min(m_startStation, m_startStation + length);
    const double high = std::max(m_startStation, m_startStation + length);
    if (!(station >= low - kTolerance && station <= high + kTolerance))
        return 0;
    const double along = m_stationOrder == kStationIncrease ? station - m_startStation
                                                            : length - (station - m_startStation);
    dist = std::clamp(along, 0.0, length);
    return 1;
}

int VdDbNet::getStationDist(AcGeDoubleArray& dists) const
{
    dists.setLogicalLength(0);
    double length = 0.0;
    if (numVerts() < 1 || getDistAtParam(numVerts() - 1, length) != Acad::eOk || !(m_stationInterval > 0.0))
        return 1;
    const double low = std::min(m_startStation, m_startStation + length);
    const double high = std::max(m_startStation, m_startStation + length);
    const double first = std::trunc(low / m_stationInterval) - 1.0;
    const double last = std::trunc(high / m_stationInterval);
    if (!(last - first <= vdDbNetStations::kMaxMarks))
        return 1;
    for (double k = first; k <= last; k += 1.0)
    {
        double dist = 0.0;
        if (getDistAtStation(k * m_stationInterval, dist) != 0)
            dists.append(dist);
    }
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
    int index = -1;
    for (int i = 0; i < numVerts(); ++i)
        if (const VdDbVertex* object = vertex(i); object != nullptr && object->id() == vertexObject->id())
        {
            index = i;
            break;
        }
    if (index < 1 || index > numVerts() - 2 || segmentInfo(index - 1) == nullptr || segmentInfo(index) == nullptr)
        return CString();
    double at = 0.0;
    AcGePoint3d after;
    AcGePoint3d before;
    if (getDistAtPoint(vertexObject->coordinate3d(), at) != Acad::eOk || getPointAtDist(at + 1.0, after) != Acad::eOk ||
        getPointAtDist(at - 1.0, before) != Acad::eOk)
        return CString();
    const AcGePoint2d v = vertexObject->coordinate2d();
    const AcGePoint2d a = vdDbNetStations::plan(after);
    const AcGePoint2d b = vdDbNetStations::plan(before);
    const int side = forward != 0 ? directionTurn(b, v, a) : directionTurn(a, v, b);
    // The angle between the two directions in whole degrees; it is first rounded on its
    // ninth decimal so that the noise of the trigonometry does not cut off a whole degree.
    const double degrees = (b - v).angleTo(a - v) * 180.0 / std::numbers::pi;
    const int angle = vdDbNetStations::wholePart(vdhost::roundDecimal(degrees, 9));
    CString text;
    text.Format(L"%s%d@%s", L"УП", std::abs(180 - angle), side == 1 ? L"прав." : L"лев.");
    return text;
}

int VdDbNet::getStation(const CString& /*textStyleName*/, const CString& color, const CString& layer, double height,
                        AcArray<void*>& entities) const
{
    using vdDbNetStations::wholePart;
    AcGeDoubleArray dists;
    getStationDist(dists);
    for (int k = 0; k < dists.length(); ++k)
    {
        const double dist = dists[k];
        const double station = stationEquationAtDist(dist);
        AcGePoint3d point;
        if (getPointAtDist(dist, point) != Acad::eOk)
            continue;
        AcGePoint3d next;
        if (getPointAtDist(dist + 1.0, next) != Acad::eOk)
        {
            // At the end of the line the direction comes from behind; the mark turns over.
            getPointAtDist(dist - 1.0, next);
        }
        // No mark on a well: the well's outline stands there.
        double param = 0.0;
        if (getParamAtDist(dist, param) == Acad::eOk)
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
    const int count = numVerts();
    for (int i = 0; i < count; ++i)
    {
        AcGePoint2d v;
        getPointAt(i, v);
        double dist = 0.0;
        getDistAtParam(i, dist);
        const double station = stationEquationAtDist(dist);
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
            offset = back.isZeroLength() ? AcGeVector2d(kEndLabelX, kEndLabelY) : back.normal() * kInnerLabelLength;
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
            label(getStringCornerVertex(const_cast<VdDbVertex*>(object), 1), stationText);
    }
    return 1;
}

int VdDbNet::createInscriprionStations(AcGiWorldDraw* draw) const
{
    if (draw == nullptr)
        return 1;
    AcArray<void*> labels;
    createStationObjects(labels);
    for (int i = 0; i < labels.length(); ++i)
    {
        std::unique_ptr<VdDbExtensionLine> label(static_cast<VdDbExtensionLine*>(labels[i]));
        label->setLayer(layerId());
        label->setColor(color());
        label->SetTextHeight(2.0);
        label->worldDraw(draw);
    }
    AcArray<void*> marks;
    CString colorText;
    colorText.Format(L"%d", static_cast<int>(colorIndex()));
    std::unique_ptr<ACHAR[], void (*)(ACHAR*)> layerName(layer(), [](ACHAR* text) { acutDelString(text); });
    getStation(m_textStyle, colorText, CString(layerName.get() != nullptr ? layerName.get() : L"0"), 2.0, marks);
    const double rotation = m_bUseRotate != 0 ? m_dUCSRotationAngle : vdutUcsAngle2Wcs(0.0);
    // Pairs of a tick and its text; the last tick stands alone when the text style is missing.
    for (int i = 0; i < marks.length(); i += 2)
    {
        std::unique_ptr<AcDbEntity> tick(static_cast<AcDbEntity*>(marks[i]));
        std::unique_ptr<AcDbEntity> text(i + 1 < marks.length() ? static_cast<AcDbEntity*>(marks[i + 1]) : nullptr);
        if (AcDbText* mark = AcDbText::cast(text.get()))
        {
            mark->setRotation(rotation);
            mark->worldDraw(draw);
        }
        tick->worldDraw(draw);
    }
    return 1;
}
