#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstring>

#include "engine/render/display.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

/// 300 icons of 20 pictures and 40 lines of 25 outlined glyphs, at 540 x 960.
class BusyScene {
public:
    BusyScene() {
        constexpr int kSprites = 300;
        constexpr int kColumns = 15;
        constexpr int kPictures = 20;
        constexpr int kIconSize = 96;
        constexpr int kLines = 40;
        for (int i = 0; i < kPictures; ++i) {
            Bitmap bitmap(kIconSize, kIconSize);
            std::ranges::fill(bitmap.pixels, Bitmap::Pixel{static_cast<std::uint8_t>(i * 10), 120, 60, 200});
            _pictures.push_back(Sprite::fromBitmap(bitmap));
        }
        for (int i = 0; i < kSprites; ++i) {
            const Ref<Object> icon = Object::create("icon");
            icon->anchoredPosition = Vec2(i % kColumns * 70 - 490, i / kColumns * 94 - 900);
            icon->add<Image>()->setSprite(_pictures[i % kPictures]);
        }
        for (int i = 0; i < kLines; ++i) {
            const Ref<Text> line = Object::create("line")->add<Text>();
            line->object().anchoredPosition.y = i * 46 - 900;
            line->outline = 4.5f;
            line->drop = 3;
            line->setText("Twenty-five-glyphs:骑士酒馆42");
        }
    }

private:
    std::vector<Sprite> _pictures;
};

/// The busy scene above, painted whole. The goal is 6 ms on llvmpipe. The pixels are read back, since nothing else
/// waits until the driver has really drawn them.
void drawBusyFrame(benchmark::State& state) {
    const Engine running;
    const BusyScene scene;
    Display& display = service<Display>();
    display.capture();
    for ([[maybe_unused]] auto frame : state) {
        // Painted whole each time, as a frame where everything moves is.
        display.repaintWhole();
        benchmark::DoNotOptimize(display.capture());
    }
}
BENCHMARK(drawBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The busy frame through the painter, then the very batches that the painter gave SDL (the same textures, clips,
/// vertices and indices) handed to SDL's renderer by themselves, in turn each iteration, so that both meet the same
/// load. Both are read back by the painter's own read (`SdlPainter::readBack`), which costs a fraction of SDL's
/// `SDL_RenderReadPixels` on the software renderer: read otherwise, the figure would weigh the reads, not the drawing.
/// `painter_ms` and `sdl_ms` are each one's time a frame, `ratio` the first over the second; `_cpu_ms` the same on this
/// thread alone. The goal is a ratio of at most 1.1.
void drawBusyFrameAgainstSdl(benchmark::State& state) {
    const Engine running;
    const BusyScene scene;
    Display& display = service<Display>();
    display.capture();
    display.repaintWhole();
    display.capture();
    struct Batch {
        SDL_Texture* texture;
        SDL_Rect clip;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    for (const SdlPainter::SdlBatch& batch : display.painter()->lastFrame()) {
        batches.push_back({batch.texture,
                           batch.clip,
                           {batch.vertices.begin(), batch.vertices.end()},
                           {batch.indices.begin(), batch.indices.end()}});
    }
    SDL_Renderer* renderer = display.painter()->renderer();
    // Both read into memory kept from one frame to the next.
    Bitmap read;
    Bitmap sdlRead;

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> painter{};
    std::chrono::duration<double, std::milli> sdl{};
    double painterCpu = 0;
    double sdlCpu = 0;
    for ([[maybe_unused]] auto frame : state) {
        const Clock::time_point start = Clock::now();
        const double startCpu = threadSeconds();
        display.repaintWhole();
        display.capture(read);
        benchmark::DoNotOptimize(read.pixels.data());
        const Clock::time_point middle = Clock::now();
        const double middleCpu = threadSeconds();
        SDL_SetRenderDrawColor(renderer, 0x1e, 0x14, 0x30, 0xff);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        for (const Batch& batch : batches) {
            SDL_RenderSetClipRect(renderer, &batch.clip);
            SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                               batch.indices.data(), static_cast<int>(batch.indices.size()));
        }
        display.painter()->readBack(sdlRead);
        benchmark::DoNotOptimize(sdlRead.pixels.data());
        // Else the two would not be drawing the same.
        if (sdlRead.pixels.size() != read.pixels.size() ||
            std::memcmp(sdlRead.pixels.data(), read.pixels.data(), read.pixels.size() * sizeof(Bitmap::Pixel)) != 0) {
            state.SkipWithError("SDL alone drew another picture from the painter's batches");
            break;
        }
        painter += middle - start;
        sdl += Clock::now() - middle;
        painterCpu += middleCpu - startCpu;
        sdlCpu += threadSeconds() - middleCpu;
    }
    const auto perFrame = [&](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["painter_ms"] = perFrame(painter.count());
    state.counters["sdl_ms"] = perFrame(sdl.count());
    state.counters["ratio"] = painter / sdl;
    state.counters["painter_cpu_ms"] = perFrame(painterCpu * 1e3);
    state.counters["sdl_cpu_ms"] = perFrame(sdlCpu * 1e3);
    state.counters["batches"] = static_cast<double>(batches.size());
}
BENCHMARK(drawBusyFrameAgainstSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What the figure above spends on clearing and reading back; a frame in play reads nothing back.
void drawEmptyFrame(benchmark::State& state) {
    const Engine running;
    Display& display = service<Display>();
    display.capture();
    for ([[maybe_unused]] auto frame : state) {
        display.repaintWhole();
        benchmark::DoNotOptimize(display.capture());
    }
}
BENCHMARK(drawEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
