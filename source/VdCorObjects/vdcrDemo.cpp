// The host program's demo of the corridors module: kinds, an assembly beside the road and its
// design sections along the road, listed and pictured.

#include "vdcrDemo.h"

#include "VdCr.h"
#include "VdCrDemoDaylight.h"
#include "VdCrDemoPavement.h"
#include "VdCrDemoSheet.h"
#include "VdCrStyleManager.h"
#include "VdCrUtilities.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdRsAlignmentPlan.h"
#include "vdobFunctions.h"
#include "vdscDemo.h"
#include "vddbFunctions.h"
#include "vdstNumberText.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePolyline2d.h"
#include "gs/GsPictureWriter.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdcrDemo
{
// Where the assembly stands: left of the road where its first tangent ends, past the graded
// pad and the storm sewer and short of the first curve's labels (right of the road the
// sample lines' and boreholes' labels stand close together).
constexpr double kAssemblyStation = 280.0;
constexpr double kAssemblyOffset = -65.0;
// Its name 1.25 high on paper, 0.5 above its picture (sizes on paper: times the drawing's
// output scale).
constexpr double kPlanLabelHeight = 1.25;
constexpr double kTitleGap = 0.5;
// Sections listed every 100 m along the road, and heights drawn five times their size.
constexpr double kListStep = 100.0;
constexpr double kExaggeration = 5.0;
// Ground drawn this far beyond the section's outermost points.
constexpr double kGroundOverhang = 5.0;
// The ground under a section is cut along a line this far either side of the road, as the
// corridor's sample lines reach.
constexpr double kGroundHalfWidth = 40.0;
// Points of one section closer than this (metres) stand at one place and are listed once.
constexpr double kSamePlace = 1e-9;
// An elevation this large is none.
constexpr double kUndefined = 1e20;

// The pictured stations (lengths along the plan) and what the road does there: the road of
// the alignments module's demo runs tangent to 250, clothoid to 370, the left curve (R 600) to
// 670, clothoid to 790, tangent to 1140, clothoid to 1240, the right curve (R 450) to 1460.
struct Pictured
{
    double station;
    const wchar_t* what;
};
const Pictured kPictured[] = {{150.0, L"прямая, нормальный профиль"},
                              {310.0, L"переходная кривая, отгон виража"},
                              {520.0, L"кривая R 600 влево, полный вираж"},
                              {965.0, L"прямая, нормальный профиль"},
                              {1190.0, L"переходная кривая, отгон виража"},
                              {1350.0, L"кривая R 450 вправо, полный вираж"}};

const wchar_t* const kAssemblyName = L"Демо-сборка";

std::wstring number(double value, int precision)
{
    return static_cast<const wchar_t*>(vdstDoubleToString(value, precision, 0, L'0'));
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

// The extents of what model space holds (false when nothing has extents).
bool modelExtents(AcDbDatabase* db, AcDbExtents& extents)
{
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return false;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    bool any = false;
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents box;
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(box) != Acad::eOk)
            continue;
        extents.addExt(box);
        any = true;
    }
    return any;
}

// A subassembly of the kind on its side, a member of the assembly and calculated there.
Acad::ErrorStatus addSubassembly(AcDbDatabase* db, const AcDbObjectId& assemblyId, const wchar_t* kind,
                                 const wchar_t* name, const AcDbObjectId& base, int right, AcDbObjectId& id)
{
    auto made = std::make_unique<VdDbSubassembly>();
    made->setDatabaseDefaults(db);
    made->setSubassemblyBaseClassName(kind);
    made->setIdAssembly(assemblyId);
    VdDbSubassembly::BasePointLink link;
    link.baseSubassemblyId = base;
    // The outer edge (point 100) of the subassembly it continues.
    link.pointNumber = base.isNull() ? 0 : 100;
    made->setBasePointLink(link);
    made->setName(name);
    VdRsParamValue side;
    side.setKey(L"side");
    side.setValueBoolean(right);
    made->appliedSubassembly()->addParamChanged(&side, 1);
    if (const Acad::ErrorStatus es = append(db, made.get(), id); es != Acad::eOk)
        return es;
    made.release()->close();
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        if (assembly.openStatus() != Acad::eOk)
            return assembly.openStatus();
        if (assembly->addSubassemblyId(id) == 0)
            return Acad::eInvalidInput;
    }
    AcDbObjectPointer<VdDbSubassembly> placed(id, AcDb::kForWrite);
    if (placed.openStatus() != Acad::eOk)
        return placed.openStatus();
    placed->calculate();
    return Acad::eOk;
}

