// FSetFunctionAddress: the module's only export, through which the host hands over
// its function table.
#include "plugin/src/function_table.h"

#include <cstring>

namespace {

template <typename Fn>
void writeSlot(unsigned char* table, std::size_t slot, Fn function) {
    static_assert(sizeof(Fn) == sizeof(void*));
    std::memcpy(table + slot * sizeof(void*), &function, sizeof function);
}

}  // namespace

int FSetFunctionAddress(void* table, std::uint32_t /*reserved*/, int mode, int size) {
    using namespace zowp;
    if (mode != 1) return kWrongMode;
    if (table == nullptr) return kNullTable;
    // A size that does not reach past the last entry would let us write beyond the
    // table the host declared, so it is refused like a size of 204 or less.
    if (size <= kDeclaredSizeLimit || static_cast<std::size_t>(size) < kMinimumTableSize) return kTableTooSmall;

    auto* bytes = static_cast<unsigned char*>(table);
    writeSlot<RegisterPartTemplatesFn>(bytes, kRegisterPartTemplatesSlot, &registerPartTemplates);
    writeSlot<OpenPostTypeManagerFn>(bytes, kOpenPostTypeManagerSlot, &openPostTypeManager);
    writeSlot<OpenTaxonomyManagerFn>(bytes, kOpenTaxonomyManagerSlot, &openTaxonomyManager);
    return kTableWritten;
}
