#pragma once
// The traits a draw context stamps on every primitive that follows: colour, layer, linetype
// and its scale, lineweight, thickness, fill and the selection marker. A trait stays until it
// is set again. Implementations override the members in this order.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGi.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcGiSubEntityTraits : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiSubEntityTraits);

    // ACI colour: 0 ByBlock, 256 ByLayer, 1..255 index colours.
    virtual void setColor(const Adesk::UInt16 color) = 0;
    virtual void setTrueColor(const AcCmEntityColor& color) = 0;
    virtual void setLayer(const AcDbObjectId layerId) = 0;
    virtual void setLineType(const AcDbObjectId linetypeId) = 0;
    // The graphics-system marker of the primitives that follow, passed back unchanged to the
    // object's sub-entity queries.
    virtual void setSelectionMarker(const Adesk::GsMarker markerId) = 0;
    virtual void setFillType(const AcGiFillType fillType) = 0;
    virtual void setLineWeight(const AcDb::LineWeight lineWeight) = 0;
    virtual void setLineTypeScale(double lineTypeScale = 1.0) = 0;
    virtual void setThickness(double thickness) = 0;

    virtual Adesk::UInt16 color() const = 0;
    virtual AcCmEntityColor trueColor() const = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual AcGiFillType fillType() const = 0;
    virtual AcDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
};
