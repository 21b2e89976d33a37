// CStatic: labels and frames.
#pragma once

#include "platform/wnd.h"

class CStatic : public CWnd {};
