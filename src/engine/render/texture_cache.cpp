#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/render/sprite_data.h"
#include "engine/scene/component.h"
#include "platform/log.h"
#include "platform/memory.h"

namespace tw {
namespace {

constexpr long kKeptFrames = 60 * 60;
constexpr long kKeptFramesOverBudget = 60;
constexpr std::size_t kBudgetBytes = 96 << 20;
/// Pictures decoded, or textures let go of, of this many bytes in all are worth handing back to the system: the
/// allocator keeps what is freed for itself, and a battle's or a panel's new pictures leave megabytes of it behind.
constexpr std::size_t kReturnedAfterBytes = 1 << 20;
/// Plain filtering stays smooth down to about this scale; below it the next half is used.
constexpr float kLeastScale = 0.55f;
constexpr std::size_t kLevelCount = 6;
/// Pictures of at most this many pixels a side share textures of the other size. A page holds at least 49 of them; a
/// page stays while any picture on it is kept.
constexpr int kLargestShared = 128;
constexpr int kSharedPageSize = 1024;
/// Around each shared picture, a copy of its edge, so that smoothing at its edge reads only itself, as it would on a
/// texture of its own.
constexpr int kSharedBorder = 1;
/// Pictures are put on a page in whole squares of this many pixels a side.
constexpr int kSharedCell = 4;
constexpr int kSharedCells = kSharedPageSize / kSharedCell;
/// Threads that read wanted pictures at once, the game's own included.
const std::size_t kMostReaders = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);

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

/// Where a sliced picture is opaque: its middle, with the pixels that the slices' edges pass through, then out by whole
/// columns and rows while they stay opaque; as fractions of it from its lower left corner. Empty unless the middle is
/// opaque.
Rect opaqueCoreOf(const Bitmap& bitmap, const SpriteData& sprite) {
    const float across = static_cast<float>(bitmap.width) / sprite.size.x;
    const float down = static_cast<float>(bitmap.height) / sprite.size.y;
    int left = std::max(0, static_cast<int>(std::floor(sprite.slices.left * across)));
    int right = std::min(bitmap.width, static_cast<int>(std::ceil(bitmap.width - sprite.slices.right * across)));
    int top = std::max(0, static_cast<int>(std::floor(sprite.slices.top * down)));
    int bottom = std::min(bitmap.height, static_cast<int>(std::ceil(bitmap.height - sprite.slices.bottom * down)));
    if (left >= right || top >= bottom) return {};
    const auto opaque = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (bitmap.at(x, y).a != UINT8_MAX) return false;
            }
        }
        return true;
    };
    if (!opaque(left, right, top, bottom)) return {};
    while (left > 0 && opaque(left - 1, left, top, bottom)) --left;
    while (right < bitmap.width && opaque(right, right + 1, top, bottom)) ++right;
    while (top > 0 && opaque(left, right, top - 1, top)) --top;
    while (bottom < bitmap.height && opaque(left, right, bottom, bottom + 1)) ++bottom;
    const float width = static_cast<float>(bitmap.width);
    const float height = static_cast<float>(bitmap.height);
    return {{static_cast<float>(left) / width, static_cast<float>(bitmap.height - bottom) / height},
            {static_cast<float>(right) / width, static_cast<float>(bitmap.height - top) / height}};
}

/// Pictures of fewer pixels than this are drawn whole: a part of its own costs a batch of its own.
constexpr int kLeastPixelsForParts = 256 * 256;
/// Drawn in parts only when these together leave out at least this share of the picture.
constexpr float kMostShownForParts = 0.8f;
/// Parts of a picture, at most: each is a batch.
constexpr std::size_t kMostShownParts = 4;

using ShownCells = std::bitset<SpriteData::kShownGrid * SpriteData::kShownGrid>;

