#pragma once
// The numbers of an assembly's offsets in array order, for the assembly tests.

#include "VdDbAssembly.h"
#include "VdRsAssemblyOffset.h"

#include <vector>

inline std::vector<long> assemblyOffsetNumbers(const VdDbAssembly& assembly)
{
    std::vector<long> found;
    for (int i = 0; i < assembly.offsetsCount(); ++i)
        found.push_back(assembly.offsetAt(i)->assemblyOffsetNumber());
    return found;
}
