/*
 * Draws a grip's glyph as a filled shape with an outline over it. vdobGripWorldDraw sets the fill
 * traits and takes the colour for the grip's state from a host system variable, then either draws
 * the circle directly or asks glyphPolygon for the corners and sends them as one shell and a ring
 * of edges. The order matters because traits apply to what is drawn after them: the fill has to go
 * out before the traits change to the outline's. Sizes are multiples of the grip size, so the
 * glyphs grow and shrink with it.
 */
#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <vector>

namespace vdobGripGlyphs
{
// Must be one more than the highest case of glyphPolygon; the circle's 1 lies inside the range. A
// new shape needs its case there and a higher count here, or vdobGripWorldDraw returns before
// drawing it.
constexpr int kGlyphCount = 12;
constexpr int kCircleGlyph = 1;
constexpr Adesk::UInt16 kOutlineColor = 250;

// The grip colour setting of the draw state; false for the drag image, which keeps the
// traits' colour.
bool gripColor(AcDbGripOperations::DrawType drawType, Adesk::UInt16& color)
{
    const wchar_t* name = nullptr;
    switch (drawType)
    {
    case AcDbGripOperations::kWarmGrip: name = L"GRIPCOLOR"; break;
    case AcDbGripOperations::kHoverGrip: name = L"GRIPHOVER"; break;
    case AcDbGripOperations::kHotGrip: name = L"GRIPHOT"; break;
    default: return false;
    }
    resbuf value{};
    // A variable that cannot be read or is not a short leaves color untouched and answers false,
    // so the caller keeps the colour the traits already have.
    if (acedGetVar(name, &value) != RTNORM || value.restype != RTSHORT)
        return false;
    color = static_cast<Adesk::UInt16>(value.resval.rint);
    return true;
}

// dx and dy are offsets from the grip, but z is the absolute elevation: passing 0 puts the point
// in the plane z = 0, not at the grip's height.
AcGePoint3d at(const AcGePoint3d& g, double dx, double dy, double z)
{
    return AcGePoint3d(g.x + dx, g.y + dy, z);
}

// The polygon of a glyph other than the circle, in drawing order. u is the unit direction and
// p = u turned a quarter counter-clockwise.
std::vector<AcGePoint3d> glyphPolygon(int type, const AcGePoint3d& g, double s, const AcGeVector2d& u)
{
    const AcGeVector2d p(-u.y, u.x);
    const double gz = g.z;
    // g + a·u + b·p at elevation z.
    auto along = [&](double a, double b, double z) { return at(g, a * u.x + b * p.x, a * u.y + b * p.y, z); };
    switch (type)
    {
    case 0:
    {
        const double h = 1.1 * s;
        return {along(h, h, gz), along(-h, h, gz), along(-h, -h, gz), along(h, -h, gz)};
    }
    case 2:
    {
        const double h = 1.2 * s;
        return {at(g, -h, 0, gz), at(g, 0, h, gz), at(g, h, 0, gz), at(g, 0, -h, gz)};
    }
    case 3:
    {
        const double h = 1.3 * s;
        return {at(g, -h, -h, gz), at(g, 0, h, gz), at(g, h, -h, gz)};
    }
    // With s = 10, h is 11: the base stands 5.5 behind the grip and is 22 wide, and the tip is
    // 23.1 ahead of it (-5.5 + 28.6).
    case 4:
    {
        const double h = 1.1 * s; // base centre at -0.5·h along u
        return {along(-0.5 * h, h, gz), along(-0.5 * h + 2.6 * h, 0, gz), along(-0.5 * h, -h, gz)};
    }
    case 5: return {along(0, s, gz), along(2.6 * s, 0, gz), along(0, -s, gz), along(-2.6 * s, 0, gz)};
    case 6: return {along(0, 2 * s, 0), along(s, 0, 0), along(0, -2 * s, 0), along(-s, 0, 0)};
    case 7:
    {
        const double h = 1.2 * s;
        return {at(g, -h, -h, 0), at(g, -h, h, 0), at(g, h, h, 0)};
    }
    case 8:
    {
        const double h = 1.2 * s;
        return {at(g, -h, h, 0), at(g, -h, -h, 0), at(g, h, -h, 0)};
    }
    case 9:
    {
        const double h = 1.2 * s;
        return {at(g, -h, h, 0), at(g, h, h, 0), at(g, h, -h, 0)};
    }
    case 10:
    {
        const double h = 1.2 * s;
        return {at(g, h, h, 0), at(g, h, -h, 0), at(g, -h, -h, 0)};
    }
    case 11:
    {
        const double h = 1.1 * s; // ends at -h and +h along u
        return {along(-h, 0.5 * h, gz), along(-h, -0.5 * h, gz), along(h, -0.5 * h, gz), along(h, 0.5 * h, gz)};
    }
    default: return {};
    }
}
} // namespace vdobGripGlyphs

