// The resource chain. A module (the plug-in, a test) that brings resources joins
// the chain at load with one CDynLinkLibrary; resource lookups (dialog templates,
// menus, strings) search the chain in order of joining.
//
//   static AFX_EXTENSION_MODULE module = {false, nullptr, nullptr};
//   at load:   if (!AfxInitExtensionModule(module, handle)) fail;  new CDynLinkLibrary(module);
//   at unload: AfxTermExtensionModule(module);
//
// A module handle is the module's instance handle in the 32-bit build and the
// address of its embedded resource file natively. This header uses built-in types
// only, so the load hooks can include it next to the system headers.
#pragma once

struct AFX_EXTENSION_MODULE {
    bool bInitialized;
    void* hModule;
    void* hResource;
};

// True when handle is a module the resources can be read from; records it in state.
int AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, void* handle);
// Leaves the chain: every CDynLinkLibrary made for state is removed and deleted.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, bool all = false);

// One link of the chain; owned by the chain from construction on.
class CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, bool systemLibrary = false);
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;
    virtual ~CDynLinkLibrary();
    void* m_hModule;
    void* m_hResource;
    bool m_bSystem;
    // The module record the link was made for; AfxTermExtensionModule removes its links.
    const AFX_EXTENSION_MODULE* m_pModule;
};

// The number of links in the chain (for the load hooks' tests).
int zoResourceChainLength();
