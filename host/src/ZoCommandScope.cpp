#include "host/ZoCommandScope.h"

#include <string>
#include <unordered_map>

namespace {

// The parts' work runs on the host's user-interface thread only.
struct OpenScopes {
    int depth = 0;
    unsigned long long generation = 0;      // of the open outermost scope
    unsigned long long lastGeneration = 0;  // the last one handed out
    std::unordered_map<CString, CString> files;  // by the path as asked for
};

OpenScopes& openScopes() {
    static OpenScopes scopes;
    return scopes;
}

}  // namespace

CZoCommandScope::CZoCommandScope() {
    OpenScopes& scopes = openScopes();
    if (scopes.depth++ == 0) scopes.generation = ++scopes.lastGeneration;
}

CZoCommandScope::~CZoCommandScope() {
    OpenScopes& scopes = openScopes();
    if (--scopes.depth == 0) {
        scopes.files.clear();
        scopes.generation = 0;
    }
}

bool CZoCommandScope::isOpen() { return openScopes().depth > 0; }

unsigned long long CZoCommandScope::getGeneration() { return openScopes().generation; }

const CString* CZoCommandScope::findFile(const CString& path) {
    OpenScopes& scopes = openScopes();
    if (scopes.depth == 0) return nullptr;
    const auto it = scopes.files.find(path);
    return it == scopes.files.end() ? nullptr : &it->second;
}

void CZoCommandScope::rememberFile(const CString& path, const CString& text) {
    OpenScopes& scopes = openScopes();
    if (scopes.depth > 0) scopes.files[path] = text;
}
