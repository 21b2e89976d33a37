// Dates as the post list previews write them: local time, "%Y年%m月%d日".
#pragma once

#include <cstdint>

#include "platform/cstring.h"

// The local date of time (seconds since 1970 UTC); empty when it cannot be
// converted or formatted.
CString formatLocalDate(std::int64_t time);

// The time of local midnight of a calendar day (month 1 to 12).
std::int64_t localMidnight(int year, int month, int day);
