#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

/// Hands the share sheet to the host application, which the partner's phone build has; a debug build shares nothing.
class ExternalManager : public Component {
public:
    static constexpr char kShareTitle[] = "Share Tarnwick";

    void ShareApp(const std::string& message, const std::string& filePath);
};

}  // namespace tw
