/*
 * Draws a leader line ending in a circle or on a shelf with one or two texts, and files it
 * together with a list of named tag values. Each drawing copies the stored path into a working
 * polyline at the leader's elevation; makeFrame derives directions, end point and text style from
 * that copy, the method for the type draws the head, and drawRoute adds marker and line.
 * subExplode runs the same drawing on a clone through a recorder, and both models use its pieces.
 * The circle centre left by the last drawing serves the object snaps.
 */
#include "VdDbLeader.h"

#include "VdGiWorldDraw.h"
#include "vdedColors.h"
#include "vdobFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

ACRX_DXF_DEFINE_MEMBERS(VdDbLeader, VdDbEntity, 29, 6, 3071, VDDBLEADER, VdObjects | Object of VdDbLeader)

namespace vdDbLeader
{
constexpr double kPi = std::numbers::pi;
// The upper text of a shelf stands this far above it, in drawing units.
constexpr double kShelfTextGap = 0.68;
// The arrow runs this far along the first segment, in drawing units.
constexpr double kArrowLength = 0.5;
// Line width used for the marker when the leader's own is 0 or less.
constexpr double kThinWidth = 0.1;

AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// The text style of that name in the working database with its obliquing angle; false for
// no working database, no such style or a shape-file style.
bool findTextStyle(const CString& name, AcDbObjectId& id, double& oblique)
{
    AcDbDatabase* db = workingDatabase();
    if (db == nullptr || name.IsEmpty())
        return false;
    AcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbTextStyleTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(name, record, AcDb::kForRead);
    // The record is open in its own right, so the table can be closed before the record is used,
    // and is closed on the failure path too.
    table->close();
    if (es != Acad::eOk)
        return false;
    // For a shape-file style the two outputs are left untouched, so the caller can try another
    // name with the same variables.
    const bool usable = !record->isShapeFile();
    if (usable)
    {
        id = record->objectId();
        oblique = record->obliquingAngle();
    }
    record->close();
    return usable;
}

// The vertex, or the origin for a vertex the polyline does not have.
AcGePoint3d vertex(const AcDbPolyline& polyline, int index)
{
    AcGePoint3d point;
    // The sign is tested before the cast, which would turn -1 into a huge unsigned index.
    // makeFrame does ask for negative indices when the path has fewer than two vertices.
    if (index < 0 || polyline.getPointAt(static_cast<unsigned>(index), point) != Acad::eOk)
        return AcGePoint3d::kOrigin;
    return point;
}
} // namespace vdDbLeader

// The frame of one drawing: the current UCS, the text direction d and its perpendicular p in
// UCS coordinates, the end point E and the point before it F (UCS), sizes and the texts' style.
struct VdDbLeader::Frame
{
    AcGeMatrix3d toWorld;
    AcGeMatrix3d toUcs;
    AcGeVector3d normal; // UCS Z axis in the world
    // True when the world Z axis and the UCS Z axis point the same way; false for a UCS seen from
    // below, where several directions change sign.
    bool upright = true;
    double theta = 0.0;
    // The way from E to the circle's centre or along the shelf, except that a circle with the
    // near-to-circle flag follows the last segment instead.
    AcGeVector3d d;
    AcGeVector3d p;
    // The direction the texts read in (UCS), which a flip does not reverse.
    AcGeVector3d textDirection;
    AcGePoint3d e;
    AcGePoint3d f;
    // Text height, and below it the radius of the circle, which is also half the length of the
    // shelf.
    double h = 0.0;
    double r = 0.0;
    bool hasStyle = false;
    AcDbObjectId styleId;
    double oblique = 0.0;

    AcGePoint3d world(const AcGePoint3d& ucsPoint) const { return toWorld * ucsPoint; }
};

VdDbLeader::VdDbLeader() : m_txtStyleName(L"Standard") {}

VdDbLeader::~VdDbLeader() = default;

// --- Accessors ---

void VdDbLeader::setPolyLine(const AcDbPolyline& polyline)
{
    // The polyline is copied, so the caller keeps its own. Its elevation has no effect on the
    // drawing, because subWorldDraw puts m_elevation on the working copy.
    assertWriteEnabled();
    m_path.copyFrom(&polyline);
}

