// The host program's demo of the geology module, made as an outside command module makes
// geology: the site and its classes, elements and aquifer in the drawing's trees, boreholes
// beside the road placed by station, the road's extended data listing them, a column view of
// one borehole to the right of the rest of the drawing, and a geological section along a
// geology sample line through the four boreholes, over the ground surface "EG" (lowered in a
// hollow where the fourth borehole stands), shown in a geological section view below the rest.

#include "vdgoDemo.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbBaseView.h"
#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbGeologySite.h"
#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdGeSurface.h"
#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "VdGoConstants.h"
#include "VdGoStyleManager.h"
#include "vdgoValueTokens.h"
#include "VdMt3dGrade.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsGeologySectionViewBand.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityText.h"
#include "VdSt.h"
#include "VdStConstants.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyString.h"
#include "VdRsLabelLayout.h"
#include "vdgoFunctions.h"
#include "vdscDemo.h"
#include "vdedColors.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace vdgoDemo
{
// Boreholes stand this far right of the road (metres, positive to the right).
constexpr double kOffset = 20.0;
// Drawing units between the right edge of what the drawing showed and the borehole view.
constexpr double kViewGap = 100.0;
// Drawing units per metre of depth in the borehole view.
constexpr double kViewScale = 14.0;
// The borehole shown in the view (the one with the probing readings).
constexpr int kViewedBorehole = 1;

struct Layer
{
    int element;
    double thickness; // metres
};

struct BoreholeData
{
    const wchar_t* name;
    int picket; // hundreds of metres: stations 1+00, 2+00, 3+00
    double plus; // metres past the picket
    Layer layers[3];
    double water; // depth of the water level below the mouth (metres); 0: none met
    bool probing;
};

// The boreholes in station order. Topsoil loam, sand, clay from the mouth down; the water
// stands in the sand of the first two. The fourth, "С-4" at 2+20, stands in a hollow of the
// terrain where the topsoil is gone: sand, a lens of sandy loam met by no other borehole
// (element 3), clay.
const BoreholeData kBoreholes[] = {
    {L"С-1", 1, 0.0, {{0, 1.2}, {1, 2.6}, {2, 3.0}}, 2.4, false},
    {L"С-2", 2, 0.0, {{0, 1.6}, {1, 2.4}, {2, 2.8}}, 2.1, true},
    {L"С-4", 2, 20.0, {{1, 1.1}, {3, 0.9}, {2, 3.4}}, 0.0, false},
    {L"С-3", 3, 0.0, {{0, 1.0}, {1, 2.2}, {2, 3.6}}, 0.0, false},
};
constexpr int kBoreholeCount = sizeof(kBoreholes) / sizeof(kBoreholes[0]);

// Static-probing readings of the second borehole: depth (m), lateral and frontal value (MPa).
const double kReadings[][3] = {{0.5, 1.1, 2.4}, {1.0, 1.6, 3.8}, {1.5, 2.2, 5.6}, {2.0, 1.9, 4.9},
                               {2.5, 2.8, 7.2}, {3.0, 3.3, 8.5}, {3.5, 2.6, 6.8}, {4.0, 3.9, 9.6}};

Acad::ErrorStatus appendEntity(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId& id)
{
    std::unique_ptr<AcDbEntity> owned(entity);
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(id, entity);
    model->close();
    if (es != Acad::eOk)
        return es;
    owned.release()->close();
    return Acad::eOk;
}

// Appends the entity to model space, then opens it for write and lets it link itself to the
// objects it refers to (updateReferences).
template <class T> Acad::ErrorStatus appendLinked(AcDbDatabase* db, T* entity, AcDbObjectId& id)
{
    if (const Acad::ErrorStatus es = appendEntity(db, entity, id); es != Acad::eOk)
        return es;
    AcDbObjectPointer<T> open(id, AcDb::kForWrite);
    if (open.openStatus() != Acad::eOk)
        return open.openStatus();
    open->updateReferences();
    return Acad::eOk;
}

Acad::ErrorStatus appendObject(AcDbDatabase* db, AcDbObject* object, AcDbObjectId& id)
{
    std::unique_ptr<AcDbObject> owned(object);
    const Acad::ErrorStatus es = db->addAcDbObject(id, object);
    if (es != Acad::eOk)
        return es;
    owned.release()->close();
    return Acad::eOk;
}

// The box of what model space holds now, a view with its bands (false when nothing has
// extents).
bool drawnBox(AcDbDatabase* db, AcDbExtents& drawn)
{
    bool any = false;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return false;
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
            box.addPoint(AcGePoint3d(full.maxPoint().x, full.maxPoint().y, 0.0));
        }
        if (any)
            drawn.addExt(box);
        else
            drawn = box;
        any = true;
    }
    return any;
}

