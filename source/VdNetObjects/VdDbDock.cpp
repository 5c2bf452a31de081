// A dock (pipe support): fields, copies, filing, drawing and grips. Sizes drawn are in
// drawing units (not scaled by the output scale); the height is the pipe elevation at the
// vertex.
#include "VdDbDock.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr short kDockVersion = 2;

// A local point (along the axis, across it) turned by the axis angle about the centre.
AcGePoint3d turned(const AcGePoint3d& centre, double angle, double x, double y, double z)
{
    // The local point is turned first and then moved to the centre: at 90 degrees (1, 0) becomes
    // (0, 1) beside the centre. The height comes from z, and that of the centre is dropped.
    AcGeVector2d local(x, y);
    local.rotateBy(angle);
    return AcGePoint3d(centre.x + local.x, centre.y + local.y, z);
}
} // namespace

VdDbDock::VdDbDock(VdDbNet* ownerNet) : VdDbConnector(ownerNet)
{
    setHeight(1.0);
}

VdDbDock::~VdDbDock() = default;

// The axis is left out here and travels with copyDrawingParam. A source that is not a dock gives
// just its connector part.
int VdDbDock::copyFrom(VdDbVertex* other)
{
    const int result = VdDbConnector::copyFrom(other);
    if (const auto* source = sourceOfKind<VdDbDock>(other, kDock))
    {
        // The height is taken as stored: the net's elevation stays.
        m_dHeight = source->m_dHeight;
        m_dSizeA = source->m_dSizeA;
        m_dSizeB = source->m_dSizeB;
        m_dDrawA = source->m_dDrawA;
        m_dDrawB = source->m_dDrawB;
        m_nTypeStay = source->m_nTypeStay;
    }
    return result;
}

int VdDbDock::copyDrawingParam(VdDbVertex* other)
{
    const int result = VdDbConnector::copyDrawingParam(other);
    if (const auto* source = sourceOfKind<VdDbDock>(other, kDock))
        m_vecAxis = source->m_vecAxis;
    return result;
}

VdDbVertex::TypeVertex VdDbDock::typeVertex() const
{
    return kDock;
}