// The assembly with the standard styles at its place beside the road (kept inside the
// drawing's extents), with both sides: lane, shoulder, side slope.
Acad::ErrorStatus addAssembly(AcDbDatabase* db, const VdDbAlignment& alignment, AcDbObjectId& assemblyId)
{
    const VdCrStyleManager styles;
    AcGePoint2d at = alignment.plan().pointLocation(kAssemblyStation, kAssemblyOffset);
    AcDbExtents extents;
    if (modelExtents(db, extents))
    {
        at.x = std::clamp(at.x, extents.minPoint().x, extents.maxPoint().x);
        at.y = std::clamp(at.y, extents.minPoint().y, extents.maxPoint().y);
    }
    auto assembly = std::make_unique<VdDbAssembly>();
    assembly->setDatabaseDefaults(db);
    assembly->setPosition(at);
    assembly->setNameWithoutCheck(kAssemblyName);
    const AcDbObjectId styleId = styles.styleStandard(VdCr::kStyleAssembly, db);
    assembly->setStyleId(styleId);
    {
        // Its name sized through the drawing's output scale as every plan label of the demo:
        // 1.25 high on paper (7.5 m at the demo's 6, half the road's station labels), centred
        // over its picture (the style's title stands on the top of the assembly's drawing).
        AcDbObjectPointer<VdDbCorridorAssemblyStyle> style(styleId, AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
        {
            const double scale = vdobGetOutputScale(db);
            style->setTitleTextHeight(kPlanLabelHeight * scale);
            style->setTitleOffsetY(kTitleGap * scale);
        }
    }
    assembly->setCorridorStyleSet(styles.styleStandard(VdCr::kStyleSet, db));
    if (const Acad::ErrorStatus es = append(db, assembly.get(), assemblyId); es != Acad::eOk)
        return es;
    assembly.release()->close();
    const wchar_t* const lane = VdCrDemoPavement::registryName(VdCrDemoPavement::kLane);
    const wchar_t* const shoulder = VdCrDemoPavement::registryName(VdCrDemoPavement::kShoulder);
    struct Side
    {
        int right;
        const wchar_t *lane, *shoulder, *slope;
    };
    for (const Side& side : {Side{1, L"Полоса справа", L"Обочина справа", L"Откос справа"},
                             Side{0, L"Полоса слева", L"Обочина слева", L"Откос слева"}})
    {
        AcDbObjectId laneId, shoulderId, slopeId;
        Acad::ErrorStatus es = addSubassembly(db, assemblyId, lane, side.lane, AcDbObjectId::kNull, side.right, laneId);
        if (es == Acad::eOk)
            es = addSubassembly(db, assemblyId, shoulder, side.shoulder, laneId, side.right, shoulderId);
        if (es == Acad::eOk)
            es = addSubassembly(db, assemblyId, VdCrDemoDaylight::registryName(), side.slope, shoulderId, side.right,
                                slopeId);
        if (es != Acad::eOk)
            return es;
    }
    return Acad::eOk;
}

// The terrain's height (above the design elevation) at the road's axis: interpolated between
// the points either side of offset 0; -1e20 when the line does not reach across it or a point
// beside it has no height.
double heightAtAxis(const std::vector<AcGePoint2d>& terrain)
{
    for (std::size_t i = 0; i + 1 < terrain.size(); ++i)
    {
        const AcGePoint2d& a = terrain[i];
        const AcGePoint2d& b = terrain[i + 1];
        if (!(a.x <= 0.0 && b.x >= 0.0))
            continue;
        if (std::fabs(a.y) >= kUndefined || std::fabs(b.y) >= kUndefined)
            return -kUndefined;
        return b.x == a.x ? a.y : a.y + (b.y - a.y) * (0.0 - a.x) / (b.x - a.x);
    }
    return -kUndefined;
}

// The section's ground: the terrain line of a calculated surface target (the ground height
// is the terrain's at the axis), else the level of the ground target across the section and a
// little beyond. Empty without either. The ground height, above the design elevation, is
// -1e20 when neither gives one.
std::vector<AcGePoint2d> groundOf(const VdDbRedSection& section, double& groundHeight)
{
    groundHeight = -kUndefined;
    AcArray<VdRsTarget*> targets;
    section.getTargets(targets);
    std::vector<AcGePoint2d> ground;
    for (const VdRsTarget* target : targets)
    {
        AcGePolyline2d terrain;
        if (target->type() == VdRsTarget::kTargetSurface && target->getSurfacePoly(terrain) != 0)
        {
            for (int i = 0; i < terrain.numFitPoints(); ++i)
                ground.push_back(terrain.fitPointAt(i));
            groundHeight = heightAtAxis(ground);
            return ground;
        }
    }
    AcGePoint2d low, high;
    if (section.getMinMax2DPoints(low, high) == 0)
        return ground;
    for (const VdRsTarget* target : targets)
        if (double height = 0.0; target->key() == L"Ground" && target->getElevation(height) != 0)
        {
            groundHeight = height;
            ground.emplace_back(low.x - kGroundOverhang, groundHeight);
            ground.emplace_back(high.x + kGroundOverhang, groundHeight);
            break;
        }
    return ground;
}

// One design section of the assembly at the station, in memory, as the corridor computes one:
// its ground target on the ground profile, its surface target "EG" cut from the terrain along
// a line 40 m either side of the road (through the surface-section provider, when one is
// installed), so that its side slopes meet the terrain.
std::unique_ptr<VdDbRedSection> sectionAt(AcDbDatabase* db, const AcDbObjectId& assemblyId,
                                          VdDbAlignment* alignment, const AcDbObjectId& designId,
                                          const AcDbObjectId& groundId, double station)
{
    auto section = std::make_unique<VdDbRedSection>();
    section->setDatabaseDefaults(db);
    section->setAssemblyId(assemblyId, 1);
    section->setProfileId(designId);
    AcArray<VdRsTarget*> targets;
    section->getTargets(targets);
    for (VdRsTarget* target : targets)
        if (target->key() == L"Ground" && !groundId.isNull())
            target->addObjectId(groundId);
    {
        AcDbObjectPointer<VdDbProfile> design(designId, AcDb::kForRead);
        if (design.openStatus() == Acad::eOk)
            VdCrUtilities::calculateRedSectionTargets(section.get(), alignment, design.object(), station,
                                                      -kGroundHalfWidth, kGroundHalfWidth);
    }
    section->calculateAsImaginaryRS(alignment->objectId(), station);
    return section;
}

// The section's points from left to right, those at one place (a lane's and a shoulder's
// common edge, the two lanes' crown) as one, with the codes of all of them, each code once.
struct ListedPoint
{
    double offset = 0.0, elevation = 0.0;
    std::vector<std::wstring> codes;
};
std::vector<ListedPoint> listedPoints(const VdDbRedSection& section)
{
    AcArray<VdRsCorridorPoint*> points;
    section.appliedAssembly().getPoints(points);
    std::vector<const VdRsCorridorPoint*> ordered(points.begin(), points.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const VdRsCorridorPoint* a, const VdRsCorridorPoint* b) {
        return a->offset() < b->offset();
    });
    std::vector<ListedPoint> listed;
    for (const VdRsCorridorPoint* point : ordered)
    {
        ListedPoint* at = nullptr;
        for (ListedPoint& candidate : listed)
            if (std::fabs(candidate.offset - point->offset()) <= kSamePlace &&
                std::fabs(candidate.elevation - point->elevation()) <= kSamePlace)
                at = &candidate;
        if (at == nullptr)
        {
            listed.push_back(ListedPoint{point->offset(), point->elevation(), {}});
            at = &listed.back();
        }
        for (int i = 0; i < point->codesCount(); ++i)
        {
            const std::wstring code = static_cast<const wchar_t*>(point->codeAt(i));
            if (std::find(at->codes.begin(), at->codes.end(), code) == at->codes.end())
                at->codes.push_back(code);
        }
    }
    return listed;
}

