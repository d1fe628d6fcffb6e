#include <benchmark/benchmark.h>

#include "engine/render/display.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace tw {
namespace {

/// A frame of 300 icons and 1000 outlined glyphs at 540 x 960. The goal is 6 ms on llvmpipe. The pixels are read back,
/// since nothing else waits until the driver has really drawn them.
void drawBusyFrame(benchmark::State& state) {
    constexpr int kSprites = 300;
    constexpr int kColumns = 15;
    constexpr int kPictures = 20;
    constexpr int kIconSize = 96;
    constexpr int kLines = 40;
    const Engine running;

    std::vector<Sprite> pictures;
    for (int i = 0; i < kPictures; ++i) {
        Bitmap bitmap(kIconSize, kIconSize);
        std::ranges::fill(bitmap.pixels, Bitmap::Pixel{static_cast<std::uint8_t>(i * 10), 120, 60, 200});
        pictures.push_back(Sprite::fromBitmap(bitmap));
    }
    for (int i = 0; i < kSprites; ++i) {
        const Ref<Object> icon = Object::create("icon");
        icon->anchoredPosition = Vec2(i % kColumns * 70 - 490, i / kColumns * 94 - 900);
        icon->add<Image>()->setSprite(pictures[i % kPictures]);
    }
    for (int i = 0; i < kLines; ++i) {
        const Ref<Text> line = Object::create("line")->add<Text>();
        line->object().anchoredPosition.y = i * 46 - 900;
        line->outline = 4.5f;
        line->drop = 3;
        line->setText("Twenty-five-glyphs:骑士酒馆42");
    }

    Display& display = service<Display>();
    display.capture();
    for ([[maybe_unused]] auto frame : state) {
        // Painted whole each time, as a frame where everything moves is.
        display.repaintWhole();
        benchmark::DoNotOptimize(display.capture());
    }
}
BENCHMARK(drawBusyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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
