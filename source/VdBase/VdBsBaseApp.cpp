/*
 * Prepares the process and each drawing for command tracking. The constructor fills g_mapModules,
 * which must happen before kInitAppMsg because AddModuleDependency looks the dependency up there.
 * OnkInitAppMsg then creates the watcher, the drawing messages attach it to and detach it from the
 * working database, and OnkUnloadAppMsg deletes it.
 */
#include "VdBsBaseApp.h"

#include "VdBsBaseCmd.h"
#include "VdBsCommandWatcherReactor.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"

VdBsBaseApp::VdBsBaseApp()
{
    g_mapModules.SetAt(L"VdMathematics", L"VdMathematics10.arx");
    // An extended build of the mathematics module; no module of the system loads it.
    g_mapModules.SetAt(L"VdMathematicsEx", L"VdMathematicsEx10.arx");
}

VdBsBaseApp::~VdBsBaseApp()
{
    // Unloading deleted the watcher; this only covers a module detached without its unload.
    delete m_pCommandWatcher;
    m_pCommandWatcher = nullptr;
}

const wchar_t* VdBsBaseApp::GetModuleName() const
{
    return L"VdBase";
}

CStringArray* VdBsBaseApp::GetModuleDependencies() const
{
    static CStringArray dependencies;
    // The array is static and is requested at both load and unload; without emptying it, the
    // second call would list the module twice.
    dependencies.RemoveAll();
    dependencies.Add(L"VdMathematics");
    return &dependencies;
}

// The host has no COM, so there is nothing to initialise for it here.
AcRx::AppRetCode VdBsBaseApp::OnkInitAppMsg()
{
    if (m_pCommandWatcher == nullptr)
        m_pCommandWatcher = new VdBsCommandWatcherReactor;
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdBsBaseApp::OnkUnloadAppMsg()
{
    delete m_pCommandWatcher;
    m_pCommandWatcher = nullptr;
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdBsBaseApp::OnkLoadDwgMsg()
{
    // The record is made before a new drawing is attached, so these writes do not reach the
    // watcher's objectOpenedForModify.
    EnsureCommandRecord();
    if (m_pCommandWatcher != nullptr)
        m_pCommandWatcher->attachToDatabase();
    return AcRx::kRetOK;
}

AcRx::AppRetCode VdBsBaseApp::OnkUnloadDwgMsg()
{
    if (m_pCommandWatcher != nullptr)
        m_pCommandWatcher->detachFromDatabase();
    return AcRx::kRetOK;
}

void VdBsBaseApp::RegisterCommandObjects()
{
    AddCommandClass(new VdBsBaseCmd);
}

void VdBsBaseApp::EnsureCommandRecord()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr)
        return;
    AcDbDictionary* nod = nullptr;
    if (doc->database()->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
        return;
    AcDbObjectPointer<AcDbDictionary> product;
    AcDbObjectId productId;
    if (nod->getAt(L"Vardino", productId) == Acad::eOk)
    {
        product.open(productId, AcDb::kForWrite); // an entry of another class is left alone
    }
    else
    {
        auto* made = new AcDbDictionary;
        // Once setAt succeeds the database owns the dictionary and product closes it on leaving;
        // after a failure it is still ours to delete.
        if (nod->setAt(L"Vardino", made, productId) == Acad::eOk)
            product.acquire(made);
        else
            delete made;
    }
    nod->close();
    // Covers both an existing entry that could not be opened as a dictionary and a new one that
    // was refused.
    if (product.openStatus() != Acad::eOk)
        return;
    AcDbObjectId recordId;
    if (product->getAt(L"Command", recordId) == Acad::eOk)
        return;
    auto* record = new AcDbXrecord;
    // An accepted record belongs to the drawing and is only closed, so later writers can open it.
    if (product->setAt(L"Command", record, recordId) == Acad::eOk)
        record->close();
    else
        delete record;
}
