#pragma once
// The context of a drawing for one viewport: its geometry also draws in eye and display
// coordinates, and the viewport answers the view it is drawn for.

#include "db/AcDbObjectId.h"
#include "gi/AcGiCommonDraw.h"

class AcGiViewport;
class AcGiViewportGeometry;

class AcGiViewportDraw : public AcGiCommonDraw
{
public:
    ACRX_DECLARE_MEMBERS(AcGiViewportDraw);

    virtual AcGiViewportGeometry& geometry() const = 0;
    virtual AcGiViewport& viewport() const = 0;
    // Changes whenever the viewport's view changes.
    virtual Adesk::UInt32 sequenceNumber() const = 0;
    virtual Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const = 0;
    // The viewport entity drawn for (null in model space).
    virtual AcDbObjectId viewportObjectId() const = 0;
};
