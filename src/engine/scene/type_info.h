#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tw {

class Component;
class LayoutValue;

/// What a declaration (see declare.h) says of a component or of a struct inside one.
struct TypeInfo {
    struct Field {
        /// What the loader does when a layout leaves the field out.
        enum class Wiring { None, Handle, HandleList };

        const char* name;
        /// `owner` is a `Component*` for a component, else the struct's address.
        void (*read)(void* owner, const LayoutValue& value);
        Wiring wiring;
        bool required;
    };
    struct Operation {
        const char* name;
        void (*call)(Component& target, const std::any& argument);
        /// Both null for an operation without an argument.
        std::any (*readArgument)(const LayoutValue& value);
        const std::type_info* argumentType;
    };

    const char* name = nullptr;
    const std::type_info* type = nullptr;
    const std::type_info* baseType = nullptr;
    /// Whether a component is of this type; null for a struct.
    bool (*matcher)(const Component&) = nullptr;
    /// Null for a struct or an abstract component.
    std::unique_ptr<Component> (*make)() = nullptr;
    /// With those of the bases first.
    std::vector<Field> fields;
    std::vector<Operation> operations;

    const Field* findField(std::string_view fieldName) const;
    const Operation* findOperation(std::string_view operationName) const;
    /// Whether this is the named type or derives from it.
    bool isA(std::string_view typeName) const;

    static const TypeInfo* named(std::string_view name);
    static const TypeInfo* of(const std::type_info& type);
    /// For the declaration macros, which run before `main`.
    static bool add(TypeInfo info, void (*declare)(TypeInfo&));
};

const TypeInfo::Operation* findOperation(const Component& component, std::string_view name);

/// A type's name for messages, without namespace or pointer mark.
std::string readableName(const std::type_info& type);

}  // namespace tw
