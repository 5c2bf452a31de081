// The host program's demo of the corridor surface, made as outside commands make one from the
// corridor data of the road: a surface description over the corridor's interval with the
// assembly's top link code, its characteristic lines, its lines by link code and its outline
// triangulated into a TIN (the outline as its boundary) that the demo's surface-section provider
// learns under the corridor surface's name; the outline, the lines and the contours drawn in
// plan in light tints at weights that read in the picture, and the side slopes hatched; and a
// picture of a stretch of it in plan. Beside it a second description over the top links and the
// side slopes' links, daylight to daylight, learnt the same way but not drawn: the surface the
// earthwork is measured against.
// The demo's own styles are entered here too (vdcrDemoEnterStyle).

#include "vdcrDemo.h"
#include "vdcrDemoSurfaces.h"

#include "VdCr.h"
#include "VdCrObjectManager.h"
#include "VdCrSelectedCode.h"
#include "VdCrStyleManager.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdRsCorridorInterval.h"
#include "VdRsCorridorSlopeDescription.h"
#include "VdRsCorridorSurfaceDescription.h"
#include "vdcrFunctions.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbTreeNode.h"
#include "VdDbStyleObject.h"
#include "VdMtSurface.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "vdutDatabase.h"

#include "db/AcCmColor.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePolyline3d.h"
#include "gs/GsPictureWriter.h"
#include "win/WinFiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vdcrDemoCorridorSurface
{
// The surface description and the codes it takes: the top links of lanes and shoulders.
const wchar_t* const kDescriptionName = L"Верх";
const wchar_t* const kTopCode = L"Top";
// The surface description of the whole design section: the top links and the side slopes'
// links, whose code is the daylight point's.
const wchar_t* const kEarthworkName = L"Земляное полотно";
// The side slopes: from the shoulder's hinge to the daylight point on the ground.
const wchar_t* const kHingeCode = L"Hinge";
const wchar_t* const kDaylightCode = L"Daylight";
const wchar_t* const kSlopeNames[2] = {L"Откос слева", L"Откос справа"};
// The slope style of the demo: the standard one's strokes, light green.
const wchar_t* const kSlopeStyleName = L"Коридор - светлый откос";
// The layer of the surface's outline, lines and contours.
const wchar_t* const kLayerName = L"Коридор - поверхность";
// Contours every 0.5 m, every fifth a major one.
constexpr double kContourStep = 0.5;
constexpr double kMajorContourStep = 2.5;
// The pictured stretch, by distance along the road (stations 9+20 to 13+20), and the room
// beside the corridor's widest outline point.
constexpr double kPictureFrom = 900.0;
constexpr double kPictureTo = 1300.0;
constexpr double kPictureMargin = 12.0;
constexpr double kPictureStep = 10.0;
constexpr int kPictureWidth = 3000;

struct Look
{
    Adesk::UInt8 red, green, blue;
    AcDb::LineWeight weight;
};
// Lines in light tints of their colours and lighter than the road's alignment (0.70 mm), so
// that its saturated elements and its black labels drawn over them stand out, on the plan sheet
// and in the picture (about 7 pixels a metre, where the weights are one to 1.9 pixels wide at 96
// dots an inch): the outline heaviest, the major contours heavier than the others.
constexpr Look kOutlineLook{105, 135, 215, AcDb::kLnWt050};
constexpr Look kLineLook{140, 165, 225, AcDb::kLnWt025};
constexpr Look kContourLook{220, 180, 110, AcDb::kLnWt018};
constexpr Look kMajorContourLook{200, 145, 70, AcDb::kLnWt035};
constexpr Look kSlopeLook{110, 175, 100, AcDb::kLnWt025};
// The rectangle about the stretch only bounds the picture: drawn first and in the ground's
// white, it is not seen (the picture widens beyond it for the texts it would cut).
constexpr Look kFrameLook{255, 255, 255, AcDb::kLnWt000};

AcCmColor colorOf(const Look& look)
{
    AcCmColor color;
    color.setRGB(look.red, look.green, look.blue);
    return color;
}

// What the description gives: every array the computations return is deleted with it.
struct SurfaceLines
{
    AcArray<AcArray<AcGePoint3d>*> characteristic;
    AcArray<AcArray<AcGePoint3d>*> byLinkCodes;
    AcArray<AcGePoint3d> greatestOffsets, leastOffsets;
    SurfaceLines() = default;
    SurfaceLines(const SurfaceLines&) = delete;
    SurfaceLines& operator=(const SurfaceLines&) = delete;
    ~SurfaceLines()
    {
        for (AcArray<AcGePoint3d>* line : characteristic)
            delete line;
        for (AcArray<AcGePoint3d>* line : byLinkCodes)
            delete line;
    }
    // The closed outline: along the greatest offsets, back along the least ones.
    AcGePoint3dArray outline() const
    {
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : greatestOffsets)
            points.append(p);
        for (int i = leastOffsets.length() - 1; i >= 0; --i)
            points.append(leastOffsets[i]);
        if (!points.isEmpty())
            points.append(points.first());
        return points;
    }
};

