#pragma once
// The geometry of a view-independent drawing.

#include "gi/AcGiGeometry.h"

class AcGiWorldGeometry : public AcGiGeometry
{
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldGeometry);

    // The drawable's model extents (two corners), a hint the drawing may give.
    virtual void setExtents(AcGePoint3d* newExtents) const = 0;
    // Starts the part of a block reference's drawing that shows its attributes.
    virtual void startAttributesSegment() = 0;
};