// A soil class under the classifier's ground folder, hatched by the host pattern, also where
// it is the inclusion of another class's element.
AcDbObjectId addGround(const VdGoStyleManager& styles, AcDbDatabase* db, const wchar_t* name, const wchar_t* pattern,
                       double scale, Adesk::UInt16 colour)
{
    const AcDbObjectId id = styles.createDefault(VdGo::kStyleClassGround, name, db);
    AcDbObjectPointer<VdDbGeologyClassGround> ground(id, AcDb::kForWrite);
    if (ground.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    ground->setHatchMainName(pattern);
    ground->setHatchMainScale(scale);
    ground->setHatchIncludeName(pattern);
    ground->setHatchIncludeScale(scale);
    AcCmColor color;
    color.setColorIndex(colour);
    ground->setColorMain(color);
    ground->setColorInclude(color);
    return id;
}

Acad::ErrorStatus addElement(AcDbDatabase* db, const AcDbObjectId& siteId, const wchar_t* name,
                             const AcDbObjectId& ground, const AcDbObjectId& include, const AcDbObjectId& geoindex,
                             VdGo::ConsistencyType consistency, Adesk::UInt16 colour, AcDbObjectId& id)
{
    auto* element = new VdDbGeologyElement;
    element->setDatabaseDefaults(db);
    element->setName(name);
    element->setGeologySiteId(siteId);
    element->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleElement, db));
    element->setGroundMain(ground);
    element->setGroundInclude(include);
    element->setGeoindex(geoindex);
    element->setConsistency(consistency);
    AcCmColor color;
    color.setColorIndex(colour);
    element->setColor(color);
    return appendLinked(db, element, id);
}

// The width of the probing graph column (drawing units, the standard style's is 15).
constexpr double kGraphColumnWidth = 45.0;

// The element column's text at the bottom right of each layer: the bottom's elevation and its
// elevation below the mouth ("151.59 / -1.60", in metres, as the value's format writes them),
// so that the column reads as the borehole's elevation and depth scale. Drawing units, as the
// standard layer label's: the text 2 high, 1 in from the layer's right side and above its
// bottom line.
constexpr double kBottomTextHeight = 2.0;
constexpr double kBottomTextInset = 1.0;

void appendBottomText(VdRsLabelLayout& layout)
{
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"Подошва (Текст)");
    text->contents().setValue(vdgoValueToken(VdSt::kValueElevation, g_strElementColumnBottomAbsolute) + L" / " +
                              vdgoValueToken(VdSt::kValueElevation, g_strElementColumnBottomRelative));
    text->anchorEntity().setValue(g_strObject);
    text->anchorPoint().setValue(18); // the layer's bottom right corner
    text->height().setValue(kBottomTextHeight);
    text->angle().setValue(0.0);
    text->offsetX().setValue(-kBottomTextInset);
    text->offsetY().setValue(kBottomTextInset);
    text->attachment().setValue(VdSt::kTextAttachmentBottomRight);
    text->color().setValue(vdedStringToColor(L"7"));
    // The layout refuses a name it already holds; the text is then not the layout's.
    if (layout.append(text) == 0)
        delete text;
}

// The demo's look of the standard column styles: the layer labels go unmasked (a mask takes
// the model background, dark, and would hide them on the white picture), and the two consistencies of the demo's elements are hatched apart (the
// standard style fills every consistency solid).
void tuneColumnStyles(AcDbDatabase* db)
{
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyleElement> element(
            VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnElement, db), AcDb::kForWrite);
        if (element.openStatus() == Acad::eOk)
        {
            VdRsLabelLayout& layout = element->layoutLabel();
            for (int i = 0; i < layout.count(); ++i)
                if (VdRsLabelEntityText* text = layout.at(i)->asText())
                    text->maskVisibility() = 0;
            appendBottomText(layout);
        }
    }
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyleConsistency> consistency(
        VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnConsistency, db), AcDb::kForWrite);
    if (consistency.openStatus() == Acad::eOk)
    {
        consistency->displayHatchHardplastic()->setHatchName(L"ANSI31");
        consistency->displayHatchSoftplastic()->setHatchName(L"NET");
    }
    // The probing graphs three times the standard width, so that their grid's resistance texts
    // ("8", "9", "10") and the values read at one depth ("1.1" and "2.4") stand apart; their
    // title in two lines, as the narrower columns wrap theirs, to stay inside its strip.
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyleGraph> graph(
        VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnGraph, db), AcDb::kForWrite);
    if (graph.openStatus() == Acad::eOk)
    {
        graph->setWidth(kGraphColumnWidth);
        CString title = graph->titleTextContent();
        title.Replace(L" ", L"\\P");
        graph->setTitleTextContent(title);
    }
}