int VdDbDock::isKindOf(TypeVertex kind) const
{
    return kind == kDock || VdDbConnector::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbDock::typeVertexNumber() const
{
    return m_nTypeStay == 1 ? kNumberDockStay : kNumberDock;
}

int VdDbDock::isNeedExtGripPoint() const
{
    return 1;
}

// Keeps the stored height and the vertex elevation in step. copyFrom and readRecord assign
// m_dHeight directly and so leave the elevation alone.
void VdDbDock::setHeight(double height)
{
    m_dHeight = height;
    setZInVertex(height);
}

void VdDbDock::setDockSize(double a, double b)
{
    // One negative size refuses both, so the pair is not changed by halves; zero is accepted.
    if (a < 0.0 || b < 0.0)
        return;
    assertNetWrite();
    m_dSizeA = a;
    m_dSizeB = b;
}

void VdDbDock::getDockSize(double& a, double& b) const
{
    a = m_dSizeA;
    b = m_dSizeB;
}

// A drag of the size grip does not pass through here: moveGripPoint also lengthens the inscription
// and then sets the two fields itself.
void VdDbDock::setDockDrawSize(double a, double b)
{
    if (a < 0.0 || b < 0.0)
        return;
    assertNetWrite();
    m_dDrawA = a;
    m_dDrawB = b;
}

void VdDbDock::getDockDrawSize(double& a, double& b) const
{
    a = m_dDrawA;
    b = m_dDrawB;
}

void VdDbDock::setVectorAxis(const AcGeVector2d& axis)
{
    assertNetWrite();
    m_vecAxis = axis;
}

void VdDbDock::setTypeStay(int type)
{
    assertNetWrite();
    m_nTypeStay = type;
}

// --- Drawing ---

int VdDbDock::worldDraw(AcGiWorldDraw* draw)
{
    // Names VdDbVertex and not the direct base VdDbConnector, so drawing starts from the plain
    // vertex's worldDraw.
    return VdDbVertex::worldDraw(draw);
}

int VdDbDock::draw2d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const VdDbNet* net = ownerNet();
    const AcGePoint3d c = coordinate3d();
    const double angle = m_vecAxis.angle();
    const double w = m_dDrawA / 2.0;
    const double h = m_dDrawB / 2.0;
    // The corners run round the rectangle, A along the axis and B across it, so joining them in
    // order gives an outline that does not cross itself. A size of 2 by 2 puts them 1 away from
    // the centre in each direction.
    const double corners[4][2] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    AcDbPolyline outline;
    for (unsigned int i = 0; i < 4; ++i)
    {
        const AcGePoint3d p = turned(c, angle, corners[i][0], corners[i][1], 0.0);
        outline.addVertexAt(i, AcGePoint2d(p.x, p.y));
    }
    outline.setClosed(true);
    outline.setColorIndex(net->colorIndex());
    // The outline keeps its drawing-unit size, but the line width does follow the output scale.
    outline.setConstantWidth(draw->isDragging() ? 0.0
                                                : outputScale() * net->linetypeScale() * net->shaftLineWidth());
    outline.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&outline);
    if (net->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbDock::draw3d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const VdDbNet* net = ownerNet();
    const double z0 = zRedTop();
    AcGePoint3d c = coordinate3d();
    // A defined node scheme shifts the dock in plan by its offset; the elevation still comes from
    // zRedTop.
    if (nodeScheme()->isDefined() != 0)
    {
        c.x += nodeScheme()->offsetVector().x;
        c.y += nodeScheme()->offsetVector().y;
    }
    const double angle = m_vecAxis.angle();
    const double w = m_dDrawA;
    const double h = m_dDrawB;
    const double height = m_dHeight;
    // The stem is half as long as the deck along the axis and equally wide across it: a drawn size
    // of 2 by 2 gives a stem of 1 by 2. The fifth corner repeats the first, because the polyline
    // primitive does not close itself.
    const double stem[5][2] = {{-w / 4, -h / 2}, {-w / 4, h / 2}, {w / 4, h / 2}, {w / 4, -h / 2}, {-w / 4, -h / 2}};
    const double deck[5][2] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    const auto outline = [&](const double (&corners)[5][2], double z, AcGePoint3d (&points)[5]) {
        for (int i = 0; i < 5; ++i)
            points[i] = turned(c, angle, corners[i][0], corners[i][1], z);
    };
    AcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(net->colorIndex());

    // The stem, two thirds of the height, and the deck on it, one third.
    AcGePoint3d points[5];
    outline(stem, z0, points);
    // The thickness extrudes the outline upwards into walls. With a height of 3 the stem fills 0
    // to 2 above z0 and the deck 2 to 3.
    traits.setThickness(2.0 * height / 3.0);
    draw->geometry().polyline(5, points, &AcGeVector3d::kZAxis);
    // The trait stays in force for whatever is drawn next, so it is put back to zero after each
    // set of walls.
    traits.setThickness(0.0);
    outline(deck, z0 + 2.0 * height / 3.0, points);
    traits.setThickness(height / 3.0);
    draw->geometry().polyline(5, points, &AcGeVector3d::kZAxis);
    traits.setThickness(0.0);

    // Solid faces: the stem's foot, the deck's underside and its top.
    const struct
    {
        const double (*corners)[2];
        double z;
    } faces[3] = {{stem, z0}, {deck, z0 + 2.0 * height / 3.0}, {deck, z0 + height}};
    // Extruded outlines have no horizontal faces, so these hatches close them. The stem's top
    // needs none, since the deck's underside covers it.
    for (const auto& face : faces)
    {
        AcGePoint2dArray loop;
        AcGeDoubleArray bulges;
        for (int i = 0; i < 4; ++i)
        {
            // Four corners suffice for a hatch loop, each with a zero bulge for a straight edge.
            // The z given here is dropped, and the hatch elevation sets the height.
            const AcGePoint3d p = turned(c, angle, face.corners[i][0], face.corners[i][1], 0.0);
            loop.append(AcGePoint2d(p.x, p.y));
            bulges.append(0.0);
        }
        AcDbHatch hatch;
        hatch.setNormal(AcGeVector3d::kZAxis);
        hatch.setElevation(face.z);
        hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
        hatch.setHatchStyle(AcDbHatch::kNormal);
        hatch.setColorIndex(net->colorIndex());
        hatch.setLayer(traits.layerId());
        hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, loop, bulges);
        // The fill has to be computed after the loop is appended and before the hatch is drawn.
        hatch.evaluateHatch();
        draw->geometry().draw(&hatch);
    }
    if (net->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

// --- Grips ---

int VdDbDock::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                            AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    if (isVirtualMode() != 0)
        return 1;
    const AcGePoint3d c = coordinate3d();
    const double angle = m_vecAxis.angle();
    const double top = zTop();
    // The rotation grip sits at the middle of the edge at the end of the axis, the size grip at a
    // corner. moveGripPoint takes the first grip as the rotation and the second as the size, so
    // the order must agree there.
    const AcGePoint3d rotation = turned(c, angle, m_dDrawA / 2.0, 0.0, top);
    const AcGePoint3d size = turned(c, angle, -m_dDrawA / 2.0, m_dDrawB / 2.0, top);
    appendBodyGrips(c, rotation, size, points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbDock::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isVirtualMode() != 0)
        return 1;
    // The grips are taken before anything changes, because the offset counts from their old
    // places.
    AcGePoint3dArray grips;
    getGripPoints(grips);
    if (grips.isEmpty())
        return 0;
    const AcGePoint2d p = coordinate2d();
    if (indices.contains(0))
    {
        const AcGePoint2d grip(grips[0].x, grips[0].y);
        // The axis turns by the change of the grip's angle as seen from the vertex. A grip at (1,
        // 0) moved by (-1, 1) lands on (0, 1), so the axis turns by 90 degrees.
        const double from = (grip - p).angle();
        const double to = (grip + AcGeVector2d(offset.x, offset.y) - p).angle();
        // A vector of no length cannot be turned, so such a dock starts from the X axis.
        AcGeVector2d axis = m_vecAxis.length() > vdnt::kTolerance ? m_vecAxis : AcGeVector2d::kXAxis;
        axis.rotateBy(to - from);
        assertNetWrite();
        m_vecAxis = axis.normalize();
    }
    if (indices.contains(1))
    {
        AcGePoint2d corner(grips[1].x + offset.x, grips[1].y + offset.y);
        // Turning the corner back by the axis angle brings it into the dock's own frame, where its
        // distances from the vertex are half the sizes. With no turn, a corner 3 left and 2 up
        // gives 6 by 4; the absolute values let it cross the centre.
        corner.rotateBy(-m_vecAxis.angle(), p);
        const double a = 2.0 * std::fabs(corner.x - p.x);
        const double b = 2.0 * std::fabs(corner.y - p.y);
        assertNetWrite();
        // Must run before the new sizes are stored, as it compares them with the old ones. The
        // inscription grows by half the growth of the longer side: from 2 by 2 to 6 by 4 that is
        // (6 - 2) / 2 = 2, and a shrinking dock gives a negative value.
        lengthenInscription((std::max(a, b) - std::max(m_dDrawA, m_dDrawB)) / 2.0);
        m_dDrawA = a;
        m_dDrawB = b;
    }
    // The third grip moves the vertex itself, and the base class does that with the full index
    // list.
    if (indices.contains(2))
        VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}

