#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/layout/layout_node.h"

namespace tw {

/// Makes the objects and components of one worked-out layout, then sets their fields and binds their events. Names
/// are looked up among these objects only. Nothing wakes until the result is put under an active object.
class LayoutBuilder {
public:
    /// Fills a scene's inactive container with the children of `root`.
    static void buildScene(const LayoutNode& root, Object& container);
    /// Builds `root` as the last child of `parent` and wakes it. After a fault nothing is left of it.
    static Ref<Object> buildTemplate(const LayoutNode& root, Object& parent);
    /// Reads a command-line override ("Component.field=value") into the component if it is meant for that.
    static void applyOverride(const std::string& text, Component& component, LayoutBuilder* builder = nullptr);

    static bool isObjectAttribute(std::string_view name);
    /// A value that belongs to no object, so that it can name none.
    static LayoutValue plainValue(std::string text, std::string_view field, LayoutPlace place);

    // What `LayoutValue` asks of the layout that it is part of.

    Object* resolve(const LayoutValue& value, std::string_view path, LayoutValue::Wanted wanted);
    void bind(const LayoutValue& value, EventBase& event, const std::type_info& valueType);
    void readFields(const TypeInfo& type, void* target, const LayoutNode& node, Object* owner);

private:
    /// The objects are listed parents first, so that each one's descendants follow it up to `end`.
    struct Entry {
        Object* object;
        const LayoutNode* node;
        int parent;
        int end;
        int depth;
    };

    void create(const LayoutNode& node, Object& object, int parent);
    void wire();
    void wire(Component& component, const LayoutNode& node);
    const std::vector<int>& candidates(std::string_view path, LayoutValue::Wanted wanted);
    Object* resolveRelative(const LayoutValue& value, std::string_view path) const;
    void bindCall(const LayoutValue& value, std::string_view call, EventBase& event, const std::type_info& valueType);

    std::vector<Entry> _entries;
    std::unordered_map<const Object*, int> _indexOf;
    std::unordered_map<std::string_view, std::vector<int>> _byName;
    std::map<std::pair<std::string, const std::type_info*>, std::vector<int>> _candidates;
};

}  // namespace tw
