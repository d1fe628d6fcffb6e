/*
 * Turns the index of built pictures into a map from path to sprite, and finds, makes and masks
 * sprites. Building the index decodes nothing: each entry gets a function that reads its file, run
 * when the texture cache or pixel() asks for pixels. Sprites made from bytes or a bitmap bypass
 * the map and hold their pixels. load, loadAll and maskedBy go through the SpriteLibrary service,
 * so it must be in place before they are called.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <sstream>

#include "engine/layout/layout_value.h"
#include "engine/render/sprite_data.h"
#include "engine/resources/resources.h"
#include "engine/strings.h"
#include "platform/launch_options.h"
#include "platform/log.h"
#include "platform/services.h"

namespace tw {
namespace {

constexpr std::string_view kIndexFile = "sprites.tsv";
constexpr std::string_view kFolder = "Sprites/";

Bitmap readPicture(const std::string& file) {
    std::optional<Bitmap> bitmap = Bitmap::decode(readAsset(file).value_or(""));
    if (!bitmap) {
        // Pictures are read side by side while the game waits, so only the log needs guarding.
        static std::mutex logging;
        const std::scoped_lock oneAtATime(logging);
        logError("{}: the picture is missing or damaged", assetPath(file).string());
    }
    return bitmap ? std::move(*bitmap) : Bitmap(1, 1);
}

// Colour is scaled along with alpha because pixels are premultiplied: a channel of 200 under a
// mask alpha of 128 becomes 200 * 128 / 255 = 100.
Bitmap applyMask(Bitmap picture, const Bitmap& mask) {
    const Bitmap stretched = mask.resized(picture.width, picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        Bitmap::Pixel& pixel = picture.pixels[i];
        for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b, &pixel.a}) {
            *channel = *channel * stretched.pixels[i].a / UINT8_MAX;
        }
    }
    return picture;
}

}  // namespace

SpriteLibrary::SpriteLibrary() {
    std::vector<std::string> faults;
    read(service<LaunchOptions>().assetRoot, faults);
    for (const std::string& fault : faults) logError("{}", fault);
}

SpriteLibrary::SpriteLibrary(const std::filesystem::path& assetRoot, std::vector<std::string>& faults) {
    read(assetRoot, faults);
}

void SpriteLibrary::read(const std::filesystem::path& assetRoot, std::vector<std::string>& faults) {
    int lineNumber = 0;
    for (const std::string& line : split(readAsset(assetRoot, kIndexFile).value_or(""), '\n')) {
        // Counted before any line is skipped, so that a fault names the line's true place in the
        // index.
        ++lineNumber;
        if (!line.starts_with(kFolder)) continue;
        auto data = std::make_shared<SpriteData>();
        std::istringstream columns(line);
        std::getline(columns, data->path, '\t');
        Slices& slices = data->slices;
        columns >> data->size.x >> data->size.y >> slices.left >> slices.top >> slices.right >> slices.bottom;
        // Sizes must be positive because pixel() and the texture cache divide by them.
        if (!columns || data->size.x <= 0 || data->size.y <= 0) {
            faults.push_back(fmt::format("{}:{}: expected a path, a size and four slices", kIndexFile, lineNumber));
            continue;
        }
        // Captures the file name alone: holding `data` here would make it own itself and never be
        // freed.
        data->read = [file = data->path + ".png"] { return readPicture(file); };
        data->fromFile = true;
        // The seventh column is optional; without it `readHalved` stays empty and the full picture
        // is always read.
        if (columns >> data->readWidth && data->readWidth > 1) {
            data->readHalved = [file = data->path + "@half.png"] { return readPicture(file); };
        }
        add(Sprite(std::move(data)));
    }
}

Bitmap SpriteData::Atlas::pixels(int x, int y, int partWidth, int partHeight) const {
    Bitmap part(partWidth, partHeight);
    for (int row = 0; row < partHeight; ++row) {
        // Rows are as long as the atlas is wide, not the part, and the part must lie within the
        // atlas.
        const std::uint8_t* from = &opacity[static_cast<std::size_t>(y + row) * width + x];
        for (int column = 0; column < partWidth; ++column) {
            const std::uint8_t value = from[column];
            part.at(column, row) = {value, value, value, value};
        }
    }
    return part;
}

Sprite Sprite::load(std::string_view path) {
    const auto& sprites = service<SpriteLibrary>()._sprites;
    const auto found = sprites.find(path);
    return found == sprites.end() ? Sprite() : found->second;
}

std::vector<Sprite> Sprite::loadAll(std::string_view folder) {
    // The closing slash keeps "Sprites/Icon" from also matching "Sprites/Icons/coin".
    const std::string prefix = std::string(folder) + (folder.ends_with('/') ? "" : "/");
    const auto& sprites = service<SpriteLibrary>()._sprites;
    std::vector<Sprite> result;
    // Keys that share a prefix stand together in the ordered map, so the walk ends at the first
    // that lacks it.
    for (auto entry = sprites.lower_bound(prefix); entry != sprites.end() && entry->first.starts_with(prefix);
         ++entry) {
        result.push_back(entry->second);
    }
    std::ranges::sort(result, [](const Sprite& a, const Sprite& b) {
        return strverscmp(a._data->path.c_str(), b._data->path.c_str()) < 0;
    });
    return result;
}

Sprite Sprite::fromBytes(std::string_view bytes, std::string name) {
    std::optional<Bitmap> bitmap = Bitmap::decode(bytes);
    return bitmap ? fromBitmap(std::move(*bitmap), std::move(name)) : Sprite();
}

Sprite Sprite::fromBitmap(Bitmap bitmap, std::string name, Slices slices) {
    if (bitmap.pixels.empty()) return {};
    const Vec2 size(bitmap.width, bitmap.height);
    // The function owns the bitmap and hands out a copy at each call, so it can be read again
    // after its texture is released.
    return Sprite(std::make_shared<SpriteData>(
        SpriteData{std::move(name), size, slices, [pixels = std::move(bitmap)] { return pixels; }}));
}

std::string Sprite::path() const {
    return _data ? _data->path : std::string();
}

std::string Sprite::name() const {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    return _data ? _data->path.substr(_data->path.rfind('/') + 1) : std::string();
}

Vec2 Sprite::size() const {
    return _data ? _data->size : Vec2();
}

Slices Sprite::slices() const {
    return _data ? _data->slices : Slices();
}

bool Sprite::opaque() const {
    return _data && _data->opaque.value_or(false);
}

Color Sprite::pixel(int x, int y) const {
    if (!_data) return {0, 0, 0, 0};
    const Bitmap bitmap = _data->read();
    // Samples the middle of the unit and turns y over, as bitmap rows run downwards. With a size
    // of 64 x 64 and a bitmap of 128 x 128, x = 10 reads column 21 and y = 0 reads row 127, the
    // lowest.
    return bitmap.colorAt(static_cast<int>((x + 0.5f) / size().x * bitmap.width),
                          static_cast<int>((1 - (y + 0.5f) / size().y) * bitmap.height));
}

Sprite Sprite::maskedBy(const Sprite& mask) const {
    if (!_data || !mask) return *this;
    // Keyed by address, which stays unique because the stored sprite's read function holds both
    // pictures alive. Asking again for a pair gives the same data, and so the same texture.
    Sprite& masked = service<SpriteLibrary>()._masked[{_data.get(), mask._data.get()}];
    if (!masked) {
        const auto read = [picture = _data, stencil = mask._data] {
            return applyMask(picture->read(), stencil->read());
        };
        masked = Sprite(std::make_shared<SpriteData>(
            SpriteData{.path = path(), .size = size(), .slices = slices(), .read = read, .fromFile = _data->fromFile}));
    }
    return masked;
}

void readField(const LayoutValue& value, Sprite& field) {
    const std::string& path = value.text();
    // Assigned before the check, so an unknown path also clears what the field held.
    field = Sprite::load(path.starts_with(kFolder) ? path : std::string(kFolder) + path);
    if (!field && !path.empty()) value.fail("there is no sprite \"" + path + "\"");
}

}  // namespace tw
