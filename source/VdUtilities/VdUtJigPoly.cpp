// The polyline input jig: state, modes, drag feedback and the two input loops.

#include "VdUtJigPoly.h"

#include "VdUtilitiesModule.h"
#include "vdutCoordinates.h"
#include "vdutGeometry.h"
#include "vdutMessages.h"
#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLinetypeTable.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/EdInput.h"
#include "ed/EdInputTrans.h"
#include "ed/acedMenuCmd.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"

#include <cmath>
#include <numbers>

namespace
{
// Keyword lists of the modes that offer keywords. Every Russian word is paired with its
// English one, so keyword numbers come in pairs; the global names follow "_".
const wchar_t* vdutJigPolyKeywords(int mode)
{
    // The order of the words is a contract with keywordCode, which works from positions alone. In
    // mode 2, for example, the undo pair is words 7 and 8, hence pair 4 and code 15. Modes 2, 4,
    // 19 and 21 add close and undo; modes 18 to 21 add the options word.
    switch (mode)
    {
    case 1:
        return L"Дуга Arc длИна Length _ arc arc length length";
    case 2:
        return L"Дуга Arc длИна Length Замкнуть Close Откат Undo _ arc arc length length close close undo undo";
    case 3:
        return L"Вторая Second Линия Line Радиус Radius Направление Direction _ second second line line rad rad "
               L"dir dir cen cen";
    case 4:
        return L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close Откат Undo _ second "
               L"second line line rad rad dir dir close close undo undo cen cen";
    case 16:
        return L"Угол Angle _ ang ang";
    case 18:
        return L"Дуга Arc длИна Length оПции oPtions _ arc arc length length options options";
    case 19:
        return L"Дуга Arc длИна Length Замкнуть Close Откат Undo оПции oPtions _ arc arc length length close close "
               L"undo undo options options";
    case 20:
        return L"Вторая Second Линия Line Радиус Radius Направление Direction оПции oPtions _ second second line "
               L"line rad rad dir dir options options";
    case 21:
        return L"Вторая Second Линия Line Радиус Radius Направление Direction Замкнуть Close Откат Undo оПции "
               L"oPtions _ second second line line rad rad dir dir close close undo undo options options";
    default:
        return nullptr;
    }
}

// The module text of the screen menu page of a mode, 0 for the modes that keep the page.
int vdutJigPolyMenuText(int mode)
{
    // Modes 1 to 4 give 101 to 104 and modes 17 to 21 give 105 to 109, so mode 19 loads text 107.
    switch (mode)
    {
    case 1:
    case 2:
    case 3:
    case 4:
        return 100 + mode;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return 105 + (mode - 17);
    case 16:
        return 110;
    default:
        return 0;
    }
}

AcGePoint2d vdutJigPolyPlan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d vdutJigPolyToUcs(const AcGePoint3d& wcs)
{
    return vdutWcsPoint2Ucs(wcs);
}

// Makes the module's resources current for the life of the object: every prompt is a module
// text.
class VdutJigPolyResources
{
public:
    VdutJigPolyResources() { acDocManager->pushResourceHandle(vdutModuleInstance()); }
    ~VdutJigPolyResources() { acDocManager->popResourceHandle(); }
    VdutJigPolyResources(const VdutJigPolyResources&) = delete;
    VdutJigPolyResources& operator=(const VdutJigPolyResources&) = delete;
};
} // namespace

// Marks a start point that is not set: undo stores it when the first point is taken back, and
// askFirstPoint compares against it before using m_startPoint as a base.
const AcGePoint3d VdUtJigPoly::kUndefinedPoint(-1e20, -1e20, 0.0);

// The preview polyline belongs to the jig and is not added to the database here; the destructor
// deletes it. The layer is kept as an id and applied by update on each redraw, while the linetype
// is set once, and only if the database has it.
VdUtJigPoly::VdUtJigPoly() : m_preview(new AcDbPolyline()), m_bulges(0, 8), m_points(0, 8)
{
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase())
    {
        AcDbLayerTable* layers = nullptr;
        if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk)
        {
            layers->getAt(L"0", m_layerId);
            layers->close();
        }
        AcDbLinetypeTable* linetypes = nullptr;
        if (db->getLinetypeTable(linetypes, AcDb::kForRead) == Acad::eOk)
        {
            AcDbObjectId continuous;
            if (linetypes->getAt(L"Continuous", continuous) == Acad::eOk)
                m_preview->setLinetype(continuous);
            linetypes->close();
        }
    }
}

