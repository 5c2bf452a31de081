#pragma once
// The corridors module's application object: the module "VdCorObjects" (VdCorObjects10.dbx),
// an object enabler that needs the sections, grading and networks modules loaded first. The
// module registers no commands.
//
// It owns what the exported functions (vdcrFunctions.h) work on: the style manager, the object
// manager, the registry of subassembly kinds and the two callbacks that outside modules install (the
// surface-section provider and the event sink). The registry owns its kinds: a kind replaced
// under its name or unregistered is deleted. At process detach the registry is only emptied:
// kinds still registered belong to modules that may be gone by then.

#include "VdBsApp.h"
#include "VdCorObjectsExport.h"
#include "VdCrCallbacks.h"
#include "VdCrObjectManager.h"
#include "VdCrStyleManager.h"

#include "mfc/CString.h"

#include <utility>
#include <vector>

class VdCrSubassembly;

class VD_COROBJECTS_API VdCrObjectsApp : public VdBsApp
{
public:
    VdCrObjectsApp() = default;
    ~VdCrObjectsApp() override;

    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdCrStyleManager* styleManager() { return &m_styleManager; }
    VdCrObjectManager* objectManager() { return &m_objectManager; }

    // The kind registry, keyed by each kind's registry name (VdCrSubassembly::baseClassName),
    // compared exactly. A null kind is ignored; the kind already registered under the name is
    // deleted and replaced, unless it is the very object given, which stays as it is.
    void registerSubassembly(VdCrSubassembly* kind);
    // Deletes every registered kind.
    void unregisterSubassemblies();
    // The kind of exactly that name, or null.
    VdCrSubassembly* subassembly(const CString& name) const;
    // The kind at a 0-based position of the registry's order (by name), or null out of range.
    VdCrSubassembly* subassembly(int index) const;
    int subassembliesCount() const;

    // Stores the surface-section provider (null removes it).
    void setGetSurfaceSectionFunc(VdCrGetSurfaceSectionFunc func) { m_getSurfaceSection = func; }
    // The provider's answer for the same arguments; 0 (no section) while none is installed.
    int getSurfaceSection(const CString& surfaceName, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
                          AcArray<void*>& lines2d) const;
    // Stores the event sink (null removes it).
    void setRiseEventFunc(VdCrRiseEventFunc func) { m_riseEvent = func; }
    // Tells the sink, when one is installed, of an error of the module's objects: event type 2,
    // the message as both texts, no place and no object.
    void riseEvent(const CString& title, const CString& message) const;

private:
    VdCrStyleManager m_styleManager;
    VdCrObjectManager m_objectManager;
    // Sorted by name: a lookup by name is a binary search, a lookup by position direct.
    std::vector<std::pair<CString, VdCrSubassembly*>> m_subassemblies;
    VdCrGetSurfaceSectionFunc m_getSurfaceSection = nullptr;
    VdCrRiseEventFunc m_riseEvent = nullptr;
};
