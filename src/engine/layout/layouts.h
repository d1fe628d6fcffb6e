#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace tw {

class LayoutLibrary;
class Scene;

/// The scenes, templates, fragments and styles of every file under "layouts/" (see docs/layouts.md). All functions
/// throw `LayoutError` for a fault in a layout.
class Layouts {
public:
    /// Reads them under the running game's asset root.
    Layouts();
    /// Reads them under `assetRoot`, touching nothing of the running game, so that they can be read on a thread of
    /// their own.
    explicit Layouts(const std::filesystem::path& assetRoot);
    ~Layouts();

    /// Adds the definitions in `xml`; `file` names it in messages.
    void add(std::string file, std::string_view xml);

    bool hasScene(std::string_view name) const;
    bool hasTemplate(std::string_view path) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templatePaths() const;

    /// Fills a scene that is not yet active from the layout of its name.
    void buildScene(Scene& scene);
    Ref<Object> instantiate(std::string_view path, Object& parent);

private:
    std::unique_ptr<LayoutLibrary> _library;
};

/// Throws `LayoutError` unless each override of the command line names a field and gives it a value that can be read.
void checkOverrides();
/// Sets the fields that the command line overrides on a component that was added in code.
void applyOverrides(Component& component);

}  // namespace tw
