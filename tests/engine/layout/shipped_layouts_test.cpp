#include <functional>

#include "engine/layout/layout_value.h"
#include "engine/resources/resources.h"
#include "engine/rig/rig_data.h"
#include "engine/text/localization.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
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

// A ribbon's band holds one line. A title on it, from the layout in each language or set at run time, keeps to one
// line and shrinks to the band's width: a second line would spill over the band onto the panel.
TEST_F(ShippedLayouts, EveryRibbonTitleKeepsToOneLineInEachLanguage) {
    static constexpr char kLongTitle[] = "The Legacy of the Old Kings of the Shadow Keep";
    static constexpr char kLongChineseTitle[] = "暗影之堡古老王者留下的传世遗物与宝藏";
    const auto onRibbon = [](const Object& object) {
        const Ref<Object> parent = object.parent();
        const Ref<Image> art = parent ? parent->get<Image>() : Ref<Image>();
        return art && art->sprite().path().find("Kit/ribbon") != std::string::npos;
    };
    std::vector<Ref<Text>> titles;
    std::function<void(const Object&)> collect = [&](const Object& object) {
        if (const Ref<Text> text = object.get<Text>(); text && onRibbon(object)) titles.push_back(text);
        for (const Ref<Object>& child : object.children()) collect(*child);
    };
    const auto check = [&](const std::string& where) {
        for (const Ref<Text>& title : titles) {
            SCOPED_TRACE(where + ": " + title->object().path());
            EXPECT_FALSE(title->wrap);
            EXPECT_TRUE(title->shrink);
            // A title that the game sets at run time is tried with a long one of each script.
            const bool runTime = title->text().empty();
            for (const char* language : {"English", "Chinese (Simplified)", "Chinese (Traditional)"}) {
                service<Localization>().setLanguage(language);
                if (runTime) title->setText(language == std::string("English") ? kLongTitle : kLongChineseTitle);
                const TextLayout& set = title->layout();
                EXPECT_EQ(set.lineCount, 1) << language << ": " << title->text();
                EXPECT_LE(set.size.x, title->object().size().x + 1) << language << ": " << title->text();
            }
            service<Localization>().setLanguage("English");
            if (runTime) title->setText("");
        }
        titles.clear();
    };
    Layouts& layouts = service<Layouts>();
    for (const std::string& name : layouts.sceneNames()) {
        Scene scene(name);
        layouts.buildScene(scene);
        collect(scene.root());
        check(name);
    }
    for (const std::string& path : layouts.templatePaths()) {
        const Scene holder("holder");
        const Ref<Object> made = layouts.instantiate(path, holder.root());
        if (made) collect(*made);
        check(path);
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
