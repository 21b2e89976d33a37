// The resource chain: the modules that joined with CDynLinkLibrary, in order.
#include "resource_chain.h"

#include <algorithm>
#include <list>

#include "../backend.h"
#include "platform/afxext.h"
#include "platform/cstring.h"
#include "res_reader.h"

namespace {

// Keeps an ordered list of link objects and answers resource lookups by walking it from the front,
// so a module that joined earlier wins over a later one with the same resource.
// AfxInitExtensionModule fills a state first, and a CDynLinkLibrary built from that state copies
// its handles, so the order of the two matters. The constructor of a link appends it and the
// destructor takes it out again. AfxTermExtensionModule deletes the links of one state, so those
// must have been created with new.
std::list<CDynLinkLibrary*>& chain() {
    static std::list<CDynLinkLibrary*> links;
    return links;
}

}  // namespace

int AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, void* handle) {
    // A refused handle leaves state as it was.
    if (!handle || !zo::platform::backend().isResourceModule(handle)) return 0;
    state.hModule = handle;
    state.hResource = handle;
    state.bInitialized = true;
    return 1;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, bool) {
    if (!state.bInitialized) return;
    auto& links = chain();
    for (auto it = links.begin(); it != links.end();) {
        CDynLinkLibrary* link = *it;
        if (link->m_pModule == &state) {
            // The link leaves the list before it is deleted: its destructor also searches the list
            // for itself, and erasing it there would invalidate the iterator of this loop.
            it = links.erase(it);
            delete link;
        } else {
            ++it;
        }
    }
    state.bInitialized = false;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, bool systemLibrary)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(systemLibrary), m_pModule(&state) {
    chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    auto& links = chain();
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

int zoResourceChainLength() { return static_cast<int>(chain().size()); }

namespace zo::platform {

std::span<const std::byte> findChainResource(unsigned type, unsigned id) {
    for (CDynLinkLibrary* link : chain()) {
        if (!link->m_hResource) continue;
        auto bytes = backend().findResource(link->m_hResource, type, id);
        if (!bytes.empty()) return bytes;
    }
    return {};
}

}  // namespace zo::platform

// A string is looked for in every module in turn: a module may have the block of
// sixteen ids without having every one of them.
bool CString::LoadString(unsigned id) {
    for (CDynLinkLibrary* link : chain()) {
        if (!link->m_hResource) continue;
        // String blocks are numbered from 1: id 35 is entry 35 % 16 = 3 of block 35 / 16 + 1 = 3.
        const auto block = zo::platform::backend().findResource(link->m_hResource, zo::platform::kResourceString,
                                                                id / 16 + 1);
        if (auto text = zo::platform::stringFromBlock(block, id % 16)) {
            // The text is replaced on success alone; after a false return the string still has its
            // former content.
            m_text = std::move(*text);
            return true;
        }
    }
    return false;
}
