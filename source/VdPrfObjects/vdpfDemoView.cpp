#include "vdpfDemoView.h"
#include "vdpfDemoBandHG.h"
#include "vdpfDemoBandProfile.h"
#include "vdpfDemoBandVG.h"
#include "vdpfDemoViolationBand.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewStyle.h"
#include "VdDbTreeNode.h"
#include "VdPfStyleManager.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfileOverride.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"

#include "db/AcCmColor.h"

#include <cmath>
#include <memory>
#include <utility>

namespace vdpfDemoView
{
constexpr double kGroundStep = 20.0;
// Drawing units per metre of station and of elevation.
constexpr double kScaleHorizontal = 1.0;
constexpr double kScaleVertical = 10.0;
// The gap between the plan and the top of the view's frame.
constexpr double kGap = 150.0;

// The ground under the road: a rolling line a few metres about the design grade line.
double groundElevation(double station)
{
    return 151.0 + 4.0 * std::sin(station / 190.0) + 1.5 * std::sin(station / 47.0 + 1.0) + station * 0.002;
}

Acad::ErrorStatus append(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId& id)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(id, entity);
    model->close();
    return es;
}

// A profile style of the drawing named `name` (a new default one, kept in the profile styles'
// folder; an earlier one of that name is taken as it is) whose lines (tangents, curves,
// parabolas and the solid line) are drawn in the colour red, green, blue; the null id when it
// cannot be made.
AcDbObjectId addColouredProfileStyle(AcDbDatabase* db, const CString& name, Adesk::UInt8 red, Adesk::UInt8 green,
                                     Adesk::UInt8 blue)
{
    const VdPfStyleManager manager;
    AcDbObjectId id;
    {
        AcDbObjectPointer<VdDbTreeNode> folder(manager.styleRoot(VdPf::kStyleProfile, db), AcDb::kForRead);
        if (folder.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        if (folder->isKeyExist(name))
            return folder->at(name);
    }
    id = manager.createDefault(VdPf::kStyleProfile, name, db);
    AcDbObjectPointer<VdDbProfileStyle> style(id, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    AcCmColor colour;
    colour.setRGB(red, green, blue);
    for (VdRsDisplayStyle* line : {style->display2dTangent(), style->display2dCurve(), style->display2dParabola(),
                                   style->display2dSolidLine(), style->display3dTangent(), style->display3dCurve(),
                                   style->display3dParabola(), style->display3dSolidLine()})
        if (line != nullptr)
            line->setColor(colour);
    return id;
}

// The view's grid on: the major grid lines of its left and bottom axes, in a light grey.
void showGrid(const AcDbObjectId& viewStyle)
{
    AcDbObjectPointer<VdDbProfileViewStyle> style(viewStyle, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    AcCmColor grey;
    grey.setRGB(190, 190, 190);
    for (VdRsDisplayStyle* grid : {style->displayLeftAxeMajorGrid(), style->displayBottomAxeMajorGrid()})
        if (grid != nullptr)
        {
            grid->setVisible(1);
            grid->setColor(grey);
        }
}

// The alignment's profile numbered 1, or the null id.
AcDbObjectId designProfile(const VdDbAlignment& alignment)
{
    AcDbObjectIdArray ids;
    alignment.profileGetObjectIdArray(ids);
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        if (profile.openStatus() == Acad::eOk && profile->profileNumber() == 1)
            return id;
    }
    return AcDbObjectId::kNull;
}
} // namespace vdpfDemoView

Acad::ErrorStatus vdpfAddDemoProfileView(AcDbDatabase* db)
{
    using namespace vdpfDemoView;
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObjectPointer<VdDbAlignment> alignment;
    {
        VdDbAlignment* found = VdAgObjectManager().alignment(1, AcDb::kForWrite, db);
        if (found == nullptr)
            return Acad::eKeyNotFound;
        alignment.acquire(found);
    }
    const AcDbObjectId designId = designProfile(*alignment.object());
    if (designId.isNull())
        return Acad::eKeyNotFound;
    const VdRsAlignmentPlan& plan = alignment->plan();
    AcDbExtents planBox;
    if (const Acad::ErrorStatus es = alignment->getGeomExtents(planBox); es != Acad::eOk)
        return es;
    const VdPfStyleManager manager;
    const bool styled = !manager.profileRoot(db).isNull();

    // The ground: a PVI every 20 m over the whole plan, the last at its end.
    auto ground = std::make_unique<VdDbProfile>();
    for (double station = plan.startStation(); station < plan.endStation(); station += kGroundStep)
        ground->pviAppend(station, groundElevation(station));
    ground->pviAppend(plan.endStation(), groundElevation(plan.endStation()));
    if (ground->calculate() == 0)
        return Acad::eInvalidInput;
    ground->setDatabaseDefaults(db);
    // Design red, ground brown: each profile draws with its own style's colour, also in the
    // view (its record there names the style).
    AcDbObjectId groundStyle, designStyle;
    if (styled)
    {
        groundStyle = addColouredProfileStyle(db, L"Земля", 150, 90, 30);
        designStyle = addColouredProfileStyle(db, L"Проектный профиль", 220, 0, 0);
        ground->setStyleId(groundStyle.isNull() ? manager.styleStandard(VdPf::kStyleProfile, db) : groundStyle);
        if (!designStyle.isNull())
        {
            AcDbObjectPointer<VdDbProfile> design(designId, AcDb::kForWrite);
            if (design.openStatus() == Acad::eOk)
                design->setStyleId(designStyle);
        }
    }
    ground->setName(L"Road 1 ground");
    ground->setNumber(2);
    ground->setProfileNumber(2);
    ground->setHasProject(alignment->hasProject());
    ground->setProjectGUID(alignment->projectGUID());
    ground->setAlignmentId(alignment->objectId());
    AcDbObjectId groundId;
    if (const Acad::ErrorStatus es = append(db, ground.get(), groundId); es != Acad::eOk)
        return es;
    ground.release()->close();
    alignment->profileAppend(groundId);

    // The view: the plan's stations, the profiles' elevations, its top left corner below the
    // plan's left end.
    auto view = std::make_unique<VdDbProfileView>();
    view->setDatabaseDefaults(db);
    if (styled)
    {
        view->setStyleId(manager.styleStandard(VdPf::kStyleView, db));
        showGrid(view->styleId());
    }
    view->setName(L"Road 1 profile");
    view->setHasProject(alignment->hasProject());
    view->setProjectGUID(alignment->projectGUID());
    view->setAlignmentId(alignment->objectId());
    view->setScale(kScaleHorizontal, kScaleVertical, 1.0);
    view->setStationDynamic(1);
    view->setElevationDynamic(1);
    AcDbObjectId viewId;
    if (const Acad::ErrorStatus es = append(db, view.get(), viewId); es != Acad::eOk)
        return es;
    VdDbProfileView* placed = view.release();
    const int designListed = placed->profileAppend(designId);
    const int groundListed = placed->profileAppend(groundId);
    for (const auto& [profileId, styleId] : {std::pair(designId, designStyle), std::pair(groundId, groundStyle)})
    {
        AcDbObjectPointer<VdDbProfile> profile(profileId, AcDb::kForWrite);
        if (profile.openStatus() != Acad::eOk || styleId.isNull())
            continue;
        for (int c = 0; c < profile->viewCount(); ++c)
            if (VdRsProfileOverride* record = profile->overrideAt(c))
            {
                // The view draws the profile with its own style.
                record->setOverrideStyle(0);
                record->setStyleId(styleId);
            }
    }
    vdpfDemoBandProfile(*placed, designId, groundId, db);
    placed->updateStationDynamic();
    placed->updateElevationDynamic();
    const double height = (placed->endElevation() - placed->startElevation()) * kScaleVertical;
    placed->setPosition(AcGePoint3d(planBox.minPoint().x, planBox.minPoint().y - kGap - height, 0.0));
    const Acad::ErrorStatus bandVG = vdpfDemoAddBandVG(*placed, designId, db);
    vdpfDemoAddBandHG(placed, alignment->objectId(), db);
    vdpfAddDemoViolationBand(*placed, designId, db);
    placed->close();
    alignment->viewAppend(viewId);
    if (bandVG != Acad::eOk)
        return bandVG;
    return designListed == 1 && groundListed == 1 ? Acad::eOk : Acad::eNotApplicable;
}
