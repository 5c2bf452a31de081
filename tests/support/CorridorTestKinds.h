#pragma once
// Subassembly kinds for the corridor tests, registered with vdcrRegisterSubassemblyBaseClass
// (the module owns them from then on; a test keeps the raw pointer to read the counters while
// the kind is registered).
//
// TestLaneKind ("Lane" by default): input "w" (width, 3.5) and "g" (grade, -0.02); point 0 at
// the base point (code "Crown"), point 1 at base + (w, w g) (code "ETW"), link 0 from 0 to 1
// (code "Top"). It declares the offset target "Edge" ("Кромка"), which replaces w when it is
// calculated (a target query notes the width it is given), and reads the marker point named by its string input "marker", when one is
// given and listed: w then reaches that marker's offset.
// TestMarkerKind ("MarkerPoint"): point 0 at the base point plus the inputs "dx" and "dy".
// TestGripLaneKind ("GripLane"): a lane whose grip at the edge point sets "w" by the drag's x
// (or by a typed value), drawn as a square around the origin, with one aligned dimension whose
// text is "w=" and the width; it works against a surface (a surface target "Ground").
// TestDitchKind ("Ditch"): inputs "d" (depth, 1) and "b" (bottom width, 1), sides at 1:1 going
// right: point 0 at the base point (code "Hinge"), 1 at base + (d, -d) ("DitchIn"), 2 at
// base + (d + b, -d) ("DitchOut"), 3 at base + (2 d + b, 0) ("Daylight"); links 0 (0-1,
// "Slope"), 1 (1-2, "Bottom"), 2 (2-3, "Slope"); one shape through 0, 1, 2, 3 (code "Ditch").
// It declares the offset target "Reach" ("Дальность") and reports as its distance to surface
// the target's offset less the base point's offset (1e20 while the target is not computed).

#include "CorridorCodes.h"

#include "VdCrCalculatedState.h"
#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"

#include "db/AcDbAlignedDimension.h"
#include "db/AcDbDimData.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace corridorTestKinds
{
inline VdCrParam doubleParam(const wchar_t* key, double value)
{
    VdCrParam param(VdCr::kParamDouble);
    param.setKey(key);
    param.setValueDouble(value);
    return param;
}

// The value of the key among the state's inputs, else the fallback.
inline double inputDouble(VdCrCalculatedState& state, const wchar_t* key, double fallback)
{
    VdRsParamValue* value = nullptr;
    return state.inputParameters().Lookup(key, value) && value != nullptr ? value->valueDouble() : fallback;
}
} // namespace corridorTestKinds

class TestLaneKind : public VdCrSubassembly
{
public:
    explicit TestLaneKind(const wchar_t* registryName = L"Lane", double width = 3.5, double grade = -0.02)
        : m_registryName(registryName), m_width(width), m_grade(grade)
    {
        setName(L"Полоса движения");
    }

    CString baseClassName() const override { return m_registryName; }

    void GetInputParameters(AcArray<VdCrParam>& params, int) const override
    {
        params.removeAll();
        params.append(corridorTestKinds::doubleParam(L"w", m_width));
        params.append(corridorTestKinds::doubleParam(L"g", m_grade));
        VdCrParam marker(VdCr::kParamString);
        marker.setKey(L"marker");
        params.append(marker);
    }

