// A minimal PNG encoder for screenshots: 8-bit RGB, stored (uncompressed) deflate
// blocks, so that it needs no compression library.
#pragma once

#include <cstdint>
#include <vector>

namespace zo::platform {

// bgra: height rows of width pixels, 4 bytes each (blue, green, red, unused).
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& bgra);

}  // namespace zo::platform
