#include "vdagDemo.h"

#include "VdAgObjectManager.h"
#include "VdAgStyleManager.h"
#include "VdDbAlignment.h"
#include "VdDbAlignmentStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "vdagDemoLabels.h"
#include "vdutProject.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdagDemo
{
// The project the demo opens when none is open.
constexpr GUID kDemoProject = {0x5D1A7E4C, 0x0B3F, 0x4C2A, {0x9E, 0x61, 0x2F, 0x8D, 0x4B, 0x7A, 0x1C, 0x30}};
// A radius of this magnitude is a straight end of a clothoid; its sign keeps the sense of turning.
constexpr double kInfiniteRadius = 1e20;

// Where the plan ends so far: the next element starts here, in this direction.
struct PlanEnd
{
    AcGePoint2d point;
    double direction = 0.0;
};

// Appends the element and moves the end to the element's end; false when the plan refused it
// (the element is deleted then).
bool appendElement(VdRsAlignmentPlan& plan, VdRsEntity* element, PlanEnd& end)
{
    std::unique_ptr<VdRsEntity> owned(element);
    if (plan.append(element) == 0)
        return false;
    owned.release();
    end.point = element->endPoint(0);
    end.direction = element->endDirection(0);
    return true;
}

bool addTangent(VdRsAlignmentPlan& plan, double length, PlanEnd& end)
{
    const AcGePoint2d to = end.point + AcGeVector2d(std::cos(end.direction), std::sin(end.direction)) * length;
    return appendElement(plan, new VdRsEntityTangent(end.point, to), end);
}

// A clothoid from the plan's end; turnsRight gives the sense, entering runs from a straight to
// the radius, otherwise from the radius to a straight.
bool addSpiral(VdRsAlignmentPlan& plan, double length, double radius, bool turnsRight, bool entering,
               PlanEnd& end)
{
    const double sense = turnsRight ? 1.0 : -1.0;
    const double startRadius = sense * (entering ? kInfiniteRadius : radius);
    const double endRadius = entering ? radius : kInfiniteRadius;
    return appendElement(plan, new VdRsEntitySpiral(end.point, startRadius, end.direction, endRadius, length, 0.0),
                         end);
}

// A circular curve of the radius and arc length from the plan's end, tangent to it there.
bool addCurve(VdRsAlignmentPlan& plan, double length, double radius, bool turnsRight, PlanEnd& end)
{
    const double sense = turnsRight ? -1.0 : 1.0; // counter-clockwise is positive
    const AcGeVector2d left(-std::sin(end.direction), std::cos(end.direction));
    const AcGePoint2d centre = end.point + left * (sense * radius);
    // The angle of the radius to the start point, seen from the centre, then after the sweep.
    const double startAngle = end.direction - sense * std::numbers::pi / 2.0;
    const double endAngle = startAngle + sense * length / radius;
    const AcGePoint2d to = centre + AcGeVector2d(std::cos(endAngle), std::sin(endAngle)) * radius;
    return appendElement(plan, new VdRsEntityCurve(end.point, centre, to, turnsRight ? 1 : 0), end);
}

// The plan of the header's road.
bool buildPlan(VdRsAlignmentPlan& plan)
{
    PlanEnd end{AcGePoint2d(0.0, 0.0), 0.0};
    return addTangent(plan, 250.0, end) && addSpiral(plan, 120.0, 600.0, false, true, end) &&
           addCurve(plan, 300.0, 600.0, false, end) && addSpiral(plan, 120.0, 600.0, false, false, end) &&
           addTangent(plan, 350.0, end) && addSpiral(plan, 100.0, 450.0, true, true, end) &&
           addCurve(plan, 220.0, 450.0, true, end) && addSpiral(plan, 100.0, 450.0, true, false, end) &&
           addTangent(plan, 300.0, end);
}
// The alignment style the demo draws with: the drawing's standard alignment style, which the
// style tree gives every drawing. The demo draws each kind of element in a colour of its own
// (tangents red, clothoids magenta, curves blue) at 0.70 mm, the heaviest line of a plan sheet,
// over what is made from the road, and marks the PIs; the rest is the style's default. The null
// id when the drawing has no standard style or it does not open.
AcDbObjectId standardStyle(AcDbDatabase* db)
{
    const AcDbObjectId id = VdAgStyleManager().styleStandard(VdAg::kStyleAlignment, db);
    AcDbObjectPointer<VdDbAlignmentStyle> style(id, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    const struct
    {
        int component;
        Adesk::UInt16 color;
    } colors[] = {{VdDbAlignmentStyle::kTangent, 1}, {VdDbAlignmentStyle::kSpiral, 6}, {VdDbAlignmentStyle::kCurve, 5}};
    for (const auto& c : colors)
    {
        AcCmColor color;
        color.setColorIndex(c.color);
        style->displayStyle2dAt(c.component)->setColor(color);
        style->displayStyle2dAt(c.component)->setLineWeight(AcDb::kLnWt070);
    }
    // The PI marks without the tangents' extensions to them, which would hide the clothoids'
    // first metres.
    style->displayStyle2dAt(VdDbAlignmentStyle::kPI)->setVisible(1);
    style->displayStyle2dAt(VdDbAlignmentStyle::kExtension)->setVisible(0);
    return id;
}
} // namespace vdagDemo

Acad::ErrorStatus vdagAddDemoAlignment(AcDbDatabase* db)
{
    using namespace vdagDemo;
    if (db == nullptr)
        return Acad::eNullObjectPointer;

    int projectOpen = 0;
    GUID project{};
    vdutGetProjectData(projectOpen, project);
    if (projectOpen == 0)
    {
        vdutSetProjectData(1, kDemoProject);
        project = kDemoProject;
    }
    if (VdAgObjectManager().createDatabase(db) == 0 || VdAgStyleManager().createDatabase(db) == 0)
        return Acad::eCreateFailed;

    const AcDbObjectId styleId = standardStyle(db);
    if (styleId.isNull())
        return Acad::eCreateFailed;

    auto alignment = std::make_unique<VdDbAlignment>();
    if (!buildPlan(alignment->plan()))
        return Acad::eInvalidInput;
    alignment->setDatabaseDefaults(db);
    alignment->setStyleId(styleId);
    alignment->setName(L"Road 1");
    alignment->setNumber(1);
    alignment->setHasProject(1);
    alignment->setProjectGUID(project);
    alignment->setStartInternalStation(0.0);
    alignment->setStationOrder(VdSt::kStationIncreasing);
    alignment->setUseEquations(1);
    VdStStationEquation::Value shortStation(800.0, 880.0);
    shortStation.wholeFrom = 8;
    shortStation.wholeTo = 9;
    if (alignment->equations()[VdSt::kDelimiterDigit2].append(shortStation) == 0)
        return Acad::eInvalidInput;
    if (const Acad::ErrorStatus labelled = vdagDemoLabels::label(*alignment, db); labelled != Acad::eOk)
        return labelled;

    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(alignment.get());
    model->close();
    if (es != Acad::eOk)
        return es;
    alignment.release()->close();
    return Acad::eOk;
}
