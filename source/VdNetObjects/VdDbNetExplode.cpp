// Exploding a utility line: the entities of the plan drawing of a copy, whatever the view, so
// the line itself changes in nothing (the plan drawing marks its drawing state).

#include "VdDbNet.h"

#include "VdGiWorldDraw.h"

#include <memory>

Acad::ErrorStatus VdDbNet::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    VdGiWorldDraw recorder;
    recorder.setInitialProps(const_cast<VdDbNet*>(this));
    std::unique_ptr<VdDbNet> copy(VdDbNet::cast(clone()));
    if (copy == nullptr)
        return Acad::eOk;
    copy->draw2d(&recorder);
    recorder.entityArray(entitySet);
    return Acad::eOk;
}
