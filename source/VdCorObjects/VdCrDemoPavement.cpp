/*
 * Computes a straight pavement strip as two points and a link, with one class serving both lane
 * and shoulder. The part given to the constructor selects the name, type, default values, state
 * values and point codes. calculate() settles width and grade in order of precedence: built-in
 * default, then the subassembly's input, then the superelevated value from the state.
 */
#include "VdCrDemoPavement.h"

#include "vdcrDemoKindValues.h"

#include "VdCrCalculatedState.h"
#include "VdCrParam.h"
#include "VdRsCorridorPoint.h"

#include "ge/AcGePoint2d.h"

namespace vdCrDemoPavement
{
// Own values: a lane 3.5 m at -2 %, a shoulder 1.5 m at -4 %.
constexpr double kLaneWidth = 3.5;
constexpr double kLaneGrade = -0.02;
constexpr double kShoulderWidth = 1.5;
constexpr double kShoulderGrade = -0.04;
} // namespace vdCrDemoPavement

VdCrDemoPavement::VdCrDemoPavement(Part part) : m_part(part)
{
    setName(part == kLane ? L"Полоса движения (демо)" : L"Обочина (демо)");
}

const wchar_t* VdCrDemoPavement::registryName(Part part)
{
    return part == kLane ? L"DemoLane" : L"DemoShoulder";
}

CString VdCrDemoPavement::baseClassName() const
{
    return registryName(m_part);
}

VdCr::SubassemblyType VdCrDemoPavement::type() const
{
    return m_part == kLane ? VdCr::kSubassemblySuperElevation2 : VdCr::kSubassemblySuperElevation4;
}

void VdCrDemoPavement::GetInputParameters(AcArray<VdCrParam>& params, int) const
{
    using namespace vdCrDemoPavement;
    params.removeAll();
    params.append(vdcrDemoKindValues::sideParam(1));
    const bool lane = m_part == kLane;
    // The keys "w" and "g" and the defaults must match those calculate() reads, or the strip drawn
    // would differ from the parameters shown.
    params.append(vdcrDemoKindValues::doubleParam(L"w", L"Ширина", lane ? kLaneWidth : kShoulderWidth));
    params.append(vdcrDemoKindValues::doubleParam(L"g", L"Уклон", lane ? kLaneGrade : kShoulderGrade));
}

bool VdCrDemoPavement::calculate(VdCrCalculatedState& state)
{
    using namespace vdCrDemoPavement;
    using vdcrDemoKindValues::given;
    const bool lane = m_part == kLane;
    const double sign = vdcrDemoKindValues::sideSign(state, 1);
    double width = vdcrDemoKindValues::inputDouble(state, L"w", lane ? kLaneWidth : kShoulderWidth);
    double grade = vdcrDemoKindValues::inputDouble(state, L"g", lane ? kLaneGrade : kShoulderGrade);
    // The superelevated values of the outside part of this side, when the engine gives them.
    if (lane)
    {
        // The value settled so far is passed as the fallback, so width and grade are replaced
        // independently of each other.
        width = given(sign > 0.0 ? state.widthLaneRightOutside() : state.widthLaneLeftOutside(), width);
        grade = given(sign > 0.0 ? state.gradeLaneRightOutside() : state.gradeLaneLeftOutside(), grade);
    }
    else
    {
        width = given(sign > 0.0 ? state.widthShoulderRightOutside() : state.widthShoulderLeftOutside(), width);
        grade = given(sign > 0.0 ? state.gradeShoulderRightOutside() : state.gradeShoulderLeftOutside(), grade);
    }
    const AcGePoint2d base = state.subassemblyBasePoint();
    VdRsCorridorPoint* inner =
        state.addPoint(base.x, base.y, 0, vdcrDemoKindValues::codes({lane ? L"Crown" : L"ETW"}));
    // The sign moves only the offset, while the height uses the unsigned width, so a negative
    // grade falls outward on both sides. A default right lane from (0, 0) ends at (3.5, -0.07), a
    // left one at (-3.5, -0.07).
    VdRsCorridorPoint* outer = state.addPoint(base.x + sign * width, base.y + width * grade, 100,
                                              vdcrDemoKindValues::codes({lane ? L"ETW" : L"Shoulder"}));
    return state.addLink(inner, outer, 0, vdcrDemoKindValues::codes({L"Top"})) == 1;
}
