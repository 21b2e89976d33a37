// Local-time date texts of the previews.
#include "parts/postlist/PostDateText.h"

#include <ctime>

namespace {

// One strftime directive into text; false when it gives nothing.
bool appendField(CString& text, const char* directive, const std::tm& tm) {
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, directive, &tm);
    if (length == 0) return false;
    text += CString::fromUtf8(std::string_view(buffer, length));
    return true;
}

// value (0 to 99) in two digits, as strftime writes a month or a day.
void appendTwoDigits(CString& text, int value) {
    text += static_cast<char16_t>(u'0' + value / 10);
    text += static_cast<char16_t>(u'0' + value % 10);
}

bool toLocalTime(std::time_t t, std::tm& tm) {
#if defined(_WIN32)
    const std::tm* local = std::localtime(&t);  // one thread only: the shared buffer is fine
    if (!local) return false;
    tm = *local;
    return true;
#else
    // localtime looks at the time zone's file again on every call (a list of posts
    // shows hundreds of dates); the zone is read once, as the process starts to ask.
    static const bool zoneRead = (tzset(), true);
    (void)zoneRead;
    return localtime_r(&t, &tm) != nullptr;
#endif
}

}  // namespace

CString formatLocalDate(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    if (static_cast<std::int64_t>(t) != time) return CString();
    std::tm tm{};
    if (!toLocalTime(t, tm)) return CString();
    // Field by field, so that the Japanese separators never pass through the C
    // runtime's narrow-character handling.
    CString text;
    if (!appendField(text, "%Y", tm)) return CString();
    text += u"年";
    // The month and the day are written here: two digits each, as "%m" and "%d" give
    // them, without two more calls of strftime for every date of every list.
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31) return CString();
    appendTwoDigits(text, tm.tm_mon + 1);
    text += u"月";
    appendTwoDigits(text, tm.tm_mday);
    text += u"日";
    return text.GetLength() <= 128 ? text : CString();
}

std::int64_t localMidnight(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}