// The list's lines of one section: station, length, design and ground elevation, then every
// point (codes, offset, elevation) from left to right.
std::wstring listed(const VdDbRedSection& section, double station, VdDbAlignment* alignment)
{
    const double design = section.originPoint().z;
    double groundHeight = 0.0;
    const std::vector<AcGePoint2d> ground = groundOf(section, groundHeight);
    const bool hasGround = !ground.empty() && std::fabs(groundHeight) < kUndefined;
    std::wstring text = L"ПК " + std::wstring(static_cast<const wchar_t*>(vddbStationToString(station, alignment, 0))) +
                        L"\t" + number(station, 3) + L"\t" + number(design, 3) + L"\t" +
                        (hasGround ? number(design + groundHeight, 3) : std::wstring(L"-")) + L"\n";
    for (const ListedPoint& point : listedPoints(section))
    {
        std::wstring codes;
        for (const std::wstring& code : point.codes)
            codes += (codes.empty() ? L"" : L", ") + code;
        text += L"  " + codes + L"\t" + number(point.offset, 3) + L"\t" + number(design + point.elevation, 3) + L"\n";
    }
    return text;
}

Acad::ErrorStatus writeText(const wchar_t* folder, const wchar_t* name, const std::wstring& text)
{
    const std::string file = vdhost::nativeFileName(std::wstring(folder) + L"/" + name);
    return vdhost::replaceFileContents(file, vdhost::wideToUtf8(text)) == 0 ? Acad::eOk : Acad::eFileAccessErr;
}
} // namespace vdcrDemo