VdUtJigPoly::~VdUtJigPoly()
{
    delete m_preview;
}

void VdUtJigPoly::setOption(bool option)
{
    m_option = option;
}

void VdUtJigPoly::setLayerId(AcDbObjectId layerId)
{
    m_layerId = layerId;
}

// Gives the drag the entity to draw; update rebuilds its contents from the current mode and
// cursor.
AcDbEntity* VdUtJigPoly::entity() const
{
    return m_preview;
}

// Accepts every point as it is. An override may change the point and bulge, since the callers
// store them after this returns, or refuse the point with false, in which case it is not recorded.
bool VdUtJigPoly::onPointAdded(AcGePoint3d&, double&)
{
    return true;
}

// Returning false makes undo stop before it changes any of its own state.
bool VdUtJigPoly::onPointRemoved()
{
    return true;
}

void VdUtJigPoly::onOptions()
{
}

void VdUtJigPoly::onExit(int, bool, double)
{
}

// Called for the close keyword in the enhanced loop only; the plain loop closes through onExit.
void VdUtJigPoly::onClose()
{
}

// --- Geometry ---

bool VdUtJigPoly::utGetBulgeFromCurve3d(const AcGeCurve3d& curve, double& bulge)
{
    return vdutGetBulgeFromCurve3d(&curve, bulge);
}

bool VdUtJigPoly::utGetArcByTangent(AcGeCircArc3d& arc, const AcGeVector3d& direction, const AcGeLineSeg3d& chord)
{
    return vdutGetArcByTangent(arc, direction, chord);
}

bool VdUtJigPoly::utGetArcByBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& bulge)
{
    return vdutGetArcByBulge(arc, chord, bulge);
}

bool VdUtJigPoly::utGetArcByRadius(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord, const double& radius)
{
    const double half = chord.length() / 2.0;
    // A circle of this radius reaches both ends only if half the chord fits in it: a chord of 12
    // with radius 5 has half 6 and is refused. A zero chord has no direction to build on.
    if (radius == 0.0 || half > std::fabs(radius) || half == 0.0)
        return false;
    const AcGePoint3d start = chord.startPoint();
    const AcGePoint3d end = chord.endPoint();
    const AcGeVector3d u = (end - start).normal();
    const AcGeVector3d p = u.perpVector(); // u turned a quarter counter-clockwise in the XY plane
    const double side = radius >= 0.0 ? -1.0 : 1.0;
    // Height of the minor arc above its chord. A chord of 6 with radius 5 gives 5 - sqrt(25 - 9) =
    // 1, so the middle point lies 1 from the chord's midpoint.
    const double sagitta = std::fabs(radius) - std::sqrt(radius * radius - half * half);
    // A positive radius puts the middle point right of the chord (seen from +Z): the arc from
    // the start through it to the end turns counter-clockwise, so its bulge is positive; a
    // negative radius gives the minor arc left of the chord, turning clockwise.
    const AcGePoint3d middle = chord.midPoint() + p * (side * sagitta);
    if (middle.isEqualTo(start) || middle.isEqualTo(end))
        return false;
    arc.set(start, middle, end);
    return true;
}

bool VdUtJigPoly::tangentBulge(const AcGePoint3d& from, const AcGePoint3d& to, double& bulge)
{
    // The polyline is plan: the arc is found in the XY plane whatever the points' elevations,
    // so that a first point entered at another elevation still closes with a tangent arc.
    AcGeCircArc3d arc;
    const AcGeLineSeg3d chord(AcGePoint3d(from.x, from.y, 0.0), AcGePoint3d(to.x, to.y, 0.0));
    const AcGeVector3d direction(m_direction.x, m_direction.y, 0.0);
    // No tangent arc means false with no usable bulge; the callers put 0 in its place and get a
    // straight segment.
    if (!utGetArcByTangent(arc, direction, chord))
        return false;
    return utGetBulgeFromCurve3d(arc, bulge);
}

