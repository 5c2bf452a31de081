#pragma once
// Building the display components of the sections module's object styles (not exported): each
// component exists in the plan list with its name, visibility and colour, and at the same
// index of the other-views list as a switched-off copy, both owned by the style. Beside them,
// what those styles share in drawing, filing and telling their users of a change.

#include "VdAg.h"

#include "ge/AcArray.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbObject;
class AcGiWorldDraw;
class VdDbObjectStyle;
class VdDbStyleObject;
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

// The component at the index from the list that applies to the drawing pass: the plan list in a
// plan view, else the other-views list. The index must lie within both lists.
VdRsDisplayStyle* vdscDisplayFor(const VdDbObjectStyle& style, AcGiWorldDraw* context, int index);

// 1 when both display lists hold exactly the count of components the style addresses by index.
bool vdscHasComponents(const VdDbObjectStyle& style, int count);

// Filing of a style after its base style's part: the style's own version (UInt32). Writing
// writes the base part and the version. Reading the version back is
// vdstReadVersion's (the base part is read by the caller).
Acad::ErrorStatus vdscWriteStyleVersion(AcDbDwgFiler* filer, const VdDbObjectStyle& style,
                                        Adesk::UInt32 version);

// Redraws the drawing's objects of the kind when the style is in use (referenced at least once).
void vdscUpdateStyleUsers(const VdDbStyleObject& style, VdAg::ObjectType kind);
