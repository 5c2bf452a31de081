// Polyline input on the prompt-driven jig.

#include "VdUtJigPolyEx.h"

#include "vdutCoordinates.h"
#include "vdutGeometry.h"
#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbLinetypeTable.h"
#include "db/resbuf.h"
#include "ed/EdInput.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"

#include <cmath>
#include <numbers>

namespace
{
// Drops z, so that the tangent and three-point arc calculations run in the plane z = 0 even when
// the entered points lie at different heights.
AcGePoint3d vdutJigPolyExPlan(const AcGePoint3d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}

// The direction at the given angle in radians, counter-clockwise from the WCS X axis: pi / 2 gives
// (0, 1, 0). rotateBy changes the vector it is called on, hence the local copy of the constant
// axis.
AcGeVector3d vdutJigPolyExTurnedX(double angle)
{
    AcGeVector3d direction = AcGeVector3d::kXAxis;
    return direction.rotateBy(angle, AcGeVector3d::kZAxis);
}

// Accepting the null response is what lets Enter arrive as kNull, on which onPromptAction ends the
// input.
constexpr int kVdutJigPolyExControls = AcEdJig::kAccept3dCoordinates | AcEdJig::kNullResponseAccepted;
} // namespace

// The preview belongs to the jig and is filled anew by update(). It gets the Continuous linetype
// so that it draws solid whatever the linetype of its layer. The dialogue starts at prompt 1, the
// first point.
VdUtJigPolyEx::VdUtJigPolyEx() : m_bulges(0, 8), m_points(0, 8), m_preview(new AcDbPolyline(2))
{
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    {
        AcDbLinetypeTable* linetypes = nullptr;
        if (db->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk)
        {
            AcDbObjectId continuous;
            if (linetypes->getAt(L"Continuous", continuous) == Acad::eOk)
                m_preview->setLinetype(continuous);
            // Closed whether or not the linetype was found: a table left open for read would block
            // later opens for write.
            linetypes->close();
        }
    }
    setPromptId(1);
}

VdUtJigPolyEx::~VdUtJigPolyEx()
{
    delete m_preview;
}

// Read when onPromptInit builds the prompts 1, 2 and 4, so a change shows only in prompts built
// afterwards.
void VdUtJigPolyEx::setOption(bool option)
{
    m_option = option;
}

// Applied on the next update(); a null id leaves the layer of the preview as it is.
void VdUtJigPolyEx::setLayerId(AcDbObjectId layerId)
{
    m_layerId = layerId;
}

AcDbEntity* VdUtJigPolyEx::entity() const
{
    return m_preview;
}

// The default takes every point as it is. An override may change the point and the bulge through
// the references, since acceptPoint stores them only after this call.
bool VdUtJigPolyEx::onPointAdded(AcGePoint3d&, double&)
{
    return true;
}

// Asked before undo() changes anything; an override that returns false keeps the last point.
bool VdUtJigPolyEx::onPointRemoved()
{
    return true;
}

// Called once input ends: RTCAN on cancel, RTNONE on Enter, RTNORM with the closed flag on close.
// The bulge is that of the closing segment and is 0 unless an arc closes the polyline.
void VdUtJigPolyEx::onExit(int, bool, double)
{
}

void VdUtJigPolyEx::onOptions()
{
}

// Builds the arc over the chord that leaves its start along m_direction and reads the bulge off
// it. If there is no such arc, the bulge is 0, which callers that ignore the result use as a
// straight segment.
bool VdUtJigPolyEx::getBulgeByTangent(double& bulge, const AcGeLineSeg3d& chord, const AcGeVector3d&)
{
    AcGeCircArc3d arc;
    if (!vdutGetArcByTangent(arc, m_direction, chord))
    {
        bulge = 0.0;
        return false;
    }
    return vdutGetBulgeFromCurve3d(&arc, bulge);
}