// Defines a getter and setter pair for a field that takes any value. Width and text height are
// written out below because their setters refuse some values.
#define VD_LEADER_ACCESSORS(TYPE, GETTER, SETTER, MEMBER)                                                   \
    TYPE VdDbLeader::GETTER() const                                                                         \
    {                                                                                                       \
        assertReadEnabled();                                                                                \
        return MEMBER;                                                                                      \
    }                                                                                                       \
    void VdDbLeader::SETTER(TYPE value)                                                                     \
    {                                                                                                       \
        assertWriteEnabled();                                                                               \
        MEMBER = value;                                                                                     \
    }

VD_LEADER_ACCESSORS(VdDbLeader::Type, type, setType, m_type)
VD_LEADER_ACCESSORS(VdDbLeader::Marker, typeArrow, setTypeArrow, m_marker)
VD_LEADER_ACCESSORS(int, isNearToCircle, setNearToCircle, m_nearToCircle)
VD_LEADER_ACCESSORS(int, isFlip, setFlip, m_flip)
VD_LEADER_ACCESSORS(double, rotate, setRotate, m_rotate)
VD_LEADER_ACCESSORS(double, elevation, setElevation, m_elevation)
VD_LEADER_ACCESSORS(AcCmColor, colorUpStr, setColorUpStr, m_colorUpStr)
VD_LEADER_ACCESSORS(AcCmColor, colorDownStr, setColorDownStr, m_colorDownStr)

#undef VD_LEADER_ACCESSORS

double VdDbLeader::widthLine() const
{
    assertReadEnabled();
    return m_widthLine;
}

void VdDbLeader::setWidthLine(double width)
{
    assertWriteEnabled();
    // A negative width, or one that is not a number, is ignored without notice and the old one
    // stays. Zero is accepted; drawRoute then sizes the marker by kThinWidth.
    if (width >= 0.0)
        m_widthLine = width;
}

double VdDbLeader::txtHeight() const
{
    assertReadEnabled();
    return m_txtHeight;
}

void VdDbLeader::setTxtHeight(double height)
{
    assertWriteEnabled();
    // Zero is refused as well as negative values: the circle radius and the shelf length are
    // multiples of the height and would shrink to nothing.
    if (height > 0.0)
        m_txtHeight = height;
}

CString VdDbLeader::upString() const
{
    assertReadEnabled();
    return m_upString;
}

void VdDbLeader::setUpString(const CString& text)
{
    assertWriteEnabled();
    m_upString = text;
}

CString VdDbLeader::downString() const
{
    assertReadEnabled();
    return m_downString;
}

void VdDbLeader::setDownString(const CString& text)
{
    assertWriteEnabled();
    m_downString = text;
}

CString VdDbLeader::txtStyleName() const
{
    assertReadEnabled();
    return m_txtStyleName;
}

void VdDbLeader::setTxtStyleName(const CString& name)
{
    assertWriteEnabled();
    m_txtStyleName = name;
}

// --- Tags ---

int VdDbLeader::addTag(const CString& tag, const CString& value)
{
    assertWriteEnabled();
    // Tag names are unique, compared exactly with case. A duplicate answers 0 and the value
    // already held stays.
    for (const CString& name : m_tagNames)
        if (name == tag)
            return 0;
    // Names and values are parallel lists: entry i of one belongs to entry i of the other, so
    // every change of length must touch both.
    m_tagNames.push_back(tag);
    m_tagValues.push_back(value);
    return 1;
}

int VdDbLeader::removeTag(const CString& tag)
{
    assertWriteEnabled();
    for (size_t i = 0; i < m_tagNames.size(); ++i)
        if (m_tagNames[i] == tag)
        {
            // Both lists lose the same index. The entries after it move down by one, so indices
            // used with tagAt before the removal no longer fit.
            m_tagNames.erase(m_tagNames.begin() + static_cast<std::ptrdiff_t>(i));
            m_tagValues.erase(m_tagValues.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    return 0;
}

int VdDbLeader::setValueTag(const CString& tag, const CString& value)
{
    assertWriteEnabled();
    // Changes an existing tag only; an unknown name answers 0 and is not added.
    for (size_t i = 0; i < m_tagNames.size(); ++i)
        if (m_tagNames[i] == tag)
        {
            m_tagValues[i] = value;
            return 1;
        }
    return 0;
}

int VdDbLeader::valueTag(const CString& tag, CString& value) const
{
    assertReadEnabled();
    // When the tag is not found, 0 is answered and the caller's value is left as it was.
    for (size_t i = 0; i < m_tagNames.size(); ++i)
        if (m_tagNames[i] == tag)
        {
            value = m_tagValues[i];
            return 1;
        }
    return 0;
}

int VdDbLeader::numTags() const
{
    assertReadEnabled();
    return static_cast<int>(m_tagNames.size());
}

int VdDbLeader::tagAt(int index, CString& tag, CString& value) const
{
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_tagNames.size()))
        return 0;
    tag = m_tagNames[static_cast<size_t>(index)];
    value = m_tagValues[static_cast<size_t>(index)];
    return 1;
}

