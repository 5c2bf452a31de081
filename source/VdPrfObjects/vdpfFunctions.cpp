#include "vdpfFunctions.h"

#include "VdDbProfileView.h"
#include "VdStValueDouble.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"

namespace vdpfFunctions
{
int viewReactorActive = 1;
} // namespace vdpfFunctions

AcGePoint3d vdpfGetAcadPoint(const AcGePoint2d& point, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGePoint3d::kOrigin;
    return view->transToAcad(point, 1);
}

AcGePoint2d vdpfGetStElPoint(const AcGePoint3d& point, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGePoint2d::kOrigin;
    return view->transToStEl(point, 1);
}

AcGeVector3d vdpfGetAcadVector(const AcGeVector2d& vector, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGeVector3d(0.0, 0.0, 0.0);
    return view->transToAcad(vector.x, vector.y, 0) - view->transToAcad(0.0, 0.0, 0);
}

AcGeVector2d vdpfGetStElVector(const AcGeVector3d& vector, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGeVector2d(0.0, 0.0);
    return view->transToStEl(view->transToAcad(0.0, 0.0, 0) + vector, 0).asVector();
}

CString vdpfGradeToString(double value, int promptForm)
{
    const VdStValue* settingsValue = vdstSettingsValue(VdSt::kValueGrade, nullptr, nullptr);
    const VdStValueDouble* grade = settingsValue != nullptr ? settingsValue->asDouble() : nullptr;
    if (grade == nullptr)
        return CString();
    return promptForm != 0 ? grade->valueToPrompt(value) : grade->valueString(value);
}

void vdpfSetViewRactorActive(int active)
{
    vdpfFunctions::viewReactorActive = active;
}

int vdpfIsViewRactorActive()
{
    return vdpfFunctions::viewReactorActive;
}
