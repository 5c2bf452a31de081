#include "VdCrObjectsApp.h"

#include "VdCrDatabaseReactor.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorData.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDesc.h"
#include "VdDbCorridorSurfaceDescStyle.h"
#include "VdDbRedSection.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSubassembly.h"
#include "VdRsCorridorInterval.h"
#include "VdRsTarget.h"

#include "VdDbAlignment.h"
#include "VdDbSampleLine.h"
#include "VdDbTreeNode.h"
#include "vdscFunctions.h"
#include "vdstProductFunctions.h"
#include "vddbSelection.h"
#include "vdutDatabase.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSelection.h"
#include "rx/AcRxDictionary.h"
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
                            [](const Entry& entry, const CString& key)
                            { return entry.first.Compare(key) < 0; });
}
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Corridor");

AcDbDatabase* working()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// Every entity of the drawing whose DXF name is the given one (selection "_X" through an OR
// group of one name); the pickfirst selection is cleared.
AcDbObjectIdArray selectAll(const ACHAR* dxfName)
{
    AcDbObjectIdArray ids;
    resbuf* filter = acutBuildList(-4, ACRX_T("<OR"), RTDXF0, dxfName, -4, ACRX_T("OR>"), 0);
    ads_name selection = {0, 0};
    const int result = acedSSGet(ACRX_T("_X"), nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    acedSSSetFirst(nullptr, nullptr);
    if (result != RTNORM)
        return ids;
    vddbAdsNameToObjectId(selection, ids);
    acedSSFree(selection);
    return ids;
}

// Every assembly of the drawing entered in the object tree under its trimmed name.
void enterAssemblies(VdCrObjectManager& manager)
{
    for (const AcDbObjectId& id : selectAll(ACRX_T("VDDBASSEMBLY")))
    {
        CString name;
        {
            AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
            if (assembly.openStatus() != Acad::eOk)
                continue;
            name = assembly->name();
        }
        manager.addObject(VdCr::kObjectAssembly, name, id, working());
    }
}

// The design section's assembly; null for a null id. False when the section does not open.
bool assemblyOfSection(const AcDbObjectId& sectionId, AcDbObjectId& assemblyId)
{
    assemblyId = AcDbObjectId::kNull;
    if (sectionId.isNull())
        return true;
    AcDbObjectPointer<VdDbRedSection> section(sectionId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return false;
    assemblyId = section->assemblyId();
    return true;
}

// Each target of the interval takes what the first design-section target of the same
// subassembly and key holds, keeping the interval's owner object (an assembly offset's offset
// and elevation targets share the null subassembly: the key tells them apart). False when the
// section does not open.
bool takeSectionTargets(const AcDbObjectId& sectionId, VdRsCorridorInterval& interval)
{
    AcDbObjectPointer<VdDbRedSection> section(sectionId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return false;
    AcArray<VdRsTarget*> sectionTargets;
    section->getTargets(sectionTargets);
    for (VdRsTarget* target : interval.targets())
        for (const VdRsTarget* held : sectionTargets)
            if (held->subassemblyId() == target->subassemblyId() && held->key() == target->key())
            {
                AcDbObject* owner = target->ownerDbObject();
                *target = *held;
                target->setOwnerDbObject(owner);
                break;
            }
    return true;
}
} // namespace vdCrObjectsApp

VdCrObjectsApp::VdCrObjectsApp() : m_reactor(std::make_unique<VdCrDatabaseReactor>()) {}

// The reactor leaves every drawing it is still in as it goes.
VdCrObjectsApp::~VdCrObjectsApp() = default;

AcRx::AppRetCode VdCrObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || vdstIsDrawingValid(doc) == 0)
        return AcRx::kRetOK;
    AcDbDatabase* db = doc->database();
    m_styleManager.createDatabase(db);
    m_objectManager.createDatabase(db);
    m_reactor->attach(db);
    vdCrObjectsApp::enterAssemblies(m_objectManager);
    convertCorridorDataVersion();
    for (const AcDbObjectId& id : vdCrObjectsApp::selectAll(ACRX_T("VDDBALIGNMENT")))
    {
        int linked = 0;
        {
            AcDbObjectPointer<VdDbAlignment> alignment(id, AcDb::kForWrite);
            if (alignment.openStatus() != Acad::eOk)
                continue;
            linked = VdCrDatabaseReactor::giveCorridorData(alignment.object());
        }
        if (linked != 0)
            convertRedSectionsToIntervals(id);
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdCrObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr)
        m_reactor->detach(doc->database());
    return AcRx::kRetOK;
}

