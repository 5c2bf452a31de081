/*
 * Ties the module to the life of the host application and of its drawings. Initialisation creates
 * the reactor and hands the provider functions to the alignments module. Loading an accepted
 * drawing builds its styles, attaches the reactor and then converts legacy curves, so converted
 * curves are appended with the reactor already listening. Unloading runs the other way: the
 * drawing is detached, the providers are withdrawn and the reactor is deleted. Class registration
 * and unregistration are a separate pair and must list the same classes.
 */
#include "VdPfObjectsApp.h"

#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdDbProfileEntity.h"
#include "VdDbProfileEntityCurve.h"
#include "VdDbProfileEntityCurveAsymmetric.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileStyle.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewStyle.h"
#include "VdDbSettingsProfile.h"
#include "VdObObjectsApp.h"
#include "vdagCallbacks.h"
#include "vdstProductFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/EdSelection.h"

#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdPfObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Profile");

// Appends the entity to model space of the working database and closes it; on failure the
// entity is deleted. The id of the appended entity, null on failure.
AcDbObjectId appendToModelSpace(AcDbEntity* entity)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    // es carries the first failure through the following steps, so a step runs only when the
    // earlier ones succeeded and the entity's fate is decided once, at the end.
    Acad::ErrorStatus es = db != nullptr ? db->getSymbolTable(table, AcDb::kForRead) : Acad::eNoDatabase;
    if (es == Acad::eOk)
    {
        es = table->getAt(ACRX_T("*Model_Space"), space, AcDb::kForWrite);
        table->close();
    }
    if (es == Acad::eOk)
    {
        es = space->appendAcDbEntity(id, entity);
        space->close();
    }
    if (es != Acad::eOk)
    {
        // The database did not take the entity, so it still belongs to this function. After a
        // successful append the database owns it, and it may only be closed.
        delete entity;
        return AcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

// The ids of every legacy profile curve of the current drawing, in selection order.
AcDbObjectIdArray legacyCurves()
{
    AcDbObjectIdArray ids;
    // The list ends at the 0 argument and belongs to the caller, so it is released with
    // acutRelRb() right after the search, whatever the result.
    resbuf* filter = acutBuildList(-4, ACRX_T("<OR"), RTDXF0, ACRX_T("VDDBPROFILEENTITYCURVE"), -4, ACRX_T("OR>"), 0);
    ads_name selection;
    // The "X" mode searches the whole drawing without asking the user to pick anything.
    const int result = acedSSGet(ACRX_T("_X"), nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    // Two null arguments clear the current grip and pickfirst selection.
    acedSSSetFirst(nullptr, nullptr);
    // When nothing matches, the result is not RTNORM and there is no selection set to free.
    if (result != RTNORM)
        return ids;
    Adesk::Int32 length = 0;
    acedSSLength(selection, &length);
    for (Adesk::Int32 i = 0; i < length; ++i)
    {
        ads_name name;
        AcDbObjectId id;
        // An entity whose name cannot be turned into an id is left out, so the list can be shorter
        // than the selection.
        if (acedSSName(selection, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk)
            ids.append(id);
    }
    // Selection sets are limited in number and are not freed by themselves, so this one goes as
    // soon as its ids are copied.
    acedSSFree(selection);
    return ids;
}

// Lists the design entity in its owner view, as the reactor does for a drawing it is in.
void listInOwnerView(const AcDbObjectId& entityId, const AcDbObjectId& viewId)
{
    // The earlier value is saved and put back, so a caller that already had the switch off keeps
    // it off.
    const int viewActive = vdpfIsViewRactorActive();
    vdpfSetViewRactorActive(0);
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
    if (view.openStatus() == Acad::eOk)
        view->entityAppend(entityId);
    vdpfSetViewRactorActive(viewActive);
}
} // namespace vdPfObjectsApp

VdPfObjectsApp::~VdPfObjectsApp()
{
    // Covers destruction without a preceding unload message; after OnkUnloadAppMsg() the pointer
    // is null and nothing is left to do.
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
        m_pReactor = nullptr;
    }
}

// The alignments module keeps these function pointers, so they must be replaced with null before
// this module goes, or it would call code that is no longer loaded.
void VdPfObjectsApp::installProviders(bool install)
{
    vdagSetAlignmentGetProfileDataAtStationFunc(install ? vdpfGetProfileDataAtStation : nullptr);
    vdagSetAlignmentGetProfileSegmentAtStationFunc(install ? vdpfGetProfileSegmentAtStation : nullptr);
    vdagSetAlignmentGetProfileDataVGPFunc(install ? vdpfGetProfileDataVGP : nullptr);
    vdagSetAlignmentGetProfileDataExtremumFunc(install ? vdpfGetProfileDataExtremum : nullptr);
    vdagSetAlignmentGetProfileDataPVIFunc(install ? vdpfGetProfileDataPVI : nullptr);
    vdagSetAlignmentGetProfileErrorDataFunc(install ? vdpfGetProfileErrorData : nullptr);
}

AcRx::AppRetCode VdPfObjectsApp::OnkInitAppMsg()
{
    // A repeated initialisation keeps the existing reactor and its list of databases.
    if (m_pReactor == nullptr)
        m_pReactor = new VdPfDatabaseReactor;
    installProviders(true);
    return AcRx::kRetOK;
}

// The reactor leaves every drawing it is still in before it goes, so no drawing calls it
// afterwards.
AcRx::AppRetCode VdPfObjectsApp::OnkUnloadAppMsg()
{
    installProviders(false);
    if (m_pReactor != nullptr)
    {
        m_pReactor->detachAll();
        delete m_pReactor;
        m_pReactor = nullptr;
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdPfObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc != nullptr && vdstIsDrawingValid(doc) != 0)
    {
        // The styles are made before the reactor is attached, so on a first load it is not
        // notified of the objects that go into the tree.
        m_styleManager.createDatabase(doc->database());
        if (m_pReactor != nullptr)
            m_pReactor->attach(doc->database());
    }
    convertLegacyCurves();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdPfObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (m_pReactor != nullptr && doc != nullptr)
        m_pReactor->detach(doc->database());
    return AcRx::kRetOK;
}

void VdPfObjectsApp::convertLegacyCurves()
{
    // The ids are collected up front, so appending and erasing inside the loop cannot disturb the
    // search.
    const AcDbObjectIdArray ids = vdPfObjectsApp::legacyCurves();
    for (int i = 0; i < ids.length(); ++i)
    {
        AcDbObjectPointer<VdDbProfileEntityCurve> legacy(ids[i], AcDb::kForWrite);
        if (legacy.openStatus() != Acad::eOk)
            continue;
        VdDbProfileEntityCurveCircular* curve = legacy->convertToEntityCurve();
        if (curve == nullptr)
            continue;
        // The view id and database are read now because appendToModelSpace() closes the curve on
        // success and deletes it on failure; the pointer must not be used after that call.
        const AcDbObjectId viewId = curve->ownerView();
        AcDbDatabase* db = legacy->database();
        // The legacy curve stays open for write while the new one is appended; it is erased
        // only when the append succeeded.
        const AcDbObjectId curveId = vdPfObjectsApp::appendToModelSpace(curve);
        if (curveId.isNull())
            continue;
        legacy->erase();
        legacy.close();
        // With the reactor attached, the append has already run objectAppended(), which lists the
        // curve in its view; the listing is done here only when no reactor did it.
        if (m_pReactor == nullptr || !m_pReactor->databases().contains(db))
            vdPfObjectsApp::listInOwnerView(curveId, viewId);
    }
}

const wchar_t* VdPfObjectsApp::GetModuleName() const
{
    return L"VdPrfObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdPfObjectsApp::GetModuleDependencies() const
{
    // Static, so the returned pointer stays valid after the call; the caller must not delete it.
    // Emptying it first keeps a single entry however often it is asked for.
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdAlgObjects");
    return &dependencies;
}

bool VdPfObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdPrfObjects10.dbx"
}

// The module's classes in their fixed order; each joins as it is built. The legacy curve vetoes
// the customisation of its properties in both kinds of property filter.
void VdPfObjectsApp::RegisterDatabaseObjects()
{
    VdDbProfileStationDataSet::rxInit();
    VdDbProfileStyle::rxInit();
    VdDbProfileLabelSet::rxInit();
    VdDbProfile::rxInit();
    VdDbProfileViewStyle::rxInit();
    VdDbProfileViewBandSet::rxInit();
    VdDbProfileViewBandStyle::rxInit();
    VdDbProfileViewBandStyleProfile::rxInit();
    VdDbProfileViewBandStyleVG::rxInit();
    VdDbProfileViewBandStyleHG::rxInit();
    VdDbProfileViewBandStyleSD::rxInit();
    VdDbProfileViewBandStyleError::rxInit();
    VdDbProfileView::rxInit();
    VdDbSettingsProfile::rxInit();
    VdDbProfileEntity::rxInit();
    VdDbProfileEntityTangent::rxInit();
    VdDbProfileEntityCurveParabolic::rxInit();
    VdDbProfileEntityCurveCircular::rxInit();
    VdDbProfileEntityCurveAsymmetric::rxInit();
    VdDbProfileEntityCurve::rxInit();
    acrxRegisterService(vdPfObjectsApp::kServiceName);
    // Links the classes registered above into the runtime class tree that cast() and isKindOf()
    // rely on, so it has to follow the last rxInit().
    acrxBuildClassHierarchy();
    VdObObjectsApp::attachPropertyFilterVeto(VdDbProfileEntityCurve::desc());
}

void VdPfObjectsApp::UnregisterDatabaseObjects()
{
    // The veto is attached to this class descriptor, so it comes off before the descriptor is
    // deleted below.
    VdObObjectsApp::detachPropertyFilterVeto(VdDbProfileEntityCurve::desc());
    deleteAcRxClass(VdDbSettingsProfile::desc());
    deleteAcRxClass(VdDbProfile::desc());
    deleteAcRxClass(VdDbProfileLabelSet::desc());
    deleteAcRxClass(VdDbProfileStyle::desc());
    deleteAcRxClass(VdDbProfileStationDataSet::desc());
    deleteAcRxClass(VdDbProfileView::desc());
    deleteAcRxClass(VdDbProfileViewBandStyleError::desc());
    deleteAcRxClass(VdDbProfileViewBandStyleSD::desc());
    deleteAcRxClass(VdDbProfileViewBandStyleHG::desc());
    deleteAcRxClass(VdDbProfileViewBandStyleVG::desc());
    deleteAcRxClass(VdDbProfileViewBandStyleProfile::desc());
    deleteAcRxClass(VdDbProfileViewBandStyle::desc());
    deleteAcRxClass(VdDbProfileViewBandSet::desc());
    deleteAcRxClass(VdDbProfileViewStyle::desc());
    deleteAcRxClass(VdDbProfileEntityTangent::desc());
    deleteAcRxClass(VdDbProfileEntityCurveParabolic::desc());
    deleteAcRxClass(VdDbProfileEntityCurveCircular::desc());
    deleteAcRxClass(VdDbProfileEntityCurveAsymmetric::desc());
    deleteAcRxClass(VdDbProfileEntity::desc());
    deleteAcRxClass(VdDbProfileEntityCurve::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    // remove() takes the service entry out of the dictionary and returns its object, which is then
    // freed; for a missing entry it returns null and delete does nothing.
    if (services != nullptr)
        delete services->remove(vdPfObjectsApp::kServiceName);
}
