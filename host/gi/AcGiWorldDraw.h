#pragma once
// The context of a view-independent drawing.

#include "gi/AcGiCommonDraw.h"

class AcGiWorldGeometry;

class AcGiWorldDraw : public AcGiCommonDraw
{
public:
    ACRX_DECLARE_MEMBERS(AcGiWorldDraw);

    virtual AcGiWorldGeometry& geometry() const = 0;
};