/// The cells of the grid that hold a pixel that is not wholly clear.
ShownCells shownCellsOf(const Bitmap& bitmap) {
    constexpr int grid = SpriteData::kShownGrid;
    ShownCells cells;
    for (int y = 0; y < bitmap.height; ++y) {
        // The grid counts from the bottom, as the sprite's fractions do.
        const int row = (bitmap.height - 1 - y) * grid / bitmap.height;
        for (int x = 0; x < bitmap.width; ++x) {
            const Bitmap::Pixel& pixel = bitmap.at(x, y);
            if (pixel.r | pixel.g | pixel.b | pixel.a)
                cells.set(static_cast<std::size_t>(row * grid + x * grid / bitmap.width));
        }
    }
    return cells;
}

/// Clear pixels kept around what is not clear when a picture is cut to it: smoothing reaches one, a halving's rounding
/// one more, and one is left between that and the cut.
constexpr int kCutMargin = 3;
/// How far beyond what is not clear a drawing may still sample it, in pixels.
constexpr float kSampledReach = 2;

/// What of a copy of a picture was kept: its part, in its pixels, and that beyond which it is clear, with the reach of
/// smoothing, as fractions of it from its lower left corner.
struct Kept {
    SDL_Rect area;
    Rect shown;
};

/// Cuts a copy of a picture to where it is not wholly clear, with a margin of clear pixels, when that leaves out
/// something; answers what was kept.
std::optional<Kept> cutToShown(Bitmap& bitmap) {
    int left = bitmap.width;
    int right = 0;
    int top = bitmap.height;
    int bottom = 0;
    for (int y = 0; y < bitmap.height; ++y) {
        const Bitmap::Pixel* row = &bitmap.at(0, y);
        int first = 0;
        while (first < bitmap.width && !(row[first].r | row[first].g | row[first].b | row[first].a)) ++first;
        if (first == bitmap.width) continue;
        int last = bitmap.width - 1;
        while (!(row[last].r | row[last].g | row[last].b | row[last].a)) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    const Vec2 size(bitmap.width, bitmap.height);
    // A picture that is clear throughout shows nothing anywhere; one pixel of it is kept.
    const bool clear = left >= right;
    const SDL_Rect area = clear
                              ? SDL_Rect{0, 0, 1, 1}
                              : SDL_Rect{std::max(0, left - kCutMargin), std::max(0, top - kCutMargin),
                                         std::min(bitmap.width, right + kCutMargin) - std::max(0, left - kCutMargin),
                                         std::min(bitmap.height, bottom + kCutMargin) - std::max(0, top - kCutMargin)};
    if (area.w == bitmap.width && area.h == bitmap.height) return std::nullopt;
    Bitmap kept(area.w, area.h);
    for (int y = 0; y < area.h; ++y) std::copy_n(&bitmap.at(area.x, area.y + y), area.w, &kept.at(0, y));
    bitmap = std::move(kept);
    if (clear) return Kept{area, {}};
    const float reach = kSampledReach;
    return Kept{area,
                {{(static_cast<float>(left) - reach) / size.x, (size.y - static_cast<float>(bottom) - reach) / size.y},
                 {(static_cast<float>(right) + reach) / size.x, (size.y - static_cast<float>(top) + reach) / size.y}}};
}

/// Rectangles that overlap nowhere, since what two of them shared would be painted twice, over the set cells and the
/// cells around them: the runs of each row, with the same run of the row below, then joined, the two that grow least
/// by it first, until there are few enough to be worth a batch each. None when together they would leave out too
/// little.
std::vector<Rect> shownPartsOf(const ShownCells& set) {
    constexpr int grid = SpriteData::kShownGrid;
    ShownCells cells;
    for (int row = 0; row < grid; ++row) {
        for (int column = 0; column < grid; ++column) {
            if (!set.test(static_cast<std::size_t>(row * grid + column))) continue;
            for (int y = std::max(0, row - 1); y <= std::min(grid - 1, row + 1); ++y) {
                for (int x = std::max(0, column - 1); x <= std::min(grid - 1, column + 1); ++x)
                    cells.set(static_cast<std::size_t>(y * grid + x));
            }
        }
    }
    struct Box {
        int x0, y0, x1, y1;
        int area() const { return (x1 - x0) * (y1 - y0); }
        bool overlaps(const Box& other) const {
            return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
        }
        Box joined(const Box& other) const {
            return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
        }
    };
    std::vector<Box> boxes;
    std::vector<Box> open;
    for (int row = 0; row < grid; ++row) {
        std::vector<Box> next;
        for (int x = 0; x < grid;) {
            if (!cells.test(static_cast<std::size_t>(row * grid + x))) {
                ++x;
                continue;
            }
            int end = x;
            while (end < grid && cells.test(static_cast<std::size_t>(row * grid + end))) ++end;
            const auto below = std::ranges::find_if(open, [&](const Box& box) { return box.x0 == x && box.x1 == end; });
            next.push_back({x, below != open.end() ? below->y0 : row, end, row + 1});
            if (below != open.end()) open.erase(below);
            x = end;
        }
        boxes.insert(boxes.end(), open.begin(), open.end());
        open = std::move(next);
    }
    boxes.insert(boxes.end(), open.begin(), open.end());
    // Joins the two at `one` and `other`, and then whatever the joined box overlaps.
    const auto join = [&](std::size_t one, std::size_t other) {
        Box joined = boxes[one].joined(boxes[other]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(std::max(one, other)));
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(std::min(one, other)));
        for (bool grew = true; grew;) {
            grew = false;
            for (auto box = boxes.begin(); box != boxes.end(); ++box) {
                if (!box->overlaps(joined)) continue;
                joined = joined.joined(*box);
                boxes.erase(box);
                grew = true;
                break;
            }
        }
        boxes.push_back(joined);
    };
    while (boxes.size() > kMostShownParts) {
        std::size_t bestOne = 0;
        std::size_t bestOther = 1;
        int leastGrowth = std::numeric_limits<int>::max();
        for (std::size_t one = 0; one < boxes.size(); ++one) {
            for (std::size_t other = one + 1; other < boxes.size(); ++other) {
                const int growth = boxes[one].joined(boxes[other]).area() - boxes[one].area() - boxes[other].area();
                if (growth < leastGrowth) {
                    leastGrowth = growth;
                    bestOne = one;
                    bestOther = other;
                }
            }
        }
        join(bestOne, bestOther);
    }
    int shown = 0;
    for (const Box& box : boxes) shown += box.area();
    if (boxes.empty() || static_cast<float>(shown) > kMostShownForParts * grid * grid) return {};
    std::vector<Rect> parts;
    for (const Box& box : boxes) {
        parts.push_back({{static_cast<float>(box.x0) / grid, static_cast<float>(box.y0) / grid},
                         {static_cast<float>(box.x1) / grid, static_cast<float>(box.y1) / grid}});
    }
    return parts;
}

}  // namespace

