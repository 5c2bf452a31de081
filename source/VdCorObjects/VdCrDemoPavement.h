#pragma once
// A subassembly kind of the host program's demo, registered by the demo as an outside kind
// library registers its kinds: a strip of pavement, a lane ("DemoLane", superelevation type 2)
// or a shoulder ("DemoShoulder", type 4). It runs from its base point outward on its side
// (input "side": 1 right, 0 left) by its width "w" at its grade "g" (rising away from the axis
// when positive), both in metres and metres per metre. In a design section the engine hands it
// the superelevated lane or shoulder width and grade of the outside part of its side, which
// replace its own values.
//
// Points: 0 at the base point (code "Crown" for a lane, "ETW" for a shoulder), 100 at the
// outer edge ("ETW" for a lane, "Shoulder" for a shoulder); link 0 between them, code "Top".

#include "VdCorObjectsExport.h"
#include "VdCrSubassembly.h"

class VD_COROBJECTS_API VdCrDemoPavement : public VdCrSubassembly
{
public:
    enum Part
    {
        kLane,
        kShoulder
    };

    explicit VdCrDemoPavement(Part part);

    CString baseClassName() const override;
    VdCr::SubassemblyType type() const override;
    void GetInputParameters(AcArray<VdCrParam>& params, int option) const override;
    bool calculate(VdCrCalculatedState& state) override;

    // The registry names of the two parts.
    static const wchar_t* registryName(Part part);

private:
    Part m_part;
};
