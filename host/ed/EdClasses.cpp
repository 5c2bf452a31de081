#include "ed/EdClasses.h"

#include "ed/AcApDocManager.h"
#include "ed/AcApDocManagerReactor.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommand.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEditor.h"
#include "ed/AcEditorReactor.h"
#include "ed/EdInputClasses.h"
#include "rx/RxClassRegistrar.h"
#include "rx/acrxRegistry.h"

namespace vdhost
{
void registerEditorClasses()
{
    AcApDocument::rxInit();
    AcApDocManager::rxInit();
    AcApDocManagerReactor::rxInit();
    AcEditor::rxInit();
    AcEditorReactor::rxInit();
    AcEdCommand::rxInit();
    AcEdCommandStack::rxInit();
    registerEditorInputClasses(); // input point filters, monitors and manager, jigs

    acrxBuildClassHierarchy();
    if (acrxSysRegistry()->at(ACRX_COMMAND_DOCK) == nullptr)
        acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, new AcEdCommandStack());
    // Modules find the host's editor in the system registry, to attach their editor reactors.
    if (acrxSysRegistry()->at(ACRX_T("AcEditor")) == nullptr)
        acrxSysRegistry()->atPut(ACRX_T("AcEditor"), acedEditor);
}
} // namespace vdhost

static vdhost::RxClassRegistrar registrar(&vdhost::registerEditorClasses);
