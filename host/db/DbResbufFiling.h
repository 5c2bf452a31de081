#pragma once
// Filing of result-buffer chains (extended data, xrecord data) through a DWG filer: a count,
// then per node its restype and its value as the filer item of the value's type. Ids (group
// codes 330-369) go through the filer's id items (soft/hard pointer/ownership by range), so
// they are translated by clone filers and kept by drawing files.

#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
struct resbuf;

namespace vdhost
{
Acad::ErrorStatus dwgOutResbufChain(AcDbDwgFiler* filer, const resbuf* chain);
// chain receives a new chain (null for an empty one), which the caller frees with acutRelRb;
// on failure it is null and nothing is leaked.
Acad::ErrorStatus dwgInResbufChain(AcDbDwgFiler* filer, resbuf*& chain);
} // namespace vdhost
