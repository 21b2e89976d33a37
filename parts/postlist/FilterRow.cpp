// Reading and writing the display-filter text of a post list.
#include "parts/postlist/FilterRow.h"

#include "host/ZoPostType.h"

void parseFilterText(const CString& text, std::vector<FilterRow>& rows, const CZoPostType* postType) {
    const CString categoryKey = postType ? postType->getCategoryKey() : CString();
    for (CString piece : text.Split(u',')) {
        piece.Trim();
        if (piece.IsEmpty()) continue;
        FilterRow row;
        const int semicolon = piece.Find(u';');
        if (semicolon < 0) {
            row.taxonomy = categoryKey;
            row.value = piece;
            row.builtIn = true;
        } else {
            // Both sides trimmed, as the theme code reads them: "tokyo ;area" is the
            // value "tokyo" of "area" in the preview as in WordPress.
            row.value = piece.Left(semicolon);
            row.taxonomy = piece.Mid(semicolon + 1);
            row.value.Trim();
            row.taxonomy.Trim();
        }
        rows.push_back(std::move(row));
    }
}

CString buildFilterText(const std::vector<FilterRow>& rows) {
    CString text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) text += u',';
        text += rows[i].value;
        if (!rows[i].builtIn) text += u";" + rows[i].taxonomy;
    }
    return text;
}
