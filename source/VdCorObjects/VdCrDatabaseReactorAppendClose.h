#pragma once
// The corridors database reactor's helper for work that must wait until the notifying object is
// closed, then leaves the object: a newly appended alignment gets its corridor data, an unerased
// subassembly is placed in its assembly again. An object is announced as appended or unerased
// while it (and the space it joins) is still open for write, so the corridor data could not be
// appended to model space, nor the alignment linked, nor the subassembly read by its assembly
// then. One instance serves any number of waiting objects.

#include "VdCorObjectsExport.h"

#include "db/AcDbObjectReactor.h"

class VD_COROBJECTS_API VdCrDatabaseReactorAppendClose : public AcDbObjectReactor
{
public:
    VdCrDatabaseReactorAppendClose() = default;
    ~VdCrDatabaseReactorAppendClose() override;

    void objectClosed(const AcDbObjectId objectId) override;
};
