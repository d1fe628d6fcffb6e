#include "engine/render/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tw {
namespace {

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

// PNGs are read and written with libpng, which the font library loads already: the loader of many picture formats
// would bring a dozen libraries more into every launch. libpng reports an error by a long jump back to where `setjmp`
// was called, so nothing made after that call owns anything that needs destroying; the bitmap and libpng's state
// belong to the callers.

/// A fault is answered by the caller, which gets no picture; libpng would also print it.
[[noreturn]] void quietError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void quietWarning(png_structp, png_const_charp) {}

struct PngReading {
    std::string_view bytes;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngReading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void readBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* reading = static_cast<PngReading*>(png_get_io_ptr(png));
    if (count > reading->bytes.size() - reading->at) png_error(png, "the picture ends early");
    std::memcpy(into, reading->bytes.data() + reading->at, count);
    reading->at += count;
}

/// Eight bits to a channel, four channels, the colours not premultiplied, as stored; no gamma is applied.
bool readPng(PngReading& reading, Bitmap& bitmap) {
    constexpr std::size_t kSignature = 8;
    if (reading.bytes.size() < kSignature ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(reading.bytes.data()), 0, kSignature) != 0) {
        return false;
    }
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!reading.png) return false;
    reading.info = png_create_info_struct(reading.png);
    if (!reading.info) return false;
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_set_read_fn(reading.png, &reading, readBytes);
    png_read_info(reading.png, reading.info);
    png_set_strip_16(reading.png);
    png_set_packing(reading.png);
    png_set_palette_to_rgb(reading.png);
    png_set_expand_gray_1_2_4_to_8(reading.png);
    png_set_tRNS_to_alpha(reading.png);
    png_set_gray_to_rgb(reading.png);
    png_set_add_alpha(reading.png, kFull, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(reading.png);
    png_read_update_info(reading.png, reading.info);
    const png_uint_32 width = png_get_image_width(reading.png, reading.info);
    const png_uint_32 height = png_get_image_height(reading.png, reading.info);
    if (png_get_rowbytes(reading.png, reading.info) != width * sizeof(Bitmap::Pixel)) return false;
    bitmap = Bitmap(static_cast<int>(width), static_cast<int>(height));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 row = 0; row < height; ++row) {
            png_read_row(reading.png, reinterpret_cast<png_bytep>(&bitmap.at(0, static_cast<int>(row))), nullptr);
        }
    }
    png_read_end(reading.png, nullptr);
    return true;
}

struct PngWriting {
    std::string* bytes;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngWriting() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void writeBytes(png_structp png, png_bytep data, png_size_t count) {
    static_cast<PngWriting*>(png_get_io_ptr(png))->bytes->append(reinterpret_cast<const char*>(data), count);
}

void flushBytes(png_structp) {}

/// Eight bits to a channel with opacity, and libpng's defaults for the rest.
bool writePng(int width, int height, const std::vector<Bitmap::Pixel>& pixels, std::string& bytes) {
    PngWriting writing{&bytes};
    writing.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (!writing.png) return false;
    writing.info = png_create_info_struct(writing.png);
    if (!writing.info) return false;
    if (setjmp(png_jmpbuf(writing.png))) return false;
    png_set_write_fn(writing.png, &writing, writeBytes, flushBytes);
    png_set_IHDR(writing.png, writing.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writing.png, writing.info);
    for (int row = 0; row < height; ++row) {
        png_write_row(writing.png, reinterpret_cast<png_const_bytep>(&pixels[static_cast<std::size_t>(row) * width]));
    }
    png_write_end(writing.png, nullptr);
    return true;
}

}  // namespace

std::optional<Bitmap> Bitmap::decode(std::string_view bytes) {
    std::optional<Bitmap> bitmap = decodePlain(bytes);
    if (!bitmap) return std::nullopt;
    // Without a test for opaque pixels, which come out the same, the loop goes many pixels at a time.
    for (Pixel& pixel : bitmap->pixels) {
        pixel.r = pixel.r * pixel.a / kFull;
        pixel.g = pixel.g * pixel.a / kFull;
        pixel.b = pixel.b * pixel.a / kFull;
    }
    return bitmap;
}

std::optional<Bitmap> Bitmap::decodePlain(std::string_view bytes) {
    PngReading reading{bytes};
    Bitmap bitmap;
    if (!readPng(reading, bitmap)) return std::nullopt;
    return bitmap;
}

std::string Bitmap::encodePng() const {
    std::vector<Pixel> plain = pixels;
    for (Pixel& pixel : plain) {
        if (pixel.a == 0 || pixel.a == kFull) continue;
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = std::min(kFull, *channel * kFull / pixel.a);
    }
    std::string bytes;
    if (!writePng(width, height, plain, bytes)) throw std::runtime_error("cannot encode a PNG");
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
