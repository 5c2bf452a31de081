/*
 * Runs the module's life between the host's messages: classes and the service are registered, init
 * creates the per-document data and the database reactor and hooks the editor reactor, and unload
 * takes these down again. Drawing load and unload attach and detach the database reactor for the
 * current document. The pointers and the attached flag record how far setup got, so the handlers
 * and the destructor can run in either state.
 */
#include "VdCvObjectsApp.h"
#include "vdcvStreetRegistry.h"

#include "VdCvDatabaseReactor.h"
#include "VdCvObEditorReactor.h"
#include "VdDb3dFence.h"
#include "VdDbBuilding.h"
#include "VdDbStairs.h"
#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdDbPropertyFilterVetoCustomizationPE.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcApDocumentIterator.h"
#include "ed/AcEditor.h"
#include "ed/EdSelection.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdCvObjectsApp
{
constexpr const ACHAR* kServiceName = ACRX_T("VardinoCivObjectsService");

// The host's editor as the system registry holds it: the entry "AcEditor" when it is of the
// editor class, else null.
AcEditor* registeredEditor()
{
    AcRxDictionary* registry = acrxSysRegistry();
    if (registry == nullptr)
        return nullptr;
    return AcEditor::cast(registry->at(ACRX_T("AcEditor")));
}

// The classes whose objects keep the module loaded.
bool isModuleClass(const AcRxClass* cls)
{
    if (cls == nullptr)
        return false;
    for (const AcRxClass* own :
         {VdDbStairs::desc(), VdDb3dFence::desc(), VdDbBuilding::desc(), VdDbStreet::desc(), VdDbStreet3D::desc()})
    {
        // isDerivedFrom also accepts classes derived from one of the five, and the null test
        // covers a class that is not registered.
        if (own != nullptr && cls->isDerivedFrom(own))
            return true;
    }
    return false;
}
} // namespace vdCvObjectsApp

// The editor reactor lives as long as this object; only its attachment to the editor follows init
// and unload.
VdCvObjectsApp::VdCvObjectsApp() : m_pEditorReactor(new VdCvObEditorReactor) {}

VdCvObjectsApp::~VdCvObjectsApp()
{
    // Applies when the object is destroyed without a completed unload; the reactor must leave the
    // editor before it is deleted below.
    if (m_nReactorAttached != 0)
    {
        if (AcEditor* editor = vdCvObjectsApp::registeredEditor())
            editor->removeReactor(m_pEditorReactor);
    }
    delete m_pDatabaseReactor;
    delete m_pDocDataManager;
    delete m_pEditorReactor;
}

AcRx::AppRetCode VdCvObjectsApp::OnkInitAppMsg()
{
    // The null tests here and below let a repeated init message keep the existing objects.
    if (m_pDocDataManager == nullptr)
        m_pDocDataManager = new AcApDataManager<VdCvDocData>;
    vdcvStreetRegistry::start();
    if (m_pDatabaseReactor == nullptr)
        m_pDatabaseReactor = new VdCvDatabaseReactor;
    if (m_nReactorAttached == 0)
    {
        // With no editor registered the flag stays 0, so a later init message tries again.
        if (AcEditor* editor = vdCvObjectsApp::registeredEditor())
        {
            editor->addReactor(m_pEditorReactor);
            m_nReactorAttached = 1;
        }
    }
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdCvObjectsApp::OnkUnloadAppMsg()
{
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    bool held = false;
    // The search ends at the first drawing that holds such an object. The iterator belongs to this
    // method and is deleted on both outcomes.
    for (; it != nullptr && !it->done() && !held; it->step())
        held = it->document() != nullptr && holdsModuleObjects(it->document()->database());
    delete it;
    // The refusal comes before the first teardown step, so a refused unload leaves reactors and
    // document data working.
    if (held)
        return AcRx::kRetError;

    if (m_nReactorAttached != 0)
    {
        if (AcEditor* editor = vdCvObjectsApp::registeredEditor())
            editor->removeReactor(m_pEditorReactor);
        m_nReactorAttached = 0;
    }
    delete m_pDatabaseReactor; // leaves every drawing it is in
    m_pDatabaseReactor = nullptr;
    delete m_pDocDataManager;
    m_pDocDataManager = nullptr;
    vdcvStreetRegistry::stop();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdCvObjectsApp::OnkLoadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (m_pDatabaseReactor != nullptr && doc != nullptr)
        m_pDatabaseReactor->attach(doc->database());
    RegenerateFences();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdCvObjectsApp::OnkUnloadDwgMsg()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (m_pDatabaseReactor != nullptr && doc != nullptr)
        m_pDatabaseReactor->detach(doc->database());
    return AcRx::kRetOK;
}

const wchar_t* VdCvObjectsApp::GetModuleName() const
{
    return L"VdCivObjects";
}

CStringArray* VdCvObjectsApp::GetModuleDependencies() const
{
    // The list is static and refilled on each call, so the caller must not delete it.
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"VdObjects");
    return &dependencies;
}

