// The host program's demo of the corridor along the road: sample lines every 20 m, drawn light
// grey and thin under the road by a sample-line style of their own, their ground from the demo's
// provider, the road's corridor data with one interval of the demo's
// assembly and its design sections, and a picture of one section view.

#include "vdcrDemo.h"

#include "VdDbAssembly.h"
#include "VdCr.h"
#include "VdCrStyleManager.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbRedSection.h"
#include "VdRsCorridorInterval.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbCrossSection.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSectionView.h"
#include "VdDbSampleLineStyle.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdSc.h"
#include "VdScStyleManager.h"
#include "vdscDemo.h"
#include "vdscFunctions.h"
#include "vdstTreeFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePolyline2d.h"
#include "gs/GsPictureWriter.h"
#include "win/WinFiles.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdcrDemoCorridor
{
const wchar_t* const kGroupName = L"Коридор";
const wchar_t* const kSurfaceName = L"EG";
// The sample-line style of the group's lines: light grey and thin, as a plan sheet shows sample
// lines under the road they cut.
const wchar_t* const kLineStyleName = L"Коридор - светлая";
constexpr Adesk::UInt8 kLineGrey = 176;
constexpr AcDb::LineWeight kLineWeight = AcDb::kLnWt013;
// Sample lines of the corridor: every 20 m from the road's start to its end.
constexpr double kLineStep = 20.0;
// The pictured section view: its line's length along the road.
constexpr double kPicturedStation = 1100.0;
// Drawing units between the lowest thing drawn before and the top of the pictured view, room
// for its title above it.
constexpr double kSheetGap = 400.0;

struct Road
{
    AcDbObjectId alignmentId, sectionsId, designId, groundId, corridorDataId;
    double start = 0.0, end = 0.0;
};

// The assembly the assembly step placed: the first in model space.
AcDbObjectId demoAssembly(AcDbDatabase* db)
{
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            return id;
    }
    return AcDbObjectId::kNull;
}