    void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState& state) const override
    {
        targetsWidth = corridorTestKinds::inputDouble(state, L"w", m_width);
        targets.append(new VdRsTarget(L"Кромка", L"Кромка полосы", VdRsTarget::kTargetOffset, L"Edge"));
    }

    bool calculate(VdCrCalculatedState& state) override
    {
        ++calculations;
        double width = corridorTestKinds::inputDouble(state, L"w", m_width);
        const double grade = corridorTestKinds::inputDouble(state, L"g", m_grade);
        const AcGePoint2d base = state.subassemblyBasePoint();
        state.getTargetOffset(L"Edge", state.subassemblyId(), width);
        VdRsParamValue* markerName = nullptr;
        if (state.inputParameters().Lookup(L"marker", markerName) && markerName != nullptr)
        {
            VdCrMarkerPoint marker;
            if (state.markerPointAt(markerName->valueString(), marker) != 0)
                width = marker.point.x - base.x;
            else
                ++missedMarkers;
        }
        VdRsCorridorPoint* crown = state.addPoint(base.x, base.y, 0, corridorCodes::codes({L"Crown"}));
        VdRsCorridorPoint* edge =
            state.addPoint(base.x + width, base.y + width * grade, 1, corridorCodes::codes({L"ETW"}));
        state.addLink(crown, edge, 0, corridorCodes::codes({L"Top"}));
        return true;
    }

    // Calculations run, and those that named a marker no state listed; the width the last
    // target query was given.
    int calculations = 0;
    int missedMarkers = 0;
    mutable double targetsWidth = 0.0;

private:
    CString m_registryName;
    double m_width;
    double m_grade;
};

class TestMarkerKind : public VdCrSubassembly
{
public:
    TestMarkerKind() { setName(L"Помеченная точка"); }

    CString baseClassName() const override { return L"MarkerPoint"; }

    void GetInputParameters(AcArray<VdCrParam>& params, int) const override
    {
        params.removeAll();
        params.append(corridorTestKinds::doubleParam(L"dx", 0.0));
        params.append(corridorTestKinds::doubleParam(L"dy", 0.0));
    }

    bool calculate(VdCrCalculatedState& state) override
    {
        ++calculations;
        const AcGePoint2d base = state.subassemblyBasePoint();
        state.addPoint(base.x + corridorTestKinds::inputDouble(state, L"dx", 0.0),
                       base.y + corridorTestKinds::inputDouble(state, L"dy", 0.0), 0,
                       corridorCodes::codes({L"Marker"}));
        return true;
    }

    int calculations = 0;
};

class TestGripLaneKind : public TestLaneKind
{
public:
    TestGripLaneKind() : TestLaneKind(L"GripLane") { setName(L"Полоса с ручкой"); }

    static constexpr int kEdgeGrip = 7;

    void GetGripPontsParameters(AcArray<VdCrParam>& params) const override
    {
        params.removeAll();
        params.append(corridorTestKinds::doubleParam(L"w", 3.5));
    }

    bool hasDistanceToSurface() const override { return true; }

    void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState& state) const override
    {
        TestLaneKind::GetTargets(targets, state);
        targets.append(new VdRsTarget(L"Земля", L"", VdRsTarget::kTargetSurface, L"Ground"));
    }

    Acad::ErrorStatus getGripPoints(const VdRsAppliedSubassembly& applied, AcArray<GripData>& grips, double, int,
                                    const AcGeVector3d&, int, VdCr::CalculateMode) const override
    {
        const VdRsCorridorPoint* edge = applied.pointByNumber(1);
        if (edge == nullptr)
            return Acad::eNotImplementedYet;
        GripData grip;
        grip.gripId = kEdgeGrip;
        grip.point = edge->asPoint2d();
        grips.append(grip);
        return Acad::eOk;
    }

    Acad::ErrorStatus moveGripPointAt(VdRsAppliedSubassembly& applied, const GripData& grip,
                                      const AcGeVector3d& offset, int, VdCr::CalculateMode) const override
    {
        if (grip.gripId != kEdgeGrip)
            return Acad::eInvalidInput;
        setWidth(applied, width(applied) + offset.x);
        return Acad::eOk;
    }

    bool grip_worldDraw(const VdRsAppliedSubassembly&, const GripData& grip, AcGiWorldDraw* worldDraw,
                        const AcDbObjectId&, AcDbGripOperations::DrawType, AcGePoint3d*, double gripSize,
                        VdCr::CalculateMode) const override
    {
        const double h = gripSize / 2.0;
        const AcGePoint3d square[5] = {
            {grip.point.x - h, grip.point.y - h, 0.0}, {grip.point.x + h, grip.point.y - h, 0.0},
            {grip.point.x + h, grip.point.y + h, 0.0}, {grip.point.x - h, grip.point.y + h, 0.0},
            {grip.point.x - h, grip.point.y - h, 0.0}};
        worldDraw->geometry().polyline(5, square);
        return true;
    }

    AcDbDimension* dim_gripDimensionFunc(VdRsAppliedSubassembly* applied, GripData*, const AcDbObjectId& entityId,
                                         AcArray<AcDbDimData*>& dimData, DimDataSetValueFuncPtr setValue, double,
                                         void* appData, VdCr::CalculateMode) override
    {
        auto* dimension = new AcDbAlignedDimension;
        dimension->setDimensionText(text(width(*applied)));
        dimData.append(new AcDbDimData(dimension, entityId, 0, appData, setValue));
        return dimension;
    }

    AcGeVector3d dim_setDimValueFunc(VdRsAppliedSubassembly* applied, GripData*, double newValue,
                                     const AcGeVector3d& offset, VdCr::CalculateMode) override
    {
        setWidth(*applied, newValue);
        return offset;
    }

    void dim_changeText(const VdRsAppliedSubassembly* applied, GripData*, AcDbDimension* dimension,
                        VdCr::CalculateMode) override
    {
        dimension->setDimensionText(text(width(*applied)));
    }

    static CString text(double width)
    {
        CString made;
        made.Format(L"w=%.2f", width);
        return made;
    }