// --- Drawing ---

Adesk::Boolean VdDbLeader::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // Copied anew for every drawing, since the path may have been changed by grips, a
    // transformation or reading. It must come before makeFrame, which takes the end point from the
    // copy, and before drawRoute, which draws it.
    m_working.copyFrom(&m_path);
    m_working.setElevation(m_elevation);
    const Frame frame = makeFrame();
    switch (m_type)
    {
    case kCircleOneTxt:
        drawCircleOneText(worldDraw, frame);
        break;
    case kCircleTwoTxt:
        drawCircleTwoTexts(worldDraw, frame);
        break;
    case kLineOneTxt:
        drawLineOneText(worldDraw, frame);
        break;
    case kLineTwoTxt:
        drawLineTwoTexts(worldDraw, frame);
        break;
    // Reading casts the filed integer to the type without a range test; a value outside the four
    // leaves only the route to draw.
    default:
        break;
    }
    drawRoute(worldDraw);
    return Adesk::kTrue;
}

VdDbLeader::Frame VdDbLeader::makeFrame() const
{
    Frame frame;
    frame.h = m_txtHeight;
    // With a text height of 2 the radius is 3, so the circle is 6 across and the shelf 6 long.
    frame.r = 1.5 * m_txtHeight;
    acedGetCurrentUCS(frame.toWorld);
    frame.toUcs = frame.toWorld.inverse();
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    frame.toWorld.getCoordSystem(origin, xAxis, yAxis, zAxis);
    frame.normal = zAxis.isZeroLength() ? AcGeVector3d::kZAxis : zAxis.normal();
    // The angle of the UCS X axis in the world XY plane, brought into 0 to 2 pi: an X axis along
    // world -Y gives -pi/2 and becomes 3 pi/2.
    double theta = std::atan2(xAxis.y, xAxis.x);
    if (theta < 0.0)
        theta += 2.0 * vdDbLeader::kPi;
    // The host measures a text's rotation from an X axis it derives from the normal, and for a
    // normal straight down that axis is world -X. The angle is therefore mirrored: a UCS X axis
    // along world X has theta 0, which becomes pi, and pi from world -X leads along world X again.
    if (zAxis.z < 0.0)
        theta = vdDbLeader::kPi - theta;
    frame.theta = theta;

    // Built in world coordinates as the X axis turned by the UCS angle and the leader's own
    // rotation, then converted to the UCS.
    AcGeVector3d d = AcGeVector3d::kXAxis;
    d.rotateBy(theta + m_rotate, frame.normal);
    frame.textDirection = frame.toUcs * d;
    // With a single vertex, F falls back to the world origin; with none, E does too.
    const int count = static_cast<int>(m_working.numVerts());
    frame.e = vdDbLeader::vertex(m_working, count - 1);
    frame.f = vdDbLeader::vertex(m_working, count - 2);
    // The vertices are world points. They must be in UCS coordinates before the x comparison
    // below, which decides left and right as the user sees them.
    frame.e = frame.toUcs * frame.e;
    frame.f = frame.toUcs * frame.f;
    frame.upright = (frame.toUcs * AcGeVector3d::kZAxis).isCodirectionalTo(AcGeVector3d::kZAxis);
    // Turns the head to the side the line is heading for: with F at x 10 and E at x 4 in an
    // upright UCS, d is reversed and the shelf runs on to the left. Upside down, d already starts
    // out reversed, so the test is the opposite one. With the near-to-circle flag set nothing is
    // flipped.
    if (m_flip != 0 && m_nearToCircle == 0)
    {
        if ((frame.upright && frame.e.x < frame.f.x) || (!frame.upright && frame.e.x > frame.f.x))
            d.negate();
    }
    frame.d = frame.toUcs * d;
    frame.p = frame.d.perpVector();

    // A missing or shape-file style falls back to "Standard" for this drawing; the leader
    // keeps the name it was given.
    frame.hasStyle = vdDbLeader::findTextStyle(m_txtStyleName, frame.styleId, frame.oblique) ||
                     vdDbLeader::findTextStyle(L"Standard", frame.styleId, frame.oblique);
    return frame;
}

void VdDbLeader::drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* entity) const
{
    worldDraw->geometry().draw(entity);
}