// The standard borehole label as one line, the borehole's name and its mouth's elevation
// ("С-1, отм. 152.83"), square to the road and running away from it on the boreholes' side:
// the boreholes stand as close as 20 m apart, too close for labels along the road at the
// demo's label height. It stands straight out from its marker (1.5 m behind it, beside the
// sample line through the boreholes at whole hundreds) and starts past the road's picket texts
// and the sample lines' ends (40 m from the road), between the sample lines' labels, ending
// above the profile view's station texts. Its texts
// are sized through the drawing's output scale as every plan label of the demo: 1.25 high on
// paper (7.5 m at the demo's 6, half the road's station labels); the offsets are in paper units
// too.
constexpr double kLabelAhead = -0.25;
constexpr double kLabelOut = -3.75;
constexpr double kLabelHeight = 1.25;

// ---------------------------------------------------------------------------------------------
// The geological section

// The demo's terrain: the ground surface that the sections module's demo made under the road.
const wchar_t* const kTerrainName = L"EG";
// The terrain is a grid of points every 20 m along the road and across it: the boreholes stand
// on grid points. Those of the grid row at the hollow's station right of the road (the
// boreholes' offset and the next one out) are lowered this far (metres), deeper than the
// topsoil that the other boreholes meet; the fourth borehole logs no topsoil, so the topsoil
// pinches out between it and its neighbours and thins out to the surface on either side of
// the hollow; the centre line keeps the road's ground profile. The hollow is where the fourth borehole stands:
// its row at 2+20 changes only the triangles between 2+00 and 2+40, which none of the sections
// demo's sample lines (every 50 m) crosses.
constexpr int kHollowBorehole = 2;
constexpr double kHollowDepth = 1.8;
constexpr double kHollowOffsets[] = {kOffset, 2.0 * kOffset};
// Plan distance (metres) within which a terrain point stands on a borehole or hollow point.
constexpr double kGridTolerance = 1e-6;
// Drawing units between the lowest thing drawn before and the view's frame (room for its
// title), and left of the frame (room for the axis texts and the band's title column).
constexpr double kSectionGap = 150.0;
constexpr double kSectionIndent = 60.0;
// Metres of the view's window above the section's highest and below its lowest point, past
// whole metres.
constexpr double kSectionMargin = 1.0;
// Drawing units per metre of station and of elevation in the geological section view.
constexpr double kSectionScaleHorizontal = 1.0;
constexpr double kSectionScaleVertical = 10.0;
// The boreholes' names in the view start just right of their boreholes, above the ground, so
// the window runs this far (drawing units) past the last borehole for its name: the section
// draws into the window only, and a text the window would cut is not drawn at all.
constexpr double kSectionNameRoom = 12.0;
// Half the length of the strokes that mark the geology sample line's ends in plan (drawing
// units; the standard style's 10 would reach into the road's picket texts beside it).
constexpr double kLineStroke = 2.0;

// The folder of the demo's surfaces (the terrain is folder\EG\EG.pnt and EG.tin), read by
// the ground-line provider.
CString& surfacesFolder()
{
    static CString folder;
    return folder;
}

bool openTerrain(VdGeSurface& surface)
{
    return !surfacesFolder().IsEmpty() && surface.Init(surfacesFolder()) == 1 && surface.Open() == 1;
}

