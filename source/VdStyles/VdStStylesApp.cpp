/*
 * Ties the styles module to the host's messages: it creates and drops the per-drawing settings
 * manager, repairs a drawing's product dictionary on load, and writes version and settings on
 * save. Database classes and the service are registered and removed separately from those
 * messages. Preparing a drawing creates only what is absent or of the wrong kind, then brings the
 * style keys in line with the style names. Objects opened along the way are closed by hand unless
 * an AcDbObjectPointer holds them, so every early return has to respect what is still open.
 */
#include "VdStStylesApp.h"

#include "VdDbBaseView.h"
#include "VdDbLabelStyle.h"
#include "VdDbLabelSet.h"
#include "VdDbObjectStyle.h"
#include "VdDbSettings.h"
#include "VdDbSettingsGeneral.h"
#include "VdDbStationDataSet.h"
#include "VdDbStorageMap.h"
#include "VdDbStyleCopyHelper.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdDbTableStyle.h"
#include "VdDbTreeNode.h"
#include "VdStSettingsDrawing.h"
#include "vdstProductFunctions.h"

#include "VdBsDataManager.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

#include "rx/AcRxService.h"
#include "rx/acrxRegistry.h"

namespace vdStStylesApp
{
// Registration and removal must use the same name, or the service entry would stay behind after
// unloading.
constexpr const ACHAR* kServiceName = ACRX_T("VardinoService_Styles");

// Sets the record's data to the one item (90, version).
void writeVersion(AcDbXrecord* record)
{
    // The final 0 ends the variable argument list. The chain still belongs to this function after
    // the record has taken its data, hence the release.
    resbuf* item = acutBuildList(90, static_cast<Adesk::Int32>(kVdstDrawingVersion), 0);
    record->setFromRbChain(*item);
    acutRelRb(item);
}

// The root under the key: kept when it opens as a tree node, else (missing or of another kind)
// a new empty node with the caption in its place. Answers whether an entry existed.
bool prepareRoot(AcDbDictionary* product, const wchar_t* key, const wchar_t* caption)
{
    AcDbObjectId id;
    const bool existed = product->getAt(key, id) == Acad::eOk;
    if (existed)
    {
        VdDbTreeNode* node = nullptr;
        // Opening through a tree node pointer doubles as the type check: an object of another
        // class makes it fail, and control goes on to the replacement.
        if (acdbOpenObject(node, id, AcDb::kForWrite) == Acad::eOk)
        {
            node->close();
            return true;
        }
    }
    auto* node = new VdDbTreeNode(caption, 0);
    AcDbObjectId newId;
    // On success the database owns the node, which is then only closed. On failure the node never
    // entered the database and must be deleted here.
    if (product->setAt(key, node, newId) != Acad::eOk)
    {
        delete node;
        return existed;
    }
    node->close();
    // True also when an entry of another kind has just been replaced; the caller's key update then
    // simply finds an empty node.
    return existed;
}

// The style classes whose tree keys follow their names.
bool isKeyedStyle(const AcDbObject* object)
{
    // updateStyleKeys casts whatever passes this test to VdDbStyleObject, so a class added here
    // must derive from it.
    return object->isKindOf(VdDbObjectStyle::desc()) || object->isKindOf(VdDbLabelSet::desc()) ||
           object->isKindOf(VdDbStationDataSet::desc()) || object->isKindOf(VdDbLabelStyle::desc());
}
} // namespace vdStStylesApp

VdStStylesApp::VdStStylesApp() = default;

VdStStylesApp::~VdStStylesApp()
{
    // Null after an unload message, in which case the delete does nothing.
    delete m_pDataManager;
}