extern "C" VD_OBJECTS_API bool vdobGripWorldDraw(int glyphType, AcDbGripData* gripData, AcGiWorldDraw* worldDraw,
                                                 const AcDbObjectId& /*entityId*/,
                                                 AcDbGripOperations::DrawType drawType,
                                                 AcGePoint3d* /*imageGripPoint*/, double gripSize,
                                                 const AcGeVector2d& direction)
{
    if (worldDraw == nullptr)
        return true;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setFillType(kAcGiFillAlways);
    traits.setThickness(3.0);
    Adesk::UInt16 color = 0;
    if (vdobGripGlyphs::gripColor(drawType, color))
        traits.setColor(color);
    // Checked after the traits are set, so fill, thickness and colour change even when no shape
    // follows.
    if (gripData == nullptr || glyphType < 0 || glyphType >= vdobGripGlyphs::kGlyphCount)
        return true;

    const AcGePoint3d& g = gripData->gripPoint();
    AcGeVector2d u = direction;
    // The direction need not have length 1; left unscaled it would stretch the glyphs built along
    // u.
    if (u.length() > 0.0)
        u /= u.length();
    else
        u = AcGeVector2d::kXAxis;
    AcGiWorldGeometry& geometry = worldDraw->geometry();

    if (glyphType == vdobGripGlyphs::kCircleGlyph)
    {
        const double radius = 1.2 * gripSize;
        geometry.circle(g, radius, AcGeVector3d::kZAxis);
        traits.setColor(vdobGripGlyphs::kOutlineColor);
        traits.setFillType(kAcGiFillNever);
        traits.setThickness(0.0);
        geometry.circle(g, radius, AcGeVector3d::kZAxis);
        return true;
    }

    const std::vector<AcGePoint3d> polygon = vdobGripGlyphs::glyphPolygon(glyphType, g, gripSize, u);
    const auto count = static_cast<Adesk::UInt32>(polygon.size());
    // One face listing every vertex: n, 0, 1, ..., n-1.
    std::vector<Adesk::Int32> faces;
    faces.reserve(polygon.size() + 1);
    faces.push_back(static_cast<Adesk::Int32>(count));
    for (Adesk::UInt32 i = 0; i < count; ++i)
        faces.push_back(static_cast<Adesk::Int32>(i));
    geometry.shell(count, polygon.data(), static_cast<Adesk::UInt32>(faces.size()), faces.data(), nullptr, nullptr);

    traits.setColor(vdobGripGlyphs::kOutlineColor);
    traits.setFillType(kAcGiFillNever);
    traits.setThickness(0.0);
    for (Adesk::UInt32 i = 0; i < count; ++i)
    {
        // The modulo closes the ring: a triangle gets the edges 0-1, 1-2 and 2-0.
        const AcGePoint3d edge[2] = {polygon[i], polygon[(i + 1) % count]};
        geometry.polyline(2, edge, nullptr, -1);
    }
    return true;
}
