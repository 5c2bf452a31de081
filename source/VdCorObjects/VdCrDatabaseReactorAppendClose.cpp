#include "VdCrDatabaseReactorAppendClose.h"

#include "VdCrDatabaseReactor.h"
#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"

#include "VdDbAlignment.h"

#include "db/AcDbObjectPointer.h"

VdCrDatabaseReactorAppendClose::~VdCrDatabaseReactorAppendClose() = default;

void VdCrDatabaseReactorAppendClose::objectClosed(const AcDbObjectId objectId)
{
    AcDbObjectId assemblyId;
    {
        AcDbObjectPointer<AcDbObject> object(objectId, AcDb::kForWrite);
        if (object.openStatus() != Acad::eOk)
            return; // still open elsewhere: the next close tries again
        object->removeReactor(this);
        if (auto* alignment = VdDbAlignment::cast(object.object()))
            VdCrDatabaseReactor::giveCorridorData(alignment);
        else if (const auto* subassembly = VdDbSubassembly::cast(object.object()))
            assemblyId = subassembly->idAssembly();
    }
    if (assemblyId.isNull())
        return;
    AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
    if (assembly.openStatus() == Acad::eOk)
        assembly->addSubassemblyId(objectId);
}
