// A light pole's plan symbol (lamps with reflector arcs, filled crescents, the pole disc) and
// its 3-D model (a two-stage pole with caps, brackets and lamp heads). Local coordinates have
// the pole at the origin and +Y up; the symbol turns by the rotation angle about the pole.
#include "VdDbLight.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"

#include "db/AcDbCircle.h"
#include "db/AcDbFace.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeArrays.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <vector>

namespace vdDbLightDraw
{
constexpr double kDegree = 0.017453292519943295;
constexpr double kLampRadius = 1.25;

// One lamp: its centre, its reflector arc (from, to, bulge) and the crescent between that arc
// and the lamp circle (from p to q along the lamp circle, back along the arc), in units of
// the symbol's scale.
struct Lamp
{
    double x, y;
    double arcFromX, arcFromY, arcToX, arcToY, arcBulge;
    double crescentPX, crescentPY, crescentQX, crescentQY, crescentBulge, backBulge;
};

constexpr Lamp kLamps[6] = {
    {-1.25, 1.25, -0.5268, 2.2696, -2.3061, 0.5813, 0.433, -2.3061, 0.5813, -0.5268, 2.2696, -0.822, 0.433},
    {1.25, 1.25, 0.5268, 2.2696, 2.3061, 0.5813, -0.433, 2.3061, 0.5813, 0.5268, 2.2696, 0.822, -0.433},
    {-1.25, -1.25, -0.5268, -2.2696, -2.3061, -0.5813, -0.433, -2.3061, -0.5813, -0.5268, -2.2696, 0.822,
     -0.433},
    {1.25, -1.25, 0.5268, -2.2696, 2.3061, -0.5813, 0.433, 2.3061, -0.5813, 0.5268, -2.2696, -0.822, 0.433},
    {0.0, 1.8, -1.2267, 2.0402, 1.2267, 2.0402, -0.433, -1.2267, 2.0402, 1.2267, 2.0402, -0.822, 0.433},
    {0.0, -1.8, -1.2267, -2.0402, 1.2267, -2.0402, 0.433, -1.2267, -2.0402, 1.2267, -2.0402, 0.822, -0.433}};

// The lamps of a light type (indices into kLamps), whether each is filled, and the bracket
// angles of the 3-D model (degrees).
struct Layout
{
    std::vector<int> lamps;
    std::vector<bool> filled;
    std::vector<double> brackets;
};

Layout layoutOf(int type)
{
    switch (type)
    {
    case 0:
        return {{0, 1, 2, 3}, {false, false, false, false}, {45.0, 135.0, -45.0, -135.0}};
    case 1:
        return {{2, 3}, {false, false}, {-45.0, -135.0}};
    case 2:
        return {{4, 5}, {false, false}, {90.0, -90.0}};
    case 3:
        return {{5}, {false}, {-90.0}};
    case 5:
        return {{0, 1, 2, 3}, {true, true, false, false}, {45.0, 135.0, -45.0, -135.0}};
    case 6:
        return {{2, 3}, {true, true}, {-45.0, -135.0}};
    case 7:
        return {{4, 5}, {true, false}, {90.0, -90.0}};
    case 8:
        return {{5}, {true}, {-90.0}};
    default: // 4 (ring and disc) and a pole without a type: no lamps, no brackets
        return {};
    }
}

// A closed polyline of two half circles (a circle that takes a width).
void circlePolyline(AcDbPolyline& circle, const AcGePoint2d& a, const AcGePoint2d& b, double width)
{
    circle.addVertexAt(0, a, 1.0);
    circle.addVertexAt(1, b, 1.0);
    circle.setClosed(true);
    circle.setConstantWidth(width);
}

void solidHatch(AcDbHatch& hatch, double elevation, const AcGePoint2dArray& loop,
                const AcGeDoubleArray& bulges)
{
    hatch.setNormal(AcGeVector3d::kZAxis);
    hatch.setElevation(elevation);
    hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
    hatch.setHatchStyle(AcDbHatch::kNormal);
    hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, loop, bulges);
    hatch.evaluateHatch();
}
} // namespace vdDbLightDraw

