// Test support: a fresh temporary folder made the host's theme folder for the
// fixture's life, with the folder that was set before restored afterwards.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "host/ZoWordPressConverter.h"

class ThemeFolderScope {
public:
    explicit ThemeFolderScope(const std::string& tag) : m_previous(CZoWordPressConverter::getThemeFolder()) {
        static std::atomic<int> counter{0};
        m_dir = std::filesystem::temp_directory_path() /
                ("zowp-theme-" + tag + "-" + std::to_string(counter++) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        CZoWordPressConverter::setThemeFolder(CString(m_dir.u16string()));
    }
    ThemeFolderScope(const ThemeFolderScope&) = delete;
    ThemeFolderScope& operator=(const ThemeFolderScope&) = delete;
    ~ThemeFolderScope() {
        CZoWordPressConverter::setThemeFolder(m_previous);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // Writes a template file (UTF-8) into the folder.
    void write(const std::string& fileName, const std::string& utf8) const {
        std::ofstream(m_dir / fileName, std::ios::binary) << utf8;
    }
    const std::filesystem::path& dir() const { return m_dir; }

private:
    CString m_previous;
    std::filesystem::path m_dir;
};
