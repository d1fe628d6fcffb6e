#pragma once

#include <bitset>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_data.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

/// The textures of the sprites that have been drawn lately. Each sprite is kept at the size it is seen at and at each
/// half of that, so that small pictures are smooth and large ones take no more memory than the window needs. Small
/// pictures share larger textures, so that a screen of many icons is drawn in few batches.
class TextureCache {
public:
    /// `White` keeps only the sprite's shape.
    enum class Variant { Plain, Grey, White };
    /// Where a sprite is: the part of a texture, in fractions of it from its upper left corner.
    struct Place {
        SDL_Texture* texture = nullptr;
        Rect part{{0, 0}, {1, 1}};
    };

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// The scales are pixels to a unit of the sprite's natural size: as drawn now, and unscaled. No texture if none can
    /// be made, or while `wanting`, if a picture must first be read: it is then wanted. It lasts until `releaseUnused`.
    Place textureFor(const Sprite& sprite, Variant variant, float scale, float restingScale);
    /// Keeps the textures that a sprite has already, as `textureFor` would, without making any.
    void keep(const Sprite& sprite, Variant variant);
    /// Whether a picture that is not yet a texture is only noted as wanted, to be made with the others.
    bool wanting = false;
    bool hasWanted() const { return !_wanted.empty(); }
    /// Makes every wanted texture, reading their pictures side by side: a new screen lacks dozens at once.
    void makeWanted();
    /// Starts reading a picture off the game's thread, for a texture drawn at up to `scale` later: a screen that is
    /// still to come then finds it made. Only for pictures read from files; others are made as they are met.
    void prepare(const Sprite& sprite, float scale);
    /// Call between frames. Uploads at most one prepared picture that is ready, so that idle frames share the work.
    void releaseUnused();
    /// Releases at once the textures that the frame drawn since `releaseUnused` did not use, but those of pictures read
    /// ahead: for the first frame of new scenes, which need none of the old ones'.
    void releaseUnseen();
    /// The textures made or written to since `forgetWritten`: the same triangles drawn from any other texture give the
    /// same pixels as before.
    const std::unordered_set<const SDL_Texture*>& written() const { return _written; }
    void forgetWritten() { _written.clear(); }

private:
    using Texture = std::shared_ptr<SDL_Texture>;
    /// A sprite's textures from its finest level needed on, made off the game's thread, to be uploaded on it.
    struct Levels {
        std::size_t finest = 0;
        float pixelsPerUnit = 1;
        std::vector<Bitmap> bitmaps;
        bool opaque = false;
        Rect opaqueCore;
        /// None when the copy was not looked into.
        std::optional<std::bitset<SpriteData::kShownGrid * SpriteData::kShownGrid>> shownCells;
    };
    struct Level {
        Texture texture;
        Rect part{{0, 0}, {1, 1}};

        explicit operator bool() const { return texture != nullptr; }
    };
    /// The shared texture that small pictures are put on now, filled in rows from the top.
    struct SharedPage {
        Texture texture;
        int x = 0;
        int rowTop = 0;
        int rowHeight = 0;
    };
    struct Entry {
        /// Keeps the sprite's address from being used again while it is a key.
        std::shared_ptr<const SpriteData> sprite;
        /// By the number of halvings; null for levels finer than any that was needed.
        std::vector<Level> levels;
        float pixelsPerUnit = 1;
        std::size_t patchesApplied = 0;
        std::size_t bytes = 0;
        long lastUsed = 0;
        /// A picture being read ahead by `prepare`.
        std::future<Levels> prepared;
        /// Whether it was read ahead, for a screen still to come: it is released only once unused for long.
        bool readAhead = false;
    };
    struct Wanted {
        Entry* entry;
        Variant variant;
        float scale;
    };

    void load(Entry& entry, Variant variant, float scale);
    static Levels levelsOf(const SpriteData& sprite, Variant variant, float scale);
    void install(Entry& entry, Levels levels);
    /// Waits for a prepared picture, if any, and makes its textures.
    void installPrepared(Entry& entry);
    SDL_Texture* atlasTexture(Entry& entry);
    Texture upload(const Bitmap& bitmap) const;
    Texture makeTexture(int width, int height) const;
    /// On a shared page when it is small, else a texture of its own.
    Level place(const Bitmap& bitmap);

    SDL_Renderer* _renderer;
    std::map<std::pair<const SpriteData*, Variant>, Entry> _entries;
    std::vector<Wanted> _wanted;
    SharedPage _shared;
    long _frame = 0;
    mutable std::unordered_set<const SDL_Texture*> _written;
};

}  // namespace tw
