// The comparisons that the real controls make with CompareStringW, as close as the
// headless backend gets without the system's sort tables (see docs/platform.md for
// where they still differ).
#pragma once

#include <string>

namespace zo::platform::headless {

// CompareStringW(locale, 0, a, b) - 2: negative, zero or positive.
int compareLocale(const std::u16string& a, const std::u16string& b);
// CompareStringW(locale, NORM_IGNORECASE, a, b) - 2.
int compareLocaleIgnoreCase(const std::u16string& a, const std::u16string& b);

}  // namespace zo::platform::headless
