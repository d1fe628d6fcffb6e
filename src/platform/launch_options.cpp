#include "platform/launch_options.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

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

namespace {

/// The user's home: HOME, or where it is unset (a service, a stripped environment) the password database's, as other
/// desktop programs find it. A relative one would put the saves wherever the game was started from.
fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute()) return home;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found && found->pw_dir && fs::path(found->pw_dir).is_absolute()) return found->pw_dir;
    return {};
}

}  // namespace

fs::path defaultDataDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "tarnwick";
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / ".local" / "share" / "tarnwick";
}

}  // namespace tw
