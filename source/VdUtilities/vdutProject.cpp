#include "vdutProject.h"

#include "VdUtUtilitiesApp.h"
#include "VdUtilitiesModule.h"

// The values live in the application object, made by the module's DLL entry: before that (or
// after the module left) nothing is stored and nothing is read but zeros.

extern "C" VD_UTILITIES_API void vdutSetGetOutputScaleFunc(double (*func)(AcDbDatabase* db))
{
    if (VdUtUtilitiesApp* app = vdutModuleApp())
        app->SetOutputScaleFunc(func);
}

extern "C" VD_UTILITIES_API void vdutSetProjectData(int state, const GUID& id)
{
    if (VdUtUtilitiesApp* app = vdutModuleApp())
        app->SetProjectData(state, id);
}

extern "C" VD_UTILITIES_API void vdutGetProjectData(int& state, GUID& id)
{
    if (const VdUtUtilitiesApp* app = vdutModuleApp())
        app->GetProjectData(state, id);
    else
    {
        state = 0;
        id = GUID_NULL;
    }
}
