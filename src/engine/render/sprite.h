#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace tw {

struct Bitmap;
class LayoutValue;
struct SpriteData;

/// The borders of a nine-slice picture, in canvas units.
struct Slices {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    bool any() const { return left + top + right + bottom > 0; }
};

/// A picture, as a value that is cheap to copy and keep. Its pixels are read only when it is first drawn.
///
/// An empty sprite tests false, and has no name and no size.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> data) : _data(std::move(data)) {}

    /// By a path such as "Sprites/Icon/coin"; empty when there is none.
    static Sprite load(std::string_view path);
    /// Every sprite in a folder and its sub-folders, in name order, with numbers by value: "2" comes before "10".
    static std::vector<Sprite> loadAll(std::string_view folder);
    /// From the bytes of a PNG or JPEG file, a canvas unit to a pixel; empty when they are neither.
    static Sprite fromBytes(std::string_view bytes, std::string name = {});
    static Sprite fromBitmap(Bitmap bitmap, std::string name = {}, Slices slices = {});

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const Sprite&) const = default;

    std::string path() const;
    /// The last piece of the path.
    std::string name() const;
    /// The natural size in canvas units.
    Vec2 size() const;
    Slices slices() const;
    /// Whether every pixel is known to be opaque; false until the picture has first been drawn.
    bool opaque() const;
    /// The colour at a point counted in canvas units from the lower left corner. Reads the whole picture each time.
    Color pixel(int x, int y) const;
    /// This picture, showing only where `mask`, stretched over it, is opaque.
    Sprite maskedBy(const Sprite& mask) const;

    const std::shared_ptr<const SpriteData>& data() const { return _data; }

private:
    std::shared_ptr<const SpriteData> _data;
};

/// A path, with or without its leading "Sprites/". An unknown one is a load error; an empty one gives no sprite.
void readField(const LayoutValue& value, Sprite& field);

}  // namespace tw
