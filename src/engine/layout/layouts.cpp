/*
 * Wraps a LayoutLibrary that the constructor fills from the asset files. Lookups by kind and name
 * go to the library, while building passes the node found there to LayoutBuilder. The free
 * functions reach the running game's Layouts through service<Layouts>(), and the command line's
 * overrides are tried out on a throwaway object or applied to a component.
 */
#include "engine/layout/layouts.h"

#include <fmt/format.h>

#include "engine/layout/layout_builder.h"
#include "engine/layout/layout_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type_info.h"
#include "platform/launch_options.h"
#include "platform/services.h"

namespace tw {

Layouts::Layouts() : Layouts(service<LaunchOptions>().assetRoot) {}

Layouts::Layouts(const std::filesystem::path& assetRoot) : _library(std::make_unique<LayoutLibrary>()) {
    for (const std::string& path : listAssets(assetRoot, "layouts", ".xml")) {
        add(path, readAsset(assetRoot, path).value_or(""));
    }
}

// Defined here because the header only declares LayoutLibrary, and unique_ptr needs the complete
// type to delete it.
Layouts::~Layouts() = default;

void Layouts::add(std::string file, std::string_view xml) {
    _library->add(std::move(file), xml);
}

bool Layouts::hasScene(std::string_view name) const {
    return _library->has("scene", name);
}

bool Layouts::hasTemplate(std::string_view path) const {
    return _library->has("template", path);
}

std::vector<std::string> Layouts::sceneNames() const {
    return _library->names("scene");
}

std::vector<std::string> Layouts::templatePaths() const {
    return _library->names("template");
}

void Layouts::buildScene(Scene& scene) {
    LayoutBuilder::buildScene(_library->scene(scene.name()), scene.root());
}

Ref<Object> Layouts::instantiate(std::string_view path, Object& parent) {
    return LayoutBuilder::buildTemplate(_library->templateRoot(path), parent);
}

Ref<Object> instantiate(std::string_view path, Ref<Object> parent) {
    // The active scene is consulted only when wasSet() is false, so a call with a parent doesn't
    // depend on it.
    return service<Layouts>().instantiate(path, parent.wasSet() ? *parent : scenes().active().root());
}

bool templateExists(std::string_view path) {
    return service<Layouts>().hasTemplate(path);
}

void checkOverrides() {
    for (const std::string& text : service<LaunchOptions>().overrides) {
        // Without a dot, find gives npos and the whole text counts as the type name.
        const std::string typeName = text.substr(0, text.find('.'));
        const TypeInfo* type = TypeInfo::named(typeName);
        if (!type || !type->make) throw LayoutError(fmt::format("--set {}: unknown component \"{}\"", text, typeName));
        // Adding a component applies the overrides; on a hidden object it never wakes.
        const Ref<Object> trial = Object::create("trial");
        trial->setActive(false);
        // Requested before add(), which throws on a bad override and would skip a later call.
        trial->destroy();
        trial->add(type->make());
    }
}

void applyOverrides(Component& component) {
    for (const std::string& text : service<LaunchOptions>().overrides) LayoutBuilder::applyOverride(text, component);
}

}  // namespace tw
