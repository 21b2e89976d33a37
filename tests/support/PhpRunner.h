// Test support: runs generated theme code through the PHP command-line program when
// one is on the PATH (not under Wine, where tests skip these checks).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

class PhpRunner {
public:
    struct Result {
        int status;
        std::string output;  // standard output and standard error together
    };

    // The runner for the php found on the PATH, or nothing.
    static std::optional<PhpRunner> find() {
#ifdef _WIN32
        const char separator = ';';
        const char* const program = "php.exe";
#else
        const char separator = ':';
        const char* const program = "php";
#endif
        const char* path = std::getenv("PATH");
        if (!path) return std::nullopt;
        std::string list(path);
        for (std::size_t start = 0; start <= list.size();) {
            std::size_t end = list.find(separator, start);
            if (end == std::string::npos) end = list.size();
            const std::filesystem::path candidate = std::filesystem::path(list.substr(start, end - start)) / program;
            std::error_code ec;
            if (end > start && std::filesystem::is_regular_file(candidate, ec)) return PhpRunner(candidate);
            start = end + 1;
        }
        return std::nullopt;
    }

    // `php -l` on the code.
    Result lint(const std::string& code) const { return run("-l", code); }
    // Runs the code and answers what it printed.
    Result execute(const std::string& code) const { return run("-f", code); }

private:
    explicit PhpRunner(std::filesystem::path program) : m_program(std::move(program)) {}

    Result run(const char* option, const std::string& code) const {
        const std::filesystem::path dir = std::filesystem::temp_directory_path();
        const std::string stem = "zowp-php-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
        const std::filesystem::path source = dir / (stem + ".php");
        const std::filesystem::path output = dir / (stem + ".out");
        std::ofstream(source, std::ios::binary) << code;
        const std::string command = "\"" + m_program.string() + "\" -n -d display_errors=stderr " + option + " \"" +
                                    source.string() + "\" > \"" + output.string() + "\" 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(output, std::ios::binary);
        Result result{status, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
        std::error_code ignored;
        std::filesystem::remove(source, ignored);
        std::filesystem::remove(output, ignored);
        return result;
    }

    std::filesystem::path m_program;
};
