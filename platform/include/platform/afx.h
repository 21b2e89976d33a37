// Everything dialog code uses from the window layer, in one include.
#pragma once

#include "platform/button.h"
#include "platform/combobox.h"
#include "platform/cstring.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/gdi.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/spinbutton.h"
#include "platform/static.h"
#include "platform/wnd.h"
