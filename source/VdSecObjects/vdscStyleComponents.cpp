/*
 * Builds the paired display components of object styles and serves their drawing, filing and
 * change notices. Each append call adds one entry to both lists, so lists that start at equal
 * length keep a component at one shared index. vdscDisplayFor depends on that pairing when it
 * applies the same index to either list.
 */
#include "vdscStyleComponents.h"

#include "VdAgObjectManager.h"
#include "VdDbObjectStyle.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdagFunctions.h"
#include "vdedColors.h"

#include "db/AcDbDwgFiler.h"

#include "mfc/CString.h"

void vdscAppendComponent(AcDbObject* owner, AcArray<VdRsDisplayStyle*>& plan, AcArray<VdRsDisplayStyle*>& other,
                         const VdScComponentDefault& component)
{
    auto* planCopy = new VdRsDisplayStyle(CString(component.name), owner, component.visible, 0);
    if (component.color != nullptr)
        planCopy->setColor(vdedStringToColor(CString(component.color)));
    auto* otherCopy = new VdRsDisplayStyle(*planCopy);
    otherCopy->setOwnerDbObject(owner);
    // Switched off only after copying, so the plan component keeps the visibility given in its
    // default.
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

VdRsDisplayStyle* vdscDisplayFor(const VdDbObjectStyle& style, AcGiWorldDraw* context, int index)
{
    return style.isView2D(context) ? style.displayStyle2dAt(index) : style.displayStyle3dAt(index);
}

bool vdscHasComponents(const VdDbObjectStyle& style, int count)
{
    return style.displayStyle2dCount() == count && style.displayStyle3dCount() == count;
}

Acad::ErrorStatus vdscWriteStyleVersion(AcDbDwgFiler* filer, const VdDbObjectStyle& style,
                                        Adesk::UInt32 version)
{
    // The qualified name bypasses virtual dispatch and writes the base part only. An unqualified
    // call would run the derived style's override, which would recurse without end if that
    // override calls this function.
    if (const Acad::ErrorStatus es = style.VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(version); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

void vdscUpdateStyleUsers(const VdDbStyleObject& style, VdAg::ObjectType kind)
{
    // A style with no references has no users to redraw, so the manager is not asked at all.
    if (style.referenceCount() <= 0)
        return;
    if (VdAgObjectManager* manager = vdagObjectManager(); manager != nullptr)
        manager->updateObjects(kind, style.database());
}
