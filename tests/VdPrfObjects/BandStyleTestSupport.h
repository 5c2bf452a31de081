#pragma once
// A drawing for the band style tests: a profile view with bands of given styles, the display
// list and the recorded entities of what a band style draws, and a probe kind that reaches the
// base's protected layout mechanism.

#include "ProfileViewTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdGiWorldDraw.h"
#include "VdRsLabelLayout.h"
#include "VdRsEntityTangent.h"
#include "VdRsProfileViewBand.h"

#include "db/AcDbMText.h"
#include "gi/GiDisplayContext.h"

#include <memory>
#include <vector>

// A band kind of the tests: its layouts are members, connected like a kind's; the base's
// protected helpers are reachable.
class BandStyleProbe : public VdDbProfileViewBandStyle
{
public:
    using VdDbProfileViewBandStyle::appendGridAnchor;
    using VdDbProfileViewBandStyle::appendGridAnchors;
    using VdDbProfileViewBandStyle::appendValue;
    using VdDbProfileViewBandStyle::connectLayout;
    using VdDbProfileViewBandStyle::displayComponentAt;
    using VdDbProfileViewBandStyle::gridAnchorCaption;
    using VdDbProfileViewBandStyle::gridAnchorPoint;
    using VdDbProfileViewBandStyle::inRange;
    using VdDbProfileViewBandStyle::layout_FeatureGetValue;
    using VdDbProfileViewBandStyle::selectedStyleId;
    using VdDbProfileViewBandStyle::stationToX;

    // Layouts tagged with the modes, in order, captioned "L0", "L1", ...
    explicit BandStyleProbe(std::vector<VdPf::ViewBandDrawLabelMode> modes = {}) : m_modes(std::move(modes))
    {
        for (size_t i = 0; i < m_modes.size(); ++i)
            m_layouts.push_back(std::make_unique<VdRsLabelLayout>(nullptr));
        connectAll();
    }
    BandStyleProbe& operator=(const BandStyleProbe& source)
    {
        VdDbProfileViewBandStyle::operator=(source);
        return *this;
    }
    void connectAll()
    {
        for (size_t i = 0; i < m_layouts.size(); ++i)
            connectLayout(*m_layouts[i], CString(L"L") + std::to_wstring(i).c_str(), m_modes[i], nullptr, nullptr);
    }
    VdRsLabelLayout& layout(int index) { return *m_layouts[static_cast<size_t>(index)]; }

    int updates = 0;

protected:
    void updateDisplayStyleForDrawLabelMode() override { ++updates; }

private:
    std::vector<VdPf::ViewBandDrawLabelMode> m_modes;
    std::vector<std::unique_ptr<VdRsLabelLayout>> m_layouts;
};

// What one drawing of a band put on the screen: the primitives, the view's marker counter and
// its two segment lists.
struct BandDrawing
{
    vdhost::GiDisplayList list;
    AcArray<AcGePoint2d> starts;
    AcArray<AcGePoint2d> ends;
    int marker = 1;

    std::vector<const vdhost::GiPrimitive*> of(vdhost::GiPrimitive::Kind kind) const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == kind)
                result.push_back(&p);
        return result;
    }
    std::vector<std::wstring> texts() const
    {
        std::vector<std::wstring> result;
        for (const vdhost::GiPrimitive* p : of(vdhost::GiPrimitive::kText))
            result.push_back(p->text);
        return result;
    }
};

class BandStyleTest : public ProfileViewTest
{
protected:
    // A view as addView makes it, on the drawing's layer "0" (labels drawn for it take its layer).
    AcDbObjectId addBandView(double h, double v, const AcGePoint3d& position = AcGePoint3d(0.0, 0.0, 0.0),
                             double s0 = 0.0, double e0 = 0.0, double s1 = 2000.0, double e1 = 50.0) const
    {
        const AcDbObjectId id = addView(h, v, position, s0, e0, s1, e1);
        AcDbObjectPointer<VdDbProfileView> view(id, AcDb::kForWrite);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (view.openStatus() == Acad::eOk)
            view->setDatabaseDefaults(db);
        return id;
    }
    // An alignment numbered 1 in the drawing (closed): one tangent along +x from the origin.
    AcDbObjectId addStraightAlignment(double length) const
    {
        auto* alignment = new VdDbAlignment;
        alignment->setNumber(1);
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, length, 0.0)), 1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }
    // The style in the drawing (closed).
    AcDbObjectId addStyle(VdDbProfileViewBandStyle* style, const CString& name = CString()) const
    {
        if (!name.IsEmpty())
            style->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }
    // A bottom band of the type and style appended to the view's band set.
    void addBand(const AcDbObjectId& viewId, VdRsProfileViewBand::BandType type, const AcDbObjectId& styleId,
                 double gap = 0.0, int top = 0) const
    {
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Acad::eOk);
        auto* band = new VdRsProfileViewBand(type);
        band->setStyle(styleId);
        band->setGap(gap);
        if (top != 0)
            view->bandSet().bandTopAppend(band);
        else
            view->bandSet().bandBottomAppend(band);
    }
    // Draws every band of the view (frame and contents) into a display list.
    BandDrawing drawBands(const AcDbObjectId& viewId, AcGiRegenType type = kAcGiStandardDisplay) const
    {
        BandDrawing drawing;
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (view.openStatus() != Acad::eOk)
            return drawing;
        vdhost::GiDisplayContext context(drawing.list);
        context.setDatabase(db);
        context.setRegenType(type);
        VdDbProfileViewBandSet& set = view->bandSet();
        for (int i = 0; i < set.bandTopCount(); ++i)
            set.bandTopAt(i)->worldDraw(&context.worldDraw(), drawing.marker, drawing.starts, drawing.ends);
        for (int i = 0; i < set.bandBottomCount(); ++i)
            set.bandBottomAt(i)->worldDraw(&context.worldDraw(), drawing.marker, drawing.starts, drawing.ends);
        return drawing;
    }
};
