// The host program's demo of the sections module, made as an outside command module makes
// sections: the ground surface "EG" under the road (a TIN of the existing engine, its files under
// the demo's folder), a cross-section source "EG", sample lines every 50 m with plan labels, on
// each the ground section (the line draped on the TIN), and section views of six lines in a
// view group laid out below everything the drawing held before.

#include "vdscDemo.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbBaseView.h"
#include "VdDbCrossSection.h"
#include "VdDbCrossSectionSource.h"
#include "VdDbGroupPlotStyle.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbSampleGroup.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdDbSectionStyleSection.h"
#include "VdDbSectionView.h"
#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewGroup.h"
#include "VdDbSectionViewStyle.h"
#include "VdDbSettingsSection.h"
#include "VdGeFace.h"
#include "VdGePoint3d.h"
#include "VdGeSurface.h"
#include "VdGeSurfacePoints.h"
#include "VdMt3dGrade.h"
#include "VdMtSurface.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsSectionViewBand.h"
#include "VdScStyleManager.h"
#include "VdStFeatureData.h"
#include "VdSt.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "vdstValueFunctions.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"
#include "win/WinFiles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdscDemo
{
constexpr double kGridStep = 20.0;
constexpr double kGridHalfWidth = 60.0;
// Rows of the grid the ground TIN is built from: a road of 200 km.
constexpr double kMaxGridRows = 10000.0;
// Ground cross fall, rising to the left (negative offsets).
constexpr double kCrossFall = 0.02;
constexpr double kLineStep = 50.0;
constexpr double kLineFirst = 50.0;
constexpr double kLineLast = 550.0;
constexpr double kLineHalfWidth = 40.0;
// Draped points nearer than this along a line (metres) are taken as one, as a source's
// thinning of 0.5 m would: their values in the bands would stand on each other.
constexpr double kMinPointSpacing = 0.5;
constexpr double kViewFirst = 100.0;
constexpr double kViewLast = 350.0;
// Drawing units between the lowest thing drawn before and the top of the views' sheet.
constexpr double kSheetGap = 400.0;
// Drawing units per metre of offset and of elevation, and between the views' cells (room for
// each view's title above it, at the drawing's output scale).
constexpr double kViewScaleHorizontal = 5.0;
constexpr double kViewScaleVertical = 10.0;
constexpr double kCellSpace = 120.0;
const wchar_t* const kSurfaceName = L"EG";
constexpr double kUndefined = -1e20;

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

// The ground TIN: a grid of points every 20 m along the road and across it to +-60 m, at the
// ground profile's elevation plus the cross fall, triangulated into the surface (whatever the
// surface held is replaced).
bool buildSurface(const VdDbAlignment& alignment, const VdDbProfile& ground, VdGeSurface& surface)
{
    const VdRsAlignmentPlan& plan = alignment.plan();
    AcGePoint3dArray points;
    const auto row = [&](double station) {
        const double elevation = ground.elevationAt(station);
        if (elevation == -1e20)
            return;
        for (double offset = -kGridHalfWidth; offset <= kGridHalfWidth + 1e-9; offset += kGridStep)
        {
            const AcGePoint2d at = plan.pointLocation(station, offset);
            points.append(AcGePoint3d(at.x, at.y, elevation - kCrossFall * offset));
        }
    };
    // Rows every grid step from the start, counted by index, and one at the end unless the last
    // step ends there already (within a millimetre: the plan's end carries rounding).
    const double start = plan.startStation();
    const double end = plan.endStation();
    const double steps = std::floor((end - start) / kGridStep + 1e-9);
    if (!(steps >= 0.0) || steps > kMaxGridRows)
        return false;
    const int count = static_cast<int>(steps);
    for (int i = 0; i <= count; ++i)
        row(start + i * kGridStep);
    if (end - (start + count * kGridStep) > 1e-3)
        row(end);
    AcArray<AcGePolyline3d*> none;
    AcGePoint3dArray tin;
    AcGeIntArray v1, v2, v3, n1, n2, n3;
    if (VdMtSurface::rebuildSurfase(points, none, none, tin, v1, v2, v3, n1, n2, n3) != 1)
        return false;
    VdGeSurfacePoints& surfacePoints = surface.GetSurfacePoints();
    surfacePoints.RemoveAll();
    surface.GetSurfaceFaces().RemoveAll();
    for (const AcGePoint3d& point : tin)
        surfacePoints.Add(point.x, point.y, point.z);
    for (int i = 0; i < v1.length(); ++i)
    {
        VdGeFace face;
        face.Set(v1[i], v2[i], v3[i], n1[i], n2[i], n3[i]);
        surface.GetSurfaceFaces().Add(face);
    }
    surface.SetModifiedFlag(1);
    return true;
}

// The distance along the course (in plan) of the point nearest to p.
double distanceAlong(const AcGePoint3dArray& course, const AcGePoint3d& p)
{
    double best = 1e300, along = 0.0, walked = 0.0;
    for (int i = 0; i + 1 < course.length(); ++i)
    {
        const AcGeVector2d segment(course[i + 1].x - course[i].x, course[i + 1].y - course[i].y);
        const double length = segment.length();
        double t = 0.0;
        if (length > 0.0)
            t = std::clamp(((p.x - course[i].x) * segment.x + (p.y - course[i].y) * segment.y) / (length * length),
                           0.0, 1.0);
        const double dx = course[i].x + t * segment.x - p.x, dy = course[i].y + t * segment.y - p.y;
        const double apart = dx * dx + dy * dy;
        if (apart < best)
        {
            best = apart;
            along = walked + t * length;
        }
        walked += length;
    }
    return along;
}

// A draped point this near a point of the TIN in plan (metres) is that TIN vertex, not an edge
// crossing: the drape computes it along the course, a rounding off the vertex.
constexpr double kVertexTolerance = 1e-6;

// The plan positions of the surface's points, ordered by x then y.
std::vector<AcGePoint2d> vertexPositions(const VdGeSurface& surface)
{
    const VdGeSurfacePoints& surfacePoints = surface.GetSurfacePoints();
    std::vector<AcGePoint2d> positions;
    positions.reserve(static_cast<std::size_t>(std::max(0, surfacePoints.GetCount())));
    for (int i = 0; i < surfacePoints.GetCount(); ++i)
        positions.emplace_back(surfacePoints[i].x(), surfacePoints[i].y());
    std::sort(positions.begin(), positions.end(),
              [](const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return positions;
}

// Whether the draped point stands on a vertex of the TIN (positions as vertexPositions gives).
bool isVertex(const std::vector<AcGePoint2d>& positions, const AcGePoint3d& p)
{
    auto it = std::lower_bound(positions.begin(), positions.end(), p.x - kVertexTolerance,
                               [](const AcGePoint2d& a, double x) { return a.x < x; });
    for (; it != positions.end() && it->x <= p.x + kVertexTolerance; ++it)
        if (std::fabs(it->y - p.y) <= kVertexTolerance)
            return true;
    return false;
}

// Whether a triangle of the surface covers the plan point (its edges included).
bool covers(const VdGeSurface& surface, double x, double y)
{
    const VdGeSurfacePoints& corners = surface.GetSurfacePoints();
    const VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
    const int count = corners.GetCount();
    const auto side = [x, y](const AcGePoint3d& a, const AcGePoint3d& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    for (int f = 0; f < faces.GetCount(); ++f)
    {
        AcGePoint3d c[3];
        bool valid = true;
        for (int k = 0; k < 3 && valid; ++k)
        {
            const int index = faces[f].GetIndex(k);
            valid = index >= 0 && index < count;
            if (valid)
                c[k] = corners[index].GetAcGePoint3d();
        }
        if (!valid)
            continue;
        const double s0 = side(c[0], c[1]), s1 = side(c[1], c[2]), s2 = side(c[2], c[0]);
        // Relative to twice the triangle's area, so a point on an edge counts as inside.
        const double tolerance = 1e-9 * std::fabs(s0 + s1 + s2);
        if ((s0 >= -tolerance && s1 >= -tolerance && s2 >= -tolerance) ||
            (s0 <= tolerance && s1 <= tolerance && s2 <= tolerance))
            return true;
    }
    return false;
}

// Pieces of a drape meet when the next starts where the last ended (within a micrometre in
// plan) or when the surface covers the stretch between them after all: the drape also splits
// where a course runs along the triangles' edges, and there the ground goes on.
bool leavesGap(const VdGeSurface& surface, const AcGePoint3d& end, const AcGePoint3d& next)
{
    if (std::hypot(next.x - end.x, next.y - end.y) <= 1e-6)
        return false;
    return !covers(surface, (end.x + next.x) / 2.0, (end.y + next.y) / 2.0);
}

// The break over a gap: a point of undefined height halfway between the ends of the ground on
// either side of it, in plan and along the course.
void appendBreak(const AcGePoint3dArray& course, const AcGePoint3d& next, AcGePoint3dArray& points,
                 AcGeDoubleArray& along)
{
    const AcGePoint3d end = points.last();
    const double nextAt = distanceAlong(course, next);
    points.append(AcGePoint3d((end.x + next.x) / 2.0, (end.y + next.y) / 2.0, kUndefined));
    along.append((along.last() + nextAt) / 2.0);
}

// The ground section of the line: its course draped on the TIN, each draped point taken to
// (offset along the line, height), as an outside module fills a section.
AcGePoint2dArray groundPoints(const VdGeSurface& surface, const VdDbSampleLine& line)
{
    AcGePoint2dArray ground;
    AcGePoint3dArray course;
    if (line.getSampleLineForSection(course) == 0)
        return ground;
    AcGePoint3dArray draped;
    AcGeDoubleArray along;
    vdscDemoDrape(surface, course, draped, along);
    for (const AcGePoint3d& p : draped)
    {
        const double offset = line.pointOffset(AcGePoint2d(p.x, p.y));
        if (offset != -1e20)
            ground.append(AcGePoint2d(offset, p.z));
    }
    return ground;
}

// The lowest y of what model space holds now (entities without extents do not count; a view
// counts with its bands).
double lowestDrawn(AcDbDatabase* db, double& left)
{
    double lowest = 0.0;
    left = 0.0;
    bool any = false;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return lowest;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents box;
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(box) != Acad::eOk)
            continue;
        if (const VdDbBaseView* view = VdDbBaseView::cast(entity.object()))
        {
            const AcGeBoundBlock2d full = view->acadBoundFull();
            box.addPoint(AcGePoint3d(full.minPoint().x, full.minPoint().y, 0.0));
        }
        lowest = any ? std::min(lowest, box.minPoint().y) : box.minPoint().y;
        left = any ? std::min(left, box.minPoint().x) : box.minPoint().x;
        any = true;
    }
    return lowest;
}

// The plan label of the demo's lines: the standard sample line label moved to the line's end
// (anchor 12, right of the road), clear of the road's own station and curve labels, which
// stand on and left of it; sized through the drawing's output scale as every plan label of
// the demo, its texts 1.25 high on paper (7.5 m at the demo's 6, half the road's station
// labels). Its name runs along the line on the line's far side (ahead along the road); with
// `behind`, on its near side, for a line at a station whose geometry point label stands ahead
// of it (named apart).
constexpr double kPlanLabelHeight = 1.25;
constexpr double kLabelBehindStation = 250.0;
AcDbObjectId endLabelStyle(AcDbDatabase* db, bool behind)
{
    const AcDbObjectId id = VdScStyleManager().createDefault(
        VdSc::kStyleLineLabelLine, behind ? L"Линия сечения - конец, сзади" : L"Линия сечения - конец", db);
    AcDbObjectPointer<VdDbLabelStyle> style(id, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return VdScStyleManager::styleStandard(VdSc::kStyleLineLabelLine, db);
    VdRsLabelLayout& layout = style->layout();
    layout.useScale().setValue(1);
    for (int i = 0; i < layout.count(); ++i)
    {
        VdRsLabelEntity* component = layout.at(i);
        if (VdRsLabelEntityText* text = component->asText())
        {
            text->anchorPoint().setValue(12ul);
            text->height().setValue(kPlanLabelHeight);
            if (behind)
            {
                // The standard text stands on its baseline above the line: hang it below.
                text->offsetY().setValue(-text->offsetY().value());
                text->attachment().setValue(static_cast<Adesk::UInt32>(VdSt::kTextAttachmentTopLeft));
            }
        }
        else if (VdRsLabelEntityLine* line = component->asLine())
            line->startPointAnchorPoint().setValue(12ul);
    }
    return id;
}

// The demo's look of the standard section view and section styles: the grid light grey and
// thin, the ground lines of the sections heavier, so that what the views show reads over the
// grid that measures it.
void tuneViewLook(AcDbDatabase* db)
{
    AcCmColor grey;
    grey.setRGB(190, 190, 190);
    {
        AcDbObjectPointer<VdDbSectionViewStyle> style(VdScStyleManager::styleStandard(VdSc::kStyleViewObject, db),
                                                      AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            for (VdRsDisplayStyle* grid :
                 {style->displayLeftAxeMajorGrid(), style->displayLeftAxeMinorGrid(), style->displayRightAxeMajorGrid(),
                  style->displayRightAxeMinorGrid(), style->displayTopAxeMajorGrid(), style->displayTopAxeMinorGrid(),
                  style->displayBottomAxeMajorGrid(), style->displayBottomAxeMinorGrid()})
                if (grid != nullptr)
                {
                    grid->setColor(grey);
                    grid->setLineWeight(AcDb::kLnWt013);
                }
    }
    AcDbObjectPointer<VdDbSectionStyleSection> section(
        VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectSection, db), AcDb::kForWrite);
    if (section.openStatus() == Acad::eOk)
        for (int i = 0; i < section->displayStyle2dCount(); ++i)
            section->displayStyle2dAt(i)->setLineWeight(AcDb::kLnWt050);
}

// A text of the drawing's section settings (empty when they do not open).
CString settingsText(AcDbDatabase* db, CString (VdDbSettingsSection::*text)() const)
{
    AcDbObjectPointer<VdDbSettingsSection> settings(VdScStyleManager::settings(db), AcDb::kForRead);
    return settings.openStatus() == Acad::eOk ? (settings.object()->*text)() : CString();
}

CString viewName(const CString& content, const VdDbSampleLine* line)
{
    VdStFeatureData data;
    VdDbSectionView::connectToViewNameData(data);
    VdDbSectionView::fillLayoutData(line);
    const CString text = vdstContentToDisplay(content, &data);
    VdDbSectionView::clearLayoutData();
    data.removeAll();
    return text;
}
} // namespace vdscDemo

AcDbObjectId vdscDemoProfileOf(const VdDbAlignment& alignment, int number)
{
    AcDbObjectIdArray ids;
    alignment.profileGetObjectIdArray(ids);
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<VdDbProfile> profile(id, AcDb::kForRead);
        if (profile.openStatus() == Acad::eOk && profile->profileNumber() == number)
            return id;
    }
    return AcDbObjectId::kNull;
}

int vdscDemoDrape(const VdGeSurface& surface, const AcGePoint3dArray& course, AcGePoint3dArray& points,
                  AcGeDoubleArray& along)
{
    using namespace vdscDemo;
    points.setLogicalLength(0);
    along.setLogicalLength(0);
    if (course.length() < 2)
        return 0;
    AcArray<AcGePolyline3d*> drape;
    if (VdMt3dGrade::vdutSurfaceIntersectWithPolyline(surface, AcGePolyline3d(course), 0, drape) == 1)
    {
        // A TIN vertex is where the ground bends: it is never the point that gives way.
        const std::vector<AcGePoint2d> vertices = vertexPositions(surface);
        bool lastIsVertex = false;
        for (const AcGePolyline3d* piece : drape)
        {
            if (piece->numFitPoints() > 0 && !points.isEmpty() && leavesGap(surface, points.last(), piece->fitPointAt(0)))
            {
                appendBreak(course, piece->fitPointAt(0), points, along);
                lastIsVertex = false;
            }
            for (int i = 0; i < piece->numFitPoints(); ++i)
            {
                const AcGePoint3d p = piece->fitPointAt(i);
                const double at = distanceAlong(course, p);
                const bool vertex = isVertex(vertices, p);
                // The first point of the ground (the course's, or the first after a break) stays.
                const int count = points.length();
                const bool lastIsFirst = count == 1 || (count > 1 && points[count - 2].z == kUndefined);
                if (count > 0 && points.last().z != kUndefined && std::fabs(at - along.last()) < kMinPointSpacing &&
                    !(vertex && lastIsVertex))
                {
                    // A crossing after a vertex goes; so does one after the first point. Any
                    // other point takes the place of the crossing before it.
                    if (lastIsVertex || (lastIsFirst && !vertex))
                        continue;
                    if (!lastIsFirst)
                    {
                        points.removeLast();
                        along.removeLast();
                    }
                }
                points.append(p);
                along.append(at);
                lastIsVertex = vertex;
            }
        }
    }
    for (AcGePolyline3d* piece : drape)
        delete piece;
    return points.isEmpty() ? 0 : 1;
}

Acad::ErrorStatus vdscDemoAddSampleLine(AcDbDatabase* db, const AcDbObjectId& sectionsId, double station,
                                        const AcDbObjectId& labelStyleId, AcDbObjectId& lineId)
{
    using namespace vdscDemo;
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    const CString lineContent = settingsText(db, &VdDbSettingsSection::sampleLineNameContent);
    auto line = std::make_unique<VdDbSampleLine>();
    line->setDatabaseDefaults(db);
    line->setStation(station);
    line->setGeometryWidth(M_PI / 2.0, kLineHalfWidth, kLineHalfWidth);
    line->setStyleId(VdScStyleManager::styleStandard(VdSc::kStyleLineObject, db));
    line->setLabelStyleId(labelStyleId);
    if (!lineContent.IsEmpty())
    {
        line->setIsDynamicName(1);
        line->setNameContent(lineContent);
    }
    line->setSectionsId(sectionsId);
    if (const Acad::ErrorStatus es = append(db, line.get(), lineId); es != Acad::eOk)
        return es;
    VdDbSampleLine* placed = line.release();
    placed->updateReferences(nullptr, nullptr);
    placed->close();
    return Acad::eOk;
}

Acad::ErrorStatus vdscDemoAddGroundSection(AcDbDatabase* db, const AcDbObjectId& lineId, const AcDbObjectId& sourceId,
                                           const AcGePoint2dArray& points, AcDbObjectId& sectionId)
{
    using namespace vdscDemo;
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    auto section = std::make_unique<VdDbCrossSection>();
    section->setDatabaseDefaults(db);
    section->setName(kSurfaceName);
    section->setSampleLineId(lineId);
    section->setSourceId(sourceId);
    section->setStyleId(VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectSection, db));
    for (const AcGePoint2d& point : points)
        if (section->pointOffsetExist(point.x) == 0)
            section->pointAppend(point.x, point.y);
    if (const Acad::ErrorStatus es = append(db, section.get(), sectionId); es != Acad::eOk)
        return es;
    section.release()->close();
    AcDbObjectPointer<VdDbCrossSection> open(sectionId, AcDb::kForWrite);
    if (open.openStatus() == Acad::eOk)
        open->updateReferences(nullptr);
    return Acad::eOk;
}

