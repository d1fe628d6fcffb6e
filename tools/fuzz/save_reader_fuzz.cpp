// Feeds arbitrary bytes to the save's reader and its two text readings. Built by hand, not by the project:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc tools/fuzz/save_reader_fuzz.cpp \
//       src/state/save_format.cpp src/state/saved_value.cpp -lfmt -o /tmp/save-reader-fuzz
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        if (const std::optional<tw::SavedLayer> layer = tw::deserializeLayer(bytes)) {
            // What reads must write, and read back as the same.
            const std::string written = tw::serializeLayer(*layer);
            const std::optional<tw::SavedLayer> again = tw::deserializeLayer(written);
            if (!again || tw::serializeLayer(*again) != written) __builtin_trap();
        }
    } catch (const tw::SaveFormatError&) {
    }
    try {
        tw::hexTextToBytes(bytes);
    } catch (const tw::SaveFormatError&) {
    }
    tw::hexPiecesToBytes(bytes);
    return 0;
}