TextureCache::Place TextureCache::textureFor(const Sprite& sprite, Variant variant, float scale, float restingScale) {
    const bool isAtlas = !sprite.data()->read;
    Entry& entry = _entries[{sprite.data().get(), isAtlas ? Variant::Plain : variant}];
    entry.lastUsed = _frame;
    entry.lettingGo = false;
    if (!entry.sprite) entry.sprite = sprite.data();
    if (isAtlas) return atlasPlace(entry);
    installPrepared(entry);

    // What grows from nothing is loaded once, for the size that it will reach.
    const std::size_t needed = levelFor(scale / entry.pixelsPerUnit);
    if (entry.levels.empty() || !entry.levels[needed]) {
        const bool refill = entry.leftOut && !entry.levels.empty() && needed > entry.finest;
        const Wanted want{&entry, variant, std::max(scale, restingScale), scale >= restingScale, refill};
        if (wanting && entry.sprite->fromFile) {
            const auto same = std::ranges::find(_wanted, &entry, &Wanted::entry);
            if (same == _wanted.end()) {
                _wanted.push_back(want);
            } else {
                same->scale = std::max(same->scale, want.scale);
                same->steady = same->steady && want.steady;
                same->refill = same->refill || want.refill;
            }
            return {};
        }
        install(entry, levelsFor(entry, want));
    }
    const Level& level = entry.levels[levelFor(scale / entry.pixelsPerUnit)];
    return {level.texture.get(), level.part, level.shown};
}