AcGePoint2d VdDbLight::symbolPoint(double x, double y) const
{
    AcGeVector2d local(x * m_dScale, y * m_dScale);
    local.rotateBy(m_dAngleRotation);
    return coordinate2d() + local;
}

int VdDbLight::draw2d(AcGiWorldDraw* draw) const
{
    using namespace vdDbLightDraw;
    const VdDbNet* net = ownerNet();
    if (isVirtualMode() != 0 || draw == nullptr || net == nullptr)
        return 1;
    if (net->isNumberShaftVisible() != 0 && isDrawVertexNumber() != 0)
        drawInscription(draw);
    if (isSchemeShown())
        nodeScheme()->draw2d(draw);

    const AcDbObjectId layer = draw->subEntityTraits().layerId();
    auto finish = [&](AcDbEntity& entity)
    {
        entity.setColor(net->color());
        entity.setLayer(layer);
        draw->geometry().draw(&entity);
    };
    const Layout layout = layoutOf(m_nTypeLight);
    const double s = m_dScale;
    if (draw->isDragging())
    {
        auto circle = [&](double x, double y, double r)
        {
            const AcGePoint2d at = symbolPoint(x, y);
            AcDbCircle plain(AcGePoint3d(at.x, at.y, 0.0), AcGeVector3d::kZAxis, r * s);
            finish(plain);
        };
        for (int k : layout.lamps)
            circle(kLamps[k].x, kLamps[k].y, kLampRadius);
        if (m_nTypeLight == 4)
        {
            circle(0.0, 0.0, kLampRadius);
            circle(0.0, 0.0, kLampRadius / 2.0);
        }
        if (m_nTypeLight != 8)
            circle(0.0, 0.0, 0.35);
        return 1;
    }

    // The lamp line width is the net's well line width as it stands.
    const double width = net->shaftLineWidth();
    for (size_t i = 0; i < layout.lamps.size(); ++i)
    {
        const Lamp& lamp = kLamps[layout.lamps[i]];
        AcDbPolyline circle;
        circlePolyline(circle, symbolPoint(lamp.x - kLampRadius, lamp.y),
                       symbolPoint(lamp.x + kLampRadius, lamp.y), width);
        finish(circle);
        AcDbPolyline arc;
        arc.addVertexAt(0, symbolPoint(lamp.arcFromX, lamp.arcFromY), lamp.arcBulge);
        arc.addVertexAt(1, symbolPoint(lamp.arcToX, lamp.arcToY));
        arc.setConstantWidth(width);
        finish(arc);
        if (layout.filled[i])
        {
            AcGePoint2dArray loop;
            loop.append(symbolPoint(lamp.crescentPX, lamp.crescentPY));
            loop.append(symbolPoint(lamp.crescentQX, lamp.crescentQY));
            loop.append(symbolPoint(lamp.crescentPX, lamp.crescentPY));
            AcGeDoubleArray bulges;
            bulges.append(lamp.crescentBulge);
            bulges.append(lamp.backBulge);
            bulges.append(0.0);
            AcDbHatch crescent;
            solidHatch(crescent, 0.0, loop, bulges);
            finish(crescent);
        }
    }
    if (m_nTypeLight == 4)
    {
        AcDbPolyline ring;
        circlePolyline(ring, symbolPoint(-kLampRadius, 0.0), symbolPoint(kLampRadius, 0.0), width);
        finish(ring);
        AcDbPolyline disc;
        circlePolyline(disc, symbolPoint(-0.3125, 0.0), symbolPoint(0.3125, 0.0), 0.625 * s);
        finish(disc);
    }
    else
    {
        // The pole: a filled disc of radius 0.35.
        AcDbPolyline pole;
        circlePolyline(pole, symbolPoint(-0.175, 0.0), symbolPoint(0.175, 0.0), 0.35 * s);
        finish(pole);
    }
    return 1;
}

