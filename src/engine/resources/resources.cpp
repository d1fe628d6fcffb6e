#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>

#include "platform/launch_options.h"
#include "platform/services.h"

namespace tw {

namespace fs = std::filesystem;

fs::path assetPath(std::string_view path) {
    return service<LaunchOptions>().assetRoot / path;
}

std::optional<std::string> readAsset(std::string_view path) {
    return readAsset(service<LaunchOptions>().assetRoot, path);
}

std::vector<std::string> listAssets(std::string_view folder, std::string_view extension) {
    return listAssets(service<LaunchOptions>().assetRoot, folder, extension);
}

std::optional<std::string> readAsset(const fs::path& root, std::string_view path) {
    const fs::path file = root / path;
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

std::vector<std::string> listAssets(const fs::path& root, std::string_view folder, std::string_view extension) {
    const fs::path base = root / folder;
    std::vector<std::string> paths;
    std::error_code missingFolder;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(base, missingFolder)) {
        const std::string& file = entry.path().native();
        if (file.ends_with(extension)) paths.push_back(std::string(folder) + file.substr(base.native().size()));
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace tw
