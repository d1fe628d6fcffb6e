#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace tw {

/// Builds a copy of a `<template>` as the last child of `parent`, or without one as a root of the active scene. It is
/// wired before anything in it wakes. Throws `LayoutError` when there is no such template.
Ref<Object> instantiate(std::string_view path, Ref<Object> parent = {});
bool templateExists(std::string_view path);

/// A field that names a template, checked when the layout loads.
struct Template {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    Ref<Object> instantiate(Ref<Object> parent = {}) const { return tw::instantiate(path, parent); }
};

}  // namespace tw
