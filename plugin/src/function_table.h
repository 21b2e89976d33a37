// The host's function table and the one function the module exports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/export.h"

class CWnd;
class CZoPostType;

namespace zowp {

// Entries the library writes, by pointer-sized slot from the start of the table
// (byte offsets 72, 208 and 216 in the 32-bit build).
inline constexpr std::size_t kRegisterPartTemplatesSlot = 18;
inline constexpr std::size_t kOpenPostTypeManagerSlot = 52;
inline constexpr std::size_t kOpenTaxonomyManagerSlot = 54;
// The table must reach past the last entry written.
inline constexpr std::size_t kMinimumTableSize = (kOpenTaxonomyManagerSlot + 1) * sizeof(void*);
// Sizes of this many bytes or fewer are refused whatever the pointer size.
inline constexpr int kDeclaredSizeLimit = 204;

enum FunctionTableResult : int {
    kTableWritten = 0,
    kWrongMode = 1,
    kNullTable = 2,
    kTableTooSmall = 3,
};

using RegisterPartTemplatesFn = void (*)();
using OpenPostTypeManagerFn = bool (*)(CWnd* parent);
using OpenTaxonomyManagerFn = bool (*)(CZoPostType* postType, CWnd* parent);

// The three functions written into the table.
void registerPartTemplates();
bool openPostTypeManager(CWnd* parent);
bool openTaxonomyManager(CZoPostType* postType, CWnd* parent);

}  // namespace zowp

// Writes the three entries into the host's table. mode must be 1; size is the
// table's declared size in bytes. Answers a FunctionTableResult.
ZO_EXPORT_C int FSetFunctionAddress(void* table, std::uint32_t reserved, int mode, int size);