// The caller owns the result and deletes it after drawing. Only x and y of the world points are
// used; the height comes from m_elevation.
AcDbPolyline* VdDbLeader::newPlainPolyline(std::initializer_list<AcGePoint3d> points) const
{
    auto* polyline = new AcDbPolyline;
    unsigned index = 0;
    for (const AcGePoint3d& point : points)
        polyline->addVertexAt(index++, AcGePoint2d(point.x, point.y));
    polyline->setElevation(m_elevation);
    polyline->setConstantWidth(m_widthLine);
    polyline->setLayer(layerId());
    polyline->setColor(color());
    return polyline;
}

AcGePoint3d VdDbLeader::drawCircle(AcGiWorldDraw* worldDraw, const Frame& frame) const
{
    // The centre lies one radius from E, so the end of the route touches the circle instead of
    // running into it.
    AcGePoint3d center = frame.e + frame.d * frame.r;
    if (m_nearToCircle != 0)
    {
        // With the near-to-circle flag the circle continues the last segment: F (6, 0), E (10, 0)
        // and radius 3 put the centre at (13, 0). If E and F coincide there is no direction, and
        // the centre falls on E.
        AcGeVector3d u = frame.e - frame.f;
        u = u.isZeroLength() ? AcGeVector3d(0, 0, 0) : u.normal();
        center = frame.e + u * frame.r;
    }
    const AcGePoint3d world = frame.world(AcGePoint3d(center.x, center.y, 0.0));
    // Kept in world coordinates for subGetOsnapPoints, whereas the return value is the same centre
    // in the UCS, as the text and divider code needs it.
    m_circleCenter.set(world.x, world.y, m_elevation);
    AcDbPolyline* circle = newPlainPolyline({m_circleCenter + AcGeVector3d(0, frame.r, 0),
                                             m_circleCenter - AcGeVector3d(0, frame.r, 0)});
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. Two of
    // them between the top and bottom points, with the polyline closed, make the full circle.
    circle->setBulgeAt(0, 1.0);
    circle->setBulgeAt(1, 1.0);
    circle->setClosed(true);
    circle->setConstantWidth(m_widthLine);
    drawEntity(worldDraw, circle);
    delete circle;
    return center;
}

// The upper text centred on `middle` (UCS), `across` above it (negative: below).
void VdDbLeader::drawSingleText(AcGiWorldDraw* worldDraw, const Frame& frame, const AcGePoint3d& middle,
                                double across) const
{
    // The width is measured on an unrotated probe text, where the extent along X is the length of
    // the string. If the host gives no extents the width stays 0 and the text starts at the
    // middle.
    double width = 0.0;
    {
        AcDbText probe;
        probe.setTextString(m_upString);
        probe.setHeight(frame.h);
        probe.setNormal(frame.normal);
        AcDbExtents extents;
        if (probe.getGeomExtents(extents) == Acad::eOk)
            width = extents.maxPoint().x - extents.minPoint().x;
    }
    // Centred on the middle along the direction the text reads in, whichever side the
    // circle or shelf lies on.
    const AcGeVector3d d = frame.upright ? frame.textDirection : -frame.textDirection;
    // For an upside-down UCS the sign of d was changed above: textDirection was turned about the
    // downward normal from world X, while the host turns the text from world -X, so the two point
    // opposite ways.
    const AcGeVector3d p = d.perpVector();
    // The insertion point is the left end of the baseline. With d along X, p along Y, a width of 6
    // and across -1, a middle of (10, 5) gives (7, 4).
    const AcGePoint3d position = middle - d * (width / 2.0) + p * across;
    AcDbText text;
    text.setTextString(m_upString);
    text.setHeight(frame.h);
    text.setNormal(frame.normal);
    text.setRotation(frame.theta + m_rotate);
    if (frame.hasStyle)
    {
        text.setTextStyle(frame.styleId);
        text.setOblique(frame.oblique);
    }
    text.setPosition(frame.world(position));
    text.setLayer(layerId());
    text.setColor(m_colorUpStr);
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The upper text has its own colour; the leader's colour is put back after the draw so that
    // later pieces do not inherit this one.
    traits.setTrueColor(m_colorUpStr.entityColor());
    drawEntity(worldDraw, &text);
    traits.setTrueColor(entityColor());
}