int VdDbLight::draw3d(AcGiWorldDraw* draw) const
{
    using namespace vdDbLightDraw;
    const VdDbNet* net = ownerNet();
    if (draw == nullptr || net == nullptr)
        return 1;
    const AcGePoint3d base = coordinate3d();
    const double h = m_dHangerHeight;
    const double lower = h / 1.5;
    const double upper = (h - lower) / 1.2;
    const double top = lower + upper;
    AcGiSubEntityTraits& traits = draw->subEntityTraits();

    // The two stages of the pole, extruded circles.
    traits.setColor(net->colorIndex());
    traits.setThickness(lower);
    draw->geometry().circle(base, 0.05, AcGeVector3d::kZAxis);
    traits.setColor(net->colorIndex());
    traits.setThickness(upper);
    draw->geometry().circle(AcGePoint3d(base.x, base.y, base.z + lower), 0.03, AcGeVector3d::kZAxis);
    traits.setThickness(0.0);

    // A local point turned by the angle (radians) about the pole and placed at it.
    auto place = [&](double x, double y, double angle)
    {
        AcGeVector2d local(x, y);
        local.rotateBy(angle + m_dAngleRotation);
        return AcGePoint2d(base.x + local.x, base.y + local.y);
    };
    // Through the geometry, so that a recording context keeps each entity whole.
    auto finish = [&](AcDbEntity& entity)
    {
        entity.setColor(net->color());
        draw->geometry().draw(&entity);
    };
    auto cap = [&](double radius, double elevation)
    {
        AcGePoint2dArray loop;
        loop.append(place(-radius, 0.0, 0.0));
        loop.append(place(radius, 0.0, 0.0));
        loop.append(place(-radius, 0.0, 0.0));
        AcGeDoubleArray bulges;
        bulges.append(1.0);
        bulges.append(1.0);
        bulges.append(0.0);
        AcDbHatch hatch;
        solidHatch(hatch, base.z + elevation, loop, bulges);
        finish(hatch);
    };
    cap(0.05, lower);
    cap(0.03, top);

    if (m_nTypeLight == 4)
        return 1;
    const double b = m_dBracketSize;
    for (double degrees : layoutOf(m_nTypeLight).brackets)
    {
        const double angle = degrees * kDegree;
        auto at = [&](double x, double y, double z)
        {
            const AcGePoint2d p = place(x, y, angle);
            return AcGePoint3d(p.x, p.y, base.z + z);
        };
        // The bracket: a triangle from the top of the pole up to the lamp head.
        AcDbFace bracket(at(0.0, 0.03, top), at(b - 0.4, 0.0, h), at(0.0, -0.03, top), at(0.0, 0.03, top));
        finish(bracket);
        // The lamp head: a rounded box from x = b - 0.4 to b + 0.1, 0.2 wide and 0.1 high.
        const double outline[4][3] = {
            {b - 0.3, -0.1, -1.0}, {b - 0.3, 0.1, 0.0}, {b, 0.1, -1.0}, {b, -0.1, 0.0}};
        AcDbPolyline head;
        AcGePoint2dArray loop;
        AcGeDoubleArray bulges;
        for (unsigned int i = 0; i < 4; ++i)
        {
            const AcGePoint2d p = place(outline[i][0], outline[i][1], angle);
            head.addVertexAt(i, p, outline[i][2]);
            loop.append(p);
            bulges.append(outline[i][2]);
        }
        loop.append(loop[0]);
        bulges.append(0.0);
        head.setClosed(true);
        head.setElevation(base.z + h - 0.1);
        head.setThickness(0.1);
        head.setColor(net->color());
        AcDbVoidPtrArray pieces;
        head.explode(pieces);
        traits.setThickness(head.thickness());
        for (int i = 0; i < pieces.length(); ++i)
        {
            auto* piece = static_cast<AcDbEntity*>(pieces[i]);
            if (piece != nullptr)
            {
                finish(*piece);
                delete piece;
            }
        }
        traits.setThickness(0.0);
        AcDbHatch lid;
        solidHatch(lid, base.z + h, loop, bulges);
        finish(lid);
    }
    return 1;
}