bool VdUtJigPoly::radiusBulge(double& bulge)
{
    AcGeCircArc3d arc;
    // The chord runs from the last point to the cursor in plan. The result is false while the
    // cursor is farther than twice the radius from the last point.
    const AcGeLineSeg3d chord(AcGePoint3d(m_startPoint.x, m_startPoint.y, 0.0), AcGePoint3d(m_cursor.x, m_cursor.y, 0.0));
    if (!utGetArcByRadius(arc, chord, m_radius))
        return false;
    return utGetBulgeFromCurve3d(arc, bulge);
}

bool VdUtJigPoly::chordAngleArc(const AcGePoint3d& cursor, AcGePoint3d& end, double& bulge) const
{
    // The cursor gives only the direction of the chord; its length follows from the radius and the
    // included angle.
    AcGeVector3d u = cursor - m_startPoint;
    if (u.isZeroLength())
        return false;
    u.normalize();
    const double r = std::fabs(m_radius);
    const double side = m_radius >= 0.0 ? 1.0 : -1.0;
    const double halfAngle = m_angle / 2.0;
    // Chord length is 2 r sin(angle / 2): radius 5 and an angle of 90 degrees give about 7.07
    // along u.
    end = m_startPoint + u * (2.0 * r * std::sin(halfAngle));
    // An angle of zero or a full turn makes the sine vanish, so the end falls on the start and
    // there is no arc to draw.
    if (end.isEqualTo(m_startPoint))
        return false;
    // perpVector turns u a quarter counter-clockwise, so a positive radius puts the middle
    // point right of the chord: a counter-clockwise arc with a positive bulge.
    const AcGePoint3d middle =
        m_startPoint + u * (r * std::sin(halfAngle)) - u.perpVector() * (side * (r - r * std::cos(halfAngle)));
    vdutGetBulgeFrom3Point(m_startPoint, middle, end, bulge);
    return true;
}

void VdUtJigPoly::directionAfterArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
{
    AcGeCircArc3d arc;
    // If no arc can be built, m_direction keeps its earlier value.
    if (!utGetArcByBulge(arc, AcGeLineSeg3d(start, end), bulge))
        return;
    AcGeLine3d tangent;
    // The tangent line runs against the arc's travel: its reverse is the direction onward.
    if (arc.tangent(arc.endPoint(), tangent))
        m_direction = -tangent.direction();
}

// --- Modes ---

int VdUtJigPoly::lineModeByCount(int count) const
{
    // Close and undo are offered from the second point on: with the options word, one point gives
    // mode 18 and two give 19.
    if (m_option)
        return count > 1 ? 19 : 18;
    return count > 1 ? 2 : 1;
}

int VdUtJigPoly::arcModeByCount(int count) const
{
    if (m_option)
        return count > 1 ? 21 : 20;
    return count > 1 ? 4 : 3;
}

bool VdUtJigPoly::isTangentArcMode() const
{
    return m_mode == 3 || m_mode == 4 || m_mode == 20 || m_mode == 21;
}