bool VdCvObjectsApp::IsModuleARX() const
{
    return false; // the module-name map records "VdCivObjects10.dbx"
}

// The module's classes in its registration order (stairs, 3-D fence, building, street, 3-D
// street), those whose records are complete so far.
void VdCvObjectsApp::RegisterDatabaseObjects()
{
    VdDbStairs::rxInit();
    VdDb3dFence::rxInit();
    VdDbBuilding::rxInit();
    VdDbStreet::rxInit();
    VdDbStreet3D::rxInit();
    // The classes are initialised first, because acrxBuildClassHierarchy links the classes
    // registered up to that point and desc() below needs the street's record.
    acrxRegisterService(vdCvObjectsApp::kServiceName);
    acrxBuildClassHierarchy();
    // The 3-D street vetoes both kinds of property-filter customisation.
    if (AcRxClass* street3d = VdDbStreet3D::desc())
    {
        // addX returns the object previously held under this key. The dynamic_cast deletes it only
        // if it is this module's veto class; for null or another type, delete gets null and does
        // nothing.
        AcRxObject* replaced = street3d->addX(AcDbPropertyFilterCustomizationPE::desc(),
                                              new VdDbPropertyFilterVetoCustomizationPE(street3d));
        delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(replaced);
    }
}

void VdCvObjectsApp::UnregisterDatabaseObjects()
{
    // The extension object is taken off while the 3-D street's class record still exists; that
    // record is deleted further down.
    if (AcRxClass* street3d = VdDbStreet3D::desc())
        delete dynamic_cast<VdDbPropertyFilterVetoCustomizationPE*>(
            street3d->delX(AcDbPropertyFilterCustomizationPE::desc()));
    deleteAcRxClass(VdDbBuilding::desc());
    deleteAcRxClass(VdDb3dFence::desc());
    deleteAcRxClass(VdDbStairs::desc());
    deleteAcRxClass(VdDbStreet::desc());
    deleteAcRxClass(VdDbStreet3D::desc());
    AcRxDictionary* services = acrxServiceDictionary;
    // remove hands back the service object, which is then freed here.
    if (services != nullptr)
        delete services->remove(vdCvObjectsApp::kServiceName);
}

VdCvDocData* VdCvObjectsApp::docData()
{
    // The record belongs to the manager, so the pointer must not be kept beyond an unload.
    return m_pDocDataManager != nullptr ? &m_pDocDataManager->docData() : nullptr;
}

bool VdCvObjectsApp::holdsModuleObjects(AcDbDatabase* db)
{
    if (db == nullptr)
        return false;
    // The seed is the next handle to be given out, so handles in use lie below it: with seed 0x2F
    // the loop tries 1 to 0x2E. The running time grows with the seed, not with the number of
    // objects left.
    const Adesk::UInt64 seed = db->handseed().value();
    for (Adesk::UInt64 value = 1; value < seed; ++value)
    {
        AcDbObjectId id;
        if (db->getAcDbObjectId(id, false, AcDbHandle(value)) != Acad::eOk || id.isNull())
            continue;
        // The class is read from the id without opening the object, which is why erased objects
        // count too.
        if (vdCvObjectsApp::isModuleClass(id.objectClass()))
            return true;
    }
    return false;
}

void VdCvObjectsApp::RegenerateFences()
{
    // The name must equal the DXF name given in the fence's class definition macro. The list is
    // released right after the selection, before the result is tested.
    resbuf* filter = acutBuildList(RTDXF0, ACRX_T("VDDB3DFENCE"), 0);
    ads_name selection = {0, 0};
    const int result = acedSSGet(ACRX_T("_X"), nullptr, nullptr, filter, selection);
    acutRelRb(filter);
    if (result != RTNORM)
        return;
    Adesk::Int32 length = 0;
    acedSSLength(selection, &length);
    for (Adesk::Int32 i = 0; i < length; ++i)
    {
        ads_name name = {0, 0};
        if (acedSSName(selection, i, name) != RTNORM)
            continue;
        AcDbObjectId id;
        if (acdbGetObjectId(id, name) != Acad::eOk)
            continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk)
            continue;
        // Needs the entity open for write; the fence's own data stay as they are.
        entity->recordGraphicsModified();
        entity->close();
    }
    // Selection sets are a limited resource of the host, so the set is freed once the loop is
    // done.
    acedSSFree(selection);
}
