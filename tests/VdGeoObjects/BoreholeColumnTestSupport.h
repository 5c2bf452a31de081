#pragma once
// A borehole drawn in a column view for the column style tests: a site with two soil classes
// (a main one hatched "ANSI31" in red, an inclusion "CROSS" in green), a geological index, four
// elements of consistencies 2, 2, 4, 2 and a borehole at mouth elevation 100 with the layers
// 2, 1, 1.5 and 0.5 thick (depth 5). The view stands at (10, 200) with vertical scale 4, so an
// elevation e lies at y = 200 - (100 - e) x 4 and the bottom at 180. Columns are appended with
// a style added to the drawing; a column's content is drawn by its style into the host's
// display list, with the marker counter starting at 1 and empty segment lists.

#include "GeologyTestSupport.h"

#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"

#include "db/AcCmColor.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

struct DrawnColumn
{
    vdhost::GiDisplayList list;
    int result = -1;
    int marker = 1;
    AcGePoint2dArray starts;
    AcGePoint2dArray ends;

    // The primitives of the kind, in drawing order.
    std::vector<const vdhost::GiPrimitive*> of(vdhost::GiPrimitive::Kind kind) const
    {
        std::vector<const vdhost::GiPrimitive*> found;
        for (const vdhost::GiPrimitive& primitive : list)
            if (primitive.kind == kind)
                found.push_back(&primitive);
        return found;
    }
    // The texts drawn, in order.
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> found;
        for (const vdhost::GiPrimitive* text : of(vdhost::GiPrimitive::kText))
            found.push_back(text->text);
        return found;
    }
};

inline AcCmColor colorIndex(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

class BoreholeColumnTest : public GeologyTest
{
protected:
    static constexpr double kMouth = 100.0;
    static constexpr double kScale = 4.0;
    static constexpr double kViewX = 10.0;
    static constexpr double kViewY = 200.0;

    void SetUp() override
    {
        GeologyTest::SetUp();
        siteId = addSite();
        elementStyleId = addObject(new VdDbGeologyElementStyle);
        groundMainId = addGround(L"Суглинок", L"ANSI31", colorIndex(1), L"тугопластичный");
        groundIncludeId = addGround(L"Щебень", L"CROSS", colorIndex(3), L"до 10%");
        auto* geoindex = new VdDbGeologyClassGeoindex;
        geoindex->setName(L"Четвертичные");
        geoindex->setN1(L"Q");
        geoindexId = addObject(geoindex);
        for (const auto& [name, consistency] : {std::pair{L"ИГЭ-1", 2}, std::pair{L"ИГЭ-2", 2},
                                                std::pair{L"ИГЭ-3", 4}, std::pair{L"ИГЭ-4", 2}})
            elementIds.push_back(addLayerElement(name, static_cast<VdGo::ConsistencyType>(consistency)));
        boreholeId = addBorehole(siteId, L"С-1", AcGePoint3d(500.0, 600.0, kMouth),
                                 {{elementIds[0], 2.0}, {elementIds[1], 1.0}, {elementIds[2], 1.5}, {elementIds[3], 0.5}});
        auto* view = new VdDbGeologyBoreholeView;
        view->setBoreholeId(boreholeId);
        view->setPosition(AcGePoint3d(kViewX, kViewY, 0.0));
        view->setScaleVertical(kScale);
        viewId = addToModelSpace(view);
    }

    static double yOf(double elevation) { return kViewY - (kMouth - elevation) * kScale; }

    AcDbObjectId addGround(const wchar_t* name, const wchar_t* pattern, const AcCmColor& color,
                           const wchar_t* description) const
    {
        auto* ground = new VdDbGeologyClassGround;
        ground->setName(name);
        ground->setDescription(description);
        ground->setHatchMainName(pattern);
        ground->setHatchMainScale(0.5);
        ground->setColorMain(color);
        ground->setColorInclude(color);
        return addObject(ground);
    }

    AcDbObjectId addLayerElement(const wchar_t* name, VdGo::ConsistencyType consistency) const
    {
        const AcDbObjectId id = addElement(siteId, name);
        AcDbObjectPointer<VdDbGeologyElement> element(id, AcDb::kForWrite);
        element->setStyleId(elementStyleId);
        element->setGroundMain(groundMainId);
        element->setGroundInclude(groundIncludeId);
        element->setGeoindex(geoindexId);
        element->setConsistency(consistency);
        element->setDescription(CString(L"описание ") + name);
        return id;
    }

    // Adds the style to the drawing and a column of the type with it (and the gap) to the view.
    AcDbObjectId addColumn(AcDbObject* style, VdRsGeologyBoreholeViewColumn::ColumnType type, double gap = 0.0)
    {
        const AcDbObjectId styleId = addObject(style);
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForWrite);
        auto* column = new VdRsGeologyBoreholeViewColumn(type);
        column->setStyle(styleId);
        column->setGap(gap);
        view->columnSet().append(column);
        return styleId;
    }

    // Column `index` of the view drawn by its style, opened as Style.
    template <class Style>
    DrawnColumn drawColumn(const AcDbObjectId& styleId, int index = 0,
                           AcGiRegenType regen = kAcGiStandardDisplay) const
    {
        DrawnColumn drawn;
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(viewId, AcDb::kForRead);
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForRead);
        AcDbObjectPointer<Style> style(styleId, AcDb::kForRead);
        EXPECT_EQ(style.openStatus(), Acad::eOk);
        if (style.openStatus() != Acad::eOk)
            return drawn;
        vdhost::GiDisplayContext context(drawn.list);
        context.setRegenType(regen);
        context.setDatabase(db);
        drawn.result = style->drawColumn(&context.worldDraw(), view.object(), borehole.object(),
                                         view->columnSet().at(index), drawn.marker, drawn.starts, drawn.ends);
        return drawn;
    }

    template <class Style, class Change>
    void changeStyle(const AcDbObjectId& styleId, Change change) const
    {
        AcDbObjectPointer<Style> style(styleId, AcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Acad::eOk);
        change(*style);
    }

    void changeBorehole(const std::function<void(VdDbGeologyBorehole&)>& change) const
    {
        AcDbObjectPointer<VdDbGeologyBorehole> borehole(boreholeId, AcDb::kForWrite);
        ASSERT_EQ(borehole.openStatus(), Acad::eOk);
        change(*borehole);
    }

    AcDbObjectId siteId;
    AcDbObjectId elementStyleId;
    AcDbObjectId groundMainId;
    AcDbObjectId groundIncludeId;
    AcDbObjectId geoindexId;
    std::vector<AcDbObjectId> elementIds;
    AcDbObjectId boreholeId;
    AcDbObjectId viewId;
};
