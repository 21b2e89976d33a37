// SiteError: what is wrong with a site folder, with the file it concerns and, when
// the parser knows it, the line. Thrown while a site is read; the commands catch it,
// print it and exit without writing anything.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zohost {

class SiteError : public std::runtime_error {
public:
    // line 0: the parser gives no line (a value that is well-formed but wrong).
    SiteError(std::string file, int line, const std::string& message)
        : std::runtime_error(format(file, line, message)), m_file(std::move(file)), m_line(line), m_message(message) {}

    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    // What is wrong, without the file and line.
    const std::string& message() const { return m_message; }

private:
    static std::string format(const std::string& file, int line, const std::string& message) {
        return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
    }

    std::string m_file;
    int m_line;
    std::string m_message;
};

// The line (1-based) of a byte offset in text.
inline int lineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace zohost