Acad::ErrorStatus vdscDemoAddSectionView(AcDbDatabase* db, const AcDbObjectId& lineId, const AcDbObjectId& groupId,
                                         AcDbObjectId& viewId)
{
    using namespace vdscDemo;
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    const CString viewContent = settingsText(db, &VdDbSettingsSection::sectionViewNameContent);
    auto view = std::make_unique<VdDbSectionView>();
    view->setDatabaseDefaults(db);
    view->setStyleId(VdScStyleManager::styleStandard(VdSc::kStyleViewObject, db));
    view->setSampleLineId(lineId);
    view->setSectionViewGroupId(groupId);
    view->setOffsetDynamic(1);
    view->setElevationDynamic(1);
    view->setScale(kViewScaleHorizontal, kViewScaleVertical);
    {
        AcDbObjectPointer<VdDbSectionViewBandSet> bands(VdScStyleManager::styleStandard(VdSc::kStyleViewBandSet, db),
                                                        AcDb::kForRead);
        if (bands.openStatus() == Acad::eOk)
            view->bandSet() = *bands.object();
    }
    // Section code 1 of every band: the ground.
    VdDbSectionViewBandSet& bands = view->bandSet();
    for (int i = 0; i < bands.bandBottomCount(); ++i)
        bands.bandBottomAt(i)->setSectionCode1(kSurfaceName);
    for (int i = 0; i < bands.bandTopCount(); ++i)
        bands.bandTopAt(i)->setSectionCode1(kSurfaceName);
    {
        AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
        if (line.openStatus() == Acad::eOk && !viewContent.IsEmpty())
            view->setName(viewName(viewContent, line.object()));
    }
    if (const Acad::ErrorStatus es = append(db, view.get(), viewId); es != Acad::eOk)
        return es;
    VdDbSectionView* placed = view.release();
    placed->updateReferences(nullptr, nullptr);
    placed->updateOffsetDynamic();
    placed->updateElevationDynamic();
    placed->close();
    return Acad::eOk;
}

