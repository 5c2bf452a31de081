#pragma once
// The objects module's application object: the module "VdObjects" (VdObjects10.dbx), which
// needs the utilities module loaded first. It registers no commands.
//
// At initialisation it makes the manager of the drawing settings (one VdObSettingsDrawing per
// open document), installs the output-scale getter into the utilities module (so that its
// text-height conversions follow each drawing's output scale), registers the module's
// run-time classes and the service "VardinoService", and attaches the property-filter veto to
// the classes whose properties the user must not filter. At unload it withdraws the getter,
// deletes the manager (records unsaved) and removes classes, extensions and service again. At
// each save message the working database's settings record, if one was made, is written into
// the drawing.
//
// It also keeps what the module's exported functions hand out: the contour-preview isolines
// (pointers to two AcGePoint3d each, filled and read by other modules) with their colour, and
// the module-wide erase-enabled flag.

#include "VdBsApp.h"
#include "VdObMatchProp.h"
#include "VdObjectsExport.h"

#include "db/AcCmColor.h"
#include "mfc/CPtrArray.h"

class AcRxClass;
class VdObSettingsDrawing;
template <class T> class VdBsDataManager;

class VD_OBJECTS_API VdObObjectsApp : public VdBsApp
{
public:
    VdObObjectsApp();
    ~VdObObjectsApp() override;

    AcRx::AppRetCode OnkInitAppMsg() override;
    AcRx::AppRetCode OnkUnloadAppMsg() override;
    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    AcRx::AppRetCode OnkSaveMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void UnregisterDatabaseObjects() override;

    // Null before the initialisation message and after unload.
    VdBsDataManager<VdObSettingsDrawing>* settingsManager() const { return m_pSettingsManager; }
    CPtrArray& previewIsolines() { return m_arrPreviewIsolines; }
    const AcCmColor& previewIsolinesColor() const { return m_colorPreviewIsolines; }
    void setPreviewIsolinesColor(const AcCmColor& color) { m_colorPreviewIsolines = color; }
    // Match properties for survey points; attached to no class.
    const VdObMatchProp& matchProp() const { return m_matchProp; }
    int isEraseEnabled() const { return m_nEraseEnabled; }
    void setEraseEnabled(int enabled) { m_nEraseEnabled = enabled; }

    // Attaches a new VdDbPropertyFilterVetoCustomizationPE for the class to it (one of ours
    // that it replaces is deleted); detaches the class's extension and deletes it when it is
    // one of ours. Null classes are ignored.
    static void attachPropertyFilterVeto(AcRxClass* classObj);
    static void detachPropertyFilterVeto(AcRxClass* classObj);

private:
    static void registerClasses();
    static void unregisterClasses();

    CPtrArray m_arrPreviewIsolines; // AcGePoint3d[2] each, not owned
    AcCmColor m_colorPreviewIsolines;
    VdBsDataManager<VdObSettingsDrawing>* m_pSettingsManager = nullptr;
    VdObMatchProp m_matchProp;
    int m_nEraseEnabled = 0;
};
