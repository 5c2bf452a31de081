#pragma once
// Fills an applied assembly as the section engine will: applied subassemblies by subassembly
// id, the frozen (assembly-level) record, the mode. For the tests of what is drawn from it.

#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"

#include "db/AcDbObjectId.h"

struct VdRsAppliedAssemblyTestAccess
{
    static VdRsAppliedSubassembly* add(VdRsAppliedAssembly& assembly, const AcDbObjectId& id)
    {
        auto* record = new VdRsAppliedSubassembly();
        record->setOwnerDbObject(assembly.ownerDbObject());
        assembly.m_appliedSubassembliesMap[id] = record;
        return record;
    }
    static VdRsAppliedSubassembly* frozen(VdRsAppliedAssembly& assembly) { return assembly.m_appliedSubassAdditional; }
    static void setMode(VdRsAppliedAssembly& assembly, int calculated) { assembly.m_modeCalculated = calculated; }
    static int& superElevationEnabled(VdRsAppliedAssembly& assembly) { return assembly.m_superElevationEnabled; }
    static double& distanceToSurfaceResult(VdRsAppliedAssembly& assembly) { return assembly.m_distanceToSurfaceResult; }
};
