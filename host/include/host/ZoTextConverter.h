// CZoTextConverter: fills a template text by replacing markers ("<#name#>").
// find remembers the marker and where it first occurs; replace and replaceAll act on
// what was remembered. Copies carry the remembered marker along.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/cstring.h"

class CZoTextConverter {
public:
    CZoTextConverter() = default;
    CZoTextConverter(const CZoTextConverter&) = default;
    CZoTextConverter& operator=(const CZoTextConverter&) = default;
    virtual ~CZoTextConverter() = default;

    // Replaces the text with the file's content (UTF-8, a byte-order mark dropped).
    bool load(const CString& path);
    void setText(const CString& text) {
        m_text = text;
        m_openingsKnown = false;
    }
    const CString& getText() const { return m_text; }
    // Hands the text out, leaving the converter empty with nothing remembered.
    CString takeText();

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
    // Where "<#" stands in the text, in order, kept up to date by replace: a template
    // is searched for some twenty markers in turn, and looking at the few places a
    // marker can start is much cheaper than a search of the whole text each time.
    const std::vector<std::size_t>& openings();
    void updateOpenings(std::size_t at, std::size_t removed, std::size_t inserted);

    CString m_text;
    CString m_marker;
    int m_position = -1;
    std::vector<std::size_t> m_openings;
    bool m_openingsKnown = false;  // m_openings describes m_text
};

// "<#" + name + "#>", plain concatenation.
CString makeMarker(const CString& name);
