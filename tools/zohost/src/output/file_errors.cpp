// Reasons of failed file operations.
#include "output/file_errors.h"

#include <cerrno>

namespace zohost {

// Compares portable conditions instead of raw codes, so one test serves errors of different
// categories: ENOSPC from errno and a system code that maps to no_space_on_device both give "the
// disk is full".
std::string reasonOf(const std::error_code& error) {
    if (!error) return "the system gave no reason";
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::no_space_on_device) return "the disk is full";
#ifdef EDQUOT
    // std::errc has no name for a used-up quota, so the condition is built from the errno value,
    // where the platform defines one.
    if (condition == std::error_condition(EDQUOT, std::generic_category())) return "the disk quota is used up";
#endif
    if (condition == std::errc::read_only_file_system) return "the file system is read-only";
    if (condition == std::errc::not_a_directory) return "a part of the path is a file, not a folder";
    if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
        return "permission denied";
    if (condition == std::errc::filename_too_long) return "the path is too long";
    if (condition == std::errc::no_such_file_or_directory) return "a folder on the way is missing";
#if defined(_WIN32)
    // Windows' own codes, where the runtime maps them to no portable condition.
    if (error.category() == std::system_category()) {
        // The category test above matters because the numbers overlap: 5 is access denied as a
        // Windows code but an input/output error as an errno value.
        switch (error.value()) {
            case 39:   // ERROR_HANDLE_DISK_FULL
            case 112:  // ERROR_DISK_FULL
                return "the disk is full";
            case 19:  // ERROR_WRITE_PROTECT
                return "the disk is write-protected";
            case 5:  // ERROR_ACCESS_DENIED
                return "permission denied";
            case 267:  // ERROR_DIRECTORY
                return "a part of the path is a file, not a folder";
            default: break;
        }
    }
#endif
    return error.message();
}

// errno values belong to the generic category; under the system category Windows would read them
// as its own codes.
std::string reasonOfErrno(int error) {
    return error == 0 ? "the system gave no reason" : reasonOf(std::error_code(error, std::generic_category()));
}

}  // namespace zohost
