#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/text/font.h"
#include "ui/language/language_control.h"

namespace tw {

class Text;

namespace tags {
/// A text that keeps its own font, style and outline.
inline constexpr char FontFixation[] = "FontFixation";
/// A panel whose texts have their fonts already.
inline constexpr char FontChecked[] = "FontChecked";
/// The texts that the font pass of a newly loaded scene changes.
inline constexpr char Top[] = "Top";
}  // namespace tags

/// Gives every text the font of the language being shown: popouts when they are made, panels when they open, and a
/// new scene's "Top" texts one a frame while the loader waits. Chinese texts get a black outline.
class WMFontManager : public Component {
public:
    /// Of the Chinese outline.
    static constexpr float kOutlineWidth = 1.2f;

    /// Set by `Init`; empty before.
    static Ref<WMFontManager> Instance();
    /// The manager if there is one, else a new one on an object "FontManager" that survives scene changes.
    static WMFontManager& Ensure();

    std::string ENFontPath = "Font/Font";
    std::string CNSFontPath = "Font/hd";
    std::string CNTFontPath = "Font/hd";
    std::string currentPath;
    std::optional<Font> currentFont;
    bool needOutline = false;
    bool isCurrentSceneFontReady = false;
    float progress = 0;
    LanguageMode mode = LanguageMode::ENGLISH;

    void Init();
    float GetProgress() const { return progress; }
    /// True once, after a scene's font pass has ended; otherwise it starts a language check when none is under way.
    bool CheckFont();
    void CheckLanguage();
    void CheckPrefabFont(Object& root);
    void CheckWindowFont(Object& root);
    void CheckSingleFont(Text& text);
    /// The font pass over the "Top" texts below the given roots, one text a frame.
    Sequence FontChange(std::vector<Ref<Object>> roots);

private:
    /// A manager placed in a scene becomes the one, unless there is one already.
    void wake() override;
    void applyFont(Text& text);
    void applyBelow(Object& root);
};

/// Moves a text by an offset of its language. The offset is taken from where the text first stood, so fonts applied
/// again and again do not move it further.
class TextPositionAdaptive : public Component {
public:
    Vec2 CN_Offset;
    Vec2 EN_Offset;

    void Adjust(LanguageMode mode);

private:
    std::optional<Vec2> _origin;
};

}  // namespace tw
