#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include <fmt/format.h>

#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite_data.h"
#include "engine/widgets/image.h"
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
