/*
 * Keeps the current resource handle and the chain of extension modules, and searches them for the
 * module that holds a resource. A module's record must be initialised before a CDynLinkLibrary is
 * built from it, since the link copies the handles at that moment. The chain is guarded by its
 * mutex, the current handle by being atomic.
 */
#include "mfc/AfxResources.h"

#include "win/WinModule.h"
#include "win/WinResources.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string_view>
#include <vector>

namespace
{
std::atomic<HINSTANCE> g_resourceHandle{nullptr};

struct ExtensionChain
{
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> links; // newest first
};

// Never destroyed: modules leave the chain at process detach, which may come after the
// host's own statics are gone.
ExtensionChain& extensionChain()
{
    static ExtensionChain* chain = new ExtensionChain;
    return *chain;
}

bool holdsString(HINSTANCE instance, UINT id)
{
    // Only the answer matters here; the text found is dropped.
    std::wstring_view text;
    return vdhost::findStringResource(instance, id, text);
}
} // namespace

HINSTANCE AfxGetResourceHandle()
{
    const HINSTANCE current = g_resourceHandle.load();
    return current != nullptr ? current : GetModuleHandleW(nullptr);
}

void AfxSetResourceHandle(HINSTANCE resource)
{
    g_resourceHandle.store(resource);
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module)
{
    if (state.bInitialized)
        return TRUE;
    if (module == nullptr)
        return FALSE;
    state.hModule = module;
    state.hResource = module;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*bAll*/)
{
    if (state.hModule != nullptr)
    {
        std::vector<CDynLinkLibrary*> leaving;
        {
            // Links are gathered under the lock but deleted after it is released: the destructor
            // takes the same non-recursive mutex and erases from the list walked here.
            ExtensionChain& chain = extensionChain();
            const std::lock_guard<std::mutex> lock(chain.mutex);
            for (CDynLinkLibrary* link : chain.links)
                if (link->m_hModule == state.hModule)
                    leaving.push_back(link);
        }
        for (CDynLinkLibrary* link : leaving)
            delete link; // takes itself out of the chain
    }
    state.bInitialized = FALSE;
    state.hModule = nullptr;
    state.hResource = nullptr;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    ExtensionChain& chain = extensionChain();
    const std::lock_guard<std::mutex> lock(chain.mutex);
    chain.links.insert(chain.links.begin(), this);
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    ExtensionChain& chain = extensionChain();
    const std::lock_guard<std::mutex> lock(chain.mutex);
    chain.links.erase(std::remove(chain.links.begin(), chain.links.end(), this), chain.links.end());
}

HINSTANCE AfxFindResourceModule(bool (*holds)(HINSTANCE module, const void* context), const void* context)
{
    if (!holds)
        return nullptr;
    const HINSTANCE current = AfxGetResourceHandle();
    if (holds(current, context))
        return current;
    // The handles are copied so that `holds` runs without the lock and may itself use the chain.
    std::vector<HINSTANCE> chained;
    {
        ExtensionChain& chain = extensionChain();
        const std::lock_guard<std::mutex> lock(chain.mutex);
        for (const CDynLinkLibrary* link : chain.links)
            chained.push_back(link->m_hResource);
    }
    for (HINSTANCE resource : chained)
        if (resource != nullptr && holds(resource, context))
            return resource;
    // The program comes last, which matters when another module is current; with no handle set it
    // was already asked first.
    const HINSTANCE program = GetModuleHandleW(nullptr);
    return holds(program, context) ? program : nullptr;
}

HINSTANCE AfxFindStringResourceHandle(UINT id)
{
    // The lambda captures nothing, so it converts to a plain function pointer; the id travels
    // through `context`, and its address stays valid because the search ends before this returns.
    return AfxFindResourceModule([](HINSTANCE module, const void* context)
                                 { return holdsString(module, *static_cast<const UINT*>(context)); },
                                 &id);
}
