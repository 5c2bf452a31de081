// The styles module's plan of an alignment and its elements read from a drawing stream. The
// first byte picks the reader: 0 the plan (elements of every kind by their type codes), 1 to 5
// one element alone (tangent, curve, spiral, break, switch). The rest is the stream.
//
// Whatever reads without error must write out and read back into a new one to the same bytes,
// and answer the queries a drawing asks of a plan (stations, points, directions, the polyline of
// its elements, its geometry points). A plan that fails to read must keep what it had.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "db/DwgMemoryFiler.h"
#include "ge/AcGePolyline2d.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
[[noreturn]] void planFuzzFault(const char* what)
{
    std::fprintf(stderr, "VdRsAlignmentPlanFuzz: %s\n", what);
    std::abort();
}

template <class Record> std::vector<std::uint8_t> planFuzzBytes(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    if (record.dwgOutFields(&filer) != Acad::eOk)
        planFuzzFault("a record could not write its fields");
    return filer.bytes();
}

// A new element of the kind 1 to 5 of the first byte.
VdRsEntity* planFuzzElement(int kind)
{
    switch (kind)
    {
    case 1:
        return new VdRsEntityTangent(static_cast<AcDbObject*>(nullptr));
    case 2:
        return new VdRsEntityCurve(static_cast<AcDbObject*>(nullptr));
    case 3:
        return new VdRsEntitySpiral(static_cast<AcDbObject*>(nullptr));
    case 4:
        return new VdRsEntityBreak(static_cast<AcDbObject*>(nullptr));
    default:
        return new VdRsEntitySwitch(static_cast<AcDbObject*>(nullptr));
    }
}

// What a drawing asks of an element read from a stream.
void planFuzzUseElement(const VdRsEntity& element)
{
    for (int full = 0; full < 2; ++full)
    {
        element.startPoint(full);
        element.endPoint(full);
        element.startStation(full);
        element.endStation(full);
        element.startDirection(full);
        element.endDirection(full);
        element.length(full);
    }
    element.startDegree();
    element.endDegree();
    const AcGePoint2d middle = element.pointAtParam(0.5);
    element.directionAtParam(0.5);
    element.paramAtPoint(middle);
    element.stationOffset(middle);
    element.pointLocation(element.length(0) / 3.0, 1.5);
    element.direction(element.length(0) / 3.0);
    element.degree(element.length(0) / 3.0);
    std::unique_ptr<VdRsEntity> copy(element.clone());
    if (copy == nullptr || copy->type() != element.type())
        planFuzzFault("an element's clone is of another kind");
}

// What a drawing asks of a plan read from a stream.
void planFuzzUsePlan(const VdRsAlignmentPlan& plan)
{
    for (int i = 0; i < plan.count(); ++i)
    {
        if (plan.at(i) == nullptr)
            planFuzzFault("a plan holds a null element");
        planFuzzUseElement(*plan.at(i));
    }
    const double start = plan.startStation();
    const double end = plan.endStation();
    plan.length();
    plan.isValid();
    plan.startPoint();
    plan.endPoint();
    plan.startDirection();
    plan.endDirection();
    const double middle = start + (end - start) / 2.0;
    plan.isStationValid(middle);
    double fraction = 0.0;
    plan.findEntity(middle, &fraction);
    const AcGePoint2d point = plan.pointLocation(middle, 2.0);
    plan.findEntity(point, &fraction);
    plan.stationOffset(point);
    plan.direction(middle);
    plan.degree(middle);
    plan.stationAtParam(plan.paramAtStation(middle));
    // Point counts fixed by the query, never by the stored lengths.
    AcGePolyline2d polyline;
    plan.getPolyline(polyline, -1e20, -1e20, VdSt::kFixingEndPoints, 0.0, 0, VdSt::kFixingCount, 0.0, 5,
                     VdSt::kFixingCount, 0.0, 5);
    AcGePoint2dArray faults;
    plan.isTangentValid(faults);
    plan.isDegreeValid(0.1, faults);
    AcGeDoubleArray stations;
    AcGeDoubleArray angles;
    AcGeIntArray types;
    plan.getHorizontalGeometryPoints(stations, &angles, &types, 0);
    VdRsAlignmentPlan copy(plan);
    if (planFuzzBytes(copy) != planFuzzBytes(plan))
        planFuzzFault("a plan's copy files otherwise than the plan");
}

void planFuzzPlan(const std::uint8_t* data, size_t size)
{
    // Read over a plan of one tangent: a failed read must leave it so.
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0));
    const std::vector<std::uint8_t> before = planFuzzBytes(plan);
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(data, size);
    const Acad::ErrorStatus es = plan.dwgInFields(&filer);
    const std::vector<std::uint8_t> first = planFuzzBytes(plan);
    if (es != Acad::eOk)
    {
        if (first != before)
            planFuzzFault("a plan that failed to read changed");
        return;
    }
    planFuzzUsePlan(plan);
    VdRsAlignmentPlan again;
    vdhost::DwgMemoryFiler in;
    in.setBytes(first);
    if (again.dwgInFields(&in) != Acad::eOk || !in.atEnd())
        planFuzzFault("a plan's own fields did not read back");
    if (planFuzzBytes(again) != first)
        planFuzzFault("a plan changed through a round trip");
}

void planFuzzElementAlone(int kind, const std::uint8_t* data, size_t size)
{
    std::unique_ptr<VdRsEntity> element(planFuzzElement(kind));
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(data, size);
    const Acad::ErrorStatus es = element->dwgInFields(&filer);
    const std::vector<std::uint8_t> first = planFuzzBytes(*element);
    if (es != Acad::eOk)
        return;
    planFuzzUseElement(*element);
    std::unique_ptr<VdRsEntity> again(planFuzzElement(kind));
    vdhost::DwgMemoryFiler in;
    in.setBytes(first);
    if (again->dwgInFields(&in) != Acad::eOk || !in.atEnd())
        planFuzzFault("an element's own fields did not read back");
    if (planFuzzBytes(*again) != first)
        planFuzzFault("an element changed through a round trip");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int kind = data[0] % 6;
    if (kind == 0)
        planFuzzPlan(data + 1, size - 1);
    else
        planFuzzElementAlone(kind, data + 1, size - 1);
    return 0;
}
