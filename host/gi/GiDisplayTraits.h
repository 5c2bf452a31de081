#pragma once
// The sub-entity traits of the host's display context: the current values that every
// recorded primitive is stamped with.

#include "gi/AcGiDrawableTraits.h"
#include "gi/GiTraitValues.h"

namespace vdhost
{
class GiDisplayTraits : public AcGiDrawableTraits
{
public:
    GiDisplayTraits() = default;

    void setColor(const Adesk::UInt16 color) override;
    void setTrueColor(const AcCmEntityColor& color) override { m_values.color = color; }
    void setLayer(const AcDbObjectId layerId) override { m_values.layer = layerId; }
    void setLineType(const AcDbObjectId linetypeId) override { m_values.linetype = linetypeId; }
    void setSelectionMarker(const Adesk::GsMarker markerId) override { m_values.marker = markerId; }
    void setFillType(const AcGiFillType fillType) override { m_values.fillType = fillType; }
    void setLineWeight(const AcDb::LineWeight lineWeight) override { m_values.lineWeight = lineWeight; }
    void setLineTypeScale(double lineTypeScale = 1.0) override { m_values.linetypeScale = lineTypeScale; }
    void setThickness(double thickness) override { m_values.thickness = thickness; }

    // The ACI of the colour (ByColor: the nearest index).
    Adesk::UInt16 color() const override;
    AcCmEntityColor trueColor() const override { return m_values.color; }
    AcDbObjectId layerId() const override { return m_values.layer; }
    AcDbObjectId lineTypeId() const override { return m_values.linetype; }
    AcGiFillType fillType() const override { return m_values.fillType; }
    AcDb::LineWeight lineWeight() const override { return m_values.lineWeight; }
    double lineTypeScale() const override { return m_values.linetypeScale; }
    double thickness() const override { return m_values.thickness; }

    // The host's own trait: the primitives that follow are masks (GiTraitValues).
    void setBackgroundFill(bool mask) { m_values.backgroundFill = mask; }

    const GiTraitValues& values() const { return m_values; }
    void setValues(const GiTraitValues& values) { m_values = values; }

private:
    GiTraitValues m_values;
};
} // namespace vdhost
