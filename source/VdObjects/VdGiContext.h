#pragma once
// The context object of the recording draw context (VdGiWorldDraw): no plot, no PostScript
// output, no boundary clipping, and the host's working database at the time of the question.

#include "VdObjectsExport.h"

#include "gi/AcGiContext.h"

class VD_OBJECTS_API VdGiContext : public AcGiContext
{
public:
    ACRX_DECLARE_MEMBERS(VdGiContext);

    VdGiContext();
    ~VdGiContext() override;

    Adesk::Boolean isPsOut() const override;
    Adesk::Boolean isPlotGeneration() const override;
    AcDbDatabase* database() const override;
    bool isBoundaryClipping() const override;
};