// The demo's ground-line provider for geology sample lines: the line draped on the surface its
// extended data names, as (station along the line, height) points. The surface is only read.
int demoGroundLine(VdDbGeologyExtendedData* data, AcArray<AcGePoint2d>& points)
{
    if (data == nullptr || data->surfaceName().IsEmpty())
        return 0;
    VdGeSurface surface(data->surfaceName());
    if (!openTerrain(surface))
        return 0;
    AcDbEntity* sample = data->sampleObject();
    const VdDbGeologySampleLine* line = VdDbGeologySampleLine::cast(sample);
    AcGePoint3dArray course;
    AcArray<AcGePolyline3d*> drape;
    int found = 0;
    if (line != nullptr && line->getSampleLineForSection(course) != 0 &&
        VdMt3dGrade::vdutSurfaceIntersectWithPolyline(surface, AcGePolyline3d(course), 0, drape) == 1)
    {
        for (const AcGePolyline3d* piece : drape)
            for (int i = 0; i < piece->numFitPoints(); ++i)
            {
                const AcGePoint3d p = piece->fitPointAt(i);
                const double station = line->stationOffset(AcGePoint2d(p.x, p.y)).x;
                // A point where two stretches meet comes twice.
                if (found != 0 && std::fabs(station - points.last().x) < 1e-6)
                    continue;
                points.append(AcGePoint2d(station, p.z));
                found = 1;
            }
    }
    for (AcGePolyline3d* piece : drape)
        delete piece;
    if (sample != nullptr)
        sample->close();
    return found;
}

// The station of a borehole along the road (metres).
double stationOf(const BoreholeData& data)
{
    return 100.0 * data.picket + data.plus;
}

// Lowers the terrain's points of the hollow and saves the terrain; `mouths` then hold the
// terrain's heights at the boreholes' plan points, in table order. eFileAccessErr when the
// terrain cannot be read or written, eInvalidInput when a borehole or the hollow stands on no
// point of it.
Acad::ErrorStatus shapeTerrain(const VdRsAlignmentPlan& plan, double (&mouths)[kBoreholeCount])
{
    VdGeSurface surface(kTerrainName);
    if (!openTerrain(surface))
        return Acad::eFileAccessErr;
    VdGeSurfacePoints& points = surface.GetSurfacePoints();
    // The terrain's point at the plan point, or -1.
    const auto pointAt = [&points](const AcGePoint2d& at) {
        for (int i = 0; i < points.GetCount(); ++i)
            if (std::hypot(points[i][0] - at.x, points[i][1] - at.y) <= kGridTolerance)
                return i;
        return -1;
    };
    for (const double offset : kHollowOffsets)
    {
        const int i = pointAt(plan.pointLocation(stationOf(kBoreholes[kHollowBorehole]), offset));
        if (i < 0)
            return Acad::eInvalidInput;
        points[i][2] -= kHollowDepth;
    }
    for (int k = 0; k < kBoreholeCount; ++k)
    {
        const int i = pointAt(plan.pointLocation(stationOf(kBoreholes[k]), kOffset));
        if (i < 0)
            return Acad::eInvalidInput;
        mouths[k] = points[i][2];
    }
    surface.SetModifiedFlag(1);
    return surface.SaveAll() == 1 ? Acad::eOk : Acad::eFileAccessErr;
}

// The demo's look of the geological section: strata filled in the geoindex's light grey (the
// standard element style fills with the model background, dark, which would black out the
// hatches on the white picture) and hatched by their soil classes, the water line shown in
// blue, and the boreholes drawn as lines rather than columns (whose cells fill with the
// background too).
void tuneSectionStyle(AcDbDatabase* db, const AcDbObjectId& geoindex)
{
    {
        AcDbObjectPointer<VdDbGeologyElementStyle> element(VdGoStyleManager::styleStandard(VdGo::kStyleElement, db),
                                                           AcDb::kForWrite);
        if (element.openStatus() == Acad::eOk)
            element->setColor2dBackground(VdDbGeologyElementStyle::kColorGeoindex);
        AcDbObjectPointer<VdDbGeologyClassGeoindex> index(geoindex, AcDb::kForWrite);
        if (index.openStatus() == Acad::eOk)
        {
            AcCmColor light;
            light.setColorIndex(254);
            index->setColor(light);
        }
    }
    AcDbObjectPointer<VdDbGeologySectionStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleSection, db),
                                                     AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    style->display2dElementHatch()->setVisible(1);
    style->display2dBoreholeConsistencyElementColumn()->setVisible(0);
    style->display2dBoreholeLeftElementColumn()->setVisible(0);
    style->display2dBoreholeRightElementColumn()->setVisible(0);
    VdRsDisplayStyle* water = style->display2dAquiferBorder();
    water->setVisible(1);
    AcCmColor blue;
    blue.setColorIndex(5);
    water->setColor(blue);
}