int VdUtJigPoly::keywordCode(int keyword) const
{
    // Keywords count from 1, so numbers 7 and 8 both give pair 4.
    const int pair = (keyword + 1) / 2; // the Russian word and its English one share a code
    switch (m_mode)
    {
    case 1:
    case 2:
    case 18:
    case 19:
    {
        static const int lineCodes[] = {1, 2};
        if (pair <= 2)
            return lineCodes[pair - 1];
        // These modes have close and undo between the common words and the options word, so the
        // options pair moves back: it is the third pair in mode 18 but the fifth in mode 19.
        if (m_mode == 2 || m_mode == 19)
        {
            if (pair == 3)
                return 14;
            if (pair == 4)
                return 15;
            if (pair == 5 && m_mode == 19)
                return 16;
        }
        if (pair == 3 && m_mode == 18)
            return 16;
        return keyword;
    }
    case 3:
    case 4:
    case 20:
    case 21:
    {
        // In list order: second point, line, radius, direction. The values are the case labels of
        // onKeyword.
        static const int arcCodes[] = {13, 3, 11, 10};
        if (pair <= 4)
            return arcCodes[pair - 1];
        if (m_mode == 4 || m_mode == 21)
        {
            if (pair == 5)
                return 14;
            if (pair == 6)
                return 15;
            if (pair == 7 && m_mode == 21)
                return 16;
        }
        if (pair == 5 && m_mode == 20)
            return 16;
        return keyword;
    }
    case 16:
        // The only keyword of the radius mode leads on to the included angle, which onKeyword asks
        // for under code 12.
        return pair == 1 ? 12 : keyword;
    default:
        return keyword;
    }
}

void VdUtJigPoly::ShowScrMenu()
{
    const int text = vdutJigPolyMenuText(m_mode);
    if (text == 0)
        return;
    const CString name = vdutLoadString(text);
    acedMenuCmd(L"S=");
    acedMenuCmd(CString(L"S=") + name);
}

// --- Drag ---

AcEdJig::DragStatus VdUtJigPoly::sampler()
{
    const wchar_t* keywords = vdutJigPolyKeywords(m_mode);
    if (keywords != nullptr)
    {
        setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
        setKeywordList(keywords);
    }
    else
    {
        // A mode without keywords offers none: no word of an earlier mode's list is taken.
        setKeywordList(L"");
        if (m_mode == 6)
            setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
        else if (m_mode == 13)
            setUserInputControls(kNullResponseAccepted);
    }

    // Reads go into a copy, so a cancelled read or a keyword leaves m_cursor at the last good
    // position.
    AcGePoint3d scratch = m_cursor;
    DragStatus status = kNormal;
    if (m_mode == 6)
        status = acquirePoint(scratch);
    else if (m_mode == 8)
    {
        double distance = 0.0;
        // Length mode reads a distance and lays it off along the current direction: from (1, 1)
        // with direction (1, 0), a distance of 5 puts the cursor at (6, 1).
        status = acquireDist(distance, m_startPoint);
        scratch = m_startPoint + m_direction * distance;
    }
    else
        status = acquirePoint(scratch, m_startPoint);

    // Keyword numbers depend on the mode, so they are turned into codes here; what drag returns to
    // the loops is already a code for onKeyword.
    if (status >= kKW1)
        return static_cast<DragStatus>(keywordCode(status));
    if (status == kNormal)
    {
        // An unmoved cursor is reported as no change, which spares the drag a redraw.
        if (scratch.isEqualTo(m_cursor, AcGeContext::gTol))
            return kNoChange;
        m_cursor = scratch;
    }
    return status;
}

Adesk::Boolean VdUtJigPoly::update()
{
    // The preview is emptied on every call and then holds either no vertices or the two of the
    // segment being dragged.
    m_preview->reset(Adesk::kFalse, 0);
    if (!m_layerId.isNull())
        m_preview->setLayer(m_layerId);
    double bulge = 0.0;
    AcGePoint3d end = m_cursor;
    bool draw = true;
    switch (m_mode)
    {
    case 3:
    case 4:
    case 20:
    case 21:
        // With no tangent arc the preview falls back to a straight segment, as addDraggedPoint
        // does when the point is taken.
        if (!tangentBulge(m_startPoint, m_cursor, bulge))
            bulge = 0.0;
        break;
    case 6:
        // A bulge of 1 is a half circle; it stands in while the second point coincides with either
        // end and so cannot define an arc.
        bulge = 1.0;
        if (!m_secondPoint.isEqualTo(m_startPoint) && !m_secondPoint.isEqualTo(m_cursor))
            vdutGetBulgeFrom3Point(m_startPoint, m_secondPoint, m_cursor, bulge);
        break;
    case 13:
        // The end may differ from the cursor here, because the chord length comes from the radius
        // and angle.
        draw = chordAngleArc(m_cursor, end, bulge);
        break;
    case 16:
        draw = radiusBulge(bulge);
        break;
    default:
        draw = false; // line modes show the rubber band only
        break;
    }
    if (draw)
    {
        // The bulge goes on vertex 0, where the segment starts; vertex 1 only ends it.
        m_preview->addVertexAt(0, vdutJigPolyPlan(m_startPoint), bulge);
        m_preview->addVertexAt(1, vdutJigPolyPlan(end));
    }
    m_preview->setElevation(m_startPoint.z);
    return Adesk::kTrue;
}

