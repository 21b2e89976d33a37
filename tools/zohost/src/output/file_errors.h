// The system's reason for a failed file operation, in the words a user acts on:
// the disk is full, the file system is read-only, a part of the path is no folder,
// permission is denied; the system's own text for anything else.
#pragma once

#include <string>
#include <system_error>

namespace zohost {

std::string reasonOf(const std::error_code& error);
// For errno after a failed C or C++ stream operation; 0 when it left none.
std::string reasonOfErrno(int error);

}  // namespace zohost
