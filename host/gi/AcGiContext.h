#pragma once
// What a drawing is for: plotting, PostScript output, boundary clipping, and the database
// whose objects are drawn.

#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;

class AcGiContext : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcGiContext);

    virtual Adesk::Boolean isPsOut() const = 0;
    virtual Adesk::Boolean isPlotGeneration() const = 0;
    virtual AcDbDatabase* database() const = 0;
    virtual bool isBoundaryClipping() const = 0;
};