// The light style of the group's lines, made through the sections module's style manager as a
// command makes a new style: a default sample-line style whose plan line is light grey and thin.
Acad::ErrorStatus lightLineStyle(AcDbDatabase* db, AcDbObjectId& styleId)
{
    const VdScStyleManager* manager = vdscStyleManager();
    if (manager == nullptr)
        return Acad::eNotApplicable;
    styleId = manager->createDefault(VdSc::kStyleLineObject, kLineStyleName, db);
    if (styleId.isNull())
        return Acad::eDuplicateKey;
    AcDbObjectPointer<VdDbSampleLineStyle> style(styleId, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return style.openStatus();
    // Component 0 of the plan list is the line; the other lists draw nothing in a new style.
    VdRsDisplayStyle* line = style->displayStyle2dAt(0);
    AcCmColor grey;
    grey.setRGB(kLineGrey, kLineGrey, kLineGrey);
    line->setColor(grey);
    line->setLineWeight(kLineWeight);
    return Acad::eOk;
}

// The group "Коридор" of the container with a line every 20 m in the light style, the lines' ids
// in station order.
Acad::ErrorStatus addLineGroup(AcDbDatabase* db, const Road& road, std::vector<AcDbObjectId>& lines)
{
    AcDbObjectId styleId;
    if (const Acad::ErrorStatus es = lightLineStyle(db, styleId); es != Acad::eOk)
        return es;
    auto group = std::make_unique<VdDbSampleGroup>();
    group->setDatabaseDefaults(db);
    group->setName(kGroupName);
    group->setSectionsId(road.sectionsId);
    AcDbObjectId groupId;
    if (const Acad::ErrorStatus es = vdcrDemo::append(db, group.get(), groupId); es != Acad::eOk)
        return es;
    group.release()->close();
    {
        AcDbObjectPointer<VdDbSections> container(road.sectionsId, AcDb::kForWrite);
        if (container.openStatus() != Acad::eOk)
            return container.openStatus();
        container->groupAppend(groupId, 1);
    }
    // The road's length is that of a plan the alignments module built: the count is small.
    const int count = static_cast<int>(std::floor((road.end - road.start) / kLineStep + 1e-9)) + 1;
    for (int i = 0; i < count; ++i)
    {
        AcDbObjectId lineId;
        const double station = road.start + i * kLineStep;
        if (const Acad::ErrorStatus es = vdscDemoAddSampleLine(db, road.sectionsId, station, AcDbObjectId::kNull, lineId);
            es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForWrite);
        if (line.openStatus() != Acad::eOk)
            return line.openStatus();
        line->setStyleId(styleId);
        lines.push_back(lineId);
    }
    AcDbObjectPointer<VdDbSampleGroup> placed(groupId, AcDb::kForWrite);
    if (placed.openStatus() != Acad::eOk)
        return placed.openStatus();
    for (const AcDbObjectId& lineId : lines)
        placed->lineAppend(lineId);
    return Acad::eOk;
}

// A ground section "EG" from the surface-section provider on every line of the road that has
// none, cut along the line from its left to its right end as the surface targets cut it.
Acad::ErrorStatus addGroundSections(AcDbDatabase* db, const Road& road)
{
    AcDbObjectIdArray lines;
    AcDbObjectId sourceId;
    {
        AcDbObjectPointer<VdDbSections> container(road.sectionsId, AcDb::kForRead);
        if (container.openStatus() != Acad::eOk)
            return container.openStatus();
        container->lineGetObjectIdArray(lines);
        sourceId = container->sourceAtName(kSurfaceName);
    }
    for (const AcDbObjectId& lineId : lines)
    {
        AcGePoint2dArray ground;
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                continue;
            if (VdDbCrossSection* held = line->section(kSurfaceName, AcDb::kForRead))
            {
                held->close();
                continue;
            }
            AcGePoint2dArray ends;
            ends.append(line->pointLocation(line->leftWidth()));
            ends.append(line->pointLocation(line->rightWidth()));
            AcGePolyline2d course(ends);
            vdcrGetSurfaceSectionPoints(kSurfaceName, &course, std::fabs(line->leftWidth()), ground);
        }
        AcDbObjectId sectionId;
        if (const Acad::ErrorStatus es = vdscDemoAddGroundSection(db, lineId, sourceId, ground, sectionId);
            es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

// The corridor data's one interval over the whole road with the assembly, its ground target on
// the ground profile; the design profile and the assembly's code style set; then its design
// sections at every sample line.
Acad::ErrorStatus layCorridor(const Road& road, const AcDbObjectId& assemblyId)
{
    AcDbObjectId styleSet;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        if (assembly.openStatus() != Acad::eOk)
            return assembly.openStatus();
        styleSet = assembly->corridorStyleSet();
    }
    AcDbObjectPointer<VdDbCorridorData> data(road.corridorDataId, AcDb::kForWrite);
    if (data.openStatus() != Acad::eOk)
        return data.openStatus();
    VdRsCorridorInterval* interval = data->intervalCount() > 0 ? data->intervalAt(0) : data->appendInterval();
    if (interval == nullptr)
        return Acad::eNotApplicable;
    interval->setAssemblyId(assemblyId);
    for (VdRsTarget* target : interval->targets())
        if (target->key() == L"Ground" && !road.groundId.isNull())
            target->addObjectId(road.groundId);
    data->setProfileId(road.designId);
    data->setCorridorStyleSet(styleSet);
    data->updateRedSections();
    return Acad::eOk;
}

// The line at 1100 m along the road (the nearest within a metre), or the null id.
AcDbObjectId picturedLine(const std::vector<AcDbObjectId>& lines)
{
    for (const AcDbObjectId& id : lines)
    {
        AcDbObjectPointer<VdDbSampleLine> line(id, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk && std::fabs(line->station() - kPicturedStation) < 1.0)
            return id;
    }
    return AcDbObjectId::kNull;
}

// The line's first section view; one made and placed below the drawing, its left edge at the
// drawing's, when it has none.
Acad::ErrorStatus viewOf(AcDbDatabase* db, const AcDbObjectId& lineId, AcDbObjectId& viewId)
{
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return line.openStatus();
        AcDbObjectIdArray views;
        line->viewGetObjectIdArray(views);
        if (!views.isEmpty())
        {
            viewId = views[0];
            return Acad::eOk;
        }
    }
    double left = 0.0;
    const double lowest = vdscDemoLowestDrawn(db, left);
    if (const Acad::ErrorStatus es = vdscDemoAddSectionView(db, lineId, AcDbObjectId::kNull, viewId); es != Acad::eOk)
        return es;
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const AcGeBoundBlock2d bound = view->acadBoundFull();
    const AcGeVector3d move(left - bound.minPoint().x, lowest - kSheetGap - bound.maxPoint().y, 0.0);
    view->setPosition(view->position() + move);
    return Acad::eOk;
}

// The demo's link styles draw the design section's links at the heaviest weight of the section
// views, heavier than their grid and the ground lines (0.50 mm), and lighter than the road's
// alignment (0.70 mm): in plan every design section is also drawn across the road.
void heavyLinks(AcDbDatabase* db)
{
    for (const AcDbObjectId& id : vdstTreeNodeEntries(VdCrStyleManager().styleRoot(VdCr::kStyleObjectLink, db)))
    {
        AcDbObjectPointer<VdDbCorridorLinkStyle> style(id, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk && style->display2dView3d() != nullptr)
            style->display2dView3d()->setLineWeight(AcDb::kLnWt060);
    }
}

// The view with the line's cross sections and design section, framed by the view.
Acad::ErrorStatus writePicture(AcDbDatabase* db, const AcDbObjectId& lineId, const AcDbObjectId& viewId,
                               const wchar_t* folder)
{
    heavyLinks(db);
    std::vector<AcDbObjectId> pictured{viewId};
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return line.openStatus();
        AcDbObjectIdArray sections;
        line->sectionGetObjectIdArray(sections);
        pictured.insert(pictured.end(), sections.begin(), sections.end());
        if (!line->redSectionId().isNull())
            pictured.push_back(line->redSectionId());
    }
    vdhost::GsPictureWriter::Options options;
    options.framing = 1;
    vdhost::GsPictureWriter writer(*db, options);
    return writer.write(pictured, vdhost::nativeFileName(std::wstring(folder) + L"/demo-corridor-section.png"));
}
} // namespace vdcrDemoCorridor

