#pragma once

#include <string_view>

#include "engine/enum.h"
#include "engine/scene/component.h"

namespace tw {

TW_ENUM(LanguageMode, CN, CNT, ENGLISH);

/// Which of the three languages a language name is.
struct LanguageControl {
    /// Anything but the two Chinese names, the empty text included, is English.
    static LanguageMode GetLanguage(std::string_view language);
    /// The mode of the language being shown.
    static LanguageMode Current();
};

/// Chooses the language once per run, when the first scene wakes, and again a second later. Nothing else in the game
/// sets the language; the player's system language counts only in the Chinese build.
class EHSetupLanguage : public Component {
public:
    void SetupLanguage();
    void AutoLanguage();
    void updateLanguage();
    void setAsCN();
    void setAsCNT();
    void setAsEN();

private:
    void wake() override;
    void setLanguage(std::string_view name);
};

}  // namespace tw