void TextureCache::keep(const Sprite& sprite, Variant variant) {
    const bool isAtlas = !sprite.data()->read;
    const auto found = _entries.find({sprite.data().get(), isAtlas ? Variant::Plain : variant});
    if (found == _entries.end()) return;
    found->second.lastUsed = _frame;
    found->second.lettingGo = false;
}

void TextureCache::makeWanted() {
    const std::vector<Wanted> wanted = std::exchange(_wanted, {});
    const std::size_t count = wanted.size();
    for (const Wanted& each : wanted) _readByFrame.push_back(each.entry->sprite->path);
    std::vector<Levels> made(count);
    std::vector<std::exception_ptr> failures(count);
    std::vector<char> read(count);
    // Textures are made on the game's thread, in the order wanted, as soon as their pictures are read; a picture is
    // read at most this far ahead of the next texture, so that only a few decoded pictures are held at once.
    const std::size_t ahead = kMostReaders;
    std::size_t next = 0;
    std::size_t installed = 0;
    std::mutex guard;
    std::condition_variable changed;
    const auto readOne = [&](std::unique_lock<std::mutex>& lock) {
        const std::size_t i = next++;
        lock.unlock();
        try {
            made[i] = levelsFor(*wanted[i].entry, wanted[i]);
        } catch (...) {
            failures[i] = std::current_exception();
        }
        lock.lock();
        read[i] = true;
        changed.notify_all();
    };
    const auto mayRead = [&] { return next < count && next < installed + ahead; };
    bool stopped = false;
    const auto help = [&] {
        std::unique_lock lock(guard);
        while (true) {
            changed.wait(lock, [&] { return stopped || next >= count || mayRead(); });
            if (stopped || next >= count) return;
            readOne(lock);
        }
    };
    std::vector<std::jthread> readers;
    // Whatever ends this call, the readers are told to end before they are joined: one left waiting for a texture that
    // is no longer to be made would hold the game for ever.
    struct StopReaders {
        std::mutex& guard;
        std::condition_variable& changed;
        bool& stopped;

        ~StopReaders() {
            const std::lock_guard lock(guard);
            stopped = true;
            changed.notify_all();
        }
    } const stopReaders{guard, changed, stopped};
    for (std::size_t i = 1; i < std::min(count, kMostReaders); ++i) {
        // A reader that cannot start (a process or memory limit) leaves its share to the others and to this thread.
        try {
            readers.emplace_back(help);
        } catch (const std::system_error&) {
            break;
        }
    }
    std::unique_lock lock(guard);
    while (installed < count) {
        if (read[installed]) {
            const std::size_t i = installed++;
            Levels levels = std::move(made[i]);
            changed.notify_all();
            lock.unlock();
            if (failures[i]) {
                guarded("draw", nullptr, [&] { std::rethrow_exception(failures[i]); });
            } else {
                install(*wanted[i].entry, std::move(levels));
            }
            lock.lock();
        } else if (mayRead()) {
            readOne(lock);
        } else {
            changed.wait(lock);
        }
    }
    lock.unlock();
    returnFreedPixels();
}

void TextureCache::returnFreedPixels() {
    if (_unreturnedBytes < kReturnedAfterBytes) return;
    _unreturnedBytes = 0;
    returnFreedMemory();
}

