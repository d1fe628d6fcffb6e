#pragma once

#include <string>

namespace tw {

/// The partner edition's role reports to its host application: entering the game, creating the kingdom and crossing
/// into another dimension. Every other edition reports nothing, and neither does a player without a partner account
/// or a kingdom name.
class EHSubmitController {
public:
    static void enterGameSubmit();
    /// Stamps the kingdom's creation time, then reports it.
    static void createRoleSubmit();
    static void crossDimensionSubmit();

private:
    static void submit(const std::string& method);
};

}  // namespace tw