// The sign of R chooses the arc: positive for the minor, negative for the major one, both on the
// same side of the chord. For a chord of 6 and R = 5 the centre is sqrt(25 - 9) = 4 from the
// chord, so the arc rises 5 - 4 = 1 (bulge 1/3); for R = -5 it rises 5 + 4 = 9 (bulge 3).
bool VdUtJigPolyEx::getBulgeByRadius(double& bulge, const AcGeLineSeg3d& chord, double R)
{
    bulge = 0.0;
    const double length = chord.length();
    // No circle of this radius spans a chord longer than its diameter, and the square root below
    // would get a negative argument. A chord equal to the diameter passes and gives a semicircle,
    // bulge 1.
    if (length > 2.0 * std::fabs(R) || R == 0.0 || length == 0.0)
        return false;
    const double half = length / 2.0;
    const double side = R >= 0.0 ? 1.0 : -1.0;
    const AcGePoint3d start = chord.startPoint();
    const AcGePoint3d end = chord.endPoint();
    // perpVector turns the chord a quarter counter-clockwise; its reverse points right of the
    // chord seen from +Z. The middle point right of the chord makes the arc from start through
    // it to end turn counter-clockwise: the bulge is positive, above 1 for the major arc.
    const AcGeVector3d right = -(end - start).normal().perpVector();
    const AcGePoint3d middle = chord.midPoint() + right * (std::fabs(R) - side * std::sqrt(R * R - half * half));
    vdutGetBulgeFrom3Point(start, middle, end, bulge);
    return true;
}

// Builds the prompt for the current id: 1 first point, 2 line, 3 line by length, 4 tangent arc, 5
// start tangent, 8 arc end by radius, 9 chord direction, 10 end of a three-point arc. The number
// given with each keyword comes back as the status in onPromptAction and has a meaning only within
// its prompt: 5 is the options keyword in prompt 2 but the radius in prompt 4. Change both places
// together.
void VdUtJigPolyEx::onPromptInit()
{
    const auto controls = static_cast<AcEdJig::UserInputControls>(kVdutJigPolyExControls);
    // Close and undo are offered only once a segment exists.
    const bool twoPoints = m_points.length() >= 2;
    switch (promptId())
    {
    case 1:
        setPrompt(L"\nУкажите начальную точку", kAcquirePoint, controls);
        if (m_option)
            insertPromptCmd(L"оПция", 5, -1);
        break;
    case 2:
        setPrompt(L"\nУкажите следующую точку", kAcquirePoint, controls);
        insertPromptCmd(L"Дуга", 1, -1);
        if (twoPoints)
            insertPromptCmd(L"Замкнуть", 2, -1);
        insertPromptCmd(L"длИна", 3, -1);
        if (twoPoints)
            insertPromptCmd(L"Откат", 4, -1);
        if (m_option)
            insertPromptCmd(L"оПция", 5, -1);
        break;
    case 3:
        setPrompt(L"\nДлина линейного сегмента", kAcquireDist, controls);
        break;
    case 4:
        setPrompt(L"\nУкажите следующую точку", kAcquirePoint, controls);
        insertPromptCmd(L"Вт.точка", 1, -1);
        if (twoPoints)
            insertPromptCmd(L"Замкнуть", 10, -1);
        insertPromptCmd(L"Линия", 2, -1);
        insertPromptCmd(L"Направление", 3, -1);
        if (m_option)
            insertPromptCmd(L"оПция", 9, -1);
        if (twoPoints)
            insertPromptCmd(L"Откат", 4, -1);
        insertPromptCmd(L"Радиус", 5, -1);
        break;
    case 5:
        setPrompt(L"\nНаправление касательной для начальной точки дуги", kAcquireAngle, controls);
        break;
    case 8:
        setPrompt(L"\nКонечная точки дуги", kAcquirePoint, controls);
        insertPromptCmd(L"Угол", 6, -1);
        break;
    case 9:
    {
        double angle = std::atan2(m_direction.y, m_direction.x);
        // atan2 gives -pi to pi; the prompt shows 0 to 360 degrees, so -90 appears as 270.
        if (angle < 0.0)
            angle += 2.0 * std::numbers::pi;
        CString format;
        // Formats the format string first: a precision of 3 makes "%.3f", which then prints the
        // angle.
        format.Format(L"%%.%if", vdutGetPrecision());
        CString degrees;
        degrees.Format(format, vdutRadToDeg(angle));
        CString text;
        text.Format(L"\nНаправление хорды для дуги <%s>", static_cast<const wchar_t*>(degrees));
        setPrompt(text, kAcquireAngle, controls);
        break;
    }
    case 10:
        setPrompt(L"\nКонечная точки дуги", kAcquirePoint, controls);
        break;
    default:
        break;
    }
}

