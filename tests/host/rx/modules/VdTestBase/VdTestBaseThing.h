#pragma once
// The class the base test module registers and exports; the add-on module derives from it.

#include "rx/AcRxMembers.h"
#include "rx/VdExport.h"

#ifdef VD_EXPORT_VDTESTBASE
#define VDTB_API VD_DLL_EXPORT
#else
#define VDTB_API VD_DLL_IMPORT
#endif

class VDTB_API VdTestBaseThing : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(VdTestBaseThing);

    virtual int answer() const;
};
