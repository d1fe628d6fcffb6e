#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tw {

class Text;

/// The privacy notice on the title: shown until the player has agreed once, its policy link drawn in the link colour.
class EHPrivacy : public Component {
public:
    Ref<Text> privacyText;
    /// The colour that replaces every "RGB" in the notice's text.
    std::string linkColor = "#ffd75e";
    /// The policy's own text, shipped with the game, which the notice's link opens.
    Ref<Object> policyPanel;

    /// Hides the notice once agreed, else shows it with its text; run again whenever the consent may have been wiped.
    void Init();
    /// The notice's text: "privacyInfo" with each "RGB" replaced by the link colour.
    static std::string noticeText(std::string text, const std::string& color);
    void openPolicy();
    void closePolicy();

private:
    /// The notice's text is put together in code, so it is drawn again at each change of language.
    void start() override;
    void drawText();
};

}  // namespace tw