// The TIN of the corridor surface, as VdMtSurface gives it.
struct Tin
{
    AcGePoint3dArray points;
    AcGeIntArray vertex1, vertex2, vertex3, neighbour1, neighbour2, neighbour3;
};

// The slope style of the demo: the standard strokes and edges, light green.
AcDbObjectId lightSlopeStyle(AcDbDatabase* db)
{
    auto* style = new VdDbCorridorSlopeStyle;
    for (VdRsDisplayStyle* display : {style->displayShortLines(), style->displayLongLines(), style->displayBoundaries()})
    {
        display->setColor(colorOf(kSlopeLook));
        display->setLineWeight(kSlopeLook.weight);
    }
    return vdcrDemoEnterStyle(VdCr::kStyleSlope, kSlopeStyleName, style, db);
}

// A surface description of the name over the corridor's intervals (their implicit stations
// too) with the link codes, its outline through the coded points only; its position.
int describeSurface(VdDbCorridorData& data, const wchar_t* name, std::initializer_list<const wchar_t*> linkCodes)
{
    const int index = data.createSurfaceDescription();
    VdRsCorridorSurfaceDescription* surface = data.surfaceDescriptionAt(index);
    surface->setName(name);
    surface->setBoundaryType(VdRsCorridorSurfaceDescription::kBoundaryByCodes);
    for (const wchar_t* code : linkCodes)
        surface->appendCode(VdCrSelectedCode(code, VdCrSelectedCode::kCodeLink));
    for (int i = 0; i < data.intervalCount(); ++i)
        surface->addInterval(static_cast<int>(data.intervalAt(i)->number()), 1);
    return index;
}

// The surface description of the top links and the one of the whole design section (top
// links and side slopes); and the two slope descriptions of the side slopes, left and right,
// from the outermost hinge to the outermost daylight point.
Acad::ErrorStatus describe(const AcDbObjectId& dataId, const AcDbObjectId& slopeStyleId, int& surfaceIndex,
                           int& earthworkIndex, std::vector<int>& slopeIndexes)
{
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
    if (data.openStatus() != Acad::eOk)
        return data.openStatus();
    if (data->intervalCount() < 1)
        return Acad::eNotApplicable;
    surfaceIndex = describeSurface(*data.object(), kDescriptionName, {kTopCode});
    earthworkIndex = describeSurface(*data.object(), kEarthworkName, {kTopCode, kDaylightCode});

    using Slope = VdRsCorridorSlopeDescription;
    for (const Slope::DirectionType side : {Slope::kDirectionLeft, Slope::kDirectionRight})
    {
        const int index = data->createSlopeDescription();
        Slope* slope = data->slopeDescriptionAt(index);
        slope->setName(kSlopeNames[side == Slope::kDirectionLeft ? 0 : 1]);
        slope->setDirectionType(side);
        slope->setStyleId(slopeStyleId);
        // The outermost point of its side: counted from the outer end inward.
        slope->appendSlopeCodeMin(kHingeCode);
        slope->setSlopeDirectionTypeMin(side);
        slope->setSlopeCalculateDirectionMin(Slope::kCalculateDirection1);
        slope->appendSlopeCodeMax(kDaylightCode);
        slope->setSlopeDirectionTypeMax(side);
        slope->setSlopeCalculateDirectionMax(Slope::kCalculateDirection1);
        for (int i = 0; i < data->intervalCount(); ++i)
            slope->addInterval(static_cast<int>(data->intervalAt(i)->number()), 1);
        slopeIndexes.push_back(index);
    }
    return Acad::eOk;
}

