#pragma once
// A value redefined in one design section alone: the section's applied subassembly holds it as
// a changed parameter, as the user sets it there.

#include "VdDbRedSection.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsParamValue.h"

#include "db/AcDbObjectId.h"

// The section's applied subassembly of the entity takes the number under the key; false when
// the section does not apply that subassembly. The caller recomputes the section.
inline bool redefineSectionDouble(VdDbRedSection& section, const AcDbObjectId& subassemblyId, const wchar_t* key,
                                  double number)
{
    VdRsAppliedSubassembly* applied = section.appliedAssembly().appliedSubassembly(subassemblyId);
    if (applied == nullptr)
        return false;
    VdRsParamValue value;
    value.setKey(key);
    value.setValueDouble(number);
    value.setRedifined(1);
    applied->addParamChanged(&value, 1);
    return true;
}
