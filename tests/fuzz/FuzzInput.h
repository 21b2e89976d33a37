// Fuzz support: the fuzzer's bytes read as the choices and texts a target needs.
// Texts come either as UTF-8 (decoded like a page file) or as raw UTF-16 code
// units, so that lone surrogates and private-use characters reach the code too.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/cstring.h"

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data, size) {}

    bool flag() { return m_data.ConsumeBool(); }
    bool empty() { return m_data.remaining_bytes() == 0; }
    template <class T>
    T number(T min, T max) { return m_data.ConsumeIntegralInRange<T>(min, max); }
    template <class T>
    T number() { return m_data.ConsumeIntegral<T>(); }

    // Any text of up to maxLength bytes or code units.
    CString text(std::size_t maxLength = 64) {
        if (m_data.ConsumeIntegralInRange<int>(0, 3) != 0)
            return CString::fromUtf8(m_data.ConsumeRandomLengthString(maxLength));
        std::u16string units;
        const std::size_t length = m_data.ConsumeIntegralInRange<std::size_t>(0, maxLength);
        for (std::size_t i = 0; i < length && !empty(); ++i) units += static_cast<char16_t>(m_data.ConsumeIntegral<std::uint16_t>());
        return CString(std::move(units));
    }

    // Mostly one of the words the code looks for, otherwise any text.
    CString word(std::initializer_list<const char16_t*> words, std::size_t maxLength = 64) {
        const std::size_t index = m_data.ConsumeIntegralInRange<std::size_t>(0, words.size());
        if (index < words.size()) return CString(words.begin()[index]);
        return text(maxLength);
    }

private:
    FuzzedDataProvider m_data;
};
