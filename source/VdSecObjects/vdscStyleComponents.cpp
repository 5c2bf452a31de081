#include "vdscStyleComponents.h"

#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdedColors.h"

#include "mfc/CString.h"

void vdscAppendComponent(AcDbObject* owner, AcArray<VdRsDisplayStyle*>& plan, AcArray<VdRsDisplayStyle*>& other,
                         const VdScComponentDefault& component)
{
    auto* planCopy = new VdRsDisplayStyle(CString(component.name), owner, component.visible, 0);
    if (component.color != nullptr)
        planCopy->setColor(vdedStringToColor(CString(component.color)));
    auto* otherCopy = new VdRsDisplayStyle(*planCopy);
    otherCopy->setOwnerDbObject(owner);
    otherCopy->setVisible(0);
    plan.append(planCopy);
    other.append(otherCopy);
}

void vdscAppendHatchComponent(AcDbObject* owner, AcArray<VdRsDisplayHatchStyle*>& plan,
                              AcArray<VdRsDisplayHatchStyle*>& other, const wchar_t* name)
{
    auto* planCopy = new VdRsDisplayHatchStyle(CString(name), owner);
    auto* otherCopy = new VdRsDisplayHatchStyle(*planCopy);
    otherCopy->setOwnerDbObject(owner);
    plan.append(planCopy);
    other.append(otherCopy);
}