// --- Input loops ---

void VdUtJigPoly::offerArcPoint()
{
    // The hook sees the point before anything is stored and may adjust both values. On refusal the
    // lists, the direction and the start point stay as they are.
    if (!onPointAdded(m_cursor, m_bulge))
        return;
    m_points.append(m_cursor);
    m_bulges.append(m_bulge);
    // Has to run before m_startPoint moves, since it rebuilds the arc from the old start to the
    // new point.
    directionAfterArc(m_startPoint, m_cursor, m_bulge);
    m_startPoint = m_cursor;
}

void VdUtJigPoly::addDraggedPoint(bool enhanced)
{
    switch (m_mode)
    {
    case 1:
    case 2:
    case 8:
    case 18:
    case 19:
        m_bulge = 0.0;
        // A refused point changes nothing: the next segment still starts at the last point.
        if (onPointAdded(m_cursor, m_bulge))
        {
            m_points.append(m_cursor);
            m_bulges.append(m_bulge);
            // A point on top of the last one has no direction to give, so the previous direction
            // stays in force.
            if (m_cursor.distanceTo(m_startPoint) > 0.0)
                m_direction = (m_cursor - m_startPoint).normal();
            m_startPoint = m_cursor;
        }
        // Recomputed from the new count: the second point brings in close and undo, and length
        // mode 8 ends after one segment.
        m_mode = lineModeByCount(m_points.length());
        return;
    case 3:
    case 4:
    case 20:
    case 21:
        if (m_cursor.isEqualTo(m_startPoint))
            m_bulge = 1.0;
        else if (!tangentBulge(m_startPoint, m_cursor, m_bulge))
            m_bulge = 0.0; // a point straight ahead on the tangent: a straight segment, as dragged
        offerArcPoint();
        m_mode = arcModeByCount(m_points.length());
        return;
    case 6:
        // With the end on the start there is no arc through the second point; nothing is added,
        // and the input falls back to the tangent arc mode.
        if (m_cursor.isEqualTo(m_startPoint))
            acutPrintf(L"*Invalid*");
        else
        {
            m_bulge = 1.0;
            if (!m_secondPoint.isEqualTo(m_startPoint) && !m_secondPoint.isEqualTo(m_cursor))
                vdutGetBulgeFrom3Point(m_startPoint, m_secondPoint, m_cursor, m_bulge);
            offerArcPoint();
        }
        m_mode = arcModeByCount(m_points.length());
        return;
    case 13:
    {
        AcGePoint3d end;
        double bulge = 0.0;
        if (!chordAngleArc(m_cursor, end, bulge))
            acutPrintf(L"*Invalid*");
        else
        {
            // offerArcPoint records m_cursor, so the computed arc end has to replace the dragged
            // position first.
            m_cursor = end;
            m_bulge = bulge;
            offerArcPoint();
        }
        break;
    }
    case 16:
    {
        double bulge = 0.0;
        // Beyond the diameter no arc fits: with radius 5 a point 11 away is refused, and the input
        // returns to an arc mode with nothing added.
        if (m_startPoint.distanceTo(m_cursor) > 2.0 * std::fabs(m_radius) || !radiusBulge(bulge))
            acutPrintf(L"*Invalid*");
        else
        {
            m_bulge = bulge;
            offerArcPoint();
        }
        break;
    }
    default:
        return;
    }
    // Modes 13 and 16.
    if (enhanced)
        m_mode = m_option ? 21 : 4;
    else
        m_mode = arcModeByCount(m_points.length());
}