void TextureCache::prepare(const Sprite& sprite, float scale, bool steady) {
    const std::shared_ptr<const SpriteData>& data = sprite.data();
    if (!data || !data->read || !data->fromFile) return;
    Entry& entry = _entries[{data.get(), Variant::Plain}];
    entry.lastUsed = _frame;
    entry.readAhead = true;
    entry.readAheadSince = _scenesChanged;
    entry.lettingGo = false;
    if (!entry.sprite) entry.sprite = data;
    if (entry.prepared.valid()) return;
    // A picture already made for another size lacks only the levels of this one, which are read as a frame drawing
    // it so would read them.
    std::optional<Reading> leftOut;
    if (!entry.levels.empty()) {
        const std::size_t needed = levelFor(scale / entry.pixelsPerUnit);
        if (entry.levels[needed]) return;
        if (entry.leftOut && needed > entry.finest) leftOut = entry.leftOut;
    }
    // Unless it stands at its size, all its halves are made: the screen that it is read for may show it growing (the
    // level select does).
    try {
        entry.prepared = std::async(std::launch::async, [data, scale, steady, leftOut] {
            if (leftOut) {
                Levels levels = levelsOf(*data, leftOut->variant, leftOut->scale, leftOut->fromHalf);
                levels.refill = true;
                return levels;
            }
            Levels levels = levelsOf(*data, Variant::Plain, scale);
            levels.steady = steady;
            return levels;
        });
    } catch (const std::system_error&) {
        // No thread to read it on: it is read with the others when it is first drawn.
    }
}

void TextureCache::letGo(const Sprite& sprite) {
    const std::shared_ptr<const SpriteData>& data = sprite.data();
    if (!data) return;
    const auto found = _entries.find({data.get(), Variant::Plain});
    if (found != _entries.end() && found->second.readAhead) found->second.lettingGo = true;
}

void TextureCache::installPrepared(Entry& entry) {
    if (!entry.prepared.valid()) return;
    std::future<Levels> prepared = std::move(entry.prepared);
    guarded("draw", nullptr, [&] { install(entry, prepared.get()); });
}

TextureCache::Levels TextureCache::levelsFor(const Entry& entry, const Wanted& wanted) {
    if (wanted.refill && entry.leftOut) {
        // The same reading as before, so that the levels left out come out as they would have then.
        const Reading& reading = *entry.leftOut;
        Levels levels = levelsOf(*entry.sprite, reading.variant, reading.scale, reading.fromHalf);
        levels.refill = true;
        return levels;
    }
    Levels levels = levelsOf(*entry.sprite, wanted.variant, wanted.scale);
    levels.steady = wanted.steady;
    return levels;
}

TextureCache::Levels TextureCache::levelsOf(const SpriteData& sprite, Variant variant, float scale,
                                            std::optional<bool> readHalf) {
    // A large picture comes with its half: the full one is read only when it is seen nearly at its full size.
    const bool fromHalf =
        readHalf.value_or(sprite.readHalved && levelFor(scale * sprite.size.x / sprite.readWidth) > 0);
    Bitmap bitmap = fromHalf ? sprite.readHalved() : sprite.read();
    Levels levels;
    levels.reading = {variant, scale, fromHalf};
    levels.pixelsPerUnit = (fromHalf ? 2.0f : 1.0f) * bitmap.width / sprite.size.x;
    levels.finest = levelFor(scale / levels.pixelsPerUnit);
    levels.opaque = std::ranges::all_of(bitmap.pixels, [](const Bitmap::Pixel& pixel) { return pixel.a == UINT8_MAX; });
    if (sprite.slices.any()) levels.opaqueCore = opaqueCoreOf(bitmap, sprite);
    if (!levels.opaque && !sprite.slices.any() && bitmap.width * bitmap.height >= kLeastPixelsForParts)
        levels.shownCells = shownCellsOf(bitmap);
    const std::size_t first = fromHalf ? 1 : 0;
    // Each level is halved from the one before it and moved into place, so that the largest is never held twice.
    for (std::size_t level = first; level < kLevelCount; ++level) {
        if (level > first) bitmap = (levels.bitmaps.empty() ? bitmap : levels.bitmaps.back()).halved();
        if (level < levels.finest) continue;
        if (level == levels.finest) recolour(bitmap, variant);
        levels.bitmaps.push_back(std::move(bitmap));
    }
    // A copy is cut to where it shows anything: a figure's part is often drawn on a picture of the whole figure.
    levels.cuts.resize(levels.bitmaps.size());
    if (!levels.opaque && !sprite.slices.any()) {
        for (std::size_t i = 0; i < levels.bitmaps.size(); ++i) {
            Bitmap& bitmap = levels.bitmaps[i];
            const Vec2 size(bitmap.width, bitmap.height);
            if (const std::optional<Kept> kept = cutToShown(bitmap)) levels.cuts[i] = {kept->area, size, kept->shown};
        }
    }
    return levels;
}

