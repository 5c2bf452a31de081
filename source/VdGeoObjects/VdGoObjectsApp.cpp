/*
 * Ties the geology classes and managers to the life of the module and of the drawings it serves.
 * Registration makes the runtime classes known and unregistration takes them away again.
 * Initialisation makes one database reactor, which the load handler puts into the current
 * document's database and the unload handler takes out. Loading builds the styles, then the object
 * root, then attaches the reactor, and converts old sample lines last. The reactor pointer is the
 * state these handlers share: it is null before initialisation and after unload, so they test it
 * before use.
 */
#include "VdGoObjectsApp.h"

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeStyle.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyBoreholeViewStyle.h"
#include "VdDbGeologyBoreholeViewColumnSet.h"
#include "VdDbGeologyBoreholeViewColumnStyle.h"
#include "VdDbGeologyBoreholeViewColumnStyleAquifer.h"
#include "VdDbGeologyBoreholeViewColumnStyleElement.h"
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"
#include "VdDbGeologyBoreholeViewColumnStyleProbe.h"
#include "VdDbGeologyBoreholeViewColumnStyleGraph.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySampleLineStyle.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewBandSet.h"
#include "VdDbGeologySectionViewBandStyle.h"
#include "VdDbGeologySectionViewBandStyleSection.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbGeologySite.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"
#include "VdDbSettingsGeology.h"
#include "VdGoDatabaseReactor.h"
#include "vdstProductFunctions.h"

#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdGoObjectsApp
{
// One constant serves both acrxRegisterService and the removal at the end, so the two cannot drift
// apart; a service left in the dictionary would still announce the module after it is gone.
constexpr const ACHAR* kServiceName = ACRX_T("VardinoGeoObjectsService");
} // namespace vdGoObjectsApp

VdGoObjectsApp::~VdGoObjectsApp()
{
    // Covers an application object destroyed without the unload message. After OnkUnloadAppMsg the
    // pointer is null and both steps do nothing. Detaching comes first because a database that
    // still listed the reactor would call into freed memory.
    if (m_reactor != nullptr)
        m_reactor->detachAll();
    delete m_reactor;
}

AcRx::AppRetCode VdGoObjectsApp::OnkInitAppMsg()
{
    // The test keeps a repeated initialisation from replacing a reactor that drawings may already
    // hold.
    if (m_reactor == nullptr)
        m_reactor = new VdGoDatabaseReactor;
    return AcRx::kRetOK;
}

// The reactor leaves every drawing it is still in before it goes; the outside geology modules go
// with this one, one that is not loaded passed over.
AcRx::AppRetCode VdGoObjectsApp::OnkUnloadAppMsg()
{
    if (m_reactor != nullptr)
        m_reactor->detachAll();
    delete m_reactor;
    // Cleared so that the destructor, which runs the same two steps, does not delete the reactor a
    // second time.
    m_reactor = nullptr;
    for (const wchar_t* module : {L"VdGeoCom.arx", L"VdGeoEngine.arx"})
        if (acrxAppIsLoaded(module))
            acrxUnloadModule(module, true);
    return AcRx::kRetOK;
}

// A valid drawing gets the style tree and its settings, the object root and the reactor, and
// then has its legacy geology sample lines converted.
AcRx::AppRetCode VdGoObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    // A drawing that is left alone still answers kRetOK: having nothing to do is not a load
    // failure.
    if (doc == nullptr || vdstIsDrawingValid(doc) == 0)
        return AcRx::kRetOK;
    // The results of both createDatabase calls are ignored, so a drawing where one step finds
    // nothing to open still goes through the rest.
    m_styleManager.createDatabase(doc->database());
    m_objectManager.createDatabase(doc->database());
    if (m_reactor != nullptr)
        m_reactor->attach(doc->database());
    // Takes no database: it works on the current document's drawing, the same one handled above.
    // It stays last, so it runs with the style branch and the object root already prepared and the
    // reactor attached.
    m_objectManager.refactorDB();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdGoObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    // There is no validity test here, so detach is also asked for drawings the load handler
    // skipped and must accept one the reactor was never put into.
    if (m_reactor != nullptr && doc != nullptr)
        m_reactor->detach(doc->database());
    return AcRx::kRetOK;
}

const wchar_t* VdGoObjectsApp::GetModuleName() const
{
    return L"VdGeoObjects";
}

// A function-local list, emptied and filled again on every call.
CStringArray* VdGoObjectsApp::GetModuleDependencies() const
{
    // Static, so the returned pointer outlives the call. The list belongs to this function: the
    // caller must not delete it.
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdPrfObjects");
    dependencies.Add(L"VdSecObjects");
    return &dependencies;
}

bool VdGoObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdGeoObjects10.dbx"
}