// The section's borehole names at the height of the view's station texts (the standard
// section label's 0.5 is lost among the view's texts of 2 and 2.5), from the lower left corner
// of their text: the first borehole stands on the window's left side.
void tuneSectionLabelStyle(AcDbDatabase* db)
{
    double height = 0.0;
    {
        AcDbObjectPointer<VdDbGeologySectionViewStyle> view(
            VdGoStyleManager::styleStandard(VdGo::kStyleSectionView, db), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return;
        height = view->axeTop().majorTextHeight;
    }
    AcDbObjectPointer<VdDbLabelStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleSectionLabelBorehole, db),
                                            AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    VdRsLabelLayout& layout = style->layout();
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText())
        {
            text->height() = height;
            text->attachment().setValue(static_cast<Adesk::UInt32>(VdSt::kTextAttachmentBottomLeft));
        }
}

void tuneLabelStyle(AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbLabelStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeLabelBorehole, db),
                                            AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    VdRsLabelLayout& layout = style->layout();
    layout.useScale().setValue(1);
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText())
        {
            CString contents = text->contents().value();
            contents.Replace(L"Номер: ", L"");
            contents.Replace(L"\nОтметка: ", L", отм. ");
            text->contents().setValue(contents);
            text->angle().setValue(-std::numbers::pi / 2.0);
            text->attachment().setValue(static_cast<Adesk::UInt32>(VdSt::kTextAttachmentMiddleLeft));
            text->offsetX() = kLabelAhead;
            text->offsetY() = kLabelOut;
            text->height() = kLabelHeight;
        }
}

// Every column's gap (drawing units): a column's box is its width and gap wide and starts its
// own gap right of the end of the previous column's width, so the boxes touch only when the
// gaps are equal (unequal ones overlap the boxes in narrow strips of their own).
constexpr double kColumnGap = 2.0;

// A column of the style's kind appended to the view's set, beside the last.
void appendColumn(VdDbGeologyBoreholeView& view, VdRsGeologyBoreholeViewColumn::ColumnType type,
                  VdGo::StyleType style, AcDbDatabase* db)
{
    auto* column = new VdRsGeologyBoreholeViewColumn(type);
    view.columnSet().append(column);
    column->setStyle(VdGoStyleManager::styleStandard(style, db));
    column->setGap(kColumnGap);
}

// A borehole of the data placed along the road by picket, plus and offset, its mouth at the
// elevation, with its layers, a sample of each kind, its water level and readings.
Acad::ErrorStatus addBorehole(AcDbDatabase* db, const BoreholeData& data, const AcDbObjectId& siteId,
                              const AcDbObjectId& alignmentId, const AcDbObjectId* elements,
                              const AcDbObjectId& aquiferId, double elevation, AcDbObjectId& id)
{
    auto* borehole = new VdDbGeologyBorehole;
    borehole->setDatabaseDefaults(db);
    borehole->setName(data.name);
    borehole->setGeologySiteId(siteId);
    borehole->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBorehole, db));
    borehole->setLabelStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeLabelBorehole, db));
    borehole->setAlignmentId(alignmentId);
    borehole->setPicketPlusOffset(data.picket, data.plus, kOffset);
    if (borehole->updatePositionByStation(alignmentId) == 0)
    {
        delete borehole;
        return Acad::eInvalidInput;
    }
    borehole->setElevation(elevation);
    double depth = 0.0;
    for (const Layer& layer : data.layers)
    {
        borehole->elementAppend(elements[layer.element], layer.thickness);
        depth += layer.thickness;
    }
    // A disturbed sample in the first layer, an undisturbed one in the second, water in the
    // third.
    borehole->probeAppend(0.5 * data.layers[0].thickness, VdGo::kProbeDisturbed);
    borehole->probeAppend(data.layers[0].thickness + 0.5 * data.layers[1].thickness, VdGo::kProbeUndisturbed);
    borehole->probeAppend(depth - 0.5 * data.layers[2].thickness, VdGo::kProbeWater);
    if (data.water > 0.0)
        borehole->aquiferAppend(aquiferId, data.water);
    if (data.probing)
        for (const auto& reading : kReadings)
            borehole->addResistancelData(reading[0], reading[1], reading[2]);
    return appendLinked(db, borehole, id);
}