void VdDbLeader::drawTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame, const AcGePoint3d& location) const
{
    auto* mtext = new AcDbMText;
    const AcGePoint3d world = frame.world(AcGePoint3d(location.x, location.y, 0.0));
    mtext->setLocation(AcGePoint3d(world.x, world.y, m_elevation));
    mtext->setNormal(frame.normal);
    mtext->setTextHeight(frame.h);
    mtext->setLineSpacingFactor(0.9);
    mtext->setRotation(m_rotate);
    // The location becomes the centre of the whole two-line block, so no width has to be measured
    // as in drawSingleText.
    mtext->setAttachment(AcDbMText::kMiddleCenter);
    mtext->setContents(m_upString + L"\n" + m_downString);
    mtext->setColor(color());
    mtext->setLineWeight(lineWeight());
    if (frame.hasStyle)
        mtext->setTextStyle(frame.styleId);
    vdobDrawMText(worldDraw, mtext);
    delete mtext;
}

void VdDbLeader::drawCircleOneText(AcGiWorldDraw* worldDraw, const Frame& frame) const
{
    const AcGePoint3d center = drawCircle(worldDraw, frame);
    // Half the text height below the centre puts the baseline where the text's height is centred
    // in the circle.
    drawSingleText(worldDraw, frame, center, -frame.h / 2.0);
}

void VdDbLeader::drawCircleTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame) const
{
    const AcGePoint3d center = drawCircle(worldDraw, frame);
    // The divider runs through the centre from rim to rim along d, so it turns with the leader's
    // rotation.
    AcDbPolyline* divider =
        newPlainPolyline({frame.world(center + frame.d * frame.r), frame.world(center - frame.d * frame.r)});
    drawEntity(worldDraw, divider);
    delete divider;
    worldDraw->subEntityTraits().setLayer(layerId());
    drawTwoTexts(worldDraw, frame, center);
}

void VdDbLeader::drawLineOneText(AcGiWorldDraw* worldDraw, const Frame& frame) const
{
    // The shelf starts at E, where the route ends, and is two radii long; the text is centred over
    // its midpoint, one radius from E.
    AcDbPolyline* shelf = newPlainPolyline({frame.world(frame.e + frame.d * (2.0 * frame.r)), frame.world(frame.e)});
    drawEntity(worldDraw, shelf);
    delete shelf;
    drawSingleText(worldDraw, frame, frame.e + frame.d * frame.r, vdDbLeader::kShelfTextGap);
}

void VdDbLeader::drawLineTwoTexts(AcGiWorldDraw* worldDraw, const Frame& frame) const
{
    AcDbPolyline* shelf = newPlainPolyline({frame.world(frame.e + frame.d * (2.0 * frame.r)), frame.world(frame.e)});
    drawEntity(worldDraw, shelf);
    delete shelf;
    // The block is centred on the shelf's midpoint, so the shelf passes between the two lines.
    drawTwoTexts(worldDraw, frame, frame.e + frame.d * frame.r);
}

