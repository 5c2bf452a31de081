// The host program's demo of the volumes module: the cut and fill of the road's corridor between
// the ground and the corridor surface of the whole design section (the top links and the side
// slopes, daylight to daylight) at every line of its sample group "Коридор", the volume
// table that a report command writes from the material sections' areas, and a picture of one
// section view with its material regions.

#include "vdvlDemo.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"
#include "VdVl.h"
#include "VdVlObjectManager.h"
#include "vdvlFunctions.h"

#include "VdCr.h"
#include "VdDbCorridorShapeStyle.h"
#include "vdcrDemo.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdRsDisplayStyle.h"
#include "vddbFunctions.h"
#include "vdstNumberText.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbText.h"
#include "ge/AcGePoint3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gs/GsPictureWriter.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdvlDemo
{
const wchar_t* const kGroupName = L"Коридор";
const wchar_t* const kGroundName = L"EG";
const wchar_t* const kComputeName = L"Объёмы коридора";
const wchar_t* const kSetName = L"Земляные работы";
const wchar_t* const kMaterialName = L"Насыпь и выемка";
const wchar_t* const kCriterionName = L"Между землёй и полотном";
const wchar_t* const kTitle = L"Объёмы земляных работ между землёй EG (снизу) и поверхностью коридора с откосами (сверху): "
                              L"насыпь — коридор выше земли, выемка — ниже; площади м², объёмы м³ "
                              L"по средним площадям\n";
const wchar_t* const kHeader = L"Пикет\tПлощадь насыпи\tПлощадь выемки\tОбъём насыпи\tОбъём выемки\t"
                               L"Насыпь нарастающим итогом\tВыемка нарастающим итогом\n";
// The shape style of the material's regions: a light sand fill under a brown outline.
const wchar_t* const kShapeStyleName = L"Объёмы - насыпь и выемка";
constexpr Adesk::UInt8 kBorderColor[3] = {150, 100, 40};
constexpr Adesk::UInt8 kAreaColor[3] = {240, 215, 160};
// The pictured line: its length along the road, within a metre.
constexpr double kPicturedStation = 1100.0;
// The height of the areas' text under the pictured view, as a part of the view's height.
constexpr double kAreaTextParts = 60.0;

struct Road
{
    AcDbObjectId alignmentId, groupId;
};

// One sample line's row: its length along the road, its station text and both areas.
struct Row
{
    double length = 0.0;
    std::wstring station;
    double fill = 0.0, cut = 0.0;
};

std::wstring number(double value)
{
    return static_cast<const wchar_t*>(vdstDoubleToString(value, 2, 0, L'0'));
}

// The road and its group of the name (case ignored), or eKeyNotFound.
Acad::ErrorStatus findRoad(AcDbDatabase* db, Road& road)
{
    AcDbObjectId sectionsId;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        road.alignmentId = alignment->objectId();
        sectionsId = alignment->sectionsId();
        alignment->close();
    }
    AcDbObjectIdArray groups;
    {
        AcDbObjectPointer<VdDbSections> sections(sectionsId, AcDb::kForRead);
        if (sections.openStatus() != Acad::eOk)
            return Acad::eKeyNotFound;
        sections->groupGetObjectIdArray(groups);
    }
    for (const AcDbObjectId& id : groups)
    {
        AcDbObjectPointer<VdDbSampleGroup> group(id, AcDb::kForRead);
        if (group.openStatus() == Acad::eOk && group->name().CompareNoCase(kGroupName) == 0)
        {
            road.groupId = id;
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}

// The regions' shape style, made once in the corridor shape-style folder: its outline brown, its
// area shown as a light sand fill. Null when it cannot be made (the regions then draw in the
// default look).
AcDbObjectId regionStyle(AcDbDatabase* db)
{
    auto* style = new VdDbCorridorShapeStyle;
    AcCmColor border, area;
    border.setRGB(kBorderColor[0], kBorderColor[1], kBorderColor[2]);
    area.setRGB(kAreaColor[0], kAreaColor[1], kAreaColor[2]);
    // Component 0 the outline, 1 the area, in the plan list and the list of other views.
    for (VdRsDisplayStyle* outline : {style->displayStyle2dAt(0), style->displayStyle3dAt(0)})
        outline->setColor(border);
    for (VdRsDisplayStyle* fill : {style->displayStyle2dAt(1), style->displayStyle3dAt(1)})
    {
        fill->setVisible(1);
        fill->setColor(area);
    }
    return vdcrDemoEnterStyle(VdCr::kStyleObjectShape, kShapeStyleName, style, db);
}

// The compute object of the road: one set of one cut-and-fill material between the ground
// (lower bound) and the corridor surface (upper bound).
std::unique_ptr<VdDbVolumeComputeMaterials> makeCompute(const Road& road, const CString& corridorSurface,
                                                        const AcDbObjectId& styleId)
{
    auto compute = std::make_unique<VdDbVolumeComputeMaterials>();
    compute->setName(kComputeName);
    compute->setAlignmentId(road.alignmentId);
    compute->setCalculationMode(VdVl::kAverageEndArea);
    auto set = std::make_unique<VdDbVolumeMaterialSet>();
    set->setName(kSetName);
    VdRsVolumeMaterial* material = set->materialAppend(CString(kMaterialName));
    material->setType(VdVl::kCriteriaCutFill);
    material->setStyleId(styleId);
    VdRsVolumeMaterialCriteria* criterion = material->addCriteria(CString(kCriterionName));
    VdRsVolumeMaterialCriteria::Data ground;
    ground.value = kGroundName;
    ground.dataType = VdRsVolumeMaterialCriteria::kSurface;
    ground.condition = 0;
    criterion->addData(ground);
    VdRsVolumeMaterialCriteria::Data top;
    top.value = corridorSurface;
    top.dataType = VdRsVolumeMaterialCriteria::kSurface;
    top.condition = 1;
    criterion->addData(top);
    compute->addMaterialSet(set.release());
    return compute;
}

// A row per material section of the object, in order along the road.
Acad::ErrorStatus collectRows(const AcDbObjectId& computeId, std::vector<Row>& rows)
{
    AcDbObjectIdArray sections;
    AcDbObjectId alignmentId;
    {
        AcDbObjectPointer<VdDbVolumeComputeMaterials> compute(computeId, AcDb::kForRead);
        if (compute.openStatus() != Acad::eOk)
            return compute.openStatus();
        compute->getMaterialSections(sections);
        alignmentId = compute->alignmentId();
    }
    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    for (const AcDbObjectId& id : sections)
    {
        AcDbObjectPointer<VdDbVolumeMaterialSection> section(id, AcDb::kForRead);
        if (section.openStatus() != Acad::eOk)
            continue;
        AcDbObjectPointer<VdDbSampleLine> line(section->sampleLineId(), AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            continue;
        Row row;
        row.length = line->station();
        row.station = alignment.openStatus() == Acad::eOk
                          ? static_cast<const wchar_t*>(vddbStationToString(row.length, alignment.object(), 0))
                          : number(row.length);
        section->getArea(row.fill, row.cut, 0);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.length < b.length; });
    return rows.empty() ? Acad::eNotApplicable : Acad::eOk;
}

// The table: volumes by the average end areas of consecutive lines over the distance between
// them, running totals, and the totals.
Acad::ErrorStatus writeTable(const std::vector<Row>& rows, const wchar_t* folder)
{
    std::wstring text = std::wstring(kTitle) + kHeader;
    double totalFill = 0.0, totalCut = 0.0;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        double fill = 0.0, cut = 0.0;
        if (i > 0)
        {
            const double length = rows[i].length - rows[i - 1].length;
            fill = VdDbVolumeComputeMaterials::calculateVolume(rows[i - 1].fill, rows[i].fill, length,
                                                               VdVl::kAverageEndArea);
            cut = VdDbVolumeComputeMaterials::calculateVolume(rows[i - 1].cut, rows[i].cut, length,
                                                              VdVl::kAverageEndArea);
        }
        totalFill += fill;
        totalCut += cut;
        text += rows[i].station + L"\t" + number(rows[i].fill) + L"\t" + number(rows[i].cut) + L"\t" + number(fill) +
                L"\t" + number(cut) + L"\t" + number(totalFill) + L"\t" + number(totalCut) + L"\n";
    }
    text += L"Итого\t" + number(totalFill) + L"\t" + number(totalCut) + L"\n";
    const std::string file = vdhost::nativeFileName(std::wstring(folder) + L"/demo-volumes.txt");
    return vdhost::replaceFileContents(file, vdhost::wideToUtf8(text)) == 0 ? Acad::eOk : Acad::eFileAccessErr;
}

// The fill and cut areas of the line written under its view, a text of model space; its id.
Acad::ErrorStatus addAreasText(AcDbDatabase* db, AcDbEntity* view, const Row& row, AcDbObjectId& textId)
{
    // What the view draws (its bands and titles included), as its picture frames it.
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    context.draw(view);
    AcGePoint3d low, high;
    if (!list.extents(low, high))
        return Acad::eNotApplicable;
    // A part of the view's height, its top half its height below the view.
    const double height = std::max(high.y - low.y, 1e-6) / kAreaTextParts;
    const std::wstring areas =
        L"Площадь насыпи " + number(row.fill) + L" м², площадь выемки " + number(row.cut) + L" м²";
    auto text = std::make_unique<AcDbText>(AcGePoint3d(low.x, low.y - 1.5 * height, 0.0), areas.c_str(),
                                           db->textstyle(), height);
    text->setDatabaseDefaults(db);
    text->setHeight(height);
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(textId, text.get());
    model->close();
    if (es == Acad::eOk)
        text.release()->close();
    return es;
}

// The first section view of the group's line at 1100 m, framing its line's sections (cross,
// design and material sections), which draw into it, and the line's fill and cut areas
// written under the view.
Acad::ErrorStatus writePicture(AcDbDatabase* db, const Road& road, const std::vector<Row>& rows,
                               const wchar_t* folder)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [](const Row& r)
                                  { return std::fabs(r.length - kPicturedStation) < 1.0; });
    if (row == rows.end())
        return Acad::eNotApplicable;
    AcDbObjectIdArray lines;
    {
        AcDbObjectPointer<VdDbSampleGroup> group(road.groupId, AcDb::kForRead);
        if (group.openStatus() != Acad::eOk)
            return group.openStatus();
        group->lineGetObjectIdArray(lines);
    }
    for (const AcDbObjectId& lineId : lines)
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk || std::fabs(line->station() - kPicturedStation) >= 1.0)
            continue;
        AcDbObjectIdArray views, sections;
        line->viewGetObjectIdArray(views);
        if (views.isEmpty())
            return Acad::eNotApplicable;
        std::vector<AcDbObjectId> pictured{views[0]};
        line->sectionGetObjectIdArray(sections);
        pictured.insert(pictured.end(), sections.begin(), sections.end());
        if (!line->redSectionId().isNull())
            pictured.push_back(line->redSectionId());
        for (int i = 0; i < line->volumeMaterialSectionCount(); ++i)
            pictured.push_back(line->volumeMaterialSectionId(i));
        line.close();
        AcDbObjectId textId;
        {
            AcDbObjectPointer<AcDbEntity> view(views[0], AcDb::kForRead);
            if (view.openStatus() != Acad::eOk)
                return view.openStatus();
            if (const Acad::ErrorStatus es = addAreasText(db, view.object(), *row, textId); es != Acad::eOk)
                return es;
        }
        pictured.push_back(textId);
        vdhost::GsPictureWriter::Options options;
        options.framing = 1;
        vdhost::GsPictureWriter writer(*db, options);
        return writer.write(pictured, vdhost::nativeFileName(std::wstring(folder) + L"/demo-volumes.png"));
    }
    return Acad::eNotApplicable;
}
} // namespace vdvlDemo

Acad::ErrorStatus vdvlAddDemoVolumes(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdvlDemo;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    Road road;
    if (const Acad::ErrorStatus es = findRoad(db, road); es != Acad::eOk)
        return es;
    const CString corridorSurface = vdcrDemoEarthworkSurfaceName(db);
    const VdVlObjectManager* manager = vdvlObjectManager();
    if (corridorSurface.IsEmpty() || manager == nullptr)
        return Acad::eNotApplicable;
    std::unique_ptr<VdDbVolumeComputeMaterials> compute = makeCompute(road, corridorSurface, regionStyle(db));
    const AcDbObjectId computeId = manager->vddbAppendComputeMaterial(compute.get(), road.groupId, db);
    if (computeId.isNull())
        return Acad::eNotApplicable;
    compute.release(); // the drawing's now
    std::vector<Row> rows;
    Acad::ErrorStatus es = collectRows(computeId, rows);
    if (es == Acad::eOk)
        es = writeTable(rows, folder);
    return es == Acad::eOk ? writePicture(db, road, rows, folder) : es;
}
