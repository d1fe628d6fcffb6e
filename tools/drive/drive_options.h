#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace tw {

struct DriveOptions {
    /// When empty, a temporary folder that is removed afterwards.
    std::filesystem::path dataDir;
    /// The stand-in cloud's folder; when empty, one inside the data folder.
    std::filesystem::path cloudDir;
    int seed = 1;
    std::vector<std::string> overrides;
    /// When empty, the scene that the game opens with.
    std::string scene;
    Vec2 shotSize{540, 960};
    /// What a relative screenshot path starts from; when empty, such a screenshot is not taken.
    std::filesystem::path shotFolder;
    /// A file, or "-" for standard input.
    std::string script;
    /// Plays in real time with the sound device open, so that SDL's disk driver can record what a player hears.
    bool listen = false;

    /// Sets what the arguments give and keeps the rest. Throws `DriveError` for a wrong one.
    void read(const std::vector<std::string>& arguments);
    /// The same from a script's first line, if that starts with "#!".
    void readFirstLine(std::string_view line);
    static std::string usage();
};

}  // namespace tw
