/*
 * Carries the model/layout switch across three editor events by way of the current document's
 * record. The events arrive in the order will-change, changed, command ended, and without a record
 * each handler does nothing.
 */
#include "VdCvObEditorReactor.h"

#include "VdCvDocData.h"
#include "VdCvObjectsApp.h"
#include "VdCivObjectsModule.h"

#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "mfc/CString.h"

namespace vdCvObEditorReactor
{
bool isTileMode(const ACHAR* name)
{
    return name != nullptr && CString(name).CompareNoCase(L"TILEMODE") == 0;
}

VdCvDocData* currentRecord()
{
    VdCvObjectsApp* app = vdcvModuleApp();
    return app != nullptr ? app->docData() : nullptr;
}
} // namespace vdCvObEditorReactor

void VdCvObEditorReactor::sysVarWillChange(const ACHAR* varName)
{
    if (!vdCvObEditorReactor::isTileMode(varName))
        return;
    VdCvDocData* record = vdCvObEditorReactor::currentRecord();
    if (record == nullptr)
        return;
    resbuf value{};
    // VIEWDIR has to be read before the switch, because afterwards it describes another view. If
    // the read fails, the direction recorded earlier stays.
    if (acedGetVar(L"VIEWDIR", &value) != RTNORM)
        return;
    AcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    direction.normalize(AcGeContext::gTol);
    record->setViewDirection(direction);
}

void VdCvObEditorReactor::sysVarChanged(const ACHAR* varName, Adesk::Boolean success)
{
    if (!vdCvObEditorReactor::isTileMode(varName) || !success)
        return;
    if (VdCvDocData* record = vdCvObEditorReactor::currentRecord())
        record->setRegenerationPending(1);
}

void VdCvObEditorReactor::commandEnded(const ACHAR* /*cmdStr*/)
{
    VdCvDocData* record = vdCvObEditorReactor::currentRecord();
    // Without this test the fences would be selected and redrawn at the end of every command.
    if (record == nullptr || record->regenerationPending() != 1)
        return;
    VdCvObjectsApp::RegenerateFences();
    record->setRegenerationPending(0);
}
