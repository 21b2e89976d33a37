/*
 * Appends reported problems to m_entries in call order; repeated ones are kept.
 */
#include "host/ErrorInfo.h"

void CErrorInfo::addError(int code, const CString& message, dom::Element* element, const CString& attributeName,
                          int number, bool fatal) {
    m_entries.push_back(Entry{code, message, element, attributeName, number, fatal});
}