// The description's lines and outline (with the covered stretch's ends) and the name of the
// surface made from it.
Acad::ErrorStatus computeLines(const AcDbObjectId& dataId, int surfaceIndex, SurfaceLines& lines, CString& name)
{
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return data.openStatus();
    const VdRsCorridorSurfaceDescription* surface = data->surfaceDescriptionAt(surfaceIndex);
    surface->createCharacteristicLines(lines.characteristic);
    surface->createLinesByLinkCodes(lines.byLinkCodes);
    surface->getCorridorContour(lines.greatestOffsets, lines.leastOffsets, 1);
    const VdCrObjectManager* manager = vdcrObjectManager();
    name = manager != nullptr ? manager->formatSurfaceName(*surface) : surface->name();
    return lines.characteristic.isEmpty() || lines.greatestOffsets.length() < 2 ? Acad::eNotApplicable : Acad::eOk;
}

// Every line's points, the lines kept as edges and the outline as the boundary.
Acad::ErrorStatus triangulate(const SurfaceLines& lines, Tin& tin)
{
    AcGePoint3dArray points;
    std::vector<std::unique_ptr<AcGePolyline3d>> held;
    AcArray<AcGePolyline3d*> structure, boundary;
    for (const AcArray<AcArray<AcGePoint3d>*>* list : {&lines.characteristic, &lines.byLinkCodes})
        for (const AcArray<AcGePoint3d>* line : *list)
        {
            AcGePoint3dArray vertices;
            for (const AcGePoint3d& p : *line)
            {
                points.append(p);
                vertices.append(p);
            }
            if (vertices.length() < 2)
                continue;
            held.push_back(std::make_unique<AcGePolyline3d>(vertices));
            structure.append(held.back().get());
        }
    const AcGePoint3dArray outline = lines.outline();
    points.append(outline);
    held.push_back(std::make_unique<AcGePolyline3d>(outline));
    boundary.append(held.back().get());
    return VdMtSurface::rebuildSurfase(points, structure, boundary, tin.points, tin.vertex1, tin.vertex2,
                                       tin.vertex3, tin.neighbour1, tin.neighbour2, tin.neighbour3) == 1
               ? Acad::eOk
               : Acad::eNotApplicable;
}

// The description's lines and outline triangulated, the TIN learnt by the provider under the
// name of the surface made from the description.
Acad::ErrorStatus learn(const AcDbObjectId& dataId, int surfaceIndex, SurfaceLines& lines, Tin& tin)
{
    CString name;
    Acad::ErrorStatus es = computeLines(dataId, surfaceIndex, lines, name);
    if (es == Acad::eOk)
        es = triangulate(lines, tin);
    if (es == Acad::eOk)
        es = vdcrDemoSurfacesLearn(name, tin.points, tin.vertex1, tin.vertex2, tin.vertex3, tin.neighbour1,
                                   tin.neighbour2, tin.neighbour3);
    return es;
}

// A 3-D polyline through the points on the layer, in the look, added to model space.
Acad::ErrorStatus addPolyline(AcDbDatabase* db, const AcGePoint3dArray& points, const AcDbObjectId& layerId,
                              const Look& look)
{
    if (points.length() < 2)
        return Acad::eOk;
    auto polyline = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly, points);
    polyline->setDatabaseDefaults(db);
    polyline->setLayer(layerId);
    polyline->setColor(colorOf(look));
    polyline->setLineWeight(look.weight);
    AcDbObjectId id;
    if (const Acad::ErrorStatus es = vdcrDemo::append(db, polyline.get(), id); es != Acad::eOk)
        return es;
    polyline.release()->close();
    return Acad::eOk;
}

