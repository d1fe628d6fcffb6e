#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/image.h"
#include "platform/memory.h"
#include "support/engine_test.h"

/// How many more threads may start; none refused while below 0.
static std::atomic<int> threadsLeft = -1;

// In place of the system's: a thread refused here fails to start as it does under a process limit.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    for (int left = threadsLeft; left >= 0;) {
        if (left == 0) return EAGAIN;
        if (threadsLeft.compare_exchange_weak(left, left - 1)) break;
    }
    return create(thread, attributes, run, argument);
}

namespace tw {
namespace {

/// Pictures "read from files": plain colours, each read counted.
class PictureReadingTest : public EngineTest {
protected:
    PictureReadingTest() {
        const Bitmap::Pixel colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
        for (int i = 0; i < 4; ++i) {
            Bitmap picture(200, 200);
            std::ranges::fill(picture.pixels, colours[i]);
            auto data = std::make_shared<SpriteData>(SpriteData{.path = "Sprites/Read/" + std::to_string(i),
                                                                .size = {200, 200},
                                                                .read =
                                                                    [this, picture] {
                                                                        ++reads;
                                                                        return picture;
                                                                    },
                                                                .fromFile = true});
            service<SpriteLibrary>().add(Sprite(std::move(data)));
        }
    }

    static Color at(const Bitmap& screen, Vec2 point) {
        const Vec2 pixel = canvasToWindow(point, Vec2(screen.width, screen.height));
        return screen.colorAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    std::atomic<int> reads = 0;
};

TEST_F(PictureReadingTest, AFrameShowsThePicturesItIsTheFirstToNeedEachReadOnce) {
    loadScene(R"(
        <object pos='-300 0'><Image sprite='Read/0'/></object>
        <object pos='300 0'><Image sprite='Read/1'/></object>
        <object pos='0 400'><Image sprite='Read/2'/></object>
        <object pos='0 -400'><Image sprite='Read/3'/><object><Image sprite='Read/3'/></object></object>)");
    const Bitmap first = service<Display>().capture();
    EXPECT_EQ(reads, 4);
    const struct {
        Vec2 place;
        Color colour;
    } expected[] = {{{-300, 0}, {1, 0, 0}}, {{300, 0}, {0, 1, 0}}, {{0, 400}, {0, 0, 1}}, {{0, -400}, {1, 1, 0}}};
    for (const auto& each : expected) {
        const Color seen = at(first, each.place);
        EXPECT_NEAR(seen.r, each.colour.r, 0.02f) << each.place.x << " " << each.place.y;
        EXPECT_NEAR(seen.g, each.colour.g, 0.02f) << each.place.x << " " << each.place.y;
        EXPECT_NEAR(seen.b, each.colour.b, 0.02f) << each.place.x << " " << each.place.y;
    }
    // Drawn again from the textures made, the frame is the same, and nothing is read twice.
    const Bitmap again = service<Display>().capture();
    ASSERT_EQ(again.pixels.size(), first.pixels.size());
    EXPECT_EQ(std::memcmp(again.pixels.data(), first.pixels.data(), first.pixels.size() * sizeof(Bitmap::Pixel)), 0);
    EXPECT_EQ(reads, 4);
}

// More pictures than there are threads to read them: each is read once, and each texture is made from its own. Small
// pictures share textures; the places of those let go are taken by new ones, beside those kept.
TEST_F(PictureReadingTest, ManyNewPicturesAreEachMadeFromTheirOwnAndKeepTheirPlaces) {
    constexpr int kPictures = 36;
    for (int i = 0; i < kPictures; ++i) {
        Bitmap picture(40 + i % 3 * 20, 40);
        std::ranges::fill(picture.pixels, Bitmap::Pixel{static_cast<std::uint8_t>(i * 7), 0, 0, 255});
        service<SpriteLibrary>().add(
            Sprite(std::make_shared<SpriteData>(SpriteData{.path = "Sprites/Many/" + std::to_string(i),
                                                           .size = {40, 40},
                                                           .read =
                                                               [this, picture] {
                                                                   ++reads;
                                                                   return picture;
                                                               },
                                                           .fromFile = true})));
    }
    const auto place = [](int slot) { return Vec2(-450.0f + slot % 6 * 180, -600.0f + slot / 6 * 300); };
    const auto show = [&](int first, const std::string& name) {
        std::string objects;
        for (int i = first; i < first + 24; ++i) {
            objects += fmt::format("<object pos='{} {}'><Image sprite='Many/{}'/></object>", place(i - first).x,
                                   place(i - first).y, i);
        }
        service<Layouts>().add(name + ".xml", "<scene name='" + name + "'>" + objects + "</scene>");
        scenes().loadNow(name, LoadMode::Single);
        step();
        service<Display>().capture();
        const Bitmap shown = service<Display>().capture();
        for (int i = first; i < first + 24; ++i) EXPECT_NEAR(at(shown, place(i - first)).r, i * 7 / 255.0f, 0.01f) << i;
    };
    show(0, "first");
    EXPECT_EQ(reads, 24);
    show(12, "second");
    EXPECT_EQ(reads, 36);
}

TEST_F(PictureReadingTest, APreparedPictureIsReadOnceAndShownAsIfReadByTheFrame) {
    service<Display>().prepare(Sprite::load("Sprites/Read/0"));
    loadScene("<object/>");
    service<Display>().capture();
    loadScene(R"(
        <object pos='-300 0'><Image sprite='Read/0'/></object>
        <object pos='300 0'><Image sprite='Read/1'/></object>)");
    const Bitmap shown = service<Display>().capture();
    EXPECT_EQ(reads, 2);
    for (const Vec2 place : {Vec2(-300, 0), Vec2(300, 0)}) {
        const Color seen = at(shown, place);
        EXPECT_NEAR(seen.r, place.x < 0 ? 1 : 0, 0.02f);
        EXPECT_NEAR(seen.g, place.x < 0 ? 0 : 1, 0.02f);
        EXPECT_NEAR(seen.b, 0, 0.02f);
    }
}

// A large picture built with a copy at half its size is read from that copy when shown at half size, over the same
// area.
TEST_F(PictureReadingTest, APictureShownAtHalfItsSizeIsReadFromItsHalvedCopy) {
    int fullReads = 0;
    int halfReads = 0;
    auto data =
        std::make_shared<SpriteData>(SpriteData{.path = "Sprites/Read/large",
                                                .size = {400, 400},
                                                .read =
                                                    [&] {
                                                        ++fullReads;
                                                        Bitmap full(400, 400);
                                                        std::ranges::fill(full.pixels, Bitmap::Pixel{255, 0, 0, 255});
                                                        return full;
                                                    },
                                                .fromFile = true,
                                                .readHalved =
                                                    [&] {
                                                        ++halfReads;
                                                        Bitmap half(200, 200);
                                                        std::ranges::fill(half.pixels, Bitmap::Pixel{0, 0, 255, 255});
                                                        return half;
                                                    },
                                                .readWidth = 400});
    service<SpriteLibrary>().add(Sprite(std::move(data)));
    loadScene("<object><Image sprite='Read/large'/></object>");
    const Bitmap shown = service<Display>().capture();
    EXPECT_EQ(fullReads, 0);
    EXPECT_EQ(halfReads, 1);
    // Inside its edges, and just outside them.
    EXPECT_NEAR(at(shown, {190, 190}).b, 1, 0.02f);
    EXPECT_NEAR(at(shown, {-190, -190}).b, 1, 0.02f);
    EXPECT_NEAR(at(shown, {210, 0}).b, at(shown, {500, 0}).b, 0.02f);
}

// A large picture first drawn at its own size has no textures for smaller sizes until it is drawn smaller; they are
// then read again.
TEST_F(PictureReadingTest, ALargePictureDrawnSmallerLaterIsReadAgainForIt) {
    Bitmap picture(600, 600);
    std::ranges::fill(picture.pixels, Bitmap::Pixel{0, 0, 255, 255});
    service<SpriteLibrary>().add(Sprite(std::make_shared<SpriteData>(SpriteData{.path = "Sprites/Read/large",
                                                                                .size = {600, 600},
                                                                                .read =
                                                                                    [this, picture] {
                                                                                        ++reads;
                                                                                        return picture;
                                                                                    },
                                                                                .fromFile = true})));
    Object& root = loadScene("<object><Image sprite='Read/large'/></object>");
    service<Display>().capture();
    EXPECT_EQ(reads, 1);
    Ref<Object> image = root.child(0);
    for (const float scale : {0.5f, 0.25f, 1.0f}) {
        image->setScale(scale);
        const Bitmap shown = service<Display>().capture();
        EXPECT_NEAR(at(shown, {0, 0}).b, 1, 0.02f) << scale;
        EXPECT_NEAR(at(shown, {200 * scale, 200 * scale}).b, 1, 0.02f) << scale;
    }
    EXPECT_EQ(reads, 2);
}

// A picture read ahead for the size that it will be shown at is not read again by the frame that shows it so: one never
// shown, and one shown before at another size, whose levels for the new size are read ahead; one that has them already
// is not read at all.
TEST_F(PictureReadingTest, APictureReadAheadForItsSizeIsNotReadByTheFrameThatShowsItSo) {
    struct Case {
        const char* sprite;
        float shownBefore;  ///< 0: never shown
        float readAheadFor;
        bool steady;
        int reads;
    };
    // Large enough that a half of it shown at its size has a texture of its own, left out until it is shown smaller.
    Bitmap large(600, 600);
    std::ranges::fill(large.pixels, Bitmap::Pixel{0, 0, 255, 255});
    service<SpriteLibrary>().add(Sprite(std::make_shared<SpriteData>(SpriteData{.path = "Sprites/Read/large",
                                                                                .size = {600, 600},
                                                                                .read =
                                                                                    [this, large] {
                                                                                        ++reads;
                                                                                        return large;
                                                                                    },
                                                                                .fromFile = true})));
    const Case cases[] = {{"Read/0", 0, 2, true, 1},
                          {"Read/1", 1, 2, true, 2},
                          {"Read/large", 1, 0.5f, false, 2},
                          {"Read/3", 1, 1, true, 1}};
    Display& display = service<Display>();
    for (const Case& c : cases) {
        const std::string label = c.sprite;
        reads = 0;
        // Out of sight, a picture is not even read.
        Object& root = loadScene(
            fmt::format("<object pos='{} 0'><Image sprite='{}'/></object>", c.shownBefore > 0 ? 0 : 5000, c.sprite));
        const Ref<Object> image = root.child(0);
        if (c.shownBefore > 0) image->setScale(c.shownBefore);
        display.capture();
        EXPECT_EQ(reads, c.shownBefore > 0 ? 1 : 0) << label;
        display.prepare(Sprite::load(std::string("Sprites/") + c.sprite), c.readAheadFor, c.steady);
        display.capture();
        image->setLocalPosition({0, 0});
        image->setScale(c.readAheadFor);
        const Bitmap shown = display.capture();
        EXPECT_EQ(display.painter()->picturesReadByFrame(), std::vector<std::string>{}) << label;
        EXPECT_EQ(reads, c.reads) << label;
        EXPECT_GT(at(shown, {0, 0}).a, 0.9f) << label;
        image->destroy();
        step();
    }
}

TEST_F(PictureReadingTest, NewScenesLetGoOfThePicturesOfTheScenesBeforeButNotOfThoseReadAheadForThem) {
    const auto show = [this](const std::string& name, const std::string& objects) {
        service<Layouts>().add(name + ".xml", "<scene name='" + name + "'>" + objects + "</scene>");
        scenes().loadNow(name, LoadMode::Single);
        step();
        service<Display>().capture();
    };
    show("first", "<object><Image sprite='Read/0'/></object>");
    service<Display>().prepare(Sprite::load("Sprites/Read/2"));
    service<Display>().capture();
    // An overlay that leaves the scene beneath drawn keeps its pictures.
    loadScene("<object pos='0 600'><Image sprite='Read/3'/></object>");
    service<Display>().capture();
    EXPECT_EQ(reads, 3);
    show("second", "<object><Image sprite='Read/1'/></object><object pos='0 600'><Image sprite='Read/2'/></object>");
    EXPECT_EQ(reads, 4);
    show("third", "<object><Image sprite='Read/0'/></object><object pos='0 600'><Image sprite='Read/3'/></object>");
    EXPECT_EQ(reads, 6);
    // What was read ahead for the scenes before goes with them.
    show("fourth", "<object><Image sprite='Read/2'/></object>");
    EXPECT_EQ(reads, 7);
}

// A picture read ahead for a screen that is no longer the next is let go of once it is read, and read again when it is
// shown after all; unless it is drawn, or prepared again, before it goes.
TEST_F(PictureReadingTest, APictureReadAheadIsLetGoOfUnlessDrawnOrPreparedAgainFirst) {
    const struct {
        const char* what;
        bool preparedAgain;
        bool drawnMeanwhile;
        int reads;
    } cases[] = {
        {"let go of", false, false, 2}, {"prepared again", true, false, 1}, {"drawn before it went", false, true, 1}};
    Display& display = service<Display>();
    // The reading is off the game's thread; the frames meanwhile put it in place or let it go.
    const auto frames = [&] {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            display.capture();
        }
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const int before = reads;
        const Sprite picture = Sprite::load("Sprites/Read/" + std::to_string(i));
        Object& root = loadScene(fmt::format("<object active='false'><Image sprite='Read/{}'/></object>", i));
        display.capture();
        display.prepare(picture);
        frames();
        ASSERT_EQ(reads - before, 1);
        display.letGo(picture);
        if (c.preparedAgain) display.prepare(picture);
        if (c.drawnMeanwhile) root.child(0)->setActive(true);
        frames();
        root.child(0)->setActive(true);
        const Bitmap shown = display.capture();
        EXPECT_EQ(reads - before, c.reads);
        const Color seen = at(shown, {0, 0});
        EXPECT_NEAR((std::array{seen.r, seen.g, seen.b}[i]), 1, 0.02f);
    }
}

// What a panel that has closed alone showed goes once the screen beneath is drawn without it; what was drawn only
// before the panel opened (a part of the map scrolled away) stays, and so does what is drawn still.
TEST_F(PictureReadingTest, PicturesDrawnOnlySinceAMarkAndNotNowGo) {
    Object& root = loadScene(R"(
        <object pos='-300 0'><Image sprite='Read/0'/></object>
        <object pos='300 0' active='false'><Image sprite='Read/1'/></object>
        <object pos='0 400'><Image sprite='Read/2'/></object>)");
    Display& display = service<Display>();
    display.capture();
    root.child(0)->setActive(false);
    display.capture();
    const long mark = display.frameMark();
    root.child(1)->setActive(true);
    display.capture();
    root.child(1)->setActive(false);
    display.releaseDrawnOnlySince(mark);
    display.capture();
    EXPECT_EQ(reads, 3);
    for (int i = 0; i < 3; ++i) root.child(i)->setActive(true);
    display.capture();
    EXPECT_EQ(reads, 4) << "only the one drawn since the mark and not then is read again";
}

long residentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The allocator keeps for itself what is freed inside its heap, and new pictures leave megabytes of it behind them as
// they are decoded (a panel's, a battle's): once a megabyte and more of them are textures, it goes back to the system.
TEST_F(PictureReadingTest, WhatTheHeapHoldsFreedGoesBackOnceNewPicturesAreMade) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is not the system allocator's";
#endif
    Bitmap picture(1200, 1200);
    std::ranges::fill(picture.pixels, Bitmap::Pixel{0, 0, 255, 255});
    service<SpriteLibrary>().add(Sprite(std::make_shared<SpriteData>(SpriteData{
        .path = "Sprites/Read/large", .size = {1200, 1200}, .read = [picture] { return picture; }, .fromFile = true})));
    Object& root = loadScene("<object active='false'><Image sprite='Read/large'/></object>");
    service<Display>().capture();
    // Small blocks, 24 MB in all, freed but for one after them: the heap keeps their pages.
    constexpr std::size_t kBlock = 4096;
    constexpr long kFreed = 24 << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (long made = 0; made < kFreed; made += kBlock) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), 1, kBlock);
    }
    const auto after = std::make_unique<char[]>(kBlock);
    const long held = residentBytes();
    blocks.clear();
    const long freed = residentBytes();
    ASSERT_GT(freed, held - kFreed / 4) << "kept by the heap as it is freed";
    root.child(0)->setActive(true);
    service<Display>().capture();
    const long shown = residentBytes();
    // What is left to hand back now.
    returnFreedMemory();
    EXPECT_LT(shown - residentBytes(), kFreed / 4);
}

