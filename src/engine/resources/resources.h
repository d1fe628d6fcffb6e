#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// Where a built asset lies: "Data/enemy.csv" under the asset root.
std::filesystem::path assetPath(std::string_view path);
/// The bytes of a built asset, or nothing when there is no such file. A file that the limit on open files refuses is
/// asked for again for a moment, then the refusal is thrown (`std::system_error`).
std::optional<std::string> readAsset(std::string_view path);
/// The paths of all assets in a folder and its sub-folders that end in `extension`, in name order.
std::vector<std::string> listAssets(std::string_view folder, std::string_view extension);
/// The same two under a root of their own, without the running game's services: for a thread of their own.
std::optional<std::string> readAsset(const std::filesystem::path& root, std::string_view path);
std::vector<std::string> listAssets(const std::filesystem::path& root, std::string_view folder,
                                    std::string_view extension);

}  // namespace tw
