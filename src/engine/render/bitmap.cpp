#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tw {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

constexpr int kFull = 255;
constexpr int kWeightOne = 256;

/// The two source pixels that one resized pixel lies between, and the second one's share.
struct Tap {
    int first;
    int second;
    int weight;
};

std::vector<Tap> tapsFor(int from, int to) {
    std::vector<Tap> taps;
    for (int i = 0; i < to; ++i) {
        const float position = std::clamp((i + 0.5f) * from / to - 0.5f, 0.0f, from - 1.0f);
        const int first = static_cast<int>(position);
        taps.push_back({first, std::min(first + 1, from - 1), static_cast<int>((position - first) * kWeightOne)});
    }
    return taps;
}

Bitmap::Pixel blend(Bitmap::Pixel first, Bitmap::Pixel second, int weight) {
    const auto channel = [weight](int a, int b) {
        return static_cast<std::uint8_t>((a * (kWeightOne - weight) + b * weight + kWeightOne / 2) / kWeightOne);
    };
    return {channel(first.r, second.r), channel(first.g, second.g), channel(first.b, second.b),
            channel(first.a, second.a)};
}

/// Exactly half as wide and as high. Each resized pixel then lies halfway between four, where the two-tap blends of
/// `resized` come to these means, rounded the same way, at a fraction of the cost: every texture that is drawn at less
/// than its full size is made through here.
Bitmap halvedExactly(const Bitmap& bitmap) {
    constexpr int kChannels = sizeof(Bitmap::Pixel);
    Bitmap result(bitmap.width / 2, bitmap.height / 2);
    const auto mean = [](int a, int b) { return (a + b + 1) >> 1; };
    for (int row = 0; row < result.height; ++row) {
        const auto* upper = reinterpret_cast<const std::uint8_t*>(&bitmap.at(0, 2 * row));
        const auto* lower = upper + static_cast<std::size_t>(bitmap.width) * kChannels;
        auto* out = reinterpret_cast<std::uint8_t*>(&result.at(0, row));
        for (int i = 0; i < result.width * kChannels; ++i) {
            const int left = i / kChannels * 2 * kChannels + i % kChannels;
            out[i] = static_cast<std::uint8_t>(
                mean(mean(upper[left], upper[left + kChannels]), mean(lower[left], lower[left + kChannels])));
        }
    }
    return result;
}

}  // namespace

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!stream || !(IMG_isPNG(stream.get()) || IMG_isJPG(stream.get()))) return std::nullopt;
    const Surface loaded(IMG_Load_RW(stream.get(), 0), SDL_FreeSurface);
    if (!loaded) return std::nullopt;
    Bitmap bitmap(loaded->w, loaded->h);
    const int pitch = loaded->w * static_cast<int>(sizeof(Pixel));
    // Straight into the bitmap where SDL can; a picture with a palette goes through a surface of plain colours first.
    const Uint32 format = loaded->format->format;
    if (SDL_ISPIXELFORMAT_INDEXED(format) ||
        SDL_ConvertPixels(loaded->w, loaded->h, format, loaded->pixels, loaded->pitch, SDL_PIXELFORMAT_RGBA32,
                          bitmap.pixels.data(), pitch) != 0) {
        const Surface plain(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
        if (!plain) return std::nullopt;
        SDL_ConvertPixels(plain->w, plain->h, SDL_PIXELFORMAT_RGBA32, plain->pixels, plain->pitch,
                          SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), pitch);
    }
    // Without a test for opaque pixels, which come out the same, the loop goes many pixels at a time.
    for (Pixel& pixel : bitmap.pixels) {
        pixel.r = pixel.r * pixel.a / kFull;
        pixel.g = pixel.g * pixel.a / kFull;
        pixel.b = pixel.b * pixel.a / kFull;
    }
    return bitmap;
}

std::string Bitmap::encodePng() const {
    std::vector<Pixel> plain = pixels;
    for (Pixel& pixel : plain) {
        if (pixel.a == 0 || pixel.a == kFull) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = std::min(kFull, *channel * kFull / pixel.a);
    }
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(plain.data(), width, height, 32, width * sizeof(Pixel),
                                                             SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    // Even noise does not grow to twice its raw size.
    constexpr std::size_t kHeaderRoom = 1024;
    std::string bytes(2 * plain.size() * sizeof(Pixel) + kHeaderRoom, '\0');
    const Stream stream(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!surface || !stream || IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) {
        throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
    }
    bytes.resize(SDL_RWtell(stream.get()));
    return bytes;
}

Color Bitmap::colorAt(int x, int y) const {
    if (pixels.empty()) return {0, 0, 0, 0};
    const Pixel& pixel = at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    if (pixel.a == 0) return {0, 0, 0, 0};
    const float alpha = pixel.a;
    return {pixel.r / alpha, pixel.g / alpha, pixel.b / alpha, alpha / kFull};
}

Bitmap Bitmap::resized(int newWidth, int newHeight) const {
    if (!pixels.empty() && newWidth > 0 && newHeight > 0 && newWidth * 2 == width && newHeight * 2 == height) {
        return halvedExactly(*this);
    }
    Bitmap result(newWidth, newHeight);
    if (pixels.empty()) return result;
    const std::vector<Tap> columns = tapsFor(width, newWidth);
    Pixel* out = result.pixels.data();
    for (const Tap& row : tapsFor(height, newHeight)) {
        const Pixel* upper = &at(0, row.first);
        const Pixel* lower = &at(0, row.second);
        for (const Tap& column : columns) {
            *out++ = blend(blend(upper[column.first], upper[column.second], column.weight),
                           blend(lower[column.first], lower[column.second], column.weight), row.weight);
        }
    }
    return result;
}

}  // namespace tw
