#pragma once
// The networks module's application object: the module "VdNetObjects" (VdNetObjects10.dbx),
// which needs the styles module loaded first. While the module is initialised its database
// classes and the service "VardinoNetObjectsService" are registered; unloading removes both.
// The module registers no commands.
//
// It also holds the callbacks that outside command modules install through the exported
// setters below (each null until installed; a null pointer uninstalls): the right-click
// handler given to the grips of a line's vertices, the ground elevation provider asked while a
// line's grips move, the getter of the grip fix type asked at the start of every grip move, and
// a setter of the grip fix type kept for outside callers (nothing in the module calls it).
//
// It owns the style manager of the module's branch of the style tree; every loaded drawing that
// the styles module accepts gets the branch with its standard trench table styles.

#include "VdNetObjectsExport.h"

#include "VdNtStyleManager.h"

#include "VdBsApp.h"

#include "db/AcDbGripOperations.h"
#include "mfc/CString.h"

class AcGePoint2d;

// The ground elevation at a plan point: writes it and answers non-zero, or answers 0. The line
// always passes mode 1.
typedef int (*VdNtElevationAtPointFunc)(AcGePoint2d* point, double* elevation, int mode);
// The grip fix type for the line of that unique name: writes it and answers non-zero, or
// answers 0 (the fix type then stays as it was).
typedef int (*VdNtGripFixTypeGetFunc)(const CString* netName, int* fixType);
// Told the grip fix type for the line of that unique name; stored only.
typedef int (*VdNtGripFixTypeSetFunc)(const CString* netName, int* fixType);

class VD_NETOBJECTS_API VdNtObjectsApp : public VdBsApp
{
public:
    explicit VdNtObjectsApp(HINSTANCE instance);
    ~VdNtObjectsApp() override;
    VdNtObjectsApp(const VdNtObjectsApp&) = delete;
    VdNtObjectsApp& operator=(const VdNtObjectsApp&) = delete;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    // The network style branch is built in the current document's drawing when the styles
    // module accepts it; loading goes on in every case.
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    // The classes in their registration order, then the service, then the class hierarchy.
    void RegisterDatabaseObjects() override;
    // Each class's descriptor is deleted in the same order, then the service is removed from
    // the service dictionary and deleted (nothing when it is not registered).
    void UnregisterDatabaseObjects() override;

    // --- Outside callbacks (not owned) ---
    GripRtClkHandler rtClkHandler() const { return m_rtClkHandler; }
    void setRtClkHandler(GripRtClkHandler handler) { m_rtClkHandler = handler; }
    VdNtElevationAtPointFunc elevationAtPointFunc() const { return m_elevationAtPoint; }
    void setElevationAtPointFunc(VdNtElevationAtPointFunc provider) { m_elevationAtPoint = provider; }
    VdNtGripFixTypeGetFunc gripFixTypeGetFunc() const { return m_gripFixTypeGet; }
    void setGripFixTypeGetFunc(VdNtGripFixTypeGetFunc getter) { m_gripFixTypeGet = getter; }
    VdNtGripFixTypeSetFunc gripFixTypeSetFunc() const { return m_gripFixTypeSet; }
    void setGripFixTypeSetFunc(VdNtGripFixTypeSetFunc setter) { m_gripFixTypeSet = setter; }

    VdNtStyleManager* styleManager() { return &m_styleManager; }
    // The provider's answer for a copy of the point (mode 1); 0 and the elevation untouched
    // while none is installed.
    int elevationAtPoint(AcGePoint2d point, double& elevation) const;
    // The getter's answer for the name; 0 and the fix type untouched while none is installed.
    int gripFixType(const CString& netName, int& fixType) const;

private:
    VdNtStyleManager m_styleManager;
    GripRtClkHandler m_rtClkHandler = nullptr;
    VdNtElevationAtPointFunc m_elevationAtPoint = nullptr;
    VdNtGripFixTypeGetFunc m_gripFixTypeGet = nullptr;
    VdNtGripFixTypeSetFunc m_gripFixTypeSet = nullptr;
};

// The module's one application object; null while the module is not attached.
VD_NETOBJECTS_API VdNtObjectsApp* vdntModuleApp();

// Install the callbacks in the application object (nothing while the module is not attached).
extern "C" VD_NETOBJECTS_API void vdntSetRtClkHandler(GripRtClkHandler handler);
extern "C" VD_NETOBJECTS_API void vdntSetElevationAtPointPtr(VdNtElevationAtPointFunc provider);
extern "C" VD_NETOBJECTS_API void vdntSetGripFixTypeGetFunc(VdNtGripFixTypeGetFunc getter);
extern "C" VD_NETOBJECTS_API void vdntSetGripFixTypeSetFunc(VdNtGripFixTypeSetFunc setter);

// The application object's style manager; null while the module is not attached.
extern "C" VD_NETOBJECTS_API VdNtStyleManager* vdntStyleManager();
// The standard trench table style of a table type (0 segment, 1 pit, 2 summary) in the host's
// working drawing; the null id for another type, a drawing without the network branch, or a
// folder without the standard style.
extern "C" VD_NETOBJECTS_API AcDbObjectId vdntGetNetTrenchTableStyle(int tableType);
