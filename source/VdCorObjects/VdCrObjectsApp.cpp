#include "VdCrObjectsApp.h"

#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDescStyle.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"

#include "rx/acrxRegistry.h"

#include <algorithm>

namespace vdCrObjectsApp
{
using Entry = std::pair<CString, VdCrSubassembly*>;

// The first entry whose name is not below `name`: names compare as plain character codes, so
// the order is the same in every locale.
std::vector<Entry>::const_iterator lowerBound(const std::vector<Entry>& entries, const CString& name)
{
    return std::lower_bound(entries.begin(), entries.end(), name,
                            [](const Entry& entry, const CString& key) { return entry.first.Compare(key) < 0; });
}
} // namespace vdCrObjectsApp

VdCrObjectsApp::~VdCrObjectsApp() = default;

const wchar_t* VdCrObjectsApp::GetModuleName() const
{
    return L"VdCorObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdCrObjectsApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdSecObjects");
    dependencies.Add(L"VdSrfObjects");
    dependencies.Add(L"VdNetObjects");
    return &dependencies;
}

bool VdCrObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdCorObjects10.dbx"
}

// The module's classes in their fixed registration order, those built so far.
void VdCrObjectsApp::RegisterDatabaseObjects()
{
    VdDbCorridorAssemblyStyle::rxInit();
    VdDbCorridorPointStyle::rxInit();
    VdDbCorridorLinkStyle::rxInit();
    VdDbCorridorShapeStyle::rxInit();
    VdDbCorridorCodeStyleSet::rxInit();
    VdDbCorridorSlopeStyle::rxInit();
    VdDbCorridorSurfaceDescStyle::rxInit();
    VdDbSettingsCorridor::rxInit();
    VdDbSubassembly::rxInit();
    VdDbAssembly::rxInit();
    acrxBuildClassHierarchy();
}

// The same order, those registered so far.
void VdCrObjectsApp::UnregisterDatabaseObjects()
{
    deleteAcRxClass(VdDbCorridorAssemblyStyle::desc());
    deleteAcRxClass(VdDbCorridorPointStyle::desc());
    deleteAcRxClass(VdDbCorridorLinkStyle::desc());
    deleteAcRxClass(VdDbCorridorShapeStyle::desc());
    deleteAcRxClass(VdDbCorridorCodeStyleSet::desc());
    deleteAcRxClass(VdDbCorridorSlopeStyle::desc());
    deleteAcRxClass(VdDbCorridorSurfaceDescStyle::desc());
    deleteAcRxClass(VdDbSettingsCorridor::desc());
    deleteAcRxClass(VdDbSubassembly::desc());
    deleteAcRxClass(VdDbAssembly::desc());
}

void VdCrObjectsApp::registerSubassembly(VdCrSubassembly* kind)
{
    if (kind == nullptr)
        return;
    const CString name = kind->baseClassName();
    const auto found = vdCrObjectsApp::lowerBound(m_subassemblies, name);
    const auto at = m_subassemblies.begin() + (found - m_subassemblies.cbegin());
    if (at != m_subassemblies.end() && at->first == name)
    {
        // The same object again is already what the registry holds: deleting it would leave a
        // deleted kind behind.
        if (at->second != kind)
        {
            delete at->second;
            at->second = kind;
        }
        return;
    }
    m_subassemblies.insert(at, {name, kind});
}

void VdCrObjectsApp::unregisterSubassemblies()
{
    std::vector<std::pair<CString, VdCrSubassembly*>> kinds;
    kinds.swap(m_subassemblies);
    for (auto& entry : kinds)
        delete entry.second;
}

VdCrSubassembly* VdCrObjectsApp::subassembly(const CString& name) const
{
    const auto found = vdCrObjectsApp::lowerBound(m_subassemblies, name);
    if (found == m_subassemblies.end() || found->first != name)
        return nullptr;
    return found->second;
}

VdCrSubassembly* VdCrObjectsApp::subassembly(int index) const
{
    if (index < 0 || index >= subassembliesCount())
        return nullptr;
    return m_subassemblies[static_cast<size_t>(index)].second;
}

int VdCrObjectsApp::subassembliesCount() const
{
    return static_cast<int>(m_subassemblies.size());
}

int VdCrObjectsApp::getSurfaceSection(const CString& surfaceName, AcGePolyline2d* sectionLine,
                                      AcArray<void*>& lines3d, AcArray<void*>& lines2d) const
{
    if (m_getSurfaceSection == nullptr)
        return 0;
    return m_getSurfaceSection(surfaceName, sectionLine, lines3d, lines2d);
}

void VdCrObjectsApp::riseEvent(const CString& title, const CString& message) const
{
    if (m_riseEvent != nullptr)
        m_riseEvent(VdSt::kEventError, title, message, message, nullptr, AcDbObjectId::kNull);
}
