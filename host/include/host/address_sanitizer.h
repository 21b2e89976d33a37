// ZO_ASAN is defined in builds with the address sanitizer: GCC says so by a macro,
// clang by a feature test.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZO_ASAN 1
#endif
#endif
