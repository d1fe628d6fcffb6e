#pragma once

#include <bitset>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/scene/live_count.h"

namespace tw {

/// What a `Sprite` stands for.
struct SpriteData {
    struct Patch {
        int x, y, width, height;
    };

    std::string path;
    Vec2 size;
    Slices slices;
    /// Produces the pixels, which may be finer than `size`. It may be called off the game's thread when `fromFile`.
    std::function<Bitmap()> read;
    /// Decoded from a built picture: slow enough to be worth making beside the other textures that a frame lacks.
    bool fromFile = false;
    /// The same picture at exactly half the width and height of `read`'s, for a large one shown at half size or less;
    /// else empty. Called off the game's thread as `read` is. `readWidth` is then the width that `read` gives.
    std::function<Bitmap()> readHalved;
    int readWidth = 0;

    /// Whether every pixel of the picture is opaque: learnt on the game's thread when its texture is made, and unknown
    /// (empty) until then. Something drawn under an opaque picture that covers the whole canvas need not be painted.
    mutable std::optional<bool> opaque;
    /// Where a nine-slice picture is opaque throughout, as fractions of it from its lower left corner: its middle, out
    /// as far as whole rows and columns stay opaque. Learnt as `opaque` is; empty when its middle is not opaque. A
    /// panel's body hides what lies beneath it even where its corners are clear.
    mutable std::optional<Rect> opaqueCore;
    /// A grid of `kShownGrid` cells a side over the picture, row by row from the bottom, each set where a pixel of a
    /// copy read is not wholly clear; all set once a copy was read that is not looked into (small or opaque ones).
    /// Learnt as `opaque` is. `shownParts` are rectangles that overlap nowhere, as fractions of the picture from its
    /// lower left corner, over the set cells and a cell around each, when they leave out enough of a large picture to
    /// be worth drawing it in parts; else empty, and it is drawn whole. Beyond them the picture paints nothing, for as
    /// long as smoothing reaches less than a cell, so nothing of it is painted there.
    static constexpr int kShownGrid = 32;
    mutable std::optional<std::bitset<kShownGrid * kShownGrid>> shownCells;
    mutable std::vector<Rect> shownParts;

    /// An atlas has these instead of `read`: white pixels that are added to over time, kept as their opacity alone (a
    /// byte each, a quarter of the pixels' size), and the places written so far. One that fits is put on a texture that
    /// small pictures share.
    struct Atlas {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> opacity;

        Atlas() = default;
        Atlas(int width, int height)
            : width(width), height(height), opacity(static_cast<std::size_t>(width) * height) {}
        std::uint8_t& at(int x, int y) { return opacity[static_cast<std::size_t>(y) * width + x]; }
        /// The pixels of a part, premultiplied white.
        Bitmap pixels(int x, int y, int partWidth, int partHeight) const;
    };
    Atlas atlas;
    std::vector<Patch> patches;
    LiveCount<SpriteData> liveCount;
};

/// The index of the built sprites, as a service.
class SpriteLibrary {
public:
    /// Every sprite of the index of built pictures, under the running game's asset root.
    SpriteLibrary();
    /// The same under `assetRoot`, touching nothing of the running game, so that it can be read on a thread of its
    /// own: a fault in the index is added to `faults` instead of being logged.
    SpriteLibrary(const std::filesystem::path& assetRoot, std::vector<std::string>& faults);

    /// Makes a sprite findable by its path.
    void add(const Sprite& sprite) { _sprites[sprite.path()] = sprite; }

private:
    friend class Sprite;

    void read(const std::filesystem::path& assetRoot, std::vector<std::string>& faults);

    std::map<std::string, Sprite, std::less<>> _sprites;
    std::map<std::pair<const SpriteData*, const SpriteData*>, Sprite> _masked;
};

}  // namespace tw