double vdscDemoLowestDrawn(AcDbDatabase* db, double& left)
{
    return vdscDemo::lowestDrawn(db, left);
}

Acad::ErrorStatus vdscAddDemoSections(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdscDemo;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObjectId alignmentId;
    AcDbObjectId sectionsId;
    // The TIN's files under the demo's folder: folder/surfaces/EG/EG.pnt and EG.tin.
    const CString surfaces = CString(folder) + L"\\surfaces";
    CreateDirectoryW(surfaces, nullptr);
    std::unique_ptr<VdGeSurface> surface = std::make_unique<VdGeSurface>(kSurfaceName);
    if (surface->Init(surfaces) != 1 || surface->Open() != 1)
        return Acad::eFileAccessErr;
    tuneViewLook(db);
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        alignmentId = alignment->objectId();
        sectionsId = alignment->sectionsId();
        const AcDbObjectId groundId = vdscDemoProfileOf(*alignment, 2);
        AcDbObjectPointer<VdDbProfile> ground(groundId, AcDb::kForRead);
        const bool built = ground.openStatus() == Acad::eOk && buildSurface(*alignment, *ground.object(), *surface);
        alignment->close();
        if (sectionsId.isNull())
            return Acad::eNotApplicable;
        if (!built)
            return Acad::eInvalidInput;
    }
    if (surface->SaveAll() != 1)
        return Acad::eFileAccessErr;

    // The source "EG": the ground sections of the road.
    AcDbObjectId sourceId;
    {
        auto source = std::make_unique<VdDbCrossSectionSource>();
        source->setDatabaseDefaults(db);
        source->setName(kSurfaceName);
        source->setReliefSurfaceName(kSurfaceName);
        source->setSectionsId(sectionsId);
        if (const Acad::ErrorStatus es = append(db, source.get(), sourceId); es != Acad::eOk)
            return es;
        source.release()->close();
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        if (container.openStatus() != Acad::eOk)
            return container.openStatus();
        container->sourceAppend(sourceId);
    }

    // Sample lines every 50 m, named by the settings' template, with the standard plan label,
    // and on each its ground section.
    // The line at 2+50 shares its station with the road's first curve point, whose station
    // label stands ahead of it: its name stands behind the line.
    const AcDbObjectId labelStyleId = endLabelStyle(db, false);
    const AcDbObjectId behindStyleId = endLabelStyle(db, true);
    std::vector<AcDbObjectId> viewLines;
    for (double station = kLineFirst; station <= kLineLast + 1e-9; station += kLineStep)
    {
        AcDbObjectId lineId, sectionId;
        const bool behind = std::fabs(station - kLabelBehindStation) < 1e-9;
        Acad::ErrorStatus es =
            vdscDemoAddSampleLine(db, sectionsId, station, behind ? behindStyleId : labelStyleId, lineId);
        AcGePoint2dArray ground;
        if (es == Acad::eOk)
        {
            AcDbObjectPointer<VdDbSampleLine> open(lineId, AcDb::kForRead);
            if (open.openStatus() == Acad::eOk)
                ground = groundPoints(*surface, *open.object());
        }
        if (es == Acad::eOk)
            es = vdscDemoAddGroundSection(db, lineId, sourceId, ground, sectionId);
        if (es != Acad::eOk)
            return es;
        if (station >= kViewFirst - 1e-9 && station <= kViewLast + 1e-9)
            viewLines.push_back(lineId);
    }
    surface->Close();

    // Six section views in a group of the container's first sample group, laid out below
    // everything drawn so far by the standard group plot style.
    double left = 0.0;
    const double lowest = lowestDrawn(db, left);
    AcDbObjectId sampleGroupId;
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        if (container.openStatus() == Acad::eOk && container->groupCount() > 0)
            sampleGroupId = container->groupAt(0);
    }
    // The standard group plot style keeps the cells apart by room for a title.
    const AcDbObjectId plotStyleId = VdScStyleManager::styleStandard(VdSc::kStyleViewGroupPlot, db);
    {
        AcDbObjectPointer<VdDbGroupPlotStyle> plot(plotStyleId, AcDb::kForWrite);
        if (plot.openStatus() == Acad::eOk)
        {
            plot->setRowSpace(kCellSpace);
            plot->setColumnSpace(kCellSpace);
        }
    }
    AcDbObjectId groupId;
    {
        auto group = std::make_unique<VdDbSectionViewGroup>();
        group->setDatabaseDefaults(db);
        group->setSampleGroupId(sampleGroupId);
        group->setGroupPlotStyle(plotStyleId);
        if (const Acad::ErrorStatus es = append(db, group.get(), groupId); es != Acad::eOk)
            return es;
        VdDbSectionViewGroup* placed = group.release();
        if (!sampleGroupId.isNull())
            placed->updateReferences(nullptr);
        placed->close();
    }
    for (const AcDbObjectId& lineId : viewLines)
    {
        AcDbObjectId viewId;
        if (const Acad::ErrorStatus es = vdscDemoAddSectionView(db, lineId, groupId, viewId); es != Acad::eOk)
            return es;
    }
    AcDbObjectIdArray views;
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(groupId, AcDb::kForRead);
        if (group.openStatus() != Acad::eOk)
            return group.openStatus();
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        const double sheetTop = lowest - kSheetGap;
        group->plotViews(AcGePoint2d(left, sheetTop),
                         alignment.openStatus() == Acad::eOk ? alignment.object() : nullptr);
        group->viewGetObjectIdArray(views);
    }
    // The sheet grows upward from its start: all of it goes down under the drawing's lowest
    // point, a cell's room above the top views for their titles.
    double top = -1e300;
    for (const AcDbObjectId& id : views)
    {
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
        if (view.openStatus() == Acad::eOk)
            top = std::max(top, view->acadBoundFull().maxPoint().y);
    }
    const double drop = top + kCellSpace - (lowest - kSheetGap);
    if (top > -1e300 && drop > 0.0)
    {
        for (const AcDbObjectId& id : views)
        {
            AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForWrite);
            if (view.openStatus() == Acad::eOk)
                view->setPosition(view->position() - AcGeVector3d(0.0, drop, 0.0));
        }
    }
    return Acad::eOk;
}
