#pragma once
// The orbit circle of the graphics preview control: a drawable of no database that draws, for
// each viewport of its view, a green circle about the view target whose diameter is 90 % of
// the smaller side of the view's viewport.

#include "VdBaseExport.h"

#include "gi/AcGiDrawable.h"

class AcGsView;

class VD_BASE_API VdGsVisualAids : public AcGiDrawable
{
public:
    VdGsVisualAids() = default;
    ~VdGsVisualAids() override;

    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId::kNull; }
    DrawableType drawableType() const override { return kGeometry; }
    Adesk::Boolean rolloverHit(Adesk::ULongPtr, Adesk::ULongPtr, bool) override { return false; }
    bool bounds(AcDbExtents&) const override { return false; }

    // The view the circle is drawn for; null draws nothing.
    void setView(AcGsView* view) { m_pView = view; }
    AcGsView* view() const { return m_pView; }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
    Adesk::UInt32 subViewportDrawLogicalFlags(AcGiViewportDraw*) override { return 0; }

private:
    AcGsView* m_pView = nullptr;
};