// Threads that cannot start leave the reading to those that did and to the game's thread: every picture is shown, and
// the frame ends.
TEST_F(PictureReadingTest, PicturesAreShownWhenTheirReadersCannotStart) {
    // A frame that waited for a reader for ever would hold the suite: the watch ends it instead.
    std::promise<void> finish;
    std::thread watch([finished = finish.get_future()] {
        if (finished.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return;
        std::fputs("a frame waited for ever for pictures to be read\n", stderr);
        std::_Exit(1);
    });
    // The graphics driver starts its own threads at the first frame, and waits for ever for those that do not start.
    loadScene("<object pos='0 500'><Image sprite='Read/1'/></object>");
    service<Display>().capture();
    constexpr int kPictures = 24;
    const auto place = [](int slot) { return Vec2(-450.0f + slot % 6 * 180, -600.0f + slot / 6 * 300); };
    for (const int threadsThatStart : {0, 1, 2, 4}) {
        std::string objects;
        for (int i = 0; i < kPictures; ++i) {
            const std::string name = fmt::format("Few{}/{}", threadsThatStart, i);
            Bitmap picture(40, 40);
            std::ranges::fill(picture.pixels, Bitmap::Pixel{static_cast<std::uint8_t>(i * 10), 0, 0, 255});
            service<SpriteLibrary>().add(
                Sprite(std::make_shared<SpriteData>(SpriteData{.path = "Sprites/" + name,
                                                               .size = {40, 40},
                                                               .read = [picture] { return picture; },
                                                               .fromFile = true})));
            objects += fmt::format("<object pos='{} {}'><Image sprite='{}'/></object>", place(i).x, place(i).y, name);
        }
        threadsLeft = threadsThatStart;
        // One prepared ahead is read on a thread of its own, or with the others when there is none.
        service<Display>().prepare(Sprite::load("Sprites/Few" + std::to_string(threadsThatStart) + "/0"));
        Bitmap shown;
        EXPECT_NO_THROW({
            loadScene("<object/>");
            service<Display>().capture();
            loadScene(objects);
            shown = service<Display>().capture();
        }) << threadsThatStart;
        threadsLeft = -1;
        if (shown.pixels.empty()) continue;
        for (int i = 0; i < kPictures; ++i)
            EXPECT_NEAR(at(shown, place(i)).r, i * 10 / 255.0f, 0.01f) << threadsThatStart << " threads, picture " << i;
    }
    finish.set_value();
    watch.join();
}

}  // namespace
}  // namespace tw
