#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

/// The textures of the sprites that have been drawn lately. Each sprite is kept at the size it is seen at and at each
/// half of that, so that small pictures are smooth and large ones take no more memory than the window needs.
class TextureCache {
public:
    /// `White` keeps only the sprite's shape.
    enum class Variant { Plain, Grey, White };

    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// The scales are pixels to a unit of the sprite's natural size: as drawn now, and unscaled. Null if no texture can
    /// be made. It lasts until `releaseUnused`.
    SDL_Texture* textureFor(const Sprite& sprite, Variant variant, float scale, float restingScale);
    /// Call between frames.
    void releaseUnused();

private:
    using Texture = std::shared_ptr<SDL_Texture>;
    struct Entry {
        /// Keeps the sprite's address from being used again while it is a key.
        std::shared_ptr<const SpriteData> sprite;
        /// By the number of halvings; null for levels finer than any that was needed.
        std::vector<Texture> levels;
        float pixelsPerUnit = 1;
        std::size_t patchesApplied = 0;
        std::size_t bytes = 0;
        long lastUsed = 0;
    };

    void load(Entry& entry, Variant variant, float scale);
    SDL_Texture* atlasTexture(Entry& entry);
    Texture upload(const Bitmap& bitmap) const;

    SDL_Renderer* _renderer;
    std::map<std::pair<const SpriteData*, Variant>, Entry> _entries;
    long _frame = 0;
};

}  // namespace tw
