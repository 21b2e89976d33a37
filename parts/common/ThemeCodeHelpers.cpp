// Template loading, marker filling and the part-class value of generated theme code.
#include "parts/common/ThemeCodeHelpers.h"

#include "host/ZoSite.h"
#include "host/ZoWordPressConverter.h"

namespace ThemeCode {

// Turns template files into theme code by loading a text, filling its markers and protecting typed
// values. A value that may hold marker text is sealed before it goes in, and unseal must run after
// the last marker search, or the typed text could be taken for a marker. No state is kept here;
// the marker last found lives in the converter.
bool loadTemplate(CZoTextConverter& converter, const CString& fileName) {
    return converter.load(CZoWordPressConverter::getThemeFile(fileName));
}

bool readTemplate(const CString& fileName, CString& text) {
    return CZoTextConverter::read(CZoWordPressConverter::getThemeFile(fileName), text);
}

bool fillFirst(CZoTextConverter& converter, const CString& name, const CString& value) {
    if (!converter.find(makeMarker(name))) return false;
    // No name is passed: this acts on the marker that the find just above remembered, so no other
    // search may come between them.
    converter.replace(value);
    return true;
}

bool fillAll(CZoTextConverter& converter, const CString& name, const CString& value) {
    if (!converter.find(makeMarker(name))) return false;
    converter.replaceAll(value);
    return true;
}

CString partClassValue(const CZoSite* site, const CString& partClass) {
    if (site && site->getClassQuery()) return CString();
    return u" " + partClass;
}

CString htmlText(CString text) {
    CZoWordPressConverter::escHtml(text);
    return text;
}

CString singleQuoteLiteral(CString text) {
    CZoWordPressConverter::escSingleQuote(text);
    return text;
}

namespace {
// A seal unit is followed by one of the two codes below, so unseal decides by looking one unit
// ahead.
constexpr char16_t kSeal = u'\uE000';
constexpr char16_t kSealedSeal = u'\uE001';    // kSeal kSealedSeal stands for kSeal itself
constexpr char16_t kSealedMarker = u'\uE002';  // kSeal kSealedMarker stands for "<#"
}  // namespace

CString sealedLiteral(CString text) {
    CZoWordPressConverter::escSingleQuote(text);
    // Escaping comes first, so unseal later gives back the escaped literal.
    return sealed(text);
}

// Works in one pass: "a<#b" becomes a, U+E000, U+E002, b, of equal length. Only a U+E000 in the
// input makes the result longer.
CString sealed(const CString& text) {
    const std::u16string& in = text.str();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == kSeal) {
            out += kSeal;
            out += kSealedSeal;
        } else if (in[i] == u'<' && i + 1 < in.size() && in[i + 1] == u'#') {
            out += kSeal;
            out += kSealedMarker;
            // Steps onto the "#"; the loop's own increment then passes it.
            ++i;
        } else {
            out += in[i];
        }
    }
    return CString(std::move(out));
}

void unseal(CString& text) {
    const std::u16string& in = text.str();
    std::size_t seal = CString::findUnit(in, kSeal);
    if (seal == std::u16string::npos) return;
    std::u16string out;
    out.reserve(in.size());
    std::size_t from = 0;
    for (; seal != std::u16string::npos; seal = CString::findUnit(in, kSeal, from)) {
        out.append(in, from, seal - from);
        from = seal + 1;
        if (from < in.size() && (in[from] == kSealedSeal || in[from] == kSealedMarker)) {
            if (in[from] == kSealedSeal) out += kSeal; else out += u"<#";
            ++from;
        } else {
            // A seal unit without a known code after it is kept as it stands.
            out += kSeal;
        }
    }
    out.append(in, from, std::u16string::npos);
    // The loop reads through a reference taken from text, so text is overwritten only after the
    // last append.
    text = CString(std::move(out));
}

}  // namespace ThemeCode
