// Symbol visibility of the window layer's shared library. The 32-bit Windows
// build relies on GNU ld exporting every symbol of a DLL that marks none, so
// nothing needs marking there; natively the library is built with default
// visibility. The macro exists for the few places that must say it explicitly.
#pragma once

#if defined(_WIN32)
#define ZO_EXPORT_C extern "C" __declspec(dllexport)
#else
#define ZO_EXPORT_C extern "C" __attribute__((visibility("default")))
#endif
