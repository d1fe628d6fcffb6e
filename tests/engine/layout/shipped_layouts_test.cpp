#include "engine/layout/layout_value.h"
#include "engine/resources/resources.h"
#include "engine/rig/rig_data.h"
#include "engine/text/localization.h"
#include "support/engine_test.h"

namespace tw {
namespace {

using ShippedLayouts = EngineTest;

// Building checks every component, field, handle, operation, sprite, sound and text key that a layout names.
TEST_F(ShippedLayouts, EverySceneAndTemplateBuilds) {
    Layouts& layouts = service<Layouts>();
    for (const std::string& name : layouts.sceneNames()) {
        Scene scene(name);
        EXPECT_NO_THROW(layouts.buildScene(scene)) << name;
    }
    for (const std::string& path : layouts.templatePaths()) {
        const Scene inactive("holder");
        EXPECT_NO_THROW(layouts.instantiate(path, inactive.root())) << path;
    }
}

// Every rig file reads, and each sprite it names exists; a fault names the file and line.
TEST_F(ShippedLayouts, EveryRigLoads) {
    for (const std::string& file : listAssets("rigs", ".xml")) {
        const std::string path = file.substr(0, file.size() - 4);
        EXPECT_NO_THROW(RigData::load(path)) << path;
    }
}

// Loading the tables logs an error for a missing language or a repeated key.
TEST_F(ShippedLayouts, EveryTextHasTheSamePlaceholdersInEachLanguage) {
    for (const auto& [key, texts] : service<Localization>().terms()) {
        for (const char* placeholder : {"{0}", "{1}", "{2}", "{3}"}) {
            const auto holds = [&](const std::string& text) { return text.find(placeholder) != text.npos; };
            EXPECT_TRUE(std::ranges::all_of(texts, holds) || std::ranges::none_of(texts, holds)) << key;
        }
    }
}

}  // namespace
}  // namespace tw