// The titles of the demo's section-data bands.
const wchar_t* const kElevationsTitle = L"Отметки устьев, м";
const wchar_t* const kDistancesTitle = L"Расстояния, м";

void titleBandStyle(const AcDbObjectId& id, const wchar_t* title)
{
    AcDbObjectPointer<VdDbGeologySectionViewBandStyleSection> style(id, AcDb::kForWrite);
    if (style.openStatus() == Acad::eOk)
        style->setTitleTextContent(title);
}

// The geology sample line through the boreholes (in their order), its extended data naming
// the terrain, the section analysed and built from them, and its view below everything drawn
// so far: the standard view style and band set, the window the section fills.
Acad::ErrorStatus addSection(AcDbDatabase* db, const AcDbObjectId& siteId, const AcDbObjectId& geoindex,
                             const AcArray<AcDbObjectId>& boreholes)
{
    vdgoSetGeologyGetSampleLineProfileBySurfaceFunc(demoGroundLine);
    {
        AcDbObjectPointer<VdDbGeologySampleLineStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleLine, db),
                                                            AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->setStroke(kLineStroke);
    }
    AcDbObjectId lineId;
    {
        auto* line = new VdDbGeologySampleLine;
        line->setDatabaseDefaults(db);
        line->setName(L"Линия 1");
        line->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleLine, db));
        // No plan label: the line's name would stand on the road's picket texts at both ends.
        line->setGeologySiteId(siteId);
        if (const Acad::ErrorStatus es = appendLinked(db, line, lineId); es != Acad::eOk)
            return es;
    }
    AcDbObjectId dataId;
    {
        auto* data = new VdDbGeologyExtendedData(siteId, lineId);
        data->setDatabaseDefaults(db);
        data->boreholeAppend(boreholes);
        data->setSurfaceName(kTerrainName);
        if (const Acad::ErrorStatus es = appendLinked(db, data, dataId); es != Acad::eOk)
            return es;
    }
    {
        AcDbObjectPointer<VdDbGeologySampleLine> open(lineId, AcDb::kForWrite);
        if (open.openStatus() != Acad::eOk)
            return open.openStatus();
        open->updateLine();
    }
    {
        AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForWrite);
        if (site.openStatus() != Acad::eOk)
            return site.openStatus();
        site->analysis();
    }
    tuneSectionStyle(db, geoindex);
    tuneSectionLabelStyle(db);
    AcDbObjectId sectionId;
    double startStation = 0.0, endStation = 0.0, lowest = 0.0, highest = 0.0;
    {
        auto* section = new VdDbGeologySection;
        section->setDatabaseDefaults(db);
        section->setName(L"Разрез 1");
        section->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSection, db));
        if (const Acad::ErrorStatus es = appendEntity(db, section, sectionId); es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbGeologySection> open(sectionId, AcDb::kForWrite);
        if (open.openStatus() != Acad::eOk)
            return open.openStatus();
        open->setGeologyExtendedDataId(dataId);
        if (open->analysis(1) == 0 || open->createPolygon() == 0)
            return Acad::eInvalidInput;
        open->getBoundaries(startStation, endStation, lowest, highest);
    }

    // The window: the section's stations and room for the last borehole's name, its elevations
    // widened to whole metres and one more above and below.
    const double bottom = std::floor(lowest) - kSectionMargin;
    const double top = std::ceil(highest) + kSectionMargin;
    AcDbExtents drawn;
    drawnBox(db, drawn);
    auto* view = new VdDbGeologySectionView;
    view->setDatabaseDefaults(db);
    view->setName(L"Разрез по линии 1");
    view->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleSectionView, db));
    view->setSampleLineId(lineId);
    view->setSectionId(sectionId);
    view->setStationElevation(startStation, bottom, endStation + kSectionNameRoom / kSectionScaleHorizontal, top);
    view->setScale(kSectionScaleHorizontal, kSectionScaleVertical);
    view->setPosition(AcGePoint3d(drawn.minPoint().x + kSectionIndent,
                                  drawn.minPoint().y - kSectionGap - (top - bottom) * kSectionScaleVertical, 0.0));
    // The standard band set (a band of the boreholes' mouth elevations), then a band of the
    // distances between the boreholes.
    {
        AcDbObjectPointer<VdDbGeologySectionViewBandSet> bands(
            VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSet, db), AcDb::kForRead);
        if (bands.openStatus() == Acad::eOk)
            view->bandSet() = *bands.object();
    }
    {
        AcDbObjectPointer<VdDbTreeNode> folder(VdGoStyleManager::styleRoot(VdGo::kStyleSectionViewBandSection, db),
                                               AcDb::kForRead);
        const AcDbObjectId distances = folder.openStatus() == Acad::eOk ? folder->at(CString(L"Расстояния"))
                                                                        : AcDbObjectId::kNull;
        if (!distances.isNull())
        {
            auto* band = new VdRsGeologySectionViewBand(VdRsGeologySectionViewBand::kSection);
            band->setStyle(distances);
            view->bandSet().bandBottomAppend(band);
        }
        // The two styles' titles say what their bands show (both are titled by their kind).
        titleBandStyle(VdGoStyleManager::styleStandard(VdGo::kStyleSectionViewBandSection, db), kElevationsTitle);
        titleBandStyle(distances, kDistancesTitle);
    }
    AcDbObjectId viewId;
    return appendLinked(db, view, viewId);
}
} // namespace vdgoDemo

