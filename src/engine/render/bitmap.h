#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace tw {

/// A picture in memory, rows from the top. Colours are premultiplied by opacity, so that filtering never pulls the
/// colour of a transparent pixel into an edge.
struct Bitmap {
    struct Pixel {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    /// All transparent.
    Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    /// From the bytes of a PNG file; nothing when they are not one.
    static std::optional<Bitmap> decode(std::string_view bytes);
    /// The same, with the colours as stored, not premultiplied.
    static std::optional<Bitmap> decodePlain(std::string_view bytes);
    std::string encodePng() const;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    /// The plain, not premultiplied, colour of the nearest pixel.
    Color colorAt(int x, int y) const;

    /// Smooth down to half the size; halve repeatedly for less.
    Bitmap resized(int newWidth, int newHeight) const;
    Bitmap halved() const { return resized((width + 1) / 2, (height + 1) / 2); }
};

/// How bright a colour looks, on the scale of its channels.
constexpr float brightness(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

}  // namespace tw
