// The subassembly kind interface: what a kind that implements only the calculation and its
// registry name offers (nothing), the display name that copies do not take, and the code lists
// read from text.

#include "VdCrSubassembly.h"
#include "VdRsAppliedSubassembly.h"

#include <gtest/gtest.h>

#include <vector>

namespace vdCrSubassemblyTest
{
namespace
{
// The least a kind implements.
class MinimalKind : public VdCrSubassembly
{
public:
    MinimalKind() = default;
    MinimalKind(const MinimalKind& source) = default;
    MinimalKind& operator=(const MinimalKind& source) = default;
    bool calculate(VdCrCalculatedState&) override { return true; }
    CString baseClassName() const override { return L"Minimal"; }
    using VdCrSubassembly::getCodesFromString;
};

// The base never looks at the calculated state it is handed; the tests hand it storage that
// stands in for one.
VdCrCalculatedState& unusedState()
{
    alignas(16) static unsigned char storage[256] = {};
    return *reinterpret_cast<VdCrCalculatedState*>(storage);
}

TEST(VdCrSubassembly, AMinimalKindOffersNothing)
{
    MinimalKind kind;
    VdRsAppliedSubassembly applied;
    EXPECT_EQ(kind.type(), VdCr::kSubassemblyOrdinary);
    EXPECT_FALSE(kind.hasDistanceToSurface());
    EXPECT_EQ(kind.distanceToSurface(unusedState()), 1e20);

    // Lists handed in with entries come back empty; the targets are forgotten, not deleted
    // (the pointer below is not a live object).
    AcArray<VdRsTarget*> targets;
    targets.append(reinterpret_cast<VdRsTarget*>(0x10));
    kind.GetTargets(targets, unusedState());
    EXPECT_EQ(targets.length(), 0);
    AcArray<VdCrParam> params;
    const auto filled = [&params]() {
        params.removeAll();
        params.append(VdCrParam(VdCr::kParamDouble));
        params.append(VdCrParam(VdCr::kParamInteger));
    };
    filled();
    kind.GetInputParameters(params, 0);
    EXPECT_EQ(params.length(), 0);
    filled();
    kind.GetOutputParameters(applied, params);
    EXPECT_EQ(params.length(), 0);
    filled();
    kind.GetGripPontsParameters(params);
    EXPECT_EQ(params.length(), 0);

    AcArray<VdCrSubassembly::GripData> grips;
    EXPECT_EQ(kind.getGripPoints(applied, grips, 1.0, 5, AcGeVector3d::kZAxis, 0, VdCr::kCalculateInAssembly),
              Acad::eNotImplementedYet);
    EXPECT_EQ(grips.length(), 0);
    EXPECT_EQ(kind.moveGripPointAt(applied, VdCrSubassembly::GripData(),
                                   AcGeVector3d(1.0, 0.0, 0.0), 0, VdCr::kCalculateInSection),
              Acad::eNotImplementedYet);
    EXPECT_FALSE(kind.grip_worldDraw(applied, VdCrSubassembly::GripData(), nullptr, AcDbObjectId::kNull,
                                     AcDbGripOperations::kWarmGrip, nullptr, 5.0, VdCr::kCalculateInAssembly));
    AcArray<AcDbDimData*> dimensions;
    VdCrSubassembly::GripData grip;
    EXPECT_EQ(kind.dim_gripDimensionFunc(&applied, &grip, AcDbObjectId::kNull, dimensions, nullptr, 1.0, nullptr,
                                         VdCr::kCalculateInAssembly),
              nullptr);
    EXPECT_EQ(dimensions.length(), 0);
    EXPECT_EQ(kind.dim_setDimValueFunc(&applied, &grip, 2.5, AcGeVector3d(0.0, 1.0, 0.0), VdCr::kCalculateInAssembly),
              AcGeVector3d::kXAxis);
    kind.dim_changeText(&applied, &grip, nullptr, VdCr::kCalculateInAssembly);
    EXPECT_EQ(kind.canBeCalculatedWithoutBaseSubassembly(unusedState()), false);
}

// A copy starts without a display name; an assigned kind keeps its own.
TEST(VdCrSubassembly, CopiesDoNotTakeTheDisplayName)
{
    MinimalKind kind;
    kind.setName(L"Полоса движения");
    EXPECT_STREQ(kind.name(), L"Полоса движения");
    const MinimalKind copy(kind);
    EXPECT_STREQ(copy.name(), L"");
    MinimalKind assigned;
    assigned.setName(L"Обочина");
    assigned = kind;
    EXPECT_STREQ(assigned.name(), L"Обочина");
}

TEST(VdCrSubassembly, CodesFromText)
{
    const struct
    {
        const wchar_t* text;
        std::vector<CString> codes;
    } cases[] = {
        {L"ETW", {L"ETW"}},
        {L"  Top ,  Datum  ", {L"Top", L"Datum"}},
        {L"a,,b", {L"a", L"", L"b"}},
        {L"a,", {L"a"}},
        {L"a, , ", {L"a", L""}},
        {L",a", {L"", L"a"}},
        {L"", {}},
        {L"   \t ", {}},
        {L"Кромка, Ось", {L"Кромка", L"Ось"}},
        {L"Lane Edge,Crown", {L"Lane Edge", L"Crown"}},
    };
    const MinimalKind kind;
    for (const auto& c : cases)
    {
        AcArray<CString> codes;
        codes.append(L"kept");
        kind.getCodesFromString(c.text, codes);
        ASSERT_EQ(codes.length(), static_cast<int>(c.codes.size()) + 1) << CString(c.text).GetString();
        EXPECT_STREQ(codes[0], L"kept");
        for (size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_STREQ(codes[static_cast<int>(i) + 1], c.codes[i]) << CString(c.text).GetString() << " " << i;
    }
}
} // namespace
} // namespace vdCrSubassemblyTest
