#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/layout/layouts.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "platform/log.h"

namespace tw {

/// A running engine with no scene. Any error that the engine logs fails the test, unless the test takes it.
class EngineTest : public testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    ~EngineTest() override {
        for (const std::string& error : takeErrors()) ADD_FAILURE() << "engine error: " << error;
    }

    void step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) _engine.step(kFrameSeconds);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

    /// Lays a scene of the given objects over whatever is loaded, and answers the container of its roots.
    Object& loadScene(const std::string& objects) {
        const std::string name = "fixture" + std::to_string(++_fixtures);
        service<Layouts>().add(name + ".xml", "<scene name='" + name + "'>" + objects + "</scene>");
        return scenes().loadNow(name, LoadMode::Additive)->root();
    }

    static std::vector<std::string> takeErrors() { return service<Log>().takeErrors(); }

private:
    Engine _engine;
    int _fixtures = 0;
};

}  // namespace tw
