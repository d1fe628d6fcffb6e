// Feeds arbitrary bytes to the save's reader and its two text readings. tools/fuzz/run.sh builds it and runs it on
// the seeds in tools/fuzz/corpus (written by make_corpus.py) under a memory limit that a reader whose memory is not
// bounded by its input breaks; CI runs it for half a minute.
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
