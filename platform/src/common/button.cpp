// CButton over the backend.
#include "platform/button.h"

#include "window_registry.h"

using namespace zo::platform;

// Check state lives in the backend's control; setting it sends no notification.
int CButton::GetCheck() const { return backend().buttonCheck(idOf(this)); }
void CButton::SetCheck(int check) { backend().buttonSetCheck(idOf(this), check); }
