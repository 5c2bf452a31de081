#pragma once
// The part of a draw context that world and viewport drawing share: why the drawing runs,
// whether to stop, the traits, the raw geometry, the tessellation tolerance and the context.
// Implementations override the members in this order.

#include "ge/AcGePoint3d.h"
#include "gi/AcGi.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcGiContext;
class AcGiGeometry;
class AcGiSubEntityTraits;

class AcGiCommonDraw : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiCommonDraw);

    virtual AcGiRegenType regenType() const = 0;
    // True when the drawing is to stop (the user interrupted it).
    virtual Adesk::Boolean regenAbort() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiGeometry* rawGeometry() const = 0;
    virtual Adesk::Boolean isDragging() const = 0;
    // The largest distance, in model units, a tessellated curve may stray from the true one
    // near the point.
    virtual double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const = 0;
    virtual Adesk::UInt32 numberOfIsolines() const = 0;
    virtual AcGiContext* context() = 0;
    // True when the context draws for a second pass over the same object.
    virtual bool secondaryCall() const { return false; }
};