AcRx::AppRetCode VdStStylesApp::OnkInitAppMsg()
{
    // A repeated initialisation message keeps the existing manager along with the settings it
    // holds.
    if (m_pDataManager == nullptr)
        m_pDataManager = new VdBsDataManager<VdStSettingsDrawing>;
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdStStylesApp::OnkUnloadAppMsg()
{
    delete m_pDataManager;
    // Reset so that the destructor does not delete the manager again and a later initialisation
    // makes a new one.
    m_pDataManager = nullptr;
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdStStylesApp::OnkLoadDwgMsg()
{
    // Without a current document there is nothing to prepare, and the message still succeeds.
    if (AcApDocument* doc = acDocManager->curDocument())
        prepareDrawing(doc->database());
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdStStylesApp::OnkUnloadDwgMsg()
{
    return AcRx::kRetOK;
}

// The drawing being saved is the working database: its own version is read and rewritten,
// and its own settings are written into it.
AcRx::AppRetCode VdStStylesApp::OnkSaveMsg()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return AcRx::kRetOK;
    if (vdstIsVersionValid(vdstDatabaseDrawingVersion(db)))
    {
        AcDbObjectPointer<AcDbDictionary> product(vdstGetProductId(db), AcDb::kForRead);
        AcDbObjectId versionId;
        if (product.openStatus() == Acad::eOk && product->getAt(L"DRAWING_VERSION", versionId) == Acad::eOk)
        {
            // Only the record's id is needed from here on, so the dictionary is released before
            // the record is opened.
            product.close();
            AcDbObjectPointer<AcDbXrecord> version(versionId, AcDb::kForWrite);
            if (version.openStatus() == Acad::eOk)
                vdStStylesApp::writeVersion(version.object());
        }
    }
    // Separate from the version check, so settings are saved even when the version was not
    // rewritten. No settings found for this database means nothing to write.
    if (m_pDataManager != nullptr)
        if (VdStSettingsDrawing* settings = m_pDataManager->findData(db))
            settings->saveSettings();
    return AcRx::kRetOK;
}

// Works from the outside in: product dictionary, version record, the two roots, style keys, then
// old reactor entries. Running it again on a complete drawing keeps the roots and their trees.
void VdStStylesApp::prepareDrawing(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    AcDbDictionary* named = nullptr;
    // Opened for write because the product entry may have to be added.
    if (db->getNamedObjectsDictionary(named, AcDb::kForWrite) != Acad::eOk)
        return;
    AcDbDictionary* product = nullptr;
    AcDbObjectId productId;
    Acad::ErrorStatus es = named->getAt(L"Vardino", productId);
    // Only a missing key leads to a new dictionary. Any other error stays in es and ends the
    // function below, after the named dictionary has been closed.
    if (es == Acad::eOk)
        es = acdbOpenObject(product, productId, AcDb::kForWrite);
    else if (es == Acad::eKeyNotFound)
    {
        product = new AcDbDictionary;
        // A successful setAt leaves the new dictionary open for write, so both branches arrive
        // below with product in the same state.
        es = named->setAt(L"Vardino", product, productId);
        if (es != Acad::eOk)
        {
            delete product;
            product = nullptr;
        }
    }
    named->close();
    // A product entry that cannot be opened as a dictionary is left alone.
    if (es != Acad::eOk || product == nullptr)
        return;

    // A drawing that lost its version record gets it back; its roots stay when they are tree
    // nodes, so no tree is lost.
    AcDbObjectId versionId;
    if (product->getAt(L"DRAWING_VERSION", versionId) != Acad::eOk)
    {
        auto* record = new AcDbXrecord;
        if (product->setAt(L"DRAWING_VERSION", record, versionId) == Acad::eOk)
        {
            // The record is filled after it has been added, while setAt still leaves it open for
            // write.
            vdStStylesApp::writeVersion(record);
            record->close();
        }
        else
        {
            delete record;
        }
    }

    vdStStylesApp::prepareRoot(product, L"Objects", L"Objects_Root");
    // Only a root that was already there can hold styles whose keys need updating; a newly made
    // one is empty.
    if (vdStStylesApp::prepareRoot(product, L"Styles", L"Styles_Root"))
    {
        AcDbObjectId stylesId;
        if (product->getAt(L"Styles", stylesId) == Acad::eOk)
            updateStyleKeys(stylesId);
    }

    AcDbObjectId reactorsId;
    if (product->getAt(L"Reactors", reactorsId) != Acad::eKeyNotFound)
    {
        AcDbDictionary* reactors = nullptr;
        if (acdbOpenObject(reactors, reactorsId, AcDb::kForWrite) == Acad::eOk)
        {
            // Takes out just these two entries; the dictionary itself and its other entries stay.
            for (const wchar_t* key : {L"Profile_Reactor", L"Profile_View_Reactor"})
                if (reactors->has(key))
                    reactors->remove(key);
            reactors->close();
        }
    }
    product->close();
}

// Walks the tree depth first, with each node held open for write while its sub-nodes are handled.
// Keys are set on the containing node, so the styles themselves are opened only for read.
void VdStStylesApp::updateStyleKeys(const AcDbObjectId& nodeId)
{
    VdDbTreeNode* node = nullptr;
    if (acdbOpenObject(node, nodeId, AcDb::kForWrite) != Acad::eOk)
        return;
    for (int i = 0; i < node->count(); ++i)
    {
        AcDbObject* object = nullptr;
        const AcDbObjectId id = node->at(i);
        // A child that cannot be opened is passed over and keeps its present key.
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
            continue;
        if (object->isKindOf(VdDbTreeNode::desc()))
        {
            // Closed before descending because the recursive call opens the same object for write,
            // which fails while it is open for read.
            object->close();
            updateStyleKeys(id);
        }
        else if (vdStStylesApp::isKeyedStyle(object))
        {
            // The name is copied into its own string, as the object must not be used once it is
            // closed.
            const CString name = static_cast<VdDbStyleObject*>(object)->name();
            object->close();
            node->setAtKey(i, name);
        }
        else
        {
            object->close();
        }
    }
    node->close();
}

const wchar_t* VdStStylesApp::GetModuleName() const
{
    return L"VdStyles";
}

CStringArray* VdStStylesApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    // The array is static and the same one is returned each time; emptying it first keeps repeated
    // calls from piling up entries. Callers must not delete it.
    dependencies.RemoveAll();
    dependencies.Add(L"VdObjects");
    return &dependencies;
}

bool VdStStylesApp::IsModuleARX() const
{
    return false; // the module-name map records "VdStyles10.dbx"
}

void VdStStylesApp::RegisterDatabaseObjects()
{
    registerClasses();
    acrxRegisterService(vdStStylesApp::kServiceName);
    // Has to come after the rxInit calls, since it links the newly registered classes into the
    // runtime class tree.
    acrxBuildClassHierarchy();
}

void VdStStylesApp::UnregisterDatabaseObjects()
{
    unregisterClasses();
    AcRxDictionary* services = acrxServiceDictionary;
    // remove hands back the entry it took out, and deleting that is up to the caller.
    if (services != nullptr)
        delete services->remove(vdStStylesApp::kServiceName);
}

// The module's classes, parents before children, in the module's registration order.
void VdStStylesApp::registerClasses()
{
    // Each class needs its parent registered already, so a new one goes after its base here and at
    // the mirrored place in unregisterClasses.
    VdDbStyleCopyHelper::rxInit();
    VdDbStyleObject::rxInit();
    VdDbStyleEntity::rxInit();
    VdDbStyleCurve::rxInit();
    VdDbBaseView::rxInit();
    VdDbSettings::rxInit();
    VdDbSettingsGeneral::rxInit();
    VdDbStorageMap::rxInit();
    VdDbTreeNode::rxInit();
    VdDbObjectStyle::rxInit();
    VdDbLabelSet::rxInit();
    VdDbLabelStyle::rxInit();
    VdDbTableStyle::rxInit();
    VdDbStationDataSet::rxInit();
}

// The module's classes in the reverse of the registration order.
void VdStStylesApp::unregisterClasses()
{
    // Children go before their parents, so no class is removed while one derived from it in this
    // list is still registered.
    deleteAcRxClass(VdDbStationDataSet::desc());
    deleteAcRxClass(VdDbTableStyle::desc());
    deleteAcRxClass(VdDbLabelStyle::desc());
    deleteAcRxClass(VdDbLabelSet::desc());
    deleteAcRxClass(VdDbObjectStyle::desc());
    deleteAcRxClass(VdDbTreeNode::desc());
    deleteAcRxClass(VdDbStorageMap::desc());
    deleteAcRxClass(VdDbSettingsGeneral::desc());
    deleteAcRxClass(VdDbSettings::desc());
    deleteAcRxClass(VdDbBaseView::desc());
    deleteAcRxClass(VdDbStyleCurve::desc());
    deleteAcRxClass(VdDbStyleEntity::desc());
    deleteAcRxClass(VdDbStyleObject::desc());
    deleteAcRxClass(VdDbStyleCopyHelper::desc());
}
