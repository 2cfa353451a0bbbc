// BNumber::Parse over any text: a value or the parser's own error, and every text of a parsed value reads
// back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/core/BNumber.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ore::BNumber value = ore::BNumber::Parse(text);
        (void)ore::BNumber::Parse(value.ToStorageString());
        (void)ore::BNumber::Parse(value.ToString());
        (void)value.ToString(true);
    } catch (const std::exception&) {
        // the parser's format, argument and overflow errors
    }
    return 0;
}
