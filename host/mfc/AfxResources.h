#pragma once
// The class library's resource handles and extension modules.
//
// The current resource handle names the module whose resources (strings, and the dialogs
// and pictures of the window layer) are read first; it starts as the running program.
// Code that loads a module's own texts makes that module's instance current and puts the
// previous handle back afterwards (the document manager's pushResourceHandle and
// popResourceHandle do both).
//
// An extension module (a module whose classes derive from the class library's) initialises
// its AFX_EXTENSION_MODULE at process attach and links a CDynLinkLibrary into the chain of
// extension modules, so that its resources are found after the current module's; its
// serialisable classes are registered by name for as long as it is loaded anyway (see
// CObject.h). At process detach AfxTermExtensionModule takes it out of the chain again.

#include "mfc/CObject.h"
#include "win/WinTypes.h"

// The module whose resources are read first; the running program until someone sets another.
HINSTANCE AfxGetResourceHandle();
// Null puts the running program back.
void AfxSetResourceHandle(HINSTANCE resource);

struct AFX_EXTENSION_MODULE
{
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};

// Records the module's handle (as its resource handle too) and marks the record initialised;
// FALSE, and nothing recorded, for a null module. Called again on an initialised record it
// answers TRUE and changes nothing.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Removes (and deletes) the module's CDynLinkLibrary objects from the chain and clears the
// record. bAll is accepted for the original's signature; every link of the module goes.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One link of the chain of extension modules, made with new at process attach; it links
// itself in when constructed (in front of the others: the newest module is searched first)
// and out when destroyed.
class CDynLinkLibrary : public CObject
{
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// The module that holds string `id`: the current resource handle when its table has it,
// else the first module of the extension chain whose table has it, else the running
// program when its table has it; null when none does.
HINSTANCE AfxFindStringResourceHandle(UINT id);

// The first module, in the order above, for which `holds` answers true; null when none does.
// The tables of the other resource kinds (host/ui) are searched through it.
HINSTANCE AfxFindResourceModule(bool (*holds)(HINSTANCE module, const void* context), const void* context);
