/*
 * Keeps template file texts in memory while at least one scope object is alive. All scopes share
 * one depth count and one map keyed by the path in UTF-8. Outside a scope, find answers null and
 * remember stores nothing.
 */
#include "host/ZoTemplateFileScope.h"

#include <string>
#include <unordered_map>

namespace {

// The parts' theme code runs on the host's user-interface thread only.
struct TemplateFiles {
    int depth = 0;
    std::unordered_map<std::string, CString> texts;
};

TemplateFiles& templateFiles() {
    static TemplateFiles files;
    return files;
}

}  // namespace

CZoTemplateFileScope::CZoTemplateFileScope() { ++templateFiles().depth; }

CZoTemplateFileScope::~CZoTemplateFileScope() {
    TemplateFiles& files = templateFiles();
    // Leaving an inner scope (depth 2 to 1) keeps the texts; leaving the outermost (1 to 0) drops
    // them.
    if (--files.depth == 0) files.texts.clear();
}

bool CZoTemplateFileScope::isOpen() { return templateFiles().depth > 0; }

const CString* CZoTemplateFileScope::find(const CString& path) {
    TemplateFiles& files = templateFiles();
    if (files.depth == 0) return nullptr;
    const auto it = files.texts.find(path.toUtf8());
    // The pointer leads into the shared map, so it must not be kept beyond the outermost scope.
    return it == files.texts.end() ? nullptr : &it->second;
}

void CZoTemplateFileScope::remember(const CString& path, const CString& text) {
    TemplateFiles& files = templateFiles();
    if (files.depth > 0) files.texts[path.toUtf8()] = text;
}
