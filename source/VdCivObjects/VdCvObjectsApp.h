#pragma once
// The civil objects module's application object: the module "VdCivObjects"
// (VdCivObjects10.dbx), which needs the objects module loaded first. It registers the
// module's classes (those whose records are complete: stairs, 3-D fence, streets), the service
// "VardinoCivObjectsService", and keeps one editor reactor, attached to the host's editor
// (the system registry's entry "AcEditor") while the module is loaded, and one record per open
// document (VdCvDocData) in a document data manager.
//
// A database reactor goes into the drawing of every loaded document: a street appended to a
// drawing without the linetype "CENTER" loads it there.
//
// An unload is refused (nothing unregistered, the reactor stays) while an open document's
// drawing still holds an object of one of the module's classes, erased ones included: the
// drawing would otherwise keep objects whose class is gone.

#include "VdBsApp.h"
#include "VdCivObjectsExport.h"
#include "VdCvDocData.h"

#include "ed/AcApDataManager.h"

class AcDbDatabase;
class VdCvDatabaseReactor;
class VdCvObEditorReactor;

class VD_CIVOBJECTS_API VdCvObjectsApp : public VdBsApp
{
public:
    VdCvObjectsApp();
    ~VdCvObjectsApp() override;
    VdCvObjectsApp(const VdCvObjectsApp&) = delete;
    VdCvObjectsApp& operator=(const VdCvObjectsApp&) = delete;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Marks the graphics of every 3-D fence (entities "VDDB3DFENCE") of the current drawing
    // modified; fences that do not open for write are passed over.
    static void RegenerateFences();

    // The record of the current document; null while the module is not initialised.
    VdCvDocData* docData();
    int reactorAttached() const { return m_nReactorAttached; }
    VdCvObEditorReactor* editorReactor() const { return m_pEditorReactor; }
    VdCvDatabaseReactor* databaseReactor() const { return m_pDatabaseReactor; }

    // Whether the drawing holds an object (erased ones included) of a class this module
    // registers.
    static bool holdsModuleObjects(AcDbDatabase* db);

private:
    VdCvObEditorReactor* m_pEditorReactor = nullptr; // owned
    int m_nReactorAttached = 0;
    AcApDataManager<VdCvDocData>* m_pDocDataManager = nullptr; // owned, while initialised
    VdCvDatabaseReactor* m_pDatabaseReactor = nullptr;         // owned, while initialised
};