void VdUtJigPoly::undo(bool enhanced)
{
    // The hook goes first, so when it refuses, the stored points still match what it keeps.
    if (!onPointRemoved())
        return;
    const int count = m_points.length();
    // m_bulges holds one entry fewer than m_points, as the first point has no segment behind it.
    // Two points are therefore needed before a segment can be taken back.
    if (count >= 2)
    {
        const AcGePoint3d from = m_points[count - 2];
        const AcGePoint3d to = m_points[count - 1];
        const double bulge = m_bulges.last();
        if (bulge == 0.0)
        {
            // The mode follows the kind of segment removed and the count left after it: going from
            // three points to two gives mode 2, from two to one gives mode 1. The enhanced loop
            // stays in mode 2 or 19, so its first point can be undone as well.
            m_mode = enhanced ? (m_option ? 19 : 2) : lineModeByCount(count - 1);
            // The direction goes back to that of the removed segment, so a tangent arc drawn next
            // sets off the same way.
            if (!from.isEqualTo(to))
                m_direction = (to - from).normal();
            m_bulge = 0.0;
        }
        else
        {
            m_mode = enhanced ? (m_option ? 21 : 4) : arcModeByCount(count - 1);
            m_bulge = bulge;
            AcGeCircArc3d arc;
            AcGeLine3d tangent;
            // The reverse of the tangent line at the arc's start is the direction the arc
            // started with.
            if (utGetArcByBulge(arc, AcGeLineSeg3d(from, to), bulge) && arc.tangent(arc.startPoint(), tangent))
                m_direction = -tangent.direction();
        }
        m_points.removeLast();
        m_bulges.removeLast();
    }
    else if (enhanced && count == 1)
    {
        // There is no bulge to remove with the first point. The empty list makes runEnhanced ask
        // for a first point again.
        m_points.removeLast();
        m_startPoint = kUndefinedPoint;
    }
    // Runs after the removal, so the next segment starts from the last point that is left.
    if (!m_points.isEmpty())
        m_startPoint = m_points.last();
}

bool VdUtJigPoly::onKeyword(int code, bool enhanced)
{
    // True means the input is over, which happens only for close in the plain loop; the other
    // codes change state and let the loop drag again.
    switch (code)
    {
    case 1:
        m_mode = arcModeByCount(m_points.length());
        break;
    case 2:
        // Only the mode changes here; the distance itself is read by sampler during the next drag.
        m_mode = 8;
        m_bulge = 0.0;
        break;
    case 3:
        m_mode = lineModeByCount(m_points.length());
        m_bulge = 0.0;
        break;
    case 10:
    {
        const AcGePoint3d base = vdutJigPolyToUcs(m_startPoint);
        // The prompt functions work in UCS coordinates while the jig keeps WCS points, hence the
        // conversion before each call.
        const ads_point pt = {base.x, base.y, base.z};
        double angle = 0.0;
        if (acedGetOrient(pt, vdutLoadString(118), &angle) == RTNORM)
        {
            // The angle is measured in the UCS: the direction is turned into the WCS.
            const ads_point inUcs = {std::cos(angle), std::sin(angle), 0.0};
            ads_point inWcs;
            acdbUcs2Wcs(inUcs, inWcs, true);
            m_direction = AcGeVector3d(inWcs[0], inWcs[1], inWcs[2]);
        }
        break;
    }
    case 11:
    {
        // Zero is refused, but a negative radius is allowed: its sign chooses the side of the
        // chord on which the arc bulges.
        acedInitGet(RSG_NOZERO, nullptr);
        double radius = 0.0;
        if (acedGetDist(nullptr, vdutLoadString(122), &radius) == RTNORM)
        {
            m_radius = radius;
            m_mode = 16;
        }
        break;
    }
    case 12:
    {
        const AcGePoint3d base = vdutJigPolyToUcs(m_startPoint);
        const ads_point pt = {base.x, base.y, base.z};
        double angle = 0.0;
        // Any other result leaves the radius mode in place, so the user can still pick an end
        // point or ask for the angle again.
        if (acedGetOrient(pt, vdutLoadString(120), &angle) == RTNORM)
        {
            m_angle = angle;
            m_mode = 13;
        }
        break;
    }
    case 13:
    {
        ads_point picked;
        if (acedGetPoint(nullptr, vdutLoadString(116), picked) == RTNORM)
        {
            // Mode 6 then drags the end of an arc that runs from the last point through this one.
            m_secondPoint = vdutUcsPoint2Wcs(AcGePoint3d(picked[0], picked[1], picked[2]));
            m_mode = 6;
        }
        break;
    }
    case 14:
    {
        // Here closing is left to the hook, and the loop goes on unless m_exitRequested has been
        // set.
        if (enhanced)
        {
            onClose();
            break;
        }
        double bulge = 0.0;
        // From a tangent arc mode the closing segment is itself a tangent arc from the last point
        // to the first; otherwise, or when none exists, it is straight.
        if (isTangentArcMode() && !m_points.isEmpty() && !tangentBulge(m_points.last(), m_points.first(), bulge))
            bulge = 0.0;
        m_bulge = bulge;
        onExit(RTNORM, true, bulge);
        return true;
    }
    case 15:
        undo(enhanced);
        break;
    case 16:
        onOptions();
        break;
    default:
        break;
    }
    return false;
}

