#pragma once

#include <string>
#include <string_view>

namespace tw {

class LayoutValue;

/// A built sound or tune, as a value. An empty clip tests false and plays nothing.
struct AudioClip {
    /// By a path such as "Sound/effect_btn_UI"; empty when there is none.
    static AudioClip load(std::string_view path);

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const AudioClip&) const = default;

    std::string path;
    /// In seconds; known without a sound device.
    float length = 0;
};

/// A path, with or without its leading "Sound/". An unknown one is a load error; an empty one gives no clip.
void readField(const LayoutValue& value, AudioClip& field);

}  // namespace tw
