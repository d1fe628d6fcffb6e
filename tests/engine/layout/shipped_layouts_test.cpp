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

// Every rig file reads, each sprite it names exists (a fault names the file and line), and every figure has the
// animations and slots that the battle and the dressing of figures call by name.
TEST_F(ShippedLayouts, EveryRigLoadsWithTheNamesFiguresShare) {
    for (const std::string& file : listAssets("rigs", ".xml")) {
        const std::string path = file.substr(0, file.size() - 4);
        std::shared_ptr<const RigData> rig;
        EXPECT_NO_THROW(rig = RigData::load(path)) << path;
        if (!rig || path.starts_with("rigs/dev/")) continue;
        std::vector<std::string> wanted{"idle", "hurt", "die", "injured", "destory"};
        if (path.starts_with("rigs/monster/")) {
            wanted.insert(wanted.end(), {"attack", "born"});
        } else {
            wanted.push_back("attack01");
        }
        for (const std::string& name : wanted) EXPECT_TRUE(rig->animation(name)) << path << " lacks " << name;
        EXPECT_TRUE(rig->animation("idle") && rig->animation("idle")->loop) << path << ": idle must loop";
        for (const char* slot : {"head", "body"}) EXPECT_GE(rig->slotIndex(slot), 0) << path << " lacks " << slot;
        EXPECT_GE(rig->boneIndex("head"), 0) << path << " lacks the bone head";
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
