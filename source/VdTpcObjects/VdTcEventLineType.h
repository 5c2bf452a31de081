#pragma once
// A listener of the linetype events of the topographic-plan module: an outside module derives
// from it and registers its object through VdTcEventLineTypeManager::addEvent. Changes are
// collected per drawing and delivered, in the order found, at the end of the command that made
// them (outside commands, when the document's write lock changes). Every event does nothing
// here. The run-time class is not registered by the module.

#include "VdTpcObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;

class VD_TPCOBJECTS_API VdTcEventLineType : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(VdTcEventLineType);

    // The entity's linetype has changed from oldLinetype.
    virtual void eventEntityLineTypeChanged(const AcDbObjectId& entityId, const AcDbObjectId& oldLinetype,
                                            AcDbDatabase* db);
    // A linetype record of that name has been added.
    virtual void eventLinetypeAppend(const ACHAR* name, const AcDbObjectId& linetypeId, AcDbDatabase* db);
    // The layer's linetype has changed from oldLinetype.
    virtual void eventLayerLinetypeChanged(const AcDbObjectId& layerId, const AcDbObjectId& oldLinetype,
                                           AcDbDatabase* db);

protected:
    // Does nothing.
    void veto();
};