// --- Filing ---

Acad::ErrorStatus VdDbDock::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The connector record comes before the dock's own version, the reverse of
    // VdDbConnectorToConstruction. readRecord relies on this order.
    writeConnectorRecord(filer);
    filer->writeInt16(kDockVersion);
    filer->writeDouble(m_dHeight);
    filer->writeDouble(m_dSizeA);
    filer->writeDouble(m_dSizeB);
    filer->writeVector2d(m_vecAxis);
    filer->writeDouble(m_dDrawA);
    filer->writeDouble(m_dDrawB);
    // Filed as a Boolean, so 0 stays 0 and other values are read back as 1.
    filer->writeBoolean(m_nTypeStay != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbDock::readRecord(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = readConnectorRecord(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::Int16 version = 0;
    if (const Acad::ErrorStatus read = vdnt::readVersion(filer, kDockVersion, version); read != Acad::eOk)
        return read;
    m_nVersionDock = version;
    // The drawn sizes go through locals so that they can be checked before they replace the
    // members.
    double drawA = 0.0;
    double drawB = 0.0;
    // Read straight into the member and not through setHeight, so reading a dock does not push an
    // elevation into the net.
    filer->readDouble(&m_dHeight);
    filer->readDouble(&m_dSizeA);
    filer->readDouble(&m_dSizeB);
    filer->readVector2d(&m_vecAxis);
    filer->readDouble(&drawA);
    filer->readDouble(&drawB);
    // As the setter: negative drawn sizes are not taken.
    if (drawA >= 0.0 && drawB >= 0.0)
    {
        m_dDrawA = drawA;
        m_dDrawB = drawB;
    }
    // A version 1 record ends before the type, which then keeps the value it had.
    if (version > 1)
    {
        Adesk::Boolean type = true;
        filer->readBoolean(&type);
        m_nTypeStay = type ? 1 : 0;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbDock::dwgInFields(AcDbDwgFiler* filer)
{
    return readWholeRecord(this, filer, &VdDbDock::readRecord);
}