// The one place where points are stored. m_bulges holds one value fewer than m_points, because the
// first point ends no segment; undo() relies on this. The hook may have moved m_curPoint, so
// callers must read it again afterwards.
bool VdUtJigPolyEx::acceptPoint(double bulge)
{
    double offered = bulge;
    if (!onPointAdded(m_curPoint, offered))
    {
        // Refused: the next segment still starts at the last held point.
        if (!m_points.isEmpty())
            m_curPoint = m_points.last();
        m_basePoint = m_curPoint;
        return false;
    }
    if (!m_points.isEmpty())
        m_bulges.append(offered);
    m_points.append(m_curPoint);
    m_basePoint = m_curPoint;
    return true;
}

// Sets m_direction to the tangent at the end of the arc, so that the next tangent arc or line by
// length continues smoothly. If the arc cannot be built, the old direction stays.
void VdUtJigPolyEx::applyArcDirection(const AcGePoint3d& from, const AcGePoint3d& to, double bulge)
{
    AcGeCircArc3d arc;
    AcGeLine3d tangent;
    // The tangent line runs against the arc's travel: its reverse is the direction onward.
    if (vdutGetArcByBulge(arc, AcGeLineSeg3d(from, to), bulge) && arc.tangent(arc.endPoint(), tangent))
        m_direction = -tangent.direction();
}

// The chord of a central angle is 2 R sin(angle / 2) long: with a radius of 10, 90 degrees gives
// about 14.14 and 180 degrees gives 20. The argument is the direction of the chord, not the
// central angle.
AcGePoint3d VdUtJigPolyEx::chordAngleEnd(double angle) const
{
    return m_basePoint + vdutJigPolyExTurnedX(angle) * (2.0 * m_radius * std::sin(m_centralAngle / 2.0));
}

// From half a turn on, the arc is the major one, which getBulgeByRadius selects by a negative
// radius. For 270 degrees and radius 10 the chord is about 14.14 and the bulge tan(67.5 degrees),
// about 2.414. An invalid result comes with bulge 0.
double VdUtJigPolyEx::chordAngleBulge(const AcGePoint3d& end, bool& valid)
{
    double bulge = 0.0;
    const double radius = m_centralAngle < std::numbers::pi ? m_radius : -m_radius;
    valid = getBulgeByRadius(bulge, AcGeLineSeg3d(m_basePoint, end), radius);
    return bulge;
}

// Drops the last point together with the bulge of the segment ending there, then returns to the
// prompt of that kind of segment: 2 for a line, 4 for an arc. With points A, B, C and bulges 0,
// 0.5 it removes C and 0.5, shows prompt 4 and continues from B.
void VdUtJigPolyEx::undo()
{
    if (!onPointRemoved())
        return;
    const int count = m_points.length();
    if (count >= 2)
    {
        const AcGePoint3d from = m_points[count - 2];
        const AcGePoint3d to = m_points[count - 1];
        const double bulge = m_bulges.last();
        if (bulge == 0.0)
        {
            // Coincident points have no direction to normalize.
            if (!from.isEqualTo(to))
                m_direction = (to - from).normal();
            setPromptId(2);
        }
        else
        {
            AcGeCircArc3d arc;
            AcGeLine3d tangent;
            // The reverse of the tangent line at the arc's start: the direction it began with.
            if (vdutGetArcByBulge(arc, AcGeLineSeg3d(from, to), bulge) && arc.tangent(arc.startPoint(), tangent))
                m_direction = -tangent.direction();
            setPromptId(4);
        }
        m_points.removeLast();
        m_bulges.removeLast();
    }
    if (!m_points.isEmpty())
        m_basePoint = m_points.last();
}