void VdDbLeader::drawRoute(AcGiWorldDraw* worldDraw) const
{
    AcDbPolyline route;
    // A second copy, because the arrow below replaces the first vertex and m_working still has to
    // supply the unchanged points and normal.
    route.copyFrom(&m_working);
    route.setLayer(layerId());
    route.setColor(color());
    const double w = m_widthLine > 0.0 ? m_widthLine : vdDbLeader::kThinWidth;
    const AcGePoint3d v0 = vdDbLeader::vertex(m_working, 0);
    const AcGePoint3d v1 = vdDbLeader::vertex(m_working, 1);
    if (m_marker == kIsCircle)
    {
        // A filled dot of diameter w: two half circles of width w between the points r above
        // and below V0 along the UCS Y axis.
        AcGeMatrix3d toWorld;
        acedGetCurrentUCS(toWorld);
        const AcGeMatrix3d toUcs = toWorld.inverse();
        const AcGePoint3d local = toUcs * v0;
        // With w 0.2 the points lie 0.1 above and below V0. The band of width 0.2 along that
        // circle of radius 0.1 reaches inward exactly to V0, which is why no hole remains.
        const AcGePoint3d a = toWorld * (local + AcGeVector3d(0, w / 2.0, 0));
        const AcGePoint3d b = toWorld * (local - AcGeVector3d(0, w / 2.0, 0));
        // The first point is repeated at the end, so the loop has two arc spans without being
        // marked closed.
        AcDbPolyline* dot = newPlainPolyline({a, b, a});
        for (unsigned i = 0; i < 3; ++i)
        {
            dot->setBulgeAt(i, 1.0);
            dot->setWidthsAt(i, w, w);
        }
        drawEntity(worldDraw, dot);
        delete dot;
    }
    else if (m_marker != kIsNull)
    {
        // The arrow takes the first half unit of the route, which then runs straight on from
        // the arrow's base.
        AcGeVector3d t = v1 - v0;
        // Only the part of the direction lying in the polyline's plane counts. If the first two
        // vertices coincide, t is zero and the arrow shrinks to a point at V0.
        t = t.orthoProject(m_working.normal());
        t = t.isZeroLength() ? AcGeVector3d(0, 0, 0) : t.normal();
        const AcGePoint3d m0 = v0 + t * vdDbLeader::kArrowLength;
        // Vertices are stored in the polyline's own plane coordinates, while V0 and the arrow's
        // base are world points, so the base is converted before it is inserted.
        const AcGePoint3d m0Ecs = AcGeMatrix3d::worldToPlane(m_working.normal()) * m0;
        // Inserting at index 1 needs a vertex 0, so an empty route is given the point as its first
        // vertex instead.
        if (route.numVerts() == 0)
            route.addVertexAt(0, AcGePoint2d(m0Ecs.x, m0Ecs.y));
        else
        {
            // The base goes in behind V0 and V0 is then removed: (0, 0), (10, 0) becomes (0, 0),
            // (0.5, 0), (10, 0) and finally (0.5, 0), (10, 0). The bulge 0 makes the rest of the
            // first segment straight.
            route.addVertexAt(1, AcGePoint2d(m0Ecs.x, m0Ecs.y), 0.0);
            route.removeVertexAt(0);
        }
        AcDbPolyline* arrow = newPlainPolyline({v0, m0});
        // The width grows from 0 at V0 to twice w at the base, so the tip is on the leader's first
        // point: for w 0.1 the base is 0.2 wide.
        arrow->setWidthsAt(0, 0.0, 2.0 * w);
        drawEntity(worldDraw, arrow);
        delete arrow;
    }
    // Replaces any widths the stored path had at its vertices. A width of 0 is kept here; the
    // thin-width substitute applies to the marker only.
    route.setConstantWidth(m_widthLine);
    route.setElevation(m_elevation);
    drawEntity(worldDraw, &route);
}

// --- Entity services ---

Acad::ErrorStatus VdDbLeader::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_path.transformBy(xform);
}

Acad::ErrorStatus VdDbLeader::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The caller's array may already hold points of its own, so only those added by the path are
    // lifted to the leader's elevation, at which the path is drawn.
    const int first = gripPoints.length();
    const Acad::ErrorStatus es = m_path.getGripPoints(gripPoints, osnapModes, geomIds);
    for (int i = first; i < gripPoints.length(); ++i)
        gripPoints[i].z = m_elevation;
    return es;
}

Acad::ErrorStatus VdDbLeader::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // The indices can go straight to the path, because subGetGripPoints hands out the path's grips
    // in their own order.
    return m_path.moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus VdDbLeader::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es =
        m_path.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    // The centre is the one stored by the last drawing, so after a change of the path it is
    // current only once the leader has been drawn again. Shelf types have no circle and add
    // nothing.
    if (m_type == kCircleTwoTxt || m_type == kCircleOneTxt)
        snapPoints.append(m_circleCenter);
    return es;
}

Acad::ErrorStatus VdDbLeader::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Drawing rewrites m_working and the circle centre, so it runs on a clone and this object,
    // open for reading only, keeps its own.
    AcDbEntity* copy = AcDbEntity::cast(clone());
    if (copy == nullptr)
        return Acad::eOk;
    {
        VdGiWorldDraw recorder(const_cast<VdDbLeader*>(this));
        copy->worldDraw(&recorder);
        // The recorded pieces are handed over before the recorder ends, and the recorder ends with
        // its block before the clone is deleted.
        recorder.entityArray(entitySet);
    }
    delete copy;
    return Acad::eOk;
}

// Plan and 3-D models are the same: the pieces subExplode records, added to the caller's array.
bool VdDbLeader::model2d(AcArray<void*>& entities) const
{
    explode(entities);
    return true;
}

bool VdDbLeader::model3d(AcArray<void*>& entities) const
{
    explode(entities);
    return true;
}

