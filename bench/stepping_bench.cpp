#include <benchmark/benchmark.h>

#include "engine/rig/armature.h"
#include "engine/scene/engine.h"
#include "engine/widgets/image.h"

namespace tw {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

/// Counts frames, so that the per-frame step cannot be skipped.
class Ticker : public Component {
public:
    long ticks = 0;

private:
    void update() override { ++ticks; }
};

/// A frame of play, without drawing, beside a number of hidden panels that each hold a ticking component, an image
/// and an animated figure. The time per frame should not grow with the number.
void stepBesideHiddenObjects(benchmark::State& state) {
    const Engine running;
    const Ref<Object> shown = Object::create("shown");
    shown->add<Ticker>();
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<Object> panel = Object::create("panel");
        panel->add<Ticker>();
        panel->add<Image>();
        Object::create("Armature", panel)->add<Armature>()->setRig("rigs/dev/dummy");
        panel->setActive(false);
    }
    engine().step(kFrameSeconds);
    for ([[maybe_unused]] auto frame : state) engine().step(kFrameSeconds);
}
BENCHMARK(stepBesideHiddenObjects)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// What shown figures cost to animate, for comparison.
void stepShownFigures(benchmark::State& state) {
    const Engine running;
    for (int i = 0; i < state.range(0); ++i) Object::create("Armature")->add<Armature>()->setRig("rigs/dev/dummy");
    engine().step(kFrameSeconds);
    for ([[maybe_unused]] auto frame : state) engine().step(kFrameSeconds);
}
BENCHMARK(stepShownFigures)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tw
