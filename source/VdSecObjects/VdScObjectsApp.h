#pragma once
// The sections module's application object: the module "VdSecObjects" (VdSecObjects10.dbx),
// which needs the profiles module and then the networks module loaded first. The module
// registers no commands.
//
// At initialisation it makes the module's database reactor; at unload it takes the reactor out
// of every drawing it is still in and deletes it. Registering the module's database objects
// registers its classes in their fixed order and the service "VardinoService_Section";
// unregistering removes them in the fixed unload order.
//
// On every drawing load of a drawing that the styles module accepts, the reactor is added to
// it, its style tree is built or brought up to date (VdScStyleManager::createDatabase) and the
// drawing is converted from before the sections container (vdscConvertOldSections);
// a drawing the styles module refuses is left alone. The reactor leaves the drawing at
// drawing unload.
//
// It also holds the callbacks that outside modules install through the vdsc setters and the
// current section item.

#include "VdBsApp.h"
#include "VdScDatabaseReactor.h"
#include "VdScStyleManager.h"
#include "VdSecObjectsExport.h"
#include "vdscFunctions.h"

#include "mfc/CString.h"

class VD_SECOBJECTS_API VdScObjectsApp : public VdBsApp
{
public:
    VdScObjectsApp() = default;
    ~VdScObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Made at initialisation, deleted at unload; null outside.
    VdScDatabaseReactor* databaseReactor() { return m_pReactor; }
    // The module's view of its part of the drawings' style trees.
    VdScStyleManager* styleManager() { return &m_styleManager; }

    // The callbacks that outside modules install (vdscFunctions.h): null when none is.
    VdScSectionsAppendFunc sectionsAppendFunc = nullptr;
    VdScObjectFunc sourceAppendFunc = nullptr;
    VdScObjectFunc sourceModifiedFunc = nullptr;
    VdScObjectErasedFunc sourceErasedFunc = nullptr;
    VdScObjectFunc sectionAppendFunc = nullptr;
    VdScObjectFunc sectionModifiedFunc = nullptr;
    VdScObjectErasedFunc sectionErasedFunc = nullptr;
    VdScObjectFunc groupModifiedFunc = nullptr;
    VdScObjectErasedFunc groupErasedFunc = nullptr;
    VdScObjectFunc lineModifiedFunc = nullptr;
    VdScObjectErasedFunc lineErasedFunc = nullptr;
    VdScReliefSurfaceElevationFunc reliefSurfaceElevationFunc = nullptr;
    VdScRedSectionBoundFunc redSectionBoundFunc = nullptr;
    VdScGeologySectionBorderFunc geologySectionBorderFunc = nullptr;
    // Kept for outside modules; the module never reads it.
    CString currentSectionItem;

private:
    VdScDatabaseReactor* m_pReactor = nullptr;
    VdScStyleManager m_styleManager;
};
