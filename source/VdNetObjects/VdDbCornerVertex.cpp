// A turning vertex, and the support symbol its stays draw.
#include "VdDbCornerVertex.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace
{
// 45 degrees, the turn of the first cross arm from the bar; drawStay then adds a right angle for
// the second.
constexpr double kQuarterPi = 0.78539816339744831;
} // namespace

VdDbCornerVertex::VdDbCornerVertex(VdDbNet* ownerNet) : VdDbVertex(ownerNet) {}

VdDbCornerVertex::~VdDbCornerVertex() = default;

VdDbVertex::TypeVertex VdDbCornerVertex::typeVertex() const
{
    return kCornerVertex;
}

int VdDbCornerVertex::isKindOf(TypeVertex kind) const
{
    return kind == kCornerVertex || VdDbVertex::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbCornerVertex::typeVertexNumber() const
{
    return kNumberCorner;
}

// Built from the neighbouring vertices of the net at each call, so the direction follows the route
// when a neighbour moves. The sign of the result carries no meaning, because the bar and its
// crosses look the same when turned by 180 degrees.
AcGeVector2d VdDbCornerVertex::stayDirection() const
{
    const VdDbNet* net = ownerNet();
    int k = 0;
    // Without a net, without a place in it, or with fewer than two vertices there is no segment to
    // stand across.
    if (net == nullptr || !findIndex(k) || net->numVerts() < 2)
        return AcGeVector2d::kYAxis;
    const AcGePoint2d at = coordinate2d();
    const int last = net->numVerts() - 1;
    AcGePoint2d neighbour;
    AcGeVector2d d;
    if (k == 0 || k == last)
    {
        // An end has a single neighbour: vertex 1 for the first, the last but one for the last.
        // Swapping the components with one sign changed gives the perpendicular, so a segment (3,
        // 4) yields (-4, 3).
        net->getPointAt(k == 0 ? 1 : last - 1, neighbour);
        const AcGeVector2d along = neighbour - at;
        d = AcGeVector2d(-along.y, along.x);
    }
    else
    {
        AcGePoint2d previous;
        net->getPointAt(k + 1, neighbour);
        net->getPointAt(k - 1, previous);
        const AcGeVector2d u = neighbour - at;
        const AcGeVector2d w = previous - at;
        // Half the turn from the next segment to the previous one: the corner's bisector.
        d = u;
        // On a straight line with u at 0 and w at 180 degrees, u turns by 90 and stands across the
        // line. With u at 270 and w at 0 the turn is -135, which gives 135, the opposite end of
        // the same bisector.
        d.rotateBy((w.angle() - u.angle()) / 2.0);
    }
    // A neighbour lying on this vertex leaves a vector without a direction, which must not reach
    // normalize.
    if (d.length() <= vdnt::kTolerance)
        return AcGeVector2d::kYAxis;
    return d.normalize();
}

void VdDbCornerVertex::drawStay(AcGiWorldDraw* draw, short type, double length, double across,
                                double size) const
{
    if (type != kStayFull && type != kStayCross)
        return;
    // The net is read below without a test; drawStay2d has already turned away a missing net or
    // draw context.
    const VdDbNet* net = ownerNet();
    const double s = outputScale();
    const AcGePoint2d at = coordinate2d();
    const AcGeVector2d d = stayDirection();
    // The bar reaches this far to both sides of the vertex: length 6 at scale 1 makes it 12 long.
    const AcGeVector2d bar = d * (s * length);
    AcGePoint2d a = at - bar;
    const AcGePoint2d b = at + bar;
    const double arm = s * (type == kStayCross ? size : across);

    AcDbPolyline piece;
    piece.addVertexAt(0, a);
    piece.addVertexAt(1, b);
    piece.setColor(net->color());
    piece.setLayer(draw->subEntityTraits().layerId());
    piece.setConstantWidth(draw->isDragging() ? 0.0 : s * net->linetypeScale() * net->shaftLineWidth());
    // For the single cross the bar is not drawn. Its first end is moved to the vertex instead, so
    // that the loop below, running over one centre, places the cross there.
    if (type == kStayFull)
        draw->geometry().draw(&piece);
    else
        a = at;
    // The arms of each cross at 45 degrees to the bar, then at 135 degrees.
    AcGeVector2d e = d;
    e.rotateBy(kQuarterPi);
    e *= arm;
    const int ends = type == kStayFull ? 2 : 1;
    for (int turn = 0; turn < 2; ++turn)
    {
        for (int k = 0; k < ends; ++k)
        {
            const AcGePoint2d& centre = k == 0 ? a : b;
            // The bar's polyline is used again with new end points, which keeps its colour, layer
            // and width. A full stay gets four such strokes, a single cross two.
            piece.setPointAt(0, centre - e);
            piece.setPointAt(1, centre + e);
            draw->geometry().draw(&piece);
        }
        e.rotateBy(vdnt::kHalfPi);
    }
}

int VdDbCornerVertex::drawStayCircle(AcGiWorldDraw* draw, double diameter) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const VdDbNet* net = ownerNet();
    const double s = outputScale();
    const double r = s * diameter / 2.0;
    const AcGePoint2d at = coordinate2d();
    if (draw->isDragging())
    {
        AcDbCircle circle(AcGePoint3d(at.x, at.y, 0.0), AcGeVector3d::kZAxis, r);
        circle.setColorIndex(static_cast<Adesk::UInt16>(net->colorIndex()));
        circle.worldDraw(draw);
        return 1;
    }
    AcDbPolyline circle;
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle: one from
    // the bottom to the top, the other back through the closed flag.
    circle.addVertexAt(0, AcGePoint2d(at.x, at.y - r), 1.0);
    circle.addVertexAt(1, AcGePoint2d(at.x, at.y + r), 1.0);
    circle.setClosed(true);
    circle.setConstantWidth(s * net->linetypeScale() * net->shaftLineWidth());
    circle.setColorIndex(static_cast<Adesk::UInt16>(net->colorIndex()));
    circle.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&circle);
    return 1;
}

// The order here is the order readStayFields expects, with the diameter directly after the
// version.
Acad::ErrorStatus VdDbCornerVertex::writeStayFields(AcDbDwgFiler* filer, const StayFields& fields)
{
    filer->writeInt16(kStayVersion);
    filer->writeDouble(fields.diameter);
    filer->writeInt16(fields.type);
    filer->writeDouble(fields.length);
    filer->writeDouble(fields.across);
    filer->writeDouble(fields.size);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCornerVertex::readStayFields(AcDbDwgFiler* filer, StayFields& fields, short& version)
{
    Adesk::Int16 stored = 0;
    if (const Acad::ErrorStatus read = vdnt::readVersion(filer, kStayVersion, stored); read != Acad::eOk)
        return read;
    version = stored;
    // In version 2 the diameter stands before the type, so it has to be read first. A version 1
    // record leaves the caller's diameter as it was.
    if (stored == 2)
        filer->readDouble(&fields.diameter);
    if (stored == 1 || stored == 2)
    {
        Adesk::Int16 type = 0;
        filer->readInt16(&type);
        fields.type = type;
        filer->readDouble(&fields.length);
        filer->readDouble(&fields.across);
        filer->readDouble(&fields.size);
    }
    return filer->filerStatus();
}

int VdDbCornerVertex::drawStay2d(AcGiWorldDraw* draw, const StayFields& fields) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    VdDbVertex::draw2d(draw);
    if (fields.type == kStayCircle)
        return drawStayCircle(draw, fields.diameter);
    drawStay(draw, fields.type, fields.length, fields.across, fields.size);
    return 1;
}
