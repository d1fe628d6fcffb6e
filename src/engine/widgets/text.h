#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/widgets/graphic.h"

namespace tw {

/// Words in its object's rectangle: a literal text, or a translation key that follows the language. They wrap, and
/// shrink when they would not fit. A width or height of 0 sets no limit that way, and aligns about the pivot.
class Text : public Graphic {
public:
    static constexpr int kAllCharacters = -1;

    /// What is shown, tags included.
    const std::string& text() const;
    /// Shows a literal text, and forgets the key. Pass what a player wrote through `escapeRichText`.
    void setText(std::string text);
    const std::string& key() const { return _key; }
    /// Shows the key's translation, now and after every change of language.
    void setKey(std::string key);

    Font font;
    float fontSize = TextFormat().size;
    FontStyle fontStyle = FontStyle::Normal;
    Align align = Align::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    float lineSpacing = 1;
    bool wrap = true;
    bool shrink = true;
    /// Whether `<color=...>` tags are obeyed or shown.
    bool richText = true;
    /// The outline's width, and how far it is drawn out downwards, in canvas units.
    float outline = 0;
    float drop = 0;
    Color outlineColor = Color::rgb(0x33202a);
    /// Shows only the first so many characters, each where it stands in the whole text: for a typewriter.
    int visibleCharacters = kAllCharacters;

    /// The size at the full font size, wrapped at `width` unless that is 0.
    Vec2 preferredSize(float width = 0) const;
    /// The height that the text needs at the object's present width.
    float preferredHeight() const { return preferredSize(object().size().x).y; }
    /// The text as it is set in the object's rectangle.
    const TextLayout& layout() const { return layoutIn(object().size()); }
    /// The middle of the line before the character of this index, or after the last, in the object's own space.
    Vec2 caretPosition(int character) const;

    void draw(Painter& painter, const Rect& rect) override;

private:
    friend struct Declared<Text>;

    TextFormat formatIn(Vec2 box) const;
    const TextLayout& layoutIn(Vec2 box) const;

    std::string _key;
    // The rest follows from the above, and is worked out only when someone looks.
    mutable std::string _text;
    mutable int _languageRevision = -1;
    mutable TextLayout _layout;
    mutable std::optional<TextFormat> _layoutFormat;
    mutable Vec2 _preferredSize;
    mutable std::optional<TextFormat> _preferredFormat;
    /// Its size on the canvas when last drawn: a text that grows or shrinks there is stretched until it rests, but one
    /// shown in a window of another size is at rest.
    float _lastCanvasSize = 0;
};

}  // namespace tw
