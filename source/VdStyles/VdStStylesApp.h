#pragma once
// The styles module's application object: the module "VdStyles" (VdStyles10.dbx), which needs
// the objects module loaded first.
//
// The module leaves the process-wide equal-point tolerance to its caller: the value kinds and
// station equations compare with 1e-8, set only while they compute (VdStToleranceScope).
// Registering the module's database objects runs the classes'
// registrations in the module's order and registers the service "VardinoService_Styles";
// unregistering deletes the classes in the reverse order and removes the service.
//
// Between its initialisation and unload messages it keeps the drawing settings of every open
// drawing (one VdStSettingsDrawing per database, made on first use, dropped unsaved with their
// document or at unload). On every load-drawing message it keeps the current drawing's product
// dictionary: the entry "Vardino" of the named-objects dictionary with the drawing version
// "DRAWING_VERSION" (90, 30) and the roots "Objects" and "Styles" of the object and style trees,
// each rebuilt as an empty tree node when it is missing or is no tree node. On every save
// message it rewrites the version of the drawing being saved (the working database) when that
// drawing is valid, and writes that drawing's settings into it.

#include "VdBsApp.h"
#include "VdStylesExport.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;
class VdStSettingsDrawing;
template <class T> class VdBsDataManager;

class VD_STYLES_API VdStStylesApp : public VdBsApp
{
public:
    VdStStylesApp();
    ~VdStStylesApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    AcRx::AppRetCode OnkSaveMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // Null before the initialisation message and after unload.
    VdBsDataManager<VdStSettingsDrawing>* dataManager() const { return m_pDataManager; }

    // The product dictionary of the drawing made whole (see above). A root that is kept while
    // the version record was missing keeps its trees; only the version is written.
    static void prepareDrawing(AcDbDatabase* db);
    // Keys every style and label set under the node (and its sub-nodes) by the style's name.
    static void updateStyleKeys(const AcDbObjectId& nodeId);

private:
    static void registerClasses();
    static void unregisterClasses();

    VdBsDataManager<VdStSettingsDrawing>* m_pDataManager = nullptr;
};
