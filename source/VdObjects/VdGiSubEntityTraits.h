#pragma once
// The sub-entity traits of the recording draw context (VdGiWorldDraw): the colour, layer,
// linetype, lineweight, fill type, thickness and linetype scale that every entity recorded
// next is stamped with. A new set starts from the working database's current properties:
// CECOLOR, CLAYER, CELTYPE, CELWEIGHT, THICKNESS and the global linetype scale LTSCALE (not
// the entity linetype scale CELTSCALE); the fill type starts as never fill. The selection
// marker is not kept.

#include "VdObjectsExport.h"

#include "gi/AcGiSubEntityTraits.h"

class VD_OBJECTS_API VdGiSubEntityTraits : public AcGiSubEntityTraits
{
public:
    ACRX_DECLARE_MEMBERS(VdGiSubEntityTraits);

    VdGiSubEntityTraits();
    ~VdGiSubEntityTraits() override;

    void setColor(const Adesk::UInt16 color) override;
    void setTrueColor(const AcCmEntityColor& color) override;
    void setLayer(const AcDbObjectId layerId) override;
    void setLineType(const AcDbObjectId linetypeId) override;
    void setSelectionMarker(const Adesk::GsMarker markerId) override;
    void setFillType(const AcGiFillType fillType) override;
    void setLineWeight(const AcDb::LineWeight lineWeight) override;
    void setLineTypeScale(double lineTypeScale = 1.0) override;
    void setThickness(double thickness) override;

    Adesk::UInt16 color() const override;
    AcCmEntityColor trueColor() const override;
    AcDbObjectId layerId() const override;
    AcDbObjectId lineTypeId() const override;
    AcGiFillType fillType() const override;
    AcDb::LineWeight lineWeight() const override;
    double lineTypeScale() const override;
    double thickness() const override;

private:
    AcCmEntityColor m_color;
    AcDbObjectId m_layerId;
    AcDbObjectId m_linetypeId;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    AcGiFillType m_fillType = kAcGiFillNever;
    double m_thickness = 0.0;
    double m_linetypeScale = 1.0;
};
