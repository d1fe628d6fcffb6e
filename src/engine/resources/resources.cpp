#include "engine/resources/resources.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include <fmt/format.h>

#include "platform/launch_options.h"
#include "platform/open_files.h"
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
    // Not missing, nor damaged: told as the limit once it stays.
    std::ifstream stream = askAgainWhileTheLimitRefuses([&file] {
        errno = 0;
        std::ifstream opened(file, std::ios::binary);
        if (const int refusal = errno;
            !opened.is_open() && isOpenFilesLimit(std::error_code(refusal, std::generic_category())))
            throwOpenFilesLimit(refusal, fmt::format("cannot open {}", file.string()));
        return opened;
    });
    std::string bytes(size, '\0');
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

std::vector<std::string> listAssets(const fs::path& root, std::string_view folder, std::string_view extension) {
    const fs::path base = root / folder;
    std::vector<std::string> paths;
    // One folder open at a time, where a recursive walk holds each level open: under a low limit on open files the
    // deepest would be refused.
    std::vector<fs::path> folders{base};
    while (!folders.empty()) {
        const fs::path at = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        for (fs::directory_iterator entry(at, error), end; !error && entry != end; entry.increment(error)) {
            const std::string& file = entry->path().native();
            if (file.ends_with(extension)) paths.push_back(std::string(folder) + file.substr(base.native().size()));
            std::error_code unknown;
            if (entry->is_directory(unknown) && !entry->is_symlink(unknown)) folders.push_back(entry->path());
        }
        // A missing folder holds no assets; any other failure would leave some out unsaid.
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            throw fs::filesystem_error("cannot list the assets", at, error);
    }
    std::ranges::sort(paths);
    return paths;
}

}  // namespace tw
