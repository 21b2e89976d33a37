// CZoPartWpWidgetArea: the widget area part ("wp-widget-area"), a named WordPress
// sidebar. The editor shows six sample widgets; the exported theme gets the
// "widget-area.php" template with the part id, the part class and the name filled in.
// The name is the part's only setting and lives in the page document, as the text
// of a "name" element inside the part's element.
#pragma once

#include "host/ZoPart.h"

class CZoPartWpWidgetArea : public CZoPart {
public:
    // The name of a widget area that has none stored.
    static constexpr const char16_t* DEFAULT_NAME = u"ウィジェットエリア";

    CZoPartWpWidgetArea(const CZoPartTemplate* partTemplate, CZoPart* parent);
    ~CZoPartWpWidgetArea() override;

    // Host virtuals, in the order of their slots.
    bool canContain(const CZoPart* part) const override;  // true
    // flag true: the host's default conversion. Otherwise the filled "widget-area.php",
    // appended to out; nothing when the template cannot be read.
    void wpConvert(CString& out, bool flag, const CString& themeName, std::map<CString, CString>& values) override;
    CZoPartDlg* createPropertyDialog(CWnd* parent) override;
    // The host's own targets, then the widgets, their titles, lists and links.
    void getStyleHelpers(CZoStyleHelperArray& helpers) override;
    CString getPartTopSelector() const override;  // "&"
    CString getPartId() const override;           // the id of the latest attach

    // The stored name; the default when nothing is stored. A stored empty name is
    // answered as it is.
    virtual CString getWidgetAreaName() const;
    // Stores the name as given, creating the "name" element on the first write.
    void setWidgetAreaName(const CString& name);

protected:
    // Records the part id and builds the sample widgets; always true.
    bool _attach(dom::Document* document, CErrorInfo* errorInfo) override;

private:
    CString m_partId;
};
