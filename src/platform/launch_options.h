#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw {

/// The folder of the running program.
std::filesystem::path programFolder();
/// The built assets: beside the build folder, or under the installation's data folder.
std::filesystem::path defaultAssetRoot();
/// Where saves go unless the player says otherwise: "tarnwick" in the user's XDG data folder; empty when the user has
/// no home folder.
std::filesystem::path defaultDataDir();

/// What the command line decides, as a service.
struct LaunchOptions {
    /// Empty until a program or a test chooses, so that no test can touch a player's save.
    std::filesystem::path dataDir;
    std::filesystem::path assetRoot = defaultAssetRoot();
    /// The folder of the local cloud stand-in; empty: "cloud" in the data folder. Two data folders may share one.
    std::filesystem::path cloudDir;
    /// Each reads "Component.field=value" and overrides what a layout sets.
    std::vector<std::string> overrides;
};

}  // namespace tw
