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
//
// Registering the module's database objects registers its classes in their fixed order (those
// complete so far), the service "VardinoService_Corridor" (present while the module is loaded)
// and the design-section bounds callback of the sections module; unregistering removes all
// three, the callback too, so that the sections module never calls into an unloaded module.
//
// Every valid drawing that is loaded (drawing version 0 or 2 to 30) gets the corridor style
// branch, the object tree with every assembly entered, the database reactor, its corridor data
// entities renewed (each replaced by a copy), corridor data for every alignment without it and,
// for those, the conversion of older drawings: runs of design sections with one assembly become
// intervals, legacy surface descriptions become descriptions of the corridor data. Unloading a
// drawing takes the reactor off it; the application object's end has the reactor leave every
// drawing it is still in.

#include "VdBsApp.h"
#include "VdCorObjectsExport.h"
#include "VdCrCallbacks.h"
#include "VdCrObjectManager.h"
#include "VdCrStyleManager.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

#include <memory>
#include <utility>
#include <vector>

class AcGePoint2d;
class VdCrDatabaseReactor;
class VdCrSubassembly;
class VdDbCorridorData;

class VD_COROBJECTS_API VdCrObjectsApp : public VdBsApp
{
public:
    VdCrObjectsApp();
    ~VdCrObjectsApp() override;

    AcRx::AppRetCode OnkLoadDwgMsg() override;
    AcRx::AppRetCode OnkUnloadDwgMsg() override;
    const wchar_t* GetModuleName() const override;
    CStringArray* GetModuleDependencies() const override;
    bool IsModuleARX() const override;
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    VdCrStyleManager* styleManager() { return &m_styleManager; }
    VdCrDatabaseReactor* databaseReactor() const { return m_reactor.get(); }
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

    // The bounds callback of the sections module: 1 with the design section's top left (least
    // offset, greatest elevation) and bottom right; 0 when it does not open. A section without
    // points leaves both as they were.
    static int getRedSectionBounds(const AcDbObjectId& redSectionId, AcGePoint2d& topLeft,
                                   AcGePoint2d& bottomRight);

    // Every corridor data entity of the working drawing that opens for write is replaced by a
    // copy: the copy is appended, the alignment pointed at it and the old one erased. When the
    // copy cannot be appended, or the alignment does not open for write, the old entity stays
    // (and the copy goes).
    void convertCorridorDataVersion();
    // The design sections of the alignment's sample lines become intervals of its corridor
    // data: a run of sample lines whose design sections apply one assembly (lines without one
    // extend the run) is one interval, its targets taken from the first design section; a
    // different assembly ends the run at that line and the next line with an assembly starts
    // the next. Then the legacy surface descriptions are converted and their tree erased. An
    // object that does not open ends this alignment's conversion; intervals made so far stay.
    void convertRedSectionsToIntervals(const AcDbObjectId& alignmentId);
    // The legacy surface descriptions under the id (a tree node walked from the last entry to
    // the first, each entry converted and removed) become descriptions of the corridor data and
    // are erased. Nothing for a null id or an object of neither kind.
    void convertSurfaceDescTree(const AcDbObjectId& id, VdDbCorridorData* data);

private:
    VdCrStyleManager m_styleManager;
    VdCrObjectManager m_objectManager;
    // Sorted by name: a lookup by name is a binary search, a lookup by position direct.
    std::vector<std::pair<CString, VdCrSubassembly*>> m_subassemblies;
    VdCrGetSurfaceSectionFunc m_getSurfaceSection = nullptr;
    VdCrRiseEventFunc m_riseEvent = nullptr;
    std::unique_ptr<VdCrDatabaseReactor> m_reactor;
};