AcEdJig::DragStatus VdUtJigPoly::dragSegment()
{
    CString prompt;
    // Prompt texts are numbered 111 plus the mode, so mode 2 shows text 113. Mode 13 has its own
    // branch because its text takes the default direction as an argument.
    if (m_mode == 13)
    {
        double angle = std::atan2(m_direction.y, m_direction.x);
        // atan2 gives negative angles below the X axis; they are shifted by a full turn so that
        // -90 degrees is shown as 270.
        if (angle < 0.0)
            angle += 2.0 * std::numbers::pi;
        CString format;
        // Builds the number format from the current precision: with 2 it becomes "%.2f", and the
        // next formatting prints 270 as 270.00.
        format.Format(L"%%.%if", vdutGetPrecision());
        CString degrees;
        degrees.Format(format, vdutRadToDeg(angle));
        prompt = vdutFormatString(124, static_cast<const wchar_t*>(degrees));
    }
    else
        prompt = vdutLoadString(111 + m_mode);
    // Passed as an argument, not as the format, so a percent sign in the text is printed as it is.
    setDispPrompt(L"%s", static_cast<const wchar_t*>(prompt));
    ShowScrMenu();
    return drag();
}

int VdUtJigPoly::askFirstPoint(bool enhanced)
{
    CString prompt;
    if (m_option)
    {
        m_mode = 17;
        prompt = vdutLoadString(128);
        // The keywords apply to the next input call only, so no other input request may come
        // between this and acedGetPoint.
        acedInitGet(0, L"оПции oPtions _ options options");
        ShowScrMenu();
    }
    else
        prompt = vdutLoadString(111);
    AcGePoint3d base;
    bool hasBase = false;
    // The enhanced loop measures from the preset start if there is one; the plain loop uses a
    // start point that is already set. Without either, no base is passed and no rubber band is
    // shown.
    if (enhanced && m_hasPresetStart != 0)
    {
        base = vdutJigPolyToUcs(m_presetStart);
        hasBase = true;
        prompt = vdutLoadString(113);
    }
    else if (!enhanced && !m_startPoint.isEqualTo(kUndefinedPoint))
    {
        base = vdutJigPolyToUcs(m_startPoint);
        hasBase = true;
    }
    const ads_point basePoint = {base.x, base.y, base.z};
    ads_point picked;
    const int rc = acedGetPoint(hasBase ? basePoint : nullptr, prompt, picked);
    if (rc == RTKWORD)
    {
        // The comparison uses the global name after the underscore, so the Russian and the English
        // word both arrive as "options".
        ACHAR keyword[kVdInputMaxChars + 1] = {};
        if (acedGetInput(keyword, kVdInputMaxChars + 1) == RTNORM && std::wstring(keyword) == L"options")
            onOptions();
        return rc;
    }
    if (rc != RTNORM)
        return rc;
    AcGePoint3d point = vdutUcsPoint2Wcs(AcGePoint3d(picked[0], picked[1], picked[2]));
    double bulge = 0.0;
    // RTREJ tells both loops that the hook refused the point and that they have to ask again.
    if (!onPointAdded(point, bulge))
        return RTREJ;
    m_startPoint = point;
    m_bulge = 0.0;
    // No bulge is appended with the first point, which is why m_bulges stays one entry shorter
    // than m_points.
    m_points.append(point);
    return RTNORM;
}