Acad::ErrorStatus vdcrAddDemoAssembly(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdcrDemo;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    // The kinds, as an outside kind library registers them.
    vdcrRegisterSubassemblyBaseClass(new VdCrDemoPavement(VdCrDemoPavement::kLane));
    vdcrRegisterSubassemblyBaseClass(new VdCrDemoPavement(VdCrDemoPavement::kShoulder));
    vdcrRegisterSubassemblyBaseClass(new VdCrDemoDaylight);
    // The corridor style branch (the drawing load makes it; made here when it was not).
    VdCrStyleManager().createDatabase(db);

    AcDbObjectId alignmentId, designId, groundId, assemblyId;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        alignmentId = alignment->objectId();
        designId = vdscDemoProfileOf(*alignment, 1);
        groundId = vdscDemoProfileOf(*alignment, 2);
        const Acad::ErrorStatus es = designId.isNull() ? Acad::eNotApplicable : addAssembly(db, *alignment, assemblyId);
        alignment->close();
        if (es != Acad::eOk)
            return es;
    }

    AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
    if (alignment.openStatus() != Acad::eOk)
        return alignment.openStatus();
    const double end = alignment->plan().endStation();
    std::vector<double> stations;
    for (double station = alignment->plan().startStation(); station < end; station += kListStep)
        stations.push_back(station);
    // The list ends with the road's end.
    stations.push_back(end);
    for (const Pictured& pictured : kPictured)
        if (pictured.station <= end)
            stations.push_back(pictured.station);
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());

    std::wstring list = L"Сборка \"" + std::wstring(kAssemblyName) + L"\" вдоль трассы \"" +
                        std::wstring(static_cast<const wchar_t*>(alignment->name())) + L"\"\n" +
                        L"пикет\tдлина\tпроектная отметка\tотметка земли\n" + L"  коды точки\tсмещение\tотметка\n";
    std::vector<std::unique_ptr<VdDbRedSection>> pictured;
    std::vector<const wchar_t*> what;
    for (const double station : stations)
    {
        std::unique_ptr<VdDbRedSection> section =
            sectionAt(db, assemblyId, alignment.object(), designId, groundId, station);
        list += listed(*section, station, alignment.object());
        for (const Pictured& p : kPictured)
            if (p.station == station)
            {
                pictured.push_back(std::move(section));
                what.push_back(p.what);
                break;
            }
    }

    // The pictured sections on a sheet, in station order.
    AcDbObjectId styleSet;
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            styleSet = assembly->corridorStyleSet();
    }
    VdCrDemoSheet sheet(styleSet, kExaggeration);
    for (std::size_t i = 0; i < pictured.size(); ++i)
    {
        VdDbRedSection& section = *pictured[i];
        const double station = section.appliedAssembly().station();
        double groundHeight = 0.0;
        VdCrDemoSheet::Cell cell;
        cell.section = &section;
        cell.ground = groundOf(section, groundHeight);
        const double design = section.originPoint().z;
        cell.title = CString(L"ПК ") + vddbStationToString(station, alignment.object(), 0) + L" — " + what[i] +
                     L"\nпроектная отметка " + number(design, 2).c_str() +
                     (cell.ground.empty() || std::fabs(groundHeight) >= kUndefined
                          ? CString()
                          : CString(L", земля ") + number(design + groundHeight, 2).c_str()) +
                     L", высоты x" + number(kExaggeration, 0).c_str();
        sheet.append(cell);
    }
    alignment.close();
    const std::string png = vdhost::nativeFileName(std::wstring(folder) + L"/demo-assembly-sections.png");
    vdhost::GsPictureWriter writer(*db);
    if (const Acad::ErrorStatus es = writer.writeEntities({&sheet}, png); es != Acad::eOk)
        return es;
    return writeText(folder, L"demo-assembly-sections.txt", list);
}

void vdcrRemoveDemoKinds()
{
    vdcrUnregisterSubassemblyBaseClasses();
}
