// CZoTextConverter: fills a template text by replacing markers ("<#name#>").
// find remembers the marker and where it first occurs; replace and replaceAll act on
// what was remembered. Copies carry the remembered marker along.
#pragma once

#include "platform/cstring.h"

class CZoTextConverter {
public:
    CZoTextConverter() = default;
    CZoTextConverter(const CZoTextConverter&) = default;
    CZoTextConverter& operator=(const CZoTextConverter&) = default;
    virtual ~CZoTextConverter() = default;

    // Replaces the text with the file's content (UTF-8, a byte-order mark dropped).
    bool load(const CString& path);
    void setText(const CString& text) { m_text = text; }
    const CString& getText() const { return m_text; }

    // True when the text holds marker; then remembers it and its first position.
    bool find(const CString& marker);
    // Replaces the remembered occurrence (one only); nothing when none is remembered.
    void replace(const CString& value);
    // Replaces every occurrence of the remembered marker.
    void replaceAll(const CString& value);

    const CString& getMarker() const { return m_marker; }
    int getPosition() const { return m_position; }

    // Puts the whole content of the file into out; false when it cannot be read.
    static bool read(const CString& path, CString& out);

private:
    CString m_text;
    CString m_marker;
    int m_position = -1;
};

// "<#" + name + "#>", plain concatenation.
CString makeMarker(const CString& name);