AcRxObject* VdDbLeader::clone() const
{
    assertReadEnabled();
    VdDbLeader* copy = VdDbLeader::cast(VdDbEntity::clone());
    if (copy == nullptr)
        return nullptr;
    // Every field is copied by hand, and a new one belongs here as well. The working polyline and
    // the circle centre are not filed, so filing could not carry them into the copy. The caller
    // owns the result, as subExplode shows.
    copy->m_flip = m_flip;
    copy->m_nearToCircle = m_nearToCircle;
    copy->m_marker = m_marker;
    copy->m_widthLine = m_widthLine;
    copy->m_txtHeight = m_txtHeight;
    copy->m_rotate = m_rotate;
    copy->m_elevation = m_elevation;
    copy->m_type = m_type;
    copy->m_upString = m_upString;
    copy->m_downString = m_downString;
    copy->m_txtStyleName = m_txtStyleName;
    copy->m_colorUpStr = m_colorUpStr;
    copy->m_colorDownStr = m_colorDownStr;
    copy->m_tagNames = m_tagNames;
    copy->m_tagValues = m_tagValues;
    copy->m_working.copyFrom(&m_working);
    copy->m_path.copyFrom(&m_path);
    copy->m_circleCenter = m_circleCenter;
    return copy;
}

Acad::ErrorStatus VdDbLeader::subGetClassID(CLSID* pClsid) const
{
    assertReadEnabled();
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {75D7364B-1B4C-49DA-ADE3-E741312DAA32}
    *pClsid = {0x75D7364B, 0x1B4C, 0x49DA, {0xAD, 0xE3, 0xE7, 0x41, 0x31, 0x2D, 0xAA, 0x32}};
    return Acad::eOk;
}

void VdDbLeader::subList() const
{
    assertReadEnabled();
    VdDbEntity::subList();
    // The names are looked up by the numeric value of the setting, so their order must follow the
    // enumerations.
    const wchar_t* types[] = {L"kCircleTwoTxt", L"kCircleOneTxt", L"kLineTwoTxt", L"kLineOneTxt"};
    const wchar_t* markers[] = {L"kIsNull", L"kIsArrow", L"kIsCircle"};
    // A filed value outside the table, which reading accepts, is listed as an empty name instead
    // of indexing past the array.
    const wchar_t* typeName = m_type >= 0 && m_type <= 3 ? types[m_type] : L"";
    const wchar_t* markerName = m_marker >= 0 && m_marker <= 2 ? markers[m_marker] : L"";
    acutPrintf(L"\n                  Тип выноски:         %s", typeName);
    acutPrintf(L"\n                  Тип маркера:         %s", markerName);
    // The format's %s expects a character pointer and the argument list is untyped, so each
    // CString is cast explicitly.
    acutPrintf(L"\n                  Верхний текст:       %s", static_cast<const wchar_t*>(m_upString));
    acutPrintf(L"\n                  Цвет:                %s",
               static_cast<const wchar_t*>(vdedColorToString(m_colorUpStr)));
    acutPrintf(L"\n                  Нижний текст:        %s", static_cast<const wchar_t*>(m_downString));
    acutPrintf(L"\n                  Цвет:                %s",
               static_cast<const wchar_t*>(vdedColorToString(m_colorDownStr)));
    acutPrintf(L"\n                  Угол поворота:       %.2f", m_rotate);
    acutPrintf(L"\n                  Высота текста:       %.2f", m_txtHeight);
    acutPrintf(L"\n                  Стиль текста:        %s", static_cast<const wchar_t*>(m_txtStyleName));
    acutPrintf(L"\n                  Ширина линии:        %.2f", m_widthLine);
}

// --- Filing ---

Acad::ErrorStatus VdDbLeader::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes ahead of the leader's own data so that reading can choose the layout. The
    // order of the writes below is the format itself and must stay matched with dwgInFields.
    filer->writeUInt16(kCurrentVersionNumber);
    if ((es = m_path.dwgOutFields(filer)) != Acad::eOk)
        return es;
    // The flag is an int in memory but a boolean in the file: any value other than 0 comes back as
    // 1.
    filer->writeBoolean(m_nearToCircle != 0);
    filer->writeInt32(m_marker);
    filer->writeDouble(m_widthLine);
    filer->writeDouble(m_txtHeight);
    filer->writeInt32(m_type);
    filer->writeDouble(m_rotate);
    filer->writeString(m_upString);
    filer->writeString(m_downString);
    filer->writeBoolean(m_flip != 0);
    filer->writeString(m_txtStyleName);
    filer->writeDouble(m_elevation);
    m_colorUpStr.dwgOut(filer);
    m_colorDownStr.dwgOut(filer);
    // The count comes first, then each name directly followed by its value, the pairs dwgInFields
    // collects.
    filer->writeInt32(static_cast<Adesk::Int32>(m_tagNames.size()));
    for (size_t i = 0; i < m_tagNames.size(); ++i)
    {
        filer->writeString(m_tagNames[i]);
        filer->writeString(m_tagValues[i]);
    }
    return filer->filerStatus();
}

