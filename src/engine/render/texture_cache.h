#pragma once

#include <bitset>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <SDL_rect.h>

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
        /// Of the sprite, as fractions of it from its lower left corner: beyond it the texture is clear and smoothing
        /// reaches nothing that is not, so that nothing need be drawn there; the texture holds only a little more. It
        /// may reach past the sprite.
        Rect shown{{0, 0}, {1, 1}};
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
    /// The pictures that the frame drawn since `releaseUnused` waited to read, not having had them read ahead: for
    /// telling what a screen still reads in the frame that first shows it.
    const std::vector<std::string>& readByFrame() const { return _readByFrame; }
    /// Starts reading a picture off the game's thread, for a texture drawn at up to `scale` later: a screen that is
    /// still to come then finds it made. Only for pictures read from files; others are made as they are met. `steady`:
    /// it is first drawn at that scale, so only what a frame drawing it so would make is made.
    void prepare(const Sprite& sprite, float scale, bool steady = false);
    /// Lets go of a picture read ahead by `prepare` once it is neither drawn nor still being read: the screen that it
    /// was read for is no longer the next. Drawn or prepared again before then, it is kept.
    void letGo(const Sprite& sprite);
    /// Call between frames. Uploads at most one prepared picture that is ready, so that idle frames share the work.
    void releaseUnused();
    /// Releases at once the textures that the frame drawn since `releaseUnused` did not use, but those of pictures read
    /// ahead since the last call: for the first frame of new scenes, which need none of the old ones'.
    void releaseUnseen();
    /// How many frames have ended: a mark for `releaseDrawnOnlySince`.
    long frame() const { return _frame; }
    /// Releases at once the textures that were drawn since the mark but not by the frame drawn since `releaseUnused`,
    /// but pictures being read: what a panel that has closed alone showed. Those drawn last before the mark stay.
    void releaseDrawnOnlySince(long frame);
    /// Releases every texture but those of pictures still being read ahead: for a window of another size, whose
    /// pictures are made again at the halvings that suit it.
    void releaseAll();
    /// The textures made or written to since `forgetWritten`: the same triangles drawn from any other texture give the
    /// same pixels as before.
    const std::unordered_set<const SDL_Texture*>& written() const { return _written; }
    void forgetWritten() { _written.clear(); }

private:
    using Texture = std::shared_ptr<SDL_Texture>;
    /// A sprite's textures from its finest level needed on, made off the game's thread, to be uploaded on it.
    /// How a sprite's levels were read, so that those left out can be made the same later.
    struct Reading {
        Variant variant = Variant::Plain;
        float scale = 1;
        bool fromHalf = false;
    };
    struct Levels {
        Reading reading;
        std::size_t finest = 0;
        float pixelsPerUnit = 1;
        std::vector<Bitmap> bitmaps;
        bool opaque = false;
        Rect opaqueCore;
        /// None when the copy was not looked into.
        std::optional<std::bitset<SpriteData::kShownGrid * SpriteData::kShownGrid>> shownCells;
        /// For each bitmap, if it was cut to where it is not clear: the part of the level that it holds, in its pixels,
        /// and `Place::shown`.
        struct Cut {
            SDL_Rect area;
            Vec2 levelSize;
            Rect shown;
        };
        std::vector<std::optional<Cut>> cuts;
        /// Read for a picture drawn at its resting size: its coarser levels with textures of their own are left out
        /// until it is drawn smaller.
        bool steady = false;
        /// Read again for the levels that were left out.
        bool refill = false;
    };
    struct Level {
        Texture texture;
        Rect part{{0, 0}, {1, 1}};
        Rect shown{{0, 0}, {1, 1}};

        explicit operator bool() const { return texture != nullptr; }
    };
    /// A shared texture that small pictures are put on, wherever a place is free. It lasts while any picture on it is
    /// kept.
    struct SharedPage {
        Texture texture;
        /// Whether each square of a few pixels a side is taken, row by row from the top.
        std::vector<bool> taken;
        /// The squares not taken: a page with too few for a place is passed over without a search.
        int free = 0;

        /// The first free place of that size, from the top left, now taken; false if there is none.
        bool take(int width, int height, SDL_Rect& place);
        void giveBack(const SDL_Rect& place);
    };
    /// A picture's place on a page, given back when the last level drawn from it goes.
    struct SharedPlace {
        std::shared_ptr<SharedPage> page;
        SDL_Rect area;

        ~SharedPlace() { page->giveBack(area); }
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
        /// Whether it was read ahead, for a screen still to come: it is released only once unused for long, or when
        /// the scenes that it was read for are left.
        bool readAhead = false;
        long readAheadSince = 0;
        /// Asked by `letGo` to go, and not drawn since.
        bool lettingGo = false;
        /// How the levels left out would be read, if any were.
        std::optional<Reading> leftOut;
        std::size_t finest = 0;
    };
    struct Wanted {
        Entry* entry;
        Variant variant;
        /// The scale that it will reach; whether it is drawn at its resting size; whether a level left out is needed.
        float scale;
        bool steady;
        bool refill;
    };

    /// Reads a sprite's levels for the scale, or, for an entry that has levels, those it left out.
    static Levels levelsFor(const Entry& entry, const Wanted& wanted);
    static Levels levelsOf(const SpriteData& sprite, Variant variant, float scale,
                           std::optional<bool> fromHalf = std::nullopt);
    void install(Entry& entry, Levels levels);
    /// Hands the memory freed back to the system once enough pictures were decoded or let go of.
    void returnFreedPixels();
    /// Waits for a prepared picture, if any, and makes its textures.
    void installPrepared(Entry& entry);
    /// An atlas's texture, with its pending patches written, and where on it the atlas lies.
    Place atlasPlace(Entry& entry);
    /// A free place of that size on a shared texture, made if none has room; no page if none can be made.
    std::pair<std::shared_ptr<SharedPage>, SDL_Rect> sharedPlace(int width, int height);
    Texture upload(const Bitmap& bitmap) const;
    Texture makeTexture(int width, int height) const;
    /// On a shared page when it is small, else a texture of its own.
    Level place(const Bitmap& bitmap);

    SDL_Renderer* _renderer;
    std::map<std::pair<const SpriteData*, Variant>, Entry> _entries;
    std::vector<Wanted> _wanted;
    std::vector<std::string> _readByFrame;
    std::vector<std::weak_ptr<SharedPage>> _pages;
    long _frame = 0;
    /// How often a new set of scenes was first drawn.
    long _scenesChanged = 0;
    mutable std::unordered_set<const SDL_Texture*> _written;
    /// The pixels decoded, and those of textures let go of, since memory was last handed back.
    std::size_t _unreturnedBytes = 0;
};

}  // namespace tw
