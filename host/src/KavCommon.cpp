// Product folders and path helpers.
#include "host/KavCommon.h"

#include <algorithm>
#include <map>

namespace {
std::map<int, CString>& folders() {
    static std::map<int, CString> map;
    return map;
}
}  // namespace

CString CKavCommon::getProductFolder(int kind, int /*priority*/) {
    auto it = folders().find(kind);
    if (it == folders().end() || it->second.IsEmpty()) return CString();
    // The separator goes on a copy, so the stored folder stays as it was set: C:\data comes back
    // as C:\data\, while C:/data/ is returned unchanged.
    CString folder = it->second;
    if (folder.Right(1) != u"\\" && folder.Right(1) != u"/") folder += u"\\";
    return folder;
}

void CKavCommon::setProductFolder(int kind, const CString& folder) { folders()[kind] = folder; }

// One unit for another, in place: no new text is made for the path.
void conv_std_path(CString& path) { std::replace(path.str().begin(), path.str().end(), u'\\', u'/'); }

CString getBaseFname(const CString& path) {
    int start = 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path.GetAt(i) == u'/' || path.GetAt(i) == u'\\') start = i + 1;
    CString name = path.Mid(start);
    const int dot = name.ReverseFind(u'.');
    // A dot at position 0 starts no extension: .profile stays whole, a.tar.gz gives a.tar, and a
    // path ending in a slash gives an empty name.
    return dot > 0 ? name.Left(dot) : name;
}
