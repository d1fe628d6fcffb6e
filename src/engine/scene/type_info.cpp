/*
 * Collects type declarations and answers lookups by type or name. `add` appends to a plain list,
 * and the first lookup turns that list into a registry in which each type also carries the entries
 * of its declared bases. From then on the registry is fixed, so every declaration has to come
 * before any lookup.
 */
#include "engine/scene/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/component.h"
#include "engine/strings.h"

namespace tw {
namespace {

// A function's static exists from its first use, so declarations made during static initialisation
// can arrive in any order. A deque keeps references to its elements valid as it grows.
std::deque<TypeInfo>& declaredTypes() {
    static std::deque<TypeInfo> types;
    return types;
}

/// The declarations with their bases' entries folded in. Made on first lookup, when all have been added.
struct Registry {
    Registry() {
        std::unordered_map<std::type_index, const TypeInfo*> own;
        for (const TypeInfo& info : declaredTypes()) own[*info.type] = &info;
        for (const TypeInfo& info : declaredTypes()) {
            TypeInfo& whole = byType[*info.type] = info;
            byName[info.name] = &whole;
            // Walks the unfolded declarations, so no base's entries are added twice, and stops at
            // the first undeclared base. Each base goes in front: for C from B from A, the fields
            // grow from c to b, c to a, b, c. The most derived entry therefore stays last, where
            // `findEntry` looks first.
            for (const TypeInfo* base = &info; base->baseType && own.contains(*base->baseType);) {
                base = own[*base->baseType];
                whole.fields.insert(whole.fields.begin(), base->fields.begin(), base->fields.end());
                whole.operations.insert(whole.operations.begin(), base->operations.begin(), base->operations.end());
            }
        }
    }

    std::unordered_map<std::type_index, TypeInfo> byType;
    std::unordered_map<std::string_view, const TypeInfo*> byName;
};

const Registry& registry() {
    static const Registry instance;
    return instance;
}

/// The last of that name, so that a derived type's entry hides its base's.
template <class Entry>
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view name) {
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](auto& entry) { return name == entry.name; });
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

const TypeInfo::Field* TypeInfo::findField(std::string_view fieldName) const {
    return findEntry(fields, fieldName);
}

const TypeInfo::Operation* TypeInfo::findOperation(std::string_view operationName) const {
    return findEntry(operations, operationName);
}

// True for the type itself too. The climb ends at a base that was not declared.
bool TypeInfo::isA(std::string_view typeName) const {
    const TypeInfo* base = baseType ? of(*baseType) : nullptr;
    return typeName == name || (base && base->isA(typeName));
}

const TypeInfo* TypeInfo::named(std::string_view name) {
    const auto found = registry().byName.find(name);
    return found == registry().byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeInfo::of(const std::type_info& type) {
    const auto found = registry().byType.find(type);
    return found == registry().byType.end() ? nullptr : &found->second;
}

// `declare` fills the entry in place in the list. The registry copies that list once, so a type
// added later is never found.
bool TypeInfo::add(TypeInfo info, void (*declare)(TypeInfo&)) {
    declare(declaredTypes().emplace_back(std::move(info)));
    return true;
}

const TypeInfo::Operation* findOperation(const Component& component, std::string_view name) {
    // Looks up the component's dynamic type. An undeclared type yields null even if its base has
    // the operation.
    const TypeInfo* info = TypeInfo::of(typeid(component));
    return info ? info->findOperation(name) : nullptr;
}

std::string readableName(const std::type_info& type) {
    // The demangled text is allocated with malloc, hence `std::free`. It is null on failure, and
    // then the raw name serves. A pointer to `tw::Object` reads as "Object".
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return replaceAll(replaceAll(name ? name.get() : type.name(), "tw::", ""), "*", "");
}

}  // namespace tw