// The module's 28 classes in their fixed registration order; then the service, the class
// hierarchy and the veto on the element's property filters.
void VdGoObjectsApp::RegisterDatabaseObjects()
{
    VdDbGeologySite::rxInit();
    VdDbGeologyClassGround::rxInit();
    VdDbGeologyClassGeoindex::rxInit();
    VdDbGeologyElement::rxInit();
    VdDbGeologyElementStyle::rxInit();
    VdDbGeologyAquifer::rxInit();
    VdDbGeologyBorehole::rxInit();
    VdDbGeologyBoreholeStyle::rxInit();
    VdDbGeologyBoreholeView::rxInit();
    VdDbGeologyBoreholeViewStyle::rxInit();
    VdDbGeologyBoreholeViewColumnSet::rxInit();
    VdDbGeologyBoreholeViewColumnStyle::rxInit();
    VdDbGeologyBoreholeViewColumnStyleAquifer::rxInit();
    VdDbGeologyBoreholeViewColumnStyleElement::rxInit();
    VdDbGeologyBoreholeViewColumnStyleConsistency::rxInit();
    VdDbGeologyBoreholeViewColumnStyleProbe::rxInit();
    VdDbGeologyBoreholeViewColumnStyleGraph::rxInit();
    VdDbGeologySampleLine::rxInit();
    VdDbGeologySampleLineStyle::rxInit();
    VdDbGeologySection::rxInit();
    VdDbGeologySectionStyle::rxInit();
    VdDbGeologySectionView::rxInit();
    VdDbGeologySectionViewStyle::rxInit();
    VdDbGeologySectionViewBandSet::rxInit();
    VdDbGeologySectionViewBandStyle::rxInit();
    VdDbGeologySectionViewBandStyleSection::rxInit();
    VdDbSettingsGeology::rxInit();
    VdDbGeologyExtendedData::rxInit();
    acrxRegisterService(vdGoObjectsApp::kServiceName);
    // Links the class descriptors made above to their parents in the runtime class tree. It has to
    // follow the last rxInit; a class added after it would stay unlinked.
    acrxBuildClassHierarchy();
    AcRxClass* element = VdDbGeologyElement::desc();
    if (element != nullptr)
    {
        // addX hands back whatever extension sat in this slot before, normally null. The cast
        // limits the delete to a veto object of this module's own class; a replaced extension of
        // another class is not destroyed here.
        AcRxObject* replaced = element->addX(AcDbPropertyFilterCustomizationPE::desc(),
                                             new VdDbPropertyFilterVetoCustomizationPE(element));
        delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(replaced);
    }
}

// The reverse of the registration.
void VdGoObjectsApp::UnregisterDatabaseObjects()
{
    // The extension hangs on the element's class descriptor, so it is taken off before that
    // descriptor is deleted below. delX passes the removed object to the caller, hence the delete.
    if (AcRxClass* element = VdDbGeologyElement::desc())
        delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
            element->delX(AcDbPropertyFilterCustomizationPE::desc()));
    // A class registered later may derive from an earlier one, so the order runs backwards and no
    // base goes before its descendants. A new class needs its line at the mirrored place in both
    // lists.
    deleteAcRxClass(VdDbGeologyExtendedData::desc());
    deleteAcRxClass(VdDbSettingsGeology::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandStyleSection::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandStyle::desc());
    deleteAcRxClass(VdDbGeologySectionViewBandSet::desc());
    deleteAcRxClass(VdDbGeologySectionViewStyle::desc());
    deleteAcRxClass(VdDbGeologySectionView::desc());
    deleteAcRxClass(VdDbGeologySectionStyle::desc());
    deleteAcRxClass(VdDbGeologySection::desc());
    deleteAcRxClass(VdDbGeologySampleLineStyle::desc());
    deleteAcRxClass(VdDbGeologySampleLine::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyleGraph::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyleProbe::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyleConsistency::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyleElement::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyleAquifer::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnStyle::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewColumnSet::desc());
    deleteAcRxClass(VdDbGeologyBoreholeViewStyle::desc());
    deleteAcRxClass(VdDbGeologyBoreholeView::desc());
    deleteAcRxClass(VdDbGeologyBoreholeStyle::desc());
    deleteAcRxClass(VdDbGeologyBorehole::desc());
    deleteAcRxClass(VdDbGeologyAquifer::desc());
    deleteAcRxClass(VdDbGeologyElementStyle::desc());
    deleteAcRxClass(VdDbGeologyElement::desc());
    deleteAcRxClass(VdDbGeologyClassGeoindex::desc());
    deleteAcRxClass(VdDbGeologyClassGround::desc());
    deleteAcRxClass(VdDbGeologySite::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    // remove returns the service object and gives up its ownership; when the name is not there it
    // returns null, which delete accepts.
    if (services != nullptr)
        delete services->remove(vdGoObjectsApp::kServiceName);
}
