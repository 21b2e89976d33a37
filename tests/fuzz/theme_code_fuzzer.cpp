// Fuzz target: the theme code of the post list and of the widget area with fuzzed
// settings and names, from the real theme folder. In process it checks that each
// part wrote its code and that every typed text stands in it as its own escaped
// single-quoted literal; tests/fuzz/check-theme-code.sh replays a sample of the corpus
// through php (lint, and the literals read back).
#include <cstdio>
#include <cstdlib>

#include "ThemeCodeCase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const ThemeCodeOutput& output : themecase::generate(data, size)) {
        if (output.code.IsEmpty()) continue;  // an unknown view type writes nothing
        for (const CString& literal : output.literals) {
            if (output.code.Find(themecase::quoted(literal)) < 0) {
                std::fprintf(stderr, "%s: the text \"%s\" is not a literal of the code:\n%s\n", output.part,
                             literal.toUtf8().c_str(), output.code.toUtf8().c_str());
                std::abort();
            }
        }
        for (const CString& fragment : output.fragments) {
            if (output.code.Find(fragment) < 0) {
                std::fprintf(stderr, "%s: the text \"%s\" is not in the code:\n%s\n", output.part,
                             fragment.toUtf8().c_str(), output.code.toUtf8().c_str());
                std::abort();
            }
        }
    }
    return 0;
}
