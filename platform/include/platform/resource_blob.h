// A module's resources as a compiled .res file in memory: the module handle of the
// headless build (the 32-bit build uses the module's instance handle instead).
#pragma once

#include <cstddef>

struct ZoResourceBlob {
    const unsigned char* data;
    std::size_t size;
};
