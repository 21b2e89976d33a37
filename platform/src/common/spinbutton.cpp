// CSpinButtonCtrl over the backend.
#include "platform/spinbutton.h"

#include "window_registry.h"

using namespace zo::platform;

// Forwards the range, position and buddy of a spin control to the backend by window id; the buddy
// comes back as a window object, or null when there is none.
void CSpinButtonCtrl::SetRange32(int lower, int upper) { backend().spinSetRange(idOf(this), lower, upper); }
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const { backend().spinRange(idOf(this), lower, upper); }
int CSpinButtonCtrl::SetPos32(int pos) { return backend().spinSetPos(idOf(this), pos); }
int CSpinButtonCtrl::GetPos32() const { return backend().spinPos(idOf(this)); }
CWnd* CSpinButtonCtrl::GetBuddy() const { return objectFor(backend().spinBuddy(idOf(this))); }