// Acts on the outcome of one prompt: kNormal carries a value, kCancel and kNull end the input, and
// a positive status is a keyword code. Each return of false follows a call of onExit; true goes on
// with the prompt id set here, or with the same one if none was set.
bool VdUtJigPolyEx::onPromptAction(AcEdJig::DragStatus status)
{
    if (status == kNormal)
    {
        // Kept because acceptPoint moves m_basePoint to the new point, while the direction is
        // still worked out from the start of the segment.
        const AcGePoint3d from = m_basePoint;
        switch (promptId())
        {
        case 1:
            if (acceptPoint(0.0))
            {
                m_hasBase = 1;
                setPromptId(2);
            }
            break;
        case 2:
            // Tested after acceptPoint, since the hook may have moved the point; a zero-length
            // segment keeps the previous direction.
            if (acceptPoint(0.0) && m_curPoint.distanceTo(from) > 0.0)
                m_direction = (m_curPoint - from).normal();
            break;
        case 3:
            // Only a length was entered, so the end point is measured along m_direction: 50 from
            // (0, 0) along +X gives (50, 0). The segment follows the current tangent, which
            // therefore needs no update.
            m_curPoint = from + m_direction * m_dist;
            acceptPoint(0.0);
            setPromptId(2);
            break;
        case 4:
        {
            double bulge = 0.0;
            // The result may be ignored: without a tangent arc the bulge is 0 and the segment is
            // entered straight.
            getBulgeByTangent(bulge, AcGeLineSeg3d(vdutJigPolyExPlan(from), vdutJigPolyExPlan(m_curPoint)),
                              m_direction);
            if (acceptPoint(bulge))
                applyArcDirection(from, m_curPoint, bulge);
            break;
        }
        case 5:
            m_direction = vdutJigPolyExTurnedX(m_angle);
            setPromptId(4);
            break;
        case 8:
        {
            double bulge = 0.0;
            if (!getBulgeByRadius(bulge, AcGeLineSeg3d(from, m_curPoint), m_radius))
            {
                acutPrintf(L"*Invalid*");
                if (!m_points.isEmpty())
                    m_curPoint = m_points.last();
            }
            else if (acceptPoint(bulge))
                applyArcDirection(from, m_curPoint, bulge);
            // The radius serves for one segment: success, refusal and an impossible chord all lead
            // back to the tangent arc prompt.
            setPromptId(4);
            break;
        }
        case 9:
        {
            // The user gives only the chord direction; its length follows from m_radius and
            // m_centralAngle, entered before.
            m_curPoint = chordAngleEnd(m_angle);
            bool valid = false;
            const double bulge = chordAngleBulge(m_curPoint, valid);
            if (!valid)
            {
                acutPrintf(L"*Invalid*");
                if (!m_points.isEmpty())
                    m_curPoint = m_points.last();
            }
            else if (acceptPoint(bulge))
                applyArcDirection(from, m_curPoint, bulge);
            setPromptId(4);
            break;
        }
        case 10:
        {
            double bulge = 0.0;
            vdutGetBulgeFrom3Point(vdutJigPolyExPlan(from), vdutJigPolyExPlan(m_secondPoint),
                                   vdutJigPolyExPlan(m_curPoint), bulge);
            if (acceptPoint(bulge))
                applyArcDirection(from, m_curPoint, bulge);
            setPromptId(4);
            break;
        }
        default:
            break;
        }
        return true;
    }
    if (status == kCancel)
    {
        onExit(RTCAN, false, 0.0);
        return false;
    }
    if (status == kNull)
    {
        onExit(RTNONE, false, 0.0);
        return false;
    }
    // The remaining statuses below 1 carry neither a value nor a keyword. Keywords start at kKW1,
    // which is 1, so from here on the status is the keyword code itself.
    if (status < 1)
        return true;

    const int option = status;
    switch (promptId())
    {
    case 1:
        if (option == 5)
            onOptions();
        break;
    case 2:
        switch (option)
        {
        case 1:
            setPromptId(4);
            break;
        case 2:
            // Closing from the line prompt uses a straight segment, hence bulge 0.
            onExit(RTNORM, true, 0.0);
            return false;
        case 3:
            setPromptId(3);
            break;
        case 4:
            undo();
            break;
        case 5:
            onOptions();
            break;
        default:
            break;
        }
        break;
    case 4:
        switch (option)
        {
        case 1:
        {
            // acedGetPoint takes and returns UCS coordinates while the jig keeps WCS, so the base
            // point is converted on the way in and the picked point on the way out.
            const AcGePoint3d base = vdutWcsPoint2Ucs(m_basePoint);
            const ads_point pt = {base.x, base.y, base.z};
            ads_point picked;
            if (acedGetPoint(pt, L"Вторая точка дуги: ", picked) == RTNORM)
            {
                const AcGePoint3d second = vdutUcsPoint2Wcs(AcGePoint3d(picked[0], picked[1], picked[2]));
                // A middle point on the start point would not define an arc. If the request is
                // cancelled instead, prompt 4 simply stays.
                if (second.isEqualTo(m_basePoint))
                {
                    acutPrintf(L"*Invalid*");
                    setPromptId(4);
                }
                else
                {
                    m_secondPoint = second;
                    setPromptId(10);
                }
            }
            break;
        }
        case 2:
            setPromptId(2);
            break;
        case 3:
            setPromptId(5);
            break;
        case 4:
            undo();
            break;
        case 5:
        {
            setPromptId(4);
            // RSG_NONEG applies to the next request only. It keeps m_radius positive, as
            // getBulgeByRadius would read a negative radius as the major arc; zero still gets
            // through and is rejected below.
            acedInitGet(RSG_NONEG, nullptr);
            double radius = 0.0;
            if (acedGetDist(nullptr, L"Радиус дуги: ", &radius) == RTNORM)
            {
                if (radius == 0.0)
                    acutPrintf(L"*Invalid*");
                else
                {
                    m_radius = radius;
                    setPromptId(8);
                }
            }
            break;
        }
        case 6:
            setPromptId(4);
            break;
        case 9:
            onOptions();
            break;
        case 10:
        {
            double bulge = 0.0;
            // The closing arc leaves the last point along the current tangent and ends at the
            // first point.
            if (!m_points.isEmpty())
                getBulgeByTangent(bulge,
                                  AcGeLineSeg3d(vdutJigPolyExPlan(m_basePoint), vdutJigPolyExPlan(m_points.first())),
                                  m_direction);
            onExit(RTNORM, true, bulge);
            return false;
        }
        default:
            break;
        }
        break;
    case 8:
        if (option == 6)
        {
            const AcGePoint3d base = vdutWcsPoint2Ucs(m_basePoint);
            const ads_point pt = {base.x, base.y, base.z};
            double angle = 0.0;
            if (acedGetOrient(pt, L"\nЦентральный угол: ", &angle) == RTNORM)
            {
                // A zero central angle would give a chord of zero length.
                if (angle == 0.0)
                {
                    acutPrintf(L"*Invalid*");
                    setPromptId(4);
                }
                else
                {
                    m_centralAngle = angle;
                    setPromptId(9);
                }
            }
        }
        break;
    default:
        break;
    }
    return true;
}