private:
    static double width(const VdRsAppliedSubassembly& applied)
    {
        const VdRsParamValue* value = applied.changedParamByKey(L"w");
        return value != nullptr ? value->valueDouble() : 3.5;
    }
    static void setWidth(VdRsAppliedSubassembly& applied, double width)
    {
        VdRsParamValue value;
        value.setKey(L"w");
        value.setValueDouble(width);
        applied.addParamChanged(&value, 1);
    }
};

class TestDitchKind : public VdCrSubassembly
{
public:
    TestDitchKind() { setName(L"Кювет"); }

    CString baseClassName() const override { return L"Ditch"; }

    void GetInputParameters(AcArray<VdCrParam>& params, int) const override
    {
        params.removeAll();
        params.append(corridorTestKinds::doubleParam(L"d", 1.0));
        params.append(corridorTestKinds::doubleParam(L"b", 1.0));
    }

    void GetTargets(AcArray<VdRsTarget*>& targets, VdCrCalculatedState&) const override
    {
        targets.append(new VdRsTarget(L"Дальность", L"Дальность кювета", VdRsTarget::kTargetOffset, L"Reach"));
    }

    bool calculate(VdCrCalculatedState& state) override
    {
        using corridorCodes::codes;
        const double d = corridorTestKinds::inputDouble(state, L"d", 1.0);
        const double b = corridorTestKinds::inputDouble(state, L"b", 1.0);
        const AcGePoint2d base = state.subassemblyBasePoint();
        AcArray<VdRsCorridorPoint*> points;
        points.append(state.addPoint(base.x, base.y, 0, codes({L"Hinge"})));
        points.append(state.addPoint(base.x + d, base.y - d, 1, codes({L"DitchIn"})));
        points.append(state.addPoint(base.x + d + b, base.y - d, 2, codes({L"DitchOut"})));
        points.append(state.addPoint(base.x + 2.0 * d + b, base.y, 3, codes({L"Daylight"})));
        state.addLink(points[0], points[1], 0, codes({L"Slope"}));
        state.addLink(points[1], points[2], 1, codes({L"Bottom"}));
        state.addLink(points[2], points[3], 2, codes({L"Slope"}));
        state.addShape(points, codes({L"Ditch"}));
        return true;
    }

    bool hasDistanceToSurface() const override { return true; }

    double distanceToSurface(VdCrCalculatedState& state) const override
    {
        ++distanceQueries;
        double reach = 0.0;
        if (state.getTargetOffset(L"Reach", state.subassemblyId(), reach) == 0)
            return 1e20;
        return reach - state.subassemblyBasePoint().x;
    }

    mutable int distanceQueries = 0;
};