namespace vdDbLeader
{
bool readText(AcDbDwgFiler* filer, CString& text)
{
    // The filer allocates the string, so it is released here whether or not the read succeeded. A
    // null string becomes an empty one; after a failed read the caller's text is unchanged.
    ACHAR* value = nullptr;
    const bool read = filer->readString(&value) == Acad::eOk;
    if (read)
        text = value != nullptr ? value : L"";
    acutDelString(value);
    return read;
}

void readColor(AcDbDwgFiler* filer, AcCmColor& color, Adesk::UInt16 version)
{
    // Version 1 filed a colour as a bare index number; after it the colour reads itself, matching
    // the dwgOut calls in dwgOutFields.
    if (version == 1)
    {
        Adesk::Int32 index = 0;
        if (filer->readInt32(&index) == Acad::eOk)
            color.setColorIndex(static_cast<Adesk::UInt16>(index));
    }
    else
        color.dwgIn(filer);
}
} // namespace vdDbLeader

Acad::ErrorStatus VdDbLeader::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if ((es = filer->readUInt16(&version)) != Acad::eOk)
        return es;
    // Filed by newer code: the host is asked to keep the object as a proxy.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 ends here, with the leader's own fields left as they were.
    if (version != 1 && version != 2)
        return filer->filerStatus();
    using vdDbLeader::readText;
    // Read whole into new values; taken only when the stream is sound.
    AcDbPolyline path;
    if ((es = path.dwgInFields(filer)) != Acad::eOk)
        return es;
    Adesk::Boolean nearToCircle = true, flip = false;
    Adesk::Int32 marker = kIsNull, type = kCircleOneTxt;
    double widthLine = 0.0, txtHeight = 2.0, rotation = 0.0, elevation = 0.0;
    CString up, down, style;
    AcCmColor colorUp, colorDown;
    filer->readBoolean(&nearToCircle);
    filer->readInt32(&marker);
    filer->readDouble(&widthLine);
    filer->readDouble(&txtHeight);
    filer->readInt32(&type);
    filer->readDouble(&rotation);
    readText(filer, up);
    readText(filer, down);
    filer->readBoolean(&flip);
    readText(filer, style);
    filer->readDouble(&elevation);
    vdDbLeader::readColor(filer, colorUp, version);
    vdDbLeader::readColor(filer, colorDown, version);
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (count < 0)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Tags are read one at a time: a damaged count ends at the end of the data, it never
    // sizes anything.
    std::vector<CString> names, values;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        CString name, value;
        // The value is read only if the name was. A pair that breaks off is dropped whole, which
        // keeps both lists the same length.
        if (!readText(filer, name) || !readText(filer, value))
            break;
        names.push_back(name);
        values.push_back(value);
    }
    // The single reads above are not checked one by one; the filer's status is tested here, before
    // the first field of the leader is changed.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    m_path.copyFrom(&path);
    m_nearToCircle = nearToCircle ? 1 : 0;
    m_marker = static_cast<Marker>(marker);
    m_widthLine = widthLine;
    m_txtHeight = txtHeight;
    m_type = static_cast<Type>(type);
    m_rotate = rotation;
    m_upString = up;
    m_downString = down;
    m_flip = flip ? 1 : 0;
    m_txtStyleName = style;
    m_elevation = elevation;
    m_colorUpStr = colorUp;
    m_colorDownStr = colorDown;
    m_tagNames = std::move(names);
    m_tagValues = std::move(values);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLeader::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The subclass marker must be the same string dxfInFields asks for, and the version group must
    // follow it directly, since that is the first item read there.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbLeader");
    filer->writeInt16(static_cast<AcDb::DxfCode>(70), static_cast<Adesk::Int16>(kCurrentVersionNumber));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbLeader::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = VdDbEntity::dxfInFields(filer);
    // Without the leader's subclass marker nothing more is read, and the answer is the filer's own
    // status.
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbLeader"))
        return filer->filerStatus();
    resbuf item{};
    const bool versionGroup = filer->readItem(&item) == Acad::eOk && item.restype == 70;
    vdhost::freeResbufValue(item);
    if (!versionGroup)
    {
        // The unexpected group is returned to the filer, so that it stays available to whatever
        // reads next.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    if (item.resval.rint > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