// Redraws the segment being entered with the same calculations that onPromptAction uses to accept
// it, but stores no point and leaves m_direction alone.
Adesk::Boolean VdUtJigPolyEx::update()
{
    // Before the first point is accepted there is no base point to start from, so the cursor
    // stands in for it.
    const AcGePoint3d a = m_points.isEmpty() ? m_curPoint : m_basePoint;
    AcGePoint3d b = m_curPoint;
    // Removes the vertices of the previous drag step; otherwise the two added below would pile up.
    m_preview->reset(Adesk::kFalse, 0);
    if (!m_layerId.isNull())
        m_preview->setLayer(m_layerId);
    double bulge = 0.0;
    switch (promptId())
    {
    case 3:
        b = a + m_direction * m_dist;
        break;
    case 4:
        getBulgeByTangent(bulge, AcGeLineSeg3d(a, b), m_direction);
        break;
    case 8:
        // A chord longer than the diameter leaves the bulge at 0, so the preview turns straight
        // while the cursor is out of reach.
        getBulgeByRadius(bulge, AcGeLineSeg3d(a, b), m_radius);
        break;
    case 9:
    {
        b = chordAngleEnd(m_angle);
        bool valid = false;
        bulge = chordAngleBulge(b, valid);
        break;
    }
    case 10:
        vdutGetBulgeFrom3Point(vdutJigPolyExPlan(m_basePoint), vdutJigPolyExPlan(m_secondPoint),
                               vdutJigPolyExPlan(m_curPoint), bulge);
        break;
    default:
        return Adesk::kTrue; // no preview: the rubber band shows the segment
    }
    m_preview->addVertexAt(0, AcGePoint2d(a.x, a.y), bulge);
    m_preview->addVertexAt(1, AcGePoint2d(b.x, b.y));
    // Polyline vertices are 2D, so the height of the segment comes from its start point.
    m_preview->setElevation(a.z);
    return Adesk::kTrue;
}
