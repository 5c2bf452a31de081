#pragma once
// A borehole view for the view and column record tests: a site, a borehole at mouth elevation
// 152.37 with two layers (2.0 and 4.25 thick: depth 6.25), a view style and base column styles
// of a chosen width and title height. A view is built with its columns (style, gap, type),
// added to model space and entered into its borehole's view list; drawing it records into the
// host's display list.

#include "GeologyTestSupport.h"

#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyle.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdRsGeologyBoreholeViewColumn.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <initializer_list>
#include <vector>

struct ViewColumn
{
    AcDbObjectId style;
    double gap = 0.0;
    VdRsGeologyBoreholeViewColumn::ColumnType type = VdRsGeologyBoreholeViewColumn::kElement;
};

class BoreholeViewTest : public GeologyTest
{
protected:
    static constexpr double kMouth = 152.37;

    void SetUp() override
    {
        GeologyTest::SetUp();
        siteId = addSite();
        const AcDbObjectId sand = addElement(siteId, L"Песок");
        const AcDbObjectId clay = addElement(siteId, L"Глина");
        boreholeId = addBorehole(siteId, L"С-1", AcGePoint3d(0.0, 0.0, kMouth), {{sand, 2.0}, {clay, 4.25}});
        viewStyleId = addObject(new VdDbGeologyBoreholeViewStyle);
    }

    AcDbObjectId addColumnStyle(double width, double titleHeight = 30.0) const
    {
        auto* style = new VdDbGeologyBoreholeViewColumnStyle;
        style->setWidth(width);
        style->setTitleHeight(titleHeight);
        return addObject(style);
    }

    AcDbObjectId addView(const AcGePoint3d& position, double scale, std::initializer_list<ViewColumn> columns,
                         const AcDbObjectId& borehole = AcDbObjectId()) const
    {
        auto* view = new VdDbGeologyBoreholeView;
        view->setStyleId(viewStyleId);
        view->setBoreholeId(borehole.isNull() ? boreholeId : borehole);
        view->setPosition(position);
        view->setScaleVertical(scale);
        for (const ViewColumn& c : columns)
        {
            auto* column = new VdRsGeologyBoreholeViewColumn(c.type);
            view->columnSet().append(column);
            column->setStyle(c.style);
            column->setGap(c.gap);
        }
        const AcDbObjectId id = addToModelSpace(view);
        AcDbObjectPointer<VdDbGeologyBoreholeView> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    // Draws the view (open for read) into the list; the view's answer.
    bool drawView(const AcDbObjectId& id, vdhost::GiDisplayList& list, bool dragging = false) const
    {
        AcDbObjectPointer<VdDbGeologyBoreholeView> view(id, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDragging(dragging);
        return view->worldDraw(&context.worldDraw());
    }

    AcDbObjectId siteId;
    AcDbObjectId boreholeId;
    AcDbObjectId viewStyleId;
};