void TextureCache::install(Entry& entry, Levels levels) {
    entry.pixelsPerUnit = levels.pixelsPerUnit;
    // The full picture and its half are read apart, and each must be opaque.
    entry.sprite->opaque = entry.sprite->opaque.value_or(true) && levels.opaque;
    entry.sprite->opaqueCore =
        entry.sprite->opaqueCore ? entry.sprite->opaqueCore->intersection(levels.opaqueCore) : levels.opaqueCore;
    // Every copy read adds what it shows; one that was not looked into shows it all.
    std::optional<ShownCells>& cells = entry.sprite->shownCells;
    if (!cells) cells.emplace();
    *cells |= levels.shownCells.value_or(ShownCells().set());
    entry.sprite->shownParts = shownPartsOf(*cells);

    const bool first = entry.levels.empty();
    entry.levels.resize(kLevelCount);
    if (first) entry.finest = levels.finest;
    if (levels.refill) entry.leftOut.reset();
    // Coarser levels that are there already stay, and so do all below them, but for those left out.
    for (std::size_t level = levels.finest; level < kLevelCount; ++level) {
        if (entry.levels[level]) {
            if (levels.refill) continue;
            break;
        }
        Bitmap& bitmap = levels.bitmaps[level - levels.finest];
        const bool ownTexture = bitmap.width > kLargestShared || bitmap.height > kLargestShared;
        if (first && levels.steady && level > levels.finest && ownTexture) {
            entry.leftOut = levels.reading;
            continue;
        }
        Level& placed = entry.levels[level] = place(bitmap);
        if (const std::optional<Levels::Cut>& cut = levels.cuts[level - levels.finest]) {
            // Where the whole level would lie, of which the texture holds the part kept.
            const Vec2 perPixel{placed.part.width() / static_cast<float>(cut->area.w),
                                placed.part.height() / static_cast<float>(cut->area.h)};
            const Vec2 corner = placed.part.min - Vec2(static_cast<float>(cut->area.x) * perPixel.x,
                                                       static_cast<float>(cut->area.y) * perPixel.y);
            placed.part = {corner, corner + Vec2(cut->levelSize.x * perPixel.x, cut->levelSize.y * perPixel.y)};
            placed.shown = cut->shown;
        }
        entry.bytes += bitmap.pixels.size() * sizeof(Bitmap::Pixel);
        _unreturnedBytes += bitmap.pixels.size() * sizeof(Bitmap::Pixel);
        // Uploaded: its pixels go now, not with the rest once all are, beside the textures made of them.
        std::vector<Bitmap::Pixel>().swap(bitmap.pixels);
    }
}

