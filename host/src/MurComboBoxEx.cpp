// The host's drop-down list.
#include "host/MurComboBoxEx.h"

CMurComboBoxEx::CMurComboBoxEx(bool first, bool second) : m_first(first), m_second(second) {}

// Both int arguments are ignored; the result is the base class's.
int CMurComboBoxEx::AddString(LPCTSTR label, int, int) { return CComboBox::AddString(label); }
