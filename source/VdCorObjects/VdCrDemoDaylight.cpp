/*
 * Computes a side slope as two points and a link, choosing its outer end from the best ground
 * available. calculate() first tries the terrain line through meetTerrain(), then a target
 * elevation, then a nominal level, the last two through meetLevel(). The input keys and target
 * keys declared for the host are the same strings calculate() asks the state for, so both places
 * must change together.
 */
#include "VdCrDemoDaylight.h"

#include "vdcrDemoKindValues.h"

#include "VdCrCalculatedState.h"
#include "VdCrParam.h"
#include "VdRsCorridorPoint.h"
#include "VdRsTarget.h"
#include "VdTargetSurface.h"

#include <cmath>

namespace vdCrDemoDaylight
{
constexpr double kFill = 1.5;
constexpr double kCut = 1.0;
// Fall of the nominal slope drawn without any ground.
constexpr double kNominalFall = 2.0;
} // namespace vdCrDemoDaylight

VdCrDemoDaylight::VdCrDemoDaylight()
{
    setName(L"Откос до земли (демо)");
}

CString VdCrDemoDaylight::baseClassName() const
{
    return registryName();
}

void VdCrDemoDaylight::GetInputParameters(AcArray<VdCrParam>& params, int) const
{
    params.removeAll();
    params.append(vdcrDemoKindValues::sideParam(1));
    params.append(vdcrDemoKindValues::doubleParam(L"fill", L"Заложение насыпи", vdCrDemoDaylight::kFill));
    params.append(vdcrDemoKindValues::doubleParam(L"cut", L"Заложение выемки", vdCrDemoDaylight::kCut));
}

void VdCrDemoDaylight::GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState&) const
{
    auto* surface = new VdRsTarget(L"Поверхность земли", L"Поверхность EG", VdRsTarget::kTargetSurface, L"EG");
    AcArray<VdTargetSurface> surfaces;
    surfaces.append(VdTargetSurface{L"EG", 1});
    surface->setSurfaceNamesArray(surfaces);
    targets.append(surface);
    targets.append(new VdRsTarget(L"Отметка земли", L"Профиль земли", VdRsTarget::kTargetElevation, L"Ground"));
}

AcGePoint2d VdCrDemoDaylight::meetLevel(const AcGePoint2d& base, double sign, double fill, double cut,
                                        double height)
{
    // A negative rise means the ground is lower and the fill ratio applies. From y = 10 down to 7
    // at fill 1.5 the run is 4.5; up to 12 at cut 1.0 it is 2. The run is never negative for
    // positive ratios, so the sign alone picks the side.
    const double rise = height - base.y;
    const double run = rise < 0.0 ? -rise * fill : rise * cut;
    return {base.x + sign * run, height};
}

bool VdCrDemoDaylight::meetTerrain(const AcGePoint2d& base, double sign, double fill, double cut,
                                   const AcGePolyline2d& terrain, AcGePoint2d& met)
{
    const int n = terrain.numFitPoints();
    if (n < 2)
        return false;
    // The ground under the base point decides fill or cut.
    double under = 0.0;
    bool found = false;
    for (int i = 0; i + 1 < n && !found; ++i)
    {
        const AcGePoint2d a = terrain.fitPointAt(i), b = terrain.fitPointAt(i + 1);
        // Vertical segments are passed over here because the interpolation divides by b.x - a.x. A
        // base point on a shared vertex takes the first segment that fits.
        if (base.x >= a.x && base.x <= b.x && b.x > a.x)
        {
            under = a.y + (b.y - a.y) * (base.x - a.x) / (b.x - a.x);
            found = true;
        }
    }
    if (!found)
        return false;
    // Height of the slope over the ground along the way out: d(x) = slope(x) - ground(x).
    const double gradient = under < base.y ? -1.0 / fill : 1.0 / cut;
    const auto slopeAt = [&](double x) { return base.y + gradient * std::fabs(x - base.x); };
    // The walk runs in the outward direction from the far end of the line, skipping segments on
    // the inner side, so the first hit is the one nearest the base point.
    const int first = sign > 0.0 ? 0 : n - 1;
    const int step = sign > 0.0 ? 1 : -1;
    for (int i = first; i + step >= 0 && i + step < n; i += step)
    {
        const AcGePoint2d a = terrain.fitPointAt(i), b = terrain.fitPointAt(i + step);
        // Only the stretch beyond the base point, in the outward direction.
        if (sign * (b.x - base.x) <= 0.0)
            continue;
        // The segment that straddles the base point is cut there, so a crossing on its inner part
        // is not taken.
        const double from = sign * (a.x - base.x) > 0.0 ? a.x : base.x;
        const double groundFrom = a.y + (b.y - a.y) * (from - a.x) / (b.x - a.x);
        const double d0 = slopeAt(from) - groundFrom;
        const double d1 = slopeAt(b.x) - b.y;
        if (d0 == 0.0)
        {
            met.set(from, groundFrom);
            return true;
        }
        if ((d0 > 0.0) != (d1 > 0.0))
        {
            // Both differences are linear along the segment, so the zero lies at this fraction.
            // With d0 = 2 and d1 = -1 it is 2/3 of the way from the start. The signs differ, so
            // the divisor is not zero.
            const double t = d0 / (d0 - d1);
            const double x = from + (b.x - from) * t;
            met.set(x, slopeAt(x));
            return true;
        }
    }
    return false;
}

bool VdCrDemoDaylight::calculate(VdCrCalculatedState& state)
{
    using namespace vdCrDemoDaylight;
    const double sign = vdcrDemoKindValues::sideSign(state, 1);
    const double fill = vdcrDemoKindValues::inputDouble(state, L"fill", kFill);
    const double cut = vdcrDemoKindValues::inputDouble(state, L"cut", kCut);
    const AcGePoint2d base = state.subassemblyBasePoint();
    AcGePoint2d met;
    AcGePolyline2d terrain;
    double height = 0.0;
    // The terrain must be both delivered and met; a line that ends too early falls through to the
    // level ground below.
    const bool onTerrain = state.getTargetSurfacePoly(L"EG", state.subassemblyId(), terrain) != 0 &&
                           meetTerrain(base, sign, fill, cut, terrain, met);
    if (!onTerrain)
    {
        // Without a target elevation the level is 2 below the base point, which at the default
        // fill of 1.5 puts the daylight point 3 outward.
        if (state.getTargetElevation(L"Ground", state.subassemblyId(), height) == 0)
            height = base.y - kNominalFall;
        met = meetLevel(base, sign, fill, cut, height);
    }
    VdRsCorridorPoint* hinge = state.addPoint(base.x, base.y, 0, vdcrDemoKindValues::codes({L"Hinge"}));
    VdRsCorridorPoint* daylight = state.addPoint(met.x, met.y, 100, vdcrDemoKindValues::codes({L"Daylight"}));
    return state.addLink(hinge, daylight, 0, vdcrDemoKindValues::codes({L"Daylight"})) == 1;
}