TextureCache::Place TextureCache::atlasPlace(Entry& entry) {
    const SpriteData::Atlas& atlas = entry.sprite->atlas;
    const std::vector<SpriteData::Patch>& patches = entry.sprite->patches;
    if (entry.levels.empty()) {
        const Bitmap pixels = atlas.pixels(0, 0, atlas.width, atlas.height);
        // An atlas keeps its own edge clear, so it needs no border of its own on a shared texture.
        auto [page, area] = atlas.width <= kSharedPageSize && atlas.height <= kSharedPageSize
                                ? sharedPlace(atlas.width, atlas.height)
                                : std::pair<std::shared_ptr<SharedPage>, SDL_Rect>();
        if (page) {
            SDL_Texture* texture = page->texture.get();
            SDL_UpdateTexture(texture, &area, pixels.pixels.data(), atlas.width * sizeof(Bitmap::Pixel));
            _written.insert(texture);
            const Vec2 corner(area.x, area.y);
            const Vec2 size(atlas.width, atlas.height);
            entry.levels.push_back({Texture(std::make_shared<SharedPlace>(std::move(page), area), texture),
                                    {corner / kSharedPageSize, (corner + size) / kSharedPageSize}});
        } else {
            entry.levels.push_back({upload(pixels)});
        }
        entry.bytes = atlas.opacity.size() * sizeof(Bitmap::Pixel);
        entry.patchesApplied = patches.size();
    }
    const Level& level = entry.levels.front();
    SDL_Texture* texture = level.texture.get();
    // Where the atlas's upper left corner lies on its texture: none on one of its own.
    const int left = static_cast<int>(std::lround(level.part.min.x * kSharedPageSize));
    const int top = static_cast<int>(std::lround(level.part.min.y * kSharedPageSize));
    for (; entry.patchesApplied < patches.size(); ++entry.patchesApplied) {
        const SpriteData::Patch& patch = patches[entry.patchesApplied];
        const SDL_Rect area{left + patch.x, top + patch.y, patch.width, patch.height};
        const Bitmap part = atlas.pixels(patch.x, patch.y, patch.width, patch.height);
        SDL_UpdateTexture(texture, &area, part.pixels.data(), part.width * sizeof(Bitmap::Pixel));
        _written.insert(texture);
    }
    return {texture, level.part};
}

TextureCache::Texture TextureCache::makeTexture(int width, int height) const {
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        logWarning("cannot make a texture of {} x {}: {}", width, height, SDL_GetError());
        return {};
    }
    _written.insert(texture);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_BlendMode premultiplied;
    SDL_GetRenderDrawBlendMode(_renderer, &premultiplied);
    SDL_SetTextureBlendMode(texture, premultiplied);
    return {texture, SDL_DestroyTexture};
}

TextureCache::Texture TextureCache::upload(const Bitmap& bitmap) const {
    Texture texture = makeTexture(bitmap.width, bitmap.height);
    if (!texture) return texture;
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Bitmap::Pixel));
    return texture;
}

bool TextureCache::SharedPage::take(int width, int height, SDL_Rect& place) {
    const int across = (width + kSharedCell - 1) / kSharedCell;
    const int down = (height + kSharedCell - 1) / kSharedCell;
    if (free < across * down) return false;
    const auto at = [&](int column, int row) { return taken[static_cast<std::size_t>(row) * kSharedCells + column]; };
    for (int row = 0; row + down <= kSharedCells; ++row) {
        for (int column = 0; column + across <= kSharedCells;) {
            // The rightmost taken square of the place, if any: the next place to try lies beyond it.
            int blocked = -1;
            for (int y = row; y < row + down && blocked < 0; ++y) {
                for (int x = column + across - 1; x >= column; --x) {
                    if (at(x, y)) {
                        blocked = x;
                        break;
                    }
                }
            }
            if (blocked >= 0) {
                column = blocked + 1;
                continue;
            }
            for (int y = row; y < row + down; ++y) {
                std::fill_n(taken.begin() + static_cast<std::ptrdiff_t>(y) * kSharedCells + column, across, true);
            }
            place = {column * kSharedCell, row * kSharedCell, width, height};
            free -= across * down;
            return true;
        }
    }
    return false;
}

void TextureCache::SharedPage::giveBack(const SDL_Rect& place) {
    const int across = (place.w + kSharedCell - 1) / kSharedCell;
    const int down = (place.h + kSharedCell - 1) / kSharedCell;
    for (int y = place.y / kSharedCell; y < place.y / kSharedCell + down; ++y) {
        std::fill_n(taken.begin() + static_cast<std::ptrdiff_t>(y) * kSharedCells + place.x / kSharedCell, across,
                    false);
    }
    free += across * down;
}