void VdUtJigPoly::runSegments()
{
    for (;;)
    {
        const int rc = askFirstPoint(false);
        if (rc == RTNORM)
            break;
        // An options keyword or a refused point asks again; the remaining results, such as Enter
        // or cancel, end the input before any segment.
        if (rc == RTKWORD || rc == RTREJ)
            continue;
        onExit(rc, false, 0.0);
        return;
    }
    m_mode = m_option ? 18 : 1;
    for (;;)
    {
        int status = dragSegment();
        if (status == kNull && m_mode == 13)
        {
            // Enter takes the direction shown as the default.
            m_cursor = m_startPoint + m_direction;
            status = kNormal;
        }
        if (status == kNormal)
            addDraggedPoint(false);
        else if (status >= kKW1)
        {
            // True comes back only after onExit has already been called for the closed polyline,
            // so the loop returns without calling it again.
            if (onKeyword(status, false))
                return;
        }
        else if (status == kCancel)
        {
            onExit(RTCAN, false, m_bulge);
            return;
        }
        else if (status == kNull)
        {
            onExit(RTNONE, false, m_bulge);
            return;
        }
    }
}

void VdUtJigPoly::runEnhanced()
{
    m_bulge = 0.0;
    m_exitRequested = 0;
    m_mode = m_option ? 18 : 1;
    for (;;)
    {
        // Keeps onExit to a single call: set where this pass has already made it, and checked
        // before the exit at the bottom.
        bool exitCalled = false;
        bool dragNow = true;
        // Tested on every pass, since undo can take back the first point in the middle of the
        // input.
        if (m_points.isEmpty())
        {
            const int rc = askFirstPoint(true);
            if (rc == RTKWORD || rc == RTREJ)
                dragNow = false; // the pass ends; the next one asks again
            else if (rc != RTNORM)
            {
                m_exitRequested = 1;
                onExit(rc, false, 0.0);
                exitCalled = true;
                dragNow = false;
            }
            else
            {
                // Unlike the plain loop, this offers close and undo from the first point on.
                m_mode = m_option ? 19 : 2;
                m_bulge = 0.0;
            }
        }
        if (dragNow && m_exitRequested == 0)
        {
            int status = dragSegment();
            if (status == kNull && m_mode == 13)
            {
                // Enter accepts the direction shown in the prompt. One unit along it is enough,
                // because chordAngleArc uses only the direction of the cursor.
                m_cursor = m_startPoint + m_direction;
                status = kNormal;
            }
            if (status == kNormal)
                addDraggedPoint(true);
            else if (status >= kKW1)
                onKeyword(status, true);
            else if (status == kCancel || status == kNull)
            {
                m_exitRequested = 1;
                onExit(status == kCancel ? RTCAN : RTNONE, false, m_bulge);
                exitCalled = true;
            }
        }
        if (m_exitRequested != 0)
        {
            // Reached without an earlier onExit when the flag was set during the pass by something
            // other than this loop, for example by a hook; that counts as a normal end.
            if (!exitCalled)
                onExit(RTNORM, false, m_bulge);
            return;
        }
    }
}

void VdUtJigPoly::doIt()
{
    // Declared first so that the module's resources are current before the first prompt is loaded
    // and are released after the last one, whichever way the loop ends.
    const VdutJigPolyResources resources;
    runSegments();
    acedMenuCmd(L"S=ACAD.S");
}

void VdUtJigPoly::doItEnhanced()
{
    const VdutJigPolyResources resources;
    runEnhanced();
    // Puts the standard screen menu back in place of the pages ShowScrMenu switched to.
    acedMenuCmd(L"S=ACAD.S");
}