Acad::ErrorStatus vdcrAddDemoCorridor(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdcrDemoCorridor;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    Road road;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        road.alignmentId = alignment->objectId();
        road.sectionsId = alignment->sectionsId();
        road.designId = vdscDemoProfileOf(*alignment, 1);
        road.groundId = vdscDemoProfileOf(*alignment, 2);
        road.corridorDataId = alignment->idCorridorData();
        road.start = alignment->plan().startStation();
        road.end = alignment->plan().endStation();
        alignment->close();
    }
    if (road.designId.isNull() || road.sectionsId.isNull())
        return Acad::eNotApplicable;
    if (road.corridorDataId.isNull())
        return Acad::eNullObjectId;
    const AcDbObjectId assemblyId = demoAssembly(db);
    if (assemblyId.isNull())
        return Acad::eKeyNotFound;

    std::vector<AcDbObjectId> lines;
    Acad::ErrorStatus es = addLineGroup(db, road, lines);
    if (es == Acad::eOk)
        es = addGroundSections(db, road);
    if (es == Acad::eOk)
        es = layCorridor(road, assemblyId);
    if (es != Acad::eOk)
        return es;
    const AcDbObjectId lineId = picturedLine(lines);
    if (lineId.isNull())
        return Acad::eKeyNotFound;
    AcDbObjectId viewId;
    es = viewOf(db, lineId, viewId);
    return es == Acad::eOk ? writePicture(db, lineId, viewId, folder) : es;
}
