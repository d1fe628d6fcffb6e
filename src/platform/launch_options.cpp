#include "platform/launch_options.h"

#include <cstdlib>

namespace tw {

namespace fs = std::filesystem;

fs::path programFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path defaultAssetRoot() {
    const fs::path prefix = programFolder().parent_path();
    const fs::path installed = prefix / "share" / "tarnwick" / "assets";
    return fs::is_directory(installed) ? installed : prefix / "assets";
}

fs::path defaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "tarnwick";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local" / "share" / "tarnwick";
}

}  // namespace tw
