// Resource lookups along the chain of modules (CDynLinkLibrary links).
#pragma once

#include <cstddef>
#include <span>

namespace zo::platform {

constexpr unsigned kResourceMenu = 4;
constexpr unsigned kResourceDialog = 5;
constexpr unsigned kResourceString = 6;

// The first module of the chain that has the resource; empty when none has it.
std::span<const std::byte> findChainResource(unsigned type, unsigned id);

}  // namespace zo::platform
