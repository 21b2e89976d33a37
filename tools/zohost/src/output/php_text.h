// Site values inside generated PHP: every value goes through phpString, which
// quotes it as a single-quoted literal with the host's escape, so that no site text
// can end the literal or open PHP code.
#pragma once

#include "platform/cstring.h"

namespace zohost {

// 'text' with \ and ' escaped.
CString phpString(const CString& text);

}  // namespace zohost