Acad::ErrorStatus vdgoAddDemoGeology(AcDbDatabase* db, const wchar_t* folder)
{
    using namespace vdgoDemo;
    using Column = VdRsGeologyBoreholeViewColumn;
    if (db == nullptr || folder == nullptr)
        return Acad::eNullObjectPointer;
    surfacesFolder() = CString(folder) + L"\\surfaces";

    // The road and its ground profile.
    AcDbObjectId alignmentId;
    AcDbObjectId groundId;
    VdRsAlignmentPlan plan;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        alignmentId = alignment->objectId();
        groundId = vdscDemoProfileOf(*alignment, 2);
        plan = alignment->plan();
        alignment->close();
    }
    if (groundId.isNull())
        return Acad::eKeyNotFound;

    // The trees a loaded drawing gets; a drawing made in memory gets them here.
    const VdGoStyleManager styles;
    styles.createDatabase(db);
    VdGoObjectManager().createDatabase(db);
    const AcDbObjectId rootId = VdGoObjectManager().root(db);
    if (VdGoStyleManager::styleStandard(VdGo::kStyleBorehole, db).isNull() || rootId.isNull())
        return Acad::eNotApplicable;

    AcDbObjectId siteId;
    {
        auto* site = new VdDbGeologySite;
        site->setName(L"Площадка 1");
        if (const Acad::ErrorStatus es = appendObject(db, site, siteId); es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbTreeNode> root(rootId, AcDb::kForWrite);
        if (root.openStatus() != Acad::eOk)
            return root.openStatus();
        root->setAt(L"Площадка 1", siteId);
    }

    // Soil classes: sand with small crosses, clay hatched at 45 degrees; loam is clay with sand included.
    const AcDbObjectId sand = addGround(styles, db, L"Песок", L"CROSS", 1.0, 42);
    const AcDbObjectId clay = addGround(styles, db, L"Глина", L"ANSI31", 0.5, 30);
    const AcDbObjectId geoindex = styles.createDefault(VdGo::kStyleClassGeoindex, L"aQIV", db);
    {
        AcDbObjectPointer<VdDbGeologyClassGeoindex> index(geoindex, AcDb::kForWrite);
        if (index.openStatus() == Acad::eOk)
        {
            index->setN1(L"a");
            index->setH1(L"Q");
            index->setL1(L"IV");
        }
    }
    // Sandy loam, met only as the lens of the fourth borehole: a square grid.
    const AcDbObjectId sandyLoam = addGround(styles, db, L"Супесь", L"NET", 0.5, 52);
    AcDbObjectId elements[4];
    if (const Acad::ErrorStatus es = addElement(db, siteId, L"ИГЭ-1 Суглинок", clay, sand, geoindex,
                                                VdGo::ConsistencyType(2), 32, elements[0]);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = addElement(db, siteId, L"ИГЭ-2 Песок", sand, AcDbObjectId::kNull, geoindex,
                                                VdGo::kConsistencyNone, 42, elements[1]);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = addElement(db, siteId, L"ИГЭ-3 Глина", clay, AcDbObjectId::kNull, geoindex,
                                                VdGo::ConsistencyType(4), 30, elements[2]);
        es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = addElement(db, siteId, L"ИГЭ-4 Супесь", sandyLoam, AcDbObjectId::kNull,
                                                geoindex, VdGo::ConsistencyType(2), 52, elements[3]);
        es != Acad::eOk)
        return es;

    AcDbObjectId aquiferId;
    {
        auto* aquifer = new VdDbGeologyAquifer;
        aquifer->setName(L"Грунтовые воды");
        aquifer->setGeologySiteId(siteId);
        if (const Acad::ErrorStatus es = appendObject(db, aquifer, aquiferId); es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbGeologyAquifer> open(aquiferId, AcDb::kForWrite);
        if (open.openStatus() != Acad::eOk)
            return open.openStatus();
        open->updateReferences();
    }

    // The boreholes, placed along the road by picket, plus and offset, their mouths on the
    // terrain (the fourth in its hollow).
    double mouths[kBoreholeCount] = {};
    if (const Acad::ErrorStatus es = shapeTerrain(plan, mouths); es != Acad::eOk)
        return es;
    tuneLabelStyle(db);
    AcArray<AcDbObjectId> boreholes;
    for (int k = 0; k < kBoreholeCount; ++k)
    {
        AcDbObjectId id;
        if (const Acad::ErrorStatus es =
                addBorehole(db, kBoreholes[k], siteId, alignmentId, elements, aquiferId, mouths[k], id);
            es != Acad::eOk)
            return es;
        boreholes.append(id);
    }

    // The road's extended data: the boreholes along it, its ground line from the profile.
    {
        auto* data = new VdDbGeologyExtendedData(siteId, alignmentId);
        data->setDatabaseDefaults(db);
        data->boreholeAppend(boreholes);
        data->setAlignmentProfileId(groundId);
        AcDbObjectId id;
        if (const Acad::ErrorStatus es = appendLinked(db, data, id); es != Acad::eOk)
            return es;
    }

    // The borehole view, right of everything drawn so far, its top level with the drawing's.
    AcDbExtents drawn;
    const bool any = drawnBox(db, drawn);
    const double right = any ? drawn.maxPoint().x : 0.0;
    const double top = any ? drawn.maxPoint().y : 0.0;
    auto* view = new VdDbGeologyBoreholeView;
    view->setDatabaseDefaults(db);
    view->setName(L"Колонка С-2");
    view->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeView, db));
    {
        // The title names the borehole shown, its mouth's elevation and its depth.
        AcDbObjectPointer<VdDbGeologyBoreholeViewStyle> style(view->styleId(), AcDb::kForWrite);
        if (style.openStatus() == Acad::eOk)
            style->setTitleContent(style->titleContent() + L" " +
                                   vdgoValueToken(VdSt::kValueString, g_strBoreholeViewNumber) +
                                   L"\nотметка устья " +
                                   vdgoValueToken(VdSt::kValueElevation, g_strBoreholeViewElevation) + L", глубина " +
                                   vdgoValueToken(VdSt::kValueDistance, g_strBoreholeViewDepth) + L" м");
    }
    view->setBoreholeId(boreholes[kViewedBorehole]);
    view->setPosition(AcGePoint3d(right + kViewGap, top, 0.0));
    view->setScaleVertical(kViewScale);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewColumnSet> set(
            VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnSet, db), AcDb::kForRead);
        if (set.openStatus() == Acad::eOk)
            view->columnSet() = *set.object();
        for (int i = 0; i < view->columnSet().count(); ++i)
            view->columnSet().at(i)->setGap(kColumnGap);
    }
    tuneColumnStyles(db);
    appendColumn(*view, Column::kConsistency, VdGo::kStyleBoreholeViewColumnConsistency, db);
    appendColumn(*view, Column::kProbe, VdGo::kStyleBoreholeViewColumnProbe, db);
    appendColumn(*view, Column::kAquifer, VdGo::kStyleBoreholeViewColumnAquifer, db);
    appendColumn(*view, Column::kGraph, VdGo::kStyleBoreholeViewColumnGraph, db);
    AcDbObjectId viewId;
    if (const Acad::ErrorStatus es = appendLinked(db, view, viewId); es != Acad::eOk)
        return es;

    // The geological section through the boreholes.
    return addSection(db, siteId, geoindex, boreholes);
}
