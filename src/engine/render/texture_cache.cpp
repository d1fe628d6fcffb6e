#include "engine/render/texture_cache.h"

#include <SDL.h>

#include "engine/render/sprite_data.h"
#include "platform/log.h"

namespace tw {
namespace {

constexpr long kKeptFrames = 60 * 60;
constexpr long kKeptFramesOverBudget = 60;
constexpr std::size_t kBudgetBytes = 96 << 20;
/// Plain filtering stays smooth down to about this scale; below it the next half is used.
constexpr float kLeastScale = 0.55f;
constexpr std::size_t kLevelCount = 6;

std::size_t levelFor(float texelScale) {
    std::size_t level = 0;
    for (; texelScale < kLeastScale && level + 1 < kLevelCount; texelScale *= 2) ++level;
    return level;
}

void recolour(Bitmap& bitmap, TextureCache::Variant variant) {
    if (variant == TextureCache::Variant::Plain) return;
    for (Bitmap::Pixel& pixel : bitmap.pixels) {
        pixel.r = pixel.g = pixel.b = variant == TextureCache::Variant::White
                                          ? pixel.a
                                          : static_cast<std::uint8_t>(brightness(pixel.r, pixel.g, pixel.b));
    }
}

}  // namespace

SDL_Texture* TextureCache::textureFor(const Sprite& sprite, Variant variant, float scale, float restingScale) {
    const bool isAtlas = !sprite.data()->read;
    Entry& entry = _entries[{sprite.data().get(), isAtlas ? Variant::Plain : variant}];
    entry.lastUsed = _frame;
    if (!entry.sprite) entry.sprite = sprite.data();
    if (isAtlas) return atlasTexture(entry);

    // What grows from nothing is loaded once, for the size that it will reach.
    if (entry.levels.empty() || !entry.levels[levelFor(scale / entry.pixelsPerUnit)]) {
        load(entry, variant, std::max(scale, restingScale));
    }
    return entry.levels[levelFor(scale / entry.pixelsPerUnit)].get();
}

void TextureCache::load(Entry& entry, Variant variant, float scale) {
    Bitmap bitmap = entry.sprite->read();
    entry.pixelsPerUnit = bitmap.width / entry.sprite->size.x;
    entry.levels.resize(kLevelCount);
    const std::size_t finest = levelFor(scale / entry.pixelsPerUnit);
    for (std::size_t level = 0; level < kLevelCount && !entry.levels[level]; ++level) {
        if (level > 0) bitmap = bitmap.halved();
        if (level < finest) continue;
        if (level == finest) recolour(bitmap, variant);
        entry.levels[level] = upload(bitmap);
        entry.bytes += bitmap.pixels.size() * sizeof(Bitmap::Pixel);
    }
}

SDL_Texture* TextureCache::atlasTexture(Entry& entry) {
    const Bitmap& atlas = entry.sprite->atlas;
    const std::vector<SpriteData::Patch>& patches = entry.sprite->patches;
    if (entry.levels.empty()) {
        entry.levels.push_back(upload(atlas));
        entry.bytes = atlas.pixels.size() * sizeof(Bitmap::Pixel);
        entry.patchesApplied = patches.size();
    }
    SDL_Texture* texture = entry.levels.front().get();
    for (; entry.patchesApplied < patches.size(); ++entry.patchesApplied) {
        const SpriteData::Patch& patch = patches[entry.patchesApplied];
        const SDL_Rect area{patch.x, patch.y, patch.width, patch.height};
        SDL_UpdateTexture(texture, &area, &atlas.at(patch.x, patch.y), atlas.width * sizeof(Bitmap::Pixel));
    }
    return texture;
}

TextureCache::Texture TextureCache::upload(const Bitmap& bitmap) const {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!texture) {
        logWarning("cannot make a texture of {} x {}: {}", bitmap.width, bitmap.height, SDL_GetError());
        return {};
    }
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Bitmap::Pixel));
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_BlendMode premultiplied;
    SDL_GetRenderDrawBlendMode(_renderer, &premultiplied);
    SDL_SetTextureBlendMode(texture, premultiplied);
    return {texture, SDL_DestroyTexture};
}

void TextureCache::releaseUnused() {
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries) bytes += entry.bytes;
    const long oldestKept = ++_frame - (bytes > kBudgetBytes ? kKeptFramesOverBudget : kKeptFrames);
    std::erase_if(_entries, [&](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        return entry.lastUsed < oldestKept || entry.sprite.use_count() == 1;
    });
}

}  // namespace tw