// The outline, the characteristic lines and the contours of the TIN.
Acad::ErrorStatus drawSurface(AcDbDatabase* db, const SurfaceLines& lines, const Tin& tin)
{
    AcDbObjectId layerId;
    if (const Acad::ErrorStatus es = vddbAddLayer(kLayerName, layerId, 8, AcDb::kLnWtByLwDefault); es != Acad::eOk)
        return es;
    AcGeVoidPointerArray contours, majorContours;
    VdMtSurface::buildNoSmoothContours(tin.points, tin.vertex1, tin.vertex2, tin.vertex3, contours, majorContours,
                                       kContourStep, kMajorContourStep);
    Acad::ErrorStatus es = Acad::eOk;
    const auto drawContours = [&](AcGeVoidPointerArray& list, const Look& look) {
        for (void* item : list)
        {
            std::unique_ptr<AcGePolyline3d> contour(static_cast<AcGePolyline3d*>(item));
            AcGePoint3dArray points;
            for (int i = 0; i < contour->numFitPoints(); ++i)
                points.append(contour->fitPointAt(i));
            if (es == Acad::eOk)
                es = addPolyline(db, points, layerId, look);
        }
        list.setLogicalLength(0);
    };
    drawContours(contours, kContourLook);
    drawContours(majorContours, kMajorContourLook);
    for (const AcArray<AcGePoint3d>* line : lines.characteristic)
    {
        AcGePoint3dArray points;
        for (const AcGePoint3d& p : *line)
            points.append(p);
        if (es == Acad::eOk)
            es = addPolyline(db, points, layerId, kLineLook);
    }
    return es == Acad::eOk ? addPolyline(db, lines.outline(), layerId, kOutlineLook) : es;
}

// Hatches the side slopes, each description by its style.
Acad::ErrorStatus drawSlopes(const AcDbObjectId& dataId, const std::vector<int>& slopeIndexes)
{
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return data.openStatus();
    for (const int index : slopeIndexes)
        data->slopeDescriptionAt(index)->drawSlope();
    return Acad::eOk;
}

// The corridor between the two distances in plan: a rectangle about the stretch (the outline's
// widest point and a margin either side) frames the picture, widened to hold whole the texts
// it would cut; model space is drawn into it, the road's alignment over everything else.
Acad::ErrorStatus writePicture(AcDbDatabase* db, const AcDbObjectId& alignmentId, const SurfaceLines& lines,
                               const wchar_t* folder)
{
    double reach = 0.0;
    std::vector<AcGePoint2d> corners;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return alignment.openStatus();
        const VdRsAlignmentPlan& plan = alignment->plan();
        for (const AcArray<AcGePoint3d>* side : {&lines.greatestOffsets, &lines.leastOffsets})
            for (const AcGePoint3d& p : *side)
            {
                double station = 0.0, offset = 0.0;
                plan.stationOffset(AcGePoint2d(p.x, p.y), station, offset);
                if (std::fabs(offset) < 1e20 && station >= kPictureFrom && station <= kPictureTo)
                    reach = std::max(reach, std::fabs(offset));
            }
        reach += kPictureMargin;
        for (double station = kPictureFrom; station <= kPictureTo + 1e-9; station += kPictureStep)
            for (const double offset : {-reach, reach})
            {
                const AcGePoint2d p = plan.pointLocation(station, offset);
                if (std::fabs(p.x) < 1e20 && std::fabs(p.y) < 1e20)
                    corners.push_back(p);
            }
    }
    if (corners.empty())
        return Acad::eNotApplicable;
    AcGePoint2d low = corners.front(), high = corners.front();
    for (const AcGePoint2d& p : corners)
    {
        low.set(std::min(low.x, p.x), std::min(low.y, p.y));
        high.set(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    AcDbPolyline frame;
    frame.setDatabaseDefaults(db);
    frame.addVertexAt(0, AcGePoint2d(low.x, low.y));
    frame.addVertexAt(1, AcGePoint2d(high.x, low.y));
    frame.addVertexAt(2, AcGePoint2d(high.x, high.y));
    frame.addVertexAt(3, AcGePoint2d(low.x, high.y));
    frame.setClosed(Adesk::kTrue);
    frame.setColor(colorOf(kFrameLook));
    frame.setLineWeight(kFrameLook.weight);

    std::vector<AcDbObjectId> ids;
    {
        AcDbBlockTableRecord* model = nullptr;
        if (const Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead); es != Acad::eOk)
            return es;
        ids = model->entityIds();
        model->close();
    }
    std::vector<AcDbEntity*> opened, alignments;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        (VdDbAlignment::cast(entity) != nullptr ? alignments : opened).push_back(entity);
    }
    std::vector<AcDbEntity*> pictured{&frame};
    pictured.insert(pictured.end(), opened.begin(), opened.end());
    pictured.insert(pictured.end(), alignments.begin(), alignments.end());
    vdhost::GsPictureWriter::Options options;
    options.framing = 1;
    // The corridor runs across the frame's diagonal: wide enough to show its lines apart.
    options.minWidth = kPictureWidth;
    vdhost::GsPictureWriter writer(*db, options);
    const Acad::ErrorStatus es =
        writer.writeEntities(pictured, vdhost::nativeFileName(std::wstring(folder) + L"/demo-corridor.png"));
    for (AcDbEntity* entity : opened)
        entity->close();
    for (AcDbEntity* entity : alignments)
        entity->close();
    return es;
}
} // namespace vdcrDemoCorridorSurface

