#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/saved_value.h"

namespace tw {

/// Bytes or text that are no save.
struct SaveFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The save's binary form: a stream in the published binary object format of the .NET runtime, holding the layer as a
/// dictionary of dictionaries, with lists as generic lists, exactly as the game has always kept it.
std::string serializeLayer(const SavedLayer& layer);

/// Reads any encoding of that graph, from bytes that may be hostile: every length, count and reference is checked,
/// and the memory, time and nesting it takes are bounded by the input. Throws `SaveFormatError` for a broken stream,
/// and for a list that no longer reads as one; answers nothing for a sound stream whose root is no map of item maps.
/// Fields of another kind that the store cannot hold are passed over.
std::optional<SavedLayer> deserializeLayer(std::string_view bytes);

/// Two upper-case digits a byte, joined by "-".
std::string bytesToHexText(std::string_view bytes);
/// The strict reading of that text, for the preference copy. Throws `SaveFormatError`.
std::string hexTextToBytes(std::string_view text);
/// The lenient reading, for a download: pieces of one or two digits between "-". Nothing for the empty text or any
/// piece that is not a byte.
std::optional<std::string> hexPiecesToBytes(std::string_view text);

}  // namespace tw