std::pair<std::shared_ptr<TextureCache::SharedPage>, SDL_Rect> TextureCache::sharedPlace(int width, int height) {
    std::erase_if(_pages, [](const std::weak_ptr<SharedPage>& page) { return page.expired(); });
    SDL_Rect area;
    for (const std::weak_ptr<SharedPage>& each : _pages) {
        std::shared_ptr<SharedPage> kept = each.lock();
        if (kept->take(width, height, area)) return {std::move(kept), area};
    }
    auto page = std::make_shared<SharedPage>(SharedPage{makeTexture(kSharedPageSize, kSharedPageSize),
                                                        std::vector<bool>(kSharedCells * kSharedCells),
                                                        kSharedCells * kSharedCells});
    if (!page->texture) return {};
    page->take(width, height, area);
    _pages.push_back(page);
    return {std::move(page), area};
}

TextureCache::Level TextureCache::place(const Bitmap& bitmap) {
    if (bitmap.width > kLargestShared || bitmap.height > kLargestShared) return {upload(bitmap)};
    const int width = bitmap.width + 2 * kSharedBorder;
    const int height = bitmap.height + 2 * kSharedBorder;
    auto [page, area] = sharedPlace(width, height);
    if (!page) return {upload(bitmap)};
    Bitmap bordered(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bordered.at(x, y) = bitmap.at(std::clamp(x - kSharedBorder, 0, bitmap.width - 1),
                                          std::clamp(y - kSharedBorder, 0, bitmap.height - 1));
        }
    }
    SDL_Texture* texture = page->texture.get();
    SDL_UpdateTexture(texture, &area, bordered.pixels.data(), width * sizeof(Bitmap::Pixel));
    _written.insert(texture);
    const Vec2 corner(area.x + kSharedBorder, area.y + kSharedBorder);
    const Vec2 size(bitmap.width, bitmap.height);
    // The level holds its place, and the place its page.
    return {Texture(std::make_shared<SharedPlace>(std::move(page), area), texture),
            {corner / kSharedPageSize, (corner + size) / kSharedPageSize}};
}

void TextureCache::releaseUnused() {
    _readByFrame.clear();
    std::size_t bytes = 0;
    for (const auto& [key, entry] : _entries) bytes += entry.bytes;
    const long oldestKept = ++_frame - (bytes > kBudgetBytes ? kKeptFramesOverBudget : kKeptFrames);
    const auto ready = [](const Entry& entry) {
        return entry.prepared.valid() && entry.prepared.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    for (auto& [key, entry] : _entries) {
        if (!entry.lettingGo && ready(entry)) {
            installPrepared(entry);
            entry.lastUsed = _frame;
            break;
        }
    }
    std::erase_if(_entries, [&](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        // A reading is never waited for here: a picture let go of while it is read goes once it is read.
        const bool goes = entry.prepared.valid()
                              ? entry.lettingGo && ready(entry)
                              : entry.lettingGo || entry.lastUsed < oldestKept || entry.sprite.use_count() == 1;
        if (goes) _unreturnedBytes += entry.bytes;
        return goes;
    });
    returnFreedPixels();
}

void TextureCache::releaseUnseen() {
    // What was read ahead for the scenes before (the level select's backdrop, for the home) goes with them: it is kept
    // through the change of scenes after the one it was read in (the home reads it once the loader's overlay has left).
    std::erase_if(_entries, [&](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        const bool forTheseScenes = entry.readAhead && entry.readAheadSince + 1 >= _scenesChanged;
        const bool goes = entry.lastUsed < _frame && !forTheseScenes && !entry.prepared.valid();
        if (goes) _unreturnedBytes += entry.bytes;
        return goes;
    });
    ++_scenesChanged;
}

void TextureCache::releaseDrawnOnlySince(long frame) {
    std::erase_if(_entries, [&](const auto& keyAndEntry) {
        const Entry& entry = keyAndEntry.second;
        const bool goes = entry.lastUsed >= frame && entry.lastUsed < _frame && !entry.prepared.valid();
        if (goes) _unreturnedBytes += entry.bytes;
        return goes;
    });
    returnFreedPixels();
}

void TextureCache::releaseAll() {
    std::erase_if(_entries, [](const auto& keyAndEntry) { return !keyAndEntry.second.prepared.valid(); });
}

}  // namespace tw