Acad::ErrorStatus vdcrAddDemoCorridorSurface(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdcrDemoCorridorSurface;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObjectId alignmentId, dataId;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        alignmentId = alignment->objectId();
        dataId = alignment->idCorridorData();
        alignment->close();
    }
    if (dataId.isNull())
        return Acad::eNullObjectId;
    int surfaceIndex = -1, earthworkIndex = -1;
    std::vector<int> slopeIndexes;
    Acad::ErrorStatus es = describe(dataId, lightSlopeStyle(db), surfaceIndex, earthworkIndex, slopeIndexes);
    if (es != Acad::eOk)
        return es;
    SurfaceLines lines;
    Tin tin;
    es = learn(dataId, surfaceIndex, lines, tin);
    if (es == Acad::eOk)
    {
        SurfaceLines earthworkLines;
        Tin earthworkTin;
        es = learn(dataId, earthworkIndex, earthworkLines, earthworkTin);
    }
    if (es == Acad::eOk)
        es = drawSurface(db, lines, tin);
    if (es == Acad::eOk)
        es = drawSlopes(dataId, slopeIndexes);
    return es == Acad::eOk ? writePicture(db, alignmentId, lines, folder) : es;
}

namespace vdcrDemoCorridorSurface
{
// The name of the surface made from the road's first surface description of the name.
CString surfaceName(AcDbDatabase* db, const wchar_t* descriptionName)
{
    if (db == nullptr)
        return CString();
    AcDbObjectId dataId;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return CString();
        dataId = alignment->idCorridorData();
        alignment->close();
    }
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return CString();
    for (int i = 0; i < data->surfaceDescriptionsCount(); ++i)
        if (data->surfaceDescriptionAt(i)->name() == descriptionName)
        {
            const VdCrObjectManager* manager = vdcrObjectManager();
            return manager != nullptr ? manager->formatSurfaceName(*data->surfaceDescriptionAt(i)) : CString();
        }
    return CString();
}
} // namespace vdcrDemoCorridorSurface

CString vdcrDemoCorridorSurfaceName(AcDbDatabase* db)
{
    return vdcrDemoCorridorSurface::surfaceName(db, vdcrDemoCorridorSurface::kDescriptionName);
}

CString vdcrDemoEarthworkSurfaceName(AcDbDatabase* db)
{
    return vdcrDemoCorridorSurface::surfaceName(db, vdcrDemoCorridorSurface::kEarthworkName);
}

AcDbObjectId vdcrDemoEnterStyle(VdCr::StyleType type, const CString& name, VdDbStyleObject* style, AcDbDatabase* db)
{
    std::unique_ptr<VdDbStyleObject> held(style);
    const VdCrStyleManager* manager = vdcrStyleManager();
    if (held == nullptr || db == nullptr || manager == nullptr)
        return AcDbObjectId::kNull;
    AcDbObjectPointer<VdDbTreeNode> folder(manager->styleRoot(type, db), AcDb::kForWrite);
    if (folder.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    if (folder->isKeyExist(name))
        return folder->at(name);
    held->setName(name);
    held->setTypeString(manager->styleTypeString(type));
    AcDbObjectId id;
    if (db->addAcDbObject(id, held.get()) != Acad::eOk)
        return AcDbObjectId::kNull;
    held->updateCreated();
    held.release()->close();
    folder->setAt(name, id);
    return id;
}
