#pragma once

#include <type_traits>

#include "engine/layout/layout_value.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

/// Makes a component known to layouts and messages. Write it once, in the component's source file, directly in
/// `namespace tw`. A second argument names the declared base class whose fields and operations it inherits.
///
///     TW_COMPONENT(ShopPanel) {
///         TW_FIELD(priceText);
///         TW_OPERATION(buyBtnTapped);
///     }
#define TW_COMPONENT(Type, ...) \
    TW_DECLARE_TYPE(Type, ::tw::declaring::component<Type __VA_OPT__(, ) __VA_ARGS__>(#Type))

/// The same for a plain struct that is a field, or an entry of a list field, written as a child element.
#define TW_STRUCT(Type) TW_DECLARE_TYPE(Type, ::tw::declaring::structure<Type>(#Type))

/// A member that a layout may set. A handle, or a list of handles, must be wired: when the layout does not name its
/// target, that is the object below which has the field's name (for a list, that object's children).
#define TW_FIELD(member) TW_DECLARE_FIELD(#member, member, true)
/// A handle, or a list of handles, that may stay empty.
#define TW_OPTIONAL(member) TW_DECLARE_FIELD(#member, member, false)
/// A member that layouts know by another name.
#define TW_FIELD_AS(name, member) TW_DECLARE_FIELD(#name, member, true)
/// A value that a layout sets through a function of one argument.
#define TW_SETTER(name, setter) info.fields.push_back(::tw::declaring::setterField<Self, &Self::setter>(#name))
/// A function of no or one argument that events and messages may call. One that returns a `Sequence` is run.
#define TW_OPERATION(method) info.operations.push_back(::tw::declaring::operation<Self, &Self::method>(#method))

#define TW_DECLARE_TYPE(Type, ...)                                             \
    template <>                                                                \
    struct Declared<Type> {                                                    \
        using Self = Type;                                                     \
        static void declare(TypeInfo& info);                                   \
        static inline const bool added = TypeInfo::add(__VA_ARGS__, &declare); \
    };                                                                         \
    void Declared<Type>::declare([[maybe_unused]] TypeInfo& info)

#define TW_DECLARE_FIELD(name, member, required)                                                                     \
    info.fields.push_back(                                                                                           \
        {name,                                                                                                       \
         [](void* owner, const LayoutValue& value) { readField(value, ::tw::declaring::self<Self>(owner).member); }, \
         ::tw::declaring::kWiring<decltype(Self::member)>, required})

namespace tw::declaring {

using Wiring = TypeInfo::Field::Wiring;

template <class T>
inline constexpr Wiring kWiring = Wiring::None;
template <class T>
inline constexpr Wiring kWiring<Ref<T>> = Wiring::Handle;
template <class T>
inline constexpr Wiring kWiring<std::vector<Ref<T>>> = Wiring::HandleList;
template <class T, std::size_t N>
inline constexpr Wiring kWiring<std::array<Ref<T>, N>> = Wiring::HandleList;

template <class T>
T& self(void* owner) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T&>(*static_cast<Component*>(owner));
    } else {
        return *static_cast<T*>(owner);
    }
}

template <class T>
TypeInfo structure(const char* name) {
    return {name, &typeid(T)};
}

template <class T, class Base = Component>
TypeInfo component(const char* name) {
    static_assert(std::is_base_of_v<Base, T>);
    TypeInfo info{name, &typeid(T), &typeid(Base), &Object::matches<T>};
    if constexpr (std::is_default_constructible_v<T>) {
        info.make = [] { return std::unique_ptr<Component>(new T); };
    }
    return info;
}

// The argument type of a member function, or void.
template <class Result, class Class>
void argumentOf(Result (Class::*)());
template <class Result, class Class>
void argumentOf(Result (Class::*)() const);
template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> argumentOf(Result (Class::*)(Argument));
template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> argumentOf(Result (Class::*)(Argument) const);

/// A view would not outlive the text that it was read from.
template <class T>
using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;

template <class T>
T read(const LayoutValue& value) {
    T result{};
    readField(value, result);
    return result;
}

template <class T, auto Method, class... Arguments>
void invoke(Component& target, const Arguments&... arguments) {
    T& receiver = static_cast<T&>(target);
    if constexpr (std::is_same_v<decltype((receiver.*Method)(arguments...)), Sequence>) {
        target.run((receiver.*Method)(arguments...));
    } else {
        (void)(receiver.*Method)(arguments...);
    }
}

template <class T, auto Setter>
TypeInfo::Field setterField(const char* name) {
    using Value = Stored<decltype(argumentOf(Setter))>;
    return {name, [](void* owner, const LayoutValue& value) { (self<T>(owner).*Setter)(read<Value>(value)); },
            Wiring::None, false};
}

template <class T, auto Method>
TypeInfo::Operation operation(const char* name) {
    using Argument = Stored<decltype(argumentOf(Method))>;
    if constexpr (std::is_void_v<Argument>) {
        return {name, [](Component& target, const std::any&) { invoke<T, Method>(target); }, nullptr, nullptr};
    } else {
        return {name,
                [](Component& target, const std::any& argument) {
                    declaring::invoke<T, Method>(target, std::any_cast<const Argument&>(argument));
                },
                [](const LayoutValue& value) { return std::any(read<Argument>(value)); }, &typeid(Argument)};
    }
}

}  // namespace tw::declaring
