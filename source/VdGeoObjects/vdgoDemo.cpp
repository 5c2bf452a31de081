// The host program's demo of the geology module, made as an outside command module makes
// geology: the site and its classes, elements and aquifer in the drawing's trees, boreholes
// beside the road placed by station, the road's extended data listing them, and a column view
// of one borehole to the right of the rest of the drawing.

#include "vdgoDemo.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySite.h"
#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbTreeNode.h"
#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "VdGoStyleManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"

#include "db/AcCmColor.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"

#include <algorithm>
#include <memory>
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
    Layer layers[3];
    double water; // depth of the water level below the mouth (metres); 0: none met
    bool probing;
};

// Topsoil loam, sand, clay from the mouth down; the water stands in the sand.
const BoreholeData kBoreholes[3] = {
    {L"С-1", 1, {{0, 1.2}, {1, 2.6}, {2, 3.0}}, 2.4, false},
    {L"С-2", 2, {{0, 1.6}, {1, 2.4}, {2, 2.8}}, 2.1, true},
    {L"С-3", 3, {{0, 1.0}, {1, 2.2}, {2, 3.6}}, 0.0, false},
};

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

Acad::ErrorStatus appendObject(AcDbDatabase* db, AcDbObject* object, AcDbObjectId& id)
{
    std::unique_ptr<AcDbObject> owned(object);
    const Acad::ErrorStatus es = db->addAcDbObject(id, object);
    if (es != Acad::eOk)
        return es;
    owned.release()->close();
    return Acad::eOk;
}

// The alignment's profile of the number, or the null id.
AcDbObjectId profileOf(const VdDbAlignment& alignment, int number)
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

// The right and top edges of what model space holds now (0, 0 when nothing has extents).
void drawnRightTop(AcDbDatabase* db, double& right, double& top)
{
    right = 0.0;
    top = 0.0;
    bool any = false;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbExtents box;
        if (entity.openStatus() != Acad::eOk || entity->getGeomExtents(box) != Acad::eOk)
            continue;
        right = any ? std::max(right, box.maxPoint().x) : box.maxPoint().x;
        top = any ? std::max(top, box.maxPoint().y) : box.maxPoint().y;
        any = true;
    }
}

// A soil class under the classifier's ground folder, hatched by the host pattern.
AcDbObjectId addGround(const VdGoStyleManager& styles, AcDbDatabase* db, const wchar_t* name, const wchar_t* pattern,
                       double scale, Adesk::UInt16 colour)
{
    const AcDbObjectId id = styles.createDefault(VdGo::kStyleClassGround, name, db);
    AcDbObjectPointer<VdDbGeologyClassGround> ground(id, AcDb::kForWrite);
    if (ground.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    ground->setHatchMainName(pattern);
    ground->setHatchMainScale(scale);
    AcCmColor color;
    color.setColorIndex(colour);
    ground->setColorMain(color);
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
    if (const Acad::ErrorStatus es = appendEntity(db, element, id); es != Acad::eOk)
        return es;
    AcDbObjectPointer<VdDbGeologyElement> open(id, AcDb::kForWrite);
    if (open.openStatus() != Acad::eOk)
        return open.openStatus();
    open->updateReferences();
    return Acad::eOk;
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
        }
    }
    AcDbObjectPointer<VdDbGeologyBoreholeViewColumnStyleConsistency> consistency(
        VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnConsistency, db), AcDb::kForWrite);
    if (consistency.openStatus() == Acad::eOk)
    {
        consistency->displayHatchHardplastic()->setHatchName(L"ANSI31");
        consistency->displayHatchSoftplastic()->setHatchName(L"NET");
    }
}

// The standard borehole label moved along the road past the road's picket text ("ПК 1" ..
// "ПК 3"), which stands right of the road from about 18 to 33 m at every hundred metres, just
// where the demo's boreholes are: the label starts this far ahead of its marker.
constexpr double kLabelAhead = 30.0;

void tuneLabelStyle(AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbLabelStyle> style(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeLabelBorehole, db),
                                            AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    VdRsLabelLayout& layout = style->layout();
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText())
            text->offsetX() = kLabelAhead;
}

// A column of the style's kind appended to the view's set, 2 drawing units right of the last.
void appendColumn(VdDbGeologyBoreholeView& view, VdRsGeologyBoreholeViewColumn::ColumnType type,
                  VdGo::StyleType style, AcDbDatabase* db)
{
    auto* column = new VdRsGeologyBoreholeViewColumn(type);
    view.columnSet().append(column);
    column->setStyle(VdGoStyleManager::styleStandard(style, db));
    column->setGap(2.0);
}
} // namespace vdgoDemo