void VdCrObjectsApp::convertCorridorDataVersion()
{
    for (const AcDbObjectId& id : vdCrObjectsApp::selectAll(ACRX_T("VDDBCORRIDORDATA")))
    {
        AcDbObjectPointer<VdDbCorridorData> old(id, AcDb::kForWrite);
        if (old.openStatus() != Acad::eOk)
            continue;
        const AcDbObjectId copyId =
            VdCrDatabaseReactor::appendToModelSpace(new VdDbCorridorData(*old.object()));
        if (copyId.isNull())
            continue;
        AcDbObjectPointer<VdDbAlignment> alignment(old->alignmentId(), AcDb::kForWrite);
        if (alignment.openStatus() != Acad::eOk)
        {
            // The alignment keeps its link: the old entity stays, the copy goes.
            vddbEraseObject(copyId);
            continue;
        }
        alignment->setCorridorDataId(copyId);
        old->erase();
    }
}

void VdCrObjectsApp::convertRedSectionsToIntervals(const AcDbObjectId& alignmentId)
{
    AcDbObjectIdArray lines;
    AcDbObjectId treeId;
    AcDbObjectId dataId;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return;
        alignment->lineGetObjectIdArray(lines);
        treeId = alignment->idCorridorSurfaceDescTree();
        dataId = alignment->idCorridorData();
    }
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForWrite);
    if (data.openStatus() != Acad::eOk)
        return;
    VdRsCorridorInterval* current = nullptr;
    AcDbObjectId currentAssembly;
    for (const AcDbObjectId& lineId : lines)
    {
        AcDbObjectId sectionId;
        double station = 0.0;
        {
            AcDbObjectPointer<VdDbSampleLine> line(lineId, AcDb::kForRead);
            if (line.openStatus() != Acad::eOk)
                return; // intervals made so far stay
            sectionId = line->redSectionId();
            station = line->station();
        }
        AcDbObjectId assemblyId;
        if (!vdCrObjectsApp::assemblyOfSection(sectionId, assemblyId))
            return;
        if (current != nullptr)
            current->setStationEnd(station);
        if (assemblyId.isNull() || assemblyId == currentAssembly)
            continue;
        if (!currentAssembly.isNull())
        {
            // A second assembly ends the run at this line; the next line with one starts anew.
            current = nullptr;
            currentAssembly = AcDbObjectId::kNull;
            continue;
        }
        current = data->appendInterval();
        if (current == nullptr)
            return;
        current->setStationStart(station);
        current->setAssemblyId(assemblyId);
        if (!vdCrObjectsApp::takeSectionTargets(sectionId, *current))
            return;
        currentAssembly = assemblyId;
    }
    if (!treeId.isNull())
    {
        convertSurfaceDescTree(treeId, data.object());
        vddbEraseObject(treeId);
    }
}

void VdCrObjectsApp::convertSurfaceDescTree(const AcDbObjectId& id, VdDbCorridorData* data)
{
    if (id.isNull())
        return;
    {
        AcDbObjectPointer<VdDbTreeNode> node(id, AcDb::kForWrite);
        if (node.openStatus() == Acad::eOk)
        {
            for (int i = node->count() - 1; i >= 0; --i)
            {
                convertSurfaceDescTree(node->at(i), data);
                node->removeAt(i);
            }
            return;
        }
    }
    {
        AcDbObjectPointer<VdDbCorridorSurfaceDesc> legacy(id, AcDb::kForWrite);
        if (legacy.openStatus() != Acad::eOk)
            return;
        legacy->convertToCoridorSurfaceDescription(data);
        legacy->convertToCoridorSlopeDescription(data);
    }
    vddbEraseObject(id);
}

int VdCrObjectsApp::getRedSectionBounds(const AcDbObjectId& redSectionId, AcGePoint2d& topLeft,
                                        AcGePoint2d& bottomRight)
{
    AcDbObjectPointer<VdDbRedSection> section(redSectionId, AcDb::kForRead);
    if (section.openStatus() != Acad::eOk)
        return 0;
    // A section without points has no bounds: the corners would be left as they came.
    AcGePoint2d low, high;
    if (section->getMinMax2DPoints(low, high) == 0)
        return 0;
    section->getBoundaries(topLeft, bottomRight);
    return 1;
}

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

// The module's thirteen classes in their fixed registration order; then the service, the class
// hierarchy and the bounds callback of the sections module.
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
    VdDbRedSection::rxInit();
    VdDbCorridorSurfaceDesc::rxInit();
    VdDbCorridorData::rxInit();
    acrxRegisterService(vdCrObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
    vdscSetRedSectionBoundFunc(&VdCrObjectsApp::getRedSectionBounds);
}

// The same order; then the service and the bounds callback.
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
    deleteAcRxClass(VdDbRedSection::desc());
    deleteAcRxClass(VdDbCorridorSurfaceDesc::desc());
    deleteAcRxClass(VdDbCorridorData::desc());
    if (AcRxDictionary* services = acrxServiceDictionary)
        delete services->remove(vdCrObjectsApp::kServiceName);
    // The sections module outlives this one: it must not keep a callback into it.
    vdscSetRedSectionBoundFunc(nullptr);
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
