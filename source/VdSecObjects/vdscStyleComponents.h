#pragma once
// Building the display components of the sections module's object styles (not exported): each
// component exists in the plan list with its name, visibility and colour, and at the same
// index of the other-views list as a switched-off copy, both owned by the style.

#include "ge/AcArray.h"

class AcDbObject;
class VdRsDisplayHatchStyle;
class VdRsDisplayStyle;

// One display component: its name, whether the plan copy is on, and its colour as a colour
// text (null: the component's own BYLAYER).
struct VdScComponentDefault
{
    const wchar_t* name;
    int visible;
    const wchar_t* color;
};

// Appends the component to the plan list and its switched-off copy to the other-views list.
void vdscAppendComponent(AcDbObject* owner, AcArray<VdRsDisplayStyle*>& plan, AcArray<VdRsDisplayStyle*>& other,
                         const VdScComponentDefault& component);
// Appends a hatch component of the name (SOLID) to the plan list and an unchanged copy of it
// to the other-views list.
void vdscAppendHatchComponent(AcDbObject* owner, AcArray<VdRsDisplayHatchStyle*>& plan,
                              AcArray<VdRsDisplayHatchStyle*>& other, const wchar_t* name);
