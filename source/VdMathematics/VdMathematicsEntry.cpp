// The mathematics module's entry. The module has no application object and registers no
// commands or database classes: at initialisation it lets the host unload it and declares
// itself aware of multiple documents; every message answers success.
//
// It is an extension module of the class library: at process attach it initialises its
// extension-module record, links itself into the chain of extension modules and registers
// its string table for its instance; at process detach it undoes both. Its serialisable
// classes are registered by name while it is loaded (see IMPLEMENT_SERIAL).

#include "VdMathematicsExport.h"
#include "VdMathematicsModule.h"

#include "mfc/AfxResources.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/VdModuleEntry.h"
#include "win/WinResources.h"

namespace
{
AFX_EXTENSION_MODULE g_mathematicsExtension;
HINSTANCE g_mathematicsInstance = nullptr;

// Text 100 is the module's logical name; 1016 to 1027 the texts of the surface files.
const vdhost::StringResource kMathematicsStrings[] = {
    {100, L"VdMathematics"},
    {1016, L"Точек"},
    {1017, L"Граней"},
    {1018, L"Горизонталей"},
    {1019, L"Структурных линий"},
    {1020, L"Границ"},
    {1021, L"Опорных точек"},
    {1022, L"Красных горизонталей"},
    {1023, L"Ошибка сохранения в файле %s поверхности."},
    {1024, L"Ошибка загрузки в файле %s поверхности."},
    {1025, L"Неизвестная ошибка сохранения."},
    {1026, L"Некорректный формат файла %s поверхности."},
    {1027, L"Некорректная версия файла %s поверхности."},
};
} // namespace

HINSTANCE vdmtModuleInstance()
{
    return g_mathematicsInstance;
}

extern "C" VD_MATHEMATICS_API BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!g_mathematicsExtension.bInitialized && AfxInitExtensionModule(g_mathematicsExtension, instance))
        {
            g_mathematicsInstance = instance;
            new CDynLinkLibrary(g_mathematicsExtension); // the chain owns it
            vdhost::registerStringTable(instance, kMathematicsStrings);
        }
    }
    else if (reason == DLL_PROCESS_DETACH)
    {
        if (g_mathematicsExtension.bInitialized)
        {
            AfxTermExtensionModule(g_mathematicsExtension);
            vdhost::unregisterStringTable(g_mathematicsInstance);
            g_mathematicsInstance = nullptr;
        }
    }
    return TRUE;
}

extern "C" VD_MATHEMATICS_API AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg)
    {
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
    }
    return AcRx::kRetOK;
}