Acad::ErrorStatus vdgoAddDemoGeology(AcDbDatabase* db)
{
    using namespace vdgoDemo;
    using Column = VdRsGeologyBoreholeViewColumn;
    if (db == nullptr)
        return Acad::eNullObjectPointer;

    // The road and its ground profile, on which the mouths stand.
    AcDbObjectId alignmentId;
    AcDbObjectId groundId;
    {
        VdDbAlignment* alignment = VdAgObjectManager().alignment(1, AcDb::kForRead, db);
        if (alignment == nullptr)
            return Acad::eKeyNotFound;
        alignmentId = alignment->objectId();
        groundId = profileOf(*alignment, 2);
        alignment->close();
    }
    AcDbObjectPointer<VdDbProfile> ground(groundId, AcDb::kForRead);
    if (ground.openStatus() != Acad::eOk)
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
    AcDbObjectId elements[3];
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

    // The boreholes, placed along the road by picket, plus and offset.
    tuneLabelStyle(db);
    AcArray<AcDbObjectId> boreholes;
    for (const BoreholeData& data : kBoreholes)
    {
        auto* borehole = new VdDbGeologyBorehole;
        borehole->setDatabaseDefaults(db);
        borehole->setName(data.name);
        borehole->setGeologySiteId(siteId);
        borehole->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBorehole, db));
        borehole->setLabelStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeLabelBorehole, db));
        borehole->setAlignmentId(alignmentId);
        borehole->setPicketPlusOffset(data.picket, 0.0, kOffset);
        if (borehole->updatePositionByStation(alignmentId) == 0)
        {
            delete borehole;
            return Acad::eInvalidInput;
        }
        borehole->setElevation(ground->elevationAt(100.0 * data.picket));
        double depth = 0.0;
        for (const Layer& layer : data.layers)
        {
            borehole->elementAppend(elements[layer.element], layer.thickness);
            depth += layer.thickness;
        }
        // A disturbed sample in the first layer, an undisturbed one in the second, water in
        // the third.
        borehole->probeAppend(0.5 * data.layers[0].thickness, VdGo::kProbeDisturbed);
        borehole->probeAppend(data.layers[0].thickness + 0.5 * data.layers[1].thickness, VdGo::kProbeUndisturbed);
        borehole->probeAppend(depth - 0.5 * data.layers[2].thickness, VdGo::kProbeWater);
        if (data.water > 0.0)
            borehole->aquiferAppend(aquiferId, data.water);
        if (data.probing)
            for (const auto& reading : kReadings)
                borehole->addResistancelData(reading[0], reading[1], reading[2]);
        AcDbObjectId id;
        if (const Acad::ErrorStatus es = appendEntity(db, borehole, id); es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbGeologyBorehole> open(id, AcDb::kForWrite);
        if (open.openStatus() != Acad::eOk)
            return open.openStatus();
        open->updateReferences();
        boreholes.append(id);
    }
    ground.close();

    // The road's extended data: the boreholes along it, its ground line from the profile.
    {
        auto* data = new VdDbGeologyExtendedData(siteId, alignmentId);
        data->setDatabaseDefaults(db);
        data->boreholeAppend(boreholes);
        data->setAlignmentProfileId(groundId);
        AcDbObjectId id;
        if (const Acad::ErrorStatus es = appendEntity(db, data, id); es != Acad::eOk)
            return es;
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        if (open.openStatus() != Acad::eOk)
            return open.openStatus();
        open->updateReferences();
    }

    // The borehole view, right of everything drawn so far, its top level with the drawing's.
    double right = 0.0;
    double top = 0.0;
    drawnRightTop(db, right, top);
    auto* view = new VdDbGeologyBoreholeView;
    view->setDatabaseDefaults(db);
    view->setName(L"Колонка С-2");
    view->setStyleId(VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeView, db));
    view->setBoreholeId(boreholes[kViewedBorehole]);
    view->setPosition(AcGePoint3d(right + kViewGap, top, 0.0));
    view->setScaleVertical(kViewScale);
    {
        AcDbObjectPointer<VdDbGeologyBoreholeViewColumnSet> set(
            VdGoStyleManager::styleStandard(VdGo::kStyleBoreholeViewColumnSet, db), AcDb::kForRead);
        if (set.openStatus() == Acad::eOk)
            view->columnSet() = *set.object();
    }
    tuneColumnStyles(db);
    appendColumn(*view, Column::kConsistency, VdGo::kStyleBoreholeViewColumnConsistency, db);
    appendColumn(*view, Column::kProbe, VdGo::kStyleBoreholeViewColumnProbe, db);
    appendColumn(*view, Column::kAquifer, VdGo::kStyleBoreholeViewColumnAquifer, db);
    appendColumn(*view, Column::kGraph, VdGo::kStyleBoreholeViewColumnGraph, db);
    AcDbObjectId viewId;
    if (const Acad::ErrorStatus es = appendEntity(db, view, viewId); es != Acad::eOk)
        return es;
    AcDbObjectPointer<VdDbGeologyBoreholeView> open(viewId, AcDb::kForWrite);
    if (open.openStatus() != Acad::eOk)
        return open.openStatus();
    open->updateReferences();
    return Acad::eOk;
}
