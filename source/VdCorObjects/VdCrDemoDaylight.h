#pragma once
// A subassembly kind of the host program's demo ("DemoDaylight"), registered by the demo as an
// outside kind library registers its kinds: a side slope from its base point (a shoulder's
// edge) outward on its side (input "side": 1 right, 0 left) down to the ground at 1:"fill"
// (1.5 m across per metre of fall) or up to it at 1:"cut" (1 m across per metre of rise).
//
// The ground: the terrain line of its surface target "EG" (key "EG", the terrain surface "EG")
// when that is calculated and the slope meets it; else the level of its elevation target
// (key "Ground", which the design section points at a ground profile); else, with neither
// (the assembly's own drawing), a nominal fill of 2 m.
//
// Points: 0 at the base point (code "Hinge"), 100 where the slope meets the ground
// ("Daylight"); link 0 between them, code "Daylight".

#include "VdCorObjectsExport.h"
#include "VdCrSubassembly.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline2d.h"

class VD_COROBJECTS_API VdCrDemoDaylight : public VdCrSubassembly
{
public:
    VdCrDemoDaylight();

    static const wchar_t* registryName() { return L"DemoDaylight"; }

    CString baseClassName() const override;
    void GetInputParameters(AcArray<VdCrParam>& params, int option) const override;
    void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState& state) const override;
    bool calculate(VdCrCalculatedState& state) override;

    // Where a slope from the base point outward (sign +1 right, -1 left) meets the terrain
    // line (points in ascending offset): at 1:fill down when the base lies above the ground
    // below it, else at 1:cut up. False when the line does not reach under the base point or
    // the slope leaves it without meeting it.
    static bool meetTerrain(const AcGePoint2d& base, double sign, double fill, double cut,
                            const AcGePolyline2d& terrain, AcGePoint2d& met);
    // Where the slope meets a level ground at the height.
    static AcGePoint2d meetLevel(const AcGePoint2d& base, double sign, double fill, double cut, double height);
};
